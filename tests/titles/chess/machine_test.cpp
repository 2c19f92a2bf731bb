#include "titles/chess/machine.h"
#include "titles/chess/change_icon.h"

#include <cmath>
#include <set>

#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "tests/support/popups/popup_stage.h"
#include "ui/popup_manager.h"

namespace chess {
namespace {

// Pays nothing, with a scatter on each of the middle reels.
constexpr slot::Stops kThreeScatters{10, 6, 16, 6, 0};
// The fourth reel's big piece in the top row, beside three white pieces.
constexpr slot::Stops kWhiteTopRow{6, 10, 4, 36, 4};
// Three scatters and 42 line bets, with no big piece.
constexpr slot::Stops kWinningThreeScatters{0, 5, 13, 12, 0};
// Six line bets on the lines alone.
constexpr slot::Stops kSixLineBets{30, 31, 32, 30, 31};

class Chess : public test::Machine<CChess, title> {
protected:
    void startSpinWith(int bigPiece, const slot::Stops& stops) {
        forceStops(stops);
        startSpin();
        machine().m_StripValueA = bigPiece;
    }
    // The badges stand at their cells' centres, less a point for each reel from the first.
    void expectBadgesNudgedByReel(std::ptrdiff_t badges) {
        const slot::Layout& layout = machine().m_Layout;
        std::vector<engine::Node*> found;
        std::vector<engine::Node*> open{&machine()};
        while (!open.empty()) {
            engine::Node* node = open.back();
            open.pop_back();
            for (const auto& child : node->children()) open.push_back(child.get());
            const auto* sprite = dynamic_cast<engine::Sprite*>(node);
            if (sprite && sprite->texture() &&
                sprite->texture()->path().find("multix") != std::string::npos) {
                found.push_back(node);
            }
        }
        EXPECT_EQ(std::ssize(found), badges);
        for (const engine::Node* badge : found) {
            const float x = badge->position().x;
            const int reel = static_cast<int>(std::lround(x / layout.pitch().x - 0.5f));
            EXPECT_FLOAT_EQ(x, reel * layout.pitch().x + std::floor(layout.cell.width / 2) - reel) << reel;
        }
    }
    void playUntilScored(std::size_t spins = 1) {
        playUntil([&] { return traces.size() == spins; });
    }
};

// Each of the console's controls and texts at its own point: the cabinet and its console 2 below the
// screen's foot, the reels on the board's squares with them, the buttons and the bet's touch area (at (74, 5)
// on the console) by their lower left corners, the texts, the bet list's first entry and the free spins'
// panel by their middles.
TEST_F(Chess, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("chess-bet-list");
    test::expectPlaced({
        {"console", machine().m_BgMenu->position(), {0, -2}},
        {"back", machine().m_BgBack->position(), {0, 70}},
        {"front", machine().m_BgFront->position(), {0, 70}},
        {"reels", test::cornerOf(*machine().IconAt({0, 0})), {111, 79}},
        {"line bet", test::placeOf(*machine().m_LineBetText), {130, 18}},
        {"total bet", test::placeOf(*machine().m_TotalBetText), {257, 18}},
        {"jackpot", test::placeOf(*machine().m_JackpotText), {slot::kScreen.width / 2, 47}},
        {"bet touch area", test::cornerOf(*machine().m_BetTouchArea), {74, 3}},
        {"pay table",
         machine().m_PayTableButton->worldBoundingBox().center(),
         {slot::kScreen.width / 2 + 1, 16}},
        {"pay table's foot", test::cornerOf(*machine().m_PayTableButton), {406, 0}},
        {"auto", test::cornerOf(*machine().m_AutoButton), {641, 3}},
        {"spin", test::cornerOf(*machine().m_SpinButton), {756, 3}},
        {"bet list", machine().m_BetList->Item(0)->worldBoundingBox().center(), {190, 200}},
        {"free spins", test::placeOf(*machine().m_FreeSpinPanel), {764, 37}},
    });
}

TEST_F(Chess, ABigPieceTurnsItsCapturesWildAndTheirMultipliersAreCountedOn) {
    screenshot("chess-rest");
    for (std::size_t spins = 1; featureCount("multiplier") == 0; ++spins) {
        ASSERT_LT(spins, 20u);
        const Money wonBefore = account().won;
        startSpinWith(BigBlackRook, kWhiteTopRow);
        playUntilScored(spins);
        wait(1);
        screenshot("chess-pattern");
        EXPECT_EQ(machine().m_SquareLayer->childCount(), 7);
        EXPECT_TRUE(machine().IsExistArrayChanged(0, 3));
        EXPECT_FALSE(machine().IsExistArrayChanged(kPieceReel, 3));
        EXPECT_FALSE(machine().IsExistArrayChanged(0, 0));
        EXPECT_FALSE(machine().m_WinCounter->isVisible());
        wait(4.1f);
        screenshot("chess-captured");
        playOut();

        const slot::Window& window = traces.back().window;
        for (int reel = 0; reel < kPieceReel; ++reel) EXPECT_EQ(paysAs(window[reel][3]), Wild);
        const auto wins = slot::evaluateLines(window, slot::kLines40, kLineRules, kPays);
        EXPECT_EQ(account().won - wonBefore, wins.total() * machine().m_LineBet);
        EXPECT_EQ(machine().m_WinCounter->value(), account().won - wonBefore);
        expectBooksAgree();
        // Each badge sounds as it shows, a tenth of a second after the badges start.
        const auto badges = window.count({CapturedX2, CapturedX3});
        const std::vector<int> sounded = soundFrames(finished.back(), "showMulti.mp3");
        EXPECT_EQ(std::ssize(sounded), badges);
        EXPECT_THAT(sounded, testing::Each(testing::Eq(sounded.empty() ? 0 : sounded.front())));
        expectBadgesNudgedByReel(badges);
    }
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CChess()"));
}

// The line pays come back on their own; what the captured wilds multiply onto them is kept apart.
TEST_F(Chess, CalculatePayoutLeavesTheMultipliersPartApart) {
    machine().m_Window = slot::Window::fromRows({{103, 4, 102, 4, 9},  //
                                                 {2, 2, 2, 2, 2},
                                                 {2, 2, 2, 2, 2},
                                                 {2, 2, 2, 2, 2}});
    const Money bet = machine().m_LineBet;
    const auto wins = slot::evaluateLines(machine().m_Window, slot::kLines40, kLineRules, kPays);
    ASSERT_GT(wins.extra(), 0);
    EXPECT_EQ(machine().CalculatePayout(false), wins.pay() * bet);
    EXPECT_EQ(machine().m_MultiplierBonus, wins.extra() * bet);
}

TEST_F(Chess, TheMultipliersAreCountedOnBeneathAPopup) {
    Money wonBefore = account().won;
    for (std::size_t spins = 1; !machine().m_CountUp.running(); ++spins) {
        ASSERT_LT(spins, 20u);
        wonBefore = account().won;
        startSpinWith(BigBlackRook, kWhiteTopRow);
        playUntil([&] { return machine().m_CountUp.running() || finished.size() == spins; });
    }
    EXPECT_LT(framesUntil([&] { return !machine().m_CountUp.running(); }, true),
              4 * engine::kFramesPerSecond);
    playOut();
    EXPECT_EQ(machine().m_WinCounter->value(), account().won - wonBefore);
}

TEST_F(Chess, LeavingDuringACapturePaysItsWin) {
    startSpinWith(BigBlackQueen, kWhiteTopRow);
    playUntilScored();
    leave();
    expectBooksAgree();
    EXPECT_GT(account().won, 0);
    EXPECT_EQ(account().won, traces.back().lineWin);
}

TEST_F(Chess, TheCurtainsLogTheirGoingWithTheMachine) {
    closeMachine();
    for (const char* line : {"~CChessBonusIn()", "~CChessBonusOver()"})
        EXPECT_THAT(log(), testing::HasSubstr(line));
}

// The falling curtain plays its "bonus_in", the rising one its "bonus_over".
TEST_F(Chess, TheCurtainsPlayTheirOwnSequences) {
    const auto playing = [&] {
        std::string timeline;
        for (const auto& child : machine().m_MachineLayer->children()) {
            const auto* curtain = dynamic_cast<const CAniFileObserver*>(child.get());
            if (curtain && curtain->node() && curtain->node()->isPlaying())
                timeline = curtain->node()->runningTimeline();
        }
        return timeline;
    };
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return !playing().empty(); });
    EXPECT_EQ(playing(), "bonus_in");
    playUntil([&] { return machine().m_FreeSpinLeft == 0 && playing() == "bonus_over"; });
    EXPECT_EQ(playing(), "bonus_over");
    playOut();
}

