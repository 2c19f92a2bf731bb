#include "titles/varudoz/machine.h"

#include "hud/game_top.h"
#include "tests/support/machine/machine.h"
#include "tests/titles/varudoz/stops.h"

namespace varudoz {
namespace {

class Varudoz : public test::Machine<CSlotClassic, title> {
protected:
    Money bets(Money count) { return count * machine().m_LineBet; }
    int ballTenths() { return machine().m_BonusGame->ball().tenths(); }
    void forceLosses(int count) {
        for (int i = 0; i < count; ++i) forceStops(kLoss);
    }
    // The texts of the machine's labels that are on show.
    std::vector<std::string> textsShown() const {
        std::vector<std::string> texts;
        const auto collect = [&](const auto& self, const engine::Node& node) -> void {
            if (!node.isVisible()) return;
            if (const auto* label = dynamic_cast<const CVMText*>(&node)) texts.push_back(label->text());
            for (const auto& child : node.children()) self(self, *child);
        };
        collect(collect, *engine::Director::instance().runningScene());
        return texts;
    }
};

TEST_F(Varudoz, PaysItsWindows) {
    screenshot("varudoz-rest");
    const std::tuple<slot::Stops, Money, int> cases[]{
        {kLoss, 0, 0},      {kThreeScatters, 0, 0},     {kPays45, 45, 0},
        {kPays228, 228, 0}, {kFourWildsPay229, 229, 0}, {kPays300, 300, 1}};
    for (const auto& [stops, pay, bigWins] : cases) {
        forceStops(stops);
        EXPECT_EQ(spin(), bets(pay));
        EXPECT_EQ(traces.back().window, slot::Strips(kStrips).window(stops, 3));
        EXPECT_EQ(traces.back().lineWin, bets(pay));
        EXPECT_EQ(featureCount("big_win"), bigWins);
    }
    EXPECT_EQ(account().bet, 6 * bets(20));
    EXPECT_EQ(featureCount("jackpot") + featureCount("free_spins"), 0);
}

// The bet's touch area stands 7 points in from the console's left edge.
TEST_F(Varudoz, TheBetsTouchAreaStandsSevenIn) { EXPECT_EQ(machine().m_BetTouchArea->boundingBox().x, 7); }

TEST_F(Varudoz, ShowsAWinsLinesAndAmount) {
    forceStops(kPays228);
    startSpin();
    wait(1.1f);
    screenshot("varudoz-spinning");
    playUntil([&] { return !traces.empty(); });
    wait(0.5f);
    screenshot("varudoz-win");
    EXPECT_EQ(machine().m_WinCounter->value(), bets(228));
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), std::ssize(machine().m_WinLines));
    for (const slot::Cell cell : machine().m_HitList)
        EXPECT_GT(machine().IconAt(cell)->runningActionCount(), 0);
}

TEST_F(Varudoz, FiveWildsWinTheShareOfTheJackpotAndMyPot) {
    forceWindow({{_, _, _, _, _}, {Wild, Wild, Wild, Wild, Wild}, {_, _, _, _, _}});
    startSpin();
    const Money jackpot = machine().m_Jackpot;
    const Money myPot = user().m_SlotMyPot;
    playUntil([&] { return machine().CheckPopupList(); });
    wait(3);
    screenshot("varudoz-jackpot");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, bets(198) + jackpot / 5 + myPot);
    EXPECT_EQ(machine().m_Jackpot, jackpot - jackpot / 5);
    EXPECT_EQ(user().m_SlotMyPot, CGameTopInterface::kMyPotAfterJackpot);
}

TEST_F(Varudoz, TheBallMultipliesTheFreeSpinsTotal) {
    forceStops(kFourScatters);
    forceStops(kPays45);
    forceLosses(8);
    forceStops(kFiveScatters);  // on the last free spin
    forceLosses(9);
    forceStops(kPays300);
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    wait(1.2f);
    screenshot("varudoz-trigger");
    playUntil([&] { return traces.size() == 2; });
    screenshot("varudoz-free-spins");
    playUntil([&] { return machine().FeatureTap().has_value(); });
    screenshot("varudoz-ball");
    expectBooksAgree();
    EXPECT_EQ(account().won, bets(20)) << "only the trigger's scatters are paid so far";
    playUntil([&] { return machine().m_BonusGame->ball().state() == Ball::State::Still; });
    screenshot("varudoz-ball-result");
    playOut();

    expectBooksAgree();
    EXPECT_EQ(traces.size(), 21);
    EXPECT_EQ(account().bet, bets(20)) << "auto-play was off before the free spins";
    EXPECT_EQ(account().won, bets(20) + bets(45 + 40 + 300) * ballTenths() / 10);
    EXPECT_EQ(featureCount("ball_bonus"), 1);
    wait(2);
    screenshot("varudoz-after-ball");
    EXPECT_TRUE(showsAmount(bets(45 + 40 + 300) * ballTenths() / 10)) << "the ball's prize stays on show";
}

