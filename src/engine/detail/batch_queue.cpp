#include "engine/detail/batch_queue.h"

namespace engine::detail {

namespace {
constexpr std::size_t kLookBack = 24;
}

Box Box::around(std::span<const Vertex> vertices) {
    const auto at = [](const Vertex& v) {
        return Box{v.position.x, v.position.y, v.position.x, v.position.y};
    };
    Box box = at(vertices.front());
    for (const Vertex& vertex : vertices.subspan(1)) box = box | at(vertex);
    return box;
}

Batch& BatchQueue::batchFor(Texture* texture, BlendMode blend, const Box& scissor, const Box& bounds,
                            bool inPerspective) {
    // Triangles may join an earlier batch as long as they touch nothing that was queued after it.
    for (std::size_t back = 1; back <= std::min(m_used, kLookBack); ++back) {
        Batch& batch = m_batches[m_used - back];
        if (batch.texture.get() == texture && batch.blend == blend && batch.scissor == scissor &&
            batch.inPerspective == inPerspective) {
            batch.bounds = batch.bounds | bounds;
            return batch;
        }
        if (!(batch.bounds & bounds).empty()) break;
    }
    if (m_used == m_batches.size()) m_batches.emplace_back();
    Batch& batch = m_batches[m_used++];
    batch.texture = texture;
    batch.blend = blend;
    batch.scissor = scissor;
    batch.bounds = bounds;
    batch.inPerspective = inPerspective;
    return batch;
}

void BatchQueue::clear() {
    for (Batch& batch : std::span(m_batches.data(), m_used)) {
        batch.texture = nullptr;
        batch.vertices.clear();
        batch.depths.clear();
    }
    m_used = 0;
}

}  // namespace engine::detail
