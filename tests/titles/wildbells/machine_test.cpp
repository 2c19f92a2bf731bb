#include "titles/wildbells/machine.h"

#include <set>

#include "core/notification_center.h"
#include "engine/audio.h"
#include "slot/pay_table.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "ui/popup_manager.h"

namespace wildbells {
namespace {

constexpr int B1 = BellX1;
constexpr int B2 = BellX2;
constexpr int B3 = BellX3;
constexpr int kTopRoom = 37;
using Multipliers = CWildBell::Multipliers;

class WildBells : public test::Machine<CWildBell, title> {
protected:
    // The middle row, with whatever the strips hold around it; the bells take the multipliers shown.
    void forceMiddle(std::initializer_list<int> line, Multipliers bells = {1, 1, 1}) {
        forceWindow({{_, _, _}, {_, _, _}, line, {_, _, _}, {_, _, _}});
        machine().ScriptBells(bells);
    }
    int framesUntilStopped() {
        int frames = 0;
        while (machine().m_StepsLeft > 0 && frames < 1000) {
            step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(WildBells, OpensOnItsLayoutOfBellsAndBars) {
    screenshot("wildbells-rest");
    for (int reel = 0; reel < 3; ++reel) {
        for (int row = 0; row < 5; ++row) EXPECT_EQ(machine().m_Window[reel][row], kOpening[reel][row]);
    }
    // Sharp, not the blurred pictures of a turning reel.
    std::multiset<int> shown;
    for (const auto& child : machine().m_IconLayer->children()) {
        if (const auto* icon = dynamic_cast<const CSlotIcon*>(child.get()); icon && icon->isVisible())
            shown.insert(icon->m_Id);
    }
    EXPECT_EQ(shown, (std::multiset<int>{B1, B2, B3, OneBar, TwoBars, ThreeBars}));
    EXPECT_EQ(machine().TotalBet(), 9 * machine().m_LineBet);
}

// The machine's music starts two seconds after it is built, to the frame, whatever popup is up meanwhile.
TEST_F(WildBells, TheMusicStartsTwoSecondsAfterTheMachineIsBuilt) {
    closeMachine();
    open(title());
    const auto music = [] { return engine::Audio::instance().musicPath(); };
    EXPECT_FALSE(music().ends_with("/bg.mp3")) << music();
    // open() has played the first frame of the two seconds.
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return music().ends_with("/bg.mp3"); }),
                  2 * engine::kFramesPerSecond - 1);
    });
    playOut();
}

// The rows below and above the pay lines show their inner half: the reels are clipped half a row inside the
// window at each end.
TEST_F(WildBells, TheOuterRowsShowOnlyTheirInnerHalf) {
    const slot::Layout& layout = machine().m_Layout;
    const engine::Rect clip = machine().m_ReelClip->clipRect();
    const float half = layout.pitch().y / 2;
    EXPECT_FLOAT_EQ(clip.y, half);
    EXPECT_FLOAT_EQ(clip.height, layout.window.height - 2 * half);
    const engine::Vec2 top = layout.cellInWindow({1, 4}), bottom = layout.cellInWindow({1, 0});
    EXPECT_FLOAT_EQ(top.y, clip.y + clip.height);
    EXPECT_FLOAT_EQ(bottom.y, clip.y);
}

// A win's counter stands between the console and the reels' opening, over neither.
TEST_F(WildBells, TheWinCounterStandsUnderTheReels) {
    const slot::Layout& layout = machine().m_Layout;
    const engine::Rect counter = layout.box("winCounter");
    EXPECT_LT(counter.maxY(), layout.box("reelClip").y);
    EXPECT_GE(counter.y, layout.box("menu").maxY());
}

// The server pays what the lines and the bells make.
TEST_F(WildBells, PaysTheLinesTimesTheirBells) {
    struct Case {
        std::initializer_list<int> line;
        Multipliers bells;
        Money lineBets;
    };
    const Case cases[]{
        {{B2, Seven, Seven}, {2, 1, 1}, 480},
        {{B3, B2, OneBar}, {3, 2, 1}, 60},
        {{B1, B1, B1}, {1, 1, 1}, 300},
        {{B3, TwoBars, ThreeBars}, {3, 1, 1}, 12},
        {{OneBar, TwoBars, ThreeBars}, {1, 1, 1}, 4},
        {{Seven, B1, OneBar}, {1, 1, 1}, 0},
        {{Seven, Seven, TwoBars}, {1, 1, 1}, 0},
    };
    for (const auto& [line, bells, lineBets] : cases) {
        forceMiddle(line, bells);
        const Money betBefore = account().bet;
        EXPECT_EQ(spin(), lineBets * machine().m_LineBet) << lineBets;
        EXPECT_EQ(account().bet - betBefore, 9 * machine().m_LineBet);
        EXPECT_EQ(traces.back().window[0][2], *line.begin());
        EXPECT_EQ(traces.back().lineWin, lineBets * machine().m_LineBet);
    }
}

