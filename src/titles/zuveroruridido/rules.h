// Zuvero Ruridido: five reels of 40 symbols, three rows and 25 lines. Runs of jackpot diamonds from the first
// reel win three jackpot tiers, a diamond multiplier on the first reel multiplies its lines and jackpots, and
// three or more scatters start free spins on strips of their own, where that diamond is worth 3x to 5x.
#pragma once

#include <algorithm>
#include <array>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace zuveroruridido {

enum Symbol {
    Blank = 0,
    JackpotDiamond = 1,
    Scatter = 2,
    High = 3,
    Clutch = 4,
    Watch = 5,
    Shoes = 6,
    Earring = 7,
    LowA = 8,
    LowK = 9,
    LowQ = 10,
    LowJ = 11,
    Wild = 100,
    LastWild = 104,  // 101 to 104 are wilds that no strip holds
    DiamondBase = 200,
    Diamond2 = 202,  // the multiplier diamonds 202 to 205, on the first reel only
    Diamond5 = 205,
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 40;
constexpr int kNormalDiamond = 2;
using StripTable = slot::StripTable<kReels, kStripLength>;

constexpr bool isWild(int symbol) { return symbol >= Wild && symbol <= LastWild; }
constexpr bool isDiamond(int symbol) { return symbol >= Diamond2 && symbol <= Diamond5; }
constexpr bool isJackpotCell(int symbol) { return symbol == JackpotDiamond || isDiamond(symbol); }
// The wilds 102 to 104 and the diamonds multiply by their id modulo 100; nothing else does.
constexpr int multiplierOf(int symbol) {
    return (symbol >= Wild + 2 && symbol <= LastWild) || isDiamond(symbol) ? symbol % 100 : 0;
}
constexpr int diamondOf(int multiple) { return DiamondBase + multiple; }

// The tables list each reel from the top down: strip position j holds entry (42 - j) mod 40, so a reel that
// rests at s shows entries 40 - s, 41 - s and 42 - s from the top.
constexpr int kFirstStoredEntry = 42;
// clang-format off
constexpr int W = Wild;
constexpr int D = Diamond2;
inline constexpr StripTable kStoredNormal1{{
    {1, 7, 9, 3, 10, D, 11, 9, 8, 6, W, 11, 10, 9, 5, W, 4, 5, 6, 3, 4, 10, 11, 8, 7, 2, 8, 7, 5, 6, 8, 7, 4, 9, 5, 11, 6, 4, 10, 3},
    {1, 10, 5, 3, 9, 10, 2, 7, 11, 8, W, 6, 4, 11, 5, W, 9, 7, 8, 3, 4, 10, 2, 11, 6, 8, 9, 5, 11, 8, 9, 3, 10, 4, 9, 7, 10, 6, 7, 11},
    {1, 4, 8, 3, 9, 7, 10, 9, 5, 11, W, 9, 10, 7, 11, 9, 8, 6, 4, 5, 10, 11, 6, 2, 7, 3, 11, 4, 8, 2, 11, 6, 9, 7, 10, 8, 5, 2, 3, 10},
    {1, 8, 3, 7, 11, 2, 5, 10, 9, 8, W, 5, 6, 9, 4, W, 6, 4, 10, 7, 6, 2, 3, 9, 11, 10, 9, 11, 6, 5, 10, 8, 7, 3, 8, 11, 3, 8, 4, 7},
    {1, 6, 11, 3, 6, 9, 2, 11, 8, 7, W, 4, 10, 9, 7, W, 5, 8, 6, 10, 5, 4, 7, 8, 3, 4, 1, 8, 9, 4, 5, 11, 5, 10, 7, 6, 11, 9, 10, 3},
}};
inline constexpr StripTable kStoredNormal2{{
    {1, 7, 9, 3, 10, D, 11, 9, 8, 6, W, 11, 10, 9, 5, W, 4, 5, 6, 3, 1, 10, 11, 8, 7, 2, 8, 7, 5, 1, 8, 7, 4, 9, 1, 11, 6, 4, 10, 3},
    {1, 10, 5, 3, 9, 1, 10, 7, 2, 8, W, 6, 4, 11, 5, W, 8, 7, 9, 3, 4, 10, 2, 11, 6, 8, 9, 5, 11, 1, 9, 3, 10, 4, 1, 7, 8, 6, 7, 11},
    {1, 4, 8, 9, 10, 1, 4, 3, 5, 11, W, 9, 10, 7, 11, W, 9, 6, 4, 5, 1, 11, 6, 2, 7, 3, 2, 4, 8, 1, 11, 6, 9, 7, 10, 8, 5, 2, 3, 10},
    {10, 8, 3, 7, 11, 2, 5, 10, 9, 8, W, 5, 6, 9, 4, W, 6, 4, 10, 7, 6, 2, 3, 9, 11, 10, 9, 11, 6, 5, 10, 8, 7, 3, 8, 11, 3, 8, 4, 7},
    {1, 6, 11, 3, 6, 9, 2, 11, 8, 7, W, 4, 10, 9, 7, W, 5, 8, 6, 10, 5, 4, 7, 8, 3, 4, 1, 8, 9, 4, 5, 11, 5, 10, 7, 6, 11, 9, 10, 3},
}};
// Their diamonds take the free spins' multiple when they are loaded.
inline constexpr StripTable kStoredFree1{{
    {1, 8, 5, 4, 10, D, 9, 11, 5, 3, W, 6, 11, 4, 6, W, 8, 7, 3, 9, W, 9, 10, 7, 1, 10, 8, 7, 5, 6, 8, 7, 4, 9, 5, 11, 6, 4, 10, 3},
    {1, 5, 10, 7, 8, 11, 3, 8, 6, 11, W, 3, 4, 9, 10, W, 5, 10, 9, 8, W, 7, 11, 3, 6, 6, 4, 5, 11, 1, 9, 3, 10, 4, 9, 7, 10, 6, 7, 11},
    {1, 11, 5, 10, 7, 5, 6, 8, 11, 6, W, 9, 8, 11, 4, W, 7, 9, 10, 3, W, 4, 3, 9, W, 5, 11, 4, 8, 7, 6, 4, 9, 7, 10, 8, 5, 11, 3, 10},
    {1, 7, 4, 6, 10, 3, 9, 10, 5, 8, W, 7, 6, 10, 9, W, 4, 5, 6, 11, W, 11, 8, 3, 5, 9, 5, 11, 6, 9, 10, 8, 7, 3, 8, 11, 3, 8, 4, 7},
    {1, 3, 7, 8, 11, 6, 10, 4, 8, 7, W, 10, 3, 7, 8, W, 11, 9, 5, 6, W, 5, 4, 6, 9, 4, 6, 8, 9, 4, 5, 11, 5, 10, 7, 6, 11, 9, 10, 3},
}};
inline constexpr StripTable kStoredFree2{{
    {1, 8, 5, 4, 10, D, 9, 11, 5, 3, W, 6, 11, 4, 6, W, 8, 7, 11, 3, W, 9, 10, 7, 9, 10, 8, 7, 5, 1, 8, 7, 4, 9, 11, D, 6, 4, 10, 3},
    {1, 5, 10, 7, 8, 1, 3, 8, 6, 11, W, 3, 4, 9, 10, W, 5, 4, 8, 3, W, 7, 11, 3, 6, 6, 9, 5, 11, 1, 9, 3, 10, 4, 9, 7, 10, 6, 7, 11},
    {1, 11, 5, 10, 7, 1, 6, 8, 3, 6, W, 9, 8, 11, 4, W, 7, 9, 10, 5, W, 4, 3, 9, W, 5, 11, 4, 8, 1, 6, 4, 9, 7, 10, 8, 5, 11, 3, 10},
    {11, 7, 4, 6, 10, 3, 9, 10, 5, 8, W, 7, 6, 10, 9, W, 4, 5, 6, 11, W, 11, 8, 3, 5, 9, 5, 11, 6, 9, 10, 8, 7, 3, 8, 11, 3, 8, 4, 7},
    {1, 3, 7, 8, 11, 6, 10, 4, 8, 7, W, 10, 3, 7, 8, W, 11, 9, 5, 6, W, 5, 4, 6, 9, 4, 6, 8, 9, 4, 5, 11, 5, 10, 7, 6, 11, 9, 10, 3},
}};
// What the reels scroll over while they start. The bonus sample's second entry on the first reel is the
// diamond that the free spins are about to play with.
inline constexpr StripTable kStoredSample{{
    {4, D, 8, 6, 10, D, 11, 9, 8, 6, W, 11, 10, 9, 5, W, 4, 5, 6, 3, W, 10, 11, 8, 7, 2, 8, 7, 5, 6, 8, 7, 4, 9, 5, 11, 6, 4, 10, 3},
    {5, 2, 9, 10, 9, 10, 2, 7, 11, 8, W, 6, 4, 11, 5, W, 9, 7, 8, 3, 4, 10, 2, 11, 6, 8, 9, 5, 11, 8, 9, 3, 10, 4, 9, 7, 10, 6, 7, 11},
    {W, 3, W, 8, 9, 7, 10, 9, 5, 11, W, 9, 10, 7, 11, W, 8, 6, 4, 5, W, 11, 6, 2, 7, 3, 11, 4, 8, 2, 11, 6, 9, 7, 10, 8, 5, 2, 3, 10},
    {6, 2, 10, 7, 11, 2, 5, 10, 9, 8, W, 5, 6, 9, 4, W, 6, 4, 10, 7, 6, 2, 3, 9, 11, 10, 9, 11, 6, 5, 10, 8, 7, 3, 8, 11, 3, 8, 4, 7},
    {7, 1, 11, 5, 6, 9, 2, 11, 8, 7, W, 4, 10, 9, 7, W, 5, 8, 6, 10, 5, 4, 7, 8, 3, 4, 1, 8, 9, 4, 5, 11, 5, 10, 7, 6, 11, 9, 10, 3},
}};
inline constexpr StripTable kStoredBonusSample{{
    {4, D, 8, 6, 10, D, 11, 9, 8, 6, W, 11, 10, 9, 5, W, 4, 5, 6, 3, W, 10, 11, 8, 7, 2, 8, 7, 5, 6, 8, 7, 4, 9, 5, 11, 6, 4, 10, 3},
    {5, W, 9, 10, 9, 10, 2, 7, 11, 8, W, 6, 4, 11, 5, W, 9, 7, 8, 3, 4, 10, 2, 11, 6, 8, 9, 5, 11, 8, 9, 3, 10, 4, 9, 7, 10, 6, 7, 11},
    {W, 3, W, 8, 9, 7, 10, 9, 5, 11, W, 9, 10, 7, 11, W, 8, 6, 4, 5, W, 11, 6, 2, 7, 3, 11, 4, 8, 2, 11, 6, 9, 7, 10, 8, 5, 2, 3, 10},
    {6, W, 10, 7, 11, 2, 5, 10, 9, 8, W, 5, 6, 9, 4, W, 6, 4, 10, 7, 6, 2, 3, 9, 11, 10, 9, 11, 6, 5, 10, 8, 7, 3, 8, 11, 3, 8, 4, 7},
    {7, 1, 11, 5, 6, 9, 2, 11, 8, 7, W, 4, 10, 9, 7, W, 5, 8, 6, 10, 5, 4, 7, 8, 3, 4, 1, 8, 9, 4, 5, 11, 5, 10, 7, 6, 11, 9, 10, 3},
}};
// clang-format on
constexpr int kBonusSampleDiamondEntry = 1;

constexpr StripTable played(const StripTable& stored) {
    return slot::readBackwards(stored, kFirstStoredEntry);
}
inline constexpr StripTable kNormal1 = played(kStoredNormal1);
inline constexpr StripTable kNormal2 = played(kStoredNormal2);
inline constexpr StripTable kFree1 = played(kStoredFree1);
inline constexpr StripTable kFree2 = played(kStoredFree2);
inline constexpr StripTable kSample = played(kStoredSample);

// The bonus sample in play order, with `diamond` in its second entry on the first reel.
constexpr StripTable bonusSample(int diamond) {
    StripTable stored = kStoredBonusSample;
    stored[0][kBonusSampleDiamondEntry] = diamond;
    return played(stored);
}

// The second set of each pair is drawn in a quarter of the normal spins and in three quarters of the free
// spins.
constexpr int kSecondNormalSetBelow = 25;
constexpr int kSecondFreeSetBelow = 75;
constexpr int strips(int draw, bool freeSpins) {
    return draw % 100 < (freeSpins ? kSecondFreeSetBelow : kSecondNormalSetBelow) ? 2 : 1;
}

// Rows per reel, 0 the bottom; the last four are this machine's own.
// clang-format off
inline constexpr std::array<slot::PayLine, 25> kLines{{
    {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0},
    {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {1, 2, 1, 0, 1},
    {1, 0, 1, 2, 1}, {2, 1, 1, 1, 2}, {0, 1, 1, 1, 0}, {2, 1, 2, 1, 2}, {0, 1, 0, 1, 0},
    {1, 1, 2, 1, 1}, {1, 1, 0, 1, 1}, {2, 2, 0, 2, 2}, {0, 0, 2, 0, 0}, {2, 0, 0, 0, 2},
    {0, 2, 2, 2, 0}, {2, 0, 2, 0, 2}, {0, 2, 0, 2, 0}, {2, 0, 1, 2, 1}, {0, 2, 1, 0, 1},
}};
// clang-format on

// Where each line's number stands: 0 to 11 down the left, 12 to 24 down the right.
inline constexpr std::array<int, 25> kLineSlots{4,  0,  8,  1,  9,  5,  6,  2,  10, 7,  16, 3, 11,
                                                12, 21, 17, 18, 13, 22, 14, 23, 15, 24, 19, 20};
constexpr int lineSlot(int line) {
    return line >= 0 && line < std::ssize(kLineSlots) ? kLineSlots[line] : -1;
}

// Multiples of the line bet for two to five. The diamonds pay as jackpot diamonds; a run of them that is
// a jackpot pays that instead.
inline constexpr slot::PayTable kPays{
    {JackpotDiamond, {2, 19, 57, 190}},
    {Wild, {2, 19, 57, 190}},
    {High, {0, 15, 45, 150}},
    {Clutch, {0, 13, 39, 130}},
    {Watch, {0, 11, 33, 110}},
    {Shoes, {0, 9, 27, 90}},
    {Earring, {0, 7, 21, 70}},
    {LowA, {0, 5, 15, 50}},
    {LowK, {0, 4, 12, 40}},
    {LowQ, {0, 3, 9, 30}},
    {LowJ, {0, 1, 3, 10}},
};

constexpr int familyOf(int symbol) {
    if (isDiamond(symbol)) return JackpotDiamond;
    return isWild(symbol) ? Wild : symbol;
}

// The better of the substituted run and the first symbol with the wilds after it, on their pay before the
// multiplier; a tie keeps the first. A wild followed by jackpot diamonds pays as the wild row and never as a
// jackpot.
inline constexpr slot::LineRules kLineRules{
    .wilds = {Wild, Wild + 1, Wild + 2, Wild + 3, LastWild},
    .stoppers = Scatter,
    .wildKeepsPrice = JackpotDiamond,
    .wildRun = slot::WildRun::AfterFirst,
    .family = familyOf,
    .multiplier = multiplierOf,
    .compare = slot::Compare::Plain,
};

// Jackpot tiers by the run of jackpot diamonds from reel 1; a diamond may lead it. Wilds never count.
constexpr int kLowestTier = 3;
constexpr int kTopTier = 5;
constexpr int kTierCount = 3;
// The framework's tier index, top first, and its fixed part in line bets.
constexpr int tierIndex(int tier) { return kTopTier - tier; }
inline constexpr std::array<Money, kTierCount> kTierLineBets{37'500, 6'250, 1'000};

constexpr int jackpotTier(const slot::Run& run, slot::Line line, bool party) {
    if (run.symbol != JackpotDiamond || !isJackpotCell(line[0])) return 0;
    const int diamonds = 1 + slot::leadingCount(line.subspan(1), JackpotDiamond);
    const int tier = std::min(run.count, diamonds);
    if (tier < kLowestTier) return 0;
    return party && tier == kTopTier - 1 ? kTopTier : tier;
}

// In line bets; a jackpot line pays its jackpot instead.
struct LinePrice {
    bool party = false;
    constexpr Money operator()(const slot::Run& run, slot::Line line) const {
        if (jackpotTier(run, line, party) > 0) return 0;
        return kPays.pay(familyOf(run.symbol), run.count);
    }
};

struct LineOutcome {
    slot::Run run;
    int tier = 0;     // 3 to 5, 0 for none
    int diamond = 1;  // the multiple of a diamond that leads the line

    // The cells it lights: a jackpot's diamonds, or the run.
    constexpr int cells() const { return tier > 0 ? std::min(tier, run.count) : run.count; }
    constexpr bool shown() const { return run.pay > 0 || tier > 0 || run.count == slot::kLineLength; }
};

inline LineOutcome evaluateLine(slot::Line line, bool party, const slot::LineRules& rules = kLineRules) {
    LineOutcome outcome{.run = slot::evaluateLine(line, rules, LinePrice{party})};
    outcome.tier = jackpotTier(outcome.run, line, party);
    if (isDiamond(line[0])) outcome.diamond = line[0] - DiamondBase;
    return outcome;
}

// Free spins and the diamond's multiple by the scatters anywhere in the window.
constexpr int kTriggeringScatters = 3;
constexpr int freeSpinsFor(int scatters) {
    if (scatters < kTriggeringScatters) return 0;
    return std::array{10, 15, 20}[std::min(scatters, 5) - kTriggeringScatters];
}
constexpr int diamondMultipleFor(int scatters) { return std::clamp(scatters, kTriggeringScatters, 5); }

// The frames over which a multiplier's extra is counted in, by its size in total bets.
constexpr int pumpingFrames(Money extra, Money totalBet) {
    const Money bets = totalBet > 0 ? extra / totalBet : 0;
    if (bets == 0) return 60;
    if (bets < 5) return 180;
    if (bets < 12) return 300;
    if (bets < 50) return 600;
    return bets < 1000 ? 900 : 1200;
}
constexpr Money pumpingStep(Money extra, Money totalBet) {
    return std::max<Money>(extra / pumpingFrames(extra, totalBet), 1);
}

// The framework's order: free spins up and down, then hits.
inline constexpr slot::Moduli kModuli{.hitUp = 85, .hitDown = 67, .freeSpinUp = 1629, .freeSpinDown = 56};

}  // namespace zuveroruridido
