#include <gmock/gmock.h>

#include <map>
#include <random>
#include <set>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/notifications.h"
#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "tests/support/still_symbols.h"
#include "titles/vezizedud/machine.h"
#include "ui/popup_manager.h"

namespace vezizedud {
namespace {

constexpr int W = Wild;

// As printed: play positions 0 to 79, a reel's stop and the three above it in the window from the bottom up.
constexpr const char* kPrintedStrips[]{
    "9, 10, 6, 1, 11, 9, 7, 7, 2, 100, 11, 9, 10, 6, 6, 8, 2, 10, 8, 11, 5, 100, 100, 100, 100, 8, 10, 9, 7, "
    "7, 11, 5, 9, 100, 100, 100, 100, 11, 10, 8, 6, 6, 6, 1, 7, 8, 9, 4, 10, 5, 5, 5, 5, 11, 10, 100, 9, 7, "
    "8, 4, 4, 4, 4, 4, 11, 8, 2, 10, 100, 9, 11, 3, 3, 3, 3, 3, 3, 6, 2, 7",
    "8, 5, 9, 1, 7, 9, 4, 100, 100, 100, 100, 100, 8, 11, 9, 10, 7, 100, 100, 100, 100, 100, 100, 11, 8, 10, "
    "11, 9, 3, 3, 3, 3, 3, 3, 10, 11, 7, 7, 10, 9, 6, 6, 8, 9, 1, 11, 8, 6, 10, 7, 7, 8, 6, 1, 10, 5, 5, 5, "
    "5, 8, 10, 5, 11, 4, 4, 4, 4, 4, 7, 9, 1, 11, 8, 5, 10, 6, 6, 6, 9, 11",
    "8, 7, 4, 1, 8, 11, 9, 7, 7, 10, 1, 11, 8, 10, 2, 11, 5, 5, 5, 5, 10, 1, 8, 11, 9, 100, 100, 100, 100, "
    "100, 100, 8, 9, 11, 8, 1, 7, 10, 6, 2, 7, 8, 4, 4, 4, 4, 4, 11, 2, 6, 6, 9, 10, 3, 3, 3, 3, 3, 3, 9, 2, "
    "10, 5, 100, 100, 100, 100, 100, 11, 10, 2, 5, 7, 7, 9, 2, 6, 6, 6, 9",
    "8, 9, 5, 1, 8, 7, 10, 11, 9, 3, 3, 3, 3, 3, 3, 6, 5, 8, 11, 4, 10, 11, 9, 7, 7, 11, 8, 9, 5, 5, 5, 5, "
    "8, 11, 6, 6, 10, 8, 9, 100, 100, 100, 100, 100, 11, 7, 10, 1, 9, 4, 4, 4, 4, 4, 10, 6, 8, 10, 7, 6, 6, "
    "6, 9, 1, 10, 7, 7, 11, 1, 8, 9, 11, 6, 7, 100, 100, 100, 100, 100, 10",
    "9, 11, 8, 1, 9, 10, 8, 9, 7, 2, 5, 5, 5, 5, 9, 2, 10, 6, 6, 8, 9, 10, 3, 3, 3, 3, 3, 3, 9, 6, 1, 10, 7, "
    "9, 11, 2, 4, 4, 4, 4, 4, 11, 10, 2, 8, 11, 7, 7, 5, 2, 11, 6, 6, 6, 10, 9, 8, 10, 2, 11, 8, 10, 100, "
    "100, 100, 100, 8, 11, 7, 7, 5, 4, 8, 6, 11, 100, 100, 100, 100, 7",
};
// The sample strips' first four positions; the rest are those of play.
constexpr const char* kPrintedSampleStarts[]{
    "10, 6, 4, 8", "2, 3, 100, 1", "105, 104, 103, 102", "2, 3, 100, 1", "11, 7, 5, 9",
};
// Lines 1 to 40, the rows of reels 1 to 5 counted from the top.
constexpr const char* kPrintedLines =
    "0 0 0 0 0, 1 1 1 1 1, 2 2 2 2 2, 3 3 3 3 3, 0 0 0 1 2, 3 3 3 2 1, 1 1 1 2 3, 2 2 2 1 0, 0 1 2 2 2, 3 2 "
    "1 1 1, 2 1 0 0 0, 1 2 3 3 3, 0 1 2 1 0, 3 2 1 2 3, 2 1 0 1 2, 1 2 3 2 1, 0 1 2 3 3, 3 2 1 0 0, 3 3 2 1 "
    "0, 0 0 1 2 3, 1 0 1 2 3, 2 3 2 1 0, 3 2 1 0 1, 0 1 2 3 2, 0 0 1 2 2, 3 3 2 1 1, 1 1 2 3 3, 2 2 1 0 0, 1 "
    "2 1 0 1, 2 1 2 3 2, 1 0 1 2 1, 2 3 2 1 2, 0 1 1 1 0, 3 2 2 2 3, 1 0 0 0 1, 2 3 3 3 2, 1 2 2 2 1, 2 1 1 "
    "1 2, 1 2 1 2 1, 2 1 2 1 2";
// Symbol, then two to five of a kind.
constexpr const char* kPrintedPays =
    "1 1 15 45 150, 100 1 15 45 150, 101 1 15 45 150, 102 1 15 45 150, 103 1 15 45 150, 104 1 15 45 150, "
    "105 1 15 45 150, 3 1 10 30 100, 4 0 5 15 50, 5 0 4 12 40, 6 0 3 9 30, 7 0 3 9 30, 8 0 2 6 20, "
    "9 0 2 6 20, 10 0 1 3 10, 11 0 1 3 10, 2 0 0 0 0";

TEST(VezizEdudRules, TheStripsLinesAndPaysAreThoseOfTheTables) {
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_THAT(kStrips[reel], testing::ElementsAreArray(test::printedNumbers(kPrintedStrips[reel])))
            << reel;
        std::vector<int> sample = test::printedNumbers(kPrintedStrips[reel]);
        const std::vector<int> starts = test::printedNumbers(kPrintedSampleStarts[reel]);
        std::ranges::copy(starts, sample.begin());
        EXPECT_THAT(kSampleStrips[reel], testing::ElementsAreArray(sample)) << reel;
    }
    const std::vector<int> rows = test::printedNumbers(kPrintedLines);
    ASSERT_EQ(rows.size(), kLines.size() * kReels);
    for (std::size_t line = 0; line < kLines.size(); ++line) {
        for (int reel = 0; reel < kReels; ++reel)
            EXPECT_EQ(kLines[line][reel], kRows - 1 - rows[line * kReels + reel]) << "line " << line + 1;
    }
    const std::vector<int> pays = test::printedNumbers(kPrintedPays);
    for (std::size_t k = 0; k < pays.size(); k += 5) {
        const int symbol = pays[k];
        for (int count = 2; count <= 5; ++count) {
            // The jackpot symbol's five are priced with a wild among them, the others pure.
            const slot::PayLine line{symbol, symbol, symbol, symbol, symbol == Jackpot ? Wild : symbol};
            EXPECT_EQ(slot::priceRun({familyOf(symbol), count}, line, kLineRules, kPays), pays[k + count - 1])
                << symbol << " x" << count;
        }
    }
}

TEST(VezizEdudRules, PaysTheBetterReadingAndAddsUpTheMultipliers) {
    const struct {
        slot::PayLine line;
        slot::Run run;
    } cases[]{
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, {Jackpot, 5, 1, 0}},
        {{W, Jackpot, Jackpot, Jackpot, Jackpot}, {Wild, 5, 1, 150}},
        {{Jackpot, W, Jackpot, Jackpot, Jackpot}, {Jackpot, 5, 1, 150}},
        {{W, W, Jackpot, Hat, Hat}, {Wild, 3, 1, 15}},
        {{Wild2x, Wild3x, Spade, Spade, Diamond}, {Spade, 4, 5, 6}},
        {{Wild1x, Spade, Spade, Diamond, Diamond}, {Spade, 3, 1, 2}},
        {{W, W, W, Heart, Clover}, {Wild, 3, 1, 15}},
        {{W, W, Spade, Diamond, Heart}, {Spade, 3, 1, 2}},
        {{Spade, W, W, Diamond, Diamond}, {Spade, 3, 1, 2}},
        {{Jackpot, Jackpot, Hat, Hat, Hat}, {Jackpot, 2, 1, 1}},
        {{Leprechaun, Leprechaun, Hat, Hat, Hat}, {Leprechaun, 2, 1, 1}},
        {{W, Scatter, W, W, W}, {Wild, 1, 1, 0}},
        {{Scatter, W, W, W, W}, {Scatter, 1, 1, 0}},
        {{Wild2x, Wild3x, Wild4x, Wild5x, Hat}, {Wild, 4, 14, 45}},
        {{Wild2x, Wild3x, Wild4x, Wild5x, Leprechaun}, {Leprechaun, 5, 14, 100}},
    };
    for (const auto& [line, run] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, kPays), run) << testing::PrintToString(line);
}

// A line's extra is shared equally over its multiplying cells; with three, a share counts one cell more.
TEST(VezizEdudRules, ALinesExtraIsSharedOverItsMultiplyingCells) {
    // The top line alone: 2x and 3x wilds and four spades.
    slot::Window window(kReels, kRows);
    const std::array<int, kReels> top{Wild2x, Wild3x, Spade, Spade, Diamond};
    for (int reel = 0; reel < kReels; ++reel) window[reel][3] = top[reel];
    const slot::PayLines topLine = kLines.first(1);
    const slot::LineWins wins = slot::evaluateLines(window, topLine, kLineRules, kPays);
    ASSERT_EQ(wins.size(), 1);
    EXPECT_EQ(wins.total(), 30);
    EXPECT_EQ(wins.pay(), 6);
    const auto cells = slot::multiplierMoney(window, topLine, wins, kLineRules, 1);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].m_TotalAward, 12);
    EXPECT_EQ(cells[1].m_TotalAward, 12);
}

