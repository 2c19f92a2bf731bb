#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/audio.h"
#include "engine/format.h"
#include "engine/texture.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "titles/psyche/machine.h"
#include "ui/popup_manager.h"

namespace psyche {
namespace {

class PsycheMachine : public test::Machine<CPsyche, title> {};

// In line bets, as the reels land: zados as plain wilds, before their multipliers are drawn.
Money linePays(const slot::Window& window) {
    return slot::evaluateLines(window, slot::kLines40, kLineRules, LinePays{}).pay();
}

constexpr Money kBigWinPays = 12 * 40;

// No respin, no free spins and no big win follow.
bool plain(const slot::Window& window) {
    return window.count(Zado) < 2 && window.count(Scatter) == 0 && linePays(window) < kBigWinPays;
}

// One zado, on a line that it makes pay, and no feature or big win after it.
bool oneZadoThatPays(const slot::Window& window) {
    slot::Window without = window;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (without[reel][row] == Zado) without[reel][row] = Scatter;
        }
    }
    return window.count(Zado) == 1 && window.count(Scatter) == 0 && linePays(without) < linePays(window) &&
           linePays(window) * 10 < kBigWinPays;
}

// At a jackpot party: four jackpots and a king on every row, which pay no line.
void fourPartyJackpotsOnEveryRow(CPsyche& psyche) {
    const int J = Jackpot;
    const int K = King;
    psyche.m_IsPartyMachine = true;
    psyche.m_Window =
        slot::Window::fromRows({{J, J, J, J, K}, {J, J, J, J, K}, {J, J, J, J, K}, {J, J, J, J, K}});
}

// The steering looks at the substituted runs alone: two wilds before a scatter pay, but not in its look.
// The console's texts, buttons, bet area and bet list stand at the title's own points.
TEST_F(PsycheMachine, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("psyche-console");
    test::expectPlaced(machine(),
                       {{"lineBet", {125, 20}},
                        {"totalBet", {253, 20}},
                        {"jackpot", {slot::kScreen.width / 2, 55}},
                        {"autoButton", {633, 3}},
                        {"spinButton", {778, 3}},
                        {"payTableButton", {slot::kScreen.width / 2, 17}},
                        {"betTouch", {68, 1}},
                        {"betList", {180, 147}},
                        {"betText", {0, -12}},
                        {"betSpacing", {10, 0}}},
                       0.5);
}

// A spin refused for its charge leaves the machine ready: a machine that read as running would keep the last
// win's delayed lines off the reels.
TEST_F(PsycheMachine, ARefusedSpinLeavesTheMachineReady) {
    user().m_Coin = 0;
    EXPECT_FALSE(machine().RunReel());
    EXPECT_EQ(machine().m_FeatureState, CPsyche::FeatureState::Ready);
}

// As the free spins come and go the pay table and the bet are out of reach.
TEST_F(PsycheMachine, TheHandOversToAndFromTheFreeSpinsDisableThePayTableAndTheBet) {
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    for (const char* log : {"start bonusMode", "end bonusMode"}) {
        SCOPED_TRACE(log);
        playUntil([&] { return timesLogged(log) == 1; });
        EXPECT_EQ(machine().m_FeatureState, CPsyche::FeatureState::Transition);
        machine().CheckButtonStatus();
        EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
        EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());
    }
    playOut();
}

TEST_F(PsycheMachine, TheSteeringsHitTestPassesOverWildsBeforeAScatter) {
    const std::array<std::array<int, kRows>, kReels> reels{{
        {Harp, Candle, Ace, Zado2},
        {Queen, Jack, Queen, Zado3},
        {King, Jack, Scatter, Scatter},
        {Nektar, Nektar, Nektar, Nektar},
        {Nektar, Nektar, Nektar, Nektar},
    }};
    slot::Window& window = machine().m_Window;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) window[reel][row] = reels[reel][row];
    }
    // Lines 1, 5, 20 and 25 pay two line bets each; a look gives the first's pay alone.
    EXPECT_EQ(machine().CalculatePayout(true), 2 * machine().m_LineBet);
    EXPECT_FALSE(machine().CalculatePayout2());
    window[2][2] = window[2][3] = Jack;
    EXPECT_TRUE(machine().CalculatePayout2());
}

// The look reads the strips alone: held cells and bonus wilds play no part in it.
TEST_F(PsycheMachine, TheSteeringsHitTestLeavesHeldCellsOut) {
    const slot::Window before = machine().m_Window;
    const auto strips = [&](const slot::Stops& stops) { return machine().m_ReelArray.window(stops, kRows); };
    const std::array<slot::Cell, 3> bonusWilds{{{1, 0}, {2, 0}, {3, 0}}};
    std::optional<slot::Stops> found;
    for (int k = 0; k < 40 * 40 && !found; ++k) {
        const slot::Stops stops{k % 40, (k / 40) % 40, (k * 7) % 40, (k * 13) % 40, (k * 29) % 40};
        if (strips(stops)[0][0] != Scatter && !machine().CheckIfHitReel(stops)) found = stops;
    }
    ASSERT_TRUE(found);
    for (const slot::Cell cell : bonusWilds) machine().m_Held.hold(cell, BonusWild);
    // Held over the strips, the wilds would pay the bottom line.
    slot::Window held = strips(*found);
    for (const slot::Cell cell : bonusWilds) held[cell] = BonusWild;
    EXPECT_GT(quickLinePay(slot::LineSymbols(held, slot::kLines40[3])), 0);
    EXPECT_FALSE(machine().CheckIfHitReel(*found));
    EXPECT_EQ(machine().m_Window, before);
    machine().m_Held.clear();
}

// The free-spin look counts the strips' scatters in the window alone, as the hit look does: neither those
// just outside it nor a scatter respin's held ones.
TEST_F(PsycheMachine, TheSteeringsFreeSpinLookCountsTheStripsScattersInTheWindow) {
    const auto strips = [&](const slot::Stops& stops) { return machine().m_ReelArray.window(stops, kRows); };
    // The resting strips have a scatter at position 8 of every reel: in the window from stops 5 to 8.
    EXPECT_TRUE(machine().CheckIfFreeSpin({5, 6, 7, 8, 8}));
    EXPECT_FALSE(machine().CheckIfFreeSpin({4, 9, 4, 9, 20}));
    // One scatter on reel 5, and two held on reels 1 and 3 over cells without one.
    const slot::Stops stops{20, 20, 20, 20, 8};
    ASSERT_EQ(strips(stops).count(Scatter), 1);
    for (const int reel : {0, 2}) machine().m_Held.hold({reel, 0}, Scatter);
    EXPECT_EQ(machine().WindowAt(stops).count(Scatter), 3);
    EXPECT_FALSE(machine().CheckIfFreeSpin(stops));
    machine().m_Held.clear();
}

