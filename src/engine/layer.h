// Layers, the nodes that take input, and scenes. Both start as large as the window.
#pragma once

#include <cstdint>

#include "engine/input.h"
#include "engine/node.h"

namespace engine {

class Layer : public Node {
public:
    static Ref<Layer> create() { return make<Layer>(); }

    Layer();

    // A touch is offered to the running, enabled layers from the lowest priority up, and among equals to the
    // latest enabled first. Those that take it get the rest of it; one that swallows ends the offering.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchPriority(int priority) { m_touchPriority = priority; }
    int touchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows) { m_swallowsTouches = swallows; }
    bool swallowsTouches() const { return m_swallowsTouches; }
    // A multi-touch layer is offered every finger, after all the others, and swallows none.
    void setMultiTouch(bool multi) { m_multiTouch = multi; }
    bool isMultiTouch() const { return m_multiTouch; }

    // True takes the touch. A layer that leaves the scene or is disabled in the middle of one has it
    // cancelled.
    virtual bool onTouchBegan(const Touch&) { return m_multiTouch; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
    // Whether onTouchBegan() would take a touch there, without its effects.
    virtual bool wouldTakeTouch(Vec2 /*world*/) const { return false; }

    // Keys go to every running layer that has them enabled.
    void setKeypadEnabled(bool enabled) { m_keypadEnabled = enabled; }
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    virtual void onBackKey() {}
    virtual void onMenuKey() {}

    void setAccelerometerEnabled(bool enabled) { m_accelerometerEnabled = enabled; }
    bool isAccelerometerEnabled() const { return m_accelerometerEnabled; }
    virtual void onAccelerate(const Acceleration&) {}

    // While it has the text focus.
    virtual void onText(std::string_view /*utf8*/) {}
    virtual void onDeleteBackward() {}
    virtual void onReturnKey() {}
    virtual void onTextFocusLost() {}

    void onEnter() override;
    void onExit() override;

private:
    friend class Input;

    int m_touchPriority = 0;
    std::uint64_t m_touchSerial = 0;  // when it last began to listen
    bool m_touchEnabled = false;
    bool m_swallowsTouches = true;
    bool m_multiTouch = false;
    bool m_keypadEnabled = false;
    bool m_accelerometerEnabled = false;
};

// Swallows every touch that reaches its priority.
class TouchShield : public Layer {
public:
    static Ref<TouchShield> create(int priority) { return make<TouchShield>(priority); }

    explicit TouchShield(int priority);

    bool onTouchBegan(const Touch&) override { return true; }
    bool wouldTakeTouch(Vec2) const override { return true; }
};

class Scene : public Node {
public:
    static Ref<Scene> create(const Ref<Node>& content = nullptr);

    Scene();
};

}  // namespace engine
