/*
 * Turns shapes into triangles as they are drawn and keeps them in one list, which draw() hands to
 * the renderer in a single call, tinted by the node's displayed colour. Rectangles and segments
 * become polygons, and polygons are cut into triangles ear by ear; dots are built directly as
 * fans. Everything is appended, so the order of the calls is the order in the list, and shapes
 * stay until clear().
 */
#include "engine/draw_node.h"

#include <cmath>

namespace engine {

namespace {

// Positive when a, b, c turn anticlockwise.
float turn(Vec2 a, Vec2 b, Vec2 c) { return (b - a).cross(c - a); }

// clipEar tells a convex corner by the sign of its turn, so it needs this order. The sum is twice
// the signed area: (0,0), (0,1), (1,1), (1,0) gives -1 - 1 = -2 and is reversed.
std::vector<Vec2> anticlockwise(std::span<const Vec2> corners) {
    std::vector<Vec2> ring(corners.begin(), corners.end());
    float area = 0;
    for (std::size_t i = 2; i < ring.size(); ++i) area += turn(ring[0], ring[i - 1], ring[i]);
    if (area < 0) std::ranges::reverse(ring);
    return ring;
}

// Cuts off a corner that holds no other corner and returns its triangle; nothing if the sides cross.
std::optional<std::array<Vec2, 3>> clipEar(std::vector<Vec2>& ring) {
    const std::size_t count = ring.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 a = ring[(i + count - 1) % count], b = ring[i], c = ring[(i + 1) % count];
        // The strict tests on the first two sides keep a, b and c from blocking their own
        // triangle. A corner lying on the side from c to a does block, since the cut would run
        // through it.
        const auto blocks = [&](Vec2 p) {
            return turn(a, b, p) > 0 && turn(b, c, p) > 0 && turn(c, a, p) >= 0;
        };
        // A corner with no turn at all passes: it leaves the ring as a triangle without area.
        if (turn(a, b, c) < 0 || std::ranges::any_of(ring, blocks)) continue;
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        return std::array{a, b, c};
    }
    return {};
}

}  // namespace

Ref<DrawNode> DrawNode::create() { return make<DrawNode>(); }

void DrawNode::drawRect(const Rect& rect, Color4 fill) {
    const float right = rect.x + rect.width, top = rect.y + rect.height;
    drawPolygon(std::array<Vec2, 4>{{{rect.x, rect.y}, {right, rect.y}, {right, top}, {rect.x, top}}}, fill);
}

void DrawNode::drawPolygon(std::span<const Vec2> corners, Color4 fill, float borderWidth, Color4 border) {
    // Each cut shortens the ring by one, so n corners give n - 2 triangles.
    for (std::vector<Vec2> ring = anticlockwise(corners); ring.size() >= 3;) {
        const auto ear = clipEar(ring);
        if (!ear) break;
        for (Vec2 corner : *ear) m_vertices.push_back({corner, fill});
    }
    if (borderWidth <= 0) return;
    // The border is centred on the outline, and the dots fill the notches where two segments meet.
    // drawSegment calls back into drawPolygon without a border, which ends the recursion.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        drawSegment(corners[i], corners[(i + 1) % corners.size()], borderWidth, border);
        drawDot(corners[i], borderWidth / 2, border);
    }
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float width, Color4 color) {
    // The direction turned a quarter left, half the width long. From (0,0) to (10,0) with width 4
    // it is (0,2). Equal ends give a zero vector and a quad without area.
    const Vec2 side = Vec2{from.y - to.y, to.x - from.x}.normalized() * (width / 2);
    drawPolygon(std::array{from - side, to - side, to + side, from + side}, color);
}

void DrawNode::drawDot(Vec2 centre, float radius, Color4 color) {
    // About one side for each unit of radius: 5 gives 12, 40 gives 40 and 200 gives 96.
    const int sides = std::clamp(static_cast<int>(radius), 12, 96);
    const auto rim = [&](int i) {
        // The remainder brings the last rim point back to exactly the first, so the fan closes
        // without a gap.
        const float angle = toRadians(360.0f * static_cast<float>(i % sides) / static_cast<float>(sides));
        return centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
    };
    for (int i = 0; i < sides; ++i) {
        for (Vec2 corner : {centre, rim(i), rim(i + 1)}) m_vertices.push_back({corner, color});
    }
}

void DrawNode::drawTriangles(std::span<const Vertex> vertices) {
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
}

void DrawNode::draw(Renderer& renderer) {
    renderer.drawTriangles(m_vertices, nullptr, m_blend, displayedColor());
}

}  // namespace engine
