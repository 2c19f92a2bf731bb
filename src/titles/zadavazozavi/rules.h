// Zadav Azozavi: 40 lines over four rows and strips of 40. A snowball that lands on the fifth reel stays,
// rolls one reel to the left between spins and doubles its multiplier on the way; a win uses it up, and in
// free spins freezes it where it is.
#pragma once

#include <array>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace zadavazozavi {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Snowman,
    Hat,
    Scarf,
    Gloves,
    Boots,
    Spade,
    Diamond,
    Heart,
    Clover,
    Wild = 100,
    Snowball1,  // also the seed on the fifth base reel
    Snowball2,
    Snowball4 = 104,
    Snowball8 = 108,
    LastSnowball = 119,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kStripLength = 40;
constexpr int kScatterThreshold = 3;
constexpr int kFreeSpinsPerTrigger = 4;
constexpr int kLastReel = kReels - 1;

using Table = slot::StripTable<kReels, kStripLength>;

// All three sets are in play order: row k of a reel at stop p shows position p + k.
// clang-format off
inline constexpr Table kBaseStrips{{
    {9, 8, 4, 1, 7, 5, 6, 4, 8, 7, 5, 6, 8, 7, 10, 9, 4, 7, 5, 9, 6, 11, 4, 6, 5, 10, 11, 3, 3, 3, 3, 7, 6, 10, 5, 4, 8, 9, 11, 10},
    {100, 9, 8, 1, 11, 7, 9, 8, 7, 10, 100, 6, 5, 4, 11, 2, 9, 8, 7, 6, 9, 11, 10, 4, 6, 100, 10, 5, 3, 3, 3, 3, 3, 4, 9, 100, 5, 10, 7, 2},
    {8, 7, 9, 1, 6, 5, 4, 100, 9, 8, 10, 7, 9, 10, 8, 5, 100, 11, 10, 100, 2, 4, 6, 5, 4, 11, 10, 2, 4, 3, 3, 3, 3, 3, 11, 6, 5, 2, 11, 100},
    {5, 10, 6, 1, 7, 8, 9, 6, 5, 100, 4, 8, 2, 11, 6, 8, 10, 7, 8, 3, 3, 3, 3, 3, 3, 11, 9, 100, 5, 7, 4, 8, 10, 2, 7, 5, 100, 4, 6, 2},
    {11, 8, 5, 1, 4, 11, 9, 7, 6, 101, 8, 7, 6, 5, 4, 9, 11, 7, 6, 4, 11, 5, 4, 7, 6, 3, 3, 3, 3, 4, 9, 10, 11, 1, 10, 8, 6, 5, 1, 9},
}};
// No scatters, and no snowball seed.
inline constexpr Table kFreeSpinStrips{{
    {11, 9, 8, 1, 11, 9, 8, 10, 11, 8, 7, 10, 8, 11, 7, 10, 9, 11, 7, 5, 4, 6, 11, 4, 6, 5, 10, 9, 3, 3, 3, 3, 7, 6, 10, 11, 5, 4, 8, 9},
    {5, 7, 10, 1, 9, 8, 10, 11, 8, 10, 7, 6, 5, 9, 11, 3, 3, 3, 3, 4, 7, 6, 11, 9, 7, 6, 11, 10, 4, 9, 5, 11, 10, 4, 8, 7, 11, 9, 10, 8},
    {5, 4, 11, 1, 8, 7, 9, 6, 5, 11, 4, 9, 8, 10, 7, 9, 100, 10, 8, 7, 11, 4, 8, 9, 6, 9, 5, 4, 11, 3, 3, 3, 3, 5, 11, 10, 9, 8, 11, 6},
    {5, 10, 6, 1, 9, 6, 11, 10, 8, 11, 4, 8, 10, 9, 11, 7, 8, 10, 11, 7, 8, 3, 3, 3, 3, 10, 11, 9, 10, 5, 7, 4, 8, 11, 7, 5, 100, 4, 6, 11},
    {8, 9, 11, 1, 7, 6, 8, 4, 11, 9, 8, 7, 6, 5, 4, 9, 11, 7, 6, 4, 10, 8, 5, 4, 7, 6, 3, 3, 3, 3, 8, 9, 10, 11, 1, 10, 6, 5, 1, 11},
}};
// What the machine shows when it opens and after free spins, at stop 0, until the next spin.
inline constexpr Table kDisplayStrips{{
    {3, 3, 3, 3, 11, 10, 7, 5, 4, 7, 9, 8, 4, 10, 9, 8, 100, 10, 9, 11, 6, 7, 5, 6, 4, 11, 10, 2, 8, 6, 5, 4, 100, 11, 5, 9, 7, 100, 2, 10},
    {11, 2, 100, 1, 5, 10, 8, 5, 11, 6, 1, 9, 10, 7, 2, 11, 100, 9, 4, 2, 10, 11, 9, 10, 4, 6, 5, 100, 7, 6, 11, 7, 5, 4, 9, 8, 5, 2, 10, 4},
    {10, 2, 100, 1, 10, 4, 6, 100, 10, 8, 2, 9, 5, 11, 2, 10, 9, 11, 9, 8, 7, 7, 5, 4, 7, 6, 5, 8, 100, 5, 4, 2, 6, 5, 4, 11, 7, 6, 11, 9},
    {9, 2, 100, 1, 5, 4, 6, 8, 4, 4, 11, 7, 6, 9, 5, 7, 8, 10, 6, 11, 8, 5, 2, 1, 7, 6, 10, 100, 11, 9, 8, 7, 2, 100, 9, 8, 5, 10, 11, 100},
    {3, 3, 3, 3, 9, 8, 11, 10, 5, 4, 8, 7, 6, 2, 11, 4, 101, 8, 7, 101, 2, 11, 8, 10, 9, 11, 10, 9, 6, 5, 6, 4, 6, 9, 8, 7, 5, 10, 2, 4},
}};
// clang-format on

