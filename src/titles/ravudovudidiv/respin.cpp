// The respin: a red pig that landed with fewer than nine pigs holds every pig, marks each with a red ribbon
// and spins the other cells again for free. The respin is scored like any spin, held pigs and new ones
// together.
#include "titles/ravudovudidiv/machine.h"

#include "core/misc_func.h"
#include "engine/animation.h"
#include "engine/sprite_frame.h"

namespace ravudovudidiv {

bool CRavudOvudidiv::IsRespin() const { return std::ranges::count(CellWindow(), RedPig) > 0; }

// The score armed it: the steps follow the win's once auto-play's delay has passed since the total showed.
// Auto-play rests through them and is as it was when the cells spin again.
void CRavudOvudidiv::CheckRespin() {
    if (!m_RespinPending) return;
    if (HoldsForAutoDelay(kRespinWait)) return;
    m_AutoPlayBeforeRespin = m_IsAuto;
    m_IsAuto = false;
    SetRespinStep(1);
}

bool CRavudOvudidiv::HoldsForAutoDelay(int step, Passed passed) {
    const std::int64_t since = slot::nowMs() - m_LastStopTime;
    if (since > m_AutoDelay || (passed == Passed::TheDelay && since == m_AutoDelay)) return false;
    m_Directions.hold(step);
    return true;
}

// The red pig's own animation ends the step; without its picture the step stands until its 40th frame.
void CRavudOvudidiv::EndRedPigStep() {
    const bool shown = m_RedPigCell >= 0 && m_PigOverlays[static_cast<std::size_t>(m_RedPigCell)];
    if (shown || ++m_RespinFrame > kRedPigFallbackTicks - kRedPigTicks) return SetRespinStep(3);
    m_Directions.hold(kRespinRedPig);
}

// The respin's picture stands its full time; once there is none the cells spin again.
void CRavudOvudidiv::EndRespinPopupStep() {
    if (!m_RespinPopup || ++m_RespinFrame >= kRespinPopupTicks) return SetRespinStep(5);
    m_Directions.hold(kRespinPopup);
}

// A step's work comes in its first frame, the one after the step begins; the respin's picture goes as the
// last step begins.
void CRavudOvudidiv::SetRespinStep(int step) {
    if (step < 0 || step > 5 || step == m_RespinStep) return;
    m_RespinStep = step;
    m_RespinFrame = 0;
    if (step == 5) ClearRespinPopup();
    m_Directions.awaitEnd(1, [this, step] { BeginRespinStep(step); });
    m_Directions.next();
}

void CRavudOvudidiv::BeginRespinStep(int step) {
    switch (step) {
        case 2:
            ClearBettingLine();
            m_CellReels->StopReelAni();
            m_CellReels->allIconDim();
            ClearEffect();
            PlayRedPigAnimation();
            break;
        case 3: PlayRedRibbonAnimation(); break;
        case 4:
            hideWinCoin();
            ShowRespinPopup();
            break;
        default: break;
    }
}

// The step in force acts: each waits its frames, then moves on; the last one readies the respin.
void CRavudOvudidiv::ProcessRespin() {
    switch (m_Directions.current()) {
        case kRespinStart: return SetRespinStep(2);
        case kRespinRedPig: return EndRedPigStep();
        case kRespinRibbon: return SetRespinStep(4);
        case kRespinPopup: return EndRespinPopupStep();
        case kRespinSpin: return StartRespin();
        default: return;
    }
}

// The spin that follows is the respin, and costs nothing: the cells spin again in this frame. Under a popup,
// or should the machine refuse it now, its own loop starts it as soon as it may.
void CRavudOvudidiv::StartRespin() {
    m_RespinPending = false;
    m_RespinStep = 0;
    m_IsSpecialMode = true;
    m_IsAuto = m_AutoPlayBeforeRespin;
    m_Directions.next();
    FinishSpin();
    if (!CheckPopupList()) RunReel();
}

// At a respin's start every pig becomes its held form; at any other spin's the pigs are let go.
void CRavudOvudidiv::InitRespin() {
    if (m_IsSpecialMode) {
        for (int& pig : m_PigList) pig = heldCode(pig);
        DisplayPigEffectArray(false);
    } else {
        m_PigList = {};
    }
    m_RespinStep = 0;
    m_RedPigCell = -1;
}

void CRavudOvudidiv::PlayRedPigAnimation() {
    for (int cell = 0; cell < kCells; ++cell) {
        if (m_PigList[cell] != 0) DisplayPigEffect(cell, m_PigList[cell], m_PigList[cell] == RedPig);
    }
}

void CRavudOvudidiv::PlayRedRibbonAnimation() {
    for (int cell = 0; cell < kCells; ++cell) {
        const int pig = m_PigList[cell];
        if (pig == Pig || pig == YellowPig || pig == RedPig || pig == RibbonPig)
            DisplayRedRibbonEffect(cell, true, false);
    }
    PlayRedRibbonSound();
}

// The banner's animation plays once and stands on its last picture until it goes: over the pigs and their
// ribbons, under the front picture.
void CRavudOvudidiv::ShowRespinPopup() {
    ClearRespinPopup();
    m_RespinPopup =
        m_MachineLayer->addAt(slot::loadAnimation("piggy_respin", m_Folder, slot::kAnimationResolution),
                              m_Layout.box("respin").center(), kRespinBanner);
    m_RespinPopup->play();
    PlayRespinPopupSound();
}

// The pictures it stands for are let go of with it.
void CRavudOvudidiv::ClearRespinPopup() {
    if (m_RespinPopup) std::exchange(m_RespinPopup, nullptr)->removeFromParent();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    for (const char* picture : {"icon_ccbi/respin_bg.png", "icon_ccbi/respin.png"})
        frames.removeFrame(Path(picture));
    CMiscFunc::PurgeMemoryLite();
}

}  // namespace ravudovudidiv
