#include "titles/dezidezidori7/machine.h"

#include "core/notification_center.h"
#include "core/random.h"
#include "engine/audio.h"
#include "engine/message_box.h"
#include "hud/game_top.h"
#include "popups/share/share_flow.h"
#include "slot/pay_table.h"
#include "tests/support/console_places.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "titles/dezidezidori7/big_win.h"
#include "ui/build.h"
#include "ui/popup_manager.h"

namespace dezidezidori7 {
namespace {

constexpr int W = kWild;
using Blanks = CSlotBaseThreeReels::Blanks;
constexpr Blanks kNoBlanks{};

class Heard : public engine::Object {
public:
    explicit Heard(std::string_view name) {
        ui::observe(this, name, [this] { ++count; });
    }

    int count = 0;
};

class DezideZidori7 : public test::Machine<CDezideZidori7, title> {
protected:
    // The line, with whatever the strips have above and below it.
    void forceLine(std::initializer_list<int> line, Blanks blanks = kNoBlanks) {
        forceWindow({{_, _, _}, {_, _, _}, line, {_, _, _}, {_, _, _}});
        machine().ScriptBlanks(blanks);
    }
    bool bonusReelTurns() const { return machine().m_BonusReel->IsSpinning(); }
    CTripleBigWinPopup* bigWinPopup() const {
        return dynamic_cast<CTripleBigWinPopup*>(ui::popupManager().top());
    }
};

TEST_F(DezideZidori7, OpensWithThreeTopSymbolsAndPlaysThreeCoins) {
    screenshot("dezidezidori7-rest");
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(machine().m_Window[reel][kPayRow], TripleSeven);
    EXPECT_EQ(machine().CoinCount(), 3);
    EXPECT_EQ(machine().m_CoinText->text(), "3");
    EXPECT_EQ(machine().TotalBet(), 3 * machine().m_LineBet);
    // The bet is changed through the bet area alone, and the coin button looks the same while it is touched.
    EXPECT_EQ(findNode("btn_bet.png"), nullptr);
    EXPECT_EQ(machine().m_CoinButton->selectedImage(), nullptr);
    EXPECT_NE(machine().m_CoinButton->disabledImage(), nullptr);
}

// Each of the console's controls at its own point: the buttons and the bet's touch area by their lower left
// corners, the bet text and the two lists' first entries by their middles; each bet's amount stands 22 below
// its entry's middle, each coin's 12.
TEST_F(DezideZidori7, TheConsolesControlsStandAtTheirPoints) {
    test::expectPlaced({
        {"bet touch area", test::cornerOf(*machine().m_BetTouchArea), {32, 20}},
        {"coin button", test::cornerOf(*machine().m_CoinButton), {188, 20}},
        {"auto", test::cornerOf(*machine().m_AutoButton), {632, 15}},
        {"spin", test::cornerOf(*machine().m_SpinButton), {787, 15}},
        {"bet list", machine().m_BetList->Item(0)->worldBoundingBox().center(), {135, 155}},
        {"coin list", machine().m_CoinList->CoinSprite(0)->worldBoundingBox().center(), {135, 155}},
    });
    EXPECT_EQ(test::cornerOf(*machine().m_PayTableButton).y, 15);
    EXPECT_EQ(test::placeOf(*machine().m_LineBetText).x, 100);
    EXPECT_EQ(test::placeOf(*machine().m_TotalBetText).x, 550);
    EXPECT_EQ(machine().m_BetListStyle.textOffset.y, -22);
    const engine::Node* coin = machine().m_CoinList->CoinSprite(0);
    EXPECT_EQ(machine().m_CoinList->CoinLabel(0).position(),
              (coin->contentSize().center() + engine::Vec2{0, -12}));
}

// The pay line's ends and the reels' shades and glows stand at their own points, by their middles; the
// second glow of the middle reel lies on the first.
TEST_F(DezideZidori7, ThePayLineAndReelPicturesStandAtTheirPoints) {
    std::vector<std::pair<std::string, engine::Vec2>> placed;
    std::vector<float> wildSpinGlowsY;
    for (const auto& child : machine().m_MachineLayer->children()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (!sprite || !sprite->texture()) continue;
        std::string name = sprite->texture()->path();
        name = name.substr(name.rfind('/') + 1);
        if (name.starts_with("payline_eff") || name.starts_with("reel_"))
            placed.emplace_back(name, sprite->worldBoundingBox().center());
        if (name.starts_with("wildsipn")) wildSpinGlowsY.push_back(sprite->worldBoundingBox().center().y);
    }
    const std::vector<std::pair<std::string, engine::Vec2>> expected{
        {"payline_eff_01.png", {28, 326}}, {"payline_eff_02.png", {28, 326}},
        {"reel_dark_01.png", {158, 326}},  {"reel_eff_01.png", {158, 325}},
        {"reel_dark_02.png", {375, 326}},  {"reel_eff_02.png", {375, 325}},
        {"reel_dark_03.png", {592, 326}},  {"reel_eff_03.png", {592, 325}},
        {"reel_eff_02.png", {375, 325}},
    };
    EXPECT_EQ(placed, expected);
    EXPECT_EQ(findNode("payline.png")->worldBoundingBox().center().y, 326);
    EXPECT_EQ(wildSpinGlowsY, (std::vector<float>{325, 325}));
}

// A won line is drawn over the pay line's pictures and the reels' glows and shades.
TEST_F(DezideZidori7, TheWonLineIsDrawnOverThePictures) {
    const auto* drawer = machine().m_WinLineDrawer;
    for (const engine::Sprite* shade : machine().m_ReelShades) {
        ASSERT_EQ(shade->parent(), drawer->parent());
        EXPECT_GT(drawer->zOrder(), shade->zOrder());
    }
    EXPECT_GT(drawer->zOrder(), findNode("payline.png")->zOrder());
}

// The drawer's lines run through their own points, from the left edge to the right: the pay line between
// the window's edges rather than past them.
constexpr const char* kPrintedLinePoints = R"(
| 1 | (75,328) (175,328) (275,328) (375,328) (475,328) (575,328) (675,328) |
| 2 | (110,365) (185,365) (340,365) (485,365) (630,365) (775,365) (850,365) |
| 3 | (110,250) (185,250) (340,250) (485,250) (630,250) (775,250) (850,250) |
)";

TEST_F(DezideZidori7, TheLinesAreDrawnThroughTheirOwnPoints) {
    test::expectLinePointsAsPrinted(*machine().m_WinLineDrawer, kPrintedLinePoints, 3);
    EXPECT_EQ(machine().m_WinLineDrawer->m_LineWidth, 3);
}

// The server pays what the line makes for the coins played, blanks read as nothing.
TEST_F(DezideZidori7, PaysTheLineForTheCoinsPlayed) {
    struct Case {
        std::initializer_list<int> line;
        Blanks blanks;
        int coins;
        Money lineBets;
    };
    const Case cases[]{
        {{Seven, Seven, Seven}, kNoBlanks, 3, 500},
        {{Seven, Seven, Seven}, kNoBlanks, 1, 150},
        {{Cherry, Cherry, Bar}, {false, false, true}, 2, 6},
        {{Bar, W, Cherry}, {true, false, false}, 3, 9},
        {{Bar, DoubleBar, TripleBar}, kNoBlanks, 3, 15},
        {{Bar, DoubleBar, TripleBar}, {false, true, false}, 3, 0},
        {{TripleSeven, Seven, Cherry}, kNoBlanks, 1, 1},
        {{Seven, Bar, Seven}, kNoBlanks, 3, 0},
    };
    for (const auto& [line, blanks, coins, lineBets] : cases) {
        ASSERT_TRUE(machine().SetCoinCount(coins));
        forceLine(line, blanks);
        const Money betBefore = account().bet;
        EXPECT_EQ(spin(), lineBets * machine().m_LineBet) << lineBets;
        EXPECT_EQ(account().bet - betBefore, coins * machine().m_LineBet);
        EXPECT_EQ(traces.back().window[0][kPayRow], blanks[0] ? Blank : *line.begin());
    }
}

// The machine has no free spins: only its hits are steered, and a search for a hit is not logged.
TEST_F(DezideZidori7, OnlyTheHitsAreSteered) {
    forceLine({Bar, Seven, DoubleBar}, kNoBlanks);
    spin();
    expectOnlyHitsSteered();
    EXPECT_THAT(log(), testing::HasSubstr("m_SlotProfitRatio2 = 150"));
    EXPECT_THAT(log(), testing::HasSubstr("FreeSpin Not Detected - Main"));
    EXPECT_THAT(log(), testing::Not(testing::HasSubstr("HitReel Not Detected")));
    EXPECT_THAT(log(), testing::Not(testing::HasSubstr("HitReel Genrated")));
}

// A cut draws the reels afresh until the line loses, blanks and all: a line that a blank stop already makes
// losing is left as it is, and the blank stops are the spin's own either way.
TEST_F(DezideZidori7, ACutRedrawsTheReelsUntilTheLineLoses) {
    machine().m_SlotProfitRatio2 = 100;
    for (const Blanks blanks : {kNoBlanks, Blanks{false, false, true}}) {
        SCOPED_TRACE(blanks[2]);
        forceLine({Seven, Seven, Seven}, blanks);
        spin();
        const slot::Stops drawn = machine().m_Targets;
        const bool wins = machine().CheckIfHitReel(drawn);
        EXPECT_EQ(wins, blanks == kNoBlanks);
        machine().m_SlotProfitRatio1 = 0;  // every winning draw is cut
        slot::Stops targets = drawn;
        const auto skipped = timesLogged("HitReel Skipped - Main");
        machine().ControlWinningRate(targets);
        machine().m_SlotProfitRatio1 = 100;
        EXPECT_FALSE(machine().CheckIfHitReel(targets));
        EXPECT_EQ(targets == drawn, !wins);
        EXPECT_EQ(machine().m_BlankStops, blanks);
        EXPECT_EQ(timesLogged("HitReel Skipped - Main") - skipped, wins ? 1 : 0);
    }
}

// Steered in the spin itself, the reels come to rest on the stops the steering chose, and the score agrees
// with its last look: with every win cut no line pays at all.
TEST_F(DezideZidori7, SteeredSpinsRestWhereTheSteeringLeftThem) {
    for (const int ratio : {0, 200}) {
        SCOPED_TRACE(ratio);
        int wins = 0;
        for (int spins = 0; spins < 40; ++spins) {
            const std::size_t spun = traces.size();
            startSpin();
            // The ratios that the steering finds a few steps into the spin, whatever the server said since.
            framesUntil([&] {
                if (!machine().m_IsOutcomeFixed)
                    machine().m_SlotProfitRatio1 = machine().m_SlotProfitRatio2 = ratio;
                return traces.size() > spun;
            });
            wins += traces.back().lineWin > 0;
            playOut();
            const slot::Stops& targets = machine().m_Targets;
            EXPECT_EQ(machine().m_Window, machine().WindowAt(targets));
            EXPECT_EQ(machine().CheckIfHitReel(targets), traces.back().lineWin > 0);
        }
        EXPECT_TRUE(ratio != 0 || wins == 0) << wins;
    }
}

// A touch on the spin button during a spin takes a step every frame, and the reels stop as they would have.
TEST_F(DezideZidori7, TheSpinButtonHurriesARunningSpin) {
    const auto framesToStop = [&](bool hurried) {
        forceLine({Seven, Bar, Seven});
        startSpin();
        if (hurried) tap(machine().m_SpinButton);
        int frames = 0;
        while (machine().m_StepsLeft > 0 && frames < 1000) {
            step();
            ++frames;
        }
        EXPECT_EQ(machine().m_Window[1][kPayRow], Bar);
        playOut();
        return frames;
    };
    const int usual = framesToStop(false);
    EXPECT_GT(usual, 130);
    EXPECT_LT(framesToStop(true), usual / 3);
}

// A swipe on the reels spins an idle machine but never hurries a running spin: only the button does.
TEST_F(DezideZidori7, ASwipeSpinsOnlyAnIdleMachine) {
    const engine::Touch swipe{.location = {480, 290}, .startLocation = {480, 330}};
    const auto swipeOnReels = [&] {
        machine().onTouchBegan({.location = swipe.startLocation, .startLocation = swipe.startLocation});
        machine().onTouchMoved(swipe);
        machine().onTouchEnded(swipe);
    };
    forceLine({Seven, Bar, Seven});
    startSpin();
    step();
    swipeOnReels();
    EXPECT_FALSE(machine().m_IsFastSpin);
    playOut();
    forceLine({Seven, Bar, Seven});
    swipeOnReels();
    EXPECT_TRUE(machine().IsBusy());
    playOut();
    EXPECT_EQ(traces.size(), 2u);
}

// On an idle machine a swipe spins wherever on the back picture it starts, up to its top edge under the top
// bar, when it rises or falls 6 points or more and strays 79 sideways at most.
TEST_F(DezideZidori7, ASwipeSpinsFromAnywhereOnTheBackPicture) {
    struct Case {
        engine::Vec2 from, to;
        bool spins;
    };
    for (const auto& [from, to, spins] : {Case{{480, 600}, {480, 560}, true},
                                          {{480, 330}, {480, 324}, true},
                                          {{480, 330}, {480, 325}, false},
                                          {{480, 330}, {559, 300}, true},
                                          {{480, 330}, {560, 300}, false}}) {
        SCOPED_TRACE(testing::Message() << from.x << "," << from.y << " to " << to.x << "," << to.y);
        ASSERT_TRUE(machine().m_BgBack->containsWorldPoint(from));
        const engine::Touch swipe{.location = to, .startLocation = from};
        forceLine({Seven, Bar, Seven});
        machine().onTouchBegan({.location = from, .startLocation = from});
        machine().onTouchMoved(swipe);
        machine().onTouchEnded(swipe);
        EXPECT_EQ(machine().IsBusy(), spins);
        playOut();
    }
}

// The entrance tune plays for two seconds, to the frame, then the machine's own music, whatever popup is up
// meanwhile.
TEST_F(DezideZidori7, TheEntranceTuneGivesWayToTheMusicAfterTwoSeconds) {
    closeMachine();
    open(title());
    const auto music = [] { return engine::Audio::instance().musicPath(); };
    EXPECT_TRUE(music().ends_with("enterGame.mp3")) << music();
    // open() has played the first frame of the machine's two seconds.
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return music().ends_with("/bg.mp3"); }),
                  2 * engine::kFramesPerSecond - 1);
    });
    playOut();
}

