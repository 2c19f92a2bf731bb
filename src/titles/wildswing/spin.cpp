#include "titles/wildswing/machine.h"

namespace wildswing {

using namespace engine;

namespace {

constexpr int kPoolClearingSpin = 9;
constexpr float kPoolClearedAfter = 0.5f;
constexpr int kAutoRest = 1000;  // ms

}  // namespace

// No spin while free spins are entered or left, nor while a respin waits for its announcement; in free spins
// each spin but a respin uses one, and none starts once they are used up.
bool CWildSwing::RunReel() {
    if (m_IsSpecialMode) {
        if (!m_respinSpinPending) return false;
    } else if (m_Mode == kBetween || m_FreeSpinLeft < 0 || (m_Mode == kFreeSpins && m_FreeSpinLeft == 0)) {
        return false;
    }
    if (!CSlotBaseThreeReels::RunReel()) return false;
    if (!m_IsSpecialMode) sendEndPlayReelEffect();
    m_respinSpinPending = false;
    m_stopEvents = kReels - 1;
    if (m_Mode == kBase)
        m_SpinSoundId = PlayInstanceSound(format("snd_reel_spin_%d.mp3", CMiscFunc::SafeRandom() % 3 + 1));
    m_AutoDelay = machine().autoDelay;
    clearDisplayReel2();
    m_Wins = {};
    m_baseWin = m_multiWin = m_shownWin = 0;
    m_payoutTick = 0;
    m_ExtraToSettle = false;
    m_WinCounter->setScaleWithAlign(1.1f);
    m_Pulse = {};
    m_MachineLayer->stopActionByTag(kLineBlinkTag);
    hideWinCoin();
    ClearColorTranform(true);
    displaySmallWinMoney(0);
    if (m_Mode == kFreeSpins) {
        if (!m_IsSpecialMode) --m_FreeSpinLeft;
        displaySpinLeft(m_FreeSpinLeft);
        displaySmallBonusMoney(0);
    }
    // Half a second from the frame after the spin's start.
    if (IsPaidSpin() && m_PaidSpinCount == kPoolClearingSpin)
        after(0, [this] {
            after(kPoolClearedAfter, [this] {
                ClearIconPool();
                ClearHitIconPool();  // the column's, long gone with their respin by now
            });
        });
    return true;
}

// A respin's middle reel lands on its x2 stack.
void CWildSwing::ChangeArray(int reel, Stops& targets) {
    CSlotBaseThreeReels::ChangeArray(reel, targets);
    if (reel != 1 || !m_IsSpecialMode) return;
    AimReel(reel, kRespinStop);
    targets[reel] = RestingStop(reel);
}

// There is no jackpot, and so nothing to steer to one.
bool CWildSwing::ControlJackpotRetry(Stops& /*targets*/) { return false; }

bool CWildSwing::IsControlWinningRate() { return m_FreeSpinLeft <= 0 && m_Mode == kBase && !m_IsSpecialMode; }

// A line win, or the wild swing that brings a respin.
bool CWildSwing::CheckIfHitReel(const Stops& targets) {
    const slot::Window window = WindowAt(targets);
    return evaluateWindow(window).total() > 0 || showsWildSwing(window);
}

bool CWildSwing::CheckIfFreeSpin(const Stops& targets) {
    return scattersShown(WindowAt(targets)) >= kTriggeringScatters;
}

// Not within a second of the last stop, as a touch, nor while a respin is set: the column's slide starts that
// one (SlideColumn).
bool CWildSwing::IsCanAutoRun() {
    if (!CSlotBaseThreeReels::IsCanAutoRun() || m_Mode == kBetween || m_swingPlaying || m_IsSpecialMode)
        return false;
    return slot::nowMs() - m_LastStopTime >= kAutoRest;
}

// With `highlight`, the scatters of the last of those reels play once every reel so far shows one.
int CWildSwing::getScatterCount(int reels, bool highlight) {
    int scatters = 0;
    for (int reel = 0; reel < reels; ++reel) {
        for (int row = B; row <= T; ++row) scatters += m_Window[reel][row] == Scatter ? 1 : 0;
    }
    if (highlight && scatters >= reels) enableScatterEffect(reels - 1);
    return scatters;
}

// Each scatter in view on a reel that has just landed plays its frames once over the reel, and sounds.
void CWildSwing::enableScatterEffect(int reel) {
    for (int row = B; row <= T; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        if (const Ref<CSlotIcon> landed = CreateNewIconById(Scatter)) {
            landed->setAnchorPoint(kAnchorCenter);
            m_scatterHighlights->addChild(landed);
            SetReelPosition(*landed, {reel, row}, 0);
            landed->StartAnimationOnce();
        }
        PlayInstanceSound("snd_hit_scatter.mp3");
    }
}

void CWildSwing::StoppedSpin() {
    for (; m_stopEvents >= 0 && m_stopEvents >= m_MovingReelCount; --m_stopEvents)
        ReelStopped(kReels - 1 - m_stopEvents);
    if (m_StepsLeft != 0) return;
    // In free spins an x2 wild in view swings its stack in, from the score on.
    bool showsStack = false;
    for (int reel = 0; reel < kReels; ++reel) showsStack |= getMultiWildCount(reel, true) > 0;
    m_swingDue = m_Mode == kFreeSpins && showsStack;
    if (m_swingDue) RunSwing();
    CSlotBaseThreeReels::StoppedSpin();
}

// Each reel sounds its stop after its lights, but the middle one of a respin. In the base game scatters light
// their reel while every reel so far shows one, and the wild swing lights the middle reel (again at the last
// stop only when the scatters went out); in free spins a stack seen in part lights its reel.
void CWildSwing::ReelStopped(int reel) {
    if (m_Mode != kBase) {
        if (getMultiWildCount(reel) > 0) {
            playReelEffect(reel);
            PlayInstanceSound("snd_2stack_2xwild.mp3");
        }
    } else if (getScatterCount(reel + 1, true) > reel) {
        playReelEffect(reel);
    } else if (reel > 0) {
        sendEndPlayReelEffect();
        if (reel == 2 && isAppearWild()) playReelEffect(1);
    }
    const bool wildSwingLands = reel == 1 && isAppearWild();
    if (wildSwingLands) playReelEffect(1);
    // The stop sounds after the reel's own lights and their sounds; a respin's middle reel lands under the
    // column, silently, and the wild swing sounds last.
    if (reel != 1 || !m_IsSpecialMode) PlayInstanceSound("snd_reel_stop.mp3");
    if (wildSwingLands) PlayInstanceSound("snd_hit_wildswing.mp3");
}

// In free spins the partly shown stacks count as the whole ones they swing into.
slot::Window CWildSwing::PlayedWindow() const {
    const slot::Window played = CSlotBaseThreeReels::PlayedWindow();
    return m_Mode == kFreeSpins ? withFullStacks(played) : played;
}

// A reel stays blurred until its stop has been handled, which comes after the drawing of its last step.
// Before the first spin every reel stands plain. While the respin's column stands on the middle reel, the
// reels' drawing draws none of that reel's own symbols, those of the rows beyond the window neither.
int CWildSwing::SymbolPicture(int id, Cell cell) const {
    if (cell.reel == 1 && m_drawsReels && ShowsColumn()) return Blank;
    const bool spinning = m_SpinState == slot::SpinState::Spinning && m_StepsLeft > 0;
    const bool stopHandled = cell.reel < kReels - 1 - m_stopEvents;
    return id != Blank && spinning && !stopHandled ? id + kBlurred : id;
}

std::string CWildSwing::CurrentFeature() const {
    if (m_IsSpecialMode) return "respin";
    if (m_swingPlaying) return m_bonusStartPending ? "bonus_start" : "stack_swing";
    if (m_Mode == kFreeSpins) return "free_spins";
    return CSlotBaseThreeReels::CurrentFeature();
}

}  // namespace wildswing
