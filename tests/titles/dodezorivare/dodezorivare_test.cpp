#include <gmock/gmock.h>

#include "tests/support/machine/machine.h"
#include "titles/dodezorivare/machine.h"

namespace dodezorivare {
namespace {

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

TEST(DodezOrivareRules, StripsPlayTheStoredEntriesBackwardsFromTheFourth) {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int j = 0; j < kStripLength; ++j) {
            EXPECT_EQ(kBaseStrips[reel][j], kBaseTable[reel][(163 - j) % kStripLength]);
            EXPECT_EQ(kFreeSpinStrips[reel][j], kFreeSpinTable[reel][(163 - j) % kStripLength]);
        }
    }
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

class DodezOrivare : public test::Machine<CDodezOrivare, title> {};

TEST_F(DodezOrivare, OpensOnTheJackpotRowAndASunsetWild) {
    screenshot("dodezorivare-rest");
    EXPECT_EQ(machine().m_Window, slot::Strips(kStartStrips).window({}, kRows));
    EXPECT_EQ(machine().m_LineCount, 40);
}

Money linePay(const slot::Window& window) {
    Money total = 0;
    for (const slot::LineWin& win : slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices))
        total += win.pay;
    return total;
}

bool hasJackpotLine(const slot::Window& window) {
    for (const slot::PayLine& line : slot::kLines40) {
        bool all = true;
        for (int reel = 0; reel < kReels; ++reel) all = all && window[reel][line[reel]] == Jackpot;
        if (all) return true;
    }
    return false;
}

// The shares of the multiplier extra, by the multipliers of the winning sunset wilds on reels 2 to 4.
TEST_F(DodezOrivare, TheExtraIsHandedOverWildByWildAndAddsUp) {
    const std::tuple<std::vector<int>, Money, std::vector<Money>> cases[]{
        {{SunsetWildX2}, 5, {5}},
        {{SunsetWildX2, SunsetWildX3}, 60, {20, 40}},
        {{SunsetWild, SunsetWildX2}, 30, {0, 30}},
        {{SunsetWildX2, SunsetWild, SunsetWildX3}, 70, {22, 0, 48}},
        {{SunsetWildX2, SunsetWildX3, SunsetWild}, 70, {22, 33, 15}},  // the last one takes what is left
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

TEST_F(DodezOrivare, ASunsetWildOnAWinningLineMultipliesIt) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(SunsetWild) == 1 && w.count(Bonus) == 0 && w.count(Scatter) < 2 && linePay(w) > 0;
        },
        kRows);
    for (int tries = 0; tries < 12 && featureCount("multiplier") == 0; ++tries) {
        startSpin();
        playOut();
        expectBooksAgree();
        if (featureCount("multiplier") == 0 && tries < 11)
            forceWhere(
                [](const slot::Window& w) {
                    return w.count(SunsetWild) == 1 && w.count(Bonus) == 0 && w.count(Scatter) < 2 &&
                           linePay(w) > 0;
                },
                kRows);
    }
    ASSERT_EQ(featureCount("multiplier"), 1);
    EXPECT_GT(machine().m_MultiplierBonus, 0);
    EXPECT_EQ(traces.back().lineWin, machine().m_BaseWin + machine().m_MultiplierBonus);
    EXPECT_EQ(machine().m_WinCounter->value(), traces.back().lineWin);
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
    playUntil([&] { return machine().m_FreeSpinMode; });
    wait(0.2f);
    screenshot("dodezorivare-buffalo-staircase");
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

// Free spins that win nothing still come to their end, and the machine plays on.
TEST_F(DodezOrivare, FreeSpinsThatWinNothingEnd) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == 3 && w.count(Bonus) == 0; }, kRows);
    for (int spin = 0; spin < 10; ++spin)
        forceWhere([](const slot::Window& w) { return linePay(w) == 0 && w.count(Bonus) == 0; }, kRows);
    startSpin();
    playUntil([&] { return traces.size() == 11 && !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().m_BonusPot, 0);
    EXPECT_FALSE(machine().m_IsControlsLocked);
    spin();
    EXPECT_EQ(traces.size(), 12);
}

TEST_F(DodezOrivare, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
}

}  // namespace
}  // namespace dodezorivare