// After a loss, auto-play spins on a second after the reels have stopped; half a second without it.
TEST_F(DezideZidori7, ALossRestsTheMachineForAMoment) {
    for (int i = 0; i < 3; ++i) forceLine({Seven, Bar, Seven});
    for (const int pause : autoPlayPauses(2)) EXPECT_NEAR(pause, 1000, 100);
}

TEST_F(DezideZidori7, BlankReelsAreShadedAsTheyLand) {
    forceLine({Seven, Seven, Seven}, {true, false, true});
    startSpin();
    waitUntil([&] { return machine().m_ReelShades[0]->isVisible(); });
    EXPECT_FALSE(machine().m_ReelShades[2]->isVisible());
    playUntil([&] { return machine().m_StepsLeft == 0; });
    screenshot("dezidezidori7-blanks");
    EXPECT_TRUE(machine().m_ReelShades[2]->isVisible());
    EXPECT_FALSE(machine().m_ReelShades[1]->isVisible());
    playOut();
    EXPECT_EQ(traces.back().lineWin, 0);
}

// A blank reel's shade shows as the reel stops counting as moving, two steps of five frames after its last
// move: reel 0 moves for 12 steps and each later reel 7 more.
TEST_F(DezideZidori7, EachShadeShowsTwoStepsAfterItsReelsLastMove) {
    forceLine({Seven, Seven, Seven}, {true, true, true});
    startSpin();
    int frame = 1;  // the spin's first frame, played as it starts
    for (int reel = 0; reel < CDezideZidori7::kReels; ++reel) {
        SCOPED_TRACE(reel);
        frame += framesUntil([&] { return machine().m_ReelShades[reel]->isVisible(); });
        EXPECT_EQ(frame, 5 * (12 + 7 * reel + 2));
    }
    playOut();
}

