// The Zedi Dare machine: five columns that spin one by one, with chances that steer some of them, coin
// awards counted into the win, and free spins whose wins gather in a bonus pot.
#pragma once

#include "engine/log.h"
#include "slot/depths.h"
#include "slot/individual_reels.h"
#include "slot/rules/multi_wild.h"
#include "titles/zedidare/rules.h"

namespace zedidare {

const slot::Title& title();

// On the cabinet: the top panel over the reels' frame, with its ladder, its bonus text and the coins' rung
// and hit in the order they come; the spins left over them; the digits with the texts, the coin award's
// count and the award board over them; the pot and the bonus clips with the win's.
enum Depth {
    kPanel = slot::kReelsDepth + 1,
    kSpinsLeft,
    kNumbers = slot::kTextDepth,
    kCoinAwardClips = kNumbers,
    kAwardBoard = kNumbers,
    kClips = slot::kWinEffectDepth
};

class CZediDare : public CSlotBaseExt30r40 {
public:
    ~CZediDare() override { engine::logInfo("~CZediDare()"); }
    using CSlotBaseExt30r40::CSlotBaseExt30r40;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CZediDare> create(const slot::Title& own = title()) {
        return slot::opened<CZediDare>(own);
    }

    // machine.cpp
    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    void SetLineIndicator() override {}
    void SetWinLinePosition() override {}
    void GenerateNextReel() override {}
    void DisplayReel(const Stops& /*stops*/, const Offsets& /*offsets*/) override {}
    // The columns end the spin themselves, one by one (StoppedSpinAt).
    void StoppedSpin() override {}
    // No column is forced onto a stop from outside its own chances.
    void setCoercionReel(int /*reel*/, int /*value*/, Stops& /*targets*/) override {}
    void DrawBettingLine(int /*line*/) override {}
    void ClearBettingLine() override {}
    void OnEnterFrame() override;
    void OnSpinClick() override;
    void OnAutoPlayClick() override;
    void CheckButtonStatus() override;
    void UpdateBetLineCount() override;
    int SetJackpotValue() override;
    bool RunReel() override;
    void RunReels() override { RunReel(); }
    int getBonusMode() override { return m_FreeSpinMode; }
    void StoppedSpinAt(int reel) override;
    void OnMaxBetClick();
    bool IsUpdateBet() const;
    void onTouchEnded(const engine::Touch& touch) override { ccTouchesEnded(touch); }
    // A tap on the bet area opens or closes the bet list; a drag up or down on the reels spins.
    void ccTouchesEnded(const engine::Touch& touch) { CSlotBaseExt30r40::onTouchEnded(touch); }
    static bool checkInNoPaySymbolList(int symbol) { return kNoPay.contains(symbol); }
    static bool checkInWildSymbolList(int symbol) { return kWilds.contains(symbol); }
    static bool checkInMultiplySymbolList(int symbol) { return kMultipliers.contains(symbol); }
    std::string CurrentFeature() const override;
    std::string ShownFeature() const override;

    // chances.cpp: steering and the chances, on where the columns will rest
    void GeneratePredictionReel(Stops& rests) override;
    bool CheckIfJackPot(const Stops& rests) override;
    bool CheckIfFreeSpin(const Stops& rests) override;
    bool CheckIfHitReelExt(const Stops& rests) override { return CheckIfHitReel(rests); }
    bool CheckIfFreeSpinExt(const Stops& rests) override { return CheckIfFreeSpin(rests); }
    bool CheckIfSevenChance(const Stops& rests) const;
    bool CheckIfBonusChance1(Stops& rests) const;
    bool ControlJackpotRetry(Stops& rests) override;
    void ControlWinningRate(Stops& rests) override;
    bool IsControlWinningRate() override;
    void CalculateReelChance(Stops& rests);
    void CancleReelChance();
    void RunReelChance();
    void CalculateReelRespinDelay();
    bool checkSevenChance(int reels);
    bool checkBonusEnterChance1();
    void sevenChance4Respin();
    void sevenChance5Respin();
    void playReelSlowSound();

