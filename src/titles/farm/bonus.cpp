#include "hud/super_free_spin.h"
#include "titles/farm/machine.h"

namespace farm {

using namespace engine;

namespace {

constexpr int kCentreSteps = 12;
constexpr float kCelebration = 1.3f;
constexpr float kBeforeCentreBox = 0.7f;
constexpr float kAirplaneCall = 1.3f;
constexpr float kAfterAirplane = 1.0f;
constexpr float kCounterShown = 0.2f;
constexpr float kBeforeExit = 1.0f;
constexpr float kBeforeOriginal = 0.4f;
constexpr float kBeforeEnd = 0.1f;
constexpr float kBannerFade = 0.5f;
constexpr float kTotalBelowBanner = 26;
constexpr float kSymbolFrame = 0.1f;
constexpr int kFewSpinsLeft = 3;
// The frame's check of the controls comes only once this long has passed since the stop time.
constexpr int kControlsAfterStopMs = 200;

}  // namespace

// Four or more scatters: the scatters celebrate, the harvest intro plays and the centre box spins out the
// harvest crop. The symbols stop playing but keep their shade: a trigger's line win leaves the others dimmed
// until the first free spin draws the reels again. Free spins start by themselves once these steps are
// through. What starts on a frame's check (the celebration, the settled centre box, the next free spin) waits
// under a popup; the times after it run on.
void CFarm::DisplayEnterBonusMode() {
    CSlotBase::DisplayEnterBonusMode();
    // Until the harvest's screen the buttons stand where they are, out of use, and the counter waits.
    ShowSpinButtons(true);
    CheckButtonStatus();
    m_cellMultiply = {};
    m_fixedCells.clear();
    m_enterFreeSpinPending = 1;
    m_startBonusMusic = true;
    m_FreeSpinWin = 0;
    EnterHarvest();
}

void CFarm::EnterHarvest() {
    m_Steps.until([this] { return HasStopTimePassed(); }).then([this] {
        ClearScatterEffect(true);
        StopReel();
        m_enterFreeSpinPending = 0;
        ClearBettingLine();
        hideWinCoin();
        PlayInstanceSound("enter_freespin.mp3");
        for (CFarmSlotIcon* icon : m_scatterEffects) {
            icon->setVisible(true);
            icon->setOpacity(kOpaque);
            icon->StartAnimationOnce(kSymbolFrame);
        }
    });
    m_Steps.timed(kCelebration, [this] { OnScatterEffectEnd(); });
    // The intro's notice, which comes a frame after its end, hides it; the harvest's screen comes on the
    // frame after that notice.
    m_Steps.until([this] { return m_pHarvestTime->hasEnded() && !m_pHarvestTime->isVisible(); })
        .runsOn()
        .waitFrames(1)
        .runsOn()
        .then([this] {
            OnChangeBgToBonus();
            OnStartBonusGame();
        })
        .runsOn();
    m_Steps.timed(kBeforeCentreBox, [this] { OnStartBonusGame2(); });
    m_Steps.until([this] { return !m_pCurBonusSpin || !m_pCurBonusSpin->m_isRunning; }).then([this] {
        if (!m_pCurBonusSpin) return;
        m_bonusSymbol = m_pCurBonusSpin->m_index;
        m_pCurBonusSpin->SetFirstImage(m_bonusSymbol, 0);
        m_fixedCells.push_back(kCentre);
        m_bonusSpins.push_back(std::exchange(m_pCurBonusSpin, nullptr));
        HoldBoxes();
        m_IsAuto = true;  // the free spins run by themselves
    });
    // From the next frame the free spins go on as after each of them: the counter, then the spin.
    m_Steps.until([asked = false]() mutable { return std::exchange(asked, true); }).then([this] {
        ShowNextSpin();
    });
}

void CFarm::OnScatterEffectEnd() {
    m_scatterMinusCount = 0;
    hideWinCoin();
    ClearBettingLine();
    StopReel();
    ClearScatterEffect(false);
    if (m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->setVisible(false);
    m_pHarvestTime->setVisible(true);
    m_pHarvestTime->play();
}

void CFarm::OnHarvestTimeDone() {
    if (!m_pHarvestTime->isVisible()) return;
    m_pHarvestTime->stop();
    m_pHarvestTime->setVisible(false);
}

void CFarm::OnChangeBgToBonus() {
    m_AutoButton->setVisible(false);
    m_SpinButton->setVisible(false);
    ShowSpinsLeft(m_FreeSpinLeft);
    m_BgFront->setImage(Path("bg_bonus_front.png"));
    m_BgBack->setImage(Path("bg_bonus_back.png"));
    m_pFreeSpinCounter->MakeMoneySprite(m_FreeSpinWin);
    m_pFreeSpinCounter->setVisible(true);
}

void CFarm::OnStartBonusGame() { ClearBettingLine(); }

void CFarm::OnStartBonusGame2() {
    if (m_pCurBonusSpin) return;
    CFarmBonusSpin* box = m_BoxLayer->addChild(CFarmBonusSpin::create(m_Folder, kCentre.reel, kCentre.row));
    box->setPosition(m_cellOffset[kCentre.reel][kCentre.row]);
    box->CreateBox();
    box->StartRun(kCentreSteps);
    m_pCurBonusSpin = box;
}

// Every cell that the strips show with the harvest crop or a super seed gets a box; 2 if a super seed was
// among them, 1 if only crops, 0 if neither.
int CFarm::CheckAndChangeToFixed() {
    const slot::Window landed = StripWindow();
    int found = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = landed[reel][row];
            if (symbol != m_bonusSymbol && symbol != SuperSeed) continue;
            addBonusGame(m_bonusSymbol, reel, row, symbol == SuperSeed);
            found = std::max(found, symbol == SuperSeed ? 2 : 1);
        }
    }
    HoldBoxes();
    m_Window = WindowAt(m_ReelPos);
    return found;
}

