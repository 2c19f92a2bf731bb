// Zorud Ezudadi: fruit and sevens on five reels of three rows, with 25 lines, and the SevenPot's mini slot.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace zorudezudadi {

// The strip tables below hold these values as bare numbers, 1 for Wild to 14 for Watermelon, so
// moving a name here changes what the strips show.
enum Symbol {
    Wild = 1,
    FreeSpin,
    SevenScatter,
    SuperFruit,
    TripleSeven,
    Seven,
    Bell,
    TripleBar,
    DoubleBar,
    Bar,
    Lemon,
    Grape,
    Cherry,
    Watermelon
};

constexpr int kReels = 5;
using StripTable = slot::StripTable<kReels, 26>;

// FreeSpin (2) stands on reels 0, 2 and 4, SevenScatter (3) on reels 1, 2 and 3, spaced so that
// three rows never show the same one twice on a reel. Three of either therefore take one on each
// of its reels.
inline constexpr StripTable kStrips{{
    {5, 8, 1, 2, 9, 14, 11, 13, 6, 7, 8, 9, 5, 10, 7, 12, 14, 13, 12, 2, 10, 11, 13, 12, 14, 6},
    {9, 6, 1, 7, 5, 8, 12, 14, 13, 12, 9, 3, 5, 8, 7, 13, 14, 11, 13, 6, 10, 3, 12, 11, 14, 10},
    {13, 14, 1, 7, 10, 2, 9, 6, 7, 14, 13, 11, 14, 12, 5, 3, 8, 10, 5, 3, 8, 6, 9, 2, 12, 11},
    {7, 5, 1, 3, 9, 14, 11, 12, 13, 8, 10, 7, 6, 9, 3, 14, 11, 13, 12, 6, 8, 5, 10, 13, 14, 12},
    {7, 9, 1, 10, 2, 8, 13, 12, 11, 14, 13, 2, 6, 5, 9, 8, 2, 5, 10, 7, 5, 14, 13, 11, 12, 14},
}};

// SuperFruit (4) takes the third stop, where kStrips has its Wild. No Wild, FreeSpin or
// SevenScatter is left to come up from these strips.
inline constexpr StripTable kFreeSpinStrips{{
    {5, 7, 4, 6, 9, 14, 11, 13, 14, 12, 8, 9, 5, 10, 11, 12, 14, 13, 8, 7, 10, 11, 13, 12, 14, 6},
    {9, 6, 4, 7, 5, 8, 12, 14, 13, 12, 10, 9, 5, 8, 7, 10, 14, 11, 13, 14, 10, 6, 12, 11, 14, 13},
    {8, 5, 4, 7, 10, 7, 9, 6, 11, 14, 13, 10, 14, 12, 13, 14, 8, 10, 5, 9, 6, 12, 14, 11, 13, 12},
    {6, 5, 4, 8, 9, 14, 11, 12, 13, 11, 10, 6, 7, 9, 14, 12, 11, 13, 14, 7, 8, 5, 10, 13, 14, 12},
    {8, 9, 4, 10, 5, 14, 13, 12, 11, 14, 12, 13, 11, 6, 9, 8, 7, 5, 10, 7, 5, 14, 13, 11, 12, 14},
}};

inline constexpr StripTable kRespinStrips{{
    {5, 8, 4, 6, 9, 14, 11, 13, 14, 7, 8, 9, 5, 10, 11, 12, 14, 13, 12, 7, 10, 11, 13, 12, 14, 6},
    {9, 6, 4, 7, 5, 8, 12, 14, 13, 12, 11, 9, 5, 8, 7, 13, 14, 11, 13, 14, 10, 6, 12, 11, 14, 10},
    {8, 5, 4, 7, 10, 7, 9, 6, 11, 14, 13, 11, 14, 12, 13, 14, 8, 10, 5, 9, 6, 12, 14, 11, 13, 12},
    {6, 5, 4, 8, 9, 14, 11, 12, 13, 11, 10, 6, 7, 9, 14, 12, 11, 13, 14, 7, 8, 5, 10, 13, 14, 12},
    {8, 9, 4, 10, 5, 14, 13, 12, 11, 14, 12, 13, 11, 6, 9, 8, 7, 5, 10, 7, 5, 14, 13, 11, 12, 14},
}};

// Only ever shown, before the first spin.
inline constexpr StripTable kOpeningStrips{{
    {14, 8, 1, 2, 5, 5, 6, 14, 11, 7, 4, 9, 5, 8, 10, 9, 6, 5, 7, 14, 8, 11, 10, 6, 7, 11},
    {10, 9, 1, 3, 14, 11, 5, 7, 10, 9, 6, 8, 10, 11, 14, 13, 9, 6, 10, 7, 11, 8, 12, 11, 5, 7},
    {9, 8, 1, 2, 3, 14, 7, 5, 13, 10, 9, 6, 8, 12, 4, 11, 9, 10, 5, 8, 14, 10, 13, 14, 11, 6},
    {7, 5, 1, 3, 13, 9, 11, 7, 10, 8, 9, 14, 6, 8, 9, 11, 12, 7, 12, 10, 8, 5, 12, 10, 6, 11},
    {9, 13, 1, 2, 6, 11, 10, 7, 9, 8, 10, 6, 4, 8, 11, 10, 3, 12, 8, 7, 11, 5, 9, 14, 13, 7},
}};