// Stops 4 of the base strips show a scatter in row 0 of reels 1, 3 and 5.
TEST_F(PsycheMachine, ThreeScattersWinFourFreeSpinsWithBonusWildsBeforeEach) {
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    screenshot("psyche-scatters");
    // The buttons stand until the bonus screen comes up behind the intro, 4.2 s after the stop.
    const int toCounter = framesUntil([&] { return machine().m_FreeSpinPanel->isVisible(); });
    EXPECT_NEAR(toCounter, 4.2 * engine::kFramesPerSecond, 3);
    // The counter takes the auto button's place; the spin button stands beside it. The bet is chosen in the
    // base game only.
    EXPECT_FALSE(machine().m_AutoButton->isVisible());
    EXPECT_FALSE(machine().m_BetTouchArea->isVisible());
    EXPECT_TRUE(machine().m_SpinButton->isVisibleInTree());
    EXPECT_FALSE(machine().m_SpinButton->worldBoundingBox().intersects(
        machine().m_FreeSpinPanel->m_Background->worldBoundingBox()));
    wait(0.3f);
    screenshot("psyche-intro");
    // The intro plays its own timeline over the reels.
    EXPECT_TRUE(machine().m_BonusIn->isVisible());
    ASSERT_TRUE(machine().m_BonusIn->node());
    EXPECT_EQ(machine().m_BonusIn->node()->runningTimeline(), "psyche_bonus_in copy");
    EXPECT_TRUE(machine().m_Layout.window.contains(machine().m_BonusIn->worldBoundingBox().center()));
    playUntil([&] { return traces.size() == 2 || !machine().m_FreeSpinMode; });
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(traces[1].mode, "free_spins");
    EXPECT_TRUE(machine().m_SpinButton->isVisibleInTree());
    screenshot("psyche-free-spin");
    // The closing card shows what they won in all; the bet area is back with it.
    playUntil([&] { return !machine().m_FreeSpinMode; });
    EXPECT_TRUE(machine().m_BetTouchArea->isVisible());
    EXPECT_TRUE(machine().m_AutoButton->isVisible());
    wait(1);
    ASSERT_GT(account().won, 0);
    EXPECT_TRUE(showsAmount(account().won));
    screenshot("psyche-outro");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(timesLogged("start bonusMode"), 1);
    EXPECT_EQ(timesLogged("end bonusMode"), 1);
    // The base game at rest shows what they won in all, their respins and multipliers included; the spin
    // that won them paid nothing.
    ASSERT_EQ(traces[0].lineWin, 0);
    ASSERT_GT(account().won, 0);
    EXPECT_TRUE(machine().m_WinCounter->isVisibleInTree());
    EXPECT_EQ(machine().m_WinCounter->value(), account().won);
}

// The counter reads "FREE SPIN" (the second caption) with one spin left and with none, "FREE SPINS" above;
// the next series opens on "FREE SPINS" again, though the last one ended on the other.
TEST_F(PsycheMachine, TheCounterCaptionIsForSeveralFromTwoSpinsLeftUp) {
    const auto caption = [&] { return machine().m_FreeSpinPanel->m_Caption->texture()->path(); };
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    const auto captions =
        freeSpinCaptionsUntil([&] { return traces.size() > 1 && !machine().m_FreeSpinMode; });
    const std::string several = machine().m_Folder + "/text_freespin.png";
    const std::string one = machine().m_Folder + "/text_freespin2.png";
    const std::map<int, std::set<std::string>> expected{
        {4, {several}}, {3, {several}}, {2, {several}}, {1, {one}}, {0, {one}}};
    EXPECT_EQ(captions, expected);
    playOut();
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinPanel->isVisible(); });
    EXPECT_EQ(machine().m_FreeSpinLeft, 4);
    EXPECT_EQ(caption(), several);
}

// The congratulations, the app's own picture rather than the package's, stand over empty reels, bonus wilds
// and all, until the base game's come back.
TEST_F(PsycheMachine, TheOutroClearsTheReelsUntilTheBaseGameReturns) {
    const auto symbolsShown = [&] {
        int shown = 0;
        const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
            if (!node.isVisible()) return;
            shown += dynamic_cast<const CSlotIcon*>(&node) != nullptr;
            for (const auto& child : node.children()) visit(*child);
        };
        visit(*machine().m_MachineLayer);
        return shown;
    };
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode != 0; });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    EXPECT_EQ(symbolsShown(), 0);
    ASSERT_TRUE(machine().m_Congratulations->isVisible());
    EXPECT_EQ(machine().m_Congratulations->texture()->path(), "game/slot/psyche/congratulations.png");
    wait(3.0f);
    EXPECT_EQ(symbolsShown(), 0);
    wait(0.6f);
    EXPECT_GE(symbolsShown(), kReels * kRows);
    playOut();
    expectBooksAgree();
}

// The free spins play on by themselves; the auto button comes back with the outro as the player left it, and
// keeps that through the base game's return.
TEST_F(PsycheMachine, TheOutroBringsTheAutoButtonBackAsThePlayerLeftIt) {
    for (const bool autoPlay : {false, true}) {
        forceStops({4, 0, 4, 0, 4});
        if (autoPlay) {
            tap(machine().m_AutoButton);
        } else {
            startSpin();
        }
        playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinPanel->isVisible(); });
        playUntil([&] { return !machine().m_FreeSpinMode; });
        EXPECT_TRUE(machine().m_AutoButton->isVisible()) << autoPlay;
        EXPECT_EQ(machine().m_IsAuto, autoPlay);
        if (!autoPlay) screenshot("psyche-outro-auto-button");
        const std::vector<bool> seen = [&] {
            std::vector<bool> states;
            for (int frame = 0; frame < 6 * engine::kFramesPerSecond; ++frame) {
                step();
                if (states.empty() || states.back() != machine().m_IsAuto)
                    states.push_back(machine().m_IsAuto);
            }
            return states;
        }();
        EXPECT_EQ(seen, std::vector<bool>{autoPlay}) << autoPlay;
        if (autoPlay) tap(machine().m_AutoButton);
        playOut();
    }
    expectBooksAgree();
}

// The bet area comes back enabled with the outro; a tap on it before the machine is ready opens no bet list,
// and the bet stands for the base game.
TEST_F(PsycheMachine, TheOutroBringsTheBetAreaBackEnabledAndTheBetWaitsForTheMachine) {
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinPanel->isVisible(); });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    const Money lineBet = machine().m_LineBet;
    int framesDisabled = 0;
    bool tapped = false;
    framesUntil([&] {
        framesDisabled += !machine().m_BetTouchArea->isVisible() || !machine().m_BetTouchArea->isEnabled();
        if (!std::exchange(tapped, true)) tap(machine().m_BetTouchArea);
        EXPECT_FALSE(machine().m_BetList->isVisible());
        return machine().m_FeatureState == CPsyche::FeatureState::Ready;
    });
    EXPECT_EQ(framesDisabled, 0);
    EXPECT_EQ(machine().m_LineBet, lineBet);
    playOut();
    expectBooksAgree();
}

