#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "core/notification_center.h"
#include "engine/audio.h"
#include "hud/super_free_spin.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "titles/daziv/machine.h"
#include "ui/popup_manager.h"

namespace daziv {
namespace {

constexpr int W = Wild;
constexpr int S = Scatter;
constexpr int D = Daziv;

bool hasFullColumn(const slot::Window& window) {
    for (int reel = 0; reel < kReels; ++reel) {
        if (window.countOnReel(D, reel) == kRows) return true;
    }
    return false;
}

class DazivMachine : public test::Machine<CDaziv, title> {
protected:
    // The nodes on show under the machine layer that `is` takes.
    std::vector<const engine::Node*> shownNodes(const std::function<bool(const engine::Node&)>& is) const {
        std::vector<const engine::Node*> nodes;
        const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
            if (!node.isVisible()) return;
            if (is(node)) nodes.push_back(&node);
            for (const auto& child : node.children()) visit(*child);
        };
        visit(*machine().m_MachineLayer);
        return nodes;
    }
    std::vector<const engine::Node*> shownHighlights() const {
        return shownNodes([](const engine::Node& node) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(&node);
            return icon && icon->m_Id == 2000;
        });
    }

    // A spin with a copy daziv on the first reel, and no other feature.
    void startCopyDazivSpin() {
        forceWhere(
            [](const slot::Window& window) {
                return window.countOnReel(CopyDaziv, 0) == 1 && !hasFullColumn(window) && window.count(S) < 3;
            },
            kRows);
        startSpin();
        machine().m_StripState.copyDazivReel = 0;
    }

    // A paid spin whose stacks of ninjas are whole, so that a window with a full column is on the strips.
    void startWholeStackSpin() {
        startSpin();
        machine().m_StripState.stackBreakRoll = 0;
    }
};

TEST_F(DazivMachine, OpensOnOneSymbolAReel) {
    screenshot("daziv-rest");
    const int shown[]{Wild, CopyDaziv, Scatter, D, Sickle};
    for (int reel = 0; reel < kReels; ++reel)
        EXPECT_EQ(machine().m_Window.countOnReel(shown[reel], reel), kRows);
}

TEST_F(DazivMachine, ACopyDazivTurnsItsReelIntoMultiWildsWhoseExtrasAreCountedIn) {
    for (int spins = 0; spins < 12 && featureCount("copy_daziv") == 0; ++spins) {
        forceWhere(
            [](const slot::Window& window) { return window.count(CopyDaziv) > 0 && !hasFullColumn(window); },
            kRows, false);
        startSpin();
        playUntil([&] { return machine().m_StepsLeft == 0; });
        if (machine().m_Window.count(CopyDaziv) > 0) {
            wait(4);
            screenshot("daziv-copy-daziv");
        }
        playOut();
        expectBooksAgree();
    }
    ASSERT_EQ(featureCount("copy_daziv"), 1);
    const slot::SpinTrace& copied = traces.back();
    int multiWildReels = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        const auto& cells = copied.window[reel];
        multiWildReels += std::all_of(cells.begin(), cells.begin() + kRows, [](int id) {
            return id == MultiWild2 || id == MultiWild3 || id == MultiWild5;
        });
    }
    EXPECT_EQ(multiWildReels, 1);
    EXPECT_EQ(copied.window.count(CopyDaziv), 0);
}

// Every line through the first reel's multi wilds pays its pay times their multipliers, line by line.
TEST_F(DazivMachine, TheMultiWildsExtrasArePaidOnTopOfTheLinePays) {
    startCopyDazivSpin();
    // The first extra counted in is the highest cell's: the winning lines fade, and those through its row
    // are red.
    playUntil([&] { return machine().m_CountUp.pending > 0; });
    screenshot("daziv-multi-wild-lines");
    const std::vector<int> won = machine().m_WinLines;
    ASSERT_FALSE(won.empty());
    int top = 0;
    for (const int line : won) top = std::max(top, slot::kLines40[line][0]);
    for (const int line : won) {
        EXPECT_EQ(machine().m_WinLineDrawer->triangles(line).at(1).color,
                  slot::kLines40[line][0] == top ? CDaziv::kCellLine : CDaziv::kFadedLine)
            << line;
    }
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    const slot::Window& played = traces[0].window;
    EXPECT_EQ(played.countOnReel({MultiWild2, MultiWild3, MultiWild5}, 0), kRows);
    Money lines = 0;
    Money multiplied = 0;
    for (const slot::PayLine& rows : slot::kLines40) {
        const slot::Run run = readLine(slot::LineSymbols(played, rows), false);
        lines += run.pay;
        multiplied += run.total();
    }
    const Money bet = machine().m_LineBet;
    EXPECT_GT(multiplied, lines);
    EXPECT_EQ(traces[0].lineWin, lines * bet);
    EXPECT_EQ(account().won, multiplied * bet);
}

