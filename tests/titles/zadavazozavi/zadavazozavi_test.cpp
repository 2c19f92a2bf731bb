#include <map>
#include <set>

#include <gmock/gmock.h>

#include "hud/game_top.h"
#include "slot/win_plate.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "titles/zadavazozavi/machine.h"
#include "ui/popup_manager.h"

namespace zadavazozavi {
namespace {

using testing::Contains;

// The strips as the game's tables print them, each reel from position 0; a window's row k shows stop + k.
constexpr const char* kPrintedBase =
    "9, 8, 4, 1, 7, 5, 6, 4, 8, 7, 5, 6, 8, 7, 10, 9, 4, 7, 5, 9, 6, 11, 4, 6, 5, 10, 11, 3, 3, 3, 3, 7, 6, "
    "10, 5, 4, 8, 9, 11, 10\n"
    "100, 9, 8, 1, 11, 7, 9, 8, 7, 10, 100, 6, 5, 4, 11, 2, 9, 8, 7, 6, 9, 11, 10, 4, 6, 100, 10, 5, 3, 3, "
    "3, 3, 3, 4, 9, 100, 5, 10, 7, 2\n"
    "8, 7, 9, 1, 6, 5, 4, 100, 9, 8, 10, 7, 9, 10, 8, 5, 100, 11, 10, 100, 2, 4, 6, 5, 4, 11, 10, 2, 4, 3, "
    "3, 3, 3, 3, 11, 6, 5, 2, 11, 100\n"
    "5, 10, 6, 1, 7, 8, 9, 6, 5, 100, 4, 8, 2, 11, 6, 8, 10, 7, 8, 3, 3, 3, 3, 3, 3, 11, 9, 100, 5, 7, 4, 8, "
    "10, 2, 7, 5, 100, 4, 6, 2\n"
    "11, 8, 5, 1, 4, 11, 9, 7, 6, 101, 8, 7, 6, 5, 4, 9, 11, 7, 6, 4, 11, 5, 4, 7, 6, 3, 3, 3, 3, 4, 9, 10, "
    "11, 1, 10, 8, 6, 5, 1, 9\n";
constexpr const char* kPrintedFree =
    "11, 9, 8, 1, 11, 9, 8, 10, 11, 8, 7, 10, 8, 11, 7, 10, 9, 11, 7, 5, 4, 6, 11, 4, 6, 5, 10, 9, 3, 3, 3, "
    "3, 7, 6, 10, 11, 5, 4, 8, 9\n"
    "5, 7, 10, 1, 9, 8, 10, 11, 8, 10, 7, 6, 5, 9, 11, 3, 3, 3, 3, 4, 7, 6, 11, 9, 7, 6, 11, 10, 4, 9, 5, "
    "11, 10, 4, 8, 7, 11, 9, 10, 8\n"
    "5, 4, 11, 1, 8, 7, 9, 6, 5, 11, 4, 9, 8, 10, 7, 9, 100, 10, 8, 7, 11, 4, 8, 9, 6, 9, 5, 4, 11, 3, 3, 3, "
    "3, 5, 11, 10, 9, 8, 11, 6\n"
    "5, 10, 6, 1, 9, 6, 11, 10, 8, 11, 4, 8, 10, 9, 11, 7, 8, 10, 11, 7, 8, 3, 3, 3, 3, 10, 11, 9, 10, 5, 7, "
    "4, 8, 11, 7, 5, 100, 4, 6, 11\n"
    "8, 9, 11, 1, 7, 6, 8, 4, 11, 9, 8, 7, 6, 5, 4, 9, 11, 7, 6, 4, 10, 8, 5, 4, 7, 6, 3, 3, 3, 3, 8, 9, 10, "
    "11, 1, 10, 6, 5, 1, 11\n";
constexpr const char* kPrintedDisplay =
    "3, 3, 3, 3, 11, 10, 7, 5, 4, 7, 9, 8, 4, 10, 9, 8, 100, 10, 9, 11, 6, 7, 5, 6, 4, 11, 10, 2, 8, 6, 5, "
    "4, 100, 11, 5, 9, 7, 100, 2, 10\n"
    "11, 2, 100, 1, 5, 10, 8, 5, 11, 6, 1, 9, 10, 7, 2, 11, 100, 9, 4, 2, 10, 11, 9, 10, 4, 6, 5, 100, 7, 6, "
    "11, 7, 5, 4, 9, 8, 5, 2, 10, 4\n"
    "10, 2, 100, 1, 10, 4, 6, 100, 10, 8, 2, 9, 5, 11, 2, 10, 9, 11, 9, 8, 7, 7, 5, 4, 7, 6, 5, 8, 100, 5, "
    "4, 2, 6, 5, 4, 11, 7, 6, 11, 9\n"
    "9, 2, 100, 1, 5, 4, 6, 8, 4, 4, 11, 7, 6, 9, 5, 7, 8, 10, 6, 11, 8, 5, 2, 1, 7, 6, 10, 100, 11, 9, 8, "
    "7, 2, 100, 9, 8, 5, 10, 11, 100\n"
    "3, 3, 3, 3, 9, 8, 11, 10, 5, 4, 8, 7, 6, 2, 11, 4, 101, 8, 7, 101, 2, 11, 8, 10, 9, 11, 10, 9, 6, 5, 6, "
    "4, 6, 9, 8, 7, 5, 10, 2, 4\n";

TEST(ZadavAzozaviRules, TheStripsAreThePrintedOnesInPlayOrder) {
    const std::pair<const char*, const Table*> sets[]{
        {kPrintedBase, &kBaseStrips}, {kPrintedFree, &kFreeSpinStrips}, {kPrintedDisplay, &kDisplayStrips}};
    for (const auto& [printed, table] : sets)
        EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(*table), kRows, printed), testing::IsEmpty());
    // Scatters on the middle three base reels only; the seed on the last base reel only.
    for (int reel = 0; reel < kReels; ++reel) {
        const bool middle = reel >= 1 && reel <= 3;
        EXPECT_EQ(std::ranges::count(kBaseStrips[reel], Scatter) > 0, middle) << reel;
        EXPECT_EQ(std::ranges::count(kFreeSpinStrips[reel], Scatter), 0);
        EXPECT_EQ(std::ranges::count(kBaseStrips[reel], Snowball1) > 0, reel == kLastReel);
        EXPECT_EQ(std::ranges::count(kFreeSpinStrips[reel], Snowball1), 0);
    }
}

