// The base of the bonus-layer machines. Above the reels lie three layers: a fixed layer of symbols that stay
// from spin to spin and are pasted into the window before it is scored, a directed layer of symbols on their
// way to a cell, and a multi layer of the pictures that stand on multiplying cells while their shares are
// counted in. A win shows its line pays first, then what the multipliers add, then goes to the balance.
// Enough scatters switch the machine to a bonus layout whose free spins play by themselves, with sample
// reels on the way in and on the way out. A title's machine data is CSlotBaseBonusLayer::withFamily({...}),
// and it gives:
//
//     void LoadSampleStrips(bool bonus) override { CopyReelArray(bonus ? kBonusSample : kNormalSample); }
//     void bonusStart() override;     // its own steps when the bonus layout shows, then bonusMode_Process()
//     void BonusSpinStep() override;  // after each free spin but the last
//
// and, where its pays are not a plain table, EvaluateLines(). A multiplying cell's picture comes from
// MultiplierPicture(); how the result shows (cell by cell or not, its times, dimming and pulse) is the
// machine data's layerShow.
//
// Its package has bg_back_bonus.png (unless setBonusUI() and setNormalUI() change other pictures, as
// vezizedud's front and console), bonus/congratulations.png and the sounds bg.mp3, bonus_bg.mp3,
// end_freespin.mp3, spin_stop.mp3, win.mp3, scatter.mp3 and multiplyPumping.mp3 (or layerShow.pumpingSound).
#pragma once

#include "slot/depths.h"
#include "slot/rules/multi_wild.h"
#include "slot/slot_base.h"

class CSlotBaseBonusLayer : public CSlotBase {
public:
    using ResultTimes = slot::LayerShow::Times;
    using BonusEntryTimes = slot::LayerShow::EntryTimes;
    using Pump = slot::LayerShow::Pump;
    using Dimming = slot::LayerShow::Dimming;

    static constexpr int kTriggeringScatters = 3;
    static constexpr int kStopLag = 5;       // steps after its last from which a reel counts as stopped
    static constexpr int kSpeedDivisor = 3;  // a running reel moves a third of its cell's pitch a frame
    static constexpr int kAutoDelay = 500;
    static constexpr int kFreeSpinsPerTrigger = 5;
    // On the cabinet: the multi layer rises over the lines while its pictures show; the shade of the bonus
    // intro covers the texts.
    enum Depth {
        kMultiLayer = slot::kReelsDepth,
        kRaisedLayer = slot::kReelsDepth + 1,
        kBlockLayer = slot::kTextDepth,
    };

    // A title's machine data with what the family fixes: its scatters, motion, pace and stop-on-click.
    static constexpr slot::MachineData withFamily(slot::MachineData own) {
        own.scatterThreshold = kTriggeringScatters;
        // A member may run its reels at a pace of its own, and end its spins as the last reel lands, or as
        // it stops moving on, rather than once its bounce is over.
        own.motion = {.speedDivisor = own.motion.speedDivisor > 0 ? own.motion.speedDivisor : kSpeedDivisor,
                      .waitsForBounce = !own.motion.endsOnLanding && !own.layerShow.endsBeforeBounce,
                      .landingLag = kStopLag,
                      .endsOnLanding = own.motion.endsOnLanding};
        own.autoDelay = kAutoDelay;
        own.canFastSpin = true;
        if (own.bonusSpins == 0) own.bonusSpins = kFreeSpinsPerTrigger;
        return own;
    }

    using CSlotBase::CSlotBase;

    void InitVal() override;
    void InitPost() override;
    bool RunReel() override;
    // A reel's stop sounds as its bounce is readied, a few steps before it stands.
    void SetReelStatusArray(int reel) override;
    Money CalculatePayout(bool checkOnly) override;
    void CalculateScore() override;
    // A pooled symbol of that id, or a new one. A winning one loops its frames; from the first of the
    // symbols that play once, it plays them once.
    CSlotIcon* GetIconObjectByID(int id, bool hit, bool alwaysNew = false) override;

    // The layers

