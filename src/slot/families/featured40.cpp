/*
 * Adds steps around the base class's setup and spin, and frames a bonus: the stage is cleared
 * before its intro, and a three-second card with the total closes it.
 */
#include "slot/families/featured40.h"

#include "hud/super_free_spin.h"

using namespace engine;

namespace {

constexpr float kOutroSeconds = 3;

}  // namespace

void CSlotBaseFeatured40::InitVal() {
    CSlotBaseFeatured::InitVal();
    m_WinLineDepth = slot::kLineNumberDepth;  // over the hits
    if (m_Title.quirks.partyRateDown) m_PartyCut = slot::PartyCut::MostDraws;
}

bool CSlotBaseFeatured40::RunReel() {
    // A tap can come before the frame that replaces the short strips of a resting picture.
    if (!IsBusy()) UpdateReelArray();
    if (!CSlotBaseFeatured::RunReel()) return false;
    // Reached only once the base class has accepted the spin; free spins, and a spin that leaves
    // the paid count at 1, keep the pool.
    if (!m_FreeSpinMode && m_PaidSpinCount != 1) ClearIconPoolSoon();
    return true;
}

void CSlotBaseFeatured40::ClearStageForIntro() {
    if (m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->setVisible(false);
    OnSpinathonHide();
}

void CSlotBaseFeatured40::ShowOutroCard(const char* picture, Vec2 corner, int z, const char* sound,
                                        Vec2 totalFoot) {
    core::sound().StopBackGroundMusic();
    PlayInstanceSound(sound);
    Sprite* card = m_MachineLayer->addAt(Sprite::create(Path(picture)), corner, z);
    card->setAnchorPoint(kAnchorBottomLeft);
    ShowCardTotal(m_FreeSpinWin, totalFoot, kOutroSeconds, 0, z + 1);
    // The card leaves the layer first, so it no longer holds its picture when memory is purged.
    m_Steps.timed(kOutroSeconds, [card] {
        card->removeFromParent();
        CMiscFunc::PurgeMemoryLite();
    });
}