// The total under the ball is the free spins' own, even where the bet stands in for it.
TEST_F(Varudoz, ASeriesThatWinsNothingHasTheBetMultiplied) {
    for (int series = 0; series < 2; ++series) {
        forceStops(kFourScatters);
        forceLosses(10);
        startSpin();
        playUntil([&] { return machine().FeatureTap().has_value(); });
        EXPECT_THAT(textsShown(), testing::Contains("0"));
        EXPECT_THAT(textsShown(), testing::Not(testing::Contains(CMiscFunc::MakePriceString(bets(20)))));
        const Money before = account().won;
        playOut();
        settle();
        EXPECT_EQ(account().won - before, bets(20) * ballTenths() / 10);
    }
}

// The total under the reels follows the free spins at its half-second tick, in the series after a ball too.
TEST_F(Varudoz, TheBonusTotalFollowsAtItsHalfSecondTick) {
    const std::string total = CMiscFunc::MakePriceString(bets(45));
    const auto showsTotal = [&] { return std::ranges::count(textsShown(), total) > 0; };
    for (int series = 0; series < 2; ++series) {
        forceStops(kFourScatters);
        forceStops(kPays45);
        forceLosses(9);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinWin == bets(45); });
        EXPECT_FALSE(showsTotal()) << "series " << series;
        const int frames = framesUntil(showsTotal);
        EXPECT_GT(frames, 0) << "series " << series;
        EXPECT_LE(frames, engine::kFramesPerSecond / 2) << "series " << series;
        playOut();
    }
}

// The total takes in the last free spin's win as the ball comes, not beneath that win's popup.
TEST_F(Varudoz, TheLastFreeSpinsTotalWaitsForItsBigWin) {
    const std::string total = CMiscFunc::MakePriceString(bets(300));
    const auto showsTotal = [&] { return std::ranges::count(textsShown(), total) > 0; };
    forceStops(kFourScatters);
    forceLosses(9);
    forceStops(kPays300);
    startSpin();
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    for (int frame = 0; frame < engine::kFramesPerSecond && machine().CheckPopupList(); ++frame) step();
    ASSERT_TRUE(machine().CheckPopupList());
    EXPECT_FALSE(showsTotal());
    EXPECT_FALSE(machine().m_IsBallBonus) << "the ball waits for the popup";
    while (machine().CheckPopupList()) step();
    EXPECT_LE(framesUntil(showsTotal), engine::kFramesPerSecond / 2 + 1);
    EXPECT_TRUE(machine().m_IsBallBonus);
    playOut();
}

TEST_F(Varudoz, LeavingDuringFreeSpinsPaysWhatTheyHaveWon) {
    forceStops(kFourScatters);
    forceStops(kPays45);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, bets(20 + 45));
}

TEST_F(Varudoz, LeavingOnceTheBallLiesStillPaysItsPocket) {
    forceStops(kFourScatters);
    forceStops(kPays45);
    forceLosses(9);
    startSpin();
    playUntil([&] { return machine().m_BonusGame->ball().state() == Ball::State::Still; });
    leave();
    wait(5);
    expectBooksAgree();
    EXPECT_EQ(account().won, bets(20) + bets(45) * ballTenths() / 10);
    closeMachine();
    EXPECT_THAT(log(), testing::AllOf(
                           testing::HasSubstr("~CClassicBonusGame()"), testing::HasSubstr("~CSlotClassic()"),
                           testing::HasSubstr("~CSlotBetList()"), testing::HasSubstr("~CSlotFreeSpin()")));
}

// The board keeps its own clock: a popup over it does not hold the ball.
TEST_F(Varudoz, TheBallRollsOnUnderAPopup) {
    EXPECT_EQ(CClassicBonusGame::create(machine().m_Folder, {})->ball().state(), Ball::State::Waiting);
    forceStops(kFourScatters);
    forceLosses(10);
    startSpin();
    playUntil([&] { return machine().FeatureTap().has_value(); });
    machine().m_BonusGame->OnBallClick();
    ASSERT_EQ(machine().m_BonusGame->ball().state(), Ball::State::Rolling);
    underAPopup(20, [&] { EXPECT_EQ(machine().m_BonusGame->ball().state(), Ball::State::Still); });
    playOut();
    expectBooksAgree();
}

// The ball and the board settle for 100 ticks of 0.03 s, and the pocket stands 3 s before the machine hears
// of it in the next frame, a popup over it or not.
TEST_F(Varudoz, TheBallSettlesAndItsPocketStandsForTheirTimesUnderAPopupToo) {
    for (const bool popup : {false, true}) {
        forceStops(kFourScatters);
        forceLosses(10);
        startSpin();
        playUntil([&] { return machine().FeatureTap().has_value(); });
        const Ball& ball = machine().m_BonusGame->ball();
        machine().m_BonusGame->OnBallClick();
        while (ball.state() == Ball::State::Rolling) step();
        EXPECT_EQ(framesUntil([&] { return ball.state() == Ball::State::Still; }, popup), 180) << popup;
        EXPECT_EQ(framesUntil([&] { return !machine().m_IsBallBonus; }, popup), 181) << popup;
        playOut();
    }
    expectBooksAgree();
}

