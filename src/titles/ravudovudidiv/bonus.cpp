// The bonus spins: three or more yellow pigs win 7, 10 or 15 of them. Each holds a ribbon pig on the
// diagonal cells 0, 4 and 8 and spins on the bonus strips, which have no yellow pigs; the spins run by
// themselves, and a closing screen shows their total.
#include "titles/ravudovudidiv/machine.h"

#include "core/misc_func.h"
#include "engine/animation.h"
#include "engine/sprite_frame.h"
#include "popups/counter.h"

namespace ravudovudidiv {

// The score armed the opening or the closing: its steps follow the win's once auto-play's delay has passed
// since the total showed.
void CRavudOvudidiv::CheckBonusSpin() {
    if (HoldsForAutoDelay(kBonusWait, Passed::TheDelay)) return;
    if (m_BonusPending && !m_FreeSpinMode) SetFreeSpinStep(1);
    if (m_BonusEndPending && m_FreeSpinMode) m_BonusEndPending = false;
    m_Directions.next();
}

// A step's work comes in its first frame, the one after the step begins; the opening's end and the closing
// come as their steps begin.
void CRavudOvudidiv::SetFreeSpinStep(int step) {
    if (step < 0 || step > 7 || step == m_BonusStep) return;
    m_BonusStep = step;
    m_BonusFrame = 0;
    switch (step) {
        // Auto-play rests from here to the spins, which run on it, and is as it was after them.
        case 2: HoldAutoPlay(AutoPlay::Off); break;
        case 4:
            ClearEffect();
            displaySampleReel(false);
            InitBonusSpin();
            break;
        case 7:
            if (m_FreeSpinWin <= 0) break;
            ClearBettingLine();
            hideWinCoin();
            ShowBonusSpinClosing(m_FreeSpinWin);
            StopBGM();
            PlayBonusEndingSound();
            break;
        default: break;
    }
    if (step != 7) m_Directions.awaitEnd(1, [this, step] { BeginFreeSpinStep(step); });
    // The first step begins with the score's wait, before any of the queue's own.
    if (step != 1) m_Directions.next();
}

void CRavudOvudidiv::BeginFreeSpinStep(int step) {
    switch (step) {
        case 1: m_FreeSpinWin = 0; break;
        case 2:
            ClearBettingLine();
            hideWinCoin();
            m_CellReels->StopReelAni();
            m_CellReels->allIconDim();
            ClearEffect();
            ShowScatterSymbol();
            break;
        case 3:
            StopBGM();
            m_BonusPending = false;
            AwardFreeSpins(m_BonusSpinsAwarded, AutoPlay::AsItWas);
            SetBonusSpinText(m_FreeSpinLeft);
            ShowBonusSpinOpening();
            PlayBonusOpeningSound();
            break;
        case 4:
            ClearBonusSpinOpening();
            DisplayFreeSpinPig(true);
            PlayBonusBGM();
            break;
        case 5: DisplayFreeSpinRibbon(true); break;
        default: break;
    }
}

void CRavudOvudidiv::EndShownBonusStep(int id, bool shown, int longer, int nextStep) {
    if (shown || ++m_BonusFrame > longer) return SetFreeSpinStep(nextStep);
    m_Directions.hold(id);
}

// The last ribbon pig drawn still stands in its cell.
bool CRavudOvudidiv::ShowsYellowPig() const {
    return m_YellowPigCell >= 0 && m_YellowPigCell < kCells &&
           m_PigOverlays[static_cast<std::size_t>(m_YellowPigCell)] != nullptr;
}

// The step in force acts: each waits its frames, or its picture's end, then moves on.
void CRavudOvudidiv::ProcessBonusSpin() {
    switch (m_Directions.current()) {
        case kBonusStart: return SetFreeSpinStep(2);
        case kBonusScatter: ShowScatterSymbolStop(false); return m_Directions.next();
        case kBonusScatterStop: return SetFreeSpinStep(3);
        case kBonusOpening: return EndShownBonusStep(kBonusOpening, m_BonusOpening != nullptr, 20, 4);
        case kBonusPigs: return EndShownBonusStep(kBonusPigs, ShowsYellowPig(), 7, 5);
        case kBonusRibbon: return EndShownBonusStep(kBonusRibbon, ShowsYellowPig(), 5, 6);
        case kBonusRun: return RunBonusSpins();
        case kBonusClosing: return SetFreeSpinStep(7);
        case kBonusEnd:
        case kBonusNothingWon: return ClearBonus();
        case kBonusEnded: return FinishBonus();
        default: return;
    }
}

// The opening is over: the spins run by themselves from the next frame, so the spin that won them ends now.
// Six yellow pigs or more win none, and with no spin to play the bonus ends as one that won nothing.
void CRavudOvudidiv::RunBonusSpins() {
    if (m_FreeSpinLeft < 1) {
        m_Directions.clear();
        m_BonusEndPending = true;
        for (const int id : {kBonusWait, kBonusClosing, kBonusNothingWon, kBonusEnded})
            m_Directions.insert(id);
        return m_Directions.launch(kFinish);
    }
    m_BonusTriggered = false;
    m_IsAuto = true;
    EndSpinNow();
}

// What the queue still holds is the spin's end: it comes at once, so that auto-play, which looks before the
// steps in a frame, may start the next spin in the frame after.
void CRavudOvudidiv::EndSpinNow() {
    m_Directions.clear();
    FinishSpin();
}

// The closing goes and the cells show the normal game's strips.
void CRavudOvudidiv::ClearBonus() {
    ClearEffect();
    ClearBettingLine();
    EndFreeSpins(AutoPlay::AsItWas);
    InitRespin();
    InitBonusSpin();
    displaySampleReel(false);
    HideJackpotWinner();
    ClearBonusSpinClosing();
    m_Directions.next();
}

// Back to normal play with the auto-play of before the bonus.
void CRavudOvudidiv::FinishBonus() {
    DisplayBonusEnd();
    m_BonusStep = 0;
    PlayNormalBGM();
    RestoreAutoPlay();
    m_BonusTriggered = false;
    CheckButtonStatus();
    ClearBonusSpinClosingForMemory();
    EndSpinNow();
}

// In bonus spins the diagonal holds its ribbon pigs; a respin keeps them as they are held.
void CRavudOvudidiv::InitBonusSpin() {
    if (!m_FreeSpinMode || m_BonusStep <= 1 || m_IsSpecialMode) return;
    for (const int cell : kDiagonal) m_PigList[cell] = RibbonPig;
    m_YellowPigCell = -1;
    DisplayFreeSpinPig(false);
    if (m_BonusStep > 5) DisplayFreeSpinRibbon(false);
}

// One spin left reads "FREE SPIN", any other count "FREE SPINS".
void CRavudOvudidiv::SetBonusSpinText(int count) {
    if (!m_FreeSpinPanel) return;
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, count != 1);
    m_FreeSpinPanel->SetFreeSpin(std::max(count, 0));
}

