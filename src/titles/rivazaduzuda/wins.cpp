// What goes with the count of a win: the lit prize row and the sounds.
#include "titles/rivazaduzuda/machine.h"

namespace rivazaduzuda {

void CRivaZaduzuda::ShowPayoutResult() {
    clearDisplayReel2();
    CSlotBaseStaged::ShowPayoutResult();
}

// A firecracker grows once, in the first blink after the score, and goes on until the next spin; the
// other symbols play in every blink at their own pace, as far as the blink lets them before it goes dark.
void CRivaZaduzuda::PlayHitCells(std::span<const Cell> cells, bool firstBlink) {
    constexpr float kGrowingFrame = 0.05f;
    for (const Cell cell : cells) {
        CSlotIcon* icon = IconAt(cell);
        if (!icon) continue;
        if (m_Window[cell] != Firecracker) {
            icon->StartAnimationOnce();
        } else if (firstBlink) {
            icon->StartIncreaseAnimation(kGrowingFrame);
        }
    }
}

void CRivaZaduzuda::StopHitCells(std::span<const Cell> cells) {
    for (const Cell cell : cells) {
        CSlotIcon* icon = IconAt(cell);
        if (icon && m_Window[cell] != Firecracker) icon->StopAnimation();
    }
}

// A prize's frame and its music come first, then the count's own loop.
void CRivaZaduzuda::OnCountStarted() {
    const int level = m_IsJackpotWin ? m_JackpotLevel : slot::countPoints(m_Window);
    if (level >= kLowestPrize) {
        BlinkWinner(m_Board->showJackpotHitFrame(level));
        if (m_IsJackpotWin) m_CoveredTier = m_Won.tier;
        playBGM(Music::None);
        playPayoutJackpotSound();
    }
    playPayoutLoopSound();
}

void CRivaZaduzuda::OnCountEnded() {
    m_IsPayoutEffectOn = true;
    // Its art is drawn at half the size it is shown.
    constexpr float kPayoutScale = 2;
    DisplayWinMoneyBG(
        "payout", [this] { m_IsPayoutEffectOn = false; }, kPayoutScale);
    // The music gave way to a prize's loop only, and comes back as it ends.
    if (m_JackpotLoopSound != CSoundBase::kNoSound) {
        StopSound(m_JackpotLoopSound);
        ResumeMusic();
    }
    StopSound(m_PayoutLoopSound);
    playPayoutEndSound();
}

// A prize that is no jackpot has its fanfare last, after a big win's popup has opened.
void CRivaZaduzuda::CelebrateWin(Money win) {
    CSlotBaseStaged::CelebrateWin(win);
    if (!m_IsJackpotWin && slot::countPoints(m_Window) >= kLowestPrize) playResultJackpot0Sound();
}

void CRivaZaduzuda::DisplayJackpotWin() {
    playResultJackpotSound();
    CSlotBaseStaged::DisplayJackpotWin();
}

void CRivaZaduzuda::shareTierJackPot(Money amount, int tier, int) { shareRivaZaduzudaJackpot(amount, tier); }

void CRivaZaduzuda::shareRivaZaduzudaJackpot(Money amount, int kind) { OpenTierJackpot(amount, kind); }

// A big win's popup takes over from the hits: they stop blinking for good.
void CRivaZaduzuda::ShareBigHitWithSound(Money win) {
    StopHits();
    CSlotBaseStaged::ShareBigHitWithSound(win);
}

void CRivaZaduzuda::onCloseBigWin() {
    m_IsJackpotWin = false;
    CSlotBaseStaged::OnBigWinClose();
}

void CRivaZaduzuda::QueueFeatures() {
    const bool isWheelDue = m_Window.count(SuperWheel) > 0;
    // The free spins' symbols wait for the rest after the count alone, and flash beneath the flourish.
    if (!isWheelDue && m_Window.count(FreeSpin) >= m_FreeSpinScatter) return;
    m_Steps.until([this] { return !m_IsPayoutEffectOn; }).runsOn();
    if (isWheelDue) {
        setReelStatus(ReelStatus::WheelDue);
        queueWheelBonus();
    }
    m_Steps.then([this] { setReelStatus(ReelStatus::Idle); }).runsOn();
}

void CRivaZaduzuda::ClearResult() {
    ClearJackpotSymbolEffect();
    CSlotBaseStaged::ClearResult();
    m_Board->removeJackpotHitFrame();
}

void CRivaZaduzuda::ClearScatterEffect() {
    for (const Cell cell : m_Window.find(FreeSpin)) {
        if (CSlotIcon* icon = IconAt(cell)) icon->StopAnimation();
    }
}

void CRivaZaduzuda::ClearJackpotSymbolEffect() {
    for (const Cell cell : m_Window.find(Firecracker)) {
        if (CSlotIcon* icon = IconAt(cell)) icon->StopAnimation();
    }
}

void CRivaZaduzuda::ClearColorTranform(bool full) {
    m_IconPool.forEach([this, full](CSlotIcon& icon) {
        if (isContain(icon)) ChangeColorTranform(icon, full);
    });
}

void CRivaZaduzuda::ChangeColorTranform(CSlotIcon& icon, bool full) {
    icon.setOpacity(full ? kOpaque : kDimmed);
}

}  // namespace rivazaduzuda
