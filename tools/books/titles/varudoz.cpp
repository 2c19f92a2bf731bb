/*
 * Describes title 1 on one set of strips and its own lines, with multipliers ignored in the line
 * pays.
 */
#include "titles/varudoz/rules.h"
#include "tools/books/titles.h"

namespace books {

Book varudozBook() {
    using namespace varudoz;
    return {.gameType = 1,
            .strips = stripsOf(kStrips),
            .lines = kLines,
            .linePay = byRules(kLineRules, kPays, Multipliers::Ignored),
            .leftOut = "the jackpot of five wilds, scatter free spins and the ball bonus"};
}

}  // namespace books
