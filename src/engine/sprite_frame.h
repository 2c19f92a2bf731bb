// Named parts of a texture, and the cache that reads them from .plist sprite sheets.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

class SpriteFrame : public Object {
public:
    // A whole picture file as one frame, from the sheet of its folder when that holds it; an empty frame
    // when the file is missing.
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
    // For a picture file, or a part of one, that lies on a sheet, where it is named by its path: where the
    // file's top left corner lies in the texture.
    bool isFileOnSheet() const { return m_fileCorner.has_value(); }
    Vec2 fileCorner() const { return m_fileCorner.value_or(Vec2{}); }
    // This part of the same file, in pixels from the texture's top left corner.
    Ref<SpriteFrame> partOfFile(const Rect& rect) const;

private:
    friend class SpriteFrameCache;

    Ref<Texture> m_texture;
    Rect m_rect;
    Vec2 m_offset;
    Size m_size;
    std::string m_name;
    std::optional<Vec2> m_fileCorner;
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

    // A folder may keep its loose pictures on one sheet too, kFolderSheet, whose frames are named by their
    // files' paths: this is the frame of such a file, and null when its folder has no such sheet or the
    // sheet does not hold it. Each folder's sheet is looked for and read once; its texture is shared by
    // path in the texture cache, as any other.
    static constexpr std::string_view kFolderSheet = "pictures.plist";
    Ref<SpriteFrame> frameOfFile(std::string_view path);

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
