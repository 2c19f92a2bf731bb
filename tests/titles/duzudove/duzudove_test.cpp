#include <gmock/gmock.h>

#include <numeric>

#include "core/free_spins.h"
#include "core/random.h"
#include "engine/audio.h"
#include "hud/game_top.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "titles/duzudove/machine.h"
#include "ui/popup_manager.h"

namespace duzudove {
namespace {

using testing::Contains;

// The strips as the game's tables print them, each reel from position 0; a window's row k shows stop + k.
constexpr const char* kPrintedBase =
    "7, 6, 11, 1, 11, 100, 8, 7, 6, 4, 7, 6, 4, 100, 11, 3, 10, 9, 8, 3, 10, 9, 2, 6, 5, 10, 2, 5, 11, 4, 3, "
    "5, 9, 8, 5, 4, 3, 7, 2, 8\n"
    "6, 9, 10, 1, 11, 3, 100, 4, 7, 11, 10, 9, 8, 100, 7, 6, 8, 7, 9, 8, 100, 3, 5, 4, 11, 8, 4, 3, 6, 5, "
    "10, "
    "6, 11, 3, 5, 7, 10, 9, 5, 4\n"
    "7, 4, 5, 1, 9, 8, 10, 3, 2, 5, 6, 10, 9, 2, 7, 11, 100, 6, 2, 9, 10, 6, 100, 7, 9, 6, 5, 4, 3, 11, 8, "
    "4, "
    "3, 5, 10, 7, 4, 3, 8, 11\n"
    "10, 11, 3, 1, 7, 200, 5, 3, 6, 11, 10, 9, 100, 9, 8, 6, 100, 8, 4, 3, 8, 7, 9, 7, 5, 4, 7, 11, 6, 10, "
    "4, "
    "3, 8, 5, 10, 6, 11, 5, 9, 4\n"
    "3, 10, 7, 1, 3, 5, 100, 6, 9, 4, 2, 4, 3, 10, 8, 7, 11, 100, 9, 8, 7, 6, 5, 11, 6, 1, 9, 8, 11, 5, 8, "
    "10, "
    "9, 11, 5, 4, 2, 1, 100, 6\n";
constexpr const char* kPrintedLevel2 =
    "7, 6, 11, 1, 11, 100, 8, 2, 6, 4, 7, 6, 2, 100, 11, 3, 10, 9, 8, 3, 10, 9, 2, 6, 5, 10, 4, 5, 11, 4, 3, "
    "5, 9, 8, 5, 4, 3, 7, 2, 8\n"
    "6, 9, 10, 1, 4, 3, 100, 11, 7, 11, 10, 9, 8, 100, 7, 6, 8, 7, 9, 8, 100, 3, 5, 4, 11, 8, 4, 3, 6, 5, "
    "10, "
    "6, 11, 3, 5, 7, 10, 9, 5, 4\n"
    "7, 4, 5, 1, 9, 8, 10, 3, 2, 5, 6, 10, 9, 2, 100, 11, 7, 6, 2, 9, 10, 6, 100, 7, 9, 2, 5, 4, 3, 11, 8, "
    "4, "
    "3, 5, 10, 7, 4, 3, 8, 11\n"
    "10, 11, 3, 1, 7, 200, 5, 3, 100, 11, 10, 9, 6, 9, 8, 6, 5, 8, 4, 3, 8, 7, 9, 7, 5, 4, 7, 11, 6, 10, 4, "
    "3, "
    "8, 100, 10, 6, 11, 5, 9, 4\n"
    "3, 10, 7, 1, 3, 5, 4, 6, 9, 4, 2, 4, 3, 10, 8, 7, 11, 10, 20, 8, 7, 100, 5, 2, 6, 1, 9, 8, 11, 5, 8, 2, "
    "9, 11, 5, 4, 3, 1, 100, 6\n";
constexpr const char* kPrintedLevel4 =
    "7, 6, 11, 1, 11, 100, 8, 5, 6, 4, 7, 6, 3, 100, 11, 3, 10, 9, 8, 3, 10, 9, 4, 6, 5, 10, 7, 5, 11, 4, 3, "
    "5, 9, 8, 5, 4, 3, 7, 9, 8\n"
    "6, 9, 10, 1, 4, 3, 100, 11, 7, 11, 10, 9, 8, 100, 7, 6, 8, 7, 9, 8, 100, 3, 5, 4, 11, 8, 4, 3, 6, 5, "
    "10, "
    "6, 11, 3, 5, 7, 10, 9, 5, 4\n"
    "7, 4, 5, 1, 9, 8, 10, 3, 11, 5, 6, 10, 9, 6, 100, 11, 7, 6, 8, 9, 10, 6, 100, 7, 9, 6, 5, 4, 3, 11, 8, "
    "4, "
    "3, 5, 10, 7, 4, 3, 8, 11\n"
    "10, 11, 3, 1, 7, 200, 5, 3, 100, 11, 10, 9, 6, 9, 8, 6, 5, 8, 4, 3, 8, 7, 9, 7, 5, 4, 7, 11, 6, 10, 4, "
    "3, "
    "8, 100, 10, 6, 11, 5, 9, 4\n"
    "3, 10, 7, 1, 3, 5, 4, 6, 9, 4, 11, 4, 3, 10, 8, 7, 11, 10, 20, 8, 7, 100, 5, 10, 6, 1, 9, 8, 11, 5, 8, "
    "7, "
    "9, 11, 5, 4, 9, 1, 100, 6\n";
constexpr const char* kPrintedDisplay =
    "9, 6, 2, 1, 11, 10, 7, 5, 4, 7, 9, 8, 4, 10, 9, 8, 100, 10, 9, 11, 6, 7, 5, 6, 4, 11, 10, 2, 8, 6, 5, "
    "4, "
    "100, 11, 5, 9, 7, 100, 2, 10\n"
    "100, 7, 4, 1, 5, 10, 8, 5, 11, 6, 1, 9, 10, 7, 2, 11, 100, 9, 4, 2, 10, 11, 9, 10, 4, 6, 5, 100, 7, 6, "
    "11, "
    "7, 5, 4, 9, 8, 5, 2, 10, 4\n"
    "100, 8, 2, 3, 10, 4, 6, 100, 10, 8, 2, 9, 5, 11, 2, 10, 9, 11, 9, 8, 7, 7, 5, 4, 7, 6, 5, 8, 100, 5, 4, "
    "2, "
    "6, 5, 4, 11, 7, 6, 11, 9\n"
    "100, 200, 5, 1, 5, 4, 6, 8, 4, 4, 11, 7, 6, 9, 5, 7, 8, 10, 6, 11, 8, 5, 2, 1, 7, 6, 10, 100, 11, 9, 8, "
    "7, "
    "2, 100, 9, 8, 5, 10, 11, 100\n"
    "11, 10, 2, 1, 9, 8, 11, 10, 5, 4, 8, 7, 6, 2, 11, 4, 100, 8, 7, 100, 2, 11, 8, 10, 9, 11, 10, 9, 6, 5, "
    "6, "
    "4, 6, 9, 8, 7, 5, 10, 2, 4\n";

TEST(DuzudOveRules, TheStripsAreThePrintedOnesInPlayOrder) {
    const std::pair<const char*, const Table*> sets[]{{kPrintedBase, &kBaseStrips},
                                                      {kPrintedLevel2, &kLevel2Strips},
                                                      {kPrintedLevel4, &kLevel4Strips},
                                                      {kPrintedDisplay, &kDisplayStrips}};
    for (const auto& [printed, table] : sets)
        EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(*table), kRows, printed), testing::IsEmpty());
    // Scatters on reels 1, 3 and 5 and none at x4; the seed on reel 4; free-spin symbols on reel 5 of the
    // free spins only.
    for (int reel = 0; reel < kReels; ++reel) {
        const bool scatterReel = reel % 2 == 0;
        EXPECT_EQ(std::ranges::count(kBaseStrips[reel], Scatter) > 0, scatterReel) << reel;
        EXPECT_EQ(std::ranges::count(kLevel2Strips[reel], Scatter) > 0, scatterReel) << reel;
        EXPECT_EQ(std::ranges::count(kLevel4Strips[reel], Scatter), 0);
        for (const Table* table : {&kBaseStrips, &kLevel2Strips, &kLevel4Strips})
            EXPECT_EQ(std::ranges::count((*table)[reel], JWildX2), reel == kJWildReel ? 1 : 0);
        EXPECT_EQ(std::ranges::count(kBaseStrips[reel], FreeSpinSymbol), 0);
        EXPECT_EQ(std::ranges::count(kLevel2Strips[reel], FreeSpinSymbol), reel == kFreeSpinReel ? 1 : 0);
    }
}

