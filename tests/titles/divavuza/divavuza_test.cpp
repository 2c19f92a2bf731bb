#include <gmock/gmock.h>

#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "titles/divavuza/machine.h"
#include "ui/popup_manager.h"

namespace divavuza {
namespace {

using testing::ElementsAre;

TEST(DiVaVuzaRules, LinesPayTheBetterReadingAndWildsNeverMakeAJackpot) {
    const std::tuple<slot::PayLine, Money, int, int> cases[]{
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1, 5},
        {{SingleWild, Jackpot, Jackpot, Jackpot, Jackpot}, 150, 1, 5},
        {{FireWild, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1, 5},
        {{Scatter, SingleWild, SingleWild, SingleWild, SingleWild}, 0, 1, 1},
        {{SingleWild, SingleWild, SingleWild, SingleWild, Hydrant}, 45, 1, 4},
        {{SingleWild, SingleWild, Axe, Hydrant, Hydrant}, 5, 1, 3},
        {{Helmet, Helmet, Axe, Axe, Axe}, 0, 1, 2},
        {{Firefighter, Firefighter, Book, Book, Book}, 1, 1, 2},
        {{FireWildX2, Helmet, Helmet, Hydrant, Hydrant}, 6, 2, 3},
        {{Firefighter, FireWildX4, FireWildX2, Firefighter, Engine}, 30, 6, 4},
        {{FireWild, FireWild, FireWild, FireWild, FireWild}, 0, 1, 5},
    };
    for (const auto& [line, pay, multiplier, count] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kPrices);
        EXPECT_EQ(std::tuple(run.pay, run.multiplier, run.count), std::tuple(pay, multiplier, count))
            << testing::PrintToString(line);
    }
}

TEST(DiVaVuzaRules, FirefightersMultiplyTheFireWildsBesideThem) {
    slot::Window window{kReels, kRows};
    for (int reel = 0; reel < kReels; ++reel) window[reel] = {Book, Book, Book, Book};
    window[0][3] = Firefighter;
    window[1][3] = FireWild;
    window[2][3] = Firefighter;  // and a wild on each side
    window[3][3] = FireWild;
    window[4][0] = Firefighter;
    window[3][0] = FireWild;
    window[1][1] = FireWild;  // alone
    const FirePass pass = firefighters(window);
    EXPECT_TRUE(pass.changed);
    EXPECT_EQ(pass.window[1][3], FireWildX4);
    EXPECT_EQ(pass.window[3][3], FireWildX2);
    EXPECT_EQ(pass.window[3][0], FireWildX2);
    EXPECT_EQ(pass.window[1][1], FireWild);
    EXPECT_EQ(pass.fireGrid[0][3], 1);
    EXPECT_EQ(pass.fireGrid[2][3], 3);
    EXPECT_EQ(pass.fireGrid[4][0], 2);
    EXPECT_THAT(pass.multiGrid[1], ElementsAre(0, 0, 0, 4));
    EXPECT_FALSE(firefighters(slot::Window{kReels, kRows}).changed);
}

// The strip sets as the design lists them, each reel from its stored first entry on.
// clang-format off
constexpr std::string_view kPrintedInitial[]{
    "3 3 3 3 9 2 100 7 9 5 11 100 4 5 6 8 2 10 11 4 6 5 7 6 11 9 10 100 8 9 10 4 8 9 7 4 5 7 10 11",
    "200 200 200 200 4 10 2 5 8 9 4 5 7 11 6 7 100 5 6 4 10 9 11 10 2 4 9 100 11 2 7 10 9 1 6 11 5 8 10 5",
    "1 4 7 10 11 11 6 7 11 4 5 6 2 4 5 100 8 5 6 7 4 5 7 7 8 9 11 9 10 2 11 5 9 2 8 10 100 6 4 10",
    "3 5 8 100 100 11 10 5 8 9 100 2 7 8 9 11 100 10 6 7 1 2 5 8 11 6 10 8 7 5 9 6 7 11 4 4 8 6 4 5",
    "2 6 9 11 100 2 10 5 7 8 9 6 4 6 5 6 9 10 11 9 10 8 11 2 100 7 8 100 4 11 2 6 7 8 4 5 10 11 8 9",
};
constexpr std::string_view kPrintedBase[]{
    "1 4 8 9 2 8 10 6 7 6 10 5 6 4 11 6 4 5 7 2 9 10 7 9 8 4 5 11 6 5 3 3 3 3 3 10 5 4 8 5",
    "1 8 9 4 7 4 5 100 4 10 5 11 6 7 200 200 200 200 11 6 7 8 9 10 7 9 4 100 6 10 3 3 3 3 5 6 11 7 8 9",
    "1 10 4 11 7 5 4 2 3 3 3 3 3 9 100 4 5 9 2 4 8 10 11 7 6 8 200 200 200 200 4 7 8 6 5 10 2 100 8 4",
    "1 6 4 5 7 8 200 200 200 200 5 7 11 8 4 7 100 10 9 4 7 6 3 3 3 3 3 3 3 11 9 10 8 4 11 5 6 9 8 7",
    "1 8 9 4 10 1 8 5 6 2 11 10 9 2 5 6 7 4 5 8 4 6 7 11 9 2 5 3 3 3 3 3 8 6 1 7 9 5 11 4",
};
constexpr std::string_view kPrintedFreeSpins[]{
    "1 11 9 8 5 4 8 9 11 7 8 10 6 7 10 5 6 4 11 6 4 5 7 8 9 10 7 11 8 11 6 7 3 3 3 3 3 10 5 8",
    "1 7 4 5 8 9 11 5 4 10 5 11 4 5 200 200 200 200 11 6 7 8 9 10 7 9 4 9 6 4 3 3 3 3 3 6 11 100 8 9",
    "200 forty times",
    "1 8 11 4 5 6 100 8 7 6 4 5 8 9 200 200 200 200 5 7 11 8 4 7 5 10 9 4 7 6 3 3 3 3 3 3 4 11 9 10",
    "1 9 8 9 4 11 8 4 5 6 10 1 11 10 9 7 5 6 7 4 5 8 5 6 7 11 9 10 5 8 3 3 3 3 3 6 1 7 11 4",
};
constexpr std::string_view kPrintedEntry[]{
    "1 4 6 8 9 2 100 7 9 5 11 100 4 5 6 8 2 10 11 4 6 5 7 6 11 9 10 100 8 9 10 4 8 9 7 4 5 7 10 11",
    "3 3 3 3 4 10 2 5 8 9 4 5 7 11 6 7 100 5 6 4 10 9 11 10 2 4 9 100 11 2 7 10 9 1 6 11 5 8 10 5",
    "200 forty times",
    "3 3 3 3 100 11 10 5 8 9 100 2 7 8 9 11 100 10 6 7 1 2 5 8 11 6 10 8 7 5 9 6 7 11 4 4 8 6 4 5",
    "1 5 7 9 100 2 10 5 7 8 9 6 4 6 5 6 9 10 11 9 10 8 11 2 100 7 8 100 4 11 2 6 7 8 4 5 10 11 8 9",
};
// clang-format on

// A reel as printed: its entries, or one symbol "forty times".
std::array<int, 40> printedReel(std::string_view text) {
    std::array<int, 40> reel{};
    if (text.ends_with(" forty times")) {
        reel.fill(test::printedNumbers(text).front());
    } else {
        reel = test::printedTable<std::array<int, 40>>(text);
    }
    return reel;
}

// Position k of a reel plays stored entry (83 - k) mod 40.
TEST(DiVaVuzaRules, StripsPlayThePrintedSetsBackwardsFromTheirFourthEntry) {
    for (const auto& [strips, printed, name] :
         {std::tuple(&kInitialStrips, &kPrintedInitial, "initial"),
          std::tuple(&kBaseStrips, &kPrintedBase, "base"),
          std::tuple(&kFreeSpinStrips, &kPrintedFreeSpins, "free spins"),
          std::tuple(&kEntryStrips, &kPrintedEntry, "entry")}) {
        for (int reel = 0; reel < kReels; ++reel) {
            const std::array<int, 40> stored = printedReel((*printed)[reel]);
            for (int k = 0; k < 40; ++k)
                EXPECT_EQ((*strips)[reel][k], stored[(83 - k) % 40])
                    << name << " reel " << reel << " at " << k;
        }
    }
    // Scatters only on the first, middle and last reels of the base game, and none in the free spins.
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(std::ranges::count(kBaseStrips[reel], Scatter) > 0, reel % 2 == 0) << reel;
        EXPECT_EQ(std::ranges::count(kFreeSpinStrips[reel], Scatter), 0) << reel;
    }
}

