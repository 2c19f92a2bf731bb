#include "slot/slot_base.h"

void CSlotBase::DisplayReel(const Stops& stops, const Offsets& offsets) {
    ClearReel();
    m_Window = WindowAt(stops);
    const slot::Strips& strips =
        ShowsSampleStrips() && m_SampleReelArray.reels() > 0 ? m_SampleReelArray : m_ReelArray;
    for (int reel = 0; reel < m_ReelArray.reels(); ++reel) {
        const int rows = RowsOf(reel);
        const bool standsStill = m_Held.holdsReel(reel, rows);
        for (int row = -1; row <= rows; ++row) {
            const bool inWindow = row >= 0 && row < rows;
            if (inWindow && m_Held.isHeld({reel, row})) continue;
            const int id = strips.at(reel, stops[reel] + row);
            if (!inWindow && (standsStill || !DrawsBeyondWindow(id))) continue;
            DrawSymbol(id, {reel, row}, offsets[reel]);
        }
    }
    for (const Cell cell : m_Held.cells()) {
        if (cell.reel < m_ReelArray.reels() && cell.row < RowsOf(cell.reel)) DrawHeld(cell);
    }
}

// On the effect layer, so that the running symbols pass beneath.
void CSlotBase::DrawHeld(Cell cell) {
    if (m_Held[cell].overlaid) {
        m_ShownIcons[cell.reel][cell.row] = nullptr;
        return;
    }
    CSlotIcon* icon = GetIconObjectByID(m_Held[cell].symbol, IsHit(cell));
    if (icon) reelIconSetting(*icon, *m_IconLayer2, cell);
    m_ShownIcons[cell.reel][cell.row] = icon;
}

void CSlotBase::DisplayWindow(int othersOpacity) {
    ClearReel();
    for (int reel = 0; reel < m_Window.reels(); ++reel) {
        for (int row = 0; row < m_Window.rowsOf(reel); ++row) {
            CSlotIcon* icon = DrawSymbol(m_Window[reel][row], {reel, row}, 0);
            if (icon && !m_HitList.empty() && !IsHit({reel, row})) icon->setOpacity(othersOpacity);
        }
    }
}

CSlotIcon* CSlotBase::DrawSymbol(int id, Cell cell, int offset) {
    CSlotIcon* icon = GetIconObjectByID(SymbolPicture(id, cell), IsHit(cell));
    if (icon) reelIconSetting(*icon, *m_IconLayer, cell, offset);
    if (cell.row >= 0 && cell.row < RowsOf(cell.reel)) m_ShownIcons[cell.reel][cell.row] = icon;
    return icon;
}

void CSlotBase::ClearReel() { m_IconPool.releaseAll(); }

CSlotIcon* CSlotBase::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    CSlotIcon* icon = alwaysNew ? nullptr : m_IconPool.take(id);
    if (!icon) icon = m_IconPool.add(CreateNewIconById(id));
    if (!icon) return nullptr;
    icon->setOpacity(kOpaque);
    icon->m_IsAnimating = animate;
    animate ? AnimateIcon(*icon) : icon->StopAnimation();
    return icon;
}

engine::Ref<CSlotIcon> CSlotBase::CreateNewIconById(int id) {
    return slot::makeIcon(m_Symbols, id, m_Folder, m_Layout.cell);
}

void CSlotBase::reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) {
    icon.setPosition(m_Layout.cellInWindow(cell) - icon.contentSize().center() - engine::Vec2{0, offset});
    if (icon.parent() == &layer) return;
    const engine::Ref<CSlotIcon> kept = &icon;
    icon.removeFromParent(false);
    layer.addChild(kept);
}

engine::Node* CSlotBase::AddWindowLayer(int z) {
    return m_MachineLayer->addAt(engine::Node::create(), m_Layout.window.origin(), z);
}

void CSlotBase::SetReelOpacity(int opacity) {
    for (const auto& icon : m_IconLayer->children()) icon->setOpacity(opacity);
}

void CSlotBase::StopReel() {
    m_IconPool.forEach([this](CSlotIcon& icon) {
        if (icon.parent() == m_IconLayer) icon.StopAnimation();
    });
}
