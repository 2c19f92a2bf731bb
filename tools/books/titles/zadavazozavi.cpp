/*
 * Describes title 63 through byTitle, on the base strips alone, with multipliers paid and the
 * omissions named.
 */
#include "titles/zadavazozavi/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zadavazozaviBook() {
    using namespace zadavazozavi;
    return byTitle(63, kBaseStrips, kLineRules, kLinePays, Multipliers::Paid,
                   "the jackpot, the snowballs and the free spins");
}

}  // namespace books
