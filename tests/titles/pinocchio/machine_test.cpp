#include <gmock/gmock.h>

#include <set>

#include "core/free_spins.h"
#include "core/notification_center.h"
#include "engine/draw_node.h"
#include "popups/win/big_win.h"
#include "popups/win/jackpot.h"
#include "slot/free_spin_panel.h"
#include "tests/support/console_places.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "titles/pinocchio/machine.h"
#include "ui/popup_manager.h"

namespace pinocchio {
namespace {

constexpr int S = Scatter;
constexpr int F = Fairy;
constexpr int Pu = pinocchio::Puppet;

class Pinocchio : public test::Machine<CPinocchio, title> {};

// No line pays, whatever the fairies' rows draw, and nothing else happens.
bool loses(const slot::Window& w) {
    if (w.count(S) > 0 || std::ranges::count(fixedWildReels(w), true) > 0) return false;
    for (const slot::PayLine& rows : slot::kLines25) {
        const LineRead read = readLine(slot::LineSymbols(w, rows), rows, {2, 2, 2}, false);
        if (read.isHit() || read.jackpot) return false;
    }
    return true;
}

// Three scatters beside a line win without fairies or wild reels.
bool triggersBesideALineWin(const slot::Window& w) {
    Money pays = 0;
    for (const slot::PayLine& rows : slot::kLines25)
        pays += readLine(slot::LineSymbols(w, rows), rows, {2, 2, 2}, false).pay;
    return w.count(S) >= kScatterThreshold && pays > 0 && w.count(F) == 0 &&
           std::ranges::count(fixedWildReels(w), true) == 0;
}

// Each reel sounds in the frame after its last step: 16 frames of bounce before it is at rest, none when the
// spin was stopped quickly, by a tap that makes no click.
TEST_F(Pinocchio, EachReelSoundsInTheFrameAfterItsLastStep) {
    for (const bool quick : {false, true}) {
        forceWhere(loses, kRows);
        finished.clear();
        startSpin();
        if (quick) {
            wait(0.2f);
            tap(machine().m_SpinButton);
            EXPECT_TRUE(machine().m_IsFastSpin);
        }
        playOut();
        ASSERT_EQ(finished.size(), 1u);
        const std::vector<int> sounded = soundFrames(finished[0].at, "spin_stop.mp3");
        ASSERT_EQ(sounded.size(), std::size_t{kReels}) << quick;
        // The last reel is at rest as the spin ends; each stops 7 steps of 3 frames after the one before.
        const int firstRest = finished[0].at.reels[0].value();
        for (int reel = 0; reel < kReels; ++reel) {
            const int rest = finished[0].at.reels[reel].value();
            EXPECT_EQ(sounded[reel],
                      quick ? rest + 1 : firstRest - std::ssize(slot::kLongBounce) + 1 + 7 * 3 * reel)
                << reel;
        }
        EXPECT_THAT(soundFrames(finished[0].at, "Common_Click.mp3"), testing::IsEmpty()) << quick;
    }
}

// An upright swipe over the reels starts a spin at rest, and never stops a running one.
// The console's controls stand at their own points: the three texts, the pay table's button
// and the auto and spin buttons by their lower left corners, and the bet list's first entry.
TEST_F(Pinocchio, TheConsolesControlsStandAtTheirPoints) {
    const CPinocchio& slot = machine();
    test::expectPlaced({
        {"jackpot", slot.m_JackpotText->position(), {slot::kScreen.width / 2, 52}},
        {"line bet", slot.m_LineBetText->position(), {90, 42}},
        {"total bet", slot.m_TotalBetText->position(), {262, 22}},
        {"pay table", test::cornerOf(*slot.m_PayTableButton), {slot::kScreen.width / 2 - 145, 0}},
        {"auto", test::cornerOf(*slot.m_AutoButton), {615, 2}},
        {"spin", test::cornerOf(*slot.m_SpinButton), {788, 2}},
        {"bet list", slot.m_BetList->position(), {162, 180}},
    });
    // A win's digits, centred on the middle (their half points fall to whole ones).
    machine().m_WinCounter->MakeMoneySprite(12);
    test::expectPlaced(slot, {{"winCounter", {slot::kScreen.width / 2, 100}}}, 1);
    screenshot("pinocchio-console");
}

// The back and front pictures stand 93 points up, on the console, which reaches up to meet them; the reels
// stay where they are.
TEST_F(Pinocchio, TheCabinetsPicturesStandOnTheConsole) {
    const CPinocchio& slot = machine();
    test::expectPlaced({
        {"back", test::cornerOf(*slot.m_BgBack), {0, 93}},
        {"front", test::cornerOf(*slot.m_BgFront), {0, 93}},
        {"menu", test::cornerOf(*slot.m_BgMenu), {0, 0}},
        {"bet area", test::cornerOf(*slot.m_BetTouchArea), {0, 0}},
        {"lowest cell", slot.m_IconLayer->convertToWorldSpace(slot.IconAt({0, 0})->position()), {94, 94}},
    });
    EXPECT_GE(slot.m_BgMenu->contentSize().height, 93);
    EXPECT_GE(slot.m_BgBack->contentSize().height + 93, slot::kScreen.height);
}

TEST_F(Pinocchio, ASwipeSpinsOnlyAtRest) {
    forceWhere(loses, kRows);
    drag({400, 300}, {400, 400});
    ASSERT_EQ(machine().m_SpinsPaidFor, 1);
    wait(0.2f);
    drag({400, 300}, {400, 400});
    EXPECT_FALSE(machine().m_IsFastSpin);
    EXPECT_FALSE(machine().m_quickStop);
    playOut();
    expectBooksAgree();
}

// A swipe on the back picture spins once it rises or falls 6 points, and not once it drifts 80 across; it
// may start anywhere on the picture, in its band under the top bar too.
TEST_F(Pinocchio, ASwipeSpinsFromSixPointsUpOrDownWithLessThanEightyAcross) {
    constexpr engine::Vec2 kOverTheReels{480, 300};
    constexpr engine::Vec2 kUnderTheTopBar{480, 600};
    const struct {
        engine::Vec2 way;
        bool spins;
        engine::Vec2 from = kOverTheReels;
    } cases[]{
        {{0, 5}, false},   {{0, -5.5f}, false}, {{0, 6}, true},       {{0, -6}, true},
        {{79, 100}, true}, {{80, 100}, false},  {{-80, -100}, false}, {{0, -40}, true, kUnderTheTopBar}};
    for (const auto& [way, spins, from] : cases) {
        ASSERT_TRUE(machine().m_BgBack->containsWorldPoint(from));
        if (spins) forceWhere(loses, kRows);
        const engine::Touch swipe{.location = from + way, .startLocation = from};
        machine().onTouchBegan({.location = from, .startLocation = from});
        machine().onTouchMoved(swipe);
        machine().onTouchEnded(swipe);
        EXPECT_EQ(machine().IsBusy(), spins) << way.x << "," << way.y;
        playOut();
    }
    expectBooksAgree();
}

// The settlement ends as the fairy's show begins: the auto button answers during the show, and a tap on the
// spin button there quickens the next spin.
TEST_F(Pinocchio, DuringTheFairysShowTheButtonsAnswer) {
    forceWindow({{_, _, _, _, _}, {Pu, Pu, F, Pu, Pu}, {_, _, _, _, _}});
    forceWhere(loses, kRows);
    startSpin();
    waitUntil([&] { return machine().m_multiplyBusy; });
    EXPECT_FALSE(machine().m_scoring);
    tap(machine().m_AutoButton);
    EXPECT_TRUE(machine().m_IsAuto);
    tap(machine().m_SpinButton);
    EXPECT_TRUE(machine().m_quickStop);
    playUntil([&] { return machine().m_SpinsPaidFor == 2; });
    EXPECT_TRUE(machine().m_IsFastSpin);
    tap(machine().m_AutoButton);
    playOut();
    EXPECT_FALSE(machine().m_quickStop);
    expectBooksAgree();
}

// A free-spin event that has run out ends at the next spin's start, which clears its last spin's effects as
// a spin would: the fairy's multiplier goes with it, and auto-play's delay is a second again.
TEST_F(Pinocchio, AnEventThatHasRunOutTakesItsLastSpinsEffectsWithIt) {
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    event.SetSuperFreeSpinInfo(7, title().gameType, static_cast<int>(machine().m_LineBet), 1, 0, 0, "");
    event.SetSuperFreeSpinPlay(true);
    forceWindow({{_, _, _, _, _}, {Jack, Jack, F, King, Queen}, {_, _, _, _, _}});
    ASSERT_TRUE(machine().RunReel());
    playUntil([&] { return !machine().IsBusy(); });
    ASSERT_EQ(event.m_SpinLeft, 0);
    const std::string picture = engine::format("extra/x%d.png", machine().m_rowMultiplier[1]);
    ASSERT_NE(findNode(picture), nullptr);
    EXPECT_FALSE(machine().RunReel());
    EXPECT_FALSE(event.GetSuperFreeSpinRunEnabled());
    EXPECT_EQ(findNode(picture), nullptr);
    EXPECT_EQ(machine().SpinDelay(), CPinocchio::kAutoDelay);
    playOut();
    expectBooksAgree();
}

// At rest before auto-play's delay is over, the auto button starts the next spin at once.
TEST_F(Pinocchio, AutoPlayTurnedOnAtRestSpinsAtOnce) {
    forceWhere(loses, kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const std::int64_t stopped = slot::nowMs();
    playUntil([&] { return machine().IsAtRest(); });
    ASSERT_LT(slot::nowMs() - stopped, CPinocchio::kAutoDelay);
    const int paid = machine().m_SpinsPaidFor;
    tap(machine().m_AutoButton);
    EXPECT_EQ(machine().m_SpinsPaidFor, paid + 1);
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

// The settings drop-down leaves the spin and auto buttons as they are.
TEST_F(Pinocchio, TheSettingsDropDownLeavesTheButtonsAsTheyAre) {
    EXPECT_TRUE(buttonsEnabledUnderTheDropDown());
}

// Short of chips during an automatic spin, a press on the auto button switches auto-play off and offers no
// chips over the running reels: the next spin's start does that.
TEST_F(Pinocchio, AutoPlayStoppedDuringASpinShortOfChipsStaysOff) {
    forceWhere(loses, kRows);
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().IsBusy());
    wait(0.2f);
    setChips(machine().TotalBet() - 1);
    tap(machine().m_AutoButton);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_FALSE(machine().m_IsCoinCheckPending);
    playOut();
    EXPECT_EQ(machine().m_SpinsPaidFor, 1);
}

// The scatters stay as they landed, dimmed beside a line win, until the free spins begin: then they play and
// the rest dims.
TEST_F(Pinocchio, TheScattersPlayAsTheFreeSpinsBegin) {
    forceWhere(triggersBesideALineWin, kRows);
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    const std::vector<slot::Cell> scatters = machine().m_Window.find(S);
    const auto playing = [&](slot::Cell cell) {
        const auto* icon = dynamic_cast<CPinocchioIcon*>(machine().IconAt(cell));
        return icon && icon->mask() != nullptr;
    };
    screenshot("pinocchio-trigger-settled");
    for (const slot::Cell cell : scatters) {
        EXPECT_FALSE(playing(cell));
        EXPECT_EQ(machine().IconAt(cell)->opacity(), CPinocchio::kDimmed);
    }
    waitUntil([&] { return machine().m_bonusTransition; });
    for (const slot::Cell cell : scatters) EXPECT_TRUE(playing(cell));
    playOut();
    expectBooksAgree();
}

TEST_F(Pinocchio, OpensOnTheShowcase) {
    screenshot("pinocchio-base");
    EXPECT_EQ(machine().m_Window[0][2], Geppetto);
    EXPECT_EQ(machine().m_Window.countOnReel(Pu, 1), 3);
    EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
    // The free-spin panel's caption and count stand on its picture's middle row, 42 points up.
    const CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
    EXPECT_EQ(panel.position().x, 790);
    EXPECT_EQ(panel.position().y, 40);
    EXPECT_EQ(panel.m_Caption->position().x, 198);
    EXPECT_EQ(panel.m_Caption->position().y, 42);
    EXPECT_EQ(panel.m_Number->position().y, 42 - 45 / 2.0);  // the count stands on its digits' middle
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CPinocchio()"));
}

// A touch's end is logged, unless the touches are locked or the bet list takes it.
TEST_F(Pinocchio, ATouchsEndIsLogged) {
    const engine::Touch touch{.location = {480, 300}, .startLocation = {480, 300}};
    machine().m_IsTouchLocked = true;
    machine().onTouchEnded(touch);
    EXPECT_THAT(log(), testing::Not(testing::HasSubstr("ccTouchesEnded")));
    machine().m_IsTouchLocked = false;
    machine().onTouchEnded(touch);
    EXPECT_THAT(log(), testing::HasSubstr("ccTouchesEnded"));
}

// With free spins left the rates steer nothing; a trigger among them is only noted.
TEST_F(Pinocchio, AFreeSpinsTriggerWithFreeSpinsLeftIsOnlyNoted) {
    CPinocchio& pinocchio = machine();
    CSlotBase::Stops targets{};
    for (int reel = 0; reel < kReels; ++reel) {
        while (pinocchio.WindowAt(targets).countOnReel(Scatter, reel) == 0 &&
               targets[reel] + 1 < pinocchio.m_StripLength)
            ++targets[reel];
    }
    ASSERT_TRUE(pinocchio.CheckIfFreeSpin(targets));
    const CSlotBase::Stops before = targets;
    pinocchio.m_FreeSpinLeft = 3;
    pinocchio.ControlWinningRate(targets);
    EXPECT_THAT(log(), testing::HasSubstr("FreeSpin Detected - Bonus"));
    EXPECT_THAT(log(), testing::Not(testing::HasSubstr("m_SlotProfitRatio1")));
    EXPECT_EQ(targets, before);
}

TEST_F(Pinocchio, TheJackpotAndBetsReadInWhite) {
    for (const CVMText* text : {machine().m_JackpotText, machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_EQ(text->label()->color(), engine::kWhite);
}

TEST_F(Pinocchio, APlainLineWinIsPaidAtOnce) {
    forceWindow({{_, _, _, _, _}, {Ace, Ace, Ace, Jack, Queen}, {_, _, _, _, _}});
    spin();
    expectBooksAgree();
    EXPECT_GE(traces.at(0).lineWin, 4 * machine().m_LineBet);
    EXPECT_EQ(account().won, machine().m_LastWin);
}

// A line win dims the symbols that did not win, and the winners animate at full light; hideAllIcons dims
// every symbol, an animating one through its animation.
TEST_F(Pinocchio, ALineWinDimsTheSymbolsThatDidNotWin) {
    forceWindow({{_, _, _, _, _}, {Ace, Ace, Ace, Jack, Queen}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    const auto shown = [&](slot::Cell cell) {
        const auto* icon = dynamic_cast<CPinocchioIcon*>(machine().IconAt(cell));
        if (!icon) return -1;
        return icon->mask() ? icon->mask()->children().front()->opacity() : icon->opacity();
    };
    int dimmed = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const bool hit = machine().IsHit({reel, row});
            EXPECT_EQ(shown({reel, row}), hit ? 255 : CPinocchio::kDimmed) << reel << "," << row;
            dimmed += hit ? 0 : 1;
        }
    }
    EXPECT_GT(dimmed, 0);
    machine().hideAllIcons();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) EXPECT_EQ(shown({reel, row}), CPinocchio::kDimmed);
    }
    playOut();
    expectBooksAgree();
}

// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(Pinocchio, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow({{_, _, _, _, _}, {_, _, _, _, _}, {Ace, Ace, Ace, Jack, Queen}},
                                 "pinocchio-win-bottom-row");
}

// Idle, the win stays on show until 1.2 times the time since the stop is 1.2 s past auto-play's delay:
// 3.5 s after a plain win, so (3.5 + 1.2) / 1.2 s after the stop.
TEST_F(Pinocchio, AnIdleMachinePutsAPlainWinAwayAFixedTimeAfterTheStop) {
    forceWindow({{_, _, _, _, _}, {Ace, Ace, Ace, Jack, Queen}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    ASSERT_TRUE(machine().m_WinCounter->isVisible());
    int frames = 0;
    while (machine().m_WinCounter->isVisible() && frames < 10 * engine::kFramesPerSecond) {
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, (3.5 + 1.2) / 1.2 * engine::kFramesPerSecond, 3);
}

// A click on the auto button between two automatic spins stops them.
TEST_F(Pinocchio, AutoPlayStopsWithAClickBetweenItsSpins) {
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([&] { return !traces.empty() && !machine().IsBusy(); });
    ASSERT_TRUE(machine().m_IsAuto);
    const int paid = machine().m_SpinsPaidFor;
    tap(machine().m_AutoButton);
    EXPECT_FALSE(machine().m_IsAuto);
    wait(5);
    EXPECT_EQ(machine().m_SpinsPaidFor, paid);
}

// Idle, the bet and a new spin are taken once 1.2 times the time since the stop is past auto-play's delay:
// 1 s after a loss, 3.5 s after a plain win.
TEST_F(Pinocchio, AnIdleMachineTakesTheNextSpinOnceTheStopIsFiveSixthsOfAutoPlaysDelayAway) {
    const std::pair<std::function<void()>, double> cases[]{
        {[&] { forceWhere(loses, kRows); }, 1.0},
        {[&] {
             forceWindow({{_, _, _, _, _}, {Ace, Ace, Ace, Jack, Queen}, {_, _, _, _, _}});
         },
         3.5},
    };
    for (const auto& [force, delay] : cases) {
        force();
        startSpin();
        playUntil([&] { return !machine().IsBusy(); });
        EXPECT_FALSE(machine().IsAtRest());
        EXPECT_NEAR(framesUntil([&] { return machine().IsAtRest(); }), delay / 1.2 * engine::kFramesPerSecond,
                    3)
            << delay;
        playOut();
    }
    expectBooksAgree();
}

// The fairy's row multiplies its lines; the extra is counted on after the line pay and paid with it.
TEST_F(Pinocchio, AFairyMultipliesItsLinesByItsRowsMultiplier) {
    forceWindow({{_, _, _, _, _}, {Pu, Pu, F, Pu, Pu}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_multiplyBusy; });
    const Money bet = machine().m_LineBet;
    const int multiplier = machine().m_rowMultiplier[1];
    EXPECT_GE(machine().m_fairyExtraWin, 90 * (multiplier - 1) * bet);
    wait(3.2f);
    screenshot("pinocchio-fairy");
    // It stands with the effects over the reels, under the texts and the win.
    const std::string shownPicture = engine::format("extra/x%d.png", multiplier);
    const engine::Node* onCabinet = findNode(shownPicture);
    ASSERT_NE(onCabinet, nullptr);
    // Over the fairy, three points below its centre.
    const engine::Vec2 overTheFairy = machine().m_Layout.cellInWindow({2, 1}) + engine::Vec2{0, -3};
    EXPECT_EQ(onCabinet->position(), overTheFairy);
    while (onCabinet->parent() != machine().m_MachineLayer) onCabinet = onCabinet->parent();
    EXPECT_LT(onCabinet->zOrder(), slot::kTextDepth);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, machine().m_lineWin + machine().m_fairyExtraWin);
    EXPECT_EQ(featureCount("fairy"), 1);
    // The fairies play 2 s after the line win is shown.
    ASSERT_FALSE(finished.empty());
    ASSERT_TRUE(finished[0].at.shown);
    EXPECT_THAT(soundFrames(finished[0], "fairyMulti.mp3"),
                testing::ElementsAre(*finished[0].at.shown + 2 * engine::kFramesPerSecond));
    // Its row's multiplier stays until the next spin.
    const std::string picture = engine::format("extra/x%d.png", multiplier);
    EXPECT_NE(findNode(picture), nullptr);
    screenshot("pinocchio-fairy-after");
    startSpin();
    EXPECT_EQ(findNode(picture), nullptr);
    playOut();
}

// The fairy's show and the free spins' intro are timed actions of the machine, which go on under a popup.
TEST_F(Pinocchio, TheFairysShowAndTheIntroGoOnUnderAPopup) {
    forceWindow({{_, _, _, _, _}, {Pu, Pu, F, Pu, Pu}, {_, _, _, _, _}});
    startSpin();
    framesUntil([&] { return machine().m_multiplyBusy; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    // Shown 2 s after the settlement, paid 4 s after that.
    EXPECT_EQ(framesUntil([&] { return isCredited(); }), 6 * engine::kFramesPerSecond);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();

    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    framesUntil([&] { return machine().m_bonusTransition; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinPanel->isVisible(); }),
              2.5 * engine::kFramesPerSecond);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// The steering's trial evaluations draw the rows' multipliers as the settlement's does.
TEST_F(Pinocchio, EveryEvaluationDrawsTheRowMultipliers) {
    machine().m_rowMultiplier = {0, 0, 0};
    machine().CalculatePayout(true);
    for (const int multiplier : machine().m_rowMultiplier) {
        EXPECT_GE(multiplier, kLeastMultiplier);
        EXPECT_LE(multiplier, kMostMultiplier);
    }
}

TEST_F(Pinocchio, LeavingDuringTheFairysShowStillPaysItsExtra) {
    forceWindow({{_, _, _, _, _}, {Pu, Pu, F, Pu, Pu}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_multiplyBusy; });
    const Money due = machine().m_LastWin;
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, due);
    EXPECT_GT(due, traces.at(0).lineWin);
}

TEST_F(Pinocchio, TwoReelsOfOneAnimalTurnWildBeforeTheLinesArePaid) {
    forceWindow(
        {{Cricket, _, Cricket, _, _}, {Cricket, Jack, Cricket, Jack, Jack}, {Cricket, _, Cricket, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_fixWildBusy; });
    wait(1.5f);
    screenshot("pinocchio-wild-reels");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("wild_reels"), 1);
    // The trace has the window as played: the reels are wild, and the jacks pay five.
    const slot::SpinTrace& trace = traces.at(0);
    EXPECT_EQ(trace.window.countOnReel(PinocchioWild, 0), 3);
    EXPECT_EQ(trace.window.countOnReel(PinocchioWild, 2), 3);
    EXPECT_GE(trace.lineWin, 10 * machine().m_LineBet);
    EXPECT_TRUE(machine().m_Held.empty() || !machine().IsBusy());
}

// The animal wilds stand 3 points below the symbols they cover, the intro's wild Pinocchios 1 point below.
TEST_F(Pinocchio, TheOverlaysStandJustBelowTheCellsTheyCover) {
    const auto centre = [](const engine::Node* node) { return node->worldBoundingBox().center(); };
    const auto wildsShown = [&] {
        std::vector<const CPinocchioIcon*> wilds;
        for (const CPinocchioIcon* icon : findAll<CPinocchioIcon>()) {
            if (icon->m_Id == PinocchioWild && icon->isVisible() && icon->mask()) wilds.push_back(icon);
        }
        return wilds;
    };
    const auto expectBelow = [&](const std::vector<engine::Vec2>& cells, float below) {
        const std::vector<const CPinocchioIcon*> wilds = wildsShown();
        ASSERT_EQ(wilds.size(), cells.size());
        for (const CPinocchioIcon* wild : wilds) {
            const engine::Vec2 at = centre(wild) + engine::Vec2{0, below};
            EXPECT_TRUE(std::ranges::any_of(
                cells,
                [&](engine::Vec2 cell) { return std::abs(cell.x - at.x) + std::abs(cell.y - at.y) < 0.01f; }))
                << at.x << " " << at.y;
        }
    };
    const auto cellsOf = [&](std::initializer_list<int> reels) {
        std::vector<engine::Vec2> cells;
        for (const int reel : reels) {
            for (int row = 0; row < kRows; ++row) cells.push_back(centre(machine().IconAt({reel, row})));
        }
        return cells;
    };

    forceWindow(
        {{Cricket, _, Cricket, _, _}, {Cricket, Jack, Cricket, Jack, Jack}, {Cricket, _, Cricket, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_fixWildBusy; });
    const std::vector<engine::Vec2> animals = cellsOf({0, 2});
    waitUntil([&] { return !wildsShown().empty(); });
    expectBelow(animals, 3);
    wait(0.3f);
    screenshot("pinocchio-animal-wilds");
    playOut();

    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_showBonusStartStrips; });
    const std::vector<engine::Vec2> puppets = cellsOf({0, 1, 2, 3, 4});
    waitUntil([&] { return wildsShown().size() == kReels * kRows; });
    expectBelow(puppets, 1);
    wait(0.4f);
    screenshot("pinocchio-wild-columns");
    playOut();
}

// The wild reels' show runs on the machine's frames: it stands still under a popup.
TEST_F(Pinocchio, TheWildReelsShowWaitsUnderAPopup) {
    for (const bool popup : {false, true}) {
        forceWindow(
            {{Cricket, _, Cricket, _, _}, {Cricket, Jack, Cricket, Jack, Jack}, {Cricket, _, Cricket, _, _}});
        startSpin();
        framesUntil([&] { return machine().m_fixWildBusy; });
        if (popup) underAPopup(2, [&] { EXPECT_TRUE(machine().m_fixWildBusy); });
        // Its frame 2 is the one that scores the spin: the wilds are paid at frame 131.
        EXPECT_EQ(framesUntil([&] { return !machine().m_fixWildBusy; }), 129) << popup;
        playOut();
    }
    expectBooksAgree();
}

// The free-spin panel's picture, its caption and its count, by the names of their frames, all of one sheet.
using PanelFrames = std::array<std::string, 3>;
PanelFrames panelFrames(const CSlotFreeSpin& panel) {
    const auto name = [&panel](const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (!sprite || !sprite->frame()) return std::string("none");
        return sprite->frame()->name() +
               (sprite->texture() == panel.m_Background->texture() ? "" : " elsewhere");
    };
    const auto& digits = panel.m_Number->childrenView();
    return {name(panel.m_Background), name(panel.m_Caption),
            digits.empty() ? "none" : name(digits.front().get())};
}

TEST_F(Pinocchio, ThreeScattersPlayFiveFreeSpinsAndRestoreAutoPlay) {
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_bonusTransition; });
    // The buttons stand while the scatters play and the intro opens; two and a half seconds on the panel
    // takes their place, reading five free spins, in the plural.
    const int toPanel = framesUntil([&] { return machine().m_FreeSpinPanel->isVisible(); });
    EXPECT_EQ(toPanel, 2.5 * engine::kFramesPerSecond);
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    EXPECT_EQ(panelFrames(*machine().m_FreeSpinPanel),
              (PanelFrames{"bonus_freespin_bg.png", "bonus_freespin_02.png", "num_freespin_5.png"}));
    EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, kFreeSpins);
    const CAniFileObserver* intro = find<CAniFileObserver>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->node()->runningTimeline(), "bonus_in");
    // It plays over the win and the lines drawn over the cabinet.
    EXPECT_EQ(intro->parent(), machine().m_WinCounter->parent());
    EXPECT_GT(intro->zOrder(), machine().m_WinCounter->zOrder());
    wait(0.5f);
    screenshot("pinocchio-bonus-intro");
    waitUntil([&] { return !machine().m_freeSpinsWon && machine().m_FreeSpinMode; });
    const Money wonBefore = account().won;
    wait(2);
    screenshot("pinocchio-free-spin");
    // The win rate is steered on the last free spin only, once none are left.
    std::set<std::pair<int, bool>> steered;
    playUntil([&] {
        if (machine().m_FreeSpinMode && machine().m_StepsLeft > 0)
            steered.insert({machine().m_FreeSpinLeft, machine().IsControlWinningRate()});
        // The caption reads otherwise for the last spin.
        if (machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 1 && machine().m_StepsLeft > 0) {
            EXPECT_EQ(panelFrames(*machine().m_FreeSpinPanel),
                      (PanelFrames{"bonus_freespin_bg.png", "bonus_freespin_01.png", "num_freespin_1.png"}));
        }
        return !machine().m_FreeSpinMode;
    });
    EXPECT_TRUE(steered.contains({0, true}));
    for (const auto& [left, steering] : steered) EXPECT_EQ(steering, left == 0) << left;
    wait(1);
    screenshot("pinocchio-bonus-end");
    // The banner tells what the free spins won, whenever they won anything, over the win as the intro does.
    const engine::Node* banner = findNode("bonus/bonus_over.png");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->parent(), machine().m_WinCounter->parent());
    EXPECT_GT(banner->zOrder(), machine().m_WinCounter->zOrder());
    const Money freeSpinsWon = account().won - wonBefore;
    ASSERT_GT(freeSpinsWon, 0);  // five wild reels in each spin
    const std::vector<CVMMoneyObject*> amounts = findAll<CVMMoneyObject>();
    EXPECT_TRUE(std::ranges::any_of(amounts, [&](const CVMMoneyObject* shown) {
        return shown->value() == freeSpinsWon;
    })) << freeSpinsWon;
    playOut();
    expectBooksAgree();
    int freeSpins = 0;
    for (const slot::SpinTrace& trace : traces) freeSpins += trace.mode == "free_spins";
    EXPECT_EQ(freeSpins, kFreeSpins);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(featureCount("free_spins"), 1);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_TRUE(machine().m_showStartStrips);
}

