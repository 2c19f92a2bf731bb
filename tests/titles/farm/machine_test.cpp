#include <gmock/gmock.h>

#include "core/resource_manager.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/texture.h"
#include "hud/game_top.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "titles/farm/machine.h"
#include "titles/farm/paths.h"
#include "ui/popup_manager.h"

namespace farm {
namespace {

// What the lines of a window pay, in line bets, before the cells' multipliers.
Money linesOf(const slot::Window& window) {
    Money pay = 0;
    for (const slot::PayLine& rows : slot::kLines25) {
        const slot::LineSymbols symbols(window, rows);
        pay += linePay(symbols[0], runLength(symbols));
    }
    return pay;
}

// What the cells' multipliers add to those lines, in line bets.
Money extraOf(const slot::Window& window, const CellMultipliers& cells) {
    Money extra = 0;
    for (const slot::PayLine& rows : slot::kLines25) {
        const slot::LineSymbols symbols(window, rows);
        const int count = runLength(symbols);
        extra += (runMultiplier(rows, count, cells) - 1) * linePay(symbols[0], count);
    }
    return extra;
}

bool noTrigger(const slot::Window& window) { return window.count(Scatter) < kScatterThreshold; }

// A super seed that changes and lets the window pay.
bool seedPays(const slot::Window& window) {
    slot::Window changed = window;
    return noTrigger(window) && !changeSuperSeeds(changed).empty() && linesOf(changed) > 0;
}

bool cropWindow(const slot::Window& window) { return noTrigger(window) && window.count(SuperSeed) == 0; }

class FarmMachine : public test::Machine<CFarm, title> {
protected:
    void leaveDuringTheShow(bool duringTheTrucks) {
        forceWhere(
            [&](const slot::Window& w) {
                if (!seedPays(w)) return false;
                // A seed on reel 2 is in the run of the line that it pays, so its multiplier counts.
                slot::Window changed = w;
                const auto cells = changeSuperSeeds(changed);
                return !duringTheTrucks ||
                       std::ranges::any_of(cells, [](slot::Cell c) { return c.reel == 1; });
            },
            kRows);
        startSpin();
        playUntil([&] { return machine().m_StepsLeft == 0; });
        if (duringTheTrucks) {
            playUntil([&] { return machine().m_lineEffectCount > 0 && machine().m_pendingMultiplyWin == 0; });
        }
        const Money won = machine().m_LastWin;
        ASSERT_GT(won, 0);
        leave();
        expectBooksAgree();
        EXPECT_EQ(account().won, won);
    }
    // Plays on until the harvest crop has been spun out and the first free spin may start.
    void enterHarvest() {
        playUntil([&] { return machine().m_FreeSpinMode && machine().m_pCurBonusSpin != nullptr; });
        framesUntil([&] { return machine().m_bonusSymbol > 0; });
    }
    // The same, on strips whose free spins call the airplane at once.
    void enterHarvestWhereTheAirplaneComes() {
        forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
        forceWhere(
            [](const slot::Window& w) {
                return w.count(Airplane) >= kAirplanesToFly && w[kCentre] != Airplane &&
                       w.count(SuperSeed) == 0;
            },
            kRows);
        startSpin();
        enterHarvest();
    }
    // From the stop of the next free spin: the frames from the counter's new number to the spin after it.
    int framesFromTheCounterToTheNextSpin() {
        playUntil([&] { return machine().m_StepsLeft > 0; });
        playUntil([&] { return machine().m_StepsLeft == 0; });
        const int shown = machine().m_FreeSpinPanel->m_FreeSpinCount;
        framesUntil([&] { return machine().m_FreeSpinPanel->m_FreeSpinCount != shown; });
        return framesUntil([&] { return machine().m_StepsLeft > 0; });
    }
    // A free spin's loss with the boxes as they stand, and with `fresh` new ones of the harvest crop.
    std::function<bool(const slot::Window&)> lossWith(int fresh) {
        return [this, fresh](const slot::Window& w) {
            const int harvest = machine().m_bonusSymbol;
            slot::Window boxed = w;
            for (const slot::Cell cell : machine().m_fixedCells) boxed[cell] = harvest;
            const auto added =
                w.find(harvest).size() -
                std::ranges::count_if(machine().m_fixedCells, [&](slot::Cell c) { return w[c] == harvest; });
            return w.count(SuperSeed) == 0 && w.count(Airplane) == 0 &&
                   std::ssize(w.find(harvest)) >= fresh && static_cast<int>(added) == fresh &&
                   linesOf(boxed) == 0;
        };
    }
    std::vector<slot::SpinTrace> freeSpinTraces() const {
        std::vector<slot::SpinTrace> spins;
        for (const slot::SpinTrace& trace : traces) {
            if (trace.mode != slot::Room::kBaseGame) spins.push_back(trace);
        }
        return spins;
    }
};

TEST_F(FarmMachine, OpensAndItsPayTableTurns) {
    screenshot("farm-rest");
    // The bets in the list are set smaller than the machines' usual.
    int texts = 0;
    for (const auto& child : machine().m_BetList->Item(0)->children()) {
        const auto* text = dynamic_cast<const CVMText*>(child.get());
        if (!text) continue;
        ++texts;
        EXPECT_FLOAT_EQ(text->label()->fontSize(), 29);
    }
    EXPECT_EQ(texts, 1);
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_THAT(pages[1], testing::Contains("5 - JackPot"));
    EXPECT_THAT(pages[1], testing::Contains("2 - 600"));  // two jackpots, 3 line bets of 200
}

// The console's controls stand at their own points: the bet area, the pay table's button (a point right of
// the screen's middle) and the auto and spin buttons by their lower left corners, the bet texts, the free
// spins' panel and caption, the bet list's first entry, the win counter's digits on 100, 23 right of the
// screen's middle; the free spins' figure 21 in on its panel, 33 once
// fewer than two are shown.
TEST_F(FarmMachine, TheConsolesControlsStandAtTheirPoints) {
    CFarm& farm = machine();
    const CSlotFreeSpin& panel = *farm.m_FreeSpinPanel;
    const auto figure = [&] { return CWinPlate::digitsOf(*panel.m_Number).center(); };
    farm.m_FreeSpinLeft = 10;
    farm.OnChangeBgToBonus();
    screenshot("farm-free-spins-console");
    test::expectPlaced({
        {"bet area", test::cornerOf(*farm.m_BetTouchArea), {19, 2}},
        {"line bet", farm.m_LineBetText->position(), {90, 25}},
        {"total bet", farm.m_TotalBetText->position(), {230, 25}},
        {"pay table", test::cornerOf(*farm.m_PayTableButton), {406, 0}},
        {"auto", test::cornerOf(*farm.m_AutoButton), {660, 0}},
        {"spin", test::cornerOf(*farm.m_SpinButton), {805, 0}},
        {"free spins", panel.position(), {790, 41}},
        {"free spins' caption", panel.m_Caption->position(), {142, 44}},
        {"bet list", farm.m_BetList->position(), {143, 180}},
        {"reels' back", test::cornerOf(*farm.m_BgBack), {0, 0}},
        {"frame", test::cornerOf(*farm.m_BgFront), {0, 0}},
    });
    farm.m_WinCounter->MakeMoneySprite(123'450);
    const engine::Rect digits = CWinPlate::digitsOf(*farm.m_WinCounter);
    test::expectPlaced({{"win counter", {digits.center().x, digits.y}, {slot::kScreen.width / 2 + 23, 100}}},
                       1);
    EXPECT_NEAR(figure().x, 21, 1);
    farm.m_airplaneFlying = true;
    farm.m_FreeSpinLeft = 2;
    farm.OnAirplaneDone();
    EXPECT_NEAR(figure().x, 33, 1);
    screenshot("farm-free-spins-console-few");
}

TEST_F(FarmMachine, PaysItsLinesFromTheLeft) {
    const struct {
        const char* what;
        std::function<bool(const slot::Window&)> wanted;
    } windows[]{
        {"two jackpots",
         [](const slot::Window& w) {
             return cropWindow(w) && w[0][1] == Jackpot && w[1][1] == Jackpot && w[2][1] != Jackpot;
         }},
        {"a corn pair and nothing else",
         [](const slot::Window& w) {
             return cropWindow(w) && w[0][0] == Corn && w[1][0] == Corn && linesOf(w) == 0;
         }},
        {"a turnip pair",
         [](const slot::Window& w) {
             return cropWindow(w) && w[0][2] == Turnip && w[1][2] == Turnip && w[2][2] != Turnip;
         }},
        {"three lines or more", [](const slot::Window& w) { return cropWindow(w) && linesOf(w) >= 25; }},
    };
    for (const auto& window : windows) {
        forceWhere(window.wanted, kRows);
        const Money paid = spin();
        ASSERT_FALSE(traces.empty());
        const slot::SpinTrace& trace = traces.back();
        EXPECT_TRUE(window.wanted(trace.window)) << window.what;
        EXPECT_EQ(trace.lineWin, linesOf(trace.window) * machine().m_LineBet) << window.what;
        EXPECT_EQ(paid, trace.lineWin) << window.what;
        EXPECT_EQ(machine().m_WinLines.empty(), trace.lineWin == 0) << window.what;
        for (int line = 0; line < kLines; ++line) {
            EXPECT_EQ(machine().m_pLineNumHit[line]->isVisible(),
                      std::ranges::count(machine().m_WinLines, line) > 0)
                << window.what << " line " << line + 1;
        }
    }
    screenshot("farm-line-win");
}

TEST_F(FarmMachine, ASuperSeedTurnsIntoItsCropAndTheTruckCountsItsMultiplierOnce) {
    forceWhere(seedPays, kRows);
    startSpin();
    EXPECT_FALSE(machine().RunReel());  // a spin while one runs is refused
    playUntil([&] { return machine().m_StepsLeft == 0; });
    ASSERT_FALSE(machine().m_seedCells.empty());
    for (const slot::Cell cell : machine().m_seedCells) {
        EXPECT_THAT(machine().m_cellMultiply[cell.reel][cell.row], testing::AnyOf(2, 4, 6, 10));
        EXPECT_TRUE(isCrop(machine().m_Window[cell]));
    }
    const CellMultipliers cells = machine().m_cellMultiply;
    ASSERT_EQ(traces.size(), 1);
    const slot::Window played = traces[0].window;
    EXPECT_LT(played.count(SuperSeed), machine().StripWindow().count(SuperSeed));
    const Money bet = machine().m_LineBet;
    const Money whole = (linesOf(played) + extraOf(played, cells)) * bet;
    EXPECT_EQ(traces[0].lineWin, whole);
    EXPECT_EQ(machine().m_LastWin, whole);
    wait(1.5f);
    screenshot("farm-super-seed");
    if (machine().m_lineEffectCount > 0) {
        playUntil([&] { return machine().m_pendingMultiplyWin > 0 || machine().m_lineEffectCount == 0; });
        screenshot("farm-truck");
        // Until the count-up is over, no spin starts.
        EXPECT_FALSE(machine().RunReel());
    }
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, whole);
    EXPECT_EQ(featureCount("super_seed"), 1);
    EXPECT_EQ(featureCount("line_multiplier"), whole > linesOf(played) * bet ? 1 : 0);
    // The next spin stops the changed seeds, whose crops' pictures go with what nothing shows any more.
    const std::string unused = "common/loading/gameloading/loading_farm_bw.png";
    ASSERT_TRUE(engine::TextureCache::instance().load(unused));
    startSpin();
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    playOut();
}

// A seed on reel 2 of the line that it pays, whose multiplier therefore counts.
bool seedMultiplies(const slot::Window& w) {
    if (!seedPays(w)) return false;
    slot::Window changed = w;
    const auto cells = changeSuperSeeds(changed);
    return std::ranges::any_of(cells, [](slot::Cell c) { return c.reel == 1; });
}

// The won lines, their numbers and the trucks' roads were set together for reels from (100, 83), the numbers
// where their lines end. Our reels stand 7 higher, and the numbers' pictures went with them: the lines and
// the roads go too, so that each number stands where its line ends and the lines cross our cells as they
// crossed those.
TEST_F(FarmMachine, TheWonLinesAndTheTrucksGoWithTheReels) {
    const engine::Vec2 shift = machine().m_Layout.window.origin() - engine::Vec2{100, 83};
    ASSERT_EQ(shift, (engine::Vec2{0, 7}));
    for (int line = 0; line < kLines; ++line) {
        const slot::LinePath& path = machine().m_WinLineDrawer->path(line);
        for (int point = 0; point < std::ssize(path); ++point)
            EXPECT_EQ(path[point], farm::kWinLinePaths[line][point] + shift) << "line " << line + 1;
        const CFarmLineEffect& truck = *machine().m_pLineEffect[line];
        EXPECT_EQ(truck.convertToWorldSpace(farm::kTruckPaths[line].front()),
                  farm::kTruckPaths[line].front() + shift)
            << "line " << line + 1;
    }
    for (int line = 0; line < kLines; ++line) machine().DrawBettingLine(line);
    screenshot("farm-all-lines");
}

// A truck whose turn comes later stands at the start of its line until then.
TEST_F(FarmMachine, ATruckWaitsForItsTurnAtTheStartOfItsLine) {
    CFarmLineEffect& truck = *machine().m_pLineEffect[0];
    truck.SetLine({0, 2, 0, 0, 0}, 600);
    truck.setVisible(true);
    truck.StartEffect();
    const engine::Vec2 start = truck.m_Traveller->position();
    step(30);
    screenshot("farm-truck-waiting");
    EXPECT_TRUE(truck.m_Traveller->isVisible());
    EXPECT_EQ(truck.m_Traveller->position(), start);
    step(12);
    EXPECT_GT(truck.m_Traveller->position().x, start.x);
}

// A truck that arrives with a load hides the win until the count shows it again; one without a load leaves
// it.
TEST_F(FarmMachine, ATruckArrivingWithItsLoadHidesTheWinUntilTheCount) {
    CFarm& m = machine();
    m.DisplayWinMoney(100);
    m.m_lineEffectCount = 2;
    m.OnEndLineEffect(m.m_pLineEffect[1]);
    EXPECT_TRUE(m.m_WinCounter->isVisible());
    m.m_lineMultiplyWin[0] = 50;
    m.OnEndLineEffect(m.m_pLineEffect[0]);
    EXPECT_FALSE(m.m_WinCounter->isVisible());
    EXPECT_EQ(m.m_pendingMultiplyWin, 50);
    EXPECT_EQ(m.m_lineEffectCount, 0);
}

// The truck's count stands on the red badge at its back, not over the truck or beside the badge.
TEST_F(FarmMachine, ATrucksCountStandsOnItsBadge) {
    CFarmLineEffect& truck = *machine().m_pLineEffect[0];
    truck.m_pSum->MakeMoneySprite(6);
    const engine::Sprite& picture = *truck.m_pTruck;
    ASSERT_NE(picture.texture(), nullptr);
    const auto bytes = engine::Files::instance().readAsset(picture.texture()->path());
    const std::optional<engine::Image> pixels = bytes ? engine::Image::decode(*bytes) : std::nullopt;
    ASSERT_TRUE(pixels);
    // Both stand on the truck's traveller, the picture unscaled.
    const engine::Rect digits = CWinPlate::digitsOf(*truck.m_pSum);
    ASSERT_FALSE(digits.isEmpty());
    const engine::Rect box = picture.boundingBox();
    const engine::Rect shown = picture.textureRect();
    const double scale = shown.width / box.width;
    const engine::Color4 under =
        pixels->at(static_cast<int>(shown.x + (digits.center().x - box.x) * scale),
                   static_cast<int>(shown.maxY() - (digits.center().y - box.y) * scale));
    EXPECT_GT(under.a, 200);
    EXPECT_GT(under.r, 150);
    EXPECT_LT(under.g, 90) << "the badge's red, under the digits";
}

// What the trucks bring is counted onto the win a step a frame, and once it is in the balance a tap spins
// again only a second later, a popup's time included.
TEST_F(FarmMachine, TheTrucksLoadIsCountedAStepAFrameAndATapWaitsASecondAfterIt) {
    forceWhere(seedMultiplies, kRows);
    startSpin();
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTrace& spin = finished[0];
    const std::vector<int> counts = soundFrames(spin, "coinspin.mp3");
    ASSERT_GE(counts.size(), 2u);
    // Each truck's load from its arrival on, a step a frame.
    EXPECT_EQ(counts[1] - counts[0], 1);
    int steps = 0;
    for (std::size_t i = 1; i < counts.size(); ++i) steps += counts[i] - counts[i - 1] == 1;
    EXPECT_GE(steps * 10, std::ssize(counts) * 9);
    ASSERT_TRUE(spin.at.credited && spin.at.free);
    EXPECT_EQ(*spin.at.free - *spin.at.credited, 61) << "more than a second after the credit";
    // A popup opened at the credit takes its frames from that second.
    forceWhere(seedMultiplies, kRows);
    startSpin();
    const Money coins = user().m_Coin;
    playUntil([&] { return user().m_Coin != coins; });
    playUnderAPopup([&] { wait(2); });
    EXPECT_LE(framesUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; }), 1);
    playOut();
    expectBooksAgree();
}

