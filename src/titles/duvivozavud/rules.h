// Duvivo Zavud: 20 lines without substitution, and a sixth reel that multiplies each winning line by what it
// shows in the row where the line ends.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace duvivozavud {

enum Symbol { Wild = 1, Scatter, TripleSeven, Seven, Bell, TripleBar, DoubleBar, Bar, Lemon, Apple, Cherry };
// The symbols of the sixth reel.
enum MultiplierSymbol { kMultiplierBase = 20, Times2 = 22, Times3 = 23, Times6 = 26, Times8 = 28 };

constexpr int kRows = 3;

inline constexpr slot::StripTable<5, 26> kStrips{{
    {8, 6, 1, 10, 9, 5, 2, 3, 11, 7, 4, 9, 5, 3, 10, 9, 6, 7, 11, 3, 8, 4, 7, 6, 4, 11},
    {6, 3, 1, 8, 9, 4, 5, 7, 4, 5, 10, 8, 10, 11, 3, 11, 7, 6, 10, 7, 11, 8, 2, 6, 5, 9},
    {9, 11, 1, 7, 3, 2, 9, 5, 5, 10, 5, 6, 8, 7, 4, 6, 8, 10, 3, 8, 4, 10, 3, 4, 11, 6},
    {7, 5, 1, 2, 10, 9, 11, 4, 10, 5, 9, 3, 6, 8, 9, 4, 9, 11, 7, 4, 8, 5, 3, 10, 6, 11},
    {9, 11, 1, 7, 9, 2, 5, 7, 8, 8, 10, 6, 10, 8, 11, 10, 3, 5, 6, 7, 11, 5, 3, 4, 3, 4},
}};

// The wild pays only as itself, and five win the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Wild, {8, 50, 600, 0}},  {TripleSeven, {4, 40, 120, 400}}, {Seven, {2, 25, 75, 250}},
    {Bell, {1, 18, 54, 180}}, {TripleBar, {0, 12, 36, 120}},    {DoubleBar, {0, 9, 27, 90}},
    {Bar, {0, 7, 21, 70}},    {Lemon, {0, 5, 15, 50}},          {Apple, {0, 4, 12, 40}},
    {Cherry, {0, 3, 9, 30}},
};

inline constexpr slot::LineRules kLineRules{.stoppers = Scatter};

inline constexpr slot::Moduli kModuli{.freeSpinUp = 100, .freeSpinDown = 50};

constexpr int kTriggerScatters = 3;

constexpr int freeSpinsFor(int scatters) {
    constexpr std::array kAwards{0, 0, 0, 3, 5, 10};
    return kAwards.at(scatters);
}

struct MultiplierReel {
    static constexpr std::array kStrip{Times6, Times8, Times3, Times2, Times3, Times2};
    static constexpr int kLength = kStrip.size();
    static constexpr int kFramesPerStep = 3;

    // 12 to 14 steps, from anywhere.
    static MultiplierReel launch(core::Random& random) {
        const int steps = 12 + random.mixedBelow(3);
        return {.position = random.mixedBelow(kLength), .stepsLeft = steps};
    }

    // The last step falls back instead of moving on.
    constexpr void tick() {
        if (stepsLeft == 0 || ++subStep < kFramesPerStep) return;
        subStep = 0;
        if (--stepsLeft > 0) position = (position + 1) % kLength;
    }
    constexpr MultiplierReel atRest() const {
        return {.position = (position + std::max(stepsLeft - 1, 0)) % kLength};
    }
    constexpr int symbol(int row) const { return kStrip[slot::wrap(position + row, kLength)]; }
    constexpr int multiplier(int row) const { return symbol(row) - kMultiplierBase; }

    int position = 0;  // of the bottom row
    int stepsLeft = 0;
    int subStep = 0;
};

// What the multipliers add to the lines that end in each row, in line bets.
using RowBonus = std::array<Money, kRows>;

inline RowBonus rowBonus(const slot::LineWins& wins, const MultiplierReel& reel) {
    RowBonus bonus{};
    for (const slot::LineWin& win : wins) {
        const int row = slot::kLines25[win.line].back();
        bonus[row] += win.pay * (reel.multiplier(row) - 1);
    }
    return bonus;
}

}  // namespace duvivozavud
