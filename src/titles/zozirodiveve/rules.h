// Zoziro Diveve: five reels of four rows and forty lines. Each spin may plant two spiders in the strips: a
// wild spider on reel 2, 3 or 4 that turns the symbols above it wild and multiplies its lines, and a magic
// spider on reel 5 that turns every low symbol into the spin's change symbol. In free spins a king spider
// holds 8 to 10 cells with that symbol. Five jackpot symbols on a line win the jackpot.
#pragma once

#include <algorithm>
#include <array>

#include "slot/rules/lines.h"
#include "slot/rules/pay_lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace zozirodiveve {

enum Symbol {
    Jackpot = 1,
    Scatter = 2,
    Mid1 = 3,
    Mid2 = 4,
    Mid3 = 5,
    Mid4 = 6,
    Low1 = 7,
    Low2 = 8,
    Low3 = 9,
    Low4 = 10,
    MagicSpider = 11,
    Wild = 100,
    WildSpider = 101,  // a plain wild
    WildSpider2 = 102,
    WildSpider3 = 103,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kStripLength = 40;
using StripTable = slot::StripTable<kReels, kStripLength>;

// clang-format off
constexpr int W = Wild;
// Shown until the first spin.
inline constexpr StripTable kDisplayStrips{{
    {W, W, W, 1, 10, 7, 6, 8, 9, 3, 6, 5, 10, 4, 3, 7, 8, 3, 6, 4, 10, 7, 5, 9, 10, 6, 5, 9, W, 8, 4, 7, 10, 5, 9, 8, 4, 5, 7, 9},
    {3, 2, 101, 1, 9, 3, 6, 10, 4, 10, 8, 6, 7, 2, 5, 1, 8, 4, 7, 3, 9, 6, 8, 10, 2, 9, 8, 7, W, 3, 9, 5, 6, 4, 7, 9, 5, 10, 8, 7},
    {4, 2, 102, 1, 8, 9, 5, 10, 3, 4, 9, 5, 10, 4, 9, 7, 2, 5, 10, 7, 4, 6, 8, W, 2, 7, 6, 3, W, 5, 9, 3, 6, 2, 9, 8, 10, 6, 5, 8},
    {5, 2, 103, 1, 3, 5, 9, 4, 10, 3, 9, 4, 2, 6, 8, 7, 9, 3, 4, 6, 7, 2, 5, 10, 1, 8, 7, 6, W, 8, 4, 9, 7, 2, 8, 3, 6, 4, 10, 9},
    {6, W, 11, 1, 8, 3, 7, 4, 6, 5, 3, 10, 7, 4, 5, 10, 9, 6, 7, 5, 10, 4, 6, 9, 10, 3, 8, 5, W, 8, 7, 9, 10, 4, 7, 8, 3, 9, 4, 6},
}};
inline constexpr StripTable kBaseStrips{{
    {8, 6, 3, 1, 10, 7, 6, 8, 9, 3, 6, 5, 10, 4, 3, 7, 8, 3, 6, 4, 10, 7, 5, 9, 10, 6, 5, 9, W, 8, 4, 7, 10, 5, 9, 8, 4, 5, 7, 9},
    {5, 4, 10, 1, 9, 3, 6, 10, 4, 10, 8, 6, 7, 2, 5, 1, 8, 4, 7, 3, 9, 6, 8, 10, 2, 9, 8, 7, W, 3, 9, 5, 6, 4, 7, 9, 5, 10, 8, 7},
    {3, 7, 6, 1, 8, 9, 5, 10, 3, 4, 9, 5, 10, 4, 9, 7, 2, 5, 10, 7, 4, 6, 8, W, 2, 7, 6, 3, W, 5, 9, 3, 6, 2, 9, 8, 10, 6, 5, 8},
    {8, 10, 5, 1, 3, 5, 9, 4, 10, 3, 9, 4, 2, 6, 8, 7, 9, 3, 4, 6, 7, 2, 5, 10, 1, 8, 7, 6, W, 8, 4, 9, 7, 2, 8, 3, 6, 4, 10, 9},
    {3, 8, 5, 1, 8, 3, 7, 4, 6, 5, 3, 10, 7, 4, 5, 10, 9, 6, 7, 5, 10, 4, 6, 9, 10, 3, 8, 5, W, 8, 7, 9, 10, 4, 7, 8, 3, 9, 4, 6},
}};
inline constexpr StripTable kFreeStrips{{
    {5, 3, 10, 1, 9, 4, 8, 6, 3, 4, 8, 9, 7, 6, 8, 10, 9, 5, 6, W, 7, 3, 8, 6, 9, 5, 10, 3, W, 7, 5, 8, 9, 4, 7, 10, 5, 6, 4, 7},
    {5, 7, 8, 1, 10, 7, 5, 9, 8, 3, 7, 4, 10, 8, 7, 6, 4, 9, 8, 10, 5, 9, 4, 7, 3, 6, 9, 10, W, 6, 3, 4, 8, 6, 10, 9, 3, 5, 6, 4},
    {4, W, 8, 1, 10, 9, 6, 5, 7, 3, 4, 6, 9, 7, 5, 6, 8, 3, 9, 10, 4, 5, W, 6, 3, 5, 4, 7, W, 3, 10, 7, 4, 8, 6, 3, 5, 7, 8, 9},
    {7, 5, 6, 1, 3, 5, 8, 7, 6, 5, 10, 4, 8, 5, 9, 4, 7, 6, 8, 4, 10, 5, 3, 8, 10, 6, 9, 4, W, 3, 7, 9, 8, 10, 4, 6, 9, 10, 3, 9},
    {5, 10, 9, 1, 8, 6, 3, 10, 8, 5, 9, 7, 8, 6, 10, 4, 7, 3, W, 4, 9, 6, 8, 4, 5, 3, 10, 7, W, 5, 3, 8, 7, 5, 9, 6, 3, 10, 7, 4},
}};
// clang-format on

// The forty lines are the shared table of four rows.
inline constexpr slot::PayLines kLines = slot::kLines40;

// Multiples of the line bet for two to five. Five jackpot symbols win the jackpot in place of a pay.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 20, 60, 0}}, {Wild, {1, 20, 60, 200}}, {Mid1, {0, 16, 48, 160}}, {Mid2, {0, 10, 30, 100}},
    {Mid3, {0, 7, 21, 70}},    {Mid4, {0, 4, 12, 40}},   {Low1, {0, 2, 6, 20}},    {Low2, {0, 1, 3, 10}},
    {Low3, {0, 1, 3, 10}},     {Low4, {0, 1, 3, 10}},
};

