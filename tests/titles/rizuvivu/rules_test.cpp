#include "titles/rizuvivu/rules.h"

#include <gtest/gtest.h>

#include "slot/rules/count_up.h"

namespace rizuvivu {
namespace {

TEST(RizuvivuRules, PaysRunsFromTheLeft) {
    const std::pair<std::array<int, 5>, Money> kCases[]{
        {{Seven, Seven, Seven, Seven, Seven}, 300}, {{Bell, Wild, Wild, Bell, Grape}, 60},
        {{Cherry, Cherry, Cherry, Bar, Cherry}, 5}, {{Wild, Seven, Wild, Bell, Bell}, 30},
        {{Grape, Wild, Bonus, Grape, Grape}, 0},    {{Bar, Bar, DoubleBar, Bar, Bar}, 0},
        {{Bonus, Wild, Bonus, Wild, Bonus}, 0},     {{Star1, Wild, Seven, Seven, Seven}, 0},
        {{Wild, Wild, Wild, Wild, Wild}, 0},        {{Watermelon, Wild, Wild, Star2, Wild}, 7},
    };
    for (const auto& [line, pay] : kCases) {
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, kPays).total(), pay) << testing::PrintToString(line);
    }
}

TEST(RizuvivuRules, NoWindowHoldsMoreThanTheTopLevel) {
    const slot::Strips strips(kStrips);
    int most = 0;
    for (int reel = 0; reel < strips.reels(); ++reel) {
        int mostOnReel = 0;
        for (int stop = 0; stop < strips.length(); ++stop) {
            const slot::Window window = strips.window({stop, stop, stop, stop, stop}, 3);
            mostOnReel =
                std::max(mostOnReel, slot::countPoints(window, reel + 1) - slot::countPoints(window, reel));
        }
        most += mostOnReel;
    }
    EXPECT_EQ(most, slot::kTopLevel);
}

TEST(RizuvivuRules, LargerWinsAreCountedForLonger) {
    const std::pair<Money, int> kCases[]{{99, 60},    {100, 180},    {499, 180},     {500, 300},
                                         {1200, 600}, {99'999, 900}, {100'000, 1200}};
    for (const auto& [win, ticks] : kCases) EXPECT_EQ(slot::ticksForWin(win, 100), ticks) << win;
}

}  // namespace
}  // namespace rizuvivu
