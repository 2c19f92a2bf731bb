// Zeror Odev: five reels of 40 symbols, two rows and eight lines in normal play, three rows and twenty lines
// in free spins. Jackpot and scatter eggs never pay on a line; they count anywhere in the rows played: four
// or more pay egg money, six to ten win a jackpot tier, three scatter eggs or more start free spins, in which
// the middle cell of reels 1, 3 and 5 always holds a jackpot egg.
#pragma once

#include <algorithm>
#include <array>

#include "slot/rules/count_jackpot.h"
#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace zerorodev {

enum Symbol {
    JackpotEgg = 1,
    ScatterEgg = 2,
    Middle1 = 3,
    Middle2 = 4,
    Middle3 = 5,
    Middle4 = 6,
    LowA = 7,
    LowK = 8,
    LowQ = 9,
    LowJ = 10,
    Wild = 100,  // from here on every id is a wild
};

constexpr int kReels = 5;
constexpr int kRows = 3;        // the top row is played only in free spins; the pot area covers it otherwise
constexpr int kNormalRows = 2;  // rows 0 and 1
constexpr int kStripLength = 40;
constexpr int kFixedEggRow = 1;
inline constexpr std::array<int, 3> kFixedEggReels{0, 2, 4};
using StripTable = slot::StripTable<kReels, kStripLength>;

// The strips as the machine keeps them: a reel resting at p shows entry (83 - p - r) mod 40 in row r.
// clang-format off
constexpr int W = Wild;
inline constexpr StripTable kStoredNormal{{
    {1, 1, 6, 7, 4, W, 8, 7, 2, 7, 4, 8, 1, 1, 4, 5, 9, 6, 3, W, 9, 10, 5, 6, 10, 8, 9, 10, 3, 2, 5, 7, 10, 3, 4, 5, 6, 8, 9, 10},
    {1, 1, 3, 5, 10, 9, 7, 4, 5, 3, 2, 4, 3, W, 6, 7, 4, 5, 6, 8, 9, 7, 4, 8, 1, 1, 8, W, 5, 9, W, 9, 10, W, 10, 8, 2, 3, 6, 7},
    {1, 1, 9, 10, 2, 4, 10, 8, 9, 10, 5, 6, 4, 2, 3, 6, 10, 9, W, 8, 3, 7, 10, 5, 3, 7, 1, 1, 6, 3, 7, 8, W, 2, 9, 4, 5, 6, 7, W},
    {1, 1, 8, 5, 6, 9, 2, 3, 7, 3, 9, 10, 5, 6, 10, 7, 6, 8, 7, 9, 2, 8, 9, 5, 6, 8, 1, 1, 4, 10, W, 2, W, 3, 4, W, 7, 3, 4, 5},
    {1, 1, 8, 9, 6, 7, W, 8, 1, 1, 9, 3, 10, 2, W, 6, 9, 4, 6, 8, 3, 4, 10, 2, 5, 2, 7, 4, 5, 7, 1, 1, 5, 4, W, 3, 5, 10, 6, 8},
}};
inline constexpr StripTable kStoredFree{{
    {5, 4, W, 3, 5, 10, 6, 8, 1, 1, 6, 7, 4, 10, 8, 7, W, 3, 4, 8, 9, 3, 4, 5, 9, 6, 3, W, 9, 10, 5, 6, W, 8, 9, 10, 3, 7, 5, 7},
    {W, 3, 4, 5, 7, 8, 9, 10, 1, 1, 3, 5, 10, 9, 7, 4, 5, 3, W, 4, 3, W, 6, 7, 4, 5, 6, 3, 4, 7, 4, 8, 6, 7, 8, W, 5, 9, W, 9},
    {10, W, 10, 8, W, 3, 6, 7, 1, 1, 9, 10, W, 4, 8, 9, 4, 5, 6, 4, 5, 3, 6, 10, 9, W, 8, 3, 7, 10, 5, W, 3, 4, 8, 7, 6, 3, 8, W},
    {10, 9, 4, 5, 6, 7, W, 7, 1, 1, 8, 5, 6, 9, W, 3, 4, 3, 9, 3, 7, 6, 10, 7, 6, 8, W, 7, 9, 7, 8, W, 5, 6, 8, 9, 10, 4, 10, W},
    {7, 3, 4, W, 9, 3, 4, 5, 1, 1, 8, 9, 6, 5, W, 8, 7, 9, 9, 3, 10, W, 6, 3, 4, 8, 9, 4, 3, 8, W, 3, 5, 7, 4, 5, 7, 3, W, 10},
}};
// clang-format on

