// Game types 50 to 57.
#include "titles/carnival/rules.h"
#include "titles/takers/rules.h"
#include "titles/zararurader/rules.h"
#include "titles/zedodedirozaro/rules.h"
#include "titles/zozizoduduzuzuz/rules.h"
#include "tools/books/titles.h"

namespace books {
namespace {

Book carnivalBook() {
    using namespace carnival;
    // Each toucan of the strips draws its multiplier for the spin by itself, from 0 to 99.
    Book::Draw toucans{.symbol = AnyToucan};
    std::array<int, 4> counts{};
    for (int draw = 0; draw < 100; ++draw) ++counts[toucanFor(draw, false) - Toucan];
    for (int kind = 0; kind < 4; ++kind) toucans.values.push_back({Toucan + kind, counts[kind]});
    return {.gameType = 50,
            .strips = stripsOf(kNormalStrips),
            .lines = slot::kLines40,
            .linePay = byRules(kLineRules, Pays{}, Multipliers::Paid),
            .draws = {toucans},
            .method = "a toucan's multiplier drawn for each stop",
            .leftOut = "the jackpot of five wilds, the dancers' fixed wilds and scatter free spins"};
}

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

Book zararuraderBook() {
    using namespace zararurader;
    // Three scatters or more anywhere multiply every line win; each cell carries its column's scatters.
    constexpr int kRows = 4;
    return {.gameType = 53,
            .strips = stripsOf(kNormalStrips),
            .lines = slot::kLines40,
            .linePay =
                [](slot::Line line, const slot::PayLine&, int) {
                    const Tagged cells = untag(line);
                    const Money pay =
                        slot::evaluateLine(cells.symbols, kLineRules, slot::JackpotPays{kPays}).pay;
                    return pay * kAllWins.at(std::min<int>(cells.count, kReels));
                },
            .columnMark = tagWithCount(0, kRows - 1, [](int symbol) { return symbol == Scatter; }),
            .method =
                "with the all-wins multiplier of three scatters or more, which each line knows from the "
                "scatters of every reel",
            .leftOut = "the jackpot of five jackpots and the free spins' wheel"};
}

Book zedodedirozaroBook() {
    using namespace zedodedirozaro;
    // The mystery block takes one symbol a spin, from a table of twenty.
    std::vector<slot::Strips> strips;
    for (const int symbol : kMysteryTable) strips.emplace_back(slot::StripSet(spinStrips(symbol)));
    return {.gameType = 55,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, Pays{}, Multipliers::Paid),
            .phases = static_cast<int>(kMysteryTable.size()),
            .method = "over the mystery block's twenty draws",
            .leftOut = "the jackpot of five jackpots and the cave bonus"};
}

Book zozizoduduzuzuzBook() {
    using namespace zozizoduduzuzuz;
    // The stacked block takes one mouse a spin, and each mouse of the strips is doubled 43 times in 100.
    std::vector<slot::Strips> strips;
    for (const int symbol : kStackedTable)
        strips.emplace_back(slot::StripSet(spinStrips(kNormalStrips, symbol, {})));
    std::vector<Book::Draw> draws;
    for (int mouse = SmartMouse; mouse <= FatMouse; ++mouse)
        draws.push_back({.symbol = mouse,
                         .values = {{mouse, 100 - kDoubledPercent}, {mouse * 100 + 2, kDoubledPercent}}});
    return {.gameType = 57,
            .strips = std::move(strips),
            .lines = slot::kLines40,
            .linePay = byRules(kLineRules, Pays{}, Multipliers::Paid),
            .phases = static_cast<int>(kStackedTable.size()),
            .draws = draws,
            .method = "over the stacked mouse's twenty draws, each mouse doubled for each stop",
            .leftOut = "the jackpot of five jackpots, the traps and scatter free spins"};
}

}  // namespace

void addFifthBooks(std::vector<Book>& books) {
    for (Book (*make)() :
         {carnivalBook, takersBook, zararuraderBook, zedodedirozaroBook, zozizoduduzuzuzBook})
        books.push_back(make());
}

}  // namespace books
