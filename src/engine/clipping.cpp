/*
 * Limits drawing by wrapping Node::visit() in one of the renderer's clips: a rectangle in the
 * node's own coordinates, or the shape drawn by a stencil node. The stencil isn't added as a
 * child, so ClippingNode passes it enter and exit itself.
 */
#include "engine/clipping.h"

#include "engine/renderer.h"

namespace engine {

Ref<ClipRectNode> ClipRectNode::create() { return make<ClipRectNode>(); }

Ref<ClipRectNode> ClipRectNode::create(const Rect& rect) {
    auto node = create();
    node->setClipRect(rect);
    return node;
}

Rect ClipRectNode::clipRect() const { return m_rect.value_or(Rect{{}, contentSize()}); }

void ClipRectNode::visit(Renderer& renderer, const Affine& parent) {
    if (!m_enabled || !isVisible()) return Node::visit(renderer, parent);
    // The clip rectangle is in this node's coordinates, so the transform has to be set first.
    renderer.setTransform(parent * toParent());
    renderer.clipToRect(clipRect(), [&] { Node::visit(renderer, parent); });
}

Ref<ClippingNode> ClippingNode::create(const Ref<Node>& stencil) {
    auto node = make<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(const Ref<Node>& stencil) {
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
    m_stencil = stencil;
    if (m_stencil && isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // It may be running already if it was set during Node::onEnter().
    if (m_stencil && !m_stencil->isRunning()) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const Affine& parent) {
    if (!m_stencil || !isVisible()) return Node::visit(renderer, parent);
    // The stencil gets this node's full transform, as a child would, while Node::visit() takes the
    // parent's.
    renderer.clipToShape([&] { m_stencil->visit(renderer, parent * toParent()); }, m_alphaThreshold,
                         m_inverted, [&] { Node::visit(renderer, parent); });
}

}  // namespace engine
