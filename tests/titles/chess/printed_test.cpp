#include <gmock/gmock.h>

#include <sstream>

#include "tests/support/printed.h"
#include "titles/chess/rules.h"

namespace chess {
namespace {

// The strips as the game's tables print them, each reel from position 0; a window's row k shows stop + k.
// The fourth base reel's positions 35 and 39 are the two big pieces drawn at every spin, a black queen until
// the first.
constexpr const char* kPrintedBase = R"(
5 13 7 1 9 3 14 10 5 4 12 7 11 14 12 8 13 10 8 13 6 10 14 7 800 9 6 5 12 4 3 9 4 6 11 5 8 3 4 6
3 11 14 1 3 11 2 8 7 12 13 9 11 10 9 2 8 12 4 1 5 4 3 5 13 6 14 11 800 5 14 12 13 4 10 8 3 4 7 6
12 14 4 1 13 9 3 6 5 9 10 8 7 6 8 7 2 12 3 10 9 13 2 12 14 11 6 800 4 12 11 10 9 5 11 7 8 10 14 2
4 3 9 1 5 12 2 8 14 10 2 9 8 7 2 10 4 6 14 7 4 12 14 3 800 7 13 11 10 6 13 11 3 6 5 100 9 12 5 100
9 7 4 1 13 9 8 5 3 11 7 6 12 1 10 9 8 4 6 5 3 11 8 4 10 7 3 10 14 800 3 5 6 14 13 6 10 12 13 12
)";
constexpr const char* kPrintedFree = R"(
14 5 3 1 13 8 6 9 8 12 14 11 8 7 12 10 9 11 10 9 800 7 11 10 12 7 6 10 13 11 4 12 5 6 4 11 4 14 3 13
6 4 13 1 6 14 12 8 7 5 1 13 10 7 4 3 12 11 5 4 12 11 6 4 3 12 14 11 5 3 800 8 10 9 7 14 13 7 10 9
10 14 7 1 3 5 11 10 9 8 7 12 9 8 7 9 14 13 6 4 5 12 10 3 6 5 11 800 4 3 12 9 13 8 7 6 14 6 13 11
6 14 13 1 12 8 7 200 6 5 11 600 13 8 7 400 9 6 5 7 400 4 9 8 200 4 3 10 200 6 5 12 600 5 4 11 800 14 3 7
9 8 7 1 6 9 8 4 3 6 5 11 12 14 13 10 9 7 12 11 5 4 12 10 8 7 10 14 13 14 5 6 800 11 10 4 3 5 3 12
)";
// What each reel shows at stop 0 before the first spin, from row -1, below the window, up to row 3.
constexpr const char* kPrintedOpening = R"(
6 1 1 1 1
6 14 10 6 2
2 11 11 7 3
100 12 12 8 4
12 13 13 9 5
)";
// Five, four, three and two of a kind; the first row is the jackpot symbol's and every wild's.
constexpr const char* kPrintedPays = R"(
1 150 45 15 3
3 100 30 10 2
4 100 30 10 2
5 90 27 9 1
6 90 27 9 1
7 70 21 7 0
8 70 21 7 0
9 60 18 6 0
10 60 18 6 0
11 50 15 5 0
12 40 12 4 0
13 30 9 3 0
14 20 6 2 0
2 0 0 0 0
15 0 0 0 0
)";

