// The movements that `fx=` names. The same ones make the frames of a sheet and the keys of an animation file.
#pragma once

#include "artgen/basics.h"

namespace artgen {

struct Pose {
    Point scale{1, 1};
    Point shift;  // in the layer's own sizes, y up
    double degrees = 0;
    double opacity = 1;
    double flash = 0;  // how much brighter, 0 to 1
    double sweep = 0;  // how far a glint has crossed it, 0 to 1
};

struct Motion {
    Pose (*at)(double t);
    // The seconds that one round takes in an animation file; 0 for a movement that happens once.
    double period = 0;
};

const Motion& findMotion(const std::string& name);

}  // namespace artgen
