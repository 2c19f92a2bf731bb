/*
 * Fills in the interfaces and functions through which the lower layers reach the scenes, popups
 * and services above them. connectLayers is the entry point: it sets the ports of core, hud, poker
 * and slot and installs the shell of ui. The two adapter classes hold no state and forward each
 * call to a scene factory or a manager. Scenes and popups are built when a call arrives, not
 * during the wiring.
 */
#include "app/wiring.h"

#include "app/loading/loading_game.h"
#include "app/loading/loading_lobby.h"
#include "app/loading/loading_scene.h"
#include "app/lobby/lobby_scene.h"
#include "app/room_offers.h"
#include "app/scenes.h"
#include "app/tutorial/new_user.h"
#include "core/singleton.h"
#include "hud/ports.h"
#include "net/server_port.h"
#include "popups/bonus/free_spins.h"
#include "popups/lobby_server_manager.h"
#include "popups/shop/buy_chip_interface.h"
#include "slot/ports.h"
#include "slot/room.h"
#include "ui/shell.h"
#include "ui/ui.h"
#include "videopoker/picker_popup.h"

namespace app {
namespace {

using engine::Ref;
using engine::Scene;

class UiShell final : public ui::Shell {
    Ref<Scene> makeLoadingScene() override { return LoadingScene::scene(); }
    Ref<Scene> makeLobbyScene(bool vip) override { return LobbySceneNew::scene(vip); }
    void sendPurchaseData() override { CBuyChipInterface::sendPurchaseData(); }
    void updateUserData() override { LobbyServerManager::sharedInstance()->updateUserData(); }
};

class MachineEvents final : public slot::Events {
    void showFreeSpinResult(Money win, int gameType) override {
        ui::popupManager().ShowPopup(CFreeSpinResultPopup::createWithAmount(win, gameType),
                                     PopupKind::FreeSpinResult);
    }
    // The machine is its delegate, as it is of the offers, and hears of its closing.
    void showJackpotParty(slot::Room& room, bool personal) override {
        // The same kind picks the popup to build and the kind under which it is shown, so the two
        // cannot differ.
        const PopupKind kind = personal ? PopupKind::PushJackpotParty : PopupKind::JackpotParty;
        const auto popup = ui::PopupFactory::create(kind, CUserInfo::sharedInstance()->m_GameType);
        // The factory can give null, so the delegate is set only on a real popup.
        if (popup) popup->SetPopupDelegate(&room);
        ui::popupManager().ShowPopup(popup, kind);
    }
    void showJackpotPartyEnd() override { ui::popupManager().showByKind(PopupKind::JackpotPartyEnd); }
};

}  // namespace

void connectLayers() {
    // This assigns the whole structure, so a port of core set earlier and not named here falls
    // back to its default.
    core::ports() = {.server = &net::serverPort(), .platform = &net::platformPort()};
    hud::ports().returnToLobby = [] { fadeToScene(LoadingLobby::scene()); };
    poker::ports().loadGame = [](int gameType) { fadeToScene(LoadingGame::scene(gameType)); };
    ui::install(*core::singleton<UiShell>());
    slot::ports().offers = &roomOffers();
    slot::ports().events = core::singleton<MachineEvents>();
    slot::ports().tutorial = &machineTutorial();
}

}  // namespace app