TEST(DiVaVuzaRules, PayTableIsThePrintedOne) {
    // Symbol, then five, four, three and two of a kind in line bets.
    const std::array<int, 5> printed[]{
        {1, 150, 45, 15, 1}, {100, 150, 45, 15, 1}, {3, 100, 30, 10, 1}, {4, 60, 18, 6, 0},
        {5, 50, 15, 5, 0},   {6, 30, 9, 3, 0},      {7, 30, 9, 3, 0},    {8, 20, 6, 2, 0},
        {9, 20, 6, 2, 0},    {10, 10, 3, 1, 0},     {11, 10, 3, 1, 0},
    };
    for (const auto& [symbol, five, four, three, two] : printed) {
        EXPECT_EQ((std::array{kPays.pay(symbol, 5), kPays.pay(symbol, 4), kPays.pay(symbol, 3),
                              kPays.pay(symbol, 2)}),
                  (std::array<Money, 4>{five, four, three, two}))
            << symbol;
    }
    for (const int silent : {Scatter, FireWild, FireWildX2, FireWildX4})
        EXPECT_EQ(kPays.pay(silent, 3), 0) << silent;
}

TEST(DiVaVuzaRules, StripsAreReadFromTheFourthStoredEntryDown) {
    EXPECT_EQ(kInitialStrips[0][0], kInitialTable[0][3]);
    EXPECT_EQ(kInitialStrips[0][3], kInitialTable[0][0]);
    EXPECT_EQ(kInitialStrips[0][4], kInitialTable[0][39]);
    const slot::Window opening = slot::Strips(kInitialStrips).window({}, kRows);
    for (int row = 0; row < kRows; ++row) {
        EXPECT_EQ(opening[0][row], Firefighter);
        EXPECT_EQ(opening[1][row], FireWild);
    }
}

class DiVaVuza : public test::Machine<CDiVaVuza, title> {};

