#include "titles/pirate/rules.h"
#include "tools/books/titles.h"

namespace books {

Book pirateBook() {
    using namespace pirate;
    // Every other paid spin puts a treasure map, which ends a line, in place of a hook on one reel.
    std::vector<slot::Strips> strips{slot::Strips(slot::StripSet(kBaseStrips))};
    std::vector<int> weights{kReels * (kNormalChances.treasureChance - 1)};
    for (int reel = 0; reel < kReels; ++reel) {
        strips.emplace_back(slot::StripSet(stripsFor({.treasureReel = reel})));
        weights.push_back(1);
    }
    return {.gameType = 34,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay = [](slot::Line line, const slot::PayLine&, int) { return readLine(line, false).pay; },
            .phases = kReels + 1,
            .phaseWeights = weights,
            .method = "with the treasure map that one paid spin in two puts on a reel",
            .leftOut =
                "the jackpot of five wilds, the fixed wilds and the line wild, the cannon, the treasure "
                "and scatter free spins"};
}

}  // namespace books