// From the stop on, the copy daziv's show, the extras' count, the credit and the spin's end are timed
// actions, which keep their frames under a popup: the copy daziv lights 0.2 s after the stop, its reel
// turns 1 s later, the illusion plays at 0.6 s, the multipliers turn at 2.7 s and every 0.5 s after, and
// the score comes at 4.7 s; the extras count from 2 s after it, a cell's time each, the credit 1 s after
// the last and the end 1 s after that.
TEST_F(DazivMachine, TheCopyDazivsShowAndTheExtrasCountKeepTheirFramesUnderAPopup) {
    for (const bool beneathAPopup : {false, true}) {
        SCOPED_TRACE(beneathAPopup ? "beneath a popup" : "in the open");
        startCopyDazivSpin();
        framesUntil([&] { return machine().m_StepsLeft == 0; });
        const auto& director = engine::Director::instance();
        const std::uint64_t stop = director.frameCount();
        std::map<std::string, std::vector<std::uint64_t>> heard;
        engine::Audio::instance().setListener([&](std::string_view path) {
            heard[std::string(path.substr(path.rfind('/') + 1))].push_back(director.frameCount() - stop);
        });
        std::uint64_t credited = 0;
        const auto play = [&] {
            for (int frame = 0; frame < 2'000 && (!credited || machine().IsBusy()); ++frame) {
                step();
                if (!credited && machine().m_CountUp.shown > 0 && isCredited())
                    credited = director.frameCount() - stop;
            }
        };
        beneathAPopup ? playUnderAPopup(play) : play();
        const std::uint64_t over = director.frameCount() - stop;
        engine::Audio::instance().setListener({});
        ASSERT_FALSE(machine().m_IsBigHitMission);
        using Frames = std::vector<std::uint64_t>;
        EXPECT_EQ(heard["my_CopyDaziv2.mp3"], Frames{72});
        EXPECT_EQ(heard["my_CopyDaziv.mp3"], Frames{108});
        EXPECT_EQ(heard["my_Multi.mp3"], (Frames{234, 264, 294, 324}));
        EXPECT_EQ(heard["win1.mp3"], Frames{354});
        const Frames& cells = heard["moneyEffect.mp3"];
        ASSERT_FALSE(cells.empty());
        const Money bet = machine().m_LineBet;
        const std::uint64_t cell = bet >= 200'000  ? 138
                                   : bet >= 20'000 ? 126
                                   : bet >= 5'000  ? 114
                                   : bet >= 1'500  ? 102
                                                   : 90;
        for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i], 474 + i * cell) << i;
        EXPECT_EQ(credited, 474 + cells.size() * cell + 60);
        EXPECT_EQ(over, credited + 60);
        playOut();
        expectBooksAgree();
        traces.clear();
    }
}

// A full column of ninjas on reel 2 and single ninjas on reels 4 and 5: all of them stick, and the reels
// spin again for nothing.
TEST_F(DazivMachine, AFullColumnOfNinjasMakesEveryNinjaStickyForAFreeRespin) {
    forceWindow({{_, D, _, _, _}, {_, D, _, _, _}, {_, D, _, _, _}, {_, D, _, D, _}});
    startWholeStackSpin();
    playUntil([&] { return traces.size() == 1 && machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
    // Every ninja of the window sticks, and every reel that holds one is flagged.
    const std::vector<slot::Cell> sticky = traces[0].window.find(D);
    std::array<bool, kReels> flagged{};
    for (const slot::Cell cell : sticky) flagged[cell.reel] = true;
    EXPECT_TRUE(flagged[1] && flagged[3]);
    EXPECT_EQ(machine().m_Held.cells(), sticky);
    EXPECT_EQ(machine().m_stickyReelFlags, flagged);
    for (const slot::Cell cell : sticky) {
        // The reels run beneath; only the window's own rows are kept as its symbols.
        EXPECT_EQ(machine().IconAt(cell)->m_Id, D);
        EXPECT_EQ(machine().IconAt(cell)->boundingBox().center(), machine().m_Layout.cellInWindow(cell));
    }
    screenshot("daziv-respin-running");
    playUntil([&] { return traces.size() == 2; });
    screenshot("daziv-respin");
    playOut();
    expectBooksAgree();
    ASSERT_GE(traces.size(), 2);
    EXPECT_EQ(traces[1].mode, "respin");
    for (const slot::Cell cell : sticky) EXPECT_EQ(traces[1].window[cell], D);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_FALSE(machine().m_IsSpecialMode);
    // They stand until the next paid spin.
    spin();
    EXPECT_TRUE(machine().m_Held.empty() || machine().m_IsSpecialMode);
}

// The sticky ninjas and the title's effects stand on the reels' back picture, under the frame: the ninjas
// lowest, then their locks, and the winning cells' highlights over all of them.
TEST_F(DazivMachine, TheStickyNinjasAndTheirEffectsStandUnderTheFrame) {
    forceWindow({{_, D, _, _, _}, {_, D, _, _, _}, {_, D, _, _, _}, {_, D, _, _, _}});
    startWholeStackSpin();
    playUntil([&] { return machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
    const slot::Cell cell{1, 0};
    const CSlotIcon* ninja = machine().IconAt(cell);
    ASSERT_NE(ninja, nullptr);
    const auto effect = [&](int id) {
        const CSlotIcon* found = nullptr;
        const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(&node);
            if (icon && icon->m_Id == id &&
                icon->boundingBox().center() == machine().m_Layout.cellInWindow(cell))
                found = icon;
            for (const auto& child : node.children()) visit(*child);
        };
        visit(*machine().m_MachineLayer);
        return found;
    };
    const CSlotIcon* lock = effect(1000);
    const CSlotIcon* highlight = effect(2000);
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(test::drawnOver(*lock, *ninja));
    EXPECT_TRUE(test::drawnOver(*highlight, *lock));
    for (const CSlotIcon* under : {ninja, lock, highlight})
        EXPECT_TRUE(test::drawnOver(*machine().m_BgFront, *under));
    playOut();
}

// The respin starts two seconds after the ninjas stick, in that very frame, with no auto-play delay first.
TEST_F(DazivMachine, TheRespinStartsTwoSecondsAfterTheNinjasStick) {
    const auto& director = engine::Director::instance();
    std::map<std::string, std::uint64_t, std::less<>> heard;
    engine::Audio::instance().setListener([&](std::string_view path) {
        for (const char* file : {"/my_DazivStack.mp3", "/reSpin.mp3"}) {
            if (path.ends_with(file) && !heard.contains(file)) heard[file] = director.frameCount();
        }
    });
    forceWindow({{_, D, _, _, _}, {_, D, _, _, _}, {_, D, _, _, _}, {_, D, _, _, _}});
    startWholeStackSpin();
    playUntil([&] { return finished.size() == 1; });
    framesUntil([&] { return heard.contains("/reSpin.mp3"); });
    engine::Audio::instance().setListener({});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard["/reSpin.mp3"] - heard["/my_DazivStack.mp3"], 120u);
    const std::vector<int> stuck = soundFrames(finished[0], "my_DazivStack.mp3");
    ASSERT_EQ(stuck.size(), 1);
    ASSERT_TRUE(finished[0].at.free);
    EXPECT_NEAR(*finished[0].at.free - stuck[0], 120, 1);
    playUntil([&] { return finished.size() == 2; });
    // The respin's reels start to its own sound in place of the spin's, which the spin before it had.
    EXPECT_EQ(soundFrames(finished[0], "spin.mp3"), std::vector{0});
    EXPECT_EQ(soundFrames(finished[1], "reSpin.mp3"), std::vector{0});
    EXPECT_THAT(soundFrames(finished[1], "spin.mp3"), testing::IsEmpty());
    playOut();
    expectBooksAgree();
}

// The free spins' closing card fades in over four seconds from their end, and shows a tenth of a second in.
TEST_F(DazivMachine, TheClosingCardFadesInOverFourSecondsFromTheEnd) {
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode != 0; });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    // Read off the fade itself, whatever frame the free spins' end was seen in: six frames of 240 are in as
    // the card shows.
    const engine::Sprite& card = *machine().m_bonusOutSprite;
    framesUntil([&] { return card.isVisible(); });
    EXPECT_NEAR(card.opacity(), 255 * 6 / 240, 1);
    EXPECT_NEAR(framesUntil([&] { return card.opacity() == 255; }), 234, 1);
    playOut();
    expectBooksAgree();
}