TEST_F(Chess, TheCurtainsStandBeneathTheWinLines) {
    const engine::Node& drawer = *machine().m_WinLineDrawer;
    int curtains = 0;
    for (const auto& child : drawer.parent()->children()) {
        if (!dynamic_cast<const CChessCurtain*>(child.get())) continue;
        ++curtains;
        EXPECT_LT(child->zOrder(), drawer.zOrder());
    }
    EXPECT_EQ(curtains, 2);
}

// Each line runs level from 110 to the first reel's 185, through 340, 485, 630 and 775 at its rows' heights,
// and level on to 850; the rows stand at 130, 250, 365 and 485 from the bottom.
TEST_F(Chess, WinLinesRunThroughTheirOwnPoints) {
    const std::pair<int, std::array<float, 7>> cases[]{
        {0, {485, 485, 485, 485, 485, 485, 485}},
        {4, {485, 485, 485, 485, 365, 250, 250}},
        {13, {130, 130, 250, 365, 250, 130, 130}},
        {39, {250, 250, 365, 250, 365, 250, 250}},
    };
    constexpr std::array<float, 7> kXs{110, 185, 340, 485, 630, 775, 850};
    for (const auto& [line, ys] : cases) {
        const slot::LinePath& path = machine().m_WinLineDrawer->path(line);
        for (std::size_t point = 0; point < path.size(); ++point) {
            EXPECT_EQ(path[point].x, kXs[point]) << "line " << line << " point " << point;
            EXPECT_EQ(path[point].y, ys[point]) << "line " << line << " point " << point;
        }
    }
}

