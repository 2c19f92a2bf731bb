#include "titles/zazedudu/machine.h"

namespace zazedudu {

void CZazedudu::ChangeValue(const std::vector<Cell>& cells) {
    m_WolfSymbol = Wolf1 + CMiscFunc::GetRandomIntUnder(kWolves);
    for (const Cell cell : cells) m_Window[cell] = m_WolfSymbol;
}

void CZazedudu::RunTotemAction(const slot::Window& landed) {
    CountFeature("totems");
    LockControls(true);
    m_Window = landed;
    const std::vector<Cell> cells = changingCells(landed);
    m_FixedCells = cells;
    // Timed from the score, they go on under a popup.
    m_Steps.timed(1.3f, [this] { RunTotemAction_1(); });
    m_Steps.timed(1, [this, cells] { RunTotemAction_2_1(cells); });
    m_Steps.timed(0.8f, [this, cells] { RunTotemAction_2(cells); });
    m_Steps.timed(0.5f, [this, cells] { RunTotemAction_3(cells); });
    m_Steps.timed(0.5f, [this, cells] { RunTotemAction_4(cells); });
    m_Steps.timed(0.5f, [this] { RunTotemAction_5(); });
}

// The triggers play, and all else dims.
void CZazedudu::RunTotemAction_1() { playSpecificIcon(Trigger); }

// The totems play at full opacity beside the triggers, which play on as they are.
void CZazedudu::RunTotemAction_2_1(const std::vector<Cell>& cells) {
    for (const Cell cell : cells) {
        CSlotIcon* icon = IconAt(cell);
        if (!icon || !kTotems.contains(icon->m_Id)) continue;
        if (!IsHit(cell)) m_HitList.push_back(cell);
        icon->setOpacity(kOpaque);
        icon->m_IsAnimating = true;
        AnimateIcon(*icon);
    }
}

// The wolves take the totems' places, unseen until they play.
void CZazedudu::RunTotemAction_2(const std::vector<Cell>& cells) {
    for (const Cell cell : cells) fixIconAt(cell, m_WolfSymbol);
}

void CZazedudu::fixIconAt(Cell cell, int id) { m_Window[cell] = id; }

void CZazedudu::RunTotemAction_3(const std::vector<Cell>& cells) {
    PlayInstanceSound("changeToWolf.mp3");
    for (const Cell cell : cells) runChangeingAni(cell);
}

// Centred on the cell, as the large pictures are, and 2 points to the left. Played once, it stays on its last
// picture until the next spin.
void CZazedudu::runChangeingAni(Cell cell) {
    constexpr bool kGoesAtEnd = false;
    PlayEffect("CIcon_changewolf", m_Layout.cellInWindow(cell) - engine::Vec2{2, 0}, kGoesAtEnd);
}

void CZazedudu::RunTotemAction_4(const std::vector<Cell>& cells) { PlayFixedIcon(cells); }

// The wolves show in the totems' place, and play.
void CZazedudu::PlayFixedIcon(const std::vector<Cell>& cells) { Highlight(cells); }

void CZazedudu::PlayFixedIconBesideTheLines() {
    for (const Cell cell : m_FixedCells) {
        CSlotIcon* icon = IconAt(cell);
        if (!icon || IsHit(cell)) continue;
        icon->setOpacity(kOpaque);
        AnimateIcon(*icon);
    }
}

void CZazedudu::CleanFixedIcon() { m_IconLayer2->removeAllChildren(); }

void CZazedudu::StopFixedIcon() {
    for (const Cell cell : m_FixedCells) {
        if (CSlotIcon* icon = IconAt(cell)) icon->StopAnimation();
    }
}

// Their lines are shown, and the spin goes on.
void CZazedudu::RunTotemAction_5() { SecondCalculateScore(); }

}  // namespace zazedudu
