/*
 * Builds the title's book from one strip set for each entry of the stacked table, and leaves the
 * doubling of mice to draws that give each mouse weighted values.
 */
#include "titles/zozizoduduzuzuz/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zozizoduduzuzuzBook() {
    using namespace zozizoduduzuzuz;
    // The stacked block takes one mouse a spin, and each mouse of the strips is doubled 43 times in 100.
    std::vector<slot::Strips> strips;
    for (const int symbol : kStackedTable)
        strips.emplace_back(slot::StripSet(spinStrips(kNormalStrips, symbol, {})));
    std::vector<Book::Draw> draws;
    // The mice must be numbered without gaps. A mouse numbered 7 would stay 7 with weight 57 or
    // become 702, doubled, with weight 43.
    for (int mouse = SmartMouse; mouse <= FatMouse; ++mouse)
        draws.push_back({.symbol = mouse,
                         .values = {{mouse, 100 - kDoubledPercent}, {mouse * 100 + 2, kDoubledPercent}}});
    return {.gameType = 57,
            .strips = std::move(strips),
            .lines = slot::kLines40,
            .linePay = byRules(kLineRules, kPays, Multipliers::Paid),
            .phases = static_cast<int>(kStackedTable.size()),
            .draws = draws,
            .method = "over the stacked mouse's twenty draws, each mouse doubled for each stop",
            .leftOut = "the jackpot of five jackpots, the traps and scatter free spins"};
}

}  // namespace books
