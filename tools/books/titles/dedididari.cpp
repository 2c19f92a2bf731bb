/*
 * Builds the book of game type 68 from its base strips and the descriptor's rules, and records why
 * those lines alone return so little.
 */
#include "titles/dedididari/rules.h"
#include "tools/books/titles.h"

namespace books {

Book dedididariBook() {
    // The strips are one fixed set, so the walking wilds never enter the pay.
    Book book = byDescriptor(68, stripsOf(dedididari::kBaseStrips), true);
    book.leftOut =
        "the jackpot, the two vikings (wilds held over the window that walk a cell each spin and grow "
        "x3 to x9) and the free spins";
    book.cause =
        "its strips hold no wild, so they alone return only 3.5 % (hit rate 19 %): its wilds are the two "
        "vikings "
        "held over the window, which walk a cell each spin and grow x3, x6 and x9 until a line pays through "
        "them, and with them autoplay at ratio 100 returns 96 %";
    return book;
}

}  // namespace books
