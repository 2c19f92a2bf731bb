// Dazi Swing: three reels, every one of the 27 ways across their three middle rows is a line, runs of three.
// Stacks of x2 wilds double the lines they stand on; any three coloured sevens pay when nothing better does.
#pragma once

#include <array>
#include <vector>

#include "core/money.h"
#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace wildswing {

enum Symbol {
    Blank = 0,
    Scatter = 2,
    TripleSeven = 3,
    RedSeven = 4,
    BlueSeven = 5,
    GreenSeven = 6,
    Cherry = 7,
    // A payout result only, never on a reel.
    AnySeven = 8,
    // Stands only on the middle reel; swings a column of x2 wilds onto it for one respin.
    WildSwing = 100,
    X2Wild = 102,
};

// A symbol's picture while its reel still spins is the symbol's number plus this.
constexpr int kBlurred = 1000;

constexpr int kReels = 3;
constexpr int kStripLength = 80;
constexpr int kStackLength = 3;
constexpr int kFreeSpinCount = 5;
constexpr int kTriggeringScatters = 3;

using Table = slot::StripTable<kReels, kStripLength>;

// As the reels list them, against the spin: position j shows entry (79 - j).
inline constexpr Table kStoredStrips{{
    {0, 4, 0, 6, 0, 5, 0, 6, 0, 2, 0, 4, 0, 5, 0,   6,   0,   3, 0, 4, 0, 6, 0, 4, 0, 3, 0,
     2, 0, 4, 0, 7, 0, 5, 0, 6, 0, 3, 0, 2, 0, 102, 102, 102, 0, 5, 0, 6, 0, 2, 0, 4, 0, 5,
     0, 2, 0, 3, 0, 5, 0, 6, 0, 4, 0, 7, 0, 2, 0,   4,   0,   7, 0, 5, 0, 2, 0, 7, 0, 5},
    {0, 100, 0, 6, 0, 2, 0, 4, 0, 7, 0, 2, 0, 3, 0,   4,   0,   6, 0, 5, 0, 6, 0, 5, 0, 6, 0,
     5, 0,   7, 0, 4, 0, 2, 0, 6, 0, 7, 0, 2, 0, 102, 102, 102, 0, 6, 0, 4, 0, 7, 0, 2, 0, 3,
     0, 5,   0, 6, 0, 5, 0, 4, 0, 5, 0, 2, 0, 5, 0,   3,   0,   4, 0, 2, 0, 6, 0, 4, 0, 5},
    {0, 4, 0, 6, 0, 5, 0, 6, 0, 2, 0, 3, 0, 6, 0,   2,   0,   5, 0, 4, 0, 2, 0, 3, 0, 5, 0,
     6, 0, 4, 0, 2, 0, 3, 0, 6, 0, 4, 0, 7, 0, 102, 102, 102, 0, 5, 0, 6, 0, 2, 0, 3, 0, 7,
     0, 6, 0, 5, 0, 4, 0, 5, 0, 4, 0, 5, 0, 2, 0,   4,   0,   2, 0, 7, 0, 6, 0, 4, 0, 7},
}};
inline constexpr Table kStoredBonusStrips{{
    {0, 4, 0, 6, 0, 102, 102, 102, 0, 4, 0, 7, 0, 5, 0,   6,   0,   3, 0, 7, 0, 6, 0, 4, 0, 7, 0,
     3, 0, 4, 0, 7, 0,   5,   0,   6, 0, 3, 0, 5, 0, 102, 102, 102, 0, 5, 0, 6, 0, 4, 0, 7, 0, 5,
     0, 6, 0, 3, 0, 7,   0,   6,   0, 4, 0, 3, 0, 5, 0,   4,   0,   3, 0, 5, 0, 6, 0, 7, 0, 5},
    {0, 100, 0, 6, 0, 5, 0, 4, 0, 7, 0, 6,   0, 3, 0,   7,   0,   102, 102, 102, 0, 3, 0, 5, 0, 6, 0,
     5, 0,   7, 0, 4, 0, 3, 0, 6, 0, 7, 0,   4, 0, 102, 102, 102, 0,   6,   0,   4, 0, 7, 0, 6, 0, 3,
     0, 7,   0, 6, 0, 5, 0, 4, 0, 3, 0, 100, 0, 5, 0,   7,   0,   4,   0,   5,   0, 6, 0, 7, 0, 5},
    {0, 4, 0, 6, 0, 102, 102, 102, 0, 4, 0, 3, 0, 7, 0,   6,   0,   5, 0, 7, 0, 6, 0, 3, 0, 5, 0,
     6, 0, 4, 0, 5, 0,   7,   0,   6, 0, 4, 0, 7, 0, 102, 102, 102, 0, 5, 0, 6, 0, 4, 0, 3, 0, 7,
     0, 6, 0, 5, 0, 7,   0,   5,   0, 3, 0, 5, 0, 3, 0,   4,   0,   5, 0, 3, 0, 6, 0, 4, 0, 7},
}};
// Played forwards, once, as the free spins begin: three stacks that show in part and swing in.
inline constexpr Table kBonusStartStrips{{
    {0, 4, 0, 102, 102, 102, 0, 6, 0, 4, 0, 7, 0, 5, 0,   6,   0,   3, 0, 7, 0, 6, 0, 4, 0, 7, 0,
     3, 0, 4, 0,   7,   0,   5, 0, 6, 0, 3, 0, 5, 0, 102, 102, 102, 0, 5, 0, 6, 0, 4, 0, 7, 0, 5,
     0, 6, 0, 3,   0,   7,   0, 6, 0, 4, 0, 3, 0, 5, 0,   4,   0,   3, 0, 5, 0, 6, 0, 7, 0, 5},
    {102, 102, 0, 6, 0, 5, 0, 4, 0, 7, 0, 6,   0, 3, 0,   7,   0,   102, 102, 102, 0, 3, 0, 5, 0, 6,  0,
     5,   0,   7, 0, 4, 0, 3, 0, 6, 0, 7, 0,   4, 0, 102, 102, 102, 0,   6,   0,   4, 0, 7, 0, 6, 0,  3,
     0,   7,   0, 6, 0, 5, 0, 4, 0, 3, 0, 100, 0, 5, 0,   7,   0,   4,   0,   5,   0, 6, 0, 7, 0, 102},
    {0, 4, 0, 102, 102, 102, 0, 7, 0, 4, 0, 3, 0, 7, 0,   6,   0,   5, 0, 7, 0, 6, 0, 3, 0, 5, 0,
     6, 0, 4, 0,   5,   0,   7, 0, 6, 0, 4, 0, 7, 0, 102, 102, 102, 0, 5, 0, 6, 0, 4, 0, 3, 0, 7,
     0, 6, 0, 5,   0,   7,   0, 5, 0, 3, 0, 5, 0, 3, 0,   4,   0,   5, 0, 3, 0, 6, 0, 4, 0, 7},
}};
inline constexpr Table kStrips = slot::readBackwards(kStoredStrips, kStripLength - 1);
inline constexpr Table kBonusStrips = slot::readBackwards(kStoredBonusStrips, kStripLength - 1);
// What the machine opens on: the normal strips read backwards from entry 4, the wild swing on the middle
// reel's top row. The strips in play replace them from the first frame, beneath the window that stands.
inline constexpr Table kOpeningStrips = slot::readBackwards(kStoredStrips, kStripLength + 4);

