/*
 * Checks the game's constant tables and its win evaluation against values written out by hand. The
 * reel strips and pay lines are kept as printed text, parsed into numbers at run time and compared
 * entry by entry with the compiled tables. The later tests feed small hand-made lines and one
 * window to the evaluators and compare base pay and multiplier separately. The tests share only
 * constants, so they can run in any order.
 */
#include "titles/wildswing/rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "slot/families/three_reels.h"
#include "tests/support/printed.h"

namespace wildswing {
namespace {

// As printed; working position j of a reel shows entry (79 - j).
constexpr int kPrintedNormalMiddle[80]{0, 100, 0,   6,   0, 2, 0, 4, 0, 7, 0, 2, 0, 3, 0, 4, 0, 6, 0, 5,
                                       0, 6,   0,   5,   0, 6, 0, 5, 0, 7, 0, 4, 0, 2, 0, 6, 0, 7, 0, 2,
                                       0, 102, 102, 102, 0, 6, 0, 4, 0, 7, 0, 2, 0, 3, 0, 5, 0, 6, 0, 5,
                                       0, 4,   0,   5,   0, 2, 0, 5, 0, 3, 0, 4, 0, 2, 0, 6, 0, 4, 0, 5};

// The printed stored tables, entries 0 to 79 of reels 1, 2 and 3.
constexpr const char* kPrintedNormal = R"(
0, 4, 0, 6, 0, 5, 0, 6, 0, 2, 0, 4, 0, 5, 0, 6, 0, 3, 0, 4, 0, 6, 0, 4, 0, 3, 0, 2, 0, 4, 0, 7, 0, 5, 0, 6, 0, 3, 0, 2, 0, 102, 102, 102, 0, 5, 0, 6, 0, 2, 0, 4, 0, 5, 0, 2, 0, 3, 0, 5, 0, 6, 0, 4, 0, 7, 0, 2, 0, 4, 0, 7, 0, 5, 0, 2, 0, 7, 0, 5
0, 100, 0, 6, 0, 2, 0, 4, 0, 7, 0, 2, 0, 3, 0, 4, 0, 6, 0, 5, 0, 6, 0, 5, 0, 6, 0, 5, 0, 7, 0, 4, 0, 2, 0, 6, 0, 7, 0, 2, 0, 102, 102, 102, 0, 6, 0, 4, 0, 7, 0, 2, 0, 3, 0, 5, 0, 6, 0, 5, 0, 4, 0, 5, 0, 2, 0, 5, 0, 3, 0, 4, 0, 2, 0, 6, 0, 4, 0, 5
0, 4, 0, 6, 0, 5, 0, 6, 0, 2, 0, 3, 0, 6, 0, 2, 0, 5, 0, 4, 0, 2, 0, 3, 0, 5, 0, 6, 0, 4, 0, 2, 0, 3, 0, 6, 0, 4, 0, 7, 0, 102, 102, 102, 0, 5, 0, 6, 0, 2, 0, 3, 0, 7, 0, 6, 0, 5, 0, 4, 0, 5, 0, 4, 0, 5, 0, 2, 0, 4, 0, 2, 0, 7, 0, 6, 0, 4, 0, 7
)";
constexpr const char* kPrintedBonus = R"(
0, 4, 0, 6, 0, 102, 102, 102, 0, 4, 0, 7, 0, 5, 0, 6, 0, 3, 0, 7, 0, 6, 0, 4, 0, 7, 0, 3, 0, 4, 0, 7, 0, 5, 0, 6, 0, 3, 0, 5, 0, 102, 102, 102, 0, 5, 0, 6, 0, 4, 0, 7, 0, 5, 0, 6, 0, 3, 0, 7, 0, 6, 0, 4, 0, 3, 0, 5, 0, 4, 0, 3, 0, 5, 0, 6, 0, 7, 0, 5
0, 100, 0, 6, 0, 5, 0, 4, 0, 7, 0, 6, 0, 3, 0, 7, 0, 102, 102, 102, 0, 3, 0, 5, 0, 6, 0, 5, 0, 7, 0, 4, 0, 3, 0, 6, 0, 7, 0, 4, 0, 102, 102, 102, 0, 6, 0, 4, 0, 7, 0, 6, 0, 3, 0, 7, 0, 6, 0, 5, 0, 4, 0, 3, 0, 100, 0, 5, 0, 7, 0, 4, 0, 5, 0, 6, 0, 7, 0, 5
0, 4, 0, 6, 0, 102, 102, 102, 0, 4, 0, 3, 0, 7, 0, 6, 0, 5, 0, 7, 0, 6, 0, 3, 0, 5, 0, 6, 0, 4, 0, 5, 0, 7, 0, 6, 0, 4, 0, 7, 0, 102, 102, 102, 0, 5, 0, 6, 0, 4, 0, 3, 0, 7, 0, 6, 0, 5, 0, 7, 0, 5, 0, 3, 0, 5, 0, 3, 0, 4, 0, 5, 0, 3, 0, 6, 0, 4, 0, 7
)";
// The middle reel's first stack wraps round the ends of the strip here: entries 79, 0 and 1 are
// all 102.
constexpr const char* kPrintedBonusStart = R"(
0, 4, 0, 102, 102, 102, 0, 6, 0, 4, 0, 7, 0, 5, 0, 6, 0, 3, 0, 7, 0, 6, 0, 4, 0, 7, 0, 3, 0, 4, 0, 7, 0, 5, 0, 6, 0, 3, 0, 5, 0, 102, 102, 102, 0, 5, 0, 6, 0, 4, 0, 7, 0, 5, 0, 6, 0, 3, 0, 7, 0, 6, 0, 4, 0, 3, 0, 5, 0, 4, 0, 3, 0, 5, 0, 6, 0, 7, 0, 5
102, 102, 0, 6, 0, 5, 0, 4, 0, 7, 0, 6, 0, 3, 0, 7, 0, 102, 102, 102, 0, 3, 0, 5, 0, 6, 0, 5, 0, 7, 0, 4, 0, 3, 0, 6, 0, 7, 0, 4, 0, 102, 102, 102, 0, 6, 0, 4, 0, 7, 0, 6, 0, 3, 0, 7, 0, 6, 0, 5, 0, 4, 0, 3, 0, 100, 0, 5, 0, 7, 0, 4, 0, 5, 0, 6, 0, 7, 0, 102
0, 4, 0, 102, 102, 102, 0, 7, 0, 4, 0, 3, 0, 7, 0, 6, 0, 5, 0, 7, 0, 6, 0, 3, 0, 5, 0, 6, 0, 4, 0, 5, 0, 7, 0, 6, 0, 4, 0, 7, 0, 102, 102, 102, 0, 5, 0, 6, 0, 4, 0, 3, 0, 7, 0, 6, 0, 5, 0, 7, 0, 5, 0, 3, 0, 5, 0, 3, 0, 4, 0, 5, 0, 3, 0, 6, 0, 4, 0, 7
)";