TEST(ZadavAzozaviRules, LinesPayOneReadingAndTheSnowballsAddUp) {
    // Symbol, amounts for 5, 4, 3 and 2, as printed.
    const std::array<int, 5> printed[]{
        {1, 200, 60, 20, 1}, {3, 150, 45, 15, 1}, {4, 120, 36, 12, 0}, {5, 60, 18, 6, 0}, {6, 50, 15, 5, 0},
        {7, 30, 9, 3, 0},    {8, 20, 6, 2, 0},    {9, 20, 6, 2, 0},    {10, 10, 3, 1, 0}, {11, 10, 3, 1, 0}};
    for (const auto& row : printed) {
        for (int count = 5; count >= 2; --count) EXPECT_EQ(kPays.pay(row[0], count), row[6 - count]);
    }
    const std::tuple<slot::PayLine, Money, int> cases[]{
        {{Wild, Jackpot, Jackpot, Jackpot, Spade}, 0, 1},  // a wild-led jackpot run of four
        {{Wild, Jackpot, Jackpot, Spade, Spade}, 20, 1},
        {{Wild, Wild, Jackpot, Jackpot, Heart}, 0, 1},
        {{Jackpot, Wild, Jackpot, Jackpot, Jackpot}, 200, 1},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Heart}, 60, 1},
        {{Wild, Wild, Wild, Wild, Wild}, 0, 1},
        {{Hat, Hat, Snowball4, Snowball2, Diamond}, 36, 6},
        {{Snowball8, Snowman, Snowman, Snowball4, Scatter}, 45, 12},
        {{Snowball1, Snowball2, Boots, Boots, Spade}, 9, 2},  // x1 adds nothing
        {{Scatter, Wild, Wild, Wild, Wild}, 0, 1},
        {{Wild, Scatter, Snowman, Snowman, Snowman}, 0, 1},
        {{Snowman, Snowman, Heart, Heart, Heart}, 1, 1},
        {{Hat, Hat, Heart, Heart, Heart}, 0, 1},
    };
    for (const auto& [line, pay, multiplier] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kLinePays);
        EXPECT_EQ(std::pair(run.pay, run.multiplier), std::pair(pay, multiplier))
            << testing::PrintToString(line);
    }
}

SnowWildIndex snowballs(std::initializer_list<std::tuple<int, int, int>> cells) {
    SnowWildIndex index;
    for (const auto& [reel, row, value] : cells) index[{reel, row}] = value;
    return index;
}

TEST(ZadavAzozaviRules, SnowballsRollLeftAndDoubleOrFreeze) {
    SnowWildIndex rolling = snowballs({{4, 1, 1}});
    for (const auto& [reel, value] : {std::pair(3, 2), {2, 4}, {1, 8}, {1, 8}}) {
        rolling.freezeBlocked();
        rolling.MoveSnowWild(false);
        EXPECT_EQ(rolling, snowballs({{reel, 1, value}}));
    }
    const std::tuple<SnowWildIndex, bool, SnowWildIndex> cases[]{
        // The left one rolls first, the right one into the cell it left.
        {snowballs({{3, 0, 2}, {4, 0, 1}}), false, snowballs({{2, 0, 4}, {3, 0, 2}})},
        // Right of a x8 or a frozen one, and behind one that stays.
        {snowballs({{1, 2, 8}, {2, 2, 4}}), false, snowballs({{1, 2, 8}, {2, 2, 24}})},
        {snowballs({{2, 3, 24}, {3, 3, 2}, {4, 3, 1}}), false,
         snowballs({{2, 3, 24}, {3, 3, 22}, {4, 3, 21}})},
        // Super snowballs: x8 freezes on reel 2, and the fill takes every row of the last reel.
        {snowballs({{1, 0, 18}, {4, 0, 11}}), true,
         snowballs({{1, 0, 28}, {3, 0, 12}, {4, 0, 11}, {4, 1, 11}, {4, 2, 11}, {4, 3, 11}})},
    };
    for (auto [index, fill, expected] : cases) {
        index.freezeBlocked();
        index.MoveSnowWild(fill);
        EXPECT_EQ(index, expected);
    }
}

TEST(ZadavAzozaviRules, AWinUsesASnowballUpOrFreezesASuperOne) {
    SnowWildIndex index = snowballs({{1, 0, 8}, {2, 0, 14}, {3, 0, 22}, {4, 0, 2}});
    index.useInWin({1, 0}, 3);
    index.useInWin({2, 0}, 3);
    index.useInWin({3, 0}, 3);
    EXPECT_EQ(index, snowballs({{2, 0, 24}, {3, 0, 22}, {4, 0, 2}}));
    index.useInWin({2, 0}, 0);  // the last free spin and the base game
    index.useInWin({4, 0}, 0);
    EXPECT_EQ(index, snowballs({{3, 0, 22}}));
    index.changeToSuperSnow();
    EXPECT_EQ(index, snowballs({{3, 0, 22}}));
    slot::Window seeded = slot::Window::fromRows({{Spade, Spade, Spade, Spade, Snowball1},  //
                                                  {Spade, Spade, Spade, Snowball2, Snowball1},
                                                  {Spade, Spade, Spade, Spade, Spade},
                                                  {Spade, Spade, Spade, Spade, Spade}});
    SnowWildIndex landed = snowballs({{4, 2, 1}});
    EXPECT_TRUE(landed.landSeeds(seeded));
    EXPECT_EQ(landed, snowballs({{4, 2, 1}, {4, 3, 1}}));
    EXPECT_FALSE(landed.landSeeds(seeded));
}

class Zadav : public test::Machine<CZadavAzozavi, title> {
protected:
    // Plays a spin of three scatters to the intro's first frame; gives the sprite of the window's corner.
    const CSlotIcon* playToTheIntro();
};

// A winning symbol of frames loops them at 0.1 s each: the jackpot, the scatter, the snowman and the wild.
TEST_F(Zadav, AWinningSymbolLoopsItsFramesAtATenthOfASecond) {
    for (const int id : {Jackpot, Scatter, Snowman, Wild}) {
        SCOPED_TRACE(id);
        EXPECT_THAT(framesPerPicture(id), testing::Each(engine::kFramesPerSecond / 10));
    }
}

