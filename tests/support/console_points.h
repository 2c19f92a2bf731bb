// Where a machine's console and its controls stand, held as a table of named points.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/geometry.h"

namespace test {

struct PlacedAt {
    const char* what;
    engine::Vec2 at;
    engine::Vec2 expected;
};

// Digits drawn about a point may stand half a point off it, as their widths fall.
inline void expectPlaced(std::initializer_list<PlacedAt> points, float within = 0) {
    for (const PlacedAt& point : points) {
        EXPECT_NEAR(point.at.x, point.expected.x, within) << point.what;
        EXPECT_NEAR(point.at.y, point.expected.y, within) << point.what;
    }
}

}  // namespace test
