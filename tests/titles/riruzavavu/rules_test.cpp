/*
 * Pins the slot game's fixed data and pure rule functions to expected values written out here by
 * hand. Reel strips, pay table and lines are spelled as text or literal tables and compared with
 * the constants the game uses, so a slip in either copy makes a test fail. The later tests feed
 * small hand-built lines, windows and totals to the run evaluation, the sword covering and the win
 * count, and compare whole results. The tests share no mutable state and need no order among
 * themselves. Reels and rows are indexed from 0 in code, while the prose counts reels from 1.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "titles/riruzavavu/rules.h"

namespace riruzavavu {
namespace {

// Reads whitespace-separated integers until the stream ends or a token fails to parse. A typo in a
// row therefore gives a shorter list rather than an error here, and the caller's
// element-by-element comparison then fails on the length.
std::vector<int> numbersOf(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<int>(in), std::istream_iterator<int>()};
}

// The strips as printed, positions 0 to 39 of each reel: play order, so no reading backwards.
TEST(RiruZavavuRules, StripsAreThePrintedOnesInPlayOrder) {
    // Each entry pairs a strip table, held by reference, with one text row per reel. Some rows are
    // split into two adjacent literals, which the compiler joins with nothing between them. The
    // space that ends the first piece must stay: without it, a closing "7 " and "7" would run
    // together and be read as 77.
    const std::pair<const StripTable&, std::array<std::string, kReels>> printed[]{
        {kBaseUpper,
         {
             "4 4 1 10 8 7 11 5 5 5 5 10 2 10 4 2 11 9 10 9 3 3 3 10 8 2 6 6 6 6 11 8 7 7 7 7 8 3 4 4",
             "7 7 1 4 11 10 5 5 5 5 8 9 10 4 4 4 203 202 201 9 3 3 3 8 7 6 6 6 6 9 203 202 201 8 9 3 10 11 7 "
             "7",
             "5 5 1 8 11 10 2 4 4 4 8 9 2 6 6 6 6 10 11 8 3 3 3 9 2 7 7 7 4 9 203 202 201 8 9 3 10 2 5 5",
             "6 6 1 8 11 10 4 4 4 4 8 203 202 201 7 7 7 9 10 11 3 3 3 8 9 4 5 5 5 9 203 202 201 9 10 3 8 7 6 "
             "6",
             "4 4 1 9 11 2 6 6 6 6 1 10 2 5 5 5 5 11 1 7 7 7 7 2 8 9 3 3 3 11 10 3 6 2 8 3 3 3 4 4",
         }},
        {kBaseSecond,
         {
             "4 4 4 9 8 10 5 5 5 5 9 8 10 7 7 7 7 9 10 3 3 3 3 10 11 6 6 6 6 9 100 100 100 5 11 10 8 9 11 4",
             "7 7 7 8 11 10 5 5 5 5 8 9 10 4 4 4 4 10 11 9 3 3 3 8 9 6 6 6 6 9 100 100 100 8 6 11 10 11 9 7",
             "5 5 5 8 11 10 4 4 4 4 8 9 10 6 6 6 6 10 10 8 3 3 3 11 8 7 7 7 7 9 100 100 100 8 9 11 10 8 9 5",
             "6 6 6 8 11 10 4 4 4 4 8 9 11 7 7 7 7 10 10 11 3 3 3 11 9 5 5 5 5 9 100 100 100 8 9 10 8 11 9 6",
             "3 3 3 9 11 10 6 6 6 8 1 10 11 8 5 5 5 11 9 11 7 7 7 10 8 4 4 4 4 9 100 100 100 8 9 11 10 8 9 3",
         }},
        {kFreeSpinUpper,
         {
             "4 4 1 10 8 5 11 9 4 5 5 5 11 10 6 7 11 100 10 8 3 3 3 10 8 8 4 6 6 6 11 9 10 7 7 7 8 9 6 4",
             "7 7 1 8 11 10 5 5 5 7 8 9 10 4 4 4 11 100 4 9 3 3 3 8 7 6 6 6 5 9 203 202 201 8 6 11 10 11 9 7",
             "5 5 1 8 11 10 4 4 4 7 8 9 10 6 6 6 11 100 4 8 3 3 3 9 8 7 7 7 5 9 203 202 201 8 6 11 10 8 9 5",
             "6 6 1 8 11 10 4 4 4 10 8 9 11 7 7 7 11 10 4 7 3 3 3 5 9 5 5 5 5 9 203 202 201 9 6 11 8 10 9 6",
             "3 3 1 9 7 4 6 6 6 6 1 10 11 5 5 5 9 100 1 4 7 7 7 5 8 4 4 4 8 5 203 202 201 11 10 8 6 9 7 3",
         }},
        {kFreeSpinSecond,
         {
             "4 4 100 8 4 5 11 9 7 5 5 5 11 10 6 8 11 9 10 8 3 3 3 10 5 8 4 6 6 6 100 100 100 7 7 7 8 9 6 4",
             "7 7 100 8 11 10 5 5 5 7 8 9 10 4 4 4 11 10 4 9 3 3 3 8 7 6 6 6 5 9 100 100 100 8 6 11 10 11 9 "
             "7",
             "5 5 100 8 11 10 4 4 4 7 8 9 10 6 6 6 11 10 4 8 3 3 3 9 8 7 7 7 5 9 100 100 100 8 6 11 10 8 9 5",
             "6 6 100 8 11 10 4 4 4 10 8 9 11 7 7 7 11 10 4 7 3 3 3 10 9 5 5 5 5 9 100 100 100 9 6 11 8 3 9 "
             "6",
             "3 3 100 9 7 4 6 6 6 6 1 10 11 5 5 5 9 11 1 4 7 7 7 5 8 4 4 4 8 5 100 100 100 11 10 8 6 9 7 3",
         }},
        {kInitialUpper,
         {
             "1 1 1 10 8 2 11 5 5 5 5 10 2 10 3 2 11 9 10 9 3 3 3 10 8 2 6 6 6 6 11 8 7 7 7 7 8 2 4 4",
             "203 202 201 8 11 10 5 5 5 5 8 9 2 4 4 4 4 10 11 9 3 3 3 8 2 6 6 6 6 9 200 200 200 8 9 3 10 2 7 "
             "7",
             "3 3 3 8 11 10 4 4 4 4 8 9 2 6 6 6 6 10 11 8 3 3 3 9 2 7 7 7 7 9 200 200 200 8 9 3 10 2 5 5",
             "7 5 2 8 11 10 4 4 4 4 8 9 2 7 7 7 7 9 10 11 3 3 3 2 9 4 5 5 5 9 200 200 200 9 10 3 8 2 6 6",
             "8 6 4 9 2 11 6 6 6 6 1 10 2 5 5 5 5 11 1 7 7 7 7 2 8 4 4 4 4 9 200 200 200 11 10 3 6 2 8 3",
         }},
        {kInitialSecond,
         {
             "100 100 100 10 8 2 11 5 5 5 5 10 2 10 3 2 11 9 10 9 3 3 3 10 8 2 6 6 6 6 11 8 7 7 7 7 8 2 4 4",
             "3 3 3 8 11 10 5 5 5 5 8 9 2 4 4 4 4 10 11 9 3 3 3 8 2 6 6 6 6 9 200 200 200 8 9 3 10 2 7 7",
             "10 7 4 8 11 10 4 4 4 4 8 9 2 6 6 6 6 10 11 8 3 3 3 9 2 7 7 7 7 9 200 200 200 8 9 3 10 2 5 5",
             "11 8 5 8 11 10 4 4 4 4 8 9 2 7 7 7 7 9 10 11 3 3 3 2 9 4 5 5 5 9 200 200 200 9 10 3 8 2 6 6",
             "11 9 6 9 2 11 6 6 6 6 1 10 2 5 5 5 5 11 1 7 7 7 7 2 8 4 4 4 4 9 200 200 200 11 10 3 6 2 8 3",
         }},
    };
    for (const auto& [strips, rows] : printed) {
        for (int reel = 0; reel < kReels; ++reel) {
            // ElementsAreArray checks length as well as order, so a missing or extra position
            // fails even if the other symbols agree. The streamed row tells which reel failed.
            EXPECT_THAT(strips[reel], testing::ElementsAreArray(numbersOf(rows[reel]))) << rows[reel];
        }
    }
}

// The intro has strip tables of its own, separate from the kInitial ones, so the opening picture
// is checked here on its own.
TEST(RiruZavavuRules, TheIntroWindowsShowASwordAboveAndWildsBelow) {
    const slot::Window upper = slot::Strips(kIntroUpper).window({}, kRows);
    const slot::Window lower = slot::Strips(kIntroSecond).window({}, kRows);
    // One inner list per reel, row 0 first. A sword reads 203, 202, 201 going up the rows, the
    // same order as on the strips. These are also the first three positions of kInitialUpper
    // except on reel 4, where the intro ends in 4 and the initial strip has 2.
    const std::array<std::array<int, kRows>, kReels> expectUpper{
        {{1, 1, 1}, {203, 202, 201}, {3, 3, 3}, {7, 5, 4}, {8, 6, 4}}};
    // These equal the first three positions of each kInitialSecond reel.
    const std::array<std::array<int, kRows>, kReels> expectLower{
        {{100, 100, 100}, {3, 3, 3}, {10, 7, 4}, {11, 8, 5}, {11, 9, 6}}};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            EXPECT_EQ(upper[reel][row], expectUpper[reel][row]) << reel << "/" << row;
            EXPECT_EQ(lower[reel][row], expectLower[reel][row]) << reel << "/" << row;
        }
    }
    // Positions 30 and 32 lie outside the three rows compared above, so they are read straight
    // from the strips. Both kInitial tables have 200 at these places on reel 2, while the intro
    // tables must hold sword pieces there.
    EXPECT_EQ(kIntroUpper[1][30], SwordTop);
    EXPECT_EQ(kIntroSecond[1][32], SwordBottom);
}

// Swords stand only on upper reels 2 to 4 (and 5 in the free spins), always whole; scatters only on upper
// reels 1, 3 and 5 of the base game, and nowhere in the free spins.
TEST(RiruZavavuRules, SwordsAndScattersStandWhereThePaysExpectThem) {
    // Only the base game and free spin tables are walked. The initial and intro tables are not
    // held to these placement rules here.
    for (const StripTable* strips : {&kBaseUpper, &kFreeSpinUpper, &kBaseSecond, &kFreeSpinSecond}) {
        for (int reel = 0; reel < kReels; ++reel) {
            const auto& strip = (*strips)[reel];
            for (int k = 0; k < 40; ++k) {
                // A strip is a closed loop, so the index wraps at 40: a sword starting at position
                // 39 would have to continue at positions 0 and 1. Increasing positions go from the
                // bottom piece to the top one.
                if (strip[k] == SwordBottom) {
                    EXPECT_EQ(strip[(k + 1) % 40], SwordMiddle);
                    EXPECT_EQ(strip[(k + 2) % 40], SwordTop);
                }
                // Reel is 0-based, so 1 to 3 are the printed reels 2 to 4. Index 4, the fifth
                // reel, is allowed only for kFreeSpinUpper.
                const bool swordReel = reel >= 1 && (reel <= 3 || strips == &kFreeSpinUpper);
                // SwordTop has the lowest number of the three pieces, so this one comparison
                // catches all of them. Renumbering the symbols would break it.
                if (strip[k] >= SwordTop) {
                    EXPECT_TRUE(strips == &kBaseUpper || strips == &kFreeSpinUpper);
                    EXPECT_TRUE(swordReel) << reel;
                }
                // Even indexes 0, 2 and 4 are the printed reels 1, 3 and 5.
                if (strip[k] == Scatter) {
                    EXPECT_TRUE(strips == &kBaseUpper && reel % 2 == 0) << reel;
                }
            }
        }
    }
}

TEST(RiruZavavuRules, PayTableAndLinesAreThePrintedOnes) {
    // Each row holds a symbol and its pays for five, four, three and two of a kind, in that order.
    // Symbols 1 and 100 have identical pays, and besides them only symbol 3 pays for two.
    const std::array<std::pair<int, std::array<int, 4>>, 11> rows{{{1, {1000, 300, 50, 2}},
                                                                   {100, {1000, 300, 50, 2}},
                                                                   {3, {400, 90, 30, 1}},
                                                                   {4, {100, 30, 10, 0}},
                                                                   {5, {50, 15, 5, 0}},
                                                                   {6, {40, 12, 4, 0}},
                                                                   {7, {30, 9, 3, 0}},
                                                                   {8, {20, 6, 2, 0}},
                                                                   {9, {20, 6, 2, 0}},
                                                                   {10, {10, 3, 1, 0}},
                                                                   {11, {10, 3, 1, 0}}}};
    for (const auto& [symbol, pays] : rows) {
        // The count runs down while the column index runs up, so 5 - count picks the column. Four
        // of symbol 3 reads pays[1], which is 90.
        for (int count = 5; count >= 2; --count)
            EXPECT_EQ(kPays.pay(symbol, count), pays[5 - count]) << symbol;
    }
    // These symbols earn nothing by themselves even five in a row, so a run pays only when it is
    // read as some other symbol.
    for (const int symbol : {2, 200, 201, 202, 203}) EXPECT_EQ(kPays.pay(symbol, 5), 0);
    // One string per line, giving the row to read on each reel from left to right. "2 1 0 1 2"
    // starts in row 2, drops to row 0 on the middle reel and climbs back. Their order matters,
    // because the index is the line number.
    const char* printed[]{"1 1 1 1 1", "2 2 2 2 2", "0 0 0 0 0", "2 1 0 1 2", "0 1 2 1 0",
                          "1 2 2 2 1", "1 0 0 0 1", "2 2 1 0 0", "0 0 1 2 2", "1 2 1 0 1",
                          "1 0 1 2 1", "2 1 1 1 2", "0 1 1 1 0", "2 1 2 1 2", "0 1 0 1 0",
                          "1 1 2 1 1", "1 1 0 1 1", "2 2 0 2 2", "0 0 2 0 0", "2 0 0 0 2",
                          "0 2 2 2 0", "2 2 1 2 2", "0 0 1 0 0", "1 2 1 2 1", "1 0 1 0 1"};
    for (int line = 0; line < 25; ++line)
        EXPECT_THAT(slot::kLines25[line], testing::ElementsAreArray(numbersOf(printed[line]))) << line;
}

// pay, count, symbol read
TEST(RiruZavavuRules, LinesPayTheReadingTheSwordChoosesButNeverItsMultiplier) {
    // Five Jackpots pay 0 here although their two of a kind pays 2, and a leading Wild turns the
    // same run into 1000 read as Wild. FullSword stands in for Shield, giving four at 15, but
    // leading four Jackpots it pays 0. In the Goblet case the five goblets are worth 30, and 30 x
    // 3 = 90 beats the 50 for three wilds, so that reading wins, yet only 30 is paid.
    const std::tuple<slot::PayLine, Money, int, int> cases[]{
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 5, Jackpot},
        {{Wild, Jackpot, Jackpot, Jackpot, Jackpot}, 1000, 5, Wild},
        {{FullSword, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 5, FullSword},
        {{FullSword, Shield, Shield, Shield, Ace}, 15, 4, Shield},
        {{Scatter, Wild, Wild, Wild, Wild}, 0, 1, Scatter},
        {{Helmet, Helmet, Ace, Ace, Ace}, 0, 2, Helmet},
        {{Knight, Knight, Ace, Ace, Ace}, 1, 2, Knight},
        {{Jackpot, Jackpot, Queen, Queen, Queen}, 2, 2, Jackpot},
        {{Wild, Wild, Wild, Wild, Wild}, 1000, 5, Wild},
        // x2 on three helmets against two wilds-led helmets: the three pay, plainly.
        {{Helmet, SwordMiddle, Helmet, Ace, Ace}, 4, 3, Helmet},
        // Wilds alone are worth more than the run they lead; with the sword's x3 the longer run is chosen.
        {{Wild, Wild, Wild, Ace, Ace}, 50, 3, Wild},
        {{Wild, Wild, Wild, Goblet, SwordBottom}, 30, 5, Goblet},
        {{Ace, SwordMiddle, SwordTop, Wild, Knight}, 6, 4, Ace},
    };
    for (const auto& [line, pay, count, symbol] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kPrices);
        // The multiplier is expected to be 1 in every case, including those with a sword piece. It
        // sways which reading is chosen but must not show in the pay or in the run handed back.
        EXPECT_EQ(std::tuple(run.pay, run.count, run.symbol, run.multiplier),
                  std::tuple(pay, count, symbol, 1))
            << testing::PrintToString(line);
    }
}

TEST(RiruZavavuRules, AFullSwordCoversTheLowerReelBeneathIt) {
    slot::Window upper{kReels, kRows};
    slot::Window lower{kReels, kRows};
    // All reels start out alike, so any difference found later comes from the two sword reels set
    // below.
    for (int reel = 0; reel < kReels; ++reel) upper[reel] = lower[reel] = {Ace, King, Queen};
    upper[2] = {SwordBottom, SwordMiddle, SwordTop};
    // The bottom piece is missing, so this reel must not count as a full sword. The unchanged
    // covered[3] below checks that.
    upper[4] = {SwordMiddle, SwordTop, Ace};  // only partly in view
    EXPECT_TRUE(hasSword(upper));
    const slot::Window covered = coverSwords(upper, lower);
    // The sword on upper index 2 covers lower index 1, one to the left. The covered column grows
    // from three entries to six: three FullSword, then three zeros.
    EXPECT_THAT(covered[1], testing::ElementsAre(FullSword, FullSword, FullSword, 0, 0, 0));
    EXPECT_EQ(covered[3], lower[3]);
    EXPECT_EQ(covered[0], lower[0]);
    const slot::Window both = bothSets(upper, covered);
    // In the joined window the lower set comes first, so on reel 2 the upper rows begin at index
    // kRows and its first symbol is the sword's bottom piece.
    EXPECT_EQ(both[2][kRows], SwordBottom);
    EXPECT_EQ(both[1][0], FullSword);
}

// The count always ends, even where the total is smaller than its frames.
TEST(RiruZavavuRules, TheCentreCountTakesLongerForLargerWins) {
    // Each case gives the total, then the expected frames and step. With 10 as the second
    // argument, the length jumps between 99 and 100 times that amount, from 40 frames to 120. The
    // step is the total divided by the frames, rounded down: 2500 / 200 gives 12. For 3 / 40 that
    // would be 0 and the count would never move, so the step is at least 1.
    const std::tuple<Money, int, Money> cases[]{
        {99 * 10, 40, 24},    {100 * 10, 120, 8},     {250 * 10, 200, 12}, {1000 * 10, 280, 35},
        {2500 * 10, 360, 69}, {10000 * 10, 500, 200}, {3, 40, 1},          {0, 40, 1},
    };
    for (const auto& [total, frames, step] : cases) {
        const CentreCount count = centreCount(total, 10);
        EXPECT_EQ(std::pair(count.frames, count.step), std::pair(frames, step)) << total;
    }
}

TEST(RiruZavavuRules, EachWheelDrawsTwoMostOftenAndFiveOnce) {
    // Every wheel must hold the same mix, 4 + 3 + 2 + 1 = 10 segments over the values 2 to 5. Only
    // the number of each value is checked, so the order around the wheel is free to differ.
    for (const auto& segments : kWheelSegments) {
        EXPECT_EQ(std::ranges::count(segments, 2), 4);
        EXPECT_EQ(std::ranges::count(segments, 3), 3);
        EXPECT_EQ(std::ranges::count(segments, 4), 2);
        EXPECT_EQ(std::ranges::count(segments, 5), 1);
    }
}

}  // namespace
}  // namespace riruzavavu
