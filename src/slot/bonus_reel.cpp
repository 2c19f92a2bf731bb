/*
 * Runs one strip of symbols through a spin, a frame at a time, and keeps the rows it stops on.
 * RunReel draws a jump and starts the steps, and ChangeArray takes the jump in the fixing step, so
 * the resting place can be worked out while the reel still turns. Each frame rebuilds m_Strip from
 * the look, patched with the cells in m_Shown, before the reel moves and is drawn with pooled
 * icons. Results are read from the look's own strip, without the patch.
 */
#include "slot/bonus_reel.h"

#include "core/random.h"
#include "core/sound.h"
#include "slot/rules/steering.h"

using namespace engine;

namespace {

constexpr int kDimmed = 51;
constexpr int kBright = 255;
constexpr Color kGrey{204, 204, 204};

}  // namespace

// m_Strip is filled from m_Look, not from the parameter, which has been moved from by then; m_Look
// therefore has to be declared first.
BonusReel::BonusReel(Look look) : m_Look(std::move(look)), m_Strip(m_Look.strip.begin(), m_Look.strip.end()) {
    m_Motion = m_Look.motion;
    m_ReelCount = 1;
    m_StripLength = static_cast<int>(m_Look.strip.size());
    m_StopStagger = m_Look.movingSteps;
    m_StepsLeft = 0;
    const Size cell = m_Look.cell;
    const auto rows = static_cast<float>(m_Look.rows);
    m_ReelSprite = addChild(ClipRectNode::create({0, 0, cell.width, cell.height * rows}));
    setContentSize({cell.width, cell.height * rows});
}

Ref<BonusReel> BonusReel::create(Look look) {
    Ref<BonusReel> reel = make<BonusReel>(std::move(look));
    return reel->init() ? reel : nullptr;
}

bool BonusReel::init() {
    setTouchEnabled(true);
    return true;
}

void BonusReel::initReel() { DisplayReel(0); }

void BonusReel::initReel(int position) {
    m_ReelPos[0] = slot::wrap(position, m_StripLength);
    DisplayReel(0);
}

bool BonusReel::RunReel() {
    if (m_IsSpinning) return false;
    // The strip must not be empty, as the draw is taken modulo its length.
    m_ReelOffset[0] = slot::coarseDraw(core::random()) % m_StripLength;
    StartSteps();
    if (!m_RestRows.empty()) {
        m_ShownAt = m_ReelPos[0];
        m_Shown.clear();
        // Row -1 lies below the window, so with three rows five cells are kept, for rows -1 to 3;
        // three rows from ShowAtRest fill 0 to 2 and the strip supplies the others.
        for (int row = -1; row <= m_Look.rows; ++row) {
            const bool drawn = row >= 0 && row < std::ssize(m_RestRows);
            m_Shown.push_back(drawn ? m_RestRows[static_cast<std::size_t>(row)] : SymbolAt(row));
        }
        m_RestRows.clear();
        UpdateReelArray();
    }
    m_IsSpinning = true;
    ClearColorTranform(true);
    return true;
}

bool BonusReel::RunReelTo(int stop) {
    if (!RunReel()) return false;
    // Replaces the drawn jump. On a strip of 20 with a resting stop of 15, stop 3 gives -12,
    // wrapped to 8, and 15 + 8 comes round to 3.
    m_ReelOffset[0] = slot::wrap(stop - RestingStop(0), m_StripLength);
    return true;
}

void BonusReel::OnEnterFrame() {
    UpdateReelArray();
    GenerateNextReel();
}

BonusReel::Result BonusReel::RestingResult() const {
    if (!m_IsSpinning) return m_Result;
    // The jump is taken in the first step after the wind-up.
    const int jump = m_IsOutcomeFixed ? 0 : m_ReelOffset[0];
    return RowsAt(RestingStop(0) + jump);
}

BonusReel::Result BonusReel::RowsAt(int position) const {
    Result rows(m_Look.rows);
    for (int row = 0; row < m_Look.rows; ++row)
        rows[row] = m_Look.strip[slot::wrap(position + row, m_StripLength)];
    return rows;
}

// The look's strip again, with what the reel showed before its jump standing where the jump took it.
void BonusReel::UpdateReelArray() {
    m_Strip.assign(m_Look.strip.begin(), m_Look.strip.end());
    // m_Shown[0] belongs to row -1. An empty m_Shown gives the signed bound -1 and so no pass.
    for (int row = -1; row < std::ssize(m_Shown) - 1; ++row)
        m_Strip[slot::wrap(m_ShownAt + row, m_StripLength)] = m_Shown[row + 1];
}

void BonusReel::ChangeArray(int reel) {
    m_IsOutcomeFixed = true;
    const int from = m_ReelPos[reel];
    m_ReelPos[reel] = slot::wrap(from + m_ReelOffset[reel], m_StripLength);
    if (!m_Look.startsFromShown) return;
    m_ShownAt = m_ReelPos[reel];
    m_Shown.clear();
    // Reads m_Strip, still patched with the earlier m_Shown, so rows handed to ShowAtRest can be
    // carried over the jump too.
    for (int row = -1; row <= m_Look.rows; ++row)
        m_Shown.push_back(m_Strip[slot::wrap(from + row, m_StripLength)]);
    UpdateReelArray();
}

