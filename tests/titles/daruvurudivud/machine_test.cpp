#include "titles/daruvurudivud/machine.h"

#include <gmock/gmock.h>

#include <cinttypes>

#include "slot/rules/wheel.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "tests/support/sampled_windows.h"

namespace daruvurudivud {
namespace {

// The same on both sets of strips.
constexpr slot::Stops kLoss{14, 4, 23, 14, 4};
constexpr slot::Stops kPays19{0, 21, 14, 21, 16};
// No line pays with these.
constexpr slot::Stops kThreeWheels{4, 1, 4, 19, 20};
constexpr slot::Stops kFourWheels{16, 20, 25, 17, 6};
constexpr slot::Stops kFourWheelsAndALine{6, 12, 1, 23, 18};

TEST(DaruvUrUdivudRules, LinesPayPlainRuns) {
    const std::pair<slot::PayLine, Money> cases[]{
        {{Jack, Jack, Cherry, Cherry, Cherry}, 8}, {{Jack, Jack, Jack, Wheel, Jack}, 50},
        {{Bell, Bell, Jack, Bell, Bell}, 1},       {{TripleBar, TripleBar, Bar, Bar, Bar}, 0},
        {{Wheel, Wheel, Wheel, Wheel, Wheel}, 0},
    };
    for (const auto& [line, pay] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, kPays).pay, pay) << testing::PrintToString(line);
}

// The totals were worked out apart from this code, from the strips and the pay table as they are printed.
TEST(DaruvUrUdivudRules, WindowsAcrossBothSetsOfStripsPayTheWorkedOutTotals) {
    const std::pair<slot::Strips, Money> cases[]{{slot::Strips(kStrips), 90'063},
                                                 {slot::Strips(kFreeSpinStrips), 101'498}};
    for (const auto& [strips, pay] : cases) {
        EXPECT_EQ(test::paySampledWindows(strips, 3, 20'000, slot::kLines20, kLineRules, kPays),
                  (test::LineTotals{pay, pay}));
    }
}

TEST(DaruvUrUdivudRules, MultipliedLinesAreRoundedDownOneByOneAndLoseNoChipsWhenLarge) {
    slot::LineWins wins;
    wins.add(0, {.pay = 3});
    wins.add(1, {.pay = 1});
    EXPECT_EQ(multipliedWin(wins, 1, 15), 4 + 1);
    EXPECT_EQ(multipliedWin(wins, 100'000'001, 80), 3'200'000'032);
}

TEST(DaruvUrUdivudRules, ALowHitRatioSendsTheWheelToItsSingles) {
    core::Random random(1);
    MultiplierWheel wheel;
    const auto singlesAt = [&](int ratio) {
        int singles = 0;
        for (int turn = 0; turn < 2000; ++turn) {
            wheel.launch(ratio, random);
            while (wheel.stepsLeft > 0) wheel.tick();
            singles += wheel.restingTenths() == 10;
        }
        return singles;
    };
    EXPECT_EQ(singlesAt(35), 2000);
    EXPECT_NEAR(singlesAt(100), 500, 60);
}

TEST(DaruvUrUdivudRules, TheBonusWheelsKeepTheirOdds) {
    core::Random random(1);
    int firstLosses = 0;
    int doubles = 0;
    for (int game = 0; game < 100'000; ++game) {
        firstLosses += drawBonusSpin(true, random).value == 0;
        const BonusSpin second = drawBonusSpin(false, random);
        ASSERT_EQ(second.value, second.segment % 2 ? 0 : 2);
        doubles += second.value > 0;
    }
    EXPECT_NEAR(firstLosses, 1'000, 120);
    EXPECT_NEAR(doubles, 49'000, 500);
}

class DaruvUrUdivud : public test::Machine<CWheel, title> {
protected:
    static constexpr float kLongerThanATurn = 20;

    CWheelBonusGame& bonus() { return *machine().m_BonusGame; }
    Money stake() { return 2 * 19 * machine().m_LineBet; }
    Money award() { return machine().TotalBet() / 2; }
    int shownSegment() { return slot::Wheel{kBonusSegments}.segmentAt(bonus().m_Wheel->rotation()); }

    void playToTheBonus() {
        forceStops(kFourWheels);
        for (int free = 1; free <= kFreeSpins; ++free) forceStops(free % 5 ? kLoss : kPays19);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinLeft == 10; });
        wait(0.4f);
        screenshot("daruvurudivud-trigger");
        playUntil([&] { return machine().m_FreeSpinLeft == 5; });
        wait(1.2f);
        screenshot("daruvurudivud-free-spins");
        playUntil([&] { return machine().m_BonusGame != nullptr; });
    }
    // False if the wheel took everything.
    bool waitForTheChoice() {
        waitUntil([&] { return !machine().m_BonusGame || bonus().IsAsking(); }, kLongerThanATurn);
        return machine().m_BonusGame != nullptr;
    }
};

// The reels are steered toward or away from free spins only, and the log says so with the free-spin ratio;
// the hit ratio is the multiplier wheel's.
TEST_F(DaruvUrUdivud, TheReelsAreSteeredOnlyByTheFreeSpinRatio) {
    CWheel& wheel = machine();
    slot::Stops targets = kLoss;
    ASSERT_FALSE(wheel.CheckIfHitReel(targets));
    wheel.m_SlotProfitRatio1 = 150;
    wheel.m_SlotProfitRatio2 = 100;
    wheel.ControlWinningRate(targets);
    EXPECT_EQ(targets, kLoss);
    EXPECT_THAT(log(), testing::HasSubstr("\nm_SlotProfitRatio2 = 100\n"));
    EXPECT_THAT(log(), testing::Not(testing::HasSubstr("m_SlotProfitRatio1")));
}

TEST_F(DaruvUrUdivud, TheSegmentUnderThePointerMultipliesAPaidWin) {
    screenshot("daruvurudivud-rest");
    for (int round = 0; round < 6; ++round) {
        forceStops(kPays19);
        const std::ptrdiff_t before = timesLogged("CalculateScore");
        const Money won = spin();
        EXPECT_EQ(timesLogged("CalculateScore") - before, 2)
            << "the evaluation at the stop and the score after";
        const int segment = (machine().m_Multiplier.position + 3) % 12;
        EXPECT_EQ(won, 19 * machine().m_LineBet * MultiplierWheel::kTenths[segment] / 10);
        EXPECT_EQ(machine().m_WinCounter->value(), won);
        const Money lineWin = 19 * machine().m_LineBet;
        const std::string logged = log();
        const std::size_t scored = logged.rfind("\nCalculateScore\n");
        EXPECT_LT(scored, logged.find(engine::format("\naward : %" PRId64 ", m_IncreaseAward : %" PRId64 "\n",
                                                     won, won - lineWin),
                                      scored));
        // The wheel's stop sounds the result once, and once more for each line that pays.
        const slot::LineWins lines =
            slot::evaluateLines(traces.back().window, slot::kLines20, kLineRules, kPays);
        ASSERT_GT(lines.size(), 1);
        const std::vector<int> results = soundFrames(finished.back(), "slot_result.mp3");
        EXPECT_EQ(std::ssize(results), 1 + lines.size());
        EXPECT_EQ(std::ranges::count(results, results.at(0)), std::ssize(results));
        screenshot("daruvurudivud-multiplied");
    }
    forceStops(kThreeWheels);
    EXPECT_EQ(spin(), 0);
    EXPECT_EQ(featureCount("free_spins"), 0);
}

TEST_F(DaruvUrUdivud, TheCountdownCollectsTheSeriesTotalTimesTheWheel) {
    playToTheBonus();
    expectBooksAgree();
    EXPECT_EQ(account().won, award()) << "free spins pay only through the wheel";
    wait(14);
    screenshot("daruvurudivud-wheel");
    const int value = kBonusWheel[shownSegment()];
    waitForTheChoice();
    step();
    screenshot("daruvurudivud-choice");
    // The countdown stands at the shade's depth, over it.
    const engine::Node* digit = findNode("countdown_05.png");
    const engine::Node* shade = find<engine::ColorLayer>(&bonus());
    ASSERT_TRUE(digit && shade);
    const engine::Node* branch = digit;
    while (branch->parent() != &bonus()) branch = branch->parent();
    EXPECT_EQ(branch->zOrder(), 8);
    EXPECT_TRUE(test::drawnOver(*digit, *shade));
    wait(8);
    screenshot("daruvurudivud-collected");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, award() + stake() * value);
    EXPECT_EQ(account().bet, machine().TotalBet());
}

TEST_F(DaruvUrUdivud, DoublingGoesOnUntilAnOddSegmentTakesEverything) {
    int doubles = 0;
    for (int series = 1; doubles < 2; ++series) {
        playToTheBonus();
        while (waitForTheChoice()) {
            const Money amount = bonus().m_Amount;
            ASSERT_TRUE(tap(bonus().m_DoubleButton));
            wait(13);
            const bool isEven = shownSegment() % 2 == 0;
            screenshot(isEven ? "daruvurudivud-doubled" : "daruvurudivud-nothing");
            EXPECT_EQ(bonus().m_Amount, isEven ? 2 * amount : 0);
            doubles += isEven;
        }
        playOut();
        expectBooksAgree();
        ASSERT_EQ(account().won, series * award());
    }
}

// A won double's marker is taken down only by the next double: collecting leaves it under the shade.
TEST_F(DaruvUrUdivud, CollectingAfterAWonDoubleLeavesItsMarkerUp) {
    for (int series = 1; series <= 20; ++series) {
        playToTheBonus();
        if (waitForTheChoice()) {
            ASSERT_TRUE(tap(bonus().m_DoubleButton));
            EXPECT_FALSE(bonus().IsMarkerShown());
        }
        if (!waitForTheChoice()) {
            playOut();
            continue;
        }
        ASSERT_TRUE(tap(bonus().m_CollectButton));
        wait(1);
        screenshot("daruvurudivud-collected-after-a-double");
        EXPECT_TRUE(bonus().IsMarkerShown());
        return playOut();
    }
    FAIL() << "no double won in 20 series";
}

TEST_F(DaruvUrUdivud, LeavingPaysWhatTheTurningWheelHasDecided) {
    playToTheBonus();
    wait(6);
    const int value = bonus().m_Spin.value;
    const Money due = award() + stake() * value;
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, due);
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("\n~CWheel()\n"));
}

// Every score logs what it comes to, that of a free spin that lost as well as a paid spin's, and what the
// wheel added to it: the free spins' award is none of that.
TEST_F(DaruvUrUdivud, EveryScoreLogsItsAward) {
    forceStops(kFourWheels);
    for (int free = 1; free <= kFreeSpins; ++free) forceStops(free % 5 ? kLoss : kPays19);
    startSpin();
    playUntil([&] { return machine().m_BonusGame != nullptr; });
    EXPECT_EQ(timesLogged(engine::format("award : %" PRId64 ", m_IncreaseAward : 0", award())), 1);
    EXPECT_EQ(timesLogged("award : 0, m_IncreaseAward : 0"), 8) << "the free spins that lost";
    playOut();

    for (Money multiplied = 0, lineWin = 0; multiplied == lineWin;) {
        forceStops(kFourWheelsAndALine);
        startSpin();
        playUntil([&] { return machine().m_Multiplier.stepsLeft > 0; });
        lineWin = traces.back().lineWin;
        multiplied = lineWin * machine().m_Multiplier.restingTenths() / 10;
        const std::string logged = engine::format("award : %" PRId64 ", m_IncreaseAward : %" PRId64,
                                                  multiplied + award(), multiplied - lineWin);
        const std::ptrdiff_t before = timesLogged(logged);
        playUntil([&] { return machine().m_FreeSpinLeft == kFreeSpins; });
        EXPECT_EQ(timesLogged(logged) - before, 1);
        playOut();
    }
}

// It swells for half a second, stands for one and fades for half a second, over the next spin if that starts.
TEST_F(DaruvUrUdivud, TheMultiplierFadesOnOverTheNextSpin) {
    const auto shown = [&] {
        for (const char* picture : {"upper/x1_5.png", "upper/x2.png", "upper/x4.png", "upper/x8.png"})
            if (const engine::Node* node = findNode(picture)) return node;
        return static_cast<const engine::Node*>(nullptr);
    };
    do {
        forceStops(kPays19);
        startSpin();
        playUntil([&] { return shown() || (!machine().IsBusy() && machine().m_StepsLeft == 0); });
    } while (!shown());
    EXPECT_TRUE(test::drawnOver(*shown(), *machine().m_JackpotText));
    EXPECT_TRUE(test::drawnOver(*shown(), *machine().m_WinLineDrawer));
    const int frames = framesUntil([&] { return machine().IsAtRest(); });
    ASSERT_LT(frames, 2 * engine::kFramesPerSecond - 10);
    startSpin();
    step(5);
    screenshot("daruvurudivud-multiplier-over-the-next-spin");
    EXPECT_TRUE(shown()) << frames;
    waitUntil([&] { return !shown(); }, 2);
    playOut();
}

// A trigger with a paying line opens the free spins' banner under the multiplier that swells over it.
TEST_F(DaruvUrUdivud, TheMultiplierStandsOverTheFreeSpinsBanner) {
    for (int series = 0; series < 10; ++series) {
        forceStops(kFourWheelsAndALine);
        startSpin();
        playUntil([&] { return machine().m_Multiplier.stepsLeft > 0; });
        if (machine().m_Multiplier.restingTenths() != 10) break;
        playOut();
    }
    ASSERT_NE(machine().m_Multiplier.restingTenths(), 10);
    playUntil([&] { return findNode("bonus/yougot.png") != nullptr; });
    wait(0.5f);
    screenshot("daruvurudivud-multiplier-over-the-banner");
    const engine::Node* multiplier = nullptr;
    for (const char* picture : {"upper/x1_5.png", "upper/x2.png", "upper/x4.png", "upper/x8.png"})
        multiplier = multiplier ? multiplier : findNode(picture);
    ASSERT_NE(multiplier, nullptr);
    EXPECT_TRUE(test::drawnOver(*multiplier, *findNode("bonus/yougot.png")));
    playOut();
}

// The frame after the last free spin's stop, whether it won or not.
TEST_F(DaruvUrUdivud, TheBonusOpensTheFrameAfterTheLastFreeSpinStops) {
    for (const slot::Stops& last : {kLoss, kPays19}) {
        forceStops(kFourWheels);
        for (int free = 1; free < kFreeSpins; ++free) forceStops(kLoss);
        forceStops(last);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinLeft == 1 && machine().m_StepsLeft > 0; });
        framesUntil([&] { return machine().m_StepsLeft == 0; });
        EXPECT_EQ(framesUntil([&] { return machine().m_BonusGame != nullptr; }), 1);
        playOut();
    }
}

// From the frame it opens, under a popup as without one: the first spin 4 s in, turning from the next frame
// for 8 s; the choice 1 + 3 s after the turn; five beats of the countdown, and the close notice 5.5 s after
// the collect, delivered in the next frame.
TEST_F(DaruvUrUdivud, TheWheelBonusKeepsItsFramesUnderAPopupToo) {
    for (const bool beneathAPopup : {false, true}) {
        forceStops(kFourWheels);
        for (int free = 1; free <= kFreeSpins; ++free) forceStops(free % 5 ? kLoss : kPays19);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinLeft == 1; });
        playUntil([&] { return machine().m_FreeSpinLeft == 0; });
        framesUntil([&] { return machine().m_BonusGame != nullptr; });
        const CWheelBonusGame& game = bonus();
        const Money stake = game.m_Amount;
        ASSERT_GT(stake, 0);
        EXPECT_EQ(framesUntil([&] { return game.m_Amount != stake; }, beneathAPopup), 240);
        ASSERT_GT(game.m_Amount, 0);
        const float still = game.m_Wheel->rotation();
        EXPECT_EQ(framesUntil([&] { return game.m_Wheel->rotation() != still; }, beneathAPopup), 1);
        float turned = still;
        const auto stands = [&] {
            const float now = game.m_Wheel->rotation();
            return std::exchange(turned, now) == now;
        };
        EXPECT_EQ(framesUntil(stands, beneathAPopup), 480) << "the first frame with the wheel at rest";
        EXPECT_EQ(framesUntil([&] { return game.IsAsking(); }, beneathAPopup), 239);
        EXPECT_EQ(framesUntil([&] { return !game.IsAsking(); }, beneathAPopup), 300);
        EXPECT_EQ(framesUntil([&] { return machine().m_BonusGame == nullptr; }, beneathAPopup), 331);
        playOut();
    }
}

