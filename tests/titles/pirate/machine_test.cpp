#include <gmock/gmock.h>

#include "tests/support/machine/machine.h"
#include "titles/pirate/machine.h"

namespace pirate {
namespace {

constexpr int W = Wild;
constexpr int T = TreasureWild;

Money linePay(const slot::Window& window) {
    return slot::evaluateLines(window, slot::kLines25, kLineRules, LinePays{}).pay();
}

class PirateMachine : public test::Machine<CPirate, title> {
protected:
    // No draw of this spin's start brings a line wild or a treasure map unless a test asks for it.
    void setChances(int treasureChance, int lineWildChance) {
        machine().m_chances.treasureChance = treasureChance;
        machine().m_chances.lineWildChance = lineWildChance;
    }
    static constexpr int kNever = 1 << 30;
};

TEST_F(PirateMachine, OpensOnTheOpeningStripsAndItsPayTableTurns) {
    screenshot("pirate-rest");
    const int shown[]{Wild, Emblem, Scatter, TreasureWild, TreasureMap};
    for (int reel = 0; reel < kReels; ++reel)
        EXPECT_EQ(machine().m_Window.countOnReel(shown[reel], reel), kRows) << reel;
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[2], testing::Contains("5 - JackPot"));
}

TEST_F(PirateMachine, ALineWildsReelRestsWhereTheSteeringPutItAndCountsAsWild) {
    setChances(kNever, 1);
    startSpin();
    EXPECT_EQ(machine().m_StopStagger, CPirate::kLineWildStagger);
    const int wildReel = machine().m_lineWildReel;
    ASSERT_GE(wildReel, 1);
    ASSERT_LE(wildReel, 3);
    playUntil([&] { return machine().m_IsOutcomeFixed; });
    const slot::Stops steered = machine().m_Targets;
    const slot::Window judged = machine().WindowAt(steered);
    playUntil([&] { return machine().m_StepsLeft == 0; });
    screenshot("pirate-line-wild");
    EXPECT_EQ(machine().m_ReelPos, steered);
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_EQ(traces[0].window, judged);
    EXPECT_EQ(traces[0].window.countOnReel(T, wildReel), kRows);
    EXPECT_EQ(traces[0].lineWin, linePay(judged) * machine().m_LineBet);
    EXPECT_EQ(featureCount("line_wild"), 1);
}

TEST_F(PirateMachine, ATreasureMapGivesOneRespinWithFixedWildsAndNoScatters) {
    setChances(1, kNever);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows, false);
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    ASSERT_EQ(machine().m_Window.count(TreasureMap), 1);
    const slot::Cell map = machine().m_Window.find(TreasureMap)[0];
    playUntil([&] { return !machine().m_Held.empty(); });
    wait(1);
    screenshot("pirate-fixed-wilds");
    const std::vector<slot::Cell> held = machine().m_Held.cells();
    EXPECT_GE(held.size(), 3);
    EXPECT_LE(held.size(), 5);
    EXPECT_THAT(held, testing::Not(testing::Contains(map)));
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(traces[1].mode, "respin");
    for (const slot::Cell cell : held) EXPECT_EQ(traces[1].window[cell], T);
    EXPECT_EQ(traces[1].window.count(Scatter), 0);
    EXPECT_EQ(traces[1].window.count(TreasureMap), 0);
    EXPECT_EQ(featureCount("respin"), 1);
}

TEST_F(PirateMachine, AJackpotBesideALineWinCreditsBothAndTheMachineGoesOn) {
    setChances(kNever, kNever);
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {W, W, W, W, W}});
    startSpin();
    playUntil([&] { return machine().m_IsJackpotWin; });
    screenshot("pirate-jackpot");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_EQ(traces[0].lineWin, linePay(traces[0].window) * machine().m_LineBet);
    EXPECT_EQ(machine().m_cannonWin, 0);
    spin();
    expectBooksAgree();
}

TEST_F(PirateMachine, TheCannonMultipliesAWinBetweenFiftyAndThreeHundredLineBets) {
    setChances(kNever, kNever);
    for (int spins = 0; spins < 16 && featureCount("cannon") == 0; ++spins) {
        forceWhere(
            [](const slot::Window& window) {
                const Money pay = linePay(window);
                return pay >= 50 && pay < 300 && window.count(Scatter) < kScatterThreshold;
            },
            kRows);
        startSpin();
        playUntil([&] { return machine().m_StepsLeft == 0; });
        const Money lines = machine().m_lineTotal;
        const Money cannon = machine().m_cannonWin;
        if (cannon > 0) {
            EXPECT_EQ(cannon, (machine().m_cannonMulti - 1) * lines);
            wait(3.5f);
            screenshot("pirate-cannon");
        }
        playOut();
        expectBooksAgree();
    }
    EXPECT_EQ(featureCount("cannon"), 1);
}

TEST_F(PirateMachine, LeavingDuringTheWinShowLosesNoChip) {
    setChances(kNever, kNever);
    forceWindow({{Emblem, Emblem, Emblem, Emblem, Emblem},
                 {Emblem, Emblem, Emblem, Emblem, Emblem},
                 {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    const Money won = machine().m_totalWin;
    ASSERT_GT(won, 0);
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, won);
}

TEST_F(PirateMachine, ThreeScattersGiveSevenFreeSpinsUnderThePosters) {
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kBonusFreeSpins; });
    wait(3);
    screenshot("pirate-bonus");
    for (int poster = 0; poster < kPirates; ++poster)
        EXPECT_EQ(machine().m_pirateMulti[kFirstPosterTag + poster], kStartPosterMultiplier);
    // The intro shows pirates 1 to 3 on the middle reel.
    EXPECT_EQ(machine().m_Window[2][0] + machine().m_Window[2][1] + machine().m_Window[2][2],
              Pirate1 + Pirate2 + Pirate3);
    playOut();
    expectBooksAgree();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    int freeSpins = 0;
    for (const slot::SpinTrace& trace : traces) freeSpins += trace.mode == "free_spins";
    EXPECT_GE(freeSpins, kBonusFreeSpins);
    for (const auto& [tag, multiplier] : machine().m_pirateMulti) {
        EXPECT_GE(multiplier, kStartPosterMultiplier);
        EXPECT_LE(multiplier, kMaxPosterMultiplier);
    }
}

}  // namespace
}  // namespace pirate
