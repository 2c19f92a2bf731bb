// The score of a spin: lines, egg money, the tier that six to ten eggs win, and the free-spin award.
#include "titles/zerorodev/machine.h"

namespace zerorodev {

// In free spins the middle cells of reels 1, 3 and 5 hold jackpot eggs.
slot::Window CZerorOdev::PlayedWindow() const {
    slot::Window window = m_Window;
    if (InFreeSpins()) {
        for (const int reel : kFixedEggReels) window[reel][kFixedEggRow] = JackpotEgg;
    }
    return window;
}

// The fixed eggs stand in the window as it is scored.
void CZerorOdev::checkCalcPayoutBefore() { m_Window = PlayedWindow(); }

Money CZerorOdev::getPayOut(slot::Line line, int count) const { return pays(line[0], count) * m_LineBet; }

Money CZerorOdev::CalculatePayout(bool checkOnly) {
    m_HitList.clear();
    m_IsJackpotWin = false;
    const slot::Window played = PlayedWindow();
    const slot::Window shown = std::exchange(m_Window, played);
    Money lines = 0;
    for (int line = 0; line < PlayedLines(); ++line) {
        const LinePay reading = evaluateLine(GetPayLine(line));
        if (checkOnly) {
            if (reading.pay > 0) {
                m_Window = shown;
                return reading.pay * m_LineBet;
            }
            continue;
        }
        if (reading.pay == 0 && reading.count < slot::kLineLength) continue;
        RecordLine(line, reading.count);
        lines += reading.pay * m_LineBet;
    }
    m_Window = shown;
    if (checkOnly) return 0;
    // The fixed cells are the fixed eggs' to light.
    if (InFreeSpins()) {
        std::erase_if(m_HitList, [](slot::Cell cell) { return isFixedEggCell(cell.reel, cell.row); });
    }
    const Money eggs = getEggMoney();
    m_LineWin = lines;
    m_LogicController.setRunningAward(lines);
    m_LogicController.setUnderJackpotAward(eggs);
    return lines + eggs;
}

Money CZerorOdev::getEggMoney() {
    const int eggs = countEggs(m_Window, InFreeSpins()).total();
    if (kTiers.tier(eggs, m_IsPartyMachine)) {
        m_IsJackpotWin = true;
        m_JackpotCount = kTiers.effectiveCount(eggs, m_IsPartyMachine);
    }
    return eggMoney(eggs, m_IsPartyMachine) * m_LineBet;
}

// What the spin wins is captured at once, the tier with it. The tier and My Pot are paid by the jackpot's
// own report only, never again as part of the spin's win.
void CZerorOdev::CalculateScore() {
    m_IsScored = true;
    showHideReelDelay(false, 0);
    m_EggCells.clear();
    m_ScatterCells.clear();
    m_JackpotCount = 0;
    m_ScoreWin = m_LineWin = m_MultiShown = m_MultiRemaining = 0;
    int scatters = 0;
    checkCalcPayoutBefore();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < rowsPlayed(InFreeSpins()); ++row) {
            if (!isEgg(m_Window[reel][row])) continue;
            m_EggCells.push_back({reel, row});
            if (m_Window[reel][row] == ScatterEgg) {
                m_ScatterCells.push_back({reel, row});
                ++scatters;
            }
        }
    }
    m_ScoreWin = EvaluateSpin();
    if (scatters >= m_FreeSpinScatter && !InFreeSpins()) {
        m_FreeSpinPending = true;
        m_FreeSpinLeft = freeSpinsFor(scatters);
        HoldAutoPlay(AutoPlay::Off);
        m_LogicController.setScatterIntroStatus(true);
        m_LogicController.setCurScatterCount(m_FreeSpinLeft);
        // From the award on, no button works until the round is over.
        CheckButtonStatus();
    }
    const Money eggs = m_LogicController.getUnderJackpotAward();
    m_IsBigHitMission = CheckBigHitMission(m_ScoreWin);
    ScoreWin(m_ScoreWin);
    Money total = m_ScoreWin;
    if (m_IsJackpotWin) {
        m_IsBigHitMission = false;
        ProcessJackpotWin();
        total += m_JackpotShare;
    }
    // My Pot comes into the total only: the jackpot's award is the egg money and the tier.
    m_LogicController.setJackpotAward(eggs + m_JackpotShare - m_JackpotMyPot);
    // In the round the fixed eggs stay on show: the win's first step draws them lit or dimmed in their own
    // layer, in place of the still ones. Hiding them here would leave their cells empty for a frame, as the
    // reels draw nothing beneath them.
    if (total > 0) m_LogicController.setWinStatus(true);
    if (InFreeSpins()) m_FreeSpinWin += total;
    m_LogicController.setTotalAward(total);
    displayDirections();
}

}  // namespace zerorodev
