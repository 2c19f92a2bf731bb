#include "titles/zedodedirozaro/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zedodedirozaroBook() {
    using namespace zedodedirozaro;
    // The mystery block takes one symbol a spin, from a table of twenty.
    std::vector<slot::Strips> strips;
    for (const int symbol : kMysteryTable) strips.emplace_back(slot::StripSet(spinStrips(symbol)));
    return {.gameType = 55,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, kPays, Multipliers::Paid),
            .phases = static_cast<int>(kMysteryTable.size()),
            .method = "over the mystery block's twenty draws",
            .leftOut = "the jackpot of five jackpots and the cave bonus"};
}

}  // namespace books
