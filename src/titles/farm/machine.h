// The Farm machine: its reels, strips and spin (machine.cpp), the reel display, scatter glow and win lines
// (reels.cpp, with the touches), line evaluation, the super seed and the settlement (score.cpp), and the
// harvest free spins with their crop boxes and the airplane (bonus.cpp).
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "slot/slot_base.h"
#include "titles/farm/box.h"
#include "titles/farm/rules.h"
#include "titles/farm/sprites.h"

namespace farm {

const slot::Title& title();

class CFarm : public CSlotBase {
public:
    static constexpr int kDimmed = 100;
    // Automatic spins, and the free spins' steps, come this much sooner than auto-play's delay after the
    // stop time.
    static constexpr int kStopTimeHaste = 500;
    // What the harvest's counter shows, in line bets.
    static constexpr int kHarvestLineBets = 10;
    // The longest that a truck may take along its line before the count-up goes on without it.
    static constexpr float kLineEffectTimeOut = 8;

    using CSlotBase::CSlotBase;

    // A machine of this title, opened: the framework's init with the farm's values and screen.
    static engine::Ref<CFarm> create(const slot::Title& own = title()) { return slot::opened<CFarm>(own); }
    // The machine in a scene of its own, with the room's values: what the machine table opens.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CFarm>(own, login);
    }
    void init() { CSlotBase::init(); }

    // The farm's strips, cells, lines and steering are its machine data's, which the framework takes in.
    void InitVal() override { CSlotBase::InitVal(); }
    void InitPost() override;
    // The framework's frame: the strips of the mode in play, then the reels' step.
    void OnEnterFrame() override { CSlotBase::OnEnterFrame(); }
    void UpdateReelArray() override;
    bool RunReel() override;
    void GenerateNextReel() override;
    void OnReelLanded(int reel) override;
    void SetReelStatusArray(int reel) override;
    void EnableScatterEffect(int reel, int scatters) override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void DisplayEnterBonusMode() override;
    void DisplayBonusEnd() override;
    void DrawBettingLine(int line) override;
    void ClearBettingLine() override;
    void makeWinLineDrawer() override;
    void SetLineIndicator() override {}
    void SetWinLinePosition() override;
    engine::Vec2 LinePathsShift() const;  // from where the paths were set to where our reels stand
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    void ClearReel() override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    void AnimateIcon(CSlotIcon& icon) override;
    int SymbolPicture(int id, Cell cell) const override;
    void prepareExit() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override { ccTouchesEnded(touch); }
    void checkPayTable() {}
    void CheckBonusMode() {}

    // score.cpp
    int GetMultiply(int line, int count) const;
    Money CheckPayout(slot::Line symbols) const;
    int CheckSuperSeed();
    int changeSuperSeed(int reel, int row);
    void displayAfterCalculate(bool isSuperSeed);
    void OnTimerSuperSeed();
    void ProcessBigWinDisplay();
    void ProcessBigWinBalance();
    void OnEndLineEffect(engine::Object* effect);
    void OnMoneyEffect(engine::Object* /*effect*/) {}

    // reels.cpp
    void DisplayReel_A();
    void DisplayReel3();
    CFarmSlotIcon* GetIconObjectByID_Farm(int symbol, bool hit, int changeTo, int reel, int row);
    void ScatterCount(int reelsStopped);
    void ClearScatterEffect(bool keepList);
    void DimScatterEffects();
    // The symbols on show stand still as they are, a turned seed with its crop; clearing them, they are also
    // made opaque.
    void StopReel();
    void ClearAnimationReel();
    void ForShownIcons(const std::function<void(CSlotIcon&)>& visit) const;
    void ClearAllReel();
    // The bet list and the bet area as on every machine; the farm's own swipe spins.
    void ccTouchesEnded(const engine::Touch& touch);

