#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "engine/audio.h"
#include "hud/super_free_spin.h"
#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "titles/virerozedeviviz/machine.h"
#include "ui/popup_manager.h"

namespace virerozedeviviz {
namespace {

using testing::Contains;
using testing::HasSubstr;

// clang-format off
// As printed, reel after reel, in stored order.
constexpr int kPrintedBase[kReels][kStripLength]{
    {1, 9, 9, 6, 6, 6, 6, 6, 6, 100, 100, 100, 2, 11, 11, 10, 10, 10, 10, 10, 10, 30, 31, 32, 33, 34, 35, 10, 1, 8, 8, 8, 8, 8, 8, 10, 10, 4, 4, 4, 4, 4, 4, 6, 6, 6, 9, 9, 9, 9, 9, 9, 100, 100, 9, 9, 2, 11, 11, 11, 11, 11, 11, 7, 7, 4, 4, 4, 7, 7, 7, 2, 9, 100, 100, 100, 5, 5, 5, 6, 6, 4, 10, 10, 2, 11, 11, 9, 9, 9, 9, 9, 9, 1, 8, 8, 11, 100, 100, 100, 5, 9, 4, 4, 7, 7, 7, 7, 7, 7, 2, 8, 8, 8, 5, 5, 5, 5, 5, 5},
    {1, 4, 4, 4, 4, 4, 4, 6, 6, 9, 11, 11, 11, 30, 31, 32, 33, 34, 35, 100, 100, 100, 10, 10, 4, 4, 4, 12, 9, 10, 10, 10, 10, 10, 10, 10, 6, 6, 100, 100, 100, 7, 7, 5, 5, 5, 9, 9, 9, 8, 8, 8, 8, 8, 8, 8, 100, 100, 100, 8, 8, 8, 8, 12, 11, 11, 11, 11, 11, 11, 7, 7, 1, 4, 4, 100, 100, 100, 7, 7, 7, 7, 7, 7, 7, 12, 100, 100, 100, 5, 5, 5, 5, 5, 5, 12, 9, 9, 9, 9, 9, 9, 100, 100, 100, 12, 10, 10, 11, 11, 5, 5, 1, 6, 6, 6, 6, 6, 6, 6},
    {1, 7, 7, 7, 7, 7, 7, 7, 12, 100, 100, 100, 9, 9, 2, 6, 8, 8, 8, 8, 8, 8, 8, 100, 100, 100, 7, 10, 10, 12, 9, 11, 11, 11, 11, 11, 11, 8, 8, 1, 5, 5, 5, 5, 5, 5, 9, 2, 6, 6, 4, 11, 11, 12, 4, 4, 4, 4, 4, 4, 10, 30, 31, 32, 33, 34, 35, 7, 7, 7, 10, 100, 100, 100, 11, 1, 10, 10, 10, 10, 10, 10, 10, 8, 8, 8, 8, 8, 8, 11, 12, 8, 5, 5, 5, 11, 2, 4, 4, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 2, 9, 9, 9, 9, 9, 9, 5, 5, 7, 8},
    {1, 5, 5, 5, 5, 5, 5, 5, 8, 8, 4, 4, 12, 11, 11, 11, 11, 11, 11, 100, 100, 100, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 12, 30, 31, 32, 33, 34, 35, 1, 10, 10, 11, 11, 9, 9, 9, 9, 9, 9, 12, 6, 6, 6, 100, 100, 100, 9, 9, 100, 100, 100, 6, 6, 6, 6, 6, 6, 5, 5, 4, 4, 12, 9, 9, 100, 100, 100, 6, 5, 5, 7, 7, 7, 12, 4, 4, 4, 4, 4, 4, 4, 1, 10, 10, 6, 6, 100, 100, 100, 11, 11, 10, 10, 10, 10, 10, 10, 100, 100, 100, 12, 7, 8, 8, 8, 8, 8, 8, 8},
    {1, 5, 5, 9, 9, 6, 4, 4, 4, 4, 4, 4, 8, 8, 10, 10, 6, 6, 2, 100, 100, 100, 8, 8, 11, 11, 1, 5, 5, 5, 5, 5, 5, 2, 7, 7, 7, 7, 7, 7, 1, 10, 10, 10, 10, 10, 10, 4, 2, 5, 5, 5, 5, 5, 5, 5, 10, 10, 10, 2, 9, 9, 9, 9, 9, 9, 4, 1, 11, 11, 11, 100, 100, 100, 30, 31, 32, 33, 34, 35, 5, 2, 7, 4, 4, 4, 1, 11, 11, 11, 11, 11, 11, 2, 100, 100, 100, 6, 6, 6, 6, 6, 6, 6, 7, 9, 9, 9, 7, 7, 1, 8, 8, 8, 8, 8, 8, 8, 5, 5},
};
// The respin's and the start-up's entries: reel, entry, the base's value, the set's value.
constexpr int kPrintedRespin[][4]{
    {0, 52, 100, 10}, {0, 53, 100, 10}, {0, 54, 9, 10}, {0, 55, 9, 10},
    {1, 27, 12, 9}, {1, 29, 10, 9}, {1, 63, 12, 8}, {1, 85, 12, 7}, {1, 95, 12, 5}, {1, 105, 12, 10},
    {2, 8, 12, 100}, {2, 11, 100, 9}, {2, 29, 12, 10}, {2, 53, 12, 11}, {2, 90, 12, 11},
    {3, 12, 12, 4}, {3, 32, 12, 8}, {3, 50, 12, 6}, {3, 59, 100, 9}, {3, 60, 100, 9}, {3, 61, 100, 9},
    {3, 72, 12, 9}, {3, 84, 12, 7}, {3, 111, 12, 7},
};
// Reel, first entry, values from there on.
const std::vector<std::tuple<int, int, std::vector<int>>> kPrintedStartUp{
    {0, 0, {30, 31, 32, 33, 34, 35}}, {0, 46, {30, 31, 32, 33, 34, 35}}, {1, 1, {30, 31, 32, 33, 34, 35}},
    {2, 1, {2, 30, 31, 32, 33, 34, 35}}, {2, 82, {30, 31, 32, 33, 34, 35, 10}},
    {3, 1, {100, 12, 30, 31, 32, 33, 34, 35}}, {4, 1, {2, 100, 12, 30, 31, 32, 33, 34}},
    {4, 49, {30, 31, 32, 33, 34, 35}},
};
// The 50 lines, rows of reels 1 to 5 from the bottom.
constexpr slot::PayLine kPrintedLines[50]{
{5,5,5,5,5}, {5,5,4,5,5}, {5,4,5,4,5}, {5,4,3,4,5}, {5,3,3,3,5}, 
{5,3,4,3,5}, {4,4,4,4,4}, {4,4,3,4,4}, {4,3,4,3,4}, {4,3,2,3,4}, 
{4,2,2,2,4}, {4,2,3,2,4}, {4,5,4,5,4}, {4,4,5,4,4}, {1,1,1,1,1}, 
{1,1,2,1,1}, {1,2,1,2,1}, {1,2,3,2,1}, {1,3,3,3,1}, {1,3,2,3,1}, 
{1,0,1,0,1}, {1,1,0,1,1}, {3,3,3,3,3}, {3,3,2,3,3}, {3,2,3,2,3}, 
{3,2,1,2,3}, {3,1,1,1,3}, {3,1,2,1,3}, {3,3,4,3,3}, {3,4,3,4,3}, 
{3,4,5,4,3}, {3,5,5,5,3}, {3,5,4,5,3}, {2,2,2,2,2}, {2,2,3,2,2}, 
{2,3,2,3,2}, {2,3,4,3,2}, {2,4,4,4,2}, {2,4,3,4,2}, {2,2,1,2,2}, 
{2,1,2,1,2}, {2,1,0,1,2}, {2,0,0,0,2}, {2,0,1,0,2}, {0,0,0,0,0}, 
{0,0,1,0,0}, {0,1,0,1,0}, {0,1,2,1,0}, {0,2,2,2,0}, {0,2,1,2,0},
};
// clang-format on

int played(const Table& stored, int reel, int position) {
    return stored[reel][(245 - position) % kStripLength];
}

TEST(VirerozeDevivizRules, TheStripsAreThePrintedTablesReadBackwards) {
    Table printed{};
    for (int reel = 0; reel < kReels; ++reel) std::ranges::copy(kPrintedBase[reel], printed[reel].begin());
    Table respin = printed;
    for (const auto& [reel, entry, was, now] : kPrintedRespin) {
        EXPECT_EQ(printed[reel][entry], was) << reel << " " << entry;
        respin[reel][entry] = now;
    }
    Table startUp = printed;
    for (const auto& [reel, first, values] : kPrintedStartUp) {
        for (std::size_t i = 0; i < values.size(); ++i) startUp[reel][first + i] = values[i];
    }
    for (int reel = 0; reel < kReels; ++reel) {
        for (int position = 0; position < kStripLength; ++position) {
            EXPECT_EQ(kBaseStrips[reel][position], played(printed, reel, position));
            EXPECT_EQ(kRespinStrips[reel][position], played(respin, reel, position));
            EXPECT_EQ(kStartUpStrips[reel][position], played(startUp, reel, position));
        }
        EXPECT_EQ(std::ranges::count(kRespinStrips[reel], Trident), 0);
    }
    EXPECT_EQ(kBaseStrips[0][0], kPrintedBase[0][5]);
    EXPECT_EQ(kBaseStrips[0][6], kPrintedBase[0][119]);
    // A stored run of the tall symbol stands with its bottom part lowest.
    EXPECT_EQ(kStartUpStrips[0][0], HighBottom);
    EXPECT_EQ(kStartUpStrips[0][5], HighTop);
}

// The composition the tables are printed with, as a check of the copy.
TEST(VirerozeDevivizRules, EachReelHoldsWhatItShould) {
    const std::vector<std::vector<std::pair<int, int>>> kCounts{
        {{1, 3}, {2, 5}, {4, 12}, {5, 10}, {6, 11}, {7, 11}, {8, 11}, {9, 18}, {10, 11}, {11, 11}, {100, 11}},
        {{1, 3},
         {4, 11},
         {5, 11},
         {6, 11},
         {7, 11},
         {8, 11},
         {9, 11},
         {10, 11},
         {11, 11},
         {12, 5},
         {100, 18}},
        {{1, 3},
         {2, 4},
         {4, 12},
         {5, 11},
         {6, 10},
         {7, 12},
         {8, 17},
         {9, 10},
         {10, 11},
         {11, 11},
         {12, 4},
         {100, 9}},
        {{1, 3},
         {4, 11},
         {5, 11},
         {6, 12},
         {7, 11},
         {8, 12},
         {9, 10},
         {10, 10},
         {11, 10},
         {12, 6},
         {100, 18}},
        {{1, 6}, {2, 6}, {4, 11}, {5, 18}, {6, 10}, {7, 10}, {8, 11}, {9, 11}, {10, 11}, {11, 11}, {100, 9}},
    };
    for (int reel = 0; reel < kReels; ++reel) {
        for (const auto& [symbol, count] : kCounts[reel])
            EXPECT_EQ(std::ranges::count(kBaseStrips[reel], symbol), count) << reel << " " << symbol;
        for (int part = HighTop; part <= HighBottom; ++part)
            EXPECT_EQ(std::ranges::count(kBaseStrips[reel], part), 1);
    }
}

TEST(VirerozeDevivizRules, LinesAndPaysAreThePrintedOnes) {
    ASSERT_EQ(slot::kLines50.size(), std::size(kPrintedLines));
    for (std::size_t line = 0; line < slot::kLines50.size(); ++line)
        EXPECT_EQ(slot::kLines50[line], kPrintedLines[line]);
    const std::vector<std::pair<int, std::array<int, 4>>> kPrinted{
        {Jackpot, {120, 36, 12, 1}}, {High, {120, 36, 12, 1}}, {Mid1, {40, 12, 4, 0}},
        {Mid2, {40, 12, 4, 0}},      {Mid3, {30, 9, 3, 0}},    {Mid4, {30, 9, 3, 0}},
        {Low1, {20, 6, 2, 0}},       {Low2, {20, 6, 2, 0}},    {Low3, {10, 3, 1, 0}},
        {Low4, {10, 3, 1, 0}},       {Wild, {120, 36, 12, 1}},
    };
    for (const auto& [symbol, pays] : kPrinted) {
        for (int count = 5; count >= 2; --count)
            EXPECT_EQ(kPays.pay(symbol, count), pays[5 - count]) << symbol;
    }
    EXPECT_EQ(kPays.pay(Trident, 5), 0);
    EXPECT_EQ(kPays.pay(Scatter, 5), 0);
}

TEST(VirerozeDevivizRules, LinesPayTheBetterReadingAndTridentMultipliersAddUp) {
    const std::tuple<slot::PayLine, Money, int> cases[]{
        {{Wild, Wild, Jackpot, Jackpot, Jackpot}, 120, 1},  // as wild for five: no jackpot
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1},
        {{Mid1, TridentX3, TridentX5, Mid1, Low1}, 12, 8},
        {{Mid1, TridentX1, TridentX1, Mid1, Mid1}, 40, 1},
        {{Wild, TridentX5, TridentX5, Low2, Low2}, 20, 10},  // 9 for five x10 over wild for three x10
        {{Wild, TridentX1, TridentX3, Low2, Low2}, 20, 3},
        {{Low1, TridentX5, TridentX5, TridentX5, Low4}, 6, 15},
        {{Scatter, Wild, Wild, Wild, Wild}, 0, 1},
        {{Low1, Low1, Trident, Low1, Low1}, 0, 1},
        {{Mid3, Mid3, Mid3, Trident, Mid3}, 3, 1},
        {{HighTop + 1, HighTop + 2, Wild, HighBottom, Low1}, 36, 1},
        {{Jackpot, Jackpot, Low1, Low1, Low1}, 1, 1},
        {{Low3, Low3, Mid1, Mid1, Mid1}, 0, 1},
        {{Wild, Wild, Mid2, Mid2, Low1}, 12, 1},
    };
    for (const auto& [line, pay, multiplier] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kLinePays);
        EXPECT_EQ(std::pair(run.pay, run.multiplier), std::pair(pay, multiplier))
            << testing::PrintToString(line);
    }
}

