/*
 * Builds the book of game type 61, a three-reel title played on three coins. The phase is a stop
 * of the multiplier reel, and linePay applies that stop's multiplier only to the wins that earn
 * it.
 */
#include "titles/dezidezidori7/rules.h"
#include "tools/books/titles.h"

namespace books {

Book dezidezidori7Book() {
    using namespace dezidezidori7;
    // A wild in the middle that completes three of a kind spins the multiplier reel, which rests anywhere.
    return {.gameType = 61,
            .strips = stripsOf(kStrips),
            .lines = titles::find(61)->machine.lines,
            .betLines = kCoins,
            .blankChance = kBlankChance,
            .linePay =
                [](slot::Line cells, const slot::PayLine&, int phase) {
                    // The title's evaluator takes three cells, so the rest of the slot::Line is
                    // ignored.
                    const std::array<int, 3> line{cells[0], cells[1], cells[2]};
                    const LineResult result = evaluateLine(line, kCoins);
                    // Both conditions are needed: three of a kind without the middle wild keeps
                    // its plain pay, and so does a middle wild in a lesser win.
                    const bool multiplied = isThreeMatch(result) && line[1] == kWild;
                    return result.pay * (multiplied ? multiplierOf(kMultiplierStrip[phase]) : 1);
                },
            .phases = static_cast<int>(kMultiplierStrip.size()),
            .phaseInPay = true,
            .method =
                "three coins; a reel stops on a blank 46 times in 100, and a three of a kind with the "
                "middle wild is multiplied by the multiplier reel, over its twenty stops",
            .leftOut = "the jackpot",
            .cause =
                "its one line returns 99 % of three coins, the multiplier reel included; at ratio 150 it "
                "returns only 114 %: with no free spins or other feature to steer, the steering can only add "
                "hits to a line whose wins are mostly the cherries' 3 and 9 line bets"};
}

}  // namespace books
