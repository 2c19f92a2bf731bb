/*
 * Scrolls by moving and scaling one container node behind a fixed view. One finger feeds drag()
 * and two feed setZoomScale(); when the last finger lifts after a drag, decelerate() is scheduled
 * and repeats the last move, smaller each frame, until settle() slides the content into range.
 * Drags and flick steps go through setContentOffset(), slides run as a tagged action on the
 * container, and both report through didScroll(). m_dragging, m_touchMoved and m_interrupted carry
 * the state of a touch from one of these paths to the other.
 */
#include "engine/scroll_view.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {
namespace {

using Listener = ScrollViewDelegate;

constexpr int kScrollActionTag = 1000;
constexpr int kMaxTouches = 3;
constexpr float kDragThresholdInches = 7.0f / 160;
// How far a flick may overshoot, as a share of the view.
constexpr float kBounce = 0.2f;

// Averages the two axis ratios, which may differ. With a 960x640 frame showing 480x320 points at
// 320 dots per inch, 7 points are 14 dots or 0.04375 inches, exactly the drag threshold.
float toInches(float points) {
    const Director& director = Director::instance();
    const Size frame = director.frameSize();
    const Size shown = director.visibleSize();
    return points * (frame.width / shown.width + frame.height / shown.height) / 2 / director.dotsPerInch();
}

// A page size of zero leaves the axis unpaged and avoids the division. Halves round away from
// zero: -480 with pages of 320 is -1.5 pages and gives -640.
float nearestPage(float offset, float page) { return page > 0 ? std::round(offset / page) * page : offset; }

}  // namespace

Ref<ScrollView> ScrollView::create(Size viewSize, const Ref<Node>& container) {
    return make<ScrollView>(viewSize, container);
}

ScrollView::ScrollView(Size viewSize, const Ref<Node>& container) {
    // Goes straight to Layer, so it works before there is a container; setContentSize() would
    // already need one.
    setViewSize(viewSize);
    setContainer(container ? container : Ref<Node>(Layer::create()));
    m_container->setPosition({});
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

void ScrollView::anchorAtCorner(Node& node) {
    node.setPlacedByCorner(false);
    node.setAnchorPoint(kAnchorBottomLeft);
}

void ScrollView::setContainer(Ref<Node> container) {
    if (!container || container.get() == m_container.get()) return;
    removeAllChildren();
    m_container = std::move(container);
    anchorAtCorner(*m_container);
    // Layer's version is named because this class's own addChild() would add the container to
    // itself.
    Layer::addChild(m_container);
}

bool ScrollView::isNodeVisible(const Node* node) const {
    // The view as the container sees it: at offset -100 and zoom 2, a view 480 wide covers 50 to
    // 290.
    const float zoom = zoomScale();
    return Rect{-contentOffset() / zoom, viewSize() * (1 / zoom)}.intersects(node->boundingBox());
}

void ScrollView::setContentPaused(bool paused) {
    std::vector<Ref<Node>> nodes = m_container->children();
    nodes.push_back(m_container);
    for (Node* node : nodes) paused ? node->pause() : node->resume();
}

void ScrollView::visit(Renderer& renderer, const Affine& parent) {
    if (!m_clips || !isVisible()) return Layer::visit(renderer, parent);
    // The clip rectangle is in the view's own coordinates, so the transform has to be set first.
    renderer.setTransform(parent * toParent());
    renderer.clipToRect({{}, viewSize()}, [&] { Layer::visit(renderer, parent); });
}

// Offsets

Vec2 ScrollView::minContainerOffset() const {
    return {viewSize().width - containerSize().width * m_container->scaleX(),
            viewSize().height - containerSize().height * m_container->scaleY()};
}

// Content smaller than the view rests in its top left corner.
Vec2 ScrollView::clamped(Vec2 offset) const {
    // The limits are applied in opposite orders because min turns positive for small content.
    // Content 200 high in a view of 320 has min.y = 120: y ends at 120, the top, while x ends at
    // 0, the left.
    const Vec2 min = minContainerOffset();
    return {std::min(std::max(offset.x, min.x), 0.0f), std::max(std::min(offset.y, 0.0f), min.y)};
}

Vec2 ScrollView::alongAxis(Vec2 move) const {
    return {m_direction == ScrollDirection::Vertical ? 0 : move.x,
            m_direction == ScrollDirection::Horizontal ? 0 : move.y};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) return setContentOffsetInDuration(offset, animationSeconds());
    m_container->setPosition(m_bounces ? offset : clamped(offset));
    didScroll();
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    m_container->stopActionByTag(kScrollActionTag);
    m_container->runAction(sequence(moveTo(seconds, offset), call(this, &ScrollView::didArrive)),
                           kScrollActionTag);
    // The action moves the container without telling the delegate, so this reports each frame. A
    // tick runs actions before schedules, so the position reported is already the new one.
    schedule(&ScrollView::followAnimation);
}

