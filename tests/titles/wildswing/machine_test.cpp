#include "titles/wildswing/machine.h"

#include "tests/support/machine/machine.h"

namespace wildswing {
namespace {

class WildSwing : public test::Machine<CWildSwing, title> {};

// The server pays what the lines and the x2 wilds make, and the trace's win is the win, not the bet.
TEST_F(WildSwing, PaysTheLinesWithTheirDoubling) {
    struct Case {
        std::array<int, 3> middle;
        Money lineBets;
    };
    const Case cases[]{
        {{RedSeven, RedSeven, RedSeven}, 20},
        {{Cherry, Cherry, Cherry}, 10},
        {{RedSeven, BlueSeven, GreenSeven}, 5},
    };
    for (const auto& [middle, lineBets] : cases) {
        forceWhere(
            [&](const slot::Window& window) {
                return window[0][M] == middle[0] && window[1][M] == middle[1] && window[2][M] == middle[2] &&
                       !showsWildSwing(window) && scattersShown(window) < 3;
            },
            5);
        const Money betBefore = account().bet;
        const Money won = spin();
        EXPECT_EQ(evaluateLine(middle).pay, lineBets);
        EXPECT_GE(won, lineBets * machine().m_LineBet);
        EXPECT_EQ(won, evaluateWindow(machine().m_Window).total() * machine().m_LineBet);
        EXPECT_EQ(account().bet - betBefore, 27 * machine().m_LineBet);
        EXPECT_EQ(traces.back().lineWin, won);
    }
    screenshot("wildswing-base");
}

// The wild swing brings one free respin whose middle reel lands on its x2 stack; no spin starts before.
TEST_F(WildSwing, TheWildSwingBringsOneRespinOnTheStack) {
    forceWhere([](const slot::Window& window) { return showsWildSwing(window) && scattersShown(window) < 3; }, 5);
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode && !machine().IsReelRunning(0) && machine().m_StepsLeft == 0; });
    const Money betBefore = account().bet;
    EXPECT_FALSE(machine().RunReel());
    EXPECT_EQ(account().bet, betBefore);
    screenshot("wildswing-respin");
    playOut();
    EXPECT_FALSE(machine().m_IsSpecialMode);
    EXPECT_EQ(account().bet, betBefore);
    for (int row = B; row <= T; ++row) EXPECT_EQ(machine().m_Window[1][row], X2Wild);
    EXPECT_GE(featureCount("wild_swing"), 1);
    expectBooksAgree();
}

// Three scatters bring five free spins that end in the base game, books agreeing.
TEST_F(WildSwing, ThreeScattersBringFiveFreeSpins) {
    forceWhere([](const slot::Window& window) { return scattersShown(window) >= 3 && !showsWildSwing(window); }, 5);
    startSpin();
    playUntil([&] { return machine().m_Mode == CWildSwing::kBetween && machine().m_FreeSpinMode; });
    const Money betBefore = account().bet;
    EXPECT_FALSE(machine().RunReel());  // not while they are entered
    screenshot("wildswing-free-spins");
    playOut();
    EXPECT_EQ(machine().m_Mode, CWildSwing::kBase);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(account().bet, betBefore);
    EXPECT_GE(featureCount("bonus_start"), 1);
    expectBooksAgree();
}

}  // namespace
}  // namespace wildswing