// The intro's wild columns come 1.2 s apart from the frame in which its timeline ends, and the free spins
// 8 s after that frame; a popup over them holds none of it.
TEST_F(Pinocchio, TheWildColumnsCountFromTheFrameTheIntrosTimelineEnds) {
    const auto wildsShown = [&] {
        return std::ranges::count_if(findAll<CPinocchioIcon>(), [](const CPinocchioIcon* icon) {
            return icon->m_Id == PinocchioWild && icon->isVisible() && icon->mask() != nullptr;
        });
    };
    for (const bool popup : {false, true}) {
        forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        startSpin();
        waitUntil([&] { return machine().m_bonusTransition; });
        const CAniFileObserver* intro = nullptr;
        waitUntil([&] { return (intro = find<CAniFileObserver>()) && intro->node(); });
        ASSERT_GT(framesUntil([&] { return !intro->node()->isPlaying(); }), 0);
        std::vector<int> columns;
        int frames = 0;
        const auto playOn = [&] {
            for (; machine().m_freeSpinsWon && frames < 10 * engine::kFramesPerSecond; ++frames) {
                if (wildsShown() > std::ssize(columns) * kRows) columns.push_back(frames);
                step();
            }
        };
        if (popup) {
            playUnderAPopup(playOn);
        } else {
            playOn();
        }
        EXPECT_THAT(columns, testing::ElementsAre(72, 144, 216, 288, 360)) << popup;
        EXPECT_EQ(frames, 8 * engine::kFramesPerSecond) << popup;
        EXPECT_TRUE(machine().m_FreeSpinMode);
        playOut();
    }
    expectBooksAgree();
}

