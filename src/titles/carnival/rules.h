// Zovuzore's symbols, strips and pays: toucan wilds whose multipliers add up, and dancers four rows tall.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace carnival {

enum Symbol {
    Wild = 1,
    Scatter,
    AnyToucan,  // on the strips, until a spin deals its multiplier
    Dancer = 5,
    Drum,
    Maracas,
    PanPipe,
    Trumpet,
    HotDog,
    IceCream,
    Juice,
    Avocado,
    DancerFeet = 21,  // the dancer wild's four pieces
    DancerSkirt,
    DancerWaist,
    DancerHead,
    DancerFrame = 30,
    Toucan = 101,
    Toucan2,
    Toucan3,
    Toucan4,
};

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kFreeSpins = 5;
constexpr slot::Moduli kModuli{91, 65, 1823, 63};

using StripSet = slot::StripTable<kReels, 40>;
// Four rows, and what lies just outside them.
using Picture = slot::StripTable<kReels, kRows + 1>;

// clang-format off
inline constexpr StripSet kNormalStrips{{
    {1, 12, 7, 11, 13, 7, 10, 9, 13, 11, 8, 6, 2, 10, 7, 13, 2, 9, 12, 8,
     2, 8, 6, 12, 5, 5, 5, 5, 13, 9, 12, 7, 11, 9, 10, 6, 11, 10, 6, 8},
    {1, 11, 8, 13, 7, 10, 9, 11, 8, 12, 9, 7, 12, 8, 13, 9, 7, 8, 6, 13,
     12, 6, 10, 3, 3, 3, 3, 3, 3, 7, 6, 11, 5, 5, 5, 5, 12, 6, 9, 11},
    {1, 8, 12, 7, 1, 11, 9, 12, 13, 6, 7, 11, 2, 10, 6, 11, 2, 6, 10, 7,
     2, 8, 11, 9, 5, 5, 5, 5, 12, 7, 13, 9, 12, 8, 10, 9, 13, 8, 10, 6},
    {1, 7, 12, 9, 11, 7, 13, 9, 10, 6, 11, 8, 6, 11, 8, 12, 10, 8, 10, 9,
     13, 7, 6, 3, 3, 3, 3, 3, 3, 12, 7, 6, 5, 5, 5, 5, 10, 9, 8, 12},
    {1, 10, 9, 13, 1, 13, 8, 12, 1, 7, 11, 6, 2, 10, 6, 12, 2, 9, 12, 6,
     7, 12, 8, 11, 5, 5, 5, 5, 11, 6, 9, 8, 13, 8, 10, 7, 11, 7, 9, 10},
}};
inline constexpr StripSet kBonusStrips{{
    {1, 7, 10, 6, 8, 10, 7, 11, 11, 9, 13, 6, 8, 10, 7, 11, 13, 9, 12, 8,
     12, 8, 11, 7, 5, 5, 5, 5, 13, 9, 12, 7, 11, 9, 10, 6, 13, 6, 10, 8},
    {1, 11, 7, 12, 21, 22, 23, 24, 9, 13, 6, 7, 1, 12, 8, 6, 9, 11, 6, 13,
     7, 10, 8, 11, 3, 3, 3, 3, 13, 8, 10, 7, 3, 3, 3, 3, 12, 9, 10, 6},
    {1, 8, 7, 10, 21, 22, 23, 24, 11, 9, 12, 6, 1, 11, 6, 7, 12, 9, 10, 6,
     13, 7, 10, 9, 5, 5, 5, 5, 12, 7, 8, 11, 13, 8, 10, 9, 11, 8, 13, 6},
    {1, 11, 9, 6, 21, 22, 23, 24, 7, 12, 9, 10, 1, 8, 6, 13, 9, 10, 7, 8,
     9, 11, 13, 6, 3, 3, 3, 3, 13, 7, 12, 8, 3, 3, 3, 3, 10, 6, 8, 12},
    {1, 9, 11, 7, 13, 6, 10, 5, 11, 9, 8, 12, 13, 6, 10, 6, 12, 9, 12, 6,
     7, 12, 8, 11, 5, 5, 5, 5, 13, 6, 11, 8, 13, 8, 10, 7, 13, 7, 9, 10},
}};
inline constexpr Picture kNormalPicture{{
    {1, 1, 1, 1, 12}, {104, 103, 102, 101, 12}, {2, 2, 2, 2, 12}, {104, 103, 102, 101, 12}, {1, 1, 1, 1, 12},
}};
inline constexpr Picture kBonusPicture{{
    {5, 5, 5, 5, 12}, {21, 22, 23, 24, 12}, {21, 22, 23, 24, 12}, {21, 22, 23, 24, 12}, {5, 5, 5, 5, 12},
}};
// clang-format on

