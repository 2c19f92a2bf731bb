// The Dudovuzi Rarur machine: five columns that spin one by one, chance spins that steer some of them, a
// five-tier jackpot won by jackpot symbols anywhere, and free spins whose wins are all multiplied. Each
// spin's result is shown as a queue of timed steps.
#pragma once

#include "slot/depths.h"
#include "slot/direction_steps.h"
#include "slot/individual_reels.h"
#include "slot/observers.h"
#include "titles/dudovuzirarur/rules.h"

namespace dudovuzirarur {

const slot::Title& title();

enum Depth {
    // The video frames, and over them the fires at the sides, a free spin's multiplier's and the intro's.
    kPanel = slot::kReelsDepth + 1,
    kPanelText,                       // the labels, and a free spin's multiplier texts
    kJackpotList = slot::kTextDepth,  // the jackpot list with its tiers' values and winners
    kSideEffects = slot::kTextDepth,  // the fires that close a spin or an intro, and the pumping multiplier
    kIntro,
    kMoneyBackground = slot::kWinEffectDepth,
};

// What the effect animations call back with when they end.
class ICallback {
public:
    virtual ~ICallback() = default;
    virtual void callbackBasic(int id) = 0;
    virtual void callbackOnOff(int id, bool on) = 0;
};

// The values that the spin, the score and the steps of the presentation hand on to one another.
class CBurstingLogicController {
public:
    // At every spin's start; the run lock and the chance stay.
    void initValues() {
        *this = CBurstingLogicController{.m_IsRunLock = m_IsRunLock, .m_RandChance = m_RandChance};
    }

    void setScatterIntroStatus(bool on) { m_IsScatterIntro = on; }
    bool isScatterIntroStatus() const { return m_IsScatterIntro; }
    void setWinStatus(bool on) { m_IsWin = on; }
    bool isWinStatus() const { return m_IsWin; }
    void setRunLock(bool on) { m_IsRunLock = on; }
    bool isRunLock() const { return m_IsRunLock; }
    void setRandChance(int kind) { m_RandChance = kind; }
    int getRandChance() const { return m_RandChance; }
    void setCurScatterCount(int spins) { m_CurScatterCount = spins; }
    int getCurScatterCount() const { return m_CurScatterCount; }
    void setRunningAward(Money award) { m_RunningAward = award; }
    Money getRunningAward() const { return m_RunningAward; }
    void setRunningJackpotAward(Money award) { m_RunningJackpotAward = award; }
    void setJackpotAward(Money award) { m_JackpotAward = award; }
    Money getJackpotAward() const { return m_JackpotAward; }
    void setMultiAward(Money award) { m_MultiAward = award; }
    void setTotalAward(Money award) { m_TotalAward = award; }
    Money getTotalAward() const { return m_TotalAward; }
    void setNormalTotalAward(Money award) { m_NormalTotalAward = award; }
    Money getNormalTotalAward() const { return m_NormalTotalAward; }
    void setOriginNormalAward(Money award) { m_OriginNormalAward = award; }
    Money getOriginNormalAward() const { return m_OriginNormalAward; }
    void setUnderJackpotAward(Money award) { m_UnderJackpotAward = award; }
    Money getUnderJackpotAward() const { return m_UnderJackpotAward; }

    bool m_IsScatterIntro = false;
    bool m_IsWin = false;
    bool m_IsRunLock = false;
    int m_RandChance = 0;  // the chance kind of the spin
    int m_CurScatterCount = 0;
    Money m_RunningAward = 0;  // the line pays before the wilds' multipliers
    Money m_RunningJackpotAward = 0;
    Money m_JackpotAward = 0;
    Money m_MultiAward = 0;
    Money m_TotalAward = 0;
    Money m_NormalTotalAward = 0;
    Money m_OriginNormalAward = 0;
    Money m_UnderJackpotAward = 0;  // the jackpot symbols' pay below a tier
};

// A column of five cells, rows 0 and 4 outside the window: it winds up before it runs, hides its jump, and
// lands with the bonus stop sound when a chance is for it.
class BurstSingleReel : public CSingleReel {
public:
    // A column's own stagger until the title installs its own.
    static constexpr std::array kColumnFreeMoves{30, 37, 4, 11, 18};

    // Null when init() fails.
    static engine::Ref<BurstSingleReel> create(ISlot& slot, int reel, int lastStopOrder,
                                               const slot::SingleReelLook& look) {
        auto column = engine::make<BurstSingleReel>(slot, reel, lastStopOrder, look);
        return column->init() ? column : nullptr;
    }

