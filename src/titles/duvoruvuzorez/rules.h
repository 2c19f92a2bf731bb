// Duvoruvuz Orez: 25 lines over strips of 60. A coloured wild that lands turns every symbol of its colour
// into a rainbow wild and multiplies the lines it takes part in by one plus their number; lines of jackpot
// symbols win three tiers.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace duvoruvuzorez {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Top,
    MidRed,
    MidBlue,
    MidGreen,
    MidPurple,
    LowRed,
    LowBlue,
    LowGreen,
    LowPurple,
    Rainbow = 100,
    // The coloured wilds. One that has landed is held as its colour plus its multiple: 304 is red x4.
    Purple = 200,
    Red = 300,
    Blue = 400,
    Green = 500,
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 60;
constexpr int kScatterThreshold = 3;
constexpr int kFreeSpins = 5;
constexpr int kHighestMultiple = 10;
inline constexpr std::array kColours{Purple, Red, Blue, Green};

// The colour of a coloured wild, landed or not; 0 for any other id.
constexpr int colourOf(int id) { return id >= Purple && id < Green + 100 ? id / 100 * 100 : 0; }
constexpr int multipleOf(int id) { return colourOf(id) != 0 ? id % 100 : 0; }
constexpr bool isLandedColour(int id) { return colourOf(id) == id && id != 0; }
// The two symbols that a coloured wild turns.
constexpr std::array<int, 2> symbolsOf(int colour) {
    switch (colour) {
        case Red: return {MidRed, LowRed};
        case Blue: return {MidBlue, LowBlue};
        case Green: return {MidGreen, LowGreen};
        case Purple: return {MidPurple, LowPurple};
        default: return {0, 0};
    }
}
constexpr bool isOfColour(int symbol, int colour) {
    const auto both = symbolsOf(colour);
    return symbol != 0 && (symbol == both[0] || symbol == both[1]);
}

using Table = slot::StripTable<kReels, kStripLength>;

// The tables are kept as they were written: position k of a reel is entry (122 - k) mod 60.
constexpr Table inPlayOrder(const Table& stored) { return slot::readBackwards(stored, 122); }

// clang-format off
inline constexpr Table kBaseTable{{
    {1, 8, 3, 100, 9, 5, 6, 2, 7, 8, 100, 3, 4, 5, 4, 10, 11, 8, 2, 6, 7, 3, 4, 9, 10, 100, 6, 3, 4, 5, 6, 9, 7, 8, 10, 10, 11, 2, 3, 8, 9, 11, 100, 4, 10, 2, 6, 7, 11, 5, 3, 4, 5, 6, 7, 8, 9, 2, 10, 11},
    {1, 9, 11, 3, 4, 100, 3, 9, 10, 8, 5, 1, 8, 5, 6, 7, 8, 9, 3, 100, 10, 7, 8, 6, 9, 10, 6, 7, 11, 8, 4, 5, 100, 3, 11, 10, 4, 5, 11, 9, 10, 11, 3, 4, 5, 6, 7, 100, 11, 3, 4, 5, 6, 7, 8, 9, 10, 7, 11, 10},
    {1, 10, 7, 11, 9, 3, 200, 11, 9, 2, 11, 9, 5, 6, 3, 4, 2, 8, 9, 2, 3, 4, 7, 8, 5, 6, 7, 3, 8, 1, 9, 7, 10, 8, 5, 6, 9, 8, 2, 10, 11, 4, 10, 11, 100, 2, 4, 5, 6, 3, 4, 5, 6, 7, 8, 9, 10, 11, 7, 6},
    {1, 6, 11, 3, 7, 8, 10, 100, 3, 4, 5, 8, 5, 6, 7, 11, 8, 9, 4, 9, 100, 8, 9, 10, 5, 9, 10, 3, 6, 7, 3, 11, 4, 5, 11, 1, 9, 10, 6, 7, 11, 6, 7, 11, 3, 4, 5, 8, 9, 10, 3, 4, 5, 6, 7, 8, 9, 10, 11, 8},
    {1, 8, 6, 11, 2, 9, 10, 7, 3, 4, 9, 11, 10, 7, 10, 11, 2, 5, 5, 6, 11, 100, 7, 8, 9, 11, 5, 6, 7, 8, 1, 3, 3, 4, 1, 10, 3, 8, 4, 1, 3, 4, 4, 5, 2, 100, 5, 6, 2, 6, 9, 4, 2, 5, 6, 7, 8, 9, 10, 11},
}};
// No scatters.
inline constexpr Table kFreeSpinTable{{
    {1, 8, 11, 9, 10, 100, 11, 8, 9, 5, 6, 7, 8, 3, 7, 9, 5, 6, 7, 8, 100, 3, 4, 10, 11, 8, 6, 7, 3, 4, 9, 10, 5, 6, 3, 4, 5, 6, 9, 7, 8, 10, 11, 3, 8, 9, 11, 100, 4, 10, 6, 7, 9, 5, 3, 4, 5, 6, 7, 10},
    {1, 3, 7, 9, 10, 1, 3, 10, 100, 3, 8, 5, 6, 4, 5, 6, 7, 9, 8, 200, 10, 7, 8, 6, 9, 10, 6, 7, 11, 8, 4, 5, 100, 3, 9, 11, 200, 4, 5, 11, 100, 10, 11, 3, 4, 5, 6, 7, 8, 11, 3, 4, 5, 6, 7, 100, 9, 10, 11, 10},
    {1, 10, 7, 11, 9, 3, 200, 11, 9, 11, 10, 5, 6, 3, 4, 8, 9, 3, 4, 7, 8, 5, 6, 7, 3, 8, 9, 1, 7, 10, 8, 5, 6, 9, 8, 10, 11, 4, 10, 11, 100, 4, 5, 100, 3, 4, 5, 6, 7, 100, 9, 10, 11, 7, 6, 200, 5, 9, 10, 11},
    {1, 11, 3, 7, 100, 8, 10, 100, 3, 4, 5, 8, 5, 6, 200, 11, 8, 9, 4, 9, 100, 8, 9, 200, 5, 9, 10, 3, 6, 7, 3, 11, 4, 5, 11, 6, 9, 10, 6, 7, 11, 1, 6, 7, 11, 3, 4, 5, 8, 9, 10, 3, 100, 5, 6, 7, 100, 10, 11, 8},
    {1, 4, 5, 6, 3, 11, 8, 3, 9, 10, 11, 6, 8, 9, 11, 10, 7, 3, 4, 9, 11, 10, 7, 10, 11, 5, 6, 11, 100, 7, 8, 9, 11, 5, 6, 7, 8, 1, 3, 4, 7, 8, 4, 1, 3, 4, 5, 100, 5, 6, 9, 10, 3, 4, 100, 6, 10, 7, 8, 9},
}};
// clang-format on