// The machine's own sprite fetch hands out the snowballs' show as well as the symbols: a sprite of the show
// plays only as it is told, a winning symbol loops, and an unknown id gives nothing.
TEST_F(Zadav, TheSpriteFetchHandsOutTheSymbolsAndTheSnowballsShow) {
    for (const int id : {201, 214, 224, 208, 209}) {
        SCOPED_TRACE(id);
        CSlotIcon* icon = machine().GetIconObjectByID(id, true, true);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->m_Id, id);
        EXPECT_FALSE(icon->m_IsAnimating);
        EXPECT_EQ(icon->runningActionCount(), 0);
    }
    CSlotIcon* hat = machine().GetIconObjectByID(Hat, true, true);
    ASSERT_NE(hat, nullptr);
    EXPECT_TRUE(hat->m_IsAnimating);
    EXPECT_EQ(machine().GetIconObjectByID(12, true, true), nullptr);
    EXPECT_EQ(machine().GetIconObjectByID(230, false, true), nullptr);
}

TEST_F(Zadav, OpensOnTheDisplayStripsWithItsMusic) {
    screenshot("zadavazozavi-rest");
    EXPECT_EQ(machine().m_Window, slot::Strips(kDisplayStrips).window({}, kRows));
    EXPECT_EQ(machine().m_LineCount, 40);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/normal_BGM.mp3"));
    // The free spins' wash stands with the bet texts, beneath what plays over a win, and under the intro.
    EXPECT_EQ(machine().m_Overlay->zOrder(), 7);
    EXPECT_EQ(machine().m_BonusIn->zOrder(), 9);
    EXPECT_EQ(machine().m_Overlay->parent(), machine().m_BonusIn->parent());
    // The bet labels are white.
    for (const CVMText* text : {machine().m_JackpotText, machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_EQ(text->label()->color(), engine::kWhite);
}

// The seed at position 9 of the last reel stands in row 3 at stop 6.
constexpr slot::Stops kSeedOnTop{10, 10, 10, 10, 6};

// Stops, the same on every reel, whose window pays nothing and lands no seed with any one of `snowballs`
// where it stands.
slot::Stops quietStops(std::initializer_list<std::pair<slot::Cell, int>> snowballs) {
    const auto paysNothing = [&](const slot::Stops& stops) {
        for (const auto& [cell, id] : snowballs) {
            slot::Window window = slot::Strips(kBaseStrips).window(stops, kRows);
            window[cell] = id;
            if (window.count(Snowball1) > 0 ||
                slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays).total() > 0)
                return false;
        }
        return true;
    };
    slot::Stops quiet{};
    for (int stop = 0; stop < kStripLength && !paysNothing(quiet); ++stop) quiet.fill(stop);
    EXPECT_TRUE(paysNothing(quiet));
    return quiet;
}

TEST_F(Zadav, ASnowballThatLandsRollsLeftDoublingBetweenSpins) {
    forceStops(kSeedOnTop);
    spin();
    EXPECT_EQ(featureCount("snowball"), 1);
    EXPECT_EQ(machine().m_SnowWildIndex, snowballs({{3, 3, 2}}));
    screenshot("zadavazozavi-rolled");
    forceStops({20, 20, 0, 0, 0});
    spin();
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(traces[1].window[3][3], Snowball2);
    const slot::LineWins wins = slot::evaluateLines(traces[1].window, slot::kLines40, kLineRules, kLinePays);
    EXPECT_EQ(traces[1].lineWin, wins.total() * machine().m_LineBet);
    // Rolled on to x4, unless a win used it up.
    if (machine().m_SnowWildIndex.any()) {
        EXPECT_EQ(machine().m_SnowWildIndex, snowballs({{2, 3, 4}}));
        EXPECT_EQ(featureCount("snowball_roll"), 2);
    }
    expectBooksAgree();
}

// The roll keeps its time under a popup opened as it is asked for: it starts 1.5 s past the last stop time,
// and its 1.3 s and 1.7 s go on.
TEST_F(Zadav, TheRollKeepsItsTimeUnderAPopup) {
    machine().m_SnowWildIndex = snowballs({{2, 3, 4}});
    forceStops(kSeedOnTop);
    startSpin();
    playUntil([&] { return machine().m_IsSnowAnimating; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    framesUntil([&] { return featureCount("snowball_roll") == 1; });
    ASSERT_EQ(featureCount("snowball_roll"), 1);
    // It is due on the first frame more than 1.5 s past the last stop time and plays on the next: 92
    // frames, 1533 ms (91 frames would be at most 1517, 93 at least 1550).
    EXPECT_GT(slot::nowMs() - machine().m_LastStopTime, 1'517);
    EXPECT_LT(slot::nowMs() - machine().m_LastStopTime, 1'550);
    // From the roll's own frame: the spins let go at 1.3 s, the snowballs standing anew at 1.7 s.
    EXPECT_EQ(framesUntil([&] { return !machine().m_IsSnowAnimating; }), 78);
    EXPECT_EQ(framesUntil([&] { return machine().m_MoveLayer->children().empty(); }), 24);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// After a win the roll comes as long after the score under a popup opened at the score as without one.
TEST_F(Zadav, TheRollAfterAWinKeepsItsTimeUnderAPopup) {
    std::vector<std::int64_t> rolledAfter;
    for (const bool popup : {false, true}) {
        machine().m_SnowWildIndex = snowballs({{3, 0, 2}});
        forceWhere(
            [](const slot::Window& window) {
                slot::Window w = window;
                if (w.count(Snowball1) > 0 || w.count(Scatter) > 0 || w.count(Jackpot) > 0) return false;
                w[3][0] = Snowball2;
                const slot::LineWins wins = slot::evaluateLines(w, slot::kLines40, kLineRules, kLinePays);
                return wins.total() > 0 && wins.extra() == 0;
            },
            kRows);
        const int rolls = featureCount("snowball_roll");
        const std::size_t scored = traces.size();
        startSpin();
        playUntil([&] { return traces.size() > scored; });
        const std::int64_t score = slot::nowMs();
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        framesUntil([&] { return featureCount("snowball_roll") > rolls; });
        rolledAfter.push_back(slot::nowMs() - score);
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    EXPECT_EQ(rolledAfter[1], rolledAfter[0]);
}

// A snowball that rolls off a cell leaves the symbol beneath it in sight; the seed that landed is the ball,
// and shows again once the ball has left its cell, which is never left empty.
TEST_F(Zadav, ARollingSnowballUncoversTheSymbolItStoodOver) {
    machine().m_SnowWildIndex = snowballs({{2, 3, 4}});
    forceStops(kSeedOnTop);
    startSpin();
    playUntil([&] { return featureCount("snowball_roll") == 1; });
    wait(0.4f);
    const CSlotIcon* leaving = machine().IconAt({4, 3});
    EXPECT_TRUE(!leaving || !leaving->isVisible()) << "under the ball as it leaves";
    wait(1.1f);
    screenshot("zadavazozavi-rolling");
    ASSERT_EQ(machine().m_SnowWildIndex, snowballs({{1, 3, 8}, {3, 3, 2}}));
    const CSlotIcon* uncovered = machine().IconAt({2, 3});
    ASSERT_NE(uncovered, nullptr);
    EXPECT_TRUE(uncovered->isVisible());
    EXPECT_FALSE(isSnowball(uncovered->m_Id));
    const CSlotIcon* seed = machine().IconAt({4, 3});
    ASSERT_NE(seed, nullptr);
    EXPECT_TRUE(seed->isVisible());
    EXPECT_TRUE(isSnowball(seed->m_Id));
    playOut();
}

// Two snowballs in a row on the last two reels both roll: the left one off its cell, and the right one into
// the cell that it left.
TEST_F(Zadav, EachSnowballOfARowRollsInSight) {
    machine().m_SnowWildIndex = snowballs({{3, 3, 2}});
    forceStops(kSeedOnTop);  // a x1 lands behind it
    startSpin();
    playUntil([&] { return featureCount("snowball_roll") == 1; });
    std::multiset<std::tuple<int, int>> rolls;  // id, reel
    for (const auto& node : machine().m_MoveLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
        ASSERT_NE(icon, nullptr);
        rolls.insert(
            {icon->m_Id, static_cast<int>(std::lround(icon->position().x / machine().m_Layout.pitch().x))});
    }
    // Leaving as x1 and x2, arriving as x2 and x4.
    EXPECT_EQ(rolls, (std::multiset<std::tuple<int, int>>{{201, 4}, {221, 3}, {202, 3}, {222, 2}}));
    playOut();
    EXPECT_EQ(machine().m_SnowWildIndex, snowballs({{2, 3, 4}, {3, 3, 2}}));
}

TEST_F(Zadav, SnowballsMultiplyTheirLinesAndAreUsedUp) {
    machine().m_SnowWildIndex = snowballs({{2, 3, 4}, {3, 3, 2}});
    // Hats on top of the first two reels, a diamond on top of the last.
    forceStops({39, 10, 0, 0, 3});
    startSpin();
    playUntil([&] { return featureCount("multiplier") == 1; });
    screenshot("zadavazozavi-lines");
    playUntil([&] { return !machine().m_IsMultiHitFinished; });
    wait(0.6f);
    screenshot("zadavazozavi-multiplied");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    const slot::Window& played = traces[0].window;
    EXPECT_EQ(played[2][3], Snowball4);
    EXPECT_EQ(played[3][3], Snowball2);
    const slot::LineWins wins = slot::evaluateLines(played, slot::kLines40, kLineRules, kLinePays);
    EXPECT_GE(wins.extra(), 36 * 5);
    EXPECT_EQ(traces[0].lineWin, wins.total() * machine().m_LineBet);
    EXPECT_EQ(account().won, traces[0].lineWin);
    EXPECT_EQ(machine().m_SnowWildIndex, SnowWildIndex{});
    EXPECT_TRUE(machine().IsAtRest());
}

// A multiplied win holds the spin button for 3 s from its payout display, the multipliers' wait before
// their count with it.
TEST_F(Zadav, AMultipliedWinRefusesTapsUntilItsLastStopTime) {
    machine().m_SnowWildIndex = snowballs({{2, 3, 4}, {3, 3, 2}});
    forceStops({39, 10, 0, 0, 3});
    startSpin();
    // A tap takes three frames: these go on past the first second.
    const int taps = tapSpinUntilTheSpinEnds(600);
    ASSERT_GT(taps, 25);
    ASSERT_LT(taps, 600);
    playOut();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_GT(finished[0].lineWin, 0);
    EXPECT_THAT(soundFrames(finished[0], "Common_Click.mp3"), testing::IsEmpty());
}

// A popup over a multiplied win holds neither the multipliers' wait nor their count: both are over beneath
// it, the whole win in the counter and the balance.
TEST_F(Zadav, AMultipliedWinIsCountedUnderAPopup) {
    machine().m_SnowWildIndex = snowballs({{2, 3, 4}, {3, 3, 2}});
    forceStops({39, 10, 0, 0, 3});
    startSpin();
    // The payout display starts the multipliers' wait.
    framesUntil([&] { return featureCount("multiplier") == 1; });
    ASSERT_FALSE(machine().m_CountUp.running());
    underAPopup(5, [&] {
        EXPECT_FALSE(machine().m_CountUp.running());
        EXPECT_TRUE(machine().m_IsMultiHitFinished);
        EXPECT_EQ(machine().m_WinCounter->value(), machine().m_LastWin);
        EXPECT_EQ(user().m_Coin, machine().Balance());
    });
    playOut();
    expectBooksAgree();
}

// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(Zadav, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow(
        {{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {Boots, Boots, Boots, Spade, Heart}},
        "zadavazozavi-win-bottom-row");
}

// Scatters in the bottom row of reels 2, 3 and 4.
constexpr slot::Stops kThreeScatters{0, 15, 20, 12, 0};

TEST_F(Zadav, ThreeScattersGiveFourFreeSpinsWithTheLastReelFullOfSnowballs) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return machine().m_BonusIn->isVisible(); });
    wait(1.5f);
    screenshot("zadavazozavi-intro");
    playUntil([&] { return traces.size() == 2; });
    screenshot("zadavazozavi-free-spin");
    for (int row = 0; row < kRows; ++row) EXPECT_TRUE(isSnowball(traces[1].window[kLastReel][row])) << row;
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/bonus_BGM.mp3"));
    playUntil([&] { return machine().m_Congratulations && machine().m_Congratulations->isVisible(); });
    screenshot("zadavazozavi-congratulations");
    // The frame after the congratulations go the reels show the display strips; 44 frames on the exit ends.
    framesUntil([&] { return !machine().m_Congratulations->isVisible(); });
    // As the last free spin's win along the bottom row would have left it.
    machine().m_WinCounter->setPositionY(machine().m_WinCounterFoot + machine().m_Layout.pitch().y);
    const slot::Window display = slot::Strips(kDisplayStrips).window({}, kRows);
    EXPECT_EQ(framesUntil([&] { return machine().m_Window == display; }), 1);
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 44);
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1 + kFreeSpinsPerTrigger);
    Money won = 0;
    for (const slot::SpinTrace& trace : traces) won += trace.lineWin;
    EXPECT_EQ(account().won, won);
    // The base game after them shows what they won.
    ASSERT_GT(won, traces[0].lineWin);
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), won - traces[0].lineWin);
    EXPECT_FLOAT_EQ(machine().m_WinCounter->position().y, machine().m_WinCounterFoot);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(machine().m_SnowWildIndex, SnowWildIndex{});
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_EQ(machine().m_Window, slot::Strips(kDisplayStrips).window({}, kRows));
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/normal_BGM.mp3"));
    EXPECT_TRUE(machine().IsAtRest());
}