// Five wilds win the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Wild, {5, 50, 150, 0}},  {TripleSeven, {4, 40, 120, 400}}, {Seven, {3, 30, 90, 300}},
    {Bell, {1, 15, 45, 150}}, {TripleBar, {0, 12, 36, 120}},    {DoubleBar, {0, 11, 33, 110}},
    {Bar, {0, 10, 30, 100}},  {Lemon, {0, 7, 21, 70}},          {Grape, {0, 6, 18, 60}},
    {Cherry, {0, 5, 15, 50}}, {Watermelon, {0, 4, 12, 40}},
};

inline constexpr slot::LineRules kLineRules{.wilds = Wild, .stoppers = {FreeSpin, SevenScatter, SuperFruit}};

// Wilds that win the jackpot stand in for nothing.
struct LinePrice {
    // On a jackpot line a run of another symbol is priced at 0, so its wilds earn nothing through
    // it; a run of Wild keeps its table price.
    constexpr Money operator()(const slot::Run& run, slot::Line line) const {
        return run.symbol != Wild && slot::isJackpotLine(line, party) ? 0 : kPays(run, line);
    }

    bool party = false;
};

inline constexpr slot::Moduli kModuli{.hitUp = 80, .hitDown = 55, .freeSpinUp = 1064, .freeSpinDown = 37};

constexpr int kScattersToTrigger = 3;
constexpr int kFreeSpinsAwarded = 10;

// Fruit reels

inline constexpr slot::SymbolSet kFruits{Lemon, Grape, Cherry, Watermelon};
constexpr int kFruitReelsToRespin = 3;
constexpr int kAllFruitsPay = 300;  // line bets, in place of the lines

enum class FruitReel { None, Full, Super };

inline FruitReel fruitReel(const slot::Window& window, int reel) {
    // Tested first because SuperFruit is not in kFruits: one beside two lemons would count 2 of 3
    // rows and give None.
    if (window.countOnReel(SuperFruit, reel) > 0) return FruitReel::Super;
    // Any mix of the four fruits will do: Lemon, Grape, Lemon count 3 of 3 rows. A Wild is not in
    // the set and leaves the reel at None.
    return window.countOnReel(kFruits, reel) == window.rows() ? FruitReel::Full : FruitReel::None;
}

inline int countFruitReels(const slot::Window& window) {
    int count = 0;
    // Full and Super add 1 alike, wherever they stand: Full, None, Super, None, Full gives 3.
    for (int reel = 0; reel < kReels; ++reel) count += fruitReel(window, reel) != FruitReel::None;
    return count;
}

// The SevenPot

constexpr int kSpinsToCashOut = 200;

// What a losing window adds, in line bets.
inline int sevensWorth(const slot::Window& window) {
    // Cells count anywhere in the window, not along lines: two Sevens and one TripleSeven make 2 +
    // 3 = 5 line bets.
    return window.count(Seven) + 3 * window.count(TripleSeven);
}

constexpr int kMiniReels = 3;
constexpr int kMiniStops = 7;
using MiniLine = std::array<int, kMiniReels>;

// Each reel has its second seven at stop 3, where miniStop expects it. FreeSpin counts as neither
// seven nor bar in miniWin.
inline constexpr slot::StripTable<kMiniReels, kMiniStops> kMiniStrips{{
    {Seven, Bar, Bar, Seven, Bar, Seven, Bar},
    {Seven, Bar, Bar, Seven, Bar, Seven, Bar},
    {Seven, Bar, FreeSpin, Seven, Bar, Seven, Bar},
}};

// A mini reel always slips past its second seven.
constexpr int miniStop(int draw) {
    constexpr int kSkipped = 3;
    const int stop = draw % kMiniStops;
    // A draw of 10 gives 3 and slips to 4, a Bar on each reel, so evenly spread draws stop on a
    // seven 2 times in 7. A negative draw would give a negative stop.
    return stop == kSkipped ? stop + 1 : stop;
}

constexpr Money miniWin(const MiniLine& line, Money pot, Money lineBet) {
    // Indexed by the number of sevens, 0 to 3, so it needs kMiniReels + 1 entries. Even no seven
    // pays the pot once.
    constexpr std::array kPotsForSevens{1, 1, 2, 5};
    constexpr std::array kLineBetsForBars{0, 0, 100, 300};
    // With a pot of 5000 and a line bet of 10, Seven, Seven, Bar pays 2 * 5000 = 10000, and three
    // bars pay 5000 + 300 * 10 = 8000.
    return pot * kPotsForSevens[std::ranges::count(line, Seven)] +
           lineBet * kLineBetsForBars[std::ranges::count(line, Bar)];
}

}  // namespace zorudezudadi
