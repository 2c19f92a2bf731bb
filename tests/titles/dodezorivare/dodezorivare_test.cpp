#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>

#include "core/random.h"
#include "core/sound.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "titles/dodezorivare/machine.h"
#include "ui/popup_manager.h"

namespace dodezorivare {
namespace {

// The game's printed tables. The strips are listed by position, from 0.
constexpr const char* kPrintedBase = R"(
9, 10, 6, 1, 11, 9, 4, 7, 2, 9, 11, 9, 10, 5, 5, 8, 6, 10, 8, 11, 5, 8, 4, 6, 7, 8, 10, 5, 3, 4, 11, 5, 9, 7, 4, 5, 7, 11, 10, 8, 7, 4, 6, 1, 7, 8, 9, 4, 10, 5, 10, 3, 3, 9, 6, 11, 10, 6, 9, 7, 8, 4, 5, 6, 4, 7, 11, 8, 2, 10, 6, 9, 11, 3, 3, 3, 3, 6, 5, 7
8, 5, 9, 1, 7, 9, 4, 100, 7, 6, 4, 2, 8, 100, 9, 10, 7, 100, 2, 9, 8, 6, 4, 11, 6, 10, 11, 9, 100, 6, 7, 5, 11, 100, 10, 5, 7, 3, 11, 9, 7, 3, 3, 6, 8, 9, 4, 5, 100, 6, 10, 5, 10, 8, 6, 1, 10, 4, 5, 6, 4, 8, 10, 5, 11, 4, 8, 7, 6, 10, 7, 4, 5, 11, 3, 3, 3, 3, 9, 11
8, 7, 4, 1, 8, 11, 9, 100, 7, 10, 5, 2, 11, 8, 10, 6, 11, 8, 100, 4, 10, 1, 8, 11, 9, 7, 8, 10, 5, 11, 4, 8, 9, 11, 8, 4, 7, 100, 6, 5, 7, 2, 11, 5, 3, 3, 7, 6, 4, 11, 5, 3, 6, 9, 10, 100, 6, 8, 5, 4, 100, 9, 6, 3, 3, 3, 3, 100, 11, 10, 7, 5, 4, 2, 9, 10, 5, 4, 6, 9
8, 9, 5, 1, 8, 7, 10, 11, 9, 4, 2, 5, 4, 7, 100, 4, 5, 8, 100, 4, 10, 11, 9, 100, 7, 11, 8, 9, 11, 6, 100, 5, 8, 11, 7, 6, 3, 3, 10, 8, 9, 5, 11, 6, 5, 9, 11, 7, 2, 5, 6, 4, 7, 11, 100, 4, 10, 6, 8, 10, 7, 3, 6, 4, 9, 4, 10, 5, 7, 100, 1, 6, 3, 3, 3, 3, 7, 6, 2, 10
9, 11, 8, 1, 9, 10, 8, 9, 7, 6, 4, 1, 5, 9, 4, 3, 10, 6, 8, 12, 10, 9, 5, 10, 11, 4, 7, 9, 6, 1, 10, 7, 9, 11, 5, 4, 7, 1, 8, 4, 11, 10, 7, 3, 3, 2, 8, 11, 4, 7, 5, 11, 5, 1, 6, 10, 9, 8, 10, 6, 11, 8, 10, 1, 5, 6, 4, 8, 11, 2, 7, 6, 5, 4, 8, 3, 3, 3, 3, 7
)";
constexpr const char* kPrintedFree = R"(
9, 10, 6, 1, 11, 9, 4, 7, 5, 9, 11, 9, 10, 5, 5, 8, 6, 10, 8, 11, 5, 8, 4, 6, 7, 8, 10, 5, 300, 4, 11, 5, 9, 7, 4, 5, 7, 11, 10, 8, 7, 4, 6, 1, 10, 8, 9, 4, 7, 8, 10, 300, 300, 9, 6, 11, 10, 6, 9, 7, 8, 4, 5, 6, 4, 7, 11, 8, 5, 10, 6, 9, 11, 300, 300, 300, 300, 6, 5, 7
8, 5, 9, 1, 7, 9, 4, 100, 7, 6, 4, 11, 8, 100, 9, 10, 7, 100, 11, 9, 8, 6, 4, 11, 6, 10, 11, 9, 100, 6, 7, 5, 11, 100, 10, 5, 7, 300, 11, 9, 7, 300, 300, 6, 8, 9, 4, 5, 100, 6, 10, 5, 10, 8, 6, 1, 10, 4, 5, 6, 4, 8, 10, 5, 11, 4, 8, 7, 6, 10, 7, 4, 5, 11, 300, 300, 300, 300, 9, 11
8, 7, 4, 1, 8, 11, 9, 100, 7, 10, 5, 10, 11, 8, 10, 6, 11, 8, 100, 4, 10, 1, 8, 11, 9, 7, 8, 10, 5, 8, 4, 8, 9, 11, 8, 4, 7, 100, 6, 5, 7, 9, 11, 5, 300, 300, 7, 6, 4, 11, 5, 300, 6, 9, 10, 100, 6, 8, 5, 4, 100, 9, 6, 300, 300, 300, 300, 4, 11, 10, 7, 5, 4, 6, 9, 10, 5, 4, 6, 9
8, 9, 5, 1, 8, 7, 10, 11, 9, 4, 10, 5, 4, 7, 100, 4, 5, 8, 100, 4, 10, 11, 9, 100, 7, 11, 8, 9, 11, 6, 100, 5, 8, 11, 7, 6, 300, 300, 10, 8, 9, 5, 11, 6, 5, 9, 11, 7, 9, 5, 6, 4, 7, 11, 100, 4, 10, 6, 8, 10, 7, 300, 6, 4, 9, 4, 10, 5, 7, 100, 1, 6, 300, 300, 300, 300, 7, 6, 11, 10
9, 11, 8, 1, 9, 10, 8, 9, 7, 6, 4, 1, 5, 9, 4, 300, 10, 6, 8, 12, 10, 9, 5, 10, 11, 4, 7, 9, 6, 1, 10, 7, 9, 11, 5, 4, 7, 1, 8, 4, 11, 10, 7, 300, 300, 6, 8, 11, 4, 7, 5, 11, 5, 1, 6, 10, 9, 8, 10, 6, 11, 8, 10, 1, 5, 6, 4, 8, 11, 12, 7, 6, 5, 4, 8, 300, 300, 300, 300, 7
)";
// Reel / the row above, the window from the bottom up, the row below / for the start and the intro.
constexpr const char* kPrintedPictures = R"(
| 1 | 7 / 3, 3, 100, 1 / 11 | 7 / 3, 3, 3, 3 / 11 |
| 2 | 11 / 8, 4, 2, 1 / 7 | 11 / 4, 3, 3, 3 / 7 |
| 3 | 9 / 9, 5, 2, 1 / 8 | 9 / 5, 8, 3, 3 / 8 |
| 4 | 10 / 10, 6, 2, 1 / 8 | 10 / 6, 9, 11, 3 / 8 |
| 5 | 7 / 11, 7, 12, 1 / 9 | 7 / 7, 10, 1, 12 / 9 |
)";
// Per line, x and y of its seven points.
constexpr const char* kPrintedLineShapes = R"(
(110,485) (185,485) (340,485) (485,485) (630,485) (775,485) (850,485)
(110,365) (185,365) (340,365) (485,365) (630,365) (775,365) (850,365)
(110,250) (185,250) (340,250) (485,250) (630,250) (775,250) (850,250)
(110,130) (185,130) (340,130) (485,130) (630,130) (775,130) (850,130)
(110,485) (185,485) (340,485) (485,485) (630,365) (775,250) (850,250)
(110,130) (185,130) (340,130) (485,130) (630,250) (775,365) (850,365)
(110,365) (185,365) (340,365) (485,365) (630,250) (775,130) (850,130)
(110,250) (185,250) (340,250) (485,250) (630,365) (775,485) (850,485)
(110,485) (185,485) (340,365) (485,250) (630,250) (775,250) (850,250)
(110,130) (185,130) (340,250) (485,365) (630,365) (775,365) (850,365)
(110,250) (185,250) (340,365) (485,485) (630,485) (775,485) (850,485)
(110,365) (185,365) (340,250) (485,130) (630,130) (775,130) (850,130)
(110,485) (185,485) (340,365) (485,250) (630,365) (775,485) (850,485)
(110,130) (185,130) (340,250) (485,365) (630,250) (775,130) (850,130)
(110,250) (185,250) (340,365) (485,485) (630,365) (775,250) (850,250)
(110,365) (185,365) (340,250) (485,130) (630,250) (775,365) (850,365)
(110,485) (185,485) (340,365) (485,250) (630,130) (775,130) (850,130)
(110,130) (185,130) (340,250) (485,365) (630,485) (775,485) (850,485)
(110,130) (185,130) (340,130) (485,250) (630,365) (775,485) (850,485)
(110,485) (185,485) (340,485) (485,365) (630,250) (775,130) (850,130)
(110,365) (185,365) (340,485) (485,365) (630,250) (775,130) (850,130)
(110,250) (185,250) (340,130) (485,250) (630,365) (775,485) (850,485)
(110,130) (185,130) (340,250) (485,365) (630,485) (775,365) (850,365)
(110,485) (185,485) (340,365) (485,250) (630,130) (775,250) (850,250)
(110,485) (185,485) (340,485) (485,365) (630,250) (775,250) (850,250)
(110,130) (185,130) (340,130) (485,250) (630,365) (775,365) (850,365)
(110,365) (185,365) (340,365) (485,250) (630,130) (775,130) (850,130)
(110,250) (185,250) (340,250) (485,365) (630,485) (775,485) (850,485)
(110,365) (185,365) (340,250) (485,365) (630,485) (775,365) (850,365)
(110,250) (185,250) (340,365) (485,250) (630,130) (775,250) (850,250)
(110,365) (185,365) (340,485) (485,365) (630,250) (775,365) (850,365)
(110,250) (185,250) (340,130) (485,250) (630,365) (775,250) (850,250)
(110,485) (185,485) (340,365) (485,365) (630,365) (775,485) (850,485)
(110,130) (185,130) (340,250) (485,250) (630,250) (775,130) (850,130)
(110,365) (185,365) (340,485) (485,485) (630,485) (775,365) (850,365)
(110,250) (185,250) (340,130) (485,130) (630,130) (775,250) (850,250)
(110,365) (185,365) (340,250) (485,250) (630,250) (775,365) (850,365)
(110,250) (185,250) (340,365) (485,365) (630,365) (775,250) (850,250)
(110,365) (185,365) (340,250) (485,365) (630,250) (775,365) (850,365)
(110,250) (185,250) (340,365) (485,250) (630,365) (775,250) (850,250)
)";

// The printed text with its brackets, bars and slashes read as spaces.
std::vector<std::vector<int>> numbersIn(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c == '(' || c == ')' || c == '|' || c == '/'; }, ' ');
    return test::printedRows(text);
}

TEST(DodezOrivareRules, TheStripsLinesAndPaysAreThePrintedOnes) {
    const std::pair<const char*, const StripTable*> sets[]{{kPrintedBase, &kBaseStrips},
                                                           {kPrintedFree, &kFreeSpinStrips}};
    for (const auto& [printed, strips] : sets) {
        const std::vector<std::vector<int>> positions = test::printedRows(printed);
        ASSERT_EQ(positions.size(), 5u);
        for (int reel = 0; reel < kReels; ++reel) {
            ASSERT_EQ(positions[reel].size(), 80u);
            for (int j = 0; j < kStripLength; ++j)
                EXPECT_EQ((*strips)[reel][j], positions[reel][j]) << reel << " " << j;
        }
    }
    // At stop 0: the row above, the four window rows from the bottom, the row below.
    const slot::Strips start(kStartStrips);
    const slot::Strips intro(kIntroStrips);
    const std::vector<std::vector<int>> pictures = numbersIn(kPrintedPictures);
    ASSERT_EQ(pictures.size(), 5u);
    for (int reel = 0; reel < kReels; ++reel) {
        ASSERT_EQ(pictures[reel].size(), 13u);
        for (int row = -1; row <= kRows; ++row) {
            EXPECT_EQ(start.at(reel, row), pictures[reel][row + 2]) << reel << " " << row;
            EXPECT_EQ(intro.at(reel, row), pictures[reel][row + 8]) << reel << " " << row;
        }
    }
    // The line drawer's points stand over the rows that the lines read: y 130, 250, 365 and 485 from the
    // bottom.
    const std::vector<std::vector<int>> shapes = numbersIn(kPrintedLineShapes);
    ASSERT_EQ(shapes.size(), slot::kLines40.size());
    for (std::size_t line = 0; line < shapes.size(); ++line) {
        ASSERT_EQ(shapes[line].size(), 14u);
        for (int reel = 0; reel < kReels; ++reel) {
            const int y = shapes[line][3 + 2 * reel];  // the second to sixth points stand over the reels
            const int row = y == 130 ? 0 : y == 250 ? 1 : y == 365 ? 2 : y == 485 ? 3 : -1;
            EXPECT_EQ(slot::kLines40[line][reel], row) << "line " << line + 1 << " reel " << reel;
        }
    }
    // Symbol, then its pay for 5, 4, 3 and 2, in line bets.
    const std::array<int, 5> pays[]{{1, 500, 60, 20, 1},   {100, 500, 60, 20, 1}, {101, 500, 60, 20, 1},
                                    {102, 500, 60, 20, 1}, {103, 500, 60, 20, 1}, {104, 500, 60, 20, 1},
                                    {300, 500, 60, 20, 1}, {3, 250, 30, 10, 1},   {4, 40, 12, 5, 0},
                                    {5, 40, 12, 4, 0},     {6, 30, 9, 3, 0},      {7, 30, 9, 3, 0},
                                    {8, 20, 6, 2, 0},      {9, 20, 6, 2, 0},      {10, 10, 3, 1, 0},
                                    {11, 10, 3, 1, 0},     {2, 0, 0, 0, 0},       {12, 0, 0, 0, 0}};
    for (const auto& row : pays) {
        for (int count = 5; count >= 2; --count)
            EXPECT_EQ(kPays.pay(row[0], count), row[6 - count]) << row[0];
    }
}

