#include "ui/ani_node.h"

#include "core/notification_center.h"

using namespace engine;

namespace {

constexpr const char* kPendingTimeline = "pending timeline";

}  // namespace

CCustomAniNode::CCustomAniNode(Text root, Text file, float resolutionScale)
    : m_graph(Animation::create(std::string(root).append(file), {std::string(root), resolutionScale})) {
    setCascadeOpacity(true);
    addChild(m_graph)->setEndCallback({this, &CCustomAniNode::onAnimationEnd});
}

void CCustomAniNode::runAnimationForSequenceNamed(Text name) {
    unschedule(kPendingTimeline);
    m_graph->play(name);
}

void CCustomAniNode::runAnimationsForSequenceNamedTweenDuration(Text name, float tweenSeconds) {
    if (tweenSeconds <= 0) return runAnimationForSequenceNamed(name);
    m_graph->stop();
    unschedule(kPendingTimeline);
    scheduleOnce(kPendingTimeline, tweenSeconds, [this, name = std::string(name)] { m_graph->play(name); });
}

void CCustomAniNode::setAnimationCompletedCallback(Callback<> callback, Text event) {
    setAnimationCompletedEvent(event);
    setAnimationCompletedCallback(std::move(callback));
}

void CCustomAniNode::onAnimationEnd() {
    m_onEnd();
    if (!m_event.empty()) core::post(m_event);
}
