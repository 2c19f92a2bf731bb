#include "engine/image.h"

#include <SDL_image.h>
#include <gif_lib.h>

#include <cstring>
#include <fstream>
#include <memory>

namespace engine {

using namespace std::string_view_literals;

namespace {

static_assert(sizeof(Color4) == 4, "pixels are handed to GL and SDL as RGBA bytes");

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Dimensions {
    std::size_t width = 0;
    std::size_t height = 0;
};

// Reads the integers of a header; past the end of the data they are 0.
struct Fields {
    std::string_view bytes;
    bool bigEndian;

    std::size_t at(std::size_t offset, std::size_t length) const {
        if (offset > bytes.size() || length > bytes.size() - offset) return 0;
        std::size_t value = 0;
        for (std::size_t i = 0; i < length; ++i) {
            value = value << 8 | static_cast<std::uint8_t>(bytes[offset + (bigEndian ? i : length - 1 - i)]);
        }
        return value;
    }
};

Dimensions measurePng(std::string_view bytes) {
    if (bytes.rfind("IEND") == bytes.npos) return {};  // cut short
    const Fields fields{bytes, true};
    return {fields.at(16, 4), fields.at(20, 4)};
}

Dimensions measureGif(std::string_view bytes) {
    const Fields fields{bytes, false};
    return {fields.at(6, 2), fields.at(8, 2)};
}

Dimensions measureJpeg(std::string_view bytes) {
    const Fields fields{bytes, true};
    for (std::size_t offset = 2; fields.at(offset, 1) == 0xFF;) {
        const std::size_t marker = fields.at(offset + 1, 1);
        const bool startsFrame =
            (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startsFrame) return {fields.at(offset + 7, 2), fields.at(offset + 5, 2)};
        offset += marker == 0xFF ? 1 : 2 + fields.at(offset + 2, 2);
    }
    return {};
}

Dimensions measureTiff(std::string_view bytes) {
    constexpr std::size_t kEntrySize = 12, kWidthTag = 256, kHeightTag = 257, kShortType = 3;
    const Fields fields{bytes, bytes.front() == 'M'};
    const std::size_t directory = fields.at(4, 4);
    Dimensions found;
    for (std::size_t i = 0; i < fields.at(directory, 2); ++i) {
        const std::size_t entry = directory + 2 + i * kEntrySize;
        const std::size_t value = fields.at(entry + 8, fields.at(entry + 2, 2) == kShortType ? 2 : 4);
        if (fields.at(entry, 2) == kWidthTag) found.width = value;
        if (fields.at(entry, 2) == kHeightTag) found.height = value;
    }
    return found;
}

// Only the loader of the format that the signature names: the library's own guess would try every format it
// knows, and read as another kind a file that merely claims to be one of ours.
template <SDL_Surface* (*load)(SDL_RWops*)>
std::optional<Image> decodeWithSdl(std::string_view bytes) {
    // Loading the codecs on first use, as the library would, is not safe across threads.
    [[maybe_unused]] static const int codecs = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_TIF);
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!source) return {};
    const Surface loaded(load(source.get()), SDL_FreeSurface);
    if (!loaded) return {};
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.at(0, y), static_cast<char*>(rgba->pixels) + y * rgba->pitch,
                    rgba->w * sizeof(Color4));
    }
    return image;
}

int readGif(GifFileType* gif, GifByteType* out, int length) {
    auto& rest = *static_cast<std::string_view*>(gif->UserData);
    const std::size_t count = rest.copy(reinterpret_cast<char*>(out), length);
    rest.remove_prefix(count);
    return static_cast<int>(count);
}

// Reads up to the first picture's pixels and returns its transparent colour, if the file is sound so far.
std::optional<int> seekGifPicture(GifFileType* gif) {
    GraphicsControlBlock control{.TransparentColor = NO_TRANSPARENT_COLOR};
    for (GifRecordType record; DGifGetRecordType(gif, &record) == GIF_OK;) {
        if (record == IMAGE_DESC_RECORD_TYPE && DGifGetImageDesc(gif) == GIF_OK)
            return control.TransparentColor;
        int code = 0;
        GifByteType* block = nullptr;
        if (record != EXTENSION_RECORD_TYPE || DGifGetExtension(gif, &code, &block) != GIF_OK) break;
        if (block && code == GRAPHICS_EXT_FUNC_CODE) DGifExtensionToGCB(block[0], block + 1, &control);
        while (block) {
            if (DGifGetExtensionNext(gif, &block) != GIF_OK) return {};
        }
    }
    return {};
}