TEST(DodezOrivareRules, LinesPayTheBetterReadingWithTheirMultipliersAddedUp) {
    // Line, plain pay, multiplier, count.
    const std::tuple<slot::PayLine, Money, int, int> cases[]{
        {{SunsetWild, SunsetWild, Eagle, Eagle, Eagle}, 40, 1, 5},
        {{SunsetWildX2, SunsetWildX3, Puma, Puma, King}, 12, 5, 4},
        {{SunsetWild, SunsetWild, SunsetWild, SunsetWild, SunsetWild}, 500, 1, 5},
        {{BuffaloWild, BuffaloWild, BuffaloWild, Buffalo, Jack}, 30, 1, 4},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1, 5},
        {{SunsetWild, Jackpot, Jackpot, Jackpot, Jackpot}, 500, 1, 5},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Queen}, 60, 1, 4},
        {{Scatter, SunsetWild, SunsetWild, SunsetWild, SunsetWild}, 0, 1, 1},
        {{Ace, Ace, Bonus, Ace, Ace}, 0, 1, 2},
        {{Buffalo, Buffalo, Hyena, Hyena, Hyena}, 1, 1, 2},
        {{Puma, SunsetWildX4, Puma, Jack, Jack}, 5, 4, 3},
        {{SunsetWildX2, SunsetWildX2, Jack, Queen, Queen}, 1, 4, 3},  // a tie keeps the substituted run
    };
    for (const auto& [line, pay, multiplier, count] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kPrices);
        EXPECT_EQ(std::tuple(run.pay, run.multiplier, run.count), std::tuple(pay, multiplier, count))
            << testing::PrintToString(line);
    }
}

TEST(DodezOrivareRules, ThreeFourAndFiveScattersGiveTenFifteenAndTwentyFreeSpins) {
    EXPECT_EQ(freeSpinsFor(2), 0);
    EXPECT_EQ(freeSpinsFor(3), 10);
    EXPECT_EQ(freeSpinsFor(4), 15);
    EXPECT_EQ(freeSpinsFor(5), 20);
    EXPECT_STREQ(CDodezOrivareBonusIn::fileFor(10), "bonus_in_01.ccbi");
    EXPECT_STREQ(CDodezOrivareBonusIn::fileFor(15), "bonus_in_02.ccbi");
    EXPECT_STREQ(CDodezOrivareBonusIn::fileFor(20), "bonus_in_03.ccbi");
}

TEST(DodezOrivareRules, TheStripsAndPicturesHoldWhatTheFeaturesNeed) {
    // Bonus symbols only on reel 5; no scatter in the free spins; and beside each bonus symbol a plain one.
    for (const StripTable* strips : {&kBaseStrips, &kFreeSpinStrips}) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int j = 0; j < kStripLength; ++j) {
                const int symbol = (*strips)[reel][j];
                if (symbol != Bonus) continue;
                EXPECT_EQ(reel, kReels - 1);
                EXPECT_TRUE(isRunCandidate((*strips)[reel][(j + 1) % kStripLength]) ||
                            isRunCandidate((*strips)[reel][(j + kStripLength - 1) % kStripLength]));
            }
        }
    }
    for (const auto& strip : kFreeSpinStrips) EXPECT_EQ(std::ranges::count(strip, Scatter), 0);
    const slot::Window start = slot::Strips(kStartStrips).window({}, kRows);
    for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(start[reel][3], Jackpot);
    EXPECT_EQ(start[0][2], SunsetWild);
    const slot::Window intro = slot::Strips(kIntroStrips).window({}, kRows);
    EXPECT_EQ(intro.count(Buffalo), 10);
    for (int reel = 0; reel < kReels - 1; ++reel) {
        for (int row = reel; row < kRows; ++row) EXPECT_EQ(intro[reel][row], Buffalo);
    }
}

Money linePay(const slot::Window& window);

class DodezOrivare : public test::Machine<CDodezOrivare, title> {
protected:
    // A trigger and nine free spins that win nothing, then a last free spin that `last` picks.
    void forceLastFreeSpin(const std::function<bool(const slot::Window&)>& last) {
        forceWhere(
            [](const slot::Window& w) {
                return w.count(Scatter) == 3 && w.count(Bonus) == 0 && linePay(w) == 0;
            },
            kRows);
        for (int spin = 0; spin < 9; ++spin)
            forceWhere([](const slot::Window& w) { return linePay(w) == 0 && w.count(Bonus) == 0; }, kRows);
        forceWhere(last, kRows);
    }
};

// The win counter stands on the window's bottom edge, 23 right of the screen's middle.
TEST_F(DodezOrivare, OpensOnTheJackpotRowAndASunsetWild) {
    screenshot("dodezorivare-rest");
    EXPECT_EQ(machine().m_Window, slot::Strips(kStartStrips).window({}, kRows));
    EXPECT_EQ(machine().m_LineCount, 40);
    machine().DisplayWinMoney(123'450);
    screenshot("dodezorivare-win-counter");
    const engine::Rect digits = CWinPlate::digitsOf(*machine().m_WinCounter);
    EXPECT_NEAR(digits.center().x, slot::kScreen.width / 2 + 23, 1);
    EXPECT_NEAR(digits.y, 80, 1);
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CDodezOrivare()"));
}

// The jackpot reads at 25 and the bets at seven tenths, all in white; the bet list's entries at 29.
TEST_F(DodezOrivare, TheBarTextsReadInWhite) {
    EXPECT_EQ(machine().m_JackpotText->label()->fontSize(), 25);
    for (const CVMText* text : {machine().m_JackpotText, machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_EQ(text->label()->color(), engine::Color(255, 255, 255));
    EXPECT_FLOAT_EQ(machine().m_LineBetText->scale(), 0.7f);
    EXPECT_FLOAT_EQ(machine().m_TotalBetText->scale(), 0.7f);
    EXPECT_EQ(machine().m_BetListStyle.fontSize, 29);
}

// The console's controls at their own points: the line bet on (130, 22), the total bet on (250, 25), the pay
// table's button on the foot, its corner half its width and 6 more left of the screen's middle, the bet's
// touch area from (87, 5), the jackpot's text on (530, 49), each bet's amount 8 left of its entry's middle
// and 10 below it. The console shows no bet button; it and the cabinet stand 2 lower than the screen's foot
// would put them.
TEST_F(DodezOrivare, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("dodezorivare-console");
    const float half = slot::kScreen.width / 2;
    test::expectPlaced(machine(),
                       {{"lineBet", {130, 22}},
                        {"totalBet", {250, 25}},
                        {"payTableButton", {half - 6, 16}},
                        {"betTouch", {87, 5}},
                        {"jackpot", {half + 50, 49}},
                        {"betText", {-8, -10}}},
                       0.5);
    EXPECT_EQ(machine().m_BetButton, nullptr);
    EXPECT_FALSE(machine().m_Layout.has("betButton"));
    for (const engine::Sprite* background : {machine().m_BgBack, machine().m_BgFront, machine().m_BgMenu})
        EXPECT_EQ(background->worldBoundingBox().origin().y, background == machine().m_BgMenu ? -2 : 70);
}

// Every symbol stands on its cell's middle, as our art is drawn; so do the multiplier pictures that the
// reveal lays over the sunset wilds.
TEST_F(DodezOrivare, TheSymbolsStandOnTheirCellsMiddles) {
    // On the start picture.
    const std::pair<slot::Cell, int> cases[]{
        {{0, 2}, SunsetWild}, {{1, 0}, Ace},     {{1, 1}, Puma},    {{0, 3}, Jackpot},
        {{4, 2}, Bonus},      {{0, 0}, Buffalo}, {{1, 2}, Scatter},
    };
    const auto offMiddle = [&](const CSlotIcon& icon, slot::Cell cell) {
        return icon.worldBoundingBox().center() - machine().m_Layout.cellCentre(cell);
    };
    for (const auto& [cell, symbol] : cases) {
        const CSlotIcon* icon = machine().IconAt(cell);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->m_Id, symbol);
        EXPECT_EQ(offMiddle(*icon, cell), engine::Vec2{}) << symbol;
    }
    const engine::Ref<CSlotIcon> picture = machine().CreateNewIconById(SunsetWildX3);
    machine().IconAt({0, 0})->parent()->addChild(picture);  // over the reels, as the reveal lays it
    machine().setReelIconPosition(picture.get(), 2, 1);
    EXPECT_EQ(offMiddle(*picture, {2, 1}), engine::Vec2{});
}

// The running reels show a row beyond the window at each edge for their first 70 redraws, then the window
// alone, as they come to rest.
TEST_F(DodezOrivare, TheRowsBeyondTheWindowGoAfterSeventyFrames) {
    startSpin();
    const std::vector<std::ptrdiff_t> counts = shownIconsEachFrame(80);
    // The frame of the tap draws the first; so the 70th is drawn in the 69th frame after it.
    EXPECT_EQ(counts[10], kReels * (kRows + 2));
    EXPECT_EQ(counts[68], kReels * (kRows + 2));
    EXPECT_EQ(counts[69], kReels * kRows);
    playOut();
}

// A stopped reel bounces 24 px down to 30 px up and back, a frame a step; a second tap hurries the spin,
// every frame a step, and the reels land flat.
TEST_F(DodezOrivare, AReelBouncesAsItStopsUnlessTheSpinIsHurried) {
    const std::vector<int> bounce{24, 18, 12, 6, 0, -6, -12, -18, -24, -30, -18, -12, -6, 0, 6, 12, 0};
    EXPECT_EQ(firstReelLanding({10, 20, 30, 40, 50}, false), bounce);
    EXPECT_EQ(firstReelLanding({10, 20, 30, 40, 50}, true), std::vector<int>{0});
}

// Each reel's stop sound takes the spin sound's place, so the spin sound plays on to its end and the spin's
// end stops the last reel's.
TEST_F(DodezOrivare, EachStopSoundTakesTheSpinSoundsPlace) {
    startSpin();
    const int spinSound = machine().m_SpinSoundId;
    ASSERT_NE(spinSound, CSoundBase::kNoSound);
    std::vector<int> held;
    playUntil([&] {
        if (machine().m_SpinSoundId != spinSound && machine().m_SpinSoundId != CSoundBase::kNoSound &&
            (held.empty() || held.back() != machine().m_SpinSoundId))
            held.push_back(machine().m_SpinSoundId);
        return machine().m_StepsLeft == 0;
    });
    EXPECT_EQ(std::set<int>(held.begin(), held.end()).size(), std::size_t{kReels});
    EXPECT_EQ(machine().m_SpinSoundId, CSoundBase::kNoSound);
    playOut();
}

// Both drawers, the plain lines' and the multiplied ones', draw each line through its printed points.
TEST_F(DodezOrivare, WinLinesAreDrawnThroughTheirPrintedPoints) {
    const std::vector<std::vector<int>> shapes = numbersIn(kPrintedLineShapes);
    for (const CDrawWinLine* drawer : {machine().m_WinLineDrawer, machine().m_WinLineDrawer2}) {
        ASSERT_NE(drawer, nullptr);
        for (int line = 0; line < std::ssize(shapes); ++line) {
            const slot::LinePath& path = drawer->path(line);
            for (int point = 0; point < std::ssize(path); ++point) {
                EXPECT_EQ(path[point].x, shapes[line][2 * point]) << "line " << line + 1;
                EXPECT_EQ(path[point].y, shapes[line][2 * point + 1]) << "line " << line + 1;
            }
        }
    }
}

// The opening picture holds the jackpot across its top row. Only a room of the four-wild jackpot takes seven
// in ten of such draws away.
TEST_F(DodezOrivare, AFourWildRoomTakesMostDrawnJackpotsAway) {
    constexpr int kDraws = 400;
    machine().m_ServerRates.jackpotRetryCount = machine().m_ServerRates.partyJackpotRetryCount = 0;
    for (const bool party : {false, true}) {
        machine().m_IsPartyMachine = party;
        int kept = 0;
        for (int draw = 0; draw < kDraws; ++draw) {
            machine().m_ReelPos = {};
            slot::Stops targets{};
            ASSERT_TRUE(machine().CheckIfJackPot(targets));
            kept += machine().ControlJackpotRetry(targets);
        }
        if (party) {
            EXPECT_NEAR(kept, kDraws * 3 / 10, kDraws / 10);
        } else {
            EXPECT_EQ(kept, kDraws);
        }
    }
}

// With one jackpot in three kept, two thirds of them are drawn away, unrounded: a draw of 66 in 100 too.
TEST_F(DodezOrivare, TheJackpotsThinningDropsTwoThirdsUnrounded) {
    machine().m_ServerRates.jackpotRetryCount = 0;
    machine().m_IsPartyMachine = false;
    machine().m_JackpotDivisor = 3;
    for (const auto& [draw, dropped] : {std::pair{66, true}, {67, false}}) {
        std::int64_t seed = 0;
        for (core::Random probe{seed}; core::Random::reduce(slot::fineDraw(probe), 100) != draw;
             probe.seed(++seed)) {
        }
        core::random().seed(seed);
        machine().m_ReelPos = {};
        slot::Stops targets{};
        ASSERT_TRUE(machine().CheckIfJackPot(targets));
        EXPECT_EQ(machine().ControlJackpotRetry(targets), !dropped) << "draw " << draw;
        EXPECT_EQ(targets != slot::Stops{}, dropped) << "draw " << draw;
    }
}

Money linePay(const slot::Window& window) {
    Money total = 0;
    for (const slot::LineWin& win : slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices))
        total += win.pay;
    return total;
}

// A window whose bonus symbol, once a buffalo wild, already pays: the run's other wilds only add to it.
bool paysAfterTheRun(slot::Window window) {
    for (const slot::Cell cell : window.find(Bonus)) window[cell] = BuffaloWild;
    return linePay(window) > 0;
}

// Whether a symbol that `is` picks stands in a paying run.
bool wins(const slot::Window& window, bool (*is)(int)) {
    for (const slot::LineWin& win : slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices)) {
        for (int reel = 0; win.pay > 0 && reel < win.count; ++reel) {
            if (is(window[reel][slot::kLines40[win.line][reel]])) return true;
        }
    }
    return false;
}

