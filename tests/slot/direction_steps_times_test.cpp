// The machines that show a result as a queue of timed steps, read off the timeline of a plain win: each step
// acts the tick after its delay has run out, or, in a machine whose steps count in their table's order, on
// the tick on which it runs out when the step before it stands earlier in the table; so the balance and the
// free machine come as each machine's own table of steps puts them.
#include <numeric>

#include "tests/slot/member_times.h"
#include "titles/dudovuzirarur/machine.h"
#include "titles/zerorodev/machine.h"
#include "titles/zozirodiveve/machine.h"

namespace {

struct Member {
    const char* name;
    const slot::Title& (*title)();
    test::Reels winning;  // a plain line win: no multiplier, no popup, no feature
    const char* from;     // the sound of the step that the credit's steps follow; null for the win's showing
    std::vector<int> toCredit;  // the delays of the steps from there to the balance
    std::vector<int> toFree;    // and from the balance to the last, which frees the machine
    test::Reels losing;         // a loss without a feature, whose queue is over before a tap may spin
    // Of the steps to the balance, and from there to the last, those that count from the tick in which the
    // one before them ended, as they stand later in the machine's table (DirectionSettings).
    int creditHandOvers = 0;
    int freeHandOvers = 0;
};

const Member kMembers[] = {
    // The balance, then three pauses and the end; the balance and the first pause count from the tick in
    // which the step before them ended.
    {"zozirodiveve",
     zozirodiveve::title,
     {{3, 7, 8, 3}, {6, 7, 2, 5}, {10, 7, 4, 6}, {7, 9, 3, 4}, {7, 4, 6, 5}},
     nullptr,
     {5},
     {30, 30, 30, 5},
     {{7, 8, 3, 6}, {5, 6, 4, 7}, {9, 8, 10, 6}, {9, 4, 10, 3}, {7, 9, 10, 4}},
     1,
     1},
    // The balance, two pauses, a short one and the end; the balance, the first pause and the short one count
    // from the tick in which the step before them ended.
    {"dudovuzirarur",
     dudovuzirarur::title,
     {{3, 0, 5, 0, 9}, {1, 0, 6, 0, 5}, {8, 0, 4, 0, 1}, {0, 9, 0, 3, 0}, {8, 0, 3, 0, 4}},
     nullptr,
     {10},
     {30, 30, 15, 30},
     {{6, 0, 9, 0, 4}, {0, 6, 0, 4, 0}, {5, 0, 4, 0, 5}, {0, 9, 0, 3, 0}, {0, 4, 0, 9, 0}},
     1,
     2},
    // The line win counts up first, and its payout sound ends the count; the first pause counts from the
    // tick of the balance.
    {"zerorodev",
     zerorodev::title,
     {{2, 3, 10}, {6, 3, 2}, {8, 7, 3}, {3, 7, 3}, {5, 2, 10}},
     "snd_payout_effect.mp3",
     {10},
     {30, 30, 30, 10},
     {{9, 8, 10}, {100, 10, 9}, {3, 5, 10}, {5, 4, 3}, {8, 100, 7}},
     0,
     1},
};

// The ticks that the steps take, one after another.
int ticksOf(const std::vector<int>& delays) {
    return std::accumulate(delays.begin(), delays.end(), 0,
                           [](int sum, int delay) { return sum + delay + 1; });
}

using DirectionStepTimes = test::MemberSuite<Member>;

TEST_P(DirectionStepTimes, APlainWinIsPaidAndFreesTheMachineOnItsSteps) {
    const Member& member = GetParam();
    const slot::SpinTimeline at = play(member.winning);
    ASSERT_TRUE(at.shown && at.credited && at.free);
    int from = *at.shown;
    if (member.from) {
        const std::vector<int> sounded = soundFrames(at, member.from);
        ASSERT_EQ(sounded.size(), 1u);
        from = sounded[0];
    }
    EXPECT_EQ(*at.credited, from + ticksOf(member.toCredit) - member.creditHandOvers);
    EXPECT_EQ(*at.free, *at.credited + ticksOf(member.toFree) - member.freeHandOvers);
}

// A tap spins again a second after the last stop, however soon the queue is over.
TEST_P(DirectionStepTimes, ALossFreesTheMachineASecondAfterTheStop) {
    const slot::SpinTimeline at = play(GetParam().losing);
    ASSERT_TRUE(at.free);
    EXPECT_FALSE(at.credited);
    EXPECT_NEAR(*at.free, lastRest(at) + test::framesOfMs(1000), 1);
}

// Auto-play's delay runs from the last stop, so that once the last step has freed the machine the next spin
// starts at once.
TEST_P(DirectionStepTimes, AutoPlayStartsAsTheLastStepFreesTheMachine) {
    const Member& member = GetParam();
    const slot::SpinTimeline at = play(member.winning, true);
    ASSERT_TRUE(at.credited && at.free);
    EXPECT_EQ(*at.free, *at.credited + ticksOf(member.toFree) - member.freeHandOvers);
}

INSTANTIATE_TEST_SUITE_P(Members, DirectionStepTimes, testing::ValuesIn(kMembers), test::memberName);

}  // namespace