inline constexpr Table kBaseStrips = inPlayOrder(kBaseTable);
inline constexpr Table kFreeSpinStrips = inPlayOrder(kFreeSpinTable);

// Where the colour of the spin goes: one place in the base game, two on each of reels 2 to 4 in free
// spins, each pair taking its own entry of the spin's colours.
struct Placeholder {
    int reel;
    int position;
    int colour;  // the entry of the spin's colours
};
inline constexpr Placeholder kBasePlaceholder{2, 56, 0};
inline constexpr std::array<Placeholder, 6> kFreeSpinPlaceholders{
    {{1, 26, 0}, {1, 43, 0}, {2, 7, 1}, {2, 56, 1}, {3, 39, 2}, {3, 48, 2}}};

// The screens that stand still before, at and after the free spins: the base strips with other symbols at
// positions 0 to 2, shown with every stop at 0. Rows from the bottom.
enum Showcase { StartAndEnd, FreeSpinEntry, BonusReelOpening };
using Screen = std::array<std::array<int, kRows>, kReels>;
inline constexpr std::array<Screen, 3> kShowcases{{
    {{{3, 2, 1}, {6, 5, 4}, {7, 200, 7}, {4, 5, 6}, {1, 2, 3}}},
    {{{3, 2, 1}, {6, 5, 4}, {300, 300, 300}, {4, 5, 6}, {1, 2, 3}}},
    {{{3, 2, 1}, {200, 500, 400}, {300, 300, 300}, {400, 500, 200}, {1, 2, 3}}},
}};
constexpr Table showcaseStrips(Showcase screen) {
    Table strips = kBaseStrips;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) strips[reel][row] = kShowcases[screen][reel][row];
    }
    return strips;
}
inline constexpr Table kOpeningStrips = showcaseStrips(StartAndEnd);

// Multiples of the line bet for runs of two to five. Lines led by wilds pay from the jackpot symbol's row.
inline constexpr slot::PayTable kPays{
    {Jackpot, {4, 14, 42, 140}}, {Top, {1, 5, 15, 50}},     {MidRed, {0, 4, 12, 40}},
    {MidBlue, {0, 3, 9, 30}},    {MidGreen, {0, 3, 9, 30}}, {MidPurple, {0, 2, 6, 20}},
    {LowRed, {0, 2, 6, 20}},     {LowBlue, {0, 2, 6, 20}},  {LowGreen, {0, 1, 3, 10}},
    {LowPurple, {0, 1, 3, 10}},
};

