// Three scatters win five free spins on their own strips, with the ninjas' stack one longer each spin and
// sliding down between spins; the intro is an animation file whose end lets them start.
#include "titles/daziv/machine.h"

#include "core/notification_center.h"
#include "core/resource_manager.h"

namespace daziv {

using namespace engine;

namespace {

constexpr float kIntroAt = 1.7f;
constexpr float kBonusScreenAt = 1.5f;  // after the intro has begun
constexpr float kDropStep = 0.05f;
constexpr int kDropPoints = 24;
constexpr int kDropEnd = -237;
constexpr float kStackEffectAt = 0.5f;
constexpr float kAddSoundStep = 0.35f;
constexpr float kAddedFadeIn = 0.15f;
constexpr float kClosingAt = 0.1f;
constexpr float kClosingFadeIn = 4.0f;
constexpr float kClosingShown = 5.0f;
constexpr float kClosingFadeOut = 2.0f;
constexpr float kTotalBelowCard = 30;
constexpr float kTotalAt = 2.0f;  // into the card's fade

}  // namespace

void CDazivBonusIn::play() {
    setVisible(true);
    if (m_Animation) removeChild(std::exchange(m_Animation, nullptr));
    m_Animation = addChild(slot::loadAnimation(
        "bonus_in.ccbi", ResourceManager::applyResourcePath("daziv/effect/"), slot::kAnimationResolution));
    m_Animation->setAnchorPoint(kAnchorBottomLeft);
    m_Animation->setPosition({0, 0});
    m_Animation->play("bonus_in", [this] { onEndPlay(); });
    scheduleOnce(&CDazivBonusIn::onEndPlay, kTimeOut);
}

void CDazivBonusIn::onEndPlay() {
    unschedule(&CDazivBonusIn::onEndPlay);
    if (!m_Animation) return;  // told once a play
    m_Animation->setVisible(false);
    removeChild(std::exchange(m_Animation, nullptr));
    setVisible(false);
    core::post(kDoneNotice);
}

// The second caption, "FREE SPIN", is for the last spin and for none left; the free spins open on the first.
void CDaziv::ShowFreeSpinCount(bool last) {
    if (!m_FreeSpinPanel) return;
    m_FreeSpinPanel->setVisible(true);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, last);
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
}

void CDaziv::DisplayEnterBonusMode() {
    m_FreeSpinWin = 0;
    PlayBackgroundMusic("Bgm_bonus.mp3");
    CSlotBaseExt40::DisplayEnterBonusMode();
    ShowFreeSpinCount(false);
    oneCycle_initialization();
    ClearBettingLine();
    unDisplayWinMoney();
    m_IsAuto = false;  // until the intro is over
    RespinGame_Clear();
    scatterIconPlay();
    // The intro and the free spins' screen come at their times under a popup too; only the first free spin
    // waits for it to close.
    m_Steps.timed(kIntroAt, [this] { GotoBonusGame(); }).timed(kBonusScreenAt, [this] {
        ProcessBonusGame();
    });
    // The intro's time-out makes sure that its notice comes.
    m_IsBonusInPlaying = true;
    m_Steps.until([this] { return !m_IsBonusInPlaying; });
}

void CDaziv::scatterIconPlay() {
    m_copyLayer->removeAllChildren();
    m_effectLayer->removeAllChildren();
    all_IconDim();
    for (const slot::Cell cell : m_Window.find(Scatter)) {
        if (CSlotIcon* icon = IconAt(cell)) {
            icon->setOpacity(kOpaque);
            icon->StartAnimationOnce(kOnceFrame);
        }
    }
}

void CDaziv::GotoBonusGame() {
    m_bonusIn->play();
    PlayInstanceSound("bonus_start.mp3");
    PlayInstanceSound("bonus_start2.mp3");
}

void CDaziv::ProcessBonusGame() {
    m_copyLayer->removeAllChildren();
    m_effectLayer->removeAllChildren();
    m_copyBlankIcons = {};
    m_multiWildIcons = {};
    RespinGame_Clear();
    m_HitList.clear();
    modeChange_Setting(true);
}

void CDaziv::OnBonusInDone() {
    m_IsAuto = true;
    m_IsBonusInPlaying = false;
}

// Between free spins the window slides down two rows under the top row of ninjas, and the row between them
// fills with new ninjas, one a reel.
void CDaziv::stackAddMotion() {
    for (const auto& reel : m_lockEffectIcons) {
        for (CSlotIcon* lock : reel) {
            lock->StopAnimation();
            lock->setVisible(false);
        }
    }
    CountFeature("stack_growth");
    m_addedTextSprite->setVisible(true);
    stackAddMotion_0();
    m_topDazivLayer->runAction(sequence(delay(kStackEffectAt), call([this] { stackAddMotion_1(); }),
                                        delay(kAddSoundStep), call([this] { stackAddMotion_2(); }),
                                        delay(kAddSoundStep), call([this] { stackAddMotion_3(); }),
                                        delay(kAddSoundStep), call([this] { stackAddMotion_4(); }),
                                        delay(kAddSoundStep), call([this] { stackAddMotion_5(); })));
}

