// Dudovuzi Rarur: sevens, bars, lemons and cherries on five columns of five cells that spin one by one, with
// 30 lines on the middle three rows. A line pays its symbol, any bar or any fruit, whichever pays most; each
// doubling wild on it adds 2 to its multiplier. Jackpot symbols pay by their count anywhere and from five on
// win a tier; three scatters or more win free spins, whose wins are all multiplied.
#pragma once

#include <algorithm>
#include <optional>

#include "slot/rules/count_jackpot.h"
#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace dudovuzirarur {

enum Symbol {
    Blank = 0,
    Jackpot = 1,
    Scatter = 2,
    Seven = 3,
    TripleBar = 4,
    DoubleBar = 5,
    SingleBar = 6,
    AnyBar = 7,  // classes of the pay table, never on the strips
    Lemon = 8,
    Cherry = 9,
    AnyFruit = 10,
    Wild = 100,  // from here on every symbol is a wild, worth its last digit as a multiplier
    Wild2x = 102,
};

constexpr int kReels = 5;
constexpr int kRows = 5;  // rows 1 to 3 are the pay rows; 0 and 4 stand just outside the window
constexpr int kFirstPayRow = 1;
constexpr int kLastPayRow = 3;
constexpr int kStripLength = 80;
using StripTable = slot::StripTable<kReels, kStripLength>;

