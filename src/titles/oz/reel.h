// The Oz reel set: it holds the strips, draws and steers each spin's outcome, moves the 20 symbol sprites
// frame by frame, stops the reels one after another with their sounds, fixes the Oz symbols and red shoes
// for a respin and counts the five free spins. "BEGIN_REEL" and "END_REEL" tell the machine that a spin
// started and that all reels stand.
#pragma once

#include <array>
#include <vector>

#include "engine/layer.h"
#include "slot/room.h"
#include "slot/rules/stepper.h"
#include "slot/rules/strips.h"
#include "titles/oz/icon.h"
#include "titles/oz/payout.h"

namespace oz {

class ZEzReel : public engine::Layer {
public:
    static constexpr int kDrawnRows = 4;  // the fourth is hidden above the window
    static constexpr int kReelGap = 8;
    static constexpr std::array<int, kReels> kSpinCount{15, 22, 29, 36, 43};
    static constexpr int kDrawStep = 10;  // the outcome is fixed in frame 30
    static constexpr const char* kBeginReel = "BEGIN_REEL";
    static constexpr const char* kEndReel = "END_REEL";

    // `room` lends the scripted stops, the ratios and the jackpot odds.
    static engine::Ref<ZEzReel> create(slot::Room& room);

    explicit ZEzReel(slot::Room& room);
    ~ZEzReel() override;

    bool init();
    void beginReel();
    // Fixes the Oz symbols and red shoes of the window and spins once more under them.
    void respin();
    void freespin();
    void prepareFreeSpin();
    bool CheckIfFreeSpin() const;
    bool CheckIfRespin() const;
    // `cells` by row * 5 + reel; the lit ones animate and the others dim.
    void showWinIcons(const std::array<unsigned char, kReels * kRows>& cells, bool mirror);
    void showFixAnimation();
    void showScatterAnimation();
    void showMultiplyAnimation() {}
    // The visible sprite's value; a respin's overlay counts over the symbol under it once the spin stands.
    int valueOfReel(int reel, int row) const;
    // The value at that display position of the strips in play.
    int valueOfReelData(int reel, int position) const { return m_ReelData.at(reel, position); }
    // Where a reel's display position stands among the 130 values of a stored set, reel after reel: the
    // stored order runs down the screen.
    static constexpr int indexForReelData(int reel, int position) {
        return kStripLength * reel + slot::wrap(kStoredFirst - position, kStripLength);
    }
    // The 15 visible values, row by row from the bottom.
    const std::vector<int>& getCurrentReelData(bool unused = false);
    slot::Window currentWindow() const;
    // Takes the room's working ratios after it has adjusted them; sets `boosted` when they were raised.
    void SlotProfitAdjust(bool* boosted, int gameType, Money boostAllowance);
    bool isSpinning() const { return isScheduled(kSpinning); }
    ZEzIcon* iconAt(int reel, int row) const { return m_Icons[row][reel]; }
    ZEzIcon* fixedIconAt(int reel, int row) const { return m_FixedIcons[row][reel]; }
    engine::Size cellSize() const { return m_Cell; }

    // The steering's tests on a candidate outcome, given as the stops of row 0.
    bool CheckIfJackPot(const slot::Stops& stops) const;
    bool CheckIfHitReel(const slot::Stops& stops) const;
    bool CheckIfFreeSpin(const slot::Stops& stops) const;

    slot::Strips m_ReelData;  // in play order
    std::vector<int> m_CurrentReelData;
    std::array<std::array<ZEzIcon*, kReels>, kDrawnRows> m_Icons{};
    std::array<std::array<ZEzIcon*, kReels>, kRows> m_FixedIcons{};
    bool m_bJustBegun = false;
    int m_FrameCount = 0;
    slot::ReelStepper m_Stepper;  // its m_ReelPos is each reel's display position
    bool m_bFreeSpinMode = false;
    std::array<int, 10> m_MultiplyIndex{};
    bool m_bRespinMode = false;
    slot::Moduli m_Moduli;
    int m_ScatterCount = kTriggeringScatters;
    int m_RespinCount = kRespinOzSymbols;
    int m_LineCount = kLineCount;
    engine::Ref<ZEzPayout> m_pPayout;
    bool m_bRespinReady = false;
    bool m_bFreeSpinStarted = false;
    int m_FreeSpinLeft = 0;
    int m_JackpotFourWild = 0;
    int m_JackpotThinning = 1;  // one drawn jackpot in so many is kept
    int m_SlotProfitRatio1 = 100;
    int m_SlotProfitRatio2 = 98;
    int m_ScatterRun = 0;   // reels 1 to 3 that stopped on a scatter, unbroken from reel 1
    slot::Stops m_Stops{};  // where this spin's reels come to rest, once drawn

private:
    static constexpr const char* kSpinning = "spinning";

    void updateReelArray();
    // The strips in play, each display position read from its place in the stored set.
    void loadReelData(const StoredStrips& stored);
    void schedulerSpinning();
    void generateNextReel();
    void drawOutcome(slot::Stops& stops);
    void drawIcons();
    void postEndReel();
    void changeValue();
    void fixIcon();
    void removeFixedIcons();
    int findScatterOfReel(int reel) const;
    void doScatterBounceOfReel(int reel);
    void stopEffects(int reel);
    void placeIcons(int reel);
    int maxReelSpinCount() const { return kSpinCount.back(); }
    int PlaySound(const char* name) const;
    slot::Window windowAt(const slot::Stops& stops) const { return m_ReelData.window(stops, kRows); }

    slot::Room& m_Room;
    engine::Size m_Cell;
    std::array<int, kReels> m_StoppedReels{};
};

}  // namespace oz
