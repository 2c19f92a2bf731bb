#include <gmock/gmock.h>

#include "core/sound.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "hud/game_top.h"
#include "tests/support/console_places.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "titles/pirate/machine.h"
#include "ui/popup_manager.h"

namespace pirate {
namespace {

constexpr int W = Wild;
constexpr int T = TreasureWild;

Money linePay(const slot::Window& window) {
    return slot::evaluateLines(window, slot::kLines25, kLineRules, LinePays{}).pay();
}

bool onlyCamilaPays(const slot::Window& window);

class PirateMachine : public test::Machine<CPirate, title> {
protected:
    // No draw of this spin's start brings a line wild or a treasure map unless a test asks for it.
    void setChances(int treasureChance, int lineWildChance) {
        machine().m_chances.treasureChance = treasureChance;
        machine().m_chances.lineWildChance = lineWildChance;
    }
    static constexpr int kNever = 1 << 30;
    // After a spin, the strips with a treasure map on the first reel, and a steering that leaves the stops.
    void putATreasureMapOnTheFirstReel() {
        setChances(kNever, kNever);
        play(1);
        machine().m_SlotProfitRatio1 = machine().m_SlotProfitRatio2 = 100;
        machine().m_treasureRoll = 0;
        machine().m_treasureReel = 0;
        machine().UpdateReelArray();
    }
    // Into the free spins, with no cannon in them, and the first showing a window that `first` takes.
    void playIntoAFreeSpinWhere(const std::function<bool(const slot::Window&)>& first) {
        setChances(kNever, kNever);
        forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; },
                   kRows);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kBonusFreeSpins; });
        machine().m_chances.cannonChance = kNever;
        forceWhere(first, kRows);
    }
    // Camila paid alone in the first.
    void playIntoAFreeSpinThatPaysCamila() { playIntoAFreeSpinWhere(onlyCamilaPays); }
};

TEST_F(PirateMachine, OpensOnTheOpeningStripsAndItsPayTableTurns) {
    screenshot("pirate-rest");
    const int shown[]{Wild, Emblem, Scatter, TreasureWild, TreasureMap};
    for (int reel = 0; reel < kReels; ++reel)
        EXPECT_EQ(machine().m_Window.countOnReel(shown[reel], reel), kRows) << reel;
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_THAT(pages[3], testing::Contains("5 - JackPot"));
}

TEST_F(PirateMachine, ALineWildsReelRestsWhereTheSteeringPutItAndCountsAsWild) {
    setChances(kNever, 1);
    startSpin();
    EXPECT_EQ(machine().m_StopStagger, CPirate::kLineWildStagger);
    const int wildReel = machine().m_lineWildReel;
    ASSERT_GE(wildReel, 1);
    ASSERT_LE(wildReel, 3);
    playUntil([&] { return machine().m_IsOutcomeFixed; });
    const slot::Stops steered = machine().m_Targets;
    const slot::Window judged = machine().WindowAt(steered);
    playUntil([&] { return machine().m_StepsLeft == 0; });
    screenshot("pirate-line-wild");
    EXPECT_EQ(machine().m_ReelPos, steered);
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_EQ(traces[0].window, judged);
    EXPECT_EQ(traces[0].window.countOnReel(T, wildReel), kRows);
    EXPECT_EQ(traces[0].lineWin, linePay(judged) * machine().m_LineBet);
    EXPECT_EQ(featureCount("line_wild"), 1);
}

// The steering counts a treasure map on the strips as a hit, also where the line wild covers it and the
// window shows a wild.
TEST_F(PirateMachine, ATreasureMapUnderTheLineWildIsAHitForTheSteering) {
    setChances(kNever, kNever);
    play(1);
    constexpr int kReel = 2;
    machine().m_treasureRoll = 0;
    machine().m_treasureReel = kReel;
    machine().UpdateReelArray();
    machine().m_lineWildReel = kReel;
    machine().showLineWild(kReel);
    std::optional<slot::Stops> losing;
    for (int first = 0; first < kStripLength && !losing; ++first) {
        for (int last = 0; last < kStripLength && !losing; ++last) {
            const slot::Stops stops{first, first, kTreasureEntry - 1, last, last};
            if (linePay(machine().WindowAt(stops)) == 0) losing = stops;
        }
    }
    ASSERT_TRUE(losing.has_value());
    EXPECT_EQ(machine().WindowAt(*losing).count(TreasureMap), 0);
    EXPECT_TRUE(machine().CheckIfHitReel(*losing));
    machine().removeLineWild();
    machine().m_Held.clear();
}

// An outcome that starts the bonus loses its treasure map to the hook it took before the reels stop, so no
// spin both starts the bonus and owes a respin.
TEST_F(PirateMachine, AnOutcomeThatStartsTheBonusLosesItsTreasureMap) {
    putATreasureMapOnTheFirstReel();
    slot::Stops stops{kTreasureEntry, 0, 0, 0, 0};
    for (int reel = 1; reel < kReels - 1; ++reel) {
        while (machine().WindowAt(stops).count(Scatter) < reel) ++stops[reel];
    }
    ASSERT_EQ(machine().WindowAt(stops).count(Scatter), kScatterThreshold);
    ASSERT_EQ(machine().WindowAt(stops).count(TreasureMap), 1);
    machine().ControlWinningRate(stops);
    EXPECT_EQ(machine().WindowAt(stops).count(Scatter), kScatterThreshold);
    EXPECT_EQ(machine().WindowAt(stops).count(TreasureMap), 0);
    EXPECT_EQ(machine().WindowAt(stops)[0][0], Hook);
    // The next spin's draw may bring one again.
    setChances(1, kNever);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_respinReady; });
}

// The steering reads the scatters on the strips, also one that the line wild covers: such an outcome loses
// its treasure map as well, though the score counts no scatter under the line wild and gives no bonus.
TEST_F(PirateMachine, AScatterUnderTheLineWildStillTakesTheTreasureMapAway) {
    putATreasureMapOnTheFirstReel();
    constexpr int kReel = 2;
    machine().m_lineWildReel = kReel;
    machine().showLineWild(kReel);
    slot::Stops stops{kTreasureEntry, 0, 0, 0, 0};
    for (int reel = 1; reel < kReels - 1; ++reel) {
        while (machine().m_ReelArray.window(stops, kRows).count(Scatter) < reel) ++stops[reel];
    }
    ASSERT_EQ(machine().WindowAt(stops).count(Scatter), kScatterThreshold - 1);
    ASSERT_EQ(machine().WindowAt(stops).count(TreasureMap), 1);
    EXPECT_TRUE(machine().CheckIfFreeSpin(stops));
    machine().ControlWinningRate(stops);
    EXPECT_EQ(machine().WindowAt(stops).count(TreasureMap), 0);
    EXPECT_EQ(machine().WindowAt(stops)[0][0], Hook);
    machine().removeLineWild();
    machine().m_Held.clear();
}

// The score reads the window as shown: a treasure map or a scatter that the line wild covers is not
// counted, so a map there owes no respin, and two scatters beside one there start no bonus.
TEST_F(PirateMachine, WhatTheLineWildCoversIsNotCounted) {
    const struct {
        int symbol;
        int onStrips;
        const char* feature;
    } cases[]{{TreasureMap, 1, "respin"}, {Scatter, kScatterThreshold, "free_spins"}};
    for (const auto& c : cases) {
        setChances(c.symbol == TreasureMap ? 1 : kNever, 1);
        forceWhere(
            [&](const slot::Window& window) {
                return window.count(c.symbol) == c.onStrips &&
                       window.countOnReel(c.symbol, machine().m_lineWildReel) == 1 && linePay(window) == 0;
            },
            kRows);
        traces.clear();
        startSpin();
        if (c.symbol == TreasureMap) {
            machine().m_treasureReel = machine().m_lineWildReel;
            machine().UpdateReelArray();
        }
        playUntil([&] { return machine().m_StepsLeft == 0; });
        ASSERT_EQ(machine().m_ReelArray.window(machine().m_ReelPos, kRows).count(c.symbol), c.onStrips);
        EXPECT_EQ(machine().m_Window.count(c.symbol), c.onStrips - 1) << c.feature;
        playOut();
        expectBooksAgree();
        EXPECT_EQ(traces.size(), 1) << c.feature;
        EXPECT_EQ(featureCount(c.feature), 0) << c.feature;
    }
}

