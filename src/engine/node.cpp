#include "engine/node.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/renderer.h"

namespace engine {

struct Node::RunningAction {
    Ref<Action> action;
    int tag;
    Action::Playback playback;
    int frames = 0;
    bool ended = false;
};

// A node sleeps until it enters the running scene.
Node::Node() { pause(); }

Node::~Node() {
    for (Node* child : m_children) child->m_parent = nullptr;
}

// The visited children may change the tree: those removed meanwhile are skipped.
template <class Visit>
void Node::forEachChild(Visit visit) {
    if (m_children.empty()) return;
    for (Node* child : children()) {
        if (child->m_parent == this) visit(*child);
    }
}

void Node::attach(Node& child, std::optional<int> z, std::optional<int> tag) {
    const Ref<Node> held = &child;
    child.removeFromParent(false);
    child.m_parent = this;
    child.m_z = z.value_or(child.m_z);
    child.m_tag = tag.value_or(child.m_tag);
    child.m_cleanedUp = false;
    insertByZ(held);
    if (!m_running) return;
    child.onEnter();
    if (child.m_running) child.onEnterTransitionDidFinish();
}

void Node::insertByZ(Ref<Node> child) {
    const auto place =
        std::ranges::upper_bound(m_children, child->m_z, {}, [](const Ref<Node>& node) { return node->m_z; });
    m_children.insert(place, std::move(child));
}

void Node::removeChild(Node* child, bool cleanUp) {
    if (!child || child->m_parent != this) return;
    keepForFrame(child);
    if (child->m_running) {
        // Cleared first, so that a handler which removes the child again doesn't make it exit twice.
        child->m_running = false;
        child->onExit();
    }
    if (cleanUp) child->cleanup();
    if (child->m_parent != this) return;
    child->m_parent = nullptr;
    std::erase(m_children, child);
}

void Node::removeAllChildren(bool cleanUp) {
    forEachChild([&](Node& child) { removeChild(&child, cleanUp); });
}

void Node::removeFromParent(bool cleanUp) {
    if (m_parent) m_parent->removeChild(this, cleanUp);
}

Node* Node::findChild(int tag) const {
    const auto found =
        std::ranges::find(m_children, tag, [](const Ref<Node>& child) { return child->m_tag; });
    return found == m_children.end() ? nullptr : found->get();
}

Node* Node::findDescendant(std::string_view name) const {
    for (Node* child : m_children) {
        if (Node* found = child->m_name == name ? child : child->findDescendant(name)) return found;
    }
    return nullptr;
}

void Node::setZOrder(int z) {
    m_z = z;
    if (!m_parent) return;
    Ref<Node> self = this;
    std::erase(m_parent->m_children, this);
    m_parent->insertByZ(std::move(self));
}

bool Node::isVisibleInTree() const { return m_visible && (!m_parent || m_parent->isVisibleInTree()); }

void Node::setOpacity(int opacity) { m_tint.a = std::clamp(opacity, 0, 255); }

Color4 Node::displayedColor() const {
    if (!m_parent || !(m_parent->m_cascadeColor || m_parent->m_cascadeOpacity)) return m_tint;
    const Color4 above = m_parent->displayedColor();
    return m_tint * Color4{m_parent->m_cascadeColor ? above.rgb() : kWhite,
                           m_parent->m_cascadeOpacity ? above.a : 255};
}

Affine Node::toParent() const {
    Affine transform = Affine::scaling(m_scale.x, m_scale.y);
    if (m_rotation != 0) {
        const float sine = std::sin(toRadians(m_rotation));
        const float cosine = std::cos(toRadians(m_rotation));
        transform = Affine{cosine, -sine, sine, cosine} * transform;
    }
    const Vec2 anchor{m_anchor.x * m_size.width, m_anchor.y * m_size.height};
    const Vec2 origin = (m_placedByCorner ? m_position + anchor : m_position) - transform.apply(anchor);
    transform.tx = origin.x;
    transform.ty = origin.y;
    return transform;
}

Affine Node::toWorld() const { return m_parent ? m_parent->toWorld() * toParent() : toParent(); }

void Node::runAction(Ref<Action> action, int tag) {
    if (!action) return;
    m_actions.push_back(std::make_unique<RunningAction>(std::move(action), tag));
    m_hasActions = true;
    enlist();
}

void Node::stopActionByTag(int tag) {
    for (const auto& running : m_actions) running->ended |= running->tag == tag;
}

void Node::stopAllActions() {
    for (const auto& running : m_actions) running->ended = true;
}

bool Node::hasAction(int tag) const {
    return std::ranges::any_of(m_actions,
                               [tag](const auto& running) { return !running->ended && running->tag == tag; });
}

int Node::runningActionCount() const {
    return static_cast<int>(std::ranges::count(m_actions, false, &RunningAction::ended));
}

bool Node::hasWork() const { return !m_actions.empty() || Schedulable::hasWork(); }

void Node::runActions() {
    // By index, since actions start others; those begin with the next frame.
    for (std::size_t i = 0, count = m_actions.size(); i < count && !isPaused(); ++i) {
        RunningAction& running = *m_actions[i];
        if (running.ended) continue;
        if (!running.playback) running.playback = running.action->start(*this);
        const double seconds = static_cast<double>(++running.frames) / kFramesPerSecond;
        const bool finished = running.ended = running.action->isOverAt(seconds);
        running.playback(finished ? running.action->duration() : seconds, finished);
    }
    std::erase_if(m_actions, [](const auto& running) { return running->ended; });
    m_hasActions = !m_actions.empty();
}

void Node::onEnter() {
    m_running = true;
    m_cleanedUp = false;
    resume();
    forEachChild([this](Node& child) {
        if (m_running && !child.m_running) child.onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChild([](Node& child) {
        if (child.m_running) child.onEnterTransitionDidFinish();
    });
}

void Node::onExit() {
    m_running = false;
    pause();
    forEachChild([](Node& child) {
        if (std::exchange(child.m_running, false)) child.onExit();
    });
}

void Node::cleanup() {
    m_cleanedUp = true;
    stopAllActions();
    unscheduleAll();
    forEachChild([](Node& child) { child.cleanup(); });
}

void Node::visit(Renderer& renderer, const Affine& parent) {
    if (!m_visible) return;
    const Affine transform = parent * toParent();
    std::size_t next = 0;
    while (next < m_children.size() && m_children[next]->m_z < 0)
        m_children[next++]->visit(renderer, transform);
    renderer.setTransform(transform);
    draw(renderer);
    while (next < m_children.size()) m_children[next++]->visit(renderer, transform);
}

}  // namespace engine
