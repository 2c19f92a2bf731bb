// The lobby and its lists, in both shapes of window.
#include "app/lobby/lobby_scene.h"
#include "app/lobby/middle_layer.h"
#include "tools/autoplay/tour.h"

namespace autoplay {
namespace {

// One walk through a single lobby scene: `lobby` is taken once, so the scene must stay the same
// until the VIP room is entered. Each picture's name begins with `name`, which keeps the two
// window shapes apart in one folder.
void visitLobby(Session& game, const std::string& name) {
    game.startInLobby();
    LobbySceneNew& lobby = *game.inScene<LobbySceneNew>();
    game.shot(name);

    game.tap(game.find<app::MiddleLayer>()->childByTag(app::MiddleLayer::kSlots));
    game.wait(0.5f);
    game.shot(name + "_slots");
    game.tapOn("tap_03_off.png");
    game.shot(name + "_no_favorites");

    lobby.showingVideoPokerLayer();
    game.shot(name + "_video_poker");

    lobby.setLobbyVipEnter();
    game.wait(3);
    game.shot(name + "_vip_room");
    game.tapOn("btn_txt_popular.png");
    game.wait(1);
    game.shot(name + "_vip_orders");
}

const Stop kLobby("lobby", [](Session& game) { visitLobby(game, "lobby"); });

const Stop kWideLobby("lobby_wide", [](Session& game) {
    // Set before the lobby is started, so that it is laid out for this size from the beginning.
    engine::Director::instance().setFrameSize({1280, 720});
    visitLobby(game, "lobby_wide");
});

}  // namespace
}  // namespace autoplay
