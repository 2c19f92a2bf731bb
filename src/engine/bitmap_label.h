// Text set from the pictures of a bitmap font (a text .fnt file with one page), anchored at its centre.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

struct BitmapFont;

class BitmapLabel : public Node {
public:
    static Ref<BitmapLabel> create(std::string_view text, std::string_view fontFile);

    BitmapLabel(std::string_view text, std::string_view fontFile);

    // Characters that the font lacks are skipped.
    void setText(std::string_view text);
    const std::string& text() const { return m_text; }
    // Of the lines against one another.
    void setHAlign(HAlign align) { m_hAlign = align; }

    void draw(Renderer& renderer) override;

private:
    std::shared_ptr<const BitmapFont> m_font;
    Ref<Texture> m_texture;
    std::string m_text;
    HAlign m_hAlign = HAlign::Left;
};

}  // namespace engine
