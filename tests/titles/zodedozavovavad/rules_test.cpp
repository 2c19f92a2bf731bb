/*
 * Checks a slot game's rule data and rule functions against copies of the printed tables written
 * out here. The copies keep the printed order: reel entries downwards, rows from the top, pays
 * from five of a kind to two. The strips and lines under test count rows from the bottom, so the
 * tests convert indices before they compare. Later tests feed hand-made lines, windows and draws
 * to the pricing, penguin, bonus and fishing functions. Randomness comes in through a callable,
 * which keeps the outcomes repeatable, and each test builds its own data, so their order doesn't
 * matter.
 */
#include <gmock/gmock.h>

#include <random>

#include "titles/zodedozavovavad/rules.h"

namespace zodedozavovavad {
namespace {

// The tables as printed: entries 0 to 39 of each reel.
constexpr int kPrintedNormal[kReels][kStripLength]{
    {1, 8, 10, 3, 9, 100, 9, 10, 7, 4,  3, 6, 8, 6, 9, 100, 5, 7, 9, 10,
     8, 4, 5,  6, 7, 10,  5, 4,  6, 10, 5, 7, 3, 9, 8, 6,   3, 8, 7, 4},
    {1, 5, 9,  10, 3, 8, 7, 9, 2, 10, 8, 5,  7, 10, 8, 100, 9, 6, 3, 2,
     4, 5, 10, 6,  3, 7, 4, 8, 6, 9,  3, 10, 5, 7,  4, 8,   6, 4, 9, 7},
    {1, 5, 7,  8, 10, 3, 2, 8, 6,  4, 9, 8, 6, 7, 4,  100, 8,   5, 10, 9,
     3, 4, 10, 6, 2,  5, 4, 6, 10, 9, 6, 2, 7, 3, 10, 9,   100, 7, 3,  5},
    {1,  6, 8, 9, 5, 6, 10, 9, 7, 8, 9,  2, 6, 4, 3, 100, 5, 4, 8, 7,
     10, 5, 3, 2, 9, 7, 6,  4, 3, 8, 10, 2, 5, 9, 7, 8,   5, 4, 3, 10},
    {1,  9, 3, 7, 10, 9,  8, 100, 7, 5, 1, 10, 6, 9, 4, 100, 3, 6, 5, 4,
     10, 6, 9, 8, 7,  10, 4, 6,   5, 7, 8, 10, 9, 1, 8, 7,   5, 3, 4, 8},
};
// Differs from the normal table only within entries 0 to 3 of each reel, the four rows on show at
// stop 0. From entry 4 on the two must stay equal.
constexpr int kPrintedDisplay[kReels][kStripLength]{
    {7, 1, 4, 9, 9, 100, 9, 10, 7, 4,  3, 6, 8, 6, 9, 100, 5, 7, 9, 10,
     8, 4, 5, 6, 7, 10,  5, 4,  6, 10, 5, 7, 3, 9, 8, 6,   3, 8, 7, 4},
    {3, 2, 5,  100, 3, 8, 7, 9, 2, 10, 8, 5,  7, 10, 8, 100, 9, 6, 3, 2,
     4, 5, 10, 6,   3, 7, 4, 8, 6, 9,  3, 10, 5, 7,  4, 8,   6, 4, 9, 7},
    {201, 201, 201, 201, 10, 3, 2, 8, 6,  4, 9, 8, 6, 7, 4,  100, 8,   5, 10, 9,
     3,   4,   10,  6,   2,  5, 4, 6, 10, 9, 6, 2, 7, 3, 10, 9,   100, 7, 3,  5},
    {4,  2, 6, 100, 5, 6, 10, 9, 7, 8, 9,  2, 6, 4, 3, 100, 5, 4, 8, 7,
     10, 5, 3, 2,   9, 7, 6,  4, 3, 8, 10, 2, 5, 9, 7, 8,   5, 4, 3, 10},
    {8,  1, 3, 10, 10, 9,  8, 100, 7, 5, 1, 10, 6, 9, 4, 100, 3, 6, 5, 4,
     10, 6, 9, 8,  7,  10, 4, 6,   5, 7, 8, 10, 9, 1, 8, 7,   5, 3, 4, 8},
};
// The bonus table's changes: reel (from 0), entry, symbol.
constexpr int kPrintedBonusChanges[][3]{{1, 4, 100}, {1, 8, 6}, {1, 10, 3}, {1, 19, 9}, {3, 7, 100}};
// Rows from the top, 0 being the top visible row.
constexpr int kPrintedLines[40][kReels]{
    {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {0, 0, 0, 1, 2}, {3, 3, 3, 2, 1},
    {1, 1, 1, 2, 3}, {2, 2, 2, 1, 0}, {0, 1, 2, 2, 2}, {3, 2, 1, 1, 1}, {2, 1, 0, 0, 0}, {1, 2, 3, 3, 3},
    {0, 1, 2, 1, 0}, {3, 2, 1, 2, 3}, {2, 1, 0, 1, 2}, {1, 2, 3, 2, 1}, {0, 1, 2, 3, 3}, {3, 2, 1, 0, 0},
    {3, 3, 2, 1, 0}, {0, 0, 1, 2, 3}, {1, 0, 1, 2, 3}, {2, 3, 2, 1, 0}, {3, 2, 1, 0, 1}, {0, 1, 2, 3, 2},
    {0, 0, 1, 2, 2}, {3, 3, 2, 1, 1}, {1, 1, 2, 3, 3}, {2, 2, 1, 0, 0}, {1, 2, 1, 0, 1}, {2, 1, 2, 3, 2},
    {1, 0, 1, 2, 1}, {2, 3, 2, 1, 2}, {0, 1, 1, 1, 0}, {3, 2, 2, 2, 3}, {1, 0, 0, 0, 1}, {2, 3, 3, 3, 2},
    {1, 2, 2, 2, 1}, {2, 1, 1, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2},
};
// Symbol, then the pays of runs of 5, 4, 3 and 2 (the jackpot symbol's five win the jackpot).
constexpr int kPrintedPays[][5]{
    {1, 0, 54, 18, 1}, {100, 180, 54, 18, 1}, {3, 130, 39, 13, 0}, {4, 110, 33, 11, 0}, {5, 90, 27, 9, 0},
    {6, 80, 24, 8, 0}, {7, 60, 18, 6, 0},     {8, 40, 12, 4, 0},   {9, 20, 6, 2, 0},    {10, 10, 3, 1, 0},
};

TEST(ZodedOzavovavadRules, TheStripsHoldThePrintedTablesReadFromEntryFortyThreeDown) {
    const StripTable normal = spinStrips(false, {});
    const StripTable bonus = spinStrips(true, {});
    for (int reel = 0; reel < kReels; ++reel) {
        for (int j = 0; j < kStripLength; ++j) {
            // Strip indices climb from the bottom visible row while entries run down from the top
            // one: j = 0 gives entry 3, j = 3 gives entry 0, j = 4 wraps to 39 and j = 39 gives 4.
            const int entry = (43 - j) % 40;
            EXPECT_EQ(normal[reel][j], kPrintedNormal[reel][entry]) << reel << ' ' << j;
            EXPECT_EQ(kDisplayStrips[reel][j], kPrintedDisplay[reel][entry]) << reel << ' ' << j;
            // Starting from the normal symbol means that entries outside the list of changes are
            // checked too: the bonus strip must match the normal one there.
            int changed = kPrintedNormal[reel][entry];
            for (const auto& [r, e, symbol] : kPrintedBonusChanges) {
                if (r == reel && e == entry) changed = symbol;
            }
            EXPECT_EQ(bonus[reel][j], changed) << reel << ' ' << j;
        }
    }
    // At stop 0 the display strips show, top row first, what the table says they do.
    const slot::Window shown = slot::Strips(kDisplayStrips).window({}, kRows);
    EXPECT_EQ(shown, slot::Window::fromRows(
                         {{7, 3, 201, 4, 8}, {1, 2, 201, 2, 1}, {4, 5, 201, 6, 3}, {9, 100, 201, 100, 10}}));
}

TEST(ZodedOzavovavadRules, APenguinTakesTheFishWildsPlaceOnlyOnItsOwnReels) {
    const StripTable strips = spinStrips(false, {false, true, false, false, true});
    // The strip runs against the table, so the entry is subtracted to get an index.
    const int position = (kFirstEntry - kPenguinEntry) % kStripLength;
    for (int reel = 0; reel < kReels; ++reel) {
        const bool penguin = reel == 1 || reel == 4;
        EXPECT_EQ(strips[reel][position], penguin ? Penguin : FishWild) << reel;
        // The count catches a penguin added at some further position, which the check of one
        // position would miss.
        EXPECT_EQ(std::ranges::count(strips[reel], Penguin), penguin ? 1 : 0);
    }
}

TEST(ZodedOzavovavadRules, TheLinesAndThePayTableAreThePrintedOnes) {
    // Fatal on purpose, since the loop below indexes kLines up to 39.
    ASSERT_EQ(kLines.size(), 40u);
    for (int line = 0; line < 40; ++line) {
        // Flips the row, as the printed rows count from the top: the printed {0, 0, 0, 1, 2} must
        // be stored as {3, 3, 3, 2, 1}.
        for (int reel = 0; reel < kReels; ++reel)
            EXPECT_EQ(kLines[line][reel], 3 - kPrintedLines[line][reel]) << line + 1 << ' ' << reel;
    }
    for (const auto& [symbol, five, four, three, two] : kPrintedPays) {
        // Turns the printed order round so that counts[count - 2] is the pay of a run of that
        // length.
        const std::array<int, 4> counts{two, three, four, five};
        for (int count = 2; count <= 5; ++count) {
            const slot::PayLine line{symbol, symbol, symbol, symbol, symbol};
            EXPECT_EQ(slot::priceRun({symbol, count}, line, kLineRules, Pays{}), counts[count - 2])
                << symbol << ' ' << count;
        }
    }
}

// The readings that tell the rules apart: the better of two, wilds before jackpot symbols, scatters.
TEST(ZodedOzavovavadRules, LinesPayTheBetterReadingAndWildsBeforeJackpotSymbolsPayAsWilds) {
    // Each case gives the line, the length of the run that is paid and its pay. In the first, four
    // wilds would pay 54 but five 7s pay 60, so the 7s win. In the second, five wilds at 180 beat
    // five jackpot symbols, whose table pay is 0.
    const struct {
        slot::PayLine line;
        int count;
        Money pay;
    } cases[]{
        {{100, 100, 100, 100, 7}, 5, 60},
        {{100, 1, 1, 1, 1}, 5, 180},
        {{1, 1, 1, 1, 1}, 5, 0},
        {{1, 100, 1, 1, 1}, 5, 180},
        {{1, 1, 1, 1, 8}, 4, 54},
        {{5, 100, 100, 3, 4}, 3, 9},
        {{201, 201, 201, 201, 202}, 5, 180},
        {{201, 7, 7, 202, 10}, 4, 18},
        {{100, 100, 1, 1, 7}, 4, 54},
        {{1, 1, 3, 3, 3}, 2, 1},
        {{3, 3, 4, 4, 4}, 2, 0},
        {{2, 2, 2, 3, 3}, 1, 0},
        {{100, 2, 100, 100, 100}, 1, 0},
        {{10, 200, 10, 10, 9}, 4, 3},
    };
    for (const auto& [line, count, pay] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, Pays{});
        EXPECT_EQ(run.pay, pay) << testing::PrintToString(line);
        // The length is checked on losing lines as well: {3, 3, 4, 4, 4} pays nothing yet still
        // reports a run of 2.
        EXPECT_EQ(run.count, count) << testing::PrintToString(line);
    }
    EXPECT_TRUE(slot::isJackpotLine(std::array{1, 1, 1, 1, 1}, false));
    // A wild among the five costs the jackpot; the same line is priced at 180 above.
    EXPECT_FALSE(slot::isJackpotLine(std::array{100, 1, 1, 1, 1}, false));
}

TEST(ZodedOzavovavadRules, PenguinsSpreadAndTheLastOfTwoOrMoreCarriesTheirCount) {
    slot::Window one = slot::Strips(spinStrips(false, {})).window({}, kRows);
    one[2][1] = Penguin;
    // A lone penguin still fills its reel, but the returned count stays 0 because there is no
    // second one to add up.
    EXPECT_EQ(expandPenguins(one), 0);
    EXPECT_EQ(one.countOnReel(ExpandedPenguin, 2), kRows);
    EXPECT_EQ(one.count(ExpandedPenguin), kRows);

    slot::Window three = slot::Strips(spinStrips(false, {})).window({}, kRows);
    // Puts the penguins on different rows (0, 2 and 0 with four rows), as the spread must not
    // depend on where one lands.
    for (const int reel : {0, 2, 4}) three[reel][reel % kRows] = Penguin;
    EXPECT_EQ(expandPenguins(three), 3);
    EXPECT_EQ(three.countOnReel(ExpandedPenguin, 0), kRows);
    EXPECT_EQ(three.countOnReel(ExpandedPenguin, 2), kRows);
    EXPECT_EQ(three.countOnReel(PenguinX3, 4), kRows);
}

// So a retrigger can't happen in play: reels 1, 2 and 5 hold no scatter, and no window shows two of a reel.
TEST(ZodedOzavovavadRules, TheBonusStripsNeverShowThreeScatters) {
    // Adds up the most scatters that each reel can show at any stop. As that bounds every
    // combination of stops, there is no need to try them all.
    const slot::Strips bonus(spinStrips(true, {}));
    int most = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        int reelMost = 0;
        for (int stop = 0; stop < kStripLength; ++stop) {
            int shown = 0;
            // With 40 stops and four rows the index reaches 42, so this relies on at() wrapping
            // round the strip.
            for (int row = 0; row < kRows; ++row) shown += bonus.at(reel, stop + row) == Scatter;
            reelMost = std::max(reelMost, shown);
        }
        // Reel 1 has none because the bonus changes replace both of its 2s, at entries 8 and 19.
        // Dropping either change would break this.
        EXPECT_EQ(reelMost, reel == 2 || reel == 3 ? 1 : 0) << reel;
        most += reelMost;
    }
    EXPECT_LT(most, kTriggeringScatters);
    EXPECT_EQ(bonusKind(3, true), BonusKind::Retrigger);
    EXPECT_EQ(bonusKind(3, false), BonusKind::First);
    EXPECT_EQ(bonusKind(2, false), BonusKind::None);
}

TEST(ZodedOzavovavadRules, TheFishingTakesEveryItemOnceAndEndsWithTheCan) {
    for (const BonusKind kind : {BonusKind::First, BonusKind::Retrigger}) {
        // The fixed seed makes the 2000 draws the same on every run, which the exact maxima
        // checked after the loop depend on.
        std::mt19937 random(11);
        int mostAllWins = 0;
        int mostSpins = 0;
        for (int draw = 0; draw < 2000; ++draw) {
            // The shift drops one of the generator's 32 bits, so the value fits an int and is
            // never negative.
            const IceFishing fishing = drawIceFishing(kind, [&] { return static_cast<int>(random() >> 1); });
            // Has to hold before the two counts are used as lengths to slice the arrays.
            ASSERT_EQ(fishing.picks + fishing.otherCount, kItems);
            std::vector<int> items(fishing.picked.begin(), fishing.picked.begin() + fishing.picks);
            items.insert(items.end(), fishing.others.begin(), fishing.others.begin() + fishing.otherCount);
            std::ranges::sort(items);
            // Picked and unpicked items together must be 1 to 10, with no repeat and no gap.
            EXPECT_THAT(items, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
            const ItemKinds& kinds = itemKinds(kind);
            // Items are numbered from 1 and kinds from 0, hence the inner - 1. The last pick is
            // the can.
            EXPECT_EQ(kinds[fishing.picked[fishing.picks - 1] - 1], Item::EndCan);
            int allWins = 0;
            int spins = 0;
            // Stops short of the last pick, so a can found earlier fails and the sums cover only
            // the prizes.
            for (int i = 0; i + 1 < fishing.picks; ++i) {
                const Item item = kinds[fishing.picked[i] - 1];
                EXPECT_NE(item, Item::EndCan);
                allWins += allWinsOf(item);
                spins += spinsOf(item);
            }
            EXPECT_EQ(fishing.allWins, allWins);
            EXPECT_EQ(fishing.spins, spins);
            mostAllWins = std::max(mostAllWins, allWins);
            mostSpins = std::max(mostSpins, spins);
        }
        // The first trigger's best: items 3 to 5 and 6 to 10; a retrigger's has no +2 at all.
        EXPECT_EQ(mostAllWins, kind == BonusKind::First ? 4 : 3);
        EXPECT_EQ(mostSpins, kind == BonusKind::First ? 7 : 4);
    }
}

// The holes left unpicked show the other items in the order of the draws that first find each one free,
// however many draws land on items already taken.
TEST(ZodedOzavovavadRules, EachOtherItemIsDrawnUntilOneFreeComesUp) {
    std::vector<int> draws{0, 1, 2, 3, 4, 5, 6, 7};  // the can at once, then items 2 to 8
    draws.insert(draws.end(), 40, 0);                // item 1 again and again
    draws.insert(draws.end(), {9, 8});               // items 10 and 9
    std::size_t next = 0;
    // A draw of n stands for item n + 1 here. at() throws if more draws are asked for than the
    // script holds, so a runaway loop fails instead of reading past the end.
    const IceFishing fishing = drawIceFishing(BonusKind::First, [&] { return draws.at(next++); });
    EXPECT_EQ(fishing.picks, 1);
    EXPECT_THAT(std::vector(fishing.others.begin(), fishing.others.begin() + fishing.otherCount),
                testing::ElementsAre(2, 3, 4, 5, 6, 7, 8, 10, 9));
    // All 50 draws must be used: the 40 repeats are each rejected, and even the last free item, 9,
    // is drawn rather than filled in.
    EXPECT_EQ(next, draws.size());
}

}  // namespace
}  // namespace zodedozavovavad
