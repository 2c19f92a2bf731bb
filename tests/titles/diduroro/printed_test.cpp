/*
 * Checks the game's reel strips, cart cycle, pay table and wild families against copies typed in
 * as text. The text is parsed into rows of numbers, and printedAt turns a strip position into an
 * index in a printed row, so the reel tests compare position by position without reversing the
 * text. The first test covers the base and free-spin reels in full, the second the two showcase
 * windows, the cycle and the pays.
 */
#include <gmock/gmock.h>

#include "tests/support/printed.h"
#include "titles/diduroro/rules.h"

namespace diduroro {
namespace {

// The tables as the game prints them, a reel a line. They are read into the strips from the top down: strip
// position j holds entry (54 - j) mod 26.
constexpr const char* kPrintedBase = R"(
1 10 6 11 5 7 3 5 7 8 9 3 11 9 3 6 4 8 7 10 5 11 8 10 9 4
1 9 3 4 8 3 10 7 9 6 5 2 6 11 9 7 10 8 7 11 3 7 8 4 5 6
1 7 10 3 9 11 6 8 9 2 11 8 4 11 9 10 3 200 200 200 10 4 5 6 7 3
1 8 4 5 6 7 2 4 6 11 10 4 7 5 3 10 11 2 9 8 6 11 8 9 5 3
1 5 6 11 7 4 9 10 2 7 8 2 3 4 10 5 3 4 8 9 5 8 6 3 10 11
)";
constexpr const char* kPrintedFree = R"(
1 8 4 10 6 4 5 6 7 8 9 4 10 7 11 3 5 6 8 5 9 11 5 3 11 4
1 9 8 7 3 5 11 8 3 4 5 6 9 10 7 8 9 10 11 3 4 6 7 4 5 6
1 6 7 8 9 10 6 9 8 7 4 3 11 9 10 11 7 8 5 3 10 11 9 3 5 4
1 5 8 6 5 11 7 8 9 10 11 6 3 4 5 6 7 10 11 9 6 11 7 3 4 10
1 4 6 7 3 4 11 7 3 9 6 7 8 4 5 10 7 8 9 5 6 8 9 10 11 3
)";
// Only the window at stop 0 of these shows: entries 2, 1 and 0, from the bottom row up.
constexpr const char* kPrintedShowcase = R"(
2 3 7 11 11 10 10 10 10 9 9 9 9 8 8 8 7 7 6 6 5 5 4 4 3 3
1 4 8 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
104 110 108 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
1 5 9 10 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
2 6 10 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
)";
constexpr const char* kPrintedBonusShowcase = R"(
1 1 1 11 11 10 10 10 10 9 9 9 9 8 8 8 7 7 6 6 5 5 4 4 3 3
3 3 3 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
4 4 4 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
5 5 5 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
6 6 6 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
)";
// Unlike the reels, this is compared in the order it is written, first entry to first entry.
constexpr const char* kPrintedCartCycle = "2 1 2 4 10 8 1 2 2 1 2 2 10 2 8 1 2 1 1 2 1 2 4 10 1 2";
// Five, four, three and two of a kind; the first row is the jackpot symbol's and every wild's.
constexpr const char* kPrintedPays = R"(
1 200 60 20 1
3 150 45 15 0
4 80 24 8 0
5 70 21 7 0
6 60 18 6 0
7 50 15 5 0
8 20 6 2 0
9 20 6 2 0
10 10 3 1 0
11 10 3 1 0
2 0 0 0 0
)";

constexpr int kLength = 26;
// Position 0 gives entry 54 mod 26 = 2, position 2 gives entry 0, and position 3 wraps round to
// entry 25. The reel needs 26 entries, and a position above 54 would make the index negative.
int printedAt(const std::vector<int>& reel, int position) { return reel[(54 - position) % kLength]; }

TEST(DiduRoroPrinted, TheTablesAreThePrintedOnesReadFromTheTopDown) {
    const std::vector<std::vector<int>> base = test::printedRows(kPrintedBase);
    const std::vector<std::vector<int>> free = test::printedRows(kPrintedFree);
    // These stop the test rather than merely fail it, because the loops below index five rows.
    ASSERT_EQ(base.size(), 5u);
    ASSERT_EQ(free.size(), 5u);
    const slot::Strips freeSpin(kFreeSpinStrips);
    // Two different starts are loaded, and the entries that are not carts must come out the same
    // for both.
    for (const int start : {0, 11}) {
        const slot::FactorStrips strips = loadCarts(start);
        for (int reel = 0; reel < 5; ++reel) {
            for (int position = 0; position < kLength; ++position) {
                const int wanted = printedAt(base[reel], position);
                const int shown = strips[reel][position];
                // The print has only the plain Cart where loadCarts may put a multiplied one, so
                // any of the five passes here.
                if (wanted == Cart) {
                    EXPECT_THAT(shown, testing::AnyOf(Cart, CartX2, CartX4, CartX8, CartX10)) << position;
                } else {
                    EXPECT_EQ(shown, wanted) << "reel " << reel << " position " << position;
                }
                EXPECT_EQ(freeSpin.at(reel, position), printedAt(free[reel], position))
                    << reel << " " << position;
            }
        }
    }
}

TEST(DiduRoroPrinted, TheShowcasesCycleAndPaysAreThePrintedOnes) {
    const std::pair<const char*, const slot::FactorStrips*> showcases[]{
        {kPrintedShowcase, &kShowcase}, {kPrintedBonusShowcase, &kBonusShowcase}};
    for (const auto& [printed, strips] : showcases) {
        const std::vector<std::vector<int>> reels = test::printedRows(printed);
        for (int reel = 0; reel < 5; ++reel) {
            // Only kRows positions are compared, so the rest of each printed line is never
            // checked. The first reel of kPrintedShowcase, printed 2 3 7, must give 7, 3, 2 at
            // positions 0, 1, 2.
            for (int row = 0; row < kRows; ++row)
                EXPECT_EQ((*strips)[reel][row], printedAt(reels[reel], row)) << reel << " " << row;
        }
    }
    // The lengths are compared too, so a missing or extra entry fails as well as a changed one.
    EXPECT_TRUE(std::ranges::equal(kCartCycle, test::printedNumbers(kPrintedCartCycle)));
    EXPECT_THAT(test::unlikePrintedPayTable(kPays, kPrintedPays), testing::IsEmpty());
    // The printed pays have no rows for these wilds, so each must belong to the Jackpot family.
    for (const int wild : {RailCart, CartX2, CartX4, CartX8, CartX10, Cart})
        EXPECT_EQ(kLineRules.family(wild), Jackpot) << wild;
}

}  // namespace
}  // namespace diduroro
