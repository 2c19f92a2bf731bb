// The machine of the three small wheels.
#pragma once

#include "slot/families/featured.h"
#include "titles/zarizidiziro/props.h"

namespace zarizidiziro {

const slot::Title& title();

class Czarizidiziro : public CSlotBaseFeatured {
public:
    static constexpr int kAutoDelayMs = 1000;
    static constexpr float kCreditDelay = 0.5f;  // s more before a feature, for a win that is credited

    static engine::Ref<Czarizidiziro> create(const slot::Title& title);

    using CSlotBaseFeatured::CSlotBaseFeatured;

    // The machine data's values, and no feature on its way.
    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    bool CheckIfHitReel(const Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    // A run of `count` pays as its first symbol that is not wild, or as the wild; five natural jackpots win
    // the jackpot and pay nothing here.
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    // A pooled symbol of that id, or a new one. A winning scatter, mini slot or wheel marker plays its frames
    // once; the others loop theirs.
    // The strips at the stops, a row beyond the window on each side; with hits, the others are dimmed.
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    // Where the mini slot multiplied the line win, the counter counts up to `win` from it.
    void DisplayWinMoney(Money win) override;
    void playInstanceSound(std::string_view file) const { PlayInstanceSound(file); }
    // The framework's frame step; a queued feature starts from it once it is due.
    void OnEnterFrame() override { CSlotBaseFeatured::OnEnterFrame(); }
    // The framework's buttons, which keep the bet, pay-table and auto buttons and the top bar off while a
    // feature or the free spins run.
    void CheckButtonStatus() override { CSlotBaseFeatured::CheckButtonStatus(); }
    // A symbol placed in its cell, less the reel's scroll, and added to its layer once.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override {
        CSlotBaseFeatured::reelIconSetting(icon, layer, cell, offset);
    }
    // The framework's line drawer, above the reels.
    void makeWinLineDrawer() override { CSlotBaseFeatured::makeWinLineDrawer(); }
    // Whether the scatters line up on reels 1, 3 and 5 so far, as `reel` stops; reels 2 and 4 never.
    int CheckScatter(int reel) override { return CSlotBaseFeatured::CheckScatter(reel); }
    // "scatter.mp3" while they line up, and "spin_stop.mp3" otherwise.
    void playSpinStopSound(int reel) override { CSlotBaseFeatured::playSpinStopSound(reel); }
    // Each feature ends by giving the frame step back.
    void setSchedulerOn() { CSlotBaseFeatured::setSchedulerOn(); }
    // The title's own music, looping.
    using CSlotBaseFeatured::PlayBackgroundMusic;
    void PlayBackgroundMusic() const { PlayBackgroundMusic("bg.mp3"); }

    bool m_IsMiniSlotAbsent = false;  // from this spin's base strips
    CzarizidiziroMiniWheel* m_MiniSlot = nullptr;
    std::array<ShadedWheel*, SmallWheels::kCount> m_SmallWheels{};
    CzarizidiziroBigWheel* m_BigWheel = nullptr;

private:
    enum Depth { kPropDepth = 5, kBannerDepth = 11 };

    // A queued feature starts once auto-play's delay has passed and then the result's own delay: half a
    // second, a second after a win that it credits.
    float FeaturePause() const override { return m_ResultDelay; }
    // Each feature names itself as it falls due, the result's delay before it starts.
    void OnFeatureDue() override;
    bool m_FreeSpinsPending = false;  // the wheels gave spins, which start once they are due
    bool m_IsJackpotSpin = false;     // the last result's lines won the jackpot
    float m_ResultDelay = 0;
    bool m_IsMiniSlotMultiplied = false;
    Money m_LineWinBeforeMiniSlot = 0;

    void ShowFreeSpinsLeft() override { updateBonusCount(); }
    // The last spin's caption also stands while the last free spin runs, none being left (the machine's
    // noneAsLastCaption).
    void updateBonusCount() { CSlotBaseFeatured::ShowFreeSpinsLeft(); }

    // A feature banks its prize when that is drawn. This shows and reports it, and credits it after `delay`.
    void ShowPayoutResult(float delay);
    // Waits until `seconds` after the payout result, a big win's popup's time included.
    void WaitFromPayout(float seconds);
    std::uint64_t m_PayoutFrame = 0;
    // As near to the cell as a layout box allows.
    engine::Vec2 NearCell(Cell cell, std::string_view box) const;

    // The mini slot (mini_slot.cpp)

    void QueueMiniSlot(Money lineWin);
    void playMiniSlot(Money lineWin);
    void startMiniSlot(Money lineWin);
    void endMiniSlot() { m_MiniSlot->setVisible(false); }

    // The wheels (wheels.cpp)

    void playScatter();
    void playSmallWheel(int wheel);
    void setSmallWheel(int wheel);
    void startSmallWheel(int wheel);
    void endSmallWheel();
    void showBigWheelChance();
    void showBigWheel();
    void runBigWheel();
    // Gives play back. The wheel stands with its prize until the next spin, or until the free spins it
    // waited for start.
    void endBigWheel() { setSchedulerOn(); }

    // Free spins (free_spins.cpp)

    void showFreeSpinStart(int spins);
    void showBonusOutro() override { showFreeSpinEnd(); }
    void showFreeSpinEnd();
    void reelInit() { ShowDisplayStrips(kDisplayStrips); }
    engine::Sprite* ShowBanner(std::string_view file);

    SmallWheels m_WheelStops;
};

}  // namespace zarizidiziro