// The normal and bonus tables play backwards, working position j showing entry 79 - j; the bonus-start table
// plays forwards. Pays: the wilds' row, the sevens, the cherry and any seven, in line bets.
TEST(WildSwingRules, TheStripsAndPaysAreThePrintedOnes) {
    // The flag is the reading direction: true takes position 0 from printed entry 79, position 1
    // from entry 78 and so on.
    const std::tuple<const char*, const Table*, bool> sets[]{{kPrintedNormal, &kStrips, true},
                                                             {kPrintedBonus, &kBonusStrips, true},
                                                             {kPrintedBonusStart, &kBonusStartStrips, false}};
    for (const auto& [printed, strips, backwards] : sets) {
        const std::vector<std::vector<int>> stored = test::printedRows(printed);
        // The raw text begins and ends with a line break, so this also requires that those blank
        // ends do not count as rows. It is an ASSERT because the loop below indexes the rows by
        // reel.
        ASSERT_EQ(stored.size(), 3u);
        for (int reel = 0; reel < kReels; ++reel) {
            ASSERT_EQ(stored[reel].size(), 80u);
            for (int j = 0; j < kStripLength; ++j)
                EXPECT_EQ((*strips)[reel][j], stored[reel][backwards ? 79 - j : j]) << reel << " " << j;
        }
    }
    const std::pair<int, Money> pays[]{{WildSwing, 35}, {X2Wild, 35},     {TripleSeven, 30}, {RedSeven, 20},
                                       {BlueSeven, 17}, {GreenSeven, 15}, {Cherry, 10},      {Scatter, 0}};
    for (const auto& [symbol, pay] : pays) {
        EXPECT_EQ(payOf(symbol, 3), pay) << symbol;
        // Two of a kind pays nothing for every symbol in the list, so a single symbol needs all
        // three reels.
        EXPECT_EQ(payOf(symbol, 2), 0) << symbol;
    }
    // For AnySeven the count makes no difference: one, two or three all give 5.
    for (const int count : {1, 2, 3}) EXPECT_EQ(payOf(AnySeven, count), 5);
}

