// The titles whose family pays the lines by the descriptor's line rules and pay table.
#include "titles/davududuvaz/rules.h"
#include "titles/davuvoridor/rules.h"
#include "titles/dedididari/rules.h"
#include "titles/divavuza/rules.h"
#include "titles/dodezorivare/rules.h"
#include "titles/registry.h"
#include "titles/rivazaduzuda/rules.h"
#include "titles/rizuvivu/rules.h"
#include "titles/vuvizovoruraz/rules.h"
#include "tools/books/titles.h"

namespace books {
namespace {

// By the descriptor's lines, line rules and pay table; five jackpot symbols of their own pay nothing where
// the family wins the jackpot with them.
Book byDescriptor(int gameType, std::vector<slot::Strips> strips, bool jackpotPays) {
    // The game type must be registered, as the result of find is dereferenced here without a test
    // for null.
    const slot::MachineData& machine = titles::find(gameType)->machine;
    Book book{.gameType = gameType, .strips = std::move(strips), .lines = machine.lines};
    // Each strip set is one phase, so a title with a single table gets 1 and one built by
    // overTheCycle gets kWildCycleLength.
    book.phases = static_cast<int>(book.strips.size());
    if (jackpotPays) {
        // Multipliers::Paid makes byRules return run.total() rather than run.pay, so the wild
        // multipliers dealt onto the strips reach the line's pay.
        book.linePay = byRules(machine.lineRules, slot::JackpotPays{*machine.pays}, Multipliers::Paid);
    } else {
        book.linePay = byRules(machine.lineRules, *machine.pays, Multipliers::Paid);
    }
    return book;
}

// Over every place from which a cycle of twenty deals the wilds' multipliers.
template <class Deal>
std::vector<slot::Strips> overTheCycle(const Deal& deal) {
    // The index of a set is the start it was dealt from, so phase 3 plays the strips of deal(3).
    std::vector<slot::Strips> strips;
    for (int start = 0; start < slot::kWildCycleLength; ++start)
        strips.emplace_back(slot::StripSet(deal(start)));
    return strips;
}

Book vuvizovorurazBook() {
    Book book = byDescriptor(
        62, overTheCycle([](int start) { return vuvizovoruraz::spinStrips(false, start); }), true);
    book.method = "the train's wild multipliers, over every place their cycle can start";
    book.leftOut = "the jackpot, the train's held wild cars and the free spins";
    return book;
}

// Works in two steps that must agree: columnMark adds kRows * kTagStep to a cell whose reel is
// full of vampires, and linePay strips those tags, prices the bare symbols and multiplies by the
// number of full reels.
Book davuvoridorBook() {
    using namespace davuvoridor;
    Book book = byDescriptor(58, overTheCycle([](int start) { return spinStrips(false, start); }), true);
    // Reels full of vampires multiply the base game's win; each cell carries whether its reel is one.
    const auto plain = book.linePay;
    // The wrapper holds its own copy of the descriptor's pay, taken before linePay is overwritten,
    // so it stays valid after this function returns.
    book.linePay = [plain](slot::Line line, const slot::PayLine& rows, int phase) {
        // The line rules know only bare symbols; a tagged cell would match none of them.
        const Tagged cells = untag(line);
        // Two full reels add up to 2 * kRows, which divides to 2; the division leaves no remainder
        // because a reel is tagged with kRows or not at all.
        return plain(cells.symbols, rows, phase) * vampireMultiplier(cells.count / kRows);
    };
    book.columnMark = tagWithCount(0, kRows - 1, [](int symbol) { return symbol == Vampire; });
    const auto counted = book.columnMark;
    // Only a full reel counts.
    book.columnMark = [counted](const slot::Strips& strips, int reel, int stop, int symbol) {
        const int tagged = counted(strips, reel, stop, symbol);
        // Partial counts must be dropped, since untag adds up the whole line: reels with kRows - 1
        // vampires and 1 vampire would otherwise pass for a full one.
        return tagged / kTagStep == kRows ? tagged : symbol;
    };
    book.method =
        "the multi-wilds of reels 2 to 4, over every place their cycle can start, and the all-wins "
        "multiplier of reels full of vampires";
    book.leftOut = "the jackpot and the free spins";
    return book;
}

Book divavuzaBook() {
    Book book = byDescriptor(65, stripsOf(divavuza::kBaseStrips), true);
    book.leftOut = "the jackpot, the feature between reading and paying and the free spins";
    return book;
}

Book dedididariBook() {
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

Book rizuvivuBook() {
    // With false the lines are priced by the bare pay table, so five jackpot symbols get what that
    // table gives them.
    Book book = byDescriptor(69, stripsOf(rizuvivu::kStrips), false);
    book.leftOut = "the prizes by points (the jackpot among them) and the staged bonus";
    return book;
}

Book dodezorivareBook() {
    Book book = byDescriptor(72, stripsOf(dodezorivare::kBaseStrips), true);
    book.leftOut = "the jackpot, the feature between reading and paying and the free spins";
    return book;
}

Book davududuvazBook() {
    Book book = byDescriptor(78, stripsOf(davududuvaz::kBaseStrips), true);
    book.leftOut = "the jackpot, the zombies' infection and green reel, and the free spins";
    return book;
}

Book rivazaduzudaBook() {
    Book book = byDescriptor(83, stripsOf(rivazaduzuda::kStrips), false);
    book.leftOut = "the prizes by points (the jackpot among them), the super wheel and the free spins";
    return book;
}

}  // namespace

// Appends to the books already in the vector, in the order of the list below, which is by
// ascending game type.
void addSixthBooks(std::vector<Book>& books) {
    for (Book (*make)() : {vuvizovorurazBook, davuvoridorBook, divavuzaBook, dedididariBook, rizuvivuBook,
                           dodezorivareBook, davududuvazBook, rivazaduzudaBook})
        books.push_back(make());
}

}  // namespace books
