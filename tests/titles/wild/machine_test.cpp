#include "titles/wild/machine.h"

#include <gmock/gmock.h>

#include "slot/win_plate.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "tests/support/sampled_windows.h"
#include "ui/images.h"
#include "ui/popup_manager.h"

namespace wild {
namespace {

constexpr slot::Stops kLoss{19, 18, 7, 10, 8};
// The middle row reads bell, bell, and no wild is in sight.
constexpr slot::Stops kTwoBells{3, 3, 10, 10, 8};
// The middle row reads wild, wild, bell.
constexpr slot::Stops kTwoWilds{25, 25, 7, 10, 8};
constexpr slot::Stops kFiveWilds{25, 25, 25, 25, 25};
// No line pays with these.
constexpr slot::Stops kThreeScatters{2, 23, 12, 23, 10};
constexpr slot::Stops kFourScatters{6, 9, 14, 21, 6};
constexpr slot::Stops kFiveScatters{16, 22, 2, 1, 6};

TEST(WildRules, LeadingWildsLookAheadAndTheirMultipliersAdd) {
    const std::pair<slot::PayLine, slot::Run> cases[]{
        {{Cherry, Wild2, Cherry, Lemon, Wild8}, {Cherry, 3, 2, 1}},
        {{Wild1, Bell, Bar, Bar, Bar}, {Bell, 2, 1, 1}},
        {{Wild4, Wild4, Bell, Bell, Lemon}, {Bell, 4, 8, 30}},
        {{Wild1, Wild2, Cherry, Lemon, Bar}, {Wild, 2, 3, 2}},
        {{Wild1, Wild2, Cherry, Wild4, Bar}, {Cherry, 4, 7, 3}},
        {{Wild1, Wild2, Apple, Lemon, Bar}, {Apple, 3, 3, 2}},
        {{Wild2, Wild2, Scatter, Wild8, Bar}, {Wild, 2, 4, 2}},
        {{Wild1, Wild1, Wild1, Bell, Lemon}, {Bell, 4, 3, 30}},
        {{Wild1, Wild1, Wild1, TripleBar, Lemon}, {Wild, 3, 3, 30}},
        {{Wild1, Wild1, Wild1, TripleBar, TripleBar}, {TripleBar, 5, 3, 80}},
        {{Wild1, Wild1, Wild1, Apple, Apple}, {Wild, 3, 3, 30}},
        {{Wild1, Wild1, Wild1, Wild1, Seven}, {Seven, 5, 4, 120}},
        {{Wild1, Wild1, Wild1, Wild1, TripleBar}, {Wild, 4, 4, 90}},
    };
    for (const auto& [line, run] : cases) {
        EXPECT_EQ(readLine(line, false), run) << testing::PrintToString(line);
        EXPECT_FALSE(isJackpot(run, false));
    }
    EXPECT_EQ(readLine(std::array<int, 5>{Scatter, Wild8, Wild8, Wild8, Wild8}, false).pay, 0);

    const slot::Run atAParty = readLine(std::array<int, 5>{Wild1, Wild1, Wild1, Wild1, Seven}, true);
    EXPECT_EQ(atAParty.pay, 90);
    EXPECT_TRUE(isJackpot(atAParty, true));
}

// The totals were worked out apart from this code, from the strips, the table of multipliers and the rules of
// substitution as they are printed.
TEST(WildRules, WindowsAcrossEverySetOfStripsPayTheWorkedOutTotals) {
    const std::pair<StripSet, test::LineTotals> cases[]{
        {dealMultipliers(kNormalStrips, 0), {111'056, 364'547}},
        {dealMultipliers(kNormalStrips, 7), {111'056, 263'043}},
        {dealMultipliers(kWildModeStrips, 3), {640'052, 2'502'834}},
        {dealMultipliers(kClosingStrips, 0), {115'672, 378'016}},
        {kInitialStrips, {110'859, 460'439}}};
    for (const auto& [strips, totals] : cases) {
        EXPECT_EQ(test::paySampledWindows(
                      slot::Strips(strips), 3, 20'000,
                      [](const slot::Window& window) { return readLines(window, slot::kLines20, false); }),
                  totals);
    }
}

class WildSlot : public test::Machine<CSlotWild, title> {
protected:
    Money tracedWins() {
        Money total = 0;
        for (const slot::SpinTrace& spin : traces)
            total += readLines(spin.window, machine().ActiveLines(), false).total() * spin.lineBet;
        return total;
    }
    // A big win that only its multipliers make one. (Without multipliers no window of the strips is a big
    // win.)
    void forceBigMultipliedWin() {
        forceWhere(
            [&](const slot::Window& window) {
                const slot::LineWins wins = readLines(window, machine().ActiveLines(), false);
                return window.count(Scatter) < 3 && wins.total() > wins.pay() &&
                       std::ranges::none_of(wins,
                                            [](const slot::Run& run) { return isJackpot(run, false); }) &&
                       machine().CheckBigHitMission(wins.total() * machine().m_LineBet);
            },
            3);
    }
};

TEST_F(WildSlot, BadgesGatherTheMultipliersIntoTheCounter) {
    screenshot("wild-rest");
    forceStops(kTwoWilds);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    EXPECT_EQ(machine().m_WinCounter->value(), traces[0].lineWin);
    // The line awards are logged in chips, the multiplied one as well as its extra.
    std::vector<std::string> awards;
    for (const slot::LineWin& run : readLines(traces[0].window, machine().ActiveLines(), false)) {
        const Money lineBet = traces[0].lineBet;
        awards.push_back(engine::format("lineaward : %lld", static_cast<long long>(run.pay * lineBet)));
        if (run.multiplier < 2) continue;
        awards.push_back(engine::format("m_IncreaseAwardArray : %lld, %d",
                                        static_cast<long long>((run.total() - run.pay) * lineBet), run.line));
        awards.push_back(
            engine::format("multiply lineaward : %lld", static_cast<long long>(run.total() * lineBet)));
    }
    ASSERT_GT(traces[0].lineBet, 1);
    ASSERT_GT(awards.size(), 1);
    for (const std::string& award : awards) EXPECT_THAT(log(), testing::HasSubstr(award));
    wait(1.1f);
    screenshot("wild-badges");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().m_LineEffects[0]->m_Counter->value(), 8 + 1);
    EXPECT_EQ(account().won, tracedWins());
    EXPECT_EQ(machine().m_WinCounter->value(), account().won);

    forceStops(kTwoWilds);
    spin();
    EXPECT_EQ(machine().m_LineEffects[0]->m_Counter->value(), 2 + 1) << "the table has moved on by five";
    closeMachine();
    EXPECT_THAT(log(), testing::AllOf(
                           testing::ContainsRegex("lineaward : [1-9]"),
                           testing::ContainsRegex("m_IncreaseAwardArray : [1-9][0-9]*, 0"),
                           testing::HasSubstr("~CWildSlotLineEffect()"), testing::HasSubstr("~CWildSteel()"),
                           testing::HasSubstr("~CWildFreeSpin()"), testing::HasSubstr("~CWildCowboy()")));
}

// A spin that the machine refuses deals no multipliers: the next one takes the table from where it stood.
TEST_F(WildSlot, ARefusedSpinLeavesTheMultipliersWhereTheyStood) {
    machine().m_IsLogin = false;
    EXPECT_FALSE(machine().RunReel());
    machine().m_IsLogin = true;
    forceStops(kTwoWilds);
    spin();
    EXPECT_EQ(machine().m_LineEffects[0]->m_Counter->value(), 8 + 1);
}

// A big win's popup comes as its last multiplier has been counted, another popup over the result or not.
TEST_F(WildSlot, ABigWinIsSharedAsItsMultipliersEndUnderAnotherPopup) {
    forceBigMultipliedWin();
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    playUnderAPopup([&] {
        EXPECT_LT(framesUntil([&] { return featureCount("big_win") == 1; }), 4 * engine::kFramesPerSecond);
        EXPECT_LT(framesUntil([&] { return isCredited(); }), 2 * engine::kFramesPerSecond);
    });
    playOut();
    expectBooksAgree();
}

// The balance takes a big win, and the pause after it runs, under its popup, from the end of the multipliers'
// count: the machine is free as soon as a popup that stood longer has closed.
TEST_F(WildSlot, ABigWinsCreditAndPauseRunUnderItsPopup) {
    forceBigMultipliedWin();
    startSpin();
    const auto isBigWinOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    framesUntil(isBigWinOpen);
    ASSERT_TRUE(isBigWinOpen());
    EXPECT_FALSE(isCredited()) << "the last multiplier is still counting";
    EXPECT_LT(framesUntil([&] { return isCredited(); }), 2 * engine::kFramesPerSecond);
    EXPECT_TRUE(isBigWinOpen());
    EXPECT_LE(framesFreeAfterPopupHeld(5), 2);
    expectBooksAgree();
}

// A multiplied line's badge runs over the frame and beneath the drawn line it travels.
// The multiplied lines' badges set off 600 ms apart from the score, the first in the frame after it.
TEST_F(WildSlot, MultipliedLinesBadgesSetOffSixHundredMsApart) {
    forceStops(kTwoWilds);
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    const auto& effects = machine().m_LineEffects;
    std::vector<float> from;
    for (const CWildSlotLineEffect* effect : effects) from.push_back(effect->m_Traveller->position().x);
    std::vector<int> setOff;
    std::vector<bool> moved(effects.size());
    for (int frame = 1; frame <= 5 * engine::kFramesPerSecond; ++frame) {
        step();
        for (std::size_t line = 0; line < effects.size(); ++line) {
            if (moved[line] || effects[line]->m_Traveller->position().x == from[line]) continue;
            moved[line] = true;
            setOff.push_back(frame);
        }
    }
    EXPECT_THAT(setOff, testing::ElementsAre(1, 36, 72, 108, 144));
    playOut();
}

// A multiplied line's badge runs over the frame and beneath the drawn lines, and beneath wild mode's light.
TEST_F(WildSlot, ALinesBadgeRunsOverTheFrameBeneathTheDrawnLines) {
    forceStops(kTwoWilds);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    wait(1.1f);
    screenshot("wild-badge-under-line");
    const CWildSlotLineEffect& effect = *machine().m_LineEffects[0];
    ASSERT_TRUE(effect.isVisible());
    EXPECT_GT(drawnAt(effect), drawnAt(*machine().m_BgFront));
    EXPECT_GT(drawnAt(effect), drawnAt(*machine().m_BgMenu));
    EXPECT_LT(drawnAt(effect), drawnAt(*machine().m_WinLineDrawer));
    // Wild mode's light, a later picture of the front's than the badges, stands over them.
    const engine::Node* light = findNode("bg_back2.png");
    ASSERT_TRUE(light);
    EXPECT_GT(drawnAt(*light), drawnAt(*machine().m_BgFront));
    EXPECT_GT(drawnAt(*light), drawnAt(effect));
    EXPECT_LT(drawnAt(*light), drawnAt(*machine().m_WinLineDrawer));
    playOut();
}

// A line's badge stands at the start of its path, on show, until its delay has passed, and then sets off.
// Its counter shows 0 at (17, -20) on the head as the run starts.
TEST_F(WildSlot, ALinesBadgeWaitsOnShowAtTheStartOfItsPath) {
    constexpr std::array kPath{engine::Vec2{0, 0}, engine::Vec2{900, 0}};
    auto* effect = show(CWildSlotLineEffect::create(machine().m_Folder, 1, kPath));
    constexpr int kLine[]{Wild2, Cherry, Cherry, Lemon, Apple};
    effect->SetLine(kLine, 600);
    effect->StartEffect();
    ASSERT_EQ(effect->m_Counter->parent(), effect->m_Traveller);
    const engine::Rect digits = CWinPlate::digitsOf(*effect->m_Counter);
    EXPECT_NEAR(digits.center().x, 17, 1);
    EXPECT_NEAR(digits.center().y, -20, 1);
    wait(0.5f);
    EXPECT_TRUE(effect->isVisible());
    EXPECT_TRUE(effect->m_Traveller->isVisible());
    EXPECT_EQ(effect->m_Traveller->position().x, 0);
    wait(0.2f);
    EXPECT_GT(effect->m_Traveller->position().x, 0);
}

// The door drops from its height by ticks of 0.03 s (on frames 2, 4, 6, 8 and 9 of each 0.15 s): tick t puts
// it at height + t - 0.55 t t, and the first tick that would take it below 0 sets it down, its dust showing.
TEST_F(WildSlot, TheDoorFallsByTicksUnderGravity) {
    auto* door = show(CWildSteel::create(machine().m_Folder));
    door->setVisible(true);
    door->StartWildMode({1, 2, 4});
    const float height = door->contentSize().height;
    ASSERT_EQ(door->position().y, height);
    const auto dustShows = [&] {
        return std::ranges::any_of(
            door->children(), [&](const auto& child) { return child->isVisible() && child->zOrder() < 0; });
    };
    std::vector<float> seen;
    std::vector<float> expected;
    float y = height;
    for (int frame = 1; !dustShows() && frame < 200; ++frame) {
        step();
        seen.push_back(door->position().y);
        const int ticks = static_cast<int>(std::floor(frame / (0.03 * engine::kFramesPerSecond) + 0.01));
        const int before =
            static_cast<int>(std::floor((frame - 1) / (0.03 * engine::kFramesPerSecond) + 0.01));
        if (ticks > before) {
            const auto t = static_cast<float>(ticks - 1);
            y = std::max(height + t - 1.1f / 2 * t * t, 0.0f);
        }
        expected.push_back(y);
        EXPECT_EQ(dustShows(), y == 0) << "frame " << frame;
    }
    EXPECT_THAT(seen, testing::Pointwise(testing::FloatNear(1e-3f), expected));
    ASSERT_EQ(seen.back(), 0);
    const auto parts = door->children();
    const auto dust = std::ranges::find_if(parts, [](const auto& child) { return child->zOrder() < 0; });
    ASSERT_NE(dust, parts.end());
    EXPECT_EQ((*dust)->position().x, 100) << "the dust stands at x 100 of the door";
}

// The door goes up by 10 points a tick of 0.03 s, and is up on the tick that reaches its height.
TEST_F(WildSlot, TheDoorRisesByTicks) {
    auto* door = show(CWildSteel::create(machine().m_Folder));
    door->setVisible(true);
    door->StopWildMode();
    const float height = door->contentSize().height;
    std::vector<float> heights;
    framesUntil([&] {
        heights.push_back(door->position().y);
        return heights.back() >= height;
    });
    ASSERT_EQ(heights.back(), height);
    for (const float y : std::span(heights).first(heights.size() - 1)) EXPECT_EQ(std::fmod(y, 10.0f), 0) << y;
    const double ticks = std::ceil(height / 10);
    EXPECT_NEAR(static_cast<double>(heights.size() - 1), ticks * 0.03 * engine::kFramesPerSecond, 1);
}

// The cylinder turns by clicks of 6 degrees every 0.05 s: a bullet half a second, shown as its chamber comes
// to the top; fired, it clicks back one chamber.
TEST_F(WildSlot, TheRevolverTurnsByClicks) {
    auto* revolver = show(CWildFreeSpin::create(machine().m_Folder));
    const auto turns = [&](int frames) {
        std::vector<std::pair<float, int>> seen;
        for (int frame = 0; frame < frames; ++frame) {
            step();
            seen.emplace_back(revolver->rotation(), revolver->m_BulletCount);
        }
        return seen;
    };
    const auto expectClicks = [](const std::vector<std::pair<float, int>>& seen, float from, float by,
                                 int bullets, int bulletsBy) {
        for (int frame = 0; frame < std::ssize(seen); ++frame) {
            const int clicks = std::min((frame + 1) / 3, 10 * 3);
            EXPECT_EQ(seen[frame].first, from + by * static_cast<float>(clicks)) << "frame " << frame + 1;
            EXPECT_EQ(seen[frame].second, bullets + bulletsBy * (clicks / 10)) << "frame " << frame + 1;
        }
    };
    revolver->SetFreeSpin(3);
    expectClicks(turns(100), 0, 6, 0, 1);
    revolver->RunFreeSpin();
    EXPECT_EQ(revolver->m_BulletCount, 2);
    const auto fired = turns(40);
    for (int frame = 0; frame < std::ssize(fired); ++frame) {
        const int clicks = std::min((frame + 1) / 3, 10);
        EXPECT_EQ(fired[frame].first, 180 - 6 * static_cast<float>(clicks)) << "frame " << frame + 1;
    }
}

// The door's closing notice and the cowboy's shots come before the frame's schedules: the revolver's clicks
// of 50 ms and a shot wild's shrinking ticks of 0.03 s count from the frame after them all the same.
TEST_F(WildSlot, TheRevolverAndAShotWildCountFromTheFrameAfterTheirNotice) {
    forceStops(kFourScatters);
    startSpin();
    playUntil([&] { return machine().m_Door->isVisible(); });
    framesUntil([&] { return machine().m_FreeSpinMode != 0; });  // the door has closed, and told of it
    const CWildFreeSpin& revolver = *machine().m_Revolver;
    std::vector<int> clicks;
    std::vector<int> loaded;
    for (int frame = 1; frame <= 90; ++frame) {
        const float turned = revolver.rotation();
        const int bullets = revolver.m_BulletCount;
        step();
        if (revolver.rotation() != turned && clicks.size() < 2) clicks.push_back(frame);
        if (revolver.m_BulletCount != bullets) loaded.push_back(frame);
    }
    EXPECT_EQ(clicks, (std::vector<int>{3, 6}));
    EXPECT_EQ(loaded, (std::vector<int>{30, 60, 90}));

    const auto shotWild = [&]() -> const engine::Node* {
        for (const auto& child : machine().m_Door->children())
            if (child->isVisible() && child->scale() > 1) return child.get();
        return nullptr;
    };
    framesUntil([&] { return shotWild() != nullptr; });
    const engine::Node* shot = shotWild();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->scale(), 2);
    std::vector<int> ticks;
    for (int frame = 1; frame <= 9; ++frame) {
        const float scale = shot->scale();
        step();
        if (shot->scale() != scale) ticks.push_back(frame);
    }
    EXPECT_EQ(ticks, (std::vector<int>{2, 4, 6, 8, 9}));
    playOut();
}

// A wild shot into the door stands at twice its size and shrinks by a tenth a tick of 0.03 s to its own.
TEST_F(WildSlot, AShotWildShrinksByTicks) {
    auto* door = show(CWildSteel::create(machine().m_Folder));
    door->setVisible(true);
    door->ShotWildIcon(0);
    engine::Node* shot = nullptr;
    for (const auto& child : door->children())
        if (child->isVisible() && child->scale() == 2) shot = child.get();
    ASSERT_NE(shot, nullptr);
    std::vector<float> scales;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        scales.push_back(shot->scale());
    }
    // Every 0.03 s runs on frames 2, 4, 6, 8 and 9 of each 0.15 s.
    std::vector<float> expected;
    float scale = 2;
    for (int frame = 1; frame <= 30; ++frame) {
        const int ticks = static_cast<int>(std::floor(frame / (0.03 * engine::kFramesPerSecond) + 0.01));
        const int before =
            static_cast<int>(std::floor((frame - 1) / (0.03 * engine::kFramesPerSecond) + 0.01));
        if (ticks > before && scale > 1) scale = std::max(scale - 0.1f, 1.0f);
        expected.push_back(scale);
    }
    EXPECT_THAT(scales, testing::Pointwise(testing::FloatNear(1e-4), expected));
    EXPECT_EQ(scales.back(), 1);
}

// Steering tries wilds on the middle line; the outcome then loses, or wins that line without them.
TEST_F(WildSlot, AnOutcomeThatSteeringOnlyTriedPaysNothing) {
    for (const slot::Stops& outcome : {kLoss, kTwoBells}) {
        traces.clear();
        const Money before = account().won;
        forceStops(outcome);
        startSpin();
        waitUntil([&] { return machine().m_IsOutcomeFixed; });
        EXPECT_TRUE(machine().CheckIfHitReel(kTwoWilds));
        playOut();
        expectBooksAgree();
        EXPECT_EQ(account().won - before, tracedWins());
        EXPECT_EQ(machine().m_WinCounter->value(), tracedWins());
        EXPECT_FALSE(machine().m_LineEffects[0]->isVisible());
    }
    EXPECT_EQ(account().won, 3 * machine().m_LineBet) << "three lines of two bells";
}

TEST_F(WildSlot, ScattersLoadTheRevolverAndFillTheMiddleReelWithWilds) {
    forceStops(kThreeScatters);
    spin();
    EXPECT_EQ(traces.size(), 1);
    for (const auto& [stops, spins] : {std::pair{kFourScatters, 3}, {kFiveScatters, 6}}) {
        traces.clear();
        forceStops(stops);
        const Money before = account().won;
        startSpin();
        playUntil([&] { return machine().m_Cowboy->isVisible(); });
        EXPECT_EQ(machine().m_Revolver->m_BulletCount, spins);
        wait(1);
        screenshot("wild-caption");
        wait(3.1f);
        screenshot("wild-shots");
        EXPECT_FALSE(machine().RunReel());
        playUntil([&] { return traces.size() == 2; });
        screenshot("wild-free-spin");
        EXPECT_EQ(machine().m_Revolver->m_BulletCount, spins - 1);
        playOut();

        expectBooksAgree();
        ASSERT_EQ(traces.size(), 1 + spins);
        for (const slot::SpinTrace& free : std::span(traces).subspan(1))
            EXPECT_EQ(free.window.countOnReel({Wild1, Wild2, Wild4, Wild8}, kMiddleReel), 3);
        EXPECT_EQ(account().won - before, tracedWins());
        ASSERT_GT(account().won, before);
        screenshot("wild-after-free-spins");
        EXPECT_TRUE(machine().m_WinCounter->isVisible()) << "what the free spins paid stays on show";
        EXPECT_EQ(machine().m_WinCounter->value(), account().won - before);
    }
    EXPECT_EQ(account().bet, 3 * machine().TotalBet());
}

// The trigger's lines and win stay on show as the door falls, until the first free spin, with the cowboy and
// his caption over the win, at depth 12 of the machine.
TEST_F(WildSlot, ATriggersWinStandsThroughTheWildModesShow) {
    forceWhere(
        [&](const slot::Window& window) {
            return window.count(Scatter) >= 4 && readLines(window, machine().ActiveLines(), false).pay() > 0;
        },
        3);
    startSpin();
    playUntil([&] { return machine().m_Door->isVisible(); });
    playUntil([&] { return machine().m_Cowboy->isVisible(); });
    wait(0.6f);
    screenshot("wild-trigger-win-and-caption");
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_TRUE(test::drawnOver(*machine().m_Cowboy, *machine().m_WinCounter));
    EXPECT_EQ(machine().m_Cowboy->zOrder(), 12);
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), std::ssize(machine().m_WinLines));
    EXPECT_GT(machine().m_WinLineDrawer->visibleCount(), 0);
    playOut();
    expectBooksAgree();
}

