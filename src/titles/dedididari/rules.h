// Dedidi Dari's symbols, strips and pays: two vikings that stand on the reels as wilds, walk a cell each spin
// and grow x3, x6 and x9 until a winning line passes through them, and free spins in which they stand still
// while two thrown axes add wilds of their own. Multipliers on a line add up.
#pragma once

#include <array>
#include <vector>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace dedididari {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Ship,
    Shield,
    Helmet,
    Horn,
    Drakkar,
    Ace,
    King,
    Queen,
    Jack,
    // What the vikings and the axes count as; only their sprites are drawn.
    Wild = 100,
    WildX2 = 102,
    WildX3 = 103,
    WildX6 = 106,
    WildX9 = 109,
    SecondAxe = 200,  // the second axe's values, 200 to 203, count as the first's
    // Drawn only: the badges on vikings and axes, the pumping multipliers and the sprites themselves.
    WildHit = 2001,
    WildThrow = 2002,
    X2Hit = 2003,
    X2Pumping = 2004,
    X2Throw = 2005,
    X3Angry = 2006,
    X3Hit = 2007,
    X3Pumping = 2008,
    X3Throw = 2009,
    X6Angry = 2010,
    X6Hit = 2011,
    X6Pumping = 2012,
    X9Angry = 2013,
    X9Hit = 2014,
    X9Pumping = 2015,
    Viking = 3000,
    VikingAngry1 = 3001,  // the plain viking throwing; 3002 to 3004 the x3, x6 and x9 one
    VikingFix = 4000,
    Axe = 5000,
    AxeHit = 5001,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kFreeSpins = 7;
// Steering: a hit is forced by 72 and taken away by 66, free spins by 1377 and 47.
constexpr slot::Moduli kModuli{.hitUp = 72, .hitDown = 66, .freeSpinUp = 1377, .freeSpinDown = 47};

using StripTable = slot::StripTable<kReels, 40>;

// As stored: position k of a strip plays entry (3 - k) mod 40, so that at stop 0 the window shows entries 3,
// 2, 1 and 0 from the bottom up.
constexpr StripTable inPlayOrder(const StripTable& stored) { return slot::readBackwards(stored, 3); }

