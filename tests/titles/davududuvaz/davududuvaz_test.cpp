#include <gmock/gmock.h>

#include <map>
#include <random>

#include "core/jackpot_party.h"
#include "core/resource_manager.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/sprite_frame.h"
#include "hud/game_top.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "titles/davududuvaz/machine.h"
#include "ui/popup_manager.h"

namespace davududuvaz {
namespace {

using slot::Cell;

// clang-format off
// The tables as the design lists them, each reel from its stored first entry on.
constexpr int kPrintedInitial[5][40]{
    {3, 3, 6, 8, 5, 6, 100, 2, 11, 10, 4, 9, 8, 11, 5, 4, 6, 9, 2, 7, 9, 10, 5, 7, 4, 11, 6, 7, 9, 8, 11, 7, 5, 10, 7, 1, 6, 8, 4, 10},
    {1, 5, 11, 10, 6, 5, 7, 8, 11, 6, 100, 5, 11, 7, 6, 4, 7, 8, 3, 3, 7, 5, 100, 4, 9, 3, 3, 4, 10, 8, 5, 7, 6, 9, 10, 4, 6, 8, 9, 10},
    {101, 101, 7, 5, 4, 10, 2, 9, 7, 5, 2, 11, 8, 7, 6, 9, 10, 4, 11, 8, 100, 8, 10, 7, 6, 1, 10, 9, 4, 11, 6, 5, 11, 2, 4, 3, 3, 6, 4, 5},
    {100, 5, 11, 9, 100, 1, 6, 9, 7, 10, 9, 8, 4, 11, 5, 3, 3, 7, 5, 6, 3, 3, 4, 10, 9, 6, 11, 4, 8, 10, 4, 7, 6, 5, 1, 8, 4, 11, 5, 7},
    {1, 11, 9, 7, 1, 4, 11, 7, 2, 6, 10, 5, 2, 9, 6, 5, 9, 7, 10, 8, 3, 3, 6, 8, 4, 11, 8, 4, 2, 10, 5, 8, 7, 4, 9, 100, 10, 11, 5, 6},
};
constexpr int kPrintedBase[5][40]{
    {1, 6, 8, 4, 10, 3, 3, 6, 8, 5, 6, 100, 2, 11, 10, 4, 9, 8, 11, 5, 4, 6, 9, 2, 7, 9, 10, 5, 7, 4, 11, 6, 7, 9, 8, 11, 7, 5, 10, 7},
    {1, 5, 11, 10, 6, 5, 7, 8, 11, 6, 100, 5, 11, 7, 6, 4, 7, 8, 3, 3, 7, 5, 100, 4, 9, 3, 3, 4, 10, 8, 5, 7, 6, 9, 10, 4, 6, 8, 9, 10},
    {1, 10, 9, 4, 11, 6, 5, 11, 2, 4, 3, 3, 6, 4, 5, 101, 101, 7, 5, 4, 10, 2, 9, 7, 5, 2, 11, 8, 7, 6, 9, 10, 4, 11, 8, 100, 8, 10, 7, 6},
    {1, 6, 9, 7, 10, 9, 8, 4, 11, 5, 3, 3, 7, 5, 6, 3, 3, 4, 10, 9, 6, 11, 4, 8, 10, 4, 7, 6, 5, 1, 8, 4, 11, 5, 7, 100, 5, 11, 9, 100},
    {1, 11, 9, 7, 1, 4, 11, 7, 2, 6, 10, 5, 2, 9, 6, 5, 9, 7, 10, 8, 3, 3, 6, 8, 4, 11, 8, 4, 2, 10, 5, 8, 7, 4, 9, 100, 10, 11, 5, 6},
};
constexpr int kPrintedFreeSpins[5][40]{
    {1, 10, 11, 9, 7, 6, 4, 11, 5, 8, 7, 11, 5, 9, 10, 7, 4, 9, 3, 3, 5, 10, 8, 11, 10, 8, 7, 10, 4, 9, 6, 9, 8, 4, 6, 7, 8, 11, 5, 6},
    {1, 6, 7, 11, 4, 5, 9, 6, 7, 9, 3, 3, 6, 9, 8, 4, 7, 6, 10, 7, 4, 6, 11, 9, 7, 5, 10, 5, 6, 8, 8, 4, 7, 6, 5, 11, 10, 8, 4, 5},
    {1, 7, 5, 11, 6, 5, 4, 7, 11, 5, 6, 10, 8, 5, 4, 6, 7, 4, 5, 6, 7, 10, 9, 4, 5, 8, 11, 7, 6, 8, 9, 4, 11, 6, 9, 7, 5, 4, 8, 10},
    {1, 11, 9, 5, 11, 9, 4, 6, 9, 5, 7, 10, 4, 11, 5, 8, 7, 11, 5, 6, 3, 3, 10, 4, 7, 6, 5, 4, 7, 6, 10, 8, 5, 10, 4, 7, 6, 4, 8, 7},
    {1, 9, 10, 8, 5, 6, 10, 9, 4, 5, 10, 6, 8, 9, 10, 11, 7, 4, 5, 9, 6, 4, 5, 11, 7, 8, 6, 11, 3, 3, 9, 8, 6, 10, 7, 11, 5, 4, 7, 6},
};
constexpr int kPrintedAfterBonus[5][40]{
    {11, 7, 5, 10, 7, 3, 3, 6, 8, 5, 6, 100, 2, 11, 10, 4, 9, 8, 11, 5, 4, 6, 9, 2, 7, 9, 10, 5, 7, 4, 11, 6, 7, 9, 8, 11, 7, 5, 10, 7},
    {4, 6, 8, 9, 10, 5, 7, 8, 11, 6, 100, 5, 11, 7, 6, 4, 7, 8, 3, 3, 7, 5, 100, 4, 9, 3, 3, 4, 10, 8, 5, 7, 6, 9, 10, 4, 6, 8, 9, 10},
    {2, 11, 8, 7, 6, 6, 5, 11, 2, 4, 3, 3, 6, 4, 5, 101, 101, 7, 5, 4, 10, 2, 9, 7, 5, 2, 11, 8, 7, 6, 9, 10, 4, 11, 8, 100, 8, 10, 7, 6},
    {6, 11, 4, 8, 10, 9, 8, 4, 11, 5, 3, 3, 7, 5, 6, 3, 3, 4, 10, 9, 6, 11, 4, 8, 10, 4, 7, 6, 5, 1, 8, 4, 11, 5, 7, 100, 5, 11, 9, 100},
    {10, 5, 2, 9, 6, 4, 11, 7, 2, 6, 10, 5, 2, 9, 6, 5, 9, 7, 10, 8, 3, 3, 6, 8, 4, 11, 8, 4, 2, 10, 5, 8, 7, 4, 9, 100, 10, 11, 5, 6},
};
// clang-format on

// Position k of reel r plays stored entry (83 - k) mod 40.
void expectPlays(const StripTable& strips, const int (&printed)[5][40], const char* name) {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int k = 0; k < 40; ++k)
            EXPECT_EQ(strips[reel][k], printed[reel][(83 - k) % 40])
                << name << " reel " << reel << " at " << k;
    }
}

TEST(DavuduDuvazRules, StripsPlayTheStoredTablesBackwardsFromTheirFourthEntry) {
    expectPlays(kInitialStrips, kPrintedInitial, "initial");
    expectPlays(kBaseStrips, kPrintedBase, "base");
    expectPlays(kFreeSpinStrips, kPrintedFreeSpins, "free spins");
    expectPlays(kAfterBonusStrips, kPrintedAfterBonus, "after");
    for (int reel = 0; reel < kReels; ++reel) {
        // Scatters on reels 1, 3 and 5 only, never two in one window; none in the free spins, nor wilds.
        const auto& base = kBaseStrips[reel];
        EXPECT_EQ(std::ranges::count(base, Scatter) > 0, reel % 2 == 0) << reel;
        for (int k = 0; k < 40; ++k) {
            for (int d = 1; d < kRows; ++d) {
                if (base[k] == Scatter) {
                    EXPECT_NE(base[(k + d) % 40], Scatter) << reel << " at " << k;
                }
            }
        }
        EXPECT_EQ(
            std::ranges::count_if(kFreeSpinStrips[reel], [](int s) { return s == Scatter || s >= Wild; }), 0);
        // The zombie stands as one pair on the middle reel.
        EXPECT_EQ(std::ranges::count(base, Zombie), reel == kZombieReel ? 2 : 0) << reel;
    }
}

TEST(DavuduDuvazRules, ThePayTableIsTheDesignsInLineBets) {
    const std::tuple<int, std::array<Money, 4>> printed[]{
        {Jackpot, {110, 33, 11, 1}}, {Wild, {110, 33, 11, 1}}, {StackHigh, {80, 24, 8, 1}},
        {High, {50, 15, 5, 0}},      {Mid1, {40, 12, 4, 0}},   {Mid2, {30, 9, 3, 0}},
        {Mid3, {20, 6, 2, 0}},       {Low1, {10, 3, 1, 0}},    {Low4, {10, 3, 1, 0}},
    };
    for (const auto& [symbol, pays] : printed) {
        EXPECT_EQ((std::array{kPays.pay(symbol, 5), kPays.pay(symbol, 4), kPays.pay(symbol, 3),
                              kPays.pay(symbol, 2)}),
                  pays)
            << symbol;
    }
    EXPECT_EQ(kPays.pay(Scatter, 3), 0);
}

// Each id draws the file its design names; the free spins' fixed zombie is the zombie of the reels.
TEST(DavuduDuvazRules, EachSymbolDrawsItsOwnFile) {
    const std::map<int, std::string> named{
        {Jackpot, "icon_jackpot"},
        {Scatter, "icon_scatter_01"},
        {StackHigh, "icon_stackhigh"},
        {High, "icon_high"},
        {Mid1, "icon_mid_1"},
        {Mid2, "icon_mid_2"},
        {Mid3, "icon_mid_3"},
        {Low1, "icon_low1"},
        {Low4, "icon_low4"},
        {Wild, "icon_wild"},
        {Zombie, "icon_zombie_wild"},
        {InfectedHigh, "icon_stackhigh_wild"},
        {InfectedLow1 + 3, "icon_wild2"},
        {PayoutEffect, "payout_eff"},
        {ScatterHighlight, "icon_scatter_02"},
        {BonusZombie, "icon_zombie_wild"},
        {ZombieInfection, "icon_zombie_wild_infection"},
        {LowToWild, "icon_wild2"},
        {HighToWild, "icon_stackhigh_change"},
        {WildHit, "icon_wild2_hit"},
        {MultiPlain + 4, "multi_x4"},
        {MultiHit + 8, "multi_x8_hit"},
        {MultiPumping + 2, "multi_x2_pumping"},
    };
    std::map<int, std::string> drawn;
    for (const slot::SymbolArt& art : title().machine.symbols) {
        if (named.contains(art.id)) drawn[art.id] = art.name;
    }
    EXPECT_EQ(drawn, named);
}

