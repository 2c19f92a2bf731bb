// The payout calculator: the 25 lines of a 5 x 3 window, read left to right or right to left, the cells and
// lines that paid, the extra that the red shoes' multipliers add, and the jackpot.
#pragma once

#include <array>
#include <vector>

#include "engine/ref.h"
#include "slot/rules/window.h"
#include "titles/oz/rules.h"

namespace oz {

class ZEzReel;

class ZEzPayout : public engine::Object {
public:
    explicit ZEzPayout(Money lineBet);

    // The reels' visible symbols, at the machine's line bet.
    Money calculatePayout(ZEzReel& reel, Money lineBet);
    // At the line bet of the last call, or else the one that it was made with. `checkOnly` marks nothing and
    // collects no multiplier award.
    Money calculatePayout(const slot::Window& window, bool checkOnly);
    void getPayLine(int out[kReels], std::vector<int>* unused, int line) const;
    static void getPayLineFromData(int out[kReels], const slot::Window& window, int line);
    // For the line's first value; five plain wilds set the jackpot and pay nothing.
    Money getPayOut(const int lineValues[kReels], int count);
    static int GetYIndexByBetLine(int line, int reel) { return kPayLines.at(line)[reel]; }

    Money m_LineBet;
    bool m_bReverse = false;
    // Four plain wilds from the start of a line win the jackpot too, as the reels' steering expects.
    bool m_bJackpotFourWild = false;
    std::array<int, kLineCount> m_LineWin{};
    std::array<unsigned char, kReels * kRows> m_WinCells{};  // row * 5 + reel
    Money m_MultiplyAward = 0;
    Money m_TotalWin = 0;
    bool m_bJackpot = false;
    slot::Window m_Window{kReels, kRows};
};

}  // namespace oz