// A free spin dims its reels as it starts, but not the freeze marks over the frozen snowballs: they stand as
// bright as the snowballs beneath them while the reels run and as the spin shows its result.
TEST_F(Zadav, AFreeSpinLeavesTheFreezeMarksBright) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] {
        return machine().m_FreeSpinMode && machine().m_BonusSequence == CSlotBasePumped::Sequence::None;
    });
    machine().m_SnowWildIndex = snowballs({{1, 1, 28}, {3, 0, 22}});
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; });
    ASSERT_EQ(machine().m_FixedLayer->children().size(), 2);
    while (traces.size() < 2) {
        for (const auto& mark : machine().m_FixedLayer->children()) ASSERT_EQ(mark->opacity(), 255);
        for (const slot::Cell cell : {slot::Cell{1, 1}, slot::Cell{3, 0}}) {
            ASSERT_NE(machine().IconAt(cell), nullptr);
            ASSERT_EQ(machine().IconAt(cell)->opacity(), 255);
        }
        step();
    }
    playOut();
}

// Auto-play stays as the player has it through the way into the free spins, on or off: its button shows it
// until it goes. It is switched on as the way in ends, and is as it was once the free spins are over.
TEST_F(Zadav, AutoPlayStaysAsItWasThroughTheWayIn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        forceStops(kThreeScatters);
        if (on) {
            tap(machine().m_AutoButton);
        } else {
            startSpin();
        }
        ASSERT_EQ(machine().m_IsAuto, on);
        playUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"); });
        EXPECT_TRUE(machine().m_AutoButton->isVisible());
        EXPECT_EQ(machine().m_IsAuto, on);
        framesUntil([&] { return machine().m_BonusIn->isVisible(); });
        EXPECT_EQ(machine().m_IsAuto, on);
        framesUntil([&] { return machine().m_BonusSequence == CZadavAzozavi::Sequence::None; });
        EXPECT_TRUE(machine().m_IsAuto);
        playUntil([&] { return !machine().m_FreeSpinMode; });
        EXPECT_EQ(machine().m_IsAuto, on);
        machine().m_IsAuto = false;
        playOut();
    }
    expectBooksAgree();
}

