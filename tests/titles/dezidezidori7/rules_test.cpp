#include "titles/dezidezidori7/rules.h"

#include <gtest/gtest.h>

#include <map>

namespace dezidezidori7 {
namespace {

constexpr int W = kWild;
constexpr int _ = Blank;

TEST(DezideZidori7Rules, TheLinePaysByItsCombinationAndTheCoins) {
    struct Case {
        std::array<int, 3> line;
        int coins;
        LineResult result;
    };
    const Case cases[]{
        {{TripleSeven, TripleSeven, TripleSeven}, 1, {TripleSeven, 3, 600}},
        {{TripleSeven, TripleSeven, TripleSeven}, 3, {TripleSeven, 3, 2000}},
        {{TripleSeven, W, TripleSeven}, 2, {TripleSeven, 3, 1200}},
        {{Seven, Seven, Seven}, 3, {Seven, 3, 500}},
        {{Cherry, W, Cherry}, 1, {Cherry, 3, 7}},
        {{Cherry, W, DoubleBar}, 1, {TwoCherries, 2, 3}},
        {{Bar, W, TripleBar}, 1, {AnyBars, 3, 5}},
        {{Bar, W, Bar}, 1, {Bar, 3, 30}},
        {{DoubleBar, Cherry, Cherry}, 3, {TwoCherries, 2, 9}},
        {{Cherry, Cherry, DoubleBar}, 1, {TwoCherries, 2, 3}},
        {{Bar, DoubleBar, Cherry}, 2, {OneCherry, 1, 2}},
        {{Cherry, Cherry, Cherry}, 1, {Cherry, 3, 7}},
        {{Cherry, Cherry, _}, 1, {TwoCherries, 2, 3}},
        {{_, W, Cherry}, 1, {TwoCherries, 2, 3}},
        {{_, _, _}, 3, {_, 1, 0}},
        {{Bar, _, Bar}, 3, {Bar, 1, 0}},
        {{Bar, W, _}, 3, {Bar, 2, 0}},
        {{Seven, Seven, TripleSeven}, 3, {Seven, 2, 0}},
        {{TripleSeven, Seven, Bar}, 3, {TripleSeven, 1, 0}},
    };
    for (const auto& [line, coins, result] : cases) {
        EXPECT_EQ(evaluateLine(line, coins), result)
            << line[0] << ' ' << line[1] << ' ' << line[2] << " x" << coins;
    }
}

TEST(DezideZidori7Rules, OnlyCountsThatTheTableNamesPay) {
    EXPECT_EQ(payOf(NoPay, 3, 3), 0);
    EXPECT_EQ(payOf(TwoCherries, 3, 3), 0);
    EXPECT_EQ(payOf(TwoCherries, 1, 3), 0);
    EXPECT_EQ(payOf(OneCherry, 1, 3), 3);
    EXPECT_EQ(payOf(TripleSeven, 3, 4), 0);
}

// Only a win of three that the wild completes is multiplied, and two cherries with the wild are not one.
TEST(DezideZidori7Rules, ThreeMatchesAreTheWinsOfThree) {
    EXPECT_TRUE(isThreeMatch(evaluateLine({Seven, W, Seven}, 1)));
    EXPECT_TRUE(isThreeMatch(evaluateLine({Bar, W, TripleBar}, 1)));
    EXPECT_FALSE(isThreeMatch(evaluateLine({Cherry, W, Bar}, 1)));
    EXPECT_FALSE(isThreeMatch(evaluateLine({Bar, Bar, _}, 1)));
}

TEST(DezideZidori7Rules, TheStripsHoldTheirSymbolsAndTheWildOnlyOnTheMiddleReel) {
    const std::map<int, int> middle{{TripleSeven, 1}, {Seven, 2},  {Bar, 9}, {DoubleBar, 10},
                                    {TripleBar, 11},  {Cherry, 3}, {W, 4}};
    std::map<int, int> counted;
    for (const int symbol : kStrips[1]) ++counted[symbol];
    EXPECT_EQ(counted, middle);
    for (const int reel : {0, 2}) EXPECT_EQ(std::ranges::count(kStrips[reel], W), 0);
    // The machine opens with three of the top symbol on the line.
    for (const auto& strip : kOpeningStrips) EXPECT_EQ(strip[kPayRow], TripleSeven);
    EXPECT_EQ(std::ranges::count(kMultiplierStrip, Times2), 12);
    EXPECT_EQ(std::ranges::count(kMultiplierStrip, Times7), 2);
}

}  // namespace
}  // namespace dezidezidori7