// The tables as they are kept: a column resting at p shows, in row r, entry (83 - p - r) mod 80.
// clang-format off
constexpr int _ = Blank;
constexpr int W = Wild2x;
inline constexpr StripTable kStoredNormal1{{
    {1, _, 9, _, W, _, 1, _, 8, _, 9, _, 4, _, 9, _, 3, _, 8, _, W, W, W, _, 5, _, 8, _, 5, _, 4, _, 3, _, 8, _, 2, _, 8, _, 5, _, 6, _, 2, _, 6, _, 8, _, 3, _, 2, _, 5, _, 9, _, 6, _, 4, _, 9, _, 5, _, 3, _, 6, _, 4, _, 9, _, 6, _, 9, _, 8, _},
    {1, 1, _, W, W, _, 1, _, 5, _, 1, _, 4, _, 8, _, 3, _, 9, _, W, W, W, _, 4, _, 8, _, 1, _, 6, _, 3, _, 9, _, 2, _, 9, _, 9, _, 5, _, 2, _, 3, _, 9, _, 4, _, 6, _, 2, _, 4, _, 9, _, 4, _, 8, _, 5, _, 3, _, 2, _, 6, _, 8, _, 6, _, 5, _, 6, _},
    {1, 1, 1, _, W, _, 1, _, 8, _, 1, _, 4, _, 8, _, 3, _, 8, _, W, W, W, _, 6, _, 8, _, 5, _, 4, _, 5, _, 9, _, W, _, 8, _, 9, _, 6, _, 2, _, 3, _, 9, _, 4, _, 2, _, 5, _, 6, _, 9, _, 6, _, 9, _, 5, _, 3, _, 2, _, 6, _, 4, _, 5, _, 3, _, 8, _},
    {1, 1, _, W, W, _, 1, _, 5, _, 1, _, 4, _, 8, _, 3, _, 9, _, W, W, W, _, 4, _, 8, _, 1, _, 6, _, 3, _, 9, _, 2, _, 9, _, 9, _, 5, _, 2, _, 3, _, 9, _, 4, _, 6, _, 2, _, 4, _, 9, _, 4, _, 8, _, 5, _, 3, _, 2, _, 6, _, 8, _, 6, _, 5, _, 6, _},
    {1, _, 9, _, W, _, 1, _, 8, _, 9, _, 4, _, 9, _, 3, _, 8, _, W, W, W, _, 5, _, 8, _, 5, _, 4, _, 3, _, 8, _, 2, _, 8, _, 5, _, 6, _, 2, _, 6, _, 8, _, 3, _, 2, _, 5, _, 9, _, 6, _, 4, _, 9, _, 5, _, 3, _, 6, _, 4, _, 9, _, 6, _, 9, _, 8, _},
}};
inline constexpr StripTable kStoredNormal2{{
    {1, _, 9, _, W, _, 1, _, 8, _, 1, _, 9, _, 4, _, 5, _, 8, _, W, W, W, _, 5, _, 8, _, 5, _, 4, _, 3, _, 8, _, 2, _, 8, _, 1, _, 6, _, 2, _, 6, _, 8, _, 3, _, 2, _, 5, _, 9, _, 6, _, 1, _, 9, _, 1, _, 3, _, 6, _, 4, _, 9, _, 6, _, 9, _, 8, _},
    {1, 1, _, W, W, _, 1, _, 5, _, 1, 1, _, 4, _, 3, _, 1, 1, _, W, _, 5, _, 4, _, 8, _, 1, _, 8, _, 3, _, 9, _, 2, _, 9, _, 1, _, 5, _, 2, _, 3, _, 9, _, 4, _, 6, _, 2, _, 4, _, 9, _, 1, 1, _, W, W, _, 3, _, 2, _, 6, _, 8, _, 6, _, W, _, 6, _},
    {1, _, 9, _, W, _, 1, _, 8, _, 1, _, 9, _, 4, _, 5, _, 8, _, W, W, W, _, 6, _, 8, _, 5, _, 4, _, 5, _, 9, _, W, _, 8, _, 1, _, 6, _, 2, _, 3, _, 9, _, 4, _, 2, _, 5, _, 6, _, 9, _, 6, _, 9, _, 1, _, 3, _, 2, _, 6, _, 2, _, 5, _, 3, _, 8, _},
    {1, 1, _, W, W, _, 1, _, 5, _, 1, 1, _, 4, _, 3, _, 1, 1, _, W, _, 5, _, 4, _, 8, _, 1, _, 8, _, 3, _, 9, _, 2, _, 9, _, 1, _, 5, _, 2, _, 3, _, 9, _, 4, _, 6, _, 2, _, 4, _, 9, _, 1, 1, _, W, W, _, 3, _, 2, _, 6, _, 8, _, 6, _, W, _, 6, _},
    {1, _, 9, _, W, _, 1, _, 8, _, 1, _, 9, _, 4, _, 5, _, 8, _, W, W, W, _, 5, _, 8, _, 5, _, 4, _, 3, _, 8, _, 2, _, 8, _, 1, _, 6, _, 2, _, 6, _, 8, _, 3, _, 2, _, 5, _, 9, _, 6, _, 1, _, 9, _, 1, _, 3, _, 6, _, 4, _, 9, _, 6, _, 9, _, 8, _},
}};
inline constexpr StripTable kStoredFree1{{
    {1, _, 9, _, W, _, 1, _, 8, _, 1, _, 9, _, W, _, 3, _, 8, _, W, W, W, _, 5, _, 8, _, 9, _, 4, _, 3, _, W, _, 9, _, 8, _, 5, _, 6, _, W, _, 3, _, 8, _, 4, _, W, _, 6, _, 2, _, 9, _, 1, _, 9, _, 5, _, 3, _, 6, _, 4, _, 5, _, 6, _, W, _, 4, _},
    {1, 1, _, W, W, _, 1, _, 8, _, 1, 1, _, W, W, _, 3, _, 9, _, W, W, W, _, 4, _, 8, _, 1, _, 6, _, 4, _, 9, _, 8, _, 9, _, 9, _, 5, _, 4, _, 3, _, 8, _, 4, _, 5, _, 6, _, 2, _, 9, _, 1, 1, _, W, W, _, 3, _, 8, _, 6, _, 5, _, 6, _, 8, _, 5, _},
    {1, 1, 1, _, W, _, 1, _, 9, _, 1, 1, 1, _, W, _, 5, _, 8, _, W, W, W, _, 4, _, 3, _, 1, _, 6, _, 4, _, W, _, 8, _, 8, _, 9, _, 6, _, W, _, 3, _, 9, _, 4, _, W, _, 9, _, 2, _, 9, _, 9, _, 8, _, 5, _, 3, _, 6, _, 6, _, 5, _, 6, _, W, _, 8, _},
    {1, 1, _, W, W, _, 1, _, 8, _, 1, 1, _, W, W, _, 3, _, 9, _, W, W, W, _, 4, _, 8, _, 1, _, 6, _, 4, _, 9, _, 8, _, 9, _, 9, _, 5, _, 4, _, 3, _, 8, _, 4, _, 5, _, 6, _, 2, _, 9, _, 1, 1, _, W, W, _, 3, _, 8, _, 6, _, 5, _, 6, _, 8, _, 5, _},
    {1, _, 9, _, W, _, 1, _, 8, _, 1, _, 9, _, W, _, 3, _, 8, _, W, W, W, _, 5, _, 8, _, 9, _, 4, _, 3, _, W, _, 9, _, 8, _, 5, _, 6, _, W, _, 3, _, 8, _, 4, _, W, _, 6, _, 2, _, 9, _, 1, _, 9, _, 5, _, 3, _, 6, _, 4, _, 5, _, 6, _, W, _, 4, _},
}};
inline constexpr StripTable kStoredFree2{{
    {1, _, 9, _, W, _, 1, _, 8, _, 1, _, 9, _, W, _, 3, _, 8, _, W, W, W, _, 5, _, 8, _, 1, _, 4, _, 3, _, W, _, 9, _, 8, _, 5, _, 6, _, W, _, 3, _, 8, _, 4, _, W, _, 6, _, 1, _, 9, _, 1, _, 9, _, 5, _, 3, _, 6, _, 4, _, 5, _, 6, _, W, _, 4, _},
    {1, 1, _, W, W, _, 1, _, 8, _, 1, 1, _, W, W, _, 3, _, 9, _, W, W, W, _, 4, _, 8, _, 1, _, 6, _, 4, _, 9, _, 8, _, 9, _, 9, _, 5, _, 4, _, 3, _, 8, _, 4, _, 5, _, 6, _, 1, _, 9, _, 1, 1, _, W, W, _, 3, _, 8, _, 6, _, 5, _, 6, _, 8, _, 5, _},
    {1, _, 9, _, W, _, 1, _, 9, _, 1, 1, 1, _, W, _, 5, _, 8, _, W, W, W, _, 4, _, 3, _, 1, _, 6, _, 4, _, W, _, 8, _, 8, _, 9, _, 6, _, W, _, 3, _, 9, _, 4, _, 5, _, 9, _, 1, _, 9, _, 9, _, 8, _, 5, _, 3, _, 6, _, 6, _, 5, _, 6, _, W, _, 8, _},
    {1, 1, _, W, W, _, 1, _, 8, _, 1, 1, _, W, W, _, 3, _, 9, _, W, W, W, _, 4, _, 8, _, 1, _, 6, _, 4, _, 9, _, 8, _, 9, _, 9, _, 5, _, 4, _, 3, _, 8, _, 4, _, 5, _, 6, _, 1, _, 9, _, 1, 1, _, W, W, _, 3, _, 8, _, 6, _, 5, _, 6, _, 8, _, 5, _},
    {1, _, 9, _, W, _, 1, _, 8, _, 1, _, 9, _, W, _, 3, _, 8, _, W, W, W, _, 5, _, 8, _, 1, _, 4, _, 3, _, W, _, 9, _, 8, _, 5, _, 6, _, W, _, 3, _, 8, _, 4, _, W, _, 6, _, 1, _, 9, _, 1, _, 9, _, 5, _, 3, _, 6, _, 4, _, 5, _, 6, _, W, _, 4, _},
}};
// clang-format on

