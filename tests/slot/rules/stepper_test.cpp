/*
 * Drives a ReelStepper frame by frame and checks when its reels stop, at what offsets the first
 * one is drawn and where they come to rest. A frame may or may not bring a step; on the fixing
 * step the resting stops are predicted, and the final positions are later compared with them. The
 * tests vary speed, reel count, strip length, wind-up and hold, since none of these may shift a
 * reel from its predicted stop.
 */
#include "slot/rules/stepper.h"

#include <gmock/gmock.h>

namespace slot {
namespace {

using testing::ElementsAre;

struct Spin {
    Stops predicted{};
    std::vector<int> stopFrames;
    std::vector<int> firstReelOffsets;
};

// Plays one spin until the last reel has stopped. Frames count from 1, so the offset of frame n is
// at index n - 1. At most one stop is recorded a frame, in reel order.
Spin run(ReelStepper& reels, int holdSteps = 0) {
    Spin spin;
    reels.StartSteps();
    reels.m_HoldSteps = holdSteps;
    for (int frame = 1; std::ssize(spin.stopFrames) < reels.m_ReelCount; ++frame) {
        if (reels.NextFrame()) {
            // Asked once before the reels move, so that RestingStop() predicts for each reel from
            // its position ahead of this step's advance.
            const bool fixes = reels.IsFixingStep();
            reels.m_IsOutcomeFixed |= fixes;
            for (int reel = 0; reel < reels.m_ReelCount; ++reel) {
                if (fixes) spin.predicted[reel] = reels.RestingStop(reel);
                reels.AdvanceReel(reel);
                reels.ArmBounce(reel);
            }
            reels.CountStep();
        }
        // Read on every frame, not just on steps, and also after the first reel has landed, which
        // is how its bounce gets recorded.
        spin.firstReelOffsets.push_back(reels.NextOffset(0, 90, 120));
        if (!reels.IsReelRunning(static_cast<int>(spin.stopFrames.size()))) spin.stopFrames.push_back(frame);
    }
    return spin;
}

TEST(Stepper, ReelsStopInTurnAndBounce) {
    ReelStepper reels;
    const Spin spin = run(reels);
    // The first reel takes 12 steps of 3 frames, and each further one 7 steps more: 36, then 21
    // frames apart.
    EXPECT_THAT(spin.stopFrames, ElementsAre(36, 57, 78, 99, 120));
    const auto offsets = spin.firstReelOffsets.begin();
    EXPECT_THAT(std::vector(offsets, offsets + 4), ElementsAre(40, 80, 0, 40));
    // Index 35 is frame 36, the landing: the reel swings from 24 through its rest to -30, back up
    // to 12 and then stays at 0.
    EXPECT_THAT(std::vector(offsets + 35, offsets + 53),
                ElementsAre(24, 18, 12, 6, 0, -6, -12, -18, -24, -30, -18, -12, -6, 0, 6, 12, 0, 0));
}

// A slower machine takes each step over more frames, and its reels run as far.
TEST(Stepper, FramesPerStepSetTheSpeed) {
    const std::tuple<ReelMotion, int, std::vector<int>, std::vector<int>> machines[]{
        {{.framesPerStep = 5, .speedDivisor = 5, .bounce = kShortBounce}, 3, {60, 95, 130}, {0, 18, 36, 54}},
        {{.framesPerStep = 15, .fixAtStep = 0, .bounce = kShortBounce}, 1, {180}, {0, 8, 16, 24}},
    };
    for (const auto& [motion, count, stopFrames, offsets] : machines) {
        ReelStepper reels{.m_Motion = motion, .m_ReelCount = count, .m_StripLength = 40};
        const Spin spin = run(reels);
        EXPECT_EQ(spin.stopFrames, stopFrames);
        EXPECT_EQ(reels.m_ReelPos, spin.predicted);
        // The frame of the first step, where the offset is back at 0. From there it grows by 90 /
        // 5 = 18 a frame on the first machine and by 120 / 15 = 8 on the second.
        const auto first = spin.firstReelOffsets.begin() + motion.framesPerStep - 1;
        EXPECT_EQ(std::vector(first, first + 4), offsets);
        if (count == 1) continue;  // the spin is over as it lands
        const auto landing = spin.firstReelOffsets.begin() + stopFrames.front() - 1;
        EXPECT_THAT(std::vector(landing, landing + 8), ElementsAre(3, 0, -3, -6, 0, 3, 6, 0));
    }
}

TEST(Stepper, TheReelsRestWhereTheOutcomeWasFixed) {
    const std::tuple<int, int, ReelMotion, int> machines[]{
        {5, 21, {}, 0},
        {5, 26, {}, 65},
        {3, 40, {.fixAtStep = 0}, 9},
        {5, 50, {.windUpSteps = 7}, 0},
        {9, 120, {.windUpSteps = 7, .fixAtStep = -7}, 0},
    };
    for (const auto& [count, length, motion, hold] : machines) {
        ReelStepper reels{.m_Motion = motion, .m_ReelCount = count, .m_StripLength = length};
        // The same stepper spins three times, so later spins start from wherever the last one
        // rested. Five reels need 12 + 4 * 7 = 40 steps, so the last one passes the end of a
        // 21-stop strip.
        for (int spins = 0; spins < 3; ++spins) {
            const Spin spin = run(reels, hold);
            EXPECT_EQ(reels.m_ReelPos, spin.predicted) << length;
        }
    }
}

// A hold started once the outcome is fixed carries the running reels on for its steps, more with fast
// stepping, and they still rest where the outcome put them.
TEST(Stepper, TheMotionsHoldKeepsTheRestingStops) {
    for (const bool fast : {false, true}) {
        ReelStepper reels{.m_Motion = {.holdSteps = 60, .fastHoldSteps = 100}, .m_StripLength = 40};
        reels.StartSteps();
        reels.m_IsFastSpin = fast;
        Stops predicted{};
        int steps = 0;
        bool held = false;
        while (reels.IsReelRunning(reels.m_ReelCount - 1)) {
            if (!reels.NextFrame()) continue;
            ++steps;
            if (reels.IsFixingStep()) {
                reels.m_IsOutcomeFixed = true;
                for (int reel = 0; reel < reels.m_ReelCount; ++reel)
                    predicted[reel] = reels.RestingStop(reel);
            }
            for (int reel = 0; reel < reels.m_ReelCount; ++reel) reels.AdvanceReel(reel);
            reels.CountStep();
            // Held once, when the second reel has stopped and the later ones still run. Neither 60
            // nor 100 steps is a whole turn of the 40-stop strip, so reels that simply ran on
            // would rest 20 stops off.
            if (!held && !reels.IsReelRunning(1)) {
                reels.HoldReels();
                held = true;
            }
        }
        EXPECT_EQ(reels.m_ReelPos, predicted) << fast;
        // StopStep() counts down from m_SpinSteps, so the difference is the length of a spin
        // without a hold.
        EXPECT_EQ(steps, reels.m_SpinSteps - reels.StopStep(reels.m_ReelCount - 1) + (fast ? 100 : 60))
            << fast;
    }
}

TEST(Stepper, AWindUpPullsBackWithoutMovingOn) {
    ReelStepper reels{.m_Motion = {.windUpSteps = 7, .speedDivisor = 3}};
    const Spin spin = run(reels);
    // Seven wind-up steps of 3 frames delay the stop by 21 frames, yet the reel still moves on by
    // its usual 12 stops.
    EXPECT_EQ(spin.stopFrames.front(), 36 + 21);
    EXPECT_EQ(reels.m_ReelPos[0], 12);
    // Index 19 is frame 20, still inside the wind-up and pulled back; index 21 is the first frame
    // after it, already 90 / 3 = 30 forward.
    EXPECT_EQ(spin.firstReelOffsets[19], -36);
    EXPECT_EQ(spin.firstReelOffsets[21], 30);
}

}  // namespace
}  // namespace slot