// The title's own sprites come by id as its symbols do; the splash of a count-up waits hidden, by its tag.
TEST_F(PirateMachine, MakesItsOwnSpritesByIdAndTagsTheSplash) {
    for (const int id : {int{Hook}, kLineWildId, kCannonId, kSplashId, kFixWildId}) {
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(id);
        ASSERT_TRUE(icon) << id;
        EXPECT_EQ(icon->m_Id, id);
    }
    EXPECT_FALSE(machine().CreateNewIconById(9004));
    const auto* splash = machine().m_MachineLayer->childByTag<CSlotIcon>(kSplashId);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->m_Id, kSplashId);
    EXPECT_FALSE(splash->isVisible());
}

// The console's texts, buttons, bet list and free-spin panel stand at the title's own points.
TEST_F(PirateMachine, TheConsolesControlsStandAtTheirPoints) {
    machine().m_FreeSpinPanel->setVisible(true);
    machine().ShowBetList(true);
    screenshot("pirate-console");
    test::expectPlaced(machine(),
                       {{"lineBet", {77, 25}},
                        {"totalBet", {227, 25}},
                        {"jackpot", {slot::kScreen.width / 2 + 40, 47}},
                        {"autoButton", {645, 0}},
                        {"spinButton", {795, 0}},
                        {"payTableButton", {slot::kScreen.width / 2, 19}},
                        {"betList", {167, 157}},
                        {"betText", {0, -26}},
                        {"betSpacing", {2, 0}},
                        {"freeSpinPanel", {805, 36}},
                        {"freeSpinCaption", {156, 40}},
                        {"freeSpinNumber", {45, 25}}},
                       0.5);
    // A win's digits, centred 23 right of the middle as the console's are (their half points fall to whole
    // ones).
    machine().m_WinCounter->MakeMoneySprite(12);
    test::expectPlaced(machine(), {{"winCounter", {slot::kScreen.width / 2 + 23, 100}}}, 1);
}

// The reels and the layer over them stand from (90, 88), a cell and its gap apart.
TEST_F(PirateMachine, TheReelsStandAtTheirOrigin) {
    EXPECT_EQ(test::placeOf(*machine().m_IconLayer), (engine::Vec2{90, 88}));
    EXPECT_EQ(test::placeOf(*machine().m_IconLayer2), (engine::Vec2{90, 88}));
    EXPECT_EQ(machine().m_Layout.pitch(), (engine::Vec2{156, 154}));
    // The reels' back and their frame from the screen's corner.
    EXPECT_EQ(test::cornerOf(*machine().m_BgBack), (engine::Vec2{0, 0}));
    EXPECT_EQ(test::cornerOf(*machine().m_BgFront), (engine::Vec2{0, 0}));
    screenshot("pirate-reels");
}

// The splash of a count-up stands centred 30 points above the win counter, over the reels but under the
// jackpot's text that it reaches down to, and goes after 0.64 s.
TEST_F(PirateMachine, TheSplashStandsCentredOverTheWinCounter) {
    const auto* splash = machine().m_MachineLayer->childByTag<CSlotIcon>(kSplashId);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->zOrder(), 6);
    EXPECT_LT(splash->zOrder(), machine().m_JackpotText->zOrder());
    machine().showPayoutEffect();
    EXPECT_TRUE(splash->isVisible());
    const engine::Vec2 centre = splash->boundingBox().center();
    const engine::Vec2 counter = machine().m_WinCounter->position();
    EXPECT_FLOAT_EQ(centre.x, counter.x);
    EXPECT_FLOAT_EQ(centre.y, counter.y + 30);
    screenshot("pirate-splash");
    wait(0.65f);
    EXPECT_FALSE(splash->isVisible());
}

// Won cells move at full opacity while the others stand dimmed; with none won, all stand bright and still.
TEST_F(PirateMachine, WonCellsMoveAndTheOthersStandDimmed) {
    const auto expectCells = [&](const std::vector<slot::Cell>& won) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                ASSERT_NE(icon, nullptr);
                const bool hit = std::ranges::find(won, slot::Cell{reel, row}) != won.end();
                EXPECT_EQ(icon->opacity(), hit || won.empty() ? CSlotBase::kOpaque : CPirate::kDimmed)
                    << reel << row;
                EXPECT_EQ(icon->m_IsAnimating, hit) << reel << row;
            }
        }
    };
    machine().m_HitList = {{0, 1}, {1, 1}};
    machine().RedisplayReel();
    expectCells(machine().m_HitList);
    machine().m_HitList.clear();
    machine().RedisplayReel();
    expectCells({});
}

// A won symbol's pictures: the scatter and the treasure map run theirs once at 0.08 s each, the parrot, the
// gun, the telescope and the hook loop them at 0.14 s, and every other symbol loops its win animation at a
// tenth of a second.
TEST_F(PirateMachine, WonSymbolsRunTheirPicturesAtTheirOwnPace) {
    machine().m_HitList = {{0, 0}};
    const std::vector<int> once{5, 5, 5};   // 0.08 s
    const std::vector<int> slow{9, 8, 9};   // 0.14 s
    const std::vector<int> usual{6, 6, 6};  // 0.1 s
    const std::pair<int, std::vector<int>> cases[]{
        {Scatter, once},   {TreasureMap, once}, {Parrot, slow},   {Gun, slow},
        {Telescope, slow}, {Hook, slow},        {Wild, usual},    {TreasureWild, usual},
        {Emblem, usual},   {Pirate1, usual},    {Pirate4, usual},
    };
    for (const auto& [id, frames] : cases) EXPECT_EQ(framesPerPicture(id, 3), frames) << id;
}

// Each reel sounds its stop once: "scatter.mp3" while the scatters line up from the second reel on, wherever
// in its window the reel shows its scatter, else "spin_stop.mp3".
TEST_F(PirateMachine, EachReelSoundsAScatterWhileTheScattersLineUpFromTheSecond) {
    setChances(kNever, kNever);
    struct Case {
        std::array<bool, kReels> scatters;
        int topRowReel;  // a reel whose scatter stands on the top row, or -1
        std::vector<std::string> sounds;
    };
    const std::string stop = "spin_stop.mp3";
    const std::string scatter = "scatter.mp3";
    const Case cases[]{
        {{false, true, true, false, false}, 1, {stop, scatter, scatter, stop, stop}},
        {{false, true, true, false, false}, 2, {stop, scatter, scatter, stop, stop}},
        {{false, false, true, false, false}, -1, {stop, stop, stop, stop, stop}},
    };
    for (const Case& c : cases) {
        forceWhere(
            [&c](const slot::Window& window) {
                for (int reel = 0; reel < kReels; ++reel) {
                    if ((window.countOnReel(Scatter, reel) > 0) != c.scatters[reel]) return false;
                }
                return c.topRowReel < 0 || window[c.topRowReel][kRows - 1] == Scatter;
            },
            kRows);
        finished.clear();
        startSpin();
        playUntil([&] { return !finished.empty(); });
        std::vector<std::string> sounds;
        for (const auto& [frame, file] : finished[0].at.sounds) {
            if (file == stop || file == scatter) sounds.push_back(file);
        }
        EXPECT_EQ(sounds, c.sounds) << testing::PrintToString(finished[0].window);
        playOut();
    }
}

// The stop sounds read the strips at the stops: a scatter under the line wild keeps the line of scatters
// going for the reels after it, though its own reel stops silently and the score does not count it.
TEST_F(PirateMachine, AScatterUnderTheLineWildKeepsTheScatterSoundsGoing) {
    setChances(kNever, 1);
    const std::string stop = "spin_stop.mp3";
    const std::string scatter = "scatter.mp3";
    int before = 0;  // spins whose line wild stood before the last reel that may show a scatter
    for (int spin = 0; spin < 12 && before < 2; ++spin) {
        forceWhere(
            [](const slot::Window& window) {
                return window.countOnReel(Scatter, 0) == 0 && window.countOnReel(Scatter, 1) > 0 &&
                       window.countOnReel(Scatter, 2) > 0 && window.countOnReel(Scatter, 3) > 0;
            },
            kRows);
        finished.clear();
        startSpin();
        const int wildReel = machine().m_lineWildReel;
        ASSERT_GE(wildReel, 1);
        before += wildReel < 3;
        playUntil([&] { return !finished.empty(); });
        std::vector<std::string> sounds;
        for (const auto& [frame, file] : finished[0].at.sounds) {
            if (file == stop || file == scatter) sounds.push_back(file);
        }
        std::vector<std::string> expected;
        for (int reel = 0; reel < kReels; ++reel) {
            if (reel != wildReel) expected.push_back(reel >= 1 && reel <= 3 ? scatter : stop);
        }
        EXPECT_EQ(sounds, expected) << "line wild on reel " << wildReel;
        EXPECT_FALSE(machine().m_FreeSpinMode);
        playOut();
    }
    EXPECT_GE(before, 1);
}

