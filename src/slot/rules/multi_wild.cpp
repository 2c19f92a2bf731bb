#include "slot/rules/multi_wild.h"

namespace slot {

std::vector<CMultiWildInfo> multiplierMoney(const Window& window, PayLines lines, const LineWins& wins,
                                            const LineRules& rules, Money lineBet, RowOrder order) {
    std::array<std::array<CMultiWildInfo, kMaxRows>, kMaxReels> cells;
    for (const LineWin& win : wins) {
        const Money extra = (win.total() - win.pay) * lineBet;
        if (extra <= 0 || !rules.multiplier) continue;
        std::vector<Cell> multiplying;
        for (int reel = 0; reel < win.count; ++reel) {
            const Cell cell{reel, lines[win.line][reel]};
            if (rules.multiplier(window[cell]) > 0) multiplying.push_back(cell);
        }
        if (multiplying.empty()) continue;
        const auto n = static_cast<Money>(multiplying.size());
        const Money share = extra / (n % 2 == 1 && n >= 3 ? n + 1 : n);
        for (std::size_t i = 0; i < multiplying.size(); ++i) {
            const Cell cell = multiplying[i];
            CMultiWildInfo& info = cells[cell.reel][cell.row];
            info.m_Reel = cell.reel;
            info.m_Row = cell.row;
            info.m_Multiplier = rules.multiplier(window[cell]);
            info.setLineAward(share + (i + 1 == multiplying.size() ? extra - share * n : 0));
            info.addTotalAward(info.m_LineAward);
            info.addHitBetLine(win.line);
        }
    }
    std::vector<CMultiWildInfo> earned;
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int k = 0; k < window.rows(); ++k) {
            const int row = order == RowOrder::TopDown ? window.rows() - 1 - k : k;
            if (cells[reel][row].m_TotalAward > 0) earned.push_back(cells[reel][row]);
        }
    }
    return earned;
}

}  // namespace slot
