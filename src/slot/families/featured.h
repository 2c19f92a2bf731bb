// The base of the machines whose features wait their turn: 25 drawn lines, losers dimmed, a stop sound that
// builds up to three scatters, and a queue of features that start, with the controls locked, once a spin's
// win has been shown. A title's scoring goes:
//
//     BeginResult();
//     const Money win = EvaluateSpin();
//     ShowResult(win, win);
//     if (HasScatterTrigger()) QueueBonus("scatter_bonus", [this] { PlayScatter(); });
//     FinishResult(win);
//
// Its package has the sounds bg.mp3, spin_stop.mp3 and scatter.mp3. With a box "winPlate" in its layout,
// payout_bg.png stands there behind the win counter.
#pragma once

#include "slot/slot_base.h"

class CSlotBaseFeatured : public CSlotBase {
public:
    static constexpr int kDimmed = 100;
    // The usual scatter threshold and auto-play delay of the family. Each result starts m_AutoDelay from the
    // machine data's, and adds for its shows.
    static constexpr int kTriggeringScatters = 3;
    static constexpr int kAutoDelay = 500;

    // Where a title keeps other values than the family's.
    struct Departures {
        int triggeringScatters = kTriggeringScatters;
        int autoDelay = kAutoDelay;
    };
    // A title's machine data with what the family fixes: the scatters that trigger, and the auto-play delay.
    static constexpr slot::MachineData withFamily(slot::MachineData own, Departures departures) {
        own.scatterThreshold = departures.triggeringScatters;
        own.autoDelay = departures.autoDelay;
        return own;
    }
    static constexpr slot::MachineData withFamily(slot::MachineData own) { return withFamily(own, {}); }

    using CSlotBase::CSlotBase;

    void InitVal() override;
    void InitPost() override;
    // Also takes one off the free spins, unless this is a respin.
    bool RunReel() override;
    // Whether this reel and each of the machine data's scatterReels before it shows a scatter.
    int CheckScatter(int reel) override;
    void SetReelStatusArray(int reel) override;
    void playSpinStopSound(int reel) override;
    void AnimateIcon(CSlotIcon& icon) override;
    void DisplayWinMoney(Money win) override;
    void hideWinCoin() override;

    engine::Node* m_WinPlate = nullptr;  // the cabinet's own, under the win counter

protected:
    using Show = std::function<void()>;

    virtual const char* StopSound(int reel) { return CheckScatter(reel) ? "scatter.mp3" : "spin_stop.mp3"; }
    // The outro, when the last free spin and its features are over. It must come to LeaveFreeSpins().
    virtual void showBonusOutro() = 0;

    // Before a queued feature starts: auto-play's delay from the reels' stop, OnFeatureDue(), and then
    // FeaturePause().
    virtual void WaitBeforeFeature();
    virtual void OnFeatureDue() {}
    // The queued feature on its way, by the name it was queued under; empty for the free spins' end.
    const std::string& DueFeature() const { return m_DueFeature; }
    // By default the machine data's pause; a title whose result's shows take their own time gives that.
    virtual float FeaturePause() const { return machine().featured.beforeFeature; }
    // Waits until a queued feature is due: auto-play's delay passed since the stop, and, where it falls due
    // under a popup, a big win's popup closed. Then `due` runs.
    void WaitUntilFeatureDue(Show due);
    // Stops the frame loop, so that the strips stay as they are until the features are through.
    void BeginResult();
    // Captures and reports `win`, shows the hits and their lines with `shown` on the counter, and opens a
    // jackpot's popup; auto-play waits the machine data's times longer after a win and a big win. With a
    // `delay` only the capture is at once.
    void ShowResult(Money win, Money shown, float delay = 0);
    // The window with what won bright and the rest in the machine data's look for losers.
    void DimLosers();
    // Every symbol on the reels in that look, or bright again.
    void DimReels();
    void BrightenReels();
    // After whatever m_Steps hold: a big win's popup, the credit, the queued features and the spin's end.
    void FinishResult(Money win);
    // The big win's popup as its time comes, with the credit the machine data times.
    virtual void OpenBigWin(Money win);
    // The last of FinishResult()'s steps: the credit, then the first queued feature or the spin's end.
    virtual void EndResult(Money win) {
        CreditAfterShow(win);
        m_IsSpecialMode = false;
        StartNextFeature();
    }
    // The next queued feature starts with the controls locked, or else play comes back.
    void StartNextFeature();
    // The credit once the steps of a win's show are through; by default the machine data's time later.
    virtual void CreditAfterShow(Money win) {
        DelayDisplayBalance(win > 0 ? machine().featured.beforeCredit : 0);
    }
    // The top bar shows the balance with the win so much later. Not a step: the player may spin on sooner,
    // which settles too.
    void DelayDisplayBalance(float seconds) {
        after(seconds, [this] { SettleWin(); });
    }

    // A feature adds its own m_Steps; they start in the order of queuing. One that sets m_IsSpecialMode has
    // its respin played before the next starts.
    void QueueFeature(std::string name, Show show);
    // The same for one that brings free spins: it also waits until those before it have been played.
    void QueueBonus(std::string name, Show show);
    bool HasScatterTrigger() const { return m_Window.count(slot::kScatterSymbol) >= m_FreeSpinScatter; }

    void EnterFreeSpins(int count);
    // The free-spin panel's count and caption.
    virtual void ShowFreeSpinsLeft();
    void LeaveFreeSpins();
    // Only these cells stay lit, and animate.
    void Highlight(std::vector<Cell> cells);
    // A resting window from strips that are never played.
    void ShowDisplayStrips(const slot::StripSet& strips) {
        CopyReelArray(strips);
        m_ReelPos = {};
        ClearHitStatus(true);
    }
    // Plays a file of the package's "ccbi/" centred on `at`; m_Steps wait for its end, and then remove it.
    // With `runsOn` the wait and the removal go on under a popup.
    void PlayScene(const std::string& name, int z, engine::Vec2 at,
                   std::string_view timeline = engine::Animation::kDefaultTimeline, bool runsOn = false);
    // Frees the spare symbols once the reels are running.
    void ClearIconPoolSoon();

private:
    struct Feature {
        std::string name;
        Show show;
        bool needsBaseGame = false;
    };

    void Play(Show show);
    void Resume();

    std::vector<Feature> m_Pending;
    std::string m_DueFeature;
};