// A big piece, its squares and the scatters' highlights stand over the reels and under the frame.
TEST_F(Chess, ThePiecesAndTheirSquaresStandUnderTheFrame) {
    startSpinWith(BigBlackRook, kWhiteTopRow);
    playUntilScored();
    wait(1);
    ASSERT_GT(machine().m_SquareLayer->childCount(), 0);
    ASSERT_GT(machine().m_PieceLayer->childCount(), 0);
    const CSlotIcon* reelIcon = machine().IconAt({0, 0});
    ASSERT_NE(reelIcon, nullptr);
    const engine::Node* layers[]{machine().m_ScatterLayer, machine().m_SquareLayer, machine().m_PieceLayer};
    for (const engine::Node* layer : layers) {
        EXPECT_TRUE(test::drawnOver(*layer, *reelIcon));
        EXPECT_TRUE(test::drawnOver(*machine().m_BgFront, *layer));
    }
    EXPECT_TRUE(test::drawnOver(*machine().m_PieceLayer, *machine().m_SquareLayer));
    // Still on their cells: the rook's first square is the one beneath him.
    const engine::Vec2 square = machine().m_SquareLayer->children().front()->worldBoundingBox().center();
    const engine::Vec2 cell = machine().IconAt({kPieceReel, 0})->worldBoundingBox().center();
    EXPECT_FLOAT_EQ(square.x, cell.x);
    EXPECT_FLOAT_EQ(square.y, cell.y);
    playOut();
}

TEST_F(Chess, ABigPieceCountsAsAHitForSteering) {
    machine().UpdateReelArray();
    slot::Stops stops = kThreeScatters;
    EXPECT_FALSE(machine().CheckIfHitReel(stops));
    stops[kPieceReel] = kStripPositionA;
    EXPECT_TRUE(machine().CheckIfHitReel(stops));
}

// A scatter is highlighted as its reel stops only while three can still come: one on the second reel
// always, on the third after another, on the fourth after two. Each highlight sounds 0.1 s after its stop.
TEST_F(Chess, ScattersAreHighlightedWhileThreeCanStillCome) {
    const std::pair<slot::Stops, std::vector<int>> kCases[]{
        {kThreeScatters, {1, 2, 3}},  // scatters on the second, third and fourth reels
        {{10, 6, 16, 0, 0}, {1, 2}},  // on the second and third
        {{10, 0, 16, 6, 0}, {}},      // on the third and fourth, none on the second
    };
    for (const auto& [stops, reels] : kCases) {
        SCOPED_TRACE(testing::PrintToString(reels));
        settle();
        forceStops(stops);
        finished.clear();
        startSpin();
        playUntil([&] { return machine().m_StepsLeft == 0; });
        EXPECT_EQ(machine().m_ScatterLayer->childCount(), std::ssize(reels));
        playOut();
        ASSERT_FALSE(finished.empty());
        const std::vector<int> stopped = soundFrames(finished[0], "spin_stop.mp3");
        ASSERT_EQ(stopped.size(), 5u);
        std::vector<int> expected;
        for (const int reel : reels) expected.push_back(stopped[reel] + 6);
        EXPECT_EQ(soundFrames(finished[0], "scatter.mp3"), expected);
    }
}

TEST_F(Chess, ThreeScattersWinThreeFreeSpinsWithWildKnights) {
    forceStops(kThreeScatters);
    // A white queen in the second row, then in the third: a knight covers one, and the other acts.
    for (const int stop : {6, 5, 0}) forceStops({0, 0, 0, stop, 0});
    startSpin();
    playUntilScored();
    EXPECT_EQ(machine().m_ScatterLayer->childCount(), 3);
    wait(3.4f);
    screenshot("chess-intro");
    // The counter takes the second caption from one spin left on, and keeps it as the last spin runs.
    EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpinAward);
    EXPECT_EQ(findNode("text_freespin2.png", machine().m_FreeSpinPanel), nullptr);
    for (std::size_t spin = 1; spin <= kFreeSpinAward; ++spin) {
        playUntil([&] { return machine().m_FreeSpinLeft == kFreeSpinAward - static_cast<int>(spin); });
        EXPECT_EQ(findNode("text_freespin2.png", machine().m_FreeSpinPanel) != nullptr,
                  machine().m_FreeSpinLeft < 2)
            << machine().m_FreeSpinLeft;
        machine().m_KingRow = 2;
        wait(2.3f);
        screenshot("chess-king");
        wait(0.6f);  // the reels turn on while the king sets his knights
        EXPECT_EQ(machine().m_MovingReelCount, kReels);
        EXPECT_EQ(traces.size(), spin);
        playUntilScored(1 + spin);
        for (const slot::Cell cell : knightCells(2)) EXPECT_EQ(paysAs(traces.back().window[cell]), Wild);
        EXPECT_EQ(featureCount("capture"), spin > 1);
    }
    EXPECT_EQ(traces[1].window[kPieceReel][1], KingsKnight);
    EXPECT_NE(traces[2].window[kPieceReel][1], KingsKnight);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 4u);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(account().won, traces[1].lineWin + traces[2].lineWin + traces[3].lineWin);
    // The base game at rest shows what they won in all.
    EXPECT_TRUE(machine().m_WinCounter->isVisibleInTree());
    EXPECT_EQ(machine().m_WinCounter->value(), account().won);
    EXPECT_TRUE(machine().m_FixedPieces.empty());
    EXPECT_EQ(machine().m_Window, slot::Strips(kOpeningStrips).window({}, kRows));
}

