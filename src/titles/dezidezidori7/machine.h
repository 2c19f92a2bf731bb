// The Dezide Zidori 7 machine: three reels that may stop on blanks, one to three coins on one line, and a
// multiplier reel that a wild in a win of three sets spinning.
#pragma once

#include "slot/bonus_reel.h"
#include "slot/families/three_reels.h"
#include "slot/rules/multi_wild.h"
#include "titles/dezidezidori7/coin_list.h"
#include "titles/dezidezidori7/rules.h"

namespace dezidezidori7 {

const slot::Title& title();

class CDezideZidori7 : public CSlotBaseThreeReels {
public:
    using CSlotBaseThreeReels::CSlotBaseThreeReels;
    ~CDezideZidori7() override;

    void InitPost() override;
    void UpdateReelArray() override;
    // The drawer holds the machine's three lines through their own points; only the pay line is drawn.
    void makeWinLineDrawer() override;

    // The spin (spin.cpp)
    bool RunReel() override;
    void OnEnterFrame() override;
    void FixOutcome() override;
    bool ControlJackpotRetry(Stops& targets) override;
    void ControlWinningRate(Stops& targets) override;
    void SetReelStatusArray(int reel) override;
    bool SetOffsetArray(Offsets& offsets, bool moved) override;
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) override;
    // Centred on its cell, less the reel's offset and a blank stop's lift. The Triple 7's art is drawn to
    // the cell's size as the others' is, so it needs no nudge off the middle.
    void SetReelPosition(CSlotIcon& icon, Cell cell, int offset) const;
    // No scatter count: the landings are StoppedSpin()'s.
    void OnReelLanded(int /*reel*/) override {}
    // Each reel as it comes to rest, left to right: its shade, the multiplier reel and the wild spin.
    void StoppedSpin() override;
    std::string CurrentFeature() const override;

    // The score (payout.cpp)
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    // A symbol handed out for a winning cell loops its win animation.
    void AnimateIcon(CSlotIcon& icon) override { icon.StartIncreaseAnimation(); }
    void CalculateScore() override;
    void DisplayBigHit(Money multiple) override;
    void OnBigWinClose() override;
    // The line cells of the window as played, blanks as Blank.
    std::array<int, 3> PlayedLine() const;
    static void ChangeColorTranform(CSlotIcon& icon, bool bright);
    // Every symbol on the reels bright, or dimmed.
    void ClearColorTranform(bool bright);
    // Twenty total bets or more (the title's bigWinBets).
    bool CheckBigHitMission(Money win) const { return CSlotBaseThreeReels::CheckBigHitMission(win); }

    // Coins, bets and buttons (controls.cpp)
    void OnClickBet() override;
    void OnClickLine();
    // Auto-play off, no free spins left and no spin under way.
    bool IsPickerFree() const;
    void OnUpdateBet() override;
    // The bet list's choice becomes the line bet; refused (false) while a spin is played.
    bool TakeListBet();
    using CSlotBaseThreeReels::OnUpdateCoin;
    void OnUpdateCoin();
    void OnPayTablePopup() override;
    void CheckButtonStatus() override;
    void onTouchEnded(const engine::Touch& touch) override { ccTouchesEnded(touch); }
    void ccTouchesEnded(const engine::Touch& touch);
    // Refused (false) while a spin is played.
    bool SetCoinCount(int coins);
    int CoinCount() const { return m_LineCount; }

    BonusReel* m_BonusReel = nullptr;
    CSlotCoinList* m_CoinList = nullptr;
    CVMButton* m_CoinButton = nullptr;
    CVMText* m_CoinText = nullptr;
    std::array<engine::Sprite*, kReels> m_ReelShades{};
    bool m_IsThreeMatch = false;
    bool m_IsWildSpinDue = false;  // from the middle reel's landing until the multiplier reel starts
    int m_SettledReels = 0;        // the reels of this spin that StoppedSpin() has seen land
    Money m_BaseWin = 0;
    // One record per cell of the multiplier money that a win earned there, and the cells that earned some:
    // only the multiplier reel's middle cell ever does.
    slot::MultiWildRecords m_HitMultipleInfo{};
    std::vector<Cell> m_MultiplierCells;

private:
    // The button menu, the spin button and the bet touch area all take touches.
    bool IsTouchOpen() const;
    void BuildGlows();
    void showWildSpinEffect();
    void WildSpinPlay();
    bool IsWildSpinOutcome() const;
    void setWinScore(Money amount, bool wildSpin);
    void setReelFrameEffect(bool on, bool wildSpin);
    void createHitMultipleInfoList();
    void multipleInit();
    void clearHitMultipleInfoList();
    // No symbol of this machine stays fixed on its reels: there is nothing to paste or clean away.
    void FixedIconPasteToPlayLines() {}
    void clean_FixedSymbol() {}
    // Nor is any symbol covered while a win counts in: none is left to show again as a spin starts.
    void pumpingIconReset() {}
    void LastDisplayReel();
    void DisplayBasePayout();
    void playWinSound();
    void DisplayMultiple();
    void setPumpingEffect();
    bool IncreaseMultiMoney();
    void winCoin_Pumping2() { m_Pulse.target = 1; }
    void DisplayMultiplePayout();
    void drawHitBettingLine();
    void CalculateTotalPayout();
    void DisplayTotalPayout();
    // The machine is free again.
    void CalculateExtraHit();
    void DelayDisplayBalance();
    void popup_ShareBigHit();
    void ProcessBigWinBalance();
    void playBGM();

    engine::Sprite* m_PayLineGlow = nullptr;
    std::array<engine::Sprite*, 4> m_ReelGlows{};
    std::array<engine::Sprite*, 2> m_WildSpinGlows{};
    CSlotIconCcbi2* m_WildSpinEffect = nullptr;
    Money m_CapturedWin = 0;  // of this spin, before its score
    bool m_IsFramePaused = false;
};

}  // namespace dezidezidori7