TEST(DuzudOveRules, TheStripsOfASpinFollowItsGatesAndLevel) {
    const std::pair<StripState, std::array<int, 3>> cases[]{
        // Seed at position 5 of reel 4, free-spin symbol at 18 of reel 5, a top jelly at 15 of reel 1.
        {{}, {CandyTongs, JellyTop, Ace}},
        {{.seed = JWildX3}, {JWildX3, JellyTop, Ace}},
        {{.freeSpins = true, .jellyLevel = 2, .seed = JWildX2}, {JWildX2, 31, Ace}},
        {{.freeSpins = true, .jellyLevel = 2, .freeSpinSymbolShows = true}, {CandyTongs, 31, FreeSpinSymbol}},
        {{.freeSpins = true, .jellyLevel = 4, .freeSpinSymbolShows = true}, {CandyTongs, 32, FreeSpinSymbol}},
    };
    for (const auto& [state, expected] : cases) {
        const Table strips = stripsFor(state);
        EXPECT_EQ((std::array{strips[kJWildReel][5], strips[0][15], strips[kFreeSpinReel][18]}), expected);
    }
    const FreeSpinGates gates{{0, 1, 0}};
    EXPECT_TRUE(gates.opensFor(0));
    EXPECT_FALSE(gates.opensFor(1));
    EXPECT_TRUE(gates.opensFor(2));
    EXPECT_FALSE(gates.opensFor(3));
}

TEST(DuzudOveRules, LinesPayTheBetterReadingAndTheMultipliersAddUp) {
    // Symbol, amounts for 5, 4, 3 and 2, as printed.
    const std::array<int, 5> printed[]{
        {1, 180, 54, 18, 1}, {100, 180, 54, 18, 1}, {200, 180, 54, 18, 1}, {300, 180, 54, 18, 1},
        {3, 100, 30, 10, 1}, {31, 100, 30, 10, 1},  {32, 100, 30, 10, 1},  {4, 80, 24, 8, 0},
        {41, 80, 24, 8, 0},  {42, 80, 24, 8, 0},    {5, 70, 21, 7, 0},     {51, 70, 21, 7, 0},
        {52, 70, 21, 7, 0},  {6, 60, 18, 6, 0},     {7, 50, 15, 5, 0},     {8, 40, 12, 4, 0},
        {9, 30, 9, 3, 0},    {10, 20, 6, 2, 0},     {11, 10, 3, 1, 0}};
    for (const auto& row : printed) {
        for (int count = 5; count >= 2; --count) EXPECT_EQ(kPays.pay(row[0], count), row[6 - count]);
    }
    for (const int none : {int{Scatter}, int{FreeSpinSymbol}, 33, 34}) EXPECT_EQ(kPays.pay(none, 5), 0);
    const std::tuple<slot::PayLine, Money, int> cases[]{
        {{Wild, Jackpot, Jackpot, Jackpot, Jackpot}, 180, 1},  // on the wild row, never the jackpot
        {{Wild, Jackpot, Jackpot, Jackpot, Ace}, 54, 1},
        {{Wild, Jackpot, Jackpot, Ace, Ace}, 18, 1},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Ace}, 54, 1},
        {{Wild, Wild, Wild, Wild, Wild}, 180, 1},
        {{Wild, Wild, Wild, Wild, FreeSpinSymbol}, 54, 1},  // the run of wilds beats the free-spin symbol's
        {{31, 31, 31, Ace, King}, 10, 6},
        {{52, Wild, 52, 52, Queen}, 21, 12},
        {{Ace, JWildX3, JWildX3, Ace, King}, 9, 6},
        {{JWildX2, 31, 31, Queen, Queen}, 10, 6},
        {{JWildX2, JWildX2, Scatter, Wild, Wild}, 1, 4},
        {{Scatter, Wild, Wild, Wild, Wild}, 0, 1},
        {{Wild, Scatter, JellyTop, JellyTop, JellyTop}, 0, 1},
        {{JellyTop, JellyTop, Queen, Queen, Queen}, 1, 1},
        {{CandyJar, CandyJar, Queen, Queen, Queen}, 0, 1},
    };
    for (const auto& [line, pay, multiplier] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kLinePays);
        EXPECT_EQ(std::pair(run.pay, run.multiplier), std::pair(pay, multiplier))
            << testing::PrintToString(line);
    }
}

JWildIndex jwild(std::initializer_list<slot::Cell> cells) {
    JWildIndex index;
    for (const slot::Cell cell : cells) index.mark(cell);
    return index;
}

TEST(DuzudOveRules, TheJWildGrowsIntoAnEmptyNeighbourOrGivesUp) {
    // Draws in their order: reel - 1, row, direction.
    const auto scripted = [](std::vector<int> draws) {
        return [draws = std::move(draws), next = std::size_t{0}](int) mutable {
            return next < draws.size() ? draws[next++] : 0;
        };
    };
    JWildIndex index = jwild({{3, 3}});
    // A cell that is not the block's, then up past the window's edge, then down.
    const auto growth = index.increaseJWild(scripted({0, 0, 2, 3, 3, 2, 3, 1}));
    ASSERT_TRUE(growth);
    EXPECT_EQ(growth->to, (slot::Cell{3, 2}));
    EXPECT_EQ(growth->direction, JWildIndex::Direction::Down);
    EXPECT_EQ(index, jwild({{3, 3}, {3, 2}}));

    JWildIndex full;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) full.mark({reel, row});
    }
    int draws = 0;
    EXPECT_FALSE(full.increaseJWild([&](int n) { return ++draws % n; }));
    EXPECT_EQ(draws, 3 * JWildIndex::kGrowthAttempts);
    EXPECT_EQ(full.count(), kReels * kRows);

    slot::Window window = slot::Window::fromRows({{Ace, Ace, Ace, JWildX3, Ace},  //
                                                  {Ace, Ace, Ace, Ace, Ace},
                                                  {Ace, Ace, JWildX3, JWildX3, Ace},
                                                  {Ace, Ace, Ace, Ace, Ace}});
    JWildIndex landed = jwild({{kJWildReel, 1}});
    EXPECT_TRUE(landed.land(window));  // reel 4 only
    EXPECT_EQ(landed, jwild({{kJWildReel, 1}, {kJWildReel, 3}}));
    EXPECT_FALSE(landed.land(window));
}

