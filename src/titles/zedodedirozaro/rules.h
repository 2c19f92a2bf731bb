// Zedodedi Rozaro's symbols, strips and pays: a stacked mystery block that takes one symbol a spin, and a
// cave bonus whose tiles turn over into treasures and empties, some of them multiplying.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/stacked.h"
#include "slot/rules/steering.h"

namespace zedodedirozaro {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Grail,
    Headpiece,
    Idol,
    Mask,
    Hat,
    Bag,
    Whip,
    Diary,
    Mystery,  // on the normal strips, until a spin draws the symbol that stands there
    Wild = 100,
    Treasure = 200,  // the cave's tiles: x1, x2 and x4
    TreasureX2 = 202,
    TreasureX4 = 204,
    Empty = 300,
    EmptyX2 = 302,
    EmptyX4 = 304,
    // The tiles as they turn over, 200 above the tile they end as.
    TreasureFlip = 400,
    TreasureX2Flip = 402,
    TreasureX4Flip = 404,
    EmptyFlip = 500,
    EmptyX2Flip = 502,
    EmptyX4Flip = 504,
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 26;
constexpr int kBonusRounds = 3;
constexpr slot::Moduli kModuli{86, 67, 1657, 57};

// The mystery block's symbol, drawn once a spin.
constexpr slot::StackTable kMysteryTable{3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 100, 100, 100};
// The multipliers of the cave's tiles, read on from a drawn place: 13 times x1, 4 times x2, 3 times x4.
constexpr std::array<int, 20> kMultiplierCycle{4, 1, 1, 1, 1, 1, 4, 2, 1, 1, 4, 1, 1, 1, 2, 2, 1, 1, 2, 1};

using ReelStrips = slot::StripTable<kReels, kStripLength>;

constexpr int M = Mystery;
constexpr int W = Wild;
constexpr int T = Treasure;
constexpr int E = Empty;

// clang-format off
inline constexpr ReelStrips kNormalStrips{{
    {8, 6, 1, 8, 9, 10, 7, 4, 5, 9, 8, 6, 10, 7, 3, M, M, M, M, 4, 9, 10, 8, W, 6, 5},
    {7, 9, 1, 6, 3, 5, 7, 9, 4, 10, 7, 4, 10, W, 6, M, M, M, M, M, 3, 5, 8, 9, 8, 4},
    {8, 7, 1, 3, 5, W, 3, 2, 5, 8, 6, 4, W, 8, 7, M, M, M, M, 4, 10, 9, 6, 7, 2, 9},
    {9, 6, 1, 7, 3, 6, 9, 4, 5, 3, 2, 10, 8, W, 6, M, M, M, M, M, 4, 10, 2, 3, 5, 2},
    {8, 4, 1, 3, 9, 7, W, 5, 6, 3, 5, 10, 7, 4, 10, M, M, M, M, 9, 5, 2, 8, 7, 2, 3},
}};
inline constexpr ReelStrips kBonusStrips{{
    {T, E, T, T, E, T, T, E, T, E, E, T, E, T, E, T, E, E, T, E, E, E, T, E, T, T},
    {T, E, T, T, T, E, T, E, E, T, E, E, T, E, T, T, T, E, T, E, E, E, T, E, T, E},
    {T, E, T, E, T, E, E, E, T, E, T, T, E, T, T, E, E, T, T, E, E, T, T, T, E, E},
    {T, E, E, T, T, T, E, T, E, E, E, T, E, T, T, T, E, E, E, E, T, T, E, E, T, T},
    {T, E, T, E, T, T, E, T, E, E, T, E, T, E, T, T, E, E, E, T, T, T, E, T, E, E},
}};
// Shown at rest on entering a mode, never spun.
inline constexpr ReelStrips kNormalSample{{
    {7, 3, 1, 8, 9, 10, 7, 4, 5, 9, 8, 6, 10, 7, 3, M, M, M, M, 4, 9, 10, 8, W, 6, 5},
    {8, 4, 2, 6, 3, 5, 7, 9, 4, 10, 7, 4, 10, W, 6, M, M, M, M, M, 3, 5, 8, 9, 8, 4},
    {W, W, W, 3, 5, W, 3, 2, 5, 8, 6, 4, W, 8, 7, M, M, M, M, 4, 10, 9, 6, 7, 2, 9},
    {9, 5, 2, 7, 3, 6, 9, 4, 5, 3, 2, 10, 8, W, 6, M, M, M, M, M, 4, 10, 2, 3, 5, 2},
    {10, 6, 1, 3, 9, 7, W, 5, 6, 3, 5, 10, 7, 4, 10, M, M, M, M, 9, 5, 2, 8, 7, 2, 3},
}};
// clang-format on

// The bonus strips with treasures on their first three places.
constexpr ReelStrips bonusSample() {
    ReelStrips strips = kBonusStrips;
    for (auto& strip : strips) strip[0] = strip[1] = strip[2] = Treasure;
    return strips;
}
inline constexpr ReelStrips kBonusSample = bonusSample();

// Multiples of the line bet for two to five. Five jackpot symbols win the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Jackpot, {0, 18, 54, 0}},   {Wild, {0, 18, 54, 180}}, {Grail, {0, 10, 30, 100}},
    {Headpiece, {0, 7, 21, 70}}, {Idol, {0, 5, 15, 50}},   {Mask, {0, 3, 9, 30}},
    {Hat, {0, 2, 6, 20}},        {Bag, {0, 2, 6, 20}},     {Whip, {0, 1, 3, 10}},
    {Diary, {0, 1, 3, 10}},      {Treasure, {0, 3, 8, 29}}};