// Leaving while the seed turns, or while the trucks drive, pays the whole win once.
// A popup opened as the reels rest does not hold the super seed's second: its lines and trucks are shown
// beneath it. The trucks' count is the frame's work, which waits for the popup to close.
TEST_F(FarmMachine, ASuperSeedChangesUnderAPopupAndItsCountWaits) {
    forceWhere(seedMultiplies, kRows);
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    ASSERT_TRUE(machine().m_isSuperSeed);
    playUnderAPopup([&] {
        wait(1.1f);
        EXPECT_EQ(featureCount("line_multiplier"), 1);
        EXPECT_EQ(machine().m_countedWin, machine().m_award);
    });
    playOut();
    expectBooksAgree();
}

TEST_F(FarmMachine, LeavingWhileASuperSeedChangesLosesNoChip) { leaveDuringTheShow(false); }
TEST_F(FarmMachine, LeavingWhileATruckDrivesLosesNoChip) { leaveDuringTheShow(true); }

TEST_F(FarmMachine, FourScattersStartTheHarvestAndItsBoxesStay) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
    startSpin();
    // The buttons stand out of use through the scatters' celebration and the intro; the counter takes their
    // place only with the harvest's screen.
    playUntil([&] { return machine().m_enterFreeSpinPending == 1; });
    const auto buttonsStandIdle = [&] {
        const CFarm& m = machine();
        return m.m_SpinButton->isVisible() && !m.m_SpinButton->isEnabled() && m.m_AutoButton->isVisible() &&
               !m.m_AutoButton->isEnabled() && !m.m_FreeSpinPanel->isVisible();
    };
    EXPECT_TRUE(buttonsStandIdle());
    playUntil([&] { return machine().m_pHarvestTime->isVisible(); });
    EXPECT_TRUE(buttonsStandIdle());
    wait(1);
    screenshot("farm-harvest-intro");
    EXPECT_TRUE(buttonsStandIdle());
    ASSERT_NE(machine().m_pHarvestTime->node(), nullptr);
    EXPECT_EQ(machine().m_pHarvestTime->node()->runningTimeline(), "bonus_in");
    playUntil([&] { return machine().m_pCurBonusSpin != nullptr; });
    EXPECT_FALSE(machine().m_SpinButton->isVisible() || machine().m_AutoButton->isVisible());
    EXPECT_TRUE(machine().m_FreeSpinPanel->isVisible());
    wait(0.5f);
    screenshot("farm-centre-box");
    enterHarvest();
    EXPECT_EQ(account().won, traces.at(0).lineWin);  // the trigger's own win is paid before the free spins
    const int harvest = machine().m_bonusSymbol;
    EXPECT_GE(harvest, Pumpkin);
    EXPECT_LE(harvest, GreenBean);
    EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpinsForFour);
    EXPECT_EQ(machine().m_fixedCells, std::vector<slot::Cell>{kCentre});
    // The harvest's counter stands at ten line bets, whatever the free spins win.
    const Money harvestTotal = CFarm::kHarvestLineBets * machine().m_LineBet;
    EXPECT_TRUE(machine().m_pFreeSpinCounter->isVisible());
    EXPECT_EQ(machine().m_pFreeSpinCounter->value(), harvestTotal);
    playUntil([&] { return freeSpinTraces().size() == 1; });
    wait(1);
    screenshot("farm-free-spin");
    EXPECT_EQ(machine().m_pFreeSpinCounter->value(), harvestTotal);
    playUntil([&] { return machine().m_bonusEnding; });
    wait(0.5f);
    screenshot("farm-harvest-over");
    const std::vector<Money> withTheBanner = amountsShown();
    playOut();
    screenshot("farm-after-harvest");
    expectBooksAgree();
    Money traced = 0;
    for (const slot::SpinTrace& trace : traces) traced += trace.lineWin;
    EXPECT_EQ(account().won, traced);
    const auto spins = freeSpinTraces();
    EXPECT_EQ(spins.size(), kFreeSpinsForFour);
    Money harvested = 0;
    for (const slot::SpinTrace& spin : spins) harvested += spin.lineWin;
    ASSERT_GT(harvested, 0);
    EXPECT_THAT(withTheBanner, testing::Contains(harvested)) << "the harvest's close shows what it paid";
    EXPECT_TRUE(showsAmount(harvested)) << "and so does the win field after it";
    for (const slot::SpinTrace& spin : spins) {
        EXPECT_TRUE(isCrop(spin.window[kCentre])) << spin.window[kCentre];
        EXPECT_LE(spin.window[kCentre], harvest);
        EXPECT_EQ(spin.window.count(SuperSeed), 0);
    }
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_TRUE(machine().m_Held.empty());
    EXPECT_TRUE(machine().m_bonusSpins.empty());
    EXPECT_EQ(featureCount("free_spins"), 1);
    spin();
    expectBooksAgree();
}