TEST(DuzudOveRules, APayingLineThroughAnyCellBurstsTheJWild) {
    const slot::Window window = slot::Window::fromRows({{King, Queen, CandyTongs, Ace, Ace},  //
                                                        {JellyTop, JellyTop, CandyShovel, CandyJar, King},
                                                        {Queen, King, JellyMiddle, JWildX2, Queen},
                                                        {CandyJar, Ace, JellyLow, Ace, Queen}});
    const slot::LineWins wins = slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays);
    ASSERT_GT(wins.pay(), 0);
    EXPECT_FALSE(burstsJWild(wins, window, slot::kLines40)) << "only the jellies' pair pays";
    slot::Window through = window;
    through[2][2] = JWildX2;  // behind the pair
    const slot::LineWins withJWild = slot::evaluateLines(through, slot::kLines40, kLineRules, kLinePays);
    EXPECT_TRUE(burstsJWild(withJWild, through, slot::kLines40));
}

class Duzud : public test::Machine<CDuzudOve, title> {
protected:
    // Reels 2 to 4 stand wild at x2: every line pays from its first symbol on.
    void standJWildOnMiddleReels() {
        for (int reel = 1; reel <= 3; ++reel) {
            for (int row = 0; row < kRows; ++row) machine().m_JWildIndex.mark({reel, row});
        }
        machine().m_IsJWildActive = true;
        machine().m_JWildMultiplier = 2;
        forceStops({6, 0, 0, 0, 0});
    }
};

TEST_F(Duzud, OpensOnTheDisplayStripsWithItsMusic) {
    screenshot("duzudove-rest");
    EXPECT_EQ(machine().m_Window, slot::Strips(kDisplayStrips).window({}, kRows));
    EXPECT_EQ(machine().m_LineCount, 40);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/normal_BGM.mp3"));
    // The bet labels are peach.
    for (const CVMText* text : {machine().m_JackpotText, machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_EQ(text->label()->color(), (engine::Color{251, 210, 185}));
}

// A winning symbol of frames loops them at 0.1 s each: the jackpot, the scatter, a jelly and the wild.
TEST_F(Duzud, AWinningSymbolLoopsItsFramesAtATenthOfASecond) {
    for (const int id : {Jackpot, Scatter, JellyTop, Wild}) {
        SCOPED_TRACE(id);
        EXPECT_THAT(framesPerPicture(id), testing::Each(engine::kFramesPerSecond / 10));
    }
}

// The seed at position 5 of reel 4 stands in row 3 at stop 2, where no line pays with these stops.
constexpr slot::Stops kSeedOnTop{0, 0, 0, 2, 0};

// A seed on top of reel 4 in a window where no line pays.
bool seedWithoutWin(const slot::Window& window) {
    return window[kJWildReel][3] >= JWildX2 &&
           slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays).pay() == 0;
}

TEST_F(Duzud, ASeedStaysAsAJWildAndGrowsBeforeEverySpin) {
    for (int spins = 0; spins < 30 && !machine().m_IsJWildActive; ++spins) {
        forceWhere(seedWithoutWin, kRows, false);
        spin();
    }
    ASSERT_TRUE(machine().m_IsJWildActive);
    EXPECT_EQ(featureCount("jwild"), 1);
    EXPECT_EQ(machine().m_JWildIndex, jwild({{kJWildReel, 3}}));
    EXPECT_FALSE(machine().IsControlWinningRate());
    const int multiplier = machine().m_JWildMultiplier;
    ASSERT_NE(machine().JWildSpriteAt({kJWildReel, 3}), nullptr);
    EXPECT_EQ(machine().JWildSpriteAt({kJWildReel, 3})->m_Id, multiplier * 101);
    screenshot("duzudove-jwild");
    // While it stands the top bar is on through the spins too.
    const auto lobby = [&] {
        return dynamic_cast<engine::MenuItem*>(
            machine().m_TopBar->childByTag(CGameTopInterface::kMenuTag)->childByTag(TOPTAG_LOBBY));
    };

    // Grown by one neighbour, held over the running reels; the seed on the strips shows the candy tongs.
    const std::size_t before = traces.size();
    startSpin();
    wait(1.0f);
    EXPECT_TRUE(lobby()->isEnabled());
    screenshot("duzudove-jwild-grown");
    EXPECT_EQ(machine().m_JWildIndex.count(), 2);
    EXPECT_EQ(std::ranges::count(machine().m_ReelArray[kJWildReel], JWildX2), 0);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (!machine().m_JWildIndex[{reel, row}]) continue;
            EXPECT_EQ(machine().m_Window[reel][row], multiplier * 100);
            EXPECT_NE(machine().JWildSpriteAt({reel, row}), nullptr);
        }
    }
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), before + 1);
    const slot::SpinTrace& trace = traces.back();
    const slot::LineWins wins = slot::evaluateLines(trace.window, slot::kLines40, kLineRules, kLinePays);
    EXPECT_EQ(trace.lineWin, wins.total() * machine().m_LineBet);
    EXPECT_EQ(machine().m_IsJWildActive, !burstsJWild(wins, trace.window, slot::kLines40));
}

// A super free-spin event holds every control back, but the top bar stays on while a J-wild stands.
TEST_F(Duzud, TheTopBarStaysOnUnderAJWildThroughAFreeSpinEvent) {
    machine().m_JWildIndex.mark({kJWildReel, 3});
    machine().m_IsJWildActive = true;
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    event.SetSuperFreeSpinInfo(7, title().gameType, static_cast<int>(machine().m_LineBet), 2, 0, 0, "");
    event.SetSuperFreeSpinPlay(true);
    ASSERT_TRUE(machine().IsSuperFreeSpin());
    machine().CheckButtonStatus();
    const auto* lobby = dynamic_cast<engine::MenuItem*>(
        machine().m_TopBar->childByTag(CGameTopInterface::kMenuTag)->childByTag(TOPTAG_LOBBY));
    EXPECT_TRUE(lobby->isEnabled());
    EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    event.InitSuperFreeSpinInfo();
}

// A J-wild holds the bet back: the control shows disabled and a tap on it opens nothing, while the spins, a
// hurried stop and auto-play go on. Once it bursts the bet is free again at rest.
TEST_F(Duzud, AJWildHoldsTheBetBackWhileThePlayGoesOn) {
    machine().m_CanFastSpin = true;  // a tap at rest spins only where the machine knows it is at rest
    for (int spins = 0; spins < 30 && !machine().m_IsJWildActive; ++spins) {
        forceWhere(seedWithoutWin, kRows, false);
        spin();
    }
    ASSERT_TRUE(machine().m_IsJWildActive);
    const Money lineBet = machine().m_LineBet;
    expectBetHeldAtRest();
    screenshot("duzudove-bet-held");

    startSpin();
    step();
    tap(machine().m_SpinButton);
    EXPECT_TRUE(machine().m_IsFastSpin);
    playOut();
    if (machine().m_IsJWildActive) {
        autoPlayPauses(2);
        machine().m_IsAuto = false;
        playOut();
    }
    for (int spins = 0; spins < 30 && machine().m_IsJWildActive; ++spins) {
        EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());
        spin();
    }
    ASSERT_FALSE(machine().m_IsJWildActive);
    EXPECT_EQ(machine().m_LineBet, lineBet);
    EXPECT_TRUE(machine().m_BetTouchArea->isEnabled());
    tap(machine().m_BetTouchArea);
    EXPECT_TRUE(machine().m_BetList->isVisible());
    expectBooksAgree();
}

// The J-wild's step after a spin counts its 31 frames under a popup too; the next spin waits for the close.
TEST_F(Duzud, TheJWildsStepCountsItsFramesUnderAPopup) {
    for (int spins = 0; spins < 30 && !machine().m_IsJWildStepping; ++spins) {
        forceWhere(seedWithoutWin, kRows, false);
        startSpin();
        playUntil([&] { return machine().m_IsJWildStepping || machine().IsAtRest(); });
    }
    ASSERT_TRUE(machine().m_IsJWildStepping);
    underAPopup(0.6f, [&] {
        EXPECT_FALSE(machine().m_IsJWildStepping);
        EXPECT_EQ(machine().m_StepsLeft, 0);
    });
    playOut();
    expectBooksAgree();
}

