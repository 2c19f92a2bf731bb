// The Zoziro Diveve machine: spiders planted in the strips each spin, which turn symbols wild or into the
// spin's change symbol, a king spider that holds cells in free spins, and a jackpot of five jackpot symbols.
// Each spin's result is shown as a queue of timed steps, which tick on under a popup.
#pragma once

#include "core/sound.h"
#include "slot/depths.h"
#include "slot/direction_steps.h"
#include "slot/observers.h"
#include "slot/variants.h"
#include "titles/zozirodiveve/rules.h"

namespace zozirodiveve {

const slot::Title& title();

enum Depth {
    kUnderFrame =
        slot::kFrameDepth - 1,       // over the reels, under their frame: the backdrop and the held cells
    kPayout = slot::kWinPlateDepth,  // the coins of a counted extra, over the texts and the win's effects
    kBonusPicture = slot::kWinPlateDepth,
    kEffects = slot::kOverCabinetDepth,  // with the drawn lines, and over them
};

// The values that the spin, the score and the steps of the presentation hand on to one another.
class CMSpiderLogicController {
public:
    // At every spin's start; the run lock stays.
    void initValues() { *this = CMSpiderLogicController{.m_IsRunLock = m_IsRunLock}; }

    void setRunLock(bool on) { m_IsRunLock = on; }
    bool isRunLock() const { return m_IsRunLock; }
    void setScatterIntroStatus(bool on) { m_IsScatterIntro = on; }
    bool isScatterIntroStatus() const { return m_IsScatterIntro; }
    void setWinStatus(bool on) { m_IsWin = on; }
    bool isWinStatus() const { return m_IsWin; }
    void setCalculateScoreStatus(bool on) { m_IsCalculateScore = on; }
    void setAppearMSpiderStatus(bool on) { m_IsMagicShown = on; }
    bool isAppearMSpider() const { return m_IsMagicShown; }
    void setAppearSpSpiderStatus(bool on) { m_IsWildShown = on; }
    void setAttacktedMSpiderStatus(bool on) { m_IsMagicAttacked = on; }
    bool isAttacktedMSpider() const { return m_IsMagicAttacked; }
    void setAttacktedSpSpiderStatus(bool on) { m_IsWildAttacked = on; }
    bool isAttacktedSpSpider() const { return m_IsWildAttacked; }

    bool m_IsScatterIntro = false;
    bool m_IsWin = false;
    bool m_IsCalculateScore = false;
    bool m_IsRunLock = false;
    bool m_IsMagicShown = false;
    bool m_IsWildShown = false;
    bool m_IsMagicAttacked = false;
    bool m_IsWildAttacked = false;
};

// A spider planted in the strips for one spin.
struct EffectInfo {
    bool m_IsActive = false;
    int m_Reel = 0;
    int m_StripPos = 0;
    int m_Symbol = 0;
};

class CZoziroDiveve : public CSlotBaseExt40 {
public:
    // The steps of the presentation, by their ids.
    enum Direction {
        kProcMultiMoney,
        kScatterIntroBefore,
        kScatterIntro,
        kScatterCongraturation,
        kAppearBonusResult,
        kAppearMagicSpider,
        kAddBonusPot,
        kAttackMagicSpider,
        kDelayBuffer,
        kChangeSPWild,
        kContinueBonusGame,
        kApplyFixSymbol,
        kApplyKingHold,
        kWinProc,
        kLastDisplay,
        kRunMoneyShow,
        kProcEndDirections,
    };
    static constexpr int kDimmed = 125;

    using CSlotBaseExt40::CSlotBaseExt40;

