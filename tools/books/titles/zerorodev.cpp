/*
 * Builds the title's book from the normal strips, each line paid by the game's own evaluateLine.
 */
#include "titles/zerorodev/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zerorodevBook() {
    using namespace zerorodev;
    // The span takes the first kNormalLines entries of kLines, which must hold at least that many.
    return {.gameType = 88,
            .strips = stripsOf(kNormalStrips),
            .lines = std::span(kLines).first(kNormalLines),
            .linePay = [](slot::Line line, const slot::PayLine&, int) { return evaluateLine(line).pay; },
            .method = "the eight lines of the base game",
            .leftOut = "the egg money, the tiers of six to ten eggs and the free spins"};
}

}  // namespace books
