#include "ui/glyph_sheet.h"

#include <algorithm>

#include "engine/files.h"

using namespace engine;

namespace ui {

GlyphSheet::GlyphSheet(std::string_view plist, std::string_view prefix)
    : m_prefix(prefix), m_frames(SpriteFrameCache::instance().addSheet(plist)) {}

std::string GlyphSheet::nameOf(std::string_view key) const { return (m_prefix + '_').append(key) + ".png"; }

SpriteFrame* GlyphSheet::find(std::string_view key) const {
    const auto found = std::ranges::find(m_frames, nameOf(key), &SpriteFrame::name);
    return found == m_frames.end() ? nullptr : found->get();
}

int GlyphSheet::digitWidth() const {
    const SpriteFrame* zero = find("0");
    return zero ? static_cast<int>(zero->size().width) : 0;
}

Sprite* GlyphSheet::place(Node& row, std::string_view key, float x) const {
    SpriteFrame* frame = find(key);
    if (!frame) {
        if (key.size() == 1 && key >= "0" && key <= "9") Files::instance().reportMissing(nameOf(key));
        return nullptr;
    }
    Sprite* glyph = row.addAt(Sprite::createWithFrame(frame), {x, 0});
    glyph->setAnchorPoint(kAnchorBottomLeft);
    return glyph;
}

void cascadeTint(Node& node) {
    node.setCascadeOpacity(true);
    node.setCascadeColor(true);
}

}  // namespace ui
