// The Ridaz Avor machine: its reels and stops (machine.cpp), the result, its payout and the slate wilds
// (score.cpp), moons and the two bonus games (bonus.cpp), and the players of the roulette and the intros
// (players.h).
#pragma once

#include <bitset>

#include "slot/slot_base.h"
#include "titles/ridazavor/count_up.h"
#include "titles/ridazavor/players.h"
#include "titles/ridazavor/rules.h"

namespace ridazavor {

const slot::Title& title();

class CRidazAvor : public CSlotBase {
public:
    // The lock slots: while any is set no spin starts and the controls stay off.
    enum LockSlot {
        kScoring = 2,
        kPayout = 3,
        kBonusEnd = 4,
        kBonusEntry = 5,
        kBonusStep = 8,
        kLockSlots = 10
    };
    static constexpr int kDimOpacity = 230;
    static constexpr engine::Color kDimColor{66, 66, 66};

    using CSlotBase::CSlotBase;

    // The machine (machine.cpp)

    // A machine of this title, opened: its values set and its screen built, the sample reels on show.
    static engine::Ref<CRidazAvor> create(const slot::Title& own = title());

    // The framework's values, then the sample strips and the title's counters at 0.
    void InitVal() override;
    void InitPost() override;
    // Won lines run through the middle of each reel at the line's row, from the window's left edge to a
    // little past its right one.
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override;
    // The bets and the jackpot show on the title's digit counters, in place of the framework's texts.
    void UpdateBetLineCount() override;
    int SetJackpotValue() override;
    void UpdateReelArray() override;
    void OnSpinClick() override;
    bool IsCanAutoRun() override;
    // Unless a lock is set, the spin button takes clicks, the settings drop-down open or not.
    void CheckButtonStatus() override;
    bool IsAtRest() const override;
    void OnEnterFrame() override;
    bool RunReel() override;
    // The stops' effects are the title's own, staged in StoppedSpin, not the framework's scatter count.
    void OnReelLanded(int /*reel*/) override {}
    // As each reel comes to rest: its stop sound, the scatters and moons it greets, and the wait for the
    // moons. Once all are at rest the spin is scored.
    void StoppedSpin() override;
    bool CheckIfHitReel(const Stops& targets) override;
    // The framework's search and thinning of the jackpot, on the title's strips, with the thinning's chance
    // unrounded; two of three jackpots of a party machine are drawn away.
    bool ControlJackpotRetry(Stops& targets) override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    // Moons and the jackpot, scatter and high symbols only show inside the window.
    bool DrawsBeyondWindow(int id) const override { return id > High && id != Moon; }
    std::string CurrentFeature() const override;
    std::string ShownFeature() const override;

    // A new sprite for an overlay or effect; null for a reel symbol or any other id.
    engine::Ref<CSlotIcon> GetIconObjectByID2(int id) const;
    void LockReel(int slot);
    void UnLockReel(int slot);
    bool IsLocked() const { return m_LockSlots.any(); }
    // The sample reels, with the layers emptied.
    void displaySampleReel(bool unused = false);

    // Grows it about its middle, so that it stays centred on the cell it is placed on, as the larger moons
    // and their badges do.
    static void ScaleAboutMiddle(CSlotIcon& icon, float scale);

    // Shading
    static void ChangeColorTranform(CSlotIcon& icon, bool bright);
    static void setChildColor(const std::vector<engine::Ref<engine::Node>>& nodes, engine::Color color);
    void ClearColorTranform(bool bright);
    static void ClearColorTranform2(engine::Node& layer, bool bright);
    void allIconBright();
    void allIconDim();
    void StopReel();
    void cleanScene();
    // Drops the frames of the title's sheet `name` from the cache.
    void removeCache(const char* name) const;
    void removeNotFixedIcon();
    void removeSceneIcon();
    void OnDelayMemoryClear();

    // Stops (machine.cpp)

