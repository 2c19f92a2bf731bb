#include <gmock/gmock.h>

#include <set>

#include "core/free_spins.h"
#include "engine/texture.h"
#include "hud/super_free_spin.h"
#include "server/events.h"
#include "slot/object_slot.h"
#include "slot/ports.h"
#include "slot/win_plate.h"
#include "tests/support/draw_order.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "titles/dadorur/machine.h"
#include "ui/popup_manager.h"

namespace dadorur {
namespace {

constexpr int W = Wild;
constexpr int M = MultiWild;
constexpr int S = Scatter;

// Whether any line of the window pays.
bool pays(const slot::Window& window) {
    return std::ranges::any_of(slot::kLines25, [&](const slot::PayLine& rows) {
        return readLine(slot::LineSymbols(window, rows), false, [](int) { return 2; }).pay > 0;
    });
}

class Dadorur : public test::Machine<CDadorur, title> {
protected:
    // Three scatters, and free spins that win nothing.
    void forceLosingFreeSpins() {
        forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        for (int spin = 0; spin < kFreeSpinsForThree; ++spin)
            forceWhere([](const slot::Window& window) { return window.count(M) == 0 && !pays(window); },
                       kRows);
    }
    // Three scatters, and free spins of which only the first two win.
    void forceTwoWinningFreeSpins() {
        forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        for (int spin = 0; spin < kFreeSpinsForThree; ++spin) {
            forceWhere(
                [wins = spin < 2](const slot::Window& window) {
                    return window.count(M) == 0 && pays(window) == wins;
                },
                kRows);
        }
    }
    // Two held wilds whose respin wins free spins with a multiplied line win; plays up to the respin's score
    // and gives the balance from before it.
    Money playToMultipliedTrigger() {
        forceWindow({{_, _, _, _, _}, {_, M, M, _, _}, {_, _, _, _, _}});
        forceWindow({{_, S, _, S, S}, {Ankh, _, _, _, _}, {_, _, _, _, _}});
        startSpin();
        playUntil(
            [&] { return traces.size() == 1 && machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
        const Money before = user().m_Coin;
        playUntil([&] { return traces.size() == 2; });
        return before;
    }
    // A spin that holds wilds and the respin it owes count as one.
    int freeSpinsPlayed() const {
        int played = 0;
        for (std::size_t i = 0; i < traces.size(); ++i) {
            if (traces[i].mode != "free_spins") continue;
            ++played;
            if (traces[i].window.count(M) >= kWildsToHold) ++i;
        }
        return played;
    }
};

// Opened by the test, into a granted event.
class DadorurEvent : public test::MachineStage, slot::Offers, slot::Events {
protected:
    DadorurEvent() { slot::ports() = {.offers = this, .events = this}; }

    static constexpr Money kEventBet = 1'000;

    // Its one spin shows `rows`, and what it owes makes `spins` in all.
    void playLastEventSpin(Rows rows, std::size_t spins) {
        CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(7, 21, kEventBet, 1, 0, 0, "");
        CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(true);
        server().answerNext(397, server::Writer());
        open(title());
        forceWindow(rows);
        playUntil([&] { return traces.size() == spins - 1; });
        EXPECT_EQ(server().requestCount(397), 0);
        playUntil([&] { return !shown.empty(); });
        playOut();
        expectBooksAgree();
        EXPECT_GE(traces.size(), spins);
        for (const slot::SpinTrace& trace : traces) EXPECT_EQ(trace.lineBet, kEventBet);
        EXPECT_EQ(server().requestCount(397), 1);
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(account().bet, 0);
    }

    std::vector<std::string> shown;

private:
    void showRecommendation(slot::Room&) override {}
    void showSpecialBonusChip(slot::Room&) override {}
    void showGamingVoucher(slot::Room&) override {}
    void showFreeSpinResult(Money win, int) override { shown.push_back("won " + std::to_string(win)); }
    void showJackpotParty(slot::Room&, bool) override {}
    void showJackpotPartyEnd() override {}
};

// Each won line runs from x 83 to 875, through the middles of the cells it pays for, level at its ends.
TEST_F(Dadorur, TheWonLinesRunFrom83To875) {
    test::expectLinesThroughCellsBetween(*machine().m_WinLineDrawer, machine().m_Layout, slot::kLines25, 83,
                                         875);
}

// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(Dadorur, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow({{_, _, _, _, _}, {_, _, _, _, _}, {Lotus, Lotus, Lotus, Lotus, Lotus}},
                                 "dadorur-win-bottom-row");
}

TEST_F(Dadorur, LeavingTheMachineLogsItsGoing) {
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CDadorur()"));
}

// The bet area's pictures are the app's, in its folder of the title's name; the back stands a point lower
// than the frame, and the frame over the console and the effect layer; the held wild is no reel symbol.
TEST_F(Dadorur, TheCabinetIsBuiltAsTheTitleHasIt) {
    EXPECT_NE(findNode("game/slot/dadorur/bet_toucharea.png"), nullptr);
    EXPECT_EQ(machine().m_BgBack->position(), (engine::Vec2{0, 89}));
    EXPECT_EQ(machine().m_BgFront->position(), (engine::Vec2{0, 90}));
    EXPECT_TRUE(test::drawnOver(*machine().m_BgFront, *machine().m_BgMenu));
    EXPECT_TRUE(test::drawnOver(*machine().m_BgFront, *machine().m_IconLayer2));
    for (const int symbol : {MultiWild, Wild}) EXPECT_NE(machine().GetIconObjectByID(symbol, false), nullptr);
    for (const int symbol : {0, int{HeldWild}})
        EXPECT_EQ(machine().GetIconObjectByID(symbol, false), nullptr);
}

TEST_F(Dadorur, AMultiplierWildMultipliesItsLineAndIsCountedInAfterThePay) {
    // With the cycle at its start the second reel multiplies by 2: five eagles pay 80 line bets, and 80 more.
    forceWindow({{_, _, _, _, _}, {W, M, Eagle, Eagle, Eagle}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_WinCounter->isVisible(); });
    screenshot("dadorur-multiplied");
    const Money lineWin = traces.at(0).lineWin;
    ASSERT_EQ(machine().m_ReelMulti[0], 2);
    const Money bet = machine().m_LineBet;
    playOut();
    expectBooksAgree();
    EXPECT_GE(lineWin, 80 * bet);
    EXPECT_GE(account().won - lineWin, 80 * bet);
    EXPECT_EQ(account().won, machine().m_LastWin);
    EXPECT_EQ(featureCount("multiplier"), 1);
}

// From the reels' rest: the award is counted in after a second, the lines drawn again two seconds later, and
// the reels stay locked two more.
TEST_F(Dadorur, TheReelsStayLockedTwoSecondsAfterTheMultipliersCount) {
    forceWindow({{_, _, _, _, _}, {W, M, Eagle, Eagle, Eagle}, {_, _, _, _, _}});
    startSpin();
    while (machine().m_StepsLeft > 0) step(1);
    EXPECT_NEAR(framesUntil([&] { return !machine().IsBusy(); }), (1 + 2 + 2) * engine::kFramesPerSecond, 3);
    playOut();
    expectBooksAgree();
}

// The multiplied win reaches the balance as its count ends, a second after the award is counted in, while
// the reels stay locked two seconds more.
TEST_F(Dadorur, AMultipliedWinReachesTheBalanceAsItsCountEnds) {
    forceWindow({{_, _, _, _, _}, {W, M, Eagle, Eagle, Eagle}, {_, _, _, _, _}});
    spin();
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.reels.back() && at.credited && at.free);
    EXPECT_NEAR(*at.credited - *at.reels.back(), (1 + 2) * engine::kFramesPerSecond, 2);
    EXPECT_NEAR(*at.free - *at.credited, 2 * engine::kFramesPerSecond, 3);
    EXPECT_EQ(soundFrames(finished[0], "win.mp3"), std::vector<int>{*at.reels.back()})
        << "the line win sounds; the award counts in without";
    expectBooksAgree();
}

TEST_F(Dadorur, LeavingWhileTheMultipliersAreCountedInStillPaysThem) {
    forceWindow({{_, _, _, _, _}, {W, M, Eagle, Eagle, Eagle}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_WinCounter->isVisible(); });
    const Money due = machine().m_LastWin;
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, due);
    EXPECT_GT(due, traces.at(0).lineWin);
}

