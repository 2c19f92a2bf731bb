// The SevenPot's mini slot: three reels that spin once by themselves. The result is drawn when it is made.
#pragma once

#include "slot/slot_base.h"
#include "titles/zorudezudadi/rules.h"

namespace zorudezudadi {

class CZorudEzudadiBonusGame : public engine::Layer {
public:
    static constexpr const char* kFinished = "USER_CLOSE_ZORUDEZUDADI_BONUSGAME";

    // The machine lends it its pictures and layout, and outlives it.
    static engine::Ref<CZorudEzudadiBonusGame> create(CSlotBase& machine, Money lineBet, Money pot) {
        return engine::make<CZorudEzudadiBonusGame>(machine, lineBet, pot);
    }

    CZorudEzudadiBonusGame(CSlotBase& machine, Money lineBet, Money pot);

    Money GetBetBonus() const { return m_Win; }
    // Whether it also wins free spins.
    bool IsFruitAvailable() const { return std::ranges::count(m_Result, FreeSpin) > 0; }
    const MiniLine& result() const { return m_Result; }
    // The window that holds the amount won, once the reels have stopped.
    const engine::Node* resultBox() const { return m_ResultBox; }

private:
    void initAnimation();
    engine::Ref<engine::Action> Frames(const char* name, int count, float seconds) const;
    void RunReel() { m_IsRunning = true; }
    void GeneRateNextReel();
    void DisplayReel();
    void ClearReel() { m_IconPool.releaseAll(); }
    CSlotIcon* GetIconObjectByID(int id);
    void OnResult();
    void EndBonusGame();

    CSlotBase& m_Machine;
    std::array<int, kMiniReels> m_Stops{};
    // Whether the reel comes to the strip's start four steps before it stands, and is put on past it.
    std::array<bool, kMiniReels> m_Slips{};
    MiniLine m_Result{};
    Money m_Win = 0;
    bool m_IsRunning = false;
    int m_Frame = 0;  // of the spin
    engine::Node* m_ReelClip = nullptr;
    engine::Node* m_ResultBox = nullptr;
    slot::IconPool m_IconPool;
};

}  // namespace zorudezudadi
