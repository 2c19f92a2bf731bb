// Prize wheels with equal segments and a pointer at the top, and weighted draws.
#pragma once

#include <span>

namespace slot {

struct Wheel {
    static constexpr float kFullTurn = 360;

    constexpr float segmentAngle() const { return kFullTurn / static_cast<float>(segments); }
    // The clockwise rotation, from rest, that brings a segment under the pointer within `turns` turns.
    constexpr float rotationTo(int segment, int turns) const {
        return kFullTurn * static_cast<float>(turns) - segmentAngle() * static_cast<float>(segment);
    }
    // The segment under the pointer at a rotation.
    int segmentAt(float rotation) const;

    int segments = 1;  // numbered clockwise; at rest the middle of segment 0 is under the pointer
};

// The entry that `draw` falls on when each takes up its weight; the draw wraps at their sum.
int pickWeighted(std::span<const int> weights, int draw);

}  // namespace slot
