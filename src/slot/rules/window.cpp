/*
 * Builds a window from rows and looks for symbols in it, reading on each reel only the rows it
 * shows.
 */
#include "slot/rules/window.h"

namespace slot {

Window Window::fromRows(std::initializer_list<std::initializer_list<int>> rows) {
    Window window(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int row = window.rows();
    for (const auto& symbols : rows) {
        // Rows come top first while row 0 is the bottom, so the first of three fills row 2.
        --row;
        for (int reel = 0; const int symbol : symbols) window[reel++][row] = symbol;
    }
    return window;
}

int Window::countOnReel(const SymbolSet& symbols, int reel) const {
    int found = 0;
    for (int row = 0; row < rowsOf(reel); ++row) found += symbols.contains(m_columns[reel][row]);
    return found;
}

int Window::count(const SymbolSet& symbols, int reels) const {
    int found = 0;
    // The default for `reels` is kMaxReels, so the cap keeps columns beyond the window out of the
    // count.
    for (int reel = 0; reel < std::min(reels, m_reels); ++reel) found += countOnReel(symbols, reel);
    return found;
}

std::vector<Cell> Window::find(const SymbolSet& symbols) const {
    std::vector<Cell> cells;
    for (int reel = 0; reel < m_reels; ++reel) {
        for (int row = 0; row < rowsOf(reel); ++row) {
            if (symbols.contains(m_columns[reel][row])) cells.push_back({reel, row});
        }
    }
    return cells;
}

}  // namespace slot