TEST(DavuduDuvazRules, TheBetterOfTwoReadingsWithTheZombiesMultiplierFromTheSecondReelOn) {
    // Line, pay in line bets before the multiplier, the multiplier, the run.
    const std::tuple<slot::PayLine, Money, int, int> cases[]{
        {{Scatter, Wild, Wild, Wild, Wild}, 0, 1, 1},
        // The wilds keep their price over the jackpot symbols.
        {{Wild, Wild, Jackpot, Jackpot, Mid1}, 33, 1, 4},
        {{Wild, Wild, Mid1, Mid1, Mid1}, 40, 1, 5},
        {{Mid1, Mid1, ZombieX4, Mid1, Low1}, 12, 4, 4},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1, 5},
        {{Jackpot, Wild, Jackpot, Jackpot, Jackpot}, 110, 1, 5},
        // Three wilds pay 11, more than five low symbols.
        {{Wild, InfectedHigh, Wild, Low1, Low1}, 11, 1, 3},
        {{InfectedLow1 + 2, InfectedHigh, Mid3, Mid3, Mid3}, 20, 1, 5},
        // The first cell never multiplies.
        {{ZombieX8, Mid2, Mid2, Low1, Low1}, 3, 1, 3},
        {{Mid2, Scatter, Mid2, Mid2, Mid2}, 0, 1, 1},
        {{StackHigh, ZombieX2, StackHigh, Scatter, StackHigh}, 8, 2, 3},
        // As the first symbol with the wilds after it, worth more multiplied.
        {{Low2, ZombieX8, Wild, Mid1, Low2}, 1, 8, 3},
    };
    for (const auto& [line, pay, multiplier, count] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kPrices);
        EXPECT_EQ(std::tuple(run.pay, run.multiplier, run.count), std::tuple(pay, multiplier, count))
            << testing::PrintToString(line);
    }
}

// Rows top first.
slot::Window windowOf(std::initializer_list<std::initializer_list<int>> rows) {
    return slot::Window::fromRows(rows);
}

TEST(DavuduDuvazRules, AZombiePairTakesItsMultiplierAndInfectsItsRing) {
    const slot::Window landed = windowOf({{Mid1, Low1, Zombie, Low2, Mid1},
                                          {Mid1, StackHigh, Zombie, Low3, Mid2},
                                          {Mid1, StackHigh, Mid1, High, Mid2},
                                          {Low4, Low4, StackHigh, Low1, Mid3}});
    const ZombieLanding landing = landZombie(landed, 19);
    ASSERT_TRUE(landing.landed);
    EXPECT_EQ(std::tuple(landing.row, landing.multiplier), std::tuple(2, 8));
    EXPECT_EQ(landing.window[kZombieReel][2], ZombieX8);
    EXPECT_EQ(landing.window[kZombieReel][3], ZombieX8);
    // The ring reaches rows 1 to 4; row 4 is outside. The stacked pair at (1, 2) and (1, 1) turns whole.
    EXPECT_EQ(landing.window[1][2], InfectedHigh);
    EXPECT_EQ(landing.window[1][1], InfectedHigh);
    EXPECT_EQ(landing.window[1][3], InfectedLow1);
    EXPECT_EQ(landing.window[3][3], InfectedLow1 + 1);
    EXPECT_EQ(landing.window[3][2], InfectedLow1 + 2);
    EXPECT_EQ(landing.window[3][1], High);
    EXPECT_EQ(landing.window[2][1], Mid1);
    // Out of the ring: the first and last reels, and the middle reel's bottom row.
    EXPECT_EQ(landing.window[0][3], Mid1);
    EXPECT_EQ(landing.window[2][0], StackHigh);
    EXPECT_EQ(std::tuple(landing.highHits, landing.lowHits), std::tuple(1, 3));

    // A stacked symbol whose partner lies below the ring turns with it.
    const ZombieLanding lower = landZombie(windowOf({{Mid1, Mid1, Zombie, Mid1, Mid1},
                                                     {Mid1, Mid1, Zombie, Mid1, Mid1},
                                                     {Mid1, StackHigh, Mid1, Mid1, Mid1},
                                                     {Mid1, StackHigh, Mid1, Mid1, Mid1}}),
                                           0);
    EXPECT_EQ(lower.multiplier, 2);
    EXPECT_EQ(lower.window[1][0], InfectedHigh);
    EXPECT_EQ(lower.highHits, 1);

    // Half a pair in the window is nothing.
    const slot::Window half = windowOf({{Mid1, Low1, Zombie, Low2, Mid1},
                                        {Mid1, Low1, Mid2, Low2, Mid1},
                                        {Mid1, Low1, Mid2, Low2, Mid1},
                                        {Mid1, Low1, Mid2, Low2, Mid1}});
    EXPECT_FALSE(landZombie(half, 0).landed);
    EXPECT_EQ(landZombie(half, 0).window, half);

    // Fifteen draws of 20 give x2, four x4 and one x8.
    std::map<int, int> drawn;
    for (int draw = 0; draw < 20; ++draw) ++drawn[landZombie(landed, draw).multiplier];
    EXPECT_EQ(drawn, (std::map<int, int>{{2, 15}, {4, 4}, {8, 1}}));
}

