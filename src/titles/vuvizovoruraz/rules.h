// Vuvizo Voruraz's symbols, strips and pays: a stacked train whose full first reel turns every train gold
// and x2, wilds that the strips turn into x2 wilds from spin to spin, a pair of scatters that must share a
// row on the last two reels, and free spins each led by a train of wild cars.
#pragma once

#include <array>
#include <optional>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"
#include "slot/rules/wild_factors.h"

namespace vuvizovoruraz {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Train,
    Bell,
    Hat,
    Flag,
    Microphone,
    Bag,
    Newspaper,
    Cup,
    Gloves,
    GoldTrain = 13,     // a train while the first reel is all trains: it multiplies by 2
    ScatterRight = 20,  // the scatter on the last reel, the right half of the pair
    Wild = 100,
    WildX2 = 102,
    WildX4 = 104,  // only the train's cars carry x4 to x8
    WildX6 = 106,
    WildX8 = 108,
    // Drawn only.
    EmptyCar = 1000,
    Engine = 1001,
    GoldTrainX2 = 1003,
    ChangeToGold = 1004,
    WildX2Pumping = 1005,
    ScatterHit = 1006,
    CarWild = 1007,  // the train's own plain and x2 wild cars
    CarWildX2 = 1008,
    HitCar = 1100,      // and on, by the car's multiplier: a wild car on a winning line
    WildEffect = 3000,  // the glow over a wild car once its train stands
};

// The train's own ids of its pictures: a car by its value (0 empty, 100 wild, 102 to 108 a multiplier wild),
// the engine, and a wild car on a winning line by its value and kHitCarId.
constexpr int kEngineId = 1000;
constexpr int kHitCarId = 1000;

// The machine's symbol that draws the train's picture of that id; 0 for none.
constexpr int trainIcon(int id) {
    switch (id) {
        case 0: return EmptyCar;
        case Wild: return CarWild;
        case WildX2: return CarWildX2;
        case WildX4:
        case WildX6:
        case WildX8: return id;
        case kEngineId: return Engine;
        case kHitCarId + Wild:
        case kHitCarId + WildX2:
        case kHitCarId + WildX4:
        case kHitCarId + WildX6:
        case kHitCarId + WildX8: return HitCar + id - kHitCarId - Wild;
        default: return 0;
    }
}

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kFreeSpins = 4;
constexpr int kScatterReel = 3;  // and the one after it
// Steering: a hit is forced by 72 and taken away by 66, free spins by 1377 and 47.
constexpr slot::Moduli kModuli{.hitUp = 72, .hitDown = 66, .freeSpinUp = 1377, .freeSpinDown = 47};

using StripTable = slot::StripTable<kReels, 40>;

// As stored: position k of a strip plays entry (3 - k) mod 40, so that at stop 0 the window shows entries 3,
// 2, 1 and 0 from the bottom up.
constexpr StripTable inPlayOrder(const StripTable& stored) { return slot::readBackwards(stored, 3); }

