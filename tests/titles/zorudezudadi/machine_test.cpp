#include "titles/zorudezudadi/machine.h"

#include <map>
#include <set>

#include "core/jackpot_party.h"
#include "server/events.h"
#include "slot/win_plate.h"
#include "tests/support/machine/machine.h"
#include "tests/support/sampled_windows.h"
#include "ui/build.h"
#include "ui/menu_buttons.h"
#include "ui/popup_manager.h"

namespace zorudezudadi {
namespace {

TEST(ZorudEzudadiRules, LinesPayTheirBestReading) {
    const std::tuple<std::array<int, 5>, bool, Money> cases[]{
        {{Wild, Grape, Grape, Lemon, Bar}, false, 6},
        {{Wild, Wild, Watermelon, Cherry, Bar}, false, 5},
        {{Wild, Wild, Watermelon, Watermelon, Bar}, false, 12},
        {{Wild, Wild, Wild, Bell, Lemon}, false, 50},
        {{Wild, Wild, Wild, Seven, Lemon}, false, 90},
        {{Wild, Wild, Wild, Wild, Seven}, false, 300},
        {{Wild, Wild, Wild, Wild, Seven}, true, 150},
        {{Wild, Wild, Wild, Wild, Wild}, false, 0},
        {{Wild, SuperFruit, Wild, Bar, Bar}, false, 0},
        {{DoubleBar, DoubleBar, Bar, Bar, Bar}, false, 0},
        {{Bell, Bell, Bar, Bar, Bar}, false, 1},
    };
    for (const auto& [line, party, pay] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, LinePrice{party}).pay, pay)
            << testing::PrintToString(line);
}

TEST(ZorudEzudadiRules, TheMiniSlotPaysAtLeastThePot) {
    const std::pair<MiniLine, Money> cases[]{{{Seven, Seven, Seven}, 5000},
                                             {{Seven, Bar, Seven}, 2000},
                                             {{Bar, Bar, Seven}, 1200},
                                             {{Bar, Bar, Bar}, 1600},
                                             {{Seven, Bar, FreeSpin}, 1000}};
    for (const auto& [line, win] : cases) EXPECT_EQ(miniWin(line, 1000, 2), win);
    // Out of the seven draws of each reel.
    const std::array<std::map<int, int>, kMiniReels> landings{
        {{{Seven, 2}, {Bar, 5}}, {{Seven, 2}, {Bar, 5}}, {{Seven, 2}, {Bar, 4}, {FreeSpin, 1}}}};
    for (int reel = 0; reel < kMiniReels; ++reel) {
        std::map<int, int> landed;
        for (int draw = 0; draw < kMiniStops; ++draw) ++landed[kMiniStrips[reel][miniStop(draw)]];
        EXPECT_EQ(landed, landings[reel]) << reel;
    }
}

// The totals were worked out apart from this code, from the strips and the rules of substitution as they are
// printed.
TEST(ZorudEzudadiRules, WindowsAcrossEverySetOfStripsPayTheWorkedOutTotals) {
    const std::pair<slot::Strips, Money> cases[]{{slot::Strips(kStrips), 200'575},
                                                 {slot::Strips(kFreeSpinStrips), 83'023},
                                                 {slot::Strips(kRespinStrips), 82'975},
                                                 {slot::Strips(kOpeningStrips), 288'090}};
    for (const auto& [strips, pay] : cases) {
        EXPECT_EQ(test::paySampledWindows(strips, 3, 20'000, slot::kLines25, kLineRules, LinePrice{}),
                  (test::LineTotals{pay, pay}));
    }
}

// Reels 1 and 2 share no symbol in any of these, on the strips that they are used with.
constexpr slot::Stops kFreeSpinLoss{5, 0, 3, 10, 14};
constexpr slot::Stops kSevenScatters{5, 10, 14, 13, 0};
constexpr slot::Stops kFreeSpinScatters{18, 3, 4, 9, 3};
constexpr slot::Stops kFourFruitReels{5, 3, 9, 5, 6};

class ZorudEzudadi : public test::Machine<CZorudEzudadi, title> {
protected:
    Money bets(Money count) { return count * machine().m_LineBet; }
    bool sideLightsRun() { return findNode("light_rainbow.png")->parent()->runningActionCount() > 0; }
    void lose() {
        forceStops(kSevens);
        EXPECT_EQ(spin(), 0);
    }
    void shoot(std::size_t spins, float seconds, const std::string& name) {
        playUntil([&] { return traces.size() == spins; });
        wait(seconds);
        screenshot("zorudezudadi-" + name);
    }

    // Win plates that drawing would show now, the win counter's among them.
    static int shownPlates(engine::Node& node) {
        int shown = 0;
        if (auto* plate = dynamic_cast<CWinPlate*>(&node)) {
            plate->follow();
            shown += plate->isVisible();
        }
        for (const engine::Ref<engine::Node>& child : node.children()) shown += shownPlates(*child);
        return shown;
    }

    // A window that triggers `scatter`'s feature alone, with a line win that is not big.
    static std::function<bool(const slot::Window&)> smallWinWith(Symbol scatter) {
        const Symbol other = scatter == FreeSpin ? SevenScatter : FreeSpin;
        return [scatter, other](const slot::Window& w) {
            const Money pay = slot::evaluateLines(w, slot::kLines25, kLineRules, LinePrice{false}).pay();
            return pay > 0 && pay < 12 * 25 && w.count(scatter) >= 3 && countFruitReels(w) < 3 &&
                   w.count(other) < 3;
        };
    }

    // A loss with sevens worth eight line bets.
    static constexpr slot::Stops kSevens{5, 3, 6, 19, 0};
};

// The ratios steer the outcome whether or not the jackpot's retry kept a jackpot: a raised free-spin ratio
// draws a trigger in place of five wilds.
TEST_F(ZorudEzudadi, TheRatiosSteerADrawnJackpotToo) {
    CZorudEzudadi& zorud = machine();
    zorud.UpdateReelArray();
    constexpr slot::Stops kFiveWilds{2, 2, 2, 2, 2};
    ASSERT_TRUE(zorud.CheckIfJackPot(kFiveWilds));
    zorud.m_SlotProfitRatio1 = 100;
    zorud.m_SlotProfitRatio2 = 100 + 1064;
    slot::Stops targets = kFiveWilds;
    // As the spin fixes its outcome.
    if (!zorud.ControlJackpotRetry(targets)) zorud.ControlWinningRate(targets);
    EXPECT_TRUE(zorud.CheckIfFreeSpin(targets));
}

// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(ZorudEzudadi, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow({{_, _, _, _, _}, {_, _, _, _, _}, {Cherry, Cherry, Cherry, Cherry, Cherry}},
                                 "zorudezudadi-win-bottom-row");
}

TEST_F(ZorudEzudadi, LosingSevensFillThePotUntilItIsCashedOut) {
    screenshot("zorudezudadi-rest");
    machine().m_SpinsToCashOut = 2;
    lose();
    wait(0.2f);
    screenshot("zorudezudadi-sevens");
    EXPECT_EQ(shownPlates(*machine().m_MachineLayer), 1) << "the sevens' worth flies to the pot on a plate";
    EXPECT_FALSE(findNode("cashout_02.png"));
    lose();
    lose();
    EXPECT_EQ(machine().m_SevenPot, bets(25 + 3 * 8));

    tap(findNode("cashout_02.png"));
    wait(1);
    screenshot("zorudezudadi-cash-out");
    tap(findNode("btn_no.png"));
    wait(1);
    EXPECT_FALSE(hasLeft);
    tap(findNode("cashout_02.png"));
    wait(1);
    tap(findNode("cm_pop_s_btn_ok.png"));
    wait(1);
    EXPECT_TRUE(hasLeft);
    expectBooksAgree();
    EXPECT_EQ(account().won, bets(25 + 3 * 8));
    EXPECT_THAT(log(), testing::HasSubstr("\nSlot Exit\n"));
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("\n~CZorudEzudadi()\n"));
}

// The cash-out button has one picture: pressed, and held off while a spin runs, it looks the same.
TEST_F(ZorudEzudadi, TheCashOutButtonKeepsItsOnePicture) {
    machine().m_SpinsToCashOut = 1;
    lose();
    forceStops(kSevens);
    startSpin();
    const engine::Node* picture = findNode("cashout_02.png");
    ASSERT_TRUE(picture);
    const auto* button = dynamic_cast<const CVMButton*>(picture->parent());
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->disabledImage(), nullptr);
    screenshot("zorudezudadi-cash-out-held");
    playOut();
}

// The sevens' worth leaves the window at the pot's size the first time, and at full size once a first one
// has landed; either shrinks to a quarter on its way.
TEST_F(ZorudEzudadi, TheFirstSevensFlyAtThePotsSize) {
    // The one child of the cabinet that carries a plate.
    const auto flyer = [&]() -> engine::Node* {
        for (const engine::Ref<engine::Node>& child : machine().m_MachineLayer->children()) {
            if (shownPlates(*child) > 0) return child.get();
        }
        return nullptr;
    };
    for (const float scale : {0.5f, 1.0f}) {
        forceStops(kSevens);
        startSpin();
        playUntil([&] { return flyer() != nullptr; });
        EXPECT_EQ(flyer()->scale(), scale);
        playUntil([&] { return flyer() == nullptr; });
        EXPECT_EQ(machine().m_SevenPot, bets(25 + (scale == 1 ? 2 : 1) * 8));
    }
}

// A spin started while the sevens still fly to the pot leaves the last result's outlines blinking under it;
// the next spin started once they have landed puts them out.

TEST_F(ZorudEzudadi, ASpinStartedWhileTheSevensFlyKeepsTheirOutlines) {
    lose();
    playUntil([&] { return findNode("7pot_outline.png") != nullptr; });
    ASSERT_EQ(shownPlates(*machine().m_MachineLayer), 1) << "the sevens are on their way";
    const engine::Node& layer = *findNode("7pot_outline.png")->parent();
    const int outlines = layer.childCount();
    ASSERT_GT(outlines, 0);
    forceStops(kSevens);
    startSpin();
    step();
    EXPECT_EQ(layer.childCount(), outlines);
    playOut();
    wait(1.5f);
    EXPECT_EQ(machine().m_SevenPot, bets(25 + 2 * 8));
    ASSERT_GT(layer.childCount(), outlines) << "its own sevens outlined as well";
    forceStops(kSevens);
    startSpin();
    step();
    EXPECT_EQ(layer.childCount(), 0);
    playOut();
    expectBooksAgree();
}

TEST_F(ZorudEzudadi, FruitReelsAreHeldForOnePaidRespin) {
    forceStops(kFourFruitReels);
    forceStops({0, 0, 0, 0, 0});  // a super fruit completes reel 2
    startSpin();
    shoot(1, 3, "respin");
    shoot(2, 2, "all-fruits");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces[1].window[0], traces[0].window[0]);
    // The respin sounds its own in place of the spin's, which the spin before it had.
    EXPECT_EQ(soundFrames(finished.at(0).at, "spin.mp3"), std::vector{0});
    EXPECT_EQ(soundFrames(finished.at(1).at, "respin.mp3"), std::vector{0});
    EXPECT_TRUE(soundFrames(finished.at(1).at, "spin.mp3").empty());
    EXPECT_EQ(account().won, bets(kAllFruitsPay));
    EXPECT_EQ(featureCount("big_win"), 1);
    EXPECT_NE(findNode("callf_effect.png"), nullptr) << "the prize's picture stays until the next spin";
    screenshot("zorudezudadi-all-fruits-after");

    forceStops(kFourFruitReels);
    forceStops({0, 3, 0, 0, 0});
    startSpin();
    EXPECT_EQ(findNode("callf_effect.png"), nullptr);
    playUntil([&] { return traces.size() == 4; });
    playOut();
    EXPECT_EQ(traces[3].lineWin, 0);
    EXPECT_EQ(traces.size(), 4) << "a respin starts no other, and auto-play is off again";
    EXPECT_EQ(account().bet, bets(4 * 25));
    EXPECT_EQ(machine().m_SpinsToCashOut, kSpinsToCashOut - 2);
}

class ZorudEzudadiEvent : public test::MachineStage, protected test::EventPorts {};

// In a granted event the respin's result is reported as the event's feature spin; the spin that holds the
// reels for it is an ordinary one.
TEST_F(ZorudEzudadiEvent, ARespinIsReportedAsTheEventsFeatureSpin) {
    grant(server(), title().gameType, 1'000, 3);
    open(title());
    forceStops(kFourFruitReels);
    forceStops({0, 3, 0, 0, 0});
    test::takeReportedResults();
    playUntil([&] { return traces.size() == 2; });
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces[1].mode, "respin");
    const auto modes = test::takeReportedResults();
    ASSERT_GE(modes.size(), 2u);
    EXPECT_EQ(modes[0], std::pair(traces[0].lineWin, int{server::SpinReported::SuperFreeSpin}));
    EXPECT_EQ(modes[1], std::pair(traces[1].lineWin, int{server::SpinReported::SuperFeature}));
}

// The auto button does nothing while a respin is due, whether auto-play holds it on or is off, as in an
// event.
TEST_F(ZorudEzudadi, TheAutoButtonLeavesADueRespinAlone) {
    for (const bool autoPlay : {true, false}) {
        forceStops(kFourFruitReels);
        forceStops({0, 3, 0, 0, 0});
        startSpin();
        playUntil([&] { return machine().m_IsRespin; });
        machine().m_IsAuto = autoPlay;
        if (!autoPlay) playUntil([&] { return machine().IsAtRest(); });
        tap(machine().m_AutoButton);
        EXPECT_EQ(machine().m_IsAuto, autoPlay);
        if (!autoPlay) {
            wait(3);
            EXPECT_EQ(traces.size(), 1u) << "the respin waits for the player";
            startSpin();
        }
        playOut();
        EXPECT_FALSE(machine().m_IsRespin);
        EXPECT_FALSE(machine().m_IsAuto);
        traces.clear();
    }
}

// Five fruit reels on a spin of its own sound the respin that they would start before their prize; on a
// respin, which they end, only the prize sounds.
TEST_F(ZorudEzudadi, AllFruitsSoundTheRespinOnlyWhereTheyWouldStartOne) {
    constexpr slot::Stops kFiveFruitReels{5, 6, 9, 5, 6};
    const std::pair<const char*, std::vector<slot::Stops>> kCases[]{
        {"a spin of its own", {kFiveFruitReels}},
        {"a respin", {kFourFruitReels, {0, 0, 0, 0, 0}}},
    };
    for (const auto& [what, stops] : kCases) {
        SCOPED_TRACE(what);
        const std::size_t before = finished.size();
        for (const slot::Stops& each : stops) forceStops(each);
        startSpin();
        playUntil([&] { return traces.size() == before + stops.size(); });
        playOut();
        const slot::SpinTrace& paid = finished.at(before + stops.size() - 1);
        ASSERT_TRUE(paid.at.shown);
        std::vector<std::string> atTheScore;
        for (const auto& [frame, file] : paid.at.sounds) {
            if (frame == *paid.at.shown && file != "win.mp3") atTheScore.push_back(file);
        }
        using Files = std::vector<std::string>;
        const Files expected =
            stops.size() == 1 ? Files{"fruitsLine.mp3", "allFruits.mp3"} : Files{"allFruits.mp3"};
        EXPECT_EQ(atTheScore, expected);
        ui::popupManager().RemovePopup(PopupKind::BigWin);
        playOut();
    }
    expectBooksAgree();
}

// Five fruit reels on a free spin, which would start a respin, hold every reel in its frame, a super fruit's
// too; on a respin, which they end, only the reels full of fruit are held. Either way the super fruit plays.
TEST_F(ZorudEzudadi, AllFruitsFrameTheSuperFruitsReelOnlyWhereTheyWouldStartARespin) {
    const auto shown = [&](const char* picture) {
        return std::ranges::count_if(
            findAll<engine::Sprite>(machine().m_MachineLayer), [&](engine::Sprite* s) {
                return s->texture() && s->texture()->path().find(picture) != std::string::npos;
            });
    };
    const std::tuple<const char*, std::vector<slot::Stops>, int> kCases[]{
        {"a free spin", {kFreeSpinScatters, {0, 6, 8, 5, 5}}, 5},
        {"a respin", {kFourFruitReels, {0, 0, 0, 0, 0}}, 4},
    };
    for (const auto& [what, stops, frames] : kCases) {
        SCOPED_TRACE(what);
        const std::size_t before = traces.size();
        for (const slot::Stops& each : stops) forceStops(each);
        startSpin();
        playUntil([&] { return traces.size() == before + stops.size(); });
        ASSERT_EQ(countFruitReels(machine().m_Window), kReels);
        wait(0.6f);
        EXPECT_EQ(shown("icon_sf_back.png"), frames);
        EXPECT_EQ(shown("superfruits/icon_sf_"), 1);
        ui::popupManager().RemovePopup(PopupKind::BigWin);
        playOut();
    }
    expectBooksAgree();
}

// Five fruit reels pay in place of the lines and draw none, but what won along a line still stands out: here
// a pair that a free spin's super fruits' reels hold.
TEST_F(ZorudEzudadi, AllFruitsKeepTheirLinesSymbolsLit) {
    forceStops(kFreeSpinScatters);
    forceWhere(
        [](const slot::Window& w) {
            if (countFruitReels(w) != kReels) return false;
            const auto wins = slot::evaluateLines(w, slot::kLines25, kLineRules, LinePrice{false});
            return std::ranges::any_of(
                wins, [](const slot::LineWin& win) { return !kFruits.contains(win.symbol); });
        },
        3);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    const slot::Window& window = machine().m_Window;
    ASSERT_EQ(countFruitReels(window), kReels);
    EXPECT_TRUE(machine().m_WinLines.empty());
    int lit = 0;
    for (const slot::LineWin& win :
         slot::evaluateLines(window, slot::kLines25, kLineRules, LinePrice{false})) {
        if (kFruits.contains(win.symbol)) continue;
        for (int reel = 0; reel < win.count; ++reel, ++lit)
            EXPECT_TRUE(machine().IsHit({reel, slot::kLines25[win.line][reel]}))
                << win.line << ", reel " << reel;
    }
    EXPECT_GT(lit, 0);
    ui::popupManager().RemovePopup(PopupKind::BigWin);
    machine().m_IsAuto = false;
    playOut();
}

// The rainbows run over a result that wins, and stay dark over a loss though it holds reels for a respin.
TEST_F(ZorudEzudadi, TheSideLightsRunOnlyOverAWinningRespinTrigger) {
    for (const bool wins : {false, true}) {
        forceWhere(
            [wins](const slot::Window& window) {
                const int fruitReels = countFruitReels(window);
                const Money pay =
                    slot::evaluateLines(window, slot::kLines25, kLineRules, LinePrice{false}).pay();
                return fruitReels >= kFruitReelsToRespin && fruitReels < kReels && (pay > 0) == wins &&
                       window.count(FreeSpin) < kScattersToTrigger &&
                       window.count(SevenScatter) < kScattersToTrigger;
            },
            3);
        const std::size_t before = traces.size();
        startSpin();
        playUntil([&] { return traces.size() > before; });
        wait(0.2f);
        EXPECT_TRUE(machine().m_IsRespin);
        EXPECT_EQ(findNode("light_rainbow.png")->parent()->runningActionCount() > 0, wins) << wins;
        playOut();
    }
}

// A big win's popup opens with the score, all fruits' 5 s after it; the balance has the win under the popup,
// half a second after it opens, all fruits' 1.5 s after; and the next spin may start once the popup has
// closed, and 1.3 s after the score.
TEST_F(ZorudEzudadi, ABigWinIsCreditedUnderItsPopup) {
    struct Case {
        const char* what;
        std::function<void()> script;
        std::size_t spins;  // to the big win
        int toPopup, toCredit;
    };
    const Case kCases[]{
        {"all fruits",
         [this] {
             forceStops(kFourFruitReels);
             forceStops({0, 0, 0, 0, 0});
         },
         2, 300, 90},
        {"lines",
         [this] {
             forceWhere(
                 [](const slot::Window& w) {
                     const Money pay =
                         slot::evaluateLines(w, slot::kLines25, kLineRules, LinePrice{false}).pay();
                     return pay >= 12 * 25 && countFruitReels(w) < 3 && w.count(FreeSpin) < 3 &&
                            w.count(SevenScatter) < 3;
                 },
                 3);
         },
         1, 0, 30},
    };
    constexpr int kFreeAfterScore = 78;
    for (const auto& [what, script, spins, toPopup, toCredit] : kCases) {
        SCOPED_TRACE(what);
        script();
        const std::size_t scored = finished.size() + spins - 1;
        const std::size_t before = traces.size();
        startSpin();
        playUntil([&] { return traces.size() == before + spins; });
        int frame = framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
        EXPECT_NEAR(frame, toPopup, 2);
        frame += framesUntil([this] { return isCredited(); });
        EXPECT_NEAR(frame, toPopup + toCredit, 2);
        step(10);
        ui::popupManager().RemovePopup(PopupKind::BigWin);
        playOut();
        const slot::SpinTimeline& at = finished.at(scored).at;
        ASSERT_TRUE(at.shown && at.free);
        EXPECT_NEAR(*at.free - *at.shown, std::max(frame + 10, kFreeAfterScore), 2);
    }
    expectBooksAgree();
}

// A popup over the score holds none of the result's times: a win is credited half a second after the score
// and the spin is over 1.3 s after it, all fruits' big win comes 5 s after it.
TEST_F(ZorudEzudadi, TheResultsTimesRunOnUnderAPopup) {
    forceWhere(
        [](const slot::Window& w) {
            const Money pay = slot::evaluateLines(w, slot::kLines25, kLineRules, LinePrice{false}).pay();
            return pay > 0 && pay < 12 * 25 && countFruitReels(w) < 3 && w.count(FreeSpin) < 3 &&
                   w.count(SevenScatter) < 3;
        },
        3);
    std::size_t before = traces.size();
    startSpin();
    playUntil([&] { return traces.size() == before + 1; });
    playUnderAPopup([&] {
        EXPECT_NEAR(framesUntil([this] { return isCredited(); }), 30, 2);
        EXPECT_NEAR(framesUntil([this] { return !machine().IsBusy(); }), 48, 2);
    });
    playOut();

    forceStops(kFourFruitReels);
    forceStops({0, 0, 0, 0, 0});
    before = traces.size();
    startSpin();
    playUntil([&] { return traces.size() == before + 2; });
    playUnderAPopup([&] {
        EXPECT_NEAR(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }), 300, 2);
    });
    playOut();
    expectBooksAgree();
}