// A capture shakes the taken piece for 1.2 s, rests until two seconds have passed and then slides its taker
// in, 10 points a frame, until it stands on the cell; a piece without a picture makes none.
TEST_F(Chess, ACaptureShakesThenSlidesItsTakerIn) {
    startSpinWith(BigBlackRook, kWhiteTopRow);
    playUntil([&] { return machine().IsExistArrayChanged(0, 3); });
    // The taker stands in the pieces' list by its picture, in the capture's holder.
    const auto taker = std::ranges::find(machine().m_FixedPieces, slot::Cell{0, 3},
                                         [](const CChessFixedIcon& fixed) { return fixed.piece.cell; });
    ASSERT_NE(taker, machine().m_FixedPieces.end());
    auto* change = dynamic_cast<CChessChangeIcon*>(taker->wild->parent()->parent());
    ASSERT_NE(change, nullptr);
    // A sprite over its cell, from the cell's lower left corner, with its pieces in a sprite of their own.
    const engine::Node* capture = change;
    EXPECT_NE(dynamic_cast<const engine::Sprite*>(capture), nullptr);
    const engine::Node* holder = change->m_Holder;
    EXPECT_NE(dynamic_cast<const engine::Sprite*>(holder), nullptr);
    const engine::Rect box = change->boundingBox();
    EXPECT_EQ((engine::Vec2{box.x + box.width / 2, box.y + box.height / 2}),
              machine().m_Layout.cellInWindow({0, 3}));
    // Its pieces show in a band across the whole screen, from its height on its layer plus half a cell and 15
    // points, and 20 points taller than the cell: the shake is never cut at the cell's sides.
    const engine::Rect band = change->ClipRect();
    const engine::Vec2 bandFrom = change->convertToWorldSpace({band.x, band.y});
    EXPECT_EQ(bandFrom.x, 0);
    EXPECT_EQ(band.width, 960);
    EXPECT_FLOAT_EQ(bandFrom.y, change->position().y + 59 + 15);
    EXPECT_EQ(band.height, 139);
    // The reels' own symbol stays beneath it, dimmed with the rest, until the result is shown.
    const CSlotIcon* beneath = machine().IconAt({0, 3});
    ASSERT_NE(beneath, nullptr);
    EXPECT_TRUE(beneath->isVisible());
    EXPECT_EQ(beneath->opacity(), CChess::kDimmed);
    framesUntil([&] { return change->m_FrameCount == 6; });
    const engine::Vec2 shaken = change->m_OldIcon->position();
    framesUntil([&] { return change->m_FrameCount == 73; });
    const engine::Vec2 rest = change->m_OldIcon->position();
    EXPECT_NE(shaken, rest);
    framesUntil([&] { return change->m_FrameCount == CChessChangeIcon::kSlideFrame - 1; });
    EXPECT_EQ(change->m_OldIcon->position(), rest);
    EXPECT_FALSE(change->m_NewIcon->isVisible());
    EXPECT_EQ(change->m_NewIcon->position().y, change->m_Height);
    EXPECT_EQ(framesUntil([&] { return !change->m_OldIcon->isVisible(); }), 12);
    EXPECT_EQ(change->m_FrameCount, CChessChangeIcon::kSlideFrame + 11);
    EXPECT_TRUE(change->m_NewIcon->isVisible());
    EXPECT_EQ(change->m_NewIcon->position().y, 0);
    EXPECT_FALSE(change->isUpdateScheduled());
    EXPECT_EQ(CChessChangeIcon::create(machine(), WhitePawn, 999, 0, 3), nullptr);
    playOut();
}

// A taker that has slid in plays on through the result whether its lines won or not; only a win elsewhere
// stills and dims it.
TEST_F(Chess, ACapturesTakerPlaysOnThroughTheResult) {
    const std::pair<slot::Stops, slot::Cell> kCases[]{
        {{0, 2, 0, 36, 3}, {4, 3}},  // takes the white bishop on the last reel, and nothing wins
        {kWhiteTopRow, {0, 3}},      // takes three white pieces in the top row, which wins
    };
    for (const auto& [stops, taken] : kCases) {
        SCOPED_TRACE(testing::Message() << "taken at " << taken.reel << ", " << taken.row);
        const std::size_t spins = traces.size() + 1;
        startSpinWith(BigBlackRook, stops);
        playUntilScored(spins);
        wait(3.5f);
        const auto taker = std::ranges::find(machine().m_FixedPieces, taken,
                                             [](const CChessFixedIcon& fixed) { return fixed.piece.cell; });
        ASSERT_NE(taker, machine().m_FixedPieces.end());
        ASSERT_EQ(taker->icon, nullptr);
        ASSERT_EQ(machine().m_WinCounter->isVisible(), traces.back().lineWin > 0);
        EXPECT_TRUE(taker->wild->isVisibleInTree());
        EXPECT_GT(taker->wild->runningActionCount(), 0);
        EXPECT_EQ(taker->wild->opacity(), CChess::kOpaque);
        playOut();
    }
}

