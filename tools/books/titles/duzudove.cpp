#include "titles/duzudove/rules.h"
#include "tools/books/titles.h"

namespace books {

Book duzudoveBook() {
    using namespace duzudove;
    // As a paid spin's strips stand while no J-wild seed or free-spin symbol is on show: the seed's cell
    // shows the candy tongs and a hidden free-spin symbol an ace.
    static constexpr Table kStrips = stripsFor({});
    Book book =
        byTitle(60, kStrips, kLineRules, kLinePays, Multipliers::Paid,
                "the jackpot, the J-wild seed and its block, the jellies' levels, the free-spin symbols "
                "and the free spins");
    book.method += ", on the strips as they stand without a seed or a free-spin symbol on show";
    return book;
}

}  // namespace books
