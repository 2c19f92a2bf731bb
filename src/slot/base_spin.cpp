/*
 * Carries a spin frame by frame, from the decision to start it to the hand-over to scoring. Tick
 * runs the frame loop first, then the queued steps and the watchers; within the loop the reels
 * move before an automatic run is considered. RunReel draws a jump for each reel, StepReels
 * applies it in the fixing step and advances the reels, and m_StepsLeft at 0 makes StoppedSpin
 * call the scoring. The automatic run and the idle clean-up both need m_LastStopTime above 0.
 */
#include "slot/slot_base.h"

namespace {

// From this many lines on, an idle machine keeps its last win on show.
constexpr int kLinesThatKeepTheWin = 40;

}  // namespace

void CSlotBase::Tick() {
    if (m_IsLeaving) return;
    if (m_IsFrameLoopOn) OnEnterFrame();
    if (m_Steps.busy()) {
        m_Steps.tick([this] { return CheckPopupList() || !m_IsLogin || m_IsLeaving; });
        // Reached in the tick that empties the queue, not in those that find it empty, so the
        // buttons are refreshed once per batch of steps.
        if (!m_Steps.busy()) CheckButtonStatus();
    }
    WatchFeature();
    if (m_WinCounter->isVisible() && m_WinCounter->value() > 0) MarkWinShown();
    WatchSpin();
}

void CSlotBase::OnEnterFrame() {
    if (CheckPopupList() || !m_IsLogin) return;
    UpdateReelArray();
    GenerateNextReel();
    // Comes after the reels have moved, so a spin that stops in this frame has already renewed
    // m_LastStopTime.
    if (HasAutoDelayPassed() && IsCanAutoRun()) RunReel();
    RestWhenIdle();
    CommonEnterFrame();
}

bool CSlotBase::IsCanAutoRun() {
    return (m_IsAuto || m_IsSpecialMode || m_FreeSpinMode) && !IsBusy() && m_LastStopTime > 0 &&
           !IsWinCounting();
}

// With winCounterStays at 2 and m_AutoDelay at 1000, the win counter may go once more than 2000 ms
// have passed since the last stop.
void CSlotBase::RestWhenIdle() {
    if (m_IsAuto || m_IsSpecialMode || m_FreeSpinMode || m_IsBigHitMission || IsBusy()) return;
    if (m_LastStopTime <= 0 || IsWinCounting() || m_BetList->isVisible()) return;
    if (HasAutoDelayPassed()) CheckButtonStatus();
    // A title may keep the win on show for longer than the delay, or for less.
    if (m_WinCounter->isVisible() && m_LineCount < kLinesThatKeepTheWin && !m_Title.quirks.keepsWinCounter &&
        !m_KeepsFeatureTotal &&
        static_cast<double>(slot::nowMs() - m_LastStopTime) > m_Title.quirks.winCounterStays * m_AutoDelay)
        hideWinCoin();
}

bool CSlotBase::TakesNextSpin() {
    if (!(m_IsAuto || m_IsSpecialMode || m_FreeSpinMode)) return Room::TakesNextSpin();
    return m_IsLogin && m_IsFrameLoopOn && !CheckPopupList() && HasAutoDelayPassed() && IsCanAutoRun();
}

bool CSlotBase::TakesNextSpinBeforeTheCredit() {
    if (m_IsAuto || m_IsSpecialMode || m_FreeSpinMode) return CSlotBase::TakesNextSpin();
    m_AsksForATap = true;
    const bool takes = IsAtRest();
    m_AsksForATap = false;
    return takes;
}

bool CSlotBase::IsAtRest() const {
    return Room::IsAtRest() && m_IsFrameLoopOn && !m_IsControlsLocked && !IsWinCounting() &&
           !m_CountUp.running() && m_SpinButton->isEnabled() && IsBetOpen();
}

bool CSlotBase::RunReel() {
    if (!MayStartSpin()) return false;
    EnableControls(false);
    ShowBetList(false);
    m_HitList.clear();
    m_KeepsFeatureTotal = false;
    hideWinCoin();
    ClearBettingLine();
    for (int line = 0; line < m_LineCount; ++line) LightLamp(line, false);

    // The jump is drawn now but taken in the fixing step: a draw of 47 on a strip of 30 gives 17.
    for (int reel = 0; reel < m_ReelCount; ++reel)
        m_ReelOffset[reel] = slot::coarseDraw(core::random()) % m_StripLength;
    StartSteps();
    m_LandedReels = 0;
    // Stops left from the last spin would otherwise aim this one's reels from its first step.
    m_ScriptedStops.reset();

    ChargeSpin();
    CheckButtonStatus();
    if (!m_Title.quirks.silentSpin) m_SpinSoundId = core::sound().PlayInstanceSound(m_SpinSoundPath);
    return true;
}

void CSlotBase::JoinSampleStrips() {
    if (m_SampleReelArray.reels() < m_ReelCount) return;
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        // Copies the cells around the landing place of the jump to the same distance ahead of the
        // present position, so that the two strips agree there. With fixAtStep 5 and 3 rows,
        // `ahead` runs from 4 to 9.
        for (int ahead = m_Motion.fixAtStep - 1; ahead <= m_Motion.fixAtStep + m_RowCount + 1; ++ahead) {
            m_SampleReelArray.at(reel, m_ReelPos[reel] + ahead) =
                m_ReelArray.at(reel, m_ReelPos[reel] + m_ReelOffset[reel] + ahead);
        }
    }
}

