// The books of every slot title, each by its own rules.
#pragma once

#include <algorithm>
#include <vector>

#include "tools/books/book.h"

namespace books {

// In ascending game type, with the names of the titles' descriptors.
std::vector<Book> allBooks();

// The pay of a line by a title's line rules and pricing: with the multipliers that the rules read on the
// line, or without them where the title counts those in elsewhere (or not at all).
enum class Multipliers { Paid, Ignored };
template <class Price>
auto byRules(const slot::LineRules& rules, Price price, Multipliers multipliers) {
    return [rules, price, multipliers](slot::Line line, const slot::PayLine&, int) -> Money {
        const slot::Run run = slot::evaluateLine(line, rules, price);
        return multipliers == Multipliers::Paid ? run.total() : run.pay;
    };
}

// A line's cells without their columns' counts (see Book::columnMark), and the counts added up.
struct Tagged {
    std::array<int, slot::kLineLength> symbols{};
    int count = 0;
};
inline Tagged untag(slot::Line line) {
    Tagged tagged;
    for (std::size_t reel = 0; reel < line.size(); ++reel) {
        tagged.symbols[reel] = line[reel] % kTagStep;
        tagged.count += line[reel] / kTagStep;
    }
    return tagged;
}
// A mark that tags each cell with the number of cells of its column that pass `counts`, among `rows`.
template <class Test>
auto tagWithCount(int firstRow, int lastRow, Test counts) {
    return [=](const slot::Strips& strips, int reel, int stop, int symbol) {
        int count = 0;
        for (int row = firstRow; row <= lastRow; ++row) count += counts(strips.at(reel, stop + row)) ? 1 : 0;
        return symbol + count * kTagStep;
    };
}

template <std::size_t Reels, std::size_t Length>
std::vector<slot::Strips> stripsOf(const slot::StripTable<Reels, Length>& table) {
    return {slot::Strips(slot::StripSet(table))};
}

// The books of the titles, a part in each file.
void addFirstBooks(std::vector<Book>& books);
void addSecondBooks(std::vector<Book>& books);
void addThirdBooks(std::vector<Book>& books);
void addFourthBooks(std::vector<Book>& books);
void addFifthBooks(std::vector<Book>& books);
void addSixthBooks(std::vector<Book>& books);
void addSeventhBooks(std::vector<Book>& books);
void addEighthBooks(std::vector<Book>& books);
void addNinthBooks(std::vector<Book>& books);

}  // namespace books
