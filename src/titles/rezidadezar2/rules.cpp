/*
 * Turns line wins into sixth-reel wins and looks for the jackpot that bars the respin marker. The
 * multiplying finds each line's row through a fixed table, while the jackpot check reads the
 * window mirrored top to bottom. Nothing here keeps state.
 */
#include "titles/rezidadezar2/rules.h"

#include <algorithm>

#include "slot/rules/pay_lines.h"

namespace rezidadezar2 {

namespace {

// The lines of each sixth-reel row, from the top.
constexpr std::array<std::initializer_list<int>, kMultiplyRows> kLinesByRow{{
    {0, 7, 10, 12, 17, 18, 21, 27, 32},
    {1, 5, 9, 15, 22, 25, 28, 30, 34, 36, 38},
    {2, 4, 8, 14, 23, 24, 29, 31, 35, 37, 39},
    {3, 6, 11, 13, 16, 19, 20, 26, 33},
}};

}  // namespace

int GetIdx(int line) {
    for (int row = 0; row < kMultiplyRows; ++row) {
        if (std::ranges::find(kLinesByRow[row], line) != kLinesByRow[row].end()) return row;
    }
    return 0;
}

MultipliedWins multiplyLines(const slot::LineWins& wins, const std::array<int, kMultiplyRows>& values) {
    MultipliedWins result;
    for (const slot::LineWin& win : wins) {
        // A line priced at 0, as LinePays prices a jackpot line, leaves its row unhit.
        if (win.pay <= 0) continue;
        const int row = GetIdx(win.line);
        // Unmarked values end at 8, so anything above 10 carries the mark: 12 multiplies by 2.
        const int value = values[row] > kRespinMark ? values[row] - kRespinMark : values[row];
        if (std::ranges::find(result.hitRows, row) == result.hitRows.end()) result.hitRows.push_back(row);
        const int multiplier = win.multiplier * value;
        result.lines.push_back({win.line, win.count, win.pay, multiplier, row});
        result.pay += win.pay;
        // Pay 10 with wilds summing to 5 and value 3 gives multiplier 15 and extra 140.
        result.extra += win.pay * multiplier - win.pay;
    }
    return result;
}

slot::LineSymbols GetPayLine_RespinCheck(int line, const slot::Window& window) {
    slot::PayLine mirrored = slot::kLines40[line];
    for (int& row : mirrored) row = kRows - 1 - row;
    return {window, mirrored};
}

bool jackpotForMarker(const slot::Window& window, bool party) {
    for (int index = 0; index < std::ssize(slot::kLines40); ++index) {
        const slot::LineSymbols line = GetPayLine_RespinCheck(index, window);
        if (line[0] != Jackpot) continue;
        const auto jackpots = std::ranges::count(line, Jackpot);
        // With party set, jackpot, jackpot, other, jackpot, jackpot counts too.
        if (jackpots == slot::kLineLength || (party && jackpots >= slot::kLineLength - 1)) return true;
    }
    return false;
}

}  // namespace rezidadezar2