bool sunsetWildWins(const slot::Window& window) { return wins(window, isSunsetWild); }

bool hasJackpotLine(const slot::Window& window) {
    for (const slot::PayLine& line : slot::kLines40) {
        bool all = true;
        for (int reel = 0; reel < kReels; ++reel) all = all && window[reel][line[reel]] == Jackpot;
        if (all) return true;
    }
    return false;
}

// Each landed sunset wild takes its multiplier from the safe draw, cell by cell from the first reel's bottom:
// 1x stays the plain wild.
TEST_F(DodezOrivare, EachLandedSunsetWildDrawsItsMultiplierSafely) {
    CDodezOrivare& m = machine();
    for (int reel = 0; reel < kReels; ++reel)
        m.m_Window[reel] = {SunsetWild, SunsetWild, SunsetWild, SunsetWild};
    m.m_Window[0][1] = Jack;
    core::random().seed(2027);
    core::Random draws = core::random();
    m.CheckChangeWildSymbol();
    EXPECT_EQ(m.m_Window[0][1], Jack);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (reel == 0 && row == 1) continue;
            const int factor = 1 + draws.mixed() % 4;
            EXPECT_EQ(m.m_Window[reel][row], factor == 1 ? SunsetWild : SunsetWild + factor)
                << reel << "/" << row;
        }
    }
}

// The shares of the multiplier extra, by the multipliers of the winning sunset wilds on reels 2 to 4.
TEST_F(DodezOrivare, TheExtraIsHandedOverWildByWildAndAddsUp) {
    const std::tuple<std::vector<int>, Money, std::vector<Money>> cases[]{
        {{SunsetWildX2}, 5, {5}},
        {{SunsetWildX2, SunsetWildX3}, 60, {20, 40}},
        {{SunsetWild, SunsetWildX2}, 30, {0, 30}},
        {{SunsetWildX2, SunsetWild, SunsetWildX3}, 70, {22, 0, 48}},
        // The last one takes what is left, and a plain one shown last holds the end with a share of nothing.
        {{SunsetWildX2, SunsetWildX3, SunsetWild}, 70, {22, 33, 15, 0}},
    };
    for (const auto& [wilds, extra, shares] : cases) {
        CDodezOrivare& m = machine();
        m.m_HitList.clear();
        for (int reel = 0; reel < kReels; ++reel) m.m_Window[reel] = {Jack, Jack, Jack, Jack};
        for (std::size_t i = 0; i < wilds.size(); ++i) {
            m.m_Window[int(i) + 1][1] = wilds[i];
            m.m_HitList.push_back({int(i) + 1, 1});
        }
        m.m_MultiplierBonus = extra;
        std::vector<Money> handed;
        for (const auto& share : m.MultiHandovers()) handed.push_back(share.amount);
        EXPECT_EQ(handed, shares) << testing::PrintToString(wilds);
    }
}

TEST_F(DodezOrivare, ABonusSymbolTurnsItselfAndTwoToFourSymbolsIntoBuffaloWilds) {
    forceWhere([](const slot::Window& w) { return w.count(Bonus) == 1 && w.count(Scatter) < 2; }, kRows);
    startSpin();
    waitUntil([&] { return featureCount("bison_run") == 1; });
    wait(2);
    screenshot("dodezorivare-bison-run");
    playOut();
    expectBooksAgree();
    const CDodezOrivare& m = machine();
    ASSERT_GE(m.m_changedCells.size(), 2u);
    EXPECT_LE(m.m_changedCells.size(), 5u);
    EXPECT_EQ(traces.back().window[m.m_changedCells.front()], BuffaloWild);
    EXPECT_EQ(traces.back().window.count(BuffaloWild), std::ssize(m.m_changedCells));
    EXPECT_EQ(traces.back().window.count(Bonus), 0);
    EXPECT_EQ(traces.back().lineWin, account().won);
}

// The show counts its frames from the last reel's rest as its second: the bonus symbol lights on the
// tenth, the bison run on the 60th, reel 5 changes on the 100th, and the lines are read on the 280th.
TEST_F(DodezOrivare, TheBisonRunsStagesFallOnTheirFrames) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Bonus) == 1 && w.count(Scatter) == 0 && paysAfterTheRun(w);
        },
        kRows);
    finished.clear();
    startSpin();
    // The frames of the spin's timeline in which the cabinet stood off its place.
    const auto& director = engine::Director::instance();
    const std::uint64_t charged = director.frameCount() - 1;
    const engine::Vec2 home = machine().m_MachineLayer->position();
    std::vector<int> shaken;
    while (finished.empty() && director.frameCount() - charged < 2000) {
        step();
        if (machine().m_MachineLayer->position() != home)
            shaken.push_back(static_cast<int>(director.frameCount() - charged));
    }
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.reels.back());
    const int rest = *at.reels.back();
    const auto showFrames = [&](std::string_view file) {
        std::vector<int> frames = soundFrames(at, file);
        for (int& frame : frames) frame += 2 - rest;
        return frames;
    };
    EXPECT_EQ(showFrames("HitBonus.mp3"), std::vector<int>{10});
    EXPECT_EQ(showFrames("Bonus_BisonRun.mp3"), std::vector<int>{60});
    // Reel 5 (the bonus symbol's own cell) on the 100th, each reel to its left 20 frames later, once for
    // each reel that holds a changed cell.
    std::set<int> changedReels;
    for (const slot::Cell cell : machine().m_changedCells) changedReels.insert(cell.reel);
    std::vector<int> changes;
    for (auto reel = changedReels.rbegin(); reel != changedReels.rend(); ++reel)
        changes.push_back(100 + 20 * (kReels - 1 - *reel));
    EXPECT_EQ(showFrames("ChangeHighSymbolWild.mp3"), changes);
    // The cabinet shakes from the 61st frame to the 179th, and stands at home from the 180th.
    ASSERT_FALSE(shaken.empty());
    EXPECT_GE(shaken.front() + 2 - rest, 61);
    EXPECT_LE(shaken.back() + 2 - rest, 179);
    EXPECT_GT(std::ssize(shaken), 100);
    ASSERT_TRUE(at.shown);
    EXPECT_EQ(*at.shown - rest + 2, 280);
    expectBooksAgree();
}

// The run's picks, the bison's places and the cabinet's shake all come from the safe draw: the picks keep
// to reels 1 to 4 while they hold enough candidates.
TEST_F(DodezOrivare, TheBisonRunDrawsFromTheSafeDraw) {
    CDodezOrivare& m = machine();
    for (int reel = 0; reel < kReels; ++reel) m.m_Window[reel] = {Buffalo, Buffalo, Buffalo, Buffalo};
    m.m_Window[kReels - 1][1] = Bonus;
    const std::vector<slot::Cell> onFirstReels{{0, 2}, {1, 0}, {2, 3}, {3, 1}};
    for (const slot::Cell cell : onFirstReels) m.m_Window[cell] = Jack;
    m.m_Window[kReels - 1][3] = Ace;
    for (const int seed : {1, 7, 2027}) {
        const slot::Window landed = m.m_Window;
        core::random().seed(seed);
        core::Random draws = core::random();
        m.CheckAndChangeByBonusSymbol();
        std::vector<slot::Cell> candidates = onFirstReels;
        candidates.push_back({kReels - 1, 3});
        std::vector<slot::Cell> expected{{kReels - 1, 1}};
        for (int picks = 2 + draws.mixed() % 3; picks > 0; --picks) {
            int j = draws.mixed() % std::ssize(candidates);
            while (candidates[j].reel == kReels - 1) j = draws.mixed() % std::ssize(candidates);
            expected.push_back(candidates[j]);
            candidates.erase(candidates.begin() + j);
        }
        EXPECT_EQ(m.m_changedCells, expected) << seed;
        m.m_Window = landed;
    }

    forceWhere([](const slot::Window& w) { return w.count(Bonus) == 1 && w.count(Scatter) == 0; }, kRows);
    startSpin();
    const std::function<std::vector<const CSlotIcon*>(const engine::Node&)> runnersIn =
        [&](const engine::Node& node) {
            std::vector<const CSlotIcon*> found;
            for (const engine::Ref<engine::Node>& child : node.children()) {
                const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
                if (icon && icon->m_Id == BisonRunner) found.push_back(icon);
                std::ranges::copy(runnersIn(*child), std::back_inserter(found));
            }
            return found;
        };
    const auto runners = [&] { return runnersIn(m); };
    core::Random draws = core::random();
    for (int frames = 0; runners().empty() && frames < 2000; ++frames) {
        draws = core::random();
        step();
    }
    const std::vector<const CSlotIcon*> bison = runners();
    ASSERT_EQ(bison.size(), 8u);
    for (const CSlotIcon* runner : bison) EXPECT_EQ(runner->position().x, draws.mixed() % 8 * 20 + 60);
    const engine::Vec2 home = m.m_MachineLayer->position();
    for (int frame = 0; frame < 3; ++frame) {
        draws = core::random();
        step();
        const int dx = draws.mixed() % 5;
        const int dy = draws.mixed() % 5;
        EXPECT_EQ(m.m_MachineLayer->position(), home + engine::Vec2(float(dx), float(dy))) << frame;
    }
    playOut();
}

// Only the animals and letters can be taken: beside the jackpot symbol, scatters, buffaloes and wilds a
// single candidate is the one cell taken, on reel 5 as well once reels 1 to 4 hold none.
TEST_F(DodezOrivare, ABisonRunTakesTheOnlyCandidateThereIs) {
    CDodezOrivare& m = machine();
    const int others[]{Jackpot, Scatter, Buffalo, SunsetWild, BuffaloWild};
    for (const slot::Cell only : {slot::Cell{1, 2}, slot::Cell{kReels - 1, 3}}) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) m.m_Window[reel][row] = others[(reel + row) % 5];
        }
        m.m_Window[kReels - 1][0] = Bonus;
        m.m_Window[only] = Gazelle;
        m.CheckAndChangeByBonusSymbol();
        EXPECT_TRUE(m.m_bisonRunActive);
        EXPECT_EQ(m.m_changedCells, (std::vector<slot::Cell>{{kReels - 1, 0}, only})) << only.reel;
        EXPECT_EQ(m.m_Window[only], BuffaloWild);
        m.m_changedCells.clear();
    }
}

// The lines' delay counts from the score, which the bison run holds back: they show on the second frame
// after.
TEST_F(DodezOrivare, AfterABisonRunTheLinesShowOnTheSecondFrameAfterTheScore) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Bonus) == 1 && w.count(Scatter) == 0 && w.count(SunsetWild) == 0 &&
                   paysAfterTheRun(w);
        },
        kRows);
    startSpin();
    framesUntil([&] { return featureCount("bison_run") == 1; });
    framesUntil([&] { return machine().m_WinCounter->isVisible(); });
    ASSERT_GT(machine().m_BaseWin, 0);
    EXPECT_EQ(framesUntil([&] { return machine().m_WinLineDrawer->visibleCount() > 0; }), 2);
    playOut();
}

