// The score of a spin: 25 lines with the diamonds' multiples, the jackpot tiers, and the scatters.
#include "titles/zuveroruridido/machine.h"

namespace zuveroruridido {

Money CZuveroRuridido::getPayOut(slot::Line line, int count) const {
    const slot::Run run{.symbol = familyOf(line[0]), .count = count};
    return LinePrice{m_IsPartyMachine}(run, line) * m_LineBet;
}

// A run of jackpot diamonds from the first reel pays nothing as a line: it wins its tier, times the diamond
// that leads it. The line's tier is noted for its evaluation; a scoring run also records the spin's jackpot.
Money CZuveroRuridido::getPayOut(slot::Line line, int count, bool check) {
    const int tier = jackpotTier({.symbol = familyOf(line[0]), .count = count}, line, m_IsPartyMachine);
    if (tier > 0) {
        m_LineTier = tier;
        if (isDiamond(line[0])) m_LineDiamondMultiple = line[0] - DiamondBase;
        if (!check) {
            m_IsJackpotWin = true;
            m_JackpotTier = std::max(m_JackpotTier, tier);
            m_JackpotDiamondMultiple = std::max(m_JackpotDiamondMultiple, m_LineDiamondMultiple);
        }
    }
    return getPayOut(line, count);
}

// Lines, their multiplier extra and the tiers' fixed parts; the won tier's pool is the jackpot's own. Each
// reading of a line is priced by getPayOut(), as led by the symbol that its wilds stand for. A check for the
// steering stops at the first line that pays or hits a jackpot, and records nothing.
Money CZuveroRuridido::CalculatePayout(bool checkOnly) {
    if (!checkOnly) {
        m_HitList.clear();
        m_IsJackpotWin = false;
        m_JackpotTier = 0;
        m_JackpotDiamondMultiple = 1;
    }
    const auto price = [this, checkOnly](const slot::Run& run, slot::Line line) -> Money {
        if (m_LineBet <= 0) return 0;
        slot::PayLine led{};
        std::ranges::copy(line, led.begin());
        if (familyOf(led[0]) != run.symbol) led[0] = run.symbol;
        return getPayOut(slot::Line(led).first(line.size()), run.count, checkOnly) / m_LineBet;
    };
    Money lines = 0;
    Money extra = 0;
    Money jackpots = 0;
    for (int line = 0; line < std::ssize(kLines); ++line) {
        const slot::LineSymbols symbols = GetPayLine(line);
        m_LineTier = 0;
        m_LineDiamondMultiple = 1;
        const LineOutcome outcome{.run = slot::evaluateLine(symbols, machine().lineRules, price),
                                  .tier = m_LineTier,
                                  .diamond = m_LineDiamondMultiple};
        const Money pay = outcome.run.pay * m_LineBet;
        const Money multiplied = outcome.run.total() * m_LineBet;
        const Money jackpot =
            outcome.tier > 0 ? kTierLineBets[tierIndex(outcome.tier)] * m_LineBet * outcome.diamond : 0;
        if (checkOnly) {
            if (multiplied + jackpot > 0) return multiplied + jackpot;
            continue;
        }
        if (outcome.shown()) RecordLine(line, outcome.cells());
        if (multiplied > pay) {
            // The share goes to the run's multiplying cells; with these strips that is the diamond of reel 1.
            for (int reel = 0; reel < outcome.run.count; ++reel) {
                if (!checkInMultiplySymbolList(symbols[reel])) continue;
                const int row = GetYIndexByBetLine(line, reel);
                m_MultiShares[reel][row] += multiplied - pay;
                m_MultiWildInfo[reel][row].addTotalAward(multiplied - pay);
                m_MultiWildInfo[reel][row].addHitBetLine(line);
            }
        }
        lines += pay;
        extra += multiplied - pay;
        jackpots += jackpot;
    }
    if (checkOnly) return 0;
    m_MultiCells.clear();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (m_MultiShares[reel][row] != 0) m_MultiCells.push_back({reel, row});
        }
    }
    m_LineWin = lines;
    m_MultiExtra = extra;
    m_JackpotWin = jackpots;
    return lines + extra + jackpots;
}

// Scored and captured at once, the tier's pool with it, so that leaving the machine loses none of it; the
// presentation only shows what is already won.
void CZuveroRuridido::CalculateScore() {
    ClearMultiCells();
    m_LineWin = m_MultiExtra = m_JackpotWin = m_JackpotPoolWin = m_DisplayTotal = 0;
    m_ScatterCount = m_Window.count(Scatter);
    m_SpinWin = EvaluateSpin();
    m_DisplayTotal = m_LineWin;
    m_HasMultiCells = !m_MultiCells.empty();
    ScoreWin(m_SpinWin);
    if (m_IsJackpotWin) ClaimJackpot();
    CalculateScatterSymbol();
    DisplaySpinResultReel();
}

// The records keep their cells and multiple; what they earned goes with the spin.
void CZuveroRuridido::ClearMultiCells() {
    m_MultiCells.clear();
    m_MultiShares = {};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            m_MultiWildInfo[reel][row] = CMultiWildInfo(reel, row, kNormalDiamond);
        }
    }
}

// Free spins come only from normal play; their strips hold no scatter.
bool CZuveroRuridido::CalculateScatterSymbol() {
    m_ScatterBonus = !m_FreeSpinMode && m_ScatterCount >= m_FreeSpinScatter;
    if (m_ScatterBonus) {
        AwaitFreeSpins();
        m_PendingFreeSpins = freeSpinsFor(m_ScatterCount);
        m_DiamondMultiple = diamondMultipleFor(m_ScatterCount);
    } else if (!m_FreeSpinMode) {
        m_DiamondMultiple = kNormalDiamond;
    }
    return m_ScatterBonus;
}

}  // namespace zuveroruridido
