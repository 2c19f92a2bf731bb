/*
 * Turns a countdown of steps into reel positions and drawing offsets. `StartSteps` sets the count,
 * `NextFrame` tells which frames take a step, and `CountStep` uses one up; whether a reel runs or
 * stands follows from `m_StepsLeft`. `AimReel` and `HoldReels` shift positions so that the steps
 * still to come end on the wanted stop.
 */
#include "slot/rules/stepper.h"

#include <algorithm>

namespace slot {
namespace {

constexpr int kArmSteps = 4;

}  // namespace

void ReelStepper::StartSteps() {
    m_StepsLeft = m_SpinSteps + m_Motion.windUpSteps;
    m_HoldSteps = 0;
    if (!m_Motion.framePhaseRunsOn) m_FramePhase = 0;
    m_IsFastSpin = false;
    m_IsOutcomeFixed = false;
    m_StopCounter = {};
    m_MovingReelCount = m_ReelCount;
    m_IsBouncingOn = false;
}

bool ReelStepper::NextFrame() {
    const bool steps = StepsNextFrame();
    // The phase stays at a full step until `CountStep` clears it; left uncleared, the next frame
    // would step too.
    m_FramePhase = m_IsFastSpin ? m_Motion.framesPerStep : m_FramePhase + 1;
    return steps;
}

void ReelStepper::CountStep() {
    m_FramePhase = 0;
    --(m_HoldSteps > 0 ? m_HoldSteps : m_StepsLeft);
}

bool ReelStepper::AdvanceReel(int reel) {
    if (!IsReelRunning(reel)) return false;
    if (!IsWindingUp()) m_ReelPos[reel] = wrap(m_ReelPos[reel] + 1, m_StripLength);
    return true;
}

int ReelStepper::RestingStop(int reel) const {
    if (!IsReelRunning(reel)) return m_ReelPos[reel];
    // With 1000 spin steps and a stagger of 12, reel 1 stops at 981. At 995 with no hold it has 14
    // steps to go, so from position 20 on a strip of 26 it rests at 8.
    const int stepsLeft = IsWindingUp() ? m_SpinSteps : m_StepsLeft + m_HoldSteps;
    return wrap(m_ReelPos[reel] + stepsLeft - StopStep(reel), m_StripLength);
}

void ReelStepper::AimReel(int reel, int stop) {
    m_ReelPos[reel] = wrap(m_ReelPos[reel] + stop - RestingStop(reel), m_StripLength);
}

void ReelStepper::HoldReels() { HoldReels(m_IsFastSpin ? m_Motion.fastHoldSteps : m_Motion.holdSteps); }

void ReelStepper::HoldReels(int steps) {
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        if (IsReelRunning(reel)) m_ReelPos[reel] = wrap(m_ReelPos[reel] - steps, m_StripLength);
    }
    m_HoldSteps += steps;
}

bool ReelStepper::ArmBounce(int reel) {
    // A hold leaves `m_StepsLeft` unchanged, so without the counter test the bounce would be
    // readied again in each held step.
    if (m_StepsLeft != StopStep(reel) + kArmSteps || m_StopCounter[reel] != 0) return false;
    m_StopCounter[reel] = m_ReelStopped[reel] = 1;
    return true;
}

int ReelStepper::NextOffset(int reel, int rowPitch, int reelPitch) {
    if (IsWindingUp()) return m_Motion.windUpPull * (m_StepsLeft - m_SpinSteps - m_Motion.windUpSteps);
    if (IsReelRunning(reel)) {
        return m_Motion.speedDivisor > 0
                   ? m_FramePhase * (rowPitch / m_Motion.speedDivisor)
                   : m_FramePhase * (m_Motion.scrollPitch > 0 ? m_Motion.scrollPitch : reelPitch) /
                         m_Motion.framesPerStep;
    }
    // This moves the bounce on, so ask once a frame for each reel. `ArmBounce` leaves the counter
    // at 1, which with no still frames reads the first entry.
    const int frame = m_StopCounter[reel]++ - m_Motion.stillFrames;
    return frame >= 1 && frame <= std::ssize(m_Motion.bounce) ? m_Motion.bounce[frame - 1] : 0;
}

int ReelStepper::CountMovingReels() const {
    int moving = 0;
    for (int reel = 0; reel < m_ReelCount; ++reel)
        moving += m_StepsLeft > StopStep(reel) - m_Motion.landingLag;
    return moving;
}

// The counter is already one past the frame last drawn.
bool ReelStepper::HasReelSettled(int reel) const {
    // With 16 entries and no still frames this is true from 18 on, after one frame at offset 0.
    return m_StopCounter[reel] > m_Motion.stillFrames + std::ssize(m_Motion.bounce) + 1;
}

void ReelStepper::FlattenLastReel(std::span<int> offsets) const {
    const int last = m_ReelCount - 1;
    if (m_Motion.lastReelFlattens == 0 || offsets[last] != m_Motion.lastReelFlattens) return;
    if (std::ranges::all_of(offsets.first(last), [](int offset) { return offset == 0; })) offsets[last] = 0;
}

}  // namespace slot
