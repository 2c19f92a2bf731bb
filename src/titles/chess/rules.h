// Zeved's rules: symbols, strips and pays, how the big pieces move and capture, and where the king's knights
// go.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace chess {

// clang-format off
enum Symbol {
    Jackpot = 1, Scatter,
    BlackKnight, WhiteKnight, BlackRook, WhiteRook, BlackBishop, WhiteBishop, BlackPawn, WhitePawn,
    LetterC, LetterH, LetterE, LetterS,
    King,
    // All from here on are wild. A capture leaves one of the first three in the window.
    Captured = 100, CapturedX2 = 102, CapturedX3 = 103,
    BigBlackQueen = 100, BigWhiteQueen = 200, BigBlackBishop = 300, BigWhiteBishop = 400,
    BigBlackRook = 500, BigWhiteRook = 600,
    KingsKnight = 700, Wild = 800,
    SquareMarker = 1000,
};

// The two big pieces of the fourth reel are drawn anew for every spin.
inline constexpr slot::StripTable<5, 40> kBaseStrips{{
    {5, 13, 7, 1, 9, 3, 14, 10, 5, 4, 12, 7, 11, 14, 12, 8, 13, 10, 8, 13,
     6, 10, 14, 7, 800, 9, 6, 5, 12, 4, 3, 9, 4, 6, 11, 5, 8, 3, 4, 6},
    {3, 11, 14, 1, 3, 11, 2, 8, 7, 12, 13, 9, 11, 10, 9, 2, 8, 12, 4, 1,
     5, 4, 3, 5, 13, 6, 14, 11, 800, 5, 14, 12, 13, 4, 10, 8, 3, 4, 7, 6},
    {12, 14, 4, 1, 13, 9, 3, 6, 5, 9, 10, 8, 7, 6, 8, 7, 2, 12, 3, 10,
     9, 13, 2, 12, 14, 11, 6, 800, 4, 12, 11, 10, 9, 5, 11, 7, 8, 10, 14, 2},
    {4, 3, 9, 1, 5, 12, 2, 8, 14, 10, 2, 9, 8, 7, 2, 10, 4, 6, 14, 7,
     4, 12, 14, 3, 800, 7, 13, 11, 10, 6, 13, 11, 3, 6, 5, 100, 9, 12, 5, 100},
    {9, 7, 4, 1, 13, 9, 8, 5, 3, 11, 7, 6, 12, 1, 10, 9, 8, 4, 6, 5,
     3, 11, 8, 4, 10, 7, 3, 10, 14, 800, 3, 5, 6, 14, 13, 6, 10, 12, 13, 12},
}};

inline constexpr slot::StripTable<5, 40> kFreeSpinStrips{{
    {14, 5, 3, 1, 13, 8, 6, 9, 8, 12, 14, 11, 8, 7, 12, 10, 9, 11, 10, 9,
     800, 7, 11, 10, 12, 7, 6, 10, 13, 11, 4, 12, 5, 6, 4, 11, 4, 14, 3, 13},
    {6, 4, 13, 1, 6, 14, 12, 8, 7, 5, 1, 13, 10, 7, 4, 3, 12, 11, 5, 4,
     12, 11, 6, 4, 3, 12, 14, 11, 5, 3, 800, 8, 10, 9, 7, 14, 13, 7, 10, 9},
    {10, 14, 7, 1, 3, 5, 11, 10, 9, 8, 7, 12, 9, 8, 7, 9, 14, 13, 6, 4,
     5, 12, 10, 3, 6, 5, 11, 800, 4, 3, 12, 9, 13, 8, 7, 6, 14, 6, 13, 11},
    {6, 14, 13, 1, 12, 8, 7, 200, 6, 5, 11, 600, 13, 8, 7, 400, 9, 6, 5, 7,
     400, 4, 9, 8, 200, 4, 3, 10, 200, 6, 5, 12, 600, 5, 4, 11, 800, 14, 3, 7},
    {9, 8, 7, 1, 6, 9, 8, 4, 3, 6, 5, 11, 12, 14, 13, 10, 9, 7, 12, 11,
     5, 4, 12, 10, 8, 7, 10, 14, 13, 14, 5, 6, 800, 11, 10, 4, 3, 5, 3, 12},
}};

// Only ever shown at rest, at stop 0.
inline constexpr slot::StripTable<5, 5> kOpeningStrips{{
    {1, 1, 1, 1, 6}, {14, 10, 6, 2, 6}, {11, 11, 7, 3, 2}, {12, 12, 8, 4, 100}, {13, 13, 9, 5, 12},
}};

