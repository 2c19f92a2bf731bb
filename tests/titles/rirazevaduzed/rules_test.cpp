/*
 * Checks the game's rules against tables copied in by hand, so a changed strip or pay in the rules
 * fails here until the printed copy is changed too. The first tests compare the strips and the pay
 * table entry by entry. Later ones build on those tables: they price sample lines through the slot
 * evaluator, decide which runs count as hits, and ask which cells of a window are still free. Each
 * test builds its own strips and windows, so they can run in any order.
 */
#include <gmock/gmock.h>

#include "titles/rirazevaduzed/rules.h"

namespace rirazevaduzed {
namespace {

// The strips as printed, each from strip position 0: the order in which they stand on the reels.
constexpr int kPrinted[3][kReels][kStripLength]{
    {
        {8, 11, 1, 13, 10, 9, 7, 3, 6, 5, 8, 2, 13, 12, 9, 7, 6, 8, 2, 10, 12, 9, 4, 5, 12, 3},
        {13, 8, 1, 7, 13, 6, 11, 9, 12, 8, 10, 9, 5, 4, 11, 5, 10, 8, 13, 9, 5, 12, 4, 7, 12, 6},
        {5, 12, 1, 5, 9, 13, 8, 12, 7, 11, 2, 9, 10, 13, 6, 10, 11, 2, 12, 6, 10, 7, 6, 8, 11, 4},
        {8, 6, 1, 13, 7, 6, 12, 4, 10, 5, 13, 11, 8, 10, 7, 6, 10, 12, 13, 5, 12, 5, 9, 11, 9, 7},
        {7, 5, 1, 8, 12, 7, 5, 2, 10, 11, 9, 8, 2, 6, 7, 3, 11, 10, 6, 11, 2, 12, 4, 9, 3, 12},
    },
    {
        {13, 6, 1, 5, 6, 8, 7, 11, 4, 12, 11, 5, 12, 9, 13, 10, 9, 13, 8, 7, 12, 11, 5, 8, 10, 9},
        {5, 11, 1, 9, 8, 10, 9, 13, 8, 7, 11, 6, 13, 11, 12, 7, 6, 12, 7, 13, 12, 6, 5, 10, 4, 8},
        {10, 6, 1, 13, 5, 4, 12, 8, 5, 9, 11, 7, 6, 10, 11, 7, 13, 6, 8, 7, 13, 10, 9, 12, 5, 8},
        {6, 7, 1, 12, 9, 13, 8, 5, 4, 12, 10, 9, 10, 6, 12, 8, 6, 5, 11, 13, 7, 5, 11, 10, 13, 9},
        {11, 5, 1, 13, 11, 4, 3, 9, 8, 6, 10, 9, 12, 6, 5, 12, 7, 10, 11, 7, 3, 10, 9, 8, 7, 13},
    },
    {
        {1, 1, 1, 7, 6, 5, 4, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 9, 12, 11, 10, 9, 8, 7, 6, 5},
        {4, 4, 4, 7, 6, 5, 4, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 9, 12, 11, 10, 9, 8, 7, 6, 5},
        {3, 3, 3, 7, 6, 5, 4, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 9, 12, 11, 10, 9, 8, 7, 6, 5},
        {5, 5, 5, 7, 6, 5, 4, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 9, 12, 11, 10, 9, 8, 7, 6, 5},
        {6, 6, 6, 7, 6, 5, 4, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 9, 12, 11, 10, 9, 8, 7, 6, 5},
    },
};

// As printed: 5, 4, 3 and 2 of a kind; 0 where the table has none.
constexpr int kPrintedPays[][5]{
    {Jackpot, 240, 72, 24, 1}, {Dolphin, 240, 72, 24, 1}, {Wild, 240, 72, 24, 1}, {High, 180, 54, 18, 0},
    {Red, 140, 42, 14, 0},     {Stripe, 100, 30, 10, 0},  {Yellow, 70, 21, 7, 0}, {Puffer, 50, 15, 5, 0},
    {A, 40, 12, 4, 0},         {K, 30, 9, 3, 0},          {Q, 20, 6, 2, 0},       {J, 10, 3, 1, 0},
    {Scatter, 0, 0, 0, 0},
};

TEST(RirazeVaduzedRules, TheStripsStandOnTheReelsAsPrinted) {
    // The order must match the first index of kPrinted: base game, free spins, showcase.
    const Table* tables[]{&kStrips, &kFreeSpinStrips, &kShowcaseStrips};
    for (int set = 0; set < 3; ++set) {
        const slot::Strips strips(*tables[set]);
        for (int reel = 0; reel < kReels; ++reel) {
            for (int position = 0; position < kStripLength; ++position)
                EXPECT_EQ(strips.at(reel, position), kPrinted[set][reel][position])
                    << set << reel << position;
        }
    }
    // The showcase at stops 0: jackpot symbols, wilds, dolphins, "high" and "red", reel by reel.
    const slot::Window showcase = slot::Strips(kShowcaseStrips).window({}, kRows);
    // Each symbol is counted over the whole window, so a count of kRows also rules out a stray one
    // on another reel.
    const int shown[]{Jackpot, Wild, Dolphin, High, Red};
    for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(showcase.count(shown[reel]), kRows) << reel;
}

TEST(RirazeVaduzedRules, ThePayTableIsAsPrinted) {
    for (const auto& row : kPrintedPays) {
        // A row holds the symbol first and then the pays from five down to two, so 6 - count finds
        // the pay: five of a kind is at index 1, a pair at index 4.
        for (int count = 5; count >= 2; --count)
            EXPECT_EQ(kPays.pay(row[0], count), row[6 - count]) << row[0] << " x" << count;
    }
}

TEST(RirazeVaduzedRules, DolphinsAreGoneFromTheBaseGameOnlyInItsSpinsWithout) {
    const slot::Strips with(kStrips), without(kStripsWithoutDolphins), free(kFreeSpinStrips);
    int dolphins = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int position = 0; position < kStripLength; ++position) {
            const int symbol = with.at(reel, position);
            dolphins += symbol == Dolphin;
            // The J takes the dolphin's own position, so all other symbols keep their places and a
            // stop means the same on both sets.
            EXPECT_EQ(without.at(reel, position), symbol == Dolphin ? J : symbol);
            EXPECT_NE(free.at(reel, position), Scatter);
            // The last reel is left out because its free-spin strip does carry dolphins, two of
            // them as printed.
            if (reel < kReels - 1) {
                EXPECT_NE(free.at(reel, position), Dolphin);
            }
        }
    }
    // Two on the first reel and two on the last. Without this count the replacement check would
    // also pass on strips that had no dolphins at all.
    EXPECT_EQ(dolphins, 4);
}

