/*
 * Compares the machine's strips, win lines, pays and ladders with copies of the printed tables
 * kept here as text, so a number changed on one side alone fails the test. Each text is turned
 * into integers, with the frame's bars blanked first where it has them, and then walked by its
 * layout: row by row for the strips, in groups of fixed length for lines and pays. The size checks
 * stop the test before an index could run past a short table, while the value checks let it go on
 * and report each mismatch.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "tests/support/printed.h"
#include "titles/zedidare/machine.h"

namespace zedidare {
namespace {

// The tables as printed: the spin strips, then the opening strips, by strip index 0 to 39 as a column reads
// them.
constexpr const char* kPrintedStrips = R"(
| 1 | 7 0 2 0 2 0 8 0 6 0 3 0 8 0 2 0 6 0 7 0 8 0 2 0 6 0 7 0 4 0 3 0 7 0 4 0 3 0 8 0 |
| 2 | 7 0 2 0 2 0 8 0 6 0 3 0 8 0 2 0 102 0 7 0 8 0 2 0 6 0 7 0 4 0 3 0 6 0 4 0 102 0 8 0 |
| 3 | 7 0 2 0 2 0 8 0 6 0 4 0 8 0 2 0 6 0 7 0 8 0 2 0 6 0 7 0 4 0 3 0 6 0 4 0 3 0 8 0 |
| 4 | 7 0 2 0 2 0 8 0 6 0 3 0 7 0 2 0 102 0 7 0 8 0 2 0 6 0 7 0 4 0 3 0 6 0 4 0 102 0 8 0 |
| 5 | 7 0 2 0 2 0 8 0 6 0 3 0 4 0 2 0 6 0 7 0 8 0 2 0 6 0 7 0 4 0 3 0 6 0 4 0 3 0 8 0 |
| 1 | 0 6 0 2 0 8 0 6 0 3 0 8 0 2 0 6 0 7 0 8 0 2 0 6 0 7 0 4 0 3 0 7 0 4 0 3 0 8 0 7 |
| 2 | 0 2 0 3 0 8 0 6 0 3 0 8 0 2 0 102 0 7 0 8 0 2 0 6 0 7 0 4 0 3 0 6 0 4 0 102 0 8 0 7 |
| 3 | 0 7 0 2 0 8 0 6 0 4 0 8 0 2 0 6 0 7 0 8 0 2 0 6 0 7 0 4 0 3 0 6 0 4 0 3 0 8 0 7 |
| 4 | 0 2 0 4 0 8 0 6 0 3 0 7 0 2 0 102 0 7 0 8 0 2 0 6 0 7 0 4 0 3 0 6 0 4 0 102 0 8 0 7 |
| 5 | 0 8 0 2 0 8 0 6 0 3 0 4 0 2 0 6 0 7 0 8 0 2 0 6 0 7 0 4 0 3 0 6 0 4 0 3 0 8 0 7 |
)";
// Line, then its pay row on columns 1 to 5: 1 the lower, 3 the upper; three lines a row.
constexpr const char* kPrintedLines = R"(
| 1 | 2 2 2 2 2 | 11 | 3 2 2 2 3 | 21 | 2 3 1 3 2 |
| 2 | 1 1 1 1 1 | 12 | 1 2 1 2 1 | 22 | 1 1 3 1 1 |
| 3 | 3 3 3 3 3 | 13 | 3 2 3 2 3 | 23 | 3 3 1 3 3 |
| 4 | 1 2 3 2 1 | 14 | 2 1 2 1 2 | 24 | 1 3 3 3 1 |
| 5 | 3 2 1 2 3 | 15 | 2 3 2 3 2 | 25 | 3 1 1 1 3 |
| 6 | 1 1 2 1 1 | 16 | 2 2 1 2 2 | 26 | 1 3 2 3 1 |
| 7 | 3 3 2 3 3 | 17 | 2 2 3 2 2 | 27 | 3 1 2 1 3 |
| 8 | 2 3 3 3 2 | 18 | 1 3 1 3 1 | 28 | 1 1 1 2 1 |
| 9 | 2 1 1 1 2 | 19 | 3 1 3 1 3 | 29 | 3 3 3 2 3 |
| 10 | 1 2 2 2 1 | 20 | 2 1 3 1 2 | 30 | 2 2 2 1 2 |
)";
// Symbol class, then two, three, four and five of a kind.
constexpr const char* kPrintedPays =
    "3 5 17 51 170, 4 5 15 45 150, 5 0 5 15 50, 6 0 10 30 100, 7 0 9 27 90, 8 0 7 21 70, 9 0 2 6 20, "
    "2 0 0 0 0, 0 0 0 0 0, 102 0 0 0 0";
// For 1 to 10 coins in the pay rows.
constexpr const char* kPrintedCoinAwards = "50, 100, 200, 360, 500, 750, 1000, 1400, 2000, 3000";
// Compared entry by entry and by length with kFreeSpins, so the leading zeros count and must stay.
constexpr const char* kPrintedFreeSpins = "0, 0, 0, 0, 5, 5, 5, 8, 8, 10";

// Flattens a framed table into one list, losing its row breaks; the caller must know how many
// numbers make a group.
std::vector<int> unframed(std::string text) {
    std::ranges::replace(text, '|', ' ');
    return test::printedNumbers(text);
}

TEST(ZediDarePrinted, TheStripsLinesPaysAndLaddersAreThoseOfTheTables) {
    // Only the bars are blanked here, as the line breaks are still needed to tell one strip from
    // the next.
    std::string text = kPrintedStrips;
    std::ranges::replace(text, '|', ' ');
    std::vector<std::vector<int>> printed = test::printedRows(text);
    ASSERT_EQ(printed.size(), 2u * kReels);
    const StripTable* const sets[]{&kStrips, &kOpeningStrips};
    for (int i = 0; i < 2 * kReels; ++i) {
        printed[i].erase(printed[i].begin());  // the column's number
        // Row 7, for example, is set 1, reel index 2: the opening strip printed as 3.
        EXPECT_THAT((*sets[i / kReels])[i % kReels], testing::ElementsAreArray(printed[i])) << "row " << i;
    }

    const std::vector<int> lines = unframed(kPrintedLines);
    ASSERT_EQ(lines.size(), kLines.size() * (1 + kReels));
    // Groups come in reading order, 1, 11, 21, 2 and so on, so the printed number picks the line:
    // k = 6 reads 11 and checks lines[10] against 3 2 2 2 3.
    for (std::size_t k = 0; k < lines.size(); k += 1 + kReels) {
        for (int reel = 0; reel < kReels; ++reel)
            EXPECT_EQ(title().machine.lines[lines[k] - 1][reel], lines[k + 1 + reel]) << "line " << lines[k];
    }

    const std::vector<int> pays = test::printedNumbers(kPrintedPays);
    // Five numbers a symbol, so a count stands at k + count - 1: for symbol 3, two of a kind reads
    // 5 and five reads 170.
    for (std::size_t k = 0; k < pays.size(); k += 5) {
        for (int count = 2; count <= 5; ++count)
            EXPECT_EQ(kPays.pay(pays[k], count), pays[k + count - 1]) << pays[k] << " x" << count;
    }
    const std::vector<int> awards = test::printedNumbers(kPrintedCoinAwards);
    EXPECT_THAT(kCoinAwards, testing::ElementsAreArray(awards.begin(), awards.end()));
    EXPECT_THAT(kFreeSpins, testing::ElementsAreArray(test::printedNumbers(kPrintedFreeSpins)));
}

}  // namespace
}  // namespace zedidare