// Until its end the run plays over the reels as they landed: the bonus symbol lit, the rest faded, the cells
// it takes still showing their own symbols; the scatters' lights go out as it starts.
TEST_F(DodezOrivare, TheBisonRunPlaysOverTheReelsAsTheyLanded) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Bonus) == 1 && w.count(Scatter) == 1 && w.count(SunsetWild) == 0 &&
                   w.countOnReel(Scatter, 3) + w.countOnReel(Scatter, 4) == 0 &&
                   !w.find({Ace, King, Queen, Jack}).empty();
        },
        kRows);
    startSpin();
    waitUntil([&] { return featureCount("bison_run") == 1; });
    const CDodezOrivare& m = machine();
    const slot::Window landed = m.m_landedWindow;
    step(30);
    screenshot("dodezorivare-bison-run-lit");
    EXPECT_TRUE(m.m_scatterAppear.empty());
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = m.IconAt({reel, row});
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->m_Id, landed[reel][row]) << reel << " " << row;
            EXPECT_EQ(icon->opacity(), landed[reel][row] == Bonus ? 255 : 50) << reel << " " << row;
            // A letter's picture fades almost away besides.
            const bool letter = landed[reel][row] >= Ace && landed[reel][row] <= Jack;
            int faint = 0;
            for (const auto& part : icon->children()) faint += part->isVisible() && part->opacity() == 10;
            EXPECT_EQ(faint, letter ? 1 : 0) << reel << " " << row;
        }
    }
    // The bonus symbol, lit 10 frames into the run, plays its frames once, a tenth of a second each.
    CSlotIcon* lit = m.IconAt(landed.find(Bonus).front());
    ASSERT_GT(lit->FrameCount(), 1);
    EXPECT_NEAR(20 + framesUntil([&] { return lit->runningActionCount() == 0; }),
                0.1 * engine::kFramesPerSecond * lit->FrameCount(), 2);
    playOut();
    for (const slot::Cell cell : m.m_changedCells) {
        EXPECT_EQ(m.IconAt(cell)->m_Id, BuffaloWild);
    }
    expectBooksAgree();
}

// A landed sunset wild is 1x to 4x at random: on a winning line it is revealed either way, and only what
// it multiplies adds to the win.
TEST_F(DodezOrivare, ASunsetWildOnAWinningLineIsRevealedAndMultipliesIt) {
    const auto wanted = [](const slot::Window& w) {
        return w.count(SunsetWild) == 1 && w.count(Bonus) == 0 && w.count(Scatter) < 2 && sunsetWildWins(w) &&
               linePay(w) < 11 * 40;
    };
    bool plain = false;
    bool multiplied = false;
    for (int tries = 0; tries < 30 && !(plain && multiplied); ++tries) {
        forceWhere(wanted, kRows);
        const int revealed = featureCount("multiplier");
        startSpin();
        playOut();
        expectBooksAgree();
        ASSERT_EQ(featureCount("multiplier"), revealed + 1);
        const CDodezOrivare& m = machine();
        EXPECT_EQ(traces.back().lineWin, m.m_BaseWin + m.m_MultiplierBonus);
        EXPECT_EQ(m.m_WinCounter->value(), traces.back().lineWin);
        // Counted in, the won lines stand as they were drawn, in white, none drawn again in other colours.
        EXPECT_EQ(m.m_WinLineDrawer2->visibleCount(), 0);
        EXPECT_GT(m.m_WinLineDrawer->visibleCount(), 0);
        for (const slot::LineWin& win : m.m_Wins) {
            if (win.pay <= 0) continue;
            EXPECT_EQ(m.m_WinLineDrawer->triangles(win.line).at(1).color, engine::Color4(255, 255, 255, 255));
        }
        (m.m_MultiplierBonus > 0 ? multiplied : plain) = true;
    }
    EXPECT_TRUE(plain);
    EXPECT_TRUE(multiplied);
}

// Counted from the reels' rest under auto-play: the balance shows a plain win half a second later, and the
// next spin starts 2 s after the payout has gone on, which its lines hold 1.3 s; a spin that won nothing
// goes on after 0.1 s and 1 s.
TEST_F(DodezOrivare, APlainWinIsCreditedAfterHalfASecondAndItsLinesStand) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(SunsetWild) == 0 && w.count(Bonus) == 0 && w.count(Scatter) < 2 &&
                   linePay(w) > 0 && linePay(w) < 11 * 40;
        },
        kRows);
    forceWhere(
        [](const slot::Window& w) { return w.count(Bonus) == 0 && w.count(Scatter) < 2 && linePay(w) == 0; },
        kRows);
    tap(machine().m_AutoButton);
    int credited = -1;
    std::vector<int> restToNext;
    int rest = -1;
    bool running = true;
    for (int frame = 0; frame < 2000 && restToNext.size() < 2; ++frame) {
        step();
        const bool nowRunning = machine().m_StepsLeft > 0;
        if (running && !nowRunning) rest = frame;
        if (!running && nowRunning) restToNext.push_back(frame - rest);
        if (credited < 0 && restToNext.empty() && rest >= 0 && user().m_Coin == machine().Balance())
            credited = frame - rest;
        running = nowRunning;
    }
    tap(machine().m_AutoButton);
    playOut();
    ASSERT_GT(traces[0].lineWin, 0);
    EXPECT_EQ(traces[1].lineWin, 0);
    EXPECT_EQ(credited, 30);
    // Two frames to the lines (the first with 20 ms gone), their stand, and the first frame past the delay.
    EXPECT_THAT(restToNext, testing::ElementsAre(2 + 78 + 121, 2 + 6 + 61));
}

// The cells of the paying runs, once for each line that pays through them.
std::vector<slot::Cell> winningCells(const slot::Window& window) {
    std::vector<slot::Cell> cells;
    for (const slot::LineWin& win : slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices)) {
        for (int reel = 0; win.pay > 0 && reel < win.count; ++reel)
            cells.push_back({reel, slot::kLines40[win.line][reel]});
    }
    return cells;
}

// Where the shown sprites of a kind stand on their layers, anywhere under `node`.
std::multiset<std::pair<float, float>> placesOf(const engine::Node& node, int id) {
    std::multiset<std::pair<float, float>> places;
    for (const engine::Ref<engine::Node>& child : node.children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
        if (icon && icon->m_Id == id && icon->isVisible())
            places.insert({icon->position().x, icon->position().y});
        places.merge(placesOf(*child, id));
    }
    return places;
}

// The run's change sprites stand on their cells' middles, as the intro's do, and go with the run.
TEST_F(DodezOrivare, TheBisonRunsChangesStandByTheirCells) {
    forceWhere([](const slot::Window& w) { return w.count(Bonus) == 1 && w.count(Scatter) == 0; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_bisonRunActive; });
    std::multiset<std::pair<float, float>> expected;
    for (const slot::Cell cell : machine().m_changedCells) {
        const engine::Vec2 at = machine().m_Layout.cellInWindow(cell);
        expected.insert({at.x, at.y});
    }
    playUntil([&] { return placesOf(machine(), RunChange).size() == expected.size(); });
    EXPECT_EQ(placesOf(machine(), RunChange), expected);
    playUntil([&] { return machine().m_WinCounter->isVisible() || machine().IsAtRest(); });
    EXPECT_TRUE(placesOf(machine(), RunChange).empty());
    playOut();
}

// Each winning cell shows one hit frame on its middle, however many lines pay through it, and the frames go
// 70 frames after they start, while the lines still stand.
TEST_F(DodezOrivare, AWinsHitFramesGoAfterSeventyFrames) {
    forceWhere(
        [](const slot::Window& w) {
            std::vector<slot::Cell> cells = winningCells(w);
            const std::size_t counted = cells.size();
            std::ranges::sort(cells, [](slot::Cell a, slot::Cell b) {
                return std::pair(a.reel, a.row) < std::pair(b.reel, b.row);
            });
            const auto repeats = std::ranges::unique(cells);
            return w.count(SunsetWild) == 0 && w.count(Bonus) == 0 && w.count(Scatter) < 2 &&
                   counted > cells.size() - repeats.size() && !cells.empty();
        },
        kRows);
    startSpin();
    const std::function<int(const engine::Node&)> framed = [&](const engine::Node& node) {
        int count = 0;
        for (const engine::Ref<engine::Node>& child : node.children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            count += (icon && icon->m_Id == HitFrame && icon->isVisible() ? 1 : 0) + framed(*child);
        }
        return count;
    };
    framesUntil([&] { return framed(machine()) > 0; });
    std::set<std::pair<int, int>> cells;
    for (const slot::Cell cell : winningCells(machine().m_Window)) cells.insert({cell.reel, cell.row});
    EXPECT_EQ(framed(machine()), std::ssize(cells));
    // Each stands on its cell's middle, as the art is drawn.
    std::multiset<std::pair<float, float>> expected;
    for (const auto& [reel, row] : cells) {
        const engine::Vec2 at = machine().m_Layout.cellInWindow({reel, row});
        expected.insert({at.x, at.y});
    }
    EXPECT_EQ(placesOf(machine(), HitFrame), expected);
    EXPECT_EQ(framesUntil([&] { return framed(machine()) == 0; }), 70);
    EXPECT_GT(machine().m_WinLineDrawer->visibleCount(), 0);
    playOut();
    ASSERT_GT(traces[0].lineWin, 0);
}

// As the next spin starts, every symbol of the last window comes back to full strength but a plain sunset
// wild, which stays as the result left it until the running reels are drawn.
TEST_F(DodezOrivare, AFadedPlainSunsetWildStaysFadedAsTheNextSpinStarts) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(SunsetWild) == 1 && !sunsetWildWins(w) && w.count(Bonus) == 0 &&
                   w.count(Scatter) < 2 && linePay(w) > 0 && linePay(w) < 11 * 40;
        },
        kRows);
    core::random().seed(3);  // a draw that leaves the wild plain
    tap(machine().m_AutoButton);
    playUntil([&] { return !machine().m_HitList.empty(); });
    ASSERT_EQ(machine().m_Window.count(SunsetWild), 1);
    const std::vector<CSlotIcon*> shown = findAll<CSlotIcon>(machine().m_IconLayer);
    const auto opacities = [&] {
        std::map<bool, std::set<int>> byKind;  // plain sunset wild or not
        for (const CSlotIcon* icon : shown) {
            if (icon->isVisible()) byKind[icon->m_Id == SunsetWild].insert(icon->opacity());
        }
        return byKind;
    };
    ASSERT_EQ(opacities()[true], std::set<int>{50});
    // Auto-play starts the spin in the frame loop, after the reels' drawing: the frame shows the old window.
    playUntil([&] { return machine().m_StepsLeft > 0; });
    EXPECT_EQ(opacities()[true], std::set<int>{50});
    EXPECT_EQ(opacities()[false], std::set<int>{255});
    tap(machine().m_AutoButton);
    playOut();
}

// A plain big win: its popup and bwin_300 come as the payout goes on after the lines' 1.3 s, and the balance
// shows the win 1.5 s later, the popup still open.
TEST_F(DodezOrivare, APlainBigWinSoundsWithItsPopupAndIsCreditedBeneathIt) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(SunsetWild) == 0 && w.count(Bonus) == 0 && w.count(Scatter) < 2 &&
                   linePay(w) > 11 * 40;
        },
        kRows);
    startSpin();
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    wait(3);
    ui::popupManager().RemoveAllPopup();
    playOut();
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown && at.credited);
    EXPECT_THAT(soundFrames(at, "bwin_300.mp3"), testing::ElementsAre(*at.shown + 2 + 78));
    EXPECT_EQ(*at.credited, *at.shown + 2 + 78 + 90);
    expectBooksAgree();
}

// A popup over a win's show holds none of it: the bison run, the lines, the wild's reveal, the count and the
// credit keep their frames under it, and only the spin's end waits for it to close.
TEST_F(DodezOrivare, APopupOverTheShowLetsItRunOn) {
    const std::function<bool(const slot::Window&)> wins[]{
        [](const slot::Window& w) {
            return w.count(SunsetWild) == 0 && w.count(Bonus) == 0 && w.count(Scatter) < 2 &&
                   linePay(w) > 0 && linePay(w) < 11 * 40;
        },
        [](const slot::Window& w) {
            return w.count(SunsetWild) == 1 && w.count(Bonus) == 0 && w.count(Scatter) < 2 &&
                   sunsetWildWins(w) && linePay(w) < 11 * 40;
        },
        [](const slot::Window& w) { return w.count(Bonus) == 1 && w.count(Scatter) < 2; },
    };
    const auto& director = engine::Director::instance();
    for (const auto& wanted : wins) {
        finished.clear();
        int closedAt = 0;  // in the covered spin's timeline
        for (const bool popup : {false, true}) {
            forceWhere(wanted, kRows);
            core::random().seed(5);  // the same multiplier both times
            startSpin();
            const std::uint64_t started = director.frameCount();
            playUntil([&] { return machine().m_StepsLeft == 0; });  // scored
            if (popup) {
                ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
                wait(8);
                closedAt = static_cast<int>(director.frameCount() - started);
                ui::popupManager().RemoveAllPopup();
            }
            playOut();
        }
        ASSERT_EQ(finished.size(), 2u);
        const slot::SpinTimeline &clear = finished[0].at, &covered = finished[1].at;
        EXPECT_EQ(finished[1].lineWin, finished[0].lineWin);
        EXPECT_EQ(covered.shown, clear.shown);
        EXPECT_EQ(covered.credited, clear.credited);
        for (const char* sound : {"HitBonus.mp3", "Bonus_BisonRun.mp3", "ChangeHighSymbolWild.mp3",
                                  "HitLine.mp3", "showMulti.mp3", "win.mp3"})
            EXPECT_EQ(soundFrames(covered, sound), soundFrames(clear, sound)) << sound;
        EXPECT_GT(closedAt, clear.free.value());
        EXPECT_GE(covered.free.value(), closedAt) << "the spin's end waits for the popup";
        EXPECT_LE(covered.free.value(), closedAt + 2) << "and comes as it closes, the payout long gone on";
    }
    expectBooksAgree();
}