// The scatters' celebration and the intro stop the symbols' play but leave their shade: after a trigger that
// also won a line, the symbols off the line stay dimmed, and those on it stand still.
TEST_F(FarmMachine, TheHarvestsWayInStopsTheSymbolsAndKeepsTheirShade) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold && linesOf(w) > 0; },
               kRows);
    startSpin();
    playUntil([&] { return machine().m_enterFreeSpinPending == 1; });
    const std::vector<slot::Cell> scatters = machine().m_Window.find(Scatter);
    const auto expectStillAndShaded = [&](const char* when) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const slot::Cell cell{reel, row};
                const auto* icon = static_cast<const CFarmSlotIcon*>(machine().IconAt(cell));
                ASSERT_NE(icon, nullptr);
                EXPECT_FALSE(icon->m_isPlaying) << when << " " << reel << "," << row;
                EXPECT_EQ(icon->opacity(), machine().IsHit(cell) ? CFarm::kOpaque : CFarm::kDimmed)
                    << when << " " << reel << "," << row;
            }
        }
    };
    framesUntil([&] { return machine().m_enterFreeSpinPending == 0; });
    expectStillAndShaded("as the scatters celebrate");
    for (const slot::Cell cell : scatters) EXPECT_FALSE(machine().IsHit(cell));
    framesUntil([&] { return machine().m_pHarvestTime->isVisible(); });
    expectStillAndShaded("as the intro plays");
    playOut();
    expectBooksAgree();
}

// The harvest's way in stops the symbols where they stand: a super seed that has turned keeps its crop and
// its badge through the scatters' celebration and the intro.
TEST_F(FarmMachine, ATurnedSuperSeedKeepsItsCropAsTheHarvestBegins) {
    forceWhere(
        [](const slot::Window& w) {
            slot::Window changed = w;
            return w.count(Scatter) == kScatterThreshold && !changeSuperSeeds(changed).empty() &&
                   linesOf(changed) > 0;
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_enterFreeSpinPending == 1; });
    ASSERT_FALSE(machine().m_seedCells.empty());
    const slot::Cell seed = machine().m_seedCells.front();
    const auto* turned = static_cast<const CFarmSlotIcon*>(machine().IconAt(seed));
    ASSERT_NE(turned, nullptr);
    const bool badged = turned->m_multiply >= 2;
    const auto expectTurned = [&](const char* when, bool still) {
        const auto* icon = static_cast<const CFarmSlotIcon*>(machine().IconAt(seed));
        ASSERT_NE(icon, nullptr) << when;
        ASSERT_NE(icon->m_pOverlay, nullptr) << when;
        EXPECT_EQ(icon->frame(), icon->m_pOverlay->frame()) << when;
        EXPECT_EQ(icon->m_pMultiply != nullptr, badged) << when;
        if (still) {
            EXPECT_EQ(icon->runningActionCount(), 0) << when;
        }
    };
    expectTurned("as the reels rest", false);
    framesUntil([&] { return machine().m_enterFreeSpinPending == 0; });
    expectTurned("as the scatters celebrate", true);
    framesUntil([&] { return machine().m_pHarvestTime->isVisible(); });
    expectTurned("as the intro plays", true);
    playOut();
    expectBooksAgree();
}

// The harvest's times run on under a popup once their step has begun: the scatters' celebration gives way to
// the intro, and the banner at its close to the farm as it was.
TEST_F(FarmMachine, TheHarvestsWayInAndOutKeepTheirTimesUnderAPopup) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_enterFreeSpinPending == 1; });
    playUntil([&] { return machine().m_enterFreeSpinPending == 0; });
    playUnderAPopup([&] {
        wait(1.4f);
        EXPECT_TRUE(machine().m_pHarvestTime->isVisible());
    });
    playUntil([&] { return machine().m_bonusEnding; });
    playUnderAPopup([&] {
        wait(1.6f);
        EXPECT_FALSE(machine().m_bonusEnding);
        EXPECT_FALSE(machine().m_FreeSpinMode);
    });
    playOut();
    expectBooksAgree();
}

// The harvest's screen comes on the frame after the intro's notice, and the centre box 0.7 s after the
// screen, a popup open or not.
TEST_F(FarmMachine, TheHarvestsScreenFollowsTheIntrosNoticeOnTheNextFrame) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "under a popup" : "no popup");
        forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
        startSpin();
        playUntil([&] { return machine().m_pHarvestTime->isVisible(); });
        bool told = false;
        engine::Object listener;
        ui::observe(&listener, CFarmHarvestTime::kDoneNotice, [&] { told = true; });
        const auto play = [&](const std::function<void()>& f) { popup ? playUnderAPopup(f) : f(); };
        play([&] {
            framesUntil([&] { return told || machine().m_FreeSpinPanel->isVisible(); });
            EXPECT_TRUE(told);
            EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
            EXPECT_FALSE(machine().m_pHarvestTime->isVisible());
            step();
            EXPECT_TRUE(machine().m_FreeSpinPanel->isVisible());
            EXPECT_EQ(framesUntil([&] { return machine().m_pCurBonusSpin != nullptr; }), 42);
        });
        playOut();
    }
    expectBooksAgree();
}

