#include "slot/rules/held.h"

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
    return rows > 0;
}

Window HeldCells::over(Window window) const {
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rowsOf(reel); ++row) {
            if (isHeld({reel, row})) window[reel][row] = m_cells[reel][row].symbol;
        }
    }
    return window;
}

}  // namespace slot
