// Pictures ready to draw, and the cache that shares them by path. A texture knows its size from the start,
// but is decoded only when first drawn, so never without a window.
#pragma once

#include <cstdint>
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
    // A number that no other texture, nor this one with other pixels, ever had: it changes whenever the
    // pixels may have.
    std::uint64_t contentId() const { return m_contentId; }

    // What is known of a picture's pixels since the upload, in pixels from the texture's top left corner:
    // what lies outside `visible`, or inside any of `clear`, is clear even after linear filtering, and
    // blending it changes nothing; what lies inside any of `solid` is opaque even then, and drawn without a
    // see-through tint hides all that lies below. While unknown, and for a texture that is drawn into, the
    // whole picture shows and nothing is known to be clear or opaque.
    struct Areas {
        Rect place;  // of the picture in the texture
        bool opaque = false;
        Rect visible = place;
        std::vector<Rect> clear;  // apart from one another
        std::vector<Rect> solid;  // likewise
    };
    // Those of the whole texture.
    const Areas& areas() const { return m_areas; }
    // Those of the picture of a sheet that holds `source`, else those of the whole texture.
    const Areas& areasOf(const Rect& source) const;
    // False until uploaded.
    bool isOpaque() const { return m_areas.opaque; }
    // The places of the pictures that a sheet keeps in the texture, each searched as if it were a texture of
    // its own, from the next upload on.
    void setPictures(std::span<const Rect> places);
    bool hasPictures() const { return !m_pictures.empty(); }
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
    std::uint64_t m_contentId;
    Areas m_areas{.place = bounds()};
    std::vector<Areas> m_pictures;  // by place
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
