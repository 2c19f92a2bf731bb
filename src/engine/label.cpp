/*
 * Breaks UTF-8 text into lines, shrinks it to fit a box and draws it as quads cut from a glyph
 * atlas. layOut() runs when text, font, size or box is set and settles the lines, the final size
 * and the content size; placeGlyphs(), called from draw(), turns those lines into quads for one
 * raster scale. Both work on the shared Typeset, whose rasterScale of 0 makes the next draw()
 * place the glyphs again. Line widths are kept in font sizes and become points only when
 * multiplied by the typeset's size.
 */
#include "engine/label.h"

#include <cmath>

#include "engine/detail/glyph_atlas.h"
#include "engine/detail/utf8.h"
#include "engine/renderer.h"

namespace engine {

using detail::Font;

namespace {

constexpr float kShrinkStep = 0.95f;
constexpr float kSmallestShare = 0.4f;  // of the size asked for
constexpr float kLargestGlyph = 256;    // pixels; larger text is magnified

struct Line {
    std::size_t begin, end;  // in bytes
    float width;             // in font sizes
};

// Takes as much as fits from `offset`, breaking after a word where there is one, and moves past it.
Line nextLine(std::string_view text, std::size_t& offset, Font& font, float room) {
    Line line{offset, offset, 0};
    // The line as it stood before the latest gap between words. While this is empty, an overlong
    // word is cut at the last character that fits.
    std::optional<Line> lastWords;
    while (offset < text.size()) {
        const char32_t character = detail::nextCharacter(text, offset);
        // offset is already past the newline, so the next call starts on the following line, and a
        // newline at the very end adds no empty line.
        if (character == U'\n') return line;
        if (character == U' ' && line.end > line.begin && text[line.end - 1] != ' ') lastWords = line;
        const float width = line.width + font.advance(character);
        // Spaces may run over the edge. A line takes at least one character however narrow the
        // room, as otherwise offset would never advance and wrap() would not finish.
        if (width > room && character != U' ' && line.end > line.begin) {
            // If "ab cd" overflows at the "d", the line goes back to "ab" and offset to 3, so that
            // the next line starts with "c" and not with the space.
            line = lastWords.value_or(line);
            offset = text.find_first_not_of(' ', line.end);
            return line;
        }
        line.end = offset;
        line.width = width;
    }
    return line;
}

// Pixels per point to draw glyphs at. A node's own scale counts in half octaves, so that an animated one
// doesn't fill the atlas with a set of glyphs per frame.
float rasterScaleFor(const Renderer& renderer, float fontSize) {
    const Affine& t = renderer.transform();
    const float zoom = std::clamp(std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d)), 0.5f, 4.0f);
    // Rounds up to a power of the square root of 2, so a zoom of 1.2 gives 1.41. The 0.01 keeps a
    // zoom just above a step, such as 1.001, from jumping to the next one.
    const float stepped = std::exp2(std::ceil(2 * std::log2(zoom) - 0.01f) / 2);
    const Vec2 pixels = renderer.pixelScale();
    return std::min(stepped * std::max(pixels.x, pixels.y), kLargestGlyph / fontSize);
}

}  // namespace

struct Label::Typeset {
    struct Placed {
        detail::Glyph glyph;
        Rect area;
    };

    void wrap(std::string_view text, float boxWidth) {
        const float room = boxWidth > 0 ? boxWidth / size : INFINITY;
        lines.clear();
        for (std::size_t offset = 0; offset < text.size();)
            lines.push_back(nextLine(text, offset, *font, room));
    }
    float lineHeight() const { return font->lineHeight() * size; }
    float height() const { return static_cast<float>(lines.size()) * lineHeight(); }

    Font* font = nullptr;
    float size = 0;  // after shrinking to fit
    std::vector<Line> lines;

    float rasterScale = 0;  // of the glyphs below; 0 when they are out of date
    std::vector<Placed> fill;
    std::vector<Placed> outline;
};

Ref<Label> Label::create(std::string_view text, std::string_view font, float fontSize, Size box,
                         HAlign horizontal, VAlign vertical) {
    return make<Label>(text, font, fontSize, box, horizontal, vertical);
}

Label::Label(std::string_view text, std::string_view font, float fontSize, Size box, HAlign horizontal,
             VAlign vertical)
    : m_text(text),
      m_fontSize(fontSize),
      m_box(box),
      m_hAlign(horizontal),
      m_vAlign(vertical),
      m_typeset(std::make_unique<Typeset>()) {
    setAnchorPoint(kAnchorCenter);
    setFont(font);
}

// Defined here, where Typeset is complete, because unique_ptr needs the whole type to delete it.
Label::~Label() = default;

void Label::setText(std::string_view text) {
    if (text == m_text) return;
    m_text = text;
    layOut();
}

void Label::setFont(std::string_view font) {
    m_font = font;
    m_typeset->font = &Font::named(m_font);
    layOut();
}

void Label::setFontSize(float size) {
    m_fontSize = size;
    layOut();
}

void Label::setBox(Size box) {
    m_box = box;
    layOut();
}

