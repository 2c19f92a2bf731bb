/*
 * Makes pictures and applies effects that work on whole pixels. Outlines, halos and embossing
 * first reduce a picture to a plane of floats taken from its alpha, then blur it or measure
 * distances in it. Outlines and halos tint that plane into a new picture of the same size, while
 * embossing uses it as a height map to shade the original in place. Colours stay multiplied by
 * alpha throughout, so white at a given pixel means a channel equal to its alpha.
 */
#include "artgen/draw/image.h"

#include <array>

namespace artgen {
namespace {

constexpr int kLargestSide = 4096;

// One number per pixel.
struct Field {
    int w, h;
    std::vector<float> values;

    explicit Field(const Image& image) : w(image.w), h(image.h), values(image.pixels.size()) {
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float>(image.pixels[i] >> 24) / 255;
    }
    // Outside the picture counts as transparent, so embossing can ask for neighbours at the
    // border.
    float at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : values[y * w + x]; }
};

// Averages with running sums, rows first and then columns, so the cost per pixel does not grow
// with the radius. Samples beyond the border count as zero but still share the divisor, which
// fades the edges. With radius 1, a lone 1 becomes 1/3 on three pixels of its row and then 1/9 on
// a 3 by 3 block.
void boxBlur(Field& field, int radius) {
    const float share = 1.0f / static_cast<float>(2 * radius + 1);
    std::vector<float> across(field.values.size());
    for (int y = 0; y < field.h; ++y) {
        const float* row = &field.values[y * field.w];
        float sum = 0;
        // Starting at -radius fills the window before the first output at x = 0.
        for (int x = -radius; x < field.w; ++x) {
            if (x + radius < field.w) sum += row[x + radius];
            if (x > radius) sum -= row[x - radius - 1];
            if (x >= 0) across[y * field.w + x] = sum * share;
        }
    }
    std::vector<float> sums(field.w);
    // One sum per column lets this pass go row by row. It reads only the copy, so overwriting the
    // field is harmless.
    for (int y = -radius; y < field.h; ++y) {
        for (int x = 0; x < field.w; ++x) {
            if (y + radius < field.h) sums[x] += across[(y + radius) * field.w + x];
            if (y > radius) sums[x] -= across[(y - radius - 1) * field.w + x];
            if (y >= 0) field.values[y * field.w + x] = sums[x] * share;
        }
    }
}

Field blurredAlpha(const Image& image, double radius) {
    Field field(image);
    // Two passes of half the radius reach about the whole radius with a softer falloff: radius 6
    // gives two passes of 3.
    const int half = std::max(1, static_cast<int>(std::lround(radius / 2)));
    boxBlur(field, half);
    if (radius >= 1.5) boxBlur(field, half);
    return field;
}

// Chamfer distance to the silhouette; partly covered pixels start part of the way out, which keeps edges
// smooth.
Field distanceTo(const Image& image) {
    struct Step {
        int dx, dy;
        float length;
    };
    // Each step leads to a pixel that a top-down, left-to-right scan has already visited, which is
    // why the loop needs no check against the bottom edge.
    constexpr std::array<Step, 8> kSteps{{{-1, 0, 1},
                                          {0, -1, 1},
                                          {-1, -1, 1.414f},
                                          {1, -1, 1.414f},
                                          {-2, -1, 2.236f},
                                          {2, -1, 2.236f},
                                          {-1, -2, 2.236f},
                                          {1, -2, 2.236f}}};
    Field field(image);
    // A pixel with cover 0.75 starts at distance 0.25; one at or below 0.08 starts far away and
    // waits for a neighbour to reach it.
    for (float& value : field.values) value = value > 0.08f ? 1 - value : 1e6f;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < field.h; ++y) {
            for (int x = 0; x < field.w; ++x) {
                float& best = field.values[y * field.w + x];
                if (best == 0) continue;
                for (const Step& step : kSteps) {
                    const int nx = x + step.dx, ny = y + step.dy;
                    if (nx >= 0 && nx < field.w && ny >= 0)
                        best = std::min(best, field.values[ny * field.w + nx] + step.length);
                }
            }
        }
        // Reversing the values turns the picture by 180 degrees, so the second pass carries
        // distances the opposite way with the same steps. The second reversal restores the order.
        std::ranges::reverse(field.values);
    }
    return field;
}

// Channels run from 0 to 255, multiplied by alpha. Packing clamps each colour to alpha before
// rounding, so effects may overshoot: red 150 under alpha 128 is stored as 128.
struct Pixel {
    float a, r, g, b;

    static Pixel of(std::uint32_t p) {
        const auto channel = [p](int shift) { return static_cast<float>(p >> shift & 255); };
        return {channel(24), channel(16), channel(8), channel(0)};
    }
    std::uint32_t packed() const {
        const auto channel = [this](float v) {
            return static_cast<std::uint32_t>(std::clamp(v, 0.0f, a) + 0.5f);
        };
        return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
};

Image colored(const Field& cover, Color color) {
    Image image(Size{static_cast<double>(cover.w), static_cast<double>(cover.h)});
    const auto r = static_cast<float>(color.r), g = static_cast<float>(color.g),
               b = static_cast<float>(color.b);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const float a = std::min(cover.values[i] * static_cast<float>(color.a), 1.0f) * 255;
        // Anything fainter would round to alpha 0, so it is left clear.
        if (a >= 0.5f) image.pixels[i] = Pixel{a, r * a, g * a, b * a}.packed();
    }
    return image;
}

}  // namespace

