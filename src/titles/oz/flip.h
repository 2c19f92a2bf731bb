// The page turn of the bonus book: the engine's turn in perspective about the picture's upright middle line,
// the cover through the first two thirds of a half turn, the inside page through the last third, or held
// where either starts.
#pragma once

#include "engine/grid.h"

namespace oz {

class ZEzFlipX3D : public engine::FlipX3D {
public:
    static constexpr float kPi = 3.14159265358979f;

    // `front`: from flat to edge-on (2/3 of a half turn); otherwise from there to the half turn, flat and
    // mirrored. `still` holds the page where it would start. A page keeps the shape it ends in, but for the
    // cover held flat, which goes back to its plain picture.
    static engine::Ref<ZEzFlipX3D> create(float duration, bool front, bool still);
    // The angle in radians at t from 0 to 1.
    static float angleAt(float t, bool front, bool still);

    ZEzFlipX3D(float duration, bool front, bool still);

    // A copy with the same grid, duration and flags.
    engine::Ref<ZEzFlipX3D> copyWithZone() const;

    const bool m_bFront;
    const bool m_bStill;

protected:
    // Places the page at the fraction `t` of the way, by the angle of angleAt().
    void update(engine::Grid& grid, float t) const override { flip(grid, angleAt(t, m_bFront, m_bStill)); }

private:
    float m_Duration;
};

}  // namespace oz
