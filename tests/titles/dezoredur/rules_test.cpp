/*
 * Checks the title's strips, lines, pay table and wild features against a second copy of the
 * numbers typed out below, so a change on one side alone makes a test fail. The first two tests
 * walk the tables cell by cell, turning printed order into the order the code plays in. The later
 * ones feed small hand-made lines and windows through the evaluation and the wild features and
 * compare the results with worked numbers. The tests share nothing but these constants. Windows
 * are written here top row first but indexed by reel and then by row counted from the bottom.
 */
#include <gmock/gmock.h>

#include "titles/dezoredur/rules.h"

namespace dezoredur {
namespace {

// clang-format off
// The tables as printed, by strip position; the set of the bonus entry is the last one with three changes.
constexpr int kPrintedBase[kReels][kStripLength]{
    {4, 7, 11, 1, 3, 6, 5, 13, 9, 10, 2, 7, 12, 9, 2, 8, 12, 13, 11, 9, 12, 7, 13, 3, 5, 12, 6, 4, 10, 13, 8, 101, 5, 6, 3, 11, 4, 8, 10, 2},
    {7, 9, 3, 1, 13, 9, 11, 12, 4, 7, 11, 12, 3, 7, 6, 5, 13, 9, 4, 8, 10, 6, 5, 8, 11, 8, 12, 3, 100, 4, 10, 7, 9, 5, 12, 100, 100, 6, 10, 13},
    {13, 9, 12, 1, 4, 13, 7, 12, 8, 7, 10, 2, 5, 12, 10, 2, 3, 10, 6, 5, 11, 6, 102, 102, 5, 3, 8, 102, 102, 4, 9, 11, 102, 102, 8, 9, 11, 4, 102, 102},
    {4, 9, 8, 1, 9, 13, 3, 12, 9, 5, 3, 100, 13, 10, 11, 8, 6, 4, 7, 7, 5, 11, 6, 8, 11, 6, 13, 10, 4, 6, 8, 12, 10, 3, 11, 5, 100, 12, 7, 10},
    {6, 11, 7, 1, 8, 10, 5, 2, 10, 6, 7, 11, 2, 6, 12, 3, 11, 4, 1, 10, 100, 13, 7, 4, 9, 12, 13, 2, 3, 5, 9, 13, 8, 5, 4, 1, 12, 9, 8, 3},
};
// Symbol 200 stands on all five reels here and in neither of the other two tables, while symbol 2
// is missing altogether.
constexpr int kPrintedFreeSpin[kReels][kStripLength]{
    {13, 3, 12, 1, 10, 9, 5, 13, 12, 200, 7, 6, 4, 8, 12, 8, 3, 10, 5, 10, 13, 7, 101, 6, 11, 13, 5, 4, 9, 101, 11, 4, 9, 100, 6, 11, 101, 3, 7, 8},
    {12, 4, 8, 1, 5, 9, 3, 12, 8, 3, 6, 5, 200, 10, 100, 11, 13, 9, 7, 7, 11, 9, 3, 8, 100, 10, 11, 13, 9, 12, 4, 6, 13, 7, 10, 6, 12, 4, 7, 5},
    {8, 100, 10, 1, 3, 6, 13, 9, 12, 200, 4, 9, 102, 5, 3, 11, 4, 102, 10, 5, 6, 102, 10, 13, 5, 8, 200, 7, 9, 102, 11, 7, 6, 12, 102, 7, 8, 11, 102, 4},
    {11, 4, 6, 1, 5, 7, 13, 8, 200, 10, 8, 9, 12, 3, 10, 7, 12, 8, 6, 13, 9, 100, 11, 13, 7, 12, 4, 3, 6, 11, 7, 5, 9, 10, 6, 4, 5, 100, 12, 13},
    {12, 11, 5, 1, 6, 8, 7, 10, 3, 10, 200, 12, 11, 8, 7, 9, 1, 12, 1, 13, 4, 10, 200, 6, 13, 11, 5, 4, 9, 3, 7, 4, 13, 100, 9, 5, 8, 10, 3, 6},
};
// The first four entries of a reel are what stop 0 shows, from the bottom row up: reel 0 starts 9,
// 101, 4, 3, so 3 is on top and 9 at the bottom.
constexpr int kPrintedSample[kReels][kStripLength]{
    {9, 101, 4, 3, 5, 13, 8, 10, 2, 6, 101, 5, 4, 8, 9, 13, 7, 101, 9, 6, 8, 12, 7, 101, 11, 2, 6, 4, 13, 10, 11, 101, 12, 13, 3, 10, 9, 2, 11, 12},
    {10, 100, 5, 1, 7, 5, 10, 13, 9, 3, 7, 12, 13, 2, 3, 6, 12, 10, 9, 8, 4, 10, 6, 11, 5, 13, 11, 2, 9, 5, 7, 11, 9, 100, 12, 13, 8, 4, 11, 6},
    {11, 102, 6, 2, 10, 7, 4, 9, 2, 12, 3, 7, 102, 13, 4, 6, 10, 8, 9, 6, 102, 11, 9, 5, 2, 12, 11, 7, 2, 13, 5, 10, 102, 13, 8, 5, 102, 11, 4, 3},
    {12, 100, 7, 1, 11, 9, 6, 5, 12, 11, 3, 13, 8, 10, 9, 13, 4, 10, 6, 100, 4, 12, 9, 10, 6, 4, 8, 11, 12, 7, 10, 5, 13, 8, 7, 3, 6, 12, 5, 8},
    {13, 100, 8, 3, 12, 11, 3, 7, 10, 1, 12, 4, 9, 7, 3, 11, 8, 5, 7, 6, 4, 8, 6, 7, 5, 9, 10, 13, 6, 12, 8, 1, 13, 10, 12, 9, 11, 100, 13, 5},
};
// Row, then the pays of five, four, three and two of a kind.
constexpr int kPrintedPays[13][5]{
    {0, 0, 400, 30, 2},
    {1, 1600, 400, 30, 2},
    {2, 600, 100, 10, 1},
    {3, 400, 80, 9, 0},
    {4, 200, 60, 7, 0},
    {5, 150, 50, 6, 0},
    {6, 100, 30, 5, 0},
    {7, 60, 20, 4, 0},
    {8, 35, 9, 3, 0},
    {9, 35, 9, 3, 0},
    {10, 20, 6, 2, 0},
    {11, 20, 6, 2, 0},
    {12, 10, 3, 1, 0},
};
// Rows from the top, 0 being the top visible row.
constexpr int kPrintedLines[40][kReels]{
    {0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1},
    {2, 2, 2, 2, 2},
    {3, 3, 3, 3, 3},
    {0, 0, 0, 1, 2},
    {3, 3, 3, 2, 1},
    {1, 1, 1, 2, 3},
    {2, 2, 2, 1, 0},
    {0, 1, 2, 2, 2},
    {3, 2, 1, 1, 1},
    {2, 1, 0, 0, 0},
    {1, 2, 3, 3, 3},
    {0, 1, 2, 1, 0},
    {3, 2, 1, 2, 3},
    {2, 1, 0, 1, 2},
    {1, 2, 3, 2, 1},
    {0, 1, 2, 3, 3},
    {3, 2, 1, 0, 0},
    {3, 3, 2, 1, 0},
    {0, 0, 1, 2, 3},
    {1, 0, 1, 2, 3},
    {2, 3, 2, 1, 0},
    {3, 2, 1, 0, 1},
    {0, 1, 2, 3, 2},
    {0, 0, 1, 2, 2},
    {3, 3, 2, 1, 1},
    {1, 1, 2, 3, 3},
    {2, 2, 1, 0, 0},
    {1, 2, 1, 0, 1},
    {2, 1, 2, 3, 2},
    {1, 0, 1, 2, 1},
    {2, 3, 2, 1, 2},
    {0, 1, 1, 1, 0},
    {3, 2, 2, 2, 3},
    {1, 0, 0, 0, 1},
    {2, 3, 3, 3, 2},
    {1, 2, 2, 2, 1},
    {2, 1, 1, 1, 2},
    {1, 2, 1, 2, 1},
    {2, 1, 2, 1, 2},
};
// clang-format on
// The bonus sample's changes to the last set: reel (from 0), position, symbol.
constexpr int kPrintedBonusSampleChanges[][3]{{1, 1, 199}, {2, 3, 3}, {3, 1, 199}};

TEST(DezoredurRules, TheStripsAreThePrintedOnesInPlayOrder) {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int position = 0; position < kStripLength; ++position) {
            EXPECT_EQ(kBaseStrips[reel][position], kPrintedBase[reel][position]) << reel << ' ' << position;
            EXPECT_EQ(kFreeSpinStrips[reel][position], kPrintedFreeSpin[reel][position])
                << reel << ' ' << position;
            EXPECT_EQ(kSampleStrips[reel][position], kPrintedSample[reel][position])
                << reel << ' ' << position;
            // The expected bonus strip is derived, not typed out: the sample's symbol stands
            // unless a change names this very cell. On reel 2, position 3 the sample's 2 becomes
            // 3; position 4 keeps its 10.
            int bonus = kPrintedSample[reel][position];
            for (const auto& [r, p, symbol] : kPrintedBonusSampleChanges) {
                if (r == reel && p == position) bonus = symbol;
            }
            EXPECT_EQ(kBonusSampleStrips[reel][position], bonus) << reel << ' ' << position;
        }
    }
    // At stop 0 the two samples show, top row first, what the free spins' table says.
    EXPECT_EQ(slot::Strips(kBonusSampleStrips).window({}, kRows),
              slot::Window::fromRows(
                  {{3, 1, 3, 1, 3}, {4, 5, 6, 7, 8}, {101, 199, 102, 199, 100}, {9, 10, 11, 12, 13}}));
    EXPECT_EQ(slot::Strips(kSampleStrips).window({}, kRows),
              slot::Window::fromRows(
                  {{3, 1, 2, 1, 3}, {4, 5, 6, 7, 8}, {101, 100, 102, 100, 100}, {9, 10, 11, 12, 13}}));
    // No scatter on the free spins' strips, so they never retrigger.
    for (const auto& strip : kFreeSpinStrips) EXPECT_EQ(std::ranges::count(strip, Scatter), 0);
}

