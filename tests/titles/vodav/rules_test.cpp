/*
 * Holds the game's constant tables and line-reading rules to values written out by hand. The first
 * tests compare strips, scatter placement and pay table with literal copies, so changing a
 * constant means changing its copy here too. The later ones pass hand-built lines through
 * readLine, replace the roses on a strip, and drive the steering functions with a fake outcome
 * whose answers never change. No test shares state with another, so they can run in any order.
 */
#include <gmock/gmock.h>

#include "tests/support/printed.h"
#include "titles/vodav/rules.h"

namespace vodav {
namespace {

// The tables as the rules print them, each reel from position 0.
TEST(VodavRules, TheStripsAreThePrintedOnesInPlayOrder) {
    // Each text row is one reel of 26 symbols, and the whole table is compared at once, so both a
    // changed symbol and two swapped ones fail.
    EXPECT_EQ(kOpeningStrips, test::printedTable<Table>(R"(
        8 6 1 2 9 3 5 3 11 7 4 9 5 3 10 9 6 7 2 3 8 4 7 6 4 11
        6 11 1 11 2 4 5 7 4 5 10 8 2 9 3 11 7 6 10 7 11 8 10 6 5 2
        9 11 1 11 2 3 9 5 4 11 5 6 8 7 4 6 8 10 2 8 11 10 3 4 11 6
        7 11 1 11 2 9 11 4 10 5 9 3 6 8 9 4 11 6 7 4 8 5 3 10 6 2
        9 11 1 2 9 11 5 7 2 8 3 6 10 8 11 10 3 5 6 7 2 5 8 4 3 4)"));
    EXPECT_EQ(kStrips, test::printedTable<Table>(R"(
        10 11 1 3 6 9 10 8 5 3 11 3 4 10 11 9 4 5 12 6 7 5 8 4 7 8
        10 8 1 7 10 11 2 7 8 3 4 8 9 6 4 5 7 4 3 9 12 6 10 5 11 2
        10 4 1 11 5 6 7 10 6 7 2 8 9 3 12 9 4 5 6 7 4 8 9 3 2 11
        4 7 1 8 7 4 10 6 2 11 8 9 5 6 3 11 2 5 3 10 12 9 2 7 5 3
        9 10 1 6 11 8 12 3 5 11 9 7 10 11 3 4 10 6 4 5 3 9 8 6 7 5)"));
    EXPECT_EQ(kFreeSpinStrips, test::printedTable<Table>(R"(
        9 8 1 11 9 4 6 7 9 3 10 4 6 3 10 6 11 3 4 7 5 10 8 5 7 12
        8 11 1 5 9 6 10 7 8 5 7 6 10 4 8 11 9 10 3 9 11 3 4 5 7 12
        9 10 1 3 10 11 6 9 10 7 11 8 9 3 5 11 4 6 8 12 4 6 3 7 4 5
        4 3 1 10 8 11 5 7 10 11 3 9 4 5 3 6 7 9 8 4 5 12 8 6 7 11
        3 9 1 4 11 9 10 11 8 5 6 3 10 4 6 7 8 10 6 5 7 12 9 11 5 8)"));
    // Printed as position 0 of the base and the free-spin set, then positions 1 to 25.
    const char* display[kReels]{
        "4 9  1 102 7 7 7 9 11 11 9 4 6 9 7 8 10 4 5 10 7 8 11 11 5 6 11",
        "2 8  1 103 7 7 5 6 11 10 6 10 7 4 8 9 4 3 11 9 11 11 6 7 9 11 7",
        "2 7  1 101 7 7 10 3 7 5 6 8 11 9 7 10 4 7 8 11 5 10 4 11 5 6 8",
        "2 6  1 104 7 7 6 11 3 9 10 11 4 7 11 8 11 5 10 5 11 6 10 8 7 8 9",
        "3 5  1 105 7 7 11 8 4 8 6 4 8 11 9 5 10 11 9 5 11 6 7 10 9 7 11",
    };
    // The free-spin display set must equal the base one except at position 0, as on the first
    // reel, where the base shows 4 and the free spins 9.
    const Table free = freeSpinDisplayStrips();
    for (int reel = 0; reel < kReels; ++reel) {
        // Each row holds 27 numbers for 26 positions. The stream must be read in order: the two
        // alternatives for position 0 first, then the symbols both sets share.
        std::istringstream in(display[reel]);
        int base = 0, freeFirst = 0;
        in >> base >> freeFirst;
        EXPECT_EQ(kDisplayStrips[reel][0], base);
        EXPECT_EQ(free[reel][0], freeFirst);
        for (int k = 1; k < kStripLength; ++k) {
            // Reset on each turn, so a row that runs short compares as 0 instead of repeating the
            // symbol before it.
            int symbol = 0;
            in >> symbol;
            EXPECT_EQ(kDisplayStrips[reel][k], symbol) << reel << ", " << k;
            EXPECT_EQ(free[reel][k], symbol) << reel << ", " << k;
        }
    }
}

TEST(VodavRules, ScattersStandOnTheMiddleReelsAtMostOneInAWindow) {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int k = 0; k < kStripLength; ++k) {
            int scatters = 0;
            // The strip is a ring: a window starting at its last position takes its next row from
            // position 0, so two scatters near opposite ends would count together.
            for (int row = 0; row < kRows; ++row)
                scatters += kStrips[reel][(k + row) % kStripLength] == Scatter;
            EXPECT_LE(scatters, reel >= 1 && reel <= 3 ? 1 : 0) << reel << ", " << k;
        }
        // The whole strip is searched, not window by window, since free spins must not show a
        // scatter on any reel.
        for (const int symbol : kFreeSpinStrips[reel]) EXPECT_NE(symbol, Scatter);
    }
}

TEST(VodavRules, ThePayTableIsThePrintedOne) {
    const struct {
        int symbol;
        // Pays for runs of two, three, four and five, so a run of three hearts is pays[3 - 2] =
        // 10. Five jackpots are priced at 180 here, though readLine gives that line a pay of 0 and
        // flags the jackpot instead.
        std::array<int, 4> pays;
    } printed[]{
        {Jackpot, {2, 18, 54, 180}}, {Vodav, {1, 12, 36, 120}},  {Heart, {0, 10, 30, 100}},
        {Smile, {0, 7, 21, 70}},     {Promise, {0, 6, 18, 60}},  {Tear, {0, 5, 15, 50}},
        {Ace, {0, 4, 12, 40}},       {King, {0, 3, 9, 30}},      {Queen, {0, 2, 6, 20}},
        {Jack, {0, 1, 3, 10}},       {WildX1, {2, 18, 54, 180}}, {Scatter, {0, 0, 0, 0}},
    };
    for (const auto& row : printed) {
        for (int count = 2; count <= 5; ++count) {
            EXPECT_EQ(kPays.pay(row.symbol, count), row.pays[count - 2]) << row.symbol << " x" << count;
        }
    }
}

TEST(VodavRules, ALineIsReadAsSubstitutedOrAsAWildRunWhicheverPaysMore) {
    constexpr int x1 = WildX1, x2 = WildX2, x3 = WildX3, x4 = WildX4, x8 = WildX8;
    // Multipliers above x1 add up rather than multiply: two x4 among the queens make 20 x 8 = 160.
    // The three x8 leading to a jack would give 3 x 24 = 72 as four jacks, but 18 x 24 = 432 as
    // wilds, so the wild run wins.
    const struct {
        slot::PayLine line;
        int symbol, count;
        // The pay is the table's price before the multipliers, the total the amount after them.
        Money pay, total;
        // Defaults let a row name these only where they matter. With party set, four jackpots
        // already win the jackpot.
        bool party = false, jackpot = false;
    } cases[]{
        // x2 and x3 make x5; the wild run of two (10 with its multipliers) loses.
        {{x2, x3, Heart, Heart, Heart}, Heart, 5, 100, 500},
        {{x1, x1, x1, x1, x1}, x1, 5, 180, 180},
        {{x1, x2, Jack, Jack, Ace}, Jack, 4, 3, 6},
        {{x1, Jack, Jack, Ace, Ace}, Jack, 3, 1, 1},
        // Three x8 pay more as a wild run than with the jack they lead to.
        {{x8, x8, x8, Jack, Scatter}, x8, 3, 18, 432},
        {{x4, Queen, x4, Queen, Queen}, Queen, 5, 20, 160},
        // A wild run counts its own multipliers alone: the x8 past the jack is no part of it (18 x 6 loses).
        {{x2, x2, x2, Jack, x8}, Jack, 5, 10, 140},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, Jackpot, 5, 0, 0, false, true},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Ace}, Jackpot, 4, 54, 54},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Ace}, Jackpot, 4, 0, 0, true, true},
        {{x1, Jackpot, Jackpot, Jackpot, Jackpot}, Jackpot, 5, 180, 180},
        {{Vodav, Vodav, Ace, Ace, Ace}, Vodav, 2, 1, 1},
        {{Heart, Heart, Ace, Ace, Ace}, Heart, 2, 0, 0},
        {{x3, Scatter, Heart, Heart, Heart}, x3, 1, 0, 0},
        {{Scatter, Scatter, Scatter, Ace, Ace}, Scatter, 1, 0, 0},
        // A rose left without a value is an x1 wild past the first reel.
        {{Ace, Rose, Ace, King, King}, Ace, 3, 4, 4},
    };
    for (const auto& c : cases) {
        const LineRead read = readLine(c.line, c.party);
        // The message prints the line but not the party flag, so the two rows of four jackpots and
        // an ace are told apart only by their expected values.
        EXPECT_EQ(std::tuple(read.symbol, read.count, read.pay, read.total(), read.jackpot),
                  std::tuple(c.symbol, c.count, c.pay, c.total, c.jackpot))
            << testing::PrintToString(c.line);
    }
}