constexpr bool isTreasure(int symbol) { return symbol >= Treasure && symbol < Treasure + 10; }
constexpr bool isEmpty(int symbol) { return symbol >= Empty && symbol < Empty + 10; }

// Every treasure tile counts as a treasure.
constexpr int familyOf(int symbol) { return isTreasure(symbol) ? Treasure : symbol; }

// The x2 and x4 tiles; their last digit is their multiplier.
constexpr int multiplierOf(int symbol) {
    return symbol == TreasureX2 || symbol == TreasureX4 ? symbol % 100 : 0;
}

// A line's multipliers add up: x2 and x4 on one line pay six times it. Wilds run on over jackpot symbols and
// keep the wilds' pay; a scatter or an empty tile, multiplied or not, ends a run, also where it stands first,
// so that a scatter before four wilds, or five of one multiplied empty, which pay nothing, never light their
// line as a run of five.
// Five jackpot symbols win the jackpot and pay nothing on the line; with wilds among them they pay as five
// wilds.
inline constexpr slot::LineRules kLineRules{.wilds = Wild,
                                            .stoppers = {Scatter, Empty, EmptyX2, EmptyX4},
                                            .wildKeepsPrice = Jackpot,
                                            .family = familyOf,
                                            .multiplier = multiplierOf,
                                            .jackpotRun = Jackpot,
                                            .jackpotRunPaysAs = Wild};

// The strips of a normal spin, with its mystery symbol.
constexpr ReelStrips spinStrips(int mystery) { return slot::withStacked(kNormalStrips, Mystery, mystery); }

// One round of the cave: the bonus strips with the multipliers of the tiles in the window added to them. The
// treasures read the cycle on from `treasureStart`, the empties from `emptyStart`, reel by reel from the
// bottom row up.
constexpr ReelStrips caveStrips(const slot::Stops& stops, int treasureStart, int emptyStart) {
    ReelStrips strips = kBonusStrips;
    int treasure = slot::wrap(treasureStart, 20);
    int empty = slot::wrap(emptyStart, 20);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            int& cell = strips[reel][slot::wrap(stops[reel] + row, kStripLength)];
            int& at = cell == Treasure ? treasure : empty;
            const int multiplier = kMultiplierCycle[at];
            at = (at + 1) % 20;
            if (multiplier > 1) cell += multiplier;
        }
    }
    return strips;
}

}  // namespace zedodedirozaro
