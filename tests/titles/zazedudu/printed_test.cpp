/*
 * Holds the game's strips, showcase windows, wild cycles and pay table to copies of the printed
 * tables kept here as text. The support code turns each text into rows of numbers, and printedAt
 * finds the entry a strip position must hold. The tests compare constants and freshly dealt strips
 * without running a machine, so no state passes between them.
 */
#include <gmock/gmock.h>

#include "tests/support/printed.h"
#include "titles/zazedudu/rules.h"

namespace zazedudu {
namespace {

// The tables as the game prints them, a reel a line. They are read into the strips from the top down: strip
// position j holds entry (54 - j) mod 26.
constexpr const char* kPrintedBase = R"(
1 9 7 12 10 3 9 10 100 3 4 11 8 5 6 4 5 6 11 7 8 4 9 11 6 5
1 7 4 5 9 7 11 3 8 4 6 100 3 11 4 10 5 8 9 5 6 100 8 9 3 10
1 4 5 2 3 4 5 6 9 3 4 9 5 10 2 6 10 11 7 8 11 100 6 7 8 3
1 3 11 4 5 10 2 5 6 11 8 4 9 2 6 7 3 4 5 7 10 5 2 9 100 8
1 8 3 12 6 7 100 9 10 2 6 5 10 11 4 12 7 4 3 8 2 9 11 3 5 4
)";
// Besides the 1 that heads each reel, these strips carry only 3, 4, 5 and 100, so a free spin can
// land none of the base strips' other symbols.
constexpr const char* kPrintedFree = R"(
1 5 5 5 4 4 4 5 100 3 3 4 5 5 3 3 3 3 100 5 5 5 100 4 5 3
1 3 3 3 4 4 4 100 5 5 5 100 5 4 3 3 100 3 4 5 5 5 100 4 4 4
1 4 4 4 5 3 4 100 5 5 5 3 3 3 100 5 4 3 3 100 5 5 4 3 3 3
1 5 5 5 4 4 4 3 4 5 5 5 100 5 3 3 3 5 4 3 3 3 100 3 3 3
1 4 4 4 3 4 5 5 5 100 5 3 3 3 5 4 3 3 3 5 5 5 3 3 3 5
)";
// Only the window at stop 0 of these shows: entries 2, 1 and 0, from the bottom row up.
constexpr const char* kPrintedShowcase = R"(
1 6 11 11 11 10 10 10 10 9 9 9 9 8 8 8 7 7 6 6 5 5 4 4 3 3
3 7 100 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
4 8 102 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
5 9 103 10 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
2 10 12 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
)";
// Entry 0 lands on the top row, so 102, 103 and 104 show there on the middle reels; the base
// showcase has its wilds at entry 2, on the bottom row.
constexpr const char* kPrintedBonusShowcase = R"(
1 3 4 11 11 10 10 10 10 9 9 9 9 8 8 8 7 7 6 6 5 5 4 4 3 3
102 3 4 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
103 3 4 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
104 3 5 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
1 3 5 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
)";
// The base game's row, then the free spins'. 0 deals a plain wild, another number the wild with
// that multiplier: from start 17 the first row gives 0, 2, 0, then wraps to 2, 0, 3.
constexpr const char* kPrintedCycles = R"(
2 0 3 0 2 2 0 3 2 0 2 2 3 0 2 2 0 0 2 0
2 0 3 0 2 0 0 3 0 2 0 0 4 0 2 0 0 2 0 3
)";
// Five, four, three and two of a kind; the first row is the jackpot symbol's and every wild's.
constexpr const char* kPrintedPays = R"(
1 140 42 14 1
3 60 18 6 0
4 50 15 5 0
5 40 12 4 0
6 30 9 3 0
7 30 9 3 0
8 30 9 3 0
9 10 3 1 0
10 10 3 1 0
11 10 3 1 0
2 0 0 0 0
12 0 0 0 0
)";

constexpr int kLength = 26;
// Position 3 wraps to entry 25 (51 mod 26) and position 25 reads entry 3. Starting from 54 keeps
// the difference positive for every position on the reel, as a negative remainder would index
// before the row.
int printedAt(const std::vector<int>& reel, int position) { return reel[(54 - position) % kLength]; }

TEST(ZazeduduPrinted, TheTablesAreThePrintedOnesReadFromTheTopDown) {
    const std::pair<const char*, bool> sets[]{{kPrintedBase, false}, {kPrintedFree, true}};
    for (const auto& [printed, freeSpin] : sets) {
        const std::vector<std::vector<int>> reels = test::printedRows(printed);
        ASSERT_EQ(reels.size(), 5u);
        // Two starts in the cycle show that dealing changes nothing but the wilds.
        for (const int start : {0, 13}) {
            const slot::FactorStrips strips = dealWilds(freeSpin, start);
            for (int reel = 0; reel < 5; ++reel) {
                // A shorter row must stop the test here, before printedAt reads past its end.
                ASSERT_EQ(std::ssize(reels[reel]), kLength);
                for (int position = 0; position < kLength; ++position) {
                    const int wanted = printedAt(reels[reel], position);
                    const int shown = strips[reel][position];
                    // The strip's print shows a plain wild wherever the cycle may deal a
                    // multiplied one, so any of the four will do.
                    if (wanted == Wild) {
                        EXPECT_THAT(shown, testing::AnyOf(Wild, WildX2, WildX3, WildX4))
                            << reel << " " << position;
                    } else {
                        EXPECT_EQ(shown, wanted) << freeSpin << " reel " << reel << " position " << position;
                    }
                }
            }
        }
    }
}

TEST(ZazeduduPrinted, TheShowcasesCyclesAndPaysAreThePrintedOnes) {
    const std::pair<const char*, const slot::FactorStrips*> showcases[]{
        {kPrintedShowcase, &kShowcase}, {kPrintedBonusShowcase, &kBonusShowcase}};
    for (const auto& [printed, strips] : showcases) {
        const std::vector<std::vector<int>> reels = test::printedRows(printed);
        for (int reel = 0; reel < 5; ++reel) {
            // Wilds must match exactly here: reel 1 of the base showcase prints 3 7 100, so its
            // rows from the bottom are 100, 7 and 3.
            for (int row = 0; row < 3; ++row)
                EXPECT_EQ((*strips)[reel][row], printedAt(reels[reel], row)) << reel << " " << row;
        }
    }
    const std::vector<std::vector<int>> cycles = test::printedRows(kPrintedCycles);
    EXPECT_TRUE(std::ranges::equal(kWildCycleNormal, cycles[0]));
    EXPECT_TRUE(std::ranges::equal(kWildCycleFreeSpin, cycles[1]));
    EXPECT_THAT(test::unlikePrintedPayTable(kPays, kPrintedPays), testing::IsEmpty());
    // The wilds have no printed row of their own; they share the first one by belonging to the
    // jackpot symbol's family.
    for (const int wild : {Wild, WildX2, WildX3, WildX4}) EXPECT_EQ(kLineRules.family(wild), Jackpot);
}

}  // namespace
}  // namespace zazedudu
