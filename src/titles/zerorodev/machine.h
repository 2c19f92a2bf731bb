// The Zeror Odev machine: five reels whose outcome is fixed before they move, held while six jackpot eggs
// have landed, a five-tier jackpot won by eggs anywhere, and free spins on three rows with three fixed eggs.
// Each spin's result is shown as a queue of timed steps that stops under a popup.
#pragma once

#include "slot/depths.h"
#include "slot/direction_steps.h"
#include "slot/observers.h"
#include "slot/variants.h"
#include "titles/zerorodev/rules.h"

namespace zerorodev {

const slot::Title& title();

// Its music plays at half volume, and comes back to it after a jackpot and the free spins.
constexpr float kMusicVolume = 0.5f;

enum Depth {
    // The round's front stands in the cabinet's place, at its depth.
    kBonusFront = slot::kFrameDepth,
    // The big win's and the jackpot's flourish play over the reels, beneath the pot area and its amounts.
    kWinEffect = slot::kReelsDepth,
    kPotArea = slot::kReelsDepth + 1,
    kTierTexts,
    kReelDelay = kTierTexts,  // the held reels' frame, clear of the pots
    kHitIcons = slot::kTextDepth,
    // The tier's and the party's animations over the tier texts, and over them the won tier's amount and the
    // payout's flourish; the round's pot with the tiers' animations.
    kTierEffect = kHitIcons,
    kBonusWin = kHitIcons,
    kTierAmount,
    kFixedEggs = kTierAmount,
    // The free spins' opening over the whole cabinet; their congratulation over the reels and the pot area,
    // its amount over it.
    kIntro = slot::kOverCabinetDepth,
    kCongratulations = slot::kWinPlateDepth,
    kCongratulationsMoney = kCongratulations + 1,
    kMoneyBackground = kTierAmount,
};

// The values that the spin, the score and the steps of the presentation hand on to one another.
class CZerorOdevLogicController {
public:
    // At every spin's start; the run lock and the round's screen stay.
    void initValues() {
        *this = CZerorOdevLogicController{.m_IsRunLock = m_IsRunLock, .m_IsInScatter = m_IsInScatter};
    }

    void setScatterIntroStatus(bool on) { m_IsScatterIntro = on; }
    bool isScatterIntroStatus() const { return m_IsScatterIntro; }
    void setWinStatus(bool on) { m_IsWin = on; }
    bool isWinStatus() const { return m_IsWin; }
    void setRunLock(bool on) { m_IsRunLock = on; }
    bool isRunLock() const { return m_IsRunLock; }
    void setInScatterStatus(bool on) { m_IsInScatter = on; }
    bool isInScatterStatus() const { return m_IsInScatter; }
    void setCurScatterCount(int spins) { m_CurScatterCount = spins; }
    int getCurScatterCount() const { return m_CurScatterCount; }
    void setRunningAward(Money award) { m_RunningAward = award; }
    Money getRunningAward() const { return m_RunningAward; }
    void setJackpotAward(Money award) { m_JackpotAward = award; }
    Money getJackpotAward() const { return m_JackpotAward; }
    void setTotalAward(Money award) { m_TotalAward = award; }
    Money getTotalAward() const { return m_TotalAward; }
    void setUnderJackpotAward(Money award) { m_UnderJackpotAward = award; }
    Money getUnderJackpotAward() const { return m_UnderJackpotAward; }

    bool m_IsScatterIntro = false;
    bool m_IsWin = false;
    bool m_IsRunLock = false;
    bool m_IsInScatter = false;
    int m_CurScatterCount = 0;
    Money m_RunningAward = 0;       // the line win
    Money m_JackpotAward = 0;       // egg money and the tier
    Money m_TotalAward = 0;         // all of the spin's win
    Money m_UnderJackpotAward = 0;  // egg money
};

class CZerorOdev : public CSlotBaseExt25r40 {
public:
    // The steps of the presentation, by their ids.
    enum Direction {
        kDelayBuffer,
        kWinProc,
        kJackpotProc,
        kUnusedLong,
        kShowBigWin,
        kLastDisplay,
        kAddBonusPot,
        kScatterDisplayReel,
        kScatterIntroBefore,
        kScatterIntro,
        kRunMoneyShow,
        kScatterCongraturation,
        kScatterJustEnd,
        kUnusedShort,
        kShowJackpotPopup,
        kShowPayoutResult,
    };

    static constexpr int kDimmed = 100;  // the opacity of a landing effect, which has no dimmed picture
    // The eggs' pictures while they are lit.
    static constexpr int kLitJackpotEgg = 201;
    static constexpr int kLitScatterEgg = 202;
    // A symbol's dimmed picture, the wild's of its own.
    static constexpr int kDimmedCode = 300;
    static constexpr int kDimmedWild = 400;
    static constexpr int kLitFixedEgg = 401;
    static constexpr int kFixedEgg = 402;
    static constexpr int kDimmedFixedEgg = 403;