// The sunset wilds that stand in paying runs, reel by reel.
std::vector<slot::Cell> winningSunsetWilds(const slot::Window& window) {
    std::vector<slot::Cell> cells;
    for (const slot::LineWin& win : slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices)) {
        for (int reel = 0; win.pay > 0 && reel < win.count; ++reel) {
            const slot::Cell cell{reel, slot::kLines40[win.line][reel]};
            if (isSunsetWild(window[cell]) && std::ranges::find(cells, cell) == cells.end())
                cells.push_back(cell);
        }
    }
    std::ranges::sort(cells, [](slot::Cell a, slot::Cell b) {
        return std::pair(a.reel, a.row) < std::pair(b.reel, b.row);
    });
    return cells;
}

// The wilds show 98 and 178 frames after the score, and a 1x wild revealed last holds the count's end 80
// frames, as when all the wilds are 1x, even though the wilds before it multiplied the win.
TEST_F(DodezOrivare, ALastPlainWildHoldsTheCountsEnd) {
    bool seen = false;
    for (int tries = 0; tries < 60 && !seen; ++tries) {
        forceWhere(
            [](const slot::Window& w) {
                return winningSunsetWilds(w).size() == 2 && w.count(Bonus) == 0 && w.count(Scatter) < 2 &&
                       linePay(w) < 11 * 40 / 8;
            },
            kRows);
        startSpin();
        playOut();
        const slot::SpinTrace& spin = finished.back();
        std::vector<int> factors;
        for (const slot::Cell cell : winningSunsetWilds(spin.window)) factors.push_back(spin.window[cell]);
        if (factors.size() != 2 || factors[0] == SunsetWild || factors[1] != SunsetWild) continue;
        seen = true;
        const std::vector<int> reveals = soundFrames(spin, "showMulti.mp3");
        const std::vector<int> ends = soundFrames(spin, "win.mp3");
        ASSERT_EQ(reveals.size(), 2u);
        ASSERT_EQ(ends.size(), 1u);
        ASSERT_TRUE(spin.at.shown);
        EXPECT_EQ(reveals[0] - *spin.at.shown, 98);
        EXPECT_EQ(reveals[1] - reveals[0], 80);
        EXPECT_EQ(ends[0] - reveals[1], 80);
    }
    EXPECT_TRUE(seen);
    expectBooksAgree();
}

// After a bison run the sunset wilds of the winning lines are revealed one by one, as after any spin.
TEST_F(DodezOrivare, AfterABisonRunTheWildsAreRevealedOneByOne) {
    bool seen = false;
    for (int tries = 0; tries < 60 && !seen; ++tries) {
        forceWhere(
            [](const slot::Window& w) {
                return w.count(Bonus) == 1 && w.count(SunsetWild) >= 1 && w.count(Scatter) < 2;
            },
            kRows);
        startSpin();
        playOut();
        const slot::SpinTrace& spin = finished.back();
        const std::vector<slot::Cell> wilds = winningSunsetWilds(spin.window);
        if (wilds.empty() || featureCount("bison_run") == 0) continue;
        seen = true;
        const std::vector<int> reveals = soundFrames(spin, "showMulti.mp3");
        ASSERT_EQ(reveals.size(), wilds.size());
        ASSERT_TRUE(spin.at.shown);
        EXPECT_EQ(reveals[0] - *spin.at.shown, 98);
        for (std::size_t i = 1; i < reveals.size(); ++i) EXPECT_EQ(reveals[i] - reveals[i - 1], 80);
    }
    EXPECT_TRUE(seen);
    expectBooksAgree();
}

// A jackpot pays beside the lines, a big win among them.
TEST_F(DodezOrivare, AJackpotAndABigLineWinBesideItAreBothCredited) {
    forceWhere([](const slot::Window& w) { return hasJackpotLine(w) && linePay(w) >= 11 * 40; }, kRows,
               false);
    startSpin();
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    playOut();
    wait(10);
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_GT(traces.back().lineWin, 0);
    EXPECT_EQ(account().won, traces.back().lineWin + jackpot);
}

TEST_F(DodezOrivare, ATapWhileTheLastWinIsShownNeitherCutsItNorSpinsTwice) {
    forceWhere([](const slot::Window& w) { return linePay(w) > 0 && w.count(Bonus) == 0; }, kRows);
    startSpin();
    waitUntil([&] { return machine().m_StepsLeft == 0 && machine().m_LastStopTime > 0; });
    for (const float after : {1.05f, 0.1f, 0.1f}) {
        wait(after);
        tap(machine().m_SpinButton);
    }
    playOut();
    expectBooksAgree();
    Money won = 0;
    for (const slot::SpinTrace& trace : traces) won += trace.lineWin;
    EXPECT_EQ(account().won, won);
    EXPECT_EQ(account().bet, machine().TotalBet() * std::ssize(traces));
}

// Once a win's show is over, a tap spins again only when a second has passed since the last stop; until then
// it does nothing.
TEST_F(DodezOrivare, ATapWithinASecondOfTheLastStopDoesNothing) {
    forceWhere([](const slot::Window& w) { return linePay(w) > 0 && w.count(Bonus) == 0; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Idle && machine().IsCanSpin(); });
    int refused = 0;
    for (; slot::nowMs() - machine().m_LastStopTime <= CSlotBaseHero::kClickPause; ++refused) {
        tap(machine().m_SpinButton);
        ASSERT_EQ(machine().m_SpinState, slot::SpinState::Idle) << refused;
        step();
    }
    EXPECT_GT(refused, 0);
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    playOut();
    EXPECT_EQ(traces.size(), 2U);
}

TEST_F(DodezOrivare, ThreeScattersGiveTenFreeSpinsOnBuffaloWildStrips) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0; }, kRows);
    startSpin();
    waitUntil([&] { return featureCount("scatter_bonus") == 1; });
    wait(2);
    screenshot("dodezorivare-scatters");
    waitUntil([&] { return featureCount("bonus_intro") == 1; });
    EXPECT_EQ(machine().BonusIn()->freeSpinCount(), 10);
    wait(1);
    screenshot("dodezorivare-intro");
    expectIntroAt({480, 315});
    // The intro plays over the staircase that the free spins open on, not over bare reels.
    const slot::Window staircase = slot::Strips(kIntroStrips).window({}, kRows);
    EXPECT_EQ(machine().m_Window, staircase);
    EXPECT_TRUE(machine().m_IconLayer->isVisible());
    EXPECT_GE(std::ranges::count_if(machine().m_IconLayer->children(),
                                    [](const auto& icon) { return icon->isVisible(); }),
              kReels * kRows);
    playUntil([&] { return machine().CurrentFeature() != "bonus_intro"; });
    wait(2.1f);
    screenshot("dodezorivare-buffalo-staircase");
    // The free spins wait until the staircase has turned into buffalo wilds, 2.5 s after its last reel.
    EXPECT_EQ(traces.size(), 1);
    wait(2);
    EXPECT_EQ(traces.size(), 1);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return traces.size() == 3; });
    screenshot("dodezorivare-free-spin");
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 11);
    Money won = 0;
    for (const slot::SpinTrace& trace : traces) won += trace.lineWin;
    EXPECT_EQ(account().won, won);
    EXPECT_EQ(machine().m_Window, slot::Strips(kStartStrips).window({}, kRows));
    EXPECT_FALSE(machine().m_IsControlsLocked);
}

// The intro plays over the staircase of buffaloes from its first frame; the window never stands empty.
TEST_F(DodezOrivare, TheIntroPlaysOverTheStaircaseFromItsFirstFrame) {
    forceWhere(
        [](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0 && linePay(w) == 0; },
        kRows);
    startSpin();
    framesUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
    EXPECT_TRUE(machine().m_IconLayer->isVisible());
    EXPECT_EQ(machine().m_Window, slot::Strips(kIntroStrips).window({}, kRows));
    EXPECT_GE(std::ranges::count_if(machine().m_IconLayer->children(),
                                    [](const auto& icon) { return icon->isVisible(); }),
              kReels * kRows);
    playOut();
    expectBooksAgree();
}

// The free spins play over the base game's own background: only the console takes the free spins' picture.
TEST_F(DodezOrivare, TheFreeSpinsPlayOverTheBaseGamesBackground) {
    forceWhere(
        [](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0 && linePay(w) == 0; },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(findNode("bg_bonus.png"), nullptr);
    EXPECT_NE(findNode("bg_back.png"), nullptr);
    EXPECT_TRUE(machine().m_BgMenu->texture()->path().ends_with("/bg_menu_bonus.png"));
    playOut();
    expectBooksAgree();
}

// Auto-play runs on through the wait after a trigger, to go off in the frame in which the scatters light up.
TEST_F(DodezOrivare, AutoPlayGoesOffAsTheScattersLightUp) {
    forceWhere(
        [](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0 && linePay(w) == 0; },
        kRows);
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    const auto lit = [] { return core::sound().GetBGMPath().ends_with("Freespin_BG.mp3"); };
    for (int frame = 0; !lit() && frame < 3000; ++frame) {
        ASSERT_TRUE(machine().m_IsAuto) << frame;
        step();
    }
    EXPECT_FALSE(machine().m_IsAuto);
    // Back on for the spins after the bonus.
    playUntil([&] { return traces.size() == 12; });
    EXPECT_TRUE(machine().m_IsAuto);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

TEST_F(DodezOrivare, FourScattersGiveFifteenAndABigWinOnTheTriggerIsPaid) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == 4 && w.count(Bonus) == 0; }, kRows);
    startSpin();
    waitUntil([&] { return featureCount("bonus_intro") == 1; });
    EXPECT_EQ(machine().BonusIn()->freeSpinCount(), 15);
    expectPaidBeforeFreeSpins();
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 16);
}

// Free spins that win nothing still come to their end, without the congratulations, and the machine plays on.
// A popup that opens with the trigger's score holds none of the way into the free spins, and one that opens
// with the last free spin's score none of the way out: from the score to the free-spin music, to the intro
// and to the base game's screen, the frames are those without a popup.
TEST_F(DodezOrivare, APopupHoldsNeitherTheWayIntoTheFreeSpinsNorTheWayOut) {
    const auto plain = [](const slot::Window& w) { return linePay(w) == 0 && w.count(Bonus) == 0; };
    std::vector<std::array<int, 3>> frames;
    for (const bool popup : {false, true}) {
        forceWhere([&](const slot::Window& w) { return w.count(Scatter) == 3 && plain(w); }, kRows);
        for (int spin = 0; spin < 10; ++spin) forceWhere(plain, kRows);
        const std::size_t scored = traces.size();
        startSpin();
        for (int frame = 0; traces.size() == scored && frame < 3000; ++frame) step();
        std::array<int, 3> at{};
        const auto wayIn = [&] {
            const auto music = [] { return core::sound().GetBGMPath().ends_with("/Freespin_BG.mp3"); };
            for (; !music() && at[0] < 3000; ++at[0]) step();
            for (at[1] = at[0]; machine().CurrentFeature() != "bonus_intro" && at[1] < 3000; ++at[1]) step();
        };
        popup ? playUnderAPopup(wayIn) : wayIn();
        playUntil([&] { return traces.size() == scored + 11; });
        const auto wayOut = [&] {
            for (; machine().ShownFeature() == "free_spins" && at[2] < 3000; ++at[2]) step();
        };
        popup ? playUnderAPopup(wayOut) : wayOut();
        frames.push_back(at);
        playOut();
        expectBooksAgree();
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_GT(frames[0][2], 0);
    EXPECT_LT(frames[0][2], 3000);
}

// The panel counts a free spin off on the 50th frame of it, the frame in which it set off counted as the
// first. The title counts those frames itself, so a popup over the spin holds the reels but not the count.
TEST_F(DodezOrivare, TheFreeSpinPanelCountsASpinOffFiftyFramesIntoItsSpin) {
    const auto plain = [](const slot::Window& w) { return linePay(w) == 0 && w.count(Bonus) == 0; };
    forceWhere([&](const slot::Window& w) { return w.count(Scatter) == 3 && plain(w); }, kRows);
    for (int spin = 0; spin < 10; ++spin) forceWhere(plain, kRows);
    const auto shown = [&] { return machine().m_FreeSpinPanel->m_FreeSpinCount; };
    const auto framesUntil = [&](const std::function<bool()>& done) {
        int frames = 0;
        for (; !done() && frames < 3000; ++frames) step();
        return frames;
    };
    startSpin();
    // Each spin is taken off as it starts, in the frame in which the reels set off.
    framesUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 9; });
    EXPECT_EQ(shown(), 10);
    EXPECT_EQ(framesUntil([&] { return shown() == 9; }), 49);
    framesUntil([&] { return machine().m_FreeSpinLeft == 8; });
    const int steps = machine().m_StepsLeft;
    underAPopup(48 / 60.0f, [&] {
        EXPECT_EQ(machine().m_StepsLeft, steps);
        EXPECT_EQ(shown(), 9);
    });
    EXPECT_EQ(framesUntil([&] { return shown() == 8; }), 1);
    playOut();
}

