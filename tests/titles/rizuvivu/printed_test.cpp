#include <gmock/gmock.h>

#include "tests/support/printed.h"
#include "titles/rizuvivu/rules.h"

namespace rizuvivu {
namespace {

// The strips as the game's tables print them, each reel from position 0; a window's row k shows stop + k.
constexpr const char* kPrintedStrips = R"(
10 9 -1 8 7 10 3 2 9 7 6 4 5 8 6 7 2 8 4 10 3 5 9 6 5 4 3 8 6 7 10 4 8 7 10 2 5 10 7 6 5 9 8 7 10 3 2 9 7 6
3 7 -1 4 100 6 10 8 9 5 10 3 7 8 7 6 10 4 3 100 5 9 6 5 4 8 6 3 7 9 8 6 10 9 8 5 -2 4 5 3 8 6 4 100 9 10 7 9 5 10
8 10 -1 7 5 2 4 9 8 100 6 3 10 10 7 5 2 4 5 2 3 9 4 3 8 7 6 -2 4 3 8 7 6 100 5 6 10 2 9 5 -3 9 7 2 5 4 9 8 10 9
6 5 -1 9 8 4 100 6 8 10 7 3 5 9 8 4 3 100 8 4 6 10 5 4 3 7 8 9 10 -2 7 4 3 7 6 9 100 3 9 4 6 5 9 8 5 10 6 8 10 7
8 4 -1 8 10 5 2 7 6 9 10 3 4 9 10 8 7 6 5 4 3 6 5 7 2 8 4 3 5 3 8 9 2 10 3 4 7 6 4 9 7 5 2 10 9 8 7 6 9 10
)";

// The opening strips differ from those only at these (reel, position, symbol).
constexpr std::array<std::array<int, 3>, 14> kOpeningChanges{{
    {0, 0, 3},
    {0, 1, 2},
    {1, 0, 4},
    {1, 1, 100},
    {1, 2, -2},
    {2, 0, 5},
    {2, 1, 2},
    {2, 2, -3},
    {3, 1, 100},
    {3, 2, -2},
    {4, 0, 7},
    {4, 1, 2},
    {4, 3, 2},
    {4, 6, 8},
}};

// Five, four and three of a kind.
constexpr const char* kPrintedPays = R"(
3 300 90 30
4 200 60 20
5 150 45 15
6 100 30 10
7 90 27 9
8 80 24 8
9 70 21 7
10 50 15 5
)";

TEST(RizuvivuPrinted, TheStripsAndTheOpeningWindowAreThePrintedOnes) {
    EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(kStrips), 3, kPrintedStrips), testing::IsEmpty());
    std::vector<std::vector<int>> opening = test::printedRows(kPrintedStrips);
    for (const auto& [reel, position, symbol] : kOpeningChanges) opening[reel][position] = symbol;
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_TRUE(std::ranges::equal(kOpeningWindow[reel], std::span(opening[reel]).first(3))) << reel;
    }
    // Bonus symbols on the first, middle and last reels only, wilds on the inner three.
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_EQ(std::ranges::count(kStrips[reel], Bonus) > 0, reel % 2 == 0) << reel;
        EXPECT_EQ(std::ranges::count(kStrips[reel], Wild) > 0, reel >= 1 && reel <= 3) << reel;
    }
}

TEST(RizuvivuPrinted, ThePaysAreThePrintedOnes) {
    for (const std::vector<int>& row : test::printedRows(kPrintedPays)) {
        for (int count = 5; count >= 3; --count)
            EXPECT_EQ(kPays.pay(row[0], count), row[6 - count]) << row[0];
        EXPECT_EQ(kPays.pay(row[0], 2), 0) << row[0];
    }
    for (const int symbol : {int{Bonus}, int{Wild}, int{Star1}, int{Star2}, int{Star3}}) {
        for (int count = 2; count <= 5; ++count) EXPECT_EQ(kPays.pay(symbol, count), 0) << symbol;
    }
}

}  // namespace
}  // namespace rizuvivu