TEST(DezoredurRules, TheLinesAndThePayTableAreThePrintedOnes) {
    // An assertion that ends the test, because the loop below indexes 40 lines and would read past
    // a shorter table.
    ASSERT_EQ(kLines.size(), 40u);
    for (int line = 0; line < 40; ++line) {
        for (int reel = 0; reel < kReels; ++reel)
            EXPECT_EQ(kLines[line][reel], 3 - kPrintedLines[line][reel]) << line + 1 << ' ' << reel;
    }
    // Which symbols each printed row prices.
    const std::vector<std::vector<int>> priced{{},   {100, 101, 102, 103, 104, 105, 200, 201, 202},
                                               {3},  {4},
                                               {5},  {6},
                                               {7},  {8},
                                               {9},  {10},
                                               {11}, {12},
                                               {13}};
    // Row 0 has an empty symbol list, so the loop passes over it; its prices are checked
    // separately further down, as they hold only up to four of a kind.
    for (const auto& [row, five, four, three, two] : kPrintedPays) {
        // The printed columns run from five down to two, so they are turned round to let count - 2
        // index them: three of a kind is counts[1].
        const std::array<int, 4> counts{two, three, four, five};
        for (const int symbol : priced[row]) {
            for (int count = 2; count <= 5; ++count) {
                // The line is full of the symbol even for the shorter counts; the count handed
                // over in the run decides the price, not the length seen on the line.
                const slot::PayLine line{symbol, symbol, symbol, symbol, symbol};
                EXPECT_EQ(slot::priceRun({symbol, count}, line, kLineRules, Pays{}), counts[count - 2])
                    << symbol << ' ' << count;
            }
        }
    }
    // The jackpot symbol: row 0 up to four, five literal ones pay nothing, five with a wild row 1.
    for (int count = 2; count <= 4; ++count) {
        const slot::PayLine line{1, 1, 1, 1, 8};
        // Column 0 holds the row number, so the pay of a count sits at 6 - count: four of a kind
        // reads column 2, which is 400, and two reads column 4, which is 2.
        EXPECT_EQ(slot::priceRun({Jackpot, count}, line, kLineRules, Pays{}), kPrintedPays[0][6 - count])
            << count;
    }
    EXPECT_EQ(slot::priceRun({Jackpot, 5}, slot::PayLine{1, 1, 1, 1, 1}, kLineRules, Pays{}), 0);
    EXPECT_EQ(slot::priceRun({Jackpot, 5}, slot::PayLine{1, 1, 1, 100, 100}, kLineRules, Pays{}),
              kPrintedPays[1][1]);
}

