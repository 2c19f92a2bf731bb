// Veziz Edud's symbols, strips and pays: plain wilds that, filling a reel, become a column of multiplier
// wilds counting up along a chain of such reels, and a ladder bonus in which a golden pot climbs from the
// trunk the player picks and takes one prize on each of three levels.
#pragma once

#include <array>
#include <vector>

#include "slot/rules/lines.h"
#include "slot/rules/pay_lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"
#include "slot/rules/wild_factors.h"

namespace vezizedud {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Leprechaun,
    Horseshoe,
    Hat,
    Beer,
    Pipe,
    Spade,
    Diamond,
    Heart,
    Clover,
    Wild = 100,
    Wild1x,  // a column wild that stands alone in its chain: a wild without a multiplier
    Wild2x,
    Wild3x,
    Wild4x,
    Wild5x,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kStripLength = 80;
constexpr int kLadderPrizes = 3;  // one for each level of the ladder
constexpr slot::Moduli kModuli{75, 67, 1666, 57};

using ReelStrips = slot::StripTable<kReels, kStripLength>;

// clang-format off
// Every spin plays these.
inline constexpr ReelStrips kStrips{{
    {9, 10, 6, 1, 11, 9, 7, 7, 2, 100, 11, 9, 10, 6, 6, 8, 2, 10, 8, 11, 5, 100, 100, 100, 100, 8, 10, 9, 7, 7, 11, 5, 9, 100, 100, 100, 100, 11, 10, 8, 6, 6, 6, 1, 7, 8, 9, 4, 10, 5, 5, 5, 5, 11, 10, 100, 9, 7, 8, 4, 4, 4, 4, 4, 11, 8, 2, 10, 100, 9, 11, 3, 3, 3, 3, 3, 3, 6, 2, 7},
    {8, 5, 9, 1, 7, 9, 4, 100, 100, 100, 100, 100, 8, 11, 9, 10, 7, 100, 100, 100, 100, 100, 100, 11, 8, 10, 11, 9, 3, 3, 3, 3, 3, 3, 10, 11, 7, 7, 10, 9, 6, 6, 8, 9, 1, 11, 8, 6, 10, 7, 7, 8, 6, 1, 10, 5, 5, 5, 5, 8, 10, 5, 11, 4, 4, 4, 4, 4, 7, 9, 1, 11, 8, 5, 10, 6, 6, 6, 9, 11},
    {8, 7, 4, 1, 8, 11, 9, 7, 7, 10, 1, 11, 8, 10, 2, 11, 5, 5, 5, 5, 10, 1, 8, 11, 9, 100, 100, 100, 100, 100, 100, 8, 9, 11, 8, 1, 7, 10, 6, 2, 7, 8, 4, 4, 4, 4, 4, 11, 2, 6, 6, 9, 10, 3, 3, 3, 3, 3, 3, 9, 2, 10, 5, 100, 100, 100, 100, 100, 11, 10, 2, 5, 7, 7, 9, 2, 6, 6, 6, 9},
    {8, 9, 5, 1, 8, 7, 10, 11, 9, 3, 3, 3, 3, 3, 3, 6, 5, 8, 11, 4, 10, 11, 9, 7, 7, 11, 8, 9, 5, 5, 5, 5, 8, 11, 6, 6, 10, 8, 9, 100, 100, 100, 100, 100, 11, 7, 10, 1, 9, 4, 4, 4, 4, 4, 10, 6, 8, 10, 7, 6, 6, 6, 9, 1, 10, 7, 7, 11, 1, 8, 9, 11, 6, 7, 100, 100, 100, 100, 100, 10},
    {9, 11, 8, 1, 9, 10, 8, 9, 7, 2, 5, 5, 5, 5, 9, 2, 10, 6, 6, 8, 9, 10, 3, 3, 3, 3, 3, 3, 9, 6, 1, 10, 7, 9, 11, 2, 4, 4, 4, 4, 4, 11, 10, 2, 8, 11, 7, 7, 5, 2, 11, 6, 6, 6, 10, 9, 8, 10, 2, 11, 8, 10, 100, 100, 100, 100, 8, 11, 7, 7, 5, 4, 8, 6, 11, 100, 100, 100, 100, 7},
}};
// clang-format on

// Shown as the machine opens and after the bonus, at stops 0: from the bottom up the 5x to 2x wilds on reel
// 3, and scatter, leprechaun, wild and jackpot symbol on reels 2 and 4.
constexpr ReelStrips sampleStrips() {
    constexpr std::array<std::array<int, kRows>, kReels> kFirst{
        {{10, 6, 4, 8}, {2, 3, 100, 1}, {105, 104, 103, 102}, {2, 3, 100, 1}, {11, 7, 5, 9}}};
    ReelStrips strips = kStrips;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int k = 0; k < kRows; ++k) strips[reel][k] = kFirst[reel][k];
    }
    return strips;
}
inline constexpr ReelStrips kSampleStrips = sampleStrips();

// Line 1 runs along the top row.
inline constexpr slot::PayLines kLines = slot::kLines40;

// Multiples of the line bet for two to five. Every wild is priced as the plain one.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 15, 45, 150}}, {Wild, {1, 15, 45, 150}}, {Leprechaun, {1, 10, 30, 100}},
    {Horseshoe, {0, 5, 15, 50}}, {Hat, {0, 4, 12, 40}},    {Beer, {0, 3, 9, 30}},
    {Pipe, {0, 3, 9, 30}},       {Spade, {0, 2, 6, 20}},   {Diamond, {0, 2, 6, 20}},
    {Heart, {0, 1, 3, 10}},      {Clover, {0, 1, 3, 10}}};

