// The screens before and between the lobby and a machine.
#include "app/app_shell.h"
#include "app/loading/loading_game.h"
#include "app/loading/loading_lobby.h"
#include "app/scenes.h"
#include "tools/autoplay/tour.h"

namespace autoplay {
namespace {

const Stop kSignIn("sign_in", [](Session& game) {
    AppShell::launch();
    game.wait(2);
    game.shot("sign_in");
    game.tapOn("btn_movilemove.png");
    game.shot("sign_in_move_account");
    game.tapOn("btn_close.png");
    game.tapOn("btn_guestlogin.png");
    game.wait(0.35f);
    game.shot("sign_in_connecting");
    game.wait(1);
    game.shot("sign_in_progress");
});

// A returning player's lobby, so that the question stands over the lobby alone and not over a first visit's
// tutorial.
const Stop kQuit("quit", [](Session& game) {
    game.startInLobby();
    game.pressBack();
    game.shot("quit_question");
});

const Stop kLoaders("loaders", [](Session& game) {
    game.startInLobby();
    app::fadeToScene(LoadingGame::scene(69));
    game.wait(1);
    game.shot("loading_machine");
    app::fadeToScene(LoadingLobby::scene());
    game.wait(2);
    game.shot("loading_lobby");
});

}  // namespace
}  // namespace autoplay