// The question comes alone, after a double too, whose tap took the digit down: its countdown reads 5 from
// the next frame, one digit a second, and collects at the sixth beat.
TEST_F(DaruvUrUdivud, TheCountdownStartsTheFrameAfterTheQuestion) {
    const auto shownDigit = [&] {
        for (int digit = 1; digit <= 5; ++digit)
            if (findNode(engine::format("countdown_0%d.png", digit))) return digit;
        return 0;
    };
    const auto beatsUntil = [&](int frames) {
        std::vector<std::pair<int, int>> beats;  // frame, digit
        for (int frame = 0, last = -1; bonus().IsAsking() && frame < frames; ++frame, step())
            if (const int digit = shownDigit(); digit != std::exchange(last, digit))
                beats.emplace_back(frame, digit);
        return beats;
    };
    const std::vector<std::pair<int, int>> kBeats{{0, 0}, {1, 5}, {60, 4}, {120, 3}, {180, 2}, {240, 1}};
    for (int series = 1; series <= 20; ++series) {
        playToTheBonus();
        ASSERT_TRUE(waitForTheChoice());
        EXPECT_EQ(beatsUntil(150), std::vector(kBeats.begin(), kBeats.begin() + 4));
        ASSERT_TRUE(tap(bonus().m_DoubleButton));
        if (!waitForTheChoice()) {
            playOut();
            continue;
        }
        EXPECT_EQ(beatsUntil(1'000), kBeats) << "after a double";
        return playOut();
    }
    FAIL() << "no double won in 20 series";
}

// Free spins that won nothing stake nothing, which the wheel's turn loses: the close notice comes 2 s after
// its second of rest, beneath a popup as without one, and no choice is asked for.
TEST_F(DaruvUrUdivud, AStakeOfNothingClosesTwoSecondsAfterTheTurn) {
    for (const bool beneathAPopup : {false, true}) {
        forceStops(kFourWheels);
        for (int free = 1; free <= kFreeSpins; ++free) forceStops(kLoss);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinLeft == 1; });
        playUntil([&] { return machine().m_FreeSpinLeft == 0; });
        framesUntil([&] { return machine().m_BonusGame != nullptr; });
        ASSERT_EQ(bonus().m_Amount, 0);
        const float still = bonus().m_Wheel->rotation();
        EXPECT_EQ(framesUntil([&] { return bonus().m_Wheel->rotation() != still; }, beneathAPopup), 240 + 1);
        float turned = still;
        const auto stands = [&] {
            const float now = bonus().m_Wheel->rotation();
            return std::exchange(turned, now) == now;
        };
        EXPECT_EQ(framesUntil(stands, beneathAPopup), 480) << "the first frame with the wheel at rest";
        int asked = 0;
        const int closed = framesUntil(
            [&] {
                asked += machine().m_BonusGame && bonus().IsAsking();
                return machine().m_BonusGame == nullptr;
            },
            beneathAPopup);
        EXPECT_EQ(asked, 0);
        // From the first frame at rest, 721: the verdict at 780, the notice posted at 900 and delivered at
        // 901.
        EXPECT_EQ(closed, 901 - 721);
        playOut();
    }
}

