// The Zuvero Ruridido machine: 25 lines on strips of 40, three jackpot tiers of diamonds, a diamond that
// multiplies the lines and jackpots it leads, and free spins with a 3x to 5x diamond. Each spin's result is
// shown as a fixed list of frame-counted steps: the final picture, the diamond's pumping, the payout with
// its jackpot or big-win branch, and a closing pause.
#pragma once

#include "slot/depths.h"
#include "slot/rules/multi_wild.h"
#include "slot/variants.h"
#include "titles/zuveroruridido/rules.h"

namespace zuveroruridido {

const slot::Title& title();

enum Depth {
    kLineDepth = slot::kReelsDepth + 1,
    kMultiplierLayer,
    kPayoutEffect,
    kBanner,
    kOpening = kBanner + 4,  // the free spins' opening and congratulation, over the jackpot banners
};

class CZuveroRuridido : public CSlotBaseExt25r40 {
public:
    static constexpr int kDimmedOpacity = 102;
    static constexpr int kDimmedColor = 179;

    using CSlotBaseExt25r40::CSlotBaseExt25r40;
    ~CZuveroRuridido() override;

    // A machine of this title, made and opened: the framework's init() with this title's InitVal() and
    // InitPost(), before the room's login values come.
    static engine::Ref<CZuveroRuridido> create(const slot::Title& title);
    // The title's game type, name and folders, then the framework's set-up with InitVal() and InitPost().
    void init() { CSlotBaseExt25r40::init(); }

    // machine.cpp: the machine and its reels
    void InitVal() override;
    void InitPost() override;
    void UpdateBetLineCount() override;
    void UpdateReelArray() override;
    // Still from a big win to its credit, the framework's part included.
    void OnEnterFrame() override;
    void OnSpinClick() override;
    // A touch's end is not logged, and a swipe that rises more than 5 points spins.
    void onTouchEnded(const engine::Touch& touch) override { EndTouch(touch, SwipeRise::MoreThanFive); }
    bool isCanFastSpin() override;
    bool RunReel() override;
    // A step every third frame, none while the reels wind up; the stepper's motion holds both.
    void GenerateNextReel() override { CSlotBaseExt25r40::GenerateNextReel(); }
    // The wind-up's pull, a third of a row a frame while a reel runs, then its bounce.
    bool SetOffsetArray(Offsets& offsets, bool moved) override {
        return CSlotBaseExt25r40::SetOffsetArray(offsets, moved);
    }
    // From the sample strips while the spin starts, and of a stopped reel only its window; every symbol it
    // draws is bright.
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    bool IsControlWinningRate() override;
    void SetReelStatusArray(int reel) override;
    int MapBetLine(int line) const override { return lineSlot(line); }
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override;
    void setSampleReelArray(bool bonus, bool withMultiple);
    // The sample at stops 0, as the free spins begin and end.
    void DisplaySampleReel();
    void LastDisplayReel(const slot::Window& window);
    // A winning symbol plays its win animation: the frame icons loop at 0.1 s a frame, the diamonds and the
    // wild run their start and then their loop at 0.08 s.
    void AnimateIcon(CSlotIcon& icon) override { icon.StartIncreaseAnimation(); }
    void ChangeColorTranform(CSlotIcon& icon, bool bright) const;
    void ClearColorTranform(bool bright);
    void setPositionIconReel(CSlotIcon& icon, int reel, int row);
    static void stopAndRemove(engine::Node*& node);
    void removeCache(const std::string& folder, const std::string& name) const;
    std::string CurrentFeature() const override;

    // payout.cpp: lines, jackpots and scatters
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    virtual Money getPayOut(slot::Line line, int count, bool check);
    void CalculateScore() override;
    // A spin's result is reported as a feature's when it won a jackpot, in free spins or not: so in a
    // free-spin event a jackpot goes out as the event's feature result, and the free spins as ordinary ones.
    bool IsFeatureSpin() const override { return m_IsJackpotWin; }
    void ClearMultiCells();
    bool CalculateScatterSymbol();
    static bool checkInWildSymbolList(int symbol) { return isWild(symbol); }
    static bool checkInMultiplySymbolList(int symbol) { return multiplierOf(symbol) > 0; }
    static bool checkInNoPaySymbolList(int symbol) { return symbol == Scatter; }

    // presentation.cpp: what follows the stop, frame by frame
    // Each reel step: the reels come to rest since the last greet what landed on them, then the framework's
    // step scores the spin once no steps are left.
    void StoppedSpin() override;
    void OnReelLanded(int /*reel*/) override {}  // StoppedSpin() greets them
    void checkLeftReelCount(int stopped);
    void DisplaySpinResultReel();
    void DisplayMultiPumping();
    void startMultiPumping();
    void AddCoinEffect(Money amount);
    void calCoinDesc();
    bool onAddTakeMoneyEnterFrame();
    void DisplayMultiPayoutEffect();
    void removePayoutEffect();
    void stopMultiPumpingSymbols();
    void DisplayTotalPayout();
    void ShowSpinWin();
    void DelayDisplayBalance();
    void popup_ShareBigHit();
    void ProcessBigWinBalance();
    void DisplayPayoutAfter();
    void CalculateExtraHit();

    // jackpot.cpp: the tiers
    int SetJackpotValue() override;
    void setMultiJackPotValue();
    void updateMultiJackpot();
    void createJackpotPartyEffect();
    void scrollJackpotPartyEffect();
    void changeJackpotPartyEffect();
    void removeJackpotPartyEffect();
    void ClaimJackpot();
    void ProcessJackpotWin();
    void DisplayJackpotWin() override;
    void createJackpotWinner();
    void scrollJackpotWinner();
    void createJackpotWinnerEffect();
    void playJackpotWinnerEffect();
    void OnJackPotClose() override;

