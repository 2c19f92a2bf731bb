/*
 * Checks the rules against hand-picked lines and against totals over every combination of stops.
 * Visiting all 50^5 stops is avoided because the reels stop independently: each reel is summarised
 * alone, and the summaries are then multiplied or added together. A changed strip, pay or point
 * rule therefore shows up as a different total here.
 */
#include "titles/rizuvivu/rules.h"

#include <gtest/gtest.h>

#include <map>

#include "slot/rules/count_up.h"

namespace rizuvivu {
namespace {

TEST(RizuvivuRules, PaysRunsFromTheLeft) {
    // A wild takes the symbol of its run, so Wild, Seven, Wild pays 30 as three Sevens, while five
    // wilds alone pay nothing. A run must start on the first reel: Star1 there leaves the three
    // Sevens unpaid.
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

// Every line sees each reel's whole strip once over all 50^5 stops, so the line pay of all of them is 25
// times the pay of every run of symbols weighted by how often each symbol is on its strip. The total was
// worked out apart from this code.
TEST(RizuvivuRules, AllStopsTogetherPayTheWorkedOutTotal) {
    std::array<std::map<int, Money>, 5> counts;
    for (int reel = 0; reel < 5; ++reel) {
        for (const int symbol : kStrips[reel]) ++counts[reel][symbol];
    }
    std::array<int, 5> line{};
    // The lambda receives itself as self because it cannot name itself. Each depth overwrites its
    // own slot of the shared line, and the counts multiply on the way back up.
    const auto payFrom = [&](const auto& self, int reel) -> Money {
        if (reel == 5) return slot::evaluateLine(line, kLineRules, kPays).total();
        Money total = 0;
        for (const auto& [symbol, count] : counts[reel]) {
            line[reel] = symbol;
            total += count * self(self, reel + 1);
        }
        return total;
    };
    EXPECT_EQ(payFrom(payFrom, 0) * 25, 2'824'180'300);
}

TEST(RizuvivuRules, NoWindowHoldsMoreThanTheTopLevel) {
    const slot::Strips strips(kStrips);
    int most = 0;
    for (int reel = 0; reel < strips.reels(); ++reel) {
        int mostOnReel = 0;
        for (int stop = 0; stop < strips.length(); ++stop) {
            // The other reels' stops do not matter, as subtracting the two counts leaves only this
            // reel's points.
            const slot::Window window = strips.window({stop, stop, stop, stop, stop}, 3);
            mostOnReel =
                std::max(mostOnReel, slot::countPoints(window, reel + 1) - slot::countPoints(window, reel));
        }
        most += mostOnReel;
    }
    EXPECT_EQ(most, slot::kTopLevel);
}

// How many of the 50^5 windows reach each jackpot level, worked out apart from this code.
TEST(RizuvivuRules, JackpotLevelsAreAsRareAsWorkedOut) {
    const slot::Strips strips(kStrips);
    // One way to have no points before any reel is added; after each reel the counts sum to 50
    // times as many windows.
    std::map<int, Money> windows{{0, 1}};
    for (int reel = 0; reel < strips.reels(); ++reel) {
        std::map<int, Money> more;
        for (int stop = 0; stop < strips.length(); ++stop) {
            const slot::Window window = strips.window({stop, stop, stop, stop, stop}, 3);
            const int points = slot::countPoints(window, reel + 1) - slot::countPoints(window, reel);
            for (const auto& [before, count] : windows) more[before + points] += count;
        }
        windows = std::move(more);
    }
    const std::map<int, Money> kJackpots{{5, 2'635'101}, {6, 451'035}, {7, 90'585}, {8, 8'343}, {9, 243}};
    for (const auto& [level, count] : kJackpots) EXPECT_EQ(windows[level], count) << level;
    EXPECT_EQ(windows.rbegin()->first, slot::kTopLevel);
}

TEST(RizuvivuRules, LargerWinsAreCountedForLonger) {
    // The pairs 99 and 100, 499 and 500, and 99'999 and 100'000 straddle a step, pinning the exact
    // win where the longer count begins.
    const std::pair<Money, int> kCases[]{{99, 60},    {100, 180},    {499, 180},     {500, 300},
                                         {1200, 600}, {99'999, 900}, {100'000, 1200}};
    for (const auto& [win, ticks] : kCases) EXPECT_EQ(slot::ticksForWin(win, 100), ticks) << win;
}

}  // namespace
}  // namespace rizuvivu