// The bar's texts at the family's sizes: the bet list's at 29, the jackpot's at 25, the two bets at 0.7. The
// win counter stands on the window's bottom edge, 23 right of the screen's middle.
TEST_F(DiVaVuza, OpensOnFirefightersBesideFireWilds) {
    screenshot("divavuza-rest");
    EXPECT_EQ(machine().m_Window[0][0], Firefighter);
    EXPECT_EQ(machine().m_Window[1][3], FireWild);
    EXPECT_EQ(machine().m_LineCount, 40);
    EXPECT_EQ(machine().m_BetListStyle.fontSize, 29);
    EXPECT_EQ(machine().m_JackpotText->label()->fontSize(), 25);
    for (const CVMText* text : {machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_FLOAT_EQ(text->scale(), 0.7f);
    machine().DisplayWinMoney(123'450);
    screenshot("divavuza-win-counter");
    const engine::Rect digits = CWinPlate::digitsOf(*machine().m_WinCounter);
    EXPECT_NEAR(digits.center().x, slot::kScreen.width / 2 + 23, 1);
    EXPECT_NEAR(digits.y, 80, 1);
}

// The bet list's entries stand 24 apart, its texts grey and the chosen one's white.
TEST_F(DiVaVuza, TheBetListsEntriesStandTheirOwnGapApart) {
    EXPECT_FLOAT_EQ(betEntryGap("divavuza-bet-list"), 24);
    EXPECT_EQ(machine().m_BetListStyle.normalColor, (engine::Color{208, 208, 208}));
    EXPECT_EQ(machine().m_BetListStyle.selectedColor, engine::kWhite);
}

// The console's controls stand at their own points: the cabinet and its console 2 below the screen's foot,
// the bet area (at (48, 4) on the console) by its lower left corner, the pay table's
// button a point right of the screen's middle on the console's foot, the bet texts and the bet list's first
// entry.
TEST_F(DiVaVuza, TheConsolesControlsStandAtTheirPoints) {
    const CDiVaVuza& slot = machine();
    test::expectPlaced({
        {"console", slot.m_BgMenu->position(), {0, -2}},
        {"back", slot.m_BgBack->position(), {0, 70}},
        {"front", slot.m_BgFront->position(), {0, 70}},
        {"bet area", test::cornerOf(*slot.m_BetTouchArea), {48, 2}},
        {"line bet", slot.m_LineBetText->position(), {108, 31}},
        {"total bet", slot.m_TotalBetText->position(), {250, 23}},
        {"pay table", test::cornerOf(*slot.m_PayTableButton), {406, 0}},
        {"bet list", slot.m_BetList->position(), {180, 160}},
    });
    screenshot("divavuza-console");
}

// A run is worth its first symbol's price; five jackpot symbols hit the jackpot and are worth nothing here.
TEST_F(DiVaVuza, ARunIsWorthItsFirstSymbolsPriceAndFiveJackpotSymbolsNothing) {
    const Money bet = machine().m_LineBet;
    const std::tuple<slot::PayLine, int, Money> cases[]{
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 5, 0},
        {{SingleWild, Jackpot, Jackpot, Jackpot, Jackpot}, 5, 150},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Book}, 4, 45},
        {{Firefighter, Firefighter, Book, Book, Book}, 2, 1},
        {{Helmet, Helmet, Book, Book, Book}, 2, 0},
        {{FireWild, Helmet, Helmet, Helmet, Helmet}, 5, 0},
        {{FireWildX4, Helmet, Helmet, Book, Book}, 3, 0},
    };
    for (const auto& [line, count, pays] : cases)
        EXPECT_EQ(machine().getPayOut(line, count), pays * bet) << testing::PrintToString(line);
}

// Both drawers' lines run from x 110 through the reels at 185, 340, 485, 630 and 775 to 850, at y 130, 250,
// 365 and 485 for the rows from the bottom up.
TEST_F(DiVaVuza, WonLinesRunThroughTheTemplatesPoints) {
    test::expectLinesThroughRows({machine().m_WinLineDrawer, machine().m_WinLineDrawer2}, slot::kLines40,
                                 {110, 185, 340, 485, 630, 775, 850},
                                 std::array<float, 4>{130, 250, 365, 485});
}

TEST_F(DiVaVuza, AMultipliedWildOnAWinningLineIsShotAtAndCountedInAfterTheLinePay) {
    forceWindow(
        {{Firefighter, FireWild, Helmet, Helmet, Helmet}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return featureCount("firefighters") == 1; });
    const Money base = machine().m_BaseWin;
    const Money extra = machine().m_MultiplierBonus;
    EXPECT_GT(extra, 0);
    wait(1.5f);
    screenshot("divavuza-firefighters");
    framesUntil([&] { return machine().m_WinCounter->isVisible(); });
    EXPECT_EQ(machine().m_WinCounter->value(), base);
    // The score came after the frame's look for the lines, which show on the next.
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    EXPECT_EQ(framesUntil([&] { return machine().m_WinLineDrawer->visibleCount() > 0; }), 1);
    waitUntil([&] { return featureCount("multiplier") == 1; });
    wait(2);
    screenshot("divavuza-multiplied");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().m_WinCounter->value(), base + extra);
    EXPECT_EQ(account().won, base + extra);
    EXPECT_EQ(traces.back().lineWin, base + extra);
    // The water comes 78 frames after the stop, the line pay on the counter 148 frames after it, and the
    // first share 78 frames after the lines.
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown && at.reels.back());
    const int score = *at.reels.back();
    EXPECT_EQ(test::soundFrames(at, "offFire.mp3"), std::vector{score + 78});
    EXPECT_EQ(*at.shown - score, 148);
    EXPECT_EQ(test::soundFrames(at, "pumpingMulti.mp3").front() - score, 227);
}

