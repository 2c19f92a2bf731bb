// The free-spin round: its intro, the switch to three rows, twenty lines and the fixed eggs, and its end
// with or without a congratulation. The intro's end starts the round, or its time-out does.
#include "titles/zerorodev/machine.h"

#include "core/misc_func.h"

namespace zerorodev {

using namespace engine;

namespace {

constexpr float kIntroMusicVolume = 0.1f;
// An intro whose end never comes starts the round all the same, well before the queue's own time-out.
constexpr int kIntroTimeoutTicks = 600;
// The count's middle on its panel: further left once it has two digits.
constexpr engine::Vec2 kOneDigitCount{58, 33};
constexpr engine::Vec2 kTwoDigitCount{38, 33};

}  // namespace

void CZerorOdev::onScatterDisplayReel() {
    playSoundBonusBG();
    ClearBettingLine();
    spLastDisplayReel(m_ScatterCells);
    m_Directions.next();
}

void CZerorOdev::onScatterIntroBefore() {
    ClearBettingLine();
    showHideJackpotEff(false, 0);
    StopPotSounds();
    StopPlayer(m_TierPlayer);
    StopPlayer(m_EffectPlayer);
    hideWinCoin();
    // The window stays as the award showed it, all of it in its dimmed pictures now and still; the landing
    // effects over it, which have none, fade.
    StopReel();
    dimWindow();
    for (const Node* layer : {m_OverlayLayer, m_HitIconLayer}) {
        for (const auto& icon : layer->children()) icon->setOpacity(kDimmed);
    }
    m_Directions.next();
}

void CZerorOdev::onScatterIntro() {
    m_FreeSpinWin = 0;
    const int spins = m_LogicController.getCurScatterCount();
    m_IntroHandle = m_Directions.awaitEnd(kIntroTimeoutTicks, [this] { startScatter(); });
    PlayOn(m_IntroPlayer, kScatterIntro, format("opening_%d.ccbi", spins), Box("intro"));
    after(0.8f, [this] { onPrepareScatterUI(); });
    after(0.5f, [this] { playSoundBonusIntro(); });
}

// Another animation's notice leaves a player that is still playing alone.
void CZerorOdev::onEndMoveIcon() {
    if (m_TierPlayer->hasEnded() && m_TierPlayer->getCurId() % 10 == 1)
        playJackpCCBI(m_TierPlayer->getCurId() + 1);
    if (m_IntroPlayer->hasEnded() && m_IntroPlayer->getCurId() == kScatterIntro)
        m_Directions.end(m_IntroHandle);
}

void CZerorOdev::playSoundBonusIntro() {
    core::sound().SetBackGroundVolume(kIntroMusicVolume);
    playSound("snd_bonus_intro_text_3.mp3");
}

void CZerorOdev::onPrepareScatterUI() {
    if (m_LogicController.isInScatterStatus()) return;
    m_HitIconLayer->removeAllChildren();
    m_HitIconLayer->setVisible(false);
    m_BonusWinText->SetText("0");
    // The free spins' reels, which are in play by now, where the award's spin rests.
    m_HitList.clear();
    RedisplayReel();
    m_LogicController.setInScatterStatus(true);
    m_BonusFront->setVisible(true);
    m_BgFront->setVisible(false);
    // The count stands in the spin and auto buttons' place, so they go as it comes rather than as the round
    // starts: drawn together, one would stand over the other for the rest of the intro.
    DisplayEnterBonusMode();
    showHideMultiPotArea(true);
    displaySpinNum(m_FreeSpinLeft);
    showFixedEggs();
}

// The intro has ended, or has taken too long: the round plays by itself.
void CZerorOdev::startScatter() {
    StopPlayer(m_IntroPlayer);
    onPrepareScatterUI();
    core::sound().SetBackGroundVolume(kMusicVolume);
    BeginFreeSpins(0, AutoPlay::On);
    displaySpinNum(m_FreeSpinLeft);
    CheckButtonStatus();
    m_Directions.finish(kScatterIntro);
}

// The lit symbols and fixed eggs stand still under the congratulation.
void CZerorOdev::onScatterCongraturation() {
    showHideJackpotEff(false, 0);
    ClearBettingLine();
    stopLitIcons();
    StopPotSounds();
    hideWinCoin();
    playSoundBonusEnd();
    m_CongratulationsMoney->MakeSpecialMoneySprite(m_FreeSpinWin);
    m_Congratulations->setVisible(true);
    after(2.0f, [this] { onAppearBonusResult(); });
}

void CZerorOdev::onAppearBonusResult() {
    m_Congratulations->setVisible(false);
    endScatter();
}

void CZerorOdev::onScatterJustEnd() {
    showHideJackpotEff(false, 0);
    ClearBettingLine();
    stopLitIcons();
    hideWinCoin();
    StopPotSounds();
    endScatter();
}

void CZerorOdev::endScatter() {
    StopPlayer(m_TierPlayer);
    showHideJackpotEff(false, 0);
    StopPlayer(m_EffectPlayer);
    m_FixedEggLayer->setVisible(false);
    m_HitIconLayer->removeAllChildren();
    m_HitIconLayer->setVisible(false);
    hideWinCoin();
    EndFreeSpins();
    m_BgFront->setVisible(true);
    m_BonusFront->setVisible(false);
    m_FreeSpinPending = false;
    m_FreeSpinWin = 0;
    m_BonusWinText->SetText("0");
    m_LogicController.setInScatterStatus(false);
    DisplayBonusEnd();
    showHideMultiPotArea(false);
    playSoundBG();
    // Where the last free spin rests, with what lay beneath the fixed eggs.
    m_HitList.clear();
    RedisplayReel();
    CheckButtonStatus();
    m_Directions.finish(kScatterCongraturation);
    m_Directions.finish(kScatterJustEnd);
}

void CZerorOdev::displaySpinNum(int spins) {
    if (!m_FreeSpinPanel) return;
    m_FreeSpinPanel->SetLeftSpin(spins > 9 ? kTwoDigitCount : kOneDigitCount);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, spins == 1);  // the second caption names one spin
    m_FreeSpinPanel->SetFreeSpin(std::max(spins, 0));
}

}  // namespace zerorodev
