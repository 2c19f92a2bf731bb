// The three-reel machines' spin, read off its timeline: each reel's last step, its stop sound there and its
// rest once the bounce is over, with the holds that the later reels wait, as each machine states them.
#include <algorithm>
#include <numeric>

#include "tests/support/machine/machine.h"
#include "titles/dezidezidori7/machine.h"
#include "titles/wildbells/machine.h"
#include "titles/wildswing/machine.h"

namespace {

constexpr int kReels = 3;
constexpr int kRows = 5;  // the middle three played
constexpr int kStepsBetweenReels = 7;

bool middleIs(const slot::Window& window, std::array<int, kReels> line) {
    for (int reel = 0; reel < kReels; ++reel) {
        if (window[reel][2] != line[reel]) return false;
    }
    return true;
}

struct Member {
    const char* name;
    const slot::Title& (*title)();
    bool (*plain)(const slot::Window&);  // a loss that starts no feature
    std::vector<std::string> stopSounds;
    int framesPerStep;
    int firstReelSteps;                   // that the first reel runs for
    std::array<int, kReels - 1> holds{};  // steps that the later reels wait once a reel has stopped
    int bounceFrames;
};

const Member kMembers[] = {
    {"dezidezidori7",
     dezidezidori7::title,
     [](const slot::Window& window) {
         using namespace dezidezidori7;
         return middleIs(window, {Seven, Bar, Seven});
     },
     {"reelStop.mp3", "wildAppear.mp3"},
     5,
     12,
     {},
     7},
    {"wildbells",
     wildbells::title,
     [](const slot::Window& window) {
         using namespace wildbells;
         return middleIs(window, {Seven, TwoBars, OneBar});
     },
     {"reelStop.mp3"},
     3,
     17,
     {4, 16},
     16},
    {"wildswing",
     wildswing::title,
     [](const slot::Window& window) {
         using namespace wildswing;
         return window.count({Scatter, WildSwing, X2Wild}) == 0 &&
                middleIs(window, {Cherry, RedSeven, BlueSeven});
     },
     {"snd_reel_stop.mp3"},
     3,
     17,
     {},
     16},
};

class ThreeReelTimes : public test::MachineStage, public testing::WithParamInterface<Member> {
protected:
    void SetUp() override { enter(GetParam().title()); }
};

TEST_P(ThreeReelTimes, EachReelSoundsAtItsLastStepAndRestsAfterItsBounce) {
    const Member& member = GetParam();
    forceWhere(member.plain, kRows);
    startSpin();
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_EQ(at.reels.size(), 3u);
    for (int reel = 0; reel < kReels; ++reel) {
        SCOPED_TRACE(reel);
        const int held = std::accumulate(member.holds.begin(), member.holds.begin() + reel, 0);
        const int lastStep = member.firstReelSteps + kStepsBetweenReels * reel + held;
        const int stop = member.framesPerStep * lastStep;
        EXPECT_EQ(at.reels[reel], stop + member.bounceFrames);
        EXPECT_EQ(std::ranges::count_if(at.sounds,
                                        [&](const auto& sound) {
                                            return sound.first == stop &&
                                                   std::ranges::count(member.stopSounds, sound.second) == 1;
                                        }),
                  1);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, ThreeReelTimes, testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
