// The hero machines' result, read off its timeline: when a plain win's sound comes, with its lines or as its
// payout goes on after they have stood, when a loss lets the next spin go, and when a plain win reaches the
// balance and lets a tap spin again, as each machine states it.
#include "tests/slot/member_times.h"
#include "titles/davududuvaz/machine.h"
#include "titles/davuvoridor/machine.h"
#include "titles/divavuza/machine.h"
#include "titles/dodezorivare/machine.h"
#include "titles/vuvizovoruraz/machine.h"

namespace {

using test::frames;
using test::Reels;

constexpr int kPastASecond = engine::kFramesPerSecond + 1;

// The lines are looked for once a frame, and show on the first frame more than their delay past the stop.
int linesFrames(float seconds) {
    return seconds > 0 ? static_cast<int>(std::lround(seconds * 1000)) * engine::kFramesPerSecond / 1000 + 1
                       : 0;
}

struct Member {
    const char* name;
    const slot::Title& (*title)();
    Reels losing;
    Reels winning;  // a plain line win: no multiplier, no popup, no feature
    const char* winSound = "win_100.mp3";
    float beforeLines = 0.05f;  // from the score to the won lines
    float linesStandWin = 0;    // from the lines to the payout
    float linesStandLoss = 0;
    float beforeCredit = 1.5f;     // from the score to the balance
    bool soundWithLines = false;   // rather than with the payout
    bool linesWithPayout = false;  // rather than as their own time comes
};

const Member kMembers[] = {
    {"davududuvaz",
     davududuvaz::title,
     {{3, 3, 10, 4}, {1, 10, 9, 8}, {4, 2, 11, 5}, {3, 6, 5, 7}, {4, 7, 8, 5}},
     {{4, 10, 11, 2}, {7, 4, 6, 7}, {11, 4, 10, 9}, {7, 9, 6, 1}, {6, 3, 3, 8}},
     "win_100.mp3",
     0,
     0,
     0,
     0.1f},
    {"dodezorivare",
     dodezorivare::title,
     {{4, 7, 2, 9}, {6, 10, 5, 10}, {11, 5, 3, 3}, {6, 4, 7, 11}, {10, 9, 5, 10}},
     {{8, 6, 10, 8}, {8, 10, 5, 11}, {10, 5, 11, 4}, {5, 11, 6, 5}, {9, 8, 10, 6}},
     "win.mp3",
     0.02f,
     1.3f,
     0.1f,
     0.5f,
     true},
    {"davuvoridor",
     davuvoridor::title,
     {{10, 9, 6, 9}, {11, 3, 3, 3}, {3, 3, 3, 3}, {4, 7, 6, 5}, {11, 2, 10, 9}},
     {{8, 7, 4, 9}, {7, 5, 4, 11}, {7, 5, 10, 5}, {8, 1, 11, 8}, {9, 11, 2, 10}},
     "win_100.mp3",
     0.05f,
     1.2f,
     0.1f,
     1.5f,
     false,
     true},
    {"vuvizovoruraz",
     vuvizovoruraz::title,
     {{10, 8, 7, 9}, {1, 9, 8, 7}, {3, 3, 9, 4}, {7, 4, 8, 2}, {8, 3, 3, 3}},
     {{5, 4, 6, 11}, {8, 7, 11, 6}, {9, 11, 9, 10}, {7, 8, 2, 6}, {8, 5, 4, 7}},
     "win_100.mp3",
     0.05f,
     0.1f,
     0.01f,
     1.5f,
     false,
     true},
    {"divavuza",
     divavuza::title,
     {{10, 8, 2, 9}, {1, 9, 8, 7}, {3, 3, 2, 4}, {7, 4, 8, 11}, {6, 8, 3, 3}},
     {{1, 5, 8, 4}, {5, 4, 7, 4}, {5, 6, 8, 7}, {8, 11, 7, 5}, {7, 6, 4, 8}}},
};

using HeroTimes = test::MemberSuite<Member>;

TEST_P(HeroTimes, ALossLetsTheNextSpinGoOnceItsLinesHaveStood) {
    const Member& member = GetParam();
    const slot::SpinTimeline at = play(member.losing);
    EXPECT_FALSE(at.shown);
    ASSERT_TRUE(at.free);
    // A loss moves the payout's time a second back: the next frame is free.
    EXPECT_EQ(*at.free, lastRest(at) + linesFrames(member.beforeLines) + frames(member.linesStandLoss) + 1);
}

TEST_P(HeroTimes, APlainWinSoundsAtItsOwnMomentAndReachesTheBalanceAfterAWhile) {
    const Member& member = GetParam();
    const slot::SpinTimeline at = play(member.winning);
    const int rest = lastRest(at);
    EXPECT_EQ(at.shown, rest);
    const std::vector<int> sounded = soundFrames(at, member.winSound);
    ASSERT_FALSE(sounded.empty());
    EXPECT_EQ(sounded.front(), rest + linesFrames(member.beforeLines) +
                                   (member.soundWithLines ? 0 : frames(member.linesStandWin)));
    EXPECT_EQ(at.credited, rest + frames(member.beforeCredit));
    // The payout is the last stop, and a tap spins more than a second after it, whether or not the balance
    // shows the win by then.
    EXPECT_EQ(at.free, rest + linesFrames(member.beforeLines) + frames(member.linesStandWin) + kPastASecond);
}

// Pressed once a frame from the stop on, touched and let go within the frame: the first press taken starts
// the next spin, and that frame is where the last spin's timeline has it free.
TEST_P(HeroTimes, APlainWinTakesAPressMoreThanASecondAfterItsPayoutAndNotBefore) {
    const Member& member = GetParam();
    script(member.winning);
    startSpin();
    const auto [pressed, at] = firstPressTaken();
    ASSERT_TRUE(at.free);
    EXPECT_EQ(pressed, *at.free);
    EXPECT_EQ(*at.free,
              lastRest(at) + linesFrames(member.beforeLines) + frames(member.linesStandWin) + kPastASecond);
}

// A plain win's lines show as their time from the stop comes, or, where the payout draws them, as it goes
// on after their stand.
TEST_P(HeroTimes, APlainWinsLinesShowAtTheirOwnMoment) {
    const Member& member = GetParam();
    script(member.winning);
    finished.clear();
    startSpin();
    const CSlotBase& machine = dynamic_cast<CSlotBase&>(room());
    const CDrawWinLine& lines = *machine.m_WinLineDrawer;
    // Frame by frame: the lines' frame against the frame in which the win first showed.
    int frame = 0;
    int shown = -1;
    for (; frame < 20 * engine::kFramesPerSecond; ++frame) {
        if (shown < 0 && machine.m_WinCounter->isVisible()) shown = frame;
        if (lines.visibleCount() > 0) break;
        step();
    }
    playUntil([this] { return !finished.empty(); });
    playOut();
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.shown);
    EXPECT_EQ(*at.shown + frame - shown, lastRest(at) + linesFrames(member.beforeLines) +
                                             (member.linesWithPayout ? frames(member.linesStandWin) : 0));
}

INSTANTIATE_TEST_SUITE_P(Members, HeroTimes, testing::ValuesIn(kMembers), test::memberName);

}  // namespace
