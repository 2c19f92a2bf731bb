#include <gmock/gmock.h>

#include <cinttypes>
#include <cmath>
#include <set>

#include "hud/super_free_spin.h"
#include "tests/support/draw_order.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "titles/rirazevaduzed/machine.h"
#include "ui/popup_manager.h"

namespace rirazevaduzed {
namespace {

constexpr int S = Scatter;

bool hasDolphinsOnReels1And5(const slot::Window& window) {
    return window.count(Dolphin, 1) == 1 && window.count(Dolphin) == 2;
}

class RirazeVaduzed : public test::Machine<CRirazeVaduzed, title> {
protected:
    // Three spins in ten show no dolphin: spins go on until one lands a window that `wanted` takes.
    void startSpinWhere(const std::function<bool(const slot::Window&)>& wanted) {
        for (int tries = 0; tries < 30; ++tries) {
            forceWhere(wanted, kRows, false);
            const std::size_t before = traces.size();
            startSpin();
            playUntil([&] { return traces.size() > before; });
            if (wanted(traces.back().window)) return;
            playOut();
        }
        FAIL() << "no spin landed the window";
    }
};

// Each won line runs from x 73 to 885, through the middles of the cells it pays for, level at its ends.
TEST_F(RirazeVaduzed, TheWonLinesRunFrom73To885) {
    test::expectLinesThroughCellsBetween(*machine().m_WinLineDrawer, machine().m_Layout, slot::kLines25, 73,
                                         885);
}

TEST_F(RirazeVaduzed, TwoDolphinsFixTwoMoreCellsAndTheWindowIsPaidAgainAfterEach) {
    startSpinWhere([](const slot::Window& window) {
        return hasDolphinsOnReels1And5(window) && evaluate(window, slot::kLines25, false).pay() > 0;
    });
    const Money firstPay = traces.back().lineWin;
    ASSERT_GT(firstPay, 0);
    const std::size_t loggedBefore = log().size();
    waitUntil([&] { return machine().m_DolphinSequence; });
    EXPECT_EQ(machine().m_FixedCells.size(), 2);
    screenshot("rirazevaduzed-dolphins-fixed");
    waitUntil([&] { return machine().m_DolphinEffect->m_Leading->isVisible(); });
    wait(0.3f);
    screenshot("rirazevaduzed-dolphin-swim");
    waitUntil([&] { return machine().m_AddedShown == 1; });
    wait(0.5f);
    screenshot("rirazevaduzed-dolphin-added");
    ASSERT_EQ(machine().m_Added.size(), 2);
    Money added = 0;
    for (const CRirazeVaduzed::Added& dolphin : machine().m_Added) {
        // The wilds only add to the window, so every line that paid pays again.
        EXPECT_GE(dolphin.pay, firstPay);
        added += dolphin.pay;
    }
    playOut();
    // Each time the window is paid again, its paying lines are logged as the first pay's were.
    std::ptrdiff_t linesPaid = 0;
    for (const CRirazeVaduzed::Added& dolphin : machine().m_Added)
        linesPaid +=
            std::ranges::count_if(dolphin.wins, [](const slot::LineWin& win) { return win.pay > 0; });
    const std::string logged = log().substr(loggedBefore);
    std::ptrdiff_t linesLogged = 0;
    for (std::size_t at = logged.find(">>===>> line : "); at != std::string::npos;
         at = logged.find(">>===>> line : ", at + 1))
        ++linesLogged;
    EXPECT_EQ(linesLogged, linesPaid);
    expectBooksAgree();
    EXPECT_EQ(account().won, firstPay + added);
    EXPECT_EQ(machine().m_TotalWin, firstPay + added);
    EXPECT_EQ(featureCount("golden_dolphins"), 1);
    EXPECT_TRUE(machine().m_FixedCells.empty());
    EXPECT_TRUE(machine().m_Held.empty());
}

// A paid window dims all but its hits; while a dolphin swims in, all but the dolphins and the cells they
// hold.
TEST_F(RirazeVaduzed, HitsStandOutAndWhileADolphinSwimsInSoDoTheDolphins) {
    startSpinWhere([](const slot::Window& window) {
        return hasDolphinsOnReels1And5(window) && evaluate(window, slot::kLines25, false).pay() > 0;
    });
    const auto expectShown = [&](const std::function<bool(slot::Cell)>& stands) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const slot::Cell cell{reel, row};
                const CSlotIcon* icon = machine().IconAt(cell);
                ASSERT_NE(icon, nullptr);
                EXPECT_EQ(icon->opacity(), stands(cell) ? 255 : CRirazeVaduzed::kDimmed) << reel << row;
            }
        }
    };
    ASSERT_FALSE(machine().m_HitList.empty());
    expectShown([&](slot::Cell cell) { return machine().IsHit(cell); });
    waitUntil([&] { return machine().m_DolphinEffect->m_Leading->isVisible(); });
    ASSERT_TRUE(machine().m_HitList.empty());
    expectShown([&](slot::Cell cell) {
        return machine().m_Window[cell] == Dolphin || machine().m_Held.isHeld(cell);
    });
    playOut();
}