// A trigger that also wins lines: the scatters' highlight comes 2 s after the payout display, 0.05 s after
// the score, and not 2 s after the credit.
TEST_F(Zadav, TheHighlightOfAWinningTriggerCountsFromItsPayoutDisplay) {
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins wins = slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays);
            return window.count(Scatter) >= 3 && window.count(Jackpot) == 0 && wins.pay() > 0 &&
                   wins.extra() == 0 && wins.pay() < 10 * std::ssize(slot::kLines40);
        },
        kRows);
    startSpin();
    framesUntil([&] { return machine().m_IsFreeSpinTrigger; });
    // The free spins begin at the payout display, 0.05 s after the score, before the win is credited.
    const int entered = framesUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(entered, 3);
    EXPECT_FALSE(isCredited());
    EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpinsPerTrigger);
    const int highlight = framesUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"); });
    EXPECT_NEAR(entered + highlight, 3 + 2 * engine::kFramesPerSecond, 2);
    EXPECT_TRUE(isCredited());
    playOut();
}

// A trigger whose win the snowballs multiply: the free spins' entry still counts from the payout display, so
// that the highlight waits for the count and comes 1000 ms past the last stop time, 3000 ms after the payout
// display, however long the count has run.
TEST_F(Zadav, TheHighlightOfAMultipliedTriggerWaitsForTheCountAndTheLastStopTime) {
    const slot::Strips strips(kBaseStrips);
    std::uint32_t draw = 12'345;
    slot::Stops stops{};
    slot::Window window;
    slot::LineWins wins;
    do {
        for (int& stop : stops) {
            draw = draw * 1'103'515'245u + 12'345u;
            stop = static_cast<int>((draw >> 16) % kStripLength);
        }
        window = strips.window(stops, kRows);
        wins = slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays);
    } while (window.count(Scatter) < 3 || window.count(Jackpot) > 0 || wins.pay() < 10 ||
             !window.find(Snowball1).empty());
    // x8 snowballs along the first winning line, clear of the scatters.
    const slot::LineWin& win = *wins.begin();
    for (int reel = 1; reel < win.count; ++reel) {
        const int row = machine().GetYIndexByBetLine(win.line, reel);
        if (window[reel][row] != Scatter) machine().m_SnowWildIndex[{reel, row}] = 8;
    }
    forceStops(stops);
    startSpin();
    framesUntil([&] { return featureCount("multiplier") == 1; });  // the payout display
    int frames = framesUntil([&] { return machine().m_CountUp.running(); });
    frames += framesUntil([&] { return !machine().m_CountUp.running(); });
    ASSERT_GT(frames, 2 * engine::kFramesPerSecond);  // the count ends more than 2 s after the payout display
    frames += framesUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"); });
    EXPECT_EQ(frames, 4 * engine::kFramesPerSecond + 1);
    playOut();
}

const CSlotIcon* Zadav::playToTheIntro() {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_BonusSequence == CZadavAzozavi::Sequence::Entry; });
    framesUntil([&] { return machine().m_BonusIn->isVisible(); });
    return machine().IconAt({0, 0});
}

// From the intro's first frame: the reels bright again at 266, the wash gone at 268. A free spin's counter
// shows the spin taken off on the frame after it starts, also beneath a popup that opens with the spin.
TEST_F(Zadav, TheFreeSpinsIntroAndCounterKeepTheirFrames) {
    const CSlotIcon* corner = playToTheIntro();
    ASSERT_NE(corner, nullptr);
    ASSERT_LT(corner->opacity(), 255);
    const int bright = framesUntil([&] { return corner->opacity() == 255; });
    EXPECT_EQ(bright, 266);
    EXPECT_EQ(bright + framesUntil([&] { return !machine().m_Overlay->isVisible(); }), 268);
    framesUntil([&] { return machine().m_FreeSpinLeft < kFreeSpinsPerTrigger; });
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, kFreeSpinsPerTrigger);
    playUnderAPopup([&] {
        step();
        EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, kFreeSpinsPerTrigger - 1);
    });
    playOut();
}

