/*
 * Checks the payout rules by feeding fixed symbols and comparing the results with written-out
 * figures. Single lines go straight to evaluateLine, while whole windows are built by windowOf,
 * indexed by reel and then row, and go to evaluateWindow, which gathers the lines, the bells and
 * their award. A line's pay and its multiplier are kept apart throughout. The later tests hold the
 * strips, lines and pays to their tables, so a change to any of those must be made here too.
 */
#include "titles/wildbells/rules.h"

#include <gtest/gtest.h>

#include <set>

#include "slot/families/three_reels.h"

namespace wildbells {
namespace {

constexpr int _ = Blank;
constexpr int B1 = BellX1;
constexpr int B2 = BellX2;
constexpr int B3 = BellX3;

TEST(WildBellsRules, ALinePaysItsRunOfThreeTimesItsBells) {
    struct Case {
        std::array<int, 3> line;
        Money pay;
        int multiplier;
    };
    // The pay is the bare run's, and the multipliers of the bells on the line are multiplied
    // together: B3, B2, B2 gives 300 with 3 * 2 * 2 = 12. A bell also stands in for the symbol
    // beside it, so B2, Seven, Seven pays as three sevens.
    const Case cases[]{
        {{B2, Seven, Seven}, 240, 2},
        {{B3, B2, OneBar}, 10, 6},
        {{B1, B1, B1}, 300, 1},
        {{B3, B2, B2}, 300, 12},
        {{ThreeBars, ThreeBars, ThreeBars}, 90, 1},
        {{TwoBars, B1, TwoBars}, 30, 1},
        {{OneBar, TwoBars, ThreeBars}, 4, 1},
        {{B3, TwoBars, ThreeBars}, 4, 3},
        {{OneBar, OneBar, B3}, 10, 3},  // the run pays more than any bars would
        {{_, Seven, Seven}, 0, 1},
        {{Seven, B1, OneBar}, 0, 1},
        {{Seven, Seven, _}, 0, 1},
        {{Seven, Seven, OneBar}, 0, 1},
        {{B2, _, B2}, 0, 2},
    };
    for (const auto& [line, pay, multiplier] : cases) {
        const stHitLineInfo win = evaluateLine(line);
        EXPECT_EQ(win.pay, pay) << line[0] << ' ' << line[1] << ' ' << line[2];
        // Only a paying line has its multiplier compared; the figure beside a pay of 0 is left
        // open.
        if (pay > 0) {
            EXPECT_EQ(win.multiplier, multiplier) << line[0] << ' ' << line[1] << ' ' << line[2];
        }
    }
}

// Windows bottom row first; rows 0 and 4 never pay.
slot::Window windowOf(std::array<std::array<int, 5>, 3> reels) {
    slot::Window window{3, 5};
    for (int reel = 0; reel < 3; ++reel) {
        for (int row = 0; row < 5; ++row) window[reel][row] = reels[reel][row];
    }
    return window;
}

TEST(WildBellsRules, ABellOnTwoLinesMultipliesBothAndCountsOnce) {
    // The x2 bell in the middle of reel 1 completes the five lines through it, all of sevens.
    const SpinWins wins = evaluateWindow(
        windowOf({{{B3, Seven, Seven, Seven, B3}, {_, _, B2, _, _}, {_, Seven, Seven, Seven, _}}}));
    ASSERT_EQ(wins.lines.size(), 5u);
    EXPECT_EQ(wins.lineWin, 5 * 240);
    // The award is what the bell adds to the line win: 1200 doubled is 2400, so 1200 more. The x3
    // bells in the first reel's outer rows add nothing.
    EXPECT_EQ(wins.multiplyAward, 5 * 240);
    EXPECT_EQ(wins.bells, (std::vector<stWildbellMultiInfo>{{1, 2, B2}}));
    EXPECT_EQ(wins.totalMultiply, 2);
}

TEST(WildBellsRules, ANearMissInTheHiddenRowsPaysNothing) {
    // Sevens run straight across rows 0 and 4, but the middle row reads OneBar, TwoBars, Seven,
    // which is no run.
    const SpinWins wins = evaluateWindow(windowOf(
        {{{Seven, _, OneBar, _, Seven}, {Seven, _, TwoBars, _, Seven}, {Seven, _, Seven, _, Seven}}}));
    EXPECT_EQ(wins.total(), 0);
    EXPECT_TRUE(wins.bells.empty());
}

TEST(WildBellsRules, EachBellTakesItsShareAndTheLastWhatIsLeft) {
    EXPECT_EQ(bellShares(600, 4, {2, 2}), (std::vector<Money>{300, 300}));
    // The division comes first and drops its remainder: 700 / 6 is 116, times 2 is 232, and the
    // last bell takes the other 468. Multiplying first would give 233.
    EXPECT_EQ(bellShares(700, 6, {2, 3}), (std::vector<Money>{232, 468}));
    EXPECT_EQ(bellShares(240, 2, {2}), (std::vector<Money>{240}));
}

TEST(WildBellsRules, OnlyASymbolThatCanStillWinGreetsItsLanding) {
    // The empty braces fill the third reel with zeros; only the first two reels hold chosen
    // symbols.
    const slot::Window blanks = windowOf({{{_, _, _, _, _}, {_, Seven, _, _, _}, {}}});
    EXPECT_FALSE(isHitSpecificSymbol(blanks, Seven, 2));
    // OneBar in row 1 and the bell in row 2 share the lines {1, 2, 3} and {1, 2, 1}, so a bar run
    // is still open.
    const slot::Window bars = windowOf({{{_, OneBar, _, _, _}, {_, _, B1, _, _}, {}}});
    EXPECT_TRUE(isHitSpecificSymbol(bars, B1, 2));
    EXPECT_FALSE(isHitSpecificSymbol(bars, Seven, 2));
    const slot::Window sevens = windowOf({{{_, _, Seven, _, _}, {_, _, _, Seven, _}, {}}});
    EXPECT_TRUE(isHitSpecificSymbol(sevens, Seven, 2));  // the line rising to the top row
}

// The printed tables: reels in the order listed, read against the spin, and the nine lines of rows 1 to 3.
TEST(WildBellsRules, TheStripsLinesAndPaysAreThePrintedOnes) {
    const int printed[3][40]{
        {0, 100, 0, 6, 0, 5, 0, 6, 0, 4, 0, 6, 0, 5, 0, 6, 0, 3, 0, 6,
         0, 6,   0, 4, 0, 5, 0, 3, 0, 4, 0, 6, 0, 5, 0, 6, 0, 3, 0, 5},
        {0, 100, 0, 5, 0, 6, 0, 4, 0, 6, 0, 4, 0, 3, 0, 5, 0, 6, 0, 5,
         0, 6,   0, 5, 0, 6, 0, 5, 0, 6, 0, 4, 0, 3, 0, 5, 0, 6, 0, 5},
        {0, 100, 0, 6, 0, 5, 0, 6, 0, 4, 0, 3, 0, 6, 0, 6, 0, 5, 0, 6,
         0, 5,   0, 6, 0, 5, 0, 6, 0, 4, 0, 3, 0, 6, 0, 6, 0, 4, 0, 6},
    };
    for (int reel = 0; reel < 3; ++reel) {
        // The strips hold the printed order backwards: entry 0 is printed entry 39, and the bell
        // printed at 1 sits at 38.
        for (int k = 0; k < 40; ++k)
            EXPECT_EQ(kStrips[reel][k], printed[reel][(39 - k) % 40]) << reel << ' ' << k;
    }
    EXPECT_EQ(kStrips[0][0], 5);
    EXPECT_EQ(kStrips[0][38], kBell);
    const std::array<std::array<int, 3>, 9> rows{{
        {2, 2, 2},
        {3, 3, 3},
        {1, 1, 1},
        {3, 2, 1},
        {1, 2, 3},
        {2, 3, 2},
        {2, 1, 2},
        {1, 2, 1},
        {3, 2, 3},
    }};
    // Compared by index, so the order of the lines counts as well as their rows.
    for (int line = 0; line < 9; ++line) {
        for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(kPayLines[line][reel], rows[line][reel]) << line;
    }
    const std::pair<int, Money> pays[]{{B1, 300},       {B3, 300},     {Seven, 240},
                                       {ThreeBars, 90}, {TwoBars, 30}, {OneBar, 10}};
    for (const auto& [symbol, pay] : pays) {
        EXPECT_EQ(payOf(symbol, 3), pay);
        EXPECT_EQ(payOf(symbol, 2), 0);
    }
    // Mixed bars are looked up with a count of 1, unlike the runs of three above.
    EXPECT_EQ(payOf(kAnyBars, 1), 4);
    EXPECT_EQ(payOf(Blank, 3), 0);
}

// The lines that a machine of all row triples plays: each once, within the rows that pay.
TEST(WildBellsRules, TheThreeReelBaseListsEveryRowTriple) {
    const auto& lines = CSlotBaseThreeReels::kAllRowTriples;
    std::set<std::array<int, 3>> seen;
    for (const slot::PayLine& line : lines) {
        for (int reel = 0; reel < 3; ++reel) {
            EXPECT_GE(line[reel], 1);
            EXPECT_LE(line[reel], 3);
        }
        seen.insert({line[0], line[1], line[2]});
    }
    // Rows 1 to 3 allow just 3 * 3 * 3 = 27 triples, so 27 different ones leave none out.
    EXPECT_EQ(seen.size(), 27u);
    for (const slot::PayLine& line : kPayLines) EXPECT_TRUE(seen.contains({line[0], line[1], line[2]}));
}

}  // namespace
}  // namespace wildbells