// The free spins' intro and their closing card are timed actions, which keep their times under a popup: the
// intro 1.7 s after the scatters' greeting, the ninjas' screen 1.5 s later; the card a tenth of a second
// after the last free spin, the base game 5 s after that and the card gone 2 s later.
TEST_F(DazivMachine, TheFreeSpinsIntroAndClosingCardKeepTheirTimesUnderAPopup) {
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode != 0; });
    const auto introShown = [&] {
        return !shownNodes([](const engine::Node& node) {
                    return dynamic_cast<const CDazivBonusIn*>(&node);
                }).empty();
    };
    playUnderAPopup([&] {
        EXPECT_NEAR(framesUntil(introShown), 1.7 * engine::kFramesPerSecond, 3);
        EXPECT_NEAR(framesUntil([&] { return machine().m_Window.count(D) == kReels * kRows; }),
                    1.5 * engine::kFramesPerSecond, 1);
    });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    const engine::Sprite& card = *machine().m_bonusOutSprite;
    playUnderAPopup([&] {
        EXPECT_LE(framesUntil([&] { return card.isVisible(); }), 6);
        EXPECT_NEAR(framesUntil([&] { return machine().m_Window.countOnReel(W, 0) == kRows; }),
                    4.9 * engine::kFramesPerSecond, 1);
        EXPECT_NEAR(framesUntil([&] { return !card.isVisible(); }), 2 * engine::kFramesPerSecond, 1);
    });
    playOut();
    expectBooksAgree();
}

// To the frame, with a popup over them or not: the intro 1.7 s after the free spins begin, the ninjas'
// screen 1.5 s after the intro, and the intro's notice, which lets auto-play run them, sent in the frame its
// timeline ends; the closing card 0.1 s after the last free spin, the base game 5 s after it and the card
// gone 2 s later.
TEST_F(DazivMachine, TheFreeSpinsIntroAndClosingCardKeepTheirFrames) {
    for (const bool beneathAPopup : {false, true}) {
        SCOPED_TRACE(beneathAPopup ? "beneath a popup" : "in the open");
        forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
        startSpin();
        framesUntil([&] { return machine().m_FreeSpinMode != 0; });
        const CDazivBonusIn* found = nullptr;
        for (const auto& child : machine().m_MachineLayer->children()) {
            if (const auto* observer = dynamic_cast<const CDazivBonusIn*>(child.get())) found = observer;
        }
        ASSERT_TRUE(found);
        const CDazivBonusIn& intro = *found;
        EXPECT_EQ(framesUntil([&] { return intro.isVisible() && intro.node(); }, beneathAPopup), 102);
        ASSERT_TRUE(intro.node());
        const int introFrames = static_cast<int>(std::ceil(intro.node()->duration("bonus_in") * 60 - 0.01f));
        EXPECT_EQ(framesUntil([&] { return machine().m_Window.count(D) == kReels * kRows; }, beneathAPopup),
                  90);
        EXPECT_EQ(framesUntil([&] { return !intro.node(); }, beneathAPopup), introFrames - 90);
        // The notice is delivered in the next frame, as every notice is.
        EXPECT_EQ(framesUntil([&] { return machine().m_IsAuto; }, beneathAPopup), 1);

        playUntil([&] { return machine().m_FreeSpinLeft == 0; });
        ASSERT_TRUE(machine().m_FreeSpinMode);
        while (machine().m_FreeSpinMode) step();
        const engine::Sprite& card = *machine().m_bonusOutSprite;
        EXPECT_EQ(framesUntil([&] { return card.isVisible(); }, beneathAPopup), 6);
        EXPECT_EQ(framesUntil([&] { return machine().m_Window.countOnReel(W, 0) == kRows; }, beneathAPopup),
                  294);
        EXPECT_EQ(framesUntil([&] { return !card.isVisible(); }, beneathAPopup), 120);
        playOut();
    }
    expectBooksAgree();
}

// Scatters on the first, third and fifth reels are greeted each as its reel stops, and the free spins are
// owed from the fifth reel's stop on, five of them.
TEST_F(DazivMachine, EachScatterIsGreetedAsItLandsAndTheThirdOwesTheFreeSpins) {
    forceWindow({{S, _, S, _, S}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    int greeted = 0;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { greeted += path.ends_with("/scatter.mp3"); });
    // By the reels stopped: whether the stop was greeted, and the free spins owed.
    std::vector<std::pair<bool, int>> stops;
    for (int frame = 0; frame < kFramesAtMost && machine().m_StepsLeft != 0; ++frame) {
        const int moving = machine().m_reelsStillSpinning;
        greeted = 0;
        step();
        if (machine().m_reelsStillSpinning < moving)
            stops.emplace_back(greeted > 0, machine().m_FreeSpinLeft);
    }
    engine::Audio::instance().setListener({});
    using Stop = std::pair<bool, int>;
    EXPECT_THAT(stops, testing::ElementsAre(Stop{true, 0}, Stop{false, 0}, Stop{true, 0}, Stop{false, 0},
                                            Stop{true, kFreeSpinAward}));
    playUntil([&] { return machine().m_FreeSpinMode != 0; });
    EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpinAward);
    playOut();
}

