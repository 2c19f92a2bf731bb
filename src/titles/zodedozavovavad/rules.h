// Zoded Ozavovavad: 40 lines on four rows and strips of 40. A fish wild, a penguin that may stand in for it
// on any reel, spreads over its reel and, on two reels or more, multiplies every win by their number, and
// scatters that open the ice-fishing pick, which decides the free spins and the all-wins multiplier of a
// bonus played on strips of its own.
#pragma once

#include <array>
#include <functional>

#include "slot/rules/lines.h"
#include "slot/rules/pay_lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace zodedozavovavad {

// clang-format off
enum Symbol {
    Placeholder = 0,  // never on a strip
    Jackpot = 1,
    Scatter,
    Seal, Bear, Walrus, Owl,  // the four high symbols
    LowA, LowK, LowQ, LowJ,
    FishWild = 100,
    Penguin = 200,
    ExpandedPenguin = 201,
    // The last penguin reel when two to five reels hold one: the multiplier is the id less Penguin.
    PenguinX2 = 202, PenguinX3, PenguinX4, PenguinX5,
    // A landing penguin's pictures, never on a strip.
    Landing = 300,
};
// clang-format on

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kStripLength = 40;
// Every reel's fish wild stands at this entry of the tables; a penguin may take its place.
constexpr int kPenguinEntry = 15;
// Strip position j holds table entry (kFirstEntry - j) mod 40.
constexpr int kFirstEntry = 43;
constexpr int kFirstTriggerSpins = 5;
constexpr int kFirstTriggerAllWins = 2;
constexpr int kRetriggerSpins = 2;
constexpr int kTriggeringScatters = 3;
constexpr slot::Moduli kModuli{.hitUp = 77, .hitDown = 65, .freeSpinUp = 1764, .freeSpinDown = 60};

constexpr int penguinMultiplierSymbol(int reels) { return Penguin + reels; }

using StripTable = slot::StripTable<kReels, kStripLength>;

// Tables list each reel by entry 0 to 39; play order is toPlay()'s.
inline constexpr StripTable kNormalTable{{
    {1, 8, 10, 3, 9, 100, 9, 10, 7, 4,  3, 6, 8, 6, 9, 100, 5, 7, 9, 10,
     8, 4, 5,  6, 7, 10,  5, 4,  6, 10, 5, 7, 3, 9, 8, 6,   3, 8, 7, 4},
    {1, 5, 9,  10, 3, 8, 7, 9, 2, 10, 8, 5,  7, 10, 8, 100, 9, 6, 3, 2,
     4, 5, 10, 6,  3, 7, 4, 8, 6, 9,  3, 10, 5, 7,  4, 8,   6, 4, 9, 7},
    {1, 5, 7,  8, 10, 3, 2, 8, 6,  4, 9, 8, 6, 7, 4,  100, 8,   5, 10, 9,
     3, 4, 10, 6, 2,  5, 4, 6, 10, 9, 6, 2, 7, 3, 10, 9,   100, 7, 3,  5},
    {1,  6, 8, 9, 5, 6, 10, 9, 7, 8, 9,  2, 6, 4, 3, 100, 5, 4, 8, 7,
     10, 5, 3, 2, 9, 7, 6,  4, 3, 8, 10, 2, 5, 9, 7, 8,   5, 4, 3, 10},
    {1,  9, 3, 7, 10, 9,  8, 100, 7, 5, 1, 10, 6, 9, 4, 100, 3, 6, 5, 4,
     10, 6, 9, 8, 7,  10, 4, 6,   5, 7, 8, 10, 9, 1, 8, 7,   5, 3, 4, 8},
}};

// The normal table with five entries changed: no scatter is left on the second reel.
constexpr StripTable bonusTable() {
    StripTable table = kNormalTable;
    table[1][4] = FishWild;
    table[1][8] = Owl;
    table[1][10] = Seal;
    table[1][19] = LowQ;
    table[3][7] = FishWild;
    return table;
}
inline constexpr StripTable kBonusTable = bonusTable();

