// Di Va Vuza's symbols, strips and pays: firefighters that turn the fire wilds beside them into x2 and x4
// wilds, and free spins on a middle reel of fire wilds.
#pragma once

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace divavuza {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Firefighter,
    Helmet,
    Axe,
    Hydrant,
    Engine,
    Lighter,
    Matchstick,
    Doll,
    Book,
    SingleWild = 100,
    FireWild = 200,
    FireWildX2 = 202,
    FireWildX4 = 204,
    // Drawn only: the free spins' middle reel, and the multiplied wilds as they are counted in.
    BonusWild = 1200,
    BonusWildX2 = 1202,
    BonusWildX4 = 1204,
    PumpingX2 = 2002,
    PumpingX4 = 2004,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kFreeSpins = 7;
constexpr int kBonusReel = 2;
constexpr int kShownAsBonus = 1000;  // added to a wild's id on the bonus reel in free spins
// Steering: a hit is forced by 72 and taken away by 66, free spins by 1377 and 47.
constexpr slot::Moduli kModuli{.hitUp = 72, .hitDown = 66, .freeSpinUp = 1377, .freeSpinDown = 47};

using StripTable = slot::StripTable<kReels, 40>;

// As stored: position k of a strip plays entry (3 - k) mod 40, so that at stop 0 the window shows entries 3,
// 2, 1 and 0 from the bottom up.
constexpr StripTable inPlayOrder(const StripTable& stored) { return slot::readBackwards(stored, 3); }

// clang-format off
inline constexpr StripTable kInitialTable{{
    {3, 3, 3, 3, 9, 2, 100, 7, 9, 5, 11, 100, 4, 5, 6, 8, 2, 10, 11, 4,
     6, 5, 7, 6, 11, 9, 10, 100, 8, 9, 10, 4, 8, 9, 7, 4, 5, 7, 10, 11},
    {200, 200, 200, 200, 4, 10, 2, 5, 8, 9, 4, 5, 7, 11, 6, 7, 100, 5, 6, 4,
     10, 9, 11, 10, 2, 4, 9, 100, 11, 2, 7, 10, 9, 1, 6, 11, 5, 8, 10, 5},
    {1, 4, 7, 10, 11, 11, 6, 7, 11, 4, 5, 6, 2, 4, 5, 100, 8, 5, 6, 7,
     4, 5, 7, 7, 8, 9, 11, 9, 10, 2, 11, 5, 9, 2, 8, 10, 100, 6, 4, 10},
    {3, 5, 8, 100, 100, 11, 10, 5, 8, 9, 100, 2, 7, 8, 9, 11, 100, 10, 6, 7,
     1, 2, 5, 8, 11, 6, 10, 8, 7, 5, 9, 6, 7, 11, 4, 4, 8, 6, 4, 5},
    {2, 6, 9, 11, 100, 2, 10, 5, 7, 8, 9, 6, 4, 6, 5, 6, 9, 10, 11, 9,
     10, 8, 11, 2, 100, 7, 8, 100, 4, 11, 2, 6, 7, 8, 4, 5, 10, 11, 8, 9},
}};
inline constexpr StripTable kBaseTable{{
    {1, 4, 8, 9, 2, 8, 10, 6, 7, 6, 10, 5, 6, 4, 11, 6, 4, 5, 7, 2,
     9, 10, 7, 9, 8, 4, 5, 11, 6, 5, 3, 3, 3, 3, 3, 10, 5, 4, 8, 5},
    {1, 8, 9, 4, 7, 4, 5, 100, 4, 10, 5, 11, 6, 7, 200, 200, 200, 200, 11, 6,
     7, 8, 9, 10, 7, 9, 4, 100, 6, 10, 3, 3, 3, 3, 5, 6, 11, 7, 8, 9},
    {1, 10, 4, 11, 7, 5, 4, 2, 3, 3, 3, 3, 3, 9, 100, 4, 5, 9, 2, 4,
     8, 10, 11, 7, 6, 8, 200, 200, 200, 200, 4, 7, 8, 6, 5, 10, 2, 100, 8, 4},
    {1, 6, 4, 5, 7, 8, 200, 200, 200, 200, 5, 7, 11, 8, 4, 7, 100, 10, 9, 4,
     7, 6, 3, 3, 3, 3, 3, 3, 3, 11, 9, 10, 8, 4, 11, 5, 6, 9, 8, 7},
    {1, 8, 9, 4, 10, 1, 8, 5, 6, 2, 11, 10, 9, 2, 5, 6, 7, 4, 5, 8,
     4, 6, 7, 11, 9, 2, 5, 3, 3, 3, 3, 3, 8, 6, 1, 7, 9, 5, 11, 4},
}};
inline constexpr StripTable kFreeSpinTable{{
    {1, 11, 9, 8, 5, 4, 8, 9, 11, 7, 8, 10, 6, 7, 10, 5, 6, 4, 11, 6,
     4, 5, 7, 8, 9, 10, 7, 11, 8, 11, 6, 7, 3, 3, 3, 3, 3, 10, 5, 8},
    {1, 7, 4, 5, 8, 9, 11, 5, 4, 10, 5, 11, 4, 5, 200, 200, 200, 200, 11, 6,
     7, 8, 9, 10, 7, 9, 4, 9, 6, 4, 3, 3, 3, 3, 3, 6, 11, 100, 8, 9},
    {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200,
     200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200},
    {1, 8, 11, 4, 5, 6, 100, 8, 7, 6, 4, 5, 8, 9, 200, 200, 200, 200, 5, 7,
     11, 8, 4, 7, 5, 10, 9, 4, 7, 6, 3, 3, 3, 3, 3, 3, 4, 11, 9, 10},
    {1, 9, 8, 9, 4, 11, 8, 4, 5, 6, 10, 1, 11, 10, 9, 7, 5, 6, 7, 4,
     5, 8, 5, 6, 7, 11, 9, 10, 5, 8, 3, 3, 3, 3, 3, 6, 1, 7, 11, 4},
}};
inline constexpr StripTable kEntryTable{{
    {1, 4, 6, 8, 9, 2, 100, 7, 9, 5, 11, 100, 4, 5, 6, 8, 2, 10, 11, 4,
     6, 5, 7, 6, 11, 9, 10, 100, 8, 9, 10, 4, 8, 9, 7, 4, 5, 7, 10, 11},
    {3, 3, 3, 3, 4, 10, 2, 5, 8, 9, 4, 5, 7, 11, 6, 7, 100, 5, 6, 4,
     10, 9, 11, 10, 2, 4, 9, 100, 11, 2, 7, 10, 9, 1, 6, 11, 5, 8, 10, 5},
    {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200,
     200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200},
    {3, 3, 3, 3, 100, 11, 10, 5, 8, 9, 100, 2, 7, 8, 9, 11, 100, 10, 6, 7,
     1, 2, 5, 8, 11, 6, 10, 8, 7, 5, 9, 6, 7, 11, 4, 4, 8, 6, 4, 5},
    {1, 5, 7, 9, 100, 2, 10, 5, 7, 8, 9, 6, 4, 6, 5, 6, 9, 10, 11, 9,
     10, 8, 11, 2, 100, 7, 8, 100, 4, 11, 2, 6, 7, 8, 4, 5, 10, 11, 8, 9},
}};
// clang-format on

inline constexpr StripTable kInitialStrips = inPlayOrder(kInitialTable);
inline constexpr StripTable kBaseStrips = inPlayOrder(kBaseTable);
inline constexpr StripTable kFreeSpinStrips = inPlayOrder(kFreeSpinTable);
inline constexpr StripTable kEntryStrips = inPlayOrder(kEntryTable);

// Runs of two pay only for the jackpot symbol, the single wild and the firefighter.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 15, 45, 150}}, {SingleWild, {1, 15, 45, 150}}, {Firefighter, {1, 10, 30, 100}},
    {Helmet, {0, 6, 18, 60}},    {Axe, {0, 5, 15, 50}},          {Hydrant, {0, 3, 9, 30}},
    {Engine, {0, 3, 9, 30}},     {Lighter, {0, 2, 6, 20}},       {Matchstick, {0, 2, 6, 20}},
    {Doll, {0, 1, 3, 10}},       {Book, {0, 1, 3, 10}},
};
inline constexpr slot::JackpotPays kPrices{kPays};

