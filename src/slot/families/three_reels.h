// The base of classic machines of three reels in a window of five rows, of which only the middle ones can
// pay: lines read over three reels, so that a run is at most three long. A reel may stop on the blank between
// two of its symbols; it is then drawn higher by half a gap, and its cells read as empty on every line.
#pragma once

#include <deque>

#include "slot/rules/pay_lines.h"
#include "slot/slot_base.h"

class CSlotBaseThreeReels : public CSlotBase {
public:
    static constexpr int kReels = 3;
    static constexpr int kRows = 5;
    // What a line reads in the cell of a reel that stopped on a blank.
    static constexpr int kBlank = 0;
    using Blanks = std::array<bool, kReels>;

    // The rows that lines cross: 1 is the bottom one of the three that can pay.
    static constexpr int kBottomRow = 1;
    static constexpr int kTopRow = 3;
    // Every way to cross the three rows, reel 0's row varying slowest.
    static constexpr std::array<slot::PayLine, 27> kAllRowTriples = [] {
        std::array<slot::PayLine, 27> lines{};
        for (int i = 0; i < 27; ++i)
            lines[i] = {kBottomRow + i / 9, kBottomRow + i / 3 % 3, kBottomRow + i % 3};
        return lines;
    }();
    // Line bets of the top room's max bet, and of any other room's, in base bets.
    static constexpr int kTopRoomMaxBets = 50;
    static constexpr int kMaxBets = 5;

    // The family's texts: the line bet, total bet and jackpot, and the bet list, in one size.
    static constexpr int kTextSize = 23;
    static constexpr engine::Color kLineBetColor{225, 225, 225};

    using CSlotBase::CSlotBase;

    void InitVal() override;
    void InitPost() override;
    // Also decides which reels stop on a blank.
    bool RunReel() override;
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) override;
    // A blank reel's column is empty.
    slot::Window PlayedWindow() const override;
    bool IsBlankStop(int reel) const { return reel >= 0 && reel < kReels && m_BlankStops[reel]; }

    // Decides the blanks of a coming spin, as Room::ScriptSpin decides its stops.
    void ScriptBlanks(Blanks blanks) { m_ScriptedBlanks.push_back(blanks); }
    // Which reels of the spin just started stop on a blank: one draw per reel, or the next scripted set.
    void DrawBlankStops();

    // The reels still running after this one go on for that many steps more, and land where they were aimed
    // all the same. Not in a hurried spin.
    void HoldLaterReels(int reel, int steps);

    // A won line: its three cells join the hits, each once, and the line the won lines.
    void RecordWonLine(int line);

    // Scores the stopped spin that much later, a popup or not; no spin starts in between.
    void ScoreAfter(float seconds);
    bool IsScoreDeferred() const { return m_IsScoreDeferred; }

    // The max bet: the top room's base bet times 50, any other's times 5; a higher bet stays.
    Money MaxLineBet() const;
    // Raises the bet to the max and spins, when the bet may change. The spin follows at once: a bet high for
    // the chips is not warned of.
    void OnMaxBetClick();
    // False during auto-play, free spins, a spin, a feature or an event's free spins.
    virtual bool IsUpdateBet() const;
    Money m_TopRoomBaseBet = 0;  // the top room's base bet, from the title's bet levels

    Blanks m_BlankStops{};  // drawn by the machine data's threeReels.blankChance

private:
    std::deque<Blanks> m_ScriptedBlanks;
    bool m_IsScoreDeferred = false;
};