void BonusReel::GenerateNextReel() {
    if (!m_IsSpinning || m_StepsLeft < 1) return;
    // A frame between steps leaves this true, so that it doesn't pass for a step without movement.
    bool moved = true;
    if (NextFrame()) {
        if (IsFixingStep()) ChangeArray(0);
        moved = AdvanceReel(0);
        SetReelStatusArray(0);
        DecreaseReelSpinCount();
    }
    float offset = 0;
    const bool goesOn = SetOffsetArray(offset, moved);
    DisplayReel(offset);
    if (!goesOn) m_StepsLeft = 0;
    StoppedSpin();
}

// Nothing is readied ahead: a bouncing reel's bounce starts as it lands, its first frame still at rest.
void BonusReel::SetReelStatusArray(int /*reel*/) {}

void BonusReel::DecreaseReelSpinCount() { CountStep(); }

// This frame's offset; false once the spin is over. A reel that slides a cell over each step slides it by
// an even share a frame, to the fraction of a point, rather than by whole points that lag behind.
bool BonusReel::SetOffsetArray(float& offset, bool moved) {
    // Taken before NextOffset is called, so `settled` judges the count from before that call.
    const int bounce = m_StopCounter[0];
    const auto pitch = static_cast<int>(m_Look.cell.height);
    const bool slides =
        IsReelRunning(0) && !IsWindingUp() && m_Motion.speedDivisor == 0 && m_Motion.scrollPitch == 0;
    offset = static_cast<float>(NextOffset(0, pitch, pitch));
    // Frame 5 of 15 with a cell height of 90 gives an offset of 30.
    if (slides)
        offset = static_cast<float>(m_FramePhase) * m_Look.cell.height /
                 static_cast<float>(m_Motion.framesPerStep);
    // With three entries in the bounce, a count of 4 is the first that is settled.
    const bool settled = bounce > std::ssize(m_Motion.bounce);
    return m_Look.bounces ? IsReelRunning(0) || !settled : moved || (bounce != 0 && !settled);
}

void BonusReel::StoppedSpin() {
    if (m_StepsLeft != 0) return;
    m_IsSpinning = false;
    m_Shown.clear();
    m_Strip.assign(m_Look.strip.begin(), m_Look.strip.end());
    m_Result = RowsAt(m_ReelPos[0]);
    if (m_Look.stopSound.empty()) return;
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound(m_Look.stopSound);
}

void BonusReel::ReelEnable(bool enabled) {
    m_IsEnabled = enabled;
    if (enabled) {
        // Being below 1, this keeps GenerateNextReel idle. Enabling doesn't brighten the icons
        // here; the next DisplayReel does, through m_IsEnabled.
        m_StepsLeft = -1;
    } else {
        ClearColorTranform(false);
    }
}

CSlotIcon* BonusReel::getReelIcon(int row) const {
    return row >= 0 && row < m_Look.rows ? m_IconGrid[row] : nullptr;
}

void BonusReel::getReelIconArr(std::span<IconRow> icons) const {
    if (icons.empty()) return;
    for (int row = 1; row < kMostRows; ++row) {
        if (m_IconGrid[row]) icons[0][row] = m_IconGrid[row];
    }
}

void BonusReel::StopReel() {
    m_IconPool.forEach([](CSlotIcon& icon) { icon.StopAnimation(); });
}

void BonusReel::ClearColorTranform(bool bright) {
    m_IconPool.forEach([bright](CSlotIcon& icon) { ChangeColorTranform(icon, bright); });
}

void BonusReel::ChangeColorTranform(CSlotIcon& icon, bool bright) {
    icon.setOpacity(bright ? kBright : kDimmed);
    icon.setColor(bright ? kWhite : kGrey);
}

void BonusReel::DisplayReel(float offset) {
    // The pool takes back all icons first, so the grid's old pointers no longer hold and are
    // filled anew below.
    ClearReel();
    m_IconGrid = {};
    const bool bright = m_IsSpinning || m_IsEnabled;
    const bool marks = m_IsSpinning && !IsWindingUp();
    // One row beyond each end is drawn because the offset can bring it into view: at a cell height
    // of 90 and an offset of 30, the cell of row 3 starts at 240 in a window of 270.
    for (int row = -1; row <= m_Look.rows; ++row) {
        const int plain = SymbolAt(row);
        const int symbol = marks && row == m_MarkedRow && plain < m_Mark ? plain + m_Mark : plain;
        CSlotIcon* icon = GetIconObjectByID(symbol);
        // A symbol without an icon leaves its cell empty.
        if (!icon) continue;
        ChangeColorTranform(*icon, bright);
        icon->setPosition(Vec2{0, row * m_Look.cell.height - offset} + m_Look.cell.center() -
                          icon->contentSize().center());
        if (row >= 0 && row < kMostRows) m_IconGrid[row] = icon;
    }
    if (!m_IsSpinning) m_Result = RowsAt(m_ReelPos[0]);
}

CSlotIcon* BonusReel::GetIconObjectByID(int symbol) {
    if (CSlotIcon* icon = m_IconPool.take(symbol)) {
        // An icon from the pool may still carry an animation from its last use, so it is stopped
        // before it is shown again.
        icon->StopAnimation();
        return icon;
    }
    const Ref<CSlotIcon> icon = slot::makeIcon(m_Look.symbols, symbol, m_Look.folder, m_Look.cell);
    if (!icon) return nullptr;
    icon->StopAnimation();
    m_ReelSprite->addChild(icon);
    return m_IconPool.add(icon);
}
