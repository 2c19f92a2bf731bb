// The reel stepper: where every reel is in every frame of a spin. A step, one strip position, is taken every
// few frames, every third on most machines. The steps count down from m_SpinSteps, and reel i runs
// m_StopStagger + 7 i of them.
#pragma once

#include <array>
#include <span>

#include "slot/rules/window.h"

namespace slot {

// A stopped reel's offset, frame by frame.
inline constexpr std::array kLongBounce{24, 18, 12, 6, 0, -6, -12, -18, -24, -30, -18, -12, -6, 0, 6, 12};
inline constexpr std::array kShortBounce{3, 0, -3, -6, 0, 3, 6};

// What differs between machines in how their reels move.
struct ReelMotion {
    static constexpr int kUsualFramesPerStep = 3;

    int framesPerStep = kUsualFramesPerStep;
    int windUpSteps = 0;   // the reels pull back for this many steps before they run
    int windUpPull = 6;    // and this much further at each of them
    int fixAtStep = 5;     // the outcome is fixed this many steps into the run; negative during the wind-up
    int stopStagger = 12;  // the steps that the first reel runs for
    // A running reel is drawn a row's pitch over this further down each frame. With 0 it is the reels' pitch
    // over the frames of a step instead.
    int speedDivisor = 0;
    // With speedDivisor 0, how far a running reel is drawn down over a step, if not the reels' pitch.
    int scrollPitch = 0;
    std::span<const int> bounce = kLongBounce;
    bool waitsForBounce = false;  // the spin ends only when the last reel has settled
    bool endsOnStep = false;      // with waitsForBounce, and then only in a frame that takes a step
    int landingLag = 0;           // a reel counts as moving for this many steps after its last
    // The spin ends in the step in which the last reel lands (its landingLag over), its bounce not yet done.
    bool endsOnLanding = false;
    int stillFrames = 0;  // a stopped reel stands this many frames before it bounces
    // The reels show sample strips of the title's for this many steps from the start, the wind-up
    // included, and run into the strips in play where the outcome's jump takes them.
    int sampleSteps = 0;
    // A suspense hold that the title starts with HoldReels(): the running reels go on for this many more
    // steps, `fastHoldSteps` with fast stepping, and still come to rest where the outcome put them.
    int holdSteps = 0;
    int fastHoldSteps = 0;
    // With fast stepping the reels still pull back, and each still bounces as it stops.
    bool fastStepsBounce = false;
    // The stopped reels go on bouncing to the end after the spin has ended, the result already scored.
    bool bouncesAfterSpin = false;
    // Non-zero: with every other reel at 0, the last reel is drawn at 0 rather than at this offset.
    int lastReelFlattens = 0;
    // A spin counts the frames of its first step on from where the last spin left them, not from 0.
    bool framePhaseRunsOn = false;
    // A stopped reel draws only the rows of the window, its bounce included; a running one a row beyond.
    bool stoppedReelsInWindow = false;
    // A running reel draws nothing in a held cell either, where the title's own picture stands over the
    // turning symbols.
    bool heldCellsHideRunning = false;
};

struct ReelStepper {
    static constexpr int kStepsBetweenReels = 7;

    void StartSteps();
    // Counts a frame; true when it takes a step.
    bool NextFrame();
    // Whether the next frame takes a step, asked before it is counted.
    bool StepsNextFrame() const { return m_IsFastSpin || m_FramePhase + 1 >= m_Motion.framesPerStep; }
    // Uses up a held step if there is one, otherwise one of the spin's.
    void CountStep();

    bool IsFixingStep() const { return m_StepsLeft == m_SpinSteps - m_Motion.fixAtStep && !m_IsOutcomeFixed; }
    // Whether a running spin's next frame fixes the outcome: a title that does its part of the fixing in its
    // own step fixes it there first, and the step then leaves it as it is.
    bool FixesInNextFrame() const { return IsFixingStep() && StepsNextFrame(); }
    bool IsWindingUp() const { return m_StepsLeft > m_SpinSteps; }
    // Also before the first spin, so that the machine opens on the sample strips.
    bool ShowsSampleStrips() const {
        return m_Motion.sampleSteps > 0 &&
               m_StepsLeft > m_SpinSteps + m_Motion.windUpSteps - m_Motion.sampleSteps;
    }
    // The value of m_StepsLeft from which the reel stands.
    int StopStep(int reel) const { return m_SpinSteps - m_StopStagger - kStepsBetweenReels * reel; }
    bool IsReelRunning(int reel) const { return m_StepsLeft > StopStep(reel); }
    // Moves the reel on if it should; false once it has stopped.
    bool AdvanceReel(int reel);
    // Where the reel will come to rest, asked before it has advanced in this step.
    int RestingStop(int reel) const;
    // Jumps so as to come to rest there; likewise.
    void AimReel(int reel, int stop);
    // Starts the motion's hold; the running reels jump back by its length, so they rest where they would
    // have.
    void HoldReels();
    // A hold of `steps` more (fewer, when negative) steps, likewise.
    void HoldReels(int steps);
    // Readies the reel's bounce when it is about to stop; true in that one step.
    bool ArmBounce(int reel);

    // This frame's offset of one reel, which moves its bounce on.
    int NextOffset(int reel, int rowPitch, int reelPitch);
    int CountMovingReels() const;
    // Once its bounce is over; asked after the frame's offset.
    bool HasReelSettled(int reel) const;
    bool HasLastReelSettled() const { return HasReelSettled(m_ReelCount - 1); }
    // The motion's last-reel rule on a frame's offsets.
    void FlattenLastReel(std::span<int> offsets) const;

    ReelMotion m_Motion;
    int m_ReelCount = 5;
    int m_StripLength = 26;
    int m_SpinSteps = 1000;
    int m_StopStagger = 12;

    int m_StepsLeft = m_SpinSteps;  // 0 when the spin has stopped
    // Steps for which the running reels keep going before the count goes on: a suspense hold. Unless it is a
    // multiple of the strip length, one that starts after the outcome is fixed moves those reels past it.
    int m_HoldSteps = 0;
    int m_FramePhase = 0;
    bool m_IsFastSpin = false;  // a step every frame
    bool m_IsOutcomeFixed = false;
    Stops m_ReelPos{};
    PerReel m_ReelOffset{};   // the jump drawn for this spin
    PerReel m_StopCounter{};  // 0 while running, then the frame of the bounce
    PerReel
        m_ReelStopped{};  // set when the bounce is readied; a title clears it once it has played its sound
    int m_MovingReelCount = 0;
    bool m_IsBouncingOn = false;  // the spin is over, and a stopped reel is still bouncing
};

}  // namespace slot
