/*
 * Checks the rules of one slot title against hand-typed copies of its printed tables: reel strips,
 * pays, lines, and how a line is read. The strip tests take a state, let expected() apply that
 * state's changes to the printed rows, and compare the result with the strips the game builds,
 * translating play positions to printed entries through storedEntry(). The line tests go from a
 * single reading in readLine() up to evaluateLines() and the sharing of the multiplied extra among
 * cells. Expected numbers are literals rather than values taken from the rules, so a deliberate
 * change to a table has to be made here as well.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "slot/rules/multi_wild.h"
#include "tests/support/printed.h"
#include "titles/daziv/rules.h"

namespace daziv {
namespace {

// The tables as the game's data prints them: each reel's stored entries 0 to 39. In play, position j of a
// strip takes entry 83 - j, modulo 40.
constexpr const char* kPrintedBase =
    "1 7 5 10 12 8 9 11 2 6 9 10 12 10 5 6 10 11 8 9 3 11 8 5 4 4 4 4 11 5 7 12 9 7 12 6 7 6 12 8\n"
    "1 10 9 6 1 11 7 6 7 9 11 5 5 8 10 12 6 12 9 11 3 5 9 11 4 4 4 4 12 6 5 10 12 7 10 8 8 12 8 7\n"
    "1 5 9 12 6 9 10 5 2 8 9 8 2 10 6 7 2 11 8 5 3 7 11 10 4 4 4 4 10 6 11 6 8 9 12 11 7 12 7 5\n"
    "1 8 6 10 1 10 8 6 5 7 11 9 8 9 7 10 9 12 11 9 3 11 10 5 4 4 4 4 12 6 11 7 8 5 12 5 12 7 6 12\n"
    "1 8 12 9 12 11 5 6 2 9 7 10 2 10 9 5 2 8 6 11 3 7 6 11 4 4 4 4 8 11 9 5 5 10 8 7 2 7 6 10\n";
// expected() rewrites entries 28 to 31 of these rows as the free spins run down, which lengthens
// the run of 4s printed at entries 24 to 27.
constexpr const char* kPrintedFree =
    "1 11 9 10 10 11 10 6 11 8 11 9 9 8 12 9 8 7 11 8 3 11 5 7 4 4 4 4 6 11 5 12 5 12 8 5 12 6 7 9\n"
    "1 9 5 8 9 12 5 8 10 6 7 10 12 6 5 8 11 10 12 9 3 12 6 8 4 4 4 4 7 7 6 9 11 9 5 10 7 11 10 11\n"
    "1 6 9 12 5 8 12 11 11 9 12 10 9 6 5 11 10 11 7 9 3 7 10 11 4 4 4 4 8 8 7 12 9 11 6 7 11 10 8 5\n"
    "1 9 5 8 9 6 10 8 10 9 6 6 12 10 6 12 12 11 8 8 3 11 9 5 4 4 4 4 5 6 8 11 11 10 7 11 7 12 8 12\n"
    "1 8 5 12 6 8 6 10 12 9 11 7 12 7 11 9 5 6 12 7 3 9 7 10 4 4 4 4 8 6 5 10 10 5 12 5 7 6 11 9\n";
// Here the run of 4s goes on to entry 28, or to 29 on the last three reels, and entry 20 is a 4
// where the base and free tables have a 3.
constexpr const char* kPrintedRespinA =
    "9 8 12 5 10 11 10 6 11 8 11 9 9 8 12 9 8 7 11 8 4 11 5 7 4 4 4 4 4 11 5 12 5 12 8 5 12 6 7 9\n"
    "4 4 4 4 9 12 5 8 10 6 7 10 12 6 5 8 11 10 12 9 4 12 6 8 4 4 4 4 4 7 6 9 11 9 5 10 7 11 10 11\n"
    "4 4 4 4 5 8 12 11 11 9 12 10 9 6 5 11 10 11 7 9 4 7 10 11 4 4 4 4 4 4 7 12 9 11 6 7 11 10 8 5\n"
    "8 7 6 12 9 6 10 8 10 9 6 6 12 10 6 12 12 11 8 8 4 11 9 5 4 4 4 4 4 4 8 11 11 10 7 11 7 12 8 12\n"
    "6 8 7 9 6 8 6 10 12 9 11 7 12 7 11 9 5 6 12 7 4 9 7 10 4 4 4 4 4 4 5 10 10 5 12 5 7 6 11 9\n";
// The long run is gone: the 4s stand at entries 4, 12 and 28, and also at 29 on the last three
// reels.
constexpr const char* kPrintedRespinB =
    "5 7 9 10 4 11 10 6 11 8 11 9 4 8 12 9 8 7 11 8 9 11 5 7 9 8 12 9 4 11 5 12 5 12 8 5 12 6 7 9\n"
    "6 8 5 8 4 12 5 8 10 6 7 10 4 6 5 8 11 10 12 9 10 12 6 8 12 6 5 8 4 7 6 9 11 9 5 10 7 11 10 11\n"
    "7 9 9 12 4 8 12 11 11 9 12 10 4 6 5 11 10 11 7 9 8 7 10 11 9 6 5 11 4 4 7 12 9 11 6 7 11 10 8 5\n"
    "10 11 5 8 4 6 10 8 10 9 6 6 4 10 6 12 12 11 8 8 7 11 9 5 12 10 6 12 4 4 8 11 11 10 7 11 7 12 8 12\n"
    "12 5 5 12 4 8 6 10 12 9 11 7 4 7 11 9 5 6 12 7 6 9 7 10 12 7 11 9 4 4 5 10 10 5 12 5 7 6 11 9\n";

using Printed = std::vector<std::vector<int>>;

// Strips are stored in the reverse of play order, so a higher position means a lower entry until
// the index wraps. Position 0 gives 83 mod 40 = 3 and position 19 gives 64 mod 40 = 24. The wrap
// falls between positions 3 and 4, where the entry goes from 0 to 39.
int storedEntry(int position) { return slot::wrap(83 - position, kStripLength); }

// What a state changes, written by entries of the printed table.
Printed expected(const char* printed, const StripState& state) {
    Printed reels = test::printedRows(printed);
    for (int reel = 0; reel < kReels; ++reel) {
        std::vector<int>& entries = reels[reel];
        // This comes before the other rules because a state can be a respin and in free spins at
        // once, as the last case below is; the respin tables must then stay exactly as printed.
        if (state.respin) continue;
        if (state.freeSpins) {
            // The stack grows by one entry for each free spin used out of the last four. With 4
            // left the end is 27 and the loop does nothing; with 2 left it fills 28 and 29; with 0
            // left it fills 28 to 31, making eight in a row with entries 24 to 27.
            for (int entry = 28; entry <= 31 - state.freeSpinsLeft; ++entry) entries[entry] = Daziv;
        }
        if (state.stackBreakRoll >= 30) entries[24] = state.stackBreakSymbols[reel];
        // The printed symbol at entry 20 survives on the chosen reel only. A copyDazivReel of 5 or
        // 6 matches no reel, so all five get the jack.
        if (reel != state.copyDazivReel) entries[20] = Jack;
    }
    return reels;
}

TEST(DazivRules, TheStripsInPlayAreThePrintedTablesReadBackwardsFromTheFourthEntry) {
    // A different symbol for each reel, so that a break symbol taken from the wrong reel shows up
    // as a mismatch.
    const std::array<int, kReels> breaks{Sword, Ace, Queen, Sickle, Jack};
    // The cases sit on the edges of the rules: rolls 29 and 30 on either side of the break
    // threshold, free spins with 4, 2 and 0 left, and copyDazivReel both on and beyond the reels.
    const std::pair<const char*, StripState> cases[]{
        {kPrintedBase, {.copyDazivReel = 2}},
        {kPrintedBase, {.stackBreakRoll = 29, .copyDazivReel = 0}},
        {kPrintedBase, {.stackBreakRoll = 30, .stackBreakSymbols = breaks, .copyDazivReel = 5}},
        {kPrintedBase, {.copyDazivReel = 6}},
        {kPrintedFree, {.freeSpins = true, .freeSpinsLeft = 4, .copyDazivReel = 4}},
        {kPrintedFree, {.freeSpins = true, .freeSpinsLeft = 2, .copyDazivReel = 1}},
        {kPrintedFree, {.freeSpins = true, .freeSpinsLeft = 0, .copyDazivReel = 3}},
        // The respin's tables replace the rest: no copy daziv rule and no stack break.
        {kPrintedRespinA, {.stackBreakRoll = 50, .respin = true, .respinChoice = 0, .copyDazivReel = 6}},
        {kPrintedRespinB, {.freeSpins = true, .respin = true, .respinChoice = 1, .copyDazivReel = 2}},
    };
    for (const auto& [printed, state] : cases) {
        const Printed entries = expected(printed, state);
        // An assertion, not an expectation, because the loops below index by reel and position and
        // would read out of bounds on a short table.
        ASSERT_EQ(entries.size(), kReels);
        const Table strips = inPlayOrder(storedStrips(state));
        for (int reel = 0; reel < kReels; ++reel) {
            ASSERT_EQ(entries[reel].size(), kStripLength);
            for (int position = 0; position < kStripLength; ++position)
                EXPECT_EQ(strips[reel][position], entries[reel][storedEntry(position)])
                    << reel << " " << position << " of " << state.copyDazivReel;
        }
    }
    // Entry 3 first, entry 0 in the window's top row.
    EXPECT_EQ(storedEntry(0), 3);
    EXPECT_EQ(storedEntry(3), 0);
    EXPECT_EQ(storedEntry(4), 39);
    EXPECT_EQ(storedEntry(39), 4);
}

TEST(DazivRules, TheStackFillsTheWindowWithItsTopInTheTopRowAndGrowsDownwards) {
    // A roll of 30 is the lowest that breaks the stack, and it replaces entry 24. At stop 16 that
    // entry is position 19, the window's row 3, so three ninjas remain in rows 0 to 2.
    const slot::Strips base(inPlayOrder(storedStrips({.stackBreakRoll = 30, .copyDazivReel = 6})));
    // Entries 24 to 27 are positions 19 to 16.
    const slot::Window window = base.window({16, 16, 16, 16, 16}, kRows);
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(window.countOnReel(Daziv, reel), 3) << reel;
        EXPECT_NE(window[reel][3], Daziv);
    }
    const slot::Strips last(inPlayOrder(storedStrips({.freeSpins = true, .copyDazivReel = 0})));
    // Eight ninjas: positions 12 to 19.
    for (int position = 12; position <= 19; ++position) EXPECT_EQ(last.at(0, position), Daziv) << position;
    // Position 11 is entry 32, one past the longest stack, so this catches a stack that grows too
    // far.
    EXPECT_NE(last.at(0, 11), Daziv);
}

TEST(DazivRules, NoScattersInFreeSpinsOrRespinsAndScattersOnlyOnTheOddBaseReels) {
    for (int reel = 0; reel < kReels; ++reel) {
        // Reels count from 0 here, so the odd reels of the test's name, first, third and fifth,
        // have even indices.
        EXPECT_EQ(std::ranges::count(kStoredBase[reel], Scatter) > 0, reel % 2 == 0) << reel;
        for (const Table* table : {&kStoredFree, &kStoredRespinA, &kStoredRespinB})
            EXPECT_EQ(std::ranges::count((*table)[reel], Scatter), 0);
        EXPECT_EQ(kStoredRespinA[reel][20], Daziv);
    }
    // The display tables fill the window with one symbol a reel at stop 0.
    const slot::Window shown = slot::Strips(kDisplayBase).window({}, kRows);
    const int symbols[]{Wild, CopyDaziv, Scatter, Daziv, Sickle};
    for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(shown.countOnReel(symbols[reel], reel), kRows);
    EXPECT_EQ(slot::Strips(kDisplayFree).window({}, kRows).count(Daziv), kReels * kRows);
}

TEST(DazivRules, PaysAreThePrintedTable) {
    // Row, symbols, amounts for 5, 4, 3 and 2.
    const std::pair<std::vector<int>, std::array<int, 4>> printed[]{
        {{1}, {240, 72, 24, 4}}, {{3, 101, 102, 103, 105}, {240, 72, 24, 4}},
        {{4}, {200, 60, 20, 3}}, {{5}, {180, 54, 18, 2}},
        {{6}, {150, 45, 15, 1}}, {{7}, {100, 30, 10, 0}},
        {{8}, {70, 21, 7, 0}},   {{9}, {60, 18, 6, 0}},
        {{10}, {50, 15, 5, 0}},  {{11}, {40, 12, 4, 0}},
        {{12}, {30, 9, 3, 0}},   {{Scatter}, {0, 0, 0, 0}},
    };
    for (const auto& [symbols, amounts] : printed) {
        for (const int symbol : symbols) {
            // Amounts are listed from five of a kind down, so count 5 reads index 0 and count 2
            // reads index 3.
            for (int count = 5; count >= 2; --count) EXPECT_EQ(kPays.pay(symbol, count), amounts[5 - count]);
        }
    }
}

TEST(DazivRules, TheLinesAreThePrintedForty) {
    const char* printed =
        "33333 22222 11111 00000 33321 00012 22210 11123 32111 01222 12333 21000 32123 01210 12321 21012 "
        "32100 01233 00123 33210 23210 10123 01232 32101 33211 00122 22100 11233 21232 12101 23212 10121 "
        "32223 01110 23332 10001 21112 12221 21212 12121";
    std::istringstream lines(printed);
    int index = 0;
    // Each word is one line and each digit the row it crosses on that reel, with 3 as the top row.
    // The count after the loop makes sure that a list cut short does not pass.
    for (std::string line; lines >> line; ++index) {
        for (int reel = 0; reel < kReels; ++reel)
            EXPECT_EQ(slot::kLines40[index][reel], line[reel] - '0') << index;
    }
    EXPECT_EQ(index, 40);
}

constexpr int W = Wild;
constexpr int S = Scatter;

TEST(DazivRules, ALinePaysTheBetterOfItsTwoReadingsAndItsMultipliersAddUp) {
    // A line starting with wilds can be read as wilds or as the symbol after them. Four wilds and
    // a sickle give 72 as wilds but 180 as five sickles, so the sickles win. Multipliers add: a 2
    // and a 3 make 5, not 6. Five plain wilds pay 0 here as the jackpot, while a multi wild among
    // them brings back the normal 240.
    const struct {
        slot::PayLine line;
        int symbol, count;
        Money pay;  // in line bets, before the multipliers
        int multiplier = 1;
        bool party = false;
    } cases[]{
        {{W, W, W, W, W}, W, 5, 0},  // the jackpot
        {{W, W, W, W, Sickle}, Sickle, 5, 180, 1, true},
        {{W, W, W, W, Sickle}, Sickle, 5, 180},
        {{W, W, MultiWild2, W, W}, W, 5, 240, 2},
        {{MultiWild2, MultiWild3, Shuriken, Shuriken, Ace}, Shuriken, 4, 30, 5},
        {{Sickle, Sickle, Ace, King, Queen}, Sickle, 2, 2},
        {{Shuriken, Shuriken, Ace, King, Queen}, Shuriken, 2, 0},
        {{MultiWild2, MultiWild2, S, King, Queen}, MultiWild2, 2, 4, 4},
        {{S, W, W, W, W}, S, 1, 0},
        {{CopyDaziv, W, CopyDaziv, Ace, Ace}, CopyDaziv, 3, 24},
        {{W, MultiWild5, Jack, Queen, Queen}, W, 2, 4, 5},  // 4 x 5 beats the jacks' 3 x 5
        {{MultiWild, W, Daziv, Daziv, Daziv}, Daziv, 5, 200},
    };
    for (const auto& c : cases) {
        const slot::Run run = readLine(c.line, c.party);
        EXPECT_EQ(std::tuple(run.symbol, run.count, run.pay, run.multiplier),
                  std::tuple(c.symbol, c.count, c.pay, c.multiplier))
            << testing::PrintToString(c.line);
    }
    // Two of a kind are shown as a win up to the sword; two multi wilds pay but are not shown.
    EXPECT_TRUE(isShown(readLine(slot::PayLine{Sickle, Sickle, Ace, King, Queen}, false)));
    EXPECT_FALSE(isShown(readLine(slot::PayLine{MultiWild2, MultiWild2, S, King, Queen}, false)));
    EXPECT_TRUE(isShown(readLine(slot::PayLine{W, W, W, W, W}, false)));
}

// The first multi wild of a line adds m - 1 pays, each later one m.
TEST(DazivRules, AMultipliedLineSharesItsExtraOverItsMultiWilds) {
    slot::Window window = slot::Window::fromRows({{MultiWild2, MultiWild3, Shuriken, Shuriken, Ace},
                                                  {Ace, King, Queen, Jack, Ace},
                                                  {King, Queen, Jack, Ace, King},
                                                  {Queen, Jack, Ace, King, Queen}});
    // A view of the first line only, 33333, which is the top row. The other lines cannot add wins
    // to the sums below.
    const slot::PayLines line{slot::kLines40.data(), 1};
    const slot::LineWins wins = slot::evaluateLines(window, line, kLineRules, LinePays{});
    ASSERT_EQ(wins.size(), 1);
    EXPECT_EQ(wins.pay(), 30);
    // The extra is what the multiplier adds beyond the plain pay: 30 x (5 - 1) = 120.
    EXPECT_EQ(wins.extra(), 120);
    const auto cells =
        slot::multiplierMoney(window, line, wins, kLineRules, 1, slot::RowOrder::TopDown, slot::Split::Added);
    // The shares must add up to that extra: the first cell gives 30 x (2 - 1) = 30 and the second
    // 30 x 3 = 90.
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(std::pair(cells[0].m_Reel, cells[0].m_TotalAward), std::pair(0, Money{30}));
    EXPECT_EQ(std::pair(cells[1].m_Reel, cells[1].m_TotalAward), std::pair(1, Money{90}));
}

TEST(DazivRules, TheRespinsTableAIsTakenLessOftenAsTheStickyNinjasGrow) {
    // The values tested lie on both sides of each step: 2 up to seven ninjas, 5 from eight to
    // eleven, 10 from twelve.
    EXPECT_EQ(respinChoiceModulus(0), 2);
    EXPECT_EQ(respinChoiceModulus(7), 2);
    EXPECT_EQ(respinChoiceModulus(8), 5);
    EXPECT_EQ(respinChoiceModulus(11), 5);
    EXPECT_EQ(respinChoiceModulus(12), 10);
    // Only how often each multi wild occurs in the draw table is fixed, 5, 3 and 2 times; its
    // order may change without failing here.
    EXPECT_EQ(std::ranges::count(kMultiWildDraw, MultiWild2), 5);
    EXPECT_EQ(std::ranges::count(kMultiWildDraw, MultiWild3), 3);
    EXPECT_EQ(std::ranges::count(kMultiWildDraw, MultiWild5), 2);
}

}  // namespace
}  // namespace daziv
