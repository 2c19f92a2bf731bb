/*
 * Checks the reel strips, strip choice, pay table, line reading and wild reels of the Pinocchio
 * rules against expected values written out by hand. The listed strips run from the top of a reel
 * down, while play walks them backwards, so the first tests pin that reversal before later ones
 * look at windows. From there the tests hand the rule functions small lines or windows built in
 * place, so they need no machine, random draw or order among themselves.
 */
#include <gmock/gmock.h>

#include "tests/support/printed.h"
#include "titles/pinocchio/rules.h"

namespace pinocchio {
namespace {

// In the readings below G, P and F each stand in for other symbols, while S ends another symbol's
// run and pays nothing.
constexpr int G = Geppetto;
constexpr int P = PinocchioWild;
constexpr int F = Fairy;
constexpr int S = Scatter;

// The strips as the game's tables list them, each reel from the top down.
const char* const kPrinted[][kReels]{
    {"1 8 11 3 3 3 10 8 3 4 4 4 5 5 5 6 6 6 7 7 7 8 9 10 11 9",
     "1 9 11 5 5 5 2 7 7 7 10 3 3 3 8 9 2 10 11 4 4 4 6 6 6 8",
     "1 6 6 6 10 9 4 4 4 8 10 13 7 7 7 2 5 5 5 9 11 2 8 3 3 3",
     "1 10 4 4 4 2 11 6 6 6 2 3 3 3 5 5 5 7 7 7 2 8 9 10 11 9",
     "1 10 9 3 3 3 11 10 8 11 4 4 4 8 5 5 5 9 6 6 6 7 7 7 11 8"},
    {"1 7 7 7 11 4 4 4 9 10 5 5 5 8 11 3 3 3 10 8 3 6 6 6 8 9",
     "1 3 3 3 9 11 5 5 5 7 7 7 10 2 8 9 10 11 4 4 4 2 8 6 6 6",
     "1 4 4 4 3 3 3 6 6 6 2 9 8 10 11 7 7 7 2 5 5 5 9 13 10 8",
     "1 8 9 2 10 11 2 6 6 6 3 3 3 5 5 5 4 4 4 7 7 7 2 10 11 9",
     "1 10 4 4 4 7 7 7 9 3 3 3 11 10 8 11 5 5 5 8 9 6 6 6 11 8"},
    {"1 9 6 6 6 8 11 3 3 3 10 8 3 4 4 4 5 5 5 8 9 10 7 7 7 11",
     "1 4 4 4 9 11 2 5 5 5 10 7 7 7 3 3 3 8 9 2 10 11 6 6 6 8",
     "1 7 7 7 6 6 6 10 9 4 4 4 2 8 10 13 5 5 5 9 11 2 8 3 3 3",
     "1 4 4 4 2 6 6 6 10 11 2 5 5 5 7 7 7 2 8 9 10 3 3 3 11 9",
     "1 9 8 6 6 6 11 8 3 3 3 11 10 8 11 4 4 4 5 5 5 10 9 7 7 7"},
    {"1 5 5 5 7 7 7 8 4 4 4 10 8 9 11 10 12 12 12 9 10 11 12 6 6 6",
     "1 12 8 5 5 5 11 6 6 6 9 11 7 7 7 8 12 12 12 10 8 9 10 4 4 4",
     "1 9 8 6 6 6 11 4 4 4 7 7 7 12 10 11 12 12 12 5 5 5 11 8 9 10",
     "1 7 7 7 9 5 5 5 9 11 8 9 10 12 8 10 12 12 12 11 4 4 4 6 6 6",
     "1 11 12 4 4 4 11 6 6 6 9 10 8 11 7 7 7 12 12 12 5 5 5 8 9 10"},
    {"1 1 1 11 11 10 10 10 10 9 9 9 9 8 8 8 7 7 6 6 5 5 4 4 3 3",
     "3 3 3 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3",
     "4 5 6 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3",
     "7 8 9 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3",
     "10 11 11 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3"},
};
// The same entries as the second reel of the last set in kPrinted. Reels 1 to 4 of the bonus
// showcase all use it, and reel 0 differs in one entry.
constexpr const char* kBonusShowcaseReel = "3 3 3 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3";

using Strip = std::array<int, kStripLength>;

TEST(PinocchioRules, TheStripsAreTheTablesAndPlayInReverseFromEntryTwo) {
    // The order must match the sets of kPrinted, since one index walks both.
    const Table* tables[]{&kBase1, &kBase2, &kBase3, &kFreeSpin, &kShowcase};
    for (int set = 0; set < 5; ++set) {
        for (int reel = 0; reel < kReels; ++reel) {
            const auto listed = test::printedTable<Strip>(kPrinted[set][reel]);
            EXPECT_EQ((*tables[set])[reel], listed) << set << " " << reel;
            const Table play = inPlayOrder(*tables[set]);
            // 54 is two strips of 26 plus 2, which keeps the index positive for every p. Play
            // position 0 is listed entry 2, positions 1 and 2 are entries 1 and 0, and position 3
            // wraps to entry 25.
            for (int p = 0; p < kStripLength; ++p)
                EXPECT_EQ(play[reel][p], listed[(54 - p) % kStripLength]) << set << " " << reel << " " << p;
        }
    }
    auto bonus = test::printedTable<Strip>(kBonusShowcaseReel);
    for (int reel = 1; reel < kReels; ++reel) EXPECT_EQ(kBonusShowcase[reel], bonus) << reel;
    // Entry 12 is the strip's only 2. The first reel carries a 9 there, and none of the first
    // reels in kPrinted holds a 2 either.
    bonus[12] = 9;
    EXPECT_EQ(kBonusShowcase[0], bonus);
}

// A reel at stop s shows, from the top down, the listed entries t, t + 1 and t + 2 with t = 26 - s.
TEST(PinocchioRules, AReelShowsThreeListedEntriesFromTheTopDown) {
    const slot::Strips strips(inPlayOrder(kBase1));
    for (int stop = 0; stop < kStripLength; ++stop) {
        const slot::Window window = strips.window(slot::Stops{stop, stop, stop, stop, stop}, kRows);
        // The outer remainder matters at stop 0, where 26 - 0 must become entry 0. At stop 1 the
        // top is entry 25 and the two cells below it wrap to entries 0 and 1.
        const int top = (kStripLength - stop) % kStripLength;
        for (int reel = 0; reel < kReels; ++reel) {
            // Window rows count from the bottom, so k = 0, the top cell, is row kRows - 1.
            for (int k = 0; k < kRows; ++k)
                EXPECT_EQ(window[reel][kRows - 1 - k], kBase1[reel][(top + k) % kStripLength]) << stop;
        }
    }
    // The opening screen.
    const slot::Window opening = slot::Strips(inPlayOrder(kShowcase)).window({}, kRows);
    // With all reels at stop 0 the window shows listed entries 0 to 2, so row 2 holds the first
    // entry of the strip.
    EXPECT_EQ(opening[0][2], G);
    EXPECT_EQ(opening.countOnReel(Puppet, 1), 3);
    EXPECT_EQ((std::array{opening[2][2], opening[2][1], opening[2][0]}),
              (std::array<int, 3>{Cricket, Fox, Cat}));
    EXPECT_EQ((std::array{opening[4][2], opening[4][1], opening[4][0]}),
              (std::array<int, 3>{Queen, Jack, Jack}));
    // Each bonus showcase reel begins with three 3s, which fill all 5 x 3 cells.
    EXPECT_EQ(slot::Strips(inPlayOrder(kBonusShowcase)).window({}, kRows).count(Puppet), 15);
}

TEST(PinocchioRules, TheSetFollowsTheShowcasesTheModeAndThePaidSpins) {
    // The first three cases keep 15 paid spins, which alone would choose Base2, to show that
    // either showcase and free spins outrank the count, in that order. The rest sit on both sides
    // of the steps at 10 and 20.
    const struct {
        bool showcase, bonusShowcase, freeSpins;
        int paid;
        StripSet set;
    } cases[]{
        {true, true, true, 15, StripSet::Showcase},   {false, true, true, 15, StripSet::BonusShowcase},
        {false, false, true, 15, StripSet::FreeSpin}, {false, false, false, 0, StripSet::Base1},
        {false, false, false, 9, StripSet::Base1},    {false, false, false, 10, StripSet::Base2},
        {false, false, false, 19, StripSet::Base2},   {false, false, false, 20, StripSet::Base3},
        {false, false, false, 29, StripSet::Base3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseStrips(c.showcase, c.bonusShowcase, c.freeSpins, c.paid), c.set) << c.paid;
    // Comparing addresses checks that the table itself is handed back, not a copy of it.
    EXPECT_EQ(&listedStrips(StripSet::Base3), &kBase3);
}

TEST(PinocchioRules, PayTable) {
    const struct {
        int symbol;
        std::array<int, 4> pays;  // for 2 to 5
    } rows[]{
        {G, {2, 15, 45, 150}},  {Puppet, {1, 9, 27, 90}}, {Cricket, {1, 7, 21, 70}}, {Fox, {1, 7, 21, 70}},
        {Cat, {0, 5, 15, 50}},  {Donkey, {0, 5, 15, 50}}, {Ace, {0, 4, 12, 40}},     {King, {0, 3, 9, 30}},
        {Queen, {0, 2, 6, 20}}, {Jack, {0, 1, 3, 10}},    {S, {0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        for (int count = 2; count <= 5; ++count) {
            // Only the first cell holds the row's symbol. The count is passed in, so the Jacks
            // behind it must not alter the pay.
            const slot::PayLine line{row.symbol, Jack, Jack, Jack, Jack};
            EXPECT_EQ(payOf(line, count, false).pay, row.pays[count - 2]) << row.symbol << " x" << count;
        }
        EXPECT_EQ(payOf(slot::PayLine{row.symbol, 0, 0, 0, 0}, 1, false).pay, 0);
    }
    // The other two wilds pay by Geppetto's row: 15 for three, 45 for four.
    EXPECT_EQ(payOf(slot::PayLine{P, 0, 0, 0, 0}, 3, false).pay, 15);
    EXPECT_EQ(payOf(slot::PayLine{F, 0, 0, 0, 0}, 4, false).pay, 45);
    EXPECT_EQ(kFairyMultipliers, (std::array<int, 10>{2, 2, 2, 2, 2, 2, 3, 3, 3, 4}));
}

// A line that opens with wilds can be read as a run of wilds or as a run of the first other
// symbol, and the higher pay wins. Three wilds then a Cricket pay 21 as four Crickets, not 15 as
// three wilds.
TEST(PinocchioRules, ALinePaysTheBetterReadingWithItsFairiesRowMultipliers) {
    // Row 1 multiplies by 3, rows 0 and 2 by 2.
    constexpr RowMultipliers kRows3{2, 3, 2};
    constexpr slot::PayLine kMiddle{1, 1, 1, 1, 1};
    constexpr slot::PayLine kV{2, 1, 0, 1, 2};
    // Multipliers of the fairies add up, and extra is what they bring beyond the plain pay: pay x
    // (sum - 1). Jack, F, Jack, Jack, Jack on the middle row pays 10 with a multiplier of 3, so
    // extra is 20. Five G give the jackpot in place of a line pay; with party set, four G give it
    // on top of their 45.
    const struct {
        slot::PayLine line;
        slot::PayLine rows;
        int count;
        Money pay, extra;
        bool party = false, jackpot = false;
    } cases[]{
        {{Puppet, Puppet, F, Puppet, Puppet}, kMiddle, 5, 90, 180},
        {{G, G, G, Cricket, Donkey}, kMiddle, 4, 21, 0},
        {{F, F, F, Cricket, Donkey}, kMiddle, 4, 21, 21 * 5},  // fairies on reels 2 and 3: 3 + 3
        {{F, F, F, Cricket, Donkey}, kV, 4, 21, 21 * 4},       // on rows 1 and 0 there: 3 + 2
        {{G, G, G, G, G}, kMiddle, 5, 0, 0, false, true},
        {{G, G, G, G, Jack}, kMiddle, 4, 45, 0},  // four wilds beat five jacks
        {{G, G, G, G, Jack}, kMiddle, 4, 45, 0, true, true},
        {{S, G, G, G, G}, kMiddle, 5, 0, 0},  // the run goes on, but a scatter pays nothing
        {{Puppet, G, S, Puppet, Puppet}, kMiddle, 2, 1, 0},
        {{Cat, P, G, Jack, Jack}, kMiddle, 3, 5, 0},
        {{P, Cat, Jack, Jack, Jack}, kMiddle, 2, 0, 0},
        {{Jack, F, Jack, Jack, Jack}, kMiddle, 5, 10, 20},
        {{Ace, Ace, Ace, Ace, King}, kMiddle, 4, 12, 0},
        {{G, P, F, King, Queen}, kMiddle, 3, 15, 30},  // the wilds' 15 beat the kings' 9
    };
    for (const auto& c : cases) {
        const LineRead read = readLine(c.line, c.rows, kRows3, c.party);
        EXPECT_EQ(std::tuple(read.count, read.pay, read.extra(), read.jackpot),
                  std::tuple(c.count, c.pay, c.extra, c.jackpot))
            << testing::PrintToString(c.line);
    }
}

// A reel counts only when all its cells show one animal, and it turns wild only if another reel is
// full of the same animal. Two different pairs can turn at once, as in C, C, O, X, X.
TEST(PinocchioRules, TwoReelsOfOneAnimalTurnWild) {
    const auto window = [](std::initializer_list<std::array<int, kRows>> reels) {
        slot::Window w(kReels, kRows);
        int reel = 0;
        for (const auto& cells : reels) {
            // The cells go in by window row, bottom first. The full reels read the same either way
            // up.
            for (int row = 0; row < kRows; ++row) w[reel][row] = cells[row];
            ++reel;
        }
        return w;
    };
    using R = std::array<bool, kReels>;
    constexpr std::array<int, kRows> C{Cricket, Cricket, Cricket};
    constexpr std::array<int, kRows> X{Fox, Fox, Fox};
    constexpr std::array<int, kRows> O{Jack, Ace, King};
    constexpr std::array<int, kRows> Mixed{Cricket, Fox, Cat};
    EXPECT_EQ(fixedWildReels(window({C, O, C, O, O})), (R{true, false, true, false, false}));
    EXPECT_EQ(fixedWildReels(window({C, O, O, O, O})), R{});
    EXPECT_EQ(fixedWildReels(window({C, C, O, X, X})), (R{true, true, false, true, true}));
    // One full reel of Crickets and one of Foxes make no pair, and the mixed reels add nothing to
    // either.
    EXPECT_EQ(fixedWildReels(window({C, X, Mixed, Mixed, O})), R{});
}

}  // namespace
}  // namespace pinocchio
