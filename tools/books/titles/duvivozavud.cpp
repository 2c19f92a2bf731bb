/*
 * Describes title 11 as a line game whose pays depend on a further reel. That reel's rest is the
 * phase, so each phase reuses the same strips and changes only the multiplier that a line meets in
 * its last row.
 */
#include "titles/duvivozavud/rules.h"
#include "tools/books/titles.h"

namespace books {

Book duvivozavudBook() {
    using namespace duvivozavud;
    // The sixth reel rests anywhere on its strip, whatever the reels show.
    return {.gameType = 11,
            .strips = stripsOf(kStrips),
            .lines = slot::kLines20,
            .linePay =
                [](slot::Line line, const slot::PayLine& rows, int phase) {
                    const Money pay = slot::evaluateLine(line, kLineRules, kPays).pay;
                    // rowsMatter must be set for this: two lines with the same symbols can end in
                    // different rows and so pay differently. A pay of 10 ending beside a 3 gives
                    // 30.
                    return pay * MultiplierReel{.position = phase}.multiplier(rows.back());
                },
            .rowsMatter = true,
            .phases = MultiplierReel::kLength,
            .phaseInPay = true,
            .method =
                "each line times the sixth reel's multiplier in the row where the line ends, over the "
                "reel's six rests",
            .leftOut = "the jackpot of five wilds and scatter free spins",
            .cause =
                "its lines return 94 % because the sixth reel multiplies every winning line by 2, 3, 6 or 8 "
                "(4 on average), and the multiplier is part of the line pay"};
}

}  // namespace books