// Each reel's stop sound, in the step of its last move: the wild's when the wild stood in the second row from
// the bottom before that move, and so lands in the bottom one, on a reel that does not stop on a blank;
// otherwise the plain one.
TEST_F(DezideZidori7, AReelSoundsTheWildWhenItLandsInTheBottomRow) {
    struct Case {
        int wildRow;  // of the middle reel at rest
        Blanks blanks;
        const char* middleSound;
    };
    const Case cases[] = {
        {0, kNoBlanks, "wildAppear.mp3"},
        {0, {false, true, false}, "reelStop.mp3"},
        {1, kNoBlanks, "reelStop.mp3"},
        {kPayRow, kNoBlanks, "reelStop.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wildRow);
        std::array<int, 5> middle{_, _, _, _, _};  // top row first, as the window is written
        middle[4 - c.wildRow] = W;
        forceWindow(
            {{_, middle[0], _}, {_, middle[1], _}, {_, middle[2], _}, {_, middle[3], _}, {_, middle[4], _}});
        machine().ScriptBlanks(c.blanks);
        finished.clear();
        startSpin();
        playUntil([&] { return !finished.empty(); });
        std::vector<std::pair<int, std::string>> stops;
        for (const auto& [frame, file] : finished[0].at.sounds) {
            if (file == "reelStop.mp3" || file == "wildAppear.mp3") stops.emplace_back(frame, file);
        }
        EXPECT_EQ(stops, (std::vector<std::pair<int, std::string>>{
                             {60, "reelStop.mp3"}, {95, c.middleSound}, {130, "reelStop.mp3"}}));
        playOut();
    }
}

// A running reel is drawn a fifth of its row lower each frame of a step, 32 points; a stopped one bounces by
// 3, 0, -3, -6, 0, 3 and 6 points over seven frames and then rests. A hurried spin's reels land still.
TEST_F(DezideZidori7, TheReelsScrollAFifthOfARowAFrameAndBounceAsTheyLand) {
    const auto offsetOf = [&](int reel) {
        const CSlotIcon* icon = machine().IconAt({reel, kPayRow});
        const engine::Vec2 atRest =
            machine().m_Layout.cellInWindow({reel, kPayRow}) - icon->contentSize().center();
        return static_cast<int>(std::lround(atRest.y - icon->position().y));
    };
    forceLine({Seven, Bar, Seven});
    startSpin();
    std::vector<int> running;
    for (int frame = 0; frame < 5; ++frame, step()) running.push_back(offsetOf(0));
    EXPECT_EQ(running, (std::vector<int>{32, 64, 96, 128, 0}));
    while (machine().IsReelRunning(0)) step();
    std::vector<int> bounce;
    for (int frame = 0; frame < 8; ++frame, step()) bounce.push_back(offsetOf(0));
    EXPECT_EQ(bounce, (std::vector<int>{3, 0, -3, -6, 0, 3, 6, 0}));
    playOut();

    machine().ScriptBlanks(kNoBlanks);
    EXPECT_EQ(firstReelLanding({}, true), std::vector<int>{0});
}

// Every symbol stands on the middle of its cell, the Triple 7 too, whose art is drawn to the cell's size; a
// reel that stops on a blank stands 73 points higher, while it runs and at rest.
TEST_F(DezideZidori7, TheSymbolsStandOnTheirCellsAndABlankReelHigher) {
    const auto lifts = [&] {
        std::vector<engine::Vec2> lifts;
        for (int reel = 0; reel < CDezideZidori7::kReels; ++reel) {
            const CSlotIcon* icon = machine().IconAt({reel, kPayRow});
            const engine::Vec2 centred =
                machine().m_Layout.cellInWindow({reel, kPayRow}) - icon->contentSize().center();
            lifts.push_back(icon->position() - centred - engine::Vec2{0, reel == 2 ? 73.f : 0.f});
        }
        return lifts;
    };
    const std::vector<engine::Vec2> none(CDezideZidori7::kReels);
    forceLine({TripleSeven, Seven, TripleSeven}, {false, false, true});
    startSpin();
    for (int frame = 0; frame < 7; ++frame) step();
    EXPECT_EQ(machine().IconAt({2, kPayRow})->position().y - machine().IconAt({1, kPayRow})->position().y,
              73);
    playUntil([&] { return machine().m_StepsLeft == 0; });
    EXPECT_EQ(lifts(), none);
    playOut();
}

// The pay line's and the reels' glows blink with a win; with the wild spin the middle reel's second glow and
// the multiplier reel's two blink instead. Each glow that does not blink is hidden.
TEST_F(DezideZidori7, TheGlowsBlinkForTheWinAndForTheWildSpin) {
    const auto blinking = [&] {
        std::vector<std::string> names;
        int middles = 0;
        for (const auto& child : machine().m_MachineLayer->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (!sprite || !sprite->texture()) continue;
            std::string name = sprite->texture()->path();
            name = name.substr(name.rfind('/') + 1);
            if (name.find("_eff_") == std::string::npos || name == "payline_eff_01.png") continue;
            if (name == "reel_eff_02.png" && ++middles == 2) name = "second reel_eff_02.png";
            if (sprite->runningActionCount() > 0) {
                names.push_back(name);
            } else {
                EXPECT_FALSE(sprite->isVisible()) << name;
            }
        }
        std::ranges::sort(names);
        return names;
    };
    const std::vector<std::string> won{"payline_eff_02.png", "reel_eff_01.png", "reel_eff_02.png",
                                       "reel_eff_03.png"};
    forceLine({Seven, W, Seven});
    startSpin();
    EXPECT_EQ(blinking(), std::vector<std::string>{});
    waitUntil([&] { return bonusReelTurns(); });
    EXPECT_EQ(blinking(), (std::vector<std::string>{"second reel_eff_02.png", "wildsipn_reel_eff_back.png",
                                                    "wildsipn_reel_eff_front.png"}));
    waitUntil([&] { return machine().m_CountUp.running(); });
    EXPECT_EQ(blinking(), won);
    playOut();
    EXPECT_EQ(blinking(), won);

    forceLine({Seven, Bar, Seven});
    startSpin();
    EXPECT_EQ(blinking(), std::vector<std::string>{});
    playOut();
    EXPECT_EQ(blinking(), std::vector<std::string>{});
}

// How many draws lie between two states of the generator.
int drawsBetween(core::Random from, const core::Random& to) {
    for (int draws = 0; draws < 10'000; ++draws, from.next()) {
        core::Random a = from, b = to;
        if (a.next() == b.next() && a.next() == b.next() && a.next() == b.next()) return draws;
    }
    return -1;
}

// A spin's last draws as it starts are its sound's and then each reel's blank stop, in that order.
TEST_F(DezideZidori7, TheSpinSoundIsDrawnBeforeTheBlankStops) {
    for (const int seed : {1, 7, 42, 1'234, 99'999}) {
        SCOPED_TRACE(seed);
        core::random().seed(seed);
        const core::Random before = core::random();
        ASSERT_TRUE(machine().RunReel());
        const int draws = drawsBetween(before, core::random());
        ASSERT_GE(draws, 16);  // four draws to each of the four numbers
        core::Random replay = before;
        for (int i = 0; i < draws - 16; ++i) replay.next();
        replay.mixed();  // the spin sound's
        Blanks blanks{};
        for (bool& blank : blanks) blank = replay.mixed() % 100 < kBlankChance;
        EXPECT_EQ(machine().m_BlankStops, blanks);
        playOut();
    }
}

// Enabled as the middle reel lands, the multiplier reel stays dimmed until its run brightens it.
TEST_F(DezideZidori7, TheMultiplierReelBrightensWithItsRunNotWhenEnabled) {
    forceLine({Seven, W, Seven});
    startSpin();
    waitUntil([&] { return machine().m_BonusReel->getReelSpinCount() == -1; });
    CSlotIcon* middle = machine().m_BonusReel->getReelIcon(1);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->opacity(), 51);
    EXPECT_EQ(middle->color(), (engine::Color{204, 204, 204}));
    waitUntil([&] { return bonusReelTurns(); });
    EXPECT_EQ(middle->opacity(), 255);
    EXPECT_EQ(middle->color(), engine::kWhite);
    playOut();
}

