// A node that keeps and draws plain coloured shapes, given in its own coordinates.
#pragma once

#include <span>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class DrawNode : public Node {
public:
    static Ref<DrawNode> create();

    void drawRect(const Rect& rect, Color4 fill);
    // Convex or not, as long as its sides don't cross.
    void drawPolygon(std::span<const Vec2> corners, Color4 fill, float borderWidth = 0,
                     Color4 border = {0, 0, 0, 0});
    void drawSegment(Vec2 from, Vec2 to, float width, Color4 color);
    void drawDot(Vec2 centre, float radius, Color4 color);
    // Three vertices to a triangle.
    void drawTriangles(std::span<const Vertex> vertices);
    void clear() { m_vertices.clear(); }

    std::span<const Vertex> vertices() const { return m_vertices; }
    void setBlendMode(BlendMode blend) { m_blend = blend; }

    void draw(Renderer& renderer) override;

private:
    std::vector<Vertex> m_vertices;
    BlendMode m_blend = BlendMode::Normal;
};

}  // namespace engine
