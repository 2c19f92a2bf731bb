#include "titles/oz/rules.h"

#include <gtest/gtest.h>

#include "tests/support/printed.h"
#include "titles/oz/payout.h"

namespace oz {
namespace {

// The strips as the reels list them: position q of a reel shows entry (2 - q) mod 26.
constexpr const char* kPrintedStrips[3][5]{
    {"1, 2, 7, 11, 11, 10, 10, 10, 10, 9, 9, 9, 9, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3",
     "1, 4, 8, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3",
     "1, 3, 9, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3",
     "1, 5, 10, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3",
     "1, 6, 11, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3"},
    {"1, 6, 9, 10, 4, 5, 10, 11, 7, 6, 5, 8, 9, 12, 7, 8, 6, 11, 12, 7, 8, 12, 5, 4, 9, 10",
     "1, 5, 8, 11, 9, 10, 2, 7, 8, 9, 4, 5, 8, 7, 6, 11, 10, 6, 2, 12, 9, 4, 12, 10, 11, 4",
     "1, 12, 8, 4, 10, 9, 11, 5, 9, 2, 6, 3, 11, 5, 4, 7, 12, 3, 8, 2, 10, 7, 11, 4, 12, 6",
     "1, 4, 6, 9, 4, 10, 7, 2, 8, 5, 2, 11, 6, 2, 7, 12, 6, 8, 4, 10, 5, 12, 9, 2, 11, 5",
     "1, 5, 12, 7, 9, 12, 4, 8, 10, 11, 7, 8, 6, 9, 8, 5, 11, 10, 4, 6, 7, 9, 12, 5, 11, 10"},
    {"1, 10, 6, 8, 11, 5, 12, 8, 9, 10, 6, 11, 5, 7, 4, 6, 10, 7, 4, 11, 7, 9, 8, 12, 9, 12",
     "1, 9, 11, 12, 7, 4, 12, 8, 6, 12, 7, 6, 5, 8, 7, 9, 8, 10, 11, 4, 12, 10, 4, 11, 5, 10",
     "1, 8, 12, 10, 11, 5, 4, 10, 5, 9, 3, 10, 8, 5, 9, 6, 3, 7, 8, 3, 7, 4, 11, 6, 4, 12",
     "1, 10, 4, 8, 9, 5, 8, 6, 9, 10, 8, 9, 11, 4, 5, 12, 6, 11, 7, 12, 5, 6, 7, 4, 11, 7",
     "1, 9, 11, 12, 10, 4, 5, 11, 6, 7, 8, 9, 6, 8, 10, 7, 11, 12, 9, 5, 6, 9, 10, 4, 5, 12"},
};

// line | rows, three to a printed row.
constexpr const char* kPrintedLines = R"(
| 0 | 1, 1, 1, 1, 1 | 9 | 1, 2, 1, 0, 1 | 18 | 0, 0, 2, 0, 0 |
| 1 | 2, 2, 2, 2, 2 | 10 | 1, 0, 1, 2, 1 | 19 | 2, 0, 0, 0, 2 |
| 2 | 0, 0, 0, 0, 0 | 11 | 2, 1, 1, 1, 2 | 20 | 0, 2, 2, 2, 0 |
| 3 | 2, 1, 0, 1, 2 | 12 | 0, 1, 1, 1, 0 | 21 | 2, 2, 1, 2, 2 |
| 4 | 0, 1, 2, 1, 0 | 13 | 2, 1, 2, 1, 2 | 22 | 0, 0, 1, 0, 0 |
| 5 | 1, 2, 2, 2, 1 | 14 | 0, 1, 0, 1, 0 | 23 | 1, 2, 1, 2, 1 |
| 6 | 1, 0, 0, 0, 1 | 15 | 1, 1, 2, 1, 1 | 24 | 1, 0, 1, 0, 1 |
| 7 | 2, 2, 1, 0, 0 | 16 | 1, 1, 0, 1, 1 |
| 8 | 0, 0, 1, 2, 2 | 17 | 2, 2, 0, 2, 2 |
)";

// symbol | 5 | 4 | 3 | 2, the wild's jackpot note left out.
constexpr const char* kPrintedPays = R"(
| 1 | 300 | 90 | 30 | 2 |
| 4 | 150 | 45 | 15 | 1 |
| 5 | 120 | 36 | 12 | 0 |
| 6 | 100 | 30 | 10 | 0 |
| 7 | 80 | 24 | 8 | 0 |
| 8 | 60 | 18 | 6 | 0 |
| 9 | 40 | 12 | 4 | 0 |
| 10 | 30 | 9 | 3 | 0 |
| 11 | 20 | 6 | 2 | 0 |
| 12 | 10 | 3 | 1 | 0 |
)";

