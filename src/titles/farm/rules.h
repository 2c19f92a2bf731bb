// Farm: 25 lines of crops, a super seed that turns into the best crop its lines allow and brings a line
// multiplier, and harvest free spins whose crop boxes keep the harvest crop in place and upgrade under the
// airplane's smog.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace farm {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Wheat,  // the crops: a lower id pays more
    Berry,
    Strawberry,
    Pumpkin,
    Turnip,
    Corn,
    Onion,
    Potato,
    GreenBean,
    Airplane,   // only on the airplane strips of the free spins
    SuperSeed,  // turns into a crop after the spin; a box with a multiplier in free spins
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kLines = 25;
constexpr int kStripLength = 26;
constexpr int kScatterThreshold = 4;
constexpr int kFreeSpinsForFour = 5;
constexpr int kFreeSpinsForMore = 7;
constexpr int kAirplanesToFly = 2;
constexpr int kBestCrop = Wheat;
constexpr slot::Cell kCentre{2, 1};

constexpr bool isCrop(int symbol) { return symbol >= Wheat && symbol <= GreenBean; }
constexpr int freeSpinsFor(int scatters) {
    if (scatters < kScatterThreshold) return 0;
    return scatters == kScatterThreshold ? kFreeSpinsForFour : kFreeSpinsForMore;
}

using Table = slot::StripTable<kReels, kStripLength>;

// In play order, each from position 0.
inline constexpr Table kStrips{{
    {9, 5, 1, 8, 4, 6, 10, 11, 8, 10, 11, 7, 9, 3, 7, 2, 6, 4, 5, 9, 8, 7, 2, 3, 11, 10},
    {5, 11, 1, 6, 9, 13, 10, 11, 4, 3, 10, 2, 6, 9, 7, 4, 3, 8, 13, 7, 9, 10, 7, 5, 2, 8},
    {11, 7, 1, 4, 3, 10, 2, 8, 9, 6, 13, 8, 5, 10, 4, 7, 8, 2, 9, 13, 3, 5, 7, 6, 9, 2},
    {4, 2, 1, 5, 7, 2, 6, 10, 3, 5, 8, 10, 4, 7, 11, 13, 9, 8, 6, 3, 2, 8, 7, 13, 11, 9},
    {4, 13, 1, 11, 2, 8, 3, 9, 3, 4, 5, 11, 10, 9, 7, 11, 9, 2, 6, 7, 10, 6, 2, 10, 5, 8},
}};
inline constexpr Table kFreeSpinStrips{{
    {9, 10, 1, 8, 4, 11, 3, 6, 5, 4, 8, 3, 7, 11, 6, 9, 10, 9, 5, 6, 4, 7, 11, 3, 10, 5},
    {7, 8, 1, 9, 10, 7, 5, 11, 3, 8, 13, 7, 4, 6, 9, 10, 3, 11, 10, 8, 6, 9, 4, 11, 5, 11},
    {11, 7, 1, 8, 9, 6, 11, 4, 3, 10, 11, 8, 5, 10, 9, 11, 4, 7, 8, 6, 9, 10, 3, 5, 7, 13},
    {4, 11, 1, 5, 7, 11, 6, 10, 3, 5, 8, 10, 4, 7, 11, 13, 9, 8, 6, 3, 9, 8, 10, 7, 11, 9},
    {6, 5, 1, 11, 9, 7, 3, 4, 9, 5, 11, 7, 8, 11, 3, 10, 13, 8, 4, 6, 10, 8, 9, 7, 10, 11},
}};
inline constexpr Table kAirplaneStrips{{
    {9, 10, 1, 8, 4, 11, 3, 6, 5, 4, 8, 3, 7, 12, 6, 9, 10, 7, 5, 6, 4, 7, 11, 3, 8, 5},
    {7, 8, 1, 9, 10, 7, 5, 11, 3, 8, 13, 4, 10, 6, 9, 12, 3, 11, 10, 8, 6, 9, 4, 12, 5, 11},
    {11, 7, 1, 8, 9, 6, 8, 4, 3, 10, 7, 5, 11, 10, 9, 11, 4, 12, 8, 6, 9, 10, 3, 5, 7, 12},
    {4, 12, 1, 5, 7, 12, 6, 10, 3, 5, 8, 10, 4, 7, 11, 3, 9, 8, 6, 3, 9, 8, 10, 7, 11, 9},
    {6, 5, 1, 12, 9, 7, 3, 4, 9, 5, 11, 7, 8, 11, 3, 10, 3, 8, 4, 6, 10, 8, 9, 7, 10, 11},
}};

