// From the reels' stop to the next spin: the J-wild that landed or burst, the lines, the payout display, the
// multipliers' count, the free-spin award and the credit.
#include "titles/duzudove/machine.h"

namespace duzudove {

using namespace engine;

namespace {

constexpr int kWinDelay = 1'500;      // ms more of auto-play's delay after a win
constexpr int kRestAfterWin = 1'000;  // ms past the payout display
constexpr int kRestPerBurst = 400;
constexpr int kBalanceAfterExtra = 1'700;  // ms past the scoring
constexpr float kBigWinPerBurst = 0.4f;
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
    m_BurstCells.clear();
    ScoreSpinLines();
    m_AutoDelay = kAutoDelay;
    if (!m_IsJWildActive && m_JWildIndex.any()) restoreJwild();
    if (m_MultiplierExtra > 0) m_AutoDelay += kWinDelay;
    if (m_ScatterCount >= kScatterThreshold || m_FreeSpinSymbols > 0) {
        m_IsFreeSpinTrigger = true;
        LockControls(true);
    }
    DisplayFinalReel();
    if (m_LinePay > 0) QueueBursts();
    if (m_IsJellyInWin && m_JellyLevel >= kJellyStep) PlayInstanceSound("jelly_multi_hitting.mp3");
    if (m_LinePay > 0 && m_MultiplierExtra == 0) {
        DisplayWinMoney(m_LinePay);
        KeepWinClearOfHits();
        PlayInstanceSound("win_100.mp3");
        m_AutoDelay += kWinDelay;
    }
    if (m_IsJWildActive) m_IsJWildRequest = true;
    showPayline();
}

int CDuzudOve::RestAfterPayout() const {
    return m_LinePay > 0 ? kRestAfterWin + kRestPerBurst * static_cast<int>(m_BurstCells.size()) : 0;
}

int CDuzudOve::BalanceAfterExtra() const { return kBalanceAfterExtra; }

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

void CDuzudOve::OnExtraCounted() {
    if (!m_IsJellyInWin) PlayInstanceSound("win_100.mp3");
}

float CDuzudOve::BeforeBigWin() const {
    return CSlotBasePumped::BeforeBigWin() + kBigWinPerBurst * static_cast<float>(m_BurstCells.size());
}

// How many times the pumping sounds: the J-wild's multiplier and the jelly level, of those in the win.
int CDuzudOve::MultiplierUnits() const {
    return (m_IsJWildInWin ? m_JWildMultiplier : 0) + (m_IsJellyInWin ? m_JellyLevel : 0);
}

// The counter sounds once for each multiplier unit, the first as it reaches its top and each other a tenth of
// a second after the one before.
void CDuzudOve::ShowPumpPeak() {
    const auto pump = [this] { PlayInstanceSound("multi_money_pumping.mp3"); };
    pump();
    for (int unit = 1; unit < MultiplierUnits(); ++unit)
        after(kBetweenPumps * static_cast<float>(unit), [pump](float) { pump(); });
}

// The J-wild's step comes between the credit and the free spins, and the way to them goes on under a popup.
// The step looks for its moment in a frame before the payout display does, so it begins in the frame after.
void CDuzudOve::AfterBalance() {
    if (m_IsJWildRequest && m_IsJWildActive && !m_WinCounter->isVisible())
        m_Steps.waitFrames(1).runsOn().then([this] { CheckJWild(); }).runsOn();
    m_Steps.then([this] { EnterOrLeaveBonus(); }).runsOn(IsBonusWayDue());
}

}  // namespace duzudove
