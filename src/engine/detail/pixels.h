// Colours to and from the form that is drawn with, in which they are multiplied by their alpha.
#pragma once

#include <algorithm>

#include "engine/geometry.h"

namespace engine::detail {

constexpr Color4 premultiplied(Color4 c) { return c.a == 255 ? c : c * Color4{c.a, c.a, c.a, 255}; }

constexpr Color4 unpremultiplied(Color4 c) {
    if (c.a == 0) return c;
    const auto restore = [&](int channel) { return std::min(255, channel * 255 / c.a); };
    return {restore(c.r), restore(c.g), restore(c.b), c.a};
}

}  // namespace engine::detail
