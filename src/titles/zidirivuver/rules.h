// Zidir Ivuver: 50 lines over a staggered window of 3, 4, 3, 4 and 3 rows, on strips of 40. Wilds that stand
// stacked on the middle reels multiply the lines through them; a bonus symbol on each outer reel fixes wilds
// over an area of the middle reels for a magic spin; four or five scatters give free spins.
#pragma once

#include <array>
#include <vector>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace zidirivuver {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Wizard,
    Hat,
    Book,
    Parchment,
    Potion,
    Water,
    Earth,
    Fire,
    Wind,
    Bonus,
    BonusRight = 22,  // the bonus symbol as the last reel shows it; never on a strip
    MagicLine = 30,   // an area's cell appearing, glowing and hit
    MagicGlow,
    MagicHit,
    Wild = 100,
    StackHit2 = 200,  // a stacked wild of that height in a win, and its multiplier's label
    StackLabel2,
    StackHit3 = 300,
    StackLabel3,
    StackHit4 = 400,
    StackLabel4,
};

constexpr int kReels = 5;
constexpr int kRows = 4;  // on the second and fourth reels; the others show three, half a row higher
constexpr int kStripLength = 40;
constexpr int kScatterThreshold = 4;
constexpr int kMaxScatterCount = 5;
constexpr int kFreeSpinsForFour = 5;
constexpr int kFreeSpinsForFive = 10;
constexpr int kBonusSymbolsForMagic = 2;
constexpr int kLastReel = kReels - 1;
// The reels on which wilds stack and the magic area lies.
constexpr int kFirstMiddleReel = 1;
constexpr int kLastMiddleReel = 3;

constexpr std::array<int, slot::kMaxReels> kReelRows{3, 4, 3, 4, 3};
constexpr slot::Window shape() { return {kReels, kReelRows}; }

using Table = slot::StripTable<kReels, kStripLength>;

