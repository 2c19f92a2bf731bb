// From the reels' stop to the next spin: the J-wild that landed or burst, the lines, the payout display, the
// multipliers' count, the free-spin award and the credit.
#include "titles/duzudove/machine.h"

namespace duzudove {

using namespace engine;

namespace {

constexpr float kBeforePayout = 0.05f;
constexpr int kMultiAdjustFrames = 80;  // from the scoring to the multipliers' count
constexpr int kPayoutFrames = 3;        // of those, before the payout display
constexpr int kWinDelay = 1'500;        // ms more of auto-play's delay after a win
constexpr int kRestAfterWin = 1'000;    // ms past the payout display
constexpr int kRestPerBurst = 400;
constexpr int kBalanceAfterWin = 900;  // ms past the scoring
constexpr int kBalanceAfterExtra = 1'700;
constexpr double kSwollen = 1.4;
constexpr float kSwollenFor = 1.5f;
constexpr float kBeforeBigWin = 0.3f;
constexpr float kBigWinPerBurst = 0.4f;
constexpr float kBigWinCredit = 1.5f;
constexpr float kBetweenPumps = 0.1f;

}  // namespace

// All is decided and the win captured here, so that leaving during the show loses nothing.
void CDuzudOve::CalculateScore() {
    if (m_JWildIndex.land(m_Window) && !m_IsJWildActive) {
        m_IsJWildActive = true;
        m_IsJWildRequest = true;
        HoldJWild();
        CountFeature("jwild");
    }
    m_ScatterCount = m_Window.count(Scatter);
    m_FreeSpinSymbols = m_Window.countOnReel(FreeSpinSymbol, kFreeSpinReel);
    m_FreeSpinSymbolsSoFar += m_FreeSpinSymbols;
    SecondCalculate_Score();
}

void CDuzudOve::SecondCalculate_Score() {
    m_ScoreTime = slot::nowMs();
    m_MultiplierExtra = 0;
    m_BurstCells.clear();
    m_HitList.clear();
    m_WinLines.clear();
    CalculatePayout(false);
    m_LastWin = m_LinePay + m_MultiplierExtra;
    TraceSpin(PlayedWindow(), m_LastWin);  // with what the multipliers add
    ScoreWin(m_LastWin);
    if (m_FreeSpinMode) m_FreeSpinWin += m_LastWin;
    m_AutoDelay = kAutoDelay;
    m_IsBalancePending = m_LinePay > 0;
    if (!m_IsJWildActive && m_JWildIndex.any()) restoreJwild();
    if (m_MultiplierExtra > 0) m_AutoDelay += kWinDelay;
    // A jackpot's popup stands in for the big win's, and credits the spin's win with the jackpot.
    m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(m_LastWin);
    if (m_ScatterCount >= kScatterThreshold || m_FreeSpinSymbols > 0) {
        m_IsFreeSpinTrigger = true;
        LockControls(true);
    }
    DisplayFinalReel();
    if (m_LinePay > 0) QueueBursts();
    if (m_IsJellyInWin && m_JellyLevel >= kJellyStep) PlayInstanceSound("jelly_multi_hitting.mp3");
    if (m_LinePay > 0 && m_MultiplierExtra == 0) {
        DisplayWinMoney(m_LinePay);
        PlayInstanceSound("win_100.mp3");
        m_AutoDelay += kWinDelay;
    }
    if (m_IsJWildActive) m_IsJWildRequest = true;
    m_Steps.wait(kBeforePayout).then([this] { ShowPayoutResult(); });
}

void CDuzudOve::ShowPayoutResult() {
    const bool multiplied = m_MultiplierExtra > 0;
    const int bursts = static_cast<int>(m_BurstCells.size());
    m_RestUntil = slot::nowMs() + (m_LinePay > 0 ? kRestAfterWin + kRestPerBurst * bursts : 0);
    if (m_IsJackpotWin) DisplayJackpotWin();
    showWinBettingLine();
    DisplayWinMoney(m_LinePay);
    AwardFreeSpinsOfSpin();
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) {
        m_IsBonusEndRequest = true;
        m_IsAuto = false;
    }
    if (m_IsBigHitMission && !multiplied) ShareBigHitWithSound();
    if (multiplied) CheckMultiAdjust();
    FinishSpin();
}