TEST(DavuduDuvazRules, OnlyScattersOnTheFirstAndMiddleReelsPredictAThird) {
    const slot::Window scatters = windowOf({{Scatter, Mid1, Mid1, Mid1, Mid1},
                                            {Mid1, Mid1, Mid1, Mid1, Mid1},
                                            {Mid1, Mid1, Scatter, Mid1, Mid1},
                                            {Mid1, Mid1, Mid1, Mid1, Mid1}});
    EXPECT_TRUE(predictsScatters(scatters));
    // Two stacked high symbols are no scatters.
    const slot::Window stacked = windowOf({{StackHigh, Mid1, Mid1, Mid1, Mid1},
                                           {StackHigh, Mid1, Mid1, Mid1, Mid1},
                                           {Mid1, Mid1, StackHigh, Mid1, Mid1},
                                           {Mid1, Mid1, Mid1, Mid1, Mid1}});
    EXPECT_FALSE(predictsScatters(stacked));
    // Near: in the window or within two positions of it, around the strip.
    const std::array<int, 10> strip{Scatter, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    EXPECT_TRUE(scatterNear(strip, 0, 4));
    EXPECT_TRUE(scatterNear(strip, 2, 4));
    EXPECT_FALSE(scatterNear(strip, 3, 4));
    EXPECT_TRUE(scatterNear(strip, 5, 4));
    EXPECT_TRUE(scatterNear(strip, 8, 4));
}

const slot::Title& withoutBigWins();

class DavuduDuvaz : public test::Machine<CDavuduDuvaz, title> {
protected:
    // A spin that wins the free spins, started on a machine without big wins.
    void startAFreeSpinsWin() {
        leave();
        enter(withoutBigWins());
        forceWindow({{Scatter, _, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, _, Scatter}, {_, _, _, _, _}});
        startSpin();
    }
    // A free spin's window: one that wins on the zombie's lines, or one that wins nothing (no symbol of the
    // first reel on the second, and none on the second that the zombie would infect).
    void forceFreeSpin(bool wins) {
        if (wins) {
            forceWindow({{Low4, Mid2, Mid2, Low2, Low3},
                         {Mid1, Low4, _, Mid1, Mid3},
                         {Mid2, Low2, _, Mid3, Low4},
                         {Jackpot, Mid3, High, Low3, Mid1}});
        } else {
            forceWindow(
                {{Low1, High, _, _, _}, {Low4, Mid3, _, _, _}, {Low3, Mid2, _, _, _}, {Low1, Mid1, _, _, _}});
        }
    }
    // Free spins won on a machine without big wins, played up to the last one's rest.
    void playToTheLastFreeSpinsRest() {
        startAFreeSpinsWin();
        playUntil([&] { return machine().m_FreeSpinMode; });
        playUntil([&] { return machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft == 0; });
    }
};

// The bar's texts at the title's sizes: the bet list's at 29, the jackpot's at 25, the two bets at 0.7. The
// reels stand on the back picture, with no picture of their own, and the win counter on the window's bottom
// edge, 23 right of the screen's middle.
TEST_F(DavuduDuvaz, OpensOnItsFirstScreen) {
    screenshot("davududuvaz-rest");
    EXPECT_EQ(findNode("bg_reel.png"), nullptr);
    EXPECT_EQ(machine().m_LineCount, 40);
    EXPECT_EQ(machine().m_Window[0][0], kInitialStrips[0][0]);
    EXPECT_EQ(machine().m_BetListStyle.fontSize, 29);
    EXPECT_EQ(machine().m_JackpotText->label()->fontSize(), 25);
    for (const CVMText* text : {machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_FLOAT_EQ(text->scale(), 0.7f);
    machine().DisplayWinMoney(123'450);
    screenshot("davududuvaz-win-counter");
    const engine::Rect digits = CWinPlate::digitsOf(*machine().m_WinCounter);
    EXPECT_NEAR(digits.center().x, slot::kScreen.width / 2 + 23, 1);
    EXPECT_NEAR(digits.y, 80, 1);
}

// Both drawers' lines stand to our cells as the template's points stood to the cells they were set for, from
// (107, 72) on the screen: the reels 73 up on a back picture 2 below the screen's
// foot, the symbols 6 left of their reels' places and 1 up.
TEST_F(DavuduDuvaz, WonLinesRunThroughTheTemplatesPoints) {
    const engine::Vec2 moved = machine().m_Layout.window.origin() - engine::Vec2{107, 72};
    EXPECT_EQ(moved, (engine::Vec2{6, 8}));
    test::expectTemplateLinePoints({machine().m_WinLineDrawer, machine().m_WinLineDrawer2}, moved);
}

// The console's controls stand at their own points: the cabinet and its console 2 below the screen's foot,
// the bet area's lower left corner at (101, 5) on the console, the pay table's button (5 left of a point
// right of the screen's middle) by its corner on the screen's foot, the bet texts 29 up, the jackpot's text
// on the middle, and the win counter's digits centred 23 right of it on y 80.
TEST_F(DavuduDuvaz, TheConsolesControlsStandAtTheirPoints) {
    const CDavuduDuvaz& slot = machine();
    test::expectPlaced({
        {"console", slot.m_BgMenu->position(), {0, -2}},
        {"back", slot.m_BgBack->position(), {0, 70}},
        {"front", slot.m_BgFront->position(), {0, 70}},
        {"bet area", test::cornerOf(*slot.m_BetTouchArea), {101, 3}},
        {"line bet", slot.m_LineBetText->position(), {98, 29}},
        {"total bet", slot.m_TotalBetText->position(), {228, 29}},
        {"jackpot", slot.m_JackpotText->position(), {480, 53}},
        {"pay table", test::cornerOf(*slot.m_PayTableButton), {401, 0}},
    });
    machine().DisplayWinMoney(123'450);
    const engine::Rect digits = CWinPlate::digitsOf(*slot.m_WinCounter);
    EXPECT_EQ((engine::Vec2{digits.center().x, digits.y}), (engine::Vec2{slot::kScreen.width / 2 + 23, 80}));
    screenshot("davududuvaz-console");
}

// The bet list's entries stand 28 apart.
TEST_F(DavuduDuvaz, TheBetListsEntriesStandTheirOwnGapApart) {
    EXPECT_FLOAT_EQ(betEntryGap("davududuvaz-bet-list"), 28);
}

// The four low symbols are animation files that play in the symbol's cell; the others are sprites.
TEST_F(DavuduDuvaz, TheLowSymbolsAreAnimationFilesOfTheCellsSize) {
    for (const int symbol : {Low1, Low2, Low3, Low4}) {
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(symbol);
        const auto* clip = dynamic_cast<const CSlotIconCcbi2*>(icon.get());
        ASSERT_NE(clip, nullptr) << symbol;
        EXPECT_EQ(clip->contentSize(), (engine::Size{146, 119})) << symbol;
        EXPECT_NE(clip->childByTag(CSlotIconCcbi::kAnimationTag), nullptr) << symbol;
    }
    for (const int symbol : {Jackpot, StackHigh, High, Mid3, Wild, InfectedHigh, InfectedLow1}) {
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(symbol);
        ASSERT_NE(icon, nullptr) << symbol;
        EXPECT_EQ(dynamic_cast<const CSlotIconCcbi*>(icon.get()), nullptr) << symbol;
    }
}

// The settings drop-down leaves the spin and auto buttons as they are, and the locked controls stay locked
// under it.
TEST_F(DavuduDuvaz, TheSettingsDropDownLeavesTheButtonsAsTheyAre) {
    tap(machine().m_TopBar->childByTag(CTopBaseinterface::kMenuTag)->childByTag(TOPTAG_OPTION));
    ASSERT_TRUE(machine().m_TopBar->getOptionButtonState());
    machine().CheckButtonStatus();
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
    machine().LockControls(true);
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    machine().LockControls(false);
}

// A tap 900 ms after the last stop does nothing, one 1100 ms after it spins; a tap while the reels turn
// hurries them, a step a frame, rather than paying for another spin.
TEST_F(DavuduDuvaz, ATapSpinsASecondAfterTheStopAndHurriesTurningReels) {
    spin();
    const int paid = machine().m_SpinsPaidFor;
    machine().m_LastStopTime = slot::nowMs() - 900;
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinsPaidFor, paid);
    machine().m_LastStopTime = slot::nowMs() - 1100;
    tap(machine().m_SpinButton);
    ASSERT_EQ(machine().m_SpinsPaidFor, paid + 1);
    step(5);
    tap(machine().m_SpinButton);
    EXPECT_TRUE(machine().m_IsFastSpin);
    EXPECT_EQ(machine().m_SpinsPaidFor, paid + 1);
    EXPECT_LT(framesUntil([&] { return machine().m_StepsLeft == 0; }), 60);
    playOut();
}

// Whatever the last spin still sounds stops as the next one starts; the new spin sounds its own start.
TEST_F(DavuduDuvaz, ASpinStopsTheSoundsThatTheLastOneLeftPlaying) {
    const int lingering = machine().PlayInstanceSound("bonus_bg.mp3", true);
    ASSERT_TRUE(engine::Audio::instance().isEffectPlaying(lingering));
    startSpin();
    EXPECT_FALSE(engine::Audio::instance().isEffectPlaying(lingering));
    playOut();
    playUntil([&] { return !finished.empty(); });
    EXPECT_EQ(test::soundFrames(finished.back().at, "spin.mp3"), std::vector{0});
}

// A spin asked for clears the last one's zombie effects and stops its symbols before the coin check, so a
// spin that it refuses leaves none of them standing either.
TEST_F(DavuduDuvaz, ASpinRefusedForWantOfCoinsStillClearsTheLastOnesEffects) {
    forceWindow({{_, _, _, _, _}, {Mid1, Low1, Zombie, _, _}, {_, _, Zombie, _, _}, {_, _, _, _, _}});
    startSpin();
    playOut();
    ASSERT_GT(machine().m_EffectLayer->childCount(), 0);
    ASSERT_GT(machine().m_ChangeLayer->childCount(), 0);
    user().m_Coin = 0;
    tap(machine().m_SpinButton);
    EXPECT_NE(machine().m_SpinState, slot::SpinState::Spinning);
    EXPECT_EQ(machine().m_EffectLayer->childCount(), 0);
    EXPECT_EQ(machine().m_ChangeLayer->childCount(), 0);
    EXPECT_EQ(machine().m_TopEffectLayer->childCount(), 0);
    for (const auto& node : machine().m_IconLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
        if (icon) {
            EXPECT_EQ(icon->runningActionCount(), 0) << icon->m_Id;
        }
    }
}

// A spin's start lets go of the sheets that the last one's effects loaded.
TEST_F(DavuduDuvaz, ASpinLetsGoOfTheLastOnesEffectSheets) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    const std::vector<std::string> sheets{"multi_x4_pumping", "payout_eff", "icon_wild2_hit",
                                          "icon_zombie_wild_infection"};
    for (const std::string& sheet : sheets)
        ASSERT_FALSE(frames.addSheet(machine().Path(sheet + ".plist")).empty());
    startSpin();
    for (const std::string& sheet : sheets)
        EXPECT_FALSE(frames.hasSheet(machine().Path(sheet + ".plist"))) << sheet;
    playOut();
}

TEST_F(DavuduDuvaz, AZombieOnAWinningLineCountsItsMultiplierInAsOneLump) {
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, Zombie, _, _}, {Mid1, Mid1, Zombie, _, _}});
    startSpin();
    waitUntil([&] { return featureCount("multiplier_lump") >= 1; });
    wait(0.5f);
    screenshot("davududuvaz-pumping");
    playOut();
    expectBooksAgree();
    const slot::SpinTrace& trace = traces.back();
    const int zombie = trace.window[kZombieReel][0];
    EXPECT_TRUE(zombie == ZombieX2 || zombie == ZombieX4 || zombie == ZombieX8) << zombie;
    EXPECT_EQ(trace.window[kZombieReel][1], zombie);
    EXPECT_GT(machine().m_BaseWin, 0);
    EXPECT_GE(machine().m_MultiplierBonus, (zombieFactor(zombie) - 1) * 4 * machine().m_LineBet);
    EXPECT_EQ(trace.lineWin, machine().m_BaseWin + machine().m_MultiplierBonus);
    EXPECT_EQ(account().won, trace.lineWin);
}

// A win along the bottom row stands higher, clear of the symbols that won it; the free spins' pot keeps the
// counter's own place (below).
TEST_F(DavuduDuvaz, AWinAlongTheBottomRowStandsClearOfTheSymbolsThatWonIt) {
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {Wild, Mid1, Mid1, Mid1, Mid1}});
    startSpin();
    playUntil([&] { return machine().m_WinCounter->isVisible(); });
    screenshot("davududuvaz-win-bottom-row");
    EXPECT_GT(machine().m_WinCounter->position().y, machine().m_WinCounterFoot);
    playOut();
}

// The machine with the closing's pot and the payout effect in reach.
class Probe : public CDavuduDuvaz {
public:
    using CDavuduDuvaz::CDavuduDuvaz;
    using CDavuduDuvaz::m_PayoutEffect;
    using CDavuduDuvaz::playYouWon;
};

const slot::Title& probeTitle() { return test::probeOf<Probe, title>(); }

// The won lines draw over the win counter and the payout effect behind it.
TEST_F(DavuduDuvaz, TheWonLinesDrawOverTheWinCounterAndItsPayoutEffect) {
    leave();
    enter(probeTitle());
    auto& probe = dynamic_cast<Probe&>(room());
    forceWindow({{_, _, _, _, _},
                 {_, Mid2, Mid1, Mid3, _},
                 {_, Mid1, Zombie, Mid1, _},
                 {Mid3, Mid3, Zombie, Mid2, _}});
    startSpin();
    playUntil([&] { return probe.m_PayoutEffect != nullptr; });
    screenshot("davududuvaz-lines-over-the-counter");
    for (const engine::Node* under : {static_cast<const engine::Node*>(probe.m_WinCounter),
                                      static_cast<const engine::Node*>(probe.m_PayoutEffect)}) {
        for (const engine::Node* lines : {static_cast<const engine::Node*>(probe.m_WinLineDrawer),
                                          static_cast<const engine::Node*>(probe.m_WinLineDrawer2)})
            EXPECT_LT(drawnAt(*under), drawnAt(*lines));
    }
    playOut();
}

