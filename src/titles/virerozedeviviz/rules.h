// Vireroz'e Deviviz: 50 lines on six rows over strips of 120. A high symbol six rows tall; three scatters
// spin three wheels of line bets; three tridents turn into stacked trident wilds whose multipliers add up,
// for one free respin.
#pragma once

#include <array>
#include <span>

#include "core/money.h"
#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace virerozedeviviz {

enum Symbol {
    Jackpot = 1,
    Scatter,
    High,  // what the tall symbol's parts count as on the lines
    Mid1,
    Mid2,
    Mid3,
    Mid4,
    Low1,
    Low2,
    Low3,
    Low4,
    Trident,       // three or more give the respin; it ends a line
    HighTop = 30,  // the tall symbol's parts, from its top row down
    HighBottom = 35,
    Wild = 100,
    TridentX1 = 200,  // the trident wilds: four, three or two rows tall
    TridentX3 = 203,
    TridentX5 = 205,
};

constexpr int kReels = 5;
constexpr int kRows = 6;
constexpr int kStripLength = 120;
constexpr int kHighRows = HighBottom - HighTop + 1;
constexpr int kScatterThreshold = 3;
constexpr int kTridentsForRespin = 3;
// What a part of the tall symbol shows in its place when the rest of it would be cut off.
constexpr int kHighStandIn = Mid4;

constexpr bool isHigh(int symbol) { return symbol >= HighTop && symbol <= HighBottom; }
constexpr bool isTridentWild(int symbol) { return symbol >= TridentX1 && symbol <= TridentX5; }
// Rows from the part down to the tall symbol's bottom.
constexpr int rowsAboveBottom(int part) { return HighBottom - part; }

using Table = slot::StripTable<kReels, kStripLength>;

// The tables are kept as they were written: position j of a reel is entry (245 - j) mod 120.
constexpr int kFirstEntry = 245;
constexpr Table inPlayOrder(const Table& stored) { return slot::readBackwards(stored, kFirstEntry); }

// clang-format off
inline constexpr Table kBaseTable{{
    {1, 9, 9, 6, 6, 6, 6, 6, 6, 100, 100, 100, 2, 11, 11, 10, 10, 10, 10, 10, 10, 30, 31, 32, 33, 34, 35, 10, 1, 8, 8, 8, 8, 8, 8, 10, 10, 4, 4, 4, 4, 4, 4, 6, 6, 6, 9, 9, 9, 9, 9, 9, 100, 100, 9, 9, 2, 11, 11, 11, 11, 11, 11, 7, 7, 4, 4, 4, 7, 7, 7, 2, 9, 100, 100, 100, 5, 5, 5, 6, 6, 4, 10, 10, 2, 11, 11, 9, 9, 9, 9, 9, 9, 1, 8, 8, 11, 100, 100, 100, 5, 9, 4, 4, 7, 7, 7, 7, 7, 7, 2, 8, 8, 8, 5, 5, 5, 5, 5, 5},
    {1, 4, 4, 4, 4, 4, 4, 6, 6, 9, 11, 11, 11, 30, 31, 32, 33, 34, 35, 100, 100, 100, 10, 10, 4, 4, 4, 12, 9, 10, 10, 10, 10, 10, 10, 10, 6, 6, 100, 100, 100, 7, 7, 5, 5, 5, 9, 9, 9, 8, 8, 8, 8, 8, 8, 8, 100, 100, 100, 8, 8, 8, 8, 12, 11, 11, 11, 11, 11, 11, 7, 7, 1, 4, 4, 100, 100, 100, 7, 7, 7, 7, 7, 7, 7, 12, 100, 100, 100, 5, 5, 5, 5, 5, 5, 12, 9, 9, 9, 9, 9, 9, 100, 100, 100, 12, 10, 10, 11, 11, 5, 5, 1, 6, 6, 6, 6, 6, 6, 6},
    {1, 7, 7, 7, 7, 7, 7, 7, 12, 100, 100, 100, 9, 9, 2, 6, 8, 8, 8, 8, 8, 8, 8, 100, 100, 100, 7, 10, 10, 12, 9, 11, 11, 11, 11, 11, 11, 8, 8, 1, 5, 5, 5, 5, 5, 5, 9, 2, 6, 6, 4, 11, 11, 12, 4, 4, 4, 4, 4, 4, 10, 30, 31, 32, 33, 34, 35, 7, 7, 7, 10, 100, 100, 100, 11, 1, 10, 10, 10, 10, 10, 10, 10, 8, 8, 8, 8, 8, 8, 11, 12, 8, 5, 5, 5, 11, 2, 4, 4, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 2, 9, 9, 9, 9, 9, 9, 5, 5, 7, 8},
    {1, 5, 5, 5, 5, 5, 5, 5, 8, 8, 4, 4, 12, 11, 11, 11, 11, 11, 11, 100, 100, 100, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 12, 30, 31, 32, 33, 34, 35, 1, 10, 10, 11, 11, 9, 9, 9, 9, 9, 9, 12, 6, 6, 6, 100, 100, 100, 9, 9, 100, 100, 100, 6, 6, 6, 6, 6, 6, 5, 5, 4, 4, 12, 9, 9, 100, 100, 100, 6, 5, 5, 7, 7, 7, 12, 4, 4, 4, 4, 4, 4, 4, 1, 10, 10, 6, 6, 100, 100, 100, 11, 11, 10, 10, 10, 10, 10, 10, 100, 100, 100, 12, 7, 8, 8, 8, 8, 8, 8, 8},
    {1, 5, 5, 9, 9, 6, 4, 4, 4, 4, 4, 4, 8, 8, 10, 10, 6, 6, 2, 100, 100, 100, 8, 8, 11, 11, 1, 5, 5, 5, 5, 5, 5, 2, 7, 7, 7, 7, 7, 7, 1, 10, 10, 10, 10, 10, 10, 4, 2, 5, 5, 5, 5, 5, 5, 5, 10, 10, 10, 2, 9, 9, 9, 9, 9, 9, 4, 1, 11, 11, 11, 100, 100, 100, 30, 31, 32, 33, 34, 35, 5, 2, 7, 4, 4, 4, 1, 11, 11, 11, 11, 11, 11, 2, 100, 100, 100, 6, 6, 6, 6, 6, 6, 6, 7, 9, 9, 9, 7, 7, 1, 8, 8, 8, 8, 8, 8, 8, 5, 5},
}};
// clang-format on

