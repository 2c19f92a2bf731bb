// Free spins: five coins or more win 5, 8 or 10, up to two extra awards of them, a bonus pot that shows
// their wins, and an award board at their end. Every free spin's win is paid by its own spin. The steps on
// the way in and out keep their times under a popup.
#include "titles/zedidare/machine.h"

#include "engine/sprite_frame.h"

namespace zedidare {

using namespace engine;

namespace {

constexpr Vec2 kCoinClipOffset{402, 106};
constexpr Vec2 kBoardMoneyOffset{402, 10};
constexpr int kClipId = 222;
constexpr int kMaxExtraAwards = 2;
constexpr float kPotAddSeconds = 1.0f;

void hideClip(CSlotIconCcbi2* clip) {
    if (!clip) return;
    clip->stopAllActions();
    clip->setVisible(false);
}

void removeClip(CSlotIconCcbi2*& clip) {
    if (clip) std::exchange(clip, nullptr)->removeFromParent();
}

}  // namespace

Ref<CSlotIconCcbi2> CZediDare::Clip(const std::string& name, Vec2 offset) const {
    const auto clip = CSlotIconCcbi2::create(m_Folder, name, kClipId, {});
    clip->setPosition(PanelPoint(offset));
    return clip;
}

void CZediDare::ShowClip(CSlotIconCcbi2*& clip, const std::string& name, Vec2 offset) {
    removeClip(clip);
    clip = m_MachineLayer->addChild(Clip(name, offset), kClips);
    clip->runCCbi();
}

bool CZediDare::checkScatterBonusProcess() {
    if (m_ScatterState != 1) return false;
    // After free spins won on a granted event's jackpot spin, auto-play goes on. The jackpot's popup has
    // closed by now, and with it the jackpot's flag: the window tells whether this spin won it.
    if (IsSuperFreeSpin() && CalculateJackpot()) m_IsAuto = true;
    m_BonusRetriggerCount = 0;
    m_FreeSpinWin = 0;
    BeginFreeSpins(freeSpinsFor(m_ScatterCount), AutoPlay::Off);
    scatterBonus_Process();
    m_Steps.timed(1.4f, [this] { hideNormalUI(); }).timed(1.0f, [this] { playBonusScreen(); });
    m_Steps.timed(4.0f, [this] { bonusReelReady(); }).timed(0.7f, [this] { showBonusUI(); });
    m_Steps.timed(3.0f, [this] { bonusModeStart(); });
    return true;
}

void CZediDare::scatterBonus_Process() {
    hideWinCoin();
    m_IndividualReels->StopReelByLabel();
    LightCoins();
    bonusModeEffect();
}

void CZediDare::bonusModeEffect() { PlayBackgroundMusic("bonus_bg.mp3"); }

void CZediDare::hideNormalUI() {
    showBonusOpening();
    PlayInstanceSound("bonusEnter.mp3");
    DisplayEnterBonusMode();
}

void CZediDare::showBonusOpening() {
    ShowClip(m_BonusOpeningClip, "bonusin", {});
    if (m_ScatterCount >= kScatterThreshold)
        ShowClip(m_BonusCoinClip, format("bonus_%dcoin", std::min(m_ScatterCount, kJackpotCoins)),
                 kCoinClipOffset);
    after(0.3f, [this] { playBonusOpeningSound(); });
    after(3.5f, [this] { hideBonusOpening(); });
    after(3.8f, [this] { removeBonusOpening(); });
    CMiscFunc::PurgeMemoryLite();
}

void CZediDare::playBonusOpeningSound() { PlayInstanceSound("bonus_opening.mp3"); }

void CZediDare::hideBonusOpening() {
    hideClip(m_BonusOpeningClip);
    hideClip(m_BonusCoinClip);
}

void CZediDare::removeBonusOpening() {
    removeClip(m_BonusOpeningClip);
    removeClip(m_BonusCoinClip);
    CMiscFunc::PurgeMemoryLite();
}

void CZediDare::hideBonusExtraSpin() { hideClip(m_BonusExtraSpinClip); }

void CZediDare::removeBonusExtraSpin() {
    removeClip(m_BonusExtraSpinClip);
    CMiscFunc::PurgeMemoryLite();
}

void CZediDare::playBonusScreen() {
    changeBonusScreen(true);
    showBonusSpinLeft();
}

// The reels stay as they are; only the top panel changes, and only where both its pictures came up.
void CZediDare::changeBonusScreen(bool bonus) {
    ZediDareAppearHide();
    const auto shown = [](const Sprite* picture) { return picture && !picture->contentSize().isEmpty(); };
    if (!shown(m_NormalBg) || !shown(m_NormalText)) return;
    m_NormalBg->setImage(Path(bonus ? "bonus/bonus_bg.png" : "bonus/normal_bg.png"));
    bonus ? createScreenClipBonusText() : removeScreenClipBonusText();
    // The ladder stays through the free spins, whose coins light its rungs too; the bonus text covers its
    // caption with the pot, and the spins left stand beside it.
    m_NormalText->setImage(Path(m_IsPartyMachine ? "bonus/normal_text_party.png" : "bonus/normal_text.png"));
}

void CZediDare::createScreenClipBonusText() {
    if (m_BonusText) return;
    m_BonusText = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_text.png")), PanelPoint(), kPanel);
    m_BonusText->setAnchorPoint(kAnchorBottomLeft);
}

void CZediDare::removeScreenClipBonusText() {
    if (!m_BonusText) return;
    std::exchange(m_BonusText, nullptr)->removeFromParent();
    engine::SpriteFrameCache::instance().removeFrame(Path("bonus/bonus_text.png"));
}

void CZediDare::showBonusSpinLeft() {
    if (!m_FreeSpinMode || !m_FreeSpinPanel) return;
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, m_FreeSpinLeft == 1);
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
    m_FreeSpinPanel->setVisible(true);
}