// Play order: a column resting at p shows position p + r in row r.
constexpr int kFirstStoredEntry = 83;
inline constexpr StripTable kNormalStrips1 = slot::readBackwards(kStoredNormal1, kFirstStoredEntry);
inline constexpr StripTable kNormalStrips2 = slot::readBackwards(kStoredNormal2, kFirstStoredEntry);
inline constexpr StripTable kFreeStrips1 = slot::readBackwards(kStoredFree1, kFirstStoredEntry);
inline constexpr StripTable kFreeStrips2 = slot::readBackwards(kStoredFree2, kFirstStoredEntry);

// The title's own 30 lines over rows 0 to 2 of the pay rows; one row up in the window.
// clang-format off
inline constexpr std::array<slot::PayLine, 30> kOwnLines{{
    {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0},
    {2, 2, 1, 2, 2}, {0, 0, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {2, 1, 1, 1, 2},
    {0, 1, 1, 1, 0}, {2, 1, 2, 1, 2}, {0, 1, 0, 1, 0}, {1, 2, 1, 2, 1}, {1, 0, 1, 0, 1},
    {1, 1, 2, 1, 1}, {1, 1, 0, 1, 1}, {2, 0, 2, 0, 2}, {0, 2, 0, 2, 0}, {1, 2, 0, 2, 1},
    {1, 0, 2, 0, 1}, {2, 2, 0, 2, 2}, {0, 0, 2, 0, 0}, {2, 0, 0, 0, 2}, {0, 2, 2, 2, 0},
    {2, 0, 1, 0, 2}, {0, 2, 1, 2, 0}, {2, 2, 2, 1, 2}, {0, 0, 0, 1, 0}, {1, 1, 1, 0, 1},
}};
// clang-format on

inline constexpr auto kLines = [] {
    std::array<slot::PayLine, kOwnLines.size()> lines{};
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (int reel = 0; reel < kReels; ++reel) lines[line][reel] = kOwnLines[line][reel] + kFirstPayRow;
    }
    return lines;
}();

