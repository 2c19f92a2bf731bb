#include "titles/zorudezudadi2/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zorudezudadi2Book() {
    using namespace zorudezudadi2;
    // A super symbol stands at one position of reel 1, 3 or 5 in 35 spins of 100, the kinds taking turns.
    std::vector<slot::Strips> strips;
    for (const Symbol kind : {SuperSeven, SuperBar}) {
        for (const int reel : SuperOffer::kReels) {
            for (int draw = 0; draw < 20; ++draw) {
                StripTable table = kStrips;
                if (SuperOffer{kind, draw * 5, reel}.isPlaced(false))
                    table[reel][SuperOffer::kPosition] = kind;
                strips.emplace_back(slot::StripSet(table));
            }
        }
    }
    const int phases = static_cast<int>(strips.size());
    return {.gameType = 39,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            // A window of bars only pays 2,000 line bets in place of its lines: 80 for each of the 25.
            .linePay = [](slot::Line line, const slot::PayLine&, int) -> Money {
                const Tagged cells = untag(line);
                if (cells.count == 5 * 3) return kAllBarPay / std::ssize(slot::kLines25);
                return bestRun(slot::Line(cells.symbols)).pay;
            },
            .phases = phases,
            .columnMark = tagWithCount(0, 2, [](int symbol) { return kBars.contains(symbol); }),
            .method =
                "the better of the plain and the mixed sevens' or bars' run, over where the super "
                "symbol is placed; a window of bars only paying its 2,000 line bets",
            .leftOut = "the jackpot of five jackpots, the super spin and scatter free spins"};
}

}  // namespace books
