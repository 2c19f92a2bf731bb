// The game's scroll views, their bar, and the menu for buttons inside them. The rules of scrolling are in
// engine/scroll_view.h.
#pragma once

#include <map>

#include "engine/log.h"
#include "engine/menu.h"
#include "engine/nine_slice.h"
#include "engine/scroll_view.h"

using CScrollViewDirection = engine::ScrollDirection;
// Its calls take an engine::ScrollView*.
using CScrollViewDelegate = engine::ScrollViewDelegate;

// Stops a flick sooner than the engine's, and sees a touch after its ScrollMenu.
class CScrollView : public engine::ScrollView {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr float kStopSpeed = 10;

    static engine::Ref<CScrollView> create(engine::Size viewSize = {200, 200},
                                           const engine::Ref<engine::Node>& container = nullptr) {
        return engine::make<CScrollView>(viewSize, container);
    }

    explicit CScrollView(engine::Size viewSize, const engine::Ref<engine::Node>& container = nullptr);

    void initWithViewSize(engine::Size size, const engine::Ref<engine::Node>& container = nullptr);
    engine::Node* getContainer() const { return container(); }
    engine::Size getContentSize() const { return containerSize(); }
    engine::Vec2 getContentOffset() const { return contentOffset(); }
    engine::Size getViewSize() const { return viewSize(); }
    engine::Rect getViewRect() const { return viewRect(); }
    float getZoomScale() const { return zoomScale(); }
    void setScrollDeaccelRate(float rate) { setDecelerationRate(rate); }
    void setScrollDeaceelDistance(float distance) { setStopSpeed(distance); }
};

// Two pages side by side: any drag turns to the page it pulls in, and arriving there posts
// "USER_BUYCHIP_NEXT_BTN" on the first or "USER_BUYCHIP_PREV_BTN" on the second.
class BuyChipScrollView : public CScrollView {
public:
    static constexpr float kPageWidth = 720;

    static engine::Ref<BuyChipScrollView> create(engine::Size viewSize = {200, 200},
                                                 const engine::Ref<engine::Node>& container = nullptr) {
        return engine::make<BuyChipScrollView>(viewSize, container);
    }

    BuyChipScrollView(engine::Size viewSize, const engine::Ref<engine::Node>& container);

    void registerScriptHandler(int handler, int kind) { m_scriptHandlers[kind] = handler; }
    void unregisterScriptHandler(int kind) { m_scriptHandlers.erase(kind); }
    // 0 for none.
    int getScriptHandler(int kind) const;

    bool onTouchBegan(const engine::Touch& touch) override;

private:
    void settle() override;
    void didArrive() override;
    float animationSeconds() const override { return 0; }

    std::map<int, int> m_scriptHandlers;
    float m_touchStartX = 0;
};

// Shows which share of the content is in view, and fades a second after the last scroll.
class ScrollBar : public engine::Node {
public:
    enum Placement { kInsideRight = 1, kOutsideRight, kInsideBottom, kOutsideBottom };

    // Adds itself to the view's parent, so place and size the view first.
    static ScrollBar* creatScrollbar(engine::ScrollView* view, int placement);

    ScrollBar(const engine::ScrollView& view, int placement);
    ~ScrollBar() override { engine::logInfo("스크롤 바 파괴"); }

    // From the owner's scrollViewDidScroll().
    void setBarRefresh(const engine::ScrollView* view);
    void setBarScale();
    void setBarPosition(float offset);
    // Only moves it, and only within its track.
    void initBarPosition(float offset);
    void fadeIn();
    void fadeOut();
    void setCanFadeBar(bool fades) { m_fades = fades; }
    void setFadeDelayTime(float seconds) { m_fadeDelay = seconds; }
    engine::Node* bar() const { return m_bar; }

private:
    float along(engine::Size size) const { return m_vertical ? size.height : size.width; }
    float along(engine::Vec2 point) const { return m_vertical ? point.y : point.x; }
    float fullLength() const { return m_viewLength * m_viewLength / m_contentLength; }
    float startFor(float offset) const { return -offset * m_viewLength / m_contentLength; }
    float lastStart() const { return m_viewLength - fullLength() + 1; }
    void setLength(float length);
    void setStart(float start);

    bool m_vertical;
    float m_viewLength;
    float m_contentLength = 0;
    float m_fadeDelay = 1;
    bool m_fades = true;
    engine::NineSlice* m_bar;
};

// Takes touches only inside its frame and lets them pass on to the scroll view; a drag is no tap.
class ScrollMenu : public engine::Menu {
public:
    static engine::Ref<ScrollMenu> create(const std::vector<engine::Ref<engine::MenuItem>>& items = {});

    ScrollMenu();

    // In world coordinates.
    void setViewFrame(const engine::Rect& frame) { m_viewFrame = frame; }

    bool wouldTakeTouch(engine::Vec2 world) const override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

private:
    engine::Rect m_viewFrame;
};
