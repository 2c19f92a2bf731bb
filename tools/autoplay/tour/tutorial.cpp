// Every step of the new player's tutorial.
#include "app/tutorial/new_user.h"
#include "tools/autoplay/tour.h"
#include "ui/popup_base.h"

namespace autoplay {
namespace {

const Stop kTutorial("tutorial", [](Session& game) {
    game.signIn();
    game.tap(game.tappableButtons(&game.awaitPopup(PopupKind::Welcome)).back());
    for (const std::string step :
         {"1_top_bar", "2_bottom_bar", "3_hot_slot", "4_rooms", "5_bets", "6_jackpots", "7_spin"}) {
        game.await("the tutorial", [&] { return game.find<TutorialnewUser>() != nullptr; });
        // Long enough for a fade and the counters, and until the hand has blinked back.
        game.wait(4);
        game.shot("tutorial_" + step);
        game.tap(game.find<TutorialnewUser>()->touchArea());
    }
});

}  // namespace
}  // namespace autoplay
