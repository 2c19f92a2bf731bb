#include "slot/rules/count_jackpot.h"

#include <gtest/gtest.h>

namespace slot {
namespace {

// Jackpot symbols from five to nine, and eggs from six to ten.
constexpr CountJackpot kSymbols{.topCount = 9, .fixedTotalBets = {1000, 200, 20, 13, 6}, .shareDivisor = 4};
constexpr CountJackpot kEggs{.topCount = 10, .fixedTotalBets = {2500, 1000, 100, 50, 12}};

TEST(CountJackpot, TheCountNamesTheTierAndAPartyLetsOneFewerWinTheTop) {
    struct Case {
        const CountJackpot& jackpot;
        int count;
        bool party;
        std::optional<int> tier;
    };
    const Case cases[]{
        {kSymbols, 4, false, std::nullopt},
        {kSymbols, 5, false, 4},
        {kSymbols, 8, false, 1},
        {kSymbols, 9, false, 0},
        {kSymbols, 8, true, 0},
        {kSymbols, 7, true, 2},
        {kSymbols, 10, false, std::nullopt},
        {kEggs, 5, false, std::nullopt},
        {kEggs, 6, false, 4},
        {kEggs, 9, true, 0},
        {kEggs, 10, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.jackpot.tier(c.count, c.party), c.tier)
            << c.jackpot.topCount << " " << c.count << c.party;
    }
    EXPECT_EQ(kSymbols.countOf(4), 5);
    EXPECT_EQ(kEggs.lowestCount(), 6);
}

TEST(CountJackpot, APrizeIsItsFixedPartAndItsShare) {
    // A pool of 400,000 at the whole share is 1,000 after the divisor of four.
    EXPECT_EQ(kSymbols.share(4'000), 1'000);
    EXPECT_EQ(kSymbols.prize(0, 30, 1'000), 30 * 1000 + 1'000);
    EXPECT_EQ(kEggs.prize(4, 8, 77), 8 * 12 + 77);
}

}  // namespace
}  // namespace slot
