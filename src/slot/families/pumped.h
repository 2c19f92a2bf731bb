// The base of the 40-line machines whose win shows in two parts: the line pay at once, then what the
// multipliers add, counted into a win counter that swells and pumps while it counts. It holds the spin's tail
// from the scoring to the next spin: payout display, count, pumping, credit, and the way into and out of the
// free spins, which the title gives. A title's scoring goes:
//
//     void CHarbour::SecondCalculate_Score() {
//         ScoreSpinLines();  // the line pay and the multipliers' part, captured
//         // the title's own delays, sounds and features
//         showPayline();
//     }
//
// Its package has the sounds bigwin.mp3, reel_stop.mp3, scatter_appear.mp3 and bonus_ending.mp3, and the
// picture bonus/congratulations.png.
#pragma once

#include "slot/observers.h"
#include "slot/variants.h"

// A bonus intro that shows while it plays and hides once it has notified: 0.9 s after its timeline's end or,
// when that never comes, at the time-out. The title waits its own time for it.
class CPumpedBonusIn : public CAniFileObserver {
public:
    static constexpr float kTimeOut = 8;

    CPumpedBonusIn(std::string folder, std::string name, std::string notice)
        : CAniFileObserver(std::move(folder), std::move(name), std::move(notice)) {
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

class CSlotBasePumped : public CSlotBaseExt40 {
public:
    static constexpr int kDimmed = 50;
    static constexpr int kAutoDelay = 500;
    // A title's machine data with what the family fixes: lines, moduli, motion, pace and the line drawer.
    static constexpr slot::MachineData withFamily(slot::MachineData own) {
        own.lines = slot::kLines40;
        own.moduli = {.hitUp = 62, .hitDown = 74, .freeSpinUp = 1430, .freeSpinDown = 49};
        // A turning reel draws nothing where the title's own picture stands over a held cell.
        own.motion = {
            .speedDivisor = 3, .fastStepsBounce = own.motion.fastStepsBounce, .heldCellsHideRunning = true};
        own.autoDelay = kAutoDelay;
        own.canFastSpin = true;
        own.style.lineDrawer = true;
        return own;
    }

    using CSlotBaseExt40::CSlotBaseExt40;

    // The jackpot's text at its own font size, the line bet's and the total bet's drawn a little smaller.
    void InitPost() override;
    // Its scatters sound where the title's ScattersToSound says, and every reel sounds its stop.
    void OnReelLanded(int reel) override;
    // Each won line runs through seven points of the family's own, over the heights of its rows.
    void makeWinLineDrawer() override;
    // A winning symbol loops its win animation, a frame every 0.1 s.
    void AnimateIcon(CSlotIcon& icon) override { icon.StartIncreaseAnimation(); }

    // Of the spin under way or the last one.
    Money m_LinePay = 0;
    Money m_MultiplierExtra = 0;
    int m_ScatterCount = 0;
    bool m_IsFreeSpinTrigger = false;  // from the scoring of a trigger to the end of its free spins
    bool m_IsMultiHitFinished = true;

    enum class Sequence { None, Entry, Exit };
    Sequence m_BonusSequence = Sequence::None;

    engine::Node* m_FixedLayer = nullptr;  // what stands over the reels from spin to spin
    engine::Sprite* m_Congratulations = nullptr;

    // Full opacity, or dimmed.
    void ClearColorTranform(bool bright);
    // The same for what stands over the reels.
    virtual void ChangeColorTranformFixIcon(bool bright);
    // Only the symbols of `id` play, the others dim; with a `mode` of 0 they play once.
    void play_SpecificIcon3(int id, int mode);

protected:
    static constexpr int kSpinGuardMs = 1'000;  // between the last stop time and the next spin
    static constexpr double kSwollen = 1.4;

    // The free spins' way in, started when the credit has been shown (or as soon as it is due, with
    // EntersWhenDue), and the way out.
    virtual void GoToBonusGame() = 0;
    virtual void ProcessStartBonusGame() = 0;
    virtual void ProcessEndBonusGame() = 0;

    // How many scatters reels 0 to `reel` need for the scatters on `reel` to sound as it lands.
    virtual int ScattersToSound(int reel) const = 0;
    // Ms past the payout display before the next spin may start.
    virtual int RestAfterPayout() const = 0;
    // Ms past the scoring before a win with a multipliers' part is credited.
    virtual int BalanceAfterExtra() const = 0;
    // Once a spin, at the payout display: what it wins of free spins.
    virtual void AwardFreeSpinsOfSpin() = 0;
    // After the payout display's big win, before the multipliers' count.
    virtual void OnPayoutShown() {}
    // The free spins' entry times its first wait from the end of the multipliers' count, when there is one,
    // rather than from the payout display.
    virtual bool TimesEntryFromCount() const { return true; }
    // The free spins' way in (GoToBonusGame) begins at once when its entry falls due (m_EntryDueAt), while
    // the trigger's win is still to be credited; its sequence (ProcessStartBonusGame) still follows the
    // credit.
    virtual bool EntersWhenDue() const { return false; }
    // The multipliers' part has been counted in and shown.
    virtual void OnExtraCounted() {}
    // From the end of the count to a big win's popup.
    virtual float BeforeBigWin() const { return kBeforeBigWin; }
    // The counter has swollen: what shows and sounds at its top, before it shrinks back.
    virtual void ShowPumpPeak() = 0;
    // The counter is back to its size.
    virtual void OnPumpEnded() {}
    // Once the credit has been shown: the title's step, then free spins in or out (EnterOrLeaveBonus).
    virtual void AfterBalance() { EnterOrLeaveBonus(); }
    // The spin's result leads into the free spins or out of them. That way goes on beneath a popup, as the
    // title's frame step looks for it every frame; a big win's or the jackpot's popup still holds it.
    bool IsBonusWayDue() const { return m_IsBonusEntry || m_IsBonusEndRequest; }
    // A step of the title's own follows the credit (AfterBalance), and goes on beneath a popup in the same
    // way.
    virtual bool OwnStepFollows() const { return false; }
    // The spin is over and the next may come once the rest is through.
    virtual void OnSpinEnded() {}

    // Evaluates m_Window and captures what it wins, the multipliers' part with it; then whether it is a big
    // win.
    void ScoreSpinLines();
    // The payout display, a moment after the scoring.
    void showPayline();
    void ShowPayoutResult();
    // The multipliers' part is counted into the counter while it swells.
    void CheckMultiAdjust();
    // One frame of the count, by the leading digit of what is left. True once it is all shown.
    bool IncreaseMultiMoney();
    void FinishMultiMoney();
    // Every frame: the counter swells, shows its top, and shrinks back.
    void PumpWinCounter();
    void EndPump();
    void CheckAndDispalyBalance();
    void ShareBigHitWithSound();
    // The credit, then free spins in or out and the spin's end.
    void FinishSpin();
    void EnterOrLeaveBonus();
    // The free spins' entry has fallen due: their way in begins now where the title enters then.
    void EnterWhenDue();
    // The free spins are over: the congratulations stand at `at` to the ending's sound, the spin buttons
    // hidden.
    void ShowCongratulations(engine::Vec2 at);
    // They have stood long enough: the free spins' total shows and none are left.
    void HideCongratulations();

    // The last stop is longer ago than the guard between spins.
    bool IsPastSpinGuard() const;
    engine::Vec2 CellCorner(slot::Cell cell) const;

    std::int64_t m_ScoreTime = 0;
    std::int64_t m_RestUntil = 0;  // the last stop time that the payout display set
    std::int64_t m_BonusStartTime = 0;
    // The free spins' entry is due from then: the payout display, or the end of the multipliers' count
    // (TimesEntryFromCount); it times its wait from there, though it begins once the credit has been shown.
    std::int64_t m_EntryDueAt = 0;
    bool m_IsBonusEntry = false;
    bool m_IsBonusEndRequest = false;
    bool m_IsBalancePending = false;
    // The spin's lines won the jackpot. Its popup stands in for a big win's, and closing it early clears the
    // jackpot-hit flag but not this: the end of the multipliers' count judges no big win either.
    bool m_IsJackpotSpin = false;

private:
    static constexpr float kBeforeBigWin = 0.3f;

    void OnPumpPeak();
};
