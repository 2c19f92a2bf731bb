/*
 * Checks the game's rule tables and line arithmetic against number lists typed in as text, so that
 * a changed strip, pay or line fails here. The first test turns each list into integers and
 * compares it with the table the game uses; the others work small cases through the line
 * evaluator, the sixth reel's multiplication and the jackpot marker. Rows on reels 1 to 5 count
 * from the bottom and rows on the sixth reel from the top, so several checks exist to pin the
 * conversion between the two.
 */
#include <gmock/gmock.h>

#include "slot/rules/pay_lines.h"
#include "tests/support/printed.h"
#include "titles/rezidadezar2/rules.h"

namespace rezidadezar2 {
namespace {

// The tables as printed: the reels' strips from index 0, bottom row first.
constexpr const char* kPrintedNormal[]{
    "4 7 6 1 10 9 8 6 5 4 3 2 7 5 7 11 10 9 8 11 6 5 10 9 11 3 6 9 5 4 3 9 8 4 3 2 7 8 11 10",
    "3 11 10 1 7 6 3 2 8 10 11 10 9 11 9 5 11 8 7 6 8 4 7 9 8 6 5 4 7 6 11 3 4 3 5 4 7 9 10 5",
    "2 10 9 1 11 7 6 5 4 9 10 11 8 7 3 6 7 8 4 3 2 5 10 11 7 3 8 11 9 10 6 3 5 4 6 5 10 9 8 4",
    "6 5 8 1 5 4 3 9 11 4 3 11 7 11 10 4 10 9 8 6 5 2 8 7 9 7 8 6 7 10 6 5 10 9 3 11 4 3 10 9",
    "9 8 11 1 8 6 10 5 3 11 4 5 10 3 7 5 4 7 5 3 2 8 1 4 3 6 4 3 6 11 2 10 3 9 1 9 7 8 5 6",
};
// Same layout as the normal strips: one string per reel, index 0 first. The first test also counts
// that no Scatter is left on them.
constexpr const char* kPrintedScatterFree[]{
    "9 3 11 1 9 11 8 7 6 5 4 3 11 3 10 9 4 3 9 8 10 9 8 7 6 5 11 4 3 7 6 5 4 8 7 5 4 6 5 10",
    "3 11 9 1 4 3 8 11 10 8 7 11 6 5 4 9 3 8 7 6 4 3 5 9 7 6 4 9 6 5 11 10 5 7 4 9 8 4 7 5",
    "4 3 8 1 9 5 4 3 10 9 4 8 7 6 8 4 9 7 8 7 6 5 4 3 6 5 9 7 6 3 5 11 8 10 4 3 11 10 3 9",
    "8 9 7 1 6 3 5 11 10 7 4 5 9 8 4 3 6 8 7 9 3 11 6 5 9 8 3 7 5 4 11 9 10 5 4 6 5 4 3 10",
    "7 6 9 1 9 6 4 11 10 5 10 4 9 11 3 8 7 3 8 7 3 8 5 7 6 5 3 6 7 9 5 4 11 3 6 10 5 6 4 8",
};
// The sixth reel's two strips, top row first.
constexpr const char* kPrintedMultiply =
    "2 6 3 2 2 8 6 2 2 3 6 2 2 8 3 2 6 3 2 8 2 3 6 2 3 8 2 3 6 2 2 3 6 2 3 2 8 6 2 3";
// Each number is the multiplier of a wild: respinWildsAt turns 3 into WildX3 and 6 into WildX6.
constexpr const char* kPrintedRespinWilds =
    "2 6 3 2 3 2 8 2 3 6 2 3 2 3 2 3 2 6 2 3 2 3 6 2 3 2 3 2 3 2 8 2 3 2 3 2 3 2 3 6";
// Symbol, then two to five of a kind.
constexpr const char* kPrintedPays =
    "1 2 20 60 200, 3 1 10 30 100, 4 1 6 18 60, 5 1 4 12 40, 6 0 3 9 30, 7 0 3 9 30, 8 0 2 6 20, "
    "9 0 2 6 20, 10 0 1 3 10, 11 0 1 3 10, 2 0 0 0 0";
// Line: rows on reels 1 to 5 (0 at the bottom), then its sixth-reel row (0 at the top).
constexpr const char* kPrintedLines =
    "3 3 3 3 3 0, 2 2 2 2 2 1, 1 1 1 1 1 2, 0 0 0 0 0 3, 3 3 3 2 1 2, 0 0 0 1 2 1, 2 2 2 1 0 3, 1 1 1 2 3 0, "
    "3 2 1 1 1 2, 0 1 2 2 2 1, 1 2 3 3 3 0, 2 1 0 0 0 3, 3 2 1 2 3 0, 0 1 2 1 0 3, 1 2 3 2 1 2, 2 1 0 1 2 1, "
    "3 2 1 0 0 3, 0 1 2 3 3 0, 0 0 1 2 3 0, 3 3 2 1 0 3, 2 3 2 1 0 3, 1 0 1 2 3 0, 0 1 2 3 2 1, 3 2 1 0 1 2, "
    "3 3 2 1 1 2, 0 0 1 2 2 1, 2 2 1 0 0 3, 1 1 2 3 3 0, 2 1 2 3 2 1, 1 2 1 0 1 2, 2 3 2 1 2 1, 1 0 1 2 1 2, "
    "3 2 2 2 3 0, 0 1 1 1 0 3, 2 3 3 3 2 1, 1 0 0 0 1 2, 2 1 1 1 2 1, 1 2 2 2 1 2, 2 1 2 1 2 1, 1 2 1 2 1 2";

TEST(RezidaDezar2Rules, TheStripsLinesAndPaysAreThoseOfTheTables) {
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_THAT(kNormalStrips[reel],
                    testing::ElementsAreArray(test::printedNumbers(kPrintedNormal[reel])));
        EXPECT_THAT(kScatterFreeStrips[reel],
                    testing::ElementsAreArray(test::printedNumbers(kPrintedScatterFree[reel])));
        EXPECT_EQ(std::ranges::count(kScatterFreeStrips[reel], Scatter), 0);
        // Reel 5 carries three jackpots, at indices 3, 22 and 34; the other reels carry just the
        // one at index 3.
        EXPECT_EQ(std::ranges::count(kNormalStrips[reel], Jackpot), reel == 4 ? 3 : 1);
        EXPECT_EQ(kNormalStrips[reel][3], Jackpot);
    }
    EXPECT_THAT(kMultiplyStrip, testing::ElementsAreArray(test::printedNumbers(kPrintedMultiply)));
    EXPECT_THAT(kRespinWildStrip, testing::ElementsAreArray(test::printedNumbers(kPrintedRespinWilds)));
    const std::vector<int> pays = test::printedNumbers(kPrintedPays);
    // Each symbol takes five numbers, so a count of 2 to 5 sits at k + 1 to k + 4. For symbol 3, k
    // is 5 and four of a kind reads pays[8], which is 30.
    for (std::size_t k = 0; k < pays.size(); k += 5) {
        for (int count = 2; count <= 5; ++count) EXPECT_EQ(kPays.pay(pays[k], count), pays[k + count - 1]);
    }
    const std::vector<int> lines = test::printedNumbers(kPrintedLines);
    // Stops the test on a wrong length, since the spans below would otherwise read past the end of
    // the list.
    ASSERT_EQ(lines.size(), 40 * 6);
    for (int line = 0; line < 40; ++line) {
        // Six numbers a line: the first five are its rows on the reels, the last its row on the
        // sixth reel.
        const std::span<const int> printed(lines.data() + 6 * line, 6);
        EXPECT_THAT(slot::kLines40[line], testing::ElementsAreArray(printed.first(5))) << line;
        EXPECT_EQ(GetIdx(line), printed[5]) << line;
        EXPECT_EQ(GetIdx(line), kRows - 1 - slot::kLines40[line][4]) << line;
    }
    // 40 is one past the last line and gives row 0.
    EXPECT_EQ(GetIdx(40), 0);
}

// The sixth reel is printed from the top down; the reel of its own reads it from the bottom up.
TEST(RezidaDezar2Rules, TheSixthReelShowsItsPrintedStripFromTheTopDown) {
    // The strip has 40 entries and four show at a time, so 37 is the first position whose bottom
    // row wraps round to index 0; at 39 three rows have wrapped.
    for (const int position : {0, 1, 37, 39}) {
        const std::array<int, kMultiplyRows> values = multiplyValuesAt(position);
        const int reelPosition = multiplyReelPosition(position);
        for (int row = 0; row < kMultiplyRows; ++row) {
            EXPECT_EQ(values[row], kMultiplyStrip[(position + row) % kStripLength]);
            // The top row, 0, lies three above the bottom one, so it is found three entries
            // further along the bottom-up strip.
            const int fromBottom = kMultiplyRows - 1 - row;
            EXPECT_EQ(kMultiplyReelStrip[(reelPosition + fromBottom) % kStripLength], values[row])
                << position;
        }
    }
    EXPECT_EQ(multiplyValuesAt(0), (std::array{2, 6, 3, 2}));
    // Starting at 38 the rows read entries 38, 39, 0 and 1, which are 3, 6, 2 and 6.
    EXPECT_EQ(respinWildsAt(38), (std::array<int, kRows>{WildX3, WildX6, WildX2, WildX6}));
    EXPECT_EQ(std::ranges::count(kRespinWildStrip, 8), 2);
    EXPECT_EQ(std::ranges::count(kRespinWildStrip, 2), 18);
}

// What one line wins, the sixth reel's values being x2 x3 x6 x8 from the top.
TEST(RezidaDezar2Rules, ALineIsMultipliedByItsWildsSumAndItsSixthReelRow) {
    constexpr std::array<int, kMultiplyRows> kValues{2, 3, 6, 8};
    struct Case {
        slot::PayLine symbols;
        int line;  // whose sixth-reel row applies
        Money pay;
        int multiplier;
    };
    const Case cases[]{
        {{High1, High1, High1, Low1, Low2}, 2, 10, 6},  // line 2 meets row 2: x6
        {{High1, High1, High1, Low1, Low2}, 3, 10, 8},
        {{Mid1, Mid1, WildX8, Mid1, Low3}, 3, 9, 64},  // x8 wild times x8
        {{Low1, WildX2, WildX3, Low1, Low1}, 0, 20, 10},
        {{Jackpot, Jackpot, WildX2, Jackpot, Jackpot}, 1, 200, 6},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 1, 0, 1},  // the jackpot pays nothing on its line
        {{Scatter, Scatter, Scatter, High1, High1}, 0, 0, 1},
        {{High2, High2, Scatter, High2, High2}, 0, 1, 2},
        {{Mid3, Mid3, Low1, Low1, Low1}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const slot::Run run = slot::evaluateLine(c.symbols, kLineRules, LinePays{});
        slot::LineWins wins;
        wins.add(c.line, run);
        const MultipliedWins multiplied = multiplyLines(wins, kValues);
        EXPECT_EQ(multiplied.pay, c.pay) << testing::PrintToString(c.symbols);
        // The pay stays unmultiplied and extra holds just what the multiplying adds: for the first
        // case 10 and 50, together 10 x 6.
        EXPECT_EQ(multiplied.pay + multiplied.extra, c.pay * c.multiplier)
            << testing::PrintToString(c.symbols);
    }
}

TEST(RezidaDezar2Rules, TheMarkedRowMultipliesAsItsValueAndCountsOnce) {
    slot::LineWins wins;
    // The last two numbers of a run are its wilds' multiplier and its pay, so this line pays 1 at
    // x4 and the next pays 4 at x1.
    wins.add(0, {High3, 3, 4, 1});  // wilds of x4 together
    wins.add(7, {High3, 3, 1, 4});
    wins.add(1, {Low2, 3, 1, 0});
    // The mark is added to the top value, which must still multiply as 2.
    const MultipliedWins multiplied = multiplyLines(wins, {2 + kRespinMark, 3, 6, 8});
    EXPECT_EQ(multiplied.hitRows, (std::vector<int>{0}));
    EXPECT_EQ(multiplied.pay, 5);
    EXPECT_EQ(multiplied.extra, (1 * 4 * 2 - 1) + (4 * 2 - 4));
}

TEST(RezidaDezar2Rules, TheMarkerKnowsAJackpotAsTheLinesReadUpsideDown) {
    slot::Window window(kReels, kRows);
    for (int reel = 0; reel < kReels; ++reel) window[reel][0] = Jackpot;
    EXPECT_TRUE(jackpotForMarker(window, false));
    window[4][0] = Low1;
    EXPECT_FALSE(jackpotForMarker(window, false));
    // With the flag set, the jackpots remaining on reels 1 to 4 are enough.
    EXPECT_TRUE(jackpotForMarker(window, true));
    window[4][3] = Jackpot;  // line 4 from the top, 3 3 3 2 1, read upside down is 0 0 0 1 2
    // No line, either way up, runs along row 0 on four reels and then jumps to row 3 on the fifth,
    // so this jackpot completes nothing.
    EXPECT_FALSE(jackpotForMarker(window, false));
    EXPECT_EQ(GetPayLine_RespinCheck(0, window)[0],
              Jackpot);  // line 0 runs along the top; its mirror, the bottom
}

}  // namespace
}  // namespace rezidadezar2