constexpr int familyOf(int symbol) { return symbol >= Rainbow ? Rainbow : symbol; }

// Every id from 100 up is a wild; the multiples of the coloured ones on a line add up. Wilds that lead
// jackpot symbols into a run of three or more price it as wilds, so that it never wins a jackpot.
inline constexpr slot::LineRules kLineRules{
    .wildsFrom = Rainbow,
    .stoppers = Scatter,
    .wildKeepsPrice = Jackpot,
    .wildPriceFrom = 3,
    .family = familyOf,
    .multiplier = multipleOf,
};

// The jackpot tiers, by the jackpot symbols that win them, and what each pays on its line in total bets.
constexpr int kLowestTier = 3;
constexpr int kTopTier = 5;
constexpr int kTierCount = 3;
constexpr int tierFactor(int tier) {
    switch (tier) {
        case 3: return 100;
        case 4: return 1000;
        case 5: return 2500;
        default: return 0;
    }
}
// The framework's index of a tier, the top one first.
constexpr int tierIndex(int tier) { return kTopTier - tier; }

// What a line does to the spin's tiers: sets one beside those that earlier lines set, or leaves only it.
struct TierMark {
    int tier = 0;
    bool only = false;
};

// The tiers that a spin's lines leave set, one line after another.
class TierFlags {
public:
    constexpr void apply(TierMark mark) {
        if (mark.tier == 0) return;
        if (mark.only) m_set = {};
        m_set[mark.tier - kLowestTier] = true;
    }
    constexpr bool isSet(int tier) const { return m_set[tier - kLowestTier]; }
    // 0 when none is set.
    constexpr int highest() const {
        for (int tier = kTopTier; tier >= kLowestTier; --tier) {
            if (isSet(tier)) return tier;
        }
        return 0;
    }

private:
    std::array<bool, kTierCount> m_set{};
};

struct RunPrice {
    Money pay = 0;  // in line bets
    TierMark mark;
};

// The pay of a run of the line's reading and the tier it wins. A jackpot line pays its tier's factor in total
// bets in place of its table pay; the party lets four jackpot symbols win the top tier.
constexpr RunPrice priceRun(const slot::Run& run, slot::Line line, bool party, int lines = 25) {
    const int lead = familyOf(run.symbol);
    if (lead == Scatter || run.count < 2) return {};
    if (lead != Jackpot && lead != Rainbow) return {kPays.pay(lead, run.count)};
    // The reading's first symbol is what it is priced as.
    const auto jackpotAt = [&](int reel) { return (reel == 0 ? run.symbol : line[reel]) == Jackpot; };
    const auto wildAt = [&](int reel) { return line[reel] >= Rainbow; };
    const auto jackpotsUpTo = [&](int count) {
        for (int reel = 0; reel < count; ++reel) {
            if (!jackpotAt(reel)) return false;
        }
        return true;
    };
    const auto tier = [&](int won, bool only) {
        return RunPrice{Money{lines} * tierFactor(won), {won, only}};
    };
    RunPrice price{kPays.pay(Jackpot, run.count)};
    if (run.count == 3 && jackpotsUpTo(3)) price = tier(3, false);
    if (run.count == 4) {
        if (jackpotsUpTo(4)) price = tier(4, false);
        if (jackpotsUpTo(3) && wildAt(3)) price = tier(3, true);
    }
    if (run.count == 5) {
        if (jackpotsUpTo(5)) price = tier(5, false);
        if (jackpotsUpTo(3) && wildAt(3) && wildAt(4)) {
            price = tier(3, true);
        } else if (jackpotsUpTo(4) && wildAt(4)) {
            price = tier(4, true);
        } else if (jackpotsUpTo(3) && wildAt(3) && jackpotAt(4)) {
            price = tier(3, true);
        }
    }
    if (party && run.count >= 4 && jackpotsUpTo(4)) price = tier(5, true);
    return price;
}

struct LinePrice {
    bool party = false;
    constexpr Money operator()(const slot::Run& run, slot::Line line) const {
        return priceRun(run, line, party).pay;
    }
};

struct Evaluation {
    slot::LineWins wins;
    TierFlags tiers;
};