void CRavudOvudidiv::ShowScatterSymbol() {
    for (int cell = 0; cell < kCells; ++cell) {
        if (m_PigList[cell] != 0) DisplayPigEffectForScatter(cell, m_PigList[cell], true);
    }
    PlayYellowPigJumpSound();
}

void CRavudOvudidiv::ShowScatterSymbolStop(bool /*animate*/) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (isScatter(m_PigList[cell])) StopAniPigEffect(cell, m_PigList[cell]);
    }
}

// The shade under the opening and the closing: its picture tinted black, 70% opaque and stretched over the
// whole screen, whatever its own size.
void CRavudOvudidiv::AddBlockLayer() {
    constexpr int kBlockOpacity = 178;
    const engine::Ref<engine::Sprite> shade = engine::Sprite::create(Path("bg_blocklayer.png"));
    shade->setColor(engine::kBlack);
    shade->setOpacity(kBlockOpacity);
    const engine::Size size = shade->contentSize();
    if (size.width > 0 && size.height > 0)
        shade->setScale(slot::kScreen.width / size.width, slot::kScreen.height / size.height);
    m_BlockLayer = m_MachineLayer->addAt(shade, {slot::kScreen.width / 2, slot::kScreen.height / 2}, kPopups);
}

void CRavudOvudidiv::ShowBonusSpinOpening() {
    ClearBonusSpinOpening();
    const int spins = m_FreeSpinLeft == 10 || m_FreeSpinLeft == 15 ? m_FreeSpinLeft : 7;
    AddBlockLayer();
    // The opening's animation file loops until its step ends.
    if (engine::Ref<engine::Animation> opening = slot::loadAnimation(
            engine::format("piggy_bonus_in_%d", spins), m_Folder, slot::kAnimationResolution)) {
        m_BonusOpening = m_MachineLayer->addAt(opening, m_Layout.box("opening").center(), kPopups + 1);
        m_BonusOpening->loop();
    }
}

