// The machines with queued features that play 40 lines on four rows, and whose scatters bring free spins.
#pragma once

#include "slot/families/featured.h"

class CSlotBaseFeatured40 : public CSlotBaseFeatured {
public:
    using CSlotBaseFeatured::CSlotBaseFeatured;

    void InitVal() override;
    void makeWinLineNumber() override {}
    bool RunReel() override;

protected:
    void playScatter() { Highlight(m_Window.find(slot::kScatterSymbol)); }
    // Puts away the tournament panel and an event's badge, which comes back with the spin button.
    void ClearStageForIntro();
    // Stops the music and plays end-of-bonus `sound`; m_Steps wait while the picture stands, with what the
    // free spins paid standing on `totalFoot` over it.
    void ShowOutroCard(const char* picture, engine::Vec2 corner, int z, const char* sound,
                       engine::Vec2 totalFoot);
};
