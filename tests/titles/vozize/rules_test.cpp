/*
 * Pins the slot's fixed data and pure rules against hand-copied figures: reel strips, start
 * pictures, pay table, line reading and bonus-bar values. The printed tables are raw strings that
 * a support parser turns into the same Table type the rules use, so they can be compared entry by
 * entry. The strip tests cover the four combinations of bonus and respin mode, and the line test
 * builds on the pays that the table test fixes. The tests share only constants, so they can run in
 * any order.
 */
#include <gmock/gmock.h>

#include "tests/support/printed.h"
#include "titles/vozize/rules.h"

namespace vozize {
namespace {

// The tables as the game's data prints them, entries 0 to 25 of each reel.
constexpr const char* kPrintedBase = R"(
    1 11 6 3 10 11 8 4 2 10 5 8 9 2 5 11 7 10 3 9 7 4 3 11 6 8
    1 7 11 4 6 8 9 3 5 7 8 3 10 6 4 9 5 11 3 4 10 6 9 7 11 5
    1 10 8 2 5 11 6 8 3 11 10 4 5 9 3 7 9 10 11 7 4 2 8 4 3 6
    1 4 6 8 10 11 5 9 11 3 4 10 6 7 3 9 6 5 9 7 10 5 11 3 8 7
    1 9 4 2 9 5 3 10 11 2 7 10 9 8 5 2 8 11 3 6 7 11 3 6 10 4)";
// Where the base table shows 3 or 2, this one shows another symbol, and each reel keeps its 26
// entries.
constexpr const char* kPrintedBaseRespin = R"(
    1 11 6 8 10 11 8 4 11 10 5 8 9 11 5 11 7 10 8 9 7 4 11 10 6 8
    1 7 11 4 6 8 9 11 5 7 8 9 10 6 4 9 5 11 9 4 10 6 9 7 11 5
    1 10 8 11 5 11 6 8 9 11 10 4 5 9 11 7 9 10 11 7 4 11 8 4 8 6
    1 4 6 8 10 11 5 9 11 9 4 10 6 7 8 9 6 5 9 7 10 5 11 9 8 7
    1 9 4 11 9 5 8 10 11 11 7 10 9 8 5 11 8 11 10 6 7 11 9 6 10 4)";
constexpr const char* kPrintedBonus = R"(
    1 6 10 9 11 8 7 9 11 3 9 11 4 5 6 3 7 8 6 11 4 5 11 4 3 10
    1 7 9 10 3 4 8 6 10 11 3 5 8 9 4 5 7 11 3 6 9 14 15 16 8 11
    1 8 9 6 11 3 4 5 7 8 10 9 11 10 3 11 7 4 5 6 3 14 15 16 10 5
    1 10 11 4 6 11 3 7 10 11 3 9 5 6 7 8 11 3 4 5 14 15 16 7 9 8
    1 5 11 10 3 11 4 6 7 12 8 3 5 8 9 10 3 6 4 5 10 11 9 11 8 7)";
// The 14 15 16 blocks and the single 12 stand at the same entries as in the bonus table; the 3s
// are replaced.
constexpr const char* kPrintedBonusRespin = R"(
    1 6 10 9 11 8 7 9 11 8 9 11 4 5 6 9 7 8 6 11 4 5 11 4 8 10
    1 7 9 10 9 4 8 6 10 11 8 5 8 9 4 5 7 11 8 6 9 14 15 16 8 11
    1 8 9 6 11 8 4 5 7 8 10 9 11 10 8 11 7 4 5 6 8 14 15 16 10 5
    1 10 11 4 6 11 8 7 10 11 8 9 5 6 7 8 11 9 4 5 14 15 16 7 9 8
    1 5 11 10 8 11 4 6 7 12 8 9 5 8 9 10 11 6 4 5 10 11 9 11 8 7)";
constexpr const char* kPrintedStart = R"(
    7 2 1 11 11 10 10 10 10 9 9 9 9 8 8 8 7 7 6 6 5 5 4 4 3 3
    8 4 1 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
    9 3 1 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
    10 5 1 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3
    13 6 1 11 11 10 10 10 10 9 9 9 2 8 8 8 7 7 6 6 5 5 4 4 3 3)";
