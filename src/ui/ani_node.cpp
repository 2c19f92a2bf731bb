/*
 * Plays an animation's timelines by name, at once or after blending from the pose on screen into
 * the new timeline's first pose. The blend records every node's pose before and after the switch,
 * then moves the nodes between the two and starts the timeline for real. A timeline's end goes to
 * the callback first, then out as an event if one is named.
 */
#include "ui/ani_node.h"

#include <vector>

#include "core/notification_center.h"

using namespace engine;

namespace {

constexpr int kBlendTag = 1000;

// What a timeline can move smoothly.
struct Pose {
    WeakRef<Node> node;
    Vec2 position;
    Vec2 scale;
    float rotation;
    int opacity;
    Color color;
};

// Parents come before their children, so two walks of an unchanged tree list the same node at the
// same index; the blend pairs poses that way.
void collectPoses(Node& node, std::vector<Pose>& poses) {
    poses.push_back({&node,
                     node.position(),
                     {node.scaleX(), node.scaleY()},
                     node.rotation(),
                     node.opacity(),
                     node.color()});
    for (Node* child : node.children()) collectPoses(*child, poses);
}

std::vector<Pose> posesOf(Node& root) {
    std::vector<Pose> poses;
    collectPoses(root, poses);
    return poses;
}

void blend(const Pose& from, const Pose& to, float share) {
    // The weak reference lets a node removed during the blend be skipped.
    if (!to.node) return;
    const Vec2 scale = mix(from.scale, to.scale, share);
    to.node->setPosition(mix(from.position, to.position, share));
    to.node->setScale(scale.x, scale.y);
    to.node->setRotation(mix(from.rotation, to.rotation, share));
    to.node->setOpacity(std::lround(mix(from.opacity, to.opacity, share)));
    to.node->setColor(mix(from.color, to.color, share));
}

}  // namespace

CCustomAniNode::CCustomAniNode(Text root, Text file, float resolutionScale)
    : m_graph(Animation::create(std::string(root).append(file), {std::string(root), resolutionScale})) {
    setCascadeOpacity(true);
    addChild(m_graph)->setEndCallback({this, &CCustomAniNode::onAnimationEnd});
}

void CCustomAniNode::runAnimationForSequenceNamed(Text name) {
    // A blend still running would otherwise go on moving the nodes and then start its own timeline
    // over this one.
    stopActionByTag(kBlendTag);
    m_graph->play(name);
}

void CCustomAniNode::runAnimationsForSequenceNamedTweenDuration(Text name, float tweenSeconds) {
    if (tweenSeconds <= 0) return runAnimationForSequenceNamed(name);

    // Starting the timeline is what reveals its first pose.
    const std::vector<Pose> from = posesOf(*m_graph);
    runAnimationForSequenceNamed(name);
    m_graph->stop();
    const auto show = [from, to = posesOf(*m_graph)](double share) {
        for (std::size_t i = 0; i < to.size(); ++i) blend(from[i], to[i], share);
    };
    // Puts the old pose back at once, since reading the target left the new one on the nodes.
    show(0);
    // Plays on the graph directly, as the method above would stop the very action that is making
    // this call.
    const auto play = [this, name = std::string(name)] { m_graph->play(name); };
    runAction(sequence(tween(tweenSeconds, 0, 1, show), call(play)), kBlendTag);
}

void CCustomAniNode::setAnimationCompletedCallback(Callback<> callback, Text event) {
    setAnimationCompletedEvent(event);
    setAnimationCompletedCallback(std::move(callback));
}

void CCustomAniNode::onAnimationEnd() {
    m_onEnd();
    if (!m_event.empty()) core::post(m_event);
}
