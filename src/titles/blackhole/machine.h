// The Riradidaz machine: its reels (machine.cpp), the result and its count (result.cpp), the black hole's
// show (scene.cpp) and the staged bonus (bonus.cpp).
#pragma once

#include "core/sound.h"
#include "engine/layer.h"
#include "slot/observers.h"
#include "slot/variants.h"
#include "titles/blackhole/rules.h"

namespace blackhole {

const slot::Title& title();

// The bonus's intro: its animation file, played once. It tells of its end 0.3 s after its timeline's, or
// after a time-out should the timeline never get there.
class ZUzirodedoBonusIn : public engine::Sprite {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_BLACKHOLE_BONUS_IN_DONE";
    static constexpr float kEndDelay = 0.3f;
    static constexpr float kTimeOut = 10;

    // Null when init() fails.
    static engine::Ref<ZUzirodedoBonusIn> create();
    ~ZUzirodedoBonusIn() override;

    // No node until it plays.
    bool init() { return true; }
    void play();
    void onEndPlay();
    void onDelayExit();
    engine::Animation* node() const { return m_Node; }

private:
    void onTimeOut();

    engine::Animation* m_Node = nullptr;
    bool m_IsPlaying = false;
};

// One planet on its way into the black hole, along a spiral that shrinks until it is gone.
class ZUzirodedoPlanetWildSprite : public engine::Layer {
public:
    static engine::Ref<ZUzirodedoPlanetWildSprite> create();
    ~ZUzirodedoPlanetWildSprite() override { Dispose(); }

    // The layer at rest, no flight under way until scene() sets one up.
    bool init();

    // `from` is the black hole's cell and `to` the planet's; `pitch` is the cells' pitch, which places the
    // spiral's centre on the black hole.
    void scene(const engine::Ref<CSlotIcon>& icon, slot::Cell from, slot::Cell to, float speed,
               bool clockwise, engine::Vec2 pitch);
    void move();
    void Dispose();

    float m_Angle = 90;
    float m_Speed = 0;
    float m_Radius = 0;
    float m_Acceleration = 0;
    engine::Vec2 m_Base;
    float m_VerticalOffset = 0;
    bool m_Clockwise = true;
    CSlotIcon* m_Icon = nullptr;
};

class ZUzirodedo : public CSlotBaseExt25r60 {
public:
    static constexpr double kGreyed = 100;  // the tint of what a win leaves unlit
    static constexpr int kOverEffects = slot::kReelsDepth;
    static constexpr float kAppearFrame = 0.08f;
    // Added to a symbol's id, the picture that it shows in the result when it wins.
    static constexpr int kLitCode = 500;

    using CSlotBaseExt25r60::CSlotBaseExt25r60;

    // A machine of this title, made and set up: its values, its screen and the music of its mode.
    static engine::Ref<ZUzirodedo> create(const slot::Title& own = title()) {
        auto machine = engine::make<ZUzirodedo>(own);
        machine->init();
        return machine;
    }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        const engine::Ref<ZUzirodedo> machine = create(own);
        machine->SetLoginData(login);
        return engine::Scene::create(machine);
    }

    // The room opened, the values set and the screen built; then the music of the mode.
    void init() {
        CSlotBaseExt25r60::init();
        LazyPlayBackGroundMusic();
    }

    // Which side of the reels a line's number stands on: line 11 goes with the later lines, on the right.
    static constexpr bool initializeWinNumberPos(int line, int /*lines*/) { return line < 13 && line != 10; }

    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    void FixOutcome() override;
    // The window that the reels will stop on, read from the plain strips at the given stops.
    void preCalculatePlayLines(const Stops& stops);
    // The planets in that window when one of them stands on the middle reel, else 0.
    int getPreWildCount() const { return blackhole::getPreWildCount(m_PreWindow); }
    // As each reel stops: its sound, and the appear effects of reels 1, 3 and 5; once all stand, the score.
    void StoppedSpin() override;
    bool CheckIfHitReel(const Stops& targets) override;
    // In the result, a winning symbol's sheet in place of its still picture.
    int SymbolPicture(int id, Cell cell) const override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    std::string CurrentFeature() const override;