// Shown at stop 0 as the machine opens and around the bonus.
inline constexpr StripTable kDisplayTable{{
    {7, 1, 4, 9, 9, 100, 9, 10, 7, 4,  3, 6, 8, 6, 9, 100, 5, 7, 9, 10,
     8, 4, 5, 6, 7, 10,  5, 4,  6, 10, 5, 7, 3, 9, 8, 6,   3, 8, 7, 4},
    {3, 2, 5,  100, 3, 8, 7, 9, 2, 10, 8, 5,  7, 10, 8, 100, 9, 6, 3, 2,
     4, 5, 10, 6,   3, 7, 4, 8, 6, 9,  3, 10, 5, 7,  4, 8,   6, 4, 9, 7},
    {201, 201, 201, 201, 10, 3, 2, 8, 6,  4, 9, 8, 6, 7, 4,  100, 8,   5, 10, 9,
     3,   4,   10,  6,   2,  5, 4, 6, 10, 9, 6, 2, 7, 3, 10, 9,   100, 7, 3,  5},
    {4,  2, 6, 100, 5, 6, 10, 9, 7, 8, 9,  2, 6, 4, 3, 100, 5, 4, 8, 7,
     10, 5, 3, 2,   9, 7, 6,  4, 3, 8, 10, 2, 5, 9, 7, 8,   5, 4, 3, 10},
    {8,  1, 3, 10, 10, 9,  8, 100, 7, 5, 1, 10, 6, 9, 4, 100, 3, 6, 5, 4,
     10, 6, 9, 8,  7,  10, 4, 6,   5, 7, 8, 10, 9, 1, 8, 7,   5, 3, 4, 8},
}};

constexpr StripTable toPlay(const StripTable& table) { return slot::readBackwards(table, kFirstEntry); }
inline constexpr StripTable kDisplayStrips = toPlay(kDisplayTable);

// Which reels carry the penguin in place of the fish wild this spin.
using PenguinFlags = std::array<bool, kReels>;

// The strips of a spin, in play order.
constexpr StripTable spinStrips(bool bonus, const PenguinFlags& penguins) {
    StripTable table = bonus ? kBonusTable : kNormalTable;
    for (int reel = 0; reel < kReels; ++reel) {
        if (penguins[reel]) table[reel][kPenguinEntry] = Penguin;
    }
    return toPlay(table);
}

inline constexpr slot::PayLines kLines = slot::kLines40;

// Multiples of the line bet for runs of two to five. Five jackpot symbols win the jackpot and pay nothing.
inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 18, 54, 0}}, {FishWild, {1, 18, 54, 180}}, {Seal, {0, 13, 39, 130}},
    {Bear, {0, 11, 33, 110}},  {Walrus, {0, 9, 27, 90}},     {Owl, {0, 8, 24, 80}},
    {LowA, {0, 6, 18, 60}},    {LowK, {0, 4, 12, 40}},       {LowQ, {0, 2, 6, 20}},
    {LowJ, {0, 1, 3, 10}},
};

// Wilds that lead a run pay the wilds' row; the multiplying penguins of the last penguin reel from 203 on
// pay nothing when they lead, which they never do.
constexpr bool paysAsWild(int symbol) {
    return (symbol >= FishWild && symbol <= FishWild + 5) || (symbol >= Penguin && symbol <= PenguinX2);
}

struct Pays {
    constexpr Money operator()(const slot::Run& run, slot::Line line) const {
        if (paysAsWild(run.symbol)) return kPays.pay(FishWild, run.count);
        return kPays(run, line);
    }
};

inline constexpr slot::SymbolSet kWilds{FishWild,  Penguin,   ExpandedPenguin, PenguinX2,
                                        PenguinX3, PenguinX4, PenguinX5};

// The better of the run with substitutes and the first symbol with the wilds behind it; on a tie the first.
// Wilds before jackpot symbols pay as wilds and never win the jackpot.
inline constexpr slot::LineRules kLineRules{.wilds = kWilds,
                                            .stoppers = Scatter,
                                            .wildKeepsPrice = Jackpot,
                                            .wildRun = slot::WildRun::AfterFirst,
                                            .jackpotRun = Jackpot,
                                            .jackpotRunPaysAs = FishWild};