// Each firefighter shoots from its own cell 18 frames after the score, and its water spouts 60 frames later
// from beside it, 53 below its shot, across the edge to the wild it puts out: 84 right of the shot, or
// mirrored about its left edge 88 left of it. The firefighter in the middle shoots both ways. The shots go
// 0.3 s after the win shows, 148 frames after the score.
class EffectProbe : public CDiVaVuza {
public:
    using CDiVaVuza::CDiVaVuza;
    using CDiVaVuza::m_EffectHigh;
    using CDiVaVuza::m_EffectLow;
};

TEST_F(DiVaVuza, TheWaterSpoutsBesideEachFirefighterTowardsItsWild) {
    enter(test::probeOf<EffectProbe, title>());
    const auto& probe = dynamic_cast<const EffectProbe&>(room());
    forceWindow({{Firefighter, FireWild, Firefighter, FireWild, Helmet},
                 {_, _, _, _, _},
                 {_, _, _, _, _},
                 {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return featureCount("firefighters") == 1; });
    EXPECT_EQ(framesUntil([&] { return !probe.m_ShotIcons.empty(); }), 18);
    ASSERT_EQ(probe.m_ShotIcons.size(), 2u);
    const engine::Vec2 first = probe.m_ShotIcons[0]->position();
    const engine::Vec2 middle = probe.m_ShotIcons[1]->position();
    for (const CSlotIcon* shot : probe.m_ShotIcons) EXPECT_EQ(shot->parent(), probe.m_EffectLow);
    EXPECT_EQ(first, probe.m_Layout.cellInWindow({0, 3}));
    EXPECT_EQ(middle, probe.m_Layout.cellInWindow({2, 3}));
    EXPECT_EQ(framesUntil([&] { return !probe.m_EffectHigh->children().empty(); }), 60);
    screenshot("divavuza-water");
    std::vector<std::pair<engine::Vec2, float>> waters;
    for (const auto& water : probe.m_EffectHigh->children())
        waters.emplace_back(water->position(), water->scaleX());
    const std::vector<std::pair<engine::Vec2, float>> wanted{{first + engine::Vec2{84, -53}, 1},
                                                             {middle + engine::Vec2{84, -53}, 1},
                                                             {middle + engine::Vec2{-88, -53}, -1}};
    EXPECT_EQ(waters.size(), wanted.size());
    for (const auto& [at, scale] : wanted) {
        EXPECT_TRUE(std::ranges::any_of(waters,
                                        [&](const auto& water) {
                                            return std::abs(water.first.x - at.x) < 0.5f &&
                                                   std::abs(water.first.y - at.y) < 0.5f &&
                                                   water.second == scale;
                                        }))
            << at.x << "," << at.y << " x" << scale;
    }
    EXPECT_EQ(framesUntil([&] { return probe.m_ShotIcons.empty(); }), 70 + 18);
    EXPECT_TRUE(probe.m_EffectLow->children().empty());
    playOut();
    expectBooksAgree();
}

// A popup that opens as the spin is scored holds none of its show: the firefighters' shots and water, the
// lines, the shares, the count and the balance keep their frames beneath it.
TEST_F(DiVaVuza, AMultipliedWinsShowGoesOnBeneathAPopup) {
    std::vector<slot::SpinTimeline> timelines;
    for (const bool popup : {false, true}) {
        forceWindow({{Firefighter, FireWild, Helmet, Helmet, Helmet},
                     {_, _, _, _, _},
                     {_, _, _, _, _},
                     {_, _, _, _, _}});
        startSpin();
        playUntil([&] { return featureCount("firefighters") == 1 + (popup ? 1 : 0); });
        if (popup) expectWinCountedInUnderAPopup(8);
        playOut();
        timelines.push_back(finished.back().at);
    }
    expectBooksAgree();
    for (const char* sound : {"offFire.mp3", "pumpingMulti.mp3", "win_100.mp3"})
        EXPECT_EQ(soundFrames(timelines[1], sound), soundFrames(timelines[0], sound)) << sound;
    ASSERT_FALSE(soundFrames(timelines[0], "pumpingMulti.mp3").empty());
    EXPECT_EQ(timelines[1].shown, timelines[0].shown);
    EXPECT_EQ(timelines[1].credited, timelines[0].credited);
}

// The balance shows a win without multipliers 1.5 s after the stop, and a multiplied one 0.1 s after its
// count.
TEST_F(DiVaVuza, TheBalanceShowsAPlainWinAfterASecondAndAHalfAndAMultipliedOneAfterItsCount) {
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins lines = slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices);
            return window.count(Scatter) < 3 && window.count(Firefighter) == 0 && lines.pay() > 0 &&
                   lines.total() == lines.pay() && lines.pay() < 11 * 40;
        },
        kRows);
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    EXPECT_EQ(framesUntil([&] { return isCredited(); }), 90);
    playOut();

    forceWindow(
        {{Firefighter, FireWild, Helmet, Helmet, Helmet}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    framesUntil([&] { return featureCount("multiplier") == 1 && !machine().m_MultiPumping; });
    framesUntil([&] { return !machine().m_CountUp.running(); });
    EXPECT_EQ(framesUntil([&] { return isCredited(); }), 6);
    playOut();
    expectBooksAgree();
}

TEST_F(DiVaVuza, AJackpotAndTheLinesBesideItAreBothCredited) {
    forceStops({});
    startSpin();
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    playOut();
    wait(10);
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_GT(traces.back().lineWin, 0);
    EXPECT_EQ(account().won, traces.back().lineWin + jackpot);
}

TEST_F(DiVaVuza, ThreeScattersGiveSevenFreeSpinsOnAWildMiddleReel) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    // The first free spin: a firefighter beside the wild middle reel.
    forceWindow({{_, Firefighter, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return featureCount("scatter_bonus") == 1; });
    wait(2);
    waitUntil([&] { return machine().m_HitList == machine().m_Window.find(Scatter); });
    wait(0.5f);
    screenshot("divavuza-scatters");
    // The spins to come have taken the buttons' place with the scatters, before the intro.
    EXPECT_NE(machine().CurrentFeature(), "bonus_intro");
    EXPECT_TRUE(machine().m_FreeSpinPanel->isVisible());
    EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, 7);
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    waitUntil([&] { return featureCount("bonus_intro") == 1; });
    wait(1);
    screenshot("divavuza-intro");
    // The middle reel's symbols are not drawn under the bonus symbol, as they run or at rest.
    const auto bonusReelShows = [&] {
        const CSlotIcon* top = machine().IconAt({kBonusReel, 0});
        return std::ranges::count_if(machine().m_IconLayer->children(), [&](const auto& icon) {
            return icon->isVisible() && top && icon->position().x == top->position().x;
        });
    };
    playUntil([&] { return traces.size() == 1 && machine().m_StepsLeft > 0 && machine().m_FreeSpinMode; });
    step(40);
    EXPECT_EQ(bonusReelShows(), 0);
    playUntil([&] { return traces.size() == 2; });
    EXPECT_EQ(bonusReelShows(), 0);
    playUntil([&] { return traces.size() == 3; });
    screenshot("divavuza-free-spin");
    playUntil([&] { return !machine().m_FreeSpinMode; });
    wait(1);
    screenshot("divavuza-outro");
    expectPictureAt("congratulations.png", {480, 310});
    // The window stands empty until the base game's reels come back, 2 s into the closing picture.
    EXPECT_TRUE(std::ranges::none_of(machine().m_IconLayer->children(),
                                     [](const auto& icon) { return icon->isVisible(); }));
    const Money pot = machine().m_BonusPot;
    const Money shown = machine().m_WinCounter->isVisible() ? machine().m_WinCounter->value() : 0;
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 8);
    EXPECT_GE(traces[1].window[kBonusReel][3], FireWildX2);
    Money freeSpinWins = 0;
    for (const slot::SpinTrace& trace : std::span(traces).subspan(1)) {
        EXPECT_EQ(trace.window.count(Scatter), 0);
        for (int row = 0; row < kRows; ++row) EXPECT_GE(trace.window[kBonusReel][row], FireWild);
        freeSpinWins += trace.lineWin;
    }
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(account().won, traces[0].lineWin + freeSpinWins);
    EXPECT_EQ(pot, freeSpinWins);  // gathered, and shown at the end
    EXPECT_EQ(shown, freeSpinWins);
    EXPECT_EQ(machine().m_Window, slot::Strips(kInitialStrips).window({}, kRows));
    EXPECT_FALSE(machine().m_IsControlsLocked);
}