// Each reel draws its bells' multiplier at every spin, and all bells of a reel show it.
TEST_F(WildBells, EveryReelDrawsItsBellsAnew) {
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        startSpin();
        step();
        for (int reel = 0; reel < 3; ++reel) {
            drawn.insert(machine().m_ReelBellMultiply[reel]);
            for (const int symbol : machine().m_ReelArray[reel]) {
                if (symbol > kBell) {
                    EXPECT_EQ(symbol, kBell + machine().m_ReelBellMultiply[reel]);
                }
            }
            EXPECT_EQ(std::ranges::count(machine().m_ReelArray[reel], kBell), 0);
        }
        playOut();
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

// After the first reel stops the others wait 4 steps, after the second the last waits 16: 31 counted steps
// and 20 held ones at 3 frames a step.
TEST_F(WildBells, TheLastReelsWaitAfterEachStop) {
    forceMiddle({Seven, TwoBars, OneBar});
    startSpin();
    std::array<int, 3> landed{};
    int frame = 0;
    while (machine().m_StepsLeft > 0 && frame < 1000) {
        step();
        ++frame;
        for (int reel = 0; reel < 3; ++reel) {
            if (landed[reel] == 0 && !machine().IsReelRunning(reel)) landed[reel] = frame;
        }
    }
    EXPECT_NEAR(landed[1] - landed[0], (7 + 4) * 3, 3);
    EXPECT_NEAR(landed[2] - landed[1], (7 + 16) * 3, 3);
    playOut();
    EXPECT_EQ(traces.back().window[1][2], TwoBars);
    EXPECT_EQ(traces.back().window[2][2], OneBar);
}

// A running reel is drawn lower by the frame's phase times 5 points, over three: it creeps within a row and
// takes the rows a step at a time, not the reels' pitch across.
TEST_F(WildBells, ARunningReelCreepsFivePointsOverAStep) {
    forceMiddle({Seven, TwoBars, OneBar});
    startSpin();
    for (int frame = 0; frame < 9; ++frame) step();
    EXPECT_EQ(runningOffsets(0, 9), (std::set<int>{0, 5 / 3, 2 * 5 / 3}));
    playOut();
}

// The reels still spinning show their symbols blurred, a landed one plain; blanks show nothing.
// A reel draws the row below the window and none above it: no symbol comes into view over the top row as
// a landing reel bounces down.
TEST_F(WildBells, NoSymbolIsDrawnAboveTheTopRow) {
    CWildBell& m = machine();
    const float aboveTopRow = m.m_Layout.cellInWindow({0, 4}).y + m.m_Layout.pitch().y / 2;
    int drawnAbove = 0;
    int drawnBelow = 0;
    for (int spin = 0; spin < 3; ++spin) {
        startSpin();
        for (int frames = 0; m.m_StepsLeft > 0 && frames < kFramesAtMost; ++frames) {
            step();
            for (const auto& child : m.m_IconLayer->children()) {
                const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
                if (!icon || !icon->isVisible()) continue;
                const float centre =
                    icon->position().y + icon->contentSize().height * (0.5f - icon->anchorPoint().y);
                drawnAbove += centre > aboveTopRow ? 1 : 0;
                drawnBelow += centre < m.m_Layout.cellInWindow({0, 0}).y - m.m_Layout.pitch().y / 2 ? 1 : 0;
            }
        }
        playOut();
    }
    EXPECT_EQ(drawnAbove, 0);
    EXPECT_GT(drawnBelow, 0);
}

TEST_F(WildBells, SpinningReelsShowTheirSymbolsBlurred) {
    forceMiddle({Seven, TwoBars, OneBar});
    startSpin();
    playUntil([&] { return !machine().IsReelRunning(0) && machine().IsReelRunning(1); });
    step();
    ASSERT_NE(machine().IconAt({0, 2}), nullptr);
    EXPECT_EQ(machine().IconAt({0, 2})->m_Id, Seven);
    for (int reel = 1; reel < 3; ++reel) {
        for (int row = 0; row < 5; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            if (machine().m_Window[reel][row] == Blank) {
                EXPECT_TRUE(icon == nullptr || !icon->isVisible()) << reel << " " << row;
            } else if (icon) {
                EXPECT_EQ(icon->m_Id, machine().m_Window[reel][row] + kBlurred) << reel << " " << row;
            }
        }
    }
    screenshot("wildbells-spinning");
    playOut();
    EXPECT_EQ(machine().IconAt({2, 2})->m_Id, OneBar);
    expectBooksAgree();
}

// A seven on the last reel that can still win holds the score half a second, and no spin starts meanwhile.
TEST_F(WildBells, NoSpinStartsWhileTheScoreWaitsForALastSeven) {
    forceMiddle({Seven, Seven, Seven});
    startSpin();
    framesUntilStopped();
    EXPECT_TRUE(machine().IsScoreDeferred());
    const Money betBefore = account().bet;
    tap(machine().m_SpinButton);
    EXPECT_FALSE(machine().RunReel());
    EXPECT_EQ(account().bet, betBefore);
    step();
    screenshot("wildbells-appear");
    playOut();
    EXPECT_FALSE(machine().IsScoreDeferred());
    EXPECT_EQ(traces.back().lineWin, 240 * machine().m_LineBet);
    EXPECT_GE(featureCount("appear"), 3);
    expectBooksAgree();
}

// The half second that a last seven holds the score keeps its time under a popup: the win shows 30 frames
// after the last reel has settled.
TEST_F(WildBells, TheScoreAfterALastSevenComesUnderAPopup) {
    forceMiddle({Seven, Seven, Seven});
    finished.clear();
    startSpin();
    framesUntilStopped();
    ASSERT_TRUE(machine().IsScoreDeferred());
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return !machine().IsScoreDeferred(); }), 30);
        EXPECT_EQ(machine().m_LineWinTotal, 240 * machine().m_LineBet);
    });
    playOut();
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.reels[2] && at.shown);
    EXPECT_EQ(*at.shown, *at.reels[2] + 30);
    expectBooksAgree();
}

