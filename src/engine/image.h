// A picture in memory, and its PNG, JPEG, TIFF and GIF forms, which are told apart by content.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Image {
public:
    // Larger pictures count as corrupt: a few downloaded bytes must not claim gigabytes.
    static constexpr int kMaxSide = 8192;

    Image() = default;
    Image(int width, int height, Color4 fill = {0, 0, 0, 0});

    // Nothing for corrupt data. Safe on any thread.
    static std::optional<Image> decode(std::string_view bytes);
    // The size from the header alone.
    static std::optional<Size> measure(std::string_view bytes);

    std::string encodePng() const;
    // `path` is a file-system path.
    bool savePng(const std::string& path) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    bool empty() const { return m_pixels.empty(); }

    // Rows run from the top.
    Color4& at(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    const Color4& at(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    std::span<Color4> pixels() { return m_pixels; }
    std::span<const Color4> pixels() const { return m_pixels; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Color4> m_pixels;
};

}  // namespace engine
