// The pictures of one lettering, named "PREFIX_KEY.png". It holds its own frames, so neither a purge of the
// cache nor another sheet with the same names changes what it draws.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sprite.h"

namespace ui {

class GlyphSheet {
public:
    GlyphSheet() = default;
    GlyphSheet(std::string_view plist, std::string_view prefix);

    // Adds the picture with its lower left corner at (x, 0). Null when the sheet has none, which for a digit
    // counts as a missing asset.
    engine::Sprite* place(engine::Node& row, std::string_view key, float x) const;
    // The picture alone, null (and a missing digit counted) as for place().
    engine::SpriteFrame* frameFor(std::string_view key) const;
    static engine::Sprite* place(engine::Node& row, engine::SpriteFrame& frame, float x);
    // Of the zero.
    int digitWidth() const;

private:
    std::string nameOf(std::string_view key) const;
    engine::SpriteFrame* find(std::string_view key) const;

    std::string m_prefix;
    engine::SpriteFrames m_frames;
    // What each key asked for so far found, null included: counters look up the same few on every frame.
    mutable std::vector<std::pair<std::string, engine::SpriteFrame*>> m_found;
};

// Lets a text be faded and tinted as a whole.
void cascadeTint(engine::Node& node);

// How often a text that is set lazily is drawn, in seconds.
inline constexpr float kLazyTextInterval = 0.5f;

}  // namespace ui
