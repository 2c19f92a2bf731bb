// The Zorud Ezudadi machine: fruit respins, free spins, and the SevenPot that losing spins fill.
#pragma once

#include "slot/slot_base.h"
#include "titles/zorudezudadi/bonus.h"
#include "titles/zorudezudadi/rules.h"

namespace zorudezudadi {

const slot::Title& title();

class CZorudEzudadi : public CSlotBase, public PopupResultDelegate {
public:
    using CSlotBase::CSlotBase;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CZorudEzudadi> create(const slot::Title& own = title()) {
        return slot::opened<CZorudEzudadi>(own);
    }
    ~CZorudEzudadi() override;

    // The machine data's values: the opening strips, 25 lines, the cells and gaps, the bet list's look and
    // the line drawer.
    void InitVal() override { CSlotBase::InitVal(); }
    void InitPost() override;
    void UpdateReelArray() override;
    void OnAutoPlayClick() override;
    void OnEnterFrame() override;
    void CheckButtonStatus() override;
    bool RunReel() override;
    bool IsControlWinningRate() override { return !m_IsRespin && CSlotBase::IsControlWinningRate(); }
    bool ControlJackpotRetry(Stops& targets) override;
    // The framework's stepping, a step every third frame; the window is drawn through DisplayReel, which
    // keeps a respin's held reels at their stops.
    void GenerateNextReel() override { CSlotBase::GenerateNextReel(); }
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    Money CalculatePayout(bool checkOnly) override;
    // The pay table's line pay for a run of `count` of the line's first symbol; five wilds pay nothing here,
    // as they win the jackpot.
    Money getPayOut(slot::Line line, int count) const override { return CSlotBase::getPayOut(line, count); }
    // A pooled symbol of that id, or a new one from its frames; unknown ids have none.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override {
        return CSlotBase::GetIconObjectByID(id, animate, alwaysNew);
    }
    // The framework's line drawer, with its 25 paths, over the cabinet.
    void makeWinLineDrawer() override { CSlotBase::makeWinLineDrawer(); }
    void CalculateScore() override;
    void OnReceivePopupResult(CPopupBase* popup, int result) override;
    std::string CurrentFeature() const override;
    // A respin's result is a feature's, as a granted event's report tells: the flag is the one the spin
    // started with, since the score captures the win before it ends the respin.
    bool IsFeatureSpin() const override { return CSlotBase::IsFeatureSpin() || m_IsRespin; }

    // Unlike other titles' respins this one is paid for, so it is no special mode: auto-play starts it.
    bool m_IsRespin = false;
    Money m_SevenPot = 0;
    int m_SpinsToCashOut = kSpinsToCashOut;
    engine::Ref<CZorudEzudadiBonusGame> m_BonusGame;

private:
    // machine.cpp
    void BuildSideLights();
    void runSideAction(bool on);
    bool MarkScatters(Symbol scatter);
    void ShowWin(Money win, bool allFruits, bool holdsSpin);
    void ReadyReelSpin(int autoPlayShiftMs);
    void increaseMoney();

    // free_spins.cpp
    void StartFreeSpins();
    void CountFreeSpin();

    // fruit.cpp
    void BuildFruitEffects();
    FruitReel IsFruit(int reel) const { return fruitReel(m_Window, reel); }
    void SetRespin(bool on);
    void RespinDisplayReel(Stops stops, Offsets offsets);
    void OnFruit(int reel);
    void OffFruit(int reel);
    void RunSuperFruit(int reel);
    void ShowAllFruits(bool holdsEveryReel);
    void RunAllFruitEnd(Money win);
    // The flying sevens, the all-fruits picture, the background's tint or a super fruit still runs.
    bool IsResultAnimating() const;

    // seven_pot.cpp
    void BuildSevenPot();
    void ResetSevenPot();
    void ShowSpinsToCashOut();
    Money CalculateSevenPayOutWithAnimation(bool animate);
    void CollectSevens();
    void IncreaseSevenMoney();
    void SevenPopup();
    void EnterBonusGame();
    void ExitBonusGame();
    void OnBonusResult();

    struct Reel {
        std::optional<int> heldStop;
        engine::Sprite* frame = nullptr;
        engine::Sprite* superFruit = nullptr;
    };
    std::array<Reel, kReels> m_Reels;
    engine::Sprite* m_AllFruits = nullptr;
    std::array<engine::Node*, 2> m_SideLights{};
    std::string m_UsualSpinSound;

    bool m_IsPotUnset = true;
    bool m_IsBonusOver = false;
    bool m_IsFreeSpinDue = false;  // the mini slot found free spins, and the first starts as it goes
    CVMMoneyObject* m_PotCounter = nullptr;
    CVMText* m_SpinsText = nullptr;
    engine::Sprite* m_PotWindow = nullptr;
    engine::Node* m_Outlines = nullptr;
    engine::Ref<engine::Node> m_SevenFlyer;  // the last losing spin's sevens, on their way to the pot
    bool m_HaveSevensLanded = false;
    CVMButton* m_CashOutButton = nullptr;
};

}  // namespace zorudezudadi
