// What slides out of the top bars.
#include "hud/indicators.h"
#include "server/events.h"
#include "server/family.h"
#include "tools/autoplay/tour.h"

namespace autoplay {
namespace {

constexpr int kMachine = 1;

const Stop kTopBars("top_bars", [](Session& game) {
    game.startInLobby();
    game.enterMachine(kMachine);
    game.closePopups();

    game.tapOn("option_01.png");
    game.wait(1);
    game.shot("top_bar_drop_down");
    game.tapOn("close_btn.png");
    game.wait(1);

    game.tapOn("vip_0.png");
    game.shot("top_bar_membership");

    // The tap has to wait until no CMyPotInterface is found any more; before that the picture
    // tapped next may not be there to hit.
    game.await("the gauge's turn", [&] { return !game.find<CMyPotInterface>(); });
    game.tapOn("mypot_bg_960.png");
    game.wait(1);
    game.shot("top_bar_my_pot");

    game.server().with([](server::Books& books) {
        // The jackpot goes to a new player, not to the one signed in, so it arrives as news about
        // somebody else. The nickname is set before announce and is what the wait below looks for
        // on the screen.
        server::Player& winner = books.addPlayer();
        winner.nickname = "Marguerite";
        announce(books, server::JackpotWon{winner, kMachine, 48'250'000, 0, false});
    });
    game.await(
        "the news of the jackpot", [&] { return game.showsText("Marguerite"); }, 130);
    game.wait(2);
    game.shot("top_bar_jackpot_news");
});

}  // namespace
}  // namespace autoplay
