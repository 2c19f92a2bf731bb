#include <gmock/gmock.h>

#include "tests/support/machine/machine.h"
#include "titles/dodezorivare/machine.h"

namespace dodezorivare {
namespace {

TEST(DodezOrivareRules, LinesPayTheBetterReadingWithTheirMultipliersAddedUp) {
    // Line, plain pay, multiplier, count.
    const std::tuple<slot::PayLine, Money, int, int> cases[]{
        {{SunsetWild, SunsetWild, Eagle, Eagle, Eagle}, 40, 1, 5},
        {{SunsetWildX2, SunsetWildX3, Puma, Puma, King}, 12, 5, 4},
        {{SunsetWild, SunsetWild, SunsetWild, SunsetWild, SunsetWild}, 500, 1, 5},
        {{BuffaloWild, BuffaloWild, BuffaloWild, Buffalo, Jack}, 30, 1, 4},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1, 5},
        {{SunsetWild, Jackpot, Jackpot, Jackpot, Jackpot}, 500, 1, 5},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Queen}, 60, 1, 4},
        {{Scatter, SunsetWild, SunsetWild, SunsetWild, SunsetWild}, 0, 1, 1},
        {{Ace, Ace, Bonus, Ace, Ace}, 0, 1, 2},
        {{Buffalo, Buffalo, Hyena, Hyena, Hyena}, 1, 1, 2},
        {{Puma, SunsetWildX4, Puma, Jack, Jack}, 5, 4, 3},
        {{SunsetWildX2, SunsetWildX2, Jack, Queen, Queen}, 1, 4, 3},  // a tie keeps the substituted run
    };
    for (const auto& [line, pay, multiplier, count] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kPrices);
        EXPECT_EQ(std::tuple(run.pay, run.multiplier, run.count), std::tuple(pay, multiplier, count))
            << testing::PrintToString(line);
    }
}

TEST(DodezOrivareRules, ThreeFourAndFiveScattersGiveTenFifteenAndTwentyFreeSpins) {
    EXPECT_EQ(freeSpinsFor(2), 0);
    EXPECT_EQ(freeSpinsFor(3), 10);
    EXPECT_EQ(freeSpinsFor(4), 15);
    EXPECT_EQ(freeSpinsFor(5), 20);
}

TEST(DodezOrivareRules, StripsPlayTheStoredEntriesBackwardsFromTheFourth) {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int j = 0; j < kStripLength; ++j) {
            EXPECT_EQ(kBaseStrips[reel][j], kBaseTable[reel][(163 - j) % kStripLength]);
            EXPECT_EQ(kFreeSpinStrips[reel][j], kFreeSpinTable[reel][(163 - j) % kStripLength]);
        }
    }
    // Bonus symbols only on reel 5; no scatter in the free spins; and beside each bonus symbol a plain one.
    for (const StripTable* strips : {&kBaseStrips, &kFreeSpinStrips}) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int j = 0; j < kStripLength; ++j) {
                const int symbol = (*strips)[reel][j];
                if (symbol != Bonus) continue;
                EXPECT_EQ(reel, kReels - 1);
                EXPECT_TRUE(isRunCandidate((*strips)[reel][(j + 1) % kStripLength]) ||
                            isRunCandidate((*strips)[reel][(j + kStripLength - 1) % kStripLength]));
            }
        }
    }
    for (const auto& strip : kFreeSpinStrips) EXPECT_EQ(std::ranges::count(strip, Scatter), 0);
    const slot::Window start = slot::Strips(kStartStrips).window({}, kRows);
    for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(start[reel][3], Jackpot);
    EXPECT_EQ(start[0][2], SunsetWild);
    const slot::Window intro = slot::Strips(kIntroStrips).window({}, kRows);
    EXPECT_EQ(intro.count(Buffalo), 10);
    for (int reel = 0; reel < kReels - 1; ++reel) {
        for (int row = reel; row < kRows; ++row) EXPECT_EQ(intro[reel][row], Buffalo);
    }
}

class DodezOrivare : public test::Machine<CDodezOrivare, title> {};

TEST_F(DodezOrivare, OpensOnTheJackpotRowAndASunsetWild) {
    screenshot("dodezorivare-rest");
    EXPECT_EQ(machine().m_Window, slot::Strips(kStartStrips).window({}, kRows));
    EXPECT_EQ(machine().m_LineCount, 40);
}

TEST_F(DodezOrivare, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
}

}  // namespace
}  // namespace dodezorivare