// In the free spins a winning multiplied wild of the middle reel shows its hit form over the bonus symbol,
// standing still until its reel is counted in; a plain winning wild there plays on.
TEST_F(DiVaVuza, TheMiddleReelsMultipliedHitFormStandsStillUntilItsPump) {
    enter(test::probeOf<EffectProbe, title>());
    const auto& probe = dynamic_cast<const EffectProbe&>(room());
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    // A straight row paying three through the middle reel's wild, beside a firefighter on the fourth reel.
    forceWhere(
        [](const slot::Window& landed) {
            for (int row = 0; row < kRows; ++row) {
                const int symbol = landed[0][row];
                if (symbol >= Helmet && symbol <= Book && landed[1][row] == symbol &&
                    landed[3][row] == Firefighter)
                    return true;
            }
            return false;
        },
        kRows);
    startSpin();
    const auto hitForm = [&](int id) -> const CSlotIcon* {
        for (const auto& child : probe.m_EffectLow->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->m_Id == id) return icon;
        }
        return nullptr;
    };
    playUntil([&] { return probe.m_FreeSpinMode && hitForm(BonusWildX2); });
    step(2);
    ASSERT_NE(hitForm(BonusWildX2), nullptr);
    EXPECT_EQ(hitForm(BonusWildX2)->runningActionCount(), 0u);
    if (const CSlotIcon* plain = hitForm(BonusWild)) {
        EXPECT_GT(plain->runningActionCount(), 0u);
    }
    playOut();
    expectBooksAgree();
}

