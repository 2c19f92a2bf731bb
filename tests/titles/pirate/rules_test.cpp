/*
 * Holds the pirate title's rules to a second copy of their printed figures, so that a changed
 * number in the rules fails here until the copy agrees. The strips and the pays are kept as plain
 * numbers, apart from the title's own symbol names, and compared in full. The later tests call the
 * rule functions on small cases: how a spin's options alter the strips, how a line is read, and
 * when the cannon may fire. Each test stands alone, as they share constants only.
 */
#include <gmock/gmock.h>

#include "tests/support/printed.h"
#include "titles/pirate/rules.h"

namespace pirate {
namespace {

// The tables as printed, in play order: each reel's positions 0 to 25.
constexpr const char* kPrintedBase =
    "1 12 7 13 8 11 13 8 12 9 10 6 9 10 11 9 5 5 5 7 11 12 6 7 8 10\n"
    "1 7 10 13 8 9 13 10 11 2 6 11 2 7 5 5 5 6 12 11 6 12 7 8 9 13\n"
    "1 11 6 13 10 7 9 2 12 13 7 8 2 10 5 5 5 9 8 12 13 6 10 11 6 12\n"
    "1 8 9 13 12 6 7 11 2 10 12 9 2 9 10 6 7 11 2 5 5 5 13 8 12 13\n"
    "1 8 6 13 9 10 7 8 11 12 11 13 7 8 6 7 9 10 12 10 5 5 5 13 11 9\n";
constexpr const char* kPrintedBonus =
    "1 9 12 13 10 5 5 5 12 7 9 12 10 13 11 6 8 10 11 8 9 6 7 13 8 11\n"
    "1 6 7 13 12 8 10 11 7 5 5 5 8 12 9 13 8 9 6 13 8 10 9 6 10 7\n"
    "1 7 8 13 11 12 10 11 6 9 13 7 8 10 6 8 12 5 5 5 6 11 9 10 7 13\n"
    "1 8 9 13 6 7 10 13 6 11 8 7 10 12 9 11 12 8 9 5 5 5 10 11 6 12\n"
    "1 12 6 13 7 12 7 8 11 6 13 11 12 9 10 9 11 5 5 5 10 7 8 9 13 6\n";
constexpr const char* kPrintedOpening =
    "1 1 1 7 7 1 6 4 7 9 10 11 8 10 4 11 7 6 5 7 8 9 10 6 4 11\n"
    "5 5 5 7 7 1 8 7 9 11 4 11 6 7 11 2 5 11 7 6 8 10 4 2 10 5\n"
    "2 2 2 7 7 1 3 5 11 3 4 5 6 11 9 5 6 7 8 2 4 8 9 10 2 11\n"
    "4 4 4 7 7 7 2 5 11 8 4 6 9 11 6 10 8 2 4 5 11 7 2 11 5 10\n"
    "3 3 3 7 7 1 7 1 11 4 8 7 11 9 4 5 8 4 11 5 6 10 7 6 11 9\n";
// Differs from the third opening row above in its first three positions alone: 6 7 8 in place of 2
// 2 2.
constexpr const char* kPrintedBonusOpeningReel3 = "6 7 8 7 7 1 3 5 11 3 4 5 6 11 9 5 6 7 8 2 4 8 9 10 2 11\n";

// The pay table as printed: symbol, then the pays for 5, 4, 3 and 2.
constexpr int kPrintedPays[11][5]{
    {1, 200, 60, 20, 2}, {4, 200, 60, 20, 2}, {5, 150, 45, 15, 1}, {6, 120, 36, 12, 0},
    {7, 80, 24, 8, 0},   {8, 60, 18, 6, 0},   {9, 50, 15, 5, 0},   {10, 40, 12, 4, 0},
    {11, 30, 9, 3, 0},   {12, 20, 6, 2, 0},   {13, 10, 3, 1, 0},
};

using Printed = std::vector<std::vector<int>>;

// Copies the fixed-size strips into vectors, the shape the parsed text has. A printed row with a
// number too few or too many then fails the comparison by its length.
Printed asPrinted(const Table& table) {
    Printed reels;
    for (const auto& strip : table) reels.emplace_back(strip.begin(), strip.end());
    return reels;
}

TEST(PirateRules, TheStripsAreTheOnesPrinted) {
    EXPECT_EQ(asPrinted(kBaseStrips), test::printedRows(kPrintedBase));
    EXPECT_EQ(asPrinted(kBonusStrips), test::printedRows(kPrintedBonus));
    EXPECT_EQ(asPrinted(kOpeningStrips), test::printedRows(kPrintedOpening));
    Printed bonusOpening = test::printedRows(kPrintedOpening);
    // Index 2 is reel 3; the other four reels must open the bonus just as they open the base game.
    bonusOpening[2] = test::printedRows(kPrintedBonusOpeningReel3)[0];
    EXPECT_EQ(asPrinted(kBonusOpeningStrips), bonusOpening);
}

TEST(PirateRules, ThePayTableIsTheOnePrinted) {
    for (const auto& row : kPrintedPays) {
        // Column 0 is the symbol, so a count's pay stands at 6 - count: five of a kind in column
        // 1, two in column 4.
        for (int count = 5; count >= 2; --count)
            EXPECT_EQ(kPays.pay(row[0], count), row[6 - count]) << row[0] << " x" << count;
        EXPECT_EQ(kPays.pay(row[0], 1), 0);
    }
    // These two have no row in the printed table, so a line of them must pay nothing at any
    // length.
    for (const int symbol : {Scatter, TreasureMap}) {
        for (int count = 1; count <= 5; ++count) EXPECT_EQ(kPays.pay(symbol, count), 0);
    }
}

TEST(PirateRules, TheTreasureMapTakesTheHookOfItsReelAndRespinsShowNoScatter) {
    const Table plain = stripsFor({});
    EXPECT_EQ(plain, kBaseStrips);
    for (int reel = 0; reel < kReels; ++reel) {
        // Comparing the whole table, not just the changed cell, also proves that the other reels
        // and positions stay as they were.
        Table expected = kBaseStrips;
        expected[reel][kTreasureEntry] = TreasureMap;
        EXPECT_EQ(stripsFor({.treasureReel = reel}), expected) << reel;
        EXPECT_EQ(stripsFor({.bonus = true, .treasureReel = reel})[reel][kTreasureEntry], TreasureMap);
    }
    // A treasure reel is asked for as well, yet the cells below must match the base strips except
    // for their scatters: in a respin the request puts no map on the reel.
    const Table respin = stripsFor({.respin = true, .treasureReel = 2});
    for (int reel = 0; reel < kReels; ++reel) {
        for (int position = 0; position < kStripLength; ++position) {
            const int printed = kBaseStrips[reel][position];
            EXPECT_EQ(respin[reel][position], printed == Scatter ? Hook : printed);
        }
    }
}

// A jackpot's outcome is not steered further, so nothing takes its treasure map away: it never starts the
// bonus, as the reels that hold scatters have none beside the jackpot symbol.
TEST(PirateRules, NoScatterStandsInAWindowWithTheJackpotSymbol) {
    for (int reel = 0; reel < kReels; ++reel) {
        // These are the windows that take in position 0, where each base strip has its only 1. The
        // last top equals the strip's length and wraps to 0; the earlier ones start near the
        // strip's end and run over it.
        for (int top = kStripLength - kRows + 1; top <= kStripLength; ++top) {
            for (int row = 0; row < kRows; ++row)
                EXPECT_NE(kBaseStrips[reel][(top + row) % kStripLength], Scatter) << reel << " " << top;
        }
    }
}

// A line that opens with wilds can be read as a run of wilds or as a run of the symbol after them.
// Two wilds, two parrots and a hook pay 12 as four parrots, against 2 for the two wilds; four
// wilds and a gun pay 60 as wilds, against 30 for five guns.
TEST(PirateRules, LinesPayTheBetterReading) {
    constexpr int W = Wild;
    constexpr int T = TreasureWild;
    const struct {
        slot::PayLine line;
        int symbol, count;
        Money pay;
        // Not the same as paying: five jackpot wilds have a line pay of 0 and are still shown,
        // while two of Pirate1 pay 0 and are not.
        bool shown;
        bool party = false;
    } cases[]{
        {{W, W, W, W, W}, W, 5, 0, true},
        {{W, W, W, Pirate2, Pirate2}, Pirate2, 5, 80, true},
        {{W, W, W, Hook, Telescope}, W, 3, 20, true},
        {{T, W, T, W, T}, T, 5, 200, true},
        {{W, T, W, W, W}, W, 5, 200, true},
        {{Emblem, Emblem, Pirate4, Pirate4, Pirate4}, Emblem, 2, 1, true},
        {{Pirate1, Pirate1, Pirate4, Pirate4, Pirate4}, Pirate1, 2, 0, false},
        {{Pirate2, W, TreasureMap, Pirate2, Pirate2}, Pirate2, 2, 0, false},
        {{W, Scatter, W, W, W}, W, 1, 0, false},
        {{W, W, W, W, Gun}, W, 4, 60, true},
        {{W, W, W, W, Gun}, Gun, 5, 30, true, true},  // the jackpot's run of four pays nothing
        {{W, W, Parrot, Parrot, Hook}, Parrot, 4, 12, true},
        {{W, W, Emblem, Hook, Hook}, Emblem, 3, 15, true},
    };
    for (const auto& c : cases) {
        const slot::Run run = readLine(c.line, c.party);
        EXPECT_EQ(std::tuple(run.symbol, run.count, run.pay, isShown(run)),
                  std::tuple(c.symbol, c.count, c.pay, c.shown))
            << testing::PrintToString(c.line);
    }
    // At a party four leading jackpot wilds win the jackpot too; the line still pays its better reading.
    EXPECT_TRUE(slot::isJackpotLine(slot::PayLine{W, W, W, W, Gun}, true, Wild));
    EXPECT_FALSE(slot::isJackpotLine(slot::PayLine{W, W, W, W, Gun}, false, Wild));
    // A treasure wild continues a run of wilds for the line's pay, but it does not count towards
    // the jackpot, even at a party.
    EXPECT_FALSE(slot::isJackpotLine(slot::PayLine{W, T, W, W, W}, true, Wild));
}

TEST(PirateRules, TheCannonFiresOnWinsFromFiftyLineBetsOrThirtyInTheBonusUpToThreeHundred) {
    const struct {
        // In chips at a line bet of 100, so 5'000 is fifty line bets. The lower bound is included
        // and the upper is not: 29'999 fires, 30'000 does not.
        Money win;
        bool bonus, fires;
    } cases[]{{4'999, false, false}, {5'000, false, true}, {29'999, false, true}, {30'000, false, false},
              {2'999, true, false},  {3'000, true, true},  {29'999, true, true},  {30'000, true, false}};
    for (const auto& c : cases) EXPECT_EQ(cannonMayFire(c.win, 100, c.bonus), c.fires) << c.win << c.bonus;
}

TEST(PirateRules, TheCannonAndTheModesChancesAreTheOnesPrinted) {
    // Compared entry by entry, so the repeats matter as much as the values: seven 2s, five 3s and
    // three 4s.
    EXPECT_EQ(kCannonTable, (std::array<int, 15>{2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4}));
    const struct {
        const Chances& chances;
        std::array<int, 10> wildFixCount;
        int treasure, lineWild, cannon;
    } modes[]{{kNormalChances, {3, 3, 3, 3, 3, 4, 4, 4, 4, 5}, 2, 22, 1},
              {kBonusChances, {5, 5, 5, 3, 3, 4, 4, 4, 4, 5}, 1, 5, 1}};
    // The bonus differs from normal play in the first three fix counts, 5 in place of 3, and in
    // the treasure and line wild figures; the cannon's is 1 in both.
    for (const auto& mode : modes) {
        EXPECT_EQ(mode.chances.wildFixCount, mode.wildFixCount);
        EXPECT_EQ(
            std::tuple(mode.chances.treasureChance, mode.chances.lineWildChance, mode.chances.cannonChance),
            std::tuple(mode.treasure, mode.lineWild, mode.cannon));
    }
}

}  // namespace
}  // namespace pirate
