// The reel highlights: at a stop, a frame lights the reel while it can still bring a feature (a scatter that
// can still count, the wild swing, or in free spins a stack that will swing), until the next spin or the
// feature. And the symbols' own highlights over the dimmed reels as a feature begins.
#include "titles/wildswing/machine.h"

namespace wildswing {

using namespace engine;

namespace {

constexpr float kScatterHighlightScale = 1.25f;

}  // namespace

void CWildSwing::playReelEffect(int reel) {
    switch (reel) {
        case 0: m_effect->playReelEffect1(m_Mode); break;
        case 1: m_effect->playReelEffect2(m_Mode); break;
        default: m_effect->playReelEffect3(m_Mode); break;
    }
}

// The frames' pictures let go, and the frames put out.
void CWildSwing::sendEndPlayReelEffect() {
    m_effect->onDelayExitReelEffect();
    stopReelEffect();
}

void CWildSwing::stopReelEffect() { m_effect->stopReelEffect(); }

bool CWildSwing::IsReelLit(int reel) const { return m_effect->isReelShown(reel); }

// Over the dimmed window, the lines gone, each scatter in view on the three reels, or each of the middle
// reel's cells in view holding `id`, loops a picture of its own at full colour, as a won symbol does; a
// scatter's is larger.
void CWildSwing::playSpecificIcon(int id) {
    clearDisplayReel2();
    ClearBettingLine();
    for (const Cell cell : m_Window.find({id})) {
        if (cell.row < B || cell.row > T || (id != Scatter && cell.reel != 1)) continue;
        const Ref<CSlotIcon> highlight = CreateNewIconById(id + kHighlight);
        if (!highlight) continue;
        highlight->setAnchorPoint(kAnchorCenter);
        if (id == Scatter) highlight->setScale(kScatterHighlightScale);
        m_scatterHighlights->addChild(highlight);
        SetReelPosition(*highlight, cell, 0);
        highlight->StartIncreaseAnimation();
    }
}

}  // namespace wildswing
