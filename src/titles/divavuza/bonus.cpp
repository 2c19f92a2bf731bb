#include "titles/divavuza/machine.h"

namespace divavuza {

namespace {

constexpr int kBonusWildId = 500;

}  // namespace

// The free spins open on their own window, with the bonus symbol standing over the all-wild middle reel:
// centred on its column, its foot on the window's, as our symbols stand on their cells.
void CDiVaVuza::ShowBonusEntry() {
    CopyReelArray(kEntryStrips);
    m_ReelPos = {};
    ClearHitStatus(true);
    const engine::Ref<CSlotIcon> made = CSlotIcon::create(m_Folder, "icon_omh_bonuswild", kBonusWildId);
    const engine::Rect column = m_Layout.window;
    m_BonusWild = m_BonusLayer->addAt(made, {m_Layout.cellInWindow({kBonusReel, 0}).x, column.height / 2});
    m_BonusWild->setAnchorPoint({0.5f, 0.5f});
    m_BonusWild->StartIncreaseAnimation();
    PlayInstanceSound(Sound("showOnereelFile"));
}

void CDiVaVuza::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBaseHero::DisplayReel(stops, offsets);
    if (m_FreeSpinMode) HideBonusReel();
}

// Through the free spins the bonus symbol stands in place of the middle reel, whose symbols are not drawn:
// every icon in its column, the rows coming in above and below the window included.
void CDiVaVuza::HideBonusReel() {
    const CSlotIcon* top = IconAt({kBonusReel, 0});
    if (!top) return;
    const float column = top->position().x;
    for (const engine::Ref<engine::Node>& child : m_IconLayer->children()) {
        if (child->position().x == column) child->setVisible(false);
    }
}

void CDiVaVuza::HideBonusEntry() {
    if (m_BonusWild) m_BonusWild->removeFromParent();
    m_BonusWild = nullptr;
}

}  // namespace divavuza