// clang-format off
// In play order. What the machine shows when it opens.
inline constexpr Table kOpeningStrips{{
    {3, 3, 3, 3, 3, 10, 7, 5, 4, 7, 9, 8, 4, 10, 9, 8, 100, 10, 9, 11, 6, 7, 5, 6, 4, 11, 10, 2, 8, 6, 5, 4, 100, 11, 5, 9, 7, 100, 2, 10},
    {11, 2, 100, 1, 3, 10, 8, 5, 11, 6, 1, 9, 10, 7, 2, 11, 100, 9, 4, 2, 10, 11, 9, 10, 4, 6, 5, 100, 7, 6, 11, 7, 5, 4, 9, 8, 5, 2, 10, 4},
    {10, 2, 100, 1, 3, 4, 6, 100, 10, 8, 2, 9, 5, 11, 2, 10, 9, 11, 9, 8, 7, 7, 5, 4, 7, 6, 5, 8, 100, 5, 4, 2, 6, 5, 4, 11, 7, 6, 11, 9},
    {9, 2, 100, 1, 3, 4, 6, 8, 4, 4, 11, 7, 6, 9, 5, 7, 8, 10, 6, 11, 8, 5, 2, 1, 7, 6, 10, 100, 11, 9, 8, 7, 2, 100, 9, 8, 5, 10, 11, 100},
    {3, 3, 3, 3, 3, 8, 11, 10, 5, 4, 8, 7, 6, 2, 11, 4, 12, 8, 7, 12, 2, 11, 8, 10, 9, 11, 10, 9, 6, 5, 6, 4, 6, 9, 8, 7, 5, 10, 2, 4},
}};
inline constexpr Table kNormalStrips{{
    {9, 8, 4, 1, 7, 5, 11, 9, 8, 2, 10, 6, 8, 7, 10, 9, 11, 12, 5, 9, 6, 2, 4, 6, 5, 10, 11, 9, 3, 3, 3, 7, 6, 10, 2, 4, 8, 12, 11, 7},
    {2, 9, 8, 1, 11, 7, 9, 8, 7, 10, 100, 8, 5, 6, 11, 2, 9, 10, 4, 2, 9, 11, 3, 3, 3, 3, 10, 11, 8, 6, 7, 5, 4, 100, 100, 100, 5, 10, 4, 6},
    {8, 7, 9, 1, 6, 5, 4, 10, 9, 8, 10, 7, 9, 11, 5, 100, 100, 11, 10, 6, 7, 8, 2, 5, 4, 100, 10, 2, 4, 6, 3, 3, 3, 4, 11, 6, 5, 2, 11, 100},
    {5, 11, 6, 1, 7, 8, 9, 6, 10, 4, 5, 7, 9, 100, 4, 8, 10, 7, 8, 2, 5, 3, 3, 3, 3, 11, 9, 10, 5, 7, 4, 8, 2, 11, 100, 100, 100, 4, 6, 2},
    {11, 2, 5, 1, 4, 10, 9, 7, 6, 2, 8, 11, 6, 7, 9, 12, 8, 7, 6, 4, 11, 10, 4, 8, 2, 5, 3, 3, 3, 6, 9, 10, 11, 1, 10, 7, 12, 5, 1, 9},
}};
// No bonus symbols.
inline constexpr Table kMagicStrips{{
    {9, 8, 10, 1, 7, 5, 11, 9, 8, 2, 10, 6, 8, 7, 10, 9, 11, 8, 5, 9, 11, 2, 4, 6, 5, 10, 11, 4, 10, 8, 3, 7, 6, 10, 2, 4, 8, 9, 11, 7},
    {2, 9, 8, 1, 11, 7, 9, 8, 7, 10, 6, 8, 5, 6, 11, 2, 9, 10, 4, 2, 9, 11, 3, 3, 3, 3, 10, 11, 8, 6, 7, 5, 4, 100, 100, 7, 5, 10, 4, 6},
    {8, 7, 9, 1, 6, 5, 4, 10, 9, 8, 10, 7, 9, 11, 5, 9, 7, 11, 10, 6, 7, 8, 2, 5, 4, 11, 10, 2, 4, 6, 3, 3, 3, 4, 11, 6, 5, 2, 100, 4},
    {5, 11, 6, 1, 7, 8, 9, 6, 10, 4, 5, 7, 9, 11, 4, 8, 10, 7, 8, 2, 5, 3, 3, 3, 3, 11, 9, 10, 5, 7, 4, 8, 11, 2, 9, 100, 100, 4, 6, 2},
    {11, 2, 5, 1, 4, 10, 9, 7, 6, 2, 8, 11, 6, 7, 9, 5, 8, 7, 6, 4, 11, 10, 4, 8, 2, 5, 3, 3, 3, 6, 9, 10, 11, 1, 10, 7, 8, 5, 1, 9},
}};
// No scatters: free spins never win more.
inline constexpr Table kFreeSpinStrips{{
    {9, 7, 4, 1, 10, 5, 12, 3, 8, 7, 10, 6, 8, 7, 12, 9, 4, 11, 10, 9, 6, 11, 4, 12, 5, 10, 11, 9, 3, 3, 3, 7, 6, 5, 12, 4, 8, 6, 11, 5},
    {7, 9, 8, 1, 11, 7, 9, 4, 7, 10, 6, 100, 100, 100, 11, 6, 9, 10, 4, 8, 9, 11, 3, 3, 3, 3, 10, 5, 8, 6, 7, 5, 100, 100, 100, 100, 5, 10, 4, 6},
    {8, 7, 9, 1, 6, 5, 4, 10, 9, 100, 100, 100, 8, 11, 3, 5, 9, 11, 10, 7, 100, 100, 10, 5, 4, 11, 9, 8, 4, 6, 3, 3, 3, 4, 11, 6, 8, 7, 100, 100},
    {5, 11, 6, 1, 7, 8, 9, 6, 8, 10, 5, 100, 100, 100, 100, 8, 10, 7, 8, 11, 4, 3, 3, 3, 3, 11, 9, 10, 5, 7, 4, 8, 5, 10, 100, 100, 100, 4, 6, 9},
    {12, 8, 7, 1, 4, 11, 9, 3, 6, 10, 8, 7, 6, 9, 5, 12, 11, 7, 6, 4, 11, 5, 4, 12, 6, 5, 3, 3, 3, 4, 10, 9, 12, 10, 1, 7, 8, 5, 1, 11},
}};
inline constexpr Table kFreeSpinMagicStrips{{
    {9, 5, 4, 1, 10, 7, 11, 3, 8, 7, 10, 6, 8, 7, 6, 9, 11, 5, 10, 9, 8, 11, 4, 7, 9, 10, 11, 4, 3, 3, 3, 7, 6, 5, 10, 4, 8, 9, 11, 6},
    {7, 9, 8, 1, 11, 7, 9, 4, 7, 10, 6, 8, 5, 7, 11, 6, 9, 10, 4, 8, 9, 11, 3, 3, 3, 3, 10, 5, 8, 6, 7, 5, 4, 10, 100, 100, 5, 10, 4, 6},
    {8, 7, 9, 1, 6, 5, 4, 10, 9, 8, 10, 7, 8, 11, 10, 5, 9, 11, 10, 7, 5, 6, 3, 5, 4, 11, 9, 8, 4, 6, 3, 3, 3, 4, 11, 6, 5, 7, 100, 100},
    {5, 11, 6, 1, 7, 8, 9, 6, 11, 10, 5, 8, 9, 11, 6, 8, 10, 7, 8, 11, 4, 3, 3, 3, 3, 11, 9, 10, 5, 7, 4, 8, 5, 10, 9, 100, 100, 4, 6, 9},
    {11, 8, 7, 1, 4, 11, 9, 11, 6, 10, 8, 7, 6, 9, 5, 10, 11, 7, 6, 4, 11, 5, 4, 9, 6, 5, 3, 3, 3, 4, 9, 10, 8, 1, 10, 7, 8, 1, 5, 3},
}};

