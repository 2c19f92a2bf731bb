/*
 * Describes title 32 as two phases that differ only in their strips, since the base game
 * alternates between two sets. Spin number 1 stands for every odd spin and 2 for every even one,
 * so two sets cover the whole cycle and neither phase needs a weight of its own.
 */
#include "titles/halloween/rules.h"
#include "tools/books/titles.h"

namespace books {

Book halloweenBook() {
    using namespace halloween;
    // Base spins are counted, and every other one has candy in place of the trick-or-treat symbol.
    return {
        .gameType = 32,
        .strips = {spinStrips(false, false, 1), spinStrips(false, false, 2)},
        .lines = kLines,
        .linePay = byRules(kLineRules, kPays, Multipliers::Paid),
        .phases = 2,
        .method = "over odd spins and even ones, whose trick-or-treat symbols are candy",
        .leftOut = "the jackpot of five jackpot symbols, the trick-or-treat respin and scatter free spins",
        .cause =
            "at ratio 150 it returns only 118 %, far below every other title but Dezide Zidori 7: it starts "
            "free spins with three scatters, but the steering's free-spin test looks for four, so raising "
            "the "
            "ratio adds hits (73 % of spins) to lines that return 21 % and no free spins"};
}

}  // namespace books