// A seven after a first reel that no line can carry on greets nothing; a bell on the first reel always does.
TEST_F(WildBells, OnlyASevenOrBellThatCanStillWinGreetsItsLanding) {
    forceWindow(
        {{_, _, _}, {Blank, Blank, Blank}, {TwoBars, Seven, OneBar}, {Blank, Blank, Blank}, {_, _, _}});
    EXPECT_EQ(spin(), 0);
    EXPECT_EQ(featureCount("appear"), 0);
    forceWindow({{_, _, _}, {Blank, Blank, Blank}, {B1, Seven, OneBar}, {Blank, Blank, Blank}, {_, _, _}});
    machine().ScriptBells({1, 1, 1});
    EXPECT_EQ(spin(), 0);
    EXPECT_EQ(featureCount("appear"), 2);  // the bell, and the seven that it could still carry
}

// A landing seven or bell is greeted 20 frames after its reel is seen to stop, a popup opened at the stop
// holding none of it.
TEST_F(WildBells, ALandingIsGreetedTwentyFramesAfterItsReelStops) {
    for (const bool beneathAPopup : {false, true}) {
        forceWindow(
            {{_, _, _}, {Blank, Blank, Blank}, {B1, Seven, OneBar}, {Blank, Blank, Blank}, {_, _, _}});
        machine().ScriptBells({1, 1, 1});
        startSpin();
        while (machine().m_StopCheckCount == kReels - 1) step();
        EXPECT_EQ(framesUntil([&] { return machine().m_AppearEffects > 0; }, beneathAPopup), 20)
            << beneathAPopup;
        playOut();
    }
}

// The greetings of the landed sevens and bells go as the stopped reels are drawn at rest: over a win they
// would stand in front of the hits, still on their last frame.
TEST_F(WildBells, TheLandingsGreetingsGoAtTheScore) {
    const auto greetings = [&] {
        int shown = 0;
        std::function<void(engine::Node&)> count = [&](engine::Node& node) {
            if (auto* effect = dynamic_cast<CSlotIconCcbi2*>(&node); effect && effect->isVisible()) {
                bool isReelIcon = false;
                for (int reel = 0; reel < 3; ++reel) {
                    for (int row = 0; row < 5; ++row) isReelIcon |= machine().IconAt({reel, row}) == effect;
                }
                shown += !isReelIcon && (effect->m_Id == Seven || isBell(effect->m_Id));
            }
            for (const auto& child : node.children()) count(*child);
        };
        count(*machine().m_MachineLayer);
        return shown;
    };
    for (const std::initializer_list<int> middle :
         {std::initializer_list<int>{Seven, Seven, Seven}, std::initializer_list<int>{B1, Seven, OneBar}}) {
        forceWindow({{_, _, _}, {Blank, Blank, Blank}, middle, {Blank, Blank, Blank}, {_, _, _}});
        machine().ScriptBells({1, 1, 1});
        startSpin();
        playUntil([&] { return greetings() > 0; });
        playUntil([&] { return !traces.empty(); });
        EXPECT_EQ(greetings(), 0) << *middle.begin();
        playOut();
        traces.clear();
    }
}

// Two x2 bells show one after the other, each counting its share into the win.
TEST_F(WildBells, MultiplyingBellsShowTheirSharesOneByOne) {
    forceMiddle({B2, B2, Seven}, {2, 2, 1});
    const Money before = account().won;
    startSpin();
    playUntil([&] { return machine().CurrentFeature() == "multiplying_bells"; });
    const Money bet = machine().m_LineBet;
    EXPECT_EQ(machine().m_LineWinTotal, 240 * bet);
    EXPECT_EQ(machine().m_MultiplyAward, 720 * bet);
    EXPECT_EQ(machine().m_ShownBells, 1);
    screenshot("wildbells-bells");
    playUntil([&] { return machine().m_ShownBells == 2; });
    playOut();
    EXPECT_EQ(account().won - before, 960 * bet);
    EXPECT_EQ(machine().m_WinCounter->value(), 960 * bet);
    EXPECT_EQ(featureCount("multiplying_bells"), 1);
    expectBooksAgree();
}