// A respin rests the middle reel here: its pay rows show the x2 stack, on either set of strips.
constexpr int kRespinStop = 35;

// Rows of reels 0, 1 and 2; row 1 is the bottom pay row, row 3 the top one.
constexpr int B = 1, M = 2, T = 3;
inline constexpr std::array<slot::PayLine, 27> kPayLines{{
    {M, M, M}, {T, T, T}, {B, B, B}, {T, M, B}, {B, M, T}, {M, T, T}, {M, B, B}, {T, T, M}, {B, B, M},
    {M, T, M}, {M, B, M}, {T, M, M}, {B, M, M}, {T, M, T}, {B, M, B}, {M, M, T}, {M, M, B}, {T, T, B},
    {B, B, T}, {T, B, B}, {B, T, T}, {M, B, T}, {M, T, B}, {T, B, T}, {B, T, B}, {T, B, M}, {B, T, M},
}};

constexpr bool isWild(int symbol) { return symbol >= WildSwing; }
constexpr bool isMultiWild(int symbol) { return symbol >= X2Wild && symbol <= 109; }
constexpr bool isColouredSeven(int symbol) { return symbol >= RedSeven && symbol <= GreenSeven; }
constexpr int multiplierOf(int symbol) { return isMultiWild(symbol) ? symbol - 100 : 1; }