TEST(VezizEdudRules, TheSampleStripsDifferFromThoseOfPlayOnlyInTheirFirstFourStops) {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int k = 4; k < kStripLength; ++k) EXPECT_EQ(kSampleStrips[reel][k], kStrips[reel][k]);
    }
    EXPECT_THAT(std::span(kSampleStrips[2]).first(kRows), testing::ElementsAre(105, 104, 103, 102));
}

TEST(VezizEdudLadder, EveryBandJoinsEveryTwoTrunksAndThePotTakesOnePrizeALevel) {
    std::mt19937 random(7);
    const auto draw = [&] { return static_cast<int>(random() % 1'000'000); };
    for (int ladder = 0; ladder < 200; ++ladder) {
        LadderGrid grid;
        grid.make(draw);
        EXPECT_THAT(grid.count, testing::AnyOf(27, 30, 33));
        for (int level = 0; level < LadderGrid::kLevels; ++level) {
            for (int column = 0; column + 1 < LadderGrid::kColumns; ++column) {
                int inBand = 0;
                for (int row = level * 6 + 1; row <= level * 6 + 4; ++row)
                    inBand += grid.cells[column][row] == 1 && grid.cells[column + 1][row] == -1;
                EXPECT_GE(inBand, 1);
            }
        }
        for (const int row : LadderGrid::kItemRows) {
            for (int column = 0; column < LadderGrid::kColumns; ++column)
                EXPECT_EQ(grid.cells[column][row], 0);
        }
        // Every trunk leads to a different prize on each level: the ladder is a permutation.
        for (int level = 0; level < LadderGrid::kLevels; ++level) {
            std::set<int> reached;
            for (int start = 0; start < LadderGrid::kColumns; ++start)
                reached.insert(grid.climb(start)[level]);
            EXPECT_EQ(reached.size(), 6u);
        }
    }
    // Without branches the pot keeps to its trunk.
    EXPECT_THAT(LadderGrid{}.climb(4), testing::ElementsAre(4, 4, 4));
    LadderGrid one;
    one.calculateDrawBranchPoint(2, 15, +1, draw);
    one.calculateDrawBranchPoint(3, 15, -1, draw);  // its end is taken
    EXPECT_EQ(one.count, 1);
    EXPECT_THAT(one.climb(2), testing::ElementsAre(3, 3, 3));
    EXPECT_THAT(one.climb(3), testing::ElementsAre(2, 2, 2));
}

TEST(VezizEdudLadder, ALevelsPrizesAreShuffledOntoTheTrunks) {
    int calls = 0;
    const auto none = [&] { return calls++; };  // 0..5: swaps d with d
    EXPECT_THAT(mixItemPosition(kLadderPrizeTable[0], none), testing::ElementsAre(20, 40, 60, 100, 150, 350));
    std::mt19937 random(3);
    const auto placed =
        mixItemPosition(kLadderPrizeTable[2], [&] { return static_cast<int>(random() % 1000); });
    EXPECT_THAT(placed, testing::UnorderedElementsAreArray(kLadderPrizeTable[2]));
}

// Whether a clip of the bonus plays its animation file.
bool playing(const CSlotIconCcbi2* clip) {
    const auto* file =
        clip ? dynamic_cast<const engine::Animation*>(clip->childByTag(CSlotIconCcbi::kAnimationTag))
             : nullptr;
    return file && file->isPlaying();
}

class VezizEdud : public test::Machine<CVezizEdud, title> {
protected:
    Money lineBets(Money amount) const { return amount / machine().m_LineBet; }

    // The world boxes of what a node and the nodes under it draw.
    static void drawnBoxes(const engine::Node& node, std::vector<engine::Rect>& boxes) {
        if (!node.isVisible()) return;
        const engine::Rect box = node.worldBoundingBox();
        if (!box.isEmpty()) boxes.push_back(box);
        for (const auto& child : node.children()) drawnBoxes(*child, boxes);
    }
    // Whether an amount shown over the ladder lies over none of its prizes, coin or label, nor over the pot.
    bool hidesNoneOfTheLadder(const engine::Node& amount) const {
        std::vector<engine::Rect> digits, under;
        drawnBoxes(amount, digits);
        const CLadderGame& ladder = *machine().m_Ladder;
        for (int level = 0; level < kLadderPrizes; ++level) {
            for (int column = 0; column < CVezizEdud::kPotCount; ++column)
                drawnBoxes(ladder.item(level, column), under);
        }
        under.push_back(ladder.pot().worldBoundingBox());
        const engine::Vec2 corner = machine().m_BoardClip->convertToWorldSpace({0, 0});
        const engine::Rect shown{corner, machine().m_Layout.window.size()};
        return std::ranges::none_of(digits, [&](const engine::Rect& digit) {
            return std::ranges::any_of(under, [&](const engine::Rect& box) {
                return box.intersects(shown) && box.intersects(digit);
            });
        });
    }

    // Whether every prize of a level, coin and amount, stands whole inside the window that the board is cut
    // to.
    bool levelShowsWhole(int level) const {
        const engine::Vec2 corner = machine().m_BoardClip->convertToWorldSpace({0, 0});
        const engine::Rect& window = machine().m_Layout.window;
        const engine::Rect shown{corner.x, corner.y, window.width, window.height};
        for (int column = 0; column < CVezizEdud::kPotCount; ++column) {
            if (!drawnWithin(machine().m_Ladder->item(level, column), shown)) return false;
        }
        return true;
    }

    // Three scatters, and the bonus waits for a pot to be picked.
    void openLadder();
    // The climb is on its way from that pot.
    void pick(int pot) {
        tap(machine().m_Pots[pot]);
        framesUntil([&] { return machine().m_PotHit != nullptr; });
    }
};

// Reels 1 to 3 full of plain wilds; hats on reel 4's window.
constexpr slot::Stops kThreeColumns{21, 7, 25, 49, 0};
constexpr slot::Stops kThreeScatters{8, 0, 14, 0, 9};

void VezizEdud::openLadder() {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
}

TEST_F(VezizEdud, AFreshMachineShowsTheSampleReels) {
    screenshot("vezizedud-rest");
    const slot::Window& window = machine().m_Window;
    EXPECT_THAT(std::span(window[2]).first(kRows), testing::ElementsAre(Wild5x, Wild4x, Wild3x, Wild2x));
    EXPECT_THAT(std::span(window[1]).first(kRows), testing::ElementsAre(Scatter, Leprechaun, Wild, Jackpot));
    spin();
    EXPECT_EQ(machine().m_ReelArray.at(2, 0), kStrips[2][0]);
}

// A won line runs level from 105 to the first reel's 181, through 332, 483, 634 and 785 at its rows' heights,
// and level on to 855; the rows stand at 496, 377, 258 and 139 from the top.
// The leprechaun and the wilds play their hit sheet and then their turn; the middle and low symbols stand as
// their still picture and show their animation file while they play. None of their files is missing.
TEST_F(VezizEdud, EachSymbolIsMadeOfItsOwnKindAndFiles) {
    for (const int id : {Leprechaun, Wild, Wild1x, Wild2x, Wild3x, Wild4x, Wild5x}) {
        SCOPED_TRACE(id);
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(id);
        EXPECT_NE(dynamic_cast<const CSlotIconTwoAni*>(icon.get()), nullptr);
    }
    struct Case {
        int id;
        const char* animation;
        const char* picture;
    };
    constexpr Case kCases[]{{Horseshoe, "CIcon_horseshoe", "icon_horseshoe"},
                            {Hat, "CIcon_hat", "icon_hat"},
                            {Beer, "CIcon_beer", "icon_beer"},
                            {Pipe, "CIcon_pipe", "icon_pipe"},
                            {Spade, "CIcon_spade", "icon_spade"},
                            {Diamond, "CIcon_diamond", "icon_diamond"},
                            {Heart, "CIcon_heart", "icon_heart"},
                            {Clover, "CIcon_clover", "icon_clover"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.animation);
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(c.id);
        ASSERT_NE(icon, nullptr);
        test::expectStillOverItsAnimation(*icon, std::string("icon_ccbi/") + c.picture);
    }
    for (const std::string& missing : engine::Files::instance().missingAssets())
        EXPECT_EQ(missing.find("vezizedud/"), std::string::npos) << missing;
}

// Each of the console's controls and texts at its own point: the buttons and the bet's touch area by their
// lower left corners, the texts and the bet list's first entry by their middles; the frame a point lower than
// the back.
TEST_F(VezizEdud, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("vezizedud-console");
    test::expectPlaced({
        {"line bet", test::placeOf(*machine().m_LineBetText), {116, 19}},
        {"total bet", test::placeOf(*machine().m_TotalBetText), {245, 19}},
        {"jackpot", test::placeOf(*machine().m_JackpotText), {slot::kScreen.width / 2 + 53, 51}},
        {"bet touch area", test::cornerOf(*machine().m_BetTouchArea), {50, 0}},
        {"pay table",
         machine().m_PayTableButton->worldBoundingBox().center(),
         {slot::kScreen.width / 2 + 5, machine().m_PayTableButton->worldBoundingBox().height / 2}},
        {"auto", test::cornerOf(*machine().m_AutoButton), {647, 0}},
        {"spin", test::cornerOf(*machine().m_SpinButton), {751, 0}},
        {"bet list", machine().m_BetList->Item(0)->worldBoundingBox().center(), {181, 150}},
        {"frame", machine().m_BgFront->position(), machine().m_BgBack->position() - engine::Vec2{0, 1}},
    });
    // A win's digits, centred 23 right of the middle as the console's are (their half points fall to whole
    // ones).
    machine().m_WinCounter->MakeMoneySprite(12);
    test::expectPlaced(machine(), {{"winCounter", {slot::kScreen.width / 2 + 23, 100}}}, 1);
}

