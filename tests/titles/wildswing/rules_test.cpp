#include "titles/wildswing/rules.h"

#include <gtest/gtest.h>

#include <set>

#include "slot/families/three_reels.h"

namespace wildswing {
namespace {

// As printed; working position j of a reel shows entry (79 - j).
constexpr int kPrintedNormalMiddle[80]{0, 100, 0,   6,   0, 2, 0, 4, 0, 7, 0, 2, 0, 3, 0, 4, 0, 6, 0, 5,
                                       0, 6,   0,   5,   0, 6, 0, 5, 0, 7, 0, 4, 0, 2, 0, 6, 0, 7, 0, 2,
                                       0, 102, 102, 102, 0, 6, 0, 4, 0, 7, 0, 2, 0, 3, 0, 5, 0, 6, 0, 5,
                                       0, 4,   0,   5,   0, 2, 0, 5, 0, 3, 0, 4, 0, 2, 0, 6, 0, 4, 0, 5};

TEST(WildSwingRules, StripsReadBackwardsAndHoldTheRespinStack) {
    for (int j = 0; j < kStripLength; ++j) EXPECT_EQ(kStrips[1][j], kPrintedNormalMiddle[79 - j]) << j;
    EXPECT_EQ(kStrips[0][0], 5);
    EXPECT_EQ(kBonusStrips[2][0], 7);
    EXPECT_EQ(kBonusStartStrips[1][0], X2Wild);  // forwards
    for (const auto* strips : {&kStrips, &kBonusStrips}) {
        for (int row = 1; row <= 3; ++row) EXPECT_EQ((*strips)[1][kRespinStop + row], X2Wild);
    }
    for (const auto* strips : {&kStrips, &kBonusStrips, &kBonusStartStrips}) {
        for (int reel = 0; reel < kReels; ++reel) {
            const auto& strip = (*strips)[reel];
            for (int j = 0; j < kStripLength; ++j) {
                if (strip[j] == WildSwing) {
                    EXPECT_EQ(reel, 1);
                }
            }
        }
    }
}

TEST(WildSwingRules, LinesAreEveryRowTripleOnce) {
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
        if (pay > 0) {
            EXPECT_EQ(win.multiplier, multiplier);
        }
    }
}

TEST(WildSwingRules, PartStacksSwingAndScoreAsWholeOnes) {
    slot::Window window{kReels, 5};
    window[0] = {0, 0, 0, X2Wild, X2Wild};       // one row shown: two to move
    window[1] = {X2Wild, X2Wild, X2Wild, 0, 0};  // two rows shown
    window[2] = {0, X2Wild, X2Wild, X2Wild, 0};  // whole
    EXPECT_EQ(rowsToSwing(window, 0), 2);
    EXPECT_EQ(rowsToSwing(window, 1), 1);
    EXPECT_EQ(rowsToSwing(window, 2), 0);
    const SpinWins wins = evaluateWindow(withFullStacks(window));
    EXPECT_EQ(wins.lineWin, 27 * 35);
    EXPECT_EQ(wins.extra, 27 * (35 * 8 - 35));
}

}  // namespace
}  // namespace wildswing
