#include <gmock/gmock.h>

#include <set>

#include "engine/audio.h"
#include "hud/game_top.h"
#include "hud/super_free_spin.h"
#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "titles/zudovizodar/machine.h"
#include "ui/popup_manager.h"

namespace zudovizodar {
namespace {

constexpr int D = Dragon;

using test::printedNumbers;

// As printed: positions 0 to 39, each reel's stop and the two above it in the window from the bottom up.
constexpr const char* kPrintedStrips[]{
    "10, 4, 1, 9, 8, 6, 11, 2, 9, 8, 11, 9, 5, 10, 6, 8, 11, 4, 5, 8, 3, 3, 3, 6, 5, 10, 9, 2, 5, 10, 11, 3, "
    "2, 10, 4, 11, 9, 6, 4, 8",
    "11, 6, 1, 8, 11, 6, 8, 100, 10, 5, 8, 4, 9, 3, 10, 4, 1, 10, 4, 11, 3, 3, 3, 9, 5, 11, 4, 10, 5, 9, "
    "100, 100, 100, 5, 6, 11, 10, 8, 6, 9",
    "5, 11, 1, 5, 8, 11, 6, 100, 9, 6, 4, 2, 8, 11, 10, 2, 9, 6, 4, 10, 3, 3, 3, 11, 6, 10, 9, 3, 4, 5, 100, "
    "100, 100, 6, 8, 1, 9, 2, 10, 8",
    "6, 9, 1, 4, 5, 8, 9, 100, 9, 10, 4, 5, 8, 11, 8, 3, 1, 11, 10, 5, 3, 3, 3, 11, 6, 5, 8, 10, 6, 4, 100, "
    "100, 100, 10, 5, 11, 6, 9, 10, 4",
    "11, 10, 1, 6, 9, 11, 6, 8, 2, 6, 9, 10, 8, 9, 2, 5, 9, 11, 8, 4, 3, 3, 3, 5, 9, 2, 4, 8, 3, 5, 10, 11, "
    "2, 4, 10, 11, 6, 4, 2, 5",
};
constexpr const char* kPrintedSampleStrips[]{
    "3, 3, 3, 9, 8, 6, 11, 2, 9, 8, 11, 9, 5, 10, 6, 8, 11, 4, 5, 8, 3, 3, 3, 6, 5, 10, 9, 2, 5, 10, 11, 3, "
    "6, 10, 4, 11, 9, 6, 4, 8",
    "100, 100, 100, 8, 11, 6, 8, 100, 10, 5, 8, 4, 9, 3, 10, 4, 1, 10, 4, 11, 3, 3, 3, 9, 5, 11, 4, 10, 5, "
    "9, 100, 100, 100, 5, 6, 11, 10, 8, 6, 9",
    "100, 100, 100, 5, 8, 11, 6, 100, 9, 6, 4, 2, 8, 11, 10, 2, 9, 6, 4, 10, 3, 3, 3, 11, 2, 10, 9, 3, 4, 5, "
    "100, 100, 100, 6, 8, 1, 9, 2, 10, 8",
    "100, 100, 100, 4, 5, 8, 9, 100, 9, 10, 4, 5, 8, 11, 8, 3, 1, 11, 10, 5, 3, 3, 3, 11, 6, 5, 8, 10, 6, 4, "
    "100, 100, 100, 10, 5, 11, 6, 9, 10, 4",
    "3, 3, 3, 6, 9, 11, 6, 8, 2, 6, 9, 10, 8, 9, 2, 5, 9, 11, 8, 4, 3, 3, 3, 5, 9, 2, 4, 8, 3, 5, 10, 11, 8, "
    "4, 10, 11, 6, 4, 2, 5",
};
// Lines 1 to 25, rows of reels 1 to 5, row 0 at the bottom.
constexpr const char* kPrintedLines =
    "1 1 1 1 1, 2 2 2 2 2, 0 0 0 0 0, 2 1 0 1 2, 0 1 2 1 0, 1 2 2 2 1, 1 0 0 0 1, 2 2 1 0 0, 0 0 1 2 2, "
    "1 2 1 0 1, 1 0 1 2 1, 2 1 1 1 2, 0 1 1 1 0, 2 1 2 1 2, 0 1 0 1 0, 1 1 2 1 1, 1 1 0 1 1, 2 2 0 2 2, "
    "0 0 2 0 0, 2 0 0 0 2, 0 2 2 2 0, 2 2 1 2 2, 0 0 1 0 0, 1 2 1 2 1, 1 0 1 0 1";
// Symbol, then two to five of a kind; the jackpot symbol's five stand for the wild's pay with wilds among
// them.
constexpr const char* kPrintedPays =
    "1 1 18 54 180, 100 1 18 54 180, 102 1 18 54 180, 103 1 18 54 180, 3 1 12 36 120, 4 0 9 27 90, "
    "5 0 7 21 70, 6 0 6 18 60, 7 0 0 0 0, 8 0 4 12 40, 9 0 3 9 30, 10 0 2 6 20, 11 0 1 3 10, 2 0 0 0 0";

TEST(ZudoviZodarRules, TheStripsLinesAndPaysAreThoseOfTheTables) {
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_THAT(kStrips[reel], testing::ElementsAreArray(printedNumbers(kPrintedStrips[reel]))) << reel;
        EXPECT_THAT(kSampleStrips[reel],
                    testing::ElementsAreArray(printedNumbers(kPrintedSampleStrips[reel])))
            << reel;
    }
    const std::vector<int> rows = printedNumbers(kPrintedLines);
    ASSERT_EQ(rows.size(), kLines.size() * kReels);
    for (std::size_t line = 0; line < kLines.size(); ++line) {
        for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(kLines[line][reel], rows[line * kReels + reel]);
    }
    const std::vector<int> pays = printedNumbers(kPrintedPays);
    for (std::size_t k = 0; k < pays.size(); k += 5) {
        const int symbol = pays[k];
        for (int count = 2; count <= 5; ++count) {
            // Symbol 1 followed by a wild, so that five of them are no jackpot.
            const std::array<int, 5> line{symbol, symbol == Jackpot ? Dragon : symbol, symbol, symbol,
                                          symbol};
            EXPECT_EQ(slot::priceRun({familyOf(symbol), count}, line, kLineRules, kPays), pays[k + count - 1])
                << symbol << " x" << count;
        }
    }
}

TEST(ZudoviZodarRules, ALinePaysTheBetterReadingAndItsMultipliersAddUp) {
    const struct {
        slot::PayLine line;
        slot::Run run;
    } cases[]{
        {{Jackpot, Jackpot, D, D, Jackpot}, {Jackpot, 5, 1, 180}},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, {Jackpot, 5, 1, 0}},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Vase}, {Jackpot, 4, 1, 54}},
        {{High, D, D, Vase, Vase}, {High, 3, 1, 12}},
        {{High, High, Vase, Vase, Vase}, {High, 2, 1, 1}},
        {{Vase, Vase, Fan, Fan, Fan}, {Vase, 2, 1, 0}},
        {{Lotus, Dragon2x, Dragon3x, Lotus, Water}, {Lotus, 4, 5, 27}},
        {{Wind, Dragon3x, Dragon3x, Fire, Fire}, {Wind, 3, 6, 1}},
        {{Fire, Dragon2x, Dragon2x, Dragon2x, Fire}, {Fire, 5, 6, 40}},
        {{Scatter, D, D, D, Scatter}, {Scatter, 1, 1, 0}},
        {{Earth, D, Scatter, D, Earth}, {Earth, 2, 1, 0}},
    };
    for (const auto& [line, run] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, kPays), run) << testing::PrintToString(line);
}

slot::Window windowOf(std::initializer_list<std::array<int, kRows>> reels) {
    slot::Window window(kReels, kRows);
    int reel = 0;
    for (const auto& rows : reels) {
        for (int row = 0; row < kRows; ++row) window[reel][row] = rows[row];
        ++reel;
    }
    return window;
}

// Reels from the left, each from the bottom row up.
TEST(ZudoviZodarRules, WinningDragonsBreakReelByReel) {
    const struct {
        const char* name;
        slot::Window window;
        std::array<int, kRows> reel2;
        std::array<int, kRows> reel3;
        bool allWins;
    } cases[]{
        {"a full winning reel becomes 3x, two winning cells 2x",
         windowOf(
             {{Lotus, Fire, Water}, {D, D, Earth}, {D, D, D}, {Earth, Wind, Earth}, {Water, Water, Water}}),
         {Dragon2x, Dragon2x, Earth},
         {Dragon3x, Dragon3x, Dragon3x},
         false},
        {"two at the top become 2x",
         windowOf(
             {{Lotus, Fire, Water}, {Earth, D, D}, {D, D, D}, {Earth, Wind, Earth}, {Water, Water, Water}}),
         {Earth, Dragon2x, Dragon2x},
         {Dragon3x, Dragon3x, Dragon3x},
         false},
        {"two apart stay plain",
         windowOf(
             {{Lotus, Fire, Water}, {D, Earth, D}, {D, D, D}, {Earth, Wind, Earth}, {Water, Water, Water}}),
         {D, Earth, D},
         {Dragon3x, Dragon3x, Dragon3x},
         false},
        {"a single winning dragon stays plain",
         windowOf({{Lotus, Fire, Water},
                   {D, Earth, Wind},
                   {Lotus, Wind, Earth},
                   {Earth, Wind, Earth},
                   {Water, Water, Water}}),
         {D, Earth, Wind},
         {Lotus, Wind, Earth},
         false},
        {"dragons that win nothing stay plain",
         windowOf({{Scatter, Scatter, Scatter},
                   {D, D, D},
                   {D, D, D},
                   {Earth, Wind, Earth},
                   {Water, Water, Water}}),
         {D, D, D},
         {D, D, D},
         false},
        {"nine winning dragons make all wins ten times over and break nothing",
         windowOf({{Earth, Lotus, Jackpot}, {D, D, D}, {D, D, D}, {D, D, D}, {Wind, Earth, Jackpot}}),
         {D, D, D},
         {D, D, D},
         true},
    };
    for (const auto& c : cases) {
        const DragonBreak broken = CalculateStackedWildHit(c.window, kLines, kPays);
        EXPECT_THAT(std::span(broken.window[1]).first(kRows), testing::ElementsAreArray(c.reel2)) << c.name;
        EXPECT_THAT(std::span(broken.window[2]).first(kRows), testing::ElementsAreArray(c.reel3)) << c.name;
        EXPECT_EQ(broken.allWins, c.allWins) << c.name;
    }
}