    // free_spins.cpp
    bool checkScatterBonusProcess();
    void scatterBonus_Process();
    void DisplayBonusOpening();
    void showBonusOpening();
    void hideBonusOpening();
    void playBonusOpeningSound();
    void hideNormalUI();
    void showBonusUI();
    void bonusReelReady();
    void createJackpotBar();
    void createBonusStartIconEffect();
    void createBonusStartReelEffect();
    void bonusModeStart();
    void showBonusSpinLeft();
    void BonusPotAdd(Money win);
    bool checkBonusFinish();
    void DisplayBonusClosing();
    void showCongratulation();
    void showCongratulationNum();
    void hideCongratulationNum();
    void removeCongratulationNum();
    void hideBonusUI();
    void showNormalUI();
    void ShowBetArea(bool show);
    void returnNormalUI();
    void hideCongratulation();
    void removeCongratulation();
    void normalModeStart();
    static void OnDelayMemoryClear();

    // Play
    int m_NormalStrips = 1;  // which of the two sets
    int m_BonusStrips = 1;
    int m_DiamondMultiple = kNormalDiamond;
    bool m_IsOpening = false;  // from a trigger's presentation to the first free spin
    bool m_IsClosing = false;
    int m_PendingFreeSpins = 0;

    // The spin's evaluation
    Money m_LineWin = 0;         // before the multipliers
    Money m_MultiExtra = 0;      // what the diamonds add
    Money m_JackpotWin = 0;      // the tiers' fixed parts
    Money m_JackpotPoolWin = 0;  // the won tier's pool, with My Pot
    Money m_SpinWin = 0;
    int m_JackpotTier = 0;  // 3 to 5, 0 for none
    int m_JackpotDiamondMultiple = 1;
    int m_LineTier = 0;             // of the line being read, 0 for none
    int m_LineDiamondMultiple = 1;  // of the diamond that leads its jackpot
    int m_ScatterCount = 0;
    bool m_ScatterBonus = false;  // this spin triggered free spins
    // Each cell's record of what its symbol added to the lines it multiplied, and which lines; made once.
    slot::MultiWildRecords m_MultiWildInfo{};
    std::array<std::array<Money, kRows>, kReels> m_MultiShares{};
    std::vector<slot::Cell> m_MultiCells;  // those that added something, reel by reel and bottom up
    bool m_HasMultiCells = false;
    int m_LastStoppedCount = 0;  // the count of reels still moving that greets next; 4 as a spin starts
    Money m_DisplayTotal = 0;

    // Pumping
    bool m_IsPumping = false;
    bool m_BigWinOutlastsBalance = false;  // the popup still stood as the big win was credited
    bool m_IsPaused = false;               // from a big win until its credit
    // The spin ended at a look for the big win's popup after the first, a call that comes after the frame's
    // steps: a free-spin script it starts first counts in the next frame.
    bool m_IsEndLate = false;
    Money m_PumpingAmount = 0;
    Money m_PumpingStep = 0;
    int m_PumpingFrame = 0;
    int m_CoinSoundId = CSoundBase::kNoSound;
    int m_CoinSoundRepeat = 0;

    // The screen
    engine::Node* m_OverlayLayer = nullptr;  // the pumping diamonds
    engine::Node* m_EffectLayer = nullptr;   // scatter appear and hit lights
    std::array<std::array<CSlotIcon*, kRows>, kReels> m_ScatterAppear{};
    std::array<std::array<CSlotIcon*, kRows>, kReels> m_HitLight{};
    CSlotIcon* m_PumpingIcon = nullptr;
    engine::Node* m_PayoutEffect = nullptr;
    CVMMoneyObject* m_BetLabel = nullptr;
    CVMMoneyObject* m_TotalBetLabel = nullptr;
    std::array<CVMMoneyObject*, kTierCount> m_TierLabels{};
    std::array<CVMMoneyObject*, kTierCount> m_BonusTierLabels{};
    engine::Node* m_PartyBanner = nullptr;
    bool m_PartyNextPicture = false;
    engine::Node* m_WinnerBanner = nullptr;
    int m_WinnerIndex = 0;  // the tier under the banner
    engine::Node* m_HitImage = nullptr;
    engine::Node* m_NormalFrame = nullptr;
    engine::Node* m_BonusFrame = nullptr;
    engine::Node* m_Opening = nullptr;
    engine::Node* m_JackpotBar = nullptr;
    engine::Node* m_IconEffect = nullptr;
    engine::Node* m_ReelEffect = nullptr;
    engine::Sprite* m_Congratulation = nullptr;
    CVMMoneyObject* m_CongratulationNum = nullptr;

private:
    // A step's count in the frame in which it is handed over: it starts at 1 and counts that frame too.
    static constexpr int kFirstFrame = 2;
    static constexpr float kTierRise = 5;  // over the bottom of a tier's place
    static constexpr float kBetDigitsRise =
        4;  // over the bottom of a bet's box: its digits stand in its middle

    void ShowAmount(CVMMoneyObject& label, Money amount, std::string_view place, float rise,
                    bool right = false) const;
    // The middle and the lowest tier stand right-aligned in their places, on both screens.
    static bool isRightAligned(int index) { return index > 0; }
    CVMMoneyObject* TierLabel(int index) const;
    void ShowTierLabels();
    engine::Vec2 Box(std::string_view name) const { return m_Layout.box(name).center(); }
    std::array<Money, kTierCount> TierAmounts() const;
};

}  // namespace zuveroruridido
