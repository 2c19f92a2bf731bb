#include <numeric>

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

// The lights and the reel take about as long, and the result waits for the later of them.
Money CSlotDuvivoZavud::SpinMultiplierReel() {
    PlayAlone(Path("sound/hit.mp3"));
    CountFeature("multiplier_reel");
    m_Multiplier = MultiplierReel::launch(core::random());
    m_RowBonus = rowBonus(m_Wins, m_Multiplier.atRest());
    m_IsLineEffectPending = true;
    m_IsMultiplierTurning = true;
    m_Steps.until([this] {
        if (m_Multiplier.stepsLeft > 0 || m_IsLineEffectPending) return false;
        m_IsMultiplierTurning = false;
        return true;
    });
    m_Steps.then([this] { ShowRowEffects(); });
    return std::reduce(m_RowBonus.begin(), m_RowBonus.end()) * m_LineBet;
}

// The sixth reel moves from the frame after the one that starts it, and is drawn each frame until the lines'
// lights are over too.
void CSlotDuvivoZavud::GenerateNextReel() {
    const bool turning = m_IsMultiplierTurning;
    CSlotBaseFruit::GenerateNextReel();
    if (!turning) return;
    m_Multiplier.tick();
    DisplayMultiplierReel();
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
    m_RowEffects->removeAllChildren();
}

}  // namespace duvivozavud