// The line wild stays over its reel through the win show; the won lines run over it.
TEST_F(PirateMachine, WonLinesAreDrawnOverTheLineWild) {
    setChances(kNever, 1);
    forceWhere([](const slot::Window& window) { return linePay(window) > 0; }, kRows, false);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    ASSERT_FALSE(machine().m_WinLines.empty());
    const engine::Node* overlay = nullptr;
    for (const engine::Ref<engine::Node>& layer : machine().m_MachineLayer->children()) {
        if (const auto* wild = layer->childByTag<engine::Node>(kLineWildId); wild && wild->isVisible())
            overlay = layer.get();
    }
    ASSERT_NE(overlay, nullptr);
    screenshot("pirate-line-wild-won-lines");
    EXPECT_GT(machine().m_WinLineDrawer->zOrder(), overlay->zOrder());
    playOut();
}

TEST_F(PirateMachine, ATreasureMapGivesOneRespinWithFixedWildsAndNoScatters) {
    setChances(1, kNever);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows, false);
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    ASSERT_EQ(machine().m_Window.count(TreasureMap), 1);
    const slot::Cell map = machine().m_Window.find(TreasureMap)[0];
    playUntil([&] { return !machine().m_Held.empty(); });
    wait(1);
    screenshot("pirate-fixed-wilds");
    const std::vector<slot::Cell> held = machine().m_Held.cells();
    EXPECT_GE(held.size(), 3);
    EXPECT_LE(held.size(), 5);
    EXPECT_THAT(held, testing::Not(testing::Contains(map)));
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(traces[1].mode, "respin");
    for (const slot::Cell cell : held) {
        EXPECT_EQ(traces[1].window[cell], T);
        // Logged once, as the respin's reels come to rest.
        const std::string line = engine::format("displayReel- change to wild %d,%d\n", cell.reel, cell.row);
        const std::string logged = log();
        const std::size_t first = logged.find(line);
        EXPECT_NE(first, std::string::npos) << line;
        EXPECT_EQ(logged.find(line, first + 1), std::string::npos) << line;
    }
    EXPECT_EQ(traces[1].window.count(Scatter), 0);
    EXPECT_EQ(traces[1].window.count(TreasureMap), 0);
    EXPECT_EQ(featureCount("respin"), 1);
    // The respin's reels start to its own sound in place of the spin's, which the spin before it had.
    EXPECT_EQ(soundFrames(finished.at(0), "spin.mp3"), std::vector{0});
    EXPECT_EQ(soundFrames(finished.at(1), "reSpin.mp3"), std::vector{0});
    EXPECT_TRUE(soundFrames(finished.at(1), "spin.mp3").empty());
}

// The lines that the spin won and its win are put away as its treasure map lights up.
TEST_F(PirateMachine, ATreasureMapPutsTheWonLinesAndTheWinAway) {
    setChances(1, kNever);
    forceWhere(
        [](const slot::Window& window) { return window.count(TreasureMap) == 1 && linePay(window) > 0; },
        kRows, false);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    ASSERT_FALSE(machine().m_WinLines.empty());
    ASSERT_GT(machine().m_WinLineDrawer->visibleCount(), 0);
    playUntil([&] { return machine().m_IsSpecialMode; });
    ASSERT_TRUE(machine().m_WinCounter->isVisible());
    // Lit alone.
    playUntil([&] {
        const std::vector<slot::Cell>& hits = machine().m_HitList;
        return hits.size() == 1 && machine().m_Window[hits[0]] == TreasureMap;
    });
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    EXPECT_FALSE(machine().m_WinCounter->isVisible());
    screenshot("pirate-treasure-map");
    playOut();
    expectBooksAgree();
}

// Once it has started, the respin's show goes on under a popup, as the machine's timed actions do: the map
// lights up half a second in and places its wilds as its animation ends.
TEST_F(PirateMachine, ARespinsShowGoesOnUnderAPopup) {
    setChances(1, kNever);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows, false);
    startSpin();
    framesUntil([&] { return machine().m_IsSpecialMode; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_NEAR(framesUntil([&] { return machine().m_HitList.size() == 1; }), 30, 2);
    EXPECT_LT(framesUntil([&] { return !machine().m_Held.empty(); }), 6 * engine::kFramesPerSecond);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("respin"), 1);
}

// The fixed wilds on show, by their cells.
std::vector<slot::Cell> fixedWildsOnShow(CPirate& machine) {
    std::vector<slot::Cell> cells;
    std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
        for (const engine::Ref<engine::Node>& child : node.children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->m_Id == kFixWildId && icon->isVisible()) {
                for (int reel = 0; reel < kReels; ++reel) {
                    for (int row = 0; row < kRows; ++row) {
                        const slot::Cell cell{reel, row};
                        if (machine.m_Layout.cellInWindow(cell) - machine.m_Layout.cell.center() ==
                            icon->position())
                            cells.push_back(cell);
                    }
                }
            }
            visit(*child);
        }
    };
    visit(machine);
    return cells;
}

// The fixed wilds come in while the treasure map is still open, and draw over it.
TEST_F(PirateMachine, TheFixedWildsDrawOverTheOpenTreasureMap) {
    setChances(1, kNever);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows, false);
    startSpin();
    playUntil([&] { return !fixedWildsOnShow(machine()).empty(); });
    const auto* map = machine().m_MachineLayer->childByTag<engine::Node>(kTreasureMapTag);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    const engine::Node* wilds = nullptr;
    for (const engine::Ref<engine::Node>& layer : machine().m_MachineLayer->children()) {
        for (const engine::Ref<engine::Node>& child : layer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->m_Id == kFixWildId) wilds = layer.get();
        }
    }
    ASSERT_NE(wilds, nullptr);
    EXPECT_GT(wilds->zOrder(), map->zOrder());
    playOut();
    expectBooksAgree();
}

// The map opens centred over the play area, the screen less the console's 80 points, 20 points above its
// middle.
TEST_F(PirateMachine, TheTreasureMapOpensOverThePlayArea) {
    setChances(1, kNever);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows, false);
    startSpin();
    auto* map = machine().m_MachineLayer->childByTag<CAniFileObserver>(kTreasureMapTag);
    ASSERT_NE(map, nullptr);
    playUntil([&] { return map->isVisible(); });
    EXPECT_EQ(test::placeOf(*map),
              (engine::Vec2{slot::kScreen.width / 2, (slot::kScreen.height - 80) / 2 + 20}));
    EXPECT_EQ(map->zOrder(), 4);
    screenshot("pirate-treasure-map-open");
    playOut();
    expectBooksAgree();
}

// The line wild lasts one spin: the respin it leads to has the fixed wilds alone.
TEST_F(PirateMachine, ARespinAfterALineWildKeepsOnlyItsFixedWilds) {
    setChances(1, 1);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows, false);
    startSpin();
    const int wildReel = machine().m_lineWildReel;
    ASSERT_GE(wildReel, 1);
    playUntil([&] { return machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
    const std::vector<slot::Cell> fixed = fixedWildsOnShow(machine());
    ASSERT_GE(fixed.size(), 3);
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 2);
    ASSERT_EQ(traces[1].mode, "respin");
    EXPECT_THAT(traces[1].window.find(T), testing::UnorderedElementsAreArray(fixed));
}

// A line wild still stands over its reel as the spin's treasure map opens; the map draws over it.
TEST_F(PirateMachine, TheTreasureMapOpensOverTheLineWild) {
    setChances(1, 1);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows, false);
    startSpin();
    ASSERT_GE(machine().m_lineWildReel, 1);
    auto* map = machine().m_MachineLayer->childByTag<CAniFileObserver>(kTreasureMapTag);
    ASSERT_NE(map, nullptr);
    playUntil([&] { return map->isVisible(); });
    wait(0.5f);
    screenshot("pirate-map-over-line-wild");
    const std::vector<engine::Ref<engine::Node>> drawn = machine().m_MachineLayer->children();
    const auto at = [&](const engine::Node* node) {
        return std::ranges::find(drawn, node,
                                 [](const engine::Ref<engine::Node>& child) { return child.get(); }) -
               drawn.begin();
    };
    const engine::Node* lineWild = nullptr;
    for (const engine::Ref<engine::Node>& layer : drawn) {
        if (layer->childByTag<engine::Node>(kLineWildId)) lineWild = layer.get();
    }
    ASSERT_NE(lineWild, nullptr);
    EXPECT_GT(at(map), at(lineWild));
    playOut();
    expectBooksAgree();
}

