// The score of a spin: 25 lines with the diamonds' multiples, the jackpot tiers, and the scatters.
#include "titles/zuveroruridido/machine.h"

namespace zuveroruridido {

Money CZuveroRuridido::getPayOut(slot::Line line, int count) const {
    const slot::Run run{.symbol = familyOf(line[0]), .count = count};
    return LinePrice{m_IsPartyMachine}(run, line) * m_LineBet;
}

// Lines, their multiplier extra and the tiers' fixed parts; the won tier's pool is the jackpot's own. A check
// for the steering stops at the first line that pays or hits a jackpot, and records nothing.
Money CZuveroRuridido::CalculatePayout(bool checkOnly) {
    if (!checkOnly) {
        m_HitList.clear();
        m_IsJackpotWin = false;
        m_JackpotTier = 0;
        m_JackpotDiamondMultiple = 1;
    }
    Money lines = 0;
    Money extra = 0;
    Money jackpots = 0;
    for (int line = 0; line < std::ssize(kLines); ++line) {
        const slot::LineSymbols symbols = GetPayLine(line);
        const LineOutcome outcome = evaluateLine(symbols, m_IsPartyMachine, machine().lineRules);
        const Money pay = outcome.run.pay * m_LineBet;
        const Money multiplied = outcome.run.total() * m_LineBet;
        const Money jackpot =
            outcome.tier > 0 ? kTierLineBets[tierIndex(outcome.tier)] * m_LineBet * outcome.diamond : 0;
        if (checkOnly) {
            if (multiplied + jackpot > 0) return multiplied + jackpot;
            continue;
        }
        if (outcome.shown()) RecordLine(line, outcome.cells());
        if (outcome.tier > 0) {
            m_IsJackpotWin = true;
            m_JackpotTier = std::max(m_JackpotTier, outcome.tier);
            m_JackpotDiamondMultiple = std::max(m_JackpotDiamondMultiple, outcome.diamond);
        }
        if (multiplied > pay) {
            // The share goes to the run's multiplying cells; with these strips that is the diamond of reel 1.
            for (int reel = 0; reel < outcome.run.count; ++reel) {
                if (!checkInMultiplySymbolList(symbols[reel])) continue;
                const slot::Cell cell{reel, GetYIndexByBetLine(line, reel)};
                auto shared = std::ranges::find(m_MultiCells, cell, &MultiCell::cell);
                if (shared == m_MultiCells.end()) shared = m_MultiCells.insert(m_MultiCells.end(), {cell});
                shared->share += multiplied - pay;
                shared->lines.push_back(line);
            }
        }
        lines += pay;
        extra += multiplied - pay;
        jackpots += jackpot;
    }
    if (checkOnly) return 0;
    std::ranges::sort(m_MultiCells, {},
                      [](const MultiCell& multi) { return std::pair(multi.cell.reel, multi.cell.row); });
    m_LineWin = lines;
    m_MultiExtra = extra;
    m_JackpotWin = jackpots;
    return lines + extra + jackpots;
}

// Scored and captured at once, the tier's pool with it; the presentation only shows what is already won.
void CZuveroRuridido::CalculateScore() {
    m_MultiCells.clear();
    m_LineWin = m_MultiExtra = m_JackpotWin = m_JackpotPoolWin = m_DisplayTotal = 0;
    m_ScatterCount = m_Window.count(Scatter);
    m_SpinWin = EvaluateSpin();
    m_DisplayTotal = m_LineWin;
    ScoreWin(m_SpinWin);
    if (m_IsJackpotWin) ProcessJackpotWin();
    CalculateScatterSymbol();
    DisplaySpinResultReel();
}

// Free spins come only from normal play; their strips hold no scatter.
bool CZuveroRuridido::CalculateScatterSymbol() {
    m_ScatterBonus = !m_FreeSpinMode && m_ScatterCount >= m_FreeSpinScatter;
    if (m_ScatterBonus) {
        m_PendingFreeSpins = freeSpinsFor(m_ScatterCount);
        m_DiamondMultiple = diamondMultipleFor(m_ScatterCount);
    } else if (!m_FreeSpinMode) {
        m_DiamondMultiple = kNormalDiamond;
    }
    return m_ScatterBonus;
}

}  // namespace zuveroruridido
