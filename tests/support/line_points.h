// Win lines drawn through points of a title's own, compared with their printed table.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "slot/win_lines.h"
#include "tests/support/printed.h"

namespace test {

// Rows of "| 1 | (96,317) (200,317) ... |": a line's number and its seven points, left to right.
inline void expectLinePointsAsPrinted(const CDrawWinLine& drawer, std::string printed, int lines) {
    std::ranges::replace_if(
        printed, [](char c) { return c == '(' || c == ')' || c == '|'; }, ' ');
    const std::vector<int> numbers = printedNumbers(printed);
    constexpr int kPerLine = 1 + 2 * slot::kLineLength + 4;
    ASSERT_EQ(std::ssize(numbers), lines * kPerLine);
    for (int line = 0; line < lines; ++line) {
        const int* row = &numbers[line * kPerLine];
        ASSERT_EQ(row[0], line + 1);
        const slot::LinePath& path = drawer.path(line);
        for (int point = 0; point < std::ssize(path); ++point) {
            EXPECT_EQ(path[point].x, row[1 + 2 * point]) << "line " << line + 1;
            EXPECT_EQ(path[point].y, row[2 + 2 * point]) << "line " << line + 1;
        }
    }
}

}  // namespace test
