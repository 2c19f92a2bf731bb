// Zorud Ezudadi 2: sevens, bars and suits on five reels of three rows, with 25 lines and the super spin.
#pragma once

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace zorudezudadi2 {

// The two super symbols' ids also name the mixed runs, "any seven" and "any bar".
enum Symbol {
    // The ids start at 1 because getPayOut reads a cell of 0 as one without a symbol.
    Jackpot = 1,
    Scatter,
    Wild,
    TripleSeven,
    Seven,
    TripleBar,
    DoubleBar,
    Bar,
    Spade,
    Heart,
    Diamond,
    Clover,
    // These ids share one number space with the pictures' ids, which are 10 or 100 times a
    // symbol's. A fixed picture for Heart (10) would land on 100.
    SuperSeven = 100,
    SuperBar = 200
};

using StripTable = slot::StripTable<5, 26>;

inline constexpr StripTable kStrips{{
    {12, 11, 1, 7, 6, 5, 4, 9, 8, 12, 11, 2, 5, 4, 10, 9, 7, 6, 3, 2, 11, 12, 8, 9, 10, 4},
    {5, 8, 1, 12, 8, 7, 5, 11, 4, 6, 9, 10, 12, 9, 8, 6, 4, 7, 3, 5, 7, 10, 11, 9, 10, 6},
    {7, 4, 1, 9, 12, 10, 9, 3, 2, 7, 6, 5, 4, 11, 10, 4, 7, 8, 5, 2, 6, 12, 10, 11, 5, 8},
    {11, 9, 1, 8, 12, 6, 5, 12, 10, 11, 9, 8, 10, 7, 6, 5, 4, 3, 6, 8, 11, 10, 4, 12, 9, 7},
    {11, 3, 1, 11, 7, 5, 12, 4, 2, 8, 12, 10, 8, 6, 10, 2, 9, 8, 7, 2, 6, 12, 5, 11, 9, 4},
}};

// There is no Scatter (2) on these strips, so a free spin cannot draw one from them.
inline constexpr StripTable kFreeSpinStrips{{
    {3, 8, 1, 6, 5, 12, 8, 7, 12, 10, 9, 7, 6, 5, 4, 11, 9, 10, 8, 7, 10, 6, 5, 11, 12, 4},
    {10, 5, 1, 7, 12, 6, 4, 11, 3, 10, 9, 8, 11, 7, 8, 9, 6, 12, 5, 9, 8, 12, 11, 10, 4, 7},
    {5, 4, 1, 12, 7, 6, 5, 4, 4, 10, 8, 7, 12, 11, 3, 11, 9, 8, 11, 9, 7, 10, 6, 9, 5, 10},
    {6, 12, 1, 3, 10, 9, 8, 11, 4, 10, 9, 6, 5, 8, 7, 6, 5, 12, 4, 8, 12, 11, 7, 10, 4, 11},
    {4, 6, 1, 9, 8, 11, 12, 10, 9, 8, 3, 5, 4, 12, 11, 7, 6, 10, 5, 4, 7, 6, 11, 12, 5, 9},
}};

// Only ever shown, before the first spin.
inline constexpr StripTable kDisplayStrips{{
    {1, 2, 3, 4, 5, 10, 10, 10, 10, 9, 9, 9, 9, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {4, 5, 6, 9, 10, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {7, 8, 9, 200, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {10, 11, 12, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {100, 200, 1, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
}};

// Neither respin table holds a Jackpot, a Scatter or a super symbol; Wild takes the third stop,
// where kStrips has its Jackpot.
inline constexpr StripTable kSuperSevenStrips{{
    {7, 5, 3, 7, 6, 10, 9, 8, 4, 6, 7, 12, 5, 4, 6, 8, 7, 9, 11, 5, 4, 7, 8, 5, 6, 4},
    {4, 8, 3, 6, 8, 7, 5, 9, 4, 12, 8, 4, 5, 10, 8, 7, 6, 11, 7, 5, 7, 6, 8, 4, 8, 5},
    {7, 4, 3, 7, 8, 5, 4, 6, 8, 10, 8, 5, 4, 5, 6, 4, 7, 8, 6, 4, 5, 9, 12, 11, 10, 8},
    {6, 5, 3, 8, 5, 6, 9, 11, 12, 9, 5, 4, 6, 7, 6, 5, 8, 7, 6, 11, 10, 5, 4, 8, 8, 7},
    {5, 9, 3, 12, 7, 10, 8, 5, 4, 9, 6, 7, 8, 6, 12, 11, 5, 4, 7, 12, 5, 4, 5, 6, 8, 4},
}};

// Bars crowd these strips: 17 of the first reel's 26 stops, against 12 in kSuperSevenStrips and 6
// in kStrips.
inline constexpr StripTable kSuperBarStrips{{
    {7, 5, 3, 7, 6, 5, 4, 7, 8, 6, 7, 9, 5, 4, 6, 8, 7, 5, 6, 8, 6, 7, 8, 7, 6, 4},
    {7, 8, 3, 6, 8, 7, 5, 6, 4, 6, 8, 7, 5, 7, 8, 6, 4, 10, 7, 9, 7, 6, 8, 4, 8, 6},
    {7, 4, 3, 9, 8, 5, 4, 6, 8, 7, 6, 7, 8, 5, 6, 4, 7, 8, 6, 8, 6, 7, 6, 8, 6, 8},
    {6, 5, 3, 8, 9, 6, 5, 8, 7, 6, 7, 8, 6, 7, 6, 5, 8, 7, 6, 8, 7, 5, 4, 8, 6, 7},
    {5, 8, 3, 4, 7, 8, 6, 8, 7, 8, 6, 7, 8, 6, 8, 7, 6, 8, 7, 10, 6, 7, 9, 6, 8, 4},
}};

// The SuperSeven and SuperBar rows price mixed runs. They stay below the cheapest member of their
// family, 70 against 80 for Seven and 40 against 50 for Bar, so at equal length the plain run wins
// in bestRun.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 15, 45, 150}}, {Wild, {1, 15, 45, 150}},    {TripleSeven, {0, 9, 27, 90}},
    {Seven, {0, 8, 24, 80}},     {TripleBar, {0, 7, 21, 70}}, {DoubleBar, {0, 6, 18, 60}},
    {Bar, {0, 5, 15, 50}},       {Spade, {0, 4, 12, 40}},     {Heart, {0, 3, 9, 30}},
    {Diamond, {0, 2, 6, 20}},    {Clover, {0, 1, 3, 10}},     {SuperSeven, {0, 0, 21, 70}},
    {SuperBar, {0, 0, 12, 40}},
};

inline constexpr slot::SymbolSet kSevens{TripleSeven, Seven, SuperSeven};
// Wild is left out, so one wild in the window is enough to make checkAllBar fail, while a SuperBar
// counts as a bar.
inline constexpr slot::SymbolSet kBars{TripleBar, DoubleBar, Bar, SuperBar};

// Symbols outside both families come back unchanged: TripleSeven gives SuperSeven, but Spade stays
// Spade and Wild stays Wild.
constexpr int familyOf(int symbol) {
    if (kSevens.contains(symbol)) return SuperSeven;
    return kBars.contains(symbol) ? SuperBar : symbol;
}

inline constexpr slot::LineRules kLineRules{
    .wilds = Wild, .stoppers = Scatter, .wildRun = slot::WildRun::AfterFirst};
// Wilds take no part in a mixed run.
inline constexpr slot::LineRules kMixedRules{
    .stoppers = Scatter, .wildRun = slot::WildRun::None, .family = familyOf};

inline slot::Run bestRun(slot::Line line) {
    const slot::JackpotPays price{kPays};
    const slot::Run plain = slot::evaluateLine(line, kLineRules, price);
    const slot::Run mixed = slot::evaluateLine(line, kMixedRules, price);
    // Only one of the two runs is paid. Seven, Seven, Seven, TripleSeven, Spade is worth 8 as
    // three sevens and 21 as four of any seven, so the mixed run is taken. A tie, also at 0, keeps
    // the plain run.
    return mixed.pay > plain.pay ? mixed : plain;
}

inline slot::LineWins lineWins(const slot::Window& window) {
    slot::LineWins wins;
    for (int line = 0; line < std::ssize(slot::kLines25); ++line) {
        const slot::Run run = bestRun(slot::LineSymbols(window, slot::kLines25[line]));
        // A run along the whole line is kept even when it pays 0, as five natural jackpots do; a
        // test of the pay alone would drop that line.
        if (run.pay > 0 || run.count == slot::kLineLength) wins.add(line, run);
    }
    return wins;
}

constexpr int kAllBarPay = 2000;  // line bets, in place of the lines
constexpr int kFreeSpinsAwarded = 10;

inline constexpr slot::Moduli kModuli{.hitUp = 93, .hitDown = 71, .freeSpinUp = 1422, .freeSpinDown = 49};

// The super symbol that a spin may put on its strips.
struct SuperOffer {
    // UpdateReelArray overwrites this stop of the chosen reel. On reels 0, 2 and 4 of both kStrips
    // and kFreeSpinStrips it holds no Jackpot, Scatter or Wild, so none of those is lost.
    static constexpr int kPosition = 5;
    static constexpr std::array kReels{0, 2, 4};
    static constexpr int kDrawRange = 100;

    // The kinds take turns.
    SuperOffer next(core::Random& random) const {
        // The values follow the field order symbol, draw, reel. The kind changes with each call,
        // whether or not the last offer was placed.
        return {symbol == SuperSeven ? SuperBar : SuperSeven, random.next() % kDrawRange,
                kReels[random.next() % kReels.size()]};
    }
    // Draws run from 0 to 99, so 65 to 99 place the symbol on 35 in 100 ordinary spins, and 10 to
    // 99 on 90 in 100 free spins. Both limits must stay above 0, as RunReel sets draw to 0 to mean
    // no super symbol.
    constexpr bool isPlaced(bool inFreeSpins) const { return draw >= (inFreeSpins ? 10 : 65); }
    // A super seven fixes the wilds as well.
    constexpr slot::SymbolSet fixes() const {
        // The first set is kSevens with Wild added, written out by hand, so a change to kSevens
        // has to be repeated here.
        return symbol == SuperSeven ? slot::SymbolSet{Wild, TripleSeven, Seven, SuperSeven} : kBars;
    }
    constexpr const StripTable& respinStrips() const {
        return symbol == SuperSeven ? kSuperSevenStrips : kSuperBarStrips;
    }

    // A respin clears draw but leaves this, since it still selects the respin's strips and is what
    // next() turns from. Starting at SuperSeven makes the first offer a SuperBar.
    Symbol symbol = SuperSeven;
    int draw = 0;
    int reel = 0;
};

}  // namespace zorudezudadi2