// Free spins won with a line win start once auto-play's delay has passed from the stop, not from the end of
// the win's show.
TEST_F(ZorudEzudadi, FreeSpinsWonWithALineWinStartAfterAutoPlaysDelay) {
    forceWhere(smallWinWith(FreeSpin), 3);
    startSpin();
    playUntil([&] { return finished.size() == 1; });
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.shown && at.free);
    EXPECT_NEAR(*at.free - *at.shown, 90, 2);
    playOut();
    expectBooksAgree();
}

// The first free spin starts while the cabinet's tint still runs, which leaves the last result's pictures to
// the next spin; the lines that won go as it starts all the same.
TEST_F(ZorudEzudadi, TheFirstFreeSpinPutsTheWinningLinesAway) {
    forceWhere(smallWinWith(FreeSpin), 3);
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    ASSERT_FALSE(machine().m_WinLineDrawer->drawnLines().empty());
    playUntil([&] { return machine().IsReelRunning(0); });
    EXPECT_GT(machine().m_BgBack->runningActionCount(), 0) << "the tint runs";
    EXPECT_TRUE(machine().m_WinLineDrawer->drawnLines().empty());
    playOut();
    expectBooksAgree();
}

// Free spins start at the score that wins them, their panel in the buttons' place; a win that comes with them
// reaches the balance half a second later as any other, under a big win's popup too.
TEST_F(ZorudEzudadi, FreeSpinsStartAtTheScoreAndTheirTriggersWinIsCreditedAtItsOwnTime) {
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "big win" : "win");
        forceWhere(
            [big](const slot::Window& w) {
                const Money pay = slot::evaluateLines(w, slot::kLines25, kLineRules, LinePrice{false}).pay();
                return pay > 0 && (pay >= 12 * 25) == big && w.count(FreeSpin) >= 3 &&
                       countFruitReels(w) < 3 && w.count(SevenScatter) < 3;
            },
            3);
        const std::size_t before = traces.size();
        startSpin();
        playUntil([&] { return traces.size() > before; });
        EXPECT_TRUE(machine().m_IsBonusMode);
        EXPECT_TRUE(machine().m_FreeSpinPanel->isVisible());
        EXPECT_FALSE(isCredited());
        EXPECT_NEAR(framesUntil([this] { return isCredited(); }), 30, 2);
        playOut();
    }
    expectBooksAgree();
}