void CZediDare::bonusReelReady() {
    m_BonusPotMoney->MakeMoneySprite(m_FreeSpinWin);
    m_BonusPotMoney->setVisible(true);
}

void CZediDare::showBonusUI() {
    showBonusSpinLeft();
    after(0.5f, [] { OnDelayMemoryClear(); });
}

void CZediDare::bonusModeStart() {
    m_IsAuto = true;
    m_MaxBetRests = true;
    CheckButtonStatus();
}

// The framework's entry, with the buttons left in place, resting through the opening as through the spins.
void CZediDare::DisplayEnterBonusMode() {
    CSlotBaseExt30r40::DisplayEnterBonusMode();
    m_SpinButton->setVisible(true);
    m_AutoButton->setVisible(true);
    CheckButtonStatus();
}

bool CZediDare::checkScatterAddBonusProcess() {
    if (m_ScatterState < 1 || m_BonusRetriggerCount >= kMaxExtraAwards) return false;
    ++m_BonusRetriggerCount;
    m_FreeSpinLeft += freeSpinsFor(m_ScatterCount);
    scatterAddBonus_Process();
    m_Steps.timed(1.4f, [this] { addBonusFreespins(); }).timed(1.04f, [this] { showBonusSpinLeft(); });
    m_Steps.timed(1.96f, [this] { bonusReelResume(); });
    return true;
}

void CZediDare::scatterAddBonus_Process() {
    m_IndividualReels->StopReelByLabel();
    LightCoins();
    PlayInstanceSound("bonusReEnter.mp3");
}

void CZediDare::addBonusFreespins() {
    ZediDareAppearHide();
    showBonusExtraSpin();
    m_ScatterCount = 0;
    PlayInstanceSound("bonusEnter.mp3");
}

void CZediDare::showBonusExtraSpin() {
    if (m_ScatterCount < kScatterThreshold) return;
    ShowClip(m_BonusExtraSpinClip, format("bonus_%dextra", freeSpinsFor(m_ScatterCount)), kCoinClipOffset);
    after(0.3f, [this] { playBonusOpeningSound(); });
    after(3.5f, [this] { hideBonusExtraSpin(); });
    after(3.8f, [this] { removeBonusExtraSpin(); });
    CMiscFunc::PurgeMemoryLite();
}

void CZediDare::bonusReelResume() {
    hideBonusExtraSpin();
    showBonusSpinLeft();
}

// Only a sum on show: each free spin's win was paid by that spin. The pot's second runs inside the payout's
// own wait, which is longer, rather than before it.
void CZediDare::BonusPotAdd() {
    LockControls(true);
    m_FreeSpinWin += m_TotalPayout;
    m_BonusPotMoney->MakeMoneySprite(m_FreeSpinWin);
    m_BonusPotMoney->setVisible(true);
    after(kPotAddSeconds, [this] { endBonusPotAdd(); });
}

// Nothing is left to pay: the spin's own win was credited with it.
void CZediDare::endBonusPotAdd() { LockControls(false); }

bool CZediDare::checkBonusFinish() {
    if (!m_FreeSpinMode || m_FreeSpinLeft > 0 || m_IsSpecialMode) return false;
    m_Steps.timed(m_TotalPayout > 0 ? 1.5f : 1.0f, [this] { bonusModeFinish(); }).timed(0.1f, [this] {
        hideBonusUI();
    });
    return true;
}

// The free spins' music goes for good, here and as the normal screen returns, so that switching the music on
// in the normal game does not bring it back.
void CZediDare::bonusModeFinish() {
    core::sound().StopAndUnloadBackGroundMusic();
    PlayInstanceSound("end_freespin.mp3");
    RestoreAutoPlay();
}