// A wild that completes three of a kind sets the multiplier reel spinning, and the spin waits for its stop.
TEST_F(DezideZidori7, TheWildsWinOfThreeIsMultiplied) {
    for (int round = 0; round < 6; ++round) {
        forceLine({Seven, W, Seven});
        const Money before = account().won;
        startSpin();
        waitUntil([&] { return bonusReelTurns(); });
        const int multiplier = multiplierOf(machine().m_BonusReel->RestingMiddle());
        EXPECT_GT(machine().m_StepsLeft, 0);
        if (round == 0) screenshot("dezidezidori7-multiplier-reel");
        waitUntil([&] { return machine().m_CountUp.running(); });
        if (round == 0) screenshot("dezidezidori7-multiplied");
        playOut();
        expectBooksAgree();
        EXPECT_EQ(machine().m_BonusReel->getReelResult()[1] % 100, multiplier);
        EXPECT_EQ(account().won - before, 500 * multiplier * machine().m_LineBet);
        EXPECT_EQ(machine().m_WinCounter->value(), account().won - before);
    }
    EXPECT_EQ(featureCount("multiplier_reel"), 6);
}

// What the multiplier reel adds stands in its middle cell's record, for its own spin only: the next win
// counts nothing up.
TEST_F(DezideZidori7, TheMultiplierReelsCellKeepsWhatItAddedForItsSpinAlone) {
    forceLine({Seven, W, Seven});
    const Money won = spin();
    ASSERT_GT(won, 500 * machine().m_LineBet);
    EXPECT_EQ(machine().m_HitMultipleInfo[0][1].m_TotalAward, won - 500 * machine().m_LineBet);
    forceLine({Cherry, Cherry, Bar});
    EXPECT_EQ(spin(), 9 * machine().m_LineBet);
    EXPECT_EQ(machine().m_HitMultipleInfo[0][1].m_TotalAward, 0);
    EXPECT_TRUE(machine().m_MultiplierCells.empty());
}

// As the multiplier shows, the counter swells to 1.1 on the line pay; the count and the pump start in the
// next frame. The counter grows to its peak, and 0.6 s later, to the frame, it is set to shrink back.
TEST_F(DezideZidori7, TheCounterHoldsItsPeakForSixTenthsOfASecond) {
    forceLine({Seven, W, Seven});
    startSpin();
    waitUntil([&] { return machine().m_CountUp.running(); });
    const auto scale = [&] { return machine().m_WinCounter->scale(); };
    const Money linePay = 500 * machine().m_LineBet;
    EXPECT_EQ(scale(), 1.1f);
    EXPECT_EQ(machine().m_WinCounter->value(), linePay);
    EXPECT_EQ(machine().m_CountUp.shown, linePay);
    EXPECT_EQ(framesUntil([&] { return scale() > 1.289f; }), 4);  // 1.15, 1.2, 1.25, then 1.29
    EXPECT_GT(machine().m_WinCounter->value(), linePay);
    EXPECT_EQ(framesUntil([&] { return machine().m_Pulse.target == 1; }), 36);
    EXPECT_EQ(framesUntil([&] { return scale() < 1.289f; }), 1);  // the next frame's pump shrinks it
    playOut();
}

