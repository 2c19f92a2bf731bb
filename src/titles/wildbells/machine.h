// The Dazi Bells machine: three reels whose bells draw a multiplier at every spin, nine lines, a short hold
// after the first two reels stop, sevens and bells that greet their landing when they can still win, and the
// multiplying bells shown one by one with their shares counted into the win.
#pragma once

#include "slot/families/three_reels.h"
#include "titles/wildbells/rules.h"

namespace wildbells {

const slot::Title& title();

class CWildBell : public CSlotBaseThreeReels {
public:
    using Multipliers = std::array<int, kReels>;
    // What the presentation of a win shows: all the hits (first, and again after the bells), the bells, the
    // lines in turn, and all the hits again between two rounds of them.
    enum HitPhase { kNoHits, kAllLines, kBells, kLineCycle, kAllLinesAgain };

    using CSlotBaseThreeReels::CSlotBaseThreeReels;
    ~CWildBell() override;

    // The machine, made and set up.
    static engine::Ref<CWildBell> create(const slot::Title& own = title()) {
        return slot::opened<CWildBell>(own);
    }

    void InitPost() override;
    void UpdateReelArray() override;

    // The spin (spin.cpp)
    bool RunReel() override;
    bool ControlJackpotRetry(Stops& targets) override;
    bool IsControlWinningRate() override;
    void ControlWinningRate(Stops& targets) override;
    // The landing reel's bounce, and its stop sound.
    void SetReelStatusArray(int reel) override;
    // Each reel, once it has landed, is looked at for a seven or bell to greet; the first two hold the reels
    // after them.
    void StoppedSpin() override;
    std::string CurrentFeature() const override;
    // A reel that has not landed yet shows its symbols blurred.
    int SymbolPicture(int id, Cell cell) const override;
    // Decides the bells' multipliers of a coming spin.
    void ScriptBells(Multipliers multipliers) { m_ScriptedBells.push_back(multipliers); }

    // The score (payout.cpp)
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    // A seven or a bell plays its frames once.
    void AnimateIcon(CSlotIcon& icon) override;
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) override {
        CSlotBaseThreeReels::reelIconSetting(icon, layer, cell, offset);
        SetReelPosition(icon, cell, offset);
    }
    // A sprite at its cell's corner, the reel's offset lower (a blank stop's lift higher), then corrected to
    // stand in the cell.
    void SetReelPosition(CSlotIcon& icon, Cell cell, int offset) {
        const int lift = IsBlankStop(cell.reel) ? machine().threeReels.blankLift : 0;
        icon.setPosition(m_Layout.cellInWindow(cell) - m_Layout.cell.center() -
                         engine::Vec2{0, offset - lift});
        adjustIconPosition(icon);
    }
    // Our pictures are drawn centred, so centring each on its cell is all the correction they need.
    void adjustIconPosition(CSlotIcon& icon) {
        icon.setPosition(icon.position() + m_Layout.cell.center() - icon.contentSize().center());
    }
    void OnEnterFrame() override;

    // Bets and buttons (controls.cpp)
    // A touch within a second of the last stop is taken for one more on the stopping reels, and ignored.
    void OnSpinClick() override;
    bool IsAtRest() const override {
        return CSlotBaseThreeReels::IsAtRest() && HasRested() && !ShowsFirstHits() && m_HoldSteps <= 0;
    }
    // While a win is on show, at once after auto-play's delay; after a losing spin, a second after it ended.
    bool IsCanAutoRun() override;
    void CheckButtonStatus() override;
    void OnMaxBetClick();
    bool HasRested() const;
    // The win's first show of all its hits, or its bells: the spin and the max bet wait for them.
    bool ShowsFirstHits() const { return m_HitPhase == kAllLines || m_HitPhase == kBells; }
    // The machine has no jackpot: a new bet shows no share of one.
    void OnBetChanged(int fifths) override;
    void DrawBettingLine(int line) override;
    void ClearBettingLine() override;

    Multipliers m_ReelBellMultiply{1, 1, 1};
    SpinWins m_Wins;  // of the last evaluation, in line bets
    Money m_MultiplyAward = 0;
    int m_TotalMultiply = 1;  // the product of the spin's multiplying bells, each counted once
    Money m_LineWinTotal = 0;
    bool m_bLastReelSpecial = false;
    int m_StopCheckCount = 0;  // the reels still to be looked at for a seven or bell, less one
    int m_AppearEffects = 0;   // played this spin
    int m_ShownBells = 0;      // of this spin's multiplying bells
    int m_HitPhase = kNoHits;
    static constexpr int kBetLineDepth = slot::kLineNumberDepth;
    static constexpr int kClearedBetLineDepth = slot::kReelsDepth;
    CVMButton* m_pMaxBetButton = nullptr;
    std::array<engine::Sprite*, 9> m_BetLineSprites{};

private:
    void CheckSymbolEffect(int reel);
    // Whether some line could still pay with the symbol, over the reels stopped so far.
    bool isHitSpecificSymbol(int symbol, int stoppedReels) const {
        return wildbells::isHitSpecificSymbol(m_Window, symbol, stoppedReels);
    }
    void PlaySymbolEffect(slot::Cell cell, int code);
    void ProcessHitLinePlay();
    void RunMultiplyHit();
    // One step of the bells' shares into the win counter, once a frame.
    void IncreaseMultiMoney();
    // The counter swells to 1.35 after a bell, and shrinks back 0.6 s after it got there.
    void setPumpingEffect();
    // A frame of the pulse, while the counter shows.
    void winCoin_Pumping();
    void winCoin_Pumping2();
    // The stopped symbols at rest, dimmed and greyed beneath the hits when the spin won.
    void LastDisplayReel(bool won);
    // The symbols bright again, or dimmed.
    void ClearColorTranform(bool bright);
    // The hits' and bells' animations over the reels go.
    void clearDisplayReel2();
    // The big win's popup; the balance takes the win 1.5 s after it opens.
    void ShareBigHitWithSound(Money win);
    void ProcessBigWinBalance();
    void DelayDisplayBalance();
    void RunHitLine();
    void SetHitLineStatus(int phase);
    void ShowAllHits(int phase = kAllLines);
    void PlayHit(Cell cell, bool plays, bool dimmed = false);
    void DisplayHitMultiply(int index, Money share);
    void DisplayTotalPayout();
    void playBGM();

    std::deque<Multipliers> m_ScriptedBells;
    engine::Node* m_HitLayer = nullptr;
    Money m_ScoredWin = 0;
};

}  // namespace wildbells