inline constexpr slot::Moduli kModuli{.hitUp = 79, .hitDown = 64, .freeSpinUp = 1811, .freeSpinDown = 62};

constexpr int kScatterThreshold = 3;
constexpr int kFreeSpinAward = 3;

// Where the spiders are planted.
constexpr int kSpiderStripPos = 28;
constexpr int kMagicSpiderReel = 4;
constexpr int kMagicSpiderStripPos = 39;

// Tables of twenty, read at a draw mod 20.
using DrawTable = std::array<int, 20>;
constexpr DrawTable kWildKindTable{1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
constexpr DrawTable kWildKindTableFree{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3};
constexpr DrawTable kChangeSymbolTable{6, 6, 6, 6, 6, 6, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 3, 3, 3};
constexpr DrawTable kChangeSymbolTableFree{6, 6, 6, 6, 6, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3};
constexpr DrawTable kHoldCountTable{8, 8, 8, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 10, 10, 10, 10, 10};

// Draws in a hundred below which the spiders are planted, in the base game and in free spins.
constexpr int kWildSpiderChance = 70;
constexpr int kWildSpiderChanceFree = 80;
constexpr int kMagicSpiderChance = 50;
constexpr int kMagicSpiderChanceFree = 80;

constexpr bool isWildClass(int symbol) { return symbol >= Wild && symbol <= WildSpider3; }
constexpr bool isWildSpider(int symbol) { return symbol >= WildSpider && symbol <= WildSpider3; }
constexpr bool isLow(int symbol) { return symbol >= Low1 && symbol <= Low4; }
constexpr bool isRegular(int symbol) { return symbol >= Mid1 && symbol <= Low4; }
// A spider wild's multiplier, which adds to the others on its line; 0 for none.
constexpr int multiplierOf(int symbol) {
    return symbol == WildSpider2 || symbol == WildSpider3 ? symbol % 10 : 0;
}

// The pay of a run of `count` led by `lead`, in line bets. Five jackpot symbols pay nothing here: they win
// the jackpot (`jackpot`); four of them and a wild pay as five wilds.
constexpr Money payOf(slot::Line line, int lead, int count, bool* jackpot = nullptr) {
    if (count < 2 || count > slot::kLineLength) return 0;
    if (isWildClass(lead)) return kPays.pay(Wild, count);
    if (lead == Jackpot && count == 5) {
        const bool allJackpots =
            line[1] == Jackpot && line[2] == Jackpot && line[3] == Jackpot && line[4] == Jackpot;
        if (allJackpots && jackpot) *jackpot = true;
        return allJackpots ? 0 : kPays.pay(Wild, count);
    }
    if (lead == Jackpot || isRegular(lead)) return kPays.pay(lead, count);
    return 0;
}

// A line's reading: its count, pay before the multiplier, the multiplier (at least 1) and the jackpot.
struct LinePay {
    int count = 0;
    Money pay = 0;
    int multiplier = 1;
    bool jackpot = false;

    constexpr Money total() const { return pay * multiplier; }
    bool operator==(const LinePay&) const = default;
};

// The better of the leading symbol's run, wilds standing in, and the run of wilds after the first cell;
// the first wins a tie. The spider wilds' multipliers on the run add up; a leading one counts only in the
// first reading. A wild followed by jackpot symbols pays as wilds. A line led by a scatter pays nothing.
constexpr LinePay evaluateLine(slot::Line line) {
    if (line[0] == Scatter) return {};
    int lead = line[0];
    int sumA = multiplierOf(line[0]);
    int countA = 1;
    bool wildBeforeJackpot = false;
    for (int reel = 1; reel < slot::kLineLength; ++reel) {
        const int symbol = line[reel];
        if (symbol == Scatter) break;
        if (isWildClass(lead) && symbol <= MagicSpider) {
            if (symbol == Jackpot) wildBeforeJackpot = true;
            lead = symbol;
        }
        if (symbol != lead && !isWildClass(symbol)) break;
        sumA += multiplierOf(symbol);
        ++countA;
    }
    if (wildBeforeJackpot) lead = line[0];
    bool jackpotA = false;
    const Money payA = payOf(line, lead, countA, &jackpotA);

    int sumB = 0;
    int countB = 1;
    for (int reel = 1; reel < slot::kLineLength && isWildClass(line[reel]); ++reel) {
        sumB += multiplierOf(line[reel]);
        ++countB;
    }
    bool jackpotB = false;
    const Money payB = payOf(line, line[0], countB, &jackpotB);

    const LinePay a{countA, payA, std::max(sumA, 1), jackpotA};
    const LinePay b{countB, payB, std::max(sumB, 1), jackpotB};
    return a.total() < b.total() ? b : a;
}

// The line test of steering: the first line that pays, before multipliers.
inline Money firstLinePay(const slot::Window& window) {
    for (const slot::PayLine& line : kLines) {
        if (const Money pay = evaluateLine(slot::LineSymbols(window, line)).pay; pay > 0) return pay;
    }
    return 0;
}

inline int scatterReels(const slot::Window& window) {
    int reels = 0;
    for (int reel = 0; reel < kReels; ++reel)
        reels += window.count(Scatter, reel + 1) > window.count(Scatter, reel);
    return reels;
}

inline bool shows(const slot::Window& window, auto test) {
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rows(); ++row) {
            if (test(window[reel][row])) return true;
        }
    }
    return false;
}

