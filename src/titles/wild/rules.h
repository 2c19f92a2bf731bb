// WildSlot: 20 lines on which every wild is a multiplier. A line is multiplied by the sum of its wilds.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace wild {

// In the tables below Wild marks a wild's place; on the reels it has become one of the MultiplierWilds.
enum Symbol { Wild = 1, Scatter, TripleSeven, Seven, Bell, TripleBar, DoubleBar, Bar, Lemon, Apple, Cherry };
enum MultiplierWild { kWildBase = 20, Wild1 = 21, Wild2 = 22, Wild4 = 24, Wild8 = 28 };

constexpr bool isWild(int symbol) { return symbol > kWildBase; }
// 0 for any other symbol.
constexpr int multiplierOf(int symbol) { return isWild(symbol) ? symbol - kWildBase : 0; }

using StripSet = slot::StripTable<5, 26>;

inline constexpr StripSet kNormalStrips{{
    {1, 10, 9, 2, 5, 3, 11, 7, 4, 9, 5, 3, 10, 9, 6, 7, 2, 3, 8, 4, 7, 6, 4, 11, 8, 6},
    {1, 8, 9, 4, 5, 7, 4, 5, 10, 8, 2, 9, 3, 11, 7, 6, 10, 7, 11, 8, 10, 6, 5, 2, 6, 3},
    {1, 7, 3, 2, 9, 5, 7, 11, 5, 6, 8, 7, 4, 6, 8, 10, 2, 8, 11, 10, 3, 4, 11, 6, 9, 2},
    {1, 2, 10, 9, 11, 4, 10, 5, 9, 3, 6, 8, 9, 4, 11, 6, 7, 4, 8, 5, 3, 10, 6, 2, 7, 5},
    {1, 7, 9, 11, 5, 7, 2, 8, 3, 6, 10, 8, 11, 10, 3, 5, 6, 7, 2, 5, 8, 4, 3, 4, 9, 11},
}};

// While the door rises at the end of wild mode.
inline constexpr StripSet kClosingStrips{{
    {1, 10, 9, 11, 5, 3, 11, 7, 4, 9, 5, 3, 10, 9, 6, 7, 11, 3, 8, 4, 7, 6, 4, 11, 8, 6},
    {1, 8, 9, 4, 5, 7, 4, 5, 10, 8, 11, 9, 3, 11, 7, 6, 10, 7, 11, 8, 10, 6, 5, 11, 6, 3},
    {1, 7, 3, 2, 9, 5, 4, 11, 5, 6, 8, 7, 4, 6, 8, 10, 2, 8, 11, 10, 3, 4, 11, 6, 9, 2},
    {1, 11, 10, 9, 11, 4, 10, 5, 9, 3, 6, 8, 9, 4, 11, 6, 7, 4, 8, 5, 3, 10, 6, 11, 7, 5},
    {1, 7, 9, 11, 5, 7, 11, 8, 3, 6, 10, 8, 11, 10, 3, 5, 6, 7, 11, 5, 8, 4, 3, 4, 9, 11},
}};

constexpr int kMiddleReel = 2;

inline constexpr StripSet kWildModeStrips = [] {
    StripSet strips = kClosingStrips;
    strips[kMiddleReel].fill(Wild);
    return strips;
}();

// On show until the first spin.
inline constexpr StripSet kInitialStrips{{
    {8, 6, 28, 10, 9, 2, 5, 3, 11, 7, 4, 9, 5, 3, 10, 9, 6, 7, 2, 3, 8, 4, 7, 6, 4, 11},
    {6, 3, 24, 8, 9, 4, 5, 7, 4, 5, 10, 8, 2, 9, 3, 11, 7, 6, 10, 7, 11, 8, 10, 6, 5, 2},
    {9, 2, 22, 7, 3, 2, 9, 5, 4, 11, 5, 6, 8, 7, 4, 6, 8, 10, 2, 8, 11, 10, 3, 4, 11, 6},
    {7, 5, 21, 2, 10, 9, 11, 4, 10, 5, 9, 3, 6, 8, 9, 4, 11, 6, 7, 4, 8, 5, 3, 10, 6, 2},
    {9, 11, 28, 7, 9, 11, 5, 7, 2, 8, 3, 6, 10, 8, 11, 10, 3, 5, 6, 7, 2, 5, 8, 4, 3, 4},
}};