// Stops 4, 0, 4, 1, 9 of the base strips: a scatter on reel 1 (row 0) and on reel 3 (row 0), none on reel 5.
TEST_F(PsycheMachine, TwoScattersHoldReelsOneAndThreeAndTheLastReelRestsWhereTheSteeringPutIt) {
    forceStops({4, 0, 4, 1, 9});
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
    ASSERT_EQ(traces.size(), 1);
    const slot::Window first = traces[0].window;
    EXPECT_TRUE(machine().m_Held.holdsReel(0, kRows) && machine().m_Held.holdsReel(2, kRows));
    // Each held cell has a sprite of its own over the reels, with its line in the log.
    for (const int reel : {0, 2}) {
        for (int row = 0; row < kRows; ++row) {
            EXPECT_THAT(log(), testing::HasSubstr(engine::format("AddFixIcon : id %d, x %d, y %d",
                                                                 machine().m_ScatterFixSymbols[reel / 2][row],
                                                                 reel, row)));
        }
    }
    // The markers play over the held symbols, beneath the bonus wilds and the hit borders.
    const std::vector<engine::Ref<engine::Node>> drawn = machine().m_MachineLayer->children();
    const auto drawnAt = [&](const engine::Node* node) {
        return std::ranges::find(drawn, node, &engine::Ref<engine::Node>::get) - drawn.begin();
    };
    const engine::Node* markers = machine().m_ScatterMarkers[0]->parent();
    EXPECT_EQ(markers, machine().m_ScatterMarkers[1]->parent());
    EXPECT_LT(drawnAt(machine().m_ScatterFixLayer), drawnAt(markers));
    EXPECT_LT(drawnAt(machine().m_BonusLandingLayer), drawnAt(markers));
    EXPECT_LT(drawnAt(markers), drawnAt(machine().m_BonusWildLayer));
    EXPECT_LT(drawnAt(machine().m_BonusWildLayer), drawnAt(machine().m_HitBorderLayer));
    EXPECT_LT(drawnAt(machine().m_HitBorderLayer), std::ssize(drawn));
    EXPECT_EQ(machine().m_ScatterFixLayer->children().size(), 2U * kRows);
    screenshot("psyche-scatter-respin");
    playUntil([&] { return traces.size() == 2; });
    EXPECT_EQ(featureCount("reel_hold"), 1);
    EXPECT_EQ(traces[1].mode, "scatter_respin");
    for (const int reel : {0, 2}) {
        for (int row = 0; row < kRows; ++row) {
            const int was = first[reel][row];
            EXPECT_EQ(zado_check(traces[1].window[reel][row]), zado_check(was));
            if (!zado_check(was)) {
                EXPECT_EQ(traces[1].window[reel][row], was);
            }
        }
    }
    // After the hold every reel rests at the stop that the outcome fixed.
    EXPECT_EQ(machine().m_ReelPos, machine().m_Targets);
    playOut();
    expectBooksAgree();
    EXPECT_TRUE(machine().m_Held.empty());
    EXPECT_EQ(account().bet, machine().TotalBet());
}

// A reel's stop sound looks at the strips alone: the scatters that reels 1 and 3 hold for the respin stand
// over respin strips that have none there, so every reel of the respin stops plainly.
TEST_F(PsycheMachine, TheStopSoundLooksAtTheStripsBeneathHeldCells) {
    forceStops({4, 0, 4, 1, 9});
    startSpin();
    playUntil([&] { return finished.size() == 2; });
    // The spin that lands them: reels 1 and 3 stop with their scatter.
    EXPECT_EQ(soundFrames(finished[0], "scatter.mp3"), (std::vector{36, 78}));
    EXPECT_THAT(soundFrames(finished[1], "scatter.mp3"), testing::IsEmpty());
    EXPECT_EQ(soundFrames(finished[1], "spin_stop.mp3").size(), 5U);
    playOut();
    expectBooksAgree();
}

// The last reel spins on from the crowd's cheer until the first step at which the whole-second clock is past
// the cheer's second by two: two to three seconds, as the clock stands; and still rests where the outcome put
// it.
TEST_F(PsycheMachine, TheHeldLastReelSpinsOnUntilTheWholeSecondClockIsTwoPastTheCheer) {
    const auto second = [] { return static_cast<std::int64_t>(CMiscFunc::GetTimer(true)); };
    for (const float before : {0.0f, 0.3f, 0.6f, 0.9f}) {
        SCOPED_TRACE(before);
        wait(before);
        forceStops({4, 0, 4, 1, 9});
        startSpin();
        playUntil([&] { return machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
        playUntil([&] { return machine().m_ReelsToStop == 0; });
        const std::int64_t cheered = second();
        const int stepsLeft = machine().m_StepsLeft;
        std::int64_t heldStepSecond = cheered;
        for (;;) {
            const bool steps = machine().StepsNextFrame();
            step(1);
            if (machine().m_StepsLeft != stepsLeft) break;
            if (steps) heldStepSecond = second();
        }
        EXPECT_EQ(second(), cheered + 3);
        EXPECT_EQ(heldStepSecond, cheered + 2);
        playUntil([&] { return traces.size() == 2; });
        EXPECT_EQ(machine().m_ReelPos, machine().m_Targets);
        playOut();
        expectBooksAgree();
        traces.clear();
    }
}

// Steered spins, free spins with their stagger and bonus wilds among them: the window judged is the one
// that lands.
TEST_F(PsycheMachine, EverySpinRestsAtTheStopsItsOutcomeFixed) {
    int checked = 0;
    for (int spin = 0; spin < 40; ++spin) {
        startSpin();
        playUntil([&] { return machine().m_StepsLeft == 0; });
        EXPECT_EQ(machine().m_ReelPos, machine().m_Targets);
        EXPECT_EQ(machine().WindowAt(machine().m_Targets).count(Scatter), machine().m_Window.count(Scatter));
        ++checked;
        playOut();
    }
    expectBooksAgree();
    EXPECT_GE(checked, 40);
}

// Two zados and three psyches hold five cells for a respin, whose last reel is not held; a held zado lands
// with a new multiplier.
TEST_F(PsycheMachine, TwoZadosHoldEveryZadoAndPsycheForARespin) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(Zado) == 2 && window.count(Psyche) == 3 && window.count(Scatter) == 0;
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
    EXPECT_EQ(machine().m_FixedCells.size(), 5);
    EXPECT_EQ(machine().m_Held.cells().size(), 5);
    EXPECT_EQ(timesLogged("fix psyche"), 1);
    screenshot("psyche-zado-respin");
    // The respin's end lets go of the pictures nothing shows any more.
    const std::string unused = "common/loading/gameloading/loading_psyche_bw.png";
    ASSERT_TRUE(engine::TextureCache::instance().load(unused));
    playUntil([&] { return traces.size() == 2; });
    EXPECT_EQ(traces[1].mode, "zado_respin");
    EXPECT_EQ(featureCount("reel_hold"), 0) << "its last reel stops as usual";
    for (const FixedCell& fixed : machine().m_FixedCells) {
        const int shown = traces[1].window[fixed.reel][fixed.row];
        EXPECT_TRUE(fixed.symbol == Psyche ? shown == Psyche : zado_check(shown) && shown != Zado);
    }
    wait(1.5f);
    screenshot("psyche-multiplier");
    playOut();
    expectBooksAgree();
    EXPECT_TRUE(machine().m_Held.empty());
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
}

// The scatter respin wants exactly two scatters on reels 1 and 3; the zado respin two zados anywhere, a
// landed one with its multiplier among them, and then holds every zado, psyche and bonus wild, a landed zado
// as the plain zado that takes a new multiplier. Psyches alone hold nothing.
TEST_F(PsycheMachine, TheRespinTestsCountTheirOwnSymbols) {
    using Reels = std::array<std::array<int, kRows>, kReels>;
    constexpr std::array<int, kRows> kPlain{Ace, King, Queen, Jack};
    struct Case {
        Reels reels;
        bool scatters;
        std::vector<FixedCell> held;  // empty: no zado respin
    };
    const Case cases[]{
        {{{{Scatter, Ace, King, Jack}, kPlain, {Queen, Scatter, Ace, Jack}, kPlain, kPlain}}, true, {}},
        {{{{Scatter, Ace, King, Jack}, kPlain, kPlain, kPlain, kPlain}}, false, {}},
        {{{{Scatter, Ace, King, Jack}, kPlain, kPlain, kPlain, {Scatter, Ace, King, Jack}}}, false, {}},
        {{{{Zado3, Psyche, King, Jack},
           kPlain,
           {Ace, Psyche, King, Jack},
           kPlain,
           {Zado, Psyche, Ace, Jack}}},
         false,
         {{0, 0, Zado}, {0, 1, Psyche}, {2, 1, Psyche}, {4, 0, Zado}, {4, 1, Psyche}}},
        {{{{Zado2, Psyche, Psyche, Jack}, {Psyche, Psyche, Ace, King}, kPlain, kPlain, kPlain}}, false, {}},
        {{{{Zado2, Ace, King, Jack}, {BonusWild, Ace, King, Jack}, kPlain, kPlain, {Zado4, Ace, King, Jack}}},
         false,
         {{0, 0, Zado}, {1, 0, BonusWild}, {4, 0, Zado}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.reels));
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) machine().m_Window[reel][row] = c.reels[reel][row];
        }
        EXPECT_EQ(machine().RespinGame_Check1(), c.scatters);
        EXPECT_EQ(machine().RespinGame_Check2(), !c.held.empty());
        EXPECT_EQ(machine().m_FixedCells, c.held);
    }
    machine().m_FixedCells.clear();
}

