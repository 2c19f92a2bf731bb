#include <gmock/gmock.h>

#include "tests/support/machine/machine.h"
#include "titles/pinocchio/machine.h"

namespace pinocchio {
namespace {

constexpr int S = Scatter;
constexpr int F = Fairy;
constexpr int Pu = pinocchio::Puppet;

class Pinocchio : public test::Machine<CPinocchio, title> {};

TEST_F(Pinocchio, OpensOnTheShowcase) {
    screenshot("pinocchio-base");
    EXPECT_EQ(machine().m_Window[0][2], Geppetto);
    EXPECT_EQ(machine().m_Window.countOnReel(Pu, 1), 3);
    EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
}

TEST_F(Pinocchio, APlainLineWinIsPaidAtOnce) {
    forceWindow({{_, _, _, _, _}, {Ace, Ace, Ace, Jack, Queen}, {_, _, _, _, _}});
    spin();
    expectBooksAgree();
    EXPECT_GE(traces.at(0).lineWin, 4 * machine().m_LineBet);
    EXPECT_EQ(account().won, machine().m_LastWin);
}

// The fairy's row multiplies its lines; the extra is counted on after the line pay and paid with it.
TEST_F(Pinocchio, AFairyMultipliesItsLinesByItsRowsMultiplier) {
    forceWindow({{_, _, _, _, _}, {Pu, Pu, F, Pu, Pu}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_multiplyBusy; });
    const Money bet = machine().m_LineBet;
    const int multiplier = machine().m_rowMultiplier[1];
    EXPECT_GE(machine().m_fairyExtraWin, 90 * (multiplier - 1) * bet);
    wait(3.2f);
    screenshot("pinocchio-fairy");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, machine().m_lineWin + machine().m_fairyExtraWin);
    EXPECT_EQ(featureCount("fairy"), 1);
}

TEST_F(Pinocchio, LeavingDuringTheFairysShowStillPaysItsExtra) {
    forceWindow({{_, _, _, _, _}, {Pu, Pu, F, Pu, Pu}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_multiplyBusy; });
    const Money due = machine().m_LastWin;
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, due);
    EXPECT_GT(due, traces.at(0).lineWin);
}

TEST_F(Pinocchio, TwoReelsOfOneAnimalTurnWildBeforeTheLinesArePaid) {
    forceWindow(
        {{Cricket, _, Cricket, _, _}, {Cricket, Jack, Cricket, Jack, Jack}, {Cricket, _, Cricket, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_fixWildBusy; });
    wait(1.5f);
    screenshot("pinocchio-wild-reels");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("wild_reels"), 1);
    // The trace has the window as played: the reels are wild, and the jacks pay five.
    const slot::SpinTrace& trace = traces.at(0);
    EXPECT_EQ(trace.window.countOnReel(PinocchioWild, 0), 3);
    EXPECT_EQ(trace.window.countOnReel(PinocchioWild, 2), 3);
    EXPECT_GE(trace.lineWin, 10 * machine().m_LineBet);
    EXPECT_TRUE(machine().m_Held.empty() || !machine().IsBusy());
}

TEST_F(Pinocchio, ThreeScattersPlayFiveFreeSpinsAndRestoreAutoPlay) {
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_bonusTransition; });
    wait(3);
    screenshot("pinocchio-bonus-intro");
    waitUntil([&] { return !machine().m_freeSpinsWon && machine().m_FreeSpinMode; });
    wait(2);
    screenshot("pinocchio-free-spin");
    playUntil([&] { return !machine().m_FreeSpinMode; });
    wait(1);
    screenshot("pinocchio-bonus-end");
    playOut();
    expectBooksAgree();
    int freeSpins = 0;
    for (const slot::SpinTrace& trace : traces) freeSpins += trace.mode == "free_spins";
    EXPECT_EQ(freeSpins, kFreeSpins);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(featureCount("free_spins"), 1);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_TRUE(machine().m_showStartStrips);
}

TEST_F(Pinocchio, FiveGeppettosWinTheJackpot) {
    forceWindow({{_, _, _, _, _}, {Geppetto, Geppetto, Geppetto, Geppetto, Geppetto}, {_, _, _, _, _}});
    spin();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

// Beside the wins of the lines through four of the Geppettos: the jackpot's popup and the line wins are both
// paid, once, and the machine plays on.
TEST_F(Pinocchio, AJackpotBesideABigWinIsPaidAndTheMachinePlaysOn) {
    forceWindow({{King, Ace, Pu, King, Ace},
                 {Geppetto, Geppetto, Geppetto, Geppetto, Geppetto},
                 {Ace, King, Cat, Queen, Queen}});
    forceWindow({{_, _, _, _, _}, {Ace, Ace, Ace, Jack, Queen}, {_, _, _, _, _}});
    spin();
    spin();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(traces.size(), 2);
    EXPECT_GE(traces.at(0).lineWin, 90 * machine().m_LineBet);
}

TEST(PinocchioMask, TheAnimalsAnimateInACellWithARoundedBottom) {
    using Mask = CPinocchioClippingIconNode;
    EXPECT_EQ(Mask::create(Cricket), Mask::RoundedBottom);
    EXPECT_EQ(Mask::create(Fairy), Mask::Square);
    EXPECT_TRUE(Mask::contains(Mask::Square, -76, -76));
    EXPECT_FALSE(Mask::contains(Mask::RoundedBottom, -76, -76));
    EXPECT_TRUE(Mask::contains(Mask::RoundedBottom, -76, 76));
    EXPECT_TRUE(Mask::contains(Mask::RoundedBottom, 0, -76));
    EXPECT_FALSE(Mask::contains(Mask::Square, 0, 78));
}

TEST_F(Pinocchio, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    screenshot("pinocchio-paytable");
}

}  // namespace
}  // namespace pinocchio
