/*
 * Builds the book of game type 14, whose line pays are scaled by a wheel segment that the phase
 * selects.
 */
#include "titles/daruvurudivud/rules.h"
#include "tools/books/titles.h"

namespace books {

Book daruvurudivudBook() {
    using namespace daruvurudivud;
    // Unsteered, the wheel stops on any segment as often.
    return {.gameType = 14,
            .strips = stripsOf(kStrips),
            .lines = slot::kLines20,
            .linePay =
                [](slot::Line line, const slot::PayLine&, int phase) {
                    // The product is in tenths, hence the payDivisor of 10: a pay of 20 at 15
                    // tenths gives 300, standing for 30.
                    return slot::evaluateLine(line, kLineRules, kPays).pay * MultiplierWheel::kTenths[phase];
                },
            .phases = MultiplierWheel::kSegments,
            .phaseInPay = true,
            .payDivisor = 10,
            .method = "every paid spin's lines times the multiplier wheel, over its twelve segments",
            .leftOut = "the jackpot of five jacks, the wheels' scatter pay and free spins"};
}

}  // namespace books
