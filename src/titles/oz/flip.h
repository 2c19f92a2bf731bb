// The page turn of the bonus book: a sprite turned about its left edge in perspective, the cover through the
// first two thirds of a half turn, the inside page through the last third, or held where either starts.
#pragma once

#include "engine/actions.h"

namespace oz {

class ZEzFlipX3D {
public:
    static constexpr double kPi = 3.14159265358979323846;

    // `front`: from flat to 2/3 of a half turn; otherwise from there on to the half turn. `still` holds the
    // page where it would start.
    static engine::Ref<engine::Action> create(float duration, bool front, bool still);
    // The angle, in radians, at t from 0 to 1.
    static double angleAt(double t, bool front, bool still);

    bool m_bFront = true;
    bool m_bStill = false;
};

}  // namespace oz
