#include "titles/takers/machine.h"

#include <cmath>

namespace takers {

using namespace engine;

bool CTakers::checkSuperWild(int reel) const {
    return WindowAt(m_ReelPos).countOnReel(kSuperWilds, reel) > 0;
}

void CTakers::PlaySuperSymbolToRespin() {
    m_IsSpecialMode = true;
    const Cell superCell = m_Window.find(kSuperWilds).front();
    Highlight({superCell});
    // The respin's 2.86 s count from the frame on which the wilds are thrown, not from the 0.96 s before.
    // Both are timed and go on under a popup; the respin itself waits for it to close.
    m_Steps.timed(0.96f, [=, this] { AddFixWild(superCell); })
        .waitFrames(static_cast<int>(std::lround(2.86f * kFramesPerSecond)))
        .runsOn();
}

void CTakers::AddFixWild(Cell superCell) {
    m_FixedWilds = drawFixedWilds(superCell, fixedWildCount(m_Window[superCell]), core::random());
    for (const Cell cell : m_FixedWilds) {
        CSlotIcon* wild = m_IconLayer2->addAt(CreateNewIconById(FixedWild), getSuperIconPosition(superCell));
        wild->setAnchorPoint(kAnchorCenter);
        wild->setScale(0.5f);
        wild->setVisible(false);
        const auto flight = spawn(rotateBy(0.4f, 720), sequence(scaleTo(0.3f, 1.4f), scaleTo(0.1f, 1)),
                                  jumpTo(0.4f, m_Layout.cellInWindow(cell), 100, 1));
        // Each lands with its own sound.
        wild->runAction(sequence(delay(0.1f), show(), flight,
                                 spawn(wild->GetAnimate(CSlotIcon::kOnceFrame),
                                       call([this] { PlayInstanceSound("wild_hold.mp3"); }))));
    }
}

void CTakers::copyToPlayline() {
    for (const Cell cell : m_FixedWilds) m_Window[cell] = Wild;
    m_IconLayer2->removeAllChildren();
}

}  // namespace takers
