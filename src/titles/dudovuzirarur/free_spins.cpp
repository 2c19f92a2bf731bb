// Free spins: the intro of a series and of a retrigger, the end of each free spin, and the series' result
// and end. The intros move the presentation on when their animations end.
#include "titles/dudovuzirarur/machine.h"

#include "ui/popup_manager.h"

namespace dudovuzirarur {

using namespace engine;

namespace {

constexpr float kStartVoiceDelay = 4.0f;

// The scatters that award so many spins, and their voices.
int scattersFor(int spins) { return spins >= 15 ? 5 : spins >= 10 ? 4 : 3; }

}  // namespace

void CDudovuziRarur::ShowNormalScreen(bool normal) {
    m_VideoNormal->setVisible(normal);
    m_VideoBonus->setVisible(!normal);
    m_WinLabel->setVisible(normal);
    m_BonusPotLabel->setVisible(!normal);
    if (m_MaxBetButton) m_MaxBetButton->setVisible(normal);
}

void CDudovuziRarur::onScatterIntroBefore() {
    playSoundBonusInOut();
    m_FreeSpinWin = 0;
    hideWinCoin();
    m_Reels->allStopInSprite();
    DisplayEnterBonusMode();
    ShowNormalScreen(false);
    m_Congratulations->setVisible(true);
    m_BonusInLabel->setVisible(true);
    // A tier won with the free spins stops its entry, and its value comes back.
    if (m_WonTier != net::kNoJackpotTier && m_JackpotListIcons[m_WonTier])
        m_JackpotListIcons[m_WonTier]->StopAnimation();
    m_WinnerBlinking = false;
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        m_TierTexts[tier]->setVisible(true);
        m_WinnerTexts[tier]->setVisible(false);
    }
    showBonusStartAction();
    const int spins = m_LogicController.getCurScatterCount();
    const int scatters = scattersFor(spins);
    m_IntroScatters->MakeMoneySprite(scatters);
    m_IntroSpins->MakeMoneySprite(spins);
    for (CVMMoneyObject* counter : {m_IntroScatters, m_IntroSpins}) counter->setVisible(true);
    playSoundBonusVoc(spins, false);
    m_TotalText->SetText("0");
    showBonusIntroFireStart();
    showBonusLED();
    displayLeftSpinRes();
    playSoundBonusBGM();
    after(kStartVoiceDelay, [this] { playSoundStartFreeSpin(); });
}

void CDudovuziRarur::onScatterIntroExtraBefore() {
    m_Reels->allStopInSprite();
    m_Congratulations->setVisible(true);
    hideWinCoin();
    m_BonusInLabel2->setVisible(true);
    showBonusStartAction();
    const int spins = m_LogicController.getCurScatterCount();
    const int scatters = scattersFor(spins);
    m_IntroScatters->MakeMoneySprite(scatters);
    m_IntroSpins->MakeMoneySprite(spins);
    for (CVMMoneyObject* counter : {m_IntroScatters, m_IntroSpins}) counter->setVisible(true);
    playSoundBonusVoc(spins, true);
    showBonusLED();
    displayLeftSpinRes();
    showBonusIntroFireStart();
    after(kStartVoiceDelay, [this] { playSoundStartFreeSpin(); });
}

void CDudovuziRarur::onScatterCongratulation() {
    // The total waits for the last spin's big win to be closed, rather than standing under it; beneath any
    // other popup it comes on its frame.
    if (ui::popupManager().IsExistPopup(PopupKind::BigWin)) {
        m_Directions.hold(kScatterCongratulation);
        return;
    }
    m_IsCongratulation = true;
    // The series' total stands alone: the last spin's win is already in it.
    hideWinCoin();
    playSoundBonusInOut();
    playSoundBonusResultVoc();
    m_Reels->allStopInSprite();
    m_Congratulations->setVisible(true);
    showBonusIntroFireStart();
    showBonusLED();
    showBonusResultAction();
    showJackpotList(true);
}

void CDudovuziRarur::startScatter() {
    m_Busy = true;
    BeginFreeSpins(0, AutoPlay::On);
    displayLeftSpinRes();
    m_Directions.next();
}