// Multiples of the line bet for two to five.
inline constexpr slot::PayTable kPays{
    {Wild2x, {2, 11, 33, 110}},  {Seven, {1, 9, 27, 90}},     {TripleBar, {0, 7, 21, 70}},
    {DoubleBar, {0, 5, 15, 50}}, {SingleBar, {0, 4, 12, 40}}, {AnyBar, {0, 1, 3, 10}},
    {Lemon, {0, 2, 6, 20}},      {Cherry, {0, 2, 6, 20}},     {AnyFruit, {0, 1, 3, 10}},
};

// Line bets for so many jackpot symbols anywhere in the pay rows: 6, 13, 20, 200 and 1000 total bets from
// five on.
inline constexpr std::array<Money, 10> kJackpotSymbolPay{0, 0, 0, 30, 60, 180, 390, 600, 6000, 30000};
constexpr int kPayingJackpotSymbols = 3;
// Five to nine of them win the tiers, eight counting as nine in a party; a tier wins a quarter of its share.
inline constexpr slot::CountJackpot kTiers{
    .topCount = 9, .fixedTotalBets = {1000, 200, 20, 13, 6}, .shareDivisor = 4};
inline constexpr std::array<int, slot::kJackpotTiers> kTierWeights{50, 20, 15, 10, 5};

// Free spins for three, four and five scatters; a free spin multiplies every win by a draw of these.
inline constexpr std::array<int, 5> kFreeSpinAward{0, 0, 5, 10, 15};
constexpr int kScatterThreshold = 3;
constexpr int kFewestFreeSpins = 5;
constexpr int kMaxRetriggers = 2;
inline constexpr std::array<int, 10> kAllWinsMultipliers{2, 2, 2, 2, 2, 3, 3, 3, 4, 4};

// A synchronised stop whose columns would rest from around the strips' start, where the centre's jackpot
// symbols stand, is drawn once more, nearly always.
constexpr bool syncRestsNearStart(int rest) { return rest >= kStripLength - 2 || rest == 0; }
constexpr int kSyncRedrawPercent = 98;

inline constexpr slot::Moduli kModuli{.hitUp = 79, .hitDown = 65, .freeSpinUp = 1656, .freeSpinDown = 56};

constexpr bool isWild(int symbol) { return symbol >= Wild; }
constexpr int multiplierOf(int symbol) { return isWild(symbol) ? symbol % 10 : 0; }
// Nothing runs through these.
constexpr bool stopsRun(int symbol) { return symbol == Blank || symbol == Scatter || symbol == Jackpot; }
constexpr bool isBar(int symbol) { return symbol == TripleBar || symbol == DoubleBar || symbol == SingleBar; }
constexpr bool isFruit(int symbol) { return symbol == Lemon || symbol == Cherry; }