// The knight's own picture stays under the capture that takes it, and goes with the result.
TEST_F(Chess, ACapturedKnightStandsUnderItsCaptureUntilTheResult) {
    forceStops(kThreeScatters);
    for (const int stop : {6, 5}) forceStops({0, 0, 0, stop, 0});
    startSpin();
    for (int left = kFreeSpinAward - 1; left >= kFreeSpinAward - 2; --left) {
        playUntil([&] { return machine().m_FreeSpinLeft == left; });
        machine().m_KingRow = 2;
    }
    playUntil([&] { return machine().IsExistArrayChanged(kPieceReel, 1); });
    const auto knight = std::ranges::find_if(machine().m_FixedPieces, [](const CChessFixedIcon& fixed) {
        return fixed.piece.id == KingsKnight && fixed.piece.cell == slot::Cell{kPieceReel, 1};
    });
    ASSERT_NE(knight, machine().m_FixedPieces.end());
    CSlotIcon* picture = knight->icon;
    ASSERT_NE(picture, nullptr);
    wait(1);
    screenshot("chess-knight-shaking");
    wait(2);
    screenshot("chess-knight-taken");
    EXPECT_TRUE(picture->isVisibleInTree());
    wait(0.5f);
    EXPECT_FALSE(picture->isVisible());
    playOut();
}

// The king's knight turns once quickly, each quarter slower than the last (0.03 s to 0.06 s), then once
// more a quarter in 0.07 s.
// A highlight lies on its scatter while the reel bounces, rather than standing at the rest beside it.
TEST_F(Chess, AScattersHighlightBouncesWithItsReel) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return !machine().m_ScatterHighlights.empty(); });
    const auto apart = [&] {
        const auto& [icon, cell] = machine().m_ScatterHighlights.front();
        return icon->position().y - machine().IconAt(cell)->position().y;
    };
    EXPECT_EQ(apart(), 0);
    std::set<float> reelAt;
    for (int frame = 0; frame < 20 && !machine().m_ScatterHighlights.empty(); ++frame) {
        step();
        reelAt.insert(machine().IconAt(machine().m_ScatterHighlights.front().cell)->position().y);
        EXPECT_EQ(apart(), 0) << "frame " << frame;
    }
    EXPECT_GT(reelAt.size(), 2u);  // it did bounce
}

// The last reel bounces 24, 18 and 12 points down, and the frame that ends the spin draws it at its rest, as
// it draws the others: it never shows the 6 points of the bounce's next frame, nor bounces on after.
TEST_F(Chess, TheLastReelRestsInTheFrameThatEndsTheSpin) {
    const auto below = [&](int reel) {
        const CSlotIcon* icon = machine().IconAt({reel, 0});
        const float rest = machine().m_Layout.cellInWindow({reel, 0}).y - icon->contentSize().center().y;
        return static_cast<int>(std::lround(rest - icon->position().y));
    };
    startSpin();
    framesUntil([&] { return !machine().IsReelRunning(kReels - 1); });
    std::vector<int> lastReel{below(kReels - 1)};
    while (machine().m_StepsLeft > 0) {
        step();
        lastReel.push_back(below(kReels - 1));
        for (int reel = 0; reel < kReels - 1; ++reel) EXPECT_EQ(below(reel), 0) << reel;
    }
    for (int frame = 0; frame < 20; ++frame) {
        step();
        lastReel.push_back(below(kReels - 1));
    }
    std::vector<int> bounce{24, 18, 12};
    bounce.resize(lastReel.size());
    EXPECT_EQ(lastReel, bounce);
    playOut();
}

// From the first reel's stop on, the machine holds each stop's sound in place of the spin sound, so that the
// reels' rest does not cut spin.mp3 short, after a quick stop either; the spin's end cuts no stop's sound.
TEST_F(Chess, EachStopSoundTakesTheSpinSoundsPlace) {
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick ? "quick" : "left to run");
        startSpin();
        const int spinSound = machine().m_SpinSoundId;
        ASSERT_NE(spinSound, CSoundBase::kNoSound);
        if (quick) tap(machine().m_SpinButton);
        std::set<int> held;
        while (machine().m_StepsLeft > 0) {
            step();
            if (machine().IsReelRunning(0)) {
                EXPECT_EQ(machine().m_SpinSoundId, spinSound);
            } else if (machine().m_StepsLeft > 0) {
                EXPECT_NE(machine().m_SpinSoundId, spinSound);
                held.insert(machine().m_SpinSoundId);
            }
        }
        EXPECT_EQ(held.size(), std::size_t{kReels});
        EXPECT_EQ(machine().m_SpinSoundId, CSoundBase::kNoSound);
        playOut();
    }
}

TEST_F(Chess, TheKingsKnightTwirlsFastThenSlower) {
    forceStops(kThreeScatters);
    startSpin();
    const auto knightIcon = [&]() -> const CSlotIcon* {
        for (const CChessFixedIcon& fixed : machine().m_FixedPieces)
            if (fixed.piece.id == KingsKnight && fixed.icon) return fixed.icon;
        return nullptr;
    };
    playUntil([&] { return knightIcon() != nullptr; });
    const CSlotIcon& knight = *knightIcon();
    std::vector<float> turned{knight.rotation()};
    for (int frame = 1; frame <= 28; ++frame) {
        step();
        turned.push_back(knight.rotation());
    }
    // It has turned for two frames when it is first seen.
    EXPECT_NEAR(turned[0], 97.5, 3);    // 0.033 s: a quarter, and a twelfth of the next
    EXPECT_NEAR(turned[4], 234, 3);     // 0.1 s: half and three fifths
    EXPECT_NEAR(turned[13], 450, 3);    // 0.25 s
    EXPECT_NEAR(turned[26], 720, 0.1);  // 0.46 s
    playOut();
}

