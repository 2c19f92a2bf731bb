/*
 * Checks how spin outcomes are steered, mostly by statistics: a one-number reel set is redrawn
 * thousands of times, a steering function works on each draw, and the share of spins that then
 * count is compared with the arithmetic of ratios and moduli. The steering functions reach the
 * reels through the outcome's callbacks, so tests about limits and exact draws pass in callbacks
 * with fixed answers instead. The last test draws nothing and compares adjusted ratios with a
 * table.
 */
#include "slot/rules/steering.h"

#include <gmock/gmock.h>

namespace slot {
namespace {

// Reels that are one number: 30 in 100 hit, 5 of those trigger, and 10 others are jackpots.
struct Dice {
    // Counts after steering, so the predicate sees the value that steering left behind. Over
    // 40'000 spins the standard error of a share near 0.5 is 0.0025, so a tolerance of 0.01 is
    // four of them.
    double rate(const std::function<bool()>& counts, const std::function<void()>& steer) {
        constexpr int kSpins = 40'000;
        int counted = 0;
        for (int spin = 0; spin < kSpins; ++spin) {
            outcome.redraw();
            steer();
            counted += counts();
        }
        return static_cast<double>(counted) / kSpins;
    }

    core::Random random{7};
    int value = 0;
    // The callbacks capture this object's address, so a copied Dice would go on drawing into the
    // first one's value.
    Outcome outcome{.redraw = [this] { value = random.below(100); },
                    .isHit = [this] { return value < 30; },
                    .isFreeSpin = [this] { return value < 5; },
                    .isJackpot = [this] { return value >= 90; }};
};

TEST(Steering, EachPointOfARatioSteersOneSpinInTheModulus) {
    // Moduli that divide the draws' ranges nearly evenly.
    constexpr Moduli kModuli{.hitUp = 179, .hitDown = 358, .freeSpinUp = 500, .freeSpinDown = 100};
    Dice dice;
    const auto hits = [&](int ratio) {
        return dice.rate(dice.outcome.isHit, [&] { steerHits(dice.outcome, ratio, kModuli, dice.random); });
    };
    const auto triggers = [&](int ratio) {
        return dice.rate(dice.outcome.isFreeSpin,
                         [&] { steerFreeSpins(dice.outcome, ratio, kModuli, dice.random); });
    };
    EXPECT_NEAR(hits(100), 0.3, 0.01);
    // 50 points above 100 turn 50 of 179 misses into hits: 0.3 + 0.7 * 0.279 is about 0.496.
    EXPECT_NEAR(hits(150), 0.3 + 0.7 * 50 / 179, 0.01);
    // 80 points below 100 remove 80 of 358 hits, leaving about 0.233. A removed hit has to end as
    // a miss, or the share would be higher.
    EXPECT_NEAR(hits(20), 0.3 * (1 - 80.0 / 358), 0.01);
    EXPECT_NEAR(triggers(150), 0.05 + 0.95 * 50 / 500, 0.01);
    EXPECT_NEAR(triggers(40), 0.05 * 0.4, 0.005);
}

// A modulus is a divisor: with 0 its way is not steered, however far the ratio is from 100.
TEST(Steering, AModulusOfNoneLeavesItsWayAlone) {
    Dice dice;
    const auto rate = [&](const std::function<bool()>& counts, auto steer, int ratio, const Moduli& moduli) {
        return dice.rate(counts, [&] { steer(dice.outcome, ratio, moduli, dice.random); });
    };
    EXPECT_NEAR(rate(dice.outcome.isHit, steerHits, 150, {.hitUp = 0}), 0.3, 0.01);
    EXPECT_NEAR(rate(dice.outcome.isHit, steerHits, 0, {.hitDown = 0}), 0.3, 0.01);
    EXPECT_NEAR(rate(dice.outcome.isFreeSpin, steerFreeSpins, 150, {.freeSpinUp = 0}), 0.05, 0.005);
    EXPECT_NEAR(rate(dice.outcome.isFreeSpin, steerFreeSpins, 0, {.freeSpinDown = 0}), 0.05, 0.005);
}

// A search for a trigger that finds none leaves its last draw.
TEST(Steering, AFailedSearchForATriggerLeavesItsLastDraw) {
    core::Random random{7};
    int value = 50;
    const Outcome outcome{.redraw = [&] { value = random.below(100); },
                          .isHit = [] { return false; },
                          .isFreeSpin = [] { return false; },
                          .isJackpot = [] { return false; }};
    // One point over neutral in a modulus of 1 makes the search certain, and the fixed predicates
    // make it fail.
    steerFreeSpins(outcome, kNeutralRatio + 1, {.freeSpinUp = 1}, random);
    EXPECT_NE(value, 50);
}

TEST(Steering, ARemovedTriggerTakesTheHitWithItAndRemovalEndsOnStripsThatAlwaysHit) {
    Dice dice;
    for (int spin = 0; spin < 100; ++spin) {
        // 0 is both a trigger and a hit, and 100 points down in a modulus of 100 remove it for
        // certain. A redraw that merely avoided triggers would land on 5 to 29 about a quarter of
        // the time, which a hundred rounds would expose.
        dice.value = 0;
        steerFreeSpins(dice.outcome, 0, {.freeSpinDown = 100}, dice.random);
        ASSERT_FALSE(dice.outcome.isHit());
    }
    // Steered as hits are, or with only their cut, a removed trigger may leave a hit.
    for (const Moduli moduli : {Moduli{.freeSpinDown = 100, .freeSpinsAsHits = true},
                                Moduli{.freeSpinDown = 100, .freeSpinCutLeavesHits = true}}) {
        bool hitLeft = false;
        for (int spin = 0; spin < 100; ++spin) {
            dice.value = 0;
            steerFreeSpins(dice.outcome, 0, moduli, dice.random);
            ASSERT_FALSE(dice.outcome.isFreeSpin());
            hitLeft |= dice.outcome.isHit();
        }
        EXPECT_TRUE(hitLeft) << moduli.freeSpinsAsHits;
    }
    // With a hit on whatever is drawn the removal cannot succeed, so it has to give up after its
    // limit instead of looping for ever.
    int redraws = 0;
    steerHits({.redraw = [&] { ++redraws; }, .isHit = [] { return true; }}, 0, {.hitDown = 100}, dice.random);
    EXPECT_EQ(redraws, kRemovalLimit);
}

TEST(Steering, JackpotsAreSearchedForAndThinned) {
    // A dropped jackpot is drawn once more, and one such draw in ten is a jackpot again.
    const auto kept = [](double dropped) { return 0.1 * (1 - dropped + dropped * 0.1); };
    // Positive retries are extra draws: 3 of them make four tries, 1 - 0.9^4 = 0.344. Negative
    // ones are a percentage to drop: -25 gives 0.1 * (0.75 + 0.025) = 0.0775. A divisor of 10
    // keeps one in ten, and 0 thins nothing. In the last case three spins in ten use their 100
    // retries and almost surely win; the rest keep a single draw's 0.1.
    const std::pair<JackpotOdds, double> cases[]{
        {{}, 0.1},
        {{.retries = 3}, 1 - 0.9 * 0.9 * 0.9 * 0.9},
        {{.retries = -25}, kept(0.25)},
        {{.retries = -25, .dropsTwice = true}, kept(0.25) * (1 - 0.25 + 0.25 * 0.1)},
        {{.divisor = 10}, kept(0.9)},
        {{.divisor = 0}, 0.1},
        {{.partyCut = PartyCut::TwoJackpotsInThree}, kept(2.0 / 3)},
        {{.partyCut = PartyCut::MostJackpots}, kept(0.7)},
        {{.partyCut = PartyCut::FourJackpotsInFive}, kept(0.8)},
        {{.partyCut = PartyCut::FiftyFiveJackpotsInHundred}, kept(0.55)},
        {{.retries = 100, .partyCut = PartyCut::MostDraws}, 0.3 + 0.7 * 0.1},
    };
    for (const auto& [odds, expected] : cases) {
        Dice dice;
        bool won = false;
        const double rate =
            dice.rate([&] { return won; }, [&] { won = steerJackpot(dice.outcome, odds, dice.random); });
        EXPECT_NEAR(rate, expected, 0.008) << odds.retries << " " << odds.divisor;
    }
}

// One jackpot in three is kept: the rounded chance drops it on draws 0 to 65, the unrounded one on 66 too.
TEST(Steering, AnUnroundedThinningDropsOnTheDrawThatRoundingLeaves) {
    const auto dropsOn = [](int wanted, bool unrounded) {
        std::int64_t seed = 0;
        // Tries seeds until the first fine draw falls on the wanted number; a new generator with
        // that seed then gives steerJackpot the same draw.
        for (core::Random probe{seed}; core::Random::reduce(fineDraw(probe), 100) != wanted;
             probe.seed(++seed)) {
        }
        core::Random random{seed};
        int redraws = 0;
        // isJackpot holds throughout, so one redraw means that the jackpot was dropped and none
        // that it was kept.
        steerJackpot({.redraw = [&] { ++redraws; }, .isJackpot = [] { return true; }},
                     {.divisor = 3, .unroundedThinning = unrounded}, random);
        return redraws == 1;
    };
    EXPECT_TRUE(dropsOn(65, false));
    EXPECT_FALSE(dropsOn(66, false));
    EXPECT_TRUE(dropsOn(66, true));
    EXPECT_FALSE(dropsOn(67, true));
}

TEST(Steering, RatiosAreCappedBoostedOrLeftAlone) {
    // The first ratio is capped from 160 to 150 before an individual 5 is added, giving 155, but a
    // boost of 20 goes on the uncapped value, giving 180. While the payout is not reached, the
    // weight replaces both ratios in spite of the boost.
    constexpr Ratios kServer{160, 90};
    const std::tuple<RatioContext, Ratios, bool> cases[]{
        {{}, {150, 90}, false},
        {{.boosted = true, .boost = 20}, {180, 110}, true},
        {{.boosted = true, .boost = 20, .payoutReached = false, .weight = 120}, {120, 120}, false},
        {{.individualBoost = {5, 7}}, {155, 97}, false},
        {{.inFreeSpins = true, .individualBoost = {5, 7}}, kServer, false},
        {{.inEvent = true, .boosted = true, .boost = 20}, kServer, false},
    };
    for (const auto& [context, ratios, raised] : cases) {
        EXPECT_EQ(adjustRatios(kServer, context).ratios, ratios);
        EXPECT_EQ(adjustRatios(kServer, context).raised, raised);
    }
}

}  // namespace
}  // namespace slot
