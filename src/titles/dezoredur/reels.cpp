// The spin: the stop sounds, the scatters greeted as their reels land, and the quarterback. A quarterback on
// the first reel lights the third reel's cell in its row, holds the last three reels once the second has
// stopped, and with a running back in that row on the third reel opens the dezoredur sides for a pitchout.
#include "titles/dezoredur/machine.h"

namespace dezoredur {

using namespace engine;

namespace {

constexpr int kGlowFrames = 13;
constexpr float kDezoredurAfterSides = 0.5f;
constexpr float kSidesClosed = 0.5f;
constexpr float kPoolClearDelay = 0.5f;
constexpr Size kSideBox{120, 476};
constexpr int kRaisedOnReels = 20;
constexpr int kReelDelayMs = 1500;
constexpr int kFastReelDelayMs = 830;

enum Stage { kFirstReel = 1, kSecondReel, kThirdReel };

}  // namespace

// Not while a win is still counted in, nor while the quarterback holds the reels.
void CDezorEdur::OnSpinClick() {
    if (IsWinCounting() || m_AllWinsCounting || m_ReelDelayUntil != 0) return;
    m_SpinByTouch = true;
    CSlotBaseExt40::OnSpinClick();
    m_SpinByTouch = false;
}

bool CDezorEdur::RunReel() {
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) return false;
    if (!CSlotBaseExt40::RunReel()) return false;
    m_ReelDelayUntil = 0;
    clean_DisplayReel2();
    clean_FixedSymbol();
    clean_DirectedReelLayer();
    m_ReelsExpected = kReels - 1;
    ClearColorTranform(true);
    m_BonusWildCount = 0;
    m_AllWinsActive = false;
    m_AllWinsMultiplier = 1;
    if (m_FreeSpinMode) {
        m_FreeSpinLeft = std::max(m_FreeSpinLeft - 1, 0);
        showBonusSpinLeft();
        return true;
    }
    // The half seconds below count from the spin's start: from the frame after a touch that starts it.
    if (std::exchange(m_PitchoutActive, false)) {
        reelSideClose(m_SpinByTouch);
        removePitchout();
    }
    if (m_PaidSpinCount != 1) {
        const auto clearPool = [this] { after(kPoolClearDelay, [this](float) { ClearIconPool(); }); };
        if (m_SpinByTouch)
            after(0, [clearPool](float) { clearPool(); });
        else
            clearPool();
    }
    return true;
}

// The hold is a time from its start, seen to be over at the end of the first frame past twice its length.
// Steps that a popup kept from going by are not taken after it: the held reels jump on by them, and so
// still come to rest where they were aimed.
void CDezorEdur::GenerateNextReel() {
    CSlotBaseExt40::GenerateNextReel();
    if (m_ReelDelayUntil > 0 && slot::nowMs() - m_ReelDelayUntil > m_ReelDelayMs) {
        m_ReelDelayUntil = 0;
        if (m_HoldSteps > 0) HoldReels(-m_HoldSteps);
    }
}

// The jackpot symbols and the bonus wilds pass over their neighbours.
void CDezorEdur::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBaseExt40::DisplayReel(stops, offsets);
    for (const auto& child : m_IconLayer->children()) {
        if (!child->isVisible()) continue;  // most of the pool, and a cast costs more than a look
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (icon && (icon->m_Id == Jackpot || icon->m_Id >= BonusWild)) icon->setZOrder(kRaisedOnReels);
    }
}

// The stop sound, four steps before the reel stands; its bounce is readied with it.
void CDezorEdur::SetReelStatusArray(int reel) {
    if (ArmBounce(reel)) PlaySound("spin_stop.mp3");
}

// On the first reel always; on the third with two scatters so far, on the fifth with three.
void CDezorEdur::EnableScatterEffect(int reel, int scatters) {
    const bool greets = reel == 0 || (reel == 2 && scatters >= 2) || (reel == 4 && scatters >= 3);
    if (!greets || scatters < 1) return;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        CSlotIcon* effect = m_ScatterEffects[reel];
        setPositionIconReel(*effect, reel, row);
        effect->setVisible(true);
        effect->StartAnimationOnce();
        PlaySound("scatter.mp3");
    }
}

