#include <gmock/gmock.h>

#include <fstream>
#include <functional>

#include "engine/animation.h"
#include "engine/color_layer.h"
#include "tests/support/machine/machine.h"
#include "tests/support/sampled_windows.h"
#include "titles/carnival/machine.h"
#include "titles/carnival/multi_icon.h"
#include "ui/popup_manager.h"

namespace carnival {
namespace {

constexpr slot::Stops kThreeScatters{12, 3, 12, 5, 12};
// Four dancers on reels 1 and 3 with four toucans between them: every line wins.
constexpr slot::Stops kToucanStack{24, 23, 24, 5, 5};

TEST(CarnivalRules, PaysTheBetterReadingTimesTheSumOfItsToucans) {
    struct Case {
        slot::PayLine line;
        slot::Run run;
        bool party = false;
    };
    const Case cases[]{
        {{Wild, Toucan2, Drum, Drum, Drum}, {Drum, 5, 2, 70}},
        {{Juice, Toucan2, Juice, Toucan3, Drum}, {Juice, 4, 5, 3}},
        {{Juice, Toucan, Juice, Drum, Toucan4}, {Juice, 3, 1, 1}},
        {{Wild, Wild, Scatter, Wild, Wild}, {Wild, 2, 1, 1}},
        {{Wild, DancerFeet, DancerHead, Juice, Juice}, {Wild, 3, 1, 18}},
        {{Wild, Toucan2, Toucan3, Toucan, Wild}, {Wild, 5, 5, 180}},
        {{Wild, Wild, Wild, Wild, Wild}, {Wild, 5, 1, 0}},
        {{Wild, Wild, Wild, Wild, Juice}, {Wild, 4, 1, 54}},
        {{Wild, Wild, Wild, Wild, Juice}, {Juice, 5, 1, 10}, true},
    };
    for (const auto& [line, run, party] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, Pays{party}), run) << testing::PrintToString(line);

