// Colours, and the three-step tones that sheets name.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace artgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    constexpr Color alpha(double value) const { return {r, g, b, value}; }
    constexpr Color mix(Color other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    constexpr Color darker(double t) const { return mix({0.02, 0, 0.05, a}, t); }
    constexpr Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
    constexpr double luminance() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

constexpr Color rgb(unsigned hex) {
    return {(hex >> 16 & 255) / 255.0, (hex >> 8 & 255) / 255.0, (hex & 255) / 255.0};
}

inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kBlack{0, 0, 0};

// A material: its colour in the light, as it is, and in the shade.
struct Tone {
    Color light, base, dark;

    // Dark enough to outline it or to carry white text.
    Color deep() const { return dark.darker(0.6); }
};

using Palette = std::map<std::string, Tone>;

// Every named tone, with "main", "accent" and "trim" set to the casino's own.
const Palette& standardPalette();
// A tone of the palette, or one made from "#rrggbb".
std::optional<Tone> findTone(const Palette& palette, const std::string& word);

}  // namespace artgen
