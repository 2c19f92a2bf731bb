// A scrolling list that asks for more when it is pulled past its end, where a spinner fades in.
#pragma once

#include "engine/sprite.h"
#include "ui/scroll_view.h"

namespace popups {

class PullList : public engine::Node, private CScrollViewDelegate {
public:
    // A vertical list ends at the bottom, a horizontal one at the right. `reach` is how far the pull must go.
    PullList(engine::Size size, CScrollViewDirection direction, float reach, engine::Callback<> onPull);

    CScrollView& view() const { return *m_view; }
    engine::Node* container() const { return m_view->container(); }
    // Hidden until the list is pulled past its end.
    engine::Sprite& spinner() const { return *m_spinner; }
    // Never shorter than the view.
    void setLength(float length);
    void hideSpinner();
    // After a pull that brought nothing: back to the end from past it.
    void springBack();
    // As springBack, from wherever the list stands.
    void glideToEnd();

    // The list is its view's delegate; an owner that takes that role over hands these two on.
    void scrollViewDidScroll(engine::ScrollView*) override;
    void scrollViewEndDragging(engine::ScrollView*) override;

private:
    bool isVertical() const { return m_view->direction() == CScrollViewDirection::Vertical; }
    float overshoot() const;
    engine::Vec2 offsetPastEnd(float distance) const;

    float m_reach;
    engine::Callback<> m_onPull;
    engine::Sprite* m_spinner;
    CScrollView* m_view;
};

}  // namespace popups
