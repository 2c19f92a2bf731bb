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

inline void expectPlaced(std::initializer_list<PlacedAt> points) {
    for (const PlacedAt& point : points) EXPECT_EQ(point.at, point.expected) << point.what;
}

}  // namespace test
