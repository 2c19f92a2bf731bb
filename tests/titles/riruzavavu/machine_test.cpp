#include <gmock/gmock.h>

#include <set>

#include "core/random.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "titles/riruzavavu/machine.h"
#include "ui/popup_manager.h"

namespace riruzavavu {
namespace {

class RiruZavavu : public test::Machine<CRiruZavavu, title> {
protected:
    // Forces the lower set of the next spin that has none forced yet; a window as it looks, top row first.
    void forceLower(const StripTable& strips, Rows rows) {
        const auto stops = slot::Strips(strips).findStops(slot::Window::fromRows(rows));
        ASSERT_TRUE(stops) << "not on the lower strips";
        machine().ForceSecondSet(*stops);
    }
    Money lineBet() const { return machine().m_LineBet; }
    // Auto-play into the free spins, and through the first of them up to its scoring: both sets win it.
    void playToAFreeSpinThatBothSetsWin() {
        forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
        machine().ForceSecondSet({});
        forceWindow({{_, _, _, _, _}, {Knight, Knight, Knight, _, _}, {_, _, _, _, _}});
        forceLower(kFreeSpinSecond, {{_, _, _, _, _}, {Dragon, Dragon, Dragon, _, _}, {_, _, _, _, _}});
        tap(machine().m_AutoButton);
        playUntil([&] { return traces.size() == 2; });
    }
};

// The bar's texts at the title's sizes: the bet list's at 29, the jackpot's at 25, the two bets at 0.7; the
// line bet in its pale yellow.
TEST_F(RiruZavavu, OpensOnItsTwoDisplaySets) {
    screenshot("riruzavavu-rest");
    EXPECT_EQ(machine().m_Window, slot::Strips(kInitialUpper).window({}, kRows));
    EXPECT_EQ(machine().m_Window2, slot::Strips(kInitialSecond).window({}, kRows));
    // The lower set's reel r stands beneath the upper reel r + 1, a point further right, as the two sets
    // stood at 152 and 265.
    const slot::Layout& sets = machine().m_Layout;
    EXPECT_FLOAT_EQ(sets.box("window2").x + sets.cellInWindow({0, 0}).x - sets.cellCentre({1, 0}).x, 1);
    EXPECT_EQ(machine().ActiveLines().size(), 25u);
    EXPECT_EQ(machine().TotalBet(), kBetLines * lineBet());
    EXPECT_EQ(machine().m_BetListStyle.fontSize, 29);
    EXPECT_EQ(machine().m_JackpotText->label()->fontSize(), 25);
    for (const CVMText* text : {machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_FLOAT_EQ(text->scale(), 0.7f);
    EXPECT_EQ(machine().m_LineBetText->label()->color(), (engine::Color{224, 225, 158}));
    // The pay table's button stands 4 left of the screen's middle, 5 left of where the other hero machines
    // centre theirs.
    EXPECT_FLOAT_EQ(machine().m_PayTableButton->worldBoundingBox().center().x, slot::kScreen.width / 2 - 4);
    // Each set's win and their sum in the centre stand 23, 100 and 80 right of the screen's middle. The lower
    // win stands clear of the console, and the other two 230 and 200 above it, so that the two wins meet at
    // the sum after 26 frames of their move.
    struct Counter {
        CVMMoneyObject* money;
        float right, y;
    };
    const Counter counters[]{{machine().m_WinCounter, 23, 320},
                             {machine().m_WinMoney2, 100, 90},
                             {machine().m_CentreMoney, 80, 290}};
    for (const auto& [counter, right, y] : counters) {
        counter->MakeMoneySprite(123'450);
        counter->setVisible(true);
        EXPECT_NEAR(CWinPlate::digitsOf(*counter).center().x, slot::kScreen.width / 2 + right, 1);
        EXPECT_NEAR(CWinPlate::digitsOf(*counter).y, y, 1);
    }
    screenshot("riruzavavu-counters");
}

// The wheels stand beneath the lower set's frame (and so its reels), which the lower wheel's edge meets. That
// frame is the reels' background picture, shown around the lower set.
// The console's texts, buttons, bet area, bet list and free-spin panel stand at the title's own points.
TEST_F(RiruZavavu, TheConsolesControlsStandAtTheirPoints) {
    machine().m_FreeSpinPanel->setVisible(true);
    machine().ShowBetList(true);
    screenshot("riruzavavu-console");
    // The cabinet and its console stand 2 below the screen's foot, the bet's touch area at (25, 4) on the
    // console.
    test::expectPlaced({
        {"console", machine().m_BgMenu->position(), {0, -2}},
        {"back", machine().m_BgBack->position(), {0, 88}},
        {"front", machine().m_BgFront->position(), {0, 88}},
    });
    test::expectPlaced(machine(),
                       {{"lineBet", {85, 23}},
                        {"totalBet", {223, 18}},
                        {"jackpot", {slot::kScreen.width / 2 + 50, 46}},
                        {"payTableButton", {slot::kScreen.width / 2 - 4, 16}},
                        {"betTouch", {25, 2}},
                        {"autoButton", {667, 3}},
                        {"spinButton", {784, 3}},
                        {"betList", {290, 126}},
                        {"freeSpinPanel", {797, 34}},
                        {"freeSpinCaption", {159, 30}}},
                       0.5);
}

TEST_F(RiruZavavu, TheWheelsStandBeneathTheLowerSetAndItsFrame) {
    static_assert(std::is_base_of_v<engine::Sprite, CRiruZavavuMiniWheel>);
    const engine::Node& cabinet = *machine().m_MachineLayer;
    const engine::Texture* frame = engine::TextureCache::instance().find(machine().Path("bg_reel.png"));
    const auto lowerFrame = test::drawPlace(cabinet, [&](const engine::Node* child) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        return frame && sprite && sprite->texture() == frame && sprite->isVisible();
    });
    ASSERT_GE(lowerFrame, 0);
    EXPECT_EQ(cabinet.children()[lowerFrame]->worldBoundingBox().center(),
              machine().m_Layout.box("window2").center());
    for (const engine::Node* wheel : {machine().m_MiniWheel1, machine().m_MiniWheel2}) {
        ASSERT_GE(test::drawPlace(cabinet, wheel), 0);
        EXPECT_LT(test::drawPlace(cabinet, wheel), lowerFrame);
    }
}

// A wheel's multiplier is known as it is drawn; the wheel stands still for 0.1 s, then turns back over 1.5 s
// by six turns less the drawn segment's 36 degrees, to stop with that segment under its arrow. Both wheels
// show the same picture, the lower one's arrow on the other side of it: its segments are the upper one's half
// a turn on.
TEST_F(RiruZavavu, AWheelTellsItsMultiplierAtOnceAndStopsOnItsSegment) {
    std::set<int> drawn;
    for (int spin = 0; spin < 12; ++spin) {
        for (CRiruZavavuMiniWheel* wheel : {machine().m_MiniWheel1, machine().m_MiniWheel2}) {
            core::Random ahead = core::random();
            const int segment = ahead.next() % 10;
            drawn.insert(segment);
            EXPECT_EQ(wheel->runWheel(), kWheelSegments[wheel->m_Type - 1][segment]);
            const float stop = 36.0f * segment - 2160;
            int moves = 0;
            int stops = 0;
            for (int frame = 1; frame < 200 && stops == 0; ++frame) {
                step();
                if (moves == 0 && wheel->m_Wheel->rotation() != 0) moves = frame;
                if (wheel->m_Wheel->rotation() == stop) stops = frame;
            }
            EXPECT_EQ(moves, 6 + 1) << segment;
            EXPECT_EQ(stops, 6 + 90) << segment;
        }
    }
    const auto arrowSide = [](const CRiruZavavuMiniWheel& wheel) {
        return wheel.m_Arrow->worldBoundingBox().center().x - wheel.m_Wheel->worldBoundingBox().center().x;
    };
    EXPECT_GT(arrowSide(*machine().m_MiniWheel1), 0);
    EXPECT_LT(arrowSide(*machine().m_MiniWheel2), 0);
    for (int segment = 0; segment < 10; ++segment)
        EXPECT_EQ(kWheelSegments[1][segment], kWheelSegments[0][(segment + 5) % 10]) << segment;
    EXPECT_GE(drawn.size(), 5u);
}

// Each line runs from x 146 through the reels at 200, 320, 425, 530 and 650 to 702, its rows at 358, 438 and
// 518, the lower set's lines 112 right of those and 244 down: points set for an upper set whose first cell is
// centred on (202, 359) and a lower one whose first cell is centred on (315, 113). Drawn, they stand against
// our cells as they stood against those, so that they run within a quarter of a cell of their centres.
TEST_F(RiruZavavu, WinLinesRunThroughTheirOwnPointsOverOurCells) {
    const float xs[]{146, 200, 320, 425, 530, 650, 702};
    const float rowYs[]{358, 438, 518};
    const slot::Layout& layout = machine().m_Layout;
    const engine::Vec2 lowerOrigin = layout.box("window2").origin();
    const engine::Vec2 upperShift = layout.cellCentre({0, 0}) - engine::Vec2{202, 359};
    const engine::Vec2 lowerShift = lowerOrigin + layout.cellInWindow({0, 0}) - engine::Vec2{315, 113};
    for (const auto& [drawer, shift, origin] :
         {std::tuple{machine().m_WinLineDrawer, upperShift, layout.window.origin()},
          std::tuple{machine().m_WinLineDrawer2, engine::Vec2{112, -244} + lowerShift, lowerOrigin}}) {
        ASSERT_NE(drawer, nullptr);
        for (int line = 0; line < 25; ++line) {
            const slot::LinePath& path = drawer->path(line);
            for (int point = 0; point < 7; ++point) {
                const int reel = std::clamp(point - 1, 0, 4);
                const int row = slot::kLines25[line][reel];
                EXPECT_EQ(path[point], (engine::Vec2{xs[point], rowYs[row]} + shift))
                    << "line " << line << " point " << point;
                const engine::Vec2 centre = origin + layout.cellInWindow({reel, row});
                EXPECT_LE(std::abs(path[point].y - centre.y), layout.cell.height / 4)
                    << "line " << line << " point " << point;
                if (point > 0 && point < 6) {
                    EXPECT_LE(std::abs(path[point].x - centre.x), layout.cell.width / 4);
                }
            }
        }
    }
    for (int line = 0; line < 25; ++line) {
        machine().m_WinLineDrawer->showLine(line, engine::kWhite, engine::kWhite);
        machine().m_WinLineDrawer2->showLine(line, engine::kWhite, engine::kWhite);
    }
    screenshot("riruzavavu-all-lines");
}

// The upper set numbers its won lines by the window's edges, the first 13 on the left, the others on the
// right; a line drawn shows its own number alone, and clearing the lines hides it again.
TEST_F(RiruZavavu, TheUpperSetNumbersItsWonLines) {
    ASSERT_EQ(machine().m_LineNumbers.size(), 25u);
    const engine::Rect& window = machine().m_Layout.window;
    for (int line = 0; line < 25; ++line) {
        const engine::Sprite& number = *machine().m_LineNumbers[line];
        EXPECT_FALSE(number.isVisible()) << line;
        const float x = number.worldBoundingBox().center().x;
        EXPECT_TRUE(line < 13 ? x < window.x : x > window.maxX()) << line;
    }
    machine().DrawBettingLine(7);
    for (int line = 0; line < 25; ++line) EXPECT_EQ(machine().m_LineNumbers[line]->isVisible(), line == 7);
    for (int line = 0; line < 25; ++line) machine().DrawBettingLine(line);
    screenshot("riruzavavu-line-numbers");
    machine().ClearBettingLine();
    for (const engine::Sprite* number : machine().m_LineNumbers) EXPECT_FALSE(number->isVisible());

    // A spin's won middle line shows its number, which the next spin takes away.
    forceWindow({{_, _, _, _, _}, {Knight, Knight, Knight, _, _}, {_, _, _, _, _}});
    machine().ForceSecondSet({});
    startSpin();
    playUntil([&] { return machine().m_LineNumbers[0]->isVisible(); });
    playOut();
    startSpin();
    EXPECT_FALSE(machine().m_LineNumbers[0]->isVisible());
    playOut();
}

// The lower set's won lines are drawn over what plays on its cells, as the upper set's are, and that over
// the three counters.
TEST_F(RiruZavavu, TheLowerSetsWonLinesStandOverItsHits) {
    for (const CVMMoneyObject* counter :
         {machine().m_WinCounter, machine().m_WinMoney2, machine().m_CentreMoney})
        EXPECT_LT(drawnAt(*counter), drawnAt(*machine().m_Effect2));
    for (const CDrawWinLine* lines : {machine().m_WinLineDrawer, machine().m_WinLineDrawer2})
        EXPECT_LT(drawnAt(*machine().m_Effect2), drawnAt(*lines));
    // Both sets' lines stand at one depth, the lower set's drawn after the upper's.
    EXPECT_EQ(machine().m_WinLineDrawer2->zOrder(), machine().m_WinLineDrawer->zOrder());
    EXPECT_EQ(machine().m_WinLineDrawer2->parent(), machine().m_WinLineDrawer->parent());
    EXPECT_LT(drawnAt(*machine().m_WinLineDrawer), drawnAt(*machine().m_WinLineDrawer2));
}

// The lower set runs on while the sword reaches down; the lower reel beneath it is then wild.
TEST_F(RiruZavavu, AFullSwordMakesTheLowerReelBeneathItWild) {
    forceWindow({{_, _, SwordTop, _, _}, {_, _, SwordMiddle, _, _}, {_, _, SwordBottom, _, _}});
    forceLower(kBaseSecond, {{_, _, _, _, _}, {Shield, _, Shield, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    EXPECT_TRUE(machine().m_Spinning2);
    const auto upperStopped = engine::Director::instance().frameCount();
    // The sword reaches down as soon as the upper set has stopped, while the lower set runs on.
    EXPECT_EQ(featureCount("sword"), 1);
    playUntil([&] { return !machine().m_Spinning2; });
    EXPECT_GE(engine::Director::instance().frameCount() - upperStopped,
              (kSwordSteps - 5) * 3u);  // steps of 3 frames
    wait(0.5f);
    screenshot("riruzavavu-sword");
    playOut();
    expectBooksAgree();
    const slot::Window& played = traces.back().window;
    EXPECT_THAT(played[1],
                testing::ElementsAre(FullSword, FullSword, FullSword, testing::_, testing::_, testing::_));
    EXPECT_THAT(played[2],
                testing::ElementsAre(testing::_, testing::_, testing::_, SwordBottom, SwordMiddle, SwordTop));
    EXPECT_GE(machine().m_BaseWin2, 5 * lineBet());  // three shields at least
    EXPECT_EQ(account().won, traces.back().lineWin);
    // The result follows the lower set's stop, the sword having long reached down.
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished.back().at;
    const std::vector<int> sword = test::soundFrames(at, "Wild_strech.mp3");
    ASSERT_EQ(sword.size(), 1u);
    ASSERT_TRUE(at.reels.back() && at.shown);
    EXPECT_LE(sword[0] - *at.reels.back(), 4);
    EXPECT_LT(*at.shown - sword[0], kSwordSteps * 3 + 10);
}

// Hurried, the lower set stops before the sword has reached down: the sword reaches down in the frame after
// the upper set's stop, and the result follows in the frame its 190 frames end. A popup that opens as the
// upper set stops holds neither.
TEST_F(RiruZavavu, AHurriedSpinsResultFollowsTheSwordInTheFrameItHasReachedDown) {
    for (const bool popup : {false, true}) {
        forceWindow({{_, _, SwordTop, _, _}, {_, _, SwordMiddle, _, _}, {_, _, SwordBottom, _, _}});
        forceLower(kBaseSecond, {{_, _, _, _, _}, {Shield, _, Shield, _, _}, {_, _, _, _, _}});
        const std::size_t before = finished.size();
        startSpin();
        wait(0.2f);
        tap(machine().m_SpinButton);
        ASSERT_TRUE(machine().m_IsFastSpin);
        playUntil([&] { return machine().m_StepsLeft == 0; });
        const auto upperStopped = engine::Director::instance().frameCount();
        if (popup) {
            ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
            wait(5);
            ui::popupManager().RemoveAllPopup();
        }
        playOut();
        playUntil([&] { return finished.size() > before; });
        const slot::SpinTimeline& at = finished.back().at;
        const std::vector<int> sword = test::soundFrames(at, "Wild_strech.mp3");
        const std::vector<int> result = test::soundFrames(at, "win.mp3");
        ASSERT_EQ(sword.size(), 1u);
        ASSERT_FALSE(result.empty());
        ASSERT_TRUE(at.reels.back());
        // The upper set stands in the step after its last reel's last move, and each frame is a step.
        EXPECT_EQ(sword[0], *at.reels.back() + 2) << popup;
        EXPECT_EQ(result[0] - sword[0], 190) << popup;
        EXPECT_GT(engine::Director::instance().frameCount() - upperStopped, 190u);
    }
    expectBooksAgree();
}

// The upper set's stop is the last stop for a tap: one hurries the lower set that runs on under a sword only
// more than a second after it, and once the sword has reached down, in the frame after the one that ends its
// 190 frames. A tap is taken in the frame the finger lifts, two frames after it touches, before that frame's
// steps.
TEST_F(RiruZavavu, ATapHurriesTheLowerSetOnlyOnceTheSwordHasReachedDown) {
    forceWindow({{_, _, SwordTop, _, _}, {_, _, SwordMiddle, _, _}, {_, _, SwordBottom, _, _}});
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    const auto stopped = engine::Director::instance().frameCount();
    const auto tapTakenAt = [&](std::uint64_t frame) {
        step(static_cast<int>(frame - 2 - engine::Director::instance().frameCount()));
        tap(machine().m_SpinButton);
        return machine().m_IsFastSpin;
    };
    EXPECT_FALSE(tapTakenAt(stopped + 60));  // within the second
    EXPECT_FALSE(tapTakenAt(stopped + 63));
    EXPECT_FALSE(tapTakenAt(stopped + 191));
    EXPECT_TRUE(tapTakenAt(stopped + 192));
    EXPECT_TRUE(machine().m_Spinning2);
    playOut();
    expectBooksAgree();
}

// A win of one set alone, no big win, is in the balance a second and a half after the result shows.
// Each upper reel sounds its stop as it is marked stopped, 4 steps (a step every third frame) before it
// stands: 12 steps and 7 more for each reel before it from the start. The lower set sounds none.
TEST_F(RiruZavavu, EachUpperReelSoundsItsStopFourStepsBeforeItStands) {
    startSpin();
    playOut();
    playUntil([&] { return !finished.empty(); });
    const slot::SpinTimeline& at = finished.back().at;
    std::vector<int> stopSounds;
    for (int reel = 0; reel < kReels; ++reel) {
        stopSounds.push_back(3 * (12 + 7 * reel + 1 - 4));
        ASSERT_TRUE(at.reels[reel]);
        EXPECT_EQ(*at.reels[reel] - stopSounds.back(), 3 * 3) << reel;
    }
    EXPECT_EQ(test::soundFrames(at, "spin_stop.mp3"), stopSounds);
}

// A reel counts as stopped in its last step: a scatter and a full sword sound then, not some steps later.
TEST_F(RiruZavavu, TheScatterAndTheSwordSoundInTheStepTheirReelStops) {
    forceWindow({{Scatter, _, SwordTop, _, _}, {_, _, SwordMiddle, _, _}, {_, _, SwordBottom, _, _}});
    startSpin();
    playOut();
    playUntil([&] { return !finished.empty(); });
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.reels[0] && at.reels[2]);
    EXPECT_THAT(test::soundFrames(at, "scatter.mp3"), testing::ElementsAre(*at.reels[0]));
    EXPECT_THAT(test::soundFrames(at, "Wild_Appear.mp3"), testing::ElementsAre(*at.reels[2]));
}

// A scatter sounds, once for each on its reel, as the first reel stops with one, the middle one with two so
// far or the last one with three: only while three are still possible. The upper strips hold scatters on
// the first, middle and last reels alone.
TEST_F(RiruZavavu, ScattersSoundOnlyWhileThreeAreStillPossible) {
    const struct {
        std::array<int, kReels> top;
        std::vector<int> sounding;  // the reels whose stop sounds a scatter
    } cases[]{
        {{Scatter, _, _, _, _}, {0}},          {{_, _, Scatter, _, _}, {}},
        {{Scatter, _, Scatter, _, _}, {0, 2}}, {{_, _, Scatter, _, Scatter}, {}},
        {{Scatter, _, _, _, Scatter}, {0}},
    };
    for (const auto& [top, sounding] : cases) {
        forceWindow({{top[0], top[1], top[2], top[3], top[4]}, {_, _, _, _, _}, {_, _, _, _, _}});
        const std::size_t before = finished.size();
        startSpin();
        playOut();
        playUntil([&] { return finished.size() > before; });
        const slot::SpinTimeline& at = finished.back().at;
        std::vector<int> expected;
        for (const int reel : sounding) {
            ASSERT_TRUE(at.reels[reel]);
            expected.push_back(*at.reels[reel]);
        }
        EXPECT_EQ(test::soundFrames(at, "scatter.mp3"), expected) << testing::PrintToString(top);
    }
}

// Both sets stop in the step after the last reel's last move. The upper set's win sounds with the result, in
// the next frame, and again as its lines are drawn, more than 50 ms after the stop.
TEST_F(RiruZavavu, TheUpperSetsWinSoundsWithTheResultAndAgainWithItsLines) {
    forceWindow({{_, _, _, _, _}, {Knight, Knight, Knight, _, _}, {_, _, _, _, _}});
    startSpin();
    playOut();
    playUntil([&] { return !finished.empty(); });
    ASSERT_GT(machine().m_BaseWin, 0);
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown);
    const std::vector<int> sounds = test::soundFrames(at, "win.mp3");
    ASSERT_EQ(sounds.size(), 2u);
    const int stopped = *at.reels.back() + 3;
    EXPECT_EQ(sounds[0], stopped + 1);
    EXPECT_EQ(sounds[1], stopped + 4);
    EXPECT_EQ(*at.shown, stopped + 4);
}

TEST_F(RiruZavavu, TheWinOfOneSetAloneIsCreditedASecondAndAHalfAfterItsResult) {
    int checked = 0;
    for (int spin = 0; spin < 200 && checked < 2; ++spin) {
        const std::size_t before = finished.size();
        startSpin();
        playOut();
        playUntil([&] { return finished.size() > before; });
        const CRiruZavavu& m = machine();
        if ((m.m_BaseWin > 0) == (m.m_BaseWin2 > 0) || m.CheckBigHitMission(m.m_BaseWin + m.m_BaseWin2) ||
            traces.back().mode != "base")
            continue;
        const slot::SpinTimeline& at = finished.back().at;
        ASSERT_TRUE(at.credited);
        const std::vector<int> result = test::soundFrames(at, "win.mp3");
        ASSERT_FALSE(result.empty());
        EXPECT_EQ(*at.credited - result[0], 90) << spin;
        // A tap is taken more than a second after the lines show, before that.
        ASSERT_TRUE(at.free && at.shown);
        EXPECT_EQ(*at.free, *at.shown + 61) << spin;
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

// A big win of one set alone holds the next spin a second longer than the lines' display would.
TEST_F(RiruZavavu, ABigWinOfOneSetAloneHoldsTheNextSpinASecondLonger) {
    // The upper set loses: its first two reels share no symbol, and neither shows a wild or a scatter.
    const slot::Strips upper(kBaseUpper);
    const auto plain = [](int symbol) { return symbol > Scatter && symbol < Wild; };
    slot::Stops stops{};
    bool found = false;
    for (int first = 0; first < upper.length() && !found; ++first) {
        for (int second = 0; second < upper.length() && !found; ++second) {
            stops = {first, second, 0, 0, 0};
            const slot::Window window = upper.window(stops, kRows);
            found = true;
            for (int row = 0; row < kRows; ++row) {
                for (int other = 0; other < kRows; ++other)
                    found = found && plain(window[0][row]) && plain(window[1][other]) &&
                            window[0][row] != window[1][other];
            }
        }
    }
    ASSERT_TRUE(found);
    forceStops(stops);
    machine().ForceSecondSet({30, 30, 30, 30, 30});  // wilds on every line
    startSpin();
    framesUntil([&] { return machine().m_IsBigHitMission; });
    ASSERT_EQ(machine().m_BaseWin, 0);
    ASSERT_GT(machine().m_BaseWin2, 0);
    EXPECT_GE(machine().m_LastStopTime - slot::nowMs(), 900);
}

// The count starts in the frame after the one that sees the displays met, its sum is told of in the frame it
// ends, and its coins ring every second frame up to the frame after that.
TEST_F(RiruZavavu, WhenBothSetsWinTheirSumCountsUpInTheCentreAndIsPaidOnce) {
    forceWindow({{_, _, _, _, _}, {Knight, Knight, Knight, _, _}, {_, _, _, _, _}});
    forceLower(kBaseSecond, {{_, _, _, _, _}, {Dragon, Dragon, Dragon, _, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return featureCount("centre_money") == 1; });
    wait(0.5f);
    screenshot("riruzavavu-both-sets");
    // The upper win moves down a point a frame and the lower one up 8: they meet after 26 frames, the first
    // of them the frame in which the move starts.
    const float upperFrom = machine().m_WinCounter->position().y;
    framesUntil([&] { return machine().m_MoneyMoveState == 1; });
    EXPECT_EQ(framesUntil([&] { return machine().m_MoneyMoveState == 2; }), 25);
    EXPECT_FLOAT_EQ(machine().m_WinCounter->position().y, upperFrom - 26);
    framesUntil([&] { return machine().m_MoneyMoveState == 0; });
    EXPECT_EQ(machine().m_CentreShown, 0);
    EXPECT_EQ(framesUntil([&] { return machine().m_CentreShown > 0; }), 1);
    waitUntil([&] { return machine().m_CentreMoney->isVisible(); });
    wait(1);
    screenshot("riruzavavu-centre");
    const Money total = machine().m_BaseWin + machine().m_BaseWin2;
    framesUntil([&] { return machine().m_CentreMoney->value() == total; });
    EXPECT_TRUE(isCredited());  // as the count ends
    playOut();
    expectBooksAgree();
    EXPECT_GE(machine().m_BaseWin, 30 * lineBet());
    EXPECT_GE(machine().m_BaseWin2, 10 * lineBet());
    EXPECT_EQ(machine().m_CentreMoney->value(), total);
    EXPECT_EQ(traces.back().lineWin, total);
    EXPECT_EQ(account().won, total);
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.credited);
    EXPECT_EQ(soundFrames(at, "Money_Plus.mp3"), std::vector{*at.credited});
    const std::vector<int> coins = soundFrames(at, "CenterCoinUp.mp3");
    ASSERT_GE(coins.size(), 2u);
    // The displays meet in the centre's 100th frame from the result, and the count's first frame follows.
    ASSERT_FALSE(soundFrames(at, "win.mp3").empty());
    EXPECT_EQ(coins.front(), soundFrames(at, "win.mp3")[0] + 99 + 2);
    for (std::size_t i = 1; i < coins.size(); ++i) EXPECT_EQ(coins[i] - coins[i - 1], 2);
    EXPECT_THAT(coins.back(), testing::AnyOf(*at.credited, *at.credited + 1));
}

// Without a spin to follow, the centre's sum stays on show for 1500 seconds after it is told of.
TEST_F(RiruZavavu, TheCentresSumStandsFor1500Seconds) {
    forceWindow({{_, _, _, _, _}, {Knight, Knight, Knight, _, _}, {_, _, _, _, _}});
    forceLower(kBaseSecond, {{_, _, _, _, _}, {Dragon, Dragon, Dragon, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_CentreMoney->isVisible(); });
    const Money total = machine().m_BaseWin + machine().m_BaseWin2;
    framesUntil([&] { return machine().m_CentreMoney->value() == total; });
    wait(1499.9f);
    EXPECT_TRUE(machine().m_CentreMoney->isVisible());
    wait(0.2f);
    EXPECT_FALSE(machine().m_CentreMoney->isVisible());
    playOut();
}

// A big sum's popup is called on the frame its count ends, and the sum's own sound comes in that frame too,
// beneath the popup: the next spin's second of rest runs from there, not from the popup's close.
TEST_F(RiruZavavu, ABigSumInTheCentreCallsItsPopupAsItsCountEnds) {
    forceWindow({{_, _, _, _, _}, {Knight, Knight, Knight, _, _}, {_, _, _, _, _}});
    machine().ForceSecondSet({30, 30, 30, 0, 0});
    startSpin();
    waitUntil([&] { return featureCount("centre_money") == 1; });
    const Money total = machine().m_BaseWin + machine().m_BaseWin2;
    ASSERT_TRUE(machine().CheckBigHitMission(total));
    int sounded = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("Money_Plus.mp3")) ++sounded;
    });
    framesUntil([&] { return machine().m_CentreMoney->value() == total; });
    EXPECT_TRUE(machine().m_IsBigHitMission);
    EXPECT_EQ(sounded, 1);
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 20));
    wait(5);
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    EXPECT_LE(framesUntil([&] { return machine().IsAtRest(); }), 2);
    playOut();
    engine::Audio::instance().setListener({});
    EXPECT_EQ(sounded, 1);
    expectBooksAgree();
}

// The win of the lines is credited beside the jackpot, though only the jackpot's popup shows.
TEST_F(RiruZavavu, AJackpotAndABigLineWinAreBothCredited) {
    forceStops({});
    machine().ForceSecondSet({30, 30, 30, 30, 30});  // wilds on every line
    startSpin();
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    playOut();
    wait(10);
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(machine().m_BaseWin2, 25 * 1000 * lineBet());
    EXPECT_TRUE(machine().CheckBigHitMission(traces.back().lineWin));
    EXPECT_EQ(account().won, traces.back().lineWin + jackpot);
}

// A popup holds only the upper set: the lower one runs on and stops on its own strips beneath it, and both
// are scored together once the upper set has stopped after the popup.
TEST_F(RiruZavavu, APopupHoldsTheUpperSetWhileTheLowerRunsOn) {
    forceLower(kBaseSecond, {{_, _, _, _, _}, {Dragon, Dragon, Dragon, _, _}, {_, _, _, _, _}});
    startSpin();
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const slot::Stops upper = machine().m_ReelPos;
    const int steps = machine().m_StepsLeft;
    wait(5);
    EXPECT_EQ(machine().m_ReelPos, upper);
    EXPECT_EQ(machine().m_StepsLeft, steps);
    EXPECT_FALSE(machine().m_Spinning2);
    EXPECT_EQ(machine().m_Reels2.m_StepsLeft, 0);
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ((machine().m_Window2[{reel, 1}]), Dragon) << reel;
    EXPECT_TRUE(traces.empty());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces.back().window, bothSets(machine().m_Window, machine().m_Window2));
    EXPECT_GE(machine().m_BaseWin2, 10 * lineBet());
}

// The result and its show are the machine's own frames: a popup opened as the sets are scored holds neither,
// and the centre's sum is in the balance as soon as without it.
TEST_F(RiruZavavu, TheResultAndItsShowGoOnUnderAPopup) {
    std::vector<int> framesToCredit;
    for (const bool popup : {false, true}) {
        forceWindow({{_, _, _, _, _}, {Knight, Knight, Knight, _, _}, {_, _, _, _, _}});
        forceLower(kBaseSecond, {{_, _, _, _, _}, {Dragon, Dragon, Dragon, _, _}, {_, _, _, _, _}});
        const std::size_t before = traces.size();
        startSpin();
        framesUntil([&] { return traces.size() > before; });
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        framesToCredit.push_back(framesUntil([&] { return isCredited(); }));
        EXPECT_EQ(machine().CheckPopupList(), popup);
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    EXPECT_EQ(framesToCredit[1], framesToCredit[0]);
    EXPECT_GT(framesToCredit[0], 200);
    expectBooksAgree();
}

// Only the wait before the scatters' show stops for a popup: the show's 1.5 s, the intro, the 11 frames to
// the wheels' covers and the 121 to the free spins keep their frames beneath one.
TEST_F(RiruZavavu, APopupHoldsNoneOfTheFreeSpinsOpeningFromTheScattersShow) {
    std::vector<std::array<int, 3>> frames;  // to the intro, to its end, to the free spins
    for (const bool popup : {false, true}) {
        forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
        machine().ForceSecondSet({});
        startSpin();
        const auto bonusMusic = [] { return core::sound().GetBGMPath().ends_with("/bonus_bg.mp3"); };
        for (int frame = 0; !bonusMusic() && frame < 3000; ++frame) step();
        std::array<int, 3> at{};
        const auto opening = [&] {
            at[0] = framesUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
            at[1] = at[0] + framesUntil([&] { return machine().CurrentFeature() != "bonus_intro"; });
            at[2] = at[1] + framesUntil([&] { return machine().m_FreeSpinMode; });
        };
        popup ? playUnderAPopup(opening) : opening();
        frames.push_back(at);
        playOut();
        expectBooksAgree();
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[0][0], 91);
    EXPECT_EQ(frames[0][2] - frames[0][1], 11 + 121);
}

// The intro goes as its end notice reaches the machine, a frame after it went out, not in the frame that
// posts it.
TEST_F(RiruZavavu, TheIntrosEndNoticeEndsItAFrameAfterItWentOut) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
    machine().ForceSecondSet({});
    startSpin();
    playUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
    const CAniFileObserver* intro = find<CAniFileObserver>();
    ASSERT_NE(intro, nullptr);
    framesUntil([&] { return intro->hasEnded(); });
    ASSERT_TRUE(intro->hasEnded());
    EXPECT_EQ(machine().CurrentFeature(), "bonus_intro") << "as the notice goes out";
    EXPECT_TRUE(intro->isVisible());
    step();
    EXPECT_NE(machine().CurrentFeature(), "bonus_intro") << "a frame later";
    EXPECT_FALSE(intro->isVisible());
    playOut();
}

TEST_F(RiruZavavu, ThreeScattersGiveSevenFreeSpinsWhoseWheelsMultiplyEachSet) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
    machine().ForceSecondSet({});
    forceWindow({{_, _, _, _, _}, {Knight, Knight, Knight, _, _}, {_, _, _, _, _}});
    forceLower(kFreeSpinSecond, {{_, _, _, _, _}, {Dragon, Dragon, Dragon, _, _}, {_, _, _, _, _}});
    tap(machine().m_AutoButton);
    // The controls lock and auto-play goes off with the result, in the frame after the score.
    framesUntil([&] { return !traces.empty(); });
    EXPECT_FALSE(machine().m_ControlsLocked);
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_EQ(framesUntil([&] { return machine().m_ControlsLocked; }), 1);
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    EXPECT_FALSE(machine().m_IsAuto);
    waitUntil([&] { return featureCount("scatter_bonus") == 1; });
    wait(1);
    screenshot("riruzavavu-scatters");
    waitUntil([&] { return featureCount("bonus_intro") == 1; });
    wait(1);
    screenshot("riruzavavu-intro");
    expectIntroAt({480, 310});
    EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, 7);  // as the intro says, before the spins begin
    playUntil([&] { return machine().m_FreeSpinMode; });
    wait(0.5f);
    screenshot("riruzavavu-wheels-open");
    playUntil([&] { return traces.size() == 2; });
    const int multi1 = machine().m_WheelMulti1;
    const int multi2 = machine().m_WheelMulti2;
    const Money base1 = machine().m_BaseWin;
    const Money base2 = machine().m_BaseWin2;
    waitUntil([&] { return featureCount("wheels") == 1; });
    wait(0.5f);
    screenshot("riruzavavu-wheel-multiplier");
    // Both pumps end; the next frame begins by seeing so, and the displays move 70 frames into the centre's
    // wait.
    framesUntil([&] { return machine().m_PumpsDone >= 2; });
    EXPECT_EQ(framesUntil([&] { return machine().m_MoneyMoveState == 1; }), 69);
    playUntil([&] { return featureCount("centre_money") == 1; });
    wait(3);
    screenshot("riruzavavu-free-spin-centre");
    EXPECT_GE(multi1, 2);
    EXPECT_LE(multi2, 5);
    EXPECT_EQ(traces[1].lineWin, base1 * multi1 + base2 * multi2);
    playUntil([&] { return !machine().m_FreeSpinMode; });
    wait(1);
    screenshot("riruzavavu-outro");
    const Money pot = machine().m_BonusPot;
    playUntil([&] { return findNode("congratulations.png") != nullptr; });
    expectPictureAt("congratulations.png", {480, 310});
    playUntil([&] { return machine().m_SpinsPaidFor == 2; });
    ASSERT_EQ(traces.size(), 8u);  // and the next paid spin has started
    Money freeSpinWins = 0;
    for (const slot::SpinTrace& trace : std::span(traces).subspan(1, kFreeSpins)) {
        EXPECT_EQ(trace.window.count(Scatter), 0);
        freeSpinWins += trace.lineWin;
    }
    EXPECT_EQ(pot, freeSpinWins);
    EXPECT_TRUE(machine().m_IsAuto);
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
    Money won = 0;
    for (const slot::SpinTrace& trace : traces) won += trace.lineWin;
    EXPECT_EQ(account().won, won);
}