// Auto-play is off, and its button out of use, from the trigger's settled win until the centre box has
// settled, also where trucks are still to count that win; on through the free spins; and as the player had it
// once the harvest is over.
TEST_F(FarmMachine, AutoPlayWaitsForTheCentreBoxAndComesBackAsItWas) {
    const struct {
        const char* name;
        std::function<bool(const slot::Window&)> window;
    } triggers[]{
        {"four scatters", [](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }},
        {"and a seed whose truck counts",
         [](const slot::Window& w) {
             slot::Window changed = w;
             const auto cells = changeSuperSeeds(changed);
             return !noTrigger(w) && linesOf(changed) > 0 &&
                    std::ranges::any_of(cells, [](slot::Cell c) { return c.reel == 1; });
         }},
    };
    for (const auto& trigger : triggers) {
        for (const bool autoPlay : {false, true}) {
            SCOPED_TRACE(std::string(trigger.name) + (autoPlay ? ", auto-play on" : ", auto-play off"));
            const bool trucks = &trigger != &triggers[0];
            forceWhere(trigger.window, kRows);
            if (autoPlay) {
                tap(machine().m_AutoButton);
            } else {
                startSpin();
            }
            playUntil([&] { return !machine().m_AutoButton->isEnabled(); });
            EXPECT_FALSE(machine().m_IsAuto);
            if (trucks) {
                EXPECT_GT(machine().m_lineEffectCount, 0) << "before the trucks have counted";
            }
            tap(machine().m_AutoButton);
            EXPECT_FALSE(machine().m_IsAuto);
            playUntil([&] { return machine().m_pHarvestTime->isVisible(); });
            EXPECT_FALSE(machine().m_IsAuto);
            enterHarvest();
            EXPECT_TRUE(machine().m_IsAuto);
            playUntil([&] { return !machine().m_FreeSpinMode; });
            EXPECT_EQ(machine().m_IsAuto, autoPlay);
            if (autoPlay) {
                playUntil([&] { return machine().m_StepsLeft > 0; });
                tap(machine().m_AutoButton);
            }
            playOut();
        }
    }
    expectBooksAgree();
}

// The centre box's crop starts the free spins' course on the next frame: the counter, and 0.2 s later the
// spin. That course waits under a popup, and its fifth of a second runs on under one.
TEST_F(FarmMachine, TheFirstFreeSpinComesAFifthOfASecondAfterTheCounterThatWaitsForAPopup) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "a popup as the crop settles" : "no popup");
        forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
        startSpin();
        enterHarvest();
        const int shown = machine().m_FreeSpinPanel->m_FreeSpinCount;
        if (popup) {
            playUnderAPopup([&] {
                wait(0.5f);
                EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, shown);
            });
        }
        EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinPanel->m_FreeSpinCount != shown; }), 1);
        EXPECT_EQ(framesUntil([&] { return machine().m_StepsLeft > 0; }), 12);
        playOut();
    }
}

// A free spin's win through a box plays on the box; the symbol beneath it stays still and dimmed.
TEST_F(FarmMachine, ASymbolUnderABoxIsNeverAHit) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
    startSpin();
    enterHarvest();
    const int crop = machine().m_bonusSymbol;
    forceWhere(
        [crop](const slot::Window& w) {
            return w[0][1] == crop && w[1][1] == crop && w.count(SuperSeed) == 0 &&
                   w.count(Airplane) < kAirplanesToFly;
        },
        kRows);
    playUntil([&] { return machine().m_countedWin > 0 && machine().IsHit(kCentre); });
    const auto* under = static_cast<const CFarmSlotIcon*>(machine().IconAt(kCentre));
    ASSERT_NE(under, nullptr);
    EXPECT_FALSE(under->m_isPlaying);
    EXPECT_EQ(under->opacity(), CFarm::kDimmed);
    wait(0.5f);
    screenshot("farm-box-win");
    playOut();
    expectBooksAgree();
}

// A harvest crop that lands under a box adds no box, but the lines still wait the 0.6 s that a new box is
// shown; with no crop they come at once.
TEST_F(FarmMachine, ACropUnderABoxAddsNoBoxButTheLinesWaitForIt) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
    startSpin();
    enterHarvest();
    const int harvest = machine().m_bonusSymbol;
    const struct {
        bool underTheBox;
        int frames;
    } cases[]{{true, 36}, {false, 0}};
    for (const auto& c : cases) {
        forceWhere(
            [&](const slot::Window& w) {
                return w.count(SuperSeed) == 0 && w.count(Airplane) == 0 &&
                       w.count(harvest) == (c.underTheBox ? 1 : 0) &&
                       (!c.underTheBox || w[kCentre] == harvest);
            },
            kRows);
        framesUntil([&] { return machine().m_StepsLeft > 0; });
        const std::int64_t spinning = machine().m_stopTime;
        const int left = machine().m_FreeSpinLeft;
        framesUntil([&] { return machine().m_stopTime != spinning; });  // the reels' stop
        EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinLeft != left; }), c.frames) << c.underTheBox;
        EXPECT_EQ(machine().m_bonusSpins.size(), 1u);
    }
    playOut();
    expectBooksAgree();
}

TEST_F(FarmMachine, FiveScattersGiveSevenFreeSpins) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == 5; }, kRows);
    startSpin();
    enterHarvest();
    EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpinsForMore);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(freeSpinTraces().size(), kFreeSpinsForMore);
}

TEST_F(FarmMachine, ASuperSeedInFreeSpinsBecomesABoxWithAMultiplier) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
    forceWhere([](const slot::Window& w) { return w.count(SuperSeed) == 1 && w[kCentre] != SuperSeed; },
               kRows);
    startSpin();
    enterHarvest();
    const int harvest = machine().m_bonusSymbol;
    playUntil([&] { return freeSpinTraces().size() == 1; });
    const slot::Cell seed = machine().StripWindow().find(SuperSeed).at(0);
    const auto& boxes = machine().m_bonusSpins;
    const auto found = std::ranges::find_if(boxes, [&](const CFarmBonusSpin* box) {
        return slot::Cell{box->m_reel, box->m_row} == seed;
    });
    ASSERT_NE(found, boxes.end());
    const CFarmBonusSpin* box = *found;
    EXPECT_THAT(box->m_multiply, testing::AnyOf(2, 4, 6, 10));
    EXPECT_EQ(machine().m_cellMultiply[seed.reel][seed.row], box->m_multiply);
    EXPECT_EQ(freeSpinTraces()[0].window[seed], harvest);
    const slot::Window played = freeSpinTraces()[0].window;
    EXPECT_EQ(machine().m_LastWin,
              (linesOf(played) + extraOf(played, machine().m_cellMultiply)) * machine().m_LineBet);
    EXPECT_EQ(freeSpinTraces()[0].lineWin, machine().m_LastWin);
    wait(1.5f);
    screenshot("farm-seed-box");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("seed_box"), 1);
}

TEST_F(FarmMachine, TwoAirplanesUpgradeEveryBoxByOneCrop) {
    enterHarvestWhereTheAirplaneComes();
    const int harvest = machine().m_bonusSymbol;
    playUntil([&] { return machine().m_airplaneFlying; });
    playUntil([&] { return machine().m_pAirplane->isVisible(); });
    wait(0.5f);
    screenshot("farm-airplane");
    ASSERT_NE(machine().m_pAirplane->node(), nullptr);
    EXPECT_EQ(machine().m_pAirplane->node()->runningTimeline(), "airplane");
    playUntil([&] { return !machine().m_airplaneFlying; });
    EXPECT_EQ(machine().m_bonusSymbol, harvest - 1);
    wait(0.6f);
    for (const CFarmBonusSpin* box : machine().m_bonusSpins) EXPECT_EQ(box->m_index, harvest - 1);
    screenshot("farm-upgraded");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("airplane"), 1);
    const auto spins = freeSpinTraces();
    ASSERT_GE(spins.size(), 2);
    EXPECT_EQ(spins[1].window[kCentre], harvest - 1);
}

// The airplane's call, its flight and the second after it are its own times: under a popup opened as the
// airplanes start to play, the smog upgrades the boxes, and the next free spin comes as the popup closes.
TEST_F(FarmMachine, TheAirplaneFliesAndTheNextSpinWaitsOnlyForThePopup) {
    enterHarvestWhereTheAirplaneComes();
    const int harvest = machine().m_bonusSymbol;
    playUntil([&] { return machine().m_airplaneFlying; });
    playUnderAPopup([&] {
        wait(1.2f);
        EXPECT_FALSE(machine().m_pAirplane->isVisible()) << "the call lasts 1.3 s";
        wait(0.2f);
        EXPECT_TRUE(machine().m_pAirplane->isVisible());
        playUntil([&] { return !machine().m_airplaneFlying; });
        EXPECT_EQ(machine().m_bonusSymbol, harvest - 1);
        wait(1.5f);
        EXPECT_EQ(machine().m_StepsLeft, 0) << "no spin starts under the popup";
    });
    EXPECT_LE(framesUntil([&] { return machine().m_StepsLeft > 0; }), 2);
    playOut();
    expectBooksAgree();
}

// The counter shows the spins left 0.2 s before the next free spin, 1.0 s after the airplane: the spin starts
// on the frame that time ends.
TEST_F(FarmMachine, TheNextFreeSpinStartsAsTheCountersTimeEnds) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
    forceWhere([](const slot::Window& w) { return w.count(Airplane) == 0 && w.count(SuperSeed) == 0; },
               kRows);
    startSpin();
    enterHarvest();
    EXPECT_EQ(framesFromTheCounterToTheNextSpin(), 12);
    playOut();
}

