// Zedi Dare: sevens, bars and gold coins on five columns of five cells that spin one by one, with 30 lines on
// the middle three rows. A line pays its symbol, or any seven or any bar if that pays more; 2x wilds add up
// their multipliers. Coins pay by their count, win free spins from five and the jackpot at ten.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace zedidare {

enum Symbol {
    Blank = 0,
    Coin = 2,
    GoldSeven = 3,
    SilverSeven = 4,
    AnySeven = 5,  // a class of the pay table, never on the strips
    TripleBar = 6,
    DoubleBar = 7,
    SingleBar = 8,
    AnyBar = 9,  // the same
    Wild = 100,
    Wild1x = 101,
    Wild2x = 102,
    Wild3x = 103,
};

constexpr int kReels = 5;
constexpr int kRows = 5;  // rows 1 to 3 are the pay rows
constexpr int kFirstPayRow = 1;
constexpr int kLastPayRow = 3;
constexpr int kStripLength = 40;
using StripTable = slot::StripTable<kReels, kStripLength>;

// Play order: a column resting at p shows position p + r in row r.
// clang-format off
inline constexpr StripTable kStrips{{
    {7, 0, 2, 0, 2, 0, 8, 0, 6, 0, 3, 0, 8, 0, 2, 0, 6, 0, 7, 0, 8, 0, 2, 0, 6, 0, 7, 0, 4, 0, 3, 0, 7, 0, 4, 0, 3, 0, 8, 0},
    {7, 0, 2, 0, 2, 0, 8, 0, 6, 0, 3, 0, 8, 0, 2, 0, 102, 0, 7, 0, 8, 0, 2, 0, 6, 0, 7, 0, 4, 0, 3, 0, 6, 0, 4, 0, 102, 0, 8, 0},
    {7, 0, 2, 0, 2, 0, 8, 0, 6, 0, 4, 0, 8, 0, 2, 0, 6, 0, 7, 0, 8, 0, 2, 0, 6, 0, 7, 0, 4, 0, 3, 0, 6, 0, 4, 0, 3, 0, 8, 0},
    {7, 0, 2, 0, 2, 0, 8, 0, 6, 0, 3, 0, 7, 0, 2, 0, 102, 0, 7, 0, 8, 0, 2, 0, 6, 0, 7, 0, 4, 0, 3, 0, 6, 0, 4, 0, 102, 0, 8, 0},
    {7, 0, 2, 0, 2, 0, 8, 0, 6, 0, 3, 0, 4, 0, 2, 0, 6, 0, 7, 0, 8, 0, 2, 0, 6, 0, 7, 0, 4, 0, 3, 0, 6, 0, 4, 0, 3, 0, 8, 0},
}};

// Shown until the first spin.
inline constexpr StripTable kOpeningStrips{{
    {0, 6, 0, 2, 0, 8, 0, 6, 0, 3, 0, 8, 0, 2, 0, 6, 0, 7, 0, 8, 0, 2, 0, 6, 0, 7, 0, 4, 0, 3, 0, 7, 0, 4, 0, 3, 0, 8, 0, 7},
    {0, 2, 0, 3, 0, 8, 0, 6, 0, 3, 0, 8, 0, 2, 0, 102, 0, 7, 0, 8, 0, 2, 0, 6, 0, 7, 0, 4, 0, 3, 0, 6, 0, 4, 0, 102, 0, 8, 0, 7},
    {0, 7, 0, 2, 0, 8, 0, 6, 0, 4, 0, 8, 0, 2, 0, 6, 0, 7, 0, 8, 0, 2, 0, 6, 0, 7, 0, 4, 0, 3, 0, 6, 0, 4, 0, 3, 0, 8, 0, 7},
    {0, 2, 0, 4, 0, 8, 0, 6, 0, 3, 0, 7, 0, 2, 0, 102, 0, 7, 0, 8, 0, 2, 0, 6, 0, 7, 0, 4, 0, 3, 0, 6, 0, 4, 0, 102, 0, 8, 0, 7},
    {0, 8, 0, 2, 0, 8, 0, 6, 0, 3, 0, 4, 0, 2, 0, 6, 0, 7, 0, 8, 0, 2, 0, 6, 0, 7, 0, 4, 0, 3, 0, 6, 0, 4, 0, 3, 0, 8, 0, 7},
}};
// clang-format on

// The 30-line table, one row up: the lines cross the pay rows only.
inline constexpr auto kLines = [] {
    std::array<slot::PayLine, slot::kLines30.size()> lines{};
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (int reel = 0; reel < kReels; ++reel)
            lines[line][reel] = slot::kLines30[line][reel] + kFirstPayRow;
    }
    return lines;
}();

// Multiples of the line bet for two to five of a symbol or class.
inline constexpr slot::PayTable kPays{
    {GoldSeven, {5, 17, 51, 170}}, {SilverSeven, {5, 15, 45, 150}}, {AnySeven, {0, 5, 15, 50}},
    {TripleBar, {0, 10, 30, 100}}, {DoubleBar, {0, 9, 27, 90}},     {SingleBar, {0, 7, 21, 70}},
    {AnyBar, {0, 2, 6, 20}},
};

inline constexpr slot::SymbolSet kWilds{Wild, Wild2x, Wild3x};
inline constexpr slot::SymbolSet kMultipliers{Wild2x, Wild3x};
inline constexpr slot::SymbolSet kNoPay{Coin, Blank};
inline constexpr slot::SymbolSet kSevensAndWilds{GoldSeven, SilverSeven, Wild1x, Wild2x};
inline constexpr slot::SymbolSet kBarsAndWilds{TripleBar, DoubleBar, SingleBar, Wild1x, Wild2x};
// What the seven chance counts.
inline constexpr slot::SymbolSet kChanceSevens{GoldSeven, SilverSeven, Wild2x};

