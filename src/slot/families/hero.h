// The base of the hero machines: the 40-line variant's lines on four rows and strips of 40, a spin scored in
// two phases with the title's feature between them, the line pay shown first and what the multipliers add
// handed to the money pump in shares, multiplied lines drawn again in their own colours on a second drawer,
// and free spins opened by a staged intro. A title gives its machine data through withFamily(), the times of
// its payout as `.hero` where they are not the family's, and, where it has them:
//
//     ChangeWindow()     turns the landed symbols into their feature forms before the lines are read
//     RunFeature()       adds the steps of its feature's show; the second phase waits for them
//     ScoreSpin()        captures the spin's win, by default at once
//     MultiHandovers()   how the multiplier extra is handed over (by default reel by reel), or in stages
//     ShowPumping(share) what plays on the cells while a share is counted in
//     AtCountEnd()       what starts as the whole win is on the counter, beside a big win's popup
//     AfterCount()       what follows once the whole win is on the counter and a big win's popup has closed
//     SpinStrips()       the strips of the mode, read each frame of a spin
//     ShowBonusEntry()   what the free spins open on: strips, bonus symbols
//     goBonus(), ShowPayoutResult(), CalculateScatterSymbol()
//                        the steps of the way into the free spins and of the payout, where it has its own
//
// Every win, the one of a spin that also hit the jackpot included, is credited once its show is over, and
// the wins of the free spins gather in m_BonusPot, which their end shows. Its package has the sounds of
// Sound(): bg, bonus_bg, spin_stop, scatter1, win_100, pumpingMulti, bwin_300, bwin_1000, madeScatter,
// end_freespin; the pictures bg_bonus.png, bg_reel.png and congratulations.png; bonus/bonus_in.ccbi.
#pragma once

#include "slot/families/multiplied.h"
#include "slot/variants.h"

class CSlotBaseHero : public CSlotBaseMultiplied {
public:
    static constexpr int kAutoDelay = 2000;
    static constexpr int kClickPause = 1000;  // ms after a stop before a tap spins again
    static constexpr int kFaded = 50;
    // The bar's texts: the bet list's, the jackpot's, and the two bets' scale.
    static constexpr int kBetListFontSize = 29;
    static constexpr int kJackpotFontSize = 25;
    static constexpr float kBetTextScale = 0.7f;
    static constexpr engine::Color kLineBetColour{224, 225, 158};
    static constexpr double kSwollenSpinScale = 1.3;  // a counter that comes back a little swollen
    static constexpr engine::Color4 kMultiLineColour1{255, 0, 0, 255};
    static constexpr engine::Color4 kMultiLineColour2{255, 255, 255, 255};
    static constexpr engine::Color4 kLineColour{255, 255, 255, 255};

    // Which of the framework's variants the title plays on: 40 lines, or 25 on the slower reels.
    enum class Variant { Ext40, Ext25r40 };

    // A title's machine data with what the family fixes: the variant's lines and motion, at a third of a cell
    // a frame; three scatters for the free spins, which play on among the winning symbols as the others do;
    // won lines in one colour, white unless the title names one.
    static constexpr slot::MachineData withFamily(slot::MachineData own, Variant variant = Variant::Ext40,
                                                  engine::Color4 lineColour = kLineColour) {
        own.lines =
            variant == Variant::Ext40 ? slot::PayLines(slot::kLines40) : slot::PayLines(slot::kLines25);
        own.motion = variant == Variant::Ext40 ? slot::ReelMotion{} : CSlotBaseExt25r40::kMotion;
        own.motion.speedDivisor = 3;
        own.scatterThreshold = kTriggeringScatters;
        own.featured.scatterOnce = false;
        own.autoDelay = kAutoDelay;
        own.canFastSpin = true;
        own.style.lineColor1 = own.style.lineColor2 = lineColour;
        own.style.betButton = false;
        own.style.betList.fontSize = kBetListFontSize;
        own.style.lineDepth = slot::kOverCabinetDepth;
        return own;
    }

    // A part of the multiplier extra, counted in at once, and the cells that show it. A share of nothing only
    // shows; one with `frames` comes that many frames after the one before, or after the line display.
    struct Handover {
        Money amount = 0;
        std::vector<Cell> cells;
        // 0: at the family's pace; for the first share, below 0 so many frames before the line display
        int frames = 0;
        const char* sound = "pumpingMulti";  // of the package's sound folder; empty for none
        // The counter's pulse: to the family's top at once, or to `pulse` that many seconds after the share.
        double pulse = 0;
        float pulseAfter = 0;
    };

