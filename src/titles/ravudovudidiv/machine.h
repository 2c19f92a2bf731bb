// The Ravud Ovudidiv machine: nine one-symbol cells that spin and stop one by one, pigs counted anywhere for
// a fixed pay and five jackpot tiers, a red pig's respin that holds every pig, and bonus spins with ribbon
// pigs held on the diagonal. Each spin's result is shown as a queue of timed steps.
#pragma once

#include "engine/log.h"
#include "slot/depths.h"
#include "slot/direction_steps.h"
#include "slot/individual_reels.h"
#include "slot/title.h"
#include "titles/ravudovudidiv/rules.h"

namespace ravudovudidiv {

const slot::Title& title();

// The pigs' overlays and their ribbons stand with the line numbers, under the front picture and the panel's
// digits; at one depth what comes later draws over.
enum Depth {
    kLineNumbers = slot::kReelsDepth + 1,
    kOverlays = kLineNumbers,
    kRibbons = kOverlays,
    kPanel,
    kPanelText,
    kWinnerFrame = kPanel - 1,  // over the front picture and what it holds, under the front overlay
    kPopups = slot::kWinEffectDepth,
    kRespinBanner = kOverlays,  // over the pigs and their ribbons, under the front picture
    kLines = slot::kOverCabinetDepth,
};

// A pig plays its win from two sheets, NAME_00 and NAME_01: the first's three pictures once, then the second.
inline constexpr int kPigHitFirstFrames = 3;

using CRavudOvudidivSingleReelInfo = CSingleReelInfo;
using CRavudOvudidivSingleReel = CSingleReel;

// The nine cells, numbered from the top left row by row; a cell that holds a pig stands still.
class CRavudOvudidivIndividualReels : public CIndividualReels {
public:
    // A cell at a strip's start shows that strip's second symbol, the middle one of the start's three.
    static constexpr int kStartShown = 1;

    using CIndividualReels::CIndividualReels;
    static engine::Ref<CRavudOvudidivIndividualReels> create(ISlot& slot,
                                                             const std::vector<CSingleReelInfo>& infos);

    // Hands each cell its pig (0: none) and draws the cells at rest at their strips' start, or only the pig
    // cells.
    void initReels(const Cells& pigs, bool onlyPigCells);
    void SetRespinPig(int cell, int pig) { reel(cell).setHeldSymbol(pig); }
    void allIconBright();
    void StopReelAni() { StopReelByLabel(); }
    // Moves every spinning cell on by a fresh draw; their new rests in `rests`.
    void ControlNextRetry(slot::Stops& rests) { ControlNextRetryApply(rests); }
    // Cells are numbered from 1 here.
    void ClearReel(int cell);
};

// Between the framework and the title: what the cells write.
class IRavudOvudidivSlot : public ISlot {
public:
    using ISlot::ISlot;
    // The cells' symbols as they stand.
    Cells CellWindow() const;
};

class CRavudOvudidiv : public IRavudOvudidivSlot {
public:
    ~CRavudOvudidiv() override { engine::logInfo("~CRavudOvudidiv()"); }
    // The steps of the presentation.
    enum Direction {
        kBasePayout,
        kPiggyDelay,
        kPiggyPayout,
        kPigMoney,
        kLatePigMoney,
        kJackpotPopup,
        kTotalPayout,
        kCredit,
        kRespinWait,
        kRespinStart,
        kRespinRedPig,
        kRespinRibbon,
        kRespinPopup,
        kRespinSpin,
        kBonusWait,
        kBonusStart,
        kBonusScatter,
        kBonusScatterStop,
        kBonusOpening,
        kBonusPigs,
        kBonusRibbon,
        kBonusRun,
        kBonusClosing,
        kBonusEnd,
        kBonusNothingWon,
        kBonusEnded,
        kFinish,
    };

    using IRavudOvudidivSlot::IRavudOvudidivSlot;

    // A machine of this title, made and set up.
    static engine::Ref<CRavudOvudidiv> create(const slot::Title& own = title()) {
        return slot::opened<CRavudOvudidiv>(own);
    }
    // The room opened, then the title's values and its screen: its name, game type and folder come from its
    // row of the catalogue.
    void init() { IRavudOvudidivSlot::init(); }