// The cowboy, a sprite, shows at 120 and rises 3 points a frame from the next while he stands below 160: he
// passes it on the 14th rise, to 162, and on the next frame he stands at 160 and his caption comes.
TEST_F(WildSlot, TheCowboyRisesThreePointsAFrame) {
    static_assert(std::is_base_of_v<engine::Sprite, CWildCowboy>);
    forceStops(kFourScatters);
    startSpin();
    playUntil([&] { return machine().m_Door->isVisible(); });
    framesUntil([&] { return machine().m_Cowboy->isVisible(); });
    const auto captionOn = [&] {
        const engine::Node* caption = findNode("text_wild_time.png");
        return caption && caption->isVisible();
    };
    std::vector<float> heights{machine().m_Cowboy->position().y};
    for (int frame = 0; frame < 60 && !captionOn(); ++frame) {
        step();
        heights.push_back(machine().m_Cowboy->position().y);
    }
    std::vector<float> rise;
    for (float y = 120; y <= 162; y += 3) rise.push_back(y);
    rise.push_back(160);
    EXPECT_EQ(heights, rise);
    playOut();
}

// The cowboy's show keeps its beats, beneath a popup too: his caption stands 2 s; his shots come 1.25 s after
// it goes and then 0.5 s apart, each putting a wild into the door as its notice arrives, a frame later; from
// the third he fades by 5 a frame from 250, and the first free spin waits for the popup.
TEST_F(WildSlot, TheCowboysShowKeepsItsBeatsUnderAPopup) {
    forceStops(kFourScatters);
    startSpin();
    playUntil([&] { return machine().m_Door->isVisible(); });
    const auto captionOn = [&] {
        const engine::Node* caption = findNode("text_wild_time.png");
        return caption && caption->isVisible();
    };
    // The door's animations on show, less its dust.
    const auto wildsInTheDoor = [&] {
        const auto shown = [](const auto& child) {
            return child->isVisible() && dynamic_cast<const CObjectSlot*>(child.get());
        };
        return std::ranges::count_if(machine().m_Door->children(), shown) - 1;
    };
    framesUntil(captionOn);
    ASSERT_TRUE(captionOn());
    ASSERT_EQ(wildsInTheDoor(), 0);
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return !captionOn(); }), 120);
        std::vector<int> shots;
        for (int wilds = 1; wilds <= CWildSteel::kWilds; ++wilds)
            shots.push_back(framesUntil([&] { return wildsInTheDoor() == wilds; }));
        EXPECT_EQ(shots, (std::vector<int>{75 + 1, 30, 30}));
        std::vector<int> fade;
        while (machine().m_Cowboy->isVisible() && fade.size() < 60) {
            fade.push_back(machine().m_Cowboy->m_Figure->opacity());
            step();
        }
        std::vector<int> expected;
        for (int opacity = 245; opacity > 0; opacity -= 5) expected.push_back(opacity);
        EXPECT_EQ(fade, expected);
        step(10);
        EXPECT_EQ(machine().m_StepsLeft, 0) << "no spin starts beneath the popup";
    });
    EXPECT_EQ(framesUntil([&] { return machine().m_StepsLeft > 0; }), 1);
    playOut();
    expectBooksAgree();
}

