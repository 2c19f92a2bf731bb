// Ridaz Avor: five reels of three rows and 25 lines, stacked wilds that pay as one, multiplying wilds and
// moons that pay on their own. Each mode of play has strips of its own.
#pragma once

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/pay_lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace ridazavor {

enum Symbol {
    Jackpot = 1,
    Scatter,
    High,
    Middle1,
    Middle2,
    Middle3,
    Middle4,
    Low1,
    Low2,
    Low3,
    Low4,
    Moon,
    // A stacked wild is three pieces, top to bottom; a multiplying one has its multiplier in the hundreds.
    WildTop = 101,
    WildMiddle,
    WildBottom,
};

// Ids that are only ever drawn over the reels; the fixed moon also stands in a window during the moon bonus.
enum Overlay {
    ScatterEffect = 901,
    SlateWild,
    MoonStart,
    FixedMoon,
    WildStart,
    MoonBadge = 1000,        // + the moons' rank, 1 to 3
    MultiplierBadge = 2000,  // + the multiplier, 2 to 4
};

// The machine's modes; all but the first are free spins.
enum Mode { NormalMode, RouletteMode, MoonBonus, UnicornBonus };

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 50;
constexpr int kLineCount = 25;
constexpr int kWildFamily = 100;  // every wild piece pays from one row

constexpr bool isWild(int id) { return id >= 100 && id < 900; }
constexpr int wildMultiplier(int id) { return id >= 200 && id < 500 ? id / 100 : 0; }
constexpr bool isTopPiece(int id) { return isWild(id) && id % 10 == 1; }
constexpr bool isMiddlePiece(int id) { return isWild(id) && id % 10 == 2; }
// The piece of a stacked wild at a row, 0 the bottom one.
constexpr int wildPiece(int multiplier, int row) { return (multiplier < 2 ? 1 : multiplier) * 100 + 3 - row; }
constexpr bool isMoon(int id) { return id == Moon || id == FixedMoon; }

// The tables are listed as stored: strip position j takes entry (102 - j) mod 50.
using Stored = slot::StripTable<kReels, kStripLength>;
constexpr int kFirstStored = 102;
constexpr Stored playOrder(const Stored& stored) { return slot::readBackwards(stored, kFirstStored); }

// Shown before the first spin and after a bonus game.
inline constexpr Stored kSampleTable{{
    {3, 4, 3, 6, 7,  9, 2, 3, 11, 7, 12, 3, 11, 6, 7, 10, 5, 2, 10, 7, 12, 4, 101, 102, 103,
     8, 3, 4, 5, 12, 9, 5, 3, 10, 4, 8,  2, 11, 6, 9, 5,  4, 6, 11, 9, 2,  3, 10,  7,   8},
    {4, 5, 4, 10, 5, 11, 7, 101, 102, 103, 6, 8,  3, 11, 4,  12, 5, 8,  9, 10, 11, 8,  9, 7,  3,
     6, 8, 4, 12, 6, 9,  5, 101, 102, 103, 4, 10, 6, 7,  11, 7,  3, 12, 5, 9,  8,  10, 6, 11, 4},
    {101, 102, 103, 9, 10, 8, 9,  4, 5, 2, 7, 11, 12, 5, 9, 2,  10, 6, 101, 102, 103, 6, 11, 8, 3,
     4,   12,  6,   7, 11, 3, 12, 9, 3, 2, 5, 4,  2,  5, 7, 10, 12, 3, 6,   8,   11,  4, 2,  5, 7},
    {4,  5,  4, 7, 10, 8, 6, 12, 5,  8, 9, 5,  6, 11, 9,  3, 101, 102, 103, 9,  11, 7, 12, 4, 7,
     11, 10, 9, 8, 7,  3, 4, 5,  10, 6, 4, 11, 3, 4,  12, 9, 5,   3,   7,   10, 8,  6, 4,  8, 11},
    {3, 4, 3, 10, 2, 6, 11, 8, 12, 9, 10, 2, 5, 11,  9,   4,   12, 7, 11, 3, 10, 2,  9, 8, 1,
     5, 3, 4, 8,  2, 7, 5,  6, 3,  4, 1,  6, 7, 101, 102, 103, 4,  3, 12, 9, 6,  11, 8, 5, 10},
}};

// The normal game and the roulette.
inline constexpr Stored kNormalTable{{
    {1, 9, 10, 6, 7,  9, 2, 3, 11, 7, 12, 3, 11, 6, 7, 10, 5, 2, 10, 7, 12, 4, 101, 102, 103,
     8, 3, 4,  5, 12, 9, 5, 3, 10, 4, 8,  2, 11, 6, 9, 5,  4, 6, 11, 9, 2,  3, 10,  7,   8},
    {1, 7, 3, 10, 5, 11, 7, 101, 102, 103, 6, 8,  3, 11, 4,  12, 5, 8,  9, 10, 11, 8,  9, 7,  3,
     6, 8, 4, 12, 6, 9,  5, 101, 102, 103, 4, 10, 6, 7,  11, 7,  3, 12, 5, 9,  8,  10, 6, 11, 4},
    {1, 10, 8, 9, 10, 8, 9,  4, 5, 2, 7, 11, 12, 5, 9, 2,  10, 6, 101, 102, 103, 6, 11, 8, 3,
     4, 12, 6, 7, 11, 3, 12, 9, 3, 2, 5, 4,  2,  5, 7, 10, 12, 3, 6,   8,   11,  4, 2,  5, 7},
    {1,  5,  6, 7, 10, 8, 6, 12, 5,  8, 9, 5,  6, 11, 9,  3, 101, 102, 103, 9,  11, 7, 12, 4, 7,
     11, 10, 9, 8, 7,  3, 4, 5,  10, 6, 4, 11, 3, 4,  12, 9, 5,   3,   7,   10, 8,  6, 4,  8, 11},
    {1, 4, 8, 10, 2, 6, 11, 8, 12, 9, 10, 2, 5, 11,  9,   4,   12, 7, 11, 3, 10, 2,  9, 8, 1,
     5, 3, 4, 8,  2, 7, 5,  6, 3,  4, 1,  6, 7, 101, 102, 103, 4,  3, 12, 9, 6,  11, 8, 5, 10},
}};

// No scatters, and moons only on the last two reels.
inline constexpr Stored kMoonTable{{
    {1, 9, 10, 6, 7,  9, 4, 3, 11, 7, 8, 3, 11, 6, 7, 10, 5, 6, 10, 7, 8,  4, 101, 102, 103,
     8, 3, 4,  5, 11, 9, 5, 3, 10, 4, 8, 9, 11, 6, 9, 5,  4, 6, 7,  9, 11, 3, 10,  7,   8},
    {1, 7, 3, 10, 5, 11, 7, 10,  9,   4,   6, 8,  3, 11, 4,  8, 5, 8, 9, 10, 11, 8,  9, 7,  3,
     6, 8, 4, 5,  6, 9,  5, 101, 102, 103, 4, 10, 6, 7,  11, 7, 3, 8, 5, 9,  8,  10, 6, 11, 4},
    {1, 10, 8, 9, 10, 8, 9, 4, 5, 3, 7, 11, 8, 5, 9, 7,  10, 6, 101, 102, 103, 6, 11, 8, 3,
     4, 5,  6, 7, 11, 3, 4, 9, 3, 8, 5, 4,  6, 5, 7, 10, 8,  3, 6,   8,   11,  4, 10, 5, 7},
    {1,  5,  6, 7, 10, 8, 6, 10, 5,  8, 9, 5,  6, 11, 9,  3, 101, 102, 103, 9,  11, 7, 3, 4, 7,
     11, 10, 9, 8, 7,  3, 4, 5,  10, 6, 4, 11, 3, 4,  12, 9, 5,   3,   7,   10, 8,  6, 4, 8, 11},
    {1, 4, 8, 10, 9, 6, 11, 8, 9, 10, 4, 5, 11,  9,   4,   12, 7, 11, 3, 10, 5,  9, 8, 1,  5,
     3, 4, 8, 11, 7, 5, 6,  3, 4, 1,  6, 7, 101, 102, 103, 4,  3, 10, 9, 6,  11, 8, 5, 10, 7},
}};

// No scatters; the last two reels are the moon bonus's.
inline constexpr slot::StripTable<3, kStripLength> kUnicornReels{{
    {1, 9, 10, 6, 7,  9, 4, 3, 11, 7, 12, 3, 11, 6, 7, 10, 5, 6, 10, 7, 8,  4, 101, 102, 103,
     8, 3, 4,  5, 11, 9, 5, 3, 10, 4, 8,  9, 11, 6, 9, 5,  4, 6, 7,  9, 11, 3, 10,  7,   8},
    {1, 7, 3, 10, 5, 11, 7, 10,  9,   4,   6, 8,  3, 11, 4,  12, 5, 8,  9, 10, 11, 8,  9, 7,  3,
     6, 8, 4, 5,  6, 9,  5, 101, 102, 103, 4, 10, 6, 7,  11, 7,  3, 12, 5, 9,  8,  10, 6, 11, 4},
    {1, 10, 8, 9, 10, 8, 9, 4, 5, 3, 7, 11, 12, 5, 9, 7,  10, 6, 101, 102, 103, 6, 11, 8, 3,
     4, 5,  6, 7, 11, 3, 4, 9, 3, 8, 5, 4,  6,  5, 7, 10, 12, 3, 6,   8,   11,  4, 10, 5, 7},
}};

constexpr Stored unicornTable() {
    Stored table = kMoonTable;
    for (std::size_t reel = 0; reel < kUnicornReels.size(); ++reel) table[reel] = kUnicornReels[reel];
    return table;
}

inline constexpr Stored kSampleStrips = playOrder(kSampleTable);
inline constexpr Stored kNormalStrips = playOrder(kNormalTable);
inline constexpr Stored kMoonStrips = playOrder(kMoonTable);
inline constexpr Stored kUnicornStrips = playOrder(unicornTable());

constexpr const Stored& stripsFor(int mode) {
    return mode == MoonBonus ? kMoonStrips : mode == UnicornBonus ? kUnicornStrips : kNormalStrips;
}

// Multiples of the line bet. Five jackpot symbols win the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 12, 36, 120}}, {kWildFamily, {1, 12, 36, 120}}, {High, {1, 12, 36, 120}},
    {Middle1, {0, 9, 27, 90}},   {Middle2, {0, 7, 21, 70}},       {Middle3, {0, 6, 18, 60}},
    {Middle4, {0, 5, 15, 50}},   {Low1, {0, 4, 12, 40}},          {Low2, {0, 3, 9, 30}},
    {Low3, {0, 2, 6, 20}},       {Low4, {0, 1, 3, 10}},
};
inline constexpr slot::JackpotPays kPricing{kPays};

