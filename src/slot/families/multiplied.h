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
    // The bet list's entries and their figures.
    static constexpr float kBetListGap = 19;
    static constexpr int kBetListFontSize = 29;
    // A title's machine data with what the family fixes: its moduli, motion, scatters, pace and looks.
    static constexpr slot::MachineData withFamily(slot::MachineData own) {
        own = CSlotBaseFeatured::withFamily(own);
        own.moduli = {.hitUp = 76, .hitDown = 65, .freeSpinUp = 2025, .freeSpinDown = 70};
        own.motion = {.speedDivisor = 3};
        own.canFastSpin = true;
        own.style = {.lineColor1 = {255, 210, 0, 204},
                     .lineColor2 = {255, 255, 255, 204},
                     .lineDepth = own.style.lineDepth,
                     .betList = {.textOffset = own.style.betList.textOffset,
                                 .spacing = kBetListGap,
                                 .normalColor = {224, 225, 158},
                                 .fontSize = kBetListFontSize},
                     .betButton = false,
                     .payoutEffect = own.style.payoutEffect};
        return own;
    }

    using CSlotBaseFeatured::CSlotBaseFeatured;

    void InitPost() override;
    bool RunReel() override;
    void UpdateReelArray() override;
    void EnableScatterEffect(int reel, int scatters) override;
    Money CalculatePayout(bool checkOnly) override;
    void CreditAfterShow(Money win) override;

    // Of the last spin.
    slot::LineWins m_Wins;
    Money m_BaseWin = 0;
    Money m_MultiplierBonus = 0;
    std::int64_t m_ShowStart = 0;
    // A big win's popup timed from the show's start, whatever the count still has to do.
    bool m_BigWinFromShow = false;

protected:
    static constexpr float kPulseDelay = 1.3f;
    static constexpr int kBannerDepth = slot::kTextDepth;

    // With this spin's multipliers on them; of any length, held by the machine or the title.
    virtual slot::StripSet SpinStrips() = 0;
    // The multipliers are about to be counted in; the counter swells kPulseDelay later.
    virtual void CheckMultiAdjust();

    // Evaluates m_Window and captures all that it wins, before anything is shown.
    void ScoreLines();
    // Shows the hits, and adds the steps of the second phase and of a jackpot's or a big win's popup.
    void ShowLines();
    // The won lines, and the counter with the win before its multipliers.
    void ShowBaseWin();
    // The stopped window, its winning symbols lit and, when the lines paid, the others faded: the moons of a
    // jackpot that no line pays beside play over a bright window.
    void LastDisplayReel() { DisplayWindow(m_BaseWin > 0 ? kFaded : kOpaque); }
    // Only these stay lit, and animate.
    void playSpecificIcon(const slot::SymbolSet& symbols);
    // Plays a sheet once on m_IconLayer2, which every spin empties; unless `goesAtEnd`, it stays on its last
    // picture until it is taken away.
    CSlotIcon* PlayEffect(const std::string& sheet, engine::Vec2 inWindow, bool goesAtEnd = true);
    void playWinSound() { PlayInstanceSound("win.mp3"); }

    // The scatters play, to the bonus music.
    void AnnounceBonus(int freeSpins);
    // The music stops for the free spins' end sound; a title plays it once or more before its picture.
    void PlayBonusEndSound();
    // The picture stands for `seconds` over the window, or at `centre` on the cabinet, then swells and fades
    // in kBannerFade. Unless `keepsResult`, the last result's lines, counter and animations go as it comes.
    void ShowBonusOutAnimation(const std::string& picture, float seconds, bool keepsResult = false) {
        ShowBonusOutAnimation(picture, m_Layout.window.center(), seconds, keepsResult);
    }
    void ShowBonusOutAnimation(const std::string& picture, engine::Vec2 centre, float seconds,
                               bool keepsResult = false);
    static constexpr float kBannerFade = 0.9f;
    // What a member shows of its own as the payout result comes, before a popup follows it.
    virtual void OnPayoutResult() {}

private:
    // The counter swells.
    void setPumpingEffect();
    void prepareIncreageMultiMoney();
    // One step of the count; true once all of the multipliers' part is on the counter.
    bool IncreaseMultiMoney();
    // Behind the counter, for a while.
    void PlayMoneyBg();
    void StopMoneyBg(engine::Node& effect);
    void ShowPayoutResult();
    // The big win's popup; the win is in the balance a moment later, whether or not it has closed.
    void popup_ShareBigHit();
    void ProcessBigWinBalance();
    void ShowFirstPayoutResult();
    // Its popup, the machine data's time after the payout result.
    void OpenJackpot();
    float BeforePopup() const;

    bool m_JackpotShown = false;    // its popup has opened before the last payout result
    bool m_CreditFromShow = false;  // the win's credit was arranged as the show began
};
