/*
 * Describes title 28 on its base strips and the 25 shared lines, priced by the title's own
 * readLine.
 */
#include "titles/vuzuzur/rules.h"
#include "tools/books/titles.h"

namespace books {

Book vuzuzurBook() {
    using namespace vuzuzur;
    // One set of strips stands for every spin here, so the figure takes no account of how often
    // reel 5 spins without the Medusa. Only the pay field of the line read is used; the features
    // in leftOut add nothing to it.
    return {.gameType = 28,
            .strips = stripsOf(kBaseStrips),
            .lines = slot::kLines25,
            .linePay = [](slot::Line line, const slot::PayLine&, int) { return readLine(line, false).pay; },
            .method =
                "on the strips with the Medusa (a spin steered to the bonus's scatters spins reel 5 "
                "without it)",
            .leftOut =
                "the jackpot of five wilds, the Medusa's respin of stones, the lightning super wild (one "
                "spin in 20) and the bonus spins",
            .cause =
                "its lines return 33 %; what takes autoplay at ratio 100 to 106 % is the Medusa's respin, in "
                "which the stones count as wilds with pays of their own (about one paid spin in six), the "
                "lightning super wild and the bonus spins"};
}

}  // namespace books