// The intro plays at half the screen's width and 290 up, where the congratulations stand later, over the
// wash.
TEST_F(Zadav, TheIntroPlaysWhereTheCongratulationsStand) {
    playToTheIntro();
    const CZadavAzozaviBonusIn& intro = *machine().m_BonusIn;
    EXPECT_EQ(intro.parent()->convertToWorldSpace(intro.position()), engine::Vec2(480, 290));
    EXPECT_EQ(intro.zOrder(), 9);
    EXPECT_EQ(machine().m_Overlay->zOrder(), 7);
    playOut();
}

// A popup over the intro or the congratulations holds neither: the reels come back bright at the intro's
// 266th frame, and the last reel's fill rolls in after it; the congratulations go after their 200 and the
// free spins end 45 frames later, beneath it.
TEST_F(Zadav, TheFreeSpinsIntroAndCongratulationsKeepTheirFramesUnderAPopup) {
    const CSlotIcon* corner = playToTheIntro();
    ASSERT_NE(corner, nullptr);
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return corner->opacity() == 255; }), 266);
        framesUntil([&] { return featureCount("snowball_roll") == 1 && !machine().m_IsSnowAnimating; });
        EXPECT_EQ(machine().m_BonusSequence, CZadavAzozavi::Sequence::None);
        for (int row = 0; row < kRows; ++row)
            EXPECT_EQ((machine().m_SnowWildIndex[{kLastReel, row}]), 11) << row;
    });
    playUntil([&] { return machine().m_Congratulations && machine().m_Congratulations->isVisible(); });
    underAPopup(5, [&] {
        EXPECT_FALSE(machine().m_Congratulations->isVisible());
        EXPECT_EQ(machine().m_BonusSequence, CZadavAzozavi::Sequence::None);
        EXPECT_FALSE(machine().m_FreeSpinMode);
    });
    playOut();
}

// Nor does a popup from the reels' stop hold the ways in and out: the intro comes as long after the
// trigger's stop, and the congratulations as long after the last free spin's, beneath one as without.
TEST_F(Zadav, APopupFromTheStopHoldsNotTheFreeSpinsWayInOrOut) {
    std::vector<std::array<int, 2>> times;
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        leave();
        enter(title());
        forceStops(kThreeScatters);
        startSpin();
        playUntil([&] { return machine().m_StepsLeft == 0; });
        std::array<int, 2> at{};
        at[0] = framesUntil([&] { return machine().m_BonusIn->isVisible(); }, popup);
        playUntil([&] {
            return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft == 0;
        });
        at[1] = framesUntil(
            [&] { return machine().m_Congratulations && machine().m_Congratulations->isVisible(); }, popup);
        EXPECT_LT(at[0], kFramesAtMost);
        EXPECT_LT(at[1], kFramesAtMost);
        times.push_back(at);
        playOut();
    }
    EXPECT_EQ(times[0], times[1]);
}

// The next spin may start while the win counter still shrinks back from its pump: the pump ends with it, and
// the snowballs roll after that spin as after any other.
TEST_F(Zadav, ASpinThatCutsThePumpShortLeavesTheSnowballsToRoll) {
    machine().m_WinCounter->setVisible(true);
    machine().m_WinCounter->setScaleWithAlign(1.4f);
    machine().m_Pulse.target = 1;
    machine().m_IsMultiHitFinished = false;
    forceStops(kSeedOnTop);
    ASSERT_TRUE(machine().RunReel());
    playOut();
    expectBooksAgree();
    EXPECT_TRUE(machine().m_IsMultiHitFinished);
    EXPECT_EQ(machine().m_SnowWildIndex, snowballs({{3, 3, 2}}));
    EXPECT_TRUE(machine().IsAtRest());
}

// Snowballs hold the bet back: the control shows disabled and a tap on it opens nothing, while the spins, a
// hurried stop and auto-play go on. Once a win uses the last one up the bet is free again at rest.
TEST_F(Zadav, SnowballsHoldTheBetBackWhileThePlayGoesOn) {
    machine().m_CanFastSpin = true;  // a tap at rest spins only where the machine knows it is at rest
    forceStops(kSeedOnTop);
    spin();
    ASSERT_EQ(machine().m_SnowWildIndex, snowballs({{3, 3, 2}}));
    const Money lineBet = machine().m_LineBet;
    expectBetHeldAtRest();
    screenshot("zadavazozavi-bet-held");

    const slot::Stops quiet = quietStops({{{3, 3}, Snowball2}, {{2, 3}, Snowball4}, {{1, 3}, Snowball8}});
    forceStops(quiet);
    startSpin();
    step();
    tap(machine().m_SpinButton);
    EXPECT_TRUE(machine().m_IsFastSpin);
    playOut();
    forceStops(quiet);
    forceStops(quiet);
    const std::size_t before = traces.size();
    tap(machine().m_AutoButton);
    playUntil([&] { return traces.size() == before + 2; });
    machine().m_IsAuto = false;
    playOut();
    ASSERT_EQ(traces.size(), before + 2);
    ASSERT_EQ(machine().m_SnowWildIndex, snowballs({{1, 3, 8}}));
    EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());

    // A line through the x8 uses it up.
    forceWhere(
        [](slot::Window window) {
            window[{1, 3}] = Snowball8;
            return window.count(Snowball1) == 0 && window.count(Scatter) < kScatterThreshold &&
                   slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays).extra() > 0;
        },
        kRows);
    spin();
    ASSERT_EQ(machine().m_SnowWildIndex, SnowWildIndex{});
    EXPECT_EQ(machine().m_LineBet, lineBet);
    EXPECT_TRUE(machine().m_BetTouchArea->isEnabled());
    tap(machine().m_BetTouchArea);
    EXPECT_TRUE(machine().m_BetList->isVisible());
    expectBooksAgree();
}

