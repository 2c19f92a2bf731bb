// Dodez Orivare's symbols, strips and pays: sunset wilds that land with a multiplier, a bonus symbol that
// sends a bison run over the reels, and free spins on strips full of buffalo wilds.
#pragma once

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace dodezorivare {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Buffalo,
    Puma,
    Eagle,
    Hyena,
    Gazelle,
    Ace,
    King,
    Queen,
    Jack,
    Bonus,
    SunsetWild = 100,
    SunsetWildX1,  // drawn only: the picture of a wild that multiplies by one
    SunsetWildX2,
    SunsetWildX3,
    SunsetWildX4,
    BuffaloWild = 300,
    // Drawn only.
    ScatterAppear = 21,
    HitFrame = 30,
    BisonRunner = 111,
    IntroChange = 301,
    RunChange = 302,
    BuffaloWaitFrame = 501,
    ScatterWaitFrame = 502,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kStripLength = 80;
constexpr int kFreeSpins = 10;  // for three scatters; four add 5, five add 10
// Steering: a hit is forced by 66 and taken away by 69, free spins by 1543 and 53.
constexpr slot::Moduli kModuli{.hitUp = 66, .hitDown = 69, .freeSpinUp = 1543, .freeSpinDown = 53};

constexpr int freeSpinsFor(int scatters) { return scatters < 3 ? 0 : kFreeSpins + (scatters - 3) * 5; }

using StripTable = slot::StripTable<kReels, kStripLength>;

// In play order, each from position 0: at stop 0 the window shows positions 0 to 3 from the bottom up, the
// jackpot symbol across its top row.
// clang-format off
inline constexpr StripTable kBaseStrips{{
    {9, 10, 6, 1, 11, 9, 4, 7, 2, 9, 11, 9, 10, 5, 5, 8, 6, 10, 8, 11,
     5, 8, 4, 6, 7, 8, 10, 5, 3, 4, 11, 5, 9, 7, 4, 5, 7, 11, 10, 8,
     7, 4, 6, 1, 7, 8, 9, 4, 10, 5, 10, 3, 3, 9, 6, 11, 10, 6, 9, 7,
     8, 4, 5, 6, 4, 7, 11, 8, 2, 10, 6, 9, 11, 3, 3, 3, 3, 6, 5, 7},
    {8, 5, 9, 1, 7, 9, 4, 100, 7, 6, 4, 2, 8, 100, 9, 10, 7, 100, 2, 9,
     8, 6, 4, 11, 6, 10, 11, 9, 100, 6, 7, 5, 11, 100, 10, 5, 7, 3, 11, 9,
     7, 3, 3, 6, 8, 9, 4, 5, 100, 6, 10, 5, 10, 8, 6, 1, 10, 4, 5, 6,
     4, 8, 10, 5, 11, 4, 8, 7, 6, 10, 7, 4, 5, 11, 3, 3, 3, 3, 9, 11},
    {8, 7, 4, 1, 8, 11, 9, 100, 7, 10, 5, 2, 11, 8, 10, 6, 11, 8, 100, 4,
     10, 1, 8, 11, 9, 7, 8, 10, 5, 11, 4, 8, 9, 11, 8, 4, 7, 100, 6, 5,
     7, 2, 11, 5, 3, 3, 7, 6, 4, 11, 5, 3, 6, 9, 10, 100, 6, 8, 5, 4,
     100, 9, 6, 3, 3, 3, 3, 100, 11, 10, 7, 5, 4, 2, 9, 10, 5, 4, 6, 9},
    {8, 9, 5, 1, 8, 7, 10, 11, 9, 4, 2, 5, 4, 7, 100, 4, 5, 8, 100, 4,
     10, 11, 9, 100, 7, 11, 8, 9, 11, 6, 100, 5, 8, 11, 7, 6, 3, 3, 10, 8,
     9, 5, 11, 6, 5, 9, 11, 7, 2, 5, 6, 4, 7, 11, 100, 4, 10, 6, 8, 10,
     7, 3, 6, 4, 9, 4, 10, 5, 7, 100, 1, 6, 3, 3, 3, 3, 7, 6, 2, 10},
    {9, 11, 8, 1, 9, 10, 8, 9, 7, 6, 4, 1, 5, 9, 4, 3, 10, 6, 8, 12,
     10, 9, 5, 10, 11, 4, 7, 9, 6, 1, 10, 7, 9, 11, 5, 4, 7, 1, 8, 4,
     11, 10, 7, 3, 3, 2, 8, 11, 4, 7, 5, 11, 5, 1, 6, 10, 9, 8, 10, 6,
     11, 8, 10, 1, 5, 6, 4, 8, 11, 2, 7, 6, 5, 4, 8, 3, 3, 3, 3, 7},
}};
inline constexpr StripTable kFreeSpinStrips{{
    {9, 10, 6, 1, 11, 9, 4, 7, 5, 9, 11, 9, 10, 5, 5, 8, 6, 10, 8, 11,
     5, 8, 4, 6, 7, 8, 10, 5, 300, 4, 11, 5, 9, 7, 4, 5, 7, 11, 10, 8,
     7, 4, 6, 1, 10, 8, 9, 4, 7, 8, 10, 300, 300, 9, 6, 11, 10, 6, 9, 7,
     8, 4, 5, 6, 4, 7, 11, 8, 5, 10, 6, 9, 11, 300, 300, 300, 300, 6, 5, 7},
    {8, 5, 9, 1, 7, 9, 4, 100, 7, 6, 4, 11, 8, 100, 9, 10, 7, 100, 11, 9,
     8, 6, 4, 11, 6, 10, 11, 9, 100, 6, 7, 5, 11, 100, 10, 5, 7, 300, 11, 9,
     7, 300, 300, 6, 8, 9, 4, 5, 100, 6, 10, 5, 10, 8, 6, 1, 10, 4, 5, 6,
     4, 8, 10, 5, 11, 4, 8, 7, 6, 10, 7, 4, 5, 11, 300, 300, 300, 300, 9, 11},
    {8, 7, 4, 1, 8, 11, 9, 100, 7, 10, 5, 10, 11, 8, 10, 6, 11, 8, 100, 4,
     10, 1, 8, 11, 9, 7, 8, 10, 5, 8, 4, 8, 9, 11, 8, 4, 7, 100, 6, 5,
     7, 9, 11, 5, 300, 300, 7, 6, 4, 11, 5, 300, 6, 9, 10, 100, 6, 8, 5, 4,
     100, 9, 6, 300, 300, 300, 300, 4, 11, 10, 7, 5, 4, 6, 9, 10, 5, 4, 6, 9},
    {8, 9, 5, 1, 8, 7, 10, 11, 9, 4, 10, 5, 4, 7, 100, 4, 5, 8, 100, 4,
     10, 11, 9, 100, 7, 11, 8, 9, 11, 6, 100, 5, 8, 11, 7, 6, 300, 300, 10, 8,
     9, 5, 11, 6, 5, 9, 11, 7, 9, 5, 6, 4, 7, 11, 100, 4, 10, 6, 8, 10,
     7, 300, 6, 4, 9, 4, 10, 5, 7, 100, 1, 6, 300, 300, 300, 300, 7, 6, 11, 10},
    {9, 11, 8, 1, 9, 10, 8, 9, 7, 6, 4, 1, 5, 9, 4, 300, 10, 6, 8, 12,
     10, 9, 5, 10, 11, 4, 7, 9, 6, 1, 10, 7, 9, 11, 5, 4, 7, 1, 8, 4,
     11, 10, 7, 300, 300, 6, 8, 11, 4, 7, 5, 11, 5, 1, 6, 10, 9, 8, 10, 6,
     11, 8, 10, 1, 5, 6, 4, 8, 11, 12, 7, 6, 5, 4, 8, 300, 300, 300, 300, 7},
}};
// clang-format on

// A resting picture, in play order: the row above the window, the window from the bottom up, the row below.
// The rest of the strip is never shown.
constexpr StripTable picture(const std::array<std::array<int, 6>, kReels>& shown) {
    StripTable strips{};
    for (int reel = 0; reel < kReels; ++reel) {
        strips[reel].fill(Queen);
        strips[reel][kStripLength - 1] = shown[reel][0];
        for (int row = 0; row <= kRows; ++row) strips[reel][row] = shown[reel][row + 1];
    }
    return strips;
}

// The jackpot symbol across the top row and a sunset wild on the first reel.
inline constexpr StripTable kStartStrips = picture({{{7, 3, 3, 100, 1, 11},
                                                     {11, 8, 4, 2, 1, 7},
                                                     {9, 9, 5, 2, 1, 8},
                                                     {10, 10, 6, 2, 1, 8},
                                                     {7, 11, 7, 12, 1, 9}}});
// A staircase of ten buffaloes, which the free spins' intro turns into buffalo wilds.
inline constexpr StripTable kIntroStrips = picture({{{7, 3, 3, 3, 3, 11},
                                                     {11, 4, 3, 3, 3, 7},
                                                     {9, 5, 8, 3, 3, 8},
                                                     {10, 6, 9, 11, 3, 8},
                                                     {7, 7, 10, 1, 12, 9}}});

// The wilds and the jackpot symbol share the top row. Scatters and bonus symbols pay nothing on lines.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 20, 60, 500}},
    {SunsetWild, {1, 20, 60, 500}},
    {SunsetWildX1, {1, 20, 60, 500}},
    {SunsetWildX2, {1, 20, 60, 500}},
    {SunsetWildX3, {1, 20, 60, 500}},
    {SunsetWildX4, {1, 20, 60, 500}},
    {BuffaloWild, {1, 20, 60, 500}},
    {Buffalo, {1, 10, 30, 250}},
    {Puma, {0, 5, 12, 40}},
    {Eagle, {0, 4, 12, 40}},
    {Hyena, {0, 3, 9, 30}},
    {Gazelle, {0, 3, 9, 30}},
    {Ace, {0, 2, 6, 20}},
    {King, {0, 2, 6, 20}},
    {Queen, {0, 1, 3, 10}},
    {Jack, {0, 1, 3, 10}},
};
inline constexpr slot::JackpotPays kPrices{kPays};