TEST_F(Dadorur, TwoMultiplierWildsAreHeldForOneRespinThatCostsNothing) {
    forceWindow({{_, _, _, _, _}, {_, M, M, _, _}, {_, _, _, _, _}});
    // The respin lands a third, which holds nothing more.
    forceWindow({{_, _, _, _, _}, {_, _, _, M, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 1 && machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
    // While the other reels run, the held cells stand still where they landed.
    for (const slot::Cell cell : {slot::Cell{1, 1}, slot::Cell{2, 1}}) {
        ASSERT_TRUE(machine().m_Held.isHeld(cell));
        EXPECT_EQ(machine().IconAt(cell)->m_Id, M);
        EXPECT_EQ(machine().IconAt(cell)->boundingBox().center(), machine().m_Layout.cellInWindow(cell));
    }
    screenshot("dadorur-respin-running");
    playUntil([&] { return traces.size() == 2; });
    screenshot("dadorur-respin");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(featureCount("respin"), 1);
    EXPECT_EQ(traces[1].mode, "respin");
    EXPECT_EQ(traces[1].window.count(M), 3);
    EXPECT_FALSE(machine().m_IsSpecialMode);
    EXPECT_EQ(account().bet, machine().TotalBet());
}

// The held wilds count in the respin with the multipliers they landed with, x2 on reels 2 and 3, though the
// cycle has turned reel 2's to x4; a newly landed one takes its reel's new one.
TEST_F(Dadorur, HeldWildsKeepTheMultipliersTheyLandedWith) {
    forceWindow({{_, _, _, _, _}, {_, M, M, _, _}, {_, _, _, _, _}});
    forceWindow({{_, _, _, _, _}, {Eagle, _, _, M, Eagle}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    ASSERT_EQ(machine().m_ReelMulti, (ReelMultipliers{4, 2, 2}));
    EXPECT_EQ(machine().MultiplierAt({1, 1}), 2);
    EXPECT_EQ(machine().MultiplierAt({2, 1}), 2);
    EXPECT_EQ(machine().MultiplierAt({3, 1}), 2);
    Money extra = 0;
    for (const slot::PayLine& rows : slot::kLines25) {
        const LineRead read =
            readLine(slot::LineSymbols(traces[1].window, rows), false, [](int) { return 2; });
        if (read.multiplierSum() > 0) extra += read.pay * (read.multiplierSum() - 1);
    }
    EXPECT_EQ(machine().m_MultiExtra, extra * machine().m_LineBet);
    wait(1.5f);
    EXPECT_EQ(findNode("multi_04.png"), nullptr);
    EXPECT_NE(findNode("multi_02.png"), nullptr);
    playOut();
    expectBooksAgree();
}

// Without a win the held wilds show at the stop, each with its sound, and the respin follows 1.5 s later.
TEST_F(Dadorur, EachHeldWildSoundsAsItShowsAndTheRespinFollows) {
    forceWhere([](const slot::Window& w) { return w.count(M) == 2 && w.count(S) == 0 && !pays(w); }, kRows);
    spin();
    ASSERT_FALSE(finished.empty());
    const std::vector<int> sounded = soundFrames(finished[0], "fixWild.mp3");
    ASSERT_EQ(sounded.size(), 2u);
    EXPECT_EQ(sounded[0], sounded[1]);
    // The loss does not bring the respin sooner: it starts once auto-play's 1.5 s have gone by.
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.free && at.reels.back());
    EXPECT_NEAR(*at.free - *at.reels.back(), 1.5 * engine::kFramesPerSecond, 1);
}

// With a line win that no multiplier wild takes part in, the held wilds show two seconds after the stop,
// each with its sound, and the respin waits for them rather than starting at auto-play's delay.
TEST_F(Dadorur, HeldWildsOutsideTheWinShowTwoSecondsAfterTheStopAndTheRespinWaits) {
    forceWhere(
        [](const slot::Window& w) {
            const bool multiplied = std::ranges::any_of(slot::kLines25, [&](const slot::PayLine& rows) {
                const LineRead read = readLine(slot::LineSymbols(w, rows), false, [](int) { return 2; });
                return read.pay > 0 && read.multiplierSum() > 0;
            });
            return w.count(M) == 2 && w.count(S) == 0 && pays(w) && !multiplied;
        },
        kRows);
    startSpin();
    while (machine().m_StepsLeft > 0) step(1);
    ASSERT_EQ(machine().m_MultiExtra, 0);
    ASSERT_TRUE(machine().m_IsSpecialMode);
    const auto heldShown = [&] {
        return std::ranges::count_if(findAll<CSlotIcon>(), [](const CSlotIcon* icon) {
            return icon->m_Id == HeldWild && icon->isVisible();
        });
    };
    EXPECT_EQ(heldShown(), 0);
    bool respun = false;
    EXPECT_NEAR(framesUntil([&] {
                    respun |= machine().m_StepsLeft > 0;
                    return heldShown() == 2;
                }),
                2 * engine::kFramesPerSecond, 2);
    EXPECT_FALSE(respun);
    playUntil([&] { return traces.size() == 2; });
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(soundFrames(finished[0], "fixWild.mp3").size(), 2u);
    playOut();
    expectBooksAgree();
}

// While a multiplier is counted in, the lines stand aside: from the count's start a second after the stop
// until it ends, two seconds an award; a free spin's come back two seconds sooner, here at once.
TEST_F(Dadorur, TheLinesStandAsideWhileTheMultipliersCountIn) {
    const Rows multiplied{{_, _, _, _, _}, {Eagle, M, Eagle, Eagle, Eagle}, {_, _, _, _, _}};
    struct Case {
        bool freeSpin;
        int hiddenFrames;
    };
    for (const Case c : {Case{false, 2 * engine::kFramesPerSecond}, Case{true, 0}}) {
        SCOPED_TRACE(c.freeSpin ? "free spin" : "base game");
        if (c.freeSpin) forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        forceWindow(multiplied);
        startSpin();
        playUntil([&] { return machine().m_IsFreeSpin == c.freeSpin && machine().m_MultiExtra > 0; });
        const auto shown = [&] { return machine().m_WinLineDrawer->visibleCount() > 0; };
        ASSERT_TRUE(shown());
        int hidden = 0;
        for (int frame = 0; frame < 4 * engine::kFramesPerSecond; ++frame, step(1)) {
            if (frame == 2 * engine::kFramesPerSecond)
                screenshot(c.freeSpin ? "dadorur-free-count" : "dadorur-count");
            hidden += !shown();
        }
        EXPECT_NEAR(hidden, c.hiddenFrames, 2);
        playOut();
        expectBooksAgree();
    }
}

// A multiplier pops over everything of the machine's own: the lines drawn back over it in a free spin, the
// win counter that counts it in, and the doors that close over the reels of a multiplied trigger.
TEST_F(Dadorur, APoppingMultiplierStandsOverTheLinesTheCounterAndTheDoors) {
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    forceWindow({{_, _, _, _, _}, {Eagle, M, Eagle, Eagle, Eagle}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] {
        const engine::Node* image = findNode("multi_02.png");
        return machine().m_IsFreeSpin && image && image->isVisible();
    });
    ASSERT_GT(machine().m_WinLineDrawer->visibleCount(), 0);
    screenshot("dadorur-multiplier-pops");
    const engine::Node& image = *findNode("multi_02.png");
    EXPECT_TRUE(test::drawnOver(image, *machine().m_WinLineDrawer));
    EXPECT_TRUE(test::drawnOver(image, *machine().m_WinCounter));
    for (const char* door : {"bonus_door_01.png", "bonus_door_02.png"}) {
        SCOPED_TRACE(door);
        ASSERT_NE(findNode(door), nullptr);
        EXPECT_TRUE(test::drawnOver(image, *findNode(door)));
    }
    playOut();
    expectBooksAgree();
}

// After a count of two awards the reels unlock seven seconds after the stop, beneath a popup held from the
// stop too, and the respin starts then: auto-play's delay runs from the stop, long past. Under the popup it
// starts in the frame after the close.
TEST_F(Dadorur, TheRespinStartsAsTheReelsUnlockAfterTheCount) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "under a popup" : "without one");
        forceWindow({{_, _, _, _, _}, {Lotus, M, M, Cat, Bracelet}, {_, _, _, _, _}});
        startSpin();
        while (machine().m_StepsLeft > 0) step(1);
        ASSERT_EQ(std::ranges::count_if(machine().m_ReelMultiAward, [](Money award) { return award != 0; }),
                  2);
        // Without a popup the respin starts in the frame the reels unlock.
        EXPECT_EQ(framesUntil([&] { return !machine().IsBusy() || machine().m_StepsLeft > 0; }, popup),
                  7 * engine::kFramesPerSecond);
        ASSERT_FALSE(machine().m_IsBigHitMission);
        EXPECT_EQ(machine().m_TotalLineWin, 0);
        EXPECT_LE(framesUntil([&] { return machine().m_StepsLeft > 0; }), 2);
        playOut();
    }
    expectBooksAgree();
}

// In the respin, a held wild that wins plays on as its multiplier pops over it.
TEST_F(Dadorur, AHeldWildThatWinsInTheRespinPlaysAsItsMultiplierPops) {
    forceWindow({{_, _, _, _, _}, {_, M, M, _, _}, {_, _, _, _, _}});
    forceWindow({{_, _, _, _, _}, {Eagle, _, _, Eagle, Eagle}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    ASSERT_GT(machine().m_MultiExtra, 0);
    const auto playing = [&] {
        return std::ranges::count_if(findAll<CSlotIcon>(), [](const CSlotIcon* icon) {
            return icon->m_Id == HeldWild && icon->runningActionCount() > 0;
        });
    };
    wait(0.5f);
    EXPECT_EQ(playing(), 2);
    wait(0.7f);
    screenshot("dadorur-respin-held-wins");
    playOut();
    expectBooksAgree();
}

// A popup from the stop holds neither the held wilds' show nor the multipliers' count: the wilds show beneath
// it six seconds after the stop, and the respin, due once their frames have played, starts in the frame after
// it closes.
TEST_F(Dadorur, TheHeldWildsShowUnderAPopupAndTheRespinWaitsForItsClose) {
    forceWindow({{_, _, _, _, _}, {W, M, M, Eagle, Eagle}, {_, _, _, _, _}});
    startSpin();
    while (machine().m_StepsLeft > 0) step(1);
    underAPopup(10, [] {});
    playUntil([&] { return finished.size() == 1; });
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.reels.back() && at.free);
    const int stop = *at.reels.back();
    EXPECT_EQ(soundFrames(finished[0], "fixWild.mp3"),
              (std::vector<int>(2, stop + 6 * engine::kFramesPerSecond)));
    EXPECT_EQ(*at.free, stop + 10 * engine::kFramesPerSecond + 1);
    playOut();
    expectBooksAgree();
}

// Held wilds that win show together a second after the last multiplier pops: with two reels popping, six
// seconds after the stop, both before the respin starts.
TEST_F(Dadorur, HeldWildsShowAsTheirMultipliersAreCountedIn) {
    forceWindow({{_, _, _, _, _}, {W, M, M, Eagle, Eagle}, {_, _, _, _, _}});
    startSpin();
    while (machine().m_StepsLeft > 0) step(1);
    const auto heldShown = [&] {
        return std::ranges::count_if(findAll<CSlotIcon>(), [](const CSlotIcon* icon) {
            return icon->m_Id == HeldWild && icon->isVisible();
        });
    };
    EXPECT_EQ(heldShown(), 0);
    EXPECT_EQ(framesUntil([&] { return heldShown() > 0; }), (2 * 2 + 2) * engine::kFramesPerSecond);
    EXPECT_EQ(heldShown(), 2);
    EXPECT_EQ(traces.size(), 1u);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    playOut();
    expectBooksAgree();
}

TEST_F(Dadorur, ThreeScattersPlayEightFreeSpinsWithFires) {
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_FreeSpinMode != 0; });
    wait(3);
    screenshot("dadorur-bonus-entry");
    wait(2);
    screenshot("dadorur-bonus-drop");
    playUntil([&] { return traces.size() == 4; });
    screenshot("dadorur-free-spin");
    playUntil([&] { return !machine().m_FreeSpinMode; });
    screenshot("dadorur-bonus-end");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(freeSpinsPlayed(), 8);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(featureCount("free_spins"), 1);
}

