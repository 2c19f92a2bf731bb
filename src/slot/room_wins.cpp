/*
 * Carries a win from the reels to the player's coins in stages. CaptureWin gathers it in
 * m_Unreported, ReportWin sends it and moves it to m_Uncredited, and SettleWin or SettlePart pays
 * it out. A jackpot has its own report and goes straight to m_Uncredited, except in the tutorial.
 * The jackpot and big-win displays decide when to settle, and SettleSpin collects what they left
 * before the next spin. An amount leaves one stage as it enters the next, so a repeated call pays
 * nothing twice.
 */
#include <algorithm>

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "engine/format.h"
#include "engine/log.h"
#include "hud/game_top.h"
#include "hud/spinathon_badge.h"
#include "popups/win/big_win.h"
#include "popups/win/custom_jackpot.h"
#include "popups/win/jackpot.h"
#include "slot/detail.h"
#include "slot/room.h"
#include "ui/popup_manager.h"

namespace slot {

using namespace detail;

namespace {

// The only jackpot or the top tier: it also pays My Pot and counts for a party.
bool isTop(int tier) { return tier <= 0; }

}  // namespace

Money Room::Balance() const {
    // Counts a win from its capture on, so a player is not taken for short of coins while it is
    // still being shown. Coins of 1000 with 200 uncredited and 50 unreported make 1250.
    return player().m_Coin + m_Uncredited + (m_Unreported ? m_Unreported->win : 0);
}

// Once the room is left the server takes no more reports, so a presentation that runs on must win nothing.
void Room::CaptureWin(Money win) {
    if (m_IsLeaving) return;
    // The first win fixes the bet and the mode for the report; later ones only add to the amount.
    if (!m_Unreported) {
        m_Unreported = {.kind = net::ReportKind::Win,
                        .bet = TotalBet(),
                        .inFeature = IsFeatureSpin(),
                        .inFreeSpins = static_cast<bool>(m_FreeSpinMode)};
    }
    m_Unreported->win += win;
}

void Room::ReportWin() {
    const auto report = std::exchange(m_Unreported, std::nullopt);
    // Only a win that SetTotalResult accepts becomes creditable.
    if (report && SetTotalResult(*report)) m_Uncredited += report->win;
}

void Room::SettleWin() {
    ReportWin();
    if (m_Uncredited == 0) return;
    Credit(std::exchange(m_Uncredited, 0));
}

void Room::SettlePart(Money amount) {
    ReportWin();
    // With 500 uncredited, asking for 300 pays 300 and leaves 200, while asking for 800 pays 500.
    const Money part = std::min(amount, m_Uncredited);
    if (part <= 0) return;
    m_Uncredited -= part;
    Credit(part);
}

void Room::Credit(Money amount) {
    DisplayBalance(amount);
    // Keeps the frame of the first credit; later ones do not move it.
    if (const auto frame = TimelineFrame(); frame && !m_Timing->at.credited) m_Timing->at.credited = frame;
}

// Also a jackpot that was hit but whose display has not come yet.
void Room::SettleSpin() {
    // Comes first because it can set the two debts the next lines clear, and adds to the amount
    // SettleWin pays. Rooms with several jackpots are left out, as no tier is known here.
    if (m_IsJackpotWin && !IsMultiJackpotSlot()) CaptureJackpot();
    EndUsedParty();
    ResetWonMyPot();
    SettleWin();
}

// Unless the party has ended meanwhile by the server's count.
void Room::EndUsedParty() {
    // The debt is cleared even when the room is no longer in a party.
    if (std::exchange(m_IsPartyEndOwed, false) && m_IsPartyMachine) UsePartyJackpot();
}

void Room::ResetWonMyPot() {
    if (std::exchange(m_IsMyPotOwed, false)) m_TopBar->ResetMyPotAfterJackPot();
}

WonJackpot Room::CaptureJackpot(int tier, int multiplied, bool partyEndsLater) {
    // A spin has one jackpot at most. The result is kept until ChargeSpin resets it, and a second
    // call gets the same one without another report.
    if (m_WonJackpot || m_IsLeaving) return m_WonJackpot.value_or(WonJackpot{});
    WonJackpot won{.tier = tier};
    if (tier == net::kNoJackpotTier) {
        // Emptied on the hit; SetJackpotValue fills it again from what is left of the jackpot.
        won.share = std::exchange(m_JackpotWinnable, 0);
        m_Jackpot -= won.share;
    } else {
        // A factor below 1 counts as 1. A share of 400 won three times over pays 1200, and the
        // tier loses 1200 times kTierScale.
        won.share = std::exchange(m_TierShares.at(tier), 0) * std::max(multiplied, 1);
        // A share won several times over can be more than the tier holds.
        m_MultiJackpot[tier] = std::max<Money>(m_MultiJackpot[tier] - won.share * kTierScale, 0);
    }
    CountFeature("jackpot");
    // The tutorial's jackpot is only a show: it is reported as part of the spin's win.
    if (m_IsEventSpin) {
        CaptureWin(won.share);
        return *(m_WonJackpot = won);
    }
    // Noted before EndUsedParty, which can take the room out of the party while the report still
    // has to know of it.
    const bool forParty = isTop(tier) && m_IsPartyMachine;
    if (forParty && !m_Title.quirks.jackpotLeavesParty) {
        m_IsPartyEndOwed = true;
        // With partyEndsLater the debt stays open until SettleSpin.
        if (!partyEndsLater) EndUsedParty();
    }
    // The top bar shows My Pot until the jackpot's show.
    if (isTop(tier)) {
        // Capped at the player's maximum. ResetWonMyPot empties the bar later, when the jackpot is
        // shown or the spin is settled.
        won.myPot = std::min(m_TopBar->getMyPotMoney(), player().m_SlotMyPotMax);
        m_IsMyPotOwed = true;
    }
    const bool flag = JackpotReportFlag(forParty);
    checkSoundResources(engine::format("sjpm %" PRId64 "/%" PRId64 "/%d", won.share, won.myPot, flag));
    network().SlotJackPotMoney({.room = m_RoomIdx,
                                .gameType = m_GameSubType,
                                .win = won.share,
                                .myPot = won.myPot,
                                .code = CMiscFunc::GenerateUniqueCode(player().m_UserIdx),
                                .duringParty = flag,
                                .tier = tier},
                               {&m_Host, [this](CPacketData& reply) { OnReceive_SlotJackPotMoney(reply); }});
    // Not passed through CaptureWin, which would report the same money a second time.
    m_Uncredited += won.share + won.myPot;
    return *(m_WonJackpot = won);
}

void Room::DisplayJackpotWin() {
    // Marked as shown at once, so a further call neither opens another popup nor settles again.
    if (m_IsLeaving || std::exchange(m_IsJackpotShown, true)) return;
    const WonJackpot won = CaptureJackpot();
    shareJackPot(won);
    FinishJackpot(won);
}

void Room::DisplayTierWin(Money fixedPart, int extra, bool creditLater) {
    // Captures nothing itself: without an earlier CaptureJackpot it does nothing, and the jackpot
    // still counts as not shown.
    if (!m_WonJackpot || m_IsLeaving || std::exchange(m_IsJackpotShown, true)) return;
    const WonJackpot& won = *m_WonJackpot;
    // The fixed part is added for display only; the credit covers the captured share and My Pot.
    shareTierJackPot(won.share + fixedPart, won.tier, extra);
    FinishJackpot(won, creditLater);
}

void Room::OpenTierJackpot(Money amount, int tier, int extra) {
    const Money myPot = isTop(tier) && m_WonJackpot ? m_WonJackpot->myPot : 0;
    ui::popupManager().ShowPopup(
        CCustomJackPotPopup::create(amount, myPot, m_GameSubType, tier, extra, m_Title.jackpotStyle),
        PopupKind::JackPot);
}

void Room::shareJackPot(const WonJackpot& won) {
    ui::popupManager().ShowPopup(CJackPotPopup::create(won.share, won.myPot, m_GameSubType),
                                 PopupKind::JackPot);
}

void Room::FinishJackpot(const WonJackpot& won, bool creditLater) {
    ResetWonMyPot();
    // With lineWinAfterJackpot only the jackpot is paid now, and the line win stays uncredited
    // until a later settlement.
    if (!creditLater) m_Title.quirks.lineWinAfterJackpot ? SettlePart(won.share + won.myPot) : SettleWin();
    // Auto-play stops after a top jackpot, unless free spins or an event still have to be played
    // out.
    if (isTop(won.tier) && m_FreeSpinLeft == 0 && !IsSuperFreeSpin()) m_IsAuto = false;
    CheckButtonStatus();
}

void Room::OnJackPotClose() {
    m_IsJackpotWin = m_IsBigHitMission = false;
    // Makes the jackpot winnable again, since its capture left the share at zero.
    SetJackpotValue();
    CheckButtonStatus();
}

void Room::ShareBigHit(Money multiple, engine::Callback<> after) {
    // Stored before the early return, so a deferred big win keeps its callback.
    m_AfterBigWin = std::move(after);
    if (m_IsBigWinDeferred || m_IsLeaving) return;
    DisplayBigHit(multiple);
    SendSpinathonBigwinInfo(multiple);
    m_PendingBigWin = 0;
    CountFeature("big_win");
}

void Room::ShareBigHitAndSettle(Money win, float beforeCredit) {
    // The division drops the remainder: a win of 1250 at a line bet of 100 is shown as a multiple
    // of 12. The credit is not affected, as it comes from the captured amount.
    ShareBigHit(win / m_LineBet);
    m_Host.after(beforeCredit, [this](float) { SettleWin(); });
}

void Room::ShareBigHitOrSettle(Money win, PlainWin plain) {
    // A jackpot takes precedence over a big hit. A plain win that is not settled here stays
    // uncredited until the next settlement.
    if (m_IsJackpotWin) {
        DisplayJackpotWin();
    } else if (m_IsBigHitMission) {
        ShareBigHit(win / m_LineBet);
    } else if (plain == PlainWin::Settled) {
        SettleWin();
    }
}

void Room::DisplayBigHit(Money multiple) {
    m_BigWinMultiple = multiple;
    const int grade = GetBigHitType(multiple * m_LineBet);
    if (grade == 0) {
        // Too small for any popup, but the title is waiting for one to close.
        m_Host.after(0, [this] { OnBigWinClose(); });
        return;
    }
    ui::popupManager().ShowPopup(CBigWinPopup::create(multiple, m_LineBet, m_GameSubType, true, grade),
                                 PopupKind::BigWin);
}

void Room::OnBigWinClose() {
    if (std::exchange(m_IsBigHitMission, false)) core::post("USER_SPINATHON_GET_STAR");
    // Settled before the callback runs, so whatever it starts finds the win already credited.
    SettleWin();
    CheckButtonStatus();
    // Taken out of the member before it runs, so a callback that starts another big win can store
    // a new one.
    std::exchange(m_AfterBigWin, {})();
}

void Room::SendSpinathonBigwinInfo(Money multiple) {
    const Money win = multiple * m_LineBet;
    const int stars = tournamentStars(win);
    engine::logInfo("Spinathon INFO : winamount(%" PRId64 "), unitbet(%" PRId64 "), STAR(%d)", multiple,
                    m_LineBet, stars);
    checkSoundResources(engine::format("ssbi %d/%" PRId64 "/%" PRId64, stars, multiple, m_LineBet));
    player().SetSpinathonWinStar(stars);
    network().SetSpinathonUpdate(stars, win,
                                 {&m_Host,
                                  [host = &m_Host](CPacketData& reply) {
                                      CSpinathonSmallLayout::OnReceiveSpinathonDataSuccess(*host, reply);
                                  },
                                  &CSpinathonSmallLayout::OnReceiveSpinathonDataFail});
}

}  // namespace slot
