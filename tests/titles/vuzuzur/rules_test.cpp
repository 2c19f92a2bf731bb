/*
 * Holds the game's strips, pays and reading rules to literal expected values. Two tests walk
 * tables in the anonymous namespace, one turning text into numbers for the strips and one reading
 * rows of pays, and compare them with the constants from the rules header. The other three call
 * the rule functions on small hand-made inputs: flags for choosing a strip set, single lines for
 * pays, whole windows for the special symbols. The tests change no shared state, so their order
 * does not matter.
 */
#include <gmock/gmock.h>

#include "tests/support/printed.h"
#include "titles/vuzuzur/rules.h"

namespace vuzuzur {
namespace {

// Plain int aliases that keep the lines and windows below short enough to read as rows of symbols.
constexpr int W = Wild;
constexpr int C = Cracked;
constexpr int V = Vuzuzur;
constexpr int S = Scatter;

// As printed, reel after reel, in play order from position 0.
const char* const kPrinted[6][kReels]{
    {"12 8 1 8 12 10 11 7 9 11 11 9 4 6 9 7 8 10 4 5 10 7 8 11 11 5",
     "11 7 1 7 11 4 8 5 6 11 10 6 10 7 4 8 9 4 3 11 9 11 11 6 7 9",
     "6 10 1 6 10 3 9 10 3 7 5 6 8 11 9 7 10 4 7 8 11 5 10 4 11 5",
     "14 9 1 14 9 8 4 6 11 3 9 10 11 4 7 11 8 11 5 10 5 11 6 10 8 7",
     "4 3 1 4 3 10 6 11 8 4 8 6 4 8 11 9 5 10 11 9 5 11 6 7 10 9"},
    {"10 14 1 14 10 9 8 11 6 4 7 9 10 11 8 10 4 11 7 6 5 7 8 9 10 6",
     "9 2 1 2 9 6 9 11 8 7 9 11 4 11 6 7 11 2 5 11 7 6 8 10 4 2",
     "8 2 1 2 8 11 4 11 3 5 11 3 4 5 6 11 9 5 6 7 8 2 4 8 9 10",
     "7 2 1 2 7 2 8 7 2 5 11 8 4 6 9 11 6 10 8 2 4 5 11 7 2 11",
     "6 3 1 3 6 8 10 11 7 10 11 4 8 7 11 9 4 5 8 4 11 5 6 10 7 6"},
    {"13 12 1 12 7 11 9 10 8 6 6 6 8 10 9 14 8 7 9 13 11 12 6 7 14 10",
     "8 10 1 7 2 6 13 9 14 10 12 13 9 11 12 6 6 6 8 11 12 7 2 13 14 11",
     "9 8 1 11 12 13 11 14 10 6 7 14 2 9 11 6 6 6 7 14 13 8 10 13 2 12",
     "11 7 1 8 9 14 2 11 13 2 6 12 7 10 14 7 8 6 6 6 13 2 9 10 12 14",
     "7 13 1 11 14 7 12 3 8 7 9 10 8 9 6 14 10 11 3 9 13 6 10 14 12 8"},
    {nullptr, nullptr, nullptr, nullptr, "7 13 1 11 14 7 12 6 8 7 9 10 14 9 8 14 10 11 14 6 13 9 10 14 12 8"},
    {"13 9 1 12 14 6 6 6 11 10 9 13 9 8 10 12 14 8 11 7 13 11 12 7 14 10",
     "12 7 1 11 8 14 9 7 10 13 6 6 6 13 14 7 13 8 11 12 9 10 11 12 14 8",
     "9 14 1 13 9 10 7 8 13 14 12 7 13 14 12 7 10 11 12 8 9 11 6 6 6 11",
     "10 13 1 7 14 8 11 14 10 9 7 10 11 6 6 6 8 14 9 13 11 12 8 9 13 12",
     "9 12 1 10 12 14 6 8 10 4 11 13 8 7 3 13 11 14 4 10 9 11 6 7 12 3"},
    {nullptr, nullptr, nullptr, nullptr,
     "9 12 1 10 12 14 6 8 10 4 11 13 8 7 14 13 11 14 4 10 9 11 6 7 12 14"},
};

// Symbol, then the pays of two to five; 0 for the jackpot's five wilds and for what pays nothing.
constexpr int kPrintedPays[][5]{
    {1, 2, 15, 45, 0}, {5, 2, 15, 45, 150}, {6, 1, 15, 45, 150}, {7, 0, 12, 36, 120}, {8, 0, 10, 30, 100},
    {9, 0, 8, 24, 80}, {10, 0, 6, 18, 60},  {11, 0, 4, 12, 40},  {12, 0, 3, 9, 30},   {13, 0, 2, 6, 20},
    {14, 0, 1, 3, 10}, {2, 0, 0, 0, 0},     {3, 0, 0, 0, 0},     {4, 0, 0, 0, 0},
};

// The outer index of the printed table must match the order of kStripSets, since both are read
// with the same set number. A null entry falls back to the set before, so set 0 has to be complete
// and two sets in a row cannot both leave out the same reel.
TEST(VuzuzurRules, TheStripsAreThePrintedTablesInPlayOrder) {
    for (int set = 0; set < std::ssize(kStripSets); ++set) {
        for (int reel = 0; reel < kReels; ++reel) {
            // Sets 3 and 5 print only their last reel; the others are those of the set before.
            const char* text = kPrinted[set][reel] ? kPrinted[set][reel] : kPrinted[set - 1][reel];
            const std::vector<int> printed = test::printedNumbers(text);
            // A wrong length ends the test here, while a wrong symbol below is only recorded and
            // the remaining strips are still compared.
            ASSERT_EQ(printed.size(), kStripLength) << set << " " << reel;
            EXPECT_TRUE(std::ranges::equal(printed, (*kStripSets[set])[reel])) << set << " " << reel;
        }
    }
    // The Medusa must be on the last reel of exactly three of these five sets; the two respin sets
    // must have none there.
    for (const StripSet set : {BaseRespinSet, BonusRespinSet, BonusSet, BonusEntrySet, NormalSet})
        EXPECT_EQ(std::ranges::count((*kStripSets[set])[kReels - 1], Medusa) > 0,
                  set == BonusSet || set == BonusEntrySet || set == NormalSet);
    for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(std::ranges::count(kBonusStrips[reel], Scatter), 0);
}

TEST(VuzuzurRules, ThePayTableIsThePrintedOne) {
    for (const auto& row : kPrintedPays) {
        // Column 0 is the symbol, so a run of count sits at count - 1: for symbol 5, two pay
        // row[1] = 2 and five pay row[4] = 150.
        for (int count = 2; count <= 5; ++count)
            EXPECT_EQ(kPays.pay(row[0], count), row[count - 1]) << row[0] << " " << count;
    }
}

// The flags are bonus mode, respin and trigger, in that order. In the base game a trigger picks
// the same set as a respin.
TEST(VuzuzurRules, TheSpinningSetFollowsTheModeTheRespinAndTheTrigger) {
    EXPECT_EQ(spinningSet(false, false, false), BaseSet);
    EXPECT_EQ(spinningSet(false, true, false), BaseRespinSet);
    EXPECT_EQ(spinningSet(false, false, true), BaseRespinSet);
    EXPECT_EQ(spinningSet(true, false, false), BonusSet);
    EXPECT_EQ(spinningSet(true, true, false), BonusRespinSet);
}

// Four wilds and a J read as four wilds, because 45 beats the 10 of five J; with a Shield last,
// the five Shields win with 120 against 45. A scatter is not substituted and ends the run.
TEST(VuzuzurRules, ALineIsTheBetterOfItsSubstitutedRunAndItsWildRun) {
    const struct {
        slot::PayLine line;
        int symbol, count;
        Money pay;
        // Party is an input to readLine, the other two are expected results. With it set, four
        // wilds before a J or a Shield also give the jackpot, and the line pay stays the same.
        bool party = false, jackpot = false, hit = true;
    } cases[]{
        {{W, W, C, Shield, Shield}, Shield, 5, 120},
        {{C, W, Shield, Shield, Shoe}, Shield, 4, 36},
        {{W, W, W, W, W}, W, 5, 0, false, true},
        {{W, W, W, W, J}, W, 4, 45},
        {{W, W, W, W, J}, W, 4, 45, true, true},
        {{W, W, W, W, Shield}, Shield, 5, 120},
        {{W, W, W, W, Shield}, Shield, 5, 120, true, true},
        {{W, W, W, W, S}, W, 4, 45},
        {{S, W, W, W, W}, S, 0, 0, false, false, false},
        {{V, V, A, A, A}, V, 2, 1},
        {{Shield, Shield, A, A, A}, Shield, 2, 0, false, false, false},
        {{C, C, C, C, C}, C, 5, 150},
        {{W, W, W, W, C}, C, 5, 150},
        {{W, W, W, W, Medusa}, W, 4, 45},
        // The Medusa takes the wilds' place and pays nothing; it is no win to show.
        {{W, C, C, C, Medusa}, Medusa, 5, 0, false, false, false},
        {{V, W, S, V, V}, V, 2, 1},
        {{J, C, J, Q, Q}, J, 3, 1},
    };
    for (const auto& c : cases) {
        const LineRead read = readLine(c.line, c.party);
        // Comparing one tuple shows all five results together on a failure. The jackpot line of
        // five wilds has pay 0 and still counts as a hit, so a hit cannot be judged by pay alone.
        EXPECT_EQ(std::tuple(read.symbol, read.count, read.pay, read.jackpot, read.isHit()),
                  std::tuple(c.symbol, c.count, c.pay, c.jackpot, c.hit))
            << testing::PrintToString(c.line);
    }
}

// Before means earlier when reels are read left to right and each reel from the bottom up.
TEST(VuzuzurRules, TheMedusaAndTheBlackPegasusCountOnlyAfterAVuzuzur) {
    // Rows are given top first, so the first inner list is the top row of the window.
    const auto window = [](std::initializer_list<std::initializer_list<int>> rows) {
        return slot::Window::fromRows(rows);
    };
    EXPECT_TRUE(
        scanWindow(window({{A, A, A, A, Medusa}, {A, A, A, A, A}, {A, A, A, A, A}}), true).medusas.empty());
    // The Vuzuzur is on the bottom row of reel 1, which shows that an earlier reel counts whatever
    // the row.
    EXPECT_EQ(
        scanWindow(window({{A, A, A, A, Medusa}, {A, A, A, A, A}, {V, A, A, A, A}}), true).medusas.size(), 1);
    // On reel 5 a Vuzuzur below it counts, one above it does not.
    EXPECT_EQ(
        scanWindow(window({{A, A, A, A, Medusa}, {A, A, A, A, V}, {A, A, A, A, A}}), true).medusas.size(), 1);
    EXPECT_TRUE(
        scanWindow(window({{A, A, A, A, V}, {A, A, A, A, Medusa}, {A, A, A, A, A}}), true).medusas.empty());
    // The same window is scanned twice, so only the second argument can account for the Pegasus
    // being found or not.
    const slot::Window pegasus = window({{A, V, A, A, BlackPegasus}, {A, A, A, A, A}, {A, A, A, A, A}});
    EXPECT_EQ(scanWindow(pegasus, true).pegasi.size(), 1);
    EXPECT_TRUE(scanWindow(pegasus, false).pegasi.empty());
}

}  // namespace
}  // namespace vuzuzur
