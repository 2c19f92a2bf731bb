/*
 * Checks the rules on hand-made input: how a line picks its symbol and pay, how wilds move the
 * multiplier cycle, and how fires raise the all-wins bonus. The line tests pass a function that
 * gives every reel the same multiplier, so no strips are needed. The cycle test starts from given
 * indices and uses the real strips.
 */
#include <gmock/gmock.h>

#include "titles/dadorur/rules.h"

namespace dadorur {
namespace {

constexpr int W = Wild;
constexpr int M = MultiWild;

// Leading wilds keep their own run when it pays more: three wilds pay 15 against 9 for four
// bracelets, but five bracelets pay 30 and take the line.
TEST(DadorurRules, TheLineSymbolIsChosenAsTheLineIsRead) {
    const struct {
        slot::PayLine line;
        int symbol, count;
        Money pay;
        int multipliers = 0;
        bool party = false, jackpot = false;
    } cases[]{
        {{W, M, Eagle, Eagle, Eagle}, Eagle, 5, 80, 3},
        {{W, W, W, Bracelet, Lotus}, W, 3, 15},
        {{W, W, W, Bracelet, Bracelet}, Bracelet, 5, 30},
        {{W, W, W, Lotus, W}, W, 3, 15},
        {{W, W, W, Cat, W}, Cat, 5, 40},
        {{W, W, W, W, Eagle}, Eagle, 5, 80},
        {{W, W, W, W, Eagle}, W, 4, 0, 0, true, true},
        {{W, W, W, W, W}, W, 5, 0, 0, false, true},
        {{W, M, W, W, W}, M, 5, 150, 3},
        {{Scatter, W, W, W, W}, Scatter, 0, 0},
        {{Sevens, Sevens, Lotus, Cat, Cat}, Sevens, 2, 1},
        {{Cat, W, Cat, Snake, Snake}, Cat, 3, 4},
        {{Snake, M, M, Snake, Lotus}, Snake, 4, 6, 6},
        {{W, Snake, Scatter, W, W}, Snake, 2, 0},
        {{Ankh, Lotus, Ankh, Ankh, Ankh}, Ankh, 1, 0},
    };
    for (const auto& c : cases) {
        // With 3 on each reel the sum counts the multiplier wilds: two give 6, while the pay
        // itself stays unmultiplied.
        const LineRead read = readLine(c.line, c.party, [](int) { return 3; });
        EXPECT_EQ(std::tuple(read.symbol, read.count, read.pay, read.multiplierSum(), read.jackpot),
                  std::tuple(c.symbol, c.count, c.pay, c.multipliers, c.jackpot))
            << testing::PrintToString(c.line);
    }
}

TEST(DadorurRules, TwoOfAPairSymbolAreAHitAndOfAnotherAreNot) {
    EXPECT_TRUE(readLine(slot::PayLine{Sevens, Sevens, Cat, Cat, Cat}, false, [](int) { return 2; }).isHit());
    EXPECT_FALSE(readLine(slot::PayLine{Cat, Cat, Lotus, Cat, Cat}, false, [](int) { return 2; }).isHit());
}

TEST(DadorurRules, EachWildOnTheStripsTurnsTheCycleOn) {
    const Dealt dealt = dealMultipliers(kStrips, kCycle, 0, {});
    EXPECT_EQ(dealt.multipliers, (ReelMultipliers{2, 2, 3}));
    EXPECT_EQ(dealt.cycleIndex, 8);
    // The strips hold eight wilds, plain and multiplier together, so index 8 moves to 16, which is
    // 7 on a cycle of nine.
    EXPECT_EQ(dealMultipliers(kFreeSpinStrips, kFreeSpinCycle, 8, {}).cycleIndex, 7);
}

TEST(DadorurRules, TheFiresRaiseTheAllWinsBonusUpToThreeWins) {
    // Every two fires add one, rounded down, so five give 2; eight would give 4 but stop at 3.
    const std::pair<int, int> cases[]{{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2},
                                      {6, 3}, {7, 3}, {8, 3}, {12, 3}};
    for (const auto& [fires, factor] : cases) EXPECT_EQ(allWinsFactor(fires), factor) << fires;
}

}  // namespace
}  // namespace dadorur
