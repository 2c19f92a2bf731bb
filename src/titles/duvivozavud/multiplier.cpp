#include <numeric>
#include <utility>

#include "titles/duvivozavud/machine.h"

namespace duvivozavud {

using namespace engine;

namespace {

constexpr int kReelDepth = 3;
constexpr int kRowEffectDepth = slot::kReelsDepth;  // with the drawn lines, beneath the line numbers
constexpr float kRowEffectSeconds = 3;

}  // namespace

void CSlotDuvivoZavud::BuildMultiplierReel() {
    const Rect box = m_Layout.box("multiplierReel");
    m_MultiplierLayer =
        m_MachineLayer->addAt(ClipRectNode::create({0, 0, box.width, box.height}), box.origin(), kReelDepth);
    m_RowEffects = m_MachineLayer->addAt(Node::create(), box.origin(), kRowEffectDepth);
    DisplayMultiplierReel();
}

// The score comes with the end of the first line's light (InitPost), whether or not the reel has stood by
// then: its last step only falls back, so the row it will stand on is known. The rows' bursts wait for it to
// stand. The light's end is told under a popup too, while the reel waits for the popup to close.
Money CSlotDuvivoZavud::SpinMultiplierReel() {
    PlayAlone(Path("sound/hit.mp3"));
    CountFeature("multiplier_reel");
    m_Multiplier = MultiplierReel::launch(core::random());
    m_RowBonus = rowBonus(m_Wins, m_Multiplier.atRest());
    m_IsLineEffectPending = true;
    m_IsMultiplierTurning = true;
    m_Steps.until([this] { return !m_IsLineEffectPending; }).runsOn();
    m_MultiplierBonus = std::reduce(m_RowBonus.begin(), m_RowBonus.end()) * m_LineBet;
    return m_MultiplierBonus;
}

// The sixth reel moves from the frame after the one that starts it.
void CSlotDuvivoZavud::GenerateNextReel() {
    const bool turning = m_IsMultiplierTurning;
    CSlotBaseFruit::GenerateNextReel();
    if (!turning) return;
    m_Multiplier.tick();
    DisplayMultiplierReel();
    if (m_Multiplier.stepsLeft > 0) return;
    m_IsMultiplierTurning = false;
    ShowDueRowEffects();
}

void CSlotDuvivoZavud::DisplayMultiplierReel() {
    const int scroll =
        m_Multiplier.subStep * static_cast<int>(m_Layout.pitch().y) / MultiplierReel::kFramesPerStep;
    m_MultiplierIcons.releaseAll();
    for (int row = -1; row <= kRows; ++row)
        reelIconSetting(*GetMultiplierIconByID(m_Multiplier.symbol(row), false), *m_MultiplierLayer, {0, row},
                        scroll);
}

CSlotIcon* CSlotDuvivoZavud::GetMultiplierIconByID(int id, bool animate) {
    CSlotIcon* icon = m_MultiplierIcons.take(id);
    if (!icon) icon = m_MultiplierIcons.add(CreateNewIconById(id));
    if (animate) icon->StartIncreaseAnimation();
    return icon;
}

void CSlotDuvivoZavud::ShowDueRowEffects() {
    if (std::exchange(m_AreRowEffectsDue, false)) ShowRowEffects();
}

void CSlotDuvivoZavud::ShowRowEffects() {
    for (int row = 0; row < kRows; ++row) {
        if (m_RowBonus[row] == 0) continue;
        m_RowEffects->addAt(CDuvivoZavudEffect::create(m_Folder, m_Multiplier.multiplier(row)),
                            m_Layout.cellInWindow({0, row}));
    }
    scheduleOnce(&CSlotDuvivoZavud::hideDuvivoZavudEffects, kRowEffectSeconds);
}

void CSlotDuvivoZavud::hideDuvivoZavudEffects() {
    unschedule(&CSlotDuvivoZavud::hideDuvivoZavudEffects);
    if (m_RowEffects) m_RowEffects->removeAllChildren();
}

}  // namespace duvivozavud
