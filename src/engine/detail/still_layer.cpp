#include "engine/detail/still_layer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::detail {

namespace {

// A quad's words are folded in with a multiply each, and the key is stirred once at the end: a few hundred
// quads are known again every frame.
std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
    hash = (hash ^ value) * 0x9e3779b97f4a7c15;
    return hash ^ (hash >> 32);
}

std::uint64_t finish(std::uint64_t hash) {
    hash ^= hash >> 31;
    hash *= 0xbf58476d1ce4e5b9;
    return hash ^ (hash >> 29);
}

std::uint64_t bitsOf(Vec2 point) { return std::bit_cast<std::uint64_t>(point); }
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// The pixels that a quad inside the box may touch.
Box outward(const Box& box) {
    return {std::floor(box.left), std::floor(box.bottom), std::ceil(box.right), std::ceil(box.top)};
}

double area(const Box& box) { return static_cast<double>(box.right - box.left) * (box.top - box.bottom); }

}  // namespace

void StillLayer::beginFrame(const Box& frame) {
    ++m_frame;
    // Now and then the table is laid anew without the quads that have gone.
    if (m_frame % kFramesBetweenDrawings == 0) relay(m_seen.size());
    m_shownCount = 0;
    m_kept.clear();
    m_grid.fill({});
    m_quads.clear();
    m_textures.clear();
    m_latest = 0;
    m_area = 0;
    m_frameBox = frame;
    m_frameArea = area(frame);
    const auto perPixel = [](float side) { return side > 0 ? static_cast<float>(kGridSide) / side : 0.0f; };
    m_cellsAcross = perPixel(frame.right - frame.left);
    m_cellsUp = perPixel(frame.top - frame.bottom);
    m_open = true;
}

bool StillLayer::admit(const Vertex* corners, const Texture* texture, BlendMode blend, const Box& scissor,
                       const Box& bounds) {
    // A quad is known by the part of the picture that it shows, and by how many showed it before in the
    // frame; it lies where its corners are, in its colour, blend and scissor.
    const std::uint64_t part =
        mix(mix(texture ? texture->contentId() : 0, bitsOf(corners[0].uv)), bitsOf(corners[2].uv));
    const std::uint64_t identity = finish(mix(part, shownOf(part).count++));
    Look look;
    // The corners are in the order of the quad's two triangles, the fourth last.
    auto side = look.begin();
    for (const int corner : {0, 1, 2, 5}) {
        *side++ = bitsOf(corners[corner].position.x);
        *side++ = bitsOf(corners[corner].position.y);
    }
    for (const float edge : {scissor.left, scissor.bottom, scissor.right, scissor.top})
        *side++ = bitsOf(edge);
    *side++ = std::bit_cast<std::uint32_t>(corners[0].color);
    *side = static_cast<std::uint32_t>(blend);

    // A quad missing from one frame is still known in the next: a frame drawn between two of a scene, such as
    // a benchmark's, leaves the scene's quads as they were.
    Seen& seen = seenOf(identity);
    // Unknown, or missing from more than the last frame, it has only just come.
    if (seen.frame + 2 < m_frame || seen.frame == 0 || seen.look != look) {
        seen.changed = m_frame;
        seen.look = look;
    }
    seen.frame = m_frame;
    // What lies over a quad that is out of the layer must draw after it, so it is out too; and it changed
    // when that did, so that something below that comes and goes now and then doesn't take it in and out.
    if (seen.changed != m_frame) seen.changed = latestUnder(bounds, seen.changed);
    if (m_frame - seen.changed < kStillFrames) {
        keep(outward(bounds), seen.changed);
        return false;
    }
    m_quads.push_back(identity);
    m_latest = std::max(m_latest, seen.changed);
    if (texture) m_textures.emplace_back(texture, texture->contentId());
    m_area += area(bounds);
    return true;
}

std::array<int, 4> StillLayer::cellsOf(const Box& pixels) const {
    const auto cell = [](float at, float from, float perPixel) {
        return std::clamp(static_cast<int>((at - from) * perPixel), 0, kGridSide - 1);
    };
    const Box& frame = m_frameBox;
    return {cell(pixels.left, frame.left, m_cellsAcross), cell(pixels.right, frame.left, m_cellsAcross),
            cell(pixels.bottom, frame.bottom, m_cellsUp), cell(pixels.top, frame.bottom, m_cellsUp)};
}

