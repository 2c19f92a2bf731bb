// The sixth reel: it moves only after a spin that won on lines, six symbols, while the line win counts; its
// stop multiplies each winning line by the value level with the line's cell on the fifth reel.
#include "titles/rezidadezar2/machine.h"

namespace rezidadezar2 {

using namespace engine;

namespace {

constexpr slot::SymbolArt kMultiplyArt[]{
    {2, "icon_multiplier_x2"},      {3, "icon_multiplier_x3"},      {6, "icon_multiplier_x6"},
    {8, "icon_multiplier_x8"},      {12, "icon_respin_x2_hit"},     {13, "icon_respin_x3_hit"},
    {16, "icon_respin_x6_hit"},     {18, "icon_respin_x8_hit"},     {102, "icon_respin_x2_respin"},
    {103, "icon_respin_x3_respin"}, {106, "icon_respin_x6_respin"}, {108, "icon_respin_x8_respin"},
};
constexpr int kRespinForm = 90;  // a marked value's picture when the respin starts: 12 shows as 102
// The sixth reel counts two steps at a time, so its wind-up pulls back twice as far at each.
constexpr int kMultiplyWindUp = 4;
constexpr int kMultiplyWindUpPull = 12;
constexpr double kPumped = 1.35;

// The reel of its own counts its rows from the bottom.
int reelRow(int row) { return kMultiplyRows - 1 - row; }

}  // namespace

void CRezidaDezar2::BuildMultiplyReel() {
    const Rect box = m_Layout.box("multiplyReel");
    const BonusReel::Look look{.folder = m_Folder,
                               .strip = kMultiplyReelStrip,
                               .symbols = kMultiplyArt,
                               .cell = m_Layout.cell,
                               .rows = kMultiplyRows,
                               .movingSteps = kMultiplySteps,
                               .motion = {.windUpSteps = kMultiplyWindUp,
                                          .windUpPull = kMultiplyWindUpPull,
                                          .fixAtStep = 0,
                                          .speedDivisor = slot::ReelMotion::kUsualFramesPerStep,
                                          .bounce = slot::kLongBounce,
                                          .framePhaseRunsOn = true},
                               .startsFromShown = true,
                               .bounces = true};
    m_MultiplyReel = m_MachineLayer->addAt(BonusReel::create(look), box.origin(), slot::kReelsDepth);
    m_MultiplyOverLayer = m_MachineLayer->addAt(Node::create(), box.origin(), slot::kReelsDepth);
    m_MultiplyReel->ReelEnable(true);
    m_MultiplyReel->initReel(multiplyReelPosition(0));
}

// The marker goes with this spin's draw: never with three scatters or more.
void CRezidaDezar2::UpdateMultiplyReel() {
    const bool marks = m_RespinDraw < kRespinChance && m_ScatterCount < kScatterThreshold && m_RespinRow >= 0;
    m_MultiplyReel->MarkRow(marks ? std::optional(reelRow(m_RespinRow)) : std::nullopt, kRespinMark);
}

void CRezidaDezar2::ChangeMultiplyReel() {
    m_MultiplyPos = slot::wrap(m_MultiplyPos + CMiscFunc::GetRandomIntUnder(kStripLength), kStripLength);
    m_MultiplyStopPos = slot::wrap(m_MultiplyPos + kMultiplySteps, kStripLength);
}

void CRezidaDezar2::SetMultiplyReelPreCalculate() {
    m_MultiplyResult = multiplyValuesAt(m_MultiplyStopPos);
    if (CheckIfJackpot_RespinCheck()) m_RespinDraw = 100;
    if (m_RespinDraw < kRespinChance && m_ScatterCount < kScatterThreshold && m_RespinRow >= 0)
        m_MultiplyResult[m_RespinRow] += kRespinMark;
}

bool CRezidaDezar2::CheckIfJackpot_RespinCheck() const {
    return jackpotForMarker(m_PredictedWindow, m_IsPartyMachine);
}

// Started by the scoring when the spin won on lines.
void CRezidaDezar2::RunMultiplyReel() {
    m_MultiplySpinning = true;
    m_MultiplyOverLayer->removeAllChildren();
    m_MultiplyReel->setVisible(true);
    UpdateMultiplyReel();
    // It starts from what it showed, a mark included.
    m_MultiplyReel->ShowAtRest({m_MultiplyWindow.rbegin(), m_MultiplyWindow.rend()});
    m_MultiplyReel->RunReelTo(multiplyReelPosition(m_MultiplyStopPos));
}

void CRezidaDezar2::GenerateMultiplyNextReel() {
    if (!m_MultiplySpinning) return;
    m_MultiplyReel->OnEnterFrame();
    StoppedSpinMultiplyReel();
}

void CRezidaDezar2::ClearReelMultiply() { m_MultiplyReel->setVisible(false); }

Vec2 CRezidaDezar2::MultiplyCell(int row) const {
    return Vec2{0, reelRow(row) * m_Layout.cell.height} + m_Layout.cell.center();
}

// The four values at rest, top row first. Unless plain, the rows that won loop and the others are dimmed;
// in the respin form only a hit marked row loops.
void CRezidaDezar2::LastDisplayReelMultiply(const std::array<int, kMultiplyRows>& values,
                                            const std::vector<int>& hitRows, bool respinForm, bool plain) {
    ClearReelMultiply();
    m_MultiplyOverLayer->removeAllChildren();
    for (int row = 0; row < kMultiplyRows; ++row) {
        const int value = respinForm && values[row] > kRespinMark ? values[row] + kRespinForm : values[row];
        const Ref<CSlotIcon> icon = GetIconObjectMultiplyByID(value);
        if (!icon) continue;
        icon->setPosition(MultiplyCell(row) - icon->contentSize().center());
        const bool hit = std::ranges::find(hitRows, row) != hitRows.end();
        if (!plain) {
            if (hit && (!respinForm || value > kWildBase)) {
                icon->StartIncreaseAnimation(kLoopFrame);
            } else {
                icon->StopAnimation();
                icon->setOpacity(kDimmed);
            }
        }
        m_MultiplyOverLayer->addChild(icon);
    }
}

Ref<CSlotIcon> CRezidaDezar2::GetIconObjectMultiplyByID(int value) const {
    return slot::makeIcon(kMultiplyArt, value, m_Folder, m_Layout.cell);
}

// Once, when the reel has come to rest: the multipliers join the count.
void CRezidaDezar2::StoppedSpinMultiplyReel() {
    if (m_MultiplyReel->IsSpinning()) return;
    m_MultiplySpinning = false;
    LastDisplayReelMultiply(m_MultiplyResult, m_MultiplyHitRows, false, false);
    // The run has taken it to its stop, from which the next spin's start is drawn.
    m_MultiplyPos = m_MultiplyStopPos;
    m_MultiplyWindow = m_MultiplyResult;
    m_SavedMultiplyPos = m_MultiplyPos;
    if (!m_MultiplyHitRows.empty()) play6thReelHitSound();
    m_CountUp.add(m_MultiplyBonusWin);
    m_IsMultiplied = true;
    m_Pulse.target = kPumped;
    if (!m_IsJackpotWin && m_PayoutEffect) {
        m_PayoutEffect->setVisible(true);
        m_PayoutEffect->StartAnimationOnce(kLoopFrame);
        playMultiplePayoutSound();
    }
    calCoinDesc();
}

}  // namespace rezidadezar2
