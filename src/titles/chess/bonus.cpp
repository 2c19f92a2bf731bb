// The three free spins, in each of which the king sets his knights on the board.
#include "titles/chess/machine.h"

namespace chess {

using namespace engine;

namespace {

constexpr int kHoldSteps = 60;  // three seconds
constexpr float kKingStays = 1.9f;

}  // namespace

void CChess::GoToBonusGame() {
    LockControls(true);
    ClearHitStatus(false);
    PlayBackgroundMusic("bonus_bg.mp3");
    playSpecificIcon(Scatter);
    m_FreeSpinWin = 0;
    AwardFreeSpins(kFreeSpinAward, AutoPlay::AsItWas);
    displaySpinNum(m_FreeSpinLeft);
    m_Steps.wait(1.4f).then([this] { ProcessStartBonusGame(); });
    m_Steps.wait(0.4f).then([this] { modeChange_Setting(true); });
    m_Steps.until([this] { return m_BonusIntro->hasEnded(); }).wait(1);
}

// The curtain falls, and the screen changes behind it.
void CChess::ProcessStartBonusGame() {
    m_BonusIntro->play([this] { OnBonusInDone(); });
}

void CChess::OnBonusInDone() {
    m_BonusIntro->stop();
    after(1, [this] { ProcessStartBonusGame_3(); });
}

// The spins run on by themselves from here; the intro's pictures are not needed again.
void CChess::ProcessStartBonusGame_3() { CMiscFunc::PurgeMemoryLite(); }

void CChess::GoToBonusGameEnd() {
    LockControls(true);
    m_Steps.wait(1).then([this] {
        core::sound().StopBackGroundMusic();
        PlayInstanceSound("end_freespin.mp3");
        ClearHitStatus(false);
    });
    m_Steps.wait(0.3f).then([this] { ProcessEndBonusGame(); });
    m_Steps.wait(0.9f).then([this] { modeChange_Setting(false); });
    m_Steps.until([this] { return m_BonusOutro->hasEnded(); }).wait(1).then([this] {
        ProcessEndBonusGame_3();
    });
}

void CChess::ProcessEndBonusGame() {
    m_BonusOutro->play([this] { OnBonusOverDone(); });
}

void CChess::OnBonusOverDone() {
    m_BonusOutro->stop();
    PlayBackgroundMusic("bg.mp3");
}

// The base game goes on, by auto-play if it was on before the bonus.
void CChess::ProcessEndBonusGame_3() { Resume(); }

void CChess::modeChange_Setting(bool bonus) {
    m_BgBack->setImage(Path(bonus ? "bg_back_bonus.png" : "bg_back.png"));
    m_BgFront->setImage(Path(bonus ? "bg_front_bonus.png" : "bg_front.png"));
    CleanFixedIcon();
    m_ReelArray.load(kOpeningStrips);
    m_ReelPos = {};
    RedisplayReel();
    CMiscFunc::PurgeMemoryLite();
    if (bonus) return;
    EndFreeSpins(AutoPlay::AsItWas);
    DisplayBonusEnd();
    ShowFeatureTotal(m_FreeSpinWin);
}

void CChess::playSpecificIcon(int id) {
    ClearReelDisplaySprite();
    for (const Cell cell : m_Window.find(id)) {
        IconAt(cell)->setOpacity(kOpaque);
        IconAt(cell)->StartIncreaseAnimation();
    }
}

void CChess::CleanKingIcon() {
    if (m_KingIcon) std::exchange(m_KingIcon, nullptr)->removeFromParent();
}

void CChess::AppearKnightSound() { PlayInstanceSound("appearKnight.mp3"); }

void CChess::displaySpinNum(int spins) {
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, spins == 1);  // "0 FREE SPINS", "1 FREE SPIN"
    m_FreeSpinPanel->SetFreeSpin(spins);
}

void CChess::StartFreeSpin() {
    displaySpinNum(--m_FreeSpinLeft);
    m_KingRow = drawKingRow(Draw);
    m_HoldSteps = kHoldSteps;
    m_DimReels = true;
    m_Steps.wait(0.6f).then([this] {
        m_KingIcon = PlaceIcon(GetIconObjectByID_Change(King), *m_PieceLayer, {kKingReel, m_KingRow});
        m_KingIcon->StartAnimationOnce(CSlotIcon::kLoopFrame);
        scheduleOnce(&CChess::CleanKingIcon, kKingStays);
        PlayInstanceSound("appearKing.mp3");
    });
    m_Steps.wait(1).then([this] {
        for (const Cell cell : knightCells(m_KingRow)) fixIconAt({KingsKnight, cell});
        scheduleOnce(&CChess::AppearKnightSound, 0.55f);
    });
    m_Steps.wait(1.5f).then([this] { m_DimReels = false; });
}

}  // namespace chess