TEST_F(DazivMachine, ThreeScattersPlayFiveFreeSpinsWhoseStackGrows) {
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_FreeSpinMode != 0; });
    wait(2.5);
    screenshot("daziv-bonus-in");
    wait(0.7f);
    screenshot("daziv-bonus-in-2");
    // The panel counts down from the spins left after each free spin's start.
    std::vector<int> left{machine().m_FreeSpinLeft};
    const auto countDown = [&] {
        if (machine().m_FreeSpinLeft != left.back()) left.push_back(machine().m_FreeSpinLeft);
    };
    playUntil([&] {
        countDown();
        return featureCount("stack_growth") > 0;
    });
    wait(0.6f);
    screenshot("daziv-stack-growth");
    playUntil([&] {
        countDown();
        return traces.size() == 4;
    });
    screenshot("daziv-free-spin");
    playUntil([&] {
        countDown();
        return !machine().m_FreeSpinMode;
    });
    EXPECT_THAT(left, testing::ElementsAre(5, 4, 3, 2, 1, 0));
    Money series = 0;
    for (std::size_t spin = 1; spin < traces.size(); ++spin) series += traces[spin].lineWin;
    ASSERT_GT(series, 0);
    // The closing card shows what they won under it.
    wait(1);
    EXPECT_FALSE(showsAmount(series));
    wait(2);
    EXPECT_TRUE(showsAmount(series));
    screenshot("daziv-bonus-end");
    playOut();
    expectBooksAgree();
    const auto freeSpins =
        std::ranges::count_if(traces, [](const slot::SpinTrace& t) { return t.mode == "free_spins"; });
    EXPECT_GE(freeSpins, kFreeSpinAward);  // and the respins that they won
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(featureCount("free_spins"), 1);
    EXPECT_FALSE(machine().m_IsAuto);  // as the player had it
    // The base game at rest shows what they won in all.
    EXPECT_TRUE(machine().m_WinCounter->isVisibleInTree());
    EXPECT_EQ(machine().m_WinCounter->value(), series);
}

// The counter reads "FREE SPIN" (the second caption) with one spin left and with none, "FREE SPINS" above,
// and each series opens on "FREE SPINS", though the one before ended on the other.
TEST_F(DazivMachine, TheCounterCaptionIsForOneFromTheLastSpinOn) {
    const auto caption = [&] { return machine().m_FreeSpinPanel->m_Caption->texture()->path(); };
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    startSpin();
    const auto captions =
        freeSpinCaptionsUntil([&] { return traces.size() > 1 && !machine().m_FreeSpinMode; });
    const std::string several = machine().m_Folder + "/text_freespin.png";
    const std::string one = machine().m_Folder + "/text_freespin2.png";
    const std::map<int, std::set<std::string>> expected{{5, {several}}, {4, {several}}, {3, {several}},
                                                        {2, {several}}, {1, {one}},     {0, {one}}};
    EXPECT_EQ(captions, expected);
    playOut();
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinPanel->isVisible(); });
    EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpinAward);
    EXPECT_EQ(caption(), several);
}

// The screen and its music through a series, step by step: the bonus music and the panel in place of the
// buttons as the free spins begin, the bonus backgrounds as the ninjas' window opens, the closing music and
// the buttons back as they end, the base backgrounds with the base game and its music as the card leaves.
TEST_F(DazivMachine, TheFreeSpinsSwitchTheScreenAndTheMusicAndBack) {
    const auto file = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
    const auto screen = [&] {
        const CDaziv& daziv = machine();
        return file(daziv.m_BgFront->texture()->path()) + " " + file(daziv.m_BgBack->texture()->path()) +
               (daziv.m_SpinButton->isVisible() ? " spin" : "") +
               (daziv.m_AutoButton->isVisible() ? " auto" : "") +
               (daziv.m_FreeSpinPanel->isVisible() ? " panel" : "") + " " +
               file(engine::Audio::instance().musicPath());
    };
    std::vector<std::string> shown{screen()};
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    startSpin();
    for (int frame = 0; frame < 150 * engine::kFramesPerSecond; ++frame) {
        step();
        if (screen() != shown.back()) shown.push_back(screen());
        if (traces.size() > kFreeSpinAward && !machine().m_FreeSpinMode && machine().IsAtRest()) break;
    }
    EXPECT_THAT(shown, testing::ElementsAre("bg_front.png bg_back.png spin auto Bgm.mp3",
                                            "bg_front.png bg_back.png panel Bgm_bonus.mp3",
                                            "bg_front_bonus.png bg_back_bonus.png panel Bgm_bonus.mp3",
                                            "bg_front_bonus.png bg_back_bonus.png spin auto bonus_end.mp3",
                                            "bg_front.png bg_back.png spin auto bonus_end.mp3",
                                            "bg_front.png bg_back.png spin auto Bgm.mp3"));
    playOut();
    expectBooksAgree();
}

// Under auto-play the base game goes on as the closing card leaves, 5 + 2 s after the last free spin, not
// half a second later.
TEST_F(DazivMachine, AutoPlayGoesOnAsTheFreeSpinsEnd) {
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    tap(machine().m_AutoButton);
    playUntil([&] { return machine().m_FreeSpinMode != 0; });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    const std::int64_t ended = slot::nowMs();
    playUntil([&] { return machine().m_StepsLeft > 0; });
    EXPECT_NEAR(slot::nowMs() - ended, 7000, 20);
    EXPECT_TRUE(machine().m_IsAuto);
}

// The free spins wait for the intro's notice, whenever it comes: then auto-play runs them.
TEST_F(DazivMachine, TheFreeSpinsStartOnTheIntrosNotice) {
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_FreeSpinMode != 0; });
    wait(3.5f);  // the intro runs on, over the free spins' screen
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_TRUE(machine().IsBusy());
    core::post(CDazivBonusIn::kDoneNotice);
    wait(0.05f);
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_GT(machine().m_StepsLeft, 0) << "the first free spin runs";
    playOut();
    expectBooksAgree();
}