// The outro's times run from the last free spin's settlement, under its big win's popup too.
TEST_F(Pinocchio, TheOutroRunsOnUnderTheLastFreeSpinsBigWin) {
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    for (int spin = 1; spin < kFreeSpins; ++spin) forceWhere(loses, kRows);
    const int W = PinocchioWild;
    forceWindow({{W, W, W, W, W}, {W, W, W, W, W}, {W, W, W, W, W}});
    startSpin();
    const auto bigWinOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    playUntil(bigWinOpen);
    ASSERT_EQ(machine().m_FreeSpinLeft, 0);
    // Auto-play's 3.5 s after a win, and a second.
    wait(4.6f);
    ASSERT_TRUE(bigWinOpen());
    EXPECT_NE(findNode("bonus/bonus_over.png"), nullptr);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    playOut();
    expectBooksAgree();
}

// Three scatters beside a line win: the free spins begin once the win's longer auto-play delay has passed.
TEST_F(Pinocchio, FreeSpinsBeginAfterTheAutoPlayDelayOfTheirSpin) {
    forceWhere(triggersBesideALineWin, kRows);
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    const std::int64_t stopped = slot::nowMs();
    waitUntil([&] { return machine().m_bonusTransition; });
    EXPECT_GE(machine().SpinDelay(), CPinocchio::kAutoDelay + CPinocchio::kWinDelay);
    EXPECT_GE(slot::nowMs() - stopped, machine().SpinDelay() - 100);
    playOut();
    expectBooksAgree();
}

