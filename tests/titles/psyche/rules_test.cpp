/*
 * Checks a five-reel slot's rule tables and line-reading functions against expected values written
 * out here. Strips and pay lines are kept as printed text, parsed by a shared helper and compared
 * as nested vectors, while pays and multipliers are compared with literals. The line tests feed
 * hand-built lines to the full reading and to the quicker one that steering uses, and the two may
 * disagree. One test goes further, from a filled window through line evaluation to the money
 * credited per multiplier cell. The tests share nothing but constants, so they can run in any
 * order.
 */
#include <gmock/gmock.h>

#include "slot/rules/multi_wild.h"
#include "slot/rules/pay_lines.h"
#include "tests/support/printed.h"
#include "titles/psyche/rules.h"

namespace psyche {
namespace {

// The tables as the game's data prints them, in play order: each reel's positions 0 to 39.
constexpr const char* kPrintedResting =
    "3 3 4 3 12 8 9 11 2 6 9 10 12 10 5 6 10 11 8 9 3 11 8 5 4 4 4 4 11 5 7 12 9 7 12 6 12 12 12 12\n"
    "3 4 4 4 12 8 9 11 2 6 9 10 12 10 5 6 10 11 8 9 3 11 8 5 4 4 4 4 11 5 7 12 9 7 12 6 12 12 12 12\n"
    "4 4 4 3 12 8 9 11 2 6 9 10 12 10 5 6 10 11 8 9 3 11 8 5 4 4 4 4 11 5 7 12 9 7 12 6 12 12 12 12\n"
    "3 4 4 4 12 8 9 11 2 6 9 10 12 10 5 6 10 11 8 9 3 11 8 5 4 4 4 4 11 5 7 12 9 7 12 6 12 12 12 12\n"
    "3 3 4 3 12 8 9 11 2 6 9 10 12 10 5 6 10 11 8 9 3 11 8 5 4 4 4 4 11 5 7 12 9 7 12 6 12 12 12 12\n";
// Tables A to D are told apart by the two flags of playingStrips. Rows are reels and columns are
// stop positions, so moving a number changes which symbols stand next to each other even if the
// counts stay equal.
constexpr const char* kPrintedA =
    "1 12 7 4 2 10 7 6 2 5 8 11 3 11 9 8 3 11 12 8 12 8 6 5 10 4 4 4 9 5 10 6 10 6 9 7 9 5 11 7\n"
    "1 7 11 10 11 12 8 6 10 5 6 7 11 8 10 6 9 12 5 8 8 4 9 12 12 4 4 4 12 9 7 5 10 11 9 5 1 11 7 6\n"
    "1 8 6 9 2 10 5 12 2 6 7 11 3 6 11 7 3 5 6 7 12 9 8 11 10 4 4 4 8 7 9 10 8 4 11 5 10 5 12 9\n"
    "1 12 6 10 6 5 10 5 11 5 12 7 10 5 9 8 11 8 7 9 11 4 7 10 12 4 4 4 12 11 7 9 6 12 9 8 6 11 8 10\n"
    "1 5 7 9 2 7 10 8 2 5 9 10 12 11 8 4 3 9 11 7 12 10 6 8 12 4 4 4 8 10 11 6 12 5 9 6 11 6 7 5\n";
constexpr const char* kPrintedB =
    "1 6 8 11 3 11 5 7 3 6 9 5 12 8 7 12 12 8 10 5 11 6 10 9 11 4 4 4 12 9 11 8 12 6 7 10 5 10 9 7\n"
    "1 7 10 8 12 6 9 5 12 6 11 8 12 7 9 11 11 9 5 10 12 7 12 6 12 4 4 4 6 11 10 8 11 5 9 7 1 10 8 5\n"
    "1 9 12 7 3 6 12 10 3 9 6 8 3 5 7 5 12 5 9 11 11 8 10 5 12 4 4 4 7 8 11 6 10 9 11 6 10 11 7 8\n"
    "1 11 9 6 12 8 5 9 12 5 10 8 12 5 11 6 11 7 10 6 12 6 12 8 10 4 4 4 9 11 7 12 7 10 5 9 12 7 8 11\n"
    "1 8 12 7 3 6 11 7 3 12 6 5 3 8 9 10 3 6 7 10 12 8 11 5 11 4 4 4 9 5 11 9 11 5 10 8 10 6 7 9\n";
// This table is close to A: the second and fourth reels are identical and the others differ at a
// few positions. On the first reel, positions 4, 8 and 12 hold 12 here, but 2, 2 and 3 in A. An
// edit meant for one table is easily made in the other.
constexpr const char* kPrintedC =
    "1 12 7 4 12 10 7 6 12 5 8 11 12 11 9 8 3 11 12 8 12 8 6 5 10 4 4 4 9 5 10 6 10 6 9 7 9 5 11 7\n"
    "1 7 11 10 11 12 8 6 10 5 6 7 11 8 10 6 9 12 5 8 8 4 9 12 12 4 4 4 12 9 7 5 10 11 9 5 1 11 7 6\n"
    "1 8 6 9 12 10 5 12 12 6 7 11 3 6 11 7 3 5 6 7 12 9 8 11 10 4 4 4 8 7 9 10 8 4 11 5 10 5 12 9\n"
    "1 12 6 10 6 5 10 5 11 5 12 7 10 5 9 8 11 8 7 9 11 4 7 10 12 4 4 4 12 11 7 9 6 12 9 8 6 11 8 10\n"
    "1 5 7 9 2 7 10 8 2 5 9 10 2 11 8 4 3 9 11 7 12 10 6 8 12 4 4 4 8 10 11 6 12 5 9 6 11 6 7 5\n";
// The first and fourth reels equal those of B. The other three differ at scattered positions, so a
// mix-up of B and D shows up on those reels alone.
constexpr const char* kPrintedD =
    "1 6 8 11 3 11 5 7 3 6 9 5 12 8 7 12 12 8 10 5 11 6 10 9 11 4 4 4 12 9 11 8 12 6 7 10 5 10 9 7\n"
    "1 7 10 8 12 6 9 5 12 6 11 8 12 7 9 11 11 9 5 10 12 7 12 6 12 4 4 4 6 12 10 8 11 5 9 7 1 10 8 5\n"
    "1 9 12 7 3 6 12 10 3 9 6 8 12 5 7 5 12 5 9 11 11 8 10 5 12 4 4 4 7 11 8 6 10 9 11 6 10 11 7 8\n"
    "1 11 9 6 12 8 5 9 12 5 10 8 12 5 11 6 11 7 10 6 12 6 12 8 10 4 4 4 9 11 7 12 7 10 5 9 12 7 8 11\n"
    "1 8 12 7 3 6 11 7 3 12 11 5 12 8 9 10 12 6 7 10 6 8 11 5 12 4 4 4 9 5 11 9 11 5 10 8 10 6 7 9\n";
// A row is one pay line, giving the window row it crosses on each reel from left to right. The
// order is part of the check, since the lines are compared index by index.
constexpr const char* kPrintedLines =
    "3 3 3 3 3\n"
    "2 2 2 2 2\n"
    "1 1 1 1 1\n"
    "0 0 0 0 0\n"
    "3 3 3 2 1\n"
    "0 0 0 1 2\n"
    "2 2 2 1 0\n"
    "1 1 1 2 3\n"
    "3 2 1 1 1\n"
    "0 1 2 2 2\n"
    "1 2 3 3 3\n"
    "2 1 0 0 0\n"
    "3 2 1 2 3\n"
    "0 1 2 1 0\n"
    "1 2 3 2 1\n"
    "2 1 0 1 2\n"
    "3 2 1 0 0\n"
    "0 1 2 3 3\n"
    "0 0 1 2 3\n"
    "3 3 2 1 0\n"
    "2 3 2 1 0\n"
    "1 0 1 2 3\n"
    "0 1 2 3 2\n"
    "3 2 1 0 1\n"
    "3 3 2 1 1\n"
    "0 0 1 2 2\n"
    "2 2 1 0 0\n"
    "1 1 2 3 3\n"
    "2 1 2 3 2\n"
    "1 2 1 0 1\n"
    "2 3 2 1 2\n"
    "1 0 1 2 1\n"
    "3 2 2 2 3\n"
    "0 1 1 1 0\n"
    "2 3 3 3 2\n"
    "1 0 0 0 1\n"
    "2 1 1 1 2\n"
    "1 2 2 2 1\n"
    "2 1 2 1 2\n"
    "1 2 1 2 1\n";

using Printed = std::vector<std::vector<int>>;

// Turns the fixed-size table into the nested vectors that the parsed text yields, so that one
// comparison covers both lengths and values and a failure prints whole reels.
Printed asPrinted(const Table& table) {
    Printed reels;
    for (const auto& reel : table) reels.emplace_back(reel.begin(), reel.end());
    return reels;
}

TEST(PsycheRules, TheStripsAreThePrintedOnesInPlayOrder) {
    EXPECT_EQ(asPrinted(kRestingStrips), test::printedRows(kPrintedResting));
    EXPECT_EQ(asPrinted(kStripsA), test::printedRows(kPrintedA));
    EXPECT_EQ(asPrinted(kStripsB), test::printedRows(kPrintedB));
    EXPECT_EQ(asPrinted(kStripsC), test::printedRows(kPrintedC));
    EXPECT_EQ(asPrinted(kStripsD), test::printedRows(kPrintedD));
    // Addresses are compared, not contents: playingStrips must hand out a reference to the table
    // itself, and similar tables cannot be mistaken for each other. The first flag moves from A to
    // B and from C to D, the second from A to C and from B to D.
    EXPECT_EQ(&playingStrips(false, false), &kStripsA);
    EXPECT_EQ(&playingStrips(true, false), &kStripsB);
    EXPECT_EQ(&playingStrips(false, true), &kStripsC);
    EXPECT_EQ(&playingStrips(true, true), &kStripsD);
}

TEST(PsycheRules, TheLinesAreThePrintedForty) {
    const Printed printed = test::printedRows(kPrintedLines);
    // An assertion that stops the test, because the loop below indexes kLines40 by the printed
    // count.
    ASSERT_EQ(printed.size(), slot::kLines40.size());
    for (std::size_t line = 0; line < printed.size(); ++line) {
        // Takes the first kReels rows of the shared line, as the printed lines have no more than
        // that.
        const std::vector<int> rows(slot::kLines40[line].begin(), slot::kLines40[line].begin() + kReels);
        EXPECT_EQ(rows, printed[line]) << "line " << line + 1;
    }
}

TEST(PsycheRules, ThePayTableIsThePrintedOne) {
    // Symbol, then 5, 4, 3 and 2 of a kind, as printed.
    const std::vector<std::array<int, 5>> printed{
        {Jackpot, 140, 42, 14, 2}, {Zado, 140, 42, 14, 2}, {Psyche, 100, 30, 10, 1}, {Nektar, 80, 24, 8, 1},
        {Box, 70, 21, 7, 0},       {Harp, 60, 18, 6, 0},   {Candle, 50, 15, 5, 0},   {Ace, 40, 12, 4, 0},
        {King, 30, 9, 3, 0},       {Queen, 20, 6, 2, 0},   {Jack, 10, 3, 1, 0}};
    for (const auto& row : printed) {
        // The pays run from five of a kind down, after the symbol in slot 0, so count maps to
        // index 6 - count. Four aces read row[2], which is 12, and two read row[4], which is 0.
        for (int count = 5; count >= 2; --count)
            EXPECT_EQ(kPays.pay(row[0], count), row[6 - count]) << row[0] << " x" << count;
    }
    // These wilds have to pay exactly as Zado does, whichever of them a winning run is recorded
    // under.
    for (const int wild : {Zado1, Zado2, Zado3, Zado4, Zado5, BonusWild}) {
        for (int count = 2; count <= 5; ++count) EXPECT_EQ(kPays.pay(wild, count), kPays.pay(Zado, count));
    }
    EXPECT_EQ(kPays.pay(Scatter, 5), 0);
    // Sweeps well past the listed symbols, so a wild check that accepts too much fails as well as
    // one that misses a wild.
    for (int symbol = 0; symbol < 300; ++symbol) {
        const bool listed = symbol == Zado || (symbol >= Zado1 && symbol <= Zado5) || symbol == BonusWild;
        EXPECT_EQ(wild_Check(symbol), listed) << symbol;
    }
}

// The expected pay in run is the table's pay before the multiplier is applied. What is shown is
// stated separately because it does not follow from the pay: five jackpots pay 0 and are shown,
// while two wilds before a scatter pay 2 and are not.
struct LineCase {
    const char* what;
    std::array<int, kReels> line;
    bool party;
    slot::Run run;  // symbol, count, multiplier, pay
    bool shown;
};

TEST(PsycheRules, LinesPayTheBetterReadingWithTheirMultipliersAddedUp) {
    // Leading wilds can be read as a run of their own or as the symbol that follows. Zado2 three
    // times before two jacks gives 14 as wilds against 10 as five jacks, so the wilds win; four
    // wilds before Psyche give 42 against 100, so Psyche wins. Multipliers are summed, 4 + 2 + 3 =
    // 9 in that line, where BonusWild adds nothing, and a line without any has 1. Five natural
    // jackpots pay 0 here, but 140 once a BonusWild is among them.
    const LineCase cases[]{
        {"two multipliers before four aces", {Zado2, Zado3, Ace, Ace, King}, false, {Ace, 4, 5, 12}, true},
        {"wilds before a scatter", {Zado2, Zado3, Scatter, Ace, Ace}, false, {Zado2, 2, 5, 2}, false},
        {"two boxes", {Box, Box, Jack, Ace, Ace}, false, {Box, 2, 1, 0}, false},
        {"two nektars", {Nektar, Nektar, Jack, Ace, Ace}, false, {Nektar, 2, 1, 1}, true},
        {"five jackpots", {Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, false, {Jackpot, 5, 1, 0}, true},
        {"jackpots with a bonus wild",
         {Jackpot, Jackpot, BonusWild, Jackpot, Jackpot},
         false,
         {Jackpot, 5, 1, 140},
         true},
        {"four jackpots", {Jackpot, Jackpot, Jackpot, Jackpot, King}, false, {Jackpot, 4, 1, 42}, true},
        {"four jackpots at a party",
         {Jackpot, Jackpot, Jackpot, Jackpot, King},
         true,
         {Jackpot, 4, 1, 0},
         true},
        {"a leading scatter", {Scatter, Zado2, Zado2, Ace, Ace}, false, {Scatter, 1, 1, 0}, false},
        {"five wilds beat a run of them into psyche",
         {Zado4, BonusWild, Zado2, Zado3, Psyche},
         false,
         {Psyche, 5, 9, 100},
         true},
        {"a wild run that pays more", {Zado2, Zado2, Zado2, Jack, Jack}, false, {Zado2, 3, 6, 14}, true},
    };
    for (const LineCase& c : cases) {
        const slot::Run run = readLine(c.line, c.party);
        EXPECT_EQ(run, c.run) << c.what;
        EXPECT_EQ(isShown(run), c.shown) << c.what;
    }
}

// The quick look leaves out the wilds' own run and the multiplier: Zado2, Zado3 and two aces give
// 12, not 60. It must still agree with the full reading on the zero pays for five natural jackpots
// and for four at a party.
TEST(PsycheRules, TheSteeringsQuickLookReadsTheSubstitutedRunAlone) {
    const struct {
        slot::PayLine line;
        bool party;
        Money pay;
    } cases[]{
        {{Zado2, Zado3, Scatter, Ace, Ace}, false, 0},   // the full reading pays the two wilds
        {{Zado2, Zado2, Zado2, Jack, Jack}, false, 10},  // the five jacks, not the wilds' 14
        {{Zado2, Zado3, Ace, Ace, King}, false, 12},
        {{Scatter, Zado2, Zado2, Ace, Ace}, false, 0},
        {{Box, Box, Jack, Ace, Ace}, false, 0},
        {{Nektar, Nektar, Jack, Ace, Ace}, false, 1},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, false, 0},
        {{Jackpot, Jackpot, Jackpot, Jackpot, King}, true, 0},
        {{Jackpot, Jackpot, BonusWild, Jackpot, Jackpot}, false, 140},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quickLinePay(c.line, c.party), c.pay) << testing::PrintToString(c.line);
}

// A line crossing multipliers 2 and 3 pays five times its pay: the first wild's record 1 pay, the second's 3.
TEST(PsycheRules, TheFirstMultiplierOfALineAddsOneLessPayThanItsOwn) {
    slot::Window window(kReels, kRows);
    for (int reel = 0; reel < kReels; ++reel) {
        // Filler from Jack - 2 to Jack for the whole window; row 3 is overwritten below, and the
        // other rows are not on the line evaluated.
        for (int row = 0; row < kRows; ++row) window[reel][row] = Jack + (reel + row) % 3 - 2;
    }
    const std::array<int, kReels> top{Zado2, Zado3, Ace, Ace, King};
    for (int reel = 0; reel < kReels; ++reel) window[reel][3] = top[reel];
    // Keeping just the first line, which runs along row 3 on every reel, stops the filler from
    // adding wins to the sums.
    const slot::PayLines first = slot::PayLines(slot::kLines40).first(1);
    const slot::LineWins wins = slot::evaluateLines(window, first, kLineRules, LinePays{});
    ASSERT_EQ(wins.pay(), 12);
    // With a line bet of 10 the plain win is 12 * 10 = 120. The split hands the rest of the
    // fivefold win to the two multiplier cells.
    const std::vector<CMultiWildInfo> cells = slot::multiplierMoney(
        window, first, wins, kLineRules, 10, slot::RowOrder::TopDown, slot::Split::Added);
    ASSERT_EQ(cells.size(), 2);
    // The multiplier 2 adds 2 - 1 = 1 pay, since the plain win already counts once; the multiplier
    // 3 then adds its full 3 pays, 360. Together that is 120 + 120 + 360 = 600, or 12 * 10 * 5.
    // Adding both in full would give 720.
    EXPECT_EQ(cells[0].m_TotalAward, 120);
    EXPECT_EQ(cells[1].m_TotalAward, 360);
    EXPECT_EQ(wins.pay() * 10 + cells[0].m_TotalAward + cells[1].m_TotalAward, 600);
}

TEST(PsycheRules, ZadosTakeTheirMultipliersFromTheTables) {
    EXPECT_EQ(std::count(kBaseMultipliers.begin(), kBaseMultipliers.end(), 2), 4);
    EXPECT_EQ(std::count(kBaseMultipliers.begin(), kBaseMultipliers.end(), 4), 2);
    EXPECT_EQ(std::count(kFreeSpinMultipliers.begin(), kFreeSpinMultipliers.end(), 2), 18);
    // Fixes the order too, which the counts above cannot do.
    EXPECT_EQ(kBaseMultipliers, (std::array<int, 10>{2, 2, 2, 2, 3, 3, 3, 3, 4, 4}));
    // Entries 18 and 19 are read directly, so the free-spin table must keep at least twenty
    // entries with these two in place.
    EXPECT_EQ(kFreeSpinMultipliers[18], 3);
    EXPECT_EQ(kFreeSpinMultipliers[19], 4);
    // The predicates are not interchangeable: zado_check refuses Zado5 and BonusWild, both of
    // which wild_Check accepts, and fix_Check takes Psyche, which is no wild.
    EXPECT_TRUE(zado_check(Zado) && zado_check(Zado4) && !zado_check(Zado5) && !zado_check(BonusWild));
    EXPECT_TRUE(fix_Check(Psyche) && fix_Check(BonusWild) && !fix_Check(Nektar));
}

}  // namespace
}  // namespace psyche
