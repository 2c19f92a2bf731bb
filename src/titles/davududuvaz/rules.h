// Davudu Duvaz's symbols, strips and pays: a zombie that lands as a pair on the middle reel, carries x2, x4
// or x8 and infects the ten cells around it, turning stacked high and low symbols into wilds; and three free
// spins with a zombie fixed in the middle of the middle reel. Every id from 100 up is wild.
#pragma once

#include <array>
#include <span>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace davududuvaz {

enum Symbol {
    Jackpot = 1,
    Scatter,
    StackHigh,  // always in pairs on the strips
    High,
    Mid1,
    Mid2,
    Mid3,
    Low1,
    Low2,
    Low3,
    Low4,
    Wild = 100,
    Zombie = 101,  // a pair, only on the middle reel
    ZombieX2 = 102,
    ZombieX4 = 104,
    ZombieX8 = 108,
    InfectedHigh = 200,
    InfectedLow1 = 208,  // to 211: the low symbols 8 to 11 infected
    // Drawn only.
    PayoutEffect = 1000,
    ScatterHighlight = 1002,
    BonusZombie = 1003,  // the fixed zombie of the free spins
    ZombieInfection = 1004,
    LowToWild = 1005,
    HighToWild = 1006,
    WildHit = 1007,
    MultiPlain = 2000,  // + 2, 4 or 8; the hit forms 100 and the pumping forms 200 further on
    MultiHit = 2100,
    MultiPumping = 2200,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kFreeSpins = 3;
constexpr int kZombieReel = 2;
// Steering: a hit is forced by 77 and taken away by 63, free spins by 1887 and 64.
constexpr slot::Moduli kModuli{.hitUp = 77, .hitDown = 63, .freeSpinUp = 1887, .freeSpinDown = 64};

using StripTable = slot::StripTable<kReels, 40>;

// As stored: position k of a strip plays entry (3 - k) mod 40, so that at stop 0 the window shows entries 3,
// 2, 1 and 0 from the bottom up.
constexpr StripTable inPlayOrder(const StripTable& stored) { return slot::readBackwards(stored, 3); }

// clang-format off
// Only the first screen shows it.
inline constexpr StripTable kInitialTable{{
    {3, 3, 6, 8, 5, 6, 100, 2, 11, 10, 4, 9, 8, 11, 5, 4, 6, 9, 2, 7,
     9, 10, 5, 7, 4, 11, 6, 7, 9, 8, 11, 7, 5, 10, 7, 1, 6, 8, 4, 10},
    {1, 5, 11, 10, 6, 5, 7, 8, 11, 6, 100, 5, 11, 7, 6, 4, 7, 8, 3, 3,
     7, 5, 100, 4, 9, 3, 3, 4, 10, 8, 5, 7, 6, 9, 10, 4, 6, 8, 9, 10},
    {101, 101, 7, 5, 4, 10, 2, 9, 7, 5, 2, 11, 8, 7, 6, 9, 10, 4, 11, 8,
     100, 8, 10, 7, 6, 1, 10, 9, 4, 11, 6, 5, 11, 2, 4, 3, 3, 6, 4, 5},
    {100, 5, 11, 9, 100, 1, 6, 9, 7, 10, 9, 8, 4, 11, 5, 3, 3, 7, 5, 6,
     3, 3, 4, 10, 9, 6, 11, 4, 8, 10, 4, 7, 6, 5, 1, 8, 4, 11, 5, 7},
    {1, 11, 9, 7, 1, 4, 11, 7, 2, 6, 10, 5, 2, 9, 6, 5, 9, 7, 10, 8,
     3, 3, 6, 8, 4, 11, 8, 4, 2, 10, 5, 8, 7, 4, 9, 100, 10, 11, 5, 6},
}};
inline constexpr StripTable kBaseTable{{
    {1, 6, 8, 4, 10, 3, 3, 6, 8, 5, 6, 100, 2, 11, 10, 4, 9, 8, 11, 5,
     4, 6, 9, 2, 7, 9, 10, 5, 7, 4, 11, 6, 7, 9, 8, 11, 7, 5, 10, 7},
    {1, 5, 11, 10, 6, 5, 7, 8, 11, 6, 100, 5, 11, 7, 6, 4, 7, 8, 3, 3,
     7, 5, 100, 4, 9, 3, 3, 4, 10, 8, 5, 7, 6, 9, 10, 4, 6, 8, 9, 10},
    {1, 10, 9, 4, 11, 6, 5, 11, 2, 4, 3, 3, 6, 4, 5, 101, 101, 7, 5, 4,
     10, 2, 9, 7, 5, 2, 11, 8, 7, 6, 9, 10, 4, 11, 8, 100, 8, 10, 7, 6},
    {1, 6, 9, 7, 10, 9, 8, 4, 11, 5, 3, 3, 7, 5, 6, 3, 3, 4, 10, 9,
     6, 11, 4, 8, 10, 4, 7, 6, 5, 1, 8, 4, 11, 5, 7, 100, 5, 11, 9, 100},
    {1, 11, 9, 7, 1, 4, 11, 7, 2, 6, 10, 5, 2, 9, 6, 5, 9, 7, 10, 8,
     3, 3, 6, 8, 4, 11, 8, 4, 2, 10, 5, 8, 7, 4, 9, 100, 10, 11, 5, 6},
}};
// No scatter, no wild and no zombie: the fixed zombie stands over the middle reel.
inline constexpr StripTable kFreeSpinTable{{
    {1, 10, 11, 9, 7, 6, 4, 11, 5, 8, 7, 11, 5, 9, 10, 7, 4, 9, 3, 3,
     5, 10, 8, 11, 10, 8, 7, 10, 4, 9, 6, 9, 8, 4, 6, 7, 8, 11, 5, 6},
    {1, 6, 7, 11, 4, 5, 9, 6, 7, 9, 3, 3, 6, 9, 8, 4, 7, 6, 10, 7,
     4, 6, 11, 9, 7, 5, 10, 5, 6, 8, 8, 4, 7, 6, 5, 11, 10, 8, 4, 5},
    {1, 7, 5, 11, 6, 5, 4, 7, 11, 5, 6, 10, 8, 5, 4, 6, 7, 4, 5, 6,
     7, 10, 9, 4, 5, 8, 11, 7, 6, 8, 9, 4, 11, 6, 9, 7, 5, 4, 8, 10},
    {1, 11, 9, 5, 11, 9, 4, 6, 9, 5, 7, 10, 4, 11, 5, 8, 7, 11, 5, 6,
     3, 3, 10, 4, 7, 6, 5, 4, 7, 6, 10, 8, 5, 10, 4, 7, 6, 4, 8, 7},
    {1, 9, 10, 8, 5, 6, 10, 9, 4, 5, 10, 6, 8, 9, 10, 11, 7, 4, 5, 9,
     6, 4, 5, 11, 7, 8, 6, 11, 3, 3, 9, 8, 6, 10, 7, 11, 5, 4, 7, 6},
}};
// Shown once the free spins are over; the base game's but for the first entries of each reel.
inline constexpr StripTable kAfterBonusTable{{
    {11, 7, 5, 10, 7, 3, 3, 6, 8, 5, 6, 100, 2, 11, 10, 4, 9, 8, 11, 5,
     4, 6, 9, 2, 7, 9, 10, 5, 7, 4, 11, 6, 7, 9, 8, 11, 7, 5, 10, 7},
    {4, 6, 8, 9, 10, 5, 7, 8, 11, 6, 100, 5, 11, 7, 6, 4, 7, 8, 3, 3,
     7, 5, 100, 4, 9, 3, 3, 4, 10, 8, 5, 7, 6, 9, 10, 4, 6, 8, 9, 10},
    {2, 11, 8, 7, 6, 6, 5, 11, 2, 4, 3, 3, 6, 4, 5, 101, 101, 7, 5, 4,
     10, 2, 9, 7, 5, 2, 11, 8, 7, 6, 9, 10, 4, 11, 8, 100, 8, 10, 7, 6},
    {6, 11, 4, 8, 10, 9, 8, 4, 11, 5, 3, 3, 7, 5, 6, 3, 3, 4, 10, 9,
     6, 11, 4, 8, 10, 4, 7, 6, 5, 1, 8, 4, 11, 5, 7, 100, 5, 11, 9, 100},
    {10, 5, 2, 9, 6, 4, 11, 7, 2, 6, 10, 5, 2, 9, 6, 5, 9, 7, 10, 8,
     3, 3, 6, 8, 4, 11, 8, 4, 2, 10, 5, 8, 7, 4, 9, 100, 10, 11, 5, 6},
}};
// clang-format on

inline constexpr StripTable kInitialStrips = inPlayOrder(kInitialTable);
inline constexpr StripTable kBaseStrips = inPlayOrder(kBaseTable);
inline constexpr StripTable kFreeSpinStrips = inPlayOrder(kFreeSpinTable);
inline constexpr StripTable kAfterBonusStrips = inPlayOrder(kAfterBonusTable);

constexpr bool isWild(int symbol) { return symbol >= Wild; }
constexpr bool isZombie(int symbol) { return symbol >= Zombie && symbol < InfectedHigh; }
// The symbols that stand in pairs on the strips, each pair drawn as one picture over its two cells: the
// stacked high symbol with its infected wild (1), and the zombie in all its forms (2); 0 for the others.
constexpr int stackKind(int symbol) {
    return symbol == StackHigh || symbol == InfectedHigh ? 1 : isZombie(symbol) ? 2 : 0;
}
// What a zombie carries: 2 to 29 for the ids 102 to 129.
constexpr int zombieFactor(int symbol) { return symbol > Zombie && symbol < Wild + 30 ? symbol - Wild : 0; }
// Every wild is priced on the jackpot symbol's row.
constexpr int priceFamily(int symbol) { return symbol >= Wild ? Wild : symbol; }

// The wild row serves the jackpot symbol and the wilds; five jackpot symbols win the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 11, 33, 110}}, {Wild, {1, 11, 33, 110}}, {StackHigh, {1, 8, 24, 80}},
    {High, {0, 5, 15, 50}},      {Mid1, {0, 4, 12, 40}},   {Mid2, {0, 3, 9, 30}},
    {Mid3, {0, 2, 6, 20}},       {Low1, {0, 1, 3, 10}},    {Low2, {0, 1, 3, 10}},
    {Low3, {0, 1, 3, 10}},       {Low4, {0, 1, 3, 10}},
};
inline constexpr slot::JackpotPays kPrices{kPays};