// The step looks for its moment before the payout display in a frame, so it begins in the frame after it,
// which comes 50 ms (3 frames) after the scoring. Its counter starts at 1 there: at 10 the seed on the reels
// gives way to the J-wild's own pictures, at 31 it is over.
TEST_F(Duzud, TheJWildsStepSwapsItsPicturesAtTenAndEndsAtThirtyOne) {
    int fromScoring = -1;
    for (int spins = 0; spins < 30 && !machine().m_IsJWildStepping; ++spins) {
        const std::size_t scored = traces.size();
        forceWhere(seedWithoutWin, kRows, false);
        startSpin();
        framesUntil([&] { return traces.size() > scored; });
        fromScoring = framesUntil([&] { return machine().m_IsJWildStepping || machine().IsAtRest(); });
    }
    ASSERT_TRUE(machine().m_IsJWildStepping);
    EXPECT_EQ(fromScoring, 3 + 1);
    const auto seedShows = [&] {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = machine().IconAt({kJWildReel, row});
            if (icon && icon->isVisible() && icon->m_Id >= JWildX2) return true;
        }
        return false;
    };
    ASSERT_TRUE(seedShows());
    EXPECT_EQ(framesUntil([&] { return !seedShows(); }), 9);
    EXPECT_EQ(framesUntil([&] { return !machine().m_IsJWildStepping; }), 21);
    playOut();
}

// Nor does a popup from the score hold it back: the step starts and counts its frames beneath one.
TEST_F(Duzud, APopupFromTheScoreHoldsNotTheJWildsStep) {
    for (int spins = 0; spins < 30 && !machine().m_IsJWildStepping; ++spins) {
        const std::size_t scored = traces.size();
        forceWhere(seedWithoutWin, kRows, false);
        startSpin();
        playUntil([&] { return traces.size() > scored; });
        if (!machine().m_IsJWildRequest) {
            playOut();
            continue;
        }
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        EXPECT_LT(framesUntil([&] { return machine().m_IsJWildStepping; }), 60);
        EXPECT_LT(framesUntil([&] { return !machine().m_IsJWildStepping; }), 60);
        EXPECT_TRUE(machine().CheckPopupList());
        ui::popupManager().RemoveAllPopup();
        playOut();
        expectBooksAgree();
        return;
    }
    FAIL() << "no seed landed";
}

TEST_F(Duzud, ASeedThatLandsInAWinBurstsAtOnce) {
    const auto seedInAWin = [](const slot::Window& window) {
        const slot::LineWins wins = slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays);
        return window[kJWildReel][3] >= JWildX2 && burstsJWild(wins, window, slot::kLines40);
    };
    for (int spins = 0; spins < 30 && featureCount("jwild") == 0; ++spins) {
        forceWhere(seedInAWin, kRows, false);
        spin();
    }
    ASSERT_EQ(featureCount("jwild"), 1);
    EXPECT_EQ(featureCount("jwild_burst"), 1);
    EXPECT_FALSE(machine().m_IsJWildActive);
    EXPECT_EQ(machine().m_JWildIndex.count(), 0);
    EXPECT_TRUE(machine().m_Held.empty());
    EXPECT_TRUE(machine().IsControlWinningRate());
}

// While the reels turn, a reel draws nothing in the cells that the J-wild's pictures cover: on each reel, the
// rows of the window and the one above and below it, less those cells.
TEST_F(Duzud, TheTurningReelsDrawNothingBeneathTheJWild) {
    machine().m_JWildIndex.mark({kJWildReel, 1});
    machine().m_IsJWildActive = true;
    startSpin();
    std::array<int, kReels> held{};
    for (const slot::Cell cell : machine().m_Held.cells()) ++held[cell.reel];
    ASSERT_EQ(std::accumulate(held.begin(), held.end(), 0), 2) << "the J-wild grew by one cell";
    std::vector<std::array<int, kReels>> drawn;  // each reel's symbols on show, frame by frame
    for (int frame = 0; frame < 30 && machine().m_SpinState == slot::SpinState::Spinning; ++frame) {
        step();
        std::array<int, kReels> symbols{};
        for (int reel = 0; reel < kReels; ++reel) {
            const float middle = machine().m_Layout.cellInWindow({reel, 0}).x;
            for (const auto& node : machine().m_IconLayer->children()) {
                if (node->isVisible() &&
                    std::abs(node->position().x + node->contentSize().width / 2 - middle) < 1)
                    ++symbols[reel];
            }
        }
        drawn.push_back(symbols);
    }
    ASSERT_EQ(drawn.size(), 30u);
    std::array<int, kReels> expected{};
    for (int reel = 0; reel < kReels; ++reel) expected[reel] = kRows + 2 - held[reel];
    EXPECT_THAT(drawn, testing::Each(expected));
    playOut();
}

TEST_F(Duzud, AWinThroughTheJWildMultipliesAndBurstsIt) {
    standJWildOnMiddleReels();
    startSpin();
    playUntil([&] { return featureCount("jwild_burst") == 1; });
    wait(1.5f);
    screenshot("duzudove-burst");
    playUntil([&] { return featureCount("multiplier") == 1; });
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    const slot::LineWins wins = slot::evaluateLines(traces[0].window, slot::kLines40, kLineRules, kLinePays);
    EXPECT_GE(wins.extra(), 5 * wins.pay());  // at least three cells of x2 on every paying line
    EXPECT_EQ(traces[0].lineWin, wins.total() * machine().m_LineBet);
    EXPECT_EQ(account().won, traces[0].lineWin);
    EXPECT_FALSE(machine().m_IsJWildActive);
    EXPECT_EQ(machine().m_JWildIndex.count(), 0);
    EXPECT_TRUE(machine().m_Held.empty());
    EXPECT_TRUE(machine().IsAtRest());
}

// The grown cell shows 0.8 s after the spin starts, its drop gone, beneath a popup too: 48 frames after the
// frame of a tap that starts it, as after the frame of an auto-play spin's start.
TEST_F(Duzud, TheGrownCellShowsAfterItsDropUnderAPopup) {
    for (const bool byTap : {true, false}) {
        SCOPED_TRACE(byTap);
        machine().m_JWildIndex.clear();
        machine().m_JWildIndex.mark({kJWildReel, 1});
        machine().m_IsJWildActive = true;
        playUntil([&] { return machine().IsAtRest(); });
        if (byTap) {
            tap(machine().m_SpinButton);
        } else {
            machine().m_IsAuto = true;
            framesUntil([&] { return machine().m_JWildIndex.count() == 2; });
            machine().m_IsAuto = false;
        }
        ASSERT_EQ(machine().m_JWildIndex.count(), 2);
        const CSlotIcon* grown = nullptr;
        for (const auto& node : machine().m_FixedLayer->children()) {
            if (!node->isVisible()) grown = dynamic_cast<const CSlotIcon*>(node.get());
        }
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(machine().m_DropLayer->childCount(), 1);
        EXPECT_EQ(framesUntil([&] { return grown->isVisible(); }, true), 48);
        EXPECT_EQ(machine().m_DropLayer->childCount(), 0);
        playOut();
    }
}