// The airplane's notice brings the counter; the next free spin comes a second later, the notice's frame
// counted as the first of it.
TEST_F(FarmMachine, TheAirplanesNoticeBringsTheCounterAndTheNextFreeSpinASecondLater) {
    enterHarvestWhereTheAirplaneComes();
    playUntil([&] { return machine().m_airplaneFlying; });
    bool told = false;
    engine::Object listener;
    ui::observe(&listener, CFarmAirplane::kDoneNotice, [&] { told = true; });
    const int shown = machine().m_FreeSpinPanel->m_FreeSpinCount;
    framesUntil([&] { return told || machine().m_FreeSpinPanel->m_FreeSpinCount != shown; });
    EXPECT_TRUE(told);
    EXPECT_NE(machine().m_FreeSpinPanel->m_FreeSpinCount, shown);
    EXPECT_FALSE(machine().m_airplaneFlying);
    EXPECT_EQ(framesUntil([&] { return machine().m_StepsLeft > 0; }), 59);
    playOut();
    expectBooksAgree();
}

// Without multipliers a big win is credited as it stands: no popup. Only the free spins' boxes make one.
TEST_F(FarmMachine, ABigWinWithoutMultipliersOpensNoPopup) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == 5; }, kRows);
    startSpin();
    enterHarvest();
    const Money bigWin = 11 * kLines * machine().m_LineBet;
    const int harvest = machine().m_bonusSymbol;
    // Every free spin brings boxes, and none with a multiplier, until lines of boxes pay a big win.
    for (int spin = 0; spin < kFreeSpinsForMore; ++spin) {
        forceWhere(
            [&](const slot::Window& w) {
                const auto& boxes = machine().m_fixedCells;
                const auto fresh = std::ranges::count_if(w.find(harvest), [&](slot::Cell cell) {
                    return std::ranges::find(boxes, cell) == boxes.end();
                });
                return w.count(SuperSeed) == 0 && fresh >= 3;
            },
            kRows, false);
    }
    playOut();
    expectBooksAgree();
    const auto spins = freeSpinTraces();
    EXPECT_TRUE(std::ranges::any_of(spins, [&](const slot::SpinTrace& t) { return t.lineWin > bigWin; }));
    EXPECT_EQ(featureCount("big_win"), 0);
}

// Auto-play's pause after the reels stop follows what the spin showed: 0.7 s after a loss, 2 s after a win.
TEST_F(FarmMachine, AutoPlayPausesAsLongAsTheSpinsShowNeeds) {
    forceWhere([](const slot::Window& w) { return cropWindow(w) && linesOf(w) == 0; }, kRows);
    forceWhere([](const slot::Window& w) { return cropWindow(w) && linesOf(w) > 0; }, kRows);
    const std::vector<int> pauses = autoPlayPauses(2);
    constexpr int kFrame = 1000 / engine::kFramesPerSecond;
    EXPECT_THAT(pauses, testing::ElementsAre(
                            testing::AllOf(testing::Ge(700 - 5 * kFrame), testing::Le(700 + 5 * kFrame)),
                            testing::AllOf(testing::Ge(2000 - 5 * kFrame), testing::Le(2000 + 5 * kFrame))));
}

// The free spins' pace: 0.7 s from a losing stop to the next free spin, 0.8 s when new boxes were shown
// first.
TEST_F(FarmMachine, FreeSpinsFollowOneAnotherAsTheirStopTimeSays) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
    startSpin();
    enterHarvest();
    forceWhere(lossWith(0), kRows);
    forceWhere(lossWith(1), kRows);
    forceWhere(lossWith(0), kRows);
    // The first is the wait for the first free spin.
    std::vector<int> pauses = autoPlayPauses(3);
    pauses.erase(pauses.begin());
    constexpr int kFrame = 1000 / engine::kFramesPerSecond;
    EXPECT_THAT(pauses, testing::ElementsAre(
                            testing::AllOf(testing::Ge(700 - 5 * kFrame), testing::Le(700 + 5 * kFrame)),
                            testing::AllOf(testing::Ge(800 - 5 * kFrame), testing::Le(800 + 5 * kFrame))));
    playOut();
    expectBooksAgree();
}

// After the last free spin the harvest ends two seconds later than a next free spin would come, whether or
// not that spin brought new boxes.
TEST_F(FarmMachine, TheLastFreeSpinWaitsTwoSecondsLongerBeforeTheHarvestEnds) {
    for (const int fresh : {0, 1}) {
        forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
        startSpin();
        enterHarvest();
        for (int spin = 1; spin < kFreeSpinsForFour; ++spin) forceWhere(lossWith(0), kRows);
        forceWhere(lossWith(fresh), kRows);
        playUntil([&] { return machine().m_FreeSpinLeft == 1 && machine().m_StepsLeft > 0; });
        playUntil([&] { return machine().m_StepsLeft == 0; });
        const int frames = framesUntil([&] { return machine().m_bonusEnding; });
        // A loss's next free spin comes 0.5 s on, before its counter's 0.2 s; one with a new box shows it
        // 0.6 s first and its lines right after.
        const int expected = (fresh == 0 ? 2500 : 2000) * engine::kFramesPerSecond / 1000;
        EXPECT_NEAR(frames, expected, 5) << fresh << " new boxes";
        playOut();
        expectBooksAgree();
    }
}

// The controls, out of use through the harvest, come back with the frame's check of them, the first more than
// a fifth of a second after the harvest's end: a tap before then starts nothing.
TEST_F(FarmMachine, TheControlsComeBackAFifthOfASecondAfterTheHarvest) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == kScatterThreshold; }, kRows);
    startSpin();
    enterHarvest();
    playUntil([&] { return machine().m_bonusEnding; });
    framesUntil([&] { return !machine().m_FreeSpinMode; });
    const auto frame = [] { return engine::Director::instance().frameCount(); };
    const auto ended = frame();
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    tap(machine().m_AutoButton);
    tap(machine().m_SpinButton);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_EQ(machine().m_StepsLeft, 0) << "a tap as the harvest ends starts nothing";
    framesUntil([&] { return machine().m_SpinButton->isEnabled(); });
    EXPECT_EQ(frame() - ended, 13);
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
    tap(machine().m_SpinButton);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();
    expectBooksAgree();
}

// A box, and a scatter's glow, stand on their cell from the reel area's corner, a reel's step apart but the
// last reel 2 points further right.
TEST_F(FarmMachine, BoxesAndGlowsStandOnTheirCells) {
    CFarm& m = machine();
    m.m_Window = slot::Window::fromRows({{Scatter, Corn, Onion, Potato, Scatter},
                                         {Corn, Scatter, Onion, Scatter, Potato},
                                         {Onion, Potato, Corn, Onion, Corn}});
    const struct {
        slot::Cell cell;
        engine::Vec2 at;
    } cells[]{{{0, 2}, {0, 304}}, {{1, 1}, {152, 152}}, {{3, 1}, {456, 152}}, {{4, 2}, {610, 304}}};
    for (const auto& [cell, at] : cells) {
        m.EnableScatterEffect(cell.reel, kScatterThreshold);
        EXPECT_EQ(m.m_scatterIcons[cell.reel]->position(), at) << "glow on reel " << cell.reel + 1;
        m.addBonusGame(Corn, cell.reel, cell.row, false);
        EXPECT_EQ(m.m_bonusSpins.back()->position(), at) << "box on reel " << cell.reel + 1;
    }
}

TEST_F(FarmMachine, AScatterGlowsOnlyWhileFourCanStillCome) {
    machine().m_Window = slot::Window::fromRows({{Scatter, Corn, Onion, Potato, Pumpkin},
                                                 {Corn, Scatter, Onion, Scatter, Potato},
                                                 {Berry, Potato, Pumpkin, Corn, Onion}});
    const struct {
        int reel, scatters;
        bool glows;
    } cases[]{{0, 1, true}, {1, 2, true}, {3, 2, false}, {3, 3, true}};
    for (const auto& c : cases) {
        machine().ClearScatterEffect(false);
        machine().EnableScatterEffect(c.reel, c.scatters);
        EXPECT_EQ(machine().m_scatterEffects.size(), c.glows ? 1u : 0u) << c.reel << " " << c.scatters;
        EXPECT_EQ(machine().m_scatterIcons[c.reel]->isVisible(), c.glows) << c.reel;
    }
}

// A scatter on the first reel glows 0.2 s (12 frames) after the reel's last step, a popup opened then
// or not.
TEST_F(FarmMachine, AScatterGlowsAFifthOfASecondAfterItsReelLandsUnderAPopupToo) {
    for (const bool beneathAPopup : {false, true}) {
        forceWhere([](const slot::Window& w) { return cropWindow(w) && w.count(Scatter, 1) == 1; }, kRows);
        startSpin();
        // Frame by frame, so as to stand in the very frame of the reel's last step.
        framesUntil([&] { return !machine().IsReelRunning(0); });
        const int frames =
            framesUntil([&] { return machine().m_scatterIcons[0]->isVisible(); }, beneathAPopup);
        EXPECT_EQ(frames, 12) << beneathAPopup;
        playOut();
    }
}

