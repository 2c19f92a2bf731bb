// Vodav: 25 lines over strips of 26, whose roses each spin take a multi-wild's value of x1 to x8. The
// multipliers of the wilds on a line add up; two or more multi-wilds that win nothing hold their reels for a
// respin, and three scatters win three free spins with two roses dropped on the reels before each.
#pragma once

#include <array>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"
#include "slot/rules/window.h"

namespace vodav {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Vodav,
    Heart,
    Smile,
    Promise,
    Tear,
    Ace,
    King,
    Queen,
    Jack,
    Rose,  // on the play strips only: each spin gives it one of the values below
};

// A rose's values: multi-wilds of x1, x2, x3, x4 and x8.
enum Wild { WildX1 = 101, WildX2, WildX3, WildX4, WildX8 };

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 26;
constexpr int kScattersToTrigger = 3;
constexpr int kFreeSpins = 3;
constexpr int kWildsToRespin = 2;
constexpr int kRandomWilds = 2;  // dropped before each free spin

using Table = slot::StripTable<kReels, kStripLength>;

// All in play order, each from position 0. The machine opens on these.
inline constexpr Table kOpeningStrips{{
    {8, 6, 1, 2, 9, 3, 5, 3, 11, 7, 4, 9, 5, 3, 10, 9, 6, 7, 2, 3, 8, 4, 7, 6, 4, 11},
    {6, 11, 1, 11, 2, 4, 5, 7, 4, 5, 10, 8, 2, 9, 3, 11, 7, 6, 10, 7, 11, 8, 10, 6, 5, 2},
    {9, 11, 1, 11, 2, 3, 9, 5, 4, 11, 5, 6, 8, 7, 4, 6, 8, 10, 2, 8, 11, 10, 3, 4, 11, 6},
    {7, 11, 1, 11, 2, 9, 11, 4, 10, 5, 9, 3, 6, 8, 9, 4, 11, 6, 7, 4, 8, 5, 3, 10, 6, 2},
    {9, 11, 1, 2, 9, 11, 5, 7, 2, 8, 3, 6, 10, 8, 11, 10, 3, 5, 6, 7, 2, 5, 8, 4, 3, 4},
}};
inline constexpr Table kStrips{{
    {10, 11, 1, 3, 6, 9, 10, 8, 5, 3, 11, 3, 4, 10, 11, 9, 4, 5, 12, 6, 7, 5, 8, 4, 7, 8},
    {10, 8, 1, 7, 10, 11, 2, 7, 8, 3, 4, 8, 9, 6, 4, 5, 7, 4, 3, 9, 12, 6, 10, 5, 11, 2},
    {10, 4, 1, 11, 5, 6, 7, 10, 6, 7, 2, 8, 9, 3, 12, 9, 4, 5, 6, 7, 4, 8, 9, 3, 2, 11},
    {4, 7, 1, 8, 7, 4, 10, 6, 2, 11, 8, 9, 5, 6, 3, 11, 2, 5, 3, 10, 12, 9, 2, 7, 5, 3},
    {9, 10, 1, 6, 11, 8, 12, 3, 5, 11, 9, 7, 10, 11, 3, 4, 10, 6, 4, 5, 3, 9, 8, 6, 7, 5},
}};
// No scatter: free spins are never won again in free spins.
inline constexpr Table kFreeSpinStrips{{
    {9, 8, 1, 11, 9, 4, 6, 7, 9, 3, 10, 4, 6, 3, 10, 6, 11, 3, 4, 7, 5, 10, 8, 5, 7, 12},
    {8, 11, 1, 5, 9, 6, 10, 7, 8, 5, 7, 6, 10, 4, 8, 11, 9, 10, 3, 9, 11, 3, 4, 5, 7, 12},
    {9, 10, 1, 3, 10, 11, 6, 9, 10, 7, 11, 8, 9, 3, 5, 11, 4, 6, 8, 12, 4, 6, 3, 7, 4, 5},
    {4, 3, 1, 10, 8, 11, 5, 7, 10, 11, 3, 9, 4, 5, 3, 6, 7, 9, 8, 4, 5, 12, 8, 6, 7, 11},
    {3, 9, 1, 4, 11, 9, 10, 11, 8, 5, 6, 3, 10, 4, 6, 7, 8, 10, 6, 5, 7, 12, 9, 11, 5, 8},
}};
// The still picture before the first spin and around the free spins: a row of their own, five jackpots and
// the five multi-wilds. The two sets differ at position 0 only.
inline constexpr Table kDisplayStrips{{
    {4, 1, 102, 7, 7, 7, 9, 11, 11, 9, 4, 6, 9, 7, 8, 10, 4, 5, 10, 7, 8, 11, 11, 5, 6, 11},
    {2, 1, 103, 7, 7, 5, 6, 11, 10, 6, 10, 7, 4, 8, 9, 4, 3, 11, 9, 11, 11, 6, 7, 9, 11, 7},
    {2, 1, 101, 7, 7, 10, 3, 7, 5, 6, 8, 11, 9, 7, 10, 4, 7, 8, 11, 5, 10, 4, 11, 5, 6, 8},
    {2, 1, 104, 7, 7, 6, 11, 3, 9, 10, 11, 4, 7, 11, 8, 11, 5, 10, 5, 11, 6, 10, 8, 7, 8, 9},
    {3, 1, 105, 7, 7, 11, 8, 4, 8, 6, 4, 8, 11, 9, 5, 10, 11, 9, 5, 11, 6, 7, 10, 9, 7, 11},
}};
inline constexpr std::array<int, kReels> kFreeSpinDisplayFirst{9, 8, 7, 6, 5};

