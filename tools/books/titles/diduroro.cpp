#include "titles/diduroro/rules.h"
#include "tools/books/titles.h"

namespace books {

Book diduroroBook() {
    using namespace diduroro;
    // Each paid spin loads the carts from a place of their cycle drawn anew.
    std::vector<slot::Strips> strips;
    for (int start = 0; start < static_cast<int>(kCartCycle.size()); ++start)
        strips.emplace_back(slot::StripSet(loadCarts(start)));
    const int phases = static_cast<int>(strips.size());
    return {.gameType = 49,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, slot::JackpotPays{kPays}, Multipliers::Paid),
            .phases = phases,
            .method = "the carts' multipliers, over every place their cycle can start",
            .leftOut = "the jackpot of five jackpots, the rails and scatter free spins"};
}

}  // namespace books
