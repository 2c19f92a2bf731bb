// The lit signs that announce the features.
#pragma once

#include "engine/engine.h"
#include "slot/layout.h"

namespace zorudezudadi2 {

// Shown and hidden in turn for ever, for lights that alternate.
engine::Ref<engine::Action> takeTurns(bool first);

// Drops from above the screen with a running text.
class Sign : public engine::Node {
public:
    Sign(std::string folder, const slot::Layout& layout);

    // `text` is a picture of the package.
    void Show(const std::string& text, float staySeconds, int flashes);

private:
    const std::string m_Folder;
    engine::Sprite* m_Light = nullptr;
    engine::Sprite* m_Text = nullptr;
};

// Rises from behind the console, sinks back behind it and removes itself.
engine::Ref<engine::Node> makeFreeSpinBanner(const std::string& folder, const slot::Layout& layout);

}  // namespace zorudezudadi2