    const slot::PayLine beforeAScatter{Wild, Wild, Scatter, Drum, Drum};
    EXPECT_EQ(slot::evaluateLine(beforeAScatter, kSteeringRules, Pays{}).pay, 0);
}

// The totals were worked out apart from this code, from the rules as the pay table states them.
TEST(CarnivalRules, WindowsAcrossTheStripsPayTheWorkedOutTotals) {
    Toucans toucans{};
    for (int i = 0; i < std::ssize(toucans); ++i) toucans[i] = Toucan + i % 4;
    const std::pair<StripSet, test::LineTotals> cases[]{
        {dealToucans(kNormalStrips, toucans), {57'952, 138'213}},
        {dealToucans(kBonusStrips, toucans), {165'923, 379'964}}};
    for (const auto& [strips, totals] : cases) {
        EXPECT_EQ(
            test::paySampledWindows(slot::Strips(strips), kRows, 4'000, slot::kLines40, kLineRules, Pays{}),
            totals);
    }
}

class Carnival : public test::Machine<CCarnival, title> {
protected:
    Money tracedWins() { return tracedWins(traces); }
    Money tracedWins(std::span<const slot::SpinTrace> spins) {
        Money total = 0;
        for (const slot::SpinTrace& spin : spins)
            total +=
                slot::evaluateLines(spin.window, slot::kLines40, kLineRules, Pays{}).total() * spin.lineBet;
        return total;
    }

    void landToucans() {
        const std::size_t before = traces.size();
        forceStops(kToucanStack);
        startSpin();
        machine().m_multiValues.fill(Toucan3);
        playUntil([&] { return traces.size() > before; });
    }
};

TEST_F(Carnival, MultipliersAreCountedOnAfterTheLinesUnlessATapSkipsThat) {
    screenshot("carnival-rest");
    landToucans();
    const Money lines = traces[0].lineWin;
    EXPECT_EQ(machine().m_WinCounter->value(), lines);
    wait(1.3f);
    screenshot("carnival-badges");
    playOut();
    EXPECT_EQ(machine().m_WinCounter->value(), 3 * lines);

    landToucans();
    tap(machine().SpinButton());
    wait(0.3f);
    EXPECT_EQ(machine().m_WinCounter->value(), 3 * lines);
    playOut();
    EXPECT_EQ(featureCount("multiplied_lines"), 1);
    EXPECT_EQ(traces.size(), 2u);
    EXPECT_EQ(account().won, 6 * lines);
    expectBooksAgree();
    EXPECT_THAT(
        log(),
        testing::AllOf(testing::HasSubstr("betline : "), testing::HasSubstr("m_multiPosition is added : "),
                       testing::HasSubstr("m_Award : " + std::to_string(lines) +
                                          ", m_AwardMultiple1 : " + std::to_string(2 * lines))));
}

// The show counts 200 frames from the one after the reels come to rest, and leaves out what it has not to
// show: a spin that won nothing ends after 30, a win without toucans goes on from frame 50 to 100 and from
// 110 to 150, and a tap jumps to 100. The balance shows the win at 150.
TEST_F(Carnival, TheShowCountsTwoHundredFramesLessWhatItLeavesOut) {
    const auto linesOnly = [](bool wins) {
        return [wins](const slot::Window& w) {
            const Money pay = slot::evaluateLines(w, slot::kLines40, kLineRules, Pays{}).pay();
            return w.count(Scatter) < 3 && w.find(kWilds).size() == w.find(Wild).size() &&
                   (pay > 0) == wins && pay < 11;
        };
    };
    struct Case {
        const char* name;
        std::function<void()> start;
        bool tap;
        int credited;  // frames after the one in which the reels come to rest, or 0 for nothing to credit
        int over;
    };
    // A small win that x3 toucans multiply.
    const auto toucans = [&] {
        forceWhere(
            [](slot::Window w) {
                for (const slot::Cell cell : w.find(AnyToucan)) w[cell] = Toucan3;
                const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, Pays{});
                return w.count(Scatter) < 3 && lines.extra() > 0 && lines.total() < 11;
            },
            kRows);
        startSpin();
        machine().m_multiValues.fill(Toucan3);
    };
    const Case cases[]{
        {"loss", [&] { forceWhere(linesOnly(false), kRows), startSpin(); }, false, 0, 30},
        {"lines", [&] { forceWhere(linesOnly(true), kRows), startSpin(); }, false, 61, 111},
        {"toucans", toucans, false, 111, 161},
        {"skipped", toucans, true, 21, 71},  // counted after the tap's two frames
    };
    for (const Case& c : cases) {
        c.start();
        framesUntil([&] { return machine().m_StepsLeft == 0; });
        if (c.tap) tap(machine().SpinButton());
        int frames = 0;
        int credited = 0;
        for (; machine().IsBusy() && frames < kFramesAtMost; ++frames) {
            if (credited == 0 && traces.back().lineWin > 0 && isCredited()) credited = frames;
            step();
        }
        EXPECT_EQ(std::pair(credited, frames), std::pair(c.credited, c.over)) << c.name;
        playOut();
    }
    expectBooksAgree();
    EXPECT_THAT(log(), testing::AllOf(testing::HasSubstr("ShowPayoutResult::multiProcessCounter : 10"),
                                      testing::HasSubstr("Award is 0"),
                                      testing::HasSubstr("ShowPayoutResult::multiProcessCounter : 200")));
}

// The show's count goes on under a big win's popup: the balance has the win 40 frames after the popup opens,
// and the machine is free as soon as a popup that stood longer has closed.
TEST_F(Carnival, TheShowCountsOnUnderABigWinsPopup) {
    const auto bigOnTheLines = [](const slot::Window& w) {
        const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, Pays{});
        return w.count(Scatter) < 3 && w.find(kWilds).size() == w.find(Wild).size() && lines.extra() == 0 &&
               lines.pay() > 12 * 40 && !slot::hasJackpotLine(w, slot::kLines40, false);
    };
    forceWhere(bigOnTheLines, kRows);
    startSpin();
    expectBigWinCreditedUnderItsPopup(60, 40, 50);
    forceWhere(bigOnTheLines, kRows);
    startSpin();
    EXPECT_LE(framesFreeAfterPopupHeld(5), 2);
    expectBooksAgree();
}

