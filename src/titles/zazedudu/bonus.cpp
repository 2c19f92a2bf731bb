#include "titles/zazedudu/machine.h"

#include <algorithm>

namespace zazedudu {

// The bonus starts once a second has passed since the payout result, whatever auto-play waits after a win,
// and a popup does not hold it. Its end comes a second after the last free spin's, once no popup is open.
void CZazedudu::WaitBeforeFeature() {
    constexpr std::int64_t kBonusAfterResultMs = 1000;
    constexpr float kBonusEndAfterResult = 1;
    if (m_FreeSpinMode) {
        m_Steps.then([] {});  // not under a popup
        m_Steps.wait(kBonusEndAfterResult).runsOn();
        return;
    }
    m_Steps.until([this] { return slot::nowMs() - m_LastStopTime > kBonusAfterResultMs; }).runsOn();
}

void CZazedudu::GoToBonusGame() {
    AnnounceBonus(kFreeSpinAward);
    // Its steps are timed from here, and from the intro's end, and go on under a popup.
    m_Steps.timed(1.3f, [this] { ProcessStartBonusGame(); });
    m_Steps.timed(0.5f, [this] { ProcessStartBonusGame_2(); });
    m_Steps.until([this] { return m_BonusInEnded; }).runsOn();
    m_Steps.then([this] { OnBonusInDone(); }).runsOn();
    m_Steps.timed(2, [this] { ProcessStartBonusGame_3(); });
}

// The intro plays in place of the reels, which come back with its notice.
void CZazedudu::ProcessStartBonusGame() {
    m_BonusInEnded = false;
    m_BonusInSprite->play();
    m_IconLayer->setVisible(false);
}

// Behind the intro, the reels take the bonus's opening picture.
void CZazedudu::ProcessStartBonusGame_2() {
    CleanFixedIcon();
    ShowDisplayStrips(kBonusShowcase);
}

void CZazedudu::OnBonusInDone() { m_IconLayer->setVisible(true); }

// The free spins' look, as they start.
void CZazedudu::ProcessStartBonusGame_3() { modeChange_Setting(true); }

// The end sound twice, 0.3 s apart, and the banner 0.1 s after the second.
void CZazedudu::showBonusOutro() { GoToBonusGameEnd(); }

// The last free spin's lines and lit symbols go with the first end sound, the symbols stand with the second.
void CZazedudu::GoToBonusGameEnd() {
    PlayBonusEndSound();
    ClearHitStatus(false);
    m_Steps.timed(0.3f, [this] { ProcessEndBonusGame(); });
}

void CZazedudu::ProcessEndBonusGame() {
    PlayBonusEndSound();
    StopReel();
    m_Steps.timed(0.1f, [this] { ShowBonusOutAnimation(); });
}

void CZazedudu::ShowBonusOutAnimation() {
    constexpr float kBannerStands = 2;
    constexpr float kBeforeChange = 0.8f;
    constexpr engine::Vec2 kBannerAt{480, 318};
    CSlotBaseMultiplied::ShowBonusOutAnimation(Path("bonus/congratulations.png"), kBannerAt, kBannerStands);
    // What they won stands with the banner from its first frame, not only once the base game is back.
    ShowFeatureTotal(m_FreeSpinWin);
    m_Steps.timed(kBeforeChange, [this] { ProcessEndBonusGame_2(); });
    m_Steps.timed(kBannerStands - kBeforeChange + kBannerFade + 0.5f, [this] { OnBonusOutDone(); });
}

// Behind the banner, the base game comes back.
void CZazedudu::ProcessEndBonusGame_2() {
    CleanFixedIcon();
    modeChange_Setting(false);
    LeaveFreeSpins();
    CMiscFunc::PurgeMemoryLite();
}

// Auto-play's delay counts as half gone: it goes on at once after a loss, and 1.5 s later after a win.
void CZazedudu::OnBonusOutDone() {
    constexpr std::int64_t kAutoDelayGoneMs = 500;
    m_LastStopTime = slot::nowMs() - kAutoDelayGoneMs;
    RestoreAutoPlay();
    CheckButtonStatus();
    PlayBackgroundMusic("bg.mp3");
}

void CZazedudu::modeChange_Setting(bool bonus) {
    m_BgBack->setImage(Path(bonus ? "bonus_bg_back.png" : "bg_back.png"));
    if (bonus) return;
    ShowDisplayStrips(kShowcase);
    // The totems come back faded after the wolves' bonus, until the next spin.
    constexpr int kFadedTotems = 120;
    for (const Cell cell : m_Window.find(kTotems)) IconAt(cell)->setOpacity(kFadedTotems);
}

// The singular caption is for one spin only.
void CZazedudu::displaySpinNum(int n) {
    n = std::max(n, 0);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, n == 1);
    m_FreeSpinPanel->SetFreeSpin(n);
}

}  // namespace zazedudu
