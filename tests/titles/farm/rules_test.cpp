// The farm's tables against their printed form.
#include <gmock/gmock.h>

#include <map>
#include <optional>

#include "tests/support/printed.h"
#include "titles/farm/rules.h"

namespace farm {
namespace {

// In play order: each reel's positions 0 to 25.
constexpr const char* kPrintedNormal =
    "9 5 1 8 4 6 10 11 8 10 11 7 9 3 7 2 6 4 5 9 8 7 2 3 11 10\n"
    "5 11 1 6 9 13 10 11 4 3 10 2 6 9 7 4 3 8 13 7 9 10 7 5 2 8\n"
    "11 7 1 4 3 10 2 8 9 6 13 8 5 10 4 7 8 2 9 13 3 5 7 6 9 2\n"
    "4 2 1 5 7 2 6 10 3 5 8 10 4 7 11 13 9 8 6 3 2 8 7 13 11 9\n"
    "4 13 1 11 2 8 3 9 3 4 5 11 10 9 7 11 9 2 6 7 10 6 2 10 5 8\n";
// The compiler joins the five literals into one string, so the \n that closes each row also keeps
// its last number apart from the next row's first: without it the 5 and the 7 at the first break
// would read as 57.
constexpr const char* kPrintedFreeSpins =
    "9 10 1 8 4 11 3 6 5 4 8 3 7 11 6 9 10 9 5 6 4 7 11 3 10 5\n"
    "7 8 1 9 10 7 5 11 3 8 13 7 4 6 9 10 3 11 10 8 6 9 4 11 5 11\n"
    "11 7 1 8 9 6 11 4 3 10 11 8 5 10 9 11 4 7 8 6 9 10 3 5 7 13\n"
    "4 11 1 5 7 11 6 10 3 5 8 10 4 7 11 13 9 8 6 3 9 8 10 7 11 9\n"
    "6 5 1 11 9 7 3 4 9 5 11 7 8 11 3 10 13 8 4 6 10 8 9 7 10 11\n";
// The 12 stands on each of these reels and the 13 on none; in the free-spin strips above it is the
// other way round, with no 12 at all and a 13 on reels 2 to 5.
constexpr const char* kPrintedAirplane =
    "9 10 1 8 4 11 3 6 5 4 8 3 7 12 6 9 10 7 5 6 4 7 11 3 8 5\n"
    "7 8 1 9 10 7 5 11 3 8 13 4 10 6 9 12 3 11 10 8 6 9 4 12 5 11\n"
    "11 7 1 8 9 6 8 4 3 10 7 5 11 10 9 11 4 12 8 6 9 10 3 5 7 12\n"
    "4 12 1 5 7 12 6 10 3 5 8 10 4 7 11 3 9 8 6 3 9 8 10 7 11 9\n"
    "6 5 1 12 9 7 3 4 9 5 11 7 8 11 3 10 3 8 4 6 10 8 9 7 10 11\n";
// The pay table as printed: id, then the pays for 2, 3, 4 and 5 ("jackpot" and blanks as 0).
constexpr const char* kPrintedPays =
    "1 3 40 120 0\n"
    "3 2 20 60 200\n"
    "4 1 18 54 180\n"
    "5 1 15 45 150\n"
    "6 1 12 36 120\n"
    "7 1 10 30 100\n"
    "8 0 8 24 80\n"
    "9 0 7 21 70\n"
    "10 0 6 18 60\n"
    "11 0 5 15 50\n";
// The pay lines through each cell of reels 2 to 5: bottom, middle, top.
constexpr const char* kPrintedCellLines[4][3]{
    {"3 7 9 11 19 20 23 25", "1 4 5 12 13 14 15 16 17", "2 6 8 10 18 21 22 24"},
    {"3 4 7 15 17 18 20", "1 8 9 10 11 12 13 22 23 24 25", "2 5 6 14 16 19 21"},
    {"3 7 8 10 19 20 23 25", "1 4 5 12 13 14 15 16 17", "2 6 9 11 18 21 22 24"},
    {"3 5 8 13 15 19 21 23", "1 6 7 10 11 16 17 24 25", "2 4 9 12 14 18 20 22"},
};

// Flattens a table strip by strip, reel 1 first, into the one list that printedNumbers gives. The
// comparison then covers order and total length, but not where one strip ends and the next begins.
std::vector<int> asPrinted(const Table& table) {
    std::vector<int> numbers;
    for (const auto& strip : table) numbers.insert(numbers.end(), strip.begin(), strip.end());
    return numbers;
}

TEST(FarmRules, TheStripsAreThePrintedOnesInPlayOrder) {
    EXPECT_EQ(asPrinted(kStrips), test::printedNumbers(kPrintedNormal));
    EXPECT_EQ(asPrinted(kFreeSpinStrips), test::printedNumbers(kPrintedFreeSpins));
    EXPECT_EQ(asPrinted(kAirplaneStrips), test::printedNumbers(kPrintedAirplane));
    // No airplane outside the airplane strips, and no scatter in free spins.
    for (const Table* table : {&kStrips, &kFreeSpinStrips}) {
        // This reads the tables themselves, so it still fails if a strip and its printed string
        // are both changed to hold the symbol.
        for (const auto& strip : *table) EXPECT_EQ(std::ranges::count(strip, Airplane), 0);
    }
    for (const Table* table : {&kFreeSpinStrips, &kAirplaneStrips}) {
        for (const auto& strip : *table) EXPECT_EQ(std::ranges::count(strip, Scatter), 0);
    }
}

TEST(FarmRules, ThePayTableIsThePrintedOne) {
    const std::vector<int> printed = test::printedNumbers(kPrintedPays);
    // Each printed row is five numbers, the id and then four pays, so a step of 5 lands on the
    // next id.
    for (std::size_t row = 0; row < printed.size(); row += 5) {
        for (int count = 2; count <= 5; ++count) {
            // The pay for a count stands count - 1 places after the id: for id 3 and a count of 4
            // that is the fourth number of its row, 60. Five jackpot symbols must pay 0 on the
            // line whatever the row holds.
            const int expected = printed[row] == Jackpot && count == 5 ? 0 : printed[row + count - 1];
            EXPECT_EQ(linePay(printed[row], count), expected) << printed[row] << " x" << count;
        }
        // The printed table has no column for a single symbol, so that rule is checked on its own:
        // one of a kind pays nothing, even for symbols whose pairs pay.
        EXPECT_EQ(linePay(printed[row], 1), 0);
    }
    // These three have no row in the printed table, and linePay must still answer 0 for them at
    // any length of run.
    for (const int symbol : {Scatter, Airplane, SuperSeed}) {
        for (int count = 1; count <= 5; ++count) EXPECT_EQ(linePay(symbol, count), 0);
    }
}

TEST(FarmRules, TheCellsCarryThePrintedLines) {
    // Reels count from 0 here while the printed table starts at reel 2, hence reel - 1: cell {1,
    // 0}, the bottom of reel 2, must give 3 7 9 11 19 20 23 25, in that order.
    for (int reel = 1; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row)
            EXPECT_EQ(cellLines({reel, row}), test::printedNumbers(kPrintedCellLines[reel - 1][row]))
                << reel << row;
    }
    // The first reel's cells carry no lines, in keeping with the multipliers, which are never
    // counted there.
    for (int row = 0; row < kRows; ++row) EXPECT_TRUE(cellLines({0, row}).empty());
}

// The addresses are compared, not the contents: stripsFor must hand out the shared table itself,
// and a copy with equal numbers would fail.
TEST(FarmRules, TheAirplaneStripsServeOnlyWhileTheAirplaneCanStillCome) {
    EXPECT_EQ(&stripsFor(false, 0, 0), &kStrips);
    EXPECT_EQ(&stripsFor(true, 5, Pumpkin), &kAirplaneStrips);
    EXPECT_EQ(&stripsFor(true, 2, Berry), &kAirplaneStrips);
    // Only the second argument differs from the first airplane case: 5 and 2 still give the
    // airplane strips, 1 no longer does.
    EXPECT_EQ(&stripsFor(true, 1, Pumpkin), &kFreeSpinStrips);
    // Here the symbol alone decides: with Wheat even a 5 falls back to the plain free-spin strips.
    EXPECT_EQ(&stripsFor(true, 5, Wheat), &kFreeSpinStrips);
}

TEST(FarmRules, RunsCountFromTheLeftAndOnlyPairsOfTheBetterSymbolsShow) {
    const struct {
        std::array<int, 5> line;
        int count;
        bool shown;
        Money pay;
    } cases[]{
        {{Jackpot, Jackpot, Corn, Corn, Corn}, 2, true, 3},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 5, true, 0},
        {{Turnip, Turnip, Wheat, Wheat, Wheat}, 2, true, 1},
        {{Corn, Corn, Wheat, Wheat, Wheat}, 2, false, 0},
        {{Potato, Potato, Potato, Potato, Scatter}, 4, true, 18},
        {{Scatter, Scatter, Scatter, Scatter, Scatter}, 1, false, 0},
        {{Wheat, Wheat, Scatter, Wheat, Wheat}, 2, true, 2},
        {{Airplane, Airplane, Airplane, Wheat, Wheat}, 1, false, 0},
        {{Berry, SuperSeed, Berry, Berry, Berry}, 1, false, 0},
    };
    // Pay and display are separate answers: five jackpot symbols are shown though they pay 0. A
    // run stops at the first different symbol, so wheat after a scatter adds nothing to the pair
    // before it, and a super seed does not stand in for berry.
    for (const auto& c : cases) {
        const int count = runLength(c.line);
        EXPECT_EQ(count, c.count) << c.line[0];
        EXPECT_EQ(isShownRun(c.line[0], count), c.shown) << c.line[0];
        EXPECT_EQ(linePay(c.line[0], count), c.pay) << c.line[0];
    }
}