// In free spins the bonus wilds are held with the zados and psyches; as the respin is readied they stand
// as bright as the held cells while the rest of the reels dim.
TEST_F(PsycheMachine, AZadoRespinInFreeSpinsKeepsTheBonusWildsBright) {
    forceStops({4, 0, 4, 0, 4});
    forceWhere(
        [](const slot::Window& window) { return window.count(Zado) == 2 && window.count(Scatter) == 0; },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_IsSpecialMode; });
    int wilds = 0;
    for (const FixedCell& fixed : machine().m_FixedCells) {
        if (fixed.symbol != BonusWild) continue;
        ++wilds;
        const CSlotIcon* icon = machine().IconAt({fixed.reel, fixed.row});
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->opacity(), 255) << fixed.reel << fixed.row;
        EXPECT_EQ(icon->runningActionCount(), 0) << fixed.reel << fixed.row;
    }
    EXPECT_EQ(wilds, 3);
    screenshot("psyche-zado-respin-bonus-wilds");
    playOut();
    expectBooksAgree();
}

// Five jackpot symbols in row 0, with the line wins beside them: the jackpot's popup opens as the spin is
// scored, all are paid, once, and play goes on.
TEST_F(PsycheMachine, AJackpotWithLineWinsIsPaidOnceAndPlayGoesOn) {
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    EXPECT_TRUE(machine().m_IsJackpotWin);
    EXPECT_THAT(log(), testing::HasSubstr("---m_Award =  " + std::to_string(machine().m_Award) +
                                          ", m_AwardTotal =  " + std::to_string(machine().m_AwardTotal)));
    EXPECT_LE(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }), 1);
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_TRUE(machine().IsAtRest());
    spin();
    expectBooksAgree();
}

// At a jackpot party four jackpots before another symbol pay nothing on their line, yet the line is lit as
// the run it is, as five are anywhere.
TEST_F(PsycheMachine, JackpotLinesThatPayNothingAreLitAsTheirRuns) {
    CPsyche& psyche = machine();
    fourPartyJackpotsOnEveryRow(psyche);
    EXPECT_EQ(psyche.CalculatePayout(false), 0);
    EXPECT_TRUE(psyche.m_IsJackpotWin);
    EXPECT_EQ(psyche.m_WinLines.size(), 40);
    ASSERT_FALSE(psyche.m_HitList.empty());
    for (const slot::Cell cell : psyche.m_HitList) EXPECT_LT(cell.reel, 4);
}

// A spin that wins only the jackpot has no show to wait for: what follows it is decided as it is scored.
TEST_F(PsycheMachine, AJackpotThatPaysNoLineEndsTheScoringAtOnce) {
    CPsyche& psyche = machine();
    fourPartyJackpotsOnEveryRow(psyche);
    psyche.CalculateScore();
    EXPECT_TRUE(psyche.m_IsJackpotWin);
    EXPECT_EQ(psyche.m_Award, 0);
    EXPECT_EQ(psyche.m_FeatureState, CPsyche::FeatureState::Ready);
    EXPECT_THAT(log(), testing::HasSubstr("Psyche Calculate_finish()"));
}

// A multiplying wild crossed by several winning lines has one record, its lines and amounts added up; the
// records run reel by reel, top row first. Lines 21, 31 and 35 (from 0) pay their two leading wilds (x2 and
// x4 beat three jacks at x6) and so are not lit.
TEST_F(PsycheMachine, EachMultiplierHasOneRecordOfAllTheLinesThatCrossIt) {
    CPsyche& psyche = machine();
    const Money bet = psyche.m_LineBet;
    const int reels[kReels][kRows]{
        {Ace, Zado2, Zado3, Ace},   {Zado4, Queen, Harp, King}, {Jack, Jack, Queen, Ace},
        {Psyche, King, Ace, Queen}, {Nektar, Harp, Harp, Harp},
    };
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) psyche.m_Window[reel][row] = reels[reel][row];
    }
    // Lines 21, 31 and 35 pay 2 each, 27 and 28 six (four queens), 38 two (three queens).
    EXPECT_EQ(psyche.CalculatePayout(false), 20 * bet);
    EXPECT_EQ(psyche.m_AwardTotal, 72 * bet);
    const struct {
        CReelPosition position;
        std::vector<int> lines;
        int multiply;
        Money amount;
    } expected[]{
        {{0, 2}, {28, 38}, 3, 16},
        {{0, 1}, {21, 27, 31, 35}, 2, 12},
        {{1, 0}, {21, 31, 35}, 4, 24},
    };
    ASSERT_EQ(psyche.m_MultiplyList.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const CPsycheMultiply& record = psyche.m_MultiplyList[i];
        EXPECT_EQ(record.position, expected[i].position) << i;
        EXPECT_EQ(record.lines, expected[i].lines) << i;
        EXPECT_EQ(record.multiply, expected[i].multiply) << i;
        EXPECT_EQ(record.amount, expected[i].amount * bet) << i;
    }
    EXPECT_EQ(psyche.m_WinLines, (std::vector<int>{27, 28, 38}));
    for (const slot::Cell cell : psyche.m_HitList) EXPECT_NE(cell, (slot::Cell{1, 0}));
}