TEST(OzRules, StripsAreThePrintedOnesReadDownTheScreen) {
    const std::array<const StoredStrips*, 3> played{&kInitialStrips, &kBaseStrips, &kFreeSpinStrips};
    for (int set = 0; set < 3; ++set) {
        for (int reel = 0; reel < kReels; ++reel) {
            const std::vector<int> printed = test::printedNumbers(kPrintedStrips[set][reel]);
            ASSERT_EQ(printed.size(), std::size_t{kStripLength});
            for (int q = 0; q < kStripLength; ++q) {
                EXPECT_EQ((*played[set])[reel][q], printed[(2 - q + kStripLength) % kStripLength])
                    << "set " << set << " reel " << reel << " position " << q;
            }
        }
    }
    // The free spins' strips hold no scatter, so they never give more.
    for (const auto& strip : kFreeSpinStrips) EXPECT_EQ(std::ranges::count(strip, Scatter), 0);
}

TEST(OzRules, LinesAndPaysAreThePrintedOnes) {
    const std::vector<int> lines = test::printedNumbers([] {
        std::string text = kPrintedLines;
        std::ranges::replace(text, '|', ' ');
        return text;
    }());
    ASSERT_EQ(lines.size(), std::size_t{kLineCount * 6});
    for (std::size_t i = 0; i < lines.size(); i += 6) {
        const int line = lines[i];
        for (int reel = 0; reel < kReels; ++reel)
            EXPECT_EQ(kPayLines[line][reel], lines[i + 1 + reel]) << line;
    }
    std::string pays = kPrintedPays;
    std::ranges::replace(pays, '|', ' ');
    const std::vector<int> table = test::printedNumbers(pays);
    ASSERT_EQ(table.size(), 50u);
    for (std::size_t i = 0; i < table.size(); i += 5) {
        for (int count = 5; count >= 2; --count)
            EXPECT_EQ(payOf(table[i], count), table[i + 6 - count]) << table[i] << " x" << count;
    }
    EXPECT_EQ(payOf(Scatter, 3), 0);
    EXPECT_EQ(payOf(13, 5), 0);
}

constexpr int W = Dorothy;
constexpr int S = Scatter;
constexpr int Oz = OzSymbol;

// What a line's values make, reel 0 first: the symbol it pays for, the run and the multipliers in it.
TEST(OzRules, ALineResolvesItsWildsAsPrinted) {
    struct Case {
        LineValues line;
        LineRun run;
        Money pay;  // in line bets
    };
    const Case cases[]{
        {{W, W, W, W, Oz}, {Oz, 5, 0}, 150},             // four wilds and Oz are five Oz
        {{W, W, W, Queen, W}, {W, 3, 0}, 30},            // not five queens
        {{W, W, 103, W, W}, {W, 5, 3}, 300},             // a shoe keeps the run of wilds
        {{W, S, Oz, Oz, Oz}, {W, 1, 0}, 0},              // a scatter ends the line
        {{Oz, FixedOz, 4, King, Ace}, {Oz, 3, 0}, 15},   // the fixed Oz counts as Oz
        {{Oz, Oz, King, King, King}, {Oz, 2, 0}, 1},     // two Oz pay
        {{Lion, Lion, Ace, Ace, Ace}, {Lion, 2, 0}, 0},  // two of any other symbol do not
        {{W, Lion, Lion, Lion, Ace}, {Lion, 4, 0}, 24},  // a leading wild takes the next symbol
        {{W, W, Jack, Jack, Ace}, {Jack, 4, 0}, 3},      // after two wilds, one that repeats
        {{W, W, W, TinMan, Ace}, {TinMan, 4, 0}, 30},    // after three, a high one
        {{W, W, W, W, W}, {W, 5, 0}, 0},                 // the jackpot, which pays nothing here
        {{Scarecrow, W, 108, W, Scarecrow}, {Scarecrow, 5, 8}, 120},
        {{Toto, Toto, Toto, 102, Ace}, {Toto, 4, 2}, 18},
        {{W, W, Queen, Queen, Queen}, {Queen, 5, 0}, 20},
    };
    for (const auto& [line, run, pay] : cases) {
        ZEzPayout payout(1);
        const LineRun evaluated = evaluateLine(line);
        EXPECT_EQ(evaluated, run) << line[0] << ' ' << line[1] << ' ' << line[2] << ' ' << line[3] << ' '
                                  << line[4];
        LineValues resolved = line;
        resolved[0] = evaluated.symbol;
        EXPECT_EQ(evaluated.pays() ? payout.getPayOut(resolved.data(), evaluated.count) : 0, pay) << line[1];
    }
}