TEST(FarmRules, AMultiplierIsTheSumOfTheRunsCellsFromReelTwo) {
    CellMultipliers cells{};
    cells[0][1] = 10;  // reel 1 never multiplies
    cells[1][1] = 2;
    cells[2][1] = 4;
    cells[4][1] = 6;
    // This line runs through row 1 on every reel that was given a multiplier above, so a result
    // shows exactly which reels were counted.
    const slot::PayLine& middle = slot::kLines25[0];
    // Two reels take in only cells[1][1]; had the first reel's 10 counted, this would be 12.
    EXPECT_EQ(runMultiplier(middle, 2, cells), 2);
    EXPECT_EQ(runMultiplier(middle, 4, cells), 6);  // award x6: the award, and 5 x the award after the truck
    // All five reels give 2 + 4 + 0 + 6: the fourth reel's cell was left at 0 and adds nothing.
    EXPECT_EQ(runMultiplier(middle, 5, cells), 12);
    // No multiplier is met on this line, and the empty sum comes back as 1, so that multiplying an
    // award by it leaves the award as it is.
    EXPECT_EQ(runMultiplier(slot::kLines25[1], 5, cells), 1);
}

TEST(FarmRules, TheMultiplierTablesGiveTheirShares) {
    std::map<int, int> seeds;
    std::map<int, int> boxes;
    for (int draw = 0; draw < 20; ++draw) {
        ++seeds[drawMultiplier(kSeedMultipliers, draw)];
        // The boxes draw from 20 to 39, which shows that a draw need not lie below 20 to give the
        // right shares.
        ++boxes[drawMultiplier(kBoxMultipliers, draw + 20)];
    }
    // The shares add up to the 20 draws, and comparing whole maps also catches a multiplier that
    // should not occur. The seeds average (30 + 8 + 12 + 10) / 20 = 3, the boxes 54 / 20 = 2.7.
    EXPECT_EQ(seeds, (std::map<int, int>{{2, 15}, {4, 2}, {6, 2}, {10, 1}}));
    EXPECT_EQ(boxes, (std::map<int, int>{{2, 17}, {4, 1}, {6, 1}, {10, 1}}));
}

