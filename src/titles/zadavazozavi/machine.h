// The Zadav Azozavi machine: its reels and hooks (machine.cpp), the result and its count (result.cpp), the
// snowballs (snowballs.cpp) and the free spins (free_spins.cpp).
#pragma once

#include "slot/families/pumped.h"
#include "titles/zadavazozavi/rules.h"

namespace zadavazozavi {

const slot::Title& title();

// The free spins' intro.
class CZadavAzozaviBonusIn : public CPumpedBonusIn {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_ZADAVAZOZAVI_BONUS_IN_DONE";

    CZadavAzozaviBonusIn() : CPumpedBonusIn("zadavazozavi/bonus/", "bonus_in.ccbi", kDoneNotice) {}
    // Null when init() fails.
    static engine::Ref<CZadavAzozaviBonusIn> create() {
        auto intro = engine::make<CZadavAzozaviBonusIn>();
        return intro->init() ? intro : nullptr;
    }
    // Empty and hidden until it plays.
    bool init() {
        setVisible(false);
        return true;
    }
};

class CZadavAzozavi : public CSlotBasePumped {
public:
    using CSlotBasePumped::CSlotBasePumped;
    static engine::Ref<CZadavAzozavi> create(const slot::Title& title);

    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    void OnSpinClick() override;
    void OnClickBet() override;
    void CheckButtonStatus() override;
    bool IsCanAutoRun() override;
    bool IsAtRest() const override;
    bool RunReel() override;
    bool CheckIfHitReel(const Stops& targets) override;
    bool IsControlWinningRate() override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void OnEnterFrame() override;
    // The won lines run through the machine's own points.

    // Of the spin under way or the last one.
    SnowWildIndex m_SnowWildIndex;
    bool m_IsSnowActive = false;                 // snowballs are on the reels and will roll
    bool m_IsSnowAnimating = false;              // from the payout display to the end of the roll
    std::vector<slot::Cell> m_WinningSnowballs;  // those of the last win that multiply

    // m_FixedLayer holds the freeze marks over the held snowballs.
    engine::Node* m_MoveLayer = nullptr;  // rolls and multiplier hits
    engine::Sprite* m_Overlay = nullptr;
    CZadavAzozaviBonusIn* m_BonusIn = nullptr;

    // The symbols' sprites, and those of the snowballs' show by the ids that stand for them there; null for
    // an unknown id. A sprite of the show (above 199) is handed out as it is, whatever `hit` says.
    CSlotIcon* GetIconObjectByID(int id, bool hit, bool alwaysNew = false) override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    // A new sprite of the show, taken off the reels' pool so that their redraws leave it playing.
    engine::Ref<CSlotIcon> CreateSceneIcon(int id);
    // The snowballs that stand over the reels too.
    void ChangeColorTranformFixIcon(bool bright) override;

private:
    enum class Strips { None, Base, FreeSpin, Display };

    // machine.cpp
    void LoadStrips(Strips strips);
    int ScattersToSound(int reel) const override;
    CSlotIcon* PlayOnLayer(engine::Node& layer, int id, slot::Cell cell, float frameTime);

    // result.cpp
    void SecondCalculate_Score();
    int RestAfterPayout() const override;
    int BalanceAfterExtra() const override;
    void AwardFreeSpinsOfSpin() override;
    void OnPayoutShown() override;
    // From the payout display, whatever the multipliers still count.
    bool TimesEntryFromCount() const override { return false; }
    // The way in begins at the payout display, before the trigger's win is credited.
    bool EntersWhenDue() const override { return true; }
    void ShowPumpPeak() override;
    void OnPumpEnded() override;
    void OnSpinEnded() override;

    // snowballs.cpp
    void RequestSnowStep();
    bool IsSnowStepDue() const;
    void TickSnowSteps();
    void CheckSnowWild();
    void PlayMoveSnowWild();
    bool PlayFreezeSnowWild();
    void DimReelsOnly();
    // The held snowballs at full light, whatever the reels beneath them show.
    void LightSnowballs();
    void RebuildSnowDisplay();
    void CleanFixedIcon();
    void fixIcon();

    // free_spins.cpp
    void GoToBonusGame() override;
    void ProcessStartBonusGame() override;
    void ProcessEndBonusGame() override;
    void displaySpinNum(int spins);
    void modeChange_Setting(bool bonus);

    Strips m_LoadedStrips = Strips::None;
    bool m_IsSnowRequest = false;
    // The roll's own steps: a popup or the spin's end holds none of them.
    slot::Steps m_SnowSteps;
    int m_SpinsStarted = 0;  // a roll's late steps leave alone the snowballs of a spin started since
    // The cells that froze, or reached the second reel as a x8, in the last roll: their freeze plays at the
    // next one, and their mark stands from then on.
    std::array<std::array<bool, kRows>, kReels> m_FreezeDue{};
};

}  // namespace zadavazozavi
