// Prizes by points. A symbol with a negative id is worth that many points wherever it stands, and the
// window's sum is a level: the low levels pay a multiple of the bet, the high ones a tiered jackpot as well.
#pragma once

#include <algorithm>
#include <array>

#include "slot/rules/window.h"

namespace slot {

constexpr int kTopLevel = 9;

constexpr bool isPointSymbol(int symbol) { return symbol < 0; }

// On the first `reels` reels.
constexpr int countPoints(const Window& window, int reels = kMaxReels) {
    int points = 0;
    for (int reel = 0; reel < std::min(reels, window.reels()); ++reel) {
        for (int row = 0; row < window.rows(); ++row) points -= std::min(window[reel][row], 0);
    }
    return points;
}

// A jackpot party gives the top level for one point less.
constexpr int pointLevel(const Window& window, bool party) {
    const int points = countPoints(window);
    return party && points == kTopLevel - 1 ? kTopLevel : points;
}

// The top level is tier 0, and the other way round.
constexpr int tierOfLevel(int level) { return kTopLevel - level; }
constexpr int levelOfTier(int tier) { return kTopLevel - tier; }

struct PointPrizes {
    constexpr int totalBets(int level) const { return level <= kTopLevel ? byLevel.at(level) : 0; }
    constexpr bool isJackpot(int level) const { return level >= lowestJackpot && level <= kTopLevel; }

    std::array<int, kTopLevel + 1> byLevel{};
    int lowestJackpot = kTopLevel;
};

}  // namespace slot
