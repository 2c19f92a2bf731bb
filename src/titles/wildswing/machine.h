// The Dazi Swing machine: three reels, 27 lines, x2 stacks that double their lines, a wild swing that drops a
// column of x2 wilds on the middle reel for one free respin (respin.cpp), and free spins whose partly shown
// stacks swing until they cover their reels (free_spins.cpp).
#pragma once

#include "engine/clipping.h"
#include "slot/families/three_reels.h"
#include "slot/observers.h"
#include "slot/win_plate.h"
#include "titles/wildswing/rules.h"

namespace wildswing {

const slot::Title& title();

// The free spins' opening or closing: at the timeline's end (onEndPlay()) it waits 0.1 s, and its exit gives
// the notice, 6 s after the start at the latest.
class CWildSwingBonusPlayer : public CAniFileObserver {
public:
    void play();
    void onDelayExit();

protected:
    CWildSwingBonusPlayer(const char* file, const char* notice);

private:
    const char* m_File;
    const char* m_DoneNotice;
};

class CWildSwingBonusIn : public CWildSwingBonusPlayer {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_WILDSWING_BONUS_IN_DONE";
    static engine::Ref<CWildSwingBonusIn> create() { return engine::make<CWildSwingBonusIn>(); }
    CWildSwingBonusIn() : CWildSwingBonusPlayer("opening.ccbi", kDoneNotice) {}
};

class CWildSwingBonusOut : public CWildSwingBonusPlayer {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_WILDSWING_BONUS_OVER_DONE";
    static engine::Ref<CWildSwingBonusOut> create() { return engine::make<CWildSwingBonusOut>(); }
    CWildSwingBonusOut() : CWildSwingBonusPlayer("closing.ccbi", kDoneNotice) {}
};

// The machine's own effects: the respin's announcement, the free spins' start, the win's burst, the wild
// swing's banner and a frame round each reel. Each node plays its file and shows it from its play to its
// stop; the announcements notify 0.1 s after their end (at the latest 4 s after their start), the burst at
// its end, and the banner and the frames loop until they are stopped. The title places the nodes (place()).
class CWildSwingEffect : public engine::Sprite {
public:
    static constexpr const char* kRespinDone = "USER_SLOT_WILDSWING_RESPIN_DONE";
    static constexpr const char* kStartDone = "USER_SLOT_WILDSWING_START_DONE";
    static constexpr const char* kPayoutDone = "USER_SLOT_WILDSWING_PAYOUT_DONE";

    static engine::Ref<CWildSwingEffect> create();
    CWildSwingEffect();
    bool init();

    // The start's announcement at `centre`, the respin's, the banner and the burst at their places, all on
    // `layer`; the reels' frames on `reelLayer`, each centred on its reel.
    void place(engine::Node* layer, engine::Vec2 centre, engine::Vec2 respinAt, engine::Vec2 bannerAt,
               engine::Vec2 payoutAt, int depth, engine::Node* reelLayer,
               const std::array<engine::Vec2, kReels>& reelsAt);

    // Each announcement's end notice comes from its exit, 0.1 s after its timeline's end.
    void playRespin();
    // The timeline's end: the exit follows 0.1 s later.
    void onEndPlayRespin();
    void onDelayExitRespin();
    void stopRespin();
    bool isRespinOver() const { return m_respinNode->hasEnded(); }

    void playStart();
    void onEndPlayStart();
    void onDelayExitStart();
    void stopStart();
    bool isStartOver() const { return m_startNode->hasEnded(); }

    // The burst's notice comes at the end of its timeline.
    void playEffectPayout();
    void onEndPlayEffectPayout();
    // Frees what the burst's pictures held; before stopEffectPayout().
    void onDelayExitEffectPayout();
    void stopEffectPayout();
    bool isPayoutShown() const { return m_payoutNode->node() != nullptr; }

    void playWildSwing();
    void onDelayExitWildSwing();
    void stopWilSwing();
    bool isWildSwingShown() const { return m_wildSwingNode->node() != nullptr; }

