// The Daziv machine: its reels and lines (machine.cpp), the result with the copy daziv and the multi wilds'
// pay-out (result.cpp), the sticky ninjas' respin (respin.cpp) and the free spins with their growing stack
// (free_spins.cpp).
#pragma once

#include <map>
#include "engine/log.h"

#include "slot/observers.h"
#include "slot/variants.h"
#include "titles/daziv/rules.h"

namespace daziv {

const slot::Title& title();

// The free spins' intro: a sprite that plays its animation file and tells its end by a notice, in the frame
// its timeline ends, or after the time-out when the file never ends.
class CDazivBonusIn : public engine::Sprite {
public:
    ~CDazivBonusIn() override {
        engine::logInfo("~CDazivBonusIn()");
        unscheduleAll();
        removeAllChildren();
    }
    static constexpr const char* kDoneNotice = "USER_SLOT_DAZIV_BONUS_IN_DONE";
    static constexpr float kTimeOut = 8;

    static engine::Ref<CDazivBonusIn> create() {
        engine::Ref<CDazivBonusIn> intro = engine::make<CDazivBonusIn>();
        return intro->init() ? intro : nullptr;
    }
    // Empty, and seen once it plays.
    bool init() { return true; }

    // Each play loads the file anew.
    void play();
    // The timeline's end: the animation goes, the time-out with it, and the notice goes out at once.
    void onEndPlay();
    engine::Animation* node() const { return m_Animation; }

private:
    engine::Animation* m_Animation = nullptr;
};

class CDaziv : public CSlotBaseExt40 {
public:
    static constexpr int kAutoDelay = 500;
    // Black on the light plate of the total bet.
    static constexpr engine::Color kTotalBetColor{0, 0, 0};
    static constexpr int kDimmed = 80;
    // A sheet played once runs at a tenth of a second a frame.
    static constexpr float kOnceFrame = 0.1f;
    // While a multi wild's extra is counted in: the winning lines, and those through its row.
    static constexpr engine::Color4 kFadedLine{255, 255, 0, 51};
    static constexpr engine::Color4 kCellLine{255, 0, 0, 204};

    using CSlotBaseExt40::CSlotBaseExt40;

    // A machine of this title, opened: its values set and its screen built, the display table on the reels.
    static engine::Ref<CDaziv> create(const slot::Title& own = title());
    void init() { CSlotBaseExt40::init(); }
    // The framework's values, then the multi wilds' draw and the lines, then the title's timing.
    void InitVal() override;
    void probability_Setting();
    void initSetting1();
    void InitPost() override;
    // The title's screen, over the framework's.
    void initSetting2();
    void UpdateReelArray() override;
    void OnEnterFrame() override;
    bool RunReel() override;
    // The framework's, and the highlights of the last win go out.
    void ClearReel() override;
    // A pooled symbol of that id that is not in use, or a new one; the flag has no effect.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool flag = false) override;
    // A symbol handed out for a winning cell loops its win animation.
    void AnimateIcon(CSlotIcon& icon) override { icon.StartIncreaseAnimation(); }
    // The reels at these stops, a row beyond the window on either side.
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    // Once a result has hits, the others dim and each winning cell's highlight plays once.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    void StopHighlights();
    bool IsControlWinningRate() override;
    void ControlWinningRate(Stops& targets) override;
    bool CheckIfHitReel(const Stops& targets) override;
    bool CheckIfFreeSpin(const Stops& targets) override;
    int Scatter_CountFunc(int reels) override;
    void EnableScatterEffect(int reel, int count) override;
    // The framework's landing is not used: StoppedSpin takes each reel's stop.
    void OnReelLanded(int /*reel*/) override {}
    // Counts the reels still moving in this frame.
    bool SetOffsetArray(Offsets& offsets, bool moved) override;
    void StoppedSpin() override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void DisplayEnterBonusMode() override;
    void DisplayBonusEnd() override;
    void OnJackPotClose() override;
    std::string CurrentFeature() const override;

    Money GetPayOut(int symbol, int count, slot::Line lineSymbols) const;
    // Any line of m_Window pays.
    bool CalculatePayout2() const;
    // Shows a display table at stop 0 until the next spin: one symbol a reel.
    void UpdateReelArray_Fake(bool freeSpins);
    void oneCycle_initialization();
    // The window as scored: its winning cells play, and with a line win every other cell dims.
    void LastDisplayReel();

