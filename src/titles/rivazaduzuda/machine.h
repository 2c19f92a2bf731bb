// The Riva-zaduzuda machine.
#pragma once

#include "engine/log.h"
#include "slot/families/staged.h"
#include "titles/rivazaduzuda/board.h"
#include "titles/rivazaduzuda/wheel.h"

namespace rivazaduzuda {

const slot::Title& title();

class CRivaZaduzuda : public CSlotBaseStaged {
public:
    ~CRivaZaduzuda() override { engine::logInfo("~CRivaZaduzuda()"); }
    enum class Music { Ambience, FreeSpins, SuperWheel, ReelSpin, None };
    // Where the machine stands once a spin's show is over.
    enum class ReelStatus { Idle, WheelDue };

    using CSlotBaseStaged::CSlotBaseStaged;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CRivaZaduzuda> create(const slot::Title& own = title()) {
        return slot::opened<CRivaZaduzuda>(own);
    }

    void InitPost() override;
    void OnEnterFrame() override;
    void UpdateReelArray() override;
    void OnSpinClick() override;
    void OnAutoPlayClick() override;
    // Through the free spins the spin button stays lit, as it does wherever it may stop the reels, though a
    // click on it is not heard; so it does from the score that wins them until their symbols begin to flash.
    // Only a wheel that is due or turning takes it.
    void CheckButtonStatus() override;
    bool RunReel() override;
    // A step of the reels; the one that fixes the outcome also decides whether its super wheel stays.
    void GenerateNextReel() override;
    // Every second super wheel that the steered reels would show becomes a seven, from the next frame's
    // strips on.
    void DropWheelSymbol();
    // The trigger that the free-spin ratio steers.
    bool CheckIfFreeSpin(const Stops& targets) override { return CheckIfSuperWheel(targets); }
    bool CheckIfSuperWheel(const Stops& targets) const { return WindowAt(targets).count(SuperWheel) > 0; }
    // Each reel's stop is greeted by StoppedSpin(), in the same frame.
    void OnReelLanded(int /*reel*/) override {}
    // The reels that stopped in this frame are greeted, left to right; the spin is scored once all have.
    void StoppedSpin() override;
    void CalculateScore() override;
    std::string CurrentFeature() const override;
    std::string ShownFeature() const override;
    // At the top bet level the bet alone decides the share, free-spin event or not.
    int JackpotShareFifths() const override;
    void refreshJackpotTooltip() override;
    // A bet button's bet moves its jackpot share as the list's does.
    void setBetBtn(engine::Object* item) override;
    // The jackpot popup of tier `kind`, 0 the top.
    void shareRivaZaduzudaJackpot(Money amount, int kind);

    Board* m_Board = nullptr;
    CRivaZaduzudaWheel* m_Wheel = nullptr;     // while its panel is up
    std::optional<WheelDraw> m_ScriptedWheel;  // decides the next wheel bonus in place of the draw
    Music m_CurrentMusic = Music::None;
    int m_IntroSound = CSoundBase::kNoSound;  // the last bonus intro's jingle
    // What a bonus shows at its end: its prize and their amount, and beneath them on the cabinet's front its
    // congratulation.
    const engine::Node& ResultLayer() const { return *m_Result; }
    const engine::Node& CongratulationLayer() const { return *m_Congratulation; }

private:
    // On the cabinet. The wheels' panel stands with the bet texts, after them, beneath the payout's flourish.
    enum Depth { kShowUps = 4, kWheelPanel = slot::kTextDepth, kResult = 11, kIntro };
    // On the front.
    static constexpr int kCongratulation = 7;

    // Reels and music (machine.cpp)
    void EnableScatterEffect(int reel, int scatters) override;
    // Whether a spin click that starts nothing is heard: the controls are free, and the reels have stood
    // long enough.
    bool IsClickHeard() const;
    void playReelSpinSound();
    void playReelStopSound() { PlayInstanceSound("snd_reel_stop.mp3"); }
    void playSymbolFreeSpinSound() { PlayInstanceSound("snd_symbol_free_spin.mp3"); }
    void playSymbolSuperSound() { PlayInstanceSound("snd_symbol_super.mp3"); }
    void playSymbolJackpotSound() { PlayInstanceSound("snd_symbol_jackpot.mp3"); }
    void playSymbolSuperPumpSound() { PlayInstanceSound("snd_symbol_super_pump.mp3"); }
    // The intros' jingles, kept to be stopped with their intro.
    void playStartSuperWheelSound() { m_IntroSound = PlayInstanceSound("BGM_start_super_wheel.mp3"); }
    void playStartFreeSpinSound() { m_IntroSound = PlayInstanceSound("BGM_start_free_spin.mp3"); }
    void playResultJackpotSound() { PlayInstanceSound("BGM_result_jackpot.mp3"); }
    void playResultJackpot0Sound() { PlayInstanceSound("BGM_result_jackpot_0.mp3"); }
    void playPayoutJackpotSound() { m_JackpotLoopSound = PlayInstanceSound("BGM_payout_jackpot.mp3", true); }
    void playPayoutLoopSound() { m_PayoutLoopSound = PlayInstanceSound("snd_payout_loop.mp3", true); }
    void playPayoutEndSound() { PlayInstanceSound("snd_payout_end.mp3"); }
    void playBGM(Music music);
    // The music that goes with the state of play, unless it is on already.
    void ResumeMusic();
    void setReelStatus(ReelStatus status);
    void StopSound(int& id);

