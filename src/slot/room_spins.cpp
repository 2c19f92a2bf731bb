/*
 * Takes a spin from permission to the server's answer. MayStartSpin settles what the last spin
 * left and checks the coins, and ChargeSpin resets the state of the spin and takes the bet, or one
 * spin from a running event. Bets and wins both go out through SetTotalResult, and the reply
 * brings new rates, from which SlotProfitAdjust works out the room's ratios. ChargeSpin checks
 * neither the balance nor whether the room is busy, so MayStartSpin must have agreed first.
 */
#include "core/local_storage.h"
#include "engine/format.h"
#include "hud/game_top.h"
#include "hud/super_free_spin.h"
#include "net/bridges/ios_module.h"
#include "slot/detail.h"
#include "slot/free_spin_event.h"
#include "slot/ports.h"
#include "slot/room.h"

namespace slot {

using namespace detail;

namespace {

constexpr int kSpinsPerExperience = 10;
constexpr Money kBeginnerBet = 500;
constexpr int kHighGrade = 5;
// Cast from a number rather than taken from the enum's names; ReportMode uses it when the ratios
// were raised and no other mode applies.
constexpr auto kRaisedRatioMode = static_cast<net::SpinMode>(-1);

// A new player's first spins are milestones for app tracking. The count starts from 1.
void trackSpin() {
    int& count = player().m_TutorialSpinCount;
    if (count < 1) return;
    // The count is compared before it grows: a stored 20 is reported as 20 and becomes 21.
    if (const int spins = count++; spins == 20 || spins == 50) {
        CIOSModule::sendAppTrackingVariousEvent(engine::format(": Spin Count %d", spins));
    }
}

// Whether the player has had their share of wins, so that the server's ratios stand.
bool isPayoutReached(Money lineBet) {
    const CWinRatio& record = winRatio();
    const int grade = record.m_AdjustLevel;
    // The limit rises with the grade. At grade 3 it is 5000, so a line bet of 5001 skips the next
    // check and one of 5000 does not.
    const bool highBet = lineBet > grade * 1000 + 2000;
    if (!highBet && record.Slot_GetPayout(false, false) < record.m_TargetPayout) return false;
    return grade < kHighGrade ? record.Slot_GetPayout(true, true) >= record.m_TargetPayout2
                              : record.Slot_GetPayout(true, false) >= record.m_TargetPayout;
}

}  // namespace

bool Room::IsSuperFreeSpin() { return FreeSpinEvent::running().has_value(); }

void Room::ShowEventBadge() {
    if (!m_SuperFreeSpinBadge) return;
    const auto event = FreeSpinEvent::running();
    m_SuperFreeSpinBadge->setVisible(event && event->spinsLeft > 0);
}

// The auto-play state is saved only on the way into a bonus. Free spins won during free spins
// would otherwise overwrite it with the state the bonus itself had set. Kept saves without
// changing auto-play, and AsItWas does neither.
void Room::HoldAutoPlay(AutoPlay autoPlay) {
    if (autoPlay == AutoPlay::AsItWas) return;
    if (!m_FreeSpinMode && !m_IsFreeSpinAwaited) m_IsAutoBeforeBonus = m_IsAuto;
    if (autoPlay != AutoPlay::Kept) m_IsAuto = autoPlay == AutoPlay::On;
}

void Room::AwaitFreeSpins() {
    // Saved before the flag is set, because HoldAutoPlay makes no copy of its own once free spins
    // are awaited.
    if (!m_FreeSpinMode && !m_IsFreeSpinAwaited) m_IsAutoBeforeBonus = m_IsAuto;
    m_IsFreeSpinAwaited = true;
    CheckButtonStatus();
}

void Room::BeginFreeSpins(int count, AutoPlay autoPlay) {
    // Has to come first: it reads m_FreeSpinMode and m_IsFreeSpinAwaited to tell a new bonus from
    // one already under way.
    HoldAutoPlay(autoPlay);
    m_IsFreeSpinAwaited = false;
    // Added, not assigned, so 10 spins won with 3 left make 13.
    m_FreeSpinLeft += count;
    m_FreeSpinMode = true;
}

void Room::EndFreeSpins(AutoPlay autoPlay) {
    if (autoPlay != AutoPlay::AsItWas) RestoreAutoPlay();
    m_FreeSpinMode = false;
    m_FreeSpinLeft = 0;
}

bool Room::CheckIndividualBoost() const { return player().m_IndividualBoostSpins > 0 && IsPaidSpin(); }

bool Room::MayStartSpin() {
    OnSpinathonHide();
    if (m_IsLeaving || !m_IsLogin || IsBusy()) return false;
    // Wins are later divided by the line bet to get a multiple, so no spin may start with a bet of
    // zero.
    if (m_LineBet <= 0) {
        prepareExit();
        return false;
    }
    // Must come before the event's total is read below, since reporting a waiting win can still
    // add to it.
    SettleSpin();
    if (IsPaidSpin()) return CheckCoin();
    const auto event = FreeSpinEvent::running();
    // An event with no spins left goes on until the free spins or feature won in it are over.
    if (!event || event->spinsLeft > 0 || m_FreeSpinLeft > 0 || m_FreeSpinMode || m_IsSpecialMode)
        return true;
    // Copied before the event ends, so that the result can still be shown. The attempt that finds
    // the event finished starts no spin.
    const Money won = event->won;
    event->end();
    if (ports().events) ports().events->showFreeSpinResult(won, m_GameSubType);
    CloseEvent();
    return false;
}

void Room::ChargeSpin(bool tracked) {
    StartTimeline();
    m_WonJackpot.reset();
    m_IsJackpotWin = m_IsJackpotShown = false;
    m_PendingBigWin = 0;
    // A title with adjustsAfterReports is left out here. One with spendsBoostAtStop gets its
    // ratios now, but its boost balance is not touched.
    if (!m_Title.quirks.adjustsAfterReports) SlotProfitAdjust(!m_Title.quirks.spendsBoostAtStop);
    if (!m_FreeSpinMode) ++m_SpinCount;

    if (IsPaidSpin()) {
        ++m_SpinsPaidFor;
        // Wraps to 0 on each tenth paid spin, which earns one point of experience.
        m_PaidSpinCount = (m_PaidSpinCount + 1) % kSpinsPerExperience;
        if (m_PaidSpinCount == 0) m_TopBar->IncreaseExp(1);
        checkSoundResources(
            engine::format("RunReel- %" PRId64 "/%" PRId64 "/%d", -TotalBet(), m_LineBet, m_LineCount));
        Charge(TotalBet());
    } else if (const auto event = FreeSpinEvent::running();
               event && m_FreeSpinLeft == 0 && !m_FreeSpinMode && !m_IsSpecialMode) {
        // The bet is reported although no coins are taken. Spins inside free spins or a feature
        // never get here, so they use up none of the event's own.
        SetTotalResult({.bet = TotalBet()});
        --event->spinsLeft;
        if (m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->UpdateSpinLeft();
    }

    m_SpinState = SpinState::Spinning;
    // A machine already in the party stays in it while the party is active, even if the lookup no
    // longer names it.
    m_IsPartyMachine =
        party().GetJackpotPartyMachine(m_GameSubType) || (m_IsPartyMachine && party().m_PartyActive);
    if (tracked) trackSpin();
}

void Room::Charge(Money amount) {
    DisplayBalance(-amount);
    SetTotalResult({.bet = amount});
}

void Room::DisplayBalance(Money delta) {
    // Changes the player's coins themselves, not only the figure shown. A charge comes in as a
    // negative delta, which CheckCoin must have found affordable.
    player().m_Coin = player().m_Coin + delta;
    m_TopBar->setCoinUpdate(player().m_Coin);
}

void Room::SlotProfitAdjust(bool spending) {
    const CUserInfo& user = player();
    const RatioContext context{
        .inEvent = IsSuperFreeSpin(),
        .inFreeSpins = m_FreeSpinMode || m_FreeSpinLeft > 0,
        .boosted = (user.m_Level == 0 && m_LineBet <= kBeginnerBet) || m_BoostBalance > 0,
        .boost = winRatio().m_BoostRatio,
        .payoutReached = isPayoutReached(m_LineBet),
        .weight = winRatio().Slot_RatioWeight(m_GameSubType),
        .individualBoost = user.m_IndividualBoostSpins > 0
                               ? Ratios{user.m_IndividualBoostRatio1, user.m_IndividualBoostRatio2}
                               : Ratios{}};
    // The calculation starts from the server's ratios each time, so repeated calls do not pile one
    // boost on another.
    const AdjustedRatios adjusted = adjustRatios(m_ServerRates.ratios, context);
    m_SlotProfitRatio1 = adjusted.ratios.hit;
    m_SlotProfitRatio2 = adjusted.ratios.freeSpin;
    m_IsRatioBoosted = adjusted.raised;
    // The last boosted spin may take the balance below zero: 300 less a bet of 500 leaves -200,
    // which counts as used up.
    if (spending && !context.inEvent && m_BoostBalance > 0) m_BoostBalance -= TotalBet();
}

JackpotOdds Room::GetJackpotOdds(PartyCut partyCut) const {
    if (m_IsPartyMachine) return {m_ServerRates.partyJackpotRetryCount, m_JackpotDivisor, partyCut};
    return {m_ServerRates.jackpotRetryCount, m_JackpotDivisor};
}

// Returns false only for a win that was not sent, and ReportWin then does not credit it. A bet is
// always sent, and grows the jackpots unless an event is running.
bool Room::SetTotalResult(const Report& report) {
    const bool isResult = report.kind == net::ReportKind::Win;
    const auto event = FreeSpinEvent::running();
    if (isResult && report.win == 0 && !event) return true;

    // Worked out before the individual boost is decreased below, so the report carries the mode
    // the spin was played in.
    const net::SpinMode mode = ReportMode(report);
    if (isResult) {
        if (event) event->won += report.win;
    } else {
        if (CheckIndividualBoost()) m_TopBar->DecreaseIndividualSlotBoost();
        if (!event) GrowJackpots(report.bet);
        // After the growth, so that the winnable shares include this bet's part.
        SetJackpotValue();
    }

    // A win is sent only while the player's current game type is still this room's.
    const bool isSent = !isResult || player().m_GameType == m_GameSubType;
    if (isSent) {
        // A win may be reported after its free spins have ended, so it brings along the state from
        // the time of capture.
        const bool inFreeSpins = isResult ? report.inFreeSpins : static_cast<bool>(m_FreeSpinMode);
        checkSoundResources(engine::format("sstr %" PRId64 "/%" PRId64 "/%d/%d/%d/%d/%d", report.bet,
                                           report.win, m_RoomIdx, m_GameSubType, isResult, inFreeSpins,
                                           m_IsSpecialMode));
        network().SlotSetTotalResult(
            {.room = m_RoomIdx,
             .bet = report.bet,
             .win = report.win,
             .gameType = m_GameSubType,
             .mode = mode,
             .betLevel = m_BetLevel,
             .jackpotRate = m_IsFullJackpotShare,
             .kind = report.kind,
             .eventIdx = event ? event->id : 0,
             .entry = m_SessionKey},
            {&m_Host, [this](CPacketData& reply) { OnReceive_SlotSetTotalResult(reply); }});
    } else {
        CIOSModule::logPlayerAction(engine::format("SlotSubtype: %d", m_GameSubType),
                                    engine::format("UserInfo_subtype: %d", player().m_GameType),
                                    "DIFF_SLOTIDX", std::to_string(m_RoomIdx));
    }
    if (isResult) SlotProfitAdjust(false);
    return isSent;
}

net::SpinMode Room::ReportMode(const Report& report) const {
    // The first match decides: a boosted player's spin during an event is reported as the event's,
    // not as boosted.
    if (m_IsEventSpin) return net::SpinMode::Tutorial;
    if (const auto event = FreeSpinEvent::running()) return event->reportMode(report.inFeature);
    if (player().m_IndividualBoostSpins > 0) return net::SpinMode::Boosted;
    return m_IsRatioBoosted ? kRaisedRatioMode : net::SpinMode::Ordinary;
}

void Room::GrowJackpots(Money bet) {
    // One percent or half a percent, rounded down: a bet of 15,050 gives 150 or 75, and one below
    // 200 gives nothing at the lower rate.
    const Money growth = bet / (m_IsFullJackpotShare ? 100 : 200);
    if (IsMultiJackpotSlot()) {
        // Tiers are kept in units kTierScale times finer than coins, so the weighted growth goes
        // in undivided; tierShare scales it back.
        for (int tier = 0; tier < kJackpotTiers; ++tier)
            m_MultiJackpot[tier] += growth * m_MultiJackpotWeight[tier];
    } else {
        m_Jackpot += growth;
    }
    m_TopBar->IncreaseMyPot(bet / 1000);
}

void Room::OnReceive_SlotSetTotalResult(CPacketData& reply) {
    // Still has to be read, to reach the fields behind it.
    reply.ReadBigInt();  // unused
    if (const auto rates = Rates::read(reply)) TakeRates(*rates);
    if (int jackpotsLeft = 0; reply.ReadInt(jackpotsLeft)) TakePartyCount(jackpotsLeft);
    // Runs after the new rates are taken. A reply is not a spin, so it must use up no boost.
    SlotProfitAdjust(false);
    CLocalStorage::sharedInstance()->ClearStored();
}

}  // namespace slot