TEST_F(ZorudEzudadi, TheLastFreeSpinStillGetsItsRespin) {
    forceStops(kFreeSpinScatters);
    for (int i = 0; i < 9; ++i) forceStops(kFreeSpinLoss);
    forceStops({5, 3, 0, 5, 6});
    forceStops({0, 3, 0, 0, 0});
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    EXPECT_TRUE(machine().m_IsAuto) << "auto-play runs the free spins";
    shoot(3, 0.1f, "free-spins");
    playOut();
    expectBooksAgree();
    EXPECT_FALSE(machine().m_IsAuto) << "and is off again after them, as the player had it";
    EXPECT_EQ(traces.size(), 12);
    EXPECT_EQ(account().bet, bets(25));
    EXPECT_EQ(machine().m_SevenPot, bets(25));
    EXPECT_EQ(machine().m_SpinsToCashOut, kSpinsToCashOut - 1);
}

TEST_F(ZorudEzudadi, TheMiniSlotPaysThePotAndMayAddFreeSpins) {
    for (bool freeSpins = false; !freeSpins && !HasFailure();) {
        traces.clear();
        lose();
        const Money before = account().won;
        forceStops(kSevenScatters);
        startSpin();
        shoot(2, 9, "mini-slot");
        const Money win = miniWin(machine().m_BonusGame->result(), bets(25 + 8), bets(1));
        freeSpins = machine().m_BonusGame->IsFruitAvailable();
        for (int i = 0; freeSpins && i < kFreeSpinsAwarded; ++i) forceStops(kFreeSpinLoss);
        if (freeSpins) {
            // The first of them starts in the frame the mini slot goes, with the side lights out.
            playUntil([&] { return !machine().m_BonusGame; });
            EXPECT_TRUE(machine().IsReelRunning(0));
            EXPECT_FALSE(sideLightsRun());
            playUntil([&] { return traces.size() == 3; });
            EXPECT_EQ(sideLightsRun(), traces[2].lineWin > 0) << "as the first free spin's result has them";
        }
        playOut();
        expectBooksAgree();
        EXPECT_EQ(account().won - before, win);
        EXPECT_EQ(traces.size(), freeSpins ? 12 : 2);
        EXPECT_EQ(machine().m_SpinsToCashOut, kSpinsToCashOut);
    }
}

