#include <gmock/gmock.h>

#include <random>
#include <set>

#include "core/notification_center.h"
#include "engine/files.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "titles/dedididari/machine.h"
#include "ui/build.h"
#include "ui/popup_manager.h"

namespace dedididari {
namespace {

using slot::Cell;

// clang-format off
// The tables as the design lists them, each reel from its stored first entry on.
constexpr int kPrintedBase[5][40]{
    {1, 7, 4, 11, 9, 5, 6, 11, 9, 10, 7, 3, 3, 3, 3, 11, 10, 5, 4, 6, 8, 4, 5, 7, 8, 6, 9, 10, 7, 11, 9, 8, 4, 5, 11, 6, 10, 8, 9, 5},
    {1, 9, 8, 6, 11, 4, 8, 3, 3, 3, 3, 9, 11, 7, 5, 9, 2, 4, 10, 5, 11, 6, 7, 4, 8, 9, 10, 11, 6, 7, 2, 9, 10, 7, 4, 9, 6, 10, 5, 7},
    {1, 10, 4, 11, 7, 5, 8, 2, 10, 5, 11, 2, 7, 3, 3, 3, 3, 5, 9, 11, 4, 6, 9, 8, 10, 6, 8, 4, 5, 6, 11, 7, 8, 6, 11, 2, 9, 4, 7, 8},
    {1, 5, 7, 8, 2, 5, 6, 11, 7, 8, 2, 5, 10, 7, 11, 8, 4, 6, 10, 9, 4, 7, 6, 8, 4, 2, 9, 10, 8, 3, 3, 3, 3, 4, 11, 2, 5, 6, 9, 11},
    {1, 11, 4, 5, 10, 3, 3, 3, 3, 8, 9, 4, 10, 1, 8, 5, 6, 11, 10, 9, 5, 7, 6, 8, 4, 6, 7, 5, 8, 11, 7, 9, 4, 11, 6, 1, 10, 7, 5, 9},
};
constexpr int kPrintedFreeSpins[5][40]{
    {1, 5, 11, 4, 8, 9, 11, 6, 8, 10, 7, 6, 9, 10, 5, 4, 6, 7, 4, 5, 8, 7, 6, 9, 10, 7, 8, 9, 5, 11, 3, 3, 3, 3, 3, 4, 5, 11, 6, 9},
    {1, 8, 9, 4, 7, 3, 3, 3, 3, 3, 3, 4, 5, 4, 5, 11, 6, 7, 4, 8, 9, 10, 11, 6, 7, 9, 11, 10, 7, 9, 11, 5, 6, 10, 5, 7, 9, 8, 11, 6},
    {1, 7, 11, 5, 10, 4, 11, 9, 10, 4, 5, 9, 10, 6, 11, 7, 9, 6, 4, 7, 8, 10, 6, 8, 3, 3, 3, 3, 4, 5, 6, 11, 7, 8, 6, 5, 7, 11, 9, 8},
    {1, 11, 5, 4, 3, 3, 3, 3, 5, 7, 8, 9, 6, 7, 8, 4, 7, 11, 8, 4, 7, 10, 9, 4, 7, 6, 8, 4, 10, 9, 8, 11, 4, 5, 10, 6, 11, 5, 9, 7},
    {1, 9, 11, 5, 10, 4, 3, 3, 3, 3, 3, 8, 9, 4, 10, 1, 8, 5, 6, 5, 10, 9, 11, 5, 6, 7, 4, 5, 8, 4, 6, 7, 11, 9, 1, 8, 11, 8, 7, 6},
};
constexpr int kPrintedStart[5][40]{
    {1, 1, 1, 1, 4, 8, 9, 3, 11, 6, 8, 10, 7, 3, 6, 10, 5, 4, 6, 8, 4, 5, 7, 8, 6, 9, 10, 7, 9, 8, 4, 5, 11, 6, 5, 3, 10, 8, 9, 5},
    {3, 3, 3, 3, 4, 7, 3, 9, 5, 2, 4, 10, 5, 11, 6, 7, 4, 8, 9, 10, 11, 6, 7, 2, 9, 10, 7, 9, 4, 9, 6, 10, 3, 5, 3, 6, 11, 7, 8, 11},
    {2, 5, 7, 9, 7, 10, 5, 8, 2, 3, 10, 5, 2, 3, 11, 7, 3, 9, 11, 9, 4, 6, 8, 10, 6, 8, 3, 4, 5, 6, 11, 7, 8, 6, 5, 9, 2, 7, 8, 4},
    {2, 5, 9, 10, 5, 7, 8, 5, 6, 11, 7, 8, 2, 10, 7, 11, 8, 4, 7, 6, 10, 9, 4, 7, 6, 3, 8, 4, 2, 9, 10, 8, 3, 4, 11, 5, 6, 9, 2, 11},
    {4, 6, 8, 11, 4, 10, 1, 3, 8, 5, 6, 5, 11, 10, 9, 11, 5, 8, 6, 7, 5, 8, 4, 6, 5, 7, 11, 9, 8, 11, 3, 8, 6, 10, 1, 7, 9, 5, 10, 4},
};
// clang-format on
// The first four stored entries of reels 2, 3 and 4 on entering the free spins and after them.
constexpr int kPrintedEntry[3][4]{{4, 7, 10, 5}, {5, 8, 11, 6}, {6, 9, 4, 7}};
constexpr int kPrintedAfterBonus[3][4]{{2, 5, 8, 11}, {2, 6, 9, 4}, {4, 7, 10, 5}};

// Position k of reel r plays stored entry (83 - k) mod 40.
void expectPlays(const StripTable& strips, const auto& printed, const char* name) {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int k = 0; k < 40; ++k)
            EXPECT_EQ(strips[reel][k], printed[reel][(83 - k) % 40])
                << name << " reel " << reel << " at " << k;
    }
}

TEST(DedidiDariRules, StripsPlayTheStoredTablesBackwardsFromTheirFourthEntry) {
    expectPlays(kBaseStrips, kPrintedBase, "base");
    expectPlays(kFreeSpinStrips, kPrintedFreeSpins, "free spins");
    expectPlays(kStartStrips, kPrintedStart, "start");
    for (const auto& [strips, opening, name] :
         {std::tuple(&kEntryStrips, &kPrintedEntry, "entry"),
          std::tuple(&kAfterBonusStrips, &kPrintedAfterBonus, "after")}) {
        int printed[5][40];
        std::ranges::copy(&kPrintedStart[0][0], &kPrintedStart[0][0] + 200, &printed[0][0]);
        for (int reel = 2; reel < kReels; ++reel) std::ranges::copy((*opening)[reel - 2], printed[reel]);
        expectPlays(*strips, printed, name);
    }
    // No scatter in the free spins; in the base game only on the second to fourth reels.
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(std::ranges::count(kFreeSpinStrips[reel], Scatter), 0);
        EXPECT_EQ(std::ranges::count(kBaseStrips[reel], Scatter) > 0, reel >= 1 && reel <= 3) << reel;
    }
}

TEST(DedidiDariRules, ThePayTableIsTheDesignsInLineBets) {
    const std::tuple<int, Money, Money, Money> printed[]{
        {Jackpot, 200, 60, 20}, {Ship, 100, 30, 10}, {Shield, 40, 12, 4}, {Helmet, 30, 9, 3},
        {Horn, 20, 6, 2},       {Drakkar, 20, 6, 2}, {Ace, 20, 6, 2},     {King, 10, 3, 1},
        {Queen, 10, 3, 1},      {Jack, 10, 3, 1},
    };
    for (const auto& [symbol, five, four, three] : printed) {
        EXPECT_EQ(std::tuple(kPays.pay(symbol, 5), kPays.pay(symbol, 4), kPays.pay(symbol, 3),
                             kPays.pay(symbol, 2)),
                  std::tuple(five, four, three, Money{0}))
            << symbol;
    }
    EXPECT_EQ(kPays.pay(Scatter, 5), 0);
    EXPECT_EQ(kPays.pay(Wild, 5), 0);
}