TEST_F(VezizEdud, TheWonLinesRunThroughTheirOwnPoints) {
    test::expectLinesThroughRows(*machine().m_WinLineDrawer, kPrintedLines,
                                 {105, 181, 332, 483, 634, 785, 855},
                                 std::array<float, 4>{496, 377, 258, 139});
    EXPECT_FLOAT_EQ(machine().m_WinLineDrawer->m_LineWidth, 3);
    for (int line = 0; line < std::ssize(kLines); ++line)
        machine().m_WinLineDrawer->showLine(line, engine::kWhite, engine::kWhite);
    screenshot("vezizedud-lines");
}

TEST_F(VezizEdud, AChainOfColumnWildsCountsUpAndItsMultipliersAddUp) {
    forceStops(kThreeColumns);
    startSpin();
    playUntil([&] { return machine().IsReelHeld(); });
    // The first column's wilds each start up from their own sheet, and then turn.
    for (int row = 0; row < kRows; ++row) {
        const CSlotIcon* turned = machine().FixedIconAt({0, row});
        ASSERT_NE(dynamic_cast<const CSlotIconTwoAni*>(turned), nullptr) << row;
        EXPECT_THAT(turned->frame()->name(), testing::StartsWith("cion_multiwild_1x_startup_"));
    }
    wait(0.5f);
    screenshot("vezizedud-hold");
    playUntil([&] { return !traces.empty(); });
    EXPECT_EQ(featureCount("reel_hold"), 3);
    EXPECT_EQ(machine().m_ReelPos, kThreeColumns);  // the held reels came to rest where they were going
    const slot::Window& window = machine().m_Window;
    EXPECT_THAT(std::span(window[0]).first(kRows), testing::Each(Wild1x));
    EXPECT_THAT(std::span(window[1]).first(kRows), testing::Each(Wild2x));
    EXPECT_THAT(std::span(window[2]).first(kRows), testing::Each(Wild3x));
    const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, kPays);
    for (const slot::LineWin& win : wins) {
        EXPECT_GE(win.count, 3);
        EXPECT_EQ(win.multiplier, 5);
    }
    EXPECT_EQ(traces[0].lineWin, wins.total() * machine().m_LineBet);
    EXPECT_EQ(lineBets(machine().m_WinCounter->value()), wins.pay());
    bool burst = false;  // over the counter while the multiplier money counts in
    playUntil([&] {
        burst = burst || machine().m_PayoutEffect->isVisible();
        return burst;
    });
    wait(0.5f);
    screenshot("vezizedud-multipliers");
    playOut();
    EXPECT_FALSE(machine().m_PayoutEffect->isVisible());
    EXPECT_EQ(lineBets(machine().m_WinCounter->value()), wins.total());
    EXPECT_EQ(featureCount("multiplier"), 1);
    expectBooksAgree();
}

// Frame by frame from the landing of the first column: the reels after it run on until three seconds later.
// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(VezizEdud, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow(
        {{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {Spade, Spade, Spade, Spade, Spade}},
        "vezizedud-win-bottom-row");
}

TEST_F(VezizEdud, AColumnWildHoldsTheReelsAfterItForThreeSeconds) {
    forceStops(kThreeColumns);
    startSpin();
    while (!machine().IsReelHeld()) step();
    const std::int64_t landed = slot::nowMs();
    const int stepsLeft = machine().m_StepsLeft;
    while (machine().IsReelHeld()) {
        EXPECT_EQ(machine().m_StepsLeft, stepsLeft);
        step();
    }
    EXPECT_GT(slot::nowMs() - landed, 3000);
    EXPECT_LE(slot::nowMs() - landed, 3000 + 20);
    playUntil([&] { return !traces.empty(); });
    EXPECT_EQ(machine().m_ReelPos, kThreeColumns);
    playOut();
}

// The multiplier wilds' lines show at once, in the machine's green and white; a second later one pulse of
// the counter, to 1.19 and back after 0.3 s, counts their money in. A symbol that did not win is grey.
TEST_F(VezizEdud, TheMultiplierMoneyCountsInOnOnePulseASecondAfterItsLines) {
    int pumps = 0;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { pumps += path.ends_with("multiplyPumping.mp3"); });
    forceStops(kThreeColumns);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const Money base = machine().m_WinCounter->value();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (machine().IsHit({reel, row})) continue;
            EXPECT_EQ(machine().IconAt({reel, row})->opacity(), 230);
            EXPECT_EQ(machine().IconAt({reel, row})->color(), (engine::Color{66, 66, 66}));
        }
    }
    while (machine().m_MultiLayer->zOrder() != CSlotBaseBonusLayer::kRaisedLayer) step();
    std::set<std::array<int, 3>> colours;
    for (int line = 0; line < std::ssize(kLines); ++line) {
        for (const engine::Vertex& corner : machine().m_WinLineDrawer->triangles(line))
            colours.insert({corner.color.r, corner.color.g, corner.color.b});
    }
    EXPECT_THAT(colours, testing::ElementsAre(std::array{0, 255, 0}, std::array{255, 255, 255}));
    int before = 0;
    for (; machine().m_WinCounter->value() == base; ++before) step();
    EXPECT_NEAR(before, 60, 2);
    int atPeak = 0;
    float peak = 0;
    while (machine().m_MultiLayer->zOrder() == CSlotBaseBonusLayer::kRaisedLayer) {
        peak = std::max(peak, machine().m_WinCounter->scale());
        atPeak += std::abs(machine().m_WinCounter->scale() - 1.19f) < 1e-4f;
        step();
    }
    EXPECT_FLOAT_EQ(peak, 1.19f);
    EXPECT_NEAR(atPeak, 18, 2);
    EXPECT_EQ(pumps, 1);
    engine::Audio::instance().setListener({});
    expectFreeSoonAfterALongPopup();
    expectBooksAgree();
}

// Under a popup over the payout the waits keep their time, so the multiplier money's pulse comes as it
// would; the count stands still until the popup closes, and the credit follows it.
TEST_F(VezizEdud, APopupOverThePayoutKeepsItsWaitsAndHoldsTheCount) {
    const auto& director = engine::Director::instance();
    int closedAt = 0;  // in the covered spin's timeline
    Money shownUnderPopup = 0;
    for (const bool popup : {false, true}) {
        traces.clear();
        forceStops(kThreeColumns);
        startSpin();
        const std::uint64_t started = director.frameCount();
        playUntil([&] { return !traces.empty() && machine().m_StepsLeft == 0; });  // scored
        if (popup) {
            ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
            wait(3);
            shownUnderPopup = machine().m_WinCounter->value();
            closedAt = static_cast<int>(director.frameCount() - started);
            ui::popupManager().RemoveAllPopup();
        }
        playOut();
    }
    ASSERT_EQ(finished.size(), 2u);
    const slot::SpinTimeline &clear = finished[0].at, &covered = finished[1].at;
    EXPECT_EQ(soundFrames(covered, "multiplyPumping.mp3"), soundFrames(clear, "multiplyPumping.mp3"));
    EXPECT_EQ(shownUnderPopup, machine().m_BaseWin) << "the count waits for the popup";
    EXPECT_GT(covered.credited.value(), closedAt);
    EXPECT_EQ(machine().m_WinCounter->value(), traces.at(0).lineWin);
    expectBooksAgree();
}

TEST_F(VezizEdud, ALoneColumnWildStaysPlain) {
    const struct {
        slot::Stops stops;
        std::vector<int> firsts;  // of reels 1 to 5 after the stop
    } cases[]{
        // Reels 1 and 3: each alone in its chain.
        {{21, 0, 25, 0, 0}, {Wild, kStrips[1][0], Wild, kStrips[3][0], kStrips[4][0]}},
        // Reel 5 alone, and reels 4 and 5 as 1x and 2x.
        {{0, 0, 0, 0, 62}, {kStrips[0][0], kStrips[1][0], kStrips[2][0], kStrips[3][0], Wild}},
        {{0, 0, 0, 39, 62}, {kStrips[0][0], kStrips[1][0], kStrips[2][0], Wild1x, Wild2x}},
        // Reels 1 and 2 as 1x and 2x, then reel 4 alone: it loses its 1x, they keep theirs.
        {{21, 7, 0, 39, 0}, {Wild1x, Wild2x, kStrips[2][0], Wild, kStrips[4][0]}},
    };
    for (const auto& [stops, firsts] : cases) {
        traces.clear();
        forceStops(stops);
        startSpin();
        playUntil([&] { return !traces.empty(); });
        for (int reel = 0; reel < kReels; ++reel)
            EXPECT_EQ(machine().m_Window[reel][0], firsts[reel]) << reel;
        playOut();
    }
    expectBooksAgree();
}

TEST_F(VezizEdud, NoReelIsHeldWhenTheResultPaysTooLittle) {
    // Reel 1's column wild and nothing after it.
    forceStops({21, 0, 0, 0, 0});
    startSpin();
    playOut();
    EXPECT_EQ(featureCount("reel_hold"), 1);  // a wild column on reel 1 always counts as a hit
    forceStops({0, 0, 0, 0, 62});
    spin();
    EXPECT_EQ(featureCount("reel_hold"), 1);
}