constexpr Table freeSpinDisplayStrips() {
    Table table = kDisplayStrips;
    for (int reel = 0; reel < kReels; ++reel) table[reel][0] = kFreeSpinDisplayFirst[reel];
    return table;
}

// What a rose draws, one entry in fifteen: x1 3, x2 6, x3 3, x4 2 and x8 1 times in fifteen.
inline constexpr std::array<int, 15> kRoseValues{101, 101, 101, 102, 102, 102, 102, 102,
                                                 102, 103, 103, 103, 104, 104, 105};
// Every rose position of a reel has its value; the strips read the first 26.
constexpr int kRosePositions = 30;
using RoseValues = std::array<std::array<int, kRosePositions>, kReels>;

// A dropped rose is never x8.
constexpr int randomWildValue(int drawn) { return drawn == WildX8 ? WildX1 : drawn; }

// A cut of a hit or a trigger gives up after 100 re-draws.
inline constexpr slot::Moduli kModuli{.hitUp = 86,
                                      .hitDown = 65,
                                      .freeSpinUp = 1759,
                                      .freeSpinDown = 61,
                                      .hitDownAvoidsTrigger = true,
                                      .removalLimit = slot::kSearchLimit};

// Multiples of the line bet for two to five; a run of multi-wilds pays the wild's row.
inline constexpr slot::PayTable kPays{
    {Jackpot, {2, 18, 54, 180}}, {Vodav, {1, 12, 36, 120}},  {Heart, {0, 10, 30, 100}},
    {Smile, {0, 7, 21, 70}},     {Promise, {0, 6, 18, 60}},  {Tear, {0, 5, 15, 50}},
    {Ace, {0, 4, 12, 40}},       {King, {0, 3, 9, 30}},      {Queen, {0, 2, 6, 20}},
    {Jack, {0, 1, 3, 10}},       {WildX1, {2, 18, 54, 180}},
};

constexpr bool isMultiWild(int symbol) { return symbol == Rose || (symbol >= WildX1 && symbol <= WildX8); }

// What a wild adds to its line's multiplier: x1 adds nothing, so x2 and x3 make x5.
constexpr int multiplierOf(int symbol) {
    constexpr std::array<int, 4> kMultipliers{2, 3, 4, 8};
    return symbol > WildX1 && symbol <= WildX8 ? kMultipliers[symbol - WildX2] : 0;
}

// The roses of the play strips with this spin's values.
constexpr Table withRoses(const Table& strips, const RoseValues& roses) {
    Table table = strips;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int k = 0; k < kStripLength; ++k) {
            if (table[reel][k] == Rose && roses[reel][k] != 0) table[reel][k] = roses[reel][k];
        }
    }
    return table;
}

// One line read from the left, as substituted or as a run of wilds.
struct LineRead {
    int symbol = 0;  // what the line pays as: a wild run keeps its first wild
    int count = 0;
    Money pay = 0;  // in line bets, before the multipliers
    bool jackpot = false;
    std::array<int, kReels> multipliers{};  // of the multi-wilds counted, by reel

    constexpr int multiplierSum() const {
        int sum = 0;
        for (const int m : multipliers) sum += m;
        return sum;
    }
    // With the multipliers, where they raise it.
    constexpr Money total() const { return multiplierSum() > 0 ? pay * multiplierSum() : pay; }
    // Whether the line goes into the hits.
    constexpr bool isHit() const {
        return count > 2 || (count == 2 && (symbol < Heart || symbol == Rose || symbol > 100));
    }
};

// Five jackpots of the line's own (four on a party machine) win the jackpot and pay nothing themselves;
// wilds standing in for them pay the table.
constexpr LineRead priceRead(LineRead read, slot::Line own, bool party) {
    if (read.count < 2) return read;
    if (read.symbol == Jackpot && ((read.count == 5 && slot::leadingCount(own, Jackpot) == 5) ||
                                   (read.count == 4 && party && slot::leadingCount(own, Jackpot) >= 4))) {
        read.jackpot = true;
        return read;
    }
    read.pay = kPays.pay(read.symbol > 100 ? WildX1 : read.symbol, read.count);
    return read;
}

// A scatter ends a run; the first symbol that is not a wild decides a line that wilds start, unless
// `wildsOnly`, where a run that wilds start goes on over wilds alone.
constexpr LineRead walkLine(slot::Line own, bool wildsOnly, bool party) {
    LineRead read{own[0]};
    if (own[0] == Scatter) {
        read.count = 1;
        return read;
    }
    read.multipliers[0] = multiplierOf(own[0]);
    int& lead = read.symbol;
    read.count = kReels;
    for (int k = 1; k < kReels; ++k) {
        int symbol = own[k];
        if (symbol == Scatter) {
            read.count = k;
            break;
        }
        if (symbol == Rose) symbol = WildX1;
        read.multipliers[k] = multiplierOf(symbol);
        if (!wildsOnly && lead > 100 && symbol < 100) lead = symbol;
        if (symbol != lead && symbol < WildX1) {
            read.multipliers[k] = 0;
            read.count = k;
            break;
        }
    }
    return priceRead(read, own, party);
}

// The better of the two reads with their multipliers; on a tie the substituted one.
constexpr LineRead readLine(slot::Line own, bool party) {
    const LineRead substituted = walkLine(own, false, party);
    const LineRead wilds = walkLine(own, true, party);
    return wilds.total() > substituted.total() ? wilds : substituted;
}

}  // namespace vodav