// The airplane strips while it can still come: more than one free spin left and a harvest crop that the smog
// can still make better.
constexpr const Table& stripsFor(bool freeSpins, int freeSpinsLeft, int harvestCrop) {
    if (!freeSpins) return kStrips;
    return freeSpinsLeft > 1 && harvestCrop > kBestCrop ? kAirplaneStrips : kFreeSpinStrips;
}

inline constexpr slot::Moduli kModuli{.hitUp = 99, .hitDown = 59, .freeSpinUp = 704, .freeSpinDown = 24};

// Multiples of the line bet for two to five from the leftmost reel. Five jackpots pay the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Jackpot, {3, 40, 120, 0}},     {Wheat, {2, 20, 60, 200}},   {Berry, {1, 18, 54, 180}},
    {Strawberry, {1, 15, 45, 150}}, {Pumpkin, {1, 12, 36, 120}}, {Turnip, {1, 10, 30, 100}},
    {Corn, {0, 8, 24, 80}},         {Onion, {0, 7, 21, 70}},     {Potato, {0, 6, 18, 60}},
    {GreenBean, {0, 5, 15, 50}},
};

// The multipliers that a super seed or a seed's box draws from, by a draw of 0 to 19.
using MultiplierTable = std::array<int, 20>;
inline constexpr MultiplierTable kSeedMultipliers{2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                                  2, 2, 2, 2, 2, 4, 4, 6, 6, 10};
inline constexpr MultiplierTable kBoxMultipliers{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 6, 10};
constexpr int drawMultiplier(const MultiplierTable& table, int coarseDraw) {
    return table[static_cast<std::size_t>(coarseDraw % static_cast<int>(table.size()))];
}

// Symbols equal to the first, from the left. A scatter or an airplane starts and carries no run.
constexpr int runLength(slot::Line line) {
    const int first = line[0];
    if (first == Scatter || first == Airplane) return 1;
    int count = 1;
    while (count < static_cast<int>(line.size()) && line[count] == first) ++count;
    return count;
}

// A run that is highlighted and drawn: three or more, or two of the jackpot or the better crops.
constexpr bool isShownRun(int symbol, int count) { return count >= 3 || (count == 2 && symbol < Corn); }

// In line bets. Five jackpots pay no line win: they win the jackpot.
constexpr Money linePay(int symbol, int count) {
    if (symbol == Jackpot && count == kReels) return 0;
    return kPays.pay(symbol, count);
}

// What a line of these symbols would pay a super seed that turned into its crop, in line bets.
constexpr Money seedLinePay(slot::Line line) {
    if (line[0] == Jackpot || line[0] == Scatter || line[0] == Airplane) return 0;
    const int count = runLength(line);
    return count < 2 ? 0 : kPays.pay(line[0], count);
}

// The 1-based pay lines through a cell; none through reel 1, where a super seed has nothing to its left.
std::vector<int> cellLines(slot::Cell cell);

using CellMultipliers = std::array<std::array<int, kRows>, kReels>;

// A run's multiplier: the cells' multipliers on reels 2 to the run's end add up; none make 1.
constexpr int runMultiplier(const slot::PayLine& rows, int count, const CellMultipliers& cells) {
    int sum = 0;
    for (int reel = 1; reel < std::min(count, kReels); ++reel) sum += cells[reel][rows[reel]];
    return std::max(sum, 1);
}

// The crop that the super seed in `cell` turns into, or SuperSeed if none of its lines would pay: on reel 2
// it takes reel 1's symbol (and so does a super seed on reel 3 of that line), further right the symbol that
// the two cells to its left share. The best crop of those that pay wins; a scatter or a jackpot never does.
int seedCrop(const slot::Window& window, slot::Cell cell);

// Every super seed of the window changed, reel by reel from the bottom up, each seeing the ones before it.
// Returns the cells that changed.
std::vector<slot::Cell> changeSuperSeeds(slot::Window& window);

}  // namespace farm