// The win's sound comes with the line pay, the zombie's own sound with the lump 100 frames later, and the
// coins at every step of its count, which stops the win's sound; the payout effect behind the counter, half
// as large again, goes as the count ends. Only a zombie that infected shows its multiplier, to the same
// sound, with the line pay.
TEST_F(DavuduDuvaz, AMultipliedWinSoundsWithItsLinePayAndItsCoinsAtEveryStepOfTheCount) {
    struct Case {
        const char* name;
        Rows window;
        bool infects;
    };
    const Case cases[]{
        {"infecting",
         {{_, _, _, _, _}, {_, _, _, _, _}, {_, Low1, Zombie, _, _}, {Mid1, Mid1, Zombie, _, _}},
         true},
        // Nothing but middle symbols in its ring.
        {"alone",
         {{_, _, _, _, _},
          {_, Mid2, Mid1, Mid3, _},
          {_, Mid1, Zombie, Mid1, _},
          {Mid3, Mid3, Zombie, Mid2, _}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leave();
        enter(probeTitle());
        auto& probe = dynamic_cast<Probe&>(room());
        forceWindow(c.window);
        finished.clear();
        startSpin();
        playUntil([&] { return probe.m_PayoutEffect != nullptr; });
        EXPECT_FLOAT_EQ(probe.m_PayoutEffect->scale(), 1.5f);
        playUntil([&] { return !probe.m_CountUp.running(); });
        EXPECT_EQ(probe.m_PayoutEffect, nullptr);
        playUntil([&] { return !finished.empty(); });
        ASSERT_FALSE(finished.empty());
        ASSERT_GT(probe.m_MultiplierBonus, 0);
        EXPECT_EQ(featureCount("zombie_infection"), c.infects ? 1 : 0);
        const slot::SpinTimeline& at = finished.back().at;
        ASSERT_TRUE(at.shown);
        const int lines = *at.shown;
        EXPECT_EQ(test::soundFrames(at, "win_100.mp3"), std::vector{lines});
        EXPECT_TRUE(test::soundFrames(at, "pumpingMulti.mp3").empty());
        EXPECT_EQ(test::soundFrames(at, "snd_symbol_wild_x.mp3"),
                  c.infects ? std::vector<int>({lines, lines + 99}) : std::vector<int>({lines + 99}));
        const std::vector<int> coins = test::soundFrames(at, "snd_coin_x.mp3");
        ASSERT_GT(coins.size(), 5u);
        // The count runs before the lump is handed over in a frame, so its first step comes a frame later.
        EXPECT_EQ(coins.front(), lines + 100);
        EXPECT_EQ(coins.back() - coins.front() + 1, std::ssize(coins)) << "one a frame";
        ASSERT_TRUE(at.credited);
        EXPECT_GT(*at.credited, coins.back());
    }
}

// As the paying cells light, a lit wild rings, and so does a stacked high symbol lit by its lower cell.
TEST_F(DavuduDuvaz, ALitWildAndAStackedHighLitFromBelowRingWithTheLinePay) {
    forceWindow({{_, _, _, _, _},
                 {_, _, _, _, _},
                 {StackHigh, _, _, _, _},
                 {StackHigh, StackHigh, StackHigh, Wild, _}});
    startSpin();
    playUntil([&] { return !finished.empty(); });
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown);
    EXPECT_THAT(test::soundFrames(at, "snd_payline_wild.mp3"), testing::Contains(*at.shown));
    const std::vector<int> high = test::soundFrames(at, "snd_payline_high.mp3");
    EXPECT_FALSE(high.empty());
    EXPECT_THAT(high, testing::Each(*at.shown)) << "each pair lit from below";
}

// From the line pay until the zombie's lump is on the counter the controls are locked: the spin and auto
// buttons are off and a tap on auto does nothing; they come back as the count ends.
TEST_F(DavuduDuvaz, TheControlsStayLockedUntilTheLumpIsCountedIn) {
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, Zombie, _, _}, {Mid1, Mid1, Zombie, _, _}});
    startSpin();
    playUntil([&] { return featureCount("multiplier") >= 1; });
    for (const bool lump : {false, true}) {
        if (lump) playUntil([&] { return featureCount("multiplier_lump") >= 1; });
        wait(0.2f);
        EXPECT_FALSE(machine().m_AutoButton->isEnabled()) << lump;
        EXPECT_FALSE(machine().m_SpinButton->isEnabled()) << lump;
        tap(machine().m_AutoButton);
        EXPECT_FALSE(machine().m_IsAuto) << lump;
    }
    playUntil([&] { return !machine().m_CountUp.running(); });
    wait(1);
    EXPECT_FALSE(machine().m_IsControlsLocked);
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
    playOut();
    expectBooksAgree();
}

// The zombie's plain multiplier plays its pictures once, a tenth of a second each; the one that hit, once the
// lump is counted in, pulses on at twice that pace.
TEST_F(DavuduDuvaz, TheZombiesMultiplierPlaysOnceAndPulsesOnOnceItHit) {
    const auto changes = [this](int frames) {
        std::vector<int> at;
        const engine::SpriteFrame* shown = machine().m_MultiIcon->frame();
        for (int frame = 0; frame < frames && machine().m_MultiIcon; ++frame) {
            step();
            if (machine().m_MultiIcon && machine().m_MultiIcon->frame() != shown) at.push_back(frame);
            shown = machine().m_MultiIcon ? machine().m_MultiIcon->frame() : nullptr;
        }
        return at;
    };
    const auto expectPace = [](const std::vector<int>& at, int frames) {
        ASSERT_GE(at.size(), 3u);
        for (std::size_t i = 1; i + 1 < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], frames) << i;
    };
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, Zombie, _, _}, {Mid1, Mid1, Zombie, _, _}});
    startSpin();
    playUntil([&] { return machine().m_MultiIcon != nullptr; });
    expectPace(changes(60), 6);
    playUntil([&] { return featureCount("multiplier_lump") == 1 && !machine().m_CountUp.running(); });
    playUntil([&] { return machine().m_MultiIcon != nullptr; });
    const std::vector<int> pulses = changes(60);
    expectPace(pulses, 3);
    EXPECT_GE(pulses.size(), 15u) << "on and on";
    playOut();
}

// The zombie's multiplier moves with its form: the pumping picture stands 18 right of the plain one and 14
// up, the one that hit 26 right and 21 up.
TEST_F(DavuduDuvaz, TheZombiesMultiplierStandsByItsForm) {
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, Zombie, _, _}, {Mid1, Mid1, Zombie, _, _}});
    startSpin();
    std::map<int, engine::Vec2> at;  // by form
    playUntil([&] {
        if (const CSlotIcon* icon = machine().m_MultiIcon)
            at.emplace(icon->m_Id / 100 % 10, icon->position());
        return at.size() == 3;
    });
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[2] - at[0], engine::Vec2(18, 14)) << "pumping";
    EXPECT_EQ(at[1] - at[0], engine::Vec2(26, 21)) << "hit";
    playOut();
}

// As the lump is on the counter the won lines are drawn again, every one in the title's own colour on the
// first drawer, and the zombie's multiplier shows that it hit, before a big win's popup opens.
class DavuduDuvazBigWins : public test::Machine<CDavuduDuvaz, test::everyWinIsBig<title>> {};

TEST_F(DavuduDuvazBigWins, TheCountsEndRedrawsTheLinesInTheTitlesColourAndShowsTheHitBeforeThePopup) {
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, Zombie, _, _}, {Mid1, Mid1, Zombie, _, _}});
    startSpin();
    // The big win's popup waits, as it would under another.
    machine().m_IsBigWinDeferred = true;
    playUntil([&] { return machine().m_IsBigHitMission; });
    ASSERT_GT(machine().m_MultiplierBonus, 0);
    ASSERT_NE(machine().m_MultiIcon, nullptr);
    EXPECT_EQ(machine().m_MultiIcon->m_Id, MultiHit + machine().m_Logic.GetMultiCount());
    EXPECT_GT(machine().m_WinLineDrawer->visibleCount(), 0);
    EXPECT_EQ(machine().m_WinLineDrawer2->visibleCount(), 0);
    machine().m_IsBigWinDeferred = false;
    machine().ShareBigHit();
    playOut();
    expectBooksAgree();
}

TEST_F(DavuduDuvaz, TheInfectedSymbolsTurnWild) {
    forceWindow({{_, _, _, _, _}, {Mid1, Low1, Zombie, _, _}, {_, _, Zombie, _, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil(
        [&] { return featureCount("zombie_infection") >= 1 && machine().m_ChangeLayer->childCount() > 0; });
    screenshot("davududuvaz-infection");
    // A low symbol turns into the infected wild's own picture.
    const engine::Ref<CSlotIcon> infected = machine().CreateNewIconById(InfectedLow1);
    infected->setStopFrameByIndex(1);
    int turning = 0;
    for (const auto& child : machine().m_ChangeLayer->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (!icon || icon->m_Id != LowToWild) continue;
        ++turning;
        icon->setStopFrameByIndex(1);
        EXPECT_EQ(icon->frame(), infected->frame());
    }
    EXPECT_GT(turning, 0);
    // The turning symbols stand over the zombie's grave and the rest of its effects, and both over the
    // reels and under the cabinet's front.
    EXPECT_EQ(machine().m_ChangeLayer->parent(), machine().m_EffectLayer->parent());
    EXPECT_GT(drawnAt(*machine().m_ChangeLayer), drawnAt(*machine().m_EffectLayer));
    EXPECT_GT(drawnAt(*machine().m_EffectLayer), drawnAt(*machine().m_IconLayer->children().back()));
    EXPECT_LT(drawnAt(*machine().m_ChangeLayer->children().back()), drawnAt(*machine().m_BgFront));
    // The grave under the zombie goes as the final window shows the symbols in their wild forms.
    ASSERT_NE(machine().m_Grave, nullptr);
    EXPECT_TRUE(machine().m_Grave->isVisible());
    playUntil([&] { return !machine().m_Grave->isVisible(); });
    // The turning pictures are gone; a low symbol that turned and pays shows the wild's hit picture in its
    // place, pulsing a tenth of a second a picture.
    std::vector<engine::Vec2> paying;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const Cell cell{reel, row};
            if (!machine().m_Landing.infected[reel][row] || machine().m_Window[cell] == InfectedHigh ||
                !machine().IsHit(cell))
                continue;
            paying.push_back(machine().m_Layout.cellInWindow(cell));
            EXPECT_FALSE(machine().IconAt(cell)->isVisible()) << reel << "," << row;
        }
    }
    ASSERT_TRUE(machine().IsHit({1, 2}));
    ASSERT_EQ(machine().m_ChangeLayer->childCount(), paying.size());
    CSlotIcon* hit = nullptr;
    for (const auto& child : machine().m_ChangeLayer->children()) {
        hit = dynamic_cast<CSlotIcon*>(child.get());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->m_Id, WildHit);
        EXPECT_THAT(paying, testing::Contains(hit->position()));
    }
    std::vector<int> changes;
    for (int frame = 0, last = -1; frame < 30; ++frame) {
        const engine::SpriteFrame* shown = hit->frame();
        step();
        if (hit->frame() != shown) changes.push_back(frame - std::exchange(last, frame));
    }
    ASSERT_GE(changes.size(), 3u);
    EXPECT_THAT(std::vector(changes.begin() + 1, changes.end()), testing::Each(6));
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.back().window[1][2], InfectedLow1);
}