    using CSlotBaseMultiplied::CSlotBaseMultiplied;

    void InitVal() override;
    void InitPost() override;
    void OnSpinClick() override;
    void OnAutoPlayClick() override;
    bool IsCanAutoRun() override;
    bool IsAtRest() const override;
    void OnEnterFrame() override;
    bool TakesNextSpin() override;
    bool RunReel() override;
    void CalculateScore() override;
    void makeWinLineNumber() override {}
    int MapBetLine(int line) const override { return line >= 0 && line < m_LineCount ? line : -1; }
    void DrawBettingLine(int line) override;
    void hideAllWinLines() override;
    std::string CurrentFeature() const override;
    // A scatter sounds on the first, middle and last reels for as long as three are still possible, once for
    // each scatter of the reel.
    void EnableScatterEffect(int reel, int scatters) override;
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    void ClearReelDisplaySprite();
    // Every symbol on the reels at full strength, or faded.
    // Every reel symbol at full strength or faded; a title may spare some of its symbols.
    virtual void ClearColorTranform(bool on) { SetReelOpacity(on ? kOpaque : kFaded); }
    bool DrawsBeyondWindow(int /*id*/) const override {
        return m_EdgeRowsRedraws == 0 || m_DisplayCount <= m_EdgeRowsRedraws;
    }

    bool IsCanSpin() const;
    // The effect behind the win counter once the count has ended, centred on its digits, and its going.
    void PlayMoneyBg();
    void StopMoneyBg();
    CSlotIcon* m_PayoutEffect = nullptr;
    // The middle of what a counter's digits cover, in its parent's points; its position is where its row
    // starts, at the foot, which moves with the amount's width.
    static engine::Vec2 DigitsMiddle(const CVMMoneyObject& counter);
    // The multiplier extra in the order it is handed over, the shares adding up to it.
    virtual std::vector<Handover> MultiHandovers() const;

    // Of the last spin, besides m_BaseWin and m_MultiplierBonus.
    double m_SpinWinScale = 1;  // of the win counter as a spin starts
    int m_ScatterCount = 0;
    std::vector<int> m_MultiLine;  // per line, 1 when its win was multiplied
    std::vector<Handover> m_Handovers;
    int m_MultiReelIndex = 0;   // the next share to hand over
    bool m_HandedOver = false;  // in this frame, after its count
    bool m_MultiPumping = false;
    Money m_BonusPot = 0;  // the free spins' wins so far
    // The bonus's award: from here to its end no control works.
    void LockForBonus();
    bool m_ControlsLocked = false;
    // Whether the scoring of a spin that wins free spins keeps auto-play's state and switches it off, with
    // the controls' lock; else the free spins' opening does.
    bool m_AutoPlayOffAtScore = true;
    // Without that, whether they go off as the scatters light up rather than as the free spins' opening
    // starts.
    bool m_AutoPlayOffWithScatters = false;
    CDrawWinLine* m_WinLineDrawer2 = nullptr;
    int m_LineDrawMode = 1;  // 2: multiplied lines on the second drawer
    // Whether the lines drawn again at the end of the pump show the multiplied ones on the second drawer, in
    // its own colours, rather than as the others.
    bool m_MultipliedLinesApart = true;

protected:
    static constexpr int kSharePause = 70;  // frames between shares
    static constexpr int kFirstShare = 76;  // after the line display

    // Of the package's sound folder, by the family's names; a title may name its files otherwise.
    virtual std::string Sound(std::string_view name) const { return std::string(name) + ".mp3"; }