    // A mode other than 0 lights the reel with the free spins' frame. Playing a reel's frame again restarts
    // it: a reel never shows two.
    void playReelEffect1(int mode);
    void playReelEffect2(int mode);
    void playReelEffect3(int mode);
    void stopReelEffect();
    void onDelayExitReelEffect();
    bool isReelShown(int reel) const;
    int bonusReel() const { return m_bonusReel; }

private:
    void PlayReelEffect(CAniFileObserver& node, int mode);
    static void Show(CAniFileObserver& node, engine::Callback<> ended = {});
    static void Hide(CAniFileObserver& node);
    const CAniFileObserver& ReelNode(int reel) const;

    engine::Ref<CAniFileObserver> m_respinNode;
    engine::Ref<CAniFileObserver> m_startNode;
    engine::Ref<CAniFileObserver> m_reelNode1;
    engine::Ref<CAniFileObserver> m_reelNode2;
    engine::Ref<CAniFileObserver> m_reelNode3;
    engine::Ref<CAniFileObserver> m_wildSwingNode;
    engine::Ref<CAniFileObserver> m_payoutNode;
    int m_bonusReel = 0;  // the mode of the last frame played
};

class CWildSwing : public CSlotBaseThreeReels {
public:
    // 0 the base game, 2 while free spins are entered or left, 1 while they run.
    enum Mode { kBase = 0, kFreeSpins = 1, kBetween = 2 };
    // Added to a symbol's id: its own picture that plays over the dimmed reels.
    static constexpr int kHighlight = 2000;
    static constexpr const char* kBaseMusic = "snd_amb_casino.mp3";

    using CSlotBaseThreeReels::CSlotBaseThreeReels;
    ~CWildSwing() override;

    // A machine of this title, made and set up.
    static engine::Ref<CWildSwing> create(const slot::Title& own = title()) {
        return slot::opened<CWildSwing>(own);
    }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CWildSwing>(own, login);
    }

    void InitVal() override;
    void InitPost() override;
    void UpdateBetLineCount() override;
    void UpdateReelArray() override;

    // The spin (spin.cpp)
    bool RunReel() override;
    void ChangeArray(int reel, Stops& targets) override;
    bool ControlJackpotRetry(Stops& targets) override;
    bool IsControlWinningRate() override;
    // A result is a feature's for the server only in the free spins and on the way into or out of them; the
    // wild swing's respin in the base game is reported as a plain spin.
    bool IsFeatureSpin() const override { return m_Mode != kBase; }
    bool CheckIfHitReel(const Stops& targets) override;
    bool CheckIfFreeSpin(const Stops& targets) override;
    bool IsCanAutoRun() override;
    bool IsAtRest() const override;
    // Every frame of a spin: the stop of each reel that has landed since, left to right, then the spin's end.
    void StoppedSpin() override;
    std::string CurrentFeature() const override;
    // A reel that has not landed yet shows its symbols blurred.
    int SymbolPicture(int id, Cell cell) const override;
    slot::Window PlayedWindow() const override;
    bool isAppearWild() const { return showsWildSwing(m_Window); }
    // Scatters in the pay rows of the first `reels` reels.
    int getScatterCount(int reels, bool highlight = false);
    // The x2 wilds in the reel's pay rows with `countWilds`; else the rows its stack, seen in part, has to
    // swing.
    int getMultiWildCount(int reel, bool countWilds = false) const {
        return countWilds ? multiWildsShown(m_Window, reel) : rowsToSwing(m_Window, reel);
    }

    // The score (payout.cpp)
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void changePlaylinesByMulti();
    // The win's burst under the win counter, taken away with the counter.
    void playEffectPayout();
    void stopEffectPayout();
    // The burst over: the win's counter shows the base win.
    void onPayoutDone();
    void hideWinCoin() override;
    // The line and its border both in the first of the line colours, without the line's number.
    void DrawBettingLine(int line) override;
    void makeWinLineDrawer() override;
    bool IsPayoutEffectShown() const { return m_effect && m_effect->isPayoutShown(); }

    // Bets and buttons (controls.cpp)
    void OnSpinClick() override;
    void OnAutoPlayClick() override;
    void OnPayTablePopup() override;
    void CheckButtonStatus() override;
    // The machine has no jackpot: a new bet shows no share of one.
    void OnBetChanged(int fifths) override;
    void OnMaxBetClick();

