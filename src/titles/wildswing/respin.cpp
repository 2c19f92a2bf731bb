// The wild swing: the symbol on the middle reel is shown, a banner plays, a respin is announced, and while it
// runs a column of three x2 wilds slides down onto the middle reel, where the respin lands its x2 stack.
#include "titles/wildswing/machine.h"

#include "engine/director.h"

namespace wildswing {

using namespace engine;

namespace {

// Frames from the win's presentation to the swing, the score's own frame counting as the first; they run on
// while an extra counts in or a popup is open.
constexpr int kSwingAfterWin = 198;  // of the win's lines first
constexpr int kSwingAfterBigWin = 469;
constexpr int kSwingAfterNoWin = 9;
constexpr int kAnnounceAfter = 101;
constexpr int kAnnounceAfterWin = 29;  // more
// The column moves once its tick, 1 as the respin is armed, passes this.
constexpr int kColumnAfter = 10;
constexpr int kLastSubStep = 13;    // a row's move shows sub-steps 0 to 13, 5 points apart
constexpr int kColumnRows = 6;      // the column's entries drawn at once, rows 4 down to -1
constexpr float kX2WildPitch = 72;  // an x2 wild stack's sprites stand this far apart, round the middle row

}  // namespace

// The column from the top down: the stack, then the middle reel's rows 4 to 0 as they stand.
void CWildSwing::makeSwingEffectReel() {
    const bool middleRow = m_Window[1][M] == WildSwing;
    m_swingColumn = {Blank, X2Wild, X2Wild, X2Wild};
    if (middleRow) m_swingColumn.push_back(Blank);
    m_swingStepsLeft[1] = middleRow ? 5 : 4;
    for (int row = 4; row >= 0; --row) m_swingColumn.push_back(m_Window[1][row]);
}

// The swing is timed from the win's presentation, not from the balance, and comes on its frame under a popup
// too, a big win's included.
void CWildSwing::ScheduleWildSwing() {
    const int swingAfter = m_ScoredWin <= 0                  ? kSwingAfterNoWin
                           : CheckBigHitMission(m_ScoredWin) ? kSwingAfterBigWin
                                                             : kSwingAfterWin;
    const std::uint64_t swingAt = m_WinShownFrame + swingAfter;
    m_Steps.until([swingAt] { return engine::Director::instance().frameCount() >= swingAt; }).runsOn();
    m_Steps
        .then([this] {
            PlayInstanceSound("snd_spin_wildswing.mp3");
            sendEndPlayReelEffect();
            playReelEffect(1);
            hideWinCoin();
            ClearBettingLine();
            // The won symbols stop playing: the reels stand dimmed, none of them lit.
            m_HitList.clear();
            DisplayWindow(kOpaque);
            ClearColorTranform(false);
            playSpecificIcon(WildSwing);
            if (m_Mode == kBase) playWildSwing();
            CountFeature("wild_swing");
        })
        .runsOn();
    // From the swing on the respin's ticks run on under a popup.
    m_Steps.waitFrames(kAnnounceAfter + (m_ScoredWin > 0 ? kAnnounceAfterWin : 0))
        .runsOn()
        .then([this] { playRespin(); })
        .runsOn();
    // The respin is armed on the frame's tick (OnEnterFrame); the spin is over in the frame before the column
    // moves.
    m_Steps.until([this] { return m_columnTick >= kColumnAfter; }).runsOn();
}

// On the first tick after the announcement's notice was heard, in the frame that brought it: the wild
// swing's picture goes, and the column's tick starts.
void CWildSwing::ArmRespin() {
    m_respinHeard = false;
    clearDisplayReel2();
    m_respinSpinPending = true;
    m_columnTick = 1;
}

// Only the framework's part of the frame rests under a popup: the extra's show, the counter's pulse and the
// column's slide run on after it, as the free spins' stacks do in their steps.
void CWildSwing::OnEnterFrame() {
    CSlotBaseThreeReels::OnEnterFrame();
    IncreaseMultiMoney();
    winCoin_Pumping();
    ShowExtraWin();
    if (m_respinHeard) ArmRespin();
    // The respin spins from the column's second step, or as a popup held over that closes (the column may
    // be at rest by then); a spin refused is tried again on the next frame.
    if (m_respinSpinPending && (m_columnTick > kColumnAfter || m_columnTick == 0) && !CheckPopupList())
        RunReel();
    if (m_columnTick > 0 && ++m_columnTick > kColumnAfter) SlideColumn();
}

// While the column stands on the middle reel, the reels' drawing leaves that reel out, the rows beyond the
// window too. A drawing at rest (the swing's dimmed window) still shows it.
void CWildSwing::DisplayReel(const Stops& stops, const Offsets& offsets) {
    m_drawsReels = true;
    CSlotBaseThreeReels::DisplayReel(stops, offsets);
    m_drawsReels = false;
    if (ShowsColumn()) HideColumnReel();
}

void CWildSwing::HideColumnReel() {
    for (int row = 0; row < kRows; ++row) {
        if (CSlotIcon* icon = IconAt({1, row})) icon->setVisible(false);
    }
}

// One step of the column's slide: a row's move every 14 frames, drawn 5 points lower a frame, until the
// column's stack covers the pay rows.
void CWildSwing::SlideColumn() {
    if (m_swingSubStep >= kLastSubStep && std::ssize(m_swingColumn) > kColumnRows) {
        m_swingColumn.pop_back();
        --m_swingStepsLeft[1];
        m_swingSubStep = 0;
    } else {
        ++m_swingSubStep;
    }
    if (std::ssize(m_swingColumn) <= kColumnRows) m_columnTick = 0;
    // The other reels are drawn again on their cells, over the respin's own step: while the column slides
    // they stand at their stops. At rest they stand there already, as they were dimmed.
    if (m_StepsLeft > 0)
        RedisplayReel();
    else
        HideColumnReel();
    swingWildEffect(setSwingOffset({0, 2, 0}, m_swingSubStep, true));
}

void CWildSwing::swingWildEffect(const Offsets& offsets) {
    clearDisplayReel3();
    const int n = static_cast<int>(m_swingColumn.size());
    for (int i = 0; i < kColumnRows && n - kColumnRows + i >= 0; ++i) {
        const int id = m_swingColumn[n - kColumnRows + i];
        if (id == Blank) continue;
        CSlotIcon* icon = GetHitIconObjectByID(id, false);
        if (!icon) continue;
        SetReelPosition(*icon, {1, 4 - i}, offsets[1]);
    }
}

void CWildSwing::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseThreeReels::reelIconSetting(icon, layer, cell, offset);
    SetReelPosition(icon, cell, offset);
}

