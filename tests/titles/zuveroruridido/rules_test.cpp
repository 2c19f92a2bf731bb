#include "titles/zuveroruridido/rules.h"

#include <gmock/gmock.h>

#include "tests/support/printed.h"

namespace zuveroruridido {
namespace {

// The sets as printed, each reel from the top down, and the lines (rows from the bottom); the bonus sample
// with a 4x diamond.
// clang-format off
constexpr std::string_view kPrintedNormal1 = R"(
1 7 9 3 10 202 11 9 8 6 100 11 10 9 5 100 4 5 6 3 4 10 11 8 7 2 8 7 5 6 8 7 4 9 5 11 6 4 10 3
1 10 5 3 9 10 2 7 11 8 100 6 4 11 5 100 9 7 8 3 4 10 2 11 6 8 9 5 11 8 9 3 10 4 9 7 10 6 7 11
1 4 8 3 9 7 10 9 5 11 100 9 10 7 11 9 8 6 4 5 10 11 6 2 7 3 11 4 8 2 11 6 9 7 10 8 5 2 3 10
1 8 3 7 11 2 5 10 9 8 100 5 6 9 4 100 6 4 10 7 6 2 3 9 11 10 9 11 6 5 10 8 7 3 8 11 3 8 4 7
1 6 11 3 6 9 2 11 8 7 100 4 10 9 7 100 5 8 6 10 5 4 7 8 3 4 1 8 9 4 5 11 5 10 7 6 11 9 10 3
)";
constexpr std::string_view kPrintedNormal2 = R"(
1 7 9 3 10 202 11 9 8 6 100 11 10 9 5 100 4 5 6 3 1 10 11 8 7 2 8 7 5 1 8 7 4 9 1 11 6 4 10 3
1 10 5 3 9 1 10 7 2 8 100 6 4 11 5 100 8 7 9 3 4 10 2 11 6 8 9 5 11 1 9 3 10 4 1 7 8 6 7 11
1 4 8 9 10 1 4 3 5 11 100 9 10 7 11 100 9 6 4 5 1 11 6 2 7 3 2 4 8 1 11 6 9 7 10 8 5 2 3 10
10 8 3 7 11 2 5 10 9 8 100 5 6 9 4 100 6 4 10 7 6 2 3 9 11 10 9 11 6 5 10 8 7 3 8 11 3 8 4 7
1 6 11 3 6 9 2 11 8 7 100 4 10 9 7 100 5 8 6 10 5 4 7 8 3 4 1 8 9 4 5 11 5 10 7 6 11 9 10 3
)";
constexpr std::string_view kPrintedFree1 = R"(
1 8 5 4 10 202 9 11 5 3 100 6 11 4 6 100 8 7 3 9 100 9 10 7 1 10 8 7 5 6 8 7 4 9 5 11 6 4 10 3
1 5 10 7 8 11 3 8 6 11 100 3 4 9 10 100 5 10 9 8 100 7 11 3 6 6 4 5 11 1 9 3 10 4 9 7 10 6 7 11
1 11 5 10 7 5 6 8 11 6 100 9 8 11 4 100 7 9 10 3 100 4 3 9 100 5 11 4 8 7 6 4 9 7 10 8 5 11 3 10
1 7 4 6 10 3 9 10 5 8 100 7 6 10 9 100 4 5 6 11 100 11 8 3 5 9 5 11 6 9 10 8 7 3 8 11 3 8 4 7
1 3 7 8 11 6 10 4 8 7 100 10 3 7 8 100 11 9 5 6 100 5 4 6 9 4 6 8 9 4 5 11 5 10 7 6 11 9 10 3
)";
constexpr std::string_view kPrintedFree2 = R"(
1 8 5 4 10 202 9 11 5 3 100 6 11 4 6 100 8 7 11 3 100 9 10 7 9 10 8 7 5 1 8 7 4 9 11 202 6 4 10 3
1 5 10 7 8 1 3 8 6 11 100 3 4 9 10 100 5 4 8 3 100 7 11 3 6 6 9 5 11 1 9 3 10 4 9 7 10 6 7 11
1 11 5 10 7 1 6 8 3 6 100 9 8 11 4 100 7 9 10 5 100 4 3 9 100 5 11 4 8 1 6 4 9 7 10 8 5 11 3 10
11 7 4 6 10 3 9 10 5 8 100 7 6 10 9 100 4 5 6 11 100 11 8 3 5 9 5 11 6 9 10 8 7 3 8 11 3 8 4 7
1 3 7 8 11 6 10 4 8 7 100 10 3 7 8 100 11 9 5 6 100 5 4 6 9 4 6 8 9 4 5 11 5 10 7 6 11 9 10 3
)";
constexpr std::string_view kPrintedSample = R"(
4 202 8 6 10 202 11 9 8 6 100 11 10 9 5 100 4 5 6 3 100 10 11 8 7 2 8 7 5 6 8 7 4 9 5 11 6 4 10 3
5 2 9 10 9 10 2 7 11 8 100 6 4 11 5 100 9 7 8 3 4 10 2 11 6 8 9 5 11 8 9 3 10 4 9 7 10 6 7 11
100 3 100 8 9 7 10 9 5 11 100 9 10 7 11 100 8 6 4 5 100 11 6 2 7 3 11 4 8 2 11 6 9 7 10 8 5 2 3 10
6 2 10 7 11 2 5 10 9 8 100 5 6 9 4 100 6 4 10 7 6 2 3 9 11 10 9 11 6 5 10 8 7 3 8 11 3 8 4 7
7 1 11 5 6 9 2 11 8 7 100 4 10 9 7 100 5 8 6 10 5 4 7 8 3 4 1 8 9 4 5 11 5 10 7 6 11 9 10 3
)";
constexpr std::string_view kPrintedBonusSample = R"(
4 204 8 6 10 202 11 9 8 6 100 11 10 9 5 100 4 5 6 3 100 10 11 8 7 2 8 7 5 6 8 7 4 9 5 11 6 4 10 3
5 100 9 10 9 10 2 7 11 8 100 6 4 11 5 100 9 7 8 3 4 10 2 11 6 8 9 5 11 8 9 3 10 4 9 7 10 6 7 11
100 3 100 8 9 7 10 9 5 11 100 9 10 7 11 100 8 6 4 5 100 11 6 2 7 3 11 4 8 2 11 6 9 7 10 8 5 2 3 10
6 100 10 7 11 2 5 10 9 8 100 5 6 9 4 100 6 4 10 7 6 2 3 9 11 10 9 11 6 5 10 8 7 3 8 11 3 8 4 7
7 1 11 5 6 9 2 11 8 7 100 4 10 9 7 100 5 8 6 10 5 4 7 8 3 4 1 8 9 4 5 11 5 10 7 6 11 9 10 3
)";
constexpr std::string_view kPrintedLines = R"(
1 1 1 1 1, 2 2 2 2 2, 0 0 0 0 0, 2 1 0 1 2, 0 1 2 1 0, 1 2 2 2 1, 1 0 0 0 1, 2 2 1 0 0, 0 0 1 2 2, 1 2 1 0 1, 1 0 1 2 1, 2 1 1 1 2, 0 1 1 1 0, 2 1 2 1 2, 0 1 0 1 0, 1 1 2 1 1, 1 1 0 1 1, 2 2 0 2 2, 0 0 2 0 0, 2 0 0 0 2, 0 2 2 2 0, 2 0 2 0 2, 0 2 0 2 0, 2 0 1 2 1, 0 2 1 0 1
)";
// Symbol, then the pays of five, four, three and two.
constexpr std::string_view kPrintedPays = R"(
1 190 57 19 2
100 190 57 19 2
3 150 45 15 0
4 130 39 13 0
5 110 33 11 0
6 90 27 9 0
7 70 21 7 0
8 50 15 5 0
9 40 12 4 0
10 30 9 3 0
11 10 3 1 0
)";
// clang-format on

