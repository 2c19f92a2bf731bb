/*
 * Builds title 69's book from its descriptor and strips, then fills in the omissions.
 */
#include "titles/rizuvivu/rules.h"
#include "tools/books/titles.h"

namespace books {

Book rizuvivuBook() {
    Book book = byDescriptor(69, stripsOf(rizuvivu::kStrips), false);
    book.leftOut = "the prizes by points (the jackpot among them) and the staged bonus";
    return book;
}

}  // namespace books
