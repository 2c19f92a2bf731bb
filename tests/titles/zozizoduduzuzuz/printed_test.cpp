/*
 * Holds the machine's strips, sample reels, pay lines and pays as text tables and checks the
 * tables in the code against them, number by number. Strips and samples pass through one helper
 * that reduces a framed table to one list of symbols per reel, the normal set's five before the
 * bonus set's five. Lines and pays are read as flat lists and walked in groups of fixed length.
 * The samples are also turned back into text, to check what the machine shows in play.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "tests/support/printed.h"
#include "titles/zozizoduduzuzuz/machine.h"

namespace zozizoduduzuzuz {
namespace {

// The tables as printed, set by set and reel by reel from strip position 0; S is the stacked block.
constexpr const char* kPrintedStrips = R"(
| normal | 1 | 3 10 6 1 9 5 10 11 9 10 11 2 9 3 8 2 7 6 4 100 5 4 8 3 5 8 11 4 100 11 S S S S 7 10 100 6 9 7 |
| normal | 2 | 7 9 5 1 4 11 10 9 11 5 10 6 7 11 100 8 4 10 8 11 6 9 3 8 100 9 6 7 1 3 S S S S 8 4 10 7 6 5 |
| normal | 3 | 100 11 8 1 4 8 100 10 8 11 10 5 9 6 10 3 2 6 7 8 6 100 2 7 3 6 1 10 9 5 S S S S 9 7 2 9 11 4 |
| normal | 4 | 3 6 7 1 7 4 10 8 1 6 8 4 9 11 8 11 7 5 10 100 11 6 9 3 100 9 11 6 8 4 S S S S 10 5 7 3 9 5 |
| normal | 5 | 10 5 3 1 11 7 4 8 2 10 4 7 5 3 11 7 2 100 6 9 11 100 8 6 9 2 11 10 7 6 S S S S 8 3 10 9 100 8 |
| bonus | 1 | 10 4 7 1 5 4 11 8 10 5 7 100 11 9 5 8 10 9 100 6 3 10 6 5 8 6 7 11 8 9 S S S S 8 11 7 9 4 11 |
| bonus | 2 | 8 10 8 1 11 4 10 100 3 10 11 9 5 7 9 11 7 100 4 9 3 11 6 10 9 6 5 3 7 5 S S S S 7 6 8 10 11 9 |
| bonus | 3 | 9 10 3 1 8 5 6 9 10 5 6 100 10 4 11 7 5 6 11 10 9 11 4 100 9 7 10 3 6 8 S S S S 7 4 8 11 7 3 |
| bonus | 4 | 10 8 6 1 5 11 9 5 4 8 11 100 7 4 5 10 6 100 3 8 11 100 9 4 3 8 6 10 9 7 S S S S 10 11 6 10 7 3 |
| bonus | 5 | 3 7 5 1 9 6 8 100 9 10 4 11 9 6 11 10 4 100 5 9 11 7 3 11 6 8 9 3 7 5 S S S S 8 10 4 8 10 6 |
)";
// Unlike the strips, these rows hold no S: positions 30 to 33 carry ordinary numbers, such as 9 12
// 12 12 on the first normal reel.
constexpr const char* kPrintedSamples = R"(
| normal | 1 | 8 10 6 2 9 5 10 11 5 10 11 2 9 7 8 2 7 6 4 100 3 4 8 3 5 8 11 4 8 11 9 12 12 12 7 10 100 6 9 7 |
| normal | 2 | 3 502 4 100 4 11 10 9 11 5 10 6 3 11 9 8 4 10 8 11 6 9 3 10 7 3 6 7 1 100 8 12 12 12 8 4 100 7 6 5 |
| normal | 3 | 5 402 3 1 4 8 100 4 8 11 10 8 9 6 10 5 2 8 7 5 3 11 2 7 3 6 1 10 9 5 6 12 12 12 9 7 2 9 11 10 |
| normal | 4 | 4 302 5 100 7 4 10 8 1 10 8 4 10 11 8 11 7 5 10 9 11 6 9 3 100 9 11 6 8 100 7 12 12 12 9 5 7 3 6 4 |
| normal | 5 | 11 7 9 2 5 7 4 8 2 10 4 5 100 9 11 4 2 7 3 9 11 100 8 6 9 2 11 10 7 11 6 12 12 12 7 3 10 9 6 8 |
| bonus | 1 | 8 10 6 1 5 4 3 8 10 5 7 6 11 10 5 8 10 9 11 6 4 10 6 11 3 6 11 9 8 5 9 3 7 9 8 11 7 9 4 7 |
| bonus | 2 | 3 502 4 100 11 5 10 7 3 4 11 5 4 11 9 100 7 8 4 9 7 11 6 10 9 6 3 5 6 7 8 6 9 10 4 3 8 10 11 9 |
| bonus | 3 | 5 402 3 100 8 10 6 9 11 5 6 9 10 5 11 9 5 6 11 5 7 11 4 3 10 4 7 8 6 3 8 4 7 8 7 9 8 11 7 3 |
| bonus | 4 | 4 302 5 100 5 11 9 5 11 8 100 9 7 4 8 10 6 7 11 8 6 3 7 4 3 10 6 5 3 8 11 6 9 7 10 11 4 10 3 9 |
| bonus | 5 | 11 7 9 1 9 6 8 7 9 7 4 9 8 6 11 10 4 11 3 10 4 7 9 11 6 8 100 3 8 10 11 9 6 5 10 3 4 5 10 6 |
)";
// Line, then its rows on reels 1 to 5 from the bottom; four lines a row.
constexpr const char* kPrintedLines = R"(
| 1 | 3 3 3 3 3 | 11 | 1 2 3 3 3 | 21 | 2 3 2 1 0 | 31 | 2 3 2 1 2 |
| 2 | 2 2 2 2 2 | 12 | 2 1 0 0 0 | 22 | 1 0 1 2 3 | 32 | 1 0 1 2 1 |
| 3 | 1 1 1 1 1 | 13 | 3 2 1 2 3 | 23 | 0 1 2 3 2 | 33 | 3 2 2 2 3 |
| 4 | 0 0 0 0 0 | 14 | 0 1 2 1 0 | 24 | 3 2 1 0 1 | 34 | 0 1 1 1 0 |
| 5 | 3 3 3 2 1 | 15 | 1 2 3 2 1 | 25 | 3 3 2 1 1 | 35 | 2 3 3 3 2 |
| 6 | 0 0 0 1 2 | 16 | 2 1 0 1 2 | 26 | 0 0 1 2 2 | 36 | 1 0 0 0 1 |
| 7 | 2 2 2 1 0 | 17 | 3 2 1 0 0 | 27 | 2 2 1 0 0 | 37 | 2 1 1 1 2 |
| 8 | 1 1 1 2 3 | 18 | 0 1 2 3 3 | 28 | 1 1 2 3 3 | 38 | 1 2 2 2 1 |
| 9 | 3 2 1 1 1 | 19 | 0 0 1 2 3 | 29 | 2 1 2 3 2 | 39 | 2 1 2 1 2 |
| 10 | 0 1 2 2 2 | 20 | 3 3 2 1 0 | 30 | 1 2 1 0 1 | 40 | 1 2 1 2 1 |
)";
// Symbol, then five, four, three and two of a kind; five jackpot symbols win the jackpot instead.
constexpr const char* kPrintedPays =
    "1 0 54 18 2, 100 180 54 18 2, 200 180 54 18 2, 3 80 24 8 0, 4 70 21 7 0, 5 60 18 6 0, 6 50 15 5 0, "
    "7 40 12 4 0, 8 40 12 4 0, 9 30 9 3 0, 10 20 6 2 0, 11 10 3 1 0, 2 0 0 0 0, 12 0 0 0 0";

// The printed rows without their frame and set, with the block's S read as the symbol that stands in for it.
std::vector<std::vector<int>> printedReels(std::string text) {
    std::ranges::replace(text, '|', ' ');
    for (const std::string set : {"normal", "bonus"}) {
        // The search goes on from the same place after each erasure, because the following text
        // has moved up into it. Only the order of the rows then tells the sets apart.
        for (std::size_t at = 0; (at = text.find(set, at)) != std::string::npos;) text.erase(at, set.size());
    }
    // Only the letter is replaced, so the space between two neighbouring S stays to open the next
    // match: " S S " becomes " 99 S ", then " 99 99 ".
    for (std::size_t at = 0; (at = text.find(" S ", at)) != std::string::npos;) text.replace(at + 1, 1, "99");
    std::vector<std::vector<int>> reels = test::printedRows(text);
    // With this number gone, an index into the row is the strip position itself.
    for (auto& reel : reels) reel.erase(reel.begin());  // the reel's number
    return reels;
}

TEST(ZozizoPrinted, TheStripsLinesAndPaysAreThoseOfTheTables) {
    // The helper writes 99 as text, so a change to the constant must stop the build here until
    // both agree.
    static_assert(Stacked == 99);
    const ReelStrips* const sets[]{&kNormalStrips, &kBonusStrips};
    const ReelStrips* const samples[]{&kNormalSample, &kBonusSample};
    const auto strips = printedReels(kPrintedStrips);
    const auto sampled = printedReels(kPrintedSamples);
    // These sizes are asserted, not just expected, because the loops below index both lists
    // without a further check.
    ASSERT_EQ(strips.size(), 2u * kReels);
    ASSERT_EQ(sampled.size(), 2u * kReels);
    // Dividing picks the set and the remainder the reel: i = 7 is set 1, reel index 2, the third
    // bonus reel.
    for (int i = 0; i < 2 * kReels; ++i) {
        EXPECT_THAT((*sets[i / kReels])[i % kReels], testing::ElementsAreArray(strips[i])) << "strips " << i;
        EXPECT_THAT((*samples[i / kReels])[i % kReels], testing::ElementsAreArray(sampled[i]))
            << "sample " << i;
    }
    // Row k of a reel shows strip position stop + k, as the machine opens and as it plays.
    for (int set = 0; set < 2; ++set) {
        // The expected text is built from the printed rows, not from the machine's samples, so
        // that the two sides stay independent. Each reel takes one line of it.
        std::string printed;
        for (int reel = 0; reel < kReels; ++reel) {
            for (const int symbol : sampled[set * kReels + reel]) printed += std::to_string(symbol) + " ";
            printed += "\n";
        }
        EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(*samples[set]), kRows, printed),
                    testing::IsEmpty());
    }

    std::string framed = kPrintedLines;
    std::ranges::replace(framed, '|', ' ');
    const std::vector<int> lines = test::printedNumbers(framed);
    // A line takes six numbers, its own and five rows, so 40 lines need 240. The loop below relies
    // on whole groups.
    ASSERT_EQ(lines.size(), title().machine.lines.size() * (1 + kReels));
    for (std::size_t k = 0; k < lines.size(); k += 1 + kReels) {
        const int line = lines[k];
        for (int reel = 0; reel < kReels; ++reel)
            EXPECT_EQ(title().machine.lines[line - 1][reel], lines[k + 1 + reel]) << "line " << line;
    }

    const std::vector<int> pays = test::printedNumbers(kPrintedPays);
    // Each group is a symbol and its four pays.
    for (std::size_t k = 0; k < pays.size(); k += 5) {
        // The pays run downwards from five of a kind, so the offset falls as the count rises: five
        // is read at k + 1 and two at k + 4. For symbol 1, four of a kind reads 54 at k + 2.
        for (int count = 2; count <= 5; ++count)
            EXPECT_EQ(kPays.pay(familyOf(pays[k]), count), pays[k + 6 - count]) << pays[k] << " x" << count;
    }
}

}  // namespace
}  // namespace zozizoduduzuzuz
