// Dadorur: 25 lines, multiplier wilds whose multipliers turn with the strips from spin to spin, a respin that
// holds two or more of them, and free spins whose fires raise an all-wins bonus.
#pragma once

#include <algorithm>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace dadorur {

enum Symbol {
    Wild = 1,
    Scatter,
    Sevens,
    RaEye,
    Eagle,
    Beetle,
    Ankh,
    Cat,
    Bracelet,
    Snake,
    Lotus,
    MultiWild,  // stands on reels 2 to 4 only
    HeldWild,   // drawn over a held cell, never on a strip
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 26;
// The reels that can hold a multiplier wild.
constexpr int kFirstMultiReel = 1;
constexpr int kMultiReels = 3;
constexpr int kWildsToHold = 2;
constexpr int kFreeSpinsForThree = 8;
constexpr int kFreeSpinsForMore = 10;
constexpr int kScattersToTrigger = 3;

using Table = slot::StripTable<kReels, kStripLength>;

// In play order, each from position 0.
inline constexpr Table kOpeningStrips{{
    {8, 6, 1, 2, 9, 3, 5, 3, 11, 7, 4, 9, 5, 3, 10, 9, 6, 7, 2, 3, 8, 4, 7, 6, 4, 11},
    {6, 12, 1, 12, 2, 4, 5, 7, 4, 5, 10, 8, 2, 9, 3, 11, 7, 6, 10, 7, 11, 8, 10, 6, 5, 2},
    {9, 12, 1, 12, 2, 3, 9, 5, 4, 11, 5, 6, 8, 7, 4, 6, 8, 10, 2, 8, 11, 10, 3, 4, 11, 6},
    {7, 12, 1, 12, 2, 9, 11, 4, 10, 5, 9, 3, 6, 8, 9, 4, 11, 6, 7, 4, 8, 5, 3, 10, 6, 2},
    {9, 11, 1, 2, 9, 11, 5, 7, 2, 8, 3, 6, 10, 8, 11, 10, 3, 5, 6, 7, 2, 5, 8, 4, 3, 4},
}};
inline constexpr Table kStrips{{
    {4, 8, 1, 5, 9, 10, 11, 3, 6, 7, 8, 9, 5, 4, 6, 5, 7, 3, 9, 7, 11, 10, 8, 11, 10, 6},
    {9, 6, 1, 11, 5, 8, 2, 5, 7, 10, 11, 7, 4, 8, 3, 4, 7, 9, 6, 11, 10, 3, 12, 11, 10, 8},
    {3, 4, 1, 7, 11, 2, 9, 6, 7, 5, 3, 11, 9, 10, 8, 11, 4, 10, 5, 8, 12, 6, 9, 8, 7, 10},
    {7, 5, 1, 2, 4, 9, 11, 12, 7, 8, 9, 3, 6, 8, 9, 10, 11, 7, 4, 10, 8, 5, 3, 10, 6, 11},
    {7, 11, 1, 10, 4, 8, 5, 10, 2, 6, 8, 7, 6, 2, 9, 11, 7, 9, 10, 11, 5, 3, 4, 9, 3, 8},
}};
// No scatter: free spins are never won again in free spins.
inline constexpr Table kFreeSpinStrips{{
    {4, 8, 1, 11, 9, 5, 8, 3, 11, 7, 4, 6, 5, 7, 10, 9, 6, 3, 7, 10, 8, 9, 5, 6, 3, 11},
    {10, 9, 1, 8, 7, 11, 5, 7, 4, 9, 6, 8, 10, 11, 3, 4, 9, 10, 6, 4, 5, 8, 3, 11, 5, 12},
    {9, 8, 1, 5, 11, 6, 7, 5, 3, 10, 9, 6, 8, 12, 4, 11, 9, 10, 11, 5, 7, 10, 3, 4, 8, 6},
    {7, 5, 1, 6, 4, 9, 11, 7, 10, 8, 9, 3, 6, 4, 9, 12, 11, 7, 4, 10, 8, 5, 3, 10, 6, 11},
    {9, 4, 1, 9, 6, 11, 10, 7, 4, 8, 10, 6, 5, 8, 6, 10, 3, 11, 8, 7, 11, 5, 9, 4, 3, 7},
}};

// The multipliers that the wilds on the strips deal out in turn; the cycle is nine long.
constexpr int kCycleLength = 9;
using MultiCycle = std::array<int, kCycleLength>;
inline constexpr MultiCycle kCycle{2, 3, 3, 4, 2, 4, 2, 2, 3};
inline constexpr MultiCycle kFreeSpinCycle{2, 3, 2, 4, 2, 4, 2, 2, 3};

inline constexpr slot::Moduli kModuli{.hitUp = 56, .hitDown = 59, .freeSpinUp = 1800, .freeSpinDown = 62};

// Multiples of the line bet for two to five; the wild's row is the multiplier wild's too.
inline constexpr slot::PayTable kPays{
    {Wild, {1, 15, 45, 150}}, {Sevens, {1, 12, 36, 120}}, {RaEye, {0, 10, 30, 100}},
    {Eagle, {0, 8, 24, 80}},  {Beetle, {0, 7, 21, 70}},   {Ankh, {0, 6, 18, 60}},
    {Cat, {0, 4, 12, 40}},    {Bracelet, {0, 3, 9, 30}},  {Snake, {0, 2, 6, 20}},
    {Lotus, {0, 1, 3, 10}},
};

// What the fires lit so far add to a free spin's win, in wins: once from the second, twice from the fourth,
// three times from the sixth.
constexpr int allWinsFactor(int fires) {
    constexpr int kTopFactor = 3;
    return std::min(fires / 2, kTopFactor);
}

// The multiplier of reels 2, 3 and 4.
using ReelMultipliers = std::array<int, kMultiReels>;

struct Dealt {
    ReelMultipliers multipliers{};
    int cycleIndex = 0;
};

// Each wild on the strips, reel after reel and from position 0, takes the cycle on by one; a reel's
// multiplier is the entry its last wild took. So the multipliers turn from spin to spin.
constexpr Dealt dealMultipliers(const Table& strips, const MultiCycle& cycle, int cycleIndex,
                                ReelMultipliers multipliers) {
    for (int reel = 0; reel < kReels; ++reel) {
        for (const int symbol : strips[reel]) {
            if (symbol != Wild && symbol != MultiWild) continue;
            if (reel >= kFirstMultiReel && reel < kFirstMultiReel + kMultiReels)
                multipliers[reel - kFirstMultiReel] = cycle[(cycleIndex + reel + 1) % kCycleLength];
            cycleIndex = (cycleIndex + 1) % kCycleLength;
        }
    }
    return {multipliers, cycleIndex};
}

constexpr bool isWild(int symbol) { return symbol == Wild || symbol == MultiWild; }
constexpr bool isRegular(int symbol) { return symbol >= Sevens && symbol <= Lotus; }

// One line, read once from the left.
struct LineRead {
    int symbol = 0;
    int count = 0;
    Money pay = 0;  // in line bets, before the multipliers
    bool jackpot = false;
    std::array<int, kReels> multipliers{};  // of the multiplier wilds counted, by reel; 0 elsewhere