// Line bets for one to ten coins in the pay rows, and the free spins that they win.
inline constexpr std::array<Money, 10> kCoinAwards{50, 100, 200, 360, 500, 750, 1000, 1400, 2000, 3000};
inline constexpr std::array<int, 10> kFreeSpins{0, 0, 0, 0, 5, 5, 5, 8, 8, 10};
constexpr int kScatterThreshold = 5;
constexpr int kJackpotCoins = 10;
constexpr int kPartyJackpotCoins = 9;
// Outside free spins fewer coins than this pay nothing.
constexpr int kPayingCoins = 5;

inline constexpr slot::Moduli kModuli{.hitUp = 73, .hitDown = 65, .freeSpinUp = 1762, .freeSpinDown = 60};

// One line's reading: the symbol or class that it pays, its count, the pay before the multiplier, and the
// multiplied pay, all in line bets.
struct LinePay {
    int symbol = Blank;
    int count = 0;
    Money base = 0;
    Money pay = 0;

    bool operator==(const LinePay&) const = default;
};

// A line is read through the machine's own lists: `Lists` answers checkInNoPaySymbolList,
// checkInWildSymbolList and checkInMultiplySymbolList.

// The multipliers of a run's symbols add up; a run with none pays as it is.
template <class Lists>
constexpr Money multiplied(Money base, slot::Line run) {
    int multiplier = 0;
    for (const int symbol : run) multiplier += Lists::checkInMultiplySymbolList(symbol) ? symbol % 100 : 0;
    return multiplier > 0 ? base * multiplier : base;
}

// The line's own symbol, leading wilds standing for the first other one, which also stops them counting as
// multipliers.
template <class Lists>
constexpr LinePay exactReading(slot::Line line) {
    std::array<int, slot::kLineLength> symbols{};
    std::ranges::copy(line, symbols.begin());
    int count = 1;
    for (; count < slot::kLineLength; ++count) {
        const int next = symbols[count];
        if (Lists::checkInNoPaySymbolList(next)) break;
        if (Lists::checkInWildSymbolList(symbols[0]) && !Lists::checkInWildSymbolList(next))
            symbols[0] = next;
        if (next != symbols[0] && !Lists::checkInWildSymbolList(next)) break;
    }
    LinePay reading{.symbol = symbols[0], .count = count};
    if (count < 2) return reading;
    reading.base = kPays.pay(symbols[0], count);
    reading.pay = multiplied<Lists>(reading.base, slot::Line(symbols).first(count));
    return reading;
}

// Any seven, or else any bar; every wild in the run multiplies.
template <class Lists>
constexpr LinePay classReading(slot::Line line) {
    const auto leading = [&](const slot::SymbolSet& set) {
        int count = 0;
        while (count < slot::kLineLength && set.contains(line[count])) ++count;
        return count;
    };
    LinePay reading{.symbol = AnySeven, .count = leading(kSevensAndWilds)};
    if (reading.count < 2) reading = {.symbol = AnyBar, .count = leading(kBarsAndWilds)};
    if (reading.count < 2) return {};
    reading.base = kPays.pay(reading.symbol, reading.count);
    reading.pay = multiplied<Lists>(reading.base, line.first(reading.count));
    return reading;
}

// The class reading only when it pays more before the multipliers.
template <class Lists>
constexpr LinePay evaluateLine(slot::Line line) {
    const LinePay exact = exactReading<Lists>(line);
    const LinePay byClass = classReading<Lists>(line);
    return byClass.base > exact.base ? byClass : exact;
}

// A line is shown when it pays, and when five of it pay nothing.
constexpr bool isShown(const LinePay& reading) {
    return reading.base > 0 || reading.count == slot::kLineLength;
}

inline int payRowCoins(const slot::Window& window, int reels = kReels) {
    int coins = 0;
    for (int reel = 0; reel < reels; ++reel) {
        for (int row = kFirstPayRow; row <= kLastPayRow; ++row) coins += window[reel][row] == Coin;
    }
    return coins;
}

inline int payRowCount(const slot::Window& window, const slot::SymbolSet& symbols, int reel) {
    int count = 0;
    for (int row = kFirstPayRow; row <= kLastPayRow; ++row) count += symbols.contains(window[reel][row]);
    return count;
}

constexpr bool isJackpot(int coins, bool party) {
    return coins >= kJackpotCoins || (party && coins >= kPartyJackpotCoins);
}

// Outside free spins only five coins and more pay.
constexpr Money coinAward(int coins, bool freeSpins) {
    if (coins < 1 || (coins < kPayingCoins && !freeSpins)) return 0;
    return kCoinAwards[std::min<std::size_t>(coins, kCoinAwards.size()) - 1];
}

constexpr int freeSpinsFor(int coins) {
    return coins < 1 ? 0 : kFreeSpins[std::min<std::size_t>(coins, kFreeSpins.size()) - 1];
}

// How many frames a coin award takes to count up, by the total bets that it is worth.
constexpr int countUpFrames(Money award, Money totalBet) {
    const Money bets = totalBet > 0 ? award / totalBet : 0;
    if (bets < 1) return 60;
    if (bets < 5) return 180;
    if (bets < 12) return 300;
    if (bets < 50) return 600;
    if (bets < 1000) return 900;
    return 1000;
}

// Never 0, so that the count always ends.
constexpr Money countUpStep(Money award, Money totalBet) {
    return std::max<Money>(award / countUpFrames(award, totalBet), 1);
}

}  // namespace zedidare