    // machine.cpp
    void InitVal() override;
    void InitPost() override;
    void setIndividualReels();
    void InitWinLinePosition();
    // On the screen.
    engine::Vec2 CellCentre(int cell) const;
    slot::Cell LayoutCell(int cell) const;
    // A point of the machine layer in the front picture's own space.
    engine::Vec2 OnFront(engine::Vec2 at) const;
    void UpdateReelArray() override;
    // The cells move, show and stop themselves.
    void GenerateNextReel() override {}
    void StoppedSpin() override {}
    void DisplayReel(const Stops& /*stops*/, const Offsets& /*offsets*/) override {}
    void SetLineIndicator() override {}
    void SetWinLinePosition() override {}
    void DrawBettingLine(int line) override;
    void ClearBettingLine() override;
    void OnEnterFrame() override;
    // While a popup is open: whether the steps wait for it.
    bool HoldsSteps() const;
    bool IsCanSpin() const;
    void OnSpinClick() override;
    void OnAutoPlayClick() override;
    bool IsCanAutoRun() override;
    void CheckButtonStatus() override;
    bool RunReel() override;
    void InitRandomPigSeed() override;
    void StoppedSpinAt(int cell) override;
    void CheckScatterApper(int cell);
    void UpdateBetLineCount() override;
    // A new bet's share of the jackpot shows over the top of the grid, clear of the win counter.
    void OnUpdateBet() override;
    void setBetBtn(engine::Object* item) override;
    void PlaceJackpotHint();
    std::string CurrentFeature() const override;
    bool IsAtRest() const override;

    // steering.cpp
    void GeneratePredictionReel(Stops& rests) override;
    bool ControlJackpotRetry(Stops& rests) override;
    void ControlWinningRate(Stops& rests) override;
    bool CheckIfJackPot(const Stops& rests) override;
    bool CheckIfHitReel(const Stops& rests) override;
    bool CheckIfFreeSpin(const Stops& rests) override;
    bool CheckIfHitReelExt(const Stops& rests) override { return CheckIfHitReel(rests); }
    bool CheckIfFreeSpinExt(const Stops& rests) override { return CheckIfFreeSpin(rests); }

    // payout.cpp
    // The symbols of the line's three cells.
    std::array<int, 3> GetPayLine(int line) const;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    static bool CheckNoPaySymbol(int code) { return isPig(code); }
    Money CalculatePig();
    int GetJackpotCount() const;
    int GetScatterCount() const { return scatterCount(CellWindow()); }
    void SetPigList();
    static Money GetJackpotPayout(int pigs) { return pigPay(pigs); }
    void displayDirections();
    void initDirections();
    void DisplayBasePayout();
    void DisplayPiggyPayout();
    void CheckMultiAdjust();
    // The step that counts the pig money in: a frame later after a line win's wait.
    int PigMoneyStep() const { return m_LineWin > 0 ? kLatePigMoney : kPigMoney; }
    void calCoinDesc();
    void IncreaseMultiMoney();
    void DisplayPigMoneyEnd();
    void DisplayTotalPayout();
    // The win counter where its plate hides the fewest of the counted pigs and the lines' cells.
    void keepWinClearOfPigs();
    void RunMoneyShow();
    void UpdateDisplayBalance();

    // respin.cpp
    // The red pig's step: as long as its animation, or the longer time when it shows none.
    static constexpr int kRedPigTicks = 33;
    static constexpr int kRedPigFallbackTicks = 40;
    // The respin's picture stands this long; without it the cells spin again at once.
    static constexpr int kRespinPopupTicks = 100;
    bool IsRespin() const;
    void CheckRespin();
    // For a step that waits until auto-play's delay has passed since the total showed: true, the step held,
    // while it has not. The respin waits for more than the delay, the bonus for the delay itself.
    enum class Passed { MoreThanTheDelay, TheDelay };
    bool HoldsForAutoDelay(int step, Passed passed = Passed::MoreThanTheDelay);
    void EndRedPigStep();
    void EndRespinPopupStep();
    // The step machine of the respin, one step a call.
    void ProcessRespin();
    void SetRespinStep(int step);
    void InitRespin();
    void PlayRedPigAnimation();
    void PlayRedRibbonAnimation();
    void ShowRespinPopup();
    void ClearRespinPopup();