// The second winning free spin lights the second fire: its win is paid twice over.
TEST_F(Dadorur, TheSecondFireRaisesTheAllWinsBonus) {
    forceTwoWinningFreeSpins();
    startSpin();
    playUntil([&] { return traces.size() == 3 && machine().m_AllWins; });
    EXPECT_FLOAT_EQ(machine().m_AllWins->scale(), 1) << "the all-wins picture stands whole as it shows";
    wait(0.6f);
    screenshot("dadorur-all-wins");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1 + kFreeSpinsForThree);
    const Money first = traces[1].lineWin, second = traces[2].lineWin;
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    for (std::size_t i = 3; i < traces.size(); ++i) EXPECT_EQ(traces[i].lineWin, 0);
    EXPECT_EQ(account().won, traces[0].lineWin + first + 2 * second);
    EXPECT_EQ(machine().m_FireCount, 0);
}

// A free spin's result, in frames from its stop: its fire is lit a second on and its win reaches the balance
// a second later, with the all-wins bonus from the second fire; the next free spin starts a second and a half
// after that, or two and a half seconds after a loss, in the frame the wait ends as auto-play would; so does
// the respin that a losing free spin's held wilds owe.
TEST_F(Dadorur, AFreeSpinsFireAndWinComeASecondApartAndTheNextSpinASecondAndAHalfLater) {
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    constexpr bool kWins[]{false, true, true, false, false};
    for (std::size_t spin = 0; spin < std::size(kWins); ++spin) {
        forceWhere(
            [wins = kWins[spin], wilds = spin == std::size(kWins) - 1 ? kWildsToHold : 0](
                const slot::Window& window) { return window.count(M) == wilds && pays(window) == wins; },
            kRows);
    }
    startSpin();
    playUntil([&] { return finished.size() == 1 + std::size(kWins); });
    for (std::size_t spin = 0; spin < std::size(kWins); ++spin) {
        SCOPED_TRACE(spin);
        const slot::SpinTimeline& at = finished[1 + spin].at;
        ASSERT_TRUE(at.reels.back() && at.free);
        const int stop = *at.reels.back();
        if (kWins[spin]) {
            ASSERT_TRUE(at.credited);
            const auto fire =
                std::ranges::find(at.sounds, std::string("fireOn.mp3"), &std::pair<int, std::string>::second);
            ASSERT_NE(fire, at.sounds.end());
            EXPECT_EQ(fire->first - stop, 60);
            EXPECT_EQ(*at.credited - stop, 120);
            EXPECT_EQ(*at.free - stop, 210);
        } else {
            EXPECT_EQ(*at.free - stop, 150);
        }
    }
    EXPECT_EQ(machine().m_FireCount, 2);  // the second with the all-wins bonus
    playOut();
    expectBooksAgree();
}