// Each paying line is logged with its number from 1, its symbol, its count and its pay in chips.
TEST_F(PsycheMachine, EachPayingLineIsLogged) {
    forceWhere(
        [](const slot::Window& window) {
            return plain(window) && window.count(Zado) == 0 && linePays(window) > 0;
        },
        kRows);
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    const slot::LineWins wins =
        slot::evaluateLines(machine().m_Window, slot::kLines40, kLineRules, LinePays{});
    ASSERT_GT(wins.pay(), 0);
    for (const slot::LineWin& win : wins) {
        if (win.pay <= 0) continue;
        EXPECT_THAT(log(),
                    testing::HasSubstr(engine::format(
                        ">>===>> line : %d  icon: %d hitcount: %d award : %lld\n", win.line + 1, win.symbol,
                        win.count, static_cast<long long>(win.pay * machine().m_LineBet))));
    }
}

// Leaving in the middle of the multipliers' count loses nothing.
TEST_F(PsycheMachine, LeavingMidPresentationCreditsTheWholeWin) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(Zado) == 1 && window.count(Scatter) == 0 && window.countOnReel(Zado, 0) == 1;
        },
        kRows);
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    wait(1.2f);
    leave();
    expectBooksAgree();
}

// Under auto-play the next spin starts half a second after the reels stop, or as soon as a win's show ends.
TEST_F(PsycheMachine, AutoPlayStartsTheNextSpinAsAWinsShowEnds) {
    const struct {
        bool wins;
        int pauseFrames;
    } cases[]{{false, 30}, {true, 150}};
    for (const auto& c : cases) {
        forceWhere(
            [&](const slot::Window& w) {
                return plain(w) && w.count(Zado) == 0 && (linePays(w) > 0) == c.wins;
            },
            kRows);
        const slot::SpinTimeline at = autoPlayTimelines(1).at(0);
        ASSERT_TRUE(at.free && at.reels.back());
        EXPECT_NEAR(*at.free - *at.reels.back(), c.pauseFrames, 2) << c.wins;
    }
    expectBooksAgree();
}

// A big win's popup opens a second after the won lines show, the balance shows the win half a second into
// it, and the machine is free again as soon as it closes.
TEST_F(PsycheMachine, ABigWinIsInTheBalanceHalfASecondIntoItsPopup) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Zado) == 0 && w.count(Scatter) == 0 && linePays(w) >= kBigWinPays;
        },
        kRows);
    startSpin();
    expectBigWinCreditedUnderItsPopup(150, 30, 2);
    expectBooksAgree();
}

// What a win leads to starts as soon as its show is over, a second after the credit: the zados' respin is
// set up at once, and free spins light their scatters a second later.
TEST_F(PsycheMachine, AFeatureAfterAWinStartsAsItsShowEnds) {
    const struct {
        const char* name;
        bool (*wanted)(const slot::Window&);
        const char* sound;
        int afterCredit;  // frames
    } cases[]{
        {"zado respin",
         [](const slot::Window& w) {
             return w.count(Zado) == 2 && w.count(Scatter) == 0 && linePays(w) > 0 &&
                    linePays(w) * 10 < kBigWinPays;
         },
         "zadoFix.mp3", 60},
        {"free spins",
         [](const slot::Window& w) {
             return w.count(Scatter) >= 3 && w.count(Zado) < 2 && linePays(w) > 0 &&
                    linePays(w) * 10 < kBigWinPays;
         },
         "bgm_bonus.mp3", 120},
    };
    const auto& director = engine::Director::instance();
    for (const auto& c : cases) {
        forceWhere(c.wanted, kRows);
        std::uint64_t heard = 0;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (heard == 0 && path.ends_with(c.sound)) heard = director.frameCount();
        });
        startSpin();
        framesUntil([&] { return !traces.empty(); });
        framesUntil([&] { return isCredited(); });
        const std::uint64_t credited = director.frameCount();
        playUntil([&] { return heard != 0; });
        engine::Audio::instance().setListener({});
        EXPECT_NEAR(static_cast<double>(heard - credited), c.afterCredit, 2) << c.name;
        playOut();
        traces.clear();
    }
    expectBooksAgree();
}

// As each multiplier counts in, the win counter scales to one and a half in 0.2 s and then to it again in as
// long: it grows once, from the frame after the count starts, and keeps that size.
TEST_F(PsycheMachine, TheCounterGrowsAsAMultiplierCountsIn) {
    forceWhere(oneZadoThatPays, kRows);
    bool counting = false;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("moneyEffect.mp3")) counting = true;
    });
    startSpin();
    framesUntil([&] { return counting; });
    engine::Audio::instance().setListener({});
    ASSERT_TRUE(counting);
    EXPECT_FLOAT_EQ(machine().m_WinCounter->scale(), 1);
    // The count starts with the next frame and steps a tick of the counter, 0.02 s, after that.
    const Money before = machine().m_WinCounter->value();
    std::vector<float> scales;
    int firstStep = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        step();
        if (firstStep == 0 && machine().m_WinCounter->value() != before) firstStep = frame;
        scales.push_back(machine().m_WinCounter->scale());
        if (frame == 12) screenshot("psyche-counter-swollen");
    }
    EXPECT_EQ(firstStep, 3);
    EXPECT_NEAR(scales[0], 1 + 0.5f / 12, 1e-3f);
    EXPECT_NEAR(scales[5], 1.25f, 1e-3f);
    EXPECT_NEAR(scales[10], 1 + 0.5f * 11 / 12, 1e-3f);
    for (std::size_t frame = 11; frame < scales.size(); ++frame)
        EXPECT_FLOAT_EQ(scales[frame], 1.5f) << frame;
    playOut();
    EXPECT_FLOAT_EQ(machine().m_WinCounter->scale(), 1.5f);
    expectBooksAgree();
}

TEST_F(PsycheMachine, ThePayTableShowsEveryAmount) {
    screenshot("psyche-base");
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_THAT(pages[3], testing::IsSupersetOf({"5 - JackPot", "2 - 400"}));
}

TEST_F(PsycheMachine, TheTotalBetReadsInBrown) {
    EXPECT_EQ(machine().m_TotalBetText->label()->color(), (engine::Color{97, 29, 2}));
    EXPECT_EQ(machine().m_LineBetText->label()->color(), (engine::Color{224, 225, 158}));
}

TEST_F(PsycheMachine, EachBetsAmountStandsBelowItsEntrysMiddle) {
    for (int item = 0; item < 3; ++item) {
        const engine::Node* entry = machine().m_BetList->Item(item);
        const CVMText* label = test::betTextOf(*machine().m_BetList, item);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->position(), (entry->contentSize().center() + engine::Vec2{0, -12})) << item;
    }
}

