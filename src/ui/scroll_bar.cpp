/*
 * Turns a scroll view's lengths and offset into the size and place of a bar beside it. Each call
 * of setBarRefresh() brings back a faded bar, restarts the fade delay, measures the content again
 * and then moves the bar. The view's own length is read only in the constructor, so a later resize
 * does not reach the bar.
 */
#include "ui/scroll_view.h"

using namespace engine;

namespace {

constexpr int kZOrderAndTag = 1000;
constexpr float kThickness = 10;
constexpr float kMinLength = 20;

Vec2 placeBeside(const ScrollView& view, int placement) {
    // A horizontal bar is placed by its middle line, so half its thickness plus 1 keeps it just
    // clear of the edge.
    constexpr float kClearance = kThickness / 2 + 1;
    switch (placement) {
        case ScrollBar::kInsideRight: return {view.viewSize().width - kThickness, 0};
        case ScrollBar::kOutsideRight: return {view.viewSize().width, 0};
        case ScrollBar::kInsideBottom: return {0, kClearance};
        default: return {0, -kClearance};
    }
}

}  // namespace

ScrollBar* ScrollBar::creatScrollbar(ScrollView* view, int placement) {
    if (!view->parent()) return nullptr;
    return view->parent()->addChild(make<ScrollBar>(*view, placement), kZOrderAndTag, kZOrderAndTag);
}

ScrollBar::ScrollBar(const ScrollView& view, int placement)
    : m_vertical(placement == kInsideRight || placement == kOutsideRight),
      m_viewLength(along(view.viewSize())) {
    m_bar = addChild(NineSlice::create(m_vertical ? "common/common/barV.png" : "common/common/barH.png"));
    m_bar->setCapInsets(m_vertical ? Rect{1, 4, 8, 12} : Rect{4, 1, 12, 8});
    m_bar->setAnchorPoint(m_vertical ? kAnchorBottom : kAnchorLeft);
    m_bar->setPositionX(m_vertical ? kThickness / 2 : 0);
    setPosition(view.position() + placeBeside(view, placement));
    setBarRefresh(&view);
}

void ScrollBar::setBarRefresh(const ScrollView* view) {
    // fadeOut() shrinks one axis to 0, so a zero scale marks a faded bar.
    if (m_bar->scaleX() == 0 || m_bar->scaleY() == 0) fadeIn();
    unscheduleAll();
    scheduleOnce(&ScrollBar::fadeOut, m_fadeDelay);

    m_contentLength = along(view->containerSize());
    setVisible(m_contentLength > m_viewLength);
    setBarPosition(along(view->contentOffset()));
}

void ScrollBar::setBarScale() {
    if (m_contentLength > m_viewLength) setLength(fullLength());
}

// Pulled past either end of its track, the bar shrinks against that end.
void ScrollBar::setBarPosition(float offset) {
    if (m_contentLength <= m_viewLength) return;
    const float start = startFor(offset);
    // With a view of 400 and content of 1600 the full length is 100. Offset -800 gives start 200
    // and keeps 100; offset 80 gives start -20, so the bar shrinks to 80 and stays at 0.
    setLength(fullLength() + std::min({0.0f, start, lastStart() - start}));
    // Reads the length just set, so it has to follow setLength().
    setStart(std::clamp(start, 0.0f, std::max(0.0f, m_viewLength - along(m_bar->contentSize()))));
}

void ScrollBar::initBarPosition(float offset) {
    if (m_contentLength <= m_viewLength) return;
    const float start = startFor(offset);
    if (start >= 0 && start <= lastStart()) setStart(start);
}

void ScrollBar::setLength(float length) {
    // Very long content would leave next to nothing: 400 of 16000 gives 10, which is raised to 20.
    length = std::max(length, kMinLength);
    m_bar->setContentSize(m_vertical ? Size{kThickness, length} : Size{length, kThickness});
}

void ScrollBar::setStart(float start) {
    m_vertical ? m_bar->setPositionY(start) : m_bar->setPositionX(start);
}

void ScrollBar::fadeIn() {
    if (m_fades) m_bar->runAction(scaleTo(0.05f, 1));
}

void ScrollBar::fadeOut() {
    if (m_fades) m_bar->runAction(m_vertical ? scaleTo(0.1f, 0, 1) : scaleTo(0.1f, 1, 0));
}