TEST_F(Varudoz, AFourthTriggerInOneSeriesIsDrawnAgain) {
    machine().m_FreeSpinLeft = 1;
    for (const int triggers : {2, 3}) {
        machine().m_BonusCount = triggers;
        slot::Stops targets = kFourScatters;
        machine().ControlWinningRate(targets);
        EXPECT_EQ(targets == kFourScatters, triggers == 2);
    }
}

TEST_F(Varudoz, TheServersHitRatioMovesTheHitRate) {
    const auto hitsAt = [&](int ratio) {
        server().steer({.hitRatio = ratio, .freeSpinRatio = 0});
        spin();
        traces.clear();
        play(60);
        return std::ranges::count_if(traces, [](const slot::SpinTrace& spin) { return spin.lineWin > 0; });
    };
    // So that each point of the ratio counts for more than in play.
    machine().m_Moduli.hitUp = machine().m_Moduli.hitDown = 50;
    EXPECT_EQ(hitsAt(50), 0);
    EXPECT_THAT(hitsAt(100), testing::AllOf(testing::Gt(15), testing::Lt(50)));
    EXPECT_GE(hitsAt(150), 55);
}

// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(Varudoz, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow({{_, _, _, _, _}, {_, _, _, _, _}, {Cherry, Cherry, Cherry, Cherry, Cherry}},
                                 "varudoz-win-bottom-row");
}

// "FREE SPINS" unfolds through its nine other pictures, stands a second, folds up and fades: 2.9 s, under a
// popup too. The first free spin starts beneath it as it folds up, on auto-play's 91st frame from the stop.
TEST_F(Varudoz, TheFreeSpinsTitleStandsItsTime) {
    const auto& director = engine::Director::instance();
    const auto onShow = [&] {
        for (int picture = 1; picture <= 10; ++picture)
            if (findNode(engine::format("title_%d.png", picture))) return true;
        return false;
    };
    forceStops(kFourScatters);
    forceLosses(10);
    finished.clear();
    startSpin();
    while (!onShow() && director.frameCount() < 600) step();
    const std::uint64_t shown = director.frameCount();
    underAPopup(1, [&] { EXPECT_TRUE(onShow()); });
    bool spunBeneath = false;
    while (onShow() && director.frameCount() < shown + 600) {
        step();
        spunBeneath |= machine().m_StepsLeft > 0;
    }
    EXPECT_EQ(director.frameCount() - shown, std::uint64_t{174});
    EXPECT_TRUE(spunBeneath);
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& trigger = finished[0].at;
    ASSERT_TRUE(trigger.free && trigger.reels.back());
    EXPECT_EQ(*trigger.free - *trigger.reels.back(), 91);
    playOut();
}

// With four scatters "FREE SPINS" unfolds across the middle of the window, and the win stands under it.
TEST_F(Varudoz, AWinBesideTheFreeSpinsTitleStandsUnderIt) {
    expectTheWinUnderTheBanner(Scatter, 4, "title_10.png", "varudoz-title-and-win");
}

// Under auto-play the ball comes the frame after the last free spin is scored, and once it has paid, the next
// spin waits a second more than the auto-play delay: 2.5 s, the 151st frame, a popup's second counted in.
TEST_F(Varudoz, TheBallFollowsTheLastFreeSpinAndHoldsTheNextSpinASecond) {
    tap(machine().m_AutoButton);
    for (const bool popup : {false, true}) {
        forceStops(kFourScatters);
        forceLosses(10);
        forceStops(kLoss);  // the spin after the ball
        playUntil([&] { return machine().m_FreeSpinLeft == 1 && machine().m_StepsLeft > 0; });
        framesUntil([&] { return machine().m_FreeSpinLeft == 0; });
        EXPECT_EQ(framesUntil([&] { return machine().m_IsBallBonus; }), 1) << popup;
        playUntil([&] { return machine().m_BonusGame->ball().state() == Ball::State::Still; });
        framesUntil([&] { return !machine().m_IsBallBonus; });
        EXPECT_EQ(machine().m_LastStopTime, slot::nowMs() + 1000);
        const int beneath = popup ? engine::kFramesPerSecond : 0;
        if (popup) underAPopup(1, [&] { EXPECT_EQ(machine().m_StepsLeft, 0); });
        EXPECT_EQ(beneath + framesUntil([&] { return machine().m_StepsLeft > 0; }), 151) << popup;
    }
}

}  // namespace
}  // namespace varudoz
