// A sprite that can take touches, and moves nodes between parents without moving them on screen.
#pragma once

#include <string_view>

#include "engine/layer.h"
#include "engine/sprite.h"

class CSprite : public engine::Sprite {
public:
    // Null when the file does not load.
    static engine::Ref<CSprite> create(std::string_view file);
    static engine::Ref<CSprite> createWithFullPath(std::string_view file) { return create(file); }
    static engine::Ref<CSprite> createWithCommonPath(std::string_view file) { return create(file); }

    CSprite() { setDefualtOption(); }

    bool initWithFile(std::string_view file) { return setImage(file); }

    // A touch that goes down on it calls back in the next frame, and passes on.
    void setTouchEnable(bool enabled);
    void setTouchEvent(engine::Callback<> callback) { m_onTouch = std::move(callback); }
    // The owner runs the press and release actions; null keeps the one it has.
    void setTouchAction(const engine::Ref<engine::Action>& action);
    void setTouchActionReverse(const engine::Ref<engine::Action>& action);
    void onTouchActionEvent() { runFeedback(m_pressAction); }
    void onTouchEndActionEvent() { runFeedback(m_releaseAction); }

    // Takes the child from its former parent.
    template <class Handle>
    auto* addChild(const Handle& child, std::optional<int> z = {}, std::optional<int> tag = {}) {
        if (child) child->removeFromParent();
        return Sprite::addChild(child, z, tag);
    }
    // The same for a node placed in the coordinates of this sprite's parent.
    void addChildIgnoreParent(engine::Node* node, std::optional<int> z = {}, std::optional<int> tag = {});
    void _setPositionForParent(engine::Node* node) const;
    void setPositionForParent();
    // For each ancestor below `root`.
    void setPositionForRootParent(const engine::Node* root);
    void setAnchorPointWithoutPosition(engine::Vec2 anchor);
    // Where it last entered the scene.
    engine::Vec2 entryPosition() const { return m_entryPosition; }

    void onEnter() override;

private:
    void setDefualtOption();
    void runFeedback(const engine::Ref<engine::Action>& action);

    engine::Ref<engine::Layer> m_touchArea;
    engine::Callback<> m_onTouch;
    engine::Ref<engine::Action> m_pressAction;
    engine::Ref<engine::Action> m_releaseAction;
    engine::Vec2 m_entryPosition;
    bool m_touchEnabled = false;
};
