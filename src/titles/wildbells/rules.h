// Dazi Bells: three reels, nine lines over the three middle rows of five, runs of three. Each reel's bells
// take a multiplier of 1, 2 or 3 at every spin, stand in for any symbol and multiply the lines they complete;
// any three bars pay when nothing better does.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "core/money.h"
#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace wildbells {

enum Symbol { Blank = 0, Seven = 3, ThreeBars = 4, TwoBars = 5, OneBar = 6 };
// On the strips; in play it reads 100 + the reel's multiplier.
constexpr int kBell = 100;
enum Bell { BellX1 = 101, BellX2 = 102, BellX3 = 103 };
// A payout result only, never on a reel.
constexpr int kAnyBars = 8;
// A symbol's picture while its reel still spins is the symbol's number plus this.
constexpr int kBlurred = 1000;

constexpr int kReels = 3;
constexpr int kStripLength = 40;

// As the reels list them, against the spin: position k shows entry (39 - k).
inline constexpr slot::StripTable<kReels, kStripLength> kStoredStrips{{
    {0, 100, 0, 6, 0, 5, 0, 6, 0, 4, 0, 6, 0, 5, 0, 6, 0, 3, 0, 6,
     0, 6,   0, 4, 0, 5, 0, 3, 0, 4, 0, 6, 0, 5, 0, 6, 0, 3, 0, 5},
    {0, 100, 0, 5, 0, 6, 0, 4, 0, 6, 0, 4, 0, 3, 0, 5, 0, 6, 0, 5,
     0, 6,   0, 5, 0, 6, 0, 5, 0, 6, 0, 4, 0, 3, 0, 5, 0, 6, 0, 5},
    {0, 100, 0, 6, 0, 5, 0, 6, 0, 4, 0, 3, 0, 6, 0, 6, 0, 5, 0, 6,
     0, 5,   0, 6, 0, 5, 0, 6, 0, 4, 0, 3, 0, 6, 0, 6, 0, 4, 0, 6},
}};
inline constexpr slot::StripTable<kReels, kStripLength> kStrips = slot::readBackwards(kStoredStrips, 39);

// Until the first spin, rows 0 to 4 of each reel, bottom first, bells already multiplied.
inline constexpr slot::StripTable<kReels, 5> kOpening{{
    {Blank, BellX3, Blank, OneBar, Blank},
    {Blank, BellX2, Blank, TwoBars, Blank},
    {Blank, BellX1, Blank, ThreeBars, Blank},
}};

// The multipliers a reel's bells can draw: x1 with chance 1/2, x2 1/3, x3 1/6.
inline constexpr std::array<int, 6> kBellMultiplyValues{1, 1, 1, 2, 2, 3};

// Rows of reels 0, 1 and 2; row 1 is the bottom visible row, row 3 the top one.
inline constexpr std::array<slot::PayLine, 9> kPayLines{{
    {2, 2, 2},
    {3, 3, 3},
    {1, 1, 1},
    {3, 2, 1},
    {1, 2, 3},
    {2, 3, 2},
    {2, 1, 2},
    {1, 2, 1},
    {3, 2, 3},
}};

constexpr bool isBell(int symbol) { return symbol >= BellX1 && symbol <= 109; }
constexpr bool isBar(int symbol) { return symbol >= ThreeBars && symbol <= OneBar; }
// 1 for a bell of x1 or anything that is no bell.
constexpr int multiplierOf(int symbol) { return symbol >= BellX2 && symbol <= 109 ? symbol - kBell : 1; }

// In line bets, for the run's first symbol; only three pay, except any three bars.
constexpr Money payOf(int symbol, int count) {
    if (symbol == kAnyBars) return 4;
    if (count != 3) return 0;
    if (symbol >= BellX1 && symbol <= BellX3) return 300;
    switch (symbol) {
        case Seven: return 240;
        case ThreeBars: return 90;
        case TwoBars: return 30;
        case OneBar: return 10;
        default: return 0;
    }
}

struct stHitLineInfo {
    int line = 0;
    Money pay = 0;       // in line bets, before the multiplier
    int multiplier = 1;  // of the bells on it
    int symbol = 0;      // what it paid for: the first symbol after leading bells, or kAnyBars

    bool operator==(const stHitLineInfo&) const = default;
};

