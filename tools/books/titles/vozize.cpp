/*
 * Describes title 31 as a line game on strips that are first put into play order, with multipliers
 * ignored in the line pays.
 */
#include "titles/vozize/rules.h"
#include "tools/books/titles.h"

namespace books {

Book vozizeBook() {
    using namespace vozize;
    // The reordering is done at compile time, and static storage lets the table outlive the call
    // that hands it on.
    static constexpr Table kBase = inPlayOrder(kStoredBase);
    return {
        .gameType = 31,
        .strips = stripsOf(kBase),
        .lines = slot::kLines25,
        .linePay = byRules(kLineRules, LinePays{}, Multipliers::Ignored),
        .method = "on the stored strips read from the top down",
        .leftOut = "the jackpot of five wilds, the undercover respin of four agents and the scatter bonus",
        .cause =
            "its lines return only 21 %; what takes autoplay at ratio 100 to 105 % is the undercover respin "
            "of four agents (about one paid spin in 18), in which every agent and character on the reels "
            "reveals one identity, and the scatter bonus (one in 55)"};
}

}  // namespace books
