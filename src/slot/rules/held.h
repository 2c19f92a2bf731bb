// Cells that a feature holds over a spin: a wild fixed in place, a stone, a sticky symbol, a whole reel that
// stands still. Each holds what it counts as and, where a cell carries its own, its multiplier. The window is
// cut from the strips and the held cells are written over it, so that the lines, the steering and the reels'
// drawing all read one window; a title's overlays only show what is held.
#pragma once

#include <array>
#include <vector>

#include "slot/rules/window.h"

namespace slot {

struct HeldCell {
    int symbol = 0;         // what the cell counts as; 0 if it is not held
    int multiplier = 0;     // its own multiplier, where it keeps one of its own; 0 if it has none
    bool overlaid = false;  // the title shows it on a layer of its own, and the reels draw nothing there

    bool operator==(const HeldCell&) const = default;
};

class HeldCells {
public:
    void hold(Cell cell, int symbol, int multiplier = 0) {
        m_cells[cell.reel][cell.row] = {symbol, multiplier};
    }
    // Held, with the title's own picture over it.
    void holdOverlaid(Cell cell, int symbol) { m_cells[cell.reel][cell.row] = {symbol, 0, true}; }
    // Each of the reel's cells, as the window shows it now.
    void holdReel(int reel, const Window& window) {
        for (int row = 0; row < window.rows(); ++row) hold({reel, row}, window[reel][row]);
    }
    void release(Cell cell) { m_cells[cell.reel][cell.row] = {}; }
    void clear() { m_cells = {}; }

    // False for a cell outside the window, such as the rows drawn above and below it.
    bool isHeld(Cell cell) const {
        const bool inside = cell.reel >= 0 && cell.reel < kMaxReels && cell.row >= 0 && cell.row < kMaxRows;
        return inside && m_cells[cell.reel][cell.row].symbol != 0;
    }
    const HeldCell& operator[](Cell cell) const { return m_cells[cell.reel][cell.row]; }
    bool empty() const { return cells().empty(); }
    // Reel by reel, each from the bottom up.
    std::vector<Cell> cells() const;
    // All of its `rows` cells: the reel stands still.
    bool holdsReel(int reel, int rows) const;

    // The window with the held cells written over it.
    Window over(Window window) const;

    bool operator==(const HeldCells&) const = default;

private:
    std::array<std::array<HeldCell, kMaxRows>, kMaxReels> m_cells{};
};

}  // namespace slot