    // payout.cpp
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    bool CalculateJackpot() const;
    void CalculateScore() override;
    // A record per cell for multiplying wilds, as the bonus-layer machines keep; this machine pays a line's
    // multipliers straight into its win and shows no cell's share, so nothing reads them back.
    void createHitMultipleInfoList();
    void multipleInit();
    void clearHitMultipleInfoList();
    bool CalculateScatterSymbol();
    int getScatterCount() const { return payRowCoins(m_Window); }
    void DisplayBasePayout();
    void CalculateTotalPayout();
    void DisplayTotalPayout();
    void CalculateExtraHit();
    void popup_ShareBigHit();
    bool popup_ShareBigHit_Check() const;
    void ProcessBigWinBalance();
    void DelayDisplayBalance() { SettleWin(); }
    void OnJackPotClose() override;
    void playWinSound();

    // coins.cpp
    int Scatter_CountFunc(int reels) override;
    void EnableScatterEffect(int reel, int count) override;
    void ZediDare_CountFunc();
    void ZediDareAppearCountFocus();
    void ZediDareAppearReset();
    // The clean-ups of the layers over the columns at each spin start. Nothing lands on a multi or directed
    // layer on this machine, none is held on a fixed one, and its columns leave the second symbol layer
    // empty, so they find nothing.
    void clean_MultiReelLayer() {}
    void clean_FixedSymbol() {}
    void clean_DirectedReelLayer() {}
    void clean_DisplayReel2();
    // Nothing is held on a fixed layer over these columns, so there is nothing to copy into the window.
    void FixedIconPasteToPlayLines() {}
    void ZediDareAppearHide();
    CSlotIcon* createZediDareAppearEffect(int coins);
    void createCoinHitEffect();
    void showCoinHitEffect(int coins);
    void removeCoinHitEffect();
    void removeCache(const std::string& folder, const std::string& name);
    void DisplayAddCoin();
    void AddCoinEffect();
    void DisplayZeroPayout();
    void calCoinDesc();
    void IncreaseAddTakeMoney();
    void onAddTakeMoneyEnterFrame();
    void AddCoinEffectSoundOnce();
    void playSoundAllWinCoinLast();
    void createAddTakeEffectClip();
    void showAddTakeEffectClip();
    void hideAddTakeEffectClip();
    void createAddTakeEffectEndClip();
    void showAddTakeEffectEndClip();
    void hideAddTakeEffectEndClip();

    // free_spins.cpp
    bool checkScatterBonusProcess();
    void scatterBonus_Process();
    void bonusModeEffect();
    void hideNormalUI();
    void showBonusOpening();
    void playBonusOpeningSound();
    void hideBonusOpening();
    void removeBonusOpening();
    void playBonusScreen();
    void changeBonusScreen(bool bonus);
    void createScreenClipBonusText();
    void removeScreenClipBonusText();
    void showBonusSpinLeft();
    void bonusReelReady();
    void showBonusUI();
    void bonusModeStart();
    void DisplayEnterBonusMode() override;
    bool checkScatterAddBonusProcess();
    void scatterAddBonus_Process();
    void addBonusFreespins();
    void showBonusExtraSpin();
    void hideBonusExtraSpin();
    void removeBonusExtraSpin();
    void bonusReelResume();
    void BonusPotAdd();
    void endBonusPotAdd();
    bool checkBonusFinish();
    void bonusModeFinish();
    void hideBonusUI();
    void makeBonusAwardBoard();
    void showBonusAwardBoard();
    void showBonusTotalAward();
    void hideBonusTotalAward();
    void hideBonusAwardBoard();
    void removeBonusAwardBoard();
    void returnNormalUI();
    void showNormalUI();
    void setNormalUI();
    void unHideUI();
    void normalModeStart();
    static void OnDelayMemoryClear();

    CIndividualReels* m_IndividualReels = nullptr;
    std::array<int, kReels> m_ReelStopCount{};
    bool m_ReelChance = false;
    bool m_HoldsPlanned = false;  // columns will be held, so a tap must not hurry them
    int m_SevenChanceStep = 0;
    bool m_SevenChance4Respin = false;
    bool m_SevenChance5Respin = false;
    bool m_WildChance = false;
    bool m_BonusEnterChance1 = false;
    bool m_BonusEnterChance2 = false;
    bool m_BonusEnterChance3 = false;
    int m_ReelChanceDelay = 0;