// The free spins end two seconds after the last one stops without a win: a second to its win step, and a
// second more.
TEST_F(Dadorur, TheFreeSpinsEndTwoSecondsAfterALosingLastSpin) {
    forceLosingFreeSpins();
    startSpin();
    playUntil([&] { return traces.size() == 1 + kFreeSpinsForThree; });
    EXPECT_NEAR(framesUntil([&] { return findNode("bonus_cong.png") != nullptr; }),
                2 * engine::kFramesPerSecond, 2);
    playOut();
    expectBooksAgree();
}

// As the free spins end, the pictures that nothing shows any more are let go.
TEST_F(Dadorur, TheFreeSpinsEndLetsGoOfThePicturesNotInUse) {
    forceLosingFreeSpins();
    startSpin();
    playUntil([&] { return traces.size() == 1 + kFreeSpinsForThree; });
    const std::string unused = "common/loading/gameloading/loading_dadorur.png";
    ASSERT_TRUE(engine::TextureCache::instance().load(unused));
    playUntil([&] { return findNode("bonus_cong.png") != nullptr; });
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    playOut();
}

// The free spin's win step times what follows it under a popup as well: the next free spin may start as the
// popup closes once the 1.5 s have gone by beneath it, and the last one's total shows beneath it a second on.
TEST_F(Dadorur, WhatFollowsAFreeSpinsWinStepKeepsItsTimeUnderAPopup) {
    forceLosingFreeSpins();
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    wait(1.05f);
    underAPopup(1.6f, [] {});
    playUntil([&] { return finished.size() == 2; });
    const slot::SpinTimeline& at = finished[1].at;
    ASSERT_TRUE(at.reels.back() && at.free);
    EXPECT_NEAR(*at.free - *at.reels.back(), (1.05 + 1.6) * engine::kFramesPerSecond, 6);
    playUntil([&] { return traces.size() == 1 + kFreeSpinsForThree; });
    wait(1.05f);
    underAPopup(1.1f, [&] { EXPECT_NE(findNode("bonus_cong.png"), nullptr); });
    playOut();
    expectBooksAgree();
}

// The last free spin's end is timed from its win step under a popup held up from its stop: the total shows
// beneath the popup two seconds after the stop.
TEST_F(Dadorur, TheFreeSpinsEndOnTimeUnderAPopupHeldFromTheLastStop) {
    forceLosingFreeSpins();
    startSpin();
    playUntil([&] { return traces.size() == 1 + kFreeSpinsForThree; });
    underAPopup(2.2f, [&] { EXPECT_NE(findNode("bonus_cong.png"), nullptr); });
    playOut();
    expectBooksAgree();
}

// A popup that opens as the reels stop holds none of the times to the win: a paid spin's multiplier counts
// in and reaches the balance 1 + 2 s after the stop, a free spin's win step comes 1 + 1 s after it, beneath
// the popup.
TEST_F(Dadorur, TheWaitsToTheWinKeepTheirTimesUnderAPopup) {
    forceWindow({{_, _, _, _, _}, {W, M, Eagle, Eagle, Eagle}, {_, _, _, _, _}});
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    forceWhere([](const slot::Window& window) { return window.count(M) == 0 && pays(window); }, kRows);
    struct Case {
        std::size_t spin;
        float seconds;
    };
    for (const Case c : {Case{1, 1 + 2}, Case{3, 1 + 1}}) {
        SCOPED_TRACE(c.spin);
        startSpin();
        playUntil([&] { return traces.size() == c.spin; });
        underAPopup(c.seconds + 0.5f, [] {});
        playUntil([&] { return finished.size() == c.spin; });
        const slot::SpinTimeline& at = finished[c.spin - 1].at;
        ASSERT_TRUE(at.reels.back() && at.credited);
        EXPECT_NEAR(*at.credited - *at.reels.back(), c.seconds * engine::kFramesPerSecond, 3);
        if (c.spin == 1) playOut();
    }
    playOut();
    expectBooksAgree();
}