TEST(ZudoviZodarRules, EveryRoundDealsTheSixAwardsOnce) {
    int calls = 0;
    EXPECT_THAT(dealFireCrackers([] { return 0; }), testing::ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_THAT(dealFireCrackers([&] { return 5 - calls++; }), testing::ElementsAre(5, 4, 3, 2, 1, 0));
    for (int seed = 0; seed < 50; ++seed) {
        unsigned state = seed * 2654435761u;
        const auto dealt =
            dealFireCrackers([&] { return static_cast<int>((state = state * 1103515245u + 12345u) >> 1); });
        EXPECT_EQ(std::set<int>(dealt.begin(), dealt.end()).size(), 6u);
    }
}

// Lotus, wind and water on reel 1 from the bottom up; reel 2 dragons in its two upper rows, reel 3 all
// dragons.
constexpr slot::Stops kTwoMultiplierReels{34, 29, 30, 13, 10};
constexpr slot::Stops kAllWins{0, 30, 30, 30, 0};
constexpr slot::Stops kThreeScatters{7, 0, 11, 0, 8};
constexpr slot::Stops kFiveJackpots{2, 2, 2, 2, 2};
// Three scatters, and five fans through two reels of 3x wilds along the bottom row: a big win.
constexpr slot::Stops kThreeScattersAndABigWin{5, 30, 9, 30, 6};

class ZudoviZodar : public test::Machine<CZudoviZodar, title> {
protected:
    Money lineBets(Money amount) const { return amount / machine().m_LineBet; }
    bool held(const std::string& sheet) const {
        return engine::SpriteFrameCache::instance().hasSheet(machine().Path(sheet) + ".plist");
    }
    // Plays until the firecrackers are dealt and taps the one that holds this award index.
    void pick(int awardIndex) {
        playUntil([&] { return machine().m_IsPickEnabled; });
        const auto& dealt = machine().m_Dealt;
        const int position = static_cast<int>(std::ranges::find(dealt, awardIndex) - dealt.begin());
        tap(machine().m_Stay[position]);
        playUntil([&] { return !machine().m_IsPickEnabled; });
    }
    // Three scatters, and a pick of the second award in each round.
    void playThroughThePicks() {
        forceStops(kThreeScatters);
        startSpin();
        for (int round = 0; round < kPickRounds; ++round) pick(1);
    }
    // The same, up to the big win's popup of a last pick that bursts all six.
    void playToALastBigWinsPopup() {
        forceStops(kThreeScatters);
        startSpin();
        pick(1);
        pick(1);
        pick(kBurstAll);
        playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    }
};

TEST_F(ZudoviZodar, AFreshMachineShowsTheSampleReelsAndTheNextSpinPlaysTheOthers) {
    screenshot("zudovizodar-rest");
    const slot::Window& window = machine().m_Window;
    EXPECT_THAT(std::span(window[0]).first(kRows), testing::Each(High));
    EXPECT_THAT(std::span(window[2]).first(kRows), testing::Each(Dragon));
    EXPECT_THAT(std::span(window[4]).first(kRows), testing::Each(High));
    forceStops({0, 0, 0, 0, 0});
    spin();
    EXPECT_EQ(machine().m_Window[0][0], kStrips[0][0]);
    EXPECT_EQ(traces[0].window[0][2], kStrips[0][2]);
    expectBooksAgree();
}

// Frame by frame within a step, a running reel moves a fifth of its row's pitch (154 / 5 = 30 px).
TEST_F(ZudoviZodar, ReelsRunAFifthOfARowAFrame) {
    startSpin();
    std::set<int> moves;
    slot::Stops before = machine().m_ReelPos;
    float beforeY = machine().IconAt({0, 1})->position().y;
    for (int frame = 0; frame < kFramesAtMost && machine().m_StepsLeft > 0; ++frame) {
        step();
        const float y = machine().IconAt({0, 1})->position().y;
        if (machine().IsReelRunning(0) && machine().m_ReelPos[0] == before[0])
            moves.insert(static_cast<int>(std::lround(beforeY - y)));
        before = machine().m_ReelPos;
        beforeY = y;
    }
    EXPECT_THAT(moves, testing::ElementsAre(30));
}

// A single winning dragon stays plain and plays its frames once, 0.08 s each, from the score.
TEST_F(ZudoviZodar, AWinningDragonPlaysOnceAtTheSymbolsPace) {
    forceWindow({{_, _, _, _, _}, {_, Wind, Water, _, _}, {Fire, Fire, D, Wind, Wind}});
    startSpin();
    playUntil([&] { return !traces.empty() && machine().m_StepsLeft == 0; });  // scored
    ASSERT_EQ(machine().m_Window[2][0], Dragon);
    CSlotIcon* dragon = machine().IconAt({2, 0});
    ASSERT_TRUE(dragon && machine().IsHit({2, 0}));
    int frames = 0;
    for (; dragon->runningActionCount() > 0 && frames < kFramesAtMost; ++frames) step();
    // Within the frame that the engine's actions take to start and end; at 0.1 s a picture it would be a
    // fifth longer.
    const float once = static_cast<float>(dragon->FrameCount()) * CSlotIcon::kOnceFrame;
    EXPECT_GE(dragon->FrameCount(), 5);
    EXPECT_NEAR(frames, once * engine::kFramesPerSecond, 1.5f);
    playOut();
}

// A winning plain dragon lies over the other winning symbols, and they over those that did not win.
TEST_F(ZudoviZodar, AWinningDragonLiesOverTheOtherWinners) {
    forceWindow({{_, _, _, _, _}, {_, Wind, Water, _, _}, {Fire, Fire, D, Wind, Wind}});
    startSpin();
    playUntil([&] { return !traces.empty() && machine().m_StepsLeft == 0; });  // scored
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_NE(icon, nullptr);
            const int depth = !machine().IsHit({reel, row})        ? 0
                              : machine().m_Window[reel][row] == D ? 20
                                                                   : 10;
            EXPECT_EQ(icon->zOrder(), depth) << reel << "," << row;
        }
    }
    EXPECT_TRUE(machine().IsHit({2, 0}));
    playOut();
}

TEST_F(ZudoviZodar, MultiplierReelsCountTheirSharesInOneAfterTheOther) {
    forceStops(kTwoMultiplierReels);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const slot::Window& window = machine().m_Window;
    EXPECT_THAT(std::span(window[1]).first(kRows), testing::ElementsAre(Water, Dragon2x, Dragon2x));
    EXPECT_THAT(std::span(window[2]).first(kRows), testing::Each(Dragon3x));
    const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, kPays);
    EXPECT_EQ(traces[0].lineWin, wins.total() * machine().m_LineBet);
    EXPECT_EQ(lineBets(machine().m_ShownWin), wins.pay());
    ASSERT_EQ(machine().m_MultiplierCells.size(), 2u);  // one for each reel
    Money shares = 0;
    for (const CMultiWildInfo& reel : machine().m_MultiplierCells) shares += reel.m_TotalAward;
    EXPECT_EQ(shares, (wins.total() - wins.pay()) * machine().m_LineBet);
    wait(3.4f);
    EXPECT_EQ(machine().IconAt({1, 1})->runningActionCount(), 0)
        << "as a reel counts in, only its overlay plays: its multiplier wilds stand as they broke";
    wait(0.2f);
    EXPECT_EQ(featureCount("multiplier_reel"), 1);
    EXPECT_TRUE(machine().m_Overlay2x[1]->isVisible());
    screenshot("zudovizodar-multiplier");
    playOut();
    EXPECT_EQ(featureCount("multiplier_reel"), 2);
    EXPECT_EQ(lineBets(machine().m_WinCounter->value()), wins.total());
    expectBooksAgree();
    // The line pays reach the counter with their sound 3 s after the score, the first share 0.3 s later.
    const slot::SpinTrace& spin = finished.at(0);
    const int scored = spin.at.reels.back().value();
    EXPECT_NEAR(spin.at.shown.value() - scored, 180, 1);
    EXPECT_EQ(soundFrames(spin, "win.mp3").at(0) - scored, 180);
    EXPECT_EQ(soundFrames(spin, "multiplyPumping.mp3").at(0) - scored, 198);
}

// A run of 2x or 3x wilds shows one tall picture from its lowest cell, centred across its reel and up its
// two or three cells (our pictures are a little smaller than the cells they cover).
TEST_F(ZudoviZodar, AMultiplierPictureIsCentredOnItsRun) {
    forceStops(kTwoMultiplierReels);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const slot::Layout& layout = machine().m_Layout;
    const struct {
        slot::Cell lowest;
        int cells;
    } runs[]{{{1, 1}, 2}, {{2, 0}, 3}};
    for (const auto& [lowest, cells] : runs) {
        const CSlotIcon* icon = machine().IconAt(lowest);
        ASSERT_TRUE(icon && icon->isVisible()) << lowest.reel;
        const engine::Vec2 middle = icon->boundingBox().center();
        const engine::Vec2 centre = layout.cellInWindow(lowest);
        EXPECT_FLOAT_EQ(middle.x, centre.x) << lowest.reel;
        EXPECT_FLOAT_EQ(middle.y, centre.y + (cells - 1) * layout.cell.height / 2) << lowest.reel;
        for (int row = lowest.row + 1; row < lowest.row + cells; ++row)
            EXPECT_FALSE(machine().IconAt({lowest.reel, row})->isVisible()) << lowest.reel << "," << row;
    }
    playOut();
}