TEST_F(Pinocchio, FiveGeppettosWinTheJackpot) {
    forceWindow({{_, _, _, _, _}, {Geppetto, Geppetto, Geppetto, Geppetto, Geppetto}, {_, _, _, _, _}});
    spin();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    // The jackpot's line pays nothing, yet it is a won line with all its five cells.
    EXPECT_THAT(machine().m_WinLines, testing::Contains(0));
    for (int reel = 0; reel < kReels; ++reel) EXPECT_TRUE(machine().IsHit({reel, 1})) << reel;
}

// The hit and free-spin rates are steered on an outcome with a jackpot too: a hit ratio far below 100 draws
// the top row of Geppettos away like any other hit.
TEST_F(Pinocchio, AJackpotOutcomeIsStillSteeredByTheHitRate) {
    spin();  // onto the first base set
    ASSERT_EQ(machine().m_paidSpinCount, 1);
    constexpr slot::Stops kGeppettosOnTop{};
    expectJackpotStillSteeredByTheHitRate(kGeppettosOnTop);
}

// Every ten paid spins the reels turn to the next base set as the spin starts, and after thirty to the first.
TEST_F(Pinocchio, EachTenPaidSpinsTurnToTheNextBaseSet) {
    const struct {
        int before, after;
        StripSet set;
    } cases[]{
        {8, 9, StripSet::Base1},   {9, 10, StripSet::Base2},  {18, 19, StripSet::Base2},
        {19, 20, StripSet::Base3}, {28, 29, StripSet::Base3}, {29, 0, StripSet::Base1},
    };
    for (const auto& c : cases) {
        machine().m_paidSpinCount = c.before;
        forceWhere(loses, kRows);
        startSpin();
        EXPECT_EQ(machine().m_paidSpinCount, c.after) << c.before;
        const Table expected = inPlayOrder(listedStrips(c.set));
        int differing = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int position = 0; position < kStripLength; ++position)
                differing += machine().m_ReelArray.at(reel, position) != expected[reel][position];
        }
        EXPECT_EQ(differing, 0) << c.before;
        playOut();
    }
}

