// Pictures of the size and kind a test needs, made as it runs.
#pragma once

#include <string>

namespace test {

enum class Scans { One, OnePerComponent, Progressive };

// A JPEG of a gradient, sent in the scans given.
std::string jpeg(int width, int height, Scans scans = Scans::One);

}  // namespace test
