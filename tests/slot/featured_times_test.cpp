// The featured machines' result, read off its timeline: when a plain win reaches the balance, and how long
// auto-play waits after a loss and after a win, as each machine states it. The 40-line members are a suite of
// their own. And the members whose queued feature falls due under a popup, but not under a big win's.
#include "tests/slot/member_times.h"
#include "titles/carnival/machine.h"
#include "titles/cocktail/machine.h"
#include "titles/halloween/machine.h"
#include "titles/takers/machine.h"
#include "titles/zararurader/machine.h"
#include "titles/zarizidiziro/machine.h"
#include "titles/zorudezudadi2/machine.h"
#include "ui/popup_manager.h"

namespace {

using test::frames;
using test::framesOfMs;
using test::Reels;

struct Member {
    const char* name;
    const slot::Title& (*title)();
    Reels losing;
    Reels winning;              // a plain line win: no multiplier, no popup, no feature
    float beforeCredit = 1.0f;  // from the score to the balance
    int autoDelayMs = 500;      // from the stop to the next spin under auto-play
    int afterWinMs = 1800;      // and so much more after a win
    int cycleEndsMs = 0;        // from the stop to the end of the spin's cycle, where auto-play's wait starts
    bool ownStepping = false;   // its reels' steps are held by its own tests
};

const Member kFeatured[] = {
    {"cocktail",
     cocktail::title,
     {{3, 10, 4}, {10, 5, 7}, {9, 2, 7}, {3, 5, 6}, {4, 7, 8}},
     {{9, 3, 10}, {5, 100, 3}, {9, 2, 7}, {9, 2, 11}, {6, 10, 11}}},
    // Its spin's cycle ends half a second after the stop, and auto-play's wait starts there.
    {"halloween",
     halloween::title,
     {{6, 11, 10}, {8, 12, 11}, {1, 8, 12}, {1, 12, 7}, {13, 12, 2}},
     {{11, 12, 6}, {9, 8, 12}, {8, 12, 2}, {5, 4, 9}, {12, 8, 1}},
     0.7f,
     500,
     1500,
     500,
     true},
    {"zarizidiziro",
     zarizidiziro::title,
     {{4, 8, 12}, {8, 1, 10}, {10, 2, 12}, {11, 10, 9}, {8, 2, 10}},
     {{2, 9, 11}, {4, 3, 9}, {11, 5, 4}, {8, 6, 3}, {7, 6, 4}},
     1.0f,
     1000,
     1000},
    {"zorudezudadi2",
     zorudezudadi2::title,
     {{3, 2, 11}, {10, 11, 9}, {2, 6, 12}, {8, 11, 10}, {8, 12, 10}},
     {{11, 1, 7}, {10, 11, 9}, {11, 10, 4}, {10, 4, 12}, {2, 8, 12}},
     1.0f,
     500,
     1500},
};

const Member kFeatured40[] = {
    {"zararurader",
     zararurader::title,
     {{5, 2, 100, 4}, {4, 10, 8, 9}, {9, 7, 11, 6}, {11, 6, 10, 8}, {9, 10, 7, 8}},
     {{7, 11, 9, 10}, {11, 6, 7, 10}, {10, 6, 10, 1}, {7, 8, 9, 11}, {8, 10, 11, 8}},
     0.5f,
     500,
     1500},
    // Its show credits the win itself, and adds a second to auto-play's wait as it does.
    {"carnival",
     carnival::title,
     {{6, 12, 5, 5}, {13, 12, 6, 10}, {8, 10, 6, 1}, {11, 8, 12, 10}, {7, 11, 7, 9}},
     {{8, 6, 12, 5}, {8, 12, 9, 7}, {5, 12, 7, 13}, {7, 13, 9, 10}, {6, 12, 2, 9}},
     1.0f,
     500,
     1500 + 1000},
};

using FeaturedTimes = test::MemberSuite<Member>;

TEST_P(FeaturedTimes, APlainWinShowsAtOnceAndReachesTheBalanceAfterAWhile) {
    const Member& member = GetParam();
    const slot::SpinTimeline at = play(member.winning);
    const int rest = lastRest(at);
    EXPECT_EQ(at.shown, rest);
    ASSERT_TRUE(at.credited);
    EXPECT_NEAR(*at.credited, rest + frames(member.beforeCredit), 1);
}

TEST_P(FeaturedTimes, AutoPlayWaitsLongerAfterAWin) {
    const Member& member = GetParam();
    for (const auto& [reels, wait] : {std::pair{member.losing, member.autoDelayMs},
                                      {member.winning, member.autoDelayMs + member.afterWinMs}}) {
        const slot::SpinTimeline at = play(reels, true);
        ASSERT_TRUE(at.free);
        EXPECT_NEAR(*at.free, lastRest(at) + framesOfMs(member.cycleEndsMs) + framesOfMs(wait), 1) << wait;
    }
}

// The reels stand 7 steps apart, each sounding its stop as it stands and at rest once its bounce is over. The
// spin ends, and is scored, at the first step in which no reel moves: three frames after the fifth reel
// stands, which is drawn flat from there on.
TEST_P(FeaturedTimes, EachReelRestsAfterItsBounceAndTheLastAsTheSpinEnds) {
    constexpr int kFramesPerStep = 3;
    constexpr int kFirstStand = 12;  // steps
    constexpr int kStepsBetweenReels = 7;
    constexpr int kBounceFrames = 16;
    const Member& member = GetParam();
    if (member.ownStepping) GTEST_SKIP();
    const slot::SpinTimeline at = play(member.winning);
    std::vector<std::optional<int>> rests;
    std::vector<int> stands;
    for (int reel = 0; reel < 5; ++reel) {
        stands.push_back(kFramesPerStep * (kFirstStand + kStepsBetweenReels * reel));
        rests.emplace_back(stands.back() + (reel < 4 ? kBounceFrames : kFramesPerStep));
    }
    EXPECT_EQ(at.reels, rests);
    std::vector<int> stopSounds;
    for (const auto& [frame, sound] : at.sounds)
        if (sound == "spin_stop.mp3" || sound == "scatter.mp3") stopSounds.push_back(frame);
    EXPECT_EQ(stopSounds, stands);
    EXPECT_EQ(at.shown, rests.back());
}

INSTANTIATE_TEST_SUITE_P(Members, FeaturedTimes, testing::ValuesIn(kFeatured), test::memberName);
INSTANTIATE_TEST_SUITE_P(FortyLines, FeaturedTimes, testing::ValuesIn(kFeatured40), test::memberName);

struct DueMember {
    const char* name;
    const slot::Title& (*title)();
    slot::Stops trigger;                   // a spin that queues a feature
    bool (*started)(slot::Room&);          // and that feature's show under way
    void (*plain)(slot::Room&) = nullptr;  // leaves out what the spin would plant at random
    // Where the stops would win a big win, a window of four rows that queues the feature without one
    bool (*where)(const slot::Window&) = nullptr;
};

template <class Machine>
bool inFreeSpins(slot::Room& room) {
    return dynamic_cast<Machine&>(room).m_FreeSpinMode;
}

const DueMember kDueUnderAPopup[] = {
    {"cocktail",
     cocktail::title,
     {2, 19, 4, 12, 6},
     inFreeSpins<cocktail::CCocktail>,
     [](slot::Room& room) { dynamic_cast<cocktail::CCocktail&>(room).m_PlantsShakers = false; }},
    {"carnival", carnival::title, {12, 3, 12, 5, 12}, inFreeSpins<carnival::CCarnival>},
    {"zararurader",
     zararurader::title,
     {},
     inFreeSpins<zararurader::CZararUraDer>,
     nullptr,
     [](const slot::Window& window) {
         using namespace zararurader;
         return window.count(Scatter) == 4 &&
                slot::evaluateLines(window, slot::kLines40, kLineRules, kPays).pay() == 0;
     }},
    {"takers",
     takers::title,
     {3, 5, 4, 3, 1},
     inFreeSpins<takers::CTakers>,
     [](slot::Room& room) { dynamic_cast<takers::CTakers&>(room).m_SuperWild.reset(); }},
    {"zarizidiziro",
     zarizidiziro::title,
     {6, 0, 0, 0, 9},
     [](slot::Room& room) {
         return dynamic_cast<zarizidiziro::Czarizidiziro&>(room).m_MiniSlot->isVisible();
     },
     [](slot::Room& room) { dynamic_cast<zarizidiziro::Czarizidiziro&>(room).m_IsMiniSlotAbsent = false; }},
};

class FeatureDue : public test::MemberSuite<DueMember> {
protected:
    static constexpr int kFramesAtMost = 2400;
    static constexpr int kRows = 4;

