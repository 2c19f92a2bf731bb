// The light that runs once along each won line, over a second: in from the left, from cell to cell, and
// out to the right.
#include "titles/rezidadezar2/machine.h"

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

// A line's ends stand inside the window: its first point short of the first reel's middle, its last past the
// fifth's.
constexpr float kLeadIn = 45;
constexpr float kLeadOut = 55;
// The drawn lines stand on the cabinet over the console.
constexpr int kWinLineDepth = 5;

}  // namespace

// Each line's cells, with a point before the first reel and one after the last, in the window's points.
std::vector<std::array<Vec2, 7>> CRezidaDezar2::LinePoints() const {
    std::vector<std::array<Vec2, 7>> lines;
    for (int line = 0; line < m_LineCount; ++line) {
        std::array<Vec2, 7> points{};
        for (int reel = 0; reel < kReels; ++reel)
            points[reel + 1] = m_Layout.cellInWindow({reel, m_PayLines[line][reel]});
        points[0] = points[1] - Vec2{kLeadIn, 0};
        points[6] = points[5] + Vec2{kLeadOut, 0};
        lines.push_back(points);
    }
    return lines;
}

// The drawn lines take the lights' points: through the middles of their cells, none moved apart from another.
void CRezidaDezar2::makeWinLineDrawer() {
    m_WinLineDepth = kWinLineDepth;
    CSlotBaseExt40::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine_2(LinePoints(), m_Layout.window.origin());
}

}  // namespace rezidadezar2