inline constexpr slot::PayTable kPays{
    {Jackpot, {3, 15, 45, 150}},     {Wild, {3, 15, 45, 150}},
    {BlackKnight, {2, 10, 30, 100}}, {WhiteKnight, {2, 10, 30, 100}},
    {BlackRook, {1, 9, 27, 90}},     {WhiteRook, {1, 9, 27, 90}},
    {BlackBishop, {0, 7, 21, 70}},   {WhiteBishop, {0, 7, 21, 70}},
    {BlackPawn, {0, 6, 18, 60}},     {WhitePawn, {0, 6, 18, 60}},
    {LetterC, {0, 5, 15, 50}},       {LetterH, {0, 4, 12, 40}},
    {LetterE, {0, 3, 9, 30}},        {LetterS, {0, 2, 6, 20}},
};
// clang-format on

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kKingReel = 2;
constexpr int kPieceReel = 3;
constexpr int kStripPositionA = 39;
constexpr int kStripPositionB = 35;
constexpr int kTriggeringScatters = 3;
constexpr int kFreeSpinAward = 3;
constexpr slot::Moduli kModuli{.hitUp = 70, .hitDown = 73, .freeSpinUp = 1356, .freeSpinDown = 47};

inline constexpr slot::SymbolSet kBigPieces{BigBlackQueen,  BigWhiteQueen, BigBlackBishop,
                                            BigWhiteBishop, BigBlackRook,  BigWhiteRook};

constexpr int paysAs(int symbol) { return symbol >= Captured ? Wild : symbol; }
constexpr int multiplierOf(int symbol) {
    return symbol == CapturedX2 || symbol == CapturedX3 ? symbol - Captured : 0;
}

inline constexpr slot::LineRules kLineRules{
    .wilds = {Wild, KingsKnight, CapturedX2, CapturedX3, BigBlackQueen, BigWhiteQueen, BigBlackBishop,
              BigWhiteBishop, BigBlackRook, BigWhiteRook},
    .stoppers = Scatter,
    .wildRun = slot::WildRun::AfterFirst,
    .family = paysAs,
    .multiplier = multiplierOf,
};

// The draws. `below(n)` gives a number from 0 to n - 1.

constexpr int drawBigPiece(auto&& below) { return BigBlackQueen * (1 + below(6)); }
constexpr int drawPieceOrLetter(auto&& below) {
    return below(7) < 3 ? LetterC + below(4) : drawBigPiece(below);
}

// One capture in 18 triples; five double, or in the free spins one.
constexpr int drawCapturedWild(bool freeSpin, auto&& below) {
    constexpr int kLots = 18;
    const int lot = below(kLots);
    const int plainLots = freeSpin ? 16 : 12;
    return lot < plainLots ? Captured : lot < kLots - 1 ? CapturedX2 : CapturedX3;
}

// One king in twenty stands on the board's edge, with room for only two knights.
constexpr int drawKingRow(auto&& below) { return below(20) == 0 ? below(2) * (kRows - 1) : 1 + below(2); }

// The board

struct Piece {
    int id = 0;
    slot::Cell cell;
};

// The other cells for which `reaches(reels away, rows away)` holds, reel by reel.
std::vector<slot::Cell> cellsAround(slot::Cell from, auto reaches) {
    std::vector<slot::Cell> cells;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const slot::Cell cell{reel, row};
            if (cell != from && reaches(std::abs(reel - from.reel), std::abs(row - from.row)))
                cells.push_back(cell);
        }
    }
    return cells;
}

inline std::vector<slot::Cell> knightCells(int kingRow) {
    return cellsAround({kKingReel, kingRow}, [](int reels, int rows) { return reels == 1 && rows == 1; });
}

inline std::optional<Piece> findBigPiece(const slot::Window& window) {
    for (int row = kRows - 1; row >= 0; --row) {
        if (const int id = window[kPieceReel][row]; kBigPieces.contains(id))
            return Piece{id, {kPieceReel, row}};
    }
    return std::nullopt;
}

// As on an empty board: nothing stands in a piece's way. In the order in which the squares are checked and
// the captures draw their wilds: row by row, but a bishop in row 0 looks down its left diagonal first.
inline std::vector<slot::Cell> movePattern(Piece piece) {
    const bool straight = piece.id != BigBlackBishop && piece.id != BigWhiteBishop;
    const bool diagonal = piece.id != BigBlackRook && piece.id != BigWhiteRook;
    std::vector<slot::Cell> cells = cellsAround(piece.cell, [=](int reels, int rows) {
        return (straight && (reels == 0 || rows == 0)) || (diagonal && reels == rows);
    });
    std::ranges::stable_sort(cells, {}, [](slot::Cell cell) { return std::pair(cell.row, cell.reel); });
    if (!straight && piece.cell.row == 0)
        std::ranges::stable_partition(cells, [&](slot::Cell cell) { return cell.reel < piece.cell.reel; });
    return cells;
}

// The small pieces of the other colour in its pattern. The king's knights are black.
inline std::vector<slot::Cell> capturedCells(const slot::Window& window, Piece piece) {
    constexpr slot::SymbolSet kBlack{BlackKnight, BlackRook, BlackBishop, BlackPawn, KingsKnight};
    constexpr slot::SymbolSet kWhite{WhiteKnight, WhiteRook, WhiteBishop, WhitePawn};
    constexpr slot::SymbolSet kBigWhite{BigWhiteQueen, BigWhiteBishop, BigWhiteRook};
    const slot::SymbolSet& prey = kBigWhite.contains(piece.id) ? kBlack : kWhite;
    std::vector<slot::Cell> cells = movePattern(piece);
    std::erase_if(cells, [&](slot::Cell cell) { return !prey.contains(window[cell]); });
    return cells;
}

}  // namespace chess
