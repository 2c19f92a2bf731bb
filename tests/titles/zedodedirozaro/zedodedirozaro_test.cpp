#include <gmock/gmock.h>

#include "core/jackpot_party.h"
#include "server/families/party.h"
#include "slot/pay_table.h"
#include "tests/slot/member_times.h"
#include "tests/support/console_places.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "tests/support/sampled_windows.h"
#include "titles/zedodedirozaro/machine.h"
#include "ui/popup_manager.h"

namespace zedodedirozaro {
namespace {

// As printed: positions 0 to 25 of reels 1 to 5; row r of a reel at stop s shows position s + r, row 0 at the
// bottom.
constexpr const char* kPrintedNormalStrips =
    "8, 6, 1, 8, 9, 10, 7, 4, 5, 9, 8, 6, 10, 7, 3, 11, 11, 11, 11, 4, 9, 10, 8, 100, 6, 5\n"
    "7, 9, 1, 6, 3, 5, 7, 9, 4, 10, 7, 4, 10, 100, 6, 11, 11, 11, 11, 11, 3, 5, 8, 9, 8, 4\n"
    "8, 7, 1, 3, 5, 100, 3, 2, 5, 8, 6, 4, 100, 8, 7, 11, 11, 11, 11, 4, 10, 9, 6, 7, 2, 9\n"
    "9, 6, 1, 7, 3, 6, 9, 4, 5, 3, 2, 10, 8, 100, 6, 11, 11, 11, 11, 11, 4, 10, 2, 3, 5, 2\n"
    "8, 4, 1, 3, 9, 7, 100, 5, 6, 3, 5, 10, 7, 4, 10, 11, 11, 11, 11, 9, 5, 2, 8, 7, 2, 3\n";
constexpr const char* kPrintedBonusStrips =
    "200, 300, 200, 200, 300, 200, 200, 300, 200, 300, 300, 200, 300, 200, 300, 200, 300, 300, 200, 300, "
    "300, 300, 200, 300, 200, 200\n"
    "200, 300, 200, 200, 200, 300, 200, 300, 300, 200, 300, 300, 200, 300, 200, 200, 200, 300, 200, 300, "
    "300, 300, 200, 300, 200, 300\n"
    "200, 300, 200, 300, 200, 300, 300, 300, 200, 300, 200, 200, 300, 200, 200, 300, 300, 200, 200, 300, "
    "300, 200, 200, 200, 300, 300\n"
    "200, 300, 300, 200, 200, 200, 300, 200, 300, 300, 300, 200, 300, 200, 200, 200, 300, 300, 300, 300, "
    "200, 200, 300, 300, 200, 200\n"
    "200, 300, 200, 300, 200, 200, 300, 200, 300, 300, 200, 300, 200, 300, 200, 200, 300, 300, 300, 200, "
    "200, 200, 300, 200, 300, 300\n";
constexpr const char* kPrintedNormalSample =
    "7, 3, 1, 8, 9, 10, 7, 4, 5, 9, 8, 6, 10, 7, 3, 11, 11, 11, 11, 4, 9, 10, 8, 100, 6, 5\n"
    "8, 4, 2, 6, 3, 5, 7, 9, 4, 10, 7, 4, 10, 100, 6, 11, 11, 11, 11, 11, 3, 5, 8, 9, 8, 4\n"
    "100, 100, 100, 3, 5, 100, 3, 2, 5, 8, 6, 4, 100, 8, 7, 11, 11, 11, 11, 4, 10, 9, 6, 7, 2, 9\n"
    "9, 5, 2, 7, 3, 6, 9, 4, 5, 3, 2, 10, 8, 100, 6, 11, 11, 11, 11, 11, 4, 10, 2, 3, 5, 2\n"
    "10, 6, 1, 3, 9, 7, 100, 5, 6, 3, 5, 10, 7, 4, 10, 11, 11, 11, 11, 9, 5, 2, 8, 7, 2, 3\n";
// Lines 1 to 25, the rows of reels 1 to 5, row 0 at the bottom.
constexpr const char* kPrintedLines =
    "1 1 1 1 1, 2 2 2 2 2, 0 0 0 0 0, 2 1 0 1 2, 0 1 2 1 0, 1 2 2 2 1, 1 0 0 0 1, 2 2 1 0 0, 0 0 1 2 2, "
    "1 2 1 0 1, 1 0 1 2 1, 2 1 1 1 2, 0 1 1 1 0, 2 1 2 1 2, 0 1 0 1 0, 1 1 2 1 1, 1 1 0 1 1, 2 2 0 2 2, "
    "0 0 2 0 0, 2 0 0 0 2, 0 2 2 2 0, 2 2 1 2 2, 0 0 1 0 0, 1 2 1 2 1, 1 0 1 0 1";
// Symbol, then five, four, three and two of a kind; five jackpot symbols win the jackpot and pay nothing on
// their line.
constexpr const char* kPrintedPays =
    "1 0 54 18 0, 100 180 54 18 0, 3 100 30 10 0, 4 70 21 7 0, 5 50 15 5 0, 6 30 9 3 0, 7 20 6 2 0, "
    "8 20 6 2 0, 9 10 3 1 0, 10 10 3 1 0, 200 29 8 3 0, 2 0 0 0 0, 11 0 0 0 0, 300 0 0 0 0";

TEST(ZedodediRules, TheStripsLinesAndPaysAreThoseOfTheTables) {
    const std::pair<const char*, const ReelStrips*> sets[]{{kPrintedNormalStrips, &kNormalStrips},
                                                           {kPrintedBonusStrips, &kBonusStrips},
                                                           {kPrintedNormalSample, &kNormalSample}};
    for (const auto& [printed, table] : sets)
        EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(*table), kRows, printed), testing::IsEmpty());
    // The bonus sample is the bonus set with treasures on its first three places.
    for (int reel = 0; reel < kReels; ++reel) {
        std::vector<int> printed = test::printedRows(kPrintedBonusStrips)[reel];
        std::fill_n(printed.begin(), 3, int{Treasure});
        EXPECT_THAT(kBonusSample[reel], testing::ElementsAreArray(printed)) << reel;
    }

    EXPECT_THAT(test::unlikePrintedLines(title().machine.lines, kPrintedLines), testing::IsEmpty());
    // Each run is ended by a scatter.
    EXPECT_THAT(test::unlikePrintedPays(kLineRules, kPays, Scatter, kPrintedPays), testing::IsEmpty());
    // With a wild among them, five pay as five wilds.
    EXPECT_EQ(
        slot::evaluateLine(slot::PayLine{Wild, Jackpot, Jackpot, Jackpot, Jackpot}, kLineRules, kPays).pay,
        180);
}

