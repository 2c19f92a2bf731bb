// The free-spin bonus: three scatter reels award three free spins on their own strips, with the king
// spider's held cells and auto-play, closed by a congratulation. The intro's end starts them, or its
// time-out does.
#include "titles/zozirodiveve/machine.h"

namespace zozirodiveve {

using namespace engine;

namespace {

// An intro whose end never comes starts the bonus all the same, well before the queue's own time-out.
constexpr int kIntroTimeoutTicks = 600;
constexpr float kIntroSoundDelay = 0.5f;

}  // namespace

// Waits while a big-win popup is open, then greets the scatters.
void CZoziroDiveve::onScatterIntroBefore() {
    if (m_IsBigHitMission) {
        m_Directions.hold(kScatterIntroBefore);
        return;
    }
    ClearBettingLine();
    hideWinCoin();
    allIconDim(*m_IconLayer);
    playSoundTransformScatter();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (m_Window[reel][row] != Scatter) continue;
            const Ref<CSlotIcon> scatter = GetIconObjectByIDForce(Scatter);
            scatter->setAnchorPoint(kAnchorCenter);
            m_EffectLayer->addAt(scatter, m_Layout.cellInWindow({reel, row}));
            scatter->StartAnimationOnce();
            // The lit copy moves as it plays: the dimmed one under it would show around it.
            if (CSlotIcon* dimmed = IconAt({reel, row})) dimmed->setVisible(false);
        }
    }
    m_EffectLayer->setVisible(true);
    m_Directions.finish(kScatterIntroBefore);
}

void CZoziroDiveve::onScatterIntro() {
    brightInSprite(*m_IconLayer);
    m_FreeSpinWin = 0;
    m_FreeSpinLeft = kFreeSpinAward;
    m_IntroHandle = m_Directions.awaitEnd(kIntroTimeoutTicks, [this] { startScatter(); });
    PlayObserver(kScatterIntro, "bonus_in.ccbi", Box("intro"));
    after(kIntroSoundDelay, [this] { playSoundBonusIntro(); });
}

// The end of an animation of the observer: the intro's starts the bonus, any other only stops it.
void CZoziroDiveve::onEndMoveIcon() {
    if (!m_AniObserver) return;
    m_AniObserver->stop();
    m_AniObserver->setVisible(false);
    if (m_AniObserver->getCurId() == kScatterIntro) m_Directions.end(m_IntroHandle);
}

void CZoziroDiveve::startScatter() {
    if (InFreeSpins()) return;
    m_AniObserver->stop();
    m_AniObserver->setVisible(false);
    m_AniObserver->setCurId(-1);
    playSoundBonusBG();
    m_BonusLock = true;
    m_IsAuto = true;                       // the player's setting was kept with the scatters
    BeginFreeSpins(0, AutoPlay::AsItWas);  // counted with the intro
    m_AutoUnder->setVisible(false);
    m_BgBack->setImage(Path("bg_back2.png"));
    m_BgFront->setVisible(false);
    m_FrontOverlay->setVisible(true);
    DisplayEnterBonusMode();
    displaySpinNum(m_FreeSpinLeft);
    CheckButtonStatus();
    m_Directions.finish(kScatterIntro);
}

void CZoziroDiveve::onScatterCongraturation() {
    if (m_IsBigHitMission) {
        m_Directions.hold(kScatterCongraturation);
        return;
    }
    ClearBettingLine();
    allStopInSprite();
    hideWinCoin();
    playSoundBonusEnd();
    if (!m_CongratsSprite)
        m_CongratsSprite = m_MachineLayer->addAt(Sprite::create(Path("bonus/congratulations.png")),
                                                 Box("congratulations"), kBonusPicture);
    m_Directions.turnOn(kAppearBonusResult);
}

void CZoziroDiveve::onAppearBonusResult() {
    if (m_CongratsSprite) std::exchange(m_CongratsSprite, nullptr)->removeFromParent();
    endScatter();
}

void CZoziroDiveve::endScatter() {
    allStopInSprite();
    brightInSprite(*m_IconLayer);
    hideWinCoin();
    EndFreeSpins();
    m_AutoUnder->setVisible(true);
    m_BgBack->setImage(Path("bg_back.png"));
    m_BgFront->setVisible(true);
    m_FrontOverlay->setVisible(false);
    m_BonusLock = false;
    m_HoldLayer->removeAllChildren();
    DisplayBonusEnd();
    // The base game goes on showing what the free spins won until the next spin.
    DisplayWinMoney(m_FreeSpinWin);
    playSoundBG();
    m_Directions.finish(kScatterCongraturation);
}

}  // namespace zozirodiveve
