// The engine in stepped mode with a writable folder of its own, and a finger: the base of most fixtures.
#pragma once

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/puppet.h"
#include "engine/temporary_folder.h"

namespace test {

using engine::TemporaryFolder;

// Starts with an empty 960x640 scene running. A test that leaves an asset missing fails.
class Stage : public testing::Test, public engine::Puppet {
protected:
    static constexpr std::int64_t kStartTime = 1'700'000'000;

    Stage();
    ~Stage() override;

    engine::Scene& scene() { return *engine::Director::instance().runningScene(); }
    // Adds the node to the running scene.
    template <class T>
    T* show(const engine::Ref<T>& node) {
        return scene().addChild(node);
    }

    // The default font, for a test that shows text without the generated art.
    void installFont() const;

    // Saves NAME.png in the folder named by VELMORA_SHOTS; without that it does nothing.
    void screenshot(const std::string& name);
    // The assets missed so far, which then no longer fail the test.
    std::vector<std::string> takeMissingAssets();
    // Every line logged so far.
    std::string log() const;
    // How many of those are this line.
    std::ptrdiff_t timesLogged(const std::string& line) const;

    TemporaryFolder folder;  // the engine's writable folder, also searched for assets

private:
    mutable std::mutex m_logMutex;
    std::string m_log;
};

}  // namespace test
