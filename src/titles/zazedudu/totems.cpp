#include "titles/zazedudu/machine.h"

namespace zazedudu {

void CZazedudu::ChangeValue(const std::vector<Cell>& cells) {
    m_WolfSymbol = Wolf1 + CMiscFunc::GetRandomIntUnder(kWolves);
    for (const Cell cell : cells) m_Window[cell] = m_WolfSymbol;
}

void CZazedudu::RunTotemAction(const slot::Window& landed) {
    CountFeature("totems");
    LockControls(true);
    const slot::Window changed = std::exchange(m_Window, landed);
    const std::vector<Cell> cells = changingCells(landed);
    m_Steps.wait(1.3f).then([this] { playSpecificIcon(Trigger); });
    m_Steps.wait(1).then([this, cells] { Highlight(cells); });
    m_Steps.wait(1.3f).then([this, cells] {
        PlayInstanceSound("changeToWolf.mp3");
        for (const Cell cell : cells) PlayEffect("CIcon_changewolf", m_Layout.cellInWindow(cell));
    });
    m_Steps.wait(0.5f).then([this, cells, changed] {
        m_Window = changed;
        Highlight(cells);
    });
    m_Steps.wait(0.5f);
}

}  // namespace zazedudu
