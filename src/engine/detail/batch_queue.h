// Sorts triangles into batches that share their drawing state, without changing what ends up on top.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine::detail {

// An axis-aligned area in the target's pixels.
struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;

    static Box around(std::span<const Vertex> vertices);

    bool operator==(const Box&) const = default;
    bool empty() const { return !(left < right && bottom < top); }
    Box operator&(const Box& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right),
                std::min(top, o.top)};
    }
    Box operator|(const Box& o) const {
        return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right),
                std::max(top, o.top)};
    }
};

struct Batch {
    Ref<Texture> texture;
    BlendMode blend = BlendMode::Normal;
    Box scissor;
    Box bounds;
    std::vector<Vertex> vertices;  // in pixels, with premultiplied colours
    // Of triangles seen in perspective, how far each vertex is, 1 being the plane of flat drawing; empty
    // for flat drawing.
    std::vector<float> depths;
    bool inPerspective = false;
};

class BatchQueue {
public:
    // Where the triangles that cover `bounds` are to be appended.
    std::vector<Vertex>& verticesFor(Texture* texture, BlendMode blend, const Box& scissor,
                                     const Box& bounds) {
        return batchFor(texture, blend, scissor, bounds, false).vertices;
    }
    // The same, for triangles that are flat or in perspective.
    Batch& batchFor(Texture* texture, BlendMode blend, const Box& scissor, const Box& bounds,
                    bool inPerspective);
    // A batch drawn before all those queued so far, which move one place on.
    Batch& batchFirst(Texture* texture, BlendMode blend, const Box& scissor, const Box& bounds);
    // Joins batches of one look where drawing one of them at the other's turn changes nothing, because
    // nothing queued between them overlaps it. Those that join others are left empty.
    void join();
    std::span<const Batch> batches() const { return {m_batches.data(), m_used}; }
    std::span<Batch> batches() { return {m_batches.data(), m_used}; }
    void clear();

private:
    // Puts a spare batch of the look at `at`.
    Batch& added(std::size_t at, Batch look);

    std::vector<Batch> m_batches;  // those past m_used wait to be reused, with their capacity
    std::size_t m_used = 0;
};

}  // namespace engine::detail