// The penguins spread over their reels; on two reels or more the last of them shows the multiplier, which
// is returned (0 below two).
inline int expandPenguins(slot::Window& window) {
    int reels = 0;
    int last = -1;
    for (int reel = 0; reel < window.reels(); ++reel) {
        if (window.countOnReel(Penguin, reel) == 0) continue;
        for (int row = 0; row < window.rows(); ++row) window[reel][row] = ExpandedPenguin;
        last = reel;
        ++reels;
    }
    if (reels < 2) return 0;
    for (int row = 0; row < window.rows(); ++row) window[last][row] = penguinMultiplierSymbol(reels);
    return reels;
}

// The bonus that the scatters open.
enum class BonusKind { None, First, Retrigger };

inline BonusKind bonusKind(int scatters, bool inBonus) {
    if (scatters < kTriggeringScatters) return BonusKind::None;
    return inBonus ? BonusKind::Retrigger : BonusKind::First;
}

// What lies under the ten holes: items 1 to 10 by kind.
enum class Item { EndCan, AllWins1, AllWins2, Spins1, Spins2 };
constexpr int kItems = 10;
using ItemKinds = std::array<Item, kItems>;
inline constexpr ItemKinds kFirstItems{Item::EndCan,   Item::EndCan, Item::AllWins1, Item::AllWins1,
                                       Item::AllWins2, Item::Spins1, Item::Spins1,   Item::Spins1,
                                       Item::Spins2,   Item::Spins2};
inline constexpr ItemKinds kRetriggerItems{Item::EndCan,   Item::EndCan,   Item::EndCan, Item::AllWins1,
                                           Item::AllWins1, Item::AllWins1, Item::Spins1, Item::Spins1,
                                           Item::Spins1,   Item::Spins1};
inline const ItemKinds& itemKinds(BonusKind kind) {
    return kind == BonusKind::Retrigger ? kRetriggerItems : kFirstItems;
}
constexpr int allWinsOf(Item item) { return item == Item::AllWins1 ? 1 : item == Item::AllWins2 ? 2 : 0; }
constexpr int spinsOf(Item item) { return item == Item::Spins1 ? 1 : item == Item::Spins2 ? 2 : 0; }

// The whole pick, drawn before it is shown: the items picked up to the end can, which comes last, and the
// others in the order the unpicked holes show them.
struct IceFishing {
    std::array<int, kItems> picked{};
    int picks = 0;
    std::array<int, kItems> others{};
    int otherCount = 0;
    int allWins = 0;  // what the picks add
    int spins = 0;
};

// The items picked up to the end can. `draw` gives a non-negative number. Each pick takes any item not yet
// taken with the same chance.
inline IceFishing drawIceFishingPicks(BonusKind kind, const std::function<int()>& draw) {
    const ItemKinds& kinds = itemKinds(kind);
    IceFishing result;
    std::array<bool, kItems> drawn{};
    const auto undrawn = [&] {
        std::array<int, kItems> items{};
        int count = 0;
        for (int item = 1; item <= kItems; ++item) {
            if (!drawn[item - 1]) items[count++] = item;
        }
        return std::pair{items, count};
    };
    while (result.picks < kItems) {
        int item = draw() % kItems + 1;
        if (drawn[item - 1]) {
            const auto [items, count] = undrawn();
            item = items[draw() % count];
        }
        drawn[item - 1] = true;
        result.picked[result.picks++] = item;
        const Item what = kinds[item - 1];
        result.allWins += allWinsOf(what);
        result.spins += spinsOf(what);
        if (what == Item::EndCan) break;
    }
    return result;
}

// The items not picked, as the holes show them, each drawn until it is one not yet taken.
inline void drawIceFishingOthers(IceFishing& fishing, const std::function<int()>& draw) {
    std::array<bool, kItems> drawn{};
    for (int i = 0; i < fishing.picks; ++i) drawn[fishing.picked[i] - 1] = true;
    fishing.otherCount = 0;
    while (fishing.picks + fishing.otherCount < kItems) {
        int item = 0;
        do {
            item = draw() % kItems + 1;
        } while (drawn[item - 1]);
        drawn[item - 1] = true;
        fishing.others[fishing.otherCount++] = item;
    }
}

// The whole pick, drawn before it is shown.
inline IceFishing drawIceFishing(BonusKind kind, const std::function<int()>& draw) {
    IceFishing fishing = drawIceFishingPicks(kind, draw);
    drawIceFishingOthers(fishing, draw);
    return fishing;
}

}  // namespace zodedozavovavad