TEST(DedidiDariRules, OneReadingFromTheFirstReelWithMultipliersThatAddUp) {
    // Line, pay in line bets before the multiplier, the multiplier, the run.
    const std::tuple<slot::PayLine, Money, int, int> cases[]{
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1, 5},
        {{Jackpot, Wild, Jackpot, Jackpot, Jackpot}, 200, 1, 5},
        {{Shield, WildX3, WildX2, Shield, Jack}, 12, 5, 4},
        {{Shield, WildX3, SecondAxe + 2, Shield, Shield}, 40, 5, 5},
        {{Ship, WildX9, WildX6, WildX3, Wild}, 100, 18, 5},
        {{Ship, Ship, King, Ship, Ship}, 0, 1, 2},
        {{King, Wild, Queen, Queen, Queen}, 0, 1, 2},
        {{Scatter, Wild, Wild, Wild, Wild}, 0, 1, 1},
        {{Helmet, Helmet, Scatter, Helmet, Helmet}, 0, 1, 2},
        {{Helmet, Wild, Wild, Scatter, Helmet}, 3, 1, 3},
        {{Ace, WildX3, Ace, SecondAxe, Ace}, 20, 3, 5},
    };
    for (const auto& [line, pay, multiplier, count] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kPrices);
        EXPECT_EQ(std::tuple(run.pay, run.multiplier, run.count), std::tuple(pay, multiplier, count))
            << testing::PrintToString(line);
    }
}

TEST(DedidiDariRules, AVikingGrowsByThreeUpToNineAndIsPlainAgainAfterAHit) {
    const std::tuple<int, bool, int> steps[]{{Wild, false, WildX3},   {WildX3, false, WildX6},
                                             {WildX6, false, WildX9}, {WildX9, false, WildX9},
                                             {WildX9, true, Wild},    {WildX3, true, Wild}};
    for (const auto& [previous, hit, next] : steps) EXPECT_EQ(nextVikingValue(previous, hit), next);
}

TEST(DedidiDariRules, AVikingWalksToAFreeNeighbourAndNeverOntoTheFirstReel) {
    std::mt19937 random(68);
    const auto draw = [&](int n) { return std::uniform_int_distribution(0, n - 1)(random); };
    for (int reel = 1; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            for (const Cell other :
                 {Cell{reel, row == 0 ? 1 : row - 1}, Cell{reel == 1 ? 2 : reel - 1, row}}) {
                for (int walk = 0; walk < 40; ++walk) {
                    const Cell to = walkTarget({reel, row}, other, draw);
                    EXPECT_EQ(std::abs(to.reel - reel) + std::abs(to.row - row), 1);
                    EXPECT_GE(to.reel, 1);
                    EXPECT_LT(to.reel, kReels);
                    EXPECT_TRUE(to.row >= 0 && to.row < kRows);
                    EXPECT_NE(to, other);
                }
            }
        }
    }
    // On the second reel the first direction, to the left, is never drawn.
    int drawnFrom = 0;
    walkTarget({1, 1}, {4, 3}, [&](int n) { return drawnFrom = n, 0; });
    EXPECT_EQ(drawnFrom, 3);
}

TEST(DedidiDariRules, AxesLandOnFreeCellsOffTheFirstReel) {
    std::mt19937 random(5);
    const auto draw = [&](int n) { return std::uniform_int_distribution(0, n - 1)(random); };
    const std::array<Cell, 2> vikings{Cell{3, 1}, Cell{3, 2}};
    std::map<int, int> values;
    for (int pair = 0; pair < 3000; ++pair) {
        const std::array<AxeThrow, 2> axes = throwAxes(vikings, draw);
        EXPECT_NE(axes[0].cell, axes[1].cell);
        for (const AxeThrow& axe : axes) {
            EXPECT_GE(axe.cell.reel, 1);
            EXPECT_TRUE(axe.cell != vikings[0] && axe.cell != vikings[1]);
        }
        EXPECT_LT(axes[0].value, SecondAxe);
        EXPECT_GE(axes[1].value, SecondAxe);
        ++values[asEvaluated(axes[0].value)];
    }
    EXPECT_THAT(values, testing::ElementsAre(testing::Key(Wild), testing::Key(WildX2), testing::Key(WildX3)));
    EXPECT_NEAR(values[Wild], 1000, 120);
}

TEST(DedidiDariRules, TheExtraIsHandedOverCellByCell) {
    EXPECT_THAT(multiShares(100, 1), testing::ElementsAre(100));
    EXPECT_THAT(multiShares(101, 2), testing::ElementsAre(50, 51));
    // With three cells the first two take a quarter each.
    EXPECT_THAT(multiShares(100, 3), testing::ElementsAre(25, 25, 50));
    EXPECT_THAT(multiShares(103, 4), testing::ElementsAre(25, 25, 25, 28));
}

TEST(DedidiDariRules, VikingsSideBySideOnTheSecondAndThirdReels) {
    EXPECT_TRUE(sideBySide({1, 2}, {2, 2}));
    EXPECT_TRUE(sideBySide({2, 0}, {1, 0}));
    EXPECT_FALSE(sideBySide({1, 2}, {2, 1}));
    EXPECT_FALSE(sideBySide({2, 2}, {3, 2}));
}

// The payout effect and the free spins' backdrop, which the screen holds.
class ScreenProbe : public CDedidiDari {
public:
    using CDedidiDari::CDedidiDari;
    using CDedidiDari::m_BonusBackground;
    using CDedidiDari::m_EffectHigh;
    using CDedidiDari::m_EffectUnderLines;
    using CDedidiDari::m_Handovers;
    using CDedidiDari::m_MultiReelIndex;
    using CDedidiDari::m_PayoutEffect;
    using CDedidiDari::m_ReelBackground;
};

