// The two respins, each a free extra spin on their own strips: two scatters on reels 1 and 3 hold both reels
// (and the last reel spins on a while for suspense), two or more zados hold every zado, psyche and bonus
// wild. The held cells stand in the window for the lines, the steering and the reels alike.
#include "engine/texture.h"
#include "titles/psyche/machine.h"

namespace psyche {

using namespace engine;

namespace {

constexpr float kOnceFrame = 0.08f;
constexpr int kHeldReels[]{0, 2};

// As the cell is held: a zado takes a new multiplier on the respin.
int heldSymbol(int symbol) { return zado_check(symbol) ? Zado : symbol; }

}  // namespace

bool CPsyche::RespinGame_Check1() {
    if (m_Window.countOnReel(Scatter, 0) + m_Window.countOnReel(Scatter, 2) != 2) return false;
    PlayInstanceSound("scatter_fix.mp3");
    return true;
}

bool CPsyche::RespinGame_Check2() {
    for (const FixedCell& fixed : m_FixedCells) m_Held.release({fixed.reel, fixed.row});
    m_FixedCells.clear();
    int zados = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) zados += zado_check(m_Window[reel][row]);
    }
    if (zados <= 1) return false;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = m_Window[reel][row];
            if (fix_Check(symbol)) m_FixedCells.push_back({reel, row, heldSymbol(symbol)});
        }
    }
    return true;
}

void CPsyche::AddScatterFixIcon() {
    m_ClearAllIcons = false;
    ClearBettingLine();
    m_HitList.clear();
    DisplayWindow();
    DarkenReelColor();
    m_IsSpecialMode = true;
    for (CSlotIcon* marker : m_ScatterMarkers) {
        marker->setVisible(true);
        marker->StartAnimationOnce(kOnceFrame);
    }
    for (int k = 0; k < 2; ++k) {
        const int reel = kHeldReels[k];
        for (int row = 0; row < kRows; ++row) {
            m_ScatterFixSymbols[k][row] = heldSymbol(m_Window[reel][row]);
            AddFixIcon(m_ScatterFixSymbols[k][row], reel, row, false, *m_ScatterFixLayer, true);
            m_Held.hold({reel, row}, m_ScatterFixSymbols[k][row]);
        }
    }
    PlayInstanceSound("scatterFix.mp3");
}

void CPsyche::AddPsycheFixIcon() {
    m_ClearAllIcons = false;
    ClearBettingLine();
    m_HitList.clear();
    hideWinCoin();
    DisplayWindow();
    DarkenReelColor();
    m_IsSpecialMode = true;
    for (const FixedCell& fixed : m_FixedCells) {
        const Cell cell{fixed.reel, fixed.row};
        if (!m_Held.isHeld(cell)) m_Held.hold(cell, fixed.symbol);
        // A bonus wild keeps its own picture, still and undimmed.
        if (fixed.symbol == BonusWild) {
            if (CSlotIcon* wild = IconAt(cell)) {
                wild->StopAnimation();
                wild->setOpacity(kOpaque);
            }
            continue;
        }
        AddFixIcon(fixed.symbol * 10, fixed.reel, fixed.row, true, *m_FixLayer, false);
    }
    PlayInstanceSound("zadoFix.mp3");
}

void CPsyche::hideScatterFixList() {
    if (m_ScatterFixSymbols[0][0] != 0) {
        for (const int reel : kHeldReels) {
            for (int row = 0; row < kRows; ++row) m_Held.release({reel, row});
        }
    }
    m_ScatterFixSymbols = {};
    for (CSlotIcon* marker : m_ScatterMarkers) marker->setVisible(false);
    // The held symbols' own sprites go; the two markers stay for the next hold.
    std::erase_if(m_FixIcons, [this](CSlotIcon* icon) {
        if (icon->parent() != m_ScatterFixLayer) return false;
        icon->removeFromParent();
        return true;
    });
}

// The respin has been scored: what nothing shows any more is let go, and the held cells with it.
void CPsyche::EndRespin() {
    TextureCache::instance().purge();
    for (const FixedCell& fixed : m_FixedCells) m_Held.release({fixed.reel, fixed.row});
    m_FixedCells.clear();
    hideScatterFixList();
    for (CSlotIcon* icon : m_FixIcons) icon->setVisible(false);
    m_IsSpecialMode = false;
    ClearIconPool();
}

}  // namespace psyche
