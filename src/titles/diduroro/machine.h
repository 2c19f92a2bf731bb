// The Didu Roro machine: its reels (machine.cpp) and the free spins on rails (bonus.cpp).
#pragma once

#include "engine/log.h"
#include "slot/families/multiplied.h"
#include "titles/diduroro/bonus_in.h"
#include "titles/diduroro/carts.h"

namespace diduroro {

const slot::Title& title();

class CDiduRoro : public CSlotBaseMultiplied {
public:
    ~CDiduRoro() override { engine::logInfo("~CDiduRoro()"); }
    using CSlotBaseMultiplied::CSlotBaseMultiplied;

    void InitPost() override;
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override;
    bool RunReel() override;
    void DecreaseReelSpinCount() override;
    void CalculateScore() override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    // A pooled symbol of that id, or a new one; a winning symbol swells, but a cart waits until its
    // multiplier is counted.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    // What moves is started by GetIconObjectByID().
    void AnimateIcon(CSlotIcon& /*icon*/) override {}
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) override;

    int m_CartCycleStart = 0;
    std::vector<CDiduRoroRail*> m_Rails;  // one for each reel
    bool m_RailsRunning = false;
    CDiduRoroBonusIn* m_BonusInSprite = nullptr;
    // Where the carts' badges swell: over the rails, beneath the front frame.
    engine::Ref<engine::Node> m_CartEffectLayer;

private:
    slot::StripSet SpinStrips() override;
    slot::FactorStrips m_Loaded{};  // the carts as this spin's strips hold them
    void CheckMultiAdjust() override;
    // The whole win, at the counter's plain size even where it is still swollen from the count, and soon in
    // the balance.
    void OnPayoutResult() override;
    void HoldSwell();
    // The counter shrinks back.
    void winCoin_Pumping2();
    void RunIcon(Cell cell);
    // Whether the result waits for a big win's or the jackpot's popup.
    bool popup_ShareBigHit_Check() const;
    float ResultPause() const;
    float PopupPauseLeft() const;
    void CalculateExtraHit();
    // The next stage, the bonus and its end follow the result at their own times, not auto-play's.
    void WaitBeforeFeature() override {}

    void BuildBonus();
    void OnStartRail();
    void OnStartRun();
    void ProcessStartBonusGame();
    void PlayScattersOnce();
    void ShowBonusInAnimation();
    void OnBonusInDone();
    void setBonusUi(bool bonus);
    void NextStage();
    void goMineCartGame();
    void runStartAni(int reel, const CDiduRoroRail::CartIds& carts);
    std::vector<Cell> RailCells() const;
    void ChangeValue();
    void checkBonusIcon();
    void PlaySoundMulti();
    void cleanRail();
    void ShowFreeSpinsLeft() override { displaySpinNum(m_FreeSpinLeft); }
    void displaySpinNum(int n);
    void showBonusOutro() override;
    void ProcessEndBonusGame();
    void PlayBonusOut();
    void setNormalUi();
    void OnBonusOutDone();

    RailPatterns m_Patterns;
    int m_RailStartCount = 0;
    bool m_BonusInEnded = false;  // the intro has posted its end
};

}  // namespace diduroro