// A toucan's badge gives way to its animation after ten of its frames, 0.75 s at its own pace, and comes back
// when it stops; dimmed, the whole toucan darkens.
TEST_F(Carnival, AToucanAnimatesItsMultiplierAfterTenFramesAndDarkensWhenDimmed) {
    struct Case {
        std::function<void(CCarnivalMultiIcon&)> start;
        float seconds;
    };
    const Case cases[]{{[](CCarnivalMultiIcon& i) { i.StartAnimationOnce(); }, 0.75f},
                       {[](CCarnivalMultiIcon& i) { i.StartIncreaseAnimation(); }, 0.75f},
                       {[](CCarnivalMultiIcon& i) { i.StartIncreaseAnimation(0.1f); }, 1.0f},
                       {[](CCarnivalMultiIcon& i) { i.StartAnimationOnce(0.05f); }, 0.5f}};
    for (const Case& c : cases) {
        CCarnivalMultiIcon& icon = *show(CCarnivalMultiIcon::create(
            machine().m_Folder, "icon_carnival_tucanowild", Toucan3, machine().m_Layout.cell));
        const engine::Animation* animation = nullptr;
        const engine::ColorLayer* overlay = nullptr;
        const engine::Node* badge = nullptr;
        for (const auto& child : icon.children()) {
            if (auto* a = dynamic_cast<engine::Animation*>(child.get())) animation = a;
            if (auto* o = dynamic_cast<engine::ColorLayer*>(child.get())) overlay = o;
            if (child->zOrder() == 2) badge = child.get();
        }
        ASSERT_TRUE(animation && overlay && badge);
        EXPECT_EQ(icon.childByTag(1000), animation);
        EXPECT_EQ(overlay->zOrder(), 100);
        const engine::Node& badgeNode = *badge;
        c.start(icon);
        EXPECT_FALSE(badgeNode.isVisible());
        wait(c.seconds - 0.02f);
        EXPECT_FALSE(animation->isVisible()) << c.seconds;
        wait(0.04f);
        EXPECT_TRUE(animation->isVisible() && animation->isPlaying()) << c.seconds;
        icon.StopAnimation();
        EXPECT_TRUE(badgeNode.isVisible());
        EXPECT_FALSE(animation->isVisible());
        icon.setOpacity(100);
        EXPECT_TRUE(overlay->isVisible());
        icon.setOpacity(255);
        EXPECT_FALSE(overlay->isVisible());
        icon.removeFromParent();
    }
}

// The animation files are read at twice their size unless they fix their own; only the four toucans have a
// badge and an animation, so a bird of another id asks for no picture that does not exist.
TEST_F(Carnival, AToucansAnimationIsReadAtTwiceItsSizeAndOnlyToucansWearOne) {
    engine::Animation::purgeCache();
    std::ofstream(machine().m_Folder + "/icon_ccbi/tucano_x2.ccbi") << R"({
        "timelines": [{"name": "Default Timeline", "duration": 0.8}],
        "root": {"children": [{"tag": 5, "position": [10, 20]}]}})";
    CCarnivalMultiIcon& toucan = *show(CCarnivalMultiIcon::create(
        machine().m_Folder, "icon_carnival_tucanowild", Toucan2, machine().m_Layout.cell));
    const engine::Animation* animation = nullptr;
    for (const auto& child : toucan.children()) {
        if (auto* a = dynamic_cast<engine::Animation*>(child.get())) animation = a;
    }
    ASSERT_TRUE(animation && animation->childByTag(5));
    EXPECT_EQ(animation->childByTag(5)->position(), (engine::Vec2{20, 40}));
    engine::Animation::purgeCache();

    CCarnivalMultiIcon& other = *show(CCarnivalMultiIcon::create(
        machine().m_Folder, "icon_carnival_tucanowild", Wild, machine().m_Layout.cell));
    EXPECT_EQ(other.children().size(), 1u);
    other.StartAnimationOnce();
    other.StopAnimation();
    other.setOpacity(100);
}