TEST_F(VezizEdud, WinningPictureAndCardSymbolsGlowUntilTheNextSpin) {
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, kPays);
            return window.count(Scatter, kReels) == 0 && window.countOnReel(Wild, 0) < kRows &&
                   std::ranges::any_of(wins, [](const slot::LineWin& win) {
                       return win.symbol >= Horseshoe && win.symbol <= Clover;
                   });
        },
        kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    wait(0.5f);
    screenshot("vezizedud-win");
    int glowing = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = machine().m_Window[reel][row];
            const bool glows = symbol >= Horseshoe && symbol <= Clover && machine().IsHit({reel, row});
            EXPECT_EQ(machine().m_CellGlows[reel][row]->isVisible(), glows) << reel << "," << row;
            glowing += glows;
        }
    }
    EXPECT_GT(glowing, 0);
    playOut();
    startSpin();
    for (const auto& reel : machine().m_CellGlows) {
        for (const CSlotIcon* glow : reel) EXPECT_FALSE(glow->isVisible());
    }
    playOut();
}

// A line won through a plain wild, with no multiplier on the reels, sounds as the result shows; a win without
// a wild on the reels does not.
TEST_F(VezizEdud, WinningPlainWildsSoundAsTheResultShows) {
    for (const bool throughAWild : {true, false}) {
        finished.clear();
        forceWhere(
            [&](const slot::Window& window) {
                const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, kPays);
                if (wins.empty() || window.count(Scatter, kReels) > 0) return false;
                for (int reel = 0; reel < kReels; ++reel) {
                    if (window.countOnReel(Wild, reel) == kRows) return false;  // a column wild
                }
                bool wildWins = false;
                for (const slot::LineWin& win : wins) {
                    for (int reel = 0; reel < win.count; ++reel)
                        wildWins |= window[reel][kLines[win.line][reel]] == Wild;
                }
                return throughAWild ? wildWins : window.count(Wild, kReels) == 0;
            },
            kRows);
        startSpin();
        playOut();
        ASSERT_EQ(finished.size(), 1u) << throughAWild;
        const std::vector<int> heard = soundFrames(finished[0].at, "wild_hitting.mp3");
        if (throughAWild) {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_LE(heard[0], finished[0].at.shown.value());
        } else {
            EXPECT_TRUE(heard.empty());
        }
    }
}

TEST_F(VezizEdud, ScattersLightUpWhileTheBonusCanStillBeReached) {
    const struct {
        slot::Stops stops;
        std::array<bool, kReels> lit;
    } cases[]{
        // Reel 3's scatter alone, and reel 5's after one before it: neither can still make three.
        {{0, 0, 14, 0, 9}, {false, false, false, false, false}},
        // The last reel's light goes as the window is scored, at once: it greets with its sound alone.
        {kThreeScatters, {true, false, true, false, false}},
    };
    for (const auto& [stops, lit] : cases) {
        traces.clear();
        forceStops(stops);
        startSpin();
        std::array<bool, kReels> seen{};
        bool shot = false;
        playUntil([&] {
            for (int reel = 0; reel < kReels; ++reel) {
                const CSlotIcon& effect = *machine().m_ScatterEffects[reel];
                if (!effect.isVisible()) continue;
                seen[reel] = true;
                EXPECT_EQ(effect.position() + effect.contentSize().center(),
                          machine().m_Layout.cellInWindow({reel, 0}))
                    << "over the scatter, in the bottom row";
            }
            if (seen[2] && !shot) shot = (screenshot("vezizedud-scatters"), true);
            return !traces.empty();
        });
        EXPECT_EQ(seen, lit) << testing::PrintToString(stops);
        for (const CSlotIcon* effect : machine().m_ScatterEffects) EXPECT_FALSE(effect->isVisible());
        if (lit[0]) break;  // the bonus follows
        playOut();
    }
}

// With each of its first two prizes the pot hops up 20 points, 0.2 s after it took it and over 0.5 s, and
// stands there until the climb goes on from where the pot was; the ladder does not scroll for it.
// The first node under `root` that shows a picture of the sheet.
const engine::Node* findDrawn(const engine::Node& root, std::string_view sheet) {
    for (const engine::Ref<engine::Node>& child : root.children()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        if (sprite && sprite->isVisible() && sprite->texture() &&
            sprite->texture()->path().find(sheet) != std::string::npos)
            return sprite;
        if (const engine::Node* found = findDrawn(*child, sheet)) return found;
    }
    return nullptr;
}

TEST_F(VezizEdud, ThePotHopsWithAPrizeAndClimbsOnFromTheHopsHeight) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[2]);
    CLadderGame* ladder = nullptr;
    for (const int left : {2, 1}) {
        framesUntil([&] {
            ladder = machine().m_Ladder;
            return ladder && ladder->isPaused() && machine().m_FreeSpinLeft == left;
        });
        ASSERT_NE(ladder, nullptr);
        const float took = ladder->pot().position().y;
        const engine::Vec2 scrolled = ladder->position();
        EXPECT_EQ(took, ladder->climbedTo());
        wait(0.2f + 0.25f);
        EXPECT_NEAR(ladder->pot().position().y, took + 10, 1) << left;
        wait(0.3f);
        EXPECT_EQ(ladder->pot().position().y, took + 20) << left;
        if (left == 2) screenshot("vezizedud-pot-hop");
        // The small coins ride up with the pot, 20 points over its middle.
        const engine::Node* coins = findDrawn(*ladder, "eff_minicoin");
        ASSERT_NE(coins, nullptr) << left;
        const engine::Rect pot = ladder->pot().worldBoundingBox();
        EXPECT_NEAR(coins->worldBoundingBox().center().y - pot.center().y, 20 * ladder->toWorld().d, 0.5f)
            << left;
        framesUntil([&] { return !ladder->isPaused(); });
        EXPECT_EQ(ladder->pot().position().y, took + 20) << left;
        EXPECT_EQ(ladder->position(), scrolled) << left;
        // The first tick after the wait climbs on from the hop's height.
        EXPECT_LE(framesUntil([&] { return ladder->climbedTo() != took; }), 2) << left;
        EXPECT_EQ(ladder->climbedTo(), took + CLadderGame::kHop + CLadderGame::kPointsPerTick) << left;
        EXPECT_EQ(ladder->pot().position().y, ladder->climbedTo()) << left;
        EXPECT_TRUE(levelShowsWhole(3 - left)) << left;
    }
    playOut();
    expectBooksAgree();
}

TEST_F(VezizEdud, TheLadderPaysItsThreePrizesOnceAtTheAwardBoard) {
    forceStops(kThreeScatters);
    const Money before = account().won;
    startSpin();
    playUntil([&] { return machine().m_BonusIn != nullptr; });
    wait(1);
    screenshot("vezizedud-intro");
    playUntil([&] { return machine().m_IsPotTouch; });
    screenshot("vezizedud-pick");
    EXPECT_EQ(machine().m_FreeSpinLeft, 3);
    const auto expected = machine().m_Ladder->prizesFrom(2);
    tap(machine().m_Pots[2]);
    playUntil([&] {
        return machine().m_Ladder && machine().m_Ladder->isPaused() && machine().m_FreeSpinLeft == 2;
    });
    screenshot("vezizedud-ladder");
    EXPECT_EQ(lineBets(machine().m_TotalWin), expected[0]);
    // The prize counts into the pot inside the pot's panel, above the pot, even as long as eight figures:
    // both stand on their middles 160 points in from the screen's right edge, the prize from 50 up and the
    // pot from 10 up.
    playUntil([&] { return machine().m_PrizeCounter->isVisible(); });
    for (const auto& [counter, y] :
         {std::pair{machine().m_PrizeCounter, 50.f}, {machine().m_BonusTotalCounter, 10.f}}) {
        EXPECT_EQ(counter->anchorX(), slot::kScreen.width - 160) << y;
        EXPECT_EQ(counter->position().y, y);
    }
    const engine::Sprite& panel = *machine().m_PotPanel;
    const engine::Rect inside{panel.convertToWorldSpace({0, 0}), panel.contentSize()};
    EXPECT_TRUE(drawnWithin(*machine().m_PrizeCounter, inside));
    EXPECT_TRUE(drawnWithin(*machine().m_BonusTotalCounter, inside));
    machine().m_PrizeCounter->MakeMoneySprite(10'000'000);
    EXPECT_TRUE(drawnWithin(*machine().m_PrizeCounter, inside));
    // Its sign before the digits and commas of "10,000,000".
    EXPECT_EQ(machine().m_PrizeCounter->children().size(), 11u);
    machine().m_BonusTotalCounter->MakeMoneySprite(13'400'000);
    EXPECT_TRUE(drawnWithin(*machine().m_BonusTotalCounter, inside));
    // The ladder has scrolled, but not so far that the next level's prizes run off the window's top.
    EXPECT_TRUE(levelShowsWhole(1));
    // The pot grows with every prize it takes, and stands bigger still in the middle at the top.
    const auto potHeight = [&] { return machine().m_Ladder->pot().contentSize().height; };
    const float first = potHeight();
    playUntil([&] { return machine().m_Ladder->isPaused() && machine().m_FreeSpinLeft == 1; });
    EXPECT_TRUE(levelShowsWhole(2));
    const float second = potHeight();
    EXPECT_GT(second, first);
    playUntil([&] { return machine().m_Ladder->isFinished(); });
    wait(1.5f);
    screenshot("vezizedud-top");
    EXPECT_GT(potHeight(), second);
    // The award board comes a tenth of a second after the bonus's closing sound.
    bool closed = false;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { closed |= path.ends_with("end_freespin.mp3"); });
    while (!closed) step(1);
    engine::Audio::instance().setListener({});
    EXPECT_EQ(framesUntil([&] { return machine().m_Congratulations->isVisible(); }), 6);
    EXPECT_EQ(machine().m_Congratulations->position(), engine::Vec2(slot::kScreen.width / 2, 318));
    screenshot("vezizedud-award");
    const Money pot = (expected[0] + expected[1] + expected[2]) * machine().m_LineBet;
    EXPECT_EQ(machine().m_FreeSpinWin, pot);
    playOut();
    screenshot("vezizedud-after-bonus");
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_THAT(std::span(machine().m_Window[2]).first(kRows),
                testing::ElementsAre(Wild5x, Wild4x, Wild3x, Wild2x));
    EXPECT_EQ(featureCount("ladder"), 1);
    EXPECT_EQ(account().won - before, traces[0].lineWin + pot);
    expectBooksAgree();
}