// The close pays the bonus's win and ends the spin in its own frame, a second's pause after it, beneath a
// popup as without one.
TEST_F(DaruvUrUdivud, TheBonusIsPaidAsItClosesBeneathAPopupToo) {
    for (const bool beneathAPopup : {false, true}) {
        playToTheBonus();
        ASSERT_TRUE(waitForTheChoice());
        const Money before = user().m_Coin;
        // Past the countdown and the close: longer than framesUntil() plays.
        const auto playToTheClose = [&] {
            for (int frame = 0; machine().m_BonusGame && frame < 2'000; ++frame) step();
        };
        beneathAPopup ? playUnderAPopup(playToTheClose) : playToTheClose();
        ASSERT_EQ(machine().m_BonusGame, nullptr);
        EXPECT_EQ(user().m_Coin - before, machine().m_LastWin) << beneathAPopup;
        EXPECT_TRUE(isCredited()) << beneathAPopup;
        EXPECT_FALSE(machine().IsBusy()) << beneathAPopup;
        EXPECT_EQ(machine().m_LastStopTime, slot::nowMs() + 1000) << beneathAPopup;
        playOut();
        expectBooksAgree();
    }
}

// A button's timer counts from the frame after the tap that ends in the last of its two frames: a double's
// spin starts 2.5 s later, and a collect's close notice is posted 5.5 s later and delivered a frame after
// that.
TEST_F(DaruvUrUdivud, TheButtonsTimesCountFromTheFrameAfterTheTap) {
    playToTheBonus();
    ASSERT_TRUE(waitForTheChoice());
    const Money amount = bonus().m_Amount;
    ASSERT_TRUE(tap(bonus().m_DoubleButton));
    EXPECT_EQ(framesUntil([&] { return bonus().m_Amount != amount; }), 150);
    if (!waitForTheChoice()) {
        playOut();
        playToTheBonus();
        ASSERT_TRUE(waitForTheChoice());
    }
    ASSERT_TRUE(tap(bonus().m_CollectButton));
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusGame == nullptr; }), 330 + 1);
    playOut();
}

