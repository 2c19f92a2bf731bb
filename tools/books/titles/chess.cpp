#include "titles/chess/rules.h"
#include "tools/books/titles.h"

namespace books {

Book chessBook() {
    using namespace chess;
    // Two positions of reel 4 take a drawn piece each spin: a big piece, and a letter (three times in seven)
    // or a big piece.
    constexpr int kPieceA = 9001;
    constexpr int kPieceB = 9002;
    slot::StripTable<5, 40> table = kBaseStrips;
    table[kPieceReel][kStripPositionA] = kPieceA;
    table[kPieceReel][kStripPositionB] = kPieceB;
    Book::Draw pieceA{.symbol = kPieceA};
    Book::Draw pieceB{.symbol = kPieceB};
    for (int piece = 1; piece <= 6; ++piece) {
        pieceA.values.push_back({BigBlackQueen * piece, 1});
        pieceB.values.push_back({BigBlackQueen * piece, 8});
    }
    for (int letter = LetterC; letter <= LetterS; ++letter) pieceB.values.push_back({letter, 9});
    return {.gameType = 46,
            .strips = stripsOf(table),
            .lines = slot::kLines40,
            .linePay = byRules(kLineRules, slot::JackpotPays{kPays}, Multipliers::Paid),
            .draws = {pieceA, pieceB},
            .method = "the two drawn pieces of reel 4 at each stop",
            .leftOut =
                "the jackpot of five jackpots, the board of captures and its wilds, the letters' prize and "
                "scatter free spins"};
}

}  // namespace books
