/*
 * Takes a staged machine into its bonus spins and out again. GoToBonusGame grants the spins and
 * sets the bonus state at once, while the two Process methods queue steps on m_Steps that play out
 * over later frames. The way in flashes the scatters, runs the title's intro and hands over at
 * OnBonusSpinsReady; the way out clears the last result, runs the title's outro and then resets
 * the bonus state.
 */
#include "engine/log.h"
#include "hud/super_free_spin.h"
#include "slot/families/staged.h"

namespace {

constexpr int kIntroWaitMs = 2000;
constexpr int kOutroWaitMs = 2000;
constexpr int kScatterShowFrames = 100;
constexpr int kFramesToBonusCabinet = 30;
constexpr int kFramesAfterIntro = 51;
constexpr float kScatterFlashSeconds = 0.2f;

}  // namespace

slot::Steps& CSlotBaseStaged::WaitSinceStop(int milliseconds) {
    return m_Steps
        .until([=, this] {
            return !m_IsBigHitMission && !m_IsJackpotWin && slot::nowMs() - m_LastStopTime > milliseconds;
        })
        .runsOn();
}

void CSlotBaseStaged::GoToBonusGame() {
    // Counts on when a bonus is won within a bonus; ProcessEndBonusGame sets it back to 0.
    ++m_BonusStage;
    BeginFreeSpins(machine().bonusSpins, AutoPlay::Kept);
    m_IsBonusMode = true;
    m_BonusTime = slot::nowMs();
    ++m_BonusCount;
    if (m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->setVisible(false);
}

void CSlotBaseStaged::ProcessStartBonusGame(std::int64_t grantedAt) {
    // Both waits must pass: with spins granted 500 ms after the stop, the show begins once 2500 ms
    // have gone by since the stop.
    WaitSinceStop(kRestMs).until([=] { return slot::nowMs() - grantedAt > kIntroWaitMs; }).runsOn();
    m_Steps
        .then([this] {
            ClearResultForBonus();
            OnScatterShow();
            playScatter();
            // Twice the flash time gives 0.2 s lit and 0.2 s still; the direct call above makes
            // the first flash immediate.
            schedule(&CSlotBaseStaged::playScatter, 2 * kScatterFlashSeconds);
        })
        .runsOn();
    // The cabinet and the intro's end count from the symbols' show; the intro may start a moment after it.
    const int lag = BonusHandOverFrames();
    m_Steps.waitFrames(kScatterShowFrames).runsOn().then([this] { OnScatterShowOver(); }).runsOn();
    if (lag > 0) m_Steps.waitFrames(lag).runsOn();
    m_Steps
        .then([this, lag] {
            const int introFrames = runBonusAction();
            // The lag cancels out: with a lag of 10 and an intro of 90 frames, the intro starts at
            // frame 110 of the show, the cabinet switches at 130 and the intro ends at 190. A lag
            // above 30 or an intro under 30 frames would make a wait negative.
            m_Steps.waitFrames(kFramesToBonusCabinet - lag)
                .runsOn()
                .then([this] { modeChange_Setting(true); })
                .runsOn();
            m_Steps.waitFrames(introFrames - kFramesToBonusCabinet).runsOn();
        })
        .runsOn();
    m_Steps
        .then([this] {
            unschedule(&CSlotBaseStaged::playScatter);
            // A stopScatter still pending is left to end the last flash.
            if (!m_LastFlashOutlastsIntro) {
                unschedule(&CSlotBaseStaged::stopScatter);
                StopReel();
            }
            OnIntroEnded();
        })
        .runsOn();
    // Auto-play plays the bonus spins, each of them when no popup is up.
    m_Steps.waitFrames(kFramesAfterIntro + lag).runsOn().then([this] { OnBonusSpinsReady(); }).runsOn();
}

// The scatters flash: each plays its animation once at its own pace, as far as the moment lets it, then
// stands still for as long; every other symbol stops.
void CSlotBaseStaged::playScatter() {
    for (int reel = 0; reel < m_Window.reels(); ++reel) {
        for (int row = 0; row < m_Window.rowsOf(reel); ++row) {
            const Cell cell{reel, row};
            CSlotIcon* icon = IconAt(cell);
            if (!icon) continue;
            if (m_Window[cell] == slot::kScatterSymbol) {
                icon->StartAnimationOnce();
            } else {
                icon->StopAnimation();
            }
        }
    }
    scheduleOnce(&CSlotBaseStaged::stopScatter, kScatterFlashSeconds);
}

void CSlotBaseStaged::stopScatter() {
    for (const Cell cell : m_Window.find(slot::kScatterSymbol)) {
        if (CSlotIcon* icon = IconAt(cell)) icon->StopAnimation();
    }
}

void CSlotBaseStaged::ProcessEndBonusGame() {
    m_IsAuto = false;
    WaitSinceStop(kOutroWaitMs)
        .then([this] {
            // Restarts the rest period, so HasRested() fails for another second.
            m_LastStopTime = slot::nowMs();
            ClearResult();
            QueueOutro();
        })
        .runsOn();
    m_Steps
        .then([this] {
            // Auto-play is kept, as ShowBonusEnd has restored it during the outro.
            EndFreeSpins(AutoPlay::Kept);
            m_BonusStage = 0;
            m_FreeSpinWin = 0;
            CheckButtonStatus();
            OnBonusEnded();
        })
        .runsOn();
}

void CSlotBaseStaged::ShowBonusEnd() {
    LockControls(false);
    RestoreAutoPlay();
    DisplayBonusEnd();
}

void CSlotBaseStaged::DisplayBonusEnd() {
    CSlotBase::DisplayBonusEnd();
    engine::logInfo("%s bonusend", "DisplayBonusEnd");
}
