/*
 * Lays out and draws text from a picture and a table of character boxes. loadFont() reads a font
 * and caches it by path, setText() measures the lines to size the label, and draw() places a quad
 * for each known character. Measuring and drawing go through the same walk(), so they agree on
 * kerning and skipped characters. Lines run down from the top of the content box, though y goes
 * up.
 */
#include "engine/bitmap_label.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "engine/detail/assets.h"
#include "engine/detail/string_map.h"
#include "engine/detail/utf8.h"
#include "engine/renderer.h"

namespace engine {

struct BitmapFont {
    struct Character {
        Rect source;
        Vec2 offset;  // of its top left corner from the pen at the top of the line, y down
        float advance;
    };

    // Calls `each` with the characters of a line and their pen positions, and returns the line's width.
    float walk(std::string_view line, auto each) const {
        float pen = 0;
        char32_t previous = 0;
        for (std::size_t offset = 0; offset < line.size();) {
            const char32_t code = detail::nextCharacter(line, offset);
            const auto character = characters.find(code);
            // `previous` stays as it is, so the characters on either side of a skipped one are
            // kerned as neighbours.
            if (character == characters.end()) continue;
            if (const auto pair = kerning.find({previous, code}); pair != kerning.end()) pen += pair->second;
            each(character->second, pen);
            pen += character->second.advance;
            previous = code;
        }
        return pen;
    }
    float width(std::string_view line) const {
        return walk(line, [](const Character&, float) {});
    }

    std::string page;
    float lineHeight = 0;
    std::unordered_map<char32_t, Character> characters;
    std::map<std::pair<char32_t, char32_t>, float> kerning;
};

namespace {

// The value of `key=value` or `key="value"` in a line of the file.
std::string_view field(std::string_view line, const std::string& key) {
    // The space and the `=` make the key match whole: `x` doesn't find `xoffset=`.
    const std::size_t at = line.find(' ' + key + '=');
    if (at == line.npos) return {};
    // Starts past the space, the key and the `=`. A quoted value may hold spaces: in `"a b.png"`
    // the closing quote is at 8, so 7 characters are taken from 1.
    const std::string_view rest = line.substr(at + key.size() + 2);
    return rest.starts_with('"') ? rest.substr(1, rest.find('"', 1) - 1) : rest.substr(0, rest.find(' '));
}

BitmapFont parse(const std::string& text, const std::filesystem::path& folder) {
    BitmapFont font;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Zero for a missing key or a value that isn't a number.
        const auto code = [&](const char* key) {
            const std::string_view digits = field(line, key);
            int value = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
            return value;
        };
        const auto number = [&](const char* key) { return static_cast<float>(code(key)); };
        // The space after each word matters: `char ` must not take a `chars` line, nor `kerning `
        // a `kernings` line.
        if (line.starts_with("common ")) {
            font.lineHeight = number("lineHeight");
        } else if (line.starts_with("page ")) {
            font.page = folder / field(line, "file");
        } else if (line.starts_with("char ")) {
            font.characters[code("id")] = {{number("x"), number("y"), number("width"), number("height")},
                                           {number("xoffset"), number("yoffset")},
                                           number("xadvance")};
        } else if (line.starts_with("kerning ")) {
            font.kerning[{code("first"), code("second")}] = number("amount");
        }
    }
    return font;
}

std::shared_ptr<const BitmapFont> loadFont(std::string_view path) {
    static detail::StringMap<std::shared_ptr<const BitmapFont>> fonts;
    if (const auto known = fonts.find(path); known != fonts.end()) return known->second;
    BitmapFont font = parse(detail::assetBytes(path), std::filesystem::path(path).parent_path());
    // parse() reports no failure itself; text it can't make sense of leaves the font without
    // characters. Failures aren't cached, so the next label tries again.
    if (font.page.empty() || font.characters.empty()) {
        detail::reportUnusable(path);
        return nullptr;
    }
    return fonts.emplace(path, std::make_shared<BitmapFont>(std::move(font))).first->second;
}

void forEachLine(std::string_view text, auto each) {
    // A trailing newline adds an empty line, which counts in the height; empty text has no lines
    // at all.
    for (const auto line : std::views::split(text, '\n')) each(std::string_view(line.begin(), line.end()));
}

}  // namespace

Ref<BitmapLabel> BitmapLabel::create(std::string_view text, std::string_view fontFile) {
    return make<BitmapLabel>(text, fontFile);
}

BitmapLabel::BitmapLabel(std::string_view text, std::string_view fontFile) : m_font(loadFont(fontFile)) {
    if (m_font) m_texture = TextureCache::instance().load(m_font->page);
    setAnchorPoint(kAnchorCenter);
    setText(text);
}

void BitmapLabel::setText(std::string_view text) {
    m_text = text;
    if (!m_font) return;
    Size size;
    forEachLine(m_text, [&](std::string_view line) {
        size = {std::max(size.width, m_font->width(line)), size.height + m_font->lineHeight};
    });
    setContentSize(size);
}

void BitmapLabel::draw(Renderer& renderer) {
    if (!m_texture) return;
    const Color4 color = displayedColor();
    float top = contentSize().height;
    forEachLine(m_text, [&](std::string_view line) {
        // The spare width is shared out at each draw, so a new alignment needs no measuring: 40
        // spare at a share of 0.5 indents by 20.
        const float left = (contentSize().width - m_font->width(line)) * alignmentShare(m_hAlign);
        m_font->walk(line, [&](const BitmapFont::Character& character, float pen) {
            const auto& [source, offset, advance] = character;
            // The font measures down from the line's top, the quad up from its bottom: with top
            // 40, offset 3 and height 12 it starts at 25.
            const Rect area{left + pen + offset.x, top - offset.y - source.height, source.width,
                            source.height};
            renderer.drawQuad(*m_texture, source, area, color);
        });
        top -= m_font->lineHeight;
    });
}

}  // namespace engine
