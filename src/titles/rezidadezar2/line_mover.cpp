// The light that runs once along each won line, over a second: in from the left, from cell to cell, and
// out to the right.
#include "titles/rezidadezar2/machine.h"

#include "slot/win_lines.h"

namespace rezidadezar2 {

using namespace engine;

void CRezidaDezar2LineMover::scene(int line) {
    const Ref<CSlotIcon> light = CSlotIcon::create(m_Folder, "linelight", line, 1);
    if (!light) return;
    light->setAnchorPoint({0.5f, 0.5f});
    light->StartIncreaseAnimation();
    m_LightIcon = addChild(light);
    initializeBetLine(line);
    setVisible(true);
}

void CRezidaDezar2LineMover::initializeBetLine(int line) {
    m_LineIndex = line;
    if (line < 0 || line >= std::ssize(m_LinePoints) || !m_LightIcon) return Dispose();
    m_Path = m_LinePoints[line];
    m_LightIcon->setPosition(m_Path[0]);
    m_PointIndex = 1;
    m_LightIcon->runAction(sequence(moveTo(kFirstLeg, m_Path[1]), call(this, &CRezidaDezar2LineMover::move)));
}

void CRezidaDezar2LineMover::move() {
    const int from = m_PointIndex++;
    if (from >= std::ssize(m_Path) - 1 || !m_LightIcon) return Dispose();
    const float leg = from == std::ssize(m_Path) - 2 ? kFirstLeg : kLeg;
    m_LightIcon->runAction(
        sequence(moveTo(leg, m_Path[from + 1]), call(this, &CRezidaDezar2LineMover::move)));
}

void CRezidaDezar2LineMover::Dispose() {
    if (m_LightIcon) {
        m_LightIcon->stopAllActions();
        m_LightIcon->removeFromParent();
        m_LightIcon = nullptr;
    }
    stopAllActions();
    removeAllChildren();
}

namespace {

// The won lines' points on the cabinet: one left of the first reel, one in each reel, one right of the fifth,
// at the line's row on the nearest reel.
constexpr auto kLinePaths = slot::pointedPaths(slot::kLines40, {110, 155, 290, 415, 550, 675, 730},
                                               std::array<float, kRows>{130, 250, 365, 485});
// The drawn lines stand on the cabinet over the console.
constexpr int kWinLineDepth = 5;

}  // namespace

// Each line's seven points, in the window's points.
std::vector<std::array<Vec2, 7>> CRezidaDezar2::LinePoints() const {
    std::vector<std::array<Vec2, 7>> lines;
    const Vec2 window = m_Layout.window.origin();
    for (int line = 0; line < m_LineCount && line < std::ssize(kLinePaths); ++line) {
        std::array<Vec2, 7> points{};
        for (std::size_t point = 0; point < points.size(); ++point)
            points[point] = kLinePaths[line][point] - window;
        lines.push_back(points);
    }
    return lines;
}

// The drawn lines and the lights that run along them take the same points.
void CRezidaDezar2::makeWinLineDrawer() {
    m_WinLineDepth = kWinLineDepth;
    CSlotBaseExt40::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePaths);
}

}  // namespace rezidadezar2