class DedidiDari : public test::Machine<CDedidiDari, title> {
protected:
    // The machine anew, with its screen open to the test.
    ScreenProbe& enterProbe() {
        leave();
        enter(test::probeOf<ScreenProbe, title>());
        return dynamic_cast<ScreenProbe&>(room());
    }
    // Decides the coming spin from where the vikings will stand: `picture(vikings)` gives the window.
    void forceAroundVikings(std::function<slot::Window(const std::array<Cell, 2>&)> picture) {
        room().ScriptSpin([this, picture](const slot::Strips& strips) {
            const auto stops =
                strips.findStops(picture({machine().m_Vikings[0].cell, machine().m_Vikings[1].cell}));
            if (!stops) throw std::runtime_error("the window is not on the strips");
            return *stops;
        });
    }
    // Three scatters on the second to fourth reels, beside wherever the vikings will stand.
    void forceScattersBesideVikings() {
        forceAroundVikings([](const std::array<Cell, 2>& vikings) {
            slot::Window window =
                slot::Window::fromRows({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
            for (int reel = 1; reel <= 3; ++reel) {
                int row = 0;
                while (Cell{reel, row} == vikings[0] || Cell{reel, row} == vikings[1]) ++row;
                window[reel][row] = Scatter;
            }
            return window;
        });
    }
    // A row of ships through the first viking, and nothing else that pays.
    static slot::Window shipsThrough(const std::array<Cell, 2>& vikings) {
        slot::Window window =
            slot::Window::fromRows({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        for (int reel = 0; reel < kReels; ++reel) window[reel][vikings[0].row] = Ship;
        return window;
    }
    // A row of jacks through the first viking: a small extra, soon counted in.
    static slot::Window jacksThrough(const std::array<Cell, 2>& vikings) {
        slot::Window window = shipsThrough(vikings);
        for (int reel = 0; reel < kReels; ++reel) window[reel][vikings[0].row] = Jack;
        return window;
    }
    // The next spin rests on the first stops of a fixed search (by the spins so far, unless `seed`) whose
    // window, with the vikings and axes over it, `wanted` takes.
    void forceHeld(std::function<bool(const slot::Window&)> wanted, std::optional<unsigned> seed = {}) {
        room().ScriptSpin([this, wanted, seed](const slot::Strips& strips) {
            std::mt19937 random(seed.value_or(static_cast<unsigned>(traces.size())));
            for (;;) {
                slot::Stops stops{};
                for (int reel = 0; reel < kReels; ++reel) stops[reel] = static_cast<int>(random() % 40);
                if (wanted(machine().m_Held.over(strips.window(stops, kRows)))) return stops;
            }
        });
    }
    static slot::LineWins winsOf(const slot::Window& window) {
        return slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices);
    }
    // A window in which no line pays and no bonus starts, with the vikings where they will stand.
    void forceLoss() {
        forceHeld(
            [](const slot::Window& window) { return winsOf(window).empty() && window.count(Scatter) < 3; });
    }
    // A small win without a multiplier, with the axes and vikings where they lie.
    void forcePlainWin() {
        forceHeld(
            [](const slot::Window& window) {
                const slot::LineWins wins = winsOf(window);
                return wins.pay() > 0 && wins.pay() < 100 && wins.extra() == 0 && window.count(Scatter) < 3;
            },
            7);
    }
    int value(int viking) const { return machine().m_Vikings[viking].value; }
    Cell cell(int viking) const { return machine().m_Vikings[viking].cell; }
    void chooseBet(int index) {
        machine().m_BetList->m_SelectedBet = machine().m_BetList->BetAt(index);
        core::post(CSlotBetList::kSelected);
        settle();
    }
};

// The bet list's entries stand 16 apart.
// Both drawers' lines stand to our cells as the template's points stood to the cells they were set for, from
// (107, 71) on the screen: the reels 73 up on a back picture 2 below the screen's
// foot, the symbols 6 left of their reels' places.
TEST_F(DedidiDari, WonLinesRunThroughTheTemplatesPoints) {
    const engine::Vec2 moved = machine().m_Layout.window.origin() - engine::Vec2{107, 71};
    EXPECT_EQ(moved, (engine::Vec2{6, 9}));
    test::expectTemplateLinePoints({machine().m_WinLineDrawer, machine().m_WinLineDrawer2}, moved);
}

TEST_F(DedidiDari, TheBetListsEntriesStandTheirOwnGapApart) {
    EXPECT_FLOAT_EQ(betEntryGap("dedididari-bet-list"), 16);
}

// Each of the console's controls and texts at its own point: the cabinet and its console 2 below the
// screen's foot, the buttons and the bet's touch area (at (44, 2) on the console) by their lower left
// corners, the texts, the bet list's first entry and the free spins' panel by their middles. The
// pay table's button stands 5 left of where the other hero machines centre theirs, a point right of the
// middle; the console shows no bet button.
TEST_F(DedidiDari, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("dedididari-bet-list-open");
    test::expectPlaced({
        {"console", machine().m_BgMenu->position(), {0, -2}},
        {"back", machine().m_BgBack->position(), {0, 70}},
        {"front", machine().m_BgFront->position(), {0, 70}},
        {"line bet", test::placeOf(*machine().m_LineBetText), {108, 29}},
        {"total bet", test::placeOf(*machine().m_TotalBetText), {250, 17}},
        {"bet touch area", test::cornerOf(*machine().m_BetTouchArea), {44, 0}},
        {"pay table", test::cornerOf(*machine().m_PayTableButton), {slot::kScreen.width / 2 - 75 + 1 - 5, 0}},
        {"auto", test::cornerOf(*machine().m_AutoButton), {650, 5}},
        {"spin", test::cornerOf(*machine().m_SpinButton), {790, 5}},
        {"bet list", machine().m_BetList->Item(0)->worldBoundingBox().center(), {183, 150}},
        {"free spins", test::placeOf(*machine().m_FreeSpinPanel), {773, 37}},
    });
    EXPECT_EQ(machine().m_BetButton, nullptr);
}

// The win counter stands on the window's bottom edge, 23 right of the screen's middle.
TEST_F(DedidiDari, OpensWithTwoPlainVikingsOnTheFourthReel) {
    screenshot("dedididari-rest");
    EXPECT_EQ(machine().m_LineCount, 40);
    EXPECT_EQ(std::tuple(cell(0), cell(1)), std::tuple(Cell{3, 1}, Cell{3, 2}));
    EXPECT_EQ(machine().m_Held[(Cell{3, 1})].symbol, Wild);
    EXPECT_EQ(machine().m_Held[(Cell{3, 2})].symbol, Wild);
    EXPECT_EQ(machine().m_Window[0][0], Jackpot);
    machine().DisplayWinMoney(123'450);
    screenshot("dedididari-win-counter");
    const engine::Rect digits = CWinPlate::digitsOf(*machine().m_WinCounter);
    EXPECT_NEAR(digits.center().x, slot::kScreen.width / 2 + 23, 1);
    EXPECT_NEAR(digits.y, 80, 1);
}

// The reels draw every cell, the vikings and axes standing over them, until a spin is scored: only then do
// the cells beneath the vikings show nothing of their own. So the machine opens, so the free spins' window
// opens, and a landing axe covers what stands on its cell.
TEST_F(DedidiDari, TheReelsShowTheirSymbolsBeneathTheVikingsUntilTheScore) {
    const auto beneath = [&](int viking) {
        const CSlotIcon* icon = machine().IconAt(cell(viking));
        return icon && icon->isVisible() ? icon->m_Id : 0;
    };
    EXPECT_EQ(std::tuple(beneath(0), beneath(1)), std::tuple(int{King}, int{Helmet}));
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    playUntil([&] { return machine().m_ScatterCount == 3; });
    wait(0.2f);
    EXPECT_EQ(std::tuple(beneath(0), beneath(1)), std::tuple(0, 0));
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_NE(beneath(0), 0);
    EXPECT_NE(beneath(1), 0);
    // Axes thrown after a free spin's score land over what the window shows there, where no axe lay in it.
    playUntil([&] { return traces.size() == 2; });
    std::vector<Cell> lay;
    for (const auto& axe : machine().m_Axes) lay.push_back(axe.thrown.cell);
    playUntil([&] { return machine().m_AxesFlying && machine().m_Axes.size() == 2; });
    for (const auto& axe : machine().m_Axes) {
        if (std::ranges::find(lay, axe.thrown.cell) != lay.end()) continue;
        const CSlotIcon* icon = machine().IconAt(axe.thrown.cell);
        EXPECT_TRUE(icon && icon->isVisible())
            << "beneath the axe on " << axe.thrown.cell.reel << ", " << axe.thrown.cell.row;
    }
    playOut();
}

TEST_F(DedidiDari, TheWinCounterComesBackSwollenAtASpinsStart) {
    forceLoss();
    startSpin();
    EXPECT_FALSE(machine().m_WinCounter->isVisible());
    EXPECT_FLOAT_EQ(machine().m_WinCounter->scaleX(), 1.3f);
    playOut();
}

// The first spin leaves the vikings where they stand; from the second on they walk and grow.
TEST_F(DedidiDari, TheVikingsWalkFromTheSecondSpinOnAndTheLinesWaitForThem) {
    forceLoss();
    spin();
    EXPECT_EQ(std::tuple(cell(0), cell(1), value(0), value(1)),
              std::tuple(Cell{3, 1}, Cell{3, 2}, Wild, Wild));
    forceLoss();
    startSpin();
    EXPECT_TRUE(machine().VikingsMoving());
    EXPECT_EQ(std::tuple(value(0), value(1)), std::tuple(WildX3, WildX3));
    EXPECT_EQ(std::abs(cell(0).reel - 3) + std::abs(cell(0).row - 1), 1);
    wait(0.3f);
    screenshot("dedididari-walk");
    // The cells that the vikings walk to count as wilds x3 for the spin.
    playUntil([&] { return !traces.empty() && traces.size() == 2; });
    EXPECT_FALSE(machine().VikingsMoving());
    EXPECT_EQ(traces.back().window[cell(0).reel][cell(0).row], WildX3);
    EXPECT_EQ(traces.back().window[cell(1).reel][cell(1).row], WildX3);
    playOut();
    expectBooksAgree();
}

// Thrown, the axes land at their frames under a popup too: the free spins' first as it is thrown, the spin
// due some 100 frames after the throw.
TEST_F(DedidiDari, TheAxesLandUnderAPopup) {
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    ASSERT_LT(framesUntil([&] { return machine().m_AxesFlying; }), kFramesAtMost);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_LE(framesUntil([&] { return machine().m_Axes.size() == 1; }), 2);
    EXPECT_NEAR(framesUntil([&] { return machine().m_AxesLanded; }), 97, 2);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// The free spins' opening throw comes 50 frames into their entry beneath a popup too, and its axes land
// there; only the first free spin waits for the popup to close.
TEST_F(DedidiDari, TheFreeSpinsOpeningThrowComesUnderAPopup) {
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    playUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
    playUnderAPopup([&] {
        ASSERT_LT(framesUntil([&] { return machine().m_FreeSpinMode; }), kFramesAtMost);
        EXPECT_EQ(framesUntil([&] { return machine().m_AxesFlying; }), 1);
        EXPECT_EQ(machine().m_Axes.size(), 1u);
        EXPECT_EQ(framesUntil([&] { return machine().m_Axes.size() == 2; }), 27);
        EXPECT_EQ(framesUntil([&] { return machine().m_AxesLanded; }), 70);
        wait(1);
        EXPECT_EQ(finished.size(), 0u);
        EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpins);
    });
    EXPECT_LE(framesUntil([&] { return machine().m_FreeSpinLeft < kFreeSpins; }), 2);
    playOut();
    expectBooksAgree();
}

// A viking's multiplier pumping on the bottom row plays over the win counter there and beneath the won
// lines, as one higher up plays over them.
TEST_F(DedidiDari, TheBottomRowsPumpingPlaysBeneathTheWonLines) {
    ScreenProbe& probe = enterProbe();
    // Ships along the bottom row where a viking stands on it.
    const auto bottomShips = [](const std::array<Cell, 2>& vikings) {
        slot::Window window = shipsThrough(vikings);
        if (vikings[0].row != 0 && vikings[1].row == 0) window = shipsThrough({vikings[1], vikings[0]});
        return window;
    };
    for (int tries = 0; tries < 40 && probe.m_EffectUnderLines->childrenView().empty(); ++tries) {
        forceLoss();
        spin();
        forceAroundVikings(bottomShips);
        startSpin();
        playUntil([&] { return !probe.m_EffectUnderLines->childrenView().empty() || probe.IsAtRest(); });
    }
    ASSERT_FALSE(probe.m_EffectUnderLines->childrenView().empty());
    screenshot("dedididari-pumping-bottom-row");
    const engine::Node& pumping = *probe.m_EffectUnderLines->childrenView().front();
    EXPECT_LT(drawnAt(*probe.m_WinCounter), drawnAt(pumping));
    for (const CDrawWinLine* lines : {probe.m_WinLineDrawer, probe.m_WinLineDrawer2})
        EXPECT_LT(drawnAt(pumping), drawnAt(*lines));
    EXPECT_LT(drawnAt(*probe.m_WinLineDrawer2), drawnAt(*probe.m_EffectHigh));
    playOut();
}

TEST_F(DedidiDari, AMultipliedVikingOnAWinningLineCountsItsExtraInAndStandsPlainAgain) {
    forceLoss();
    spin();
    forceAroundVikings(shipsThrough);
    startSpin();
    waitUntil([&] { return featureCount("multiplier") == 1; });
    wait(1.9f);
    screenshot("dedididari-pumping");
    // Once the extra is in, the won lines come again: the multiplied ones red edged in white on their own
    // drawer, the others white.
    playUntil([&] { return machine().m_WinLineDrawer2->visibleCount() > 0; });
    for (int line = 0; line < 40; ++line) {
        const auto& plain = machine().m_WinLineDrawer->m_Lines[line];
        const auto& multiplied = machine().m_WinLineDrawer2->m_Lines[line];
        if (multiplied.visible) {
            EXPECT_EQ(machine().m_MultiLine[line], 1) << line;
            EXPECT_EQ(std::pair(multiplied.lineColor, multiplied.borderColor),
                      std::pair(engine::Color4{255, 0, 0, 255}, engine::Color4{255, 255, 255, 255}))
                << line;
        }
        if (plain.visible) {
            EXPECT_EQ(std::pair(plain.lineColor, plain.borderColor),
                      std::pair(engine::Color4{255, 255, 255, 255}, engine::Color4{255, 255, 255, 255}))
                << line;
        }
    }
    playOut();
    expectBooksAgree();
    const Money bet = machine().m_LineBet;
    EXPECT_GE(machine().m_BaseWin, 100 * bet);
    EXPECT_GE(machine().m_MultiplierBonus, 2 * 100 * bet);  // the row of ships pays x3 at least
    EXPECT_GE(featureCount("viking_multiplier"), 1);
    EXPECT_EQ(traces.back().lineWin, machine().m_BaseWin + machine().m_MultiplierBonus);
    EXPECT_EQ(account().won, traces.back().lineWin);
    // The first share 99 frames after the score, each later one 90 frames after the one before, or later
    // when the count before it is still running.
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown);
    const std::vector<int> shares = test::soundFrames(at, "pumpingMulti.mp3");
    ASSERT_FALSE(shares.empty());
    EXPECT_EQ(shares[0] - *at.shown, 99);
    for (std::size_t i = 1; i < shares.size(); ++i) EXPECT_GE(shares[i] - shares[i - 1], 90) << i;
    EXPECT_EQ(value(0), Wild);
    EXPECT_EQ(machine().m_Held[cell(0)].symbol, Wild);
    // It walks on from a plain wild; the other grows on unless the ships passed it too.
    const int other = machine().m_Vikings[1].hit ? Wild : WildX6;
    forceLoss();
    startSpin();
    EXPECT_EQ(std::tuple(value(0), value(1)), std::tuple(Wild, other));
    playOut();
}

// Five jackpot symbols on a line and no line that pays: the jackpot plays over a bright window, the vikings
// beside it as bright as the symbols, as nothing was paid.
TEST_F(DedidiDari, AJackpotWithoutALinePayLeavesTheVikingsBright) {
    room().ScriptSpin([this](const slot::Strips& strips) {
        for (int n = 0; n < 40 * 40 * 40 * 40 * 40; ++n) {
            slot::Stops stops{};
            for (int reel = 0, k = n; reel < kReels; ++reel, k /= 40) stops[reel] = k % 40;
            const slot::Window window = machine().m_Held.over(strips.window(stops, kRows));
            if (window.count(Jackpot) < 5) continue;
            const slot::LineWins wins = winsOf(window);
            if (!wins.empty() && wins.pay() == 0) return stops;
        }
        throw std::runtime_error("no window with a jackpot alone");
    });
    startSpin();
    playUntil([&] { return featureCount("jackpot") == 1; });
    wait(0.2f);
    ASSERT_EQ(machine().m_BaseWin, 0);
    ASSERT_FALSE(machine().m_HitList.empty());
    for (const auto& viking : machine().m_Vikings) {
        ASSERT_TRUE(viking.sprite && viking.badge);
        EXPECT_EQ(std::pair(viking.sprite->opacity(), viking.badge->opacity()), std::pair(255, 255));
    }
    for (int reel = 0; reel < kReels; ++reel) {
        const CSlotIcon* icon = machine().IconAt({reel, 0});
        if (icon && icon->isVisible()) {
            EXPECT_EQ(icon->opacity(), 255) << reel;
        }
    }
    playOut();
}

// A popup that opens once the spin is scored holds none of its show: the shares, the count and the balance
// keep their frames beneath it.
TEST_F(DedidiDari, AMultipliedWinsShowGoesOnBeneathAPopup) {
    std::vector<std::pair<int, int>> fromShown;  // to the first share, and to the balance
    for (const bool popup : {false, true}) {
        forceLoss();
        spin();
        forceAroundVikings(jacksThrough);
        startSpin();
        playUntil([&] { return !machine().m_Handovers.empty(); });
        if (popup) expectWinCountedInUnderAPopup(8);
        playOut();
        // The machine may be free a frame before the balance shows the win.
        wait(0.1f);
        const slot::SpinTimeline& at = finished.back().at;
        ASSERT_TRUE(at.shown && at.credited);
        const std::vector<int> shares = test::soundFrames(at, "pumpingMulti.mp3");
        ASSERT_FALSE(shares.empty());
        fromShown.emplace_back(shares[0] - *at.shown, *at.credited - *at.shown);
    }
    expectBooksAgree();
    EXPECT_EQ(fromShown[1].first, fromShown[0].first);
    EXPECT_LT(fromShown[1].second, 8 * engine::kFramesPerSecond);
}

// After a multiplied score the spin button stays off for 200 frames, however soon the extra is counted in.
TEST_F(DedidiDari, AMultipliedWinHoldsTheSpinButtonFor200Frames) {
    forceLoss();
    spin();
    forceAroundVikings(jacksThrough);
    startSpin();
    playUntil([&] { return featureCount("multiplier") == 1; });
    const int shown = framesUntil([&] { return !machine().IsBusy(); });
    const int free = shown + framesUntil([&] { return room().IsAtRest(); });
    EXPECT_LT(shown, 190) << "the count took too long to tell";
    EXPECT_NEAR(free, 198, 2);
    playOut();
    // Counted from the score's own frame: the controls are back 198 frames after it.
    forceAroundVikings(jacksThrough);
    startSpin();
    framesUntil([&] { return machine().m_ButtonBlock > 0; });
    ASSERT_FALSE(machine().m_SpinButton->isEnabled());
    EXPECT_EQ(framesUntil([&] { return machine().m_ButtonBlock == 0; }), 198);
    playOut();
}

// A tap on SPIN hurries a base-game spin's turning reels. Under auto-play the bet area stays off between the
// spins, yet a tap more than a second past the stop starts the next at once, not at auto-play's pace. No tap
// goes to the event log, which tells of the spins.
TEST_F(DedidiDari, ATapHurriesTurningReelsAndSpinsUnderAutoPlayToo) {
    user().m_SoundLogOn = true;
    forceLoss();
    spin();
    forceLoss();
    startSpin();
    playUntil([&] { return !machine().VikingsMoving(); });
    ASSERT_FALSE(machine().m_IsFastSpin);
    tap(machine().m_SpinButton);
    EXPECT_TRUE(machine().m_IsFastSpin);
    playOut();

    forceLoss();
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; });
    playUntil([&] { return machine().m_SpinState != slot::SpinState::Spinning; });
    // A loss's result sets the stop time a second back: a tap may spin at once.
    forceLoss();
    ASSERT_GT(slot::nowMs() - machine().m_LastStopTime, CDedidiDari::kClickPause);
    ASSERT_FALSE(machine().m_BetTouchArea->isEnabled());
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
    const std::string log = engine::readFile(phone.webLogPath()).value_or("");
    EXPECT_THAT(log, testing::HasSubstr("RunReel-"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("OnSpinClick")));
}

// The hit viking keeps its multiplier on show until just over half a second after its extra is counted in.
TEST_F(DedidiDari, AHitVikingStandsPlainHalfASecondAfterItsExtraIsCounted) {
    forceLoss();
    spin();
    forceAroundVikings(jacksThrough);
    startSpin();
    waitUntil([&] { return featureCount("multiplier") == 1; });
    ASSERT_FALSE(machine().CheckBigHitMission(machine().m_LastWin));
    framesUntil([&] { return machine().m_WinCounter->value() == machine().m_LastWin; });
    EXPECT_GT(value(0), Wild);
    // The first frame more than half a second on.
    EXPECT_EQ(framesUntil([&] { return value(0) == Wild; }), 31);
    playOut();
    expectBooksAgree();
}

// A popup holds the reels, but the vikings walk on beneath it.
TEST_F(DedidiDari, TheVikingsWalkOnUnderAPopup) {
    forceLoss();
    spin();
    forceLoss();
    startSpin();
    ASSERT_TRUE(machine().VikingsMoving());
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_LT(framesUntil([&] { return !machine().VikingsMoving(); }), 60);
    ui::popupManager().RemoveAllPopup();
    playOut();
}

// The payout effect behind the counter plays once and stays until the next spin.
TEST_F(DedidiDari, ThePayoutEffectStaysUntilTheNextSpin) {
    ScreenProbe& probe = enterProbe();
    spin();
    forceAroundVikings(shipsThrough);
    startSpin();
    playOut();
    ASSERT_GT(probe.m_MultiplierBonus, 0);
    wait(2.5f);
    EXPECT_NE(probe.m_PayoutEffect, nullptr);
    forceLoss();
    startSpin();
    EXPECT_EQ(probe.m_PayoutEffect, nullptr);
    playOut();
}

// Each viking's share of the extra plays the payout effect from its start.
TEST_F(DedidiDari, EachShareOfTheExtraPlaysThePayoutEffectAnew) {
    ScreenProbe& probe = enterProbe();
    forceLoss();
    spin();
    // A row of ships through each viking: both carry x3 onto a winning line.
    forceAroundVikings([](const std::array<Cell, 2>& vikings) {
        slot::Window window = shipsThrough(vikings);
        for (int reel = 0; reel < kReels; ++reel) window[reel][vikings[1].row] = Ship;
        return window;
    });
    startSpin();
    playUntil([&] { return probe.m_MultiReelIndex == 1; });
    ASSERT_EQ(probe.m_Handovers.size(), 2u);
    ASSERT_NE(probe.m_PayoutEffect, nullptr);
    EXPECT_GT(probe.m_PayoutEffect->runningActionCount(), 0);
    // Its twelve pictures have played out before the next share comes.
    playUntil([&] { return probe.m_MultiReelIndex == 2; });
    ASSERT_NE(probe.m_PayoutEffect, nullptr);
    EXPECT_GT(probe.m_PayoutEffect->runningActionCount(), 0);
    playOut();
    expectBooksAgree();
}

// The reels stand on the back background, with no picture of their own, in the free spins too.
TEST_F(DedidiDari, TheReelsHaveNoPictureOfTheirOwnAndTheFreeSpinsNoBackdrop) {
    ScreenProbe& probe = enterProbe();
    EXPECT_EQ(probe.m_ReelBackground, nullptr);
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    playUntil([&] { return probe.m_FreeSpinMode && traces.size() == 2; });
    EXPECT_FALSE(probe.m_BonusBackground->isVisible());
    playOut();
    expectBooksAgree();
}

// A scatter that lands beneath a viking takes no part in the score, but the reels sound it as they land: the
// fourth reel greets the third scatter of its strips.
TEST_F(DedidiDari, ACoveredScatterDoesNotCount) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, _}, {_, Scatter, Scatter, _, _}, {_, _, _, _, _}});
    spin();
    ASSERT_EQ(finished.size(), 1U);
    EXPECT_EQ(soundFrames(finished[0], "scatter1.mp3"), (std::vector{57, 78, 99}));
    EXPECT_EQ(machine().m_ScatterCount, 2);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(featureCount("scatter_bonus"), 0);
}

