#include "titles/duvivozavud/machine.h"

#include <gmock/gmock.h>

#include <cinttypes>
#include <map>

#include "engine/audio.h"

#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "tests/support/sampled_windows.h"

namespace duvivozavud {
namespace {

using testing::Contains;

constexpr slot::Stops kLoss{3, 15, 0, 12, 13};
// Three apples (4) end in the bottom row and three bells (18) in the top one.
constexpr slot::Stops kTwoLines{3, 9, 7, 19, 24};
// No line pays with these.
constexpr slot::Stops kThreeScatters{5, 11, 9, 2, 5};
constexpr slot::Stops kFourScatters{6, 20, 3, 1, 24};
constexpr slot::Stops kFiveScatters{6, 22, 4, 2, 4};

TEST(DuvivoZavudRules, LinesPayWithoutSubstitution) {
    const std::pair<slot::PayLine, Money> cases[]{
        {{Wild, Wild, Seven, Seven, Seven}, 8},
        {{Seven, Wild, Seven, Seven, Seven}, 0},
        {{Bell, Bell, Bar, Bar, Bar}, 1},
        {{TripleBar, TripleBar, Bar, Bar, Bar}, 0},
        {{Wild, Wild, Wild, Wild, Bar}, 600},
        {{Scatter, Scatter, Scatter, Bar, Bar}, 0},
        {{Cherry, Cherry, Cherry, Cherry, Cherry}, 30},
    };
    for (const auto& [line, pay] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, kPays).pay, pay) << testing::PrintToString(line);
}

// The total was worked out apart from this code, from the strips and the pay table as they are printed.
TEST(DuvivoZavudRules, WindowsAcrossTheStripsPayTheWorkedOutTotal) {
    EXPECT_EQ(
        test::paySampledWindows(slot::Strips(kStrips), kRows, 20'000, slot::kLines20, kLineRules, kPays),
        (test::LineTotals{92'453, 92'453}));
}

class DuvivoZavud : public test::Machine<CSlotDuvivoZavud, title> {
protected:
    Money twoLinesAt(const MultiplierReel& reel) {
        return (4 * reel.multiplier(0) + 18 * reel.multiplier(2)) * machine().m_LineBet;
    }
    void forceLosses(int count) {
        for (int i = 0; i < count; ++i) forceStops(kLoss);
    }
    void forceThreeScattersWithALineWin() {
        forceWhere(
            [](const slot::Window& window) {
                return window.count(Scatter) == 3 &&
                       slot::evaluateLines(window, slot::kLines20, kLineRules, kPays).pay() > 0;
            },
            kRows);
    }
};

// The lights always take the same time, and the reel sometimes more, sometimes less.
TEST_F(DuvivoZavud, EachLineIsMultipliedByItsRowOfTheStoppedReel) {
    screenshot("duvivozavud-rest");
    for (int round = 0; round < 12; ++round) {
        forceStops(kTwoLines);
        const Money before = account().won;
        startSpin();
        waitUntil([&] { return machine().m_Multiplier.stepsLeft == 6; });
        if (round == 0) screenshot("duvivozavud-lights");
        ASSERT_TRUE(waitUntil([&] { return machine().m_RowEffects->childCount() > 0; }));
        EXPECT_EQ(machine().m_Multiplier.stepsLeft, 0);
        EXPECT_EQ(machine().m_RowEffects->childCount(), 2);
        wait(0.35f);
        if (round == 0) screenshot("duvivozavud-multiplied");
        playOut();
        expectBooksAgree();
        EXPECT_EQ(account().won - before, twoLinesAt(machine().m_Multiplier));
        EXPECT_EQ(machine().m_WinCounter->value(), account().won - before);
    }
    wait(3);
    EXPECT_EQ(machine().m_RowEffects->childCount(), 0);
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CSlotDuvivoZavud()"));
}

// The sixth reel moves a row every third frame: 12 to 14 rows, counted from the frame it is started in.
TEST_F(DuvivoZavud, TheSixthReelMovesARowEveryThirdFrame) {
    forceStops(kTwoLines);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return machine().m_Multiplier.stepsLeft > 0; }));
    const int steps = machine().m_Multiplier.stepsLeft;
    EXPECT_EQ(machine().m_Multiplier.subStep, 0);
    EXPECT_EQ(framesUntil([&] { return machine().m_Multiplier.stepsLeft == 0; }), 3 * steps);
    playOut();
}

