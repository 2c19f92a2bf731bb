/*
 * Compares the game's reel tables, pay lines and pays with copies typed in as framed text. The
 * frame's bars are blanked and the numbers read out, by rows for the reels and as one flat list
 * for the lines and pays. Each reel table is checked twice: its stored entries must equal the
 * printed row, and the strip the reels turn on must equal that row reordered by the
 * stored-to-played rule. The second check is worked out from the printed numbers, not from the
 * stored table, so an error in the reordering shows up by itself.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "tests/support/printed.h"
#include "titles/ridazavor/machine.h"

namespace ridazavor {
namespace {

// The tables as printed, as stored: the sample, normal and moon-bonus tables, then the unicorn bonus's first
// three reels; a row is a reel's stored entries 0 to 49.
constexpr const char* kPrintedTables = R"(
| 1 | 3, 4, 3, 6, 7, 9, 2, 3, 11, 7, 12, 3, 11, 6, 7, 10, 5, 2, 10, 7, 12, 4, 101, 102, 103, 8, 3, 4, 5, 12, 9, 5, 3, 10, 4, 8, 2, 11, 6, 9, 5, 4, 6, 11, 9, 2, 3, 10, 7, 8 |
| 2 | 4, 5, 4, 10, 5, 11, 7, 101, 102, 103, 6, 8, 3, 11, 4, 12, 5, 8, 9, 10, 11, 8, 9, 7, 3, 6, 8, 4, 12, 6, 9, 5, 101, 102, 103, 4, 10, 6, 7, 11, 7, 3, 12, 5, 9, 8, 10, 6, 11, 4 |
| 3 | 101, 102, 103, 9, 10, 8, 9, 4, 5, 2, 7, 11, 12, 5, 9, 2, 10, 6, 101, 102, 103, 6, 11, 8, 3, 4, 12, 6, 7, 11, 3, 12, 9, 3, 2, 5, 4, 2, 5, 7, 10, 12, 3, 6, 8, 11, 4, 2, 5, 7 |
| 4 | 4, 5, 4, 7, 10, 8, 6, 12, 5, 8, 9, 5, 6, 11, 9, 3, 101, 102, 103, 9, 11, 7, 12, 4, 7, 11, 10, 9, 8, 7, 3, 4, 5, 10, 6, 4, 11, 3, 4, 12, 9, 5, 3, 7, 10, 8, 6, 4, 8, 11 |
| 5 | 3, 4, 3, 10, 2, 6, 11, 8, 12, 9, 10, 2, 5, 11, 9, 4, 12, 7, 11, 3, 10, 2, 9, 8, 1, 5, 3, 4, 8, 2, 7, 5, 6, 3, 4, 1, 6, 7, 101, 102, 103, 4, 3, 12, 9, 6, 11, 8, 5, 10 |
| 1 | 1, 9, 10, 6, 7, 9, 2, 3, 11, 7, 12, 3, 11, 6, 7, 10, 5, 2, 10, 7, 12, 4, 101, 102, 103, 8, 3, 4, 5, 12, 9, 5, 3, 10, 4, 8, 2, 11, 6, 9, 5, 4, 6, 11, 9, 2, 3, 10, 7, 8 |
| 2 | 1, 7, 3, 10, 5, 11, 7, 101, 102, 103, 6, 8, 3, 11, 4, 12, 5, 8, 9, 10, 11, 8, 9, 7, 3, 6, 8, 4, 12, 6, 9, 5, 101, 102, 103, 4, 10, 6, 7, 11, 7, 3, 12, 5, 9, 8, 10, 6, 11, 4 |
| 3 | 1, 10, 8, 9, 10, 8, 9, 4, 5, 2, 7, 11, 12, 5, 9, 2, 10, 6, 101, 102, 103, 6, 11, 8, 3, 4, 12, 6, 7, 11, 3, 12, 9, 3, 2, 5, 4, 2, 5, 7, 10, 12, 3, 6, 8, 11, 4, 2, 5, 7 |
| 4 | 1, 5, 6, 7, 10, 8, 6, 12, 5, 8, 9, 5, 6, 11, 9, 3, 101, 102, 103, 9, 11, 7, 12, 4, 7, 11, 10, 9, 8, 7, 3, 4, 5, 10, 6, 4, 11, 3, 4, 12, 9, 5, 3, 7, 10, 8, 6, 4, 8, 11 |
| 5 | 1, 4, 8, 10, 2, 6, 11, 8, 12, 9, 10, 2, 5, 11, 9, 4, 12, 7, 11, 3, 10, 2, 9, 8, 1, 5, 3, 4, 8, 2, 7, 5, 6, 3, 4, 1, 6, 7, 101, 102, 103, 4, 3, 12, 9, 6, 11, 8, 5, 10 |
| 1 | 1, 9, 10, 6, 7, 9, 4, 3, 11, 7, 8, 3, 11, 6, 7, 10, 5, 6, 10, 7, 8, 4, 101, 102, 103, 8, 3, 4, 5, 11, 9, 5, 3, 10, 4, 8, 9, 11, 6, 9, 5, 4, 6, 7, 9, 11, 3, 10, 7, 8 |
| 2 | 1, 7, 3, 10, 5, 11, 7, 10, 9, 4, 6, 8, 3, 11, 4, 8, 5, 8, 9, 10, 11, 8, 9, 7, 3, 6, 8, 4, 5, 6, 9, 5, 101, 102, 103, 4, 10, 6, 7, 11, 7, 3, 8, 5, 9, 8, 10, 6, 11, 4 |
| 3 | 1, 10, 8, 9, 10, 8, 9, 4, 5, 3, 7, 11, 8, 5, 9, 7, 10, 6, 101, 102, 103, 6, 11, 8, 3, 4, 5, 6, 7, 11, 3, 4, 9, 3, 8, 5, 4, 6, 5, 7, 10, 8, 3, 6, 8, 11, 4, 10, 5, 7 |
| 4 | 1, 5, 6, 7, 10, 8, 6, 10, 5, 8, 9, 5, 6, 11, 9, 3, 101, 102, 103, 9, 11, 7, 3, 4, 7, 11, 10, 9, 8, 7, 3, 4, 5, 10, 6, 4, 11, 3, 4, 12, 9, 5, 3, 7, 10, 8, 6, 4, 8, 11 |
| 5 | 1, 4, 8, 10, 9, 6, 11, 8, 9, 10, 4, 5, 11, 9, 4, 12, 7, 11, 3, 10, 5, 9, 8, 1, 5, 3, 4, 8, 11, 7, 5, 6, 3, 4, 1, 6, 7, 101, 102, 103, 4, 3, 10, 9, 6, 11, 8, 5, 10, 7 |
| 1 | 1, 9, 10, 6, 7, 9, 4, 3, 11, 7, 12, 3, 11, 6, 7, 10, 5, 6, 10, 7, 8, 4, 101, 102, 103, 8, 3, 4, 5, 11, 9, 5, 3, 10, 4, 8, 9, 11, 6, 9, 5, 4, 6, 7, 9, 11, 3, 10, 7, 8 |
| 2 | 1, 7, 3, 10, 5, 11, 7, 10, 9, 4, 6, 8, 3, 11, 4, 12, 5, 8, 9, 10, 11, 8, 9, 7, 3, 6, 8, 4, 5, 6, 9, 5, 101, 102, 103, 4, 10, 6, 7, 11, 7, 3, 12, 5, 9, 8, 10, 6, 11, 4 |
| 3 | 1, 10, 8, 9, 10, 8, 9, 4, 5, 3, 7, 11, 12, 5, 9, 7, 10, 6, 101, 102, 103, 6, 11, 8, 3, 4, 5, 6, 7, 11, 3, 4, 9, 3, 8, 5, 4, 6, 5, 7, 10, 12, 3, 6, 8, 11, 4, 10, 5, 7 |
)";
// Line, then its rows on reels 1 to 5 from the bottom; three lines a row.
constexpr const char* kPrintedLines = R"(
| 1 | 1 1 1 1 1 | 10 | 1 2 1 0 1 | 19 | 0 0 2 0 0 |
| 2 | 2 2 2 2 2 | 11 | 1 0 1 2 1 | 20 | 2 0 0 0 2 |
| 3 | 0 0 0 0 0 | 12 | 2 1 1 1 2 | 21 | 0 2 2 2 0 |
| 4 | 2 1 0 1 2 | 13 | 0 1 1 1 0 | 22 | 2 2 1 2 2 |
| 5 | 0 1 2 1 0 | 14 | 2 1 2 1 2 | 23 | 0 0 1 0 0 |
| 6 | 1 2 2 2 1 | 15 | 0 1 0 1 0 | 24 | 1 2 1 2 1 |
| 7 | 1 0 0 0 1 | 16 | 1 1 2 1 1 | 25 | 1 0 1 0 1 |
| 8 | 2 2 1 0 0 | 17 | 1 1 0 1 1 | | |
| 9 | 0 0 1 2 2 | 18 | 2 2 0 2 2 | | |
)";
// Symbol (100 for every wild piece), then five, four, three and two of a kind.
constexpr const char* kPrintedPays =
    "1 120 36 12 1, 100 120 36 12 1, 3 120 36 12 1, 4 90 27 9 0, 5 70 21 7 0, 6 60 18 6 0, 7 50 15 5 0, "
    "8 40 12 4 0, 9 30 9 3 0, 10 20 6 2 0, 11 10 3 1 0, 2 0 0 0 0, 12 0 0 0 0";

// Blanks the bars and reads all numbers in one run. An empty cell leaves no number behind, so the
// short last rows of the line table need no special care.
std::vector<int> unframed(std::string text) {
    std::ranges::replace(text, '|', ' ');
    return test::printedNumbers(text);
}

TEST(RidazAvorPrinted, TheTablesLinesAndPaysAreThePrintedOnesAndPlayFromTheirStoredOrder) {
    std::vector<std::vector<int>> printed;
    {
        // The reel tables keep their row breaks, because each row is one reel; that is why
        // unframed, which flattens its text, is not used here.
        std::string text = kPrintedTables;
        std::ranges::replace(text, '|', ' ');
        printed = test::printedRows(text);
    }
    // Three full tables of five reels and the unicorn bonus's three reels make 18 rows. The loops
    // below index into them by number, so a wrong count ends the test here.
    ASSERT_EQ(printed.size(), 3u * kReels + kUnicornReels.size());
    // With the leading reel number gone, index i of a row is stored entry i; left in, it would
    // shift each comparison by one.
    for (auto& row : printed) row.erase(row.begin());  // the reel's number
    // The entries of the list below refer to their tables instead of copying them; the test holds
    // this one for as long as they are used.
    const Stored unicorn = unicornTable();
    const struct {
        const Stored& stored;
        const Stored& played;
        // The rows lie in the order sample, normal, moon, unicorn, so the tables begin at rows 0,
        // 5, 10 and 15.
        std::size_t first;  // printed row of its first reel
    } tables[]{{kSampleTable, kSampleStrips, 0},
               {kNormalTable, kNormalStrips, kReels},
               {kMoonTable, kMoonStrips, 2 * kReels},
               {unicorn, kUnicornStrips, 3 * kReels}};
    for (const auto& [stored, played, first] : tables) {
        // Collects the expected strips as text, one line per reel. The normal table's first reel
        // is stored as 1, 9, 10 and so on up to 8, and its strip starts with entries 2, 1, 0 and
        // 49: 10, 9, 1, 8.
        std::string inPlay;
        for (int reel = 0; reel < kReels; ++reel) {
            // The unicorn bonus's last two reels are the moon bonus's.
            const bool moonReel = first == 3 * kReels && reel >= std::ssize(kUnicornReels);
            // For the unicorn table, reels 0 to 2 use rows 15 to 17, while reels 3 and 4 go back
            // to the moon table's rows 13 and 14; 15 + 3 would lie past the last row.
            const std::size_t row = moonReel ? 2 * kReels + reel : first + reel;
            EXPECT_THAT(stored[reel], testing::ElementsAreArray(printed[row])) << "row " << row;
            // Strip position j shows stored entry (102 - j) mod 50; row k of a reel shows position stop + k.
            for (int j = 0; j < kStripLength; ++j)
                inPlay += std::to_string(printed[row][(102 - j) % kStripLength]) + " ";
            inPlay += "\n";
        }
        // An empty result means that the strips in play agree with the expected text; a failure
        // names the table by its first row.
        EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(played), kRows, inPlay), testing::IsEmpty())
            << first;
    }

    const std::vector<int> lines = unframed(kPrintedLines);
    // Each line takes six numbers, its own and one row per reel, so 25 lines give 150. A mismatch
    // stops the test before the list is read in sixes.
    ASSERT_EQ(lines.size(), title().machine.lines.size() * (1 + kReels));
    for (std::size_t k = 0; k < lines.size(); k += 1 + kReels) {
        // The print sets three lines side by side, so they are read in the order 1, 10, 19, 2 and
        // so on. Each is therefore looked up by its printed number, less one for the index, and
        // not by its place in the list.
        for (int reel = 0; reel < kReels; ++reel)
            EXPECT_EQ(title().machine.lines[lines[k] - 1][reel], lines[k + 1 + reel]) << "line " << lines[k];
    }

    const std::vector<int> pays = test::printedNumbers(kPrintedPays);
    // Pays are printed from five of a kind down to two, so a count of 5 sits at k + 1 and a count
    // of 2 at k + 4. For symbol 4, k is 15 and three of a kind reads pays[18], which is 9.
    for (std::size_t k = 0; k < pays.size(); k += 5) {
        for (int count = 2; count <= 5; ++count)
            EXPECT_EQ(kPays.pay(pays[k], count), pays[k + 6 - count]) << pays[k] << " x" << count;
    }
}

}  // namespace
}  // namespace ridazavor
