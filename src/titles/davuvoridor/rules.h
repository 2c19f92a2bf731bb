// Davuvor Idor's symbols, strips and pays: a stacked vampire whose fully covered reels multiply the spin's
// win, multiplier wilds of x2 to x4 that the middle reels take at one strip position from a cycle that starts
// where the spin drew, and free spins whose pot is multiplied at the end by what the vampires gathered.
#pragma once

#include <array>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"
#include "slot/rules/wild_factors.h"

namespace davuvoridor {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Vampire,
    Crucifix,
    HolyWater,
    Candle,
    Bible,
    Garlic,
    Stake,
    Bat,
    Coffin,
    StackedWild = 100,
    WildX2 = 102,
    WildX3 = 103,
    WildX4 = 104,
    WildX1 = 200,
    // Drawn only.
    HitFrame = 30,
    AllWins = 40,
    EntireWin = 50,
    StackedWildEffect = 1000,
    TwoVampiresHit = 1001,
    ThreeVampiresHit = 1002,
    FullVampireHit = 1003,
    FullVampireBonusHit = 1004,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kLength = 40;
constexpr int kFreeSpins = 7;
// Steering: a hit is forced by 66 and taken away by 69, free spins by 1543 and 53.
constexpr slot::Moduli kModuli{.hitUp = 66, .hitDown = 69, .freeSpinUp = 1543, .freeSpinDown = 53};

using StripTable = slot::StripTable<kReels, kLength>;

// In play order: position k shows in the bottom row at stop k.
// clang-format off
inline constexpr StripTable kBaseStrips{{
    {4, 10, 11, 1, 6, 11, 8, 7, 6, 11, 5, 10, 4, 8, 7, 4, 9, 2, 10, 5,
     4, 2, 11, 7, 6, 5, 4, 10, 9, 6, 9, 8, 5, 7, 9, 8, 3, 3, 3, 3},
    {9, 8, 10, 1, 8, 7, 100, 100, 100, 100, 100, 11, 8, 7, 5, 4, 6, 7, 5, 4,
     11, 10, 200, 6, 5, 11, 9, 7, 6, 4, 10, 11, 3, 3, 3, 3, 9, 4, 5, 100},
    {8, 6, 7, 1, 8, 6, 100, 100, 100, 100, 100, 9, 8, 2, 11, 7, 6, 2, 11, 4,
     10, 2, 9, 200, 7, 5, 10, 5, 4, 7, 3, 3, 3, 3, 5, 4, 10, 11, 9, 100},
    {11, 9, 8, 1, 11, 8, 5, 100, 100, 100, 100, 11, 10, 9, 8, 10, 4, 200, 6, 11,
     4, 10, 6, 9, 4, 7, 6, 5, 4, 3, 3, 3, 3, 10, 9, 6, 5, 8, 7, 100},
    {11, 4, 5, 1, 4, 10, 9, 11, 2, 10, 9, 8, 7, 6, 3, 3, 3, 3, 6, 4,
     10, 7, 6, 1, 11, 10, 6, 5, 2, 6, 5, 8, 7, 9, 8, 2, 11, 5, 4, 1},
}};
inline constexpr StripTable kFreeSpinStrips{{
    {3, 4, 11, 1, 4, 6, 8, 7, 6, 11, 5, 10, 4, 8, 7, 4, 9, 5, 10, 7,
     4, 5, 11, 10, 7, 6, 9, 5, 10, 6, 9, 8, 5, 7, 9, 8, 11, 3, 3, 3},
    {9, 8, 10, 1, 7, 8, 100, 100, 100, 100, 100, 100, 100, 100, 11, 6, 7, 8, 4, 11,
     7, 9, 4, 200, 5, 11, 9, 6, 200, 4, 10, 3, 3, 3, 3, 3, 9, 8, 5, 100},
    {8, 6, 7, 1, 10, 8, 6, 100, 100, 100, 100, 100, 7, 6, 11, 4, 10, 6, 11, 9,
     8, 7, 4, 11, 5, 10, 5, 4, 7, 3, 3, 3, 3, 200, 5, 4, 10, 11, 9, 100},
    {11, 9, 8, 1, 11, 8, 5, 100, 100, 100, 100, 100, 11, 10, 9, 8, 7, 200, 6, 4,
     11, 10, 4, 10, 9, 4, 7, 6, 5, 8, 3, 3, 3, 3, 9, 10, 5, 8, 7, 100},
    {11, 4, 5, 1, 4, 10, 9, 11, 8, 10, 9, 8, 7, 6, 3, 3, 3, 3, 6, 4,
     10, 7, 6, 1, 11, 10, 6, 5, 7, 6, 5, 8, 7, 9, 8, 11, 5, 9, 4, 1},
}};
// Only shown: as the machine opens and after the free spins.
inline constexpr StripTable kInitialStrips{{
    {3, 3, 3, 3, 11, 10, 7, 5, 4, 7, 9, 8, 4, 10, 9, 8, 100, 10, 9, 11,
     6, 7, 5, 6, 4, 11, 10, 2, 8, 6, 5, 4, 100, 11, 5, 9, 7, 100, 2, 9},
    {100, 5, 102, 1, 5, 10, 8, 5, 11, 6, 1, 9, 10, 7, 2, 11, 100, 9, 4, 2,
     10, 11, 9, 10, 4, 6, 5, 100, 7, 6, 11, 7, 5, 4, 9, 8, 5, 2, 10, 4},
    {100, 6, 103, 2, 10, 4, 6, 100, 10, 8, 2, 9, 5, 11, 2, 10, 9, 11, 9, 8,
     7, 7, 5, 4, 7, 6, 5, 8, 100, 5, 4, 2, 6, 5, 4, 11, 7, 6, 11, 9},
    {100, 7, 104, 4, 5, 4, 6, 8, 4, 4, 11, 7, 6, 9, 5, 7, 8, 10, 6, 11,
     8, 5, 2, 1, 7, 6, 10, 100, 11, 9, 8, 7, 2, 100, 9, 8, 5, 10, 11, 100},
    {3, 3, 3, 3, 9, 8, 11, 10, 5, 4, 8, 7, 6, 2, 11, 4, 100, 8, 7, 100,
     2, 11, 8, 10, 9, 11, 10, 9, 6, 5, 6, 4, 6, 9, 8, 7, 5, 10, 2, 4},
}};
// clang-format on

// Behind the bonus intro: the opening window with a stacked wild, a multiplier wild and a jackpot symbol on
// each middle reel.
constexpr StripTable introStrips() {
    StripTable strips = kInitialStrips;
    constexpr std::array<std::array<int, 3>, 3> kMiddle{
        {{Crucifix, WildX2, Jackpot}, {HolyWater, WildX3, Jackpot}, {Candle, WildX4, Jackpot}}};
    for (int reel = 1; reel <= 3; ++reel) {
        for (int row = 1; row <= 3; ++row) strips[reel][row] = kMiddle[reel - 1][row - 1];
    }
    return strips;
}
inline constexpr StripTable kIntroStrips = introStrips();

// The middle reels' stacked wild at this position takes a multiplier each spin.
constexpr int kMultiplierPosition = 39;
inline constexpr std::array<slot::StripPlace, 3> kMultiplierPlaces{
    {{1, kMultiplierPosition}, {2, kMultiplierPosition}, {3, kMultiplierPosition}}};
inline constexpr slot::WildCycle kBaseCycle{2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 4, 2, 2, 2};
inline constexpr slot::WildCycle kFreeSpinCycle{4, 2, 2, 2, 3, 2, 3, 3, 3, 2, 2, 3, 2, 4, 2, 2, 4, 2, 2, 3};

// The strips of a spin: three entries of the cycle from `start` on, to reels 2, 3 and 4.
constexpr StripTable spinStrips(bool freeSpin, int start) {
    return slot::upgradeAt(freeSpin ? kFreeSpinStrips : kBaseStrips, kMultiplierPlaces,
                           freeSpin ? kFreeSpinCycle : kBaseCycle, start);
}

// Runs of two pay only for the jackpot symbol and the vampire; the wilds have no row.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 14, 42, 140}}, {Vampire, {1, 10, 30, 100}}, {Crucifix, {0, 6, 18, 60}},
    {HolyWater, {0, 4, 12, 40}}, {Candle, {0, 3, 9, 30}},     {Bible, {0, 3, 9, 30}},
    {Garlic, {0, 2, 6, 20}},     {Stake, {0, 2, 6, 20}},      {Bat, {0, 1, 3, 10}},
    {Coffin, {0, 1, 3, 10}},
};
inline constexpr slot::JackpotPays kPrices{kPays};

