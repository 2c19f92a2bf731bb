/*
 * Loads TrueType faces through SDL_ttf, measures characters as fractions of the font size and
 * renders them as cropped white pictures. Font::named hands out shared fonts, and a character that
 * a font lacks is taken from the default one. Measuring and rendering use the same face at
 * different sizes, so each calls resize before it asks the face for anything.
 */
#include "engine/detail/font.h"

#include <cmath>

#include <SDL_ttf.h>

#include "engine/detail/assets.h"
#include "engine/detail/string_map.h"

namespace engine::detail {

namespace {

constexpr std::string_view kDefaultFont = "fonts/default.ttf";
constexpr int kMeasuringSize = 1024;  // large, because the library measures in whole pixels
// At 18 dots per inch a point is a quarter of a pixel, so a size given in steps can be passed as
// points: 96 steps are 24 pixels.
constexpr int kDpi = 72 / Font::kSizeSteps;
constexpr float kAdvanceWithoutFace = 0.5f;

// The face reads from `bytes` in place, so they must outlive it. Font declares m_bytes before
// m_face, and so destroys it after the face.
TTF_Font* openFace(const std::string& bytes) {
    [[maybe_unused]] static const int started = TTF_Init();
    if (bytes.empty()) return nullptr;
    return TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                          kMeasuringSize);
}

// The inked part of a rendered character, whose pen position is at (penX, baseline).
GlyphImage crop(const SDL_Surface& surface, int penX, int baseline) {
    const auto alpha = [&](int x, int y) {
        // The pitch is in bytes and a pixel takes four of them.
        const auto* row = static_cast<const std::uint32_t*>(surface.pixels) + y * surface.pitch / 4;
        return static_cast<std::uint8_t>(row[x] >> surface.format->Ashift);
    };
    // Starts inside out, so that the first inked pixel sets all four sides. The right and bottom
    // sides lie one past the ink, and a right side still at 0 means that there was none.
    int left = surface.w, top = surface.h, right = 0, bottom = 0;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (alpha(x, y) == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    if (right == 0) return {};
    Image image(right - left, bottom - top);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) image.at(x - left, y - top) = {255, 255, 255, alpha(x, y)};
    }
    // With the pen at column 3 and the baseline at row 40, ink that starts at column 12 and row 10
    // gives 9 and 30.
    return {std::move(image), left - penX, baseline - top};
}

}  // namespace

Font& Font::named(std::string_view name) {
    static StringMap<std::shared_ptr<Font>> fonts;
    // A name without a dot can't be a file name here, so it means the default font.
    if (name.find('.') == name.npos) name = kDefaultFont;
    if (const auto known = fonts.find(name); known != fonts.end()) return *known->second;

    auto font = std::make_shared<Font>(detail::assetBytes(name));
    if (!font->m_face) {
        detail::reportUnusable(name);
        if (name != kDefaultFont) {
            // Makes sure that the default font is in the map before the next line looks it up. The
            // failed name is then stored with that same font, so it isn't loaded or reported
            // again.
            named(kDefaultFont);
            font = fonts.find(kDefaultFont)->second;
        }
    }
    return *fonts.emplace(name, std::move(font)).first->second;
}

Font::Font(std::string bytes) : m_bytes(std::move(bytes)), m_face(openFace(m_bytes), TTF_CloseFont) {
    if (m_face) {
        TTF_SetFontHinting(m_face.get(), TTF_HINTING_LIGHT);
        // The face still has the size it was opened at, so dividing by that gives a fraction of
        // the font size.
        m_ascent = static_cast<float>(TTF_FontAscent(m_face.get())) / kMeasuringSize;
        m_lineHeight = static_cast<float>(TTF_FontHeight(m_face.get())) / kMeasuringSize;
    }
    // Control characters are left out and keep an advance of 0.
    for (char32_t character = U' '; character <= U'~'; ++character)
        m_asciiAdvances[character] = measure(character);
    for (char32_t figure = U'0'; figure <= U'9'; ++figure) {
        // If a zero advances 0.6 and the ink of a figure runs from 0.1 to 0.3, its shift is 0.3 -
        // 0.2 = 0.1.
        m_figureShifts[figure - U'0'] = m_asciiAdvances[U'0'] / 2 - inkMiddle(figure);
        m_asciiAdvances[figure] = m_asciiAdvances[U'0'];
    }
}

Font& Font::providerOf(char32_t character) {
    // ASCII is taken as present without asking, and a font without a face answers for itself.
    const bool lacked = character > U'~' && m_face && !TTF_GlyphIsProvided32(m_face.get(), character);
    return lacked ? named(kDefaultFont) : *this;
}

float Font::rareAdvance(char32_t character) {
    const auto [entry, added] = m_rareAdvances.try_emplace(character);
    // Measured on first use only, by the font that will also draw the character.
    if (added) entry->second = providerOf(character).measure(character);
    return entry->second;
}

float Font::measure(char32_t character) {
    if (!m_face) return kAdvanceWithoutFace;
    // Rendering may have left the face at another size.
    resize(kMeasuringSize * kSizeSteps);
    int advance = 0;
    TTF_GlyphMetrics32(m_face.get(), character, nullptr, nullptr, nullptr, nullptr, &advance);
    return static_cast<float>(advance) / kMeasuringSize;
}

float Font::inkMiddle(char32_t character) {
    if (!m_face) return kAdvanceWithoutFace / 2;
    resize(kMeasuringSize * kSizeSteps);
    int left = 0, right = 0;
    TTF_GlyphMetrics32(m_face.get(), character, &left, &right, nullptr, nullptr, nullptr);
    return static_cast<float>(left + right) / 2 / kMeasuringSize;
}

void Font::resize(int sizeInSteps) {
    // Skips the call when the size is already set. The stored size starts at 0, so the first call
    // goes through.
    if (std::exchange(m_sizeInSteps, sizeInSteps) == sizeInSteps) return;
    TTF_SetFontSizeDPI(m_face.get(), sizeInSteps, kDpi, kDpi);
}

GlyphImage Font::render(char32_t character, int sizeInSteps) {
    Font& font = providerOf(character);
    TTF_Font* face = font.m_face.get();
    if (!face || character <= U' ') return {};
    // Sizes belong to the font that draws, which may be the default one and not this one.
    font.resize(sizeInSteps);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderGlyph32_Blended(face, character, {255, 255, 255, 255}), SDL_FreeSurface);
    if (!surface) return {};
    // The surface grows to hold whatever reaches left of the pen or above the ascent.
    int left = 0, top = 0;
    TTF_GlyphMetrics32(face, character, &left, nullptr, nullptr, &top, nullptr);
    // A character that starts 2 pixels left of the pen has its pen at column 2 of the surface;
    // otherwise the pen is at column 0.
    GlyphImage glyph = crop(*surface, std::max(0, -left), std::max(TTF_FontAscent(face), top));
    // A shift of 0.1 at 96 steps, or 24 pixels, is 2.4 and moves the figure by 2 whole pixels.
    if (character >= U'0' && character <= U'9')
        glyph.left += static_cast<int>(std::lround(font.m_figureShifts[character - U'0'] *
                                                   static_cast<float>(sizeInSteps) / kSizeSteps));
    return glyph;
}

}  // namespace engine::detail
