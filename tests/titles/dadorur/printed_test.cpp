/*
 * Checks the strips, multiplier cycles and pays of the rules header against copies of the printed
 * tables. Each test cuts its table into rows and each row into cells, then compares the numbers in
 * them with the constants. A strip or cycle row is matched to its constant by its place in the
 * table, so the order of those rows matters, while a pay row names its own symbol.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "tests/support/printed.h"
#include "titles/dadorur/rules.h"

namespace dadorur {
namespace {

// The tables as printed: the opening, normal and free-spin strips, reel after reel in play order from
// position 0; the two multiplier cycles; the pays.
constexpr const char* kPrintedStrips = R"(
| 1 | 8 6 1 2 9 3 5 3 11 7 4 9 5 3 10 9 6 7 2 3 8 4 7 6 4 11 |
| 2 | 6 12 1 12 2 4 5 7 4 5 10 8 2 9 3 11 7 6 10 7 11 8 10 6 5 2 |
| 3 | 9 12 1 12 2 3 9 5 4 11 5 6 8 7 4 6 8 10 2 8 11 10 3 4 11 6 |
| 4 | 7 12 1 12 2 9 11 4 10 5 9 3 6 8 9 4 11 6 7 4 8 5 3 10 6 2 |
| 5 | 9 11 1 2 9 11 5 7 2 8 3 6 10 8 11 10 3 5 6 7 2 5 8 4 3 4 |
| 1 | 4 8 1 5 9 10 11 3 6 7 8 9 5 4 6 5 7 3 9 7 11 10 8 11 10 6 |
| 2 | 9 6 1 11 5 8 2 5 7 10 11 7 4 8 3 4 7 9 6 11 10 3 12 11 10 8 |
| 3 | 3 4 1 7 11 2 9 6 7 5 3 11 9 10 8 11 4 10 5 8 12 6 9 8 7 10 |
| 4 | 7 5 1 2 4 9 11 12 7 8 9 3 6 8 9 10 11 7 4 10 8 5 3 10 6 11 |
| 5 | 7 11 1 10 4 8 5 10 2 6 8 7 6 2 9 11 7 9 10 11 5 3 4 9 3 8 |
| 1 | 4 8 1 11 9 5 8 3 11 7 4 6 5 7 10 9 6 3 7 10 8 9 5 6 3 11 |
| 2 | 10 9 1 8 7 11 5 7 4 9 6 8 10 11 3 4 9 10 6 4 5 8 3 11 5 12 |
| 3 | 9 8 1 5 11 6 7 5 3 10 9 6 8 12 4 11 9 10 11 5 7 10 3 4 8 6 |
| 4 | 7 5 1 6 4 9 11 7 10 8 9 3 6 4 9 12 11 7 4 10 8 5 3 10 6 11 |
| 5 | 9 4 1 9 6 11 10 7 4 8 10 6 5 8 6 10 3 11 8 7 11 5 9 4 3 7 |
)";
constexpr const char* kPrintedCycles = R"(
| Normal | 2 3 3 4 2 4 2 2 3 3 |
| Free spins | 2 3 2 4 2 4 2 2 3 2 |
)";
constexpr const char* kPrintedPays = R"(
| 1 wild or 12 multiplier wild | 1 | 15 | 45 (jackpot instead, see below) | 150 (jackpot instead when all five are plain wilds) |
| 3 "777" | 1 | 12 | 36 | 120 |
| 4 Ra eye | - | 10 | 30 | 100 |
| 5 eagle | - | 8 | 24 | 80 |
| 6 beetle | - | 7 | 21 | 70 |
| 7 ankh | - | 6 | 18 | 60 |
| 8 cat | - | 4 | 12 | 40 |
| 9 bracelet | - | 3 | 9 | 30 |
| 10 snake | - | 2 | 6 | 20 |
| 11 lotus | - | 1 | 3 | 10 |
| 2 scatter, any other | - | - | - | - |
)";

// The cells of a printed row, without its frame.
std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
    // A row opens with a bar, so its first piece is empty and is dropped; the closing bar adds no
    // piece, as getline() finds nothing after it. An empty row would put begin() + 1 past the end.
    return {cells.begin() + 1, cells.end()};
}

// Each raw string opens with a line break, which reads as an empty row. Skipping it keeps the
// indices the tests count by and spares cellsOf() an empty row.
std::vector<std::string> rowsOf(const char* table) {
    std::vector<std::string> rows;
    std::istringstream in(table);
    for (std::string row; std::getline(in, row);)
        if (!row.empty()) rows.push_back(row);
    return rows;
}

// The first number of a cell, 0 for a dash.
int leadingNumber(const std::string& cell) {
    // The cut keeps the figures of a remark out, so that 3 "777" reads 3; with no bracket or quote
    // the whole cell is taken.
    const std::vector<int> numbers = test::printedNumbers(cell.substr(0, cell.find_first_of("(\"")));
    return numbers.empty() ? 0 : numbers.front();
}

TEST(DadorurPrinted, TheStripsAreThePrintedOnesInPlayOrder) {
    const Table* const sets[]{&kOpeningStrips, &kStrips, &kFreeSpinStrips};
    const std::vector<std::string> rows = rowsOf(kPrintedStrips);
    // The row count bounds i / kReels below, which would otherwise index past the three sets.
    ASSERT_EQ(rows.size(), std::size(sets) * kReels);
    for (int i = 0; i < std::ssize(rows); ++i) {
        const std::vector<std::string> cells = cellsOf(rows[i]);
        EXPECT_EQ(leadingNumber(cells[0]), i % kReels + 1);
        const std::vector<int> printed = test::printedNumbers(cells[1]);
        // Row 7, for example, is set 1 and reel 2 from zero: the normal strip printed as reel 3.
        const auto& strip = (*sets[i / kReels])[i % kReels];
        EXPECT_TRUE(std::ranges::equal(printed, strip)) << rows[i];
    }
}

TEST(DadorurPrinted, TheCyclesAreTheFirstNineOfThePrintedTen) {
    const MultiCycle* const cycles[]{&kCycle, &kFreeSpinCycle};
    const std::vector<std::string> rows = rowsOf(kPrintedCycles);
    ASSERT_EQ(rows.size(), std::size(cycles));
    for (int i = 0; i < std::ssize(rows); ++i) {
        const std::vector<int> printed = test::printedNumbers(cellsOf(rows[i])[1]);
        // Taking the first kCycleLength numbers of a shorter span would be undefined, so the
        // length is settled first.
        ASSERT_EQ(printed.size(), 10u);
        EXPECT_TRUE(std::ranges::equal(std::span(printed).first(kCycleLength), *cycles[i])) << rows[i];
    }
}

TEST(DadorurPrinted, ThePaysAreThePrintedOnes) {
    const std::vector<std::string> rows = rowsOf(kPrintedPays);
    for (const std::string& row : rows) {
        const std::vector<std::string> cells = cellsOf(row);
        const int symbol = leadingNumber(cells[0]);
        // The symbol fills cell 0, so the pay for two stands in cell 1 and that for five in cell
        // 4.
        for (int count = 2; count <= 5; ++count)
            EXPECT_EQ(kPays.pay(symbol, count), leadingNumber(cells[count - 1])) << row << " " << count;
    }
}

}  // namespace
}  // namespace dadorur
