/*
 * Builds the title's book by dealing the wilds once for every start of their cycle, so the phases
 * cover the whole cycle.
 */
#include "titles/zazedudu/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zazeduduBook() {
    using namespace zazedudu;
    std::vector<slot::Strips> strips;
    // One table for each start from 0 to kWildCycleLength - 1, which keeps the list as long as
    // phases says.
    for (int start = 0; start < slot::kWildCycleLength; ++start)
        strips.emplace_back(slot::StripSet(dealWilds(false, start)));
    return {.gameType = 56,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, slot::JackpotPays{kPays}, Multipliers::Paid),
            .phases = slot::kWildCycleLength,
            .method = "the wilds' multipliers, over every place their cycle can start",
            .leftOut = "the jackpot of five jackpots, the totems turned wolves and scatter free spins"};
}

}  // namespace books