// Each multiplier reel draws the lines that its multiplier wilds won on as it counts in; every won line
// comes back once the last one is in.
TEST_F(ZudoviZodar, EachMultiplierReelDrawsItsOwnLinesAndTheEndDrawsThemAll) {
    const auto drawn = [&] {
        std::set<int> lines;
        const auto& all = machine().m_WinLineDrawer->m_Lines;
        for (std::size_t line = 0; line < all.size(); ++line) {
            if (all[line].visible) lines.insert(static_cast<int>(line));
        }
        return lines;
    };
    forceStops(kTwoMultiplierReels);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const std::vector<CMultiWildInfo> reels = machine().m_MultiplierCells;
    ASSERT_EQ(reels.size(), 2u);
    std::set<int> won;
    for (const slot::LineWin& win : machine().m_Wins) won.insert(win.line);
    ASSERT_LT(reels[0].getHitBetLines().size(), won.size()) << "the first reel's wilds are on some of them";
    for (int reel = 1; reel <= 2; ++reel) {
        playUntil([&] { return featureCount("multiplier_reel") == reel; });
        const std::vector<int> own = reels[reel - 1].getHitBetLines();
        EXPECT_EQ(drawn(), std::set<int>(own.begin(), own.end())) << reel;
    }
    playUntil([&] { return machine().m_WinCounter->value() == traces.at(0).lineWin; });
    wait(0.1f);
    EXPECT_EQ(drawn(), won);
    playOut();
}

// A count-up, a multiplier reel's or the all wins', takes its first step and its pulse's first swell in the
// frame after the one that starts it: that frame's own work has already run.
TEST_F(ZudoviZodar, ACountUpStartsInTheFrameAfterItsCause) {
    for (const slot::Stops& stops : {kTwoMultiplierReels, kAllWins}) {
        forceStops(stops);
        startSpin();
        framesUntil([&] { return machine().m_IsPumping; });
        const Money before = machine().m_ShownWin;
        EXPECT_EQ(machine().m_WinCounter->scale(), 1);
        step();
        EXPECT_GT(machine().m_ShownWin, before);
        EXPECT_NEAR(machine().m_WinCounter->scale(), 1.05, 1e-3);
        playOut();
    }
    expectBooksAgree();
}

// Under a big win's popup each reel's multiplier wilds stand as a still picture, their sprites and sheets
// gone; the next spin takes the pictures away.
TEST_F(ZudoviZodar, ABigWinFreezesTheMultiplierWildsUntilTheNextSpin) {
    forceStops(kTwoMultiplierReels);
    startSpin();
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    const auto multipliersShown = [&] {
        int shown = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                const int symbol = machine().m_Window[reel][row];
                shown += icon && icon->isVisible() && (symbol == Dragon2x || symbol == Dragon3x);
            }
        }
        return shown;
    };
    EXPECT_EQ(multipliersShown(), 0);
    ASSERT_EQ(machine().m_StillMultipliers.size(), 2u);  // one a reel
    for (const engine::Sprite* picture : machine().m_StillMultipliers) EXPECT_TRUE(picture->isVisible());
    EXPECT_FALSE(held("icon_zudovizodar_wildstackd_hit2"));
    EXPECT_FALSE(held("icon_zudovizodar_wildstackd_hit3"));
    screenshot("zudovizodar-big-win-multipliers");
    ui::popupManager().RemoveAllPopup();
    playOut();
    forceStops(kTwoMultiplierReels);
    startSpin();
    EXPECT_TRUE(machine().m_StillMultipliers.empty());
    EXPECT_EQ(machine().m_OverlayLayer->children().size(), 2u * kReels) << "the overlays alone";
    playOut();
    expectBooksAgree();
}

TEST_F(ZudoviZodar, NineWinningDragonsPayEveryWinTenTimes) {
    forceStops(kAllWins);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const slot::LineWins wins = slot::evaluateLines(machine().m_Window, kLines, kLineRules, kPays);
    EXPECT_EQ(wins.total(), wins.pay());  // nothing broke
    EXPECT_EQ(traces[0].lineWin, 10 * wins.pay() * machine().m_LineBet);
    playUntil([&] { return featureCount("all_wins_x10") == 1; });
    wait(1.2f);
    screenshot("zudovizodar-all-wins");
    playOut();
    EXPECT_EQ(machine().m_WinCounter->value(), traces[0].lineWin);
    expectBooksAgree();
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTimeline& at = finished[0].at;
    EXPECT_EQ(soundFrames(at, "wild_break.mp3"), std::vector<int>{at.shown.value_or(-1)})
        << "the dragons break";
    EXPECT_FALSE(held("icon_zudovizodar_wildbroken"));
}

// Nine winning dragons, from the score: the count of the other nine tenths from 0.5 s, the broken dragons
// gone at 1.0 s and the picture fading in from 0.8 s, the same under a popup.
TEST_F(ZudoviZodar, TheAllWinsStepsKeepTheirTimesFromTheScore) {
    for (const bool popup : {false, true}) {
        forceStops(kAllWins);
        startSpin();
        framesUntil([&] { return !traces.empty() && machine().m_StepsLeft == 0; });
        const Money base = machine().m_ShownWin;
        std::vector<int> at;
        const auto run = [&] {
            at.push_back(framesUntil([&] { return machine().m_ShownWin != base; }));
            at.push_back(framesUntil([&] { return machine().m_AllWinsPicture->opacity() > 0; }));
            at.push_back(framesUntil([&] { return machine().m_BrokenWilds.empty(); }));
        };
        if (popup) {
            playUnderAPopup(run);
        } else {
            run();
        }
        EXPECT_THAT(at, testing::ElementsAre(31, 18, 11)) << popup;
        playOut();
    }
    expectBooksAgree();
}

using test::drawnOver;

// The broken dragons and the all-wins picture stand over the symbols, in the back of the cabinet under the
// frame, and under the drawn lines.
TEST_F(ZudoviZodar, TheAllWinsPicturesStandBetweenTheSymbolsAndTheLines) {
    forceStops(kAllWins);
    startSpin();
    playUntil([&] { return featureCount("all_wins_x10") == 1; });
    const engine::Node& lines = *machine().m_WinLineDrawer;
    EXPECT_TRUE(
        std::ranges::any_of(machine().m_WinLineDrawer->m_Lines, [](const auto& l) { return l.visible; }));
    const CSlotIcon& symbol = *machine().IconAt({0, 1});
    const engine::Node& frame = *machine().m_BgFront;
    ASSERT_FALSE(machine().m_BrokenWilds.empty());
    for (const engine::Sprite* broken : machine().m_BrokenWilds) {
        EXPECT_TRUE(drawnOver(*broken, symbol));
        EXPECT_TRUE(drawnOver(lines, *broken));
        EXPECT_TRUE(drawnOver(frame, *broken));
    }
    ASSERT_NE(machine().m_AllWinsPicture, nullptr);
    EXPECT_TRUE(drawnOver(*machine().m_AllWinsPicture, symbol));
    EXPECT_TRUE(drawnOver(lines, *machine().m_AllWinsPicture));
    EXPECT_TRUE(drawnOver(frame, *machine().m_AllWinsPicture));
    EXPECT_EQ(machine().m_EffectLayer->parent(), machine().m_BgBack);
    EXPECT_EQ(machine().m_EffectLayer->zOrder(), 4);
    EXPECT_EQ(machine().m_EffectLayer->position(), machine().m_ReelClip->position());
    playOut();
}

// A popup over the base game's payout holds none of it: the line pays, the shares' count, the big win and
// the credit keep their times under it, and only the hand-over waits for it to close.
TEST_F(ZudoviZodar, APopupOverThePayoutLetsItRunOnAndHoldsOnlyTheHandOver) {
    const auto& director = engine::Director::instance();
    for (const slot::Stops& stops : {kTwoMultiplierReels, kAllWins}) {
        int closedAt = 0;  // in the covered spin's timeline
        for (const bool popup : {false, true}) {
            forceStops(stops);
            startSpin();
            const std::uint64_t started = director.frameCount();
            playUntil([&] { return !traces.empty() && machine().m_StepsLeft == 0; });  // scored
            if (popup) {
                ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
                playUntil(
                    [&] { return isCredited() && machine().m_WinCounter->value() == traces[0].lineWin; });
                wait(4);  // past the hand-over's wait
                closedAt = static_cast<int>(director.frameCount() - started);
                ui::popupManager().RemoveAllPopup();
            }
            playOut();
        }
        ASSERT_EQ(finished.size(), 2u);
        const slot::SpinTimeline &clear = finished[0].at, &covered = finished[1].at;
        EXPECT_EQ(covered.shown, clear.shown);
        EXPECT_EQ(covered.credited, clear.credited);
        EXPECT_EQ(soundFrames(covered, "multiplyPumping.mp3"), soundFrames(clear, "multiplyPumping.mp3"));
        // The dragons break on their time too.
        EXPECT_EQ(soundFrames(covered, "wild_break.mp3"), soundFrames(clear, "wild_break.mp3"));
        EXPECT_FALSE(soundFrames(clear, "wild_break.mp3").empty());
        EXPECT_GT(closedAt, clear.free.value());
        // The hand-over waits for the popup, and is asked for again each second.
        EXPECT_GE(covered.free.value(), closedAt);
        EXPECT_LE(covered.free.value(), closedAt + 61);
        expectBooksAgree();
        finished.clear();
        traces.clear();
    }
}

