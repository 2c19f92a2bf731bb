// From the reels' stop to the next spin: the snowballs that landed, the lines, the payout display, the
// multipliers' count and the credit.
#include "titles/zadavazozavi/machine.h"

namespace zadavazozavi {

using namespace engine;

namespace {

constexpr float kBeforePayout = 0.05f;
constexpr int kMultiAdjustFrames = 80;  // from the scoring to the multipliers' count
constexpr int kPayoutFrames = 3;        // of those, before the payout display
constexpr int kWinDelay = 1'500;        // ms more of auto-play's delay after a win
constexpr int kRestAfterWin = 1'000;    // ms past the payout display
constexpr int kRestAfterExtra = 3'000;
constexpr int kBalanceAfterWin = 900;  // ms past the scoring
constexpr int kBalanceAfterExtra = 3'000;
constexpr double kSwollen = 1.4;
constexpr float kSwollenFor = 1.5f;
constexpr float kBeforeBigWin = 0.3f;
constexpr float kBigWinCredit = 1.5f;

}  // namespace

// All is decided and the win captured here, so that leaving during the show loses nothing.
void CZadavAzozavi::CalculateScore() {
    if (m_SnowWildIndex.landSeeds(m_Window)) CountFeature("snowball");
    m_ScatterCount = m_Window.count(Scatter);
    SecondCalculate_Score();
}

void CZadavAzozavi::SecondCalculate_Score() {
    m_ScoreTime = slot::nowMs();
    m_MultiplierExtra = 0;
    m_HitList.clear();
    m_WinLines.clear();
    CalculatePayout(false);
    m_LastWin = m_LinePay + m_MultiplierExtra;
    TraceSpin(PlayedWindow(), m_LastWin);  // with what the multipliers add
    ScoreWin(m_LastWin);
    if (m_FreeSpinMode) m_FreeSpinWin += m_LastWin;
    m_AutoDelay = kAutoDelay + (m_LinePay > 0 ? kWinDelay : 0);
    m_IsBalancePending = m_LinePay > 0;
    // A jackpot's popup stands in for the big win's.
    m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(m_LastWin);
    if (!m_FreeSpinMode && m_ScatterCount >= kScatterThreshold) {
        m_IsFreeSpinTrigger = true;
        LockControls(true);
    }
    DisplayWindow(kDimmed);
    if (m_LinePay > 0 && m_MultiplierExtra == 0) {
        DisplayWinMoney(m_LinePay);
        PlayInstanceSound("win_100.mp3");
    }
    m_Steps.wait(kBeforePayout).then([this] { ShowPayoutResult(); });
}

void CZadavAzozavi::ShowPayoutResult() {
    const bool multiplied = m_MultiplierExtra > 0;
    m_RestUntil = slot::nowMs() + (m_LinePay <= 0 ? 0 : multiplied ? kRestAfterExtra : kRestAfterWin);
    if (m_IsJackpotWin) DisplayJackpotWin();
    showWinBettingLine();
    DisplayWinMoney(m_LinePay);
    if (m_IsFreeSpinTrigger && !m_FreeSpinMode) m_IsBonusEntry = true;
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) {
        m_IsBonusEndRequest = true;
        m_IsAuto = false;
    }
    if (m_IsBigHitMission && !multiplied) ShareBigHitWithSound();
    RequestSnowStep();
    if (multiplied) CheckMultiAdjust();
    FinishSpin();
}

// The multipliers' part is counted into the counter while it swells and the snowballs that made it show.
void CZadavAzozavi::CheckMultiAdjust() {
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
bool CZadavAzozavi::IncreaseMultiMoney() { return TickCountUp(); }

void CZadavAzozavi::FinishMultiMoney() {
    showWinBettingLine();
    DisplayWinMoney(m_CountUp.shown);
    m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(m_CountUp.shown);
    if (m_IsBigHitMission) m_Steps.wait(kBeforeBigWin).then([this] { ShareBigHitWithSound(); });
}

// Every frame: the counter swells, the snowballs of the win show their multipliers, and it shrinks back.
void CZadavAzozavi::PumpWinCounter() {
    if (!m_Pulse.running()) return;
    if (!m_WinCounter->isVisible()) return EndPump();
    const bool swelling = m_Pulse.target > 1;
    winCoin_Pumping();
    if (m_Pulse.running()) return;
    swelling ? OnPumpPeak() : EndPump();
}

void CZadavAzozavi::OnPumpPeak() {
    m_WinCounter->setScaleWithAlign(static_cast<float>(kSwollen));
    PlayInstanceSound("multi_money_pumping.mp3");
    for (const slot::Cell cell : m_WinningSnowballs) {
        const int factor = snowballFactor(m_Window[cell]);
        if (factor > 1) PlayOnLayer(*m_MoveLayer, 120 + factor, cell, CSlotIcon::kOnceFrame);
    }
    after(kSwollenFor, [this](float) { m_Pulse.target = 1; });
}

void CZadavAzozavi::EndPump() {
    m_Pulse = {};
    m_WinCounter->setScaleWithAlign(1);
    m_MoveLayer->removeAllChildren();
    m_IsMultiHitFinished = true;
}

void CZadavAzozavi::CheckAndDispalyBalance() {
    m_IsBalancePending = false;
    SettleWin();
}

void CZadavAzozavi::ShareBigHitWithSound() {
    PlayInstanceSound("bigwin.mp3");
    m_IsBalancePending = false;
    ShareBigHitAndSettle(m_LastWin, kBigWinCredit);
}

// The credit, then free spins in or out, and the snowballs' roll once the spin is over.
void CZadavAzozavi::FinishSpin() {
    if (m_IsBalancePending) {
        const int delay = m_MultiplierExtra > 0 ? kBalanceAfterExtra : kBalanceAfterWin;
        m_Steps.until([this, delay] { return slot::nowMs() - m_ScoreTime >= delay; });
    }
    m_Steps.then([this] {
        CheckAndDispalyBalance();
        if (std::exchange(m_IsBonusEntry, false)) {
            GoToBonusGame();
            ProcessStartBonusGame();
        } else if (std::exchange(m_IsBonusEndRequest, false)) {
            ProcessEndBonusGame();
        }
        m_Steps.then([this] {
            EndSpin();
            m_LastStopTime = std::max(m_LastStopTime, m_RestUntil);
            if (m_IsSnowRequest) CheckSnowWild();
        });
    });
}

}  // namespace zadavazozavi