// The score comes with the end of the first line's light, however long the sixth reel turns; the rows' bursts
// show once it is scored and the reel stands.
TEST_F(DuvivoZavud, TheScoreComesWithTheLightsEndAndTheBurstsOnceTheReelStands) {
    std::map<int, int> scoredAfterStop;  // by the sixth reel's steps
    for (int round = 0; round < 40 && scoredAfterStop.size() < 3; ++round) {
        forceStops(kTwoLines);
        startSpin();
        ASSERT_TRUE(waitUntil([&] { return machine().m_Multiplier.stepsLeft > 0; }));
        const int steps = machine().m_Multiplier.stepsLeft;
        ASSERT_TRUE(waitUntil([&] { return machine().m_RowEffects->childCount() > 0; }));
        EXPECT_EQ(machine().m_Multiplier.stepsLeft, 0);
        EXPECT_TRUE(machine().IsWinCounting());
        playOut();
        const slot::SpinTimeline& at = finished.back().at;
        scoredAfterStop[steps] = soundFrames(at, "slot_result.mp3").at(0) - soundFrames(at, "hit.mp3").at(0);
    }
    ASSERT_EQ(scoredAfterStop.size(), 3u);
    // The lights of these lines end after a 13-step turn and before a 14-step one.
    EXPECT_GT(scoredAfterStop[12], 3 * 13);
    EXPECT_EQ(scoredAfterStop[14], scoredAfterStop[12]);
    EXPECT_EQ(scoredAfterStop[13], scoredAfterStop[12]);
}

// The score comes in the frame that tells of the first light's end, and what it starts counts that frame as
// its first: the count of what the multipliers add, whose 0.02 s wait ends in the next frame and whose first
// 0.02 s step in the one after, and the rows' bursts, which go 3 s later.
TEST_F(DuvivoZavud, TheScoresCountAndBurstsTakeTheFrameThatTellsOfTheLightsEndAsTheirFirst) {
    forceStops(kTwoLines);
    bool scored = false;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { scored |= path == CSlotDuvivoZavud::kResultSound; });
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return scored; }));
    engine::Audio::instance().setListener({});
    EXPECT_EQ(machine().m_RowEffects->childCount(), 2);
    const Money lineWin = machine().m_WinCounter->value();
    EXPECT_EQ(framesUntil([&] { return machine().m_WinCounter->value() > lineWin; }), 3);
    EXPECT_EQ(framesUntil([&] { return machine().m_RowEffects->childCount() == 0; }), 3 * 60 - 1 - 3);
    playOut();
}

// A burst builds itself on its first tick, 0.03 s after it is placed, and its particles are gone on the 19th
// tick after that; the rings, the explosion and the multiplier stay. It is placed as the light's end is told,
// and that frame is the first of its clock.
TEST_F(DuvivoZavud, ARowsBurstBuildsOnItsFirstTickAndDropsItsParticlesOnTheNineteenthAfter) {
    forceStops(kTwoLines);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return machine().m_RowEffects->childCount() > 0; }));
    const engine::Node& burst = *machine().m_RowEffects->children().front();
    EXPECT_EQ(burst.childCount(), 0);
    wait(0.02f);
    const int built = burst.childCount();
    EXPECT_EQ(built, 4 + 4 * 4);
    wait(0.54f);
    EXPECT_EQ(burst.childCount(), built);
    wait(0.05f);
    EXPECT_EQ(burst.childCount(), 4);
    playOut();
}

// Its ticks keep time as a clock, every 0.03 s from its placing, whose frame it counts: the first, which
// builds it, in the frame after; the 19th after it, which drops the particles, in frame 35 after.
TEST_F(DuvivoZavud, ARowsBurstDropsItsParticlesInTheFrameOfItsNineteenthTickAfterTheBuild) {
    forceStops(kTwoLines);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return machine().m_RowEffects->childCount() > 0; }));
    const engine::Node& burst = *machine().m_RowEffects->children().front();
    const auto particles = [&] {
        return std::ranges::count_if(burst.children(), [](const auto& child) { return child->isVisible(); }) -
               4;
    };
    EXPECT_EQ(framesUntil([&] { return burst.childCount() > 0; }), 1);
    EXPECT_EQ(particles(), 4 * 4);
    EXPECT_EQ(framesUntil([&] { return particles() == 0; }), 35 - 1);
    playOut();
}