// The winning cells of a burst block burst 1.0 s after the display and 0.4 s apart, beneath a popup too,
// and each breaks up a second after its burst.
TEST_F(Duzud, TheBurstsComeOneAfterAnotherUnderAPopup) {
    standJWildOnMiddleReels();
    startSpin();
    framesUntil([&] { return featureCount("jwild_burst") == 1; });
    const std::vector<slot::Cell> cells = machine().m_BurstCells;
    ASSERT_GE(cells.size(), 2u);
    std::vector<int> bursts;
    int frame = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("/jwild_bom.mp3")) bursts.push_back(frame);
    });
    std::vector<int> breaks(cells.size(), -1);
    playUnderAPopup([&] {
        for (frame = 1; frame <= 10 * engine::kFramesPerSecond; ++frame) {
            step();
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const CSlotIcon* icon = machine().JWildSpriteAt(cells[i]);
                if (breaks[i] < 0 && icon && !icon->isVisible()) breaks[i] = frame;
            }
        }
    });
    engine::Audio::instance().setListener({});
    ASSERT_EQ(bursts.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(bursts[i], 60 + 24 * static_cast<int>(i)) << i;
        EXPECT_EQ(breaks[i], 120 + 24 * static_cast<int>(i)) << i;
    }
    playOut();
}

// The multipliers' part starts to count in the 80th frame after the scoring, after that frame's count: its
// first chips move in the next.
TEST_F(Duzud, TheExtraCountsFromTheFrameAfterTheMultipliersStart) {
    standJWildOnMiddleReels();
    CDuzudOve& m = machine();
    startSpin();
    framesUntil([&] { return m.m_MultiplierExtra > 0; });  // the scoring
    EXPECT_EQ(framesUntil([&] { return m.m_CountUp.shown > m.m_LinePay; }), 81);
    playOut();
    expectBooksAgree();
}

// At the counter's top the pumping sounds once for each unit of the x3 J-wild's multiplier: the first in the
// frame the counter swells to its top, each other six frames after the one before.
TEST_F(Duzud, ThePumpSoundsOncePerMultiplierUnitATenthOfASecondApart) {
    standJWildOnMiddleReels();
    machine().m_JWildMultiplier = 3;
    std::vector<int> pumps;
    int frame = 0;
    int peak = -1;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("/multi_money_pumping.mp3")) pumps.push_back(frame);
    });
    startSpin();
    for (; frame < 20 * engine::kFramesPerSecond && !machine().IsAtRest(); ++frame) {
        step();
        if (peak < 0 && machine().m_WinCounter->scale() > 1.39f) peak = frame;
    }
    engine::Audio::instance().setListener({});
    EXPECT_EQ(pumps, (std::vector<int>{peak, peak + 6, peak + 12}));
    expectBooksAgree();
}

TEST_F(Duzud, ASeedCountsAsAHitForTheSteeringAndChangesNothing) {
    machine().m_SeedGate = 0;
    machine().UpdateReelArray();
    const slot::Window shown = machine().m_Window;
    EXPECT_TRUE(machine().CheckIfHitReel(kSeedOnTop));
    EXPECT_EQ(machine().m_Window, shown);
    EXPECT_FALSE(machine().m_IsJWildActive);
    machine().m_SeedGate = 1;
    machine().UpdateReelArray();
    EXPECT_EQ(machine().m_ReelArray.at(kJWildReel, 5), CandyTongs);
}

// Within a second of the reels' stop the spin button takes no tap, even while the spin still shows its
// result: not even its click sounds.
TEST_F(Duzud, ATapWithinASecondOfTheStopIsRefusedSilently) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(Scatter) < kScatterThreshold && window.count(FreeSpinSymbol) == 0 &&
                   window.countOnReel(JWildX2, kJWildReel) + window.countOnReel(JWildX3, kJWildReel) == 0 &&
                   slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays).empty();
        },
        kRows);
    startSpin();
    ASSERT_GT(tapSpinUntilTheSpinEnds(), 0);
    playOut();
    EXPECT_THAT(soundFrames(finished.at(0), "Common_Click.mp3"), testing::IsEmpty());
}

// The last stop time that a spin's payout display set.
class RestProbe : public CDuzudOve {
public:
    using CDuzudOve::CDuzudOve;
    using CSlotBasePumped::m_IsBalancePending;
    using CSlotBasePumped::m_RestUntil;
};

class DuzudRest : public test::Machine<RestProbe, test::probeOf<RestProbe, title>> {};

// A J-wild's win moves the last stop time on at its payout display, by a second and 0.4 s a burst; the spin
// button takes no tap within a second of that, even once the win is in the balance and the count is over:
// not even its click sounds.
TEST_F(DuzudRest, AMultipliedWinRefusesTapsUntilItsLastStopTime) {
    for (int reel = 1; reel <= 3; ++reel) machine().m_JWildIndex.mark({reel, 0});
    machine().m_IsJWildActive = true;
    forceStops({14, 0, 0, 0, 0});
    startSpin();
    framesUntil([&] { return machine().m_CountUp.shown > machine().m_LinePay; });
    framesUntil([&] { return !machine().m_CountUp.running(); });
    ASSERT_EQ(machine().m_BurstCells.size(), 4u);
    ASSERT_FALSE(machine().m_IsBigHitMission);
    ASSERT_FALSE(machine().m_IsBalancePending);
    std::vector<std::int64_t> clicks;  // ms past the last stop time
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("/Common_Click.mp3")) clicks.push_back(slot::nowMs() - machine().m_RestUntil);
    });
    int taps = 0;
    for (; slot::nowMs() - machine().m_RestUntil <= 1'100 && !ui::popupManager().IsExistPopup(); ++taps) {
        tap(machine().m_SpinButton);
        step();
    }
    engine::Audio::instance().setListener({});
    EXPECT_GT(taps, 25);
    ASSERT_FALSE(clicks.empty());
    EXPECT_GT(clicks.front(), 1'000);
    playOut();
}

// Scatters in the bottom row of reels 1, 3 and 5.
constexpr slot::Stops kThreeScatters{22, 0, 8, 0, 10};

// The banner's spins slide off 1.8 s after it shows, a move a frame; the move that takes them past x 700 (the
// 19th) hides them in its own frame, and the counter takes the spins with its sound.
TEST_F(Duzud, TheBannersSpinsGoInTheFrameTheyPassTheEdge) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_Banner != nullptr; });
    engine::Sprite* spins = machine().m_BannerSpins;
    int frame = 0;
    int added = -1;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("/add_spin.mp3")) added = frame;
    });
    int firstMove = -1;
    int hidden = -1;
    for (; frame < 4 * engine::kFramesPerSecond && hidden < 0; ++frame) {
        step();
        if (firstMove < 0 && spins->position().x > 480) firstMove = frame;
        if (!spins->isVisible()) hidden = frame;
    }
    engine::Audio::instance().setListener({});
    EXPECT_EQ(firstMove, 107);
    EXPECT_EQ(hidden, firstMove + 18);
    EXPECT_EQ(added, hidden);
    EXPECT_FLOAT_EQ(spins->position().x, 480 + 19 * 12);
}

// The counter sounds as it takes each free spin off, as it did when it took the banner's spins.
TEST_F(Duzud, TheCounterSoundsAsEachFreeSpinStarts) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_Banner != nullptr; });
    playUntil([&] { return machine().m_BonusSequence == CDuzudOve::Sequence::None; });
    int heard = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("/add_spin.mp3")) ++heard;
    });
    const int left = machine().m_FreeSpinLeft;
    playUntil([&] { return machine().m_FreeSpinLeft < left; });
    engine::Audio::instance().setListener({});
    EXPECT_EQ(heard, 1);
    playOut();
}

