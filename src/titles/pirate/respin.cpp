// What a spin leads to, one feature at a time once it is over: the poster board's update, the treasure map's
// respin with its fixed wilds, the bonus's start and its end. And the line wild, drawn at a spin's start.
#include "hud/game_top.h"
#include "titles/pirate/machine.h"

namespace pirate {

using namespace engine;

namespace {

constexpr float kFeatureStart = 0.5f;
constexpr float kTreasureMapShown = 1.2f;
constexpr float kFirstWildAt = 0.2f;
constexpr float kWildStep = 0.1f;
constexpr float kAfterLastWild = 1.36f;
constexpr float kMapFadeOut = 0.5f;
constexpr float kAfterMapFade = 1.0f;
constexpr int kFixWildDraws = 1000;

}  // namespace

void CPirate::Calculate_Finish() {
    if (!m_FreeSpinMode && m_scatterCount >= kScatterThreshold) m_freeSpinReady = true;
    for (int pirate = 0; pirate < kPirates; ++pirate) {
        if (m_pirateHit[pirate] && m_pirateMulti[kFirstPosterTag + pirate] <= kMaxPosterMultiplier - 1 &&
            m_FreeSpinLeft >= 1) {
            m_boardReady = true;
            break;
        }
    }
    Calculate_Finish_1();
}

void CPirate::Calculate_Finish_1() {
    if (!m_IsSpecialMode && m_treasureCount >= 1) {
        m_respinReady = true;
    } else if (m_FreeSpinMode && m_FreeSpinLeft <= 0 && m_treasureCount == 0) {
        m_bonusEndReady = true;
    }
    // At its time from the score, as the show's steps before it, also under a popup.
    m_Steps.then([this] { oneCycle_initialization(); }).runsOn();
}

// Ends every spin; only now may the next one start.
void CPirate::oneCycle_initialization() {
    m_cannonMulti = 0;
    m_cannonWin = m_lineTotal = m_totalWin = m_pirateWinTotal = 0;
    m_pirateWin = {};
    m_scatterCount = 0;
    m_IsSpecialMode = false;
    // Auto-play's delay counts from the show's end, not from the frame that saw it.
    EndSpinEarly(static_cast<int>(std::max<std::int64_t>(slot::nowMs() - m_spinEndsAt, 0)));
    CheckButtonStatus();
}

// While a feature waits, the reels are held and, for the respin and the bonus's start and end, the buttons
// and the top bar locked, so that the machine cannot be left with a feature owed. It starts once the big
// win's popup has closed and the auto delay has passed.
void CPirate::OnEnterFrame() {
    if (CheckPopupList()) return;
    if (!AnyFeatureReady()) return CSlotBase::OnEnterFrame();
    if (m_IsBigHitMission || slot::nowMs() - m_LastStopTime <= m_AutoDelay || IsBusy()) return;
    StartReadyFeature();
}

// The next spin waits for every feature its last one owes, a respin that follows the board's update too.
bool CPirate::IsCanAutoRun() { return !AnyFeatureReady() && CSlotBase::IsCanAutoRun(); }

void CPirate::StartReadyFeature() {
    std::function<void()> first;
    if (m_boardReady) {
        m_boardReady = false;
        engine::logInfo("change pirateMulti Board");
        first = [this] { changePirateMultiBoard(); };
    } else if (m_respinReady) {
        CheckButtonStatus();
        m_respinReady = false;
        m_IsSpecialMode = true;
        engine::logInfo("start respin Mode");
        first = [this] { PlayTreasureMap(); };
    } else if (m_freeSpinReady) {
        CheckButtonStatus();
        m_freeSpinReady = false;
        engine::logInfo("start Bonus Mode");
        first = [this] { PlayScatter(); };
    } else {
        m_bonusEndReady = false;
        // Auto-play as the player left it, ahead of its button's return; nothing spins before the base game.
        EndFreeSpins();
        engine::logInfo("end Bonus Mode");
        first = [this] { showBonusOutro(); };
    }
    setSchedulerOff();
    // The feature's timed actions go on under a popup, as the machine layer's do.
    m_Steps.wait(kFeatureStart).runsOn().then(std::move(first)).runsOn();
}

void CPirate::CheckButtonStatus() {
    CSlotBase::CheckButtonStatus();
    if (!m_freeSpinReady && !m_respinReady && !m_bonusEndReady) return;
    m_SpinButton->setEnabled(false);
    m_AutoButton->setEnabled(false);
    m_PayTableButton->setEnabled(false);
    m_BetTouchArea->setEnabled(false);
    m_TopBar->TopEnable(false);
}

// The won lines and the win go, the treasure maps light up and the others dim.
void CPirate::PlayTreasureMap() {
    CountFeature("respin");
    ClearHitStatus(false);
    PlayInstanceSound("treasureMap.mp3");
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (m_Window[reel][row] != TreasureMap) continue;
            pushBackInHitArray(reel, row);
            break;
        }
    }
    DisplayWindow(kDimmed);
    m_Steps.wait(kTreasureMapShown).runsOn().then([this] { showTreasureMap(); }).runsOn();
}

