/*
 * Describes title 76 through byTitle, supplying only its strips, rules, prices and the features
 * left out.
 */
#include "titles/ridazavor/rules.h"
#include "tools/books/titles.h"

namespace books {

Book ridazavorBook() {
    using namespace ridazavor;
    return byTitle(76, kNormalStrips, kLineRules, kPricing, Multipliers::Paid,
                   "the jackpot, the moon and unicorn bonuses");
}

}  // namespace books