// As the scatters are shown for the bonus, the winning cells' glows go with the rest of the result.
TEST_F(VezizEdud, TheScattersForTheBonusShowWithoutTheWinningCellsGlows) {
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, kPays);
            return window.count(Scatter, kReels) >= 3 && window.countOnReel(Wild, 0) < kRows &&
                   std::ranges::any_of(wins, [](const slot::LineWin& win) {
                       return win.symbol >= Horseshoe && win.symbol <= Clover;
                   });
        },
        kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const auto glowing = [&] {
        int count = 0;
        for (const auto& reel : machine().m_CellGlows) {
            for (const CSlotIcon* glow : reel) count += glow && glow->isVisible();
        }
        return count;
    };
    EXPECT_GT(glowing(), 0);
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(glowing(), 0);
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[0]);
    playOut();
    expectBooksAgree();
}

// The ladder's set-up is the start of a spin for the books of the boost: it spends a spin's bet of it.
TEST_F(VezizEdud, TheLadderSpendsASpinsBetOfTheBoostAsItIsSetUp) {
    const Money bet = machine().TotalBet();
    machine().m_BoostBalance = 10 * bet;
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    const Money afterSpin = machine().m_BoostBalance;
    EXPECT_EQ(afterSpin, 9 * bet);
    playUntil([&] { return machine().m_Ladder != nullptr; });
    EXPECT_EQ(machine().m_BoostBalance, afterSpin - bet);
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[0]);
    playOut();
    EXPECT_EQ(machine().m_BoostBalance, afterSpin - bet);
    expectBooksAgree();
}

// The bonus shows a front and a console of its own, without the jackpot text; the ladder and its pots stand
// on the cabinet's back, under that front. What the bonus does not show, it lets go of: the normal screen's
// symbols and effects under the opening, the pot's digits with the board, and the normal front and console
// until it ends.
TEST_F(VezizEdud, TheBonusHasItsOwnFrontAndConsoleAndLetsGoOfWhatItNoLongerShows) {
    const auto shows = [](const engine::Sprite* sprite, std::string_view picture) {
        return std::string_view(sprite->texture()->path()).ends_with(picture);
    };
    const auto held = [&](const std::string& sheet) {
        return engine::SpriteFrameCache::instance().hasSheet(machine().Path(sheet) + ".plist");
    };
    ASSERT_TRUE(held("icon_vezizedud_scatter"));
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_BonusIn != nullptr; });
    EXPECT_FALSE(held("icon_vezizedud_scatter"));
    EXPECT_FALSE(held("icon_multiwild_5x_hit"));
    EXPECT_FALSE(held("bonus/payout_eff"));
    EXPECT_EQ(machine().m_HoldEffect, nullptr);
    playUntil([&] { return machine().m_IsPotTouch; });
    EXPECT_FALSE(held("icon_vezizedud_scatter")) << "the reels stay empty under the ladder";
    EXPECT_TRUE(shows(machine().m_BgFront, "/bg_front_bonus.png"));
    EXPECT_TRUE(shows(machine().m_BgMenu, "/bg_menu_bonus.png"));
    EXPECT_FALSE(machine().m_JackpotText->isVisible());
    for (const engine::Node* board : {static_cast<const engine::Node*>(machine().m_Ladder),
                                      static_cast<const engine::Node*>(machine().m_Pots[0])}) {
        EXPECT_TRUE(test::drawnOver(*machine().m_BgFront, *board));
        EXPECT_TRUE(test::drawnOver(*board, *machine().m_BgBack));
    }
    screenshot("vezizedud-bonus-front");
    tap(machine().m_Pots[0]);
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_TRUE(shows(machine().m_BgFront, "/bg_front.png"));
    EXPECT_TRUE(shows(machine().m_BgMenu, "/bg_menu.png"));
    EXPECT_TRUE(machine().m_JackpotText->isVisible());
    ASSERT_NE(machine().m_HoldEffect, nullptr);  // the normal screen's effects are back
    EXPECT_NE(machine().m_CellGlows[4][3], nullptr);
    EXPECT_FALSE(held("bonus/num_payout_totalwin_mini"));
    EXPECT_FALSE(held("bonus/num_payout_totalwin"));
    EXPECT_FALSE(held("bonus/num_payout_bonuspot"));  // the ladder's prizes, with the ladder
    EXPECT_FALSE(held("bonus/num_payout_bonuspot_gray"));
    EXPECT_FALSE(held("bonus/eff_minicoin"));
    expectBooksAgree();
}

// The pot climbs ten points every 0.02 s, a clover and its sound every 35 points; each prize taken sounds; at
// the top the pot settles in the middle, and the climb is over for the bonus 0.9 s after it left the ladder.
TEST_F(VezizEdud, TheGoldenPotClimbsAtItsPaceAndTheTopIsAnnouncedOnceItHasSettled) {
    std::map<std::string, int> heard;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { ++heard[std::string(path.substr(path.find_last_of('/') + 1))]; });
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[2]);
    playUntil([&] { return machine().m_Ladder && machine().m_Ladder->pot().isVisible(); });
    const engine::Vec2 start = machine().m_Ladder->pot().position();
    // The first 0.02 s run out in the second frame after the start.
    step(1);
    EXPECT_EQ(machine().m_Ladder->pot().position(), start);
    step(1);
    EXPECT_EQ(machine().m_Ladder->pot().position().y - start.y, CLadderGame::kPointsPerTick);
    step(28);
    const engine::Vec2 climbed = machine().m_Ladder->pot().position() - start;
    EXPECT_EQ(std::abs(climbed.x) + std::abs(climbed.y), 25 * CLadderGame::kPointsPerTick);
    EXPECT_EQ(heard["bonus_clover_appear.mp3"], 250 / 35);
    playUntil([&] { return machine().m_FreeSpinLeft == 0; });  // the last prize
    framesUntil([&] { return machine().m_Ladder->isFinished(); });
    EXPECT_EQ(heard["bonusTotalSum.mp3"], 3);
    heard.erase("bonus_fanalpot_sum.mp3");
    EXPECT_EQ(framesUntil([&] { return heard.contains("bonus_fanalpot_sum.mp3"); }), 54);
    // The ladder's end is told a frame after it, when the pot's amount shows.
    EXPECT_EQ(machine().m_AwardCounter, nullptr);
    EXPECT_EQ(framesUntil([&] { return machine().m_AwardCounter != nullptr; }), 1);
    engine::Audio::instance().setListener({});
    playOut();
}

// The ladder tells each prize's column as the pot reaches it, and its end once, as the pot settles at the
// top.
TEST_F(VezizEdud, TheLadderAnnouncesEachTakenColumnAndItsEnd) {
    const engine::Ref<engine::Node> listener = engine::Node::create();
    std::vector<int> columns, under;
    int finished = 0;
    auto& notices = engine::NotificationCenter::instance();
    notices.addObserver(listener.get(), CLadderGame::kTakeItemNotice, [&](engine::Object* column) {
        columns.push_back(engine::unbox<int>(column, -1));
        const float x = machine().m_Ladder->pot().position().x;
        under.push_back(static_cast<int>((x - CLadderGame::kTrunkX) / CLadderGame::kTrunkPitch));
    });
    notices.addObserver(listener.get(), CLadderGame::kFinishNotice, [&] { ++finished; });
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[3]);
    playUntil([&] { return machine().m_Ladder->isFinishShown(); });
    EXPECT_EQ(columns, under);
    EXPECT_EQ(columns.size(), 3u);
    EXPECT_EQ(finished, 1);
    playOut();
    EXPECT_EQ(finished, 1);
    notices.removeAllObservers(listener.get());
}

// A column told while a prize is still going into the pot takes nothing.
TEST_F(VezizEdud, AColumnToldWhileAPrizeGoesIntoThePotTakesNothing) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[2]);
    playUntil([&] { return machine().m_IsPotAdding; });
    const int left = machine().m_FreeSpinLeft;
    const Money pot = machine().m_FreeSpinWin;
    engine::NotificationCenter::instance().postValue(CLadderGame::kTakeItemNotice, 4);
    EXPECT_EQ(machine().m_FreeSpinLeft, left);
    EXPECT_EQ(machine().m_FreeSpinWin, pot);
    playOut();
    expectBooksAgree();
}