// Under a popup that the payout did not open, the hand-over after the credit, and with it the spin's end,
// keeps its time.
TEST_F(ZudoviZodar, APopupOverASmallWinHoldsNotItsHandOver) {
    constexpr slot::Stops kSmallWin{21, 20, 23, 8, 24};
    std::array<int, 2> ended{};
    for (const bool popup : {false, true}) {
        forceStops(kSmallWin);
        startSpin();
        playUntil([&] { return traces.size() == (popup ? 2u : 1u) && machine().m_StepsLeft == 0; });
        ASSERT_GT(traces.back().lineWin, 0);
        ended[popup] = framesUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; }, popup);
        playOut();
    }
    EXPECT_LT(ended[0], 200);
    EXPECT_EQ(ended[1], ended[0]);
    expectBooksAgree();
}

// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(ZudoviZodar, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow({{_, _, _, _, _}, {_, _, _, _, _}, {Fire, Fire, Fire, Fire, Fire}},
                                 "zudovizodar-win-bottom-row");
}

// The line pays beside them reach the balance 0.7 s after the score, as any win's; the jackpot's popup
// follows 1 s after it.
TEST_F(ZudoviZodar, FiveJackpotSymbolsWinTheJackpot) {
    forceStops(kFiveJackpots);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    EXPECT_TRUE(machine().m_IsJackpotWin);
    ASSERT_GT(traces[0].lineWin, 0);
    const Money balance = user().m_Coin;
    framesUntil([&] { return user().m_Coin != balance; });
    EXPECT_EQ(user().m_Coin - balance, traces[0].lineWin);
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::JackPot)) << "the line pays come first";
    wait(2);
    screenshot("zudovizodar-jackpot");
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    expectBooksAgree();
    const slot::SpinTimeline& at = finished.at(0).at;
    const int scored = at.reels.back().value();
    EXPECT_EQ(at.credited, scored + 42);
}

// A big win's hand-over comes 2.5 s after the settlement, 1.5 s after its popup opened, where the popup has
// closed by then: with auto-play on as without, whose extra half second follows only a spin without a popup.
TEST_F(ZudoviZodar, ABigWinsHandOverTakesNoAutoPlayExtra) {
    for (const bool autoPlay : {false, true}) {
        forceStops(kTwoMultiplierReels);
        autoPlay ? static_cast<void>(tap(machine().m_AutoButton)) : startSpin();
        const std::size_t before = finished.size();
        framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
        ui::popupManager().RemovePopup(PopupKind::BigWin);
        EXPECT_EQ(framesUntil([&] { return finished.size() > before; }), 90) << autoPlay;
        EXPECT_EQ(machine().m_IsAuto, autoPlay);
        slot::Pilot pilot(*this, machine());
        pilot.stopAutoPlay();
        ASSERT_TRUE(pilot.playOut());
    }
    EXPECT_EQ(featureCount("big_win"), 2);
    expectBooksAgree();
}

// Picks of 40, nothing and 600 line bets: a pot of 640, reported and paid once at the board.
TEST_F(ZudoviZodar, ThePicksGoIntoAPotThatIsPaidOnceAtTheAwardBoard) {
    forceStops(kThreeScatters);
    const Money before = account().won;
    startSpin();
    playUntil([&] { return machine().m_BonusClip != nullptr; });
    wait(1);
    screenshot("zudovizodar-opening");
    playUntil([&] { return machine().m_IsPickEnabled; });
    screenshot("zudovizodar-pick");
    EXPECT_EQ(machine().m_FreeSpinLeft, 3);
    pick(1);
    wait(1.6f);
    screenshot("zudovizodar-burst");
    pick(0);
    wait(1.2f);
    screenshot("zudovizodar-fizzle");
    pick(kBurstAll);
    wait(2.2f);
    screenshot("zudovizodar-burst-all");
    EXPECT_EQ(account().won - before, traces[0].lineWin);  // nothing paid yet
    playUntil([&] { return machine().m_BoardPot && machine().m_BoardPot->isVisible(); });
    screenshot("zudovizodar-award-board");
    EXPECT_EQ(machine().m_AwardSum, 640);
    EXPECT_EQ(lineBets(machine().m_FreeSpinWin), 640);
    // The sum in its digits, the pot with its sign before them.
    const auto written = [](Money value) {
        const std::size_t digits = std::to_string(value).size();
        return digits + (digits - 1) / 3;
    };
    EXPECT_EQ(machine().m_BoardAwardSum->children().size(), written(640));
    EXPECT_EQ(machine().m_BoardPot->children().size(), written(machine().m_FreeSpinWin) + 1);
    playOut();
    screenshot("zudovizodar-after-bonus");
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_THAT(std::span(machine().m_Window[1]).first(kRows), testing::Each(Dragon));
    EXPECT_EQ(account().won - before, traces[0].lineWin + 640 * machine().m_LineBet);
    EXPECT_EQ(featureCount("firecracker_pick"), 3);
    expectBooksAgree();
}

// What the other firecrackers held shows after a pick: in grey digits, with a grey burst-all in its place,
// a second after a plain pick's pay; in the picked award's own digits as the largest award bursts them all.
TEST_F(ZudoviZodar, TheOtherAwardsShowAfterAPick) {
    forceStops(kThreeScatters);
    startSpin();
    for (const int award : {1, kBurstAll}) {
        SCOPED_TRACE(award);
        pick(award);
        const int stage = machine().pickStage();
        const auto& dealt = machine().m_Dealt;
        const int picked = static_cast<int>(std::ranges::find(dealt, award) - dealt.begin());
        const int others = award == kBurstAll ? kFirecrackers - 1 : kFirecrackers - 2;
        const auto numbers = [&] { return findAll<CVMMoneyObject>(machine().m_RevealLayer); };
        playUntil([&] { return std::ssize(numbers()) >= others + (award == kBurstAll ? 0 : 1); });
        for (int position = 0; position < kFirecrackers; ++position) {
            if (position == picked || (award != kBurstAll && dealt[position] == kBurstAll)) continue;
            const engine::Vec2 at = machine().fireCrackerPosition(position) + engine::Vec2{48, 7};
            const std::vector<CVMMoneyObject*> all = numbers();
            const auto shown = std::ranges::find_if(
                all, [&](const CVMMoneyObject* number) { return number->parent()->position() == at; });
            ASSERT_NE(shown, all.end()) << position;
            EXPECT_EQ((*shown)->value(), kPickAwards[stage][dealt[position]]) << position;
            EXPECT_EQ((*shown)->parent()->rotation(), 90);
            const auto* digit = dynamic_cast<const engine::Sprite*>((*shown)->children().front().get());
            ASSERT_NE(digit, nullptr);
            EXPECT_THAT(digit->frame()->name(),
                        testing::HasSubstr(award == kBurstAll ? "num_scroll" : "num_fail"));
        }
        if (award != kBurstAll) {
            const int gray = static_cast<int>(std::ranges::find(dealt, kBurstAll) - dealt.begin());
            const engine::Node* grey = findNode("zudovizodar_bonus_all_gray.png", machine().m_RevealLayer);
            ASSERT_NE(grey, nullptr);
            EXPECT_EQ(grey->position(), (machine().fireCrackerPosition(gray) + engine::Vec2{75, 37}));
        }
    }
    playOut();
}

// Each round deals the six awards to its firecrackers once each, as their tags, and a pick's pictures stand
// at their places from the firecracker's: the burst or fizzle where it stood, a none picture over each other
// one, the blank over a pick of nothing and the burst-all picture over its pick.
TEST_F(ZudoviZodar, APicksPicturesStandAtTheirPlaces) {
    const auto placesOf = [](engine::Node* layer, std::string_view sheet) {
        std::vector<engine::Vec2> places;
        for (const auto& node : layer->children()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(node.get());
            if (!sprite || !sprite->isVisible()) continue;
            const bool shows =
                (sprite->frame() && sprite->frame()->name().find(sheet) != std::string::npos) ||
                (sprite->texture() && sprite->texture()->path().ends_with(sheet));
            if (shows) places.push_back(sprite->position());
        }
        return places;
    };
    struct Pick {
        int award;
        const char* burst;
        const char* over;  // over the picked one, from the firecracker's place
        engine::Vec2 offset;
    };
    const Pick picks[]{{1, "zudovizodar_bonus_fire", nullptr, {}},
                       {0, "zudovizodar_bonus_fail", "zudovizodar_bonus_blank", {-4, 3}},
                       {kBurstAll, "zudovizodar_bonus_fire", "zudovizodar_bonus_all", {40, -66}}};
    forceStops(kThreeScatters);
    startSpin();
    for (const auto& [award, burst, over, offset] : picks) {
        SCOPED_TRACE(award);
        playUntil([&] { return machine().m_IsPickEnabled; });
        const auto firecracker = [&](int position) {
            return machine().fireCrackerPosition(position) + engine::Vec2{-18, -139};
        };
        std::set<int> tags;
        for (int position = 0; position < kFirecrackers; ++position) {
            const CSlotIcon* stay = machine().m_Stay[position];
            ASSERT_NE(stay, nullptr);
            EXPECT_EQ(stay->tag(), machine().m_Dealt[position]);
            EXPECT_EQ(stay->position(), firecracker(position));
            tags.insert(stay->tag());
        }
        EXPECT_EQ(tags, (std::set<int>{0, 1, 2, 3, 4, 5}));
        const auto& dealt = machine().m_Dealt;
        const int picked = static_cast<int>(std::ranges::find(dealt, award) - dealt.begin());
        tap(machine().m_Stay[picked]);
        EXPECT_THAT(placesOf(machine().m_FireCrackerLayer, burst), testing::ElementsAre(firecracker(picked)));
        std::vector<engine::Vec2> others;
        for (int position = 0; position < kFirecrackers; ++position) {
            if (position != picked)
                others.push_back(machine().fireCrackerPosition(position) + engine::Vec2{72, 90});
        }
        EXPECT_THAT(placesOf(machine().m_FireCrackerLayer, "zudovizodar_bonus_none_01.png"),
                    testing::UnorderedElementsAreArray(others));
        if (!over) continue;
        playUntil([&] { return !placesOf(machine().m_RevealLayer, over).empty(); });
        EXPECT_THAT(placesOf(machine().m_RevealLayer, over),
                    testing::ElementsAre(machine().fireCrackerPosition(picked) + offset));
    }
    playOut();
    expectBooksAgree();
}

