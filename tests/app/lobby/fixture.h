// The app in its lobby, with empty popups in place of those that greet the player.
#pragma once

#include "app/lobby/common.h"
#include "app/lobby/lobby_scene.h"
#include "app/lobby/middle_layer.h"
#include "app/scenes.h"
#include "tests/support/game/game.h"

namespace test {

class Lobby : public Game {
protected:
    static constexpr int kDefaultMachine = 69;

    Lobby() {
        using enum PopupKind;
        ui::PopupFactory({WelcomeBack1W, WelcomeBack2W, HotSlot, RetensionSpinathon, SuperFreeSpin,
                          SeasonOffer, SpecialOffer, FirstPurchaseOffer, PushOffer, RetensionOffer,
                          JackpotParty, JackpotPartyEnd, PushJackpotParty, Spinathon, SpinathonEnd, GiftBox},
                         [] { return engine::make<CPopupBase>(); });
        startInLobby();
    }

    LobbySceneNew& lobby() { return *player.inScene<LobbySceneNew>(); }
    engine::Node* button(int tag) { return find<app::MiddleLayer>()->childByTag(tag); }

    // A new lobby, as after a visit to a machine.
    void comeBack(bool vip = false) {
        app::fadeToScene(LobbySceneNew::scene(vip));
        player.awaitScene<LobbySceneNew>("the lobby");
        settle();
    }

    // Closes them one by one.
    std::vector<PopupKind> popupsShown() {
        std::vector<PopupKind> kinds;
        while (kinds.size() < 10 && waitUntil([] { return ui::popupManager().top() != nullptr; }, 2)) {
            kinds.push_back(ui::popupManager().top()->GetKind());
            ui::popupManager().RemovePopupTop();
        }
        return kinds;
    }
};

}  // namespace test
