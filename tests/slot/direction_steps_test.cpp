#include "slot/direction_steps.h"

#include <gmock/gmock.h>

#include <optional>

namespace slot {
namespace {

// Three steps that note the tick on which they run; the last one never says it is done.
class Directions : public testing::TestWithParam<bool> {
protected:
    enum { kFirst, kSecond, kStuck };

    void build(DirectionSettings settings) {
        m_Steps.emplace(settings);
        m_Steps->setSteps({
            {kFirst, 2, [this] { ran(kFirst, true); }},
            {kSecond, 5, [this] { ran(kSecond, true); }},
            {kStuck, 1, [this] { ran(kStuck, false); }},
        });
    }
    void ran(int id, bool done) {
        runs.emplace_back(id, ticks);
        if (done) m_Steps->next();
    }
    void tick(int count, bool popup = false) {
        for (int i = 0; i < count; ++i, ++ticks) m_Steps->tick(popup);
    }
    DirectionSteps& steps() { return *m_Steps; }

    std::optional<DirectionSteps> m_Steps;
    std::vector<std::pair<int, int>> runs;
    int ticks = 0;
};

TEST_F(Directions, StepsRunInTurnEachAfterItsDelay) {
    build({});
    steps().insert(kSecond);
    steps().insert(kFirst);
    steps().launch(kSecond);
    EXPECT_EQ(steps().current(), kSecond);
    tick(30);
    // A delay of d runs on the tick after d have gone by; the next step starts counting on the tick after.
    EXPECT_THAT(runs,
                testing::ElementsAre(std::pair(kSecond, 5), std::pair(kFirst, 8), std::pair(kSecond, 14)));
    EXPECT_EQ(steps().current(), -1);
    EXPECT_EQ(steps().queued(), 0);
}

TEST_P(Directions, TicksStopUnderAPopupOnlyWhereTheSettingSaysSo) {
    const bool pauses = GetParam();
    build({.pausesUnderPopup = pauses});
    steps().launch(kSecond);
    tick(20, true);
    EXPECT_EQ(runs.empty(), pauses);
    tick(6);
    EXPECT_EQ(runs.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Settings, Directions, testing::Bool());

TEST_F(Directions, AStepThatNeverEndsIsLeftAfterTheTimeOutAndALateEndSkipsNothing) {
    build({});
    steps().insert(kStuck);
    steps().launch(kFirst);
    tick(DirectionSteps::kStepTimeout);
    ASSERT_THAT(runs, testing::ElementsAre(std::pair(kStuck, 1)));
    EXPECT_EQ(steps().current(), kStuck);
    tick(1);
    EXPECT_EQ(steps().current(), kFirst) << "moved on by itself";
    steps().finish(kStuck);
    EXPECT_EQ(steps().current(), kFirst) << "the stuck step's own end came too late to move anything";
    tick(5);
    EXPECT_EQ(runs.back().first, kFirst);
    EXPECT_EQ(steps().current(), -1);
}

TEST_F(Directions, AnAwaitedEndComesOnceWhetherItArrivesOrTimesOut) {
    build({});
    int ends = 0;
    const int arrives = steps().awaitEnd(100, [&] { ++ends; });
    steps().awaitEnd(10, [&] { ++ends; });
    tick(9);
    EXPECT_EQ(ends, 0);
    tick(1);
    EXPECT_EQ(ends, 1) << "the missing end timed out";
    steps().end(arrives);
    steps().end(arrives);
    tick(200);
    EXPECT_EQ(ends, 2);
    steps().awaitEnd(5, [&] { ++ends; });
    steps().clear();
    tick(10);
    EXPECT_EQ(ends, 2) << "cleared with the queue";
}

// A step switched on outside the queue acts after its delay and leaves the queue alone; one that holds acts
// again at each next tick.
TEST_F(Directions, AStepTurnedOnByHandActsAfterItsDelayAndOneThatHoldsActsEachTick) {
    build({});
    steps().turnOn(kFirst);
    tick(3);
    EXPECT_THAT(runs, testing::ElementsAre(std::pair(kFirst, 2)));
    EXPECT_EQ(steps().current(), -1) << "no queued step was started";
    runs.clear();
    int holds = 2;
    steps().setSteps({{kFirst, 4, [&] {
                           runs.emplace_back(kFirst, ticks);
                           if (holds-- > 0) steps().hold(kFirst);
                       }}});
    steps().turnOn(kFirst);
    tick(10);
    EXPECT_THAT(runs, testing::ElementsAre(std::pair(kFirst, 7), std::pair(kFirst, 8), std::pair(kFirst, 9)));
}

}  // namespace
}  // namespace slot
