// Pirate: 25 lines over three rows and strips of 26. A treasure map in the window gives a respin with three
// to five wilds fixed on the reels; a line wild may turn a middle reel wild; three scatters give seven free
// spins on their own strips, in which four wanted posters multiply their pirates' line wins; and a cannon may
// multiply any spin's win.
#pragma once

#include <array>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace pirate {

enum Symbol {
    Wild = 1,  // five on a line win the jackpot
    Scatter,
    TreasureMap,   // put in at a spin's start, never on a strip as printed
    TreasureWild,  // the fixed wilds and the line wild
    Emblem,
    Pirate1,
    Pirate2,
    Pirate3,
    Pirate4,
    Parrot,
    Gun,
    Telescope,
    Hook,
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 26;
constexpr int kScatterThreshold = 3;
constexpr int kBonusFreeSpins = 7;
constexpr int kPirates = 4;
constexpr int kMaxPosterMultiplier = 5;
constexpr int kStartPosterMultiplier = 2;
// The highest symbol whose run of two is shown as a win.
constexpr int kPairMaxSymbol = Emblem;
// Where every strip has its hook, which the treasure map takes.
constexpr int kTreasureEntry = 3;

using Table = slot::StripTable<kReels, kStripLength>;

// clang-format off
inline constexpr Table kBaseStrips{{
    {1, 12, 7, 13, 8, 11, 13, 8, 12, 9, 10, 6, 9, 10, 11, 9, 5, 5, 5, 7, 11, 12, 6, 7, 8, 10},
    {1, 7, 10, 13, 8, 9, 13, 10, 11, 2, 6, 11, 2, 7, 5, 5, 5, 6, 12, 11, 6, 12, 7, 8, 9, 13},
    {1, 11, 6, 13, 10, 7, 9, 2, 12, 13, 7, 8, 2, 10, 5, 5, 5, 9, 8, 12, 13, 6, 10, 11, 6, 12},
    {1, 8, 9, 13, 12, 6, 7, 11, 2, 10, 12, 9, 2, 9, 10, 6, 7, 11, 2, 5, 5, 5, 13, 8, 12, 13},
    {1, 8, 6, 13, 9, 10, 7, 8, 11, 12, 11, 13, 7, 8, 6, 7, 9, 10, 12, 10, 5, 5, 5, 13, 11, 9},
}};
// No scatters.
inline constexpr Table kBonusStrips{{
    {1, 9, 12, 13, 10, 5, 5, 5, 12, 7, 9, 12, 10, 13, 11, 6, 8, 10, 11, 8, 9, 6, 7, 13, 8, 11},
    {1, 6, 7, 13, 12, 8, 10, 11, 7, 5, 5, 5, 8, 12, 9, 13, 8, 9, 6, 13, 8, 10, 9, 6, 10, 7},
    {1, 7, 8, 13, 11, 12, 10, 11, 6, 9, 13, 7, 8, 10, 6, 8, 12, 5, 5, 5, 6, 11, 9, 10, 7, 13},
    {1, 8, 9, 13, 6, 7, 10, 13, 6, 11, 8, 7, 10, 12, 9, 11, 12, 8, 9, 5, 5, 5, 10, 11, 6, 12},
    {1, 12, 6, 13, 7, 12, 7, 8, 11, 6, 13, 11, 12, 9, 10, 9, 11, 5, 5, 5, 10, 7, 8, 9, 13, 6},
}};
// Shown at stop 0 when the machine opens and when a mode starts; never spun.
inline constexpr Table kOpeningStrips{{
    {1, 1, 1, 7, 7, 1, 6, 4, 7, 9, 10, 11, 8, 10, 4, 11, 7, 6, 5, 7, 8, 9, 10, 6, 4, 11},
    {5, 5, 5, 7, 7, 1, 8, 7, 9, 11, 4, 11, 6, 7, 11, 2, 5, 11, 7, 6, 8, 10, 4, 2, 10, 5},
    {2, 2, 2, 7, 7, 1, 3, 5, 11, 3, 4, 5, 6, 11, 9, 5, 6, 7, 8, 2, 4, 8, 9, 10, 2, 11},
    {4, 4, 4, 7, 7, 7, 2, 5, 11, 8, 4, 6, 9, 11, 6, 10, 8, 2, 4, 5, 11, 7, 2, 11, 5, 10},
    {3, 3, 3, 7, 7, 1, 7, 1, 11, 4, 8, 7, 11, 9, 4, 5, 8, 4, 11, 5, 6, 10, 7, 6, 11, 9},
}};
// clang-format on
constexpr Table bonusOpeningStrips() {
    Table table = kOpeningStrips;
    constexpr std::array<int, 3> kPirates{Pirate1, Pirate2, Pirate3};
    for (int entry = 0; entry < 3; ++entry) table[2][entry] = kPirates[entry];
    return table;
}
inline constexpr Table kBonusOpeningStrips = bonusOpeningStrips();

// What decides the strips in play.
struct StripState {
    bool bonus = false;
    bool respin = false;    // no scatters: they become hooks
    int treasureReel = -1;  // the reel whose hook at kTreasureEntry is a treasure map; -1 for none