// Once the intro is over, frame by frame: the back background fades out by 8 a frame from the frame that
// tells of the intro's end, the free spins' backdrop fades in as fast from the frame after that, a pause
// starts a frame later and lasts to the first frame past 1.02 s, the free-spin screen comes on the frame
// after it and the free spins 71 frames on.
TEST_F(DiVaVuza, AfterTheIntroTheBackgroundsFadeOneAfterTheOther) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
    // The intro plays with the front and menu backgrounds and their texts gone.
    EXPECT_FALSE(machine().m_BgFront->isVisible());
    EXPECT_FALSE(machine().m_BgMenu->isVisible());
    EXPECT_FALSE(machine().m_LineBetText->isVisible());
    playUntil([&] { return machine().CurrentFeature() != "bonus_intro"; });
    // The frame that tells of the intro's end has faded the back background once already.
    std::vector<int> back;
    const int toFreeSpins = framesUntil([&] {
        back.push_back(machine().m_BgBack->opacity());
        if (back.back() == 127) screenshot("divavuza-back-fading");
        return machine().m_FreeSpinMode;
    });
    std::vector<int> fading;
    for (int opacity = 255 - 8; opacity >= 8; opacity -= 8) fading.push_back(opacity);
    fading.push_back(0);
    ASSERT_GT(back.size(), fading.size() + 32);
    EXPECT_EQ(std::vector(back.begin(), back.begin() + std::ssize(fading)), fading);
    EXPECT_EQ(back.back(), 0);
    // The rest of the fade out, the fade in, the pause, the free-spin screen and its 71 frames.
    EXPECT_EQ(toFreeSpins, 30 + 31 + 1 + 62 + 1 + 71);
    EXPECT_TRUE(machine().m_BgFront->isVisible() && machine().m_BgMenu->isVisible());
    EXPECT_TRUE(machine().m_LineBetText->isVisible());
    playOut();
    EXPECT_EQ(machine().m_BgBack->opacity(), 255);
}

// The free spins close frame by frame: the end's sound a frame after its start, the closing picture 51
// frames after the sound, and its 3 s, 0.9 s fade and 0.5 s from the frame after it came.
TEST_F(DiVaVuza, TheFreeSpinsEndComesFrameByFrame) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    const slot::SpinTimeline& last = finished.back().at;
    const std::vector<int> sounds = soundFrames(last, "end_freespin.mp3");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(*last.free - sounds[0], 51 + 1 + 180 + 54 + 30);
}

// From the scatters' show on, a popup holds none of the free spins' opening: the show's 3.5 s, the intro, the
// fades and the pause keep their frames beneath it; nor, once the last free spin has rested, of their end.
TEST_F(DiVaVuza, APopupHoldsNeitherTheFreeSpinsOpeningNorTheirEnd) {
    std::vector<std::array<int, 3>> frames;  // to the intro, to the free spins, from the end to the base game
    for (const bool popup : {false, true}) {
        forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        startSpin();
        const auto scattersShow = [&] {
            return !machine().m_HitList.empty() && machine().m_HitList == machine().m_Window.find(Scatter);
        };
        for (int frame = 0; !scattersShow() && frame < 3000; ++frame) step();
        std::array<int, 3> at{};
        const auto opening = [&] {
            at[0] = framesUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
            for (at[1] = at[0]; !machine().m_FreeSpinMode && at[1] < 3000; ++at[1]) step();
        };
        popup ? playUnderAPopup(opening) : opening();
        playUntil([&] { return machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft == 0; });
        for (int frame = 0; machine().m_IsBonusMode && frame < 3000; ++frame) step();
        const auto end = [&] {
            for (; machine().m_ControlsLocked && at[2] < 3000; ++at[2]) step();
        };
        popup ? playUnderAPopup(end) : end();
        frames.push_back(at);
        playOut();
        expectBooksAgree();
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[0][0], 210);  // 3.5 s
}

// The scatters' show waits from the line display and from the stop at once: after a winning spin for a second
// and for two, after a losing one only for the two of a stop moved one back.
TEST_F(DiVaVuza, TheFreeSpinsStagesStartTwoSecondsAfterAWinningStopAndOneAfterALosingOne) {
    for (const bool wins : {true, false}) {
        forceWhere(
            [wins](const slot::Window& window) {
                const slot::LineWins lines = slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices);
                return window.count(Scatter) >= 3 && window.count(Firefighter) == 0 &&
                       lines.total() == lines.pay() && (lines.pay() > 0) == wins;
            },
            kRows);
        startSpin();
        for (int frames = 0; machine().m_StepsLeft > 0 && frames < kFramesAtMost; ++frames) step();
        const std::int64_t stopped = slot::nowMs();
        const auto scattersShow = [&] {
            return !machine().m_HitList.empty() && machine().m_HitList == machine().m_Window.find(Scatter);
        };
        for (int frames = 0; !scattersShow() && frames < kFramesAtMost; ++frames) step();
        // The line display on the first frame more than 50 ms after the stop, the show a frame past its wait.
        EXPECT_NEAR(slot::nowMs() - stopped, (wins ? 2000 : 1000) + 67 + 17, 20) << wins;
        playOut();
        expectBooksAgree();
    }
}