// An added pay drops onto the win counter, which stands with what the spin has won so far as the pay shows,
// nothing though that is.
TEST_F(RirazeVaduzed, AnAddedPayDropsOntoTheCounterAsItStandsEvenAtNothing) {
    for (int tries = 0; tries < 20; ++tries) {
        startSpinWhere([](const slot::Window& window) {
            return hasDolphinsOnReels1And5(window) && evaluate(window, slot::kLines25, false).pay() == 0;
        });
        const auto& added = machine().m_Added;
        if (std::ranges::any_of(added, [](const CRirazeVaduzed::Added& dolphin) { return dolphin.pay > 0; }))
            break;
        playOut();
    }
    framesUntil([&] { return machine().m_AddedWinLabel->isVisible(); });
    ASSERT_TRUE(machine().m_AddedWinLabel->isVisible());
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), machine().m_PrevTotalWin);
    // The pay is logged as it is added, the total it makes with it, before it drops.
    const Money pay = machine().m_StepWin;
    EXPECT_EQ(timesLogged(engine::format("after plus : %" PRId64, machine().m_PrevTotalWin + pay)), 1);
    wait(0.3f);
    screenshot("rirazevaduzed-added-pay-dropping");
    playOut();
    expectBooksAgree();
}

// The dolphins' result goes on 2.5 s after its end, alongside the credit 2 s in and a big win's popup 2.5 s
// in: a plain win is free half a second after its credit, and a big win as soon as its popup has closed.
TEST_F(RirazeVaduzed, TheDolphinsResultGoesOnAlongsideItsCreditAndItsPopup) {
    for (const bool big : {false, true}) {
        startSpinWhere([&](const slot::Window& window) {
            const Money pay = evaluate(window, slot::kLines25, false).pay() * machine().m_LineBet;
            return hasDolphinsOnReels1And5(window) && pay > 0 &&
                   (big ? machine().CheckBigHitMission(pay) : pay < machine().TotalBet());
        });
        if (big) {
            EXPECT_LE(framesFreeAfterPopupHeld(5), 2);
        } else {
            playUntil([&] { return isCredited(); });
            EXPECT_NEAR(framesUntil([&] { return !machine().IsBusy(); }), 30, 5);
            playOut();
        }
        expectBooksAgree();
    }
}

// The golden dolphins keep their times to the frame, from the score on: the hits 2 s in when the lines won
// (at once when not), the fixing 2 s later, the first swim 2 s after that and its pay 2 s on; the next swim
// 1.8 s after a pay of nothing or 3.8 s after a pay; the credit 2 s after the last pay, and play on at 2.5 s.
TEST_F(RirazeVaduzed, TheGoldenDolphinsKeepTheirTimesToTheFrame) {
    for (const bool lineWin : {false, true}) {
        startSpinWhere([&](const slot::Window& window) {
            const Money pay = evaluate(window, slot::kLines25, false).pay() * machine().m_LineBet;
            return hasDolphinsOnReels1And5(window) && (pay > 0) == lineWin && pay < machine().TotalBet();
        });
        playOut();
        const slot::SpinTimeline& at = finished.back().at;
        const int scored = *at.reels.back();
        const int fixed = scored + (lineWin ? 240 : 120);
        EXPECT_EQ(soundFrames(at, "GoldenFishAppear1.mp3"), std::vector<int>{fixed}) << lineWin;
        const std::vector<CRirazeVaduzed::Added>& added = machine().m_Added;
        ASSERT_EQ(added.size(), 2);
        const int firstPay = fixed + 240;
        const int secondSwim = firstPay + (added[0].pay > 0 ? 228 : 108);
        std::vector<int> swims;
        for (const char* splash :
             {"GoldenFishAppear2_1.mp3", "GoldenFishAppear2_2.mp3", "GoldenFishAppear2_3.mp3"})
            std::ranges::copy(soundFrames(at, splash), std::back_inserter(swims));
        std::ranges::sort(swims);
        EXPECT_EQ(swims, (std::vector<int>{fixed + 120, secondSwim})) << lineWin;
        const int lastPay = secondSwim + 120;
        if (machine().m_TotalWin > 0) {
            EXPECT_EQ(at.credited, lastPay + 120) << lineWin;
            EXPECT_EQ(at.free, lastPay + 150) << lineWin;
        } else {
            EXPECT_EQ(at.free, lastPay + 60) << lineWin;
        }
    }
}

