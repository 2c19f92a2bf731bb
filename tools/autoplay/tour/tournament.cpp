// The slot tournament, and the popups for a player who returns after weeks.
#include "server/families/tournament.h"

#include "app/lobby/middle_layer.h"
#include "slot/room.h"
#include "tools/autoplay/tour.h"
#include "ui/ui.h"

namespace autoplay {
namespace {

constexpr int kMachine = 1;

// Books a win for the signed-in player in the running tournament or an earlier one, by counting
// back from its index: if 12 is running, 0 means 12 and 3 means 9.
void scoreBigWin(Session& game, int tournamentsAgo, int stars, Money win) {
    const server::PlayerId id = game.account().id;
    game.server().with([&](server::Books& books) {
        server::scoreBigWin(books, runningTournament(books) - tournamentsAgo, books.player(id), stars, win);
    });
}

void visit(Session& game, const std::string& button, const std::string& shot) {
    game.tapOn(button);
    game.wait(1);
    game.shot(shot);
}

const Stop kLobby("tournament", [](Session& game) {
    game.startInLobby();
    scoreBigWin(game, 0, 38, 1'250'000);
    // The button is found by its tag in the lobby's middle layer, not by a picture's name as
    // elsewhere.
    game.tap(game.find<app::MiddleLayer>()->childByTag(app::MiddleLayer::kTournament));
    game.awaitPopup(PopupKind::Spinathon);
    game.wait(1);
    game.shot("tournament_live");
    visit(game, "btn_more.png", "tournament_prizes");
    visit(game, "title_tab_history_off.png", "tournament_history_empty");
    visit(game, "title_tab_details_off.png", "tournament_details");
    // Booked only now, so that the shot above could show the history empty. The values differ by
    // tournament, which tells the rows apart: 99 stars and 340'000 for the last one, down to 33
    // stars and 2'380'000 for the seventh back.
    for (int ago = 1; ago <= 7; ++ago) scoreBigWin(game, ago, 110 - 11 * ago, 340'000 * ago);
    // The details tab is open at this point, so tapping the history tab opens it afresh, now with
    // results.
    game.tapOn("title_tab_history_off.png");
    visit(game, "btn_collect.png", "tournament_history");
});

const Stop kMachinePanel("tournament_machine", [](Session& game) {
    game.startInLobby();
    game.enterMachine(kMachine);
    game.closePopups();
    visit(game, "starball.png", "tournament_tab");

    slot::Room::current()->SendSpinathonBigwinInfo(500);
    // The reply must be in before the rank is changed below, as it could overwrite the change.
    game.awaitReplies();
    CUserInfo& user = *CUserInfo::sharedInstance();
    // Makes the remembered rank 12 places worse, so that the present one looks like a climb: at
    // rank 30 the panel would go from 42 to 30. It has to happen before the event that starts the
    // show.
    user.m_SpinathonLastRank += 12;
    core::post("USER_SPINATHON_GET_STAR");
    // One event plays through all three shots, taken about 2, 6 and 9 seconds after it.
    game.wait(2);
    game.shot("tournament_stars");
    game.wait(4);
    game.shot("tournament_rank_up");
    game.wait(3);
    game.shot("tournament_panel");

    // Ends a tournament without waiting for one. The server gets a result for the previous
    // tournament, the client is moved back to that index, and the time left drops to 0. The result
    // comes first, so that it is there when the client reaches the end.
    scoreBigWin(game, 1, 120, 2'400'000);
    user.SetSpinathonIdx(user.GetSpinathonIdx() - 1);
    user.SetSpinathonRemainTime(0);
    user.m_IsSingleLogin = false;  // for the share box
    game.awaitPopup(PopupKind::SpinathonEnd);
    game.wait(1);
    game.shot("tournament_end");
});

// Reached as a player meets them: back after three weeks, the welcome back leads on to the invitation,
// and closing that to the hottest machines.
const Stop kReturning("tournament_invitation", [](Session& game) {
    const server::PlayerId id = game.addRegular();
    // The last login is moved back before signIn, since the absence is judged from it when the
    // player logs in.
    game.server().with(
        [&](server::Books& books) { books.player(id).lastLoginAt = books.now() - 23 * server::kDay; });
    game.signIn();
    game.awaitPopup(PopupKind::WelcomeBack2W);
    game.tapOn("btn_collect2w.png");
    CPopupBase& invitation = game.awaitPopup(PopupKind::RetensionSpinathon);
    game.wait(2);
    game.shot("tournament_invitation");
    // The search is limited to the invitation, because other popups use a close button of the same
    // name.
    game.tap(game.findNode("btn_close.png", &invitation));
    game.awaitPopup(PopupKind::HotSlot);
    game.wait(2);
    game.shot("hot_slots");
});

}  // namespace
}  // namespace autoplay
