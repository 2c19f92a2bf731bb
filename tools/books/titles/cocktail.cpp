/*
 * Builds the book of game type 43 from a hundred strip sets, one for each draw, some of them with
 * shakers planted.
 */
#include "titles/cocktail/rules.h"
#include "tools/books/titles.h"

namespace books {

Book cocktailBook() {
    using namespace cocktail;
    // Shakers, which are wilds, are planted on reels 2 and 4 in 49 spins of 100.
    std::vector<slot::Strips> strips;
    for (int draw = 0; draw < 100; ++draw) {
        // The reference holds only for this pass, as the next emplace_back may move the sets.
        slot::Strips& set = strips.emplace_back(slot::StripSet(kStrips));
        // Draws 51 to 99 pass, which makes 49.
        if (draw > 50) plantShakers(set, false);
    }
    return {.gameType = 43,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, slot::JackpotPays{kPays}, Multipliers::Paid),
            .phases = 100,
            .method = "with the shakers planted 49 spins in 100",
            .leftOut =
                "the jackpot of five wilds, the shakers' pour of mega wilds, the party of letters and "
                "scatter free spins"};
}

}  // namespace books
