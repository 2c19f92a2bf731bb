#include "titles/duvoruvuzorez/rules.h"
#include "tools/books/titles.h"

namespace books {

Book duvoruvuzorezBook() {
    using namespace duvoruvuzorez;
    return {.gameType = 80,
            .strips = stripsOf(kBaseStrips),
            .lines = titles::find(80)->machine.lines,
            // A line of jackpot symbols that wins a tier pays the tier in place of its table pay: that is the
            // jackpot's, not the line's.
            .linePay = [](slot::Line line, const slot::PayLine&, int) -> Money {
                const slot::Run run = slot::evaluateLine(line, kLineRules, LinePrice{});
                return priceRun(run, line, false).mark.tier > 0 ? 0 : run.total();
            },
            .method =
                "with the colour wilds' multiples, a line that wins a jackpot tier paying nothing here; "
                "the placeholder of reel 3 left as it stands (22 spins in 100 make it a wild of a colour "
                "chosen from the window)",
            .leftOut = "the jackpot tiers, the colour wilds and the free spins"};
}

}  // namespace books