TEST(ZedodediRules, PaysTheBetterReadingAndAddsUpTheTilesMultipliers) {
    const struct {
        slot::PayLine line;
        slot::Run run;
    } cases[]{
        {{W, Jackpot, Jackpot, Jackpot, Jackpot}, {Wild, 5, 1, 180}},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, {Jackpot, 5, 1, 0}},
        {{Jackpot, Jackpot, Jackpot, Jackpot, W}, {Jackpot, 5, 1, 180}},
        {{Jackpot, Jackpot, Jackpot, Grail, W}, {Jackpot, 3, 1, 18}},
        {{W, W, W, Mask, Diary}, {Wild, 3, 1, 18}},
        {{W, Grail, Grail, Grail, Idol}, {Grail, 4, 1, 30}},
        {{Hat, Hat, Hat, Hat, Hat}, {Hat, 5, 1, 20}},
        {{Whip, W, Whip, Bag, Bag}, {Whip, 3, 1, 1}},
        {{Scatter, W, W, W, W}, {Scatter, 1, 1, 0}},
        {{W, Scatter, W, W, W}, {Wild, 1, 1, 0}},
        {{Idol, Idol, Headpiece, Idol, Idol}, {Idol, 2, 1, 0}},
        {{Treasure, TreasureX4, TreasureX2, Empty, Treasure}, {Treasure, 3, 6, 3}},
        {{Treasure, Treasure, Treasure, Treasure, EmptyX2}, {Treasure, 4, 1, 8}},
        {{TreasureX2, TreasureX2, Treasure, TreasureX4, Treasure}, {Treasure, 5, 8, 29}},
        {{Empty, Treasure, Treasure, Treasure, Treasure}, {Empty, 1, 1, 0}},
        {{Treasure, Treasure, EmptyX4, Treasure, Treasure}, {Treasure, 2, 1, 0}},
        // Five of one multiplied empty tile are no run of five: the line is not lit for nothing.
        {{EmptyX2, EmptyX2, EmptyX2, EmptyX2, EmptyX2}, {EmptyX2, 1, 1, 0}},
    };
    for (const auto& [line, run] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, kPays), run) << testing::PrintToString(line);
}

// A cave whose every place holds a tile of the cycle, read on reel by reel: treasures from place 0, empties
// from place 5.
ReelStrips everyPlaceMultiplied() {
    ReelStrips strips = kBonusStrips;
    int treasure = 0;
    int empty = 5;
    for (auto& strip : strips) {
        for (int& cell : strip) {
            int& at = cell == Treasure ? treasure : empty;
            if (kMultiplierCycle[at] > 1) cell += kMultiplierCycle[at];
            at = (at + 1) % 20;
        }
    }
    return strips;
}

// The totals were worked out apart from this code, from the rules as the pay table states them.
TEST(ZedodediRules, WindowsAcrossTheStripsPayTheWorkedOutTotals) {
    const std::pair<ReelStrips, test::LineTotals> cases[]{
        {spinStrips(Wild), {178'458, 178'458}},
        {spinStrips(Idol), {38'114, 38'114}},
        {spinStrips(Grail), {58'325, 58'325}},
        {everyPlaceMultiplied(), {131'950, 628'761}},
        {caveStrips({3, 7, 11, 19, 23}, 4, 9), {131'950, 195'055}},
    };
    for (const auto& [strips, totals] : cases) {
        EXPECT_EQ(
            test::paySampledWindows(slot::Strips(strips), kRows, 4'000, slot::kLines25, kLineRules, kPays),
            totals);
    }
}

TEST(ZedodediRules, TheMysteryBlockTakesTheSpinsSymbolOnEveryReel) {
    const ReelStrips wilds = spinStrips(Wild);
    EXPECT_THAT(std::span(wilds[1]).subspan(15, 5), testing::Each(Wild));
    EXPECT_THAT(std::span(wilds[4]).subspan(15, 4), testing::Each(Wild));
    EXPECT_EQ(wilds[4][19], Whip);
    EXPECT_THAT(std::span(spinStrips(Mask)[1]).subspan(15, 5), testing::Each(Mask));
    for (const ReelStrips& strips : {spinStrips(Grail), spinStrips(Wild)}) {
        for (const auto& strip : strips) EXPECT_THAT(strip, testing::Not(testing::Contains(Mystery)));
    }
}

TEST(ZedodediRules, TheCavesTilesTakeTheirMultipliersInTurn) {
    // From place 6 of the cycle the first five treasures of the window, reel by reel from the bottom, get
    // x4, x2, x1, x1, x4; the empties read on from their own place.
    const ReelStrips strips = caveStrips({0, 0, 0, 0, 0}, 6, 7);
    const std::array<int, 6> treasures{strips[0][0], strips[0][2], strips[1][0],
                                       strips[1][2], strips[2][0], strips[2][2]};
    EXPECT_THAT(treasures,
                testing::ElementsAre(TreasureX4, TreasureX2, Treasure, Treasure, TreasureX4, Treasure));
    EXPECT_EQ(strips[0][1], EmptyX2);
    EXPECT_EQ(strips[1][1], Empty);
    EXPECT_EQ(strips[0][3], Treasure);  // outside the window
    EXPECT_EQ(caveStrips({25, 0, 0, 0, 0}, 0, 0)[0][25], TreasureX4);
}

// The mystery block fills every reel's window.
constexpr slot::Stops kMysteryBlock{15, 15, 15, 15, 15};
// A scatter on each of reels 3 to 5, in the bottom row.
constexpr slot::Stops kThreeScatters{0, 0, 7, 10, 21};
// In the cave: treasures across the bottom row, and row 1 empty.
constexpr slot::Stops kBottomTreasures{0, 0, 0, 0, 0};

class Zedodedi : public test::Machine<CZedodediRozaro, title> {
protected:
    // Decides the coming spin's mystery symbol, which it has just drawn.
    void startSpin(int mystery) {
        test::Machine<CZedodediRozaro, title>::startSpin();
        machine().m_MysterySymbol = mystery;
    }
    using test::Machine<CZedodediRozaro, title>::startSpin;

    Money lineBets(Money amount) const { return amount / machine().m_LineBet; }
    std::vector<int> windowIds() const {
        std::vector<int> ids;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                ids.push_back(icon ? icon->m_Id : 0);
            }
        }
        return ids;
    }
    // The cave's first round turns treasures across the bottom row, those of the reels given multiplying.
    void scoreFirstRound(std::vector<std::pair<int, int>> multiplying) {
        forceStops(kThreeScatters);
        forceStops(kBottomTreasures);
        startSpin(Mask);
        playUntil([&] { return machine().m_FlipsEnded > 0; });
        slot::Window& tiles = machine().m_Window;
        for (int reel = 0; reel < kReels; ++reel) tiles[reel] = {Treasure, Empty, EmptyX2};
        for (const auto& [reel, tile] : multiplying) tiles[reel][0] = tile;
        playUntil([&] { return traces.size() == 2; });
    }
    std::vector<int> window() const {
        std::vector<int> ids;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) ids.push_back(machine().m_Window[reel][row]);
        }
        return ids;
    }
};

class ZedodediTimes : public test::MemberTimes {
protected:
    void SetUp() override { enter(title()); }
};

