// Named parts of a texture, and the cache that reads them from .plist sprite sheets.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

class SpriteFrame : public Object {
public:
    // A whole picture file as one frame; an empty frame when the file is missing.
    static Ref<SpriteFrame> create(std::string_view path);
    // A part of it, in pixels from its top left corner.
    static Ref<SpriteFrame> create(std::string_view path, const Rect& rect);

    SpriteFrame(Ref<Texture> texture, const Rect& rect, Vec2 offset, Size size, std::string name);

    Texture* texture() const { return m_texture; }
    // In pixels from the texture's top left corner.
    const Rect& rect() const { return m_rect; }
    // Of the rectangle's centre from the centre of the picture before its clear margins were trimmed.
    Vec2 offset() const { return m_offset; }
    // Before trimming.
    Size size() const { return m_size; }
    const std::string& name() const { return m_name; }

private:
    Ref<Texture> m_texture;
    Rect m_rect;
    Vec2 m_offset;
    Size m_size;
    std::string m_name;
};

using SpriteFrames = std::vector<Ref<SpriteFrame>>;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Makes a sheet's frames known by name, in place of any namesakes, and returns them in name order; the
    // list lasts until the sheet is removed. Empty for a missing or corrupt sheet, which is logged and
    // counted. Cheap to repeat.
    const SpriteFrames& addSheet(std::string_view plist);
    // Whoever still shows one of its frames keeps it.
    void removeSheet(std::string_view plist);
    bool hasSheet(std::string_view plist) const;

    // Null for an unknown name. find() only asks; frame() also logs and counts it as missing.
    SpriteFrame* find(std::string_view name) const;
    SpriteFrame* frame(std::string_view name) const;
    // Adds the sheet first.
    SpriteFrame* frame(std::string_view plist, std::string_view name);

    void removeFrame(std::string_view name);
    // Removes the sheets of which no frame is in use.
    void removeUnused();
    void removeAll();

private:
    struct State;

    SpriteFrameCache();
    ~SpriteFrameCache();

    std::unique_ptr<State> m_state;
};

}  // namespace engine