// The row crossed on each reel. The odd reels have rows 0 to 3, the others 0 to 2.
inline constexpr std::array<slot::PayLine, 50> kLines{{
    {2, 3, 2, 3, 2}, {2, 3, 2, 2, 1}, {2, 3, 1, 0, 0}, {2, 3, 1, 3, 2}, {2, 3, 0, 3, 2},
    {2, 2, 2, 3, 2}, {2, 2, 2, 2, 1}, {2, 2, 1, 2, 1}, {2, 2, 1, 1, 0}, {2, 2, 0, 2, 2},
    {2, 1, 2, 1, 2}, {2, 1, 1, 2, 0}, {2, 1, 0, 1, 2}, {2, 0, 2, 0, 2}, {2, 0, 1, 3, 0},
    {2, 0, 0, 0, 2}, {1, 2, 2, 2, 2}, {1, 2, 1, 2, 2}, {1, 2, 1, 1, 0}, {1, 2, 0, 2, 1},
    {1, 2, 2, 2, 1}, {1, 1, 0, 1, 0}, {1, 1, 1, 1, 0}, {1, 1, 1, 2, 2}, {1, 1, 2, 1, 1},
    {1, 1, 0, 1, 1}, {1, 3, 2, 3, 1}, {1, 3, 1, 3, 1}, {1, 3, 0, 3, 1}, {1, 3, 1, 0, 1},
    {1, 0, 0, 0, 1}, {1, 0, 1, 0, 1}, {1, 0, 2, 0, 1}, {1, 0, 1, 3, 1}, {0, 0, 0, 0, 0},
    {0, 0, 0, 1, 1}, {0, 0, 1, 3, 2}, {0, 0, 1, 0, 0}, {0, 0, 2, 0, 0}, {0, 1, 0, 0, 0},
    {0, 1, 0, 1, 1}, {0, 1, 1, 1, 1}, {0, 1, 1, 2, 2}, {0, 1, 2, 1, 0}, {0, 2, 0, 2, 0},
    {0, 2, 1, 1, 2}, {0, 2, 2, 2, 0}, {0, 3, 0, 3, 0}, {0, 3, 1, 0, 2}, {0, 3, 2, 3, 0},
}};
// clang-format on

// Symbols 4 to 11 pay nothing for two; the wild pays nothing of its own.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 14, 42, 140}}, {Wizard, {1, 10, 30, 100}}, {Hat, {0, 4, 12, 40}},  {Book, {0, 4, 12, 40}},
    {Parchment, {0, 3, 9, 30}},  {Potion, {0, 3, 9, 30}},    {Water, {0, 2, 6, 20}}, {Earth, {0, 2, 6, 20}},
    {Fire, {0, 1, 3, 10}},       {Wind, {0, 1, 3, 10}},
};

// A line led by wilds into four or five jackpot symbols pays nothing: only five real ones win the jackpot.
inline constexpr slot::LineRules kLineRules{
    .wilds = Wild,
    .stoppers = {Scatter, Bonus},
    .wildKeepsPrice = Jackpot,
    .wildPriceFrom = 4,
    .wildRun = slot::WildRun::None,
};

// Five real jackpot symbols win the jackpot and pay nothing on the line.
inline constexpr slot::JackpotPays kLinePays{kPays};

// For each cell, 0 if it is no wild of a win, 1 for a wild of one, or the height (2 to 4) of the stacked wild
// that it is part of.
using WildHeights = std::array<std::array<int, slot::kMaxRows>, slot::kMaxReels>;

