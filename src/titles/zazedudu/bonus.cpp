#include "titles/zazedudu/machine.h"

namespace zazedudu {

// The bonus starts once a second has passed since the payout result, and its end comes a second after the
// last free spin's, whatever auto-play waits after a win.
void CZazedudu::WaitBeforeFeature() {
    constexpr std::int64_t kBonusAfterResultMs = 1000;
    constexpr float kBonusEndAfterResult = 1;
    if (m_FreeSpinMode) {
        m_Steps.wait(kBonusEndAfterResult);
        return;
    }
    m_Steps.until([this] { return slot::nowMs() - m_LastStopTime > kBonusAfterResultMs; });
}

void CZazedudu::GoToBonusGame() {
    AnnounceBonus(kFreeSpinAward);
    m_Steps.wait(1.3f).then([this] { ProcessStartBonusGame(); });
    m_Steps.wait(0.5f).then([this] { ProcessStartBonusGame_2(); });
    m_Steps.until([this] { return m_BonusInSprite->hasEnded(); }).then([this] { OnBonusInDone(); });
    m_Steps.wait(2).then([this] { ProcessStartBonusGame_3(); });
}

// The intro plays in place of the reels, which come back as its last picture goes rather than when its
// notice comes, a moment later, so that the window never stands empty in between.
void CZazedudu::ProcessStartBonusGame() {
    m_BonusInSprite->play();
    m_IconLayer->setVisible(false);
    const engine::Animation* intro = m_BonusInSprite->node();
    m_IconLayer->runAction(engine::sequence(engine::delay(intro ? intro->duration() : 0), engine::show()));
}

// Behind the intro, the reels take the bonus's opening picture.
void CZazedudu::ProcessStartBonusGame_2() { ShowDisplayStrips(kBonusShowcase); }

void CZazedudu::OnBonusInDone() {
    m_BonusInSprite->stop();
    m_IconLayer->setVisible(true);
}

// The free spins' look, as they start.
void CZazedudu::ProcessStartBonusGame_3() { modeChange_Setting(true); }

// The end sound twice, 0.3 s apart, and the banner 0.1 s after the second.
void CZazedudu::showBonusOutro() {
    PlayBonusEndSound();
    m_Steps.wait(0.3f).then([this] { ProcessEndBonusGame(); });
}

void CZazedudu::ProcessEndBonusGame() {
    PlayBonusEndSound();
    m_Steps.wait(0.1f).then([this] { PlayBonusOut(); });
}

void CZazedudu::PlayBonusOut() {
    constexpr float kBannerStands = 2;
    constexpr float kBeforeChange = 0.8f;
    ShowBonusOutAnimation(Path("bonus/congratulations.png"), kBannerStands);
    // What they won stands with the banner from its first frame, not only once the base game is back.
    ShowFeatureTotal(m_FreeSpinWin);
    m_Steps.wait(kBeforeChange).then([this] { ProcessEndBonusGame_2(); });
    m_Steps.wait(kBannerStands - kBeforeChange + kBannerFade + 0.5f).then([this] { OnBonusOutDone(); });
}

// Behind the banner, the base game comes back.
void CZazedudu::ProcessEndBonusGame_2() {
    modeChange_Setting(false);
    LeaveFreeSpins();
    CMiscFunc::PurgeMemoryLite();
}

void CZazedudu::OnBonusOutDone() { PlayBackgroundMusic("bg.mp3"); }

void CZazedudu::modeChange_Setting(bool bonus) {
    m_BgBack->setImage(Path(bonus ? "bonus_bg_back.png" : "bg_back.png"));
    if (bonus) return;
    ShowDisplayStrips(kShowcase);
    // The totems come back faded after the wolves' bonus, until the next spin.
    constexpr int kFadedTotems = 120;
    for (const Cell cell : m_Window.find(kTotems)) IconAt(cell)->setOpacity(kFadedTotems);
}

}  // namespace zazedudu