// From the second free spin on, the old bonus wilds leave first and the new ones land 0.72 s later, in two
// phases of 0.72 s; only then do they stand on their cells.
TEST_F(PsycheMachine, BonusWildsLeaveAndThenLandInTurn) {
    const auto heldWilds = [&] {
        int count = 0;
        for (const slot::Cell cell : machine().m_Held.cells())
            count += machine().m_Held[cell].symbol == BonusWild;
        return count;
    };
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 3 && heldWilds() == 3; });
    playUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::MovingWilds; });
    EXPECT_EQ(heldWilds(), 0);
    EXPECT_TRUE(machine().m_BonusWildRows.empty());
    wait(0.6f);
    EXPECT_TRUE(machine().m_BonusWildRows.empty());
    wait(0.3f);
    EXPECT_EQ(machine().m_BonusWildRows.size(), 3);
    EXPECT_EQ(heldWilds(), 0);
    screenshot("psyche-bonus-wilds-landing");
    // Every wild shows the second phase of its landing, each on its own cell.
    const auto secondPhases = [&] {
        std::set<std::pair<float, float>> places;
        const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
            for (const engine::Ref<engine::Node>& child : node.children()) {
                const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
                if (icon && icon->m_Id == 201 && icon->isVisible())
                    places.insert({icon->position().x, icon->position().y});
                walk(*child);
            }
        };
        walk(machine());
        return places.size();
    };
    wait(0.6f);
    EXPECT_EQ(secondPhases(), 3);
    wait(0.8f);
    EXPECT_EQ(heldWilds(), 3);
    EXPECT_EQ(machine().m_FeatureState, CPsyche::FeatureState::Running);
    playOut();
    expectBooksAgree();
    // Each wild's landing sounds, the three together.
    int moves = 0;
    for (const slot::SpinTrace& spin : finished) {
        const std::vector<int> arrows = soundFrames(spin, "zephyrosAdd.mp3");
        if (arrows.empty()) continue;
        ++moves;
        EXPECT_THAT(arrows, testing::ElementsAre(arrows[0], arrows[0], arrows[0]));
    }
    EXPECT_GE(moves, kFreeSpinAward);
}

// A plain win flashes a border on each hit cell for its nine frames of 0.08 s, and half a second after they
// are gone its lines are drawn; under auto-play the next spin comes first, and no line is drawn.
TEST_F(PsycheMachine, TheHitBordersFlashAndTheLinesFollowThem) {
    for (const bool autoPlay : {false, true}) {
        SCOPED_TRACE(autoPlay);
        forceWhere([](const slot::Window& w) { return plain(w) && w.count(Zado) == 0 && linePays(w) > 0; },
                   kRows);
        startSpin();
        machine().m_IsAuto = autoPlay;
        framesUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::Scoring; });
        std::set<std::pair<int, int>> hits;
        for (const slot::Cell cell : machine().m_HitList) hits.insert({cell.reel, cell.row});
        ASSERT_FALSE(hits.empty());
        std::vector<const CSlotIcon*> shown;
        for (const CSlotIcon* icon : findAll<CSlotIcon>()) {
            if (icon->m_Id != 1000 || !icon->isVisible()) continue;
            shown.push_back(icon);
            const engine::Vec2 at = icon->position();
            const engine::Vec2 pitch = machine().m_Layout.pitch();
            const slot::Cell cell{static_cast<int>(at.x / pitch.x), static_cast<int>(at.y / pitch.y)};
            EXPECT_EQ(icon->parent(), machine().m_HitBorderLayer);
            EXPECT_EQ(at, machine().m_Layout.cellInWindow(cell) - machine().m_Layout.cell.center());
            EXPECT_TRUE(hits.contains({cell.reel, cell.row})) << cell.reel << "," << cell.row;
        }
        EXPECT_EQ(shown.size(), hits.size());
        EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
        int hiddenAt = 0;
        int linesAt = 0;
        for (int frame = 1; frame <= 90; ++frame) {
            step();
            if (hiddenAt == 0 && std::ranges::none_of(shown, &CSlotIcon::isVisible)) hiddenAt = frame;
            if (linesAt == 0 && machine().m_WinLineDrawer->visibleCount() > 0) linesAt = frame;
        }
        EXPECT_EQ(hiddenAt, 44);                // 0.72 s
        EXPECT_EQ(linesAt, autoPlay ? 0 : 74);  // 1.22 s
        machine().m_IsAuto = false;
        playOut();
    }
}

// A multiplier's picture is drawn over the curtain, which hangs over the reels, and the free spins' intro
// over all of them.
TEST_F(PsycheMachine, TheMultiplierAndTheIntroAreDrawnOverTheCurtain) {
    forceWhere(oneZadoThatPays, kRows);
    startSpin();
    framesUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::Scoring; });
    // The free spins' closing card stands under the hit borders, and so under the curtain.
    const CSlotIcon* border = nullptr;
    for (const CSlotIcon* icon : findAll<CSlotIcon>()) {
        if (icon->m_Id == 1000) border = icon;
    }
    ASSERT_NE(border, nullptr);
    ASSERT_EQ(border->parent()->parent(), machine().m_Congratulations->parent());
    EXPECT_LT(machine().m_Congratulations->zOrder(), border->parent()->zOrder());
    // The console stands over the hit borders (and the bonus wilds beside them), and under the curtain.
    ASSERT_EQ(machine().m_BgMenu->parent(), border->parent()->parent());
    EXPECT_GT(machine().m_BgMenu->zOrder(), border->parent()->zOrder());
    engine::Node* multiplier = nullptr;
    playUntil([&] {
        for (int m = 2; m <= 5 && !multiplier; ++m)
            multiplier = findNode(engine::format("psyche_multi_%d.png", m));
        return multiplier != nullptr;
    });
    // It stands on its zado's cell, centred in whole points: the cell is 146 x 119.
    const CPsycheMultiply& shown = machine().m_MultiplyList.front();
    EXPECT_EQ(multiplier->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    const slot::Layout& layout = machine().m_Layout;
    const engine::Vec2 corner =
        layout.cellInWindow({shown.position.reel, shown.position.row}) - layout.cell.center();
    EXPECT_EQ(multiplier->position(), (corner + engine::Vec2{73, 59}));
    const engine::Node* curtain = findNode("curtain.png");
    ASSERT_NE(curtain, nullptr);
    ASSERT_EQ(multiplier->parent()->parent(), curtain->parent());
    EXPECT_LT(machine().m_BgMenu->zOrder(), curtain->zOrder());
    EXPECT_GT(multiplier->parent()->zOrder(), curtain->zOrder());
    // The free spins' intro plays over both.
    ASSERT_EQ(machine().m_BonusIn->parent(), curtain->parent());
    EXPECT_GT(machine().m_BonusIn->zOrder(), multiplier->parent()->zOrder());
    playOut();
}