// A second after auto-play's delay the scatters light up for the parade.
TEST_F(Carnival, TheParadeStartsASecondAfterAutoPlaysDelay) {
    forceStops(kThreeScatters);
    startSpin();
    framesUntil(
        [&] { return !traces.empty() && slot::nowMs() - machine().m_LastStopTime > machine().m_AutoDelay; });
    const auto scattersLit = [&] { return machine().m_HitList == machine().m_Window.find(Scatter); };
    const auto told = [&] { return log().find("start bonusMode") != std::string::npos; };
    EXPECT_EQ(framesUntil(told), 0);  // in the frame that sees the delay passed
    EXPECT_EQ(framesUntil(scattersLit), 60);
    playOut();
}

// From the score of the spin that wins the parade to its start, the player can neither spin, start auto-play,
// open the pay table nor change the bet.
TEST_F(Carnival, NoControlIsFreeWhileTheParadeIsToCome) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const CCarnival& m = machine();
    int freeFrames = 0;
    framesUntil([&] {
        freeFrames += m.m_SpinButton->isEnabled() || m.m_AutoButton->isEnabled() ||
                      m.m_PayTableButton->isEnabled() || m.m_BetTouchArea->isEnabled();
        return log().find("start bonusMode") != std::string::npos;
    });
    EXPECT_EQ(freeFrames, 0);
    playOut();
}

// Once auto-play's delay has passed, the second before the parade and its intro keep their times under a
// popup: the free spins are set up beneath it, 1 + 10.06 s on, and the first of them waits for its close.
TEST_F(Carnival, TheParadesIntroGoesOnUnderAPopup) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil(
        [&] { return !traces.empty() && slot::nowMs() - machine().m_LastStopTime > machine().m_AutoDelay; });
    step();  // the frame that sees the delay passed
    expectFreeSpinsSetUpUnderAPopup(11.3f);
}