// An owed respin starts once the auto delay (1500 ms after a small line win) is exceeded after the spin's
// reset, and not under a popup: the frame loop waits while one is open.
TEST_F(PirateMachine, AnOwedRespinStartsOnceTheAutoDelayHasPassedAndNotUnderAPopup) {
    setChances(1, kNever);
    machine().m_chances.cannonChance = kNever;
    const auto smallWin = [](const slot::Window& window) {
        const Money pay = linePay(window);
        return window.count(TreasureMap) == 1 && pay > 0 && pay < 12 * 25;
    };
    for (const bool popup : {false, true}) {
        const std::ptrdiff_t before = timesLogged("start respin Mode");
        const auto started = [&] { return timesLogged("start respin Mode") > before; };
        forceWhere(smallWin, kRows);
        startSpin();
        playUntil([&] { return machine().m_respinReady && machine().m_SpinState == slot::SpinState::Idle; });
        ASSERT_EQ(machine().m_AutoDelay, 1500);
        if (popup) {
            ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
            wait(3);
            EXPECT_FALSE(started());
            ui::popupManager().RemoveAllPopup();
            EXPECT_LE(framesUntil(started), 1);
        } else {
            // 1500 ms is 90 frames; the first frame past it is the 91st.
            EXPECT_EQ(framesUntil(started), 91);
        }
        playOut();
        expectBooksAgree();
    }
    EXPECT_EQ(featureCount("respin"), 2);
}

// Between the spin's end and the respin's start nothing but the respin can be started, nor the machine left.
TEST_F(PirateMachine, AnOwedRespinLocksTheButtonsAndTheTopBar) {
    setChances(1, kNever);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows, false);
    startSpin();
    playUntil([&] { return machine().m_respinReady && !room().IsBusy(); });
    const engine::Node* menu = machine().m_TopBar->childByTag(CTopBaseinterface::kMenuTag);
    int items = 0;
    for (const int tag : {TOPTAG_LOBBY, TOPTAG_BACK, TOPTAG_OPTION}) {
        if (const auto* item = menu->childByTag<engine::MenuItem>(tag)) {
            EXPECT_FALSE(item->isEnabled()) << tag;
            ++items;
        }
    }
    EXPECT_GT(items, 0);
    EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("respin"), 1);
    EXPECT_TRUE(machine().m_PayTableButton->isEnabled());
}

TEST_F(PirateMachine, AJackpotBesideALineWinCreditsBothAndTheMachineGoesOn) {
    setChances(kNever, kNever);
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {W, W, W, W, W}});
    startSpin();
    playUntil([&] { return machine().m_IsJackpotWin; });
    screenshot("pirate-jackpot");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_EQ(traces[0].lineWin, linePay(traces[0].window) * machine().m_LineBet);
    EXPECT_EQ(machine().m_cannonWin, 0);
    spin();
    expectBooksAgree();
}

// In the free spins the jackpot's line is lit and drawn; the lines read before it keep their posters' extras,
// the ones after it get none, and the cannon stays silent.
TEST_F(PirateMachine, AJackpotLineEndsThePostersExtrasForTheLinesAfterIt) {
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kBonusFreeSpins; });
    machine().m_cannonMulti = 4;
    for (int poster = 0; poster < kPirates; ++poster) machine().m_pirateMulti[kFirstPosterTag + poster] = 4;
    // Line 1 runs along the middle row, line 2 along the top one and line 3 along the bottom one.
    machine().m_Window = slot::Window::fromRows({{W, W, W, W, W},
                                                 {Pirate3, Pirate3, Pirate3, Telescope, Hook},
                                                 {Pirate3, Pirate3, Pirate3, Parrot, Gun}});
    const Money lines = machine().CalculatePayout(false);
    const Money lineBet = machine().m_LineBet;
    EXPECT_TRUE(machine().m_IsJackpotWin);
    EXPECT_THAT(machine().m_WinLines, testing::IsSupersetOf({0, 1, 2}));
    EXPECT_GT(lines, 2 * 6 * lineBet);
    EXPECT_TRUE(machine().m_pirateHit[Pirate3 - Pirate1]);
    EXPECT_EQ(machine().m_pirateWin[Pirate3 - Pirate1], 3 * 6 * lineBet) << "only line 1's";
    EXPECT_EQ(machine().m_cannonWin, 0);
    EXPECT_EQ(machine().m_totalWin, lines + 3 * 6 * lineBet);
}

TEST_F(PirateMachine, TheCannonMultipliesAWinBetweenFiftyAndThreeHundredLineBets) {
    setChances(kNever, kNever);
    for (int spins = 0; spins < 16 && featureCount("cannon") == 0; ++spins) {
        forceWhere(
            [](const slot::Window& window) {
                const Money pay = linePay(window);
                return pay >= 50 && pay < 300 && window.count(Scatter) < kScatterThreshold;
            },
            kRows);
        startSpin();
        playUntil([&] { return machine().m_StepsLeft == 0; });
        const Money lines = machine().m_lineTotal;
        const Money cannon = machine().m_cannonWin;
        if (cannon > 0) {
            EXPECT_EQ(cannon, (machine().m_cannonMulti - 1) * lines);
            wait(3.5f);
            screenshot("pirate-cannon");
        }
        playOut();
        expectBooksAgree();
    }
    EXPECT_EQ(featureCount("cannon"), 1);
}

// When the show's steps were held past their times (a lost connection, a popup), the spin can end before the
// cannon's shot lands: the shot still shows the multiplier it was fired with.
TEST_F(PirateMachine, ACannonShotThatLandsAfterItsSpinEndedKeepsItsMultiplier) {
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return linePay(window) == 0; }, kRows);
    spin();
    machine().m_cannonMulti = 3;
    machine().m_lineTotal = 100;
    machine().m_cannonWin = 200;
    machine().multiple_AllWins_MoneyProcess();
    machine().oneCycle_initialization();
    wait(2.5f);
    EXPECT_THAT(takeMissingAssets(), testing::IsEmpty());
    playOut();
}

// A big win's popup opens a second and a half after the score, and the balance shows the win a second and a
// half later with the popup still up; the machine is free again soon after it closes.
TEST_F(PirateMachine, ABigWinIsInTheBalanceWhileItsPopupIsUp) {
    setChances(kNever, kNever);
    machine().m_chances.cannonChance = kNever;
    forceWhere(
        [](const slot::Window& window) {
            return linePay(window) >= 12 * 25 && window.count(Scatter) < kScatterThreshold &&
                   window.count(TreasureMap) == 0;
        },
        kRows);
    startSpin();
    expectBigWinCreditedUnderItsPopup(90, 90, 2);
    expectBooksAgree();
    EXPECT_THAT(log(), testing::ContainsRegex("shareBigHit [1-9][0-9]*\\.000000"));
}

// The win show's steps are timed from the score and run on under a popup that opens meanwhile: a plain win is
// in the balance a second and a half after the score, and a cannon fires a second and a half after it; the
// spin's reset follows the show's last step.
TEST_F(PirateMachine, TheWinShowsStepsRunOnUnderAPopup) {
    setChances(kNever, kNever);
    for (const bool cannon : {false, true}) {
        machine().m_chances.cannonChance = cannon ? 1 : kNever;
        forceWhere(
            [cannon](const slot::Window& window) {
                const Money pay = linePay(window);
                return pay >= (cannon ? 50 : 1) && pay < (cannon ? 300 : 12 * 25) &&
                       window.count(Scatter) < kScatterThreshold && window.count(TreasureMap) == 0;
            },
            kRows);
        for (int spins = 0; spins < 16; ++spins) {
            const std::int64_t scored = machine().m_scoredAt;
            startSpin();
            framesUntil([&] { return machine().m_scoredAt != scored; });
            if (!cannon || machine().m_cannonWin > 0) break;
            playOut();
        }
        ASSERT_EQ(machine().m_cannonWin > 0, cannon);
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        if (cannon) {
            const auto fired = [&] {
                const auto* shot = machine().m_MachineLayer->childByTag<engine::Node>(kCannonId);
                return shot && shot->isVisible();
            };
            EXPECT_EQ(framesUntil(fired), 90);
        } else {
            EXPECT_EQ(framesUntil([&] { return isCredited(); }), 90);
        }
        // The spin's reset ends the show at its time too.
        EXPECT_EQ(framesUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; }),
                  cannon ? 210 : 0);
        ui::popupManager().RemoveAllPopup();
        playOut();
        expectBooksAgree();
    }
}