// In line bets; only three of a kind pays, except any seven, which pays for its combination.
constexpr Money payOf(int symbol, int count) {
    if (symbol == AnySeven) return 5;
    if (count != 3) return 0;
    if (isWild(symbol)) return 35;
    switch (symbol) {
        case TripleSeven: return 30;
        case RedSeven: return 20;
        case BlueSeven: return 17;
        case GreenSeven: return 15;
        case Cherry: return 10;
        default: return 0;
    }
}

struct LineWin {
    int line = 0;
    Money pay = 0;       // in line bets, before the multiplier
    int multiplier = 1;  // of the x2 wilds on it
    int symbol = 0;      // what it paid for, or AnySeven

    bool operator==(const LineWin&) const = default;
};

// One line of three cells, reels 0 to 2; pay 0 when nothing.
constexpr LineWin evaluateLine(const std::array<int, 3>& cells) {
    std::array<int, 3> line = cells;
    int count = 1;
    int multiplier = multiplierOf(line[0]);
    for (int k = 1; k < 3; ++k) {
        if (line[k] == Blank || line[k] == Scatter) break;
        if (isWild(line[0]) && line[k] < 12) line[0] = line[k];
        if (line[k] != line[0] && line[k] < WildSwing) break;
        multiplier *= multiplierOf(line[k]);
        ++count;
    }
    LineWin win{.multiplier = multiplier, .symbol = line[0]};
    if (cells[0] != Blank && count == 3) win.pay = payOf(line[0], 3);
    if (win.pay > 0 && count == 3) return win;
    // Any seven: coloured sevens and x2 wilds, the wild swing too on the middle reel.
    bool sevens = true;
    int sevensMultiplier = 1;
    for (int reel = 0; reel < 3; ++reel) {
        const int cell = cells[reel];
        sevens &= isColouredSeven(cell) || isMultiWild(cell) || (reel == 1 && cell == WildSwing);
        sevensMultiplier *= multiplierOf(cell);
    }
    if (sevens && payOf(AnySeven, count) * sevensMultiplier > win.pay * win.multiplier)
        win = {.pay = payOf(AnySeven, count), .multiplier = sevensMultiplier, .symbol = AnySeven};
    return win;
}

struct SpinWins {
    std::vector<LineWin> lines;
    Money lineWin = 0;  // in line bets, before the multipliers
    Money extra = 0;    // in line bets, what the x2 wilds add

    Money total() const { return lineWin + extra; }
};

inline std::array<int, 3> lineCells(const slot::Window& window, int line) {
    std::array<int, 3> cells{};
    for (int reel = 0; reel < kReels; ++reel) cells[reel] = window[reel][kPayLines[line][reel]];
    return cells;
}

inline SpinWins evaluateWindow(const slot::Window& window) {
    SpinWins wins;
    for (int line = 0; line < std::ssize(kPayLines); ++line) {
        LineWin win = evaluateLine(lineCells(window, line));
        if (win.pay <= 0) continue;
        win.line = line;
        wins.lineWin += win.pay;
        wins.extra += win.pay * win.multiplier - win.pay;
        wins.lines.push_back(win);
    }
    return wins;
}

// The x2 wilds in a reel's pay rows.
inline int multiWildsShown(const slot::Window& window, int reel) {
    int shown = 0;
    for (int row = B; row <= T; ++row) shown += window[reel][row] == X2Wild ? 1 : 0;
    return shown;
}

// The rows a reel's x2 stack still has to move to fill the pay rows: 0 without one or with all three shown.
inline int rowsToSwing(const slot::Window& window, int reel) {
    const int shown = multiWildsShown(window, reel);
    return shown == 0 ? 0 : kStackLength - shown;
}

// In free spins a stack seen in part is scored as the whole stack it swings into.
inline slot::Window withFullStacks(slot::Window window) {
    for (int reel = 0; reel < kReels; ++reel) {
        if (rowsToSwing(window, reel) == 0) continue;
        for (int row = B; row <= T; ++row) window[reel][row] = X2Wild;
    }
    return window;
}

inline int scattersShown(const slot::Window& window) {
    int scatters = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = B; row <= T; ++row) scatters += window[reel][row] == Scatter ? 1 : 0;
    }
    return scatters;
}

inline bool showsWildSwing(const slot::Window& window) {
    for (int row = B; row <= T; ++row) {
        if (window[1][row] == WildSwing) return true;
    }
    return false;
}

}  // namespace wildswing
