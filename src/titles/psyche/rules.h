// Psyche: 40 lines over four rows and strips of 40. Every zado wild lands with a multiplier of its own; two
// scatters on reels 1 and 3 hold both reels for a respin, two zado wilds hold every zado and psyche for one,
// and three scatters win four free spins with three bonus wilds that move before each of them.
#pragma once

#include <array>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace psyche {

enum Symbol {
    Jackpot = 1,  // five on a line win the jackpot
    Scatter,
    Zado,  // the wild; it carries a multiplier once it has landed
    Psyche,
    Nektar,
    Box,
    Harp,
    Candle,
    Ace,
    King,
    Queen,
    Jack,
    ZadoBase = 100,  // a zado with multiplier m is ZadoBase + m
    Zado1,
    Zado2,
    Zado3,
    Zado4,
    Zado5,
    BonusWild = 202,  // free spins only
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kStripLength = 40;
constexpr int kScatterThreshold = 3;
constexpr int kFreeSpinAward = 4;
// Runs of two are shown only up to the nektar.
constexpr int kFirstUnshownPair = Box;

using Table = slot::StripTable<kReels, kStripLength>;

// All five in play order.
// clang-format off
inline constexpr Table kRestingStrips{{
    {3, 3, 4, 3, 12, 8, 9, 11, 2, 6, 9, 10, 12, 10, 5, 6, 10, 11, 8, 9, 3, 11, 8, 5, 4, 4, 4, 4, 11, 5, 7, 12, 9, 7, 12, 6, 12, 12, 12, 12},
    {3, 4, 4, 4, 12, 8, 9, 11, 2, 6, 9, 10, 12, 10, 5, 6, 10, 11, 8, 9, 3, 11, 8, 5, 4, 4, 4, 4, 11, 5, 7, 12, 9, 7, 12, 6, 12, 12, 12, 12},
    {4, 4, 4, 3, 12, 8, 9, 11, 2, 6, 9, 10, 12, 10, 5, 6, 10, 11, 8, 9, 3, 11, 8, 5, 4, 4, 4, 4, 11, 5, 7, 12, 9, 7, 12, 6, 12, 12, 12, 12},
    {3, 4, 4, 4, 12, 8, 9, 11, 2, 6, 9, 10, 12, 10, 5, 6, 10, 11, 8, 9, 3, 11, 8, 5, 4, 4, 4, 4, 11, 5, 7, 12, 9, 7, 12, 6, 12, 12, 12, 12},
    {3, 3, 4, 3, 12, 8, 9, 11, 2, 6, 9, 10, 12, 10, 5, 6, 10, 11, 8, 9, 3, 11, 8, 5, 4, 4, 4, 4, 11, 5, 7, 12, 9, 7, 12, 6, 12, 12, 12, 12},
}};
// Base game.
inline constexpr Table kStripsA{{
    {1, 12, 7, 4, 2, 10, 7, 6, 2, 5, 8, 11, 3, 11, 9, 8, 3, 11, 12, 8, 12, 8, 6, 5, 10, 4, 4, 4, 9, 5, 10, 6, 10, 6, 9, 7, 9, 5, 11, 7},
    {1, 7, 11, 10, 11, 12, 8, 6, 10, 5, 6, 7, 11, 8, 10, 6, 9, 12, 5, 8, 8, 4, 9, 12, 12, 4, 4, 4, 12, 9, 7, 5, 10, 11, 9, 5, 1, 11, 7, 6},
    {1, 8, 6, 9, 2, 10, 5, 12, 2, 6, 7, 11, 3, 6, 11, 7, 3, 5, 6, 7, 12, 9, 8, 11, 10, 4, 4, 4, 8, 7, 9, 10, 8, 4, 11, 5, 10, 5, 12, 9},
    {1, 12, 6, 10, 6, 5, 10, 5, 11, 5, 12, 7, 10, 5, 9, 8, 11, 8, 7, 9, 11, 4, 7, 10, 12, 4, 4, 4, 12, 11, 7, 9, 6, 12, 9, 8, 6, 11, 8, 10},
    {1, 5, 7, 9, 2, 7, 10, 8, 2, 5, 9, 10, 12, 11, 8, 4, 3, 9, 11, 7, 12, 10, 6, 8, 12, 4, 4, 4, 8, 10, 11, 6, 12, 5, 9, 6, 11, 6, 7, 5},
}};
// Free spins: no scatters.
inline constexpr Table kStripsB{{
    {1, 6, 8, 11, 3, 11, 5, 7, 3, 6, 9, 5, 12, 8, 7, 12, 12, 8, 10, 5, 11, 6, 10, 9, 11, 4, 4, 4, 12, 9, 11, 8, 12, 6, 7, 10, 5, 10, 9, 7},
    {1, 7, 10, 8, 12, 6, 9, 5, 12, 6, 11, 8, 12, 7, 9, 11, 11, 9, 5, 10, 12, 7, 12, 6, 12, 4, 4, 4, 6, 11, 10, 8, 11, 5, 9, 7, 1, 10, 8, 5},
    {1, 9, 12, 7, 3, 6, 12, 10, 3, 9, 6, 8, 3, 5, 7, 5, 12, 5, 9, 11, 11, 8, 10, 5, 12, 4, 4, 4, 7, 8, 11, 6, 10, 9, 11, 6, 10, 11, 7, 8},
    {1, 11, 9, 6, 12, 8, 5, 9, 12, 5, 10, 8, 12, 5, 11, 6, 11, 7, 10, 6, 12, 6, 12, 8, 10, 4, 4, 4, 9, 11, 7, 12, 7, 10, 5, 9, 12, 7, 8, 11},
    {1, 8, 12, 7, 3, 6, 11, 7, 3, 12, 6, 5, 3, 8, 9, 10, 3, 6, 7, 10, 12, 8, 11, 5, 11, 4, 4, 4, 9, 5, 11, 9, 11, 5, 10, 8, 10, 6, 7, 9},
}};
// Base game, during a respin.
inline constexpr Table kStripsC{{
    {1, 12, 7, 4, 12, 10, 7, 6, 12, 5, 8, 11, 12, 11, 9, 8, 3, 11, 12, 8, 12, 8, 6, 5, 10, 4, 4, 4, 9, 5, 10, 6, 10, 6, 9, 7, 9, 5, 11, 7},
    {1, 7, 11, 10, 11, 12, 8, 6, 10, 5, 6, 7, 11, 8, 10, 6, 9, 12, 5, 8, 8, 4, 9, 12, 12, 4, 4, 4, 12, 9, 7, 5, 10, 11, 9, 5, 1, 11, 7, 6},
    {1, 8, 6, 9, 12, 10, 5, 12, 12, 6, 7, 11, 3, 6, 11, 7, 3, 5, 6, 7, 12, 9, 8, 11, 10, 4, 4, 4, 8, 7, 9, 10, 8, 4, 11, 5, 10, 5, 12, 9},
    {1, 12, 6, 10, 6, 5, 10, 5, 11, 5, 12, 7, 10, 5, 9, 8, 11, 8, 7, 9, 11, 4, 7, 10, 12, 4, 4, 4, 12, 11, 7, 9, 6, 12, 9, 8, 6, 11, 8, 10},
    {1, 5, 7, 9, 2, 7, 10, 8, 2, 5, 9, 10, 2, 11, 8, 4, 3, 9, 11, 7, 12, 10, 6, 8, 12, 4, 4, 4, 8, 10, 11, 6, 12, 5, 9, 6, 11, 6, 7, 5},
}};
// Free spins, during a respin.
inline constexpr Table kStripsD{{
    {1, 6, 8, 11, 3, 11, 5, 7, 3, 6, 9, 5, 12, 8, 7, 12, 12, 8, 10, 5, 11, 6, 10, 9, 11, 4, 4, 4, 12, 9, 11, 8, 12, 6, 7, 10, 5, 10, 9, 7},
    {1, 7, 10, 8, 12, 6, 9, 5, 12, 6, 11, 8, 12, 7, 9, 11, 11, 9, 5, 10, 12, 7, 12, 6, 12, 4, 4, 4, 6, 12, 10, 8, 11, 5, 9, 7, 1, 10, 8, 5},
    {1, 9, 12, 7, 3, 6, 12, 10, 3, 9, 6, 8, 12, 5, 7, 5, 12, 5, 9, 11, 11, 8, 10, 5, 12, 4, 4, 4, 7, 11, 8, 6, 10, 9, 11, 6, 10, 11, 7, 8},
    {1, 11, 9, 6, 12, 8, 5, 9, 12, 5, 10, 8, 12, 5, 11, 6, 11, 7, 10, 6, 12, 6, 12, 8, 10, 4, 4, 4, 9, 11, 7, 12, 7, 10, 5, 9, 12, 7, 8, 11},
    {1, 8, 12, 7, 3, 6, 11, 7, 3, 12, 11, 5, 12, 8, 9, 10, 12, 6, 7, 10, 6, 8, 11, 5, 12, 4, 4, 4, 9, 5, 11, 9, 11, 5, 10, 8, 10, 6, 7, 9},
}};
// clang-format on

constexpr const Table& playingStrips(bool freeSpins, bool respin) {
    if (respin) return freeSpins ? kStripsD : kStripsC;
    return freeSpins ? kStripsB : kStripsA;
}

// Multiples of the line bet for runs of two to five. Every wild pays as the zado.
inline constexpr slot::PayTable kPays{
    {Jackpot, {2, 14, 42, 140}}, {Zado, {2, 14, 42, 140}},      {Zado1, {2, 14, 42, 140}},
    {Zado2, {2, 14, 42, 140}},   {Zado3, {2, 14, 42, 140}},     {Zado4, {2, 14, 42, 140}},
    {Zado5, {2, 14, 42, 140}},   {BonusWild, {2, 14, 42, 140}}, {Psyche, {1, 10, 30, 100}},
    {Nektar, {1, 8, 24, 80}},    {Box, {0, 7, 21, 70}},         {Harp, {0, 6, 18, 60}},
    {Candle, {0, 5, 15, 50}},    {Ace, {0, 4, 12, 40}},         {King, {0, 3, 9, 30}},
    {Queen, {0, 2, 6, 20}},      {Jack, {0, 1, 3, 10}},
};

constexpr bool wild_Check(int symbol) {
    return symbol == Zado || (symbol >= Zado1 && symbol <= Zado5) || symbol == BonusWild;
}
// A landed zado's multiplier; 0 for every other symbol.
constexpr int multiplierOf(int symbol) { return symbol >= Zado2 && symbol <= Zado5 ? symbol - ZadoBase : 0; }
// What starts and is held by the zado/psyche respin: the zado as it landed or with its multiplier.
constexpr bool zado_check(int symbol) { return symbol == Zado || (symbol >= Zado2 && symbol <= Zado4); }
constexpr bool fix_Check(int symbol) { return zado_check(symbol) || symbol == Psyche || symbol == BonusWild; }

// The better of a substituted run and a run of wilds, by their multiplied pays; ties go to the first.
inline constexpr slot::LineRules kLineRules{
    .wilds = {Zado, Zado1, Zado2, Zado3, Zado4, Zado5, BonusWild},
    .stoppers = Scatter,
    .multiplier = multiplierOf,
};

// Five jackpot symbols on a line win the jackpot and pay nothing there; at a jackpot party four leading
// ones do. A run of them with wilds in it pays as the table says.
struct LinePays {
    constexpr Money operator()(const slot::Run& run, slot::Line line) const {
        if (run.symbol == Jackpot && run.count >= kReels - 1 && slot::isJackpotLine(line, party, Jackpot))
            return 0;
        return kPays(run, line);
    }