// A free spin sets off from the last one's upper window stopped and faded, until its running reels are drawn.
TEST_F(RiruZavavu, AFreeSpinSetsOffFromTheUpperWindowFaded) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
    machine().ForceSecondSet({});
    startSpin();
    // The wheels are drawn as the free spin starts, and its reels run from the next frame.
    framesUntil([&] { return machine().m_FreeSpinMode; });
    framesUntil([&] { return machine().m_WheelMulti1 > 0; });
    ASSERT_GT(machine().m_WheelMulti1, 0);
    int icons = 0;
    for (const auto& node : machine().m_IconLayer->children()) {
        if (!node->isVisible()) continue;
        ++icons;
        EXPECT_EQ(node->opacity(), CRiruZavavu::kFaded);
    }
    EXPECT_GT(icons, 0);
    playOut();
}

// Each pump's payout effect, and the centre's plus effect, play over the display that they light up.
TEST_F(RiruZavavu, ThePumpsAndTheCentreLightTheirDisplaysFromAbove) {
    // An effect stands about its display's digits.
    const auto effectOver = [](const CVMMoneyObject& display) {
        const engine::Vec2 digits = CWinPlate::digitsOf(display).center();
        for (const auto& node : display.parent()->children()) {
            const auto* effect = dynamic_cast<const CSlotIcon*>(node.get());
            if (effect && effect->boundingBox().contains(digits)) return effect->zOrder() > display.zOrder();
        }
        return false;
    };
    playToAFreeSpinThatBothSetsWin();
    ASSERT_TRUE(machine().m_FreeSpinMode);
    waitUntil([&] { return featureCount("multiplier") == 1; });
    EXPECT_TRUE(effectOver(*machine().m_WinCounter));
    waitUntil([&] { return featureCount("multiplier") == 2; });
    EXPECT_TRUE(effectOver(*machine().m_WinMoney2));
    waitUntil([&] { return machine().m_CentreMoney->isVisible(); });
    EXPECT_TRUE(effectOver(*machine().m_CentreMoney));
    playUntil([&] { return machine().m_SpinsPaidFor == 2; });
    tap(machine().m_AutoButton);
    playOut();
}

