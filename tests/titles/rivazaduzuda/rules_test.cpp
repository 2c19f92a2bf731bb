/*
 * Checks single lines' pays against a table of chosen cases, and the wheels' odds by counting
 * seeded draws.
 */
#include "titles/rivazaduzuda/rules.h"

#include <gtest/gtest.h>

namespace rivazaduzuda {
namespace {

// Leading wilds join the next symbol's run or pay as their own: two wilds and a lemon pay 4 as
// three lemons, not 1 as two wilds, while three wilds before a cherry keep their 10.
TEST(RivazaduzudaRules, ALinePaysTheBetterOfItsRunAndItsWilds) {
    const std::pair<std::array<int, 5>, Money> kCases[]{
        {{Wild, Wild, Lemon, Grape, Grape}, 4},
        {{Wild, Wild, Wild, Wild, Wild}, 100},
        {{Wild, Wild, FreeSpin, Bar, Bar}, 1},
        {{Wild, Firecracker, Seven, Seven, Seven}, 0},
        {{Wild, Wild, Wild, Cherry, Bar}, 10},
        {{Wild, Wild, Wild, Wild, SuperWheel}, 30},
        {{TripleBar, Wild, TripleBar, Wild, TripleBar}, 70},
        {{Bar, DoubleBar, Bar, Bar, Bar}, 0},
        {{Seven, Wild, Cherry, Seven, Seven}, 0},
        {{Firecracker, Wild, Wild, Wild, Wild}, 0},
    };
    for (const auto& [line, pay] : kCases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, kPays).total(), pay) << testing::PrintToString(line);
}

TEST(RivazaduzudaRules, AThirdOfTheWheelsGoOnAndAnEighthOfThoseAgain) {
    constexpr int kDraws = 48'000;
    core::Random random(7);
    int middle = 0;
    int big = 0;
    for (int i = 0; i < kDraws; ++i) {
        const WheelDraw draw = WheelDraw::from(random);
        ASSERT_GE(draw.prize(), 75);
        middle += draw.valueOn(0) == kNext;
        big += draw.valueOn(0) == kNext && draw.valueOn(1) == kNext;
    }
    // 16,000 expected; 400 is nearly four standard deviations of about 103.
    EXPECT_NEAR(middle, kDraws / 3, 400);
    // Both wheels must pass, 1/3 of 1/8, so 2,000 expected; the deviation is about 44.
    EXPECT_NEAR(big, kDraws / 24, 150);
}

}  // namespace
}  // namespace rivazaduzuda