// From the result to the next spin: 0.5 s without a win, 1.5 s with one, its credit 0.7 s after the result;
// auto-play waits 0.5 s more. The windows keep clear of the mystery block.
TEST_F(ZedodediTimes, TheNextSpinWaitsForTheResultsShow) {
    const test::Reels losing{{8, 9, 10}, {1, 6, 3}, {7, 1, 3}, {7, 3, 6}, {10, 7, 4}};
    const test::Reels winning{{8, 6, 10}, {6, 3, 5}, {6, 4, 100}, {9, 4, 5}, {3, 9, 7}};
    const struct {
        const test::Reels& reels;
        bool autoPlay;
        float wait;
    } cases[]{{losing, false, 0.5f}, {winning, false, 1.5f}, {losing, true, 1}, {winning, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wait << (c.autoPlay ? " auto" : ""));
        const slot::SpinTimeline at = play(c.reels, c.autoPlay);
        ASSERT_TRUE(at.free && !at.reels.empty() && at.reels.back());
        const int result = *at.reels.back();
        EXPECT_NEAR(*at.free, result + test::frames(c.wait), c.autoPlay ? 1 : 0);
        if (&c.reels == &winning) {
            EXPECT_EQ(at.credited, result + test::frames(0.7f));
        }
    }
}

TEST_F(Zedodedi, AFreshMachineShowsItsOpeningReels) {
    screenshot("zedodedi-rest");
    EXPECT_THAT(window(), testing::ElementsAre(7, 3, 1, 8, 4, 2, W, W, W, 9, 5, 2, 10, 6, 1));
    EXPECT_EQ(windowIds(), window());
}

// One torch on each side of the reels, each with its flame on the screen.
TEST_F(Zedodedi, TheTorchesBurnOnScreenBesideTheReels) {
    const engine::Rect& reels = machine().m_Layout.window;
    const auto middle = [](const CSlotIcon* torch) {
        return torch->position().x + torch->contentSize().width / 2;
    };
    const auto [left, right] = machine().m_Torches;
    ASSERT_TRUE(left && right);
    EXPECT_GT(middle(left), 0);
    EXPECT_LT(middle(left), reels.x);
    EXPECT_GT(middle(right), reels.x + reels.width);
    EXPECT_LT(middle(right), slot::kScreen.width);
    EXPECT_EQ(left->position().y, right->position().y);
}

// The spin's sound is not cut as the reels rest: it plays to its end.
TEST_F(Zedodedi, TheSpinSoundPlaysToItsEnd) {
    startSpin();
    const int sound = machine().m_SpinSoundId;
    ASSERT_NE(sound, CSoundBase::kNoSound);
    playUntil([&] { return !traces.empty(); });
    EXPECT_EQ(machine().m_SpinSoundId, sound);
    playOut();
}

// Each cell holds the symbol of its own cell only, whatever is drawn above and below the window.
TEST_F(Zedodedi, TheCellsHoldTheWindowsSymbolsOnly) {
    for (const slot::Stops& stops : {slot::Stops{14, 12, 11, 18, 23}, slot::Stops{23, 25, 24, 12, 0}}) {
        forceStops(stops);
        spin();
        EXPECT_EQ(windowIds(), window());
    }
}

// As each reel stops: the third reel's scatters always shine, the fourth's from two on, the fifth's from
// three.
TEST_F(Zedodedi, ScattersShineAsTheirReelsStopOnceEnoughAreCounted) {
    const struct {
        int reel;
        int count;
        bool shines;
    } cases[]{{1, 1, false}, {2, 1, true}, {3, 1, false}, {3, 2, true}, {4, 2, false}, {4, 3, true}};
    for (const auto& [reel, count, shines] : cases) {
        machine().m_Window[reel] = {Grail, Scatter, Grail};
        for (CSlotIcon* effect : machine().m_ScatterEffects) effect->setVisible(false);
        machine().EnableScatterEffect(reel, count);
        EXPECT_EQ(machine().m_ScatterEffects[reel]->isVisible(), shines) << reel << " " << count;
    }
}

TEST_F(Zedodedi, TheMysteryBlockShowsTheSpinsSymbolAndPaysIt) {
    forceStops(kMysteryBlock);
    startSpin(Grail);
    playUntil([&] { return !traces.empty(); });
    EXPECT_THAT(window(), testing::Each(Grail));
    EXPECT_EQ(lineBets(traces[0].lineWin), 25 * 100);
    playOut();
    EXPECT_EQ(account().won, traces[0].lineWin);
    expectBooksAgree();
}

// The win is reported and credited as it is scored, so that leaving before the big win's popup loses nothing.
TEST_F(Zedodedi, ABigWinIsPaidEvenWhenThePlayerLeavesBeforeItsPopup) {
    forceStops(kMysteryBlock);
    startSpin(Wild);
    playUntil([&] { return !traces.empty(); });
    const Money due = traces[0].lineWin;
    EXPECT_EQ(lineBets(due), 25 * 180);
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, due);
}

TEST_F(Zedodedi, ABigWinsPopupHoldsTheNextStepUntilItCloses) {
    forceStops(kMysteryBlock);
    startSpin(Headpiece);
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(); }, 10));
    screenshot("zedodedi-big-win");
    EXPECT_TRUE(machine().IsBusy());
    playOut();
    EXPECT_EQ(featureCount("big_win"), 1);
    EXPECT_EQ(lineBets(account().won), 25 * 70);
    expectBooksAgree();
}

// After a big win the next spin may come 2.5 s after the result, with auto-play as without, once the popup
// has closed.
TEST_F(Zedodedi, ABigWinsNextSpinComesTwoAndAHalfSecondsAfterTheResult) {
    for (const bool autoPlay : {false, true}) {
        SCOPED_TRACE(autoPlay ? "auto-play" : "a tap");
        finished.clear();
        forceStops(kMysteryBlock);
        startSpin(Headpiece);
        machine().m_IsAuto = autoPlay;
        ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(); }, 10));
        ui::popupManager().RemoveAllPopup();
        playUntil([&] { return !finished.empty(); });
        machine().m_IsAuto = false;
        const slot::SpinTimeline at = finished.front().at;
        ASSERT_TRUE(at.free && !at.reels.empty() && at.reels.back());
        EXPECT_EQ(*at.free, *at.reels.back() + test::frames(2.5f));
        playOut();
    }
}

// A small win's hand-over comes 1.5 s after its credit, and the spin ends on it, under a popup that the
// payout did not open as well.
TEST_F(Zedodedi, ASmallWinEndsItsSpinOnTimeUnderAPopup) {
    const auto framesToTheEnd = [&](bool beneathAPopup) {
        forceStops({4, 1, 21, 2, 2});
        startSpin();
        const std::size_t scored = traces.size() + 1;
        playUntil([&] { return traces.size() == scored && machine().m_StepsLeft == 0; });
        EXPECT_GT(traces.back().lineWin, 0);
        EXPECT_FALSE(machine().m_IsBigHitMission);
        const int frames =
            framesUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; }, beneathAPopup);
        playOut();
        return frames;
    };
    const int plain = framesToTheEnd(false);
    EXPECT_LT(plain, 200);
    EXPECT_EQ(framesToTheEnd(true), plain);
    expectBooksAgree();
}

TEST_F(Zedodedi, FiveJackpotSymbolsWinTheJackpot) {
    forceStops({2, 2, 2, 2, 2});
    const Money before = account().won;
    startSpin(Mask);
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }, 30));
    wait(3);
    screenshot("zedodedi-jackpot");
    playOut();
    EXPECT_GT(account().won, before);
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_FALSE(machine().m_IsJackpotWin);
}