    // machine.cpp: set-up and the spin cycle
    // The presentation's table of steps stands before the values and the screen.
    void init() {
        initDirections();
        CSlotBaseExt40::init();
    }
    void InitVal() override;
    void InitPost() override;
    void makeWinLineDrawer() override;
    void UpdateReelArray() override;
    void OnEnterFrame() override;
    void GenerateNextReel() override;
    bool isCanSpin() const;
    void OnSpinClick() override;
    void OnAutoPlayClick() override;
    bool IsCanAutoRun() override;
    void CheckButtonStatus() override;
    bool RunReel() override;
    bool checkLogicBeforeRun();
    // The framework's landing is not used: StoppedSpin takes each reel's stop.
    void OnReelLanded(int /*reel*/) override {}
    // Counts the reels still running in this frame.
    bool SetOffsetArray(Offsets& offsets, bool moved) override;
    void StoppedSpin() override;
    int scatter_CountFunc(int reels);
    void enableScatterEffect(int reel, int count);
    bool CheckIfHitReel(const Stops& targets) override;
    bool CheckIfFreeSpin(const Stops& targets) override;
    void OnJackPotClose() override;
    void displaySpinNum(int spins);
    // A symbol handed out for a winning cell loops its animation at a tenth of a second a picture.
    void AnimateIcon(CSlotIcon& icon) override { icon.StartIncreaseAnimation(); }
    engine::Ref<CSlotIcon> GetIconObjectByIDForce(int id);
    void allIconDim(engine::Node& layer);
    void brightInSprite(engine::Node& layer);
    void stopInSprite(engine::Node& layer);
    void allStopInSprite();
    void clearColorTranform(bool full);
    void clearReelDisplaySprite();
    std::string CurrentFeature() const override;
    bool IsAtRest() const override;

    // spiders.cpp: the draws at the start and the changes at the stop
    void changeSpecialSymbol();
    void changeMultiWild();
    int calculateChangeSymbolId();
    void calculateKingSpiderFix();
    void checkCalcPayoutBefore();
    void applyFixSymbolsResult(int symbol);
    void copyPlayLinesSymbols(bool save);
    bool checkMagicSpiderAppear() const;
    bool checkMagicSpiderAttack();
    bool checkLowSymbolReels();
    void changeLowSymbols(int symbol) { zozirodiveve::changeLowSymbols(m_Window, symbol); }
    bool checkWildSpiderAppear() const;
    bool checkWildSpiderAttack();
    bool checkWildSpiderUpTarget(int reel, int row);
    void changeWildAttackSymbols();

    // spider_effects.cpp: how they are shown
    void onAppearMagicSpider();
    void onChangingMagic();
    void onAttackMagicSpider();
    void onChangeSPWild();
    // A web shot `depth` rows up from the wild spider, its wrap and the wild it leaves.
    void onDepthShoot(int depth);
    void onDepthWrap(int depth);
    void onDepthHide(int depth);
    void onOneDepthShoot() { onDepthShoot(1); }
    void onTwoDepthShoot() { onDepthShoot(2); }
    void onThreeDepthShoot() { onDepthShoot(3); }
    void onOneDepthWrap() { onDepthWrap(1); }
    void onTwoDepthWrap() { onDepthWrap(2); }
    void onThreeDepthWrap() { onDepthWrap(3); }
    void onOneDepthHide() { onDepthHide(1); }
    void onTwoDepthHide() { onDepthHide(2); }
    void onThreeDepthHide() { onDepthHide(3); }
    void onApplyKingHold();
    void filteringFixSymbols();
    void onApplyFixSymbol();
    void onContinueBonusGame();

    // payout.cpp
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    int getScatterCount() const { return scatterReels(m_Window); }
    void CalculateScore() override;

    // directions.cpp
    void initDirections();
    void displayDirections();
    void checkSpiderDirection();
    void refreshDisplayReel(const slot::Window& window);
    void lastDisplayReel(const slot::Window& window);
    void onWinProcDirection();
    void onLastDisplay();
    void onRunMoneyShow();
    void onAddBonusPot() { m_Directions.next(); }
    void onDelayBuffer() { m_Directions.next(); }
    void onProcMultiMoney();
    void onIncreaseMultiMoney();
    void onWinCoin_Pumping();
    void playMoneyBg();
    void stopMoneyBg();
    void shareBigHitWithSound(Money amount);
    void processBigWinBalance() { SettleWin(); }
    void onProcEndDirections();
    void dropTransientArt();

