// The Zidir Ivuver machine: its reels and controls (machine.cpp), the result with the stacked wilds' count
// (result.cpp), the magic spin (magic.cpp) and the free spins (bonus.cpp).
#pragma once

#include "slot/variants.h"
#include "titles/zidirivuver/rules.h"

namespace zidirivuver {

const slot::Title& title();

class CZidirIvuver : public CSlotBaseExt40 {
public:
    // An icon that stands on a cell of the window over the reels.
    struct IconSpec {
        int reel = 0;
        int row = 0;
        // Held, so that a placing whose picture has left its layer can tell it has gone.
        engine::Ref<CSlotIcon> icon;
    };

    static constexpr int kFadedElement = 50;  // the opacity of an element that a win leaves unlit
    static constexpr engine::Color kDarkened{51, 51, 51};  // the colour of any other such picture
    static constexpr int kLeastRest = 1'000;               // ms after a result before the next spin

    using CSlotBaseExt40::CSlotBaseExt40;

    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    // A result is a feature's for the server only in free spins: a magic spin in the base game is reported as
    // a plain spin.
    bool IsFeatureSpin() const override { return m_FreeSpinMode; }
    void OnAutoPlayClick() override;
    void OnSpinClick() override;
    void CheckButtonStatus() override;
    bool IsCanAutoRun() override;
    bool IsAtRest() const override;
    void OnEnterFrame() override;
    bool CheckIfFreeSpin(const Stops& targets) override;
    bool CheckIfHitReel(const Stops& targets) override;
    bool RunReel() override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void OnJackPotClose() override;
    // Each reel is greeted as it lands, by StoppedSpin.
    void OnReelLanded(int /*reel*/) override {}
    void StoppedSpin() override;
    // Draws the reels; as a spin that is no magic spin starts, the last magic spin's wilds go first.
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    // A symbol of the reels from the pool, or, `fresh`, a new picture for over the reels: the magic area's,
    // a fixed wild or a stacked wild's, standing on the fixed wilds' layer. Null for an unknown id.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool fresh = false) override;
    // A winning symbol loops its win animation, a frame every 0.1 s.
    void AnimateIcon(CSlotIcon& icon) override { icon.StartIncreaseAnimation(); }
    void makeWinLineDrawer() override;
    int Scatter_CountFunc(int reels) override;
    void EnableScatterEffect(int reel, int scatters) override;
    int SymbolPicture(int id, Cell cell) const override;
    // A stopped reel's jackpot, scatter and wizard stand over the other symbols, the fixed wilds over them
    // all, and its bonus symbol over the fixed wilds.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    std::string CurrentFeature() const override;

    void EnableMagicEffect(int reel, int bonusSymbols);
    void ChangeColorTranform(CSlotIcon* icon, bool restore);
    void ClearColorTranform(bool restore);
    // Every symbol of the reels stands still, those that a stopped reel raised and its bonus symbols too.
    void StopReel();

    // Of the spin under way or the last one.
    slot::LineWins m_Wins;
    WildHeights m_HitWildCells{};
    Money m_Award = 0;          // the line pays
    Money m_MultiplyAward = 0;  // what the stacked wilds add
    Money m_ShownWin = 0;
    std::vector<Money> m_PumpParts;
    std::size_t m_PumpIndex = 0;
    std::vector<CSlotIcon*> m_StackIcons;
    int m_MultiplierFrame = 0;  // frames of the multiplier phase
    bool m_BalancePending = false;
    bool m_IsJackpotSpin = false;  // the last scoring won the jackpot, whose popup stands in for a big win's
    int m_ScatterCount = 0;
    int m_BonusSymbolCount = 0;
    int m_BonusRowFirst = 0;
    int m_BonusRowLast = 0;
    int m_NextStopCount = -1;  // the reels still running when the next one is greeted
    bool m_FixedWildsRebuilt = true;
    std::int64_t m_ScoreTime = 0;
    bool m_BonusComing = false;

    // The magic spin (magic.cpp).
    WildHeights m_MagicWildCells{};  // Wild on each cell of the area
    int m_MagicMode = 0;             // 1 from the triggering result to the magic spin's
    bool m_MagicPending = false;
    bool m_MagicBusy = false;
    std::vector<int> m_MagicCellsFirst;
    std::vector<int> m_MagicCellsSecond;
    std::vector<IconSpec> m_PlacingFirst;
    std::vector<IconSpec> m_PlacingSecond;
    std::size_t m_PlaceTick = 0;
    std::size_t m_ConvertTick = 0;
    std::vector<IconSpec> m_FixedWilds;

    // The free spins (bonus.cpp).
    enum class BonusStage { None, Entry, Exit };
    BonusStage m_BonusState = BonusStage::None;
    bool m_FreeSpinsAwarded = false;
    bool m_FreeSpinsEnded = false;
    int m_FreeSpinsToAward = 0;
    std::int64_t m_FreeSpinsAwardedAt = 0;

    engine::Node* m_FixedWildLayer = nullptr;  // fixed wilds' effects and the stacked wilds'
    engine::Node* m_SpecialLayer = nullptr;    // the bonus symbols of stopped reels
    engine::Ref<CObjectSlot> m_Opening;
    engine::Ref<CObjectSlot> m_Closing;

private:
    // machine.cpp
    CSlotIcon* PlaceOnFixedLayer(int id, Cell cell, int height = 1);
    void PlayReelStopSound();
    static bool isContain(const engine::Node* layer, const engine::Node* icon);

    // result.cpp
    void ChangeValue();
    // The wild cells of the won lines, with the stacked wilds' heights.
    void wildHitCheck();
    void SecondCalculate_Score();
    void LastDisplayReel();
    void showPayline();
    void ShowPayoutResult();
    void hitWildMulti();
    void playPumpingStack();
    void setPumpingEffect();
    bool IncreaseMultiMoney();
    void CheckMultiAdjust();
    void winCoin_Pumping();
    void winCoin_Pumping2();
    void CheckAndDispalyBalance();
    void DelayDisplayBalance();
    void ProcessBigWinBalance();
    void ShareBigHitWithSound(Money win);
    void delayShareBigHitWithSound();
    void AfterResult();
    void playWinSound();
    void playSingleWildHitSound();
    void SoundBigWin(bool loud);

    // magic.cpp
    bool CheckMagicWild();
    void playMagicStaff();
    void playMagicHittingSound();
    void setMagicSymbol(int rowFirst, int rowLast);
    float playFixMagicWild();
    void playFixMagicWild2();
    void playFixMagicWild3();
    void stopMagicAction();
    void fixIcon();
    void CleanFixedIcon();
    void hideFixedIcon();
    void ChangeColorTranformFixIcon(bool restore);
    void cleanMagicWildIndexArr();

    // bonus.cpp
    void goBonus();
    void GoToBonusGame();
    void ProcessStartBonusGame();
    void ProcessEndBonusGame();
    void runBonusAction();
    void stopBonusAction();
    void bonusActionOff();
    void modeChange_Setting(bool bonus);
    void playScatter();
    void displaySpinNum(int spins);
    void ForEachIcon(const std::function<void(CSlotIcon&)>& action) const;
};

}  // namespace zidirivuver
