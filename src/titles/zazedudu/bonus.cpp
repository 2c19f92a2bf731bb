#include "titles/zazedudu/machine.h"

namespace zazedudu {

void CZazedudu::GoToBonusGame() {
    AnnounceBonus(kFreeSpinAward);
    m_Steps.wait(1.3f).then([this] {
        m_BonusInSprite->play();
        m_IconLayer->setVisible(false);
    });
    m_Steps.until([this] { return m_BonusInSprite->hasEnded(); }).then([this] {
        m_BonusInSprite->stop();
        modeChange_Setting(true);
        m_IconLayer->setVisible(true);
    });
    m_Steps.wait(2);
}

void CZazedudu::showBonusOutro() {
    constexpr float kBannerStands = 2;
    constexpr float kBeforeChange = 0.8f;
    ShowBonusOutAnimation(Path("bonus/congratulations.png"), kBannerStands);
    m_Steps.wait(kBeforeChange).then([this] {
        LeaveFreeSpins();
        modeChange_Setting(false);
        CMiscFunc::PurgeMemoryLite();
    });
    m_Steps.wait(kBannerStands - kBeforeChange + kBannerFade + 0.5f).then([this] {
        PlayBackgroundMusic("bg.mp3");
    });
}

void CZazedudu::modeChange_Setting(bool bonus) {
    m_BgBack->setImage(Path(bonus ? "bonus_bg_back.png" : "bg_back.png"));
    ShowDisplayStrips(bonus ? kBonusShowcase : kShowcase);
    if (bonus) return;
    // The totems come back faded after the wolves' bonus, until the next spin.
    constexpr int kFadedTotems = 120;
    for (const Cell cell : m_Window.find(kTotems)) IconAt(cell)->setOpacity(kFadedTotems);
}

}  // namespace zazedudu