// The intro stands at the centre of the screen, and the ninjas' window it opens on keeps no highlight of
// the win that came with the scatters.
TEST_F(DazivMachine, TheFreeSpinsIntroPlaysAtTheCentreOverAWindowWithoutHighlights) {
    forceWhere(
        [](const slot::Window& window) {
            if (window.count(S) < kScatterThreshold) return false;
            return std::ranges::any_of(slot::kLines40, [&](const slot::PayLine& rows) {
                return isShown(readLine(slot::LineSymbols(window, rows), false));
            });
        },
        kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    waitUntil([&] { return machine().m_FreeSpinMode != 0; });
    wait(3.5f);
    const std::vector<const engine::Node*> intros =
        shownNodes([](const engine::Node& node) { return dynamic_cast<const CDazivBonusIn*>(&node); });
    ASSERT_EQ(intros.size(), 1);
    EXPECT_EQ(intros[0]->position(), slot::kScreen.center());
    const engine::Animation* intro = dynamic_cast<const CDazivBonusIn*>(intros[0])->node();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->runningTimeline(), "bonus_in");
    EXPECT_EQ(intro->position(), engine::Vec2{});
    EXPECT_EQ(intro->anchorPoint(), engine::kAnchorBottomLeft);
    // A plain sprite of its own, not the shared player of animation files.
    static_assert(std::is_base_of_v<engine::Sprite, CDazivBonusIn>);
    static_assert(!std::is_base_of_v<CAniFileObserver, CDazivBonusIn>);
    EXPECT_THAT(shownHighlights(), testing::IsEmpty());
    playOut();
    expectBooksAgree();
}

// Between free spins the window slides down under the new ninjas, and the highlights of the win before do
// not stay behind over the cells it slides from.
TEST_F(DazivMachine, TheStackSlidesDownWithoutTheLastWinsHighlights) {
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    forceWhere(
        [](const slot::Window& window) {
            if (window.count(CopyDaziv) > 0 || hasFullColumn(window)) return false;
            return std::ranges::any_of(slot::kLines40, [&](const slot::PayLine& rows) {
                return isShown(readLine(slot::LineSymbols(window, rows), false));
            });
        },
        kRows);
    startSpin();
    playUntil([&] { return featureCount("stack_growth") > 0; });
    ASSERT_EQ(traces.size(), 2);
    EXPECT_GT(traces[1].lineWin, 0);
    EXPECT_THAT(shownHighlights(), testing::IsEmpty());
    playOut();
    expectBooksAgree();
}

// The window slides down 24 points every 0.05 s from the growth's start, the first time 0.05 s in, until it
// is 240 points lower as the new ninjas' effect starts, half a second in, at its place on the window.
TEST_F(DazivMachine, TheWindowSlidesTwentyFourPointsEveryTwentiethOfASecond) {
    const auto& director = engine::Director::instance();
    std::uint64_t effectAt = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("my_DazivAdd.mp3") && effectAt == 0) effectAt = director.frameCount();
    });
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    std::vector<std::pair<std::uint64_t, int>> moves;
    float last = machine().IconAt({0, 0})->position().y;
    framesUntil([&] {
        const float y = machine().IconAt({0, 0})->position().y;
        if (y != last) moves.emplace_back(director.frameCount(), static_cast<int>(std::lround(last - y)));
        last = y;
        return effectAt > 0 && director.frameCount() > effectAt + 6;
    });
    engine::Audio::instance().setListener({});
    ASSERT_EQ(moves.size(), 10u);
    for (int move = 0; move < 10; ++move) {
        EXPECT_EQ(moves[move].first, effectAt - 30 + 3 * (move + 1)) << move;
        EXPECT_EQ(moves[move].second, 24) << move;
    }
    // The effect's corner stands half a cell in and half a cell under the top row, on the window.
    const std::vector<const engine::Node*> effects = shownNodes([](const engine::Node& node) {
        const auto* effect = dynamic_cast<const engine::Animation*>(&node);
        return effect && effect->runningTimeline() == "daziv_stack";
    });
    ASSERT_EQ(effects.size(), 1u);
    const slot::Layout& layout = machine().m_Layout;
    const engine::Vec2 corner =
        layout.window.origin() +
        engine::Vec2{layout.cell.width / 2, (kRows - 1) * layout.pitch().y - layout.cell.height / 2};
    EXPECT_EQ(effects[0]->anchorPoint(), engine::kAnchorBottomLeft);
    EXPECT_EQ(effects[0]->worldBoundingBox().origin(), corner);
    playOut();
}

// The stack's growth ends on the two top rows full of ninjas, the new row landing a reel at a time, and
// the window two rows lower beneath them.
TEST_F(DazivMachine, TheStackEndsOnTwoRowsOfNinjas) {
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return featureCount("stack_growth") > 0; });
    const auto ninjaAt = [&](slot::Cell cell) {
        const engine::Vec2 centre = machine().m_Layout.cellCentre(cell);
        return !shownNodes([&](const engine::Node& node) {
                    const auto* icon = dynamic_cast<const CSlotIcon*>(&node);
                    return icon && icon->m_Id == D && icon->opacity() > 0 &&
                           icon->worldBoundingBox().contains(centre);
                }).empty();
    };
    const auto ninjasInRow = [&](int row) {
        int ninjas = 0;
        for (int reel = 0; reel < kReels; ++reel) ninjas += ninjaAt({reel, row});
        return ninjas;
    };
    const int left = machine().m_FreeSpinLeft;
    wait(1.0f);
    const int landed = ninjasInRow(kRows - 2);
    EXPECT_GT(landed, 0);
    EXPECT_LT(landed, kReels);
    wait(1.2f);
    ASSERT_EQ(machine().m_FreeSpinLeft, left);  // before the next free spin
    EXPECT_EQ(ninjasInRow(kRows - 1), kReels);
    EXPECT_EQ(ninjasInRow(kRows - 2), kReels);
    screenshot("daziv-stack-grown");
    playOut();
    expectBooksAgree();
}