// The bonus waits for the jackpot's popup and opens in the frame after it has closed.
TEST_F(DaruvUrUdivud, FiveJacksOnTheLastFreeSpinWinTheJackpotBeforeTheBonus) {
    forceStops(kFourWheels);
    for (int free = 1; free < kFreeSpins; ++free) forceStops(kLoss);
    forceWindow({{_, _, _, _, _}, {Jack, Jack, Jack, Jack, Jack}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return featureCount("jackpot") == 1; });
    wait(1);
    EXPECT_EQ(machine().m_BonusGame, nullptr);
    ASSERT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusGame != nullptr; }), 1)
        << "the frame after the close";
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("wheel_bonus"), 1);
}

// Each symbol stands a tenth smaller than its cell, on the cell's centre, at rest and while its reel runs.
TEST_F(DaruvUrUdivud, SymbolsStandATenthSmallerOnTheirCells) {
    const auto expectScaled = [&](const char* when, bool atRest = true) {
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 3; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                ASSERT_TRUE(icon) << when;
                EXPECT_FLOAT_EQ(icon->scale(), 0.9f) << when << " " << reel << "," << row;
                const engine::Vec2 centre = icon->position() + icon->contentSize().center() * 0.9f;
                const engine::Vec2 cell = machine().m_Layout.cellInWindow({reel, row});
                EXPECT_NEAR(centre.x, cell.x, 0.01f) << when;
                if (atRest) {
                    EXPECT_NEAR(centre.y, cell.y, 0.01f) << when;
                }
            }
        }
    };
    expectScaled("as the machine opens");
    forceStops(kPays19);
    startSpin();
    step(20);
    expectScaled("running", false);
    playOut();
    expectScaled("after a win");
}

