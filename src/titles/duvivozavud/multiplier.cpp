#include <numeric>

#include "titles/duvivozavud/machine.h"

namespace duvivozavud {

using namespace engine;

namespace {

constexpr int kReelDepth = 3;
constexpr int kRowEffectDepth = 6;
constexpr float kRowEffectSeconds = 3;

}  // namespace

void CSlotDuvivoZavud::BuildMultiplierReel() {
    const Rect box = m_Layout.box("multiplierReel");
    m_MultiplierLayer =
        m_MachineLayer->addAt(ClipRectNode::create({0, 0, box.width, box.height}), box.origin(), kReelDepth);
    m_RowEffects = m_MachineLayer->addAt(Node::create(), box.origin(), kRowEffectDepth);
    DisplayMultiplierReel();
}

// The reel turns on its own from the next frame; the score waits for the lights alone, whose end comes after
// the reel's last move, and the rows light up once both are over.
Money CSlotDuvivoZavud::SpinMultiplierReel() {
    PlayAlone(Path("sound/hit.mp3"));
    CountFeature("multiplier_reel");
    m_Multiplier = MultiplierReel::launch(core::random());
    m_RowBonus = rowBonus(m_Wins, m_Multiplier.atRest());
    m_IsLineEffectPending = true;
    m_AreRowEffectsDue = true;
    m_Steps.until([this] { return !m_IsLineEffectPending; });
    m_Steps.then([this] {
        if (m_Multiplier.stepsLeft == 0) ShowRowEffects();
    });
    return std::reduce(m_RowBonus.begin(), m_RowBonus.end()) * m_LineBet;
}

void CSlotDuvivoZavud::GenerateNextReel() {
    if (m_Multiplier.stepsLeft == 0) return CSlotBaseFruit::GenerateNextReel();
    m_Multiplier.tick();
    DisplayMultiplierReel();
    if (m_Multiplier.stepsLeft == 0 && !m_IsLineEffectPending) ShowRowEffects();
}

void CSlotDuvivoZavud::DisplayMultiplierReel() {
    const int scroll =
        m_Multiplier.subStep * static_cast<int>(m_Layout.pitch().y) / MultiplierReel::kFramesPerStep;
    m_MultiplierIcons.releaseAll();
    for (int row = -1; row <= kRows; ++row)
        reelIconSetting(*GetMultiplierIconByID(m_Multiplier.symbol(row)), *m_MultiplierLayer, {0, row},
                        scroll);
}

CSlotIcon* CSlotDuvivoZavud::GetMultiplierIconByID(int id) {
    CSlotIcon* icon = m_MultiplierIcons.take(id);
    return icon ? icon : m_MultiplierIcons.add(CreateNewIconById(id));
}

void CSlotDuvivoZavud::ShowRowEffects() {
    if (!std::exchange(m_AreRowEffectsDue, false)) return;
    for (int row = 0; row < kRows; ++row) {
        if (m_RowBonus[row] == 0) continue;
        m_RowEffects->addAt(make<CDuvivoZavudEffect>(m_Folder, m_Multiplier.multiplier(row)),
                            m_Layout.cellInWindow({0, row}));
    }
    scheduleOnce(&CSlotDuvivoZavud::hideDuvivoZavudEffects, kRowEffectSeconds);
}

void CSlotDuvivoZavud::hideDuvivoZavudEffects() {
    unschedule(&CSlotDuvivoZavud::hideDuvivoZavudEffects);
    m_RowEffects->removeAllChildren();
}

}  // namespace duvivozavud
