// The bonus-layer machines' spin, read off its timeline: when each reel rests and sounds, and how long the
// win's show keeps the next spin waiting, as each machine states it.
#include "tests/slot/member_times.h"
#include "titles/duderaza/machine.h"
#include "titles/vezizedud/machine.h"
#include "titles/zudovizodar/machine.h"

namespace {

using test::frames;
using test::Reels;

constexpr int kFramesPerStep = 3;
constexpr int kStopStagger = 12;  // steps before the first reel stops
constexpr int kStepsBetweenReels = 7;
constexpr int kBounceFrames = 16;   // the stopped reel's bounce, after which it rests
constexpr int kStopSoundSteps = 4;  // "spin_stop.mp3" plays this many steps before its reel stops
constexpr int kLandingSteps = 5;    // a reel lands this many steps after its last

// The step at which reel `reel` takes its last step.
constexpr int lastStep(int reel) { return kStopStagger + kStepsBetweenReels * reel; }

struct Member {
    const char* name;
    const slot::Title& (*title)();
    Reels losing;
    Reels winning;            // a plain line win: no multiplying cell, no popup, no bonus
    float afterNoWin = 0.5f;  // from the result to the next spin
    float afterWin = 1.5f;
    float autoPlayExtra = 0.5f;
    bool endsOnLanding = false;     // the spin ends as the last reel lands, in the last frame of its bounce
    bool endsBeforeBounce = false;  // the spin ends in the first step in which no reel moves on
};

// Those that draw a block of one symbol for each spin are held by their own tests, which choose the symbol.
const Member kMembers[] = {
    {"duderaza",
     duderaza::title,
     {{3, 4, 8}, {7, 5, 4}, {1, 7, 8}, {8, 11, 4}, {10, 11, 7}},
     {{6, 8, 3}, {6, 4, 5}, {1, 7, 8}, {5, 7, 10}, {8, 5, 10}},
     0.5f,
     1.5f,
     0.5f,
     false,
     true},
    {"vezizedud",
     vezizedud::title,
     {{9, 4, 10, 5}, {3, 10, 11, 7}, {11, 9, 7, 7}, {5, 5, 8, 11}, {9, 6, 1, 10}},
     {{11, 5, 100, 100}, {9, 6, 6, 8}, {11, 2, 6, 6}, {4, 4, 4, 10}, {3, 3, 3, 9}},
     0.5f,
     2.0f},
    {"zudovizodar",
     zudovizodar::title,
     {{5, 10, 11}, {10, 5, 9}, {4, 2, 8}, {6, 9, 1}, {3, 3, 5}},
     {{6, 4, 8}, {8, 11, 6}, {8, 1, 9}, {6, 4, 100}, {9, 10, 8}},
     0.5f,
     1.5f,
     0.5f,
     true},
};

using BonusLayerTimes = test::MemberSuite<Member>;

TEST_P(BonusLayerTimes, ReelsRestAndSoundOnTheirSteps) {
    const slot::SpinTimeline at = play(GetParam().losing, false);
    std::vector<std::optional<int>> rests;
    std::vector<int> stopSounds;
    for (int reel = 0; reel < 5; ++reel) {
        rests.emplace_back(kFramesPerStep * lastStep(reel) + kBounceFrames);
        stopSounds.push_back(kFramesPerStep * (lastStep(reel) + 1 - kStopSoundSteps));
    }
    if (GetParam().endsOnLanding) rests.back() = kFramesPerStep * (lastStep(4) + kLandingSteps);
    if (GetParam().endsBeforeBounce) rests.back() = kFramesPerStep * (lastStep(4) + 1);
    EXPECT_EQ(at.reels, rests);
    EXPECT_EQ(soundFrames(at, "spin_stop.mp3"), stopSounds);
    EXPECT_EQ(soundFrames(at, "spin.mp3"), std::vector{0});
    EXPECT_TRUE(soundFrames(at, "scatter.mp3").empty());
    EXPECT_FALSE(at.shown);
    EXPECT_FALSE(at.credited);
    // The last reel's rest ends the spin; the result is there at once.
    EXPECT_EQ(at.free, *rests.back() + frames(GetParam().afterNoWin));
}

TEST_P(BonusLayerTimes, APlainWinShowsAtOnceAndReachesTheBalanceAfterAWhile) {
    const Member& member = GetParam();
    const slot::SpinTimeline at = play(member.winning, false);
    ASSERT_EQ(at.reels.size(), 5u);
    const int result = *at.reels.back();
    EXPECT_EQ(at.shown, result);
    EXPECT_EQ(soundFrames(at, "win.mp3"), std::vector{result});
    EXPECT_EQ(at.credited, result + frames(0.7f));
    EXPECT_EQ(at.free, result + frames(member.afterWin));
}

// Auto-play adds its extra to the show's wait, and its own delay from the last stop has run out by then.
TEST_P(BonusLayerTimes, AutoPlayWaitsItsExtra) {
    const Member& member = GetParam();
    for (const auto& [reels, wait] :
         {std::pair{member.losing, member.afterNoWin}, {member.winning, member.afterWin}}) {
        const slot::SpinTimeline at = play(reels, true);
        ASSERT_TRUE(at.free && !at.reels.empty());
        EXPECT_NEAR(*at.free, *at.reels.back() + frames(wait + member.autoPlayExtra), 1) << wait;
    }
}

INSTANTIATE_TEST_SUITE_P(Members, BonusLayerTimes, testing::ValuesIn(kMembers), test::memberName);

}  // namespace