// Half a second after the counter takes the banner's spins it swells, and half a second at its top later
// shrinks back, a step a frame each way.
TEST_F(Duzud, TheFreeSpinCounterPumpsAStepAFrame) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_Banner != nullptr; });
    playUntil([&] { return !machine().m_BannerSpins->isVisible(); });
    const engine::Sprite& counter = *machine().m_FreeSpinPanel->m_Background;
    std::vector<float> scales;
    for (int frame = 0; frame < 2 * engine::kFramesPerSecond; ++frame) {
        step();
        if (scales.empty() && counter.scale() == 1) continue;
        scales.push_back(counter.scale());
        if (counter.scale() == 1) break;
    }
    const std::vector<float> swell{1.05f, 1.1f, 1.15f, 1.2f, 1.25f, 1.3f, 1.35f, 1.4f, 1.45f, 1.5f};
    const std::vector<float> shrink{1.35f, 1.2f, 1.05f, 1};
    ASSERT_EQ(scales.size(), swell.size() + 30 + shrink.size());
    for (std::size_t i = 0; i < swell.size(); ++i) EXPECT_NEAR(scales[i], swell[i], 1e-4f) << i;
    for (std::size_t i = 0; i < shrink.size(); ++i)
        EXPECT_NEAR(scales[swell.size() + 30 + i], shrink[i], 1e-4f) << i;
}

TEST_F(Duzud, ThreeScattersGiveSevenFreeSpinsWithJelliesAtTwo) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(machine().m_JellyLevel, 2);
    playUntil([&] { return machine().m_BonusIn2->isVisible(); });
    wait(1.5f);
    screenshot("duzudove-intro");
    playUntil([&] { return machine().m_RevealLayer->childCount() > 0 || machine().m_Banner; });
    wait(0.5f);
    screenshot("duzudove-reveal");
    // The revealed jellies hold their cells until the first free spin moves the reels.
    playUntil([&] { return machine().m_Banner != nullptr; });
    framesUntil([&] { return machine().m_Banner == nullptr; });
    EXPECT_GT(machine().m_RevealLayer->childCount(), 0);
    // The counter of spins left stands in the buttons' place all through them, and swells where it stands
    // as each spin starts.
    const CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
    const auto onScreen = [&] {
        return panel.m_Background->toWorld().apply(engine::Rect{{}, panel.m_Background->contentSize()});
    };
    const engine::Rect resting = onScreen();
    playUntil([&] { return onScreen().width > resting.width * 1.4f; });
    screenshot("duzudove-counter-swells");
    EXPECT_NEAR(onScreen().center().x, resting.center().x, 1);
    EXPECT_NEAR(onScreen().center().y, resting.center().y, 1);
    playUntil([&] { return traces.size() == 2; });
    screenshot("duzudove-free-spin");
    EXPECT_TRUE(machine().m_FreeSpinPanel->isVisibleInTree());
    EXPECT_FALSE(machine().SpinButton()->isVisible());
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/bonus_BGM.mp3"));
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) EXPECT_FALSE(isJelly(traces[1].window[reel][row]));
    }
    playUntil([&] { return machine().m_Congratulations && machine().m_Congratulations->isVisible(); });
    // The banner shows what the free spins won in all.
    wait(1);
    Money series = 0;
    for (const slot::SpinTrace& trace : std::span(traces).subspan(1)) series += trace.lineWin;
    EXPECT_TRUE(showsAmount(series));
    screenshot("duzudove-congratulations");
    // The frame after the congratulations go the reels are redrawn with their jellies; 44 frames on the exit
    // ends.
    framesUntil([&] { return !machine().m_Congratulations->isVisible(); });
    // As the last free spin's win along the bottom row would have left it.
    machine().m_WinCounter->setPositionY(machine().m_WinCounterFoot + machine().m_Layout.pitch().y);
    EXPECT_EQ(framesUntil([&] { return machine().m_FixedLayer->isVisible(); }), 1);
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 44);
    playOut();
    expectBooksAgree();
    // Their total stands at the counter's own place, clear of the reels' middle rows.
    EXPECT_TRUE(showsAmount(series));
    EXPECT_FLOAT_EQ(machine().m_WinCounter->position().y, machine().m_WinCounterFoot);
    const int extra = 5 * featureCount("free_spin_symbol") + kFreeSpinsPerTrigger * featureCount("jelly_x4");
    EXPECT_EQ(traces.size(), 1 + kFreeSpinsPerTrigger + extra);
    Money won = 0;
    for (const slot::SpinTrace& trace : traces) won += trace.lineWin;
    EXPECT_EQ(account().won, won);
    // The base game at rest shows what the free spins won in all.
    ASSERT_GT(won - traces[0].lineWin, 0);
    EXPECT_TRUE(machine().m_WinCounter->isVisibleInTree());
    EXPECT_EQ(machine().m_WinCounter->value(), won - traces[0].lineWin);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(machine().m_JellyLevel, 0);
    EXPECT_EQ(machine().m_FreeSpinSymbolsSoFar, 0);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_EQ(std::ranges::count(machine().m_ReelArray[0], 31), 0);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/normal_BGM.mp3"));
    EXPECT_TRUE(machine().IsAtRest());
}

// A trigger that also wins lines: the highlight comes 2 s after the payout display, 0.05 s after the score,
// and not 2 s after the credit.
TEST_F(Duzud, TheHighlightOfAWinningTriggerCountsFromItsPayoutDisplay) {
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins wins = slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays);
            return window.count(Scatter) == kScatterThreshold && window.count(Jackpot) == 0 &&
                   window.count(JWildX2) + window.count(JWildX3) == 0 && wins.pay() > 0 &&
                   wins.extra() == 0 && wins.pay() < 10 * std::ssize(slot::kLines40);
        },
        kRows);
    startSpin();
    framesUntil([&] { return machine().m_IsFreeSpinTrigger; });
    // The free spins begin at the payout display, 0.05 s after the score, before the win is credited: the
    // buttons go and the counter of spins left stands in their place until the highlight.
    const int entered = framesUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(entered, 3);
    EXPECT_FALSE(isCredited());
    EXPECT_FALSE(machine().SpinButton()->isVisible());
    EXPECT_TRUE(machine().m_FreeSpinPanel->isVisible());
    const int highlight = framesUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"); });
    EXPECT_NEAR(entered + highlight, 3 + 2 * engine::kFramesPerSecond, 2);
    EXPECT_TRUE(isCredited());
    EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
    playOut();
}

// A trigger whose jellies multiply its win: the free spins' entry counts from the payout display all the
// same, so that the highlight comes 2 s after it once the count has ended, not 2 s after the count.
TEST_F(Duzud, TheHighlightOfAMultipliedTriggerCountsFromItsPayoutDisplay) {
    forceStops(kThreeScatters);
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins wins = slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays);
            return window.count(Scatter) == kScatterThreshold && window.count(Jackpot) == 0 &&
                   window.count(FreeSpinSymbol) == 0 && window.count(JWildX2) + window.count(JWildX3) == 0 &&
                   wins.extra() > 0 && wins.total() < 5 * std::ssize(slot::kLines40);
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_JellyLevel == kTopJellyLevel; });  // the payout display
    int frames = framesUntil([&] { return machine().m_CountUp.running(); });
    frames += framesUntil([&] { return !machine().m_CountUp.running(); });
    ASSERT_LT(frames, 2 * engine::kFramesPerSecond);
    ASSERT_TRUE(machine().m_WinCounter->isVisible());
    frames += framesUntil([&] { return !machine().m_WinCounter->isVisible(); });  // the highlight hides it
    EXPECT_EQ(frames, 2 * engine::kFramesPerSecond + 1);
    playOut();
}