// A run of wilds that reaches jackpot symbols keeps the wilds' price. The second reading is the first symbol
// and the wilds after it, priced as that symbol; it is taken only when it is worth more with its multiplier.
// The first cell never multiplies its line.
inline constexpr slot::LineRules kLineRules{.wildsFrom = Wild,
                                            .stoppers = Scatter,
                                            .wildKeepsPrice = Jackpot,
                                            .wildRun = slot::WildRun::AfterFirst,
                                            .family = priceFamily,
                                            .multiplier = zombieFactor,
                                            .firstMultiplies = false};

// Fifteen x2, four x4 and one x8.
inline constexpr std::array<int, 20> kMultiplierDraw{2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                                     2, 2, 2, 2, 2, 4, 4, 4, 4, 8};

// Around a zombie pair whose upper cell is (x, y): (reel, row) offsets, in the order they are visited.
inline constexpr std::array<slot::Cell, 10> kInfectionRing{
    {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {1, -2}, {0, -2}, {-1, -2}, {-1, -1}, {-1, 0}}};

// The lowest row of a zombie pair standing wholly in the middle reel's window; -1 if there is none.
constexpr int zombiePairRow(const slot::Window& window) {
    for (int row = 0; row + 1 < window.rows(); ++row) {
        if (isZombie(window[kZombieReel][row]) && isZombie(window[kZombieReel][row + 1])) return row;
    }
    return -1;
}