    slot::MultiWildRecords m_HitMultipleInfo{};
    Money m_TotalPayout = 0;
    Money m_BasePayout = 0;  // the line pays before their multipliers
    int m_CoinAwardCount = 0;
    Money m_CoinAward = 0;
    int m_ZediDareCount = 0;
    int m_ZediDareShownCount = 0;
    Money m_ShownPayout = 0;
    Money m_AddTakeRemain = 0;
    Money m_AddTakeStep = 0;
    bool m_AddTakeRunning = false;
    int m_AddCoinSoundCountdown = 0;
    int m_ScatterState = 0;  // 1: free spins won, 2: extra spins won
    int m_ScatterCount = 0;
    int m_BonusRetriggerCount = 0;
    Money m_ProfessionalBaseBet = 24'000;
    bool m_FramePaused = false;  // while a big win is announced, until its balance shows
    CVMMoneyObject* m_BonusPotMoney = nullptr;
    const std::string m_BonusFolder =
        m_Folder + "/bonus";  // the top panel's, the coins' and the ladder's art

protected:
    CVMMoneyObject* m_LineBetMoney = nullptr;
    CVMMoneyObject* m_JackpotMoney = nullptr;
    CVMMoneyObject* m_TotalBetMoney = nullptr;
    CVMButton* m_MaxBetButton = nullptr;
    CSlotIconCcbi2* m_BonusOpeningClip = nullptr;
    CSlotIconCcbi2* m_BonusCoinClip = nullptr;
    CSlotIconCcbi2* m_BonusExtraSpinClip = nullptr;
    engine::Node* m_AwardBoard = nullptr;
    CSlotIconCcbi2* m_AwardBoardIn = nullptr;
    CSlotIconCcbi2* m_AwardBoardCongratulations = nullptr;
    CVMMoneyObject* m_AwardBoardMoney = nullptr;

private:
    void BuildTopPanel();
    void setIndividualReels();
    // Where a column resting at `rest` shows each row, on the strips in play.
    slot::Window RestingWindow(const Stops& rests) const { return m_ReelArray.window(rests, kRows); }
    slot::Window StoppedWindow() const;
    // The jackpot's search draws a chance with every re-draw; the win rate's re-draws draw none.
    enum class Redraw { WithChance, Plain };
    slot::Outcome RetryOutcome(Stops& rests, Redraw redraw);
    void ApplyRetriggerLimit(Stops& rests);
    bool IsHoldPlanned(const Stops& rests) const;
    void LightCoins();
    CSlotIcon* CreateCountClip(const char* name);
    void HideCountClip(CSlotIcon*& clip, const char* name);
    void FinishSpin();
    // A clip of the free spins in `clip`'s place, over the top panel, started.
    void ShowClip(CSlotIconCcbi2*& clip, const std::string& name, engine::Vec2 offset);
    engine::Vec2 PanelPoint(engine::Vec2 offset = {}) const;
    engine::Ref<CSlotIconCcbi2> Clip(const std::string& name, engine::Vec2 offset) const;

    engine::Sprite* m_NormalBg = nullptr;
    engine::Sprite* m_NormalText = nullptr;
    engine::Sprite* m_BonusText = nullptr;
    CSlotIcon* m_ZediDareAppearEffect = nullptr;
    CSlotIcon* m_CoinHitEffect = nullptr;
    CSlotIcon* m_AddTakeEffectClip = nullptr;
    CSlotIcon* m_AddTakeEffectEndClip = nullptr;
    bool m_AwardShown = false;  // the award board's total has come and gone
    int m_ReelFastSoundId = CSoundBase::kNoSound;
    int m_ScatterSoundId = CSoundBase::kNoSound;
    int m_AddCoinSoundId = CSoundBase::kNoSound;
    bool m_ReelSlowMusic = false;
    bool m_SpinEnded = true;
    bool m_MaxBetRests = false;  // while the free spins run by themselves
};

}  // namespace zedidare
