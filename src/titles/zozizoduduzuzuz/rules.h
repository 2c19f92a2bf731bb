// Zozizo du duz Uzuz's symbols, strips and pays: mice that come stacked and doubled, and trap wilds.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/stacked.h"
#include "slot/rules/steering.h"

namespace zozizoduduzuzuz {

enum Symbol {
    Jackpot = 1,
    Scatter,
    SmartMouse,
    GirlMouse,
    FatMouse,
    Broom,
    Bucket,
    Vase,
    Fishbowl,
    Sandwich,
    Pie,
    Filler = 12,  // of the sample strips
    Filler2 = 21,
    FallingTrap = 22,  // on its way to a cell
    SpareTrap = 23,
    ThrownTrap = 24,  // wider than a cell
    Stacked = 99,     // on the strips, until a spin draws the mouse that stands there
    Wild = 100,
    Trap = 200,  // a wild that sticks through the free spins
    TrapX2 = 202,
    TrapX4 = 204,
    SmartFamily = 300,
    SmartX2 = 302,
    SmartX4 = 304,
    GirlFamily = 400,
    GirlX2 = 402,
    GirlX4 = 404,
    FatFamily = 500,
    FatX2 = 502,
    FatX4 = 504,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kStripLength = 40;
constexpr int kFreeSpins = 5;
constexpr slot::Moduli kModuli{69, 61, 1909, 65};

// The chance in 100 that a mouse of the strips comes doubled, in normal play and in the free spins.
constexpr int kDoubledPercent = 43;
constexpr int kDoubledPercentInBonus = 12;
constexpr slot::StackTable kStackedTable{3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5};
constexpr slot::StackTable kStackedTableInBonus = kStackedTable;

using ReelStrips = slot::StripTable<kReels, kStripLength>;

constexpr int S = Stacked;

// clang-format off
inline constexpr ReelStrips kNormalStrips{{
    {3, 10, 6, 1, 9, 5, 10, 11, 9, 10, 11, 2, 9, 3, 8, 2, 7, 6, 4, 100, 5, 4, 8, 3, 5, 8, 11, 4, 100, 11, S, S, S, S, 7, 10, 100, 6, 9, 7},
    {7, 9, 5, 1, 4, 11, 10, 9, 11, 5, 10, 6, 7, 11, 100, 8, 4, 10, 8, 11, 6, 9, 3, 8, 100, 9, 6, 7, 1, 3, S, S, S, S, 8, 4, 10, 7, 6, 5},
    {100, 11, 8, 1, 4, 8, 100, 10, 8, 11, 10, 5, 9, 6, 10, 3, 2, 6, 7, 8, 6, 100, 2, 7, 3, 6, 1, 10, 9, 5, S, S, S, S, 9, 7, 2, 9, 11, 4},
    {3, 6, 7, 1, 7, 4, 10, 8, 1, 6, 8, 4, 9, 11, 8, 11, 7, 5, 10, 100, 11, 6, 9, 3, 100, 9, 11, 6, 8, 4, S, S, S, S, 10, 5, 7, 3, 9, 5},
    {10, 5, 3, 1, 11, 7, 4, 8, 2, 10, 4, 7, 5, 3, 11, 7, 2, 100, 6, 9, 11, 100, 8, 6, 9, 2, 11, 10, 7, 6, S, S, S, S, 8, 3, 10, 9, 100, 8},
}};
inline constexpr ReelStrips kBonusStrips{{
    {10, 4, 7, 1, 5, 4, 11, 8, 10, 5, 7, 100, 11, 9, 5, 8, 10, 9, 100, 6, 3, 10, 6, 5, 8, 6, 7, 11, 8, 9, S, S, S, S, 8, 11, 7, 9, 4, 11},
    {8, 10, 8, 1, 11, 4, 10, 100, 3, 10, 11, 9, 5, 7, 9, 11, 7, 100, 4, 9, 3, 11, 6, 10, 9, 6, 5, 3, 7, 5, S, S, S, S, 7, 6, 8, 10, 11, 9},
    {9, 10, 3, 1, 8, 5, 6, 9, 10, 5, 6, 100, 10, 4, 11, 7, 5, 6, 11, 10, 9, 11, 4, 100, 9, 7, 10, 3, 6, 8, S, S, S, S, 7, 4, 8, 11, 7, 3},
    {10, 8, 6, 1, 5, 11, 9, 5, 4, 8, 11, 100, 7, 4, 5, 10, 6, 100, 3, 8, 11, 100, 9, 4, 3, 8, 6, 10, 9, 7, S, S, S, S, 10, 11, 6, 10, 7, 3},
    {3, 7, 5, 1, 9, 6, 8, 100, 9, 10, 4, 11, 9, 6, 11, 10, 4, 100, 5, 9, 11, 7, 3, 11, 6, 8, 9, 3, 7, 5, S, S, S, S, 8, 10, 4, 8, 10, 6},
}};
// Shown at rest on entering a mode, never spun.
inline constexpr ReelStrips kNormalSample{{
    {8, 10, 6, 2, 9, 5, 10, 11, 5, 10, 11, 2, 9, 7, 8, 2, 7, 6, 4, 100, 3, 4, 8, 3, 5, 8, 11, 4, 8, 11, 9, 12, 12, 12, 7, 10, 100, 6, 9, 7},
    {3, 502, 4, 100, 4, 11, 10, 9, 11, 5, 10, 6, 3, 11, 9, 8, 4, 10, 8, 11, 6, 9, 3, 10, 7, 3, 6, 7, 1, 100, 8, 12, 12, 12, 8, 4, 100, 7, 6, 5},
    {5, 402, 3, 1, 4, 8, 100, 4, 8, 11, 10, 8, 9, 6, 10, 5, 2, 8, 7, 5, 3, 11, 2, 7, 3, 6, 1, 10, 9, 5, 6, 12, 12, 12, 9, 7, 2, 9, 11, 10},
    {4, 302, 5, 100, 7, 4, 10, 8, 1, 10, 8, 4, 10, 11, 8, 11, 7, 5, 10, 9, 11, 6, 9, 3, 100, 9, 11, 6, 8, 100, 7, 12, 12, 12, 9, 5, 7, 3, 6, 4},
    {11, 7, 9, 2, 5, 7, 4, 8, 2, 10, 4, 5, 100, 9, 11, 4, 2, 7, 3, 9, 11, 100, 8, 6, 9, 2, 11, 10, 7, 11, 6, 12, 12, 12, 7, 3, 10, 9, 6, 8},
}};
inline constexpr ReelStrips kBonusSample{{
    {8, 10, 6, 1, 5, 4, 3, 8, 10, 5, 7, 6, 11, 10, 5, 8, 10, 9, 11, 6, 4, 10, 6, 11, 3, 6, 11, 9, 8, 5, 9, 3, 7, 9, 8, 11, 7, 9, 4, 7},
    {3, 502, 4, 100, 11, 5, 10, 7, 3, 4, 11, 5, 4, 11, 9, 100, 7, 8, 4, 9, 7, 11, 6, 10, 9, 6, 3, 5, 6, 7, 8, 6, 9, 10, 4, 3, 8, 10, 11, 9},
    {5, 402, 3, 100, 8, 10, 6, 9, 11, 5, 6, 9, 10, 5, 11, 9, 5, 6, 11, 5, 7, 11, 4, 3, 10, 4, 7, 8, 6, 3, 8, 4, 7, 8, 7, 9, 8, 11, 7, 3},
    {4, 302, 5, 100, 5, 11, 9, 5, 11, 8, 100, 9, 7, 4, 8, 10, 6, 7, 11, 8, 6, 3, 7, 4, 3, 10, 6, 5, 3, 8, 11, 6, 9, 7, 10, 11, 4, 10, 3, 9},
    {11, 7, 9, 1, 9, 6, 8, 7, 9, 7, 4, 9, 8, 6, 11, 10, 4, 11, 3, 10, 4, 7, 9, 11, 6, 8, 100, 3, 8, 10, 11, 9, 6, 5, 10, 3, 4, 5, 10, 6},
}};
// clang-format on

// Multiples of the line bet for two to five. Five jackpot symbols win the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Jackpot, {2, 18, 54, 0}},   {Wild, {2, 18, 54, 180}},   {SmartMouse, {0, 8, 24, 80}},
    {GirlMouse, {0, 7, 21, 70}}, {FatMouse, {0, 6, 18, 60}}, {Broom, {0, 5, 15, 50}},
    {Bucket, {0, 4, 12, 40}},    {Vase, {0, 4, 12, 40}},     {Fishbowl, {0, 3, 9, 30}},
    {Sandwich, {0, 2, 6, 20}},   {Pie, {0, 1, 3, 10}}};

constexpr bool isMouse(int symbol) { return symbol >= SmartMouse && symbol <= FatMouse; }

// A mouse's family, x2 and x4 included, counts as the mouse; a trap as a wild.
constexpr int familyOf(int symbol) {
    if (symbol >= SmartFamily && symbol < FatFamily + 100 && symbol % 100 < 10) return symbol / 100;
    return symbol == Trap ? Wild : symbol;
}

// The doubled mice; the symbol's last digits are its multiplier.
constexpr int multiplierOf(int symbol) {
    constexpr slot::SymbolSet kMultiplying{SmartX2, SmartX4, GirlX2, GirlX4, FatX2, FatX4};
    return kMultiplying.contains(symbol) ? symbol % 100 : 0;
}

// A line's multipliers add up: x2 and x4 on one line pay six times it. Wilds run on over jackpot symbols
// and keep the wilds' pay, so a wild and four jackpot symbols pay as five wilds.
// Five jackpot symbols win the jackpot and pay nothing on the line; with wilds among them they pay as five
// wilds.
inline constexpr slot::LineRules kLineRules{.wilds = {Wild, Trap},
                                            .stoppers = Scatter,
                                            .wildKeepsPrice = Jackpot,
                                            .family = familyOf,
                                            .multiplier = multiplierOf,
                                            .compare = slot::Compare::Plain,
                                            .jackpotRun = Jackpot,
                                            .jackpotRunPaysAs = Wild};

// Which strip cells show a doubled mouse in this spin.
using DoubleMarks = std::array<std::array<bool, kStripLength>, kReels>;

// The strips of a spin: the set of the mode with this spin's stacked mouse and its doubled mice.
constexpr ReelStrips spinStrips(const ReelStrips& set, int stacked, const DoubleMarks& doubled) {
    ReelStrips strips = slot::withStacked(set, Stacked, stacked);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int k = 0; k < kStripLength; ++k) {
            int& cell = strips[reel][k];
            if (doubled[reel][k] && isMouse(cell)) cell = cell * 100 + 2;
        }
    }
    return strips;
}

}  // namespace zozizoduduzuzuz
