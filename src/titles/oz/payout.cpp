/*
 * Pays a window line by line. The reel overload copies the visible symbols into a window, stores
 * the line bet and hands over to the window overload, which clears the last result, evaluates each
 * line and adds up what getPayOut returns. The results stay in the members until the next call,
 * with the multipliers' extra kept apart from the total.
 */
#include "titles/oz/payout.h"

#include <algorithm>

#include "titles/oz/reel.h"

namespace oz {

ZEzPayout::ZEzPayout(Money lineBet) : m_LineBet(lineBet) {}

Money ZEzPayout::calculatePayout(ZEzReel& reel, Money lineBet) {
    const std::vector<int>& visible = reel.getCurrentReelData();  // row by row
    slot::Window window{kReels, kRows};
    for (int r = 0; r < kReels; ++r) {
        for (int row = 0; row < kRows; ++row) window[r][row] = visible.at(row * kReels + r);
    }
    m_LineBet = lineBet;
    return calculatePayout(window, false);
}

Money ZEzPayout::calculatePayout(const slot::Window& window, bool checkOnly) {
    m_bJackpot = false;
    m_Window = window;
    m_WinCells.fill(0);
    m_MultiplyAward = 0;
    Money total = 0;
    for (int g = 0; g < kLineCount; ++g) {
        m_LineWin[g] = 0;
        int values[kReels];
        getPayLineFromData(values, m_Window, g);
        // Tested before the reversal, so the four wilds are looked for from reel 0 even when the
        // line is read from the right.
        const bool fourWilds = slot::isJackpotLine(slot::Line(values), true);
        if (m_bReverse) std::reverse(values, values + kReels);
        LineValues line;
        std::copy(values, values + kReels, line.begin());
        const LineRun run = evaluateLine(line);
        if (!run.pays()) continue;
        if (!checkOnly) {
            for (int j = 0; j < run.count; ++j) {
                const int r = m_bReverse ? kReels - 1 - j : j;
                m_WinCells[GetYIndexByBetLine(g, r) * kReels + r] = 1;
            }
            m_LineWin[g] = 1;
        }
        // getPayOut pays for the first value, so a leading wild gives way to the symbol it stood
        // for: 1, 1, 9, 9, 5 pays as four aces.
        line[0] = run.symbol;
        const Money win = getPayOut(line.data(), run.count);
        if (m_bJackpotFourWild && fourWilds) m_bJackpot = true;
        // The total already holds the win once, so only the surplus goes here: 40 with a bonus of
        // 3 adds 80.
        if (win >= 1 && run.bonus > 1 && !checkOnly) m_MultiplyAward += win * run.bonus - win;
        total += win;
    }
    m_TotalWin = total;
    return total;
}

void ZEzPayout::getPayLine(int out[kReels], std::vector<int>* /*unused*/, int line) const {
    getPayLineFromData(out, m_Window, line);
}

void ZEzPayout::getPayLineFromData(int out[kReels], const slot::Window& window, int line) {
    for (int r = 0; r < kReels; ++r) out[r] = window[r][GetYIndexByBetLine(line, r)];
}

Money ZEzPayout::getPayOut(const int lineValues[kReels], int count) {
    if (lineValues[0] == Dorothy && count == kReels &&
        isFivePlainWilds({lineValues[0], lineValues[1], lineValues[2], lineValues[3], lineValues[4]})) {
        m_bJackpot = true;
        return 0;
    }
    return payOf(lineValues[0], count) * m_LineBet;
}

}  // namespace oz
