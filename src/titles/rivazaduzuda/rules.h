// Riva-zaduzuda: fruit and bars on 25 lines, firecrackers that pay by their number, and three nested wheels.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/points.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace rivazaduzuda {

enum Symbol {
    Firecracker = -1,
    FreeSpin = 2,
    Seven,
    TripleBar,
    DoubleBar,
    Bar,
    Grape,
    Lemon,
    Watermelon,
    Cherry,
    SuperWheel = 12,
    Wild = 100,
};

// clang-format off
inline constexpr slot::StripTable<5, 50> kStrips{{
    {10, 9, -1, 8, 7, 10, 3, 2, 9, 7, 6, 4, 5, 8, 6, 7, 2, 8, 4, 10, 3, 5, 9, 6, 5,
     4, 3, 8, 6, 100, 10, 4, 8, 7, 10, 2, 5, 10, 7, 6, 5, 9, 100, 7, 10, 3, 2, 9, 7, 6},
    {3, 7, -1, 4, 100, 6, 10, 8, 9, -1, 10, 3, 7, 8, 7, 6, 10, 4, 3, 100, 5, 9, 6, 5, 4,
     8, 6, 3, 7, 9, 8, 6, 10, 9, 8, -1, -1, 4, 5, 3, 8, 6, 4, 100, 9, 10, 7, 9, 5, 10},
    {8, 10, -1, 7, 5, 2, 4, 9, 8, 100, 6, 3, 10, 10, 7, 5, 2, 4, 5, 2, 3, 9, 4, 3, 2,
     8, 7, 9, 10, 4, 3, 8, 7, 6, 100, 5, -1, -1, -1, -1, -1, 9, 7, 2, 5, 4, 9, 8, 10, 9},
    {6, 5, -1, 9, 8, 4, 100, 6, 8, 10, 7, 3, -1, -1, 8, 4, 3, 100, 8, 4, 6, 10, 5, 4, 3,
     7, 8, 9, -1, -1, 7, 4, 3, 7, 6, 9, 100, 3, 9, 4, 6, 5, 9, 8, 5, 10, 6, 8, 10, 7},
    {8, 4, -1, 2, 10, 5, 100, 7, 6, 9, 10, 3, 4, 9, 10, 8, 12, 6, 5, 4, 3, 6, 5, 7, 2,
     8, 4, 3, 5, 3, 8, 9, 2, 10, 3, 4, 7, 6, 4, 9, 7, 5, 2, 10, 9, 8, 7, 6, 9, 100},
}};
// clang-format on

inline constexpr slot::PayTable kPays{
    {Wild, {1, 10, 30, 100}},    {Seven, {0, 10, 30, 100}},   {TripleBar, {0, 7, 21, 70}},
    {DoubleBar, {0, 6, 18, 60}}, {Bar, {0, 5, 15, 50}},       {Grape, {0, 5, 15, 50}},
    {Lemon, {0, 4, 12, 40}},     {Watermelon, {0, 3, 9, 30}}, {Cherry, {0, 2, 6, 20}},
};

inline constexpr slot::LineRules kLineRules{.wilds = Wild, .stoppers = {FreeSpin, Firecracker, SuperWheel}};

inline constexpr slot::PointPrizes kPrizes{.byLevel = {0, 0, 0, 0, 5, 12, 40, 100, 1000, 2500},
                                           .lowestJackpot = 7};
constexpr int kLowestPrize = 4;

// The free-spin ratio steers the super wheel here.
inline constexpr slot::Moduli kModuli{
    .hitUp = 111, .hitDown = 71, .freeSpinUp = 1445, .freeSpinDown = 49, .hitDownAvoidsTrigger = true};

constexpr int kBonusSpins = 5;

// The wheels' sectors, in line bets.

constexpr int kNext = -1;             // play passes to the next larger wheel
constexpr int kJackpotSector = 2500;  // the lowest jackpot, with its tier's share

inline constexpr std::array kSmallWheel{75, 100, 150, kNext, 75, 100, 150, kNext, 100, 150, 250, 300};
inline constexpr std::array kMiddleWheel{150, 250,   400, 500, kNext, 150, 250, 400,
                                         500, kNext, 150, 250, 400,   500, 750, 1000};
inline constexpr std::array kBigWheel{300, 400,  500, 750, 900, 1000, 300, 400,  500,  750,
                                      900, 1000, 300, 400, 500, 750,  900, 1000, 1250, kJackpotSector};
inline constexpr std::array<std::span<const int>, 3> kWheels{kSmallWheel, kMiddleWheel, kBigWheel};

// Where each wheel stops, should play reach it.
struct WheelDraw {
    // The small wheel has three more chances than sectors, and they all pass play on.
    static constexpr WheelDraw from(core::Random& random) {
        constexpr int kSmallChances = 15;
        constexpr int kFirstNext = 3;
        const int small = random.below(kSmallChances);
        return {{small < std::ssize(kSmallWheel) ? small : kFirstNext, random.below(kMiddleWheel.size()),
                 random.below(kBigWheel.size())}};
    }

    constexpr int valueOn(int wheel) const { return kWheels[wheel][sectors[wheel]]; }
    constexpr int prize() const {
        int wheel = 0;
        while (valueOn(wheel) == kNext) ++wheel;
        return valueOn(wheel);
    }

    std::array<int, kWheels.size()> sectors{};
};

}  // namespace rivazaduzuda
