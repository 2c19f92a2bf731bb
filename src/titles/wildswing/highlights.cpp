// The reel highlights: at a stop, a frame lights the reel while it can still bring a feature (a scatter that
// can still count, the wild swing, or in free spins a stack that will swing), until the next spin or the
// feature.
#include "titles/wildswing/machine.h"

namespace wildswing {

using namespace engine;

void CWildSwing::playReelEffect(int reel) {
    switch (reel) {
        case 0: m_effect->playReelEffect1(m_Mode); break;
        case 1: m_effect->playReelEffect2(m_Mode); break;
        default: m_effect->playReelEffect3(m_Mode); break;
    }
}

void CWildSwing::sendEndPlayReelEffect() {
    m_effect->onDelayExitReelEffect();
    m_effect->stopReelEffect();
}

bool CWildSwing::IsReelLit(int reel) const { return m_effect->isReelShown(reel); }

}  // namespace wildswing
