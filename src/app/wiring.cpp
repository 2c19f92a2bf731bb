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
#include "popups/shop/buy_chip_interface.h"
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
};

}  // namespace

void connectLayers() {
    core::ports() = {.server = &net::serverPort(), .platform = &net::platformPort()};
    hud::ports().returnToLobby = [] { fadeToScene(LoadingLobby::scene()); };
    poker::ports().loadGame = [](int gameType) { fadeToScene(LoadingGame::scene(gameType)); };
    ui::install(*core::singleton<UiShell>());
    slot::ports().offers = &roomOffers();
    slot::ports().tutorial = &machineTutorial();
}

}  // namespace app