// Beside the wins of the lines through four of the Geppettos: the jackpot's popup and the line wins are both
// paid, once, and the machine plays on.
TEST_F(Pinocchio, AJackpotBesideABigWinIsPaidAndTheMachinePlaysOn) {
    forceWindow({{King, Ace, Pu, King, Ace},
                 {Geppetto, Geppetto, Geppetto, Geppetto, Geppetto},
                 {Ace, King, Cat, Queen, Queen}});
    forceWindow({{_, _, _, _, _}, {Ace, Ace, Ace, Jack, Queen}, {_, _, _, _, _}});
    spin();
    spin();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(traces.size(), 2);
    EXPECT_GE(traces.at(0).lineWin, 90 * machine().m_LineBet);
}

// A big win is in the balance as its popup opens, at once or after the fairy's show, and the machine is
// free again as soon as the popup closes.
TEST_F(Pinocchio, ABigWinIsInTheBalanceAsItsPopupOpens) {
    // In line bets, with the fairies' multipliers at their least.
    const auto pays = [](const slot::Window& w) {
        Money pays = 0;
        for (const slot::PayLine& rows : slot::kLines25) {
            const LineRead read = readLine(slot::LineSymbols(w, rows), rows, {2, 2, 2}, false);
            pays += read.pay + read.extra();
        }
        return pays;
    };
    const auto plain = [](const slot::Window& w) {
        return w.count(S) == 0 && std::ranges::count(fixedWildReels(w), true) == 0;
    };
    forceWhere([&](const slot::Window& w) { return plain(w) && w.count(F) == 0 && pays(w) >= 12 * 25; },
               kRows);
    startSpin();
    expectBigWinCreditedUnderItsPopup(0, 0, 2);
    forceWhere([&](const slot::Window& w) { return plain(w) && w.count(F) == 1 && pays(w) >= 12 * 25; },
               kRows);
    startSpin();
    expectBigWinCreditedUnderItsPopup(360, 0, 2);
    expectBooksAgree();
}