    // The title's pass over m_Window before the lines are read; scatters are counted after it.
    virtual void ChangeWindow() {}
    // Evaluates and captures the spin; a title whose free spins pay at their end banks their wins instead.
    virtual void ScoreSpin() { ScoreLines(); }
    // How many of m_Window's scatters count towards the free spins, and where they stand.
    virtual int CountScatters() const { return m_Window.count(slot::kScatterSymbol); }
    virtual std::vector<Cell> ScatterCells() const { return m_Window.find(slot::kScatterSymbol); }
    // Steps of the feature's show; none by default.
    virtual void RunFeature() {}
    virtual void ShowPumping(const Handover& /*share*/) {}
    // The whole win is on the counter, as a big win's popup is about to open; steps added here wait under it
    // unless they run on.
    virtual void AtCountEnd() {}
    // The same once a big win's popup has closed; steps added here come before the spin's end.
    virtual void AfterCount() {}
    // The window after scoring, the losers faded on a win; a title may show its final forms.
    virtual void LastDisplayReel();
    // The intro of the free spins; it tells of its end by IntroNotice().
    virtual engine::Ref<CAniFileObserver> MakeBonusIntro() const;
    // The intro plays, and is taken away once it has ended.
    virtual void AppearBonusIntroEffect();
    virtual void HideBonusIntroEffect();
    std::string IntroNotice() const;
    // How many free spins this trigger gives; by default the machine data's.
    virtual int BonusSpins() const { return m_Title.machine.bonusSpins; }
    // What the window shows while the intro plays, from its first frame; by default nothing.
    virtual void ShowUnderBonusIntro() {}
    // The free spins' first window and their symbols.
    virtual void ShowBonusEntry() {}
    // The end of the free spins has taken their symbols away.
    virtual void HideBonusEntry() {}
    // How long the last free spin's stop rests before the base game's screen comes back, how long the
    // closing picture stands, the pause after it, when the pot shows, and when the base game's reels come
    // back under the picture. With `potStands` the pot shows with the picture instead, for so long.
    struct BonusEndTimes {
        float afterLastStop = 3;
        float pictureStands = 3;
        float afterPicture = 0.5f;
        float potShown = 0.02f;
        // Frames from the end's start to the closing picture, for a pot that is not big and for a big one;
        // seconds from the picture to the base game's reels.
        int pictureFrames = 50;
        int bigPotPictureFrames = 350;
        float reelsBack = 2;
        // Seconds from the picture to the win counter's going by clearWinMoneySprite(), where it outlasts the
        // base game's reels, which then come back by ShowBaseReelsBack().
        std::optional<float> counterGoes;
        float potStands = 0;
        // The counter's scale while the pot stands on the picture; 0: as it is.
        float potScale = 0;
        // Frames from the closing picture to the end of free-spin mode; below 0, free-spin mode ends as the
        // end starts.
        int freeSpinModeFrames = -1;
        // With free-spin mode's end: whether the base game's music comes back, and whether the controls
        // unlock, all but the spin button, which waits for the picture's end; after free spins that auto-play
        // ran, they all stay locked until then.
        bool musicWithMode = true;
        bool controlsWithMode = false;
        // Whether free spins that won nothing close with the picture too, and whether the end's sound
        // (end_freespin) plays again as the picture comes.
        bool pictureForEmptyPot = true;
        bool soundWithPicture = false;
        // Whether the closing picture comes on the frame after the step that brings it, its own times (its
        // stand, the counter's going) from the frame after it came; the base game's reels keep their time
        // from that step.
        bool pictureAFrameLater = false;
        // Whether the window empties as the end starts, until the base game's reels come back.
        bool clearsWindow = true;
        // Whether the spin buttons come back in the free-spin panel's place with the base game's reels,
        // rather than as the end starts.
        bool controlsWithReels = false;
        // Whether, after free spins that auto-play did not run, a tap may spin again a second after the
        // end's last frame before free-spin mode's end, the closing picture and the pot giving way to the
        // spin.
        bool spinsWithMode = false;
        // Whether the end goes frame by frame: its sound and the pot's check on the frame after its start,
        // the count of `pictureFrames` from the frame after that, the picture's own times from the frame
        // after it has come; else all of them from the end's start.
        bool framesApart = false;
        // Frame by frame, whether the end's sound and the pot's check come with its start all the same.
        bool soundWithStart = false;
        // Whether the pot that stands on the closing picture grows with it, about its centre, as it fades,
        // until the pot goes.
        bool potGrowsWithPicture = false;
        // Whether what plays over the reels stays until the end's sound, or until the base game's reels come
        // back, rather than going as the end starts.
        bool effectsWithSound = false;
        bool effectsWithReels = false;
    };
    BonusEndTimes m_BonusEndTimes;
    // A symbol that the end leaves as it stands, faded or not, where the others come back to full strength.
    std::optional<int> m_EndLeavesAsItIs;
    // The end's start brings the reels back to full strength.
    void BrightenReelsAtEnd();
    // Once the last free spin's stop has rested: steps of the title's own before the closing.
    virtual void BeforeBonusEnd() {}
    // How much of auto-play's delay has gone by as the base game returns, in ms.
    int m_BonusEndHaste = 1500;
    // In ms, run side by side: from the line display that showed free spins won (or, with `fromCountEnd`,
    // from the end of the spin's count; with `fromFrameAfterLines`, from the frame after the line display),
    // after a spin that won and after one that didn't, and from the last stop (which a spin without a win
    // moves back).
    struct BonusWaits {
        int afterAWin = 1000;
        int afterNoWin = 0;
        int afterStop = 2000;
        bool fromCountEnd = false;
        bool fromFrameAfterLines = false;
        // How long the scatters play alone before the intro, in s, and whether the bonus music starts with
        // them rather than with the intro.
        float scatterShow = 3.5f;
        bool musicWithScatters = false;
        // Whether what plays over the reels (a multiplier's pumping) goes as the scatters' show starts,
        // rather than staying until the first free spin.
        bool scattersClearEffects = true;
        // From the free-spin screen's opening steps to the first free spin.
        int bonusSymbolFrames = 71;
        // Without a backdrop's fade: seconds from the intro's end to the free-spin screen.
        float afterIntro = 0;
        // Whether the intro goes as it tells of its end, the window standing empty until the free-spin
        // screen; else its last picture stays until then.
        bool introGoesAtItsEnd = false;
        // When the free-spin panel, with the spins to come, takes the buttons' place.
        enum class Panel { AfterIntro, WithScatters, WithIntro };
        Panel panel = Panel::WithScatters;
        // Whether the backdrop's fades and pause go frame by frame: the first fade in the frame that tells of
        // the intro's end, the others and the pause each starting on the frame after the step before it, the
        // pause ending on the first frame past its time, the free-spin screen on the frame after.
        bool framesApart = false;
    };
    BonusWaits m_BonusWaits;
    // Whether the free spins' backdrop fades in once the intro is over and the reels come back a pause
    // later; without, they come back at once on the backdrop.
    bool m_BonusBackdropFades = true;
    // The menu background of the free-spin screen, where the title has its own.
    const char* m_BonusMenu = nullptr;
    // Likewise the back background, which the free-spin screen swaps for its own picture.
    const char* m_BonusBack = nullptr;
    // Whether the back background fades out first, and whether the free spins have a backdrop at all.
    bool m_BackFadesOut = false;
    bool m_HasBonusBackdrop = true;
    // Whether the reels stand on a picture of their own (bg_reel.png), which the intro hides.
    bool m_HasReelBackground = true;
    // Whether the won lines, on both drawers, run through the 40-line template's own points rather than
    // through the middles of the cells: from a little left of the window to a little right of it, over the
    // middle of each reel at its row. Set before InitPost().
    bool m_TemplateLinePoints = false;
    // Where the reels stood that the template's points were set for: the points go with our reels from there.
    engine::Vec2 m_TemplateLinePointsReels{113, 79};
    // Whether the front and menu backgrounds and the three texts on them go while the intro plays.
    bool m_IntroHidesFrame = false;
    void ShowFrame(bool shown);
    // Where the intro plays, a point on the screen; the window's centre unless the title has its own.
    std::optional<engine::Vec2> m_IntroAt;
    // Of the free spins' closing, and the point on the screen it stands at.
    std::string_view m_ClosingPicture = "congratulations.png";
    engine::Vec2 m_ClosingPictureAt{slot::kScreen.width / 2, 310};
    // Whether the closing shows the pot when the free spins won nothing, as 0.
    bool m_ShowsEmptyPot = false;
    std::int64_t m_LineDisplayTime = 0;
    std::int64_t m_AfterLinesTime = 0;  // the clock on the frame after the line display, 0 until then
    // What the reels show once the free spins are over.
    virtual slot::StripSet AfterBonusStrips() const { return m_Title.machine.strips; }
    slot::StripSet SpinStrips() override { return m_Title.machine.strips; }