// One reading of a line: what it pays as, its count, its pay in line bets and the wilds' multiplier (0:
// none).
struct LinePay {
    int symbol = Blank;
    int count = 0;
    Money pay = 0;
    int multiplier = 0;

    constexpr Money total() const { return pay * std::max(multiplier, 1); }
    bool operator==(const LinePay&) const = default;
};

// The line's own symbol, leading wilds taking the first other one.
constexpr LinePay ownReading(slot::Line line) {
    LinePay reading{.symbol = line[0], .count = 1, .multiplier = multiplierOf(line[0])};
    for (int reel = 1; reel < slot::kLineLength; ++reel) {
        const int next = line[reel];
        if (stopsRun(next)) break;
        if (isWild(reading.symbol) && !isWild(next)) reading.symbol = next;
        if (!isWild(next) && next != reading.symbol) break;
        reading.multiplier += multiplierOf(next);
        ++reading.count;
    }
    if (reading.count >= 2)
        reading.pay = kPays.pay(isWild(reading.symbol) ? Wild2x : reading.symbol, reading.count);
    return reading;
}

// The first symbol with only the wilds that follow it.
constexpr LinePay leadingWildsReading(slot::Line line) {
    LinePay reading{.symbol = line[0], .count = 1, .multiplier = multiplierOf(line[0])};
    for (int reel = 1; reel < slot::kLineLength && isWild(line[reel]); ++reel) {
        reading.multiplier += multiplierOf(line[reel]);
        ++reading.count;
    }
    if (reading.count >= 2)
        reading.pay = kPays.pay(isWild(reading.symbol) ? Wild2x : reading.symbol, reading.count);
    return reading;
}

// Any bar or any fruit, wilds included, from the first reel.
template <bool (*member)(int)>
constexpr LinePay classReading(slot::Line line, int klass) {
    LinePay reading{.symbol = klass};
    for (int reel = 0; reel < slot::kLineLength; ++reel) {
        const int symbol = line[reel];
        if (!member(symbol) && !isWild(symbol)) break;
        reading.multiplier += multiplierOf(symbol);
        ++reading.count;
    }
    if (reading.count >= 2) reading.pay = kPays.pay(klass, reading.count);
    return reading;
}

// The readings that pay most with their multipliers; the own one wins a tie, a class only when it pays more.
// A line that starts with a blank, a scatter or a jackpot symbol pays nothing.
constexpr LinePay evaluateLine(slot::Line line) {
    if (stopsRun(line[0])) return {};
    const LinePay own = ownReading(line);
    const LinePay wilds = leadingWildsReading(line);
    LinePay best = wilds.total() > own.total() ? wilds : own;
    for (const LinePay byClass : {classReading<isBar>(line, AnyBar), classReading<isFruit>(line, AnyFruit)}) {
        if (byClass.total() > best.total()) best = byClass;
    }
    return best;
}

// For steering's hit test, which asks only of the own and the leading-wilds readings.
constexpr Money testPay(slot::Line line) {
    if (stopsRun(line[0])) return 0;
    if (const Money own = ownReading(line).pay; own > 0) return own;
    return leadingWildsReading(line).pay;
}

inline int payRowCount(const slot::Window& window, int symbol, int reels = kReels) {
    int count = 0;
    for (int reel = 0; reel < reels; ++reel) {
        for (int row = kFirstPayRow; row <= kLastPayRow; ++row) count += window[reel][row] == symbol;
    }
    return count;
}

constexpr Money jackpotSymbolPay(int count) {
    return kJackpotSymbolPay[static_cast<std::size_t>(std::clamp(count, 0, 9))];
}

constexpr int freeSpinsFor(int scatters) {
    if (scatters < kScatterThreshold) return 0;
    return std::max(kFreeSpinAward[static_cast<std::size_t>(std::min(scatters, 5) - 1)], kFewestFreeSpins);
}

// The count-up's step: a power of ten below what is left, one less when it would leave less than itself.
constexpr Money countUpStep(Money remaining) {
    Money step = 1;
    while (step * 10 <= remaining) step *= 10;
    if (step >= 10 && remaining - step < step) step /= 10;
    return step;
}

}  // namespace dudovuzirarur
