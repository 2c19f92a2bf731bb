// Dezide Zidori 7: three reels, one line through the middle row, one to three coins. Reels may stop on a
// blank, the middle reel carries the wild, and a wild that completes three of a kind spins the multiplier
// reel.
#pragma once

#include <array>

#include "core/money.h"
#include "slot/rules/strips.h"

namespace dezidezidori7 {

enum Symbol {
    Blank = 0,
    TripleSeven = 1,
    NoPay = 2,
    Seven = 3,
    Bar = 4,
    DoubleBar = 5,
    TripleBar = 6,
    Cherry = 7
};
constexpr int kWild = 100;
// The combinations that are not a symbol of their own.
enum Combination { AnyBars = 8, TwoCherries = 9, OneCherry = 10 };
// The multiplier reel's: the multiplier is the id's last two digits.
enum Multiplier { Times2 = 102, Times3 = 103, Times7 = 107 };

constexpr int kStripLength = 40;
constexpr int kCoins = 3;
constexpr int kPayRow = 2;
constexpr int kBlankChance = 46;  // in 100, for each reel

// Until the first spin.
inline constexpr slot::StripTable<3, kStripLength> kOpeningStrips{{
    {4, 5, 1, 7, 5, 7, 4, 5, 6, 1, 4, 3, 6, 5, 4, 1, 6, 4, 3, 5,
     6, 4, 5, 3, 5, 1, 4, 6, 5, 6, 3, 4, 6, 7, 5, 6, 3, 4, 5, 6},
    {5,   3, 1, 4, 100, 7,   100, 6, 5, 7, 4, 7, 3,   4, 5, 3, 6, 5, 4, 3,
     100, 4, 6, 5, 4,   100, 5,   6, 3, 4, 7, 6, 100, 3, 6, 3, 4, 5, 4, 5},
    {6, 6, 1, 5, 4, 3, 7, 6, 5, 7, 6, 5, 7, 6, 4, 3, 6, 7, 5, 7,
     6, 1, 4, 7, 5, 3, 4, 5, 6, 5, 3, 6, 5, 4, 6, 5, 3, 4, 5, 3},
}};

inline constexpr slot::StripTable<3, kStripLength> kStrips{{
    {5, 6, 4, 5, 6, 5, 6, 5, 7, 6, 5, 4, 6, 4, 7, 6, 5, 6, 4, 6,
     5, 4, 3, 6, 5, 6, 7, 4, 1, 6, 3, 4, 6, 5, 7, 6, 5, 4, 6, 1},
    {6, 5, 7, 5, 4,   6, 5, 100, 6, 5, 4, 6, 5, 7, 6, 100, 4, 6, 4, 5,
     4, 6, 3, 4, 100, 5, 6, 4,   7, 5, 6, 5, 4, 6, 5, 100, 6, 3, 4, 1},
    {5, 6, 5, 4, 6, 5, 6, 4, 6, 7, 6, 5, 6, 4, 6, 4, 6, 5, 4, 6,
     4, 5, 7, 6, 4, 6, 3, 5, 4, 6, 5, 6, 3, 6, 5, 6, 7, 4, 6, 1},
}};

inline constexpr std::array<int, 20> kMultiplierStrip{Times2, Times7, Times2, Times3, Times2, Times2, Times3,
                                                      Times2, Times2, Times3, Times2, Times7, Times2, Times3,
                                                      Times2, Times2, Times3, Times2, Times2, Times3};

// Multiples of the line bet, for one, two and three coins.
struct PayRow {
    int combination;
    int matched;
    std::array<int, kCoins> pays;
};
inline constexpr std::array<PayRow, 9> kPays{{
    {TripleSeven, 3, {600, 1200, 2000}},
    {Seven, 3, {150, 300, 500}},
    {Bar, 3, {30, 60, 90}},
    {DoubleBar, 3, {20, 40, 60}},
    {TripleBar, 3, {10, 20, 30}},
    {Cherry, 3, {7, 14, 21}},
    {AnyBars, 3, {5, 10, 15}},
    {TwoCherries, 2, {3, 6, 9}},
    {OneCherry, 1, {1, 2, 3}},
}};

// In line bets; 0 for a combination that doesn't pay with that many matched.
constexpr Money payOf(int combination, int matched, int coins) {
    if (coins < 1 || coins > kCoins) return 0;
    for (const PayRow& row : kPays) {
        if (row.combination == combination && row.matched == matched) return row.pays[coins - 1];
    }
    return 0;
}

constexpr bool isBar(int symbol) { return symbol == Bar || symbol == DoubleBar || symbol == TripleBar; }
// The wild list also names multiplier ids, which never stand on the line.
constexpr bool isWild(int symbol) {
    return symbol == kWild || symbol == 102 || symbol == 103 || symbol == 104 || symbol == 108;
}
// 2, 3 or 7; 0 for an id that is no multiplier.
constexpr int multiplierOf(int symbol) {
    return symbol == 102 || symbol == 103 || symbol == 104 || symbol == Times7 || symbol == 108 ? symbol % 100
                                                                                                : 0;
}

// What the line of three cells makes: a blank cell holds Blank.
struct LineResult {
    int combination = 0;
    int matched = 0;
    Money pay = 0;  // in line bets

    bool operator==(const LineResult&) const = default;
};

constexpr LineResult evaluateLine(const std::array<int, 3>& line, int coins) {
    const auto matches = [&](int cell) {
        return cell != Blank && cell != NoPay && (cell == line[0] || isWild(cell));
    };
    int run = 1;
    while (run < 3 && matches(line[run])) ++run;
    if (run == 3) return {line[0], 3, line[0] >= 1 ? payOf(line[0], 3, coins) : 0};
    if (isBar(line[0]) && (isBar(line[1]) || line[1] == kWild) && isBar(line[2]))
        return {AnyBars, 3, payOf(AnyBars, 3, coins)};
    const int cherries = (line[0] == Cherry) + (line[1] == Cherry) + (line[2] == Cherry);
    if (cherries == 2 || (cherries == 1 && line[1] == kWild))
        return {TwoCherries, 2, payOf(TwoCherries, 2, coins)};
    if (cherries == 1) return {OneCherry, 1, payOf(OneCherry, 1, coins)};
    return {line[0], run, 0};
}

// Three of a kind, with or without the wild, or any bars: the wins that the multiplier reel can multiply.
constexpr bool isThreeMatch(const LineResult& result) { return result.matched == 3 && result.pay > 0; }

}  // namespace dezidezidori7