// A burst is a sprite; only a multiplier of the sixth reel gets its picture, over the rings, the explosion
// and the particles that every burst has.
TEST_F(DuvivoZavud, ABurstShowsAMultiplierPictureOnlyForTheSixthReelsValues) {
    static_assert(std::is_base_of_v<engine::Sprite, CDuvivoZavudEffect>);
    for (const auto& [multiplier, pieces] : {std::pair{2, 4}, {3, 4}, {6, 4}, {8, 4}, {5, 3}, {0, 3}}) {
        engine::Node& burst =
            *machine().m_RowEffects->addChild(CDuvivoZavudEffect::create(machine().m_Folder, multiplier));
        framesUntil([&] { return burst.childCount() > 0; });
        EXPECT_EQ(burst.childCount(), pieces + 4 * 4) << multiplier;
        burst.removeFromParent();
    }
}

// The multiplier leaps from the burst's middle, 70 points up at its highest, and falls faster than it rose,
// to rest 35 points beneath where it set off.
TEST_F(DuvivoZavud, ABurstsMultiplierLeapsFromItsMiddleAndComesToRestBelowIt) {
    engine::Node& burst =
        *machine().m_RowEffects->addChild(CDuvivoZavudEffect::create(machine().m_Folder, 6));
    framesUntil([&] { return burst.childCount() > 0; });
    const engine::Node& multiplier = *burst.children().at(3);
    EXPECT_EQ(multiplier.position(), (engine::Vec2{0, 0}));
    float highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        step();
        highest = std::max(highest, multiplier.position().y);
    }
    EXPECT_EQ(highest, 70);
    EXPECT_EQ(multiplier.position(), (engine::Vec2{0, -35}));
    burst.removeFromParent();
}

// A won line's light turns as it runs until it has passed the line's fifth symbol, 600 points in, and runs
// on from there still.
TEST_F(DuvivoZavud, ALinesLightStandsStillOnceItHasPassedTheFifthSymbol) {
    forceStops(kTwoLines);
    startSpin();
    const auto running = [&]() -> CDuvivoZavudLineEffect* {
        for (CDuvivoZavudLineEffect* effect : findAll<CDuvivoZavudLineEffect>(machine().m_MachineLayer))
            if (effect->IsTravelling()) return effect;
        return nullptr;
    };
    waitUntil([&] { return running() != nullptr; });
    CDuvivoZavudLineEffect& effect = *running();
    const auto* light = find<CObjectSlot>(&effect);
    ASSERT_NE(light, nullptr);
    bool turnedAllAlong = true;
    while (effect.m_Traveller->position().x <= 4 * 150 && effect.IsTravelling()) {
        turnedAllAlong &= light->IsAnimating();
        step();
    }
    EXPECT_TRUE(turnedAllAlong);
    EXPECT_FALSE(light->IsAnimating());
    screenshot("duvivozavud-light-still");
    EXPECT_TRUE(effect.IsTravelling());
    // Past its fifth symbol the line is spent: drawn again, it neither restarts nor lights up.
    const engine::Vec2 at = effect.m_Traveller->position();
    effect.StartEffect();
    EXPECT_EQ(effect.m_Traveller->position(), at);
    EXPECT_FALSE(light->IsAnimating());
    playOut();
}

// A light is on show only while its line is scored: none stands at its line's start before the first win,
// and each that ran is gone again once its way is over.
TEST_F(DuvivoZavud, ALinesLightShowsOnlyWhileItRuns) {
    std::vector<const CDuvivoZavudLineEffect*> lights;
    const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        if (auto* light = dynamic_cast<const CDuvivoZavudLineEffect*>(&node)) lights.push_back(light);
        for (const auto& child : node.children()) walk(*child);
    };
    walk(*machine().m_MachineLayer);
    ASSERT_EQ(lights.size(), 20u);
    const auto lightsOnShow = [&] {
        return std::ranges::count_if(lights,
                                     [](const auto* light) { return light->m_Traveller->isVisibleInTree(); });
    };
    EXPECT_EQ(lightsOnShow(), 0);
    forceStops(kTwoLines);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return lightsOnShow() > 0; }));
    EXPECT_EQ(lightsOnShow(), 2);
    playOut();
    EXPECT_EQ(lightsOnShow(), 0);
}