// Won lines are yellow, and edged in yellow.
TEST_F(PirateMachine, WonLinesAreDrawnInYellow) {
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return linePay(window) > 0; }, kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    ASSERT_FALSE(machine().m_WinLines.empty());
    screenshot("pirate-won-lines");
    constexpr engine::Color4 kYellow{255, 255, 0, 204};
    for (const int line : machine().m_WinLines) {
        EXPECT_EQ(machine().m_WinLineDrawer->m_Lines.at(line).lineColor, kYellow) << line;
        EXPECT_EQ(machine().m_WinLineDrawer->m_Lines.at(line).borderColor, kYellow) << line;
    }
    playOut();
}

TEST_F(PirateMachine, LeavingDuringTheWinShowLosesNoChip) {
    setChances(kNever, kNever);
    forceWindow({{Emblem, Emblem, Emblem, Emblem, Emblem},
                 {Emblem, Emblem, Emblem, Emblem, Emblem},
                 {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    const Money won = machine().m_totalWin;
    ASSERT_GT(won, 0);
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, won);
}

// The lines that the spin won and its win are put away as its scatters light up for the bonus.
TEST_F(PirateMachine, TheScattersPutTheWonLinesAndTheWinAway) {
    setChances(kNever, kNever);
    forceWhere(
        [](const slot::Window& window) {
            return window.count(Scatter) >= kScatterThreshold && linePay(window) > 0;
        },
        kRows, false);
    startSpin();
    // Still on show the frame before.
    int linesShown = 0;
    bool winShown = false;
    playUntil([&] {
        if (core::sound().GetBGMPath().ends_with("Bgm_bonus.mp3")) return true;
        linesShown = machine().m_WinLineDrawer->visibleCount();
        winShown = machine().m_WinCounter->isVisible();
        return false;
    });
    ASSERT_GT(linesShown, 0);
    ASSERT_TRUE(winShown);
    const std::vector<slot::Cell>& hits = machine().m_HitList;
    ASSERT_GE(hits.size(), kScatterThreshold);
    EXPECT_TRUE(
        std::ranges::all_of(hits, [&](slot::Cell cell) { return machine().m_Window[cell] == Scatter; }));
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    EXPECT_FALSE(machine().m_WinCounter->isVisible());
    playOut();
    expectBooksAgree();
}

// The bonus's timed steps run on under a popup: the intro comes 2.02 s after the scatters light, and the
// bonus screen follows its end.
TEST_F(PirateMachine, TheBonusOpensOnItsTimesUnderAPopup) {
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; }, kRows);
    startSpin();
    playUntil([] { return core::sound().GetBGMPath().ends_with("Bgm_bonus.mp3"); });
    auto* intro = machine().m_MachineLayer->childByTag<CAniFileObserver>(kBonusInTag);
    ASSERT_TRUE(intro);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_NEAR(framesUntil([&] { return intro->isVisible(); }), 121, 2);
    framesUntil([&] { return intro->hasEnded(); });
    EXPECT_LE(framesUntil([&] { return machine().m_FreeSpinLeft > 0; }), 1);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

TEST_F(PirateMachine, ThreeScattersGiveSevenFreeSpinsUnderThePosters) {
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; }, kRows);
    startSpin();
    // The intro plays its own timeline.
    auto* observer = machine().m_MachineLayer->childByTag<CAniFileObserver>(kBonusInTag);
    ASSERT_TRUE(observer);
    playUntil([&] { return observer->isVisible(); });
    const engine::Animation* intro = observer->node();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->runningTimeline(), "Default Timeline copy");
    EXPECT_GT(intro->duration("Default Timeline copy"), 0);
    wait(1.5);
    screenshot("pirate-bonus-intro");
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kBonusFreeSpins; });
    wait(3);
    screenshot("pirate-bonus");
    for (int poster = 0; poster < kPirates; ++poster)
        EXPECT_EQ(machine().m_pirateMulti[kFirstPosterTag + poster], kStartPosterMultiplier);
    // The intro shows pirates 1 to 3 on the middle reel.
    EXPECT_EQ(machine().m_Window[2][0] + machine().m_Window[2][1] + machine().m_Window[2][2],
              Pirate1 + Pirate2 + Pirate3);
    // The counter's second caption stands for two or more left, the first for one or none.
    const auto caption = [&] { return machine().m_FreeSpinPanel->m_Caption->texture()->path(); };
    EXPECT_THAT(caption(), testing::EndsWith("/text_freespin2.png"));
    playUntil([&] { return machine().m_FreeSpinLeft <= 1 || !machine().m_FreeSpinMode; });
    EXPECT_THAT(caption(), testing::EndsWith("/text_freespin.png"));
    screenshot("pirate-bonus-last");
    playOut();
    expectBooksAgree();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    int freeSpins = 0;
    for (const slot::SpinTrace& trace : traces) freeSpins += trace.mode == "free_spins";
    EXPECT_GE(freeSpins, kBonusFreeSpins);
    for (const auto& [tag, multiplier] : machine().m_pirateMulti) {
        EXPECT_GE(multiplier, kStartPosterMultiplier);
        EXPECT_LE(multiplier, kMaxPosterMultiplier);
    }
}

// The intro, the outro and the cannon stand by the play area, the screen over the console's 80 points, as the
// treasure map does: the intro 91 left of its middle and 62 above, the outro on it, the cannon from the
// screen's left edge 50 above it.
TEST_F(PirateMachine, TheBonusShowsAndTheCannonStandByThePlayArea) {
    constexpr engine::Vec2 kMiddle{slot::kScreen.width / 2, (slot::kScreen.height - 80) / 2};
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; }, kRows);
    startSpin();
    auto* intro = machine().m_MachineLayer->childByTag<CAniFileObserver>(kBonusInTag);
    playUntil([&] { return intro->isVisible(); });
    EXPECT_EQ(test::placeOf(*intro), kMiddle + engine::Vec2(-91, 62));
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kBonusFreeSpins; });
    settle();
    machine().m_cannonMulti = 2;
    machine().multiple_AllWins_MoneyProcess();
    auto* cannon = machine().m_MachineLayer->childByTag<CSlotIcon>(kCannonId);
    ASSERT_TRUE(cannon);
    EXPECT_EQ(cannon->position(), engine::Vec2(0, kMiddle.y + 50));
    wait(4.5f);
    auto* outro = machine().m_MachineLayer->childByTag<CAniFileObserver>(kBonusOutTag);
    playUntil([&] { return outro->isVisible(); });
    EXPECT_EQ(test::placeOf(*outro), kMiddle);
    wait(1);
    screenshot("pirate-bonus-outro");
    playOut();
    expectBooksAgree();
}

// The board's posters come up 0.4 s apart, the first as the board's animation ends, under a popup too.
TEST_F(PirateMachine, ThePostersComeUpFourTenthsOfASecondApartUnderAPopup) {
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; }, kRows);
    std::vector<int> flights;
    int frame = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("/paperFly.mp3")) flights.push_back(frame);
    });
    startSpin();
    playUntil([&] { return machine().m_MachineLayer->childByTag(kBoardTag) != nullptr; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    framesUntil([&] {
        ++frame;
        return flights.size() == kPirates;
    });
    engine::Audio::instance().setListener({});
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    ASSERT_EQ(flights.size(), kPirates);
    for (int poster = 1; poster < kPirates; ++poster)
        EXPECT_EQ(flights[poster] - flights[poster - 1], 24) << poster;
    playOut();
    expectBooksAgree();
}

// A treasure map on the last free spin gives its respin first, with the bonus's chances, and the bonus ends
// only after the respin.
TEST_F(PirateMachine, ATreasureMapOnTheLastFreeSpinGivesItsRespinBeforeTheBonusEnds) {
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinLeft == kBonusFreeSpins; });
    EXPECT_EQ(machine().m_chances.wildFixCount, kBonusChances.wildFixCount);
    machine().m_chances.lineWildChance = kNever;
    const auto noMap = [](const slot::Window& window) { return window.count(TreasureMap) == 0; };
    for (int spin = 1; spin < kBonusFreeSpins; ++spin) forceWhere(noMap, kRows);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows);
    playUntil([&] { return machine().m_FreeSpinLeft == 0 && machine().m_IsSpecialMode; });
    EXPECT_TRUE(machine().m_FreeSpinMode);
    EXPECT_EQ(log().find("end Bonus Mode"), std::string::npos);
    playOut();
    expectBooksAgree();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    ASSERT_EQ(traces.size(), 1 + kBonusFreeSpins + 1);
    EXPECT_EQ(traces.back().window.count(TreasureMap), 0);
    EXPECT_EQ(featureCount("respin"), 1);
    const std::string logged = log();
    EXPECT_LT(logged.rfind("start respin Mode"), logged.find("end Bonus Mode"));
}