    void makeWinLineDrawer() override;
    virtual void makeWinLineDrawer2();
    void SecondCalculate_Score();
    // Frames from now to the won lines: the first frame more than `delay` s past the reels' stop.
    int LineDelayFrames() const;
    static int LineDelayFrames(float delay, std::int64_t sinceStopMs);
    // The won lines, and their sound where the title sounds them there.
    void showPayline();
    // The payout goes on: the sound of a win without multipliers, a jackpot's popup, and auto-play's delay
    // counted from here. A title may add its own steps, or put its own in their place.
    virtual void ShowPayoutResult();
    virtual void ShowPayoutResult2();
    void PayoutWhenDue();
    // Whether the spin shows its multipliers; by default when they add something.
    virtual bool HasMultiplierShow() const { return m_MultiplierBonus > 0; }
    // Unless the balance has been seen to by the times of the machine data.
    void CreditAfterShow(Money win) override;
    // Seconds from the score to the balance for a win that multipliers add to; none: after the pump.
    virtual std::optional<float> MultipliedCreditDelay() const { return std::nullopt; }
    void playWinSound();
    // The money pump, once a frame.
    void IncreaseMultiMoney();
    // Each step of the pump, before it is counted; nothing by default.
    virtual void OnPumpStep() {}
    // On the step that ends a count, of any share.
    virtual void OnPumpEnd() {}
    void PumpFor(int frames);
    void ShrinkPulseAtTop();
    // A share's counter swells to `target` a moment after the share.
    void setPumpingEffect(double target);
    // Hands the next share of the multiplier extra to the pump.
    void CheckMultiAdjust() override;
    void EndPump();
    void SoundBigWin(bool large);
    // A big win's popup and sound, once its amount is on the counter: at the line display, or at the end of
    // the pump for a win that the multipliers make big. Never with the jackpot. `beforePayout`: the payout is
    // still to come, and keeps its time beneath the popup.
    void ShareBigHitWithSound(bool jackpot, bool beforePayout = false);
    // The big win reaches the balance a moment after its popup has opened.
    void ProcessBigWinBalance();

