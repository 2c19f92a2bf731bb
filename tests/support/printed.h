// Numbers as a table prints them, "9, 10, 6" or "0 0 1 2 2", for comparing tables with their printed form.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace test {

inline std::vector<int> printedNumbers(std::string_view text) {
    std::string cleaned(text);
    std::ranges::replace(cleaned, ',', ' ');
    std::istringstream in(cleaned);
    std::vector<int> numbers;
    for (int n = 0; in >> n;) numbers.push_back(n);
    return numbers;
}

// One row a line, such as a strip a reel; lines without numbers are passed over.
inline std::vector<std::vector<int>> printedRows(std::string_view text) {
    std::vector<std::vector<int>> rows;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (std::vector<int> row = printedNumbers(line); !row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

// An array, or a table of arrays filled row by row, such as strips; a test fails where the numbers don't fill
// it exactly.
template <class Table>
Table printedTable(std::string_view text) {
    const std::vector<int> numbers = printedNumbers(text);
    Table table{};
    auto next = numbers.begin();
    const auto take = [&](int& cell) {
        if (next == numbers.end()) return false;
        cell = *next++;
        return true;
    };
    bool filled = true;
    for (auto& row : table) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(row)>, int>) {
            filled = filled && take(row);
        } else {
            for (int& cell : row) filled = filled && take(cell);
        }
    }
    if (!filled) ADD_FAILURE() << "too short: " << numbers.size() << " numbers";
    if (next != numbers.end()) ADD_FAILURE() << "too long: " << numbers.size() << " numbers";
    return table;
}

// Where windows of `rows` differ from the printed strips, one a line from position 0, when a window's row k
// shows the strip at stop + k; every stop of every reel is tried. Empty where they agree.
inline std::vector<std::string> unlikePrintedInPlay(const slot::Strips& strips, int rows,
                                                    std::string_view printed) {
    const std::vector<std::vector<int>> reels = printedRows(printed);
    std::vector<std::string> differences;
    if (static_cast<int>(reels.size()) != strips.reels())
        return {std::to_string(strips.reels()) + " reels, printed " + std::to_string(reels.size())};
    for (int reel = 0; reel < strips.reels(); ++reel) {
        const int length = strips.length(reel);
        if (static_cast<int>(reels[reel].size()) != length) {
            differences.push_back("reel " + std::to_string(reel) + ": " + std::to_string(length) +
                                  " stops, printed " + std::to_string(reels[reel].size()));
            continue;
        }
        for (int stop = 0; stop < length; ++stop) {
            slot::Stops stops{};
            stops.fill(stop);
            const slot::Window window = strips.window(stops, rows);
            for (int row = 0; row < rows; ++row) {
                const int shown = window[reel][row];
                const int wanted = reels[reel][(stop + row) % length];
                if (shown != wanted)
                    differences.push_back("reel " + std::to_string(reel) + " stop " + std::to_string(stop) +
                                          " row " + std::to_string(row) + ": " + std::to_string(shown) +
                                          ", printed " + std::to_string(wanted));
            }
        }
    }
    return differences;
}

// Where the pay lines differ from the printed rows, "1 1 1 1 1, 2 2 2 2 2" for lines 1 and 2. Empty where
// they agree.
inline std::vector<std::string> unlikePrintedLines(slot::PayLines lines, std::string_view printed) {
    const std::vector<int> rows = printedNumbers(printed);
    if (rows.size() != lines.size() * slot::kLineLength)
        return {std::to_string(lines.size()) + " lines, printed " + std::to_string(rows.size()) + " rows"};
    std::vector<std::string> differences;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (int reel = 0; reel < slot::kLineLength; ++reel) {
            const int wanted = rows[line * slot::kLineLength + reel];
            if (lines[line][reel] != wanted)
                differences.push_back("line " + std::to_string(line + 1) + " reel " +
                                      std::to_string(reel + 1) + ": " + std::to_string(lines[line][reel]) +
                                      ", printed " + std::to_string(wanted));
        }
    }
    return differences;
}

// Where a line's pay differs from the printed table, "symbol five four three two" an entry: each run of a
// symbol from reel 1 is ended by `ender`. Empty where they agree.
inline std::vector<std::string> unlikePrintedPays(const slot::LineRules& rules,
                                                  const slot::Pricing auto& price, int ender,
                                                  std::string_view printed) {
    const std::vector<int> pays = printedNumbers(printed);
    if (pays.size() % 5 != 0) return {std::to_string(pays.size()) + " numbers, not rows of five"};
    std::vector<std::string> differences;
    for (std::size_t k = 0; k < pays.size(); k += 5) {
        const int symbol = pays[k];
        for (int count = 2; count <= slot::kLineLength; ++count) {
            slot::PayLine line;
            line.fill(ender);
            std::fill_n(line.begin(), count, symbol);
            const Money pay = slot::evaluateLine(line, rules, price).pay;
            const int wanted = pays[k + 6 - count];
            if (pay != wanted)
                differences.push_back(std::to_string(symbol) + " x" + std::to_string(count) + ": " +
                                      std::to_string(pay) + ", printed " + std::to_string(wanted));
        }
    }
    return differences;
}

// Where a pay table differs from the printed one, "symbol xcount: pay, printed n" an entry; the printed rows
// read "symbol five four three two". Empty where they agree.
inline std::vector<std::string> unlikePrintedPayTable(const auto& pays, std::string_view printed) {
    std::vector<std::string> differences;
    for (const std::vector<int>& row : printedRows(printed)) {
        if (row.size() != 5) return {std::to_string(row.size()) + " numbers in a row, not five"};
        for (int count = 2; count <= 5; ++count) {
            const auto pay = pays.pay(row[0], count);
            if (pay != row[6 - count])
                differences.push_back(std::to_string(row[0]) + " x" + std::to_string(count) + ": " +
                                      std::to_string(pay) + ", printed " + std::to_string(row[6 - count]));
        }
    }
    return differences;
}

}  // namespace test
