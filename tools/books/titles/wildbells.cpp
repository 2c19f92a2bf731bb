#include "titles/wildbells/rules.h"
#include "tools/books/titles.h"

namespace books {

Book wildbellsBook() {
    using namespace wildbells;
    // Each reel's bells take a multiplier every spin: x1 three times in six, x2 twice, x3 once. A line
    // crosses each reel once.
    return {.gameType = 75,
            .strips = stripsOf(kStrips),
            .lines = kPayLines,
            .linePay =
                [](slot::Line cells, const slot::PayLine&, int) {
                    const stHitLineInfo win = evaluateLine({cells[0], cells[1], cells[2]});
                    return win.pay * win.multiplier;
                },
            .draws = {{.symbol = kBell, .values = {{BellX1, 3}, {BellX2, 2}, {BellX3, 1}}}},
            .method =
                "three reels of nine lines, the bells' multipliers drawn for each reel (a simulated spin "
                "draws them for each stop)",
            .leftOut = "the jackpot",
            .cause =
                "its nine lines return 98 % because every bell is a wild that multiplies the lines it "
                "completes by its reel's draw of 1, 2 or 3, and three bells pay 300"};
}

}  // namespace books