    // The bonus flow (hero_bonus.cpp)
    // The stages of free spins wait on their own, from the line display that showed the trigger.
    void WaitBeforeFeature() override {}
    // The free spins that the scatters have won wait for the spin's show to end.
    virtual void goBonus();
    // Whether this spin's scatters have won free spins.
    virtual bool CalculateScatterSymbol() const;
    virtual void GoToBonusGame();
    // Whether the stages of free spins won may start: both waits of m_BonusWaits are over, the first counted
    // from `since`.
    virtual bool IsBonusDue(std::int64_t since) const;
    std::int64_t BonusWaitStart() const;
    virtual void ProcessStartBonusGame();
    void ProcessStartBonusGame_2();
    void ProcessStartBonusGame_3();
    void ShowBonusPanel();
    void PlayBonusMusic();
    void temp();
    void OnBonusInDone();
    void modeChange_Setting(bool bonus);
    void displaySpinNum(int spins);
    // Only `lit` stands at full strength, stopped for its caller to play; the rest fade, `lows` almost away.
    void FadeAllBut(const slot::SymbolSet& lit, const slot::SymbolSet& lows);
    void showBonusOutro() override;
    void ProcessEndBonusGame();
    void ProcessEndBonusGame_1();
    void ProcessEndBonusGame_2();
    void UnlockAllButSpin();
    // The closing gives way to a spin that starts while it still shows.
    void CloseForSpin();
    engine::Ref<engine::Sprite> m_Congratulations;
    void playYouWon();
    // The pot that stood with the closing picture goes.
    void OnHideBonusPot();
    // As the closing picture grows by `grown` while it fades, so does the pot that stands on it.
    void GrowPot(double grown);
    bool m_PotFollows = false;
    // The pot stops growing with the picture, back at its own size and place.
    void StopPotFollowing();
    std::optional<std::pair<engine::Vec2, float>> m_PotAtRest;  // where it stood, and its scale
    void OnBonusOutDone();
    // Back to the base game's reels, under the closing picture.
    virtual void clearWinMoneySprite();
    // As the closing picture comes: the end's sound again where it sounds with it. And the base game's reels
    // coming back, by clearWinMoneySprite() unless the title has its own step for them.
    virtual void AtClosingPicture();
    void ShowClosingPicture(float lag);
    virtual void ShowBaseReelsBack() { clearWinMoneySprite(); }

