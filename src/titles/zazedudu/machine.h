// The Zazedudu machine: its reels (machine.cpp), the totem feature (totems.cpp) and free spins (bonus.cpp).
#pragma once

#include "slot/families/multiplied.h"
#include "titles/zazedudu/rules.h"

namespace zazedudu {

const slot::Title& title();

using CZazeDuduBonusIn = CAniFileObserver;

class CZazedudu : public CSlotBaseMultiplied {
public:
    using CSlotBaseMultiplied::CSlotBaseMultiplied;

    void InitPost() override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    bool RunReel() override;
    void OnReelLanded(int reel) override;
    void CalculateScore() override;

    int m_WildCycleStart = 0;
    int m_WolfSymbol = Wolf1;  // of the last totem feature

private:
    slot::FactorStrips SpinStrips() const override { return dealWilds(m_FreeSpinMode, m_WildCycleStart); }
    void SecondCalculateScore();

    void ChangeValue(const std::vector<Cell>& cells);
    // Shows how the window that landed becomes m_Window.
    void RunTotemAction(const slot::Window& landed);

    void GoToBonusGame();
    void showBonusOutro() override;
    void modeChange_Setting(bool bonus);

    CZazeDuduBonusIn* m_BonusInSprite = nullptr;
};

}  // namespace zazedudu