// What the zombie did to a window.
struct ZombieLanding {
    slot::Window window;
    bool landed = false;
    int row = -1;  // the pair's lower row
    int multiplier = 0;
    int highHits = 0;
    int lowHits = 0;
    std::array<std::array<bool, kRows>, kReels> infected{};

    constexpr bool changed() const { return highHits + lowHits > 0; }
};

namespace detail {

constexpr bool inWindow(const slot::Window& window, int reel, int row) {
    return reel >= 0 && reel < window.reels() && row >= 0 && row < window.rows();
}

// A stacked high symbol turns wild with its partner, above it or else below it, even outside the ring.
constexpr bool attackHigh(ZombieLanding& landing, int reel, int row) {
    slot::Window& window = landing.window;
    if (!inWindow(window, reel, row) || window[reel][row] != StackHigh) return false;
    window[reel][row] = InfectedHigh;
    landing.infected[reel][row] = true;
    for (const int partner : {row + 1, row - 1}) {
        if (!inWindow(window, reel, partner) || window[reel][partner] != StackHigh) continue;
        window[reel][partner] = InfectedHigh;
        landing.infected[reel][partner] = true;
        break;
    }
    return true;
}

constexpr bool attackLow(ZombieLanding& landing, int reel, int row) {
    slot::Window& window = landing.window;
    if (!inWindow(window, reel, row) || window[reel][row] < Low1 || window[reel][row] > Low4) return false;
    window[reel][row] += InfectedHigh;
    landing.infected[reel][row] = true;
    return true;
}

}  // namespace detail