// When both sets win a free spin, the lower set's extra follows the upper one's by 61 frames. Each display
// starts to swell 0.7 s after its multiplier's 30th frame, in the frame after that timer's (8 frames before
// its extra is handed over), and stands at its full 1.5 two frames after the handover: in single precision
// its tenth step of 0.05 falls just short of it.
TEST_F(RiruZavavu, TheLowerSetsMultiplierFollowsTheUpperOnesBy61Frames) {
    playToAFreeSpinThatBothSetsWin();
    ASSERT_TRUE(machine().m_FreeSpinMode);
    ASSERT_GT(machine().m_MultiWin, 0);
    ASSERT_GT(machine().m_MultiWin2, 0);
    const CVMMoneyObject* displays[]{machine().m_WinCounter, machine().m_WinMoney2};
    std::array<int, 2> swells{};
    std::array<int, 2> handovers{};
    std::array<int, 2> full{};
    for (int frame = 1; featureCount("multiplier") < 2 || full[1] == 0; ++frame) {
        ASSERT_LT(frame, 600);
        const int before = featureCount("multiplier");
        step();
        if (featureCount("multiplier") > before) handovers[before] = frame;
        for (int set = 0; set < 2; ++set) {
            const float scale = displays[set]->scale();
            if (swells[set] == 0 && scale > 1) swells[set] = frame;
            if (full[set] == 0 && scale >= 1.5f) full[set] = frame;
        }
    }
    EXPECT_EQ(handovers[1] - handovers[0], 61);
    for (int set = 0; set < 2; ++set) {
        EXPECT_EQ(handovers[set] - swells[set], 8) << set;
        EXPECT_EQ(full[set] - handovers[set], 2) << set;
    }
    const std::size_t over = finished.size();
    playUntil([&] { return finished.size() > over; });
    const std::vector<int> pumps = test::soundFrames(finished.back().at, "runMulti.mp3");
    ASSERT_EQ(pumps.size(), 2u);
    EXPECT_EQ(pumps[1] - pumps[0], 61);
    playUntil([&] { return machine().m_SpinsPaidFor == 2; });
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

// The two money pumps pace themselves by the last step of either: where the upper one's count is still on
// as the lower one's extra comes, the lower display takes its first step in the frame after the upper's last.
TEST_F(RiruZavavu, TheLowerMoneyPumpWaitsForAFrameThatTheUpperOneTakesNoStepIn) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
    machine().ForceSecondSet({});
    forceWindow({{Knight, Knight, Knight, Knight, Knight},
                 {Knight, Knight, Knight, Knight, Knight},
                 {Knight, Knight, Knight, Knight, _}});
    forceLower(kFreeSpinSecond, {{_, _, _, _, _}, {Dragon, Dragon, Dragon, _, _}, {_, _, _, _, _}});
    tap(machine().m_AutoButton);
    playUntil([&] { return traces.size() == 2; });
    ASSERT_TRUE(machine().m_FreeSpinMode);
    const CRiruZavavu& m = machine();
    const Money upper = m.m_BaseWin + m.m_MultiWin;
    framesUntil([&] { return m.m_CountUp.running(); });
    int upperLast = 0;
    int lowerFirst = 0;
    for (int frame = 1; m.m_WinMoney2->value() == m.m_BaseWin2 && frame < 600; ++frame) {
        const Money before = m.m_WinCounter->value();
        step();
        if (m.m_WinCounter->value() != before) upperLast = frame;
        if (m.m_WinMoney2->value() != m.m_BaseWin2) lowerFirst = frame;
    }
    ASSERT_EQ(m.m_WinCounter->value(), upper);
    EXPECT_EQ(lowerFirst, upperLast + 1);
    playUntil([&] { return machine().m_SpinsPaidFor == 2; });
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

// The free spins' end waits its 3 s after the last stop for no popup; from there to the base game's return
// all runs on beneath one, frame by frame: the end's sound a frame after its start, the picture 50 frames
// after the frame after that, and its 6 s, 0.9 s fade and 1.5 s more from the frame after it came.
TEST_F(RiruZavavu, APopupHoldsOnlyTheWaitBeforeTheFreeSpinsEnd) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
    machine().ForceSecondSet({});
    tap(machine().m_AutoButton);
    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    ASSERT_TRUE(machine().m_FreeSpinMode);
    underAPopup(6, [&] { EXPECT_TRUE(machine().m_FreeSpinMode); });
    EXPECT_LE(framesUntil([&] { return !machine().m_FreeSpinMode; }), 2);
    EXPECT_EQ(framesUntil([&] { return !machine().m_ControlsLocked; }, true), 2 + 50 + 1 + 60 * 8.4);
    playUntil([&] { return machine().m_SpinsPaidFor == 2; });
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

// A pot that is a big win holds the closing picture back 300 frames longer: 350 from the frame after the
// end's sound rather than 50, the pot in the win counter from the frame after the sound.
TEST_F(RiruZavavu, ABigPotHoldsTheClosingPictureBackLonger) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
    machine().ForceSecondSet({});
    forceWindow(
        {{Knight, Knight, Knight, _, _}, {Knight, Knight, Knight, _, _}, {Knight, Knight, Knight, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    framesUntil([&] { return !machine().m_FreeSpinMode; });
    ASSERT_TRUE(machine().CheckBigHitMissionForBonus(machine().m_BonusPot));
    EXPECT_EQ(framesUntil([&] { return machine().m_WinCounter->isVisible(); }), 2);
    EXPECT_EQ(machine().m_WinCounter->value(), machine().m_BonusPot);
    EXPECT_EQ(framesUntil([&] { return findNode("congratulations.png") != nullptr; }), 350);
    playOut();
    expectBooksAgree();
}

// In free spins a set's multiplied win is pumped in: the balance shows it as the pump ends, and the next free
// spin starts a second and a half later (auto-play's two seconds, less half a second). The wheels' count
// arms the lines and starts the multiplier's 80 frames, both taken up in the next frame: the lines come
// without the win's sound again, as the multiplier is on its way, and the pump's first step follows the
// frame that hands the extra over.
TEST_F(RiruZavavu, TheNextFreeSpinStartsASecondAndAHalfAfterTheMultiplierPump) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
    machine().ForceSecondSet({});
    forceWindow({{_, _, _, _, _}, {Queen, Queen, Queen, _, _}, {_, _, _, _, _}});
    tap(machine().m_AutoButton);
    playUntil([&] { return traces.size() == 2; });
    ASSERT_TRUE(machine().m_FreeSpinMode);
    ASSERT_GT(machine().m_MultiWin, 0);
    ASSERT_EQ(machine().m_BaseWin2, 0);
    ASSERT_FALSE(machine().CheckBigHitMission(traces.back().lineWin));
    framesUntil([&] { return machine().m_CountUp.running(); });
    EXPECT_EQ(machine().m_WinCounter->value(), machine().m_BaseWin);
    EXPECT_EQ(framesUntil([&] { return machine().m_WinCounter->value() > machine().m_BaseWin; }), 1);
    framesUntil([&] { return machine().m_WinCounter->value() == traces.back().lineWin; });
    EXPECT_TRUE(isCredited());
    const std::size_t over = finished.size();
    // The pump's end is half a second after the last stop: the next spin comes on the first frame more than
    // the two seconds of auto-play's delay after that.
    EXPECT_EQ(framesUntil([&] { return finished.size() > over; }), 91);
    // The result of a free spin follows 50 frames after both sets stopped; the wheels' sign a second after
    // it, their count starting in the frame after the sign's, its sound on the count of 5, and its end 70
    // frames after the sign.
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_EQ(test::soundFrames(at, "win.mp3").size(), 1u);
    const int result = test::soundFrames(at, "win.mp3")[0];
    EXPECT_EQ(result, *at.reels.back() + 3 + 50);
    EXPECT_EQ(test::soundFrames(at, "CircleMultiAppear.mp3"), std::vector{result + 60 + 4});
    EXPECT_EQ(at.shown, std::optional(result + 60 + 70 + 1));
    EXPECT_EQ(test::soundFrames(at, "runMulti.mp3"), std::vector{result + 60 + 70 + 80});
    playUntil([&] { return machine().m_SpinsPaidFor == 2; });
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

// A big win of one set in free spins is shared as its pump ends, and the next free spin rests from half a
// second before then, with no further second added for the big win.
TEST_F(RiruZavavu, ABigFreeSpinWinOfOneSetRestsFromItsPumpsEnd) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
    machine().ForceSecondSet({});
    forceWindow(
        {{Knight, Knight, Knight, _, _}, {Knight, Knight, Knight, _, _}, {Knight, Knight, Knight, _, _}});
    tap(machine().m_AutoButton);
    playUntil([&] { return traces.size() == 2; });
    ASSERT_TRUE(machine().m_FreeSpinMode);
    ASSERT_EQ(machine().m_BaseWin2, 0);
    framesUntil([&] { return machine().m_IsBigHitMission; });
    EXPECT_NEAR(slot::nowMs() - machine().m_LastStopTime, 500, 17);
    playUntil([&] { return machine().m_SpinsPaidFor == 2; });
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

// The scatters' show waits more than two seconds from the end of the win's show, and the intro more than a
// second and a half after it; a big win's popup held longer than that takes up the first wait.
TEST_F(RiruZavavu, TheBonusWaitsTwoSecondsFromTheWinsShowAlsoUnderABigWinsPopup) {
    struct Case {
        slot::Stops lower;
        bool big;
        int framesToIntro;  // from the win's show, or from the popup's close
    };
    for (const Case& c : {Case{{30, 30, 30, 0, 0}, true, 92}, Case{{}, false, 212}}) {
        forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
        if (c.big) {
            machine().ForceSecondSet(c.lower);
        } else {
            forceLower(kBaseSecond, {{_, _, _, _, _}, {Dragon, Dragon, Dragon, _, _}, {_, _, _, _, _}});
        }
        startSpin();
        if (c.big) {
            ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 20));
            wait(5);
            playUntil([] { return !ui::popupManager().IsExistPopup(); });
        } else {
            framesUntil([&] { return machine().m_WinMoney2->isVisible(); });
        }
        const int intros = featureCount("bonus_intro");
        EXPECT_NEAR(framesUntil([&] { return featureCount("bonus_intro") > intros; }), c.framesToIntro,
                    c.big ? 2 : 0)
            << c.big;
        playUntil([&] { return machine().m_FreeSpinMode; });
        playUntil([&] { return !machine().m_FreeSpinMode; });
        playOut();
    }
    expectBooksAgree();
}

// Auto-play, held off through the free spins, is the player's again as they end: switched off during them,
// it comes back and plays on until its button stops it.
TEST_F(RiruZavavu, AutoPlayComesBackAsTheFreeSpinsEnd) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
    const std::vector<slot::SpinTimeline> timelines = autoPlayTimelines(2);
    ASSERT_EQ(timelines.size(), 2u);
    EXPECT_EQ(traces[1].mode, "free_spins");
    EXPECT_GT(traces.size(), 1 + kFreeSpins) << "a paid spin under auto-play after the free spins";
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_TRUE(machine().IsAtRest());
    expectBooksAgree();
}

