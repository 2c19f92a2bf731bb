// The panel of the wheel bonus: three nested wheels that turn, from the smallest on, to show a drawn outcome.
#pragma once

#include "slot/slot_base.h"
#include "titles/rivazaduzuda/animations.h"
#include "titles/rivazaduzuda/rules.h"

namespace rivazaduzuda {

class CRivaZaduzudaWheel : public engine::Node {
public:
    // It starts by itself. `jackpot` is what the big wheel's top sector pays.
    CRivaZaduzudaWheel(const CSlotBase& machine, const WheelDraw& draw, Money jackpot);
    ~CRivaZaduzudaWheel() override;

    // On a prize.
    bool hasStopped() const { return m_HasStopped; }
    int current() const { return m_Current; }

private:
    struct Ring {
        engine::Sprite* disc = nullptr;
        engine::Sprite* cover = nullptr;     // until its turn comes
        engine::Sprite* hitLayer = nullptr;  // once it has stopped
    };

    void delayRunWheel();
    void runWheel();
    void OnStop();
    void runNext();

    const CSlotBase& m_Machine;
    const WheelDraw m_Draw;
    std::array<Ring, kWheels.size()> m_Rings;
    int m_Current = 0;
    bool m_HasStopped = false;
};

}  // namespace rivazaduzuda
