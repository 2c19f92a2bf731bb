/*
 * Builds title 83's book from its descriptor and strips, then names what the figure leaves out.
 */
#include "titles/rivazaduzuda/rules.h"
#include "tools/books/titles.h"

namespace books {

Book rivazaduzudaBook() {
    Book book = byDescriptor(83, stripsOf(rivazaduzuda::kStrips), false);
    book.leftOut = "the prizes by points (the jackpot among them), the super wheel and the free spins";
    return book;
}

}  // namespace books