// The stop's preview and the score after the lights each log their step; the score then logs each paying
// line with what its row multiplies, and the spin's award with what the reel added.
TEST_F(DuvivoZavud, TheScoreLogsEachMultipliedLineThenTheAward) {
    const std::ptrdiff_t before = timesLogged("CalculateScore");
    forceStops(kTwoLines);
    spin();
    EXPECT_EQ(timesLogged("CalculateScore") - before, 2);
    const MultiplierReel& reel = machine().m_Multiplier;
    const Money bet = machine().m_LineBet;
    const Money bottom = 4 * (reel.multiplier(0) - 1) * bet;
    const Money total = twoLinesAt(reel);
    const std::string logged = log();
    const std::size_t scored = logged.rfind("\nCalculateScore\n");
    ASSERT_NE(scored, std::string::npos);
    std::size_t at = scored;
    for (const std::string& line :
         {engine::format("m_IncreaseAward : %" PRId64 ", lineaward : %" PRId64 ", multiply : %d", bottom,
                         4 * bet, reel.multiplier(0)),
          engine::format("m_IncreaseAward : %" PRId64 ", lineaward : %" PRId64 ", multiply : %d",
                         total - 22 * bet, 18 * bet, reel.multiplier(2)),
          engine::format("award : %" PRId64 ", m_IncreaseAward : %" PRId64, total, total - 22 * bet)}) {
        at = logged.find("\n" + line + "\n", at);
        EXPECT_NE(at, std::string::npos) << line;
    }
}

TEST_F(DuvivoZavud, LeavingWhileTheSixthReelSpinsPaysTheMultipliedWin) {
    forceStops(kTwoLines);
    startSpin();
    waitUntil([&] { return machine().m_Multiplier.stepsLeft > 0; });
    const Money due = twoLinesAt(machine().m_Multiplier.atRest());
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, due);
}

// Under a popup the sixth reel and the credit wait for its close, while the lights run on and the first to
// end brings the score; the row bursts go 3 s after they show, popup or not, and the award stands until the
// popup has closed.
TEST_F(DuvivoZavud, UnderAPopupTheSixthReelWaitsAndTheBurstsTimeOut) {
    forceStops(kTwoLines);
    startSpin();
    waitUntil([&] { return machine().m_Multiplier.stepsLeft > 0; });
    const MultiplierReel stood = machine().m_Multiplier;
    const Money balance = machine().Balance();
    int scored = 0;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { scored += path == CSlotDuvivoZavud::kResultSound; });
    underAPopup(1.5f, [&] {
        EXPECT_EQ(machine().m_Multiplier.stepsLeft, stood.stepsLeft);
        EXPECT_EQ(machine().m_Multiplier.subStep, stood.subStep);
        EXPECT_EQ(scored, 1);
        EXPECT_EQ(machine().m_WinCounter->value(), twoLinesAt(stood.atRest()));
        EXPECT_EQ(machine().m_RowEffects->childCount(), 0);
        EXPECT_EQ(machine().Balance(), balance);
    });
    engine::Audio::instance().setListener({});
    const Money due = twoLinesAt(machine().m_Multiplier.atRest());
    ASSERT_TRUE(waitUntil([&] { return machine().m_RowEffects->childCount() > 0; }));
    underAPopup(3.1f, [&] { EXPECT_EQ(machine().m_RowEffects->childCount(), 0); });
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, due);

    forceStops(kThreeScatters);
    forceLosses(3);
    startSpin();
    playUntil([&] { return findNode("3freespin.png") != nullptr; });
    underAPopup(4, [&] { EXPECT_NE(findNode("3freespin.png"), nullptr); });
    EXPECT_LE(framesUntil([&] { return findNode("3freespin.png") == nullptr; }), 2);
    playOut();
    expectBooksAgree();
}