// Five wilds win the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Wild, {2, 30, 90, 0}},   {TripleSeven, {2, 15, 45, 150}}, {Seven, {2, 12, 36, 120}},
    {Bell, {1, 10, 30, 100}}, {TripleBar, {0, 8, 24, 80}},     {DoubleBar, {0, 6, 18, 60}},
    {Bar, {0, 4, 12, 40}},    {Lemon, {0, 3, 9, 30}},          {Apple, {0, 2, 6, 20}},
    {Cherry, {0, 1, 3, 10}},
};

inline constexpr slot::Moduli kModuli{.freeSpinUp = 1871, .freeSpinDown = 64};

// A wild of any multiplier pays as the wild's row; the multipliers come on top.
constexpr Money payOf(int symbol, int count) { return kPays.pay(isWild(symbol) ? Wild : symbol, count); }

constexpr int freeSpinsFor(int scatters) { return scatters < 4 ? 0 : scatters == 4 ? 3 : 6; }

// Dealt to the wilds in this order, round and round.
inline constexpr std::array kMultipliers{8, 1, 2, 1, 4, 2, 1, 4, 2, 1, 2, 2, 1,
                                         2, 8, 1, 2, 1, 2, 1, 4, 1, 2, 4, 1, 2};
constexpr int kMultiplierCount = kMultipliers.size();

constexpr int multiplierAt(int position) { return kMultipliers[position % kMultiplierCount]; }

// Reel by reel, from that position of the table on.
constexpr StripSet dealMultipliers(StripSet strips, int position) {
    for (auto& strip : strips) {
        for (int& symbol : strip) {
            if (symbol == Wild) symbol = kWildBase + multiplierAt(position++);
        }
    }
    return strips;
}

// A spin moves the table on by the wilds in the first three stops of every strip.
constexpr int positionAfterSpin(const StripSet& strips, int position) {
    for (const auto& strip : strips)
        position += static_cast<int>(std::count(strip.begin(), strip.begin() + 3, Wild));
    return position % kMultiplierCount;
}

// Whether the line's leading wilds stand in for the symbol after them, or stay a run of wilds.
constexpr bool substitutes(slot::Line line, int wilds, bool party) {
    if (wilds == slot::kLineLength || line[wilds] == Scatter) return false;
    const int symbol = line[wilds];
    const auto goesOn = [&] { return line[wilds + 1] == symbol || isWild(line[wilds + 1]); };
    switch (wilds) {
        case 2: return symbol != Cherry || goesOn();
        case 3: return symbol <= Bell || (symbol <= Lemon && goesOn());
        case 4: return symbol <= Bell && !party;
        default: return true;
    }
}

// A run of wilds has the symbol Wild.
constexpr slot::Run readLine(slot::Line line, bool party) {
    const int wilds = static_cast<int>(std::ranges::find_if_not(line, isWild) - line.begin());
    slot::Run run{.symbol = substitutes(line, wilds, party) ? line[wilds] : Wild};
    int sum = 0;
    for (; run.count < slot::kLineLength && (line[run.count] == run.symbol || isWild(line[run.count]));
         ++run.count)
        sum += multiplierOf(line[run.count]);
    run.multiplier = std::max(sum, 1);
    run.pay = payOf(run.symbol, run.count);
    return run;
}

constexpr bool isJackpot(const slot::Run& run, bool party) {
    return run.symbol == Wild && run.count >= slot::kLineLength - party;
}

inline slot::LineWins readLines(const slot::Window& window, slot::PayLines lines, bool party) {
    slot::LineWins wins;
    for (int line = 0; line < std::ssize(lines); ++line) {
        const slot::Run run = readLine(slot::LineSymbols(window, lines[line]), party);
        if (run.pay > 0 || isJackpot(run, party)) wins.add(line, run);
    }
    return wins;
}

}  // namespace wild