TEST(WildSwingRules, StripsReadBackwardsAndHoldTheRespinStack) {
    // This array repeats the middle reel of the normal table as plain numbers, so the backward
    // reading is checked here without the text parser.
    for (int j = 0; j < kStripLength; ++j) EXPECT_EQ(kStrips[1][j], kPrintedNormalMiddle[79 - j]) << j;
    EXPECT_EQ(kStrips[0][0], 5);
    EXPECT_EQ(kBonusStrips[2][0], 7);
    EXPECT_EQ(kBonusStartStrips[1][0], X2Wild);  // forwards
    for (const auto* strips : {&kStrips, &kBonusStrips}) {
        // Entries 41 to 43 of the middle reel are 102 in both tables. Read backwards they are
        // positions 79 - 43 = 36 to 38, so a single stop of 35 brings the stack to rows 1 to 3 on
        // either strip. Moving the stack in one table alone would break that shared stop.
        for (int row = 1; row <= 3; ++row) EXPECT_EQ((*strips)[1][kRespinStop + row], X2Wild);
    }
    for (const auto* strips : {&kStrips, &kBonusStrips, &kBonusStartStrips}) {
        for (int reel = 0; reel < kReels; ++reel) {
            const auto& strip = (*strips)[reel];
            for (int j = 0; j < kStripLength; ++j) {
                // WildSwing may stand on the middle reel only, in all three sets.
                if (strip[j] == WildSwing) {
                    EXPECT_EQ(reel, 1);
                }
            }
        }
    }
}

// The printed lines, three to a row: number, then the rows of reels 1, 2 and 3.
constexpr const char* kPrintedLines = R"(
| 0 | M M M | 9 | M T M | 18 | B B T |
| 1 | T T T | 10 | M B M | 19 | T B B |
| 2 | B B B | 11 | T M M | 20 | B T T |
| 3 | T M B | 12 | B M M | 21 | M B T |
| 4 | B M T | 13 | T M T | 22 | M T B |
| 5 | M T T | 14 | B M B | 23 | T B T |
| 6 | M B B | 15 | M M T | 24 | B T B |
| 7 | T T M | 16 | M M B | 25 | T B M |
| 8 | B B M | 17 | T T B | 26 | B T M |
)";

TEST(WildSwingRules, TheLinesAreThePrintedOnes) {
    std::istringstream in(kPrintedLines);
    int seen = 0;
    for (std::string cell; in >> cell;) {
        // A number opens each entry and everything else is skipped here. The cast is needed
        // because isdigit is undefined for negative char values.
        if (cell == "|" || !std::isdigit(static_cast<unsigned char>(cell[0]))) continue;
        const int line = std::stoi(cell);
        std::array<int, 3> rows{};
        for (int& row : rows) {
            std::string letter = "|";
            while (letter == "|") in >> letter;
            row = letter == "B" ? B : letter == "M" ? M : T;
        }
        // Stops the test before a number out of range could index past the pay lines.
        ASSERT_LT(line, 27);
        EXPECT_EQ(kPayLines[line], (slot::PayLine{rows[0], rows[1], rows[2]})) << line;
        ++seen;
    }
    // Guards against a list that parses short, which would otherwise pass with fewer comparisons.
    EXPECT_EQ(seen, 27);
}

