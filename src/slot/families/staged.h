// The base of the staged-bonus machines: 25 lines shown by their numbers alone, prizes and tiered jackpots by
// points, wins that blink one by one while they are counted up, and bonus spins between an intro and an
// outro.
//
// Its layout has the boxes "lineNumbersLeft" and "lineNumbersRight", and its package the picture
// payout_bg.png.
#pragma once

#include "slot/rules/points.h"
#include "slot/slot_base.h"

class CSlotBaseStaged : public CSlotBase {
public:
    // One paying item of a window.
    struct HitInfo {
        static constexpr int kNoLine = -1;  // the point symbols

        int line = kNoLine;
        std::vector<Cell> cells;
    };

    using CSlotBase::CSlotBase;

    // A title's machine data with what the family fixes: its motion, scatters and stop-on-click, and no
    // jackpot symbol on the lines.
    static constexpr slot::MachineData withFamily(slot::MachineData own) {
        own.motion = {.windUpSteps = 7, .speedDivisor = 3, .bounce = slot::kShortBounce, .landingLag = 2};
        own.jackpotSymbol = 0;
        own.scatterThreshold = 3;
        own.canFastSpin = true;
        return own;
    }

    // The machine (staged.cpp)

    void InitVal() override;
    void InitPost() override;
    void OnEnterFrame() override;
    void OnSpinClick() override;
    void OnAutoPlayClick() override;
    bool IsCanAutoRun() override { return CSlotBase::IsCanAutoRun() && HasRested(); }
    bool IsAtRest() const override { return CSlotBase::IsAtRest() && HasRested(); }
    bool RunReel() override;
    void UpdateBetLineCount() override;
    void makeWinLineDrawer() override {}
    void makeWinLineNumber() override;

    bool CheckIfJackPot(const Stops& targets) override;
    int SetJackpotValue() override;
    // Each tier's counter: its fixed part at the bet, and the share of its pot.
    void setJackpotInfo();
    // The fixed part of a level's prize.
    Money GetMoney(int level) const { return machine().prizes.totalBets(level) * TotalBet(); }

    // A spin's result (staged_wins.cpp)

    Money CalculatePayout(bool checkOnly) override;
    // The prize of the window's points; unless `checkOnly` it also sets the jackpot, if they make one.
    Money CheckJackpot(bool checkOnly);
    void CalculateScore() override;
    // Captures the jackpot of m_JackpotLevel.
    void ProcessJackpotWin();
    // The won tier's counter shows its pot emptied.
    void DisplayJackpotWin() override;
    void DisplayWinMoney(Money win) override;
    void hideWinCoin() override;
    // Hits blink in their turn instead.
    void AnimateIcon(CSlotIcon&) override {}

    std::vector<HitInfo> m_HitInfos;
    int m_HitIndex = 0;      // the one that blinks
    int m_JackpotLevel = 0;  // 0 unless the last spin won one
    slot::WonJackpot m_Won;  // likewise empty
    int m_BonusStage = 0;    // triggers so far in this bonus

    // The bet and the total bet, in digits.
    CVMMoneyObject* m_BetCounter = nullptr;
    CVMMoneyObject* m_TotalBetCounter = nullptr;

    // The title adds a counter for each tier that it has, the top one first, and the party's banner.
    std::vector<CVMMoneyObject*> m_TierCounters;
    CObjectSlot* m_PartyBanner = nullptr;
    std::optional<int> m_CoveredTier;  // its counter is hidden under a winner's sign, until ClearResult()

protected:
    // The hooks of a result, in their order.

    // Lights the numbers of the lines won.
    virtual void ShowPayoutResult();
    virtual void OnCountStarted() {}
    virtual void OnCountTick() {}
    virtual void OnCountEnded() {}
    // Opens the jackpot's or the big win's popup, if the win has earned one.
    virtual void CelebrateWin(Money win);
    // The popup, and the balance step again 1.5 s on, which finds the win already there; the next spin
    // cancels it.
    virtual void ShareBigHitWithSound(Money win);
    // After the popups, and before the bonus begins or ends: adds the steps of a feature of the title's own.
    virtual void QueueFeatures() {}
    // At the score of a spin that wins nothing and starts no bonus: a feature of the title's own may begin
    // here, beside the won lines' step, with the rest of its steps in QueueFeatures().
    virtual void StartFeatureAtScore() {}
    // At the next spin, or when a bonus begins or ends: takes down all that shows the last result.
    virtual void ClearResult();
    // As the bonus's symbols begin to flash: by default the same.
    virtual void ClearResultForBonus() { ClearResult(); }
    // The hits, the lines and the win counter go, and the balance step of a big win waits no more; a won
    // tier's sign blinks on.
    void ClearHits();

    // Bonus spins (staged_bonus.cpp)

