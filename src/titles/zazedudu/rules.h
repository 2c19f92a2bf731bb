// Zazedudu: 25 lines, wilds that are dealt their multipliers anew for every spin, and totems that turn into
// wolves.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/wild_factors.h"

namespace zazedudu {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Wolf1,
    Wolf2,
    Wolf3,
    Totem1,
    Totem2,
    Totem3,
    Totem4,
    Totem5,
    Totem6,
    Trigger,
    Wild = slot::kFirstWild,
    WildX2 = 102,
    WildX3,
    WildX4,
};

constexpr int kWolves = 3;
constexpr int kTotemTriggers = 2;
constexpr int kFreeSpinAward = 3;

// From the top down, which is also the order in which the wilds are dealt their multipliers.
inline constexpr slot::FactorStrips kBaseTable{{
    {1, 9, 7, 12, 10, 3, 9, 10, 100, 3, 4, 11, 8, 5, 6, 4, 5, 6, 11, 7, 8, 4, 9, 11, 6, 5},
    {1, 7, 4, 5, 9, 7, 11, 3, 8, 4, 6, 100, 3, 11, 4, 10, 5, 8, 9, 5, 6, 100, 8, 9, 3, 10},
    {1, 4, 5, 2, 3, 4, 5, 6, 9, 3, 4, 9, 5, 10, 2, 6, 10, 11, 7, 8, 11, 100, 6, 7, 8, 3},
    {1, 3, 11, 4, 5, 10, 2, 5, 6, 11, 8, 4, 9, 2, 6, 7, 3, 4, 5, 7, 10, 5, 2, 9, 100, 8},
    {1, 8, 3, 12, 6, 7, 100, 9, 10, 2, 6, 5, 10, 11, 4, 12, 7, 4, 3, 8, 2, 9, 11, 3, 5, 4},
}};
inline constexpr slot::FactorStrips kFreeSpinTable{{
    {1, 5, 5, 5, 4, 4, 4, 5, 100, 3, 3, 4, 5, 5, 3, 3, 3, 3, 100, 5, 5, 5, 100, 4, 5, 3},
    {1, 3, 3, 3, 4, 4, 4, 100, 5, 5, 5, 100, 5, 4, 3, 3, 100, 3, 4, 5, 5, 5, 100, 4, 4, 4},
    {1, 4, 4, 4, 5, 3, 4, 100, 5, 5, 5, 3, 3, 3, 100, 5, 4, 3, 3, 100, 5, 5, 4, 3, 3, 3},
    {1, 5, 5, 5, 4, 4, 4, 3, 4, 5, 5, 5, 100, 5, 3, 3, 3, 5, 4, 3, 3, 3, 100, 3, 3, 3},
    {1, 4, 4, 4, 3, 4, 5, 5, 5, 100, 5, 3, 3, 3, 5, 4, 3, 3, 3, 5, 5, 5, 3, 3, 3, 5},
}};

inline constexpr auto kShowcase = slot::stillStrips({{
    {Jackpot, Wolf1, Wolf2, Wolf3, Scatter},
    {Totem1, Totem2, Totem3, Totem4, Totem5},
    {Totem6, Wild, WildX2, WildX3, Trigger},
}});
inline constexpr auto kBonusShowcase = slot::stillStrips({{
    {Jackpot, WildX2, WildX3, WildX4, Jackpot},
    {Wolf1, Wolf1, Wolf1, Wolf1, Wolf1},
    {Wolf2, Wolf2, Wolf2, Wolf3, Wolf3},
}});

// 0 leaves a wild plain.
using slot::WildCycle;
inline constexpr WildCycle kWildCycleNormal{2, 0, 3, 0, 2, 2, 0, 3, 2, 0, 2, 2, 3, 0, 2, 2, 0, 0, 2, 0};
inline constexpr WildCycle kWildCycleFreeSpin{2, 0, 3, 0, 2, 0, 0, 3, 0, 2, 0, 0, 4, 0, 2, 0, 0, 2, 0, 3};

inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 14, 42, 140}}, {Wolf1, {0, 6, 18, 60}}, {Wolf2, {0, 5, 15, 50}}, {Wolf3, {0, 4, 12, 40}},
    {Totem1, {0, 3, 9, 30}},     {Totem2, {0, 3, 9, 30}}, {Totem3, {0, 3, 9, 30}}, {Totem4, {0, 1, 3, 10}},
    {Totem5, {0, 1, 3, 10}},     {Totem6, {0, 1, 3, 10}},
};

// The jackpot symbol pays as a wild does, but stands in for nothing.
inline constexpr slot::LineRules kLineRules{.wilds = {Wild, WildX2, WildX3, WildX4},
                                            .stoppers = Scatter,
                                            .family = slot::wildFamily,
                                            .multiplier = slot::wildFactor};

constexpr slot::FactorStrips dealWilds(bool freeSpin, int cycleStart) {
    return slot::inPlayOrder(slot::upgradeWilds(freeSpin ? kFreeSpinTable : kBaseTable, Wild,
                                                freeSpin ? kWildCycleFreeSpin : kWildCycleNormal,
                                                cycleStart));
}

inline constexpr slot::SymbolSet kTotems{Totem1, Totem2, Totem3, Totem4, Totem5, Totem6};

// The cells that become wolves: with enough triggers, those and every totem.
inline std::vector<slot::Cell> changingCells(const slot::Window& window) {
    if (window.count(Trigger) < kTotemTriggers) return {};
    return window.find({Totem1, Totem2, Totem3, Totem4, Totem5, Totem6, Trigger});
}

}  // namespace zazedudu