// A bell's share counts into the win as soon as the bell shows, not once the last bell has.
TEST_F(WildBells, EachBellsShareCountsInBeforeTheNextBell) {
    forceMiddle({B2, B2, Seven}, {2, 2, 1});
    startSpin();
    playUntil([&] { return machine().m_ShownBells == 1; });
    const Money lineWin = machine().m_LineWinTotal;
    playUntil([&] { return machine().m_WinCounter->value() > lineWin || machine().m_ShownBells == 2; });
    EXPECT_EQ(machine().m_ShownBells, 1);
    playUntil([&] { return machine().m_ShownBells == 2; });
    EXPECT_GT(machine().m_WinCounter->value(), lineWin);
    playOut();
    EXPECT_EQ(machine().m_WinCounter->value(), 960 * machine().m_LineBet);
}

// A popup over the machine stops neither the bells nor their count: the second bell shows 100 frames after
// the first beneath it, and the whole win has reached the counter and the balance when it closes.
TEST_F(WildBells, TheBellsGoOnUnderAPopup) {
    forceMiddle({B2, B2, Seven}, {2, 2, 1});
    startSpin();
    playUntil([&] { return machine().m_ShownBells == 1; });
    playUnderAPopup([&] {
        wait(1.8f);
        EXPECT_EQ(machine().m_ShownBells, 2);
    });
    playUntil([&] { return machine().m_ShownBells == 2 || machine().m_ShownBells == 0; });
    playUnderAPopup([&] {
        wait(12);
        EXPECT_EQ(machine().m_WinCounter->value(), 960 * machine().m_LineBet);
        EXPECT_EQ(user().m_Coin, machine().Balance());
        EXPECT_FALSE(machine().IsBusy());
    });
    playOut();
    expectBooksAgree();
}

// The bells' show begins 10 frames after the score, its first bell 20 frames later and the next 100 after
// that; 0.1 s after a bell the counter swells to 1.35, stands 0.6 s there and shrinks back to 1.
TEST_F(WildBells, TheBellsAndTheCountersPulseKeepTheirFrames) {
    forceMiddle({B2, B2, Seven}, {2, 2, 1});
    startSpin();
    playUntil([&] { return machine().m_ShownBells == 1; });
    const auto scale = [&] { return machine().m_WinCounter->scale(); };
    // From 1.1 by 0.05 a frame: the first step 6 frames after the bell, 1.35 four frames later.
    EXPECT_EQ(framesUntil([&] { return scale() > 1.11f; }), 6);
    // The step that comes to 1.35 sets it there, though the scale, in single precision, would fall a hair
    // short of it; 0.6 s later the counter shrinks by 0.15 a frame to 1.
    EXPECT_EQ(framesUntil([&] { return scale() >= 1.35f - 1e-4f; }), 4);
    EXPECT_FLOAT_EQ(scale(), 1.35f);
    EXPECT_EQ(framesUntil([&] { return scale() < 1.35f - 1e-4f; }), 0.6 * engine::kFramesPerSecond);
    EXPECT_EQ(framesUntil([&] { return scale() <= 1; }), 2);
    EXPECT_FLOAT_EQ(scale(), 1);
    playOut();
    ASSERT_FALSE(finished.empty());
    const slot::SpinTrace& spin = finished.back();
    ASSERT_TRUE(spin.at.shown);
    std::vector<int> bells = soundFrames(spin, "showMulti.mp3");
    for (int& frame : bells) frame -= *spin.at.shown;
    EXPECT_EQ(bells, (std::vector<int>{30, 130}));
    expectBooksAgree();
}

// A popup stops no pulse: the counter swells after a bell beneath it and shrinks back on time.
TEST_F(WildBells, TheCountersPulseGoesOnUnderAPopup) {
    forceMiddle({B2, B2, Seven}, {2, 2, 1});
    startSpin();
    playUntil([&] { return machine().m_ShownBells == 1; });
    const auto scale = [&] { return machine().m_WinCounter->scale(); };
    playUnderAPopup([&] {
        // The same frames as without it (TheBellsAndTheCountersPulseKeepTheirFrames).
        EXPECT_EQ(framesUntil([&] { return scale() >= 1.35f - 1e-4f; }), 10);
        EXPECT_EQ(framesUntil([&] { return scale() <= 1; }), 0.6 * engine::kFramesPerSecond + 2);
    });
    playOut();
    expectBooksAgree();
}