// The panel reads "FREE SPIN" (the second caption) beside 1 alone: "0 FREE SPINS", as beside 2 to 10.
TEST_F(DodezOrivare, TheFreeSpinPanelsSecondCaptionIsForOneSpinLeft) {
    const auto plain = [](const slot::Window& w) { return linePay(w) == 0 && w.count(Bonus) == 0; };
    forceWhere([&](const slot::Window& w) { return w.count(Scatter) == 3 && plain(w); }, kRows);
    for (int spin = 0; spin < 10; ++spin) forceWhere(plain, kRows);
    startSpin();
    const auto captions =
        freeSpinCaptionsUntil([&] { return traces.size() == 11 && !machine().m_FreeSpinMode; });
    std::map<int, std::set<std::string>> expected;
    for (int left = 0; left <= 10; ++left)
        expected[left] = {machine().m_Folder + (left == 1 ? "/text_freespin2.png" : "/text_freespin.png")};
    EXPECT_EQ(captions, expected);
}

// The panel's count stands on the middle of its well however many digits it has (our digits centre
// themselves). At the end of the free spins its place moves 2 right, where the next free spins' opening count
// stands until the panel counts off their first spin.
TEST_F(DodezOrivare, TheNextFreeSpinsOpeningCountStandsTwoRight) {
    const auto plain = [](const slot::Window& w) { return linePay(w) == 0 && w.count(Bonus) == 0; };
    for (int bonus = 0; bonus < 2; ++bonus) {
        forceWhere([&](const slot::Window& w) { return w.count(Scatter) == 3 && plain(w); }, kRows);
        for (int spin = 0; spin < 10; ++spin) forceWhere(plain, kRows);
    }
    // Per free spins, the places of each count shown.
    std::array<std::map<int, std::set<float>>, 2> places;
    for (auto& place : places) {
        startSpin();
        bool entered = false;
        playUntil([&] {
            const auto* panel = machine().m_FreeSpinPanel;
            if (panel->isVisible()) {
                entered = true;
                place[panel->m_FreeSpinCount].insert(panel->m_Number->position().x);
            }
            return entered && !panel->isVisible() && machine().IsAtRest();
        });
    }
    ASSERT_EQ(places[0].size(), 11u);
    for (const auto& [count, at] : places[0]) {
        ASSERT_EQ(at.size(), 1u) << count;
        const float twoDigits = count > 9 ? *at.begin() : *places[0].at(10).begin() + 12;
        EXPECT_EQ(*at.begin(), twoDigits) << count;
    }
    auto expected = places[0];
    expected[10] = {*places[0][10].begin() + 2};
    EXPECT_EQ(places[1], expected);
}

// The end brings the last free spin's symbols back to full strength, all but a plain sunset wild that its
// win left faded.
TEST_F(DodezOrivare, TheEndLeavesAFadedPlainSunsetWildFaded) {
    bool seen = false;
    for (int tries = 0; tries < 20 && !seen; ++tries) {
        forceWhere([](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0; }, kRows);
        for (int spin = 0; spin < 9; ++spin)
            forceWhere([](const slot::Window& w) { return linePay(w) == 0 && w.count(Bonus) == 0; }, kRows);
        forceWhere(
            [](const slot::Window& w) {
                return linePay(w) > 0 && w.count(Bonus) == 0 &&
                       std::ssize(winningSunsetWilds(w)) < w.count(SunsetWild);
            },
            kRows);
        const std::size_t scored = traces.size();
        startSpin();
        playUntil([&] { return traces.size() == scored + 11 && !machine().m_FreeSpinMode; });
        int faded = 0;
        for (const auto& node : machine().m_IconLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
            if (!icon || !icon->isVisible()) continue;
            if (icon->m_Id == SunsetWild) {
                faded += icon->opacity() == 50;
            } else {
                EXPECT_EQ(icon->opacity(), 255) << icon->m_Id;
            }
        }
        seen = faded > 0;
        playOut();
    }
    EXPECT_TRUE(seen);
}

// The last free spin's multiplier pictures stand on its reels, which stand until the base game's come back
// 1.3 s into the end, and go with them.
TEST_F(DodezOrivare, TheLastFreeSpinsMultiplierPicturesGoWithItsReels) {
    forceLastFreeSpin(
        [](const slot::Window& w) { return w.count(Bonus) == 0 && !winningSunsetWilds(w).empty(); });
    startSpin();
    playUntil([&] { return finished.size() == 10; });
    const auto pictures = [&] {
        std::size_t shown = 0;
        for (int id = SunsetWildX1; id <= SunsetWildX4; ++id) shown += placesOf(machine(), id).size();
        return shown;
    };
    framesUntil([&] { return !machine().m_FreeSpinMode; });
    EXPECT_GT(pictures(), 0u);
    screenshot("dodezorivare-bonus-end-multipliers");
    EXPECT_EQ(framesUntil([&] { return pictures() == 0; }), 78);
    EXPECT_TRUE(machine().m_SpinButton->isVisible());
    playOut();
    expectBooksAgree();
}

TEST_F(DodezOrivare, FreeSpinsThatWinNothingEnd) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0; }, kRows);
    for (int spin = 0; spin < 10; ++spin)
        forceWhere([](const slot::Window& w) { return linePay(w) == 0 && w.count(Bonus) == 0; }, kRows);
    startSpin();
    playUntil([&] { return traces.size() == 11 && !machine().m_FreeSpinMode; });
    bool congratulated = false;
    for (int frame = 0; frame < 300; ++frame, step())
        congratulated |= findNode("congratulations.png") != nullptr;
    EXPECT_FALSE(congratulated);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().m_BonusPot, 0);
    EXPECT_FALSE(machine().m_IsControlsLocked);
    spin();
    EXPECT_EQ(traces.size(), 12);
}

// Free spins that won something close on the congratulations, across the middle of the screen, 315 up.
TEST_F(DodezOrivare, TheClosingPictureStandsAcrossTheScreensMiddle315Up) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0; }, kRows);
    forceWhere([](const slot::Window& w) { return linePay(w) > 0 && w.count(Bonus) == 0; }, kRows);
    startSpin();
    // The picture is the bonus folder's, as the intros are.
    constexpr std::string_view kPicture = "dodezorivare/bonus/congratulations.png";
    playUntil([&] { return findNode("congratulations.png") != nullptr; });
    ASSERT_NE(findNode(kPicture), nullptr);
    expectPictureAt(kPicture, {480, 315});
    step(30);
    screenshot("dodezorivare-closing-picture");
    playOut();
}

// The scatters light for more than 2 s to the free spins' music before the intro; 0.5 s after the intro's end
// the buffalo staircase turns into wilds reel by reel, 0.5 s apart, and the first free spin comes 2.5 s after
// the last, whose count the panel shows 50 frames in. At the end the closing picture comes 0.3 s in, the
// reels and the buttons 1.3 s in, and the machine is free 3.7 s after it began and two frames more, the
// picture having come on the frame after its step and begun its times on the frame after that.
TEST_F(DodezOrivare, TheFreeSpinsOpenAndCloseOnTheirTimes) {
    forceWhere(
        [](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0 && linePay(w) == 0; },
        kRows);
    for (int spin = 0; spin < 10; ++spin)
        forceWhere([](const slot::Window& w) { return linePay(w) == 0 && w.count(Bonus) == 0; }, kRows);
    // Frame by frame, and how many it took.
    const auto stepUntil = [this](const std::function<bool()>& done) {
        int frames = 0;
        for (; !done() && frames < 3000; ++frames) step();
        return frames;
    };
    startSpin();
    const int toMusic = stepUntil([] { return core::sound().GetBGMPath().ends_with("Freespin_BG.mp3"); });
    EXPECT_NE(machine().CurrentFeature(), "bonus_intro");
    // The scatters light alone, playing their frames once; the rest fade, the letters all but away.
    int letters = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = machine().m_Window[reel][row];
            CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->opacity(), symbol == Scatter ? 255 : 50) << reel << " " << row;
            int faint = 0;
            for (const auto& part : icon->children()) faint += part->isVisible() && part->opacity() == 10;
            const bool letter = symbol >= Ace && symbol <= Jack;
            letters += letter;
            EXPECT_EQ(faint, letter ? 1 : 0) << reel << " " << row;
            if (symbol == Scatter) {
                EXPECT_GT(icon->runningActionCount(), 0) << reel << " " << row;
            }
        }
    }
    EXPECT_GT(letters, 0);
    // On the first frame more than 2 s after, as the wait before the scatters.
    EXPECT_EQ(stepUntil([&] { return machine().CurrentFeature() == "bonus_intro"; }), 121);
    const int introOver = 121 + stepUntil([&] { return machine().CurrentFeature() != "bonus_intro"; });
    playUntil([&] { return finished.size() == 1; });
    const slot::SpinTrace& trigger = finished[0];
    // The scatters sound as they land, and light up later to the music alone.
    ASSERT_FALSE(soundFrames(trigger, "AppearScatter.mp3").empty());
    EXPECT_LE(soundFrames(trigger, "AppearScatter.mp3").back(), soundFrames(trigger, "spin_stop.mp3").back());
    const int lit = toMusic;
    const std::vector<int> changes = soundFrames(trigger, "ChangeHighSymbolWild.mp3");
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_NEAR(changes[0] - lit, introOver + 30, 1);
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 30);
    ASSERT_TRUE(trigger.at.free);
    EXPECT_NEAR(*trigger.at.free - changes.back(), 150, 1);
    // The first free spin has just started; the panel counts it off on its 50th frame.
    ASSERT_GT(machine().m_StepsLeft, 0);
    EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, 10);
    step(46);
    EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, 10);
    step(4);
    EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, 9);

    // The free spins' console stands under the panel until the base game's reels come back, 1.3 s into the
    // end, and the spin buttons with them.
    const auto console = [&] { return machine().m_BgMenu->texture()->path(); };
    EXPECT_TRUE(console().ends_with("bg_menu_bonus.png")) << console();
    playUntil([&] { return finished.size() == 10; });
    stepUntil([&] { return !machine().m_FreeSpinMode; });
    step(30);
    screenshot("dodezorivare-bonus-end");
    // The base game's reels come back with the pictures nothing shows any more let go.
    const std::string unused = "common/loading/gameloading/loading_bison.png";
    ASSERT_TRUE(engine::TextureCache::instance().load(unused));
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    EXPECT_TRUE(machine().m_FreeSpinPanel->isVisible());
    EXPECT_TRUE(console().ends_with("bg_menu_bonus.png")) << console();
    step(47);
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    step();
    EXPECT_TRUE(machine().m_SpinButton->isVisible() && machine().m_AutoButton->isVisible());
    EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
    EXPECT_TRUE(console().ends_with("/bg_menu.png")) << console();
    step(12);
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    screenshot("dodezorivare-bonus-end-reels");
    playUntil([&] { return finished.size() == 11; });
    const slot::SpinTrace& last = finished.back();
    // The end's sound, and again with the picture.
    const std::vector<int> ends = soundFrames(last, "Freespin_End.mp3");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1] - ends[0], 18);
    ASSERT_TRUE(last.at.free);
    EXPECT_EQ(*last.at.free - ends[0], 224);
    playOut();
    expectBooksAgree();
}

// As the base game's reels come back, 1.3 s into the end, the spin and auto buttons come back live with
// them; a tap on spin is refused until the end is over.
TEST_F(DodezOrivare, TheButtonsComeBackLiveWithTheBaseGamesReels) {
    forceWhere(
        [](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0 && linePay(w) == 0; },
        kRows);
    for (int spin = 0; spin < 10; ++spin)
        forceWhere([](const slot::Window& w) { return linePay(w) == 0 && w.count(Bonus) == 0; }, kRows);
    startSpin();
    playUntil([&] { return finished.size() == 10; });
    framesUntil([&] { return !machine().m_FreeSpinMode; });
    framesUntil([&] { return !machine().m_FreeSpinPanel->isVisible(); });
    step();
    for (const CVMButton* button : {machine().m_SpinButton, machine().m_AutoButton}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
    }
    tap(machine().m_SpinButton);
    step(10);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    playOut();
    EXPECT_EQ(traces.size(), 11);
    expectBooksAgree();
}

// Free spins that won close on the closing picture. From the end's start, frame by frame: the pot on the
// counter on the 2nd, the end's sound again 0.3 s in and the picture on the frame after; from the frame after
// that the picture stands 2 s, the pot beneath it until then, fades for 0.9 s and the base game's music comes
// back 0.5 s later. The base game's reels come back a second after the sound, with the spin button.
TEST_F(DodezOrivare, TheClosingPictureComesTheFrameAfterItsSound) {
    forceWhere(
        [](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0 && linePay(w) == 0; },
        kRows);
    for (int spin = 0; spin < 10; ++spin) {
        forceWhere(
            [](const slot::Window& w) {
                return linePay(w) > 0 && linePay(w) < 5 * 40 && w.count(SunsetWild) == 0 &&
                       w.count(Bonus) == 0;
            },
            kRows);
    }
    startSpin();
    playUntil([&] { return finished.size() == 10; });
    framesUntil([&] { return !machine().m_FreeSpinMode; });
    ASSERT_GT(machine().m_BonusPot, 0);
    // The first frame of each, counted from the end's start.
    std::map<std::string, int> at;
    int frame = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("/Freespin_End.mp3")) at.try_emplace("sound", frame);
    });
    for (frame = 1; frame <= 300; ++frame) {
        step();
        const engine::Node* picture = findNode("congratulations.png");
        const bool counter = machine().m_WinCounter->isVisible();
        if (counter) at.try_emplace("pot", frame);
        if (at.contains("pot") && !counter) at.try_emplace("pot gone", frame);
        if (picture) at.try_emplace("picture", frame);
        if (picture && picture->opacity() < 255) at.try_emplace("fade", frame);
        if (machine().m_SpinButton->isVisible()) at.try_emplace("reels", frame);
        if (core::sound().GetBGMPath().ends_with("/Normal_BG.mp3")) at.try_emplace("music", frame);
        if (frame == 18 + 1 + 90) screenshot("dodezorivare-pot-under-the-picture");
    }
    engine::Audio::instance().setListener({});
    // The picture's times from the 20th frame: 2 s, its fade's first step on the frame after, and 3.4 s in
    // all.
    EXPECT_EQ(at, (std::map<std::string, int>{{"pot", 2},
                                              {"sound", 18},
                                              {"picture", 19},
                                              {"reels", 18 + 60},
                                              {"pot gone", 20 + 120},
                                              {"fade", 20 + 120 + 1},
                                              {"music", 20 + 204}}));
    playOut();
    expectBooksAgree();
}