// A free spin's result is timed from its stop and keeps its times under a popup held up from the stop: the
// fire lights a second on and the win is credited as it would be without the popup, a plain win a second
// after the fire, a multiplied one a second after its award has counted in.
TEST_F(Dadorur, AFreeSpinsFireCountAndWinStepKeepTheirTimesUnderAPopup) {
    struct Case {
        const char* name;
        Rows rows;
        int credited;  // frames from the stop
    };
    const Case cases[]{
        {"plain", {{_, _, _, _, _}, {Eagle, Eagle, Eagle, Lotus, Cat}, {_, _, _, _, _}}, 120},
        {"multiplied", {{_, _, _, _, _}, {Eagle, M, Eagle, Lotus, Cat}, {_, _, _, _, _}}, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        forceWindow(c.rows);
        const std::size_t before = finished.size();
        startSpin();
        playUntil([&] { return traces.size() == before + 2; });
        underAPopup(4.5f, [] {});
        playUntil([&] { return finished.size() == before + 2; });
        const slot::SpinTimeline& at = finished[before + 1].at;
        ASSERT_TRUE(at.reels.back() && at.credited);
        const int stop = *at.reels.back();
        const auto fire =
            std::ranges::find(at.sounds, std::string("fireOn.mp3"), &std::pair<int, std::string>::second);
        ASSERT_NE(fire, at.sounds.end());
        EXPECT_NEAR(fire->first - stop, 60, 2);
        EXPECT_NEAR(*at.credited - stop, c.credited, 2);
        playOut();
        expectBooksAgree();
    }
}

// Each free spin shows the spins left after it as it starts, the first too.
TEST_F(Dadorur, TheFirstFreeSpinShowsItsCountAtOnce) {
    forceLosingFreeSpins();
    startSpin();
    playUntil([&] { return machine().m_IsFreeSpin && machine().m_StepsLeft > 0; });
    EXPECT_NE(findNode("num_freespin_7.png"), nullptr);
    playOut();
}

// As the free spins end the spin and auto buttons come back live, though the next spin waits the two seconds
// until the game goes on: a tap on spin meanwhile starts nothing.
TEST_F(Dadorur, TheButtonsComeBackLiveAsTheFreeSpinsEnd) {
    forceLosingFreeSpins();
    startSpin();
    playUntil([&] { return findNode("bonus_cong.png") != nullptr; });
    const std::size_t played = traces.size();
    for (int frame = 0; frame < engine::kFramesPerSecond; ++frame) step();
    EXPECT_TRUE(machine().m_SpinButton->isVisible() && machine().m_SpinButton->isEnabled());
    EXPECT_TRUE(machine().m_AutoButton->isVisible() && machine().m_AutoButton->isEnabled());
    tap(machine().m_SpinButton);
    for (int frame = 0; frame < 10; ++frame) step();
    EXPECT_EQ(machine().m_StepsLeft, 0);
    playOut();
    EXPECT_EQ(traces.size(), played);
    expectBooksAgree();
}

// Under auto-play the game goes on two seconds after the free spins' total showed, in that frame, while it
// still stands.
TEST_F(Dadorur, AutoPlayGoesOnTwoSecondsIntoTheFreeSpinsTotal) {
    forceLosingFreeSpins();
    const std::vector<slot::SpinTimeline> timelines = autoPlayTimelines(1 + kFreeSpinsForThree);
    const slot::SpinTimeline& last = timelines.back();
    ASSERT_TRUE(last.free && last.reels.back());
    EXPECT_EQ(*last.free - *last.reels.back(), (2 + 2) * engine::kFramesPerSecond);
    expectBooksAgree();
}

// A fire flares up through its first four pictures of the bonus folder once, and burns on in the others.
TEST_F(Dadorur, AFireFlaresUpOnceAndBurnsOn) {
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    forceWhere([](const slot::Window& window) { return window.count(M) == 0 && pays(window); }, kRows);
    const auto fireFrame = [&]() -> std::string {
        for (const engine::Sprite* sprite : findAll<engine::Sprite>()) {
            if (sprite->isVisible() && sprite->frame() &&
                sprite->frame()->name().find("bonus/bonus_eff_fire_") != std::string::npos)
                return sprite->frame()->name();
        }
        return "";
    };
    startSpin();
    playUntil([&] { return !fireFrame().empty(); });
    std::set<std::string> flare, burn;
    for (int frame = 0; frame < 3 * engine::kFramesPerSecond; ++frame) {
        (frame < 4 * 6 ? flare : burn).insert(fireFrame());
        step();
    }
    EXPECT_THAT(flare, testing::Contains(testing::HasSubstr("_01.png")));
    EXPECT_THAT(flare, testing::Contains(testing::HasSubstr("_04.png")));
    EXPECT_THAT(burn, testing::Contains(testing::HasSubstr("_09.png")));
    EXPECT_THAT(
        burn,
        testing::Each(testing::Not(testing::AnyOf(testing::HasSubstr("_01"), testing::HasSubstr("_02"),
                                                  testing::HasSubstr("_03"), testing::HasSubstr("_04")))));
    EXPECT_GT(burn.size(), 2u);
    playOut();
}

// The event's last spin owes a respin, or wins free spins: they are played at the event's bet before the
// event ends.
TEST_F(DadorurEvent, AGrantedEventEndsOnlyAfterTheRespinItsLastSpinOwes) {
    playLastEventSpin({{_, _, _, _, _}, {_, M, M, _, _}, {_, _, _, _, _}}, 2);
}

TEST_F(DadorurEvent, AGrantedEventEndsOnlyAfterTheFreeSpinsItsLastSpinWins) {
    playLastEventSpin({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}}, 9);
}

// In an event a win that its multiplier wilds add to is reported as the event's feature spin, a plain one as
// its ordinary spin.
TEST_F(DadorurEvent, AMultipliedWinIsReportedAsTheEventsFeatureSpin) {
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(7, 21, kEventBet, 3, 0, 0, "");
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(true);
    open(title());
    const auto& machine = dynamic_cast<const CDadorur&>(room());
    const Rows kWins[]{
        {{_, _, _, _, _}, {W, M, Eagle, Eagle, Eagle}, {_, _, _, _, _}},
        {{_, _, _, _, _}, {Eagle, Eagle, Eagle, Lotus, Cat}, {_, _, _, _, _}},
    };
    for (const Rows& rows : kWins) forceWindow(rows);
    test::takeReportedResults();
    playUntil([&] { return traces.size() == 2 && !machine.IsBusy(); });
    playOut();
    const auto modes = test::takeReportedResults();
    ASSERT_GE(modes.size(), 2u);
    EXPECT_GT(modes[0].first, traces[0].lineWin) << "the multipliers added nothing";
    EXPECT_EQ(modes[0].second, server::SpinReported::SuperFeature);
    EXPECT_EQ(modes[1], std::pair(traces[1].lineWin, int{server::SpinReported::SuperFreeSpin}));
}

// In an event each winning free spin is reported as its feature spin; a losing one is not reported.
TEST_F(DadorurEvent, OnlyTheWinningFreeSpinsAreReportedAsTheEventsFeatureSpins) {
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(7, 21, kEventBet, 2, 0, 0, "");
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(true);
    open(title());
    const auto& machine = dynamic_cast<const CDadorur&>(room());
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    constexpr bool kWins[]{true, false, true, false, false, false, false, false};
    for (const bool wins : kWins) {
        forceWhere(
            [wins](const slot::Window& window) { return window.count(M) == 0 && pays(window) == wins; },
            kRows);
    }
    playUntil([&] { return machine.m_FreeSpinMode; });
    test::takeReportedResults();
    playUntil([&] { return traces.size() == 1 + std::size(kWins) && !machine.m_FreeSpinMode; });
    const auto reported = test::takeReportedResults();
    playOut();
    expectBooksAgree();
    const Money first = traces.at(1).lineWin, second = traces.at(3).lineWin;
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    const std::vector<std::pair<Money, int>> expected{{first, server::SpinReported::SuperFeature},
                                                      {2 * second, server::SpinReported::SuperFeature}};
    EXPECT_EQ(reported, expected);
}