// A zombie pair flashes as the middle reel lands: its picture shows 0.4 s on and goes 0.2 s after that. The
// flash keeps its own time, so a popup that opens over it holds neither step, though the reels wait.
TEST_F(DavuduDuvaz, TheZombiesFlashKeepsItsTimesBeneathAPopup) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        forceWindow({{_, _, _, _, _}, {_, _, Zombie, _, _}, {_, _, Zombie, _, _}, {_, _, _, _, _}});
        startSpin();
        framesUntil([&] { return machine().m_ZombieFlash != nullptr; });
        ASSERT_NE(machine().m_ZombieFlash, nullptr);
        EXPECT_FALSE(machine().m_ZombieFlash->isVisible());
        EXPECT_EQ(machine().m_ZombieFlash->zOrder(), 10);
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        EXPECT_EQ(framesUntil([&] { return machine().m_ZombieFlash->isVisible(); }), 24);
        EXPECT_EQ(framesUntil([&] { return machine().m_ZombieFlash == nullptr; }), 12);
        if (popup) {
            EXPECT_TRUE(machine().IsBusy()) << "the last reels wait for the popup";
            ui::popupManager().RemoveAllPopup();
        }
        playOut();
    }
}

// In free spins the fixed zombie flashes as the middle reel lands, on the same times, lower on its layer.
TEST_F(DavuduDuvaz, TheFixedZombieFlashesInEveryFreeSpin) {
    forceWindow({{Scatter, _, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, _, Scatter}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_SpinState == slot::SpinState::Spinning; });
    framesUntil([&] { return machine().m_ZombieFlash != nullptr; });
    ASSERT_NE(machine().m_ZombieFlash, nullptr);
    EXPECT_EQ(machine().m_ZombieFlash->parent(), machine().m_EffectLayer);
    EXPECT_EQ(machine().m_ZombieFlash->zOrder(), 8);
    EXPECT_FALSE(machine().m_ZombieFlash->isVisible());
    EXPECT_EQ(framesUntil([&] { return machine().m_ZombieFlash->isVisible(); }), 24);
    EXPECT_EQ(framesUntil([&] { return machine().m_ZombieFlash == nullptr; }), 12);
    playOut();
    expectBooksAgree();
}

// The zombie's show keeps its times under a popup that opens as the spin is scored: its infection spreads a
// second on, the grave opens 0.3 s after the area has played, and the final window shows a second after that.
TEST_F(DavuduDuvaz, TheInfectionsShowKeepsItsTimesBeneathAPopup) {
    std::vector<std::array<int, 3>> times;
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        forceWindow({{_, _, _, _, _}, {_, Low1, Zombie, _, _}, {Mid1, Mid1, Zombie, _, _}, {_, _, _, _, _}});
        startSpin();
        // The directions start as the spin is scored.
        framesUntil([&] { return machine().m_Logic.IsWinStatus(); });
        ASSERT_TRUE(machine().m_Logic.IsSymbolToWildStatus());
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        std::array<int, 3> at{};
        at[0] = framesUntil([&] { return machine().m_InfectionArea != nullptr; });
        at[1] = at[0] + framesUntil([&] { return machine().m_Grave != nullptr; });
        at[2] = at[1] + framesUntil([&] { return machine().m_Grave && !machine().m_Grave->isVisible(); });
        if (popup) {
            EXPECT_TRUE(machine().CheckPopupList());
            ui::popupManager().RemoveAllPopup();
        }
        EXPECT_EQ(at[0], 60);
        // The area's second and 0.9 s on, its notice arrives in the next frame; the grave opens 0.3 s later,
        // and the final display comes a second after that.
        EXPECT_EQ(at[1] - at[0], 60 + 54 + 1 + 18);
        EXPECT_EQ(at[2] - at[1], 60);
        times.push_back(at);
        playOut();
        machine().m_Grave = nullptr;
    }
    EXPECT_EQ(times[0], times[1]);
}

// The lump's count is the machine's own frame work, not the framework's: beneath a popup that opens with the
// line pay, the lump still comes 99 frames on, its coins one a frame, and the balance 0.1 s after the last.
TEST_F(DavuduDuvaz, TheLumpsCountGoesOnBeneathAPopup) {
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {_, Low1, Zombie, _, _}, {Mid1, Mid1, Zombie, _, _}});
    finished.clear();
    startSpin();
    framesUntil([&] { return machine().m_WinCounter->isVisible(); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    framesUntil([&] { return isCredited(); });
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playUntil([&] { return !finished.empty(); });
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown && at.credited);
    EXPECT_EQ(test::soundFrames(at, "snd_symbol_wild_x.mp3"), std::vector({*at.shown, *at.shown + 99}));
    const std::vector<int> coins = test::soundFrames(at, "snd_coin_x.mp3");
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(coins.front(), *at.shown + 100);
    EXPECT_EQ(coins.back() - coins.front() + 1, std::ssize(coins)) << "one a frame";
    EXPECT_EQ(*at.credited, coins.back() + 6);
    expectBooksAgree();
}

// The free spins' fixed zombie keeps its size while its lump is counted in; only its multiplier pumps.
TEST_F(DavuduDuvaz, TheFixedZombieKeepsItsSizeAsItsLumpIsCountedIn) {
    forceWindow({{Scatter, _, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, _, Scatter}, {_, _, _, _, _}});
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {Mid1, Mid1, _, _, _}, {_, _, _, _, _}});
    startSpin();
    float largest = 0;
    playUntil([&] {
        if (machine().m_BonusWild) largest = std::max(largest, machine().m_BonusWild->scale());
        return featureCount("multiplier_lump") == 1 && !machine().m_CountUp.running();
    });
    EXPECT_FLOAT_EQ(largest, 1);
    playOut();
}

// Five jackpot symbols along the top line win the jackpot in place of their pay, and still light all five; in
// a room of the four-wild jackpot four of them from the left win it too, and pay as four.
TEST_F(DavuduDuvaz, JackpotSymbolsAlongALineWinTheJackpotInPlaceOfTheirPay) {
    constexpr int J = Jackpot;
    const std::tuple<int, bool, bool, Money, int> cases[]{
        {J, false, true, 0, 5},
        {Low3, true, true, 33, 4},
        {Low3, false, false, 33, 4},
    };
    for (const auto& [last, party, jackpot, pay, run] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::tuple(last, party)));
        CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = party;
        forceWindow({{J, J, J, J, last}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        startSpin();
        playUntil([&] { return machine().m_IsJackpotWin || machine().IsAtRest(); });
        EXPECT_EQ(machine().m_IsJackpotWin, jackpot);
        const auto topLine = std::ranges::find(machine().m_Wins, 0, &slot::LineWin::line);
        ASSERT_NE(topLine, machine().m_Wins.end());
        EXPECT_EQ(std::pair(topLine->pay, topLine->count), std::pair(pay, run));
        for (int reel = 0; reel < run; ++reel) EXPECT_TRUE(machine().IsHit({reel, kRows - 1})) << reel;
        playOut();
    }
}

// The first stops, by a fixed search, that pay more than eleven total bets without a zombie.
slot::Stops plainBigWinStops() {
    std::mt19937 random(78);
    slot::Stops stops{};
    for (int tries = 0; tries < 2'000'000; ++tries) {
        for (int reel = 0; reel < kReels; ++reel) stops[reel] = static_cast<int>(random() % 40);
        const slot::Window window = slot::Strips(kBaseStrips).window(stops, kRows);
        if (zombiePairRow(window) < 0 && scatterReels(window) < 3 &&
            slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices).total() > 11 * 40)
            break;
    }
    return stops;
}

// A big win without a multiplier is paid once.
TEST_F(DavuduDuvaz, ABigWinIsCreditedOnce) {
    forceStops(plainBigWinStops());
    const Money before = account().won;
    spin();
    EXPECT_EQ(machine().m_MultiplierBonus, 0);
    EXPECT_GT(traces.back().lineWin, 11 * machine().TotalBet());
    EXPECT_EQ(account().won - before, traces.back().lineWin);
}

// A big win that no zombie multiplies reaches the balance a tenth of a second after its line pay, as any
// plain win does, its popup open from the line pay on; a multiplied one waits for its count's end.
TEST_F(DavuduDuvaz, APlainBigWinReachesTheBalanceATenthOfASecondAfterItsLinePay) {
    forceStops(plainBigWinStops());
    startSpin();
    expectBigWinCreditedUnderItsPopup(0, 6, 60);
    EXPECT_EQ(machine().m_MultiplierBonus, 0);
    expectBooksAgree();
}

TEST_F(DavuduDuvaz, TheReelsRestWhereTheOutcomeWasFixedEvenWhenTheLastTurnsOn) {
    for (int spin = 0; spin < 400 && featureCount("green_reel") < 2; ++spin) {
        startSpin();
        playUntil([&] { return machine().m_StepsLeft == 0; });
        EXPECT_EQ(machine().m_ReelPos, machine().m_Targets) << spin;
        playOut();
    }
    EXPECT_GE(featureCount("green_reel"), 1);
    expectBooksAgree();
}

