#include "titles/halloween/machine.h"

namespace halloween {

using namespace engine;

namespace {

constexpr float kTotalOverBoardFoot = -12;  // just under the board, clear of its ribbon
// The board stands so long before it fades, and fades so long; what the free spins paid goes with it.
constexpr float kBoardStands = 2.5f;
constexpr float kBoardFade = 0.5f;

}  // namespace

// The intro keeps its own times, also under a popup. Auto-play stands off through it, the player's setting
// kept for the free spins' end.
void CHalloween::checkScatterBonusProcess() {
    HoldAutoPlay(AutoPlay::Off);
    LockReel();
    m_FreeSpinWin = 0;
    // The spins are the player's from the dispatcher's run; the screen shows them with the intro.
    BeginFreeSpins(kFreeSpins, AutoPlay::AsItWas);
    scatterBonus_Process();
    m_Steps.timed(1.6f, [this] { hideNormalUI(); });
    m_Steps.timed(1, [this] { showBonusUI(); });
    m_Steps.timed(2, [this] { bonusReelReady(); });
    m_Steps.timed(1.5f, [this] { bonusMode_Process(); });
    m_Steps.timed(0.5f, [this] { bonusModeStart(); });
}

void CHalloween::scatterBonus_Process() {
    hideWinCoin();
    StopReel();
    allIconDim();
    ClearBettingLine();
    m_HitList = m_Window.find(Scatter);
    LastDisplayReel();
    core::sound().StopBackGroundMusic();
    PlayBackgroundMusic("Bgm_bonus.mp3");
}

void CHalloween::hideNormalUI() {
    ClearReel();
    DisplayEnterBonusMode();
    showBonusSpinLeft();
    m_Intro = m_MachineLayer->addAt(CSlotIconCcbi2::create(m_Folder, "Bonus", kIntroId, {}),
                                    slot::kScreen.center() - Vec2{0, 35}, kIntroDepth);
    m_Intro->StartAnimation();
}

void CHalloween::showBonusUI() {
    setBonusUI();
    displaySampleReel();
    after(0.5f, [] { CMiscFunc::PurgeMemoryLite(); });
}

void CHalloween::bonusReelReady() {
    if (m_Intro) m_Intro->removeFromParent();
    m_Intro = nullptr;
}

void CHalloween::bonusMode_Process() {
    StopReel();
    showBonusSpinLeft();
}

// The free spins run in auto-play.
void CHalloween::bonusModeStart() {
    HoldAutoPlay(AutoPlay::On);
    showBonusSpinLeft();
    UnLockReel();
}

// The spin buttons give way to the free spins' counter, and the cabinet takes its bonus pictures.
void CHalloween::setBonusUI() {
    m_AutoButton->setVisible(false);
    m_SpinButton->setVisible(false);
    setBackgrounds(true);
}

void CHalloween::setNormalUI() {
    m_AutoButton->setVisible(true);
    m_SpinButton->setVisible(true);
    setBackgrounds(false);
}

void CHalloween::setBackgrounds(bool bonus) {
    const char* suffix = bonus ? "_bonus" : "";
    m_BgFront->setImage(Path(format("bg_front%s.png", suffix)));
    m_BgBack->setImage(Path(format("bg_back%s.png", suffix)));
    m_BgMenu->setImage(Path(format("bg_menu%s.png", suffix)));
}

// From the last free spin's end: the board, the normal screen behind it, and its music, on their times
// under a popup too.
void CHalloween::checkBonusFinish() {
    if (!m_FreeSpinMode || m_FreeSpinLeft > 0 || m_IsSpecialMode) return;
    LockReel();
    m_Steps.timed(3.6f, [this] { bonusModeFinish(); });
    m_Steps.timed(kBoardStands, [this] { hideBonusAwardBoard(); });
    m_Steps.timed(kBoardFade, [this] { returnNormalUI(); });
    m_Steps.timed(1, [this] { normalModeStart(); });
}

void CHalloween::bonusModeFinish() {
    core::sound().StopBackGroundMusic();
    PlayBackgroundMusic("Sound_bonus_end.mp3");
    RestoreAutoPlay();
    hideBonusUI();
}

void CHalloween::hideBonusUI() {
    hideWinCoin();
    extra_Clean();
    StopReel();
    ClearBettingLine();
    makeBonusAwardBoard();
    m_Board->setVisible(true);
    m_Board->setOpacity(0);
    m_Board->runAction(fadeIn(0.5f));
    // What the free spins paid, under the board's words, fading out with the board.
    const Rect board = m_Board->boundingBox();
    ShowCardTotal(std::exchange(m_FreeSpinWin, 0), {board.center().x, board.y + kTotalOverBoardFoot},
                  kBoardStands, kBoardFade, kBoardDepth + 1);
}

void CHalloween::makeBonusAwardBoard() {
    m_Board = m_MachineLayer->addAt(Sprite::create(Path("bonus/congratulations.png")),
                                    {slot::kScreen.width / 2, 280}, kBoardDepth);
    m_Board->setVisible(false);
}

void CHalloween::hideBonusAwardBoard() {
    showNormalUI();
    displaySampleReel();
    if (m_Board) m_Board->runAction(fadeOut(kBoardFade));
}

void CHalloween::showNormalUI() {
    LeaveFreeSpins();
    setNormalUI();
    after(0.5f, [] { CMiscFunc::PurgeMemoryLite(); });
}

void CHalloween::returnNormalUI() {
    if (m_Board) m_Board->removeFromParent();
    m_Board = nullptr;
    after(0.5f, [] { CMiscFunc::PurgeMemoryLite(); });  // the board's picture goes with it
}

void CHalloween::normalModeStart() {
    m_FreeSpinWin = 0;
    core::sound().StopBackGroundMusic();
    PlayBackgroundMusic("Bgm.mp3");
    UnLockReel();
}

}  // namespace halloween
