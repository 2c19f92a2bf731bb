// Ravud Ovudidiv: nine cells in a 3 x 3 grid, each a reel of its own that shows one symbol. Three equal
// fruit, bars or sevens on any of 40 sets of three cells pay. Pigs never pay on a line: four to nine of them
// anywhere pay a fixed multiple of the total bet, and five to nine also win a jackpot tier. A red pig holds
// every pig for a free respin; three or more yellow pigs win bonus spins with a ribbon pig on each diagonal
// cell.
#pragma once

#include <algorithm>
#include <array>

#include "slot/rules/count_jackpot.h"
#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace ravudovudidiv {

enum Symbol {
    Blank = 0,
    Pig = 1,  // also the strips' placeholder, which takes the cell's drawn pig kind
    YellowPig = 2,
    Seven = 3,
    TripleBar = 4,
    DoubleBar = 5,
    SingleBar = 6,
    Grape = 7,
    Watermelon = 8,
    Cherry = 9,
    RedPig = 10,
    RibbonPig = 101,  // placed on the diagonal by the bonus spins
    HeldPig = 301,
    HeldRedPig = 302,
    HeldYellowPig = 303,
    HeldRibbonPig = 304,
};

// A symbol's id plus this names its blurred picture, which a cell shows while it scrolls.
constexpr int kBlurred = 1000;
constexpr int kCells = 9;
constexpr int kColumns = 3;
constexpr int kStripLength = 30;
using StripTable = slot::StripTable<kCells, kStripLength>;
using Cells = std::array<int, kCells>;  // one symbol a cell, numbered from the top left row by row

// Play order: a cell resting at stop p shows position p.
// clang-format off
inline constexpr StripTable kNormalStrips{{
    {2, 3, 1, 4, 9, 6, 2, 4, 9, 7, 6, 8, 2, 7, 5, 9, 8, 7, 9, 8, 9, 2, 8, 5, 9, 8, 1, 9, 8, 6},
    {6, 7, 9, 9, 5, 6, 7, 9, 1, 4, 7, 8, 6, 4, 3, 8, 7, 9, 8, 9, 7, 5, 8, 1, 5, 9, 8, 6, 9, 8},
    {9, 6, 1, 8, 7, 8, 9, 5, 8, 7, 6, 2, 5, 3, 8, 9, 7, 2, 8, 4, 9, 2, 6, 9, 1, 2, 9, 8, 9, 4},
    {9, 8, 9, 6, 7, 4, 9, 6, 7, 1, 5, 8, 6, 9, 8, 5, 8, 7, 9, 4, 8, 6, 9, 1, 7, 3, 9, 8, 7, 5},
    {7, 2, 1, 4, 5, 9, 8, 6, 2, 8, 9, 5, 9, 7, 8, 2, 8, 9, 3, 2, 8, 9, 1, 4, 6, 9, 7, 8, 6, 9},
    {8, 9, 5, 6, 7, 5, 9, 8, 7, 9, 6, 8, 9, 1, 8, 7, 5, 9, 8, 6, 9, 1, 3, 7, 8, 9, 4, 6, 7, 4},
    {8, 5, 1, 9, 2, 9, 6, 1, 4, 9, 7, 2, 8, 5, 8, 9, 8, 3, 9, 6, 8, 2, 9, 4, 6, 7, 9, 8, 2, 7},
    {7, 4, 6, 3, 9, 8, 4, 1, 7, 9, 7, 8, 6, 9, 8, 1, 8, 5, 9, 8, 7, 9, 7, 8, 9, 6, 5, 6, 5, 9},
    {8, 3, 1, 2, 9, 1, 9, 8, 2, 7, 8, 9, 4, 8, 2, 7, 6, 7, 6, 9, 6, 8, 2, 9, 5, 9, 4, 8, 5, 9},
}};
// No yellow pigs.
inline constexpr StripTable kBonusStrips{{
    {9, 6, 1, 7, 6, 8, 7, 9, 8, 7, 5, 6, 9, 1, 3, 8, 4, 5, 7, 9, 8, 9, 6, 4, 8, 9, 8, 7, 9, 5},
    {4, 9, 8, 8, 7, 5, 8, 5, 6, 8, 6, 9, 1, 9, 4, 3, 9, 8, 7, 9, 7, 6, 9, 6, 1, 8, 7, 9, 5, 7},
    {4, 8, 9, 7, 1, 9, 6, 5, 9, 5, 8, 4, 9, 7, 3, 6, 8, 9, 8, 7, 6, 9, 8, 5, 1, 8, 6, 7, 9, 7},
    {9, 7, 8, 9, 1, 8, 7, 6, 7, 6, 7, 9, 4, 1, 5, 8, 4, 9, 8, 9, 6, 5, 9, 8, 9, 3, 5, 8, 6, 7},
    {8, 9, 1, 5, 6, 7, 4, 7, 9, 8, 7, 8, 5, 9, 8, 9, 5, 8, 3, 4, 9, 6, 9, 7, 1, 8, 6, 9, 6, 7},
    {7, 8, 9, 9, 1, 9, 7, 5, 6, 9, 7, 5, 9, 8, 9, 8, 7, 8, 3, 9, 4, 6, 7, 1, 8, 4, 5, 6, 8, 6},
    {4, 9, 1, 3, 6, 5, 8, 5, 7, 6, 1, 8, 7, 9, 8, 9, 7, 9, 4, 7, 6, 9, 8, 9, 5, 9, 8, 7, 8, 6},
    {4, 8, 7, 4, 8, 6, 7, 9, 7, 1, 9, 6, 5, 8, 6, 9, 5, 8, 6, 9, 7, 8, 7, 9, 1, 9, 8, 9, 5, 3},
    {7, 9, 1, 4, 6, 7, 8, 3, 5, 8, 7, 6, 7, 8, 1, 9, 7, 9, 8, 9, 8, 9, 5, 4, 9, 5, 8, 6, 9, 6},
}};