// The way out after a last free spin with a multipliers' part waits for the count and the second past the
// payout display's rest, not for the counter's pulse to shrink back.
TEST_F(Duzud, TheExitAfterAMultipliedLastSpinWaitsNotForTheCountersPulse) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_BonusSequence == CDuzudOve::Sequence::Entry; });
    machine().m_FreeSpinLeft = 1;
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins wins = slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays);
            return window.count(Scatter) + window.count(FreeSpinSymbol) + window.count(Jackpot) +
                           window.count(JWildX2) + window.count(JWildX3) ==
                       0 &&
                   wins.extra() > 0 && wins.total() < 5 * std::ssize(slot::kLines40);
        },
        kRows);
    const std::size_t scored = traces.size() + 1;
    playUntil([&] { return traces.size() == scored; });
    ASSERT_EQ(machine().m_FreeSpinLeft, 0);
    const int exit =
        framesUntil([&] { return machine().m_Congratulations && machine().m_Congratulations->isVisible(); });
    EXPECT_FALSE(machine().m_CountUp.running());
    EXPECT_FALSE(machine().m_IsMultiHitFinished) << "the pulse is still on";
    // Its rest ends 2 s past the payout display, 0.05 s after the score.
    EXPECT_NEAR(exit, 3 + 2 * engine::kFramesPerSecond, 2);
    playOut();
}

// The entry and the exit take one state a frame and go on under a popup once under way: the highlight's
// 100 frames, two states to the intro, its 300 frames, the reveal's 175 (or one state without a jelly), the
// banner's 3.4 s; the exit's congratulations a frame after its wait and 200 frames before they go.
TEST_F(Duzud, TheFreeSpinsEntryAndExitCountTheirFramesUnderAPopup) {
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"); });  // the highlight
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusIn2->isVisible(); }), 102);
    const int toBanner = framesUntil([&] { return machine().m_Banner != nullptr; });
    EXPECT_EQ(toBanner, machine().m_RevealLayer->childCount() > 0 ? 301 + 175 : 302);
    EXPECT_EQ(framesUntil([&] { return machine().m_Banner == nullptr; }), 204);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusSequence == CDuzudOve::Sequence::None; }), 1);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();

    playUntil([&] { return machine().m_BonusSequence == CDuzudOve::Sequence::Exit; });
    const std::int64_t lastStop = machine().m_LastStopTime;
    framesUntil([&] { return machine().m_LastStopTime != lastStop; });  // its wait is over
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(
        framesUntil([&] { return machine().m_Congratulations && machine().m_Congratulations->isVisible(); }),
        1);
    EXPECT_EQ(framesUntil([&] { return !machine().m_Congratulations->isVisible(); }), 200);
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 45);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// Nor does a popup from the score hold the ways in and out: the intro comes as long after the trigger's
// score, and the congratulations as long after the last free spin's, beneath one as without.
TEST_F(Duzud, APopupFromTheScoreHoldsNotTheFreeSpinsWayInOrOut) {
    constexpr std::int64_t kSeed = 3;
    std::vector<std::array<int, 2>> times;
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        leave();
        enter(title());
        core::random().seed(kSeed);  // the same free spins in both
        forceStops(kThreeScatters);
        const std::size_t trigger = traces.size();
        startSpin();
        playUntil([&] { return traces.size() > trigger; });
        std::array<int, 2> at{};
        at[0] = framesUntil([&] { return machine().m_BonusIn2->isVisible(); }, popup);
        playUntil([&] {
            return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0 &&
                   machine().m_SpinState == slot::SpinState::Spinning;
        });
        const std::size_t scored = traces.size();
        playUntil([&] { return traces.size() > scored; });
        at[1] = framesUntil(
            [&] { return machine().m_Congratulations && machine().m_Congratulations->isVisible(); }, popup);
        EXPECT_LT(at[0], kFramesAtMost);
        EXPECT_LT(at[1], kFramesAtMost);
        times.push_back(at);
        playOut();
    }
    EXPECT_EQ(times[0], times[1]);
}

// A big win still to show or to close holds the way into the free spins and the way out of them, however
// long their own waits have run.
TEST_F(Duzud, TheFreeSpinsEntryAndExitWaitForAPendingBigWin) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_BonusSequence == CDuzudOve::Sequence::Entry; });
    machine().m_IsBigHitMission = true;  // as a big win made by the count sets it until its popup closes
    for (int frame = 0; frame < 300; ++frame) step();
    EXPECT_THAT(core::sound().GetBGMPath(), testing::Not(testing::EndsWith("/bonus_BGM.mp3")));
    machine().OnBigWinClose();
    playUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"); });

    playUntil([&] { return machine().m_BonusSequence == CDuzudOve::Sequence::Exit; });
    machine().m_IsBigHitMission = true;
    for (int frame = 0; frame < 300; ++frame) step();
    EXPECT_FALSE(machine().m_Congratulations && machine().m_Congratulations->isVisible());
    machine().OnBigWinClose();
    playUntil([&] { return machine().m_Congratulations && machine().m_Congratulations->isVisible(); });
    playOut();
    expectBooksAgree();
}

// Under auto-play the first free spin starts as the banner goes, and the base game goes on its rest after
// the last stop time that the free spins' end set, a frame after the congratulations.
TEST_F(Duzud, AutoPlayGoesOnAsTheFreeSpinsEntryAndExitEnd) {
    forceStops(kThreeScatters);
    tap(machine().m_AutoButton);
    playUntil([&] { return machine().m_Banner != nullptr; });
    framesUntil([&] { return machine().m_Banner == nullptr; });
    EXPECT_LE(framesUntil([&] { return machine().m_StepsLeft > 0; }), 2);
    playUntil([&] { return machine().m_Congratulations && machine().m_Congratulations->isVisible(); });
    framesUntil([&] { return !machine().m_Congratulations->isVisible(); });
    const int rest = std::max(machine().m_AutoDelay, 1000);  // and a second from the last stop time
    EXPECT_NEAR(framesUntil([&] { return machine().m_StepsLeft > 0; }),
                1 + rest * engine::kFramesPerSecond / 1000, 3);
    EXPECT_FALSE(machine().m_FreeSpinMode);
}

TEST_F(Duzud, ASecondTriggerAddsSevenSpinsWithJelliesAtFour) {
    forceStops(kThreeScatters);
    forceWhere([](const slot::Window& window) { return window.count(Scatter) >= kScatterThreshold; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_JellyLevel == kTopJellyLevel; });
    EXPECT_EQ(traces.size(), 2);
    EXPECT_EQ(machine().m_FreeSpinLeft, 2 * kFreeSpinsPerTrigger - 1);
    playUntil([&] { return machine().m_BonusIn4->isVisible(); });
    wait(1.5f);
    screenshot("duzudove-intro-x4");
    playUntil([&] { return traces.size() == 3; });
    // The strips of level 4: no scatter, and the jellies at x4.
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(std::ranges::count(machine().m_ReelArray[reel], Scatter), 0);
        for (const int jelly : {int{JellyTop}, 31})
            EXPECT_EQ(std::ranges::count(machine().m_ReelArray[reel], jelly), 0);
    }
    EXPECT_GT(std::ranges::count(machine().m_ReelArray[0], 32), 0);
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jelly_x4"), 1);
    const int extra = kFreeSpinsPerSymbol * featureCount("free_spin_symbol");
    EXPECT_EQ(traces.size(), 1 + 2 * kFreeSpinsPerTrigger + extra);
    Money won = 0;
    for (const slot::SpinTrace& trace : traces) won += trace.lineWin;
    EXPECT_EQ(account().won, won);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(machine().m_JellyLevel, 0);
    EXPECT_TRUE(machine().IsAtRest());
}

