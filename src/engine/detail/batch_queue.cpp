/*
 * Gathers triangles into few batches while those that overlap keep their order. The first m_used
 * entries of m_batches are live and in drawing order. batchFor or batchFirst picks a batch, the
 * caller appends its triangles to it, join can then merge more, and clear makes the storage ready
 * for reuse. A reference to a batch holds only until the next call that may add one, since that
 * can move them all.
 */
#include "engine/detail/batch_queue.h"

namespace engine::detail {

namespace {
// Limits the search for each batch. A match further back is missed, which costs an extra batch but
// never changes the order.
constexpr std::size_t kLookBack = 24;
}

// Needs at least one vertex.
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
            // The bounds grow before the caller has appended anything, so later calls already take
            // the new triangles into account.
            batch.bounds = batch.bounds | bounds;
            return batch;
        }
        // Sharing an edge is no overlap: 0 to 10 and 10 to 20 meet in an area without width, which
        // counts as empty.
        if (!(batch.bounds & bounds).empty()) break;
    }
    return added(m_used, {texture, blend, scissor, bounds, {}, {}, inPerspective});
}

Batch& BatchQueue::batchFirst(Texture* texture, BlendMode blend, const Box& scissor, const Box& bounds) {
    return added(0, {texture, blend, scissor, bounds, {}, {}, false});
}

// Turns the spare batch at m_used into place and moves those from `at` one on, in order: A B C and
// a spare become spare A B C for `at` 0.
Batch& BatchQueue::added(std::size_t at, Batch look) {
    if (m_used == m_batches.size()) m_batches.emplace_back();
    // The spare batch keeps the room of its vertices.
    const auto first = m_batches.begin() + static_cast<std::ptrdiff_t>(at);
    std::rotate(first, m_batches.begin() + static_cast<std::ptrdiff_t>(m_used),
                m_batches.begin() + static_cast<std::ptrdiff_t>(m_used) + 1);
    ++m_used;
    // Taken over before the assignment below, which would otherwise replace these vectors and lose
    // their capacity.
    look.vertices = std::move(first->vertices);
    look.depths = std::move(first->depths);
    *first = std::move(look);
    return *first;
}

void BatchQueue::join() {
    const std::span<Batch> batches(m_batches.data(), m_used);
    const auto overlap = [](const Batch& a, const Batch& b) { return !(a.bounds & b.bounds).empty(); };
    const auto alike = [](const Batch& a, const Batch& b) {
        return a.texture == b.texture && a.blend == b.blend && a.scissor == b.scissor &&
               a.inPerspective == b.inPerspective;
    };
    const auto append = [](Batch& to, Batch& from) {
        to.vertices.insert(to.vertices.end(), from.vertices.begin(), from.vertices.end());
        to.depths.insert(to.depths.end(), from.depths.begin(), from.depths.end());
        to.bounds = to.bounds | from.bounds;
        // An emptied batch stays in its place, so indexes don't shift; the loops below skip it.
        from.vertices.clear();
        from.depths.clear();
    };
    for (std::size_t later = 1; later < batches.size(); ++later) {
        Batch& last = batches[later];
        if (last.vertices.empty()) continue;
        bool lastMayMove = true;  // as long as nothing between overlaps it
        for (std::size_t back = 1; back <= std::min(later, kLookBack); ++back) {
            Batch& first = batches[later - back];
            if (first.vertices.empty()) continue;
            if (alike(first, last)) {
                // Nothing between overlaps the last batch, so it can be drawn early, at the first
                // one's turn.
                if (lastMayMove) {
                    append(first, last);
                } else if (std::none_of(batches.begin() + static_cast<std::ptrdiff_t>(later - back + 1),
                                        batches.begin() + static_cast<std::ptrdiff_t>(later),
                                        [&](const Batch& between) {
                                            return !between.vertices.empty() && overlap(first, between);
                                        })) {
                    // The first is drawn at the last one's turn, below it.
                    append(first, last);
                    // The joined triangles, the first one's below, move to the later place, and
                    // the earlier batch is left empty.
                    std::swap(first.vertices, last.vertices);
                    std::swap(first.depths, last.depths);
                    last.bounds = first.bounds;
                }
                // The search ends at the nearest batch of the same look, whether or not the two
                // could be joined.
                break;
            }
            lastMayMove = lastMayMove && !overlap(first, last);
        }
    }
}

void BatchQueue::clear() {
    for (Batch& batch : std::span(m_batches.data(), m_used)) {
        // Lets go of the texture, so that an idle queue doesn't keep it alive.
        batch.texture = nullptr;
        batch.vertices.clear();
        batch.depths.clear();
    }
    m_used = 0;
}

}  // namespace engine::detail
