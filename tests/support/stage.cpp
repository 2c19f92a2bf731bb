/*
 * Brings the engine to a known state for each test and checks it afterwards. The constructor
 * captures the log, sets the stepped clock and points file access at the temporary folder before
 * taking a first step. The destructor fails the test if missing assets are still recorded, so a
 * test that expects some must take them first.
 */
#include "tests/support/stage.h"

#include <cstdlib>
#include <filesystem>

#include "engine/files.h"

namespace test {

using namespace engine;

Stage::Stage() {
    setLogSink(
        [this, verbose = std::getenv("VELMORA_VERBOSE") != nullptr](LogLevel level, std::string_view line) {
            const std::lock_guard lock(m_logMutex);
            (m_log += line) += '\n';
            if (verbose || level != LogLevel::Info) std::cerr << line << '\n';
        });
    Clock::useSteppedTime(kStartTime);
    Files::instance().setWritableFolder(folder.path());
    Files::instance().addSearchFolder(folder.path());
    Director::instance().replaceScene(Scene::create());
    step();
}

Stage::~Stage() {
    // The sink holds this object's pointer, so it is replaced before the log buffer and its mutex
    // are destroyed.
    setLogSink({});
    EXPECT_THAT(Files::instance().missingAssets(), testing::IsEmpty());
}

void Stage::installFont() const {
    folder.write("fonts/default.ttf",
                 engine::readFile("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf").value());
}

void Stage::screenshot(const std::string& name) {
    const char* target = std::getenv("VELMORA_SHOTS");
    if (!target) return;
    std::filesystem::create_directories(target);
    EXPECT_TRUE(saveScreenshot(std::string(target) + "/" + name + ".png"));
}

std::vector<std::string> Stage::takeMissingAssets() {
    std::vector<std::string> missing = Files::instance().missingAssets();
    Files::instance().forgetMissingAssets();
    return missing;
}

std::string Stage::log() const {
    const std::lock_guard lock(m_logMutex);
    return m_log;
}

std::ptrdiff_t Stage::timesLogged(const std::string& line) const {
    const std::string logged = "\n" + log();
    const std::string whole = "\n" + line + "\n";
    std::ptrdiff_t count = 0;
    // Neighbouring equal lines share a newline, so the search resumes one character on, not past
    // the match: "a" logged twice gives "\na\na\n", matched at 0 and 2.
    for (std::size_t at = logged.find(whole); at != std::string::npos; at = logged.find(whole, at + 1))
        ++count;
    return count;
}

}  // namespace test