// While snowballs stand the top bar stays on through the spins, unless auto-play runs; from a trigger's
// scoring on, no button, the pay table, the bet nor the top bar can be pressed.
TEST_F(Zadav, SnowballsLeaveTheTopBarOnAndATriggerLocksEverything) {
    const auto lobby = [&] {
        const engine::Node* menu = machine().m_TopBar->childByTag(CTopBaseinterface::kMenuTag);
        const auto* item = menu->childByTag<engine::MenuItem>(TOPTAG_LOBBY);
        return item && item->isEnabled();
    };
    forceStops(kSeedOnTop);
    spin();
    ASSERT_TRUE(machine().m_SnowWildIndex.any());
    forceStops(quietStops({{{3, 3}, Snowball2}}));
    startSpin();
    step();
    ASSERT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    EXPECT_TRUE(lobby());
    EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());
    playOut();

    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsFreeSpinTrigger; });
    step();
    ASSERT_FALSE(core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"));  // the highlight is still to come
    EXPECT_FALSE(lobby());
    for (const CVMButton* button :
         {machine().m_SpinButton, machine().m_AutoButton, machine().m_PayTableButton})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());
    playOut();
}

// A quick stop lands each reel with the same bounce as a spin left to run.
// Within a second of the reels' stop the spin button takes no tap, even while the spin still shows its
// result: not even its click sounds.
TEST_F(Zadav, ATapWithinASecondOfTheStopIsRefusedSilently) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(Scatter) == 0 && window.count(Snowball1) == 0 &&
                   slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays).empty();
        },
        kRows);
    startSpin();
    ASSERT_GT(tapSpinUntilTheSpinEnds(), 0);
    playOut();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_THAT(soundFrames(finished.at(0), "Common_Click.mp3"), testing::IsEmpty());
}

// The payout display, 3 frames after the scoring, sets the last stop time: at once for a spin that won
// nothing, a second on for a win and three for one that snowballs multiply. The spin button takes a tap once
// a second more has passed, and none before.
TEST_F(Zadav, TheNextSpinTakesATapASecondPastTheLastStopTime) {
    const auto wins = [](const slot::Window& window) {
        return slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays);
    };
    const auto plain = [&](const slot::Window& window) {
        return window.count(Scatter) == 0 && window.count(Snowball1) == 0 && window.count(Jackpot) == 0;
    };
    const auto quiet = [&](const slot::Window& window) { return plain(window) && wins(window).empty(); };
    const struct {
        int restFrames;
        bool multiplied;
    } cases[]{{0, false}, {engine::kFramesPerSecond, false}, {3 * engine::kFramesPerSecond, true}};
    for (const auto& [restFrames, multiplied] : cases) {
        SCOPED_TRACE(restFrames);
        if (multiplied) {
            machine().m_SnowWildIndex = snowballs({{2, 3, 4}, {3, 3, 2}});
            forceStops({39, 10, 0, 0, 3});
        } else if (restFrames > 0) {
            forceWhere([&](const slot::Window& window) { return plain(window) && wins(window).total() == 3; },
                       kRows);
        } else {
            forceWhere(quiet, kRows);
        }
        forceWhere(quiet, kRows);  // the spin that the tap starts
        const std::size_t scored = traces.size();
        startSpin();
        framesUntil([&] { return traces.size() > scored; });  // the scoring's frame
        ASSERT_EQ(traces.back().lineWin > 0, restFrames > 0);
        int frames = 0;
        for (; frames < 600; ++frames) {
            machine().OnSpinClick();  // as the button's tap, without its frames
            if (machine().m_StepsLeft > 0) break;
            step();
        }
        EXPECT_EQ(frames, 3 + restFrames + engine::kFramesPerSecond + 1);
        playOut();
        ASSERT_EQ(machine().m_SnowWildIndex, SnowWildIndex{});
    }
}

TEST_F(Zadav, AQuickStopStillBouncesEachReel) {
    const std::vector<int> usual = firstReelLanding({20, 20, 0, 0, 0}, false);
    EXPECT_GE(usual.size(), slot::kLongBounce.size());
    EXPECT_EQ(firstReelLanding({20, 20, 0, 0, 0}, true), usual);
}

// They stand over the running reels, the frozen ones and the x8 under their mark, and the reels under them
// are not drawn there.
TEST_F(Zadav, SnowballsStandStillOverTheSpinningReels) {
    machine().m_SnowWildIndex = snowballs({{1, 1, 28}, {2, 2, 4}, {3, 0, 22}});
    startSpin();
    wait(0.4f);
    screenshot("zadavazozavi-held");
    const std::pair<slot::Cell, int> held[]{{{1, 1}, Snowball8}, {{2, 2}, Snowball4}, {{3, 0}, Snowball2}};
    for (const auto& [cell, id] : held) {
        EXPECT_EQ(machine().m_Window[cell], id);
        ASSERT_NE(machine().IconAt(cell), nullptr);
        EXPECT_EQ(machine().IconAt(cell)->m_Id, id);
    }
    EXPECT_EQ(machine().m_FixedLayer->children().size(), 2);
    playOut();
    expectBooksAgree();
}

// The freezes play on the snowballs as they stand before a roll: one that the roll brings to the second reel
// as a x8 shows its freeze at the roll after, and its mark stands from then on.
TEST_F(Zadav, ASnowballFreezesAtTheRollAfterItReachesTheSecondReel) {
    const slot::Stops quiet = quietStops({{{2, 3}, Snowball4}, {{1, 3}, Snowball8}});
    machine().m_SnowWildIndex = snowballs({{2, 3, 4}});
    const struct {
        int freezes;
        std::size_t marks;
    } rolls[]{{0, 0}, {1, 1}, {1, 1}};
    for (const auto& roll : rolls) {
        forceStops(quiet);
        spin();
        wait(0.5f);  // the roll's pictures give way to the snowballs as they stand
        EXPECT_EQ(machine().m_SnowWildIndex, snowballs({{1, 3, 8}}));
        EXPECT_EQ(featureCount("snowball_freeze"), roll.freezes);
        EXPECT_EQ(machine().m_FixedLayer->children().size(), roll.marks);
    }
    expectBooksAgree();
}