// The chosen bet reads in the same orange as the others; only its highlight sets it apart.
TEST_F(DaruvUrUdivud, TheBetListReadsInOrange) {
    EXPECT_EQ(machine().m_BetListStyle.normalColor, (engine::Color{233, 82, 0}));
    EXPECT_EQ(machine().m_BetListStyle.selectedColor, (engine::Color{233, 82, 0}));
    tap(machine().m_BetTouchArea);
    step(30);
    screenshot("daruvurudivud-bet-list");
    tap(machine().m_BetList->Item(0));
}

TEST_F(DaruvUrUdivud, PayTableListsTheScatterAward) {
    EXPECT_THAT(turnPayTablePages().at(0), testing::Contains("4 - Free Spins+BET /2"));
}

// The award stands across the middle of the window; a win that lands with it stands at its foot, under it,
// though the row above would hide fewer of the symbols that won.
TEST_F(DaruvUrUdivud, AWinBesideTheFreeSpinsAwardStandsUnderIt) {
    expectTheWinUnderTheBanner(Wheel, 4, "yougot.png", "daruvurudivud-award-and-win");
}

// Under a popup the multiplier wheel stands until it closes, while the bonus stage keeps its times: its first
// spin, 4 s in, turns 8 s and asks for the choice 1 + 3 s after, all beneath a popup.
TEST_F(DaruvUrUdivud, UnderAPopupTheMultiplierWheelWaitsAndTheBonusStagePlaysOn) {
    forceStops(kPays19);
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    step(4);
    const MultiplierWheel stood = machine().m_Multiplier;
    ASSERT_GT(stood.stepsLeft, 0);
    underAPopup(1, [&] {
        EXPECT_EQ(machine().m_Multiplier.stepsLeft, stood.stepsLeft);
        EXPECT_EQ(machine().m_Multiplier.frame, stood.frame);
    });
    playOut();
    expectBooksAgree();

    playToTheBonus();
    underAPopup(16.3f, [&] { EXPECT_TRUE(!machine().m_BonusGame || bonus().IsAsking()); });
    playOut();
    expectBooksAgree();
}

