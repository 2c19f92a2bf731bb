// Pictures of the size and kind a test needs, made as it runs.
#pragma once

#include <cstdint>
#include <string>

namespace test {

enum class Scans { One, OnePerComponent, Progressive };

// A JPEG of a gradient, sent in the scans given.
std::string jpeg(int width, int height, Scans scans = Scans::One);
// A small JPEG whose frame header claims the size given, as a picture bomb does.
std::string claimingJpeg(std::uint16_t width, std::uint16_t height, Scans scans = Scans::Progressive);

}  // namespace test