// As the roll begins and as it redraws the reels, only the reels dim: a snowball that stays where it is and
// its freeze mark stand at full light until the snowballs stand anew.
TEST_F(Zadav, TheRollDimsOnlyTheReels) {
    const slot::Stops quiet = quietStops({{{1, 1}, Snowball8}, {{3, 0}, Snowball2}});
    machine().m_SnowWildIndex = snowballs({{1, 1, 28}, {3, 0, 2}});
    forceStops(quiet);
    startSpin();
    const auto reelDimmed = [&] {
        const CSlotIcon* reel = machine().IconAt({0, 2});
        return reel && reel->opacity() == 50;
    };
    playUntil([&] { return machine().m_IsSnowAnimating && reelDimmed(); });
    ASSERT_EQ(machine().m_FixedLayer->children().size(), 1);
    int frames = 0;
    while (!machine().m_MoveLayer->children().empty() || featureCount("snowball_roll") == 0) {
        SCOPED_TRACE(frames);
        ASSERT_TRUE(reelDimmed());
        ASSERT_NE(machine().IconAt({1, 1}), nullptr);
        ASSERT_EQ(machine().IconAt({1, 1})->m_Id, Snowball8);
        ASSERT_EQ(machine().IconAt({1, 1})->opacity(), 255);
        for (const auto& mark : machine().m_FixedLayer->children()) ASSERT_EQ(mark->opacity(), 255);
        step();
        ++frames;
    }
    EXPECT_GT(frames, 100);
    EXPECT_EQ(machine().m_SnowWildIndex, snowballs({{1, 1, 28}, {2, 0, 4}}));
    playOut();
}

// The result dims the symbols off the win, but not a snowball off it.
TEST_F(Zadav, TheResultLeavesASnowballOffTheWinBright) {
    const slot::Cell ball{2, 3};
    machine().m_SnowWildIndex = snowballs({{ball.reel, ball.row, 4}});
    forceWhere(
        [&](slot::Window window) {
            window[ball] = Snowball4;
            if (window.count(Snowball1) > 0 || window.count(Scatter) > 0 || window.count(Jackpot) > 0)
                return false;
            const slot::LineWins wins = slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays);
            return !wins.empty() && std::ranges::none_of(wins, [&](const slot::LineWin& win) {
                return win.count > ball.reel && slot::kLines40[win.line][ball.reel] == ball.row;
            });
        },
        kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    ASSERT_FALSE(machine().IsHit(ball));
    ASSERT_NE(machine().IconAt(ball), nullptr);
    EXPECT_EQ(machine().IconAt(ball)->m_Id, Snowball4);
    EXPECT_EQ(machine().IconAt(ball)->opacity(), 255);
    int dimmed = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            if (icon && !machine().IsHit({reel, row}) && icon->opacity() == 50) ++dimmed;
        }
    }
    EXPECT_GT(dimmed, 0);
    playOut();
}

// The last win's amount stays while the snowballs roll, but not over them: one rolls from under its foot.
TEST_F(Zadav, TheLastWinStandsOffTheSnowballsAsTheyRoll) {
    machine().m_SnowWildIndex = snowballs({{2, 0, 4}});
    // A window that pays, off the bottom row, with the snowball standing in it.
    forceWhere(
        [](slot::Window window) {
            window[{2, 0}] = Snowball4;
            if (window.count(Snowball1) > 0 || window.count(Scatter) > 0) return false;
            const slot::LineWins wins = slot::evaluateLines(window, slot::kLines40, kLineRules, kLinePays);
            return !wins.empty() && std::ranges::none_of(wins, [](const slot::LineWin& win) {
                for (int reel = 0; reel < win.count; ++reel) {
                    if (slot::kLines40[win.line][reel] == 0) return true;
                }
                return false;
            });
        },
        kRows);
    startSpin();
    playUntil([&] { return featureCount("snowball_roll") == 1; });
    wait(0.5f);
    screenshot("zadavazozavi-win-over-a-roll");
    ASSERT_EQ(machine().m_SnowWildIndex, snowballs({{1, 0, 8}}));
    ASSERT_TRUE(machine().m_WinCounter->isVisible());
    auto* plate = machine().childByTag<CWinPlate>(CWinPlate::kTag);
    ASSERT_NE(plate, nullptr);
    plate->follow();
    const slot::Layout& layout = machine().m_Layout;
    for (const slot::Cell cell : {slot::Cell{2, 0}, slot::Cell{1, 0}}) {
        const engine::Vec2 centre = layout.cellCentre(cell);
        const engine::Size ball{layout.cell.width * 0.75f, layout.cell.height * 0.75f};
        EXPECT_FALSE(plate->boundingBox().intersects(
            {centre.x - ball.width / 2, centre.y - ball.height / 2, ball.width, ball.height}))
            << cell.reel;
    }
    playOut();
}

// A jackpot that comes with a big win shows the jackpot, credits the line win as well and frees the machine.
class ZadavBigWins : public test::Machine<CZadavAzozavi, test::everyWinIsBig<title>> {};

TEST_F(ZadavBigWins, AJackpotWithABigWinIsPaidInFull) { expectJackpotWithBigWinPaidInFull({3, 3, 3, 3, 3}); }

// The jackpot's popup stands in for the big win that the snowballs' count makes too, though it closes as it
// opens, before the count ends.
TEST_F(ZadavBigWins, AJackpotWithAMultipliedWinShowsNoBigWinAtTheCountsEnd) {
    machine().m_SnowWildIndex = snowballs({{1, 3, 8}, {2, 3, 4}, {3, 3, 2}});
    expectJackpotWithBigWinPaidInFull({3, 3, 3, 3, 3}, true);
    EXPECT_EQ(featureCount("multiplier"), 1);
}

TEST_F(Zadav, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], Contains("5 - JackPot"));
    EXPECT_EQ(pages[0].size(), 4 + 4);
    EXPECT_EQ(pages[3].size(), 9 * 3 + 1);
}

// The counter's caption is the singular one for the last free spin only, from the intro to the way out.
TEST_F(Zadav, TheFreeSpinsCounterSaysSpinForTheLastOneOnly) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_BonusIn->isVisible(); });
    const CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
    std::map<int, std::set<std::string>> captions;
    while (machine().m_FreeSpinMode) {
        if (panel.isVisible()) {
            const std::string path = panel.m_Caption->texture()->path();
            captions[panel.m_FreeSpinCount].insert(path.substr(path.rfind('/') + 1));
        }
        step();
    }
    const std::map<int, std::set<std::string>> expected{{0, {"text_freespin2.png"}},
                                                        {1, {"text_freespin.png"}},
                                                        {2, {"text_freespin2.png"}},
                                                        {3, {"text_freespin2.png"}},
                                                        {4, {"text_freespin2.png"}}};
    EXPECT_EQ(captions, expected);
    playOut();
}

}  // namespace
}  // namespace zadavazozavi
