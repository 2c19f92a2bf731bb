#include "titles/oz/flip.h"

#include <cmath>

#include "engine/node.h"

using namespace engine;

namespace oz {

double ZEzFlipX3D::angleAt(double t, bool front, bool still) {
    const double a = still ? 0 : t * kPi / 3;
    return front ? a + a : a + 2 * kPi / 3;
}

Ref<Action> ZEzFlipX3D::create(float duration, bool front, bool still) {
    return interval(duration, [front, still](Node& node) {
        const float scale = node.scaleX();
        return [&node, front, still, scale](float t) {
            node.setScaleX(scale * static_cast<float>(std::cos(angleAt(t, front, still) / 2)));
        };
    });
}

}  // namespace oz
