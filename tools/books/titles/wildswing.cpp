/*
 * Describes title 79, a three-reel game with its own lines, pricing each from its three cells.
 */
#include "titles/wildswing/rules.h"
#include "tools/books/titles.h"

namespace books {

Book wildswingBook() {
    using namespace wildswing;
    // The chance of a blank is read from the title's machine data, so the book follows that data
    // when it changes.
    const slot::ThreeReelPlay& play = titles::find(79)->machine.threeReels;
    return {.gameType = 79,
            .strips = stripsOf(kStrips),
            .lines = kPayLines,
            .blankChance = play.blankChance,
            .linePay =
                [](slot::Line cells, const slot::PayLine&, int) {
                    const LineWin win = evaluateLine({cells[0], cells[1], cells[2]});
                    // The evaluator returns pay and multiplier apart: 10 with a multiplier of 2
                    // gives 20.
                    return win.pay * win.multiplier;
                },
            .method =
                "three reels, every way across the three pay rows a line, the x2 wilds' multipliers "
                "with them",
            .leftOut = "the jackpot, the wild swing's respin with its x2 stack and the scatter free spins"};
}

}  // namespace books
