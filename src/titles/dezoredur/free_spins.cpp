// The free spins: three scatters in a base spin give six. The scatters stay lit, an opening plays, the
// reel sides open over a sample display whose pompoms flip, and the spins play by themselves on strips of
// their own; a congratulation closes them and the base screen comes back with its sample display.
#include "titles/dezoredur/machine.h"

#include "core/misc_func.h"
#include "engine/texture.h"
#include "popups/counter.h"

namespace dezoredur {

using namespace engine;

namespace {

// The entry, from the lit scatters on.
constexpr float kScattersLit = 3.0f;
constexpr float kOpeningShows = 0.2f;
constexpr float kOpeningSound = 0.3f;
constexpr float kOpeningHides = 3.0f;
constexpr float kOpeningGoes = 3.8f;
constexpr float kBonusUiSet = 3.0f;  // from the screen change
constexpr float kReelBgShown = 0.5f;
constexpr float kReelsReady = 0.5f;
constexpr float kDezoredurShown = 0.5f;
constexpr float kSampleShown = 0.2f;
constexpr float kPompomsFlip = 1.5f;
constexpr float kSpinsStart = 1.5f;
constexpr float kSecondFlipSound = 0.5f;
constexpr float kMemoryClearDelay = 0.5f;
// The exit.
constexpr float kEndAfterLoss = 1.0f;
constexpr float kEndAfterWin = 1.5f;
constexpr float kBoardShows = 0.7f;
constexpr float kBoardStays = 2.1f;
constexpr float kBaseModeAfter = 1.0f;
constexpr float kBoardY = 318;
// What the free spins won, on the board between its caption and its foot.
constexpr engine::Vec2 kBoardTotalAt{300, 72};
constexpr float kBoardTotalScale = 0.7f;

}  // namespace

bool CDezorEdur::checkScatterBonusProcess() {
    if (!std::exchange(m_ScatterBonusTriggered, false)) return false;
    CountFeature("free_spins_trigger");
    m_InBonus = true;
    m_FreeSpinWin = 0;
    // Auto-play waits for the bonus screen; the console keeps its buttons until the screen changes.
    BeginFreeSpins(kFreeSpinAward, AutoPlay::Off);
    scatterBonus_Process();
    return true;
}

void CDezorEdur::scatterBonus_Process() {
    hideWinCoin();
    StopReel();
    clean_DirectedReelLayer();
    allIconDim();
    for (CSlotIcon* effect : m_ScatterEffects) effect->setVisible(false);
    ClearBettingLine();
    m_HitList = m_Window.find(Scatter);
    LastDisplayReel(m_Window);
    bonusModeEffect();
    m_Steps.timed(kScattersLit, [this] { hideNormalUI(); });
}

void CDezorEdur::bonusModeEffect() {
    core::sound().StopBackGroundMusic();
    PlayBackgroundMusic("bonus_bg.mp3");
}

void CDezorEdur::hideNormalUI() {
    ClearReel();
    hideUI();
    hideReel();
    DisplayEnterBonusMode();
    hideReelBG();
    m_Steps.timed(kOpeningShows, [this] { showBonusOpening(); });
    m_Steps.timed(kBonusUiSet - kOpeningShows, [this] { setBonusUI(); });
    m_Steps.timed(kReelBgShown, [this] { showReelBG(); });
    m_Steps.timed(kReelsReady, [this] { bonusReelReady(); });
}

void CDezorEdur::showBonusOpening() {
    removeBonusOpening();
    auto opening = CSlotIconCcbi2::create(m_Folder, "openning", 222, slot::kScreen);
    m_BonusOpening = m_MachineLayer->addAt(opening, slot::kScreen.center(), kOpeningDepth);
    m_BonusOpening->setAnchorPoint(kAnchorCenter);
    m_BonusOpening->StartAnimation();
    after(kOpeningSound, [this](float) { playBonusOpeningSound(); });
    after(kOpeningHides, [this](float) { hideBonusOpening(); });
    after(kOpeningGoes, [this](float) { removeBonusOpening(); });
    CMiscFunc::PurgeMemoryLite();
}

void CDezorEdur::playBonusOpeningSound() { PlaySound("bonus_opening.mp3"); }

void CDezorEdur::hideBonusOpening() {
    if (!m_BonusOpening) return;
    m_BonusOpening->setVisible(false);
    m_BonusOpening->StopAnimation();
}

void CDezorEdur::removeBonusOpening() {
    stopAndRemove(m_BonusOpening);
    TextureCache::instance().purge();
}

void CDezorEdur::setBonusUI() {
    m_SpinButton->setVisible(false);
    m_AutoButton->setVisible(false);
}

void CDezorEdur::showReelBG() {
    for (Node* node :
         std::initializer_list<Node*>{m_ReelBackground, m_SideImageLeft, m_SideImageRight, m_BgFront})
        node->setVisible(true);
    unHideUI();
}

// The console under the reels stays while the screen changes: hideUI() has put its bare face up, without
// the bet and jackpot boxes, so the free-spin panel that takes the buttons' place still stands on it.
void CDezorEdur::hideReelBG() {
    for (Node* node :
         std::initializer_list<Node*>{m_ReelBackground, m_SideImageLeft, m_SideImageRight, m_BgFront})
        node->setVisible(false);
}

void CDezorEdur::bonusReelReady() {
    makeReelSideOpen();
    after(kDezoredurShown, [this](float) { makeReelDezorEdur(); });
    m_Steps.timed(kDezoredurShown + kSampleShown, [this] { showBonusUI(); });
}

void CDezorEdur::showBonusUI() {
    unHideReel();
    displaySampleReel(true);
    allIconBright();
    bonusMode_Process();
    after(kMemoryClearDelay, [](float) { OnDelayMemoryClear(); });
}

void CDezorEdur::allIconBright() {
    for (const auto& child : m_IconLayer->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (icon && icon->m_Id > Low3) icon->StopAnimation();
    }
    ClearColorTranform(true);
}

// Stops 0 of the bonus sample or of the base one, until the next spin.
void CDezorEdur::displaySampleReel(bool bonus) {
    clean_FixedSymbol();
    clean_DirectedReelLayer();
    m_HitList.clear();
    CopyReelArray(bonus ? kBonusSampleStrips : kSampleStrips);
    m_LoadedStrips = Strips::None;
    m_ReelPos = {};
    RedisplayReel();
    ClearColorTranform(true);
}

void CDezorEdur::bonusMode_Process() {
    StopReel();
    showBonusSpinLeft();
    m_Steps.timed(kPompomsFlip, [this] { bonusPompomChange(); });
    m_Steps.timed(kSpinsStart, [this] { bonusModeStart(); });
}

void CDezorEdur::showBonusSpinLeft() {
    if (!m_FreeSpinMode || !m_FreeSpinPanel) return;
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, m_FreeSpinLeft == 1);
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
}