// The event's badge gives way to the fires and the count, and comes back with the buttons as the free spins
// end, before their total has gone, while the event has spins left; a spent event's stays away.
class DadorurEventBadge : public DadorurEvent {
protected:
    bool badgeShownAsTheFreeSpinsEnd(int eventSpins) {
        CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(7, 21, kEventBet, eventSpins, 0, 0, "");
        CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(true);
        server().answerNext(397, server::Writer());
        open(title());
        auto& machine = dynamic_cast<CDadorur&>(room());
        EXPECT_NE(room().m_SuperFreeSpinBadge, nullptr);
        if (!room().m_SuperFreeSpinBadge) return false;
        forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        playUntil([&] { return machine.m_FreeSpinMode; });
        playUntil([&] { return !machine.m_SpinButton->isVisible(); });
        EXPECT_FALSE(room().m_SuperFreeSpinBadge->isVisible());
        playUntil([&] { return !machine.m_FreeSpinMode; });
        EXPECT_TRUE(machine.m_SpinButton->isVisible());
        return room().m_SuperFreeSpinBadge->isVisible();
    }
};

TEST_F(DadorurEventBadge, WithASpinLeftComesBackAsTheFreeSpinsEnd) {
    EXPECT_TRUE(badgeShownAsTheFreeSpinsEnd(2));
    step(30);
    screenshot("dadorur-event-badge-back");
    playOut();
    expectBooksAgree();
}

TEST_F(DadorurEventBadge, SpentStaysAwayAfterTheFreeSpins) {
    EXPECT_FALSE(badgeShownAsTheFreeSpinsEnd(1));
    // Nor does the base game's return bring it back before the next spin ends the event.
    EXPECT_FALSE(eventBadgeShownUntilItEnds());
    playOut();
    expectBooksAgree();
}

TEST_F(Dadorur, FourScattersPlayTenFreeSpins) {
    forceWindow({{_, S, S, S, S}, {_, _, _, _, _}, {_, _, _, _, _}});
    spin();
    expectBooksAgree();
    EXPECT_EQ(freeSpinsPlayed(), 10);
}

// The free spins' count stands at its places from the screen's right edge, its label 15 in and 5 up, on the
// counter that rises to 9 in from the right and 3 up; the fire bar rises against the left edge.
TEST_F(Dadorur, TheFreeSpinsCountStandsAtItsPlacesFromTheRightEdge) {
    const auto centreOf = [&](const char* picture) {
        const engine::Node* node = findNode(picture);
        return node ? node->worldBoundingBox().center() : engine::Vec2{-1, -1};
    };
    const auto expectAt = [&](const char* picture, engine::Vec2 at) {
        EXPECT_EQ(centreOf(picture), at) << picture;
    };
    forceWindow({{_, S, S, S, S}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return findNode("num_freespin_0.png") != nullptr; });
    wait(0.5f);
    expectAt("num_freespin_1.png", {696, 40});
    expectAt("num_freespin_0.png", {720, 40});
    expectAt("bonus_freespin_02.png", {960 - 15 - 100, 20 + 5});
    expectAt("bonus_freespin_bg.png", {960 - 145 - 9, 32 + 3});
    EXPECT_EQ(centreOf("bonus_bg.png").x, 150);
    // Later, one digit beside the label for several spins, or for one (the labels 200 and 184 wide).
    struct Shown {
        const char* digit;
        const char* label;
        engine::Vec2 digitAt, labelAt;
    };
    for (const Shown& c : {Shown{"num_freespin_9.png", "bonus_freespin_02.png", {700, 40}, {845, 25}},
                           Shown{"num_freespin_1.png", "bonus_freespin_01.png", {716, 40}, {853, 25}}}) {
        playUntil([&] { return findNode(c.digit) != nullptr && findNode("num_freespin_0.png") == nullptr; });
        expectAt(c.digit, c.digitAt);
        expectAt(c.label, c.labelAt);
    }
    playOut();
}

// The spin that wins the free spins shows its line win for three seconds before the doors close; without
// one they close at once. Nine seconds after they begin to close, the first free spin starts.
TEST_F(Dadorur, TheDoorsCloseThreeSecondsAfterTheLineWinOfTheSpinThatWinsFreeSpins) {
    for (const bool wins : {true, false}) {
        forceWhere(
            [wins](const slot::Window& window) {
                return window.count(S) == kScattersToTrigger && window.count(M) == 0 && pays(window) == wins;
            },
            kRows);
        const std::size_t before = traces.size();
        startSpin();
        playUntil([&] { return traces.size() > before; });
        const std::int64_t scored = slot::nowMs();
        playUntil([&] { return machine().m_FreeSpinMode; });
        const std::int64_t closing = slot::nowMs() - scored;
        if (wins) {
            EXPECT_THAT(closing, testing::AllOf(testing::Ge(3000), testing::Lt(3200)));
        } else {
            EXPECT_LT(closing, 200);
        }
        playOut();
        expectBooksAgree();
        const slot::SpinTimeline& at = finished.at(before).at;
        ASSERT_TRUE(at.free && at.reels.back());
        EXPECT_NEAR(*at.free - *at.reels.back(), ((wins ? 3 : 0) + 9) * engine::kFramesPerSecond, 3);
    }
}

// The respin that wins free spins with a multiplied win, its two held wilds on the line it pays: its line
// win is credited as it scores, the doors close three seconds after the stop all the same, while the
// multipliers count in beside them, two seconds apart from a second after the stop, and their part is
// credited a second after the count, 2N + 2 s. The first free spin keeps its time from the doors.
TEST_F(Dadorur, AMultipliedTriggerClosesTheDoorsOnTimeAndCountsItsMultipliersBesideThem) {
    const Money before = playToMultipliedTrigger();
    ASSERT_EQ(traces[1].mode, "respin");
    const auto awards = std::ranges::count_if(machine().m_ReelMultiAward, [](Money award) { return award; });
    ASSERT_GE(awards, 2);
    const Money lineWin = machine().m_TotalLineWin;
    const Money all = machine().m_LastWin;
    ASSERT_GT(all, lineWin);
    const auto won = [&] { return user().m_Coin - before; };
    EXPECT_EQ(won(), lineWin);
    EXPECT_NEAR(framesUntil([&] { return won() != lineWin; }), (2 * awards + 2) * engine::kFramesPerSecond,
                3);
    EXPECT_EQ(won(), all);
    playOut();
    expectBooksAgree();
    const slot::SpinTimeline& at = finished.at(1).at;
    ASSERT_TRUE(at.free && at.reels.back());
    const std::vector<int> doors = soundFrames(at, "opendoor.mp3");
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_NEAR(doors[0] - *at.reels.back(), 3 * engine::kFramesPerSecond, 3);
    EXPECT_NEAR(*at.free - *at.reels.back(), (3 + 9) * engine::kFramesPerSecond, 3);
    EXPECT_EQ(freeSpinsPlayed(), kFreeSpinsForThree);
}

// Under a popup the multiplied trigger's count goes on: its multipliers are in the balance beneath it, and
// the first free spin keeps its time from the stop.
TEST_F(Dadorur, AMultipliedTriggerCountsInUnderAPopup) {
    const Money before = playToMultipliedTrigger();
    const auto awards = std::ranges::count_if(machine().m_ReelMultiAward, [](Money award) { return award; });
    const Money all = machine().m_LastWin;
    underAPopup(2.0f * static_cast<float>(awards) + 2.3f, [&] { EXPECT_EQ(user().m_Coin - before, all); });
    playOut();
    expectBooksAgree();
    const slot::SpinTimeline& at = finished.at(1).at;
    ASSERT_TRUE(at.free && at.reels.back());
    EXPECT_NEAR(*at.free - *at.reels.back(), (3 + 9) * engine::kFramesPerSecond, 3);
}