// Drops the run's length and symbol for checks that need the amount only.
Money linePay(const slot::PayLine& line) { return slot::evaluateLine(line, kLineRules, Pays{}).pay; }

TEST(DezoredurRules, LinesPayTheBetterReadingAndWildsBeforeJackpotSymbolsPayAsWilds) {
    // Each line is paired with the length and pay of the run that must win. {101, 100, 5, 5, 3} is
    // two wilds worth 2 or four 5s worth 60, so 4 and 60 are expected. In the last case wilds and
    // jackpot symbols both price four at 400, so it cannot tell which reading was taken.
    const struct {
        slot::PayLine line;
        int count;
        Money pay;
    } cases[]{
        {{100, 1, 1, 1, 1}, 5, 1600},  // the wild's price over jackpot symbols, and no jackpot
        {{1, 1, 1, 1, 1}, 5, 0},       // the jackpot: listed, paying nothing
        {{1, 1, 1, 100, 100}, 5, 1600},
        {{101, 100, 5, 5, 3}, 4, 60},  // the run with substitutes beats the two wilds
        {{101, 100, 3, 9, 9}, 3, 10},
        {{102, 102, 2, 100, 100}, 2, 2},
        {{4, 4, 9, 9, 9}, 2, 0},  // two middle symbols pay nothing
        {{3, 3, 9, 9, 9}, 2, 1},
        {{2, 100, 100, 100, 100}, 1, 0},  // a scatter starts nothing
        {{6, 2, 6, 6, 6}, 1, 0},          // and ends a run where it stands
        {{6, 6, 6, 2, 6}, 3, 6},
        {{201, 202, 103, 103, 103}, 5, 1600},
        {{13, 200, 13, 201, 13}, 5, 10},
        {{100, 100, 1, 1, 7}, 4, 400},
    };
    for (const auto& [line, count, pay] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, Pays{});
        // The length is checked besides the pay because a pay of 0 comes from runs of one, two and
        // five alike; five jackpot symbols must still be reported as a run of 5.
        EXPECT_EQ(run.count, count) << testing::PrintToString(line);
        EXPECT_EQ(run.pay, pay) << testing::PrintToString(line);
    }
    EXPECT_EQ(linePay({1, 1, 1, 1, 1}), 0);
}

