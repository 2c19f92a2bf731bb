#include "server/photo.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <vector>

namespace server {
namespace {

using namespace std::string_view_literals;

constexpr int kChannels = 3;

// Few at a time, so that uploads at once cannot use up the memory.
std::counting_semaphore<> g_decoders(2);

struct Turn {
    Turn() { g_decoders.acquire(); }
    ~Turn() { g_decoders.release(); }
    Turn(const Turn&) = delete;
};

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The picture's header is checked before anything of the size that it gives is allocated.
bool fits(std::int64_t width, std::int64_t height, const PhotoLimits& limits) {
    return width > 0 && height > 0 && width * height <= limits.pixels;
}

std::optional<Pixels> readPng(std::string_view bytes, const PhotoLimits& limits) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    // The whole picture is decoded at once.
    if (!fits(image.width, image.height, limits) ||
        std::int64_t{image.width} * image.height * kChannels > limits.decodingBytes) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGB;
    Pixels pixels{static_cast<int>(image.width), static_cast<int>(image.height)};
    pixels.rgb.resize(PNG_IMAGE_SIZE(image));
    const png_color white{255, 255, 255};  // behind what is transparent
    if (!png_image_finish_read(&image, &white, pixels.rgb.data(), 0, nullptr)) return std::nullopt;
    return pixels;
}

// The library reports a failure by calling a function that must not return.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// A picture sent in several scans, progressive or one component at a time, is held whole as coefficients
// until its last scan, whatever the size it is decoded at.
std::int64_t coefficientBytes(const jpeg_decompress_struct& info) {
    if (!info.progressive_mode && info.comps_in_scan >= info.num_components) return 0;
    std::int64_t bytes = 0;
    for (int index = 0; index < info.num_components; ++index) {
        const jpeg_component_info& component = info.comp_info[index];
        const auto roundUp = [](std::int64_t count, std::int64_t step) {
            return (count + step - 1) / step * step;
        };
        bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
                 roundUp(component.height_in_blocks, component.v_samp_factor) *
                 static_cast<std::int64_t>(sizeof(JBLOCK));
    }
    return bytes;
}

// Nothing here may need destroying when the library jumps back to the start.
bool decodeJpeg(jpeg_decompress_struct& info, std::string_view bytes, const PhotoLimits& limits,
                Pixels& pixels) {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    if (!fits(info.image_width, info.image_height, limits) || coefficientBytes(info) > limits.decodingBytes)
        return false;
    info.mem->max_memory_to_use = static_cast<long>(limits.decodingBytes);
    // The library shrinks by halves as it decodes, which is much quicker: as far as the bound allows.
    const auto longer = std::max(info.image_width, info.image_height);
    info.scale_num = 1;
    info.scale_denom = 1;
    while (info.scale_denom < 8 && longer / (info.scale_denom * 2) >= kPhotoSide) info.scale_denom *= 2;
    info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    jpeg_start_decompress(&info);
    pixels.width = static_cast<int>(info.output_width);
    pixels.height = static_cast<int>(info.output_height);
    pixels.rgb.resize(static_cast<std::size_t>(pixels.width) * pixels.height * kChannels);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &pixels.rgb[static_cast<std::size_t>(info.output_scanline) * pixels.width * kChannels];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

std::optional<Pixels> readJpeg(std::string_view bytes, const PhotoLimits& limits) {
    const auto pixels = std::make_unique<Pixels>();
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JpegFailure*>(common->err)->jump, 1);
    };
    failure.manager.output_message = [](j_common_ptr) {};
    jpeg_create_decompress(&info);
    volatile bool decoded = false;
    if (setjmp(failure.jump) == 0) decoded = decodeJpeg(info, bytes, limits, *pixels);
    jpeg_destroy_decompress(&info);
    return decoded ? std::optional(std::move(*pixels)) : std::nullopt;
}

// Each pixel the average of those it covers.
Pixels shrink(Pixels from) {
    const int longer = std::max(from.width, from.height);
    if (longer <= kPhotoSide) return from;
    Pixels to{std::max(1, from.width * kPhotoSide / longer), std::max(1, from.height * kPhotoSide / longer)};
    to.rgb.reserve(static_cast<std::size_t>(to.width) * to.height * kChannels);
    const auto edge = [](int at, int whole, int part) {
        return static_cast<int>(std::int64_t{at} * whole / part);
    };
    for (int y = 0; y < to.height; ++y) {
        const int top = edge(y, from.height, to.height), bottom = edge(y + 1, from.height, to.height);
        for (int x = 0; x < to.width; ++x) {
            const int left = edge(x, from.width, to.width), right = edge(x + 1, from.width, to.width);
            for (int channel = 0; channel < kChannels; ++channel) {
                std::uint64_t sum = 0;
                for (int row = top; row < bottom; ++row) {
                    const std::size_t start = (static_cast<std::size_t>(row) * from.width + left) * kChannels;
                    for (int column = 0; column < right - left; ++column)
                        sum += from.rgb[start + column * kChannels + channel];
                }
                const auto covered = static_cast<std::uint64_t>(bottom - top) * (right - left);
                to.rgb.push_back(static_cast<std::uint8_t>((sum + covered / 2) / covered));
            }
        }
    }
    return to;
}

std::optional<std::string> writePng(const Pixels& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, pixels.rgb.data(), 0, nullptr)) return std::nullopt;
    std::string file(size, '\0');
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, pixels.rgb.data(), 0, nullptr))
        return std::nullopt;
    file.resize(size);
    return file;
}

}  // namespace

std::optional<std::string> shrunkPhoto(std::string_view upload, const PhotoLimits& limits) {
    const Turn decoding;
    std::optional<Pixels> pixels;
    // Only the reader that the signature names ever sees the bytes.
    if (upload.starts_with("\x89PNG\r\n\x1A\n"sv)) pixels = readPng(upload, limits);
    if (upload.starts_with("\xFF\xD8\xFF"sv)) pixels = readJpeg(upload, limits);
    return pixels ? writePng(shrink(std::move(*pixels))) : std::nullopt;
}

}  // namespace server
