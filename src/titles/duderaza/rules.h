// Duder Aza's symbols, strips and pays: hunters who turn animals into meat wilds, a volcano that burns cells
// into wilds, and free spins that fill a meat gauge.
#pragma once

#include <vector>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"
#include "slot/rules/window.h"

namespace duderaza {

enum Symbol {
    Wild = 1,
    Scatter,
    Hunter,
    Dino,
    Tiger,
    Mammoth,
    Deer,
    Axe,
    Necklace,
    Vase,
    Stone,
    Volcano,   // a wild that an eruption raises
    BurnWild,  // a wild that its lava leaves
    SmallMeat = 101,
    BigMeat = 102,  // a wild that doubles every line it completes
    Wink = 1000,    // the meat gauge's face
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 26;
constexpr int kFreeSpins = 5;
constexpr int kBenefitSpins = 2;
constexpr slot::Moduli kModuli{86, 67, 1657, 57};

using ReelStrips = slot::StripTable<kReels, kStripLength>;

// clang-format off
// Shown as the machine opens, at stops 0.
inline constexpr ReelStrips kStartStrips{{
    {10, 2, 8, 10, 9, 3, 11, 5, 4, 2, 7, 11, 10, 9, 8, 4, 3, 7, 2, 8, 6, 10, 6, 5, 11, 6},
    {6, 4, 1, 6, 11, 9, 8, 3, 6, 5, 3, 11, 4, 9, 8, 4, 10, 9, 7, 10, 11, 8, 7, 5, 4, 7},
    {3, 3, 3, 7, 8, 11, 3, 10, 8, 2, 11, 5, 9, 4, 3, 9, 10, 5, 9, 8, 7, 6, 2, 10, 6, 8},
    {7, 5, 1, 6, 5, 11, 8, 6, 10, 9, 8, 7, 9, 4, 5, 9, 11, 10, 3, 8, 10, 3, 8, 4, 5, 11},
    {11, 2, 9, 4, 11, 10, 7, 9, 3, 4, 10, 7, 2, 10, 8, 9, 2, 8, 6, 5, 3, 2, 8, 7, 11, 9},
}};
inline constexpr ReelStrips kNormalStrips{{
    {7, 9, 1, 10, 9, 3, 11, 5, 4, 2, 7, 11, 10, 6, 8, 3, 4, 8, 7, 2, 6, 8, 10, 5, 11, 6},
    {6, 10, 1, 6, 11, 4, 8, 3, 6, 4, 5, 3, 11, 9, 8, 4, 10, 9, 7, 5, 8, 9, 7, 5, 4, 7},
    {4, 11, 1, 7, 8, 11, 9, 10, 8, 2, 11, 9, 5, 3, 4, 9, 3, 5, 9, 8, 7, 6, 2, 10, 6, 8},
    {4, 7, 1, 6, 5, 11, 10, 9, 8, 9, 7, 5, 9, 11, 10, 4, 5, 7, 10, 4, 11, 8, 3, 6, 8, 11},
    {5, 6, 1, 4, 11, 3, 8, 5, 10, 11, 7, 9, 6, 4, 10, 7, 2, 10, 8, 2, 9, 6, 2, 8, 7, 9},
}};
// Without a scatter: free spins never start more of themselves.
inline constexpr ReelStrips kFreeSpinStrips{{
    {5, 6, 1, 8, 11, 9, 4, 3, 10, 5, 4, 11, 10, 8, 7, 6, 8, 3, 9, 7, 3, 11, 6, 5, 10, 7},
    {11, 9, 1, 11, 4, 3, 9, 7, 6, 11, 8, 4, 10, 8, 5, 6, 10, 5, 9, 7, 3, 11, 4, 10, 6, 5},
    {9, 8, 1, 8, 7, 3, 11, 4, 7, 10, 6, 5, 10, 7, 6, 4, 8, 11, 3, 7, 10, 3, 9, 5, 4, 11},
    {5, 11, 1, 10, 5, 4, 7, 6, 9, 3, 4, 8, 5, 4, 3, 9, 8, 7, 6, 3, 9, 11, 3, 6, 8, 10},
    {9, 7, 1, 6, 10, 5, 8, 9, 11, 10, 7, 11, 4, 5, 10, 6, 11, 3, 8, 5, 4, 11, 3, 9, 7, 8},
}};
// clang-format on

// Multiples of the line bet for two to five. Every wild is priced as the wild; five wilds of the first kind
// win the jackpot instead of their pay.
inline constexpr slot::PayTable kPays{
    {Wild, {2, 20, 60, 200}},  {Hunter, {2, 12, 36, 120}}, {Dino, {0, 8, 24, 80}}, {Tiger, {0, 7, 21, 70}},
    {Mammoth, {0, 6, 18, 60}}, {Deer, {0, 5, 15, 50}},     {Axe, {0, 4, 12, 40}},  {Necklace, {0, 3, 10, 30}},
    {Vase, {0, 2, 6, 20}},     {Stone, {0, 1, 3, 10}}};

inline constexpr slot::SymbolSet kWilds{Wild, SmallMeat, BigMeat, Volcano, BurnWild};
inline constexpr slot::SymbolSet kAnimals{Dino, Tiger, Mammoth, Deer};

constexpr int familyOf(int symbol) { return kWilds.contains(symbol) ? Wild : symbol; }

// Each big meat wild on a run adds two to its multiplier: one doubles the line, two make it four times.
constexpr int multiplierOf(int symbol) { return symbol == BigMeat ? 2 : 0; }

// The better of the two readings by their pays before the meat.
// Five wilds of the first kind win the jackpot and pay nothing on the line. A scatter ends a run and starts
// none: a scatter before four wilds wins nothing, so its line is neither marked nor drawn as won.
inline constexpr slot::LineRules kLineRules{.wilds = kWilds,
                                            .stoppers = Scatter,
                                            .family = familyOf,
                                            .multiplier = multiplierOf,
                                            .compare = slot::Compare::Plain,
                                            .jackpotRun = Wild};

// The hunt: three hunters in view go after every animal there.
constexpr int kHuntersNeeded = 3;
constexpr int kCatchModulus = 100;
constexpr int kMeatModulus = 16;
constexpr int kVolcanoModulus = 100;

// The draws of the features, in normal play and in the free spins.
struct Odds {
    // Every animal after the first, which is always caught, escapes when its roll of 0 to 99 is below this.
    int escapeBelow = 50;
    int escapeBelowInFreeSpins = 45;
    // A catch's roll of 0 to 15 gives a big meat wild from here on.
    int bigMeatFrom = 11;
    int bigMeatFromInFreeSpins = 14;
    // A roll of 0 to 99 from here on erupts.
    int volcanoFrom = 96;
    int volcanoFromInFreeSpins = 90;
};

// The cells around a volcano that its bombs may hit, in the order in which they are tried.
inline constexpr slot::Cell kAreaOffsets[]{{0, -1},  {0, 1},  {-1, 0}, {1, 0}, {1, -1}, {1, 1},
                                           {-1, -1}, {-1, 1}, {0, -2}, {0, 2}, {2, 0},  {-2, 0}};

// Those of the offsets that lie in the window, in their order.
inline std::vector<slot::Cell> predictionArea(slot::Cell centre) {
    std::vector<slot::Cell> area;
    for (const slot::Cell offset : kAreaOffsets) {
        const slot::Cell cell{centre.reel + offset.reel, centre.row + offset.row};
        if (cell.reel >= 0 && cell.reel < kReels && cell.row >= 0 && cell.row < kRows) area.push_back(cell);
    }
    return area;
}

}  // namespace duderaza
