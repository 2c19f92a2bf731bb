// The layer from which slot titles derive: the common screen, the spin loop, steering, line evaluation and
// the display of results, as hooks that a title overrides where it differs. The money is slot::Room's and the
// reels' motion slot::ReelStepper's; their fields are this class's too. See docs/titles.md.
#pragma once

#include <vector>

#include "core/misc_func.h"
#include "core/sound.h"
#include "engine/clipping.h"
#include "engine/engine.h"
#include "slot/bet_list.h"
#include "slot/depths.h"
#include "slot/free_spin_panel.h"
#include "slot/icon_pool.h"
#include "slot/layout.h"
#include "slot/object_slot.h"
#include "slot/observers.h"
#include "slot/room.h"
#include "slot/rules/count_up.h"
#include "slot/rules/held.h"
#include "slot/rules/lines.h"
#include "slot/rules/stepper.h"
#include "slot/rules/steps.h"
#include "slot/win_lines.h"
#include "ui/menu_buttons.h"
#include "ui/money_object.h"
#include "ui/text.h"

class CSlotBase : public engine::Layer, public slot::Room, public slot::ReelStepper {
public:
    using Stops = slot::Stops;
    using Offsets = slot::Offsets;
    using Cell = slot::Cell;

    static constexpr int kOpaque = 255;
    // Auto-play comes this much sooner after a spin that won nothing.
    static constexpr int kHasteAfterLoss = 1000;
    static constexpr const char* kResultSound = "sound/slot_result.mp3";
    static constexpr const char* kTriggerSound = "sound/Lotto_FreeSpin_Result.mp3";

    explicit CSlotBase(const slot::Title& title);

    // Building the screen (base_screen.cpp). Overrides call the base's first.

    void init();
    // Reads the title's machine data (slot/machine_data.h). Overrides set what only play decides.
    virtual void InitVal();
    const slot::MachineData& machine() const { return m_Title.machine; }
    // The title's nodes. The reels are drawn and the texts filled in afterwards.
    virtual void InitPost();
    void SetLoginData(const slot::LoginData& login) override;
    void prepareExit() override;
    // From the three frames of SHEET.plist, in m_ButtonMenu at a box of the layout: FRAMES_01.png (normal),
    // _02 (pressed) and _03 (disabled), FRAMES being the sheet's own name unless given.
    CVMButton* AddButton(const std::string& sheet, std::string_view box, engine::TapHandler onTap,
                         const std::string& frames = {});
    // Digits from a sheet of the package, standing on a point and centred on it.
    CVMMoneyObject* AddNumber(engine::Node& parent, const std::string& sheet, engine::Vec2 foot,
                              int z = 0) const;
    // An animation file in a folder of the package: createCCbi("bonus_in.ccbi", "bonus/").
    engine::Ref<engine::Animation> createCCbi(const std::string& name, const std::string& folder = {}) const;

    // Controls (base_controls.cpp)

    virtual void OnSpinClick();
    virtual void OnAutoPlayClick();
    virtual void OnPayTablePopup();
    virtual void OnClickBet();
    virtual void OnUpdateBet();
    void CallBackSetSelectedBet(int choice) override;
    // The item's tag is the choice, 0 to 4.
    virtual void setBetBtn(engine::Object* item);
    virtual void refreshJackpotTooltip() {}
    void CheckButtonStatus() override;
    void UpdateBetLineCount() override;
    void SetSuperFreeSpinEnabled(bool enabled) override;
    int SetJackpotValue() override;
    void showSpinathonPopover() override;
    // For the length of a feature: no button, swipe or top-bar control works. Automatic spins go on.
    void LockControls(bool locked);
    // False suspends the whole cabinet, its actions included, for a bonus screen over it.
    void DisableButton(bool enabled);
    // With its dark layer.
    void ShowBetList(bool show);
    // The dark layer behind the bet list and a title's own pickers: a plain dark colour, made once.
    void CreateBlackLayer();
    // The dark layer alone, for a title's own pickers.
    void ShowBetListBlackLayer() { m_DarkLayer->setVisible(true); }
    void HideBetListBlackLayer() { m_DarkLayer->setVisible(false); }
    void onTouchMoved(const engine::Touch& touch) override;
    // The framework's touch end: logged, and a swipe is an upright move of at least 6 points.
    void onTouchEnded(const engine::Touch& touch) override;
    bool onTouchBegan(const engine::Touch& touch) override;

    // The spin (base_spin.cpp)