// The intro 2.02 s after the scatters light up, the board as its timeline ends, and the free spins' frame
// loop 4 s after that, under a popup as without one.
TEST_F(PirateMachine, TheIntroAndTheFirstFreeSpinKeepTheirFrames) {
    setChances(kNever, kNever);
    for (const bool popup : {false, true}) {
        forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; },
                   kRows);
        startSpin();
        framesUntil([] { return core::sound().GetBGMPath().ends_with("Bgm_bonus.mp3"); });
        auto* intro = machine().m_MachineLayer->childByTag<CAniFileObserver>(kBonusInTag);
        ASSERT_TRUE(intro);
        bool loopOn = false;
        engine::setLogSink(
            [&](engine::LogLevel, std::string_view line) { loopOn |= line == "Set Scheduler"; });
        const auto measure = [&] {
            EXPECT_EQ(framesUntil([&] { return intro->isVisible(); }), 121) << popup;
            framesUntil([&] { return !intro->node() || !intro->node()->isPlaying(); });
            EXPECT_EQ(machine().m_FreeSpinLeft, kBonusFreeSpins) << "the board with the intro's end";
            loopOn = false;
            EXPECT_EQ(framesUntil([&] { return loopOn; }), 240) << popup;
        };
        popup ? playUnderAPopup(measure) : measure();
        engine::setLogSink({});
        playOut();
    }
    expectBooksAgree();
}

// Some picture under `node` is drawn, and not wholly clear.
bool showsAPicture(const engine::Node& node) {
    if (!node.isVisible()) return false;
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite && (sprite->frame() || sprite->texture()) && sprite->displayedColor().a > 0) return true;
    return std::ranges::any_of(node.children(),
                               [](const engine::Node* child) { return showsAPicture(*child); });
}

// The reels are hidden from the end of the last free spin until the base game is back, and all that while
// the outro stands in their place, past the end of its own timeline.
TEST_F(PirateMachine, TheOutroStaysOnShowUntilTheBaseGameReturns) {
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    settle();
    const Money beforeFreeSpins = account().won;
    auto* outro = machine().m_MachineLayer->childByTag<CAniFileObserver>(kBonusOutTag);
    ASSERT_TRUE(outro);
    playUntil([&] { return outro->isVisible(); });
    EXPECT_FALSE(machine().m_IconLayer->isVisible());
    // The bonus's music stops, and is still the music the sound knows; the end's tune is an effect over the
    // silence, not the music.
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
    EXPECT_TRUE(core::sound().GetBGMPath().ends_with("Bgm_bonus.mp3")) << core::sound().GetBGMPath();
    const std::vector<Money> withTheOutro = amountsShown();
    // The machine's loading picture, which nothing shows any more, is in the cache until the return.
    const std::string unused = "common/loading/gameloading/loading_pirate.png";
    // Looked at every few frames: its harbour stands over the hidden reels from the first look on.
    int looks = 0;
    int looksShown = 0;
    int looksAfterItsEnd = 0;
    playUntil([&] {
        if (machine().m_IconLayer->isVisible()) return true;
        engine::TextureCache::instance().load(unused);
        ++looks;
        looksShown += showsAPicture(*outro);
        looksAfterItsEnd += outro->hasEnded();
        return false;
    });
    EXPECT_GT(looksAfterItsEnd, looks / 3);
    EXPECT_EQ(looksShown, looks);
    // Back in the base game, the board is gone and the cache has let go of what nothing shows.
    EXPECT_FALSE(machine().m_MachineLayer->childByTag(kBoardTag));
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    playOut();
    expectBooksAgree();
    ASSERT_GT(account().won, beforeFreeSpins);
    EXPECT_THAT(withTheOutro, testing::Contains(account().won - beforeFreeSpins))
        << "the outro shows what the free spins paid";
}

// The free spins play on by themselves; the auto button, hidden through them and the outro, comes back with
// the base game as the player left it, and keeps that look from its first frame on.
TEST_F(PirateMachine, TheAutoButtonComesBackAsThePlayerLeftIt) {
    setChances(kNever, kNever);
    for (const bool autoPlay : {false, true}) {
        forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; },
                   kRows);
        if (autoPlay) {
            tap(machine().m_AutoButton);
        } else {
            startSpin();
        }
        playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kBonusFreeSpins; });
        auto* outro = machine().m_MachineLayer->childByTag<CAniFileObserver>(kBonusOutTag);
        playUntil([&] { return outro->isVisible(); });
        // What the button reads on each frame it is on show, from the outro until 3 s into the base game.
        std::vector<bool> looks;
        framesUntil([&] {
            if (machine().m_AutoButton->isVisible()) looks.push_back(machine().m_AutoButton->isSelected());
            return looks.size() >= 3 * engine::kFramesPerSecond;
        });
        EXPECT_FALSE(machine().m_FreeSpinMode);
        EXPECT_EQ(std::ranges::count(looks, !autoPlay), 0) << autoPlay;
        EXPECT_EQ(machine().m_IsAuto, autoPlay);
        if (autoPlay) tap(machine().m_AutoButton);
        playOut();
    }
    expectBooksAgree();
}

// What a symbol's runs pay on the lines of a window, in line bets.
Money paysOf(const slot::Window& window, int symbol) {
    Money pays = 0;
    for (const slot::PayLine& rows : slot::kLines25) {
        const slot::Run run = readLine(slot::LineSymbols(window, rows), false);
        if (run.symbol == symbol) pays += run.pay;
    }
    return pays;
}

// Of the four pirates only Camila is paid, so that only her poster is turned.
bool onlyCamilaPays(const slot::Window& window) {
    const Money others = paysOf(window, Pirate1) + paysOf(window, Pirate2) + paysOf(window, Pirate4);
    return paysOf(window, Pirate3) > 0 && others == 0;
}

// In the free spins a poster at x4 adds three times its pirate's line pays, and then grows to x5.
TEST_F(PirateMachine, APosterMultipliesItsPiratesLinePaysAndGrowsByOne) {
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kBonusFreeSpins; });
    setChances(kNever, kNever);
    machine().m_chances.cannonChance = kNever;
    constexpr int kCamila = kFirstPosterTag + (Pirate3 - Pirate1);
    machine().m_pirateMulti[kCamila] = 4;
    forceWhere(onlyCamilaPays, kRows);
    playUntil([&] { return traces.size() == 2; });
    ASSERT_EQ(traces[1].mode, "free_spins");
    const Money camila = paysOf(traces[1].window, Pirate3) * machine().m_LineBet;
    EXPECT_EQ(machine().m_pirateWin[Pirate3 - Pirate1], 3 * camila);
    EXPECT_EQ(machine().m_pirateWinTotal, 3 * camila);
    EXPECT_EQ(machine().m_totalWin, traces[1].lineWin + 3 * camila);
    playUntil([&] { return machine().m_pirateMulti[kCamila] == kMaxPosterMultiplier; });
    EXPECT_EQ(featureCount("poster_board"), 1);
    playOut();
    expectBooksAgree();
}

// A cannon in the free spins fires after the posters' extras are in: its count-up starts 2 s after the cannon
// shows, from the lines and the extras, and the counter ends on the whole win.
TEST_F(PirateMachine, AFreeSpinsCannonCountsUpFromTheAmountAfterThePostersExtras) {
    // Eligible for the cannon whatever Camila's poster shows, from x2 to x5.
    const auto eligible = [](const slot::Window& window) {
        const Money lines = linePay(window);
        return onlyCamilaPays(window) && lines >= 30 && lines + 4 * paysOf(window, Pirate3) < 300 &&
               window.count(TreasureMap) == 0;
    };
    CVMMoneyObject& counter = *machine().m_WinCounter;
    bool seen = false;
    // The cannon fires in half of the eligible spins: a few bonuses are enough.
    for (int bonus = 0; bonus < 4 && !seen; ++bonus) {
        setChances(kNever, kNever);
        forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; },
                   kRows);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kBonusFreeSpins; });
        setChances(kNever, kNever);
        machine().m_chances.cannonChance = 1;
        for (int spin = 0; spin < kBonusFreeSpins; ++spin) forceWhere(eligible, kRows);
        for (int spin = 0; spin < kBonusFreeSpins && !seen; ++spin) {
            const std::int64_t scored = machine().m_scoredAt;
            framesUntil([&] { return machine().m_scoredAt != scored; });
            if (machine().m_cannonWin == 0) continue;
            seen = true;
            ASSERT_GT(machine().m_pirateWinTotal, 0);
            const Money afterExtras = machine().m_lineTotal + machine().m_pirateWinTotal;
            const Money cannon = machine().m_cannonWin;
            // 0.5 s, 1.5 s for Camila's extra, and 1.0 s.
            EXPECT_EQ(framesUntil([&] {
                          const auto* shot = machine().m_MachineLayer->childByTag<engine::Node>(kCannonId);
                          return shot && shot->isVisible();
                      }),
                      180);
            EXPECT_EQ(framesUntil([&] { return counter.remaining() == cannon; }), 120);
            EXPECT_EQ(counter.value(), afterExtras);
            framesUntil([&] { return !counter.ischangevalue(); });
            EXPECT_EQ(counter.value(), machine().m_totalWin);
        }
        playOut();
        expectBooksAgree();
    }
    EXPECT_TRUE(seen) << "no free spin fired the cannon";
}

