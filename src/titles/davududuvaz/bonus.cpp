// The free spins: three, on their own strips, with a zombie fixed over rows 1 and 2 of the middle reel that
// lands, draws its multiplier and infects its ring in every one of them.
#include "titles/davududuvaz/machine.h"

namespace davududuvaz {

namespace {

constexpr float kPotStands = 3.5f;
constexpr int kFixedRows[]{1, 2};

}  // namespace

// The fixed zombie counts as held cells, which the lines and the steering read; its icon stands over them.
void CDavuduDuvaz::ShowBonusEntry() {
    CopyReelArray(kFreeSpinStrips);
    m_ReelPos = {};
    for (const int row : kFixedRows) m_Held.hold({kZombieReel, row}, Zombie);
    ClearReel3();
    ClearHitStatus(true);
}

void CDavuduDuvaz::HideBonusEntry() {
    m_Held.clear();
    ClearReel3();
    DisplayWindow(m_HitList.empty() ? kOpaque : kFaded);
    after(kPotStands, [this] { OnHideBonusPot(); });
}

// The effect layer is emptied; while the zombie is held it gets its icon anew.
void CDavuduDuvaz::ClearReel3() {
    m_EffectLayer->removeAllChildren();
    m_BonusWild = m_MultiIcon = m_ScatterHighlight1 = m_ScatterHighlight3 = nullptr;
    m_GreenReel = nullptr;
    m_InfectionArea = nullptr;
    m_ZombieFlash = nullptr;
    if (!m_Held.isHeld({kZombieReel, kFixedRows[0]})) return;
    const engine::Ref<CSlotIcon> made = CreateNewIconById(BonusZombie);
    if (!made) return;
    const engine::Vec2 at = (m_Layout.cellInWindow({kZombieReel, kFixedRows[0]}) +
                             m_Layout.cellInWindow({kZombieReel, kFixedRows[1]})) *
                            0.5f;
    m_BonusWild = m_EffectLayer->addAt(made, at, 6);
    m_BonusWild->setAnchorPoint({0.5f, 0.5f});
    m_EffectLayer->setVisible(true);
}

void CDavuduDuvaz::OnHideBonusPot() {
    if (m_SpinState != slot::SpinState::Spinning) hideWinCoin();
}

}  // namespace davududuvaz
