// The base of classic machines of three reels in a window of five rows, of which only the middle ones can
// pay: lines read over three reels, so that a run is at most three long. A reel may stop on the blank between
// two of its symbols; it is then drawn higher by half a gap, and its cells read as empty on every line.
#pragma once

#include <deque>

#include "slot/slot_base.h"

class CSlotBaseThreeReels : public CSlotBase {
public:
    static constexpr int kReels = 3;
    static constexpr int kRows = 5;
    // What a line reads in the cell of a reel that stopped on a blank.
    static constexpr int kBlank = 0;
    using Blanks = std::array<bool, kReels>;

    using CSlotBase::CSlotBase;

    void InitVal() override;
    // Also decides which reels stop on a blank.
    bool RunReel() override;
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) override;
    // A blank reel's column is empty.
    slot::Window PlayedWindow() const override;
    bool IsBlankStop(int reel) const { return reel >= 0 && reel < kReels && m_BlankStops[reel]; }

    // Decides the blanks of a coming spin, as Room::ScriptSpin decides its stops.
    void ScriptBlanks(Blanks blanks) { m_ScriptedBlanks.push_back(blanks); }

    int m_BlankChance = 0;  // in 100, for each reel by itself
    int m_BlankLift = 0;    // points
    Blanks m_BlankStops{};

private:
    std::deque<Blanks> m_ScriptedBlanks;
};