    // Centred on the cell, on a layer with the window's origin.
    void SetReelPosition(CSlotIcon& icon, Cell cell) const;
    // The layers keep symbols of their own, which the pool does not hand out again.
    void FixedLayerAddIcon(CSlotIcon* icon, Cell cell);
    void FixedLayerRemoveIcon(Cell cell);
    void DirectedLayerAddClip(CSlotIcon* icon, Cell cell);
    void DirectedLayerRemoveClip(Cell cell);
    void MultiLayerAddClip(CSlotIcon* icon, Cell cell);
    // The fixed symbols take part in the line evaluation.
    void FixedIconPasteToPlayLines();
    void clean_FixedSymbol();
    void hideReel() { ShowReel(false); }
    void unHideReel() { ShowReel(true); }
    CSlotIcon* FixedIconAt(Cell cell) const { return m_FixedGrid[cell.reel][cell.row]; }

    // The machine's symbol lists, by its line rules: those that stand for any other on a line, and those that
    // multiply it.
    bool checkInWildSymbolList(int symbol) const;
    bool checkInMultiplySymbolList(int symbol) const;

    // Shading

    void ChangeColorTranform(CSlotIcon& icon, bool bright) const;
    // The colour of a symbol drawn from an animation file, on the sprites at the ends of its parts.
    static void setChildColor(const std::vector<engine::Ref<engine::Node>>& children, engine::Color color);
    void ClearColorTranform(bool bright);
    void allIconDim();
    void allIconBright();
    // m_Window at rest: the hits animate above the others, which may be dimmed.
    void LastDisplayReel(bool dimOthers);

    // Scatters

    int getScatterCount() const { return m_Window.count(slot::kScatterSymbol); }
    // How many scatters the first `reels` reels show; outside the bonus each sounds as its reel stops.
    int Scatter_CountFunc(int reels) override;
    void EnableScatterEffect(int reel, int count) override;
    bool CalculateScatterSymbol();

    // The bonus layout (bonus_layer_mode.cpp)

    bool checkScatterBonusProcess();
    void displaySampleReel(bool bonus);
    void showBonusSpinLeft();
    // A title with steps of its own on the way out of the bonus layout overrides it.
    virtual void checkBonusFinish();

    // Of the last spin.
    slot::LineWins m_Wins;
    Money m_TotalWin = 0;
    Money m_BaseWin = 0;
    Money m_ShownWin = 0;
    std::vector<CMultiWildInfo> m_MultiplierCells;  // those that earned something, in the order shown
    int m_MultiplierCellCount = 0;
    bool m_IsBonusTrigger = false;
    bool m_IsPumping = false;

    engine::Node* m_FixedLayer = nullptr;
    engine::Node* m_DirectedLayer = nullptr;
    engine::Node* m_MultiLayer = nullptr;
    engine::Node* m_BlockLayer = nullptr;
    engine::Sprite* m_Congratulations = nullptr;
    // What a bonus won, under the congratulations that end it and hidden with them; none for nothing won.
    void ShowCongratulationsTotal(Money total);
    CVMMoneyObject* m_CongratulationsTotal = nullptr;

protected:
    // The line wins of m_Window by the title's line rules, before any multiplier money is shared out.
    virtual slot::LineWins EvaluateLines(bool checkOnly) { return PayLines(checkOnly); }
    virtual void LoadSampleStrips(bool bonus) = 0;
    // The picture that covers a multiplying cell of this symbol while its share is counted in; none if empty.
    virtual std::string MultiplierPicture(int /*symbol*/) const { return {}; }
    // The line numbers at the heights of their lines' ends, those on the left from `left` across, those on
    // the right from `right`.
    void NumberLinesFrom(float left, float right);
    // After the lines and the scatters have been judged, before the win is shown.
    virtual void OnScored() {}
    virtual void showBonusIntro() {}
    virtual void hideBonusIntro() {}
    // The title's steps once the bonus layout shows; they end with bonusMode_Process().
    virtual void bonusStart() { bonusMode_Process(); }
    // After each free spin that leaves some.
    virtual void BonusSpinStep() {}
    // As each multiplying cell's share begins to be counted in.
    virtual void OnMultiplierCellShown(const CMultiWildInfo& /*cell*/) {}

    // The multiplier money, cell by cell (bonus_layer_payout.cpp)

