// The score of a spin: the lines, the coin award and the jackpot, and how the win is shown.
#include "titles/zedidare/machine.h"

#include "slot/popup_wait.h"

namespace zedidare {

namespace {

constexpr float kCoinAwardDelay = 1.5f;
constexpr float kJackpotDelay = 1.0f;
constexpr float kBigWinDelay = 1.0f;
constexpr float kBalanceDelay = 0.7f;
constexpr float kBigWinBalanceDelay = 1.5f;  // after its popup opens, whether or not it is still up

}  // namespace

Money CZediDare::getPayOut(slot::Line line, int count) const { return kPays.pay(line[0], count) * m_LineBet; }

bool CZediDare::CalculateJackpot() const { return isJackpot(payRowCoins(m_Window), m_IsPartyMachine); }

// A jackpot pays nothing else: its popup pays it. The coin award is cleared before that return, so that a
// jackpot's spin never counts in the award of the spin before it.
Money CZediDare::CalculatePayout(bool checkOnly) {
    m_HitList.clear();
    m_IsJackpotWin = CalculateJackpot();
    m_CoinAward = 0;
    m_CoinAwardCount = 0;
    if (m_IsJackpotWin) return 0;
    Money total = 0;
    for (int line = 0; line < std::ssize(ActiveLines()); ++line) {
        const LinePay reading = evaluateLine<CZediDare>(GetPayLine(line));
        if (checkOnly && reading.base > 0) return reading.base * m_LineBet;
        if (!checkOnly && isShown(reading)) RecordLine(line, reading.count);
        m_BasePayout += checkOnly ? 0 : reading.base * m_LineBet;
        total += reading.pay * m_LineBet;
    }
    m_CoinAwardCount = payRowCoins(m_Window);
    m_CoinAward = coinAward(m_CoinAwardCount, m_FreeSpinMode) * m_LineBet;
    return total + m_CoinAward;
}

void CZediDare::createHitMultipleInfoList() {
    for (int column = 0; column < m_Window.reels(); ++column) {
        for (int row = 0; row < m_Window.rows(); ++row) m_HitMultipleInfo[column][row] = {column, row, 2};
    }
}

void CZediDare::multipleInit() {
    for (auto& column : m_HitMultipleInfo) {
        for (CMultiWildInfo& record : column) record.m_LineAward = record.m_TotalAward = 0;
    }
}

void CZediDare::clearHitMultipleInfoList() {
    for (auto& column : m_HitMultipleInfo) {
        for (CMultiWildInfo& record : column) record.init();
    }
}

// The whole win is reported as soon as it is known, so that leaving during its count loses nothing.
void CZediDare::CalculateScore() {
    if (m_SpinSoundId != CSoundBase::kNoSound)
        core::sound().StopInstanceSound(std::exchange(m_SpinSoundId, CSoundBase::kNoSound));
    m_Window = m_IndividualReelWindow;
    multipleInit();
    clearHitMultipleInfoList();
    m_BasePayout = m_ShownPayout = 0;
    m_TotalPayout = m_LastWin = EvaluateSpin();
    ScoreWin(m_TotalPayout);
    m_IndividualReels->LastDisplayReel();
    CalculateScatterSymbol();
    if (m_CoinAward <= 0) {
        DisplayBasePayout();
        CalculateTotalPayout();
    } else {
        m_ShownPayout = m_BasePayout;
        DisplayBasePayout();
        m_Steps.timed(m_ShownPayout != 0 ? kCoinAwardDelay : 0, [this] { DisplayAddCoin(); });
    }
    m_Steps.then([this] { FinishSpin(); }).runsOn();
}

// Auto-play's delay runs from the stop of the last column.
void CZediDare::FinishSpin() {
    const std::int64_t stoppedAt = m_LastStopTime;
    SettleWin();
    EndSpin();
    m_LastStopTime = std::max<std::int64_t>(stoppedAt, 1);
}

bool CZediDare::CalculateScatterSymbol() {
    const int coins = getScatterCount();
    m_ScatterState = 0;
    if (coins >= m_FreeSpinScatter && (!m_FreeSpinMode || m_BonusRetriggerCount <= 1)) {
        m_ScatterState = m_FreeSpinMode ? 2 : 1;
        m_ScatterCount = coins;
    }
    return m_ScatterState == 1;
}

void CZediDare::DisplayBasePayout() {
    m_WinCounter->setScale(1);
    DisplayWinMoney(m_TotalPayout);
    if (m_BasePayout > 0) playWinSound();
}

void CZediDare::playWinSound() { PlayInstanceSound("win.mp3"); }

// The next steps come so long after the payout, a big win's or a jackpot's popup included. Another popup
// holds none of them.
void CZediDare::CalculateTotalPayout() {
    float delay = m_IsAuto ? 1.0f : 0.5f;
    DisplayTotalPayout();
    if (m_TotalPayout > 0) delay += m_IsBigHitMission ? 4.0f : 1.5f;
    if (popup_ShareBigHit_Check()) {
        m_Steps.until(slot::dueOrSecondAfter(delay)).runsOn();
    } else {
        m_Steps.wait(delay).runsOn();
    }
    m_Steps.then([this] { CalculateExtraHit(); }).runsOn();
}

void CZediDare::DisplayTotalPayout() {
    m_IsBigHitMission = false;
    if (m_TotalPayout > 0) {
        if (!m_IsJackpotWin) m_IsBigHitMission = CheckBigHitMission(m_TotalPayout);
        if (!m_IsBigHitMission) after(kBalanceDelay, [this] { DelayDisplayBalance(); });
        if (m_FreeSpinMode) BonusPotAdd();
    }
    if (m_IsJackpotWin) {
        m_Steps.timed(kJackpotDelay, [this] { DisplayJackpotWin(); });
    } else if (m_IsBigHitMission) {
        m_FramePaused = true;
        m_Steps.timed(kBigWinDelay, [this] { popup_ShareBigHit(); });
    }
}

void CZediDare::popup_ShareBigHit() {
    if (!CheckBigHitMission(m_TotalPayout)) return ProcessBigWinBalance();
    ShareBigHit(m_TotalPayout / m_LineBet);
    after(kBigWinBalanceDelay, [this] { ProcessBigWinBalance(); });
}

bool CZediDare::popup_ShareBigHit_Check() const { return m_IsBigHitMission || m_IsJackpotWin; }

void CZediDare::ProcessBigWinBalance() {
    SettleWin();
    m_FramePaused = false;
}

// While a big win's or the jackpot's popup is still up, it is looked for again every second.
void CZediDare::CalculateExtraHit() {
    if (popup_ShareBigHit_Check()) {
        m_Steps
            .until([this, due = slot::dueOrSecondAfter(1.0f)] { return due() && !popup_ShareBigHit_Check(); })
            .runsOn()
            .then([this] { CalculateExtraHit(); })
            .runsOn();
        return;
    }
    if (!m_FreeSpinMode) {
        checkScatterBonusProcess();
    } else {
        checkScatterAddBonusProcess();
        if (m_FreeSpinLeft <= 0) checkBonusFinish();
    }
}

void CZediDare::OnJackPotClose() {
    CSlotBaseExt30r40::OnJackPotClose();
    SetJackpotValue();
}

}  // namespace zedidare