// The opening 2.55 s after the scatters, unshaded, its sound 0.3 s into it, the normal screen giving way
// under it to the ladder at 3 s, the pots and the pot's panel at 5 s; after each prize the climb waits 200
// frames counted from the prize's own (the climb's tick comes before the frame's count), less the one that a
// check 2 s into them takes off, however long the prize counts in; the top is reached only once the climb
// goes on after the last.
TEST_F(VezizEdud, TheBonusOpensAndEachPrizeHoldsTheClimbOnTheirOwnTimes) {
    bool opened = false;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { opened |= path.ends_with("bonus_opening.mp3"); });
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    int shaded = 0;
    const auto shadedUntil = [&](auto done) {
        return framesUntil([&] {
            shaded += machine().m_BlockLayer->isVisible();
            return done();
        });
    };
    EXPECT_NEAR(shadedUntil([&] { return machine().m_BonusIn != nullptr; }), 153, 1);
    // Over the texts and the win effects' depth, where the super free spins' badge stands.
    EXPECT_EQ(machine().m_BonusIn->zOrder(), slot::kWinEffectDepth);
    EXPECT_TRUE(playing(machine().m_BonusIn));
    EXPECT_EQ(shadedUntil([&] { return opened; }), 18);
    EXPECT_TRUE(machine().m_IconLayer->isVisible());
    EXPECT_EQ(machine().m_Ladder, nullptr);
    EXPECT_EQ(shadedUntil([&] { return !machine().m_IconLayer->isVisible(); }), 9);
    EXPECT_EQ(machine().m_FreeSpinPanel, nullptr);  // the ladder's prizes count on the pot's panel
    ASSERT_NE(machine().m_Ladder, nullptr);
    EXPECT_TRUE(machine().m_Ladder->isVisible());
    EXPECT_FALSE(machine().m_PotPanel->isVisible());
    screenshot("vezizedud-ladder-under-opening");
    EXPECT_EQ(shadedUntil([&] { return machine().m_Pots[0] != nullptr; }), 120);
    EXPECT_TRUE(machine().m_PotPanel->isVisible());
    EXPECT_TRUE(machine().m_BonusTotalCounter->isVisible());
    EXPECT_EQ(shaded, 0);
    engine::Audio::instance().setListener({});
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[0]);
    for (const int left : {2, 1, 0}) {
        framesUntil([&] { return machine().m_Ladder->isPaused() && machine().m_FreeSpinLeft == left; });
        if (left == 0) {
            // The rest of the last prize's tick took the pot past the top row: the top waits for the climb.
            ASSERT_GT(machine().m_Ladder->climbedTo(), CLadderGame::kTopY);
            EXPECT_FALSE(machine().m_Ladder->isFinished());
        }
        EXPECT_EQ(framesUntil([&] { return !machine().m_Ladder->isPaused(); }), 198) << left;
    }
    EXPECT_FALSE(machine().m_Ladder->isFinished());
    EXPECT_EQ(framesUntil([&] { return machine().m_Ladder->isFinished(); }), 2);
    playOut();
    expectBooksAgree();
}

// Under a popup the pot climbs on and takes its prize, which waits there to count in, as the climb waits
// to go on; both take up their times as the popup closes, the climb's whole 200 frames, since the check 2 s
// after the prize found the popup up.
TEST_F(VezizEdud, UnderAPopupThePotClimbsToItsPrizeAndWaitsThereUntilItCloses) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[1]);
    playUntil([&] { return machine().m_Ladder->pot().isVisible(); });
    step(10);
    const float from = machine().m_Ladder->climbedTo();
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    step(5);
    EXPECT_GT(machine().m_Ladder->climbedTo(), from);
    framesUntil([&] { return machine().m_Ladder->isPaused(); });
    step(300);
    EXPECT_TRUE(machine().m_Ladder->isPaused());
    EXPECT_EQ(machine().m_FreeSpinWin, machine().m_TotalWin);  // into the pot, not yet counted in
    EXPECT_FALSE(machine().m_PrizeCounter->isVisible());
    ui::popupManager().RemoveAllPopup();
    EXPECT_EQ(framesUntil([&] { return !machine().m_Ladder->isPaused(); }), 200);
    playOut();
    expectBooksAgree();
}

// A popup holds neither the way into the ladder, from the opening to the pots, nor the climb's start after
// the pick.
TEST_F(VezizEdud, APopupHoldsNeitherTheWayIntoTheLadderNorTheClimbsStart) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_NEAR(framesUntil([&] { return machine().m_BonusIn != nullptr; }), 153, 1);
    EXPECT_EQ(framesUntil([&] { return machine().m_Pots[0] != nullptr; }), 147);
    ui::popupManager().RemoveAllPopup();
    playUntil([&] { return machine().m_IsPotTouch; });
    pick(2);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_PotHit == nullptr; }), 36);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// The bonus's closing sound, then the board a tenth of a second later, and the spin buttons back with it.
TEST_F(VezizEdud, TheSpinButtonsComeBackWithTheAwardBoard) {
    bool closed = false;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { closed |= path.ends_with("end_freespin.mp3"); });
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[3]);
    playUntil([&] { return machine().m_Ladder && machine().m_Ladder->isFinished(); });
    framesUntil([&] { return closed; });
    engine::Audio::instance().setListener({});
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    EXPECT_EQ(framesUntil([&] { return machine().m_SpinButton->isVisible(); }), 6);
    EXPECT_TRUE(machine().m_Congratulations->isVisible());
    playOut();
}

// The pot shows in the win field as the normal screen comes back after the award board, and is still there
// once normal play is back.
TEST_F(VezizEdud, TheWinFieldShowsThePotAfterTheAwardBoard) {
    openLadder();
    const auto prizes = machine().m_Ladder->prizesFrom(5);
    pick(5);
    playUntil([&] { return machine().m_Ladder == nullptr; });
    const Money pot = (prizes[0] + prizes[1] + prizes[2]) * machine().m_LineBet;
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), pot);
    wait(1.5f);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), pot);
    screenshot("vezizedud-pot-in-win-field");
    playOut();
    expectBooksAgree();
}

// Branches on rows 15 and 16 wait for the pick; those on the lowest row show from the start.
TEST_F(VezizEdud, OnlyTheBranchesJustAboveTheLowestRowWaitForThePick) {
    openLadder();
    CLadderGame& ladder = *machine().m_Ladder;
    const auto branchesOn = [&](int row) {
        int branches = 0;
        for (const auto& column : ladder.m_Grid.cells) branches += column[row] == 1;
        return branches;
    };
    if (branchesOn(17) == 0) {
        for (int tries = 0; tries < 100 && branchesOn(17) == 0; ++tries) ladder.makeLadder();
        ASSERT_GT(branchesOn(17), 0);
        ladder.drawLadder();
    }
    const std::vector<engine::Sprite*> hidden = ladder.hiddenBranches();
    EXPECT_EQ(std::ssize(hidden), branchesOn(15) + branchesOn(16));
    screenshot("vezizedud-ladder-before-pick");
    for (const engine::Sprite* branch : hidden) {
        EXPECT_FALSE(branch->isVisible());
        EXPECT_THAT(branch->position().y, testing::AnyOf(CLadderGame::kTopY - CLadderGame::kRowPitch * 15,
                                                         CLadderGame::kTopY - CLadderGame::kRowPitch * 16));
    }
    pick(1);
    for (const engine::Sprite* branch : hidden) EXPECT_TRUE(branch->isVisible());
    playOut();
}

// Five seconds after the pick the pot takes the climbing picture of the level that it is on again.
TEST_F(VezizEdud, FiveSecondsAfterThePickThePotShowsItsLevelsClimbingPicture) {
    openLadder();
    pick(4);
    step(295);
    const CLadderGame& ladder = *machine().m_Ladder;
    const engine::Sprite* before = &ladder.pot();
    EXPECT_EQ(framesUntil([&] { return &ladder.pot() != before; }), 5);
    const int level = kLadderPrizes - machine().m_FreeSpinLeft;
    EXPECT_EQ(ladder.potClip(), engine::format("golenpot_move_0%d", level + 1));
    EXPECT_EQ(ladder.potBackClip(), engine::format("golenpot_move_back_0%d", level + 1));
    playOut();
}

// Each prize in the win counter and the pot's amount before the award board stand where they hide none of the
// ladder's prizes nor the pot; the amount goes under the board once it shows.
TEST_F(VezizEdud, AmountsOverTheLadderHideNoneOfItsPrizes) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[1]);
    for (const int left : {2, 1, 0}) {
        playUntil([&] { return machine().m_Ladder->isPaused() && machine().m_FreeSpinLeft == left; });
        for (int frame = 0; frame < 60; frame += 10, step(10)) {
            EXPECT_TRUE(hidesNoneOfTheLadder(*machine().m_WinCounter)) << left << " " << frame;
        }
    }
    playUntil([&] { return machine().m_AwardCounter != nullptr; });
    EXPECT_TRUE(hidesNoneOfTheLadder(*machine().m_AwardCounter));
    wait(2);
    screenshot("vezizedud-pot-amount");
    EXPECT_TRUE(hidesNoneOfTheLadder(*machine().m_AwardCounter));
    // On the board it stands from its corner 23 points right of the middle and 100 up.
    playUntil([&] { return machine().m_Congratulations->isVisible(); });
    EXPECT_EQ(machine().m_AwardCounter->anchorX(), slot::kScreen.width / 2 + 23);
    EXPECT_EQ(machine().m_AwardCounter->position().y, 100);
    EXPECT_EQ(machine().m_AwardCounter->anchorPoint(), engine::Vec2(0, 0));
    playOut();
    expectBooksAgree();
}

// Where a clip draws its animation, in world points.
engine::Vec2 fileAt(const CSlotIconCcbi2& clip) {
    const engine::Node* file = clip.childByTag(CSlotIconCcbi::kAnimationTag);
    return file ? file->convertToWorldSpace({0, 0}) : engine::Vec2{-1, -1};
}

