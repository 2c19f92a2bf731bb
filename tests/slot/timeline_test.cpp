// A spin's timeline: what it holds, and when it is handed over.
#include <algorithm>

#include "tests/support/machine/machine.h"
#include "tests/titles/varudoz/stops.h"
#include "titles/varudoz/machine.h"

namespace {

using namespace varudoz;

class Timeline : public test::Machine<CSlotClassic, title> {};

TEST_F(Timeline, ASpinIsOverOnceTheNextMayStartAndItsWinIsPaid) {
    for (const auto& stops : {kLoss, kPays45}) {
        traces.clear();
        finished.clear();
        forceStops(stops);
        startSpin();
        EXPECT_TRUE(finished.empty());
        playOut();
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].window, traces[0].window);
        EXPECT_EQ(finished[0].lineWin, traces[0].lineWin);

        const slot::SpinTimeline& at = finished[0].at;
        ASSERT_EQ(at.reels.size(), 5u);
        for (std::size_t reel = 1; reel < at.reels.size(); ++reel)
            EXPECT_GT(at.reels[reel], at.reels[reel - 1]);
        const int lastRest = at.reels.back().value_or(-1);
        ASSERT_TRUE(at.free);
        EXPECT_GE(*at.free, lastRest);
        EXPECT_EQ(at.shown.has_value(), traces[0].lineWin > 0);
        EXPECT_EQ(at.credited.has_value(), traces[0].lineWin > 0);
        EXPECT_GE(at.shown.value_or(lastRest), lastRest);
        EXPECT_LE(at.credited.value_or(*at.free), *at.free);
        EXPECT_FALSE(at.sounds.empty());
    }
}

// Auto-play waits until more than the machine's delay has passed since the last stop (a second less after a
// loss): the first frame past it, not the frame it is reached. A win's sound plays as the last reel rests.
TEST_F(Timeline, AutoPlayFreesTheMachineAfterItsDelay) {
    const int delay = machine().m_AutoDelay;
    for (const auto& [stops, wait] :
         {std::pair{kLoss, delay - CSlotClassic::kHasteAfterLoss}, {kPays45, delay}}) {
        forceStops(stops);
        forceStops(kLoss);
        const slot::SpinTimeline first = autoPlayTimelines(1)[0];
        ASSERT_TRUE(first.free && first.reels.back());
        const int lastRest = *first.reels.back();
        EXPECT_EQ(*first.free, lastRest + wait * engine::kFramesPerSecond / 1000 + 1) << wait;
        const bool won =
            std::ranges::count(first.sounds, std::pair{lastRest, std::string("slot_result.mp3")}) == 1;
        EXPECT_EQ(won, stops == kPays45);
    }
}

}  // namespace