// The opening goes, and the pictures that it stands for are let go of with it.
void CRavudOvudidiv::ClearBonusSpinOpening() {
    if (m_BonusOpening) std::exchange(m_BonusOpening, nullptr)->removeFromParent();
    if (m_BlockLayer) std::exchange(m_BlockLayer, nullptr)->removeFromParent();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    frames.removeFrame(Path("bg_blocklayer.png"));
    for (int coin = 1; coin <= 6; ++coin)
        frames.removeFrame(Path(engine::format("icon_ccbi/COIN_%02d.png", coin)));
    for (const char* text : {"00", "01", "7", "7_free", "10", "10_free", "15", "15_free"})
        frames.removeFrame(Path(std::string("icon_ccbi/SWC_bonus_in_") + text + ".png"));
    CMiscFunc::PurgeMemoryLite();
}

// Every cell at rest on the strips of the mode, with no pig held.
void CRavudOvudidiv::displaySampleReel(bool /*unused*/) {
    UpdateReelArray();
    InitRespin();
    if (m_FreeSpinLeft != 0) InitBonusSpin();
    m_PigList = {};
    m_CellPigSeeds.fill(Pig);
    m_CellReels->initReels(m_PigList, false);
    m_CellReels->StopReelAni();
    m_Window = m_IndividualReelWindow;
}

// The ribbon pigs stand in their cells' place: what the cells showed goes from under them.
void CRavudOvudidiv::DisplayFreeSpinPig(bool animate) {
    if (animate) ClearEffect();
    for (const int cell : kDiagonal) {
        DisplayYellowRibbonPigEffect(cell, animate);
        m_CellReels->ClearReel(cell + 1);
    }
}

void CRavudOvudidiv::DisplayFreeSpinRibbon(bool animate) {
    if (animate) PlayYellowRibbonSound();
    for (const int cell : kDiagonal) {
        DisplayYellowRibbonEffect(cell, animate, false);
        if (!animate && m_IsSpecialMode) DisplayRedRibbonEffect(cell, false, false);
    }
}

void CRavudOvudidiv::ShowBonusSpinClosing(Money total) {
    ClearBonusSpinClosing();
    AddBlockLayer();
    m_Congratulations = m_MachineLayer->addAt(engine::Sprite::create(Path("congratulations.png")),
                                              m_Layout.box("closing").center(), kPopups + 1);
    // The total stands on the congratulations' picture, centred on its point in it.
    m_BonusTotal =
        popups::addCounter(m_Congratulations, Path("Num_bonusend"), {415, 160}, CVMMoneyObject::kPlain);
    m_BonusTotal->MakeMoneySprite(total);
}

void CRavudOvudidiv::ClearBonusSpinClosing() {
    if (m_BlockLayer) std::exchange(m_BlockLayer, nullptr)->removeFromParent();
    if (m_BonusTotal) std::exchange(m_BonusTotal, nullptr)->removeFromParent();
    if (m_Congratulations) std::exchange(m_Congratulations, nullptr)->removeFromParent();
}

// The closing's digits and pictures are not needed until the next bonus ends.
void CRavudOvudidiv::ClearBonusSpinClosingForMemory() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    for (const char* picture : {"bg_blocklayer.png", "text_freespin.png", "text_freespin2.png",
                                "bg_freespin.png", "congratulations.png"})
        frames.removeFrame(Path(picture));
    frames.removeSheet(Path("Num_bonusend") + ".plist");
    CMiscFunc::PurgeMemoryLite();
}

}  // namespace ravudovudidiv
