// Riru Zavavu's symbols, strips and pays: two sets of five reels that pay on the same 25 lines, the lower one
// standing a reel to the right; a three-cell sword on the upper reels that, when it fills a reel, reaches
// down as a wild over the lower reel beneath; and free spins whose two mini wheels multiply each set's win.
#pragma once

#include <array>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace riruzavavu {

enum Symbol {
    Jackpot = 1,  // five on a line win the jackpot; pays as the wild otherwise
    Scatter,
    Knight,
    Dragon,
    Shield,
    Helmet,
    Goblet,
    Ace,
    King,
    Queen,
    Jack,
    Wild = 100,       // of the lower set
    FullSword = 200,  // a lower cell under a sword reel: not drawn, the reaching sword hangs over it
    SwordTop = 201,
    SwordMiddle = 202,  // x2, and the bottom x3, but only to choose a line's reading
    SwordBottom = 203,
    // Drawn only.
    SwordReach = 300,  // the sword hanging over its reel and the lower one beneath
    WildHit = 301,
    PayoutEffect = 1000,
    PlusEffect = 1200,
    WheelCover = 1234,
    MultiX2 = 2002,  // to MultiX5
    WheelLight = 2123,
    CellHit = 3000,
    ArrowLight = 3451,
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kFreeSpins = 7;
constexpr int kReelSets = 2;               // each plays the 25 lines
constexpr int kBetLines = kReelSets * 25;  // the line bets that a spin costs
constexpr int kSwordSteps = 70;            // the lower set runs on for so long when a sword is coming
// Steering: a hit is forced by 72 and taken away by 66, free spins by 1377 and 47.
constexpr slot::Moduli kModuli{.hitUp = 72, .hitDown = 66, .freeSpinUp = 1377, .freeSpinDown = 47};

using StripTable = slot::StripTable<kReels, 40>;

// In play order: position k shows in the bottom row at stop k.
// clang-format off
inline constexpr StripTable kBaseUpper{{
    {4, 4, 1, 10, 8, 7, 11, 5, 5, 5, 5, 10, 2, 10, 4, 2, 11, 9, 10, 9,
     3, 3, 3, 10, 8, 2, 6, 6, 6, 6, 11, 8, 7, 7, 7, 7, 8, 3, 4, 4},
    {7, 7, 1, 4, 11, 10, 5, 5, 5, 5, 8, 9, 10, 4, 4, 4, 203, 202, 201, 9,
     3, 3, 3, 8, 7, 6, 6, 6, 6, 9, 203, 202, 201, 8, 9, 3, 10, 11, 7, 7},
    {5, 5, 1, 8, 11, 10, 2, 4, 4, 4, 8, 9, 2, 6, 6, 6, 6, 10, 11, 8,
     3, 3, 3, 9, 2, 7, 7, 7, 4, 9, 203, 202, 201, 8, 9, 3, 10, 2, 5, 5},
    {6, 6, 1, 8, 11, 10, 4, 4, 4, 4, 8, 203, 202, 201, 7, 7, 7, 9, 10, 11,
     3, 3, 3, 8, 9, 4, 5, 5, 5, 9, 203, 202, 201, 9, 10, 3, 8, 7, 6, 6},
    {4, 4, 1, 9, 11, 2, 6, 6, 6, 6, 1, 10, 2, 5, 5, 5, 5, 11, 1, 7,
     7, 7, 7, 2, 8, 9, 3, 3, 3, 11, 10, 3, 6, 2, 8, 3, 3, 3, 4, 4},
}};
inline constexpr StripTable kBaseSecond{{
    {4, 4, 4, 9, 8, 10, 5, 5, 5, 5, 9, 8, 10, 7, 7, 7, 7, 9, 10, 3,
     3, 3, 3, 10, 11, 6, 6, 6, 6, 9, 100, 100, 100, 5, 11, 10, 8, 9, 11, 4},
    {7, 7, 7, 8, 11, 10, 5, 5, 5, 5, 8, 9, 10, 4, 4, 4, 4, 10, 11, 9,
     3, 3, 3, 8, 9, 6, 6, 6, 6, 9, 100, 100, 100, 8, 6, 11, 10, 11, 9, 7},
    {5, 5, 5, 8, 11, 10, 4, 4, 4, 4, 8, 9, 10, 6, 6, 6, 6, 10, 10, 8,
     3, 3, 3, 11, 8, 7, 7, 7, 7, 9, 100, 100, 100, 8, 9, 11, 10, 8, 9, 5},
    {6, 6, 6, 8, 11, 10, 4, 4, 4, 4, 8, 9, 11, 7, 7, 7, 7, 10, 10, 11,
     3, 3, 3, 11, 9, 5, 5, 5, 5, 9, 100, 100, 100, 8, 9, 10, 8, 11, 9, 6},
    {3, 3, 3, 9, 11, 10, 6, 6, 6, 8, 1, 10, 11, 8, 5, 5, 5, 11, 9, 11,
     7, 7, 7, 10, 8, 4, 4, 4, 4, 9, 100, 100, 100, 8, 9, 11, 10, 8, 9, 3},
}};
inline constexpr StripTable kFreeSpinUpper{{
    {4, 4, 1, 10, 8, 5, 11, 9, 4, 5, 5, 5, 11, 10, 6, 7, 11, 100, 10, 8,
     3, 3, 3, 10, 8, 8, 4, 6, 6, 6, 11, 9, 10, 7, 7, 7, 8, 9, 6, 4},
    {7, 7, 1, 8, 11, 10, 5, 5, 5, 7, 8, 9, 10, 4, 4, 4, 11, 100, 4, 9,
     3, 3, 3, 8, 7, 6, 6, 6, 5, 9, 203, 202, 201, 8, 6, 11, 10, 11, 9, 7},
    {5, 5, 1, 8, 11, 10, 4, 4, 4, 7, 8, 9, 10, 6, 6, 6, 11, 100, 4, 8,
     3, 3, 3, 9, 8, 7, 7, 7, 5, 9, 203, 202, 201, 8, 6, 11, 10, 8, 9, 5},
    {6, 6, 1, 8, 11, 10, 4, 4, 4, 10, 8, 9, 11, 7, 7, 7, 11, 10, 4, 7,
     3, 3, 3, 5, 9, 5, 5, 5, 5, 9, 203, 202, 201, 9, 6, 11, 8, 10, 9, 6},
    {3, 3, 1, 9, 7, 4, 6, 6, 6, 6, 1, 10, 11, 5, 5, 5, 9, 100, 1, 4,
     7, 7, 7, 5, 8, 4, 4, 4, 8, 5, 203, 202, 201, 11, 10, 8, 6, 9, 7, 3},
}};
inline constexpr StripTable kFreeSpinSecond{{
    {4, 4, 100, 8, 4, 5, 11, 9, 7, 5, 5, 5, 11, 10, 6, 8, 11, 9, 10, 8,
     3, 3, 3, 10, 5, 8, 4, 6, 6, 6, 100, 100, 100, 7, 7, 7, 8, 9, 6, 4},
    {7, 7, 100, 8, 11, 10, 5, 5, 5, 7, 8, 9, 10, 4, 4, 4, 11, 10, 4, 9,
     3, 3, 3, 8, 7, 6, 6, 6, 5, 9, 100, 100, 100, 8, 6, 11, 10, 11, 9, 7},
    {5, 5, 100, 8, 11, 10, 4, 4, 4, 7, 8, 9, 10, 6, 6, 6, 11, 10, 4, 8,
     3, 3, 3, 9, 8, 7, 7, 7, 5, 9, 100, 100, 100, 8, 6, 11, 10, 8, 9, 5},
    {6, 6, 100, 8, 11, 10, 4, 4, 4, 10, 8, 9, 11, 7, 7, 7, 11, 10, 4, 7,
     3, 3, 3, 10, 9, 5, 5, 5, 5, 9, 100, 100, 100, 9, 6, 11, 8, 3, 9, 6},
    {3, 3, 100, 9, 7, 4, 6, 6, 6, 6, 1, 10, 11, 5, 5, 5, 9, 11, 1, 4,
     7, 7, 7, 5, 8, 4, 4, 4, 8, 5, 100, 100, 100, 11, 10, 8, 6, 9, 7, 3},
}};
inline constexpr StripTable kInitialUpper{{
    {1, 1, 1, 10, 8, 2, 11, 5, 5, 5, 5, 10, 2, 10, 3, 2, 11, 9, 10, 9,
     3, 3, 3, 10, 8, 2, 6, 6, 6, 6, 11, 8, 7, 7, 7, 7, 8, 2, 4, 4},
    {203, 202, 201, 8, 11, 10, 5, 5, 5, 5, 8, 9, 2, 4, 4, 4, 4, 10, 11, 9,
     3, 3, 3, 8, 2, 6, 6, 6, 6, 9, 200, 200, 200, 8, 9, 3, 10, 2, 7, 7},
    {3, 3, 3, 8, 11, 10, 4, 4, 4, 4, 8, 9, 2, 6, 6, 6, 6, 10, 11, 8,
     3, 3, 3, 9, 2, 7, 7, 7, 7, 9, 200, 200, 200, 8, 9, 3, 10, 2, 5, 5},
    {7, 5, 2, 8, 11, 10, 4, 4, 4, 4, 8, 9, 2, 7, 7, 7, 7, 9, 10, 11,
     3, 3, 3, 2, 9, 4, 5, 5, 5, 9, 200, 200, 200, 9, 10, 3, 8, 2, 6, 6},
    {8, 6, 4, 9, 2, 11, 6, 6, 6, 6, 1, 10, 2, 5, 5, 5, 5, 11, 1, 7,
     7, 7, 7, 2, 8, 4, 4, 4, 4, 9, 200, 200, 200, 11, 10, 3, 6, 2, 8, 3},
}};
inline constexpr StripTable kInitialSecond{{
    {100, 100, 100, 10, 8, 2, 11, 5, 5, 5, 5, 10, 2, 10, 3, 2, 11, 9, 10, 9,
     3, 3, 3, 10, 8, 2, 6, 6, 6, 6, 11, 8, 7, 7, 7, 7, 8, 2, 4, 4},
    {3, 3, 3, 8, 11, 10, 5, 5, 5, 5, 8, 9, 2, 4, 4, 4, 4, 10, 11, 9,
     3, 3, 3, 8, 2, 6, 6, 6, 6, 9, 200, 200, 200, 8, 9, 3, 10, 2, 7, 7},
    {10, 7, 4, 8, 11, 10, 4, 4, 4, 4, 8, 9, 2, 6, 6, 6, 6, 10, 11, 8,
     3, 3, 3, 9, 2, 7, 7, 7, 7, 9, 200, 200, 200, 8, 9, 3, 10, 2, 5, 5},
    {11, 8, 5, 8, 11, 10, 4, 4, 4, 4, 8, 9, 2, 7, 7, 7, 7, 9, 10, 11,
     3, 3, 3, 2, 9, 4, 5, 5, 5, 9, 200, 200, 200, 9, 10, 3, 8, 2, 6, 6},
    {11, 9, 6, 9, 2, 11, 6, 6, 6, 6, 1, 10, 2, 5, 5, 5, 5, 11, 1, 7,
     7, 7, 7, 2, 8, 4, 4, 4, 4, 9, 200, 200, 200, 11, 10, 3, 6, 2, 8, 3},
}};
// clang-format on

// What stands behind the intro: a full sword on the second upper reel and wilds on the first lower one.
constexpr StripTable introUpper() {
    StripTable strips = kInitialUpper;
    for (int reel = 1; reel < kReels; ++reel)
        strips[reel][30] = strips[reel][31] = strips[reel][32] = SwordTop;
    strips[3][2] = Dragon;
    return strips;
}
constexpr StripTable introSecond() {
    StripTable strips = kInitialSecond;
    strips[1][30] = strips[1][31] = SwordTop;
    strips[1][32] = SwordBottom;
    for (int reel = 2; reel < kReels; ++reel)
        strips[reel][30] = strips[reel][31] = strips[reel][32] = SwordBottom;
    return strips;
}
inline constexpr StripTable kIntroUpper = introUpper();
inline constexpr StripTable kIntroSecond = introSecond();

// Row 1 is shared by the top symbol and the wild; runs of two pay only there and for the knight.
inline constexpr slot::PayTable kPays{
    {Jackpot, {2, 50, 300, 1000}}, {Wild, {2, 50, 300, 1000}}, {Knight, {1, 30, 90, 400}},
    {Dragon, {0, 10, 30, 100}},    {Shield, {0, 5, 15, 50}},   {Helmet, {0, 4, 12, 40}},
    {Goblet, {0, 3, 9, 30}},       {Ace, {0, 2, 6, 20}},       {King, {0, 2, 6, 20}},
    {Queen, {0, 1, 3, 10}},        {Jack, {0, 1, 3, 10}},
};
inline constexpr slot::JackpotPays kPrices{kPays};

constexpr int swordFactor(int symbol) { return symbol == SwordMiddle ? 2 : symbol == SwordBottom ? 3 : 0; }

// Every id from 100 up is wild. Wilds that lead into top symbols keep their own price, so that only five
// natural top symbols win the jackpot. The second reading is the first symbol and the wilds after it. The
// sword's x2 and x3 only decide which reading a line takes: it pays that reading's plain pay.
inline constexpr slot::LineRules kLineRules{.wildsFrom = Wild,
                                            .stoppers = Scatter,
                                            .wildKeepsPrice = Jackpot,
                                            .wildRun = slot::WildRun::AfterFirst,
                                            .multiplier = swordFactor,
                                            .multipliersPay = false};

// All three cells of the reel hold the sword.
constexpr bool isSwordReel(const slot::Window& window, int reel) {
    for (int row = 0; row < kRows; ++row) {
        if (window[reel][row] < FullSword) return false;
    }
    return true;
}
constexpr bool hasSword(const slot::Window& window) {
    for (int reel = 0; reel < kReels; ++reel) {
        if (isSwordReel(window, reel)) return true;
    }
    return false;
}
// The lower reel r lies under the upper reel r + 1: a sword there covers it.
constexpr slot::Window coverSwords(const slot::Window& upper, slot::Window lower) {
    for (int reel = 1; reel < kReels; ++reel) {
        if (isSwordReel(upper, reel)) lower[reel - 1] = {FullSword, FullSword, FullSword};
    }
    return lower;
}

// Both sets as the trace shows them: the lower set's rows first, then the upper set's.
constexpr slot::Window bothSets(const slot::Window& upper, const slot::Window& lower) {
    slot::Window both{kReels, 2 * kRows};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            both[reel][row] = lower[reel][row];
            both[reel][kRows + row] = upper[reel][row];
        }
    }
    return both;
}

// The multiplier under each wheel's arrow after a draw, for the upper set's wheel and the lower's.
inline constexpr std::array<std::array<int, 10>, 2> kWheelSegments{{
    {5, 2, 4, 2, 3, 2, 3, 4, 3, 2},
    {2, 3, 4, 3, 2, 5, 2, 4, 2, 3},
}};

// The centre money counts both sets' wins together, evenly over a time that grows with the win. It always
// moves at least a chip a frame, so that a small total ends too.
struct CentreCount {
    int frames = 0;
    Money step = 0;
};
constexpr CentreCount centreCount(Money total, Money lineBet) {
    const Money bets = lineBet > 0 ? total / (kBetLines * lineBet) : 0;
    const int frames = bets < 2     ? 40
                       : bets < 5   ? 120
                       : bets < 20  ? 200
                       : bets < 50  ? 280
                       : bets < 200 ? 360
                                    : 500;
    return {frames, std::max<Money>(total / frames, 1)};
}

}  // namespace riruzavavu
