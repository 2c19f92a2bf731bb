/*
 * Describes title 44 on one set of strips over the 40 shared lines, priced by the title's rules
 * with multipliers paid.
 */
#include "titles/psyche/rules.h"
#include "tools/books/titles.h"

namespace books {

Book psycheBook() {
    using namespace psyche;
    return {.gameType = 44,
            .strips = stripsOf(kStripsA),
            .lines = slot::kLines40,
            .linePay = byRules(kLineRules, LinePays{}, Multipliers::Paid),
            .method = "with the multiplier zados' extra",
            .leftOut = "the jackpot of five jackpots, the zado respin and scatter free spins"};
}

}  // namespace books
