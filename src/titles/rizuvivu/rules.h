// Rizuvivu-dere: fruit and sevens on 25 lines, under shooting stars whose points win five jackpots.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/points.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace rizuvivu {

enum Symbol {
    Star3 = -3,
    Star2,
    Star1,
    Bonus = 2,
    Seven,
    Bell,
    TripleBar,
    DoubleBar,
    Bar,
    Grape,
    Watermelon,
    Cherry,
    Wild = 100,
};

inline constexpr slot::SymbolSet kStars{Star1, Star2, Star3};

// clang-format off
inline constexpr slot::StripTable<5, 50> kStrips{{
    {10, 9, -1, 8, 7, 10, 3, 2, 9, 7, 6, 4, 5, 8, 6, 7, 2, 8, 4, 10, 3, 5, 9, 6, 5,
     4, 3, 8, 6, 7, 10, 4, 8, 7, 10, 2, 5, 10, 7, 6, 5, 9, 8, 7, 10, 3, 2, 9, 7, 6},
    {3, 7, -1, 4, 100, 6, 10, 8, 9, 5, 10, 3, 7, 8, 7, 6, 10, 4, 3, 100, 5, 9, 6, 5, 4,
     8, 6, 3, 7, 9, 8, 6, 10, 9, 8, 5, -2, 4, 5, 3, 8, 6, 4, 100, 9, 10, 7, 9, 5, 10},
    {8, 10, -1, 7, 5, 2, 4, 9, 8, 100, 6, 3, 10, 10, 7, 5, 2, 4, 5, 2, 3, 9, 4, 3, 8,
     7, 6, -2, 4, 3, 8, 7, 6, 100, 5, 6, 10, 2, 9, 5, -3, 9, 7, 2, 5, 4, 9, 8, 10, 9},
    {6, 5, -1, 9, 8, 4, 100, 6, 8, 10, 7, 3, 5, 9, 8, 4, 3, 100, 8, 4, 6, 10, 5, 4, 3,
     7, 8, 9, 10, -2, 7, 4, 3, 7, 6, 9, 100, 3, 9, 4, 6, 5, 9, 8, 5, 10, 6, 8, 10, 7},
    {8, 4, -1, 8, 10, 5, 2, 7, 6, 9, 10, 3, 4, 9, 10, 8, 7, 6, 5, 4, 3, 6, 5, 7, 2,
     8, 4, 3, 5, 3, 8, 9, 2, 10, 3, 4, 7, 6, 4, 9, 7, 5, 2, 10, 9, 8, 7, 6, 9, 10},
}};
// clang-format on

// What the machine shows before its first spin, from the bottom row up.
inline constexpr std::array<std::array<int, 3>, 5> kOpeningWindow{{
    {Seven, Bonus, Star1},
    {Bell, Wild, Star2},
    {TripleBar, Bonus, Star3},
    {DoubleBar, Wild, Star2},
    {Bar, Bonus, Star1},
}};

inline constexpr slot::PayTable kPays{
    {Seven, {0, 30, 90, 300}},     {Bell, {0, 20, 60, 200}}, {TripleBar, {0, 15, 45, 150}},
    {DoubleBar, {0, 10, 30, 100}}, {Bar, {0, 9, 27, 90}},    {Grape, {0, 8, 24, 80}},
    {Watermelon, {0, 7, 21, 70}},  {Cherry, {0, 5, 15, 50}},
};

inline constexpr slot::LineRules kLineRules{
    .wilds = Wild, .stoppers = {Bonus, Star1, Star2, Star3}, .wildRun = slot::WildRun::AfterFirst};

inline constexpr slot::PointPrizes kPrizes{.byLevel = {0, 0, 0, 1, 3, 12, 50, 100, 1000, 2500},
                                           .lowestJackpot = 5};

// A raised free-spin ratio's search that finds no trigger leaves its last draw, as every machine's does, even
// where that draw replaces a window the hit steering chose: the shown window is still the one paid, and the
// ratios are tuned on that rule.
inline constexpr slot::Moduli kModuli{.hitUp = 62, .hitDown = 74, .freeSpinUp = 1430, .freeSpinDown = 49};

constexpr int kBonusSpins = 15;

}  // namespace rizuvivu