// The last reel's glow falls due a fifth of a second after it lands, and so may fall in the next spin: that
// spin's reels are not the ones it counts, and it stays dark.
TEST_F(FarmMachine, AGlowDueFromTheLastSpinReadsNothingOfTheNext) {
    forceWhere([](const slot::Window& w) { return cropWindow(w) && w.count(Scatter) == 0; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_MovingReelCount == 0; });
    ASSERT_LT(framesUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; }), 10)
        << "the glow falls due after the next spin has started";
    forceWhere(cropWindow, kRows);
    startSpin();
    // Beneath a popup the reels stand, and the window stays as this one: four scatters, one on the last reel.
    playUnderAPopup([&] {
        machine().m_Window = slot::Window::fromRows({{Scatter, Corn, Onion, Potato, Scatter},
                                                     {Corn, Scatter, Onion, Scatter, Potato},
                                                     {Berry, Potato, Pumpkin, Corn, Onion}});
        wait(0.5f);
    });
    EXPECT_FALSE(machine().m_scatterIcons[kReels - 1]->isVisible());
    EXPECT_TRUE(machine().m_scatterEffects.empty());
    playOut();
}

// Each reel's stop sounds as its bounce is readied, four steps before it stands: its last three steps and
// its 16 frames of bounce before it is at rest.
TEST_F(FarmMachine, EachReelSoundsItsStopFourStepsBeforeItStands) {
    forceWhere(cropWindow, kRows);
    startSpin();
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    const std::vector<int> stops = soundFrames(finished[0], "spin_stop.mp3");
    ASSERT_EQ(stops.size(), std::size_t{kReels});
    for (int reel = 0; reel < kReels - 1; ++reel) {
        ASSERT_TRUE(finished[0].at.reels[reel]);
        EXPECT_EQ(*finished[0].at.reels[reel] - stops[reel], 3 * 3 + 16) << reel;
    }
}

// With auto-play off a plain win stays on show until 1.2 times the time since its stop time, a second after
// the show, exceeds auto-play's 1.5 s: 2.25 s in all.
TEST_F(FarmMachine, AnIdleMachineShowsItsLastWinForTwoAndAQuarterSeconds) {
    forceWhere([](const slot::Window& w) { return cropWindow(w) && linesOf(w) > 0; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_WinCounter->isVisible(); });
    int shown = 0;
    for (; machine().m_WinCounter->isVisible() && shown < 600; ++shown) step();
    EXPECT_NEAR(shown, 135, 2);
    expectBooksAgree();
}

// A glowing scatter fades with the other losers while a win shows.
TEST_F(FarmMachine, AGlowingScatterFadesUnderAWin) {
    forceWhere(
        [](const slot::Window& w) {
            return cropWindow(w) && linesOf(w) > 0 && w.countOnReel(Scatter, 0) > 0;
        },
        kRows);
    startSpin();
    playUntil([&] { return !machine().m_WinLines.empty(); });
    screenshot("farm-glow-under-a-win");
    playOut();
    ASSERT_EQ(machine().m_scatterEffects.size(), 1u);
    EXPECT_TRUE(machine().m_scatterEffects[0]->isVisible());
    EXPECT_EQ(machine().m_scatterEffects[0]->opacity(), CFarm::kDimmed);
    expectBooksAgree();
}

// A multiplier's badge shows as the seed turns, 20 points further left for a 10, and pulses half a second
// later; 1 shows none.
TEST_F(FarmMachine, AMultipliersBadgeShowsAsTheSeedTurnsAndPulsesLater) {
    for (const auto& [multiply, x] : {std::pair{10, 100.0f}, {4, 120.0f}, {1, 0.0f}}) {
        CFarmSlotIcon* icon = machine().m_BoxLayer->addChild(
            CFarmSlotIcon::create(machine().m_Folder, spriteName(SuperSeed), SuperSeed, true));
        icon->Play4(Wheat, multiply);
        wait(0.25f);
        if (multiply < 2) {
            EXPECT_EQ(icon->m_pMultiply, nullptr);
            icon->removeFromParent();
            continue;
        }
        ASSERT_NE(icon->m_pMultiply, nullptr) << multiply;
        EXPECT_TRUE(icon->m_pMultiply->isVisible()) << multiply;
        EXPECT_EQ(icon->m_pMultiply->position(), (engine::Vec2{x, 40})) << multiply;
        EXPECT_EQ(icon->m_pMultiply->runningActionCount(), 0) << multiply;
        wait(0.5f);
        EXPECT_GT(icon->m_pMultiply->runningActionCount(), 0) << multiply;
        icon->removeFromParent();
    }
}

TEST_F(FarmMachine, TheSmogMakesABoxOneCropBetterButNeverBetterThanWheat) {
    const struct {
        int crop, smogs, after;
    } cases[]{{Pumpkin, 1, Strawberry}, {Berry, 2, Wheat}, {Wheat, 1, Wheat}};
    for (const auto& c : cases) {
        CFarmBonusSpin* box =
            machine().m_BoxLayer->addChild(CFarmBonusSpin::create(machine().m_Folder, 1, 1));
        box->SetFirstImage(c.crop, 0);
        box->CreateBox();  // a settled box keeps its crop
        EXPECT_EQ(box->m_index, c.crop);
        for (int smog = 0; smog < c.smogs; ++smog) {
            box->Upgrade();
            wait(0.6f);
        }
        EXPECT_EQ(box->m_index, c.after) << c.crop;
        box->removeFromParent();
    }
}

// The smog's crop comes more than half a second after the last smog (31 frames), once for smogs that
// follow within that wait, and the crop's turn plays a fifth of a second (12 frames) after it.
TEST_F(FarmMachine, ASecondSmogWithinTheWaitRestartsItAndTheCropDropsOnce) {
    CFarmBonusSpin* box = machine().m_BoxLayer->addChild(CFarmBonusSpin::create(machine().m_Folder, 1, 1));
    box->SetFirstImage(Pumpkin, 0);
    step();
    const auto crop = [&]() -> const CFarmSlotIcon* {
        for (const auto& frameNode : box->children())
            for (const auto& holder : frameNode->children())
                for (const auto& child : holder->children())
                    if (const auto* icon = dynamic_cast<const CFarmSlotIcon*>(child.get())) return icon;
        return nullptr;
    };
    box->Upgrade();
    for (int frame = 0; frame < 20; ++frame) step();
    box->Upgrade();
    EXPECT_EQ(framesUntil([&] { return box->m_index != Pumpkin; }), 31);
    EXPECT_EQ(box->m_index, Strawberry);
    EXPECT_EQ(framesUntil([&] { return crop() && crop()->m_pOverlay != nullptr; }), 12);
    wait(1);
    EXPECT_EQ(box->m_index, Strawberry);
    box->removeFromParent();
}

// A box's crop stands over its frame, and the smog's smoke over both.
TEST_F(FarmMachine, ABoxShowsItsCropOverItsFrame) {
    CFarmBonusSpin* box = machine().m_BoxLayer->addChild(CFarmBonusSpin::create(machine().m_Folder, 1, 1));
    const CFarmSlotIcon* crop = box->GetIconSwc(Pumpkin);
    const engine::Node* holder = crop->parent();
    const engine::Node* frameNode = holder->parent();
    const auto otherThan = [](const engine::Node& parent, const engine::Node* node) {
        for (const auto& child : parent.children())
            if (child.get() != node) return child.get();
        return static_cast<engine::Node*>(nullptr);
    };
    const engine::Node* frame = otherThan(*frameNode, holder);
    const engine::Node* smoke = otherThan(*box, frameNode);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(test::drawnOver(*crop, *frame));
    EXPECT_TRUE(test::drawnOver(*smoke, *crop));
    box->removeFromParent();
}

// A box keeps its own clock: under a popup the centre box runs its twelve steps and the smog's half second
// passes.
TEST_F(FarmMachine, ABoxSpinsAndTakesTheSmogUnderAPopup) {
    CFarmBonusSpin* centre = machine().m_BoxLayer->addChild(CFarmBonusSpin::create(machine().m_Folder, 2, 1));
    centre->CreateBox();
    centre->StartRun(12);
    CFarmBonusSpin* box = machine().m_BoxLayer->addChild(CFarmBonusSpin::create(machine().m_Folder, 1, 1));
    box->SetFirstImage(Pumpkin, 0);
    box->Upgrade();
    underAPopup(2, [&] {
        EXPECT_FALSE(centre->m_isRunning);
        EXPECT_EQ(centre->m_index, centre->m_crops.back());
        EXPECT_EQ(box->m_index, Strawberry);
    });
    centre->removeFromParent();
    box->removeFromParent();
}

// A super seed that turns shows the crop alone: its own picture gives way to the crop's, and comes back
// when it stops.
TEST_F(FarmMachine, ASuperSeedThatTurnsShowsNoneOfItsOwnPicture) {
    const engine::Ref<CFarmSlotIcon> seed =
        CFarmSlotIcon::create(machine().m_Folder, spriteName(SuperSeed), SuperSeed, true);
    engine::SpriteFrame* own = seed->frame();
    ASSERT_NE(own, nullptr);
    seed->ChangeImage(GreenBean + CFarmSlotIcon::kOverlayCode);
    ASSERT_NE(seed->m_pOverlay, nullptr);
    EXPECT_EQ(seed->frame(), seed->m_pOverlay->frame());
    EXPECT_NE(seed->frame(), own);
    seed->Stop();
    EXPECT_EQ(seed->frame(), own);
}

