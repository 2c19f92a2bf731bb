#include "popups/machine/machine_pages.h"

#include <algorithm>

#include "core/user_info.h"

using namespace engine;

namespace {

constexpr float kPageScrollSeconds = 0.5f;
constexpr int kTurningDragsPerPage = 7;  // a drag of more than this part of a page turns it
constexpr float kArrowInset = 50;
constexpr int kArrowZ = 1;  // over the pages

}  // namespace

void CMachinePagesPopup::recordSlotChoice(const CMachineVO& machine, bool vip) {
    CUserInfo& user = *CUserInfo::sharedInstance();
    user.m_RoomNo = machine.machineIndex;
    user.m_GameKind = core::kSlotGame;
    user.m_GameType = machine.gameType;
    user.m_RoomValue = machine.minLineBet;
    user.m_RoomChangeFlag = vip;
}

void CMachinePagesPopup::addList(const Rect& frame, Vec2 firstCell, float pitch, std::string_view arrow,
                                 bool arrowsZoom) {
    m_firstCell = firstCell;
    m_pitch = pitch;
    m_list = m_panel->addAt(CScrollView::create(frame.size()), frame.origin());
    m_list->setDirection(ScrollDirection::Horizontal);
    m_list->setDelegate(this);
    m_menu = m_list->addChild(ScrollMenu::create());
    m_menu->setViewFrame(m_list->viewRect());
    m_leftArrow = addArrow(arrow, kArrowInset, -1, arrowsZoom);
    m_rightArrow = addArrow(arrow, m_panel->contentSize().width - kArrowInset, 1, arrowsZoom);
    RefreshArrow(0);
}

void CMachinePagesPopup::tagList(int list, int menu, int leftArrow, int rightArrow) {
    m_list->setTag(list);
    m_menu->setTag(menu);
    m_leftArrow->setTag(leftArrow);
    m_rightArrow->setTag(rightArrow);
}

Node* CMachinePagesPopup::addArrow(std::string_view picture, float x, int direction, bool zoom) {
    ui::Button* arrow = ui::addButton(m_panel, picture, {x, ui::centerOf(m_panel).y - kArrowInset},
                                      ui::clicking([this, direction] { OnClickArrow(direction); }),
                                      {.zoom = zoom, .z = kArrowZ});
    // The right arrow is the left one mirrored. A zoom scales its button evenly, which would turn a mirrored
    // button upside down: such a button mirrors its picture instead.
    if (direction > 0) {
        Node* mirrored = zoom ? static_cast<Node*>(arrow->background(ControlState::Normal)) : arrow;
        mirrored->setScaleX(-1);
    }
    const Vec2 nudge{5 * direction, 0};
    arrow->runAction(repeatForever(sequence(moveBy(0.25f, nudge), moveBy(0.25f, -nudge))));
    return arrow;
}

void CMachinePagesPopup::addCell(const Ref<Node>& cell) {
    const int index = m_menu->childCount();
    const Vec2 place{m_pitch * (index % kColumnsPerPage) + pageWidth() * (index / kColumnsPerPage), 0};
    const auto onTap = ui::clicking([this, index] {
        if (!m_list->isTouchMoved()) OnClickMachine(index);
    });
    Node* item = m_menu->addAt(MenuItem::create(cell->contentSize(), onTap), m_firstCell + place);
    item->addAt(cell, ui::centerOf(item));
    m_list->setContentSize({pageWidth() * pageCount(), m_list->viewSize().height});
}

void CMachinePagesPopup::removeCellsFrom(int first) {
    while (m_menu->childCount() > first) m_menu->removeChild(m_menu->children().back().get());
    m_list->setContentSize({pageWidth() * pageCount(), m_list->viewSize().height});
}

int CMachinePagesPopup::limitedPage(int page) const { return std::max(0, std::min(page, pageCount() - 1)); }

void CMachinePagesPopup::placeAtPage(int page) { m_list->setContentOffset({CalculateMoveTo(page), 0}); }

// An arrow's tap or a drag's release comes before the frame's actions, which would count its frame as the
// scroll's first: the scroll is started among them, and so takes its full time from the next frame.
void CMachinePagesPopup::MoveToPage(int page) {
    SetMachineClickEnable(false);
    const Vec2 to{CalculateMoveTo(page), 0};
    runAction(call([this, to] { m_list->setContentOffsetInDuration(to, kPageScrollSeconds); }));
}

void CMachinePagesPopup::scrollViewEndDragging(ScrollView*) {
    m_list->stopScroll();
    const int dragged = static_cast<int>(m_list->contentOffset().x - m_dragStart);
    const bool turns = std::abs(dragged) > pageWidth() / kTurningDragsPerPage;
    const int direction = dragged < 0 ? 1 : -1;
    MoveToPage(GetPage(m_dragStart) + (turns ? direction : 0));
}

void CMachinePagesPopup::RefreshArrow(int page) {
    m_leftArrow->setVisible(page > 0);
    m_rightArrow->setVisible(page == 0 || page < pageCount() - 1);
}
