#include <gmock/gmock.h>

#include "core/free_spins.h"
#include "core/jackpot_party.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/notifications.h"
#include "engine/texture.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "titles/duvoruvuzorez/machine.h"
#include "ui/popup_manager.h"

namespace duvoruvuzorez {
namespace {

using testing::Contains;

// The strips in play order: position 0 to 59 of reels 1 to 5.
// clang-format off
constexpr Table kBaseInPlayOrder{{
    {3, 8, 1, 11, 10, 2, 9, 8, 7, 6, 5, 4, 3, 5, 11, 7, 6, 2, 10, 4, 100, 11, 9, 8, 3, 2, 11, 10, 10, 8, 7, 9, 6, 5, 4, 3, 6, 100, 10, 9, 4, 3, 7, 6, 2, 8, 11, 10, 4, 5, 4, 3, 100, 8, 7, 2, 6, 5, 9, 100},
    {11, 9, 1, 10, 11, 7, 10, 9, 8, 7, 6, 5, 4, 3, 11, 100, 7, 6, 5, 4, 3, 11, 10, 9, 11, 5, 4, 10, 11, 3, 100, 5, 4, 8, 11, 7, 6, 10, 9, 6, 8, 7, 10, 100, 3, 9, 8, 7, 6, 5, 8, 1, 5, 8, 10, 9, 3, 100, 4, 3},
    {7, 10, 1, 6, 7, 11, 10, 9, 8, 7, 6, 5, 4, 3, 6, 5, 4, 2, 100, 11, 10, 4, 11, 10, 2, 8, 9, 6, 5, 8, 10, 7, 9, 1, 8, 3, 7, 6, 5, 8, 7, 4, 3, 2, 9, 8, 2, 4, 3, 6, 5, 9, 11, 2, 9, 11, 200, 3, 9, 11},
    {11, 6, 1, 8, 11, 10, 9, 8, 7, 6, 5, 4, 3, 10, 9, 8, 5, 4, 3, 11, 7, 6, 11, 7, 6, 10, 9, 1, 11, 5, 4, 11, 3, 7, 6, 3, 10, 9, 5, 10, 9, 8, 100, 9, 4, 9, 8, 11, 7, 6, 5, 8, 5, 4, 3, 100, 10, 8, 7, 3},
    {6, 8, 1, 11, 10, 9, 8, 7, 6, 5, 2, 4, 9, 6, 2, 6, 5, 100, 2, 5, 4, 4, 3, 1, 4, 8, 3, 10, 1, 4, 3, 3, 1, 8, 7, 6, 5, 11, 9, 8, 7, 100, 11, 6, 5, 5, 2, 11, 10, 7, 10, 11, 9, 4, 3, 7, 10, 9, 2, 11},
}};
constexpr Table kFreeSpinsInPlayOrder{{
    {11, 8, 1, 10, 7, 6, 5, 4, 3, 5, 9, 7, 6, 10, 4, 100, 11, 9, 8, 3, 11, 10, 8, 7, 9, 6, 5, 4, 3, 6, 5, 10, 9, 4, 3, 7, 6, 8, 11, 10, 4, 3, 100, 8, 7, 6, 5, 9, 7, 3, 8, 7, 6, 5, 9, 8, 11, 100, 10, 9},
    {7, 3, 1, 10, 11, 10, 9, 100, 7, 6, 5, 4, 3, 11, 8, 7, 6, 5, 4, 3, 11, 10, 100, 11, 5, 4, 200, 11, 9, 3, 100, 5, 4, 8, 11, 7, 6, 10, 9, 6, 8, 7, 10, 200, 8, 9, 7, 6, 5, 4, 6, 5, 8, 3, 100, 10, 3, 1, 10, 9},
    {7, 10, 1, 11, 10, 9, 5, 200, 6, 7, 11, 10, 9, 100, 7, 6, 5, 4, 3, 100, 5, 4, 100, 11, 10, 4, 11, 10, 8, 9, 6, 5, 8, 10, 7, 1, 9, 8, 3, 7, 6, 5, 8, 7, 4, 3, 9, 8, 4, 3, 6, 5, 10, 11, 9, 11, 200, 3, 9, 11},
    {3, 11, 1, 8, 11, 10, 100, 7, 6, 5, 100, 3, 10, 9, 8, 5, 4, 3, 11, 7, 6, 1, 11, 7, 6, 10, 9, 6, 11, 5, 4, 11, 3, 7, 6, 3, 10, 9, 5, 200, 9, 8, 100, 9, 4, 9, 8, 11, 200, 6, 5, 8, 5, 4, 3, 100, 10, 8, 100, 7},
    {5, 4, 1, 9, 8, 7, 10, 6, 100, 4, 3, 10, 9, 6, 5, 100, 5, 4, 3, 1, 4, 8, 7, 4, 3, 1, 8, 7, 6, 5, 11, 9, 8, 7, 100, 11, 6, 5, 11, 10, 7, 10, 11, 9, 4, 3, 7, 10, 11, 9, 8, 6, 11, 10, 9, 3, 8, 11, 3, 6},
}};
// clang-format on

// Rows from the bottom, reels 1 to 5.
constexpr std::array<slot::PayLine, 25> kListedLines{{
    {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0},
    {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {1, 2, 1, 0, 1},
    {1, 0, 1, 2, 1}, {2, 1, 1, 1, 2}, {0, 1, 1, 1, 0}, {2, 1, 2, 1, 2}, {0, 1, 0, 1, 0},
    {1, 1, 2, 1, 1}, {1, 1, 0, 1, 1}, {2, 2, 0, 2, 2}, {0, 0, 2, 0, 0}, {2, 0, 0, 0, 2},
    {0, 2, 2, 2, 0}, {2, 2, 1, 2, 2}, {0, 0, 1, 0, 0}, {1, 2, 1, 2, 1}, {1, 0, 1, 0, 1},
}};

// Symbol, then what runs of 5, 4, 3 and 2 pay in line bets.
constexpr std::array<std::array<int, 5>, 10> kListedPays{{
    {1, 140, 42, 14, 4},
    {3, 50, 15, 5, 1},
    {4, 40, 12, 4, 0},
    {5, 30, 9, 3, 0},
    {6, 30, 9, 3, 0},
    {7, 20, 6, 2, 0},
    {8, 20, 6, 2, 0},
    {9, 20, 6, 2, 0},
    {10, 10, 3, 1, 0},
    {11, 10, 3, 1, 0},
}};

constexpr int W = Rainbow;
constexpr int J = Jackpot;
constexpr int kTotalBets = 25;  // line bets in a total bet

TEST(DuvoruvuzOrezRules, StripsLinesAndPaysAreAsListed) {
    EXPECT_EQ(kBaseStrips, kBaseInPlayOrder);
    EXPECT_EQ(kFreeSpinStrips, kFreeSpinsInPlayOrder);
    EXPECT_EQ(kBaseStrips[0][0], kBaseTable[0][2]);
    EXPECT_TRUE(std::ranges::equal(slot::kLines25, kListedLines));
    for (const auto& [symbol, five, four, three, two] : kListedPays) {
        EXPECT_EQ((std::array<Money, 4>{kPays.pay(symbol, 5), kPays.pay(symbol, 4), kPays.pay(symbol, 3),
                                        kPays.pay(symbol, 2)}),
                  (std::array<Money, 4>{five, four, three, two}))
            << symbol;
    }
    // Scatters on reels 1, 3 and 5 only, five each; none in free spins.
    const std::array scatters{5, 0, 5, 0, 5};
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(std::ranges::count(kBaseStrips[reel], Scatter), scatters[reel]);
        EXPECT_EQ(std::ranges::count(kFreeSpinStrips[reel], Scatter), 0);
    }
    EXPECT_EQ(kBaseStrips[2][56], Purple);
    for (const Placeholder& place : kFreeSpinPlaceholders)
        EXPECT_EQ(kFreeSpinStrips[place.reel][place.position], Purple);
    const slot::Window opening = slot::Strips(kOpeningStrips).window({}, kRows);
    EXPECT_EQ(opening, slot::Window::fromRows({{1, 4, 7, 6, 3}, {2, 5, 200, 5, 2}, {3, 6, 7, 4, 1}}));
}

// In line bets: the chosen reading's pay, its multiplier and the tier it marks.
TEST(DuvoruvuzOrezRules, LinesPayTheBetterReadingWithMultiplesThatAddUp) {
    const struct {
        slot::PayLine line;
        Money pay;
        int multiplier = 1;
        TierMark mark = {};
        bool party = false;
    } cases[]{
        {{J, J, J, J, J}, kTotalBets * 2500, 1, {5, false}},
        {{J, J, J, J, 5}, kTotalBets * 1000, 1, {4, false}},
        {{J, J, J, J, 5}, kTotalBets * 2500, 1, {5, true}, true},
        {{J, J, J, W, 5}, kTotalBets * 100, 1, {3, true}},
        {{J, J, J, 304, 5}, kTotalBets * 100, 4, {3, true}},
        {{J, J, J, J, W}, kTotalBets * 1000, 1, {4, true}},
        {{J, J, J, W, W}, kTotalBets * 100, 1, {3, true}},
        {{J, J, J, W, J}, kTotalBets * 100, 1, {3, true}},
        {{J, J, J, 5, 5}, kTotalBets * 100, 1, {3, false}},
        {{J, J, W, J, J}, 140},
        {{J, J, 5, J, J}, 4},
        {{W, J, J, J, J}, 140},  // wilds before jackpot symbols never win a jackpot
        {{W, J, 5, 5, 5}, 4},
        {{W, W, W, 7, 9}, 14},  // three wilds pay more than four purples
        {{W, 204, W, 5, 6}, 14, 4},
        {{5, 303, 5, 202, 5}, 30, 5},  // multiples add up
        {{5, 200, 5, 4, 4}, 3},        // a wild that found nothing multiplies by one
        {{Scatter, W, W, W, W}, 0},
        {{3, 3, Scatter, 3, 3}, 1},
        {{11, 11, 4, 4, 4}, 0},
    };
    for (const auto& [line, pay, multiplier, mark, party] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, LinePrice{party});
        const TierMark marked = priceRun(run, line, party).mark;
        EXPECT_EQ(std::tuple(run.pay, run.multiplier, marked.tier, marked.only),
                  std::tuple(pay, multiplier, mark.tier, mark.only))
            << testing::PrintToString(line);
    }
}

// Lines 8 and 22 read J J J J x and J J J W x: the later line leaves only the three-symbol tier.
TEST(DuvoruvuzOrezRules, ALaterLineCanLowerTheSpinsTier) {
    const slot::Window window = slot::Window::fromRows({{J, J, 5, W, 6},  //
                                                        {3, 6, J, 3, 9},
                                                        {4, 9, 3, J, 8}});
    const Evaluation evaluation = evaluateWindow(window, slot::kLines25, false);
    EXPECT_EQ(evaluation.tiers.highest(), 3);
    EXPECT_TRUE(evaluation.tiers.isSet(3));
    EXPECT_FALSE(evaluation.tiers.isSet(4));
}

TEST(DuvoruvuzOrezRules, AColouredWildTurnsItsColourAndTakesOnePlusTheirNumber) {
    const auto transformed = [](slot::Window window) {
        const slot::Window landed = window;
        const auto records = transformWilds(window, landed);
        return std::pair(window, records);
    };
    const auto [red, redRecords] = transformed(slot::Window::fromRows({{4, 9, 300, 5, 6},  //
                                                                       {8, 3, 10, 4, 7},
                                                                       {11, 3, 5, 6, 9}}));
    EXPECT_EQ(red, slot::Window::fromRows({{W, 9, 304, 5, 6}, {W, 3, 10, W, 7}, {11, 3, 5, 6, 9}}));
    ASSERT_EQ(redRecords.size(), 1);
    EXPECT_EQ(redRecords[0].getMultiple(), 4);
    EXPECT_EQ(redRecords[0].getHitPositionArray().size(), 6);  // each turned cell twice

    const auto [green, greenRecords] = transformed(slot::Window::fromRows({{6, 10, 500, 6, 10},  //
                                                                           {10, 6, 10, 6, 6},
                                                                           {6, 10, 6, 10, 3}}));
    EXPECT_EQ(green[2][2], 510);  // twelve greens, capped
    EXPECT_EQ(greenRecords[0].getMultiple(), kHighestMultiple);

    // Two purples count the same landed purples; one without its colour in view multiplies by nothing.
    const auto [purple, purpleRecords] = transformed(slot::Window::fromRows({{7, 3, 200, 3, 200},  //
                                                                             {3, 11, 3, 4, 3},
                                                                             {3, 3, 400, 4, 3}}));
    ASSERT_EQ(purpleRecords.size(), 3);
    EXPECT_EQ(purple[4][2], 203);
    EXPECT_EQ(purple[2][2], 203);
    EXPECT_EQ(purpleRecords[1].getHitPositionArray().size(), 4);
    EXPECT_EQ(purpleRecords[2].getHitPositionArray().size(), 2);
    EXPECT_EQ(purple[2][0], 400);
    EXPECT_EQ(purpleRecords[0].getMultiple(), 0);
}

TEST(DuvoruvuzOrezRules, TheSpinsColourAndTheSuspenseComeFromTheDrawnWindow) {
    const slot::Window window = slot::Window::fromRows({{J, 9, 5, J, 3},  //
                                                        {7, J, 11, J, 3},
                                                        {8, 8, J, 3, 3}});
    EXPECT_EQ(findGoodIdx(window), Red);  // red, blue and purple two each: red comes first
    EXPECT_EQ(findGoodIdx(slot::Window::fromRows({{J, J, J, J, J}})), Red);
    EXPECT_EQ(CheckJackHit(window, slot::kLines25, 2), 3);
    EXPECT_EQ(CheckJackHit(window, slot::kLines25, 3), 4);
    EXPECT_EQ(CheckJackHit(slot::Window::fromRows({{3, J, J, J, J}}), slot::kLines25, 3), 0);
}

class DuvoruvuzOrez : public test::Machine<CDuvoruvuzOrez, title> {
protected:
    // The base game's coloured wild stands in view, with the colour the window suggests.
    void startWithWild(const slot::Stops& stops) {
        forceStops(stops);
        startSpin();
        machine().m_PlaceholderRoll = 0;
        machine().m_ColorRoll = 99;
    }

