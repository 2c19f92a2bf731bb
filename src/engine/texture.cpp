#include "engine/texture.h"

#include <atomic>

#include "engine/detail/assets.h"
#include "engine/detail/gl.h"
#include "engine/detail/pixels.h"
#include "engine/detail/string_map.h"
#include "engine/worker.h"

namespace engine {

namespace {

Image premultiplied(Image image) {
    for (Color4& pixel : image.pixels()) pixel = detail::premultiplied(pixel);
    return image;
}

// Empty for corrupt data.
Image decodeForUpload(std::string_view bytes) {
    return premultiplied(Image::decode(bytes).value_or(Image()));
}

// Pictures of fewer pixels than the first, or more than the third, are not searched for clear rectangles
// inside; those of fewer than the second not for opaque ones. Nor are rectangles kept that are smaller than
// the fourth, nor more than the fifth of each kind.
constexpr int kLeastSearchedPixels = 256 * 256;
constexpr int kLeastSearchedForOpaquePixels = 64 * 64;
constexpr int kMostSearchedPixels = 1024 * 1024;
constexpr int kLeastAreaPixels = 64 * 64;
constexpr std::size_t kMostAreas = 8;
// The search goes by blocks of this side, each clear when all its pixels are.
constexpr int kBlock = 4;

// Linear filtering reads the pixels around the one sampled, so each area keeps one pixel from what shows.
constexpr int kFilterReach = 1;

struct Span {
    int left = 0, top = 0, right = 0, bottom = 0;  // from the top left corner, the ends excluded

