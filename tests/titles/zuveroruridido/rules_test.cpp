#include "titles/zuveroruridido/rules.h"

#include <gmock/gmock.h>

namespace zuveroruridido {
namespace {

// The tables are kept as listed, each reel from the top down: position j plays entry (42 - j) mod 40.
TEST(ZuveroRurididoRules, StripsArePlayedFromTheirListedOrder) {
    for (const auto& [played, stored] : {std::pair{&kNormal1, &kStoredNormal1},
                                         {&kNormal2, &kStoredNormal2},
                                         {&kFree1, &kStoredFree1},
                                         {&kFree2, &kStoredFree2},
                                         {&kSample, &kStoredSample}}) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int j = 0; j < kStripLength; ++j)
                ASSERT_EQ((*played)[reel][j], (*stored)[reel][slot::wrap(42 - j, kStripLength)])
                    << reel << "," << j;
        }
    }
    // At stop 0 the first reel of the first normal set shows 1, 7, 9 from the top.
    const slot::Window window = slot::Strips(kNormal1).window({}, kRows);
    EXPECT_EQ((std::array{window[0][2], window[0][1], window[0][0]}), (std::array{1, 7, 9}));
    // The bonus sample puts its diamond in the middle of the first reel at stop 0.
    EXPECT_EQ(slot::Strips(bonusSample(diamondOf(4))).window({}, kRows)[0][1], 204);
    for (const auto* set : {&kFree1, &kFree2}) {
        for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(std::ranges::count((*set)[reel], Scatter), 0);
    }
    for (const auto* set : {&kNormal1, &kNormal2, &kFree1, &kFree2}) {
        for (int reel = 1; reel < kReels; ++reel)
            EXPECT_EQ(std::ranges::count_if((*set)[reel], isDiamond), 0) << "diamonds are only on reel 1";
    }
}

// The first 21 lines are the usual ones; the last four are this machine's.
TEST(ZuveroRurididoRules, LinesAndTheirNumbers) {
    EXPECT_TRUE(std::ranges::equal(std::span(kLines).first(21), std::span(slot::kLines25).first(21)));
    EXPECT_EQ(kLines[21], (slot::PayLine{2, 0, 2, 0, 2}));
    EXPECT_EQ(kLines[24], (slot::PayLine{0, 2, 1, 0, 1}));
    EXPECT_EQ(lineSlot(0), 4);
    EXPECT_EQ(lineSlot(24), 20);
    EXPECT_EQ(lineSlot(25), -1);
    EXPECT_EQ(lineSlot(-1), -1);
    std::array<int, 25> slots = kLineSlots;
    std::ranges::sort(slots);
    EXPECT_EQ(slots.front(), 0);
    EXPECT_EQ(std::ranges::adjacent_find(slots), slots.end()) << "one number to a place";
}

constexpr int J = JackpotDiamond;
constexpr int S = Scatter;

struct LineCase {
    slot::PayLine line;
    Money pay;  // in line bets, before the multiplier
    int multiplier;
    int tier;
    int cells;
};

TEST(ZuveroRurididoRules, LinesPayTheBetterReadingAndJackpotsPayNone) {
    const LineCase cases[]{
        {{J, J, J, J, J}, 0, 1, 5, 5},
        {{Diamond2, J, J, LowA, LowK}, 0, 2, 3, 3},
        {{J, J, J, J, Wild}, 0, 1, 4, 4},  // the wild does not lengthen a jackpot
        {{J, J, J, Wild, Wild}, 0, 1, 3, 3},
        {{Wild, J, J, J, J}, 190, 1, 0, 5},  // a wild before diamonds pays as a wild
        {{Wild, Wild, High, High, High}, 150, 1, 0, 5},
        {{Wild, Wild, Wild, Wild, LowJ}, 57, 1, 0, 4},  // the wilds alone beat five jacks
        {{Wild, Wild, Wild, Wild, Wild}, 190, 1, 0, 5},
        {{Diamond2, Wild, Wild, Watch, Watch}, 19, 2, 0, 3},
        {{J, Wild, J, LowQ, LowQ}, 19, 1, 0, 3},
        {{J, J, LowA, LowA, LowA}, 2, 1, 0, 2},
        {{High, High, LowA, LowA, LowA}, 0, 1, 0, 2},
        {{Wild, LowK, LowK, S, LowK}, 4, 1, 0, 3},
        {{S, S, S, Wild, Wild}, 0, 1, 0, 1},
        {{Wild, S, S, LowA, LowA}, 0, 1, 0, 1},
        {{204, J, J, J, Wild}, 0, 4, 4, 4},
    };
    for (const LineCase& c : cases) {
        const LineOutcome outcome = evaluateLine(c.line, false);
        EXPECT_EQ(outcome.run.pay, c.pay) << testing::PrintToString(c.line);
        EXPECT_EQ(outcome.run.multiplier, c.multiplier) << testing::PrintToString(c.line);
        EXPECT_EQ(outcome.tier, c.tier) << testing::PrintToString(c.line);
        EXPECT_EQ(outcome.cells(), c.cells) << testing::PrintToString(c.line);
    }
    EXPECT_EQ(evaluateLine(slot::PayLine{J, J, J, J, Wild}, true).tier, 5)
        << "a party's four win the top tier";
    EXPECT_EQ(evaluateLine(slot::PayLine{Diamond2, J, J, LowA, LowK}, false).diamond, 2);
    EXPECT_EQ(kTierLineBets[tierIndex(5)], 37'500);
    EXPECT_EQ(kTierLineBets[tierIndex(3)], 1'000);
}

TEST(ZuveroRurididoRules, ScattersAndPumping) {
    EXPECT_EQ((std::array{freeSpinsFor(2), freeSpinsFor(3), freeSpinsFor(4), freeSpinsFor(5)}),
              (std::array{0, 10, 15, 20}));
    EXPECT_EQ(diamondMultipleFor(4), 4);
    EXPECT_EQ(strips(24, false), 2);
    EXPECT_EQ(strips(25, false), 1);
    EXPECT_EQ(strips(74, true), 2);
    EXPECT_EQ(strips(75, true), 1);
    // Three total bets of extra count in over 180 frames; nothing is ever counted in steps of 0.
    EXPECT_EQ(pumpingFrames(3000, 1000), 180);
    EXPECT_EQ(pumpingFrames(999, 1000), 60);
    EXPECT_EQ(pumpingFrames(1'000'000, 1000), 1200);
    EXPECT_EQ(pumpingStep(3000, 1000), 16);
    EXPECT_EQ(pumpingStep(5, 1000), 1);
}

}  // namespace
}  // namespace zuveroruridido
