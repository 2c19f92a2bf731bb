// Three scatters in the base game win four free spins on their own strips. Before each of them that is not a
// respin, three bonus wilds move to new rows of reels 2, 3 and 4; they stand in the window from the spin's
// start, so that the steering judges the window that lands. After the last an outro restores the base game.
#include "hud/super_free_spin.h"
#include "titles/psyche/machine.h"

namespace psyche {

using namespace engine;

namespace {

constexpr float kBeforeScatters = 1.0f;
constexpr float kBeforeIntro = 1.7f;
constexpr float kBeforeBonusScreen = 1.0f;
constexpr float kPhase = 0.72f;  // each phase of a bonus wild's landing and its leaving
constexpr float kOnceFrame = 0.08f;
constexpr float kBeforeOutro = 1.0f;
constexpr float kOutroToNormal = 3.5f;
constexpr float kCardFade = 0.5f;
constexpr float kCardStands = 3.0f;
constexpr float kTotalBelowCard = 30;
constexpr float kOutroToReady = 6.0f;
constexpr int kBonusLanding1 = 200;
constexpr int kBonusLanding2 = 201;
constexpr int kBonusLeaving = 203;

}  // namespace

void CPsyche::ShowFreeSpinCount() {
    if (!m_FreeSpinPanel) return;
    m_FreeSpinPanel->setVisible(true);
    // The second caption, "FREE SPIN", for the last spin and for none left; each series sets it anew.
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, m_FreeSpinLeft < 2);
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
}

void CPsyche::StartBonusMode() {
    m_FeatureState = FeatureState::Transition;
    DisplayEnterBonusMode();
    m_StartBonusPending = true;
    WaitForPending();
}

void CPsyche::StartBonusIntro() {
    RunTimed({{kBeforeScatters, &CPsyche::playScatter},
              {kBeforeIntro, &CPsyche::showBonusIntro},
              {kBeforeBonusScreen, &CPsyche::readyBonus}});
    // The free spins begin as the intro ends; its time-out makes sure that they do.
    m_Steps.until([this] { return !m_BonusIn->isVisible(); }).runsOn();
}

void CPsyche::playScatter() {
    PlayBackgroundMusic("bgm_bonus.mp3");
    m_HitList.clear();
    hideWinCoin();
    ClearBettingLine();
    m_HitList = m_Window.find(Scatter);
    DisplayWindow(kDimmed);
}

// The buttons stand while the scatters play and the intro opens; the counter takes the auto button's place
// behind it.
void CPsyche::DisplayEnterBonusMode() {
    CSlotBase::DisplayEnterBonusMode();
    ShowSpinButtons(true);
}

