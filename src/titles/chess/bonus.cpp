// The three free spins, in each of which the king sets his knights on the board.
#include "titles/chess/machine.h"

namespace chess {

using namespace engine;

namespace {

constexpr int kHoldMs = 3'000;  // by the clock, popup or not
constexpr float kKingStays = 1.9f;

}  // namespace

// The bonus keeps its own time: its steps run on under a popup, and only its spins wait for one to close.
void CChess::GoToBonusGame() {
    LockControls(true);
    ClearHitStatus(false);
    PlayBackgroundMusic("bonus_bg.mp3");
    playSpecificIcon(Scatter);
    m_FreeSpinWin = 0;
    AwardFreeSpins(kFreeSpinAward, AutoPlay::AsItWas);
    displaySpinNum(m_FreeSpinLeft);
    m_Steps.wait(1.4f).runsOn().then([this] { ProcessStartBonusGame(); }).runsOn();
    m_Steps.wait(0.4f).runsOn().then([this] { ProcessStartBonusGame_2(); }).runsOn();
    m_Steps.until([this] { return m_IsIntroOver; })
        .runsOn()
        .wait(1)
        .runsOn()
        .then([this] { ProcessStartBonusGame_3(); })
        .runsOn();
}

// The curtain falls, and the screen changes behind it. Its end is heard a frame after it has gone.
void CChess::ProcessStartBonusGame() {
    m_IsIntroOver = false;
    m_BonusIntro->play();
}

void CChess::ProcessStartBonusGame_2() {
    modeChange_Setting(true);
    stopScatter();
    CleanFixedIcon();
    ShowOpeningPicture();
    displaySpinNum(m_FreeSpinLeft);
}

void CChess::OnBonusInDone() { m_IsIntroOver = true; }

// The spins run on by themselves from here; the intro's pictures are not needed again.
void CChess::ProcessStartBonusGame_3() {
    CMiscFunc::PurgeMemoryLite();
    Resume();
}

void CChess::GoToBonusGameEnd() {
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("end_freespin.mp3");
    ClearHitStatus(false);
    m_Steps.wait(0.3f).runsOn().then([this] { ProcessEndBonusGame(); }).runsOn();
    m_Steps.wait(0.9f).runsOn().then([this] { ProcessEndBonusGame_2(); }).runsOn();
    m_Steps.until([this] { return m_IsOutroOver; })
        .runsOn()
        .wait(1)
        .runsOn()
        .then([this] { ProcessEndBonusGame_3(); })
        .runsOn();
}

void CChess::ProcessEndBonusGame() {
    m_IsOutroOver = false;
    m_BonusOutro->play();
}

void CChess::ProcessEndBonusGame_2() {
    CleanFixedIcon();
    EndFreeSpins(AutoPlay::AsItWas);
    modeChange_Setting(false);
    ShowOpeningPicture();
    CMiscFunc::PurgeMemoryLite();
    DisplayBonusEnd();
    ShowFeatureTotal(m_FreeSpinWin);
}

void CChess::OnBonusOverDone() {
    m_IsOutroOver = true;
    PlayBackgroundMusic("bg.mp3");
}

// The base game goes on, by auto-play if it was on before the bonus.
void CChess::ProcessEndBonusGame_3() { Resume(); }

void CChess::modeChange_Setting(bool bonus) {
    m_BgBack->setImage(Path(bonus ? "bg_back_bonus.png" : "bg_back.png"));
    ShowSpinButtons(!bonus);
}

void CChess::ShowOpeningPicture() {
    m_ReelArray.load(kOpeningStrips);
    m_ReelPos = {};
    RedisplayReel();
    ClearColorTranform(true, BigBlackQueen, BigBlackQueen, BigBlackQueen);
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
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, spins < 2);  // the last spin's caption stands as it runs
    m_FreeSpinPanel->SetFreeSpin(spins);
}

void CChess::StartFreeSpin() {
    displaySpinNum(--m_FreeSpinLeft);
    m_KingRow = drawKingRow(Draw);
    ClearReelDisplaySprite();
    m_ReelHoldUntil = slot::nowMs() + kHoldMs;
    m_DimReels = true;
    m_Steps.wait(0.6f).runsOn().then([this] { kingProcess1_Bonus(); }).runsOn();
    m_Steps.wait(1).runsOn().then([this] { kingProcess2_Bonus(); }).runsOn();
    m_Steps.wait(1.5f).runsOn().then([this] { kingProcess3_Bonus(); }).runsOn();
}

// The king comes beside his knights' cells.
void CChess::kingProcess1_Bonus() {
    m_KingIcon = PlaceIcon(GetIconObjectByID_Change(King), *m_PieceLayer, {kKingReel, m_KingRow});
    m_KingIcon->StartAnimationOnce(CSlotIcon::kLoopFrame);
    scheduleOnce(&CChess::CleanKingIcon, kKingStays);
    PlayInstanceSound("appearKing.mp3");
}

void CChess::kingProcess2_Bonus() {
    ClearBettingLine();
    for (const Cell cell : knightCells(m_KingRow)) fixIconAt({KingsKnight, cell});
    scheduleOnce(&CChess::AppearKnightSound, 0.55f);
}

// What lands from now on is drawn whole.
void CChess::kingProcess3_Bonus() { m_DimReels = false; }

}  // namespace chess
