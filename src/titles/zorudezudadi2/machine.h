// The Zorud Ezudadi 2 machine: a super symbol fixes its family for a free respin, also during free spins.
#pragma once

#include "slot/families/featured.h"
#include "titles/zorudezudadi2/rules.h"
#include "titles/zorudezudadi2/signs.h"

namespace zorudezudadi2 {

const slot::Title& title();

// The ids of a symbol's other pictures.
constexpr int fixedPicture(int symbol) { return symbol * 10; }
constexpr int highlightedPicture(int symbol) { return symbol == Wild ? Wild : symbol * 100; }

class CZorudEzudadi2 : public CSlotBaseFeatured {
public:
    using CSlotBaseFeatured::CSlotBaseFeatured;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CZorudEzudadi2> create(const slot::Title& own = title()) {
        return slot::opened<CZorudEzudadi2>(own);
    }

    // The machine data's values, with no super spin and no result on show.
    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    bool CheckIfHitReel(const Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    // What the line's first `count` symbols pay as a run: as their symbol, wilds standing in for it, or as
    // any seven or any bar where the family's symbols are mixed. Five natural jackpots pay nothing here.
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    // A pooled symbol of that id, or a new one; a winning one loops its frames, a highlighted picture's
    // a little faster.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    // As the family's, with the super symbols' own sounds where no scatter may still come.
    void playSpinStopSound(int reel) override;
    // The framework's window of the strips at the stops, a row beyond it on each side; with hits, the others
    // dimmed.
    void DisplayReel(const Stops& stops, const Offsets& offsets) override {
        CSlotBaseFeatured::DisplayReel(stops, offsets);
    }
    // The pooled symbols go; a super spin's fixed pictures are not pooled, and stay.
    void ClearReel() override { CSlotBaseFeatured::ClearReel(); }
    // The framework's line drawer, above the reels.
    void makeWinLineDrawer() override { CSlotBaseFeatured::makeWinLineDrawer(); }
    // The framework's frame step; a queued feature starts from it once it is due.
    void OnEnterFrame() override { CSlotBaseFeatured::OnEnterFrame(); }
    // The framework's buttons, kept off while a feature is on its way or a big win shows.
    void CheckButtonStatus() override { CSlotBaseFeatured::CheckButtonStatus(); }
    // Each feature ends by giving the frame step back.
    void setSchedulerOn() { CSlotBaseFeatured::setSchedulerOn(); }

    SuperOffer m_SuperOffer;

private:
    // machine.cpp
    // A queued feature starts once auto-play's delay has passed and then the time the result's own shows
    // took: the screen of bars, a big win's popup and the credit.
    float FeaturePause() const override { return m_ResultDelay; }
    void BuildSideLights();
    void playBackgroundMusic() { PlayBackgroundMusic("bg.mp3"); }
    bool checkAllBar() const { return m_Window.count(kBars) == m_ReelCount * m_RowCount; }
    void showAllBarEffect();
    void OpenBigWin(Money /*win*/) override { showBigHitPopup(); }
    // The big win's popup, with its credit a second later; auto-play waits 1.5 s more from now.
    void showBigHitPopup();
    void EndResult(Money win) override {
        CreditAfterShow(win);
        ModifyReelStatus();
    }
    // After the result's shows: a queued feature's turn with the controls locked, or else the spin's end.
    void ModifyReelStatus();

    // super_spin.cpp
    void StartSuperSpin();
    void showSuperSpinLed();
    void stopSuperSpinLed() { m_ReelLights->removeAllChildren(); }
    void fixIcon();
    void addFixIcon(Cell cell, int symbol);
    void FixedIconPasteToPlayLines();
    void ReleaseFixedIcons();
    // A step of a fixed picture's presentation.
    static void startAnimationOnce(CSlotIcon& icon) { icon.StartAnimationOnce(kFixFrame); }
    static constexpr float kFixFrame = 0.12f;

    // free_spins.cpp
    void playScatter();
    void StartBonusMode();
    // The free-spin banner, waiting below the screen for its entrance.
    void initBonusComponent();
    void initBonusMode() {}  // the banner stands
    // The free spins start once the banner has gone.
    void setAutoSpin() { setSchedulerOn(); }
    void ShowFreeSpinsLeft() override { updateSpinCount(); }
    void updateSpinCount() { CSlotBaseFeatured::ShowFreeSpinsLeft(); }
    void showBonusOutro() override { endBonusMode(); }
    void endBonusMode();
    void setButtonEnabled() { LeaveFreeSpins(); }

    Sign* m_Sign = nullptr;
    engine::Node* m_ReelLights = nullptr;
    std::vector<std::pair<Cell, int>> m_Fixed;  // with their symbols; the pictures are m_IconLayer2's
    float m_ResultDelay = 0;                    // s, from the last result to the end of its shows
};

}  // namespace zorudezudadi2