void CPsyche::showBonusIntro() {
    PlayInstanceSound("bonus_start.mp3");
    ClearBettingLine();
    hideWinCoin();
    if (m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->setVisible(false);
    m_BonusIn->setVisible(true);
    m_BonusIn->setEndPlay([this] {
        m_BonusIn->onEndPlay();
        startBonusSpin();
    });
    m_BonusIn->play([this] {
        if (m_BonusIn->isVisible()) startBonusSpin();  // it timed out
    });
}

void CPsyche::readyBonus() {
    m_IsSpecialMode = false;
    m_BgFront->setImage(Path("bg_front_bonus.png"));
    m_FreeSpinLeft = kFreeSpinAward;
    m_FreeSpinWin = 0;
    // The counter takes the auto button's place; the spin button stands through the free spins, and the bet
    // is chosen in the base game only.
    m_AutoButton->setVisible(false);
    ShowBetArea(false);
    ShowFreeSpinCount();
    m_HitList.clear();
    hideScatterFixList();
    ShowRestingStrips();
}

void CPsyche::ShowBetArea(bool show) {
    m_BetTouchArea->setVisible(show);
    if (m_BetButton) m_BetButton->setVisible(show);
}

void CPsyche::startBonusSpin() {
    m_BonusIn->stop();
    m_BonusIn->setVisible(false);
    m_BonusWildRows.clear();
    m_StopStagger = kFreeSpinStagger;
    m_FeatureState = FeatureState::Ready;
    EndSpin();  // the first free spin comes auto-play's delay after the intro
}

// The old bonus wilds leave first; the new ones land 0.72 s later.
void CPsyche::removeBonusWildIcon() {
    m_DimIcons = true;
    m_ClearAllIcons = false;
    m_FeatureState = FeatureState::MovingWilds;
    if (m_BonusWildRows.empty()) {
        AddBonusWildIcon();
        return;
    }
    for (std::size_t i = 0; i < m_BonusWildRows.size(); ++i) {
        const int reel = static_cast<int>(i) + 1;
        const int row = m_BonusWildRows[i];
        m_Held.release({reel, row});
        CSlotIcon* leaving = AddFixIcon(kBonusLeaving, reel, row, true, *m_BonusWildLayer, false);
        if (!leaving) continue;
        leaving->setOpacity(kOpaque);  // at full strength over the dimmed reels
        leaving->runAction(sequence(delay(kPhase), hide()));
    }
    m_BonusWildRows.clear();
    m_BonusWildLayer->runAction(sequence(delay(kPhase), call([this] { AddBonusWildIcon(); })));
}

// Each lands in two phases over its cell, and then stands on it: from then on the lines count it.
void CPsyche::AddBonusWildIcon() {
    m_BonusWildRows.clear();
    // Each wild's second phase is a sprite of its own: hidden only once all three are placed, so that the
    // pool hands out none of them twice.
    std::vector<CSlotIcon*> secondPhases;
    for (int reel = 1; reel <= 3; ++reel) {
        const int row = CMiscFunc::SafeRandom() % kRows;
        m_BonusWildRows.push_back(row);
        CSlotIcon* first = AddFixIcon(kBonusLanding1, reel, row, false, *m_BonusLandingLayer, false);
        CSlotIcon* second = AddFixIcon(kBonusLanding2, reel, row, false, *m_BonusWildLayer, false);
        if (!first || !second) continue;
        // Both phases at full strength over the dimmed reels.
        first->setOpacity(kOpaque);
        second->setOpacity(kOpaque);
        secondPhases.push_back(second);
        first->StartIncreaseAnimation();
        playArrowSound();  // one for each wild, all three at once
        first->runAction(sequence(delay(kPhase), hide()));
        second->runAction(sequence(delay(kPhase), show(),
                                   call([second] { second->StartIncreaseAnimation(); }), delay(kPhase),
                                   call([this, second, reel, row] {
                                       changeBonusWildIcon(second, {reel, row});
                                   })));
    }
    for (CSlotIcon* second : secondPhases) second->setVisible(false);
    // Any that could not land rest on their cells all the same.
    m_BonusWildLayer->runAction(sequence(delay(2 * kPhase), call([this] {
                                             HoldBonusWilds();
                                             setStopReel();
                                         })));
}

// Reels stopped early, before the bonus wilds have landed: they land at once.
void CPsyche::LandBonusWilds() {
    if (m_FeatureState != FeatureState::MovingWilds) return;
    m_BonusWildLayer->stopAllActions();
    if (m_BonusWildRows.empty()) AddBonusWildIcon();
    m_BonusWildLayer->stopAllActions();
    HoldBonusWilds();
    m_Window = WindowAt(m_ReelPos);
    setStopReel();
}

void CPsyche::playArrowSound() { PlayInstanceSound("zephyrosAdd.mp3"); }

// The landing goes, and the bonus wild rests on its cell, where the reels draw it and the lines count it.
void CPsyche::changeBonusWildIcon(CSlotIcon* landing, Cell cell) {
    landing->StopAnimation();
    landing->setVisible(false);
    if (!m_Held.isHeld(cell)) m_Held.hold(cell, BonusWild);
}

void CPsyche::setStopReel() {
    m_DimIcons = false;
    if (m_FeatureState == FeatureState::MovingWilds) m_FeatureState = FeatureState::Running;
}

void CPsyche::EndBonusMode() {
    m_FeatureState = FeatureState::Transition;
    m_EndBonusPending = true;
    WaitForPending();
}

void CPsyche::StartBonusOutro() {
    RunTimed({{kBeforeOutro, &CPsyche::showBonusOutro},
              {kOutroToNormal, &CPsyche::readyNormal},
              {kOutroToReady - kOutroToNormal, &CPsyche::readyToRun}});
}

// The card stands over empty reels; the base game's come back with the normal music.
void CPsyche::showBonusOutro() {
    m_ClearAllIcons = true;
    ClearReel();
    for (CSlotIcon* icon : m_FixIcons) icon->setVisible(false);
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("bonus_end.mp3");
    ClearBettingLine();
    hideWinCoin();
    m_Congratulations->stopAllActions();
    m_Congratulations->setOpacity(0);
    m_Congratulations->setVisible(true);
    m_Congratulations->runAction(sequence(fadeIn(kCardFade), call([this] { ShowBonusTotal(); }),
                                          delay(kCardStands), fadeOut(kCardFade), hide()));
    // Auto-play as the player left it, as its button comes back; nothing spins before the machine is ready.
    EndFreeSpins();
    m_StopStagger = kUsualStagger;
    ShowBetArea(true);
    DisplayBonusEnd();
    // The bet area is back in use with the outro; a tap on it waits, as ever, for the machine to be ready.
    m_BetTouchArea->setEnabled(true);
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    CMiscFunc::PurgeMemoryLite();
}

// What the free spins paid, under the card while it stands.
void CPsyche::ShowBonusTotal() {
    const Rect card = m_Congratulations->boundingBox();
    ShowCardTotal(m_FreeSpinWin, {card.center().x, card.y - kTotalBelowCard}, kCardStands, kCardFade);
}

void CPsyche::readyNormal() {
    PlayBackgroundMusic("bgm.mp3");
    m_BgFront->setImage(Path("bg_front.png"));
    m_FixedCells.clear();
    m_BonusWildRows.clear();
    m_HitList.clear();
    m_Held.clear();
    m_ClearAllIcons = true;
    for (CSlotIcon* icon : m_FixIcons) icon->setVisible(false);
    ShowRestingStrips();
    m_IsSpecialMode = false;
    ShowFeatureTotal(m_FreeSpinWin);
}

}  // namespace psyche
