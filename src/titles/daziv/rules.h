// Daziv: 40 lines over four rows and strips of 40. A copy daziv turns its reel into multi wilds of x2, x3 or
// x5; a full column of ninjas makes every ninja on the reels sticky for a free respin; three scatters win
// five free spins in which the ninjas' stack grows by one a spin.
#pragma once

#include <array>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace daziv {

enum Symbol {
    Wild = 1,  // five on a line win the jackpot
    Scatter,
    CopyDaziv,
    Daziv,
    Sickle,
    Sword,
    Shuriken,
    Trident,
    Ace,
    King,
    Queen,
    Jack,
    // Written into the window by a copy daziv, never on a strip.
    MultiWild = 101,  // without a multiplier
    MultiWild2,
    MultiWild3,
    MultiWild5 = 105,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kStripLength = 40;
constexpr int kScatterThreshold = 3;
constexpr int kFreeSpinAward = 5;
// The highest symbol whose run of two is shown as a win.
constexpr int kMaxTwoOfAKindSymbol = Sword;

using Table = slot::StripTable<kReels, kStripLength>;

// The tables are stored from the top down; position j of a strip in play is entry 83 - j.
constexpr int kFirstStoredEntry = 83 % kStripLength;
// Entries of every stored table.
constexpr int kCopyDazivEntry = 20;
constexpr int kStackTopEntry = 24;     // the top of the four ninjas
constexpr int kStackGrowthEntry = 28;  // where the free spins' ninjas extend the stack
constexpr int kStackLength = 4;

// clang-format off
inline constexpr Table kStoredBase{{
    {1, 7, 5, 10, 12, 8, 9, 11, 2, 6, 9, 10, 12, 10, 5, 6, 10, 11, 8, 9, 3, 11, 8, 5, 4, 4, 4, 4, 11, 5, 7, 12, 9, 7, 12, 6, 7, 6, 12, 8},
    {1, 10, 9, 6, 1, 11, 7, 6, 7, 9, 11, 5, 5, 8, 10, 12, 6, 12, 9, 11, 3, 5, 9, 11, 4, 4, 4, 4, 12, 6, 5, 10, 12, 7, 10, 8, 8, 12, 8, 7},
    {1, 5, 9, 12, 6, 9, 10, 5, 2, 8, 9, 8, 2, 10, 6, 7, 2, 11, 8, 5, 3, 7, 11, 10, 4, 4, 4, 4, 10, 6, 11, 6, 8, 9, 12, 11, 7, 12, 7, 5},
    {1, 8, 6, 10, 1, 10, 8, 6, 5, 7, 11, 9, 8, 9, 7, 10, 9, 12, 11, 9, 3, 11, 10, 5, 4, 4, 4, 4, 12, 6, 11, 7, 8, 5, 12, 5, 12, 7, 6, 12},
    {1, 8, 12, 9, 12, 11, 5, 6, 2, 9, 7, 10, 2, 10, 9, 5, 2, 8, 6, 11, 3, 7, 6, 11, 4, 4, 4, 4, 8, 11, 9, 5, 5, 10, 8, 7, 2, 7, 6, 10},
}};
// No scatters.
inline constexpr Table kStoredFree{{
    {1, 11, 9, 10, 10, 11, 10, 6, 11, 8, 11, 9, 9, 8, 12, 9, 8, 7, 11, 8, 3, 11, 5, 7, 4, 4, 4, 4, 6, 11, 5, 12, 5, 12, 8, 5, 12, 6, 7, 9},
    {1, 9, 5, 8, 9, 12, 5, 8, 10, 6, 7, 10, 12, 6, 5, 8, 11, 10, 12, 9, 3, 12, 6, 8, 4, 4, 4, 4, 7, 7, 6, 9, 11, 9, 5, 10, 7, 11, 10, 11},
    {1, 6, 9, 12, 5, 8, 12, 11, 11, 9, 12, 10, 9, 6, 5, 11, 10, 11, 7, 9, 3, 7, 10, 11, 4, 4, 4, 4, 8, 8, 7, 12, 9, 11, 6, 7, 11, 10, 8, 5},
    {1, 9, 5, 8, 9, 6, 10, 8, 10, 9, 6, 6, 12, 10, 6, 12, 12, 11, 8, 8, 3, 11, 9, 5, 4, 4, 4, 4, 5, 6, 8, 11, 11, 10, 7, 11, 7, 12, 8, 12},
    {1, 8, 5, 12, 6, 8, 6, 10, 12, 9, 11, 7, 12, 7, 11, 9, 5, 6, 12, 7, 3, 9, 7, 10, 4, 4, 4, 4, 8, 6, 5, 10, 10, 5, 12, 5, 7, 6, 11, 9},
}};
// The respin's two tables: no scatter, no copy daziv and no wild.
inline constexpr Table kStoredRespinA{{
    {9, 8, 12, 5, 10, 11, 10, 6, 11, 8, 11, 9, 9, 8, 12, 9, 8, 7, 11, 8, 4, 11, 5, 7, 4, 4, 4, 4, 4, 11, 5, 12, 5, 12, 8, 5, 12, 6, 7, 9},
    {4, 4, 4, 4, 9, 12, 5, 8, 10, 6, 7, 10, 12, 6, 5, 8, 11, 10, 12, 9, 4, 12, 6, 8, 4, 4, 4, 4, 4, 7, 6, 9, 11, 9, 5, 10, 7, 11, 10, 11},
    {4, 4, 4, 4, 5, 8, 12, 11, 11, 9, 12, 10, 9, 6, 5, 11, 10, 11, 7, 9, 4, 7, 10, 11, 4, 4, 4, 4, 4, 4, 7, 12, 9, 11, 6, 7, 11, 10, 8, 5},
    {8, 7, 6, 12, 9, 6, 10, 8, 10, 9, 6, 6, 12, 10, 6, 12, 12, 11, 8, 8, 4, 11, 9, 5, 4, 4, 4, 4, 4, 4, 8, 11, 11, 10, 7, 11, 7, 12, 8, 12},
    {6, 8, 7, 9, 6, 8, 6, 10, 12, 9, 11, 7, 12, 7, 11, 9, 5, 6, 12, 7, 4, 9, 7, 10, 4, 4, 4, 4, 4, 4, 5, 10, 10, 5, 12, 5, 7, 6, 11, 9},
}};
inline constexpr Table kStoredRespinB{{
    {5, 7, 9, 10, 4, 11, 10, 6, 11, 8, 11, 9, 4, 8, 12, 9, 8, 7, 11, 8, 9, 11, 5, 7, 9, 8, 12, 9, 4, 11, 5, 12, 5, 12, 8, 5, 12, 6, 7, 9},
    {6, 8, 5, 8, 4, 12, 5, 8, 10, 6, 7, 10, 4, 6, 5, 8, 11, 10, 12, 9, 10, 12, 6, 8, 12, 6, 5, 8, 4, 7, 6, 9, 11, 9, 5, 10, 7, 11, 10, 11},
    {7, 9, 9, 12, 4, 8, 12, 11, 11, 9, 12, 10, 4, 6, 5, 11, 10, 11, 7, 9, 8, 7, 10, 11, 9, 6, 5, 11, 4, 4, 7, 12, 9, 11, 6, 7, 11, 10, 8, 5},
    {10, 11, 5, 8, 4, 6, 10, 8, 10, 9, 6, 6, 4, 10, 6, 12, 12, 11, 8, 8, 7, 11, 9, 5, 12, 10, 6, 12, 4, 4, 8, 11, 11, 10, 7, 11, 7, 12, 8, 12},
    {12, 5, 5, 12, 4, 8, 6, 10, 12, 9, 11, 7, 4, 7, 11, 9, 5, 6, 12, 7, 6, 9, 7, 10, 12, 7, 11, 9, 4, 4, 5, 10, 10, 5, 12, 5, 7, 6, 11, 9},
}};
// clang-format on

// Shown, never spun: at stop 0 each reel fills the window with one symbol.
inline constexpr std::array<int, kStripLength - kStackLength> kDisplayTail{
    12, 8, 9, 11, 2, 6, 9,  10, 12, 10, 5, 6, 10, 11, 8,  9,  3,  11,
    8,  5, 4, 4,  4, 4, 11, 5,  7,  12, 9, 7, 12, 6,  12, 12, 12, 12};
constexpr Table displayTable(std::array<int, kReels> shown) {
    Table table{};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int entry = 0; entry < kStackLength; ++entry) table[reel][entry] = shown[reel];
        for (int entry = kStackLength; entry < kStripLength; ++entry)
            table[reel][entry] = kDisplayTail[entry - kStackLength];
    }
    return table;
}
inline constexpr Table kStoredDisplayBase = displayTable({Wild, CopyDaziv, Scatter, Daziv, Sickle});
inline constexpr Table kStoredDisplayFree = displayTable({Daziv, Daziv, Daziv, Daziv, Daziv});