// clang-format off
inline constexpr StripTable kBaseTable{{
    {1, 4, 8, 9, 7, 8, 10, 6, 7, 100, 100, 10, 5, 6, 4, 11, 6, 4, 5, 7,
     11, 9, 10, 7, 11, 8, 4, 5, 11, 6, 3, 3, 3, 3, 3, 3, 10, 5, 9, 8},
    {1, 7, 4, 5, 8, 9, 4, 100, 100, 5, 4, 10, 5, 11, 5, 6, 100, 100, 11, 6,
     7, 8, 9, 10, 7, 9, 4, 9, 6, 3, 3, 3, 3, 3, 5, 6, 11, 7, 8, 9},
    {1, 10, 4, 11, 7, 5, 4, 9, 3, 3, 3, 3, 3, 9, 11, 4, 5, 9, 6, 4,
     8, 10, 11, 7, 6, 10, 9, 11, 9, 100, 100, 7, 8, 6, 5, 10, 100, 100, 8, 4},
    {1, 6, 4, 5, 10, 11, 6, 4, 100, 100, 5, 7, 2, 8, 4, 7, 5, 10, 9, 4,
     7, 6, 5, 3, 3, 3, 3, 8, 2, 11, 9, 10, 8, 4, 11, 5, 6, 2, 8, 7},
    {1, 8, 9, 4, 8, 2, 5, 6, 10, 1, 11, 10, 9, 2, 5, 6, 7, 4, 5, 8,
     100, 100, 6, 7, 11, 9, 2, 5, 9, 3, 3, 3, 3, 8, 6, 1, 7, 9, 11, 4},
}};
inline constexpr StripTable kFreeSpinTable{{
    {1, 4, 10, 5, 6, 4, 5, 11, 4, 5, 6, 7, 8, 9, 8, 5, 7, 8, 11, 100,
     100, 9, 10, 11, 4, 5, 3, 3, 3, 3, 3, 3, 4, 6, 9, 5, 8, 11, 9, 7},
    {1, 8, 11, 7, 8, 10, 5, 7, 6, 9, 4, 3, 3, 3, 3, 5, 10, 7, 8, 10,
     8, 9, 6, 7, 9, 5, 10, 6, 11, 4, 5, 4, 10, 100, 100, 5, 6, 7, 8, 9},
    {1, 11, 4, 8, 5, 100, 100, 9, 10, 5, 4, 10, 5, 4, 7, 11, 5, 100, 100, 7,
     10, 9, 8, 10, 4, 8, 10, 5, 11, 5, 8, 3, 3, 3, 3, 6, 4, 5, 7, 6},
    {1, 7, 11, 4, 5, 7, 6, 10, 11, 5, 9, 8, 10, 11, 100, 100, 10, 5, 6, 9,
     7, 8, 4, 5, 3, 3, 3, 3, 11, 7, 4, 5, 6, 11, 7, 8, 9, 6, 4, 10},
    {1, 5, 8, 4, 7, 11, 8, 9, 6, 7, 10, 7, 6, 9, 4, 10, 11, 100, 100, 11,
     1, 10, 3, 3, 3, 3, 7, 9, 8, 4, 5, 1, 7, 5, 6, 8, 10, 11, 4, 9},
}};
inline constexpr StripTable kBonusDisplayTable{{
    {3, 3, 3, 3, 9, 2, 100, 7, 9, 5, 11, 100, 4, 5, 6, 8, 2, 10, 11, 4,
     6, 5, 7, 6, 11, 9, 10, 100, 8, 9, 10, 4, 8, 9, 7, 4, 5, 7, 10, 11},
    {1, 4, 8, 11, 4, 10, 2, 5, 8, 9, 4, 5, 7, 11, 6, 7, 100, 5, 6, 4,
     10, 9, 11, 10, 2, 4, 9, 100, 11, 2, 7, 10, 9, 1, 6, 11, 5, 8, 10, 5},
    {1, 5, 100, 102, 9, 11, 6, 7, 11, 4, 5, 6, 2, 4, 5, 100, 8, 5, 6, 7,
     4, 5, 7, 7, 8, 9, 11, 9, 10, 2, 11, 5, 9, 2, 8, 10, 100, 6, 4, 10},
    {1, 6, 9, 4, 100, 11, 10, 5, 8, 9, 100, 2, 7, 8, 9, 11, 100, 10, 6, 7,
     1, 2, 5, 8, 11, 6, 10, 8, 7, 5, 9, 6, 7, 11, 4, 4, 8, 6, 4, 5},
    {1, 7, 10, 5, 4, 2, 10, 5, 7, 8, 9, 6, 4, 6, 5, 6, 9, 10, 11, 9,
     10, 8, 11, 2, 100, 7, 8, 100, 4, 11, 2, 6, 7, 8, 4, 5, 10, 11, 8, 9},
}};
// clang-format on

// What the strips' wilds gain, in turn from the spin's start: x2 for 2 in 20 of them, in free spins 6 in 20.
inline constexpr slot::WildCycle kTrainValues{0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0};
inline constexpr slot::WildCycle kFreeSpinTrainValues{2, 0, 0, 0, 0, 0, 2, 0, 2, 0,
                                                      2, 0, 0, 0, 2, 0, 0, 0, 2, 0};

// The last reel's scatters are the right half of the pair.
constexpr StripTable withRightScatters(StripTable table) {
    for (int& symbol : table[kReels - 1]) {
        if (symbol == Scatter) symbol = ScatterRight;
    }
    return table;
}

// The strips of a spin, their wilds upgraded from `start` on in play order.
constexpr StripTable spinStrips(bool freeSpin, int start) {
    const StripTable& stored = freeSpin ? kFreeSpinTable : kBaseTable;
    return slot::upgradeWilds(withRightScatters(inPlayOrder(stored)), Wild,
                              freeSpin ? kFreeSpinTrainValues : kTrainValues, start);
}