// An entry of a stored table that another set has in place of the base's.
struct Change {
    int reel = 0;
    int entry = 0;
    int symbol = 0;
};

// Of the respin: no trident symbol.
inline constexpr std::array<Change, 24> kRespinChanges{{
    {0, 52, 10}, {0, 53, 10},  {0, 54, 10}, {0, 55, 10}, {1, 27, 9},  {1, 29, 9},  {1, 63, 8},  {1, 85, 7},
    {1, 95, 5},  {1, 105, 10}, {2, 8, 100}, {2, 11, 9},  {2, 29, 10}, {2, 53, 11}, {2, 90, 11}, {3, 12, 4},
    {3, 32, 8},  {3, 50, 6},   {3, 59, 9},  {3, 60, 9},  {3, 61, 9},  {3, 72, 9},  {3, 84, 7},  {3, 111, 7},
}};

// Runs of the tall symbol from an entry on, and single changes, for the first screen only.
struct Run {
    int reel = 0;
    int entry = 0;
    int parts = kHighRows;
};
inline constexpr std::array<Run, 8> kStartUpRuns{{
    {0, 0},
    {0, 46},
    {1, 1},
    {2, 2},
    {2, 82},
    {3, 3},
    {4, 4, kHighRows - 1},
    {4, 49},
}};
inline constexpr std::array<Change, 7> kStartUpChanges{{
    {2, 1, Scatter},
    {2, 88, Low3},
    {3, 1, Wild},
    {3, 2, Trident},
    {4, 1, Scatter},
    {4, 2, Wild},
    {4, 3, Trident},
}};

constexpr Table changed(Table table, std::span<const Change> changes) {
    for (const Change& change : changes) table[change.reel][change.entry] = change.symbol;
    return table;
}

constexpr Table startUpTable() {
    Table table = changed(kBaseTable, kStartUpChanges);
    for (const Run& run : kStartUpRuns) {
        for (int part = 0; part < run.parts; ++part) table[run.reel][run.entry + part] = HighTop + part;
    }
    return table;
}

inline constexpr Table kBaseStrips = inPlayOrder(kBaseTable);
inline constexpr Table kRespinStrips = inPlayOrder(changed(kBaseTable, kRespinChanges));
inline constexpr Table kStartUpStrips = inPlayOrder(startUpTable());

// The wilds pay as the jackpot symbol does, and the tall symbol as well.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 12, 36, 120}}, {High, {1, 12, 36, 120}}, {Mid1, {0, 4, 12, 40}},   {Mid2, {0, 4, 12, 40}},
    {Mid3, {0, 3, 9, 30}},       {Mid4, {0, 3, 9, 30}},    {Low1, {0, 2, 6, 20}},    {Low2, {0, 2, 6, 20}},
    {Low3, {0, 1, 3, 10}},       {Low4, {0, 1, 3, 10}},    {Wild, {1, 12, 36, 120}},
};