// A won seven or bell plays its frames once, 0.07 s each. 35 frames after the score the won lines take turns:
// each waits 120 frames, then shows alone with its hits playing for 110; after the last all show again for 30
// frames, and round they go until the next spin.
TEST_F(WildBells, TheWonLinesTakeTurnsUntilTheNextSpin) {
    forceWhere(
        [](const slot::Window& window) {
            const SpinWins wins = evaluateWindow(window);
            return wins.lines.size() == 2 && wins.multiplyAward == 0 &&
                   (window[0][2] == Seven || isBell(window[0][2]));
        },
        5);
    machine().ScriptBells({1, 1, 1});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const std::vector<int> lines = machine().m_WinLines;
    ASSERT_EQ(lines.size(), 2u);
    const auto shownLines = [&] {
        std::vector<int> shown;
        for (int line = 0; line < std::ssize(machine().m_BetLineSprites); ++line) {
            if (machine().m_BetLineSprites[line]->isVisible()) shown.push_back(line);
        }
        return shown;
    };
    const auto showsOnly = [&](std::vector<int> wanted) {
        return [&, wanted] { return shownLines() == wanted; };
    };
    EXPECT_EQ(shownLines(), lines);
    ASSERT_TRUE(machine().IsHit({0, 2}));
    CSlotIcon* hit = machine().IconAt({0, 2});
    ASSERT_NE(hit, nullptr);
    const engine::SpriteFrame* first = hit->frame();
    int frames = framesUntil([&] { return hit->frame() != first; });
    EXPECT_NEAR(frames, 0.07 * engine::kFramesPerSecond, 1);
    frames += framesUntil([&] { return hit->runningActionCount() == 0; });
    EXPECT_NEAR(frames, 0.07 * engine::kFramesPerSecond * hit->FrameCount(), 2);
    // From the score's frame, to the frame.
    EXPECT_EQ(frames + framesUntil(showsOnly({lines[0]})), 35 + 120);
    step(60);
    screenshot("wildbells-line-alone");
    EXPECT_EQ(60 + framesUntil(showsOnly({lines[1]})), 110 + 120);
    // All of them again in the frame after the last line's turn.
    EXPECT_EQ(framesUntil(showsOnly(lines)), 110 + 1);
    // Their 30 frames count the one they came back in; the next round's first line waits 120 after them.
    EXPECT_EQ(framesUntil(showsOnly({lines[0]})), 29 + 120);
    // Cleared, the line pictures stand a step lower than they were made.
    EXPECT_EQ(machine().m_BetLineSprites[lines[0]]->zOrder(), CWildBell::kClearedBetLineDepth);
    playOut();
    expectBooksAgree();
}

// Counted from the score's frame: a phase that follows another from within the presentation has its first
// frame in the frame after the last of the one before. The all-lines view comes back the frame after the last
// line's turn, and after the bells all the hits show the frame after the bells' last mark, the line cycle 35
// frames from that mark, as from the score; a popup opened at the score holds none of it, with the bells or
// without.
TEST_F(WildBells, EachPhaseOfTheHitsBeginsInTheFrameAfterTheLastOneEnded) {
    struct Case {
        bool bells;
        std::vector<std::pair<int, int>> phases;  // (frame from the score, phase it brings)
    };
    const Case cases[]{
        {false, {{35, CWildBell::kLineCycle}, {496, CWildBell::kAllLinesAgain}}},
        {true,
         {{10, CWildBell::kBells},
          {231, CWildBell::kAllLines},
          {265, CWildBell::kLineCycle},
          {265 + 230 + 1, CWildBell::kAllLinesAgain}}},
    };
    for (const auto& [c, popup] :
         {std::pair{cases[0], false}, {cases[1], false}, {cases[0], true}, {cases[1], true}}) {
        SCOPED_TRACE(c.bells ? "with bells" : "without bells");
        SCOPED_TRACE(popup ? "under a popup" : "without a popup");
        if (c.bells) {
            forceMiddle({B2, B2, Seven}, {2, 2, 1});
        } else {
            forceWhere(
                [](const slot::Window& window) {
                    const SpinWins wins = evaluateWindow(window);
                    return wins.lines.size() == 2 && wins.multiplyAward == 0;
                },
                5);
            machine().ScriptBells({1, 1, 1});
        }
        traces.clear();
        startSpin();
        while (traces.empty()) step();  // the score's frame
        std::vector<std::pair<int, int>> phases;
        int phase = machine().m_HitPhase;
        const auto play = [&] {
            for (int frame = 1; frame <= 600; ++frame) {
                step();
                if (machine().m_HitPhase != phase) phases.emplace_back(frame, phase = machine().m_HitPhase);
            }
        };
        popup ? playUnderAPopup(play) : play();
        EXPECT_EQ(phases, c.phases);
        playOut();
    }
    expectBooksAgree();
}

// The machine has no free spins: only its hits are steered.
TEST_F(WildBells, OnlyTheHitsAreSteered) {
    forceWhere([](const slot::Window& w) { return evaluateWindow(w).total() == 0; }, 5);
    spin();
    expectOnlyHitsSteered();
}