    BurstSingleReel(ISlot& slot, int reel, int lastStopOrder, const slot::SingleReelLook& look)
        : CSingleReel(slot, reel, lastStopOrder, look) {
        setReelFreeMoveNum(kColumnFreeMoves);
    }

    // A forced column comes to rest this many positions after its target, whether or not it also waits a
    // whole turn of the strip.
    static constexpr int kRestAfterTarget = 12;

    // Starts the count over so as to rest kRestAfterTarget positions after `target`.
    void controlStartIndex(int target) {
        CSingleReel::controlStartIndex(target + kRestAfterTarget - kRestAfterPrediction - kStopMargin);
    }
    // Every icon stops; the jackpot and scatter symbols on their first frame.
    void stopInSprite();
    // The scatters and the jackpot symbols in the window show their last frame. Each is the icon drawn in
    // its own row: the second strips' centre column holds two scatters four positions apart, so the scatter
    // placed last may stand above the window while the landed one is in it.
    void stopOnScatterSymbol();
    CSlotIcon* stopOnJackpotSymbol();
    // An index of the strip, brought back onto it.
    int getIdxFilter(int index) const { return slot::wrap(index, kStripLength); }

private:
    CSlotIcon* StopWindowSymbol(int symbol, int frame);
};

// The five columns, with the chances that this title forces on them.
class BurstIndividualReels : public CIndividualReels {
public:
    using CIndividualReels::CIndividualReels;
    static engine::Ref<BurstIndividualReels> create(ISlot& slot, const std::vector<CSingleReelInfo>& infos);

    BurstSingleReel& column(int index) const { return static_cast<BurstSingleReel&>(reel(index)); }
    // Every column starts its count over to rest kRestAfterTarget positions after its target; columns 1 and
    // 3 land first, while the others first turn a whole strip at two frames a step: the wild chance.
    void wildChanceTwoFour(const slot::Stops& targets) { forceChance({1, 3}, targets); }
    // The same with the centre column landing first: the jackpot chance.
    void jackpotChanceCenter(const slot::Stops& targets) { forceChance({2}, targets); }
    // The columns stop together, a step or two apart.
    void allStopBonusChance() { BonusEnterChance3(); }
    // The columns that a chance is for land with the bonus stop sound.
    void setSpecialStopSound(int kind);
    void allStopInSprite();
    // Every column in fast mode: the quick stop.
    void setFastSpin() { CIndividualReels::setFastSpin(); }
    // Moves every column on by a fresh draw; their new predicted tops in `tops`.
    void ControlNextRetry(slot::Stops& tops) { ControlNextRetryApply(tops); }
    void stopOnIdxScatterSymbol(int index) { column(index).stopOnScatterSymbol(); }
    void stopOnIdxJackpotSymbol(int index) { column(index).stopOnJackpotSymbol(); }

protected:
    engine::Ref<CSingleReel> MakeReel(int index, int lastStopOrder) override;

private:
    void forceChance(std::initializer_list<int> first, const slot::Stops& targets);
};

// Between the framework and the title: what the columns write and the title keeps of it.
class IDudovuziRarurSlot : public CSlotBaseExt30 {
public:
    using CSlotBaseExt30::CSlotBaseExt30;

    slot::Window m_PrevColumnWindow{kReels, kRows};
    bool m_IsChanceSpin = false;
};

class CDudovuziRarur : public IDudovuziRarurSlot, public ICallback {
public:
    enum ChanceKind { kNoChance, kWildChance, kJackpotChance, kSyncChance };
    // The steps of the presentation.
    enum Direction {
        kWinproc,
        kProcMultiMoney,
        kRunMoneyShow,
        kProcUnderJackpotMultiMoney,
        kShowJackpotPopup,
        kAddJackpotMoney,
        kProcAllwinMultiMoney,
        kScatterDisplayReel,
        kScatterIntroBefore,
        kScatterIntro,
        kScatterIntroExtra,
        kScatterIntroExtraBefore,
        kBonusEndSpin,
        kJustEndScatter,
        kScatterCongratulation,
        kAppearBonusResult,
        kAddBonusPot,
        kDelayBuffer,
        kHalfDelayBuffer,
        kUnused,
        kShowPayoutResult,
    };

    using IDudovuziRarurSlot::IDudovuziRarurSlot;