void CZediDare::hideBonusUI() {
    hideWinCoin();
    m_FreeSpinPanel->setVisible(false);
    m_BonusPotMoney->setVisible(false);
    ZediDareAppearHide();
    m_TotalPayout = m_FreeSpinWin;
    if (m_TotalPayout <= 0) {
        hideBonusAwardBoard();
        m_Steps.timed(1.1f, [this] { returnNormalUI(); });
        return;
    }
    makeBonusAwardBoard();
    showBonusAwardBoard();
}

void CZediDare::makeBonusAwardBoard() {
    m_AwardBoard = m_MachineLayer->addChild(Node::create(), kAwardBoard);
    m_AwardBoard->setVisible(false);
    m_AwardBoardIn = m_AwardBoard->addChild(Clip("bonusin", {}));
    m_AwardBoardIn->setVisible(false);
    m_AwardBoardCongratulations = m_AwardBoard->addChild(Clip("congratulations", kCoinClipOffset));
    m_AwardBoardCongratulations->setVisible(false);
    m_AwardBoardMoney = AddNumber(*m_AwardBoard, "bonus/bonus_payout_num", PanelPoint(kBoardMoneyOffset));
    // The total is written with its sign before the digits, as the pot is.
    m_AwardBoardMoney->SetFrameWithFile(Path("bonus/bonus_payout_num.plist"), "bonus_payout_num",
                                        CVMMoneyObject::kSigned, false);
    m_AwardBoardMoney->setVisible(false);
}

void CZediDare::showBonusAwardBoard() {
    m_AwardBoard->setVisible(true);
    for (CSlotIconCcbi2* clip : {m_AwardBoardIn, m_AwardBoardCongratulations}) {
        clip->setVisible(true);
        clip->runCCbi();
    }
    m_Steps.timed(2.0f, [this] { showBonusTotalAward(); }).timed(2.5f, [this] { hideBonusTotalAward(); });
    m_Steps.timed(1.0f, [this] { hideBonusAwardBoard(); }).timed(1.0f, [this] { returnNormalUI(); });
}

void CZediDare::showBonusTotalAward() {
    m_AwardBoardMoney->MakeMoneySprite(m_TotalPayout);
    m_AwardBoardMoney->setVisible(true);
}

void CZediDare::hideBonusTotalAward() {
    m_AwardBoardMoney->stopAllActions();
    m_AwardBoardMoney->setVisible(false);
    m_AwardShown = true;
}

void CZediDare::hideBonusAwardBoard() {
    changeBonusScreen(false);
    if (!m_AwardBoard) return;
    m_AwardBoard->setVisible(false);
    hideClip(m_AwardBoardIn);
    hideClip(m_AwardBoardCongratulations);
    m_AwardBoardMoney->stopAllActions();
    m_AwardBoardMoney->setVisible(false);
}

void CZediDare::removeBonusAwardBoard() {
    if (m_AwardBoard) std::exchange(m_AwardBoard, nullptr)->removeFromParent();
    m_AwardBoardIn = m_AwardBoardCongratulations = nullptr;
    m_AwardBoardMoney = nullptr;
}

void CZediDare::returnNormalUI() {
    hideBonusAwardBoard();
    removeBonusAwardBoard();
    m_FreeSpinPanel->setVisible(false);
    m_IndividualReels->StopReelByLabel();
    after(0.5f, [] { OnDelayMemoryClear(); });
    m_Steps.timed(0.9f, [this] { showNormalUI(); }).timed(0.1f, [this] { normalModeStart(); });
}

void CZediDare::showNormalUI() {
    DisplayBonusEnd();
    m_MaxBetRests = false;
    CheckButtonStatus();
    setNormalUI();
    after(0.5f, [] { OnDelayMemoryClear(); });
}

void CZediDare::setNormalUI() {
    m_BonusPotMoney->MakeMoneySprite(0);
    m_BonusPotMoney->setVisible(false);
    unHideUI();
}

void CZediDare::unHideUI() {
    for (CVMMoneyObject* digits : {m_LineBetMoney, m_JackpotMoney, m_TotalBetMoney}) digits->setVisible(true);
    m_BetTouchArea->setVisible(true);
}

void CZediDare::normalModeStart() {
    m_AwardShown = false;
    m_TotalPayout = 0;
    m_FreeSpinWin = 0;
    m_FreeSpinPanel->setVisible(false);
    core::sound().StopAndUnloadBackGroundMusic();
    EndFreeSpins(AutoPlay::AsItWas);  // auto-play came back with the award board
    m_IndividualReels->StopReelByLabel();
    CheckButtonStatus();
}

void CZediDare::OnDelayMemoryClear() { CMiscFunc::PurgeMemoryLite(); }

}  // namespace zedidare