// The squares each big piece on the fourth reel reaches from rows 0 to 3, as (reel, row).
constexpr const char* kPrintedPatterns = R"(
| queen | (0,0) (1,0) (2,0) (4,0) (2,1) (3,1) (4,1) (1,2) (3,2) (0,3) (3,3) | (2,0) (3,0) (4,0) (0,1) (1,1) (2,1) (4,1) (2,2) (3,2) (4,2) (1,3) (3,3) | (1,0) (3,0) (2,1) (3,1) (4,1) (0,2) (1,2) (2,2) (4,2) (2,3) (3,3) (4,3) | (0,0) (3,0) (1,1) (3,1) (2,2) (3,2) (4,2) (0,3) (1,3) (2,3) (4,3) |
| bishop | (2,1) (1,2) (0,3) (4,1) | (2,0) (4,0) (2,2) (4,2) (1,3) | (1,0) (2,1) (4,1) (2,3) (4,3) | (0,0) (1,1) (2,2) (4,2) |
| rook | (0,0) (1,0) (2,0) (4,0) (3,1) (3,2) (3,3) | (3,0) (0,1) (1,1) (2,1) (4,1) (3,2) (3,3) | (3,0) (3,1) (0,2) (1,2) (2,2) (4,2) (3,3) | (3,0) (3,1) (3,2) (0,3) (1,3) (2,3) (4,3) |
)";

TEST(ChessPrinted, TheStripsAreThePrintedOnesInPlayOrder) {
    EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(kBaseStrips), kRows, kPrintedBase),
                testing::IsEmpty());
    EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(kFreeSpinStrips), kRows, kPrintedFree),
                testing::IsEmpty());
    EXPECT_EQ(kBaseStrips[kPieceReel][kStripPositionA], BigBlackQueen);
    EXPECT_EQ(kBaseStrips[kPieceReel][kStripPositionB], BigBlackQueen);
    const slot::Strips opening(kOpeningStrips);
    const std::vector<std::vector<int>> rows = test::printedRows(kPrintedOpening);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = -1; row < kRows; ++row) EXPECT_EQ(opening.at(reel, row), rows[reel][row + 1]) << reel;
    }
    // Scatters on the second, third and fourth base reels only; big pieces on the fourth only.
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(std::ranges::count(kBaseStrips[reel], Scatter) > 0, reel >= 1 && reel <= 3) << reel;
        EXPECT_EQ(std::ranges::count(kFreeSpinStrips[reel], Scatter), 0) << reel;
        const auto big = [](int symbol) { return symbol >= BigBlackQueen && symbol <= BigWhiteRook; };
        EXPECT_EQ(std::ranges::count_if(kFreeSpinStrips[reel], big) > 0, reel == kPieceReel) << reel;
    }
}

TEST(ChessPrinted, EachBigPieceChecksThePrintedSquaresInThePrintedOrder) {
    const std::pair<int, int> kinds[]{
        {BigBlackQueen, BigWhiteQueen}, {BigBlackBishop, BigWhiteBishop}, {BigBlackRook, BigWhiteRook}};
    std::istringstream rows{std::string(kPrintedPatterns)};
    std::size_t kind = 0;
    for (std::string line; std::getline(rows, line);) {
        if (line.empty()) continue;
        ASSERT_LT(kind, std::size(kinds));
        std::vector<std::string> cells;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 6u) << line;
        for (int row = 0; row < kRows; ++row) {
            std::string squares = cells[row + 2];
            std::ranges::replace_if(
                squares, [](char c) { return c == '(' || c == ')'; }, ' ');
            const std::vector<int> numbers = test::printedNumbers(squares);
            std::vector<slot::Cell> printed;
            for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
                printed.push_back({numbers[i], numbers[i + 1]});
            for (const int id : {kinds[kind].first, kinds[kind].second})
                EXPECT_EQ(movePattern({id, {kPieceReel, row}}), printed) << id << " on row " << row;
        }
        ++kind;
    }
    EXPECT_EQ(kind, std::size(kinds));
}

TEST(ChessPrinted, ThePaysAreThePrintedOnes) {
    EXPECT_THAT(test::unlikePrintedPayTable(kPays, kPrintedPays), testing::IsEmpty());
    for (const int wild : {100, 102, 103, 200, 300, 400, 500, 600, 700, 800}) {
        for (int count = 2; count <= 5; ++count)
            EXPECT_EQ(kPays.pay(paysAs(wild), count), kPays.pay(Jackpot, count)) << wild;
    }
}

}  // namespace
}  // namespace chess