constexpr Table inPlayOrder(const Table& stored) { return slot::readBackwards(stored, kFirstStoredEntry); }
inline constexpr Table kDisplayBase = inPlayOrder(kStoredDisplayBase);
inline constexpr Table kDisplayFree = inPlayOrder(kStoredDisplayFree);

// What decides the strips in play; drawn at each spin's start.
struct StripState {
    bool freeSpins = false;
    int freeSpinsLeft = 0;
    int stackBreakRoll = 0;  // 0 to 99; from 30 the top of every stack is another symbol
    std::array<int, kReels> stackBreakSymbols{Sickle, Sickle, Sickle, Sickle, Sickle};
    bool respin = false;
    int respinChoice = 0;   // 0: table A
    int copyDazivReel = 0;  // the one reel that keeps its copy daziv; 5 or 6 keep none

    bool operator==(const StripState&) const = default;
};

constexpr int kStackBreakFrom = 30;

// The stored table that a state makes; in play it is read backwards (inPlayOrder).
constexpr Table storedStrips(const StripState& state) {
    if (state.respin) return state.respinChoice != 0 ? kStoredRespinB : kStoredRespinA;
    Table table = state.freeSpins ? kStoredFree : kStoredBase;
    for (int reel = 0; reel < kReels; ++reel) {
        if (state.freeSpins) {
            // One more ninja a free spin: four with four left, eight with none.
            for (int k = 0; k <= kStackLength - 1 - state.freeSpinsLeft; ++k)
                table[reel][kStackGrowthEntry + k] = Daziv;
        }
        if (state.stackBreakRoll >= kStackBreakFrom)
            table[reel][kStackTopEntry] = state.stackBreakSymbols[reel];
        if (reel != state.copyDazivReel) table[reel][kCopyDazivEntry] = Jack;
    }
    return table;
}

