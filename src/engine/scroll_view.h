// A clipped window onto a larger container, which a finger drags and flicks and which bounces back into
// range. It is placed by its lower left corner, and lets its touches pass on.
#pragma once

#include <vector>

#include "engine/delegate.h"
#include "engine/layer.h"

namespace engine {

class ScrollView;

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    // Every change of the offset.
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
    // A touch is taken. It ends in one of the next two, as it has moved the content or not.
    virtual void scrollViewBeginDragging(ScrollView*) {}
    virtual void scrollViewEndDragging(ScrollView*) {}
    virtual void scrollViewDidClicked(ScrollView*, const Touch&) {}
    virtual void scrollViewBeginDecelerating(ScrollView*) {}
    virtual void scrollViewDidDecelerating(ScrollView*, Vec2 /*velocity*/) {}
    virtual void scrollViewEndDecelerating(ScrollView*) {}
    // A flick has run out, or an animated scroll has arrived.
    virtual void scrollViewEndScrollingAnimation(ScrollView*) {}
};

class ScrollView : public Layer {
public:
    static Ref<ScrollView> create(Size viewSize, const Ref<Node>& container = nullptr);

    explicit ScrollView(Size viewSize, const Ref<Node>& container = nullptr);

    const ScrollView* asScrollView() const override { return this; }

    // These add to the container, and anchor the child at its lower left corner. Code that sees the view as a
    // plain Node must be given container() instead.
    template <class Handle>
    auto* addChild(const Handle& child, std::optional<int> z = {}, std::optional<int> tag = {}) {
        if (child) anchorAtCorner(*child);
        return m_container->addChild(child, z, tag);
    }
    template <class Handle>
    auto* addAt(const Handle& child, Vec2 position, std::optional<int> z = {}, std::optional<int> tag = {}) {
        if (child) child->setPosition(position);
        return addChild(child, z, tag);
    }

    Node* container() const { return m_container; }
    // Null is ignored.
    void setContainer(Ref<Node> container);
    // Sizes the container. The node's own contentSize() is that of the view.
    void setContentSize(Size size) override { m_container->setContentSize(size); }
    Size containerSize() const { return m_container->contentSize(); }
    void setViewSize(Size size) { Layer::setContentSize(size); }
    Size viewSize() const { return contentSize(); }
    // In world coordinates.
    Rect viewRect() const { return worldBoundingBox(); }
    // For a child of the container.
    bool isNodeVisible(const Node* node) const;

    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    void setDirection(ScrollDirection direction) { m_direction = direction; }
    ScrollDirection direction() const { return m_direction; }
    void setBounceable(bool bounces) { m_bounces = bounces; }
    void setClippingToBounds(bool clips) { m_clips = clips; }
    // Comes to rest on whole pages.
    void setPagingEnabled(bool pages) { m_pages = pages; }
    void setPageSize(Size size) { m_pageSize = size; }
    // A flick keeps this share of its speed each frame, until it is down to `points` a frame.
    void setDecelerationRate(float rate) { m_decelerationRate = rate; }
    void setStopSpeed(float points) { m_stopSpeed = points; }

    // The container's position: from minContainerOffset(), which shows its top right, up to zero.
    Vec2 contentOffset() const { return m_container->position(); }
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {}; }
    // Back into range, and onto a page.
    void relocateContainer(bool animated);
    // Ends a flick where it is.
    void stopScroll() { unschedule(&ScrollView::decelerate); }
    bool isDragging() const { return m_dragging; }
    // Whether the current touch has moved the content.
    bool isTouchMoved() const { return m_touchMoved; }

    // Both limits are 1 until they are set.
    void setZoomRange(float min, float max);
    float zoomScale() const { return m_container->scale(); }
    void setZoomScale(float scale, bool animated = false);
    void setZoomScaleInDuration(float scale, float seconds);

    // Holds the actions and schedules of the container and its children.
    void setContentPaused(bool paused);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void visit(Renderer& renderer, const Affine& parent) override;

protected:
    virtual void didScroll();
    // A flick has run out.
    virtual void settle() { relocateContainer(true); }
    virtual void didArrive();
    virtual float animationSeconds() const { return 0.15f; }
    int touchCount() const { return static_cast<int>(m_touches.size()); }

private:
    static void anchorAtCorner(Node& node);

    Vec2 clamped(Vec2 offset) const;
    Vec2 alongAxis(Vec2 move) const;
    void drag(const Touch& touch);
    float fingerSpan() const;
    bool release(const Touch& touch);
    void recover();
    void decelerate();
    bool flickEndsAt(Vec2 offset) const;
    void followAnimation();

    Ref<Node> m_container;
    Delegate<ScrollViewDelegate> m_delegate;
    ScrollDirection m_direction = ScrollDirection::Both;
    Size m_pageSize;
    float m_decelerationRate = 0.95f;
    float m_stopSpeed = 1;
    float m_minZoom = 1;
    float m_maxZoom = 1;
    bool m_bounces = true;
    bool m_clips = true;
    bool m_pages = false;

    std::vector<Touch> m_touches;
    Vec2 m_touchPoint;  // in the view's coordinates; between the fingers when there are two
    Vec2 m_velocity;    // in points per frame
    float m_pinchSpan = 0;
    bool m_dragging = false;
    bool m_touchMoved = false;
    bool m_interrupted = false;
};

}  // namespace engine