// Stage k: the first k reels stand. True when the quarterback does something at this stage.
bool CDezorEdur::checkReelQuarterBack(int stage, bool checkOnly) {
    const int row = quarterbackRow(m_Window);
    const int pitchout = pitchoutRow(m_Window);
    if (stage == kThirdReel && pitchout >= 0) {
        if (checkOnly) return true;
        setPositionIconReel(*m_RunningStartupIcon, kRunningBackReel, pitchout);
        m_RunningStartupIcon->setVisible(true);
        m_RunningStartupIcon->StartAnimation();
        stopAndRemove(m_ReelDelayGlow);
        if (m_FreeSpinMode) return true;
        makeReelSideOpen();
        after(kDezoredurAfterSides, [this](float) { makeReelDezorEdur(); });
        PlaySound("runningBackMatching.mp3");
        return true;
    }
    if (row < 0) return false;
    switch (stage) {
        case kFirstReel:
            if (checkOnly) return true;
            setPositionIconReel(*m_QuarterStartupIcon, kQuarterbackReel, row);
            m_QuarterStartupIcon->setVisible(true);
            m_QuarterStartupIcon->StartAnimation();
            showReelDelayEffects(kRunningBackReel, row);
            return true;
        case kSecondReel:
            if (checkOnly) return true;
            // Counted in steps: the held reels still come to rest where steering tested them.
            HoldReels();
            m_ReelDelayMs = m_IsFastSpin ? kFastReelDelayMs : kReelDelayMs;
            m_ReelDelayUntil = slot::nowMs() + m_ReelDelayMs;
            CountFeature("quarterback_hold");
            PlaySound("delayReel.mp3");
            PlaySound("delayReel2.mp3");
            return true;
        case kThirdReel:
            if (!checkOnly) stopAndRemove(m_ReelDelayGlow);
            return false;
        default: return !checkOnly;  // from the fourth reel on the quarterback only stands there
    }
}

void CDezorEdur::showReelDelayEffects(int reel, int row) {
    stopAndRemove(m_ReelDelayGlow);
    auto glow = CSlotIconTwoAni::create(m_Folder, "icon_dezoredur_glow_appear", "icon_dezoredur_glow_turn",
                                        kGlowFrames, 0);
    setPositionIconReel(*glow, reel, row);
    m_ReelDelayGlow = m_EffectLayer->addChild(glow);
    m_ReelDelayGlow->StartIncreaseAnimation();
    PlaySound("quaterBackAppear.mp3");
}

void CDezorEdur::makeReelSideOpen() {
    const auto open = [this](CSlotIconCcbi2*& side, const char* name, std::string_view box) {
        if (!side) {
            side = m_MachineLayer->addAt(CSlotIconCcbi2::create(m_Folder, name, 0, kSideBox),
                                         m_Layout.box(box).center(), kSideDepth);
            side->setAnchorPoint(kAnchorCenter);
            side->setVisible(false);
        }
        side->setVisible(true);
        side->StartAnimation();
    };
    open(m_ReelSideLeft, "dezoredur_left", "reelSideLeft");
    open(m_ReelSideRight, "dezoredur_right", "reelSideRight");
}

void CDezorEdur::makeReelDezorEdur() {
    const auto open = [this](CSlotIcon*& icon, std::string_view box) {
        if (!icon) {
            icon = m_MachineLayer->addAt(CSlotIcon::create(m_Folder, "dezoredur", 0),
                                         m_Layout.box(box).center(), kSideDepth + 1);
            icon->setAnchorPoint(kAnchorCenter);  // on its rail, as the box has it
            icon->setVisible(false);
        }
        icon->setVisible(true);
        icon->StartAnimation();
    };
    open(m_DezoredurLeft, "dezoredurLeft");
    open(m_DezoredurRight, "dezoredurRight");
}

void CDezorEdur::reelSideClose(bool fromNextFrame) {
    removeReelDezorEdur();
    removeReelSide();
    makeReelSideClose();
    const auto removeClosed = [this] { after(kSidesClosed, [this](float) { removeReelSide(); }); };
    if (fromNextFrame)
        after(0, [removeClosed](float) { removeClosed(); });
    else
        removeClosed();
}

void CDezorEdur::makeReelSideClose() {
    const auto close = [this](CSlotIconCcbi2*& side, const char* name, std::string_view box) {
        side = m_MachineLayer->addAt(CSlotIconCcbi2::create(m_Folder, name, 0, kSideBox),
                                     m_Layout.box(box).center(), kSideDepth);
        side->setAnchorPoint(kAnchorCenter);
        side->StartAnimationOnce();
    };
    close(m_ReelSideLeft, "dezoredur_left2", "reelSideLeft");
    close(m_ReelSideRight, "dezoredur_right2", "reelSideRight");
}

void CDezorEdur::removeReelSide() {
    stopAndRemove(m_ReelSideLeft);
    stopAndRemove(m_ReelSideRight);
}

void CDezorEdur::removeReelDezorEdur() {
    const bool shown = m_DezoredurLeft || m_DezoredurRight;
    stopAndRemove(m_DezoredurLeft);
    stopAndRemove(m_DezoredurRight);
    if (shown) removeCache(m_Folder, "dezoredur");
}

// A stage for each reel that stops moving: its scatters, and on the first three reels the quarterback. Once
// the last reel has settled: the pitchout when there is one, and then the scoring.
void CDezorEdur::StoppedSpin() {
    while (m_ReelsExpected >= 0 && kReels - LandedReelCount() <= m_ReelsExpected) {
        const int stage = kReels - m_ReelsExpected--;
        Scatter_CountFunc(stage);
        if (stage <= kThirdReel) checkReelQuarterBack(stage, false);
    }
    if (m_StepsLeft != 0) return;
    m_ReelsStoppedAt = slot::nowMs();
    if (!PreCalculate()) return CSlotBaseExt40::StoppedSpin();
}

}  // namespace dezoredur
