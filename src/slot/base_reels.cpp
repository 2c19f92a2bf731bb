#include "slot/slot_base.h"

void CSlotBase::DisplayReel(const Stops& stops, const Offsets& offsets) {
    m_Window = WindowAt(stops);
    const slot::Strips& strips =
        ShowsSampleStrips() && m_SampleReelArray.reels() > 0 ? m_SampleReelArray : m_ReelArray;
    DrawnSymbols& drawn = m_Drawn;
    drawn.count = 0;
    const auto plan = [&drawn](int id, Cell cell, int offset) {
        drawn.ids[drawn.count] = id;
        drawn.cells[drawn.count] = cell;
        drawn.offsets[drawn.count++] = offset;
    };
    const int reels = std::min(m_ReelArray.reels(), slot::kMaxReels);
    const bool staggered = m_Layout.isStaggered();
    slot::PerReel rowsOf{};
    for (int reel = 0; reel < reels; ++reel) {
        const int rows = rowsOf[reel] = staggered ? m_Layout.rowsOf(reel) : m_RowCount;
        const bool standsStill = !m_StripsBeneathHeld && m_Held.holdsReel(reel, rows);
        const bool inWindowOnly = standsStill || (m_Motion.stoppedReelsInWindow && !IsReelRunning(reel));
        // From the row below the window up, a position at a time, wrapping at the strip's end.
        const std::span<const int> strip = strips[reel];
        const int length = static_cast<int>(strip.size());
        int position = slot::wrap(stops[reel] - 1, length);
        for (int row = -1; row <= rows; ++row, position = position + 1 == length ? 0 : position + 1) {
            const bool inWindow = row >= 0 && row < rows;
            // A held cell hides its symbol while the reel rests; a running reel's symbols pass beneath it, so
            // that no gap travels down the strip, unless the title covers the cell with a picture of its own.
            if (inWindow && m_Held.isHeld({reel, row}) && !m_StripsBeneathHeld &&
                (standsStill || offsets[reel] == 0 || m_Motion.heldCellsHideRunning))
                continue;
            const int id = strip[position];
            if (!inWindow && (inWindowOnly || !DrawsBeyondWindow(id))) continue;
            if (!IsDrawnInCell(id, {reel, row})) continue;
            plan(SymbolPicture(id, {reel, row}), {reel, row}, offsets[reel]);
        }
    }
    drawn.running = drawn.count;
    for (int reel = 0; reel < reels; ++reel) {
        for (int row = 0; row < std::min(rowsOf[reel], slot::kMaxRows); ++row) {
            if (!m_Held.isHeld({reel, row}) || m_StripsBeneathHeld) continue;
            if (m_Held[{reel, row}].overlaid) {
                m_ShownIcons[reel][row] = nullptr;  // the title draws it
            } else {
                plan(m_Held[{reel, row}].symbol, {reel, row}, 0);
            }
        }
    }

    // In most frames the pool would hand out the icons it did in the last one, or those of a reel one step
    // on: they are handed out again where they stand. A win, whose animations may draw on the pool, and a
    // symbol that needs a new icon take the long way.
    const std::span ids(drawn.ids.data(), drawn.count);
    if (m_HitList.empty() && m_IconPool.takeAllAnew(ids, drawn.icons)) {
        for (int index = 0; index < drawn.count; ++index) {
            CSlotIcon& icon = *drawn.icons[index];
            const Cell cell = drawn.cells[index];
            ReadyIcon(icon, false);
            reelIconSetting(icon, index < drawn.running ? *m_IconLayer : *m_IconLayer2, cell,
                            drawn.offsets[index]);
            if (cell.row >= 0 && cell.row < rowsOf[cell.reel]) m_ShownIcons[cell.reel][cell.row] = &icon;
        }
        return;
    }
    ClearReel();
    for (int index = 0; index < drawn.count; ++index) {
        if (index < drawn.running) {
            DrawPicture(drawn.ids[index], drawn.cells[index], drawn.offsets[index]);
        } else {
            DrawHeld(drawn.cells[index]);
        }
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
    return DrawPicture(SymbolPicture(id, cell), cell, offset);
}

CSlotIcon* CSlotBase::DrawPicture(int picture, Cell cell, int offset) {
    CSlotIcon* icon = GetIconObjectByID(picture, IsHit(cell));
    if (icon) reelIconSetting(*icon, *m_IconLayer, cell, offset);
    if (cell.row >= 0 && cell.row < RowsOf(cell.reel)) m_ShownIcons[cell.reel][cell.row] = icon;
    return icon;
}

void CSlotBase::ClearReel() { m_IconPool.releaseAll(); }

void CSlotBase::ForgetIcon(Cell cell) {
    engine::Ref<CSlotIcon>& shown = m_ShownIcons[cell.reel][cell.row];
    if (!shown) return;
    m_IconPool.drop(*shown);
    shown = nullptr;
}

CSlotIcon* CSlotBase::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    CSlotIcon* icon = alwaysNew ? nullptr : m_IconPool.take(id);
    const bool made = !icon;
    if (made) icon = m_IconPool.add(CreateNewIconById(id));
    if (icon) ReadyIcon(*icon, animate && !(made && m_Title.quirks.newIconsStill));
    return icon;
}

void CSlotBase::ReadyIcon(CSlotIcon& icon, bool animate) {
    // Dear on animation files, and all that it would set is there already.
    if (icon.opacity() != kOpaque) icon.setOpacity(kOpaque);
    icon.m_IsAnimating = animate;
    animate ? AnimateIcon(icon) : icon.StopAnimation();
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
