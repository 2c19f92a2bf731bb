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

BonusReel::BonusReel(Look look) : m_Look(std::move(look)) {
    m_Motion = {.framesPerStep = kFramesPerStep, .fixAtStep = 0, .bounce = slot::kShortBounce};
    m_ReelCount = 1;
    m_StripLength = static_cast<int>(m_Look.strip.size());
    m_StopStagger = kMovingSteps;
    m_StepsLeft = 0;
    const Size cell = m_Look.cell;
    m_ReelSprite = addChild(ClipRectNode::create({0, 0, cell.width, cell.height * kRows}));
    setContentSize({cell.width, cell.height * kRows});
}

void BonusReel::initReel() { DisplayReel(0); }

bool BonusReel::RunReel() {
    if (m_IsSpinning) return false;
    m_ReelOffset[0] = slot::coarseDraw(core::random()) % m_StripLength;
    StartSteps();
    m_IsSpinning = true;
    ClearColorTranform(true);
    return true;
}

void BonusReel::OnEnterFrame() { GenerateNextReel(); }

int BonusReel::RestingMiddle() const {
    if (!m_IsSpinning) return m_Result[1];
    // The jump is taken in the first step.
    const int jump = m_IsOutcomeFixed ? 0 : m_ReelOffset[0];
    return m_Look.strip[slot::wrap(RestingStop(0) + jump + 1, m_StripLength)];
}

void BonusReel::GenerateNextReel() {
    if (!m_IsSpinning || m_StepsLeft < 1) return;
    bool moved = true;
    if (NextFrame()) {
        if (IsFixingStep()) {
            m_IsOutcomeFixed = true;
            m_ReelPos[0] = slot::wrap(m_ReelPos[0] + m_ReelOffset[0], m_StripLength);
        }
        moved = AdvanceReel(0);
        CountStep();
    }
    const int bounce = m_StopCounter[0];
    const int offset =
        NextOffset(0, static_cast<int>(m_Look.cell.height), static_cast<int>(m_Look.cell.height));
    DisplayReel(offset);
    if (!moved && (bounce == 0 || bounce > std::ssize(m_Motion.bounce))) m_StepsLeft = 0;
    if (m_StepsLeft != 0) return;
    m_IsSpinning = false;
    m_Result = {SymbolAt(0), SymbolAt(1), SymbolAt(2)};
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound(m_Look.stopSound);
}

void BonusReel::ReelEnable(bool enabled) {
    m_IsEnabled = enabled;
    if (enabled) {
        m_StepsLeft = -1;
    } else {
        ClearColorTranform(false);
    }
}

CSlotIcon* BonusReel::getReelIcon(int row) const {
    return row >= 0 && row < kRows ? m_IconGrid[row] : nullptr;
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

void BonusReel::DisplayReel(int offset) {
    m_IconPool.releaseAll();
    m_IconGrid = {};
    const bool bright = m_IsSpinning || m_IsEnabled;
    for (int row = -1; row <= kRows; ++row) {
        CSlotIcon* icon = GetIconObjectByID(SymbolAt(row));
        if (!icon) continue;
        ChangeColorTranform(*icon, bright);
        icon->setPosition(Vec2{0, row * m_Look.cell.height - static_cast<float>(offset)} +
                          m_Look.cell.center() - icon->contentSize().center());
        if (row >= 0) m_IconGrid[row] = icon;
    }
    if (!m_IsSpinning) m_Result = {SymbolAt(0), SymbolAt(1), SymbolAt(2)};
}

CSlotIcon* BonusReel::GetIconObjectByID(int symbol) {
    if (CSlotIcon* icon = m_IconPool.take(symbol)) {
        icon->StopAnimation();
        return icon;
    }
    const Ref<CSlotIcon> icon = slot::makeIcon(m_Look.symbols, symbol, m_Look.folder, m_Look.cell);
    if (!icon) return nullptr;
    icon->StopAnimation();
    m_ReelSprite->addChild(icon);
    return m_IconPool.add(icon);
}