TEST(VirerozeDevivizRules, TheCountEndsWhateverTheWin) {
    constexpr Money kTotalBet = 50 * 100;
    EXPECT_EQ(countTicks(kTotalBet, kTotalBet), 60);
    EXPECT_EQ(countTicks(15 * kTotalBet, kTotalBet), 360);
    EXPECT_EQ(countTicks(600 * kTotalBet, kTotalBet), 720);
    EXPECT_EQ(countTicks(11 * kTotalBet, kTotalBet), 120);
    EXPECT_EQ(countStep(kTotalBet, kTotalBet, false), kTotalBet / 60);
    EXPECT_EQ(countStep(12'345, kTotalBet, true), 12'345);
    // Below 60 chips a step of win / 60 would never move the count.
    for (const Money win : {1, 30, 59}) {
        slot::CountUp count{.pending = win, .step = countStep(win, 50, false)};
        int ticks = 0;
        while (count.running() && ticks < 100) count.tick(), ++ticks;
        EXPECT_FALSE(count.running()) << win;
        EXPECT_EQ(count.shown, win);
    }
}

TEST(VirerozeDevivizRules, MaxBetRaisesByTheRoom) {
    EXPECT_EQ(maxLineBet(1'500, 20'000, 20'000), 1'000'000);
    EXPECT_EQ(maxLineBet(1'000'000, 20'000, 20'000), 1'000'000);
    EXPECT_EQ(maxLineBet(2'000'000, 20'000, 20'000), 2'000'000);
    EXPECT_EQ(maxLineBet(500, 1'500, 20'000), 7'500);
    EXPECT_EQ(maxLineBet(7'500, 1'500, 20'000), 7'500);
    EXPECT_EQ(maxLineBet(9'000, 1'500, 20'000), 9'000);
}

TEST(VirerozeDevivizRules, StacksAreDrawnByTheirShares) {
    std::array<int, 3> heights{};
    for (int draw = 0; draw < 10; ++draw) ++heights[drawStack(draw).height - 2];
    EXPECT_EQ(heights, (std::array{3, 3, 4}));
    EXPECT_EQ(stackOf(TridentX1).highestRow(), 2);
    EXPECT_EQ(stackOf(TridentX3).highestRow(), 3);
    EXPECT_EQ(stackOf(TridentX5).highestRow(), 4);
    EXPECT_EQ(wheelValue(1, 6), 350);
    EXPECT_EQ(wheelValue(3, 11), 70);
    EXPECT_EQ(wheelValue(7, 3), 700);
}

TEST(VirerozeDevivizRules, ASpinStartsFromThePictureThatStood) {
    slot::Strips strips(kBaseStrips);
    // The tall symbol cut at the top: its upper parts go on above the window.
    const std::array<int, kRows> previous{Low1, Low2, Wild, HighTop + 3, HighTop + 4, HighTop + 2};
    const int start = 40;
    // A tall symbol whose lower part would reach into the window from above.
    strips.at(0, start + 7) = HighTop + 2;
    strips.at(0, start - 2) = HighTop + 4;
    strips.at(0, start - 5) = HighTop + 2;
    keepPicture(strips, 0, start, previous);
    for (int row = 0; row < kRows; ++row) EXPECT_EQ(strips.at(0, start + row), previous[row]);
    EXPECT_EQ(strips.at(0, start + 6), HighTop + 1);
    EXPECT_EQ(strips.at(0, start + 7), HighTop);
    EXPECT_EQ(strips.at(0, start - 2), kHighStandIn);
    EXPECT_EQ(strips.at(0, start - 5), HighTop + 2);  // too far below to show
}

// The window as the lines read it: the tall symbol's parts as what they pay as.
slot::Window paid(const slot::Window& drawn) {
    slot::Window window = drawn;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) window[reel][row] = paysAs(window[reel][row]);
    }
    return window;
}

// No feature and no jackpot follow it.
bool isPlainWin(const slot::Window& window) {
    return window.count(Scatter) < 3 && window.count(Trident) < 3 && window.count(Jackpot) == 0;
}

class VirerozeDeviviz : public test::Machine<CVirerozeDeviviz, title> {
protected:
    // The next spin pays on at least so many lines, with no feature and no jackpot to follow.
    void forcePlainWin(int lines) {
        forceWhere(
            [=](const slot::Window& drawn) {
                return isPlainWin(drawn) &&
                       slot::evaluateLines(paid(drawn), slot::kLines50, kLineRules, kLinePays).size() >=
                           lines;
            },
            kRows);
    }

    // Reel 2 shows the tall symbol's two lowest parts in its top rows.
    static slot::Stops stopsWithTheTallSymbolCutAtTheTop() {
        slot::Window picture(kReels, kRows);
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) picture[reel][row] = slot::Strips::kAny;
        }
        picture[1][kRows - 2] = HighBottom;
        picture[1][kRows - 1] = HighBottom - 1;
        return slot::Strips(kBaseStrips).findStops(picture).value();
    }
};

constexpr slot::Stops kJackpotAcross{0, 0, 0, 0, 0};
// Five jackpot symbols on a line, and no line that pays.
constexpr slot::Stops kJackpotAlone{1, 0, 1, 0, 1};
constexpr slot::Stops kThreeScatters{10, 0, 11, 0, 27};
constexpr slot::Stops kThreeTridents{0, 15, 30, 9, 0};

TEST_F(VirerozeDeviviz, OpensOnTheStartUpStripsAndThenPlaysTheBase) {
    screenshot("virerozedeviviz-rest");
    EXPECT_EQ(machine().m_JackpotText->label()->fontSize(), 27);
    for (const CVMText* text : {machine().m_JackpotText, machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_EQ(text->label()->color(), (engine::Color{230, 255, 255}));
    EXPECT_EQ(machine().m_StripLength, kStripLength);
    EXPECT_EQ(machine().m_LineCount, 50);
    EXPECT_EQ(machine().m_RowCount, kRows);
    const slot::Window opening = slot::Strips(kStartUpStrips).window({}, kRows);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row)
            EXPECT_EQ(machine().m_PreviousWindow[reel][row], opening[reel][row]);
    }
    forceStops({50, 60, 70, 80, 90});
    startSpin();
    // The outcome is fixed at the first step, while the reels still wind up.
    playUntil([&] { return machine().m_IsOutcomeFixed; });
    EXPECT_TRUE(machine().IsWindingUp());
    EXPECT_EQ(machine().m_Targets, (slot::Stops{50, 60, 70, 80, 90}));
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_EQ(traces[0].window.reels(), kReels);
    EXPECT_EQ(traces[0].window.rows(), kRows);
    EXPECT_EQ(traces[0].window[0][0], paysAs(kBaseStrips[0][50]));
    const slot::LineWins wins = slot::evaluateLines(traces[0].window, slot::kLines50, kLineRules, kLinePays);
    EXPECT_EQ(traces[0].lineWin, wins.total() * machine().m_LineBet);
}

// Each of the console's controls and texts at its own point: the buttons and the bet's touch area by their
// lower left corners, the texts and the bet list's first entry by their middles.
TEST_F(VirerozeDeviviz, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("virerozedeviviz-console");
    test::expectPlaced({
        {"line bet", test::placeOf(*machine().m_LineBetText), {127, 23}},
        {"total bet", test::placeOf(*machine().m_TotalBetText), {263, 23}},
        {"jackpot", test::placeOf(*machine().m_JackpotText), {slot::kScreen.width / 2, 57}},
        {"bet touch area", test::cornerOf(*machine().m_BetTouchArea), {60, 0}},
        {"pay table", machine().m_PayTableButton->worldBoundingBox().center(), {slot::kScreen.width / 2, 19}},
        {"auto", test::cornerOf(*machine().m_AutoButton), {620, 0}},
        {"max bet", test::cornerOf(*machine().m_MaxBetButton), {710, 0}},
        {"spin", test::cornerOf(*machine().m_SpinButton), {805, 0}},
        {"bet list", machine().m_BetList->Item(0)->worldBoundingBox().center(), {170, 187}},
    });
}

// The bet list's entries stand a point closer than side by side.
TEST_F(VirerozeDeviviz, TheBetListsEntriesOverlapByAPoint) {
    EXPECT_FLOAT_EQ(betEntryGap("virerozedeviviz-bet-list"), -1);
}

TEST_F(VirerozeDeviviz, ThreeScattersSpinTheWheelsWhosePrizeIsPaidOnce) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return featureCount("wheel_bonus") == 1; });
    playUntil([&] { return machine().m_Wheels[2] != nullptr; });
    // They rise over the console, the bare one whose displays have given way.
    for (int frame = 0; frame < 30; ++frame) step();
    screenshot("virerozedeviviz-wheels-rising");
    for (const CVirerozeDevivizWheel* rising : machine().m_Wheels)
        EXPECT_TRUE(test::drawnOver(*rising, *machine().m_BgMenu)) << "wheel " << rising->m_Type;
    wait(2);
    screenshot("virerozedeviviz-wheels");
    // The middle wheel lies behind the two beside it, each wheel's rim lies over its own wheel, and the rock
    // over them all.
    const auto drawn = machine().m_MachineLayer->children();
    const auto place = [&](const engine::Node* node) {
        return std::ranges::find(drawn, node, [](const auto& child) { return child.get(); }) - drawn.begin();
    };
    const auto wheel = [&](int index) { return place(machine().m_Wheels[index]); };
    const auto rim = [&](int index) { return place(machine().m_WheelFrames[index]); };
    EXPECT_LT(wheel(2), rim(2));
    EXPECT_LT(rim(2), wheel(0));
    EXPECT_LT(wheel(0), rim(0));
    EXPECT_LT(rim(0), wheel(1));
    EXPECT_LT(wheel(1), rim(1));
    EXPECT_LT(rim(1), place(machine().m_Rock));
    // Each wheel's pointer stands behind its turning picture, which is added after it.
    for (const CVirerozeDevivizWheel* turning : machine().m_Wheels) {
        const auto parts = turning->children();
        const auto at = [&](const engine::Node* node) {
            return std::ranges::find(parts, node, [](const auto& child) { return child.get(); }) -
                   parts.begin();
        };
        EXPECT_LT(at(turning->m_Pointer), at(turning->m_WheelPicture)) << "wheel " << turning->m_Type;
    }
    // All three stand whole between the top bar and the console, pointers too.
    constexpr float kTopBar = 75;
    const engine::Rect between{0, machine().m_Layout.box("menu").maxY(), slot::kScreen.width,
                               slot::kScreen.height - kTopBar - machine().m_Layout.box("menu").maxY()};
    for (const CVirerozeDevivizWheel* turning : machine().m_Wheels) {
        // The picture turns, so its bounding box would be larger than the wheel: the wheel is the picture
        // upright.
        const engine::Size size = turning->m_WheelPicture->contentSize();
        const engine::Vec2 middle = turning->convertToWorldSpace({});
        const engine::Rect upright{middle.x - size.width / 2, middle.y - size.height / 2, size.width,
                                   size.height};
        EXPECT_TRUE(drawnWithin(*turning->m_Pointer, between)) << "wheel " << turning->m_Type;
        EXPECT_TRUE(between.x <= upright.x && between.y <= upright.y && upright.maxX() <= between.maxX() &&
                    upright.maxY() <= between.maxY())
            << "wheel " << turning->m_Type;
    }
    // The two in front leave the middle wheel's amounts in sight: neither reaches past the outer quarter of
    // it.
    const auto radius = [&](int index) {
        return machine().m_Wheels[index]->m_WheelPicture->contentSize().width / 2;
    };
    const auto centre = [&](int index) { return machine().m_Wheels[index]->convertToWorldSpace({}); };
    for (const int side : {0, 1}) {
        const engine::Vec2 apart = centre(side) - centre(2);
        EXPECT_GE(std::hypot(apart.x, apart.y), radius(side) + 0.75f * radius(2)) << "wheel " << side + 1;
    }
    playUntil([&] { return machine().m_WheelsDone == 3; });
    wait(4.5f);
    screenshot("virerozedeviviz-wheel-total");
    const Money prize = machine().m_BonusWin;
    const auto results = machine().m_WheelResults;
    playUntil([&] { return machine().m_BonusStage == 104 && machine().m_CountUp.running(); });
    wait(1);
    screenshot("virerozedeviviz-wheel-count");
    // The prize counts over the wheels' total, which stands over the rock and the congratulation.
    ASSERT_NE(machine().m_WheelTotal, nullptr);
    EXPECT_TRUE(test::drawnOver(*machine().m_BonusPayout, *machine().m_WheelTotal));
    EXPECT_TRUE(test::drawnOver(*machine().m_WheelTotal, *machine().m_Congratulations));
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_EQ(traces[0].window.count(Scatter), 3);
    EXPECT_EQ(prize, machine().m_LineBet * (results[0] + results[1] + results[2]));
    for (int type = 1; type <= 3; ++type) EXPECT_THAT(wheelKind(type).values, Contains(results[type - 1]));
    EXPECT_EQ(account().won, traces[0].lineWin + prize);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(machine().m_BonusStage, 0);
    EXPECT_TRUE(machine().IsAtRest());
}

