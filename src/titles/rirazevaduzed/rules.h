// Riraze Vaduzed: 25 lines under the sea. Golden dolphins stand in for every symbol but the scatter; two of
// them in view are fixed, and a swimming dolphin then turns one further cell after another wild, each time
// the whole window is paid again. Three scatters win free spins that last until three of them have won.
#pragma once

#include <vector>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace rirazevaduzed {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Dolphin,  // the riraze vaduzed: a wild, and two of them start the golden dolphins
    Wild,
    High,
    Red,
    Stripe,
    Yellow,
    Puffer,
    A,
    K,
    Q,
    J,
    FixedDolphin = 100,   // shown over a dolphin fixed where it landed; never on a strip
    WildTransform = 101,  // shown over a cell that a swimming dolphin turned wild; never on a strip
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 26;
constexpr int kScattersToTrigger = 3;
constexpr int kDolphinsToStart = 2;
// The golden dolphins go on until so many cells are fixed.
constexpr int kFixedToEnd = 4;
constexpr int kFixedToEndInFreeSpins = 5;
constexpr int kFreeSpins = 3;  // winning free spins in a bonus
// In 100 spins of the base game, this many show no dolphin: they stand as J on the strips.
constexpr int kSpinsWithoutDolphins = 30;

using Table = slot::StripTable<kReels, kStripLength>;

// In play order, each from position 0.
inline constexpr Table kStrips{{
    {8, 11, 1, 13, 10, 9, 7, 3, 6, 5, 8, 2, 13, 12, 9, 7, 6, 8, 2, 10, 12, 9, 4, 5, 12, 3},
    {13, 8, 1, 7, 13, 6, 11, 9, 12, 8, 10, 9, 5, 4, 11, 5, 10, 8, 13, 9, 5, 12, 4, 7, 12, 6},
    {5, 12, 1, 5, 9, 13, 8, 12, 7, 11, 2, 9, 10, 13, 6, 10, 11, 2, 12, 6, 10, 7, 6, 8, 11, 4},
    {8, 6, 1, 13, 7, 6, 12, 4, 10, 5, 13, 11, 8, 10, 7, 6, 10, 12, 13, 5, 12, 5, 9, 11, 9, 7},
    {7, 5, 1, 8, 12, 7, 5, 2, 10, 11, 9, 8, 2, 6, 7, 3, 11, 10, 6, 11, 2, 12, 4, 9, 3, 12},
}};
// No scatter, and dolphins on the last reel only.
inline constexpr Table kFreeSpinStrips{{
    {13, 6, 1, 5, 6, 8, 7, 11, 4, 12, 11, 5, 12, 9, 13, 10, 9, 13, 8, 7, 12, 11, 5, 8, 10, 9},
    {5, 11, 1, 9, 8, 10, 9, 13, 8, 7, 11, 6, 13, 11, 12, 7, 6, 12, 7, 13, 12, 6, 5, 10, 4, 8},
    {10, 6, 1, 13, 5, 4, 12, 8, 5, 9, 11, 7, 6, 10, 11, 7, 13, 6, 8, 7, 13, 10, 9, 12, 5, 8},
    {6, 7, 1, 12, 9, 13, 8, 5, 4, 12, 10, 9, 10, 6, 12, 8, 6, 5, 11, 13, 7, 5, 11, 10, 13, 9},
    {11, 5, 1, 13, 11, 4, 3, 9, 8, 6, 10, 9, 12, 6, 5, 12, 7, 10, 11, 7, 3, 10, 9, 8, 7, 13},
}};
// At stops 0 as the machine opens and as free spins begin and end: three of a kind on each reel.
inline constexpr Table kShowcaseStrips{{
    {1, 1, 1, 7, 6, 5, 4, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 9, 12, 11, 10, 9, 8, 7, 6, 5},
    {4, 4, 4, 7, 6, 5, 4, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 9, 12, 11, 10, 9, 8, 7, 6, 5},
    {3, 3, 3, 7, 6, 5, 4, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 9, 12, 11, 10, 9, 8, 7, 6, 5},
    {5, 5, 5, 7, 6, 5, 4, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 9, 12, 11, 10, 9, 8, 7, 6, 5},
    {6, 6, 6, 7, 6, 5, 4, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 9, 12, 11, 10, 9, 8, 7, 6, 5},
}};

// The base game's strips of a spin without dolphins.
constexpr Table withoutDolphins(Table strips) {
    for (auto& reel : strips) {
        for (int& symbol : reel) {
            if (symbol == Dolphin) symbol = J;
        }
    }
    return strips;
}
inline constexpr Table kStripsWithoutDolphins = withoutDolphins(kStrips);

inline constexpr slot::Moduli kModuli{.hitUp = 69, .hitDown = 65, .freeSpinUp = 1752, .freeSpinDown = 60};

// Multiples of the line bet for two to five. Five jackpot symbols win the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 24, 72, 240}}, {Dolphin, {1, 24, 72, 240}}, {Wild, {1, 24, 72, 240}},
    {High, {0, 18, 54, 180}},    {Red, {0, 14, 42, 140}},     {Stripe, {0, 10, 30, 100}},
    {Yellow, {0, 7, 21, 70}},    {Puffer, {0, 5, 15, 50}},    {A, {0, 4, 12, 40}},
    {K, {0, 3, 9, 30}},          {Q, {0, 2, 6, 20}},          {J, {0, 1, 3, 10}},
};

// A run of wilds pays as its first wild, and only where that pays more than the symbol it leads to.
inline constexpr slot::LineRules kLineRules{.wilds = {Dolphin, Wild}, .stoppers = {Scatter}};

constexpr bool isWild(int symbol) { return symbol == Dolphin || symbol == Wild; }

// Jackpot symbols that win the jackpot pay nothing on their line; completed by wilds they pay as the table
// says.
struct Price {
    bool party = false;

    Money operator()(const slot::Run& run, slot::Line line) const {
        if (run.symbol == Jackpot && slot::isJackpotLine(line, party, Jackpot)) return 0;
        return kPays.pay(run.symbol, run.count);
    }
};

// Lines of three or more, and pairs of the symbols that pay for two, are the window's hits.
constexpr bool isHit(const slot::Run& run) {
    return run.count >= 3 || (run.count == 2 && run.symbol <= Wild && run.symbol != Scatter);
}

inline slot::LineWins evaluate(const slot::Window& window, slot::PayLines lines, bool party) {
    slot::LineWins wins;
    for (int index = 0; const slot::PayLine& rows : lines) {
        const slot::Run run = slot::evaluateLine(slot::LineSymbols(window, rows), kLineRules, Price{party});
        if (isHit(run)) wins.add(index, run);
        ++index;
    }
    return wins;
}

// The cells that a swimming dolphin may turn wild: none that is wild already or fixed.
inline std::vector<slot::Cell> freeCells(const slot::Window& window, const std::vector<slot::Cell>& fixed) {
    std::vector<slot::Cell> cells;
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rows(); ++row) {
            const slot::Cell cell{reel, row};
            if (!isWild(window[cell]) && std::ranges::find(fixed, cell) == fixed.end()) cells.push_back(cell);
        }
    }
    return cells;
}

}  // namespace rirazevaduzed