// The bonus opens on its display strips; the machine opens on them too, the scatter pair in stored entry 3
// of the last two reels, which the opening stops show in the bottom row.
inline constexpr StripTable kBonusDisplayStrips = inPlayOrder(kBonusDisplayTable);
constexpr StripTable startTable() {
    StripTable table = kBonusDisplayTable;
    table[3][3] = Scatter;
    table[4][3] = ScatterRight;
    return table;
}
inline constexpr StripTable kStartStrips = inPlayOrder(startTable());

// Runs of two pay only for the jackpot symbol, the wilds and the train; the wilds pay as the jackpot symbol.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 15, 45, 150}}, {Wild, {1, 15, 45, 150}}, {Train, {1, 10, 30, 100}},
    {Bell, {0, 5, 15, 50}},      {Hat, {0, 4, 12, 40}},    {Flag, {0, 3, 9, 30}},
    {Microphone, {0, 3, 9, 30}}, {Bag, {0, 2, 6, 20}},     {Newspaper, {0, 2, 6, 20}},
    {Cup, {0, 1, 3, 10}},        {Gloves, {0, 1, 3, 10}},
};
inline constexpr slot::JackpotPays kPrices{kPays};

constexpr int family(int symbol) {
    if (symbol >= Wild) return Wild;
    return symbol == GoldTrain ? Train : symbol;
}

constexpr int multiplier(int symbol) { return symbol == GoldTrain ? 2 : slot::wildFactor(symbol); }

// Every id from 100 up is wild; the multipliers of a line add up. A run of wilds that reaches jackpot symbols
// is priced as the wilds, so wilds never complete a jackpot. The second reading is the first symbol and the
// wilds after it, taken only when it is worth more.
inline constexpr slot::LineRules kLineRules{.wildsFrom = Wild,
                                            .stoppers = {Scatter, ScatterRight},
                                            .wildKeepsPrice = Jackpot,
                                            .wildRun = slot::WildRun::AfterFirst,
                                            .family = family,
                                            .multiplier = multiplier};

// The row, counted from the top, of a pay line on a reel; -1 off the table.
constexpr int lineRow(int reel, int line) {
    if (line < 0 || line >= static_cast<int>(slot::kLines40.size())) return -1;
    if (line < kRows) return line;
    if (reel < 0 || reel >= kReels) return -1;
    return kRows - 1 - slot::kLines40[line][reel];
}

// The row that the scatter pair shares on the last two reels, if it does: the highest one of each reel.
constexpr std::optional<int> alignedScatters(const slot::Window& window) {
    const auto highest = [&](int reel) {
        for (int row = kRows - 1; row >= 0; --row) {
            if (window[reel][row] == Scatter || window[reel][row] == ScatterRight) return row;
        }
        return -1;
    };
    const int row = highest(kScatterReel);
    if (row < 0 || row != highest(kScatterReel + 1)) return std::nullopt;
    return row;
}

// The first reel all trains: unless a car stands on it, every train turns gold.
constexpr bool changesTrains(const slot::Window& window) {
    for (int row = 0; row < kRows; ++row) {
        if (window[0][row] != Train) return false;
    }
    return true;
}

// The cars of a train, from the left: one multiplier wild, one plain wild, and each other car a wild with
// chance 8 in 100.
inline constexpr std::array<int, 20> kCarMultipliers{2, 2, 2, 2, 2, 2, 2, 2, 2, 4,
                                                     4, 4, 4, 4, 4, 6, 6, 6, 6, 8};
constexpr int kCarWildChance = 8;
constexpr int kNoCar = 0;

using Cars = std::array<int, kReels>;

// `draw(n)` is uniform over 0 to n - 1.
template <class Draw>
Cars drawTrain(Draw&& draw) {
    const int multiplied = draw(kReels);
    int wild = draw(kReels);
    for (int tries = 0; wild == multiplied && tries < 100; ++tries) wild = draw(kReels);
    if (wild == multiplied) wild = (multiplied + 1) % kReels;
    Cars cars{};
    for (int car = 0; car < kReels; ++car) {
        if (car == multiplied)
            cars[car] = Wild + kCarMultipliers[draw(static_cast<int>(kCarMultipliers.size()))];
        else if (car == wild)
            cars[car] = Wild;
        else
            cars[car] = draw(100) < kCarWildChance ? Wild : kNoCar;
    }
    return cars;
}

}  // namespace vuvizovoruraz
