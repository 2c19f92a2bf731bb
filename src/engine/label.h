// TrueType text in the node's colour, anchored at its centre. Its content size is that of its box, or of
// its text where the box leaves a side at 0, with or without a window.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// How much of the spare room comes before the text: none, half or all of it.
constexpr float alignmentShare(auto align) { return static_cast<float>(align) / 2; }

class Label : public Node {
public:
    // `font` is the path of a font file; a bare name such as "Arial" stands for the default font.
    static Ref<Label> create(std::string_view text, std::string_view font, float fontSize, Size box = {},
                             HAlign horizontal = HAlign::Center, VAlign vertical = VAlign::Top);

    explicit Label(std::string_view text = {}, std::string_view font = {}, float fontSize = 12, Size box = {},
                   HAlign horizontal = HAlign::Center, VAlign vertical = VAlign::Top);
    ~Label() override;

    // UTF-8; "\n" starts a line. Cheap enough to call every frame.
    void setText(std::string_view text);
    const std::string& text() const { return m_text; }
    void setFont(std::string_view font);
    const std::string& font() const { return m_font; }
    void setFontSize(float size);
    float fontSize() const { return m_fontSize; }

    // Lines wrap at the box's width. Text that would wrap past its height is set smaller until it fits.
    void setBox(Size box);
    Size box() const { return m_box; }
    void setHAlign(HAlign align);
    void setVAlign(VAlign align);
    HAlign hAlign() const { return m_hAlign; }
    VAlign vAlign() const { return m_vAlign; }

    void setContentSize(Size size) override { setBox(size); }

    // Neither changes the content size. A width of 0, or a clear colour, turns them off.
    void setOutline(float width, Color4 color);
    void setShadow(Vec2 offset, Color4 color = {0, 0, 0, 160});
    float outlineWidth() const { return m_outlineWidth; }

    // What the lines themselves cover, whatever the box.
    Size textSize() const;
    int lineCount() const;

    void draw(Renderer& renderer) override;

private:
    struct Typeset;

    void layOut();
    void placeGlyphs(float rasterScale);

    std::string m_text;
    std::string m_font;
    float m_fontSize;
    Size m_box;
    HAlign m_hAlign;
    VAlign m_vAlign;
    float m_outlineWidth = 0;
    Color4 m_outlineColor{0, 0, 0, 0};
    Vec2 m_shadowOffset;
    Color4 m_shadowColor{0, 0, 0, 0};
    std::unique_ptr<Typeset> m_typeset;
};

}  // namespace engine
