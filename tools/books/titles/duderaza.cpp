/*
 * Describes title 42 as a plain line game: one set of strips, the 25 shared lines, and pays by the
 * title's own rules with multipliers counted in.
 */
#include "titles/duderaza/rules.h"
#include "tools/books/titles.h"

namespace books {

Book duderazaBook() {
    using namespace duderaza;
    return {.gameType = 42,
            .strips = stripsOf(kNormalStrips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, kPays, Multipliers::Paid),
            .leftOut =
                "the jackpot of five wilds, the hunt and its meat wilds, the volcano and scatter free "
                "spins"};
}

}  // namespace books
