// The Dadorur machine: its reels and lines (machine.cpp), the multiplier wilds and their respin
// (wild_mode.cpp), and the free spins with their fires (bonus.cpp).
#pragma once

#include <functional>

#include "slot/rules/multi_wild.h"
#include "slot/slot_base.h"
#include "titles/dadorur/rules.h"

namespace dadorur {

const slot::Title& title();

class CDadorur : public CSlotBase {
public:
    using CSlotBase::CSlotBase;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CDadorur> create(const slot::Title& own = title()) {
        return slot::opened<CDadorur>(own);
    }
    ~CDadorur() override;

    static constexpr int kFires = 6;
    static constexpr int kAllWinsLevels = 3;

    // The framework's values, then the title's: its strips, cells, gaps, moduli and drawn lines.
    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    bool IsCanAutoRun() override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void DisplayEnterBonusMode() override;
    void DisplayBonusEnd() override;
    // A pooled symbol of the strips', or a new one; none for the held wild, which only stands over its cell.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    // The reels at these stops, a row beyond the window on either side.
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    // Winning lines are drawn along the title's line paths, three points wide, over the whole cabinet.
    void makeWinLineDrawer() override;

    // The multiplier of a multiplier wild: a held one keeps the one it landed with.
    int MultiplierAt(Cell cell) const;
    // In the respin, a held wild still on its way in.
    bool AreHeldWildsShowing() const;
    // A base-game win that the multiplier wilds add to is reported as a feature's, as the respin's is; the
    // spin that wins free spins keeps the flag its start had.
    bool IsFeatureSpin() const override;

    // Of the last evaluation, in chips: the line pays, and what the multiplier wilds add to them.
    Money m_TotalLineWin = 0;
    Money m_MultiExtra = 0;
    ReelMultipliers m_ReelMulti{};
    std::array<Money, kMultiReels> m_ReelMultiAward{};
    std::vector<CMultiWildInfo> m_MultiCells;
    int m_MultiCycleIndex = 0;  // runs on for as long as the machine is open
    bool m_MultiWon = false;
    bool m_FreeSpinAwarded = false;
    int m_FireCount = 0;   // winning free spins in this bonus
    Money m_BonusWin = 0;  // the all-wins bonus of the last free spin
    // A free spin, not the respin that the spin which won them owes.
    bool m_IsFreeSpin = false;
    bool m_IsBaseRespin = false;
    engine::Sprite* m_AllWins = nullptr;  // the level of the all-wins bonus, over the reels

private:
    const Table& ModeStrips() const { return m_FreeSpinMode ? kFreeSpinStrips : kStrips; }

    // wild_mode.cpp
    void BuildFixIcons();
    void HoldMultiWilds();
    void ShowHeldWilds(Money lineWin);
    // Shows the held wilds that `shows` takes and are not shown yet, with their sound.
    void DisplayWildMode(const std::function<bool(Cell)>& shows);
    void ScoreMultipliedTrigger(Money lineWin, int scatters);
    void DisplayMultiIcon();
    void PopMultipliers();
    void CountMultiAwards();
    void DisplayMultiAward();
    void EndMultiMode(Money win);
    void DrawAllBettingLine();
    void ModifyReelStatus(Money win);
    void PopMultiplier(Cell cell, int multiplier, float after);
    engine::Node* m_FixLayer = nullptr;
    std::array<std::array<CSlotIcon*, kRows>, kMultiReels> m_FixIcon{};
    engine::Node* m_MultiImages = nullptr;
    bool m_IsJackpotSpin = false;  // the last result won the jackpot

    // bonus.cpp
    void BuildBonus();
    void AwardBonus(int scatters);
    void EnterbonusGame();
    void DisplayBonusReel();
    void ClearBonusReel();
    void DisplayBonusCount(int count, bool /*flag, not read*/);
    void DisplayBonusFire(int n);
    void DisplayBonusWinMoney();
    void DisplayAllWinsLevel(int level);
    void SlideBar(engine::Sprite& bar, bool in);
    engine::Sprite* m_BonusBg = nullptr;
    std::array<engine::Sprite*, 2> m_Doors{};
    engine::Sprite* m_BonusText = nullptr;
    engine::Sprite* m_DoorLight = nullptr;
    engine::Sprite* m_FireBar = nullptr;
    engine::Sprite* m_CounterBg = nullptr;
    std::array<engine::Sprite*, kFires> m_Fires{};
    // One for each level of the all-wins bonus: the number that flies to the bar, and its place there.
    std::array<engine::Sprite*, kAllWinsLevels> m_BonusNumbers{};
    std::array<engine::Sprite*, kAllWinsLevels> m_BonusSubNumbers{};
    engine::Sprite* m_PayoutEffect = nullptr;
    engine::Node* m_CountLayer = nullptr;
    engine::Node* m_DropLayer = nullptr;
    engine::Sprite* m_Congratulation = nullptr;
    CVMMoneyObject* m_PayoutCounter = nullptr;
};

}  // namespace dadorur