// Three seven scatters start the mini slot at the score, a line win beside them or not; that win reaches the
// balance half a second after the score as any other.
TEST_F(ZorudEzudadi, TheMiniSlotComesInAtTheScoreThoughALineWinsBesideIt) {
    forceWhere(smallWinWith(SevenScatter), 3);
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    EXPECT_LE(framesUntil([&] { return machine().m_BonusGame && machine().m_BonusGame->parent(); }), 1);
    wait(1.5f);
    screenshot("zorudezudadi-mini-slot-beside-a-win");
    playOut();
    const slot::SpinTimeline& at = finished.at(0).at;
    ASSERT_TRUE(at.shown && at.credited);
    EXPECT_NEAR(*at.credited - *at.shown, 30, 2);
    expectBooksAgree();
}

// A big win beside the seven scatters opens its popup at the score, and the mini slot still comes in at once
// beneath it.
TEST_F(ZorudEzudadi, TheMiniSlotComesInAtTheScoreBeneathABigWinsPopup) {
    forceWhere(
        [](const slot::Window& w) {
            const Money pay = slot::evaluateLines(w, slot::kLines25, kLineRules, LinePrice{false}).pay();
            return pay >= 20 * 25 && w.count(SevenScatter) >= 3 && countFruitReels(w) < 3 &&
                   w.count(FreeSpin) < 3;
        },
        3);
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    EXPECT_LE(framesUntil([&] { return machine().m_BonusGame && machine().m_BonusGame->parent(); }), 1);
    ui::popupManager().RemovePopup(PopupKind::BigWin);
    playOut();
    expectBooksAgree();
}