    // bonus.cpp
    void CheckBonusSpin();
    // The step machine of the bonus spins, one step a call.
    void ProcessBonusSpin();
    void SetFreeSpinStep(int step);
    void InitBonusSpin();
    // A bonus step that its picture ends: at its own length while the picture shows, `longer` ticks later
    // without it.
    void EndShownBonusStep(int id, bool shown, int longer, int nextStep);
    bool ShowsYellowPig() const;
    void SetBonusSpinText(int count);
    void ShowScatterSymbol();
    void ShowScatterSymbolStop(bool animate);
    void AddBlockLayer();
    void ShowBonusSpinOpening();
    void ClearBonusSpinOpening();
    void displaySampleReel(bool unused);
    void DisplayFreeSpinPig(bool animate);
    void DisplayFreeSpinRibbon(bool animate);
    void ShowBonusSpinClosing(Money total);
    void ClearBonusSpinClosing();
    void ClearBonusSpinClosingForMemory();

    // jackpot.cpp
    int SetJackpotValue() override;
    // The five tier amounts: each the pigs' fixed pay and its tier's value.
    void ShowTierValues();
    slot::WonJackpot ProcessJackpotWin();
    // The popup of the tier won: its share and the pigs' fixed pay, and My Pot for nine pigs.
    void shareTierJackPot(Money amount, int tier, int) override { sharePiggyJackpotPopup(amount, tier); }
    void sharePiggyJackpotPopup(Money amount, int tier) { OpenTierJackpot(amount, tier); }
    void DisplayJackpotWin() override;
    void OnJackPotClose() override;
    void ShowJackpotWinner(int pigs);
    void HideJackpotWinner();
    void PlayWinner();
    void HideWinner();
    void CheckJackpotParty();
    void InitJackpotPartyUI(int state);
    void PlayJackpotParty();
    void HideJackpotParty();
    void refreshJackpotTooltip() override {}

    // effects.cpp
    void DisplayPigAppearEffect(int cell, int code);
    void DisplayPigEffect(int cell, int code, bool animate);
    void DisplayPigEffectForScatter(int cell, int code, bool animate);
    void DisplayPigEffectArray(bool dim);
    void SetJackpotEffect(bool animate);
    void DisplayJackpotEffect();
    void DisplayJackpotEffectAllDim();
    void DisplayYellowRibbonPigEffect(int cell, bool animate);
    void DisplayRedRibbonEffect(int cell, bool animate, bool dim);
    void DisplayYellowRibbonEffect(int cell, bool animate, bool dim);
    void StopAniPigEffect(int cell, int code);
    void ClearEffect();
    void ClearEffectForMemory();
    static void removeCache(const std::string& folder, const char* name);
    engine::Ref<CSlotIcon> GetIconObjectByIDExt(int code, bool hit) override;
    void ChangeColorTranform(CSlotIcon* icon, bool bright) override;
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override;
    void PlayNormalBGM();
    void PlayBonusOpeningSound();
    void PlayBonusBGM();
    void PlayBonusEndingSound();
    void StopBGM();
    void PlayReelSpinSound(bool respin);
    void PlayAppearPiglSound() { PlaySound("snd_symbol_pig.mp3"); }
    void PlayAppearRedPigSound() { PlaySound("snd_symbol_pig_red.mp3"); }
    void PlayAppearYellowPigSound() { PlaySound("snd_symbol_pig_yellow1.mp3"); }
    void PlayAppearYellowPig3ComboSound() { PlaySound("snd_symbol_pig_yellow2.mp3"); }
    void PlayRedRibbonSound() { PlaySound("snd_pig_red_ribbon.mp3"); }
    void PlayRespinPopupSound() { PlaySound("snd_text_respin.mp3"); }
    void PlayYellowPigJumpSound() { PlaySound("snd_symbol_pig_yellow_jump.mp3"); }
    void PlayYellowRibbonSound() { PlaySound("snd_pig_yellow_ribbon.mp3"); }
    void PlayPayoutSound() { PlaySound("snd_coin_x.mp3"); }
    void PlayJackpotCoinUpSound() { PlaySound("snd_coin_x.mp3"); }
    void PlayJackpotWin5to8Sound() { PlaySound("snd_payout_5-8hit.mp3"); }
    void PlayPig9HitPayoutSound() { PlaySound("snd_9hit_payout.mp3"); }

    CRavudOvudidivIndividualReels* m_CellReels = nullptr;
    slot::DirectionSteps m_Directions{{.pausesUnderPopup = true, .countsInTableOrder = true}};
    std::array<int, kCells> m_CellStopped{};
    Cells m_PigList{};
    Cells m_LastCellPigs{Pig, Pig, Pig, Pig, Pig, Pig, Pig, Pig, Pig};
    Cells m_CellPigSeeds{Pig, Pig, Pig, Pig, Pig, Pig, Pig, Pig, Pig};
    std::array<int, 14> m_PigSeedTable = kPigSeedTable;
    bool m_SeedsDrawn = false;
    bool m_Scored = false;
    slot::Tiers m_TierValues{};  // of the bet, the top tier (nine pigs) first