// A trigger's free spins are due 1 s after its payout has gone on (1.3 s after its lines), 2 s after a
// losing one's (0.1 s after its lines), counted from the frame after the payout, in which the award is first
// looked at; they begin then or, when the sunset wilds' count runs longer, in the frame that it ends.
TEST_F(DodezOrivare, TheFreeSpinsOfATriggerAreDueFromTheFrameAfterItsPayout) {
    constexpr int kLines = 2;  // frames from the stop
    constexpr int kAward = 1;  // the frame after the payout
    struct Case {
        int wilds;   // winning sunset wilds, or below 0 for a trigger that wins nothing
        int frames;  // from the stop to the scatters' show, or 0 for the frame the count ends
    };
    for (const auto [wilds, expected] :
         {Case{-1, kLines + 6 + kAward + 121}, Case{0, kLines + 78 + kAward + 61},
          Case{1, kLines + 78 + kAward + 61}, Case{3, 0}}) {
        forceWhere(
            [wilds](const slot::Window& w) {
                if (w.count(Scatter) != 3 || w.count(Bonus) != 0) return false;
                if (wilds < 0) return linePay(w) == 0;
                return linePay(w) > 0 &&
                       (wilds == 0 ? w.count(SunsetWild) == 0 : std::ssize(winningSunsetWilds(w)) == wilds);
            },
            kRows);
        startSpin();
        framesUntil([&] { return machine().m_StepsLeft == 0; });
        int frames = 0;
        int countEnd = 0;
        bool counting = false;
        while (!core::sound().GetBGMPath().ends_with("Freespin_BG.mp3") && frames < 3000) {
            step();
            ++frames;
            if (counting && !machine().m_CountUp.running()) countEnd = frames;
            counting = machine().m_CountUp.running();
        }
        if (expected > 0) {
            EXPECT_EQ(frames, expected) << wilds;
        } else {
            EXPECT_GT(countEnd, kLines + 78 + kAward + 61);
            EXPECT_EQ(frames, countEnd);
        }
        playOut();
    }
}

// The staircase turns into wilds at its times under a popup opened as the intro ends, 0.5 s after it and
// 0.5 s apart, and the free spins are due 2.5 s after the last reel has changed, the popup closed by then:
// the frames are those without a popup.
TEST_F(DodezOrivare, TheStaircaseChangesUnderAPopup) {
    // Per run, the frames of the four changes from the intro's notice, then the first free spin's from the
    // last.
    std::vector<std::vector<int>> runs;
    for (const bool popup : {false, true}) {
        forceWhere(
            [](const slot::Window& w) {
                return w.count(Scatter) == 3 && w.count(Bonus) == 0 && linePay(w) == 0;
            },
            kRows);
        const std::size_t before = finished.size();
        startSpin();
        playUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
        framesUntil([&] { return machine().BonusIn()->hasEnded(); });
        // Its notice tells of it on the next frame, the first of the half second to the first change.
        const std::uint64_t introOver = engine::Director::instance().frameCount() + 1;
        std::vector<int> frames;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (!path.ends_with("/ChangeHighSymbolWild.mp3")) return;
            frames.push_back(static_cast<int>(engine::Director::instance().frameCount() - introOver));
        });
        popup ? playUnderAPopup([&] { wait(3); }) : wait(3);
        engine::Audio::instance().setListener({});
        playUntil([&] { return finished.size() == before + 1; });
        const slot::SpinTrace& trigger = finished.back();
        ASSERT_TRUE(trigger.at.free);
        frames.push_back(*trigger.at.free - soundFrames(trigger, "ChangeHighSymbolWild.mp3").back());
        runs.push_back(frames);
        playOut();
    }
    EXPECT_EQ(runs[0], (std::vector<int>{29, 59, 89, 119, 150}));
    EXPECT_EQ(runs[1], runs[0]);
}

// The intro tells of its end by a notice on the frame after it; counting that frame as their first, the
// staircase's reels turn 0.5, 1, 1.5 and 2 s on, and the free spins begin 2.5 s after the last.
TEST_F(DodezOrivare, TheStaircaseTurnsOnItsTimesFromTheIntrosNotice) {
    forceWhere(
        [](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0 && linePay(w) == 0; },
        kRows);
    int frame = 0;
    std::vector<int> changes;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("/ChangeHighSymbolWild.mp3")) changes.push_back(frame);
    });
    startSpin();
    while (!machine().BonusIn()->hasEnded() && frame < 3000) {
        ++frame;
        step();
    }
    const int told = frame + 1;
    while (!machine().m_FreeSpinMode && frame < 3000) {
        ++frame;
        step();
    }
    engine::Audio::instance().setListener({});
    EXPECT_EQ(changes, (std::vector<int>{told + 29, told + 59, told + 89, told + 119}));
    EXPECT_EQ(frame, told + 269);
    // Reel 1's four buffaloes to reel 4's one, each change on its cell's middle.
    std::multiset<std::pair<float, float>> staircase;
    for (int reel = 0; reel < kRows; ++reel) {
        for (int row = reel; row < kRows; ++row) {
            const engine::Vec2 at = machine().m_Layout.cellInWindow({reel, row});
            staircase.insert({at.x, at.y});
        }
    }
    EXPECT_EQ(placesOf(machine(), IntroChange), staircase);
    playOut();
}

// A big win in the free spins holds the next one no longer than auto-play's 2 s from its payout, once its
// popup has closed.
TEST_F(DodezOrivare, ABigWinInTheFreeSpinsHoldsTheNextOneAsAnyWin) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0; }, kRows);
    forceWhere(
        [](const slot::Window& w) {
            return linePay(w) >= 12 * 40 && w.count(Bonus) == 0 && w.count(SunsetWild) == 0;
        },
        kRows);
    startSpin();
    // The popup is closed once the win is in the balance.
    playUntil([&] {
        return traces.size() == 2 && isCredited() && ui::popupManager().IsExistPopup(PopupKind::BigWin);
    });
    ui::popupManager().top()->ClosePopup();
    playUntil([&] { return finished.size() == 2; });
    const slot::SpinTrace& big = finished[1];
    ASSERT_EQ(big.mode, "free_spins");
    ASSERT_GE(big.lineWin, 12 * machine().TotalBet());
    ASSERT_TRUE(big.at.shown && big.at.free);
    EXPECT_NEAR(*big.at.free - *big.at.shown, 1 + 78 + 121, 2);
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
}

// After a multiplier's share the counter swells to 1.5, stays there 0.7 s and shrinks back to 1.
TEST_F(DodezOrivare, TheCounterSwellsForAShareAndShrinksBack) {
    for (int tries = 0; tries < 30 && machine().m_MultiplierBonus == 0; ++tries) {
        forceWhere(
            [](const slot::Window& w) {
                return w.count(SunsetWild) == 1 && w.count(Bonus) == 0 && w.count(Scatter) < 2 &&
                       sunsetWildWins(w) && linePay(w) < 11 * 40 / 5;
            },
            kRows);
        startSpin();
        int swollen = 0;
        int top = 0;
        bool shrunk = false;
        for (int frame = 0; frame < 1200 && !machine().IsAtRest(); ++frame) {
            step();
            const float scale = machine().m_WinCounter->scale();
            top += scale >= 1.5f - 1e-4f;
            swollen += scale > 1.0001f;
            shrunk = shrunk || (top > 0 && scale == 1.0f);
        }
        playOut();
        if (machine().m_MultiplierBonus == 0) continue;
        EXPECT_TRUE(shrunk);
        EXPECT_NEAR(top, 42, 2);
        EXPECT_NEAR(swollen, 9 + 42 + 3, 3);
    }
    EXPECT_GT(machine().m_MultiplierBonus, 0);
}

// A multiplying wild swells the counter when it is revealed, even when its share of a small extra comes to
// nothing (a 2x and a 3x wild on a line whose extra is below their product of 6).
TEST_F(DodezOrivare, AMultiplyingWildWhoseShareRoundsToNothingStillSwellsTheCounter) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(SunsetWild) == 1 && w.count(Bonus) == 0 && w.count(Scatter) < 2 &&
                   sunsetWildWins(w);
        },
        kRows);
    startSpin();
    playOut();
    CDodezOrivare& m = machine();
    const std::vector<CDodezOrivare::stPumpIconInfo> wilds = m.PumpIcons();
    ASSERT_FALSE(wilds.empty());
    const slot::Cell cell{wilds.front().reel, wilds.front().row};
    m.m_Window[cell] = SunsetWildX2;
    m.m_Handovers = {{.amount = 0, .cells = {cell}, .sound = ""}};
    m.m_MultiReelIndex = 0;
    struct Reveal : CDodezOrivare {
        static void next(CDodezOrivare& machine) { (machine.*&Reveal::CheckMultiAdjust)(); }
    };
    Reveal::next(m);
    float top = 1;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        top = std::max(top, m.m_WinCounter->scale());
    }
    EXPECT_NEAR(top, 1.5f, 1e-4f);
}

// Stops on the normal strips whose window passes `wanted`, from a fixed sequence of draws.
slot::Stops stopsWhere(const std::function<bool(const slot::Window&)>& wanted) {
    const slot::Strips strips(kBaseStrips);
    std::uint32_t draw = 12345;
    for (int tries = 0; tries < 2'000'000; ++tries) {
        slot::Stops stops{};
        for (int reel = 0; reel < kReels; ++reel) {
            draw = draw * 1103515245u + 12345u;
            stops[reel] = int(draw >> 16) % kStripLength;
        }
        if (wanted(strips.window(stops, kRows))) return stops;
    }
    ADD_FAILURE() << "no such window";
    return {};
}

int scattersOn(const slot::Window& w, int reels) {
    int scatters = 0;
    for (int reel = 0; reel < reels; ++reel) scatters += w.countOnReel(Scatter, reel);
    return scatters;
}

// Steering counts a bonus symbol as a hit, since it always brings a bison run, and two scatters as a feature
// window, since they bring a reel wait; a re-draw that takes free spins away foresees the scatter waits.
TEST_F(DodezOrivare, SteeringTakesABonusSymbolForAHitAndTwoScattersForAFeature) {
    CDodezOrivare& m = machine();
    m.CopyReelArray(kBaseStrips);
    const slot::Stops bonus = stopsWhere([](const slot::Window& w) {
        return w.count(Bonus) == 1 && linePay(w) == 0 && w.count(Scatter) == 0;
    });
    EXPECT_TRUE(m.CheckIfHitReel(bonus));
    const slot::Stops plain = stopsWhere([](const slot::Window& w) {
        return w.count(Bonus) == 0 && linePay(w) == 0 && w.count(Scatter) == 1;
    });
    EXPECT_FALSE(m.CheckIfHitReel(plain));
    EXPECT_FALSE(m.CheckIfFreeSpin(plain));
    slot::Stops early = stopsWhere([](const slot::Window& w) { return scattersOn(w, 2) == 2; });
    EXPECT_TRUE(m.CheckIfFreeSpin(early));
    EXPECT_TRUE(m.CheckPredictionReelWait(early, 2));
    const slot::Stops late =
        stopsWhere([](const slot::Window& w) { return scattersOn(w, 3) == 1 && w.count(Scatter) == 2; });
    EXPECT_FALSE(m.CheckPredictionReelWait(late, 3));
    EXPECT_TRUE(m.CheckPredictionReelWait(late, 5));
    const slot::Stops before = early;
    m.PredictReelWaits(early);
    EXPECT_EQ(early[0], before[0]);
    EXPECT_EQ(early[1], before[1]);
    EXPECT_EQ(early[2], (before[2] + 50) % kStripLength);
    EXPECT_EQ(early[3], (before[3] + 100) % kStripLength);
    EXPECT_EQ(early[4], (before[4] + 150) % kStripLength);
}

