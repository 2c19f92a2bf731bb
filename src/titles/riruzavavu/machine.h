// The Riru Zavavu machine: its values and the lower reel set (machine.cpp), the spin of both sets, the sword
// and the scoring (spin.cpp), the two win displays and the centre money (wins.cpp), and the free spins with
// their mini wheels (bonus.cpp).
#pragma once

#include <cstdint>
#include <deque>

#include "slot/families/hero.h"
#include "titles/riruzavavu/rules.h"

namespace riruzavavu {

const slot::Title& title();

class CRiruZavavuBonusIn : public CAniFileObserver {
public:
    // Null when init() fails.
    static engine::Ref<CRiruZavavuBonusIn> create() {
        auto intro = engine::make<CRiruZavavuBonusIn>();
        return intro->init() ? intro : nullptr;
    }
    CRiruZavavuBonusIn()
        : CAniFileObserver("riruzavavu/bonus/", "bonus_in.ccbi", "USER_SLOT_RIRUZAVAVU_BONUS_IN_DONE") {
        setResolutionScale(2);
    }
    // Empty until it plays.
    bool init() { return true; }
};

// A wheel of ten multipliers half hidden beside one reel set, under a cover that opens for the free spins.
// Type 1 stands by the upper set, type 2 by the lower one, as its mirror. A sprite without a picture of
// its own: what it shows are its children.
class CRiruZavavuMiniWheel : public engine::Sprite {
public:
    // Null when init() fails.
    static engine::Ref<CRiruZavavuMiniWheel> create(const std::string& folder, int type, engine::Size clip);

    // Empty until setType_() builds it.
    bool init() { return true; }
    void setType_(const std::string& folder, int type, engine::Size clip);
    // Turns the wheel; what it will stop on is known at once.
    int runWheel();
    void playLight();
    void openCover();
    void closeCover();

    int m_Type = 1;
    std::array<int, 10> m_Segments{};
    float m_SpinTime = 1.5f;  // s, a turn of the wheel
    engine::ClipRectNode* m_Clip = nullptr;
    engine::Size m_ClipSize;
    engine::Sprite* m_Wheel = nullptr;
    engine::Sprite* m_Arrow = nullptr;
    CSlotIcon* m_Cover = nullptr;
    CSlotIcon* m_Light = nullptr;
    CSlotIcon* m_ArrowLight = nullptr;

private:
    void removeLights();

    std::string m_Folder;
};

class CRiruZavavu : public CSlotBaseHero {
public:
    static constexpr int kUpperSet = 1;
    static constexpr int kLowerSet = 2;
    // The pumps' and the centre's effects play over their displays, not behind them as the family's do.
    static constexpr int kEffectsOverCounter = 2;

    using CSlotBaseHero::CSlotBaseHero;
    // A machine of this title, opened: its values set and its screen built.
    static engine::Ref<CRiruZavavu> create(const slot::Title& own = title()) {
        return slot::opened<CRiruZavavu>(own);
    }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CRiruZavavu>(own, login);
    }