// The dolphins' show is timed from the score and goes on under a popup: without a line win the first dolphin
// has swum in and the window is paid again 6 s in, and the machine stays busy until the popup closes.
TEST_F(RirazeVaduzed, TheDolphinsShowGoesOnUnderAPopup) {
    startSpinWhere([](const slot::Window& window) {
        return hasDolphinsOnReels1And5(window) && evaluate(window, slot::kLines25, false).pay() == 0;
    });
    underAPopup(6.2f, [&] {
        EXPECT_TRUE(machine().m_DolphinSequence);
        EXPECT_EQ(machine().m_AddedShown, 1);
    });
    playOut();
    expectBooksAgree();
}

// The machine plays on 2.5 s after the dolphins' last pay under a popup too: once a popup held past that has
// closed, nothing is left to wait for.
TEST_F(RirazeVaduzed, TheDolphinsResultGivesPlayBackUnderAPopup) {
    startSpinWhere([&](const slot::Window& window) {
        const Money pay = evaluate(window, slot::kLines25, false).pay() * machine().m_LineBet;
        return hasDolphinsOnReels1And5(window) && pay > 0 && pay < machine().TotalBet();
    });
    waitUntil([&] { return machine().m_AddedShown == machine().m_Added.size(); });
    underAPopup(3, [&] { EXPECT_TRUE(isCredited()); });
    EXPECT_FALSE(machine().IsBusy());
    playOut();
    expectBooksAgree();
}

// Outside free spins the spin button stays lit while a spin and its dolphins play; a touch then starts
// nothing.
TEST_F(RirazeVaduzed, TheSpinButtonStaysLitWhileASpinPlays) {
    startSpinWhere(hasDolphinsOnReels1And5);
    waitUntil([&] { return machine().m_DolphinSequence; });
    machine().CheckButtonStatus();
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    const std::size_t spins = traces.size();
    tap(machine().m_SpinButton);
    playOut();
    EXPECT_EQ(traces.size(), spins);
    expectBooksAgree();
}

// An effect made on its own comes with its two dolphins, hidden, the leading one over the trailing one and
// 50 points below and left of it, each standing on its lower left corner.
TEST_F(RirazeVaduzed, AnEffectIsMadeWithItsTwoDolphins) {
    const engine::Ref<CRirazeVaduzedEffect> effect = CRirazeVaduzedEffect::create();
    ASSERT_TRUE(effect);
    ASSERT_TRUE(effect->m_Leading && effect->m_Trailing);
    EXPECT_EQ(effect->childCount(), 2);
    EXPECT_EQ(effect->anchorPoint(), (engine::Vec2{0, 0}));
    const struct {
        engine::Sprite* dolphin;
        engine::Vec2 at;
        int z;
    } cases[]{{effect->m_Leading, {0, 0}, 2}, {effect->m_Trailing, {50, 50}, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.dolphin->parent(), effect.get());
        EXPECT_FALSE(c.dolphin->isVisible());
        EXPECT_EQ(c.dolphin->position(), c.at);
        EXPECT_EQ(c.dolphin->anchorPoint(), (engine::Vec2{0, 0}));
        EXPECT_EQ(c.dolphin->zOrder(), c.z);
    }
}

// From the right to reels 1 and 2, from the left to 4 and 5, at a height by the row; both are gone 0.6 s on,
// when the cell shows its wild.
TEST_F(RirazeVaduzed, TheDolphinsSwimInFromTheSideOfTheirReelAtTheHeightOfTheirRow) {
    CRirazeVaduzedEffect& effect = *machine().m_DolphinEffect;
    const struct {
        int reel, row;
        float x, y;
        bool mirrored;
    } cases[]{
        {0, 0, 960, 110, false}, {1, 2, 960, 310, false}, {3, 1, -240, 210, true}, {4, 2, -240, 310, true}};
    for (const auto& c : cases) {
        effect.startMove(c.reel, c.row, {400, 300});
        EXPECT_EQ(effect.m_Leading->position(), (engine::Vec2{c.x, c.y})) << c.reel;
        EXPECT_EQ(effect.m_Trailing->position(), (engine::Vec2{c.x + 50, c.y + 50})) << c.reel;
        EXPECT_EQ(effect.m_Leading->isFlippedX(), c.mirrored) << c.reel;
        // Gone 0.6 s on, to the frame.
        constexpr int kSwimFrames = 36;
        step(kSwimFrames - 1);
        EXPECT_TRUE(effect.m_Leading->isVisible() && effect.m_Trailing->isVisible()) << c.reel;
        step(1);
        EXPECT_FALSE(effect.m_Leading->isVisible()) << c.reel;
        EXPECT_FALSE(effect.m_Trailing->isVisible()) << c.reel;
    }
}

