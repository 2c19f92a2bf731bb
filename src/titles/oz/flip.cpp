#include "titles/oz/flip.h"

using namespace engine;

namespace oz {

float ZEzFlipX3D::angleAt(float t, bool front, bool still) {
    const float a = still ? 0 : t * kPi / 3;
    return front ? a + a : a + 2 * kPi / 3;
}

Ref<ZEzFlipX3D> ZEzFlipX3D::create(float duration, bool front, bool still) {
    return make<ZEzFlipX3D>(duration, front, still);
}

ZEzFlipX3D::ZEzFlipX3D(float duration, bool front, bool still)
    // Only the cover held flat gives up its grid at the end; a page held edge-on stays so.
    : FlipX3D(duration, front && still ? GridEnd::Flat : GridEnd::Kept),
      m_bFront(front),
      m_bStill(still),
      m_Duration(duration) {}

Ref<ZEzFlipX3D> ZEzFlipX3D::copyWithZone() const { return create(m_Duration, m_bFront, m_bStill); }

}  // namespace oz
