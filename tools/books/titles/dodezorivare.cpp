/*
 * Builds the book of game type 72 from a single phase of base strips, priced through byDescriptor.
 */
#include "titles/dodezorivare/rules.h"
#include "tools/books/titles.h"

namespace books {

Book dodezorivareBook() {
    Book book = byDescriptor(72, stripsOf(dodezorivare::kBaseStrips), true);
    book.leftOut = "the jackpot, the feature between reading and paying and the free spins";
    return book;
}

}  // namespace books