void CDudovuziRarur::displayLeftSpinRes() {
    if (!m_FreeSpinPanel) return;
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, m_FreeSpinLeft != 1);
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
}

void CDudovuziRarur::showBonusStartAction() {
    Effect(m_StartText, "", "text_start", Box("introTitle"), kIntro + 1)->StartIncreaseAnimation(1.0f);
}

void CDudovuziRarur::showBonusResultAction() {
    Effect(m_ResultText, "", "text_congratulations", Box("introTitle"), kIntro + 1)
        ->StartIncreaseAnimation(1.0f);
    m_ResultTotal->MakeMoneySprite(m_FreeSpinWin);
    m_ResultTotal->setVisible(true);
}

void CDudovuziRarur::showBonusIntroFireStart() {
    clearBonusSide();
    m_IntroStep = m_Directions.current();
    PlaySidePair(m_SideFireLeft, m_SideFireRight, "bonus_in_Render", 1002, kPanel);
}

// The three multipliers' fires in turn, on both sides, until the intro is over: like the intro's first fires,
// beneath the jackpot list and the fires that close the intro.
void CDudovuziRarur::showBonusIntroFireLoop() {
    clearBonusSide();
    for (const char* name : {"2x_fire_loop", "3x_fire_loop", "4x_fire_loop"}) {
        for (const bool left : {true, false}) {
            const auto icon = createBg(m_Folder + "/bonus", name);
            icon->setAnchorPoint(kAnchorCenter);
            PlaceSide(*icon, !left);
            m_MachineLayer->addAt(icon, Box(left ? "sideLeft" : "sideRight"), kPanel);
            (left ? m_IconObserverLeft : m_IconObserverRight)->addSequenceIcon(icon);
        }
    }
    m_IconObserverLeft->startAnimationLoopSequence(0.1f);
    m_IconObserverRight->startAnimationLoopSequence(0.1f);
}

// The frame's lights play over the congratulation, its title and its counters, having come after them.
void CDudovuziRarur::showBonusLED() {
    Effect(m_LedEffect, "bonus", "bonus_led_eff", Box("intro"), kIntro + 1)->StartIncreaseAnimation(0.1f);
}

void CDudovuziRarur::startScatterBefore() {
    showOffFireBonusIn();
    m_Congratulations->setVisible(false);
    HideIntroCounters();
    m_BonusInLabel->setVisible(false);
    m_BonusInLabel2->setVisible(false);
    for (CSlotIcon** slot : {&m_StartText, &m_ResultText, &m_LedEffect}) RemoveEffect(*slot);
}

void CDudovuziRarur::showOffFireBonusIn() {
    PlaySidePair(m_OffFireLeft, m_OffFireRight, "bonus_in_out_Render", 1003);
}

// The end of every free spin; outside them the step waits for its time-out.
void CDudovuziRarur::showOffFire() {
    if (!m_FreeSpinMode) return;
    PlaySidePair(m_OffFireLeft, m_OffFireRight, "fire_off_render", 1021);
}

void CDudovuziRarur::onScatterExtraEndCallback() {
    m_Congratulations->setVisible(false);
    HideIntroCounters();
    m_BonusInLabel2->setVisible(false);
    m_Directions.finish(kScatterIntroExtra);
}

void CDudovuziRarur::endScatter() {
    clearBonusSide();
    for (CSlotIcon** slot : {&m_LedEffect, &m_ResultText, &m_StartText, &m_OffFireLeft, &m_OffFireRight})
        RemoveEffect(*slot);
    m_Congratulations->setVisible(false);
    HideIntroCounters();
    m_Reels->allStopInSprite();
    hideWinCoin();
    EndFreeSpins();
    m_IsCongratulation = false;
    ShowNormalScreen(true);
    DisplayBonusEnd();
    m_Busy = false;
    playSoundBGM();
    // The intro's titles are not needed again until the next series.
    for (const char* sheet : {"text_start", "text_congratulations"})
        SpriteFrameCache::instance().removeSheet(format("%s/%s.plist", m_Folder.c_str(), sheet));
    showJackpotList(true);
    m_Directions.finish(kJustEndScatter);
    m_Directions.finish(kScatterCongratulation);
}

}  // namespace dudovuzirarur
