// A heist on 25 lines. A super wild on the middle reel throws fixed wilds for a respin; in free spins the
// takers whom the lasers miss turn wild and multiply.
#pragma once

#include "core/random.h"
#include "slot/rules/jackpot_pays.h"
#include "slot/rules/steering.h"
#include "titles/takers/strips.h"

namespace takers {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Wild,
    Red,
    Green,
    Blue,
    Dynamite,
    Flashlight,
    Mask,
    Handcuffs,
    Fetter,
    Uniform,
    FixedWild = 300,
    RedWild = 400,
    GreenWild = 500,
    BlueWild = 600,
    // Named by how many fixed wilds they throw.
    Super4 = 1004,
    Super6 = 1006,
    Super8 = 1008,
    // Never drawn: what a taker wild is evaluated as, once it has its multiplier.
    DoubleWild = 2002,
    TripleWild,
};

inline constexpr slot::SymbolSet kTakers{Red, Green, Blue};
inline constexpr slot::SymbolSet kTakerWilds{RedWild, GreenWild, BlueWild};
inline constexpr slot::SymbolSet kSuperWilds{Super4, Super6, Super8};
inline constexpr slot::SymbolSet kWilds{Wild,   RedWild, GreenWild,  BlueWild,  Super4,
                                        Super6, Super8,  DoubleWild, TripleWild};

inline constexpr slot::PayTable kPays{
    {Jackpot, {2, 16, 48, 160}},  {Wild, {2, 16, 48, 160}}, {Red, {0, 10, 30, 100}},
    {Green, {0, 10, 30, 100}},    {Blue, {0, 10, 30, 100}}, {Dynamite, {0, 6, 18, 60}},
    {Flashlight, {0, 5, 15, 50}}, {Mask, {0, 4, 12, 40}},   {Handcuffs, {0, 3, 9, 30}},
    {Fetter, {0, 2, 6, 20}},      {Uniform, {0, 1, 3, 10}}};

inline constexpr slot::LineRules kLineRules{
    .wilds = kWilds,
    .stoppers = Scatter,
    .family = [](int symbol) { return kWilds.contains(symbol) ? Wild : symbol; },
    .multiplier = [](int symbol) { return symbol >= DoubleWild ? symbol - DoubleWild + 2 : 0; }};

// Only a run over all five reels wins the jackpot: five natural jackpot symbols, or on a party machine four
// of them from the left and a wild. Four and another symbol pay their price alone.
constexpr bool winsJackpot(slot::Line line, bool party) {
    const int natural = slot::leadingCount(line, Jackpot);
    return natural == slot::kLineLength ||
           (party && natural == slot::kLineLength - 1 && kWilds.contains(line[slot::kLineLength - 1]));
}

constexpr slot::Moduli kModuli{84, 63, 1918, 65};
constexpr int kFreeSpins = 5;
constexpr int kSuperReel = 2;

struct SuperWild {
    int symbol = Super4;
    int stop = 0;
};

constexpr int fixedWildCount(int superSymbol) { return superSymbol % 1000; }

// What a base-game spin plants on kSuperReel, if anything.
std::optional<SuperWild> drawSuperWild(core::Random& random);
// Different cells, and never the super wild's own.
std::vector<slot::Cell> drawFixedWilds(slot::Cell superCell, int count, core::Random& random);

struct Lasers {
    static Lasers draw(core::Random& random);

    bool covers(slot::Cell cell) const {
        return cell.row == row || cell.reel == reels[0] || cell.reel == reels[1];
    }

    int row = 0;
    std::array<int, 2> reels{};
};

// Turns the takers whom the lasers miss, and returns their cells.
std::vector<slot::Cell> turnTakers(slot::Window& window, const Lasers& lasers);
// The window to evaluate: some of its taker wilds have become double or triple wilds.
slot::Window drawMultipliers(slot::Window window, core::Random& random);

}  // namespace takers