// The bonus keeps its times under a popup: the screen changes 1.8 s into it, each king sets his knights 1.6 s
// into his spin, and the outro ends it; only the spins wait for the popup to close.
TEST_F(Chess, TheBonusKeepsItsTimesUnderAPopup) {
    const auto popUp = [] { ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News); };
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] { return machine().m_FreeSpinMode; });
    popUp();
    EXPECT_EQ(framesUntil([&] { return findNode("bg_back_bonus.png") != nullptr; }),
              1.8 * engine::kFramesPerSecond);
    const int spinsBefore = machine().m_SpinsPaidFor;
    wait(6);
    EXPECT_TRUE(machine().CheckPopupList());
    EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpinAward) << "no spin starts under the popup";
    ui::popupManager().RemoveAllPopup();
    framesUntil([&] { return machine().m_FreeSpinLeft == kFreeSpinAward - 1; });
    popUp();
    EXPECT_EQ(framesUntil([&] { return !machine().m_FixedPieces.empty(); }), 1.6 * engine::kFramesPerSecond);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playUntil([&] { return machine().m_FreeSpinLeft == 0 && traces.size() == 4; });
    popUp();
    framesUntil([&] { return !machine().m_FreeSpinMode; });
    EXPECT_TRUE(machine().CheckPopupList()) << "the outro brings the base game back under the popup";
    ui::popupManager().RemoveAllPopup();
    playOut();
    EXPECT_EQ(machine().m_SpinsPaidFor, spinsBefore);
}

// The bonus changes the board behind the pieces; the frame around it stays the base game's.
TEST_F(Chess, TheBonusScreenChangesOnlyTheBoard) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return findNode("/bg_back_bonus.png") != nullptr; });
    EXPECT_NE(findNode("/bg_front.png"), nullptr);
    EXPECT_EQ(findNode("/bg_front_bonus.png"), nullptr);
    playOut();
}

// The last free spin's result runs on its schedules beneath a popup as without one: the free spins' end
// comes 2 s after its win is paid and a second more, or 2.8 s and a second after a plain win's.
TEST_F(Chess, TheLastFreeSpinsResultLeadsToTheEndOnTimeBeneathAPopup) {
    std::vector<std::pair<int, int>> times;
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        leave();
        enter(title());
        forceStops(kThreeScatters);
        for (int spin = 0; spin < kFreeSpinAward; ++spin) forceStops(kSixLineBets);
        startSpin();
        const std::size_t before = finished.size();
        playUntil([&] {
            return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft == 0;
        });
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        framesUntil([&] { return !machine().m_FreeSpinMode; });
        if (popup) {
            EXPECT_TRUE(machine().CheckPopupList());
            ui::popupManager().RemoveAllPopup();
        }
        playOut();
        ASSERT_EQ(finished.size(), before + 1 + kFreeSpinAward);
        const slot::SpinTimeline& last = finished.back().at;
        ASSERT_TRUE(last.credited && last.shown);
        const std::vector<int> end = test::soundFrames(last, "end_freespin.mp3");
        ASSERT_FALSE(end.empty());
        times.emplace_back(*last.credited, end[0]);
    }
    EXPECT_EQ(times[0], times[1]);
}

// From a free spin's start the king stands by the middle reel from 0.6 s to 2.5 s, and what the turning reels
// show is dimmed until 3.1 s.
TEST_F(Chess, AFreeSpinsKingStaysFromSixTenthsToTwoAndAHalfSeconds) {
    const auto kingShown = [&] {
        for (const auto& child : machine().m_PieceLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->m_Id == King) return true;
        }
        return false;
    };
    const auto dimmed = [&] {
        bool any = false;
        for (const auto& child : machine().m_IconLayer->children())
            any |= child->isVisible() && child->opacity() == CChess::kDimmed;
        return any;
    };
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] { return machine().m_FreeSpinMode && !machine().m_IsControlsLocked; });
    ASSERT_LT(framesUntil([&] { return machine().m_FreeSpinLeft == kFreeSpinAward - 1; }), 5);
    int frame = framesUntil(kingShown);
    EXPECT_EQ(frame, 36);
    EXPECT_EQ(frame += framesUntil([&] { return !kingShown(); }), 150);
    EXPECT_TRUE(dimmed());
    // A reel's symbols are drawn afresh as it turns: whole from the first drawing after 3.1 s.
    EXPECT_EQ(frame += framesUntil([&] { return !dimmed(); }), 187);
    playOut();
}

// A free spin's reels turn on for its first three seconds by the clock: a popup that stands over those
// seconds uses them up, and the reels begin to stop as soon as it closes.
TEST_F(Chess, AFreeSpinsHoldIsThreeSecondsByTheClock) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_StepsLeft == machine().m_SpinSteps; });
    const int stepsLeft = machine().m_StepsLeft;
    underAPopup(3.2f, [] {});
    const int held = framesUntil([&] { return machine().m_StepsLeft < stepsLeft; });
    EXPECT_LE(held, 3) << "counted down only after the popup";
    playOut();
}

