/*
 * Describes title 73 through byTitle, on the base strips alone, with multipliers paid and the
 * features named as left out.
 */
#include "titles/virerozedeviviz/rules.h"
#include "tools/books/titles.h"

namespace books {

Book virerozedevivizBook() {
    using namespace virerozedeviviz;
    return byTitle(73, kBaseStrips, kLineRules, kLinePays, Multipliers::Paid,
                   "the jackpot, the respin, the wheel bonus and the free spins");
}

}  // namespace books
