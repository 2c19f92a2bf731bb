/*
 * Keeps layers registered with Input while they are in the running tree, and stamps each with a
 * rising serial that ranks layers of equal touch priority.
 */
#include "engine/layer.h"

#include "engine/director.h"

namespace engine {
namespace {

void fillWindow(Node& node) {
    node.setContentSize(winSize());
    node.setAnchorPoint(kAnchorCenter);
    node.setPlacedByCorner(true);
}

std::uint64_t nextTouchSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

Layer::Layer() { fillWindow(*this); }

void Layer::setTouchEnabled(bool enabled) {
    if (std::exchange(m_touchEnabled, enabled) == enabled) return;
    m_touchSerial = nextTouchSerial();
    if (!enabled) Input::instance().releaseClaims(*this);
}

void Layer::onEnter() {
    // Taken before Node::onEnter(), so a layer that enters during that call gets a later serial
    // and is asked first among equals.
    m_touchSerial = nextTouchSerial();
    Input::instance().add(*this);
    Node::onEnter();
}

void Layer::onExit() {
    Input::instance().remove(*this);
    Node::onExit();
}

TouchShield::TouchShield(int priority) {
    setTouchPriority(priority);
    setTouchEnabled(true);
}

Ref<Scene> Scene::create(const Ref<Node>& content) {
    Ref<Scene> scene = make<Scene>();
    scene->addChild(content);
    return scene;
}

Scene::Scene() { fillWindow(*this); }

}  // namespace engine
