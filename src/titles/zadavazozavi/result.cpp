// From the reels' stop to the next spin: the snowballs that landed, the lines, the payout display, the
// multipliers' count and the credit.
#include "titles/zadavazozavi/machine.h"

namespace zadavazozavi {

using namespace engine;

namespace {

constexpr int kWinDelay = 1'500;      // ms more of auto-play's delay after a win
constexpr int kRestAfterWin = 1'000;  // ms past the payout display
constexpr int kRestAfterExtra = 3'000;
constexpr int kBalanceAfterExtra = 3'000;  // ms past the scoring

}  // namespace

// All is decided and the win captured here, so that leaving during the show loses nothing.
void CZadavAzozavi::CalculateScore() {
    if (m_SnowWildIndex.landSeeds(m_Window)) CountFeature("snowball");
    m_ScatterCount = m_Window.count(Scatter);
    SecondCalculate_Score();
}

void CZadavAzozavi::SecondCalculate_Score() {
    ScoreSpinLines();
    m_AutoDelay = kAutoDelay + (m_LinePay > 0 ? kWinDelay : 0);
    if (!m_FreeSpinMode && m_ScatterCount >= kScatterThreshold) {
        m_IsFreeSpinTrigger = true;
        LockControls(true);
    }
    // The symbols off the win dim; the snowballs that stood over the reels stay lit.
    DisplayWindow(kDimmed);
    LightSnowballs();
    if (m_LinePay > 0 && m_MultiplierExtra == 0) {
        DisplayWinMoney(m_LinePay);
        KeepWinClearOfHits();
        PlayInstanceSound("win_100.mp3");
    }
    showPayline();
}

int CZadavAzozavi::RestAfterPayout() const {
    return m_LinePay <= 0 ? 0 : m_MultiplierExtra > 0 ? kRestAfterExtra : kRestAfterWin;
}

int CZadavAzozavi::BalanceAfterExtra() const { return kBalanceAfterExtra; }

void CZadavAzozavi::AwardFreeSpinsOfSpin() {
    if (!m_IsFreeSpinTrigger || m_FreeSpinMode) return;
    m_IsBonusEntry = true;
}

void CZadavAzozavi::OnPayoutShown() { RequestSnowStep(); }

// The snowballs of the win show their multipliers.
void CZadavAzozavi::ShowPumpPeak() {
    PlayInstanceSound("multi_money_pumping.mp3");
    for (const slot::Cell cell : m_WinningSnowballs) {
        const int factor = snowballFactor(m_Window[cell]);
        if (factor > 1) PlayOnLayer(*m_MoveLayer, 120 + factor, cell, CSlotIcon::kOnceFrame);
    }
}

void CZadavAzozavi::OnPumpEnded() { m_MoveLayer->removeAllChildren(); }

}  // namespace zadavazozavi