// Multiples of the line bet for runs of two to five. The multi wilds and the copy daziv pay as the wild does.
inline constexpr slot::PayTable kPays{
    {Wild, {4, 24, 72, 240}},       {CopyDaziv, {4, 24, 72, 240}},  {MultiWild, {4, 24, 72, 240}},
    {MultiWild2, {4, 24, 72, 240}}, {MultiWild3, {4, 24, 72, 240}}, {MultiWild5, {4, 24, 72, 240}},
    {Daziv, {3, 20, 60, 200}},      {Sickle, {2, 18, 54, 180}},     {Sword, {1, 15, 45, 150}},
    {Shuriken, {0, 10, 30, 100}},   {Trident, {0, 7, 21, 70}},      {Ace, {0, 6, 18, 60}},
    {King, {0, 5, 15, 50}},         {Queen, {0, 4, 12, 40}},        {Jack, {0, 3, 9, 30}},
};

constexpr int multiplierOf(int symbol) {
    switch (symbol) {
        case MultiWild2: return 2;
        case MultiWild3: return 3;
        case MultiWild5: return 5;
        default: return 0;
    }
}
constexpr bool isMultiWild(int symbol) { return symbol >= MultiWild && symbol <= MultiWild5; }

// The better of a substituted run and a run of wilds, whose multipliers add up; ties go to the first.
inline constexpr slot::LineRules kLineRules{
    .wilds = {Wild, MultiWild, MultiWild2, MultiWild3, MultiWild5},
    .stoppers = Scatter,
    .multiplier = multiplierOf,
};

// Five wilds on a line win the jackpot and pay nothing there; at a jackpot party four leading ones do.
struct LinePays {
    constexpr Money operator()(const slot::Run& run, slot::Line line) const {
        if (run.symbol == Wild && run.count >= kReels - 1 && slot::isJackpotLine(line, party) &&
            (party || run.count == kReels))
            return 0;
        return kPays(run, line);
    }

    bool party = false;
};

inline slot::Run readLine(slot::Line line, bool party) {
    return slot::evaluateLine(line, kLineRules, LinePays{party});
}

// Shown with its cells lit: three or more, or two of one of the symbols up to the sword.
constexpr bool isShown(const slot::Run& run) {
    return run.count >= 3 || (run.count == 2 && run.symbol <= kMaxTwoOfAKindSymbol);
}

// Each multi wild is drawn from these ten.
inline constexpr std::array<int, 10> kMultiWildDraw{MultiWild2, MultiWild2, MultiWild2, MultiWild2,
                                                    MultiWild2, MultiWild3, MultiWild3, MultiWild3,
                                                    MultiWild5, MultiWild5};

// The respin's table A is taken with chance 1/2, then 1/5 from 8 sticky ninjas, 1/10 from 12.
constexpr int respinChoiceModulus(int stickyCells) { return stickyCells < 8 ? 2 : stickyCells < 12 ? 5 : 10; }

inline constexpr slot::Moduli kModuli{.hitUp = 65, .hitDown = 79, .freeSpinUp = 1057, .freeSpinDown = 36};

}  // namespace daziv
