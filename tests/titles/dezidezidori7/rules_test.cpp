/*
 * Checks the game's reel strips, multiplier strip, pay table and line evaluation against printed
 * copies and worked cases. Tables are held as text, turned into numbers by the helpers in test::,
 * and compared value by value with the constants the rules use, so a changed constant fails unless
 * the printed copy changes with it. The other tests call payOf, evaluateLine and isThreeMatch
 * directly, the last on results that evaluateLine has just produced. The tests share only
 * constants, so their order does not matter.
 */
#include "titles/dezidezidori7/rules.h"

#include <gmock/gmock.h>

#include <map>

#include "tests/support/printed.h"

namespace dezidezidori7 {
namespace {

constexpr int W = kWild;
// Here the underscore is the blank symbol, not gmock's match-anything wildcard, which this code
// would have to write as testing::_.
constexpr int _ = Blank;

// As printed: positions 0 to 39 of reels 0 to 2; a reel at stop s shows position s + r in row r, the line
// in row 2.
constexpr const char* kPrintedStrips =
    "5, 6, 4, 5, 6, 5, 6, 5, 7, 6, 5, 4, 6, 4, 7, 6, 5, 6, 4, 6, 5, 4, 3, 6, 5, 6, 7, 4, 1, 6, 3, 4, 6, 5, "
    "7, 6, 5, 4, 6, 1\n"
    "6, 5, 7, 5, 4, 6, 5, 100, 6, 5, 4, 6, 5, 7, 6, 100, 4, 6, 4, 5, 4, 6, 3, 4, 100, 5, 6, 4, 7, 5, 6, 5, "
    "4, 6, 5, 100, 6, 3, 4, 1\n"
    "5, 6, 5, 4, 6, 5, 6, 4, 6, 7, 6, 5, 6, 4, 6, 4, 6, 5, 4, 6, 4, 5, 7, 6, 4, 6, 3, 5, 4, 6, 5, 6, 3, 6, "
    "5, 6, 7, 4, 6, 1\n";
// Same layout as above. Position 2 holds 1 on each of the three reels, so with all reels at stop 0
// the line shows 1, 1, 1.
constexpr const char* kPrintedOpeningStrips =
    "4, 5, 1, 7, 5, 7, 4, 5, 6, 1, 4, 3, 6, 5, 4, 1, 6, 4, 3, 5, 6, 4, 5, 3, 5, 1, 4, 6, 5, 6, 3, 4, 6, 7, "
    "5, 6, 3, 4, 5, 6\n"
    "5, 3, 1, 4, 100, 7, 100, 6, 5, 7, 4, 7, 3, 4, 5, 3, 6, 5, 4, 3, 100, 4, 6, 5, 4, 100, 5, 6, 3, 4, 7, 6, "
    "100, 3, 6, 3, 4, 5, 4, 5\n"
    "6, 6, 1, 5, 4, 3, 7, 6, 5, 7, 6, 5, 7, 6, 4, 3, 6, 7, 5, 7, 6, 1, 4, 7, 5, 3, 4, 5, 6, 5, 3, 6, 5, 4, "
    "6, 5, 3, 4, 5, 3\n";
// Combination, matched count, then one, two and three coins.
constexpr const char* kPrintedPays =
    "1 3 600 1200 2000, 3 3 150 300 500, 4 3 30 60 90, 5 3 20 40 60, 6 3 10 20 30, 7 3 7 14 21, "
    "8 3 5 10 15, 9 2 3 6 9, 10 1 1 2 3";
constexpr const char* kPrintedMultiplierStrip =
    "102, 107, 102, 103, 102, 102, 103, 102, 102, 103, 102, 107, 102, 103, 102, 102, 103, 102, 102, 103";

TEST(DezideZidori7Rules, TheStripsAndPaysAreThoseOfTheTables) {
    const std::vector<std::vector<int>> strips = test::printedRows(kPrintedStrips);
    const std::vector<std::vector<int>> opening = test::printedRows(kPrintedOpeningStrips);
    // The reel counts are asserted, not just expected, because the loop indexes the parsed rows by
    // reel and a missing row would be read out of bounds.
    ASSERT_EQ(strips.size(), kStrips.size());
    ASSERT_EQ(opening.size(), kOpeningStrips.size());
    for (std::size_t reel = 0; reel < kStrips.size(); ++reel) {
        EXPECT_THAT(kStrips[reel], testing::ElementsAreArray(strips[reel])) << reel;
        EXPECT_THAT(kOpeningStrips[reel], testing::ElementsAreArray(opening[reel])) << reel;
    }
    EXPECT_THAT(kMultiplierStrip, testing::ElementsAreArray(test::printedNumbers(kPrintedMultiplierStrip)));
    const std::vector<int> pays = test::printedNumbers(kPrintedPays);
    ASSERT_EQ(pays.size(), kPays.size() * 5);
    // Each record is five numbers: combination, count, then the pays for one to three coins, so
    // coin c sits at k + 1 + c. In the first record, 1 3 600 1200 2000, two coins read index 3,
    // which is 1200. The layout relies on kCoins being 3; a larger value would run into the next
    // record.
    for (std::size_t k = 0; k < pays.size(); k += 5) {
        for (int coins = 1; coins <= kCoins; ++coins)
            EXPECT_EQ(payOf(pays[k], pays[k + 1], coins), pays[k + 1 + coins]) << pays[k] << " x" << coins;
    }
}

TEST(DezideZidori7Rules, TheLinePaysByItsCombinationAndTheCoins) {
    struct Case {
        std::array<int, 3> line;
        int coins;
        LineResult result;
    };
    // Each result gives the combination, the matched count and the pay before any multiplier. A
    // losing line still reports its first symbol and the run matched from the left: Bar, blank,
    // Bar gives 1, and Bar, wild, blank gives 2. Three blanks give 1, not 3. Three alike beat the
    // mixed wins, so Cherry, wild, Cherry pays 7 and not the 3 of two cherries.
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
    // Four coins is outside the table and pays 0, as an unlisted count does.
    EXPECT_EQ(payOf(TripleSeven, 3, 4), 0);
}

// Only a win of three that the wild completes is multiplied, and two cherries with the wild are not one.
TEST(DezideZidori7Rules, ThreeMatchesAreTheWinsOfThree) {
    EXPECT_TRUE(isThreeMatch(evaluateLine({Seven, W, Seven}, 1)));
    // Mixed bars count as a win of three although the symbols differ.
    EXPECT_TRUE(isThreeMatch(evaluateLine({Bar, W, TripleBar}, 1)));
    EXPECT_FALSE(isThreeMatch(evaluateLine({Cherry, W, Bar}, 1)));
    EXPECT_FALSE(isThreeMatch(evaluateLine({Bar, Bar, _}, 1)));
}

TEST(DezideZidori7Rules, TheStripsHoldTheirSymbolsAndTheWildOnlyOnTheMiddleReel) {
    const std::map<int, int> middle{{TripleSeven, 1}, {Seven, 2},  {Bar, 9}, {DoubleBar, 10},
                                    {TripleBar, 11},  {Cherry, 3}, {W, 4}};
    std::map<int, int> counted;
    for (const int symbol : kStrips[1]) ++counted[symbol];
    // Comparing whole maps also rejects a symbol that is not listed. The expected counts add up to
    // the 40 positions of the reel.
    EXPECT_EQ(counted, middle);
    for (const int reel : {0, 2}) EXPECT_EQ(std::ranges::count(kStrips[reel], W), 0);
    // The machine opens with three of the top symbol on the line.
    for (const auto& strip : kOpeningStrips) EXPECT_EQ(strip[kPayRow], TripleSeven);
    // The two counts cover 14 of the 20 printed positions; the other six all hold 103.
    EXPECT_EQ(std::ranges::count(kMultiplierStrip, Times2), 12);
    EXPECT_EQ(std::ranges::count(kMultiplierStrip, Times7), 2);
}

}  // namespace
}  // namespace dezidezidori7