void CSlotBase::GenerateNextReel() {
    if (m_SpinState != slot::SpinState::Spinning || m_StepsLeft < 1) return BounceAfterSpin();
    // A frame between two steps counts as moved, so it can't end the spin through `moved`.
    const bool moved = !NextFrame() || StepReels();
    Offsets offsets{};
    const bool goesOn = SetOffsetArray(offsets, moved);
    const bool drawsNoMotion = m_IsFastSpin && !m_Motion.fastStepsBounce;
    DisplayReel(m_ReelPos, drawsNoMotion || !goesOn ? Offsets{} : offsets);
    // Zero steps make StoppedSpin act below, and zero moving reels let the landing loop report the
    // reels still outstanding.
    if (!goesOn) {
        m_StepsLeft = m_MovingReelCount = 0;
        m_IsBouncingOn = m_Motion.bouncesAfterSpin && !m_IsFastSpin;
    }
    // At rest once its bounce is over, in the frame of the first still offset after it.
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        if (!IsReelRunning(reel) && (!goesOn || drawsNoMotion || HasReelSettled(reel))) MarkReelAtRest(reel);
    }
    while (m_LandedReels < m_ReelCount - m_MovingReelCount) OnReelLanded(m_LandedReels++);
    StoppedSpin();
}

// The result is on show by now: the symbols drawn for it move with their reel, and nothing is drawn anew.
void CSlotBase::BounceAfterSpin() {
    if (!m_IsBouncingOn) return;
    const engine::Vec2 pitch = m_Layout.pitch();
    Offsets offsets{};
    bool settled = true;
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        offsets[reel] = NextOffset(reel, static_cast<int>(pitch.y), static_cast<int>(pitch.x));
        settled &= HasReelSettled(reel);
    }
    FlattenLastReel(offsets);
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        for (int row = 0; row < RowsOf(reel); ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            if (icon && icon->parent()) reelIconSetting(*icon, *icon->parent(), {reel, row}, offsets[reel]);
        }
    }
    m_IsBouncingOn = !settled;
}

bool CSlotBase::StepReels() {
    if (IsFixingStep()) FixOutcome();
    // In every step, since a hold that starts later would carry the reels past them.
    if (m_ScriptedStops) AimReels(m_Targets, *m_ScriptedStops);
    bool moved = false;
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        // The |= calls AdvanceReel for every reel; a short-circuiting || would stop at the first
        // that moved.
        moved |= AdvanceReel(reel);
        SetReelStatusArray(reel);
    }
    DecreaseReelSpinCount();
    return moved;
}

void CSlotBase::ChangeArray(int reel, Stops& targets) {
    // From 20, a jump of 17 on a strip of 30 takes the reel to 7. The resting stop is read
    // afterwards, because it follows from the new position.
    m_ReelPos[reel] = slot::wrap(m_ReelPos[reel] + m_ReelOffset[reel], m_StripLength);
    targets[reel] = RestingStop(reel);
}

bool CSlotBase::SetOffsetArray(Offsets& offsets, bool moved) {
    const engine::Vec2 pitch = m_Layout.pitch();
    m_MovingReelCount = CountMovingReels();
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        offsets[reel] = NextOffset(reel, static_cast<int>(pitch.y), static_cast<int>(pitch.x));
        if (!IsReelRunning(reel)) playSpinStopSound(reel);
    }
    FlattenLastReel(offsets);
    // A spin ends in one of three ways: when no reel runs, at the first step that moves nothing,
    // or once the last reel has settled, which endsOnStep delays to a step that moves nothing.
    if (m_Motion.endsOnLanding) return m_MovingReelCount > 0;
    if (!m_Motion.waitsForBounce) return moved;
    return IsReelRunning(m_ReelCount - 1) || !HasLastReelSettled() || (m_Motion.endsOnStep && moved);
}

int CSlotBase::Scatter_CountFunc(int reels) {
    const int scatters = m_Window.count(slot::kScatterSymbol, reels);
    EnableScatterEffect(reels - 1, scatters);
    return scatters;
}

void CSlotBase::StoppedSpin() {
    if (m_StepsLeft != 0) return;
    NoteSpinStopped();
    CalculateScore();
}

void CSlotBase::NoteSpinStopped() {
    if (m_SpinSoundId != CSoundBase::kNoSound) {
        core::sound().StopInstanceSound(std::exchange(m_SpinSoundId, CSoundBase::kNoSound));
    }
    m_LastStopTime = slot::nowMs();
}

void CSlotBase::EndSpin() {
    m_SpinState = slot::SpinState::Idle;
    m_LastStopTime = slot::nowMs();
    CheckButtonStatus();
}

void CSlotBase::EndSpinEarly(int milliseconds) {
    EndSpin();
    // Backdates the stop: at 10000 with 800 it becomes 9200. The floor of 1 keeps it above 0,
    // which IsCanAutoRun demands.
    m_LastStopTime = std::max<std::int64_t>(m_LastStopTime - milliseconds, 1);
}