    void expectPaidAsPlayed(std::size_t spin) {
        const slot::Window& played = traces.at(spin).window;
        const Evaluation evaluation = evaluateWindow(played, slot::kLines25, false);
        EXPECT_EQ(traces[spin].lineWin, evaluation.wins.total() * machine().m_LineBet);
    }

    static bool losesWithoutWilds(const slot::Window& window) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                if (window[reel][row] >= Purple || window[reel][row] == Jackpot) return false;
            }
        }
        return evaluateWindow(window, slot::kLines25, false).wins.empty();
    }
};

constexpr slot::Stops kPurpleWild{7, 7, 55, 7, 7};
constexpr slot::Stops kThreeScatters{5, 0, 17, 0, 10};

// A window that wins on its lines without a coloured wild or a jackpot symbol.
bool winsWithoutWilds(const slot::Window& window) {
    return window.count(slot::SymbolSet{Jackpot, Purple, Red, Blue, Green}) == 0 &&
           !evaluateWindow(window, slot::kLines25, false).wins.empty();
}
constexpr slot::Stops kJackpotRow{2, 2, 2, 2, 2};

// A window whose coloured wild, turned as the base game turns it, makes most of its win with its multiple.
bool multipliesMostOfItsWin(const slot::Window& drawn) {
    slot::Window window = drawn;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (window[reel][row] >= Purple) window[reel][row] = findGoodIdx(drawn);
        }
    }
    if (window == drawn || window.count(J) > 0) return false;
    transformWilds(window, drawn);
    const slot::LineWins wins = evaluateWindow(window, slot::kLines25, false).wins;
    return wins.extra() > 3 * wins.pay();
}

TEST_F(DuvoruvuzOrez, OpensOnItsShowcaseWithTheBaseMusic) {
    screenshot("duvoruvuzorez-rest");
    EXPECT_EQ(machine().m_Window, slot::Strips(kOpeningStrips).window({}, kRows));
    EXPECT_EQ(machine().m_StripLength, kStripLength);
    EXPECT_EQ(machine().m_LineCount, 25);
    EXPECT_EQ(machine().m_AutoDelay, 500);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/Sound/BGM_reel_spin.mp3"));
    // The bet list is labelled in digit pictures.
    machine().ShowBetList(true);
    screenshot("duvoruvuzorez-bet-list");
    const engine::Node* entry = machine().m_BetList->Item(0);
    EXPECT_TRUE(std::ranges::any_of(entry->children(), [](const auto& child) {
        return child->isVisible() && dynamic_cast<const CVMMoneyObject*>(child.get()) != nullptr;
    }));
}

// The console's controls stand at their own points: the pay table's button, the bet area and the auto and
// spin buttons by their lower left corners, the bet digits 5 right of their texts' points and 15 below, the
// win counter's on 100, 23 right of the screen's middle, the free spins' panel, and the bet list's first
// entry, its figures 7 right of their entries' middles and 17 below.
TEST_F(DuvoruvuzOrez, TheConsolesControlsStandAtTheirPoints) {
    const CDuvoruvuzOrez& slot = machine();
    const auto footOf = [](const CVMMoneyObject& digits) {
        const engine::Rect drawn = CWinPlate::digitsOf(digits);
        return engine::Vec2{drawn.center().x, drawn.y};
    };
    test::expectPlaced({
        {"pay table", test::cornerOf(*slot.m_PayTableButton), {60, 0}},
        {"bet area", test::cornerOf(*slot.m_BetTouchArea), {215, -2}},
        {"auto", test::cornerOf(*slot.m_AutoButton), {620, 0}},
        {"spin", test::cornerOf(*slot.m_SpinButton), {755, 0}},
        {"free spins", slot.m_FreeSpinPanel->position(), {753, 37}},
        {"bet list", slot.m_BetList->position(), {195, 115}},
    });
    slot.m_WinCounter->MakeMoneySprite(123'450);
    test::expectPlaced({{"bet", footOf(*slot.m_BetDigits), {290, 13}},
                        {"total bet", footOf(*slot.m_TotalBetDigits), {555, 13}},
                        {"win counter", footOf(*slot.m_WinCounter), {slot::kScreen.width / 2 + 23, 100}}},
                       1);
    const CSlotBetList& list = *slot.m_BetList;
    for (int entry = 0; entry < slot::kBetChoices; ++entry) {
        const engine::Node& item = *list.Item(entry);
        EXPECT_FLOAT_EQ(item.position().x - list.Item(0)->position().x,
                        entry * (item.contentSize().width + 3));
        for (const auto& part : item.children()) {
            if (const auto* digits = dynamic_cast<const CVMMoneyObject*>(part.get())) {
                test::expectPlaced({{"bet list's figure", CWinPlate::digitsOf(*digits).center(),
                                     item.contentSize().center() + engine::Vec2{7, -17}}},
                                   1);
            }
        }
    }
    machine().ShowBetList(true);
    screenshot("duvoruvuzorez-console");
}

// The coloured symbols play animation files over a still picture; every other symbol is one still picture.
TEST_F(DuvoruvuzOrez, EachSymbolIsMadeOfItsOwnKindOfPicture) {
    for (const int id : {Jackpot, Scatter, Top, Rainbow, Purple, Red, Blue, Green}) {
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(id);
        EXPECT_NE(dynamic_cast<const CSlotIconSingleSprite*>(icon.get()), nullptr) << id;
    }
    for (int id = MidRed; id <= LowPurple; ++id) {
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(id);
        EXPECT_NE(dynamic_cast<const CSlotIconCcbi2Sprite*>(icon.get()), nullptr) << id;
    }
    EXPECT_EQ(machine().CreateNewIconById(LowPurple + 1), nullptr);
}

// What lights a landed scatter, jackpot symbol or coloured wild, and a multiplied wild's badge, loops in an
// animation file of the title's; the other result pictures are not.
TEST_F(DuvoruvuzOrez, TheResultsLightsAndBadgesLoopInAnimationFiles) {
    std::vector<int> looping{CDuvoruvuzOrez::kScatterAppear, CDuvoruvuzOrez::kJackpotAppear};
    for (const int colour : kColours) looping.push_back(colour * 10 + 2);
    for (int multiple = 2; multiple <= kHighestMultiple; ++multiple)
        looping.push_back(CDuvoruvuzOrez::kBadges + multiple);
    for (const int id : looping) {
        const engine::Ref<CSlotIcon> icon = machine().getSceneIcon(id);
        ASSERT_NE(dynamic_cast<const CSlotIconCcbi2*>(icon.get()), nullptr) << id;
        auto* file = icon->childByTag<engine::Animation>(CSlotIconCcbi::kAnimationTag);
        ASSERT_NE(file, nullptr) << id;
        EXPECT_TRUE(file->isLoaded()) << id;
        icon->StartIncreaseAnimation();
        file = icon->childByTag<engine::Animation>(CSlotIconCcbi::kAnimationTag);
        EXPECT_EQ(file->runningTimeline(), engine::Animation::kDefaultTimeline) << id;
    }
    for (const int id : {int{Jackpot}, int{Purple}, 2001, 2003, 2005, CDuvoruvuzOrez::kPartyBadge})
        EXPECT_EQ(dynamic_cast<const CSlotIconCcbi*>(machine().getSceneIcon(id).get()), nullptr) << id;
}

// The steering's checks read the strips in play, reels whose window runs past position 59 from position 0 on.
TEST_F(DuvoruvuzOrez, TheOutcomeChecksReadTheStripsInPlayRoundTheirEnd) {
    // A purple wild low on reel 3, reels 2 and 5 past their ends, and no line that wins.
    constexpr slot::Stops kAcrossTheEnd{26, 58, 56, 35, 59};
    const slot::Window across =
        slot::Window::fromRows({{10, 11, 9, 9, 8}, {10, 3, 3, 10, 6}, {11, 4, 200, 3, 11}});
    machine().UpdateReelArray();
    EXPECT_EQ(machine().WindowAt(kAcrossTheEnd), across);
    EXPECT_TRUE(machine().CheckIfHitReel(kAcrossTheEnd));
    machine().m_PlaceholderRoll = 78;
    machine().UpdateReelArray();
    EXPECT_FALSE(machine().CheckIfHitReel(kAcrossTheEnd));
    EXPECT_FALSE(machine().CheckIfFreeSpin(kAcrossTheEnd));
    EXPECT_TRUE(machine().CheckIfFreeSpin(kThreeScatters));
    EXPECT_FALSE(machine().CheckIfJackPot(kAcrossTheEnd));
    EXPECT_TRUE(machine().CheckIfJackPot(kJackpotRow));
    // Four jackpot symbols from reel 1 are a jackpot only in a party.
    constexpr slot::Stops kFourJackpots{2, 2, 2, 2, 0};
    EXPECT_FALSE(machine().CheckIfJackPot(kFourJackpots));
    room().m_IsPartyMachine = true;
    EXPECT_TRUE(machine().CheckIfJackPot(kFourJackpots));
    room().m_IsPartyMachine = false;

    // The spin's own read of its drawn stops, before the reels rest, wraps alike.
    startWithWild(kAcrossTheEnd);
    playOut();
    for (const int reel : {1, 4}) {
        for (int row = 0; row < kRows; ++row)
            EXPECT_EQ(machine().m_PreReadWindow[reel][row], across[reel][row]) << reel << " " << row;
    }
}

// The strips in play take the spin's colours in their places and nowhere else: the base game its first, or
// low purple once the draw reaches 78; free spins one colour for each of reels 2 to 4.
TEST_F(DuvoruvuzOrez, TheStripsTakeTheSpinsColoursInTheirPlaces) {
    const auto installed = [&] {
        machine().UpdateReelArray();
        Table strips{};
        for (int reel = 0; reel < kReels; ++reel) {
            for (int position = 0; position < kStripLength; ++position)
                strips[reel][position] = machine().m_ReelArray.at(reel, position);
        }
        return strips;
    };
    machine().m_TransWildColors = {Red, Blue, Green};
    Table base = kBaseStrips;
    base[2][56] = Red;
    machine().m_PlaceholderRoll = 77;
    EXPECT_EQ(installed(), base);
    base[2][56] = LowPurple;
    machine().m_PlaceholderRoll = 78;
    EXPECT_EQ(installed(), base);

    Table free = kFreeSpinStrips;
    free[1][26] = free[1][43] = Red;
    free[2][7] = free[2][56] = Blue;
    free[3][39] = free[3][48] = Green;
    machine().BeginFreeSpins(kFreeSpins, CDuvoruvuzOrez::AutoPlay::AsItWas);
    EXPECT_EQ(installed(), free);
    machine().EndFreeSpins(CDuvoruvuzOrez::AutoPlay::AsItWas);
}

// Where a node's middle stands on the cabinet.
engine::Vec2 middleOnCabinet(const CDuvoruvuzOrez& machine, const engine::Node& node) {
    return machine.m_MachineLayer->convertToNodeSpace(node.convertToWorldSpace(node.contentSize().center()));
}

// The reels' frame comes a second after the machine has opened, to the frame, on the background beneath its
// front, about (480, 280).
TEST_F(DuvoruvuzOrez, TheReelFrameComesASecondIn) {
    closeMachine();
    open(title());
    int frame = 1;  // open() plays the machine's first frame
    while (!machine().m_NormalReel && frame < 2 * engine::kFramesPerSecond) {
        ++frame;
        step();
    }
    EXPECT_EQ(frame, engine::kFramesPerSecond);
    ASSERT_NE(machine().m_NormalReel, nullptr);
    EXPECT_EQ(machine().m_NormalReel->parent(), machine().m_BgBack);
    EXPECT_EQ(machine().m_NormalReel->zOrder(), 3);
    EXPECT_EQ(middleOnCabinet(machine(), *machine().m_NormalReel), (engine::Vec2{480, 280}));
}

TEST_F(DuvoruvuzOrez, APurpleWildTurnsThePurplesAndMultipliesItsLines) {
    startWithWild(kPurpleWild);
    playUntil([&] { return !traces.empty(); });
    // Five purples landed: the wild is x6 and they are rainbow wilds.
    EXPECT_EQ(traces[0].window, slot::Window::fromRows({{6, W, 3, 6, 5},  //
                                                        {W, 8, 206, W, 6},
                                                        {8, 9, W, 8, W}}));
    playUntil([&] { return machine().m_HitLayer->children().size() > 20; });
    screenshot("duvoruvuzorez-lightning");
    playUntil([&] { return featureCount("multiplier") == 1; });
    wait(0.5f);
    screenshot("duvoruvuzorez-multiplied");
    EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
    playOut();
    expectBooksAgree();
    expectPaidAsPlayed(0);
    EXPECT_GT(machine().m_MultiplierExtra, 0);
    EXPECT_EQ(account().won, machine().m_LineWin + machine().m_MultiplierExtra);
    EXPECT_EQ(machine().m_WinCounter->value(), account().won);
    // The next spin lets go of the coloured wilds' sheets.
    const std::string sheet = machine().Path("icon_duvoruvuzorez_trans_wild_purple_01.plist");
    EXPECT_TRUE(engine::SpriteFrameCache::instance().hasSheet(sheet));
    startSpin();
    EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSheet(sheet));
    playOut();
}