// The wheel takes its first step three frames after the reels' stop and sounds the frame after its last.
TEST_F(DaruvUrUdivud, TheWheelTurnsFromTheFrameAfterTheStop) {
    forceStops(kPays19);
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    const int steps = machine().m_Multiplier.stepsLeft;
    ASSERT_EQ(machine().m_Multiplier.frame, 0);
    playOut();
    const slot::SpinTimeline& at = finished.back().at;
    EXPECT_EQ(soundFrames(at, "bonus_hit.mp3"), std::vector{*at.reels.back() + 3 * steps + 1});
    EXPECT_EQ(soundFrames(at, "bonus_wheel.mp3"), std::vector{*at.reels.back()});
}

// The spin that wins free spins credits its win as its count-up ends, as every paid win does, and not as the
// free spins are shown.
TEST_F(DaruvUrUdivud, TheFreeSpinsTriggerIsCreditedAsItsCountEnds) {
    for (const slot::Stops& trigger : {kFourWheels, kFourWheelsAndALine}) {
        forceStops(trigger);
        startSpin();
        const Money charged = user().m_Coin;
        framesUntil([&] { return machine().m_StepsLeft == 0; });
        ASSERT_GT(framesUntil([&] { return machine().IsWinCounting(); }), -1);
        int counted = 0;
        for (; machine().IsWinCounting(); ++counted, step()) EXPECT_EQ(user().m_Coin, charged) << counted;
        EXPECT_GT(counted, 1);
        step();
        EXPECT_GT(user().m_Coin, charged) << "credited the frame after the count";
        playUntil([&] { return machine().m_BonusGame != nullptr; });
        playOut();
    }
}

