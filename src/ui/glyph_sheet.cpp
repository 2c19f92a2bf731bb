/*
 * Finds the picture for a key in one sheet and puts it into a row. place() and frameFor() go
 * through find(), which remembers its answers in m_found, misses included; its raw pointers stay
 * valid because m_frames holds the frames. A miss gives null, or a digit width of 0, so callers
 * must expect both.
 */
#include "ui/glyph_sheet.h"

#include <algorithm>

#include "engine/files.h"

using namespace engine;

namespace ui {

GlyphSheet::GlyphSheet(std::string_view plist, std::string_view prefix)
    : m_prefix(prefix), m_frames(SpriteFrameCache::instance().addSheet(plist)) {}

std::string GlyphSheet::nameOf(std::string_view key) const { return (m_prefix + '_').append(key) + ".png"; }

SpriteFrame* GlyphSheet::find(std::string_view key) const {
    const auto known =
        std::ranges::find(m_found, key, [](const auto& entry) { return std::string_view(entry.first); });
    if (known != m_found.end()) return known->second;
    const auto found = std::ranges::find(m_frames, nameOf(key), &SpriteFrame::name);
    return m_found.emplace_back(key, found == m_frames.end() ? nullptr : found->get()).second;
}

int GlyphSheet::digitWidth() const {
    const SpriteFrame* zero = find("0");
    return zero ? static_cast<int>(zero->size().width) : 0;
}

SpriteFrame* GlyphSheet::frameFor(std::string_view key) const {
    SpriteFrame* frame = find(key);
    // The length check keeps out keys such as "10", which sort between "0" and "9" but are no
    // single digit. A remembered miss is still reported on every call.
    if (!frame && key.size() == 1 && key >= "0" && key <= "9") Files::instance().reportMissing(nameOf(key));
    return frame;
}

Sprite* GlyphSheet::place(Node& row, std::string_view key, float x) const {
    SpriteFrame* frame = frameFor(key);
    return frame ? place(row, *frame, x) : nullptr;
}

Sprite* GlyphSheet::place(Node& row, SpriteFrame& frame, float x) {
    Sprite* glyph = row.addAt(Sprite::createWithFrame(&frame), {x, 0});
    glyph->setAnchorPoint(kAnchorBottomLeft);
    return glyph;
}

void cascadeTint(Node& node) {
    node.setCascadeOpacity(true);
    node.setCascadeColor(true);
}

}  // namespace ui
