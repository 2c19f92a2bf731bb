// A column of four ninjas on a reel that had none makes every ninja in the window sticky, and the reels
// spin again for nothing on the respin's strips, until no new column comes up.
#include "titles/daziv/machine.h"

namespace daziv {

using namespace engine;

namespace {

constexpr float kLockFrame = 0.1f;

}  // namespace

bool CDaziv::RespinGame_Check() {
    bool completed = false;
    for (int reel = 0; reel < kReels; ++reel) {
        if (m_stickyReelFlags[reel] || m_Window.countOnReel(Daziv, reel) < kRows) continue;
        m_stickyReelFlags[reel] = true;
        completed = true;
    }
    if (!completed) return false;
    // Held, they count as ninjas for the lines, the steering and the reels alike.
    for (const slot::Cell cell : m_Window.find(Daziv)) {
        m_Held.hold(cell, Daziv);
        m_stickyReelFlags[cell.reel] = true;
    }
    return true;
}

void CDaziv::dazivStack_Process() {
    for (const slot::Cell cell : m_Held.cells()) {
        CSlotIcon* lock = m_lockEffectIcons[cell.reel][cell.row];
        lock->setVisible(true);
        lock->StartAnimationOnce(kLockFrame);
        if (CSlotIcon* icon = IconAt(cell)) icon->setOpacity(kOpaque);
    }
    PlayInstanceSound("my_DazivStack.mp3");
}

// The respin starts at once, with no auto-play delay first; should the machine refuse it now, it starts by
// itself at the next frame, as free spins do.
void CDaziv::ReSpin_RunReel() {
    oneCycle_initialization();
    m_IsSpecialMode = true;
    m_LastStopTime = 1;
    RunReel();
}

void CDaziv::RespinGame_Clear() {
    for (const auto& reel : m_lockEffectIcons) {
        for (CSlotIcon* lock : reel) {
            lock->StopAnimation();
            lock->setVisible(false);
        }
    }
    m_Held.clear();
    m_stickyReelFlags = {};
}

}  // namespace daziv