TEST_F(Carnival, ADancerWhoShowsHoldsHerReelForExactlyOneFreeSpin) {
    constexpr slot::Stops kNoDancer{1, 13, 13, 13, 1};
    forceStops(kThreeScatters);
    forceStops({1, 7, 2, 13, 1});   // a head on reel 2, feet on reel 3
    forceStops({1, 4, 13, 13, 1});  // another dancer passes behind the one on reel 2
    forceStops(kNoDancer);
    forceStops(kNoDancer);
    forceStops({1, 4, 4, 4, 1});  // too late to be held
    startSpin();
    playUntil([&] { return featureCount("parade") == 1; });
    // The dancers of the intro dance their steps once, over the whole of their time on the stage.
    const auto dancing = [&] {
        std::vector<CSlotIcon*> figures = findAll<CSlotIcon>();
        std::erase_if(figures, [](const CSlotIcon* figure) { return figure->m_Id != 10'002; });
        return figures;
    };
    playUntil([&] { return !dancing().empty(); });
    wait(1);
    for (const CSlotIcon* figure : dancing()) EXPECT_EQ(figure->runningActionCount(), 1);
    EXPECT_EQ(dancing().size(), std::size_t{kReels});
    wait(1.6f);
    screenshot("carnival-intro");
    playUntil([&] { return traces.size() == 2; });
    screenshot("carnival-dancers");
    playUntil([&] { return machine().m_FreeSpinLeft == 3; });
    wait(0.5f);
    screenshot("carnival-held");
    playUntil([&] { return traces.size() == 1 + kFreeSpins && machine().m_IsControlsLocked; });
    playUntil([&] { return !machine().m_WinCounter->isVisible(); });
    // The closing card shows what the free spins paid.
    playUntil([&] { return findNode("bonus_out.png") != nullptr; });
    EXPECT_EQ(findNode("bonus_out.png")->zOrder(), 4);  // on the cabinet, over its frame
    EXPECT_EQ(findNode("bonus_out.png")->parent(), machine().m_MachineLayer);
    wait(1);
    const Money series = account().won - tracedWins(std::span(traces).first(1));
    ASSERT_GT(series, 0);
    EXPECT_TRUE(showsAmount(series));
    screenshot("carnival-outro");
    playOut();

    ASSERT_EQ(traces.size(), 1u + kFreeSpins);
    using Dancers = std::vector<dancerFixData>;
    EXPECT_EQ(dancersIn(traces[1].window), (Dancers{{1, -3}, {2, 2}}));
    EXPECT_EQ(dancersIn(traces[2].window), (Dancers{{1, 0}, {2, 0}}));
    EXPECT_EQ(dancersIn(traces[3].window), Dancers{});
    EXPECT_EQ(featureCount("held_dancers"), 1);
    // What the log tells of it: only the last spin's dancer is left where she stands.
    const std::string lines = log();
    for (const char* line : {"start bonusMode", "dancer is added x : 1, y : 0, id : 24",
                             "dancer is added x : 2, y : 2, id : 21", "end bonusMode"})
        EXPECT_THAT(lines, testing::HasSubstr(line));
    EXPECT_THAT(lines, testing::ContainsRegex("addFixDancer : bottom : 0, x: 1 -?[0-9]+, y : 0 -?[0-9]+"));
    EXPECT_THAT(lines, testing::ContainsRegex("addFixDancer : bottom : 1, x: 2 -?[0-9]+, y : 2 -?[0-9]+"));
    std::size_t moves = 0;
    for (std::size_t at = 0; (at = lines.find("move dancer", at)) != std::string::npos; ++at) ++moves;
    EXPECT_EQ(moves, 1u);
    EXPECT_THAT(lines, testing::HasSubstr("displayreel: change to fixed dancer, 1, 0, 21"));
    EXPECT_EQ(account().won, tracedWins());
    expectBooksAgree();

    forceStops(kToucanStack);
    spin();
    EXPECT_EQ(dancersIn(traces.back().window), Dancers{});
}

// A dancer dances for a win through her feet, her waist or her head, not for one through her skirt alone.
TEST_F(Carnival, ADancerDancesForAWinThroughHerFeetWaistOrHead) {
    const auto hitsOn = [](const slot::Window& w, int reel) {
        std::vector<int> rows;
        for (const slot::LineWin& win : slot::evaluateLines(w, slot::kLines40, kLineRules, Pays{})) {
            if (win.count > reel && win.pay > 0) rows.push_back(slot::kLines40[win.line][reel]);
        }
        return rows;
    };
    const auto skirtAlone = [&](const slot::Window& w) {
        if (w.count(Scatter) >= 3 || w.count(AnyToucan) > 0) return false;
        for (int reel = 1; reel < 4; ++reel) {
            const std::vector<int> rows = hitsOn(w, reel);
            const auto shows = [&](int piece) {
                return std::ranges::any_of(rows, [&](int row) { return w[reel][row] == piece; });
            };
            if (shows(DancerSkirt) && !shows(DancerFeet) && !shows(DancerWaist) && !shows(DancerHead))
                return true;
        }
        return false;
    };
    forceStops(kThreeScatters);
    forceWhere(skirtAlone, kRows);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    step();
    const slot::Window& window = machine().m_Window;
    int dancers = 0;
    for (int reel = 1; reel < 4; ++reel) {
        bool dances = false;
        for (int row = 0; row < kRows; ++row) {
            const int piece = window[reel][row];
            dances = dances ||
                     (machine().IsHit({reel, row}) && piece != DancerSkirt && kDancerPieces.contains(piece));
        }
        dancers += dances;
    }
    std::vector<CSlotIcon*> figures = findAll<CSlotIcon>();
    std::erase_if(figures, [](const CSlotIcon* figure) { return figure->m_Id != 10'002; });
    EXPECT_EQ(figures.size(), static_cast<std::size_t>(dancers));
    playOut();
}

// In a free spin's result the other symbols that won nothing are dimmed, but a dancer's pieces stay as bright
// as they stood, whether she is part of the win or not.
TEST_F(Carnival, ADancersPiecesStayBrightInTheResult) {
    const auto winBesideADancer = [](const slot::Window& w) {
        if (w.count(Scatter) >= 3 || w.count(AnyToucan) > 0 || w.count(kDancerPieces) == 0) return false;
        return slot::evaluateLines(w, slot::kLines40, kLineRules, Pays{}).pay() > 0;
    };
    forceStops(kThreeScatters);
    forceWhere(winBesideADancer, kRows);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    step();
    const CCarnival& m = machine();
    ASSERT_FALSE(m.m_HitList.empty());
    int dimmed = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int opacity = m.IconAt({reel, row})->opacity();
            if (kDancerPieces.contains(m.m_Window[reel][row])) {
                EXPECT_EQ(opacity, 255) << reel << ", " << row;
            } else if (!m.IsHit({reel, row})) {
                dimmed += opacity == 100;
            }
        }
    }
    EXPECT_GT(dimmed, 0);
    playOut();
}

// The dancers of a win leave as auto-play's delay ends, a second before the dancers in view slide to be held.
TEST_F(Carnival, AWinsDancersLeaveASecondBeforeTheHeldOnesSlide) {
    const auto danceForAWin = [](const slot::Window& w) {
        if (w.count(Scatter) >= 3 || w.count(AnyToucan) > 0) return false;
        for (const slot::LineWin& win : slot::evaluateLines(w, slot::kLines40, kLineRules, Pays{})) {
            for (int reel = 1; win.pay > 0 && reel < std::min(win.count, 4); ++reel) {
                const int piece = w[reel][slot::kLines40[win.line][reel]];
                if (piece != DancerSkirt && kDancerPieces.contains(piece)) return true;
            }
        }
        return false;
    };
    const auto dancing = [&] {
        return std::ranges::any_of(findAll<CSlotIcon>(),
                                   [](const CSlotIcon* figure) { return figure->m_Id == 10'002; });
    };
    forceStops(kThreeScatters);
    forceWhere(danceForAWin, kRows);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    playUntil(dancing);
    framesUntil([&] { return slot::nowMs() - machine().m_LastStopTime > machine().m_AutoDelay; });
    EXPECT_LE(framesUntil([&] { return !dancing(); }), 1);
    EXPECT_EQ(framesUntil([&] { return machine().m_HitList.empty(); }), 60);
    playOut();
}

// Each step of the parade's way in, in frames from the one before it: the scatters a second after the
// parade falls due, the entrance 2.02 s later, the side figures joining 1.36 s and 0.2 s a reel further
// on, the dance and its music at 2.36 s, the banner a second into it, and the free spins 5.68 s after
// the dance began, their first spin a second later.
TEST_F(Carnival, TheParadesWayInKeepsEachStepsTime) {
    forceStops(kThreeScatters);
    forceStops({1, 13, 13, 13, 1});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    framesUntil([&] { return log().find("start bonusMode") != std::string::npos; });
    const auto figures = [&](int id) {
        std::vector<CSlotIcon*> all = findAll<CSlotIcon>();
        std::erase_if(all,
                      [id](const CSlotIcon* figure) { return figure->m_Id != id || !figure->isVisible(); });
        return all.size();
    };
    const auto music = [] { return core::sound().GetBGMPath(); };
    std::vector<int> at;
    at.push_back(framesUntil([&] { return machine().m_HitList == machine().m_Window.find(Scatter); }));
    at.push_back(framesUntil([&] { return !machine().m_IconLayer->isVisible(); }));
    EXPECT_EQ(figures(10'001), 1u);
    at.push_back(framesUntil([&] { return figures(10'001) == 3; }));
    at.push_back(framesUntil([&] { return figures(10'001) == 5; }));
    at.push_back(framesUntil([&] { return figures(10'002) == kReels; }));
    EXPECT_THAT(music(), testing::EndsWith("Bgm_bonus.mp3"));
    at.push_back(framesUntil([&] { return findNode("carnival_parades_here.png") != nullptr; }));
    at.push_back(framesUntil([&] { return machine().m_FreeSpinMode; }));
    at.push_back(framesUntil([&] { return machine().m_FreeSpinLeft == kFreeSpins - 1; }));
    EXPECT_THAT(at, testing::ElementsAre(60, 121, 94, 12, 36, 60, 281, 61));
    playOut();
}

// The dancers of the parade's way in play their dance once over the 5.68 s they stand on the stage, rather
// than running through it at the start and standing still for the rest.
TEST_F(Carnival, TheParadesDancersDanceUntilTheyLeave) {
    forceStops(kThreeScatters);
    forceStops({1, 13, 13, 13, 1});
    startSpin();
    const auto dancer = [&]() -> CSlotIcon* {
        for (CSlotIcon* figure : findAll<CSlotIcon>()) {
            if (figure->m_Id == 10'002) return figure;
        }
        return nullptr;
    };
    playUntil([&] { return dancer() != nullptr; });
    const engine::SpriteFrame* shown = dancer()->frame();
    int frame = 0, lastChange = 0;
    const int onStage = framesUntil([&] {
        if (dancer() && dancer()->frame() != shown) shown = dancer()->frame(), lastChange = frame;
        ++frame;
        return dancer() == nullptr;
    });
    EXPECT_GE(lastChange, onStage - 6);  // the last picture is up for its 0.08 s
    playOut();
}

// A second after the move falls due the dancer in view comes, slides her three rows in 0.6 s and lights her
// frame at 1 s, under a popup as well; the next free spin starts once the move's 3 s are over. After the last
// free spin the card stands 3 s from a second after the end falls due, normal play comes back with it, and
// the music 4 s later, all of it timed and so going on under a popup.
TEST_F(Carnival, TheDancersMoveAndTheParadesWayOutKeepTheirTimes) {
    constexpr slot::Stops kNoDancer{1, 13, 13, 13, 1};
    forceStops(kThreeScatters);
    forceStops({1, 7, 13, 13, 1});  // a head on reel 2, in the bottom row
    for (int spin = 1; spin < kFreeSpins; ++spin) forceStops(kNoDancer);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    const auto toldOf = [&](const char* line) {
        return framesUntil([&] { return log().find(line) != std::string::npos; });
    };
    toldOf("move dancer");
    // The move is timed, so it keeps its times under a popup.
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    // The held dancer, by her frame.
    const auto whole = [&]() -> engine::Node* {
        for (const CSlotIcon* frame : findAll<CSlotIcon>()) {
            if (frame->m_Id == DancerFrame && frame->parent()->childByTag(40)) return frame->parent();
        }
        return nullptr;
    };
    std::vector<int> at;
    at.push_back(framesUntil([&] { return whole() != nullptr; }));
    engine::Node* dancer = whole();
    ASSERT_NE(dancer, nullptr);
    const float start = dancer->position().y;
    at.push_back(framesUntil([&] { return dancer->position().y >= start + 3 * 119.0f - 0.01f; }));
    at.push_back(framesUntil([&] { return dancer->childByTag(30)->runningActionCount() > 0; }));
    ui::popupManager().RemoveAllPopup();
    at.push_back(framesUntil([&] { return machine().m_FreeSpinLeft == kFreeSpins - 2; }));
    EXPECT_THAT(at, testing::ElementsAre(60, 36, 24, 121));

    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    toldOf("end bonusMode");
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const auto music = [] { return core::sound().GetBGMPath(); };
    at.clear();
    at.push_back(framesUntil([&] { return findNode("bonus_out.png") != nullptr; }));
    at.push_back(framesUntil([&] { return findNode("bonus_out.png") == nullptr; }));
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_THAT(music(), testing::EndsWith("Bgm_bonus.mp3"));
    at.push_back(framesUntil([&] { return !music().ends_with("Bgm_bonus.mp3"); }));
    EXPECT_THAT(music(), testing::EndsWith("/Bgm.mp3"));
    EXPECT_THAT(at, testing::ElementsAre(60, 180, 240));
    ui::popupManager().RemoveAllPopup();
    playOut();
}

// Normal play comes back with the spin button enabled, a second before the frame step does; a tap on it in
// that second spins nothing and costs nothing, and the button stays enabled until play is handed back.
TEST_F(Carnival, TheSpinButtonComesBackWithNormalPlayAndATapWaitsForTheFrameStep) {
    forceStops(kThreeScatters);
    for (int spin = 0; spin < kFreeSpins; ++spin) forceStops({1, 13, 13, 13, 1});
    startSpin();
    playUntil([&] { return traces.size() == 1 + kFreeSpins && findNode("bonus_out.png") != nullptr; });
    framesUntil([&] { return !machine().m_FreeSpinMode; });
    const CCarnival& m = machine();
    ASSERT_TRUE(m.m_IsControlsLocked);
    const Money balance = m.Balance();
    const Money bet = account().bet;
    int locked = 0;  // frames; a tap takes two
    while (m.m_IsControlsLocked && locked < 120) {
        EXPECT_TRUE(m.m_SpinButton->isVisible() && m.m_SpinButton->isEnabled()) << locked;
        if (locked == 0 || locked == 30) {
            EXPECT_TRUE(tap(m.m_SpinButton)) << locked;
            locked += 2;
        } else {
            step();
            ++locked;
        }
    }
    EXPECT_EQ(locked, 60);
    EXPECT_EQ(traces.size(), 1u + kFreeSpins);
    EXPECT_EQ(m.Balance(), balance);
    EXPECT_EQ(account().bet, bet);
    EXPECT_TRUE(m.m_SpinButton->isEnabled());
    playOut();
    expectBooksAgree();
}

// A dancer in full view holds her reel without moving and lights her frame a second on. As the next free
// spin's dancer slides in, the one held for that spin darkens and puts out her frame; she leaves as the
// spin after starts, while the new one stays for it.
TEST_F(Carnival, AHeldDancerDarkensAsTheNextSlidesInAndLeavesWhenTheSpinAfterStarts) {
    constexpr slot::Stops kNoDancer{1, 13, 13, 13, 1};
    forceStops(kThreeScatters);
    forceStops({1, 4, 13, 13, 1});  // reel 2 whole
    forceStops({1, 13, 6, 13, 1});  // reel 2 held, a head on reel 3 in row 1
    for (int spin = 2; spin < kFreeSpins; ++spin) forceStops(kNoDancer);
    startSpin();
    // The held dancer of a reel, by her frame.
    const auto held = [&](int reel) -> engine::Node* {
        for (const CSlotIcon* frame : findAll<CSlotIcon>()) {
            engine::Node* whole = frame->parent();
            if (frame->m_Id == DancerFrame && whole->childByTag(40) && whole->tag() == reel) return whole;
        }
        return nullptr;
    };
    const auto moveDue = [&] {
        const std::size_t from = log().size();
        framesUntil([&] { return log().find("move dancer", from) != std::string::npos; });
    };
    playUntil([&] { return traces.size() == 2; });
    moveDue();
    EXPECT_EQ(framesUntil([&] { return held(1) != nullptr; }), 60);
    ASSERT_NE(held(1), nullptr);
    engine::Node& first = *held(1);
    const engine::Vec2 at = first.position();
    EXPECT_EQ(framesUntil([&] { return first.childByTag(30)->runningActionCount() > 0; }), 60);
    EXPECT_EQ(first.position(), at);

    playUntil([&] { return traces.size() == 3; });
    moveDue();
    EXPECT_EQ(framesUntil([&] { return held(2) != nullptr; }), 60);
    ASSERT_NE(held(2), nullptr);
    EXPECT_TRUE(first.childByTag(40)->isVisible());
    EXPECT_FALSE(first.childByTag(30)->isVisible());
    EXPECT_FALSE(held(2)->childByTag(40)->isVisible());
    const float start = held(2)->position().y;
    EXPECT_EQ(framesUntil([&] { return held(2)->position().y >= start + 2 * 119.0f - 0.01f; }), 24);

    playUntil([&] { return machine().m_FreeSpinLeft == kFreeSpins - 3; });
    EXPECT_EQ(held(1), nullptr);
    EXPECT_NE(held(2), nullptr);
    playOut();
}

TEST_F(Carnival, FiveWildsWinTheJackpotAndThePayTableSaysSo) {
    forceStops({0, 0, 0, 0, 0});
    spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[4].size(), 27u);
}

}  // namespace
}  // namespace carnival