TEST_F(DedidiDari, VikingsSideBySideOnTheSecondAndThirdReelsTurnTheHitRedrawsOff) {
    machine().m_Vikings[0].cell = {2, 0};
    EXPECT_TRUE(machine().IsControlWinningRate());
    machine().m_Vikings[1].cell = {1, 0};
    EXPECT_FALSE(machine().IsControlWinningRate());
}

// The re-draws judge a candidate's window with the vikings over it: a viking is a plain wild there, so it
// breaks a row of jackpot symbols though the row still pays, and hides a scatter beneath it.
TEST_F(DedidiDari, TheRedrawsReadACellUnderAVikingAsAPlainWild) {
    machine().CopyReelArray(kBaseStrips);
    ASSERT_EQ(cell(0), (Cell{3, 1}));
    ASSERT_EQ(cell(1), (Cell{3, 2}));
    const auto jackpotRow = [](int row) {
        return [row](slot::Window& window) {
            for (int reel = 0; reel < kReels; ++reel) window[reel][row] = Jackpot;
        };
    };
    const auto scatters = [](int rowOnFourthReel) {
        return [rowOnFourthReel](slot::Window& window) {
            window[1][0] = window[2][0] = Scatter;
            window[3][rowOnFourthReel] = Scatter;
        };
    };
    // What the window holds, then whether it is a jackpot, a trigger and, where it is sure, a hit.
    const std::tuple<std::function<void(slot::Window&)>, bool, bool, std::optional<bool>> cases[]{
        {jackpotRow(0), true, false, {}},
        {jackpotRow(1), false, false, true},  // through the first viking: five in a row that pay
        {scatters(0), false, true, {}},
        {scatters(1), false, false, {}},  // the third scatter lies beneath the first viking
    };
    for (int i = 0; const auto& [picture, jackpot, trigger, hit] : cases) {
        SCOPED_TRACE(i++);
        slot::Window window =
            slot::Window::fromRows({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        picture(window);
        const std::optional<slot::Stops> stops = machine().m_ReelArray.findStops(window);
        ASSERT_TRUE(stops);
        EXPECT_EQ(machine().CheckIfJackPot(*stops), jackpot);
        EXPECT_EQ(machine().CheckIfFreeSpin(*stops), trigger);
        if (hit) {
            EXPECT_EQ(machine().CheckIfHitReel(*stops), *hit);
        }
    }
}

TEST_F(DedidiDari, ABetChosenBeforeTheFirstSpinAppliesAtOnce) {
    const Money before = machine().m_LineBet;
    chooseBet(2);
    EXPECT_EQ(machine().m_BetChangePopup, nullptr);
    EXPECT_GT(machine().m_LineBet, before);
}

TEST_F(DedidiDari, ABetChangeAsksFirstAndYesResetsTheVikings) {
    forceLoss();
    spin();
    forceLoss();
    spin();
    ASSERT_EQ(value(0), WildX3);
    const Money before = machine().m_LineBet;
    chooseBet(2);
    ASSERT_NE(machine().m_BetChangePopup, nullptr);
    EXPECT_TRUE(machine().m_IsControlsLocked);
    screenshot("dedididari-bet-question");
    tap(findNode(ui::kNoButton));
    settle();
    EXPECT_EQ(machine().m_BetChangePopup, nullptr);
    EXPECT_EQ(machine().m_LineBet, before);
    EXPECT_EQ(value(0), WildX3);
    EXPECT_FALSE(machine().m_IsControlsLocked);

    const Cell standing = cell(0);
    chooseBet(2);
    ASSERT_NE(machine().m_BetChangePopup, nullptr);
    tap(findNode(ui::kYesButton));
    settle();
    EXPECT_EQ(machine().m_BetChangePopup, nullptr);
    EXPECT_GT(machine().m_LineBet, before);
    EXPECT_EQ(std::tuple(value(0), value(1), cell(0)), std::tuple(Wild, Wild, standing));
    EXPECT_EQ(machine().m_Held[standing].symbol, Wild);
    // Reset, the next bet change asks nothing, and the vikings walk on from plain wilds.
    chooseBet(1);
    EXPECT_EQ(machine().m_BetChangePopup, nullptr);
    forceLoss();
    startSpin();
    EXPECT_EQ(std::tuple(value(0), value(1)), std::tuple(Wild, Wild));
    playOut();
    expectBooksAgree();
}

// A stray tap on the bet list opens the question; whoever plays on answers it, and "no" keeps the bet.
TEST_F(DedidiDari, PlayingOnAnswersTheBetQuestionNo) {
    forceLoss();
    spin();
    forceLoss();
    spin();
    const Money before = machine().m_LineBet;
    chooseBet(2);
    ASSERT_NE(machine().m_BetChangePopup, nullptr);
    playOut();
    EXPECT_EQ(machine().m_BetChangePopup, nullptr);
    EXPECT_EQ(machine().m_LineBet, before);
    EXPECT_FALSE(machine().m_IsControlsLocked);
    spin();
    expectBooksAgree();
}

TEST_F(DedidiDari, ThreeScattersGiveSevenFreeSpinsEachWithTwoAxesAndVikingsThatStandStill) {
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    // The spins to come take the buttons' place as the intro starts, not with the scatters.
    bool panelBefore = false;
    for (int frame = 0; machine().CurrentFeature() != "bonus_intro" && frame < 3000; ++frame) {
        panelBefore = panelBefore || machine().m_FreeSpinPanel->isVisible();
        step();
    }
    EXPECT_FALSE(panelBefore);
    EXPECT_TRUE(machine().m_FreeSpinPanel->isVisible());
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    wait(1);
    screenshot("dedididari-intro");
    expectIntroAt({479, 300});
    waitUntil([&] { return featureCount("axes") == 1 && machine().m_Axes.size() == 2; });
    wait(0.5f);
    screenshot("dedididari-axes");
    // The axes stand over the vikings, and both over the reels.
    for (const auto& axe : machine().m_Axes) {
        ASSERT_NE(axe.sprite, nullptr);
        for (const auto& viking : machine().m_Vikings) {
            ASSERT_NE(viking.sprite, nullptr);
            EXPECT_GT(drawnAt(*axe.sprite), drawnAt(*viking.sprite));
            EXPECT_GT(drawnAt(*viking.sprite), drawnAt(*machine().m_IconLayer2));
        }
    }
    const std::array<Cell, 2> standing{cell(0), cell(1)};
    playUntil([&] { return traces.size() == 3; });
    wait(0.5f);
    screenshot("dedididari-free-spin");
    playUntil([&] { return !machine().m_FreeSpinMode; });
    wait(1);
    screenshot("dedididari-outro");
    expectPictureAt("congratulations.png", {480, 310});
    // The last axes are gone, and the plain vikings stand alone in the window until the base game's reels
    // come back under the closing picture.
    const auto symbolsShown = [&] {
        return std::ranges::count_if(machine().m_IconLayer->children(),
                                     [](const auto& icon) { return icon->isVisible(); });
    };
    EXPECT_TRUE(machine().m_Axes.empty());
    EXPECT_EQ(symbolsShown(), 0);
    EXPECT_TRUE(machine().m_Vikings[0].sprite && machine().m_Vikings[0].sprite->isVisible());
    playUntil([&] { return symbolsShown() > 0; });
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 8);
    EXPECT_EQ(featureCount("axes"), 7);
    Money freeSpinWins = 0;
    for (std::size_t spin = 1; spin < traces.size(); ++spin) {
        const slot::Window& window = traces[spin].window;
        int axes = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const Cell at{reel, row};
                if (window[reel][row] >= Wild && at != standing[0] && at != standing[1]) ++axes;
                if (reel == 0) {
                    EXPECT_LT(window[reel][row], Wild);
                }
            }
        }
        EXPECT_EQ(axes, 2) << spin;
        EXPECT_EQ(window[standing[0].reel][standing[0].row], Wild) << spin;
        freeSpinWins += traces[spin].lineWin;
    }
    EXPECT_EQ(account().won, traces[0].lineWin + freeSpinWins);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(std::tuple(cell(0), cell(1)), std::tuple(standing[0], standing[1]));
    EXPECT_EQ(std::tuple(value(0), value(1)), std::tuple(Wild, Wild));
    EXPECT_TRUE(machine().m_Axes.empty());
    EXPECT_EQ(machine().m_Held.cells().size(), 2);
    EXPECT_EQ(machine().m_Window[2][0], kAfterBonusStrips[2][0]);
    EXPECT_FALSE(machine().m_IsControlsLocked);
}