    // Every frame: UpdateReelArray(), GenerateNextReel(), the next automatic spin. m_Steps run after it.
    virtual void OnEnterFrame();
    virtual void CommonEnterFrame() {}
    // Logged as a feature's show gives play back; `logged` false where the loop only waited for a result.
    void setSchedulerOn(bool logged = true) {
        m_IsFrameLoopOn = true;
        if (logged) engine::logInfo("Set Scheduler");
    }
    void setSchedulerOff() { m_IsFrameLoopOn = false; }
    virtual bool IsCanAutoRun();
    virtual bool isCanFastSpin() { return m_CanFastSpin; }
    // A spin or m_Steps are running.
    bool IsBusy() const override { return Room::IsBusy() || m_Steps.busy(); }
    bool IsAtRest() const override;
    // By a tap, or as auto-play would start it while it is on.
    bool TakesNextSpin() override;
    // The same for a machine whose guard takes a tap before the last win is in the balance: the next spin's
    // start credits it.
    bool TakesNextSpinBeforeTheCredit();
    // Also while the controls are locked for a feature, and while steps are pending.
    bool HoldsTournament() const override {
        return Room::HoldsTournament() || m_IsControlsLocked || m_Steps.busy();
    }
    // False if no spin starts.
    virtual bool RunReel();
    // Loads the strips for the state of play, if they depend on it.
    virtual void UpdateReelArray() {}
    void CopyReelArray(const slot::StripSet& strips) {
        m_ReelArray.load(strips);
        m_StripLength = strips.length();
    }
    // For a motion with sample strips, at the start of a spin once the strips in play are loaded: past the
    // rows on show, each reel's sample takes what the strips will show after the outcome's jump, so that the
    // reels run from one into the other without a visible jump.
    void JoinSampleStrips();
    // One frame of movement, made of the hooks below in their order.
    virtual void GenerateNextReel();
    // Once the spin is over, for a motion whose stopped reels go on bouncing: the frame's offsets.
    void BounceAfterSpin();
    // Once a spin: ChangeArray() for every reel, then steering, or a script in place of both.
    virtual void FixOutcome();
    bool IsScriptedSpin() const { return m_ScriptedStops.has_value(); }
    // Makes the reel's jump. A target is always the stop at which its reel will come to rest.
    virtual void ChangeArray(int reel, Stops& targets);
    virtual void SetReelStatusArray(int reel) { ArmBounce(reel); }
    virtual void DecreaseReelSpinCount() { CountStep(); }
    // Returns whether the spin goes on; `moved` is false in a step that moved no reel.
    virtual bool SetOffsetArray(Offsets& offsets, bool moved);
    // Every frame, for each reel that has stopped.
    virtual void playSpinStopSound(int /*reel*/) {}
    // Once for each reel as it stops moving, left to right, with m_Window showing it.
    virtual void OnReelLanded(int reel) { Scatter_CountFunc(reel + 1); }
    // The scatters on the first `reels` reels, those of the last of them greeted by EnableScatterEffect.
    virtual int Scatter_CountFunc(int reels);
    virtual void EnableScatterEffect(int /*reel*/, int /*scatters*/) {}
    virtual int CheckScatter(int /*reel*/) { return 0; }
    // Every frame of a spin; scores it when no steps are left.
    virtual void StoppedSpin();
    // The spin's sound ends and auto-play's delay starts: StoppedSpin()'s first step once no steps are left.
    void NoteSpinStopped();
    // The reels of this spin that OnReelLanded() has seen come to rest.
    int LandedReelCount() const { return m_LandedReels; }
    // The result has been shown: the machine is idle, and auto-play waits from now.
    void EndSpin();
    // The same, with part of auto-play's delay already gone by.
    void EndSpinEarly(int milliseconds);

    // Steering (base_steering.cpp). The CheckIf tests leave the machine as it was.

    virtual bool ControlJackpotRetry(Stops& targets);
    virtual void ControlWinningRate(Stops& targets);
    virtual bool IsControlWinningRate();
    virtual bool CheckIfJackPot(const Stops& targets);
    virtual bool CheckIfFreeSpin(const Stops& targets);
    virtual bool CheckIfHitReel(const Stops& targets);
    virtual void RedrawReels(Stops& targets);
    // Sends the running reels to these stops; only from the hooks that fix the outcome.
    void AimReels(Stops& targets, const Stops& stops);
    // The rows that the reel shows, which on a staggered window are its own.
    int RowsOf(int reel) const { return m_Layout.isStaggered() ? m_Layout.rowsOf(reel) : m_RowCount; }
    // With the held cells over it.
    slot::Window WindowAt(const Stops& stops) const {
        return m_Held.over(m_Layout.isStaggered() ? m_ReelArray.window(stops, m_Layout.shape())
                                                  : m_ReelArray.window(stops, m_RowCount));
    }