// No empty box waits under the mini slot's reels: the result's window comes with the amount it shows.
TEST_F(ZorudEzudadi, TheMiniSlotShowsItsResultWindowWithTheAmount) {
    forceStops(kSevenScatters);
    startSpin();
    playUntil([&] { return machine().m_BonusGame != nullptr; });
    const CZorudEzudadiBonusGame& bonus = *machine().m_BonusGame;
    wait(5);  // the pay board has lit and the reels run
    EXPECT_EQ(bonus.resultBox(), nullptr);
    playUntil([&] { return bonus.resultBox() != nullptr; });
    wait(2);
    EXPECT_TRUE(drawnWithin(*bonus.resultBox(), machine().m_Layout.box("miniWin")));
    EXPECT_TRUE(showsAmount(bonus.GetBetBonus()));
    playOut();
}

// The pay board lights for 4 s, the reels run in steps of 3 frames, the last stops after 61 of them and
// bounces for 16 frames, the result is taken at the first step after the bounce, and it stands 3 s.
TEST_F(ZorudEzudadi, TheMiniSlotPaysAtTheFirstStepAfterItsLastReelsBounce) {
    forceStops(kSevenScatters);
    startSpin();
    playUntil([&] { return machine().m_BonusGame != nullptr; });
    const CZorudEzudadiBonusGame& bonus = *machine().m_BonusGame;
    // Counted from the frame that makes the layer, which already runs its board: the board lets the spin go
    // 4 s on, and that frame is the spin's first. The last reel rests in the spin's frame 183, bounces until
    // 198, and 201 is a step.
    constexpr int kBeforeTheSpin = 4 * 60 - 3;
    EXPECT_EQ(framesUntil([&] { return bonus.resultBox() != nullptr; }), kBeforeTheSpin + 201);
    struct Heard : engine::Object {
        Heard() {
            ui::observe(this, CZorudEzudadiBonusGame::kFinished, [this] { ++count; });
        }
        int count = 0;
    } finished;
    // The result stands 3 s; the notice, posted for a later frame, is heard in the next.
    EXPECT_EQ(framesUntil([&] { return finished.count > 0; }), 3 * 60 + 1);
    playOut();
}

