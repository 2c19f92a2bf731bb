/*
 * Builds the book of game type 70 from its base strips, priced by the title's own Pays.
 */
#include "titles/dezoredur/rules.h"
#include "tools/books/titles.h"

namespace books {

Book dezoredurBook() {
    using namespace dezoredur;
    return byTitle(
        70, kBaseStrips, kLineRules, Pays{}, Multipliers::Paid,
        "the jackpot, the quarterback's hold and pitchout, the all-wins multiplier and the free spins");
}

}  // namespace books
