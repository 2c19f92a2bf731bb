// The three tables, the menu and its popups, a round of several hands, and the double-up.
#include "tools/autoplay/poker_player.h"
#include "tools/autoplay/tour.h"

namespace autoplay {
namespace {

const Stop kVideoPoker("video_poker", [](Session& game) {
    PokerPlayer player(game);
    const auto changeGame = [&](poker::Game next) {
        player.changeGame(next, [&](const std::string& sight) { game.shot("video_poker_" + sight); });
    };
    game.startInLobby();
    game.enterMachine(poker::gameTypeOf(poker::JacksOrBetter));

    player.stackDeck({10, 23, 4, 37, 47, 11, 32, 41});  // two jacks, then no help
    player.deal();
    game.shot("video_poker_holding");
    player.draw();
    game.shot("video_poker_jacks");
    player.openGamble();
    game.wait(2);
    game.shot("video_poker_gamble");
    if (player.guess(poker::Guess::High)) {
        game.shot("video_poker_gamble_result");
        game.tapOn("btn_pop_collect.png");
    }
    player.awaitRest();

    changeGame(poker::DeucesWild);
    player.chooseBet(3, 10);
    player.toggleSettings();
    game.shot("video_poker_settings");
    player.stackDeck({1, 12, 25, 17, 48});  // a deuce and two kings
    player.deal();
    player.draw();
    game.shot("video_poker_deuces");
    player.collect();

    changeGame(poker::DoubleBonus);
    player.stackDeck({0, 15, 30, 45, 9, 2, 18, 33, 50, 25});
    player.deal();
    player.draw();
    game.shot("video_poker_bonus");
    player.openMenu();
    game.tapOn("bt_paytable_01.png");
    game.awaitPopup(PopupKind::VideoPokerPayTable);
    game.shot("video_poker_pay_table");
});

}  // namespace
}  // namespace autoplay