TEST_F(Duzud, AFreeSpinSymbolAddsFiveSpinsAndKeepsTheLevel) {
    forceStops(kThreeScatters);
    for (int spin = 0; spin < kFreeSpinsPerTrigger; ++spin)
        forceWhere([](const slot::Window& window) { return window.countOnReel(FreeSpinSymbol, 4) > 0; },
                   kRows, false);
    startSpin();
    playUntil([&] {
        return featureCount("free_spin_symbol") == 1 || (traces.size() > 1 && !machine().m_FreeSpinMode);
    });
    ASSERT_EQ(featureCount("free_spin_symbol"), 1);
    EXPECT_EQ(machine().m_JellyLevel, 2);
    playUntil([&] { return machine().m_Banner != nullptr; });
    wait(0.5f);
    screenshot("duzudove-extra-spins");
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
    const int extra = 5 * featureCount("free_spin_symbol") + kFreeSpinsPerTrigger * featureCount("jelly_x4");
    EXPECT_EQ(traces.size(), 1 + kFreeSpinsPerTrigger + extra);
    EXPECT_LE(featureCount("free_spin_symbol"), 3);
}

// A free-spin symbol on its own plays over reels that keep their colour: nothing on that way in would bring
// them back before the next spin.
TEST_F(Duzud, AFreeSpinSymbolOnItsOwnLeavesTheReelsInColour) {
    forceStops(kThreeScatters);
    for (int spin = 0; spin < kFreeSpinsPerTrigger; ++spin) {
        forceWhere(
            [](const slot::Window& window) {
                return window.countOnReel(FreeSpinSymbol, kFreeSpinReel) > 0 && window.count(Scatter) == 0 &&
                       window.count(JWildX2) + window.count(JWildX3) == 0 &&
                       slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays).pay() == 0;
            },
            kRows, false);
    }
    startSpin();
    playUntil([&] {
        return featureCount("free_spin_symbol") == 1 || (traces.size() > 1 && !machine().m_FreeSpinMode);
    });
    ASSERT_EQ(featureCount("free_spin_symbol"), 1);
    playUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"); });
    const auto dimmedSymbols = [&] {
        int dimmed = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                if (icon && icon->isVisible() && icon->opacity() != CDuzudOve::kOpaque) ++dimmed;
            }
        }
        return dimmed;
    };
    EXPECT_EQ(dimmedSymbols(), 0);
    playUntil([&] { return machine().m_Banner != nullptr; });
    EXPECT_EQ(dimmedSymbols(), 0);
    framesUntil([&] { return machine().m_Banner == nullptr; });
    EXPECT_EQ(dimmedSymbols(), 0);
    playOut();
}

// The highlight's end stops the scatters that it played and nothing else: the symbols that won with them
// play on, dimmed, through the intro, and a free-spin symbol's highlight plays on through the banner.
TEST_F(Duzud, TheHighlightsEndStopsOnlyTheScatters) {
    const auto animates = [&](slot::Cell cell) {
        const CSlotIcon* icon = machine().IconAt(cell);
        return icon && icon->runningActionCount() > 0;
    };
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins wins = slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays);
            return window.count(Scatter) == kScatterThreshold && window.count(Jackpot) == 0 &&
                   window.count(JWildX2) + window.count(JWildX3) == 0 && wins.pay() > 0 &&
                   wins.extra() == 0 && wins.pay() < 10 * std::ssize(slot::kLines40) &&
                   std::ranges::all_of(wins, [&](const slot::LineWin& win) {
                       return isJelly(window[0][slot::kLines40[win.line][0]]);  // of frames, not a file
                   });
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_BonusIn2->isVisible(); });
    int playing = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const slot::Cell cell{reel, row};
            if (machine().m_Window[cell] == Scatter) {
                EXPECT_FALSE(animates(cell)) << reel << "," << row;
            } else if (machine().IsHit(cell)) {
                playing += animates(cell);
            }
        }
    }
    EXPECT_GT(playing, 0);

    for (int spin = 0; spin < kFreeSpinsPerTrigger; ++spin) {
        forceWhere(
            [](const slot::Window& window) {
                return window.countOnReel(FreeSpinSymbol, kFreeSpinReel) > 0 && window.count(Scatter) == 0;
            },
            kRows, false);
    }
    playUntil([&] { return featureCount("free_spin_symbol") == 1 || !machine().m_FreeSpinMode; });
    ASSERT_EQ(featureCount("free_spin_symbol"), 1);
    playUntil([&] { return machine().m_Banner != nullptr; });
    const std::vector<slot::Cell> symbols = machine().m_Window.find(FreeSpinSymbol);
    ASSERT_FALSE(symbols.empty());
    for (const slot::Cell cell : symbols) EXPECT_TRUE(animates(cell)) << cell.reel << "," << cell.row;
    playOut();
    expectBooksAgree();
}

// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(Duzud, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow(
        {{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {CandyJar, CandyJar, CandyJar, Ace, King}},
        "duzudove-win-bottom-row");
}

// A jackpot that comes with a big win shows the jackpot, credits the line win as well and frees the machine.
class DuzudBigWins : public test::Machine<CDuzudOve, test::everyWinIsBig<title>> {};

TEST_F(DuzudBigWins, AJackpotWithABigWinIsPaidInFull) {
    expectJackpotWithBigWinPaidInFull({3, 3, 3, 3, 3});  // jackpot symbols along the bottom row
}

// The jackpot's popup stands in for the big win that the J-wild's count makes too, though it closes as it
// opens, before the count ends.
TEST_F(DuzudBigWins, AJackpotWithAMultipliedWinShowsNoBigWinAtTheCountsEnd) {
    for (int reel = 1; reel <= 3; ++reel) machine().m_JWildIndex.mark({reel, 0});
    machine().m_IsJWildActive = true;
    expectJackpotWithBigWinPaidInFull({0, 0, 0, 0, 0}, true);  // jackpot symbols along the top row
    EXPECT_EQ(featureCount("multiplier"), 1);
}

// A scatter sounds as its reel lands: on reel 1, on reel 3 with two so far and on reel 5 with three.
TEST_F(Duzud, AScatterSoundsOnTheReelsThatMayStillMakeThree) {
    // The reels that hold a scatter, and those of them that sound.
    const std::pair<std::vector<int>, std::vector<int>> cases[]{
        {{0}, {0}}, {{2}, {}}, {{0, 2}, {0, 2}}, {{0, 4}, {0}}, {{2, 4}, {}}, {{0, 2, 4}, {0, 2, 4}},
    };
    for (const auto& [reels, sounding] : cases) {
        SCOPED_TRACE(testing::PrintToString(reels));
        finished.clear();
        forceWhere(
            [&](const slot::Window& window) {
                for (int reel = 0; reel < kReels; ++reel) {
                    const bool wanted = std::ranges::find(reels, reel) != reels.end();
                    if (window.countOnReel(Scatter, reel) != (wanted ? 1 : 0)) return false;
                }
                return window.count(JWildX2) == 0;
            },
            kRows);
        spin();
        ASSERT_FALSE(finished.empty());
        EXPECT_EQ(soundFrames(finished[0], "scatter_appear.mp3"),
                  test::reelStopFrames(finished[0].at, "reel_stop.mp3", kReels, sounding));
    }
}

// The reels land as in Zadav Azozavi: a quick stop still bounces each one.
TEST_F(Duzud, AQuickStopStillBouncesEachReel) {
    const std::vector<int> usual = firstReelLanding({20, 20, 0, 0, 0}, false);
    EXPECT_GE(usual.size(), slot::kLongBounce.size());
    EXPECT_EQ(firstReelLanding({20, 20, 0, 0, 0}, true), usual);
}

TEST_F(Duzud, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], Contains("5 - JackPot"));
    EXPECT_EQ(pages[0].size(), 4 + 4 + 4);
    EXPECT_EQ(pages[3].size(), 9 * 3 + 1);
}

}  // namespace
}  // namespace duzudove
