// The panel of the wheel bonus: three nested wheels that turn, from the smallest on, to show a drawn outcome.
#pragma once

#include "slot/slot_base.h"
#include "titles/rivazaduzuda/animations.h"
#include "titles/rivazaduzuda/rules.h"

namespace rivazaduzuda {

class CRivaZaduzudaWheel : public engine::Node {
public:
    // `jackpot` is what the big wheel's top sector pays. A scripted draw takes the place of the wheel's own.
    CRivaZaduzudaWheel(const CSlotBase& machine, Money jackpot, std::optional<WheelDraw> scripted = {});
    // The panel, its wheels and its jackpot, with the small wheel's type yet to set.
    static engine::Ref<CRivaZaduzudaWheel> create(const CSlotBase& machine, Money jackpot,
                                                  std::optional<WheelDraw> scripted = {});
    ~CRivaZaduzudaWheel() override;

    void init();
    // 1 to 3: the wheels before the one whose turn it is are uncovered.
    void setType_(int type);
    // Draws where each wheel stops; the prize in line bets.
    int getWheelMoney();
    // The turn of the wheel whose type is set comes a moment later.
    void delayRunWheel();

    // On a prize.
    bool hasStopped() const { return m_HasStopped; }
    int current() const { return m_Current; }

private:
    struct Ring {
        engine::Sprite* disc = nullptr;
        engine::Sprite* cover = nullptr;     // until its turn comes
        engine::Sprite* hitLayer = nullptr;  // once it has stopped
    };

    void runWheel();
    void OnStop();
    void runNext();
    void stopNext();

    const CSlotBase& m_Machine;
    const Money m_Jackpot;
    std::optional<WheelDraw> m_Scripted;
    WheelDraw m_Draw;
    engine::Node* m_Clip = nullptr;         // the wheels' window
    CRivaZaduzudaEffect* m_Next = nullptr;  // while it plays
    std::array<Ring, kWheels.size()> m_Rings;
    int m_Current = 0;
    bool m_HasStopped = false;
};

}  // namespace rivazaduzuda