    // Wins (wins.cpp)
    void ShowPayoutResult() override;
    // The landing symbols' show-ups go.
    void clearDisplayReel2() { m_ShowUpLayer->removeAllChildren(); }
    void PlayHitCells(std::span<const Cell> cells, bool firstBlink) override;
    void StopHitCells(std::span<const Cell> cells) override;
    void OnCountStarted() override;
    void OnCountEnded() override;
    void CelebrateWin(Money win) override;
    void DisplayJackpotWin() override;
    void QueueFeatures() override;
    void StartFeatureAtScore() override;
    void ShareBigHitWithSound(Money win) override;
    void shareTierJackPot(Money amount, int tier, int extra) override;
    void OnBigWinClose() override { onCloseBigWin(); }
    // Neither a big win nor a jackpot is waited for any more.
    void onCloseBigWin();
    void ClearResult() override;
    // Every free-spin symbol, and every firecracker, on the reels stands still.
    void ClearScatterEffect();
    void ClearJackpotSymbolEffect();
    // Every symbol on the reels, at full strength or dimmed.
    static constexpr int kDimmed = 50;
    void ClearColorTranform(bool full);
    static void ChangeColorTranform(CSlotIcon& icon, bool full);
    bool isContain(const engine::Node& icon) const { return icon.parent() == m_IconLayer; }

    // Free spins, and what both bonuses show (bonus.cpp)
    void GoToBonusGame() override;
    // The spin button goes dark with the symbols' show, and lights again with the first free spin.
    void OnScatterShow() override;
    void OnScatterShowOver() override;
    int runBonusAction() override;
    void OnBonusSpinsReady() override;
    int BonusHandOverFrames() const override { return 1; }
    void modeChange_Setting(bool bonus) override;
    void displayBonusPot(Money amount) override { m_Board->displayBonusPot(amount); }
    void displaySpinNum(int spins) { m_Board->displaySpinNum(spins); }
    void QueueOutro() override;
    void OnBonusEnded() override {
        ResumeMusic();
        m_IsOutroOver = false;
    }
    using Jingle = void (CRivaZaduzuda::*)();
    void PlayIntro(const engine::Ref<CAniFileObserver>& intro, Jingle jingle, engine::Callback<> ended = {});
    // The music gives way to the intro's jingle.
    void PlayIntroJingle(Jingle jingle);
    void playBonusResultSound();
    void AddCongratulation(const std::string& file);
    // These add to m_Result.
    engine::Sprite* AddResultPicture(const std::string& file, const char* box);
    // The congratulation, the prize and their amount go.
    void ClearResultPictures();
    void displayEndBonusMoney(Money amount);
    void displayEndWheelMoney(Money amount) { displayEndBonusMoney(amount); }

    // The wheel bonus (wheel_bonus.cpp)
    enum class WheelState { None, SymbolShow, Intro };
    // The wheel is taken up: the super wheels' show begins.
    void goWheelBonus();
    // Every frame: the super wheels swell, and then the intro starts.
    void ProcessStartWheelGame();
    void playWheelIcon();
    void runWheelAction();
    // The intro is over.
    void stopWheelAction();
    // The steps from the intro to the prize.
    void queueWheelBonus();
    void showWheel();
    void onWheelResult(int sector);
    // The prize's picture waits, hidden; the prize.
    Money setWheelBonusValue(int sector);
    // The prize is shown and paid, and the panel taken down.
    void ProcessEndWheelGame(int sector);
    void removeWheel() { m_MachineLayer->removeChild(std::exchange(m_Wheel, nullptr)); }

    engine::Node* m_ShowUpLayer = nullptr;
    engine::Node* m_Result = nullptr;
    engine::Node* m_Congratulation = nullptr;
    int m_StoppedReels = 0;               // greeted in this spin
    bool m_IsBonusDue = false;            // free spins are won, and their symbols' show is still to come
    bool m_IsWheelSymbolDropped = false;  // it reads as a seven, until the next spin's outcome is fixed
    bool m_IsWheelBonus = false;
    CRivaZaduzudaWheelIn* m_WheelIn = nullptr;  // while it plays
    engine::Sprite* m_WheelPrize = nullptr;     // its picture, until it shows
    WheelState m_WheelState = WheelState::None;
    int m_BonusFrames = 0;       // of the super wheels' show
    bool m_IsOutroOver = false;  // the free spins' closing picture is gone, and the base game is back on show
    bool m_IsPayoutEffectOn = false;
    int m_JackpotLoopSound = CSoundBase::kNoSound;
    int m_PayoutLoopSound = CSoundBase::kNoSound;
};

}  // namespace rivazaduzuda
