// The turn of a prize wheel, as an action for the node that shows its face.
#pragma once

#include "engine/actions.h"
#include "slot/rules/wheel.h"

namespace slot {

struct WheelTurn {
    // From rest it brings `segment` under the pointer; from anywhere else it goes on by as many segments.
    engine::Ref<engine::Action> to(int segment) const {
        return engine::ease(curve, engine::rotateBy(seconds, wheel.rotationTo(segment, turns)));
    }

    Wheel wheel;
    int turns = 1;  // clockwise; negative for the other way
    float seconds = 1;
    engine::Ease curve = engine::Ease::SineOut;
};

}  // namespace slot