TEST_F(DazivMachine, TheLineBetIsSmallerAndTheTotalBetReadsInBlack) {
    EXPECT_EQ(machine().m_LineBetText->label()->fontSize(), 25);
    EXPECT_EQ(machine().m_TotalBetText->label()->color(), (engine::Color{0, 0, 0}));
    EXPECT_EQ(machine().m_LineBetText->label()->color(), (engine::Color{224, 225, 158}));
}

// A big win without a feature beside it.
bool bigWinWithoutFeatures(const slot::Window& window) {
    if (window.count(CopyDaziv) > 0 || window.count(S) >= 3 || hasFullColumn(window)) return false;
    Money pays = 0;
    for (const slot::PayLine& rows : slot::kLines40) {
        const slot::LineSymbols line(window, rows);
        if (std::all_of(line.begin(), line.end(), [](int id) { return id == W; })) return false;
        pays += readLine(line, false).total();
    }
    return pays > 12 * std::ssize(slot::kLines40);
}

// Winning symbols loop their win animation at a tenth of a second a picture.
TEST_F(DazivMachine, ASymbolForAWinningCellLoopsItsWinAnimation) {
    expectWinningSymbolsLoop({W, S, CopyDaziv, D, Jack});
}

// One that the pool has no more of is made new, and shows its still picture the first time.
TEST_F(DazivMachine, ASymbolMadeNewForAWinningCellStandsStill) {
    // Handed out until the pool has none left: the third argument asks for nothing.
    CSlotIcon* made = nullptr;
    for (int taken = 0; taken < 64 && !made; ++taken) {
        CSlotIcon* icon = machine().GetIconObjectByID(D, true, true);
        ASSERT_NE(icon, nullptr);
        if (!icon->m_IsAnimating) made = icon;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->m_IsAnimating);
    EXPECT_EQ(made->runningActionCount(), 0);
}

TEST_F(DazivMachine, ABigWinsSymbolsStandStillUnderItsPopup) {
    forceWhere(bigWinWithoutFeatures, kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    // Its winning symbols play until the popup opens over them, and then stand still.
    const auto playing = [&] {
        int count = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                count += icon && icon->m_IsAnimating && icon->runningActionCount() > 0;
            }
        }
        return count;
    };
    EXPECT_GT(playing(), 0);
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    EXPECT_EQ(playing(), 0);
    playOut();
}

// A big win's popup opens 1.5 s after the score and is credited 1.5 s later; the spin's end, due a second
// after the popup opened, waits for its close and comes within a quarter second of it.
TEST_F(DazivMachine, ABigWinsSpinEndsWithinAQuarterSecondOfItsPopupsClose) {
    forceWhere(bigWinWithoutFeatures, kRows);
    startSpin();
    expectBigWinCreditedUnderItsPopup(90, 90, engine::kFramesPerSecond / 4);
    EXPECT_EQ(featureCount("big_win"), 1);
    expectBooksAgree();
}

// Drawn with hits, as after a result: the other cells dim, every one of them, and each hit shows at full
// strength with its highlight played once over it.
TEST_F(DazivMachine, TheReelsDrawnWithHitsDimTheOthersAndLightTheHits) {
    CDaziv& daziv = machine();
    daziv.m_HitList = {{0, 0}, {1, 0}};
    daziv.RedisplayReel();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = daziv.IconAt({reel, row});
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->opacity(), daziv.IsHit({reel, row}) ? CDaziv::kOpaque : CDaziv::kDimmed);
        }
    }
    const std::vector<const engine::Node*> lit = shownHighlights();
    EXPECT_EQ(lit.size(), daziv.m_HitList.size());
    for (const engine::Node* node : lit) EXPECT_GT(node->runningActionCount(), 0);
}