// A win of four or five along the bottom row, under the counter's place, stands a row higher, clear of the
// symbols that won.
TEST_F(DuvoruvuzOrez, AWinAlongTheBottomRowStandsClearOfTheSymbolsThatWon) {
    forceWhere(
        [](const slot::Window& window) {
            const Evaluation evaluation = evaluateWindow(window, slot::kLines25, false);
            return evaluation.tiers.highest() == 0 &&
                   winsAlongTheBottomRow(evaluation.wins, slot::kLines25, 4);
        },
        kRows);
    startSpin();
    machine().m_PlaceholderRoll = 78;
    playUntil([&] { return !traces.empty() && machine().m_WinCounter->isVisible(); });
    screenshot("duvoruvuzorez-win-bottom-row");
    EXPECT_TRUE(winStandsOverTheBottomRow());
    // The won lines are drawn over the result's pictures.
    EXPECT_EQ(machine().m_WinLineDrawer->parent(), machine().m_HitLayer->parent());
    EXPECT_GT(machine().m_WinLineDrawer->zOrder(), machine().m_HitLayer->zOrder());
    // The line numbers beside the reels stand over the result's pictures too, beneath the lines.
    for (const engine::Sprite* number : machine().m_LineNumbers) {
        EXPECT_TRUE(test::drawnOver(*number, *machine().m_HitLayer));
        EXPECT_TRUE(test::drawnOver(*machine().m_WinLineDrawer, *number));
    }
    playOut();
}

// From the score: the wilds' pictures 9 frames on, the dimming 70, the lightning 30 after it, the result
// 90 later and the count 50 after that. A plain win's result shows 9 frames after the score. The
// settlement's counter starts at 1 in the frame of the result or of the count's end and reaches 51 in that
// frame's 49th successor, which credits the win. The counter swells once as the count begins, stands a
// while and comes back, and stays so for the rest of the count.
TEST_F(DuvoruvuzOrez, TheColouredWildsStagesKeepTheirFramesAndTheCounterPulsesOnce) {
    forceWhere(
        [](const slot::Window& window) {
            return !losesWithoutWilds(window) && window.count(J) == 0 && window.count(Scatter) == 0 &&
                   window.count(Purple) == 0;
        },
        kRows);
    spin();
    ASSERT_TRUE(finished.at(0).at.shown);
    const int scored = *finished[0].at.shown - 9;
    EXPECT_EQ(finished[0].at.credited, *finished[0].at.shown + 49);

    // A wild whose multiple makes most of the win, so that its count outlasts the pulse.
    forceWhere(multipliesMostOfItsWin, kRows);
    startSpin();
    machine().m_PlaceholderRoll = 0;
    machine().m_ColorRoll = 99;
    framesUntil([&] { return featureCount("multiplier") == 1; });
    std::vector<float> scales;
    framesUntil([&] {
        scales.push_back(machine().m_WinCounter->scale());
        return machine().m_MultiRemainder <= 0;
    });
    EXPECT_EQ(framesUntil([this] { return isCredited(); }), 49);
    playOut();
    const slot::SpinTrace& wild = finished.at(1);
    ASSERT_EQ(wild.at.reels, finished[0].at.reels);
    const std::vector<int> electric = soundFrames(wild, "snd_wild_trans_electric.mp3");
    const std::vector<int> counted = soundFrames(wild, "snd_hit_2x_payout.mp3");
    ASSERT_EQ(electric.size(), 1);
    ASSERT_EQ(counted.size(), 1);
    // Each stage after the darkening takes its first count in the frame of the one before it.
    EXPECT_EQ(electric[0] - scored, 9 + 69 + 29);
    EXPECT_EQ(wild.at.shown, electric[0] + 89);
    EXPECT_EQ(counted[0], electric[0] + 89 + 49);

    ASSERT_GT(scales.size(), 60);  // longer than the pulse
    const auto top = std::ranges::find_if(scales, [](float scale) { return scale >= 1.25f - 1e-4f; });
    ASSERT_NE(top, scales.end());
    // It swells by a step with each step of the count, 20 ms and more apart: 1.1 and 1.2 stand two frames
    // each.
    EXPECT_NEAR(std::count_if(scales.begin(), top, [](float scale) { return scale > 1 + 1e-4f; }), 4, 1);
    const auto back = std::find_if(top, scales.end(), [](float scale) { return scale <= 1 + 1e-4f; });
    ASSERT_NE(back, scales.end());
    EXPECT_NEAR(std::count_if(top, back, [](float scale) { return scale >= 1.25f - 1e-4f; }), 36,
                3);  // 0.6 s
    EXPECT_TRUE(std::all_of(back, scales.end(), [](float scale) { return scale <= 1 + 1e-4f; }));
}

// The count steps by a hundredth of what the counter is to reach, at most every 20 ms, from the prepare's
// frame on, and the music is back 2.3 s after it.
TEST_F(DuvoruvuzOrez, TheCountStepsAHundredthOfItsEndAndTheMusicComesBack) {
    forceWhere(multipliesMostOfItsWin, kRows);
    startSpin();
    machine().m_PlaceholderRoll = 0;
    machine().m_ColorRoll = 99;
    framesUntil([&] { return featureCount("multiplier") == 1; });
    const Money end = machine().m_LineWin + machine().m_MultiplierExtra;
    const Money part = end / 100;
    ASSERT_GT(part, 0);
    std::vector<Money> shown{machine().m_ShownWin};
    EXPECT_EQ(shown[0], machine().m_LineWin + part);
    const engine::Audio& audio = engine::Audio::instance();
    EXPECT_EQ(audio.musicVolume(), 0.5f);
    int frames = 0;
    int musicBack = 0;
    for (; frames < 400 && (shown.back() < end || musicBack == 0); ++frames) {
        step();
        if (shown.back() < end) shown.push_back(machine().m_ShownWin);
        if (musicBack == 0 && audio.musicVolume() != 0.5f) musicBack = frames + 1;
    }
    EXPECT_EQ(musicBack, 138);
    EXPECT_EQ(audio.musicVolume(), 0.8f);
    // Every other frame a step, the last one what is left.
    for (std::size_t frame = 1; frame < shown.size(); ++frame) {
        const Money by = shown[frame] - shown[frame - 1];
        EXPECT_EQ(by, frame % 2 == 1 ? 0 : std::min(part, end - shown[frame - 1])) << frame;
    }
    EXPECT_EQ(shown.back(), end);
    playOut();
}