// The end of the free spins brightens the upper set alone: the lower set stands as the last free spin left
// it, its losers faded beside its win, until the base game's reels come back 2 s into the closing picture.
TEST_F(RiruZavavu, TheLowerSetStandsAsTheLastFreeSpinLeftItUntilTheBaseGamesReelsComeBack) {
    forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}});
    machine().ForceSecondSet({});
    tap(machine().m_AutoButton);
    playUntil([&] { return traces.size() == kFreeSpins; });
    // The last free spin: the upper set wins nothing, the lower one a line.
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    forceLower(kFreeSpinSecond, {{_, _, _, _, _}, {Dragon, Dragon, Dragon, _, _}, {_, _, _, _, _}});
    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    ASSERT_GT(machine().m_BaseWin2, 0);
    const engine::Vec2 lowerAt = machine().m_Layout.box("window2").origin();
    const auto lowerOpacities = [&] {
        std::multiset<int> opacities;
        for (const auto& node : machine().m_MachineLayer->children()) {
            if (!dynamic_cast<engine::ClipRectNode*>(node.get()) || node->position() != lowerAt) continue;
            for (const auto& icon : node->children()) {
                if (icon->isVisible()) opacities.insert(icon->opacity());
            }
        }
        return opacities;
    };
    playUntil([&] { return !machine().m_FreeSpinMode; });
    const std::multiset<int> shown = lowerOpacities();
    EXPECT_GT(shown.count(CRiruZavavu::kFaded), 0u);
    // Through the end and the closing picture's first 2 s, until the base game's reels are drawn.
    int frames = 0;
    for (; lowerOpacities() == shown && frames < 600; ++frames) step();
    EXPECT_EQ(frames, 2 + 50 + 1 + 2 * engine::kFramesPerSecond);
    EXPECT_EQ(lowerOpacities().count(CRiruZavavu::kFaded), 0u);
    EXPECT_EQ(machine().m_Window2, slot::Strips(kInitialSecond).window({}, kRows));
    playUntil([&] { return machine().m_SpinsPaidFor == 2; });
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

TEST_F(RiruZavavu, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    screenshot("riruzavavu-paytable-back");
}

}  // namespace
}  // namespace riruzavavu