    // The step of the line win's count: a 35th of it, or all of a win of fewer chips.
    Money calCoinDesc() const;
    // The reels' symbols stop; so does what plays over them, on its first picture.
    void StopReel();
    engine::Ref<CSlotIcon> GetIconObjectByIDforScene(int id) const;
    engine::Ref<CSlotIcon> GetIconObjectByIDforScene_Pumping(int id) const;
    engine::Ref<CSlotIcon> GetIconObjectByIDforScene_Pumping_Loop(int id) const;
    engine::Ref<CSlotIcon> GetIconObjectByIDforScene_WildOut(int id) const;
    // A symbol's still picture, as the reels show it, made apart from the reels' icons.
    engine::Ref<CSlotIcon> GetStillIcon(int id) const;

    // Of the spin under way or the last one.
    int m_BlackholeRoll = 0;
    std::optional<int> m_BlackholeStripPos;  // on the middle reel's strip
    bool m_IsBlackholeActive = false;
    slot::Window m_PreWindow;  // as the outcome was fixed
    slot::Cell m_BlackHole{kMiddleReel, 1};
    std::vector<ZUzirodedoPlanetWildInfo> m_PlanetWilds;
    slot::Window m_LastWindow;  // as the last result showed it, multiplying wilds and all
    Stops m_LastStops{};
    bool m_HasLastWindow = false;
    bool m_IsResultShown = false;  // from the result's display to the next spin
    slot::LineWins m_Wins;
    Money m_LineWin = 0;
    Money m_MultiplierExtra = 0;
    int m_ScatterCount = 0;
    engine::Node* m_EffectLayer = nullptr;
    ZUzirodedoBonusIn* m_BonusIn = nullptr;  // while the intro plays
    bool m_IsBonusInDone = false;
    CVMMoneyObject* m_LastWinMoney = nullptr;  // the bonus's total, at its end

private:
    // machine.cpp
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override;
    void PrepareIcons();
    void DisplayFakeReel();
    void ClearColorTranform(bool restore);
    void removeEffect();
    static void removeCache(const char* folder, const char* name);
    void playSpecialAppear(int reel);
    CSlotIcon* PlayOnEffectLayer(const engine::Ref<CSlotIcon>& icon, engine::Vec2 at, float frameTime);
    engine::Vec2 CellCorner(slot::Cell cell) const;

    // result.cpp
    void DisplayResult();
    void LastDisplayReel();
    // A winning symbol loops its win animation, a frame every 0.1 s.
    void AnimateIcon(CSlotIcon& icon) override { icon.StartIncreaseAnimation(); }
    // Tints the icon (v, v, v), or back to its own colours with `restore`; all but the low symbols also
    // turn a little see-through.
    void ChangeColorTranform(CSlotIcon* icon, double value, bool restore) const;
    static void setChildColor(CSlotIcon& icon, engine::Color color);
    bool isSymbolHit(int reel, int row) const { return IsHit({reel, row}); }
    void IncreaseWinMoney();
    void IncreaseMultiMoneyFirst_Prepare();
    void IncreaseMultiMoneySecond_Increase();
    void WinCoinSpritePumping();
    void WinCoinSpritePumping2();
    void playMultipleIconPuming();
    void playMultipleIconPumingLoop();
    void CalculateFinish();
    void popup_ShareBigHit();
    // Once the big win's popup has closed (the steps stand still under it), or at once without one: the win
    // is credited, and the bonus's stages start or the machine is free again; a big win's credit and the
    // machine's freedom wait for its close to be told.
    void popup_ShareBigHitClose();
    // The machine is free again, and auto-play rests until m_SpinRest.
    void FinishSpin();
    // The big win's popup has closed, as its notice tells.
    void OnBigWinTold();

    // scene.cpp
    void BlackholeWildScene_First();
    void BlackholeWildScene_Second();
    void startSecondBlackholeAnimation();
    void BlackholeWildSceneConsumeAni(std::size_t index);
    void BlackholeWildScene_Third();
    void BlackholeWildSceneSpreadAni(std::size_t index);
    void nextSpreadStep();
    void BlackholeWildScene_Fourth();
    void BlackholeWildControl(slot::Cell cell);
    void PlayFlySound(const char* name);

