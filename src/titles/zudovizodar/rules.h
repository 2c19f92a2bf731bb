// Zudovi Zodar's symbols, strips and pays: a stacked dragon wild on reels 2 to 4 that, where it wins, breaks
// into 2x or 3x multiplier wilds (or, filling all nine cells of those reels with winners, makes every win ten
// times over), and a firecracker pick of three rounds behind three scatters.
#pragma once

#include <array>

#include "slot/rules/lines.h"
#include "slot/rules/pay_lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"
#include "slot/rules/wild_factors.h"

namespace zudovizodar {

enum Symbol {
    Jackpot = 1,
    Scatter,
    High,
    Lotus,
    Vase,
    Fan,
    SpareFan,  // the fan's picture; pays nothing and stands on no strip
    Fire,
    Water,
    Earth,
    Wind,
    Dragon = 100,
    Dragon2x = 102,
    Dragon3x = 103,
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 40;
constexpr int kPickRounds = 3;
constexpr int kFirecrackers = 6;
constexpr int kAllWinsMultiplier = 10;
constexpr slot::Moduli kModuli{.hitUp = 81, .hitDown = 63, .freeSpinUp = 1756, .freeSpinDown = 60};

using ReelStrips = slot::StripTable<kReels, kStripLength>;

// clang-format off
// Every spin plays these; a reel at rest on stop s shows s, s + 1 and s + 2 from the bottom up.
inline constexpr ReelStrips kStrips{{
    {10, 4, 1, 9, 8, 6, 11, 2, 9, 8, 11, 9, 5, 10, 6, 8, 11, 4, 5, 8, 3, 3, 3, 6, 5, 10, 9, 2, 5, 10, 11, 3, 2, 10, 4, 11, 9, 6, 4, 8},
    {11, 6, 1, 8, 11, 6, 8, 100, 10, 5, 8, 4, 9, 3, 10, 4, 1, 10, 4, 11, 3, 3, 3, 9, 5, 11, 4, 10, 5, 9, 100, 100, 100, 5, 6, 11, 10, 8, 6, 9},
    {5, 11, 1, 5, 8, 11, 6, 100, 9, 6, 4, 2, 8, 11, 10, 2, 9, 6, 4, 10, 3, 3, 3, 11, 6, 10, 9, 3, 4, 5, 100, 100, 100, 6, 8, 1, 9, 2, 10, 8},
    {6, 9, 1, 4, 5, 8, 9, 100, 9, 10, 4, 5, 8, 11, 8, 3, 1, 11, 10, 5, 3, 3, 3, 11, 6, 5, 8, 10, 6, 4, 100, 100, 100, 10, 5, 11, 6, 9, 10, 4},
    {11, 10, 1, 6, 9, 11, 6, 8, 2, 6, 9, 10, 8, 9, 2, 5, 9, 11, 8, 4, 3, 3, 3, 5, 9, 2, 4, 8, 3, 5, 10, 11, 2, 4, 10, 11, 6, 4, 2, 5},
}};

// Shown as the machine opens and after the bonus, at stops 0: the high symbol on reels 1 and 5, dragons
// between them.
inline constexpr ReelStrips kSampleStrips{{
    {3, 3, 3, 9, 8, 6, 11, 2, 9, 8, 11, 9, 5, 10, 6, 8, 11, 4, 5, 8, 3, 3, 3, 6, 5, 10, 9, 2, 5, 10, 11, 3, 6, 10, 4, 11, 9, 6, 4, 8},
    {100, 100, 100, 8, 11, 6, 8, 100, 10, 5, 8, 4, 9, 3, 10, 4, 1, 10, 4, 11, 3, 3, 3, 9, 5, 11, 4, 10, 5, 9, 100, 100, 100, 5, 6, 11, 10, 8, 6, 9},
    {100, 100, 100, 5, 8, 11, 6, 100, 9, 6, 4, 2, 8, 11, 10, 2, 9, 6, 4, 10, 3, 3, 3, 11, 2, 10, 9, 3, 4, 5, 100, 100, 100, 6, 8, 1, 9, 2, 10, 8},
    {100, 100, 100, 4, 5, 8, 9, 100, 9, 10, 4, 5, 8, 11, 8, 3, 1, 11, 10, 5, 3, 3, 3, 11, 6, 5, 8, 10, 6, 4, 100, 100, 100, 10, 5, 11, 6, 9, 10, 4},
    {3, 3, 3, 6, 9, 11, 6, 8, 2, 6, 9, 10, 8, 9, 2, 5, 9, 11, 8, 4, 3, 3, 3, 5, 9, 2, 4, 8, 3, 5, 10, 11, 8, 4, 10, 11, 6, 4, 2, 5},
}};
// clang-format on

// Row 0 is the bottom row.
inline constexpr slot::PayLines kLines = slot::kLines25;

// Multiples of the line bet for two to five. Every wild is priced as the plain dragon, and so is the jackpot
// symbol, whose five pure ones win the jackpot instead.
inline constexpr slot::PayTable kPays{{Jackpot, {1, 18, 54, 180}}, {Dragon, {1, 18, 54, 180}},
                                      {High, {1, 12, 36, 120}},    {Lotus, {0, 9, 27, 90}},
                                      {Vase, {0, 7, 21, 70}},      {Fan, {0, 6, 18, 60}},
                                      {Fire, {0, 4, 12, 40}},      {Water, {0, 3, 9, 30}},
                                      {Earth, {0, 2, 6, 20}},      {Wind, {0, 1, 3, 10}}};

inline constexpr slot::SymbolSet kWilds{Dragon, Dragon2x, Dragon3x};

constexpr int familyOf(int symbol) { return kWilds.contains(symbol) ? Dragon : symbol; }

// A run read with its substitutes, or as the first symbol and the wilds behind it, whichever pays strictly
// more before the multipliers. Wilds before jackpot symbols keep the wilds' pay. The 2x and 3x of a run add
// up: together they make it five times.
// Five pure jackpot symbols win the jackpot and pay nothing on the line.
inline constexpr slot::LineRules kLineRules{.wilds = kWilds,
                                            .stoppers = Scatter,
                                            .wildKeepsPrice = Jackpot,
                                            .wildRun = slot::WildRun::AfterFirst,
                                            .family = familyOf,
                                            .multiplier = slot::wildFactor,
                                            .compare = slot::Compare::Plain,
                                            .jackpotRun = Jackpot};

// What the winning dragons of a window become.
struct DragonBreak {
    slot::Window window;     // with the 2x and 3x wilds in
    bool allWins = false;    // all nine cells of reels 2 to 4 won: every win ten times, nothing broken
    int brokenReels = 0;     // reels that now hold multiplier wilds
    int winningDragons = 0;  // cells of the plain dragon that won
};

// The dragons that take part in a paying line, reel by reel from the bottom: three in a row become 3x, two
// 2x, one stays plain; an unmarked cell in the bottom or middle row ends a run, the top one does not.
template <class Price>
DragonBreak CalculateStackedWildHit(const slot::Window& window, slot::PayLines lines, const Price& price) {
    std::array<std::array<bool, kRows>, kReels> marked{};
    for (const slot::PayLine& rows : lines) {
        const slot::LineSymbols symbols(window, rows);
        const slot::Run run = slot::evaluateLine(symbols, kLineRules, price);
        if (run.pay <= 0) continue;
        for (int reel = 0; reel < run.count; ++reel) {
            if (symbols[reel] >= Dragon) marked[reel][rows[reel]] = true;
        }
    }
    DragonBreak result{.window = window};
    std::array<int, kReels> runs{};
    std::array<int, kReels> ends{};
    int total = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (marked[reel][row]) {
                ++runs[reel];
                ends[reel] = row;
                ++total;
            } else if (row < kRows - 1) {
                runs[reel] = 0;
            }
        }
    }
    result.winningDragons = total;
    if (total == (kReels - 2) * kRows) {
        result.allWins = true;
        return result;
    }
    if (total < 2) return result;
    for (int reel = 0; reel < kReels; ++reel) {
        if (runs[reel] == 3) {
            for (int row = 0; row < kRows; ++row) result.window[reel][row] = Dragon3x;
        } else if (runs[reel] == 2) {
            for (const int row : {ends[reel] - 1, ends[reel]}) result.window[reel][row] = Dragon2x;
        } else {
            continue;
        }
        ++result.brokenReels;
        result.winningDragons -= runs[reel];
    }
    return result;
}

// The firecracker pick

// Multiples of the line bet, one row for each round; the last of a row bursts all six firecrackers.
inline constexpr std::array<std::array<int, kFirecrackers>, kPickRounds> kPickAwards{{
    {20, 40, 60, 80, 100, 300},
    {0, 50, 70, 100, 200, 420},
    {0, 0, 100, 200, 300, 600},
}};
constexpr int kBurstAll = kFirecrackers - 1;

// A round's awards onto the six firecrackers: position i takes an index drawn from those still left.
template <class Draw>
std::array<int, kFirecrackers> dealFireCrackers(Draw&& draw) {
    std::array<int, kFirecrackers> left{0, 1, 2, 3, 4, 5};
    std::array<int, kFirecrackers> dealt{};
    for (int i = 0, size = kFirecrackers; i < kFirecrackers; ++i, --size) {
        const auto r = static_cast<unsigned>(draw()) % static_cast<unsigned>(size);
        dealt[i] = left[r];
        for (int k = static_cast<int>(r); k + 1 < size; ++k) left[k] = left[k + 1];
    }
    return dealt;
}

}  // namespace zudovizodar