// A re-draw that takes free spins away foresees its own window's waits, not those of the draws before it:
// the window it keeps holds fewer than two scatters and so no wait, and the reels are aimed at its stops' own
// tops.
TEST_F(DodezOrivare, EachReDrawForeseesOnlyItsOwnWaits) {
    CDodezOrivare& m = machine();
    m.CopyReelArray(kBaseStrips);
    m.m_SlotProfitRatio1 = slot::kNeutralRatio;
    m.m_SlotProfitRatio2 = 0;  // every feature window is taken away
    const slot::Stops start = stopsWhere([](const slot::Window& w) { return scattersOn(w, 2) == 2; });
    for (int trial = 0; trial < 300; ++trial) {
        slot::Stops targets = start;
        m.m_ReelPos = {};
        m.ControlWinningRate(targets);
        slot::Stops tops{};
        for (int reel = 0; reel < kReels; ++reel)
            tops[reel] = slot::wrap(m.m_ReelPos[reel] + start[reel], kStripLength);
        ASSERT_EQ(targets, tops) << "trial " << trial;
        EXPECT_FALSE(m.CheckIfFreeSpin(targets));
        EXPECT_FALSE(m.CheckIfHitReel(targets));
    }
}

// The frames that go round a waiting reel, anywhere on the machine.
int waitFrames(const engine::Node& node) {
    int count = 0;
    for (const engine::Ref<engine::Node>& child : node.children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
        if (icon && (icon->m_Id == ScatterWaitFrame || icon->m_Id == BuffaloWaitFrame)) ++count;
        count += waitFrames(*child);
    }
    return count;
}

// A scatter lights as its reel stops while the free spins can still come, and goes out as the window shows
// the spin's result.
TEST_F(DodezOrivare, ALandedScatterLightsUntilTheResultShows) {
    forceWhere(
        [](const slot::Window& w) {
            return w.countOnReel(Scatter, 0) == 1 && w.count(Scatter) == 1 && w.count(Bonus) == 0 &&
                   linePay(w) == 0;
        },
        kRows);
    startSpin();
    playUntil([&] { return !machine().m_scatterAppear.empty(); });
    const engine::Ref<CSlotIcon> lit = machine().m_scatterAppear.front();
    EXPECT_TRUE(lit->isVisible());
    EXPECT_NE(lit->parent(), nullptr);
    playUntil([&] { return machine().m_StepsLeft == 0; });
    EXPECT_EQ(lit->parent(), nullptr);
    playOut();
}

// A landed scatter lights, with its sound, only while the award can still come: not as the only one after
// four reels, and not on the fifth reel unless it makes three.
TEST_F(DodezOrivare, AScatterLightsOnlyWhileThreeCanStillLand) {
    struct Case {
        std::array<int, kReels> scatters;  // on each reel
        std::vector<int> lit;              // the reels whose stop lights one
    };
    const Case cases[]{
        {{0, 0, 0, 1, 0}, {}},
        {{1, 0, 0, 1, 0}, {0, 3}},
        {{1, 0, 0, 0, 1}, {0}},
        {{0, 1, 0, 1, 1}, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        forceWhere(
            [&](const slot::Window& w) {
                for (int reel = 0; reel < kReels; ++reel) {
                    if (w.countOnReel(Scatter, reel) != c.scatters[reel]) return false;
                }
                return w.count(Bonus) == 0;
            },
            kRows);
        finished.clear();
        startSpin();
        playOut();
        ASSERT_FALSE(finished.empty());
        const slot::SpinTimeline& at = finished.front().at;
        const std::vector<int> stops = soundFrames(at, "spin_stop.mp3");
        ASSERT_EQ(stops.size(), size_t{kReels});
        std::vector<int> lit;
        for (const int frame : soundFrames(at, "AppearScatter.mp3"))
            lit.push_back(static_cast<int>(std::ranges::find(stops, frame) - stops.begin()));
        EXPECT_EQ(lit, c.lit) << testing::PrintToString(c.scatters);
    }
}

// Two scatters on the first two reels hold each later reel 50 steps, 130 in fast spin; a tap meanwhile does
// nothing, and a popup holds the wait as it holds the reels.
TEST_F(DodezOrivare, TwoScattersHoldTheLaterReelsAndATapDoesNothingMeanwhile) {
    const auto twoEarly = [](const slot::Window& w) {
        return scattersOn(w, 2) == 2 && w.count(Scatter) == 2 && w.count(Bonus) == 0;
    };
    forceWhere(twoEarly, kRows);
    startSpin();
    waitUntil([&] { return featureCount("reel_wait") == 1; });
    // The wait frame stands over the two lit scatters, the one lit as the frame came up too.
    ASSERT_EQ(machine().m_scatterAppear.size(), 2U);
    const std::vector<engine::Ref<engine::Node>> shown =
        machine().m_scatterAppear.front()->parent()->children();
    const auto drawnAt = [&](const engine::Node* node) {
        return std::ranges::find(shown, node, &engine::Ref<engine::Node>::get) - shown.begin();
    };
    const auto frame = std::ranges::find_if(shown, [](const engine::Ref<engine::Node>& node) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
        return icon && icon->m_Id == ScatterWaitFrame && icon->isVisible();
    });
    ASSERT_NE(frame, shown.end());
    for (const CSlotIcon* lit : machine().m_scatterAppear) EXPECT_LT(drawnAt(lit), frame - shown.begin());
    screenshot("dodezorivare-scatter-wait");
    EXPECT_GE(machine().m_HoldSteps, 49);
    EXPECT_LE(machine().m_HoldSteps, 50);
    const int held = machine().m_HoldSteps;
    underAPopup(1.0f, [&] { EXPECT_EQ(machine().m_HoldSteps, held); });  // the wait stands with the reels
    tap(machine().m_SpinButton);
    EXPECT_FALSE(machine().m_IsFastSpin);
    EXPECT_GT(waitFrames(machine()), 0);
    playUntil([&] { return machine().m_StepsLeft == 0; });
    EXPECT_EQ(waitFrames(machine()), 0);  // gone as the reels stand
    playOut();
    EXPECT_EQ(featureCount("reel_wait"), 3);  // before reels 3, 4 and 5
    EXPECT_TRUE(twoEarly(traces.back().window));
    forceWhere(twoEarly, kRows);
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1100; });
    startSpin();
    wait(0.2f);
    tap(machine().m_SpinButton);
    ASSERT_TRUE(machine().m_IsFastSpin);
    waitUntil([&] { return featureCount("reel_wait") == 4; });
    EXPECT_GE(machine().m_HoldSteps, 129);
    playOut();
    EXPECT_TRUE(twoEarly(traces.back().window));
    expectBooksAgree();
}

// A first reel full of buffaloes holds the second, and a second full of them the third, since every line
// keeps buffaloes that far; the third, with none, holds nothing.
TEST_F(DodezOrivare, AReelFullOfBuffaloesHoldsTheNextWhileALineKeepsThem) {
    const auto stacked = [](const slot::Window& w) {
        const auto buffaloes = [&](int reel) {
            return std::ranges::count_if(w[reel], [](int s) { return isBuffalo(s) || s == SunsetWild; });
        };
        return buffaloes(0) == kRows && buffaloes(1) == kRows && buffaloes(2) == 0 && w.count(Scatter) < 2 &&
               w.count(Bonus) == 0;
    };
    forceWhere(stacked, kRows);
    startSpin();
    waitUntil([&] { return featureCount("reel_wait") == 1; });
    EXPECT_GE(machine().m_HoldSteps, 49);
    playOut();
    EXPECT_EQ(featureCount("reel_wait"), 2);  // before reels 2 and 3
    EXPECT_TRUE(stacked(traces.back().window));
    // The first stop's wait sounds plain, the second's with the line's hit; each stop's sound comes last.
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished.back().at;
    const std::vector<int> stops = soundFrames(at, "spin_stop.mp3");
    ASSERT_EQ(stops.size(), 5u);
    const auto soundsAt = [&](int frame) {
        std::vector<std::string> files;
        for (const auto& [when, file] : at.sounds) {
            if (when == frame) files.push_back(file);
        }
        return files;
    };
    EXPECT_EQ(soundsAt(stops[0]), (std::vector<std::string>{"ReelWait.mp3", "spin_stop.mp3"}));
    EXPECT_EQ(soundsAt(stops[1]),
              (std::vector<std::string>{"hitAndReelWait.mp3", "ReelWait.mp3", "spin_stop.mp3"}));
    expectBooksAgree();
}

// What the stops read of the reels at rest: a reel full of buffaloes or buffalo wilds, in any mix, is a
// stack; a line keeps buffaloes only with buffaloes or sunset wilds on each reel, not with buffalo wilds
// between them, and buffalo wilds likewise.
TEST_F(DodezOrivare, AStackMayMixBuffaloesAndBuffaloWildsButALineKeepsOneKind) {
    constexpr int B = Buffalo, W = BuffaloWild, S = SunsetWild, Q = Queen, F = Scatter;
    struct Case {
        slot::Window window;
        bool stacked;       // the second reel
        bool keepsBuffalo;  // over the first two reels
        bool keepsWild;
    };
    const Case cases[]{
        {slot::Window::fromRows({{B, W, Q, Q, Q}, {B, W, Q, Q, Q}, {B, W, Q, Q, Q}, {B, W, Q, Q, Q}}), true,
         false, false},
        {slot::Window::fromRows({{B, B, Q, Q, Q}, {B, W, Q, Q, Q}, {B, B, Q, Q, Q}, {B, W, Q, Q, Q}}), true,
         true, false},
        {slot::Window::fromRows({{W, W, Q, Q, Q}, {W, W, Q, Q, Q}, {W, W, Q, Q, Q}, {S, W, Q, Q, Q}}), true,
         false, true},
        {slot::Window::fromRows({{B, S, Q, Q, Q}, {B, B, Q, Q, Q}, {B, B, Q, Q, Q}, {B, B, Q, Q, Q}}), false,
         true, false},
        {slot::Window::fromRows({{F, B, Q, Q, Q}, {Q, B, Q, Q, Q}, {Q, B, Q, Q, Q}, {Q, B, F, Q, Q}}), true,
         false, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        machine().m_Window = c.window;
        EXPECT_EQ(machine().CheckSpecificSymbolStacked(2, Buffalo, BuffaloWild), c.stacked) << i;
        EXPECT_EQ(machine().isHitSpecificSymbol(Buffalo, 2), c.keepsBuffalo) << i;
        EXPECT_EQ(machine().isHitSpecificSymbol(BuffaloWild, 2), c.keepsWild) << i;
    }
    // The scatters of the stopped reels only.
    EXPECT_EQ(machine().getSpecificSymbolCount(2, Scatter), 1);
    EXPECT_EQ(machine().getSpecificSymbolCount(3, Scatter), 2);
}

// A win's hit sounds, in frames from the score: the line's 6 on, a buffalo's 36 on, and a sunset wild's 36
// on, or 156 when a buffalo's is due.
TEST_F(DodezOrivare, TheHitSoundsOfABuffaloAndASunsetWildComeApart) {
    const std::tuple<bool, bool, std::vector<int>, std::vector<int>> cases[]{
        {true, true, {36}, {156}},
        {true, false, {36}, {}},
        {false, true, {}, {36}},
    };
    for (const auto& [buffalo, sunset, high, wild] : cases) {
        forceWhere(
            [buffalo, sunset](const slot::Window& w) {
                return w.count(Bonus) == 0 && w.count(Scatter) < 2 && sunsetWildWins(w) == sunset &&
                       wins(w, isBuffalo) == buffalo && linePay(w) > 0 && linePay(w) < 11 * 40 / 8;
            },
            kRows);
        startSpin();
        playOut();
        const slot::SpinTrace& spin = finished.back();
        ASSERT_TRUE(spin.at.shown);
        const auto fromScore = [&](const char* sound) {
            std::vector<int> frames = soundFrames(spin, sound);
            for (int& frame : frames) frame -= *spin.at.shown;
            return frames;
        };
        EXPECT_EQ(fromScore("HitLine.mp3"), std::vector{6}) << buffalo << sunset;
        EXPECT_EQ(fromScore("HitHighSymbol.mp3"), high) << buffalo << sunset;
        EXPECT_EQ(fromScore("HitWild.mp3"), wild) << buffalo << sunset;
    }
    expectBooksAgree();
}

TEST_F(DodezOrivare, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
}

// Auto-play that ran before the free spins runs again after them, its first spin coming 400 ms after the
// closing picture has gone (the base game's music back): the 2 s wait after a stop, less 1.6 s.
TEST_F(DodezOrivare, AutoPlaySpinsAgain400msAfterTheFreeSpinsEnd) {
    const auto plain = [](const slot::Window& w) { return linePay(w) == 0 && w.count(Bonus) == 0; };
    forceWhere([&](const slot::Window& w) { return w.count(Scatter) == 3 && plain(w); }, kRows);
    for (int spin = 0; spin < 10; ++spin) {
        forceWhere(
            [](const slot::Window& w) {
                return linePay(w) > 0 && w.count(Bonus) == 0 && w.count(SunsetWild) == 0;
            },
            kRows);
    }
    forceWhere(plain, kRows);
    tap(machine().m_AutoButton);
    playUntil([&] { return finished.size() == 10; });
    const auto music = [] { return core::sound().GetBGMPath().ends_with("/Normal_BG.mp3"); };
    for (int frame = 0; !music() && frame < 3000; ++frame) step();
    ASSERT_TRUE(music());
    EXPECT_TRUE(machine().m_IsAuto);
    ASSERT_EQ(machine().m_StepsLeft, 0);
    int frames = 0;
    for (; machine().m_StepsLeft == 0 && frames < 300; ++frames) step();
    // The wait counts the frame of the end as its first, and the spin sets off on the frame past 400 ms.
    EXPECT_EQ(frames, 25);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

}  // namespace
}  // namespace dodezorivare