Image::Image(Size size) {
    // Written as a negated test so that NaN is refused too. Fractions round up, so 10.2 becomes 11
    // pixels.
    if (!(size.w > 0 && size.h > 0 && size.w <= kLargestSide && size.h <= kLargestSide))
        throw Error("a picture's sides must be 1 to " + std::to_string(kLargestSide) + " pixels");
    w = static_cast<int>(std::ceil(size.w));
    h = static_cast<int>(std::ceil(size.h));
    pixels.resize(static_cast<size_t>(w) * h);
}

Image cropped(const Image& image, Rect part) {
    Image result(part.size());
    const int left = static_cast<int>(std::floor(part.x)), top = static_cast<int>(std::floor(part.y));
    // Only the overlap is copied, so the part may reach outside the picture. With left at -3,
    // copying starts in column 3 of the result and reads column 0; the rest stays transparent.
    for (int y = std::max(0, -top); y < std::min(result.h, image.h - top); ++y)
        for (int x = std::max(0, -left); x < std::min(result.w, image.w - left); ++x)
            result.pixels[y * result.w + x] = image.pixels[(y + top) * image.w + x + left];
    return result;
}

Rect inkBounds(const Image& image) {
    int left = image.w, top = image.h, right = -1, bottom = -1;
    for (int y = 0; y < image.h; ++y) {
        for (int x = 0; x < image.w; ++x) {
            if (image.pixels[y * image.w + x] >> 24 == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = y;
        }
    }
    // A picture without ink gives one pixel, since a size of zero would be refused when cropping
    // to it. Otherwise both ends are included: columns 3 to 5 are 3 wide.
    if (right < 0) return {0, 0, 1, 1};
    return {left + 0.0, top + 0.0, right - left + 1.0, bottom - top + 1.0};
}

Image outlineOf(const Image& image, double radius, Color color) {
    Field field = distanceTo(image);
    // Cover is full up to the radius and fades over one more pixel: with radius 3, distance 3.5
    // gives 0.5 and distance 4 gives 0. The inside of the shape is covered as well.
    for (float& value : field.values) value = std::clamp(static_cast<float>(radius) + 1 - value, 0.0f, 1.0f);
    return colored(field, color);
}

Image haloOf(const Image& image, double radius, Color color) {
    return colored(blurredAlpha(image, radius), color);
}

// Floods from the top left and bottom right corners through pixels that are not fully opaque, then
// paints everything unreached in one colour, ink included. The flood moves only sideways and up or
// down, so a diagonal line of opaque pixels stops it. Soft outer edges that it reaches keep their
// pixels.
void fillHoles(Image& image) {
    std::vector<bool> outside(image.pixels.size());
    std::vector<std::pair<int, int>> pending{{0, 0}, {image.w - 1, image.h - 1}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (x < 0 || y < 0 || x >= image.w || y >= image.h) continue;
        const int index = y * image.w + x;
        if (outside[index] || image.pixels[index] >> 24 == 255) continue;
        outside[index] = true;
        pending.insert(pending.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
    }
    // Alpha is the top byte, so the largest value is a most opaque pixel; ties go to the higher
    // red, then green, then blue.
    const std::uint32_t solid = std::ranges::max(image.pixels);
    for (size_t i = 0; i < outside.size(); ++i)
        if (!outside[i]) image.pixels[i] = solid;
}

void emboss(Image& image, double depth, double strength) {
    const Field height = blurredAlpha(image, depth);
    // A wider blur makes gentler slopes, so the gain grows with depth to make up for it.
    const auto gain = static_cast<float>(std::max(depth, 1.5) * strength * 0.85);
    for (int y = 0; y < image.h; ++y) {
        for (int x = 0; x < image.w; ++x) {
            std::uint32_t& packed = image.pixels[y * image.w + x];
            if (packed == 0) continue;
            // Height that rises to the right or downwards counts as lit, so light falls from the
            // upper left, and twice as strongly from above.
            const float slope = 0.45f * (height.at(x + 1, y) - height.at(x - 1, y)) +
                                0.9f * (height.at(x, y + 1) - height.at(x, y - 1));
            const float light = std::clamp(slope * gain, -0.7f, 0.9f);
            Pixel p = Pixel::of(packed);
            if (light > 0) {
                // Moves each channel towards alpha, which is white here; at the limit of 0.9 a
                // tenth of the gap remains.
                for (float* channel : {&p.r, &p.g, &p.b}) *channel += (p.a - *channel) * light;
            } else {
                // Green fades fastest, so that gold shades to amber and not to olive.
                p.r *= 1 + light * 0.7f, p.g *= 1 + light, p.b *= 1 + light * 0.8f;
            }
            packed = p.packed();
        }
    }
}

void desaturate(Image& image) {
    for (std::uint32_t& packed : image.pixels) {
        const Pixel p = Pixel::of(packed);
        // The weights add up to 1, and 0.85 then dims the result. Opaque white becomes 217 in red
        // and green and 234 in blue, a cool gray.
        const float gray = (0.3f * p.r + 0.59f * p.g + 0.11f * p.b) * 0.85f;
        packed = Pixel{p.a, gray, gray, gray * 1.08f}.packed();
    }
}

void brighten(Image& image, double factor) {
    const auto by = static_cast<float>(factor);
    for (std::uint32_t& packed : image.pixels) {
        const Pixel p = Pixel::of(packed);
        // Packing stops each channel at alpha, so 200 times 1.5 in an opaque pixel gives 255;
        // strong factors can therefore shift the hue.
        packed = Pixel{p.a, p.r * by, p.g * by, p.b * by}.packed();
    }
}

}  // namespace artgen