    using CSlotBaseExt25r40::CSlotBaseExt25r40;
    // The music and effects that it turned down are at full volume again for what comes next.
    ~CZerorOdev() override;

    // The presentation's table of steps stands before the values and the screen, which start the music.
    void init() {
        initDirections();
        CSlotBaseExt25r40::init();
    }

    // machine.cpp
    void InitPost() override;
    void UpdateReelArray() override;
    // A lit egg is drawn as its animation; beside a win on show what it leaves unlit as its dimmed picture.
    int SymbolPicture(int id, Cell cell) const override;
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override;
    int MapBetLine(int line) const override { return lineNumberPlace(line); }
    void SetLineIndicator() override {}
    int PlayedLines() const;
    void CommonEnterFrame() override;
    void OnSpinClick() override;
    void OnAutoPlayClick() override;
    void CheckButtonStatus() override;
    bool IsCanAutoRun() override;
    bool isCanSpin() const;
    bool RunReel() override;
    // As each reel stops, its eggs' landing check; once all rest, the score.
    void StoppedSpin() override;
    void checkLanding(int reel);
    void SetReelStatusArray(int reel) override;
    void DecreaseReelSpinCount() override;
    // While the reels pull back they show the last rest, and for their first steps a row ahead of where
    // they are.
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    // Each row stands over the row above it, the one beneath the window over them all.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    void clearReelDisplaySprite();
    void showHideReelDelay(bool on, int reels);
    // Never from the pool; also the landing effects of the eggs.
    engine::Ref<CSlotIcon> GetIconObjectByIDForce(int id, bool animate);
    void greetLanding(int reel, int egg);
    void playSound(const char* name) const { PlayInstanceSound(name); }
    void playSoundBG();
    void playSoundBonusBG();
    void playSoundBonusEnd();
    void playSoundStopSpin() const { playSound("snd_stop_reel.mp3"); }
    void playSoundWin() const { playSound("snd_hit_payline.mp3"); }
    void playSoundPayoutEff() const { playSound("snd_payout_effect.mp3"); }
    void playSoundJackpotDisplay() const { playSound("snd_hit_egg.mp3"); }
    void playSoundMultipot();
    void playSoundMultipotPayout();
    void playSoundMultipotPayoutEnd();
    void playSoundJackpotPopup() const { playSound("snd_popup_pot.mp3"); }
    void playSoundReelDelay() const { playSound("snd_fast_spin.mp3"); }
    void playSoundAppearScatter() const { playSound("snd_symbol_scatter.mp3"); }
    void playSoundAppearJackpot() const { playSound("snd_symbol_jackpot.mp3"); }
    std::string CurrentFeature() const override;
    bool IsAtRest() const override;

    // steering.cpp: the outcome, fixed as the spin starts
    void FixOutcome() override { checkLogicBeforeRun(); }
    void checkLogicBeforeRun();
    void ChangeArray(int reel, Stops& targets) override;
    void RedrawReels(Stops& targets) override;
    void checkJackpotPrediction(Stops& targets) const;
    bool CheckIfHitReel(const Stops& targets) override;
    bool CheckIfFreeSpin(const Stops& targets) override;
    bool CheckIfJackPot(const Stops& targets) override;
    // The framework's search and thinning of the jackpot, with the thinning's chance unrounded.
    bool ControlJackpotRetry(Stops& targets) override;

    // payout.cpp
    slot::Window PlayedWindow() const override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    Money getEggMoney();
    void checkCalcPayoutBefore();
    void CalculateScore() override;

    // directions.cpp
    void initDirections();
    // The queue's check before a step's handler: true once, when step `id` is on and its delay has run
    // out; the step is then switched off with its delay restored.
    bool checkDirectionIn(int id) { return m_Directions.checkDirectionIn(id); }
    void displayDirections();
    void onDelayBuffer() { m_Directions.next(); }
    void onWinProcDirection();
    void onJackpotProcDirection();
    void onShowBigWin();
    void onLastDisplay();
    void onAddBonusPot() { m_Directions.next(); }
    void onRunMoneyShow();
    void showPayoutResult();
    void dropSpinArt();
    void increaseMultiMoney();
    void increaseJackpotMoney();
    void lastDisplayReel(const std::vector<slot::Cell>& lit);
    void spLastDisplayReel(const std::vector<slot::Cell>& lit);
    void dimWindow();
    void stopLitIcons();
    void showFixedEggs(const std::vector<slot::Cell>* lit = nullptr);
    // The three fixed eggs in these pictures, from the first reel on.
    void drawFixedEggs(const std::array<int, 3>& pictures);
    void removeCache(const std::string& folder, const char* sheet);
    // An animation's end notice has come: an ended tier's pumping goes on to its loop, an ended intro hands
    // over to the round.
    void onEndMoveIcon();
    void playMoneyBg();
    void stopMoneyBg();