// The scatters shine on the first frame more than 2000 ms after the bonus began and 700 ms after the last
// stop. It begins, in free-spin mode and its reels' symbols standing still, in the frame of the result
// display, or, after won lines, in the frame after the last of them is drawn, while their win still waits to
// be counted.
TEST_F(VirerozeDeviviz, TheWheelBonusShowsItsScattersMoreThanTwoSecondsIn) {
    for (const bool lines : {false, true}) {
        if (lines) {
            forceWhere(
                [](const slot::Window& drawn) {
                    return drawn.count(Scatter) >= 3 && drawn.count(Jackpot) == 0 &&
                           !slot::evaluateLines(paid(drawn), slot::kLines50, kLineRules, kLinePays).empty();
                },
                kRows);
        } else {
            forceStops(kThreeScatters);
        }
        startSpin();
        framesUntil([&] { return machine().m_IsWheelBonusPending || machine().m_BonusStage > 0; });
        ASSERT_EQ(machine().m_WinLines.empty(), !lines);
        const auto reelsStill = [&] {
            return std::ranges::none_of(machine().m_IconLayer->children(),
                                        [](const auto& icon) { return icon->runningActionCount() > 0; });
        };
        if (lines) {
            framesUntil([&] { return machine().m_LinesShown == std::ssize(machine().m_WinLines); });
            EXPECT_FALSE(reelsStill());
            EXPECT_EQ(machine().m_BonusStage, 0);
            step();
            EXPECT_EQ(machine().m_CountedWin, 0);
        }
        // As it begins, in free-spin mode, the reels' symbols stand still.
        EXPECT_EQ(machine().m_BonusStage, 1) << lines;
        EXPECT_TRUE(machine().m_FreeSpinMode) << lines;
        EXPECT_TRUE(reelsStill()) << lines;
        const std::int64_t began = slot::nowMs();
        bool ready = false;  // in the frame before
        framesUntil([&] {
            if (core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3")) return true;
            ready = slot::nowMs() - began > 2'000 && slot::nowMs() - machine().m_LastStopTime > 700;
            return false;
        });
        EXPECT_GT(slot::nowMs() - began, 2'000) << lines;
        EXPECT_GT(slot::nowMs() - machine().m_LastStopTime, 700) << lines;
        EXPECT_FALSE(ready) << lines;
        playOut();
        expectBooksAgree();
    }
}

// The scatters shine 152 frames before the opening, which hides the reels but not the trident stacks; the
// congratulation comes the frame after the reels were cleared for it; the end of the bonus is logged.
TEST_F(VirerozeDeviviz, TheWheelBonusOpensAndClosesOnItsFrames) {
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"); });
    EXPECT_EQ(framesUntil([&] { return machine().m_Opening != nullptr; }), 152);
    // The reels give way to the wheels; what stands over them from a respin before stays in sight.
    EXPECT_FALSE(machine().m_IconLayer->isVisible());
    EXPECT_TRUE(machine().m_OverlayLayer->isVisible());
    // Each wheel's line bet shows half a second after its notice.
    for (int done = 1; done <= 3; ++done) {
        while (machine().m_WheelsDone < done) step();
        EXPECT_EQ(framesUntil([&] { return machine().m_WheelLineBets[done - 1] != nullptr; }), 30) << done;
    }
    framesUntil([&] { return machine().m_BonusStage == 102; });
    EXPECT_EQ(machine().m_Congratulations, nullptr);
    EXPECT_EQ(framesUntil([&] { return machine().m_Congratulations != nullptr; }), 1);
    playOut();
    EXPECT_THAT(log(), HasSubstr("ProcessEndBonusGame bonusend"));
}

// Each wheel turns from 0.1 s after the wheels start, for 7, 10 or 13 s, backwards onto the segment drawn
// for it; on the way its four slow-down ticks sound once each, in order and a frame apart at least, and it
// stops darkened to a fifth of its colour, with its piece shown.
TEST_F(VirerozeDeviviz, EachWheelTurnsItsTimeOntoItsSegmentTickingAsItSlows) {
    int frame = 0;
    std::vector<std::pair<int, std::string>> ticks;
    engine::Audio::instance().setListener([&](std::string_view path) {
        const std::string_view file = path.substr(path.rfind('/') + 1);
        if (file.starts_with("wheel_stop")) ticks.emplace_back(frame, std::string(file));
    });
    forceStops(kThreeScatters);
    startSpin();
    for (int wait = 0; wait < 2'000 && machine().m_BonusStage != 11; ++wait) step();
    ASSERT_EQ(machine().m_BonusStage, 11);
    std::array<int, 3> stopped{};
    for (frame = 1; frame < 900 && stopped[2] == 0; ++frame) {
        step();
        for (int index = 0; index < 3; ++index) {
            const CVirerozeDevivizWheel& wheel = *machine().m_Wheels[index];
            if (stopped[index] == 0 && wheel.children().size() > 2) stopped[index] = frame;
        }
    }
    engine::Audio::instance().setListener({});
    EXPECT_EQ(stopped, (std::array<int, 3>{6 + 7 * 60, 6 + 10 * 60, 6 + 13 * 60}));
    ASSERT_EQ(ticks.size(), 12u);
    for (int index = 0; index < 3; ++index) {
        const CVirerozeDevivizWheel& wheel = *machine().m_Wheels[index];
        EXPECT_EQ(wheel.m_ResultIndex, machine().m_WheelSegments[index]);
        EXPECT_FLOAT_EQ(wheel.m_WheelPicture->rotation(),
                        30.0f * wheel.m_ResultIndex - 360.0f * (wheelKind(index + 1).seconds + 2));
        EXPECT_EQ(wheel.m_WheelPicture->color(), (engine::Color{51, 51, 51}));
        for (int tick = 0; tick < 4; ++tick) {
            const auto& [at, file] = ticks[4 * index + tick];
            EXPECT_EQ(file, "wheel_stop" + std::to_string(7 + tick) + ".mp3") << index;
            EXPECT_LT(at, stopped[index]) << index;
            // After the tick before it, or the wheel before it.
            const int before = tick > 0    ? ticks[4 * index + tick - 1].first
                               : index > 0 ? stopped[index - 1]
                                           : 0;
            EXPECT_GT(at, before) << index;
        }
    }
    playOut();
}

// The reels dimmed for the scatters are lit 191 frames after the opening, past the wheels' rise at 150. The
// wheels turn once they have risen for a second and rested for one.
TEST_F(VirerozeDeviviz, TheDimmedReelsAreLitAsTheOpeningsCountEnds) {
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] { return machine().m_Opening != nullptr; });
    CSlotIcon* dimmed = nullptr;
    for (const auto& child : machine().m_IconLayer->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (icon && icon->isVisible() && icon->m_Id != Scatter && icon->opacity() < 255) dimmed = icon;
    }
    ASSERT_NE(dimmed, nullptr);
    EXPECT_EQ(framesUntil([&] { return machine().m_Wheels[2] != nullptr; }), 150);
    EXPECT_LT(dimmed->opacity(), 255);
    EXPECT_EQ(framesUntil([&] { return dimmed->opacity() == 255; }), 41);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusStage == 11; }), 2 * 60 - 41);
}