// The pompoms of the sample display flip over.
void CDezorEdur::bonusPompomChange() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            if (!icon || icon->m_Id < ScatterTurn) continue;
            icon->setVisible(false);
            PlaceOnCell(ScatterTurn, reel, row, true);
        }
    }
    PlaySound("allWinsFlip1.mp3");
    after(kSecondFlipSound, [this](float) { PlaySound("allWinsFlip2.mp3"); });
}

// The spins start by themselves once these steps are through.
void CDezorEdur::bonusModeStart() { m_IsAuto = true; }

bool CDezorEdur::checkBonusFinish() {
    if (!m_FreeSpinMode || m_FreeSpinLeft > 0 || m_IsSpecialMode) return false;
    m_Steps.timed(m_SpinWin > 0 ? kEndAfterWin : kEndAfterLoss, [this] { bonusModeFinish(); });
    return true;
}

void CDezorEdur::bonusModeFinish() {
    DisplayBonusEnd();
    core::sound().StopBackGroundMusic();
    PlaySound("end_freespin.mp3");
    RestoreAutoPlay();
    reelSideClose();
    removePitchout();
    m_Steps.timed(kBoardShows, [this] { hideBonusUI(); });
}

void CDezorEdur::hideBonusUI() {
    StopReel();
    ClearBettingLine();
    hideWinCoin();
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    ClearReel();
    hideReelBG();
    hideUI();
    hideReel();
    removeBonusIcons();
    makeBonusAwardBoard();
    m_AwardBoard->setOpacity(kOpaque);
    m_AwardBoard->setVisible(true);
    CountFeature("congratulation");
    m_Steps.timed(kBoardStays, [this] { returnNormalUI(); });
}

void CDezorEdur::removeBonusIcons() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = IconAt({reel, row})) {
                icon->StopAnimation();
                icon->setVisible(false);
            }
        }
    }
    ClearReel();
    ClearIconPool();
    for (const char* sheet : {"icon_dezoredur_scatter_turn", "icon_dezoredur_bonus_wild",
                              "icon_dezoredur_allwins_x1", "icon_dezoredur_allwins_x2"})
        removeCache(m_Folder, sheet);
    TextureCache::instance().purge();
}

void CDezorEdur::makeBonusAwardBoard() {
    if (m_AwardBoard) std::exchange(m_AwardBoard, nullptr)->removeFromParent();
    m_AwardBoard = m_MachineLayer->addAt(Sprite::create(Path("bonus/congratulations.png")),
                                         {slot::kScreen.width / 2, kBoardY}, kBoardDepth);
    m_AwardBoard->setVisible(false);
    m_AwardTotal = popups::addCounter(m_AwardBoard, "common/popup/bigWin/big_num", kBoardTotalAt,
                                      CVMMoneyObject::kPlain);
    m_AwardTotal->setScale(kBoardTotalScale);
    m_AwardTotal->MakeMoneySprite(m_FreeSpinWin);
    m_AwardTotal->setVisible(m_FreeSpinWin > 0);
}

void CDezorEdur::returnNormalUI() {
    if (m_AwardBoard) std::exchange(m_AwardBoard, nullptr)->removeFromParent();
    m_AwardTotal = nullptr;  // it went with the board
    after(kMemoryClearDelay, [](float) { OnDelayMemoryClear(); });
    showNormalUI();
    displaySampleReel(false);
    m_Steps.timed(kBaseModeAfter, [this] { normalModeStart(); });
}

void CDezorEdur::showNormalUI() {
    m_SpinButton->setVisible(true);
    m_AutoButton->setVisible(true);
    unHideUI();
    unHideReel();
    showReelBG();
    m_PayTableButton->setVisible(true);
}

void CDezorEdur::normalModeStart() {
    m_SpinWin = m_LastWin = 0;
    // The base game goes on showing what the free spins won until the next spin, at the counter's place.
    m_WinCounter->setPositionY(m_WinCounterY);
    DisplayWinMoney(m_FreeSpinWin);
    m_FreeSpinWin = 0;
    m_AllWinsActive = false;
    clean_FixedSymbol();
    core::sound().StopBackGroundMusic();
    PlayBackgroundMusic("bg.mp3");
    EndFreeSpins(AutoPlay::AsItWas);  // auto-play came back with the award board
    m_InBonus = false;
}

void CDezorEdur::OnDelayMemoryClear() { CMiscFunc::PurgeMemoryLite(); }

}  // namespace dezoredur
