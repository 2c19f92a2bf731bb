/*
 * Builds the title's book from a single strip set, each of the 25 lines priced by LinePrice under
 * the title's rules, with multipliers ignored.
 */
#include "titles/zorudezudadi/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zorudezudadiBook() {
    using namespace zorudezudadi;
    return {.gameType = 22,
            .strips = stripsOf(kStrips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, LinePrice{}, Multipliers::Ignored),
            .leftOut =
                "the jackpot of five wilds, scatter free spins, the fruit reels' respin and the "
                "SevenPot"};
}

}  // namespace books