constexpr int paysAs(int symbol) {
    if (isHigh(symbol)) return High;
    return symbol >= Wild ? Wild : symbol;
}
// x1 adds nothing: x3 and x5 on one line make x8.
constexpr int tridentFactor(int symbol) { return symbol > TridentX1 ? symbol - TridentX1 : 0; }

// Read as the substituted run and as reel 1's symbol with the wilds that follow it; the better pays.
inline constexpr slot::LineRules kLineRules{
    .wildsFrom = Wild,
    .stoppers = {Scatter, Trident},
    .wildKeepsPrice = Jackpot,  // wilds before four jackpot symbols or more never win the jackpot
    .wildPriceFrom = 4,
    .wildRun = slot::WildRun::AfterFirst,
    .family = paysAs,
    .multiplier = tridentFactor,
};

// Five natural jackpot symbols win the jackpot and pay nothing on the line.
inline constexpr slot::JackpotPays kLinePays{kPays};

// Ticks of the count-up, by the total bets won; a jackpot counts in one.
constexpr int countTicks(Money win, Money totalBet) {
    const Money bets = totalBet > 0 ? win / totalBet : 0;
    if (bets < 2) return 60;
    if (bets < 12) return 120;
    if (bets < 20) return 360;
    if (bets < 50) return 480;
    if (bets < 500) return 600;
    return 720;
}
// At least a chip a tick, so that a win below the ticks' number also comes to its end.
constexpr Money countStep(Money win, Money totalBet, bool jackpot) {
    if (jackpot) return std::max<Money>(win, 1);
    return std::max<Money>(win / countTicks(win, totalBet), 1);
}

// The line bet that the max-bet button sets: fifty room bets in a room of the reference bet, otherwise five;
// a higher bet stays.
constexpr Money maxLineBet(Money lineBet, Money roomBaseBet, Money referenceBet) {
    constexpr Money kHighRoomBets = 50;
    constexpr Money kRoomBets = 5;
    if (roomBaseBet == referenceBet && lineBet < kHighRoomBets * roomBaseBet)
        return kHighRoomBets * roomBaseBet;
    return std::max(lineBet, kRoomBets * roomBaseBet);
}

// The wheels: twelve segments of line bets, each value twice; the later wheels turn longer.
struct WheelKind {
    std::array<int, 6> values{};
    float seconds = 0;
};
inline constexpr std::array<WheelKind, 3> kWheels{{
    {{350, 20, 100, 150, 60, 40}, 7},
    {{600, 30, 150, 300, 100, 50}, 10},
    {{1200, 50, 300, 700, 150, 70}, 13},
}};
constexpr int kWheelSegments = 12;
// A type outside 1 and 2 is the third wheel.
constexpr const WheelKind& wheelKind(int type) { return kWheels[type == 1 || type == 2 ? type - 1 : 2]; }
constexpr int wheelValue(int type, int segment) { return wheelKind(type).values[segment % 6]; }

// A trident stack: its id, its height and the highest row it can start on.
struct Stack {
    int id = TridentX1;
    int height = 4;

    constexpr int highestRow() const { return kRows - height; }
};
constexpr Stack stackOf(int id) { return {id, id == TridentX1 ? 4 : id == TridentX3 ? 3 : 2}; }
// From a draw 0..9: x1 four rows tall in four of ten, x5 two rows in three, x3 three rows otherwise.
constexpr Stack drawStack(int draw) {
    return stackOf(draw < 4 ? TridentX1 : draw >= 7 ? TridentX5 : TridentX3);
}
// The reels that take the stacks, whatever reels the tridents stood on.
constexpr std::array<int, 3> kStackReels{1, 2, 3};

// The start of a spin shows the window that stood before, whatever the jump: `previous` goes back to the
// positions from `start` on, the tall symbol in it goes on above, and no cut piece of another stands next
// to it.
inline void keepPicture(slot::Strips& strips, int reel, int start, std::span<const int> previous) {
    constexpr int kAbove = 10;
    constexpr int kBelow = -5;
    for (int ahead = kAbove; ahead >= kBelow; --ahead) {
        int& symbol = strips.at(reel, start + ahead);
        if (ahead >= kRows) {
            if (isHigh(symbol) && symbol - HighTop + ahead <= kAbove) symbol = kHighStandIn;
        } else if (ahead >= 0) {
            symbol = previous[ahead];
            if (ahead == kRows - 1 && isHigh(symbol)) {
                const int top = symbol;
                for (int up = 1; up <= top - HighTop; ++up) strips.at(reel, start + ahead + up) = top - up;
            }
        } else if (isHigh(symbol) && symbol - HighTop >= -ahead) {
            symbol = kHighStandIn;
        }
    }
}

}  // namespace virerozedeviviz
