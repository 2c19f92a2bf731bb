#include "titles/pinocchio/rules.h"
#include "tools/books/titles.h"

namespace books {

Book pinocchioBook() {
    using namespace pinocchio;
    // Paid spins take the three base sets ten at a time; each row draws its fairy multiplier every spin,
    // and a line crosses the fairies' reel once.
    constexpr int kDraws = kFairyMultipliers.size();
    std::vector<slot::Strips> strips;
    for (const Table* set : {&kBase1, &kBase2, &kBase3}) {
        for (int draw = 0; draw < kDraws; ++draw) strips.emplace_back(slot::StripSet(inPlayOrder(*set)));
    }
    return {.gameType = 35,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay =
                [](slot::Line line, const slot::PayLine& rows, int phase) {
                    RowMultipliers multipliers;
                    multipliers.fill(kFairyMultipliers[phase % kDraws]);
                    const LineRead read = readLine(line, rows, multipliers, false);
                    return read.pay + read.extra();
                },
            .rowsMatter = true,
            .phases = 3 * kDraws,
            .phaseInPay = true,
            .method =
                "over the three base sets, with the fairies' multipliers (a simulated spin gives every "
                "row the same one)",
            .leftOut = "the jackpot of five Geppettos, the animal reels turned wild and scatter free spins"};
}

}  // namespace books
