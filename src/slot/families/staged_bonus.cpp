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
    return m_Steps.until([=, this] { return slot::nowMs() - m_LastStopTime > milliseconds; });
}

void CSlotBaseStaged::GoToBonusGame() {
    ++m_BonusStage;
    BeginFreeSpins(machine().bonusSpins, AutoPlay::Kept);
    m_IsBonusMode = true;
    m_BonusTime = slot::nowMs();
    ++m_BonusCount;
    if (m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->setVisible(false);
}

void CSlotBaseStaged::ProcessStartBonusGame(std::int64_t grantedAt) {
    GoToBonusGame();
    WaitSinceStop(kRestMs).until([=] { return slot::nowMs() - grantedAt > kIntroWaitMs; });
    m_Steps.then([this] {
        ClearResult();
        OnScatterShow();
        playScatter();
        schedule(&CSlotBaseStaged::playScatter, 2 * kScatterFlashSeconds);
    });
    m_Steps.waitFrames(kScatterShowFrames).then([this] {
        const int introFrames = runBonusAction();
        m_Steps.waitFrames(kFramesToBonusCabinet).then([this] { modeChange_Setting(true); });
        m_Steps.waitFrames(introFrames - kFramesToBonusCabinet);
    });
    m_Steps.then([this] {
        unschedule(&CSlotBaseStaged::playScatter);
        unschedule(&CSlotBaseStaged::stopScatter);
        StopReel();
        OnIntroEnded();
    });
    m_Steps.waitFrames(kFramesAfterIntro).then([this] { m_IsAuto = true; });
}

// The scatters flash: each plays for a moment, then stands still for as long.
void CSlotBaseStaged::playScatter() {
    PlayCells(m_Window.find(slot::kScatterSymbol), kScatterFlashSeconds);
    scheduleOnce(&CSlotBaseStaged::stopScatter, kScatterFlashSeconds);
}

void CSlotBaseStaged::stopScatter() {
    for (const Cell cell : m_Window.find(slot::kScatterSymbol)) {
        if (CSlotIcon* icon = IconAt(cell)) icon->StopAnimation();
    }
}

void CSlotBaseStaged::ProcessEndBonusGame() {
    m_IsAuto = false;
    WaitSinceStop(kOutroWaitMs).then([this] {
        ClearResult();
        QueueOutro();
    });
    m_Steps.then([this] {
        EndFreeSpins(AutoPlay::Kept);
        m_BonusStage = 0;
        m_FreeSpinWin = 0;
        CheckButtonStatus();
        OnBonusEnded();
    });
}

void CSlotBaseStaged::ShowBonusEnd() {
    LockControls(false);
    DisplayBonusEnd();
}

void CSlotBaseStaged::DisplayBonusEnd() {
    CSlotBase::DisplayBonusEnd();
    engine::logInfo("%s bonusend", "DisplayBonusEnd");
}
