// The bonus mode: three scatters give way to an opening clip and the bonus layout, the firecracker pick plays
// its three rounds, and an award board shows the pot, which is then reported and paid once before the
// normal screen comes back.
#include "engine/texture.h"
#include "titles/zudovizodar/machine.h"

namespace zudovizodar {

using namespace engine;

namespace {

constexpr Vec2 kOpeningClip{480, 285};
constexpr Vec2 kBonusClip{480, 280};
constexpr float kBeforeOpeningSound = 1.3f;
constexpr float kBeforeBonusLayout = 4;
// From the last pick's hand-over.
constexpr float kBeforeFinish = 3.6f;
constexpr float kBeforeFinishWithPot = 4.1f;
constexpr float kBoardFade = 0.5f;
constexpr float kBoardShown = 2.5f;
constexpr float kBeforeNormal = 1.5f;
constexpr float kPotAddSeconds = 1;
// From the sample reels.
constexpr float kBeforeNormalScreen = 0.9f;
constexpr float kBeforeMemoryClear = 0.5f;
constexpr float kBeforeNormalPlay = 1;
constexpr Vec2 kBoard{480, 335};
constexpr Vec2 kBoardAwardSum{250, 180};
constexpr Vec2 kBoardPot{423, 72};
enum BoardDepth { kBoardDepth = 7, kPotDepth = 8 };
// Over the award board and the texts, at the depth of the rounds' panel.
enum Clip { kClipDepth = 8, kClipId = 222 };

}  // namespace

void CZudoviZodar::showBonusClip(const char* name, Vec2 at) {
    removeBonusClip();
    Ref<Animation> clip = createCCbi(name);
    m_BonusClip = m_MachineLayer->addAt(clip, at, kClipDepth, kClipId);
    clip->play();
}

void CZudoviZodar::removeBonusClip() {
    if (m_BonusClip) m_BonusClip->removeFromParent();
    m_BonusClip = nullptr;
}

// The bonus mode takes the spin and auto buttons, and an event's badge in their place, at once. The
// multiplier reels' overlays, and the pictures in which a big win froze the multiplier wilds, stand over the
// window, not in it: they go as the scatters are greeted, too.
void CZudoviZodar::scatterBonus_Process() {
    ShowSpinButtons(false);
    clean_MultiReelLayer();
    clean_DirectedReelLayer();
    CSlotBaseBonusLayer::scatterBonus_Process();
}

// Lets the frame cache forget a folder's sheets, and the texture cache what nothing shows any more.
void CZudoviZodar::removeCache(const std::string& folder, std::initializer_list<const char*> sheets) {
    for (const char* sheet : sheets)
        SpriteFrameCache::instance().removeSheet(folder + "/" + sheet + ".plist");
    TextureCache::instance().purge();
}

// Under the opening the normal screen's symbols go, and so do their sheets.
void CZudoviZodar::removeSpriteIcons() {
    StopReel();
    ClearReel();
    ClearIconPool();
    removeCache(m_Folder, {"icon_zudovizodar_jackpot", "icon_zudovizodar_scatter", "icon_zudovizodar_high",
                           "icon_zudovizodar_middle_lotus", "icon_zudovizodar_middle_vase",
                           "icon_zudovizodar_middle_fan", "icon_zudovizodar_stackedwild",
                           "icon_zudovizodar_wildstackd_hit2", "icon_zudovizodar_wildstackd_hit3"});
}

// The firecrackers' sheets, once the bonus is over.
void CZudoviZodar::removeBonusSprite() {
    removeCache(m_Folder + "/bonus",
                {"zudovizodar_bonus_appear", "zudovizodar_bonus_stay", "zudovizodar_bonus_fire",
                 "zudovizodar_bonus_fail", "zudovizodar_bonus_all", "zudovizodar_bonus_blank"});
}

// The normal screen's texts go with the opening; the bonus's pictures come with the layout's clip after it.
void CZudoviZodar::showBonusIntro() {
    CountFeature("firecracker_bonus");
    hideUI();
    removeSpriteIcons();
    showBonusClip("zudovizodar_openingbonus.ccbi", kOpeningClip);
    after(kBeforeOpeningSound, [this] { playBonusOpeningSound(); });
    after(kBeforeBonusLayout, [this] { bonusReelReady(); });
}

void CZudoviZodar::playBonusOpeningSound() { PlayInstanceSound("bonus_opening.mp3"); }

void CZudoviZodar::bonusReelReady() {
    setBonusUI();
    showBonusClip("zudovizodar_bg_01.ccbi", kBonusClip);
    if (m_PayTableButton) m_PayTableButton->setVisible(false);
}

void CZudoviZodar::hideBonusIntro() { removeBonusClip(); }

void CZudoviZodar::setBonusUI() {
    showSpinButtons(false);
    CSlotBaseBonusLayer::setBonusUI();
    m_BgFront->setImage(Path("bg_front_bonus.png"));
    m_BgMenu->setImage(Path("bg_menu_bonus.png"));
}

void CZudoviZodar::setNormalUI() {
    showSpinButtons(true);
    CSlotBaseBonusLayer::setNormalUI();
    m_BgFront->setImage(Path("bg_front.png"));
    m_BgMenu->setImage(Path("bg_menu.png"));
}

void CZudoviZodar::hideUI() {
    ClearBettingLine();
    showBetControls(false);
}

void CZudoviZodar::unHideUI() { showBetControls(true); }

// The bet's arrow goes with its touch area.
void CZudoviZodar::showBetControls(bool show) {
    for (Node* node : std::initializer_list<Node*>{m_LineBetText, m_TotalBetText, m_JackpotText,
                                                   m_BetTouchArea, m_BetButton}) {
        if (node) node->setVisible(show);
    }
}

void CZudoviZodar::showSpinButtons(bool show) {
    for (Node* button : std::initializer_list<Node*>{m_AutoButton, m_SpinButton}) {
        if (button) button->setVisible(show);
    }
}

// A pick's win waits in the pot, and picks stay locked for a second while it goes in.
void CZudoviZodar::RunBonusPotAdd() {
    m_IsPickLocked = true;
    hideWinCoin();
    BankWin(m_TotalWin);
    m_FreeSpinWin += m_TotalWin;
    after(kPotAddSeconds, [this] { endBonusPotAdd(); });
}

// The win is banked as it goes in: only the lock is left to lift.
void CZudoviZodar::endBonusPotAdd() { m_IsPickLocked = false; }

// Called at the last round's clean-up; the bonus ends timed from its pick's hand-over, which after a big
// win waits for the popup to close.
void CZudoviZodar::checkBonusFinish() {
    if (m_FreeSpinLeft != 0 || m_IsSpecialMode || !m_FreeSpinMode) return;
    const float finish = m_FreeSpinWin > 0 ? kBeforeFinishWithPot : kBeforeFinish;
    if (m_PickWasBig) {
        // Timed from the hand-over, which waits for the big win's popup alone.
        const std::uint64_t finishFrames = std::lround(finish * kFramesPerSecond);
        m_Steps
            .until([this, finishFrames] {
                return !popup_ShareBigHit_Check() &&
                       Director::instance().frameCount() >= PickHandOverFrame() + finishFrames;
            })
            .runsOn()
            .then([this] { bonusModeFinish(); })
            .runsOn();
    } else {
        // A timer: it keeps its time under a popup that the pick did not open.
        m_Steps.until(sincePickPaid(m_PickHandOverAfter + finish))
            .runsOn()
            .then([this] { bonusModeFinish(); })
            .runsOn();
    }
}

// The end of the rounds: the bonus's closing music, and the award board.
void CZudoviZodar::bonusModeFinish() {
    core::sound().StopBackGroundMusic();
    PlayBackgroundMusic("end_freespin.mp3");
    RestoreAutoPlay();
    hideBonusUI();
}

void CZudoviZodar::hideBonusUI() {
    hideWinCoin();
    StopReel();
    ClearBettingLine();
    m_TotalWin = m_LastWin = m_FreeSpinWin;
    makeBonusAwardBoard();
    m_Congratulations->setOpacity(0);
    m_Congratulations->setVisible(true);
    m_Congratulations->runAction(fadeIn(kBoardFade));
    // The board's timers, and those from the payment back to normal play, keep their time under a popup;
    // only the payment waits for it to close.
    m_Steps.wait(kBoardFade).runsOn().then([this] { bonusAwardBoardShow(); }).runsOn();
    m_Steps.wait(kBoardShown).runsOn().then([this] { hideBonusAwardBoard(); }).runsOn();
}

void CZudoviZodar::makeBonusAwardBoard() {
    m_Congratulations->setPosition(kBoard);
    m_BoardAwardSum = AddNumber(*m_Congratulations, "bonus/Num_bonus_win", kBoardAwardSum, kBoardDepth);
    m_BoardPot = AddNumber(*m_Congratulations, "bonus/num_bonus_payout", kBoardPot, kPotDepth);
    // The pot is written with its sign before the digits.
    m_BoardPot->SetFrameWithFile(Path("bonus/num_bonus_payout.plist"), "num_bonus_payout",
                                 CVMMoneyObject::kSigned, false);
    m_BoardAwardSum->setVisible(false);
    m_BoardPot->setVisible(false);
}

void CZudoviZodar::bonusAwardBoardShow() {
    m_TotalWin = m_LastWin = m_FreeSpinWin;
    m_BoardAwardSum->MakeMoneySprite(m_AwardSum);
    m_BoardPot->MakeMoneySprite(m_FreeSpinWin);
    m_BoardAwardSum->setVisible(true);
    m_BoardPot->setVisible(true);
    checkBonusTotalPayout();
}

void CZudoviZodar::checkBonusTotalPayout() { m_IsBigHitMission = false; }

void CZudoviZodar::hideBonusAwardBoard() {
    removeBonusAwardBoard();
    removeBonusFireCracker();
    bonusRoundResultReset();
    removeBonusRoundResult();
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    DisplayBonusTotalPayout();
    showBonusClip("zudovizodar_bg_03.ccbi", kBonusClip);
}

void CZudoviZodar::removeBonusAwardBoard() {
    for (CVMMoneyObject** counter : {&m_BoardAwardSum, &m_BoardPot}) {
        if (*counter) (*counter)->removeFromParent();
        *counter = nullptr;
    }
    m_Congratulations->setVisible(false);
}

// The pot is reported once, with the mode still the bonus's, and paid once. Under a popup it waits for the
// popup to close, and so does the way back to the normal screen after it.
void CZudoviZodar::DisplayBonusTotalPayout() {
    if (CheckPopupList()) {
        m_Steps.then([this] { DisplayBonusTotalPayout(); });
        return;
    }
    CaptureWin(TakeBankedWin());
    SettleWin();
    if (m_TotalWin > 0) {
        DisplayWinMoney(m_TotalWin);
    } else {
        m_IsBigHitMission = false;
    }
    m_Steps.wait(kBeforeNormal).runsOn().then([this] { returnNormalUI(); }).runsOn();
}

// The sample reels come back under the closing clip, the pick's stage being gone; the normal screen
// follows, and then normal play.
void CZudoviZodar::returnNormalUI() {
    removeBonusSprite();
    displaySampleReel(false);
    allIconBright();
    unHideReel();
    m_Steps.wait(kBeforeNormalScreen).runsOn().then([this] { showNormalUI(); }).runsOn();
    m_Steps.wait(kBeforeNormalPlay - kBeforeNormalScreen)
        .runsOn()
        .then([this] { normalModeStart(); })
        .runsOn();
}

void CZudoviZodar::showNormalUI() {
    removeBonusClip();
    EndFreeSpins(AutoPlay::AsItWas);
    setNormalUI();
    unHideUI();
    unHideReel();
    if (m_PayTableButton) m_PayTableButton->setVisible(true);
    DisplayBonusEnd();
    after(kBeforeMemoryClear, [] { OnDelayMemoryClear(); });
}

void CZudoviZodar::normalModeStart() {
    CSlotBaseBonusLayer::normalModeStart();
    m_LastWin = 0;
    m_IsAllWinsX10 = false;
    m_AwardSum = 0;
}

}  // namespace zudovizodar