// Scatters above and below the middle row end every other line at once, but lines 15 and 16, which keep to
// the middle for two reels.
slot::Window middleRow(std::initializer_list<int> middle) {
    return slot::Window::fromRows({{S, S, S, S, S}, middle, {S, S, S, S, S}});
}

TEST(OzPayout, FivePlainWildsAreTheJackpotAndPayNothing) {
    ZEzPayout payout(10);
    EXPECT_EQ(payout.calculatePayout(middleRow({W, W, W, W, W}), false), 2 * 2 * 10);
    EXPECT_TRUE(payout.m_bJackpot);
    EXPECT_EQ(payout.m_LineWin[0], 1);
    for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(payout.m_WinCells[kReels + reel], 1);
    EXPECT_EQ(payout.calculatePayout(middleRow({W, W, W, W, Oz}), false), 150 * 10 + 2 * 2 * 10);
    EXPECT_FALSE(payout.m_bJackpot);
}

TEST(OzPayout, ShoesOnALineAddTheirMultipliersAsAnAward) {
    ZEzPayout payout(10);
    EXPECT_EQ(payout.calculatePayout(middleRow({W, W, 103, W, W}), false), 300 * 10 + 2 * 2 * 10);
    EXPECT_EQ(payout.m_MultiplyAward, 2 * 300 * 10);
    EXPECT_FALSE(payout.m_bJackpot);
    EXPECT_EQ(payout.calculatePayout(middleRow({W, W, 103, W, W}), true), 300 * 10 + 2 * 2 * 10);
    EXPECT_EQ(payout.m_MultiplyAward, 0);
    EXPECT_EQ(payout.m_LineWin[0], 0);
}

// Two of a kind from the start of a line pay, and light their cells, only when they are Oz or wilds.
TEST(OzPayout, OnlyOzAndWildsLightTwoOfAKind) {
    ZEzPayout payout(1);
    EXPECT_EQ(payout.calculatePayout(middleRow({Lion, Lion, Ace, King, Ace}), false), 0);
    EXPECT_TRUE(std::ranges::none_of(payout.m_WinCells, [](unsigned char cell) { return cell != 0; }));
    EXPECT_TRUE(std::ranges::none_of(payout.m_LineWin, [](int hit) { return hit != 0; }));
    // Lines 0, 15 and 16 keep to the middle for the first two reels.
    EXPECT_EQ(payout.calculatePayout(middleRow({Oz, Oz, Ace, King, Ace}), false), 3);
    for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(payout.m_WinCells[kReels + reel], reel < 2) << reel;
    EXPECT_EQ(std::ranges::count(payout.m_LineWin, 1), 3);
    EXPECT_EQ(payout.m_LineWin[15], 1);
}

TEST(OzPayout, TheReversePassReadsFromTheLastReel) {
    ZEzPayout payout(1);
    payout.m_bReverse = true;
    EXPECT_EQ(payout.calculatePayout(middleRow({Ace, King, Lion, Lion, Lion}), false), 8);
    for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(payout.m_WinCells[kReels + reel], reel >= 2) << reel;
    payout.m_bReverse = false;
    EXPECT_EQ(payout.calculatePayout(middleRow({Ace, King, Lion, Lion, Lion}), false), 0);
}

// The reels' steering looks for four wilds in rooms of four, so the payout must know them for a jackpot too.
TEST(OzPayout, FourWildsAreTheJackpotInARoomOfFour) {
    ZEzPayout payout(1);
    payout.m_bJackpotFourWild = true;
    EXPECT_EQ(payout.calculatePayout(middleRow({W, W, W, W, Ace}), false), 90 + 2 * 2);
    EXPECT_TRUE(payout.m_bJackpot);
    payout.m_bJackpotFourWild = false;
    payout.calculatePayout(middleRow({W, W, W, W, Ace}), false);
    EXPECT_FALSE(payout.m_bJackpot);
    payout.m_bJackpotFourWild = true;
    payout.calculatePayout(middleRow({Ace, W, W, W, W}), false);
    EXPECT_FALSE(payout.m_bJackpot);
}

}  // namespace
}  // namespace oz