// Multiples of the line bet for runs of two to five.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 20, 60, 200}}, {Snowman, {1, 15, 45, 150}}, {Hat, {0, 12, 36, 120}},
    {Scarf, {0, 6, 18, 60}},     {Gloves, {0, 5, 15, 50}},    {Boots, {0, 3, 9, 30}},
    {Spade, {0, 2, 6, 20}},      {Diamond, {0, 2, 6, 20}},    {Heart, {0, 1, 3, 10}},
    {Clover, {0, 1, 3, 10}},
};

constexpr bool isSnowball(int symbol) { return symbol >= Snowball1 && symbol <= LastSnowball; }
// x1 adds nothing: an x4 and an x2 on one line make x6.
constexpr int snowballFactor(int symbol) {
    return symbol > Snowball1 && symbol <= LastSnowball ? symbol - Wild : 0;
}

// One reading: wilds stand in for the first other symbol, and a run of nothing but wilds pays nothing. Wilds
// before jackpot symbols keep their own price, which is nothing, from a run of four on.
inline constexpr slot::LineRules kLineRules{
    .wildsFrom = Wild,
    .stoppers = Scatter,
    .wildKeepsPrice = Jackpot,
    .wildPriceFrom = 4,
    .wildRun = slot::WildRun::None,
    .multiplier = snowballFactor,
};

// Five natural jackpot symbols win the jackpot and pay nothing on the line.
inline constexpr slot::JackpotPays kLinePays{kPays};

// The snowballs that stand on the reels between spins, by reel and row (row 0 at the bottom). A cell holds 0,
// or the multiplier 1, 2, 4 or 8, plus 10 for a super snowball of the free spins or 20 for a frozen one.
class SnowWildIndex {
public:
    static constexpr int kSuper = 10;
    static constexpr int kFrozen = 20;