// The map opens; its file's end, or its time-out, places the wilds.
void CPirate::showTreasureMap() {
    PlayInstanceSound("treasureMapOpen.mp3");
    m_treasureMapAni->setOpacity(kOpaque);
    m_treasureMapAni->setVisible(true);
    m_treasureMapAni->play();
    m_Steps.until([this] { return m_treasureMapAni->hasEnded(); })
        .runsOn()
        .then([this] { addWildFix(); })
        .runsOn();
}

// Three to five wilds on cells of their own, never on a treasure map; each is held for the respin.
void CPirate::addWildFix() {
    const int wilds = m_chances.wildFixCount[CMiscFunc::SafeRandom() % m_chances.wildFixCount.size()];
    float at = kFirstWildAt;
    for (int placed = 0, draws = 0; placed < wilds && draws < kFixWildDraws; ++draws) {
        const slot::Cell cell{static_cast<int>(CMiscFunc::SafeRandom() % kReels),
                              static_cast<int>(CMiscFunc::SafeRandom() % kRows)};
        if (m_fixWild[cell.reel][cell.row] || m_Window[cell] == TreasureMap) continue;
        const Ref<CSlotIcon> wild = CreateNewIconById(kFixWildId);
        wild->setPosition(CellCorner(cell));
        wild->setVisible(false);
        m_fixWildLayer->addChild(wild);
        m_fixWild[cell.reel][cell.row] = wild.get();
        m_Held.holdOverlaid(cell, TreasureWild);
        CSlotIcon* shown = wild.get();
        wild->runAction(sequence(delay(at), show(), call([this, shown] {
                                     shown->StartAnimationOnce();
                                     PlayInstanceSound("treasureMap_X.mp3");
                                 })));
        at += kWildStep;
        ++placed;
    }
    m_Steps.wait(at + kAfterLastWild).runsOn().then([this] { hideTreasureMap(); }).runsOn();
}

void CPirate::hideTreasureMap() {
    m_treasureMapAni->runAction(fadeOut(kMapFadeOut));
    m_Steps.wait(kMapFadeOut)
        .runsOn()
        .then([this] {
            m_treasureMapAni->setVisible(false);
            m_treasureMapAni->stop();
        })
        .runsOn();
    m_Steps.wait(kAfterMapFade).runsOn().then([this] { setSchedulerOn(); }).runsOn();
}

// Over one of the middle reels, which counts as wild in this spin.
void CPirate::showLineWild(int reel) {
    const Ref<CSlotIcon> wild = CreateNewIconById(kLineWildId);
    wild->setTag(kLineWildId);
    wild->setAnchorPoint(kAnchorBottomLeft);
    wild->setPosition({reel * m_Layout.pitch().x, 0});
    m_lineWildLayer->addChild(wild);
    wild->StartAnimationOnce();
    for (int row = 0; row < kRows; ++row) m_Held.holdOverlaid({reel, row}, TreasureWild);
    PlayInstanceSound("lineWild.mp3");
}

void CPirate::removeLineWild() {
    if (Node* wild = m_lineWildLayer->childByTag<Node>(kLineWildId)) wild->removeFromParent();
}

}  // namespace pirate