// The first time in a spin that two scatters stand on the first and middle reels of a candidate, its last
// reel is moved on by 30, and aimed there; two stacked high symbols do nothing of the kind.
TEST_F(DavuduDuvaz, TwoScattersAheadMoveTheLastReelOfTheOutcomeOnceASpin) {
    CDavuduDuvaz& m = machine();
    const auto stopShowing = [&](int reel, int symbol) {
        for (int stop = 0; stop < 40; ++stop) {
            for (int row = 0; row < kRows; ++row) {
                if (m.m_ReelArray.at(reel, stop + row) == symbol && (symbol != StackHigh || row < kRows - 1))
                    return stop;
            }
        }
        return -1;
    };
    const auto candidate = [&](int symbol) {
        m.m_Targets = {stopShowing(0, symbol), 0, stopShowing(kZombieReel, symbol), 0, 10};
        m.m_ReelPos = m.m_Targets;
        m.m_PredictionArmed = true;
    };
    candidate(StackHigh);
    ASSERT_GE(std::min(m.m_Targets[0], m.m_Targets[2]), 0);
    m.CheckIfHitReel(m.m_Targets);
    EXPECT_EQ(m.m_Targets[4], 10);
    EXPECT_TRUE(m.m_PredictionArmed);

    candidate(Scatter);
    m.CheckIfHitReel(m.m_Targets);
    EXPECT_EQ(std::tuple(m.m_Targets[4], m.m_ReelPos[4], m.m_PredictionArmed), std::tuple(20, 20, false));
    m.CheckIfHitReel(m.m_Targets);
    EXPECT_EQ(m.m_Targets[4], 20);
    // Any other stops are only tested.
    const slot::Stops other = m.m_Targets;
    m.m_PredictionArmed = true;
    m.CheckIfHitReel(other);
    EXPECT_EQ(m.m_Targets[4], 20);
}

TEST_F(DavuduDuvaz, ThreeScattersGiveThreeFreeSpinsWithAFixedZombie) {
    forceWindow({{Scatter, _, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, _, Scatter}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return featureCount("green_reel") >= 1; });
    screenshot("davududuvaz-green-reel");
    // The glow stands behind the last reel's symbols, which turn on through it.
    ASSERT_NE(machine().m_GreenReel, nullptr);
    EXPECT_EQ(machine().m_GreenReel->parent(), machine().m_IconLayer->parent());
    EXPECT_LT(machine().m_GreenReel->zOrder(), machine().m_IconLayer->zOrder());
    playUntil([&] { return machine().m_HitList.size() == 3; });
    EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible()) << "the scatters play alone";
    playUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
    // The free-spin panel takes the buttons' place as the intro starts; the controls stay locked from the
    // trigger on.
    EXPECT_TRUE(machine().m_FreeSpinPanel->isVisible());
    EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, 3);
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    EXPECT_FALSE(machine().m_AutoButton->isVisible());
    EXPECT_TRUE(machine().m_IsControlsLocked);
    wait(1);
    screenshot("davududuvaz-intro");
    expectIntroAt({479, 315});
    playUntil([&] { return machine().CurrentFeature() != "bonus_intro"; });
    EXPECT_TRUE(machine().m_IconLayer->isVisible()) << "the free spins' reels stand where the intro was";
    // The free spins have a back picture of their own, and the base game its own again.
    const auto back = [&] { return machine().m_BgBack->texture()->path(); };
    EXPECT_TRUE(back().ends_with("/bg_back2.png")) << back();
    EXPECT_EQ(findNode("bg_bonus.png"), nullptr) << "nothing covers the free spins' back picture";
    EXPECT_EQ(findNode("bg_reel.png"), nullptr);
    playUntil([&] { return traces.size() == 2; });
    wait(1.5f);
    screenshot("davududuvaz-free-spin");
    playUntil([&] { return !machine().m_FreeSpinMode; });
    wait(1);
    screenshot("davududuvaz-outro");
    expectPictureAt("congratulations.png", {480, 310});
    EXPECT_TRUE(back().ends_with("/bg_back.png")) << back();
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 4);
    Money wins = 0;
    for (std::size_t spin = 1; spin < traces.size(); ++spin) {
        const int zombie = traces[spin].window[kZombieReel][1];
        EXPECT_TRUE(zombie == ZombieX2 || zombie == ZombieX4 || zombie == ZombieX8) << spin;
        EXPECT_EQ(traces[spin].window[kZombieReel][2], zombie);
        wins += traces[spin].lineWin;
    }
    EXPECT_EQ(account().won, traces[0].lineWin + wins);
    EXPECT_TRUE(machine().m_Held.empty());
    EXPECT_EQ(machine().m_Window[0][0], kAfterBonusStrips[0][0]);
    EXPECT_FALSE(machine().m_IsControlsLocked);
}

// The counter reads what is left once the spin under way has been played: 2, 1 and 0 over the three.
TEST_F(DavuduDuvaz, TheFreeSpinCounterCountsTheThreeSpinsDown) {
    forceWindow({{Scatter, _, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, _, Scatter}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
    std::vector<int> shown;
    std::vector<std::size_t> spins;  // the spins played as each count was first shown
    playUntil([&] {
        const CSlotFreeSpin* panel = machine().m_FreeSpinPanel;
        if (panel && panel->isVisibleInTree() && (shown.empty() || shown.back() != panel->m_FreeSpinCount)) {
            shown.push_back(panel->m_FreeSpinCount);
            spins.push_back(traces.size() - 1);
        }
        return traces.size() > 1 && !machine().m_FreeSpinMode;
    });
    EXPECT_THAT(shown, testing::ElementsAre(3, 2, 1, 0));
    EXPECT_THAT(spins, testing::ElementsAre(0, 0, 1, 2));
    playOut();
}

const slot::Title& withoutBigWins() {
    static const slot::Title kTitle = [] {
        slot::Title own = title();
        own.quirks.bigWinBets = 1'000'000;
        return own;
    }();
    return kTitle;
}

// The closing's sound comes 201 frames after the last free spin's result, not counting its count's.
void expectClosingOnTime(const slot::SpinTimeline& last) {
    ASSERT_TRUE(last.shown);
    const auto counted = std::ssize(test::soundFrames(last, "snd_coin_x.mp3"));
    const std::vector<int> end = test::soundFrames(last, "bonus_end.mp3");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0] - *last.shown, 201 + counted);
}

// The scatters melt as the free spins start, the first of which follows the intro two frames after it has
// told of its end; the closing comes 201 frames after the last one's result, not counting the frames of its
// count, and shows the pot with its picture for 3.5 s, the base game's reels coming back under it a second
// after the frame after it came.
TEST_F(DavuduDuvaz, TheFreeSpinsCloseTwoHundredFramesAfterTheLastResultWithThePotOnThePicture) {
    leave();
    enter(withoutBigWins());
    forceWindow({{Scatter, _, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, _, Scatter}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
    // The intro's end swaps the back picture; the free spins are armed on the next frame, and auto-play
    // starts the first one on the frame after.
    framesUntil([&] { return machine().m_BgBack->texture()->path().ends_with("/bg_back2.png"); });
    EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinMode && machine().m_StepsLeft > 0; }), 2)
        << "the first free spin follows the intro at once";
    playUntil([&] { return machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft == 0; });
    framesUntil([&] { return !machine().m_FreeSpinPanel->isVisible(); });
    ASSERT_TRUE(machine().m_FreeSpinMode) << "free-spin mode lasts into the picture";
    const CVMMoneyObject& counter = *machine().m_WinCounter;
    EXPECT_FALSE(counter.isVisible());
    // The count of 50 frames, or 350 with a big pot, from the frame after the closing's first.
    const int toPot = framesUntil([&] { return counter.isVisible(); });
    EXPECT_TRUE(toPot == 1 + 50 || toPot == 1 + 350) << toPot;
    EXPECT_FLOAT_EQ(counter.scale(), 0.7f) << "the pot on the picture";
    EXPECT_FLOAT_EQ(counter.position().y, machine().m_WinCounterFoot);
    EXPECT_EQ(framesUntil([&] { return machine().m_Window[0][0] == kAfterBonusStrips[0][0]; }), 1 + 60);
    // Free-spin mode ends 97 frames into the picture, and the controls unlock with it.
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 97 - 1 - 60);
    EXPECT_FALSE(machine().m_ControlsLocked);
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    screenshot("davududuvaz-closing-controls");
    EXPECT_EQ(framesUntil([&] { return !counter.isVisible(); }), 210 - 97);
    playOut();
    ASSERT_EQ(finished.size(), 4);
    const slot::SpinTimeline& trigger = finished[0].at;
    EXPECT_EQ(test::soundFrames(trigger, "snd_symbol_scatter_melt.mp3"),
              test::soundFrames(trigger, "bounus_start.mp3"));
    EXPECT_EQ(test::soundFrames(trigger, "snd_symbol_scatter_melt.mp3").size(), 1u);
    expectClosingOnTime(finished[3].at);
}

// A popup over the last free spin's rest holds none of it: the closing still comes 201 frames after the
// result, beneath the popup.
TEST_F(DavuduDuvaz, APopupHoldsNotTheRestBeforeTheFreeSpinsClose) {
    playToTheLastFreeSpinsRest();
    playUnderAPopup([&] { framesUntil([&] { return !machine().m_FreeSpinPanel->isVisible(); }); });
    playOut();
    ASSERT_EQ(finished.size(), 4);
    expectClosingOnTime(finished[3].at);
}

// The scatters' show runs its 3.5 s beneath a popup that opens over it, the intro plays out and the free
// spins are set up beneath it too; none of them starts before the popup has closed.
TEST_F(DavuduDuvaz, TheFreeSpinsOpeningGoesOnBeneathAPopup) {
    startAFreeSpinsWin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    framesUntil([&] { return machine().m_HitList.size() == 3; });
    const auto intro = [&] { return machine().CurrentFeature() == "bonus_intro"; };
    const std::size_t spins = traces.size();
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil(intro), 210);
        framesUntil([&] { return !intro(); });
        EXPECT_LT(framesUntil([&] { return machine().m_FreeSpinMode; }), kFramesAtMost);
        wait(1);
        EXPECT_EQ(traces.size(), spins);
        EXPECT_EQ(machine().m_StepsLeft, 0) << "no free spin under the popup";
    });
    playOut();
    expectBooksAgree();
}

// Beneath a popup that stands over the whole closing, its times hold: the pot 50 frames after the frame
// after its start, the base game's reels a second after the frame after the picture came, free-spin mode's
// end 97 frames into the picture, and the pot gone 3.5 s after it came.
TEST_F(DavuduDuvaz, TheClosingKeepsItsTimesBeneathAPopup) {
    playToTheLastFreeSpinsRest();
    framesUntil([&] { return !machine().m_FreeSpinPanel->isVisible(); });
    const CVMMoneyObject& pot = *machine().m_WinCounter;
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return pot.isVisible(); }), 1 + 50);
        EXPECT_EQ(framesUntil([&] { return machine().m_Held.empty(); }), 1 + 60);
        EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 97 - 1 - 60);
        EXPECT_EQ(framesUntil([&] { return !pot.isVisible(); }), 210 - 97);
    });
    playOut();
    ASSERT_EQ(finished.size(), 4);
}