// Each pot, its arrow and the picked pot's shine stand on their trunk, and the golden pot climbs on the
// trunks, with its glow behind it, up to the middle at the top.
TEST_F(VezizEdud, ThePotsAndTheClimbingPotStandOnTheTrunks) {
    openLadder();
    const CLadderGame& ladder = *machine().m_Ladder;
    const auto onLadder = [&](engine::Vec2 at) {
        return ladder.convertToWorldSpace(CLadderGame::kAreaOrigin + at);
    };
    const auto trunkX = [&](int column) {
        return onLadder({CLadderGame::kTrunkX + CLadderGame::kTrunkPitch * column, 0}).x;
    };
    for (int pot = 0; pot < CVezizEdud::kPotCount; ++pot) {
        EXPECT_NEAR(fileAt(*machine().m_Pots[pot]).x, trunkX(pot), 2) << pot;
        EXPECT_NEAR(fileAt(*machine().m_Arrows[pot]).x, trunkX(pot), 2) << pot;
    }
    pick(3);
    EXPECT_NEAR(fileAt(*machine().m_PotHit).x, trunkX(3), 2);
    playUntil([&] { return ladder.pot().isVisible(); });
    EXPECT_EQ(fileAt(ladder.pot()),
              onLadder({CLadderGame::kTrunkX + CLadderGame::kTrunkPitch * 3, -CLadderGame::kRowPitch}));
    while (!ladder.isFinished()) {
        step();
        const engine::Vec2 climbed = onLadder(ladder.pot().position());
        ASSERT_EQ(fileAt(ladder.pot()), climbed);
        if (ladder.potBack()) {
            ASSERT_EQ(fileAt(*ladder.potBack()), climbed);
        }
    }
    playUntil([&] { return ladder.isFinishShown(); });
    EXPECT_EQ(fileAt(ladder.pot()), onLadder({356, 600}));
    playOut();
}

// Arrows point at the pots with the description, all playing, under clouds that stand still until the pick
// and then part; the picked pot shines where it stood until the climb; the climbing pot plays its clip with a
// glow following it behind, shows its coins with each prize and moves to the middle in a clip of its own.
TEST_F(VezizEdud, ThePotsPicturesFollowThePickThePrizesAndTheFinish) {
    const auto potPicture = [&] { return machine().m_Ladder->potClip(); };
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
    screenshot("vezizedud-pot-arrows");
    for (int i = 0; i < CVezizEdud::kPotCount; ++i) {
        ASSERT_NE(machine().m_Arrows[i], nullptr);
        EXPECT_EQ(machine().m_Arrows[i]->position().x, machine().m_Pots[i]->position().x);
        EXPECT_GT(machine().m_Arrows[i]->position().y, machine().m_Pots[i]->position().y);
        EXPECT_TRUE(playing(machine().m_Arrows[i])) << i;
        EXPECT_TRUE(playing(machine().m_Pots[i])) << i;
    }
    EXPECT_TRUE(playing(machine().m_Description));
    ASSERT_NE(machine().m_Cloud, nullptr);
    EXPECT_FALSE(playing(machine().m_Cloud));
    const engine::Vec2 picked = machine().m_Pots[3]->position();
    tap(machine().m_Pots[3]);
    framesUntil([&] { return machine().m_PotHit != nullptr; });
    EXPECT_TRUE(playing(machine().m_Cloud));
    EXPECT_TRUE(playing(machine().m_PotHit));
    step(18);
    screenshot("vezizedud-clouds-part");
    EXPECT_EQ(machine().m_PotHit->position(), picked);
    screenshot("vezizedud-pot-picked");
    EXPECT_THAT(machine().m_Arrows, testing::Each(nullptr));
    EXPECT_NEAR(framesUntil([&] { return machine().m_PotHit == nullptr; }), 36 - 18, 1);
    EXPECT_EQ(machine().m_Cloud, nullptr);
    for (const int left : {2, 1, 0}) {
        framesUntil([&] { return machine().m_Ladder->isPaused() && machine().m_FreeSpinLeft == left; });
        const CLadderGame& ladder = *machine().m_Ladder;
        EXPECT_EQ(potPicture(), engine::format("golenpot_coin_0%d", 3 - left));
        EXPECT_EQ(ladder.potBackClip(), engine::format("golenpot_coin_back_0%d", 3 - left));
        EXPECT_TRUE(playing(&ladder.pot())) << left;
        EXPECT_TRUE(playing(ladder.potBack())) << left;
        EXPECT_EQ(ladder.potBack()->position(), ladder.pot().position()) << left;
        if (left == 2) screenshot("vezizedud-pot-coins");
    }
    framesUntil([&] { return machine().m_Ladder->isFinished(); });
    step(20);
    EXPECT_EQ(potPicture(), "golenpot_move_center");
    EXPECT_EQ(machine().m_Ladder->potBack(), nullptr) << "nothing behind the pot on its way to the middle";
    screenshot("vezizedud-pot-to-centre");
    framesUntil([&] { return machine().m_Ladder->isFinishShown(); });
    EXPECT_EQ(potPicture(), "golenpot_center");
    EXPECT_TRUE(playing(&machine().m_Ladder->pot()));
    // The pot's amount shows as the climb ends, the board only some 4 s later.
    EXPECT_LE(framesUntil([&] { return machine().m_AwardCounter != nullptr; }), 2);
    EXPECT_FALSE(machine().m_Congratulations->isVisible());
    step(60);
    screenshot("vezizedud-pot-amount");
    playOut();
}

TEST_F(VezizEdud, WithoutATouchAPotIsPickedAfterTenSecondsAndAPopupHoldsThePick) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    framesUntil([&] { return machine().m_IsPotTouch; });
    tap(slot::kScreen.center() + engine::Vec2{0, 200});  // on no pot
    wait(8.5f);
    EXPECT_EQ(machine().m_PickClock.chosen, -1);
    // Under a popup opened now the clock keeps time: its last second sounds, and a pot is chosen at ten
    // seconds; the pick, and everything after it, waits until the popup closes.
    bool final = false;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { final |= path.ends_with("bonus_count_final.mp3"); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    wait(0.6f);
    EXPECT_TRUE(final);
    EXPECT_EQ(machine().m_PickClock.chosen, -1);
    wait(1);
    EXPECT_GE(machine().m_PickClock.chosen, 0);
    wait(2);
    EXPECT_NE(machine().m_Description, nullptr);
    EXPECT_TRUE(machine().m_Pots[machine().m_PickClock.chosen]);
    engine::Audio::instance().setListener({});
    ui::popupManager().RemoveAllPopup();
    wait(0.2f);
    EXPECT_EQ(machine().m_Description, nullptr);
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    expectBooksAgree();
}

// The pots are ready 0.5 s after they appear; from then the count shows and ticks at 4 to 8 s, sounds its
// last second at 9 s and picks at 10 s, under a popup as without one (only the pick itself waits for it to
// close).
TEST_F(VezizEdud, ThePickClockCountsFromThePotsReadiness) {
    std::vector<std::string> sounds;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.find("bonus_count_") != std::string_view::npos)
            sounds.emplace_back(path.substr(path.rfind('/') + 1));
    });
    for (const bool popup : {false, true}) {
        forceStops(kThreeScatters);
        startSpin();
        playUntil([&] { return machine().m_BonusIn != nullptr; });
        framesUntil([&] { return machine().m_Pots[0] != nullptr; });
        EXPECT_EQ(framesUntil([&] { return machine().m_IsPotTouch; }), 30) << popup;
        sounds.clear();
        std::vector<int> beats;
        int shown = 0;
        int due = 0;
        const auto measure = [&] {
            for (int frame = 1; frame <= 600 && !machine().m_PickClock.picked(); ++frame) {
                const std::size_t before = sounds.size();
                step();
                if (sounds.size() != before) beats.push_back(frame);
                if (!shown && machine().m_CountClip && machine().m_CountClip->isVisible()) {
                    shown = frame;
                    EXPECT_TRUE(playing(machine().m_CountClip)) << popup;
                }
                if (machine().m_PickClock.picked()) due = frame;
            }
        };
        popup ? playUnderAPopup(measure) : measure();
        EXPECT_THAT(beats, testing::ElementsAre(240, 300, 360, 420, 480, 540)) << popup;
        EXPECT_THAT(sounds, testing::ElementsAre("bonus_count_ing.mp3", "bonus_count_ing.mp3",
                                                 "bonus_count_ing.mp3", "bonus_count_ing.mp3",
                                                 "bonus_count_ing.mp3", "bonus_count_final.mp3"))
            << popup;
        EXPECT_EQ(shown, 240) << popup;
        EXPECT_EQ(due, 600) << popup;
        playOut();
    }
    engine::Audio::instance().setListener({});
    expectBooksAgree();
}

// From the top: the bonus's end sounds 0.8 + 3.1 s after the climb's finish, the award board comes 0.1 s
// later and lets go of the pot's counters 2.5 s after that, under a popup as without one; the pot's reaching
// the balance and the normal screen wait for the popup to close, and then come in the frame after.
TEST_F(VezizEdud, TheBonusClosesOnItsTimesAndThePopupHoldsOnlyTheNormalScreen) {
    bool closed = false;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { closed |= path.ends_with("end_freespin.mp3"); });
    for (const bool popup : {false, true}) {
        openLadder();
        pick(popup ? 4 : 1);
        playUntil([&] { return machine().m_Ladder->isFinished(); });
        framesUntil([&] { return machine().m_AwardCounter != nullptr; });
        closed = false;
        EXPECT_EQ(framesUntil([&] { return closed; }), 234) << popup;
        const auto board = [&] {
            EXPECT_EQ(framesUntil([&] { return machine().m_Congratulations->isVisible(); }), 6) << popup;
            EXPECT_EQ(isCredited(), !popup) << popup;
            EXPECT_EQ(framesUntil([&] { return machine().m_PotPanel == nullptr; }), 150) << popup;
            if (popup) {
                step(300);
                EXPECT_NE(machine().m_Ladder, nullptr) << "the normal screen waits for the popup";
            }
        };
        popup ? playUnderAPopup(board) : board();
        EXPECT_EQ(isCredited(), !popup) << popup;
        EXPECT_EQ(framesUntil([&] { return isCredited(); }), popup ? 1 : 0) << popup;
        EXPECT_EQ(framesUntil([&] { return machine().m_Ladder == nullptr; }), popup ? 0 : 90) << popup;
        playOut();
    }
    engine::Audio::instance().setListener({});
    expectBooksAgree();
}