    // Plays the trigger to its score, and gives the frames from there until its feature is under way.
    int framesToFeature(const std::function<void()>& atTheScore = nullptr) {
        leave();
        enter(GetParam().title());
        GetParam().where ? forceWhere(GetParam().where, kRows) : forceStops(GetParam().trigger);
        const std::size_t scored = traces.size();
        startSpin();
        if (GetParam().plain) GetParam().plain(room());
        playUntil([this, scored] { return traces.size() > scored; });
        if (atTheScore) atTheScore();
        return framesUntilStarted();
    }
    int framesUntilStarted() {
        int frames = 0;
        for (; !GetParam().started(room()) && frames < kFramesAtMost; ++frames) step();
        return frames;
    }
};

// A popup opened at the score holds neither auto-play's delay nor the pause before the feature: it starts
// beneath the popup as long after the score as without one.
TEST_P(FeatureDue, APopupFromTheScoreHoldsNotTheFeature) {
    const int plain = framesToFeature();
    ASSERT_LT(plain, kFramesAtMost);
    playOut();
    const int beneath =
        framesToFeature([] { ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News); });
    EXPECT_TRUE(ui::popupManager().IsExistPopup());
    ui::popupManager().RemoveAllPopup();
    EXPECT_EQ(beneath, plain);
    playOut();
}

// A big win's popup still holds it: the feature never starts while the big win is due or its popup open, and
// starts no later than its own time once the popup has closed.
TEST_P(FeatureDue, ABigWinsPopupHoldsTheFeatureUntilItCloses) {
    const int plain = framesToFeature();
    playOut();
    framesToFeature([this, plain] {
        room().m_IsBigHitMission = true;  // as a big win sets it until its popup closes
        for (int frame = 0; frame < plain + 60; ++frame) {
            step();
            ASSERT_FALSE(room().m_IsBigHitMission && GetParam().started(room())) << frame;
        }
        if (room().m_IsBigHitMission) room().OnBigWinClose();
    });
    EXPECT_TRUE(GetParam().started(room()));
    playOut();
}

INSTANTIATE_TEST_SUITE_P(Members, FeatureDue, testing::ValuesIn(kDueUnderAPopup), test::memberName);

}  // namespace
