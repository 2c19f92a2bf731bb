// Rezida Dezar 2: 40 lines on four rows over strips of 40, with a sixth reel of multipliers beside the five.
// Every winning line is multiplied by the sixth reel's value level with its cell on the fifth reel; a marked
// value that a winning line meets wins a respin whose centre reel is four multiplier wilds.
#pragma once

#include <array>
#include <vector>

#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace rezidadezar2 {

enum Symbol {
    Jackpot = 1,
    Scatter,
    High1,
    High2,
    High3,
    Mid1,
    Mid2,
    Mid3,
    Low1,
    Low2,
    Low3,
    WildX2 = 102,  // only on the centre reel of a respin; the multiplier is the id - 100
    WildX3 = 103,
    WildX6 = 106,
    WildX8 = 108,
    kWildBase = 100,
    kWonWild = 10,  // a won wild's picture: its id + 10
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kStripLength = 40;
constexpr int kCentreReel = 2;
constexpr int kScatterThreshold = 3;
// The sixth reel's values: 2, 3, 6 or 8, + 10 on the row that carries the respin marker.
constexpr int kRespinMark = 10;
constexpr int kMultiplyRows = 4;
constexpr int kMultiplySteps = 6;  // symbols a multiply spin moves
// A spin whose draw is below this carries the marker, on a row drawn from four.
constexpr int kRespinChance = 30;

using Table = slot::StripTable<kReels, kStripLength>;

// clang-format off
inline constexpr Table kNormalStrips{{
    {4, 7, 6, 1, 10, 9, 8, 6, 5, 4, 3, 2, 7, 5, 7, 11, 10, 9, 8, 11, 6, 5, 10, 9, 11, 3, 6, 9, 5, 4, 3, 9, 8, 4, 3, 2, 7, 8, 11, 10},
    {3, 11, 10, 1, 7, 6, 3, 2, 8, 10, 11, 10, 9, 11, 9, 5, 11, 8, 7, 6, 8, 4, 7, 9, 8, 6, 5, 4, 7, 6, 11, 3, 4, 3, 5, 4, 7, 9, 10, 5},
    {2, 10, 9, 1, 11, 7, 6, 5, 4, 9, 10, 11, 8, 7, 3, 6, 7, 8, 4, 3, 2, 5, 10, 11, 7, 3, 8, 11, 9, 10, 6, 3, 5, 4, 6, 5, 10, 9, 8, 4},
    {6, 5, 8, 1, 5, 4, 3, 9, 11, 4, 3, 11, 7, 11, 10, 4, 10, 9, 8, 6, 5, 2, 8, 7, 9, 7, 8, 6, 7, 10, 6, 5, 10, 9, 3, 11, 4, 3, 10, 9},
    {9, 8, 11, 1, 8, 6, 10, 5, 3, 11, 4, 5, 10, 3, 7, 5, 4, 7, 5, 3, 2, 8, 1, 4, 3, 6, 4, 3, 6, 11, 2, 10, 3, 9, 1, 9, 7, 8, 5, 6},
}};
// No scatters: respins, and bonus spins from the bonus's third entry on.
inline constexpr Table kScatterFreeStrips{{
    {9, 3, 11, 1, 9, 11, 8, 7, 6, 5, 4, 3, 11, 3, 10, 9, 4, 3, 9, 8, 10, 9, 8, 7, 6, 5, 11, 4, 3, 7, 6, 5, 4, 8, 7, 5, 4, 6, 5, 10},
    {3, 11, 9, 1, 4, 3, 8, 11, 10, 8, 7, 11, 6, 5, 4, 9, 3, 8, 7, 6, 4, 3, 5, 9, 7, 6, 4, 9, 6, 5, 11, 10, 5, 7, 4, 9, 8, 4, 7, 5},
    {4, 3, 8, 1, 9, 5, 4, 3, 10, 9, 4, 8, 7, 6, 8, 4, 9, 7, 8, 7, 6, 5, 4, 3, 6, 5, 9, 7, 6, 3, 5, 11, 8, 10, 4, 3, 11, 10, 3, 9},
    {8, 9, 7, 1, 6, 3, 5, 11, 10, 7, 4, 5, 9, 8, 4, 3, 6, 8, 7, 9, 3, 11, 6, 5, 9, 8, 3, 7, 5, 4, 11, 9, 10, 5, 4, 6, 5, 4, 3, 10},
    {7, 6, 9, 1, 9, 6, 4, 11, 10, 5, 10, 4, 9, 11, 3, 8, 7, 3, 8, 7, 3, 8, 5, 7, 6, 5, 3, 6, 7, 9, 5, 4, 11, 3, 6, 10, 5, 6, 4, 8},
}};
// The sixth reel and the respin's centre reel, from the top down: a reel at position p shows entry p in its
// top row and p + 3 in its bottom row.
inline constexpr std::array<int, kStripLength> kMultiplyStrip{
    2, 6, 3, 2, 2, 8, 6, 2, 2, 3, 6, 2, 2, 8, 3, 2, 6, 3, 2, 8, 2, 3, 6, 2, 3, 8, 2, 3, 6, 2, 2, 3, 6, 2, 3, 2, 8, 6, 2, 3};
inline constexpr std::array<int, kStripLength> kRespinWildStrip{
    2, 6, 3, 2, 3, 2, 8, 2, 3, 6, 2, 3, 2, 3, 2, 3, 2, 6, 2, 3, 2, 3, 6, 2, 3, 2, 3, 2, 3, 2, 8, 2, 3, 2, 3, 2, 3, 2, 3, 6};
// clang-format on

// The sixth reel in play order, bottom row first, as a reel of its own reads it: position q shows entry -q.
constexpr std::array<int, kStripLength> multiplyReelStrip() {
    std::array<int, kStripLength> strip{};
    for (int q = 0; q < kStripLength; ++q) strip[q] = kMultiplyStrip[slot::wrap(-q, kStripLength)];
    return strip;
}
inline constexpr std::array kMultiplyReelStrip = multiplyReelStrip();
// Where that reel stands to show top-down position p: its bottom row is entry p + 3.
constexpr int multiplyReelPosition(int topDown) {
    return slot::wrap(-topDown - (kMultiplyRows - 1), kStripLength);
}

// The four values of the sixth reel at a top-down position, top row first.
constexpr std::array<int, kMultiplyRows> multiplyValuesAt(int position) {
    std::array<int, kMultiplyRows> values{};
    for (int row = 0; row < kMultiplyRows; ++row)
        values[row] = kMultiplyStrip[slot::wrap(position + row, kStripLength)];
    return values;
}

// The respin's four wilds at a position of its strip, bottom row first.
constexpr std::array<int, kRows> respinWildsAt(int position) {
    std::array<int, kRows> wilds{};
    for (int row = 0; row < kRows; ++row)
        wilds[row] = kRespinWildStrip[slot::wrap(row + position, kStripLength)] + kWildBase;
    return wilds;
}

// In line bets; the scatter pays nothing on lines, and five natural jackpot symbols are the jackpot.
inline constexpr slot::PayTable kPays{
    {Jackpot, {2, 20, 60, 200}}, {High1, {1, 10, 30, 100}}, {High2, {1, 6, 18, 60}}, {High3, {1, 4, 12, 40}},
    {Mid1, {0, 3, 9, 30}},       {Mid2, {0, 3, 9, 30}},     {Mid3, {0, 2, 6, 20}},   {Low1, {0, 2, 6, 20}},
    {Low2, {0, 1, 3, 10}},       {Low3, {0, 1, 3, 10}},
};

constexpr bool isWild(int symbol) { return symbol > kWildBase && symbol < kWildBase + 20; }
constexpr int wildFactor(int symbol) { return isWild(symbol) ? symbol - kWildBase : 0; }

// Wilds stand in for the symbol that leads the line; their multipliers on one line add up.
inline constexpr slot::LineRules kLineRules{
    .wilds = {WildX2, WildX3, WildX6, WildX8},
    .stoppers = Scatter,
    .wildRun = slot::WildRun::None,
    .multiplier = wildFactor,
};

// A jackpot line pays nothing itself: five jackpot symbols, or on a machine of the jackpot party the first
// four.
struct LinePays {
    Money operator()(const slot::Run& run, slot::Line line) const {
        return slot::isJackpotLine(line, party) ? 0 : kPays.pay(run.symbol, run.count);
    }
    bool party = false;
};

// The sixth-reel row, from the top, that a line meets: the one level with its cell on the fifth reel.
int GetIdx(int line);

// What a line wins with the sixth reel: its pay times its wilds' sum (or 1) times its row's value.
struct MultipliedLine {
    int line = 0;
    int count = 0;
    Money pay = 0;  // in line bets
    int multiplier = 1;
    int row = 0;  // of the sixth reel, from the top
};

struct MultipliedWins {
    std::vector<MultipliedLine> lines;
    std::vector<int> hitRows;  // of the sixth reel, each once, in the order the lines met them
    Money pay = 0;             // in line bets, before the multipliers
    Money extra = 0;           // what the multipliers add
};

// `values` are the sixth reel's, top row first, a marked one + kRespinMark.
MultipliedWins multiplyLines(const slot::LineWins& wins, const std::array<int, kMultiplyRows>& values);

// A line read on the window turned upside down, which the symmetric set of lines allows.
slot::LineSymbols GetPayLine_RespinCheck(int line, const slot::Window& window);

// The jackpot as the respin marker's draw sees it: a line led by a jackpot symbol with five of them, or with
// four anywhere on a machine of the jackpot party.
bool jackpotForMarker(const slot::Window& window, bool party);

}  // namespace rezidadezar2