// A popup that opens as the scatters are scored holds none of the wheel bonus: it begins, turns its wheels,
// pays their prize and gives the reels back on the same frames beneath it.
TEST_F(VirerozeDeviviz, TheWheelBonusRunsOnUnderAPopup) {
    std::vector<int> frames;  // from the score to the base game
    for (const bool popup : {false, true}) {
        forceStops(kThreeScatters);
        const std::size_t scored = traces.size() + 1;
        const int bonuses = featureCount("wheel_bonus") + 1;
        startSpin();
        playUntil([&] { return traces.size() == scored; });
        const auto inBase = [&] {
            return featureCount("wheel_bonus") == bonuses && !machine().m_FreeSpinMode;
        };
        int toBase = 0;
        const auto bonus = [&] {
            for (; !inBase() && toBase < 6000; ++toBase) step();
        };
        popup ? playUnderAPopup(bonus) : bonus();
        frames.push_back(toBase);
        playOut();
        expectBooksAgree();
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_GT(frames[0], 2 * 60 + 152 + 13 * 60);
    EXPECT_EQ(frames[1], frames[0]);
}

// A win's lines show one by one, 0.06 s apart, the first 0.06 s after the payout display that comes more
// than 50 ms after the stop; the count begins 20 frames after the last line. Each line keeps to its time
// however many come before it.
TEST_F(VirerozeDeviviz, HitLinesShowOneByOneFromThePayoutDisplay) {
    forcePlainWin(8);
    spin();
    const slot::SpinTrace& won = finished.at(0);
    ASSERT_FALSE(won.at.reels.empty());
    const int stopped = **std::ranges::max_element(won.at.reels);
    const std::vector<int> lines = soundFrames(won, "line_hit.mp3");
    ASSERT_GE(lines.size(), 8);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        // The payout display comes in the first frame more than 50 ms after the stop, four frames on; each
        // line in the first frame at or past its time from there.
        const int due =
            static_cast<int>(std::ceil(0.06 * double(line + 1) * engine::kFramesPerSecond - 1e-3));
        EXPECT_EQ(lines[line] - stopped, 4 + due) << "line " << line + 1;
    }
    ASSERT_TRUE(won.at.shown);
    // The count begins in the 20th frame after the last line, and its first chips show in the next.
    EXPECT_EQ(*won.at.shown - lines.back(), 21);
}

// A popup that opens as the reels stop holds none of the result's beats: the lines are drawn and the win
// counted and paid beneath it.
TEST_F(VirerozeDeviviz, TheResultShowsAndCountsOnUnderAPopup) {
    forcePlainWin(3);
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    const Money won = machine().m_LinePayout + machine().m_MultiplierExtra;
    ASSERT_GT(won, 0);
    expectWinCountedInUnderAPopup(8);
    EXPECT_EQ(machine().m_LinesShown, std::ssize(machine().m_WinLines));
    EXPECT_EQ(machine().m_CountedWin, won);
    playOut();
    expectBooksAgree();
}

// After a win the machine rests a second past the last stop time, which the count's end puts a second on:
// it is at rest only from the frame in which a tap starts the next spin.
TEST_F(VirerozeDeviviz, AtRestOnceATapWouldSpin) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(Scatter) < 3 && window.count(Trident) < 3 && window.count(Jackpot) == 0 &&
                   !slot::evaluateLines(window, slot::kLines50, kLineRules, kLinePays).empty();
        },
        kRows);
    spin();
    const slot::SpinTrace& won = finished.at(0);
    ASSERT_TRUE(won.at.credited && won.at.free);
    EXPECT_NEAR(*won.at.free - *won.at.credited, 2 * engine::kFramesPerSecond, 2);
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
}

// Each hit line drawn and each tick of the count puts the last stop, that the next spin rests from, to now.
TEST_F(VirerozeDeviviz, EachLineDrawnAndEachCountTickIsTheLastStop) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(Scatter) < 3 && window.count(Trident) < 3 && window.count(Jackpot) == 0 &&
                   slot::evaluateLines(window, slot::kLines50, kLineRules, kLinePays).size() >= 2;
        },
        kRows);
    CVirerozeDeviviz& m = machine();
    startSpin();
    int lines = 0;
    Money counted = 0;
    int ticks = 0;
    for (int frame = 0; frame < 2'000 && (counted == 0 || m.m_CountUp.running()); ++frame) {
        step();
        if (m.m_LinesShown > lines) {
            lines = m.m_LinesShown;
            EXPECT_EQ(m.m_LastStopTime, slot::nowMs()) << "line " << lines;
        }
        if (m.m_CountUp.running() && m.m_CountUp.shown > counted) {
            counted = m.m_CountUp.shown;
            ++ticks;
            EXPECT_EQ(m.m_LastStopTime, slot::nowMs()) << "tick " << ticks;
        }
    }
    EXPECT_GE(lines, 2);
    EXPECT_GT(ticks, 0);
    playOut();
    expectBooksAgree();
}

// After the wheels' clean-up the last stop time is set a frame on, and auto-play goes on a second after it.
TEST_F(VirerozeDeviviz, AutoPlayIsShownOnAsTheWheelsEndAndGoesOnASecondLater) {
    forceStops(kThreeScatters);
    tap(machine().m_AutoButton);
    playUntil([&] {
        return machine().m_BonusStage == 104 && !machine().m_CountUp.running() &&
               !ui::popupManager().IsExistPopup() && machine().m_CountedWin > 0;
    });
    framesUntil([&] { return machine().m_Congratulations == nullptr; });
    // The auto button comes back showing that auto-play is on again.
    EXPECT_TRUE(machine().m_AutoButton->isVisible());
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_TRUE(machine().m_AutoButton->isSelected());
    EXPECT_NEAR(framesUntil([&] { return machine().m_StepsLeft > 0; }), 1 + engine::kFramesPerSecond, 2);
    EXPECT_FALSE(machine().m_FreeSpinMode);
}

// The wheel bonus takes no spin, auto-play, max bet or bet from the controls: neither while the reels
// still show as it begins, nor once its buttons are back for the last frames of its end.
TEST_F(VirerozeDeviviz, TheWheelBonusTakesNoSpinAutoPlayOrBetFromItsButtons) {
    CVirerozeDeviviz& m = machine();
    const Money lineBet = m.m_LineBet;
    const auto pressAll = [&](const char* when) {
        for (engine::Node* control : std::initializer_list<engine::Node*>{m.m_SpinButton, m.m_AutoButton,
                                                                          m.m_MaxBetButton, m.m_BetTouchArea})
            tap(control);
        EXPECT_NE(m.m_SpinState, slot::SpinState::Spinning) << when;
        EXPECT_FALSE(m.m_IsAuto) << when;
        EXPECT_EQ(m.m_LineBet, lineBet) << when;
    };
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] { return m.m_IsBonusMode; });
    pressAll("as the bonus begins");
    framesUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"); });
    pressAll("as the scatters show");
    playUntil([&] { return m.m_Congratulations != nullptr; });
    playUntil([&] { return m.m_Congratulations == nullptr; });
    ASSERT_TRUE(m.m_FreeSpinMode);
    ASSERT_TRUE(m.m_SpinButton->isVisible());
    pressAll("with the buttons back");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 1u);
    EXPECT_EQ(account().bet, m.TotalBet());
}

TEST_F(VirerozeDeviviz, LeavingBeforeTheWheelsHaveTurnedStillPaysTheirPrize) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return featureCount("wheel_bonus") == 1; });
    const Money prize = machine().m_BonusWin;
    EXPECT_GT(prize, 0);
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, traces[0].lineWin + prize);
}

// Whether every picture that the node and those on it show lies inside `area`, in screen points.
bool tilesWithin(const engine::Node& node, const engine::Rect& area) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite && sprite->texture() && node.isVisible()) {
        const engine::Rect box = node.worldBoundingBox();
        if (box.x < area.x || box.y < area.y || box.maxX() > area.maxX() || box.maxY() > area.maxY())
            return false;
    }
    return std::ranges::all_of(node.children(), [&](const auto& child) { return tilesWithin(*child, area); });
}

