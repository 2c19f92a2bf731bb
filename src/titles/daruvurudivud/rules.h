// Daruv ur Udivud: 20 lines without a wild, a multiplier wheel for every paid win, and free spins whose total
// goes on a bonus wheel.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace daruvurudivud {

enum Symbol { Jack = 1, Wheel, TripleSeven, Seven, Bell, TripleBar, DoubleBar, Bar, Lemon, Apple, Cherry };

inline constexpr slot::StripTable<5, 26> kStrips{{
    {8, 6, 1, 10, 9, 2, 5, 3, 11, 7, 4, 9, 5, 3, 10, 9, 6, 7, 2, 3, 8, 4, 7, 6, 4, 11},
    {6, 3, 1, 8, 9, 4, 5, 7, 4, 5, 10, 8, 2, 9, 3, 11, 7, 6, 10, 7, 11, 8, 10, 6, 5, 2},
    {9, 2, 1, 7, 3, 2, 9, 5, 4, 11, 5, 6, 8, 7, 4, 6, 8, 10, 3, 8, 5, 10, 3, 4, 11, 6},
    {7, 5, 1, 2, 10, 9, 11, 4, 10, 5, 9, 3, 6, 8, 9, 4, 11, 2, 7, 4, 8, 5, 3, 10, 6, 2},
    {9, 11, 1, 7, 9, 11, 5, 7, 2, 8, 3, 6, 10, 8, 11, 10, 3, 5, 6, 7, 2, 5, 8, 4, 3, 4},
}};

// Without wheels, so a series is never extended.
inline constexpr slot::StripTable<5, 26> kFreeSpinStrips{{
    {8, 6, 1, 10, 9, 11, 5, 3, 11, 7, 4, 9, 5, 3, 10, 9, 6, 7, 11, 5, 8, 4, 7, 6, 4, 11},
    {6, 3, 1, 8, 9, 4, 5, 7, 4, 5, 10, 8, 4, 9, 3, 11, 7, 6, 10, 7, 11, 8, 10, 6, 5, 11},
    {9, 11, 1, 7, 3, 11, 9, 5, 4, 11, 5, 6, 8, 7, 4, 6, 8, 10, 3, 8, 5, 10, 3, 4, 11, 6},
    {7, 5, 1, 3, 10, 9, 11, 4, 10, 5, 9, 10, 6, 8, 9, 4, 11, 11, 7, 4, 8, 5, 3, 10, 6, 11},
    {9, 11, 1, 7, 9, 11, 5, 7, 11, 8, 4, 6, 10, 8, 11, 10, 3, 5, 6, 7, 11, 5, 8, 4, 3, 4},
}};

// Five jacks win the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Jack, {8, 50, 600, 0}},  {TripleSeven, {4, 40, 120, 400}}, {Seven, {2, 25, 75, 250}},
    {Bell, {1, 18, 54, 180}}, {TripleBar, {0, 12, 36, 120}},    {DoubleBar, {0, 9, 27, 90}},
    {Bar, {0, 7, 21, 70}},    {Lemon, {0, 5, 15, 50}},          {Apple, {0, 4, 12, 40}},
    {Cherry, {0, 3, 9, 30}},
};

inline constexpr slot::LineRules kLineRules{.stoppers = Wheel};

inline constexpr slot::Moduli kModuli{.freeSpinUp = 1530, .freeSpinDown = 50};

constexpr int kFreeSpins = 10;

constexpr Money scatterAward(int wheels, Money totalBet) {
    return wheels < 4 ? 0 : wheels == 5 ? totalBet : totalBet / 2;
}

// The band of multipliers above the reels.
struct MultiplierWheel {
    static constexpr std::array kTenths{80, 20, 10, 80, 20, 15, 40, 10, 40, 20, 10, 15};
    static constexpr int kSegments = kTenths.size();
    static constexpr int kPointer = 3;  // segments on from the position
    static constexpr int kFramesPerStep = 3;

    // The title steers its return here, not on the reels: each point of the hit ratio below 100 sends one
    // turn in 65 to a x1.
    void launch(int hitRatio, core::Random& random) {
        constexpr std::array kSingleStops{4, 7, 11};
        constexpr int kTwoTurns = 2 * kSegments;
        const auto draw = [&](int limit) { return random.next() / 10'000 % limit; };
        const bool isSteered = hitRatio < slot::kNeutralRatio && draw(65) < slot::kNeutralRatio - hitRatio;
        stepsLeft = kTwoTurns + (isSteered ? kSingleStops[draw(kSingleStops.size())] - position
                                           : random.mixedBelow(kSegments));
        frame = 0;
    }

    constexpr void tick() {
        if (stepsLeft == 0 || ++frame < kFramesPerStep) return;
        frame = 0;
        --stepsLeft;
        position = (position + 1) % kSegments;
    }
    // Of the segment that will be under the pointer when it has stopped.
    constexpr int restingTenths() const { return kTenths[(position + stepsLeft + kPointer) % kSegments]; }

    int position = 0;
    int stepsLeft = 0;
    int frame = 0;
};

// Each line is rounded down by itself.
inline Money multipliedWin(const slot::LineWins& wins, Money lineBet, int tenths) {
    Money total = 0;
    for (const slot::LineWin& win : wins) total += win.pay * lineBet * tenths / 10;
    return total;
}

inline constexpr std::array kBonusWheel{10, 2, 3, 6, 8, 4, 10, 5, 8, 3, 0, 20,
                                        2,  6, 4, 5, 8, 3, 10, 6, 4, 8, 5, 2};
constexpr int kBonusSegments = kBonusWheel.size();

struct BonusSpin {
    int segment = 0;
    int value = 0;  // multiplies the amount
};

// The first wheel loses once in 100. On the second, even segments double and odd ones lose, 51 times in 100.
inline BonusSpin drawBonusSpin(bool isFirst, core::Random& random) {
    constexpr int kZeroSegment = 10;
    constexpr int kLosingRolls = 51;
    const int roll = 1 + random.below(100);
    if (isFirst && roll == 100) return {kZeroSegment, 0};
    const bool loses = roll <= kLosingRolls;
    int segment = random.below(kBonusSegments);
    while (isFirst ? segment == kZeroSegment : (segment % 2 == 1) != loses)
        segment = random.below(kBonusSegments);
    return {segment, isFirst ? kBonusWheel[segment] : loses ? 0 : 2};
}

}  // namespace daruvurudivud
