// The Duvivo Zavud machine: after every line win the sixth reel spins and multiplies it.
#pragma once

#include "engine/log.h"
#include "slot/families/fruit.h"
#include "titles/duvivozavud/effects.h"
#include "titles/duvivozavud/rules.h"

namespace duvivozavud {

const slot::Title& title();

class CSlotDuvivoZavud : public CSlotBaseFruit {
public:
    ~CSlotDuvivoZavud() override { engine::logInfo("~CSlotDuvivoZavud()"); }
    using CSlotBaseFruit::CSlotBaseFruit;

    void InitPost() override;
    void UpdateReelArray() override;
    void GenerateNextReel() override;
    void ControlWinningRate(Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    // What a run on a line pays, in line bets. The score's form, not the preview's, also sets the jackpot
    // that a run of wilds wins.
    using CSlotBaseFruit::getPayOut;
    Money getPayOut(slot::Line line, int count, bool preview);
    void CalculateScore() override;
    void DrawBettingLine(int line) override;
    void ClearReel() override;
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    void DisplayEnterBonusMode() override;
    void OnEnterFrame() override;

    MultiplierReel m_Multiplier;
    engine::Node* m_RowEffects = nullptr;

private:
    // The sixth reel (multiplier.cpp)
    void BuildMultiplierReel();
    // Returns what it will add to the line win.
    Money SpinMultiplierReel();
    void DisplayMultiplierReel();
    // A pooled sprite of the sixth reel's symbol, looping its animation when `animate`.
    CSlotIcon* GetMultiplierIconByID(int id, bool animate);
    void ShowRowEffects();
    // Once the win is scored and the reel stands.
    void ShowDueRowEffects();
    void hideDuvivoZavudEffects();

    void OnCalculate(Money lineWin, Money bonus);
    void LogMultipliedLines() const;
    void HideAward();
    void CountFreeSpins();

    slot::LineWins m_Wins;
    RowBonus m_RowBonus{};
    Money m_MultiplierBonus = 0;  // what the sixth reel adds to the line win
    int m_AwardedFreeSpins = 0;   // by this spin
    bool m_IsLineEffectPending = false;
    bool m_IsMultiplierTurning = false;  // until it stands
    bool m_AreRowEffectsDue = false;     // the win is scored, the reel may still be turning
    std::vector<CDuvivoZavudLineEffect*> m_LineEffects;
    slot::IconPool m_MultiplierIcons;
    engine::Node* m_MultiplierLayer = nullptr;
    engine::Node* m_AwardPicture = nullptr;
    std::optional<std::int64_t> m_AwardShownAt;  // ms, while the free spins' award stands
};

}  // namespace duvivozavud
