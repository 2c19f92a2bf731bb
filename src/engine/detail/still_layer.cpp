#include "engine/detail/still_layer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::detail {

namespace {

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2);
    hash ^= hash >> 31;
    hash *= 0xbf58476d1ce4e5b9;
    return hash ^ (hash >> 29);
}

std::uint64_t mix(std::uint64_t hash, float value) {
    return mix(hash, std::uint64_t{std::bit_cast<std::uint32_t>(value)});
}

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
    m_quads.clear();
    m_textures.clear();
    m_area = 0;
    m_frameArea = area(frame);
    m_open = true;
}

bool StillLayer::admit(const Vertex* corners, const Texture* texture, BlendMode blend, const Box& scissor,
                       const Box& bounds) {
    // A quad is known by the part of the picture that it shows, and by how many showed it before in the
    // frame; it lies where its corners are, in its colour, blend and scissor.
    std::uint64_t part = texture ? texture->contentId() : 0;
    for (const Vertex* corner : {&corners[0], &corners[2]}) part = mix(mix(part, corner->uv.x), corner->uv.y);
    const std::uint64_t identity = mix(part, std::uint64_t{shownOf(part).count++});
    std::uint64_t look = mix(std::uint64_t{std::bit_cast<std::uint32_t>(corners[0].color)},
                             std::uint64_t{static_cast<std::uint8_t>(blend)});
    // The corners are in the order of the quad's two triangles, the fourth last.
    for (const int corner : {0, 1, 2, 5})
        look = mix(mix(look, corners[corner].position.x), corners[corner].position.y);
    for (const float side : {scissor.left, scissor.bottom, scissor.right, scissor.top})
        look = mix(look, side);

    // A quad missing from one frame is still known in the next: a frame drawn between two of a scene, such as
    // a benchmark's, leaves the scene's quads as they were.
    Seen& seen = seenOf(identity);
    // Unknown, or missing from more than the last frame, it has only just come.
    if (seen.frame + 2 < m_frame || seen.frame == 0 || seen.look != look) seen.changed = m_frame;
    seen.look = look;
    seen.frame = m_frame;
    // What lies over a quad that is out of the layer must draw after it, so it is out too; and it changed
    // when that did, so that something below that comes and goes now and then doesn't take it in and out.
    const Box pixels = outward(bounds);
    for (const auto& [kept, changed] : m_kept) {
        if (changed > seen.changed && !(kept & pixels).empty()) seen.changed = changed;
    }
    if (m_frame - seen.changed < kStillFrames) {
        m_kept.emplace_back(pixels, seen.changed);
        return false;
    }
    m_quads.push_back(mix(identity, look));
    if (texture) m_textures.emplace_back(texture, texture->contentId());
    m_area += area(bounds);
    return true;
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
    if (m_open) m_kept.emplace_back(outward(bounds), m_frame);
}

bool StillLayer::isWorthShowing() const { return !m_quads.empty() && m_area >= kWorthShowing * m_frameArea; }

bool StillLayer::isDrawn(unsigned context) const {
    // A picture drawn into or pasted over after its quad was queued would show its new pixels.
    const bool unchanged = std::ranges::all_of(
        m_textures, [](const auto& texture) { return texture.first->contentId() == texture.second; });
    return unchanged && context != 0 && context == m_context && m_quads == m_drawnQuads;
}

void StillLayer::drawn(unsigned context) {
    m_drawnQuads = m_quads;
    m_drawnAt = m_frame;
    m_context = context;
}

}  // namespace engine::detail