    // machine.cpp
    // Made and set up: the framework's init(), with this title's InitVal(), step table and InitPost().
    static engine::Ref<CDudovuziRarur> create(const slot::Title& title);
    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    void SetLineIndicator() override {}
    void SetWinLinePosition() override {}
    // The columns move, stop and draw themselves: the machine's own reel steps have nothing to do.
    void GenerateNextReel() override {}
    void DisplayReel(const Stops& /*stops*/, const Offsets& /*offsets*/) override {}
    CSlotIcon* GetIconObjectByID(int /*id*/, bool /*animate*/, bool /*alwaysNew*/) override {
        return nullptr;
    }
    bool SetOffsetArray(Offsets& /*offsets*/, bool /*moved*/) override { return false; }
    void StoppedSpin() override {}
    void DrawBettingLine(int /*line*/) override {}
    void ClearBettingLine() override {}
    void OnEnterFrame() override;
    void OnSpinClick() override;
    void OnAutoPlayClick() override;
    void CheckButtonStatus() override;
    bool IsCanAutoRun() override;
    bool isCanSpin() const;
    bool RunReel() override;
    void dropSpinArt();
    bool checkLogicBeforeRun();
    void onAllwinCallback();
    void StartColumns();
    void RunReels() override { RunReel(); }
    void StoppedSpinAt(int column) override;
    void scatter_N_jackpotCountFunc(int columns);
    void OnMaxBetClick();
    bool IsUpdateBet() const;
    void playSoundSpinReel();
    void stopSoundSpinReel();
    void playSoundBGM();
    void playSoundWelcom();
    // An animation of `name` from the package's `folder`, not yet placed.
    engine::Ref<CSlotIcon> createBg(const std::string& folder, const std::string& name) const;
    void clearBonusSide();
    std::string CurrentFeature() const override;
    bool IsAtRest() const override;

    // steering.cpp: where the columns will rest, and the chances
    void GeneratePredictionReel(Stops& tops) override;
    bool ControlJackpotRetryIndividual(Stops& tops);
    void ControlWinningRateIndividual(Stops& tops);
    bool ControlJackpotRetry(Stops& tops) override;
    void ControlWinningRate(Stops& tops) override;
    bool ControlJackpotRetryChance(Stops& tops);
    void ControlWinningRateChance(Stops& tops);
    void controlNextRetryWildChance(Stops& tops);
    void controlNextRetryCenterChance(Stops& tops);
    void controlNextRetryChance(Stops& tops);
    void RunReelChance();
    bool CheckIfHitReel(const Stops& tops) override;
    bool CheckIfFreeSpin(const Stops& tops) override;
    bool CheckIfJackPot(const Stops& tops) override;
    // A new symbol for a column, its hit animation at the columns' pace.
    engine::Ref<CSlotIcon> GetIconObjectByIDExt(int symbol, bool hit) override;
    bool CheckIfHitReelExt(const Stops& tops) override { return CheckIfHitReel(tops); }
    bool CheckIfFreeSpinExt(const Stops& tops) override { return CheckIfFreeSpin(tops); }

    // payout.cpp
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;

    // directions.cpp: the presentation
    void initDirections();
    // The queue's check before a step's handler: true once, when step `id` is on and its delay has run
    // out; the step is then switched off with its delay restored.
    bool checkDirectionIn(int id) { return m_Directions.checkDirectionIn(id); }
    void displayDirections();
    void onWinprocDirection();
    void onProcMultiMoney();
    void onRunMoneyShow();
    void onProcUnderJackpotMultiMoney();
    void onProcAllwinMultiMoney();
    void onScatterDisplayReel();
    void onScatterIntroBefore();
    void onScatterIntro();
    void onScatterIntroExtra();
    void onScatterIntroExtraBefore();
    void onBonusEndSpin();
    void onJustEndScatter();
    void onScatterCongratulation();
    void onAppearBonusResult() { m_Directions.next(); }
    void onAddBonusPot();
    void onDelayBuffer() { m_Directions.next(); }
    void onHalfDelayBuffer() { m_Directions.next(); }
    void showPayoutResult();
    void dropJackpotArt();
    void onIncreaseMultiMoney();
    void onWinCoin_Pumping();
    void onWinPumping();
    void shareBigHitWithSound(Money win);
    void processBigWinBalance() { SettleWin(); }
    void showAllwinSideFire();
    void showAllwinTxt();

    // jackpot.cpp
    int SetJackpotValue() override;
    void showJackpotList(bool normal);
    void setJackPotHitList();
    void checkOnOffWinner();
    void checkJackPotPartyText();
    slot::WonJackpot ProcessJackpotWin(int multiplier);
    void onShowJackpotPopup();
    void onAddJackpotMoney();
    void DisplayJackpotWin() override;
    void OnJackPotClose() override;
    void refreshJackpotTooltip() override;

