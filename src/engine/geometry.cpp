/*
 * Holds the longer calculations on transforms and colours.
 */
#include "engine/geometry.h"

#include <algorithm>

namespace engine {

Rect Affine::apply(const Rect& rect) const {
    const Vec2 corner = apply(rect.origin());
    const Vec2 across{a * rect.width, b * rect.width};
    const Vec2 up{c * rect.height, d * rect.height};
    // Sides that point left or down move the corner. A quarter turn anticlockwise takes a 4 by 2
    // rectangle at the origin to x -2, y 0, width 2, height 4.
    return {corner.x + std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
            corner.y + std::min(across.y, 0.0f) + std::min(up.y, 0.0f), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
}

Affine Affine::inverted() const {
    constexpr float kFarAway = -1e9f;
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, kFarAway, kFarAway};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Color mix(Color from, Color to, float t) {
    const auto channel = [t](float a, float b) {
        // Clamped because t may lie beyond 0 to 1, and a channel would wrap around.
        return std::clamp(static_cast<int>(std::lround(mix(a, b, t))), 0, 255);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

}  // namespace engine