// A symbol that won loops its frames at a tenth of a second each, handed out lit or shown in the final
// display alike.
TEST_F(DezideZidori7, AWinningSymbolLoopsItsFramesAtATenthOfASecond) {
    // One loop alone: a second would step the same sheet out of turn.
    const auto expectATenthAPicture = [&](CSlotIcon& icon) {
        EXPECT_EQ(icon.runningActionCount(), 1);
        for (int change = 0; change < 4; ++change) {
            const engine::SpriteFrame* shown = icon.frame();
            EXPECT_EQ(framesUntil([&] { return icon.frame() != shown; }), engine::kFramesPerSecond / 10);
        }
    };
    CSlotIcon* lit = machine().GetIconObjectByID(Seven, true);
    ASSERT_NE(lit, nullptr);
    machine().reelIconSetting(*lit, *machine().m_IconLayer, {0, 0}, 0);
    expectATenthAPicture(*lit);
    machine().ClearReel();

    forceLine({Seven, Seven, Seven});
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    CSlotIcon* won = nullptr;
    for (const auto& child : machine().m_IconLayer->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (icon && icon->isVisible() && icon->m_Id == Seven && icon->m_IsAnimating) won = icon;
    }
    ASSERT_NE(won, nullptr);
    expectATenthAPicture(*won);
    playOut();
}

TEST_F(DezideZidori7, TwoCherriesWithTheWildAreNotMultiplied) {
    forceLine({Cherry, W, Bar});
    EXPECT_EQ(spin(), 9 * machine().m_LineBet);
    EXPECT_EQ(featureCount("multiplier_reel"), 0);
    EXPECT_FALSE(machine().m_BonusReel->getReelEnable());
}

// Outside free spins a popup holds the three reels but not the multiplier reel, which turns on and stops.
TEST_F(DezideZidori7, APopupHoldsTheReelsButNotTheMultiplierReel) {
    forceLine({Bar, W, Bar});
    startSpin();
    waitUntil([&] { return bonusReelTurns(); });
    const int stepsLeft = machine().m_StepsLeft;
    const auto popup = engine::make<CPopupBase>();
    ui::popupManager().ShowPopup(popup, PopupKind::JackPot);
    wait(10);
    EXPECT_FALSE(bonusReelTurns());
    EXPECT_EQ(machine().m_StepsLeft, stepsLeft);
    ui::popupManager().ClosePopup(popup.get());
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, 90 * multiplierOf(machine().m_BonusReel->RestingMiddle()) * machine().m_LineBet);
}

// A popup that opens as the win shows holds none of the payout's times: the balance has a plain win 0.7 s
// after the score and the machine is free 1.5 s after it; a multiplied win starts to count 1.5 s after it.
TEST_F(DezideZidori7, ThePayoutsTimesGoOnUnderAPopup) {
    forceLine({Cherry, Cherry, Bar});
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return isCredited(); }), 42);
    EXPECT_EQ(framesUntil([&] { return !machine().IsBusy(); }), 48);
    ui::popupManager().RemoveAllPopup();
    playOut();

    forceLine({Bar, W, DoubleBar});
    startSpin();
    framesUntil([&] { return traces.size() == 2; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_CountUp.running(); }), 90);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// Outside free spins every step of a multiplied win keeps its frames under a popup: the wild spin 1.9 s
// after the last reel lands and the multiplier reel's run; the score waits for the close, and from it the
// count with its pump, the balance and the rest.
TEST_F(DezideZidori7, AMultipliedWinsStepsKeepTheirFramesUnderAPopup) {
    std::vector<std::array<int, 5>> frames;  // to the wild spin, its end; from the score: count, credit, rest
    for (const bool popup : {false, true}) {
        for (int round = 0; round < 20; ++round) {  // until the doubled win, which is not a big one
            forceLine({Bar, W, DoubleBar});
            const std::size_t scored = traces.size();
            startSpin();
            playUntil([&] { return machine().m_BonusReel->getReelEnable() && !machine().IsReelRunning(2); });
            step(10);  // the last reel has bounced and landed
            std::array<int, 5> at{};
            const auto toTheScore = [&] {
                at[0] = framesUntil([&] { return bonusReelTurns(); });
                at[1] = framesUntil([&] { return !bonusReelTurns(); });
            };
            const auto fromTheScore = [&] {
                at[2] = framesUntil([&] { return machine().m_CountUp.running(); });
                at[3] = at[2] + framesUntil([&] { return isCredited(); });
                at[4] = at[3] + framesUntil([&] { return !machine().IsBusy(); });
            };
            popup ? playUnderAPopup(toTheScore) : toTheScore();
            const bool doubled = multiplierOf(machine().m_BonusReel->RestingMiddle()) == 2;
            framesUntil([&] { return traces.size() > scored; });
            if (doubled) popup ? playUnderAPopup(fromTheScore) : fromTheScore();
            playOut();
            expectBooksAgree();
            if (doubled) {
                frames.push_back(at);
                break;
            }
        }
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_NEAR(frames[0][0], 111, 1);           // 1.9 s from the landing
    EXPECT_EQ(frames[0][2], 90);                 // 1.5 s from the score
    EXPECT_EQ(frames[0][4] - frames[0][3], 48);  // the balance 0.7 s and the rest 1.5 s after the count
}

TEST_F(DezideZidori7, LeavingWhileTheMultiplierReelSpinsPaysTheMultipliedWin) {
    forceLine({Bar, W, Bar});
    startSpin();
    waitUntil([&] { return bonusReelTurns(); });
    const Money due = 90 * multiplierOf(machine().m_BonusReel->RestingMiddle()) * machine().m_LineBet;
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, due);
}

// The pickers' notices come a frame late; a spin started in between keeps the bet it was charged for.
TEST_F(DezideZidori7, ABetOrCoinChosenAsASpinStartsWaitsForTheNextSpin) {
    const Money lineBet = machine().m_LineBet;
    tap(machine().m_CoinButton);
    ASSERT_TRUE(machine().m_CoinList->isVisible());
    screenshot("dezidezidori7-coins");
    machine().m_CoinList->ShowCoin(1);
    machine().m_BetList->m_SelectedBet = machine().m_BetList->BetAt(2);
    core::post(CSlotCoinList::kSelected);
    forceLine({Seven, Seven, Seven});
    ASSERT_TRUE(machine().RunReel());
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().CoinCount(), 3);
    EXPECT_EQ(machine().m_LineBet, lineBet);
    EXPECT_EQ(account().bet, 3 * lineBet);
    EXPECT_EQ(account().won, 500 * lineBet);
    EXPECT_EQ(machine().m_CoinList->m_SelectedCoin, 3);

    tap(machine().m_CoinButton);
    tap(machine().m_CoinList->CoinSprite(0));
    settle();
    EXPECT_EQ(machine().CoinCount(), 1);
    EXPECT_EQ(machine().m_CoinText->text(), "1");
    EXPECT_FALSE(machine().m_CoinList->isVisible());
}

