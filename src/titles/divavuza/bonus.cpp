#include "titles/divavuza/machine.h"

namespace divavuza {

namespace {

constexpr int kBonusWildId = 500;

}  // namespace

// The free spins open on their own window, with the bonus symbol standing over the all-wild middle reel.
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

void CDiVaVuza::HideBonusEntry() {
    if (m_BonusWild) m_BonusWild->removeFromParent();
    m_BonusWild = nullptr;
}

}  // namespace divavuza