// The three seconds from the line win to the doors go by under a popup as well: the doors close beneath it,
// and the first free spin keeps its time from the stop.
TEST_F(Dadorur, TheDoorsCloseOnTimeUnderAPopup) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(S) == kScattersToTrigger && window.count(M) == 0 && pays(window);
        },
        kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    underAPopup(3.3f, [&] { EXPECT_TRUE(machine().m_FreeSpinMode); });
    playOut();
    expectBooksAgree();
    const slot::SpinTimeline& at = finished.at(0).at;
    ASSERT_TRUE(at.free && at.reels.back());
    EXPECT_NEAR(*at.free - *at.reels.back(), (3 + 9) * engine::kFramesPerSecond, 3);
}

// The first free spin starts nine seconds after the doors begin to close, in that very frame: two seconds to
// the bonus screen, two more to the sevens, five until the spin.
TEST_F(Dadorur, TheFirstFreeSpinStartsNineSecondsAfterTheDoorsToTheFrame) {
    forceLosingFreeSpins();
    startSpin();
    playUntil([&] { return machine().m_IsFreeSpin; });
    playOut();
    expectBooksAgree();
    const slot::SpinTimeline& at = finished.at(0).at;
    const std::vector<int> doors = soundFrames(finished[0], "opendoor.mp3");
    ASSERT_EQ(doors.size(), 1u);
    ASSERT_TRUE(at.free);
    EXPECT_EQ(*at.free - doors[0], 9 * engine::kFramesPerSecond);
}

// The console is not left bare while the doors close: the buttons go only once they are shut.
TEST_F(Dadorur, TheButtonsStandUntilTheDoorsHaveClosedOverThem) {
    forceLosingFreeSpins();
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    const std::int64_t entered = slot::nowMs();
    EXPECT_TRUE(machine().m_SpinButton->isVisible());
    EXPECT_TRUE(machine().m_AutoButton->isVisible());
    playUntil([&] { return !machine().m_SpinButton->isVisible(); });
    EXPECT_NEAR(slot::nowMs() - entered, 2000, 100);
    EXPECT_FALSE(machine().m_AutoButton->isVisible());
    playOut();
    expectBooksAgree();
}

// The doors' sequence is timed from its start: under a popup the screen still turns to the bonus as the
// doors close and the sevens drop two seconds later, raising their dust; the first free spin waits only for
// the popup's close.
TEST_F(Dadorur, TheEntryKeepsItsTimesUnderAPopup) {
    forceLosingFreeSpins();
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    const std::int64_t entered = slot::nowMs();
    underAPopup(2.1f, [&] {
        EXPECT_FALSE(machine().m_SpinButton->isVisible());
        EXPECT_NE(findNode("bg_bonus.png"), nullptr);
    });
    underAPopup(2.6f, [&] { EXPECT_NE(findNode("bonus_eff_dust.png"), nullptr); });
    playUntil([&] { return machine().m_IsFreeSpin; });
    EXPECT_NEAR(slot::nowMs() - entered, 9000, 100);
    playOut();
    expectBooksAgree();
}

// The bars rise over the closed doors with the count on them, and the title reads over the light between the
// doors as they part.
TEST_F(Dadorur, TheBarsRiseOverTheClosedDoorsAndTheTitleOverTheirLight) {
    forceLosingFreeSpins();
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    // The light shows three seconds in, as the doors begin to part.
    for (int frame = 0; frame < 3 * engine::kFramesPerSecond + 12; ++frame) step();
    const auto shown = [&](const char* picture) -> const engine::Node& {
        const engine::Node* node = findNode(picture);
        EXPECT_NE(node, nullptr) << picture;
        return node ? *node : *machine().m_MachineLayer;
    };
    for (const char* door : {"bonus_door_01.png", "bonus_door_02.png"}) {
        for (const char* over : {"bonus/bonus_bg.png", "bonus_freespin_bg.png", "bonus_freespin_02.png"}) {
            SCOPED_TRACE(std::string(over) + " over " + door);
            EXPECT_TRUE(test::drawnOver(shown(over), shown(door)));
        }
    }
    EXPECT_TRUE(test::drawnOver(shown("bonus_text.png"), shown("bonus_door_light.png")));
    playOut();
    expectBooksAgree();
}

// Each seven raises its dust at its foot as it lands; the all-wins picture and the congratulation stand at
// the screen's centre and the free spins' total 88 points below it, wherever the reels stand.
TEST_F(Dadorur, TheDustRisesAtTheSevensFeetAndTheBonusPicturesStandByTheScreensCentre) {
    forceTwoWinningFreeSpins();
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    wait(5.2f);  // the sevens drop four seconds in, the last of them lands 1.1 s later
    std::vector<engine::Vec2> sevens, dust;
    for (const engine::Sprite* sprite : findAll<engine::Sprite>()) {
        const engine::Texture* texture = sprite->texture();
        if (texture && texture->path().ends_with("bonus_eff_dust.png")) {
            dust.push_back(sprite->worldBoundingBox().center());
        } else if (const auto* icon = dynamic_cast<const CSlotIcon*>(sprite);
                   icon && icon->parent() && icon->parent()->parent() == machine().m_MachineLayer &&
                   icon->m_Id == Sevens) {
            sevens.push_back(icon->worldBoundingBox().center());
        }
    }
    ASSERT_EQ(dust.size(), kReels * kRows);
    for (const engine::Vec2 puff : dust) {
        EXPECT_TRUE(std::ranges::any_of(sevens,
                                        [&](engine::Vec2 seven) {
                                            return std::abs(puff.x - seven.x - 2) < 0.5f &&
                                                   std::abs(puff.y - seven.y + 17) < 0.5f;
                                        }))
            << "dust at " << puff.x << ", " << puff.y;
    }
    playUntil([&] { return traces.size() == 3 && machine().m_AllWins; });
    EXPECT_EQ(machine().m_AllWins->position(), slot::kScreen.center());
    playUntil([&] { return findNode("bonus_cong.png") != nullptr; });
    EXPECT_EQ(findNode("bonus_cong.png")->position(), slot::kScreen.center());
    const std::vector<CVMMoneyObject*> counters = findAll<CVMMoneyObject>();
    EXPECT_TRUE(std::ranges::any_of(counters, [&](const CVMMoneyObject* counter) {
        // Its digits stand centred on the screen, their foot 88 points below its centre.
        return counter->parent() == machine().m_MachineLayer &&
               std::abs(CWinPlate::digitsOf(*counter).center().x - slot::kScreen.width / 2) < 2 &&
               counter->position().y == slot::kScreen.height / 2 - 88;
    }));
    playOut();
    expectBooksAgree();
}

class DadorurBigWins : public test::Machine<CDadorur, test::everyWinIsBig<title>> {};