    static bool FadeIn(engine::Sprite& sprite);
    // Down to nothing; what stands on it stays.
    static bool FadeOut(engine::Sprite& sprite);
    // Plays a sheet on a layer over the window, at a cell's centre moved by `shift`.
    CSlotIcon* PlayAt(engine::Node& layer, int id, Cell cell, engine::Vec2 shift = {}, bool loops = false);

    // The bonus's intro and closing pictures, at kBannerDepth on it.
    engine::Node* m_PictureLayer = nullptr;
    engine::Node* m_EffectLow = nullptr;         // under the line drawers
    engine::Node* m_EffectHigh = nullptr;        // over everything on the reels
    engine::Node* m_EffectUnderLines = nullptr;  // a title's, over the win counter and beneath the won lines
    void ClearEffectLayers();
    engine::Node* m_OverCounter = nullptr;            // the won lines and m_EffectHigh, over the pictures
    int m_OverCounterDepth = slot::kWinCounterDepth;  // on the machine, after the counter
    bool m_PicturesOverCounter = true;  // else the intro and closing pictures stand on the cabinet, under it
    engine::Sprite* m_BonusBackground = nullptr;
    engine::Sprite* m_ReelBackground = nullptr;
    CAniFileObserver* m_BonusIntro = nullptr;
    float m_PayoutEffectScale = 1;
    bool m_IntroPlaying = false;
    double m_PulseGrowth = slot::Pulse::kGrowth;
    double m_PulseTarget = 1.5;        // the counter's scale at the top of its pulse
    std::optional<float> m_PulseHold;  // s at the top before it shrinks back to 1; none: it stays swollen
    int m_BigWinRest = 1000;           // ms more before a free spin after a big win
    // Seconds from the result of a free spin that won nothing to the readying of the next (nextBonusGame()):
    // once no popup shows, free spins are left, no count runs and no spin is under way (from a spin's start
    // to its result), the won lines go and ReadyNextFreeSpin() runs, on the frame after that spin's result
    // at the earliest. A free spin that starts first takes the readiness back. None: nothing is readied.
    std::optional<float> m_ReadiesNextFreeSpin;
    bool m_NextFreeSpin = false;
    void nextBonusGame();
    void WatchNextFreeSpin();
    // What the title clears for the next free spin, beside the lines.
    virtual void ReadyNextFreeSpin() {}
    bool m_SpinUnderWay = false;      // from a spin's start to its result
    std::uint64_t m_ResultFrame = 0;  // the frame of the last result
    int m_SpinNumFrames = 0;          // the frame of a free spin, its first as 1, that shows the spins left
    int m_SpinNumTick = 0;            // the frames counted towards it, from 1 as the spin starts
    float m_PaylineDelay = m_Title.machine.hero.beforeLines;  // from the second phase to the line display
    int m_PayoutFrames = -1;                                  // until the payout goes on, once the lines show
    std::uint64_t m_PayoutAskedIn = 0;                        // the frame that last counted it down
    std::uint64_t m_PumpedIn = 0;                             // the frame of the pump's last step
    bool m_PayoutShown = false;
    bool m_CreditArranged = false;
    // Frames before the first share and between shares; with m_ShareAfterPump a share also waits until the
    // pump has counted the one before it in.
    int m_FirstShareFrames = kFirstShare;
    // Redraws of a spin after which the running reels show the window alone, without the rows beyond its
    // edges; 0 draws them throughout.
    int m_EdgeRowsRedraws = 0;
    int m_DisplayCount = 0;  // redraws since the spin started
    int m_SharePauseFrames = kSharePause;
    bool m_ShareAfterPump = false;
    // How long the payout effect behind the counter stays once it has played: the family's while, until the
    // count has ended, or until the next spin.
    enum class EffectStays { Awhile, UntilCounted, UntilNextSpin };
    EffectStays m_EffectStays = EffectStays::Awhile;
    // Whether a win that multipliers add to plays its sound with the line pay, rather than once the count
    // has ended.
    bool m_WinSoundWithLines = false;
    // Whether a spin's win stands a row or two higher where its plate hides fewer of the winning cells; the
    // free spins' pot keeps the counter's own place.
    bool m_WinClearOfHits = false;
    int m_WinSoundId = CSoundBase::kNoSound;
};