// However the triggering spin left them, walked and angry or faded beside a win, the vikings stand as the
// scatters play: plain sprites at full strength with the badge of what they carry, the free spins' badge
// ready on them but shown only as the free spins open.
TEST_F(DedidiDari, TheVikingsStandWithTheirBadgesAsTheScattersPlay) {
    forceLoss();
    spin();
    forceScattersBesideVikings();
    startSpin();
    playUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
    for (int which = 0; which < 2; ++which) {
        const CDedidiDari::VikingState& viking = machine().m_Vikings[which];
        ASSERT_TRUE(viking.sprite && viking.badge && viking.fix) << which;
        // x3 after its step, or plain again where a line of the spin passed it.
        EXPECT_EQ(viking.value, viking.hit ? Wild : WildX3) << which;
        EXPECT_EQ(std::tuple(viking.sprite->m_Id, viking.badge->m_Id),
                  std::tuple(Viking, vikingLook(viking.value).hitBadge))
            << which;
        EXPECT_EQ(std::tuple(viking.sprite->opacity(), viking.badge->opacity()), std::tuple(255, 255))
            << which;
        EXPECT_FALSE(viking.fix->isVisible()) << which;
    }
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_TRUE(machine().m_Vikings[0].fix->isVisible());
    EXPECT_TRUE(machine().m_Vikings[1].fix->isVisible());
    playOut();
    expectBooksAgree();
}