TEST_F(WildBells, ASpinTouchWithinASecondOfTheStopIsIgnored) {
    forceMiddle({Seven, TwoBars, OneBar});
    startSpin();
    playUntil([&] { return !machine().IsBusy() && slot::nowMs() - machine().m_LastStopTime > 100; });
    EXPECT_FALSE(machine().IsAtRest());
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    tap(machine().m_SpinButton);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();
}

// The spin waits for the bells and for the hits shown all at once after them, however long ago the reels
// stopped; the line cycle takes it. Auto-play waits for the bells alone.
TEST_F(WildBells, TheSpinWaitsForTheWinsFirstPhases) {
    forceMiddle({B2, OneBar, OneBar}, {2, 1, 1});
    startSpin();
    playUntil([&] { return machine().m_ShownBells == 1; });
    for (const int phase : {CWildBell::kBells, CWildBell::kAllLines}) {
        playUntil(
            [&] { return !machine().IsBusy() && machine().HasRested() && machine().m_HitPhase == phase; });
        EXPECT_FALSE(machine().IsAtRest()) << phase;
        tap(machine().m_SpinButton);
        EXPECT_EQ(machine().m_StepsLeft, 0) << phase;
    }
    playUntil([&] { return machine().m_HitPhase == CWildBell::kLineCycle; });
    EXPECT_TRUE(machine().IsAtRest());
    tap(machine().m_SpinButton);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();

    forceMiddle({B2, OneBar, OneBar}, {2, 1, 1});
    tap(machine().m_AutoButton);
    playUntil([&] { return machine().m_ShownBells == 1; });
    int shownBefore = CWildBell::kNoHits;
    playUntil([&] {
        if (machine().m_StepsLeft > 0) return true;
        shownBefore = machine().m_HitPhase;
        return false;
    });
    EXPECT_NE(shownBefore, CWildBell::kBells);
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

// Auto-play rests a second after a losing spin, and shows a win 1.9 s longer, from the moment it was settled.
TEST_F(WildBells, AutoPlayShowsAWinLongerThanALoss) {
    forceMiddle({Seven, TwoBars, OneBar});
    forceMiddle({TwoBars, TwoBars, TwoBars});
    forceMiddle({Seven, TwoBars, OneBar});
    tap(machine().m_AutoButton);
    for (const auto& [spins, rest] : {std::pair{1u, 1000}, std::pair{2u, 2400}}) {
        playUntil([&] { return traces.size() == spins && !machine().IsBusy(); });
        const double ended = machine().m_LastStopTime;
        playUntil([&] { return machine().m_StepsLeft > 0; });
        EXPECT_GE(slot::nowMs() - ended, rest) << spins;
        EXPECT_LE(slot::nowMs() - ended, rest + 100) << spins;
    }
    EXPECT_GT(traces[1].lineWin, 0);
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

// Around a win the other symbols stand dimmed and greyed, and the next spin brings them all back.
TEST_F(WildBells, AWinDimsAndGreysTheOtherSymbolsUntilTheNextSpin) {
    forceMiddle({TwoBars, TwoBars, TwoBars});
    forceMiddle({Seven, TwoBars, OneBar});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    int dimmed = 0;
    for (int reel = 0; reel < 3; ++reel) {
        for (int row = 0; row < 5; ++row) {
            CSlotIcon* icon = machine().IconAt({reel, row});
            if (!icon || machine().IsHit({reel, row})) continue;
            EXPECT_EQ(icon->opacity(), 51);
            EXPECT_EQ(icon->color(), (engine::Color{204, 204, 204}));
            ++dimmed;
        }
    }
    EXPECT_GT(dimmed, 0);
    screenshot("wildbells-dimmed");
    playOut();
    startSpin();
    step();
    for (const auto& icon : machine().m_IconLayer->children()) {
        EXPECT_EQ(icon->opacity(), CSlotBase::kOpaque);
        EXPECT_EQ(icon->color(), engine::kWhite);
    }
    playOut();
}

// A bar stands as its still picture, and plays its animation file in the picture's place while it wins.
TEST_F(WildBells, ABarShowsItsPictureAtRestAndItsAnimationWhenItWins) {
    for (const bool wins : {false, true}) {
        SCOPED_TRACE(wins ? "winning" : "losing");
        if (wins) {
            forceWindow({{_, _, _},
                         {Blank, Blank, Blank},
                         {TwoBars, TwoBars, TwoBars},
                         {Blank, Blank, Blank},
                         {_, _, _}});
        } else {
            forceWindow({{_, _, _},
                         {Blank, Blank, Blank},
                         {TwoBars, Seven, OneBar},
                         {Blank, Blank, Blank},
                         {_, _, _}});
        }
        machine().ScriptBells({1, 1, 1});
        traces.clear();
        startSpin();
        playUntil([&] { return !traces.empty(); });
        step();
        CSlotIcon* bar = machine().IconAt({0, 2});
        ASSERT_NE(dynamic_cast<CSlotIconCcbi2Sprite*>(bar), nullptr);
        EXPECT_EQ(findNode("bar2.png", bar) == nullptr, wins);
        playOut();
    }
}

TEST_F(WildBells, AWinWithoutBellsIsReportedAtOnce) {
    forceMiddle({B1, Seven, Seven});
    EXPECT_EQ(spin(), 240 * machine().m_LineBet);
    EXPECT_EQ(featureCount("multiplying_bells"), 0);
}

// Each of the console's controls and texts at its own point: the buttons and the bet's touch area by their
// lower left corners, the texts and the bet list's first entry by their middles; the frame a point lower than
// the back.
TEST_F(WildBells, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("wildbells-console");
    test::expectPlaced({
        {"line bet", test::placeOf(*machine().m_LineBetText), {195, 46}},
        {"total bet", test::placeOf(*machine().m_TotalBetText), {460, 46}},
        {"bet touch area", test::cornerOf(*machine().m_BetTouchArea), {125, 25}},
        {"pay table", test::cornerOf(*machine().m_PayTableButton), {28, 25}},
        {"max bet", test::cornerOf(*machine().m_pMaxBetButton), {536, 25}},
        {"auto", test::cornerOf(*machine().m_AutoButton), {668, 25}},
        {"spin", test::cornerOf(*machine().m_SpinButton), {780, 25}},
        {"bet list", machine().m_BetList->Item(0)->worldBoundingBox().center(), {160, 152}},
        {"frame", machine().m_BgFront->position(), machine().m_BgBack->position() - engine::Vec2{0, 1}},
    });
}

TEST_F(WildBells, TheMaxBetIsFiveBaseBetsAndSpins) {
    const Money base = machine().m_RoomBaseBet;
    settle();
    const Money betBefore = account().bet;
    tap(machine().m_pMaxBetButton);
    EXPECT_EQ(machine().m_LineBet, 5 * base);
    EXPECT_GT(machine().m_StepsLeft, 0);
    // Not while the reels run: one spin is charged.
    step();
    tap(machine().m_pMaxBetButton);
    playOut();
    settle();
    EXPECT_EQ(account().bet - betBefore, 9 * 5 * base);
    expectBooksAgree();
}

// The max bet waits for the bells and the lines shown all at once after them: then it bets and spins.
TEST_F(WildBells, TheMaxBetWaitsForTheWinsFirstPhases) {
    forceMiddle({B2, OneBar, OneBar}, {2, 1, 1});
    startSpin();
    playUntil([&] { return machine().m_ShownBells == 1; });
    playUntil([&] { return !machine().IsBusy(); });
    ASSERT_EQ(machine().m_HitPhase, CWildBell::kBells);
    tap(machine().m_pMaxBetButton);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    playUntil([&] { return machine().m_HitPhase == CWildBell::kAllLines; });
    tap(machine().m_pMaxBetButton);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    playUntil([&] { return machine().m_HitPhase == CWildBell::kLineCycle; });
    tap(machine().m_pMaxBetButton);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();
    expectBooksAgree();
}

// The machine has no jackpot: neither a bet from the list nor the max bet shows a share of one. Its console
// has no bet button: the list opens from the bet's touch area.
TEST_F(WildBells, ANewBetShowsNoJackpotShare) {
    EXPECT_EQ(machine().m_BetButton, nullptr);
    EXPECT_EQ(findNode("btn_bet.png"), nullptr);
    tap(machine().m_BetTouchArea);
    EXPECT_TRUE(machine().m_BetList->isVisible());
    tap(machine().m_BetTouchArea);
    const Money first = machine().m_LineBet;
    machine().m_BetList->m_SelectedBet = machine().m_BetList->BetAt(2);
    core::post(CSlotBetList::kSelected);
    settle();
    EXPECT_NE(machine().m_LineBet, first);
    EXPECT_EQ(machine().m_JackpotHint, nullptr);
    tap(machine().m_pMaxBetButton);
    EXPECT_EQ(machine().m_LineBet, 5 * machine().m_RoomBaseBet);
    EXPECT_EQ(machine().m_JackpotHint, nullptr);
    playOut();
    expectBooksAgree();
}

class WildBellsTopRoom : public test::Machine<CWildBell, title> {
protected:
    void SetUp() override { enter(title(), kTopRoom); }
};

TEST_F(WildBellsTopRoom, TheTopRoomsMaxBetIsFiftyBaseBets) {
    EXPECT_EQ(machine().m_RoomBaseBet, 100'000);
    tap(machine().m_pMaxBetButton);
    EXPECT_EQ(machine().m_LineBet, 5'000'000);
    playOut();
    expectBooksAgree();
    // A bet already at the top stays, and the spin still starts.
    tap(machine().m_pMaxBetButton);
    EXPECT_EQ(machine().m_LineBet, 5'000'000);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();
}

// A bet entry sets 1 to 5 base bets in a lower room and 1, 3, 10, 25 or 50 in the top one: the bet of the
// list's entry of that tag. A notice without an entry changes nothing.
TEST_F(WildBells, ABetEntryTakesItsRoomsMultipleOfTheBaseBet) {
    const struct {
        int room;
        std::array<int, 5> multiples;
    } rooms[]{{1, {1, 2, 3, 4, 5}}, {kTopRoom, {1, 3, 10, 25, 50}}};
    for (const auto& room : rooms) {
        SCOPED_TRACE(room.room);
        closeMachine();
        enter(title(), room.room);
        const Money base = machine().m_RoomBaseBet;
        for (int tag = 0; tag < 5; ++tag) {
            const auto entry = engine::Node::create();
            entry->setTag(tag);
            core::post("USER_BET_SELECT", entry);
            settle();
            EXPECT_EQ(machine().m_LineBet, room.multiples[tag] * base) << tag;
            EXPECT_EQ(machine().m_BetList->BetAt(tag), machine().m_LineBet) << tag;
        }
        core::post("USER_BET_SELECT");
        settle();
        EXPECT_EQ(machine().m_LineBet, room.multiples.back() * base);
    }
}

// Two pages over the dimmed machine, the pays and the lines, each covering the screen.
TEST_F(WildBells, ThePayTableShowsTheNineLinesPays) {
    tap(machine().m_PayTableButton);
    auto* screen = dynamic_cast<CPayTableBase*>(ui::popupManager().top());
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->GetBlockLayer(), nullptr);
    EXPECT_EQ(findNode("bg_paytable.png", screen), nullptr);
    screenshot("wildbells-pay-table");
    for (const int page : {2, 1, 2}) {
        ASSERT_TRUE(tap(findNode("payRight", screen)));
        EXPECT_EQ(screen->currentPage(), page);
    }
    ASSERT_TRUE(tap(findNode("payLeft", screen)));
    EXPECT_EQ(screen->currentPage(), 1);
    tap(findNode("btn_return.png"));
    settle();
    EXPECT_EQ(ui::popupManager().top(), nullptr);
}

// A big win is more than eleven total bets: a win of eleven and some is no big win, and the balance takes it
// 0.7 s after the score, beneath a popup too.
TEST_F(WildBells, ABigWinIsMoreThanElevenTotalBets) {
    for (const bool beneathAPopup : {false, true}) {
        SCOPED_TRACE(beneathAPopup ? "under a popup" : "without a popup");
        forceWhere(
            [](const slot::Window& window) {
                const SpinWins wins = evaluateWindow(window);
                return wins.multiplyAward == 0 && wins.lineWin >= 11 * 9 && wins.lineWin < 12 * 9;
            },
            5);
        machine().ScriptBells({1, 1, 1});
        const Money before = account().won;
        traces.clear();
        startSpin();
        while (traces.empty()) step();  // the score's frame
        EXPECT_FALSE(isCredited());
        EXPECT_EQ(framesUntil([&] { return isCredited(); }, beneathAPopup), 0.7 * engine::kFramesPerSecond);
        playOut();
        const Money won = account().won - before;
        EXPECT_GE(won, 11 * machine().TotalBet());
        EXPECT_LT(won, 12 * machine().TotalBet());
        EXPECT_EQ(featureCount("big_win"), 0);
        EXPECT_EQ(ui::popupManager().top(), nullptr);
    }
    expectBooksAgree();
}

// A big win's popup opens with the result, and the balance takes the win 1.5 s later.
TEST_F(WildBells, ABigWinOpensThePopupAndIsPaidOnce) {
    forceMiddle({B3, B3, B3}, {3, 3, 3});
    const Money before = account().won;
    startSpin();
    while (ui::popupManager().top() == nullptr) step();
    EXPECT_EQ(framesUntil([&] { return isCredited(); }), 90);
    screenshot("wildbells-big-win");
    playOut();
    EXPECT_EQ(account().won - before, 300 * 27 * machine().m_LineBet);
    expectBooksAgree();
}

// A reel is drawn blurred until it has been looked at for a landed seven or bell: in the frame it lands it
// is still blurred, and sharp from the next.
TEST_F(WildBells, AReelTurnsSharpInTheFrameAfterItLands) {
    forceMiddle({Seven, TwoBars, OneBar});
    startSpin();
    for (int reel = 0; reel < 3; ++reel) {
        SCOPED_TRACE(reel);
        for (int frame = 0; machine().IsReelRunning(reel) && frame < 1000; ++frame) step();
        const int symbol = machine().m_Window[reel][2];
        ASSERT_NE(machine().IconAt({reel, 2}), nullptr);
        EXPECT_EQ(machine().IconAt({reel, 2})->m_Id, symbol + kBlurred);
        step();
        EXPECT_EQ(machine().IconAt({reel, 2})->m_Id, symbol);
    }
    playOut();
    expectBooksAgree();
}

}  // namespace
}  // namespace wildbells
