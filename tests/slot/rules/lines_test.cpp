#include "slot/rules/lines.h"

#include <gmock/gmock.h>

#include "slot/rules/held.h"
#include "slot/rules/multi_wild.h"
#include "slot/rules/stacked.h"
#include "slot/rules/strips.h"

namespace slot {
namespace {

enum Symbol { Gem = 1, Scatter, High, Low, HighTwin = 30, W = 100, W2 = 102, W3 };

constexpr PayTable kPays{
    {Gem, {1, 20, 60, 0}}, {W, {1, 18, 54, 180}}, {High, {0, 18, 36, 120}}, {Low, {0, 1, 3, 10}}};
constexpr LineRules kRules{
    .wilds = {W, W2, W3},
    .stoppers = Scatter,
    .family = [](int symbol) -> int { return symbol == HighTwin ? High : std::min<int>(symbol, W); },
    .multiplier = [](int symbol) { return symbol > W ? symbol - W : 0; }};

template <class Field, class Value>
constexpr LineRules with(Field LineRules::*field, Value value) {
    LineRules rules = kRules;
    rules.*field = value;
    return rules;
}

// Leading wilds keep their price over jackpot symbols from a run of `from` on.
constexpr LineRules keptFrom(int from) {
    LineRules rules = with(&LineRules::wildKeepsPrice, Gem);
    rules.wildPriceFrom = from;
    return rules;
}

constexpr int multipleOf(int symbol) { return symbol > 200 ? symbol % 100 : 0; }

constexpr LineRules wildsFrom(int first) {
    LineRules rules = kRules;
    rules.wildsFrom = first;
    rules.family = [](int symbol) { return symbol >= 200 ? int{W} : symbol; };
    rules.multiplier = multipleOf;
    return rules;
}

constexpr LineRules withStops(LineRules rules, int from) {
    rules.stopsFrom = from;
    return rules;
}

TEST(Lines, PayTheBetterReading) {
    const struct {
        PayLine line;
        slot::Run expected;
        LineRules rules = kRules;
    } cases[]{
        {{High, W, HighTwin, Low, High}, {High, 3, 1, 18}},
        {{W, W, Low, Low, Low}, {Low, 5, 1, 10}},
        {{W, W, W, Low, Low}, {W, 3, 1, 18}},
        {{W, W, Scatter, High, High}, {W, 2, 1, 1}},
        {{Scatter, W, W, W, W}, {Scatter, 1, 1, 0}},
        {{High, W, Scatter, High, High}, {High, 2, 1, 0}},
        {{W2, W3, High, High, Low}, {High, 4, 5, 36}},
        {{W2, W3, High, High, Low}, {High, 4, 6, 36}, with(&LineRules::stacking, Stacking::Multiply)},
        // A multiplier beyond the wild run lifts only the substituted reading.
        {{W, W, W, Low, W3}, {Low, 5, 3, 10}},
        {{W, W, W, Low, W3}, {W, 3, 1, 18}, with(&LineRules::compare, Compare::Plain)},
        // Or the multipliers only choose the reading, which then pays plainly.
        {{W, W, W, Low, W3}, {Low, 5, 1, 10}, with(&LineRules::multipliersPay, false)},
        {{W2, Low, Low, High, High}, {Low, 3, 1, 1}, with(&LineRules::multipliersPay, false)},
        {{W, W, W, Low, Low}, {Low, 5, 1, 10}, with(&LineRules::wildRun, WildRun::None)},
        {{W, W, W2, Low, Gem}, {Low, 4, 2, 3}, with(&LineRules::wildRun, WildRun::SameWild)},
        {{Gem, W, W, W, Gem}, {Gem, 4, 1, 60}, with(&LineRules::wildRun, WildRun::AfterFirst)},
        {{Gem, Gem, W, Gem, Gem}, {Gem, 2, 1, 1}, with(&LineRules::naturals, Gem)},
        {{W, Gem, Gem, Gem, Gem}, {W, 1, 1, 0}, with(&LineRules::naturals, Gem)},
        // Leading wilds run on over jackpot symbols and keep the wilds' price.
        {{W, Gem, Gem, Gem, Gem}, {W, 5, 1, 180}, with(&LineRules::wildKeepsPrice, Gem)},
        {{W, W, Gem, Low, Gem}, {W, 3, 1, 18}, with(&LineRules::wildKeepsPrice, Gem)},
        {{W, Low, Low, Low, Gem}, {Low, 4, 1, 3}, with(&LineRules::wildKeepsPrice, Gem)},
        // Shorter runs are priced as the jackpot symbol; multipliers count either way.
        {{W, Gem, Gem, Low, Low}, {W, 3, 1, 18}, keptFrom(3)},
        {{W, Gem, Low, Low, Low}, {Gem, 2, 1, 1}, keptFrom(3)},
        {{W, Gem, Gem, Low, Low}, {Gem, 3, 1, 20}, keptFrom(4)},
        {{W2, Gem, W3, Gem, Low}, {W, 4, 5, 54}, keptFrom(4)},
        {{W2, W, Gem, Low, Low}, {Gem, 3, 2, 20}, keptFrom(4)},
        // Wilds by range, as where each wild's id carries its colour and multiplier; the multipliers add up.
        {{W, 205, 303, Low, Low}, {W, 3, 8, 18}, wildsFrom(200)},
        {{202, 303, 205, High, Low}, {High, 4, 10, 36}, wildsFrom(200)},
        {{High, 950, High, Low, Low}, {High, 1, 1, 0}, withStops(wildsFrom(200), 900)},
        // From the threshold on, ids end a run as a stopper does, and start none.
        {{High, W, 900, High, High}, {High, 2, 1, 0}, with(&LineRules::stopsFrom, 900)},
        {{W, W, 901, Low, Low}, {W, 2, 1, 1}, with(&LineRules::stopsFrom, 900)},
        {{950, W, W, W, W}, {950, 1, 1, 0}, with(&LineRules::stopsFrom, 900)},
        // A line's first cell may be left out of its multiplier.
        {{W3, W2, Low, Low, Low}, {Low, 5, 2, 10}, with(&LineRules::firstMultiplies, false)},
        {{W3, Low, Low, W2, Low}, {Low, 5, 2, 10}, with(&LineRules::firstMultiplies, false)},
    };
    for (const auto& [line, expected, rules] : cases) {
        EXPECT_EQ(evaluateLine(line, rules, kPays), expected) << testing::PrintToString(line);
    }
}

// A machine's own lists decide in place of the sets: here W2 is no wild, High ends a run, and only W2
// would multiply.
TEST(Lines, AMachinesOwnListsDecideWhatIsWildWhatEndsARunAndWhatMultiplies) {
    const LineRules listed = byLists(
        kRules, [](int symbol) { return symbol == W || symbol == W3; },
        [](int symbol) { return symbol == Scatter || symbol == High; },
        [](int symbol) { return symbol == W2; });
    const struct {
        PayLine line;
        slot::Run bySets;
        slot::Run byLists;
    } cases[]{
        {{W2, Low, Low, Low, Low}, {Low, 5, 2, 10}, {W, 1, 2, 0}},
        {{High, High, High, Low, Low}, {High, 3, 1, 18}, {High, 1, 1, 0}},
        {{Low, W3, Low, Low, Low}, {Low, 5, 3, 10}, {Low, 5, 1, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(evaluateLine(c.line, kRules, kPays), c.bySets) << testing::PrintToString(c.line);
        EXPECT_EQ(evaluateLine(c.line, listed, kPays), c.byLists) << testing::PrintToString(c.line);
    }
}

TEST(Lines, ATieGoesWhereTheRulesSay) {
    const auto flat = [](const slot::Run&, Line) { return Money{5}; };
    const PayLine line{W, W, Low, High, High};
    EXPECT_EQ(evaluateLine(line, kRules, flat).symbol, Low);
    EXPECT_EQ(evaluateLine(line, with(&LineRules::tie, Tie::Wilds), flat).symbol, W);
}

TEST(Lines, AWindowListsItsPayingLinesAndAJackpotLineThatPaysNothing) {
    const Window window = Window::fromRows({{High, W2, High, Low, Scatter},  //
                                            {Gem, Gem, Gem, Gem, Gem},
                                            {Low, High, Low, Low, Low}});
    const PayLines straight = std::span(kLines25).first(3);
    const LineWins wins = evaluateLines(window, straight, kRules, kPays);
    ASSERT_EQ(wins.size(), 2);
    EXPECT_EQ(wins.begin()[0].line, 0);
    EXPECT_EQ(wins.begin()[1].line, 1);
    EXPECT_EQ(wins.pay(), 18);
    EXPECT_EQ(wins.extra(), 18);
    EXPECT_TRUE(hasJackpotLine(window, straight, false));

    Window four = window;
    four[4][1] = W;
    EXPECT_FALSE(hasJackpotLine(four, straight, false));
    EXPECT_TRUE(hasJackpotLine(four, straight, true));
}

// Wilds before jackpot symbols keep the wilds' pay and never make a jackpot line.
TEST(Lines, AWildBeforeJackpotSymbolsIsNoJackpot) {
    const LineRules rules = with(&LineRules::wildKeepsPrice, Gem);
    const Window window = Window::fromRows({{Low, High, Low, High, Low},  //
                                            {W, Gem, Gem, Gem, Gem},
                                            {High, Low, High, Low, High}});
    const PayLines top = std::span(kLines25).first(1);  // the middle row
    const LineWins wins = evaluateLines(window, top, rules, kPays);
    ASSERT_EQ(wins.size(), 1);
    EXPECT_EQ(wins.begin()->symbol, W);
    EXPECT_EQ(wins.pay(), 180);
    EXPECT_FALSE(hasJackpotLine(window, top, false));
    EXPECT_FALSE(hasJackpotLine(window, top, true));
}

// Five natural jackpot symbols pay nothing on their line; five with wilds among them pay as priced, or as
// five of the symbol that the rules name; a shorter run is priced as ever.
TEST(Lines, AJackpotRunOfFivePaysOnlyWhereAWildCompletesIt) {
    constexpr PayTable pays{{Gem, {1, 20, 60, 90}}, {W, {1, 18, 54, 180}}, {Low, {0, 1, 3, 10}}};
    const LineRules rules = with(&LineRules::jackpotRun, Gem);
    LineRules asWilds = rules;
    asWilds.jackpotRunPaysAs = W;
    struct Case {
        PayLine line;
        Money plain, asWild;
    };
    const Case cases[]{
        {{Gem, Gem, Gem, Gem, Gem}, 0, 0},
        {{Gem, W, Gem, Gem, Gem}, 90, 180},
        {{W, Gem, Gem, Gem, Gem}, 90, 180},
        {{Gem, Gem, Gem, Gem, Low}, 60, 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluateLine(c.line, rules, pays).pay, c.plain) << testing::PrintToString(c.line);
        EXPECT_EQ(evaluateLine(c.line, asWilds, pays).pay, c.asWild) << testing::PrintToString(c.line);
    }
    EXPECT_EQ(evaluateLine(PayLine{Gem, Gem, Gem, Gem, Gem}, kRules, pays).pay, 90) << "without the rule";
}

TEST(Lines, AnAllWinsMultiplierComesOnTopOfTheLines) {
    EXPECT_EQ((AllWins{.lines = 100, .multiplier = 3}.total()), 300);
    EXPECT_EQ((AllWins{.lines = 100, .multiplier = 3}.extra()), 200);
    for (const int none : {0, 1}) EXPECT_EQ((AllWins{.lines = 100, .multiplier = none}.extra()), 0);
}

TEST(Lines, AMultipliedLinesExtraIsSharedOutAmongItsMultiplyingCells) {
    // On the top line three cells make High's 15 six times: 150 chips of extra, shared 37, 37 and 76. On the
    // middle line two make Low's 4 four times: 24 chips, 12 each.
    const Window window = Window::fromRows({{W2, High, W2, W2, Low},  //
                                            {Low, W2, W2, Low, Gem},
                                            {Gem, Low, Scatter, High, Low}});
    const PayLines lines = std::span(kLines25).first(2);
    const LineWins wins = evaluateLines(window, lines, kRules, [](const slot::Run& run, Line) {
        return Money{run.symbol == High ? 15 : run.symbol == Low ? 4 : 0};
    });
    const std::vector<CMultiWildInfo> cells = multiplierMoney(window, lines, wins, kRules, 2);
    std::vector<std::tuple<int, int, Money, std::vector<int>>> shares;
    for (const CMultiWildInfo& cell : cells)
        shares.emplace_back(cell.m_Reel, cell.m_Row, cell.m_TotalAward, cell.getHitBetLines());
    EXPECT_EQ(shares,
              (decltype(shares){
                  {0, 2, 37, {1}}, {1, 1, 12, {0}}, {2, 2, 37, {1}}, {2, 1, 12, {0}}, {3, 2, 76, {1}}}));
    const auto bottomUp = multiplierMoney(window, lines, wins, kRules, 2, RowOrder::BottomUp);
    EXPECT_EQ(bottomUp[2].m_Row, 1);
}

TEST(Lines, MultipliersThatAddUpGiveTheFirstCellOneLessAndTheOthersTheirOwn) {
    // The top line's High pays 15 x (2 + 2 + 2): the first W2 adds 15, the others 30 each, in chips at a
    // line bet of 1. The middle line's Low pays 4 x (3 + 2) by the cells' own factors: 8 and 8.
    const Window window = Window::fromRows({{W2, High, W2, W2, Low},  //
                                            {Low, W2, W2, Low, Gem},
                                            {Gem, Low, Scatter, High, Low}});
    const PayLines lines = std::span(kLines25).first(2);
    const auto price = [](const slot::Run& run, Line) {
        return Money{run.symbol == High ? 15 : run.symbol == Low ? 4 : 0};
    };
    const LineWins wins = evaluateLines(window, lines, kRules, price);
    const auto shares = [&](const CellFactor& factor) {
        std::vector<std::tuple<int, int, Money, std::vector<int>>> found;
        for (const CMultiWildInfo& cell :
             multiplierMoney(window, lines, wins, kRules, 1, RowOrder::TopDown, Split::Added, factor))
            found.emplace_back(cell.m_Reel, cell.m_Row, cell.m_TotalAward, cell.getHitBetLines());
        return found;
    };
    using Shares = std::vector<std::tuple<int, int, Money, std::vector<int>>>;
    EXPECT_EQ(shares({}),
              (Shares{{0, 2, 15, {1}}, {1, 1, 4, {0}}, {2, 2, 30, {1}}, {2, 1, 8, {0}}, {3, 2, 30, {1}}}));
    // A reel's own factor in place of the symbol's: 3 on the second reel.
    EXPECT_EQ(
        shares([&](Cell cell) { return kRules.multiplier(window[cell]) > 0 ? (cell.reel == 1 ? 3 : 2) : 0; }),
        (Shares{{0, 2, 15, {1}}, {1, 1, 8, {0}}, {2, 2, 30, {1}}, {2, 1, 8, {0}}, {3, 2, 30, {1}}}));
}

TEST(Held, HeldCellsStandOverTheWindowAndAWholeReelStandsStill) {
    const Window landed = Window::fromRows({{Low, High, Gem}, {Gem, Low, High}});
    HeldCells held;
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(held.over(landed), landed);
    held.hold({1, 0}, W2, 4);
    held.holdReel(2, landed);
    EXPECT_EQ(held.over(landed), Window::fromRows({{Low, High, Gem}, {Gem, W2, High}}));
    EXPECT_EQ(held[(Cell{1, 0})], (HeldCell{W2, 4}));
    EXPECT_EQ(held.cells(), (std::vector<Cell>{{1, 0}, {2, 0}, {2, 1}}));
    EXPECT_TRUE(held.holdsReel(2, 2));
    EXPECT_FALSE(held.holdsReel(1, 2));
    EXPECT_FALSE(held.holdsReel(0, 0));
    // The rows drawn just above and below the window are never held.
    EXPECT_FALSE(held.isHeld({2, -1}));
    EXPECT_FALSE(held.isHeld({2, kMaxRows}));
    held.release({1, 0});
    EXPECT_FALSE(held.isHeld({1, 0}));
    held.clear();
    EXPECT_TRUE(held.empty());
}

TEST(Strips, AStackedBlockTakesTheSymbolDrawnForTheSpin) {
    constexpr StackTable kTable{3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5};
    EXPECT_EQ(stackedFor(kTable, 4), 3);
    EXPECT_EQ(stackedFor(kTable, 25), 4);
    EXPECT_EQ(stackedFor(kTable, 39), 5);
    constexpr StripTable<2, 4> kStrips{{{9, 0, 0, 8}, {0, 7, 7, 0}}};
    EXPECT_EQ(withStacked(kStrips, 0, 4), (StripTable<2, 4>{{{9, 4, 4, 8}, {4, 7, 7, 4}}}));
}

TEST(Strips, WrapBothWaysAndFindAPicture) {
    constexpr StripTable<2, 5> kStored{{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 6}}};
    const Strips strips(readBackwards(kStored, 2));
    EXPECT_EQ(strips.window({0, 4}, 3), Window::fromRows({{1, 7}, {2, 8}, {3, 9}}));
    EXPECT_EQ(strips.at(0, -1), 4);
    EXPECT_EQ(strips.findStops(Window::fromRows({{3, 6}, {Strips::kAny, 6}})), (Stops{4, 2}));
    EXPECT_FALSE(strips.findStops(Window::fromRows({{1, 6}, {3, 6}})));
}

// Reels of three rows beside reels of four: only the cells on show are cut, counted, found and held.
TEST(Strips, AStaggeredWindowHasTheRowsOfEachReel) {
    constexpr StripTable<3, 5> kStrips{{{1, 2, 3, 4, 5}, {2, 2, 2, 2, 1}, {1, 1, 2, 2, 2}}};
    const Window shape(3, {3, 4, 3});
    EXPECT_EQ(shape.rows(), 4);
    EXPECT_EQ(shape.rowsOf(0), 3);
    EXPECT_EQ(shape.rowsOf(1), 4);
    EXPECT_TRUE(shape.shows({1, 3}));
    EXPECT_FALSE(shape.shows({2, 3}));
    EXPECT_EQ(Window(3, {4, 4, 4}), Window(3, 4));
    const Window window = Strips(kStrips).window({1, 0, 0}, shape);
    EXPECT_EQ(window[0], (Window::Column{2, 3, 4, 0}));
    EXPECT_EQ(window[1], (Window::Column{2, 2, 2, 2}));
    EXPECT_EQ(window.count(2), 1 + 4 + 1);
    EXPECT_EQ(window.find(5), (std::vector<Cell>{}));
    EXPECT_EQ(window.find(1), (std::vector<Cell>{{2, 0}, {2, 1}}));
    HeldCells held;
    held.hold({0, 3}, 9);
    held.hold({1, 3}, 9);
    EXPECT_EQ(held.over(window).count(9), 1);
}

}  // namespace
}  // namespace slot