// Turning, the band shows the five segments from one past the position on, whole steps and sub-steps alike,
// the one under the pointer in the middle.
TEST_F(DaruvUrUdivud, TheBandShowsFiveSegmentsAsItTurns) {
    const Marquee* marquee = nullptr;
    for (const auto& child : machine().m_MachineLayer->children()) {
        if (const auto* found = dynamic_cast<const Marquee*>(child.get())) marquee = found;
    }
    ASSERT_TRUE(marquee);
    forceStops(kPays19);
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    for (int frame = 0; frame < 12; ++frame, step()) {
        const MultiplierWheel& wheel = machine().m_Multiplier;
        std::vector<int> expected;
        for (int place = 1; place <= 5; ++place) expected.push_back((wheel.position + place) % 12);
        EXPECT_EQ(marquee->ShownSegments(), expected) << "sub-step " << wheel.frame;
    }
    playOut();
}

// The twelve segments have pictures of their own; a position off the wheel gets the plain last one.
TEST_F(DaruvUrUdivud, EachSegmentHasItsPicture) {
    const std::pair<int, const char*> cases[]{
        {0, "/bonus/wheel_num_01_2.png"},  {1, "/upper/wheel_num_02.png"},  {10, "/upper/wheel_num_11.png"},
        {11, "/bonus/wheel_num_12_2.png"}, {12, "/upper/wheel_num_12.png"}, {-1, "/upper/wheel_num_12.png"},
    };
    for (const auto& [position, picture] : cases) {
        const engine::Ref<engine::Sprite> segment = machine().GetMultiplierIconByID(position, false);
        ASSERT_TRUE(segment->texture()) << position;
        EXPECT_THAT(segment->texture()->path(), testing::EndsWith(picture)) << position;
    }
}

// The largest number of the strip, in the middle, reads the free spins left, from the award to the last one;
// the three places on its right show the three sprites before its own, so that on the last two spins the
// outermost of them stay empty.
TEST_F(DaruvUrUdivud, TheNumberStripShowsTheSpinsLeftInTheMiddle) {
    const auto shownNumbers = [this] {
        std::vector<const engine::Sprite*> shown;
        std::vector<const engine::Node*> nodes{machine().m_MachineLayer};
        while (!nodes.empty()) {
            const engine::Node* node = nodes.back();
            nodes.pop_back();
            for (const auto& child : node->children()) nodes.push_back(child.get());
            const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
            if (sprite && sprite->isVisibleInTree() && sprite->texture() &&
                sprite->texture()->path().find("/freespin/wheel_bonus_") != std::string::npos)
                shown.push_back(sprite);
        }
        return shown;
    };
    forceStops(kFourWheels);
    for (int free = 1; free <= kFreeSpins; ++free) forceStops(kLoss);
    startSpin();
    for (int left = kFreeSpins; left > 0; --left) {
        playUntil([&] { return machine().m_FreeSpinLeft == left; });
        wait(1.1f);  // the numbers have rolled into place
        const std::vector<const engine::Sprite*> shown = shownNumbers();
        ASSERT_FALSE(shown.empty()) << left;
        const engine::Sprite* middle = *std::ranges::max_element(shown, {}, &engine::Sprite::scale);
        EXPECT_THAT(middle->texture()->path(),
                    testing::EndsWith(engine::format("/wheel_bonus_%d.png", left)));
        EXPECT_EQ(std::ssize(shown), std::min(7, left + 4)) << left;
        if (left == 1) screenshot("daruvurudivud-last-free-spin");
    }
    playUntil([&] { return machine().m_BonusGame != nullptr; });
    playOut();
}