// The revolver takes half a second a bullet once the door is down, and the cowboy comes as it is loaded; his
// caption reads the series' length. The door's wilds, from its bottom row up, are the multiplier table's next
// three entries as the show starts.
TEST_F(WildSlot, TheSeriesSetsTheLoadingTimeTheCaptionAndTheDoorsWilds) {
    const struct {
        slot::Stops stops;
        int spins;
        const char* caption;
    } cases[]{{kFourScatters, 3, "wild_time_01.png"}, {kFiveScatters, 6, "wild_time_02.png"}};
    for (const auto& [stops, spins, caption] : cases) {
        forceStops(stops);
        startSpin();
        playUntil([&] { return machine().m_Door->isVisible(); });
        // Where the table stands: each spin moves it on by the wilds at the head of the strips it ran on.
        int position = 0;
        for (const slot::SpinTrace& spin : traces)
            position = positionAfterSpin(spin.mode == CSlotWild::kBaseGame ? kNormalStrips : kWildModeStrips,
                                         position);
        framesUntil([&] { return machine().m_Door->position().y == 0; });
        // The door's notice reaches the revolver a frame after it lands, and the revolver's the title a frame
        // after the last bullet.
        EXPECT_EQ(framesUntil([&] { return machine().m_Cowboy->isVisible(); }), 1 + spins * 30 + 1) << spins;
        EXPECT_EQ(machine().m_Revolver->m_BulletCount, spins);
        playUntil([&] { return findNode("text_wild_time.png") != nullptr; });
        EXPECT_NE(findNode(caption), nullptr) << spins;
        playUntil([&] { return !machine().m_Cowboy->isVisible(); });
        std::vector<std::pair<float, std::string>> wilds;
        for (const auto& child : machine().m_Door->children()) {
            const auto* wild = dynamic_cast<const CObjectSlot*>(child.get());
            if (!wild || !wild->isVisible() || !wild->texture()) continue;
            const std::string& path = wild->texture()->path();
            if (path.find("icon_wild_x") != std::string::npos)
                wilds.emplace_back(wild->position().y, path.substr(path.rfind('/') + 1));
        }
        std::ranges::sort(wilds);
        ASSERT_EQ(wilds.size(), 3u) << spins;
        for (int row = 0; row < CWildSteel::kWilds; ++row)
            EXPECT_EQ(wilds[row].second, engine::format("icon_wild_x%d.png", multiplierAt(position + row)))
                << spins << " row " << row;
        playOut();
    }
    expectBooksAgree();
}