// Two hearts fail because the table gives them 0, while two of the top symbols or of the wilds are
// paid.
TEST(VodavRules, TwoOfTheTopSymbolsAreAHitAndOfOthersAreNot) {
    EXPECT_TRUE(readLine(slot::PayLine{Vodav, Vodav, Ace, Ace, Ace}, false).isHit());
    EXPECT_TRUE(readLine(slot::PayLine{Jackpot, Jackpot, Ace, Ace, Ace}, false).isHit());
    EXPECT_TRUE(readLine(slot::PayLine{WildX2, WildX3, Scatter, Ace, Ace}, false).isHit());
    EXPECT_FALSE(readLine(slot::PayLine{Heart, Heart, Ace, Ace, Ace}, false).isHit());
}

TEST(VodavRules, RosesTakeTheirSpinsValuesAndDroppedOnesAreNeverX8) {
    RoseValues roses{};
    // One value for all roses means the check below need not know which rose takes which entry.
    for (auto& reel : roses) reel.fill(WildX3);
    const Table strips = withRoses(kStrips, roses);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int k = 0; k < kStripLength; ++k) {
            // Replacing roses must leave every other symbol where it was.
            EXPECT_EQ(strips[reel][k], kStrips[reel][k] == Rose ? WildX3 : kStrips[reel][k]);
        }
    }
    int x8 = 0;
    for (const int value : kRoseValues) {
        x8 += value == WildX8;
        // Checked for the x8 entry as well, which must therefore come out as some other value.
        EXPECT_NE(randomWildValue(value), WildX8);
    }
    EXPECT_EQ(x8, 1);
}

