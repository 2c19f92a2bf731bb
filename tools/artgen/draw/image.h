// A picture in memory, and the pixel filters that give flat shapes their depth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artgen/basics.h"
#include "artgen/draw/color.h"

namespace artgen {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;  // premultiplied ARGB, rows from the top

    Image() = default;
    explicit Image(Size size);

    Size size() const { return {static_cast<double>(w), static_cast<double>(h)}; }
    Rect bounds() const { return {0, 0, size().w, size().h}; }
    bool operator==(const Image&) const = default;
};

// The part may reach outside the picture, where it is clear.
Image cropped(const Image& image, Rect part);
Rect inkBounds(const Image& image);

// The picture's silhouette in one colour: grown by `radius`, or blurred over it.
Image outlineOf(const Image& image, double radius, Color color);
Image haloOf(const Image& image, double radius, Color color);

// Makes opaque whatever the silhouette encloses.
void fillHoles(Image& image);
// Rounds the edges of the silhouette over `depth` pixels and lights them from the upper left.
void emboss(Image& image, double depth, double strength = 1);
void desaturate(Image& image);
void brighten(Image& image, double factor);

std::string encodePng(const Image& image);
std::string encodeJpeg(const Image& image);
Image decodePng(const std::string& bytes);

}  // namespace artgen
