/*
 * Builds the title's book with a line pay that depends on the whole window: columnMark tags the
 * symbols with the count of coins in the pay rows, and linePay takes the two apart again.
 */
#include "titles/zedidare/machine.h"
#include "tools/books/titles.h"

namespace books {

Book zedidareBook() {
    using namespace zedidare;
    // Ten coins in the pay rows win the jackpot and pay no line.
    return {.gameType = 74,
            .strips = stripsOf(kStrips),
            .lines = kLines,
            .linePay = [](slot::Line line, const slot::PayLine&, int) -> Money {
                // The tagged values are not plain symbols, so evaluateLine is given cells.symbols
                // and not the line itself.
                const Tagged cells = untag(line);
                return isJackpot(cells.count, false) ? 0
                                                     : evaluateLine<CZediDare>(slot::Line(cells.symbols)).pay;
            },
            .columnMark = tagWithCount(kFirstPayRow, kLastPayRow, [](int symbol) { return symbol == Coin; }),
            .method =
                "its own symbol or any seven or bar, the 2x wilds adding up; a window of ten coins, the "
                "jackpot, paying no line",
            .leftOut =
                "the coins' award (from five in the pay rows), the jackpot of ten coins and the free "
                "spins"};
}

}  // namespace books