// Five jackpot symbols that pay nothing on their line: the jackpot's popup opens 1 s after the result, and
// the hand-over is looked for as after a spin that won nothing, 0.5 s after the result (1 s in auto-play),
// then every second until that popup has closed.
TEST_F(Zedodedi, AJackpotWithoutALineWinHandsOverOnTheBeatOfNoWin) {
    for (const auto& [autoPlay, wait] : {std::pair{false, 1.5f}, std::pair{true, 2.0f}}) {
        SCOPED_TRACE(autoPlay ? "auto-play" : "a tap");
        finished.clear();
        traces.clear();
        forceStops({2, 2, 2, 2, 2});
        startSpin(Mask);
        machine().m_IsAuto = autoPlay;
        framesUntil([&] { return !traces.empty(); });
        ASSERT_EQ(traces[0].lineWin, 0);
        EXPECT_EQ(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }),
                  test::frames(1));
        ui::popupManager().RemoveAllPopup();
        playUntil([&] { return !finished.empty(); });
        machine().m_IsAuto = false;
        const slot::SpinTimeline at = finished.front().at;
        ASSERT_TRUE(at.free && !at.reels.empty() && at.reels.back());
        EXPECT_EQ(*at.free, *at.reels.back() + test::frames(wait));
        playOut();
    }
    EXPECT_EQ(featureCount("jackpot"), 2);
    expectBooksAgree();
}

// Four jackpot symbols pay their line as well. That win reaches the balance 0.7 s after the score, as any
// win that is no big one; the jackpot's popup, 1 s after it, pays the jackpot alone.
TEST_F(Zedodedi, APartysFourJackpotSymbolsWinItsJackpot) {
    server().with([](server::Books& books) { server::startParty(books, {.titles = {55}, .jackpots = 1}); });
    network().GetJackpotPartyInfo();
    settle();
    forceStops({2, 2, 2, 2, 0});
    const Money before = account().won;
    startSpin(Mask);
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }, 30));
    playOut();
    EXPECT_GT(account().won - before, 54 * machine().m_LineBet);
    EXPECT_EQ(featureCount("jackpot"), 1);
    const slot::SpinTrace& won = finished.back();
    EXPECT_EQ(lineBets(won.lineWin), 54);
    ASSERT_TRUE(won.at.shown && won.at.credited);
    EXPECT_EQ(*won.at.credited - *won.at.shown, test::frames(0.7f));
    // The party's only jackpot is gone: four are four again.
    forceStops({2, 2, 2, 2, 0});
    spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
    expectBooksAgree();
}

TEST_F(Zedodedi, TheCaveBonusPlaysThreeRoundsOfTurningTiles) {
    forceStops(kThreeScatters);
    for (int round = 0; round < kBonusRounds; ++round) forceStops(kBottomTreasures);
    machine().m_IsAuto = false;
    startSpin(Mask);
    playUntil([&] { return machine().m_FreeSpinMode != 0; });
    EXPECT_EQ(machine().m_FreeSpinLeft, kBonusRounds);
    EXPECT_EQ(machine().CurrentFeature(), "cave_bonus");
    // Every symbol of the window shakes at once.
    playUntil([&] { return machine().m_Quaker->isPlaying(); });
    EXPECT_EQ(machine().m_Quaker->clipCount(), kReels * kRows);
    wait(2);
    screenshot("zedodedi-cave-entrance");
    // The entrance falls past behind the frame, on the cave's layer of the back picture with the dark cave
    // and its light.
    ASSERT_TRUE(machine().m_CaveEntrance && machine().m_CaveEntrance->isVisible());
    const engine::Node* caveLayer = machine().m_CaveEntrance->parent();
    EXPECT_EQ(caveLayer->parent(), machine().m_BgBack);
    EXPECT_EQ(machine().m_CaveEntrance->zOrder(), 3);
    // It falls by its left edge on the window's, straight down, as wide as the window.
    EXPECT_EQ(machine().m_CaveEntrance->position().x, machine().m_CaveEntrance->contentSize().width / 2);
    EXPECT_EQ(machine().m_CaveEntrance->contentSize().width, machine().m_Layout.window.width);
    for (const engine::Sprite* cave : {machine().m_DarkCave, machine().m_CaveLight}) {
        EXPECT_EQ(cave->parent(), caveLayer);
        EXPECT_EQ(cave->zOrder(), 3);
    }
    playUntil([&] { return machine().m_CaveLight && machine().m_CaveLight->isVisible(); });
    wait(0.8f);
    screenshot("zedodedi-into-cave");

    std::vector<int> roundsLeft;
    for (std::size_t round = 1; round <= kBonusRounds; ++round) {
        if (round == 1) {
            playUntil([&] { return machine().m_FlipsEnded > 0; });
            wait(0.5f);
            screenshot("zedodedi-flips");
        }
        playUntil([&] { return traces.size() > round; });
        roundsLeft.push_back(machine().m_FreeSpinLeft);
        const slot::Window& tiles = traces[round].window;
        for (int reel = 0; reel < kReels; ++reel) {
            EXPECT_TRUE(isTreasure(tiles[reel][0]));
            EXPECT_TRUE(isEmpty(tiles[reel][1]));
        }
        EXPECT_GE(lineBets(traces[round].lineWin), 29);
        EXPECT_EQ(traces[round].mode, "cave_bonus");
        if (round == 1) {
            wait(0.5f);
            screenshot("zedodedi-round");
        }
    }
    EXPECT_THAT(roundsLeft, testing::ElementsAre(2, 1, 0));
    playUntil([&] { return machine().m_Congratulations->isVisible(); });
    // They close the cave inside it: over its pictures, behind the frame.
    const engine::Sprite& congratulationsPicture = *machine().m_Congratulations;
    EXPECT_EQ(congratulationsPicture.parent(), caveLayer);
    EXPECT_EQ(congratulationsPicture.zOrder(), 7);
    EXPECT_EQ(congratulationsPicture.position(), (engine::Vec2{389, 231}));
    EXPECT_GT(drawnAt(congratulationsPicture), drawnAt(*machine().m_DarkCave));
    EXPECT_LT(drawnAt(congratulationsPicture), drawnAt(*machine().m_BgFront));
    const auto& director = engine::Director::instance();
    const std::uint64_t congratulated = director.frameCount();
    wait(0.6f);
    EXPECT_LT(machine().m_Congratulations->scale(), 1);
    screenshot("zedodedi-congratulations");
    EXPECT_FALSE(machine().m_X2Picture->isVisible() || machine().m_X4Picture->isVisible());
    // The congratulations name what the three rounds won.
    Money rounds = 0;
    for (std::size_t round = 1; round <= kBonusRounds; ++round) rounds += traces[round].lineWin;
    ASSERT_NE(machine().m_CongratulationsTotal, nullptr);
    EXPECT_TRUE(machine().m_CongratulationsTotal->isVisibleInTree());
    EXPECT_EQ(machine().m_CongratulationsTotal->value(), rounds);
    // They grow to their size, stand, and have flown off the top by the time the normal layout returns,
    // 4.1 s after they came; normal play follows 0.2 s later.
    wait(0.5f);
    EXPECT_FLOAT_EQ(machine().m_Congratulations->scale(), 1);
    // The reels stay hidden under them; the cave goes 2.8 s after they came, and the normal layout with its
    // buttons returns with the reels 4.1 s after.
    const auto caveShown = [&] { return machine().m_DarkCave && machine().m_DarkCave->isVisible(); };
    EXPECT_FALSE(machine().m_IconLayer->isVisible());
    playUntil([&] { return director.frameCount() - congratulated >= 162; });
    EXPECT_TRUE(caveShown());
    EXPECT_FALSE(machine().m_AutoButton->isVisible());
    playUntil([&] { return !caveShown(); });
    EXPECT_NEAR(director.frameCount() - congratulated, 168, 2);
    playUntil([&] { return director.frameCount() - congratulated >= 240; });
    EXPECT_FALSE(machine().m_AutoButton->isVisible());
    EXPECT_FALSE(machine().m_IconLayer->isVisible());
    playUntil([&] { return !machine().m_Congratulations->isVisible(); });
    EXPECT_NEAR(director.frameCount() - congratulated, 246, 2);
    EXPECT_TRUE(machine().m_AutoButton->isVisible());
    EXPECT_TRUE(machine().m_IconLayer->isVisible());
    EXPECT_FALSE(machine().m_FreeSpinMode);
    playUntil([&] { return !machine().IsBusy(); });
    // Back in the base game, the win counter keeps what the rounds won.
    EXPECT_TRUE(machine().m_WinCounter->isVisibleInTree());
    EXPECT_TRUE(showsAmount(rounds));
    EXPECT_NEAR(director.frameCount() - congratulated, 258, 2);
    playOut();
    EXPECT_EQ(traces.size(), 1u + kBonusRounds);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_FALSE(machine().m_IsAuto);  // as the player had it
    EXPECT_TRUE(machine().m_SpinButton->isVisible());
    EXPECT_THAT(window(), testing::ElementsAre(7, 3, 1, 8, 4, 2, W, W, W, 9, 5, 2, 10, 6, 1));
    EXPECT_EQ(featureCount("cave_bonus"), 1);
    Money won = 0;
    for (const slot::SpinTrace& spin : traces) won += spin.lineWin;
    EXPECT_EQ(account().won, won);
    expectBooksAgree();
}