TEST_F(Chess, AutoPlayGoesOnAfterTheFreeSpins) {
    forceStops(kThreeScatters);
    tap(machine().m_AutoButton);
    playUntil([this] { return machine().m_SpinsPaidFor == 2; });
    EXPECT_EQ(traces.size(), 4u);
}

TEST_F(Chess, TheSpinThatWinsTheFreeSpinsIsPaidBeforeThem) {
    forceStops(kWinningThreeScatters);
    startSpin();
    expectPaidBeforeFreeSpins();
    EXPECT_EQ(traces[0].lineWin, 42 * machine().m_LineBet);
}

TEST_F(Chess, FiveJackpotSymbolsWinTheJackpot) {
    forceStops({3, 3, 3, 3, 3});
    const Money paid = spin();
    EXPECT_GT(paid, traces.back().lineWin);
    EXPECT_EQ(featureCount("jackpot"), 1);
}

// A plain win stays on show for its time by the clock before auto-play goes on, also once the game clock has
// passed 2^31 ms.
TEST_F(Chess, AutoPlayGoesOnAfterAWinOnceTheClockHasRunFor25Days) {
    engine::Clock::advance(std::chrono::hours(25 * 24));
    step();
    forceStops(kSixLineBets);
    forceStops(kSixLineBets);
    EXPECT_THAT(autoPlayPauses(1), testing::ElementsAre(testing::Ge(2800)));
    EXPECT_EQ(traces[0].lineWin, 6 * machine().m_LineBet);
    expectBooksAgree();
}

// A capture's result shows 3.3 s after the reels rest; its badges sound 0.4 s later and the count's own sound
// comes at 1.7 s. The win is paid after 1.7 s to 2.5 s by the line bet, half a second more for the capture
// and 1.5 s more for a big win, whose popup then opens and lets the balance show it 1.5 s later; the spin
// ends 2 s after the paying, or at the first whole second after that at which the popup has closed. All of
// it runs on beneath a popup that stands from the reels' rest.
TEST_F(Chess, AMultipliedResultKeepsItsFramesByTheLineBetBeneathAPopup) {
    constexpr struct {
        Money lineBet;
        float seconds;
    } kRows[]{{1'499, 1.7f},  {1'500, 1.9f},  {4'999, 1.9f},   {5'000, 2.1f},
              {19'999, 2.1f}, {20'000, 2.3f}, {199'999, 2.3f}, {200'000, 2.5f}};
    const auto frames = [](float seconds) { return static_cast<int>(std::lround(seconds * 60)); };
    for (const auto& [lineBet, seconds] : kRows) {
        SCOPED_TRACE(lineBet);
        const int multiplied = featureCount("multiplier");
        for (int tries = 0; featureCount("multiplier") == multiplied; ++tries) {
            ASSERT_LT(tries, 30);
            machine().m_LineBet = lineBet;
            const int bigWins = featureCount("big_win");
            startSpinWith(BigBlackRook, kWhiteTopRow);
            playUntilScored(traces.size() + 1);
            underAPopup(6, [] {});
            playOut();
            if (featureCount("multiplier") == multiplied) continue;
            const slot::SpinTimeline& at = finished.back().at;
            const int rest = *at.reels.back();
            const bool big = featureCount("big_win") > bigWins;
            ASSERT_TRUE(at.shown && at.credited && at.free);
            EXPECT_EQ(*at.shown, rest + 198);
            EXPECT_EQ(soundFrames(at, "showMulti.mp3").front(), *at.shown + 24);
            EXPECT_EQ(soundFrames(at, "makeMulti.mp3").front(), *at.shown + 102);
            const int paid = *at.shown + frames(seconds + 0.5f) + (big ? 90 : 0);
            EXPECT_EQ(*at.credited, paid + (big ? 90 : 0));
            if (big) {
                EXPECT_EQ((*at.free - paid - 120) % 60, 0);
            } else {
                EXPECT_EQ(*at.free, paid + 120);
            }
        }
    }
}

// A big piece appears as the reels rest, lights its squares and makes its captures 0.1 s later; the taken
// pieces' shake sounds 0.3 s after that and the takers' slide 2.1 s after it, and the result shows 3.2 s
// after it. All of it keeps its frames beneath a popup that stands from the reels' rest.
TEST_F(Chess, ACaptureKeepsItsFramesWithOrWithoutAPopup) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        startSpinWith(BigBlackRook, kWhiteTopRow);
        playUntilScored(traces.size() + 1);
        if (popup) underAPopup(4, [] {});
        playOut();
        const slot::SpinTimeline& at = finished.back().at;
        const int rest = *at.reels.back();
        EXPECT_EQ(soundFrames(at, "appearSuper.mp3"), std::vector{rest});
        EXPECT_EQ(soundFrames(at, "shakeIcon.mp3"), std::vector{rest + 6 + 18});
        EXPECT_EQ(soundFrames(at, "changeSuper.mp3"), std::vector{rest + 6 + 126});
        ASSERT_TRUE(at.shown);
        EXPECT_EQ(*at.shown, rest + 6 + 192);
    }
}