std::vector<int> gifRowOrder(const GifImageDesc& picture) {
    using Passes = std::vector<std::pair<int, int>>;
    std::vector<int> rows;
    for (auto [first, step] : picture.Interlace ? Passes{{0, 8}, {4, 8}, {2, 4}, {1, 2}} : Passes{{0, 1}}) {
        for (int row = first; row < picture.Height; row += step) rows.push_back(row);
    }
    return rows;
}

// The first picture only.
std::optional<Image> decodeGif(std::string_view bytes) {
    const auto close = [](GifFileType* file) { DGifCloseFile(file, nullptr); };
    const std::unique_ptr<GifFileType, decltype(close)> gif(DGifOpen(&bytes, readGif, nullptr), close);
    const auto transparent = gif ? seekGifPicture(gif.get()) : std::nullopt;
    if (!transparent) return {};
    const GifImageDesc& picture = gif->Image;
    const ColorMapObject* palette = picture.ColorMap ? picture.ColorMap : gif->SColorMap;
    if (!palette || picture.Left + picture.Width > gif->SWidth ||
        picture.Top + picture.Height > gif->SHeight) {
        return {};
    }
    Image image(gif->SWidth, gif->SHeight);
    std::vector<GifPixelType> line(picture.Width);
    for (int row : gifRowOrder(picture)) {
        if (DGifGetLine(gif.get(), line.data(), picture.Width) != GIF_OK) return {};
        for (int x = 0; x < picture.Width; ++x) {
            if (line[x] == *transparent || line[x] >= palette->ColorCount) continue;
            const GifColorType& color = palette->Colors[line[x]];
            image.at(picture.Left + x, picture.Top + row) = {color.Red, color.Green, color.Blue, 255};
        }
    }
    return image;
}

struct Format {
    std::string_view signature;
    Dimensions (*measure)(std::string_view);
    std::optional<Image> (*decode)(std::string_view);
};

constexpr Format kFormats[] = {
    {"\x89PNG\r\n\x1A\n", measurePng, decodeWithSdl<IMG_LoadPNG_RW>},
    {"\xFF\xD8", measureJpeg, decodeWithSdl<IMG_LoadJPG_RW>},
    {"II*\0"sv, measureTiff, decodeWithSdl<IMG_LoadTIF_RW>},
    {"MM\0*"sv, measureTiff, decodeWithSdl<IMG_LoadTIF_RW>},
    {"GIF8", measureGif, decodeGif},
};

const Format* formatOf(std::string_view bytes) {
    for (const Format& format : kFormats) {
        if (bytes.starts_with(format.signature)) return &format;
    }
    return nullptr;
}

}  // namespace

Image::Image(int width, int height, Color4 fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, fill) {}

std::optional<Size> Image::measure(std::string_view bytes) {
    const Format* format = formatOf(bytes);
    if (!format) return {};
    const auto [width, height] = format->measure(bytes);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return {};
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Image> Image::decode(std::string_view bytes) {
    return measure(bytes) ? formatOf(bytes)->decode(bytes) : std::nullopt;
}

std::string Image::encodePng() const {
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color4*>(m_pixels.data()), m_width, m_height, 32,
                                           m_width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (empty() || !surface) return {};
    std::string png;
    SDL_RWops sink{};
    sink.hidden.unknown.data1 = &png;
    sink.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    return IMG_SavePNG_RW(surface.get(), &sink, 0) == 0 ? png : std::string();
}

bool Image::savePng(const std::string& path) const {
    const std::string png = encodePng();
    return !png.empty() && (std::ofstream(path, std::ios::binary) << png).flush().good();
}

}  // namespace engine