// A big win's or a level-up's popup that closes before auto-play's delay is over gives the bet and the spin
// button back as it closes.
TEST_F(Pinocchio, APopupClosedSoonAfterTheStopGivesTheControlsBack) {
    // In line bets: a big win, or a small one.
    const auto winsPlainly = [](Money least, Money most) {
        return [=](const slot::Window& w) {
            Money pays = 0;
            for (const slot::PayLine& rows : slot::kLines25)
                pays += readLine(slot::LineSymbols(w, rows), rows, {2, 2, 2}, false).pay;
            return w.count(S) == 0 && w.count(F) == 0 && std::ranges::count(fixedWildReels(w), true) == 0 &&
                   pays >= least && pays <= most;
        };
    };
    for (const bool levelUp : {false, true}) {
        forceWhere(levelUp ? winsPlainly(1, 25) : winsPlainly(12 * 25, 1'000'000), kRows);
        startSpin();
        playUntil([&] { return machine().m_WinCounter->isVisible(); });
        if (levelUp) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        wait(0.5f);
        ASSERT_TRUE(ui::popupManager().IsExistPopup()) << levelUp;
        EXPECT_FALSE(machine().m_BetTouchArea->isEnabled()) << levelUp;
        if (levelUp) {
            ui::popupManager().RemoveAllPopup();
            core::post("USER_CLOSE_LEVELUP");
        } else {
            find<CBigWinPopup>()->ClosePopup();
        }
        EXPECT_LE(framesUntil([&] { return machine().m_BetTouchArea->isEnabled(); }), 2) << levelUp;
        EXPECT_TRUE(machine().IsWaitingAfterStop() == false) << levelUp;
        const int paid = machine().m_SpinsPaidFor;
        tap(machine().m_SpinButton);
        EXPECT_EQ(machine().m_SpinsPaidFor, paid + 1) << levelUp;
        playOut();
    }
    expectBooksAgree();
}

