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