// clang-format off
inline constexpr StripTable kBaseTable{{
    {1, 7, 4, 11, 9, 5, 6, 11, 9, 10, 7, 3, 3, 3, 3, 11, 10, 5, 4, 6,
     8, 4, 5, 7, 8, 6, 9, 10, 7, 11, 9, 8, 4, 5, 11, 6, 10, 8, 9, 5},
    {1, 9, 8, 6, 11, 4, 8, 3, 3, 3, 3, 9, 11, 7, 5, 9, 2, 4, 10, 5,
     11, 6, 7, 4, 8, 9, 10, 11, 6, 7, 2, 9, 10, 7, 4, 9, 6, 10, 5, 7},
    {1, 10, 4, 11, 7, 5, 8, 2, 10, 5, 11, 2, 7, 3, 3, 3, 3, 5, 9, 11,
     4, 6, 9, 8, 10, 6, 8, 4, 5, 6, 11, 7, 8, 6, 11, 2, 9, 4, 7, 8},
    {1, 5, 7, 8, 2, 5, 6, 11, 7, 8, 2, 5, 10, 7, 11, 8, 4, 6, 10, 9,
     4, 7, 6, 8, 4, 2, 9, 10, 8, 3, 3, 3, 3, 4, 11, 2, 5, 6, 9, 11},
    {1, 11, 4, 5, 10, 3, 3, 3, 3, 8, 9, 4, 10, 1, 8, 5, 6, 11, 10, 9,
     5, 7, 6, 8, 4, 6, 7, 5, 8, 11, 7, 9, 4, 11, 6, 1, 10, 7, 5, 9},
}};
inline constexpr StripTable kFreeSpinTable{{
    {1, 5, 11, 4, 8, 9, 11, 6, 8, 10, 7, 6, 9, 10, 5, 4, 6, 7, 4, 5,
     8, 7, 6, 9, 10, 7, 8, 9, 5, 11, 3, 3, 3, 3, 3, 4, 5, 11, 6, 9},
    {1, 8, 9, 4, 7, 3, 3, 3, 3, 3, 3, 4, 5, 4, 5, 11, 6, 7, 4, 8,
     9, 10, 11, 6, 7, 9, 11, 10, 7, 9, 11, 5, 6, 10, 5, 7, 9, 8, 11, 6},
    {1, 7, 11, 5, 10, 4, 11, 9, 10, 4, 5, 9, 10, 6, 11, 7, 9, 6, 4, 7,
     8, 10, 6, 8, 3, 3, 3, 3, 4, 5, 6, 11, 7, 8, 6, 5, 7, 11, 9, 8},
    {1, 11, 5, 4, 3, 3, 3, 3, 5, 7, 8, 9, 6, 7, 8, 4, 7, 11, 8, 4,
     7, 10, 9, 4, 7, 6, 8, 4, 10, 9, 8, 11, 4, 5, 10, 6, 11, 5, 9, 7},
    {1, 9, 11, 5, 10, 4, 3, 3, 3, 3, 3, 8, 9, 4, 10, 1, 8, 5, 6, 5,
     10, 9, 11, 5, 6, 7, 4, 5, 8, 4, 6, 7, 11, 9, 1, 8, 11, 8, 7, 6},
}};
// Only for show, while the machine stands: as it opens, and changed on entering and after the free spins.
inline constexpr StripTable kStartTable{{
    {1, 1, 1, 1, 4, 8, 9, 3, 11, 6, 8, 10, 7, 3, 6, 10, 5, 4, 6, 8,
     4, 5, 7, 8, 6, 9, 10, 7, 9, 8, 4, 5, 11, 6, 5, 3, 10, 8, 9, 5},
    {3, 3, 3, 3, 4, 7, 3, 9, 5, 2, 4, 10, 5, 11, 6, 7, 4, 8, 9, 10,
     11, 6, 7, 2, 9, 10, 7, 9, 4, 9, 6, 10, 3, 5, 3, 6, 11, 7, 8, 11},
    {2, 5, 7, 9, 7, 10, 5, 8, 2, 3, 10, 5, 2, 3, 11, 7, 3, 9, 11, 9,
     4, 6, 8, 10, 6, 8, 3, 4, 5, 6, 11, 7, 8, 6, 5, 9, 2, 7, 8, 4},
    {2, 5, 9, 10, 5, 7, 8, 5, 6, 11, 7, 8, 2, 10, 7, 11, 8, 4, 7, 6,
     10, 9, 4, 7, 6, 3, 8, 4, 2, 9, 10, 8, 3, 4, 11, 5, 6, 9, 2, 11},
    {4, 6, 8, 11, 4, 10, 1, 3, 8, 5, 6, 5, 11, 10, 9, 11, 5, 8, 6, 7,
     5, 8, 4, 6, 5, 7, 11, 9, 8, 11, 3, 8, 6, 10, 1, 7, 9, 5, 10, 4},
}};
// clang-format on

using Opening = std::array<std::array<int, 4>, 3>;  // the first four stored entries of reels 2, 3 and 4

constexpr StripTable withOpening(const Opening& opening) {
    StripTable table = kStartTable;
    for (int reel = 2; reel < kReels; ++reel) {
        for (int k = 0; k < 4; ++k) table[reel][k] = opening[reel - 2][k];
    }
    return table;
}

inline constexpr StripTable kEntryTable = withOpening({{{4, 7, 10, 5}, {5, 8, 11, 6}, {6, 9, 4, 7}}});
inline constexpr StripTable kAfterBonusTable = withOpening({{{2, 5, 8, 11}, {2, 6, 9, 4}, {4, 7, 10, 5}}});

inline constexpr StripTable kBaseStrips = inPlayOrder(kBaseTable);
inline constexpr StripTable kFreeSpinStrips = inPlayOrder(kFreeSpinTable);
inline constexpr StripTable kStartStrips = inPlayOrder(kStartTable);
inline constexpr StripTable kEntryStrips = inPlayOrder(kEntryTable);
inline constexpr StripTable kAfterBonusStrips = inPlayOrder(kAfterBonusTable);

// Runs of three to five pay; five jackpot symbols win the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Jackpot, {0, 20, 60, 200}}, {Ship, {0, 10, 30, 100}}, {Shield, {0, 4, 12, 40}}, {Helmet, {0, 3, 9, 30}},
    {Horn, {0, 2, 6, 20}},       {Drakkar, {0, 2, 6, 20}}, {Ace, {0, 2, 6, 20}},     {King, {0, 1, 3, 10}},
    {Queen, {0, 1, 3, 10}},      {Jack, {0, 1, 3, 10}},
};
inline constexpr slot::JackpotPays kPrices{kPays};

// The second axe's values count as the first's.
constexpr int asEvaluated(int symbol) { return symbol >= SecondAxe ? symbol - 100 : symbol; }