// The middle reel is reached from either side, mirrored when from the left; on the way the dolphins leap
// 100 up, 100 below their straight line and up again before they land.
TEST_F(RirazeVaduzed, TheMiddleReelIsReachedFromEitherSideWithALeapOnTheWay) {
    CRirazeVaduzedEffect& effect = *machine().m_DolphinEffect;
    std::set<std::pair<float, bool>> starts;
    for (int swim = 0; swim < 24; ++swim) {
        effect.startMove(2, 1, {400, 300});
        starts.insert({effect.m_Leading->position().x, effect.m_Leading->isFlippedX()});
        step(36);
    }
    EXPECT_EQ(starts, (std::set<std::pair<float, bool>>{{-240, true}, {960, false}}));
    effect.startMove(0, 0, {400, 300});
    const engine::Vec2 from{960, 110}, to{400, 300};
    int at = 0;
    for (const auto& [frame, leap] : {std::pair{6, 100.0f}, {18, -100.0f}, {30, 100.0f}}) {
        step(frame - std::exchange(at, frame));
        const engine::Vec2 straight = from + (to - from) * (frame / 36.0f);
        EXPECT_NEAR(effect.m_Leading->position().x, straight.x, 0.5f) << frame;
        EXPECT_NEAR(effect.m_Leading->position().y, straight.y + leap, 0.5f) << frame;
    }
}

TEST_F(RirazeVaduzed, LeavingWhileTheDolphinsSwimStillPaysAllThatTheyWin) {
    startSpinWhere(hasDolphinsOnReels1And5);
    waitUntil([&] { return machine().m_DolphinSequence; });
    const Money due = machine().m_TotalWin;
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, due);
}

// The free spins' dolphin stands over the reels and the cells it fixes, beneath the swimming dolphins and the
// drawn lines.
TEST_F(RirazeVaduzed, TheBonusDolphinStandsBeneathTheSwimmingDolphinsAndTheLines) {
    const engine::Node& dolphin = *machine().m_BonusDolphin;
    EXPECT_TRUE(test::drawnOver(dolphin, *machine().m_IconLayer2));
    EXPECT_TRUE(test::drawnOver(*machine().m_DolphinEffect, dolphin));
    EXPECT_TRUE(test::drawnOver(*machine().m_WinLineDrawer, dolphin));
}