// Whether a free spin turns the board: only a paying pirate whose poster is under x5 raises the update, and
// none on the last free spin; a poster at x5 still pays four times its lines, and turns again, at x5, when
// another poster raises an update.
TEST_F(PirateMachine, OnlyAPosterUnderFiveTurnsTheBoardAndNotOnTheLastFreeSpin) {
    constexpr int kJeff = kFirstPosterTag;
    constexpr int kCamila = kFirstPosterTag + (Pirate3 - Pirate1);
    const auto camilaAndJeffPay = [](const slot::Window& window) {
        return paysOf(window, Pirate3) > 0 && paysOf(window, Pirate1) > 0 && paysOf(window, Pirate2) == 0 &&
               paysOf(window, Pirate4) == 0 && window.count(TreasureMap) == 0;
    };
    const auto quiet = [](const slot::Window& window) {
        return linePay(window) == 0 && window.count(TreasureMap) == 0 && window.count(Scatter) == 0;
    };
    struct Case {
        const char* name;
        int camila;
        bool jeffPays;
        int leftBefore;  // free spins left as the spin starts
        int updates;
        int postersTurned;
    };
    for (const Case& c : {Case{"camila at x5", 5, false, kBonusFreeSpins, 0, 0},
                          Case{"camila at x5 beside jeff at x2", 5, true, kBonusFreeSpins, 1, 2},
                          Case{"the last free spin", 2, false, 1, 0, 0}}) {
        playIntoAFreeSpinWhere(c.jeffPays ? camilaAndJeffPay : onlyCamilaPays);
        if (c.leftBefore > 1) forceWhere(quiet, kRows);
        machine().m_pirateMulti[kCamila] = c.camila;
        machine().m_FreeSpinLeft = c.leftBefore;
        const int updatesBefore = featureCount("poster_board");
        const std::size_t scored = traces.size();
        playUntil([&] { return traces.size() == scored + 1; });
        // The posters that turn again after the spin.
        int turned = 0;
        engine::Audio::instance().setListener(
            [&](std::string_view path) { turned += path.ends_with("/paperFly.mp3"); });
        const Money camila = paysOf(traces.back().window, Pirate3) * machine().m_LineBet;
        EXPECT_EQ(machine().m_pirateWin[Pirate3 - Pirate1], (c.camila - 1) * camila) << c.name;
        playUntil([&] { return traces.size() == scored + 2 || !machine().m_FreeSpinMode; });
        engine::Audio::instance().setListener({});
        EXPECT_EQ(featureCount("poster_board") - updatesBefore, c.updates) << c.name;
        EXPECT_EQ(turned, c.postersTurned) << c.name;
        EXPECT_EQ(machine().m_pirateMulti[kCamila], c.camila) << c.name;
        EXPECT_EQ(machine().m_pirateMulti[kJeff], kStartPosterMultiplier + c.jeffPays) << c.name;
        playOut();
    }
    expectBooksAgree();
}

// The lines that a free spin won and its win are put away as the board's update starts.
TEST_F(PirateMachine, TheBoardUpdatePutsTheWonLinesAndTheWinAway) {
    playIntoAFreeSpinThatPaysCamila();
    bool started = false;
    engine::setLogSink([&](engine::LogLevel, std::string_view line) {
        started |= line.starts_with("changePirateMultiBoard");
    });
    // Still on show the frame before.
    int linesShown = 0;
    bool winShown = false;
    playUntil([&] {
        if (started) return true;
        linesShown = machine().m_WinLineDrawer->visibleCount();
        winShown = machine().m_WinCounter->isVisible();
        return false;
    });
    engine::setLogSink({});
    ASSERT_GT(linesShown, 0);
    ASSERT_TRUE(winShown);
    EXPECT_TRUE(machine().m_HitList.empty());
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    EXPECT_FALSE(machine().m_WinCounter->isVisible());
    playOut();
    expectBooksAgree();
}

// The intro, the board and the outro stand with the reels, under the bets' and the jackpot's texts, and a
// pirate's extra over the board.
TEST_F(PirateMachine, TheBonusShowsStandAtTheirDepths) {
    engine::Node& cabinet = *machine().m_MachineLayer;
    EXPECT_EQ(cabinet.childByTag<engine::Node>(kBonusInTag)->zOrder(), 4);
    EXPECT_EQ(cabinet.childByTag<engine::Node>(kBonusOutTag)->zOrder(), 4);
    playIntoAFreeSpinThatPaysCamila();
    ASSERT_TRUE(cabinet.childByTag<engine::Node>(kBoardTag));
    EXPECT_EQ(cabinet.childByTag<engine::Node>(kBoardTag)->zOrder(), 4);
    const engine::Node* extra = nullptr;
    playUntil([&] {
        for (const engine::Node* child : cabinet.children()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite && sprite->texture() && sprite->texture()->path().ends_with("/camila_multi.png"))
                extra = child;
        }
        return extra != nullptr;
    });
    EXPECT_EQ(extra->zOrder(), 6);
    EXPECT_LT(extra->zOrder(), machine().m_LineBetText->zOrder());
    playOut();
    expectBooksAgree();
}

// After a free spin in which one pirate paid: its label goes with a sound 0.1 s in, its poster flies again
// 0.4 s later, and the frame loop comes back 1.0 s after the last poster's turn; then at the bonus's end the
// base game comes 2.0 s after the outro's timeline and its frame loop 0.5 s after that; under a popup too.
TEST_F(PirateMachine, TheBoardUpdateAndTheOutroKeepTheirFramesUnderAPopup) {
    playIntoAFreeSpinThatPaysCamila();
    int frame = 0;
    std::vector<std::pair<int, std::string>> heard;
    engine::setLogSink([&](engine::LogLevel, std::string_view line) {
        if (line.starts_with("changePirateMultiBoard") || line == "Set Scheduler")
            heard.emplace_back(frame, line);
    });
    engine::Audio::instance().setListener([&](std::string_view path) {
        for (const char* sound : {"/multipleChange.mp3", "/paperFly.mp3"})
            if (path.ends_with(sound)) heard.emplace_back(frame, sound + 1);
    });
    const auto counted = [&](const std::function<bool()>& done) {
        return framesUntil([&] {
            ++frame;
            return done();
        });
    };
    playUntil([&] { return machine().m_FreeSpinLeft == kBonusFreeSpins - 1; });
    counted([&] { return !heard.empty() && heard.back().second.starts_with("changePirateMultiBoard"); });
    heard.clear();
    frame = 0;
    playUnderAPopup([&] { counted([&] { return heard.size() == 3; }); });
    EXPECT_THAT(
        heard, testing::ElementsAre(testing::Pair(6, "multipleChange.mp3"), testing::Pair(60, "paperFly.mp3"),
                                    testing::Pair(90, "Set Scheduler")));
    auto* outro = machine().m_MachineLayer->childByTag<CAniFileObserver>(kBonusOutTag);
    playUntil([&] { return outro->isVisible(); });
    heard.clear();
    framesUntil([&] { return !outro->node()->isPlaying(); });
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return outro->hasEnded(); }), 0);
        step(60);
        EXPECT_TRUE(machine().IsBusy()) << "the machine is not left idle under the outro";
        EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());
        EXPECT_EQ(framesUntil([&] { return machine().m_IconLayer->isVisible(); }), 60);
        frame = 0;
        heard.clear();
        EXPECT_EQ(counted([&] { return !heard.empty(); }), 30);
    });
    engine::setLogSink({});
    engine::Audio::instance().setListener({});
    playOut();
    expectBooksAgree();
}

