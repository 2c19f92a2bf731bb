// The Zazedudu machine: its reels (machine.cpp), the totem feature (totems.cpp) and free spins (bonus.cpp).
#pragma once

#include "engine/log.h"
#include "slot/families/multiplied.h"
#include "titles/zazedudu/rules.h"

namespace zazedudu {

const slot::Title& title();

class CZazeDuduBonusIn : public CAniFileObserver {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_ZAZEDUDU_BONUS_IN_DONE";

    static engine::Ref<CZazeDuduBonusIn> create() {
        engine::Ref<CZazeDuduBonusIn> intro = engine::make<CZazeDuduBonusIn>();
        return intro->init() ? intro : nullptr;
    }

    CZazeDuduBonusIn() : CAniFileObserver("zazedudu/bonus/", "CBonus_in.ccbi", kDoneNotice) {}
    ~CZazeDuduBonusIn() override { engine::logInfo("~CZazeDuduBonusIn()"); }

    // Empty, and seen once it plays.
    bool init() { return true; }

private:
    // Its last picture stands until the notice goes, and goes with it.
    void BeforeNotice() override { stop(); }
};

class CZazedudu : public CSlotBaseMultiplied {
public:
    using CSlotBaseMultiplied::CSlotBaseMultiplied;
    ~CZazedudu() override;

    // A machine of this title, opened: its values set, its screen and the bonus's intro built, the showcase
    // on the reels.
    static engine::Ref<CZazedudu> create(const slot::Title& own = title()) {
        return slot::opened<CZazedudu>(own);
    }

    void InitPost() override;
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    bool RunReel() override;
    // A tap spins again once the result's lines are up, the win perhaps not yet in the balance.
    bool TakesNextSpin() override { return TakesNextSpinBeforeTheCredit(); }
    // The landed reel's scatters sound as the family has them, and a totem trigger on it calls.
    void EnableScatterEffect(int reel, int scatters) override;
    void CalculateScore() override;

    int m_WildCycleStart = 0;
    int m_WolfSymbol = Wolf1;  // of the last totem feature
    CZazeDuduBonusIn* m_BonusInSprite = nullptr;

private:
    slot::StripSet SpinStrips() override { return m_Dealt = dealWilds(m_FreeSpinMode, m_WildCycleStart); }
    slot::FactorStrips m_Dealt{};
    std::vector<Cell> m_FixedCells;  // where this spin's wolves stand; none outside a totem feature
    void SecondCalculateScore();
    void OnPayoutResult() override;

    void ChangeValue(const std::vector<Cell>& cells);
    // Shows how the window that landed becomes m_Window.
    void RunTotemAction(const slot::Window& landed);
    void RunTotemAction_1();
    void RunTotemAction_2_1(const std::vector<Cell>& cells);
    void RunTotemAction_2(const std::vector<Cell>& cells);
    void fixIconAt(Cell cell, int id);
    void RunTotemAction_3(const std::vector<Cell>& cells);
    void runChangeingAni(Cell cell);
    void RunTotemAction_4(const std::vector<Cell>& cells);
    void RunTotemAction_5();
    void PlayFixedIcon(const std::vector<Cell>& cells);
    // The wolves that are on no won line stand bright and play.
    void PlayFixedIconBesideTheLines();
    // The wolves stand still, when the spin has paid nothing.
    void StopFixedIcon();
    // The wolves' change effects and the payout effect go.
    void CleanFixedIcon();

    void WaitBeforeFeature() override;
    void GoToBonusGame();
    void ProcessStartBonusGame();
    void ProcessStartBonusGame_2();
    void OnBonusInDone();
    bool m_BonusInEnded = false;  // the intro has posted its end
    void ProcessStartBonusGame_3();
    void showBonusOutro() override;
    void GoToBonusGameEnd();
    void ProcessEndBonusGame();
    // The congratulations over the reels, and the base game's return at their times.
    void ShowBonusOutAnimation();
    void ProcessEndBonusGame_2();
    void OnBonusOutDone();
    void modeChange_Setting(bool bonus);
    void ShowFreeSpinsLeft() override { displaySpinNum(m_FreeSpinLeft); }
    void displaySpinNum(int n);
};

}  // namespace zazedudu
