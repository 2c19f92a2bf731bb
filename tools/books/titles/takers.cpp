#include "titles/takers/rules.h"
#include "tools/books/titles.h"

namespace books {

Book takersBook() {
    using namespace takers;
    // Each taker wild in view draws its multiplier: x2 and x3 twice in ten each.
    std::vector<Book::Draw> draws;
    for (const int wild : {RedWild, GreenWild, BlueWild})
        draws.push_back({.symbol = wild, .values = {{wild, 6}, {DoubleWild, 2}, {TripleWild, 2}}});
    // Fourteen paid spins in 100 put a super wild at one of four stops of reel 3: of fifteen draws, three
    // are x4, five x6 and seven x8.
    constexpr std::array kStops{5, 14, 18, 23};
    constexpr std::array<std::pair<int, int>, 3> kKinds{{{Super4, 3}, {Super6, 5}, {Super8, 7}}};
    std::vector<slot::Strips> strips{slot::Strips(slot::StripSet(kStrips))};
    std::vector<int> weights{86 * 15 * static_cast<int>(kStops.size())};
    for (const int stop : kStops) {
        for (const auto& [kind, draws] : kKinds) {
            slot::Strips& set = strips.emplace_back(slot::StripSet(kStrips));
            set.at(kSuperReel, stop) = kind;
            weights.push_back(14 * draws);
        }
    }
    const int phases = static_cast<int>(strips.size());
    return {.gameType = 51,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, slot::JackpotPays{kPays}, Multipliers::Paid),
            .phases = phases,
            .phaseWeights = weights,
            .draws = draws,
            .method =
                "a taker wild's multiplier drawn for each stop, and the super wild that 14 spins in 100 "
                "put on reel 3",
            .leftOut = "the jackpot of five jackpots, the super wild's respin and scatter free spins"};
}

}  // namespace books