    constexpr int multiplierSum() const {
        int sum = 0;
        for (const int m : multipliers) sum += m;
        return sum;
    }
    // Whether the line goes into the hits.
    constexpr bool isHit() const {
        return count >= 3 || (count == 2 && (symbol == Wild || symbol == Sevens || symbol == MultiWild));
    }
};

// The line's symbol is chosen as it is read: the first regular symbol after a run of wilds takes over where
// its line pays at least what the wilds' would, and a wild ahead lets a lone other symbol join the run. With
// the party's four-wild jackpot four leading wilds stay wilds. `factor(reel)` is a multiplier wild's there.
template <class Factor>
constexpr LineRead readLine(slot::Line s, bool party, const Factor& factor) {
    LineRead read{s[0]};
    if (s[0] == Scatter) return read;
    int& symbol = read.symbol;
    int& n = read.count;
    int run = 0;  // the leading wilds, when the line starts with a plain one
    for (int k = 0; k < kReels; ++k) {
        const int cur = s[k];
        if (cur == Scatter) break;
        if (s[0] == Wild && run == k && isWild(cur)) ++run;
        if (isWild(symbol)) {
            if ((k == 1 && isRegular(cur)) || (run == 4 && cur >= Sevens && cur <= Ankh && !party) ||
                (run == 3 &&
                 ((cur >= Sevens && cur <= Ankh) || (cur >= Sevens && cur <= Snake && s[4] == cur))) ||
                (run == 2 && cur != Wild))
                symbol = cur;
        }
        if (cur == symbol || isWild(cur)) {
            ++n;
            if (cur == MultiWild) read.multipliers[k] = factor(k);
        } else if (isWild(symbol) && k < kReels - 1 && isWild(s[k + 1])) {
            if (cur == Lotus && n == 3) break;
            symbol = cur;
            ++n;
        } else {
            break;
        }
    }
    const auto leadingWilds = slot::leadingCount(s, Wild);
    if (isWild(symbol) && ((n == 5 && symbol == Wild && leadingWilds == 5) ||
                           (n == 4 && party && symbol == Wild && leadingWilds >= 4))) {
        read.jackpot = true;
        return read;
    }
    read.pay = kPays.pay(isWild(symbol) ? Wild : symbol, n);
    return read;
}

}  // namespace dadorur
