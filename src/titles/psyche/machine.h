// The Psyche machine: its reels, strips and lines (machine.cpp), the zado multipliers and the scoring
// (result.cpp), the two respins (respin.cpp) and the free spins with their bonus wilds (free_spins.cpp).
#pragma once

#include "slot/observers.h"
#include "slot/rules/multi_wild.h"
#include "slot/variants.h"
#include "titles/psyche/rules.h"

namespace psyche {

const slot::Title& title();

// The free spins' intro; its end is told by a notice, or by the time-out when the file never ends.
class CPsycheBonusIn : public CAniFileObserver {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_PSYCHE_BONUS_IN_DONE";
    static constexpr float kTimeOut = 8;
    static constexpr const char* kTimeline = "psyche_bonus_in copy";

    static engine::Ref<CPsycheBonusIn> create() { return engine::make<CPsycheBonusIn>(); }

    CPsycheBonusIn() : CAniFileObserver("psyche/bonus/ccbi/", "bonus_in.ccbi", kDoneNotice) {
        setTimeline(kTimeline);
        setEndDelay(0);
        setTimeOut(kTimeOut);
    }
};

// A cell that the zado/psyche respin holds.
struct FixedCell {
    int reel = 0;
    int row = 0;
    int symbol = 0;

    bool operator==(const FixedCell&) const = default;
};

class CPsyche : public CSlotBaseExt40 {
public:
    static constexpr int kAutoDelay = 500;
    static constexpr int kDimmed = 100;
    static constexpr int kUsualStagger = 12;
    static constexpr int kFreeSpinStagger = 50;  // long enough for the bonus wilds to land
    // The won lines, edged in their own colour; a multiplier's lines are drawn in gold while it counts.
    static constexpr engine::Color4 kLineColor{255, 51, 153, 204};
    static constexpr engine::Color4 kMultiplierLineColor{255, 228, 0, 204};
    // Dark on the light plate of the total bet.
    static constexpr engine::Color kTotalBetColor{97, 29, 2};

    enum class FeatureState { Transition = -1, Ready, Running, Scoring, MovingWilds };

    using CSlotBaseExt40::CSlotBaseExt40;

    // A machine of this title, opened: its values set and its screen built, the resting strips on the reels.
    static engine::Ref<CPsyche> create(const slot::Title& own = title());
    // The room opened, the title's values set and its screen built.
    void init() { CSlotBaseExt40::init(); }
    // The title's state as a machine opens, and the resting strips on the reels.
    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    void CheckButtonStatus() override;
    void OnEnterFrame() override;
    bool CheckIfFreeSpin(const Stops& targets) override;
    bool CheckIfHitReel(const Stops& targets) override;
    bool RunReel() override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void ClearReel() override;
    // Draws the reels; while they rest or a result or feature is being set up, the held cells show their
    // pictures and the bonus wilds their resting one (SymbolPicture).
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    void DecreaseReelSpinCount() override;
    void StoppedSpin() override;
    bool SetOffsetArray(Offsets& offsets, bool moved) override;
    void playSpinStopSound(int reel) override;
    int CheckScatter(int reel) override;
    int SymbolPicture(int id, Cell cell) const override;
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) override;
    // A sprite's place in its cell, the reel's offset lower, and its look: dimmed while the bonus wilds
    // move, or beside a hit.
    void reelIconSettingWithoutAdd(CSlotIcon& icon, Cell cell, int offset, bool lit);
    // With nothing lit, dimmed while the bonus wilds move; beside a hit, dimmed unless lit.
    int PlacedOpacity(bool lit) const;
    void OnJackPotClose() override;
    std::string CurrentFeature() const override;

    Money GetPayOut(int symbol, int count, slot::Line lineSymbols) const;
    // Any line of m_Window pays, by the steering's quick look at it (quickLinePay).
    bool CalculatePayout2() const;
    // Every zado of the window takes its multiplier.
    void PrepareWindow();
    // Whether the window wins free spins; when it does, they are given.
    bool check_BonusGame();
    // Exactly two scatters on reels 1 and 3, which it announces.
    bool RespinGame_Check1();
    bool RespinGame_Check2();

