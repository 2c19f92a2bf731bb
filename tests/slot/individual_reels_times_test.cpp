// The machines of single reels, read off their timelines: each reel, a column or a cell, winds up, stops
// after the one before it and rests once its bounce is over, its stop sound as the bounce is readied, as each
// machine states its reels.
#include "tests/slot/member_times.h"
#include "titles/dudovuzirarur/machine.h"
#include "titles/ravudovudidiv/machine.h"
#include "titles/zedidare/machine.h"

namespace {

constexpr int kFramesPerStep = 3;
// A reel without a wind-up rests 48 frames into the spin: its stop margin of 12 steps, then its bounce.
constexpr int kFirstRest = 48;
// Its stop sound plays as the bounce is readied, 4 steps before the reel stands.
constexpr int kSoundBeforeRest = 21;

struct Member {
    const char* name;
    const slot::Title& (*title)();
    test::Reels losing;
    int windUpSteps;
    int stopInterval;  // steps between one reel's stop and the next one's
    const char* stopSound;
};

const Member kMembers[] = {
    {"dudovuzirarur",
     dudovuzirarur::title,
     {{1, 0, 8, 0, 9}, {0, 2, 0, 6, 0}, {0, 8, 0, 6, 0}, {0, 102, 102, 0, 1}, {0, 9, 0, 5, 0}},
     7,
     7,
     "snd_stop_reel.mp3"},
    {"ravudovudidiv",
     ravudovudidiv::title,
     {{2}, {8}, {7}, {1}, {4}, {9}, {7}, {9}, {5}},
     7,
     5,
     "snd_reel_stop.mp3"},
    {"zedidare",
     zedidare::title,
     {{2, 0, 6, 0, 7}, {6, 0, 3, 0, 8}, {8, 0, 2, 0, 6}, {3, 0, 7, 0, 2}, {0, 2, 0, 8, 0}},
     0,
     7,
     "reelStop.mp3"},
};

using IndividualReelTimes = test::MemberSuite<Member>;

TEST_P(IndividualReelTimes, EachReelRestsAndSoundsOnItsStep) {
    const Member& member = GetParam();
    const slot::SpinTimeline at = play(member.losing);
    std::vector<std::optional<int>> rests;
    std::vector<int> sounds;
    for (int reel = 0; reel < std::ssize(member.losing); ++reel) {
        const int rest = kFirstRest + kFramesPerStep * (member.windUpSteps + member.stopInterval * reel);
        rests.emplace_back(rest);
        sounds.push_back(rest - kSoundBeforeRest);
    }
    EXPECT_EQ(at.reels, rests);
    EXPECT_EQ(soundFrames(at, member.stopSound), sounds);
}

INSTANTIATE_TEST_SUITE_P(Members, IndividualReelTimes, testing::ValuesIn(kMembers), test::memberName);

}  // namespace
