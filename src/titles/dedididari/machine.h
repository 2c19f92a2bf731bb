// The Dedidi Dari machine: its reels and pays (machine.cpp), the two vikings that walk over the reels as
// multiplying wilds (vikings.cpp), the free spins with their thrown axes (axes.cpp) and the question that a
// change of bet asks, since it resets the vikings (bet_change.cpp).
#pragma once

#include "slot/families/hero.h"
#include "titles/dedididari/rules.h"
#include "ui/inner_popup.h"

namespace dedididari {

const slot::Title& title();

class CDedidiDariBonusIn : public CAniFileObserver {
public:
    // Null when init() fails.
    static engine::Ref<CDedidiDariBonusIn> create() {
        auto intro = engine::make<CDedidiDariBonusIn>();
        return intro->init() ? intro : nullptr;
    }
    CDedidiDariBonusIn()
        : CAniFileObserver("dedididari/bonus/", "bonus_in.ccbi", "USER_SLOT_DEDIDIDARI_BONUS_IN_DONE") {}
    // Empty until it plays.
    bool init() { return true; }
};

class CDedidiDari : public CSlotBaseHero {
public:
    static constexpr int kWalkSpeed = 4;  // points a frame on each axis
    // Frames from the free spins' entry to the one before their opening throw.
    static constexpr int kAxesAfterEntry = 49;

    // A viking: where it stands, what it carries there, and its sprite with the badge of its multiplier.
    struct VikingState {
        Cell cell;
        int value = Wild;
        int previous = Wild;  // before its last step
        bool hit = false;     // a winning line of the last base-game spin passed through it
        bool moving = false;
        engine::Vec2 target;
        CSlotIcon* sprite = nullptr;
        CSlotIcon* badge = nullptr;
        CSlotIcon* fix = nullptr;  // the free spins' badge
    };
    struct AxeState {
        AxeThrow thrown;
        CSlotIcon* sprite = nullptr;
        CSlotIcon* badge = nullptr;
    };

    explicit CDedidiDari(const slot::Title& title);
    // A machine of this title, opened: its values set and its screen built.
    static engine::Ref<CDedidiDari> create(const slot::Title& own = title()) {
        return slot::opened<CDedidiDari>(own);
    }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CDedidiDari>(own, login);
    }

    void InitPost() override;
    bool RunReel() override;
    void OnSpinClick() override;
    bool IsCanAutoRun() override;
    void OnEnterFrame() override;
    void CommonEnterFrame() override;
    void StoppedSpin() override;
    void CalculateScore() override;
    void CheckButtonStatus() override;
    void OnUpdateBet() override;
    bool IsControlWinningRate() override;
    // A run of the line's first symbol at this bet; five natural jackpot symbols win the jackpot, not a pay.
    Money getPayOut(slot::Line line, int count) const override {
        return kPrices({line[0], count}, line) * m_LineBet;
    }
    int Scatter_CountFunc(int reels) override;
    void EnableScatterEffect(int reel, int scatters) override;
    std::string CurrentFeature() const override;
    std::optional<engine::Vec2> FeatureTap() const override;

    // The cell shows its strip's symbol: no viking stands on it, and in free spins no axe lies on it.
    bool isOverNothing(Cell cell) const { return !m_Held.isHeld(cell); }
    // The vikings side by side in one row of the second and third reels.
    bool IsExistSecondThird() const { return sideBySide(m_Vikings[0].cell, m_Vikings[1].cell); }
    // A viking carries a multiplier.
    bool isExistMultiOverThing() const;
    bool VikingsMoving() const { return m_Vikings[0].moving || m_Vikings[1].moving; }
    // A tap spins as the family's allows, and only while both vikings stand.
    bool IsCanSpin() const { return CSlotBaseHero::IsCanSpin() && !VikingsMoving(); }
    // The row of a line's cell on a reel, counted from the top.
    int GetYIdxByX(int reel, int line) const { return kRows - 1 - GetYIndexByBetLine(line, reel); }