    // The reel highlights (highlights.cpp): a frame round a reel that can still bring a feature.
    void playReelEffect(int reel);
    void sendEndPlayReelEffect();
    // Every reel's frame goes out.
    void stopReelEffect();
    bool IsReelLit(int reel) const;

    // The respin (respin.cpp)
    void makeSwingEffectReel();
    // The respin's column stands on the middle reel, from its arming until the respin's win shows.
    bool ShowsColumn() const { return m_IsSpecialMode && !m_swingColumn.empty(); }
    // The swing and the respin's announcement, each on its frame from the win's show.
    void ScheduleWildSwing();
    // The banner of the wild swing, shown at once.
    void playWildSwing();
    // The banner of the wild swing in the base game, until its respin has been settled.
    void stopWildSwing();
    bool IsBannerShown() const { return m_effect && m_effect->isWildSwingShown(); }
    bool IsClosingShown() const { return m_bonusOutro && m_bonusOutro->isVisible(); }
    bool IsOpeningShown() const { return m_bonusIntro && m_bonusIntro->isVisible(); }
    void playRespin();
    void onRespinDone();
    void OnEnterFrame() override;
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    // Places a symbol in its cell and attaches it to `layer` once.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) override;
    // The symbol's place in the cell, moved down by `offset`; an x2 wild stands on a pitch of its own.
    void SetReelPosition(CSlotIcon& icon, Cell cell, int offset);
    // The symbol centred on `at`, whatever its anchor.
    void adjustIconPosition(CSlotIcon& icon, engine::Vec2 at);
    // The column's sprites stop and hide, for the pool to hand out again.
    void clearDisplayReel3();
    // The column's sprites on the middle reel, moved down by its offset.
    void swingWildEffect(const Offsets& offsets);
    // A highlight sprite of the symbol from the title's own pool, for the column.
    CSlotIcon* GetHitIconObjectByID(int id, bool animate);
    void ClearHitIconPool();

    // The free spins (free_spins.cpp)
    bool checkEnterBonusGame();
    void playBonusIntro();
    void createReelEffect();
    // The scatters' highlights, or the middle reel's of the wild swing (`id`), over the dimmed reels.
    void playSpecificIcon(int id);
    void enableScatterEffect(int reel);
    void ChangeColorTranform(engine::Node& icon, bool on);
    static void setChildColor(engine::Node& icon, engine::Color colour);
    void ClearColorTranform(bool on);
    void LastDisplayReel();
    // Every highlight over the reels goes.
    void clearDisplayReel2() { m_scatterHighlights->removeAllChildren(); }
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    void OnBonusInDone();
    void OnBonusOverDone();
    void stopBonusIntro();
    void stopBonusOutro();
    void resetDisplayReel();
    void clearScatterFromDisplayReel();
    void setBonusUI();
    void setBonusInitReel();
    void playStart();
    void onStartDone();
    void calculateSwingMultiWild();
    int getDirection(int reel) const;
    bool checkSwingEffect();
    void setSwingPlay(bool on);
    bool checkEndOfSwing() const;
    Offsets setSwingOffset(const std::array<int, kReels>& directions, int subStep, bool respin) const;
    // As a win shown at its score, but without the lines' sound.
    void playMultiHitEffectAfterSwing() { PresentWin(false); }
    void playBonusOutro();
    void setNormalUI();

    // The labels over the reels and the free spins' screen (screen.cpp)
    void displaySmallWinMoney(Money amount);
    void displaySmallBonusMoney(Money amount);
    void displaySpinLeft(int left);
    void displayBonusPot();
    void setBonusTotalPayout();
    void hideBonusTotalPayout();