    void playScatterEffect(int reel);
    void playBonusEffect(int reel);
    void checkReelWait(int reel);
    // The moons on the first `reels` reels, fixed ones included.
    int getSpecificSymbolCount(int symbol, int reels) const;
    int getScatterCount() const { return m_Window.count(Scatter); }

    // The result (score.cpp)

    Money getPayOut(slot::Line line, int count) const override;
    Money CalculatePayout(bool checkOnly) override;
    void CalculateScore() override;
    // The window as scored: winning stacks under slate wilds, moons with their overlays.
    void LastDisplayReel();
    void addSlateWild(int id, int reel, int rowOffset);
    void removeSlateWild();
    void multiWildAction();
    // One tick of the count into the win counter; true once nothing is pending.
    bool IncreaseMultiMoney();
    // The win counter at its place, or beside a multiplying wild's badge where it would hide it.
    void keepWinClearOfBadges();
    void winCoinSpritePumping();
    void CalculateFinish();
    void DisplayTotalPayout();
    void popup_ShareBigHit();
    void DelayDisplayBalance();

    // Moons and the bonus games (bonus.cpp)

    int getMoonCount() const { return m_Window.count({Moon, FixedMoon}); }
    Money getMoonMoney() const { return moonFactor(m_MoonCount) * m_LineBet * kLineCount; }
    void playMoon(bool keepBright);
    void moonBonusAction();
    void PlayScatter();
    void setBonusUI();
    void createBonusOpening();
    void removeBonusOpening();
    void OnBonusInDone();
    void hideNormalUI();
    void showMoonBonusModeIntro();
    void showUnicornBonusModeIntro();
    void createMoonBonusOpening();
    void createUnicornBonusOpening();
    void showBonusUI();
    void bonusMode_Process();
    void bonusModeStart();
    // Runs the step between two bonus spins: the next fixed symbols are placed.
    void BonusStep();
    void addFixWild();
    void arrFixedReelListInit() { m_FixedCells = {}; }
    void bonus_Spinleft();
    void showBonusOutro();
    void createBonusClosing();
    void DisplayBonusCongratulationMoney();
    void clearBonusAmount();
    void OnBonusOutDone();
    void hideBonusUI();
    void returnNormalUI();
    void showNormalUI();

    // Sounds
    void playNormalSound() { PlayMusic("normal_bg.mp3"); }
    void playBonusIntroSound() { PlayMusic("bonusIntro_bg.mp3"); }
    void playMoonBonusSound() { PlayMusic("moonBouns_bg.mp3"); }
    void playUnicornBonusSound() { PlayMusic("unicornBonus_bg.mp3"); }
    void playBonusResultSound() { PlayBackgroundMusic("snd_bonus_result.mp3"); }
    void playReelStopSound() const { PlayInstanceSound("snd_stop_reel.mp3"); }
    void playLazyReelSound() const { PlayInstanceSound("snd_reel_fast.mp3"); }
    void playLazyReelStopSound() const { PlayInstanceSound("m_Sound_LazyReelSpinStop.mp3"); }
    void playScatterAppearSound() const { PlayInstanceSound("snd_symbol_scatter_appear.mp3"); }
    void playScatterSound() const { PlayInstanceSound("snd_symbol_scatter.mp3"); }
    void playMoonAppearSound() const { PlayInstanceSound("snd_symbol_moon_1.mp3"); }
    void playMoonHitSound() const { PlayInstanceSound("snd_symbol_moon_2.mp3"); }
    void playMoonMultipleEffectSound() const { PlayInstanceSound("snd_symbol_moon_x.mp3"); }
    void playWinSound() const { PlayInstanceSound("snd_line_1.mp3"); }
    void playNormalHitSound() const { PlayInstanceSound("snd_symbol.mp3"); }
    void playMultiPayLineSound() const { PlayInstanceSound("snd_coin_x.mp3"); }
    void playWildHitSound() const { PlayInstanceSound("snd_symbol_unicorn_2.mp3"); }
    void playWildLetterAppearSound() const { PlayInstanceSound("snd_symbol_wild.mp3"); }
    void playWildMultipleAppearSound() const { PlayInstanceSound("snd_symbol_unicorn_x.mp3"); }
    void playMultipleWildAppearSound() const { PlayInstanceSound("snd_symbol_unicorn_1.mp3"); }
    void playRouletteSound() const { PlayInstanceSound("snd_roulette.mp3"); }