    static constexpr int multiplierOf(int value) { return value % 10; }
    static constexpr bool isFrozen(int value) { return value > kFrozen && value <= kFrozen + 8; }
    // What the reel window shows in its place.
    static constexpr int windowId(int value) { return Wild + multiplierOf(value); }

    constexpr int& operator[](slot::Cell cell) { return m_cells[cell.reel][cell.row]; }
    constexpr int operator[](slot::Cell cell) const { return m_cells[cell.reel][cell.row]; }
    constexpr void clear() { m_cells = {}; }
    constexpr bool any() const {
        for (const auto& reel : m_cells) {
            for (const int value : reel) {
                if (value > 0) return true;
            }
        }
        return false;
    }
    constexpr bool anyOnReel(int reel) const {
        for (const int value : m_cells[reel]) {
            if (value > 0) return true;
        }
        return false;
    }

    // A seed that the strips brought into an empty cell becomes a x1 snowball. True if one did.
    bool landSeeds(const slot::Window& window) {
        bool landed = false;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                if (window[reel][row] != Snowball1 || m_cells[reel][row] != 0) continue;
                m_cells[reel][row] = 1;
                landed = true;
            }
        }
        return landed;
    }

    // A snowball of a paying run: used up, but a super snowball freezes while free spins are left.
    constexpr void useInWin(slot::Cell cell, int freeSpinsLeft) {
        int& value = (*this)[cell];
        if (freeSpinsLeft <= 0 || value < kSuper) {
            value = 0;
        } else if (value < kFrozen) {
            value += kSuper;
        }
    }

    // In free spins every plain snowball turns into a super snowball.
    constexpr void changeToSuperSnow() {
        for (auto& reel : m_cells) {
            for (int& value : reel) {
                if (value >= 1 && value <= 8) value += kSuper;
            }
        }
    }

    // A snowball that stands right of a x8 or a frozen one can't roll on, and freezes at once. The cells that
    // froze are marked.
    constexpr std::array<std::array<bool, kRows>, kReels> freezeBlocked() {
        std::array<std::array<bool, kRows>, kReels> froze{};
        for (int reel = 2; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                int& value = m_cells[reel][row];
                const int left = m_cells[reel - 1][row];
                if (value < 1 || value > kSuper + 8) continue;
                if (multiplierOf(left) != 8 && !isFrozen(left)) continue;
                value = multiplierOf(value) + kFrozen;
                froze[reel][row] = true;
            }
        }
        return froze;
    }

    // Every snowball rolls one reel to the left and doubles, or freezes where the cell to its left is taken.
    // Reels go from the left, so none rolls twice. With `superFill`, every row of the last reel then takes a
    // super x1 snowball. Gives the cells that a snowball rolled off.
    constexpr std::array<std::array<bool, kRows>, kReels> MoveSnowWild(bool superFill) {
        std::array<std::array<bool, kRows>, kReels> rolled{};
        for (int reel = 1; reel < kReels; ++reel) {
            const int acting = 1 << (kLastReel - reel);  // x8 on reel 2 down to x1 on reel 5
            for (int row = 0; row < kRows; ++row) {
                int& value = m_cells[reel][row];
                const bool acts =
                    reel == 1 ? value == kSuper + 8 : multiplierOf(value) == acting && value < kFrozen;
                if (acts) {
                    int& left = m_cells[reel - 1][row];
                    if (reel == 1 || left != 0) {
                        value = multiplierOf(value) + kFrozen;
                    } else {
                        left = value + acting;
                        value = 0;
                        rolled[reel][row] = true;
                    }
                }
                if (superFill && reel == kLastReel) value = kSuper + 1;
            }
        }
        return rolled;
    }

    bool operator==(const SnowWildIndex&) const = default;

private:
    std::array<std::array<int, kRows>, kReels> m_cells{};
};

}  // namespace zadavazozavi