// A viking that throws an axe with a multiplier plays its angry throw, and shows its hit badge standing still
// beside it.
TEST_F(DedidiDari, AVikingThrowingWithAMultiplierPlaysItsSpriteAndNotItsBadge) {
    // A sheet runs its frames; an animation file plays its timeline.
    const auto playing = [](const CSlotIcon* icon) {
        return icon && (icon->runningActionCount() > 0 ||
                        std::ranges::any_of(icon->children(), [](const auto& child) {
                            const auto* animation = dynamic_cast<const engine::Animation*>(child.get());
                            return animation && animation->isPlaying();
                        }));
    };
    forceLoss();
    spin();
    forceScattersBesideVikings();
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    for (int axes = 1; axes <= 2; ++axes) {
        playUntil([&] { return std::ssize(machine().m_Axes) == axes; });
        const CDedidiDari::VikingState& viking = machine().m_Vikings[axes - 1];
        if (viking.value == Wild) continue;
        ASSERT_TRUE(viking.sprite && viking.badge) << axes;
        EXPECT_EQ(std::tuple(viking.sprite->m_Id, viking.badge->m_Id),
                  std::tuple(vikingLook(viking.value).throwing, vikingLook(viking.value).hitBadge));
        EXPECT_TRUE(playing(viking.sprite)) << axes;
        EXPECT_FALSE(playing(viking.badge)) << axes;
    }
    playOut();
    expectBooksAgree();
}

