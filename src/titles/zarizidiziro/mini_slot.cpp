#include <cinttypes>

#include "titles/zarizidiziro/machine.h"

namespace zarizidiziro {

using namespace engine;

namespace {

constexpr float kMiniSlotStands = 3;  // s after its result shows

}  // namespace

// The line win is shown, but it is paid only as a part of the mini slot's result.
void Czarizidiziro::QueueMiniSlot(Money lineWin) {
    const Money win = m_MiniSlot->setResult(m_FreeSpinMode, lineWin, m_LineBet);
    logInfo("before %" PRId64 ", minislot result pay : %" PRId64, lineWin, win);
    BankWin(win);
    DisplayWindow(kDimmed);
    showWinBettingLine();
    DisplayWinMoney(lineWin);
    if (m_IsJackpotWin) DisplayJackpotWin();
    QueueFeature("mini_slot", [this, lineWin] { playMiniSlot(lineWin); });
    FinishResult(0);
}

void Czarizidiziro::playMiniSlot(Money lineWin) {
    OnSpinathonHide();
    // The reels stand as the result left them until the mini slot's symbol alone lights up.
    ClearHitStatus(false);
    m_HitList = m_Window.find(MiniSlot);
    DisplayWinMoney(lineWin);
    m_MiniSlot->beforeRun(lineWin > 0);
    m_MiniSlot->setPosition(NearCell(m_HitList.front(), "miniSlotCentres"));
    m_MiniSlot->setScale(0.7f);
    // It keeps its times under a popup.
    m_Steps.timed(0.7f, [this] {
        playInstanceSound("miniSlotRun.mp3");
        DimLosers();
        m_MiniSlot->setVisible(true);
        m_MiniSlot->runAction(scaleTo(0.5f, 1));
    });
    m_Steps.timed(0.5f, [this, lineWin] { startMiniSlot(lineWin); });
}

void Czarizidiziro::startMiniSlot(Money lineWin) {
    m_MiniSlot->runSlot();
    m_Steps.timed(CzarizidiziroMiniWheel::kRunTime, [this, lineWin] {
        // Its prize waits as a spin's win does, half a second longer where it counts up from the line win; so
        // does what follows it.
        m_ResultDelay += kCreditDelay;
        m_AutoDelay += kAutoDelayMs;
        m_IsMiniSlotMultiplied = lineWin > 0;
        m_LineWinBeforeMiniSlot = lineWin;
        if (m_IsMiniSlotMultiplied) DisplayWinMoney(BankedWin());
        ShowPayoutResult(m_ResultDelay);
        m_IsMiniSlotMultiplied = false;
        WaitFromPayout(kMiniSlotStands);
        m_Steps
            .then([this] {
                endMiniSlot();
                setSchedulerOn();
            })
            .runsOn();
    });
}

}  // namespace zarizidiziro