    // bonus.cpp
    void OnScatterEffectEnd();
    void OnHarvestTimeDone();
    void OnStartBonusGame();
    void OnStartBonusGame2();
    void OnChangeBgToBonus();
    void OnChangeBgToOriginal();
    int CheckAndChangeToFixed();
    void addBonusGame(int symbol, int reel, int row, bool withMultiplier);
    void ApplyMultiply_BonusMode();
    void HitBonusGame();
    void UpgradeBonusGame(int reel);
    int CheckScatter2Count() const;
    void PlayScatter2BonusGame();
    void StopScatter2BonusGame();
    void OnAirplaneScatterEffectEnd();
    void OnAirplaneSmog_1();
    void OnAirplaneSmog_2() { UpgradeBonusGame(3); }
    void OnAirplaneSmog_3() { UpgradeBonusGame(2); }
    void OnAirplaneSmog_4() { UpgradeBonusGame(1); }
    void OnAirplaneSmog_5() { UpgradeBonusGame(0); }
    void OnAirplaneDone();
    void OnSpinLeftEnd();
    void OnExitBonusGame();
    void OnExitBonusGameFadeIn();
    void DisplayBonusEnd2();
    void CleanBonusGame();
    void OnCheckAndChangeToFixedDone();

    // The state of play
    int m_bonusSymbol = 0;  // the harvest crop of the current free spins
    CellMultipliers m_cellMultiply{};
    std::vector<Cell> m_fixedCells;  // in the order of m_bonusSpins
    std::vector<CFarmBonusSpin*> m_bonusSpins;
    CFarmBonusSpin* m_pCurBonusSpin = nullptr;
    std::vector<Cell> m_seedCells;  // the super seeds that changed in this spin
    int m_scatterCount = 0;
    int m_reelsToCount = 0;  // reels whose scatters are still to be counted in this spin, less one
    int m_scatterMinusCount = 0;
    int m_freeSpinsWon = 0;
    int m_airplaneCount = 0;
    bool m_isSuperSeed = false;
    bool m_airplaneFlying = false;
    bool m_startBonusMusic = false;
    bool m_bonusEnding = false;
    Money m_HarvestWon = 0;  // what the harvest's free spins have paid, for its close
    int m_enterFreeSpinPending = 0;
    // Of the last evaluation, in chips: the line award, and what the multipliers add to it.
    Money m_award = 0;
    Money m_mutliplyaward = 0;
    Money m_freeSpinMultiplyAward = 0;
    std::array<Money, kLines> m_lineMultiplyWin{};
    std::array<std::array<int, kReels>, kLines> m_lineMultipliers{};
    int m_lineEffectCount = 0;
    Money m_pendingMultiplyWin = 0;
    Money m_countedWin = 0;
    // What the free spins' pace and automatic spins go by: the reels' stop, moved by what the spin showed.
    std::int64_t m_stopTime = 0;

    // The screen
    std::array<CFarmLineEffect*, kLines> m_pLineEffect{};
    std::array<engine::Sprite*, kLines> m_pLineNumHit{};  // each won line's number, beside its end
    std::array<CFarmSlotIcon*, kReels> m_scatterIcons{};
    std::vector<CFarmSlotIcon*> m_scatterEffects;
    CFarmAirplane* m_pAirplane = nullptr;
    CFarmHarvestTime* m_pHarvestTime = nullptr;
    engine::Sprite* m_pBonusOver = nullptr;
    CVMMoneyObject* m_pFreeSpinCounter = nullptr;
    engine::Node* m_BoxLayer = nullptr;

    // The window's cells as the strips show them, without the boxes over them.
    slot::Window StripWindow() const { return m_ReelArray.window(m_ReelPos, kRows); }

    // Where a box or a scatter's glow stands on a cell, from the reel area's corner: a reel's step apart,
    // the last reel 2 points further right.
    using CellOffsets = std::array<std::array<engine::Vec2, kRows>, kReels>;
    static constexpr CellOffsets m_cellOffset = [] {
        constexpr std::array<float, kReels> x{0, 152, 304, 456, 610};
        constexpr std::array<float, kRows> y{0, 152, 304};
        CellOffsets cells{};
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) cells[reel][row] = {x[reel], y[row]};
        }
        return cells;
    }();

private:
    void ScoreSpin();
    void ScoreFreeSpin();
    bool HasStopTimePassed() const;
    void EndSpinAtStopTime();
    bool TickMultiplyCountUp();
    void SettleMultiplied();
    void AfterFreeSpin();
    void ShowNextSpin();
    void EnterHarvest();
    void FlyAirplane();
    void EndHarvest();
    void ShowSpinsLeft(int shown);
    void HoldBoxes();

    bool IsFarmSwipe(const engine::Touch& touch) const;

    bool m_touchBegan = false;
    std::int64_t m_LineEffectsFrom = 0;
};

}  // namespace farm