// The show that opens wild mode keeps its times under a popup: the door falls, the revolver loads, the cowboy
// rises, waits out his caption, shoots and fades beneath one, and the first free spin waits for its close.
TEST_F(WildSlot, TheWildModesShowPlaysOnUnderAPopup) {
    forceStops(kFourScatters);
    startSpin();
    playUntil([&] { return machine().m_Door->isVisible(); });
    underAPopup(9, [&] {
        EXPECT_EQ(machine().m_Revolver->m_BulletCount, 3);
        EXPECT_FALSE(machine().m_Cowboy->isVisible());
        EXPECT_FALSE(machine().m_Door->isVisible());
        EXPECT_EQ(machine().m_StepsLeft, 0);
    });
    EXPECT_LE(framesUntil([&] { return machine().m_StepsLeft > 0; }), 3);
    playOut();
    expectBooksAgree();
}

// As the cowboy fades out the door goes, and the strips of wild mode are laid under the reels; the window
// shows the trigger's symbols, its scatters playing, until the first free spin, which waits beneath a popup.
TEST_F(WildSlot, TheTriggersWindowStandsUntilTheFirstFreeSpin) {
    forceStops(kFourScatters);
    startSpin();
    playUntil([&] { return machine().m_Cowboy->isVisible(); });
    const std::vector<slot::Cell> scatters = traces[0].window.find(Scatter);
    underAPopup(6, [&] {
        ASSERT_FALSE(machine().m_Cowboy->isVisible());
        EXPECT_FALSE(machine().m_Door->isVisible());
        EXPECT_EQ(machine().m_StepsLeft, 0);
        EXPECT_EQ(machine().m_Window, traces[0].window);
        EXPECT_EQ(machine().m_HitList, scatters);
        screenshot("wild-before-first-free-spin");
    });
    playOut();
    expectBooksAgree();
}

