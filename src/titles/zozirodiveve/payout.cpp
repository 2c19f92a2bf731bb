// The score of a spin: the spiders change the window, the forty lines pay with the spider wilds'
// multipliers, five jackpot symbols win the jackpot and three scatter reels the free spins.
#include "titles/zozirodiveve/machine.h"

namespace zozirodiveve {

Money CZoziroDiveve::getPayOut(slot::Line line, int count) const {
    return payOf(line, line[0], count) * m_LineBet;
}

// The test that steering asks: the first line that pays, before its multiplier.
Money CZoziroDiveve::CalculatePayout(bool checkOnly) {
    if (checkOnly) return firstLinePay(m_Window) * m_LineBet;
    m_HitList.clear();
    m_IsJackpotWin = false;
    Money lines = 0;
    Money total = 0;
    for (int line = 0; line < std::ssize(ActiveLines()); ++line) {
        const slot::LineSymbols symbols = GetPayLine(line);
        const LinePay reading = evaluateLine(symbols);
        // In a jackpot party four jackpot symbols from the first reel win it too.
        m_IsJackpotWin |= reading.jackpot || (m_IsPartyMachine && jackpot_Check(symbols, 4, Jackpot));
        if (reading.pay == 0 && reading.count < slot::kLineLength) continue;
        RecordLine(line, reading.count);
        lines += reading.pay * m_LineBet;
        total += reading.total() * m_LineBet;
    }
    m_LineWin = lines;
    if (total > lines) {
        m_MultiExtra = total - lines;
        m_ShownWin = lines;
    }
    return total;
}

// The win is captured and reported at once, so leaving at any step loses nothing; the queue shows it.
void CZoziroDiveve::CalculateScore() {
    m_WinLines.clear();
    m_ShownWin = m_MultiExtra = m_SpinWin = m_LineWin = m_CountLeft = 0;
    m_ScatterCount = getScatterCount();
    checkCalcPayoutBefore();
    m_SpinWin = EvaluateSpin();
    // A jackpot opens its own popup, never the big win's; so neither the credit nor the bonus steps wait for
    // a big-win popup that will not come.
    m_IsBigHitMission = CheckBigHitMission(m_SpinWin) && !m_IsJackpotWin;
    ScoreWin(m_SpinWin);
    if (m_SpinWin > 0) m_LogicController.setWinStatus(true);
    if (!InFreeSpins()) {
        if (m_ScatterCount >= kScatterThreshold) {
            m_LogicController.setScatterIntroStatus(true);
            HoldAutoPlay(AutoPlay::Off);
            m_BonusLock = true;
            // From the award on, no button works until the bonus is over.
            CheckButtonStatus();
        }
    } else {
        m_FreeSpinWin += m_SpinWin;
    }
    m_LogicController.setCalculateScoreStatus(true);
    displayDirections();
    if (m_IsJackpotWin) DisplayJackpotWin();
}

}  // namespace zozirodiveve