    virtual void GoToBonusGame();
    // The bonus symbols begin to flash.
    virtual void OnScatterShow() {}
    // The symbols' show has had its frames; the intro comes after the hand-over frames.
    virtual void OnScatterShowOver() {}
    // Starts the intro, and returns how many frames it takes.
    virtual int runBonusAction() = 0;
    // Switches the cabinet, with its counters, to the bonus or back.
    virtual void modeChange_Setting(bool bonus) = 0;
    virtual void OnIntroEnded() {}
    // A moment after the intro: auto-play takes the bonus spins on.
    virtual void OnBonusSpinsReady() { m_IsAuto = true; }
    // The frames in which the intro's stages hand over: the intro starts so long after the symbols' show,
    // and auto-play so long after the usual wait from the intro's end.
    virtual int BonusHandOverFrames() const { return 0; }
    virtual void displayBonusPot(Money amount) = 0;
    // Adds the outro's steps; the one that takes down its last sight calls ShowBonusEnd().
    virtual void QueueOutro() = 0;
    // The controls come back, auto-play as it was before the bonus, and the bonus is over on screen, for the
    // outro's closing frames.
    void ShowBonusEnd();
    void DisplayBonusEnd() override;
    virtual void OnBonusEnded() {}

    // The flourish behind the win counter when a count has ended.
    void DisplayWinMoneyBG(const std::string& sheet, engine::Callback<> ended, float scale = 1);
    // Its time over, it goes, and then what waited for it goes on.
    void stopDisplayWinMoneyBG(CObjectSlot& effect);
    // A hit's cells light up for a blink, `firstBlink` in the first after the score: by default each plays
    // its animation once at its own pace, as far as the blink lets it before it goes dark.
    virtual void PlayHitCells(std::span<const Cell> cells, bool firstBlink);
    // And go dark again: by default every symbol stops.
    virtual void StopHitCells(std::span<const Cell> /*cells*/) { StopReel(); }
    // Whether a spin click now reaches the framework: no result is on, and the reels have rested.
    bool TakesSpinClick() const { return !m_Steps.busy() && m_HoldSteps == 0 && HasRestedForATap(); }
    // A step that waits until the reels have stood still for so long, and no big win or jackpot waits for
    // its popup to close; like the rest of a result's show it goes on under any other popup.
    slot::Steps& WaitSinceStop(int milliseconds);
    // The sign of a won tier, which the title has put up, blinks until ClearResult().
    void BlinkWinner(engine::Node& sign);
    // The hits stop blinking, and every symbol stands still.
    void StopHits();
    // A click ends the count under way at once: the rest of the win is shown, and the count's end (its
    // flourish, the balance and the popups) comes in the click itself rather than with the next frame.
    void EndCountNow();

    // As the intro ends, the bonus symbols' flash under way plays to its end rather than stopping with
    // every symbol.
    bool m_LastFlashOutlastsIntro = false;

    // Frames from the scoring to the count's start; its first tick comes in the frame after.
    int m_FramesToCount = 21;

    // The party's banner takes its place on a party machine, and goes on blinking from where it was.
    void checkJacpotPartyText();
    // While this holds, the banner's blinking stands still.
    virtual bool HoldsPartyBanner() const { return false; }

private:
    static constexpr int kRestMs = 1000;
    static constexpr int kFirstPartyFrame = 1;

    std::int64_t m_PayoutShownAt = 0;  // when the won lines' numbers lit up
    Money m_CountedWin = 0;            // of the count under way
    bool m_IsCountEndedEarly = false;  // by EndCountNow(), ahead of the count's own end

    bool HasRested() const { return slot::nowMs() - m_LastStopTime > kRestMs; }
    bool HasRestedForATap() const {
        return m_Title.quirks.tapsAsTheRestEnds ? slot::nowMs() - m_LastStopTime >= kRestMs : HasRested();
    }
    void PlayJackpotParty();
    void HideJackpotParty();
    void PlayWinner();
    void HideWinner();

    // The won lines' numbers light up, a moment after the stop.
    void showPayline();
    void CountWin(Money win);
    // The count begins, 21 frames after the score.
    void CheckMultiAdjust(Money win);
    // Spreads the win to count over its ticks.
    void calCoinDesc(Money win);
    // A tick of the count; true once it is over.
    bool IncreaseMultiMoney();
    // The end of a count: the win shown whole and in the balance, and what it brings.
    void showIncreaseResult(Money win);
    // The counted win goes into the balance if it has not yet.
    void CheckAndDispalyBalance() { SettleWin(); }
    void ProcessBigWinBalance() { CheckAndDispalyBalance(); }
    // Once the spin's result is over: the bonus begins if the spin won one, or ends after its last spin.
    void goBonus(bool triggered, std::int64_t grantedAt);
    // The stopped window drawn again, its hits lifted to blink in their turn.
    void LastDisplayReel();
    void hitPlay();
    void hitStop();

    // The bonus begins where its spins were granted, with the won lines' numbers.
    void ProcessStartBonusGame(std::int64_t grantedAt);
    void ProcessEndBonusGame();
    void playScatter();
    void stopScatter();

    engine::Node* m_HitLayer = nullptr;
    engine::Sprite* m_WinPlate = nullptr;
    int m_HitBlinks = 0;
    int m_HitPlayCount = 0;   // blinks since the score
    int m_PartyShowings = 0;  // in this round
    int m_PartyFrame = kFirstPartyFrame;
    engine::Ref<engine::Node> m_WinnerSign;
};