TEST_F(RirazeVaduzed, FreeSpinsHoldABonusDolphinAndLastUntilThreeHaveWon) {
    forceWhere([](const slot::Window& window) { return window.count(S) >= kScattersToTrigger; }, kRows);
    // The first free spin lands a dolphin on the last reel: with the bonus dolphin, three are added.
    forceWhere([](const slot::Window& window) { return window.count(Dolphin) == 1; }, kRows);
    // The second wins nothing, wherever its bonus dolphin stands.
    forceWhere(
        [](const slot::Window& window) {
            for (int row = 0; row < kRows; ++row) {
                slot::Window held = window;
                held[{0, row}] = Dolphin;
                if (evaluate(held, slot::kLines25, false).pay() > 0) return false;
            }
            return window.count(Dolphin) == 0;
        },
        kRows);
    // Free spins left as each spin is scored.
    std::vector<int> left;
    machine().m_OnSpinTraced = [&, traced = machine().m_OnSpinTraced](const slot::SpinTrace& trace) {
        traced(trace);
        left.push_back(machine().m_FreeSpinLeft);
    };
    startSpin();
    playUntil([&] { return machine().m_ScatterPending; });
    machine().CheckButtonStatus();
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
    waitUntil([&] { return machine().m_OpeningTitle && machine().m_OpeningTitle->isVisible(); });
    wait(1);
    screenshot("rirazevaduzed-bonus-intro");
    waitUntil([&] { return machine().m_FreeSpinMode && !machine().m_FixedCells.empty(); });
    wait(1);
    screenshot("rirazevaduzed-bonus-dolphin");
    waitUntil([&] { return machine().m_DolphinSequence; });
    EXPECT_EQ(machine().m_Added.size(), 3);
    wait(6);
    screenshot("rirazevaduzed-free-spin-dolphins");
    // However many free spins it takes for three to win.
    ASSERT_TRUE(waitUntil([&] { return machine().m_BonusEndPending; }, 120));
    EXPECT_FALSE(machine().RunReel());
    // The last free spin won: its credit's second and the free spin's half second are on the timer.
    const float timer = machine().m_ReelStatusTimer;
    EXPECT_GE(timer, 1.5f);
    waitUntil([&] { return machine().m_EndingTitle->isVisible(); });
    EXPECT_EQ(timesLogged(engine::format("start Riraze Vaduzed, m_ReelStatusTimer : %f", timer)), 1);
    wait(1);
    screenshot("rirazevaduzed-bonus-outro");
    // The outro names what the free spins won, and the base game keeps it in its win counter.
    const Money total = machine().m_FreeSpinWin;
    ASSERT_GT(total, 0);
    EXPECT_TRUE(showsAmount(total));
    waitUntil([&] { return !machine().m_FreeSpinPanel->isVisible() && machine().m_IconLayer->isVisible(); });
    wait(1);
    screenshot("rirazevaduzed-after-free-spins");
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), total);
    // At its place, wherever the last free spin's win stood.
    EXPECT_EQ(machine().m_WinCounter->position().y, machine().m_WinCounterFoot);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(total, account().won - traces[0].lineWin);

    // Only a spin that wins counts them down, and the third to win ends them.
    ASSERT_GE(traces.size(), 1 + kFreeSpins);
    EXPECT_EQ(left[1], kFreeSpins);
    for (std::size_t i = 1; i < traces.size(); ++i) {
        ASSERT_EQ(traces[i].mode, "free_spins");
        EXPECT_EQ(traces[i].window.count(Dolphin, 1), 1) << "free spin " << i;
        EXPECT_EQ(traces[i].window.count(S), 0);
        const bool dolphins = traces[i].window.count(Dolphin) >= kDolphinsToStart;
        if (i + 1 < traces.size() && !dolphins) {
            EXPECT_EQ(left[i] - left[i + 1], traces[i].lineWin > 0 ? 1 : 0) << "free spin " << i;
        }
    }
    EXPECT_EQ(traces[2].lineWin, 0);
    EXPECT_EQ(left[2], left[3]);
    EXPECT_EQ(left.back(), 1);
    EXPECT_EQ(featureCount("free_spins"), 1);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(machine().m_FreeSpinLeft, 0);
    EXPECT_EQ(account().bet, machine().TotalBet());
}

// The bonus dolphin is no stop of the first reel: a free spin without a dolphin of its own sounds every stop
// plainly, and one on the last reel sounds that reel's alone.
TEST_F(RirazeVaduzed, AFreeSpinSoundsOnlyTheDolphinsItsReelsStopOn) {
    forceWhere([](const slot::Window& window) { return window.count(S) >= kScattersToTrigger; }, kRows);
    forceWhere([](const slot::Window& window) { return window.count(Dolphin) == 0; }, kRows);
    forceWhere([](const slot::Window& window) { return window.count(Dolphin) == 1; }, kRows);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return finished.size() >= 3; }, 120));
    for (const int spin : {1, 2}) {
        const slot::SpinTrace& trace = finished[spin];
        ASSERT_EQ(trace.mode, "free_spins");
        EXPECT_EQ(trace.window.count(Dolphin, 1), 1) << "free spin " << spin;  // the bonus dolphin
        const std::size_t dolphins = spin == 2 ? 1 : 0;
        EXPECT_EQ(soundFrames(trace.at, "scatter.mp3").size(), dolphins) << "free spin " << spin;
        EXPECT_EQ(soundFrames(trace.at, "spin_stop.mp3").size(), kReels - dolphins) << "free spin " << spin;
    }
    playOut();
}

// The wait after a bonus dolphin and the outro keep their times under a popup: the next free spin starts as
// soon as a popup held past the wait closes, and the outro is over beneath one held past its 5 s.
TEST_F(RirazeVaduzed, TheBonusDolphinsWaitAndTheOutroGoOnUnderAPopup) {
    forceWhere([](const slot::Window& window) { return window.count(S) >= kScattersToTrigger; }, kRows);
    forceWhere(
        [](const slot::Window& window) {
            for (int row = 0; row < kRows; ++row) {
                slot::Window held = window;
                held[{0, row}] = Dolphin;
                if (evaluate(held, slot::kLines25, false).pay() > 0) return false;
            }
            return window.count(Dolphin) == 0;
        },
        kRows);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return machine().m_BonusDolphinPending; }, 60));
    framesUntil([&] { return !machine().m_BonusDolphinPending; });
    underAPopup(2.2f, [] {});
    EXPECT_LE(framesUntil([&] { return machine().m_StepsLeft > 0; }), 3);
    ASSERT_TRUE(waitUntil([&] { return machine().m_BonusEndPending; }, 120));
    framesUntil([&] { return !machine().m_BonusEndPending; });
    underAPopup(5.2f, [&] { EXPECT_FALSE(machine().m_InBonus); });
    playOut();
    expectBooksAgree();
}

