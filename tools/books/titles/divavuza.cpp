/*
 * Builds the book of game type 65 from its base strips and its descriptor's pricing.
 */
#include "titles/divavuza/rules.h"
#include "tools/books/titles.h"

namespace books {

Book divavuzaBook() {
    Book book = byDescriptor(65, stripsOf(divavuza::kBaseStrips), true);
    book.leftOut = "the jackpot, the feature between reading and paying and the free spins";
    return book;
}

}  // namespace books