    int area() const { return std::max(0, right - left) * std::max(0, bottom - top); }
    Rect rect() const { return area() ? Rect(left, top, right - left, bottom - top) : Rect(); }
    Span grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// The smallest rectangle inside `within` outside which every pixel is clear.
Span visibleSpan(const Image& image, const Span& within) {
    Span span{within.right, within.bottom, within.left, within.top};
    for (int y = within.top; y < within.bottom; ++y) {
        const Color4* row = &image.at(0, y);
        int x = within.left;
        while (x < within.right && row[x].a == 0) ++x;
        if (x == within.right) continue;
        int end = within.right;
        while (row[end - 1].a == 0) --end;
        span = {std::min(span.left, x), std::min(span.top, y), std::max(span.right, end), y + 1};
    }
    return span;
}

bool allOpaque(const Image& image, const Span& within) {
    for (int y = within.top; y < within.bottom; ++y) {
        const Color4* row = &image.at(0, y);
        if (!std::all_of(row + within.left, row + within.right, [](Color4 pixel) { return pixel.a == 255; }))
            return false;
    }
    return true;
}

// The largest rectangle of the mask's clear pixels (those that are true), found row by row from how many
// clear pixels stand above each one.
Span largestClearSpan(const std::vector<char>& clear, const Span& within) {
    const int width = within.right - within.left;
    std::vector<int> heights(width + 1, 0);  // the last one stays 0 and empties the stack
    std::vector<int> stack;
    Span best;
    for (int y = within.top; y < within.bottom; ++y) {
        const char* row = &clear[static_cast<std::size_t>(y - within.top) * width];
        for (int x = 0; x < width; ++x) heights[x] = row[x] ? heights[x] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            while (!stack.empty() && heights[stack.back()] >= heights[x]) {
                const int height = heights[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (height * (x - left) > best.area()) {
                    best = {within.left + left, y + 1 - height, within.left + x, y + 1};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

// The largest rectangles inside `within` whose pixels all have the given alpha, apart from one another and
// largest first, each shrunk by what filtering reaches. They are made of whole blocks from the corner of
// `within`.
std::vector<Rect> rectsOfAlpha(const Image& image, const Span& within, std::uint8_t alpha) {
    const Span blocks{0, 0, (within.right - within.left) / kBlock, (within.bottom - within.top) / kBlock};
    if (blocks.area() == 0) return {};  // narrower or lower than a block: nothing to find
    std::vector<char> found(static_cast<std::size_t>(blocks.right) * blocks.bottom, 1);
    for (int y = 0; y < blocks.bottom * kBlock; ++y) {
        const Color4* row = &image.at(within.left, within.top + y);
        char* cells = &found[static_cast<std::size_t>(y / kBlock) * blocks.right];
        for (int x = 0; x < blocks.right * kBlock; ++x) {
            if (row[x].a != alpha) cells[x / kBlock] = 0;
        }
    }
    std::vector<Rect> rects;
    while (rects.size() < kMostAreas) {
        const Span best = largestClearSpan(found, blocks);
        const Span kept = Span{within.left + best.left * kBlock, within.top + best.top * kBlock,
                               within.left + best.right * kBlock, within.top + best.bottom * kBlock}
                              .grown(-kFilterReach);
        if (best.area() == 0 || kept.area() < kLeastAreaPixels) break;
        rects.push_back(kept.rect());
        for (int y = best.top; y < best.bottom; ++y) {
            std::fill_n(&found[static_cast<std::size_t>(y) * blocks.right + best.left],
                        best.right - best.left, 0);
        }
    }
    return rects;
}

std::uint64_t newContentId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

Texture::Texture(Size size, std::string path)
    : m_size(size), m_path(std::move(path)), m_contentId(newContentId()) {}

Texture::~Texture() {
    if (isUploaded()) glDeleteTextures(1, &m_glName);
}

Ref<Texture> Texture::fromBytes(std::string bytes, std::string_view path) {
    const auto size = Image::measure(bytes);
    if (!size) return nullptr;
    auto texture = make<Texture>(*size, std::string(path));
    texture->m_encoded = std::move(bytes);
    return texture;
}

Ref<Texture> Texture::fromFile(std::string_view path) {
    auto texture = fromBytes(detail::assetBytes(path), path);
    if (!texture || !detail::currentContext) return texture;
    // Decoded now, while a caller can still choose another picture in its place.
    const Image image = decodeForUpload(texture->m_encoded);
    if (image.empty()) return nullptr;
    texture->upload(image);
    return texture;
}

Ref<Texture> Texture::fromImage(Image image) {
    auto texture = make<Texture>(image.size());
    texture->m_image = premultiplied(std::move(image));
    return texture;
}

Ref<Texture> Texture::blank(int width, int height) {
    const auto side = [](int pixels) { return static_cast<float>(std::clamp(pixels, 1, Image::kMaxSide)); };
    return make<Texture>(Size{side(width), side(height)});
}

void Texture::paste(const Image& patch, int x, int y) {
    const Image pixels = premultiplied(patch);
    for (int row = 0; row < pixels.height(); ++row) {
        std::copy_n(&pixels.at(0, row), pixels.width(), &m_image.at(x, y + row));
    }
    // What an earlier upload found out no longer holds, even where this one waits for the next.
    forgetClearAreas();
    m_areas.opaque = false;
    for (Areas& picture : m_pictures) picture.opaque = false;
    if (!isUploaded()) return;
    glBindTexture(GL_TEXTURE_2D, m_glName);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width(), pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.pixels().data());
}

bool Texture::isUploaded() const { return m_context != 0 && m_context == detail::currentContext; }

unsigned Texture::glName() {
    if (isUploaded()) return m_glName;
    if (!m_encoded.empty()) {
        const Image image = decodeForUpload(m_encoded);
        if (image.empty()) detail::reportUnusable(m_path);
        upload(image.empty() ? Image(1, 1) : image);
    } else if (!m_image.empty()) {
        upload(m_image);
    } else {
        upload(Image(static_cast<int>(m_size.width), static_cast<int>(m_size.height)));
        forgetClearAreas();  // to be drawn into
    }
    return m_glName;
}

void Texture::forgetClearAreas() {
    m_contentId = newContentId();
    const auto forget = [](Areas& areas) { areas = {.place = areas.place, .opaque = areas.opaque}; };
    forget(m_areas);
    std::ranges::for_each(m_pictures, forget);
}

void Texture::setPictures(std::span<const Rect> places) {
    m_pictures.clear();
    for (const Rect& place : places) m_pictures.push_back({.place = place});
}

const Texture::Areas& Texture::areasOf(const Rect& source) const {
    for (const Areas& picture : m_pictures) {
        const Rect& place = picture.place;
        if (source.x >= place.x && source.y >= place.y && source.maxX() <= place.maxX() &&
            source.maxY() <= place.maxY())
            return picture;
    }
    return m_areas;
}

void Texture::findClearAreas(const Image& image) {
    const auto search = [&image](Areas& areas) {
        const Span place{static_cast<int>(areas.place.x), static_cast<int>(areas.place.y),
                         static_cast<int>(areas.place.maxX()), static_cast<int>(areas.place.maxY())};
        if (place.left < 0 || place.top < 0 || place.right > image.width() || place.bottom > image.height() ||
            place.area() == 0) {
            areas = {.place = areas.place};  // a sheet's frame beyond its texture: nothing is known of it
            return;
        }
        areas = {.place = areas.place, .opaque = allOpaque(image, place)};
        if (areas.opaque) {
            areas.solid = {areas.place};
            return;
        }
        const Span visible = visibleSpan(image, place);
        if (visible.area() == 0) {
            areas.visible = {};
            return;
        }
        const int pixels = place.area();
        if (pixels >= kLeastSearchedPixels && pixels <= kMostSearchedPixels)
            areas.clear = rectsOfAlpha(image, visible, 0);
        if (pixels >= kLeastSearchedForOpaquePixels && pixels <= kMostSearchedPixels)
            areas.solid = rectsOfAlpha(image, visible, 255);
        const Span shown = visible.grown(kFilterReach);
        areas.visible = Span{std::max(place.left, shown.left), std::max(place.top, shown.top),
                             std::min(place.right, shown.right), std::min(place.bottom, shown.bottom)}
                            .rect();
    };
    if (image.size() != m_size) {
        // What stands in for a corrupt picture tells nothing of the pictures.
        m_areas = {.place = bounds(), .opaque = allOpaque(image, {0, 0, image.width(), image.height()})};
        for (Areas& picture : m_pictures) picture = {.place = picture.place};
        return;
    }
    search(m_areas);
    std::ranges::for_each(m_pictures, search);
}

void Texture::upload(const Image& image) {
    m_context = detail::currentContext;
    findClearAreas(image);
    glGenTextures(1, &m_glName);
    glBindTexture(GL_TEXTURE_2D, m_glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels().data());
}

struct TextureCache::State {
    detail::StringMap<Ref<Texture>> textures;
    // In the order of asking. They wait here because references must not travel to the worker.
    std::deque<std::function<void(std::string bytes, const Image& decoded)>> receivers;
    Worker worker;
};

TextureCache::TextureCache() : m_state(std::make_unique<State>()) {}
TextureCache::~TextureCache() = default;

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Ref<Texture> TextureCache::load(std::string_view path) {
    if (Texture* known = find(path)) return known;
    return adopt(path, detail::assetBytes(path));
}

Ref<Texture> TextureCache::adopt(std::string_view path, std::string bytes) {
    auto texture = Texture::fromBytes(std::move(bytes), path);
    if (texture) {
        m_state->textures.emplace(path, texture);
    } else {
        detail::reportUnusable(path);
    }
    return texture;
}

void TextureCache::loadAsync(std::string_view path, Object* owner, std::function<void(Texture*)> done) {
    const Ref<Texture> known = find(path);
    m_state->receivers.emplace_back([this, known, path = std::string(path), kept = Ref(owner),
                                     done = std::move(done)](std::string bytes, const Image& decoded) {
        Ref<Texture> texture = find(path);
        if (!texture) texture = known ? m_state->textures[path] = known : adopt(path, std::move(bytes));
        if (texture && !decoded.empty() && detail::currentContext && !texture->isUploaded())
            texture->upload(decoded);
        if (done) done(texture);
    });

    const bool decodes = detail::currentContext && !(known && known->isUploaded());
    m_state->worker.post([this, path = std::string(path), reads = !known || decodes, decodes] {
        std::string bytes = reads ? detail::assetBytes(path) : "";
        Image decoded = decodes ? decodeForUpload(bytes) : Image();
        postToMain([this, bytes = std::move(bytes), decoded = std::move(decoded)]() mutable {
            const auto receive = std::move(m_state->receivers.front());
            m_state->receivers.pop_front();
            receive(std::move(bytes), decoded);
        });
    });
}

Texture* TextureCache::find(std::string_view path) const {
    const auto known = m_state->textures.find(path);
    return known == m_state->textures.end() ? nullptr : known->second.get();
}

void TextureCache::remove(std::string_view path) { m_state->textures.erase(std::string(path)); }

void TextureCache::purge() {
    std::erase_if(m_state->textures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

std::size_t TextureCache::count() const { return m_state->textures.size(); }

}  // namespace engine