// A round's banner goes 1.8 s after its start, the firecrackers arrive at 2 s and are dealt at 3.5 s. The
// burst-all award's chain runs from its picture: its sound 1 s on, the other awards 1.5 s on and the pay 2 s
// on.
TEST_F(ZudoviZodar, ARoundAndItsBurstAllKeepTheirTimes) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_StageBanner != nullptr; });
    const auto arrived = [&] {
        const auto& shown = machine().m_FireCrackerLayer->children();
        return std::ranges::any_of(shown, [](const auto& node) { return node->isVisible(); });
    };
    const int bannerGone = framesUntil([&] { return machine().m_StageBanner == nullptr; });
    const int arrival = bannerGone + framesUntil(arrived);
    const int dealing = arrival + framesUntil([&] { return machine().m_IsPickEnabled; });
    EXPECT_EQ(bannerGone, 108);
    EXPECT_EQ(arrival, 120);
    EXPECT_EQ(dealing, 210);

    const auto& dealt = machine().m_Dealt;
    tap(machine().m_Stay[std::ranges::find(dealt, kBurstAll) - dealt.begin()]);
    framesUntil([&] { return !machine().m_RevealLayer->children().empty(); });
    const auto numbers = [&] { return findAll<CVMMoneyObject>(machine().m_RevealLayer).size(); };
    const int othersShown = framesUntil([&] { return numbers() == kFirecrackers - 1; });
    const int paid = othersShown + framesUntil([&] { return machine().m_StageResults[0] != nullptr; });
    EXPECT_EQ(othersShown, 90);
    EXPECT_EQ(paid, 120);
    playOut();
    const slot::SpinTrace& spin = finished.at(0);
    EXPECT_EQ(
        soundFrames(spin, "fireCracker_all.mp3").at(0) - soundFrames(spin, "fireCracker_result.mp3").at(0),
        60);
}

// A pick's win locks the picks for a second as it goes into the pot, under a popup as without one.
TEST_F(ZudoviZodar, APicksWinLocksThePicksForASecondAsItGoesIntoThePot) {
    forceStops(kThreeScatters);
    startSpin();
    for (const bool popup : {false, true}) {
        const Money pot = machine().m_FreeSpinWin;
        pick(1);
        framesUntil([&] { return machine().m_FreeSpinWin > pot; });
        EXPECT_TRUE(machine().m_IsPickLocked);
        EXPECT_EQ(framesUntil([&] { return !machine().m_IsPickLocked; }, popup), 60) << popup;
    }
    playOut();
    expectBooksAgree();
}

// The normal screen's texts go with the opening; the bonus's pictures come 4 s later, with the layout's clip.
// Nothing shades the screen under the opening or the layout's clip.
TEST_F(ZudoviZodar, TheBonusPicturesComeWithTheLayoutNotWithTheOpening) {
    const engine::Texture* normal = machine().m_BgFront->texture();
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    framesUntil([&] { return machine().m_BonusClip != nullptr; });
    EXPECT_FALSE(machine().m_LineBetText->isVisible());
    EXPECT_EQ(machine().m_BgFront->texture(), normal);
    int shaded = 0;
    EXPECT_EQ(framesUntil([&] {
                  shaded += machine().m_BlockLayer->isVisible();
                  return machine().m_BgFront->texture() != normal;
              }),
              240);
    framesUntil([&] {
        shaded += machine().m_BlockLayer->isVisible();
        return machine().m_IsPickEnabled;
    });
    EXPECT_EQ(shaded, 0);
    // The normal screen's symbol sheets went with the opening, the firecrackers' go with the bonus.
    EXPECT_FALSE(held("icon_zudovizodar_scatter"));
    EXPECT_FALSE(held("icon_zudovizodar_wildstackd_hit3"));
    playUntil([&] { return machine().m_IsPickEnabled; });
    EXPECT_TRUE(held("bonus/zudovizodar_bonus_appear"));
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_FALSE(held("bonus/zudovizodar_bonus_appear"));
    EXPECT_FALSE(held("bonus/zudovizodar_bonus_stay"));
}

// The symbols go with the normal screen: the bonus layout comes up over an empty window, which the picks'
// stage covers half a second later.
TEST_F(ZudoviZodar, TheBonusLayoutComesUpOverAnEmptyWindow) {
    const auto shownSymbols = [&] {
        return std::ranges::count_if(machine().m_IconLayer->children(),
                                     [](const auto& icon) { return icon->isVisible(); });
    };
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    framesUntil([&] { return !machine().m_IconLayer->isVisible(); });
    framesUntil([&] { return machine().m_IconLayer->isVisible(); });
    screenshot("zudovizodar-bonus-layout");
    EXPECT_EQ(shownSymbols(), 0);
    playOut();
}

// From the scatters' greeting to the award board, the pay table, the bet, the spin and auto buttons and a
// swipe over the reels open nothing, start no spin, leave auto-play as it is, click nowhere and leave the top
// bar's options alone.
TEST_F(ZudoviZodar, NoControlWorksDuringTheBonus) {
    const auto tryControls = [&](const char* when) {
        const int spins = machine().m_SpinCount;
        const Money balance = machine().Balance();
        const bool autoPlay = machine().m_IsAuto;
        const auto* option = machine()
                                 .m_TopBar->childByTag(CTopBaseinterface::kMenuTag)
                                 ->childByTag<engine::MenuItem>(TOPTAG_OPTION);
        ASSERT_NE(option, nullptr);
        const bool optionEnabled = option->isEnabled();
        std::vector<std::string> played;
        engine::Audio::instance().setListener([&](std::string_view path) { played.emplace_back(path); });
        for (engine::Node* control :
             std::initializer_list<engine::Node*>{machine().m_PayTableButton, machine().m_BetTouchArea,
                                                  machine().m_SpinButton, machine().m_AutoButton})
            tap(control);
        auto& input = engine::Input::instance();
        input.touchBegan({480, 400});
        input.touchMoved({480, 350});
        input.touchEnded({480, 300});
        engine::Audio::instance().setListener({});
        EXPECT_THAT(played, testing::Not(testing::Contains(testing::EndsWith("sound/Common_Click.mp3"))))
            << when;
        EXPECT_EQ(option->isEnabled(), optionEnabled) << when;
        EXPECT_FALSE(ui::popupManager().IsExistPopup()) << when;
        EXPECT_FALSE(machine().m_BetList->isVisible()) << when;
        EXPECT_EQ(machine().m_SpinCount, spins) << when;
        EXPECT_EQ(machine().Balance(), balance) << when;
        EXPECT_EQ(machine().m_IsAuto, autoPlay) << when;
    };
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    const struct {
        float after;
        const char* when;
    } moments[]{
        {0.5f, "as the scatters are greeted"}, {2, "under the opening"}, {4.5f, "as the layout shows"}};
    for (const auto& [after, when] : moments) {
        wait(after);
        tryControls(when);
    }
    pick(1);
    tryControls("as a firecracker bursts");
    pick(1);
    pick(1);
    playUntil([&] { return machine().m_BoardPot && machine().m_BoardPot->isVisible(); });
    tryControls("at the award board");
    playOut();
    expectBooksAgree();
}

// The drawn lines and the multiplier reels' overlays over them stand over the frame at depth 4 of the
// cabinet, the line numbers at 5 over both.
TEST_F(ZudoviZodar, TheLinesAndOverlaysStandUnderTheLineNumbers) {
    const CZudoviZodar& m = machine();
    EXPECT_EQ(m.m_WinLineDrawer->parent(), m.m_MachineLayer);
    EXPECT_EQ(m.m_WinLineDrawer->zOrder(), 4);
    EXPECT_EQ(m.m_OverlayLayer->parent(), m.m_MachineLayer);
    EXPECT_EQ(m.m_OverlayLayer->zOrder(), 4);
    EXPECT_TRUE(drawnOver(*m.m_OverlayLayer, *m.m_WinLineDrawer));
    EXPECT_TRUE(drawnOver(*m.m_WinLineDrawer, *m.m_BgFront));
    ASSERT_EQ(m.m_LineNumbers.size(), 25u);
    for (const engine::Sprite* number : m.m_LineNumbers) {
        EXPECT_EQ(number->zOrder(), 5);
        EXPECT_TRUE(drawnOver(*number, *m.m_OverlayLayer));
    }
}

