#include "titles/farm/rules.h"

namespace farm {

std::vector<int> cellLines(slot::Cell cell) {
    std::vector<int> lines;
    if (cell.reel == 0) return lines;
    for (int line = 0; line < kLines; ++line) {
        if (slot::kLines25[line][cell.reel] == cell.row) lines.push_back(line + 1);
    }
    return lines;
}

int seedCrop(const slot::Window& window, slot::Cell cell) {
    int best = SuperSeed;
    const int reel = cell.reel;
    for (const int line : cellLines(cell)) {
        const slot::PayLine& rows = slot::kLines25[line - 1];
        std::array<int, kReels> symbols{};
        for (int r = 0; r < kReels; ++r) symbols[r] = window[r][rows[r]];
        if (reel == 1) {
            symbols[1] = symbols[0];
            if (symbols[2] == SuperSeed) symbols[2] = symbols[0];
        } else if (symbols[reel - 1] == symbols[reel - 2]) {
            symbols[reel] = symbols[reel - 1];
        } else {
            continue;
        }
        // Only a crop. A seed on the last reel may find two scatters or jackpots to its left on a line that
        // pays its first two, and with the lowest numbers either would beat every crop, wheat too.
        if (isCrop(symbols[reel]) && seedLinePay(symbols) > 0) best = std::min(best, symbols[reel]);
    }
    return best;
}

std::vector<slot::Cell> changeSuperSeeds(slot::Window& window) {
    std::vector<slot::Cell> changed;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (window[reel][row] != SuperSeed) continue;
            const int crop = seedCrop(window, {reel, row});
            if (crop == SuperSeed) continue;
            window[reel][row] = crop;
            changed.push_back({reel, row});
        }
    }
    return changed;
}

}  // namespace farm