    // One record per cell of the window, made once with the machine's values; each spin clears them before
    // its lines are evaluated, and the evaluation fills them.
    void createHitMultipleInfoList();
    void clearHitMultipleInfoList();
    void multipleInit();
    // Whether the payout's waits, and its count-ups, now go on under a popup.
    bool WaitsRunOn() const { return m_UnderPopup.waits; }
    bool CountsRunOn() const {
        return m_FreeSpinMode ? m_UnderPopup.countsInBonus : m_UnderPopup.countsInBaseGame;
    }
    int traceMultipleWildPayout();
    void DisplayBasePayout();
    void playWinSound();
    // All the cells together, or the next one alone.
    void DisplayMultipleOneShot();
    void DisplayMultiple();
    void multiplePoping();
    // As a multiplying cell's share begins to count in: its sound and the counter's pulse.
    virtual void setPumpingEffect();
    // One frame of the count and the counter's pulse; true once both have settled.
    bool IncreaseMultiMoney();
    // The frame of a multiplying cell's count, by default IncreaseMultiMoney() alone.
    virtual bool CountMultiplierFrame() { return IncreaseMultiMoney(); }
    void winCoin_Pumping2() { m_Pulse.target = 1; }
    void DisplayMultiplePayout();
    void pumpingIconReset();
    // A line that crosses a multiplying cell being counted in, in the multiplier colours.
    virtual void DrawMultiHitBettingLine(int line);
    void drawHitBettingLine();

    // The end of a spin

    virtual void CalculateTotalPayout();
    void DisplayTotalPayout();
    virtual void CalculateExtraHit();
    // The big win's popup, and its credit 1.5 s after it opened.
    void popup_ShareBigHit();
    void ProcessBigWinBalance() { SettleWin(); }
    void DelayDisplayBalance() { SettleWin(); }
    // A big win's or a jackpot's popup still up.
    bool popup_ShareBigHit_Check() const { return m_IsBigHitMission || m_IsJackpotWin; }
    // The last step of a spin: automatic play may go on, as soon as its delay from the stop allows.
    void UnLockReel();
    static void OnDelayMemoryClear();

    // The bonus layout's steps; a title whose bonus is no series of free spins enters it its own way.

    virtual void scatterBonus_Process();
    void bonusModeEffect();
    void hideNormalUI();
    // The free-spin counter and the title's bonus pictures in place of the controls.
    void showBonusLayout();
    virtual void setBonusUI();
    virtual void showBonusUI();
    void bonusMode_Process();
    void bonusModeStart();
    void bonusModeFinish();
    // A title with a board of its own at the end of the bonus overrides it.
    virtual void hideBonusUI();
    // Normal play waits for it once the normal layout shows: a title's closing picture that must end first.
    virtual bool ReadyForNormalPlay() const { return true; }
    virtual void returnNormalUI();
    void showNormalUI();
    virtual void setNormalUI();
    void normalModeStart();

    // From the machine data's layerShow, in InitVal
    std::optional<std::array<engine::Color4, 2>> m_MultiLineColors;
    slot::RowOrder m_MultiplierRowOrder = slot::RowOrder::TopDown;
    Dimming m_Dimming;
    bool m_ShowsCellByCell = false;  // each multiplying cell's share is counted in on its own
    slot::LayerShow::UnderPopup m_UnderPopup;
    bool m_LastCaptionWithNone = false;
    const char* m_PumpingSound = "multiplyPumping.mp3";
    ResultTimes m_ResultTimes;
    BonusEntryTimes m_BonusEntryTimes;
    slot::LayerShow::ExitTimes m_BonusExitTimes;
    Pump m_Pump;

private:
    using Grid = std::array<std::array<CSlotIcon*, slot::kMaxRows>, slot::kMaxReels>;

    void ShowReel(bool show);
    void SetBackPicture(const char* picture);
    void PlaceOnLayer(engine::Node& layer, Grid& grid, CSlotIcon* icon, Cell cell);
    // Pops the pictures of the next `count` cells in turn, and counts their money in.
    void ShowMultiplierCells(std::size_t count);
    void CountMultiplierCells();

    slot::MultiWildRecords m_HitMultipleInfo{};
    Grid m_FixedGrid{};
    Grid m_DirectedGrid{};
    Grid m_MultiGrid{};
    // The symbols that the pictures of multiplying cells cover, and those pictures, in the order shown.
    std::vector<engine::Ref<CSlotIcon>> m_Covered;
    std::vector<engine::Ref<CSlotIcon>> m_Replacements;
    std::size_t m_ShowCursor = 0;
    std::size_t m_NextCell = 0;  // of m_MultiplierCells, to be shown
    int m_PumpsDue = 0;          // of the cells whose pictures have not yet popped
};