// A landing scatter is greeted by its reel's own picture over the window, played once on its cell: the first
// reel's at once, the third's with two; the score hides them all.
TEST_F(ZudoviZodar, ALandingScatterPlaysItsReelsGreetingOverTheWindowUntilTheScore) {
    const CZudoviZodar& m = machine();
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(m.m_ScatterEffects[reel]->parent(), m.m_IconLayer2);
        EXPECT_EQ(m.m_ScatterEffects[reel]->m_Id, reel + 1);
        EXPECT_FALSE(m.m_ScatterEffects[reel]->isVisible());
    }
    const auto greetedAt = [&](int reel) -> std::optional<engine::Vec2> {
        const CSlotIcon& effect = *m.m_ScatterEffects[reel];
        if (!effect.isVisible()) return std::nullopt;
        return effect.worldBoundingBox().center();
    };
    const auto scatterCell = [&](int reel) {
        for (int row = 0; row < kRows; ++row)
            if (m.m_Window[reel][row] == Scatter) return m.m_Layout.cellCentre({reel, row});
        throw std::logic_error("no scatter");
    };
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return greetedAt(0).has_value(); });
    EXPECT_EQ(*greetedAt(0), scatterCell(0));
    EXPECT_FALSE(greetedAt(2));
    const CSlotIcon* symbol = m.IconAt({0, 0});
    for (int row = 0; row < kRows && symbol; ++row)
        if (m.m_Window[0][row] == Scatter) symbol = m.IconAt({0, row});
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(drawnOver(*m.m_ScatterEffects[0], *symbol));
    playUntil([&] { return greetedAt(2).has_value(); });
    EXPECT_EQ(*greetedAt(2), scatterCell(2));
    EXPECT_TRUE(greetedAt(0));
    playUntil([&] { return !traces.empty(); });
    for (int reel = 0; reel < kReels; ++reel) EXPECT_FALSE(greetedAt(reel)) << reel;
    playOut();
}

// The fifth reel's scatter sounds only behind scatters on the first and the third reels, as the last reel
// lands (and the score takes its greeting away in that frame).
TEST_F(ZudoviZodar, AFifthReelsScatterSoundsOnlyBehindTwoOthers) {
    const struct {
        slot::Stops stops;
        std::size_t sounds;
    } cases[]{{{7, 0, 0, 0, 8}, 1}, {kThreeScatters, 3}};
    for (const auto& [stops, sounds] : cases) {
        const std::size_t spin = finished.size();
        forceStops(stops);
        startSpin();
        playOut();
        EXPECT_EQ(soundFrames(finished.at(spin), "scatter.mp3").size(), sounds) << stops[2];
    }
}

// Three scatters with two multiplier reels: the reels' overlays, and the spin and auto buttons, go as the
// scatters are greeted.
TEST_F(ZudoviZodar, TheScattersGreetingTakesTheOverlaysAndTheSpinButtonsAway) {
    const auto shownOverlays = [&] {
        return std::ranges::count_if(machine().m_OverlayLayer->children(),
                                     [](const auto& overlay) { return overlay->isVisible(); });
    };
    forceStops({7, 30, 11, 30, 8});
    startSpin();
    playUntil([&] { return shownOverlays() > 0; });
    // The scatters stand alone among the hits once they are greeted.
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_HitList.size() == 3; });
    screenshot("zudovizodar-scatters-greeted");
    EXPECT_EQ(shownOverlays(), 0);
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    EXPECT_FALSE(machine().m_AutoButton->isVisible());
    playOut();
}

// A big win froze the multiplier wilds in pictures of their own; they go with the overlays as the scatters
// are greeted, and stand over none of the bonus.
TEST_F(ZudoviZodar, TheScattersGreetingTakesABigWinsFrozenMultiplierWildsAway) {
    const auto shownStills = [&] {
        return std::ranges::count_if(machine().m_StillMultipliers,
                                     [](const engine::Sprite* still) { return still->isVisible(); });
    };
    forceStops(kThreeScattersAndABigWin);
    startSpin();
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    ASSERT_EQ(shownStills(), 2);
    ui::popupManager().RemoveAllPopup();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_HitList.size() == 3; });
    EXPECT_EQ(shownStills(), 0);
    playUntil([&] { return machine().m_IsPickEnabled; });
    screenshot("zudovizodar-pick-after-a-big-win");
    EXPECT_EQ(shownStills(), 0);
    playOut();
    expectBooksAgree();
}

// The opening, the bonus layout's clip and the closing clip stand over the award board's depth, at that of
// the rounds' panel.
TEST_F(ZudoviZodar, TheBonusClipsStandOverTheAwardBoard) {
    forceStops(kThreeScatters);
    startSpin();
    std::vector<std::pair<const engine::Node*, int>> clips;  // each and its depth, as it is shown
    for (int frame = 0; frame < 60 * 120 && (clips.size() < 3 || machine().m_FreeSpinMode); ++frame) {
        step();
        const engine::Node* clip = machine().m_BonusClip;
        if (clip && (clips.empty() || clips.back().first != clip)) clips.emplace_back(clip, clip->zOrder());
        if (machine().m_IsPickEnabled) tap(machine().m_Stay[0]);
    }
    ASSERT_EQ(clips.size(), 3u);  // the opening, "zudovizodar_bg_01" and "zudovizodar_bg_03"
    for (const auto& [clip, depth] : clips) EXPECT_GT(depth, machine().m_Congratulations->zOrder());
    playOut();
}

// The first round starts 0.5 s into the bonus layout. A pick's reveal comes 1 s after its pay and the next
// round 1 s after the clean-up at 3 s; the bonus ends 4.1 s after the last pick's hand-over (1 s after a
// pick of nothing), and the normal screen comes 0.9 s after the sample reels.
TEST_F(ZudoviZodar, TheRoundsAndTheBonusEndKeepTheirTimesAfterEachPick) {
    const auto isBoardShown = [&] { return machine().m_BoardPot && machine().m_BoardPot->isVisible(); };
    forceStops(kThreeScatters);
    startSpin();
    pick(1);
    pick(1);
    pick(0);  // nothing, in the final round
    // Its blank shows as it is paid.
    framesUntil([&] { return !machine().m_RevealLayer->children().empty(); });
    const int boardShown = framesUntil(isBoardShown);
    const int boardGone = framesUntil([&] { return machine().m_BonusClip != nullptr; });
    const int normalScreen = framesUntil([&] { return machine().m_BonusClip == nullptr; });
    playOut();
    const slot::SpinTrace& spin = finished.at(0);
    const std::vector<int> paid = soundFrames(spin, "fireCracker_result.mp3");
    const std::vector<int> revealed = soundFrames(spin, "fireCracker_other.mp3");
    const std::vector<int> rounds = soundFrames(spin, "popup_appear.mp3");
    ASSERT_EQ(paid.size(), 2u);
    ASSERT_EQ(revealed.size(), 3u);
    ASSERT_EQ(rounds.size(), 3u);
    // The bonus layout 4.2 s after the opening sound, and the first round 0.5 s after it.
    EXPECT_EQ(rounds[0] - soundFrames(spin, "bonus_opening.mp3").at(0), 252 + 30);
    for (std::size_t k = 0; k < paid.size(); ++k) {
        EXPECT_EQ(revealed[k] - paid[k], 60) << k;
        EXPECT_EQ(rounds[k + 1] - paid[k], 240) << k;
    }
    EXPECT_EQ(boardShown, 60 + 246 + 30);
    EXPECT_EQ(boardGone, 150);
    EXPECT_EQ(normalScreen, 90 + 54);
}

// The end of a big win's spin is looked for every second from its time on: once the big win's popup has
// closed, another popup holds it no longer.
TEST_F(ZudoviZodar, ABigWinsSpinEndsUnderAPopupThatFollowsItsOwn) {
    forceStops(kTwoMultiplierReels);
    startSpin();
    expectSpinEndsUnderAPopupThatFollowsTheBigWins([&] { return !machine().IsBusy(); });
    playOut();
    expectBooksAgree();
}

// After a last pick that makes a big win, the hand-over comes 2.5 s after the pay, or a whole second later
// for each second that the popup is still open then; the bonus ends 4.1 s after it.
TEST_F(ZudoviZodar, ABigWinPicksPopupHoldsTheBonusEndOnlyWhileItIsOpen) {
    const auto& director = engine::Director::instance();
    const auto isBoardShown = [&] { return machine().m_BoardPot && machine().m_BoardPot->isVisible(); };
    for (const float open : {1.0f, 2.2f}) {
        playToALastBigWinsPopup();
        ASSERT_TRUE(machine().m_PickWasBig);
        const std::uint64_t paid = machine().m_PickPaidAt;
        EXPECT_NEAR(static_cast<int>(director.frameCount() - paid), 60, 2);
        wait(open);
        ui::popupManager().RemoveAllPopup();
        framesUntil(isBoardShown);
        // The popup opens 1 s after the pay; the hand-over looks again every second while it stands.
        const int handOver = open < 1.5f ? 150 : 150 + 60 * static_cast<int>(std::ceil(open - 1.5f));
        EXPECT_EQ(static_cast<int>(director.frameCount() - paid), handOver + 246 + 30) << open;
        playOut();
        EXPECT_FALSE(machine().m_FreeSpinMode);
    }
    expectBooksAgree();
}

// Once a last pick's big win has closed its popup, another popup holds the bonus's end no longer: the award
// board comes when it would without it.
TEST_F(ZudoviZodar, APopupAfterABigWinPicksPopupHoldsNotTheBonusEnd) {
    const auto& director = engine::Director::instance();
    std::vector<int> shown;  // from the pay to the award board
    for (const bool popup : {false, true}) {
        playToALastBigWinsPopup();
        const std::uint64_t paid = machine().m_PickPaidAt;
        ui::popupManager().RemoveAllPopup();
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        framesUntil([&] { return machine().m_BoardPot && machine().m_BoardPot->isVisible(); });
        shown.push_back(static_cast<int>(director.frameCount() - paid));
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[0], 150 + 246 + 30);
    expectBooksAgree();
}