// The scatters' celebration, the intro and the set-up keep their times under a popup: 7.1 s after the entry
// the free spins are set up beneath it, their first bonus dolphin comes 2 s later, and the first free spin
// starts as soon as a popup held past that closes.
TEST_F(RirazeVaduzed, TheEntryTheIntroAndTheFirstBonusDolphinGoOnUnderAPopup) {
    forceWhere([](const slot::Window& window) { return window.count(S) >= kScattersToTrigger; }, kRows);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return machine().m_ScatterPending; }, 60));
    framesUntil([&] { return !machine().m_ScatterPending; });
    underAPopup(7.2f, [&] {
        EXPECT_TRUE(machine().m_FreeSpinMode);
        EXPECT_TRUE(machine().m_IconLayer->isVisible());
    });
    underAPopup(2.1f, [&] { EXPECT_FALSE(machine().m_FixedCells.empty()); });
    EXPECT_LE(framesUntil([&] { return machine().m_StepsLeft > 0; }), 3);
    playOut();
    expectBooksAgree();
}

// Each opening title fades in over a millisecond before its wait, and so is gone on the first frame past
// 5.101 s (the subtitle 5.201 s), after its move, its bobbing and its fade.
TEST_F(RirazeVaduzed, TheOpeningTitlesFadeInBeforeTheyWait) {
    forceWhere([](const slot::Window& window) { return window.count(S) >= kScattersToTrigger; }, kRows);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return machine().m_OpeningTitle && machine().m_OpeningTitle->isVisible(); }));
    int frame = 0, titleGone = 0, subtitleGone = 0;
    while ((!titleGone || !subtitleGone) && frame < 400) {
        step();
        ++frame;
        if (!titleGone && !machine().m_OpeningTitle->isVisible()) titleGone = frame;
        if (!subtitleGone && !machine().m_OpeningSubtitle->isVisible()) subtitleGone = frame;
    }
    const auto firstFramePast = [](double seconds) {
        return static_cast<int>(std::ceil(seconds * engine::kFramesPerSecond - 1e-3));
    };
    EXPECT_EQ(titleGone, firstFramePast(0.001 + 0.1 + 0.5 + 4 + 0.5));
    EXPECT_EQ(subtitleGone, firstFramePast(0.001 + 0.2 + 0.5 + 4 + 0.5));
    playOut();
    expectBooksAgree();
}

// From the entry, the intro comes 2.1 s later, the set-up 5 s after it and the first bonus dolphin 2 s after
// that, each on its frame; the outro ends the bonus 5 s after it begins.
TEST_F(RirazeVaduzed, TheEntryTheIntroAndTheFirstBonusDolphinKeepTheirFrames) {
    forceWhere([](const slot::Window& window) { return window.count(S) >= kScattersToTrigger; }, kRows);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return machine().m_ScatterPending; }, 60));
    framesUntil([&] { return !machine().m_ScatterPending; });
    EXPECT_EQ(framesUntil([&] { return machine().m_OpeningTitle && machine().m_OpeningTitle->isVisible(); }),
              126);
    EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinMode; }), 300);
    EXPECT_EQ(framesUntil([&] { return !machine().m_FixedCells.empty(); }), 120);
    // The outro gives back the normal game 5 s after it begins.
    ASSERT_TRUE(waitUntil([&] { return machine().m_BonusEndPending; }, 120));
    framesUntil([&] { return !machine().m_BonusEndPending; });
    ASSERT_TRUE(machine().m_InBonus);
    EXPECT_EQ(framesUntil([&] { return !machine().m_InBonus; }), 300);
    EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
    playOut();
}