// The last free spin's big win opens its popup over the rest before the closing, which goes on beneath it
// and beneath another popup over it: the closing 201 frames after that spin's result, not counting its
// count's, and the pot on its picture 50 frames (350 for a big pot) after the frame after that. The spin's
// win is big with the zombie's x4 or x8, which the trials draw by chance.
TEST_F(DavuduDuvaz, TheLastFreeSpinsBigWinHoldsNotTheClosing) {
    bool popped = false;
    for (int trial = 0; trial < 20 && !popped; ++trial) {
        leave();
        enter(title());
        finished.clear();
        forceWindow({{Scatter, _, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, _, Scatter}, {_, _, _, _, _}});
        for (int spin = 0; spin < 2; ++spin)
            forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        forceWindow({{Low4, Mid2, Mid2, Low2, Low3},
                     {Mid1, Low4, _, Mid1, Mid3},
                     {Mid2, Low2, _, Mid3, Low4},
                     {Jackpot, Mid3, High, Low3, Mid1}});
        startSpin();
        playUntil([&] { return machine().m_FreeSpinMode; });
        playUntil([&] { return machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft == 0; });
        popped =
            framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }) < kFramesAtMost;
        if (popped) {
            playUnderAPopup([&] {
                ASSERT_LT(framesUntil([&] { return !machine().m_FreeSpinPanel->isVisible(); }),
                          kFramesAtMost);
                const int toPot = framesUntil([&] { return machine().m_WinCounter->isVisible(); });
                EXPECT_TRUE(toPot == 1 + 50 || toPot == 1 + 350) << toPot;
            });
        }
        playOut();
    }
    ASSERT_TRUE(popped);
    ASSERT_EQ(finished.size(), 4);
    expectClosingOnTime(finished[3].at);
    expectBooksAgree();
}

// The last free spin's fixed zombie and its wilds stand over its reels as the end starts, and go as the base
// game's reels come back, 1 s into the closing picture: none is left over them.
TEST_F(DavuduDuvaz, TheLastFreeSpinsZombieAndWildsGoWithItsReels) {
    playToTheLastFreeSpinsRest();
    framesUntil([&] { return !machine().m_FreeSpinPanel->isVisible(); });
    const auto shown = [](const engine::Node& layer) {
        return std::ranges::count_if(layer.children(), [](const auto& icon) { return icon->isVisible(); });
    };
    const engine::Node& wilds = *machine().m_ChangeLayer;
    const auto standing = shown(wilds);
    EXPECT_GT(standing, 0);
    const auto backAgain = [&] { return machine().m_Window[0][0] == kAfterBonusStrips[0][0]; };
    while (!backAgain()) {
        ASSERT_NE(machine().m_BonusWild, nullptr);
        EXPECT_TRUE(machine().m_BonusWild->isVisible());
        EXPECT_EQ(shown(wilds), standing);
        step();
    }
    EXPECT_EQ(shown(*machine().m_EffectLayer), 0);
    EXPECT_EQ(shown(wilds), 0);
    EXPECT_TRUE(machine().m_Held.empty());
    playOut();
}

// The pot stands on the closing picture and grows with it about its centre as the picture fades, until the
// pot goes 3.5 s after it came, back at its own size and place.
TEST_F(DavuduDuvaz, ThePotGrowsWithTheClosingPictureAsItFades) {
    playToTheLastFreeSpinsRest();
    framesUntil([&] { return !machine().m_FreeSpinPanel->isVisible(); });
    CVMMoneyObject& pot = *machine().m_WinCounter;
    framesUntil([&] { return pot.isVisible(); });
    const engine::Node* picture = findNode("bonus/congratulations.png");
    ASSERT_NE(picture, nullptr);
    const auto world = [](const engine::Node& node) {
        return node.parent()->convertToWorldSpace(node.position());
    };
    const engine::Vec2 centre = world(*picture);
    const engine::Vec2 stood = world(pot);
    int grown = 0;
    for (int frame = 1; pot.isVisible() && frame < 600; ++frame) {
        step();
        if (!pot.isVisible()) break;
        const float k = picture->scaleX();
        grown += k > 1;
        EXPECT_NEAR(pot.scaleX(), 0.7f * k, 1e-4) << frame;
        const engine::Vec2 at = world(pot);
        EXPECT_NEAR(at.x, centre.x + (stood.x - centre.x) * k, 1) << frame;
        EXPECT_NEAR(at.y, centre.y + (stood.y - centre.y) * k, 1) << frame;
    }
    // The picture's fade starts 3 s after the frame after it came; the pot goes 3.5 s after it came.
    EXPECT_EQ(grown, 210 - 1 - 180 - 1);
    EXPECT_FLOAT_EQ(pot.scaleX(), 0.7f);
    EXPECT_NEAR(world(pot).y, stood.y, 1);
    playOut();
}

// After free spins that auto-play did not run, the end holds the last stop time until its last frame before
// free-spin mode is over, 97 frames into the picture: a tap spins again a second after that frame, and the
// picture and the pot give way to that spin, the base game's music with it.
TEST_F(DavuduDuvaz, ATapSpinsASecondAfterTheFreeSpinsModeEndsThePictureGivingWay) {
    playToTheLastFreeSpinsRest();
    framesUntil([&] { return !machine().m_FreeSpinPanel->isVisible(); });
    framesUntil([&] { return machine().m_WinCounter->isVisible(); });
    framesUntil([&] { return !machine().m_FreeSpinMode; });
    const engine::Node& button = *machine().m_SpinButton;
    const engine::Vec2 middle = button.convertToWorldSpace(button.contentSize().center());
    const int paid = machine().m_SpinsPaidFor;
    int frames = 0;
    for (; frames < 600 && machine().m_SpinsPaidFor == paid; ++frames) {
        step();
        engine::Input::instance().touchBegan(middle);
        engine::Input::instance().touchEnded(middle);
    }
    EXPECT_EQ(frames, engine::kFramesPerSecond);
    EXPECT_EQ(findNode("bonus/congratulations.png"), nullptr);
    EXPECT_TRUE(core::sound().GetBGMPath().ends_with("/bg.mp3")) << core::sound().GetBGMPath();
    playOut();
    ASSERT_EQ(finished.size(), 5);
    expectBooksAgree();
}

// The wait before the scatters' show waits for a popup to close: held long past its time, the bonus goes on
// only once it has closed.
TEST_F(DavuduDuvaz, TheScattersShowWaitsForAPopupToClose) {
    startAFreeSpinsWin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    underAPopup(10, [&] { EXPECT_FALSE(machine().m_IsBonusMode); });
    EXPECT_LT(framesUntil([&] { return machine().m_IsBonusMode; }), kFramesAtMost);
    playOut();
}

// Auto-play goes off as the spin that wins free spins is scored. After free spins entered with auto-play
// on, the controls stay locked until the picture's end, when auto-play comes back.
TEST_F(DavuduDuvaz, AutoPlayComesBackWithThePicturesEndTheControlsLockedUntilThen) {
    leave();
    enter(withoutBigWins());
    machine().m_IsAuto = true;
    forceWindow({{Scatter, _, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, _, Scatter}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    step();
    EXPECT_FALSE(machine().m_IsAuto);
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft == 0; });
    framesUntil([&] { return !machine().m_FreeSpinPanel->isVisible(); });
    framesUntil([&] { return machine().m_WinCounter->isVisible(); });
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 97);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    // The picture's 3 s, its 0.9 s fade and 0.5 s more, from the frame after it came.
    EXPECT_EQ(framesUntil([&] { return machine().m_IsAuto; }), 1 + 264 - 97);
}

// Free spins that won nothing still close on their total, 0.
TEST_F(DavuduDuvaz, FreeSpinsThatWonNothingCloseOnANought) {
    leave();
    enter(probeTitle());
    auto& probe = dynamic_cast<Probe&>(room());
    probe.m_BonusPot = 0;
    probe.playYouWon();
    EXPECT_TRUE(probe.m_WinCounter->isVisible());
    EXPECT_EQ(probe.m_WinCounter->value(), 0);
}

TEST_F(DavuduDuvaz, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[0].size(), 3u * 4) << "the jackpot, the wild and the zombie";
}

// The free spins' intro and the infection read their files at twice the resolution, the green glow at its
// own: a file that does not fix its scale has its positions doubled in those two only.
TEST_F(DavuduDuvaz, TheGreenGlowReadsItsFileAtItsOwnResolution) {
    const std::string folder = "davududuvaz/icon_ccbi/";
    ASSERT_TRUE(engine::writeFileAtomically(ResourceManager::applyResourcePath(folder + "unfixed.ccbi"),
                                            R"({"timelines": [{"name": "Default Timeline", "duration": 1}],
                                                "root": {"children": [{"tag": 3, "position": [10, 20]}]}})"));
    const std::pair<CAniFileObserver*, float> players[]{{show(engine::make<CZombieGreenReel>()), 1},
                                                        {show(engine::make<CZombieInfectionArea>()), 2},
                                                        {show(engine::make<CZombieBonusIn>()), 2}};
    for (const auto& [player, scale] : players) {
        player->setFileFullName("unfixed.ccbi");
        player->play();
        ASSERT_NE(player->node(), nullptr) << scale;
        const engine::Node* leaf = player->node()->childByTag(3);
        ASSERT_NE(leaf, nullptr) << scale;
        EXPECT_EQ(leaf->position(), (engine::Vec2{10 * scale, 20 * scale})) << scale;
    }
}

// The low symbols read theirs at its own resolution, as the green glow does.
TEST_F(DavuduDuvaz, TheLowSymbolsReadTheirFilesAtTheirOwnResolution) {
    for (const int symbol : {Low1, Low4}) {
        const std::string file = engine::format("davududuvaz/icon_ccbi/icon_low%d.ccbi", symbol - Low1 + 1);
        ASSERT_TRUE(
            engine::writeFileAtomically(ResourceManager::applyResourcePath(file),
                                        R"({"timelines": [{"name": "Default Timeline", "duration": 1}],
                                                    "root": {"children": [{"tag": 3, "position": [10, 20]}]}})"));
        engine::Animation::purgeCache();
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(symbol);
        ASSERT_NE(icon, nullptr) << symbol;
        const engine::Node* clip = icon->childByTag(CSlotIconCcbi::kAnimationTag);
        ASSERT_NE(clip, nullptr) << symbol;
        ASSERT_NE(clip->childByTag(3), nullptr) << symbol;
        EXPECT_EQ(clip->childByTag(3)->position(), (engine::Vec2{10, 20})) << symbol;
    }
}

