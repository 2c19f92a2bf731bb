// Holds an animation file, plays its timelines and reports their ends. What is added to it lies beside the
// file's tree, and is not moved by the timelines.
#pragma once

#include <string>
#include <string_view>

#include "engine/animation.h"

class CCustomAniNode : public engine::Node {
public:
    using Text = std::string_view;

    // `root` ends in a slash. A missing file gives an empty node, whose timelines end at once.
    static engine::Ref<CCustomAniNode> create(Text root, Text file, float resolutionScale = 1) {
        return engine::make<CCustomAniNode>(root, file, resolutionScale);
    }

    CCustomAniNode(Text root, Text file, float resolutionScale);

    void runAnimationForSequenceNamed(Text name = engine::Animation::kDefaultTimeline);
    // First moves from its present pose to the timeline's first one.
    void runAnimationsForSequenceNamedTweenDuration(Text name, float tweenSeconds);

    // At the end of any timeline: first the callback, then the notification.
    void setAnimationCompletedCallback(engine::Callback<> callback) { m_onEnd = std::move(callback); }
    void setAnimationCompletedCallback(engine::Callback<> callback, Text event);
    void setAnimationCompletedEvent(Text event) { m_event = event; }

    engine::Animation* graph() const { return m_graph; }
    // These two reach the file's tree.
    template <class T = Node>
    T* getChildByTag(int tag) const {
        return m_graph->childByTag<T>(tag);
    }
    void setAnchorPoint(engine::Vec2 anchor) { m_graph->setAnchorPoint(anchor); }

private:
    void onAnimationEnd();

    engine::Ref<engine::Animation> m_graph;
    engine::Callback<> m_onEnd;
    std::string m_event;
};