constexpr bool isSunsetWild(int symbol) { return symbol >= SunsetWild && symbol <= SunsetWildX4; }
constexpr bool isBuffalo(int symbol) { return symbol == Buffalo || symbol == BuffaloWild; }
// A landed sunset wild's multiplier: 1 for the plain one.
constexpr int sunsetFactor(int symbol) {
    return symbol > SunsetWildX1 && symbol <= SunsetWildX4 ? symbol - 100 : 0;
}

// The sunset and buffalo wilds stand in for every line symbol. A wild-led run that reaches jackpot symbols is
// priced as the wilds, so that only five natural jackpot symbols win the jackpot. The multipliers on a line
// add up; the second reading is the first symbol and the wilds after it, taken only when it is worth more.
inline constexpr slot::LineRules kLineRules{
    .wilds = {SunsetWild, SunsetWildX1, SunsetWildX2, SunsetWildX3, SunsetWildX4, BuffaloWild},
    .stoppers = {Scatter, Bonus},
    .wildKeepsPrice = Jackpot,
    .wildRun = slot::WildRun::AfterFirst,
    .multiplier = sunsetFactor};

// The cells of the window that a bison run may turn into buffalo wilds: the plain line symbols.
constexpr bool isRunCandidate(int symbol) { return symbol >= Puma && symbol <= Jack; }

}  // namespace dodezorivare
