// Nodes that show their children only inside a rectangle or a shape. They nest.
#pragma once

#include <optional>

#include "engine/node.h"

namespace engine {

// Much the cheaper of the two: use it wherever the shape is a rectangle.
class ClipRectNode : public Node {
public:
    // Without a rectangle it clips to its content size.
    static Ref<ClipRectNode> create();
    static Ref<ClipRectNode> create(const Rect& rect);

    // In the node's own coordinates.
    void setClipRect(const Rect& rect) { m_rect = rect; }
    Rect clipRect() const;
    void setClippingEnabled(bool enabled) { m_enabled = enabled; }
    bool isClippingEnabled() const { return m_enabled; }

    void visit(Renderer& renderer, const Affine& parent) override;

private:
    std::optional<Rect> m_rect;
    bool m_enabled = true;
};

class ClippingNode : public Node {
public:
    static Ref<ClippingNode> create(const Ref<Node>& stencil = nullptr);

    // The stencil is placed like a child and runs its actions, but is never seen. Null clips nothing.
    void setStencil(const Ref<Node>& stencil);
    Node* stencil() const { return m_stencil; }
    // Shows the children outside the shape instead.
    void setInverted(bool inverted) { m_inverted = inverted; }
    // Below 1, only the stencil's pixels with more alpha than this belong to the shape.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const Affine& parent) override;

private:
    Ref<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
};

}  // namespace engine
