/*
 * Checks the title's strips, pays and window rules against expected values written out by hand.
 * The tables are turned back into text and compared with printed copies, while the rules run on
 * small windows built symbol by symbol, so a changed strip does not disturb the rule cases. The
 * tests share constants and two pure helpers but no changing state, so they can run in any order.
 */
#include "titles/ravudovudidiv/rules.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace ravudovudidiv {
namespace {

// The tables as printed, each cell's strip in play order from position 0.
constexpr const char* kPrintedNormal[kCells]{
    "2 3 1 4 9 6 2 4 9 7 6 8 2 7 5 9 8 7 9 8 9 2 8 5 9 8 1 9 8 6",
    "6 7 9 9 5 6 7 9 1 4 7 8 6 4 3 8 7 9 8 9 7 5 8 1 5 9 8 6 9 8",
    "9 6 1 8 7 8 9 5 8 7 6 2 5 3 8 9 7 2 8 4 9 2 6 9 1 2 9 8 9 4",
    "9 8 9 6 7 4 9 6 7 1 5 8 6 9 8 5 8 7 9 4 8 6 9 1 7 3 9 8 7 5",
    "7 2 1 4 5 9 8 6 2 8 9 5 9 7 8 2 8 9 3 2 8 9 1 4 6 9 7 8 6 9",
    "8 9 5 6 7 5 9 8 7 9 6 8 9 1 8 7 5 9 8 6 9 1 3 7 8 9 4 6 7 4",
    "8 5 1 9 2 9 6 1 4 9 7 2 8 5 8 9 8 3 9 6 8 2 9 4 6 7 9 8 2 7",
    "7 4 6 3 9 8 4 1 7 9 7 8 6 9 8 1 8 5 9 8 7 9 7 8 9 6 5 6 5 9",
    "8 3 1 2 9 1 9 8 2 7 8 9 4 8 2 7 6 7 6 9 6 8 2 9 5 9 4 8 5 9",
};
constexpr const char* kPrintedBonus[kCells]{
    "9 6 1 7 6 8 7 9 8 7 5 6 9 1 3 8 4 5 7 9 8 9 6 4 8 9 8 7 9 5",
    "4 9 8 8 7 5 8 5 6 8 6 9 1 9 4 3 9 8 7 9 7 6 9 6 1 8 7 9 5 7",
    "4 8 9 7 1 9 6 5 9 5 8 4 9 7 3 6 8 9 8 7 6 9 8 5 1 8 6 7 9 7",
    "9 7 8 9 1 8 7 6 7 6 7 9 4 1 5 8 4 9 8 9 6 5 9 8 9 3 5 8 6 7",
    "8 9 1 5 6 7 4 7 9 8 7 8 5 9 8 9 5 8 3 4 9 6 9 7 1 8 6 9 6 7",
    "7 8 9 9 1 9 7 5 6 9 7 5 9 8 9 8 7 8 3 9 4 6 7 1 8 4 5 6 8 6",
    "4 9 1 3 6 5 8 5 7 6 1 8 7 9 8 9 7 9 4 7 6 9 8 9 5 9 8 7 8 6",
    "4 8 7 4 8 6 7 9 7 1 9 6 5 8 6 9 5 8 6 9 7 8 7 9 1 9 8 9 5 3",
    "7 9 1 4 6 7 8 3 5 8 7 6 7 8 1 9 7 9 8 9 8 9 5 4 9 5 8 6 9 6",
};
// Each entry is a line's index and its three cells. Cells are numbered row by row from the top
// left, so "0: 3 4 5" is the middle row. The literals join into one string, so each piece but the
// last has to end in its separator.
constexpr const char* kPrintedLines =
    "0: 3 4 5 | 1: 0 1 2 | 2: 6 7 8 | 3: 0 4 8 | 4: 2 4 6 | 5: 1 2 3 | 6: 3 7 8 | 7: 0 1 5 | 8: 5 6 7 | "
    "9: 1 3 5 | 10: 3 5 7 | 11: 0 4 5 | 12: 4 5 6 | 13: 0 2 4 | 14: 4 6 8 | 15: 2 3 4 | 16: 3 4 8 | "
    "17: 1 3 6 | 18: 0 4 6 | 19: 1 5 7 | 20: 1 3 7 | 21: 2 4 8 | 22: 1 4 7 | 23: 0 3 6 | 24: 2 5 8 | "
    "25: 0 4 7 | 26: 2 4 7 | 27: 1 5 8 | 28: 0 3 7 | 29: 2 5 7 | 30: 1 4 8 | 31: 1 4 6 | 32: 0 1 8 | "
    "33: 2 6 7 | 34: 0 7 8 | 35: 1 2 6 | 36: 0 5 8 | 37: 2 5 6 | 38: 0 3 8 | 39: 2 3 6";

// Writes a strip in the printed form: codes in order, one space between them and none at either
// end. Codes 2, 3, 1 become "2 3 1".
std::string joined(const std::array<int, kStripLength>& strip) {
    std::string text;
    for (const int code : strip) text += (text.empty() ? "" : " ") + std::to_string(code);
    return text;
}

TEST(RavudOvudidivTables, StripsAndLinesReadAsPrinted) {
    for (int cell = 0; cell < kCells; ++cell) {
        // One side is a std::string, so the text is compared and not the pointers. A failure shows
        // both whole strips and the cell they belong to.
        EXPECT_EQ(joined(kNormalStrips[cell]), kPrintedNormal[cell]) << cell;
        EXPECT_EQ(joined(kBonusStrips[cell]), kPrintedBonus[cell]) << cell;
        // Two placeholders and one seven on each strip; no yellow pig on the bonus strips.
        for (const StripTable* strips : {&kNormalStrips, &kBonusStrips}) {
            EXPECT_EQ(std::ranges::count((*strips)[cell], Pig), 2) << cell;
            EXPECT_EQ(std::ranges::count((*strips)[cell], Seven), 1) << cell;
        }
        EXPECT_EQ(std::ranges::count(kBonusStrips[cell], YellowPig), 0) << cell;
    }
    // The whole line table is rebuilt as one text, so a missing, extra or reordered line fails as
    // surely as a wrong cell.
    std::ostringstream lines;
    for (int line = 0; line < std::ssize(kCellLines); ++line) {
        lines << (line ? " | " : "") << line << ":";
        for (const int cell : kCellLines[line]) lines << ' ' << cell;
    }
    EXPECT_EQ(lines.str(), kPrintedLines);
}

TEST(RavudOvudidivTables, PaysAsPrinted) {
    const std::pair<int, Money> printed[]{{Seven, 200}, {TripleBar, 100}, {DoubleBar, 40}, {SingleBar, 25},
                                          {Grape, 14},  {Watermelon, 7},  {Cherry, 4}};
    for (const auto& [symbol, pay] : printed) EXPECT_EQ(kPays.pay(symbol, 3), pay) << symbol;
    // The index is the number of pigs: four pay 5 and nine pay 2500.
    EXPECT_EQ(kPigPays, (std::array<Money, 10>{0, 0, 0, 0, 5, 12, 50, 100, 1000, 2500}));
    // Tiers run the other way, from nine pigs at index 0 down to five at index 4.
    EXPECT_EQ(kTiers.fixedTotalBets, (std::array<int, 5>{2500, 1000, 100, 50, 12}));
    // Ties the two opposite orders together: seven pigs must lead to the tier worth 100. The range
    // starts at five because fewer pigs have no tier to dereference.
    for (int pigs = 5; pigs <= 9; ++pigs)
        EXPECT_EQ(kTiers.fixedTotalBets[*kTiers.tier(pigs, false)], pigPay(pigs)) << pigs;
}

// Windows as they look, top row first.
Cells grid(std::array<std::array<int, 3>, 3> rows) {
    Cells cells{};
    // Cell 5, for example, is row 1, column 2: the right end of the middle row.
    for (int cell = 0; cell < kCells; ++cell) cells[cell] = rows[cell / 3][cell % 3];
    return cells;
}

// A window's result is the sum over all its paying lines, in line bets. A full window of
// watermelons therefore gives 40 lines of 7, which is 280, and three equal pigs in a row give
// nothing.
TEST(RavudOvudidivRules, LinesPayThreeEqualSymbolsAndNoPig) {
    const std::pair<Cells, Money> cases[]{
        // Sevens on lines 0, 11, 12, 18 and 23.
        {grid({{{Seven, Grape, Cherry}, {Seven, Seven, Seven}, {Seven, Watermelon, Cherry}}}), 5 * 200},
        {grid({{{Watermelon, Watermelon, Watermelon},
                {Watermelon, Watermelon, Watermelon},
                {Watermelon, Watermelon, Watermelon}}}),
         40 * 7},
        // A pig first on the top row stops it, two grapes are no line.
        {grid({{{Pig, Seven, Seven}, {Cherry, Grape, Grape}, {Cherry, Watermelon, Watermelon}}}), 0},
        {grid({{{RedPig, RedPig, RedPig}, {HeldPig, HeldPig, HeldPig}, {YellowPig, YellowPig, YellowPig}}}),
         0},
    };
    for (const auto& [cells, bets] : cases) EXPECT_EQ(lineBets(cells), bets);
}

TEST(RavudOvudidivRules, PigsCountAnywhereAndARedPigThatLandedHoldsThem) {
    // A window with the three results expected of it, each worked out by its own function from the
    // same cells.
    struct Case {
        Cells cells;
        int pigs;
        int scatters;
        bool respin;
    };
    const Case cases[]{
        {grid({{{Pig, Seven, YellowPig}, {Cherry, RedPig, Grape}, {HeldYellowPig, Watermelon, RibbonPig}}}),
         5, 2, true},
        // A held red pig starts nothing; nine pigs pay at once.
        {grid({{{HeldRedPig, Pig, Pig}, {Pig, Seven, Seven}, {Seven, Seven, Seven}}}), 4, 0, false},
        {grid({{{RedPig, Pig, Pig}, {Pig, HeldPig, HeldRibbonPig}, {YellowPig, Pig, Pig}}}), 9, 1, false},
        {grid({{{RedPig, Pig, Pig}, {Pig, HeldPig, HeldRibbonPig}, {YellowPig, Pig, Seven}}}), 8, 1, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(pigCount(test.cells), test.pigs);
        EXPECT_EQ(scatterCount(test.cells), test.scatters);
        EXPECT_EQ(startsRespin(test.cells), test.respin);
    }
    // Only the first pair names its type, and the braced ones after it take theirs from it. The
    // last pair checks that a pig already held keeps its code, so holding twice changes nothing.
    for (const auto& [pig, held] : {std::pair{Pig, HeldPig},
                                    {YellowPig, HeldYellowPig},
                                    {RedPig, HeldRedPig},
                                    {RibbonPig, HeldRibbonPig},
                                    {HeldPig, HeldPig}})
        EXPECT_EQ(heldCode(pig), held);
    EXPECT_EQ(kTiers.tier(8, true), 0) << "a party counts eight as nine";
    // Four pigs have a pay of their own but reach no tier, so the result is empty rather than an
    // index.
    EXPECT_EQ(kTiers.tier(4, false), std::nullopt);
    EXPECT_EQ(kTiers.tier(5, false), 4);
    EXPECT_EQ(freeSpinsFor(2), 0);
    EXPECT_EQ(freeSpinsFor(3), 7);
    EXPECT_EQ(freeSpinsFor(4), 10);
    EXPECT_EQ(freeSpinsFor(5), 15);
}

}  // namespace
}  // namespace ravudovudidiv
