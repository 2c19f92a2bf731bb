// The popups of a machine: the bet, the pay table and the wins.
#include "popups/machine/over_bet.h"
#include "popups/win/big_win.h"
#include "popups/win/custom_jackpot.h"
#include "titles/registry.h"
#include "tools/autoplay/tour.h"
#include "ui/ui.h"

namespace autoplay {
namespace {

constexpr int kMachine = 69;

// Does not await the popup's kind: the seconds alone decide what the shot shows, so they must
// cover the popup's animation up to the wanted moment. Ownership of the popup passes to the
// manager.
void showFor(Session& game, float seconds, const std::string& name, engine::Ref<CPopupBase> popup,
             PopupKind kind) {
    ui::popupManager().ShowPopup(std::move(popup), kind);
    game.wait(seconds);
    game.shot(name);
}

const Stop kWins("wins", [](Session& game) {
    game.startInLobby();
    game.enterMachine(kMachine);
    game.awaitPopup(PopupKind::BetSelect);
    game.wait(3);
    game.shot("bet_select");
    // Clears the bet selection, so that the popups below are not shot on top of it.
    game.closePopups();

    showFor(game, 1, "over_bet", COverBetWarningPopup::create({}), PopupKind::OverBetWarning);
    game.tapOn("btn_continue.png");

    game.tapOn("btn_paytable_01.png");
    game.awaitPopup(PopupKind::PayTable);
    game.tapOn("payRight");
    game.shot("pay_table");
    game.tapOn("payReturn");

    CUserInfo::sharedInstance()->m_IsSingleLogin = false;  // a guest has no share buttons
    // Relies on the grades from kBig to kMega being consecutive numbers. The win grows with the
    // grade, and each popup is closed before the next is shown.
    for (int grade = CBigWinPopup::kBig; grade <= CBigWinPopup::kMega; ++grade) {
        showFor(game, 4.5f, "big_win_" + std::to_string(grade),
                CBigWinPopup::create(grade * 450, 5'000, kMachine, false, grade), PopupKind::BigWin);
        game.tapOn("btn_ok.png");
    }

    // The longest wait of the stop, to let the jackpot's counting run before the shot.
    showFor(game, 13.5f, "jackpot", CJackPotPopup::create(48'250'000, 1'360'000, kMachine),
            PopupKind::JackPot);
    game.tapOn("btn_ok.png");
    // Closing the jackpot leads on to the pot, which needs these seconds to appear. Its withdraw
    // button then clears the screen for the jackpots below.
    game.wait(4);
    game.shot("jackpot_my_pot");
    game.tapOn("btn_withdraw_now.png");

    // The result of find is used at once, so kMachine must be a registered title.
    const popups::JackpotStyle style = titles::find(kMachine)->jackpotStyle;
    // A grand and a minor jackpot, each with a pot of its size.
    for (const auto& [tier, amount] : {std::pair{0, Money{27'400'000}}, {3, Money{2'750'000}}}) {
        // The tier goes into the shot's name as well, giving jackpot_tier_0 and jackpot_tier_3.
        showFor(game, 2, "jackpot_tier_" + std::to_string(tier),
                CCustomJackPotPopup::create(amount, 1'360'000, kMachine, tier, 1, style), PopupKind::JackPot);
        game.tapOn("btn_close_01.png");
    }
});

}  // namespace
}  // namespace autoplay
