// The scene tree. A parent owns its children, so a plain pointer to one is good for as long as it stays in
// the tree, and until the end of the frame in which it is removed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/scheduler.h"

namespace engine {

class Renderer;
class ScrollView;

class Node : public Schedulable {
public:
    static constexpr int kNoTag = -1;

    static Ref<Node> create() { return make<Node>(); }

    Node();
    ~Node() override;

    // Children draw by z, those below 0 behind their parent, and equal z in the order of adding. What is
    // left out stays as the child has it. Returns the child; null is ignored.
    template <std::derived_from<Node> T>
    T* addChild(T* child, std::optional<int> z = {}, std::optional<int> tag = {}) {
        if (child) attach(*child, z, tag);
        return child;
    }
    template <std::derived_from<Node> T>
    T* addChild(const Ref<T>& child, std::optional<int> z = {}, std::optional<int> tag = {}) {
        return addChild(child.get(), z, tag);
    }
    // The same, at a position: auto* logo = addAt(Sprite::create("logo.png"), {480, 320});
    template <class Handle>
    auto* addAt(const Handle& child, Vec2 position, std::optional<int> z = {}, std::optional<int> tag = {}) {
        if (child) child->setPosition(position);
        return addChild(child, z, tag);
    }

    // With `cleanUp`, the subtree's actions and schedules end and it is unreachable until it is added again.
    void removeChild(Node* child, bool cleanUp = true);
    void removeChildByTag(int tag) { removeChild(childByTag(tag)); }
    void removeAllChildren(bool cleanUp = true);
    void removeFromParent(bool cleanUp = true);

    Node* parent() const { return m_parent; }
    // A copy, in drawing order, so the tree may change while it is walked.
    std::vector<Ref<Node>> children() const { return m_children; }
    // The same in place, for a walk that adds and removes no children anywhere on its way: a change to the
    // list while it is walked leaves the walk reading freed memory.
    std::span<const Ref<Node>> childrenView() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    // The first child with the tag; null if there is none or it is not a T.
    template <std::derived_from<Node> T = Node>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(findChild(tag));
    }
    // The first with the name anywhere below.
    template <std::derived_from<Node> T = Node>
    T* descendantByName(std::string_view name) const {
        return dynamic_cast<T*>(findDescendant(name));
    }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& name() const { return m_name; }
    void setName(std::string_view name) { m_name = name; }
    int zOrder() const { return m_z; }
    // Puts it in front of its equals.
    void setZOrder(int z);

    // Of the anchor point, in the parent's coordinates.
    Vec2 position() const { return m_position; }
    void setPosition(Vec2 position) { m_position = position; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    void setPositionX(float x) { m_position.x = x; }
    void setPositionY(float y) { m_position.y = y; }
    // As a share of the content size; what it is placed by, scaled from and turned around.
    Vec2 anchorPoint() const { return m_anchor; }
    void setAnchorPoint(Vec2 anchor) { m_anchor = anchor; }
    // Places it by its lower left corner whatever the anchor, as layers are.
    void setPlacedByCorner(bool byCorner) { m_placedByCorner = byCorner; }
    Size contentSize() const { return m_size; }
    virtual void setContentSize(Size size) { m_size = size; }
    float scale() const { return m_scale.x; }
    float scaleX() const { return m_scale.x; }
    float scaleY() const { return m_scale.y; }
    void setScale(float scale) { m_scale = {scale, scale}; }
    void setScale(float x, float y) { m_scale = {x, y}; }
    void setScaleX(float x) { m_scale.x = x; }
    void setScaleY(float y) { m_scale.y = y; }
    // Clockwise degrees.
    float rotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }

    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    // It and everything above it.
    bool isVisibleInTree() const;
    int opacity() const { return m_tint.a; }
    virtual void setOpacity(int opacity);  // held to 0..255
    Color color() const { return m_tint.rgb(); }
    virtual void setColor(Color color) { m_tint = {color, m_tint.a}; }
    // Whether its opacity and colour also reach its children; off by default.
    void setCascadeOpacity(bool cascade) { m_cascadeOpacity = cascade; }
    void setCascadeColor(bool cascade) { m_cascadeColor = cascade; }
    // Its colour and opacity with what cascades from above: what to draw it in.
    Color4 displayedColor() const;

    Affine toParent() const;
    Affine toWorld() const;
    // In the parent's coordinates.
    Rect boundingBox() const { return toParent().apply(Rect{{}, m_size}); }
    Rect worldBoundingBox() const { return toWorld().apply(Rect{{}, m_size}); }
    Vec2 convertToWorldSpace(Vec2 local) const { return toWorld().apply(local); }
    Vec2 convertToNodeSpace(Vec2 world) const { return toWorld().inverted().apply(world); }
    bool containsWorldPoint(Vec2 world) const { return Rect{{}, m_size}.contains(convertToNodeSpace(world)); }

    // Actions and schedules run only while the node is in the running scene. Null is ignored.
    void runAction(Ref<Action> action, int tag = kNoTag);
    void stopActionByTag(int tag);
    void stopAllActions();
    bool hasAction(int tag) const;
    int runningActionCount() const;

    // Overrides call these. By hand, onExit() suspends a subtree, touches included, and onEnter() resumes it.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return m_running; }
    bool isReachable() const override { return !m_cleanedUp; }

    // Draws itself and its children under the parent's transform.
    virtual void visit(Renderer& renderer, const Affine& parent);
    // Draws only itself, in its own coordinates.
    virtual void draw(Renderer&) {}

    // A list answers with itself, so that a control finds the one it is in without a cast at every step.
    virtual const ScrollView* asScrollView() const { return nullptr; }

private:
    struct RunningAction;

    void attach(Node& child, std::optional<int> z, std::optional<int> tag);
    void insertByZ(Ref<Node> child);
    Node* findChild(int tag) const;
    Node* findDescendant(std::string_view name) const;
    template <class Visit>
    void forEachChild(Visit visit);
    bool hasWork() const override;
    void runActions() override;

    Node* m_parent = nullptr;
    std::vector<Ref<Node>> m_children;
    std::vector<std::unique_ptr<RunningAction>> m_actions;
    std::string m_name;
    int m_tag = kNoTag;
    int m_z = 0;
    Vec2 m_position;
    Vec2 m_anchor;
    Vec2 m_scale{1, 1};
    Size m_size;
    float m_rotation = 0;
    Color4 m_tint = kWhite;
    bool m_visible = true;
    bool m_placedByCorner = false;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_running = false;
    bool m_cleanedUp = false;
};

}  // namespace engine
