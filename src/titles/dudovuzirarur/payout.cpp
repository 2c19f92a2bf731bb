// The score of a spin: lines, jackpot symbols and their tier, scatters, and the free spin's multiplier.
#include "titles/dudovuzirarur/machine.h"

namespace dudovuzirarur {

Money CDudovuziRarur::getPayOut(slot::Line line, int count) const {
    return kPays.pay(isWild(line[0]) ? Wild2x : line[0], count) * m_LineBet;
}

// The test that steering asks looks only at the own and the leading-wilds readings.
Money CDudovuziRarur::CalculatePayout(bool checkOnly) {
    m_HitList.clear();
    m_IsJackpotWin = false;
    Money base = 0;
    Money total = 0;
    for (int line = 0; line < std::ssize(ActiveLines()); ++line) {
        const slot::LineSymbols symbols = GetPayLine(line);
        if (checkOnly) {
            if (const Money pay = testPay(symbols); pay > 0) return pay * m_LineBet;
            continue;
        }
        const LinePay reading = evaluateLine(symbols);
        if (reading.pay == 0 && reading.count < slot::kLineLength) continue;
        RecordLine(line, reading.count);
        base += reading.pay * m_LineBet;
        total += reading.total() * m_LineBet;
    }
    if (checkOnly) return 0;
    m_LogicController.setRunningAward(base);
    m_LogicController.setMultiAward(std::max<Money>(total - base, 0));
    m_LogicController.setTotalAward(total);
    m_LogicController.setOriginNormalAward(total);
    return total;
}

// What the spin wins is captured at once, the tier with it, so leaving at any step loses nothing; the
// tier and My Pot are paid by the room's capture only, never again as part of the spin's win.
void CDudovuziRarur::CalculateScore() {
    m_Window = m_IndividualReelWindow;
    m_MultiShown = m_MultiRemaining = 0;
    m_JackpotCount = 0;
    m_PartyEightAsNine = false;
    m_ScatterCells.clear();
    m_LineWin = EvaluateSpin();
    int scatters = 0;
    int jackpots = 0;
    std::vector<slot::Cell> jackpotCells;
    for (int column = 0; column < kReels; ++column) {
        for (int row = kFirstPayRow; row <= kLastPayRow; ++row) {
            if (m_Window[column][row] == Scatter) {
                m_ScatterCells.push_back({column, row});
                ++scatters;
            } else if (m_Window[column][row] == Jackpot) {
                jackpotCells.push_back({column, row});
                ++jackpots;
            }
        }
    }
    if (jackpots >= kPayingJackpotSymbols)
        m_HitList.insert(m_HitList.end(), jackpotCells.begin(), jackpotCells.end());
    const std::optional<int> tier = kTiers.tier(jackpots, m_IsPartyMachine);
    if (tier) {
        m_PartyEightAsNine = kTiers.effectiveCount(jackpots, m_IsPartyMachine) != jackpots;
        jackpots = kTiers.countOf(*tier);
        m_IsJackpotWin = true;
        m_JackpotCount = jackpots;
        m_WonTier = *tier;
        setJackPotHitList();
    }
    const Money symbolPay = jackpotSymbolPay(jackpots) * m_LineBet;

    int awarded = 0;
    if (scatters >= m_FreeSpinScatter) {
        if (!m_FreeSpinMode) {
            awarded = m_FreeSpinLeft = freeSpinsFor(scatters);
            m_RetriggerCount = 0;
            HoldAutoPlay(AutoPlay::Off);
            m_Busy = true;
            CheckButtonStatus();
        } else if (m_RetriggerCount < kMaxRetriggers) {
            awarded = freeSpinsFor(scatters);
            m_FreeSpinLeft += awarded;
            ++m_RetriggerCount;
            CountFeature("retrigger");
        }
        m_LogicController.setScatterIntroStatus(awarded > 0);
        m_LogicController.setCurScatterCount(awarded);
    }

    const Money under = tier ? 0 : symbolPay;
    const int multiplier = m_FreeSpinMode && m_AllWinsMultiplier >= 2 ? m_AllWinsMultiplier : 1;
    const Money normalTotal = (m_LineWin + under) * multiplier;
    const Money win = (m_LineWin + symbolPay) * multiplier;
    ScoreWin(win);
    Money grand = win;
    Money myPot = 0;
    if (tier) {
        const slot::WonJackpot jackpot = ProcessJackpotWin(multiplier);
        myPot = jackpot.myPot;
        grand += jackpot.share;
        // The popup shows what is paid: the tier and the symbols' pay, each multiplied once.
        m_LogicController.setJackpotAward(jackpot.share + symbolPay * multiplier);
        m_LogicController.setRunningJackpotAward(jackpot.share);
    }
    if (grand != 0) {
        m_LogicController.setWinStatus(true);
        if (m_FreeSpinMode) m_FreeSpinWin += grand;
    }
    // A jackpot is shown by its own popup, never as a big win.
    m_IsBigHitMission = !tier && CheckBigHitMission(grand);
    m_LogicController.setUnderJackpotAward(under);
    m_LogicController.setNormalTotalAward(normalTotal);
    m_LogicController.setTotalAward(grand + myPot);
    displayDirections();
    m_PrevColumnWindow = m_Window;
}

}  // namespace dudovuzirarur
