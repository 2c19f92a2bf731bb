/*
 * Builds the title's book from two normal strip sets, weighted by repetition: the first is listed
 * three times and the second once, giving 3 and 1 phases of 4.
 */
#include "titles/zuveroruridido/rules.h"
#include "tools/books/titles.h"

namespace books {

// The phases count the entries of strips, so a change of the odds has to alter both.
Book zuverorurididoBook() {
    using namespace zuveroruridido;
    // A quarter of the paid spins play the second set.
    return {.gameType = 86,
            .strips = {slot::Strips(slot::StripSet(kNormal1)), slot::Strips(slot::StripSet(kNormal1)),
                       slot::Strips(slot::StripSet(kNormal1)), slot::Strips(slot::StripSet(kNormal2))},
            .lines = kLines,
            .linePay = [](slot::Line line, const slot::PayLine&,
                          int) { return evaluateLine(line, false).run.total(); },
            .phases = 4,
            .method = "over both normal sets, with the diamond's multiple",
            .leftOut = "the jackpot tiers' line prizes and pools, and the free spins"};
}

}  // namespace books