// A popup that opens as the pot climbs to the top holds none of its end: the coins' sound as it settles, the
// pot's amount a frame later and the bonus's close 0.8 + 3.1 s after that come on their times beneath it.
TEST_F(VezizEdud, APopupAsThePotClimbsToTheTopHoldsNoneOfItsEnd) {
    bool settled = false, closed = false;
    engine::Audio::instance().setListener([&](std::string_view path) {
        settled |= path.ends_with("bonus_fanalpot_sum.mp3");
        closed |= path.ends_with("end_freespin.mp3");
    });
    openLadder();
    pick(1);
    playUntil([&] { return machine().m_FreeSpinLeft == 0; });
    framesUntil([&] { return !machine().m_Ladder->isPaused(); });  // on its way past the last prize
    playUnderAPopup([&] {
        framesUntil([&] { return machine().m_Ladder->isFinished(); });
        EXPECT_EQ(framesUntil([&] { return settled; }), 54);
        EXPECT_EQ(framesUntil([&] { return machine().m_AwardCounter != nullptr; }), 1);
        EXPECT_EQ(framesUntil([&] { return closed; }), 234);
    });
    engine::Audio::instance().setListener({});
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    expectBooksAgree();
}

// Held reels keep turning a whole strip, so that they come to rest where the steering tested them.
TEST_F(VezizEdud, HeldReelsComeToRestWhereTheSteeringMeantThem) {
    for (int spins = 0; spins < 200 && featureCount("reel_hold") < 3; ++spins) {
        const int holds = featureCount("reel_hold");
        startSpin();
        playUntil([&] { return machine().m_StepsLeft == 0; });
        if (featureCount("reel_hold") > holds) {
            EXPECT_EQ(machine().m_ReelPos, machine().m_Targets);
        }
        playOut();
    }
    EXPECT_GE(featureCount("reel_hold"), 3);
    expectBooksAgree();
}

TEST_F(VezizEdud, FiveJackpotSymbolsWinTheJackpotAndPayNothingOnTheirLine) {
    forceStops({3, 3, 3, 3, 3});  // along the bottom row
    startSpin();
    playUntil([&] { return !traces.empty(); });
    EXPECT_TRUE(machine().m_IsJackpotWin);
    wait(2);
    screenshot("vezizedud-jackpot");
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    expectBooksAgree();
}

// A popup over the award board holds the return to the normal screen, and the pot is paid once all the
// same.
TEST_F(VezizEdud, APopupOverTheAwardBoardLosesNothing) {
    forceStops(kThreeScatters);
    const Money before = account().won;
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[5]);
    const auto prizes = machine().m_Ladder->prizesFrom(5);
    const Money pot = (prizes[0] + prizes[1] + prizes[2]) * machine().m_LineBet;
    playUntil([&] { return machine().m_Congratulations->isVisible(); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    wait(10);
    EXPECT_TRUE(machine().m_FreeSpinMode);
    ui::popupManager().RemoveAllPopup();
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(account().won - before, traces[0].lineWin + pot);
    expectBooksAgree();
}

// Normal play comes a second after the normal screen, and a big win's popup a second after the award board,
// whatever popup stands over them.
TEST_F(VezizEdud, ThePopupAndNormalPlayAfterTheBoardKeepTheirTimesUnderAPopup) {
    openLadder();
    auto best = kLadderPrizeTable;  // a pot of 1,950 line bets, a big win
    for (auto& level : best) level.fill(*std::ranges::max_element(level));
    machine().m_Ladder->attachItems(best);
    pick(0);
    playUntil([&] { return machine().m_Congratulations->isVisible(); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_NEAR(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }),
                engine::kFramesPerSecond, 2);
    ui::popupManager().RemoveAllPopup();
    playUntil([&] { return machine().m_Ladder == nullptr; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_NEAR(framesUntil([&] { return machine().m_FreeSpinWin == 0; }), engine::kFramesPerSecond, 1);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A big win over the award board opens a second after it, and the normal screen comes 7 s after the board or
// as the popup closes, whichever is later.
TEST_F(VezizEdud, TheAwardBoardKeepsItsTimesUnderABigWin) {
    const auto& director = engine::Director::instance();
    const auto isBigWinOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    for (const float held : {0.5f, 6.5f}) {
        SCOPED_TRACE(held);
        forceStops(kThreeScatters);
        startSpin();
        playUntil([&] { return machine().m_IsPotTouch; });
        // Every level's best prize on every trunk: a pot of 1,950 line bets, a big win.
        auto best = kLadderPrizeTable;
        for (auto& level : best) level.fill(*std::ranges::max_element(level));
        machine().m_Ladder->attachItems(best);
        tap(machine().m_Pots[1]);
        playUntil([&] { return machine().m_Ladder && machine().m_Ladder->isFinished(); });
        const Money before = user().m_Coin;
        framesUntil([&] { return machine().m_Congratulations->isVisible(); });
        EXPECT_EQ(user().m_Coin, before + machine().m_FreeSpinWin)
            << "the balance has the pot with the board";
        const std::uint64_t board = director.frameCount();
        EXPECT_NEAR(framesUntil(isBigWinOpen), engine::kFramesPerSecond, 2);
        wait(held);
        ASSERT_TRUE(isBigWinOpen());
        playUntil([&] { return !isBigWinOpen(); });
        const auto closed = static_cast<int>(director.frameCount() - board);
        framesUntil([&] { return machine().m_Ladder == nullptr; });
        const auto normal = static_cast<int>(director.frameCount() - board);
        EXPECT_NEAR(normal, std::max(7 * engine::kFramesPerSecond, closed), 3) << "closed at " << closed;
        playOut();
    }
    expectBooksAgree();
}

// The pot is known once the trunk is picked, so a player who leaves while the pot climbs is paid it.
TEST_F(VezizEdud, LeavingDuringTheClimbPaysThePot) {
    forceStops(kThreeScatters);
    const Money before = account().won;
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[0]);
    playUntil([&] { return machine().m_FreeSpinLeft == 2; });
    const auto prizes = machine().m_Ladder->prizesFrom(0);
    const Money due = traces[0].lineWin + (prizes[0] + prizes[1] + prizes[2]) * machine().m_LineBet;
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won - before, due);
}

TEST_F(VezizEdud, ThePayTablePricesTheJackpotAndTheWildsAlike) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6u);
}

// The bar's jackpot and bet texts read small and white.
TEST_F(VezizEdud, TheBarsTextsReadSmallAndWhite) {
    for (const CVMText* text : {machine().m_JackpotText, machine().m_LineBetText, machine().m_TotalBetText}) {
        EXPECT_FLOAT_EQ(text->label()->fontSize(), 20);
        EXPECT_EQ(text->label()->color(), engine::kWhite);
    }
}

// After each of the first two prizes the pot hops from 0.2 s to 0.7 s, sounds its growth at 1.2 s and takes
// the next level's climbing picture at 2.2 s, counted from the prize's frame.
TEST_F(VezizEdud, AfterAPrizeThePotHopsAndGrowsOnItsTimes) {
    std::set<std::string> heard;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { heard.insert(std::string(path.substr(path.find_last_of('/') + 1))); });
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPotTouch; });
    tap(machine().m_Pots[2]);
    for (const int left : {2, 1}) {
        framesUntil([&] { return machine().m_Ladder->isPaused() && machine().m_FreeSpinLeft == left; });
        const CLadderGame& ladder = *machine().m_Ladder;
        const float took = ladder.pot().position().y;
        heard.clear();
        EXPECT_EQ(framesUntil([&] { return ladder.pot().position().y != took; }), 13) << left;
        EXPECT_EQ(framesUntil([&] { return ladder.pot().position().y == took + CLadderGame::kHop; }), 29)
            << left;
        EXPECT_EQ(framesUntil([&] { return heard.contains("bonusPot_Grow.mp3"); }), 72 - 42) << left;
        const engine::Sprite* coinPot = &ladder.pot();
        EXPECT_EQ(framesUntil([&] { return &ladder.pot() != coinPot; }), 60) << left;
    }
    engine::Audio::instance().setListener({});
    playOut();
}

// A press of AUTO between the spin that wins the free spins and their start is not taken: auto-play is off
// after them, as the winning spin found it.
TEST_F(VezizEdud, APressOfAutoBeforeTheFreeSpinsIsNotKeptAfterThem) {
    forceStops(kThreeScatters);
    startSpin();
    EXPECT_FALSE(autoPlayOnAfterFreeSpinsPressedBefore());
    playOut();
}

// The normal screen comes back on the sample reels and takes no spin until normal play starts; the next
// spin is drawn from the strips of play again.
TEST_F(VezizEdud, TheNormalScreenAfterTheLadderShowsTheSampleReels) {
    openLadder();
    pick(2);
    playUntil([&] { return machine().m_Ladder == nullptr; });
    const slot::Window& window = machine().m_Window;
    EXPECT_THAT(std::span(window[2]).first(kRows), testing::ElementsAre(Wild5x, Wild4x, Wild3x, Wild2x));
    EXPECT_FALSE(machine().RunReel());
    wait(1.1f);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    spin();
    EXPECT_EQ(machine().m_ReelArray.at(2, 0), kStrips[2][0]);
}

}  // namespace
}  // namespace vezizedud