// A spin that wins nothing is settled in the frame that shows its result and rests 300 ms; one that wins is
// settled 49 frames on and rests 1.4 s.
TEST_F(DuvoruvuzOrez, TheSettlementEndsTheSpinWithItsRest) {
    for (const bool wins : {false, true}) {
        forceWhere(
            [wins](const slot::Window& window) {
                return window.count(Scatter) == 0 &&
                       (wins ? winsWithoutWilds(window) : losesWithoutWilds(window));
            },
            kRows);
        startSpin();
        machine().m_PlaceholderRoll = 78;
        framesUntil([&] { return machine().m_HitLayer->children().size() >= kReels * kRows; });
        // The result greys what did not win, and nothing when nothing won.
        const auto greyed = std::ranges::count_if(machine().m_HitLayer->children(), [](const auto& child) {
            return child->color() != engine::Color{255, 255, 255} || child->opacity() != 255;
        });
        EXPECT_EQ(greyed > 0, wins) << greyed;
        if (wins) {
            EXPECT_NE(machine().m_SpinState, slot::SpinState::Idle);
            EXPECT_EQ(framesUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; }), 49);
        }
        EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle) << wins;
        EXPECT_EQ(machine().m_LastStopTime - slot::nowMs(), wins ? 1'400 : 300) << wins;
        playOut();
    }
}

// The score is taken in the framework's step, before the result's stages in the same frame: the first stage
// counts its first frame there and acts 9 frames on, for a plain result as for the coloured wilds' pictures,
// and under a popup too.
TEST_F(DuvoruvuzOrez, TheFirstStageCountsFromTheFrameOfTheScore) {
    const auto afterScore = [&](bool wild, bool popup) {
        const std::size_t scored = traces.size();
        if (wild) {
            startWithWild(kPurpleWild);
        } else {
            forceWhere(
                [](const slot::Window& window) {
                    return !losesWithoutWilds(window) && window.count(J) == 0 && window.count(Scatter) == 0 &&
                           window.count(Purple) == 0;
                },
                kRows);
            startSpin();
        }
        framesUntil([&] { return traces.size() > scored; });
        const std::size_t pictures = machine().m_EffectLayer->children().size();
        const auto shown = [&] {
            return wild ? machine().m_EffectLayer->children().size() != pictures
                        : machine().m_WinCounter->isVisible();
        };
        const int frames = framesUntil(shown, popup);
        playOut();
        return frames;
    };
    for (const bool popup : {false, true}) {
        EXPECT_EQ(afterScore(false, popup), 9) << popup;
        EXPECT_EQ(afterScore(true, popup), 9) << popup;
    }
}

// A popup that opens as the spin is scored holds none of the result's stages: the coloured wild's lightning,
// the result, the multipliers' count and the settlement come at the frames they take without it.
TEST_F(DuvoruvuzOrez, TheResultsStagesKeepTheirFramesUnderAPopup) {
    for (const bool popup : {false, true}) {
        const std::size_t scored = traces.size();
        startWithWild(kPurpleWild);
        framesUntil([&] { return traces.size() > scored; });
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        wait(8);
        EXPECT_EQ(machine().m_MultiRemainder, 0);
        EXPECT_TRUE(isCredited());
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    ASSERT_EQ(finished.size(), 2);
    ASSERT_TRUE(finished[0].at.credited);
    EXPECT_EQ(finished[1].at.shown, finished[0].at.shown);
    EXPECT_EQ(finished[1].at.credited, finished[0].at.credited);
    // The popup's own sound apart.
    std::erase_if(finished[1].at.sounds,
                  [](const auto& sound) { return sound.second == "Common_Popup.mp3"; });
    EXPECT_EQ(finished[1].at.sounds, finished[0].at.sounds);
    expectBooksAgree();
}

// Once a big win's popup has closed, auto-play rests 1.5 s and its own half second before the next spin.
TEST_F(DuvoruvuzOrez, AutoPlayRestsTwoSecondsAfterABigWinsPopup) {
    startWithWild(kPurpleWild);
    machine().m_IsAuto = true;
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 20));
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    EXPECT_NEAR(framesUntil([&] { return machine().m_StepsLeft > 0; }), 120, 2);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

// A big win's popup opens a second, to the frame, after the settlement that finds it.
TEST_F(DuvoruvuzOrez, ABigWinsPopupOpensASecondAfterTheSettlement) {
    startWithWild(kPurpleWild);
    playUntil([&] { return machine().m_IsBigHitMission; });
    EXPECT_EQ(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }), 60);
    playOut();
    expectBooksAgree();
}

// A big win stills the result's pictures for its popup, and they move again once it closes.
TEST_F(DuvoruvuzOrez, ABigWinStillsTheResultUntilItsPopupCloses) {
    const auto moving = [&] {
        return std::ranges::count_if(machine().m_HitLayer->children(),
                                     [](const auto& child) { return child->runningActionCount() > 0; });
    };
    startWithWild(kPurpleWild);
    playUntil([&] { return moving() > 0 && machine().m_MultiRemainder == 0; });
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 20));
    EXPECT_EQ(moving(), 0);
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    step();
    EXPECT_GT(moving(), 0);
    playOut();
    expectBooksAgree();
}

// The result sounds the badge of every multiplied wild on a win, two at once as well, and greys the rest.
TEST_F(DuvoruvuzOrez, EachBadgeOnAWinSounds) {
    int sounded = 0;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { sounded += path.ends_with("/snd_wild_trans_x.mp3"); });
    for (const slot::Cell cell : {slot::Cell{1, 0}, slot::Cell{3, 2}}) {
        machine().m_TransformWilds.emplace_back(true, cell.reel, cell.row, Purple, 3);
        machine().m_HitList.push_back(cell);
    }
    machine().m_LineWin = 1;
    machine().m_DisplayGrid = slot::Window::fromRows({{J, MidRed, 3, 6, 5},  //
                                                      {W, 8, 206, W, 6},
                                                      {8, 9, W, 8, W}});
    machine().LastDisplayReel(machine().m_DisplayGrid);
    engine::Audio::instance().setListener({});
    EXPECT_EQ(sounded, 2);
    // The rest greys: a symbol that moves keeps its opacity, the others take 230.
    int greyed = 0;
    for (const auto& child : machine().m_HitLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
        if (!icon || (icon->m_Id != MidRed && icon->m_Id != Jackpot)) continue;
        ++greyed;
        EXPECT_EQ(icon->color(), (engine::Color{100, 100, 100})) << icon->m_Id;
        EXPECT_EQ(icon->opacity(), icon->m_Id == MidRed ? 255 : 230) << icon->m_Id;
    }
    EXPECT_EQ(greyed, 2);
}

// Line 11's number stands on the window's right with those of lines 14 to 25; the others on its left.
// The result's pictures and the effects over them stand 5 points above the reels' own symbols.
TEST_F(DuvoruvuzOrez, TheHitAndEffectLayersStandFivePointsOverTheReels) {
    const engine::Node& cabinet = *machine().m_MachineLayer;
    const engine::Vec2 reels = cabinet.convertToNodeSpace(machine().m_IconLayer->convertToWorldSpace({}));
    for (const engine::Node* layer : {machine().m_HitLayer, machine().m_EffectLayer}) {
        EXPECT_EQ(layer->parent(), &cabinet);
        EXPECT_FLOAT_EQ(layer->position().x, reels.x);
        EXPECT_FLOAT_EQ(layer->position().y, reels.y + 5);
    }
}

// The numbers stand in two columns by the lines' ends, each by its lower left corner, laid out from the
// first symbol's middle as the lines are.
TEST_F(DuvoruvuzOrez, EachLineNumberStandsInItsColumn) {
    constexpr float kLeft = -110;
    constexpr float kRight = 643;
    constexpr std::array<engine::Vec2, 25> kCorners{{
        {kLeft, 183},  {kLeft, 323},  {kLeft, 43},   {kLeft, 288},  {kLeft, 8},
        {kLeft, 148},  {kLeft, 113},  {kLeft, 253},  {kLeft, -27},  {kLeft, 78},
        {kRight, 195}, {kLeft, 218},  {kLeft, -62},  {kRight, 323}, {kRight, 35},
        {kRight, 163}, {kRight, 131}, {kRight, 291}, {kRight, 3},   {kRight, 259},
        {kRight, -29}, {kRight, 227}, {kRight, -61}, {kRight, 99},  {kRight, 67},
    }};
    const std::vector<engine::Sprite*>& numbers = machine().m_LineNumbers;
    ASSERT_EQ(numbers.size(), 25);
    const engine::Vec2 from = machine().m_Layout.cellCentre({0, 0});
    for (std::size_t line = 0; line < numbers.size(); ++line) {
        const engine::Sprite& number = *numbers[line];
        const engine::Vec2 corner =
            number.position() - engine::Vec2{number.anchorPoint().x * number.contentSize().width,
                                             number.anchorPoint().y * number.contentSize().height};
        EXPECT_FLOAT_EQ(corner.x, from.x + kCorners[line].x) << "line " << line + 1;
        EXPECT_FLOAT_EQ(corner.y, from.y + kCorners[line].y) << "line " << line + 1;
        EXPECT_EQ(number.zOrder(), 5) << "line " << line + 1;
    }
}

// A landed scatter's light stands 5 below where the reels place it, a jackpot symbol's 10 above; a coloured
// wild's as placed.
TEST_F(DuvoruvuzOrez, TheLandingLightsStandOffTheirCells) {
    for (const bool scatter : {true, false}) {
        const int symbol = scatter ? int{Scatter} : int{Jackpot};
        const int id = scatter ? CDuvoruvuzOrez::kScatterAppear : CDuvoruvuzOrez::kJackpotAppear;
        forceWhere(
            [symbol](const slot::Window& window) {
                return window.count(symbol, 1) == 1 && window.count(Scatter) <= 1 &&
                       window.count(Jackpot) <= 1;
            },
            kRows);
        startSpin();
        const auto light = [&]() -> const CSlotIcon* {
            for (const auto& child : machine().m_HitLayer->children()) {
                const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
                if (icon && icon->m_Id == id) return icon;
            }
            return nullptr;
        };
        framesUntil([&] { return light() != nullptr; });
        int row = 0;
        while (machine().m_Window[0][row] != symbol) ++row;
        const engine::Ref<engine::Node> scratch = engine::Node::create();
        const engine::Ref<CSlotIcon> placed = machine().getSceneIcon(id);
        machine().reelIconSetting(*placed, *scratch, {0, row});
        EXPECT_FLOAT_EQ(light()->position().x, placed->position().x) << scatter;
        EXPECT_FLOAT_EQ(light()->position().y, placed->position().y + (scatter ? -5 : 10)) << scatter;
        playOut();
    }
}

// Each won line runs through its own points, from the first symbol's middle: its left end by its number,
// the reels at its rows, its right end by its number.
TEST_F(DuvoruvuzOrez, EachLineRunsThroughItsOwnPoints) {
    constexpr std::array<float, 7> kXs{-77, 0, 145, 285, 425, 570, 650};
    constexpr std::array<float, 3> kRowYs{-5, 140, 290};
    // Left and right ends over the first symbol's middle.
    constexpr std::array<std::pair<float, float>, 25> kEnds{{
        {205, 140}, {345, 290}, {65, -5},   {310, 290}, {30, -5},   {170, 140}, {135, 140},
        {275, -5},  {-5, 290},  {100, 140}, {140, 210}, {240, 290}, {-35, -5},  {290, 335},
        {-5, 55},   {140, 180}, {140, 150}, {290, 315}, {-5, 25},   {290, 280}, {-5, -5},
        {290, 250}, {-5, -35},  {140, 120}, {140, 90},
    }};
    const engine::Vec2 from = machine().m_Layout.cellCentre({0, 0});
    for (int line = 0; line < 25; ++line) {
        const slot::LinePath& path = machine().m_WinLineDrawer->path(line);
        const auto [left, right] = kEnds[static_cast<std::size_t>(line)];
        std::array<engine::Vec2, 7> expected{};
        expected.front() = from + engine::Vec2{kXs.front(), left};
        for (std::size_t reel = 0; reel < kReels; ++reel)
            expected[reel + 1] = from + engine::Vec2{kXs[reel + 1], kRowYs[kListedLines[line][reel]]};
        expected.back() = from + engine::Vec2{kXs.back(), right};
        for (std::size_t point = 0; point < expected.size(); ++point) {
            EXPECT_FLOAT_EQ(path[point].x, expected[point].x) << "line " << line + 1 << " point " << point;
            EXPECT_FLOAT_EQ(path[point].y, expected[point].y) << "line " << line + 1 << " point " << point;
        }
    }
}