// The three cells of each line.
inline constexpr std::array<slot::CellLine, 40> kCellLines{{
    {3, 4, 5}, {0, 1, 2}, {6, 7, 8}, {0, 4, 8}, {2, 4, 6}, {1, 2, 3}, {3, 7, 8}, {0, 1, 5}, {5, 6, 7}, {1, 3, 5},
    {3, 5, 7}, {0, 4, 5}, {4, 5, 6}, {0, 2, 4}, {4, 6, 8}, {2, 3, 4}, {3, 4, 8}, {1, 3, 6}, {0, 4, 6}, {1, 5, 7},
    {1, 3, 7}, {2, 4, 8}, {1, 4, 7}, {0, 3, 6}, {2, 5, 8}, {0, 4, 7}, {2, 4, 7}, {1, 5, 8}, {0, 3, 7}, {2, 5, 7},
    {1, 4, 8}, {1, 4, 6}, {0, 1, 8}, {2, 6, 7}, {0, 7, 8}, {1, 2, 6}, {0, 5, 8}, {2, 5, 6}, {0, 3, 8}, {2, 3, 6},
}};
// clang-format on

// Three of a kind, in line bets.
inline constexpr slot::PayTable kPays{
    {Seven, {0, 200}}, {TripleBar, {0, 100}}, {DoubleBar, {0, 40}}, {SingleBar, {0, 25}},
    {Grape, {0, 14}},  {Watermelon, {0, 7}},  {Cherry, {0, 4}},
};

// Pigs anywhere, in total bets, for none to nine.
inline constexpr std::array<Money, 10> kPigPays{0, 0, 0, 0, 5, 12, 50, 100, 1000, 2500};
constexpr int kPayingPigs = 4;
// Five to nine pigs win tiers 4 to 0; eight count as nine in a party.
inline constexpr slot::CountJackpot kTiers{.topCount = 9, .fixedTotalBets = {2500, 1000, 100, 50, 12}};

constexpr int kScatterThreshold = 3;
inline constexpr slot::Moduli kModuli{.hitUp = 77, .hitDown = 69, .freeSpinUp = 1568, .freeSpinDown = 53};

// The kinds that a cell's placeholders take: a red pig one time in fourteen.
inline constexpr std::array<int, 14> kPigSeedTable{Pig, Pig, Pig, Pig, Pig, Pig, Pig,
                                                   Pig, Pig, Pig, Pig, Pig, Pig, RedPig};
// The cells that hold a ribbon pig through the bonus spins.
inline constexpr std::array<int, 3> kDiagonal{0, 4, 8};

constexpr bool isPig(int symbol) {
    switch (symbol) {
        case Pig:
        case YellowPig:
        case RedPig:
        case RibbonPig:
        case HeldPig:
        case HeldRedPig:
        case HeldYellowPig:
        case HeldRibbonPig: return true;
        default: return false;
    }
}
constexpr bool isScatter(int symbol) { return symbol == YellowPig || symbol == HeldYellowPig; }

// What a pig becomes when a respin holds it.
constexpr int heldCode(int symbol) {
    switch (symbol) {
        case Pig: return HeldPig;
        case YellowPig: return HeldYellowPig;
        case RedPig: return HeldRedPig;
        case RibbonPig: return HeldRibbonPig;
        default: return symbol;
    }
}

constexpr int count(const Cells& cells, bool (*test)(int)) {
    return static_cast<int>(std::ranges::count_if(cells, test));
}
constexpr int pigCount(const Cells& cells) { return count(cells, isPig); }
constexpr int scatterCount(const Cells& cells) { return count(cells, isScatter); }
// Only a red pig that landed this spin starts a respin, and never with nine pigs.
constexpr bool startsRespin(const Cells& cells) {
    return std::ranges::find(cells, RedPig) != cells.end() && pigCount(cells) != kTiers.topCount;
}

constexpr Money pigPay(int pigs) {
    return pigs < 0 || pigs > 9 ? 0 : kPigPays[static_cast<std::size_t>(pigs)];
}

constexpr int freeSpinsFor(int scatters) {
    switch (scatters) {
        case 3: return 7;
        case 4: return 10;
        case 5: return 15;
        default: return 0;
    }
}

// A line pays when its three cells show the same symbol and that is no pig; in line bets.
constexpr Money linePay(const Cells& cells, int line) {
    const auto& three = kCellLines[static_cast<std::size_t>(line)];
    const int first = cells[three[0]];
    if (isPig(first) || first == Blank) return 0;
    if (cells[three[1]] != first || cells[three[2]] != first) return 0;
    return kPays.pay(first, 3);
}

constexpr Money lineBets(const Cells& cells) {
    Money total = 0;
    for (int line = 0; line < std::ssize(kCellLines); ++line) total += linePay(cells, line);
    return total;
}

}  // namespace ravudovudidiv