    void InitVal() override;
    void InitPost() override;
    bool RunReel() override;
    void OnSpinClick() override;
    void OnEnterFrame() override;
    void UpdateReelArray() override;
    void GenerateNextReel() override;
    void StoppedSpin() override;
    int Scatter_CountFunc(int reels) override;
    void EnableScatterEffect(int reel, int scatters) override;
    bool CheckIfHitReel(const Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    void CalculateScore() override;
    slot::Window PlayedWindow() const override { return bothSets(m_Window, m_Window2); }
    void hideAllWinLines() override;
    std::string CurrentFeature() const override;
    // The icon of a symbol of the table, or of one drawn over the reels; none for any other id.
    engine::Ref<CSlotIcon> getIcon(int id) { return CSlotBaseHero::CreateNewIconById(id); }
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override { return getIcon(id); }

    // For tests: where the lower set of a coming spin rests, one spin a call.
    void ForceSecondSet(const Stops& stops) { m_ForcedStops2.push_back(stops); }
    bool CheckIfKal(const Stops& stops) const { return hasSword(WindowAt(stops)); }

    // The lower set
    slot::ReelStepper m_Reels2;
    slot::Strips m_Strips2;
    slot::Window m_Window2{kReels, kRows};
    Stops m_Offsets2{};
    bool m_Spinning2 = false;
    std::vector<Cell> m_HitList2;
    std::vector<int> m_WinLines2;
    engine::Node* m_Effect2 = nullptr;  // what plays over it, under its won lines

    // Of the last spin
    int m_EvalSet = kUpperSet;  // the set that CalculatePayout reads
    std::array<int, kReels> m_SwordReel{-1, -1, -1, -1, -1};
    Money m_BaseWin2 = 0;
    int m_WheelMulti1 = 0;  // -1 until the wheels have been drawn in a free spin
    int m_WheelMulti2 = 0;
    Money m_MultiWin = 0;
    Money m_MultiWin2 = 0;
    Money m_CentreShown = 0;

    CVMMoneyObject* m_WinMoney2 = nullptr;
    CVMMoneyObject* m_CentreMoney = nullptr;
    CRiruZavavuMiniWheel* m_MiniWheel1 = nullptr;
    CRiruZavavuMiniWheel* m_MiniWheel2 = nullptr;
    int m_PumpsDone = 0;       // the sets' money pumps that have ended, 3 once the centre has taken them
    int m_MoneyMoveState = 0;  // 1 while the two displays move towards each other, 2 once they have met

private:
    slot::StripSet SpinStrips() override { return m_FreeSpinMode ? kFreeSpinUpper : kBaseUpper; }
    engine::Ref<CAniFileObserver> MakeBonusIntro() const override { return CRiruZavavuBonusIn::create(); }
    void makeWinLineDrawer() override;
    void makeWinLineDrawer2() override { makeWinLineDrawer_2(); }
    void makeWinLineNumber() override;

    // The lower set's reels (machine.cpp)
    void makeWinLineDrawer_2();
    void GenerateNextReel_2();
    void ChangeArray_2(int reel);
    void SetOffsetArray_2(Offsets& offsets);
    void DecreaseReelSpinCount_2() { m_Reels2.CountStep(); }
    void SetReelStatusArray_2(int reel) { m_Reels2.ArmBounce(reel); }
    void StoppedSpin_2();
    void DisplayReel_2(const Stops& stops, const Offsets& offsets);
    void ClearReel_2() { m_IconPool2.releaseAll(); }
    void LoadSecondStrips() { m_Strips2.load(m_FreeSpinMode ? kFreeSpinSecond : kBaseSecond); }
    CSlotIcon* GetIconObjectByID_2(int id, bool hit);
    void ReadyIcon_2(CSlotIcon& icon, bool hit);
    slot::LineSymbols GetPayLine_2(int line) const { return {m_Window2, m_PayLines[line]}; }
    void LastDisplayReel_2();
    void SetReelOpacity_2(int opacity);

    // The sword and the result pass (spin.cpp)
    void AboutKal();
    bool SwordShowing() const;
    void SecondCalculate_Score();
    void LastDisplayReel() override;
    static std::vector<Cell> HitCells(const std::vector<Cell>& hits);
    CSlotIcon* getHitAction(engine::Node& layer, Cell cell);
    CSlotIcon* getWildAction(engine::Node& layer, Cell cell);
    void ShowPayoutResult() override;
    void ShowPayoutResult2() override;
    void playWinSound();

    // The win displays (wins.cpp)
    bool ProcessWinShow();
    bool WheelsShow() const { return m_FreeSpinMode && (m_BaseWin > 0 || m_BaseWin2 > 0); }
    void showPayline();
    void wheelAction1();
    void wheelAction2();
    void clearWheelAction1();
    void clearWheelAction2();
    CSlotIcon* getBonusMultiX(engine::Node& layer, int multiplier);
    void CheckMultiAdjust() override;
    void CheckMultiAdjust_2();
    void setPumpingEffect() { m_Pulse = {.target = 1.55, .growth = m_PulseGrowth}; }
    void setPumpingEffect_2() { m_Pulse2 = {.target = 1.55, .growth = m_PulseGrowth}; }
    void winCoin_Pumping_2();
    void PlayMoneyBg2();
    void StopMoneyBg2();
    void IncreaseMultiMoney();
    void IncreaseMultiMoney_2();
    void MoneySizeToNormal() { m_WinCounter->setScaleWithAlign(1); }
    void MoneySizeToNormal2() { m_WinMoney2->setScaleWithAlign(1); }
    void CreditAsCounted();
    void ProcessShowMoney3();
    void ProcessMoneyMove();
    void PlayPlusMoneyEff();
    void StopPlusMoneyEff();
    void calCoinDesc();
    void ProcessIncreaseCenterMoney();
    void ShowMoney3();
    void ShowCentreSum();
    void CoinSound();
    void DeleteMoneySprite() { m_CentreMoney->setVisible(false); }
    void PlaceMoneyAtHome();
    void HideMoney();

    // The free spins (bonus.cpp)
    void GoToBonusGame() override;
    void ProcessStartBonusGame() override;
    void ProcessStartBonusGame_2();
    void OnBonusInDone();
    void HideBonusEntry() override;
    void clearWinMoneySprite() override;
    void ShowDisplaySets(const StripTable& upper, const StripTable& lower);

    engine::ClipRectNode* m_ReelNode2 = nullptr;
    slot::IconPool m_IconPool2;
    std::array<int, kReels*(kRows + 2)> m_DrawnIds2{};  // DisplayReel_2's, reel by reel from below the window
    std::array<CSlotIcon*, kReels*(kRows + 2)> m_DrawnIcons2{};
    std::deque<Stops> m_ForcedStops2;
    bool m_SwordsMarked = false;
    bool m_Scored = false;
    std::uint64_t m_SwordShownAt = 0;  // the frame in which the sword has reached down, 0 for none
    bool m_BonusPending = false;
    std::uint64_t m_ShowEndedAt =
        0;  // the frame at which the result's show ended and any big win's popup opened

    // The win show, frame by frame
    std::uint64_t m_ScoredAt = 0;  // the frame at which both sets were scored
    int m_ShowFrames = 0;
    bool m_PaylineShown = false;
    bool m_PaylinePending = false;  // armed by the wheels' count in free spins
    int m_WheelShowFrames = 0;
    int m_MultiStep = 0;
    int m_MultiStep2 = 0;
    slot::CountUp m_CountUp2;
    std::uint64_t m_PumpedAt = 0;  // the frame of either money pump's last step
    slot::Pulse m_Pulse2;
    int m_CentreState = 0;
    int m_CoinSoundPhase = 0;
    Money m_CentreLeft = 0;
    Money m_CentreStep = 0;
    std::array<engine::Vec2, 3> m_MoneyHome{};
    CSlotIcon* m_MultiSign1 = nullptr;
    CSlotIcon* m_MultiSign2 = nullptr;
    CSlotIcon* m_PayoutEffect2 = nullptr;
    CSlotIcon* m_PlusEffect = nullptr;
};

}  // namespace riruzavavu