// A mini reel sets off from the strip's start, a stop a step, until the fifth step throws it; it makes its
// last move in the step before it stands, so it shows its stop from that step on: it runs over it by a third
// and two thirds of a row of 175 points, then bounces from 24 points on. Its symbols are drawn at 0.68.
TEST_F(ZorudEzudadi, AMiniReelSetsOffFromItsRestAndReachesItsStopInItsLastMove) {
    forceStops(kSevenScatters);
    startSpin();
    playUntil([&] { return machine().m_BonusGame != nullptr; });
    const engine::Ref<CZorudEzudadiBonusGame> bonus = machine().m_BonusGame;
    constexpr int row = 175;
    const float middle = machine().m_Layout.box("miniReels").height / 2;
    // The ids of a reel's two rows, bottom first, and how far its bottom row stands below its place.
    const auto window = [&](int reel) {
        std::vector<std::pair<float, int>> shown;
        for (const CSlotIcon* icon : findAll<CSlotIcon>(bonus.get())) {
            EXPECT_FLOAT_EQ(icon->scale(), 0.68f);
            const engine::Vec2 centre = icon->position() + icon->contentSize().center() * icon->scale();
            if (icon->m_IsInUse && icon->isVisible() &&
                static_cast<int>(centre.x * kMiniReels / machine().m_Layout.box("miniReels").width) == reel)
                shown.emplace_back(centre.y, icon->m_Id);
        }
        std::ranges::sort(shown);
        EXPECT_EQ(shown.size(), 2u) << "reel " << reel;
        shown.resize(2);
        EXPECT_NEAR(shown[1].first - shown[0].first, row, 0.01f) << "reel " << reel;
        return std::tuple{shown[0].second, shown[1].second, std::lround(middle - shown[0].first)};
    };
    constexpr int kBeforeTheSpin = 4 * 60 - 3;
    int frame = 0;
    for (; frame < kBeforeTheSpin; ++frame) step();
    for (int spun = 0; spun < 5 * 3; ++spun, ++frame, step()) {
        for (int reel = 0; reel < kMiniReels; ++reel) {
            SCOPED_TRACE(testing::Message() << "reel " << reel << ", frame " << spun);
            const auto [bottom, top, below] = window(reel);
            EXPECT_EQ(bottom, kMiniStrips[reel][spun / 3]);
            EXPECT_EQ(top, kMiniStrips[reel][spun / 3 + 1]);
            EXPECT_EQ(below, spun % 3 * row / 3);
        }
    }
    for (int reel = 0; reel < kMiniReels; ++reel) {
        const int lastMove = (24 + 18 * reel) * 3;
        for (; frame < kBeforeTheSpin + lastMove; ++frame) step();
        const auto [bottom, top, below] = window(reel);
        SCOPED_TRACE(reel);
        EXPECT_EQ(bottom, bonus->result()[reel]);
        EXPECT_EQ(below, 0);
        const auto expectBelow = [&](long points) {
            step();
            ++frame;
            const auto [nowBottom, nowTop, nowBelow] = window(reel);
            EXPECT_EQ(nowBottom, bottom);
            EXPECT_EQ(nowTop, top);
            EXPECT_EQ(nowBelow, points);
        };
        expectBelow(row / 3);
        expectBelow(2 * row / 3);
        expectBelow(24);
    }
    playOut();
}