    // free_spins.cpp
    void startScatter();
    void displayLeftSpinRes();
    void showBonusStartAction();
    void showBonusResultAction();
    void showBonusIntroFireStart();
    void showBonusIntroFireLoop();
    void showBonusLED();
    void startScatterBefore();
    void showOffFireBonusIn();
    void showOffFire();
    void onScatterExtraEndCallback();
    void endScatter();

    // effects.cpp
    void callbackBasic(int id) override;
    void callbackOnOff(int id, bool on) override;
    void showAllwinSideFireLoop();
    void showAllwinText();
    void showAllwinPumping();
    void showJackpotSideStart();
    void showJackpotSideLoop();
    void playMoneyBg();
    void stopMoneyBg();
    void enableScatterEffect(int column, int count);
    void enableJackpotEffect(int column, int count);
    void playSound(const char* name);
    void playSoundHitPayline() { m_HitPaylineSoundId = PlayInstanceSound("snd_hit_payline.mp3"); }
    void stopSoundHitPayline();
    void playSoundCoinPumping();
    void playSoundFreeSpinPumping() { playSound("snd_bonus_spin_result.mp3"); }
    void playSoundBonusStartVoc() { playSound("snd_change_scatter.mp3"); }
    void playSoundBonusInOut() { playSound("snd_bonus_intro_result.mp3"); }
    // The voice that names the scatters and the spins they bring, at the bonus's start or as extra spins.
    void playSoundBonusVoc(int spins, bool extra);
    void playSoundVoc3s_5s() { playSound("voc_bonus_3s_5s.mp3"); }
    void playSoundVoc4s_10s() { playSound("voc_bonus_4s_10s.mp3"); }
    void playSoundVoc5s_15s() { playSound("voc_bonus_5s_15s.mp3"); }
    void playSoundVoc3s_5e() { playSound("voc_bonus_3s_5extra.mp3"); }
    void playSoundVoc4s_10e() { playSound("voc_bonus_4s_10extra.mp3"); }
    void playSoundVoc5s_15e() { playSound("voc_bonus_5s_15extra.mp3"); }
    void playSoundStartFreeSpin() { playSound("voc_bonus_start.mp3"); }
    void playSoundBonusResultVoc() { playSound("voc_bonus_result.mp3"); }
    void playSoundAppearScatter() { playSound("snd_symbol_scatter.mp3"); }
    void playSoundAppearJackpot() { playSound("snd_symbol_jackpot.mp3"); }
    void playSoundAllwinMultiAppear();
    void playSoundBonusBGM() { PlayBackgroundMusic("BGM_bonus_reel.mp3"); }
    // The won tier's voices and its popup, with the fixed part of the award and the spin's multiplier.
    void shareBurstingJackpot(Money fixedPart, int multiplier);
    void playSoundJackpotVoc(int count);
    void playSoundJackpotMulti();

    CBurstingLogicController m_LogicController;
    slot::DirectionSteps m_Directions{{.countsInTableOrder = true}};  // ticks on under a popup
    BurstIndividualReels* m_Reels = nullptr;
    int m_NormalStripSet = 1;
    int m_FreeStripSet = 1;
    int m_RetriggerCount = 0;
    int m_AllWinsMultiplier = 1;
    int m_JackpotCount = 0;
    bool m_PartyEightAsNine = false;
    bool m_FirstSpin = true;
    std::array<int, kReels> m_ColumnStopped{};
    Stops m_ChanceStops{};
    int m_ChanceDelayFrames = 0;
    slot::Tiers m_TierValues{};  // of the bet, the top tier first
    std::vector<slot::Cell> m_ScatterCells;
    int m_WonTier = net::kNoJackpotTier;