// What one line of three cells makes; pay 0 when nothing.
constexpr stHitLineInfo evaluateLine(const std::array<int, 3>& cells) {
    std::array<int, 3> line = cells;
    int count = 1;
    int multiplier = multiplierOf(line[0]);
    for (int k = 1; k < 3; ++k) {
        if (line[k] == Blank) break;
        if (line[0] >= kBell && line[k] < 12) line[0] = line[k];
        if (line[k] != line[0] && line[k] < kBell) break;
        multiplier *= multiplierOf(line[k]);
        ++count;
    }
    stHitLineInfo win{.multiplier = multiplier, .symbol = line[0]};
    if (line[0] != Blank && count == 3) {
        win.pay = line[0] > 0 ? payOf(line[0], 3) : 0;
        return win;
    }
    if (std::ranges::all_of(cells, [](int cell) { return isBar(cell) || isBell(cell); })) {
        int barsMultiplier = 1;
        for (const int cell : cells) barsMultiplier *= multiplierOf(cell);
        const Money bars = payOf(kAnyBars, count);
        if (win.pay * win.multiplier < bars * barsMultiplier)
            win = {.pay = bars, .multiplier = barsMultiplier, .symbol = kAnyBars};
    }
    return win;
}

// A bell of x2 or more that took part in a win.
struct stWildbellMultiInfo {
    int reel = 0;
    int row = 0;
    int symbol = 0;

    slot::Cell cell() const { return {reel, row}; }
    bool operator==(const stWildbellMultiInfo&) const = default;
};

// The window's nine lines: what each won, and the bells that multiplied them, each once.
struct SpinWins {
    std::vector<stHitLineInfo> lines;
    std::vector<stWildbellMultiInfo> bells;  // ordered by reel
    Money lineWin = 0;                       // in line bets, before the multipliers
    Money multiplyAward = 0;                 // in line bets, what the multipliers add
    int totalMultiply = 1;                   // the product of those bells

    Money total() const { return lineWin + multiplyAward; }
};

inline SpinWins evaluateWindow(const slot::Window& window) {
    SpinWins wins;
    for (int g = 0; g < std::ssize(kPayLines); ++g) {
        std::array<int, 3> cells{};
        for (int reel = 0; reel < kReels; ++reel) cells[reel] = window[reel][kPayLines[g][reel]];
        stHitLineInfo win = evaluateLine(cells);
        if (win.pay <= 0) continue;
        win.line = g;
        wins.lineWin += win.pay;
        wins.multiplyAward += win.pay * win.multiplier - win.pay;
        for (int reel = 0; reel < kReels; ++reel) {
            const stWildbellMultiInfo bell{reel, kPayLines[g][reel], cells[reel]};
            if (multiplierOf(bell.symbol) < 2 || std::ranges::find(wins.bells, bell) != wins.bells.end())
                continue;
            wins.bells.push_back(bell);
            wins.totalMultiply *= multiplierOf(cells[reel]);
        }
        wins.lines.push_back(win);
    }
    std::ranges::stable_sort(wins.bells, {}, &stWildbellMultiInfo::reel);
    return wins;
}

// Each bell's part of the award: floor(award / product) times its multiplier, the last taking what is left.
inline std::vector<Money> bellShares(Money award, int totalMultiply, const std::vector<int>& multipliers) {
    std::vector<Money> shares;
    Money shown = 0;
    for (std::size_t i = 0; i < multipliers.size(); ++i) {
        const Money share =
            i + 1 == multipliers.size() ? award - shown : award / totalMultiply * multipliers[i];
        shares.push_back(share);
        shown += share;
    }
    return shares;
}

// Whether a seven or a bell landing on the reels stopped so far can still take part in a win: some line
// whose first cell is not blank holds, on each of those reels, something that goes with it.
inline bool isHitSpecificSymbol(const slot::Window& window, int symbol, int stoppedReels) {
    const auto goesWith = [symbol](int cell) {
        if (isBell(cell)) return true;
        return isBell(symbol) ? isBar(cell) : cell == Seven;
    };
    return std::ranges::any_of(kPayLines, [&](const slot::PayLine& line) {
        if (window[0][line[0]] == Blank) return false;
        for (int reel = 0; reel < stoppedReels; ++reel) {
            if (!goesWith(window[reel][line[reel]])) return false;
        }
        return true;
    });
}

}  // namespace wildbells