    // Of the last result
    int m_MoonCount = 0;
    Money m_LineWin = 0;
    Money m_MultiplierExtra = 0;
    Money m_MoonMoney = 0;
    Money m_TotalWin = 0;
    Money m_BonusSpinWin = 0;  // of the bonus spin, not yet in the bonus total
    HundredthCountUp m_MultiMoney;
    bool m_IsWildSound = false;
    bool m_IsMoonSound = false;

    // The bonus games
    int m_RouletteResult = 0;  // 1 moon bonus, 0 unicorn bonus
    int m_UnicornMultiplier = 0;
    int m_UnicornReel = 0;
    bool m_IsBonusRunning = false;
    // Per reel and row: 0, a fixed moon or a piece of a multiplying wild.
    std::array<std::array<int, kRows>, kReels> m_FixedCells{};

    engine::Node* m_FixedLayer = nullptr;
    float m_WinCounterX = 0;  // its place's x
    engine::Node* m_SlateLayer = nullptr;
    engine::Node* m_EffectLayer = nullptr;
    CRidazAvorBonusIntro* m_Roulette = nullptr;
    CRidazAvorMoonBonusIntro* m_MoonIntro = nullptr;
    CRidazAvorUnicornBonusIntro* m_UnicornIntro = nullptr;
    CRidazAvorBonusOutro* m_Outro = nullptr;
    bool m_BonusTotalShown = false;  // the bonus's total has stood its time on the outro
    CSlotIcon* m_PayoutEffect = nullptr;
    std::array<CSlotIcon*, 4> m_ReelDelayFrame{};  // top, left, right, down
    std::array<CSlotIcon*, 3> m_ScatterEffects{};
    std::array<CSlotIcon*, kReels> m_BonusStartIcons{};
    CVMMoneyObject* m_BonusTotalCounter = nullptr;
    CVMMoneyObject* m_JackpotDigits = nullptr;
    CVMMoneyObject* m_BetDigits = nullptr;
    CVMMoneyObject* m_TotalBetDigits = nullptr;
    Mode m_Mode = NormalMode;

private:
    // Free spins are on in every mode but the base game's.
    void SetMode(Mode mode) {
        m_Mode = mode;
        mode == NormalMode ? EndFreeSpins(AutoPlay::AsItWas) : BeginFreeSpins(0, AutoPlay::AsItWas);
    }
    void PlayMusic(std::string_view name) const;
    // The players' notices arrive before the frame's schedules run, so that a wait requested in their
    // handlers would count the notice's frame as its first. Requested from the schedules, it counts from the
    // next frame, as every other wait does.
    void RequestOnce(void (CRidazAvor::*step)(), float seconds) {
        after(0, [this, step, seconds] { scheduleOnce(step, seconds); });
    }
    void ShowReelDelayFrame(int reel);
    bool IsReelDelayShown() const { return m_ReelDelayFrame[0]->isVisible(); }
    void EmptyLayers();
    // The first bonus step, and the one after each bonus spin.
    void StartBonusStep();
    void CountFrames();
    void CountFrameSteps();

    std::bitset<kLockSlots> m_LockSlots;
    // The stop stage whose reel comes to rest next: as many reels as then still turn, 4 for the first.
    int m_NextStopStage = kReels - 1;
    // Frames of the waits before the scatters' greeting and the outro, and of the bonus step; 0 when
    // they don't run.
    int m_ScatterFrames = 0;
    int m_BonusStepFrames = 0;
    int m_OutroFrames = 0;
    // Frames in which a popup held a bonus game's own steps: the moons' wait does not count them.
    std::uint64_t m_HeldFrames = 0;
    bool m_IsFramePaused = false;  // from a big win's finish until its balance shows
};

}  // namespace ridazavor