// A big win's pick holds the next round 3.5 s after its clean-up, 3 s after the pay, while its popup still
// stands then; closed before, the round comes 1 s after the clean-up, as after any pick.
TEST_F(ZudoviZodar, ABigWinPicksPopupHoldsTheNextRoundOnlyWhileItStandsAtTheCleanUp) {
    const auto& director = engine::Director::instance();
    for (const float open : {0.5f, 2.5f}) {
        forceStops(kThreeScatters);
        startSpin();
        pick(kBurstAll);
        playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
        ASSERT_TRUE(machine().m_PickWasBig);
        const std::uint64_t paid = machine().m_PickPaidAt;
        wait(open);
        ui::popupManager().RemoveAllPopup();
        playUntil([&] { return machine().m_StageBanner != nullptr; });
        EXPECT_NEAR(static_cast<int>(director.frameCount() - paid), open < 2 ? 240 : 390, 2) << open;
        playOut();
        EXPECT_FALSE(machine().m_FreeSpinMode);
    }
    expectBooksAgree();
}

// A popup over the rounds lets their timers and what they lead to run on: the pay 1.5 s after the burst,
// and the clean-up 3 s after the pay; the next round waits for the popup to close.
TEST_F(ZudoviZodar, APopupOverTheRoundsLetsThePayAndTheCleanUpRunOnAndHoldsTheNextRound) {
    const auto& director = engine::Director::instance();
    forceStops(kThreeScatters);
    startSpin();
    pick(1);
    const std::uint64_t picked = director.frameCount();
    const std::uint64_t before = machine().m_PickPaidAt;
    playUnderAPopup([&] {
        framesUntil([&] { return machine().m_PickPaidAt != before; });
        EXPECT_NEAR(static_cast<int>(machine().m_PickPaidAt - picked), 90, 1);
        EXPECT_EQ(framesUntil([&] { return machine().m_FireCrackerLayer->children().empty(); }), 180);
        wait(2);
        EXPECT_EQ(machine().m_StageBanner, nullptr);
    });
    EXPECT_LE(framesUntil([&] { return machine().m_StageBanner != nullptr; }), 1);
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    expectBooksAgree();
}

// A popup over the way into the bonus holds none of its timers: the opening, 4 s after it the bonus
// backgrounds, and 1.5 s after them the reels again, come as they would without it; only the first round
// waits for the popup to close.
TEST_F(ZudoviZodar, APopupOverTheWayIntoTheBonusHoldsNoneOfItsTimers) {
    const engine::Texture* normal = machine().m_BgFront->texture();
    std::vector<std::array<int, 3>> frames;
    for (const bool popup : {false, true}) {
        forceStops(kThreeScatters);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinMode; });
        const auto measure = [&] {
            std::array<int, 3> at{};
            at[0] = framesUntil([&] { return machine().m_BonusClip != nullptr; });
            at[1] = at[0] + framesUntil([&] { return machine().m_BgFront->texture() != normal; });
            at[2] = at[1] + framesUntil([&] { return machine().m_IconLayer->isVisible(); });
            frames.push_back(at);
        };
        popup ? playUnderAPopup(measure) : measure();
        playOut();
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[0][1] - frames[0][0], 240);
    EXPECT_EQ(frames[0][2] - frames[0][1], 90);  // the layout's clip gives way to the reels
    expectBooksAgree();
}

// A popup that opens after the last pick holds none of the way to the bonus's end: the award board fades in
// when it would without it.
TEST_F(ZudoviZodar, APopupAfterTheLastPickHoldsNotTheBonusEnd) {
    std::vector<int> frames;
    for (const bool popup : {false, true}) {
        playThroughThePicks();
        const auto measure = [&] {
            frames.push_back(framesUntil([&] { return machine().m_Congratulations->isVisible(); }));
        };
        popup ? playUnderAPopup(measure) : measure();
        playOut();
    }
    EXPECT_EQ(frames[1], frames[0]);
    expectBooksAgree();
}

// A popup over the award board holds none of its timers: the counters show 0.5 s on and the board gives way
// to the closing clip 2.5 s later. Only the payment waits for the popup to close, and the normal screen
// comes 1.5 s and 0.9 s after it.
TEST_F(ZudoviZodar, APopupOverTheAwardBoardHoldsOnlyThePayment) {
    forceStops(kThreeScatters);
    startSpin();
    pick(1);
    pick(1);
    pick(1);
    framesUntil([&] { return machine().m_Congratulations->isVisible(); });
    const Money balance = machine().Balance();
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_BoardPot && machine().m_BoardPot->isVisible(); }), 30);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusClip != nullptr; }), 150);
    wait(2);
    EXPECT_EQ(machine().Balance(), balance);
    ui::popupManager().RemoveAllPopup();
    EXPECT_LE(framesUntil([&] { return machine().Balance() != balance; }), 1);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusClip == nullptr; }), 90 + 54);
    playOut();
    expectBooksAgree();
}

// Half a second into the bonus layout the rounds' panel and the picks' stage are set up, under a popup as
// without one; only the first round's start waits for the popup to close.
TEST_F(ZudoviZodar, APopupOverTheBonusLayoutHoldsOnlyTheFirstRoundsStart) {
    const engine::Texture* normal = machine().m_BgFront->texture();
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_BgFront->texture() != normal; });
    framesUntil([&] { return machine().m_IconLayer->isVisible(); });
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return machine().m_RoundResult != nullptr; }), 30);
        EXPECT_NE(machine().m_PickStage, nullptr);
        wait(2);
        EXPECT_EQ(machine().m_StageBanner, nullptr);
    });
    EXPECT_LE(framesUntil([&] { return machine().m_StageBanner != nullptr; }), 1);
    playOut();
    expectBooksAgree();
}

// Once a round has begun, a popup holds none of its timers: the banner goes 1.8 s on, the firecrackers come
// 2 s on and take touches 3.5 s on, as in a round with none.
TEST_F(ZudoviZodar, APopupOverARoundsStartHoldsNoneOfItsTimers) {
    forceStops(kThreeScatters);
    startSpin();
    std::vector<std::array<int, 3>> frames;  // to the banner's end, the firecrackers, their touches
    for (const bool popup : {false, true}) {
        for (int frame = 0; !machine().m_StageBanner && frame < 3000; ++frame) step();
        const auto measure = [&] {
            std::array<int, 3> at{};
            at[0] = framesUntil([&] { return machine().m_StageBanner == nullptr; });
            at[1] = framesUntil([&] {
                const auto& shown = machine().m_FireCrackerLayer->children();
                return !shown.empty() && shown.front()->isVisible();
            });
            at[2] = at[1] + framesUntil([&] { return machine().m_IsPickEnabled; });
            at[1] += at[0];
            at[2] += at[0];
            frames.push_back(at);
        };
        popup ? playUnderAPopup(measure) : measure();
        pick(1);
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[0][0], 108);
    EXPECT_EQ(frames[0][1], 120);
    EXPECT_EQ(frames[0][2], 210);
    playOut();
    expectBooksAgree();
}

TEST_F(ZudoviZodar, WithoutATouchAFirecrackerIsPickedAfterFifteenSecondsAndAPopupHoldsThePick) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPickEnabled; });
    tap(slot::kScreen.center() + engine::Vec2{0, 260});  // on no firecracker
    tap(machine().m_SpinButton);
    EXPECT_EQ(traces.size(), 1u);
    wait(7.2f);
    screenshot("zudovizodar-time-limit");
    wait(7.6f);
    EXPECT_TRUE(machine().m_IsPickEnabled);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    wait(3);
    EXPECT_TRUE(machine().m_IsPickEnabled);
    ui::popupManager().RemoveAllPopup();
    wait(0.3f);
    EXPECT_FALSE(machine().m_IsPickEnabled);
    EXPECT_EQ(machine().m_FreeSpinLeft, 2);
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    expectBooksAgree();
}

// The time-limit clips start 7 s, and the pick comes 15 s, after the firecrackers are dealt, under a popup
// as without one (only the pick itself waits for it to close).
TEST_F(ZudoviZodar, TheTimeLimitAndTheAutoPickCountFromTheDealing) {
    forceStops(kThreeScatters);
    startSpin();
    const auto clipsRun = [&] {
        auto* clip = dynamic_cast<engine::Animation*>(machine().m_CountClips[0]);
        return clip && clip->isPlaying();
    };
    for (const bool popup : {false, true}) {
        // The round's start, then frame by frame so as to stop in the frame of the dealing.
        playUntil([&] { return machine().m_StageBanner != nullptr; });
        framesUntil([&] { return machine().m_IsPickEnabled; });
        int warned = 0;
        int due = 0;  // the auto-pick's frame; under the popup the pick itself waits for it to close
        const auto measure = [&] {
            warned = framesUntil(clipsRun);
            due = warned + framesUntil([&] { return machine().m_PickClock.picked(); });
        };
        popup ? playUnderAPopup(measure) : measure();
        EXPECT_EQ(warned, 420) << popup;
        EXPECT_EQ(due, 900) << popup;
        playUntil([&] { return !machine().m_IsPickEnabled; });
    }
    playOut();
    expectBooksAgree();
}

// A pick stops the time-limit clips and takes them back to their first frame: a late pick leaves no clip
// frozen half way through its count.
TEST_F(ZudoviZodar, APickTakesTheTimeLimitClipsBackToTheirFirstFrame) {
    const auto pose = [](engine::Node& clip) {
        std::vector<std::array<float, 4>> nodes;
        const std::function<void(engine::Node&)> add = [&](engine::Node& node) {
            nodes.push_back({static_cast<float>(node.opacity()), node.scaleX(), node.rotation(),
                             static_cast<float>(node.isVisible())});
            for (const auto& child : node.children()) add(*child);
        };
        add(clip);
        return nodes;
    };
    const auto first = pose(*machine().createCCbi("zudovizodar_count.ccbi"));
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsPickEnabled; });
    wait(7.3f);
    for (engine::Node* clip : machine().m_CountClips) ASSERT_NE(pose(*clip), first) << "not yet counting";
    tap(machine().m_Stay[0]);
    ASSERT_FALSE(machine().m_IsPickEnabled);
    for (engine::Node* clip : machine().m_CountClips) {
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(dynamic_cast<engine::Animation&>(*clip).isPlaying());
        EXPECT_EQ(pose(*clip), first);
    }
    playOut();
    expectBooksAgree();
}