// A big piece with nothing of the other colour on its squares still lights them, makes no capture and plays
// none of its sounds, and the result follows 3.2 s after the squares as after a capture.
TEST_F(Chess, ABigPieceThatTakesNothingLightsItsSquaresAndKeepsItsTime) {
    // A black bishop in the top row, its squares holding black pieces, a letter and the jackpot symbol.
    constexpr slot::Stops kBishopTakesNothing{0, 0, 1, 36, 1};
    startSpinWith(BigBlackBishop, kBishopTakesNothing);
    framesUntil([&] { return machine().m_SquareLayer->childCount() > 0; });
    EXPECT_EQ(machine().m_SquareLayer->childCount(), 4);
    for (const slot::Cell cell : movePattern({BigBlackBishop, {kPieceReel, 3}}))
        EXPECT_FALSE(machine().IsExistArrayChanged(cell.reel, cell.row));
    EXPECT_EQ(framesUntil([&] { return machine().m_SquareLayer->childCount() == 0; }), 192);
    playOut();
    const slot::SpinTimeline& at = finished.back().at;
    EXPECT_EQ(traces.back().window[kPieceReel][3], BigBlackBishop);
    EXPECT_EQ(soundFrames(at, "appearSuper.mp3"), std::vector{*at.reels.back()});
    EXPECT_THAT(soundFrames(at, "shakeIcon.mp3"), testing::IsEmpty());
    EXPECT_THAT(soundFrames(at, "changeSuper.mp3"), testing::IsEmpty());
}

// Auto-play's delay counts from the result's showing, 0.5 s after the reels rest: after a loss the next spin
// starts on the first frame more than 500 ms after that, not as soon as the spin has ended.
TEST_F(Chess, AfterALossAutoPlayWaitsHalfASecondFromTheResult) {
    constexpr slot::Stops kLoss{20, 20, 20, 20, 20};
    for (int spin = 0; spin < 3; ++spin) forceStops(kLoss);
    const std::vector<slot::SpinTimeline> timelines = autoPlayTimelines(2);
    EXPECT_EQ(traces.front().lineWin, 0);
    const int rest = *timelines[0].reels.back();
    EXPECT_EQ(*timelines[0].free, rest + 30 + 31);
}

// The spin is due to end 2 s after the jackpot's popup opens; with the popup still up then, it ends at the
// first whole second after that at which the popup has closed.
TEST_F(Chess, TheJackpotsPopupHoldsTheEndToTheWholeSecondAfterItCloses) {
    const auto isOpen = [] { return ui::popupManager().IsExistPopup(); };
    forceStops({3, 3, 3, 3, 3});
    startSpin();
    const auto& director = engine::Director::instance();
    framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
    ASSERT_TRUE(isOpen());
    const auto due = director.frameCount() + 2 * engine::kFramesPerSecond;
    wait(2.5f);
    playUntil([&] { return !isOpen(); });
    const auto closed = director.frameCount();
    const auto free = closed + framesUntil([this] { return !room().IsBusy(); });
    const auto late = (free - due) % engine::kFramesPerSecond;
    EXPECT_TRUE(late <= 1 || late == engine::kFramesPerSecond - 1) << free - due;
    EXPECT_LE(free - closed, engine::kFramesPerSecond);
    playOut();
    expectBooksAgree();
}

TEST_F(Chess, ThePayTablePricesItsSymbols) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[1].size(), 8u);
    EXPECT_EQ(pages[3].size(), 26u);
}

TEST_F(Chess, TheBetTextsAndTheBetListReadInTheirOwnSizesAndColours) {
    EXPECT_FLOAT_EQ(machine().m_JackpotText->label()->fontSize(), 25);
    for (const CVMText* text : {machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_FLOAT_EQ(text->scale(), 0.7f);
    EXPECT_EQ(machine().m_LineBetText->label()->color(), (engine::Color{224, 225, 158}));
    const auto textOf = [&](int item) { return test::betTextOf(*machine().m_BetList, item); };
    const engine::Node* first = machine().m_BetList->Item(0);
    const engine::Node* second = machine().m_BetList->Item(1);
    EXPECT_FLOAT_EQ(second->position().x - first->position().x - first->contentSize().width, 13);
    for (int item = 0; item < 2; ++item) {
        const CVMText* text = textOf(item);
        ASSERT_NE(text, nullptr);
        EXPECT_FLOAT_EQ(text->label()->fontSize(), 29);
        const bool selected = machine().m_BetList->BetAt(item) == machine().m_LineBet;
        EXPECT_EQ(text->label()->color(), (selected ? engine::kWhite : engine::Color{0, 0, 0}));
    }
}

// The spins are let go 1 s after the intro's notice, and the base game 1 s after the outro's.
TEST_F(Chess, TheGameGoesOnASecondAfterEachCurtainsNotice) {
    test::Heard intro("USER_SLOT_CHESS_BONUS_IN_DONE");
    test::Heard outro("USER_SLOT_CHESS_BONUS_OVER_DONE");
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] { return intro.count > 0; });
    EXPECT_EQ(framesUntil([&] { return !machine().m_IsControlsLocked; }), engine::kFramesPerSecond);
    EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpinAward);
    playUntil([&] {
        return machine().m_FreeSpinLeft == 0 && machine().m_FreeSpinMode && outro.count == 0 &&
               machine().m_IsControlsLocked;
    });
    framesUntil([&] { return outro.count > 0; });
    EXPECT_EQ(framesUntil([&] { return !machine().m_IsControlsLocked; }), engine::kFramesPerSecond);
    EXPECT_FALSE(machine().m_FreeSpinMode);
}

}  // namespace
}  // namespace chess
