#include "titles/carnival/rules.h"
#include "tools/books/titles.h"

namespace books {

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

}  // namespace books