// The wilds of the won lines; on the middle reels a run of two or more of them stands as one stacked wild.
inline WildHeights wildHitCheck(const slot::Window& window, slot::PayLines lines,
                                const slot::LineWins& wins) {
    WildHeights heights{};
    for (const slot::LineWin& win : wins) {
        for (int reel = 0; reel < win.count; ++reel) {
            const int row = lines[win.line][reel];
            if (window[reel][row] == Wild) heights[reel][row] = 1;
        }
    }
    for (int reel = kFirstMiddleReel; reel <= kLastMiddleReel; ++reel) {
        int lowest = -1, highest = -1;
        for (int row = 0; row + 1 < window.rowsOf(reel); ++row) {
            if (heights[reel][row] == 0 || heights[reel][row + 1] == 0) continue;
            if (lowest < 0) lowest = row;
            highest = row + 1;
        }
        if (lowest < 0) continue;
        int height = 0;
        for (int row = lowest; row <= highest; ++row) height += heights[reel][row] > 0;
        for (int row = lowest; row <= highest; ++row) heights[reel][row] = height;
    }
    return heights;
}

// The stacked wilds of the line's run add up; 1 if it crosses none.
inline int stackMultiplier(const WildHeights& heights, const slot::PayLine& rows, int count) {
    int together = 0;
    for (int reel = 0; reel < count; ++reel) {
        if (const int height = heights[reel][rows[reel]]; height >= 2) together += height;
    }
    return std::max(together, 1);
}

// What the stacked wilds add to the won lines, in line bets.
inline Money stackExtra(const WildHeights& heights, slot::PayLines lines, const slot::LineWins& wins) {
    Money extra = 0;
    for (const slot::LineWin& win : wins) {
        if (win.pay > 0) extra += win.pay * (stackMultiplier(heights, lines[win.line], win.count) - 1);
    }
    return extra;
}

// Each middle reel's stacked wild, at its lowest cell, with its height.
struct StackedWild {
    slot::Cell cell;
    int height = 0;
    bool operator==(const StackedWild&) const = default;
};
inline std::vector<StackedWild> stackedWilds(const WildHeights& heights) {
    std::vector<StackedWild> stacks;
    for (int reel = kFirstMiddleReel; reel <= kLastMiddleReel; ++reel) {
        for (int row = 0; row < slot::kMaxRows; ++row) {
            if (heights[reel][row] < 2) continue;
            stacks.push_back({{reel, row}, heights[reel][row]});
            break;
        }
    }
    return stacks;
}

// Whether a scatter that lands on `reel`, with `scatters` so far, may still be one of four.
constexpr bool greetsScatter(int reel, int scatters) { return reel == 0 || scatters >= reel; }
// The last reel's bonus symbol counts only after one on the first.
constexpr bool greetsBonus(int reel, int bonusSymbols) {
    return (reel == 0 && bonusSymbols >= 1) || (reel == kLastReel && bonusSymbols >= kBonusSymbolsForMagic);
}

// The magic area that joins the rows of the two bonus symbols, as cell codes 10 x reel + row, in two lists
// that are placed side by side.
struct MagicArea {
    std::array<int, 4> first{};
    std::array<int, 3> second{};
    int firstCount = 0;
    int secondCount = 0;

    constexpr std::span<const int> firstCells() const { return std::span(first).first(firstCount); }
    constexpr std::span<const int> secondCells() const { return std::span(second).first(secondCount); }
};
constexpr slot::Cell cellOf(int code) { return {code / 10, code % 10}; }

// By the bonus symbol's row on the first reel, then on the last.
inline constexpr std::array<std::array<MagicArea, 3>, 3> kMagicAreas{{
    {{{{10, 20, 30}, {31, 21, 11}, 3, 3}, {{10, 20, 31}, {32, 21, 11}, 3, 3}, {{11, 21, 32}, {}, 3, 0}}},
    {{{{11, 20, 30}, {31, 21, 12}, 3, 3},
      {{11, 20, 31, 21}, {32, 22, 12}, 4, 3},
      {{11, 21, 32}, {33, 22, 12}, 3, 3}}},
    {{{{12, 21, 31}, {}, 3, 0}, {{12, 21, 31}, {32, 22, 13}, 3, 3}, {{12, 21, 32}, {33, 22, 13}, 3, 3}}},
}};

// None for rows outside the table.
constexpr MagicArea magicArea(int rowFirst, int rowLast) {
    if (rowFirst < 0 || rowFirst > 2 || rowLast < 0 || rowLast > 2) return {};
    return kMagicAreas[rowFirst][rowLast];
}

}  // namespace zidirivuver
