// The base of the machines whose wilds carry multipliers that add up along a line. A win is shown in two
// phases: the plain line pay first, then what the multipliers add is counted in. A title's scoring goes:
//
//     ScoreLines();
//     ShowLines();
//     m_Steps.then([this] { FinishResult(m_LastWin); });
//
// Besides its base's, its package has the sounds win.mp3, runMulti.mp3, bonus_bg.mp3 and end_freespin.mp3.
#pragma once

#include "slot/families/featured.h"
#include "slot/rules/wild_factors.h"

class CSlotBaseMultiplied : public CSlotBaseFeatured {
public:
    static constexpr int kFaded = 60;

    using CSlotBaseFeatured::CSlotBaseFeatured;

    void InitVal() override;
    void InitPost() override;
    bool RunReel() override;
    void UpdateReelArray() override;
    void EnableScatterEffect(int reel, int scatters) override;
    Money CalculatePayout(bool checkOnly) override;

    // Of the last spin.
    slot::LineWins m_Wins;
    Money m_BaseWin = 0;
    Money m_MultiplierBonus = 0;

protected:
    static constexpr float kPulseDelay = 1.3f;
    static constexpr int kBannerDepth = 7;

    // With this spin's multipliers on them.
    virtual slot::FactorStrips SpinStrips() const = 0;
    // The multipliers are about to be counted in; the counter swells kPulseDelay later.
    virtual void CheckMultiAdjust();

    // Evaluates m_Window and captures all that it wins, before anything is shown.
    void ScoreLines();
    // Shows the hits, and adds the steps of the second phase and of a jackpot's or a big win's popup.
    void ShowLines();
    // Only these stay lit, and animate.
    void playSpecificIcon(const slot::SymbolSet& symbols);
    // Plays a sheet once on m_IconLayer2, which every spin empties.
    void PlayEffect(const std::string& sheet, engine::Vec2 inWindow);

    // The scatters play, to the bonus music.
    void AnnounceBonus(int freeSpins);
    // The music stops and the picture stands for `seconds`, then swells and fades in kBannerFade.
    void ShowBonusOutAnimation(const std::string& picture, float seconds);
    static constexpr float kBannerFade = 0.9f;

    // Set in InitVal
    const slot::LineRules* m_LineRules = nullptr;
    std::string m_PayoutEffect;  // the sheet behind the counter in the second phase

private:
    void prepareIncreageMultiMoney();
    // Behind the counter.
    void PlayMoneyBg();
    void ShowPayoutResult();
};
