// Pictures ready to draw, and the cache that shares them by path. A texture knows its size from the start,
// but is decoded only when first drawn, so never without a window.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/ref.h"

namespace engine {

class Texture : public Object {
public:
    // Read afresh, past the cache: for a file that may change, such as a downloaded photo. Null, and not
    // counted as a missing asset, when it can't be read.
    static Ref<Texture> fromFile(std::string_view path);
    static Ref<Texture> fromImage(Image image);
    // Transparent, to be drawn into.
    static Ref<Texture> blank(int width, int height);

    explicit Texture(Size size, std::string path = {});
    ~Texture() override;

    Size size() const { return m_size; }
    Rect bounds() const { return {0, 0, m_size.width, m_size.height}; }
    // The path it was asked for by; empty unless it came from a file.
    const std::string& path() const { return m_path; }

    // Overwrites part of a texture made by fromImage(); x and y are from the top left corner.
    void paste(const Image& patch, int x, int y);

    // For the renderer: the GL name, after decoding and uploading if need be.
    unsigned glName();
    // False until uploaded.
    bool isOpaque() const { return m_opaque; }
    // In pixels from the top left corner, as known since the upload: what lies outside the first, or inside
    // any of the others, is clear even after linear filtering, and blending it changes nothing. The whole
    // picture and nothing while unknown, and for a texture that is drawn into.
    const Rect& visibleArea() const { return m_visible; }
    std::span<const Rect> clearAreas() const { return m_clear; }
    // The same, of the largest areas that are opaque even after linear filtering: what is drawn there
    // without a see-through tint hides all that lies below. None while unknown.
    std::span<const Rect> opaqueAreas() const { return m_solid; }
    // For the renderer, when it draws into the texture: the clear and opaque areas are no longer known.
    void forgetClearAreas();

private:
    friend class TextureCache;

    static Ref<Texture> fromBytes(std::string bytes, std::string_view path);

    bool isUploaded() const;
    void upload(const Image& premultiplied);
    void findClearAreas(const Image& premultiplied);

    Size m_size;
    std::string m_path;
    // What a new context is given: the file's bytes, else these pixels, else nothing.
    std::string m_encoded;
    Image m_image;
    unsigned m_glName = 0;
    unsigned m_context = 0;
    bool m_opaque = false;
    Rect m_visible = bounds();
    std::vector<Rect> m_clear;  // apart from one another
    std::vector<Rect> m_solid;  // likewise
};

class TextureCache {
public:
    static TextureCache& instance();

    // Null for a missing or corrupt file, which is logged and counted.
    Ref<Texture> load(std::string_view path);
    // Decodes on a worker, then calls `done` (with null on failure) in a later frame. `owner`, which may
    // be null, is kept alive until then.
    void loadAsync(std::string_view path, Object* owner, std::function<void(Texture*)> done);
    // Null unless it is in the cache.
    Texture* find(std::string_view path) const;

    // Whoever still shows the texture keeps it.
    void remove(std::string_view path);
    // Frees every texture that nothing uses. The others stay shared, so a purge never loads one twice.
    void purge();
    std::size_t count() const;

private:
    struct State;

    TextureCache();
    ~TextureCache();

    Ref<Texture> adopt(std::string_view path, std::string bytes);

    std::unique_ptr<State> m_state;
};

}  // namespace engine