// The last win's highlights stay over their cells no longer: the window slides away from under them.
void CDaziv::stackAddMotion_0() {
    StopHighlights();
    m_topDazivLayer->setVisible(true);
    for (CSlotIcon* added : m_addedDazivIcons) added->setVisible(false);
    m_addedDazivs = 0;
    RespinGame_Clear();
    m_copyLayer->removeAllChildren();
    m_effectLayer->removeAllChildren();
    all_IconDim();
    m_stackDropOffset = 0;
    stackAddMotion_Start();
}

// Every 0.05 s, the first time 0.05 s from now, the window goes 24 points lower, ten times.
void CDaziv::stackAddMotion_Start() {
    m_highlightLayer->runAction(sequence(delay(kDropStep), call([this] {
                                             LowerWindow();
                                             if (m_stackDropOffset >= kDropEnd) stackAddMotion_Start();
                                         })));
}

void CDaziv::LowerWindow() {
    m_stackDropOffset -= kDropPoints;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = IconAt({reel, row}))
                icon->setPosition(icon->position() - Vec2{0, kDropPoints});
        }
    }
}

void CDaziv::stackAddMotion_1() {
    const Vec2 pitch = m_Layout.pitch();
    const Ref<Animation> stack = createCCbi("bonus_daziv_stack.ccbi", "effect/");
    stack->setAnchorPoint(kAnchorBottomLeft);
    stack->setPosition({m_Layout.cell.width / 2, (kRows - 1) * pitch.y - m_Layout.cell.height / 2});
    m_effectLayer->addChild(stack);
    stack->play("daziv_stack");
    stackAddMotion_2();
}

void CDaziv::stackAddMotion_2() {
    PlayInstanceSound("my_DazivAdd.mp3");
    if (m_addedDazivs >= kReels) return;
    CSlotIcon* added = m_addedDazivIcons[m_addedDazivs++];
    added->setVisible(true);
    added->setOpacity(0);
    added->runAction(fadeIn(kAddedFadeIn));
}

// The end of every spin; after the last free spin, their end.
void CDaziv::Calculate_Finish_1() {
    oneCycle_initialization();
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) DisplayBonusEnd();
}

void CDaziv::DisplayBonusEnd() {
    PlayBackgroundMusic("bonus_end.mp3");
    CSlotBaseExt40::DisplayBonusEnd();
    EndFreeSpins(AutoPlay::AsItWas);  // auto-play comes back after the closing picture
    m_copyLayer->removeAllChildren();
    m_effectLayer->removeAllChildren();
    m_copyBlankIcons = {};
    m_multiWildIcons = {};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = IconAt({reel, row}); icon && icon->m_IsAnimating) icon->StopAnimation();
        }
    }
    // The card's fade runs from here; it shows a moment later.
    m_bonusOutSprite->setOpacity(0);
    m_bonusOutSprite->runAction(fadeIn(kClosingFadeIn));
    CMiscFunc::PurgeMemoryLite();
    unDisplayWinMoney();
    ClearBettingLine();
    // The card's steps keep their times under a popup.
    m_Steps.timed(kClosingAt, [this] { ShowBonusClosing(); }).timed(kTotalAt, [this] { ShowBonusTotal(); });
    m_Steps.timed(kClosingShown - kClosingAt - kTotalAt, [this] { ProcessBonusGameEnd(); });
    m_Steps.timed(kClosingFadeOut, [this] { GotoBonusGameEnd(); });
}

void CDaziv::ShowBonusClosing() { m_bonusOutSprite->setVisible(true); }

// What the free spins paid, under the card once it is half in and for as long as it shows.
void CDaziv::ShowBonusTotal() {
    const Rect card = m_bonusOutSprite->boundingBox();
    ShowCardTotal(m_FreeSpinWin, {card.center().x, card.y - kTotalBelowCard},
                  kClosingShown - kClosingAt - kTotalAt, kClosingFadeOut);
}

void CDaziv::ProcessBonusGameEnd() {
    m_bonusOutSprite->runAction(fadeOut(kClosingFadeOut));
    RespinGame_Clear();
    m_HitList.clear();
    modeChange_Setting(false);
}

// Auto-play's delay counts from the last free spin's end, long past: the base game goes on at once.
void CDaziv::GotoBonusGameEnd() {
    m_bonusOutSprite->setVisible(false);
    RestoreAutoPlay();
    const std::int64_t endedAt = m_LastStopTime;
    EndSpin();
    m_LastStopTime = endedAt;
    ShowFeatureTotal(m_FreeSpinWin);
    PlayBackgroundMusic("Bgm.mp3");
}

// The free spins' screen shows a window of ninjas; the base game's one symbol a reel.
void CDaziv::modeChange_Setting(bool freeSpins) {
    StopHighlights();
    UpdateReelArray_Fake(freeSpins);
    m_SpinButton->setVisible(!freeSpins);
    m_AutoButton->setVisible(!freeSpins);
    if (!freeSpins && m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    const char* suffix = freeSpins ? "_bonus.png" : ".png";
    m_BgFront->setImage(Path(std::string("bg_front") + suffix));
    m_BgBack->setImage(Path(std::string("bg_back") + suffix));
}

}  // namespace daziv