TEST(DezoredurRules, APitchoutTurnsItsRowIntoDezoredurWildsButKeepsBonusWilds) {
    // The two rows that qualify hold 101 on the first reel and 102 on the third. The bottom row
    // has the 101 but a 6 on the third reel, so it does not.
    slot::Window window = slot::Window::fromRows(
        {{101, 5, 102, 6, 7}, {9, 9, 9, 9, 9}, {101, 4, 102, 201, 8}, {101, 3, 6, 7, 8}});
    // Rows from the bottom: the second and the fourth both qualify, and the last of them counts.
    EXPECT_EQ(pitchoutRow(window), 3);
    EXPECT_EQ(quarterbackRow(window), 3);
    // Row 1 is passed in directly although row 3 was the one found, so the change is tested apart
    // from the search. Reels 2 and 4 turn wild, even over the 102 already there, while the 201 on
    // reel 3 and the 4 on reel 1 stay.
    applyPitchout(window, 1);
    EXPECT_EQ(window[2][1], DezoredurWild);
    EXPECT_EQ(window[3][1], BonusWildX1);
    EXPECT_EQ(window[4][1], DezoredurWild);
    EXPECT_EQ(window[1][1], 4);
    // A result of -1 means no row qualifies: the top row has the 102 but a 100 on the first reel,
    // which does not stand in for 101, and the bottom row lacks the 102.
    EXPECT_EQ(pitchoutRow(slot::Window::fromRows(
                  {{100, 5, 102, 6, 7}, {9, 9, 9, 9, 9}, {9, 4, 9, 2, 8}, {101, 3, 6, 7, 8}})),
              -1);
}

TEST(DezoredurRules, BonusWildsShowOneOrTwoAndTheirSumMultiplies) {
    slot::Window window =
        slot::Window::fromRows({{200, 5, 200, 6, 7}, {9, 9, 9, 9, 200}, {1, 4, 3, 8, 8}, {5, 3, 6, 7, 8}});
    // One draw for each of the three 200s in the window; asking for a fourth would read past the
    // array. The neighbours 29 and 30 sit on either side of the limit, so 29 gives a two while 30
    // and 99 give ones.
    const int draws[]{29, 30, 99};
    int next = 0;
    EXPECT_EQ(resolveBonusWilds(window, [&] { return draws[next++]; }), 2 + 1 + 1);
    // The window is changed in place: no unresolved bonus wild may remain, and the counts of twos
    // and ones must agree with the returned sum of 4.
    EXPECT_EQ(window.count(BonusWild), 0);
    EXPECT_EQ(window.count(BonusWildX2), 1);
    EXPECT_EQ(window.count(BonusWildX1), 2);
    const struct {
        int sum;
        int cheerleader;
    } cheers[]{{2, 2}, {3, 3}, {10, 10}, {11, 2}, {14, 2}};
    // Sums of 2, 3 and 10 come back as they are, while 11 and 14 give 2, so the change falls
    // between 10 and 11.
    for (const auto& [sum, cheerleader] : cheers) EXPECT_EQ(cheerleaderOf(sum), cheerleader) << sum;
    // The multiplier applies to the line wins, 50 times 11. The outer parentheses keep the macro
    // from splitting its arguments at the comma inside the braces.
    EXPECT_EQ((slot::AllWins{.lines = 50, .multiplier = 11}.total()), 550);
}

}  // namespace
}  // namespace dezoredur