// Four steps before it stands a mini reel that has come to the strip's start is put on past it, and makes its
// last three moves from there: the third reel shows its free spin over a bar in that step, and in the step
// before it stood on a bar under a seven as often as on the seven at the strip's start.
TEST_F(ZorudEzudadi, AMiniReelPutOnPastTheStripsStartSkipsIt) {
    constexpr int kReel = 2;
    constexpr int kPutOnStep = 25 + 18 * kReel - 4;
    std::set<std::pair<int, int>> before;
    for (int game = 0; game < 80 && before.size() < 2 && !HasFailure(); ++game) {
        lose();
        forceStops(kSevenScatters);
        startSpin();
        playUntil([&] { return machine().m_BonusGame != nullptr; });
        const engine::Ref<CZorudEzudadiBonusGame> bonus = machine().m_BonusGame;
        // The reel's rows, bottom first.
        const auto window = [&] {
            std::vector<std::pair<float, int>> shown;
            for (const CSlotIcon* icon : findAll<CSlotIcon>(bonus.get())) {
                const engine::Vec2 centre = icon->position() + icon->contentSize().center() * icon->scale();
                if (icon->m_IsInUse && icon->isVisible() &&
                    static_cast<int>(centre.x * kMiniReels / machine().m_Layout.box("miniReels").width) ==
                        kReel)
                    shown.emplace_back(centre.y, icon->m_Id);
            }
            std::ranges::sort(shown);
            return std::pair{shown.at(0).second, shown.at(1).second};
        };
        step(4 * 60 - 3 + (kPutOnStep - 1) * 3);
        const std::pair<int, int> last = window();
        step(3);
        if (window() == std::pair<int, int>{Bar, FreeSpin}) before.insert(last);
        playOut();
    }
    EXPECT_EQ(before, (std::set<std::pair<int, int>>{{Seven, Bar}, {Bar, Seven}}));
}