// So does the jackpot's popup.
TEST_F(Pinocchio, AJackpotsPopupClosedSoonAfterTheStopGivesTheControlsBack) {
    forceWindow({{_, _, _, _, _}, {Geppetto, Geppetto, Geppetto, Geppetto, Geppetto}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return find<CJackPotPopup>() != nullptr; });
    wait(0.5f);
    ASSERT_LT((slot::nowMs() - machine().m_LastStopTime) * 1.2, machine().SpinDelay());
    find<CJackPotPopup>()->ClosePopup();
    EXPECT_LE(framesUntil([&] { return machine().m_BetTouchArea->isEnabled(); }), 2);
    const int paid = machine().m_SpinsPaidFor;
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinsPaidFor, paid + 1);
    playOut();
    expectBooksAgree();
}

// Whether a point lies in one of the stencil's triangles.
bool stencilCovers(const CPinocchioClippingIconNode& mask, engine::Vec2 point) {
    const auto* stencil = dynamic_cast<const engine::DrawNode*>(mask.stencil());
    if (!stencil) return false;
    const auto vertices = stencil->vertices();
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const engine::Vec2 a = vertices[i].position, b = vertices[i + 1].position,
                           c = vertices[i + 2].position;
        const float d1 = (b - a).cross(point - a), d2 = (c - b).cross(point - b),
                    d3 = (a - c).cross(point - c);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

TEST(PinocchioMask, TheAnimalsAnimateInACellWithARoundedBottom) {
    using Mask = CPinocchioClippingIconNode;
    EXPECT_EQ(Mask::shapeOf(Cricket), Mask::RoundedBottom);
    EXPECT_EQ(Mask::shapeOf(Fairy), Mask::Square);
    for (const auto& [flag, shape] : {std::pair{0, Mask::Square}, std::pair{1, Mask::RoundedBottom}}) {
        const engine::Ref<Mask> mask = Mask::create(flag);
        for (const engine::Vec2 point : {engine::Vec2{-75, -75},
                                         {75, -75},
                                         {-75, 75},
                                         {0, -75},
                                         {0, 0},
                                         {60, 0},
                                         {0, -76.5f},
                                         {-53.5f, -53.5f},
                                         {54.2f, -54.2f}})
            EXPECT_EQ(stencilCovers(*mask, point), Mask::contains(shape, point.x, point.y)) << flag;
        EXPECT_FALSE(stencilCovers(*mask, {0, 79}));
    }
    // The rounded bottom's rim is 76 from the centre, a point inside the cell's edge.
    const engine::Ref<Mask> rounded = Mask::create(1);
    EXPECT_TRUE(stencilCovers(*rounded, {0, -75.5f}));
    EXPECT_TRUE(stencilCovers(*rounded, {-53.5f, -53.5f}));
    EXPECT_FALSE(stencilCovers(*rounded, {0, -76.5f}));
    EXPECT_FALSE(stencilCovers(*rounded, {54.2f, -54.2f}));
    EXPECT_TRUE(stencilCovers(*rounded, {76.5f, 0.5f}));
}

// A winning symbol animates inside its mask over its hidden still picture; stopped, the picture is back.
TEST_F(Pinocchio, AWinningSymbolAnimatesInsideItsMask) {
    forceWindow({{_, _, _, _, _}, {Cricket, Cricket, Cricket, King, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    wait(0.2f);
    auto* icon = dynamic_cast<CPinocchioIcon*>(machine().IconAt({0, 1}));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->mask(), nullptr);
    EXPECT_TRUE(stencilCovers(*icon->mask(), {0, 76}));
    EXPECT_FALSE(stencilCovers(*icon->mask(), {-76, -76}));
    EXPECT_EQ(icon->opacity(), 0);
    screenshot("pinocchio-mask");
    icon->StopAnimation();
    EXPECT_EQ(icon->mask(), nullptr);
    EXPECT_EQ(icon->opacity(), 255);
    playOut();
    expectBooksAgree();
}

// A winning symbol drawn from a pool that has none of it left shows its still picture; drawn again from the
// pool, it animates.
TEST_F(Pinocchio, AWinningSymbolMadeNewShowsItsStillPicture) {
    forceWindow({{_, _, _, _, _}, {Cricket, Cricket, Cricket, King, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    const auto maskAt = [&](slot::Cell cell) {
        auto* icon = dynamic_cast<CPinocchioIcon*>(machine().IconAt(cell));
        return icon ? icon->mask() : nullptr;
    };
    machine().ClearReel();
    machine().ClearIconPool();
    machine().DisplayWindow(CPinocchio::kDimmed);
    ASSERT_NE(machine().IconAt({0, 1}), nullptr);
    EXPECT_EQ(maskAt({0, 1}), nullptr);
    EXPECT_EQ(machine().IconAt({0, 1})->opacity(), 255);
    machine().DisplayWindow(CPinocchio::kDimmed);
    EXPECT_NE(maskAt({0, 1}), nullptr);
    playOut();
    expectBooksAgree();
}

// Each symbol shows its still frame from the still sheet and plays its animation file when it wins: the
// scatter and the wild Pinocchio once, the others in a loop, each way of starting its own sequence.
TEST_F(Pinocchio, EachSymbolPlaysItsAnimationFilesSequenceOverItsStillFrame) {
    const struct {
        int id;
        const char* still;
        std::string_view won;
    } cases[]{{Geppetto, "CIcon_geppetto_jackpot.png", "icon_animate_loop"},
              {Scatter, "CIcon_scatter.png", "icon_animate"},
              {Cricket, "CIcon_cricket.png", "icon_animate_loop"},
              {Jack, "CIcon_jj.png", "icon_animate_loop"},
              {PinocchioWild, "CIcon_pinocchio_wild.png", "icon_animate"},
              {Fairy, "CIcon_multiwild.png", "icon_animate_loop"}};
    for (const auto& [id, still, won] : cases) {
        const auto icon =
            engine::Ref<CPinocchioIcon>(dynamic_cast<CPinocchioIcon*>(machine().CreateNewIconById(id).get()));
        ASSERT_NE(icon, nullptr) << id;
        EXPECT_EQ(icon->frame()->name(), still);
        EXPECT_EQ(icon->animation(), nullptr);
        for (const auto& [start, sequence] :
             {std::pair<void (*)(CPinocchioIcon&), std::string_view>{
                  [](CPinocchioIcon& i) { i.StartAnimation(); }, won},
              {[](CPinocchioIcon& i) { i.StartIncreaseAnimation(); }, won},
              {[](CPinocchioIcon& i) { i.StartAnimationOnce(); }, "icon_animate"},
              {[](CPinocchioIcon& i) { i.StartAnimationForPinocchioWild(); }, "icon_animate1"}}) {
            start(*icon);
            ASSERT_NE(icon->animation(), nullptr) << id;
            EXPECT_TRUE(icon->animation()->isLoaded()) << id;
            EXPECT_EQ(icon->animation()->runningTimeline(), sequence) << id;
            EXPECT_EQ(icon->animation()->parent(), icon->mask());
            EXPECT_EQ(icon->mask()->shape(), CPinocchioClippingIconNode::shapeOf(id));
            EXPECT_EQ(icon->mask()->position(), (engine::Vec2{77, 77}));
            EXPECT_EQ(icon->opacity(), 0);
        }
        icon->StopAnimation();
        EXPECT_EQ(icon->animation(), nullptr);
        EXPECT_EQ(icon->mask(), nullptr);
        EXPECT_EQ(icon->childCount(), 0);
        EXPECT_EQ(icon->opacity(), 255);
        EXPECT_EQ(icon->frame()->name(), still);
    }
}

TEST_F(Pinocchio, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    screenshot("pinocchio-paytable");
}

// The win lines' points as printed, from the left edge to the right.
constexpr const char* kPrintedLinePoints = R"(
| 1 | (96,317) (200,317) (300,317) (400,317) (500,317) (600,317) (864,317) |
| 2 | (96,490) (200,490) (300,490) (400,490) (500,490) (600,490) (864,490) |
| 3 | (96,156) (200,156) (300,156) (400,156) (500,156) (600,156) (864,156) |
| 4 | (96,519) (225,385) (354,251) (482,117) (609,251) (736,385) (864,519) |
| 5 | (96,120) (225,251) (354,382) (483,513) (609,383) (736,253) (864,123) |
| 6 | (96,348) (182,348) (322,449) (481,449) (640,449) (784,335) (864,335) |
| 7 | (96,291) (182,291) (322,188) (481,188) (640,188) (787,288) (864,288) |
| 8 | (96,460) (200,460) (323,460) (483,290) (643,120) (758,120) (864,120) |
| 9 | (96,178) (199,178) (320,178) (479,325) (638,472) (756,472) (864,472) |
| 10 | (96,375) (181,363) (321,472) (480,328) (639,184) (787,308) (864,308) |
| 11 | (96,260) (179,279) (320,168) (481,314) (642,460) (787,348) (864,348) |
| 12 | (96,430) (207,430) (322,337) (481,337) (640,337) (758,430) (864,430) |
| 13 | (96,215) (255,215) (322,311) (480,311) (638,311) (759,215) (864,215) |
| 14 | (96,455) (169,455) (322,326) (482,454) (642,327) (792,454) (864,454) |
| 15 | (96,143) (170,143) (321,295) (482,149) (642,295) (784,148) (864,148) |
| 16 | (96,329) (216,329) (345,329) (482,472) (618,330) (756,330) (864,330) |
| 17 | (96,302) (217,302) (346,302) (482,161) (617,301) (755,301) (864,301) |
| 18 | (96,484) (216,484) (325,484) (482,124) (642,484) (763,484) (864,484) |
| 19 | (96,188) (202,188) (316,188) (482,536) (642,180) (763,180) (864,180) |
| 20 | (96,471) (181,471) (323,143) (483,143) (643,143) (793,423) (864,423) |
| 21 | (96,162) (177,162) (327,494) (485,494) (643,494) (793,209) (864,209) |
| 22 | (96,515) (207,515) (327,515) (482,340) (642,515) (763,515) (864,515) |
| 23 | (96,118) (205,118) (323,118) (482,300) (641,123) (762,123) (864,123) |
| 24 | (96,357) (180,357) (321,464) (483,321) (641,464) (776,362) (864,362) |
| 25 | (96,271) (181,271) (329,172) (482,310) (641,172) (771,270) (864,270) |
)";

TEST_F(Pinocchio, WinLinesAreDrawnThroughTheirOwnPoints) {
    test::expectLinePointsAsPrinted(*machine().m_WinLineDrawer, kPrintedLinePoints, 25);
}

// The lines' numbers are the frames "line_num_hit_01.png" to "line_num_hit_25.png" of the HitLineNum sheet.
TEST_F(Pinocchio, LineNumbersAreTheFramesOfTheirSheet) {
    ASSERT_EQ(machine().m_LineNumbers.size(), 25u);
    for (int line = 0; line < 25; ++line) {
        EXPECT_EQ(machine().m_LineNumbers[line]->frame()->name(),
                  engine::format("line_num_hit_%02d.png", line + 1));
    }
}

// Putting the win lines away takes their numbers with them.
TEST_F(Pinocchio, HidingTheWinLinesHidesTheirNumbers) {
    const auto shownNumbers = [this] {
        return std::ranges::count_if(machine().m_LineNumbers,
                                     [](const engine::Sprite* n) { return n->isVisible(); });
    };
    machine().DrawBettingLine(3);
    machine().DrawBettingLine(17);
    ASSERT_EQ(machine().m_WinLineDrawer->visibleCount(), 2);
    ASSERT_EQ(shownNumbers(), 2);
    machine().hideAllWinLines();
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    EXPECT_EQ(shownNumbers(), 0);
}

}  // namespace
}  // namespace pinocchio
