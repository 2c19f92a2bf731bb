// What an uploaded picture may cost to decode, checked from its header before it is decoded.
#include <gtest/gtest.h>

#include "engine/image.h"
#include "server/photo.h"
#include "tests/support/pictures/pictures.h"

namespace {

using test::claimingJpeg;
using test::jpeg;
using test::Scans;

// Builds pictures in memory, hands them to shrunkPhoto with limits, and expects either nothing or
// a photo 256 pixels wide. The JPEGs come from the test support and the PNGs from a gradient drawn
// here, whose masks keep a colour within a byte: x = 300 gives 44.
std::string png(int width, int height) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.at(x, y) = {x & 255, y & 255, 90, 255};
    }
    return image.encodePng();
}

TEST(Photo, WhatDecodingWouldTakeIsBoundedBeforeItStarts) {
    // Three bytes a pixel in full, or the coefficients of a picture held whole: 3 MB for a megapixel.
    const server::PhotoLimits small{.pixels = 1'000'000, .decodingBytes = 2 << 20};
    struct Case {
        const char* picture;
        std::string bytes;
        server::PhotoLimits limits;
        bool kept;
    };
    // The small limits are 1,000,000 pixels and 2,097,152 bytes. 1200 x 1000 breaks the first.
    // 1000 x 1000 just meets it, but takes 3,000,000 bytes if held whole, so its scans decide. 800
    // x 800 takes 1,920,000 bytes and passes both.
    const Case cases[] = {
        {"a progressive JPEG of too many pixels", jpeg(1200, 1000, Scans::Progressive), small, false},
        {"a progressive JPEG whose coefficients are too many", jpeg(1000, 1000, Scans::Progressive), small,
         false},
        {"a JPEG with a scan for each component", jpeg(1000, 1000, Scans::OnePerComponent), small, false},
        {"a JPEG of one scan, decoded a little at a time", jpeg(1000, 1000, Scans::One), small, true},
        {"a small progressive JPEG", jpeg(500, 400, Scans::Progressive), small, true},
        {"a bomb of 40,000 x 40,000", claimingJpeg(40'000, 40'000), {}, false},
        {"a PNG of too many pixels", png(1200, 1000), small, false},
        {"a PNG within the bounds", png(800, 800), small, true},
    };
    for (const auto& [picture, bytes, limits, kept] : cases) {
        const std::optional<std::string> photo = server::shrunkPhoto(bytes, limits);
        EXPECT_EQ(photo.has_value(), kept) << picture;
        if (photo) {
            EXPECT_EQ(engine::Image::measure(*photo)->width, 256) << picture;
        }
    }
}

}  // namespace