TEST_F(Zedodedi, TwoScattersOpenNoCave) {
    forceStops({0, 0, 7, 10, 0});
    spin();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(traces.size(), 1u);
}

// Multiplying tiles are counted in one at a time after the round's line pays.
TEST_F(Zedodedi, MultiplyingTilesAreCountedInOneByOne) {
    // Treasures across the bottom only, two of them multiplying: only the bottom line pays, 29 times 2 + 4.
    scoreFirstRound({{0, TreasureX2}, {3, TreasureX4}});
    EXPECT_EQ(lineBets(traces[1].lineWin), 29 * 6);
    ASSERT_EQ(machine().m_MultiplierCells.size(), 2u);
    EXPECT_EQ(machine().m_MultiplierCells[0].m_Reel, 0);
    EXPECT_EQ(machine().m_MultiplierCells[1].m_Reel, 3);
    const Money base = lineBets(machine().m_BaseWin);
    EXPECT_EQ(lineBets(machine().m_WinCounter->value()), base);
    std::vector<Money> shown;
    bool pictured = false;
    float peak = 0;
    playUntil([&] {
        peak = std::max(peak, machine().m_WinCounter->scale());
        const Money now = lineBets(machine().m_WinCounter->value());
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        if (!pictured && machine().m_X2Picture->isVisible() && machine().m_X2Picture->opacity() > 240) {
            pictured = true;
            screenshot("zedodedi-multiplier-x2");
        }
        return !machine().m_IsPumping && now == lineBets(traces[1].lineWin);
    });
    EXPECT_TRUE(pictured);
    // Each share swells the counter from where it stands to a little under a fifth larger.
    EXPECT_GT(peak, 1.15f);
    EXPECT_LT(peak, 1.22f);
    EXPECT_TRUE(machine().m_X4Picture->isVisible());
    wait(0.6f);
    screenshot("zedodedi-multiplier");
    EXPECT_EQ(shown.front(), 29);
    EXPECT_EQ(shown.back(), 29 * 6);
    EXPECT_EQ(featureCount("multiplier"), 1);
    playOut();
    expectBooksAgree();
}

// A won line runs from 84 to 877 across, through x 165, 325, 485, 645 and 805 on the reels, at y 165, 320
// or 475 by its row there; line 4 is a V. Lines 1 to 13 are numbered on the left, the others on the right.
TEST_F(Zedodedi, WonLinesRunThroughTheirPoints) {
    const CDrawWinLine& drawer = *machine().m_WinLineDrawer;
    test::expectLinesThroughRows(drawer, kPrintedLines, {84, 165, 325, 485, 645, 805, 877},
                                 std::array<float, 3>{165, 320, 475});
    EXPECT_THAT(drawer.path(3),
                testing::ElementsAre(engine::Vec2{84, 475}, engine::Vec2{165, 475}, engine::Vec2{325, 320},
                                     engine::Vec2{485, 165}, engine::Vec2{645, 320}, engine::Vec2{805, 475},
                                     engine::Vec2{877, 475}));
    EXPECT_EQ(drawer.m_LineWidth, 3);
    // Each number stands at the height of its line's end, those on the left from 49 across, those on the
    // right from 870.
    const std::vector<engine::Sprite*>& numbers = machine().m_LineNumbers;
    ASSERT_EQ(numbers.size(), 25u);
    for (int line = 0; line < 25; ++line) {
        const engine::Rect box = numbers[line]->worldBoundingBox();
        const bool left = line < 13;
        EXPECT_FLOAT_EQ(box.x, left ? 49 : 870) << line + 1;
        EXPECT_FLOAT_EQ(box.center().y, left ? drawer.path(line).front().y : drawer.path(line).back().y)
            << line + 1;
    }
    machine().m_WinLines = {0, 3, 10};
    machine().showWinBettingLine();
    screenshot("zedodedi-won-lines");
}

// The won lines are drawn over the frame and under the multipliers' pictures, also as a picture still fading
// out when its count ends and every won line is drawn again; the line numbers stand over the lines.
TEST_F(Zedodedi, TheMultipliersPicturesLieOverTheWonLines) {
    const auto drawnOver = [this](const engine::Node* above, const engine::Node* below) {
        const auto children = machine().m_MachineLayer->children();
        const auto at = [&](const engine::Node* node) {
            return std::ranges::find(children, node) - children.begin();
        };
        return at(above) > at(below) && at(above) < std::ssize(children);
    };
    const CDrawWinLine* lines = machine().m_WinLineDrawer;
    EXPECT_EQ(lines->zOrder(), 4);
    EXPECT_TRUE(drawnOver(machine().m_MultiLayer, lines));
    for (const engine::Sprite* number : machine().m_LineNumbers) EXPECT_TRUE(drawnOver(number, lines));
    scoreFirstRound({{0, TreasureX2}, {3, TreasureX4}});
    framesUntil([&] { return machine().m_IsPumping; });
    EXPECT_TRUE(drawnOver(machine().m_MultiLayer, lines));
    playUntil([&] { return machine().m_IsPumping && machine().m_X4Picture->isVisible(); });
    playUntil([&] { return !machine().m_IsPumping; });
    ASSERT_TRUE(machine().m_X4Picture->isVisible());
    ASSERT_GT(lines->visibleCount(), 0);
    EXPECT_TRUE(drawnOver(machine().m_MultiLayer, lines));
    playOut();
}