// A popup that opens as a spin is scored holds up none of what follows: the win is credited, the machine
// readied and a scatter hold set up at their times under it.
TEST_F(PsycheMachine, AWinsShowGoesOnUnderAPopup) {
    forceWhere([](const slot::Window& w) { return plain(w) && w.count(Zado) == 0 && linePays(w) > 0; },
               kRows);
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return isCredited(); }), 90);
    EXPECT_EQ(framesUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::Ready; }), 60);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    traces.clear();

    forceStops({4, 0, 4, 1, 9});
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_IsSpecialMode; }), 60);
    EXPECT_EQ(framesUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::Ready; }), 180);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    traces.clear();

    // A multiplier counts in 1.5 s after the show and the win is credited 1.35 s later.
    forceWhere(oneZadoThatPays, kRows);
    bool counting = false;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("moneyEffect.mp3")) counting = true;
    });
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return counting; }), 90);
    engine::Audio::instance().setListener({});
    ASSERT_EQ(machine().m_MultiplyList.size(), 1u);
    EXPECT_EQ(framesUntil([&] { return isCredited(); }), 81);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A feature won by a paying spin starts from the frame update that follows the scoring's end: free spins and
// the zado/psyche respin are handed over one frame after it, auto-play's delay being long over by then.
TEST_F(PsycheMachine, AFeatureWonStartsInTheFrameAfterTheScoringsEnd) {
    struct Case {
        std::function<bool(const slot::Window&)> wanted;
        const char* log;
    };
    const Case cases[]{
        {[](const slot::Window& w) { return w.count(Scatter) >= 3 && linePays(w) > 0 && linePays(w) < 12; },
         "start bonusMode"},
        {[](const slot::Window& w) {
             return w.count(Zado) == 2 && w.count(Scatter) == 0 && linePays(w) > 0 && linePays(w) < 12;
         },
         "fix psyche"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        forceWhere(c.wanted, kRows);
        const auto finished = timesLogged("Psyche Calculate_finish()");
        const auto started = timesLogged(c.log);
        startSpin();
        framesUntil([&] { return timesLogged("Psyche Calculate_finish()") > finished; });
        EXPECT_EQ(timesLogged(c.log), started);
        EXPECT_EQ(framesUntil([&] { return timesLogged(c.log) > started; }), 1);
        playOut();
        traces.clear();
    }
    // Under a popup the respin is still set up, and the machine readied 3.0 s later.
    forceWhere(cases[1].wanted, kRows);
    const auto started = timesLogged("fix psyche");
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    playUnderAPopup([&] {
        EXPECT_LT(framesUntil([&] { return timesLogged("fix psyche") > started; }), 300);
        EXPECT_EQ(framesUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::Ready; }), 180);
        EXPECT_TRUE(machine().m_IsSpecialMode);
    });
    playOut();
}

// A respin's reels start to its own sound in place of the spin's, which the spin before it had.
TEST_F(PsycheMachine, ARespinStartsToItsOwnSoundAlone) {
    forceStops({4, 0, 4, 1, 9});
    startSpin();
    playUntil([&] { return finished.size() == 2; });
    EXPECT_EQ(soundFrames(finished[0], "spin.mp3"), std::vector{0});
    EXPECT_TRUE(soundFrames(finished[0], "respin.mp3").empty());
    EXPECT_EQ(soundFrames(finished[1], "respin.mp3"), std::vector{0});
    EXPECT_TRUE(soundFrames(finished[1], "spin.mp3").empty());
    playOut();
}

// The scatter respin is set up a second after the two scatters are announced and readied three seconds after
// that, under a popup too; only its spin waits for the popup to close.
TEST_F(PsycheMachine, TheScatterRespinIsSetUpAndReadiedAtItsTimesUnderAPopup) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        forceStops({4, 0, 4, 1, 9});
        const auto scored = timesLogged("Psyche Calculate_finish()");
        startSpin();
        while (timesLogged("Psyche Calculate_finish()") == scored) step(1);
        if (popup) {
            underAPopup(5, [&] {
                EXPECT_TRUE(machine().m_IsSpecialMode);
                EXPECT_EQ(machine().m_FeatureState, CPsyche::FeatureState::Ready);
                EXPECT_EQ(traces.size(), 1U);
            });
        }
        playUntil([&] { return finished.size() == 1; });
        const std::vector<int> announced = soundFrames(finished[0], "scatter_fix.mp3");
        const std::vector<int> setUp = soundFrames(finished[0], "scatterFix.mp3");
        ASSERT_EQ(announced.size(), 1U);
        ASSERT_EQ(setUp.size(), 1U);
        EXPECT_EQ(setUp[0] - announced[0], engine::kFramesPerSecond);
        // Readied three seconds on, the respin starts at once; under the popup, in the frame after its close.
        ASSERT_TRUE(finished[0].at.free);
        EXPECT_EQ(*finished[0].at.free - announced[0],
                  (popup ? 5 * engine::kFramesPerSecond + 1 : 4 * engine::kFramesPerSecond));
        playOut();
        traces.clear();
        finished.clear();
    }
}

// The free spins' coming and going are timed actions: a popup up over them holds none of it. The intro comes
// 3.2 s after the stop, the bonus screen 1.0 s later, the bonus wilds land in 1.44 s; the outro 1.0 s after
// the end is logged, and the machine is ready 6.0 s after that.
TEST_F(PsycheMachine, TheFreeSpinsComeAndGoAtTheirTimesUnderAPopup) {
    const auto seconds = [](float s) { return static_cast<int>(s * engine::kFramesPerSecond); };
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    playUnderAPopup([&] {
        EXPECT_NEAR(framesUntil([&] { return machine().m_BonusIn->isVisible(); }), seconds(3.2f), 3);
        EXPECT_NEAR(framesUntil([&] { return machine().m_FreeSpinPanel->isVisible(); }), seconds(1.0f), 2);
    });
    playUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::MovingWilds; });
    playUnderAPopup([&] {
        EXPECT_NEAR(
            framesUntil([&] { return machine().m_FeatureState != CPsyche::FeatureState::MovingWilds; }),
            seconds(1.44f), 3);
    });
    playUntil([&] {
        return machine().m_FreeSpinLeft == 0 && !machine().m_IsSpecialMode &&
               machine().m_FeatureState == CPsyche::FeatureState::Scoring;
    });
    playUnderAPopup([&] {
        EXPECT_LT(framesUntil([&] { return timesLogged("end bonusMode") == 1; }), seconds(10.0f));
        EXPECT_NEAR(framesUntil([&] { return !machine().m_FreeSpinMode; }), seconds(1.0f), 2);
        EXPECT_NEAR(framesUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::Ready; }),
                    seconds(6.0f), 2);
    });
    playOut();
    expectBooksAgree();
}

