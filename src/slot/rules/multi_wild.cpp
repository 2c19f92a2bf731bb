/*
 * Splits what multipliers add to each winning line among the multiplying cells of its run, then
 * collects the cells that earned something. Awards build up in one record per cell across all
 * lines, so records passed in must start the spin cleared.
 */
#include "slot/rules/multi_wild.h"

namespace slot {

std::vector<CMultiWildInfo> multiplierMoney(const Window& window, PayLines lines, const LineWins& wins,
                                            const LineRules& rules, Money lineBet, RowOrder order,
                                            Split split, const CellFactor& factor) {
    MultiWildRecords cells;
    return multiplierMoney(cells, window, lines, wins, rules, lineBet, order, split, factor);
}

std::vector<CMultiWildInfo> multiplierMoney(MultiWildRecords& cells, const Window& window, PayLines lines,
                                            const LineWins& wins, const LineRules& rules, Money lineBet,
                                            RowOrder order, Split split, const CellFactor& factor) {
    // A given factor replaces the rules' multiplier altogether; with neither, no cell multiplies.
    const auto factorAt = [&](Cell cell) {
        if (factor) return factor(cell);
        return rules.multiplier ? rules.multiplier(window[cell]) : 0;
    };
    for (const LineWin& win : wins) {
        const Money pay = win.pay * lineBet;
        const Money extra = (win.total() - win.pay) * lineBet;
        // An even split needs an extra to share, while added shares are worked out from the plain
        // pay.
        if (split == Split::Even ? extra <= 0 : pay <= 0) continue;
        std::vector<Cell> multiplying;
        for (int reel = 0; reel < win.count; ++reel) {
            const Cell cell{reel, lines[win.line][reel]};
            if (factorAt(cell) > 0) multiplying.push_back(cell);
        }
        if (multiplying.empty()) continue;
        const auto n = static_cast<Money>(multiplying.size());
        // Three cells sharing 100 divide by 4: two get 25 and the last gets 25 plus the remaining
        // 25.
        const Money share = extra / (n % 2 == 1 && n >= 3 ? n + 1 : n);
        for (std::size_t i = 0; i < multiplying.size(); ++i) {
            const Cell cell = multiplying[i];
            CMultiWildInfo& info = cells[cell.reel][cell.row];
            info.m_Reel = cell.reel;
            info.m_Row = cell.row;
            info.m_Multiplier = factorAt(cell);
            if (split == Split::Added) {
                // With a pay of 100 and multipliers 2 and 3, the cells get 100 and 300, together
                // the 400 that a fivefold pay adds to the plain one.
                info.setLineAward(info.m_Multiplier * pay - (i == 0 ? pay : 0));
            } else {
                info.setLineAward(share + (i + 1 == multiplying.size() ? extra - share * n : 0));
            }
            // A first cell with multiplier 1 adds nothing, so this line is not recorded for it.
            if (split == Split::Added && info.m_LineAward <= 0) continue;
            // The line award is overwritten by the next line that crosses the cell; only the total
            // accumulates.
            info.addTotalAward(info.m_LineAward);
            info.addHitBetLine(win.line);
        }
    }
    std::vector<CMultiWildInfo> earned;
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int k = 0; k < window.rows(); ++k) {
            // Row 0 is the bottom one, so top-down order starts from the highest index.
            const int row = order == RowOrder::TopDown ? window.rows() - 1 - k : k;
            if (cells[reel][row].m_TotalAward > 0) earned.push_back(cells[reel][row]);
        }
    }
    return earned;
}

}  // namespace slot
