#include "titles/rirazevaduzed/rules.h"
#include "tools/books/titles.h"

namespace books {

Book rirazevaduzedBook() {
    using namespace rirazevaduzed;
    // Three paid spins in ten have jacks in place of the dolphins. Only hits are paid.
    return {.gameType = 38,
            .strips = mixed(10, 3, kStripsWithoutDolphins, kStrips),
            .lines = slot::kLines25,
            .linePay = [](slot::Line line, const slot::PayLine&, int) -> Money {
                const slot::Run run = slot::evaluateLine(line, kLineRules, Price{});
                return isHit(run) ? run.pay : 0;
            },
            .phases = 10,
            .method = "with the dolphins on the strips seven spins in ten",
            .leftOut = "the jackpot of five jackpots, the golden dolphins and scatter free spins"};
}

}  // namespace books
