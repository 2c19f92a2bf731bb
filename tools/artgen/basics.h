// Geometry, the error type and the seeded dice that every part of the generator shares.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>

namespace artgen {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTurn = 2 * kPi;

struct Point {
    double x = 0, y = 0;
};

struct Size {
    double w = 0, h = 0;
    double least() const { return std::min(w, h); }
};

// Painters measure y down from the top; sheets and the game measure it up, and flipped() converts.
struct Rect {
    double x = 0, y = 0, w = 0, h = 0;

    static Rect around(Point centre, Size size) {
        return {centre.x - size.w / 2, centre.y - size.h / 2, size.w, size.h};
    }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double least() const { return std::min(w, h); }
    Size size() const { return {w, h}; }
    Point at(double across, double down) const { return {x + w * across, y + h * down}; }
    Point centre() const { return at(0.5, 0.5); }
    Rect inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
    Rect inset(double d) const { return inset(d, d); }
    Rect moved(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
    // All four in fractions of this rectangle.
    Rect part(double fx, double fy, double fw, double fh) const {
        return {x + w * fx, y + h * fy, w * fw, h * fh};
    }
    Rect square() const { return around(centre(), {least(), least()}); }
    Rect flipped(double height) const { return {x, height - y - h, w, h}; }
};

inline Point polar(Point centre, double radius, double clockwiseFromTop) {
    return {centre.x + radius * std::sin(clockwiseFromTop), centre.y - radius * std::cos(clockwiseFromTop)};
}

// A fault in a sheet. Each level that it passes through adds where it happened.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class Work>
auto within(const std::string& place, Work work) {
    try {
        return work();
    } catch (const Error& error) {
        throw Error(place + ": " + error.what());
    }
}

inline std::string inQuotes(std::string_view text) { return '"' + std::string(text) + '"'; }

// The entry of a table of choices; the error lists them all.
template <class Table>
const auto& choose(const Table& table, const std::string& name, const std::string& what) {
    if (auto found = table.find(name); found != table.end()) return found->second;
    std::string known;
    for (const auto& entry : table) known += " " + entry.first;
    throw Error("unknown " + what + " " + inQuotes(name) + "; there are:" + known);
}

// File contents by path.
using Files = std::map<std::string, std::string>;

// The same text gives the same throws on every machine, which the standard distributions do not promise.
class Dice {
public:
    explicit Dice(std::string_view seed) {
        for (unsigned char c : seed) m_state = (m_state ^ c) * 0x100000001b3;
    }
    double between(double low, double high) {
        m_state = m_state * 6364136223846793005 + 1442695040888963407;
        return low + (high - low) * static_cast<double>(m_state >> 11) * 0x1p-53;
    }
    int below(int count) { return static_cast<int>(between(0, count)); }

private:
    std::uint64_t m_state = 0xcbf29ce484222325;
};

}  // namespace artgen