// A pair of stacked hunters, and the zombie's pair, is one picture over both its cells, drawn by its upper
// cell, as the reels turn and at rest: no two pictures of a pair's symbol stand over one cell. At rest a line
// through the lower cell alone lights the picture.
TEST_F(DavuduDuvaz, AStackedPairIsOnePictureOverBothItsCells) {
    forceWindow(
        {{_, _, _, _, _}, {StackHigh, _, Zombie, _, _}, {StackHigh, _, Zombie, _, _}, {_, _, _, _, _}});
    const float cell = machine().m_Layout.pitch().y;
    // The centres of the visible pictures of a pair's symbol, a reel at a time.
    const auto pairs = [&] {
        std::map<int, std::vector<float>> centres;
        for (const auto& node : machine().m_IconLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
            if (!icon || !icon->isVisible() || stackKind(icon->m_Id) == 0) continue;
            const engine::Vec2 centre = icon->position() + icon->contentSize().center();
            EXPECT_NEAR(icon->contentSize().height, 2 * cell, 1) << icon->m_Id;
            centres[static_cast<int>(centre.x)].push_back(centre.y);
        }
        return centres;
    };
    const auto expectApart = [&](const std::map<int, std::vector<float>>& centres) {
        for (auto [x, ys] : centres) {
            std::ranges::sort(ys);
            for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_GE(ys[i] - ys[i - 1], 2 * cell - 1) << x;
        }
    };
    startSpin();
    for (int frame = 0; frame < 100 && machine().m_SpinState == slot::SpinState::Spinning; ++frame) {
        step();
        expectApart(pairs());
    }
    playOut();
    const auto atRest = pairs();
    expectApart(atRest);
    const auto middleOf = [&](int reel, int lower) {
        return (machine().m_Layout.cellInWindow({reel, lower}) +
                machine().m_Layout.cellInWindow({reel, lower + 1})) *
               0.5f;
    };
    for (const int reel : {0, kZombieReel}) {
        const engine::Vec2 middle = middleOf(reel, 1);
        ASSERT_TRUE(atRest.contains(static_cast<int>(middle.x))) << reel;
        EXPECT_THAT(atRest.at(static_cast<int>(middle.x)),
                    testing::Contains(testing::FloatNear(middle.y, 1)));
        EXPECT_FALSE(machine().IconAt({reel, 1})->isVisible());
        EXPECT_TRUE(machine().IconAt({reel, 2})->isVisible());
    }
    machine().m_HitList = {{0, 1}};
    machine().DisplayWindow(CSlotBaseHero::kFaded);
    machine().LightPairsFromBelow();
    const CSlotIcon& hunter = *machine().IconAt({0, 2});
    EXPECT_EQ(hunter.opacity(), CSlotBaseHero::kOpaque);
    EXPECT_TRUE(hunter.m_IsAnimating);
    EXPECT_EQ(machine().IconAt({1, 2})->opacity(), CSlotBaseHero::kFaded);
}

// While the middle reel turns in free spins, only the rows beyond the fixed zombie are drawn from its strip:
// the one above the window and row 0, row 3 and the one below.
TEST_F(DavuduDuvaz, TheTurningMiddleReelDrawsNothingBeneathTheFixedZombie) {
    forceWindow({{Scatter, _, _, _, _}, {_, _, Scatter, _, _}, {_, _, _, _, Scatter}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_SpinState == slot::SpinState::Spinning; });
    const float middle = machine().m_Layout.cellInWindow({kZombieReel, 0}).x;
    std::vector<int> drawn;  // symbols of the middle reel on show, frame by frame
    for (int frame = 0; frame < 30 && machine().m_SpinState == slot::SpinState::Spinning; ++frame) {
        step();
        int symbols = 0;
        for (const auto& node : machine().m_IconLayer->children()) {
            if (node->isVisible() &&
                std::abs(node->position().x + node->contentSize().width / 2 - middle) < 1)
                ++symbols;
        }
        drawn.push_back(symbols);
    }
    ASSERT_EQ(drawn.size(), 30u);
    EXPECT_THAT(drawn, testing::Each(4));
    playOut();
}

// Two seconds after the result of a free spin that won nothing, the next is readied: its won lines go and
// the effect layer is cleared to the fixed zombie alone, made anew, the multiplier on it going too. The next
// spin has started by then, a second after that result (auto-play's delay runs from a stop time moved a
// second back), and runs 376 frames to its own result, so the readying comes on the frame after that result,
// beneath the lump still to be counted in. Nothing is readied after a spin that followed a win, nor after
// the last free spin.
TEST_F(DavuduDuvaz, AFreeSpinThatWonNothingReadiesTheNextAfterTheNextOnesResult) {
    struct Case {
        bool wins[3];
        bool readied[3];  // on the frame after each spin's result
    };
    for (const Case& c : {Case{{false, true, false}, {false, true, false}},
                          Case{{true, false, false}, {false, false, false}}}) {
        startAFreeSpinsWin();
        for (const bool wins : c.wins) forceFreeSpin(wins);
        playUntil([&] { return machine().m_FreeSpinMode; });
        for (int spin = 0; spin < 3; ++spin) {
            const int toStart = framesUntil([&] { return machine().IsBusy(); });
            if (spin > 0 && !c.wins[spin - 1]) {
                EXPECT_EQ(1 + toStart, 61) << spin << ": from the frame of the result before";
            }
            int frames = framesUntil([&] { return machine().m_StepsLeft == 0; });
            const std::int64_t stopped = machine().m_LastStopTime;
            frames += framesUntil([&] { return machine().m_LastStopTime != stopped; });
            EXPECT_EQ(frames, 376) << spin;
            const std::ptrdiff_t lines = machine().m_WinLineDrawer->visibleCount();
            EXPECT_EQ(lines > 0, c.wins[spin]) << spin;
            const CSlotIcon* zombie = machine().m_BonusWild;
            const CSlotIcon* multiplier = machine().m_MultiIcon;
            EXPECT_EQ(multiplier != nullptr, c.wins[spin]) << spin;
            step();
            const bool readied = machine().m_BonusWild != zombie;
            EXPECT_EQ(readied, c.readied[spin]) << spin;
            if (readied) {
                EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0) << spin;
                EXPECT_EQ(machine().m_MultiIcon, nullptr) << spin;
                ASSERT_NE(machine().m_BonusWild, nullptr);
                EXPECT_THAT(machine().m_EffectLayer->children(), testing::ElementsAre(machine().m_BonusWild));
            } else {
                EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), lines) << spin;
                EXPECT_EQ(machine().m_MultiIcon, multiplier) << spin;
            }
            playUntil([&] { return !machine().IsBusy() || spin == 2; });
        }
        playOut();
        expectBooksAgree();
    }
}

// A popup over the result of the spin after one that won nothing holds the readying: the result's lines
// stand beneath it, and go on the first frame after it has closed.
TEST_F(DavuduDuvaz, APopupHoldsTheReadyingOfTheNextFreeSpinUntilItCloses) {
    startAFreeSpinsWin();
    forceFreeSpin(false);
    forceFreeSpin(true);
    forceFreeSpin(false);
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return !machine().IsBusy(); });
    playUntil([&] { return machine().IsBusy() && machine().m_StepsLeft == 0; });
    const CSlotIcon* zombie = machine().m_BonusWild;
    playUnderAPopup([&] {
        framesUntil([&] { return machine().m_WinLineDrawer->visibleCount() > 0; });
        wait(1);
        EXPECT_GT(machine().m_WinLineDrawer->visibleCount(), 0);
        EXPECT_EQ(machine().m_BonusWild, zombie);
    });
    step();
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    EXPECT_NE(machine().m_BonusWild, zombie);
    playOut();
}

// The first stops, by a fixed search, at which a zombie infects its ring and the spin wins, but on no line
// through the zombie.
slot::Stops zombieOffThePayingLinesStops() {
    std::mt19937 random(121);
    slot::Stops stops{};
    for (int tries = 0; tries < 2'000'000; ++tries) {
        for (int reel = 0; reel < kReels; ++reel) stops[reel] = static_cast<int>(random() % 40);
        const ZombieLanding landing = landZombie(slot::Strips(kBaseStrips).window(stops, kRows), 0);
        if (!landing.landed || !landing.changed() || scatterReels(landing.window) >= 3) continue;
        const slot::LineWins wins = slot::evaluateLines(landing.window, slot::kLines40, kLineRules, kPrices);
        const bool throughTheZombie = std::ranges::any_of(wins, [&](const slot::LineWin& win) {
            const int row = slot::kLines40[win.line][kZombieReel];
            return win.count > kZombieReel && (row == landing.row || row == landing.row + 1);
        });
        if (wins.total() > 0 && !throughTheZombie) break;
    }
    return stops;
}

// A zombie that infects but stands on no paying line shows no multiplier, and fades with the losers of a win
// elsewhere.
TEST_F(DavuduDuvaz, AZombieOffThePayingLinesShowsNoMultiplierAndFades) {
    forceStops(zombieOffThePayingLinesStops());
    startSpin();
    playUntil([&] { return machine().m_Grave && !machine().m_Grave->isVisible(); });
    ASSERT_TRUE(machine().m_Logic.IsSymbolToWildStatus());
    const int row = machine().m_Landing.row;
    ASSERT_FALSE(machine().IsHit({kZombieReel, row}) || machine().IsHit({kZombieReel, row + 1}));
    EXPECT_GT(machine().m_BaseWin, 0);
    EXPECT_EQ(machine().m_MultiplierBonus, 0);
    EXPECT_EQ(machine().m_MultiIcon, nullptr);
    const CSlotIcon* zombie = machine().IconAt({kZombieReel, row + 1});
    ASSERT_NE(zombie, nullptr);
    EXPECT_TRUE(zombie->isVisible());
    EXPECT_EQ(zombie->opacity(), CSlotBaseHero::kFaded);
    playOut();
    EXPECT_EQ(machine().m_MultiIcon, nullptr);
    expectBooksAgree();
}

}  // namespace
}  // namespace davududuvaz