inline constexpr slot::PayTable kPays{
    {Wild, {1, 18, 54, 180}},  {Dancer, {0, 12, 36, 120}}, {Drum, {0, 7, 21, 70}},  {Maracas, {0, 5, 15, 50}},
    {PanPipe, {0, 4, 12, 40}}, {Trumpet, {0, 3, 9, 30}},   {HotDog, {0, 2, 6, 20}}, {IceCream, {0, 2, 6, 20}},
    {Juice, {0, 1, 3, 10}},    {Avocado, {0, 1, 3, 10}}};

inline constexpr slot::SymbolSet kDancerPieces{DancerFeet, DancerSkirt, DancerWaist, DancerHead};
inline constexpr slot::SymbolSet kWilds{Wild,    AnyToucan,  Toucan,      Toucan2,     Toucan3,
                                        Toucan4, DancerFeet, DancerSkirt, DancerWaist, DancerHead};

constexpr int familyOf(int symbol) { return kWilds.contains(symbol) ? Wild : symbol; }
// 0 for a symbol without one.
constexpr int multiplierOf(int symbol) { return symbol > Toucan ? symbol - Toucan + 1 : 0; }

inline constexpr slot::LineRules kLineRules{
    .wilds = kWilds, .stoppers = Scatter, .family = familyOf, .multiplier = multiplierOf};
// Steering reads a line only once, and lets leading wilds turn into a scatter, which pays nothing.
inline constexpr slot::LineRules kSteeringRules{
    .wilds = kWilds, .wildRun = slot::WildRun::None, .family = familyOf};

// The wilds that win the jackpot pay nothing as wilds.
struct Pays {
    constexpr Money operator()(const slot::Run& run, slot::Line line) const {
        return run.symbol == Wild && slot::isJackpotLine(line, party) ? 0 : kPays(run, line);
    }

    bool party = false;
};

using Toucans = std::array<int, 30>;

// The toucan for a draw of 0 to 99.
constexpr int toucanFor(int draw, bool inParade) {
    if (inParade) return draw <= 70 ? Toucan2 : draw <= 95 ? Toucan3 : Toucan4;
    return draw <= 40 ? Toucan : draw <= 75 ? Toucan2 : draw <= 88 ? Toucan3 : Toucan4;
}

constexpr StripSet dealToucans(StripSet strips, const Toucans& toucans) {
    auto next = toucans.begin();
    for (auto& strip : strips) {
        for (int& symbol : strip) {
            if (symbol == AnyToucan) symbol = *next++;
        }
    }
    return strips;
}

// A dancer wild that is at least partly in view.
struct dancerFixData {
    int reel = 0;
    int feetRow = 0;  // -3 to 3; at 0 she fills the reel

    bool operator==(const dancerFixData&) const = default;
};

inline std::vector<dancerFixData> dancersIn(const slot::Window& window) {
    std::vector<dancerFixData> dancers;
    for (const slot::Cell cell : window.find({DancerFeet, DancerHead})) {
        if (dancers.empty() || dancers.back().reel != cell.reel)
            dancers.push_back({cell.reel, cell.row - (window[cell] - DancerFeet)});
    }
    return dancers;
}

}  // namespace carnival
