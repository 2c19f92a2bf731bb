// The featured machines' result, read off its timeline: when a plain win reaches the balance, and how long
// auto-play waits after a loss and after a win, as each machine states it. The 40-line members are a suite of
// their own.
#include "tests/slot/member_times.h"
#include "titles/carnival/machine.h"
#include "titles/cocktail/machine.h"
#include "titles/halloween/machine.h"
#include "titles/zararurader/machine.h"
#include "titles/zarizidiziro/machine.h"
#include "titles/zorudezudadi2/machine.h"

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
};

const Member kFeatured[] = {
    {"cocktail",
     cocktail::title,
     {{3, 10, 4}, {10, 5, 7}, {9, 2, 7}, {3, 5, 6}, {4, 7, 8}},
     {{9, 3, 10}, {5, 100, 3}, {9, 2, 7}, {9, 2, 11}, {6, 10, 11}}},
    {"halloween",
     halloween::title,
     {{6, 11, 10}, {8, 12, 11}, {1, 8, 12}, {1, 12, 7}, {13, 12, 2}},
     {{11, 12, 6}, {9, 8, 12}, {8, 12, 2}, {5, 4, 9}, {12, 8, 1}},
     0.7f,
     500,
     1500},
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
        EXPECT_NEAR(*at.free, lastRest(at) + framesOfMs(wait), 1) << wait;
    }
}

INSTANTIATE_TEST_SUITE_P(Members, FeaturedTimes, testing::ValuesIn(kFeatured), test::memberName);
INSTANTIATE_TEST_SUITE_P(FortyLines, FeaturedTimes, testing::ValuesIn(kFeatured40), test::memberName);

}  // namespace