TEST_F(VirerozeDeviviz, ThreeTridentsGiveAFreeRespinUnderStackedTridentWilds) {
    forceStops(kThreeTridents);
    forceStops({20, 40, 60, 80, 100});
    startSpin();
    playUntil([&] { return featureCount("trident") == 1; });
    wait(3);
    screenshot("virerozedeviviz-tridents");
    playUntil([&] { return machine().m_HoldSteps > 0; });
    EXPECT_EQ(account().bet, machine().TotalBet());
    // Seventy steps more at the pace of three frames, which a tap can't hurry.
    EXPECT_EQ(machine().m_HoldSteps, 70);
    EXPECT_EQ(machine().m_StepsLeft, machine().m_SpinSteps);
    const std::int64_t held = slot::nowMs();
    tap(machine().m_SpinButton);
    EXPECT_FALSE(machine().m_IsFastSpin);
    screenshot("virerozedeviviz-respin");
    playUntil([&] { return machine().m_HoldSteps == 0; });
    EXPECT_NEAR(slot::nowMs() - held, 70 * 3 * 1000 / 60, 50);
    EXPECT_EQ(machine().m_StepsLeft, machine().m_SpinSteps);
    playUntil([&] { return traces.size() == 2; });
    wait(1);
    screenshot("virerozedeviviz-respin-result");
    // Each stack's tile covers the rows that it holds and no more, so that no cell beside it peeks out.
    int stacks = 0;
    for (const auto& node : machine().m_OverlayLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
        if (!icon || !icon->isVisible() || icon->m_Id < TridentX1) continue;
        ++stacks;
        const engine::Rect box = icon->worldBoundingBox();
        const float rows = static_cast<float>(stackOf(icon->m_Id).height) * machine().m_Layout.cell.height;
        EXPECT_TRUE(tilesWithin(*icon, {box.x - 1, box.y - 1, box.width + 2, rows + 2})) << icon->m_Id;
    }
    EXPECT_EQ(stacks, 3);
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(traces[0].window.count(Trident), 3);
    const slot::Window& respin = traces[1].window;
    EXPECT_EQ(respin.count(Trident), 0);
    // The hold carried the reels on, and they still rest where the respin was decided.
    for (int row = 0; row < kRows; ++row) EXPECT_EQ(respin[0][row], paysAs(kRespinStrips[0][20 + row]));
    for (int reel = 0; reel < kReels; ++reel) {
        int cells = 0;
        int id = 0;
        for (int row = 0; row < kRows; ++row) {
            if (!isTridentWild(respin[reel][row])) continue;
            id = respin[reel][row];
            ++cells;
        }
        if (reel == 0 || reel == 4) {
            EXPECT_EQ(cells, 0);
        } else {
            EXPECT_EQ(cells, stackOf(id).height) << reel;
        }
    }
    const slot::LineWins wins = slot::evaluateLines(respin, slot::kLines50, kLineRules, kLinePays);
    EXPECT_EQ(traces[1].lineWin, wins.total() * machine().m_LineBet);
    EXPECT_EQ(account().won, traces[0].lineWin + traces[1].lineWin);
    // One bet for both spins.
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_FALSE(machine().m_IsSpecialMode);
    EXPECT_TRUE(machine().IsAtRest());
    // The next spin clears the stacks.
    spin();
    for (const int id : {TridentX1, TridentX3, TridentX5}) EXPECT_EQ(traces.back().window.count(id), 0);
}

// Each spin of the base game starts its reels to one of the three reel tunes in turn, which stand in for the
// framework's spin sound; the respin, which starts none, keeps that sound.
TEST_F(VirerozeDeviviz, ASpinStartsToOneSpinSound) {
    spin();
    spin();
    forceStops(kThreeTridents);
    spin();
    playOut();
    ASSERT_EQ(finished.size(), 4);
    EXPECT_EQ(finished[3].mode, "respin");
    const std::array<std::vector<int>, 4> expected{{{0}, {1}, {2}, {}}};
    for (std::size_t spin = 0; spin < finished.size(); ++spin) {
        SCOPED_TRACE(spin);
        for (int tune = 0; tune < 3; ++tune) {
            const auto started = soundFrames(finished[spin], engine::format("reel_BGM%d.mp3", tune + 5));
            EXPECT_EQ(started.size(), std::ranges::count(expected[spin], tune)) << tune;
        }
        const auto spinSound = soundFrames(finished[spin], "spin.mp3");
        EXPECT_EQ(spinSound.size(), expected[spin].empty() ? 1u : 0u);
    }
}

// From the scoring of three tridents the console is locked; from the result's display on the auto button
// takes no tap until the respin's strips are out of play.
TEST_F(VirerozeDeviviz, ThreeTridentsLockTheConsoleAndTheAutoButton) {
    forceStops(kThreeTridents);
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    ASSERT_TRUE(machine().m_IsFeatureTrigger);
    for (const engine::Node* control : {static_cast<engine::Node*>(machine().m_SpinButton),
                                        static_cast<engine::Node*>(machine().m_AutoButton),
                                        static_cast<engine::Node*>(machine().m_PayTableButton)})
        EXPECT_FALSE(dynamic_cast<const CVMButton&>(*control).isEnabled());
    EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());
    framesUntil([&] { return machine().m_IsRespinMode; });
    machine().OnAutoPlayClick();
    EXPECT_FALSE(machine().m_IsAuto);
    playOut();
    expectBooksAgree();
}

// The trident sequence begins on its time under a popup that opened as its spin was scored.
TEST_F(VirerozeDeviviz, TheTridentSequenceBeginsUnderAPopup) {
    forceStops(kThreeTridents);
    startSpin();
    machine().m_OnSpinTraced = [&](const slot::SpinTrace& trace) {
        traces.push_back(trace);
        if (traces.size() == 1) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    };
    playUntil([&] { return !traces.empty(); });
    underAPopup(4, [&] {
        EXPECT_TRUE(machine().m_IsTridentMusic);
        EXPECT_GT(machine().m_TridentFrames, 0);
    });
    playOut();
    expectBooksAgree();
}

// A popup over the trident sequence holds none of its beats; only the respin waits for it to close.
TEST_F(VirerozeDeviviz, TheTridentSequenceRunsOnUnderAPopup) {
    forceStops(kThreeTridents);
    startSpin();
    framesUntil([&] { return machine().m_IsTridentMusic; });
    // The respin is due 9 s in, and the stacks slide until 14 s.
    underAPopup(9.5f, [&] {
        EXPECT_EQ(machine().m_TridentFrames, 0);
        EXPECT_EQ(std::ranges::count_if(machine().m_OverlayLayer->children(),
                                        [](const auto& node) {
                                            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
                                            return icon && icon->isVisible() && icon->m_Id >= TridentX1 &&
                                                   icon->runningActionCount() > 0;
                                        }),
                  3);
        EXPECT_NE(machine().m_SpinState, slot::SpinState::Spinning);
    });
    EXPECT_LE(framesUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; }), 2);
}

// The trident sequence's beats, in frames from its first, which counts 1: the banner as the count comes to
// 150, 149 frames on, and the gathering at 300; the stacks a second later, their slide two seconds after that
// and the respin a second after it.
TEST_F(VirerozeDeviviz, TheTridentSequenceKeepsItsBeats) {
    forceStops(kThreeTridents);
    startSpin();
    framesUntil([&] { return machine().m_IsTridentMusic; });
    const std::int64_t rested = slot::nowMs() - machine().m_LastStopTime;
    EXPECT_GT(rested, 1'500);
    EXPECT_LE(rested, 1'500 + 2 * 1'000 / engine::kFramesPerSecond);
    const int banner = framesUntil([&] { return machine().m_RespinBanner != nullptr; });
    EXPECT_EQ(banner, 149);
    const int gathered = banner + framesUntil([&] { return machine().m_TridentFrames == 0; });
    EXPECT_EQ(gathered, 299);
    std::vector<int> changes;
    int calls = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("/change_trident.mp3")) changes.push_back(gathered + calls);
    });
    const int respin = gathered + framesUntil([&] {
                           ++calls;
                           return machine().m_SpinState == slot::SpinState::Spinning;
                       });
    engine::Audio::instance().setListener({});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], gathered + 60);
    // The respin starts on the frame the stacks' time is up.
    EXPECT_EQ(respin - changes[0], 180);
    playOut();
    expectBooksAgree();
}

// The banner's "out" animation begins in the frame its "in" ends, the in's length after the frame it came.
TEST_F(VirerozeDeviviz, TheRespinBannerPlaysItsOutAsItsInEnds) {
    forceStops(kThreeTridents);
    startSpin();
    framesUntil([&] { return machine().m_RespinBanner != nullptr; });
    // A sprite of its own that holds its node, not the shared animation-file player.
    static_assert(std::is_base_of_v<engine::Sprite, CVirerozeDevivizRespin> &&
                  !std::is_base_of_v<CAniFileObserver, CVirerozeDevivizRespin>);
    CVirerozeDevivizRespin& banner = *machine().m_RespinBanner;
    const engine::Animation* in = banner.node();
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->position(), (engine::Vec2{0, 0}));
    const float seconds = in->duration(engine::Animation::kDefaultTimeline);
    ASSERT_GT(seconds, 0);
    const int frames = static_cast<int>(std::ceil(seconds * engine::kFramesPerSecond - 0.01f));
    EXPECT_EQ(framesUntil([&] { return banner.node() != in; }), frames);
    EXPECT_EQ(banner.m_State, 1);
    playOut();
}

// A landing effect's picture goes 0.9 s after its timeline ends, hidden and removed in that frame.
TEST_F(VirerozeDeviviz, ALandingEffectGoesNineTenthsOfASecondAfterItsTimelineEnds) {
    // A sprite of its own that holds its node, not the shared animation-file player.
    static_assert(std::is_base_of_v<engine::Sprite, CVirerozeDevivizReelEffect> &&
                  !std::is_base_of_v<CAniFileObserver, CVirerozeDevivizReelEffect>);
    for (const int kind :
         {int{CVirerozeDevivizReelEffect::ScatterKind}, int{CVirerozeDevivizReelEffect::TridentKind}}) {
        SCOPED_TRACE(kind);
        CVirerozeDevivizReelEffect& effect = *machine().m_ScatterEffects[1];
        effect.play(kind);
        engine::Animation* shown = effect.node();
        ASSERT_NE(shown, nullptr);
        const float seconds = shown->duration(engine::Animation::kDefaultTimeline);
        ASSERT_GT(seconds, 0);
        const int frames = static_cast<int>(std::ceil(seconds * engine::kFramesPerSecond - 0.01f));
        const engine::Ref<engine::Node> kept{shown};
        EXPECT_EQ(framesUntil([&] { return effect.node() != shown; }),
                  frames + static_cast<int>(0.9f * engine::kFramesPerSecond + 0.5f));
        EXPECT_EQ(effect.node(), nullptr);
        EXPECT_EQ(kept->parent(), nullptr);
    }
}

// Each landing effect stands on its reel, halfway across the reel's pitch and halfway up the window.
TEST_F(VirerozeDeviviz, TheLandingEffectsStandHalfwayAcrossTheirReels) {
    const CVirerozeDeviviz& m = machine();
    const std::pair<const CVirerozeDevivizReelEffect*, int> cases[]{
        {m.m_TridentEffects[0], 1}, {m.m_TridentEffects[1], 2}, {m.m_TridentEffects[2], 3},
        {m.m_ScatterEffects[0], 0}, {m.m_ScatterEffects[1], 2}, {m.m_ScatterEffects[2], 4},
    };
    for (const auto& [effect, reel] : cases) {
        const engine::Vec2 at = effect->position() - m.m_Layout.window.origin();
        EXPECT_FLOAT_EQ(at.x, 157 * (reel + 0.5f)) << reel;
        EXPECT_FLOAT_EQ(at.y, 231) << reel;
    }
}

