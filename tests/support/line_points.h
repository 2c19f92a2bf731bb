// Win lines drawn through points of a title's own, compared with their printed table.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "slot/win_lines.h"
#include "tests/support/printed.h"

namespace test {

// Rows of "| 1 | (96,317) (200,317) ... |": a line's number and its seven points, left to right, each drawn
// `shift` from where it is printed.
inline void expectLinePointsAsPrinted(const CDrawWinLine& drawer, std::string printed, int lines,
                                      engine::Vec2 shift = {}) {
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
            EXPECT_EQ(path[point].x, row[1 + 2 * point] + shift.x) << "line " << line + 1;
            EXPECT_EQ(path[point].y, row[2 + 2 * point] + shift.y) << "line " << line + 1;
        }
    }
}

// Lines that run through one x for each of their seven points, and the y of their row on the nearest reel,
// the rows of each line printed as "1 1 1 1 1, 2 2 2 2 2, ...".
template <std::size_t Rows>
void expectLinesThroughRows(const CDrawWinLine& drawer, std::string_view printedRows,
                            const std::array<float, slot::kLineLength + 2>& xs,
                            const std::array<float, Rows>& rowYs) {
    const std::vector<int> rows = printedNumbers(printedRows);
    const int lines = static_cast<int>(rows.size()) / slot::kLineLength;
    for (int line = 0; line < lines; ++line) {
        const slot::LinePath& path = drawer.path(line);
        for (int point = 0; point < std::ssize(path); ++point) {
            const int reel = std::clamp(point - 1, 0, slot::kLineLength - 1);
            const engine::Vec2 expected{xs[point], rowYs.at(rows[line * slot::kLineLength + reel])};
            EXPECT_EQ(path[point], expected) << "line " << line + 1 << " point " << point;
        }
    }
}

// Lines that run through one x for each of their seven points, and the y of their row on the nearest reel,
// the rows as the machine's pay lines count them (row 0 the bottom), on each of the drawers.
template <std::size_t Rows>
void expectLinesThroughRows(std::initializer_list<const CDrawWinLine*> drawers, slot::PayLines lines,
                            const std::array<float, slot::kLineLength + 2>& xs,
                            const std::array<float, Rows>& rowYs) {
    for (const CDrawWinLine* drawer : drawers) {
        ASSERT_NE(drawer, nullptr);
        for (int line = 0; line < std::ssize(lines); ++line) {
            const slot::LinePath& path = drawer->path(line);
            for (int point = 0; point < std::ssize(path); ++point) {
                const int reel = std::clamp(point - 1, 0, slot::kLineLength - 1);
                const engine::Vec2 expected{xs[point], rowYs.at(lines[line][reel])};
                EXPECT_EQ(path[point], expected) << "line " << line + 1 << " point " << point;
            }
        }
    }
}

// The 40-line template's points on each of the drawers: x 110, 185, 340, 485, 630, 775 and 850, y 130, 250,
// 365 and 485 for the rows from the bottom up, moved with the reels by `moved` from where they were set.
inline void expectTemplateLinePoints(std::initializer_list<const CDrawWinLine*> drawers, engine::Vec2 moved) {
    std::array<float, slot::kLineLength + 2> xs{110, 185, 340, 485, 630, 775, 850};
    std::array<float, 4> ys{130, 250, 365, 485};
    for (float& x : xs) x += moved.x;
    for (float& y : ys) y += moved.y;
    expectLinesThroughRows(drawers, slot::kLines40, xs, ys);
}

// Lines through the middles of their cells, their ends at these x, level with their first and last reels'.
inline void expectLinesThroughCellsBetween(const CDrawWinLine& drawer, const slot::Layout& layout,
                                           slot::PayLines lines, float left, float right) {
    for (int line = 0; line < std::ssize(lines); ++line) {
        const slot::LinePath& path = drawer.path(line);
        for (int reel = 0; reel < slot::kLineLength; ++reel)
            EXPECT_EQ(path[reel + 1], layout.cellCentre({reel, lines[line][reel]})) << "line " << line + 1;
        EXPECT_EQ(path.front(), (engine::Vec2{left, path[1].y})) << "line " << line + 1;
        EXPECT_EQ(path.back(), (engine::Vec2{right, path[slot::kLineLength].y})) << "line " << line + 1;
    }
}

}  // namespace test
