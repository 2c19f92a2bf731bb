#include <gmock/gmock.h>

#include "tests/support/printed.h"
#include "titles/rivazaduzuda/rules.h"

namespace rivazaduzuda {
namespace {

// The strips as the game's tables print them, each reel from position 0; a window's row k shows stop + k.
constexpr const char* kPrintedStrips = R"(
10 9 -1 8 7 10 3 2 9 7 6 4 5 8 6 7 2 8 4 10 3 5 9 6 5 4 3 8 6 100 10 4 8 7 10 2 5 10 7 6 5 9 100 7 10 3 2 9 7 6
3 7 -1 4 100 6 10 8 9 -1 10 3 7 8 7 6 10 4 3 100 5 9 6 5 4 8 6 3 7 9 8 6 10 9 8 -1 -1 4 5 3 8 6 4 100 9 10 7 9 5 10
8 10 -1 7 5 2 4 9 8 100 6 3 10 10 7 5 2 4 5 2 3 9 4 3 2 8 7 9 10 4 3 8 7 6 100 5 -1 -1 -1 -1 -1 9 7 2 5 4 9 8 10 9
6 5 -1 9 8 4 100 6 8 10 7 3 -1 -1 8 4 3 100 8 4 6 10 5 4 3 7 8 9 -1 -1 7 4 3 7 6 9 100 3 9 4 6 5 9 8 5 10 6 8 10 7
8 4 -1 2 10 5 100 7 6 9 10 3 4 9 10 8 12 6 5 4 3 6 5 7 2 8 4 3 5 3 8 9 2 10 3 4 7 6 4 9 7 5 2 10 9 8 7 6 9 100
)";

// Five, four, three and two of a kind; 0 for a dash.
constexpr const char* kPrintedPays = R"(
100 100 30 10 1
3 100 30 10 0
4 70 21 7 0
5 60 18 6 0
6 50 15 5 0
7 50 15 5 0
8 40 12 4 0
9 30 9 3 0
10 20 6 2 0
)";

// The small, middle and big wheels' sectors in line bets; -1 passes play on.
constexpr const char* kPrintedWheels = R"(
75, 100, 150, -1, 75, 100, 150, -1, 100, 150, 250, 300
150, 250, 400, 500, -1, 150, 250, 400, 500, -1, 150, 250, 400, 500, 750, 1000
300, 400, 500, 750, 900, 1000, 300, 400, 500, 750, 900, 1000, 300, 400, 500, 750, 900, 1000, 1250, 2500
)";

TEST(RivazaduzudaPrinted, TheStripsAreThePrintedOnesInPlayOrder) {
    EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(kStrips), 3, kPrintedStrips), testing::IsEmpty());
    // Free-spin symbols on the first, middle and last reels; the super wheel once, on the last.
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_EQ(std::ranges::count(kStrips[reel], FreeSpin) > 0, reel % 2 == 0) << reel;
        EXPECT_EQ(std::ranges::count(kStrips[reel], SuperWheel), reel == 4 ? 1 : 0) << reel;
    }
}

TEST(RivazaduzudaPrinted, ThePaysAndTheWheelsAreThePrintedOnes) {
    EXPECT_THAT(test::unlikePrintedPayTable(kPays, kPrintedPays), testing::IsEmpty());
    for (const int symbol : {int{FreeSpin}, int{Firecracker}, int{SuperWheel}}) {
        for (int count = 2; count <= 5; ++count) EXPECT_EQ(kPays.pay(symbol, count), 0) << symbol;
    }
    const std::vector<std::vector<int>> wheels = test::printedRows(kPrintedWheels);
    ASSERT_EQ(wheels.size(), kWheels.size());
    for (std::size_t wheel = 0; wheel < kWheels.size(); ++wheel)
        EXPECT_TRUE(std::ranges::equal(kWheels[wheel], wheels[wheel])) << wheel;
}

}  // namespace
}  // namespace rivazaduzuda
