/*
 * Tunes the scroll views, turns drags into page turns and keeps list buttons from firing on a
 * drag. In the paged view onTouchBegan() notes the starting offset, settle() compares against it
 * to choose a page, and didArrive() announces the page reached.
 */
#include "ui/scroll_view.h"

#include "core/notification_center.h"
#include "ui/button.h"

using namespace engine;

CScrollView::CScrollView(Size viewSize, const Ref<Node>& container) : ScrollView(viewSize, container) {
    setTouchPriority(kTouchPriority);
    setStopSpeed(kStopSpeed);
}

void CScrollView::initWithViewSize(Size size, const Ref<Node>& container) {
    setViewSize(size);
    setContainer(container);
    getContainer()->setPosition({});
}

BuyChipScrollView::BuyChipScrollView(Size viewSize, const Ref<Node>& container)
    : CScrollView(viewSize, container) {
    setTouchPriority(0);
    setStopSpeed(1);
}

int BuyChipScrollView::getScriptHandler(int kind) const {
    return m_scriptHandlers.contains(kind) ? m_scriptHandlers.at(kind) : 0;
}

bool BuyChipScrollView::onTouchBegan(const Touch& touch) {
    // Only the first finger sets the start; a second one joining the drag must not move it.
    if (touchCount() == 0) m_touchStartX = contentOffset().x;
    return CScrollView::onTouchBegan(touch);
}

void BuyChipScrollView::settle() {
    const Vec2 offset = contentOffset();
    if (offset.x == m_touchStartX) return relocateContainer(true);
    // Direction alone decides, not distance: from 0 a drag to -50 goes on to -720, and from -720 a
    // drag to -700 goes back to 0.
    setContentOffset(offset.x > m_touchStartX ? Vec2{} : Vec2{-kPageWidth, offset.y}, true);
}

void BuyChipScrollView::didArrive() {
    CScrollView::didArrive();
    // Exact comparison fits because settle() aims at exactly these two values.
    if (contentOffset().x == 0) core::post("USER_BUYCHIP_NEXT_BTN");
    if (contentOffset().x == -kPageWidth) core::post("USER_BUYCHIP_PREV_BTN");
}

Ref<ScrollMenu> ScrollMenu::create(const std::vector<Ref<MenuItem>>& items) {
    auto menu = make<ScrollMenu>();
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

ScrollMenu::ScrollMenu() {
    setTouchPriority(CScrollView::kTouchPriority - 1);
    setSwallowsTouches(false);
}

bool ScrollMenu::wouldTakeTouch(Vec2 world) const {
    return m_viewFrame.contains(world) && Menu::wouldTakeTouch(world);
}

bool ScrollMenu::onTouchBegan(const Touch& touch) {
    return m_viewFrame.contains(touch.location) && Menu::onTouchBegan(touch);
}

void ScrollMenu::onTouchEnded(const Touch& touch) {
    // A drag is passed on as a cancel, so the menu still learns that the touch has ended.
    ui::isTapInList(touch) ? Menu::onTouchEnded(touch) : Menu::onTouchCancelled(touch);
}