// A reel resting at s shows the printed entries 40 - s, 41 - s and 42 - s from the top.
std::vector<std::string> unlikePrintedTopDown(const StripTable& strips, std::string_view printed) {
    const auto table = test::printedTable<StripTable>(printed);
    std::vector<std::string> differences;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int stop = 0; stop < kStripLength; ++stop) {
            slot::Stops stops{};
            stops.fill(stop);
            const slot::Window window = slot::Strips(strips).window(stops, kRows);
            for (int fromTop = 0; fromTop < kRows; ++fromTop) {
                const int wanted = table[reel][(40 + fromTop - stop) % kStripLength];
                if (window[reel][kRows - 1 - fromTop] != wanted)
                    differences.push_back(std::to_string(reel) + "/" + std::to_string(stop));
            }
        }
    }
    return differences;
}

TEST(ZuveroRurididoRules, TheSetsLinesAndPaysAreThePrintedOnes) {
    EXPECT_THAT(unlikePrintedTopDown(kNormal1, kPrintedNormal1), testing::IsEmpty());
    EXPECT_THAT(unlikePrintedTopDown(kNormal2, kPrintedNormal2), testing::IsEmpty());
    EXPECT_THAT(unlikePrintedTopDown(kFree1, kPrintedFree1), testing::IsEmpty());
    EXPECT_THAT(unlikePrintedTopDown(kFree2, kPrintedFree2), testing::IsEmpty());
    EXPECT_THAT(unlikePrintedTopDown(kSample, kPrintedSample), testing::IsEmpty());
    EXPECT_THAT(unlikePrintedTopDown(bonusSample(diamondOf(4)), kPrintedBonusSample), testing::IsEmpty());
    EXPECT_THAT(test::unlikePrintedLines(kLines, kPrintedLines), testing::IsEmpty());
    EXPECT_THAT(test::unlikePrintedPayTable(kPays, kPrintedPays), testing::IsEmpty());
    // The diamonds and the wilds no strip holds price as the first row.
    for (const int symbol : {101, 102, 103, 104, 202, 203, 204, 205}) {
        for (int count = 2; count <= 5; ++count)
            EXPECT_EQ(kPays.pay(familyOf(symbol), count), kPays.pay(JackpotDiamond, count)) << symbol;
    }
}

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

// A spin's jackpot is claimed as one tier, its pool times the diamond, where each winning line would add its
// own. That is the same because no window can hold two: the first three reels show at most one jackpot
// cell each, and no two lines cross the same three cells there.
TEST(ZuveroRurididoRules, NoWindowWinsTwoTiers) {
    for (const auto* set : {&kNormal1, &kNormal2, &kFree1, &kFree2}) {
        for (int reel = 0; reel < kLowestTier; ++reel) {
            for (int stop = 0; stop < kStripLength; ++stop) {
                slot::Stops stops{};
                stops.fill(stop);
                const slot::Window window = slot::Strips(*set).window(stops, kRows);
                EXPECT_LE(std::ranges::count_if(window[reel], isJackpotCell), 1) << reel << "/" << stop;
            }
        }
    }
    std::vector<std::array<int, kLowestTier>> heads;
    for (const slot::PayLine& line : kLines) heads.push_back({line[0], line[1], line[2]});
    std::ranges::sort(heads);
    EXPECT_EQ(std::ranges::adjacent_find(heads), heads.end());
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