    bool party = false;
};

inline slot::Run readLine(slot::Line line, bool party = false) {
    return slot::evaluateLine(line, kLineRules, LinePays{party});
}

// The steering's quick look at a line: the substituted run alone, without multipliers. A scatter after the
// leading wilds becomes the run's symbol there, so such a line pays nothing in this look.
constexpr Money quickLinePay(slot::Line line, bool party = false) {
    int symbol = line[0];
    int count = 1;
    for (int reel = 1; reel < kReels && symbol != Scatter; ++reel) {
        const int next = line[reel];
        if (wild_Check(symbol) && !wild_Check(next)) symbol = next;
        if (next != symbol && !wild_Check(next)) break;
        ++count;
    }
    return LinePays{party}({symbol, count}, line);
}

// Shown with its cells lit: three or more, or two of the symbols below the box.
constexpr bool isShown(const slot::Run& run) {
    return run.count >= 3 || (run.count == 2 && run.symbol < kFirstUnshownPair);
}

// The multiplier a landing zado takes, drawn from these.
inline constexpr std::array<int, 10> kBaseMultipliers{2, 2, 2, 2, 3, 3, 3, 3, 4, 4};
inline constexpr std::array<int, 20> kFreeSpinMultipliers{2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                                          2, 2, 2, 2, 2, 2, 2, 2, 3, 4};

inline constexpr slot::Moduli kModuli{.hitUp = 72, .hitDown = 65, .freeSpinUp = 1846, .freeSpinDown = 63};

}  // namespace psyche
