/*
 * Encodes a computed gradient as a JPEG in memory with libjpeg, and can make a small real one
 * claim another size by overwriting the dimensions in its frame header.
 */
#include "tests/support/pictures/pictures.h"

#include <jpeglib.h>

#include <cstdlib>
#include <vector>

namespace test {
namespace {

std::vector<JSAMPLE> gradient(int width, int height) {
    std::vector<JSAMPLE> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red grows to the right and green downwards, both staying below 255: at width 16 the
            // last column gives 15 * 255 / 16 = 239.
            for (const int value : {x * 255 / width, y * 255 / height, (x ^ y) & 255})
                rgb.push_back(static_cast<JSAMPLE>(value));
        }
    }
    return rgb;
}

}  // namespace

std::string jpeg(int width, int height, Scans scans) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Set before the compressor is created, since creation can itself report errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Declared outside the branch because the compressor keeps a pointer to it until it finishes.
    jpeg_scan_info separate[3]{};
    for (int component = 0; component < 3; ++component)
        separate[component] = {.comps_in_scan = 1, .component_index = {component}, .Ss = 0, .Se = 63};
    if (scans == Scans::OnePerComponent) {
        info.scan_info = separate;
        info.num_scans = 3;
    }
    if (scans == Scans::Progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> rgb = gradient(width, height);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(info.next_scanline) * width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<char*>(bytes), size);
    // The library allocated this buffer with malloc and leaves it to the caller, so it is freed
    // once copied.
    std::free(bytes);
    return file;
}

std::string claimingJpeg(std::uint16_t width, std::uint16_t height, Scans scans) {
    std::string file = jpeg(16, 16, scans);
    // Length, precision, then height and width.
    const std::size_t frame = file.find(scans == Scans::Progressive ? "\xFF\xC2" : "\xFF\xC0");
    // JPEG stores the high byte first: 500 is 0x01F4, written as 01 F4.
    const auto put = [&](std::size_t at, std::uint16_t value) {
        file[at] = static_cast<char>(value >> 8);
        file[at + 1] = static_cast<char>(value & 0xFF);
    };
    // Two marker bytes, two of length and one of precision put the height at 5 and the width at 7.
    put(frame + 5, height);
    put(frame + 7, width);
    return file;
}

}  // namespace test