void Label::setHAlign(HAlign align) {
    m_hAlign = align;
    // Alignment moves glyphs but leaves the line breaks alone, so placing them again is enough.
    m_typeset->rasterScale = 0;
}

void Label::setVAlign(VAlign align) {
    m_vAlign = align;
    m_typeset->rasterScale = 0;
}

void Label::setOutline(float width, Color4 color) {
    m_outlineWidth = color.a > 0 ? width : 0;
    m_outlineColor = color;
    m_typeset->rasterScale = 0;
}

void Label::setShadow(Vec2 offset, Color4 color) {
    m_shadowOffset = offset;
    m_shadowColor = color;
}

Size Label::textSize() const {
    float widest = 0;
    for (const Line& line : m_typeset->lines) widest = std::max(widest, line.width);
    return {std::ceil(widest * m_typeset->size), std::ceil(m_typeset->height())};
}

int Label::lineCount() const { return static_cast<int>(m_typeset->lines.size()); }

void Label::layOut() {
    Typeset& set = *m_typeset;
    set.rasterScale = 0;
    // At least 1, since wrap() and rasterScaleFor() divide by it.
    set.size = std::max(m_fontSize, 1.0f);
    set.wrap(m_text, m_box.width);
    const float smallest = set.size * kSmallestShare;
    // A smaller size lowers the lines and also fits more into each, hence the new wrap per step. A
    // single line is never shrunk. The last step may pass the limit a little: size 40 has a limit
    // of 16 and stops after 18 steps at about 15.9, even if the text is still too high.
    while (m_box.height > 0 && set.lines.size() > 1 && set.height() > m_box.height && set.size > smallest) {
        set.size *= kShrinkStep;
        set.wrap(m_text, m_box.width);
    }
    const Size text = textSize();
    // Calls the base class by name, because Label's own setContentSize() sets the box and would
    // lead back here.
    Node::setContentSize(
        {m_box.width > 0 ? m_box.width : text.width, m_box.height > 0 ? m_box.height : text.height});
}

void Label::placeGlyphs(float rasterScale) {
    Typeset& set = *m_typeset;
    set.rasterScale = rasterScale;
    set.fill.clear();
    set.outline.clear();

    const auto steps = [&](float points) {
        // At least 1, so that a thin outline isn't rounded to 0, the value that stands for the
        // plain fill.
        return std::max(1, static_cast<int>(std::lround(points * rasterScale * Font::kSizeSteps)));
    };
    const auto place = [&](std::vector<Typeset::Placed>& layer, char32_t character, Vec2 pen, int outline) {
        auto glyph = detail::GlyphAtlas::instance().glyph({set.font, character, steps(set.size), outline});
        if (!glyph.page) return;
        // Baselines lie on whole pixels, which keeps text crisp; along them even spacing matters more.
        const Rect area{pen.x + glyph.corner.x / rasterScale,
                        (std::round(pen.y * rasterScale) + glyph.corner.y) / rasterScale,
                        glyph.source.width / rasterScale, glyph.source.height / rasterScale};
        layer.push_back({std::move(glyph), area});
    };

    const Size box = contentSize();
    // y points up. Text 60 high, centred in a box of 100, has its top at 100 - 40 * 0.5 = 80.
    const float top = box.height - (box.height - set.height()) * alignmentShare(m_vAlign);
    float baseline = top - set.font->ascent() * set.size;
    for (const Line& line : set.lines) {
        Vec2 pen{(box.width - line.width * set.size) * alignmentShare(m_hAlign), baseline};
        for (std::size_t offset = line.begin; offset < line.end;) {
            const char32_t character = detail::nextCharacter(m_text, offset);
            place(set.fill, character, pen, 0);
            if (m_outlineWidth > 0) place(set.outline, character, pen, steps(m_outlineWidth));
            pen.x += set.font->advance(character) * set.size;
        }
        baseline -= set.lineHeight();
    }
}

void Label::draw(Renderer& renderer) {
    const Typeset& set = *m_typeset;
    const float rasterScale = rasterScaleFor(renderer, set.size);
    if (rasterScale != set.rasterScale) placeGlyphs(rasterScale);

    // The origin is snapped as well, or the baselines rounded in placeGlyphs() would miss the
    // whole pixels again.
    const Vec2 origin = renderer.snapToPixel({});
    const auto drawLayer = [&](const std::vector<Typeset::Placed>& layer, Vec2 shift, Color4 color) {
        for (const auto& [glyph, area] : layer) {
            renderer.drawQuad(*glyph.page, glyph.source, {area.origin() + shift, area.size()}, color);
        }
    };
    const Color4 color = displayedColor();
    const Color4 fade{255, 255, 255, color.a};
    // Drawn from back to front. The shadow takes the outline's shape where there is one, since
    // that is what the text covers.
    if (m_shadowColor.a > 0) {
        drawLayer(set.outline.empty() ? set.fill : set.outline, origin + m_shadowOffset,
                  m_shadowColor * fade);
    }
    drawLayer(set.outline, origin, m_outlineColor * fade);
    drawLayer(set.fill, origin, color);
}

}  // namespace engine