// The scored window dims every cell that no winning line lights once the lines pay, even where the paying
// lines light none: a multi wild and a wild before a scatter pay their pair, which is not shown.
TEST_F(DazivMachine, TheScoredWindowDimsWhatNoLineLightsWheneverTheLinesPay) {
    CDaziv& daziv = machine();
    const int M = MultiWild2;
    const int J = Jack;
    const int Q = Queen;
    const struct {
        const char* name;
        slot::Window window;
        bool dimmed;
    } cases[]{
        {"unlit pays",
         slot::Window::fromRows({{M, W, S, J, J}, {M, W, S, J, J}, {M, W, S, J, J}, {M, W, S, J, J}}), true},
        {"no pay",
         slot::Window::fromRows({{J, Q, J, Q, J}, {J, Q, J, Q, J}, {J, Q, J, Q, J}, {J, Q, J, Q, J}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        daziv.m_Window = c.window;
        daziv.CalculatePayout(false);
        ASSERT_TRUE(daziv.m_HitList.empty());
        ASSERT_EQ(daziv.m_lineWinTotal > 0, c.dimmed);
        daziv.LastDisplayReel();
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = daziv.IconAt({reel, row});
                ASSERT_NE(icon, nullptr);
                EXPECT_EQ(icon->opacity(), c.dimmed ? CDaziv::kDimmed : CDaziv::kOpaque) << reel << row;
            }
        }
    }
}

TEST_F(DazivMachine, FiveWildsOnALineWinTheJackpot) {
    forceWindow({{W, W, W, W, W}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    spin();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

// Jackpot lines pay nothing themselves, yet they are lit as the run they are; the hit test prices the
// substituted run by the table alone, so five wilds count as a hit there.
TEST_F(DazivMachine, JackpotLinesAreLitAndCountAsHits) {
    CDaziv& daziv = machine();
    daziv.m_IsPartyMachine = true;
    daziv.m_Window =
        slot::Window::fromRows({{W, W, W, W, S}, {W, W, W, W, S}, {W, W, W, W, S}, {W, W, W, W, S}});
    EXPECT_EQ(daziv.CalculatePayout(false), 0);
    EXPECT_TRUE(daziv.m_IsJackpotWin);
    EXPECT_EQ(daziv.m_WinLines.size(), 40);
    ASSERT_FALSE(daziv.m_HitList.empty());
    for (const slot::Cell cell : daziv.m_HitList) EXPECT_LT(cell.reel, 4);

    daziv.m_IsPartyMachine = false;
    daziv.m_Window =
        slot::Window::fromRows({{W, W, W, W, W}, {W, W, W, W, W}, {W, W, W, W, W}, {W, W, W, W, W}});
    EXPECT_EQ(daziv.CalculatePayout(false), 0);
    EXPECT_TRUE(daziv.CalculatePayout2());
    // Four of five wilds pay their table's four of a kind away from a party.
    EXPECT_EQ(daziv.GetPayOut(W, 4, std::array{W, W, W, W, W}), 72 * daziv.m_LineBet);
    daziv.m_IsPartyMachine = true;
    EXPECT_EQ(daziv.GetPayOut(W, 4, std::array{W, W, W, W, W}), 0);
}

// The hit test's walk lets a scatter after the wilds take the line's symbol, which pays nothing, though
// the lines themselves pay the wilds before it.
TEST_F(DazivMachine, TheHitTestReadsAScatterAfterWildsAsTheLinesSymbol) {
    CDaziv& daziv = machine();
    const int J = Jack;
    daziv.m_Window =
        slot::Window::fromRows({{W, W, W, S, J}, {W, W, W, S, J}, {W, W, W, S, J}, {W, W, W, S, J}});
    EXPECT_GT(daziv.CalculatePayout(false), 0);
    EXPECT_FALSE(daziv.CalculatePayout2());
    daziv.m_Window =
        slot::Window::fromRows({{W, W, J, S, J}, {W, W, J, S, J}, {W, W, J, S, J}, {W, W, J, S, J}});
    EXPECT_TRUE(daziv.CalculatePayout2());
}

// A line through a x2 and a x3 multi wild pays its pay five times over: the pay goes to the line pays, the
// rest to the multipliers' extras, shared out as the x2 cell's pay and the x3 cell's three pays.
TEST_F(DazivMachine, AMultipliedLinesPayAndExtraAreKeptLineByLineAndCellByCell) {
    CDaziv& daziv = machine();
    daziv.m_LineCount = 1;
    const int J = Jack;
    daziv.m_Window = slot::Window::fromRows({{MultiWild2, MultiWild3, Shuriken, Shuriken, Ace},
                                             {Ace, King, Queen, J, Ace},
                                             {King, Queen, J, Ace, King},
                                             {Queen, J, Ace, King, Queen}});
    const Money bet = daziv.m_LineBet;
    EXPECT_EQ(daziv.CalculatePayout(false), 30 * bet);
    EXPECT_EQ(std::tuple(daziv.m_lineWinTotal, daziv.m_multiplierExtraTotal, daziv.m_totalWin),
              std::tuple(30 * bet, 120 * bet, 150 * bet));
    EXPECT_EQ(daziv.m_linePays, std::vector<Money>{30 * bet});
    EXPECT_EQ(daziv.m_multiplierExtras, std::vector<Money>{120 * bet});
    ASSERT_EQ(daziv.m_cellMultiplierAmounts.size(), 2);
    EXPECT_EQ(daziv.m_cellMultiplierAmounts[0].m_TotalAward, 30 * bet);
    EXPECT_EQ(daziv.m_cellMultiplierAmounts[1].m_TotalAward, 90 * bet);
    // Both cells stand in the line's row, which lists the line once for each.
    const int row = daziv.m_cellMultiplierAmounts[0].m_Row;
    EXPECT_EQ(daziv.m_cellMultiplierAmounts[1].m_Row, row);
    EXPECT_THAT(daziv.m_linesByWildRow[row], testing::ElementsAre(0, 0));
    EXPECT_EQ(daziv.m_WinLines, std::vector<int>{0});
    EXPECT_EQ(daziv.m_HitList.size(), 4);
}

TEST_F(DazivMachine, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_THAT(pages[3], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[4].size(), 26);  // two sickles and two swords pay, no other pair
}

// Between free spins the stack grows on the machine's clock, under a popup too: the new ninjas sound 0.5 s
// after the growth starts and every 0.35 s after, and the spin is over 2.2 s after it, with the popup up.
TEST_F(DazivMachine, TheStackGrowsAtItsTimesUnderAPopup) {
    forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode != 0 && traces.size() == 2; });
    const auto& director = engine::Director::instance();
    std::vector<std::uint64_t> added;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("my_DazivAdd.mp3")) added.push_back(director.frameCount());
    });
    playUnderAPopup([&] {
        framesUntil([&] { return featureCount("stack_growth") > 0; });
        const std::uint64_t grown = director.frameCount();
        framesUntil([&] { return !machine().IsBusy(); });
        const std::uint64_t over = director.frameCount();
        ASSERT_EQ(added.size(), 5u);
        EXPECT_EQ(added,
                  (std::vector<std::uint64_t>{grown + 30, grown + 51, grown + 72, grown + 93, grown + 114}));
        EXPECT_EQ(over, grown + 132);
    });
    engine::Audio::instance().setListener({});
    playOut();
}

// Opened into a granted event: the free spins' closing card stands on the cabinet over the bet texts and
// under the event's badge, as the title's cards do.
class DazivEvent : public test::MachineStage, protected test::EventPorts {};

