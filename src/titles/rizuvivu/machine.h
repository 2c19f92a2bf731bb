// The Rizuvivu-dere machine, which every player has from the start and in which the tutorial ends.
#pragma once

#include "engine/log.h"
#include "slot/families/staged.h"
#include "titles/rizuvivu/marquee.h"
#include "titles/rizuvivu/rules.h"

namespace rizuvivu {

const slot::Title& title();

class CRizuvivuDere : public CSlotBaseStaged {
public:
    ~CRizuvivuDere() override { engine::logInfo("~CRizuvivuDere()"); }
    // The values of m_BonusStage.
    enum Stage { NoBonus, FirstBonus, BonusExtra };

    using CSlotBaseStaged::CSlotBaseStaged;
    // A machine of this title, opened: its values set, its screen built and the tutorial's start scheduled.
    static engine::Ref<CRizuvivuDere> create(const slot::Title& own = title()) {
        return slot::opened<CRizuvivuDere>(own);
    }

    void init();
    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    void OnAutoPlayClick() override;
    bool RunReel() override;
    void GenerateNextReel() override;
    // Every frame of a spin: the stop of each reel that has come to rest since, left to right, then the
    // spin's end.
    void StoppedSpin() override;
    // The reels' stops are StoppedSpin's.
    void OnReelLanded(int /*reel*/) override {}
    // A win stills the symbols that greeted their reel's rest, but for its hits.
    void CalculateScore() override;
    bool IsAtRest() const override;
    void OnEnterFrame() override;
    std::string CurrentFeature() const override;
    std::string ShownFeature() const override;
    // The jackpot popup of tier `kind`, 0 the top.
    void shareRizuvivuDereJackpot(Money amount, int kind);

    Marquee* m_Marquee = nullptr;
    engine::Node* m_LandedLayer = nullptr;   // the symbols that greet their reel's rest
    engine::Node* m_Coins = nullptr;         // a jackpot count's coin fountains
    engine::Sprite* m_ReelEffect = nullptr;  // the last reel's light while it runs on

private:
    // On the cabinet.
    enum Depth { kBoard = 3, kLandedSymbols, kReelEffect = 6, kCoins = 12 };

    // Reels coming to rest (machine.cpp)
    // A reel has come to rest: its symbols greet it, it sounds, and before the last the reel may run on.
    void ReelStopped(int reel);
    // Counts the stars' points too.
    int Scatter_CountFunc(int reels) override;
    void EnableScatterEffect(int reel, int scatters) override;
    void EnableStarEffect(int reel, int points);
    void PlayLanded(int reel, const slot::SymbolSet& symbols, const char* sound);
    // The bonus symbols, and the stars, that greeted their reel's rest stop playing.
    void ClearScatterEffect() { ClearLanded(Bonus); }
    void ClearBonusSymbolEffect() { ClearLanded(kStars); }
    void ClearLanded(const slot::SymbolSet& symbols);
    void RunOnLastReel();
    // The last reel's frame and light, which stand while it runs on.
    void ShowSuspense(bool shown);
    // A symbol shown on `layer` stands lit, or dimmed while off.
    void ChangeColorTranform(CSlotIcon& icon, const engine::Node& layer, bool on);
    // Every symbol on the reels lit, or dimmed.
    void ClearColorTranform(bool on);
    static bool isContain(const engine::Node& layer, const CSlotIcon& icon) {
        return icon.parent() == &layer;
    }
    // The last reel's light blinks while it runs on.
    void PlayReelEffect();
    void HideReelEffect();

    // Wins (wins.cpp)
    void ShowPayoutResult() override;
    void OnCountStarted() override;
    // The coins well up for a second, and then keep pouring.
    void playCoin2();
    void OnCountTick() override;
    void OnCountEnded() override;
    void ShareBigHitWithSound(Money win) override;
    void shareTierJackPot(Money amount, int tier, int extra) override;
    // The pots stay as they are until the bet or the tiers change: a tier won stays empty meanwhile, also
    // for the bonus's later spins.
    void OnJackPotClose() override;
    void SoundBigWin();
    void ClearResult() override;
    void ClearResultForBonus() override;
    // The titles of a jackpot and of a big win, to the big win's music.
    void playTitleJackPot();
    void playTitleBigWin();
    // Each only when its title is on show.
    void stopTitleJackPot();
    void stopTitleBigWin();
    void stopShow();
    // Its banner stands still under the big win's title, which covers it.
    bool HoldsPartyBanner() const override { return m_Marquee->showing() == Marquee::Show::BigWin; }

    // The bonus (bonus.cpp)
    void OnScatterShow() override;
    int runBonusAction() override;
    void modeChange_Setting(bool bonus) override;
    void OnIntroEnded() override;
    // Counts the extra spins into the display one by one.
    void IncreaseBonusSpin();
    // A frame of the spins-left counter's pulse.
    void bonusSpinPumping();
    void bonusSpin_Pumping2();
    void displaySpinNum(int spinsLeft);
    void displayBonusPot(Money amount) override;
    void showBonusCounters(bool shown);
    void QueueOutro() override;
    void OnBonusEnded() override;

    // The tutorial (tutorial.cpp)
    bool IsTutorialMode() const { return m_IsEventSpin; }
    void initWithTutorial();
    void callBackTutorialEnd();
    void NextTutorialStep();
    void RigTutorialStrips();
    void callBackTutorialSpinEnd(Money bonusPot);

    engine::Sprite* m_FifthReelFrame = nullptr;
    int m_StopSounds = -1;       // the reels of the spin whose stop is still to come, less one
    int m_WinSoundTick = 1;      // 1 to 3, over every count: the third tick of each three sounds
    int m_BonusSpinCounter = 0;  // played in this bonus
    double m_PulseTarget = 0;    // of the spins-left counter: 1.3 while it grows, 1 while it shrinks, else 0
    bool m_IsOutroOver = false;  // the bonus's closing banner is gone, and the base game is back on show
    int m_TutorialStep = -1;     // 0 is the spin that starts the tutorial's bonus
    int m_StripShape = -1;       // what the strips in m_ReelArray were laid for; -1 for none
};

}  // namespace rizuvivu