// A bolt runs from the wild's cell to the one it turns: its width by the distance, turned towards the wild,
// and set off from the target's column and row by where the wild stands.
TEST_F(DuvoruvuzOrez, EachBoltSpansFromItsWildToItsTarget) {
    const struct {
        slot::Cell wild, target;
        float scale, rotation;
        engine::Vec2 at;
    } cases[]{
        {{3, 2}, {0, 0}, 1.0f, -33.690f, {320, 210}},        // 504 apart
        {{2, 0}, {2, 2}, 0.45f, 90.0f, {404, 220}},          // same reel, two rows down
        {{0, 1}, {2, 1}, 0.45f, -180.0f, {269, 210}},        // two reels left
        {{1, 2}, {0, 1}, 0.2f, -45.0f, {170, 280}},          // 197 apart
        {{4, 1}, {0, 0}, 1.0f, -14.036f, {70, 140}},         // four reels apart, a distance not listed
        {{3, 0}, {4, 2}, 0.55f, 180 - 63.435f, {608, 210}},  // a reel left and two rows down: 313 apart
    };
    for (const auto& [wild, target, scale, rotation, at] : cases) {
        machine().m_HitLayer->removeAllChildren();
        machine().transformWildScene(Red, wild.reel, wild.row, target.reel, target.row);
        ASSERT_EQ(machine().m_HitLayer->children().size(), 1);
        const auto& bolt = *machine().m_HitLayer->children().back();
        EXPECT_EQ(bolt.anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
        EXPECT_FLOAT_EQ(bolt.scaleX(), scale) << wild.reel << wild.row;
        EXPECT_NEAR(bolt.rotation(), rotation, 1e-3) << wild.reel << wild.row;
        EXPECT_EQ(bolt.position(), at) << wild.reel << wild.row;
    }
}

TEST_F(DuvoruvuzOrez, LeavingDuringTheLightningStillPaysTheMultipliers) {
    startWithWild(kPurpleWild);
    playUntil([&] { return featureCount("transforming_wild") == 1; });
    leave();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_GT(machine().m_MultiplierExtra, 0);
    EXPECT_EQ(account().won, traces[0].lineWin);
}

// The outcome checks take the first paying line's own pay, unmultiplied; the full count takes every line.
// Lines 11 and 25 share their first three cells, 4 4 4: line 25 goes on to a fourth.
TEST_F(DuvoruvuzOrez, TheCheckTakesTheFirstPayingLinesOwnPay) {
    const struct {
        int onLine11;  // its fourth symbol
        Money check, lines, extra;
    } cases[]{
        {10, 4, 4 + 12, 0}, {203, 12, 12 + 12, 12 * 2},  // a purple wild x3 takes line 11 to four
    };
    for (const auto& [fourth, check, lines, extra] : cases) {
        machine().m_Window = slot::Window::fromRows({{7, 8, 9, fourth, 11},  //
                                                     {4, 6, 4, 5, 7},
                                                     {9, 4, 11, 4, 8}});
        EXPECT_EQ(machine().CalculatePayout(true), check * machine().m_LineBet) << fourth;
        EXPECT_EQ(machine().CalculatePayout(false), lines * machine().m_LineBet) << fourth;
        EXPECT_EQ(machine().m_WinLines, (std::vector<int>{10, 24})) << fourth;
        EXPECT_EQ(machine().m_MultiplierExtra, extra * machine().m_LineBet) << fourth;
    }
}

TEST_F(DuvoruvuzOrez, WithoutTheDrawTheBaseGameShowsNoColouredWild) {
    forceStops(kPurpleWild);
    startSpin();
    machine().m_PlaceholderRoll = 78;
    playOut();
    EXPECT_EQ(traces[0].window[2][1], LowPurple);
    EXPECT_EQ(featureCount("transforming_wild"), 0);
    // A spin lets go of the pictures nothing shows any more, coloured wilds or none.
    const std::string unused = "common/loading/gameloading/loading_duvoruvuzorez_bw.png";
    ASSERT_TRUE(engine::TextureCache::instance().load(unused));
    startSpin();
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    playOut();
}

// Three jackpot symbols from reel 1 hold reels 4 and 5; a fourth holds reel 5 again. Both still rest on the
// drawn stops.
TEST_F(DuvoruvuzOrez, JackpotSymbolsHoldTheLastReelsAndWinTheirTier) {
    const struct {
        slot::Stops stops;
        int holds;
        int tier;
    } cases[]{{{2, 2, 2, 0, 0}, 1, 3}, {{2, 2, 2, 2, 0}, 2, 4}};
    for (const auto& [stops, holds, tier] : cases) {
        const int heldBefore = featureCount("suspense");
        const Money wonBefore = account().won;
        traces.clear();
        forceStops(stops);
        startSpin();
        const Money share = room().m_TierShares[tierIndex(tier)];
        playOut();
        expectBooksAgree();
        EXPECT_EQ(featureCount("suspense") - heldBefore, holds);
        EXPECT_EQ(machine().m_ReelPos, stops);
        // Reel 3's hold runs reels 4 and 5 on for 50 steps of three frames, reel 4's hold reel 5 again.
        const auto& atRest = finished.back().at.reels;
        ASSERT_EQ(atRest.size(), std::size_t{kReels});
        for (int reel = 1; reel < kReels; ++reel) {
            const bool held = reel - 2 <= holds && reel >= 3;
            EXPECT_EQ(atRest[reel].value_or(0) - atRest[reel - 1].value_or(0), held ? 21 + 150 : 21)
                << reel << " " << holds;
        }
        // A held reel's suspense sounds as it comes to rest, before its symbols' glows and its stop.
        const auto& sounds = finished.back().at.sounds;
        std::vector<std::size_t> stopSounds;
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            if (sounds[i].second == "snd_reel_stop.mp3") stopSounds.push_back(i);
        }
        ASSERT_EQ(stopSounds.size(), std::size_t{kReels});
        for (int reel = 2; reel < 2 + holds; ++reel) {
            EXPECT_EQ(sounds.at(stopSounds[reel - 1] + 1).second, "snd_reel_spin_fast.mp3") << reel;
            EXPECT_EQ(sounds.at(stopSounds[reel - 1] + 2).second, "snd_symbol_jackpot.mp3") << reel;
        }
        EXPECT_EQ(machine().getJackpotType(), tier);
        EXPECT_EQ(account().won - wonBefore, traces.at(0).lineWin + share);
        EXPECT_GE(traces[0].lineWin, machine().TotalBet() * tierFactor(tier));
    }
}

// Four jackpot symbols hold the last reel under the suspense, which stands until the spin is over: over the
// last two reels as the third comes to rest, over the last as the fourth does. It plays over the reels'
// symbols and beneath the jackpot symbols' glow on the reels that have come to rest.
TEST_F(DuvoruvuzOrez, TheSuspenseStandsUntilTheSpinIsOver) {
    const auto expectOver = [&](int firstReel) {
        const slot::Layout& layout = machine().m_Layout;
        const engine::Rect shown = machine().m_ReelEffect->boundingBox();
        EXPECT_NEAR(shown.x, layout.reelBox(firstReel).x - layout.window.x, 1) << firstReel;
        EXPECT_NEAR(shown.maxX(), layout.reelBox(kReels - 1).maxX() - layout.window.x, 1) << firstReel;
        EXPECT_NEAR(shown.y, 0, 1);
        EXPECT_NEAR(shown.height, layout.window.height, 1);
    };
    forceStops({2, 2, 2, 2, 0});
    startSpin();
    framesUntil([&] { return machine().m_ReelEffect != nullptr; });
    expectOver(3);
    EXPECT_EQ(machine().m_ReelEffect->parent(), machine().m_IconLayer);
    EXPECT_GT(machine().m_ReelEffect->zOrder(), 0);
    const engine::Node* reels = machine().m_IconLayer;
    while (reels->parent() != machine().m_HitLayer->parent()) reels = reels->parent();
    EXPECT_LT(reels->zOrder(), machine().m_HitLayer->zOrder());
    wait(0.3f);
    screenshot("duvoruvuzorez-suspense");
    framesUntil([&] { return machine().m_ReelStopCounter == 0; });
    ASSERT_NE(machine().m_ReelEffect, nullptr);
    expectOver(4);
    wait(0.3f);
    screenshot("duvoruvuzorez-suspense-last");
    framesUntil([&] { return machine().m_ReelEffect == nullptr; });
    EXPECT_EQ(machine().m_StepsLeft, 0);
    EXPECT_FALSE(traces.empty());
    playOut();
}

// The suspense's extra steps are the reels' own: under a popup they stand, with the effect, and the reels
// still come to rest on the drawn stops once it closes.
TEST_F(DuvoruvuzOrez, TheSuspenseWaitsUnderAPopup) {
    constexpr slot::Stops kFourJackpots{2, 2, 2, 2, 0};
    forceStops(kFourJackpots);
    startSpin();
    framesUntil([&] { return machine().m_ReelEffect != nullptr; });
    const int steps = machine().m_StepsLeft;
    const slot::Stops positions = machine().m_ReelPos;
    underAPopup(2, [&] {
        EXPECT_EQ(machine().m_StepsLeft, steps);
        EXPECT_EQ(machine().m_ReelPos, positions);
        EXPECT_NE(machine().m_ReelEffect, nullptr);
    });
    playOut();
    EXPECT_EQ(machine().m_ReelPos, kFourJackpots);
}

// Each tier's share follows the line bet's step of the room's base bet, and a fifth in a free-spin event;
// below the top level a bet off the steps shares in none, and each panel shows its fixed part alone. The
// bet list's five hints are the top tier's at each step of the level.
TEST_F(DuvoruvuzOrez, TheSharesFollowTheBetsStep) {
    const struct {
        int level;
        int multiple;
        bool event;
        int fifths;
    } cases[]{{2, 1, false, 1},
              {2, 5, false, 5},
              {2, 7, false, 0},
              {2, 5, true, 1},
              {slot::kTopBetLevel, 3, false, 2},
              {slot::kTopBetLevel, 7, false, 5}};
    constexpr std::array<Money, 3> kPools{1'000'000, 600'000, 300'000};
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    CDuvoruvuzOrez& m = machine();
    for (const auto& [level, multiple, inEvent, fifths] : cases) {
        SCOPED_TRACE(testing::Message() << level << " " << multiple << (inEvent ? " event" : ""));
        event.SetSuperFreeSpinInfo(7, title().gameType, static_cast<int>(m.m_RoomBaseBet * multiple), 3, 0, 0,
                                   "");
        event.SetSuperFreeSpinPlay(inEvent);
        std::ranges::copy(kPools, room().m_MultiJackpot.begin());
        m.m_BetLevel = level;
        m.m_LineBet = m.m_RoomBaseBet * multiple;
        m.SetJackpotValue();
        for (int index = 0; index < 3; ++index) {
            const Money share = kPools[index] * fifths / 5 / 100;
            EXPECT_EQ(room().m_TierShares[index], share) << index;
            EXPECT_EQ(m.m_JackpotTexts[index]->value(), share + m.getJackpotMoney(5 - index)) << index;
        }
        for (int step = 1; step <= 5; ++step) {
            EXPECT_EQ(user().m_JackpotTier[5 - step],
                      m.m_RoomBaseBet * slot::betMultiple(level, step - 1) * kTotalBets * 2500 +
                          kPools[0] * step / 5 / 100)
                << step;
        }
    }
    event.InitSuperFreeSpinInfo();
}