    // Scoring (base_score.cpp)

    // The classic flow: lines, scatter pay, ten free spins whose wins are banked. Most titles have their own,
    // which calls EvaluateSpin(), captures the win and ends with EndSpin().
    virtual void CalculateScore();
    // CalculatePayout(false) on cleared hit lists, written to the trace: how scoring evaluates the window.
    Money EvaluateSpin();
    // m_Window as the lines read it.
    virtual slot::Window PlayedWindow() const { return m_Window; }
    // The line win of m_Window. Unless `checkOnly` it records the hits and the jackpot. The base's only
    // records plain runs and pays nothing; a title's is usually PayLines(kLineRules, checkOnly).pay() bets.
    virtual Money CalculatePayout(bool checkOnly);
    // What a run of the line's first symbol pays at this bet; the pay table asks too, so it changes nothing.
    virtual Money getPayOut(slot::Line line, int count) const;
    // By the title's line rules and pay table.
    slot::LineWins PayLines(bool checkOnly) { return PayLines(machine().lineRules, checkOnly); }
    slot::LineWins PayLines(const slot::LineRules& rules, bool checkOnly) {
        return PayLines(rules, *m_Pays, checkOnly);
    }
    slot::LineWins PayLines(const slot::LineRules& rules, const slot::Pricing auto& price, bool checkOnly) {
        const slot::LineWins wins = slot::evaluateLines(m_Window, ActiveLines(), rules, price);
        if (!checkOnly) RecordWins(wins);
        return wins;
    }
    // Fills m_HitList, m_WinLines and m_IsJackpotWin.
    void RecordWins(const slot::LineWins& wins);
    void RecordLine(int line, int count);
    // The way into free spins: BeginFreeSpins(), and DisplayEnterBonusMode() shows them. EndFreeSpins() is
    // the way out, with the same AutoPlay.
    void AwardFreeSpins(int count, AutoPlay autoPlay = AutoPlay::On);
    // As the room's, with a big win's popup `beforeBigWin` seconds into the steps; a jackpot's shows at once.
    // Steps queued after it wait until the popup has closed.
    using Room::ShareBigHitOrSettle;
    void ShareBigHitOrSettle(Money win, PlainWin plain, float beforeBigWin);
    void pushBackInHitArray(int reel, int row) { m_HitList.push_back({reel, row}); }
    bool IsHit(Cell cell) const { return std::ranges::find(m_HitList, cell) != m_HitList.end(); }
    slot::PayLines ActiveLines() const;
    slot::LineSymbols GetPayLine(int line) const { return {m_Window, m_PayLines[line]}; }
    int GetYIndexByBetLine(int line, int reel) const;

    // The win counter and the free-spin panel (base_score.cpp)

    virtual void DisplayWinMoney(Money win);
    // The counter at its place, or a row or two higher where its plate hides fewer cells of m_HitList;
    // after DisplayWinMoney, so that the plate's width is the amount's.
    void KeepWinClearOfHits() { KeepWinClearOf(m_HitList); }
    // The same, clear of CELLS of the window's layout: a title's own pieces, or hits it keeps its own way.
    void KeepWinClearOf(const std::vector<Cell>& cells);
    // Where the counter's plate stands, in its parent's points; empty while it shows nothing.
    engine::Rect WinPlateBox() const;
    // How many of CELLS a plate at PLATE hides.
    int HiddenByPlate(const engine::Rect& plate, const std::vector<Cell>& cells) const;
    // The counter at its place, under a banner that stands across the middle of the window.
    void KeepWinUnderBanner();
    virtual void hideWinCoin() { m_WinCounter->setVisible(false); }
    // What a feature paid, in the win counter once it is over: it stays until the next spin.
    void ShowFeatureTotal(Money total);
    // What a feature paid, on a plate standing on FOOT under its closing card: it stays HOLD seconds and
    // fades in FADE. Nothing for a total of 0.
    void ShowCardTotal(Money total, engine::Vec2 foot, float hold, float fade,
                       int z = slot::kOverCabinetDepth + 1);
    // The same plate for a total of 0 too, under a card drawn with a place for the amount.
    void ShowCardAmount(Money total, engine::Vec2 foot, float hold, float fade,
                        int z = slot::kOverCabinetDepth + 1);
    // The counter's own count-up is running; spins wait for it.
    bool IsWinCounting() const { return m_WinCounter->ischangevalue(); }
    // One frame of m_CountUp into the counter; true once nothing is left. For m_Steps.until().
    bool TickCountUp();
    // One frame of m_Pulse on the counter.
    void winCoin_Pumping();
    // On the counter, from the line award on to what the multipliers make of it, after `delay` seconds.
    void CountUpExtra(Money award, Money extra, float delay = kCountUpDelay);
    static constexpr float kCountUpDelay = 0.02f;
    // Cuts off the other effects.
    static void PlayAlone(std::string_view path);
    // Shows the bonus mode with the spin's win in the balance.
    virtual void DisplayEnterBonusMode();
    // The same, leaving the win to the title's own moment of credit.
    void ShowBonusMode();
    virtual void DisplayBonusEnd();
    static engine::Ref<engine::Action> GetScatterAction();

