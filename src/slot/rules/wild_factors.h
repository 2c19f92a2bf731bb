// What the machines whose wilds carry multipliers have in common: the wilds' ids, and the shape of the
// strips.
#pragma once

#include "slot/rules/pay_lines.h"
#include "slot/rules/strips.h"

namespace slot {

// Ids from here on are wilds; 102 to 110 multiply by 2 to 10.
constexpr int kFirstWild = 100;

constexpr int wildFactor(int symbol) {
    const int factor = symbol - kFirstWild;
    return factor >= 2 && factor <= 10 ? factor : 0;
}

// Wilds pay from the jackpot symbol's row.
constexpr int wildFamily(int symbol) { return symbol >= kFirstWild ? kJackpotSymbol : symbol; }

using FactorStrips = StripTable<kLineLength, 26>;

// Wilds that turn into multiplier wilds from spin to spin: each wild of the strips, reel by reel and in the
// table's order, gains the next entry of a cycle of 20 (0 leaves it plain), the cycle starting where the
// spin drew.
constexpr int kWildCycleLength = 20;
using WildCycle = std::array<int, kWildCycleLength>;

template <std::size_t Reels, std::size_t Length>
constexpr StripTable<Reels, Length> upgradeWilds(StripTable<Reels, Length> table, int wild,
                                                 const WildCycle& cycle, int start) {
    int cursor = start;
    for (auto& reel : table) {
        for (int& symbol : reel) {
            if (symbol == wild) symbol += cycle[cursor++ % kWildCycleLength];
        }
    }
    return table;
}

// A position of one reel's strip.
struct StripPlace {
    int reel = 0;
    int position = 0;
};

// The same for chosen places only: the i-th of them gains the cycle's entry `start` + i.
template <std::size_t Reels, std::size_t Length>
constexpr StripTable<Reels, Length> upgradeAt(StripTable<Reels, Length> table,
                                              std::span<const StripPlace> places, const WildCycle& cycle,
                                              int start) {
    int cursor = start;
    for (const StripPlace place : places)
        table[place.reel][place.position] += cycle[cursor++ % kWildCycleLength];
    return table;
}

// For a table that lists each reel from the top down, starting with the top row at stop 0.
constexpr FactorStrips inPlayOrder(const FactorStrips& table) { return readBackwards(table, 2); }

// Strips that are only shown, never spun: at stop 0 they look like `rows`, top row first.
constexpr FactorStrips stillStrips(const StripTable<3, kLineLength>& rows) {
    FactorStrips table{};
    for (std::size_t reel = 0; reel < table.size(); ++reel) {
        for (std::size_t k = 0; k < table[reel].size(); ++k) table[reel][k] = rows[k % rows.size()][reel];
    }
    return inPlayOrder(table);
}

}  // namespace slot
