/*
 * Lists the held cells, tests whether a reel is fully held and writes held symbols over a window.
 * A symbol of 0 marks a free cell throughout.
 */
#include "slot/rules/held.h"

#include <algorithm>

namespace slot {

std::vector<Cell> HeldCells::cells() const {
    std::vector<Cell> held;
    for (int reel = 0; reel < kMaxReels; ++reel) {
        for (int row = 0; row < kMaxRows; ++row) {
            if (isHeld({reel, row})) held.push_back({reel, row});
        }
    }
    return held;
}

bool HeldCells::holdsReel(int reel, int rows) const {
    for (int row = 0; row < rows; ++row) {
        if (!isHeld({reel, row})) return false;
    }
    // With no rows the loop finds nothing free, yet such a reel doesn't count as held.
    return rows > 0;
}

Window HeldCells::over(Window window) const {
    // Every cell of a window lies inside: no need to ask as isHeld() does.
    for (int reel = 0; reel < std::min(window.reels(), kMaxReels); ++reel) {
        const int rows = std::min(window.rowsOf(reel), kMaxRows);
        for (int row = 0; row < rows; ++row) {
            // A free cell keeps the symbol the window already has.
            if (const int symbol = m_cells[reel][row].symbol; symbol != 0) window[reel][row] = symbol;
        }
    }
    return window;
}

}  // namespace slot