// A cut of a hit or of a trigger that keeps finding one gives up after 100 re-draws, and the last stays.
TEST(VodavRules, ACutOfAHitOrATriggerGivesUpAfterAHundredRedraws) {
    // The same stuck outcome is run through both steering functions, and the counter starts afresh
    // for each.
    for (const bool trigger : {false, true}) {
        int redraws = 0;
        const slot::Outcome stuck{.redraw = [&] { ++redraws; },
                                  .isHit = [] { return true; },
                                  .isFreeSpin = [=] { return trigger; },
                                  .isJackpot = [] { return false; }};
        core::Random random(7);
        // A ratio of 0 cuts every hit and every trigger.
        trigger ? slot::steerFreeSpins(stuck, 0, kModuli, random)
                : slot::steerHits(stuck, 0, kModuli, random);
        // An exact count, so stopping one draw early or late fails too.
        EXPECT_EQ(redraws, 100) << (trigger ? "trigger" : "hit");
    }
}

// Each line pays the better of its two reads with their multipliers, in line bets before them.
TEST(VodavRules, ALinePaysTheBetterOfItsTwoReads) {
    constexpr int x1 = WildX1, x2 = WildX2, x3 = WildX3;
    const struct {
        slot::PayLine line;
        bool party;
        int symbol, count;
        Money pay, total;
        // The hit is stated apart from the pay because one does not follow from the other: five
        // jackpots and two unreplaced roses are hits with a pay of 0.
        bool hit, jackpot;
    } cases[]{
        // x2 and x3 add up to x5 over the hearts; the two wilds alone would make 10.
        {{x2, x3, Heart, Heart, Heart}, false, Heart, 5, 100, 500, true, false},
        {{x1, x1, x1, x1, x1}, false, x1, 5, 180, 180, true, false},  // wilds, never the jackpot
        {{x1, Jackpot, Jackpot, Jackpot, Jackpot}, false, Jackpot, 5, 180, 180, true, false},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, false, Jackpot, 5, 0, 0, true, true},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Ace}, true, Jackpot, 4, 0, 0, true, true},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Ace}, false, Jackpot, 4, 54, 54, true, false},
        {{Vodav, Vodav, Ace, King, Queen}, false, Vodav, 2, 1, 1, true, false},
        {{Heart, Heart, Ace, King, Queen}, false, Heart, 2, 0, 0, false, false},
        {{x2, Scatter, Heart, Heart, Heart}, false, x2, 1, 0, 0, false, false},  // a scatter ends the run
        {{Heart, x1, x2, Ace, King}, false, Heart, 3, 10, 20, true, false},      // x1 adds nothing
        {{Heart, x1, Heart, Ace, King}, false, Heart, 3, 10, 10, true, false},
        {{Rose, Rose, Ace, King, Queen}, false, Rose, 2, 0, 0, true, false},  // an unreplaced rose
        {{Ace, Rose, Ace, King, Queen}, false, Ace, 3, 4, 4, true, false},
    };
    for (const auto& c : cases) {
        const LineRead read = readLine(c.line, c.party);
        const std::string name = testing::PrintToString(c.line);
        // A rose on the first reel leads the run as its own symbol, while past it a rose stands in
        // for the leading one.
        EXPECT_EQ(read.symbol, c.symbol) << name;
        EXPECT_EQ(read.count, c.count) << name;
        EXPECT_EQ(read.pay, c.pay) << name;
        // Three hearts with an x1 and an x2 among them total 10 x 2 = 20. With the x1 alone they
        // stay at 10.
        EXPECT_EQ(read.total(), c.total) << name;
        EXPECT_EQ(read.isHit(), c.hit) << name;
        EXPECT_EQ(read.jackpot, c.jackpot) << name;
    }
}

}  // namespace
}  // namespace vodav
