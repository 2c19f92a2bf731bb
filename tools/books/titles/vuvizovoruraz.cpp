/*
 * Builds title 62's book from its descriptor, with a set of strips for each start of the train's
 * cycle, then replaces the method text.
 */
#include "titles/vuvizovoruraz/rules.h"
#include "tools/books/titles.h"

namespace books {

Book vuvizovorurazBook() {
    Book book = byDescriptor(
        62, overTheCycle([](int start) { return vuvizovoruraz::spinStrips(false, start); }), true);
    book.method = "the train's wild multipliers, over every place their cycle can start";
    book.leftOut = "the jackpot, the train's held wild cars and the free spins";
    return book;
}

}  // namespace books