void CWildSwing::SetReelPosition(CSlotIcon& icon, Cell cell, int offset) {
    Vec2 at = m_Layout.cellInWindow(cell) - Vec2{0, static_cast<float>(offset)};
    if (icon.m_Id == X2Wild) at.y += static_cast<float>(cell.row - M) * (kX2WildPitch - m_Layout.pitch().y);
    adjustIconPosition(icon, at);
}

void CWildSwing::adjustIconPosition(CSlotIcon& icon, Vec2 at) {
    const Size size = icon.contentSize();
    const Vec2 anchor = icon.anchorPoint();
    icon.setPosition(at - Vec2{size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y)});
}

void CWildSwing::clearDisplayReel3() {
    for (const auto& icon : m_hitIcons) {
        icon->StopAnimation();
        icon->stopAllActions();
        icon->setVisible(false);
    }
}

CSlotIcon* CWildSwing::GetHitIconObjectByID(int id, bool animate) {
    for (const auto& icon : m_hitIcons) {
        if (icon->m_Id == id && !icon->isVisible()) {
            icon->setVisible(true);
            return icon.get();
        }
    }
    Ref<CSlotIcon> icon = CreateNewIconById(id);
    if (!icon) return nullptr;
    icon->setAnchorPoint(kAnchorCenter);
    m_swingColumnNode->addChild(icon);
    if (animate) icon->StartAnimation();
    m_hitIcons.push_back(icon);
    return icon.get();
}

// The column's sprites go with the settled respin.
void CWildSwing::ClearHitIconPool() {
    for (const auto& icon : m_hitIcons) icon->removeFromParent();
    m_hitIcons.clear();
    m_swingColumn.clear();
}

void CWildSwing::playWildSwing() { m_effect->playWildSwing(); }

void CWildSwing::stopWildSwing() {
    m_effect->onDelayExitWildSwing();
    m_effect->stopWilSwing();
}

void CWildSwing::playRespin() {
    PlayInstanceSound("snd_alarm_respin.mp3");
    m_effect->playRespin();
}

void CWildSwing::onRespinDone() {
    m_effect->stopRespin();
    // A notice comes before the frame's tick, which arms the respin.
    if (m_IsSpecialMode) m_respinHeard = true;
}

}  // namespace wildswing