TEST_F(DazivEvent, TheClosingCardStandsOverTheBetTextsAndUnderTheEventsBadge) {
    grant(server(), title().gameType, 1'000, 1);
    open(title());
    auto& daziv = dynamic_cast<CDaziv&>(room());
    ASSERT_NE(daziv.m_SuperFreeSpinBadge, nullptr);
    const engine::Sprite& card = *daziv.m_bonusOutSprite;
    ASSERT_EQ(card.parent(), daziv.m_MachineLayer);
    EXPECT_TRUE(test::drawnOver(card, *daziv.m_TotalBetText));
    EXPECT_TRUE(test::drawnOver(card, *daziv.m_JackpotText));
    EXPECT_TRUE(test::drawnOver(*daziv.m_SuperFreeSpinBadge, card));
    playOut();
}

// Between free spins, to the frame and beneath a popup alike: the first added ninja's sound 0.5 s into
// the growth and four more 0.35 s apart, and the spin's end 2.2 s into it (2.9 s after the result).
TEST_F(DazivMachine, TheStacksGrowthKeepsItsFramesUnderAPopup) {
    for (const bool beneathAPopup : {false, true}) {
        SCOPED_TRACE(beneathAPopup ? "beneath a popup" : "in the open");
        const auto& director = engine::Director::instance();
        std::vector<std::uint64_t> added;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (path.ends_with("my_DazivAdd.mp3")) added.push_back(director.frameCount());
        });
        forceWindow({{S, _, _, _, _}, {_, _, S, _, _}, {_, _, _, _, S}, {_, _, _, _, _}});
        startSpin();
        playUntil([&] { return machine().m_FreeSpinMode != 0 && machine().m_FreeSpinLeft == 4; });
        const int growths = featureCount("stack_growth");
        ASSERT_LT(framesUntil([&] { return featureCount("stack_growth") > growths; }), kFramesAtMost);
        added.clear();
        const std::uint64_t growth = director.frameCount();
        const int endAt =
            framesUntil([&] { return machine().m_SpinState != slot::SpinState::Spinning; }, beneathAPopup);
        engine::Audio::instance().setListener({});
        std::vector<std::uint64_t> sounds;
        for (const std::uint64_t at : added) sounds.push_back(at - growth);
        EXPECT_THAT(sounds, testing::ElementsAre(30, 51, 72, 93, 114));
        EXPECT_EQ(endAt, 132);
        playOut();
    }
}

// A respin that completes a column on a reel without a ninja before extends the sequence; one that fills a
// reel already flagged ends it.
TEST_F(DazivMachine, OnlyAColumnOnAReelWithoutANinjaBeforeRespinsAgain) {
    const auto fullOn = [](int reel) {
        return [reel](const slot::Window& window) { return window.countOnReel(D, reel) == kRows; };
    };
    struct Case {
        int filled;
        bool again;
    };
    for (const Case c : {Case{0, true}, Case{3, false}}) {
        SCOPED_TRACE(c.filled);
        forceWindow({{_, D, _, _, _}, {_, D, _, _, _}, {_, D, _, _, _}, {_, D, _, D, D}});
        startWholeStackSpin();
        playUntil([&] { return traces.size() == 1 && !machine().m_Held.empty(); });
        ASSERT_FALSE(machine().m_IsSpecialMode);
        EXPECT_EQ(machine().m_stickyReelFlags, (std::array<bool, kReels>{false, true, false, true, true}));
        forceWhere(fullOn(c.filled), kRows);
        playUntil([&] { return machine().m_StepsLeft > 0; });
        machine().m_StripState.respinChoice = 0;  // the table whose stacks fill a reel
        playUntil([&] { return traces.size() == 2; });
        EXPECT_EQ(traces[1].mode, "respin");
        playUntil(
            [&] { return machine().IsAtRest() || (machine().m_IsSpecialMode && machine().m_StepsLeft > 0); });
        EXPECT_EQ(machine().m_IsSpecialMode, c.again);
        EXPECT_TRUE(machine().m_stickyReelFlags[c.filled]);
        playOut();
        traces.clear();
    }
}

// The win-rate control counts a copy daziv or a full column of ninjas as a hit whatever the lines pay, a
// free-spin outcome breaks the stacks' tops for the spin, and the control is off while ninjas stick.
TEST_F(DazivMachine, TheWinRateControlsHooksReadTheCandidateStops) {
    spin();
    CDaziv& daziv = machine();
    daziv.m_StripState.copyDazivReel = 0;
    daziv.m_StripState.stackBreakRoll = 0;
    daziv.UpdateReelArray();
    // The first stops, in a fixed walk, whose window `wanted` takes.
    const auto find = [&](const std::function<bool(const slot::Window&)>& wanted) {
        std::uint32_t seed = 1;
        for (int tries = 0; tries < 200000; ++tries) {
            slot::Stops stops{};
            for (int reel = 0; reel < kReels; ++reel) {
                seed = seed * 1664525u + 1013904223u;
                stops[reel] = static_cast<int>(seed >> 8) % kStripLength;
            }
            if (wanted(daziv.m_ReelArray.window(stops, kRows))) return std::optional(stops);
        }
        return std::optional<slot::Stops>();
    };
    const auto paysNothing = [&](const slot::Window& window) {
        return slot::evaluateLines(window, slot::kLines40, kLineRules, LinePays{}).pay() == 0;
    };
    const auto copy = find([&](const slot::Window& w) { return w.count(CopyDaziv) == 1 && paysNothing(w); });
    const auto column = find([&](const slot::Window& w) { return hasFullColumn(w) && paysNothing(w); });
    const auto blank = find([&](const slot::Window& w) {
        return w.count(CopyDaziv) == 0 && !hasFullColumn(w) && w.count(S) < 3 && paysNothing(w);
    });
    const auto scatters = find([&](const slot::Window& w) { return w.count(S) >= 3; });
    ASSERT_TRUE(copy && column && blank && scatters);
    EXPECT_TRUE(daziv.CheckIfHitReel(*copy));
    EXPECT_TRUE(daziv.CheckIfHitReel(*column));
    EXPECT_FALSE(daziv.CheckIfHitReel(*blank));
    EXPECT_FALSE(daziv.CheckIfFreeSpin(*blank));
    EXPECT_TRUE(daziv.CheckIfFreeSpin(*scatters));

    slot::Stops targets = *scatters;
    daziv.ControlWinningRate(targets);
    EXPECT_EQ(daziv.m_StripState.stackBreakRoll >= 30, daziv.CheckIfFreeSpin(targets));

    ASSERT_TRUE(daziv.IsControlWinningRate());
    daziv.m_Held.hold({0, 0}, Daziv);
    EXPECT_FALSE(daziv.IsControlWinningRate());
    daziv.m_Held.clear();
}

}  // namespace
}  // namespace daziv