    // bonus.cpp: the first stages count on from `counted` frames that passed before a big win's popup.
    static constexpr int kBeforeScatters = 50;
    void BonusEnterFirst_PlayScatter(int counted = 0);
    // A bonus won with a big win shows its scatters before the popup, as the first stage's count ends.
    void CommonEnterFrame() override;
    void ShowBonusScatters();
    void BonusEnterSecond_PlayOpening();
    void BonusEnterThird_PrepareBonusRun();
    void BonusEnterFourth_RunBonusMode();
    void BonusOutFirst_Prepare(int counted = 0);
    void BonusOutSecond_PlayClosing();
    void BonusOutThird_DisplayLastWinMoney();
    void BonusOutFourth_RunNormalMode();
    void setUIbyType(int mode);
    void displayBonusSpinLeft(int spins);
    void DisplayLastWinMoney(Money amount);
    void LazyPlayBackGroundMusic();

    // The sounds, one player each; the two music players loop theirs in place of what plays.
    void playReelStopSound() { PlayInstanceSound("snd_reel_stop.mp3"); }
    void playBlackholeAppearSound() { PlayInstanceSound("snd_symbol_wild.mp3"); }
    void playScatterAppearSound() { PlayInstanceSound("snd_symbol_scatter.mp3"); }
    void playScatterHitSound() { PlayInstanceSound("snd_scatter_change.mp3"); }
    void playBonusSound() { PlayBackgroundMusic("BGM_bonus_reel.mp3"); }
    void playNormalSound() { PlayBackgroundMusic("BGM_reel_spin.mp3"); }
    void playLogo2BlackholeWilSound() { PlayInstanceSound("snd_bonus_blackhole.mp3"); }
    void playEnterBonusPopupSound() { PlayInstanceSound("snd_bonus_intro.mp3"); }
    void playBonusEndSound() { PlayInstanceSound("BGM_bonus_result.mp3"); }
    void playMultiplePayoutSound() { PlayInstanceSound("snd_hit_2x_payout.mp3"); }
    void playMultiplePayoutSoundEnd() { PlayInstanceSound("snd_hit_2x_payout_end.mp3"); }
    void playBlackholeSound() { PlayInstanceSound("snd_wild_blackhole.mp3"); }
    void playBlackholeInSound() { PlayFlySound("snd_blackhole_in.mp3"); }
    void playBlackholeOutSound() { PlayFlySound("snd_blackhole_out.mp3"); }
    void playWinCoin() { PlayInstanceSound("snd_hit_payline.mp3"); }
    void playJackpotHitSound() { PlayInstanceSound("snd_hit_jackpot.mp3"); }

    CSlotIcon* m_ChangeIcon = nullptr;
    CSlotIcon* m_BlackholeEffect = nullptr;
    std::int64_t m_LastFlySoundTime = -1'000;
    bool m_JackpotSoundPlayed = false;
    std::int64_t m_RestsUntil = 0;  // the end of the rest after the spin, in ms
    int m_CountedBeforePopup = 0;   // frames of the bonus's first stage that passed before a big win's popup
    bool m_IsBigWinDue = false;     // the spin has ended and its big win's popup is on its way
    bool m_IsEndHeld = false;       // the spin's show is over, and its end waits for the big win's close
    std::int64_t m_SpinRest = 0;    // m_LastStopTime once the spin has ended
    int m_StopSoundCount = -1;      // the reels still moving as the next stop is announced; -1 once all are
    bool m_IsBonusStage = false;    // between the bonus's first entry step and its last exit step
    // Frames until the scatters of a bonus won with a big win show; 0 when none are due.
    int m_ScattersDueIn = 0;
    static constexpr int kScattersShown = -1;
    engine::Ref<CSlotIcon> m_ScatterBlackhole;
    engine::Sprite* m_BonusOutSprite = nullptr;
};

}  // namespace blackhole
