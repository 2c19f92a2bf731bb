// What a multiplying wild earned in a spin, for the titles that show each one's share.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/money.h"
#include "slot/rules/lines.h"
#include "slot/rules/window.h"

class CMultiWildInfo {
public:
    CMultiWildInfo() = default;
    CMultiWildInfo(int reel, int row, int multiplier) : m_Reel(reel), m_Row(row), m_Multiplier(multiplier) {}

    void init() { *this = {}; }
    void setLineAward(Money award) { m_LineAward = award; }
    void addTotalAward(Money award) { m_TotalAward += award; }
    void addHitBetLine(int line) { m_HitBetLines.push_back(line); }
    int getMultiNum() const { return m_Multiplier; }
    std::vector<int> getHitBetLines() const { return m_HitBetLines; }

    int m_Reel = 0;
    int m_Row = 0;
    int m_Multiplier = 2;
    Money m_LineAward = 0;  // of the line being evaluated
    Money m_TotalAward = 0;
    std::vector<int> m_HitBetLines;
};

struct CPsycheMultiply {
    CPsycheMultiply(int reel, int row, int multiplier) : position{reel, row}, multiply(multiplier) {}

    CReelPosition position;
    std::vector<int> lines;  // the winning lines that cross it
    int multiply;
    Money amount = 0;  // the extra win credited for it
};

namespace slot {

// The order in which the cells of one reel are shown.
enum class RowOrder { TopDown, BottomUp };

// How a winning line's extra is shared among the multiplying cells of its run.
enum class Split {
    // Equal shares (with three, five or more cells, a share counts one cell more than there are), the last
    // cell also taking what is left over.
    Even,
    // Multipliers that add up: the line pays its pay times their sum, so the first cell of the line adds
    // m - 1 pays and each later one m.
    Added,
};

// What a cell multiplies by, where that is not its symbol's alone (a reel's multiplier, a held cell's own).
using CellFactor = std::function<int(Cell)>;

// What the multipliers of each winning line add, shared out among the multiplying cells of its run, so that
// a presentation can count it in one cell at a time. In chips, at this line bet. Only the cells that earned
// something, reel by reel and within a reel in `order`; each knows the lines that cross it. The factors are
// the rules' multipliers of the cells' symbols unless `factor` is given.
std::vector<CMultiWildInfo> multiplierMoney(const Window& window, PayLines lines, const LineWins& wins,
                                            const LineRules& rules, Money lineBet,
                                            RowOrder order = RowOrder::TopDown, Split split = Split::Even,
                                            const CellFactor& factor = {});

// A machine's records of its multiplying cells, one per cell of the window.
using MultiWildRecords = std::array<std::array<CMultiWildInfo, kMaxRows>, kMaxReels>;

// The same, filling the machine's own records, which it made once and cleared for this spin.
std::vector<CMultiWildInfo> multiplierMoney(MultiWildRecords& records, const Window& window, PayLines lines,
                                            const LineWins& wins, const LineRules& rules, Money lineBet,
                                            RowOrder order = RowOrder::TopDown, Split split = Split::Even,
                                            const CellFactor& factor = {});

}  // namespace slot