// Once the pause after the last free spin has run, the door rises and wild mode ends beneath a popup.
TEST_F(WildSlot, WildModeEndsUnderAPopup) {
    forceStops(kFourScatters);
    startSpin();
    playUntil([&] {
        return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0 && machine().m_Door->isVisible();
    });
    underAPopup(2, [&] {
        EXPECT_FALSE(machine().m_Door->isVisible());
        EXPECT_FALSE(machine().m_FreeSpinMode);
    });
    playOut();
    expectBooksAgree();
}

// As the door rises after the last free spin, that spin's win stays on the counter and its lines stay drawn;
// its symbols stop playing, and the window shows the strips of the door's rise.
TEST_F(WildSlot, TheLastFreeSpinsWinStandsAsTheDoorRises) {
    forceStops(kFourScatters);
    for (int spin = 0; spin < 3; ++spin) {
        forceWhere(
            [&](const slot::Window& window) {
                const slot::LineWins wins = readLines(window, machine().ActiveLines(), false);
                return wins.pay() > 0 && wins.total() == wins.pay() &&
                       !machine().CheckBigHitMission(wins.total() * machine().m_LineBet);
            },
            3);
    }
    startSpin();
    playUntil([&] { return traces.size() == 4; });
    framesUntil([&] { return machine().m_Door->isVisible(); });
    ASSERT_TRUE(machine().m_Door->isVisible());
    wait(0.5f);
    screenshot("wild-door-rises");
    EXPECT_TRUE(machine().m_HitList.empty());
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), traces.back().lineWin);
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), std::ssize(machine().m_WinLines));
    EXPECT_GT(machine().m_WinLineDrawer->visibleCount(), 0);
    playOut();
    expectBooksAgree();
}

