#include <gmock/gmock.h>

#include <set>

#include "engine/animation.h"
#include "engine/files.h"
#include "engine/texture.h"
#include "tests/support/machine/machine.h"
#include "titles/dezoredur/machine.h"
#include "ui/popup_manager.h"

namespace dezoredur {
namespace {

class Dezoredur : public test::Machine<CDezorEdur, title> {
protected:
    // What the window's lines pay at the bet, times the bonus wilds' sum from two on.
    Money winOf(const slot::Window& window) const {
        const Money lines =
            slot::evaluateLines(window, kLines, kLineRules, Pays{}).total() * machine().m_LineBet;
        const int sum = window.count(BonusWildX1) + 2 * window.count(BonusWildX2);
        return slot::AllWins{.lines = lines, .multiplier = sum}.total();
    }

    // Base stops whose window shows a quarterback on the first reel, no running back beside it, and pays
    // nothing.
    static slot::Stops losingQuarterbackStops() {
        const slot::Strips strips(kBaseStrips);
        for (int b = 0; b < kStripLength; ++b) {
            for (int c = 0; c < kStripLength; c += 3) {
                const slot::Stops stops{29, b, c, (b + 17) % kStripLength, (c + 5) % kStripLength};
                const slot::Window window = strips.window(stops, kRows);
                if (pitchoutRow(window) >= 0 || window.count(Scatter) > 0) continue;
                if (slot::evaluateLines(window, kLines, kLineRules, Pays{}).total() == 0) return stops;
            }
        }
        throw std::logic_error("no such stops");
    }

    // Free-spin stops that win nothing and hold no bonus wild.
    static slot::Stops losingFreeSpinStops() {
        const slot::Strips strips(kFreeSpinStrips);
        for (int a = 0; a < kStripLength; ++a) {
            for (int b = 0; b < kStripLength; ++b) {
                const slot::Stops stops{a, b, (a + 13) % kStripLength, (b + 7) % kStripLength, 25};
                const slot::Window window = strips.window(stops, kRows);
                if (window.count(BonusWild) > 0 || quarterbackRow(window) >= 0) continue;
                if (slot::evaluateLines(window, kLines, kLineRules, Pays{}).total() == 0) return stops;
            }
        }
        throw std::logic_error("no such stops");
    }

