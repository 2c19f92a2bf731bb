// Duzud Ove: 40 lines over four rows and strips of 40. A J-wild that lands on reel 4 stays, grows by one cell
// before every spin and multiplies the lines through it, until a win bursts it. Three scatters win free spins
// in which the jellies multiply, by two and after a second trigger by four.
#pragma once

#include <array>
#include <iterator>
#include <optional>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace duzudove {

enum Symbol {
    Jackpot = 1,
    Scatter,
    JellyTop,
    JellyMiddle,
    JellyLow,
    CandyJar,
    CandyShovel,
    CandyTongs,
    Ace,
    King,
    Queen,
    FreeSpinSymbol = 20,
    Wild = 100,
    JWildX2 = 200,  // also the seed on the strips of reel 4
    JWildX3 = 300,
    JWildDrop = 400,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kStripLength = 40;
constexpr int kScatterThreshold = 3;
constexpr int kJWildReel = 3;
constexpr int kFreeSpinReel = 4;
constexpr int kFreeSpinsPerTrigger = 7;
constexpr int kFreeSpinsPerSymbol = 5;
constexpr int kJellyStep = 2;  // the jelly level rises by this with each trigger
constexpr int kTopJellyLevel = 4;

using Table = slot::StripTable<kReels, kStripLength>;

// All four sets are in play order: row k of a reel at stop p shows position p + k.
// clang-format off
inline constexpr Table kBaseStrips{{
    {7, 6, 11, 1, 11, 100, 8, 7, 6, 4, 7, 6, 4, 100, 11, 3, 10, 9, 8, 3, 10, 9, 2, 6, 5, 10, 2, 5, 11, 4, 3, 5, 9, 8, 5, 4, 3, 7, 2, 8},
    {6, 9, 10, 1, 11, 3, 100, 4, 7, 11, 10, 9, 8, 100, 7, 6, 8, 7, 9, 8, 100, 3, 5, 4, 11, 8, 4, 3, 6, 5, 10, 6, 11, 3, 5, 7, 10, 9, 5, 4},
    {7, 4, 5, 1, 9, 8, 10, 3, 2, 5, 6, 10, 9, 2, 7, 11, 100, 6, 2, 9, 10, 6, 100, 7, 9, 6, 5, 4, 3, 11, 8, 4, 3, 5, 10, 7, 4, 3, 8, 11},
    {10, 11, 3, 1, 7, 200, 5, 3, 6, 11, 10, 9, 100, 9, 8, 6, 100, 8, 4, 3, 8, 7, 9, 7, 5, 4, 7, 11, 6, 10, 4, 3, 8, 5, 10, 6, 11, 5, 9, 4},
    {3, 10, 7, 1, 3, 5, 100, 6, 9, 4, 2, 4, 3, 10, 8, 7, 11, 100, 9, 8, 7, 6, 5, 11, 6, 1, 9, 8, 11, 5, 8, 10, 9, 11, 5, 4, 2, 1, 100, 6},
}};
inline constexpr Table kLevel2Strips{{
    {7, 6, 11, 1, 11, 100, 8, 2, 6, 4, 7, 6, 2, 100, 11, 3, 10, 9, 8, 3, 10, 9, 2, 6, 5, 10, 4, 5, 11, 4, 3, 5, 9, 8, 5, 4, 3, 7, 2, 8},
    {6, 9, 10, 1, 4, 3, 100, 11, 7, 11, 10, 9, 8, 100, 7, 6, 8, 7, 9, 8, 100, 3, 5, 4, 11, 8, 4, 3, 6, 5, 10, 6, 11, 3, 5, 7, 10, 9, 5, 4},
    {7, 4, 5, 1, 9, 8, 10, 3, 2, 5, 6, 10, 9, 2, 100, 11, 7, 6, 2, 9, 10, 6, 100, 7, 9, 2, 5, 4, 3, 11, 8, 4, 3, 5, 10, 7, 4, 3, 8, 11},
    {10, 11, 3, 1, 7, 200, 5, 3, 100, 11, 10, 9, 6, 9, 8, 6, 5, 8, 4, 3, 8, 7, 9, 7, 5, 4, 7, 11, 6, 10, 4, 3, 8, 100, 10, 6, 11, 5, 9, 4},
    {3, 10, 7, 1, 3, 5, 4, 6, 9, 4, 2, 4, 3, 10, 8, 7, 11, 10, 20, 8, 7, 100, 5, 2, 6, 1, 9, 8, 11, 5, 8, 2, 9, 11, 5, 4, 3, 1, 100, 6},
}};
// No scatters.
inline constexpr Table kLevel4Strips{{
    {7, 6, 11, 1, 11, 100, 8, 5, 6, 4, 7, 6, 3, 100, 11, 3, 10, 9, 8, 3, 10, 9, 4, 6, 5, 10, 7, 5, 11, 4, 3, 5, 9, 8, 5, 4, 3, 7, 9, 8},
    {6, 9, 10, 1, 4, 3, 100, 11, 7, 11, 10, 9, 8, 100, 7, 6, 8, 7, 9, 8, 100, 3, 5, 4, 11, 8, 4, 3, 6, 5, 10, 6, 11, 3, 5, 7, 10, 9, 5, 4},
    {7, 4, 5, 1, 9, 8, 10, 3, 11, 5, 6, 10, 9, 6, 100, 11, 7, 6, 8, 9, 10, 6, 100, 7, 9, 6, 5, 4, 3, 11, 8, 4, 3, 5, 10, 7, 4, 3, 8, 11},
    {10, 11, 3, 1, 7, 200, 5, 3, 100, 11, 10, 9, 6, 9, 8, 6, 5, 8, 4, 3, 8, 7, 9, 7, 5, 4, 7, 11, 6, 10, 4, 3, 8, 100, 10, 6, 11, 5, 9, 4},
    {3, 10, 7, 1, 3, 5, 4, 6, 9, 4, 11, 4, 3, 10, 8, 7, 11, 10, 20, 8, 7, 100, 5, 10, 6, 1, 9, 8, 11, 5, 8, 7, 9, 11, 5, 4, 9, 1, 100, 6},
}};
// What the machine shows when it opens, at stop 0, until the first frame loads the strips of play.
inline constexpr Table kDisplayStrips{{
    {9, 6, 2, 1, 11, 10, 7, 5, 4, 7, 9, 8, 4, 10, 9, 8, 100, 10, 9, 11, 6, 7, 5, 6, 4, 11, 10, 2, 8, 6, 5, 4, 100, 11, 5, 9, 7, 100, 2, 10},
    {100, 7, 4, 1, 5, 10, 8, 5, 11, 6, 1, 9, 10, 7, 2, 11, 100, 9, 4, 2, 10, 11, 9, 10, 4, 6, 5, 100, 7, 6, 11, 7, 5, 4, 9, 8, 5, 2, 10, 4},
    {100, 8, 2, 3, 10, 4, 6, 100, 10, 8, 2, 9, 5, 11, 2, 10, 9, 11, 9, 8, 7, 7, 5, 4, 7, 6, 5, 8, 100, 5, 4, 2, 6, 5, 4, 11, 7, 6, 11, 9},
    {100, 200, 5, 1, 5, 4, 6, 8, 4, 4, 11, 7, 6, 9, 5, 7, 8, 10, 6, 11, 8, 5, 2, 1, 7, 6, 10, 100, 11, 9, 8, 7, 2, 100, 9, 8, 5, 10, 11, 100},
    {11, 10, 2, 1, 9, 8, 11, 10, 5, 4, 8, 7, 6, 2, 11, 4, 100, 8, 7, 100, 2, 11, 8, 10, 9, 11, 10, 9, 6, 5, 6, 4, 6, 9, 8, 7, 5, 10, 2, 4},
}};
// clang-format on

// A jelly with its multiplier at a jelly level of 2 or 4: 31, 41, 51 or 32, 42, 52.
constexpr int jellyWithMultiplier(int jelly, int level) { return jelly * 10 + level / kJellyStep; }
constexpr bool isJelly(int symbol) { return symbol >= JellyTop && symbol <= JellyLow; }
constexpr bool isMultiplyingJelly(int symbol) {
    return symbol >= 31 && symbol <= 52 && symbol % 10 >= 1 && symbol % 10 <= 2;
}
constexpr bool isJWild(int symbol) { return symbol == JWildX2 || symbol == JWildX3; }
// A J-wild cell reads its multiplier times 100.
constexpr int jWildId(int multiplier) { return multiplier * 100; }

// What a cell adds to its line's multiplier: a J-wild its own, a jelly the jelly level.
constexpr int lineFactor(int symbol) {
    if (isJWild(symbol)) return symbol / 100;
    if (isMultiplyingJelly(symbol)) return symbol % 10 * kJellyStep;
    return 0;
}

// Multiples of the line bet for runs of two to five. The wilds pay as the jackpot symbol.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 18, 54, 180}},  {Wild, {1, 18, 54, 180}},      {JWildX2, {1, 18, 54, 180}},
    {JWildX3, {1, 18, 54, 180}},  {JellyTop, {1, 10, 30, 100}},  {31, {1, 10, 30, 100}},
    {32, {1, 10, 30, 100}},       {JellyMiddle, {0, 8, 24, 80}}, {41, {0, 8, 24, 80}},
    {42, {0, 8, 24, 80}},         {JellyLow, {0, 7, 21, 70}},    {51, {0, 7, 21, 70}},
    {52, {0, 7, 21, 70}},         {CandyJar, {0, 6, 18, 60}},    {CandyShovel, {0, 5, 15, 50}},
    {CandyTongs, {0, 4, 12, 40}}, {Ace, {0, 3, 9, 30}},          {King, {0, 2, 6, 20}},
    {Queen, {0, 1, 3, 10}},
};