// Each tile's pulse starts in the frame its step comes to, a second after the count of the one before it.
TEST_F(Zedodedi, TheNextTilePulsesASecondAfterTheCountBeforeIt) {
    scoreFirstRound({{0, TreasureX2}, {3, TreasureX4}});
    framesUntil([&] { return machine().m_IsPumping; });
    framesUntil([&] { return !machine().m_IsPumping; });
    EXPECT_FALSE(machine().m_X4Picture->isVisible());
    EXPECT_EQ(framesUntil([&] { return machine().m_IsPumping; }), engine::kFramesPerSecond);
    EXPECT_TRUE(machine().m_X4Picture->isVisible());
    playOut();
    expectBooksAgree();
}

// The tile's share counts in under its growing x2 picture; the tile, which played once as it won, stays on
// its last frame rather than playing again.
TEST_F(Zedodedi, ATilesShareCountsInWithoutReplayingTheTile) {
    scoreFirstRound({{0, TreasureX2}});
    const CSlotIcon* tile = machine().IconAt({0, 0});
    ASSERT_NE(tile, nullptr);
    const engine::SpriteFrame* rested = nullptr;
    playUntil([&] {
        if (!machine().m_IsPumping) rested = tile->frame();
        return machine().m_IsPumping;
    });
    std::set<const engine::SpriteFrame*> frames;
    playUntil([&] {
        frames.insert(tile->frame());
        return !machine().m_IsPumping;
    });
    EXPECT_THAT(frames, testing::ElementsAre(rested));
}

// A round with more multiplying tiles than the one before counts every one of them in, from the first: the
// counter ends on what the round paid.
TEST_F(Zedodedi, EachRoundCountsInAllItsMultiplyingTiles) {
    forceStops(kThreeScatters);
    for (int round = 0; round < kBonusRounds; ++round) forceStops(kBottomTreasures);
    startSpin(Mask);
    const auto playRound = [&](int left, std::vector<int> multiplying) {
        playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == left; });
        playUntil([&] { return machine().m_FlipsEnded > 0; });
        slot::Window& tiles = machine().m_Window;
        for (int reel = 0; reel < kReels; ++reel) tiles[reel] = {Treasure, Empty, EmptyX2};
        for (const int reel : multiplying) tiles[reel][0] = TreasureX2;
        const std::size_t round = traces.size();
        playUntil([&] { return traces.size() > round; });
        EXPECT_EQ(machine().m_MultiplierCells.size(), multiplying.size());
        Money shown = 0;
        playUntil([&] {
            shown = std::max(shown, machine().m_WinCounter->value());
            return shown == traces[round].lineWin || machine().m_FreeSpinLeft < left;
        });
        screenshot("zedodedi-round-counted");
        EXPECT_EQ(lineBets(shown), lineBets(traces[round].lineWin)) << "round " << round;
    };
    playRound(2, {0});
    playRound(1, {0, 3});
    playOut();
    expectBooksAgree();
}

// A popup that opens before the tiles turn holds them until it closes.
TEST_F(Zedodedi, APopupBeforeTheFlipsHoldsThem) {
    forceStops(kThreeScatters);
    forceStops(kBottomTreasures);
    startSpin(Mask);
    playUntil([&] { return machine().m_CellIcons[0][0] != nullptr; });
    ui::popupManager().ShowPopup(CPayTableBase::create(title(), 1), PopupKind::PayTable);
    wait(3);
    EXPECT_EQ(machine().m_FlipsEnded, 0);
    EXPECT_EQ(machine().m_FreeSpinLeft, kBonusRounds);
    ui::popupManager().RemoveAllPopup();
    playUntil([&] { return traces.size() == 2; });
    playOut();
    expectBooksAgree();
}

// Under a popup the cave keeps its time, from the scatters to its tiles, from one round to the next and from
// its end to the normal layout; only the flips wait for the popup, and start as it closes.
TEST_F(Zedodedi, APopupHoldsOnlyTheFlipsOfTheCave) {
    forceStops(kThreeScatters);
    startSpin(Mask);
    const auto popup = [] { ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News); };
    const auto tilesDrawn = [&] { return machine().m_CellIcons[0][0] != nullptr; };
    // The flips start as the popup closes; the round turns up empty, so that none of it waits.
    const auto flipsHeld = [&](int roundsLeft) {
        wait(1);
        EXPECT_EQ(machine().m_FreeSpinLeft, roundsLeft);
        ui::popupManager().RemoveAllPopup();
        step();
        EXPECT_EQ(machine().m_FreeSpinLeft, roundsLeft - 1);
        for (int reel = 0; reel < kReels; ++reel) machine().m_Window[reel] = {Empty, Empty, Empty};
    };
    // The entry: 7.4 s from the scatters' greeting to the tiles.
    framesUntil([&] { return machine().m_FreeSpinMode != 0; });
    popup();
    EXPECT_EQ(framesUntil(tilesDrawn), 444);
    flipsHeld(kBonusRounds);
    // The next round: 3.9 s from the quake to its tiles.
    framesUntil([&] { return machine().m_Quaker->isPlaying(); });
    popup();
    EXPECT_EQ(framesUntil(tilesDrawn), 234);
    flipsHeld(kBonusRounds - 1);
    framesUntil([&] { return machine().m_FreeSpinLeft == 0; });
    for (int reel = 0; reel < kReels; ++reel) machine().m_Window[reel] = {Empty, Empty, Empty};
    // The end: 2.6 s from the quake to the congratulations, and 4.1 s more to the normal layout.
    framesUntil([&] { return machine().m_Quaker->isPlaying(); });
    popup();
    EXPECT_EQ(framesUntil([&] { return machine().m_Congratulations->isVisible(); }), 156);
    EXPECT_EQ(framesUntil([&] { return !machine().m_Congratulations->isVisible(); }), 246);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    ui::popupManager().RemoveAllPopup();
    playOut();
    EXPECT_EQ(traces.size(), 1u + kBonusRounds);
    expectBooksAgree();
}