    // free_spins.cpp
    void onScatterIntroBefore();
    void onScatterIntro();
    void onEndMoveIcon();
    void startScatter();
    void onScatterCongraturation();
    void onAppearBonusResult();
    void endScatter();
    void playSound(const char* name) const { PlayInstanceSound(name); }
    void playSoundBG() const { PlayBackgroundMusic("BGM_reel_spin.mp3"); }
    void playSoundBonusBG() const { PlayBackgroundMusic("BGM_bonus_reel.mp3"); }
    // The intro and the result stop the music and sound once over the silence, as effects.
    void playSoundBonusIntro() const { playSoundAfterMusic("snd_bonus_intro.mp3"); }
    void playSoundBonusEnd() const { playSoundAfterMusic("BGM_bonus_result.mp3"); }
    void playSoundAfterMusic(const char* name) const {
        core::sound().StopBackGroundMusic();
        playSound(name);
    }
    void playSoundKingSpiderArea() const { playSound("snd_whole_web.mp3"); }
    void playSoundStopSpin() const { playSound("snd_reel_stop.mp3"); }
    void playSoundAppearScatter() const { playSound("snd_symbol_scatter.mp3"); }
    void playSoundTransformScatter() const { playSound("snd_change_scatter.mp3"); }
    void playSoundWin() const { playSound("snd_hit_payline.mp3"); }
    void playSoundWildPayline() const { playSound("snd_symbol_wild.mp3"); }
    void playSoundCoinPumping() const { playSound("snd_wild_x_payline.mp3"); }
    void playSoundAttackMagicSpider() const { playSound("snd_low_to_middle.mp3"); }
    void playSoundShootSpider() const { playSound("snd_middle_to_wild_1.mp3"); }
    void playSoundWrapSpider() const { playSound("snd_middle_to_wild_2.mp3"); }
    void playSoundBombSpider() const { playSound("snd_middle_to_wild_3.mp3"); }
    void playSoundHoldSymbols() const { playSound("snd_wild_reel_tiedup.mp3"); }

    CMSpiderLogicController m_LogicController;
    slot::DirectionSteps m_Directions{{.countsInTableOrder = true}};  // ticks on under a popup
    EffectInfo m_WildSpiderPlant;
    EffectInfo m_MagicSpiderPlant;
    int m_ChangeSymbol = Mid4;
    bool m_SpiderChanged = false;
    Grid m_HoldGrid{};
    Grid m_WildAttackGrid{};
    std::array<bool, MagicSpider> m_LowSymbolSeen{};  // by symbol: the low symbols the magic spider found
    std::vector<slot::Cell> m_HoldCells;              // still to be shown, in a random order
    slot::Window m_SavedWindow{kReels, kRows};
    std::array<std::array<CSlotIcon*, kRows>, kReels> m_CellIcons{};

    Money m_SpinWin = 0;
    Money m_LineWin = 0;
    Money m_MultiExtra = 0;
    Money m_CountLeft = 0;
    Money m_ShownWin = 0;
    int m_ScatterCount = 0;
    int m_SpinningReels = 0;
    // The stops not yet taken, from the first reel's: -1 once the last has stopped.
    int m_StopCounter = kReels - 1;
    bool m_BonusLock = false;
    bool m_ReelsWaiting = false;  // in a free spin, until the king spider has held its cells
    bool m_ScoreShown = true;     // the last spin's queue has run out
    float m_PumpTarget = 0;
    bool m_CoinPumpSoundPending = true;
    bool m_WildInWin = false;
    std::int64_t m_LastCountTime = 0;
    int m_IntroHandle = 0;

    engine::Node* m_EffectLayer = nullptr;
    engine::Node* m_HoldLayer = nullptr;
    engine::Node* m_PayoutLayer = nullptr;
    engine::Sprite* m_FreeSpinBackdrop = nullptr;
    engine::Sprite* m_FrontOverlay = nullptr;
    engine::Sprite* m_AutoUnder = nullptr;
    engine::Sprite* m_CongratsSprite = nullptr;
    CSlotIcon* m_PayoutIcon = nullptr;
    CSlotIcon* m_ShootIcon = nullptr;
    slot::Cell m_ShootCell{};
    CAniFileObserver* m_AniObserver = nullptr;

private:
    bool InFreeSpins() const { return m_FreeSpinMode; }
    void FinishSpin();
    void PlayObserver(int id, const std::string& file, engine::Vec2 at);
    engine::Vec2 Box(const std::string& name) const { return m_Layout.box(name).center(); }
};

}  // namespace zozirodiveve