// The trio reads 16 15 14 here but 14 15 16 in the bonus strips, which are reversed in play while
// this table is not.
constexpr const char* kPrintedBonusStart = R"(
    3 2 1 6 10 9 5 11 8 9 10 5 9 7 11 6 10 7 5 4 8 6 11 3 4 8
    16 15 14 10 7 9 3 5 8 7 6 11 3 5 8 7 6 9 10 4 8 11 5 4 9 3
    6 5 4 7 5 6 4 8 3 7 10 5 11 4 9 8 6 10 11 5 4 8 3 9 11 6
    16 15 14 10 4 11 8 3 7 9 6 10 5 11 4 8 7 5 3 6 9 11 8 3 10 4
    13 12 11 3 7 6 5 10 4 9 8 11 6 3 7 9 10 4 6 9 10 4 3 7 5 8)";

// In play, strip position j holds printed entry (2 - j) mod 26: 0, 1, 2, 3 take 2, 1, 0, 25.
TEST(VozizERules, ThePlayingStripsAreThePrintedTablesReadBackwardsFromTheThirdEntry) {
    // Each pair is {bonus, respin}, in the argument order of storedStrips.
    const std::pair<const char*, std::pair<bool, bool>> cases[]{
        {kPrintedBase, {false, false}},
        {kPrintedBaseRespin, {false, true}},
        {kPrintedBonus, {true, false}},
        {kPrintedBonusRespin, {true, true}},
    };
    for (const auto& [printed, mode] : cases) {
        const Table stored = test::printedTable<Table>(printed);
        const Table inPlay = inPlayOrder(storedStrips(mode.first, mode.second));
        for (int reel = 0; reel < kReels; ++reel) {
            // These two anchors use literal indices, so they check the direction and the wrap
            // without relying on slot::wrap. Position 3 is the first to go below zero: 2 - 3 = -1,
            // which becomes entry 25.
            EXPECT_EQ(inPlay[reel][0], stored[reel][2]);
            EXPECT_EQ(inPlay[reel][3], stored[reel][25]);
            for (int j = 0; j < kStripLength; ++j)
                ASSERT_EQ(inPlay[reel][j], stored[reel][slot::wrap(2 - j, kStripLength)])
                    << reel << ", " << j;
        }
    }
}

// The start pictures are shown as printed, not reversed.
TEST(VozizERules, TheStartPicturesStandAsPrinted) {
    EXPECT_EQ(kStartStrips, test::printedTable<Table>(kPrintedStart));
    EXPECT_EQ(kBonusStartStrips, test::printedTable<Table>(kPrintedBonusStart));
}

TEST(VozizERules, RespinSetsHoldNoAgentOrScatterAndOnlyTheBonusSetsHoldBombsAndTheImpossibleWild) {
    for (const bool bonus : {false, true}) {
        for (const bool respin : {false, true}) {
            const Table& table = storedStrips(bonus, respin);
            for (int reel = 0; reel < kReels; ++reel) {
                const auto has = [&](int symbol) { return std::ranges::count(table[reel], symbol); };
                // When the rule does not apply, the conditional yields 0 and the check passes
                // trivially, which lets one loop serve all four sets.
                EXPECT_EQ(respin ? has(Agent) + has(Scatter) : 0, 0);
                EXPECT_EQ(bonus ? has(Scatter) : 0, 0);
                EXPECT_EQ(has(Bomb), bonus && reel == 4 ? 1 : 0);
                EXPECT_EQ(has(ImpossibleMiddle), bonus && reel >= 1 && reel <= 3 ? 1 : 0);
                // Reels count from 0, so in the base set scatters stand only on the first, third
                // and fifth reels.
                EXPECT_EQ(reel == 1 || reel == 3 ? has(Scatter) : 0, 0);
            }
        }
    }
}

TEST(VozizERules, ThePayTableIsThePrintedOne) {
    // Symbol, then 2, 3, 4 and 5 of a kind.
    const std::array<std::array<int, 5>, 10> printed{{
        {1, 1, 20, 60, 200},
        {3, 0, 15, 45, 150},
        {4, 0, 10, 30, 100},
        {5, 0, 8, 24, 80},
        {6, 0, 7, 21, 70},
        {7, 0, 6, 18, 60},
        {8, 0, 4, 12, 40},
        {9, 0, 3, 9, 30},
        {10, 0, 2, 6, 20},
        {11, 0, 1, 3, 10},
    }};
    for (const auto& row : printed) {
        // Column 0 is the symbol, so a count sits at index count - 1: for symbol 3, four of a kind
        // reads row[3], which is 45.
        for (int count = 2; count <= 5; ++count)
            EXPECT_EQ(kPays.pay(row[0], count), row[count - 1]) << row[0];
    }
    EXPECT_EQ(kPays.pay(Bomb, 5), 0);
    EXPECT_EQ(kPays.pay(Scatter, 5), 0);
}