// As each reel stops, the scatters' highlights light on reels 1, 3 and 5 once they hold one, two and three
// scatters, the tridents' on reels 2, 3 and 4 for one, two and three tridents, each with its effect and
// sound; reel 1's and reel 2's go dark as reel 3 stops without a second, their effects playing on. All go
// as the result shows.
TEST_F(VirerozeDeviviz, TheLandingHighlightsLightAsTheReelsStop) {
    // Scatter highlights, trident highlights, scatter effects, trident effects, after each reel's stop.
    const std::pair<slot::Stops, std::array<const char*, kReels>> cases[]{
        {kThreeScatters,
         {"Sss ttt Eee fff", "Sss ttt Eee fff", "SSs ttt EEe fff", "SSs ttt EEe fff", "SSS ttt EEE fff"}},
        {{10, 0, 0, 0, 0},
         {"Sss ttt Eee fff", "Sss ttt Eee fff", "sss ttt Eee fff", "sss ttt Eee fff", "sss ttt Eee fff"}},
        {kThreeTridents,
         {"sss ttt eee fff", "sss Ttt eee Fff", "sss TTt eee FFf", "sss TTT eee FFF", "sss TTT eee FFF"}},
        {{0, 15, 0, 0, 0},
         {"sss ttt eee fff", "sss Ttt eee Fff", "sss ttt eee Fff", "sss ttt eee Fff", "sss ttt eee Fff"}},
    };
    const auto lit = [&] {
        std::string shown;
        const CVirerozeDeviviz& m = machine();
        for (const engine::Node* node : m.m_ScatterHighlights) shown += node->isVisible() ? 'S' : 's';
        for (const engine::Node* node : m.m_TridentHighlights) shown += node->isVisible() ? 'T' : 't';
        for (const engine::Node* node : m.m_ScatterEffects) shown += node->isVisible() ? 'E' : 'e';
        for (const engine::Node* node : m.m_TridentEffects) shown += node->isVisible() ? 'F' : 'f';
        return shown;
    };
    for (const auto& [stops, after] : cases) {
        SCOPED_TRACE(testing::PrintToString(stops));
        forceStops(stops);
        startSpin();
        for (int stopped = 1; stopped <= kReels; ++stopped) {
            framesUntil([&] { return machine().m_MovingReelCount <= kReels - stopped; });
            std::string expected = after[stopped - 1];
            std::erase(expected, ' ');
            EXPECT_EQ(lit(), expected) << "reel " << stopped;
        }
        // The result shows in the first frame more than 50 ms after the stop, four frames on.
        const std::string landed = lit();
        step(3);
        EXPECT_EQ(lit(), landed);
        step(1);
        EXPECT_EQ(lit(), "sssttteeefff");
        playOut();
    }
}

// The sequence's first frame stills and dims the reels, lifts each trident off them onto the overlay where it
// stood, playing, and puts the trident tune on in place of the background music.
TEST_F(VirerozeDeviviz, TheSequenceLiftsTheTridentsOffTheDimmedReels) {
    forceStops(kThreeTridents);
    startSpin();
    framesUntil([&] { return machine().m_IsTridentMusic; });
    std::vector<engine::Vec2> onReels;
    for (const auto& node : machine().m_IconLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
        if (!icon || !icon->isVisible()) continue;
        EXPECT_EQ(icon->opacity(), icon->m_Id >= TridentX1 ? 150 : 50) << icon->m_Id;
        EXPECT_EQ(icon->runningActionCount(), 0) << icon->m_Id;
        if (icon->m_Id == Trident) onReels.push_back(icon->convertToWorldSpace({0, 0}));
    }
    std::vector<engine::Vec2> lifted;
    for (const auto& node : machine().m_OverlayLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
        if (!icon || icon->m_Id != Trident) continue;
        EXPECT_GT(icon->runningActionCount(), 0);
        lifted.push_back(icon->convertToWorldSpace({0, 0}));
    }
    ASSERT_EQ(onReels.size(), 3u);
    EXPECT_EQ(lifted, onReels);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/virerozedeviviz/sound/trident_BGM.mp3"));
    EXPECT_TRUE(core::sound().IsBackOn());
    playOut();
}

// The tridents gather on the window's middle line: each, on its own reel, stands where a trident of the
// fourth row is drawn, lowered by half a row, so that its cell is centred on the line.
TEST_F(VirerozeDeviviz, TheTridentsGatherCentredOnTheWindowsMiddleLine) {
    forceStops(kThreeTridents);
    startSpin();
    framesUntil([&] { return machine().m_IsTridentMusic; });
    // Their move ends as the stacks come, which hide them where they stand.
    framesUntil([&] { return machine().m_TridentWild[1] != std::array<int, kRows>{}; });
    const engine::Ref<engine::Node> scratch = engine::Node::create();
    int gathered = 0;
    for (const auto& node : machine().m_OverlayLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
        if (!icon || icon->m_Id != Trident) continue;
        ++gathered;
        const int reel = static_cast<int>(std::lround(icon->position().x / machine().m_Layout.pitch().x));
        CSlotIcon* drawn = machine().GetIconObjectByID(Trident, false, true);
        machine().reelIconSetting(*drawn, *scratch, {reel, 3});
        EXPECT_FLOAT_EQ(icon->position().x, drawn->position().x);
        EXPECT_FLOAT_EQ(icon->position().y, drawn->position().y - machine().m_Layout.cell.height / 2) << reel;
        EXPECT_FLOAT_EQ(icon->position().y, 192.5f) << reel;
        // Stopped as the stacks come, a lifted trident rests on the second picture of its sheet (the machine
        // counts from 0), where the reels' trident rests on the first.
        EXPECT_EQ(icon->frame()->name(), "bonus_02.png");
    }
    EXPECT_EQ(gathered, 3);
    playOut();
}

// The stacks form on the reels that take them, all from one height below the window's middle, the tall and
// the short alike.
TEST_F(VirerozeDeviviz, TheStacksFormFromOneLineWhateverTheirHeight) {
    const float bottom = machine().m_Layout.window.size().height / 2 - 130.5f;
    std::set<int> kinds;
    for (int tries = 0; tries < 20 && kinds.size() < 3; ++tries) {
        machine().m_OverlayLayer->removeAllChildren();
        machine().setTridentSymbol();
        int formed = 0;
        for (const auto& node : machine().m_OverlayLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
            if (!icon || !isTridentWild(icon->m_Id)) continue;
            ++formed;
            kinds.insert(icon->m_Id);
            const float x = icon->position().x + 13;
            EXPECT_NEAR(std::fmod(x, 157.f), 0, 0.01f) << icon->m_Id;
            EXPECT_FLOAT_EQ(icon->position().y, bottom) << icon->m_Id;
        }
        EXPECT_EQ(formed, 3);
    }
    EXPECT_EQ(kinds.size(), 3u);
    machine().cleanTridentWildIndexArr();
    machine().m_OverlayLayer->removeAllChildren();
}

// The stacks come two seconds after they formed, and slide two seconds to one end of their reel, two to the
// other and two to their rows: the first turn 120 frames after they came, their rest 360.
TEST_F(VirerozeDeviviz, TheStacksSlideTwoSecondsAStep) {
    forceStops(kThreeTridents);
    startSpin();
    framesUntil([&] { return machine().m_TridentWild[1] != std::array<int, kRows>{}; });
    // The reels' stacks, which stand on their reels' left edges, where the forming ones stood 13 further
    // left.
    const auto sliding = [&] {
        std::vector<const CSlotIcon*> stacks;
        for (const auto& node : machine().m_OverlayLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
            if (icon && icon->isVisible() && isTridentWild(icon->m_Id) && icon->runningActionCount() > 0 &&
                std::fmod(icon->position().x, 157.f) == 0)
                stacks.push_back(icon);
        }
        return stacks;
    };
    EXPECT_EQ(framesUntil([&] { return !sliding().empty(); }), 120);
    const std::vector<const CSlotIcon*> stacks = sliding();
    ASSERT_EQ(stacks.size(), 3u);
    const CSlotIcon& first = *stacks.front();
    const int reel = static_cast<int>(std::lround(first.position().x / machine().m_Layout.pitch().x));
    const float turn = machine().setTridentEndIconY(first.m_Id, reel, false);
    EXPECT_EQ(framesUntil([&] { return first.position().y == turn; }), 120);
    EXPECT_EQ(120 + framesUntil([&] { return sliding().empty(); }), 360);
    playOut();
}

// The tall symbol landing with its top above the window still shows its lower part in the top rows.
TEST_F(VirerozeDeviviz, ATallSymbolCutByTheTopOfTheWindowStaysInSight) {
    forceStops(stopsWithTheTallSymbolCutAtTheTop());
    spin();
    ASSERT_TRUE(machine().IsAtRest());
    int reelsWithTheTallSymbol = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        reelsWithTheTallSymbol += std::ranges::any_of(machine().m_PreviousWindow[reel], isHigh);
    }
    int tallPictures = 0;
    for (const auto& child : machine().m_IconLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
        tallPictures += icon && isHigh(icon->m_Id) && icon->isVisible();
    }
    EXPECT_GE(reelsWithTheTallSymbol, 1);
    EXPECT_EQ(tallPictures, reelsWithTheTallSymbol);
}

// A tall symbol whose top a trident stack covers still wins by the cells below it; the cells under the stack
// win for the stack alone.
TEST_F(VirerozeDeviviz, ATallSymbolPartlyUnderATridentWinsByItsCellsInSight) {
    spin();
    constexpr int kReel = 2;
    constexpr int kWholeInSight = 59;  // the tall symbol fills the window, its bottom on row 0
    CVirerozeDeviviz& m = machine();
    m.m_ReelPos[kReel] = kWholeInSight;
    for (int row = 3; row < kRows; ++row) m.m_TridentWild[kReel][row] = TridentX3;
    const struct {
        int hitRow;
        bool wins;
    } kCases[]{{0, true}, {2, true}, {4, false}};
    for (const auto& [hitRow, wins] : kCases) {
        m.m_HitList = {{kReel, hitRow}};
        m.m_LinePayout = 1;
        m.LastDisplayReel();
        ASSERT_EQ(m.m_PreviousWindow[kReel][0], HighBottom);
        ASSERT_EQ(m.m_PreviousWindow[kReel][kRows - 1], HighTop);
        int tall = 0;
        for (const auto& child : m.m_IconLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (!icon || !isHigh(icon->m_Id) || !icon->isVisible() ||
                static_cast<int>(icon->position().x / m.m_Layout.pitch().x) != kReel)
                continue;
            ++tall;
            EXPECT_EQ(icon->m_IsAnimating, wins) << hitRow;
        }
        EXPECT_EQ(tall, 1) << hitRow;
    }
    m.m_HitList.clear();
    m.m_LinePayout = 0;
    m.cleanTridentWildIndexArr();
}

