// Packs the characters of every font and size into a few shared textures, so that text batches and a label
// that changes uploads nothing.
#pragma once

#include <compare>
#include <map>

#include "engine/detail/font.h"
#include "engine/texture.h"

namespace engine::detail {

struct GlyphKey {
    Font* font;
    char32_t character;
    int size;     // both in Font::kSizeSteps of a pixel
    int outline;  // how much fatter than the plain character

    auto operator<=>(const GlyphKey&) const = default;
};

struct Glyph {
    Ref<Texture> page;  // null for a blank
    Rect source;
    Vec2 corner;  // the lower left one, in pixels from the pen
};

class GlyphAtlas {
public:
    static GlyphAtlas& instance();

    Glyph glyph(const GlyphKey& key);

private:
    Glyph pack(const GlyphImage& glyph);

    std::map<GlyphKey, Glyph> m_glyphs;
    Ref<Texture> m_page;
    int m_pages = 0;
    // Pages fill in shelves, from the top.
    int m_x = 0;
    int m_shelfTop = 0;
    int m_shelfBottom = 0;
};

}  // namespace engine::detail
