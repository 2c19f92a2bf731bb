// The fruit machines' spin's end, read off its timeline and the screen: when a loss lets the next spin go,
// and how long an idle machine keeps a win on its counter once it is in the balance, as each machine states
// it.
#include "tests/slot/member_times.h"
#include "titles/daruvurudivud/machine.h"
#include "titles/duvivozavud/machine.h"
#include "titles/varudoz/machine.h"
#include "titles/wild/machine.h"

namespace {

using test::frames;
using test::Reels;

struct Member {
    const char* name;
    const slot::Title& (*title)();
    Reels losing;
    Reels winning;        // a line win without popup or feature
    float afterLoss = 0;  // from the stop to the next spin, by a tap
    double shown = 1;     // auto-play's delays that an idle machine keeps the win on show from its credit
};

const Member kMembers[] = {
    {"varudoz",
     varudoz::title,
     {{2, 5, 6}, {11, 2, 10}, {6, 5, 8}, {4, 3, 6}, {7, 11, 4}},
     {{2, 5, 6}, {9, 3, 6}, {3, 7, 10}, {5, 9, 10}, {4, 7, 11}}},
    {"wild",
     wild::title,
     {{8, 4, 7}, {6, 5, 2}, {10, 3, 4}, {5, 3, 10}, {6, 10, 8}},
     {{11, 7, 4}, {3, 11, 7}, {11, 5, 6}, {4, 10, 5}, {4, 3, 4}},
     0.5f},
    // Hidden once 1.2 times the time since the credit has passed the delay.
    {"daruvurudivud",
     daruvurudivud::title,
     {{9, 6, 7}, {10, 6, 5}, {1, 7, 3}, {6, 2, 7}, {2, 8, 3}},
     {{5, 3, 11}, {5, 10, 8}, {3, 4, 11}, {6, 2, 7}, {5, 8, 4}},
     0,
     1 / 1.2},
    {"duvivozavud",
     duvivozavud::title,
     {{9, 6, 7}, {2, 6, 5}, {3, 8, 4}, {9, 11, 4}, {11, 10, 3}},
     {{5, 3, 10}, {5, 7, 4}, {10, 3, 4}, {5, 3, 10}, {1, 7, 9}},
     0,
     1 / 1.2},
};

using FruitTimes = test::MemberSuite<Member>;

TEST_P(FruitTimes, ALossLetsTheNextSpinGoAfterItsPause) {
    const slot::SpinTimeline at = play(GetParam().losing);
    EXPECT_FALSE(at.credited);
    ASSERT_TRUE(at.free);
    EXPECT_NEAR(*at.free, lastRest(at) + frames(GetParam().afterLoss), 1);
}

TEST_P(FruitTimes, AnIdleMachineKeepsTheWinOnShowForItsTime) {
    const Member& member = GetParam();
    auto& machine = dynamic_cast<CSlotBase&>(room());
    script(member.winning);
    finished.clear();
    startSpin();
    // Frames from the spin's start, as its timeline counts them.
    int frame = 1;
    bool seen = false;
    for (; frame < 30 * engine::kFramesPerSecond; ++frame, step()) {
        const bool shown = machine.m_WinCounter->isVisible();
        seen |= shown;
        if (seen && !shown && !finished.empty()) break;
    }
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_TRUE(finished[0].at.credited);
    const int credited = *finished[0].at.credited;
    EXPECT_NEAR(frame, credited + test::framesOfMs(static_cast<int>(member.shown * machine.m_AutoDelay)), 2);
}

INSTANTIATE_TEST_SUITE_P(Members, FruitTimes, testing::ValuesIn(kMembers), test::memberName);

}  // namespace