    bool operator==(const StripState&) const = default;
};

constexpr Table stripsFor(const StripState& state) {
    Table table = state.bonus ? kBonusStrips : kBaseStrips;
    if (state.respin) {
        for (auto& strip : table) {
            for (int& symbol : strip) {
                if (symbol == Scatter) symbol = Hook;
            }
        }
    } else if (state.treasureReel >= 0 && table[state.treasureReel][kTreasureEntry] == Hook) {
        table[state.treasureReel][kTreasureEntry] = TreasureMap;
    }
    return table;
}

// Multiples of the line bet for runs of two to five.
inline constexpr slot::PayTable kPays{
    {Wild, {2, 20, 60, 200}},   {TreasureWild, {2, 20, 60, 200}},
    {Emblem, {1, 15, 45, 150}}, {Pirate1, {0, 12, 36, 120}},
    {Pirate2, {0, 8, 24, 80}},  {Pirate3, {0, 6, 18, 60}},
    {Pirate4, {0, 5, 15, 50}},  {Parrot, {0, 4, 12, 40}},
    {Gun, {0, 3, 9, 30}},       {Telescope, {0, 2, 6, 20}},
    {Hook, {0, 1, 3, 10}},
};

// The better of a substituted run and a run of one wild; a tie goes to the substituted one. Scatters and
// treasure maps end a run.
inline constexpr slot::LineRules kLineRules{
    .wilds = {Wild, TreasureWild},
    .stoppers = {Scatter, TreasureMap},
    .wildRun = slot::WildRun::SameWild,
};

// Five jackpot wilds on a line win the jackpot and pay nothing there; at a jackpot party four leading ones
// do.
struct LinePays {
    constexpr Money operator()(const slot::Run& run, slot::Line line) const {
        if (run.symbol == Wild && run.count >= kReels - 1 && slot::isJackpotLine(line, party, Wild)) return 0;
        return kPays(run, line);
    }

    bool party = false;
};

inline slot::Run readLine(slot::Line line, bool party) {
    return slot::evaluateLine(line, kLineRules, LinePays{party});
}

// Shown with its cells lit, whatever it pays: three or more, or two of a symbol up to the emblem.
constexpr bool isShown(const slot::Run& run) {
    return run.count >= 3 || (run.count == 2 && run.symbol <= kPairMaxSymbol);
}

constexpr bool isPirate(int symbol) { return symbol >= Pirate1 && symbol <= Pirate4; }

// The cannon multiplies a win from 50 line bets (30 in the bonus) up to 300.
constexpr bool cannonMayFire(Money linesAndPosters, Money lineBet, bool bonus) {
    const Money from = (bonus ? 30 : 50) * lineBet;
    return linesAndPosters >= from && linesAndPosters < 300 * lineBet;
}
inline constexpr std::array<int, 15> kCannonTable{2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4};

// The chances of a mode.
struct Chances {
    std::array<int, 10> wildFixCount;
    int treasureChance;
    int lineWildChance;
    int cannonChance;
};
inline constexpr Chances kNormalChances{{3, 3, 3, 3, 3, 4, 4, 4, 4, 5}, 2, 22, 1};
inline constexpr Chances kBonusChances{{5, 5, 5, 3, 3, 4, 4, 4, 4, 5}, 1, 5, 1};

inline constexpr slot::Moduli kModuli{.hitUp = 96, .hitDown = 67, .freeSpinUp = 1714, .freeSpinDown = 59};

}  // namespace pirate