// A line win that lands with the award reaches the balance once its multipliers have been counted up.
TEST_F(DuvivoZavud, AWinBesideTheAwardIsCreditedWhenItsCountEnds) {
    forceThreeScattersWithALineWin();
    forceLosses(3);
    startSpin();
    playUntil([&] { return findNode("3freespin.png") != nullptr; });
    ASSERT_TRUE(machine().IsWinCounting());
    EXPECT_FALSE(isCredited());
    ASSERT_TRUE(waitUntil([&] { return !machine().IsWinCounting(); }));
    EXPECT_LE(framesUntil([&] { return isCredited(); }), 1);
    playOut();
    expectBooksAgree();
}

// The award stands until the first of its spins, and 3 s at the most.
TEST_F(DuvivoZavud, TheFreeSpinsAwardStandsThreeSecondsAtTheMost) {
    forceStops(kThreeScatters);
    forceLosses(3);
    startSpin();
    playUntil([&] { return findNode("3freespin.png") != nullptr; });
    machine().m_AutoDelay = 60'000;  // the first free spin waits
    EXPECT_NEAR(framesUntil([&] { return findNode("3freespin.png") == nullptr; }), 180, 2);
    machine().m_AutoDelay = 1500;
    playOut();
    expectBooksAgree();
}

// A free spin that starts while the award stands takes it away in the frame after the one it starts in; a
// popup that keeps the sixth reel turning keeps it too, until the reel stands, however long ago the score
// was.
TEST_F(DuvivoZavud, TheAwardLeavesAFrameAfterAFreeSpinStartsAndWaitsForTheSixthReel) {
    forceStops(kThreeScatters);
    forceLosses(3);
    startSpin();
    playUntil([&] { return findNode("3freespin.png") != nullptr; });
    ASSERT_GT(framesUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; }), 0);
    EXPECT_NE(findNode("3freespin.png"), nullptr);
    step();
    EXPECT_EQ(findNode("3freespin.png"), nullptr);
    playOut();

    forceThreeScattersWithALineWin();
    forceLosses(3);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return machine().m_Multiplier.stepsLeft > 0; }));
    machine().m_AutoDelay = 60'000;  // the first free spin waits
    underAPopup(4, [&] { EXPECT_NE(findNode("3freespin.png"), nullptr); });
    const int turning = framesUntil([&] { return machine().m_Multiplier.stepsLeft == 0; });
    ASSERT_GT(turning, 1);
    EXPECT_NE(findNode("3freespin.png"), nullptr);
    step();
    EXPECT_EQ(findNode("3freespin.png"), nullptr);
    machine().m_AutoDelay = 1500;
    playOut();
    expectBooksAgree();
}

// A spin that auto-play starts while the rows' bursts stand takes them away as it draws its reels, in the
// frame after the one it starts in.
TEST_F(DuvivoZavud, TheBurstsLeaveAsTheNextSpinDrawsItsReels) {
    machine().m_IsAuto = true;
    forceStops(kTwoLines);
    forceLosses(1);
    startSpin();
    ASSERT_TRUE(waitUntil([&] { return machine().m_RowEffects->childCount() > 0; }));
    ASSERT_GT(framesUntil([&] { return machine().m_StepsLeft > 0; }), 0);
    EXPECT_EQ(machine().m_RowEffects->childCount(), 2);
    step();
    EXPECT_EQ(machine().m_RowEffects->childCount(), 0);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

// Free spins won without a line win are a spin that paid nothing: the first of them comes a second before
// auto-play's delay is over, as the next one does after a loss among them.
TEST_F(DuvivoZavud, FreeSpinsWonWithoutALineWinStartASecondSooner) {
    forceStops(kThreeScatters);
    forceLosses(3);
    startSpin();
    playOut();
    ASSERT_EQ(finished.size(), 1u + 3);
    const int sooner = (machine().m_AutoDelay - CSlotDuvivoZavud::kHasteAfterLoss) * 60 / 1000;
    for (std::size_t spin : {0, 1}) {
        SCOPED_TRACE(spin);
        const slot::SpinTimeline& at = finished[spin].at;
        ASSERT_TRUE(at.free);
        EXPECT_NEAR(*at.free - **std::ranges::max_element(at.reels), sooner, 2);
    }
    expectBooksAgree();
}

TEST_F(DuvivoZavud, ScattersGiveFreeSpinsThatCanBeExtended) {
    forceStops(kThreeScatters);
    forceLosses(2);
    forceStops(kFourScatters);  // on the last free spin
    forceStops(kFiveScatters);
    forceLosses(13);
    forceStops(kTwoLines);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinLeft > 0; });
    screenshot("duvivozavud-free-spins");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 1 + 3 + 5 + 10);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(account().won, twoLinesAt(machine().m_Multiplier));
}