// x2 to x19 for the wilds 102 to 119; the plain wild multiplies by nothing.
constexpr int factor(int symbol) {
    const int value = asEvaluated(symbol);
    return value >= WildX2 && value <= Wild + 19 ? value - Wild : 0;
}

// One reading from the first reel, which never holds a wild: its symbol, then that symbol or wilds.
inline constexpr slot::LineRules kLineRules{
    .wildsFrom = Wild, .stoppers = Scatter, .wildRun = slot::WildRun::None, .multiplier = factor};

// The vikings.

constexpr int kVikingStep = 3;
constexpr int kVikingMaxValue = WildX9;
inline constexpr slot::Cell kVikingStarts[2]{{3, 1}, {3, 2}};

// What a viking carries after a step: 3 more while below x9, or plain again once a line has passed it.
constexpr int nextVikingValue(int previous, bool hit) {
    if (hit) return Wild;
    return previous < kVikingMaxValue ? previous + kVikingStep : previous;
}

// One step to a neighbouring cell that the other viking does not hold; never onto the first reel nor off the
// window. `draw(n)` is uniform over 0 to n - 1.
template <class Draw>
slot::Cell walkTarget(slot::Cell from, slot::Cell other, Draw&& draw) {
    constexpr slot::Cell kSteps[4]{{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (int tries = 0; tries < 1000; ++tries) {
        const int direction = from.reel == 1 ? 1 + draw(3) : draw(4);
        const slot::Cell to{from.reel + kSteps[direction].reel, from.row + kSteps[direction].row};
        if (to.reel >= 1 && to.reel < kReels && to.row >= 0 && to.row < kRows && to != other) return to;
    }
    return from;
}

// The two vikings side by side on the second and third reels: the hit re-draws are left out for the spin.
constexpr bool sideBySide(slot::Cell a, slot::Cell b) {
    return a.row == b.row && ((a.reel == 1 && b.reel == 2) || (a.reel == 2 && b.reel == 1));
}

// The sprite and badges of a viking by what it carries: standing, angry after a step, throwing, hit.
struct VikingLook {
    int value;
    int throwing;
    int angryBadge;
    int hitBadge;
    int pumping;
};
inline constexpr VikingLook kVikingLooks[]{
    {Wild, VikingAngry1, WildHit, WildHit, 0},
    {WildX3, VikingAngry1 + 1, X3Angry, X3Hit, X3Pumping},
    {WildX6, VikingAngry1 + 2, X6Angry, X6Hit, X6Pumping},
    {WildX9, VikingAngry1 + 3, X9Angry, X9Hit, X9Pumping},
};
constexpr const VikingLook& vikingLook(int value) {
    for (const VikingLook& look : kVikingLooks) {
        if (look.value == value) return look;
    }
    return kVikingLooks[0];
}

// The axes.

struct AxeThrow {
    slot::Cell cell;
    int value = Wild;  // the second axe's from 200
};

// Two axes on free cells of reels 2 to 5, none on a viking: x3 and x2 a third each, else a plain wild.
template <class Draw>
std::array<AxeThrow, 2> throwAxes(const std::array<slot::Cell, 2>& vikings, Draw&& draw) {
    std::array<AxeThrow, 2> axes{};
    for (int axe = 0; axe < 2; ++axe) {
        slot::Cell cell{};
        for (int tries = 0; tries < 1000; ++tries) {
            cell = {1 + draw(kReels - 1), draw(kRows)};
            const bool free = cell != vikings[0] && cell != vikings[1] && (axe == 0 || cell != axes[0].cell);
            if (free) break;
        }
        const int roll = draw(100);
        const int value = roll < 33 ? WildX3 : roll < 66 ? WildX2 : Wild;
        axes[axe] = {cell, value + (axe == 1 ? SecondAxe - Wild : 0)};
    }
    return axes;
}

// The throw badge of an axe: plain, x2 or x3.
constexpr int axeBadge(int value) {
    const int evaluated = asEvaluated(value);
    return evaluated == WildX3 ? X3Throw : evaluated == WildX2 ? X2Throw : WildThrow;
}

// The multiplier extra, cell by cell: with three cells the first two take a quarter each, else the shares are
// even; the last takes what is left.
inline std::vector<Money> multiShares(Money total, int cells) {
    if (cells <= 1) return {total};
    std::vector<Money> shares;
    Money left = total;
    for (int step = 0; step < cells - 1; ++step) {
        const int extra = cells == 3 && step <= 1 ? 1 : 0;
        shares.push_back(total / (cells + extra));
        left -= shares.back();
    }
    shares.push_back(left);
    return shares;
}

}  // namespace dedididari
