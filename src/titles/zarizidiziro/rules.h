// A night on the Strip, on 25 lines. A mini slot on the last reel pays or multiplies; three scatters turn
// three small wheels for coins or free spins, and the last of them may open the big wheel.
#pragma once

#include "core/random.h"
#include "slot/rules/jackpot_pays.h"
#include "slot/rules/steering.h"
#include "titles/zarizidiziro/strips.h"

namespace zarizidiziro {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Wild,
    Vegas,
    Card,
    Dice,
    Chips,
    Cash,
    Ace,
    King,
    Queen,
    Jack,
    MiniSlot,
    WheelMarker = 100,  // on no strip: it covers a scatter that is about to become a wheel
};

inline constexpr slot::PayTable kPays{
    {Jackpot, {3, 30, 90, 300}}, {Wild, {3, 30, 90, 300}}, {Vegas, {2, 27, 81, 270}},
    {Card, {0, 24, 72, 240}},    {Dice, {0, 18, 54, 180}}, {Chips, {0, 12, 36, 120}},
    {Cash, {0, 7, 21, 70}},      {Ace, {0, 5, 15, 50}},    {King, {0, 4, 12, 40}},
    {Queen, {0, 2, 6, 20}},      {Jack, {0, 1, 3, 10}}};

inline constexpr slot::LineRules kLineRules{.wilds = Wild, .stoppers = Scatter};

constexpr slot::Moduli kModuli{44, 39, 1369, 47};

// Three base-game spins in ten have a jack in the mini slot's place.
constexpr bool drawMiniSlotAbsent(core::Random& random) { return random.below(10) < 3; }

// What the mini slot shows: a multiplier of the line win if there is one, and otherwise so many line bets.
constexpr int drawMiniSlot(bool freeSpins, bool won, core::Random& random) {
    const auto anyOf = [&](std::initializer_list<int> values) {
        return values.begin()[random.below(static_cast<int>(values.size()))];
    };
    if (won) return freeSpins ? anyOf({2, 2, 2, 3, 3, 4, 5, 3}) : anyOf({2, 2, 2, 2, 3, 3, 3, 4});
    return freeSpins ? anyOf({30, 30, 50, 50, 100, 200, 300, 100})
                     : anyOf({30, 30, 30, 30, 50, 50, 50, 100, 100, 200, 300});
}

// Where the three small wheels stop. The first chooses the kind of award, the second its size, and the third
// adds to it, multiplies it or opens the big wheel.
struct SmallWheels {
    enum Award { Coins, FreeSpins };

    static constexpr int kCount = 3;
    static constexpr int kSegments = 8;
    static constexpr int kBigWheelChance = -1;
    // By award.
    static constexpr int kBases[2][kSegments]{{10, 30, 10, 50, 10, 50, 30, 100}, {4, 3, 4, 3, 4, 3, 4, 3}};
    static constexpr int kBonuses[2][kSegments]{{5, 200, 10, 300, 2, kBigWheelChance, 3, 100},
                                                {20, 3, 30, 2, 20, 2, kBigWheelChance, 3}};

    static constexpr SmallWheels draw(core::Random& random) {
        return {{random.below(kSegments), random.below(kSegments), random.below(kSegments)}};
    }

    constexpr Award award() const { return segments[0] % 2 == 0 ? Coins : FreeSpins; }
    constexpr int base() const { return kBases[award()][segments[1]]; }
    constexpr int bonus() const { return kBonuses[award()][segments[2]]; }
    constexpr bool opensBigWheel() const { return bonus() == kBigWheelChance; }
    // Line bets or free spins. A bonus above ten adds coins, but multiplies spins by its tens.
    constexpr int amount() const {
        if (opensBigWheel()) return base();
        if (award() == Coins) return bonus() > 10 ? base() + bonus() : base() * bonus();
        return bonus() > 10 ? base() * (bonus() / 10) : base() + bonus();
    }

    std::array<int, kCount> segments{};
};

// In line bets, clockwise.
inline constexpr std::array kBigWheelPrizes{2000, 10, 80,  500, 80,  50, 500, 30, 100, 300, 50, 10,
                                            1000, 30, 300, 500, 100, 50, 800, 30, 100, 300, 80, 10};

}  // namespace zarizidiziro
