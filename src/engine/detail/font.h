// A TrueType font. Its metrics are fractions of the font size, the same at every size and on every display,
// so text is laid out without drawing any of it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/image.h"

struct _TTF_Font;

namespace engine::detail {

// A character in white.
struct GlyphImage {
    Image image;
    int left = 0;  // of the picture, from the pen
    int top = 0;   // of the picture, above the baseline
};

class Font {
public:
    // Glyphs are drawn at sizes that are whole multiples of a fraction of a pixel.
    static constexpr int kSizeSteps = 4;

    // Kept for good. A file that can't be read is counted, once, and gives the default font; without that
    // one text still takes up room but is not seen.
    static Font& named(std::string_view name);

    explicit Font(std::string bytes);

    float ascent() const { return m_ascent; }
    float lineHeight() const { return m_lineHeight; }
    float advance(char32_t character) {
        return character < m_asciiAdvances.size() ? m_asciiAdvances[character] : rareAdvance(character);
    }
    GlyphImage render(char32_t character, int sizeInSteps);

private:
    // This font, or the default one for a character that it lacks.
    Font& providerOf(char32_t character);
    float rareAdvance(char32_t character);
    float measure(char32_t character);
    float inkMiddle(char32_t character);  // from the pen
    void resize(int sizeInSteps);

    std::string m_bytes;
    std::unique_ptr<_TTF_Font, void (*)(_TTF_Font*)> m_face;
    int m_sizeInSteps = 0;
    float m_ascent = 0.9f;
    float m_lineHeight = 1.2f;
    std::array<float, 128> m_asciiAdvances{};
    // Figures all advance as far as a zero, as a counter's do, so that a number keeps its width while it
    // counts and a wide figure leaves no gap beside the next ("01:4 4:21"); each is drawn this far right of
    // the pen, so that its ink stands in the middle of that room.
    std::array<float, 10> m_figureShifts{};
    std::unordered_map<char32_t, float> m_rareAdvances;
};

}  // namespace engine::detail
