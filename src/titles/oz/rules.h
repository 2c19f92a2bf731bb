// Oz: five reels of three rows on 25 lines, read left to right and, in free spins, right to left as well.
// Dorothy is the wild, five of her on a line the jackpot; the red shoe on the middle reel is a wild that
// draws a multiplier at every spin; four Oz symbols fix themselves for a respin; three scatters give five
// free spins on strips of their own.
#pragma once

#include <array>

#include "core/money.h"
#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace oz {

enum Symbol {
    Dorothy = 1,  // the wild
    Scatter = 2,
    RedShoe = 3,  // on the strips; in play 100 + its multiplier
    OzSymbol = 4,
    Scarecrow = 5,
    TinMan = 6,
    Lion = 7,
    Toto = 8,
    Ace = 9,
    King = 10,
    Queen = 11,
    Jack = 12,
    FixedOz = 14,  // the overlay of a respin, which counts as Oz
};

// A red shoe with its multiplier: 100 + m. The overlay of a respin is always x2.
constexpr int kShoe = 100;
constexpr int kFixedShoe = 202;
constexpr int kShoeX2 = 102;
constexpr bool isWildValue(int value) { return value == Dorothy || value > kShoe; }
constexpr int multiplierOf(int value) { return value % kShoe; }

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 26;
constexpr int kLineCount = 25;
constexpr int kFreeSpins = 5;
constexpr int kTriggeringScatters = 3;
constexpr int kRespinOzSymbols = 4;

// As the reels list them: display position q shows entry (2 - q) mod 26, so they run down the screen.
constexpr int kStoredFirst = 2;
using StoredStrips = slot::StripTable<kReels, kStripLength>;