// The same times to the frame, under a popup: "start bonusMode" in the first frame more than 500 ms after
// the stop, the scatters 1.0 s later, the intro 1.7 s and the bonus screen 1.0 s after that; each move of the
// bonus wilds lands 1.44 s after it starts, the old ones leaving for the first 0.72 s; the outro 1.0 s after
// "end bonusMode", the base game's look 3.5 s into it and the machine ready 6.0 s into it.
TEST_F(PsycheMachine, TheFreeSpinsKeepTheirTimesToTheFrameUnderAPopup) {
    const auto moving = [&] { return machine().m_FeatureState == CPsyche::FeatureState::MovingWilds; };
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    ASSERT_EQ(machine().m_LastStopTime, slot::nowMs());
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return timesLogged("start bonusMode") == 1; }), 31);
        EXPECT_EQ(framesUntil([&] {
                      return !machine().m_HitList.empty() &&
                             machine().m_HitList == machine().m_Window.find(Scatter);
                  }),
                  60);
        EXPECT_EQ(framesUntil([&] { return machine().m_BonusIn->isVisible(); }), 102);
        EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinPanel->isVisible(); }), 60);
    });
    for (int spin = 0; spin < 2; ++spin) {
        playUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::Ready; });
        framesUntil(moving);
        playUnderAPopup([&] {
            if (spin > 0) {
                EXPECT_EQ(framesUntil([&] { return machine().m_BonusWildRows.size() == 3; }), 44);
            }
            EXPECT_EQ(framesUntil([&] { return !moving(); }), 87) << spin;
        });
    }
    playUntil([&] { return timesLogged("end bonusMode") == 1; });
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 60);
        const engine::Texture* bonusLook = machine().m_BgFront->texture();
        EXPECT_EQ(framesUntil([&] { return machine().m_BgFront->texture() != bonusLook; }), 210);
        EXPECT_EQ(framesUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::Ready; }), 150);
    });
    playOut();
    expectBooksAgree();
}

// While the bonus wilds move before a free spin, the running reels are dimmed, the wilds' leaving and landing
// pictures standing out over them at full strength; the reels brighten as the wilds stand on their cells,
// while they still run.
TEST_F(PsycheMachine, TheReelsDimWhileTheBonusWildsMove) {
    const auto opacities = [](std::initializer_list<engine::Node*> layers) {
        std::set<int> seen;
        for (engine::Node* layer : layers) {
            for (const auto& icon : layer->children()) {
                if (icon->isVisible()) seen.insert(icon->opacity());
            }
        }
        return seen;
    };
    const auto reelOpacities = [&] { return opacities({machine().m_IconLayer}); };
    const auto movingOpacities = [&] {
        return opacities({machine().m_BonusLandingLayer, machine().m_BonusWildLayer});
    };
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    for (int spin = 0; spin < 2; ++spin) {
        playUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::MovingWilds; });
        step();
        EXPECT_EQ(reelOpacities(), std::set{100}) << spin;
        EXPECT_EQ(movingOpacities(), std::set{255}) << spin;
        wait(1.0f);
        EXPECT_EQ(reelOpacities(), std::set{100}) << spin;
        EXPECT_EQ(movingOpacities(), std::set{255}) << spin;
        screenshot("psyche-bonus-wilds-moving-" + std::to_string(spin));
        playUntil([&] { return machine().m_FeatureState != CPsyche::FeatureState::MovingWilds; });
        step();
        ASSERT_GT(machine().m_StepsLeft, 0);
        EXPECT_EQ(reelOpacities(), std::set{255}) << spin;
    }
    playOut();
    expectBooksAgree();
}

// A pooled nectar handed out for a winning cell loops at 0.12 s a picture; one that has to be made runs the
// plain win loop.
TEST_F(PsycheMachine, ASymbolMadeForAWinningCellRunsThePlainWinLoop) {
    const auto framesPerPicture = [&](CSlotIcon& icon) {
        const engine::SpriteFrame* first = icon.frame();
        int frames = 0;
        for (; icon.frame() == first && frames < 60; ++frames) step();
        return frames;
    };
    CSlotIcon* made = machine().GetIconObjectByID(Nektar, true, true);
    ASSERT_NE(made, nullptr);
    machine().m_IconLayer->addChild(engine::Ref<CSlotIcon>(made));
    EXPECT_EQ(framesPerPicture(*made), 6);
    made->Release();
    CSlotIcon* pooled = machine().GetIconObjectByID(Nektar, true);
    ASSERT_EQ(pooled, made);
    EXPECT_GT(framesPerPicture(*pooled), 6);
}

// A held zado has its picture with any multiplier, before and after its respin is scored; an id that is no
// picture of the title has none.
TEST_F(PsycheMachine, HeldZadosHaveTheirPicturesWithEveryMultiplier) {
    for (const int id : {30, 1010, 1020, 1030, 1040, 1050, 300, 10100, 10200, 10300, 10400, 10500})
        EXPECT_NE(machine().GetIconObjectByID(id, false), nullptr) << id;
    EXPECT_EQ(machine().GetIconObjectByID(20200, false), nullptr);
}

}  // namespace
}  // namespace psyche

namespace psyche {
namespace {
// The free spins begin in the frame in which the intro's timeline ends; its first frame shows in the frame it
// starts.
TEST_F(PsycheMachine, TheFreeSpinsBeginAsTheIntroEnds) {
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    playUntil([&] { return machine().m_BonusIn->isVisible(); });
    const float length = machine().m_BonusIn->node()->duration(CPsycheBonusIn::kTimeline);
    ASSERT_GT(length, 1.0f);
    const int frames = static_cast<int>(std::ceil(length * engine::kFramesPerSecond - 0.01f));
    EXPECT_EQ(framesUntil([&] { return machine().m_FeatureState == CPsyche::FeatureState::Ready; }),
              frames - 1);
    playOut();
    expectBooksAgree();
}

// A scatter respin whose third scatter wins the free spins: the two held scatters play with it, and the bonus
// screen lets go of the held reels, so that the free spins turn all five on their own strips.
TEST_F(PsycheMachine, FreeSpinsWonInAScatterRespinLightItsHeldScattersAndLetGoOfThem) {
    forceStops({4, 0, 4, 1, 9});
    forceStops({4, 0, 4, 1, 4});  // the last reel brings the third scatter
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    ASSERT_EQ(traces[1].mode, "scatter_respin");
    ASSERT_EQ(traces[1].window.count(Scatter), kScatterThreshold);
    playUntil([&] { return timesLogged("start bonusMode") == 1 && !machine().m_HitList.empty(); });
    EXPECT_EQ(machine().m_HitList, machine().m_Window.find(Scatter));
    EXPECT_EQ(machine().m_HitList.size(), 3u);
    playUntil([&] { return machine().m_FreeSpinPanel->isVisible(); });
    EXPECT_TRUE(machine().m_Held.empty());
    EXPECT_FALSE(machine().m_IsSpecialMode);
    EXPECT_FALSE(machine().m_ScatterMarkers[0]->isVisible() || machine().m_ScatterMarkers[1]->isVisible());
    EXPECT_TRUE(machine().m_ScatterFixLayer->children().empty());
    playOut();
    int freeSpins = 0;
    for (std::size_t spin = 2; spin < traces.size(); ++spin) {
        freeSpins += traces[spin].mode == "free_spins";
        EXPECT_EQ(traces[spin].window.count(Scatter), 0) << spin;
    }
    EXPECT_EQ(freeSpins, kFreeSpinAward);
    expectBooksAgree();
}
}  // namespace
}  // namespace psyche