// Two readings, the better one paying: wilds standing in for the first other symbol, and the first symbol
// with the wilds behind it, which for a wild is a run of wilds priced as the jackpot symbol. A wild-led run
// of four or five jackpot symbols is priced as the wilds, never as the jackpot. Multipliers add up.
inline constexpr slot::LineRules kLineRules{
    .wildsFrom = Wild,
    .stoppers = Scatter,
    .wildKeepsPrice = Jackpot,
    .wildPriceFrom = 4,
    .wildRun = slot::WildRun::AfterFirst,
    .multiplier = lineFactor,
};

// Five natural jackpot symbols win the jackpot and pay nothing on the line.
inline constexpr slot::JackpotPays kLinePays{kPays};

// Whether a paying line runs through a J-wild cell, which bursts the whole block.
inline bool burstsJWild(const slot::LineWins& wins, const slot::Window& window, slot::PayLines lines) {
    for (const slot::LineWin& win : wins) {
        if (win.pay <= 0) continue;
        for (int reel = 0; reel < win.count; ++reel) {
            if (isJWild(window[reel][lines[win.line][reel]])) return true;
        }
    }
    return false;
}

// What the strips of a spin hold, besides the table of the mode.
struct StripState {
    bool freeSpins = false;
    int jellyLevel = 0;
    bool freeSpinSymbolShows = false;
    int seed = 0;  // what the J-wild seed shows: its J-wild id, or 0 for the candy tongs

