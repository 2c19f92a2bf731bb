#include "titles/davuvoridor/rules.h"
#include "tools/books/titles.h"

namespace books {

Book davuvoridorBook() {
    using namespace davuvoridor;
    Book book = byDescriptor(58, overTheCycle([](int start) { return spinStrips(false, start); }), true);
    // Reels full of vampires multiply the base game's win; each cell carries whether its reel is one.
    const auto plain = book.linePay;
    book.linePay = [plain](slot::Line line, const slot::PayLine& rows, int phase) {
        const Tagged cells = untag(line);
        return plain(cells.symbols, rows, phase) * vampireMultiplier(cells.count / kRows);
    };
    book.columnMark = tagWithCount(0, kRows - 1, [](int symbol) { return symbol == Vampire; });
    const auto counted = book.columnMark;
    // Only a full reel counts.
    book.columnMark = [counted](const slot::Strips& strips, int reel, int stop, int symbol) {
        const int tagged = counted(strips, reel, stop, symbol);
        return tagged / kTagStep == kRows ? tagged : symbol;
    };
    book.method =
        "the multi-wilds of reels 2 to 4, over every place their cycle can start, and the all-wins "
        "multiplier of reels full of vampires";
    book.leftOut = "the jackpot and the free spins";
    return book;
}

}  // namespace books