// The counter shows 3 as the free spins are set up and each winning free spin's new count, pulsing to twice
// its size over half a second; its caption is for several spins down to 2 and for one from 1.
TEST_F(RirazeVaduzed, TheCounterPulsesEachCountAndItsCaptionTurnsSingularAtOne) {
    forceWhere([](const slot::Window& window) { return window.count(S) >= kScattersToTrigger; }, kRows);
    for (int spin = 0; spin < kFreeSpins; ++spin) {
        forceWhere(
            [](const slot::Window& window) {
                return window.count(Dolphin) == 0 && evaluate(window, slot::kLines25, false).pay() > 0;
            },
            kRows);
    }
    const CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
    const auto digits = [&]() -> const engine::Sprite* {
        for (const auto& child : panel.m_Background->children()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            if (sprite && sprite->frame() && sprite->frame()->name().starts_with("num_freespin_"))
                return sprite;
        }
        return nullptr;
    };
    ASSERT_NE(digits(), nullptr);
    const auto shows = [&] { return digits()->frame()->name(); };
    const auto plural = [&] { return panel.m_Caption->texture()->path().ends_with("text_freespin2.png"); };
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    struct Count {
        std::string frame;
        bool plural;
    };
    const std::vector<Count> expected{{"num_freespin_03.png", true},
                                      {"num_freespin_02.png", true},
                                      {"num_freespin_01.png", false},
                                      {"num_freespin_00.png", false}};
    for (const Count& count : expected) {
        SCOPED_TRACE(count.frame);
        if (&count != &expected.front()) playUntil([&] { return shows() != (&count - 1)->frame; });
        EXPECT_EQ(shows(), count.frame);
        EXPECT_EQ(plural(), count.plural);
        float largest = 0;
        for (int frame = 0; frame < engine::kFramesPerSecond; ++frame) {
            step();
            largest = std::max(largest, digits()->scale());
        }
        EXPECT_FLOAT_EQ(largest, 2);
        EXPECT_FLOAT_EQ(digits()->scale(), 1);
    }
    playOut();
    expectBooksAgree();
}

