// Zarar ura Der's symbols, strips and pays, the all-wins ladder and the odds of its double wheel.
#pragma once

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace zararurader {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Shark = 4,
    Octopus,
    Turtle,
    Shrimp,
    Low1,
    Low2,
    Low3,
    Low4,
    Wild = 100,
    Wild2 = 102,
    Wild3,
    Wild4,
    Wild5,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kWheelScatters = 4;
constexpr slot::Moduli kModuli{62, 74, 1430, 49};

using StripSet = slot::StripTable<kReels, 40>;
// Four rows, and what lies just outside them.
using Picture = slot::StripTable<kReels, kRows + 1>;

// clang-format off
inline constexpr StripSet kNormalStrips{{
    {1, 6, 7, 8, 9, 11, 2, 100, 7, 5, 2, 100, 4, 5, 9, 5, 11, 6, 8, 10,
     11, 6, 7, 11, 9, 10, 4, 100, 6, 5, 9, 10, 8, 9, 7, 4, 5, 7, 10, 4},
    {1, 7, 8, 10, 2, 100, 4, 5, 2, 100, 5, 6, 2, 100, 4, 10, 8, 9, 7, 11,
     6, 7, 10, 9, 11, 6, 4, 10, 4, 9, 11, 7, 10, 9, 7, 11, 5, 8, 10, 5},
    {1, 10, 11, 8, 9, 7, 11, 6, 7, 1, 4, 5, 6, 100, 4, 2, 5, 6, 100, 2,
     4, 5, 100, 9, 8, 7, 8, 9, 7, 10, 11, 5, 9, 5, 2, 4, 8, 10, 6, 10},
    {1, 4, 9, 10, 4, 100, 11, 10, 8, 9, 100, 2, 5, 7, 8, 9, 11, 100, 10, 6,
     7, 1, 4, 2, 5, 8, 11, 6, 10, 8, 7, 5, 9, 1, 7, 11, 8, 5, 4, 6},
    {1, 11, 6, 7, 4, 2, 100, 10, 5, 7, 8, 9, 6, 5, 6, 9, 10, 11, 9, 10,
     7, 8, 11, 6, 7, 8, 2, 100, 4, 5, 11, 2, 4, 6, 7, 8, 10, 11, 8, 9},
}};
inline constexpr StripSet kBonusStrips{{
    {1, 9, 8, 11, 7, 100, 4, 5, 8, 11, 4, 10, 100, 9, 6, 4, 7, 9, 1, 10,
     5, 8, 9, 100, 8, 6, 7, 5, 6, 11, 10, 100, 6, 8, 7, 9, 10, 11, 7, 4},
    {1, 11, 10, 4, 9, 6, 5, 100, 4, 10, 6, 5, 7, 8, 9, 11, 100, 7, 5, 10,
     4, 10, 11, 4, 5, 6, 8, 100, 6, 8, 9, 10, 4, 5, 6, 100, 8, 11, 9, 7},
    {1, 7, 8, 5, 9, 11, 100, 4, 8, 11, 6, 5, 100, 4, 8, 9, 10, 11, 9, 10,
     100, 4, 5, 10, 11, 5, 6, 7, 4, 6, 7, 9, 5, 6, 8, 10, 100, 4, 7, 8},
    {1, 6, 5, 7, 8, 6, 7, 6, 4, 11, 7, 10, 100, 7, 8, 9, 10, 9, 10, 9,
     10, 11, 4, 5, 4, 8, 9, 5, 100, 4, 11, 5, 6, 100, 4, 5, 6, 10, 8, 11},
    {1, 7, 8, 11, 5, 6, 7, 4, 5, 6, 100, 4, 11, 9, 10, 11, 100, 6, 9, 9,
     8, 100, 10, 7, 8, 6, 10, 1, 7, 8, 4, 9, 10, 8, 7, 5, 6, 11, 4, 9},
}};
inline constexpr Picture kNormalPicture{{
    {1, 4, 6, 11, 11}, {1, 2, 7, 100, 5}, {1, 2, 8, 100, 10}, {1, 2, 9, 100, 5}, {1, 5, 10, 11, 9},
}};
inline constexpr Picture kBonusPicture{{
    {9, 6, 4, 100, 11}, {10, 7, 1, 100, 5}, {11, 8, 1, 100, 10}, {4, 10, 1, 100, 5}, {11, 11, 5, 100, 9},
}};
// clang-format on

inline constexpr slot::PayTable kPays{
    {Wild, {0, 16, 48, 160}}, {Jackpot, {0, 16, 48, 160}}, {Shark, {0, 8, 24, 80}}, {Octopus, {0, 7, 21, 70}},
    {Turtle, {0, 6, 18, 60}}, {Shrimp, {0, 5, 15, 50}},    {Low1, {0, 4, 12, 40}},  {Low2, {0, 3, 9, 30}},
    {Low3, {0, 2, 6, 20}},    {Low4, {0, 1, 3, 10}}};

inline constexpr slot::LineRules kLineRules{
    .wilds = {Wild, Wild2, Wild3, Wild4, Wild5},
    .stoppers = Scatter,
    // Wilds that a run of four or five jackpot symbols follows price it as wilds: it never wins the jackpot.
    .wildKeepsPrice = Jackpot,
    .wildPriceFrom = 4,
    .family = [](int symbol) { return std::min<int>(symbol, Wild); },
    .multiplier = [](int symbol) { return symbol - Wild; },
};

// What a spin's line win is multiplied by, for each number of scatters.
inline constexpr std::array<int, kReels + 1> kAllWins{1, 1, 1, 5, 10, 20};

template <class Table>
constexpr Table withMultiplier(Table strips, int multiplier) {
    for (auto& strip : strips) std::ranges::replace(strip, int{Wild}, Wild + multiplier);
    return strips;
}

constexpr int kSegments = 12;
inline constexpr std::array<int, kSegments> kOuterRing{8, 5, 6, 5, 6, 5, 7, 5, 6, 7, 6, 5};  // free spins
inline constexpr std::array<int, kSegments> kInnerRing{5, 2, 3, 4, 3, 2, 4, 2, 3, 2, 3, 2};  // multipliers

// Half of the draws of x4 and x5 move to an x3 or an x2.
constexpr int drawInnerSegment(core::Random& random) {
    constexpr std::array kTriples{2, 4, 8};
    constexpr std::array kDoubles{1, 9, 5, 7, 11};
    const int segment = random.below(kSegments);
    if (kInnerRing[segment] < 4 || random.below(2) == 0) return segment;
    return random.below(2) == 0 ? kTriples[random.below(kTriples.size())]
                                : kDoubles[random.below(kDoubles.size())];
}

}  // namespace zararurader