    // Symbols (base_reels.cpp)

    // Draws the strips, with a row above and one below, and fills m_Window. Held cells stand still, over the
    // reels; a reel held whole shows nothing beyond the window.
    virtual void DisplayReel(const Stops& stops, const Offsets& offsets);
    // The picture that a symbol shows in a cell, where a reel has one of its own.
    virtual int SymbolPicture(int id, Cell /*cell*/) const { return id; }
    // Whether the symbol is drawn in the partly visible rows above and below the window.
    virtual bool DrawsBeyondWindow(int /*id*/) const { return true; }
    // Whether the running reels draw the symbol in that cell: a picture that covers the cells above its own
    // is drawn from one of them alone.
    virtual bool IsDrawnInCell(int /*id*/, Cell /*cell*/) const { return true; }
    void RedisplayReel() { DisplayReel(m_ReelPos, {}); }
    // Draws m_Window itself, at rest: the hits animate and, if there are any, the others take that opacity.
    void DisplayWindow(int othersOpacity = kOpaque);
    // Releases every pooled symbol.
    virtual void ClearReel();
    // From the pool, or new and then pooled; null for an unknown id.
    virtual CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false);
    // From m_Symbols, and not pooled.
    virtual engine::Ref<CSlotIcon> CreateNewIconById(int id);
    // How a winning symbol moves.
    virtual void AnimateIcon(CSlotIcon& icon) { icon.StartAnimation(); }
    // Centres it on the cell, on a layer whose origin is the window's.
    virtual void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0);
    // The symbol last drawn in a visible cell.
    CSlotIcon* IconAt(Cell cell) const { return m_ShownIcons[cell.reel][cell.row].get(); }
    // For a title that draws a cell's symbol itself, or lets another cell's picture stand for it.
    void SetIconAt(Cell cell, CSlotIcon* icon) { m_ShownIcons[cell.reel][cell.row] = icon; }
    // An empty layer on the cabinet with the window's origin, for a title's overlays.
    engine::Node* AddWindowLayer(int z);
    // Frees the pooled symbols that are not on show.
    void ClearIconPool() { m_IconPool.dropReleased(); }
    // The cell's sprite leaves the window and the pool.
    void ForgetIcon(Cell cell);
    void SetReelOpacity(int opacity);
    void DarkenReelColor() { SetReelOpacity(100); }
    void ClearReelColor() { SetReelOpacity(kOpaque); }
    void StopReel();

    // Winning lines (base_lines.cpp): a drawer with numbers, or lamps with line pictures

    virtual void DrawBettingLine(int line);
    virtual void ClearBettingLine();
    void showWinBettingLine();
    void ClearHitStatus(bool redraw);
    // The base's draws m_PayLines through the layout's cells.
    virtual void makeWinLineDrawer();
    CDrawWinLine* AddWinLineDrawer(int z);
    // The drawer's lines through the middles of the layout's cells, their ends level at these x of the
    // title's own; lines that share a row lie on one another.
    void EndWinLinesAt(float left, float right);
    virtual void makeWinLineNumber();
    // Each line's number, at the end of its path on its side, up to the first picture that is missing: the
    // files "line_num/line_hit_num_NN.png", or the frames "NN" of a sheet of the package ("%02d" for the
    // line).
    void AddLineNumbers(slot::PayLines lines, const std::string& sheet = {}, const std::string& frames = {});
    // Each number at the height of its drawn line's end, for lines through points of a title's own.
    void LineUpNumbers();
    slot::NumberSide NumberedOnLeft() const;
    virtual void showLine(int line);
    virtual void hideLine(int line);
    virtual void hideAllWinLines();
    virtual void showLineNumber(int line);
    virtual void hideAllLineNumber();
    virtual void hideAllLinesAndNumber();
    virtual void SetLineIndicator();
    virtual void SetWinLinePosition();
    // The line's lamp; -1 if it has none.
    virtual int MapBetLine(int line) const;

    engine::Node* SpinButton() const override { return m_SpinButton; }
    engine::Node* PayTableButton() const override { return m_PayTableButton; }
    const engine::MenuItem* AutoButton() const override { return m_AutoButton; }

    // From the title's machine data. Reel and row counts and the cell's size come with the layout.

    slot::Layout m_Layout;
    int m_RowCount = 3;
    slot::Strips m_ReelArray;
    slot::Strips m_SampleReelArray;  // shown for the motion's sampleSteps
    std::span<const slot::SymbolArt> m_Symbols;
    const slot::PayTable* m_Pays = nullptr;
    slot::PayLines m_PayLines = slot::kLines25;  // the first m_LineCount are played
    slot::Moduli m_Moduli;                       // the four "win-rate moduli"
    slot::PartyCut m_PartyCut = slot::PartyCut::None;
    int m_JackpotSymbol = slot::kJackpotSymbol;  // five on a line win the jackpot; 0 if it is won otherwise
    int m_FreeSpinScatter = 4;                   // the "scatter threshold"
    int m_AutoDelay = 1500;                      // ms from m_LastStopTime to the next automatic spin
    bool m_CanFastSpin = false;  // the "stop-on-click flag": the spin button hurries a running spin
    bool m_HasBetButton = true;  // btn_bet.png
    bool m_NoFreeSpinPanel = false;
    bool m_IsGameSlotFolder = false;  // the bet area's pictures are the app's, not the package's
    std::string m_PayoutFont = "payout_num";
    std::string m_SpinSoundPath;
    slot::BetListStyle m_BetListStyle;
    bool m_HasDigitBetList = false;  // a CSlotBetListExt
    engine::Rect m_SwipeArea{0, 90, 960, 470};

    bool m_IsWinLineDrawer = false;
    int m_WinLineDepth = slot::kReelsDepth;  // on the cabinet
    engine::Color4 m_LineColor1{255, 255, 0, 204};
    engine::Color4 m_LineColor2{255, 0, 0, 204};
    bool m_IsLineLamp = true;  // without a drawer
    engine::Vec2 m_LampOrigin;
    engine::Vec2 m_LampStep;  // to the other column, and to the next lamp up
    engine::Vec2 m_LineImagePos;

    // The state of play

    slot::Window m_Window;   // as last drawn, or as a feature has changed it since
    slot::HeldCells m_Held;  // written over every window cut from the strips; the title's to set and clear
    // The reels draw their own symbols beneath the held cells, at rest too, and nothing for the held: the
    // title shows those over the reels.
    bool m_StripsBeneathHeld = false;
    Stops m_Targets{};  // where this spin's reels will rest, once m_IsOutcomeFixed
    std::vector<Cell> m_HitList;
    std::vector<int> m_WinLines;
    Money m_LastWin = 0;
    Money m_FreeSpinWin = 0;           // a series' running total, for show
    bool m_KeepsFeatureTotal = false;  // the win counter shows a feature's total until the next spin
    int m_BonusCount = 0;              // free-spin triggers since the last steered spin
    std::int64_t m_BonusTime = 0;
    bool m_IsBonusMode = false;  // between DisplayEnterBonusMode() and DisplayBonusEnd()
    bool m_IsControlsLocked = false;
    bool m_IsTouchLocked = false;
    int m_SpinSoundId = CSoundBase::kNoSound;
    // They wait while a popup is open, and no spin starts until they are through.
    slot::Steps m_Steps;
    slot::CountUp m_CountUp;
    slot::Pulse m_Pulse;

    // The screen, from InitPost on

    engine::Node* m_MachineLayer = nullptr;  // the cabinet: the "main panel" or "root layer"
    engine::Sprite* m_BgBack = nullptr;      // z 1
    engine::Sprite* m_BgFront = nullptr;     // z 3
    engine::Sprite* m_BgMenu = nullptr;      // z 3
    engine::ClipRectNode* m_ReelClip = nullptr;
    engine::Node* m_IconLayer = nullptr;   // the "reel layer", clipped, on m_BgBack
    engine::Node* m_IconLayer2 = nullptr;  // the "effect layer", z 4 on the cabinet; the same origin
    slot::IconPool m_IconPool;
    engine::Menu* m_ButtonMenu = nullptr;
    CVMButton* m_PayTableButton = nullptr;
    CVMButton* m_AutoButton = nullptr;
    CVMButton* m_SpinButton = nullptr;
    engine::MenuItem* m_BetTouchArea = nullptr;
    engine::Sprite* m_BetButton = nullptr;
    CSlotBetList* m_BetList = nullptr;
    engine::Node* m_DarkLayer = nullptr;
    CVMText* m_JackpotText = nullptr;
    CVMText* m_LineBetText = nullptr;
    CVMText* m_TotalBetText = nullptr;
    CVMMoneyObject* m_WinCounter = nullptr;
    float m_WinCounterFoot = 0;  // its place's height
    CSlotFreeSpin* m_FreeSpinPanel = nullptr;
    engine::Node* m_JackpotHint = nullptr;
    CDrawWinLine* m_WinLineDrawer = nullptr;
    std::vector<engine::Sprite*> m_LineNumbers;
    std::vector<CObjectSlot*> m_LineLamps;
    std::vector<CObjectSlot*> m_BetLineImages;