// The next spin starts from the picture that stood, though the outcome moved the reels at its first step, and
// the tall symbol cut by the top of the window comes down whole as the reel runs.
TEST_F(VirerozeDeviviz, ASpinRunsOnFromThePictureThatStood) {
    const slot::Stops stops = stopsWithTheTallSymbolCutAtTheTop();
    forceStops(stops);
    spin();
    const auto before = machine().m_PreviousWindow;
    forceStops({50, 60, 70, 80, 90});
    startSpin();
    const CVirerozeDeviviz& m = machine();
    playUntil([&] { return m.m_IsOutcomeFixed; });
    ASSERT_NE(m.m_ReelPos, stops);
    const slot::Stops start = m.m_StartPositions;
    EXPECT_EQ(start, m.m_ReelPos);
    // Until the first reel has run its twelve positions, the window of each reel stands at its start, and
    // reel 2's tall symbol goes on above it.
    std::set<int> moved;
    while (m.m_StepsLeft >= m.m_SpinSteps - 12) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row)
                ASSERT_EQ(m.m_ReelArray.at(reel, start[reel] + row), before[reel][row]) << reel << row;
        }
        for (int part = HighBottom - 2; part >= HighTop; --part)
            ASSERT_EQ(m.m_ReelArray.at(1, start[1] + kRows + HighBottom - 2 - part), part);
        moved.insert(slot::wrap(m.m_ReelPos[1] - start[1], kStripLength));
        step();
    }
    EXPECT_TRUE(moved.contains(4));  // the top part has come into the window
    playOut();
    for (int row = 0; row < kRows; ++row) EXPECT_EQ(m.m_PreviousWindow[1][row], kBaseStrips[1][60 + row]);
}

// The respin's hold sets the reels back by its steps, and the picture that stood goes back with them: the
// frame in which the hold begins draws the window of the spin before, as each frame of the wind-up did.
TEST_F(VirerozeDeviviz, TheRespinsHoldKeepsThePictureThatStood) {
    const CVirerozeDeviviz& m = machine();
    forceStops(kThreeTridents);
    startSpin();
    playUntil([&] { return m.m_IsSpecialMode && m.m_SpinState == slot::SpinState::Spinning; });
    const auto before = m.m_PreviousWindow;
    for (bool held = false; !held; step()) {
        held = m.m_HoldSteps > 0;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row)
                ASSERT_EQ(m.m_Window[reel][row], before[reel][row]) << reel << row << " held " << held;
        }
    }
    playOut();
    expectBooksAgree();
}

// What the overlay holds goes as a spin begins its steps: one that auto-play starts at the end of a frame
// keeps it until the next.
TEST_F(VirerozeDeviviz, TheOverlayEmptiesInTheFirstFrameOfASpinsSteps) {
    spin();
    machine().m_OverlayLayer->addChild(engine::Sprite::create());
    machine().m_IsAuto = true;
    framesUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; });
    EXPECT_EQ(machine().m_OverlayLayer->childCount(), 1);
    step();
    EXPECT_EQ(machine().m_OverlayLayer->childCount(), 0);
    machine().m_IsAuto = false;
    playOut();
}

// The lines run through points of their own: left of the window, on each reel a little off its middle, and
// right of it, at the middle of each row.
TEST_F(VirerozeDeviviz, WinLinesRunThroughTheirOwnPoints) {
    using P = slot::LinePoint;
    const std::pair<int, slot::LinePath> cases[]{
        {0, {P{95, 515}, P{185, 515}, P{340, 515}, P{485, 515}, P{630, 515}, P{775, 515}, P{865, 515}}},
        {3, {P{95, 515}, P{185, 515}, P{340, 438}, P{485, 361}, P{630, 438}, P{775, 515}, P{865, 515}}},
        {20, {P{95, 207}, P{185, 207}, P{340, 130}, P{485, 207}, P{630, 130}, P{775, 207}, P{865, 207}}},
    };
    ASSERT_NE(machine().m_WinLineDrawer, nullptr);
    EXPECT_EQ(machine().m_WinLineDrawer->m_LineWidth, 3);
    for (const auto& [line, points] : cases) EXPECT_EQ(machine().m_WinLineDrawer->path(line), points) << line;
}

TEST_F(VirerozeDeviviz, MaxBetRaisesTheBetAndSpins) {
    const Money raised = maxLineBet(machine().m_LineBet, machine().m_RoomBaseBet, 20'000);
    tap(machine().m_MaxBetButton);
    EXPECT_EQ(machine().m_LineBet, raised);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().bet, raised * 50);
}

// The max-bet button's glows: one at each side of the reels, the right one mirrored, and one over the bets.
TEST_F(VirerozeDeviviz, TheMaxBetGlowsStandAtTheirPoints) {
    tap(machine().m_MaxBetButton);
    for (int frame = 0; frame < 6; ++frame) step();
    screenshot("virerozedeviviz-max-bet");
    const std::tuple<int, engine::Vec2, float> cases[]{
        {0, {60, 280}, 1}, {1, {slot::kScreen.width - 60, 280}, -1}, {2, {185, 50}, 1}};
    for (const auto& [index, at, scaleX] : cases) {
        const CObjectSlot* glow = machine().m_MaxBetEffects[index];
        ASSERT_NE(glow, nullptr) << index;
        EXPECT_EQ(glow->parent()->toWorld().apply(glow->position()), at) << index;
        EXPECT_EQ(glow->scaleX(), scaleX) << index;
    }
    playOut();
}

// The button never greys: through a spin and an auto-play run it stands as it does at rest, and its own waits
// turn the tap away.
TEST_F(VirerozeDeviviz, MaxBetKeepsItsLookWhileItRefuses) {
    startSpin();
    const Money lineBet = machine().m_LineBet;
    EXPECT_TRUE(machine().m_MaxBetButton->isEnabled());
    tap(machine().m_MaxBetButton);
    EXPECT_EQ(machine().m_LineBet, lineBet);
    playOut();
    tap(machine().m_AutoButton);
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; });
    EXPECT_TRUE(machine().m_MaxBetButton->isEnabled());
    tap(machine().m_MaxBetButton);
    EXPECT_EQ(machine().m_LineBet, lineBet);
}

// The won lines stand beneath what plays over the reels at their depth: the landing highlights and the
// max-bet glow, which come later.
TEST_F(VirerozeDeviviz, TheLandingAndMaxBetEffectsStandOverTheWonLines) {
    tap(machine().m_MaxBetButton);
    playOut();
    const auto children = machine().m_MachineLayer->children();
    const auto place = [&](const engine::Node* node) {
        return std::ranges::find(children, node, [](const auto& child) { return child.get(); }) -
               children.begin();
    };
    const auto lines = place(machine().m_WinLineDrawer);
    ASSERT_LT(lines, std::ssize(children));
    for (const engine::Node* effect : {static_cast<const engine::Node*>(machine().m_ScatterEffects[0]),
                                       static_cast<const engine::Node*>(machine().m_TridentEffects[2]),
                                       static_cast<const engine::Node*>(machine().m_MaxBetEffects[0]),
                                       static_cast<const engine::Node*>(machine().m_MaxBetEffects[2])}) {
        ASSERT_LT(place(effect), std::ssize(children));
        EXPECT_GT(place(effect), lines);
    }
}

// The tridents' landing highlights and effects come first, so that on the middle reel, which has both, the
// scatter's stand over them.
TEST_F(VirerozeDeviviz, TheScattersLandingHighlightsStandOverTheTridents) {
    for (int index = 0; index < 3; ++index) {
        for (int trident = 0; trident < 3; ++trident) {
            EXPECT_TRUE(test::drawnOver(*machine().m_ScatterHighlights[index],
                                        *machine().m_TridentHighlights[trident]));
            EXPECT_TRUE(
                test::drawnOver(*machine().m_ScatterEffects[index], *machine().m_TridentEffects[trident]));
        }
    }
}

// The big win's coins play over the whole machine, the win counter and the panels included.
TEST_F(VirerozeDeviviz, TheBigWinsCoinsStandOverTheWholeMachine) {
    machine().playBigwinEffect();
    for (const CObjectSlot* coin : machine().m_Coins) {
        ASSERT_NE(coin, nullptr);
        EXPECT_TRUE(coin->isVisible());
        EXPECT_EQ(coin->parent(), &machine());
        EXPECT_EQ(coin->zOrder(), 12);
        EXPECT_TRUE(test::drawnOver(*coin, *machine().m_WinCounter));
        EXPECT_TRUE(test::drawnOver(*coin, *machine().m_MaxBetButton));
    }
    EXPECT_EQ(machine().m_Coins[0]->position(), (engine::Vec2{190, 192}));
    EXPECT_EQ(machine().m_Coins[1]->position(), (engine::Vec2{slot::kScreen.width - 190, 192}));
    machine().stopBigwinEffect();
}

// At rest the scatter shows the second picture of its sheet, the other symbols their first.
TEST_F(VirerozeDeviviz, TheScatterStandsOnItsSecondPicture) {
    EXPECT_EQ(machine().GetIconObjectByID(Scatter, false, true)->frame()->name(), "CIcon_scatter_02.png");
    EXPECT_EQ(machine().GetIconObjectByID(Jackpot, false, true)->frame()->name(), "jackpot_01.png");
    EXPECT_EQ(machine().GetIconObjectByID(Trident, false, true)->frame()->name(), "bonus_01.png");
}

// A tap while the reels turn hurries them only where a tap at rest would start a spin: not within a second of
// the last stop, which the max-bet button's spin doesn't wait for.
TEST_F(VirerozeDeviviz, ATapInASpinWithinASecondOfTheLastStopLeavesItsPace) {
    forceWhere(
        [](const slot::Window& window) {
            return isPlainWin(window) &&
                   slot::evaluateLines(paid(window), slot::kLines50, kLineRules, kLinePays).empty();
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_SpinState != slot::SpinState::Spinning; });
    tap(machine().m_MaxBetButton);
    ASSERT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    tap(machine().m_SpinButton);
    EXPECT_FALSE(machine().m_IsFastSpin);
    wait(1.1f);
    ASSERT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    tap(machine().m_SpinButton);
    EXPECT_TRUE(machine().m_IsFastSpin);
}

const slot::Title& everyWinIsBig() {
    static slot::Title title = virerozedeviviz::title();
    title.quirks.bigWinBets = 0;
    return title;
}

// A jackpot that comes with a big win shows the jackpot, credits the line win as well and frees the machine.
class VirerozeDevivizBigWins : public test::Machine<CVirerozeDeviviz, everyWinIsBig> {};

TEST_F(VirerozeDevivizBigWins, AJackpotWithABigWinIsPaidInFull) {
    forceStops(kJackpotAcross);
    startSpin();
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
    EXPECT_GT(traces[0].lineWin, 0);
    EXPECT_EQ(account().won, traces[0].lineWin + jackpot);
    EXPECT_FALSE(machine().m_IsBigHitMission);
    EXPECT_TRUE(machine().IsAtRest());
    spin();
    EXPECT_EQ(traces.size(), 2);
}

// The rest after a big win counts from the count's end: a popup held past it leaves the machine free as it
// closes.
TEST_F(VirerozeDeviviz, APopupHeldLongLeavesTheMachineFreeAsItCloses) {
    forceWhere(
        [](const slot::Window& drawn) {
            const Money lineBets =
                slot::evaluateLines(paid(drawn), slot::kLines50, kLineRules, kLinePays).total();
            return isPlainWin(drawn) && lineBets >= slot::kBigWinBets * std::ssize(slot::kLines50);
        },
        kRows);
    startSpin();
    const auto isBigWinOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    ASSERT_TRUE(waitUntil(isBigWinOpen, 20));
    wait(5);
    ASSERT_TRUE(isBigWinOpen());
    playUntil([&] { return !isBigWinOpen(); });
    EXPECT_LE(framesUntil([&] { return machine().IsAtRest(); }), 2);
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
}