// The three panels and their amounts share one depth on the cabinet, each amount over its panel; the
// party's badge stands two above.
TEST_F(DuvoruvuzOrez, TheJackpotPanelsAndAmountsShareTheirDepth) {
    for (int index = 0; index < 3; ++index) {
        const engine::Node& panel = *machine().m_JackpotPanels[index];
        const engine::Node& amount = *machine().m_JackpotTexts[index];
        EXPECT_EQ(panel.parent(), machine().m_MachineLayer) << index;
        EXPECT_EQ(amount.parent(), machine().m_MachineLayer) << index;
        EXPECT_EQ(panel.zOrder(), 7) << index;
        EXPECT_EQ(amount.zOrder(), 7) << index;
        EXPECT_TRUE(test::drawnOver(amount, panel)) << index;
    }
    machine().m_IsPartyMachine = true;
    wait(0.1f);
    ASSERT_TRUE(machine().m_PartyBadge);
    EXPECT_EQ(machine().m_PartyBadge->zOrder(), 9);
}

// The panels stand along the top from the screen's left edge, 485 up, each of the others 13 higher and 10
// over the one before; each amount ends 320 right of its panel's corner, 27 up on the top panel and 12 on the
// others.
TEST_F(DuvoruvuzOrez, TheJackpotPanelsOverlapAlongTheTop) {
    const std::array<engine::Vec2, 3> corners{{{0, 485}, {316, 498}, {632, 498}}};
    const std::array<float, 3> feet{512, 510, 510};
    for (int index = 0; index < 3; ++index) {
        const engine::Node& panel = *machine().m_JackpotPanels[index];
        const engine::Vec2 corner{panel.boundingBox().x, panel.boundingBox().y};
        EXPECT_NEAR(corner.x, corners[index].x, 0.5f) << index;
        EXPECT_NEAR(corner.y, corners[index].y, 0.5f) << index;
        CVMMoneyObject& amount = *machine().m_JackpotTexts[index];
        amount.MakeMoneySprite(1'000);
        EXPECT_NEAR(amount.position().x + amount.rowWidth() * amount.scaleX(), corners[index].x + 320, 1)
            << index;
        EXPECT_NEAR(amount.position().y, feet[index], 0.5f) << index;
    }
}

// Each amount is right-aligned: its right edge stays where it is as the amount grows.
TEST_F(DuvoruvuzOrez, TheJackpotAmountsAreRightAligned) {
    for (int index = 0; index < 3; ++index) {
        CVMMoneyObject& amount = *machine().m_JackpotTexts[index];
        const auto rightEdge = [&](Money value) {
            amount.MakeMoneySprite(value);
            return amount.position().x + amount.rowWidth() * amount.scaleX();
        };
        const float shortEdge = rightEdge(5);
        EXPECT_GT(rightEdge(123'456'789), shortEdge - 1) << index;
        EXPECT_LT(rightEdge(123'456'789), shortEdge + 1) << index;
    }
}

// The share that a new bet wins stands over the panels, 240 left of the screen's middle and 460 up, its
// figure 30 left of that and 5 higher: from the bet list and from the bet buttons alike.
TEST_F(DuvoruvuzOrez, TheBetsJackpotShareStandsOverThePanels) {
    constexpr engine::Vec2 kPlate{slot::kScreen.width / 2 - 240, 460};
    const auto [plate, share] = jackpotHintAfterChoosing(3);
    EXPECT_EQ(plate, kPlate);
    EXPECT_EQ(share, (kPlate + engine::Vec2{-30, 5}));
    const auto button = engine::Node::create();
    button->setTag(1);
    machine().setBetBtn(button.get());
    ASSERT_NE(machine().m_JackpotHint, nullptr);
    const engine::Node& hint = *machine().m_JackpotHint;
    EXPECT_EQ(hint.convertToWorldSpace(hint.children().at(0)->position()), kPlate);
    EXPECT_EQ(hint.convertToWorldSpace(hint.children().at(1)->position()), (kPlate + engine::Vec2{-30, 5}));
    screenshot("duvoruvuzorez-bet-share");
}

// During a party its badge stands in the four-symbol amount's place, and four jackpot symbols win the top
// tier.
TEST_F(DuvoruvuzOrez, APartyShowsItsBadgeAndLetsFourJackpotSymbolsWinTheTopTier) {
    machine().m_IsPartyMachine = true;
    wait(0.1f);
    ASSERT_TRUE(machine().m_PartyBadge);
    EXPECT_FALSE(machine().m_JackpotTexts[1]->isVisible());
    // 127 right of the four-symbol panel's corner and 12 up.
    EXPECT_EQ(machine().m_PartyBadge->position(), (engine::Vec2{316 + 127, 498 + 12}));
    screenshot("duvoruvuzorez-party");
    EXPECT_EQ(machine().getPayOut(std::array{J, J, J, J, 5}, 4), machine().TotalBet() * 2500);
    machine().m_IsPartyMachine = false;
    wait(0.1f);
    EXPECT_FALSE(machine().m_PartyBadge);
    EXPECT_TRUE(machine().m_JackpotTexts[1]->isVisible());
}

// A party's top jackpot ends a personal party, or a shared one with fewer than two jackpots left, at the
// settlement that opens its popup: until then the badge stands, and in that frame the badge goes and the
// four-symbol amount comes back; the personal party's end is told a frame on.
TEST_F(DuvoruvuzOrez, APartysTopJackpotEndsThePartyAtTheSettlement) {
    int personalEnds = 0;
    const auto listener = engine::make<engine::Object>();
    engine::NotificationCenter::instance().addObserver(listener.get(), "USER_PUSH_JACKPOTPARTY_END",
                                                       [&] { ++personalEnds; });
    auto& party = *CJackpotPartyInfo::sharedInstance();
    // Personal, and shared with one jackpot left, end; shared with three left goes on.
    for (const auto& [personal, left] : {std::pair{true, 5}, {false, 1}, {false, 3}}) {
        SCOPED_TRACE(testing::Message() << personal << " " << left);
        const bool ends = personal || left < 2;
        party.m_PartyActive = machine().m_IsPartyMachine = true;
        party.m_PersonalParty = personal;
        party.m_JackpotLeft = left;
        party.m_PartyEvent.clear();
        personalEnds = 0;
        wait(0.1f);
        ASSERT_TRUE(machine().m_PartyBadge);
        const std::size_t scored = traces.size();
        forceStops(kJackpotRow);
        startSpin();
        playUntil([&] { return traces.size() > scored; });
        framesUntil([&] {
            if (slot::Room::CheckPopupList()) return true;
            EXPECT_TRUE(machine().m_IsPartyMachine);
            EXPECT_TRUE(machine().m_PartyBadge);
            EXPECT_EQ(personalEnds + party.m_PartyEvent.size(), 0u);
            return false;
        });
        EXPECT_EQ(machine().getJackpotType(), 5);
        EXPECT_EQ(machine().m_IsPartyMachine, !ends);
        EXPECT_EQ(party.m_PartyEvent, !personal && ends ? "USER_JACKPOTPARTY_END" : "");
        EXPECT_EQ(machine().m_PartyBadge != nullptr, !ends);
        EXPECT_EQ(machine().m_JackpotTexts[1]->isVisible(), ends);
        step();
        EXPECT_EQ(personalEnds, personal && ends ? 1 : 0);
        EXPECT_EQ(machine().m_PartyBadge != nullptr, !ends);
        EXPECT_EQ(machine().m_JackpotTexts[1]->isVisible(), ends);
        playOut();
    }
    engine::NotificationCenter::instance().removeAllObservers(listener.get());
    party.m_PersonalParty = party.m_PartyActive = machine().m_IsPartyMachine = false;
}

// The five-symbol share and My Pot are credited once, as the jackpot is claimed, and the claim's reply adds
// nothing more.
TEST_F(DuvoruvuzOrez, TheFiveSymbolJackpotIsPaidOnceAndFreesTheMachine) {
    forceStops(kJackpotRow);
    startSpin();
    const Money jackpot = room().m_TierShares[0] + user().m_SlotMyPot;
    playUntil([&] { return slot::Room::CheckPopupList(); });
    screenshot("duvoruvuzorez-jackpot");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
    EXPECT_EQ(machine().getJackpotType(), 5);
    EXPECT_GE(traces[0].lineWin, machine().TotalBet() * 2500);
    EXPECT_EQ(account().won, traces[0].lineWin + jackpot);
    EXPECT_FALSE(machine().m_IsBigHitMission);
    EXPECT_FALSE(machine().m_IsJackpotWin);
    EXPECT_TRUE(machine().IsAtRest());
}

// As the five-symbol jackpot's popup opens, the winner mark stands in its amount, its panel plays, and the
// jackpot's sound plays over quieter music, which is back 10 s later though the popup still stands.
TEST_F(DuvoruvuzOrez, AJackpotsPopupOpensOverItsWinnerAndQuieterMusic) {
    forceStops(kJackpotRow);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    for (int frames = 0; !machine().m_Winner && frames < 3 * kFramesAtMost; ++frames) step();
    ASSERT_TRUE(machine().m_Winner);
    EXPECT_TRUE(slot::Room::CheckPopupList());
    EXPECT_TRUE(machine().m_Winner->isVisible());
    EXPECT_EQ(machine().m_Winner->zOrder(), 9);
    EXPECT_EQ(machine().m_Winner->position(), (engine::Vec2{150, 509}));  // 150 right of its panel's corner
    EXPECT_FALSE(machine().m_JackpotTexts[0]->isVisible());
    EXPECT_TRUE(machine().m_JackpotTexts[1]->isVisible());
    EXPECT_GT(machine().m_JackpotPanels[0]->runningActionCount(), 0);
    const engine::Audio& audio = engine::Audio::instance();
    EXPECT_EQ(audio.musicVolume(), 0.5f);
    EXPECT_EQ(framesUntil([&] { return audio.musicVolume() != 0.5f; }, true), 600);
    EXPECT_EQ(audio.musicVolume(), 0.8f);
    ui::popupManager().RemovePopup(PopupKind::JackPot);
    step();
    EXPECT_FALSE(machine().m_Winner);
    EXPECT_TRUE(machine().m_JackpotTexts[0]->isVisible());
    EXPECT_EQ(machine().m_JackpotPanels[0]->runningActionCount(), 0);
    playOut();
    expectBooksAgree();
}

// A won tier gives up its share: the pool keeps the rest, and the panel shows its fixed part alone, after
// the popup too, until the next spin's bet grows the pool and works the share out again.
TEST_F(DuvoruvuzOrez, AWonTiersPanelShowsItsFixedPartUntilTheNextSpin) {
    machine().m_BetLevel = 2;
    machine().m_LineBet = machine().m_RoomBaseBet;  // a fifth of the pool
    room().m_MultiJackpot[0] = 1'000'000;
    machine().SetJackpotValue();
    forceStops(kJackpotRow);
    startSpin();
    const Money pool = room().m_MultiJackpot[0];
    const Money share = room().m_TierShares[0];
    ASSERT_GT(share, 0);
    playUntil([] { return slot::Room::CheckPopupList(); });
    const CVMMoneyObject& amount = *machine().m_JackpotTexts[0];
    const Money fixedPart = machine().getJackpotMoney(5);
    EXPECT_EQ(room().m_MultiJackpot[0], pool - share * 100);
    EXPECT_EQ(amount.value(), fixedPart);
    ui::popupManager().RemovePopup(PopupKind::JackPot);
    playOut();
    EXPECT_EQ(room().m_TierShares[0], 0);
    EXPECT_EQ(amount.value(), fixedPart);
    startSpin();
    EXPECT_GT(room().m_TierShares[0], 0);
    EXPECT_EQ(amount.value(), fixedPart + room().m_TierShares[0]);
    playOut();
    expectBooksAgree();
}

// The balance takes what a jackpot's popup shows as the popup closes, not while it stands.
TEST_F(DuvoruvuzOrez, AJackpotIsCreditedAsItsPopupCloses) {
    forceStops({2, 2, 2, 0, 0});
    startSpin();
    for (int frames = 0; !slot::Room::CheckPopupList() && frames < 3 * kFramesAtMost; ++frames) step();
    ASSERT_TRUE(slot::Room::CheckPopupList());
    const Money before = user().m_Coin;
    step();
    EXPECT_FALSE(isCredited());
    EXPECT_EQ(user().m_Coin, before);
    playUntil([] { return !slot::Room::CheckPopupList(); });
    EXPECT_TRUE(isCredited());
    // The machine rests 1.5 s longer than after a plain stop.
    EXPECT_EQ(machine().m_LastStopTime - slot::nowMs(), 1'500);
    playOut();
    expectBooksAgree();
}

// The top jackpot stops auto-play in the base game. In a free-spin event's spins it stays on, as the event's
// controls are out of use: the event's next spin comes once the popup has closed.
TEST_F(DuvoruvuzOrez, TheTopJackpotStopsAutoPlayButNotAFreeSpinEvents) {
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    for (const bool inEvent : {false, true}) {
        SCOPED_TRACE(inEvent ? "event" : "base game");
        if (inEvent) {
            event.SetSuperFreeSpinInfo(7, title().gameType, static_cast<int>(machine().m_LineBet), 3, 0, 0,
                                       "");
            event.SetSuperFreeSpinPlay(true);
        }
        machine().m_IsAuto = true;
        forceStops(kJackpotRow);
        const std::size_t before = traces.size();
        playUntil([&] { return traces.size() > before && slot::Room::CheckPopupList(); });
        ASSERT_EQ(machine().getJackpotType(), 5);
        EXPECT_EQ(machine().m_IsAuto, inEvent);
        ui::popupManager().RemovePopup(PopupKind::JackPot);
        const bool spinsOn = framesUntil([&] { return traces.size() > before + 1; }) < kFramesAtMost;
        EXPECT_EQ(spinsOn, inEvent);
        event.InitSuperFreeSpinInfo();
        machine().m_IsAuto = false;
        playOut();
    }
}

TEST_F(DuvoruvuzOrez, ThreeScattersGiveFiveFreeSpinsWithColouredWildsOfTheirOwn) {
    forceStops(kThreeScatters);
    startSpin();
    std::vector<int> counted;
    // The lit scatters take their cells' places among the spin's pictures, so that none shows twice.
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(machine().m_HitLayer->children().size(), std::size_t{kReels * kRows});
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_ExpandReel; });
    wait(0.5f);
    screenshot("duvoruvuzorez-bonus-reel");
    playUntil([&] {
        if (machine().m_FreeSpinMode && counted.empty()) counted.push_back(machine().m_FreeSpinLeft);
        if (!counted.empty() && machine().m_FreeSpinLeft != counted.back())
            counted.push_back(machine().m_FreeSpinLeft);
        return traces.size() == 2;
    });
    screenshot("duvoruvuzorez-free-spin");
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/Sound/BGM_bonus_reel.mp3"));
    bool totalShown = false;
    playUntil([&] {
        if (machine().m_LastWinMoney && !totalShown) {
            totalShown = true;
            wait(2);
            screenshot("duvoruvuzorez-bonus-total");
        }
        if (!counted.empty() && machine().m_FreeSpinLeft != counted.back())
            counted.push_back(machine().m_FreeSpinLeft);
        return !machine().m_FreeSpinMode;
    });
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1 + kFreeSpins);
    EXPECT_EQ(counted, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    Money won = 0;
    for (const slot::SpinTrace& trace : traces) won += trace.lineWin;
    EXPECT_EQ(account().won, won);
    EXPECT_EQ(account().bet, machine().TotalBet());
    for (std::size_t spin = 1; spin < traces.size(); ++spin) expectPaidAsPlayed(spin);
    EXPECT_EQ(totalShown, won > traces[0].lineWin);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_FALSE(machine().m_IsFreeSpinTriggered);
    EXPECT_EQ(machine().m_Window, slot::Strips(kOpeningStrips).window({}, kRows));
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/Sound/BGM_reel_spin.mp3"));
}