// Opened into a granted free-spin event, where a result of nothing is sent as well.
class DaruvUrUdivudEvent : public test::MachineStage, protected test::EventPorts {};

// A free spin that wins goes into the bonus's stake unreported, but one that loses is reported with nothing
// won; the bonus is reported, as a result of the free spins, only when it wins something, and a series that
// lost every spin stakes nothing.
TEST_F(DaruvUrUdivudEvent, EachLosingFreeSpinIsReportedAndTheBonusOnlyWhenItWins) {
    grant(server(), title().gameType, 1'000, 2);
    open(title());
    user().m_SoundLogOn = true;
    auto& machine = dynamic_cast<CWheel&>(room());
    const std::string award = std::to_string(machine.TotalBet() / 2);  // at the event's bet
    std::vector<std::pair<std::string, std::string>> expected;         // win and free-spin mode
    for (const int winEvery : {4, kFreeSpins + 1}) {
        forceStops(kFourWheels);
        expected.emplace_back(award, "0");
        for (int free = 1; free <= kFreeSpins; ++free) {
            forceStops(free % winEvery ? kLoss : kPays19);
            if (free % winEvery) expected.emplace_back("0", "1");
        }
        playUntil([&] { return machine.m_BonusGame != nullptr; });
        playUntil([&] { return machine.m_BonusGame == nullptr; });
        if (machine.m_LastWin > 0) expected.emplace_back(std::to_string(machine.m_LastWin), "1");
    }
    playOut();
    EXPECT_EQ(machine.m_LastWin, 0) << "the second series staked nothing";

    std::vector<std::pair<std::string, std::string>> reported;
    for (const std::vector<std::string>& fields : reportedSpins()) {
        if (fields.at(4) == "1") reported.emplace_back(fields.at(1), fields.at(5));
    }
    EXPECT_EQ(reported, expected);
    expectBooksAgree();
}

// The press that ends a spent event (auto-play's here) spins nothing, and puts out the lamps that the last
// win lit.
TEST_F(DaruvUrUdivudEvent, ThePressThatEndsTheEventPutsTheLampsOut) {
    grant(server(), title().gameType, 1'000, 1);
    open(title());
    auto& machine = dynamic_cast<CWheel&>(room());
    const engine::Node* marquee = nullptr;
    for (const auto& child : machine.m_MachineLayer->children()) {
        if (const auto* found = dynamic_cast<const Marquee*>(child.get())) marquee = found;
    }
    ASSERT_TRUE(marquee);
    const auto lit = [&] {
        int running = 0;
        for (const auto& child : marquee->children()) running += child->runningActionCount() > 0;
        return running;
    };
    forceStops(kPays19);
    playUntil([&] { return lit() == 3; });
    ASSERT_TRUE(machine.IsSuperFreeSpin());
    playOut();
    ASSERT_FALSE(machine.IsSuperFreeSpin());
    EXPECT_EQ(lit(), 0);
}

// A step every third frame: the first reel makes 12 steps and each after it 7 more. The spin ends at the
// first step that moves no reel, three frames after the last reel's, which so rests before its bounce is
// through, 8 frames after the fourth has rested from its whole bounce.
TEST_F(DaruvUrUdivud, TheReelsStopInTurnAndTheSpinEndsAtTheFirstStepThatMovesNone) {
    forceStops(kLoss);
    startSpin();
    std::vector<int> lastMoves(5);
    int ended = 0;
    for (int frame = 1; machine().m_StepsLeft > 0; ++frame) {
        const slot::Stops before = machine().m_ReelPos;
        step();
        for (int reel = 0; reel < 5; ++reel) {
            if (machine().m_ReelPos[reel] != before[reel]) lastMoves[reel] = frame;
        }
        ended = frame;
    }
    for (int reel = 1; reel < 5; ++reel) EXPECT_EQ(lastMoves[reel] - lastMoves[reel - 1], 21) << reel;
    EXPECT_EQ(ended - lastMoves[4], 3);
    playOut();
    EXPECT_EQ(finished.back().at.reels, (std::vector<std::optional<int>>{52, 73, 94, 115, 123}));
}

}  // namespace
}  // namespace daruvurudivud
