#include <gmock/gmock.h>

#include "slot/rules/bets.h"
#include "slot/rules/count_up.h"
#include "slot/rules/directions.h"
#include "slot/rules/pick_clock.h"
#include "slot/rules/steps.h"
#include "slot/rules/wheel.h"

namespace slot {
namespace {

using testing::ElementsAre;

TEST(Bets, TheBetDecidesTheJackpotShare) {
    const std::tuple<Money, Money, int, int> cases[]{
        {20'000, 20'000, 4, 1}, {60'000, 20'000, 4, 2}, {40'000, 20'000, 4, 5}, {1'000, 500, 2, 2},
        {2'500, 500, 2, 5},     {3'000, 500, 2, 1},     {500, 0, 0, 1},
    };
    for (const auto& [bet, base, level, fifths] : cases)
        EXPECT_EQ(jackpotFifths(bet, base, level), fifths) << bet;
    EXPECT_EQ(jackpotShare(1'000, 3), 600);
    EXPECT_EQ(jackpotShare((Money{1} << 53) + 1, kBetChoices), (Money{1} << 53) + 1);
    EXPECT_EQ(tierShare(1'000'000, 1), 2'000);
    EXPECT_EQ(betLevel(kUsualBetLevels, 1'800), 2);
    EXPECT_EQ(betLevel({}, 1'800), 0);
    EXPECT_EQ(betLevel({}, 0), 0);
}

TEST(Bets, BigWinsAndStarsHaveTheirThresholds) {
    for (const auto& [win, grade] : {std::pair{1'199, 0}, {1'200, 1}, {2'999, 1}, {3'000, 2}, {5'000, 3}}) {
        EXPECT_EQ(bigWinGrade(win, 100), grade) << win;
    }
    EXPECT_EQ(bigWinGrade(5'000, 0), 0);
    for (const auto& [win, stars] : {std::pair{200'000, 3}, {200'001, 4}, {7'000'000, 6}, {7'000'001, 7}}) {
        EXPECT_EQ(tournamentStars(win), stars) << win;
    }
}

TEST(CountUp, AlwaysEndsOnItsAmount) {
    const auto ticksOf = [](CountUp count) {
        const Money amount = count.pending;
        int ticks = 1;
        while (!count.tick()) ++ticks;
        EXPECT_EQ(count.shown, amount);
        return ticks;
    };
    const auto over = [](Money amount, int ticks) {
        CountUp count;
        count.addOver(amount, ticks);
        return count;
    };
    EXPECT_EQ(ticksOf({.pending = 1'500}), 14 + 9 + 10);
    EXPECT_EQ(ticksOf({.pending = 3'456}), 2 + 13 + 14 + 16);
    EXPECT_EQ(ticksOf(over(1'801, 180)), 181);
    EXPECT_EQ(ticksOf(over(59, 60)), 59);
}

TEST(CountUp, ThePulseStopsOnItsTarget) {
    double scale = 1;
    for (const double target : {1.29, 1.0}) {
        for (Pulse pulse{target}; pulse.running();) scale = pulse.next(scale);
        EXPECT_EQ(scale, target);
    }
}

TEST(CountUp, ThePulseGrowsByItsOwnStep) {
    std::vector<int> frames;
    for (const double growth : {Pulse::kGrowth, 0.1}) {
        int grown = 0;
        double scale = 1;
        for (Pulse pulse{.target = 1.5, .growth = growth}; pulse.running(); ++grown)
            scale = pulse.next(scale);
        EXPECT_EQ(scale, 1.5);
        frames.push_back(grown);
    }
    EXPECT_THAT(frames, ElementsAre(testing::AllOf(testing::Ge(10), testing::Le(11)),
                                    testing::AllOf(testing::Ge(5), testing::Le(6))));
}

TEST(CountUp, SharesTakeWhatIsLeftLast) {
    EXPECT_THAT(shareOut(100, 3), ElementsAre(33, 33, 34));
    EXPECT_THAT(shareOut(100, 1), ElementsAre(100));
    EXPECT_THAT(shareOut(2, 3), ElementsAre(0, 0, 2));
    EXPECT_TRUE(shareOut(100, 0).empty());
}

TEST(Wheel, StopsOnTheSegmentAskedFor) {
    constexpr Wheel kWheel{12};
    for (int segment = 0; segment < 12; ++segment)
        EXPECT_EQ(kWheel.segmentAt(kWheel.rotationTo(segment, 6) + 14), segment);
    constexpr std::array kWeights{2, 0, 3};
    std::vector<int> picks;
    for (int draw = 0; draw < 6; ++draw) picks.push_back(pickWeighted(kWeights, draw));
    EXPECT_THAT(picks, ElementsAre(0, 0, 2, 2, 2, 0));
}

TEST(Steps, NestWaitAndPause) {
    Steps steps;
    std::string log;
    const auto say = [&](const char* word) { return [&log, word] { log += word; }; };
    steps.then([&] { steps.then(say("a")).waitFrames(2).then(say("b")); })
        .then(say("c"))
        .wait(0.05f)
        .then(say("d"));
    for (int frame = 0; steps.busy(); ++frame) {
        steps.tick([&] { return frame == 1; });
        log += '.';
    }
    EXPECT_EQ(log, "a...bc...d.");

    steps.until([&] {
        steps.clear();
        return false;
    });
    steps.then(say("never")).tick();
    EXPECT_FALSE(steps.busy());
}

// A wait that runs on keeps its time under a pause; the step after it waits for the pause to end, and an
// ordinary wait stands still under it.
TEST(Steps, AWaitThatRunsOnKeepsItsTimeUnderAPause) {
    Steps steps;
    std::vector<int> ends;
    int frame = 0;
    const auto mark = [&] { ends.push_back(frame); };
    steps.waitFrames(3).runsOn().then(mark).waitFrames(3).then(mark);
    for (; steps.busy(); ++frame) steps.tick([&] { return frame >= 1 && frame < 6; });
    // Under the pause from frame 1 to 5 the first wait ends at 3, and its step once the pause is over.
    EXPECT_THAT(ends, ElementsAre(6, 9));
}

// Waits in a row end where the sum of their times falls, rounded once; a wait that follows a step ending on a
// frame of its own, or one with nothing before it, keeps its own rounding.
TEST(Steps, WaitsInARowKeepOneClock) {
    Steps steps;
    std::vector<int> ends;
    int frame = 0;
    const auto mark = [&] { ends.push_back(frame); };
    const auto run = [&] {
        for (; steps.busy(); ++frame) steps.tick();
    };
    for (int line = 0; line < 5; ++line) steps.wait(0.06f).then(mark);
    run();
    EXPECT_THAT(ends, ElementsAre(4, 7, 11, 14, 18));

    ends.clear();
    frame = 0;
    steps.wait(0.06f).then(mark).until([&] { return frame >= 6; }).wait(0.06f).then(mark);
    steps.wait(0.06f).waitFrames(1).wait(0.06f).then(mark);
    run();
    EXPECT_THAT(ends, ElementsAre(4, 10, 18));

    ends.clear();
    frame = 0;
    steps.wait(0.06f).then(mark);
    run();
    steps.wait(0.06f).then(mark);
    run();
    EXPECT_THAT(ends, ElementsAre(4, 9));
}

// What is told after a frame's steps starts the waits after it from that frame; told before it is first
// asked, they count as after any step.
TEST(Steps, AWaitAfterANoticeCountsFromTheNoticesFrame) {
    for (const int toldAt : {0, 3}) {
        Steps steps;
        bool told = false;
        int frame = 0;
        int end = -1;
        steps.untilTold([&] { return told; }).wait(0.05f).then([&] { end = frame; });
        for (; steps.busy(); ++frame) {
            if (toldAt == 0 && frame == 0) told = true;  // before the first ask
            steps.tick();
            if (frame == toldAt) told = true;  // a notice, after the frame's steps
        }
        EXPECT_EQ(end, toldAt + 3) << toldAt;
    }
}

TEST(Directions, RunInOrderAfterTheirDelaysOrTheTimeOut) {
    CDirectionSwitch directions;
    CDirectionQForTick queue;
    queue.setDirectionSwitch(&directions);
    for (const int delay : {3, 0, 0}) directions.addDirection(CDirectionInfo(delay));
    queue.insertDirection(0);
    queue.insertDirection(1);
    queue.launchDirection(2);

    std::vector<int> ticks;
    for (int tick = 1; tick < 2'000; ++tick) {
        queue.checkDirectionQTimeout();
        if (directions.takeDirection(2)) ticks.push_back(tick);
        if (directions.takeDirection(1)) ticks.push_back(tick);  // and never ends
        if (!directions.takeDirection(0)) continue;
        ticks.push_back(tick);
        queue.procNextDirection();
    }
    EXPECT_THAT(ticks, ElementsAre(4, 5, 4 + 901));
}

// Ten seconds, the last ones counted from the fourth: a count at 4 s, ticks at 5 to 8 s, the final one at 9 s
// and the pick at 10 s; a touch before that is the pick and stops the clock, and no later one counts.
TEST(PickClock, CountsTheLastSecondsAndPicksWhenTimeIsUp) {
    PickClock clock = PickClock::seconds(10, 4);
    std::vector<std::pair<int, PickClock::Beat>> beats;
    for (int frame = 1; frame <= 700; ++frame) {
        if (const PickClock::Beat beat = clock.advance(); beat != PickClock::Beat::None)
            beats.emplace_back(frame, beat);
    }
    using enum PickClock::Beat;
    EXPECT_EQ(
        beats,
        (std::vector<std::pair<int, PickClock::Beat>>{
            {240, Warning}, {300, Tick}, {360, Tick}, {420, Tick}, {480, Tick}, {540, Final}, {600, Due}}));
    EXPECT_TRUE(clock.choose(3));
    EXPECT_FALSE(clock.choose(1));
    EXPECT_EQ(clock.chosen, 3);

    PickClock touched = PickClock::seconds(10, 4);
    for (int frame = 0; frame < 594; ++frame) touched.advance();
    EXPECT_TRUE(touched.choose(5));
    EXPECT_EQ(touched.advance(), None);
    EXPECT_EQ(touched.frame, 594);
}

}  // namespace
}  // namespace slot