TEST(FarmRules, FreeSpinsComeWithFourScattersOrMore) {
    EXPECT_EQ(freeSpinsFor(3), 0);
    EXPECT_EQ(freeSpinsFor(4), 5);
    EXPECT_EQ(freeSpinsFor(5), 7);
}

// Windows as they look, top row first.
TEST(FarmRules, ASuperSeedBecomesTheBestCropThatItsLinesPay) {
    // The windows are written top row first, but a cell's row counts from the bottom: an S in the
    // last row of reel 2 is cell {1, 0}, and one in the first row of reel 5 is {4, 2}.
    constexpr int S = SuperSeed;
    const struct {
        slot::Window window;
        std::vector<slot::Cell> changed;
        std::optional<slot::Window> after;  // none: the window stays as it was
    } cases[]{
        // Reel 2 takes reel 1's wheat, and so does the super seed beside it on reel 3.
        {slot::Window::fromRows({{Corn, Onion, Potato, Berry, Onion},
                                 {Onion, Potato, Berry, Onion, Corn},
                                 {Wheat, S, S, Potato, Onion}}),
         {{1, 0}, {2, 0}},
         slot::Window::fromRows({{Corn, Onion, Potato, Berry, Onion},
                                 {Onion, Potato, Berry, Onion, Corn},
                                 {Wheat, Wheat, Wheat, Potato, Onion}})},
        // Its lines would pay as berry, onion or corn: berry is the best of them.
        {slot::Window::fromRows({{Onion, Corn, Corn, Potato, Pumpkin},
                                 {Corn, S, Onion, Onion, Potato},
                                 {Berry, Potato, Pumpkin, Corn, Onion}}),
         {{1, 1}},
         slot::Window::fromRows({{Onion, Corn, Corn, Potato, Pumpkin},
                                 {Corn, Berry, Onion, Onion, Potato},
                                 {Berry, Potato, Pumpkin, Corn, Onion}})},
        // Further right the two cells to its left must agree, and then pay.
        {slot::Window::fromRows({{Onion, Corn, Wheat, Potato, Pumpkin},
                                 {Turnip, Turnip, S, Onion, Potato},
                                 {Berry, Potato, Pumpkin, Corn, Onion}}),
         {{2, 1}},
         slot::Window::fromRows({{Onion, Corn, Wheat, Potato, Pumpkin},
                                 {Turnip, Turnip, Turnip, Onion, Potato},
                                 {Berry, Potato, Pumpkin, Corn, Onion}})},
        // No two cells to its left agree: it stays a super seed.
        {slot::Window::fromRows({{Onion, Potato, Wheat, Potato, Pumpkin},
                                 {Corn, Berry, S, Onion, Potato},
                                 {Jackpot, Potato, Pumpkin, Corn, Onion}}),
         {}},
        // A line that pays its first two would let it take the scatters or the jackpots that stand to its
        // left: it takes only a crop, here the wheat that makes five.
        {slot::Window::fromRows({{Wheat, Wheat, Wheat, Wheat, S},
                                 {Onion, Wheat, Potato, Scatter, Corn},
                                 {Corn, Potato, Scatter, Onion, Potato}}),
         {{4, 2}},
         slot::Window::fromRows({{Wheat, Wheat, Wheat, Wheat, Wheat},
                                 {Onion, Wheat, Potato, Scatter, Corn},
                                 {Corn, Potato, Scatter, Onion, Potato}})},
        {slot::Window::fromRows({{Berry, Berry, Onion, Potato, S},
                                 {Corn, Berry, Turnip, Jackpot, Onion},
                                 {Onion, Corn, Jackpot, GreenBean, Corn}}),
         {}},
    };
    for (const auto& c : cases) {
        // changeSuperSeeds rewrites the window it is given, so it works on a copy and the case
        // keeps its original for the comparison below.
        slot::Window window = c.window;
        // The cells must come back in order, reel by reel from the left. In the first case that
        // order matters: reel 3 finds two equal cells to its left only once reel 2 has become
        // wheat.
        EXPECT_EQ(changeSuperSeeds(window), c.changed);
        // A case without an after window is compared with its own start, so an empty list of
        // changes must also mean an untouched window.
        EXPECT_EQ(window, c.after.value_or(c.window));
    }
}

}  // namespace
}  // namespace farm