    // The bet change (bet_change.cpp)
    void CreateBetChangePopup();
    void OnClickYes();
    void OnClickNo();

    std::array<VikingState, 2> m_Vikings{};
    std::vector<AxeState> m_Axes;
    bool m_FirstSpin = true;  // from opening until the first spin starts
    int m_ButtonBlock = 0;    // frames since a multiplied score, while the controls stay off
    bool m_AxesLanded = false;
    std::optional<std::int64_t> m_AxesDueAt;  // ms: a free spin's result has shown, and its axes are due
    // A base spin's multiplier extra is counted in: the vikings it passed are about to stand plain.
    bool m_PotEmptied = false;
    bool m_AxesFlying = false;
    bool m_OpeningThrow = false;  // the next axes are the free spins' first
    std::array<AxeThrow, 2> m_Thrown{};
    int m_AxeCounter = 0;   // 0 idle, 2 and up counting the frames of the axes' landing
    int m_BonusFrames = 0;  // frames since the free spins' entry, until the opening throw
    bool m_StepSoundPlayed = false;
    bool m_ScorePending = false;  // the reels have stopped; the lines wait for the vikings to stand
    int m_ArrivalCount = 0;
    CInnerPopup* m_BetChangePopup = nullptr;
    // By reel and by row from the top: the multiplier (102 and up) of each cell on this spin's winning lines,
    // cleared as its share is handed over.
    std::array<std::array<int, kRows>, kReels> m_MultiCellGrid{};
    int m_MultiCellCount = 0;  // cells of m_MultiCellGrid that held a value after scoring
    int m_MultiCellIndex = 0;  // shares handed over in this spin

private:
    slot::StripSet SpinStrips() override { return m_FreeSpinMode ? kFreeSpinStrips : kBaseStrips; }
    slot::StripSet AfterBonusStrips() const override { return kAfterBonusStrips; }
    engine::Ref<CAniFileObserver> MakeBonusIntro() const override { return CDedidiDariBonusIn::create(); }
    void ScoreSpin() override;
    void RunFeature() override;
    std::vector<Handover> MultiHandovers() const override;
    void ShowPumping(const Handover& share) override;
    void LastDisplayReel() override;
    void ProcessStartBonusGame() override;
    void ShowBonusEntry() override;
    void HideBonusEntry() override;
    void AtCountEnd() override;
    void AfterCount() override;
    void BeforeBonusEnd() override;

    // The vikings and axes, as the window reads them.
    void HoldOverlay();
    void BlockButtons();
    void ThrowAxesAfterAPopup();

    // The vikings (vikings.cpp)
    void SetVikingIcon(Cell cell, int which);
    void RunVikingIcon(int which, Cell cell);
    void vikingNonHit_1(bool hit) { WalkViking(0, hit); }
    void vikingNonHit_2(bool hit) { WalkViking(1, hit); }
    void WalkViking(int which, bool hit);
    void moveViking();
    void ToUpViking();
    void MakeVikingStop();
    void MakeVikingStopForBonus();
    void ChangeHitViking();
    void hitActionViking(int which);
    // Its sprite and badge anew, at its cell or where it walks.
    void DrawViking(int which, int sprite, int badge, bool fixBadge, bool loops);
    void ShowFixBadges(bool shown);
    void SetBadge(VikingState& viking, int badge, bool loops);

    // The axes (axes.cpp)
    void playAxeAction();
    // A frame of the axe counter: the axes land, and the next spin may follow.
    void PlayAxeOnBonusGame();
    void StopAxeCounter();
    void LandAxe(int axe);
    void SetAxeIcon(Cell cell, int spare, int value);
    void SetMultiPos(CSlotIcon& badge, bool shifted);
    void hitActionAxe(AxeState& axe);
    void nextBonusGame();
    void ShowPayoutResult() override;
    void nextBonusGame2();

    engine::Node* m_AxeLayer = nullptr;
    engine::Node* m_VikingLayer = nullptr;
};

}  // namespace dedididari
