// The Daruv ur Udivud machine: a wheel multiplies every paid win, and free spins end in the wheel bonus.
#pragma once

#include "slot/families/fruit.h"
#include "titles/daruvurudivud/bonus.h"
#include "titles/daruvurudivud/marquee.h"

namespace daruvurudivud {

const slot::Title& title();

class CWheel : public CSlotBaseFruit {
public:
    using CSlotBaseFruit::CSlotBaseFruit;
    ~CWheel() override;

    // A machine of this title, opened: its values set, its screen, its wheel and its lamps built.
    static engine::Ref<CWheel> create(const slot::Title& own = title()) { return slot::opened<CWheel>(own); }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CWheel>(own, login);
    }

    // The framework's values, then the title's: its strips, cells, gaps, bet list and drawn lines.
    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    void GenerateNextReel() override;
    void OnEnterFrame() override;
    bool ControlJackpotRetry(Stops& targets) override;
    void ControlWinningRate(Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    // What a run of the line's first `count` symbols pays at this bet. Unless `check`, a run of jacks long
    // enough for the jackpot wins it.
    virtual Money getPayOut(slot::Line line, int count, bool check);
    using CSlotBaseFruit::getPayOut;
    void CalculateScore() override;
    void DisplayEnterBonusMode() override;
    // A pooled symbol of the title's, or a new one; null for an id that it has no symbol for.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    // The reels at these stops, a row beyond the window on either side.
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    // A tenth smaller than its cell, on the cell's centre.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    // Winning lines are drawn along the title's line paths, three points wide.
    void makeWinLineDrawer() override;
    void prepareExit() override;
    std::string CurrentFeature() const override;
    std::optional<engine::Vec2> FeatureTap() const override;

    // The wheel's segment at that position.
    engine::Ref<engine::Sprite> GetMultiplierIconByID(int position, bool animate) const;

    MultiplierWheel m_Multiplier;
    CWheelBonusGame* m_BonusGame = nullptr;  // only while it runs
    CVMText* m_FreeSpinTotal = nullptr;
    Money m_IncreaseAward = 0;  // what the wheel added to this spin's line win

private:
    void ScorePaidSpin(Money lineWin, int wheels);
    // Returns what the line win will come to.
    Money TurnMultiplierWheel();
    void OnCalculate(Money lineWin, int wheels);
    void SendScore();

    // The panel above the reels (marquee.cpp)
    void DisplayMultiplierReel();
    void DisplayFreeSpinReel();
    // Rolls the count of free spins left into place; nothing for 0.
    void CalculateFreeSpin(int left);
    void AnimateFreeSpinReel(bool down);
    // The lamps.
    void StartAnimation();
    void StopAnimation();

    // Free spins and their bonus (free_spins.cpp)
    void StartFreeSpins();
    void ScoreFreeSpin(Money lineWin);
    void EnterBonusGame();
    void CaptureBonusWin();
    void ExitBonusGame();

    slot::LineWins m_Wins;
    bool m_IsWheelTurning = false;
    bool m_IsBonusDue = false;  // the last free spin is scored
    Marquee* m_Marquee = nullptr;
};

}  // namespace daruvurudivud