void ScrollView::followAnimation() {
    if (m_dragging) return unschedule(&ScrollView::followAnimation);
    didScroll();
}

void ScrollView::didArrive() {
    unschedule(&ScrollView::followAnimation);
    didScroll();
    m_delegate.call(&Listener::scrollViewEndScrollingAnimation, this);
}

void ScrollView::didScroll() { m_delegate.call(&Listener::scrollViewDidScroll, this); }

void ScrollView::relocateContainer(bool animated) {
    const Vec2 now = contentOffset();
    const Vec2 page{nearestPage(now.x, m_pageSize.width), nearestPage(now.y, m_pageSize.height)};
    // Clamped after paging, since the last page may be a partial one: content 800 wide in a view
    // of 320 ends at -480, which pages of 320 would round to -640.
    const Vec2 inRange = clamped(m_pages ? page : now);
    const Vec2 rest{m_direction == ScrollDirection::Vertical ? now.x : inRange.x,
                    m_direction == ScrollDirection::Horizontal ? now.y : inRange.y};
    if (rest != now) setContentOffset(rest, animated);
}

// Flicks

void ScrollView::decelerate() {
    // A new finger stops the flick where it is. The flag makes recover() bring the content into
    // range once that finger lifts.
    if (m_dragging) {
        stopScroll();
        m_interrupted = true;
        return m_delegate.call(&Listener::scrollViewEndDecelerating, this);
    }
    const Vec2 offset = contentOffset() + m_velocity;
    // Starting at 10 points a frame, with the default rate and stop speed, a flick lasts 45 frames
    // unless it overshoots first.
    m_velocity = m_velocity * m_decelerationRate;
    setContentOffset(offset);
    m_delegate.call(&Listener::scrollViewDidDecelerating, this, m_velocity);
    if (!flickEndsAt(offset)) return;

    m_delegate.call(&Listener::scrollViewEndScrollingAnimation, this);
    stopScroll();
    // By default this starts a slide if the content is out of place, and didArrive() then sends
    // scrollViewEndScrollingAnimation a second time. The call below does not wait for that slide.
    settle();
    m_delegate.call(&Listener::scrollViewEndDecelerating, this);
}

bool ScrollView::flickEndsAt(Vec2 offset) const {
    const Vec2 margin{viewSize().width * kBounce, viewSize().height * kBounce};
    const Vec2 min = minContainerOffset() - margin;
    const bool slow = std::abs(m_velocity.x) <= m_stopSpeed && std::abs(m_velocity.y) <= m_stopSpeed;
    const bool outX = offset.x >= margin.x || offset.x <= min.x;
    const bool outY = offset.y >= margin.y || offset.y <= min.y;
    // alongAxis() keeps a horizontal view from being dragged in y, so where y happens to rest must
    // not end its flick.
    return slow || outX || (outY && m_direction != ScrollDirection::Horizontal);
}

// Zoom

void ScrollView::setZoomRange(float min, float max) {
    m_minZoom = min;
    m_maxZoom = max;
}

