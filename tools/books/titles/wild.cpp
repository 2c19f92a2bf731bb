#include "titles/wild/rules.h"
#include "tools/books/titles.h"

namespace books {

Book wildBook() {
    using namespace wild;
    // The multipliers are dealt to the strips' wilds from a position that every spin moves on by the same
    // step, so the base game goes round the positions that this step reaches.
    std::vector<slot::Strips> strips;
    for (int position = 0; strips.empty() || position != 0;
         position = positionAfterSpin(kNormalStrips, position))
        strips.emplace_back(slot::StripSet(dealMultipliers(kNormalStrips, position)));
    const int phases = static_cast<int>(strips.size());
    return {
        .gameType = 15,
        .strips = std::move(strips),
        .lines = slot::kLines20,
        .linePay = [](slot::Line line, const slot::PayLine&, int) { return readLine(line, false).total(); },
        .phases = phases,
        .method = "the multiplier wilds' sums, over every position from which the multipliers are dealt",
        .leftOut = "the jackpot of five wilds, scatter free spins and the wild mode"};
}

}  // namespace books