    int m_Mode = kBase;
    int m_stopEvents = 0;  // reels whose stop is still to be handled, less one
    SpinWins m_Wins;       // of the last evaluation, in line bets
    Money m_baseWin = 0;
    Money m_multiWin = 0;
    Money m_shownWin = 0;  // on the counter: the line win, and the extra as it counts in
    int m_payoutTick = 0;  // frames from the score of a win with an extra, 1 in the score's own; 0 when over
    bool m_ExtraToSettle = false;          // the spin settles as its extra's count ends
    std::uint64_t m_TotalPayoutFrame = 0;  // the frame of the balance, from which the free spins' ticks count
    bool m_bonusAfterRespin = false;
    bool m_bonusStartPending = false;
    bool m_swingPlaying = false;
    bool m_swingDue = false;           // the spin that has just stopped swings its stacks in
    bool m_swingOver = false;          // the stacks have swung
    bool m_respinSpinPending = false;  // the respin's announcement is over and its spin not yet started
    std::array<int, kReels> m_swingStepsLeft{};
    std::array<int, kReels> m_swingDirection{};
    Stops m_swingStops{};
    std::vector<int> m_swingColumn;  // the column dropped on the middle reel, last entry lowest
    engine::ClipRectNode* m_swingColumnNode = nullptr;  // cut off where the reels are
    engine::Node* m_reelEffectLayer = nullptr;    // the reels' lit frames, beneath the symbols' highlights
    engine::Node* m_scatterHighlights = nullptr;  // over the reels: the scatters, the wild swing
    int m_swingTick = 0;                          // frames of the swing, 1 in the one that set it going
    // Where a slide (the column's or the stacks') stands in its row; a slide goes on from where the last one
    // left it, so the session's first starts a sub-step in.
    int m_swingSubStep = 1;
    int m_columnTick = 0;       // frames from the respin's arming, the column moving from the 11th; 0 at rest
    bool m_drawsReels = false;  // within DisplayReel, not a drawing of the window at rest
    bool m_respinHeard = false;  // the announcement's notice has come and the respin is not armed yet
    CVMButton* m_pMaxBetButton = nullptr;
    CVMMoneyObject* m_winDigits = nullptr;
    CVMMoneyObject* m_totalBetDigits = nullptr;
    CVMMoneyObject* m_lineBetDigits = nullptr;
    engine::Sprite* m_goodLuckSprite = nullptr;
    // The free spins' screen, while they are played
    engine::Sprite* m_bonusFrontSprite = nullptr;
    engine::Sprite* m_bonusMenuSprite = nullptr;
    engine::Menu* m_bonusMenu = nullptr;
    CVMButton* m_bonusPayTableButton = nullptr;
    CVMMoneyObject* m_bonusWinDigits = nullptr;
    CVMMoneyObject* m_bonusPotDigits = nullptr;
    CVMMoneyObject* m_freeSpinDigits = nullptr;
    CVMMoneyObject* m_bonusPayoutDigits = nullptr;  // the series' total, over the closing
    CWinPlate* m_bonusPayoutPlate = nullptr;        // and the plate that it reads on over the reels
    engine::Sprite* m_spinsLeftText = nullptr;
    engine::Sprite* m_lastSpinText = nullptr;

private:
    void ReelStopped(int reel);
    void DisplayTotalPayout();
    void ShareBigHitWithSound(Money win);
    void ProcessBigWinBalance();
    void PresentWin(bool soundsLines = true);
    void IncreaseMultiMoney();
    void ShowExtraWin();
    void winCoin_Pumping();
    void BlinkWinLines();
    static constexpr int kLineBlinkTag = 791;
    void winCoin_Pumping2();
    // The swing's first frame is the one that sets it going, or with `fromNextFrame` the one after.
    void RunSwing(bool fromNextFrame = false);
    void ArmRespin();
    void SlideColumn();
    // The middle reel's own symbols, where the column stands.
    void HideColumnReel();
    void EnterFreeSpins();
    void CloseFreeSpins();
    std::function<bool()> AtTick(int ticks) const;
    void playBGM();
    bool IsWinInTheWay() const;
    engine::Vec2 LabelFoot(std::string_view box) const;
    engine::Sprite* AddLabelPicture(const char* file, std::string_view box);
    void BuildLabels();
    void ShowBetDigits(CVMMoneyObject* digits, Money amount, std::string_view box);
    void BuildBonusScreen();
    void RemoveBonusScreen();

    CWildSwingBonusIn* m_bonusIntro = nullptr;
    CWildSwingBonusOut* m_bonusOutro = nullptr;
    engine::Ref<CWildSwingEffect> m_effect;
    std::vector<engine::Ref<CSlotIcon>> m_hitIcons;
    Money m_ScoredWin = 0;
    std::uint64_t m_WinShownFrame = 0;  // the frame in which the spin's win was presented
};

}  // namespace wildswing