// Under a popup the mini slot comes in, runs, shows its result and goes on the frames it does without one,
// and pays as it has gone.
TEST_F(ZorudEzudadi, TheMiniSlotKeepsItsTimesUnderAPopup) {
    std::vector<std::array<int, 3>> runs;
    for (const bool popup : {false, true}) {
        lose();
        forceStops(kSevenScatters);
        startSpin();
        playUntil([&] { return machine().m_BonusGame != nullptr; });
        const engine::Ref<CZorudEzudadiBonusGame> bonus = machine().m_BonusGame;
        std::array<int, 3> frames{};
        const auto play = [&] {
            frames[0] = framesUntil([&] { return bonus->parent() != nullptr; });
            frames[1] = framesUntil([&] { return bonus->resultBox() != nullptr; });
            frames[2] = framesUntil([&] { return !machine().m_BonusGame; });
            EXPECT_TRUE(isCredited());
        };
        popup ? playUnderAPopup(play) : play();
        playOut();
        runs.push_back(frames);
    }
    for (const std::array<int, 3>& frames : runs) {
        EXPECT_LE(frames[0], 1);
        EXPECT_EQ(frames[1], 4 * 60 - 3 + 201);
        EXPECT_NEAR(frames[2], (3 + 4) * 60, 2);  // the result stands 3 s, and the slot leaves in 4 s
    }
    expectBooksAgree();
}

TEST_F(ZorudEzudadi, LeavingDuringTheMiniSlotPaysIt) {
    forceStops(kSevenScatters);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const Money win = machine().m_BonusGame->GetBetBonus();
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, win);
}

// The line pays were worked out apart from this code: the line of wilds pays nothing, and on the party
// machine four wilds and a seven are paid as four wilds (150) rather than as five sevens (300).
TEST_F(ZorudEzudadi, FiveWildsWinTheJackpotAndOnAPartyMachineFourDo) {
    forceStops({1, 1, 1, 1, 1});
    spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(traces.back().lineWin, bets(334));

    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    forceStops({1, 1, 1, 1, 11});  // a seven ends the middle row
    spin();
    EXPECT_EQ(featureCount("jackpot"), 2);
    EXPECT_EQ(traces.back().lineWin, bets(351));
    expectBooksAgree();
}

TEST_F(ZorudEzudadi, ShowsItsPayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_EQ(pages[3].back(), "3 - 10 FREE SPINS");
    EXPECT_EQ(pages[4].size(), 3 * 4 + 7 * 3);
}

}  // namespace
}  // namespace zorudezudadi