// The magic spider turns every low symbol, and itself, into the change symbol; false if no low symbol shows.
inline bool changeLowSymbols(slot::Window& window, int changeSymbol) {
    if (!shows(window, isLow)) return false;
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rows(); ++row) {
            if (isLow(window[reel][row]) || window[reel][row] == MagicSpider)
                window[reel][row] = changeSymbol;
        }
    }
    return true;
}

using Grid = std::array<std::array<bool, kRows>, kReels>;

// The regular symbols above each wild spider, which turn wild; none above a spider in the top row.
// Marks the regular symbols of the spider's reel from its row up; true when it marked any.
inline bool markAboveSpider(const slot::Window& window, int reel, int row, Grid& marked) {
    bool any = false;
    for (int above = row; above < kRows; ++above) {
        if (!isRegular(window[reel][above])) continue;
        marked[reel][above] = true;
        any = true;
    }
    return any;
}

inline Grid wildAttackTargets(const slot::Window& window) {
    Grid marked{};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (isWildSpider(window[reel][row])) markAboveSpider(window, reel, row, marked);
        }
    }
    return marked;
}

inline bool any(const Grid& grid) {
    return std::ranges::any_of(grid,
                               [](const auto& rows) { return std::ranges::find(rows, true) != rows.end(); });
}

// The count-up's step: a power of ten below what is left, one less when it would leave less than itself.
constexpr Money countUpStep(Money remaining) {
    Money step = 1;
    while (step * 10 <= remaining) step *= 10;
    if (step >= 10 && remaining < 2 * step) step /= 10;
    return step;
}

}  // namespace zozirodiveve
