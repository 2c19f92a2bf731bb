// The multiplied machines' result, read off its timeline: when a plain win and a multiplied one reach the
// balance, and when the next spin may go after a loss, as each machine states it.
#include "tests/slot/member_times.h"
#include "titles/diduroro/machine.h"
#include "titles/zazedudu/machine.h"

namespace {

using test::frames;
using test::Reels;

constexpr int kRows = 3;

// A win of a few total bets at most, that starts nothing, with or without its multipliers.
bool winOf(const slot::Window& window, const slot::LineRules& rules, const slot::PayTable& pays,
           const slot::SymbolSet& features, bool multiplied) {
    return test::winsAFew(window, slot::kLines25, rules, slot::JackpotPays{pays}, features, multiplied);
}

struct Member {
    const char* name;
    const slot::Title& (*title)();
    Reels losing;
    bool (*wins)(const slot::Window&, bool multiplied);
    float freeAfterLoss;
    float creditPlain;  // from the show's start
    float creditMultiplied;
    bool creditAfterCount;  // the multiplied credit counts from the count's end ("win.mp3"), not the show's
                            // start
};

const Member kMembers[] = {
    {"zazedudu",
     zazedudu::title,
     {{7, 11, 6}, {10, 3, 9}, {10, 5, 9}, {8, 11, 6}, {8, 3, 4}},
     [](const slot::Window& window, bool multiplied) {
         using namespace zazedudu;
         return winOf(window, kLineRules, kPays, {Scatter, Jackpot, Trigger}, multiplied);
     },
     0.1f,
     0.9f,
     2.7f,
     false},
    // The payout result 0.1 after the lines or the count, the balance 0.9 after that.
    {"diduroro",
     diduroro::title,
     {{9, 8, 7}, {7, 10, 3}, {2, 9, 8}, {11, 6, 4}, {9, 8, 4}},
     [](const slot::Window& window, bool multiplied) {
         using namespace diduroro;
         return winOf(window, kLineRules, kPays, {Scatter, Jackpot, RailCart, Cart}, multiplied);
     },
     0.1f + 0.5f,
     0.1f + 0.9f,
     0.1f + 0.9f,
     true},
};

class MultipliedTimes : public test::MemberSuite<Member> {
protected:
    slot::SpinTimeline playWin(bool multiplied) {
        forceWhere(
            [this, multiplied](const slot::Window& window) { return GetParam().wins(window, multiplied); },
            kRows);
        return playScripted();
    }
};

// "spin_stop.mp3" as each reel's bounce is readied, 4 steps before the reel stands, which is 12 steps and 7
// more for each reel before it from the start, a step every third frame.
TEST_P(MultipliedTimes, EachReelSoundsItsStopAsItsBounceIsReadied) {
    const slot::SpinTimeline at = play(GetParam().losing);
    std::vector<int> stopSounds;
    for (int reel = 0; reel < 5; ++reel) stopSounds.push_back(3 * (12 + 7 * reel + 1 - 4));
    EXPECT_EQ(soundFrames(at, "spin_stop.mp3"), stopSounds);
}

TEST_P(MultipliedTimes, ALossLetsTheNextSpinGoAfterItsPause) {
    const slot::SpinTimeline at = play(GetParam().losing);
    ASSERT_TRUE(at.free);
    EXPECT_NEAR(*at.free, lastRest(at) + frames(GetParam().freeAfterLoss), 1);
}

TEST_P(MultipliedTimes, APlainAndAMultipliedWinReachTheBalanceInTheirTimes) {
    const Member& member = GetParam();
    const slot::SpinTimeline plain = playWin(false);
    ASSERT_TRUE(plain.credited);
    EXPECT_NEAR(*plain.credited, lastRest(plain) + frames(member.creditPlain), 1);

    const slot::SpinTimeline multiplied = playWin(true);
    const std::vector<int> countEnds = soundFrames(multiplied, "win.mp3");
    ASSERT_EQ(countEnds.size(), 1u);
    EXPECT_GT(countEnds[0], lastRest(multiplied) + frames(1)) << "the multipliers did not count";
    const int from = member.creditAfterCount ? countEnds[0] : lastRest(multiplied);
    ASSERT_TRUE(multiplied.credited);
    EXPECT_NEAR(*multiplied.credited, from + frames(member.creditMultiplied), 1);
}

INSTANTIATE_TEST_SUITE_P(Members, MultipliedTimes, testing::ValuesIn(kMembers), test::memberName);

}  // namespace