constexpr int fireFactor(int symbol) { return symbol == FireWildX2 ? 2 : symbol == FireWildX4 ? 4 : 0; }

// Every id from 100 up is wild. A run of wilds that reaches jackpot symbols keeps the price of the wild it
// began with, so wilds never complete a jackpot. The second reading is the first symbol and the wilds after
// it; it is taken only when it is worth more.
inline constexpr slot::LineRules kLineRules{.wilds = {SingleWild, FireWild, FireWildX2, FireWildX4},
                                            .stoppers = Scatter,
                                            .wildKeepsPrice = Jackpot,
                                            .wildRun = slot::WildRun::AfterFirst,
                                            .multiplier = fireFactor};

constexpr int kShootsRight = 1;
constexpr int kShootsLeft = 2;

// What the firefighters did to a window: x2 for a fire wild with one beside it on its row, x4 with two.
struct FirePass {
    slot::Window window{kReels, kRows};
    // Per firefighter: 1 shoots right, 2 left, 3 both.
    std::array<std::array<int, kRows>, kReels> fireGrid{};
    // Per fire wild: its multiplier, 0 for none.
    std::array<std::array<int, kRows>, kReels> multiGrid{};
    bool changed = false;
};

constexpr FirePass firefighters(const slot::Window& landed) {
    FirePass pass{.window = landed};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (landed[reel][row] != FireWild) continue;
            for (const int side : {-1, 1}) {
                const int beside = reel + side;
                if (beside < 0 || beside >= kReels || landed[beside][row] != Firefighter) continue;
                pass.window[reel][row] += 2;
                pass.multiGrid[reel][row] += 2;
                pass.fireGrid[beside][row] += side < 0 ? kShootsRight : kShootsLeft;
                pass.changed = true;
            }
        }
    }
    return pass;
}

}  // namespace divavuza