// What they paid stays in the win field once they are over, until the next spin.
TEST_F(DuvivoZavud, TheFreeSpinsTotalStaysOnShowAfterThem) {
    forceStops(kThreeScatters);
    forceStops(kTwoLines);
    forceLosses(1);
    forceStops(kTwoLines);
    startSpin();
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 1 + 3);
    screenshot("duvivozavud-after-free-spins");
    ASSERT_GT(account().won, twoLinesAt(machine().m_Multiplier));
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), account().won);
    forceLosses(1);
    spin();
    EXPECT_FALSE(machine().m_WinCounter->isVisible());
}

// They play by themselves, and a trigger among them does not take the place of the player's setting.
TEST_F(DuvivoZavud, ExtendedFreeSpinsGiveBackTheAutoPlaySettingOfBefore) {
    forceStops(kThreeScatters);
    forceStops(kFourScatters);
    forceLosses(7);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinLeft > 0; });
    EXPECT_TRUE(machine().m_IsAuto);
    playOut();
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(traces.size(), 1 + 3 + 5);
    expectBooksAgree();
}

// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(DuvivoZavud, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow({{_, _, _, _, _}, {_, _, _, _, _}, {Cherry, Cherry, Cherry, Cherry, Cherry}},
                                 "duvivozavud-win-bottom-row");
}

// The award stands across the middle of the window; a win that lands with it stands at its foot, under it,
// though the row above would hide fewer of the symbols that won.
TEST_F(DuvivoZavud, AWinBesideTheFreeSpinsAwardStandsUnderIt) {
    expectTheWinUnderTheBanner(Scatter, 3, "3freespin.png", "duvivozavud-award-and-win");
}

using test::drawnOver;

// A line's light runs over the symbols and beneath the drawn lines and the rows' bursts, which stand
// beneath the line numbers.
TEST_F(DuvivoZavud, TheLinesLightsRunOverTheSymbolsBeneathTheDrawnLinesAndTheBursts) {
    std::vector<const engine::Node*> lights;
    const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        if (dynamic_cast<const CDuvivoZavudLineEffect*>(&node)) lights.push_back(&node);
        for (const auto& child : node.children()) walk(*child);
    };
    walk(*machine().m_MachineLayer);
    ASSERT_EQ(lights.size(), 20u);
    for (const engine::Node* light : lights) {
        for (const CSlotIcon* symbol : findAll<CSlotIcon>(machine().m_MachineLayer))
            EXPECT_TRUE(drawnOver(*light, *symbol));
        for (const engine::Node* over : {static_cast<const engine::Node*>(machine().m_WinLineDrawer),
                                         static_cast<const engine::Node*>(machine().m_RowEffects)})
            EXPECT_TRUE(drawnOver(*over, *light));
    }
    // The bursts stand with the drawn lines, over them, and beneath the line numbers.
    EXPECT_TRUE(drawnOver(*machine().m_RowEffects, *machine().m_WinLineDrawer));
    ASSERT_FALSE(machine().m_LineNumbers.empty());
    for (const engine::Node* number : machine().m_LineNumbers)
        EXPECT_TRUE(drawnOver(*number, *machine().m_RowEffects));
}

TEST_F(DuvivoZavud, FiveWildsWinTheJackpot) {
    forceWindow({{_, _, _, _, _}, {Wild, Wild, Wild, Wild, Wild}, {_, _, _, _, _}});
    spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

TEST_F(DuvivoZavud, PayTableListsTheFreeSpins) {
    EXPECT_THAT(turnPayTablePages().at(0),
                testing::AllOf(Contains("3 - 3 Free Spins"), Contains("5 - 10 Free Spins")));
}

}  // namespace
}  // namespace duvivozavud
