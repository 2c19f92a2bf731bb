// Halloween: 25 lines on strips of 26. A trick-or-treat symbol turns cells into fixed happy faces or wilds
// for a free respin, and in free spins a wild that wins nothing stays where it landed until it wins.
#pragma once

#include <utility>
#include <vector>

#include "slot/rules/lines.h"
#include "slot/rules/pay_lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace halloween {

enum Symbol {
    Jackpot = 1,
    Scatter,
    TrickOrTreat,
    Wild,
    Happy,
    Dracula,
    Frank,
    Mummy,
    Skeleton,
    Spider,
    Bat,
    Ghost,
    Candy,
};

constexpr int kStripLength = 26;
constexpr int kFreeSpins = 10;
// Scatters that start free spins, and those that the steering's own free-spin test looks for: the base's 4.
constexpr int kTriggeringScatters = 3;
constexpr int kSteeredScatters = 4;
constexpr int kSpinCycle = 100;  // base spins are counted 1 to 100, and round again
constexpr slot::Moduli kModuli{89, 73, 1406, 48};

using StripTable = slot::StripTable<5, kStripLength>;

// In play order: a reel at stop p shows position p + k in row k, row 0 at the bottom.
inline constexpr StripTable kStrips{{
    {13, 9, 1, 8, 13, 9, 8, 7, 11, 12, 6, 5, 11, 10, 12, 7, 2, 12, 5, 6, 11, 10, 9, 13, 4, 2},
    {11, 10, 1, 9, 11, 7, 10, 9, 7, 6, 13, 4, 8, 7, 13, 6, 9, 8, 12, 11, 5, 13, 12, 10, 8, 5},
    {6, 13, 1, 8, 12, 2, 8, 11, 12, 9, 11, 10, 13, 12, 7, 6, 5, 9, 8, 10, 5, 4, 7, 6, 10, 2},
    {11, 6, 1, 12, 7, 9, 8, 10, 13, 11, 10, 9, 6, 5, 7, 5, 4, 9, 12, 7, 6, 13, 11, 10, 8, 12},
    {12, 8, 1, 7, 13, 12, 2, 5, 4, 2, 11, 10, 6, 10, 2, 9, 8, 13, 6, 7, 13, 8, 11, 5, 9, 3},
}};

inline constexpr StripTable kFreeSpinStrips{{
    {10, 6, 1, 7, 6, 10, 12, 11, 9, 8, 12, 11, 6, 13, 5, 4, 13, 9, 8, 7, 12, 11, 9, 10, 8, 5},
    {11, 12, 1, 11, 10, 13, 5, 10, 9, 7, 6, 8, 12, 11, 9, 13, 10, 6, 8, 7, 6, 13, 5, 4, 9, 8},
    {6, 13, 1, 5, 8, 11, 10, 4, 13, 9, 8, 7, 12, 5, 7, 11, 6, 9, 12, 11, 8, 7, 13, 10, 6, 12},
    {9, 11, 1, 7, 10, 9, 12, 11, 5, 7, 6, 13, 5, 4, 10, 9, 11, 10, 13, 8, 12, 6, 8, 7, 12, 13},
    {6, 13, 1, 10, 7, 5, 13, 12, 9, 5, 3, 4, 7, 9, 8, 7, 10, 6, 8, 11, 10, 12, 9, 11, 13, 12},
}};

// The base strips with a stack of one special symbol at the bottom of each reel: the jackpot symbol,
// scatter, wild, happy face and trick-or-treat, shown as the machine opens and around free spins.
constexpr StripTable sampleStrips() {
    constexpr int kStacked[]{Jackpot, Scatter, Wild, Happy, TrickOrTreat};
    StripTable strips = kStrips;
    for (int reel = 0; reel < 5; ++reel) {
        for (int k = 0; k < 3; ++k) strips[reel][k] = kStacked[reel];
    }
    return strips;
}
inline constexpr StripTable kSampleStrips = sampleStrips();

inline constexpr slot::PayLines kLines = slot::kLines25;

inline constexpr slot::PayTable kPays{
    {Jackpot, {2, 20, 60, 0}},   {Wild, {2, 20, 60, 200}},  {Happy, {1, 16, 48, 160}},
    {Dracula, {0, 12, 36, 120}}, {Frank, {0, 10, 30, 100}}, {Mummy, {0, 8, 24, 80}},
    {Skeleton, {0, 6, 18, 60}},  {Spider, {0, 4, 12, 40}},  {Bat, {0, 3, 9, 30}},
    {Ghost, {0, 2, 6, 20}},      {Candy, {0, 1, 3, 10}},
};

// A line pays the better of its run with substitutes and its first symbol with the wilds behind it; on a tie
// the first. Wilds before jackpot symbols keep the wilds' price and never win the jackpot.
// Five natural jackpot symbols win the jackpot and pay nothing on the line; five with a wild among them pay
// as five wilds.
inline constexpr slot::LineRules kLineRules{.wilds = Wild,
                                            .stoppers = Scatter,
                                            .wildKeepsPrice = Jackpot,
                                            .wildRun = slot::WildRun::AfterFirst,
                                            .jackpotRun = Jackpot,
                                            .jackpotRunPaysAs = Wild};

inline constexpr slot::SymbolSet kMiddle{Dracula, Frank, Mummy, Skeleton};
inline constexpr slot::SymbolSet kLow{Spider, Bat, Ghost, Candy};

// The strips of the next spin: a respin's have neither scatters nor trick-or-treat symbols, and on even
// base spins the trick-or-treat symbol is candy.
// Loaded on every frame, into strips that keep their room.
inline void loadSpinStrips(slot::Strips& strips, bool freeSpin, bool respin, int spinCount) {
    strips.load(freeSpin ? slot::StripSet(kFreeSpinStrips) : slot::StripSet(kStrips));
    if (respin) {
        strips.replace({Scatter, TrickOrTreat}, Candy);
    } else if (!freeSpin && spinCount % 2 == 0) {
        strips.replace(TrickOrTreat, Candy);
    }
}
inline slot::Strips spinStrips(bool freeSpin, bool respin, int spinCount) {
    slot::Strips strips;
    loadSpinStrips(strips, freeSpin, respin, spinCount);
    return strips;
}

// The trick-or-treat draw
enum class Outcome { Treat = 1, Trick, Wild };
inline constexpr Outcome kOutcomes[]{Outcome::Treat, Outcome::Trick, Outcome::Wild};

// The cells that the outcome fixes, with the symbol each becomes, reels from the left and rows from the
// bottom; the trick-or-treat symbol's own cell always among them.
inline std::vector<std::pair<slot::Cell, int>> trickCells(const slot::Window& window, Outcome outcome) {
    std::vector<std::pair<slot::Cell, int>> cells;
    const int target = outcome == Outcome::Wild ? Wild : Happy;
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rows(); ++row) {
            const int symbol = window[reel][row];
            const bool marked = symbol == Happy || symbol == TrickOrTreat ||
                                (outcome == Outcome::Treat && kLow.contains(symbol)) ||
                                (outcome == Outcome::Trick && kMiddle.contains(symbol)) ||
                                (outcome == Outcome::Wild && symbol == Wild);
            if (marked) cells.push_back({{reel, row}, target});
        }
    }
    return cells;
}

}  // namespace halloween