// A spin that wins its free spins on a line as well shows that win and pays it as it is settled, before the
// way in begins.
TEST_F(DuvoruvuzOrez, TheScatterSpinsOwnWinIsShownAndPaidBeforeTheFreeSpins) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(Scatter) >= kScatterThreshold && winsWithoutWilds(window);
        },
        kRows);
    startSpin();
    ASSERT_LT(framesUntil([&] { return machine().m_IsBonusEntering; }), kFramesAtMost);
    ASSERT_EQ(traces.size(), 1u);
    ASSERT_GT(traces[0].lineWin, 0);
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), traces[0].lineWin);
    EXPECT_EQ(user().m_Coin, machine().Balance());
    expectPaidBeforeFreeSpins();
}

// The counter reads "FREE SPIN" with one spin left and "FREE SPINS" with any other count, none included.
TEST_F(DuvoruvuzOrez, TheFreeSpinCounterReadsFreeSpinWithOneLeft) {
    forceStops(kThreeScatters);
    startSpin();
    const auto captions =
        freeSpinCaptionsUntil([&] { return traces.size() > 1 && !machine().m_FreeSpinMode; });
    const std::string several = machine().m_Folder + "/text_freespin2.png";
    const std::string one = machine().m_Folder + "/text_freespin.png";
    const std::map<int, std::set<std::string>> expected{{5, {several}}, {4, {several}}, {3, {several}},
                                                        {2, {several}}, {1, {one}},     {0, {several}}};
    EXPECT_EQ(captions, expected);
    playOut();
}

// The settlement is the frame's last step: the scatters' 100 frames darken the reels from the frame after it,
// and the opening comes 99 frames after their last, also under a popup that opened as the spin was scored.
TEST_F(DuvoruvuzOrez, TheScattersStageCountsFromTheFrameAfterTheSettlement) {
    for (const bool underPopup : {false, true}) {
        const std::size_t spins = finished.size();
        const std::size_t scored = traces.size();
        forceStops(kThreeScatters);
        startSpin();
        if (underPopup) {
            framesUntil([&] { return traces.size() > scored; });
            ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
            wait(5);
            EXPECT_TRUE(machine().m_FreeSpinMode);
            ui::popupManager().RemoveAllPopup();
        }
        playUntil([&] { return finished.size() > spins; });
        const slot::SpinTimeline& at = finished[spins].at;
        // A loss settles as its result shows.
        const int settled = at.credited.value_or(at.reels.back().value_or(0) + 9);
        const std::vector<int> lit = soundFrames(at, "snd_scatter_change.mp3");
        const std::vector<int> opening = soundFrames(at, "snd_bonus_intro.mp3");
        ASSERT_EQ(lit.size(), 1) << underPopup;
        ASSERT_EQ(opening.size(), 1) << underPopup;
        EXPECT_EQ(lit[0], settled + 100) << underPopup;
        EXPECT_EQ(opening[0], lit[0] + 99) << underPopup;
        playOut();
    }
}

// A big win comes a second after the settlement and holds neither the scatters' stage nor the opening.
class DuvoruvuzOrezBigWins : public test::Machine<CDuvoruvuzOrez, test::everyWinIsBig<title>> {};

// After a big win on the last free spin, the way out's first stage counts the frame in which the close of its
// popup is heard as its first, as a stage started by a notice does: it comes 99 frames on.
TEST_F(DuvoruvuzOrezBigWins, TheWayOutCountsTheFrameOfTheBigWinsCloseAsItsFirst) {
    forceStops(kThreeScatters);
    for (int spin = 0; spin < kFreeSpins; ++spin) forceWhere(winsWithoutWilds, kRows);
    startSpin();
    playUntil([&] {
        return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0 && machine().m_IsBigHitMission;
    });
    while (machine().m_IsBigHitMission) step();  // the frame of the popup's close
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusOut != nullptr; }), 99);
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
}

TEST_F(DuvoruvuzOrezBigWins, TheFreeSpinsWayInDoesNotWaitForTheBigWin) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(Scatter) >= kScatterThreshold && window.count(J) == 0 &&
                   !evaluateWindow(window, slot::kLines25, false).wins.empty();
        },
        kRows);
    startSpin();
    playUntil([&] { return !finished.empty(); });
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.credited);
    const std::vector<int> lit = soundFrames(at, "snd_scatter_change.mp3");
    const std::vector<int> opening = soundFrames(at, "snd_bonus_intro.mp3");
    ASSERT_EQ(lit.size(), 1);
    ASSERT_EQ(opening.size(), 1);
    EXPECT_EQ(lit[0], *at.credited + 100);
    EXPECT_EQ(opening[0], lit[0] + 99);
    playOut();
    expectBooksAgree();
    EXPECT_GE(featureCount("big_win"), 1);
}

// Each stage of the way in and out counts the frame in which the one before it acted as its first: the
// opening comes 99 frames after the scatters light up, the bonus reels 49 after the opening's end is heard,
// the free spins 99 after the bonus reels; on the way out of a series that won nothing the base game is back
// 29 frames after the ending picture comes.
TEST_F(DuvoruvuzOrez, EachStageCountsFromTheFrameTheOneBeforeItActed) {
    forceStops(kThreeScatters);
    for (int spin = 0; spin < kFreeSpins; ++spin) forceWhere(losesWithoutWilds, kRows);
    startSpin();
    playUntil([&] { return machine().m_IsFreeSpinTriggered; });
    ASSERT_LT(framesUntil([&] { return machine().m_FreeSpinPanel && machine().m_FreeSpinMode; }),
              kFramesAtMost);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusIn != nullptr; }), 99);
    ASSERT_LT(framesUntil([&] { return machine().m_BonusIn == nullptr; }), kFramesAtMost);
    EXPECT_EQ(framesUntil([&] { return machine().m_ExpandReel != nullptr; }), 49);
    EXPECT_EQ(framesUntil([&] { return machine().m_IsAuto; }), 99);
    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    ASSERT_LT(framesUntil([&] { return machine().m_BonusOut != nullptr; }), kFramesAtMost);
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 29);
    playOut();
    expectBooksAgree();
}

