#include <gmock/gmock.h>

#include "tests/support/machine/machine.h"
#include "titles/divavuza/machine.h"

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
    EXPECT_EQ(pass.shots[0][3], 1);
    EXPECT_EQ(pass.shots[2][3], 3);
    EXPECT_EQ(pass.shots[4][0], 2);
    EXPECT_THAT(pass.factors[1], ElementsAre(0, 0, 0, 4));
    EXPECT_FALSE(firefighters(slot::Window{kReels, kRows}).changed);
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

TEST_F(DiVaVuza, OpensOnFirefightersBesideFireWilds) {
    screenshot("divavuza-rest");
    EXPECT_EQ(machine().m_Window[0][0], Firefighter);
    EXPECT_EQ(machine().m_Window[1][3], FireWild);
    EXPECT_EQ(machine().m_LineCount, 40);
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
    waitUntil([&] { return machine().m_WinCounter->isVisible(); });
    EXPECT_EQ(machine().m_WinCounter->value(), base);
    waitUntil([&] { return featureCount("multiplier") == 1; });
    wait(2);
    screenshot("divavuza-multiplied");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().m_WinCounter->value(), base + extra);
    EXPECT_EQ(account().won, base + extra);
    EXPECT_EQ(traces.back().lineWin, base + extra);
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
    screenshot("divavuza-scatters");
    waitUntil([&] { return featureCount("bonus_intro") == 1; });
    wait(1);
    screenshot("divavuza-intro");
    playUntil([&] { return traces.size() == 3; });
    screenshot("divavuza-free-spin");
    playUntil([&] { return !machine().m_FreeSpinMode; });
    wait(1);
    screenshot("divavuza-outro");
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
    EXPECT_EQ(machine().m_Fire.shots[2][3], -kShootsRight);
    EXPECT_EQ(machine().m_Window[3][3], FireWild);
    EXPECT_EQ(traces.back().window[3][3], FireWildX2);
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