inline Evaluation evaluateWindow(const slot::Window& window, slot::PayLines lines, bool party) {
    Evaluation evaluation;
    for (int index = 0; const slot::PayLine& rows : lines) {
        const slot::LineSymbols symbols(window, rows);
        const slot::Run run = slot::evaluateLine(symbols, kLineRules, LinePrice{party});
        if (run.pay > 0) {
            evaluation.wins.add(index, run);
            evaluation.tiers.apply(priceRun(run, symbols, party).mark);
        }
        ++index;
    }
    return evaluation;
}

// The largest count of jackpot symbols on reels 1 to n + 1 of a line that the jackpot symbol leads, other
// symbols between them notwithstanding; 0 when no line starts with it.
inline int CheckJackHit(const slot::Window& window, slot::PayLines lines, int n) {
    int best = 0;
    for (const slot::PayLine& rows : lines) {
        const slot::LineSymbols symbols(window, rows);
        if (symbols[0] != Jackpot) continue;
        int count = 1;
        for (int reel = 1; reel <= n && reel < kReels; ++reel) count += symbols[reel] == Jackpot;
        best = std::max(best, count);
    }
    return best;
}

// The colour that stands most often on reels 1 to 3, the first in the order red, blue, green, purple among
// equals; red when none does.
inline int findGoodIdx(const slot::Window& window) {
    constexpr std::array kOrder{Red, Blue, Green, Purple};
    int best = Red;
    int most = 0;
    for (const int colour : kOrder) {
        int count = 0;
        for (int reel = 0; reel < 3; ++reel) {
            for (int row = 0; row < window.rows(); ++row) count += isOfColour(window[reel][row], colour);
        }
        if (count > most) {
            most = count;
            best = colour;
        }
    }
    return best;
}

// One coloured wild that landed, and the cells its lightning reaches.
class CDuvoruvuzOrezTransformWildInfo {
public:
    CDuvoruvuzOrezTransformWildInfo(bool enabled, int reel, int row, int wildId, int multiple)
        : m_IsEnable(enabled), m_Reel(reel), m_Row(row), m_WildId(wildId), m_Multiple(multiple) {}

    slot::Cell getPosition() const { return {m_Reel, m_Row}; }
    int getWildId() const { return m_WildId; }
    int getMultiple() const { return m_Multiple; }
    bool getIsEnable() const { return m_IsEnable; }
    void setHitPosition(int reel, int row) { m_HitPositions.push_back({reel, row}); }
    void setMultiple(int multiple) { m_Multiple = multiple; }
    std::vector<slot::Cell> getHitPositionArray() const { return m_HitPositions; }

private:
    bool m_IsEnable;
    int m_Reel;
    int m_Row;
    int m_WildId;
    int m_Multiple;
    std::vector<slot::Cell> m_HitPositions;
};

// Turns the colour's symbols of `window` into rainbow wilds, listing each cell it turns and, again, each
// that landed with one of them; returns one plus the number that landed, or 0 when none did.
inline int setSymbolToWild(int colour, CDuvoruvuzOrezTransformWildInfo& record, slot::Window& window,
                           const slot::Window& landed) {
    int count = 1;
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rows(); ++row) {
            if (isOfColour(window[reel][row], colour)) {
                window[reel][row] = Rainbow;
                record.setHitPosition(reel, row);
            }
            if (isOfColour(landed[reel][row], colour)) {
                ++count;
                record.setHitPosition(reel, row);
            }
        }
    }
    return count < 2 ? 0 : count;
}

// Every coloured wild of the window, reel by reel and from the bottom up, takes its multiple into its cell;
// `turn` turns its colour's symbols of `window` and counts them, as setSymbolToWild does.
template <class Turn>
std::vector<CDuvoruvuzOrezTransformWildInfo> transformWilds(slot::Window& window, Turn turn) {
    std::vector<CDuvoruvuzOrezTransformWildInfo> records;
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rows(); ++row) {
            const int colour = window[reel][row];
            if (!isLandedColour(colour)) continue;
            CDuvoruvuzOrezTransformWildInfo record(true, reel, row, colour, 0);
            const int multiple = std::min(turn(colour, record), kHighestMultiple);
            record.setMultiple(multiple);
            window[reel][row] = colour + multiple;
            records.push_back(std::move(record));
        }
    }
    return records;
}

inline std::vector<CDuvoruvuzOrezTransformWildInfo> transformWilds(slot::Window& window,
                                                                   const slot::Window& landed) {
    return transformWilds(window, [&](int colour, CDuvoruvuzOrezTransformWildInfo& record) {
        return setSymbolToWild(colour, record, window, landed);
    });
}

}  // namespace duvoruvuzorez
