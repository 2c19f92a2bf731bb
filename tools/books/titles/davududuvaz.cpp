/*
 * Builds the book of game type 78 from its base strips, priced by the descriptor's rules.
 */
#include "titles/davududuvaz/rules.h"
#include "tools/books/titles.h"

namespace books {

Book davududuvazBook() {
    Book book = byDescriptor(78, stripsOf(davududuvaz::kBaseStrips), true);
    book.leftOut = "the jackpot, the zombies' infection and green reel, and the free spins";
    return book;
}

}  // namespace books