// A zombie pair on the middle reel takes the multiplier that `draw` (0 to 19) picks from the draw table and
// infects the ring around it.
constexpr ZombieLanding landZombie(const slot::Window& window, int draw) {
    ZombieLanding landing{.window = window};
    landing.row = zombiePairRow(window);
    if (landing.row < 0) return landing;
    landing.landed = true;
    landing.multiplier = kMultiplierDraw[draw % kMultiplierDraw.size()];
    for (const int row : {landing.row, landing.row + 1})
        landing.window[kZombieReel][row] = Wild + landing.multiplier;
    const int top = landing.row + 1;
    for (const slot::Cell offset : kInfectionRing) {
        const int reel = kZombieReel + offset.reel;
        const int row = top + offset.row;
        if (detail::attackHigh(landing, reel, row)) {
            ++landing.highHits;
        } else if (detail::attackLow(landing, reel, row)) {
            ++landing.lowHits;
        }
    }
    return landing;
}

// The reels that show a scatter.
inline int scatterReels(const slot::Window& window, int reels = kReels) {
    int count = 0;
    for (int reel = 0; reel < reels; ++reel) count += window.countOnReel(Scatter, reel) > 0;
    return count;
}

// Two scatters on the first and middle reels: the last reel may make three. It counts the scatters
// themselves; counting the stacked high symbol would take any pair of them on the first reel for two
// scatters, and the hit test would then call outcomes that win nothing hits.
inline bool predictsScatters(const slot::Window& window) {
    return window.countOnReel(Scatter, 0) + window.countOnReel(Scatter, kZombieReel) >= 2;
}

// A scatter in the last reel's window or within two positions of it.
constexpr bool scatterNear(std::span<const int> strip, int stop, int rows) {
    const int length = static_cast<int>(strip.size());
    for (int k = -2; k < rows + 2; ++k) {
        if (strip[((stop + k) % length + length) % length] == Scatter) return true;
    }
    return false;
}

// How far the last reel's candidate stop moves when the prediction first holds in a spin.
constexpr int kPredictionShift = -30;

}  // namespace davududuvaz
