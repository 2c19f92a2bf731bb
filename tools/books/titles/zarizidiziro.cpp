/*
 * Builds the title's book from ten phases, three on strips whose mini slots have become jacks and
 * seven on the strips as they stand.
 */
#include "titles/zarizidiziro/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zarizidiziroBook() {
    using namespace zarizidiziro;
    // Three paid spins in ten have jacks in place of the mini slot.
    static constexpr Strips kWithout = [] {
        // Works on a copy; replacing in place keeps each strip's length, so stops line up in both
        // sets.
        Strips strips = kStrips;
        for (auto& strip : strips) std::ranges::replace(strip, MiniSlot, Jack);
        return strips;
    }();
    return {.gameType = 37,
            .strips = mixed(10, 3, kWithout, kStrips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, slot::JackpotPays{kPays}, Multipliers::Paid),
            .phases = 10,
            .method = "with the mini slot on the strips seven spins in ten",
            .leftOut =
                "the jackpot of five jackpots, the mini slot's multiplier or prize, the scatter wheels "
                "and free spins"};
}

}  // namespace books