// After the payment the way back to normal play is all timers: under a popup that opens as the pot is paid,
// the sample reels come 1.5 s on, the normal screen 0.9 s and normal play with its music 1 s after them.
TEST_F(ZudoviZodar, APopupAfterThePaymentHoldsNotTheWayBackToNormalPlay) {
    for (const bool popup : {false, true}) {
        playThroughThePicks();
        const Money balance = machine().Balance();
        framesUntil([&] { return machine().Balance() != balance; });
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        EXPECT_EQ(framesUntil([&] { return machine().m_IconLayer->isVisible(); }), 90) << popup;
        EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 54) << popup;
        EXPECT_EQ(framesUntil([] { return core::sound().GetBGMPath().ends_with("/bg.mp3"); }), 6) << popup;
        EXPECT_FALSE(machine().IsBusy());
        EXPECT_EQ(machine().CheckPopupList(), popup);
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    expectBooksAgree();
}

TEST_F(ZudoviZodar, LeavingDuringTheRoundsPaysThePotAsItStands) {
    forceStops(kThreeScatters);
    const Money before = account().won;
    startSpin();
    pick(kBurstAll);
    playUntil([&] { return machine().m_FreeSpinWin > 0; });
    const Money pot = machine().m_FreeSpinWin;
    EXPECT_EQ(lineBets(pot), 300);
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won - before, traces[0].lineWin + pot);
}

TEST_F(ZudoviZodar, ThePayTableHasSevenPages) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 7u);
    EXPECT_THAT(pages[0], testing::Contains(testing::HasSubstr("JackPot")));
}

// A swipe spins from over the reels, 91 to 869 across and 90 to 552 up, not from beside them.
TEST_F(ZudoviZodar, ASwipeSpinsOnlyFromOverTheReels) {
    for (const auto& [from, spins] : {std::pair{engine::Vec2{480, 330}, true},
                                      {{92, 100}, true},
                                      {{868, 550}, true},
                                      {{40, 330}, false},
                                      {{900, 330}, false},
                                      {{480, 556}, false}}) {
        SCOPED_TRACE(testing::Message() << from.x << "," << from.y);
        ASSERT_TRUE(machine().m_BgBack->containsWorldPoint(from));
        const engine::Vec2 to = from - engine::Vec2{0, 8};
        const engine::Touch swipe{.location = to, .startLocation = from};
        machine().onTouchBegan({.location = from, .startLocation = from});
        machine().onTouchMoved(swipe);
        machine().onTouchEnded(swipe);
        EXPECT_EQ(machine().IsBusy(), spins);
        playOut();
    }
}

// The frame stands a point lower than the back behind the reels, whose foot the console meets.
TEST_F(ZudoviZodar, TheFrameSitsAPointLowerThanTheBack) {
    const engine::Vec2 back = machine().m_BgBack->position();
    EXPECT_EQ(machine().m_BgFront->position(), (back - engine::Vec2{0, 1}));
    EXPECT_EQ(machine().m_BgMenu->position().y + machine().m_BgMenu->contentSize().height, back.y);
}

TEST_F(ZudoviZodar, TheBetTextsShowInTheirOwnColours) {
    EXPECT_EQ(machine().m_LineBetText->label()->color(), (engine::Color{239, 236, 0}));
    EXPECT_EQ(machine().m_TotalBetText->label()->color(), (engine::Color{0, 239, 136}));
}

// The lines through a multiplier reel's cells as it counts in, and the won lines after, are drawn in gold
// with a white border.
TEST_F(ZudoviZodar, EveryDrawnLineIsGoldOnWhite) {
    const auto expectGoldOnWhite = [&](const char* when) {
        const CDrawWinLine& drawer = *machine().m_WinLineDrawer;
        int shown = 0;
        for (const auto& line : drawer.m_Lines) {
            if (!line.visible) continue;
            ++shown;
            EXPECT_EQ(line.lineColor, (engine::Color4{255, 210, 0, 204})) << when;
            EXPECT_EQ(line.borderColor, (engine::Color4{255, 255, 255, 204})) << when;
        }
        EXPECT_GT(shown, 0) << when;
    };
    forceStops(kTwoMultiplierReels);
    startSpin();
    playUntil([&] { return featureCount("multiplier_reel") > 0; });
    expectGoldOnWhite("as a multiplier reel counts in");
    playUntil([&] { return machine().m_WinCounter->value() == traces.at(0).lineWin; });
    wait(0.1f);
    expectGoldOnWhite("once the win is counted in");
    playOut();
}

// A won line runs from x 84 over the reels at 165, 325, 485, 645 and 805 to 877, at its rows' heights of
// 165, 320 and 475 from the bottom; no two lines are moved apart.
TEST_F(ZudoviZodar, AWonLineRunsThroughTheMachinesOwnPoints) {
    constexpr std::array<float, 7> kXs{84, 165, 325, 485, 645, 805, 877};
    constexpr std::array<float, kRows> kRowYs{165, 320, 475};
    const CDrawWinLine& drawer = *machine().m_WinLineDrawer;
    EXPECT_FLOAT_EQ(drawer.m_LineWidth, 3);
    for (int line = 0; line < std::ssize(kLines); ++line) {
        const slot::LinePath& path = drawer.path(line);
        for (int point = 0; point < std::ssize(path); ++point) {
            const int reel = std::clamp(point - 1, 0, kReels - 1);
            EXPECT_EQ(path[point], (engine::Vec2{kXs[point], kRowYs[kLines[line][reel]]}))
                << "line " << line + 1 << ", point " << point;
        }
        EXPECT_EQ(drawer.m_Lines.at(line).spread, engine::Vec2{}) << line + 1;
    }
}

// The chosen bet reads in yellow, the others in the list's usual colour.
TEST_F(ZudoviZodar, TheChosenBetReadsInYellow) {
    machine().ShowBetList(true);
    const engine::Color normal{224, 225, 158}, chosen{239, 236, 0};
    int chosenEntries = 0;
    for (int entry = 0; entry < 5; ++entry) {
        const CVMText* text = test::betTextOf(*machine().m_BetList, entry);
        ASSERT_NE(text, nullptr) << entry;
        const bool selected = machine().m_BetList->BetAt(entry) == machine().m_LineBet;
        chosenEntries += selected ? 1 : 0;
        EXPECT_EQ(text->label()->color(), selected ? chosen : normal) << entry;
    }
    EXPECT_EQ(chosenEntries, 1);
}

TEST_F(ZudoviZodar, AutoPlayComesBackAfterTheBonusAsItWasBefore) {
    for (const bool autoPlay : {false, true}) {
        forceStops(kThreeScatters);
        if (autoPlay) {
            tap(machine().m_AutoButton);
        } else {
            startSpin();
        }
        playUntil([&] { return machine().m_FreeSpinMode; });
        EXPECT_FALSE(machine().m_IsAuto) << autoPlay;
        for (int round = 0; round < kPickRounds; ++round) pick(1);
        playUntil([&] { return !machine().m_FreeSpinMode; });
        EXPECT_EQ(machine().m_IsAuto, autoPlay);
        if (autoPlay) tap(machine().m_AutoButton);
        playOut();
    }
    expectBooksAgree();
}

// Opened by the test, into a granted event whose first spin starts the bonus: the event's badge goes with the
// spin and auto buttons as the scatters are greeted, and comes back with them and the normal screen while the
// event has a spin left.
// The console's places: the bet texts and the jackpot by their own points, the bet's touch area 74 in and 11
// up, the pay table's button a point left of the middle, and AUTO and SPIN 10 up.
TEST_F(ZudoviZodar, TheConsolesControlsStandAtTheirPoints) {
    test::expectPlaced({{"line bet", machine().m_LineBetText->position(), {123, 28}},
                        {"total bet", machine().m_TotalBetText->position(), {245, 25}},
                        {"jackpot", machine().m_JackpotText->position(), {slot::kScreen.width / 2, 54}},
                        {"bet list", machine().m_BetList->position(), {168, 182}}});
    const struct {
        const engine::Node* node;
        engine::Vec2 corner;
    } corners[]{
        {machine().m_BetTouchArea, {74, 11}},
        {machine().m_AutoButton, {658, 10}},
        {machine().m_SpinButton, {779, 10}},
    };
    for (const auto& [node, corner] : corners) EXPECT_EQ(test::cornerOf(*node), corner);
    const engine::Rect payTable = machine().m_PayTableButton->worldBoundingBox();
    EXPECT_EQ(payTable.x, slot::kScreen.width / 2 - payTable.width / 2 - 1);
    machine().OnClickBet();
    screenshot("zudovizodar-console");
}

class ZudoviZodarEvent : public test::MachineStage, protected test::EventPorts {};

TEST_F(ZudoviZodarEvent, TheEventsBadgeGoesWithTheButtonsForTheWholeBonus) {
    grant(server(), title().gameType, 1'000, 2);
    open(title());
    forceStops(kThreeScatters);
    auto& machine = dynamic_cast<CZudoviZodar&>(room());
    playUntil([&] { return machine.m_FreeSpinMode; });
    ASSERT_NE(machine.m_SuperFreeSpinBadge, nullptr);
    EXPECT_FALSE(machine.m_SuperFreeSpinBadge->isVisible());
    int shown = 0;
    playUntil([&] {
        if (!machine.m_FreeSpinMode) return true;
        shown += machine.m_SuperFreeSpinBadge->isVisible();
        return false;
    });
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(machine.m_SuperFreeSpinBadge->isVisible());
    EXPECT_TRUE(machine.m_SpinButton->isVisible());
    playOut();
    expectBooksAgree();
}

}  // namespace
}  // namespace zudovizodar