constexpr int kFirstStoredEntry = 83;
inline constexpr StripTable kNormalStrips = slot::readBackwards(kStoredNormal, kFirstStoredEntry);
inline constexpr StripTable kFreeStrips = slot::readBackwards(kStoredFree, kFirstStoredEntry);

// The first eight are played in normal play, all twenty in free spins.
// clang-format off
inline constexpr std::array<slot::PayLine, 20> kLines{{
    {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {0, 1, 1, 1, 0}, {1, 0, 1, 0, 1},
    {0, 1, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 0, 1, 0, 0}, {2, 2, 2, 2, 2}, {2, 1, 0, 1, 2},
    {0, 1, 2, 1, 0}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {2, 1, 1, 1, 2}, {2, 1, 2, 1, 2},
    {2, 2, 0, 2, 2}, {0, 0, 2, 0, 0}, {2, 0, 0, 0, 2}, {0, 2, 2, 2, 0}, {2, 2, 1, 2, 2},
}};
// clang-format on
constexpr int kNormalLines = 8;
constexpr int kFreeSpinLines = 20;

// Where each line's number stands: ten places down the left of the reels, then ten down the right.
inline constexpr std::array<int, 20> kLineNumberPlaces{4, 6,  5,  9, 14, 16, 15, 19, 0,  10,
                                                       7, 17, 13, 3, 1,  11, 8,  2,  18, 12};
constexpr int lineNumberPlace(int line) {
    return line >= 0 && line < std::ssize(kLineNumberPlaces) ? kLineNumberPlaces[line] : -1;
}
constexpr bool numberedOnLeft(int line, int /*lines*/) {
    return lineNumberPlace(line) >= 0 && lineNumberPlace(line) < 10;
}

// Multiples of the line bet for two to five.
inline constexpr slot::PayTable kPays{
    {Wild, {2, 16, 48, 160}},  {Middle1, {1, 11, 33, 110}}, {Middle2, {1, 9, 27, 90}},
    {Middle3, {1, 7, 21, 70}}, {Middle4, {1, 5, 15, 50}},   {LowA, {0, 3, 9, 30}},
    {LowK, {0, 3, 9, 30}},     {LowQ, {0, 2, 6, 20}},       {LowJ, {0, 1, 3, 10}},
};

// Egg money in total bets of eight lines, by the eggs anywhere in the rows played; eight lines in free
// spins too.
inline constexpr std::array<Money, 11> kEggMoney{0, 0, 0, 0, 1, 3, 12, 50, 100, 1000, 2500};
constexpr Money kEggMoneyLines = 8;
// Six to ten eggs win the tiers, nine counting as ten in a party; the fixed part is the egg money.
inline constexpr slot::CountJackpot kTiers{.topCount = 10, .fixedTotalBets = {2500, 1000, 100, 50, 12}};

// Free spins by scatter eggs less one.
inline constexpr std::array<int, 5> kFreeSpinAward{0, 0, 7, 10, 15};
constexpr int kScatterThreshold = 3;

inline constexpr slot::Moduli kModuli{
    .hitUp = 74, .hitDown = 62, .freeSpinUp = 1997, .freeSpinDown = 68, .hitDownAvoidsTrigger = true};

// Six jackpot eggs on the first three or four reels hold the others for this many steps.
constexpr int kHoldSteps = 47;
constexpr int kHoldingEggs = 6;

constexpr bool isWild(int symbol) { return symbol >= Wild; }
constexpr bool isEgg(int symbol) { return symbol == JackpotEgg || symbol == ScatterEgg; }

constexpr bool isFixedEggCell(int reel, int row) {
    return row == kFixedEggRow && std::ranges::find(kFixedEggReels, reel) != kFixedEggReels.end();
}
constexpr int rowsPlayed(bool freeSpins) { return freeSpins ? kRows : kNormalRows; }

// A reading of a line: its symbol, count and pay in line bets.
struct LinePay {
    int symbol = 0;
    int count = 0;
    Money pay = 0;

    bool operator==(const LinePay&) const = default;
};

constexpr Money pays(int symbol, int count) { return kPays.pay(isWild(symbol) ? Wild : symbol, count); }

// The line's symbol, leading wilds taking the first other one, against the first cell with only the wilds
// after it; the first wins a tie. An egg ends every count, and a line that starts with one pays nothing.
constexpr LinePay evaluateLine(slot::Line line) {
    if (isEgg(line[0])) return {};
    LinePay own{.symbol = line[0], .count = 1};
    for (int reel = 1; reel < slot::kLineLength; ++reel) {
        const int next = line[reel];
        if (isEgg(next)) break;
        if (isWild(own.symbol) && !isWild(next)) own.symbol = next;
        if (!isWild(next) && next != own.symbol) break;
        ++own.count;
    }
    LinePay wilds{.symbol = line[0], .count = 1};
    for (int reel = 1; reel < slot::kLineLength && isWild(line[reel]); ++reel) ++wilds.count;
    if (own.count >= 2) own.pay = pays(own.symbol, own.count);
    if (wilds.count >= 2) wilds.pay = pays(wilds.symbol, wilds.count);
    return wilds.pay > own.pay ? wilds : own;
}

// Eggs in the rows played: in free spins the fixed cells count as jackpot eggs whatever the strip shows.
struct EggCount {
    int jackpot = 0;
    int scatter = 0;

    constexpr int total() const { return jackpot + scatter; }
};

inline EggCount countEggs(const slot::Window& window, bool freeSpins, int reels = kReels) {
    EggCount eggs;
    for (int reel = 0; reel < reels; ++reel) {
        for (int row = 0; row < rowsPlayed(freeSpins); ++row) {
            const int symbol = freeSpins && isFixedEggCell(reel, row) ? JackpotEgg : window[reel][row];
            eggs.jackpot += symbol == JackpotEgg;
            eggs.scatter += symbol == ScatterEgg;
        }
    }
    return eggs;
}

// Eggs on the reels landed so far. In free spins all three fixed eggs count from the first reel on, those of
// the reels still moving too.
inline EggCount countLanded(const slot::Window& window, bool freeSpins, int landed) {
    EggCount eggs = countEggs(window, freeSpins, landed);
    if (freeSpins)
        eggs.jackpot +=
            static_cast<int>(std::ranges::count_if(kFixedEggReels, [&](int reel) { return reel >= landed; }));
    return eggs;
}

// In line bets; the party's nine count as ten.
constexpr Money eggMoney(int eggs, bool party) {
    const int counted = kTiers.effectiveCount(std::clamp(eggs, 0, 10), party);
    return kEggMoney[static_cast<std::size_t>(counted)] * kEggMoneyLines;
}

constexpr int freeSpinsFor(int scatters) {
    if (scatters < kScatterThreshold) return 0;
    return kFreeSpinAward[static_cast<std::size_t>(std::min(scatters, 5) - 1)];
}

// Where the reels will rest once the holds have carried the later reels on. The hold starts when reel 3 or
// reel 4 has landed with six jackpot eggs or more on the reels so far; jackpot eggs alone count, as they do
// for the hold itself, so that steering judges the window that lands.
template <class StripsLike>
slot::Stops predictHolds(const StripsLike& strips, slot::Stops rests, bool freeSpins) {
    const auto windowOf = [&](const slot::Stops& stops) {
        slot::Window window(kReels, kRows);
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row)
                window[reel][row] = strips[reel][slot::wrap(stops[reel] + row, kStripLength)];
        }
        return window;
    };
    for (const int landed : {3, 4}) {
        if (countLanded(windowOf(rests), freeSpins, landed).jackpot < kHoldingEggs) continue;
        for (int reel = landed; reel < kReels; ++reel)
            rests[reel] = slot::wrap(rests[reel] + kHoldSteps, kStripLength);
    }
    return rests;
}

// The count-up's step: a power of ten below what is left, one less when it would leave less than itself.
constexpr Money countUpStep(Money remaining) {
    Money step = 1;
    while (step * 10 <= remaining) step *= 10;
    if (step >= 10 && remaining - step < step) step /= 10;
    return step;
}

// The egg money and jackpot count in steps of a fiftieth, a three-hundredth with a tier, at least 1.
constexpr Money eggCountStep(Money amount, bool tier) {
    return std::max<Money>(amount / (tier ? 300 : 50), 1);
}

}  // namespace zerorodev
