// Game types 42 to 56.
#include "titles/chess/rules.h"
#include "titles/diduroro/rules.h"
#include "titles/duderaza/rules.h"
#include "titles/psyche/rules.h"
#include "titles/zazedudu/rules.h"
#include "tools/books/titles.h"

namespace books {
namespace {

// Describes further base games, with three ways to handle what a spin draws besides its stops.
// Some books need nothing but their strips; one puts placeholder symbols on a reel and lists the
// weighted values they can take; others build a strip set for every start of a multiplier cycle
// and use the phase to go through them. The functions are independent of one another, and
// addFourthBooks appends their books.
Book duderazaBook() {
    using namespace duderaza;
    return {.gameType = 42,
            .strips = stripsOf(kNormalStrips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, Pays{}, Multipliers::Paid),
            .leftOut =
                "the jackpot of five wilds, the hunt and its meat wilds, the volcano and scatter free "
                "spins"};
}

Book psycheBook() {
    using namespace psyche;
    // The multipliers come with the symbols on the strips, so Multipliers::Paid brings them into
    // the line pay without phases or draws.
    return {.gameType = 44,
            .strips = stripsOf(kStripsA),
            .lines = slot::kLines40,
            .linePay = byRules(kLineRules, LinePays{}, Multipliers::Paid),
            .method = "with the multiplier zados' extra",
            .leftOut = "the jackpot of five jackpots, the zado respin and scatter free spins"};
}

Book chessBook() {
    using namespace chess;
    // Two positions of reel 4 take a drawn piece each spin: a big piece, and a letter (three times in seven)
    // or a big piece.
    constexpr int kPieceA = 9001;
    // The placeholders must differ from each other and from every real symbol, since a draw finds
    // its cells by symbol value alone.
    constexpr int kPieceB = 9002;
    // A copy, so that the title's own strips keep their symbols.
    slot::StripTable<5, 40> table = kBaseStrips;
    table[kPieceReel][kStripPositionA] = kPieceA;
    table[kPieceReel][kStripPositionB] = kPieceB;
    Book::Draw pieceA{.symbol = kPieceA};
    Book::Draw pieceB{.symbol = kPieceB};
    // Piece A takes the six big pieces equally often. For piece B they weigh 8 each, 48 together,
    // so the letters' 9s must add up to 36 to come three times in seven (36 of 84). Adding or
    // removing a letter shifts that share unless the weights change too.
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

Book diduroroBook() {
    using namespace diduroro;
    // Each paid spin loads the carts from a place of their cycle drawn anew.
    std::vector<slot::Strips> strips;
    // Strip set number start holds the carts as loaded from that place, so phase and start are the
    // same number.
    for (int start = 0; start < static_cast<int>(kCartCycle.size()); ++start)
        strips.emplace_back(slot::StripSet(loadCarts(start)));
    // Taken before the move below empties the vector.
    const int phases = static_cast<int>(strips.size());
    return {.gameType = 49,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, slot::JackpotPays{kPays}, Multipliers::Paid),
            .phases = phases,
            .method = "the carts' multipliers, over every place their cycle can start",
            .leftOut = "the jackpot of five jackpots, the rails and scatter free spins"};
}

Book zazeduduBook() {
    using namespace zazedudu;
    std::vector<slot::Strips> strips;
    // Makes exactly kWildCycleLength sets, which is why the book can give that constant as its
    // phases even after the strips are moved.
    for (int start = 0; start < slot::kWildCycleLength; ++start)
        strips.emplace_back(slot::StripSet(dealWilds(false, start)));
    return {.gameType = 56,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, slot::JackpotPays{kPays}, Multipliers::Paid),
            .phases = slot::kWildCycleLength,
            .method = "the wilds' multipliers, over every place their cycle can start",
            .leftOut = "the jackpot of five jackpots, the totems turned wolves and scatter free spins"};
}

}  // namespace

// Books are appended in the order listed, behind those already in the vector.
void addFourthBooks(std::vector<Book>& books) {
    for (Book (*make)() : {duderazaBook, psycheBook, chessBook, diduroroBook, zazeduduBook})
        books.push_back(make());
}

}  // namespace books
