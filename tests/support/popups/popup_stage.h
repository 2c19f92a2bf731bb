// A logged-in game with the popup framework installed, over a scene that stands in for the lobby.
#pragma once

#include <string>

#include "tests/support/online/online.h"
#include "ui/shell.h"
#include "ui/ui.h"

namespace test {

// Counts a notification from now on.
class Heard : public engine::Object {
public:
    explicit Heard(std::string_view name) {
        ui::observe(this, name, [this] { ++count; });
    }

    int count = 0;
};

// How far the button that shows this picture grows while it is held down; 0 when there is none.
float heldScale(engine::Node* node);

class PopupStage : public Online, private ui::Shell {
protected:
    explicit PopupStage(Start start = Start::LoggedIn, const std::string& content = {});

    static PopupManager& manager() { return ui::popupManager(); }

    // Shows it, and waits until it has popped in. The handle stays good after the popup has closed.
    template <class Popup>
    engine::Ref<Popup> open(engine::Ref<Popup> popup, PopupKind kind) {
        manager().ShowPopup(popup, kind);
        wait(0.4f);
        return popup;
    }
    // Taps the frontmost node that findNode() knows by that, and fails the test if there is none.
    void press(std::string_view what);

    int purchasesResent = 0;

private:
    // Empty scenes, named "loading", "lobby" and "vip lobby".
    engine::Ref<engine::Scene> makeLoadingScene() override;
    engine::Ref<engine::Scene> makeLobbyScene(bool vip) override;
    void sendPurchaseData() override { ++purchasesResent; }
};

}  // namespace test
