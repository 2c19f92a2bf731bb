/*
 * Builds the title's book from the base strips alone, each line paid the total of the game's own
 * evaluateLine for the symbols as they stopped.
 */
#include "titles/zozirodiveve/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zozirodiveveBook() {
    using namespace zozirodiveve;
    return {.gameType = 81,
            .strips = stripsOf(kBaseStrips),
            .lines = kLines,
            .linePay = [](slot::Line line, const slot::PayLine&, int) { return evaluateLine(line).total(); },
            .method = "with the spider wilds' multipliers, before any spider changes the window",
            .leftOut = "the jackpot, the magic and wild spiders' changes and the free spins"};
}

}  // namespace books