// The way into the cave keeps its frames from the scatters' greeting, under a popup as without one: the
// quake at 1.6 s, the entrance at 3.1 s, the symbols gone at 3.6 s, the cave at 6.1 s, the tiles at 7.4 s and
// the bonus's own play at 7.6 s. The symbols leave the cells for good as they go. Only the flips, due at
// 7.8 s, wait for the popup to close.
TEST_F(Zedodedi, TheWayIntoTheCaveKeepsItsFrames) {
    const std::pair<const char*, std::function<bool()>> moments[]{
        {"quake", [&] { return machine().m_Quaker->isPlaying(); }},
        {"entrance", [&] { return machine().m_CaveEntrance && machine().m_CaveEntrance->isVisible(); }},
        {"symbols gone", [&] { return windowIds() == std::vector<int>(kReels * kRows, 0); }},
        {"cave", [&] { return machine().m_DarkCave && machine().m_DarkCave->isVisible(); }},
        {"tiles", [&] { return machine().m_CellIcons[0][0] != nullptr; }},
        {"bonus play", [&] { return machine().m_IsAuto; }},
        {"flips", [&] { return machine().m_FreeSpinLeft < kBonusRounds; }},
    };
    for (const bool beneathAPopup : {false, true}) {
        forceStops(kThreeScatters);
        machine().m_IsAuto = false;
        startSpin(Mask);
        framesUntil([&] { return machine().m_FreeSpinMode != 0; });
        if (beneathAPopup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        std::vector<int> seen(std::size(moments), -1);
        for (int frame = 0; frame <= 540; ++frame) {
            for (std::size_t moment = 0; moment < seen.size(); ++moment) {
                if (seen[moment] < 0 && moments[moment].second()) seen[moment] = frame;
            }
            step();
        }
        const int flips = beneathAPopup ? -1 : 468;
        EXPECT_THAT(seen, testing::ElementsAre(96, 186, 216, 366, 444, 456, flips)) << beneathAPopup;
        if (beneathAPopup) {
            ui::popupManager().RemoveAllPopup();
            step();
            EXPECT_EQ(machine().m_FreeSpinLeft, kBonusRounds - 1);
        }
        for (int reel = 0; reel < kReels; ++reel) machine().m_Window[reel] = {Empty, Empty, Empty};
        playOut();
    }
    expectBooksAgree();
}

// In frames from the quake: the symbols fall 700 points in 0.7 s from 0.5 s on; the entrance falls in from
// 1232 to 232 in 1 s, rests 1.5 s and falls out to -368 in 0.5 s; the cave's light then fades in over 0.5 s
// and grows from 0.607 to its full size over 0.5 s more.
TEST_F(Zedodedi, TheSymbolsFallAndTheCaveOpensAtTheirPace) {
    forceStops(kThreeScatters);
    machine().m_IsAuto = false;
    startSpin(Mask);
    framesUntil([&] { return machine().m_Quaker->isPlaying(); });
    const engine::Ref<CSlotIcon> symbol = machine().IconAt({0, 0});
    ASSERT_TRUE(symbol);
    const engine::Vec2 rest = symbol->position();
    const engine::Vec2 fallen = rest - engine::Vec2{0, 700};
    const auto entranceAt = [&](float y) {
        const engine::Sprite* entrance = machine().m_CaveEntrance;
        return entrance && entrance->isVisible() && entrance->position() == engine::Vec2{389, y};
    };
    const auto light = [&] {
        const engine::Sprite* picture = machine().m_CaveLight;
        return picture && picture->isVisible() ? picture : nullptr;
    };
    const std::pair<const char*, std::function<bool()>> moments[]{
        {"falling", [&] { return symbol->position().y < rest.y - CClipQuaker::kReach; }},
        {"fallen", [&] { return symbol->position() == fallen; }},
        {"entrance", [&] { return entranceAt(1232); }},
        {"entrance rests", [&] { return entranceAt(232); }},
        {"entrance leaves", [&] { return machine().m_CaveEntrance->position().y < 232; }},
        {"entrance out", [&] { return entranceAt(-368); }},
        {"light", [&] { return light() && light()->opacity() == 0; }},
        {"light lit", [&] { return light() && light()->opacity() == 255 && light()->scale() == 0.607f; }},
        {"light grown", [&] { return light() && light()->scale() == 1; }},
    };
    std::vector<int> seen(std::size(moments), -1);
    for (int frame = 0; frame <= 360; ++frame) {
        for (std::size_t moment = 0; moment < seen.size(); ++moment) {
            if (seen[moment] < 0 && moments[moment].second()) seen[moment] = frame;
        }
        step();
    }
    EXPECT_THAT(seen, testing::ElementsAre(31, 72, 90, 150, 241, 270, 270, 300, 330));
    for (int reel = 0; reel < kReels; ++reel) machine().m_Window[reel] = {Empty, Empty, Empty};
    playOut();
}

TEST_F(Zedodedi, AQuakeShakesEachSpriteWithinItsWindowAndPutsItBack) {
    CClipQuaker& quaker = *machine().m_Quaker;
    std::vector<engine::Ref<engine::Sprite>> sprites;
    quaker.initialize();
    for (int i = 0; i < CClipQuaker::kMostClips; ++i) {
        sprites.push_back(engine::Sprite::create());
        sprites.back()->setPosition({100.0f + i, 200});
        quaker.addClip(sprites.back().get(), 100 + i, 200, i == 0 ? 0.2f : 0, 0.3f);
    }
    EXPECT_EQ(quaker.addClip(sprites[0].get(), 0, 0, 0, 1), -1);  // the list is full
    quaker.playQuake();
    bool lateMoved = false;
    for (int frame = 0; frame < 11; ++frame) {  // before 0.2 s have passed
        wait(1.0f / 60);
        lateMoved |= sprites[0]->position() != engine::Vec2{100, 200};
        for (int i = 1; i < CClipQuaker::kMostClips; ++i) {
            const engine::Vec2 at = sprites[i]->position();
            EXPECT_GE(at.x, 100.0f + i - 2);
            EXPECT_LE(at.x, 100.0f + i + 1);
            EXPECT_GE(at.y, 198);
            EXPECT_LE(at.y, 201);
        }
    }
    EXPECT_FALSE(lateMoved);
    wait(0.15f);
    for (int i = 1; i < CClipQuaker::kMostClips; ++i)
        EXPECT_EQ(sprites[i]->position(), (engine::Vec2{100.0f + i, 200}));
    EXPECT_TRUE(quaker.isPlaying());
    wait(0.4f);
    EXPECT_EQ(sprites[0]->position(), (engine::Vec2{100, 200}));
    EXPECT_FALSE(quaker.isPlaying());
    EXPECT_FALSE(quaker.isScheduled(&CClipQuaker::nextQuake));
}

TEST_F(Zedodedi, ThePayTableNamesTheJackpotAndPricesItsSymbols) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_THAT(pages[0], testing::Contains("5 - 43,200"));  // 180 line bets of 240
    // The cave's page prices the treasure tile; the last page's eight symbols end with the diary.
    EXPECT_THAT(pages[1], testing::IsSupersetOf({"5 - 6,960", "4 - 1,920", "3 - 720"}));
    EXPECT_THAT(pages[2], testing::Contains("5 - 24K"));
    EXPECT_EQ(std::ranges::count(pages[2], "5 - 2,400"), 2);  // the whip and the diary
}

// The line bet reads light on the dark console, the total bet and the jackpot black on their plates.
TEST_F(Zedodedi, TheBetTextsReadInTheirOwnColours) {
    EXPECT_EQ(machine().m_LineBetText->label()->color(), (engine::Color{225, 225, 225}));
    for (const CVMText* text : {machine().m_JackpotText, machine().m_TotalBetText})
        EXPECT_EQ(text->label()->color(), engine::kBlack);
    screenshot("zedodedirozaro-console");
}