    Money m_LineWin = 0;
    Money m_MultiShown = 0;
    Money m_MultiRemaining = 0;
    float m_PumpTarget = 0;
    int m_PumpFrames = 0;
    bool m_Busy = false;
    bool m_MultiMoneyCounting = false;
    bool m_WinPumping = false;
    bool m_ShareBigHitAfterCount = false;
    bool m_WinnerBlinking = false;
    bool m_IsCongratulation = false;
    bool m_ScoreShown = true;  // the last spin's queue has run out
    Money m_MaxBetRoomBaseBet = 24'000;

private:
    slot::Window WindowAt(const Stops& tops) const { return m_ReelArray.window(tops, kRows); }
    slot::Outcome RetryOutcome(Stops& tops, const std::function<void(Stops&)>& redraw);
    void ApplyRetriggerCap(Stops& tops, const std::function<void(Stops&)>& redraw);
    void HoldOthers(Stops& tops, std::initializer_list<int> forced, int rest);
    void RedrawOthers(Stops& tops, std::initializer_list<int> forced);
    static bool IsForced(std::initializer_list<int> forced, int column) {
        return std::ranges::find(forced, column) != forced.end();
    }
    void FinishSpin();
    void ShowNormalScreen(bool normal);
    void HideIntroCounters();
    static bool GreetsLanding(int column, int count);
    // An animation of a folder of the package ("" for its own) in `slot`, in place of what was there.
    CSlotIcon* Effect(CSlotIcon*& slot, const std::string& folder, const std::string& name, engine::Vec2 at,
                      int depth);
    void RemoveEffect(CSlotIcon*& slot);
    // The effects at the screen's sides are drawn a little larger; the right one is turned about unless it
    // has a picture of its own.
    static constexpr engine::Vec2 kSideScale{1.06f, 1.06f};
    // The jackpot's, larger still, and its loop a shade wider than high.
    static constexpr engine::Vec2 kJackpotSideScale{1.18f, 1.18f};
    static constexpr engine::Vec2 kJackpotLoopScale{1.19f, 1.18f};
    static void PlaceSide(CSlotIcon& icon, bool right, bool turned = true, engine::Vec2 scale = kSideScale);
    CSlotIcon* SideEffect(CSlotIcon*& slot, const std::string& name, bool right, bool turned = true,
                          engine::Vec2 scale = kSideScale, int depth = kSideEffects);
    // Plays `left` once, with its twin turned about beside it, and calls back with `id` when it ends or has
    // taken too long.
    void PlaySidePair(CSlotIcon*& left, CSlotIcon*& right, const std::string& name, int id,
                      int depth = kSideEffects);
    void PlayOnceWithCallback(CSlotIcon& icon, int id, int midFrame = -1);
    engine::Vec2 Box(const std::string& name) const { return m_Layout.box(name).center(); }
    engine::Vec2 Foot(const std::string& name) const {
        const engine::Rect box = m_Layout.box(name);
        return {box.center().x, box.y};
    }

public:
    CSlotIconObserver* m_IconObserverLeft = nullptr;
    CSlotIconObserver* m_IconObserverRight = nullptr;
    CSlotIcon* m_SideFireLeft = nullptr;
    CSlotIcon* m_SideFireRight = nullptr;
    CSlotIcon* m_OffFireLeft = nullptr;
    CSlotIcon* m_OffFireRight = nullptr;
    CSlotIcon* m_AllwinInText = nullptr;
    CSlotIcon* m_AllwinTextLeft = nullptr;
    CSlotIcon* m_AllwinTextRight = nullptr;
    CSlotIcon* m_PumpingIcon = nullptr;
    CSlotIcon* m_MoneyBg = nullptr;
    CSlotIcon* m_LedEffect = nullptr;
    CSlotIcon* m_StartText = nullptr;
    CSlotIcon* m_ResultText = nullptr;
    CSlotIcon* m_PartyLabel = nullptr;
    std::array<CSlotIcon*, slot::kJackpotTiers> m_JackpotListIcons{};
    int m_JackpotListMultiplier = 0;  // that the list was built for; 0: none yet
    std::array<CVMText*, slot::kJackpotTiers> m_TierTexts{};
    std::array<engine::Sprite*, slot::kJackpotTiers> m_WinnerTexts{};
    engine::Sprite* m_VideoNormal = nullptr;
    engine::Sprite* m_VideoBonus = nullptr;
    engine::Sprite* m_Congratulations = nullptr;
    engine::Sprite* m_WinLabel = nullptr;
    engine::Sprite* m_BonusPotLabel = nullptr;
    engine::Sprite* m_FreeSpinLabel = nullptr;
    engine::Sprite* m_BonusInLabel = nullptr;
    engine::Sprite* m_BonusInLabel2 = nullptr;
    CVMMoneyObject* m_IntroScatters = nullptr;
    CVMMoneyObject* m_IntroSpins = nullptr;
    CVMMoneyObject* m_ResultTotal = nullptr;
    CVMText* m_TotalText = nullptr;
    CVMButton* m_MaxBetButton = nullptr;
    int m_SpinReelSoundId = CSoundBase::kNoSound;
    int m_HitPaylineSoundId = CSoundBase::kNoSound;
    int m_CoinPumpingSoundId = CSoundBase::kNoSound;
    int m_BlinkFrames = 0;
    int m_IntroStep = -1;  // the step that the intro's end moves on from
};

}  // namespace dudovuzirarur