// Wilds followed by jackpot symbols pay as wilds and never win the jackpot. The second reading is the first
// symbol and the wilds behind it; of the two the better pay times its multiplier wins.
inline constexpr slot::LineRules kLineRules{
    .wilds = {101, 102, 103, 201, 202, 203, 301, 302, 303, 401, 402, 403},
    .stoppers = {Scatter, Moon, FixedMoon},
    .wildKeepsPrice = Jackpot,
    .stopsFrom = 900,
    .wildRun = slot::WildRun::AfterFirst,
    .family = [](int id) { return isWild(id) ? kWildFamily : id; },
    .multiplier = wildMultiplier,
    .firstMultiplies = false,
};

inline constexpr slot::Moduli kModuli{.hitUp = 62, .hitDown = 74, .freeSpinUp = 1430, .freeSpinDown = 49};

constexpr int kScatterThreshold = 3;
constexpr int kMoonMinimum = 3;
constexpr int kBonusSpins = 4;

// Moon money, in total bets, for three, four and five moons in the window.
inline constexpr std::array kMoonFactors{3, 28, 130};
constexpr int moonFactor(int moons) {
    return moons >= kMoonMinimum && moons < kMoonMinimum + std::ssize(kMoonFactors)
               ? kMoonFactors[moons - kMoonMinimum]
               : 0;
}

// The unicorn bonus's wild: its multiplier and its reel (counted from 0), each from a draw.
inline constexpr std::array kMultiplierDraws{2, 2, 2, 2, 3, 3, 3, 3, 4, 4};
inline constexpr std::array kWildReelDraws{1, 2, 3};

// The roulette's ten lamps: true for a moon lamp, false for a unicorn lamp.
inline constexpr std::array kMoonLamps{true, false, false, false, true, false, false, true, false, false};

// Where the full-reel wild stands over a winning stack, as rows up from the window's bottom row: part of the
// stack may lie outside the window. A fixed moon counts as a piece it covers.
constexpr int slateRowOffset(const std::array<int, kRows>& column) {
    int counted = 0;
    bool topShown = false;
    for (int row = 0; row < kRows; ++row) {
        const int id = column[row];
        if (!isWild(id) && id != FixedMoon) continue;
        ++counted;
        topShown |= isTopPiece(id) || (isMiddlePiece(id) && row < kRows - 1 && column[row + 1] == FixedMoon);
    }
    if (topShown) return counted == 2 ? -1 : counted == 1 ? -2 : 0;
    return counted == 2 ? 1 : counted == 1 ? 2 : 0;
}

}  // namespace ridazavor