// A free spin that both updates the board and owes a respin is over only as the respin starts: the map's
// show is in its timeline, after the board's.
TEST_F(PirateMachine, AFreeSpinsRespinShowAfterTheBoardUpdateIsInTheSpinThatOwedIt) {
    setChances(kNever, kNever);
    forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kBonusFreeSpins; });
    machine().m_chances.cannonChance = kNever;
    forceWhere(
        [](const slot::Window& window) { return onlyCamilaPays(window) && window.count(TreasureMap) == 1; },
        kRows);
    playUntil([&] { return finished.size() == 3; });
    ASSERT_EQ(finished[1].mode, "free_spins");
    ASSERT_FALSE(soundFrames(finished[2], "reSpin.mp3").empty()) << "the third spin is the respin";
    const slot::SpinTimeline& owing = finished[1].at;
    const std::vector<int> board = soundFrames(owing, "multipleChange.mp3");
    ASSERT_FALSE(board.empty());
    for (const char* sound : {"treasureMap.mp3", "treasureMapOpen.mp3", "treasureMap_X.mp3"}) {
        const std::vector<int> at = soundFrames(owing, sound);
        ASSERT_FALSE(at.empty()) << sound;
        EXPECT_GT(at.front(), board.front()) << sound;
        EXPECT_LT(at.back(), owing.free.value()) << sound;
    }
    EXPECT_TRUE(soundFrames(finished[2], "treasureMap.mp3").empty());
    playOut();
    expectBooksAgree();
}

// The win lines' points as printed, from the left edge to the right.
constexpr const char* kPrintedLinePoints = R"(
| 1 | (93,316) (200,316) (300,316) (400,316) (500,316) (600,316) (863,316) |
| 2 | (93,489) (200,489) (300,489) (400,489) (500,489) (600,489) (863,489) |
| 3 | (93,146) (200,146) (300,146) (420,146) (500,146) (600,146) (863,146) |
| 4 | (93,515) (216,383) (349,250) (482,117) (616,251) (750,385) (863,519) |
| 5 | (93,121) (216,252) (349,382) (482,513) (616,383) (750,253) (863,123) |
| 6 | (93,348) (182,348) (322,449) (481,449) (640,449) (784,332) (863,332) |
| 7 | (93,286) (182,286) (322,188) (481,188) (640,188) (787,288) (863,288) |
| 8 | (93,460) (200,460) (323,460) (483,295) (643,130) (758,130) (863,130) |
| 9 | (93,180) (199,180) (320,180) (479,319) (638,447) (756,447) (863,447) |
| 10 | (93,375) (181,363) (321,472) (480,328) (639,184) (787,311) (863,311) |
| 11 | (93,255) (179,279) (320,168) (481,314) (642,460) (787,352) (863,352) |
| 12 | (93,423) (207,423) (322,337) (481,337) (640,337) (758,420) (863,420) |
| 13 | (93,203) (215,203) (322,311) (480,311) (638,311) (759,225) (863,225) |
| 14 | (93,450) (169,450) (322,326) (482,454) (642,327) (792,457) (863,457) |
| 15 | (93,129) (170,129) (321,295) (482,149) (642,295) (784,145) (863,145) |
| 16 | (93,334) (216,334) (345,334) (482,472) (618,330) (756,330) (863,330) |
| 17 | (93,302) (217,302) (346,302) (482,161) (617,300) (755,300) (863,300) |
| 18 | (93,484) (216,484) (325,484) (482,124) (642,484) (763,484) (863,484) |
| 19 | (93,202) (202,202) (316,202) (482,536) (642,175) (763,175) (863,175) |
| 20 | (93,471) (181,471) (323,143) (483,143) (643,143) (793,427) (863,427) |
| 21 | (93,170) (177,170) (327,494) (485,494) (643,494) (793,205) (863,205) |
| 22 | (93,513) (207,513) (327,513) (482,340) (642,513) (763,513) (863,513) |
| 23 | (93,118) (205,118) (323,118) (482,300) (641,115) (762,115) (863,115) |
| 24 | (93,362) (180,362) (321,464) (483,321) (641,464) (776,361) (863,361) |
| 25 | (93,273) (181,273) (329,172) (482,310) (641,172) (771,269) (863,269) |
)";

TEST_F(PirateMachine, WinLinesAreDrawnThroughTheirOwnPoints) {
    test::expectLinePointsAsPrinted(*machine().m_WinLineDrawer, kPrintedLinePoints, 25);
}

// The win's plate stands where it hides no winning symbol: a row higher when the bottom row won under it,
// at its place otherwise.
TEST_F(PirateMachine, TheWinStandsClearOfTheSymbolsThatWon) {
    setChances(kNever, kNever);
    // Whether a paying line runs through the row's cell of a middle reel, under the plate.
    const auto wonUnderPlate = [](const slot::Window& window, int row) {
        const slot::LineWins wins = slot::evaluateLines(window, slot::kLines25, kLineRules, LinePays{});
        return std::ranges::any_of(wins, [&](const slot::LineWin& win) {
            for (int reel = 1; reel < std::min(win.count, 4); ++reel) {
                if (slot::kLines25[win.line][reel] == row) return true;
            }
            return false;
        });
    };
    for (const bool bottomWon : {true, false}) {
        forceWhere(
            [&](const slot::Window& shown) {
                return linePay(shown) > 0 && wonUnderPlate(shown, 0) == bottomWon && !wonUnderPlate(shown, 1);
            },
            kRows);
        startSpin();
        playUntil([&] { return !traces.empty() && machine().m_WinCounter->isVisible(); });
        screenshot(bottomWon ? "pirate-win-bottom-row" : "pirate-win-middle-row");
        EXPECT_EQ(winStandsOverTheBottomRow(), bottomWon);
        EXPECT_EQ(machine().m_WinCounter->position().y > machine().m_WinCounterFoot, bottomWon);
        playOut();
        traces.clear();
    }
}

// Half a second into a paid spin the pool lets go of the pictures that are not on show, also under a popup.
TEST_F(PirateMachine, APaidSpinFreesThePicturesNotOnShow) {
    play(3);
    const auto released = [&] {
        int count = 0;
        machine().m_IconPool.forEach([&](const CSlotIcon& icon) { count += icon.m_IsInUse ? 0 : 1; });
        return count;
    };
    const int before = released();
    ASSERT_GT(before, 10);
    startSpin();
    // On its time under a popup, which holds the reels: the tap's frame has passed as the spin starts.
    EXPECT_EQ(framesUntil([&] { return released() < before / 2; }, true), 30 - 1);
    playOut();
    expectBooksAgree();
}

// The wilds come in from 0.2 s after the treasure map's timeline ends, 0.1 s apart, and the map fades 1.36 s
// after the last one's turn. A popup holds none of it.
TEST_F(PirateMachine, TheFixedWildsKeepTheirFramesFromTheTreasureMapsEnd) {
    setChances(1, kNever);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows, false);
    startSpin();
    auto* map = machine().m_MachineLayer->childByTag<CAniFileObserver>(kTreasureMapTag);
    framesUntil([&] { return map->isVisible(); });
    const auto frames = [](float seconds) {
        return static_cast<int>(seconds * engine::kFramesPerSecond + 0.5f);
    };
    const int timeline = frames(map->node()->duration());
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return !fixedWildsOnShow(machine()).empty(); }), timeline + frames(0.2f));
    const int toFade = framesUntil([&] { return map->opacity() < 255; });
    const auto wilds = static_cast<float>(fixedWildsOnShow(machine()).size());
    ASSERT_GE(wilds, 3);
    // The fade's first step down shows in the frame after its start.
    EXPECT_EQ(toFade, frames(0.2f + 0.1f * wilds + 1.36f) - frames(0.2f) + 1);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// The respin's show, step by step from the frame its feature starts, each at its time under a popup: the map
// lights up 0.5 s in, opens 1.2 s later, and play comes back 1.5 s after it starts to fade.
TEST_F(PirateMachine, TheRespinsShowKeepsItsFramesUnderAPopup) {
    setChances(1, kNever);
    forceWhere([](const slot::Window& window) { return window.count(TreasureMap) == 1; }, kRows, false);
    startSpin();
    framesUntil([&] { return machine().m_IsSpecialMode; });
    auto* map = machine().m_MachineLayer->childByTag<CAniFileObserver>(kTreasureMapTag);
    const auto frames = [](float seconds) {
        return static_cast<int>(seconds * engine::kFramesPerSecond + 0.5f);
    };
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_HitList.size() == 1; }), frames(0.5f));
    EXPECT_EQ(framesUntil([&] { return map->isVisible(); }), frames(1.2f));
    framesUntil([&] { return map->opacity() < 255; });
    const auto resumed = [&] {
        const std::string logged = log();
        return logged.find("Set Scheduler", logged.find("start respin Mode")) != std::string::npos;
    };
    // The fade's first step shows a frame after it starts.
    EXPECT_EQ(framesUntil([&] { return !map->isVisible(); }), frames(0.5f) - 1);
    EXPECT_EQ(framesUntil(resumed), frames(1.0f));
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

}  // namespace
}  // namespace pirate