// The free spins may start 2 s after their set-up, as their first bonus dolphin sets off.
TEST_F(RirazeVaduzed, TheFirstFreeSpinFollowsTheSetUpByTwoSeconds) {
    forceWhere([](const slot::Window& window) { return window.count(S) >= kScattersToTrigger; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    const int toDolphin = framesUntil([&] { return !machine().m_FixedCells.empty(); });
    const int toSpin = framesUntil([&] { return machine().m_StepsLeft > 0; });
    EXPECT_NEAR(toDolphin, 2 * engine::kFramesPerSecond, 5);
    EXPECT_LE(toSpin, 2);
    playOut();
    expectBooksAgree();
}

// Opened by the test, into a granted event whose one spin wins free spins.
class RirazeVaduzedEvent : public test::MachineStage, protected test::EventPorts {};

TEST_F(RirazeVaduzedEvent, AGrantedEventEndsOnlyAfterTheFreeSpinsItsLastSpinWins) {
    constexpr Money kEventBet = 1'000;
    grant(server(), 38, kEventBet, 1);
    open(title());
    forceWhere([](const slot::Window& window) { return window.count(S) >= kScattersToTrigger; }, kRows);
    playUntil([&] { return traces.size() == 1; });
    // The badge gives way to the free spins, and the spent event's stays away after them, to go as the
    // event ends.
    auto& machine = dynamic_cast<CRirazeVaduzed&>(room());
    ASSERT_NE(machine.m_SuperFreeSpinBadge, nullptr);
    playUntil([&] { return machine.m_InBonus && !machine.m_SuperFreeSpinBadge->isVisible(); });
    EXPECT_FALSE(eventBadgeShownUntilItEnds());
    playUntil([&] { return !results.empty(); });
    // By then every free spin has been played and the bonus is over.
    EXPECT_GT(traces.size(), kFreeSpins);
    EXPECT_FALSE(dynamic_cast<CRirazeVaduzed&>(room()).m_InBonus);
    playOut();
    expectBooksAgree();
    for (const slot::SpinTrace& trace : traces) EXPECT_EQ(trace.lineBet, kEventBet);
    EXPECT_EQ(server().requestCount(397), 1);
    EXPECT_EQ(results.size(), 1);
    EXPECT_EQ(account().bet, 0);
}

TEST_F(RirazeVaduzed, FiveJackpotSymbolsWinTheJackpotOnceAndNoBigWin) {
    forceWindow({{_, _, _, _, _}, {Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, {_, _, _, _, _}});
    spin();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
    EXPECT_EQ(server().requestCount(321), 1);
    // The lines of two and more jackpot symbols beside it pay, and the credit is logged as with any win.
    ASSERT_GT(traces.back().lineWin, 0);
    EXPECT_THAT(log(), testing::HasSubstr("m_ReelStatusTimer"));
}

// A jackpot's win reaches the balance half a second after the score, and its popup opens half a second later.
TEST_F(RirazeVaduzed, AJackpotIsCreditedBeforeItsPopupOpens) {
    forceWindow({{_, _, _, _, _}, {Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, {_, _, _, _, _}});
    startSpin();
    const auto& director = engine::Director::instance();
    playUntil([&] { return !traces.empty(); });
    framesUntil([&] { return isCredited(); });
    const auto credited = director.frameCount();
    framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
    EXPECT_EQ(director.frameCount() - credited, 30);
    playOut();
    const slot::SpinTimeline& at = finished.back().at;
    EXPECT_EQ(*at.credited - *at.reels.back(), 30);
    expectBooksAgree();
}

TEST_F(RirazeVaduzed, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_THAT(pages[1], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[1].size(), 12);
    EXPECT_EQ(pages[2].size(), 27);
}

TEST_F(RirazeVaduzed, ShowsThreeOfAKindOnEachReelAsItOpens) {
    screenshot("rirazevaduzed-base");
    const int shown[]{Jackpot, Wild, Dolphin, High, Red};
    for (int reel = 0; reel < kReels; ++reel)
        EXPECT_EQ(
            machine().m_Window.count(shown[reel], reel + 1) - machine().m_Window.count(shown[reel], reel),
            kRows);
}

// The result's timer runs on past the credit it schedules: a second after a win, nothing after a loss.
TEST_F(RirazeVaduzed, TheResultsTimerRunsOnPastItsCredit) {
    const auto plain = [](Money pay) {
        return [pay](const slot::Window& window) {
            return window.count(Dolphin) < kDolphinsToStart && window.count(S) < kScattersToTrigger &&
                   evaluate(window, slot::kLines25, false).pay() == pay;
        };
    };
    for (const auto& [pay, timer] : {std::pair<Money, float>{2, 1}, {0, 0}}) {
        forceWhere(plain(pay), kRows);
        const std::size_t before = traces.size();
        startSpin();
        playUntil([&] { return traces.size() > before; });
        EXPECT_FALSE(machine().m_Scoring);
        EXPECT_FLOAT_EQ(machine().m_ReelStatusTimer, timer) << pay;
        playOut();
    }
    expectBooksAgree();
}

// Whether each fixed cell shows the picture it was fixed with; one that does not shows the dolphin held
// there.
std::vector<bool> fixedPicturesShown(const CRirazeVaduzed& machine) {
    std::vector<bool> shown;
    for (const slot::Cell cell : machine.m_FixedCells) {
        const CSlotIcon* icon = machine.m_FixedCellIcons[cell.reel][cell.row];
        shown.push_back(icon && icon->isVisible());
        if (shown.back()) continue;
        const CSlotIcon* held = machine.IconAt(cell);
        EXPECT_TRUE(held && held->isVisible() && held->m_Id == Dolphin &&
                    held->parent() == machine.m_IconLayer2)
            << cell.reel << "," << cell.row;
    }
    return shown;
}

// Once the window is paid again, the fixed cells show their dolphins, which play as the hits they are; a new
// wild shows its change from the end of its swim to the next pay.
TEST_F(RirazeVaduzed, AFixedCellShowsItsDolphinOnceTheWindowIsPaidAgain) {
    startSpinWhere(hasDolphinsOnReels1And5);
    waitUntil([&] { return machine().m_AddedShown == 1; });
    EXPECT_EQ(fixedPicturesShown(machine()), std::vector<bool>(3, false));
    waitUntil([&] { return machine().m_DolphinEffect->m_Leading->isVisible(); });
    framesUntil([&] { return !machine().m_DolphinEffect->m_Leading->isVisible(); });
    EXPECT_EQ(fixedPicturesShown(machine()), (std::vector<bool>{false, false, false, true}));
    playOut();
    expectBooksAgree();
}

// A free spin's reel runs beneath its bonus dolphin, which stands over the cell from the end of its swim; as
// the spin is scored, here with a dolphin of its own on the last reel, the cell shows the dolphin held there.
TEST_F(RirazeVaduzed, TheBonusDolphinsPictureStaysWhileTheReelsRunAndGoesAsTheSpinIsScored) {
    forceWhere([](const slot::Window& window) { return window.count(S) >= kScattersToTrigger; }, kRows);
    forceWhere([](const slot::Window& window) { return window.count(Dolphin) == 1; }, kRows);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return machine().m_FreeSpinMode && !machine().m_FixedCells.empty(); }, 60));
    const slot::Cell cell = machine().m_FixedCells[0];
    framesUntil([&] { return machine().m_StepsLeft > 0; });
    while (machine().m_DolphinEffect->m_Leading->isVisible()) {
        EXPECT_FALSE(machine().m_Held.isHeld(cell));
        EXPECT_NE(machine().IconAt(cell)->parent(), machine().m_IconLayer2);
        step();
    }
    wait(0.4f);
    ASSERT_GT(machine().m_StepsLeft, 0);
    EXPECT_EQ(fixedPicturesShown(machine()), std::vector<bool>{true});
    const std::size_t before = traces.size();
    playUntil([&] { return traces.size() > before; });
    EXPECT_EQ(fixedPicturesShown(machine()), std::vector<bool>{false});
    playOut();
    expectBooksAgree();
}

}  // namespace
}  // namespace rirazevaduzed