// Beside a free spin's win a viking that no line passed fades whole, its free spins' badge with its sprite
// and the badge of its multiplier, and an axe that no line passed fades without its badge.
TEST_F(DedidiDari, AFreeSpinsWinFadesTheVikingsAndAxesBesideItWhole) {
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == 1; });
    const auto alpha = [](const engine::Node* node) { return int{node->displayedColor().a}; };
    int faded = 0;
    for (std::size_t spins = 2; spins <= 1 + kFreeSpins && faded == 0; ++spins) {
        forcePlainWin();
        playUntil([&] { return traces.size() == spins; });
        for (const CDedidiDari::VikingState& viking : machine().m_Vikings) {
            if (machine().IsHit(viking.cell)) continue;
            ASSERT_TRUE(viking.sprite && viking.badge && viking.fix);
            ++faded;
            EXPECT_EQ(std::tuple(alpha(viking.sprite), alpha(viking.badge), alpha(viking.fix)),
                      std::tuple(50, 50, 50));
        }
        for (const CDedidiDari::AxeState& axe : machine().m_Axes) {
            if (machine().IsHit(axe.thrown.cell)) continue;
            ASSERT_NE(axe.sprite, nullptr);
            EXPECT_EQ(alpha(axe.sprite), 50);
            EXPECT_EQ(axe.badge, nullptr);
        }
    }
    EXPECT_GT(faded, 0);
    screenshot("dedididari-free-spin-faded");
    playOut();
    expectBooksAgree();
}

// The first axes fly 50 frames after the free spins open, each later pair two seconds after the spin before
// has shown its result (50 ms more after a plain win) or counted its multipliers in; the closing comes a
// second and a half after the last spin has rested, the vikings standing plain from the first half second,
// and goes frame by frame.
TEST_F(DedidiDari, TheAxesFlyTwoSecondsAfterEachResultAndTheClosingWaitsOneAndAHalfSecondsMore) {
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return !machine().m_FreeSpinMode && machine().m_Axes.empty(); });
    EXPECT_EQ(std::tuple(value(0), value(1)), std::tuple(Wild, Wild));
    playOut();
    expectBooksAgree();
    ASSERT_EQ(finished.size(), 8);
    const auto first = [](const slot::SpinTimeline& at, std::string_view file) {
        const std::vector<int> frames = test::soundFrames(at, file);
        return frames.empty() ? -1 : frames.front();
    };
    // From a throw, the two axes land and the next spin may start; the opening throw comes in the frame that
    // counts the landing, a frame sooner.
    const auto landings = [](const slot::SpinTimeline& at) {
        const int thrown = test::soundFrames(at, "multiFix3.mp3").front();
        std::vector<int> frames;
        for (const int landed : test::soundFrames(at, "runAxe.mp3")) frames.push_back(landed - thrown);
        frames.push_back(*at.free - thrown);
        return frames;
    };
    const slot::SpinTimeline& trigger = finished[0].at;
    EXPECT_EQ(first(trigger, "multiFix3.mp3") - first(trigger, "multiFix2.mp3"), 50);
    EXPECT_THAT(landings(trigger), testing::ElementsAre(0, 27, 97));
    EXPECT_THAT(landings(finished[1].at), testing::ElementsAre(1, 28, 98));
    std::set<std::string> kinds;
    for (std::size_t spin = 1; spin < finished.size(); ++spin) {
        const slot::SpinTimeline& at = finished[spin].at;
        if (!test::soundFrames(at, "bwin_300.mp3").empty()) continue;
        // Scored as the last reel rests, the lines on the first frame more than 50 ms later.
        const int lines = *at.reels.back() + 4;
        const bool multiplied = !test::soundFrames(at, "pumpingMulti.mp3").empty();
        const bool won = finished[spin].lineWin > 0;
        // A win's wait starts on the first frame more than 50 ms after its result.
        const int result = multiplied ? test::soundFrames(at, "win_100.mp3").back() : lines + (won ? 4 : 0);
        if (spin == 7) {
            // The rest counts from the result, or from a second before a losing one's, or from half a
            // second before the end of a count.
            const int rest = multiplied ? result - 30 : won ? lines : lines - 60;
            EXPECT_EQ(first(at, "end_freespin.mp3") - rest, 181 + 30 + 60);  // just over 3 s, 0.5 s, 1 s
            // Then frame by frame: the count to the picture (50 frames, 350 for a big pot) from the frame
            // after the sound, and the picture's 3 s, 0.9 s fade and 0.5 s from the frame after it came.
            EXPECT_THAT(*at.free - first(at, "end_freespin.mp3"),
                        testing::AnyOf(1 + 50 + 1 + 264, 1 + 350 + 1 + 264));
        } else {
            kinds.insert(multiplied ? "multiplied" : won ? "won" : "lost");
            EXPECT_EQ(first(at, "multiFix3.mp3") - result, 120) << spin;
        }
    }
    EXPECT_GE(kinds.size(), 2u);
}

// A free spin that wins without a multiplier throws its next axes two seconds after the first frame more than
// 50 ms past its result; its win stays on the counter, and its losing symbols faded, while they fly, until
// the spin that they start.
TEST_F(DedidiDari, APlainlyWinningFreeSpinsAxesFlyTwoSecondsAfterTheFirstFrameMoreThan50msPastItsResult) {
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == 1; });
    forcePlainWin();
    const auto losersFaded = [this] {
        int losers = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                if (!icon || machine().IsHit({reel, row})) continue;
                ++losers;
                if (icon->opacity() != 50) return false;
            }
        }
        return losers > 0;
    };
    playUntil([&] { return traces.size() == 2 && machine().m_AxesFlying; });
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_TRUE(losersFaded());
    playUntil([&] { return machine().m_Axes.size() == 2; });
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_TRUE(losersFaded());
    playUntil([&] { return finished.size() == 2; });
    EXPECT_FALSE(machine().m_WinCounter->isVisible());
    const slot::SpinTimeline& at = finished[1].at;
    ASSERT_GT(finished[1].lineWin, 0);
    ASSERT_TRUE(test::soundFrames(at, "pumpingMulti.mp3").empty());
    const int result = test::soundFrames(at, "win_100.mp3").front();
    EXPECT_EQ(result, *at.reels.back() + 4);
    EXPECT_EQ(test::soundFrames(at, "multiFix3.mp3").front() - result, 4 + 120);
    playOut();
    expectBooksAgree();
}

// The axes of a free spin go as the next are thrown, and the cells they lay on stay as the spin's result left
// them, with no symbol, until the spin that the new axes start draws the reels again.
TEST_F(DedidiDari, TheCellsOfTheLastAxesStayEmptyWhileTheNextFly) {
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == 2; });
    std::vector<Cell> lay;
    for (const auto& axe : machine().m_Axes) lay.push_back(axe.thrown.cell);
    ASSERT_EQ(lay.size(), 2);
    const auto symbolsOn = [&] {
        return std::ranges::count_if(lay, [&](Cell at) {
            const CSlotIcon* icon = machine().IconAt(at);
            return icon && icon->isVisible();
        });
    };
    EXPECT_EQ(symbolsOn(), 0);
    playUntil([&] { return machine().m_AxesFlying; });
    for (int frame = 0; machine().m_AxesFlying; ++frame) {
        ASSERT_EQ(symbolsOn(), 0) << frame;
        step();
    }
    playOut();
    expectBooksAgree();
}