TEST_F(FarmMachine, FiveJackpotsWinTheJackpotAndTheMachineGoesOn) {
    forceWindow({{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_IsJackpotWin; });
    screenshot("farm-jackpot");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_EQ(featureCount("jackpot"), 1);
    spin();
    expectBooksAgree();
}

// A big win that the trucks make: the balance shows it a second after its popup opens, and the next
// automatic spin comes 2.5 s after that, unless the popup is still open then.
TEST_F(FarmMachine, TheNextSpinAfterABigWinCountsFromItsPopup) {
    forceWhere(
        [](const slot::Window& w) {
            slot::Window changed = w;
            changeSuperSeeds(changed);
            return seedMultiplies(w) && linesOf(changed) >= 12 * kLines;
        },
        kRows);
    forceWhere(cropWindow, kRows);
    tap(machine().m_AutoButton);
    const auto stepUntil = [this](const std::function<bool()>& done) {
        int frames = 0;
        for (; !done() && frames < 3000; ++frames) step();
        return frames;
    };
    stepUntil([&] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    EXPECT_NEAR(stepUntil([&] { return isCredited(); }), 60, 2);
    // The popup stays 2 s longer.
    step(120);
    ASSERT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    ui::popupManager().top()->ClosePopup();
    playUntil([&] { return machine().m_StepsLeft > 0; });
    tap(machine().m_AutoButton);
    playOut();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_NEAR(*finished[0].at.free - *finished[0].at.credited, 150, 2);
    expectBooksAgree();
}

// Each line is drawn along its own path, alone as among others: its path already stands apart from the lines
// beside it, so it is not moved again, and it reaches its own ends at x 95 and 865, raised with the reels.
TEST_F(FarmMachine, ALineDrawnAloneRunsAlongItsOwnPath) {
    const float raised = machine().m_Layout.window.y - 83;
    for (int line = 0; line < kLines; ++line) {
        std::vector<float> xs, ys;
        for (const engine::Vertex& vertex : machine().m_WinLineDrawer->triangles(line, true)) {
            xs.push_back(vertex.position.x);
            ys.push_back(vertex.position.y);
        }
        std::vector<float> ownXs, ownYs;
        for (const engine::Vec2 point : kWinLinePaths[line]) {
            ownXs.push_back(point.x);
            ownYs.push_back(point.y + raised);
        }
        // The band is the line's width and a pixel of edge to each side.
        EXPECT_NEAR(std::ranges::min(ys), std::ranges::min(ownYs), 4) << "line " << line + 1;
        EXPECT_NEAR(std::ranges::max(ys), std::ranges::max(ownYs), 4) << "line " << line + 1;
        EXPECT_NEAR(std::ranges::min(xs), std::ranges::min(ownXs), 4) << "line " << line + 1;
        EXPECT_NEAR(std::ranges::max(xs), std::ranges::max(ownXs), 4) << "line " << line + 1;
    }
}

// The drawn lines lie under the trucks, and those under the harvest's total and the lines' numbers; the
// airplane and the intro cover those, and the closing banner covers all.
TEST_F(FarmMachine, TheTrucksDriveUnderTheLinesNumbersAndTheHarvestTotal) {
    const CFarm& farm = machine();
    const engine::Node* layer = farm.m_pLineEffect[0]->parent();
    for (const engine::Node* node : std::initializer_list<const engine::Node*>{
             farm.m_WinLineDrawer, farm.m_pLineNumHit[0], farm.m_pFreeSpinCounter, farm.m_pAirplane,
             farm.m_pHarvestTime, farm.m_pBonusOver})
        ASSERT_EQ(node->parent(), layer);
    for (int line = 0; line < kLines; ++line) {
        EXPECT_LT(farm.m_WinLineDrawer->zOrder(), farm.m_pLineEffect[line]->zOrder());
        EXPECT_LT(farm.m_pLineEffect[line]->zOrder(), farm.m_pLineNumHit[line]->zOrder());
        EXPECT_LT(farm.m_pLineEffect[line]->zOrder(), farm.m_pFreeSpinCounter->zOrder());
        EXPECT_LT(farm.m_pLineNumHit[line]->zOrder(), farm.m_pAirplane->zOrder());
    }
    EXPECT_LT(farm.m_pFreeSpinCounter->zOrder(), farm.m_pHarvestTime->zOrder());
    // The harvest's total draws under the lines' numbers.
    const auto drawn = [&](const engine::Node* node) {
        const auto children = layer->children();
        return std::ranges::find(children, node, [](const auto& child) { return child.get(); }) -
               children.begin();
    };
    EXPECT_LE(farm.m_pFreeSpinCounter->zOrder(), farm.m_pLineNumHit[0]->zOrder());
    EXPECT_LT(drawn(farm.m_pFreeSpinCounter), drawn(farm.m_pLineNumHit[0]));
    EXPECT_LT(farm.m_pAirplane->zOrder(), farm.m_pBonusOver->zOrder());
}

}  // namespace
}  // namespace farm

namespace farm {
namespace {

// The airplane and the harvest intro are gone as their timelines end, and say so in that frame.
TEST_F(FarmMachine, TheAirplaneAndTheHarvestIntroLeaveAsTheirTimelinesEnd) {
    CFarmAirplane* airplane = show(engine::make<CFarmAirplane>());
    CFarmHarvestTime* harvest = show(engine::make<CFarmHarvestTime>());
    const struct {
        CAniFileObserver* sprite;
        std::function<void()> start;
        const char* timeline;
    } cases[]{
        {airplane, [&] { airplane->startMove(); }, "airplane"},
        {harvest, [&] { harvest->play(); }, "bonus_in"},
    };
    for (const auto& [sprite, start, timeline] : cases) {
        start();
        ASSERT_NE(sprite->node(), nullptr) << timeline;
        const auto frames = static_cast<int>(std::ceil(sprite->node()->duration(timeline) * 60 - 0.01f));
        EXPECT_EQ(framesUntil([&] { return sprite->hasEnded(); }), frames) << timeline;
        EXPECT_EQ(sprite->node(), nullptr) << timeline;
    }
}

}  // namespace
}  // namespace farm

namespace farm {
namespace {

// The truck drives on its own frames: a popup over the line stills neither it nor its count.
TEST_F(FarmMachine, ATruckDrivesOnUnderAPopup) {
    forceWhere(
        [&](const slot::Window& w) {
            if (!seedPays(w)) return false;
            slot::Window changed = w;
            const auto cells = changeSuperSeeds(changed);
            return std::ranges::any_of(cells, [](slot::Cell c) { return c.reel == 1; });
        },
        kRows);
    startSpin();
    const auto driving = [&]() -> CFarmLineEffect* {
        for (CFarmLineEffect* effect : machine().m_pLineEffect) {
            if (effect && effect->IsTravelling() && effect->m_Traveller->isVisible()) return effect;
        }
        return nullptr;
    };
    playUntil([&] { return driving() != nullptr; });
    CFarmLineEffect* truck = driving();
    const float from = truck->m_Traveller->position().x;
    playUnderAPopup([&] { step(30); });
    EXPECT_GT(truck->m_Traveller->position().x, from + 30 * CFarmLineEffect::kSlowSpeed - 1);
    playOut();
    expectBooksAgree();
}

// The win is told once the truck is past x 400, but not on the frame in which it turns a corner: at the
// framework's pace of 800 / 39 points a frame the truck turns the corner at 395 in its 20th frame, which
// takes it to 405, one frame before it drives on straight.
TEST_F(FarmMachine, ATruckTellsTheWinOnAFrameThatTurnsNoCorner) {
    constexpr std::array<engine::Vec2, 3> kPath{{{0, 0}, {395, 0}, {800, 0}}};
    const engine::Ref<CFarmLineEffect> truck = CFarmLineEffect::create(machine().m_Folder, kPath, 1);
    truck->SetLine({}, 0);
    truck->StartEffect();
    truck->unschedule(&CFarmLineEffect::OnEnterFrame);
    int frame = 0;
    while (!truck->m_moneyPosted && frame < 100) {
        truck->OnEnterFrame();
        ++frame;
    }
    EXPECT_EQ(frame, 21);
    EXPECT_NEAR(truck->m_Traveller->position().x, 405 + 800.0 / CSlotLineEffect::kRunFrames, 1e-3);
}

}  // namespace
}  // namespace farm