// A window ends on the very tick at which its time has passed, however long the program has run: 0.3 s from
// the start, and 0.2 s plus 0.3 s for one that opens late; a popup does not hold it.
TEST_F(Zedodedi, AQuakesWindowEndsOnTheTickAtWhichItsTimeHasPassed) {
    CClipQuaker& quaker = *machine().m_Quaker;
    const engine::Ref<engine::Sprite> sprite = engine::Sprite::create();
    for (const auto& [delay, ticks] : {std::pair{0.0f, 18}, std::pair{0.2f, 30}}) {
        for (int start = 0; start < 24; ++start) {
            if (start == 1) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
            if (start == 2) ui::popupManager().RemoveAllPopup();
            wait(static_cast<float>(start) * 0.037f);  // a program clock further on each time
            quaker.initialize();
            quaker.addClip(sprite.get(), 100, 200, delay, 0.3f);
            quaker.playQuake();
            for (int tick = 1; tick < ticks; ++tick) wait(1.0f / 60);
            EXPECT_TRUE(quaker.isPlaying()) << "delay " << delay << ", start " << start;
            wait(1.0f / 60);
            EXPECT_FALSE(quaker.isPlaying()) << "delay " << delay << ", start " << start;
            EXPECT_EQ(sprite->position(), (engine::Vec2{100, 200}));
        }
    }
}

// The bonus is over for the bar only as the normal layout returns: the cave goes 2.8 s after the
// congratulations come, the normal layout 1.3 s later, and normal play 0.2 s after that.
// The last round's score hands over 0.5 s after it without a win, 1.5 s with one, and 0.5 s more for the
// bonus's auto-play; the end then waits 1 s, or 1.5 s after a win, before the quake. Auto-play comes back as
// the player had it.
TEST_F(Zedodedi, TheCavesEndWaitsLongerAfterAWinningLastRound) {
    const struct {
        bool lastRoundWins;
        bool autoPlay;
        int framesToQuake;
    } cases[]{{false, true, 120}, {true, false, 210}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastRoundWins);
        traces.clear();
        forceStops(kThreeScatters);
        machine().m_IsAuto = c.autoPlay;
        startSpin(Mask);
        framesUntil([&] { return machine().m_FreeSpinMode != 0; });
        EXPECT_FALSE(machine().m_IsAuto);
        for (int round = 0; round < kBonusRounds; ++round) {
            framesUntil([&] { return machine().m_FreeSpinLeft == kBonusRounds - 1 - round; });
            const bool wins = c.lastRoundWins && round == kBonusRounds - 1;
            for (int reel = 0; reel < kReels; ++reel)
                machine().m_Window[reel] = {wins ? Treasure : Empty, Empty, Empty};
            if (round < kBonusRounds - 1) framesUntil([&] { return machine().m_Quaker->isPlaying(); });
        }
        framesUntil([&] { return traces.size() == 1 + kBonusRounds; });
        EXPECT_EQ(traces.back().lineWin > 0, c.lastRoundWins);
        EXPECT_EQ(framesUntil([&] { return machine().m_Quaker->isPlaying(); }), c.framesToQuake);
        framesUntil([&] { return !machine().m_FreeSpinMode; });
        EXPECT_EQ(machine().m_IsAuto, c.autoPlay);
        machine().m_IsAuto = false;
        playOut();
    }
    expectBooksAgree();
}

TEST_F(Zedodedi, TheBonusEndsForTheBarWithTheNormalLayout) {
    forceStops(kThreeScatters);
    startSpin(Mask);
    framesUntil([&] { return machine().m_FreeSpinMode != 0; });
    for (int round = 0; round < kBonusRounds; ++round) {
        framesUntil([&] { return machine().m_FreeSpinLeft == kBonusRounds - 1 - round; });
        for (int reel = 0; reel < kReels; ++reel) machine().m_Window[reel] = {Empty, Empty, Empty};
        framesUntil([&] { return machine().m_Quaker->isPlaying(); });
    }
    EXPECT_EQ(framesUntil([&] { return machine().m_Congratulations->isVisible(); }), 156);
    const auto overForTheBar = [&] { return !machine().m_IsBonusMode; };
    EXPECT_FALSE(overForTheBar());
    EXPECT_EQ(framesUntil([&] { return !machine().m_DarkCave || !machine().m_DarkCave->isVisible(); }), 168);
    EXPECT_FALSE(overForTheBar());
    EXPECT_EQ(framesUntil(overForTheBar), 78);
    EXPECT_FALSE(machine().m_Congratulations->isVisible());
    EXPECT_TRUE(machine().m_SpinButton->isVisible());
    EXPECT_EQ(framesUntil([&] { return !machine().IsBusy(); }), 12);
    playOut();
    expectBooksAgree();
}

// The spin ends and is scored in the first step in which no reel moves on, a step after the last reel's
// last move, with its bounce not yet over; the fifth reel's scatter still shines.
TEST_F(Zedodedi, TheSpinIsScoredInTheFirstStepInWhichNoReelMovesOn) {
    forceStops(kThreeScatters);
    startSpin(Mask);
    EXPECT_EQ(framesFromLastMoveToScore(), slot::ReelMotion::kUsualFramesPerStep);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    playOut();
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(soundFrames(finished.front(), "scatter.mp3").size(), 3u);
}

// The console's places: the bet texts and the jackpot's by their own points, the bet's touch area 80 in, the
// pay table's button a point right of the middle on the console's lower edge, AUTO at 650, 8, and the
// free-spin counter at 800, 45 with its caption at its point inside it.
TEST_F(Zedodedi, TheConsolesControlsStandAtTheirPoints) {
    test::expectPlaced({{"line bet", machine().m_LineBetText->position(), {143, 18}},
                        {"total bet", machine().m_TotalBetText->position(), {260, 21}},
                        {"jackpot", machine().m_JackpotText->position(), {slot::kScreen.width / 2, 48}}});
    EXPECT_EQ(test::cornerOf(*machine().m_BetTouchArea), (engine::Vec2{80, 0}));
    const engine::Rect payTable = machine().m_PayTableButton->worldBoundingBox();
    EXPECT_FLOAT_EQ(payTable.center().x, slot::kScreen.width / 2 + 1);
    EXPECT_EQ(payTable.y, 0);
    EXPECT_EQ(test::cornerOf(*machine().m_AutoButton), (engine::Vec2{650, 8}));
    // The reels' back and their frame are whole-screen pictures, the frame a point lower; the bet list's
    // first entry stands on 166, 165.
    EXPECT_EQ(test::cornerOf(*machine().m_BgBack), (engine::Vec2{0, 0}));
    EXPECT_EQ(test::cornerOf(*machine().m_BgFront), (engine::Vec2{0, -1}));
    EXPECT_EQ(test::cornerOf(*machine().m_BgMenu), (engine::Vec2{0, 0}));
    machine().ShowBetList(true);
    EXPECT_EQ(machine().m_BetList->Item(0)->worldBoundingBox().center(), (engine::Vec2{166, 165}));
    screenshot("zedodedirozaro-bet-list");
    machine().ShowBetList(false);

    screenshot("zedodedirozaro-console-buttons");
    CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
    panel.setVisible(true);
    panel.SetFreeSpin(8);
    EXPECT_EQ(panel.m_Background->worldBoundingBox().center(), (engine::Vec2{800, 45}));
    EXPECT_EQ(panel.m_Caption->position(), (engine::Vec2{170, 35}));
    machine().m_AutoButton->setVisible(false);
    machine().m_SpinButton->setVisible(false);
    machine().OnClickBet();
    screenshot("zedodedirozaro-console");
}

}  // namespace
}  // namespace zedodedirozaro