// The spin that wins the free spins shows no big win of its own: its win is part of theirs, whose popup
// opens once, at their end, as their total shows.
TEST_F(DadorurBigWins, TheSpinThatWinsFreeSpinsSharesItsWinOnlyInTheirTotal) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(S) == kScattersToTrigger && window.count(M) == 0 && pays(window);
        },
        kRows);
    for (int spin = 0; spin < kFreeSpinsForThree; ++spin)
        forceWhere([](const slot::Window& window) { return window.count(M) == 0 && !pays(window); }, kRows);
    startSpin();
    playUntil([&] { return findNode("bonus_cong.png") != nullptr; });
    EXPECT_EQ(featureCount("big_win"), 1) << "the popup opens over the total";
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1 + kFreeSpinsForThree);
    EXPECT_GT(traces[0].lineWin, 0);
    EXPECT_EQ(account().won, traces[0].lineWin);
    EXPECT_EQ(featureCount("big_win"), 1);
}

// In the base game, and in a free spin, whose win step pays before the jackpot's popup.
TEST_F(Dadorur, FivePlainWildsWinTheJackpot) {
    forceWindow({{_, _, _, _, _}, {W, W, W, W, W}, {_, _, _, _, _}});
    spin();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    forceWindow({{_, _, _, _, _}, {W, W, W, W, W}, {_, _, _, _, _}});
    spin();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 2);
}

// A respin whose five wilds win the jackpot beside its held multiplier wilds: the jackpot's popup opens as
// the reels stop, and the line win and its multipliers reach the balance as their count ends, 2N + 1 s on,
// with no big win of their own, though the popup has closed by then.
TEST_F(DadorurBigWins, AJackpotBesideHeldMultipliersShowsAsTheReelsStop) {
    forceWindow({{_, M, M, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    forceWindow({{_, _, _, _, _}, {W, W, W, W, W}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 1 && machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
    while (machine().m_StepsLeft > 0) step(1);
    const int bigWins = featureCount("big_win");
    ASSERT_EQ(featureCount("jackpot"), 1);
    ASSERT_TRUE(ui::popupManager().IsExistPopup(PopupKind::JackPot));
    ASSERT_GT(machine().m_MultiExtra, 0);
    const auto awards = std::ranges::count_if(machine().m_ReelMultiAward, [](Money award) { return award; });
    const Money win = machine().m_LastWin;
    const Money before = user().m_Coin;
    step(1);
    ui::popupManager().RemovePopup(PopupKind::JackPot);  // closed at once
    EXPECT_EQ(framesUntil([&] { return user().m_Coin != before; }) + 1,
              (2 * awards + 1) * engine::kFramesPerSecond);
    EXPECT_EQ(user().m_Coin - before, win);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("big_win"), bigWins);
}

// Held wilds whose stop wins big keep the reels locked four seconds after the multipliers' count, not two:
// the respin starts then, the big win's popup closed at once.
TEST_F(DadorurBigWins, AHeldStopThatWinsBigKeepsTheReelsLockedFourSecondsAfterTheCount) {
    forceWindow({{_, _, _, _, _}, {Lotus, M, M, Cat, Bracelet}, {_, _, _, _, _}});
    startSpin();
    while (machine().m_StepsLeft > 0) step(1);
    ASSERT_TRUE(machine().m_IsSpecialMode);
    ASSERT_GT(machine().m_MultiExtra, 0);
    const auto awards =
        std::ranges::count_if(machine().m_ReelMultiAward, [](Money award) { return award != 0; });
    EXPECT_EQ(framesUntil([&] {
                  ui::popupManager().RemovePopup(PopupKind::BigWin);
                  return machine().m_StepsLeft > 0;
              }),
              (1 + 2 * awards + 4) * engine::kFramesPerSecond);
    playOut();
    expectBooksAgree();
}

// Five wilds in a free spin: the jackpot's popup opens as the reels stop, as in the base game, not with the
// free spin's win step.
TEST_F(Dadorur, AFreeSpinsJackpotShowsAsTheReelsStop) {
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    forceWindow({{_, _, _, _, _}, {W, W, W, W, W}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_IsFreeSpin && machine().m_StepsLeft > 0; });
    while (machine().m_StepsLeft > 0) step(1);
    ASSERT_EQ(featureCount("jackpot"), 1);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::JackPot));
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

// Auto-play's delay of 1.5 s, 1 s shorter after a loss.
TEST_F(Dadorur, AutoPlayComesSoonerAfterALoss) {
    const slot::Strips strips(kStrips);
    const auto pays = [&](const slot::Stops& stops) {
        const slot::Window window = strips.window(stops, kRows);
        if (window.count({MultiWild, Scatter}) > 0) return true;
        return std::ranges::any_of(slot::kLines25, [&](const slot::PayLine& rows) {
            return readLine(slot::LineSymbols(window, rows), false, [](int) { return 2; }).pay > 0;
        });
    };
    slot::Stops loss{};
    for (int draw = 0; pays(loss) && draw < 10'000; ++draw) {
        for (int reel = 0; reel < kReels; ++reel) loss[reel] = (loss[reel] + 1 + reel * draw) % kStripLength;
    }
    ASSERT_FALSE(pays(loss));
    forceStops(loss);
    forceWindow({{_, _, _, _, _}, {Sevens, Sevens, Sevens, _, _}, {_, _, _, _, _}});
    const std::vector<int> pauses = autoPlayPauses(2);
    EXPECT_EQ(traces[0].lineWin, 0);
    EXPECT_GT(traces[1].lineWin, 0);
    EXPECT_THAT(pauses[0], testing::AllOf(testing::Ge(400), testing::Lt(800)));
    EXPECT_GE(pauses[1], 1500);
}

// Auto-play's delay runs from the reels' stop: after a multiplier's count (1 + 2 s) and the two seconds the
// reels stay locked, the delay is long gone and the next spin starts at once.
TEST_F(Dadorur, AutoPlayGoesOnAsTheReelsUnlockAfterAMultipliersCount) {
    forceWindow({{_, _, _, _, _}, {W, M, Eagle, Eagle, Eagle}, {_, _, _, _, _}});
    const std::vector<int> pauses = autoPlayPauses(1);
    EXPECT_NEAR(pauses[0], (1 + 2 + 2) * 1000, 100);
}

// As the reels unlock after a multipliers' count, the respin that held wilds owe, and auto-play's next spin,
// start in that frame: a second to the count, two seconds an award and the two seconds locked.
TEST_F(Dadorur, TheNextSpinStartsInTheFrameTheReelsUnlockAfterACount) {
    const struct {
        const char* name;
        Rows rows;
        bool autoPlay;
        int seconds;
    } kCases[]{
        {"auto-play", {{_, _, _, _, _}, {W, M, Eagle, Eagle, Eagle}, {_, _, _, _, _}}, true, 1 + 2 + 2},
        {"the respin",
         {{_, _, _, _, _}, {Lotus, M, M, Cat, Bracelet}, {_, _, _, _, _}},
         false,
         1 + 2 * 2 + 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        forceWindow(c.rows);
        c.autoPlay ? void(tap(machine().m_AutoButton)) : startSpin();
        ASSERT_GT(machine().m_StepsLeft, 0);
        while (machine().m_StepsLeft > 0) step(1);
        EXPECT_EQ(framesUntil([&] { return machine().m_StepsLeft > 0; }),
                  c.seconds * engine::kFramesPerSecond);
        machine().m_IsAuto = false;
        playOut();
    }
    expectBooksAgree();
}

TEST_F(Dadorur, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[2], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[3].size(), 28);
}

}  // namespace
}  // namespace dadorur