void CFarm::addBonusGame(int symbol, int reel, int row, bool withMultiplier) {
    const Cell cell{reel, row};
    if (symbol == 0 || std::ranges::find(m_fixedCells, cell) != m_fixedCells.end()) return;
    const int multiplier =
        withMultiplier ? drawMultiplier(kBoxMultipliers, slot::coarseDraw(core::random())) : 0;
    if (withMultiplier) CountFeature("seed_box");
    CFarmBonusSpin* box = m_BoxLayer->addChild(CFarmBonusSpin::create(m_Folder, reel, row));
    box->setPosition(m_cellOffset[reel][row]);
    box->SetFirstImage(symbol, multiplier);
    m_fixedCells.push_back(cell);
    m_bonusSpins.push_back(box);
}

// The boxes hold the harvest crop where they stand, for the lines, the steering and the reels alike.
void CFarm::HoldBoxes() {
    for (const Cell cell : m_fixedCells) m_Held.holdOverlaid(cell, m_bonusSymbol);
}

void CFarm::ApplyMultiply_BonusMode() {
    for (int reel = 1; reel < kReels; ++reel) m_cellMultiply[reel] = {};
    for (const CFarmBonusSpin* box : m_bonusSpins) {
        if (box->m_multiply > 0) m_cellMultiply[box->m_reel][box->m_row] = box->m_multiply;
    }
}

void CFarm::OnCheckAndChangeToFixedDone() {
    displayAfterCalculate(false);
    if (!m_HitList.empty()) HitBonusGame();
}

void CFarm::HitBonusGame() {
    for (CFarmBonusSpin* box : m_bonusSpins) {
        if (IsHit({box->m_reel, box->m_row})) box->playHit();
    }
}

void CFarm::UpgradeBonusGame(int reel) {
    for (CFarmBonusSpin* box : m_bonusSpins) {
        if (box->m_reel == reel) box->Upgrade();
    }
}

void CFarm::OnAirplaneSmog_1() {
    m_bonusSymbol = std::max(m_bonusSymbol - 1, static_cast<int>(kBestCrop));
    HoldBoxes();
    UpgradeBonusGame(4);
}

int CFarm::CheckScatter2Count() const {
    int airplanes = 0;
    for (const Cell cell : StripWindow().find(Airplane))
        airplanes += std::ranges::find(m_fixedCells, cell) == m_fixedCells.end();
    return airplanes;
}

// What follows a free spin's show: the airplane, the next free spin, or the end of the harvest.
void CFarm::AfterFreeSpin() {
    if (m_airplaneCount >= kAirplanesToFly) {
        FlyAirplane();
    } else if (m_FreeSpinLeft > 0) {
        ShowNextSpin();
    } else {
        EndHarvest();
    }
}

void CFarm::ShowNextSpin() {
    ShowSpinsLeft(m_FreeSpinLeft - 1);
    m_Steps.timed(kCounterShown, [this] { OnSpinLeftEnd(); });
}

void CFarm::FlyAirplane() {
    m_airplaneFlying = true;
    CountFeature("airplane");
    PlayScatter2BonusGame();
    PlayInstanceSound("plane.mp3");
    m_Steps.timed(kAirplaneCall, [this] { OnAirplaneScatterEffectEnd(); });
    // The flight ends with its notice, which shows the counter and asks for the next free spin. The
    // airplane comes only while a free spin is left after its own (its strips say so); were none left, the
    // harvest would end rather than call it again.
    m_Steps.until([this] { return !m_airplaneFlying; })
        .runsOn()
        .then([this] {
            if (m_FreeSpinLeft == 0) EndHarvest();
        })
        .runsOn();
}

void CFarm::PlayScatter2BonusGame() {
    ClearBettingLine();
    hideWinCoin();
    for (const Cell cell : StripWindow().find(Airplane)) {
        if (CSlotIcon* icon = IconAt(cell)) {
            icon->setOpacity(kOpaque);
            icon->StartAnimationOnce(kSymbolFrame);
        }
    }
}

