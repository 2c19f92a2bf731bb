/*
 * Builds the book of game type 84 from one strip set, with line multipliers paid.
 */
#include "titles/blackhole/rules.h"
#include "tools/books/titles.h"

namespace books {

Book blackholeBook() {
    using namespace blackhole;
    return byTitle(84, kNormalStrips, kLineRules, kLinePays, Multipliers::Paid,
                   "the jackpot, the held window and the free spins");
}

}  // namespace books
