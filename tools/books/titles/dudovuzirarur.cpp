/*
 * Describes title 85 as two phases, one for each normal strip set, so that the lines' return is
 * taken over both. The line pay ignores the phase it is given, because the sets differ in their
 * strips alone.
 */
#include "titles/dudovuzirarur/rules.h"
#include "tools/books/titles.h"

namespace books {

Book dudovuzirarurBook() {
    using namespace dudovuzirarur;
    // Half the paid spins play the second set.
    return {.gameType = 85,
            .strips = {slot::Strips(slot::StripSet(kNormalStrips1)),
                       slot::Strips(slot::StripSet(kNormalStrips2))},
            .lines = kLines,
            .linePay = [](slot::Line line, const slot::PayLine&, int) { return evaluateLine(line).total(); },
            .phases = 2,
            .method = "over both normal sets, with the wilds' multipliers",
            .leftOut =
                "the jackpot symbols anywhere and their tiers, the all-wins multipliers and the free spins"};
}

}  // namespace books
