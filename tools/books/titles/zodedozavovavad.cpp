#include "titles/zodedozavovavad/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zodedozavovavadBook() {
    using namespace zodedozavovavad;
    // Each reel carries the penguin in one spin of two. A penguin in view fills its reel; on two reels or
    // more every win is multiplied by their count. Every line crosses every reel, so it knows them all.
    std::vector<slot::Strips> strips;
    for (int flags = 0; flags < 1 << kReels; ++flags) {
        PenguinFlags penguins{};
        for (int reel = 0; reel < kReels; ++reel) penguins[reel] = (flags >> reel & 1) != 0;
        strips.emplace_back(slot::StripSet(spinStrips(false, penguins)));
    }
    return {.gameType = 82,
            .strips = std::move(strips),
            .lines = kLines,
            .linePay =
                [](slot::Line line, const slot::PayLine&, int) {
                    const int reels = static_cast<int>(std::ranges::count(line, ExpandedPenguin));
                    const Money pay = slot::evaluateLine(line, kLineRules, Pays{}).total();
                    return reels >= 2 ? pay * reels : pay;
                },
            .phases = 1 << kReels,
            .columnMark =
                [](const slot::Strips& table, int reel, int stop, int symbol) {
                    for (int row = 0; row < kRows; ++row) {
                        if (table.at(reel, stop + row) == Penguin) return int{ExpandedPenguin};
                    }
                    return symbol;
                },
            .method =
                "over the penguins' 32 placings: a penguin in view fills its reel, and two or more such "
                "reels multiply every line by their count",
            .leftOut = "the jackpot of five jackpots and the bonus of items"};
}

}  // namespace books