// Shown when the machine opens, never drawn from.
inline constexpr StoredStrips kStoredInitialStrips{{
    {1, 2, 7, 11, 11, 10, 10, 10, 10, 9, 9, 9, 9, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {1, 4, 8, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {1, 3, 9, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {1, 5, 10, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {1, 6, 11, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
}};

inline constexpr StoredStrips kStoredBaseStrips{{
    {1, 6, 9, 10, 4, 5, 10, 11, 7, 6, 5, 8, 9, 12, 7, 8, 6, 11, 12, 7, 8, 12, 5, 4, 9, 10},
    {1, 5, 8, 11, 9, 10, 2, 7, 8, 9, 4, 5, 8, 7, 6, 11, 10, 6, 2, 12, 9, 4, 12, 10, 11, 4},
    {1, 12, 8, 4, 10, 9, 11, 5, 9, 2, 6, 3, 11, 5, 4, 7, 12, 3, 8, 2, 10, 7, 11, 4, 12, 6},
    {1, 4, 6, 9, 4, 10, 7, 2, 8, 5, 2, 11, 6, 2, 7, 12, 6, 8, 4, 10, 5, 12, 9, 2, 11, 5},
    {1, 5, 12, 7, 9, 12, 4, 8, 10, 11, 7, 8, 6, 9, 8, 5, 11, 10, 4, 6, 7, 9, 12, 5, 11, 10},
}};

// No scatter: free spins never give more.
inline constexpr StoredStrips kStoredFreeSpinStrips{{
    {1, 10, 6, 8, 11, 5, 12, 8, 9, 10, 6, 11, 5, 7, 4, 6, 10, 7, 4, 11, 7, 9, 8, 12, 9, 12},
    {1, 9, 11, 12, 7, 4, 12, 8, 6, 12, 7, 6, 5, 8, 7, 9, 8, 10, 11, 4, 12, 10, 4, 11, 5, 10},
    {1, 8, 12, 10, 11, 5, 4, 10, 5, 9, 3, 10, 8, 5, 9, 6, 3, 7, 8, 3, 7, 4, 11, 6, 4, 12},
    {1, 10, 4, 8, 9, 5, 8, 6, 9, 10, 8, 9, 11, 4, 5, 12, 6, 11, 7, 12, 5, 6, 7, 4, 11, 7},
    {1, 9, 11, 12, 10, 4, 5, 11, 6, 7, 8, 9, 6, 8, 10, 7, 11, 12, 9, 5, 6, 9, 10, 4, 5, 12},
}};

// In play order: position q, shown in row 0 when the reel rests at q.
inline constexpr StoredStrips kInitialStrips = slot::readBackwards(kStoredInitialStrips, kStoredFirst);
inline constexpr StoredStrips kBaseStrips = slot::readBackwards(kStoredBaseStrips, kStoredFirst);
inline constexpr StoredStrips kFreeSpinStrips = slot::readBackwards(kStoredFreeSpinStrips, kStoredFirst);

// The multipliers a red shoe can take, each drawn with chance 1/6: x2 has 1/2.
inline constexpr std::array<int, 6> kMultiplyValues{2, 2, 2, 3, 4, 8};

// Rows of reels 0 to 4, row 0 at the bottom.
inline constexpr std::array<slot::PayLine, kLineCount> kPayLines{{
    {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0},
    {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {1, 2, 1, 0, 1},
    {1, 0, 1, 2, 1}, {2, 1, 1, 1, 2}, {0, 1, 1, 1, 0}, {2, 1, 2, 1, 2}, {0, 1, 0, 1, 0},
    {1, 1, 2, 1, 1}, {1, 1, 0, 1, 1}, {2, 2, 0, 2, 2}, {0, 0, 2, 0, 0}, {2, 0, 0, 0, 2},
    {0, 2, 2, 2, 0}, {2, 2, 1, 2, 2}, {0, 0, 1, 0, 0}, {1, 2, 1, 2, 1}, {1, 0, 1, 0, 1},
}};

// In line bets, for runs of 2 to 5 of the line's symbol.
inline constexpr slot::PayTable kPays{{
    {Dorothy, {2, 30, 90, 300}},
    {OzSymbol, {1, 15, 45, 150}},
    {Scarecrow, {0, 12, 36, 120}},
    {TinMan, {0, 10, 30, 100}},
    {Lion, {0, 8, 24, 80}},
    {Toto, {0, 6, 18, 60}},
    {Ace, {0, 4, 12, 40}},
    {King, {0, 3, 9, 30}},
    {Queen, {0, 2, 6, 20}},
    {Jack, {0, 1, 3, 10}},
}};

using LineValues = std::array<int, kReels>;

// What a line's values make: the symbol it resolved to, its run from the start and the multipliers of the
// red shoes in that run, added up.
struct LineRun {
    int symbol = 0;
    int count = 1;
    int bonus = 0;

    bool pays() const { return count >= 3 || (count == 2 && symbol <= OzSymbol); }
    bool operator==(const LineRun&) const = default;
};

// A leading wild takes the first line symbol that follows it, or, after a run of wilds, one that is worth
// more to it; a scatter ends every line.
constexpr LineRun evaluateLine(LineValues line) {
    for (int& value : line) {
        if (value == FixedOz) value = OzSymbol;
    }
    LineRun run{.symbol = line[0]};
    bool lead = line[0] == Dorothy;
    int wilds = lead ? 1 : 0;
    const auto next = [&](int k) { return k < kReels - 1 ? line[k + 1] : -1; };
    for (int k = 1; k < kReels; ++k) {
        const int v = line[k];
        if (v == Scatter) break;
        if (lead) {
            if (isWildValue(v)) {
                ++wilds;
            } else {
                lead = false;
            }
        }
        int& s = run.symbol;
        if (s == Dorothy && k == 1 && v >= OzSymbol && v <= Jack) s = v;
        if (s == Dorothy) {
            const bool high = v >= OzSymbol && v <= TinMan;
            if (wilds == 4 && high) s = v;
            if (wilds == 3 && (high || (v <= King && v == next(k)))) s = v;
            if (wilds == 2 && ((v >= OzSymbol && v <= Queen) || v == next(k))) s = v;
        }
        if (v == s || isWildValue(v)) {
            ++run.count;
            if (v > kShoe) run.bonus += multiplierOf(v);
            continue;
        }
        if (s != Dorothy) break;
        if (k == kReels - 1 || next(k) != Dorothy || (v >= Queen && run.count == 3)) break;
        s = v;
        ++run.count;
    }
    return run;
}

// In line bets; 0 for a symbol outside the table. Five plain wilds are the jackpot and pay nothing here.
constexpr Money payOf(int symbol, int count) { return kPays.pay(symbol, count); }

constexpr bool isFivePlainWilds(const LineValues& line) {
    for (const int value : line) {
        if (value != Dorothy) return false;
    }
    return true;
}

}  // namespace oz