    void forceScatters() {
        forceWindow({{Scatter, _, Scatter, _, Scatter}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    }

    // Into the free spins: the first `winning` spins hold two bonus wilds beside a line win, the rest lose.
    void enterFreeSpinsWithBonusWilds(int winning) {
        forceScatters();
        startSpin();
        playUntil([&] { return machine().m_InBonus; });
        for (int spin = 0; spin < winning; ++spin)
            forceWindow(
                {{_, _, _, _, _}, {Low5, BonusWild, Low5, BonusWild, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        for (int spin = winning; spin < kFreeSpinAward; ++spin) forceStops(losingFreeSpinStops());
    }

    static constexpr int _ = test::MachineStage::_;
};

// The bet digits stand inside their boxes, clear of the captions over them, at every bet of the top room:
// its bets are in thousands and millions, as 20K and 40M.
class DezoredurTopRoom : public test::Machine<CDezorEdur, title> {
protected:
    void SetUp() override { enter(title(), 37); }
};

TEST_F(DezoredurTopRoom, TheBetDigitsStandInTheirBoxes) {
    ASSERT_EQ(machine().m_BetLevel, slot::kTopBetLevel);
    for (const int multiple : slot::kTopLevelBetSteps) {
        ASSERT_TRUE(machine().SetLineBet(machine().m_RoomBaseBet * multiple));
        for (const auto& [counter, box] :
             {std::pair{machine().m_BetCounter, "lineBet"}, {machine().m_TotalBetCounter, "totalBet"}}) {
            const engine::Rect place = machine().m_Layout.box(box);
            ASSERT_FALSE(counter->children().empty());
            for (const auto& digit : counter->children()) {
                const engine::Rect drawn = digit->worldBoundingBox();
                EXPECT_TRUE(place.contains(drawn.origin()) && place.contains({drawn.maxX(), drawn.maxY()}))
                    << box << " at " << multiple << " base bets";
            }
        }
    }
    // 48M, and 1,000K at a line bet of a million: each unit in its own picture.
    const auto shows = [](const CVMMoneyObject* counter, const char* unit) {
        const auto* glyph = static_cast<const engine::Sprite*>(counter->children().back().get());
        const engine::SpriteFrame* wanted = engine::SpriteFrameCache::instance().find(unit);
        return wanted && glyph->frame()->rect() == wanted->rect();
    };
    EXPECT_EQ(machine().m_TotalBetCounter->children().size(), 3u);
    EXPECT_TRUE(shows(machine().m_TotalBetCounter, "bet_num_million.png"));
    ASSERT_TRUE(machine().SetLineBet(1'000'000));
    EXPECT_TRUE(shows(machine().m_BetCounter, "bet_num_kilo.png"));
    wait(0.1f);
    screenshot("dezoredur-top-bet");
}

// However long the jackpot, its digits stay between the plate's caption and its stars.
TEST_F(Dezoredur, TheJackpotDigitsStayBetweenTheCaptionAndTheStars) {
    const engine::Rect plate = machine().m_Layout.box("jackpot");
    for (const Money jackpot : {Money{100'000'000}, Money{987'654'321'000}}) {
        machine().m_Jackpot = jackpot;
        ASSERT_TRUE(machine().SetLineBet(machine().m_RoomBaseBet * 5));
        ASSERT_GT(machine().m_JackpotWinnable, jackpot / 2);
        for (const auto& digit : machine().m_JackpotCounter->children()) {
            const engine::Rect drawn = digit->worldBoundingBox();
            EXPECT_GE(drawn.x, plate.x + 76) << jackpot;
            EXPECT_LE(drawn.maxX(), plate.maxX() - 69) << jackpot;
        }
    }
    wait(0.1f);
    screenshot("dezoredur-long-jackpot");
}

// The jackpot's plate stands over the pay table's button, clear of it and of the reels, its digits on it.
TEST_F(Dezoredur, TheJackpotPlateStandsClearOfThePayTableButton) {
    const engine::Rect plate = machine().m_Layout.box("jackpot");
    EXPECT_GE(plate.y, machine().m_PayTableButton->worldBoundingBox().maxY());
    EXPECT_LE(plate.maxY(), machine().m_Layout.window.y);
    ASSERT_FALSE(machine().m_JackpotCounter->children().empty());
    for (const auto& digit : machine().m_JackpotCounter->children()) {
        const engine::Rect drawn = digit->worldBoundingBox();
        EXPECT_GE(drawn.y, plate.y);
        EXPECT_LE(drawn.maxY(), plate.maxY());
    }
}

TEST_F(Dezoredur, TheMachineOpensOnItsSampleAndPaysItsLines) {
    screenshot("dezoredur-base");
    EXPECT_EQ(machine().m_Window, slot::Strips(kSampleStrips).window({}, kRows));
    forceWindow({{_, _, _, _, _}, {Middle1, Middle1, Middle1, Low5, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    const Money won = spin();
    EXPECT_GE(won, 9 * machine().m_LineBet);
    EXPECT_EQ(won, winOf(traces.back().window));
    screenshot("dezoredur-line-win");
    // The won lines cross the hit frames of the cells that won them.
    int frames = 0;
    for (const auto& frame : machine().m_EffectLayer->children()) {
        if (!frame->isVisible()) continue;
        ++frames;
        EXPECT_LT(drawnAt(*frame), drawnAt(*machine().m_WinLineDrawer));
    }
    EXPECT_GT(frames, 0);
}

// On a machine of the jackpot party four jackpot symbols from the first reel win the jackpot as well, and
// their line keeps its pay of four; elsewhere they only pay it.
TEST_F(Dezoredur, OnAPartyMachineFourJackpotSymbolsWinTheJackpotAndKeepTheirPay) {
    const slot::Window window = slot::Window::fromRows({{Low1, Low2, Low3, Low4, Low5},
                                                        {Low2, Low3, Low4, Low5, Low1},
                                                        {Low3, Low4, Low5, Low1, Low2},
                                                        {Jackpot, Jackpot, Jackpot, Jackpot, Middle1}});
    Money pays[2]{};
    for (const bool party : {false, true}) {
        machine().m_IsPartyMachine = party;
        machine().m_Window = window;
        pays[party] = machine().CalculatePayout(false);
        EXPECT_EQ(machine().m_IsJackpotWin, party);
        EXPECT_THAT(machine().m_WinLines, testing::Contains(3)) << party;  // the bottom row's line
    }
    EXPECT_EQ(pays[true], pays[false]);
    EXPECT_GE(pays[false], 400 * machine().m_LineBet);
    machine().m_IsPartyMachine = false;
}

// A won line runs from the reel area's left edge through the middles of the reels to its right edge, at the
// middle of its row on each reel; lines that share a row lie on one another.
TEST_F(Dezoredur, TheWonLinesRunThroughTheMiddlesOfTheirRowsFromEdgeToEdge) {
    constexpr float kX[]{102, 179, 332, 485, 638, 791, 860};
    constexpr float kYFromTop[]{496, 377, 258, 139};
    for (int line = 0; line < std::ssize(kLines); ++line) {
        const slot::LinePath& path = machine().m_WinLineDrawer->path(line);
        for (int point = 0; point < std::ssize(path); ++point) {
            const int reel = std::clamp(point - 1, 0, kReels - 1);
            const engine::Vec2 expected{kX[point], kYFromTop[kRows - 1 - kLines[line][reel]]};
            EXPECT_EQ(path[point], expected) << "line " << line + 1 << ", point " << point;
        }
    }
}

// The steering's check answers with the first line that pays, not with what all the lines would pay, and
// records nothing.
TEST_F(Dezoredur, TheSteeringsCheckAnswersWithTheFirstLineThatPays) {
    // The top row pays a short run of the first high symbol; the rows below it pay more.
    machine().m_Window = slot::Window::fromRows({{Logo, Logo, Logo, Low5, Low4},
                                                 {Logo, Logo, Logo, Logo, Logo},
                                                 {Logo, Logo, Logo, Logo, Logo},
                                                 {Logo, Logo, Logo, Logo, Logo}});
    const slot::LineWins wins = slot::evaluateLines(machine().m_Window, kLines, kLineRules, Pays{});
    const auto first = std::ranges::find_if(wins, [](const slot::LineWin& win) { return win.pay > 0; });
    ASSERT_NE(first, wins.end());
    ASSERT_LT(first->pay, wins.total());
    machine().m_HitList.clear();
    EXPECT_EQ(machine().CalculatePayout(true), first->pay * machine().m_LineBet);
    EXPECT_TRUE(machine().m_HitList.empty());
}

// Winning symbols loop their win animation at a tenth of a second a picture.
TEST_F(Dezoredur, ASymbolForAWinningCellLoopsItsWinAnimation) {
    expectWinningSymbolsLoop({Jackpot, Scatter, Logo, BallWild});
}

// At rest a winning wild goes on looping its win animation at a tenth of a second a picture.
TEST_F(Dezoredur, AWinningWildLoopsItsWinAnimationAtRest) {
    forceWindow({{_, _, _, _, _}, {Middle1, BallWild, Middle1, Low5, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const CSlotIcon* wild = nullptr;
    for (int reel = 0; reel < kReels && !wild; ++reel) {
        for (int row = 0; row < kRows && !wild; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            if (icon && icon->m_Id == BallWild && machine().IsHit({reel, row})) wild = icon;
        }
    }
    ASSERT_NE(wild, nullptr);
    step();
    const engine::SpriteFrame* shown = wild->frame();
    int frames = 0;
    for (; wild->frame() == shown && frames < 60; ++frames) step();
    shown = wild->frame();
    frames = 0;
    for (; wild->frame() == shown && frames < 60; ++frames) step();
    EXPECT_EQ(frames, CSlotIcon::kLoopFrame * engine::kFramesPerSecond);
    playOut();
}

// A jackpot symbol stands over its neighbours while the reels run, and stays there at rest though it won
// nothing.
TEST_F(Dezoredur, JackpotSymbolsPassOverTheirNeighboursWhileTheReelsRun) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Jackpot) > 0 && w.count(Scatter) == 0 && pitchoutRow(w) < 0 &&
                   slot::evaluateLines(w, kLines, kLineRules, Pays{}).total() == 0;
        },
        kRows);
    const auto jackpots = [&] {
        std::vector<int> depths;
        for (const auto& child : machine().m_IconLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->isVisible() && icon->m_Id == Jackpot) depths.push_back(icon->zOrder());
        }
        return depths;
    };
    spin();
    EXPECT_THAT(jackpots(), testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(20)));
    startSpin();
    int raised = 0;
    playUntil([&] {
        for (const int z : jackpots()) {
            EXPECT_EQ(z, 20);
            if (raised++ == 8) screenshot("dezoredur-running");
        }
        return machine().m_SpinState != slot::SpinState::Spinning;
    });
    EXPECT_GT(raised, 0);
    playOut();
}

// The hold is counted in steps and the held reels jump back by its length, so they still land on the
// window that steering chose.
TEST_F(Dezoredur, AQuarterbackHoldsTheLastReelsWhichStillLandWhereSteeringTestedThem) {
    const slot::Stops stops = losingQuarterbackStops();
    forceStops(stops);
    EXPECT_TRUE(machine().CheckIfHitReel(stops));  // a hit, though nothing pays
    startSpin();
    playUntil([&] { return machine().m_ReelDelayGlow != nullptr; });
    wait(0.2f);
    screenshot("dezoredur-quarterback");
    playUntil([&] { return machine().m_HoldSteps > 0; });
    const int heldAt = slot::nowMs();
    tap(machine().m_SpinButton);  // refused: no fast stepping
    EXPECT_FALSE(machine().m_IsFastSpin);
    playUntil([&] { return machine().m_HoldSteps == 0; });
    EXPECT_NEAR(slot::nowMs() - heldAt, 3000, 100);
    playUntil([&] { return machine().m_ReelDelayGlow == nullptr; });
    playOut();
    EXPECT_EQ(traces.back().window, slot::Strips(kBaseStrips).window(stops, kRows));
    EXPECT_EQ(traces.back().lineWin, 0);
    EXPECT_EQ(featureCount("quarterback_hold"), 1);
    EXPECT_EQ(featureCount("pitchout"), 0);
    EXPECT_EQ(machine().m_ReelSideLeft, nullptr);
}

// What the quarterback's check answers at each stage, with a quarterback on the first reel and no running
// back beside it: only the first two stages act on it, the third puts its glow out, and from the fourth on
// it is just there.
TEST_F(Dezoredur, TheQuarterbacksCheckAnswersByItsStage) {
    slot::Window& window = machine().m_Window;
    for (int reel = 0; reel < kReels; ++reel) std::ranges::fill(window[reel], Logo);
    window[kQuarterbackReel][1] = Quarterback;
    machine().showReelDelayEffects(kRunningBackReel, 1);
    for (const auto& [stage, checked, acted] : {std::tuple{1, true, true},
                                                {2, true, true},
                                                {4, false, true},
                                                {5, false, true},
                                                {3, false, false}}) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(machine().checkReelQuarterBack(stage, true), checked);
        if (stage < 3) continue;  // the first two would start a glow and a hold
        EXPECT_EQ(machine().checkReelQuarterBack(stage, false), acted);
        EXPECT_EQ(machine().m_ReelDelayGlow != nullptr, stage != 3);
    }
    window[kQuarterbackReel][1] = Logo;
    for (const int stage : {1, 2, 3, 4, 5})
        EXPECT_FALSE(machine().checkReelQuarterBack(stage, false)) << stage;
}

// A tap while the quarterback holds the reels does nothing, up to the frame in which the clock passes twice
// the hold's 1.5 s; from then on it hurries the reels.
TEST_F(Dezoredur, ATapDuringTheQuarterbacksHoldDoesNothingUntilItsTimeHasPassed) {
    forceStops(losingQuarterbackStops());
    startSpin();
    framesUntil([&] { return machine().m_HoldSteps > 0; });
    const std::int64_t heldAt = slot::nowMs();
    while (slot::nowMs() - heldAt <= 3000) {
        machine().OnSpinClick();
        ASSERT_FALSE(machine().m_IsFastSpin) << slot::nowMs() - heldAt;
        step();
    }
    machine().OnSpinClick();
    EXPECT_TRUE(machine().m_IsFastSpin);
    playOut();
}

// The hold is a time from its start: a popup over it stops the reels but not the hold, and the reels go on
// as it closes, the hold's rest or none, to land where they were aimed.
TEST_F(Dezoredur, AQuarterbacksHoldKeepsItsTimeUnderAPopup) {
    const slot::Stops stops = losingQuarterbackStops();
    for (const float popup : {1.0f, 4.0f}) {
        SCOPED_TRACE(popup);
        traces.clear();
        forceStops(stops);
        startSpin();
        playUntil([&] { return machine().m_HoldSteps > 0; });
        const int heldAt = slot::nowMs();
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        wait(popup);
        ui::popupManager().RemovePopup(PopupKind::News);
        playUntil([&] { return machine().m_HoldSteps == 0; });
        EXPECT_NEAR(slot::nowMs() - heldAt, std::max(3000.0f, popup * 1000), 100);
        playOut();
        ASSERT_FALSE(traces.empty());
        EXPECT_EQ(traces.back().window, slot::Strips(kBaseStrips).window(stops, kRows));
    }
}

// Beneath a popup that outlasts the hold the reels stand where they were, in the middle of a step as the
// popup found them, and take their next step as the frames since that step come to three again: the first
// frame after the popup closes does not take it, though, for the hold is seen to be over only at its end.
TEST_F(Dezoredur, AfterAPopupThatOutlastsTheHoldTheReelsStepOnFromWhereTheyStood) {
    const slot::Stops stops = losingQuarterbackStops();
    for (const auto& [intoStep, toStep] : {std::pair{0, 3}, {1, 2}, {2, 4}}) {
        SCOPED_TRACE(intoStep);
        traces.clear();
        forceStops(stops);
        startSpin();
        framesUntil([&] { return machine().m_HoldSteps > 0; });
        for (int frame = 0; frame < intoStep; ++frame) step();
        const int held = machine().m_StepsLeft;
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        wait(4);
        EXPECT_EQ(machine().m_StepsLeft, held);
        ui::popupManager().RemovePopup(PopupKind::News);
        EXPECT_EQ(framesUntil([&] { return machine().m_StepsLeft != held; }), toStep);
        EXPECT_EQ(machine().m_StepsLeft, held - 1);
        playOut();
        ASSERT_FALSE(traces.empty());
        EXPECT_EQ(traces.back().window, slot::Strips(kBaseStrips).window(stops, kRows));
    }
}

// A swipe up or down the reels spins once it has moved more than 5 points, and its end goes to no log.
TEST_F(Dezoredur, ASwipeOfMoreThanFivePointsSpinsAndItsEndIsNotLogged) {
    user().m_SoundLogOn = true;
    for (const auto& [rise, spins] : {std::pair{5.0f, false}, {-5.5f, true}, {5.5f, true}}) {
        if (spins) forceWhere([](const slot::Window& w) { return w.count(Scatter) == 0; }, kRows);
        const engine::Vec2 from{480, 330};
        const engine::Touch swipe{.location = from + engine::Vec2{0, rise}, .startLocation = from};
        machine().onTouchBegan({.location = from, .startLocation = from});
        machine().onTouchMoved(swipe);
        machine().onTouchEnded(swipe);
        EXPECT_EQ(machine().IsBusy(), spins) << rise;
        playOut();
        traces.clear();
    }
    EXPECT_THAT(engine::readFile(phone.webLogPath()).value_or(""), testing::Not(testing::HasSubstr(":\"e ")));
}

TEST_F(Dezoredur, APitchoutOpensTheSidesAndTurnsItsRowIntoDezoredurWilds) {
    forceWindow({{_, _, _, _, _}, {Quarterback, _, RunningBack, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return featureCount("pitchout") == 1; });
    EXPECT_NE(machine().m_ReelSideLeft, nullptr);
    wait(1.5f);
    screenshot("dezoredur-pitchout");
    // Each football stands on its own rail, within the screen and clear of the reels.
    for (const auto& [ball, rail] : {std::pair{machine().m_DezoredurLeft, "reelSideLeft"},
                                     std::pair{machine().m_DezoredurRight, "reelSideRight"}}) {
        ASSERT_NE(ball, nullptr) << rail;
        const engine::Rect drawn = ball->boundingBox();
        const engine::Rect side = machine().m_Layout.box(rail);
        EXPECT_GE(drawn.x, side.x) << rail;
        EXPECT_LE(drawn.maxX(), side.maxX()) << rail;
    }
    playUntil([&] { return !traces.empty(); });
    wait(0.5f);
    screenshot("dezoredur-pitchout-win");
    playOut();
    expectBooksAgree();
    const slot::Window& played = traces.back().window;
    for (int reel = kRunningBackReel; reel < kReels; ++reel)
        EXPECT_EQ(played[reel][2], DezoredurWild) << reel;
    // One picture stands for the row: from the third reel's cell rightwards, centred on the row's height.
    const CSlotIcon* wild = machine().IconAt({kRunningBackReel, 2});
    ASSERT_NE(wild, nullptr);
    const engine::Rect cell{kRunningBackReel * machine().m_Layout.pitch().x, 2 * machine().m_Layout.pitch().y,
                            machine().m_Layout.cell.width, machine().m_Layout.cell.height};
    EXPECT_EQ(wild->boundingBox().x, cell.x);
    EXPECT_EQ(wild->boundingBox().center().y, cell.center().y);
    EXPECT_EQ(traces.back().lineWin, winOf(played));
    EXPECT_GE(traces.back().lineWin, 1600 * machine().m_LineBet);  // five wilds on the row's line
    EXPECT_TRUE(machine().m_PitchoutActive);
    // The next base spin closes the sides, and lets go of the pitchout's sheets and of the pictures nothing
    // shows any more.
    const auto held = [&](const char* sheet) {
        return engine::SpriteFrameCache::instance().hasSheet(machine().Path(sheet) + ".plist");
    };
    const std::string unused = "common/loading/gameloading/loading_dezoredur_bw.png";
    ASSERT_TRUE(engine::TextureCache::instance().load(unused));
    forceStops(losingQuarterbackStops());
    startSpin();
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    EXPECT_FALSE(held("icon_dezoredur_quarter_action"));
    EXPECT_FALSE(held("icon_dezoredur_dezoredurwild_action"));
    playOut();
    EXPECT_FALSE(machine().m_PitchoutActive);
    EXPECT_EQ(machine().m_PitchoutThrow, nullptr);
}

// In the free spins a quarterback and a running back in one row start the running back up, but the sides,
// open through the free spins, do not play their opening again, nor is the match sounded.
TEST_F(Dezoredur, InTheFreeSpinsAPitchoutStartsTheRunningBackAlone) {
    forceScatters();
    startSpin();
    playUntil([&] { return machine().m_InBonus && machine().m_DezoredurLeft != nullptr; });
    forceWindow({{_, _, _, _, _}, {Quarterback, _, RunningBack, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    for (int spin = 1; spin < kFreeSpinAward; ++spin) forceStops(losingFreeSpinStops());
    playUntil([&] { return machine().m_FreeSpinLeft == kFreeSpinAward - 1; });
    playUntil([&] { return machine().m_RunningStartupIcon->isVisible(); });
    for (CSlotIconCcbi2* side : {machine().m_ReelSideLeft, machine().m_ReelSideRight}) {
        ASSERT_NE(side, nullptr);
        const auto* opening = side->childByTag<engine::Animation>(CSlotIconCcbi::kAnimationTag);
        ASSERT_NE(opening, nullptr);
        EXPECT_FALSE(opening->isPlaying());  // done with since the free spins began
    }
    const auto pitchout = [&] {
        return std::ranges::find(finished, DezoredurWild,
                                 [](const slot::SpinTrace& spin) { return spin.window[kReels - 1][2]; });
    };
    playUntil([&] { return pitchout() != finished.end(); });
    EXPECT_EQ(pitchout()->mode, "free_spins");
    EXPECT_THAT(soundFrames(*pitchout(), "runningBackMatching.mp3"), testing::IsEmpty());
    playOut();
}

// Each reel sounds its stop once, four steps before its scroll ends: the third's comes just before the hold,
// the fourth's 3 s later than it would (1.66 s, a hundred steps of a frame, when a tap has hurried the
// reels). Eight steps after its sound (and the hold) a reel counts as stopped: the quarterback's glow sounds
// with the first, its hold with the second and the running back with the third.
TEST_F(Dezoredur, TheReelsAndTheQuarterbackSoundAtTheirStages) {
    for (const auto& [hurried, framesPerStep, holdFrames] :
         {std::tuple{false, 3, 3 * engine::kFramesPerSecond}, {true, 1, 100}}) {
        SCOPED_TRACE(hurried);
        const int toStage = 8 * framesPerStep;
        forceWindow({{_, _, _, _, _}, {Quarterback, _, RunningBack, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        finished.clear();
        startSpin();
        if (hurried) tap(machine().m_SpinButton);
        EXPECT_EQ(machine().m_IsFastSpin, hurried);
        playOut();
        ASSERT_EQ(finished.size(), 1u);
        const std::vector<int> stops = soundFrames(finished[0], "spin_stop.mp3");
        ASSERT_EQ(stops.size(), std::size_t{kReels});
        for (int reel = 0; reel + 1 < kReels; ++reel) {
            const int gap = reel == 2 ? 7 * framesPerStep + holdFrames : 7 * framesPerStep;
            EXPECT_EQ(stops[reel + 1] - stops[reel], gap) << reel;
        }
        EXPECT_THAT(soundFrames(finished[0], "quaterBackAppear.mp3"),
                    testing::ElementsAre(stops[0] + toStage));
        for (const char* hold : {"delayReel.mp3", "delayReel2.mp3"})
            EXPECT_THAT(soundFrames(finished[0], hold), testing::ElementsAre(stops[1] + toStage)) << hold;
        EXPECT_THAT(soundFrames(finished[0], "runningBackMatching.mp3"),
                    testing::ElementsAre(stops[2] + toStage + holdFrames));
    }
}

// Under a popup the last reels stand still, while the dezoredur icons still follow the sides in 0.5 s.
TEST_F(Dezoredur, UnderAPopupTheReelsWaitAndTheIconsFollowTheSides) {
    forceWindow({{_, _, _, _, _}, {Quarterback, _, RunningBack, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_ReelSideLeft != nullptr; });
    const int stepsLeft = machine().m_StepsLeft;
    ASSERT_GT(stepsLeft, 0);
    int frames = 0;
    playUnderAPopup([&] {
        frames = framesUntil([&] { return machine().m_DezoredurLeft != nullptr; });
        wait(1);
        EXPECT_EQ(machine().m_StepsLeft, stepsLeft);
    });
    EXPECT_NEAR(frames, 30, 1);
    playOut();
    EXPECT_EQ(featureCount("pitchout"), 1);
    expectBooksAgree();
}

// The win of a pitchout along the bottom row stands over the row above it, clear of the wilds; the next
// spin's stands at its place again.
TEST_F(Dezoredur, APitchoutAlongTheBottomRowLeavesItsWildsInSightOfTheWin) {
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {Quarterback, _, RunningBack, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty() && machine().m_WinCounter->isVisible(); });
    wait(0.5f);
    screenshot("dezoredur-pitchout-bottom");
    const engine::Rect& window = machine().m_Layout.window;
    const float aboveBottomRow = window.y + machine().m_Layout.pitch().y;
    EXPECT_TRUE(drawnWithin(*machine().m_WinCounter,
                            {0, aboveBottomRow, slot::kScreen.width, slot::kScreen.height - aboveBottomRow}));
    playOut();
    forceWindow({{Logo, Logo, Logo, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty() && machine().m_WinCounter->isVisible(); });
    EXPECT_EQ(machine().m_WinCounter->position().y, machine().m_WinCounterY);
    playOut();
}

// A win along the bottom row stands higher, clear of the symbols that won it.
TEST_F(Dezoredur, AWinAlongTheBottomRowStandsClearOfTheSymbolsThatWonIt) {
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {Logo, Logo, Logo, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty() && machine().m_WinCounter->isVisible(); });
    screenshot("dezoredur-win-bottom-row");
    EXPECT_GT(machine().m_WinCounter->position().y, machine().m_WinCounterY);
    playOut();
}

// A scatter is greeted on the first reel always, on the third with two so far and on the fifth with three.
// (The fifth reel's greeting stands a single frame: the stop, in the next, clears the greetings.)
TEST_F(Dezoredur, ScattersAreGreetedOnlyOnTheOddReelsAndOnlyWhileTheyCount) {
    const struct {
        std::initializer_list<int> top;
        std::array<bool, kReels> greeted;
    } cases[]{
        {{_, _, Scatter, _, Scatter}, {false, false, false, false, false}},
        {{Scatter, _, _, _, Scatter}, {true, false, false, false, false}},
        {{Scatter, _, Scatter, _, _}, {true, false, true, false, false}},
        {{Scatter, _, Scatter, _, Scatter}, {true, false, true, false, true}},
    };
    for (const auto& [top, greeted] : cases) {
        forceWindow({top, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        std::array<bool, kReels> seen{};
        startSpin();
        framesUntil([&] {
            for (int reel = 0; reel < kReels; ++reel)
                seen[reel] |= machine().m_ScatterEffects[reel]->isVisible();
            return machine().m_StepsLeft == 0;
        });
        playOut();
        EXPECT_EQ(seen, greeted) << testing::PrintToString(std::vector<int>(top));
    }
}

// At stop 0 the top row holds every reel's fourth position, a jackpot symbol.
TEST_F(Dezoredur, FiveJackpotSymbolsWinTheJackpotAndTheChecksWaitForItsPopup) {
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    EXPECT_TRUE(machine().m_IsJackpotWin);
    EXPECT_EQ(traces[0].lineWin, winOf(traces[0].window));  // the jackpot line itself pays nothing
    // What the other lines won is in the balance 0.7 s after the result, before the popup opens at 1 s.
    ASSERT_GT(traces[0].lineWin, 0);
    EXPECT_NEAR(framesUntil([&] { return isCredited(); }), 42, 1);
    EXPECT_EQ(ui::popupManager().top(), nullptr);
    playUntil([&] { return ui::popupManager().top() != nullptr; });
    screenshot("dezoredur-jackpot");
    wait(3);
    EXPECT_TRUE(machine().m_Steps.busy());  // the checks wait for the popup
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
    expectBooksAgree();
}

// Wilds on a whole row, and the ball wilds beside them, make a big win.
TEST_F(Dezoredur, ABigWinFreezesTheFrameWorkAndIsCreditedUnderItsPopupOnce) {
    forceWindow(
        {{_, _, _, _, _}, {Quarterback, BallWild, RunningBack, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    const Money before = user().m_Coin;
    startSpin();
    playUntil([&] { return machine().m_BigWinPending; });
    const int frozenAt = slot::nowMs();
    const Money win = machine().m_SpinWin;
    EXPECT_TRUE(machine().CheckBigHitMission(win));
    playUntil([&] { return ui::popupManager().top() != nullptr; });
    EXPECT_GE(slot::nowMs() - frozenAt, 950);
    screenshot("dezoredur-big-win");
    const Money charged = before - machine().TotalBet();
    EXPECT_EQ(user().m_Coin, charged);
    wait(1.2f);
    EXPECT_TRUE(machine().m_BigWinPending);
    EXPECT_EQ(user().m_Coin, charged);
    wait(0.4f);
    EXPECT_FALSE(machine().m_BigWinPending);
    EXPECT_EQ(user().m_Coin, charged + win);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(user().m_Coin, charged + win);
    EXPECT_EQ(featureCount("big_win"), 1);
}

// Every step from the stop to the result is a timed call, and a popup opened over it holds none of them: the
// pitchout's throw sounds as the last reel settles and the spin scores 6 s later, a plain win is credited
// 0.7 s after it shows, and the checks that end a plain win's spin come at their time beneath the popup.
TEST_F(Dezoredur, APopupHoldsNoneOfTheTimedStepsAfterTheStop) {
    const std::initializer_list<std::initializer_list<int>> pitchout{
        {_, _, _, _, _}, {Quarterback, _, RunningBack, _, _}, {_, _, _, _, _}, {_, _, _, _, _}};
    const std::initializer_list<std::initializer_list<int>> plain{
        {Logo, Logo, Logo, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}};
    for (const bool popup : {false, true}) {
        for (const auto* window : {&pitchout, &plain}) {
            SCOPED_TRACE(popup ? "under a popup" : "");
            finished.clear();
            forceWindow(*window);
            const int pitchouts = featureCount("pitchout");
            startSpin();
            if (popup) {
                // As the last reel settles.
                framesUntil([&] { return featureCount("pitchout") > pitchouts || !traces.empty(); });
                ASSERT_EQ(machine().m_StepsLeft, 0);
                // The pitchout wins a big win, whose own popup holds the checks until it closes.
                ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
                wait(11.0f);
                if (window == &plain) {
                    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
                }
                ui::popupManager().RemovePopup(PopupKind::News);
            }
            playOut();
            traces.clear();
            // A spin over beneath the popup is reported free in the frame after it closes.
            framesUntil([&] { return !finished.empty(); });
            ASSERT_FALSE(finished.empty());
            const slot::SpinTimeline& at = finished.back().at;
            const std::vector<int> shown = soundFrames(at, "win.mp3");
            ASSERT_EQ(shown.size(), 1u);
            if (window == &pitchout) {
                EXPECT_EQ(soundFrames(at, "throwBall.mp3"), std::vector{at.reels.back().value_or(0)});
                EXPECT_EQ(soundFrames(at, "throwBall.mp3"), std::vector{shown[0] - 360});
            } else {
                EXPECT_EQ(at.credited, shown[0] + 42);
            }
        }
    }
    expectBooksAgree();
}

// The checks after a big win are due 4.5 s after the result and asked again every second while its popup
// stands: the machine is free within a second of the popup's closing, not the whole wait later.
TEST_F(Dezoredur, ABigWinsPopupOpensAfterASecondAndTheMachineIsFreeSoonAfterItCloses) {
    forceWindow(
        {{_, _, _, _, _}, {Quarterback, BallWild, RunningBack, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    expectBigWinCreditedUnderItsPopup(60, 90, 60);
}

// Once the big win's popup has closed, another popup holds the checks no longer: the spin ends beneath it
// within the second.
TEST_F(Dezoredur, ABigWinsSpinEndsUnderAPopupThatFollowsItsOwn) {
    forceWindow(
        {{_, _, _, _, _}, {Quarterback, BallWild, RunningBack, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    expectSpinEndsUnderAPopupThatFollowsTheBigWins(
        [&] { return machine().m_SpinState == slot::SpinState::Idle; });
    playOut();
    expectBooksAgree();
}

TEST_F(Dezoredur, ThreeScattersGiveSixFreeSpinsWhoseBonusWildsMultiplyEveryWin) {
    forceScatters();
    startSpin();
    playUntil([&] { return machine().m_InBonus; });
    wait(1.0f);
    screenshot("dezoredur-scatters");
    playUntil([&] { return machine().m_BonusOpening != nullptr; });
    wait(1.5f);
    screenshot("dezoredur-bonus-opening");
    playUntil([&] { return machine().m_ReelSideLeft != nullptr && machine().m_IconLayer->isVisible(); });
    wait(1.0f);
    EXPECT_EQ(machine().m_Window, slot::Strips(kBonusSampleStrips).window({}, kRows));
    wait(1.0f);
    screenshot("dezoredur-bonus-pompoms");
    EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpinAward);
    // Bonus wilds on the second row and a line win in every spin; losing spins after.
    const std::initializer_list<std::initializer_list<int>> bonusWilds{
        {_, _, _, _, _}, {Low5, BonusWild, Low5, BonusWild, _}, {_, _, _, _, _}, {_, _, _, _, _}};
    forceWindow(bonusWilds);
    forceWindow(bonusWilds);
    for (int spin = 2; spin < kFreeSpinAward; ++spin) forceStops(losingFreeSpinStops());
    playUntil([&] { return featureCount("all_wins_flip") == 1; });
    wait(0.3f);
    screenshot("dezoredur-bonus-flip");
    playUntil([&] { return machine().m_Cheerleader != nullptr || traces.size() > 2; });
    wait(1.5f);
    screenshot("dezoredur-cheerleader");
    playUntil([&] { return machine().m_AwardBoard != nullptr && machine().m_AwardBoard->isVisible(); });
    wait(0.5f);
    screenshot("dezoredur-congratulation");
    const Money board = machine().m_AwardTotal->value();
    EXPECT_TRUE(machine().m_AwardTotal->isVisibleInTree());
    playOut();
    expectBooksAgree();
    screenshot("dezoredur-after-bonus");

    ASSERT_EQ(traces.size(), 1u + kFreeSpinAward);
    Money won = 0;
    for (std::size_t spin = 1; spin < traces.size(); ++spin) {
        EXPECT_EQ(traces[spin].lineWin, winOf(traces[spin].window)) << spin;
        EXPECT_EQ(traces[spin].window.count(Scatter), 0);
        won += traces[spin].lineWin;
    }
    for (std::size_t spin = 1; spin <= 2; ++spin) {
        EXPECT_EQ(traces[spin].window.count(BonusWild), 0);
        EXPECT_EQ(traces[spin].window.count(BonusWildX1) + traces[spin].window.count(BonusWildX2), 2);
        EXPECT_GT(traces[spin].lineWin, 0);
    }
    EXPECT_EQ(account().won, traces[0].lineWin + won);
    EXPECT_EQ(board, won);  // the congratulations name it
    // The base game after them shows what they won.
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), won);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_FALSE(machine().m_IsAuto);  // as it was before the free spins
    EXPECT_EQ(machine().m_Window, slot::Strips(kSampleStrips).window({}, kRows));
    EXPECT_EQ(featureCount("free_spins_trigger"), 1);
    // The next spin draws from the base strips, not from the sample's that the reels showed.
    spin();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int position = 0; position < kStripLength; ++position)
            EXPECT_EQ(machine().m_ReelArray.at(reel, position), kBaseStrips[reel][position])
                << reel << ' ' << position;
    }
}

// The free spins' entry is a row of timed calls that a popup holds none of: the opening comes 3.2 s after
// the trigger and the spins' own auto-play 10.7 s after it.
TEST_F(Dezoredur, APopupHoldsNoneOfTheFreeSpinsEntry) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "under a popup" : "");
        forceScatters();
        startSpin();
        framesUntil([&] { return machine().m_InBonus; });
        int opening = 0;
        int started = 0;
        const auto enter = [&] {
            opening = framesUntil([&] { return machine().m_BonusOpening != nullptr; });
            started = opening + framesUntil([&] { return machine().m_IsAuto; });
        };
        if (popup) {
            playUnderAPopup(enter);
        } else {
            enter();
        }
        EXPECT_EQ(opening, 192);
        EXPECT_EQ(started, 642);
        playOut();
        ASSERT_FALSE(machine().m_InBonus);
    }
    expectBooksAgree();
}

// The free spins' exit is timed from the last spin's score: the end comes 1 s after its checks, the
// congratulation 0.7 s later and stands 2.1 s, and the base game comes back 1 s after it has gone, beneath
// a popup opened at that score as without one.
TEST_F(Dezoredur, APopupHoldsNoneOfTheFreeSpinsExit) {
    std::vector<int> toBoard;
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "under a popup" : "");
        const std::size_t before = traces.size();
        forceScatters();
        startSpin();
        playUntil([&] { return machine().m_InBonus; });
        for (int spin = 0; spin < kFreeSpinAward; ++spin) forceStops(losingFreeSpinStops());
        playUntil([&] { return traces.size() == before + kFreeSpinAward; });
        framesUntil([&] { return traces.size() == before + 1 + kFreeSpinAward; });
        int shown = 0;
        int based = 0;
        const auto leave = [&] {
            toBoard.push_back(
                framesUntil([&] { return machine().m_AwardBoard && machine().m_AwardBoard->isVisible(); }));
            shown = framesUntil([&] { return machine().m_AwardBoard == nullptr; });
            based = framesUntil([&] { return !machine().m_InBonus; });
        };
        if (popup) {
            playUnderAPopup(leave);
        } else {
            leave();
        }
        EXPECT_EQ(shown, 126);
        EXPECT_EQ(based, 60);
        playOut();
        if (popup) continue;
        const slot::SpinTimeline& last = finished.back().at;
        const std::vector<int> ended = soundFrames(last, "end_freespin.mp3");
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0] - last.reels.back().value_or(0), 60 + 60);
    }
    EXPECT_EQ(toBoard.at(1), toBoard.at(0));
    expectBooksAgree();
}

// In the free spins the bonus wilds flip 1 s after the score, which comes as the last reel settles, the pay
// shows 1 s later and the cheerleader comes 0.5 s after that, beneath a popup opened at the score as well.
TEST_F(Dezoredur, APopupHoldsNoneOfTheBonusWildsFlipAndCheerleader) {
    enterFreeSpinsWithBonusWilds(2);
    playUntil([&] { return machine().m_IsAuto; });
    ASSERT_LT(framesUntil([&] { return machine().m_BonusWildCount > 0; }), 600);
    playUnderAPopup([&] { wait(4.0f); });
    playOut();
    ASSERT_GE(finished.size(), 3u);
    for (const std::size_t spin : {1u, 2u}) {
        SCOPED_TRACE(spin == 1 ? "under a popup" : "");
        const slot::SpinTimeline& at = finished[spin].at;
        const int score = at.reels.back().value_or(0);
        EXPECT_EQ(soundFrames(at, "allWinsFlip3.mp3"), std::vector{score + 60});
        EXPECT_EQ(soundFrames(at, "win.mp3"), std::vector{score + 120});
        EXPECT_EQ(soundFrames(at, "cheerleader_shout.mp3"), std::vector{score + 150});
    }
    expectBooksAgree();
}

// From the pay's showing: the cheerleader comes at 0.5 s, the count at 2.0 s, which adds a step of the
// leading digit's place each frame (a tenth of it while that digit is 1), the cheerleader hides at 3.5 s
// and goes at 4.0 s; the count's end gives the result in its own frame, credited 0.7 s later.
TEST_F(Dezoredur, TheCheerleaderCountsTheWholeWinInOnItsTimes) {
    enterFreeSpinsWithBonusWilds(1);
    playUntil([&] { return machine().m_IsAuto; });
    framesUntil([&] { return machine().m_BonusWildCount > 0; });
    const int cheered = framesUntil([&] { return machine().m_Cheerleader != nullptr; });
    const int counts = cheered + framesUntil([&] { return machine().m_AllWinsCounting; });
    const Money base = machine().m_BasePayTotal;
    const Money whole = machine().m_SpinWin;
    ASSERT_GT(whole, base);
    EXPECT_EQ(machine().m_WinCounter->value(), base);
    int ended = counts;
    for (Money shown = base; machine().m_AllWinsCounting; ++ended) {
        step();
        const Money left = whole - shown;
        Money place = 1;
        while (place * 10 <= left) place *= 10;
        if (place >= 10 && left - place < place) place /= 10;
        shown += left > 0 ? place : 0;
        ASSERT_EQ(machine().m_WinCounter->value(), shown) << ended + 1;
    }
    const int hidden = ended + framesUntil([&] { return !machine().m_Cheerleader->isVisible(); });
    const int gone = hidden + framesUntil([&] { return machine().m_Cheerleader == nullptr; });
    playOut();
    const slot::SpinTimeline& at = finished.at(1).at;
    const std::vector<int> shown = soundFrames(at, "win.mp3");
    ASSERT_EQ(shown.size(), 1u);
    const int score = at.reels.back().value_or(0);
    const int pay = shown[0] - score;
    EXPECT_EQ(cheered, pay + 30);
    EXPECT_EQ(counts, pay + 120);
    EXPECT_EQ(hidden, pay + 210);
    EXPECT_EQ(gone, pay + 240);
    EXPECT_EQ(at.credited, score + ended + 42);
    EXPECT_EQ(finished.at(1).lineWin, whole);
    expectBooksAgree();
}

// A bonus wild turns over into its x1 or x2 alone: the picture it showed goes, on every cell that flips.
TEST_F(Dezoredur, TheBonusWildsThatFlipLeaveOnlyTheirFlippedPictures) {
    enterFreeSpinsWithBonusWilds(1);
    playUntil([&] { return featureCount("all_wins_flip") == 1; });
    step();
    std::multiset<int> shown;
    for (const auto& node : machine().m_IconLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
        if (icon && icon->isVisible() && icon->m_Id >= BonusWild) shown.insert(icon->m_Id);
    }
    const slot::Window& window = machine().m_Window;
    std::multiset<int> flipped;
    for (int i = 0; i < window.count(BonusWildX1); ++i) flipped.insert(AllWinsX1);
    for (int i = 0; i < window.count(BonusWildX2); ++i) flipped.insert(AllWinsX2);
    EXPECT_EQ(shown, flipped);
    playOut();
    expectBooksAgree();
}

// In the free spins the next spin follows the checks at once: auto-play's half second runs from the reels'
// stop, 1 s after a losing spin's stop and 2.5 s after a winning one's.
TEST_F(Dezoredur, EachFreeSpinFollowsTheChecksAtOnce) {
    forceScatters();
    startSpin();
    playUntil([&] { return machine().m_InBonus; });
    forceWindow({{_, _, _, _, _}, {Low5, Low5, Low5, Low5, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    for (int spin = 1; spin < kFreeSpinAward; ++spin) forceStops(losingFreeSpinStops());
    playOut();
    ASSERT_EQ(finished.size(), 1u + kFreeSpinAward);
    for (std::size_t spin = 1; spin < kFreeSpinAward; ++spin) {
        SCOPED_TRACE(spin);
        const slot::SpinTimeline& at = finished[spin].at;
        const int stopped = at.reels.back().value_or(0);
        EXPECT_NEAR(at.free.value_or(0) - stopped, finished[spin].lineWin > 0 ? 150 : 60, 1);
    }
    expectBooksAgree();
}

// The opening takes what only it showed away with it.
TEST_F(Dezoredur, TheFreeSpinsOpeningLetsGoOfWhatNothingShowsAnyMore) {
    const std::string unused = "common/loading/gameloading/loading_dezoredur_bw.png";
    forceScatters();
    startSpin();
    playUntil([&] { return machine().m_BonusOpening != nullptr; });
    ASSERT_TRUE(engine::TextureCache::instance().load(unused));
    playUntil([&] { return machine().m_BonusOpening == nullptr; });
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    playOut();
}

// The opening stands where the cheerleader does, the congratulation at the bet texts' depth, both on the
// cabinet.
TEST_F(Dezoredur, TheFreeSpinsOpeningAndCongratulationStandAtTheirDepths) {
    forceScatters();
    startSpin();
    playUntil([&] { return machine().m_BonusOpening != nullptr; });
    EXPECT_EQ(machine().m_BonusOpening->parent(), machine().m_MachineLayer);
    EXPECT_EQ(machine().m_BonusOpening->zOrder(), slot::kWinEffectDepth);
    for (int spin = 0; spin < kFreeSpinAward; ++spin) forceStops(losingFreeSpinStops());
    playUntil([&] { return machine().m_AwardBoard != nullptr && machine().m_AwardBoard->isVisible(); });
    EXPECT_EQ(machine().m_AwardBoard->parent(), machine().m_MachineLayer);
    EXPECT_EQ(machine().m_AwardBoard->zOrder(), slot::kTextDepth);
    playOut();
}

// While the scatters stay lit the console is the base game's, auto-play off; the free-spin panel takes the
// buttons' place as the screen changes, and auto-play comes on with the spins.
TEST_F(Dezoredur, AutoPlayThatWasOnBeforeTheFreeSpinsIsOnAfterThem) {
    forceScatters();
    tap(machine().m_AutoButton);
    playUntil([&] { return machine().m_InBonus; });
    wait(1.0f);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_TRUE(machine().m_SpinButton->isVisible());
    EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
    playUntil([&] { return !machine().m_IconLayer->isVisible(); });
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    EXPECT_TRUE(machine().m_FreeSpinPanel->isVisible());
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpinAward);
    for (int spin = 0; spin < kFreeSpinAward; ++spin) forceStops(losingFreeSpinStops());
    playUntil([&] { return !machine().m_InBonus; });
    EXPECT_TRUE(machine().m_IsAuto);
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

TEST_F(Dezoredur, LeavingDuringThePitchoutOrTheFreeSpinsLosesNothing) {
    forceWindow({{_, _, _, _, _}, {Quarterback, _, RunningBack, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, traces.at(0).lineWin);
}

TEST_F(Dezoredur, ThePayTablePricesEverySymbol) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_THAT(pages[0], testing::Contains("5 - 320K"));  // a wild's five at the lowest bet
    EXPECT_EQ(pages[3].size(), 11u * 3 + 1);               // three counts each, and the logo's pair
}

// A paid base spin but the first lets go of the pooled symbols off show half a second into it, counted from
// the frame after the tap.
TEST_F(Dezoredur, ThePoolIsEmptiedHalfASecondAfterTheTap) {
    const auto pooled = [&] {
        int count = 0;
        machine().m_IconPool.forEach([&](const CSlotIcon&) { ++count; });
        return count;
    };
    machine().m_PaidSpinCount = 5;
    // Some off show to let go of.
    for (int id : {Low1, Low2, Low3}) machine().GetIconObjectByID(id, false)->setVisible(false);
    machine().m_IconPool.releaseAll();
    forceStops(losingQuarterbackStops());
    tap(machine().m_SpinButton);
    ASSERT_TRUE(machine().IsBusy());
    step(engine::kFramesPerSecond / 2 - 1);
    const int before = pooled();
    step();
    EXPECT_LT(pooled(), before);
    playOut();
}

// Half a second after the sides open at the third reel's stop the dezoredur icons follow, and half a second
// after the next spin starts the closing sides go: counted from the frame after a tap, and from the frame of
// an auto-play spin's start, which comes in the frame's own work.
TEST_F(Dezoredur, TheSidesHalfSecondStepsCountFromTheFrameAfterTheirStart) {
    for (const bool byTap : {true, false}) {
        SCOPED_TRACE(byTap);
        forceWindow({{_, _, _, _, _}, {Quarterback, _, RunningBack, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        startSpin();
        framesUntil([&] { return machine().m_ReelSideLeft != nullptr; });
        EXPECT_EQ(framesUntil([&] { return machine().m_DezoredurLeft != nullptr; }),
                  engine::kFramesPerSecond / 2);
        playOut();
        forceStops(losingQuarterbackStops());
        if (byTap) {
            tap(machine().m_SpinButton);
        } else {
            tap(machine().m_AutoButton);
            framesUntil([&] { return machine().IsBusy(); });
        }
        ASSERT_TRUE(machine().IsBusy());
        ASSERT_NE(machine().m_ReelSideLeft, nullptr);  // closing
        EXPECT_EQ(framesUntil([&] { return machine().m_ReelSideLeft == nullptr; }),
                  engine::kFramesPerSecond / 2);
        if (!byTap) tap(machine().m_AutoButton);
        playOut();
    }
}

// Dimmed symbols are greyed to the leaves of their animation files, and those from 12 on stand still;
// brightened ones are drawn as they are.
TEST_F(Dezoredur, DimmingGreysEverySymbolToItsLeavesAndStillsThoseFromTwelveOn) {
    const auto leaves = [](const engine::Node& icon) {
        std::vector<engine::Color> colors;
        const auto walk = [&](const auto& self, const engine::Node& node) -> void {
            if (node.children().empty()) colors.push_back(node.displayedColor().rgb());
            for (const auto& child : node.children()) self(self, *child);
        };
        walk(walk, icon);
        return colors;
    };
    const auto playing = [](const engine::Node& icon) {
        const auto walk = [](const auto& self, const engine::Node& node) -> bool {
            if (node.runningActionCount() > 0) return true;
            const auto* animation = dynamic_cast<const engine::Animation*>(&node);
            if (animation && animation->isVisible() && animation->isPlaying()) return true;
            return std::ranges::any_of(node.children(),
                                       [&](const auto& child) { return self(self, *child); });
        };
        return walk(walk, icon);
    };
    constexpr engine::Color kGrey{66, 66, 66}, kWhite{255, 255, 255};
    for (const auto& [id, stillWhenDim] : {std::pair{Jackpot, false},
                                           {Middle1, false},
                                           {Low3, false},
                                           {Low4, true},
                                           {Low5, true},
                                           {BallWild, true}}) {
        CSlotIcon* icon = machine().GetIconObjectByID(id, false);
        machine().reelIconSetting(*icon, *machine().m_IconLayer, {1, 1});
        icon->StartIncreaseAnimation();
        machine().ChangeColorTranform(*icon, false);
        EXPECT_EQ(icon->opacity(), CDezorEdur::kDimmedOpacity) << id;
        EXPECT_THAT(leaves(*icon), testing::Each(kGrey)) << id;
        EXPECT_EQ(playing(*icon), !stillWhenDim) << id;
        machine().ChangeColorTranform(*icon, true);
        EXPECT_EQ(icon->opacity(), 255) << id;
        EXPECT_THAT(leaves(*icon), testing::Each(kWhite)) << id;
    }
}

}  // namespace
}  // namespace dezoredur