inline constexpr slot::SymbolSet kWilds{Wild, Wild1x, Wild2x, Wild3x, Wild4x, Wild5x};

constexpr int familyOf(int symbol) { return kWilds.contains(symbol) ? Wild : symbol; }

// A run read with its substitutes, or as the first symbol and the wilds behind it, whichever pays more
// before the multipliers; on a tie the first. Wilds before jackpot symbols keep the wilds' pay and never
// win the jackpot. The multipliers of 2x to 5x wilds on a run add up: 2x and 3x make it five times.
// Five pure jackpot symbols win the jackpot and pay nothing on the line; with a wild among them they pay as
// five wilds.
inline constexpr slot::LineRules kLineRules{.wilds = kWilds,
                                            .stoppers = Scatter,
                                            .wildKeepsPrice = Jackpot,
                                            .wildRun = slot::WildRun::AfterFirst,
                                            .family = familyOf,
                                            .multiplier = slot::wildFactor,
                                            .compare = slot::Compare::Plain,
                                            .jackpotRun = Jackpot};

// The ladder bonus

// Multiples of the line bet, one row for each level, before they are shuffled onto the six trunks.
inline constexpr std::array<std::array<int, 6>, kLadderPrizes> kLadderPrizeTable{{
    {20, 40, 60, 100, 150, 350},
    {30, 50, 100, 150, 300, 600},
    {50, 90, 150, 250, 500, 1000},
}};

// Six trunks and eighteen rows, row 0 at the top. A branch joins two neighbouring trunks on one row; the pot
// climbing a trunk crosses every branch it meets and climbs on from its other end. Each level has a row of
// prizes, one on every trunk, which the pot takes where it passes.
struct LadderGrid {
    static constexpr int kColumns = 6;
    static constexpr int kRowsPerLevel = 6;
    static constexpr int kLevels = kLadderPrizes;
    static constexpr int kGridRows = kRowsPerLevel * kLevels;
    static constexpr std::array<int, kLevels> kItemRows{12, 6, 0};  // met in this order on the way up
    static constexpr int kMostDraws = 10'000;

    struct Branch {
        int column;  // of its left end
        int row;
    };
    using Cells = std::array<std::array<int, kGridRows>, kColumns>;

    // A new ladder: a branch between every two neighbouring trunks in each level's band, then random ones
    // until there are 27, 30 or 33; none on a prize row or on the row just above the first two.
    template <class Draw>
    void make(Draw&& draw) {
        *this = {};
        const int least = kColumns * 3 / 2;
        const int most = (kColumns - 1) / 2 * kRowsPerLevel;
        const int target = (least + draw() % (most - least)) * kLevels;
        for (int level = 0; level < kLevels; ++level) {
            for (int column = 0; column + 1 < kColumns; ++column) {
                while (count <= column + level * (kColumns - 1))
                    calculateDrawBranchPoint(column, level * kRowsPerLevel + 1 + draw() % 4, +1, draw);
            }
        }
        for (int tries = 0; count < target && tries < kMostDraws; ++tries)
            calculateDrawBranchPoint(1 + draw() % 4, -1, 0, draw);
        for (int level = 0; level < kLevels; ++level) {
            for (int column = 0; column < kColumns; ++column) {
                cells[column][kItemRows[level]] = 0;
                if (level < kLevels - 1) cells[column][kItemRows[level] - 1] = 0;
            }
        }
    }

    // One branch from (column, row) towards `direction` (0: either), unless either end is taken. A row of -1
    // is drawn.
    template <class Draw>
    void calculateDrawBranchPoint(int column, int row, int direction, Draw&& draw) {
        if (direction == 0)
            direction = column == 0 ? 1 : column == kColumns - 1 ? -1 : draw() % 2 == 0 ? 1 : -1;
        if (row < 0) row = draw() % kGridRows;
        const int other = column + direction;
        if (other < 0 || other >= kColumns || cells[column][row] != 0 || cells[other][row] != 0) return;
        cells[column][row] = direction;
        cells[other][row] = -direction;
        branches.push_back({std::min(column, other), row});
        ++count;
    }

    // The trunk on which the pot meets each level's prizes, climbing from `start`.
    std::array<int, kLevels> climb(int start) const {
        Cells left = cells;
        std::array<int, kLevels> taken{};
        int column = start;
        for (int row = kGridRows - 1, level = 0; row >= 0; --row) {
            if (const int direction = left[column][row]; direction != 0) {
                left[column][row] = 0;
                column += direction;
                left[column][row] = 0;
            }
            if (level < kLevels && row == kItemRows[level]) taken[level++] = column;
        }
        return taken;
    }

    Cells cells{};  // +1: a branch to the right; -1: to the left
    std::vector<Branch> branches;
    int count = 0;
};

// A level's prizes onto the trunks: trunk c gets the prize at the c-th place of a shuffled list.
template <class Draw>
std::array<int, LadderGrid::kColumns> mixItemPosition(const std::array<int, 6>& prizes, Draw&& draw) {
    std::array<int, LadderGrid::kColumns> order{0, 1, 2, 3, 4, 5};
    for (int d = 0; d < LadderGrid::kColumns; ++d) std::swap(order[draw() % LadderGrid::kColumns], order[d]);
    std::array<int, LadderGrid::kColumns> placed{};
    for (int c = 0; c < LadderGrid::kColumns; ++c) placed[c] = prizes[order[c]];
    return placed;
}

}  // namespace vezizedud
