/*
 * Checks the chess rules as plain functions, with no machine running: how a line is read, which
 * squares a big piece captures and which wild a capture becomes. Tables of input and expected
 * result drive the first two. The draw takes its random source as an argument, so the test can
 * feed it a run of lots.
 */
#include "titles/chess/rules.h"

#include <gtest/gtest.h>

#include <map>

namespace chess {
namespace {

using Cells = std::vector<slot::Cell>;

TEST(ChessRules, LinesPayTheBetterReadingAndMultipliersAddUp) {
    // The pay stands before the multiplier: wilds 103 and 102 give 3 + 2 = 5 beside a pay of 30.
    // Three leading wilds pay 15 alone but 90 as five rooks, so the rooks win.
    const std::pair<std::array<int, 5>, slot::Run> cases[]{
        {{100, 100, 100, 5, 5}, {BlackRook, 5, 1, 90}}, {{800, 700, 600, 14, 13}, {Wild, 3, 1, 15}},
        {{1, 1, 1, 1, 1}, {Jackpot, 5, 1, 0}},          {{100, 1, 1, 1, 1}, {Jackpot, 5, 1, 150}},
        {{1, 1, 1, 1, 7}, {Jackpot, 4, 1, 45}},         {{1, 3, 3, 3, 3}, {Jackpot, 1, 1, 0}},
        {{103, 4, 102, 4, 9}, {WhiteKnight, 4, 5, 30}}, {{102, 102, 9, 9, 9}, {BlackPawn, 5, 4, 60}},
        {{800, 800, 14, 102, 3}, {LetterS, 4, 2, 6}},   {{3, 3, 4, 102, 3}, {BlackKnight, 2, 1, 2}},
        {{2, 100, 100, 100, 100}, {Scatter, 1, 1, 0}},  {{800, 800, 2, 5, 5}, {Wild, 2, 1, 3}},
    };
    for (const auto& [line, run] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, slot::JackpotPays{kPays}), run)
            << testing::PrintToString(line);
}

TEST(ChessRules, PiecesMoveAsInChessAndCaptureTheOtherColour) {
    // Rows are listed from the top, so the piece's cell (3, 2) is the 0. Symbols between don't
    // block: the black rook passes 800 and 7 to take the 10 at (0, 2).
    const slot::Window board = slot::Window::fromRows({{9, 9, 4, 700, 3},  //
                                                       {10, 7, 800, 0, 2},
                                                       {9, 4, 11, 1, 6},
                                                       {9, 700, 9, 10, 9}});
    const std::pair<int, Cells> cases[]{
        {BigBlackRook, {{3, 0}, {0, 2}}},
        {BigBlackBishop, {{4, 1}, {2, 3}}},
        {BigWhiteRook, {{1, 2}, {3, 3}}},
        {BigWhiteBishop, {{1, 0}, {4, 3}}},
        {BigBlackQueen, {{3, 0}, {4, 1}, {0, 2}, {2, 3}}},
        {BigWhiteQueen, {{1, 0}, {1, 2}, {3, 3}, {4, 3}}},
    };
    for (const auto& [id, taken] : cases) EXPECT_EQ(capturedCells(board, {id, {3, 2}}), taken) << id;
    EXPECT_EQ(knightCells(0), (Cells{{1, 1}, {3, 1}}));
    EXPECT_EQ(knightCells(2), (Cells{{1, 1}, {1, 3}, {3, 1}, {3, 3}}));
}

TEST(ChessRules, CapturesMultiplyLessOftenInTheFreeSpins) {
    using Counts = std::map<int, int>;
    const auto lots = [](bool freeSpin) {
        Counts counts;
        // Lots 0 to 17 give each remainder equally often when n divides 18, so the counts are
        // exact chances in eighteenths.
        for (int lot = 0; lot < 18; ++lot)
            ++counts[drawCapturedWild(freeSpin, [=](int n) { return lot % n; })];
        return counts;
    };
    EXPECT_EQ(lots(false), (Counts{{Captured, 12}, {CapturedX2, 5}, {CapturedX3, 1}}));
    EXPECT_EQ(lots(true), (Counts{{Captured, 16}, {CapturedX2, 1}, {CapturedX3, 1}}));
}

}  // namespace
}  // namespace chess