// A bet taken from the list shows in both bet texts and brings no jackpot share up; a coin chosen later takes
// the list's bet again with it.
TEST_F(DezideZidori7, ABetFromTheListShowsNoJackpotShare) {
    tap(machine().m_BetTouchArea);
    ASSERT_TRUE(machine().m_BetList->isVisible());
    const Money chosen = machine().m_BetList->BetAt(1);
    ASSERT_NE(chosen, machine().m_LineBet);
    tap(machine().m_BetList->Item(1));
    settle();
    EXPECT_FALSE(machine().m_BetList->isVisible());
    EXPECT_EQ(machine().m_LineBet, chosen);
    EXPECT_EQ(machine().m_TotalBetText->text(), CMiscFunc::MakeUnitStringPoint(3 * chosen));
    EXPECT_EQ(machine().m_JackpotHint, nullptr);
    EXPECT_EQ(findNode("common/common/jackpot/jackpot_multi_back.png"), nullptr);

    machine().m_BetList->m_SelectedBet = machine().m_BetList->BetAt(0);
    tap(machine().m_CoinButton);
    tap(machine().m_CoinList->CoinSprite(1));
    settle();
    EXPECT_EQ(machine().CoinCount(), 2);
    EXPECT_EQ(machine().m_LineBet, machine().m_BetList->BetAt(0));
    EXPECT_EQ(machine().m_TotalBetText->text(), CMiscFunc::MakeUnitStringPoint(2 * machine().m_LineBet));
    EXPECT_EQ(machine().m_JackpotHint, nullptr);
}

// The over-bet warning weighs the coins chosen, not those played before them: more coins than the balance
// bears are warned of, and fewer that it bears are not.
TEST_F(DezideZidori7, TheOverBetWarningWeighsTheCoinsChosen) {
    for (const auto& [before, chosen, warned] : {std::tuple{1, 3, true}, {3, 1, false}}) {
        SCOPED_TRACE(before);
        ASSERT_TRUE(machine().SetCoinCount(before));
        user().m_Coin = 40 * machine().m_LineBet;
        tap(machine().m_CoinButton);
        tap(machine().m_CoinList->CoinSprite(chosen - 1));
        settle();
        EXPECT_EQ(machine().CoinCount(), chosen);
        EXPECT_EQ(ui::popupManager().IsExistPopup(PopupKind::OverBetWarning), warned);
        ui::popupManager().RemoveAllPopup();
        user().m_Coin = 1'000'000 * machine().m_LineBet;
    }
}

