// The books of every slot title, each by its own rules.
#pragma once

#include <algorithm>
#include <vector>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/wild_factors.h"
#include "titles/registry.h"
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

// `count` phases of `all`, of which the first `some` are `first` instead.
template <class Table>
std::vector<slot::Strips> mixed(int count, int some, const Table& first, const Table& all) {
    std::vector<slot::Strips> strips;
    for (int phase = 0; phase < count; ++phase)
        strips.emplace_back(slot::StripSet(phase < some ? first : all));
    return strips;
}

// By the descriptor's lines, line rules and pay table; five jackpot symbols of their own pay nothing where
// the family wins the jackpot with them.
inline Book byDescriptor(int gameType, std::vector<slot::Strips> strips, bool jackpotPays) {
    const slot::MachineData& machine = titles::find(gameType)->machine;
    Book book{.gameType = gameType, .strips = std::move(strips), .lines = machine.lines};
    book.phases = static_cast<int>(book.strips.size());
    if (jackpotPays) {
        book.linePay = byRules(machine.lineRules, slot::JackpotPays{*machine.pays}, Multipliers::Paid);
    } else {
        book.linePay = byRules(machine.lineRules, *machine.pays, Multipliers::Paid);
    }
    return book;
}

// Over every place from which a cycle of twenty deals the wilds' multipliers.
template <class Deal>
std::vector<slot::Strips> overTheCycle(const Deal& deal) {
    std::vector<slot::Strips> strips;
    for (int start = 0; start < slot::kWildCycleLength; ++start)
        strips.emplace_back(slot::StripSet(deal(start)));
    return strips;
}

// By the title's strips and lines, and the line rules and pricing given.
template <class Table, class Price>
Book byTitle(int gameType, const Table& strips, const slot::LineRules& rules, const Price& price,
             Multipliers multipliers, std::string leftOut) {
    return {.gameType = gameType,
            .strips = stripsOf(strips),
            .lines = titles::find(gameType)->machine.lines,
            .linePay = byRules(rules, price, multipliers),
            .method = multipliers == Multipliers::Paid ? "with the multipliers that the line rules read" : "",
            .leftOut = std::move(leftOut)};
}

// The recipes of tools/books/titles/, each named for its title's folder and generated into a list.
std::vector<Book> recipes();

}  // namespace books
