#include "titles/varudoz/rules.h"

#include <gmock/gmock.h>

#include "titles/varudoz/ball.h"

namespace varudoz {
namespace {

TEST(VarudozRules, LinesPay) {
    const std::tuple<slot::PayLine, int, Money> cases[]{
        {{Wild, Wild, Cherry, Cherry, Apple}, 4, 6},
        {{Wild, Wild, Seven, Lemon, Seven}, 3, 15},
        {{Wild, Wild, Wild, Bell, Bell}, 5, 120},
        {{Wild, Wild, Wild, Bell, Lemon}, 3, 50},
        {{Wild, Wild, Wild, Wild, Cherry}, 4, 150},
        {{Wild, Wild, Wild, Wild, Wild}, 5, 0},
        {{Wild, Scatter, Wild, Wild, Wild}, 1, 0},
        {{TripleBar, TripleBar, Bar, Bar, Bar}, 2, 1},
        {{DoubleBar, DoubleBar, Bar, Bar, Bar}, 2, 0},
        // The wilds' own run is taken only where it pays more: at a tie the hit runs on to the cherry.
        {{Wild, Wild, Cherry, Lemon, Lemon}, 3, 2},
    };
    for (const auto& [line, count, pay] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kPays);
        EXPECT_EQ(std::pair(run.count, run.pay), std::pair(count, pay)) << testing::PrintToString(line);
    }
}

// The total was worked out apart from this code, from how often each symbol is on each strip.
TEST(VarudozRules, AllStopsTogetherPayTheWorkedOutTotal) {
    const slot::Strips strips(kStrips);
    slot::Window window(5, 3);
    const auto payFrom = [&](const auto& self, int reel) -> Money {
        if (reel == window.reels()) return slot::evaluateLines(window, kLines, kLineRules, kPays).pay();
        Money total = 0;
        for (int stop = 0; stop < strips.length(); ++stop) {
            for (int row = 0; row < window.rows(); ++row) window[reel][row] = strips.at(reel, stop + row);
            total += self(self, reel + 1);
        }
        return total;
    };
    EXPECT_EQ(payFrom(payFrom, 0), 36'706'560);
}

TEST(VarudozBall, SettlesInThePocketWhereItStoppedRollingAndReachesEveryValue) {
    core::Random random(3);
    Ball ball;
    std::set<int> values;
    for (int game = 0; game < 300; ++game) {
        ball.reset();
        ball.launch(random.below(1000) / 1000.0);
        int ticks = 0;
        while (ball.state() == Ball::State::Rolling && ++ticks < 2'000)
            ball.tick(game % 2 ? 33 : 500, random);
        ASSERT_EQ(ball.state(), Ball::State::Settling);
        const int tenths = ball.tenths();
        while (ball.state() == Ball::State::Settling) ball.tick(33, random);
        EXPECT_EQ(ball.tenths(), tenths);
        values.insert(tenths);
    }
    EXPECT_THAT(values, testing::ElementsAre(10, 15, 20, 40, 80));
    EXPECT_EQ(bonusWin(1'001, 15), 1'501);
}

// A long frame moves and slows the ball as 100 ms would; it slows from 1.5 s of real time after the launch.
TEST(VarudozBall, ALongFrameCountsAsATenthOfASecond) {
    core::Random random(1);
    Ball ball;
    ball.launch(0);  // 8 degrees in 20 ms
    std::vector<double> steps;
    for (int tick = 0; tick < 4; ++tick) {
        const double before = ball.angle();
        ball.tick(500, random);
        steps.push_back(before - ball.angle());
    }
    EXPECT_THAT(steps, testing::ElementsAre(40, 40, 40, 39.5));
    EXPECT_EQ(ball.boardAngle(), 4);
}

TEST(VarudozBall, TheTotalIsMultipliedInSinglePrecision) {
    const std::tuple<Money, int, Money> cases[]{
        {1'001, 15, 1'501},           {16'777'216, 20, 33'554'432}, {16'777'217, 20, 33'554'432},
        {16'777'219, 15, 25'165'830}, {1'000, 80, 8'000},           {1'000, 90, 0},
    };
    for (const auto& [basis, tenths, win] : cases) EXPECT_EQ(bonusWin(basis, tenths), win) << basis;
}

}  // namespace
}  // namespace varudoz