// Dolphins stand in like wilds, but neither replaces a scatter. In the first case the line is five
// puffers for 50 or four leading wilds for 72, so the wilds win. With Dolphin, Wild, J both
// readings pay 1 and the run is reported as J. Five real jackpot symbols pay 0 here, while four
// and a wild pay 240. In a party the runs that start with a jackpot symbol pay 0, yet the one led
// by a wild still pays 240.
TEST(RirazeVaduzedRules, ALinePaysTheBetterOfItsSymbolAndItsLeadingWilds) {
    const struct {
        slot::PayLine line;
        int symbol, count;
        Money pay;
        bool party = false;
    } cases[]{
        {{Wild, Dolphin, Wild, Wild, Puffer}, Wild, 4, 72},  // four wilds beat five puffers
        {{Dolphin, Dolphin, Stripe, Stripe, Stripe}, Stripe, 5, 100},
        {{Wild, Wild, High, Red, Red}, High, 3, 18},
        {{Dolphin, Wild, J, Puffer, Puffer}, J, 3, 1},  // a tie keeps the symbol
        {{Scatter, Wild, Wild, Wild, Wild}, Scatter, 1, 0},
        {{Q, Q, Q, Scatter, Q}, Q, 3, 2},
        {{Wild, Wild, Scatter, Wild, Wild}, Wild, 2, 1},
        {{Jackpot, Jackpot, Puffer, Puffer, Puffer}, Jackpot, 2, 1},
        {{Red, Red, Yellow, Yellow, Yellow}, Red, 2, 0},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, Jackpot, 5, 0},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Wild}, Jackpot, 5, 240},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Wild}, Jackpot, 5, 0, true},
        {{Jackpot, Jackpot, Jackpot, Jackpot, High}, Jackpot, 4, 72},
        {{Jackpot, Jackpot, Jackpot, Jackpot, High}, Jackpot, 4, 0, true},
        {{Wild, Jackpot, Jackpot, Jackpot, Jackpot}, Jackpot, 5, 240, true},
    };
    for (const auto& c : cases) {
        const slot::Run run = slot::evaluateLine(c.line, kLineRules, Price{c.party});
        // Symbol and count are compared as well as pay, since a tie or a zero pay would not show
        // which reading was chosen.
        EXPECT_EQ(std::tuple(run.symbol, run.count, run.pay), std::tuple(c.symbol, c.count, c.pay))
            << testing::PrintToString(c.line) << (c.party ? " in a party" : "");
    }
}

// The runs are given without a pay, so the answer has to come from symbol and count. A test for a
// pay above zero would miss the five jackpots.
TEST(RirazeVaduzedRules, PairsAreHitsOnlyOfTheSymbolsThatPayForTwo) {
    EXPECT_TRUE(isHit({Jackpot, 2}));
    EXPECT_TRUE(isHit({Dolphin, 2}));
    EXPECT_TRUE(isHit({Wild, 2}));
    EXPECT_FALSE(isHit({High, 2}));
    EXPECT_TRUE(isHit({J, 3}));
    EXPECT_TRUE(isHit({Jackpot, 5}));  // the jackpot's line, which pays nothing itself
    EXPECT_FALSE(isHit({Scatter, 1}));
}

TEST(RirazeVaduzedRules, ADolphinGoesOnlyWhereNothingIsWildOrFixed) {
    slot::Window window = slot::Strips(kShowcaseStrips).window({}, kRows);  // reels 2 and 3 are all wild
    // Reels count from 0 here, so both cells lie on the outer reels, away from the wild ones, and
    // each takes one more cell out of the result.
    const std::vector<slot::Cell> fixed{{0, 1}, {4, 2}};
    const std::vector<slot::Cell> cells = freeCells(window, fixed);
    // Three reels have no wilds, less the two fixed cells: 7 with three rows. The size catches
    // cells left out, the loop below catches cells that should not be there.
    EXPECT_EQ(cells.size(), 3 * kRows - 2);
    for (const slot::Cell cell : cells) {
        EXPECT_FALSE(isWild(window[cell]));
        EXPECT_EQ(std::ranges::count(fixed, cell), 0);
    }
}

}  // namespace
}  // namespace rirazevaduzed
