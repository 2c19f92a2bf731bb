/*
 * Describes title 77, which has no strips in the usual sense, by two pay functions of its own. One
 * works out the exact mean from symbol counts, the other deals a random set of cells; both give
 * the sum over all the cell lines, which betLines sets against the bet.
 */
#include "titles/ravudovudidiv/rules.h"
#include "tools/books/titles.h"

namespace books {

Book ravudovudidivBook() {
    using namespace ravudovudidiv;
    // Nine cells, each a reel of one symbol; a line joins three of them.
    return {.gameType = 77,
            .betLines = static_cast<int>(kCellLines.size()),
            .exactPay =
                [] {
                    long double pay = 0;
                    for (const slot::CellLine& line : kCellLines) {
                        for (int symbol = Seven; symbol <= Cherry; ++symbol) {
                            // The cells spin independently, so their shares multiply: a symbol on
                            // a quarter of each of three strips lines up once in 64.
                            long double chance = 1;
                            for (const int cell : line)
                                chance *= static_cast<long double>(
                                              std::ranges::count(kNormalStrips[cell], symbol)) /
                                          kStripLength;
                            // Means add up even though lines share cells. The symbols from Seven
                            // to Cherry must stay consecutive for the loop to reach them all.
                            pay += chance * kPays.pay(symbol, 3);
                        }
                    }
                    return pay;
                },
            .spinPay =
                [](std::mt19937_64& random) {
                    Cells cells{};
                    for (int cell = 0; cell < kCells; ++cell)
                        cells[cell] = kNormalStrips[cell][random() % kStripLength];
                    return lineBets(cells);
                },
            .method = "nine cells that are reels of their own, 40 sets of three",
            .leftOut =
                "the pigs anywhere and their jackpot tiers, the red pig's respin and the yellow pigs' "
                "bonus spins"};
}

}  // namespace books