void CFarm::StopScatter2BonusGame() {
    for (const Cell cell : StripWindow().find(Airplane)) {
        if (CSlotIcon* icon = IconAt(cell)) icon->StopAnimation();
    }
}

void CFarm::OnAirplaneScatterEffectEnd() {
    ClearBettingLine();
    hideWinCoin();
    m_pAirplane->setVisible(true);
    m_pAirplane->startMove();
}

// The second before the next free spin counts this frame, the notice's, as its first.
void CFarm::OnAirplaneDone() {
    if (!m_airplaneFlying) return;
    m_airplaneFlying = false;
    m_pAirplane->stop();
    m_pAirplane->setVisible(false);
    if (m_FreeSpinLeft == 0) return;
    ShowSpinsLeft(m_FreeSpinLeft - 1);
    scheduleOnce(&CFarm::OnSpinLeftEnd, kAfterAirplane);
}

// The next free spin, in this very frame; under a popup it starts by itself as the popup closes.
void CFarm::OnSpinLeftEnd() {
    StopScatter2BonusGame();
    EndSpinEarly(m_AutoDelay);
    if (!CheckPopupList() && IsCanAutoRun()) RunReel();
}

void CFarm::ShowSpinsLeft(int shown) {
    if (!m_FreeSpinPanel) return;
    // With few left the figure stands further in, beside the other caption.
    const bool few = shown < kFewSpinsLeft - 1;
    m_FreeSpinPanel->setVisible(true);
    m_FreeSpinPanel->SetLeftSpin(m_Layout.box(few ? "freeSpinFewNumber" : "freeSpinNumber").center());
    m_FreeSpinPanel->SetFreeSpin(std::max(shown, 0));
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, few);
}

// The last free spin is done: the harvest's banner, then the farm as it was.
void CFarm::EndHarvest() {
    m_bonusEnding = true;
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    m_SpinButton->setVisible(true);  // back in the counter's place, under the harvest's banner
    m_AutoButton->setVisible(true);
    ClearBettingLine();
    hideWinCoin();
    OnExitBonusGameFadeIn();
    const Rect banner = m_pBonusOver->boundingBox();
    ShowCardTotal(m_HarvestWon, {banner.center().x, banner.y - kTotalBelowBanner}, kBeforeExit, kBannerFade);
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("bigwin.mp3");
    m_Steps.timed(kBeforeExit, [this] { OnExitBonusGame(); });
    m_Steps.timed(kBeforeOriginal, [this] { OnChangeBgToOriginal(); });
    m_Steps.timed(kBeforeEnd, [this] {
        // Out of use since the harvest began, the controls come back with the frame's check of them, the
        // first more than a fifth of a second after the stop time that the harvest's end sets; until then
        // the machine is busy.
        m_Steps.until([this] { return slot::nowMs() - m_stopTime > kControlsAfterStopMs; }).then([this] {
            CheckButtonStatus();
        });
        DisplayBonusEnd();
        m_stopTime = slot::nowMs();
        EndSpinAtStopTime();
        m_AutoButton->setEnabled(false);
    });
}

void CFarm::OnExitBonusGameFadeIn() {
    m_pBonusOver->setOpacity(0);
    m_pBonusOver->setVisible(true);
    m_pBonusOver->runAction(fadeIn(0.3f));
}

void CFarm::OnExitBonusGame() {
    ClearAnimationReel();
    ClearBettingLine();
    CleanBonusGame();
    CopyReelArray(kStrips);
    m_HitList.clear();
    RedisplayReel();
    m_pBonusOver->runAction(fadeOut(kBannerFade));
}

void CFarm::OnChangeBgToOriginal() {
    m_BgFront->setImage(Path("bg_front.png"));
    m_BgBack->setImage(Path("bg_back.png"));
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    m_pFreeSpinCounter->setVisible(false);
    m_pFreeSpinCounter->MakeMoneySprite(0);
}

void CFarm::DisplayBonusEnd() { DisplayBonusEnd2(); }

void CFarm::DisplayBonusEnd2() {
    hideWinCoin();
    m_pBonusOver->setVisible(false);
    m_pFreeSpinCounter->setVisible(false);
    EndFreeSpins();
    SettleWin();
    CSlotBase::DisplayBonusEnd();
    if (m_FreeSpinWin != 0) core::sound().StopAllEffect();
    PlayBackgroundMusic("bg.mp3");
    ShowFeatureTotal(std::exchange(m_HarvestWon, 0));
    m_bonusEnding = false;
    CMiscFunc::PurgeMemoryLite();
}

void CFarm::CleanBonusGame() {
    m_pCurBonusSpin = nullptr;
    for (CFarmBonusSpin* box : m_bonusSpins) box->removeFromParent();
    m_bonusSpins.clear();
    m_fixedCells.clear();
    m_Held.clear();
    m_cellMultiply = {};
    m_bonusSymbol = 0;
}

}  // namespace farm