protected:
    void OnBetChanged(int fifths) override;
    // Re-draws and tests on these targets, for the steering.
    slot::Outcome OutcomeAt(Stops& targets);
    // The pay table, the bet and the top bar.
    void EnableControls(bool enabled);
    // A title holds the bet back while a feature won at this bet stands on the reels: the control shows
    // disabled and takes no tap, yet the machine counts as at rest whenever the controls would be on.
    void HoldBet(bool held);
    // The spin and auto buttons, or the free-spin panel and the event's badge in their place.
    void ShowSpinButtons(bool show);
    // How far a swipe must rise to spin.
    enum class SwipeRise { AtLeastSix, MoreThanFive };
    // A touch's end, once logged or not: the bet list, the bet area, or a swipe that spins. A machine whose
    // touch end does not ask for an open popup takes a touch begun before one opened as any other.
    enum class UnderPopup { Ignored, Taken };
    void EndTouch(const engine::Touch& touch, SwipeRise rise, UnderPopup underPopup = UnderPopup::Ignored);

private:
    class Trial;

    void Tick();
    void BuildCabinet();
    void BuildTexts();
    void MakeBetListBlackLayer() { CreateBlackLayer(); }
    void BuildBetList();
    void BuildControls();
    void ShowAutoState();
    // The bet control is on, or would be but for the title's hold.
    bool IsBetOpen() const { return m_BetTouchArea->isEnabled() || (m_IsBetHeld && m_IsBetOffered); }
    void seeJackPotBet();
    bool IsSwipe(const engine::Touch& touch, SwipeRise rise) const;
    bool HasAutoDelayPassed() const { return slot::nowMs() - m_LastStopTime > m_AutoDelay; }
    void RestWhenIdle();
    bool StepReels();
    void AnnounceClassicResult(Money lineWin, bool triggered);
    void CountFreeSpin(Money win);
    CSlotIcon* DrawSymbol(int id, Cell cell, int offset);
    CSlotIcon* DrawPicture(int picture, Cell cell, int offset);
    void DrawHeld(Cell cell);
    // What GetIconObjectByID() does to an icon that it hands out.
    void ReadyIcon(CSlotIcon& icon, bool animate);
    void LightLamp(int line, bool lit);
    engine::Vec2 LampPosition(int lamp) const;

    bool m_IsFrameLoopOn = false;
    bool m_IsSwipeArmed = false;
    bool m_IsAutoShown = false;
    bool m_IsBetOffered = true;  // the controls are on, whether or not the title holds the bet back
    bool m_IsBetHeld = false;
    int m_LandedReels = 0;
    std::optional<Stops> m_ScriptedStops;
    std::array<std::array<engine::Ref<CSlotIcon>, slot::kMaxRows>, slot::kMaxReels> m_ShownIcons;
    // DisplayReel's symbols in drawing order, the running ones and then those held.
    struct DrawnSymbols {
        static constexpr int kMost =
            slot::kMaxReels * (slot::kMaxRows + 2) + slot::kMaxReels * slot::kMaxRows;
        std::array<int, kMost> ids;
        std::array<Cell, kMost> cells;
        std::array<int, kMost> offsets;
        std::array<CSlotIcon*, kMost> icons;
        int count = 0;
        int running = 0;
    };
    DrawnSymbols m_Drawn;
};
