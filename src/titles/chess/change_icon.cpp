#include "titles/chess/change_icon.h"

#include "engine/engine.h"
#include "engine/renderer.h"
#include "slot/layout.h"
#include "titles/chess/machine.h"

namespace chess {

using namespace engine;

namespace {

// A cell of the board, in points.
constexpr float kCellWidth = 146;
constexpr float kCellHeight = 119;

}  // namespace

Ref<CChessChangeIcon> CChessChangeIcon::create(const CChess& machine, int oldId, int newId, int reel,
                                               int row) {
    auto change = make<CChessChangeIcon>(machine);
    if (!change->init(oldId, newId, reel, row)) return nullptr;
    return change;
}

CChessChangeIcon::~CChessChangeIcon() {
    unscheduleAll();
    removeAllChildren();
}

bool CChessChangeIcon::init(int oldId, int newId, int reel, int row) {
    m_Reel = reel;
    m_Row = row;
    m_Width = kCellWidth;
    m_Height = kCellHeight;
    m_FrameCount = 0;
    const Ref<Sprite> holder = Sprite::create();
    const Ref<CSlotIcon> newIcon = GetIconObjectByID(newId);
    const Ref<CSlotIcon> oldIcon = GetIconObjectByID(oldId);
    if (!holder || !newIcon || !oldIcon) return false;
    holder->setAnchorPoint({0, 0});
    m_Holder = addChild(holder);
    newIcon->setPositionY(m_Height);
    newIcon->setVisible(false);
    setContentSize({m_Width, m_Height});
    m_Holder->setContentSize({m_Width, m_Height});
    m_OldIcon = m_Holder->addChild(oldIcon);
    m_NewIcon = m_Holder->addChild(newIcon);
    m_OldIcon->runAction(GetBounceAction(m_OldIcon->position().x, m_OldIcon->position().y));
    scheduleUpdate();
    return true;
}

// The taken piece's and the taker's pictures: the symbols of the reels, and the big pieces as wilds.
Ref<CSlotIcon> CChessChangeIcon::GetIconObjectByID(int id) const {
    return m_Machine.GetIconObjectByID_Change_Wild(id);
}

// A shake across and then up and down, 1.2 s in all.
Ref<Action> CChessChangeIcon::GetBounceAction(float x, float y) {
    const Vec2 jolts[]{{x + 3, y}, {x - 3, y}, {x, y}, {x, y + 3}, {x, y - 3}, {x, y}};
    Actions moves;
    for (const Vec2 to : jolts) moves.push_back(moveTo(0.04f, to));
    return repeat(sequence(std::move(moves)), 5);
}

void CChessChangeIcon::OnEnterFrame() {
    if (++m_FrameCount < kSlideFrame) return;
    if (!m_NewIcon->isVisible()) m_NewIcon->setVisible(true);
    for (CSlotIcon* icon : {m_OldIcon, m_NewIcon}) icon->setPositionY(icon->position().y - kSlideStep);
    if (m_NewIcon->position().y > 0) return;
    m_OldIcon->setVisible(false);
    m_NewIcon->setPositionY(0);
    m_NewIcon->StartIncreaseAnimation();
    unscheduleUpdate();
}

void CChessChangeIcon::visit(Renderer& renderer, const Affine& parent) {
    if (!isVisible()) return Sprite::visit(renderer, parent);
    renderer.setTransform(parent * toParent());
    renderer.clipToRect(ClipRect(), [&] { Sprite::visit(renderer, parent); });
}

// Across the whole screen, so that a shake is never cut at the cell's sides, from the capture's height on its
// layer plus half a cell and 15 points, up the screen, and 20 points taller than the cell.
Rect CChessChangeIcon::ClipRect() const {
    const Vec2 world = convertToWorldSpace({});
    const float bottom = position().y + static_cast<float>(static_cast<int>(m_Height) / 2) + 15;
    return {{-world.x, bottom - world.y}, {slot::kScreen.width, m_Height + 20}};
}

}  // namespace chess