class DiVaVuzaBigWins : public test::Machine<CDiVaVuza, test::everyWinIsBig<title>> {};

// A big win is shared as its amount is on the counter: at the line display, or once the pump has counted in
// what the multipliers add.
TEST_F(DiVaVuzaBigWins, ABigWinIsSharedAtTheLineDisplayOrOnceTheMultipliersAreCountedIn) {
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins lines = slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices);
            return window.count(Scatter) < 3 && window.count(Firefighter) == 0 && lines.pay() > 0 &&
                   lines.total() == lines.pay() && !slot::hasJackpotLine(window, slot::kLines40, false);
        },
        kRows);
    startSpin();
    for (int frames = 0; machine().m_StepsLeft > 0 && frames < kFramesAtMost; ++frames) step();
    const std::int64_t stopped = slot::nowMs();
    for (int frames = 0; featureCount("big_win") == 0 && frames < kFramesAtMost; ++frames) step();
    EXPECT_LT(slot::nowMs() - stopped, 100);
    playOut();
    expectBooksAgree();

    forceWindow(
        {{Firefighter, FireWild, Helmet, Helmet, Helmet}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return featureCount("big_win") == 2; });
    EXPECT_FALSE(machine().m_CountUp.running());
    EXPECT_EQ(machine().m_WinCounter->value(), machine().m_BaseWin + machine().m_MultiplierBonus);
    playOut();
    expectBooksAgree();
}

TEST_F(DiVaVuza, AutoPlayGoesOnAfterTheFreeSpins) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    tap(machine().m_AutoButton);
    playUntil([this] { return machine().m_SpinsPaidFor == 2; });
    EXPECT_EQ(traces.size(), 8);  // and the next paid spin has started
    EXPECT_TRUE(machine().m_IsAuto);
}

TEST_F(DiVaVuza, TheWinCounterComesBackSwollenAtASpinsStart) {
    startSpin();
    EXPECT_FALSE(machine().m_WinCounter->isVisible());
    EXPECT_FLOAT_EQ(machine().m_WinCounter->scaleX(), 1.3f);
    playOut();
}

TEST_F(DiVaVuza, ATapSoonAfterAStopDoesNotSpin) {
    spin();
    const int paid = machine().m_SpinsPaidFor;
    machine().m_LastStopTime = slot::nowMs();
    tap(machine().m_SpinButton);
    wait(0.5f);
    EXPECT_EQ(machine().m_SpinsPaidFor, paid);
    wait(0.6f);
    tap(machine().m_SpinButton);
    waitUntil([&] { return machine().m_SpinsPaidFor == paid + 1; });
    playOut();
}

// The wild beside the firefighter is on no winning line: it stays plain, pays nothing more and draws no shot.
TEST_F(DiVaVuza, AMultipliedWildOffEveryWinningLineFiresNoShot) {
    forceStops({0, 0, 29, 31, 17});
    startSpin();
    playOut();
    expectBooksAgree();
    EXPECT_GT(traces.back().lineWin, 0);
    EXPECT_EQ(machine().m_MultiplierBonus, 0);
    EXPECT_EQ(featureCount("firefighters"), 0);
    ASSERT_EQ(machine().m_Window[2][3], Firefighter);
    EXPECT_EQ(machine().m_Fire.fireGrid[2][3], -kShootsRight);
    EXPECT_EQ(machine().m_Window[3][3], FireWild);
    EXPECT_EQ(traces.back().window[3][3], FireWildX2);
}

// A firefighter between two multiplied wilds of which only one wins holds its fire altogether: the winner
// keeps its multiplier and is counted in, but no shot is fired at it.
TEST_F(DiVaVuza, AFirefighterBesideAWildThatLostFiresNoShotAtTheOneThatWon) {
    struct Between {
        slot::Cell firefighter;
        slot::Cell winner;
        slot::Cell loser;
    };
    const auto between = [](const slot::Window& window) -> std::optional<Between> {
        const FirePass pass = firefighters(window);
        std::vector<slot::Cell> hits;
        for (const slot::LineWin& win :
             slot::evaluateLines(pass.window, slot::kLines40, kLineRules, kPrices)) {
            for (int reel = 0; reel < win.count; ++reel)
                hits.push_back({reel, slot::kLines40[win.line][reel]});
        }
        const auto hit = [&](slot::Cell cell) { return std::ranges::find(hits, cell) != hits.end(); };
        for (int reel = 1; reel + 1 < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                if (pass.fireGrid[reel][row] != kShootsRight + kShootsLeft) continue;
                const slot::Cell left{reel - 1, row};
                const slot::Cell right{reel + 1, row};
                if (hit(left) != hit(right))
                    return hit(left) ? Between{{reel, row}, left, right} : Between{{reel, row}, right, left};
            }
        }
        return std::nullopt;
    };
    forceWhere([&](const slot::Window& window) { return window.count(Scatter) < 3 && between(window); },
               kRows);
    startSpin();
    waitUntil([&] { return featureCount("firefighters") == 1; });
    const FirePass& fire = machine().m_Fire;
    slot::Window landed = fire.window;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int& symbol : landed[reel]) symbol = fireFactor(symbol) > 0 ? FireWild : symbol;
    }
    const Between cells = *between(landed);
    const auto at = [](const auto& grid, slot::Cell cell) { return grid[cell.reel][cell.row]; };
    step(40);
    EXPECT_TRUE(machine().m_ShotIcons.empty());
    EXPECT_LT(at(fire.fireGrid, cells.firefighter), 0);
    EXPECT_EQ(at(fire.multiGrid, cells.loser), 0);
    const int factor = at(fire.multiGrid, cells.winner);
    EXPECT_GT(factor, 0);
    playOut();
    expectBooksAgree();
    EXPECT_GT(machine().m_MultiplierBonus, 0);
    EXPECT_EQ(featureCount("multiplier"), 1);
    EXPECT_EQ(machine().m_Window[cells.loser], FireWild);
    EXPECT_EQ(machine().m_Window[cells.winner], FireWild + factor);
}