    FeatureState m_FeatureState = FeatureState::Ready;
    Money m_Award = 0;       // the line pays of the last spin
    Money m_AwardTotal = 0;  // with every multiplier's extra: what it won
    std::vector<CPsycheMultiply> m_MultiplyList;
    std::vector<FixedCell> m_FixedCells;
    std::array<std::array<int, kRows>, 2> m_ScatterFixSymbols{};  // reels 1 and 3; 0 without a scatter respin
    std::vector<int> m_BonusWildRows;                             // entry i for reel i + 2
    int m_ReelsToStop = 0;    // counts down as the reels stop, from 4 at each spin
    int m_SpinningReels = 0;  // in this frame
    // The whole second of CMiscFunc::GetTimer(true) to which the last reel spins on while a scatter respin
    // holds reels 1 and 3; 0 without a hold.
    std::int64_t m_LastReelHoldUntil = 0;
    // Won in the spin just scored, each started by the frame update once auto-play's delay since the stop is
    // over and no big win is on show.
    bool m_StartBonusPending = false;
    bool m_EndBonusPending = false;
    bool m_PsycheFixPending = false;
    bool m_DimIcons = false;  // the running reels are drawn dimmed while the bonus wilds move
    // A clear of the reels also takes the held symbols' sprites: from the scoring on until a respin or the
    // bonus wilds' move sets them up again.
    bool m_ClearAllIcons = true;
    CPsycheBonusIn* m_BonusIn = nullptr;
    engine::Sprite* m_Congratulations = nullptr;  // the free spins' closing card
    engine::Node* m_FixLayer = nullptr;           // the held zados and psyches
    engine::Node* m_ScatterFixLayer = nullptr;    // the scatter respin's held reels
    engine::Node* m_BonusLandingLayer = nullptr;
    engine::Node* m_BonusWildLayer = nullptr;
    engine::Node* m_HitBorderLayer = nullptr;
    engine::Node* m_MultiLayer = nullptr;
    std::array<CSlotIcon*, 2> m_ScatterMarkers{};

private:
    using Grid = std::array<std::array<CSlotIcon*, kRows>, kReels>;

    // machine.cpp
    void LoadStrips();
    void ShowRestingStrips();
    // A sprite of one of the title's pictures, none for any other number.
    engine::Ref<CSlotIcon> createNewCSlotIcon(int id);
    CSlotIcon* AddFixIcon(int id, int reel, int row, bool animate, engine::Node& layer, bool fresh);
    engine::Vec2 CellCorner(Cell cell) const;
    void HoldBonusWilds();

    // result.cpp
    bool IsLastReelHeld() const;
    // The steps that come before the whole-second clock has passed m_LastReelHoldUntil.
    int StepsToHoldUntil() const;
    void initHitBorderIcon();
    void ShowBettingBorder();
    void HideBettingBorders();
    void DrawBettingBorderAndLine();
    void DrawBettingLineDelay();
    void initMultiIcon(int multiply, int reel, int row);
    void runMultiIconAction(std::size_t index);
    // The big win's popup, for the multiple of the line bet that the spin won.
    void showBigWin();
    void Calculate_Finish();
    void initReelStatus();
    void readyToRun();
    // The pending feature whose time has come, in the order free spins, their end, the zado/psyche respin.
    bool StartPending();
    // Logs `log` and sets the buttons for the feature that follows.
    void HandOver(const char* log);
    void StartPsycheFix();
    // Keeps the spin's steps under way until the pending feature has started.
    void WaitForPending();
    // Each step `after` seconds after the one before it. Like every step of a spin's show, they are timed
    // actions of the machine layer, which go on under a popup.
    struct Timed {
        float after;
        void (CPsyche::*step)();
    };
    void RunTimed(std::initializer_list<Timed> steps);

    // respin.cpp
    void AddScatterFixIcon();
    void AddPsycheFixIcon();
    void hideScatterFixList();
    void EndRespin();

    // free_spins.cpp
    void ShowFreeSpinCount();
    void StartBonusMode();
    void StartBonusIntro();
    void playScatter();
    void DisplayEnterBonusMode() override;
    void showBonusIntro();
    void readyBonus();
    void ShowBetArea(bool show);
    void startBonusSpin();
    void removeBonusWildIcon();
    void AddBonusWildIcon();
    void LandBonusWilds();
    void playArrowSound();
    void changeBonusWildIcon(CSlotIcon* landing, Cell cell);
    void setStopReel();
    void EndBonusMode();
    void StartBonusOutro();
    void showBonusOutro();
    void ShowBonusTotal();
    void readyNormal();

    bool m_IsShowingResting = true;  // the resting strips, until the next spin
    const Table* m_LoadedStrips = nullptr;
    bool m_IsRespinScored = false;  // the held cells show their hit pictures
    Grid m_HitBorders{};
    std::vector<CSlotIcon*> m_FixIcons;
    std::vector<CSlotIcon*> m_BonusWildIcons;
    std::int64_t m_BigWinAt = 0;  // ms, as its popup opened
    engine::Sprite* m_MultiIcon = nullptr;
    int m_MultiIconValue = 0;
};

}  // namespace psyche