// The steering seeks and thins the jackpot on the same windows.
TEST_F(WildSlot, FiveWildsOfAnyMultiplierWinTheJackpot) {
    EXPECT_TRUE(machine().CheckIfJackPot(kFiveWilds));
    forceStops(kFiveWilds);
    const Money won = spin();
    EXPECT_GT(won, tracedWins());
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
}

// What the pay table and a line's first symbol are paid, before the multipliers.
TEST_F(WildSlot, AWildOfAnyMultiplierPaysAsTheWildsRow) {
    const std::tuple<slot::PayLine, int, Money> cases[]{
        {{Wild8, Cherry}, 3, 30}, {{Wild2}, 4, 90}, {{Wild}, 2, 2},    {{Wild1}, 5, 0},
        {{Cherry, Wild2}, 3, 1},  {{Bell}, 2, 1},   {{Scatter}, 4, 0},
    };
    for (const auto& [line, count, bets] : cases)
        EXPECT_EQ(machine().getPayOut(line, count), bets * machine().m_LineBet) << line[0] << " x" << count;
}

// The triple seven is a wanted poster with the player's face on it, 53 x 53 beside its middle, or the
// stranger's for a player without a photo.
TEST_F(WildSlot, TheTripleSevenCarriesThePlayersPhoto) {
    const CSlotIcon* icon = machine().GetIconObjectByID(TripleSeven, false, true);
    ASSERT_NE(icon, nullptr);
    const CVMUrlImage* photo = nullptr;
    for (const engine::Ref<engine::Node>& child : icon->children())
        if (const auto* image = dynamic_cast<const CVMUrlImage*>(child.get())) photo = image;
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->texture()->path().ends_with("common/common/default_man.png"));
    const engine::Rect shown = photo->boundingBox();
    EXPECT_NEAR(shown.width, 53, 0.5);
    EXPECT_NEAR(shown.height, 53, 0.5);
    const engine::Vec2 middle = machine().m_Layout.cell.center() - engine::Vec2{4, 0};
    EXPECT_NEAR(shown.center().x, middle.x, 0.5);
    EXPECT_NEAR(shown.center().y, middle.y, 0.5);
    const auto photos = [](const CSlotIcon* symbol) {
        return std::ranges::count_if(symbol->children(), [](const engine::Ref<engine::Node>& child) {
            return dynamic_cast<const CVMUrlImage*>(child.get()) != nullptr;
        });
    };
    EXPECT_EQ(photos(machine().GetIconObjectByID(Bell, false, true)), 0);
    // Handed out again from the pool, it keeps its one photo.
    machine().ClearReel();
    const CSlotIcon* again = machine().GetIconObjectByID(TripleSeven, false);
    EXPECT_EQ(photos(again), 1);
}

TEST_F(WildSlot, PayTableListsTheFreeSpins) {
    EXPECT_THAT(turnPayTablePages().at(0), testing::Contains("4 - 3 Free Spins"));
}

}  // namespace
}  // namespace wild