// Once the last free spin has rested, a popup holds none of the closing: the axes go half a second on and
// the free spins end a second later beneath it.
TEST_F(DedidiDari, TheFreeSpinsCloseUnderAPopup) {
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == 8; });
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 3000; });
    ASSERT_FALSE(machine().m_Axes.empty());
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_Axes.empty(); }), 30);
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 60);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A popup that opens before the last free spin has rested three seconds holds the closing: the first frame
// without it is past the rest, and the axes go half a second after that frame.
TEST_F(DedidiDari, APopupBeforeTheLastRestHoldsTheClosing) {
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == 8; });
    playUntil(
        [&] { return machine().m_LastStopTime > 0 && slot::nowMs() - machine().m_LastStopTime > 2000; });
    ASSERT_FALSE(machine().m_Axes.empty());
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    wait(3);
    EXPECT_FALSE(machine().m_Axes.empty());
    EXPECT_TRUE(machine().m_FreeSpinMode);
    ui::popupManager().RemoveAllPopup();
    EXPECT_EQ(framesUntil([&] { return machine().m_Axes.empty(); }), 1 + 30);
    playOut();
    expectBooksAgree();
}

// A popup holds the scatters' show until it closes, but not the 3.5 s from the show to the intro; after a
// losing free spin the two seconds to the next axes run beneath one, and the axes fly as it closes.
TEST_F(DedidiDari, APopupHoldsTheScattersShowAndTheNextAxesButNotTheirWaits) {
    const auto scattersShown = [&] { return machine().m_Vikings[0].fix != nullptr; };
    const auto introPlays = [&] { return machine().CurrentFeature() == "bonus_intro"; };
    forceScattersBesideVikings();
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    playUnderAPopup([&] {
        wait(5);
        EXPECT_FALSE(scattersShown());
    });
    EXPECT_EQ(framesUntil(scattersShown), 1);
    EXPECT_EQ(framesUntil(introPlays, true), 210);
    playUntil([&] { return machine().m_FreeSpinMode; });
    forceLoss();
    playUntil([&] { return traces.size() == 2 && machine().m_AxesDueAt.has_value(); });
    const std::int64_t due = *machine().m_AxesDueAt;
    playUnderAPopup([&] {
        framesUntil([&] { return slot::nowMs() > due + 1000; });
        EXPECT_FALSE(machine().m_AxesFlying);
    });
    EXPECT_EQ(framesUntil([&] { return machine().m_AxesFlying; }), 1);
    playOut();
    expectBooksAgree();
}

// A popup that opens as a free spin is scored, and stays past the two seconds from its result, holds the next
// axes only until it closes: they fly in the first frame without it, whether the spin lost, won or counted a
// multiplier in beneath it.
TEST_F(DedidiDari, AFreeSpinsResultBeneathAPopupThrowsTheDueAxesAsItCloses) {
    forceLoss();
    spin();
    forceScattersBesideVikings();  // by vikings that have grown to x3
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == 2; });
    const std::vector<std::pair<std::string, std::function<void()>>> kinds{
        {"lost", [&] { forceLoss(); }},
        {"won", [&] { forcePlainWin(); }},
        {"multiplied", [&] { forceAroundVikings(jacksThrough); }},
    };
    for (const auto& [kind, force] : kinds) {
        const std::size_t scored = traces.size() + 1;
        force();
        playUntil([&] { return traces.size() == scored; });
        EXPECT_EQ(machine().m_MultiplierBonus > 0, kind == "multiplied") << kind;
        playUnderAPopup([&] {
            wait(12);
            EXPECT_FALSE(machine().m_AxesFlying) << kind;
        });
        EXPECT_EQ(framesUntil([&] { return machine().m_AxesFlying; }), 1) << kind;
        playUntil([&] { return !machine().m_AxesFlying; });
    }
    playOut();
    expectBooksAgree();
}

// A free spin's big win holds its axes a second more, but that wait runs under the popup: once it is over,
// the axes fly in the first frame after the popup has gone.
TEST_F(DedidiDari, AFreeSpinsBigWinThrowsItsAxesAsItsPopupClosesOnceTheirWaitHasRun) {
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    forceWindow({{Ship, Ship, Ship, Ship, Ship},
                 {Ship, Ship, Ship, Ship, Ship},
                 {Ship, Ship, Ship, Ship, Ship},
                 {Ship, Ship, Ship, Ship, Ship}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == 2; });
    const auto isBigWinOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    ASSERT_TRUE(waitUntil(isBigWinOpen, 20));
    wait(5);
    ASSERT_TRUE(isBigWinOpen());
    ASSERT_FALSE(machine().m_AxesFlying);
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    EXPECT_EQ(framesUntil([&] { return machine().m_AxesFlying; }), 1);
    wait(0.3f);
    screenshot("dedididari-axes-after-a-big-win");
    playOut();
    expectBooksAgree();
}

// A spin that wins the free spins with a viking's multiplier leaves its multipliers pumping over the reels
// through the scatters' show, the intro and the opening throw; the first free spin clears them.
TEST_F(DedidiDari, ATriggersPumpingMultipliersStayUntilTheFirstFreeSpin) {
    ScreenProbe& probe = enterProbe();
    forceLoss();
    spin();
    forceHeld(
        [](const slot::Window& window) { return window.count(Scatter) >= 3 && winsOf(window).extra() > 0; },
        11);
    startSpin();
    const auto pumping = [&] {
        return probe.m_EffectHigh->childrenView().size() + probe.m_EffectUnderLines->childrenView().size();
    };
    playUntil([&] { return probe.m_MultiCellIndex > 0 && probe.m_MultiCellIndex == probe.m_MultiCellCount; });
    const std::size_t shown = pumping();
    ASSERT_GT(shown, 0u);
    playUntil([&] { return probe.CurrentFeature() == "bonus_intro"; });
    wait(1);
    screenshot("dedididari-intro-after-a-multiplied-trigger");
    EXPECT_EQ(pumping(), shown);
    playUntil([&] { return probe.m_Axes.size() == 2; });
    EXPECT_EQ(pumping(), shown);
    playUntil([&] { return probe.m_SpinState == slot::SpinState::Spinning; });
    EXPECT_EQ(pumping(), 0u);
    playOut();
    expectBooksAgree();
}

// The scatters of the free spins' trigger play on through their show.
TEST_F(DedidiDari, TheTriggeringScattersPlayOnThroughTheirShow) {
    forceWindow({{_, _, _, _, _}, {_, Scatter, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, Scatter, _}});
    startSpin();
    expectLitScattersPlayOn(3);
    playOut();
}

// A run's pay in line bets, as the lines and the pay table ask it: five natural jackpot symbols pay nothing.
TEST_F(DedidiDari, ARunPaysItsSymbolsPriceSaveFiveJackpotSymbols) {
    const std::tuple<slot::PayLine, int, Money> cases[]{
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 5, 0},
        {{Jackpot, Wild, Jackpot, Jackpot, Jackpot}, 5, 200},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Ship}, 4, 60},
        {{Jackpot, 0, 0, 0, 0}, 5, 200},  // as the pay table asks
        {{Ship, WildX3, Ship, Ship, Ship}, 5, 100},
        {{Jack, Jack, Jack, Ace, Ace}, 3, 1},
        {{Helmet, Helmet, Ace, Ace, Ace}, 2, 0},
        {{Scatter, Scatter, Scatter, Ace, Ace}, 3, 0},
    };
    for (const auto& [line, count, pay] : cases) {
        EXPECT_EQ(machine().getPayOut(line, count), pay * machine().m_LineBet)
            << testing::PrintToString(line) << " " << count;
    }
}

TEST_F(DedidiDari, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
}

}  // namespace
}  // namespace dedididari