    Money m_LineWin = 0;
    Money m_PigWin = 0;
    Money m_TotalWin = 0;
    Money m_ShownWin = 0;
    Money m_PendingPigMoney = 0;
    std::uint64_t m_CreditDue = 0;  // the frame of the credit's step, the total's own and so many more
    Money m_PigMoneyQueued = 0;     // for the count-up, once the pigs have been shown
    Money m_CountStep = 0;
    int m_CountSoundTick = 1;
    int m_JackpotPigCount = 0;
    int m_PigCount = 0;
    int m_ScatterCount = 0;
    int m_WonTier = net::kNoJackpotTier;
    bool m_RespinPending = false;
    bool m_AutoPlayBeforeRespin = false;
    bool m_BonusPending = false;
    bool m_BonusEndPending = false;
    bool m_BonusTriggered = false;
    int m_BonusSpinsAwarded = 0;
    int m_RespinStep = 0;
    int m_RespinFrame = 0;  // ticks counted by a step that watches its picture
    int m_BonusStep = 0;
    int m_BonusFrame = 0;  // the bonus step's ticks past its own length
    int m_YellowAppearCount = 0;
    int m_RedAppearCount = 0;
    int m_RedPigCell = -1;
    int m_YellowPigCell = -1;
    int m_PartyStateShown = 0;
    int m_PartyBlinkCount = -1;
    bool m_PartyFrameFlag = true;
    bool m_WinnerShown = false;

private:
    // What the strips in play were filled for.
    struct StripsFor {
        bool bonus = false;
        Cells pigs{};
        bool operator==(const StripsFor&) const = default;
    };
    std::optional<StripsFor> m_StripsFor;

    Cells CellsAt(const Stops& rests) const;
    slot::Outcome RetryOutcome(Stops& rests);
    void PlaySound(const char* name) const { PlayInstanceSound(name); }
    CSlotIcon* Overlay(engine::Ref<CSlotIcon> icon, CSlotIcon*& slot, engine::Vec2 at, int depth);
    void RemoveOverlay(CSlotIcon*& slot);
    engine::Ref<CSlotIcon> FeaturePig(int code) const;
    // A pig's win picture, tagged by its colour.
    engine::Ref<CSlotIcon> HitPig(int code) const;
    CSlotIcon* DrawPig(int cell, int code, engine::Ref<CSlotIcon> picture);
    CSlotIcon* DrawHitPig(int cell);
    void ShowWinPicture(CSlotIcon& icon, int code, int picture) const;
    void BeginRespinStep(int step);
    void StartRespin();
    void FinishSpin();
    void RunBonusSpins();
    void EndSpinNow();
    void BeginFreeSpinStep(int step);
    void ClearBonus();
    void FinishBonus();

public:
    std::array<CSlotIcon*, kCells> m_PigOverlays{};
    std::array<CSlotIcon*, kCells> m_RedRibbons{};
    std::array<CSlotIcon*, kCells> m_YellowRibbons{};
    std::array<CVMMoneyObject*, slot::kJackpotTiers> m_TierValueTexts{};  // the top tier first
    std::array<engine::Vec2, 40> m_LineNumberPositions{};
    engine::Sprite* m_AnyPaySprite = nullptr;
    engine::Sprite* m_FrontOverlay = nullptr;
    engine::Sprite* m_WinnerFrame = nullptr;
    engine::Sprite* m_WinnerLabel = nullptr;
    engine::Sprite* m_WinnerArrow = nullptr;
    CObjectSlot* m_PartySign = nullptr;
    engine::Animation* m_RespinPopup = nullptr;   // the RESPIN! banner while it stands
    engine::Animation* m_BonusOpening = nullptr;  // the opening while it stands
    engine::Sprite* m_BlockLayer = nullptr;
    engine::Sprite* m_Congratulations = nullptr;
    CVMMoneyObject* m_BonusTotal = nullptr;
    CVMMoneyObject* m_BetMoney = nullptr;
    CVMMoneyObject* m_TotalBetMoney = nullptr;
};

}  // namespace ravudovudidiv