// A popup over the entry holds none of its stages: the opening comes at its frame beneath it.
TEST_F(DuvoruvuzOrez, TheEntryKeepsItsFramesUnderAPopup) {
    forceStops(kThreeScatters);
    startSpin();
    // The scatters' stage darkens the reels from the frame after the settlement.
    playUntil([&] {
        const auto& icons = machine().m_IconLayer->children();
        return machine().m_IsFreeSpinTriggered && !icons.empty() && icons.front()->color().r == 0;
    });
    underAPopup(5, [&] {
        EXPECT_TRUE(machine().m_BonusIn);
        EXPECT_TRUE(machine().m_BlackLayer);
    });
    playUntil([&] { return !finished.empty(); });
    const slot::SpinTimeline& at = finished[0].at;
    const int settled = at.credited.value_or(at.reels.back().value_or(0) + 9);
    const std::vector<int> opening = soundFrames(at, "snd_bonus_intro.mp3");
    ASSERT_EQ(opening.size(), 1);
    EXPECT_EQ(opening[0], settled + 199);
    EXPECT_EQ(soundFrames(at, "snd_wild_trans_appear.mp3").size(), 1);
}

// The opening stands from its node's lower left corner, wherever its file puts its root. It tells of its end
// 0.3 s after its timeline's, however long that runs, and takes its last picture away as it does, before the
// machine hears of it.
TEST_F(DuvoruvuzOrez, TheOpeningLeavesAsItTellsOfItsEnd) {
    constexpr int kTimeline = 12;  // seconds
    ASSERT_TRUE(engine::writeFileAtomically(machine().m_Folder + "/UI_CCBI/bonus_opening.ccbi",
                                            R"({"timelines": [{"name": "Default Timeline", "duration": 12}],)"
                                            R"( "root": {"position": [50, 40], "children": []}})"));
    engine::Animation::purgeCache();
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_IsFreeSpinTriggered; });
    ASSERT_LT(framesUntil([&] { return machine().m_BonusIn != nullptr; }), kFramesAtMost);
    const engine::Ref<CDuvoruvuzOrezBonusIn> opening(machine().m_BonusIn);
    ASSERT_NE(opening->node(), nullptr);
    EXPECT_EQ(opening->node()->position(), (engine::Vec2{0, 0}));
    EXPECT_EQ(opening->node()->anchorPoint(), engine::kAnchorBottomLeft);
    int frames = 0;
    for (; opening->node() && frames < 2 * kTimeline * engine::kFramesPerSecond; ++frames) step();
    EXPECT_EQ(frames, (kTimeline + 0.3) * engine::kFramesPerSecond);
    EXPECT_EQ(machine().m_BonusIn, opening.get());  // the notice is still on its way
    step();
    EXPECT_EQ(machine().m_BonusIn, nullptr);
    playOut();
}

// Nor does a popup that opens with the last free spin's score hold the exit: its stages, the ending image's
// fade, the total's and the way back, keep their frames beneath it.
TEST_F(DuvoruvuzOrez, TheExitKeepsItsFramesUnderAPopup) {
    const auto winsWithoutWilds = [](const slot::Window& window) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                if (window[reel][row] >= Purple || window[reel][row] == Jackpot) return false;
            }
        }
        const auto result = evaluateWindow(window, slot::kLines25, false);
        return !result.wins.empty() && result.wins.size() < 3;
    };
    std::vector<int> frames;  // from the last free spin's score to the base game
    for (const bool popup : {false, true}) {
        forceStops(kThreeScatters);
        for (int spin = 0; spin < kFreeSpins; ++spin) forceWhere(winsWithoutWilds, kRows);
        const std::size_t scored = traces.size() + 1 + kFreeSpins;
        startSpin();
        playUntil([&] { return traces.size() == scored - 1 && machine().m_StepsLeft > 0; });
        for (int frame = 0; traces.size() < scored && frame < 3000; ++frame) step();
        int toBase = 0;
        const auto exit = [&] {
            for (; machine().m_FreeSpinMode && toBase < 3000; ++toBase) step();
        };
        if (!machine().m_IsBigHitMission) {
            popup ? playUnderAPopup(exit) : exit();
            frames.push_back(toBase);
        }
        playOut();
        expectBooksAgree();
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_GT(frames[0], 100 + 50 + 254);
}

// The dark layer and the opening stand at depth 9 of the cabinet, the ending picture and the series' total
// at 10: under the drawn lines, and over the jackpot's marks that came before them. The bonus reels' frame
// stands about (480, 280), the ending picture about (480, 290), the total centred on 500 with its foot at
// 150.
TEST_F(DuvoruvuzOrez, TheEntrysAndExitsPicturesStandAtTheirDepths) {
    forceStops(kThreeScatters);
    for (int spin = 0; spin < kFreeSpins; ++spin) forceWhere(winsWithoutWilds, kRows);
    startSpin();
    const auto depthOnCabinet = [&](const engine::Node* node) {
        EXPECT_EQ(node->parent(), machine().m_MachineLayer);
        return node->zOrder();
    };
    playUntil([&] { return machine().m_BonusIn != nullptr; });
    ASSERT_TRUE(machine().m_BlackLayer);
    EXPECT_EQ(depthOnCabinet(machine().m_BlackLayer), 9);
    EXPECT_EQ(depthOnCabinet(machine().m_BonusIn), 9);
    playUntil([&] { return machine().m_ExpandReel != nullptr; });
    EXPECT_EQ(machine().m_ExpandReel->parent(), machine().m_BgBack);
    EXPECT_EQ(machine().m_ExpandReel->zOrder(), 3);
    EXPECT_EQ(middleOnCabinet(machine(), *machine().m_ExpandReel), (engine::Vec2{480, 280}));
    playUntil([&] { return machine().m_LastWinMoney != nullptr || !machine().m_FreeSpinMode; });
    ASSERT_TRUE(machine().m_LastWinMoney);
    ASSERT_TRUE(machine().m_BonusOut);
    EXPECT_EQ(depthOnCabinet(machine().m_BonusOut), 10);
    EXPECT_EQ(depthOnCabinet(machine().m_LastWinMoney), 10);
    EXPECT_EQ(depthOnCabinet(machine().m_BlackLayer), 9);
    const engine::Sprite& ending = *machine().m_BonusOut;
    const engine::Vec2 middle{(0.5f - ending.anchorPoint().x) * ending.contentSize().width,
                              (0.5f - ending.anchorPoint().y) * ending.contentSize().height};
    EXPECT_EQ(ending.position() + middle, (engine::Vec2{480, 290}));
    // The digits centre themselves as a counter put there does.
    const engine::Ref<engine::Node> scratch = engine::Node::create();
    const CVMMoneyObject& placed = *machine().AddNumber(*scratch, "Num_bonusend", {500, 150}, 0);
    const CVMMoneyObject& total = *machine().m_LastWinMoney;
    EXPECT_EQ(total.anchorX(), placed.anchorX());
    EXPECT_EQ(total.position().y, 150);
    playOut();
}

// A series that won nothing goes straight to its end, which takes the dark layer away too, and the dimming
// of a last spin whose coloured wild won nothing; auto-play is as it was.
TEST_F(DuvoruvuzOrez, FreeSpinsThatWinNothingLeaveNoDarkLayerNorDimmedReels) {
    const auto losesWithAColouredWild = [](const slot::Window& drawn) {
        if (drawn.count(slot::SymbolSet{J, Scatter}) > 0) return false;
        slot::Window window = drawn;
        return !transformWilds(window, drawn).empty() &&
               evaluateWindow(window, slot::kLines25, false).wins.empty();
    };
    forceStops(kThreeScatters);
    for (int spin = 0; spin < kFreeSpins - 1; ++spin) forceWhere(losesWithoutWilds, kRows);
    forceWhere(losesWithAColouredWild, kRows);
    tap(machine().m_AutoButton);
    bool back = false;    // in the base game before its next spin
    bool turned = false;  // the last free spin's coloured wild
    std::set<std::uint8_t> shades;
    playUntil([&] {
        EXPECT_FALSE(machine().m_LastWinMoney);
        if (!back && traces.size() == 1 + kFreeSpins && !machine().m_FreeSpinMode) {
            back = true;
            turned = !machine().m_TransformWilds.empty();
            for (const auto& icon : machine().m_IconLayer->children()) shades.insert(icon->color().r);
        }
        return machine().m_SpinsPaidFor == 2;
    });
    EXPECT_EQ(traces.size(), 1 + kFreeSpins);
    for (std::size_t spin = 1; spin <= kFreeSpins; ++spin) EXPECT_EQ(traces[spin].lineWin, 0);
    EXPECT_FALSE(machine().m_BlackLayer);
    EXPECT_EQ(machine().m_MachineLayer->childByTag<engine::Node>(CDuvoruvuzOrez::kBlackLayerTag), nullptr);
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_TRUE(turned);
    EXPECT_EQ(shades, (std::set<std::uint8_t>{255}));
}

// Auto-play's rest runs from each spin's settlement: the first free spin starts as the entry's last stage
// ends, 99 frames after the bonus reels show, and after a series that won nothing the base game goes on
// 500 ms after the exit's last stage, 100 + 29 frames after the last spin's settlement.
TEST_F(DuvoruvuzOrez, AutoPlayGoesOnAsTheFreeSpinsEntryAndExitEnd) {
    forceStops(kThreeScatters);
    for (int spin = 0; spin < kFreeSpins; ++spin) forceWhere(losesWithoutWilds, kRows);
    tap(machine().m_AutoButton);
    playUntil([&] { return finished.size() == 2 + kFreeSpins; });
    const slot::SpinTrace& entry = finished[0];
    const std::vector<int> bonusReels = soundFrames(entry, "snd_wild_trans_appear.mp3");
    ASSERT_EQ(bonusReels.size(), 1);
    ASSERT_TRUE(entry.at.free);
    EXPECT_NEAR(*entry.at.free, bonusReels[0] + 99, 1);
    const slot::SpinTrace& last = finished[kFreeSpins];
    ASSERT_TRUE(last.at.free);
    const int settled = last.at.reels.back().value_or(0) + 9;  // a loss settles as its result shows
    EXPECT_NEAR(*last.at.free, settled + 100 + 29 + 30, 2);
}

// The last free spin's jackpot shows its popup, and the free spins then end as usual.
TEST_F(DuvoruvuzOrez, AJackpotOnTheLastFreeSpinEndsTheFreeSpins) {
    forceStops(kThreeScatters);
    for (int spin = 0; spin < kFreeSpins - 1; ++spin) forceWhere(losesWithoutWilds, kRows);
    forceStops(kJackpotRow);
    startSpin();
    playUntil([&] { return !machine().m_FreeSpinMode && machine().IsAtRest(); });
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    ASSERT_EQ(traces.size(), 1 + kFreeSpins);
    EXPECT_EQ(machine().getJackpotType(), 5);
    EXPECT_FALSE(machine().m_IsFreeSpinTriggered);
    EXPECT_FALSE(machine().m_IsBigHitMission);
}

TEST_F(DuvoruvuzOrez, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_EQ(pages[2].size(), 4);
    EXPECT_EQ(pages[3].size(), 4 + 8 * 3);
    EXPECT_THAT(pages[2], Contains("5 - " + CMiscFunc::MakeShortPriceString(140 * machine().m_LineBet)));
}

}  // namespace
}  // namespace duvoruvuzorez