    // jackpot.cpp
    int SetJackpotValue() override;
    void refreshJackpotTooltip() override;
    void showHideMultiPotArea(bool freeSpins);
    void showHideJackpotEff(bool show, int eggs);
    void hideJackpotAmount();
    void showCoveredTierText();
    void playJackpCCBI(int id);
    void checkJackpotPartyText();
    void onShowJackpotPopup();
    void DisplayJackpotWin() override;
    void shareTierJackPot(Money amount, int tier, int) override { shareZerorOdevJackpot(amount, tier); }
    void shareZerorOdevJackpot(Money amount, int tier) { OpenTierJackpot(amount, tier); }
    void ProcessJackpotWin();
    void OnJackPotClose() override;
    void dropJackpotPopupArt();

    // free_spins.cpp
    void onScatterDisplayReel();
    void onScatterIntroBefore();
    void onScatterIntro();
    void playSoundBonusIntro();
    void onPrepareScatterUI();
    void startScatter();
    void onScatterCongraturation();
    void onAppearBonusResult();
    void onScatterJustEnd();
    void endScatter();
    void displaySpinNum(int spins);

    CZerorOdevLogicController m_LogicController;
    slot::DirectionSteps m_Directions{{.pausesUnderPopup = true, .countsInTableOrder = true}};
    Stops m_NextStops{};  // the last rest, then a row ahead of each running reel
    std::vector<slot::Cell> m_EggCells;
    std::vector<slot::Cell> m_ScatterCells;
    int m_JackpotCount = 0;
    slot::Tiers m_TierValues{};  // what the bet wins of each tier's pool, the top tier first
    int m_WonTier = net::kNoJackpotTier;
    Money m_JackpotShare = 0;  // of the tier won, with My Pot
    Money m_JackpotMyPot = 0;  // the My Pot in it
    Money m_ScoreWin = 0;
    Money m_LineWin = 0;
    Money m_MultiShown = 0;
    Money m_MultiRemaining = 0;
    Money m_JackpotCountStep = 0;
    bool m_MultiMoneyCounting = false;
    bool m_JackpotMoneyCounting = false;
    bool m_FreeSpinPending = false;  // from the award to the round's end
    int m_ReelHolds = 0;             // in this spin
    bool m_ReelDelayActive = false;  // from a hold's start to the step in which the countdown goes on
    int m_LandingsChecked = 0;       // reels of this spin whose landing check has run
    int m_IntroHandle = 0;
    bool m_ScoreShown = true;         // the last spin's queue has run out
    bool m_DrawsUnlitDimmed = false;  // while a win on show draws the window
    bool m_IsScored = false;          // the reels of this spin have all stopped

    engine::Node* m_HitIconLayer = nullptr;
    engine::Node* m_OverlayLayer = nullptr;  // the eggs' landing effects
    engine::Node* m_FixedEggLayer = nullptr;
    engine::Sprite* m_PotArea = nullptr;
    engine::Sprite* m_PotAreaBonus = nullptr;
    engine::Sprite* m_BonusFront = nullptr;
    std::array<CVMText*, slot::kJackpotTiers> m_TierTexts{};       // top tier first
    std::array<CVMText*, slot::kJackpotTiers> m_BonusTierTexts{};  // the lower four in free spins
    CVMText* m_JackpotAmountText = nullptr;
    CVMText* m_CoveredTierText = nullptr;  // the won tier's text, hidden under the amount
    CVMText* m_BonusWinText = nullptr;
    CAniFileObserver* m_IntroPlayer = nullptr;
    CAniFileObserver* m_TierPlayer = nullptr;
    CAniFileObserver* m_PartyTextPlayer = nullptr;
    CAniFileObserver* m_EffectPlayer = nullptr;
    CSlotIcon* m_ReelDelay = nullptr;
    CSlotIcon* m_MoneyBg = nullptr;  // the flourish behind the counter as a count ends
    engine::Sprite* m_Congratulations = nullptr;
    CVMMoneyObject* m_CongratulationsMoney = nullptr;
    int m_PotSoundId = CSoundBase::kNoSound;
    int m_PotLoopSoundId = CSoundBase::kNoSound;

private:
    slot::Window WindowAt(const Stops& targets) const { return m_ReelArray.window(targets, kRows); }
    bool InFreeSpins() const { return m_FreeSpinMode; }
    bool IsReelDelayed() const { return m_HoldSteps > 0 || m_ReelDelayActive; }
    void FinishSpin();
    void StopPlayer(CAniFileObserver* player);
    void PlayOn(CAniFileObserver* player, int id, const std::string& file, engine::Vec2 at);
    void StopPotSounds();
    engine::Vec2 Box(const std::string& name) const { return m_Layout.box(name).center(); }
};

}  // namespace zerorodev
