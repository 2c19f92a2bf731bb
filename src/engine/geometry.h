// Points, sizes, rectangles, colours and transforms. The origin is the lower left corner and y points up.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>

namespace engine {

// Characters and bool count as integral too, so they are accepted as well.
template <class T>
concept Number = std::integral<T> || std::floating_point<T>;

// The constructors take any mix of numbers, so `{x, 40 * row}` needs no casts.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    // The explicit casts are what allows ints and doubles inside braces, where a narrowing
    // conversion is otherwise an error.
    constexpr Vec2(Number auto x, Number auto y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    float length() const { return std::hypot(x, y); }
    // A zero vector stays zero instead of being divided by its length, so callers need no check
    // for equal points.
    Vec2 normalized() const { return x == 0 && y == 0 ? Vec2{} : *this / length(); }
    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    // Positive when `other` points anticlockwise from this one: (1,0) with (0,1) gives 1. Its size
    // is the area of the parallelogram between them.
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    // Compares exactly, without a tolerance, so results of different calculations may differ by
    // rounding.
    constexpr bool operator==(const Vec2&) const = default;
};

// Anchors are shares of a size: (0,0) is the lower left corner and (1,1) the upper right.
inline constexpr Vec2 kAnchorCenter{0.5, 0.5};
inline constexpr Vec2 kAnchorLeft{0, 0.5};
inline constexpr Vec2 kAnchorRight{1, 0.5};
inline constexpr Vec2 kAnchorTop{0.5, 1};
inline constexpr Vec2 kAnchorBottom{0.5, 0};
inline constexpr Vec2 kAnchorBottomLeft{0, 0};
inline constexpr Vec2 kAnchorTopLeft{0, 1};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(Number auto width, Number auto height)
        : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    // Counted from the area's own lower left corner; Rect::center adds the origin.
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
    // Negative sizes count as empty, as does a size with only one side at zero.
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(Number auto x, Number auto y, Number auto width, Number auto height)
        : Rect(Vec2{x, y}, Size{width, height}) {}
    constexpr Rect(Vec2 origin, Size size)
        : x(origin.x), y(origin.y), width(size.width), height(size.height) {}

    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Vec2 center() const { return origin() + size().center(); }
    constexpr float maxX() const { return x + width; }
    constexpr float maxY() const { return y + height; }
    constexpr bool isEmpty() const { return size().isEmpty(); }
    // Edges count as inside.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= maxX() && p.y >= y && p.y <= maxY(); }
    // Rectangles that merely touch intersect, in keeping with contains: one from 0 to 10 meets
    // another that starts at 10.
    constexpr bool intersects(const Rect& other) const {
        return x <= other.maxX() && other.x <= maxX() && y <= other.maxY() && other.y <= maxY();
    }
    // Grows on all four sides, so 10 by 10 with a margin of 2 becomes 14 by 14. A negative margin
    // shrinks it, and a large one makes the size negative, which isEmpty reports.
    constexpr Rect grown(float margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color {
    // White by default, while a default Color4 is black and fully transparent.
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color() = default;
    // Values are cut to eight bits, so 256 becomes 0; callers keep them within 0 to 255.
    constexpr Color(int r, int g, int b) : r(r), g(g), b(b) {}
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGray{166, 166, 166};
inline constexpr Color kYellow{255, 255, 0};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};

struct Color4 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color4() = default;
    constexpr Color4(int r, int g, int b, int a = 255) : r(r), g(g), b(b), a(a) {}
    // Not explicit, so a Color can be given wherever a Color4 is expected, and is then opaque.
    constexpr Color4(Color color, int a = 255) : Color4(color.r, color.g, color.b, a) {}

    constexpr Color rgb() const { return {r, g, b}; }
    // Channel by channel, with 255 as one.
    constexpr Color4 operator*(Color4 o) const {
        // The products are ints, so 255 * 255 doesn't overflow. Fractions are dropped: 128 with
        // 128 gives 64, while 255 leaves the other channel as it is.
        return {r * o.r / 255, g * o.g / 255, b * o.b / 255, a * o.a / 255};
    }
    constexpr bool operator==(const Color4&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
    // The defaults change nothing. (a, b) is where a step of one along x leads, and (c, d) a step
    // along y.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine translation(Vec2 by) { return {1, 0, 0, 1, by.x, by.y}; }
    static constexpr Affine scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The upright rectangle around the mapped one.
    Rect apply(const Rect& rect) const;
    // A transform that flattens the plane has no inverse; it then maps everything far outside any node.
    Affine inverted() const;

    // `inner` first, then this one.
    constexpr Affine operator*(const Affine& inner) const {
        // The inner shift passes through the outer transform, so the order matters:
        // translation({10, 0}) * scaling(2, 2) takes (1,1) to (12,2), and the reverse order takes
        // it to (22,2).
        const Vec2 shift = apply(Vec2{inner.tx, inner.ty});
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                shift.x,
                shift.y};
    }
};

// All are exact at 0 and at 1, and carry on beyond.
constexpr float mix(float from, float to, float t) { return t == 1 ? to : from + (to - from) * t; }
// Relies on the test for 1 in the version for numbers: with rounding, from + (to - from) can miss
// `to` slightly.
constexpr Vec2 mix(Vec2 from, Vec2 to, float t) { return {mix(from.x, to.x, t), mix(from.y, to.y, t)}; }
Color mix(Color from, Color to, float t);

// The factor is pi / 180, so 90 gives about 1.5708.
constexpr float toRadians(float degrees) { return degrees * 0.01745329252f; }

}  // namespace engine
