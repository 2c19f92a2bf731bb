#include "popups/social/pull_list.h"

#include "ui/ui.h"

using namespace engine;

namespace popups {
namespace {

constexpr float kSpinnerMargin = 15;
constexpr float kSpringSeconds = 0.2f;

}  // namespace

PullList::PullList(Size size, CScrollViewDirection direction, float reach, Callback<> onPull)
    : m_reach(reach),
      m_onPull(std::move(onPull)),
      m_spinner(ui::addImage(this, ui::kSpinner, {})),
      m_view(addChild(CScrollView::create(size))) {
    setContentSize(size);
    m_view->setDirection(direction);
    m_view->setContentSize(size);
    m_view->setDelegate(this);

    const float inset = m_spinner->contentSize().height / 2 + kSpinnerMargin;
    m_spinner->setPosition(isVertical() ? ui::bottomOf(this, inset)
                                        : Vec2{size.width - inset, size.height / 2});
    hideSpinner();
}

void PullList::setLength(float length) {
    Size size = contentSize();
    float& side = isVertical() ? size.height : size.width;
    side = std::max(side, length);
    m_view->setContentSize(size);
}

void PullList::hideSpinner() { CMiscFunc::SetLoadingAction(m_spinner, false); }

void PullList::springBack() {
    hideSpinner();
    if (overshoot() > 0) m_view->setContentOffsetInDuration(offsetPastEnd(0), kSpringSeconds);
}

void PullList::glideToEnd() {
    hideSpinner();
    m_view->setContentOffsetInDuration(offsetPastEnd(0), kSpringSeconds);
}

void PullList::scrollViewDidScroll(ScrollView*) {
    if (overshoot() <= 0) return hideSpinner();
    m_spinner->setVisible(true);
    m_spinner->setOpacity(static_cast<int>(overshoot() / m_reach * 255));
}

void PullList::scrollViewEndDragging(ScrollView*) {
    if (overshoot() < m_reach) return;
    m_view->stopScroll();
    m_view->setContentOffset(offsetPastEnd(m_reach));
    m_spinner->stopAllActions();
    CMiscFunc::SetLoadingAction(m_spinner, true);
    // A touch comes before the frame's actions and schedules, which would count its frame as the first of
    // what the pull starts: the page is asked for among the actions, so that the refresh check and the glide
    // of a locked list count their times from the frame after the touch.
    runAction(call([this] { m_onPull(); }));
}

float PullList::overshoot() const {
    const Vec2 offset = m_view->contentOffset();
    return isVertical() ? offset.y : m_view->minContainerOffset().x - offset.x;
}

Vec2 PullList::offsetPastEnd(float distance) const {
    return isVertical() ? Vec2{0, distance} : Vec2{m_view->minContainerOffset().x - distance, 0};
}

}  // namespace popups