// Once a spin: a free-spin symbol adds five free spins; otherwise three scatters raise the jelly level and
// add seven.
void CDuzudOve::AwardFreeSpinsOfSpin() {
    if (m_IsBonusEntry || (m_ScatterCount < kScatterThreshold && m_FreeSpinSymbols == 0)) return;
    m_IsBonusEntry = true;
    m_EntryHadScatters = m_ScatterCount == kScatterThreshold;
    m_EntryHadFreeSpinSymbol = m_FreeSpinSymbols > 0;
    if (m_EntryHadFreeSpinSymbol) {
        m_FreeSpinLeft += kFreeSpinsPerSymbol;
        CountFeature("free_spin_symbol");
    } else {
        m_JellyLevel = std::min(m_JellyLevel + kJellyStep, kTopJellyLevel);
        m_FreeSpinLeft += kFreeSpinsPerTrigger;
    }
}

// The multipliers' part is counted into the counter while it swells.
void CDuzudOve::CheckMultiAdjust() {
    CountFeature("multiplier");
    m_Steps.waitFrames(kMultiAdjustFrames - kPayoutFrames)
        .then([this] {
            ClearBettingLine();
            m_CountUp = {.shown = m_LinePay, .pending = m_MultiplierExtra};
            m_Pulse.target = kSwollen;
            m_IsMultiHitFinished = false;
        })
        .until([this] { return IncreaseMultiMoney(); })
        .then([this] { FinishMultiMoney(); });
}

// One frame of the count, by the leading digit of what is left. True once it is all shown.
bool CDuzudOve::IncreaseMultiMoney() { return TickCountUp(); }

void CDuzudOve::FinishMultiMoney() {
    showWinBettingLine();
    DisplayWinMoney(m_CountUp.shown);
    if (!m_IsJellyInWin) PlayInstanceSound("win_100.mp3");
    m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(m_CountUp.shown);
    if (!m_IsBigHitMission) return;
    const float delay = kBeforeBigWin + kBigWinPerBurst * static_cast<float>(m_BurstCells.size());
    m_Steps.wait(delay).then([this] { ShareBigHitWithSound(); });
}

// How many times the pumping sounds: the J-wild's multiplier and the jelly level, of those in the win.
int CDuzudOve::MultiplierUnits() const {
    return (m_IsJWildInWin ? m_JWildMultiplier : 0) + (m_IsJellyInWin ? m_JellyLevel : 0);
}

// Every frame: the counter swells, sounds once for each multiplier unit, and shrinks back.
void CDuzudOve::PumpWinCounter() {
    if (!m_Pulse.running()) return;
    if (!m_WinCounter->isVisible()) return EndPump();
    const bool swelling = m_Pulse.target > 1;
    winCoin_Pumping();
    if (m_Pulse.running()) return;
    swelling ? OnPumpPeak() : EndPump();
}

void CDuzudOve::OnPumpPeak() {
    m_WinCounter->setScaleWithAlign(static_cast<float>(kSwollen));
    const int units = std::max(MultiplierUnits(), 1);
    for (int unit = 0; unit < units; ++unit)
        after(kBetweenPumps * static_cast<float>(unit),
              [this](float) { PlayInstanceSound("multi_money_pumping.mp3"); });
    after(kSwollenFor, [this](float) { m_Pulse.target = 1; });
}

void CDuzudOve::EndPump() {
    m_Pulse = {};
    m_WinCounter->setScaleWithAlign(1);
    m_IsMultiHitFinished = true;
}

void CDuzudOve::CheckAndDispalyBalance() {
    m_IsBalancePending = false;
    SettleWin();
}

void CDuzudOve::ShareBigHitWithSound() {
    PlayInstanceSound("bigwin.mp3");
    m_IsBalancePending = false;
    ShareBigHitAndSettle(m_LastWin, kBigWinCredit);
}

// The credit, the J-wild's step, then free spins in or out.
void CDuzudOve::FinishSpin() {
    if (m_IsBalancePending) {
        const int delay = m_MultiplierExtra > 0 ? kBalanceAfterExtra : kBalanceAfterWin;
        m_Steps.until([this, delay] { return slot::nowMs() - m_ScoreTime >= delay; });
    }
    m_Steps.then([this] {
        CheckAndDispalyBalance();
        if (m_IsJWildRequest && m_IsJWildActive && !m_WinCounter->isVisible()) CheckJWild();
        m_Steps.then([this] {
            if (std::exchange(m_IsBonusEntry, false)) {
                GoToBonusGame();
                ProcessStartBonusGame();
            } else if (std::exchange(m_IsBonusEndRequest, false)) {
                ProcessEndBonusGame();
            }
            m_Steps.then([this] {
                EndSpin();
                m_LastStopTime = std::max(m_LastStopTime, m_RestUntil);
            });
        });
    });
}

}  // namespace duzudove