// The wheels' prize counted, the bonus's frame counter grows from 401, or from 201 after a big win, to 801,
// from the frame that counts the last chips on: the congratulation goes 399 frames after that one, or 599,
// whether or not the big win's popup still stands.
template <const slot::Title& (*kTitle)()>
class VirerozeDevivizWheelEnd : public test::Machine<CVirerozeDeviviz, kTitle> {
protected:
    int congratulationFramesAfterTheCount() {
        this->forceStops(kThreeScatters);
        this->startSpin();
        // Frame by frame from within the count, whose end the player's moves would otherwise step past.
        this->playUntil(
            [&] { return this->machine().m_BonusStage == 104 && this->machine().m_CountUp.running(); });
        this->framesUntil([&] { return !this->machine().m_CountUp.running(); });
        const int frames = this->framesUntil([&] { return this->machine().m_Congratulations == nullptr; });
        this->playOut();
        return frames;
    }
};
using VirerozeDevivizPlainWheelEnd = VirerozeDevivizWheelEnd<title>;
using VirerozeDevivizBigWheelEnd = VirerozeDevivizWheelEnd<everyWinIsBig>;

TEST_F(VirerozeDevivizPlainWheelEnd, TheCongratulationStands400FramesFromTheCountsLast) {
    EXPECT_EQ(congratulationFramesAfterTheCount(), 399);
}

TEST_F(VirerozeDevivizBigWheelEnd, TheCongratulationStands600FramesFromABigWinsCountsLast) {
    EXPECT_EQ(congratulationFramesAfterTheCount(), 599);
}

// The wheel bonus is last seen on its congratulation: once that has gone the screen is the base game's.
TEST_F(VirerozeDevivizPlainWheelEnd, TheWheelBonusShowsUntilItsCongratulationHasGone) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_Congratulations != nullptr; });
    EXPECT_EQ(machine().ShownFeature(), "wheel_bonus");
    playUntil([&] { return machine().ShownFeature() == slot::Room::kBaseGame; });
    EXPECT_EQ(machine().CurrentFeature(), "wheel_bonus");
    EXPECT_EQ(machine().m_Congratulations, nullptr);
    playOut();
}

TEST_F(VirerozeDevivizBigWins, ABigWinShowsItsPopupAndIsPaidOnce) {
    forceStops({50, 60, 70, 80, 90});
    startSpin();
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, traces[0].lineWin);
    EXPECT_EQ(featureCount("big_win"), traces[0].lineWin > 0 ? 1 : 0);
    EXPECT_TRUE(machine().IsAtRest());
}

// The win stays owed to the shown balance, which the spin button and the features wait for, until it is
// credited 1.5 s into the big win's popup.
TEST_F(VirerozeDeviviz, ABigWinIsOwedToTheBalanceUntilItsCredit) {
    forceWhere(
        [](const slot::Window& drawn) {
            const slot::LineWins wins =
                slot::evaluateLines(paid(drawn), slot::kLines50, kLineRules, kLinePays);
            return isPlainWin(drawn) &&
                   wins.pay() + wins.extra() >= slot::kBigWinBets * std::ssize(slot::kLines50);
        },
        kRows);
    startSpin();
    framesUntil([&] { return machine().CheckPopupList(); });
    ASSERT_EQ(featureCount("big_win"), 1);
    EXPECT_TRUE(machine().m_IsBonusPaid);
    EXPECT_NEAR(framesUntil([&] { return !machine().m_IsBonusPaid; }), 1.5 * engine::kFramesPerSecond, 1);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, traces[0].lineWin);
}

// The total shows three seconds after the last wheel's line bet and grows for one; the exit's first step
// comes on the frame after it has grown, as the frame step sees the end of the bonus, and the
// congratulation on the next. The prize is paid 100 frames after that, and its first chips show in the
// frame after the payment, as a frame's count comes before the exit's step.
TEST_F(VirerozeDeviviz, TheWheelBonusEndsTheFrameAfterItsTotalHasGrown) {
    forceStops(kThreeScatters);
    startSpin();
    while (machine().m_WheelsDone < 3) step();
    EXPECT_EQ(framesUntil([&] { return machine().m_WheelTotal != nullptr; }), 30 + 180);
    EXPECT_EQ(framesUntil([&] { return machine().m_WheelTotal->scale() >= 0.6f; }), 60);
    EXPECT_LT(machine().m_BonusStage, 102);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusStage == 102; }), 1);
    EXPECT_EQ(framesUntil([&] { return machine().m_Congratulations != nullptr; }), 1);
    EXPECT_EQ(framesUntil([&] { return machine().m_IsBonusPaid; }), 100);
    EXPECT_EQ(machine().m_CountedWin, 0);
    EXPECT_EQ(framesUntil([&] { return machine().m_CountedWin > 0; }), 1);
}

// The opening plays at 1.2 times its size at the screen's middle, 310 up, and the rock stands 40 below the
// screen's middle. The line bets gather at the
// middle, 100 below half the screen's height, and the wheels' total comes 10 right of there, its digits 10
// closer and its comma 13.
TEST_F(VirerozeDeviviz, TheOpeningTheLineBetsAndTheTotalStandInTheirPlaces) {
    const float w = slot::kScreen.width;
    const float h = slot::kScreen.height;
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] { return machine().m_Opening != nullptr; });
    EXPECT_EQ(machine().m_Opening->position(), (engine::Vec2{w / 2, 310}));
    EXPECT_FLOAT_EQ(machine().m_Opening->scale(), 1.2f);
    framesUntil([&] { return machine().m_Rock != nullptr; });
    EXPECT_EQ(machine().m_Rock->position(), (engine::Vec2{w / 2, h / 2 - 40}));
    while (machine().m_WheelsDone < 3) step();
    framesUntil([&] { return machine().m_WheelTotal != nullptr; });
    // Where a counter of the same amount and size stands when it is placed there.
    const auto holder = engine::Node::create();
    CVMMoneyObject* there = machine().AddNumber(*holder, "bonus_linebet_num", {w / 2 + 10, h / 2 - 100});
    there->setNormalGap(-10);
    there->setCommaGap(-13);
    there->MakeMoneySprite(machine().m_WheelTotal->value());
    there->setScale(0.1f);
    EXPECT_EQ(machine().m_WheelTotal->position(), there->position());
    EXPECT_EQ(machine().m_WheelTotal->contentSize(), there->contentSize());
    wait(1);
    for (const engine::Sprite* lineBet : machine().m_WheelLineBets)
        EXPECT_EQ(lineBet->position(), (engine::Vec2{w / 2, h / 2 - 100}));
}

// The win counter's digits stand on y 80 about 23 right of the screen's middle, the wheel prize's on y 220
// about 20 right of it. Both keep their pictures' spacing.
TEST_F(VirerozeDeviviz, TheWinAndPrizeCountersStandInTheirPlaces) {
    const float w = slot::kScreen.width;
    const auto holder = engine::Node::create();
    const std::pair<CVMMoneyObject*, CVMMoneyObject*> kCounters[]{
        {machine().m_WinCounter, machine().AddNumber(*holder, machine().m_PayoutFont, {w / 2 + 23, 80})},
        {machine().m_BonusPayout, machine().AddNumber(*holder, "bonus_payout_num", {w / 2 + 20, 220})},
    };
    for (const auto& [counter, there] : kCounters) {
        for (const Money amount : {Money{8'800}, Money{1'250'000}}) {
            counter->MakeMoneySprite(amount);
            there->MakeMoneySprite(amount);
            EXPECT_EQ(counter->position(), there->position()) << amount;
            EXPECT_EQ(counter->rowWidth(), there->rowWidth()) << amount;
        }
    }
}

TEST_F(VirerozeDeviviz, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_THAT(pages[0], Contains("5 - JackPot"));
    // The jackpot symbol's and the wilds' pays, the trident wilds' as well, and nine symbols of one page.
    EXPECT_EQ(pages[0].size(), 2 * 4);
    EXPECT_EQ(pages[1].size(), 4);
    EXPECT_EQ(pages[4].size(), 4 + 3 + 7 * 3);
}

// Five jackpot symbols on a line that pays nothing else: the jackpot's popup opens with the result display,
// in the first frame more than 50 ms after the stop, before the line is drawn.
TEST_F(VirerozeDeviviz, AJackpotWithoutALineWinOpensWithTheResultDisplay) {
    forceStops(kJackpotAlone);
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    ASSERT_EQ(machine().m_LinePayout, 0);
    ASSERT_TRUE(machine().m_IsJackpotWin);
    int frames = 0;
    for (; !ui::popupManager().IsExistPopup() && frames < 60; ++frames) step();
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(machine().m_LinesShown, 0);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(soundFrames(finished[0], "line_hit.mp3").size(), 1u);
}

// Opened into a granted event of one spin: the trident respin in the base game is reported as an ordinary
// spin of the event, as the spin that brought it is.
class VirerozeDevivizEvent : public VirerozeDeviviz, protected test::EventPorts {
protected:
    void SetUp() override {
        grant(server(), title().gameType, 1'000, 1);
        open(title());
    }
};

TEST_F(VirerozeDevivizEvent, ABaseGamesTridentRespinIsReportedAsAnOrdinarySpin) {
    forceStops(kThreeTridents);
    forceStops({20, 40, 60, 80, 100});
    expectPlayedAsOrdinaryEventSpins(2);
}

// The event's badge gives way to the wheels and comes back as the bonus ends while the event has spins left;
// a spent event's stays away, to end at the next spin.
class VirerozeDevivizEventBadge : public VirerozeDeviviz, protected test::EventPorts {
protected:
    void SetUp() override {}

    bool badgeShownAsTheBonusEnds(int eventSpins) {
        grant(server(), title().gameType, 1'000, eventSpins);
        open(title());
        EXPECT_NE(machine().m_SuperFreeSpinBadge, nullptr);
        if (!machine().m_SuperFreeSpinBadge) return false;
        forceStops(kThreeScatters);
        playUntil([&] { return machine().m_IsBonusMode; });
        EXPECT_FALSE(machine().m_SuperFreeSpinBadge->isVisible());
        playUntil([&] { return !machine().m_IsBonusMode; });
        return machine().m_SuperFreeSpinBadge->isVisible();
    }
};

TEST_F(VirerozeDevivizEventBadge, WithASpinLeftComesBackAsTheBonusEnds) {
    EXPECT_TRUE(badgeShownAsTheBonusEnds(2));
    playOut();
    expectBooksAgree();
}

TEST_F(VirerozeDevivizEventBadge, SpentStaysAwayAfterTheBonus) {
    EXPECT_FALSE(badgeShownAsTheBonusEnds(1));
    EXPECT_FALSE(eventBadgeShownUntilItEnds());
    playOut();
    expectBooksAgree();
    EXPECT_EQ(results.size(), 1);
}

}  // namespace
}  // namespace virerozedeviviz