// With nothing won, the firefighters change nothing that shows: the wild beside one stays a plain fire wild.
TEST_F(DiVaVuza, ALosingSpinShowsAFireWildBesideAFirefighterPlain) {
    const auto losesWithAMultipliedWild = [](const slot::Window& window) {
        for (const int reel : {0, 1}) {
            if (window.countOnReel({SingleWild, FireWild}, reel) > 0) return false;
        }
        for (const int symbol : window[0]) {
            if (window.countOnReel({symbol}, 1) > 0) return false;
        }
        return window.count({Scatter}) < 3 && firefighters(window).changed;
    };
    forceWhere(losesWithAMultipliedWild, kRows);
    startSpin();
    playOut();
    ASSERT_EQ(machine().m_BaseWin, 0);
    const FirePass& landed = machine().m_Fire;
    int multiplied = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (landed.multiGrid[reel][row] == 0) continue;
            ++multiplied;
            EXPECT_EQ(machine().IconAt({reel, row})->m_Id, FireWild) << reel << "," << row;
        }
    }
    EXPECT_GT(multiplied, 0);
    EXPECT_EQ(featureCount("firefighters"), 0);
}

// A winning firefighter plays its animation once, where the other winning symbols play on.
TEST_F(DiVaVuza, AWinningFirefighterPlaysOnceAndTheOtherWinnersPlayOn) {
    const auto isMiddle = [](int symbol) { return symbol >= Helmet && symbol <= Engine; };
    forceWhere(
        [&](const slot::Window& window) {
            const slot::LineWins lines = slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices);
            const auto pays = [&](bool firefighter) {
                return std::ranges::any_of(lines, [&](const slot::LineWin& win) {
                    return win.pay > 0 && (firefighter ? win.symbol == Firefighter : isMiddle(win.symbol));
                });
            };
            return pays(true) && pays(false) && window.count(Scatter) < 3 && window.count(FireWild) == 0 &&
                   window.count(SingleWild) == 0;
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_WinLineDrawer->visibleCount() > 0; });
    const CSlotIcon* firefighter = nullptr;
    const CSlotIcon* other = nullptr;
    for (const slot::Cell cell : machine().m_HitList) {
        const int symbol = machine().m_Window[cell];
        if (symbol == Firefighter) firefighter = machine().IconAt(cell);
        if (isMiddle(symbol)) other = machine().IconAt(cell);
    }
    ASSERT_TRUE(firefighter && other);
    const int frames = firefighter->FrameCount();
    ASSERT_GT(frames, 1);
    std::vector<int> firefighterChanges;
    std::vector<int> otherChanges;
    const engine::SpriteFrame* firefighterShown = firefighter->frame();
    const engine::SpriteFrame* otherShown = other->frame();
    for (int frame = 0; frame < 4 * frames * 6; ++frame) {
        step();
        if (firefighter->frame() != std::exchange(firefighterShown, firefighter->frame()))
            firefighterChanges.push_back(frame);
        if (other->frame() != std::exchange(otherShown, other->frame())) otherChanges.push_back(frame);
    }
    EXPECT_LT(std::ssize(firefighterChanges), frames);
    EXPECT_GT(std::ssize(otherChanges), 2 * frames);
    playOut();
}

// Beside a win the low symbols that won nothing fade, their animation with them, rather than darkening
// under a veil.
TEST_F(DiVaVuza, ALowSymbolBesideAWinFadesWhole) {
    const auto isLow = [](int symbol) { return symbol >= Lighter && symbol <= Book; };
    forceWhere(
        [&](const slot::Window& window) {
            const slot::LineWins lines = slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices);
            return lines.pay() > 0 && window.count(Scatter) < 3 && window.count(Firefighter) == 0 &&
                   standsOffTheWins(window, lines, slot::kLines40, isLow);
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_WinLineDrawer->visibleCount() > 0; });
    screenshot("divavuza-low-faded");
    EXPECT_GT(expectTheLosersFadeWhole(isLow, CSlotBaseHero::kFaded), 0);
    playOut();
}

// The scatters of the free spins' trigger play on through their show.
TEST_F(DiVaVuza, TheTriggeringScattersPlayOnThroughTheirShow) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    expectLitScattersPlayOn(3);
    playOut();
}

TEST_F(DiVaVuza, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    // The jackpot and the wild on page 1; the firefighter, from two on, leads the symbols of page 4.
    EXPECT_EQ(pages[0].size(), 2u * 4);
    EXPECT_EQ(pages[3].size(), 4u + 8 * 3);
}

}  // namespace
}  // namespace divavuza