    // Drawn at each spin's start.
    StripState m_StripState;
    // Of the last evaluation, in chips.
    Money m_lineWinTotal = 0;
    Money m_multiplierExtraTotal = 0;
    Money m_totalWin = 0;
    // Line by line: the pay of each paying line, and what the multipliers add to each multiplied one.
    std::vector<Money> m_linePays;
    std::vector<Money> m_multiplierExtras;
    // What each multi wild's cell adds, and the winning lines through the cells of each row.
    std::vector<CMultiWildInfo> m_cellMultiplierAmounts;
    std::map<int, std::vector<int>> m_linesByWildRow;
    // What a copy daziv's cell becomes, by a random number mod 10; the 40 pay lines.
    std::array<int, 10> m_multiWildDraw{};
    slot::PayLines m_lineTable;
    int m_scatterCount = 0;
    int m_reelsStillSpinning = 0;
    // Lowered as each reel stops, from the first.
    int m_reelStopCountdown = kReels - 1;
    std::array<bool, kReels> m_stickyReelFlags{};
    engine::Sprite* m_bonusOutSprite = nullptr;  // the free spins' closing card

private:
    // machine.cpp
    void LoadStrips();
    // The copy daziv's overlays; none for any other id. The flag has no effect.
    engine::Ref<CSlotIcon> GetIconObjectByID_2(int id, bool flag = false) const;
    engine::Vec2 CellCorner(slot::Cell cell) const;
    void all_IconDim();

    // result.cpp
    void ClearScatterEffect();
    void CalculateScore_1();
    void CalculateScore_2();
    void CopyDazivMotion1();
    void CopyDazivMotion2();
    void CopyDazivMotion3_5();
    // The multipliers of one row turn over, from the top row down.
    void CopyDazivMotion3(int row);
    void CopyDazivMotion3_3() { CopyDazivMotion3(3); }
    void CopyDazivMotion3_2() { CopyDazivMotion3(2); }
    void CopyDazivMotion3_1() { CopyDazivMotion3(1); }
    void CopyDazivMotion3_0() { CopyDazivMotion3(0); }
    void OnCopyDazivEffectDone();
    void DelayDrawBettingLine();
    int multipleCount() const { return static_cast<int>(m_cellMultiplierAmounts.size()); }
    float CellPayoutSeconds() const;
    void DrawBettingLines(const std::vector<int>& lines, engine::Color4 colour);
    void multiple_MoneyProcess();
    void IncreaseMultiMoney();
    void topPanel_MoneyProcess();
    void popup_ShareBigHit();
    void ProcessBigWinBalance();
    bool popup_ShareBigHit_Check() const { return m_IsBigHitMission || m_IsJackpotWin; }
    void StopWinAnimations();
    void unDisplayWinMoney();
    void Calculate_Finish();
    bool check_BonusGame();

    // respin.cpp
    bool RespinGame_Check();
    void dazivStack_Process();
    void ReSpin_RunReel();
    void RespinGame_Clear();

    // free_spins.cpp
    void ShowFreeSpinCount(bool last);
    void scatterIconPlay();
    void GotoBonusGame();
    void ProcessBonusGame();
    // Told by the intro's notice: auto-play runs the free spins from here.
    void OnBonusInDone();
    void stackAddMotion();
    void stackAddMotion_0();
    void stackAddMotion_1();
    // Each of the ninjas that are added sounds and lands in the row under the top one, reel after reel.
    void stackAddMotion_2();
    void stackAddMotion_3() { stackAddMotion_2(); }
    void stackAddMotion_4() { stackAddMotion_2(); }
    void stackAddMotion_5() { stackAddMotion_2(); }
    void stackAddMotion_Start();
    void LowerWindow();
    void Calculate_Finish_1();
    void ShowBonusClosing();
    void ShowBonusTotal();
    void ProcessBonusGameEnd();
    void GotoBonusGameEnd();
    void modeChange_Setting(bool freeSpins);

    using Grid = std::array<std::array<CSlotIcon*, kRows>, kReels>;

    StripState m_LoadedState;
    bool m_HasLoadedStrips = false;
    bool m_IsShowingDisplay = false;  // a display table is loaded until the next spin
    engine::Node* m_lockEffectLayer = nullptr;
    engine::Node* m_copyLayer = nullptr;
    engine::Node* m_effectLayer = nullptr;
    engine::Node* m_scatterLayer = nullptr;
    engine::Node* m_topDazivLayer = nullptr;
    engine::Node* m_highlightLayer = nullptr;
    Grid m_lockEffectIcons{};
    Grid m_highlightIcons{};
    Grid m_copyBlankIcons{};
    Grid m_multiWildIcons{};
    std::array<CSlotIcon*, kReels> m_scatterIcons{};
    std::array<CSlotIcon*, kReels> m_addedDazivIcons{};  // the stack's new row, on the top row's layer
    int m_addedDazivs = 0;
    engine::Node* m_illusionEffect = nullptr;
    bool m_frameLoopPaused = false;  // from a big win's popup to its credit: the frames do nothing
    CDazivBonusIn* m_bonusIn = nullptr;
    bool m_IsBonusInPlaying = false;  // the machine stays busy until the intro's notice
    engine::Sprite* m_addedTextSprite = nullptr;
    int m_stackDropOffset = 0;
};

}  // namespace daziv