// A touch on the closed picker or between two coins picks nothing and is silent; one on the coin already
// chosen clicks and picks it again. One highlight shows throughout, on the coin chosen.
TEST_F(DezideZidori7, TheCoinPickerTakesOnlyTouchesOnItsCoins) {
    std::vector<std::string> heard;
    core::sound().ListenToEffects(this, [&](std::string_view path) { heard.emplace_back(path); });
    const engine::Ref<Heard> picked = engine::make<Heard>(CSlotCoinList::kSelected);
    CSlotCoinList* picker = machine().m_CoinList;
    const auto highlighted = [&] {
        std::vector<int> shown;
        for (int i = 0; i < CSlotCoinList::kCoins; ++i) {
            for (const auto& child : picker->CoinSprite(i)->children()) {
                if (child->zOrder() == 1 && child->isVisible()) shown.push_back(i);
            }
        }
        return shown;
    };
    const engine::Node* first = picker->CoinSprite(0);
    const engine::Size size = first->contentSize();
    const engine::Vec2 onFirst = first->convertToWorldSpace(size.center());
    const engine::Vec2 between = first->convertToWorldSpace({size.width + 1.5f, size.height / 2});
    const engine::Vec2 onLast = picker->CoinSprite(2)->convertToWorldSpace(size.center());

    ASSERT_FALSE(picker->isVisible());
    tap(onFirst);
    settle();
    EXPECT_EQ(picked->count, 0);
    EXPECT_TRUE(heard.empty());
    tap(machine().m_CoinButton);
    ASSERT_TRUE(picker->isVisible());
    heard.clear();
    tap(between);
    settle();
    EXPECT_EQ(picked->count, 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(picker->m_SelectedCoin, 3);
    EXPECT_EQ(highlighted(), std::vector<int>{2});

    if (!picker->isVisible()) tap(machine().m_CoinButton);
    heard.clear();
    tap(onLast);
    EXPECT_EQ(heard, std::vector<std::string>{"sound/Common_Click.mp3"});
    EXPECT_EQ(highlighted(), std::vector<int>{2});
    settle();
    EXPECT_EQ(picked->count, 1);
    EXPECT_EQ(machine().CoinCount(), 3);
    EXPECT_FALSE(picker->isVisible());

    tap(machine().m_CoinButton);
    tap(onFirst);
    EXPECT_EQ(highlighted(), std::vector<int>{0});
    core::sound().StopListening(this);
}

// The coins' labels take a new value at their next update, half a second at most.
TEST_F(DezideZidori7, TheCoinLabelsShowANewValueAtTheirNextUpdate) {
    CSlotCoinList* picker = machine().addChild(CSlotCoinList::create(2, machine().m_Folder, {}));
    EXPECT_EQ(picker->CoinLabel(2).text(), "");
    wait(0.55f);
    EXPECT_EQ(picker->CoinLabel(2).text(), "6");
    picker->SetUnitBet(2, 0);
    EXPECT_EQ(picker->CoinLabel(2).text(), "6");
    wait(0.55f);
    EXPECT_EQ(picker->CoinLabel(2).text(), "3");
}

TEST_F(DezideZidori7, APickerOpensOnlyOnAnIdleMachineAndTheOtherCloses) {
    tap(machine().m_BetTouchArea);
    EXPECT_TRUE(machine().m_BetList->isVisible());
    tap(machine().m_CoinButton);
    EXPECT_FALSE(machine().m_BetList->isVisible());
    EXPECT_TRUE(machine().m_CoinList->isVisible());
    tap(machine().m_CoinButton);
    EXPECT_FALSE(machine().m_CoinList->isVisible());
    startSpin();
    machine().OnClickLine();
    EXPECT_FALSE(machine().m_CoinList->isVisible());
    playOut();
}

// A touch on an idle machine is logged once before the bet area and the swipe have it and once after,
// while the coin picker is closed; a touch with the bet list open, or on a busy machine, is not.
TEST_F(DezideZidori7, TouchesOnAnIdleMachineAreLogged) {
    const auto touchesLogged = [&](engine::Vec2 from, engine::Vec2 to) {
        const std::size_t before = log().size();
        drag(from, to);
        std::size_t count = 0;
        for (std::size_t at = log().find("ccTouchesEnded", before); at != std::string::npos;
             at = log().find("ccTouchesEnded", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(touchesLogged({400, 300}, {400, 298}), 2);
    tap(machine().m_BetTouchArea);
    ASSERT_TRUE(machine().m_BetList->isVisible());
    EXPECT_EQ(touchesLogged({400, 300}, {400, 298}), 1);
    tap(machine().m_BetTouchArea);
    startSpin();
    EXPECT_EQ(touchesLogged({400, 300}, {400, 298}), 0);
    playOut();
}

// At rest the coin, auto and spin buttons come back whatever the settings drop-down does; locked controls
// stay locked under it.
TEST_F(DezideZidori7, TheButtonsComeBackAtRestUnderTheSettingsDropDown) {
    tap(machine().m_TopBar->childByTag(CTopBaseinterface::kMenuTag)->childByTag(TOPTAG_OPTION));
    ASSERT_TRUE(machine().m_TopBar->getOptionButtonState());
    const std::array buttons{machine().m_CoinButton, machine().m_AutoButton, machine().m_SpinButton};
    machine().CheckButtonStatus();
    for (const CVMButton* button : buttons) EXPECT_TRUE(button->isEnabled());
    machine().LockControls(true);
    for (const CVMButton* button : buttons) EXPECT_FALSE(button->isEnabled());
    machine().LockControls(false);
}

// Either picker stops the effects still playing, then clicks.
TEST_F(DezideZidori7, OpeningAPickerHushesTheEffectsPlaying) {
    for (engine::Node* const picker : {static_cast<engine::Node*>(machine().m_BetTouchArea),
                                       static_cast<engine::Node*>(machine().m_CoinButton)}) {
        const int effect = core::sound().PlayInstanceSound("sound/Common_Click.mp3", true);
        ASSERT_TRUE(engine::Audio::instance().isEffectPlaying(effect));
        tap(picker);
        EXPECT_TRUE(machine().m_BetList->isVisible() || machine().m_CoinList->isVisible());
        EXPECT_FALSE(engine::Audio::instance().isEffectPlaying(effect));
        tap(picker);
    }
}

// From 20 total bets on, and a mega win from 100.
TEST_F(DezideZidori7, BigWinsOpenTheTitlesOwnPopup) {
    struct Case {
        std::initializer_list<int> line;
        int coins;
        bool big;
        bool mega;
    };
    const Case cases[]{
        {{TripleBar, TripleBar, TripleBar}, 3, false, false},
        {{DoubleBar, DoubleBar, DoubleBar}, 1, true, false},
        {{Seven, Seven, Seven}, 3, true, true},
    };
    for (const auto& [line, coins, big, mega] : cases) {
        ASSERT_TRUE(machine().SetCoinCount(coins));
        forceLine(line);
        const int before = featureCount("big_win");
        startSpin();
        playUntil([&] { return bigWinPopup() || machine().IsAtRest(); });
        EXPECT_EQ(bigWinPopup() != nullptr, big);
        if (bigWinPopup()) {
            EXPECT_EQ(bigWinPopup()->m_IsButtonsShown, false);
            EXPECT_FALSE(machine().m_WinCounter->isVisible()) << "the popup alone counts the win";
            if (mega) screenshot("dezidezidori7-mega-win");
            wait(5.5f);
            EXPECT_TRUE(bigWinPopup()->m_IsButtonsShown);
            EXPECT_TRUE(bigWinPopup()->m_SkipButton->isVisible());
            if (!mega) screenshot("dezidezidori7-big-win");
            wait(0.6f);
            EXPECT_EQ(bigWinPopup(), nullptr) << "it closes by itself after 6 s";
            wait(0.1f);
            EXPECT_TRUE(machine().m_WinCounter->isVisible());
        }
        playOut();
        expectBooksAgree();
        EXPECT_EQ(featureCount("big_win") - before, big ? 1 : 0);
    }
}

// A big win's popup opens a second after the score and the balance has the win 1.5 s later, under it; the
// machine rests 3.5 s from the score, or until the popup has closed.
TEST_F(DezideZidori7, ABigWinIsInTheBalanceUnderItsPopup) {
    forceLine({Seven, Seven, Seven});
    startSpin();
    expectBigWinCreditedUnderItsPopup(60, 90, 30);

    forceLine({Seven, Seven, Seven});
    startSpin();
    playUntil([&] { return bigWinPopup() != nullptr; });
    ui::popupManager().ClosePopup(bigWinPopup());
    EXPECT_NEAR(framesUntil([&] { return !machine().IsBusy(); }), 150, 3) << "3.5 s from the score";
}

// Under a popup that opens with the score, a big win keeps its times: its popup a second on, the balance
// 1.5 s later and the machine free 3.5 s from the score; the counter is back once the big win's popup closes.
TEST_F(DezideZidori7, ABigWinsTimesGoOnUnderAnotherPopup) {
    forceLine({Seven, Seven, Seven});
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    const Money coins = user().m_Coin;
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return machine().m_BigWinMultiple != 0; }), 60);
        EXPECT_EQ(framesUntil([&] { return user().m_Coin != coins; }), 90);
        EXPECT_EQ(framesUntil([&] { return !machine().IsBusy(); }), 60);
        EXPECT_FALSE(machine().m_WinCounter->isVisible());
    });
    ui::popupManager().RemoveAllPopup();
    framesUntil([&] { return machine().m_WinCounter->isVisible(); });
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    playOut();
    expectBooksAgree();
}

TEST_F(DezideZidori7, PayTableShowsThePageOfTheCoinsPlayed) {
    ASSERT_TRUE(machine().SetCoinCount(2));
    tap(machine().m_PayTableButton);
    auto* screen = dynamic_cast<CPayTableBase*>(ui::popupManager().top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentPage(), 2);
    screenshot("dezidezidori7-pay-table");
    tap(findNode("btn_return.png"));
    settle();
    EXPECT_EQ(ui::popupManager().top(), nullptr);
}

class TripleBigWin : public DezideZidori7 {
protected:
    static constexpr int kShareType = static_cast<int>(net::Command::ShareType);

    // Closes by itself.
    CTripleBigWinPopup* show(bool guest = false) {
        user().m_IsSingleLogin = guest;
        ui::popupManager().ShowPopup(
            CTripleBigWinPopup::create(machine().m_Folder, 200, machine().m_LineBet, 61, true, true, false),
            PopupKind::BigWin);
        return bigWinPopup();
    }
    // With its buttons shown.
    CTripleBigWinPopup* openPopup(bool guest = false) {
        CTripleBigWinPopup* popup = show(guest);
        EXPECT_TRUE(waitUntil([&] { return popup->m_IsButtonsShown; }));
        return popup;
    }
    int closings() const { return closed->count; }

    engine::Ref<Heard> closed = engine::make<Heard>("USER_CLOSE_BIGWIN");
};

TEST_F(TripleBigWin, ASignedInPlayerMayShareOnTheLeftAndSkipOnTheRight) {
    CTripleBigWinPopup* popup = openPopup();
    screenshot("dezidezidori7-big-win-share");
    ASSERT_NE(popup->m_ShareButton, nullptr);
    const engine::Vec2 centre = engine::winSize().center();
    EXPECT_EQ(popup->m_ShareButton->position(), centre + engine::Vec2(-120, -215));
    EXPECT_EQ(popup->m_SkipButton->position(), centre + engine::Vec2(120, -215));
    tap(popup->m_ShareButton);
    settle();
    wait(1);
    EXPECT_EQ(server().requestCount(kShareType), 1);
    EXPECT_EQ(bigWinPopup(), nullptr) << "closed by the completed share";
    EXPECT_EQ(closings(), 1);
}

