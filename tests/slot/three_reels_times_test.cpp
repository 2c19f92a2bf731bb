// The three-reel machines' spin, read off its timeline: each reel's last step, its stop sound there and its
// rest once the bounce is over, with the holds that the later reels wait, as each machine states them.
#include <algorithm>
#include <numeric>

#include "tests/support/machine/machine.h"
#include "titles/dezidezidori7/machine.h"
#include "titles/wildbells/machine.h"

namespace {

constexpr int kReels = 3;
constexpr int kStepsBetweenReels = 7;

struct Member {
    const char* name;
    const slot::Title& (*title)();
    std::array<int, kReels> losingLine;
    int framesPerStep;
    int firstReelSteps;                   // that the first reel runs for
    std::array<int, kReels - 1> holds{};  // steps that the later reels wait once a reel has stopped
    int bounceFrames;
};

const Member kMembers[] = {
    {"dezidezidori7",
     dezidezidori7::title,
     {dezidezidori7::Seven, dezidezidori7::Bar, dezidezidori7::Seven},
     5,
     12,
     {},
     7},
    {"wildbells",
     wildbells::title,
     {wildbells::Seven, wildbells::TwoBars, wildbells::OneBar},
     3,
     17,
     {4, 16},
     16},
};

class ThreeReelTimes : public test::MachineStage, public testing::WithParamInterface<Member> {
protected:
    void SetUp() override { enter(GetParam().title()); }
};

TEST_P(ThreeReelTimes, EachReelSoundsAtItsLastStepAndRestsAfterItsBounce) {
    const Member& member = GetParam();
    slot::Window window(kReels, 5);
    for (int reel = 0; reel < kReels; ++reel) {
        window[reel].fill(slot::Strips::kAny);
        window[reel][2] = member.losingLine[reel];
    }
    room().ScriptSpin([window](const slot::Strips& strips) { return strips.findStops(window).value(); });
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
                                            return sound.first == stop && (sound.second == "reelStop.mp3" ||
                                                                           sound.second == "wildAppear.mp3");
                                        }),
                  1);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, ThreeReelTimes, testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