namespace farm {
namespace {

// The farm's swipe: from anywhere on the back background, which is the whole screen's, the console too, 6
// points up or down or more and 79 across or less; never while the bet list is open.
TEST_F(FarmMachine, ASwipeAnywhereOnTheBackgroundSpinsWithinItsOwnBounds) {
    const auto swipe = [&](engine::Vec2 from, engine::Vec2 way, bool betListShown = false) {
        machine().ShowBetList(betListShown);
        const engine::Touch touch{.location = from + way, .startLocation = from};
        machine().onTouchBegan({.location = from, .startLocation = from});
        machine().onTouchMoved(touch);
        machine().onTouchEnded(touch);
        const bool spun = machine().IsBusy();
        machine().ShowBetList(false);
        playOut();
        return spun;
    };
    // Beneath the top bar, above the reels; and on the console, above the pay table's button.
    const engine::Vec2 high{480, 570};
    const engine::Vec2 low{480, 60};
    ASSERT_TRUE(machine().m_BgBack->containsWorldPoint(high));
    const struct {
        engine::Vec2 from, way;
        bool betListShown, spins;
    } cases[]{
        {{480, 330}, {0, -5.5f}, false, false},
        {{480, 330}, {0, 6}, false, true},
        {{480, 330}, {79, -40}, false, true},
        {{480, 330}, {79.5f, -40}, false, false},
        {high, {0, -40}, false, true},
        {{480, 330}, {0, 40}, true, false},
        {low, {0, 40}, false, true},
    };
    for (const auto& c : cases) {
        if (c.spins) forceWhere(cropWindow, kRows);
        EXPECT_EQ(swipe(c.from, c.way, c.betListShown), c.spins)
            << c.from.y << ": " << c.way.x << ", " << c.way.y << (c.betListShown ? " over the bet list" : "");
    }
    // Nor while the reels run.
    forceWhere(cropWindow, kRows);
    const std::size_t spun = traces.size();
    startSpin();
    const engine::Vec2 from{480, 330};
    const engine::Touch touch{.location = from + engine::Vec2{0, 40}, .startLocation = from};
    machine().onTouchBegan({.location = from, .startLocation = from});
    machine().onTouchEnded(touch);
    playOut();
    EXPECT_EQ(traces.size(), spun + 1);
    expectBooksAgree();
}

}  // namespace
}  // namespace farm

namespace farm {
namespace {

// A winning symbol made new, the pool having none of it free, keeps still in the frame it is made; drawn
// again from the pool, it plays.
TEST_F(FarmMachine, AWinningSymbolMadeNewKeepsStillUntilItIsDrawnAgain) {
    forceWhere([](const slot::Window& w) { return cropWindow(w) && linesOf(w) > 0; }, kRows);
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    ASSERT_FALSE(machine().m_HitList.empty());
    const slot::Cell hit{machine().m_HitList.front().reel, machine().m_HitList.front().row};
    const auto playing = [&] {
        const auto* icon = dynamic_cast<const CFarmSlotIcon*>(machine().IconAt(hit));
        return icon && icon->m_isPlaying;
    };
    machine().ClearReel();
    machine().ClearIconPool();
    machine().DisplayReel3();
    ASSERT_NE(machine().IconAt(hit), nullptr);
    EXPECT_FALSE(playing());
    machine().DisplayReel3();
    EXPECT_TRUE(playing());
    playOut();
    expectBooksAgree();
}

// A winning super seed is drawn once after the evaluation: made new then, it turns all the same, so that
// what it pays shows.
TEST_F(FarmMachine, AWinningSuperSeedMadeNewTurnsAtOnce) {
    forceWhere(seedPays, kRows);
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    const auto turning =
        std::ranges::find_if(machine().m_seedCells, [&](slot::Cell c) { return machine().IsHit(c); });
    ASSERT_NE(turning, machine().m_seedCells.end());
    machine().ClearReel();
    machine().ClearIconPool();
    machine().DisplayReel3();
    const auto* seed = dynamic_cast<const CFarmSlotIcon*>(machine().IconAt(*turning));
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(seed->m_Id, SuperSeed);
    EXPECT_TRUE(seed->m_isPlaying);
    playOut();
    expectBooksAgree();
}

}  // namespace
}  // namespace farm

namespace farm {
namespace {

// A truck whose line has multipliers on reels 2 and 4 only counts 2 and then 6, slows to 3 for 120 points
// past each, drives at 10 between them and at 18 once it has both; the same again on its next win.
TEST_F(FarmMachine, ATruckSlowsAtEachMultiplierAndSpeedsUpOnceItHasAll) {
    constexpr std::array<engine::Vec2, 2> kPath{{{0, 0}, {900, 0}}};
    const engine::Ref<CFarmLineEffect> truck = CFarmLineEffect::create(machine().m_Folder, kPath, 1);
    for (int win = 0; win < 2; ++win) {
        truck->SetLine({0, 2, 0, 4, 0}, 0);
        truck->StartEffect();
        truck->unschedule(&CFarmLineEffect::OnEnterFrame);
        std::vector<std::pair<double, int>> speeds;  // each speed it takes, with the count it shows then
        for (int frame = 0; frame < 400 && truck->IsTravelling(); ++frame) {
            truck->OnEnterFrame();
            if (speeds.empty() || speeds.back().first != truck->Speed())
                speeds.emplace_back(truck->Speed(), truck->m_sum);
        }
        // Up to the first multiplier at the framework's pace: the path in its 39 frames.
        const double pace = 900.0 / CSlotLineEffect::kRunFrames;
        EXPECT_EQ(speeds, (std::vector<std::pair<double, int>>{{pace, 0}, {3, 2}, {10, 2}, {3, 6}, {18, 6}}))
            << win;
        EXPECT_FALSE(truck->IsTravelling()) << win;
    }
}

}  // namespace
}  // namespace farm

namespace farm {
namespace {

// The harvest intro reads its file at twice the resolution, the airplane at its own: a file that does not fix
// its scale has its positions doubled in the intro only.
TEST_F(FarmMachine, TheHarvestIntroReadsItsFileAtTwiceTheResolution) {
    const std::string folder = "farm/bonus/";
    ASSERT_TRUE(engine::writeFileAtomically(ResourceManager::applyResourcePath(folder + "unfixed.ccbi"),
                                            R"({"timelines": [{"name": "airplane", "duration": 1},
                                                {"name": "bonus_in", "duration": 1}],
                                                "root": {"children": [{"tag": 3, "position": [10, 20]}]}})"));
    CFarmAirplane* airplane = show(engine::make<CFarmAirplane>());
    CFarmHarvestTime* harvest = show(engine::make<CFarmHarvestTime>());
    for (const auto& [sprite, scale] : {std::pair<CAniFileObserver*, float>{airplane, 1}, {harvest, 2}}) {
        sprite->setFileFullName("unfixed.ccbi");
        sprite->play();
        ASSERT_NE(sprite->node(), nullptr) << scale;
        const engine::Node* leaf = sprite->node()->childByTag(3);
        ASSERT_NE(leaf, nullptr) << scale;
        EXPECT_EQ(leaf->position(), (engine::Vec2{10 * scale, 20 * scale}));
    }
}

}  // namespace
}  // namespace farm

namespace farm {
namespace {

// The bet area takes its tap while it is enabled, also when the settings drop-down has put the spin button
// out of use; a second tap closes the list again.
TEST_F(FarmMachine, TheBetAreaOpensTheBetListUnderTheSettingsDropDown) {
    tap(machine().m_TopBar->childByTag(CTopBaseinterface::kMenuTag)->childByTag(TOPTAG_OPTION));
    ASSERT_TRUE(machine().m_TopBar->getOptionButtonState());
    machine().CheckButtonStatus();
    ASSERT_FALSE(machine().m_SpinButton->isEnabled());
    ASSERT_TRUE(machine().m_BetTouchArea->isEnabled());
    tap(machine().m_BetTouchArea);
    EXPECT_TRUE(machine().m_BetList->isVisible());
    tap(machine().m_BetTouchArea);
    EXPECT_FALSE(machine().m_BetList->isVisible());
}

// Once the chips have run short, the bet area still opens the bet list, so that a lower bet may be chosen;
// a swipe still spins nothing.
TEST_F(FarmMachine, TheBetAreaOpensTheBetListWhenTheChipsRanShort) {
    setChips(machine().TotalBet() - 1);
    tap(machine().m_SpinButton);
    ASSERT_TRUE(machine().m_IsCoinCheckPending);
    ASSERT_FALSE(machine().IsBusy());
    ASSERT_TRUE(machine().m_BetTouchArea->isEnabled());
    tap(machine().m_BetTouchArea);
    EXPECT_TRUE(machine().m_BetList->isVisible());
    machine().ShowBetList(false);
    const engine::Vec2 from{480, 330};
    const engine::Touch up{.location = from + engine::Vec2{0, 40}, .startLocation = from};
    machine().onTouchBegan({.location = from, .startLocation = from});
    machine().onTouchMoved(up);
    machine().onTouchEnded(up);
    EXPECT_FALSE(machine().IsBusy());
}

// While the tournament's panel stands out over the reels, or is dragged, the touches are the panel's: a
// drag on it neither spins nor opens the bet list. Once it has gone in, the swipe spins.
TEST_F(FarmMachine, TheTournamentsPanelKeepsItsTouchesFromTheSwipeAndTheBetArea) {
    const auto touch = [&](engine::Vec2 from, engine::Vec2 to) {
        const engine::Touch ended{.location = to, .startLocation = from};
        machine().onTouchBegan({.location = from, .startLocation = from});
        machine().onTouchMoved(ended);
        machine().onTouchEnded(ended);
    };
    machine().showSpinathonPopover();
    touch({480, 330}, {470, 370});
    EXPECT_FALSE(machine().IsBusy());
    const engine::Vec2 bet = test::cornerOf(*machine().m_BetTouchArea) + engine::Vec2{20, 20};
    touch(bet, bet);
    EXPECT_FALSE(machine().m_BetList->isVisible());
    machine().hideSpinathonPopover();
    forceWhere(cropWindow, kRows);
    touch({480, 330}, {470, 370});
    EXPECT_TRUE(machine().IsBusy());
    playOut();
    expectBooksAgree();
}

}  // namespace
}  // namespace farm
