/*
 * Builds the title's book through the shared byTitle helper, then sets its method text.
 */
#include "titles/zidirivuver/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zidirivuverBook() {
    using namespace zidirivuver;
    Book book = byTitle(66, kNormalStrips, kLineRules, kLinePays, Multipliers::Ignored,
                        "the jackpot, the stacked wilds' extra, the magic mode's strips and the free spins");
    // Replaces whatever method text byTitle left in the book.
    book.method = "without the stacked wilds' extra";
    return book;
}

}  // namespace books