void ScrollView::setZoomScale(float scale, bool animated) {
    if (animated) return setZoomScaleInDuration(scale, animationSeconds());
    // std::clamp needs m_minZoom <= m_maxZoom, which setZoomRange() leaves to its caller.
    scale = std::clamp(scale, m_minZoom, m_maxZoom);
    if (scale == zoomScale()) return;
    const Vec2 centre = m_pinchSpan > 0 ? m_touchPoint : viewSize().center();
    // The content point under the centre, kept there by the new offset. With centre 240, offset
    // -100 and zoom 1 it is 340; at zoom 2 the offset becomes 240 - 680 = -440.
    const Vec2 pinned = (centre - contentOffset()) / zoomScale();
    m_container->setScale(scale);
    m_delegate.call(&Listener::scrollViewDidZoom, this);
    setContentOffset(centre - pinned * scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float seconds) {
    if (seconds <= 0) return setZoomScale(scale);
    runAction(tween(seconds, zoomScale(), scale, [this](double now) { setZoomScale(now); }));
}

// Touches

bool ScrollView::onTouchBegan(const Touch& touch) {
    // Once a drag has moved the content, further fingers are refused, so it cannot turn into a
    // pinch. A third finger is held but neither drags nor zooms.
    if (!isVisibleInTree() || touchCount() >= kMaxTouches || m_touchMoved) return false;
    if (!viewRect().contains(touch.location)) return false;

    m_touches.push_back(touch);
    if (touchCount() == 1) {
        m_touchPoint = convertToNodeSpace(touch.location);
        m_dragging = true;
        // Also ends a flick when the tap is over before the next frame: decelerate() then finds no
        // speed left and settles.
        m_velocity = {};
        m_delegate.call(&Listener::scrollViewBeginDragging, this);
    } else if (touchCount() == 2) {
        m_touchPoint = convertToNodeSpace((m_touches[0].location + touch.location) / 2);
        m_pinchSpan = fingerSpan();
        m_dragging = false;
    }
    return true;
}

float ScrollView::fingerSpan() const {
    return (m_container->convertToNodeSpace(m_touches[0].location) -
            m_container->convertToNodeSpace(m_touches[1].location))
        .length();
}

void ScrollView::onTouchMoved(const Touch& touch) {
    const auto held = std::ranges::find(m_touches, touch.id, &Touch::id);
    if (held == m_touches.end() || !isVisibleInTree()) return;
    *held = touch;
    if (touchCount() == 1 && m_dragging) drag(touch);
    // The span is measured in the container's coordinates, so it shrinks as the zoom grows and the
    // starting span stays valid. Fingers moving from 100 to 200 apart at zoom 1 give zoom 2, where
    // they measure 100 again.
    if (touchCount() == 2 && m_pinchSpan > 0) setZoomScale(zoomScale() * fingerSpan() / m_pinchSpan);
}

void ScrollView::drag(const Touch& touch) {
    const Vec2 point = convertToNodeSpace(touch.location);
    Vec2 move = alongAxis(point - m_touchPoint);
    if (!m_touchMoved) {
        if (toInches(move.length()) < kDragThresholdInches) return;
        // The move that crosses the threshold is dropped, so the content does not jump by it.
        move = {};
    }
    // Updated even while the finger is outside the view, where the content holds still; otherwise
    // it would leap when the finger came back.
    m_touchPoint = point;
    m_touchMoved = true;
    if (!viewRect().contains(touch.location)) return;
    m_velocity = move;
    setContentOffset(contentOffset() + move);
}

// Whether it was the last finger.
bool ScrollView::release(const Touch& touch) {
    m_pinchSpan = 0;
    // Erasing must come before the empty check. A touch that was not held gives false, so it
    // cannot end anything.
    return std::erase_if(m_touches, [&](const Touch& held) { return held.id == touch.id; }) > 0 &&
           m_touches.empty();
}

void ScrollView::onTouchEnded(const Touch& touch) {
    if (!isVisibleInTree()) return onTouchCancelled(touch);
    if (!release(touch)) return;
    if (m_touchMoved) {
        schedule(&ScrollView::decelerate);
        m_delegate.call(&Listener::scrollViewBeginDecelerating, this);
        m_delegate.call(&Listener::scrollViewEndDragging, this);
    } else {
        m_delegate.call(&Listener::scrollViewDidClicked, this, touch);
    }
    // Must be cleared before the next frame, or decelerate() would take the finished drag for a
    // new finger and stop.
    m_dragging = m_touchMoved = false;
    recover();
}

void ScrollView::onTouchCancelled(const Touch& touch) {
    if (!release(touch)) return;
    m_dragging = false;
    // Added to the flag, since decelerate() may have set it already. m_touchMoved must be cleared,
    // or onTouchBegan() would refuse every later touch.
    m_interrupted |= std::exchange(m_touchMoved, false);
    recover();
}

// A flick that a tap has cut short, or a drag that was cancelled, must not leave the content out of range.
void ScrollView::recover() {
    // A flick settles by itself and a slide is already on its way, so neither is replaced. The
    // flag is used up in either case.
    const bool moving = isScheduled(&ScrollView::decelerate) || m_container->hasAction(kScrollActionTag);
    if (std::exchange(m_interrupted, false) && !moving) relocateContainer(true);
}

}  // namespace engine
