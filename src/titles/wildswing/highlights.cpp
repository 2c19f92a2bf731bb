// The reel highlights: at a stop, a frame lights the reel while it can still bring a feature (a scatter that
// can still count, the wild swing, or in free spins a stack that will swing), until the next spin or the
// feature.
#include "titles/wildswing/machine.h"

namespace wildswing {

using namespace engine;

void CWildSwing::playReelEffect(int reel) {
    CAniFileObserver*& effect = m_reelEffects[reel];
    if (!effect) {
        // The frame's picture is centred on its origin: the middle cell of the reel.
        effect = m_reelEffectLayer->addAt(make<CAniFileObserver>("wildswing/bonus_ccbi/", "reel_normal.ccbi"),
                                          m_Layout.cellInWindow({reel, M}));
        effect->setUseCallbackStatus(false);
    }
    effect->setFileFullName(m_Mode == kBase ? "reel_normal.ccbi" : "reel_bonus.ccbi");
    effect->setVisible(true);
    effect->play();
}

void CWildSwing::sendEndPlayReelEffect() {
    for (CAniFileObserver* effect : m_reelEffects) {
        if (!effect) continue;
        effect->stop();
        effect->setVisible(false);
    }
}

bool CWildSwing::IsReelLit(int reel) const {
    const CAniFileObserver* effect = m_reelEffects[reel];
    return effect && effect->isVisible() && effect->node();
}

}  // namespace wildswing