// Every id from 100 up is wild, and 102 to 104 multiply; the multipliers of a line add up. A line is read
// once, from the left: wilds take the first other symbol, and a run of them that reaches four or five with
// jackpot symbols keeps the wilds' price, which is nothing.
inline constexpr slot::LineRules kLineRules{.wildsFrom = StackedWild,
                                            .stoppers = Scatter,
                                            .wildKeepsPrice = Jackpot,
                                            .wildPriceFrom = 4,
                                            .wildRun = slot::WildRun::None,
                                            .multiplier = slot::wildFactor};

// Reels whose four cells all show the vampire.
inline int fullVampireReels(const slot::Window& window) {
    int full = 0;
    for (int reel = 0; reel < window.reels(); ++reel) full += window.countOnReel(Vampire, reel) == kRows;
    return full;
}

// What full vampire reels multiply a base-game win by: 1 for none, then 2, 4, 6, 8 and 10.
constexpr int vampireMultiplier(int fullReels) { return fullReels > 0 ? 2 * fullReels : 1; }

// Frames from the closing picture to the bonus's payment: 150 for an empty pot, 300 for a plain one, 400 for
// one that the vampires multiply, 600 for either when the last free spin won big.
constexpr int bonusEndFrames(bool paid, bool multiplied, bool big) {
    if (!paid) return 150;
    if (big) return 600;
    return multiplied ? 400 : 300;
}

// A wild on the fourth reel counts as a hit for the steering, whatever the lines pay.
constexpr int kSteeredReel = 3;
constexpr bool showsSteeredWild(const slot::Window& window) {
    for (int row = 0; row < window.rows(); ++row) {
        const int symbol = window[kSteeredReel][row];
        if (symbol >= StackedWild && symbol <= 600) return true;
    }
    return false;
}

}  // namespace davuvoridor