void StillLayer::keep(const Box& pixels, unsigned changed) {
    const std::size_t place = m_kept.size();
    m_kept.emplace_back(pixels, changed);
    const auto [left, right, bottom, top] = cellsOf(pixels);
    for (int row = bottom; row <= top; ++row) {
        for (int column = left; column <= right; ++column) {
            Cell& cell = m_grid[static_cast<std::size_t>(row * kGridSide + column)];
            cell.latest = std::max(cell.latest, changed);
            if (cell.count > kCellHolds) continue;
            if (cell.count < kCellHolds && place <= UINT16_MAX)
                cell.kept[cell.count++] = static_cast<std::uint16_t>(place);
            else
                cell.count = kCellHolds + 1;
        }
    }
}

unsigned StillLayer::latestUnder(const Box& bounds, unsigned since) const {
    // The pixels that the quad may touch lie within a pixel of its bounds, so these cells hold them.
    const auto [left, right, bottom, top] =
        cellsOf({bounds.left - 1, bounds.bottom - 1, bounds.right + 1, bounds.top + 1});
    const auto cellAt = [this](int row, int column) -> const Cell& {
        return m_grid[static_cast<std::size_t>(row * kGridSide + column)];
    };
    unsigned latest = 0;
    bool listed = true;
    for (int row = bottom; row <= top; ++row) {
        for (int column = left; column <= right; ++column) {
            latest = std::max(latest, cellAt(row, column).latest);
            listed = listed && cellAt(row, column).count <= kCellHolds;
        }
    }
    if (latest <= since) return since;
    const Box pixels = outward(bounds);
    // Nothing that overlaps it changed later than its cells say.
    const auto isLatest = [&](const std::pair<Box, unsigned>& kept) {
        if (kept.second > since && !(kept.first & pixels).empty()) since = kept.second;
        return since == latest;
    };
    if (!listed) {
        for (const auto& kept : m_kept) {
            if (isLatest(kept)) break;
        }
        return since;
    }
    for (int row = bottom; row <= top; ++row) {
        for (int column = left; column <= right; ++column) {
            const Cell& cell = cellAt(row, column);
            for (std::size_t place = 0; place < cell.count; ++place) {
                if (isLatest(m_kept[cell.kept[place]])) return since;
            }
        }
    }
    return since;
}

void StillLayer::relay(std::size_t slots) {
    std::vector<Seen> known = std::exchange(m_seen, std::vector<Seen>(slots));
    m_seenCount = 0;
    for (const Seen& seen : known) {
        if (seen.quad != 0 && seen.frame + 2 >= m_frame) seenOf(seen.quad) = seen;
    }
}

StillLayer::Seen& StillLayer::seenOf(std::uint64_t quad) {
    // Never more than half full, so that a search soon finds a free slot.
    if (2 * (m_seenCount + 1) > m_seen.size()) relay(2 * m_seen.size());
    quad = std::max(quad, std::uint64_t{1});
    const std::size_t mask = m_seen.size() - 1;
    std::size_t slot = quad & mask;
    while (m_seen[slot].quad != 0 && m_seen[slot].quad != quad) slot = (slot + 1) & mask;
    Seen& seen = m_seen[slot];
    if (seen.quad == 0) {
        seen.quad = quad;
        ++m_seenCount;
    }
    return seen;
}

StillLayer::Shown& StillLayer::shownOf(std::uint64_t part) {
    if (2 * (m_shownCount + 1) > m_shown.size()) {
        // Laid anew, larger, with what this frame has counted.
        std::vector<Shown> counted = std::exchange(m_shown, std::vector<Shown>(2 * m_shown.size()));
        m_shownCount = 0;
        for (const Shown& shown : counted) {
            if (shown.frame == m_frame) shownOf(shown.part) = shown;
        }
    }
    // What an earlier frame left counts as free.
    const std::size_t mask = m_shown.size() - 1;
    std::size_t slot = part & mask;
    while (m_shown[slot].frame == m_frame && m_shown[slot].part != part) slot = (slot + 1) & mask;
    Shown& shown = m_shown[slot];
    if (shown.frame != m_frame) {
        shown = {part, 0, m_frame};
        ++m_shownCount;
    }
    return shown;
}

void StillLayer::keepOut(const Box& bounds) {
    if (m_open) keep(outward(bounds), m_frame);
}

bool StillLayer::isWorthShowing() const { return !m_quads.empty() && m_area >= kWorthShowing * m_frameArea; }

bool StillLayer::isDrawn(unsigned context) const {
    // A picture drawn into or pasted over after its quad was queued would show its new pixels.
    const bool unchanged = std::ranges::all_of(
        m_textures, [](const auto& texture) { return texture.first->contentId() == texture.second; });
    // The same quads, none of which has changed since they were drawn, draw the same.
    return unchanged && context != 0 && context == m_context && m_quads == m_drawnQuads &&
           m_latest <= m_drawnAt;
}

void StillLayer::drawn(unsigned context) {
    m_drawnQuads = m_quads;
    m_drawnAt = m_frame;
    m_context = context;
}

}  // namespace engine::detail
