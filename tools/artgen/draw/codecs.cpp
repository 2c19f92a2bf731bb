/*
 * Turns pictures into PNG or JPEG bytes, and PNG bytes back into a picture. An Image packs alpha,
 * red, green and blue from the top byte down, with the colours already multiplied by alpha, while
 * the encoders hand over straight colours. Both therefore pass each row through one converter, and
 * the decoder multiplies alpha back in.
 */
#include <cstdio>
// jpeglib.h needs FILE declared first.
#include <jpeglib.h>
#include <png.h>

#include "artgen/draw/image.h"

namespace artgen {
namespace {

constexpr int kPngEffort = 2;
constexpr int kJpegQuality = 92;

// Divides the colours by alpha, rounding to nearest: red 64 under alpha 128 gives (64 * 255 + 64)
// / 128 = 128. Alpha 0 must skip the division, and the cap keeps a colour larger than its alpha
// within one byte.
void straightRgba(const Image& image, int y, std::vector<unsigned char>& row) {
    row.resize(image.w * 4);
    for (int x = 0; x < image.w; ++x) {
        const std::uint32_t pixel = image.pixels[y * image.w + x], alpha = pixel >> 24;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t value = pixel >> (16 - 8 * c) & 255;
            row[x * 4 + c] =
                alpha == 255 || alpha == 0 ? value : std::min(255u, (value * 255 + alpha / 2) / alpha);
        }
        row[x * 4 + 3] = alpha;
    }
}

}  // namespace

std::string encodePng(const Image& image) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const auto append = [](png_structp writer, png_bytep data, size_t size) {
        static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<char*>(data), size);
    };
    // The string reaches the callback through png_get_io_ptr, and flushing has nothing to do
    // because the bytes are already in memory.
    png_set_write_fn(png, &bytes, append, [](png_structp) {});
    png_set_compression_level(png, kPngEffort);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, image.w, image.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row;
    for (int y = 0; y < image.h; ++y) {
        straightRgba(image, y, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::string encodeJpeg(const Image& image) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = image.w;
    jpeg.image_height = image.h;
    jpeg.input_components = 4;
    // The fourth byte is ignored, so transparency is lost and clear pixels with zero colour come
    // out black.
    jpeg.in_color_space = JCS_EXT_RGBX;
    // The defaults depend on the input colour space, so that comes first; they also reset the
    // quality, so that comes after.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, kJpegQuality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<unsigned char> row;
    for (int y = 0; y < image.h; ++y) {
        straightRgba(image, y, row);
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&jpeg, &rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    // jpeg_mem_dest allocated this with malloc, and destroying the compressor does not release it.
    std::free(buffer);
    return bytes;
}

Image decodePng(const std::string& bytes) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) throw Error(png.message);
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) throw Error(png.message);
    Image image(Size{png.width + 0.0, png.height + 0.0});
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint32_t alpha = rgba[i * 4 + 3];
        image.pixels[i] = alpha << 24;
        // The division truncates, so a colour never exceeds its alpha: 200 under alpha 128 becomes
        // 100, which encodes again as 199.
        for (int c = 0; c < 3; ++c) image.pixels[i] |= rgba[i * 4 + c] * alpha / 255 << (16 - 8 * c);
    }
    return image;
}

}  // namespace artgen