TEST_F(TripleBigWin, AGuestHasOnlyTheSkipButtonInTheMiddle) {
    CTripleBigWinPopup* popup = openPopup(true);
    EXPECT_EQ(popup->m_ShareButton, nullptr);
    EXPECT_TRUE(popup->m_SkipButton->isVisible());
    EXPECT_EQ(popup->m_SkipButton->position(), engine::winSize().center() + engine::Vec2(0, -215));
}

// A share touched without a network, or one that the server answers short, stays under way: nothing more is
// sent, no story is posted, and the popup waits for its skip button, which still closes it.
TEST_F(TripleBigWin, AShareTriedOfflineOrAnsweredShortIsNotTriedAgain) {
    std::vector<std::string> posts;
    phone.setListener([&](std::string_view method, auto) {
        if (method == "postFeedSync") posts.emplace_back(method);
    });
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        const int asked = server().requestCount(kShareType);
        CTripleBigWinPopup* popup = openPopup();
        if (offline) {
            phone.device.setNetwork(desktop::Device::Network::None);
        } else {
            server().answerNext(kShareType, server::Writer());
        }
        tap(popup->m_ShareButton);
        wait(1);
        phone.device.setNetwork(desktop::Device::Network::Wifi);
        settle();
        tap(popup->m_ShareButton);
        settle();
        wait(6);
        ASSERT_EQ(bigWinPopup(), popup) << "the share touch took back the automatic close";
        EXPECT_TRUE(popup->m_Share->isUnderWay());
        EXPECT_EQ(server().requestCount(kShareType) - asked, offline ? 0 : 1);
        const int before = closings();
        tap(popup->m_SkipButton);
        settle();
        EXPECT_EQ(bigWinPopup(), nullptr);
        EXPECT_EQ(closings() - before, 1);
    }
    phone.setListener({});
    EXPECT_TRUE(posts.empty());
}

// The buttons show 2 s after the popup opened, the count being over, and it closes itself 6 s after it
// opened, to the frame, telling the machine once.
TEST_F(TripleBigWin, ItsButtonsAndItsCloseFallOnTheirFrames) {
    CTripleBigWinPopup* popup = show();
    int frames = framesUntil([&] { return !popup->m_WinCounter->ischangevalue(); });
    ASSERT_LT(frames, 120);
    EXPECT_EQ(frames += framesUntil([&] { return popup->m_IsButtonsShown; }), 120);
    EXPECT_EQ(frames += framesUntil([&] { return bigWinPopup() == nullptr; }), 360);
    settle();
    EXPECT_EQ(closings(), 1);
}

// A failed post lets the player try again, and the new try asks the server again.
TEST_F(TripleBigWin, AFailedPostCanBeTriedAgainWithAFreshRequest) {
    CTripleBigWinPopup* popup = openPopup();
    phone.social.sharing = desktop::Outcome::Fail;
    tap(popup->m_ShareButton);
    settle();
    ASSERT_TRUE(showsText("Failed to share your Bigwin."));
    engine::MessageBox::current()->choose(0);
    EXPECT_FALSE(popup->m_Share->isUnderWay());
    EXPECT_NE(bigWinPopup(), nullptr);
    phone.social.sharing = desktop::Outcome::Succeed;
    tap(popup->m_ShareButton);
    settle();
    wait(1);
    EXPECT_EQ(server().requestCount(kShareType), 2);
    EXPECT_EQ(bigWinPopup(), nullptr) << "closed by the completed share";
    EXPECT_EQ(closings(), 1);
}

// The story names the win in chips, or the reply's chips when the reply brings a share code; a mega win has
// the mega story, and game type 0 is video poker.
TEST_F(TripleBigWin, TheStoryNamesTheWinOrTheGiftAndTheGame) {
    struct Case {
        bool mega;
        int gameType;
        const char* code;
        const char* headline;
        const char* description;
    };
    const Case cases[]{
        {false, 61, "", "600,000 Chip Big Win on Dezide Zidori 7!", "Big Win on Dezide Zidori 7!"},
        {true, 0, "CODE", "$7 Free Chips", "Mega Win on Video Poker!"},
    };
    std::vector<std::string> posts;
    phone.setListener([&](std::string_view method, auto arguments) {
        if (method == "postFeedSync") posts.push_back(std::get<std::string>(arguments[0]));
    });
    user().m_IsSingleLogin = false;
    for (const auto& [mega, gameType, code, headline, description] : cases) {
        SCOPED_TRACE(description);
        posts.clear();
        ui::popupManager().ShowPopup(CTripleBigWinPopup::create(machine().m_Folder, 200, machine().m_LineBet,
                                                                gameType, true, false, mega),
                                     PopupKind::BigWin);
        CTripleBigWinPopup* popup = bigWinPopup();
        ASSERT_TRUE(waitUntil([&] { return popup->m_IsButtonsShown; }));
        server().answerNext(kShareType, server::Writer().tinyInt(2).string(code).integer(7));
        tap(popup->m_ShareButton);
        settle();
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_THAT(posts[0], testing::HasSubstr(std::string("\"name\":\"") + headline));
        EXPECT_THAT(posts[0], testing::HasSubstr(description));
        ASSERT_NE(engine::MessageBox::current(), nullptr);
        engine::MessageBox::current()->choose(0);
        settle();
    }
    phone.setListener({});
}

// A code longer than its field is not taken, and the story then names the win.
TEST_F(TripleBigWin, AShareCodeTooLongForItsFieldIsLeftOut) {
    std::vector<std::string> posts;
    phone.setListener([&](std::string_view method, auto arguments) {
        if (method == "postFeedSync") posts.push_back(std::get<std::string>(arguments[0]));
    });
    CTripleBigWinPopup* popup = openPopup();
    server().answerNext(kShareType, server::Writer().tinyInt(2).string(std::string(60, 'S')).integer(7));
    tap(popup->m_ShareButton);
    settle();
    wait(1);
    phone.setListener({});
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_THAT(posts[0], testing::HasSubstr("600,000"));
    EXPECT_THAT(posts[0], testing::Not(testing::HasSubstr("SSSS")));
}

// The share's reply and the post's answer come after the popup has gone, and find nothing to act on.
TEST_F(TripleBigWin, ASkipDuringAShareDropsWhatTheShareStillBrings) {
    CTripleBigWinPopup* popup = openPopup();
    holdReplies(net::Command::ShareType);
    tap(popup->m_ShareButton);
    tap(popup->m_SkipButton);
    EXPECT_EQ(bigWinPopup(), nullptr);
    releaseReplies();
    settle();
    wait(1);
    EXPECT_EQ(closings(), 1);
    EXPECT_FALSE(showsText("Successfully shared"));
}

}  // namespace
}  // namespace dezidezidori7