    bool operator==(const StripState&) const = default;
};

// The table of the mode with its cells rewritten: a hidden free-spin symbol shows an ace, a hidden seed the
// candy tongs, and from level 2 on the jellies carry their multiplier.
constexpr Table stripsFor(const StripState& state) {
    Table table = !state.freeSpins                     ? kBaseStrips
                  : state.jellyLevel >= kTopJellyLevel ? kLevel4Strips
                                                       : kLevel2Strips;
    for (auto& reel : table) {
        for (int& cell : reel) {
            if (cell == FreeSpinSymbol && !state.freeSpinSymbolShows) cell = Ace;
            if (cell == JWildX2) cell = state.seed != 0 ? state.seed : CandyTongs;
            if (isJelly(cell) && state.jellyLevel >= kJellyStep)
                cell = jellyWithMultiplier(cell, state.jellyLevel);
        }
    }
    return table;
}

// The gates that decide whether a free-spin symbol may show, after so many in this run of free spins: one in
// two before the first, one in three before the second, one in ten before the third, and never after.
struct FreeSpinGates {
    std::array<int, 3> draws{};

    constexpr bool opensFor(int shownSoFar) const {
        return shownSoFar >= 0 && shownSoFar < std::ssize(draws) && draws[shownSoFar] == 0;
    }
};
inline constexpr std::array<int, 3> kFreeSpinGateSizes{2, 3, 10};

// The cells of the J-wild, by reel and row (row 0 at the bottom).
class JWildIndex {
public:
    static constexpr int kGrowthAttempts = 100;

    // Towards the cell it grows into: left, down, right, up.
    enum class Direction { Left, Down, Right, Up };
    struct Growth {
        slot::Cell from;
        slot::Cell to;
        Direction direction;
    };

    constexpr bool operator[](slot::Cell cell) const { return m_cells[cell.reel][cell.row]; }
    constexpr void mark(slot::Cell cell) { m_cells[cell.reel][cell.row] = true; }
    constexpr void clear() { m_cells = {}; }
    constexpr int count() const {
        int cells = 0;
        for (const auto& reel : m_cells) {
            for (const bool cell : reel) cells += cell ? 1 : 0;
        }
        return cells;
    }
    constexpr bool any() const { return count() > 0; }

    // Marks every J-wild id of reel 4; true if one was new.
    constexpr bool land(const slot::Window& window) {
        bool landed = false;
        for (int row = 0; row < kRows; ++row) {
            const slot::Cell cell{kJWildReel, row};
            if (!isJWild(window[cell]) || (*this)[cell]) continue;
            mark(cell);
            landed = true;
        }
        return landed;
    }

    // One neighbour more, found by `draw(n)` giving 0 … n - 1: a cell of the block on reels 2 to 4, then a
    // direction, until an empty neighbour turns up. None after so many attempts.
    template <class Draw>
    constexpr std::optional<Growth> increaseJWild(Draw draw) {
        for (int attempt = 0; attempt < kGrowthAttempts; ++attempt) {
            const int reel = draw(3) + 1;
            const int row = draw(kRows);
            if (!m_cells[reel][row]) continue;
            const auto direction = static_cast<Direction>(draw(4));
            slot::Cell to{reel, row};
            switch (direction) {
                case Direction::Left: --to.reel; break;
                case Direction::Down: --to.row; break;
                case Direction::Right: ++to.reel; break;
                case Direction::Up: ++to.row; break;
            }
            if (to.reel < 0 || to.reel >= kReels || to.row < 0 || to.row >= kRows || (*this)[to]) continue;
            mark(to);
            return Growth{{reel, row}, to, direction};
        }
        return std::nullopt;
    }

    bool operator==(const JWildIndex&) const = default;

private:
    std::array<std::array<bool, kRows>, kReels> m_cells{};
};

}  // namespace duzudove