TEST(WildSwingRules, LinesAreEveryRowTripleOnce) {
    // The set drops duplicates, so 27 left means 27 different lines, as many as three rows on
    // three reels allow (3 x 3 x 3). It also loses the order, so the numbering is sampled
    // separately below.
    std::set<slot::PayLine> lines(kPayLines.begin(), kPayLines.end());
    EXPECT_EQ(lines.size(), 27u);
    for (const auto& triple : CSlotBaseThreeReels::kAllRowTriples) EXPECT_TRUE(lines.contains(triple));
    EXPECT_EQ(kPayLines[0], (slot::PayLine{M, M, M}));
    EXPECT_EQ(kPayLines[26], (slot::PayLine{B, T, M}));
    EXPECT_EQ(kPayLines[21], (slot::PayLine{M, B, T}));
}

TEST(WildSwingRules, LinesPayRunsOfThreeWithDoublingWilds) {
    struct Case {
        std::array<int, 3> cells;
        Money pay;
        int multiplier;
    };
    // The pay is the amount before doubling. Each X2Wild in a paying line doubles the multiplier,
    // so three give 2 x 2 x 2 = 8, while WildSwing substitutes without doubling: X2Wild,
    // WildSwing, X2Wild gives 4. Mixed sevens pay 5, but a TripleSeven among them does not count
    // as one.
    const Case cases[]{
        {{X2Wild, BlueSeven, BlueSeven}, 17, 2},
        {{X2Wild, X2Wild, X2Wild}, 35, 8},
        {{RedSeven, BlueSeven, GreenSeven}, 5, 1},
        {{X2Wild, RedSeven, BlueSeven}, 5, 2},
        {{TripleSeven, X2Wild, RedSeven}, 0, 1},
        {{Cherry, WildSwing, Cherry}, 10, 1},
        {{Cherry, Scatter, Cherry}, 0, 1},
        {{Cherry, Blank, Cherry}, 0, 1},
        {{TripleSeven, TripleSeven, TripleSeven}, 30, 1},
        {{RedSeven, RedSeven, RedSeven}, 20, 1},
        {{GreenSeven, X2Wild, GreenSeven}, 15, 2},
        {{RedSeven, WildSwing, BlueSeven}, 5, 1},
        {{X2Wild, WildSwing, X2Wild}, 35, 4},
        {{Scatter, Scatter, Scatter}, 0, 1},
    };
    for (const auto& [cells, pay, multiplier] : cases) {
        const LineWin win = evaluateLine(cells);
        EXPECT_EQ(win.pay, pay) << cells[0] << " " << cells[1] << " " << cells[2];
        // The multiplier matters only for a paying line, so the 1 listed in losing cases is not
        // compared.
        if (pay > 0) {
            EXPECT_EQ(win.multiplier, multiplier);
        }
    }
}

TEST(WildSwingRules, PartStacksSwingAndScoreAsWholeOnes) {
    // Five rows per reel: rows 1 to 3 are the ones shown, with rows 0 and 4 just outside them. The
    // rows to swing are the three shown less those the stack already covers.
    slot::Window window{kReels, 5};
    window[0] = {0, 0, 0, X2Wild, X2Wild};       // one row shown: two to move
    window[1] = {X2Wild, X2Wild, X2Wild, 0, 0};  // two rows shown
    window[2] = {0, X2Wild, X2Wild, X2Wild, 0};  // whole
    EXPECT_EQ(rowsToSwing(window, 0), 2);
    EXPECT_EQ(rowsToSwing(window, 1), 1);
    EXPECT_EQ(rowsToSwing(window, 2), 0);
    // The stacks are completed before scoring, so all nine shown cells are X2Wild and each of the
    // 27 lines wins.
    const SpinWins wins = evaluateWindow(withFullStacks(window));
    EXPECT_EQ(wins.lineWin, 27 * 35);
    // The extra is only what the multiplier adds: 35 x 8 - 35 = 245 a line, 6615 in all, on top of
    // the 945 of base pay.
    EXPECT_EQ(wins.extra, 27 * (35 * 8 - 35));
}

}  // namespace
}  // namespace wildswing
