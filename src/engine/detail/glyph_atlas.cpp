/*
 * Answers a request for a character from a cache, and on a miss renders it, thickens it by its
 * outline and copies it into the current page. Cache, page and filling position belong to one
 * shared instance, and emptying the cache also starts a new page. Blank results are cached as
 * well, so they are not rendered again.
 */
#include "engine/detail/glyph_atlas.h"

#include <cmath>

namespace engine::detail {

namespace {

constexpr int kPageSide = 1024;
constexpr int kMaxPages = 6;

// The bitwise and is 255 only if all four neighbours are opaque. Those spread the outline
// themselves, so fatten stamps nothing but the pixel itself here.
bool isDeepInside(const Image& image, int x, int y) {
    if (x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1) return false;
    return (image.at(x - 1, y).a & image.at(x + 1, y).a & image.at(x, y - 1).a & image.at(x, y + 1).a) == 255;
}

// Grows the character by `radius` all round, with smooth round corners, inside a clear border that keeps
// filtering from reaching its neighbours on the page.
GlyphImage fatten(const GlyphImage& glyph, float radius) {
    const Image& thin = glyph.image;
    const int reach = static_cast<int>(std::ceil(radius));
    const int margin = reach + 1;
    Image fat(thin.width() + 2 * margin, thin.height() + 2 * margin, {255, 255, 255, 0});
    for (int y = 0; y < thin.height(); ++y) {
        for (int x = 0; x < thin.width(); ++x) {
            const float coverage = thin.at(x, y).a;
            if (coverage == 0) continue;
            const int brush = isDeepInside(thin, x, y) ? 0 : reach;
            for (int dy = -brush; dy <= brush; ++dy) {
                for (int dx = -brush; dx <= brush; ++dx) {
                    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // The rim fades over one pixel: with radius 1.5 and coverage 255, distance 1
                    // is clamped to 255, while distance 2 gives 127.5, stored as 127.
                    const float ink = std::clamp(coverage + 255 * (radius - distance), 0.0f, 255.0f);
                    std::uint8_t& alpha = fat.at(x + margin + dx, y + margin + dy).a;
                    alpha = std::max(alpha, static_cast<std::uint8_t>(ink));
                }
            }
        }
    }
    return {std::move(fat), glyph.left - margin, glyph.top + margin};
}

}  // namespace

GlyphAtlas& GlyphAtlas::instance() {
    static GlyphAtlas atlas;
    return atlas;
}

Glyph GlyphAtlas::glyph(const GlyphKey& key) {
    if (const auto known = m_glyphs.find(key); known != m_glyphs.end()) return known->second;
    // Start afresh rather than grow for ever; labels hold on to the pages that they still show.
    if (m_pages > kMaxPages) *this = {};

    const GlyphImage plain = key.font->render(key.character, key.size);
    const float radius = static_cast<float>(key.outline) / Font::kSizeSteps;
    return m_glyphs[key] = plain.image.empty() ? Glyph{} : pack(fatten(plain, radius));
}

Glyph GlyphAtlas::pack(const GlyphImage& glyph) {
    const Image& image = glyph.image;
    if (image.width() > kPageSide || image.height() > kPageSide) return {};
    // With 1000 pixels of the shelf used, a glyph 40 wide would end at 1040, so it opens a new
    // shelf past the tallest glyph of this one.
    if (m_x + image.width() > kPageSide) {
        m_x = 0;
        m_shelfTop = m_shelfBottom;
    }
    // The room left on the old page is given up; its texture lives on through the glyphs that
    // refer to it.
    if (!m_page || m_shelfTop + image.height() > kPageSide) {
        m_page = Texture::fromImage(Image(kPageSide, kPageSide));
        ++m_pages;
        m_x = m_shelfTop = m_shelfBottom = 0;
    }
    m_page->paste(image, m_x, m_shelfTop);
    const Size size = image.size();
    const Rect source{static_cast<float>(m_x), static_cast<float>(m_shelfTop), size.width, size.height};
    m_x += image.width();
    m_shelfBottom = std::max(m_shelfBottom, m_shelfTop + image.height());
    return {m_page, source, {static_cast<float>(glyph.left), static_cast<float>(glyph.top) - size.height}};
}

}  // namespace engine::detail