TEST(VozizERules, LinesPayByTheirWindows) {
    constexpr int W = Wild, S = Scatter, A = Agent, D = Doctor, K = King, I = ImpossibleMiddle;
    struct Case {
        std::array<int, 5> line;
        bool party;
        int symbol;
        int count;
        Money pay;
    };
    // Wilds stand in for the first paying symbol after them, and the run ends at the first symbol
    // that does not match. Leading wilds can also pay as their own run, and the higher pay wins: W
    // W W W K gives 60 over 30, but W W W W A gives 150 over 60. A scatter or a 12 cannot be
    // replaced, so it ends the run.
    const Case cases[]{
        {{S, W, W, W, W}, false, 0, 0, 0},  // a scatter first pays nothing
        {{W, A, A, A, D}, false, A, 4, 45},
        {{W, W, D, K, K}, false, D, 3, 10},  // not the two wilds' 1
        {{W, W, K, 8, 8}, false, K, 3, 3},
        {{W, W, S, K, K}, false, W, 2, 1},
        {{W, W, W, W, W}, false, W, 5, 0},  // the jackpot, paid by the framework
        {{W, I, W, W, W}, false, W, 5, 200},
        {{W, W, W, W, K}, false, W, 4, 60},  // beats the K five of a kind (30)
        {{W, W, W, W, K}, true, K, 5, 30},   // at a party the wilds win the jackpot and K pays
        {{W, W, W, W, A}, false, A, 5, 150},
        {{W, W, W, W, 12}, false, W, 4, 60},
        {{8, 9, 8, 8, 8}, false, 8, 1, 0},
    };
    for (const Case& c : cases) {
        const slot::Run run = readLine(c.line, c.party);
        EXPECT_EQ(run.pay, c.pay) << c.line[0] << c.line[1] << c.line[4];
        // Symbol and count are compared only for paying lines; in the rows that pay 0 those two
        // fields are not checked.
        if (c.pay > 0) {
            EXPECT_EQ(run.symbol, c.symbol);
            EXPECT_EQ(run.count, c.count);
        }
    }
    // The same four wilds and a K form a jackpot line only with the party flag set, which is why
    // readLine leaves the wilds' 60 out at a party.
    EXPECT_TRUE(slot::isJackpotLine(std::array{W, W, W, W, K}, true, W));
    EXPECT_FALSE(slot::isJackpotLine(std::array{W, W, W, W, K}, false, W));
}

TEST(VozizERules, TheBarsLevelSetsTheMultiplierAndItsWidth) {
    // The multiplier steps up every third level, 1 + level / 3 in whole numbers, so level 5 gives
    // 2 and level 6 gives 3. The width grows by 51 a level from 29: level 6 is 29 + 6 * 51 = 335.
    // Both arrays are indexed by level, so raising kMaxMultiCount above 6 needs more entries here.
    const int multipliers[]{1, 1, 1, 2, 2, 2, 3};
    const int widths[]{29, 80, 131, 182, 233, 284, 335};
    for (int level = 0; level <= kMaxMultiCount; ++level) {
        EXPECT_EQ(allWinMultiOf(level), multipliers[level]);
        EXPECT_EQ(bonusBarWidth(level), widths[level]);
    }
    EXPECT_EQ(revealKind(0.0f), 0);
    EXPECT_EQ(revealKind(0.99f), 2);
    // Exactly 1.0 gets a kind of its own, one above that of 0.99, so the result can be any of four
    // values and not three.
    EXPECT_EQ(revealKind(1.0f), 3);
    EXPECT_EQ(symbolOfIdentity(identityOf(0)), Doctor);
    EXPECT_EQ(symbolOfIdentity(identityOf(3)), Housekeeper);
}

}  // namespace
}  // namespace vozize
