// The Zadav Azozavi machine: its reels and hooks (machine.cpp), the result and its count (result.cpp), the
// snowballs (snowballs.cpp) and the free spins (free_spins.cpp).
#pragma once

#include "slot/observers.h"
#include "slot/variants.h"
#include "titles/zadavazozavi/rules.h"

namespace zadavazozavi {

const slot::Title& title();

// The free spins' intro. The title waits its own time for it; it goes away 0.9 s after its timeline ends, or
// when that never comes, after the time-out.
class CZadavAzozaviBonusIn : public CAniFileObserver {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_ZADAVAZOZAVI_BONUS_IN_DONE";
    static constexpr float kTimeOut = 8;

    CZadavAzozaviBonusIn() : CAniFileObserver("zadavazozavi/bonus/", "bonus_in.ccbi", kDoneNotice) {
        setEndDelay(0.9f);
        setTimeOut(kTimeOut);
    }

    void play() {
        setVisible(true);
        CAniFileObserver::play([this] { onDelayExit(); });
    }
    void onDelayExit() {
        setVisible(false);
        stop();
    }
};

class CZadavAzozavi : public CSlotBaseExt40 {
public:
    static constexpr int kDimmed = 50;
    static constexpr int kAutoDelay = 500;

    using CSlotBaseExt40::CSlotBaseExt40;

    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    void OnSpinClick() override;
    void OnClickBet() override;
    bool IsCanAutoRun() override;
    bool IsAtRest() const override;
    bool RunReel() override;
    void OnReelLanded(int reel) override;
    bool CheckIfHitReel(const Stops& targets) override;
    bool IsControlWinningRate() override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;

    // Of the spin under way or the last one.
    SnowWildIndex m_SnowWildIndex;
    Money m_LinePay = 0;
    Money m_MultiplierExtra = 0;
    int m_ScatterCount = 0;
    bool m_IsFreeSpinTrigger = false;  // from the scoring of a trigger to the end of its free spins
    bool m_IsSnowActive = false;       // snowballs are on the reels and will roll
    bool m_IsSnowAnimating = false;    // from the payout display to the end of the roll
    bool m_IsMultiHitFinished = true;
    std::vector<slot::Cell> m_WinningSnowballs;  // those of the last win that multiply

    enum class Sequence { None, Entry, Exit };
    Sequence m_BonusSequence = Sequence::None;

    engine::Node* m_FixedLayer = nullptr;  // freeze marks over the held snowballs
    engine::Node* m_MoveLayer = nullptr;   // rolls and multiplier hits
    engine::Sprite* m_Overlay = nullptr;
    CZadavAzozaviBonusIn* m_BonusIn = nullptr;
    engine::Sprite* m_Congratulations = nullptr;

    // Sprites of the snowballs' show, by the ids that stand for them there; null for an unknown id.
    engine::Ref<CSlotIcon> CreateSceneIcon(int id) const;
    void ClearColorTranform(bool bright);
    void ChangeColorTranformFixIcon(bool bright);
    void play_SpecificIcon3(int id, int mode);

private:
    enum class Strips { None, Base, FreeSpin, Display };

    // machine.cpp
    void LoadStrips(Strips strips);
    engine::Vec2 CellCorner(slot::Cell cell) const;
    CSlotIcon* PlayOnLayer(engine::Node& layer, int id, slot::Cell cell, float frameTime);

    // result.cpp
    void SecondCalculate_Score();
    void ShowPayoutResult();
    void CheckMultiAdjust();
    bool IncreaseMultiMoney();
    void FinishMultiMoney();
    void PumpWinCounter();
    void OnPumpPeak();
    void EndPump();
    void CheckAndDispalyBalance();
    void ShareBigHitWithSound();
    void FinishSpin();

    // snowballs.cpp
    void RequestSnowStep();
    void CheckSnowWild();
    void PlayMoveSnowWild();
    bool PlayFreezeSnowWild();
    void RebuildSnowDisplay();
    void CleanFixedIcon();
    void fixIcon();

    // free_spins.cpp
    void GoToBonusGame();
    void ProcessStartBonusGame();
    void ProcessEndBonusGame();
    void displaySpinNum(int spins);
    void modeChange_Setting(bool bonus);

    Strips m_LoadedStrips = Strips::None;
    std::int64_t m_ScoreTime = 0;
    std::int64_t m_RestUntil = 0;  // the last stop time that the payout display set
    std::int64_t m_BonusStartTime = 0;
    bool m_IsBonusEntry = false;
    bool m_IsBonusEndRequest = false;
    bool m_IsSnowRequest = false;
    bool m_IsBalancePending = false;
};

}  // namespace zadavazozavi
