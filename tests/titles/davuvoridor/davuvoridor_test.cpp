#include <gmock/gmock.h>

#include "engine/sprite_frame.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "titles/davuvoridor/machine.h"
#include "ui/popup_manager.h"

namespace davuvoridor {
namespace {

// The strips as printed, in play order: position k shows in the bottom row at stop k.
// clang-format off
constexpr std::string_view kPrintedBase[]{
    "4 10 11 1 6 11 8 7 6 11 5 10 4 8 7 4 9 2 10 5 4 2 11 7 6 5 4 10 9 6 9 8 5 7 9 8 3 3 3 3",
    "9 8 10 1 8 7 100 100 100 100 100 11 8 7 5 4 6 7 5 4 11 10 200 6 5 11 9 7 6 4 10 11 3 3 3 3 9 4 5 100",
    "8 6 7 1 8 6 100 100 100 100 100 9 8 2 11 7 6 2 11 4 10 2 9 200 7 5 10 5 4 7 3 3 3 3 5 4 10 11 9 100",
    "11 9 8 1 11 8 5 100 100 100 100 11 10 9 8 10 4 200 6 11 4 10 6 9 4 7 6 5 4 3 3 3 3 10 9 6 5 8 7 100",
    "11 4 5 1 4 10 9 11 2 10 9 8 7 6 3 3 3 3 6 4 10 7 6 1 11 10 6 5 2 6 5 8 7 9 8 2 11 5 4 1",
};
constexpr std::string_view kPrintedFreeSpins[]{
    "3 4 11 1 4 6 8 7 6 11 5 10 4 8 7 4 9 5 10 7 4 5 11 10 7 6 9 5 10 6 9 8 5 7 9 8 11 3 3 3",
    "9 8 10 1 7 8 100 100 100 100 100 100 100 100 11 6 7 8 4 11 7 9 4 200 5 11 9 6 200 4 10 3 3 3 3 3 9 8 5 100",
    "8 6 7 1 10 8 6 100 100 100 100 100 7 6 11 4 10 6 11 9 8 7 4 11 5 10 5 4 7 3 3 3 3 200 5 4 10 11 9 100",
    "11 9 8 1 11 8 5 100 100 100 100 100 11 10 9 8 7 200 6 4 11 10 4 10 9 4 7 6 5 8 3 3 3 3 9 10 5 8 7 100",
    "11 4 5 1 4 10 9 11 8 10 9 8 7 6 3 3 3 3 6 4 10 7 6 1 11 10 6 5 7 6 5 8 7 9 8 11 5 9 4 1",
};
constexpr std::string_view kPrintedInitial[]{
    "3 3 3 3 11 10 7 5 4 7 9 8 4 10 9 8 100 10 9 11 6 7 5 6 4 11 10 2 8 6 5 4 100 11 5 9 7 100 2 9",
    "100 5 102 1 5 10 8 5 11 6 1 9 10 7 2 11 100 9 4 2 10 11 9 10 4 6 5 100 7 6 11 7 5 4 9 8 5 2 10 4",
    "100 6 103 2 10 4 6 100 10 8 2 9 5 11 2 10 9 11 9 8 7 7 5 4 7 6 5 8 100 5 4 2 6 5 4 11 7 6 11 9",
    "100 7 104 4 5 4 6 8 4 4 11 7 6 9 5 7 8 10 6 11 8 5 2 1 7 6 10 100 11 9 8 7 2 100 9 8 5 10 11 100",
    "3 3 3 3 9 8 11 10 5 4 8 7 6 2 11 4 100 8 7 100 2 11 8 10 9 11 10 9 6 5 6 4 6 9 8 7 5 10 2 4",
};
// clang-format on

StripTable parse(std::span<const std::string_view> printed) {
    StripTable table{};
    for (std::size_t reel = 0; reel < table.size(); ++reel)
        table[reel] = test::printedTable<StripTable::value_type>(printed[reel]);
    return table;
}

TEST(DavuvorIdorRules, StripsAreThePrintedOnesInPlayOrder) {
    EXPECT_EQ(kBaseStrips, parse(kPrintedBase));
    EXPECT_EQ(kFreeSpinStrips, parse(kPrintedFreeSpins));
    EXPECT_EQ(kInitialStrips, parse(kPrintedInitial));
    // Stored in the family's reversed form, entry j holds position (83 - j) mod 40, and reads back the same.
    StripTable stored{};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int j = 0; j < kLength; ++j) stored[reel][j] = kBaseStrips[reel][(83 - j) % kLength];
    }
    EXPECT_EQ(slot::readBackwards(stored, 3), kBaseStrips);
    for (const StripTable& strips : {kBaseStrips, kFreeSpinStrips}) {
        for (int reel = 1; reel <= 3; ++reel) EXPECT_EQ(strips[reel][kMultiplierPosition], StackedWild);
        for (int reel = 0; reel < kReels; ++reel)
            EXPECT_EQ(std::ranges::count(strips[reel], Vampire) >= 4, true);
    }
    EXPECT_EQ(std::ranges::count(kFreeSpinStrips | std::views::join, Scatter), 0);
}

TEST(DavuvorIdorRules, PayTableIsThePrintedOne) {
    // Symbol, then five, four, three and two of a kind.
    const std::array<std::array<int, 5>, 10> printed{{{1, 140, 42, 14, 1},
                                                      {3, 100, 30, 10, 1},
                                                      {4, 60, 18, 6, 0},
                                                      {5, 40, 12, 4, 0},
                                                      {6, 30, 9, 3, 0},
                                                      {7, 30, 9, 3, 0},
                                                      {8, 20, 6, 2, 0},
                                                      {9, 20, 6, 2, 0},
                                                      {10, 10, 3, 1, 0},
                                                      {11, 10, 3, 1, 0}}};
    for (const auto& [symbol, five, four, three, two] : printed) {
        EXPECT_EQ(kPays.pay(symbol, 5), five) << symbol;
        EXPECT_EQ(kPays.pay(symbol, 4), four) << symbol;
        EXPECT_EQ(kPays.pay(symbol, 3), three) << symbol;
        EXPECT_EQ(kPays.pay(symbol, 2), two) << symbol;
    }
    for (const int wild : {StackedWild, WildX2, WildX1}) EXPECT_EQ(kPays.pay(wild, 5), 0);
}

TEST(DavuvorIdorRules, ALineIsReadOnceFromTheLeft) {
    // The line, then its pay in line bets, multiplier and length.
    const std::tuple<slot::PayLine, Money, int, int> cases[]{
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1, 5},
        {{StackedWild, Jackpot, Jackpot, Jackpot, Crucifix}, 0, 1, 4},
        {{StackedWild, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1, 5},
        {{WildX2, Jackpot, Jackpot, Crucifix, Crucifix}, 14, 2, 3},
        {{StackedWild, Jackpot, Candle, Candle, Candle}, 1, 1, 2},
        {{Jackpot, StackedWild, StackedWild, StackedWild, StackedWild}, 140, 1, 5},
        {{Scatter, StackedWild, StackedWild, StackedWild, StackedWild}, 0, 1, 1},
        {{StackedWild, StackedWild, Scatter, Candle, Candle}, 0, 1, 2},
        {{WildX2, WildX3, Crucifix, Crucifix, HolyWater}, 18, 5, 4},
        {{StackedWild, WildX1, StackedWild, StackedWild, WildX4}, 0, 4, 5},
        {{WildX1, Bible, Bible, Bible, Bible}, 30, 1, 5},
        {{Crucifix, Crucifix, HolyWater, HolyWater, HolyWater}, 0, 1, 2},
        {{Vampire, Vampire, Crucifix, Crucifix, Crucifix}, 1, 1, 2},
        {{Coffin, WildX4, Coffin, Bat, Bat}, 1, 4, 3},
    };
    for (const auto& [line, pay, multiplier, count] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kPrices);
        EXPECT_EQ(std::tuple(run.pay, run.multiplier, run.count), std::tuple(pay, multiplier, count))
            << testing::PrintToString(line);
    }
}

// The closing's wait: after a last free spin that won big, 600 frames whether the vampires multiplied the pot
// or not.
TEST(DavuvorIdorRules, TheClosingWaitsLongestAfterABigLastFreeSpin) {
    const std::tuple<bool, bool, bool, int> cases[]{
        {false, false, false, 150}, {true, false, false, 300}, {true, true, false, 400},
        {true, false, true, 600},   {true, true, true, 600},
    };
    for (const auto& [paid, multiplied, big, frames] : cases)
        EXPECT_EQ(bonusEndFrames(paid, multiplied, big), frames) << paid << multiplied << big;
}

TEST(DavuvorIdorRules, TheMiddleReelsTakeThreeEntriesOfTheCycleFromTheSpinsStart) {
    const StripTable strips = spinStrips(false, 19);
    EXPECT_EQ(strips[1][kMultiplierPosition], StackedWild + kBaseCycle[19]);
    EXPECT_EQ(strips[2][kMultiplierPosition], StackedWild + kBaseCycle[0]);
    EXPECT_EQ(strips[3][kMultiplierPosition], StackedWild + kBaseCycle[1]);
    int changed = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int k = 0; k < kLength; ++k) changed += strips[reel][k] != kBaseStrips[reel][k];
    }
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(spinStrips(true, 13)[2][kMultiplierPosition], StackedWild + kFreeSpinCycle[14]);
}

TEST(DavuvorIdorRules, FullVampireReelsMultiplyByTwoEach) {
    EXPECT_THAT(
        (std::array{vampireMultiplier(0), vampireMultiplier(1), vampireMultiplier(3), vampireMultiplier(5)}),
        testing::ElementsAre(1, 2, 6, 10));
    const slot::Window intro = slot::Strips(kIntroStrips).window({}, kRows);
    EXPECT_EQ(fullVampireReels(intro), 2);
    for (int reel = 1; reel <= 3; ++reel) {
        EXPECT_EQ(intro[reel][0], StackedWild);
        EXPECT_EQ(intro[reel][2], StackedWild + 1 + reel);
        EXPECT_EQ(intro[reel][3], Jackpot);
    }
    EXPECT_TRUE(showsSteeredWild(intro));
    EXPECT_FALSE(showsSteeredWild(slot::Strips(kBaseStrips).window({}, kRows)));
}

// The machine with the payout's moment in reach.
class PayoutProbe : public CDavuvorIdor {
public:
    using CDavuvorIdor::CDavuvorIdor;
    using CDavuvorIdor::m_PayoutShown;
};

class DavuvorIdor : public test::Machine<CDavuvorIdor, title> {
protected:
    // Whether a vampire stands on a paying run.
    static bool vampireWins(const slot::Window& w, const slot::LineWins& lines) {
        return std::ranges::any_of(lines, [&](const slot::LineWin& win) {
            for (int reel = 0; reel < win.count; ++reel) {
                if (w[{reel, slot::kLines40[win.line][reel]}] == Vampire) return true;
            }
            return false;
        });
    }
    Money bets(Money lineBets) const { return lineBets * machine().m_LineBet; }
    // The symbols shown in the window.
    std::vector<CSlotIcon*> windowIcons() {
        std::vector<CSlotIcon*> icons;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                if (CSlotIcon* icon = machine().IconAt({reel, row})) icons.push_back(icon);
            }
        }
        return icons;
    }
    // The picture that a display's row opens with.
    static std::string firstGlyph(const CVMMoneyObject& number) {
        const auto glyphs = number.children();
        if (glyphs.empty()) return {};
        return dynamic_cast<const engine::Sprite&>(*glyphs.front()).frame()->name();
    }
    // Between a display's picture `index` and the next one.
    static float gapAfter(const CVMMoneyObject& number, int index) {
        const auto& glyphs = number.children();
        const auto& left = dynamic_cast<const engine::Sprite&>(*glyphs.at(index));
        const auto& right = dynamic_cast<const engine::Sprite&>(*glyphs.at(index + 1));
        return right.position().x - (left.position().x + left.contentSize().width);
    }
    // Spins until a symbol from `first` to `last` stands on a paying run, and gives its cell, the spin
    // scored.
    std::optional<slot::Cell> spinUntilAWin(int first, int last) {
        for (int spin = 0; spin < 100; ++spin) {
            const std::size_t before = traces.size();
            startSpin();
            framesUntil([&] { return traces.size() > before && machine().m_StepsLeft == 0; });
            for (const slot::Cell cell : machine().m_HitList) {
                const int symbol = machine().m_Window[cell];
                if (symbol >= first && symbol <= last && machine().IconAt(cell)) return cell;
            }
            playOut();
        }
        return std::nullopt;
    }
    // The icons of an effect on show, anywhere over the reels.
    static int iconsShown(const engine::Node& node, int id) {
        int count = 0;
        for (const engine::Ref<engine::Node>& child : node.children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->m_Id == id && icon->isVisible()) ++count;
            count += iconsShown(*child, id);
        }
        return count;
    }
};

// The bar's texts at the title's sizes: the bet list's at 29, the jackpot's at 25, the two bets at 0.7. The
// win counter stands on the window's bottom edge, 23 right of the screen's middle.
// Both drawers' lines run from x 110 through the reels at 185, 340, 485, 630 and 775 to 850, at y 130, 250,
// 365 and 485 for the rows from the bottom up.
TEST_F(DavuvorIdor, WonLinesRunThroughTheTemplatesPoints) {
    test::expectLinesThroughRows({machine().m_WinLineDrawer, machine().m_WinLineDrawer2}, slot::kLines40,
                                 {110, 185, 340, 485, 630, 775, 850},
                                 std::array<float, 4>{130, 250, 365, 485});
}

// Each of the console's controls and texts at its own point: the cabinet and its console 2 below the
// screen's foot, the buttons and the bet's touch area (at (57, 0) on the console) by their lower left
// corners, the texts, the bet list's first entry and the free spins' panel by their middles. The console
// shows no bet button, and each bet's amount stands 20 below its entry's middle.
TEST_F(DavuvorIdor, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("davuvoridor-bet-list");
    test::expectPlaced({
        {"console", machine().m_BgMenu->position(), {0, -2}},
        {"back", machine().m_BgBack->position(), {0, 70}},
        {"front", machine().m_BgFront->position(), {0, 70}},
        {"line bet", test::placeOf(*machine().m_LineBetText), {120, 25}},
        {"total bet", test::placeOf(*machine().m_TotalBetText), {250, 25}},
        {"bet touch area", test::cornerOf(*machine().m_BetTouchArea), {57, -2}},
        {"pay table", test::cornerOf(*machine().m_PayTableButton), {slot::kScreen.width / 2 - 75 + 1, 0}},
        {"auto", test::cornerOf(*machine().m_AutoButton), {641, 3}},
        {"spin", test::cornerOf(*machine().m_SpinButton), {756, 3}},
        {"bet list", machine().m_BetList->Item(0)->worldBoundingBox().center(), {147, 140}},
        {"free spins", test::placeOf(*machine().m_FreeSpinPanel), {775, 40}},
    });
    EXPECT_EQ(machine().m_BetButton, nullptr);
    EXPECT_EQ(machine().m_BetListStyle.textOffset, (engine::Vec2{0, -20}));
}

TEST_F(DavuvorIdor, OpensOnItsInitialWindow) {
    screenshot("davuvoridor-rest");
    EXPECT_EQ(machine().m_Window, slot::Strips(kInitialStrips).window({}, kRows));
    EXPECT_EQ(machine().m_LineCount, 40);
    EXPECT_EQ(machine().m_BetListStyle.fontSize, 29);
    EXPECT_EQ(machine().m_JackpotText->label()->fontSize(), 25);
    for (const CVMText* text : {machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_FLOAT_EQ(text->scale(), 0.7f);
    machine().DisplayWinMoney(123'450);
    screenshot("davuvoridor-win-counter");
    const engine::Rect digits = CWinPlate::digitsOf(*machine().m_WinCounter);
    EXPECT_NEAR(digits.center().x, slot::kScreen.width / 2 + 23, 1);
    EXPECT_NEAR(digits.y, 80, 1);
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CDavuvorIdor()"));
}

// The pot's "+" stands against its digits as they stand against each other, however few: a lone 0 too. The
// closing total's does the same (below).
TEST_F(DavuvorIdor, ThePotsSignStandsAgainstItsDigits) {
    CVMMoneyObject& pot = *machine().m_BonusPotText;
    for (const Money amount : {Money{0}, Money{7}, Money{205}}) {
        machine().displayBonusPot(amount);
        ASSERT_EQ(firstGlyph(pot), "num_bonuspot_11.png");
        EXPECT_EQ(gapAfter(pot, 0), pot.normalGap()) << amount;
        if (amount > 100) {
            EXPECT_EQ(gapAfter(pot, 1), pot.normalGap());
        }
    }
}

// A spin sets off with every symbol at full strength but the stacked wilds, which stay as they were.
TEST_F(DavuvorIdor, ASpinBrightensEverySymbolButTheStackedWilds) {
    const std::vector<CSlotIcon*> icons = windowIcons();
    ASSERT_TRUE(std::ranges::any_of(icons, [](const CSlotIcon* icon) { return icon->m_Id == StackedWild; }));
    for (CSlotIcon* icon : icons) icon->setOpacity(CSlotBaseHero::kFaded);
    ASSERT_TRUE(machine().RunReel());
    for (const CSlotIcon* icon : icons)
        EXPECT_EQ(icon->opacity(), icon->m_Id == StackedWild ? CSlotBaseHero::kFaded : 255) << icon->m_Id;
    playOut();
    expectBooksAgree();
}

// Beside a win the low symbols that won nothing fade as the others do, their animation with them, rather
// than darkening under a veil.
TEST_F(DavuvorIdor, ALowSymbolBesideAWinFadesLikeTheOthers) {
    const auto isLow = [](int symbol) { return symbol >= Garlic && symbol <= Coffin; };
    forceWhere(
        [&](const slot::Window& w) {
            const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
            if (lines.pay() == 0 || w.count(Scatter) >= 3 || slot::hasJackpotLine(w, slot::kLines40, false))
                return false;
            std::array<std::array<bool, kRows>, kReels> won{};
            for (const slot::LineWin& win : lines) {
                for (int reel = 0; reel < win.count; ++reel) won[reel][slot::kLines40[win.line][reel]] = true;
            }
            for (int reel = 0; reel < kReels; ++reel) {
                for (int row = 0; row < kRows; ++row) {
                    if (isLow(w[{reel, row}]) && !won[reel][row]) return true;
                }
            }
            return false;
        },
        kRows);
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    const auto fadedLow = [&] {
        std::vector<CSlotIcon*> low;
        for (CSlotIcon* icon : windowIcons()) {
            if (isLow(icon->m_Id) && icon->opacity() == CSlotBaseHero::kFaded) low.push_back(icon);
        }
        return low;
    };
    framesUntil([&] { return !fadedLow().empty(); });
    screenshot("davuvoridor-low-faded");
    for (const CSlotIcon* icon : fadedLow()) {
        for (const engine::Ref<engine::Node>& part : icon->children()) {
            if (!part->isVisible()) continue;
            EXPECT_EQ(part->opacity(), CSlotBaseHero::kFaded) << icon->m_Id;
        }
    }
    playOut();
}

// A winning symbol other than the low ones plays its pictures once, a tenth of a second, six frames, each.
TEST_F(DavuvorIdor, AWinningHighSymbolPlaysOnceAtATenthOfASecondAPicture) {
    const std::optional<slot::Cell> hit = spinUntilAWin(Crucifix, Bible);
    ASSERT_TRUE(hit);
    const std::vector<int> changes = pictureChanges(*machine().IconAt(*hit), 60);
    ASSERT_GE(changes.size(), 3u);
    for (std::size_t i = 1; i + 1 < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 6) << i;
    playOut();
}

// A winning low symbol plays its animation on and on, its round over and again, for as long as the win
// stands.
TEST_F(DavuvorIdor, AWinningLowSymbolPlaysOn) {
    const std::optional<slot::Cell> hit = spinUntilAWin(Garlic, Coffin);
    ASSERT_TRUE(hit);
    // Three seconds, some rounds of its timeline.
    for (int frame = 0; frame < 180; ++frame) {
        step();
        const CSlotIcon* icon = machine().IconAt(*hit);
        ASSERT_NE(icon, nullptr) << frame;
        const auto* animation =
            dynamic_cast<const engine::Animation*>(icon->childByTag(CSlotIconCcbi::kAnimationTag));
        ASSERT_NE(animation, nullptr) << frame;
        ASSERT_TRUE(animation->isPlaying()) << frame;
    }
    playOut();
}

// The running reels show a row beyond the window at each edge for their first 70 redraws, then the window
// alone, as they come to rest.
// The first, middle and last reels each greet a scatter with the next of the three sounds as they stop,
// while three are still possible: the middle one only after a first, the last only after two.
TEST_F(DavuvorIdor, ScattersAreGreetedInTurnWhileThreeAreStillPossible) {
    // Stops of the first, middle and last reels (their scatters at 17, 13 and 8 in the bottom row), then the
    // scatter sounds heard: at the stop of which reel.
    const std::tuple<slot::Stops, std::vector<int>> cases[]{
        {{17, 0, 13, 0, 8}, {0, 2, 4}},
        {{0, 0, 13, 0, 8}, {}},
        {{17, 0, 0, 0, 8}, {0}},
    };
    for (const auto& [stops, greetedAt] : cases) {
        SCOPED_TRACE(testing::PrintToString(stops));
        forceStops(stops);
        startSpin();
        playUntil([&] { return !finished.empty(); });
        const slot::SpinTimeline& at = finished.back().at;
        const std::vector<int> stopSounds = test::soundFrames(at, "spin_stop.mp3");
        ASSERT_EQ(stopSounds.size(), 5u);
        for (int sound = 0; sound < 3; ++sound) {
            std::vector<int> expected;
            if (sound < std::ssize(greetedAt)) expected.push_back(stopSounds[greetedAt[sound]]);
            EXPECT_EQ(test::soundFrames(at, "scatter" + std::to_string(sound + 1) + ".mp3"), expected)
                << sound;
        }
        playOut();
        finished.clear();
    }
}

// A wild on the fourth reel is a hit for the win-rate control, though no line pays.
TEST_F(DavuvorIdor, AWildOnTheFourthReelIsAHitForTheSteering) {
    CDavuvorIdor& m = machine();
    std::optional<slot::Stops> found;
    for (int first = 0; first < kLength && !found; ++first) {
        const slot::Stops stops{first, 4, 4, 0, 4};
        if (!m.CSlotBaseHero::CheckIfHitReel(stops)) found = stops;
    }
    ASSERT_TRUE(found);
    ASSERT_TRUE(showsSteeredWild(m.WindowAt(*found)));
    EXPECT_TRUE(m.CheckIfHitReel(*found));
    slot::Stops away = *found;
    away[3] = 4;
    EXPECT_FALSE(showsSteeredWild(m.WindowAt(away)));
    EXPECT_EQ(m.CheckIfHitReel(away), m.CSlotBaseHero::CheckIfHitReel(away));
}

TEST_F(DavuvorIdor, TheRowsBeyondTheWindowGoAfterSeventyFrames) {
    startSpin();
    const std::vector<std::ptrdiff_t> counts = shownIconsEachFrame(60);
    screenshot("davuvoridor-running");
    const std::vector<std::ptrdiff_t> later = shownIconsEachFrame(20);
    screenshot("davuvoridor-running-late");
    EXPECT_EQ(counts[10], kReels * (kRows + 2));
    EXPECT_EQ(later[8], kReels * (kRows + 2));
    EXPECT_EQ(later[11], kReels * kRows);
    playOut();
}

// Two full vampire reels and a multiplier wild on the top line: the line pay shows first, then the wild's
// extra, then the vampires' x4 of both.
TEST_F(DavuvorIdor, MultiplierWildsAndThenVampiresAreCountedIn) {
    forceStops({36, 36, 30, 0, 0});
    startSpin();
    // Each winning cell is framed from the score for 69 frames, once however many won lines cross it; the
    // full reels' winning vampires show their stacks 18 frames after it.
    framesUntil([&] { return !traces.empty(); });
    std::vector<slot::Cell> won;
    for (const slot::Cell cell : machine().m_HitList) {
        if (std::ranges::find(won, cell) == won.end()) won.push_back(cell);
    }
    ASSERT_LT(won.size(), machine().m_HitList.size());  // the lines share cells
    EXPECT_EQ(iconsShown(machine(), HitFrame), std::ssize(won));
    EXPECT_EQ(framesUntil([&] { return iconsShown(machine(), FullVampireHit) == 2; }), 18);
    EXPECT_EQ(framesUntil([&] { return iconsShown(machine(), HitFrame) == 0; }), 69 - 18);
    waitUntil([&] { return machine().m_WinCounter->isVisible(); });
    const int factor = machine().m_Window[1][3] - StackedWild;
    ASSERT_GE(factor, 2);
    // Seven lines of three vampires, six of them through the wild.
    EXPECT_EQ(machine().m_WinCounter->value(), bets(70));
    EXPECT_EQ(machine().m_MultiWin, bets(70 * (factor - 1)));
    EXPECT_EQ(machine().m_VampireWin, bets(70 * factor * 3));
    waitUntil([&] { return machine().m_WinCounter->value() > bets(70); });
    screenshot("davuvoridor-multiplier");
    waitUntil([&] { return machine().m_WinCounter->value() > bets(70 * factor); });
    screenshot("davuvoridor-vampires");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("vampire"), 1);
    EXPECT_EQ(machine().m_WinCounter->value(), bets(280 * factor));
    EXPECT_EQ(account().won, bets(280 * factor));
    EXPECT_EQ(traces.back().lineWin, bets(280 * factor));
    // The wilds' extra 78 frames after the score, whatever the vampires do; their stacks follow 120 frames
    // later, and the all-wins effects' sound two seconds after those.
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown);
    // (Before the line display, which the winning vampires' stacks hold to the first frame more than a
    // second after their 20.)
    const std::vector<int> wilds = test::soundFrames(at, "pumping.mp3");
    ASSERT_EQ(wilds.size(), 1u);
    EXPECT_EQ(wilds[0] - *at.shown, 78);
    const std::vector<int> allWins = test::soundFrames(at, "bonusEndMulti.mp3");
    ASSERT_EQ(allWins.size(), 1u);
    EXPECT_EQ(allWins[0] - *at.shown, 298);
    // Each line of the run is logged with its number from 1, its symbol, count, pay and multiplier.
    for (const slot::LineWin& win : machine().m_Wins) {
        const long long pay = win.pay * machine().m_LineBet;
        EXPECT_THAT(
            log(),
            testing::HasSubstr(engine::format(
                ">>===>> line : %d  icon: %d hitcount: %d award : %lld multi: %d multiAward : %lld\n",
                win.line + 1, win.symbol, win.count, pay, win.multiplier, pay * (win.multiplier - 1))));
    }
    EXPECT_THAT(log(), testing::HasSubstr(engine::format("multi: %d multiAward : %lld", factor,
                                                         static_cast<long long>(bets(10 * (factor - 1))))));
}

// The cells' frames and the vampires' stacks stand beneath the won lines, the all-wins effects over them.
TEST_F(DavuvorIdor, TheWonLinesCrossTheFramesAndStacksBeneathTheAllWinsEffects) {
    forceStops({36, 36, 30, 0, 0});
    startSpin();
    const auto shown = [&](int id) {
        std::vector<int> at;
        const auto find = [&](const auto& self, const engine::Node& node) -> void {
            for (const engine::Ref<engine::Node>& child : node.children()) {
                const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
                if (icon && icon->m_Id == id && icon->isVisible()) at.push_back(drawnAt(*icon));
                self(self, *child);
            }
        };
        find(find, machine());
        return at;
    };
    framesUntil([&] { return iconsShown(machine(), FullVampireHit) == 2; });
    const int lines = drawnAt(*machine().m_WinLineDrawer);
    const std::vector<int> frames = shown(HitFrame);
    ASSERT_FALSE(frames.empty());
    for (const int frame : frames) EXPECT_LT(frame, lines);
    for (const int stack : shown(FullVampireHit)) {
        EXPECT_LT(stack, lines);
        EXPECT_GT(stack, std::ranges::max(frames));
    }
    waitUntil([&] { return iconsShown(machine(), AllWins) > 0; });
    for (const int effect : shown(AllWins)) EXPECT_GT(effect, drawnAt(*machine().m_WinLineDrawer));
    playOut();
}

// A full vampire reel beside a multiplied line that none of its vampires is on: the lines showed long before
// the wilds' extra, so the stages wait 20 frames more, the all-wins effects' sound 318 frames after the
// score.
TEST_F(DavuvorIdor, WildsBesideAFullReelThatWonNothingHoldTheVampiresTwentyFramesLonger) {
    forceWhere(
        [](const slot::Window& w) {
            const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
            if (lines.extra() == 0 || fullVampireReels(w) == 0 || w.count(Scatter) >= 3 ||
                slot::hasJackpotLine(w, slot::kLines40, false))
                return false;
            return !vampireWins(w, lines);
        },
        kRows);
    startSpin();
    playUntil([&] { return !finished.empty(); });
    EXPECT_GT(machine().m_VampireWin, 0);
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown);
    EXPECT_EQ(test::soundFrames(at, "pumping.mp3"), std::vector{*at.shown + 78});
    const std::vector<int> allWins = test::soundFrames(at, "bonusEndMulti.mp3");
    ASSERT_EQ(allWins.size(), 1u);
    EXPECT_NEAR(allWins[0] - *at.shown, 318, 1);
    playOut();
    expectBooksAgree();
}

// Winning vampires hold the lines and the payout back, 1 s after their stacks and 1.2 s more; a multiplier
// wild's extra that is counted in before then ends its count at once: the win sounds as the count ends, and
// the next spin waits a second from the payout, not from the count.
TEST_F(DavuvorIdor, AWildsCountThatEndsBeforeTheHeldPayoutSoundsAtOnce) {
    forceWhere(
        [](const slot::Window& w) {
            const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
            if (lines.extra() == 0 || lines.pay() + lines.extra() > 300 || fullVampireReels(w) > 0 ||
                w.count(Scatter) >= 3 || slot::hasJackpotLine(w, slot::kLines40, false))
                return false;
            return vampireWins(w, lines);
        },
        kRows);
    startSpin();
    playUntil([&] { return !finished.empty(); });
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown && at.free);
    const std::vector<int> wilds = test::soundFrames(at, "pumping.mp3");
    const std::vector<int> won = test::soundFrames(at, "win_100.mp3");
    ASSERT_EQ(wilds, std::vector{*at.shown + 78});
    ASSERT_EQ(won.size(), 1u);
    EXPECT_LT(won[0], *at.shown + 150);
    // The payout 151 frames after the score, however early the count ended, a tap a second after it.
    EXPECT_EQ(*at.free - *at.shown, 151 + 61);
    playOut();
    expectBooksAgree();
}

// The show of a win is the machine's own frames: a popup opened at the score holds neither the stages nor the
// count, which ends on the frame it would without it.
TEST_F(DavuvorIdor, AWinsShowGoesOnUnderAPopup) {
    std::vector<int> framesToCount;
    for (const bool popup : {false, true}) {
        forceStops({36, 36, 30, 0, 0});
        startSpin();
        framesUntil([&] { return machine().m_StepsLeft == 0; });
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        framesToCount.push_back(framesUntil([&] {
            return machine().m_VampireWin > 0 && machine().m_WinCounter->value() == traces.back().lineWin;
        }));
        EXPECT_EQ(ui::popupManager().IsExistPopup(PopupKind::News), popup);
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    EXPECT_EQ(framesToCount[1], framesToCount[0]);
    EXPECT_GT(framesToCount[0], 300);
    expectBooksAgree();
}

// A plain win's lines are drawn with its payout and its sound, 1.2 s after their time, the fourth frame.
TEST_F(DavuvorIdor, APlainWinsLinesComeWithItsPayout) {
    forceWhere(
        [](const slot::Window& w) {
            const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
            return lines.pay() > 0 && lines.extra() == 0 && lines.pay() < 11 * 40 &&
                   fullVampireReels(w) == 0 && w.count(Scatter) < 3 &&
                   !slot::hasJackpotLine(w, slot::kLines40, false);
        },
        kRows);
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    wait(1);
    screenshot("davuvoridor-plain-win");
    EXPECT_EQ(framesUntil([&] { return machine().m_WinLineDrawer->visibleCount() > 0; }), 3 + 72 + 1 - 60);
    screenshot("davuvoridor-plain-win-lines");
    playUntil([&] { return !finished.empty(); });
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown);
    EXPECT_EQ(test::soundFrames(at, "win_100.mp3"), std::vector{*at.shown + 76});
    playOut();
}

// A multiplier wild sounds a moment after the score and its extra comes in 78 frames after it, the counter
// swelling a while later; the balance shows the win three seconds after the stop, whenever its count ends.
TEST_F(DavuvorIdor, AMultipliedWinIsCreditedThreeSecondsAfterTheStop) {
    forceWhere(
        [](const slot::Window& w) {
            const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
            return lines.extra() > 0 && lines.total() < 11 * 40 && fullVampireReels(w) == 0 &&
                   w.count(Scatter) < 3 && !slot::hasJackpotLine(w, slot::kLines40, false);
        },
        kRows);
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    // The wilds' extra comes in 78 frames after the score; the counter swells to 1.35 1.3 s later.
    EXPECT_NEAR(framesUntil([&] { return machine().m_CountUp.running(); }), 78, 1);
    EXPECT_FLOAT_EQ(machine().m_WinCounter->scale(), 1);
    EXPECT_NEAR(framesUntil([&] { return machine().m_WinCounter->scale() > 1; }), 78, 1);
    framesUntil([&] { return isCredited(); });
    EXPECT_GT(machine().m_MultiWin, 0);
    EXPECT_NEAR(machine().m_WinCounter->scale(), 1.35, 1e-6);
    playUntil([&] { return !finished.empty(); });
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown && at.credited);
    EXPECT_NEAR(*at.credited - *at.shown, 180, 2);
    EXPECT_EQ(test::soundFrames(at, "showMulti.mp3"), std::vector{*at.shown + 3});
    EXPECT_EQ(test::soundFrames(at, "pumping.mp3"), std::vector{*at.shown + 78});
    playOut();
    expectBooksAgree();
}

// A reel's winning vampires show as one stack from the lowest of them, of two or three cells; a lone vampire
// and vampires that no paying run crosses show none.
TEST_F(DavuvorIdor, WinningVampiresStackFromTheLowestOfThem) {
    const struct {
        int vampires;  // on the first reel, the only one they stand on
        bool won;
        int effect;  // shown, or 0 for none
    } cases[]{{2, true, TwoVampiresHit}, {3, true, ThreeVampiresHit}, {1, true, 0}, {2, false, 0}};
    for (const auto& c : cases) {
        forceWhere(
            [&](const slot::Window& w) {
                const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
                if (w.countOnReel(Vampire, 0) != c.vampires || w.count(Vampire) != c.vampires ||
                    lines.pay() == 0 || w.count(Scatter) >= 3 ||
                    slot::hasJackpotLine(w, slot::kLines40, false))
                    return false;
                return std::ranges::any_of(lines, [&](const slot::LineWin& win) {
                           return w[{0, slot::kLines40[win.line][0]}] == Vampire;
                       }) == c.won;
            },
            kRows);
        traces.clear();
        startSpin();
        framesUntil([&] { return !traces.empty(); });
        wait(0.5);
        std::vector<const CSlotIcon*> stacks;
        const auto find = [&](const auto& self, const engine::Node& node) -> void {
            for (const engine::Ref<engine::Node>& child : node.children()) {
                const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
                if (icon && icon->isVisible() && icon->m_Id >= TwoVampiresHit &&
                    icon->m_Id <= FullVampireBonusHit)
                    stacks.push_back(icon);
                self(self, *child);
            }
        };
        find(find, machine());
        ASSERT_EQ(stacks.size(), c.effect ? 1u : 0u) << c.vampires << c.won;
        if (!c.effect) {
            playOut();
            continue;
        }
        EXPECT_EQ(stacks[0]->m_Id, c.effect);
        const std::vector<slot::Cell> cells = machine().m_Window.find(Vampire);
        const engine::Vec2 low = machine().m_Layout.cellInWindow(cells.front());
        const engine::Vec2 high = machine().m_Layout.cellInWindow(cells.back());
        EXPECT_NEAR(stacks[0]->position().x, low.x, 1);
        EXPECT_NEAR(stacks[0]->position().y, (low.y + high.y) / 2, 1) << c.vampires;
        playOut();
    }
}

TEST_F(DavuvorIdor, AFullVampireReelWithoutALineWinAddsNothing) {
    forceStops({36, 12, 0, 11, 0});
    EXPECT_EQ(spin(), 0);
    EXPECT_EQ(featureCount("vampire"), 0);
}

// The strips never put a big line win beside the jackpot; the jackpot and the lines it comes with are both
// paid.
TEST_F(DavuvorIdor, AJackpotAndTheLinesBesideItAreBothCredited) {
    forceStops({0, 1, 2, 3, 2});
    startSpin();
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    playOut();
    wait(10);
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_GT(traces.back().lineWin, 0);
    EXPECT_EQ(account().won, traces.back().lineWin + jackpot);
}

// Free spins won with a multiplied line win wait a second from the end of the count, which runs on past the
// line display.
// The way in is looked for in the frame's own work, which comes before the payout's: the scatters' show comes
// 2 s (after a line win 1 s) past the frame after a payout that came last, and a second past the frame in
// which a count that came later ends.
TEST_F(DavuvorIdor, TheScattersShowWaitsFromTheFrameThatSawTheTriggerOver) {
    enum Trigger { Losing, Plain, Counted };
    const std::pair<Trigger, int> cases[]{{Losing, 122}, {Plain, 62}, {Counted, 61}};
    for (const auto& [trigger, frames] : cases) {
        SCOPED_TRACE(trigger);
        leave();
        enter(test::probeOf<PayoutProbe, title>());
        const auto& probe = dynamic_cast<const PayoutProbe&>(room());
        forceWhere(
            [trigger](const slot::Window& w) {
                const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
                if (w.count(Scatter) < 3 || fullVampireReels(w) > 0 ||
                    slot::hasJackpotLine(w, slot::kLines40, false))
                    return false;
                if (trigger == Losing) return lines.total() == 0;
                return lines.total() > 0 && (lines.extra() > 0) == (trigger == Counted) &&
                       lines.total() < slot::kBigWinBets * 40;
            },
            kRows);
        startSpin();
        framesUntil([&] { return probe.m_PayoutShown; });
        if (trigger == Counted) {
            framesUntil([&] { return machine().m_CountUp.running(); });  // its extra, after the payout
            framesUntil([&] { return !machine().m_CountUp.running(); });
        }
        EXPECT_EQ(framesUntil([&] { return machine().m_IsBonusMode; }), frames);
        playOut();
    }
}

bool holdsStackedWild(const slot::Window& w) {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (w[reel][row] >= StackedWild) return true;
        }
    }
    return false;
}

// A big line win, no jackpot, beside a full vampire reel.
bool bigWithFullVampireReel(const slot::Window& w) {
    if (holdsStackedWild(w)) return false;
    const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
    return fullVampireReels(w) >= 1 && lines.total() >= slot::kBigWinBets * 40 &&
           !slot::hasJackpotLine(w, slot::kLines40, false);
}

// A last free spin whose vampires add to the entire multiplier holds the end 1000 ms more from its payout,
// and 500 ms more after a line win: so a big win's end, its popup closed at once, comes 4.5 s after the
// payout.
TEST_F(DavuvorIdor, TheLastFreeSpinsEntireMultiplierHoldsTheEnd) {
    forceStops({14, 12, 13, 0, 5});
    for (int spin = 1; spin < kFreeSpins; ++spin) forceStops({10, 10, 10, 10, 10});
    forceWhere(bigWithFullVampireReel, kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    // The big win's popup opens with the payout.
    framesUntil([&] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    const std::uint64_t payout = engine::Director::instance().frameCount();
    ui::popupManager().RemovePopup(PopupKind::BigWin);
    framesUntil([&] { return !machine().m_WinCounter->isVisible(); });
    const auto frames = static_cast<int>(engine::Director::instance().frameCount() - payout);
    EXPECT_EQ(frames, 271);
    playOut();
}

// A free spin whose multiplier wild and winning vampires share a line counts the wild's extra in long before
// the payout, which the vampires' stacks hold back. The count's end has the win's sound, a big win's popup
// and the pot's count, whose amount shows 8 frames later; the payout starts that count again, and the rest
// before the next free spin runs from it. On the last free spin the entire multiplier holds the end 1000 ms
// more, 500 ms after the line win and 800 ms after the wild's extra.
TEST_F(DavuvorIdor, AFreeSpinsWildsCountedBeforeThePayoutRestFromThePayout) {
    leave();
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "a big win" : "no big win");
        enter(test::probeOf<PayoutProbe, title>());
        const auto& probe = dynamic_cast<const PayoutProbe&>(room());
        const auto wildsBesideVampires = [](int fullReels, bool big) {
            return [big, fullReels](const slot::Window& w) {
                const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
                return lines.extra() > 0 && vampireWins(w, lines) && fullVampireReels(w) == fullReels &&
                       (lines.total() >= slot::kBigWinBets * 40) == big &&
                       !slot::hasJackpotLine(w, slot::kLines40, false);
            };
        };
        forceStops({14, 12, 13, 0, 5});
        forceWhere(wildsBesideVampires(0, big), kRows);
        for (int spin = 2; spin < kFreeSpins; ++spin) forceStops({10, 10, 10, 10, 10});
        forceWhere(wildsBesideVampires(1, false), kRows);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kFreeSpins - 1; });
        framesUntil([&] { return machine().m_CountUp.running(); });  // the wilds' extra handed over
        const std::uint64_t handover = engine::Director::instance().frameCount();
        framesUntil([&] { return !machine().m_CountUp.running(); });
        const auto counted = static_cast<int>(engine::Director::instance().frameCount() - handover);
        ASSERT_FALSE(probe.m_PayoutShown);
        EXPECT_EQ(ui::popupManager().IsExistPopup(PopupKind::BigWin), big);
        EXPECT_EQ(framesUntil([&] { return machine().m_BonusPayoutText->isVisible(); }), 8);
        const Money left = machine().m_BonusSpinWin;
        framesUntil([&] { return probe.m_PayoutShown; });
        // The payout starts the pot's count again: the spin's win moves in 70 frames later.
        EXPECT_EQ(framesUntil([&] { return machine().m_BonusSpinWin < left; }), 70);
        if (big) ui::popupManager().RemovePopup(PopupKind::BigWin);
        playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kFreeSpins - 2; });
        const slot::SpinTimeline& at = finished.back().at;
        ASSERT_TRUE(at.shown && at.free);
        const std::vector<int> wilds = test::soundFrames(at, "pumping.mp3");
        ASSERT_EQ(wilds, std::vector{*at.shown + 78});
        const int countEnd = wilds[0] + counted;
        EXPECT_EQ(test::soundFrames(at, "win_100.mp3"), std::vector{countEnd});
        EXPECT_EQ(test::soundFrames(at, "bwin_300.mp3"), big ? std::vector{countEnd} : std::vector<int>{});
        // The payout 151 frames after the score, as without the wilds; the next free spin 2 s after it.
        EXPECT_EQ(*at.free - *at.shown, 151 + 2 * engine::kFramesPerSecond + 1);
        // The last free spin: its end, with the counter's going, 2 s + 2.3 s after its payout.
        playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
        framesUntil([&] { return machine().m_MultiWin > 0; });  // the score
        framesUntil([&] { return probe.m_PayoutShown; });
        ASSERT_GE(machine().m_EntireMultiStep, 1);
        EXPECT_EQ(framesUntil([&] { return !machine().m_WinCounter->isVisible(); }),
                  (2000 + 1000 + 500 + 800) * engine::kFramesPerSecond / 1000 + 1);
        playOut();
        expectBooksAgree();
        leave();
    }
}

// A free spin's big win moves into the pot under its popup, which holds the next free spin no longer than the
// popup stands.
TEST_F(DavuvorIdor, AFreeSpinsBigWinMovesIntoThePotUnderItsPopupAndAddsNoRest) {
    forceStops({14, 12, 13, 0, 5});
    forceWhere(
        [](const slot::Window& w) {
            if (holdsStackedWild(w)) return false;
            const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
            return fullVampireReels(w) == 0 && lines.total() >= slot::kBigWinBets * 40 &&
                   lines.total() == lines.pay() && !slot::hasJackpotLine(w, slot::kLines40, false);
        },
        kRows);
    for (int spin = 1; spin < kFreeSpins; ++spin) forceStops({10, 10, 10, 10, 10});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kFreeSpins - 1; });
    framesUntil([&] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    const Money pot = machine().m_BonusPot;
    EXPECT_GT(pot, 0);
    framesUntil([&] { return machine().m_PotShown == pot; });
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    ui::popupManager().RemovePopup(PopupKind::BigWin);
    const std::uint64_t closed = engine::Director::instance().frameCount();
    framesUntil([&] { return machine().m_FreeSpinLeft == kFreeSpins - 2; });
    EXPECT_LT(engine::Director::instance().frameCount() - closed, engine::kFramesPerSecond / 4);
    playOut();
}

// A free spin's win moves into the pot on frames of its own: the next free spin comes auto-play's 2 s after
// the payout however long the move takes, and the pot still ends at its sum.
TEST_F(DavuvorIdor, TheNextFreeSpinTakesNoHeedOfThePotsCount) {
    const Money lineBet = machine().m_LineBet;
    const auto steps = [](Money left) {
        int count = 0;
        for (; left > 0; ++count) left -= slot::leadingDigitStep(left);
        return count;
    };
    forceStops({14, 12, 13, 0, 5});
    forceWhere(
        [&](const slot::Window& w) {
            if (holdsStackedWild(w)) return false;
            const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
            return fullVampireReels(w) == 0 && lines.total() == lines.pay() &&
                   lines.total() < slot::kBigWinBets * 40 && steps(lines.total() * lineBet) > 58 &&
                   !slot::hasJackpotLine(w, slot::kLines40, false);
        },
        kRows);
    for (int spin = 1; spin < kFreeSpins; ++spin) forceStops({10, 10, 10, 10, 10});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kFreeSpins - 2; });
    ASSERT_GE(finished.size(), 2u);
    const slot::SpinTimeline& at = finished.back().at;
    const std::vector<int> payout = test::soundFrames(at, "win_100.mp3");
    ASSERT_EQ(payout.size(), 1u);
    ASSERT_TRUE(at.free);
    EXPECT_EQ(*at.free - payout[0], 2 * engine::kFramesPerSecond + 1);
    playUntil([&] { return machine().m_PotStep == 0; });
    EXPECT_EQ(machine().m_PotShown, machine().m_BonusPot);
    playOut();
    expectBooksAgree();
}

// A free spin's plain win moves into the pot from the frame after its payout: its amount shows on the pot
// count's tenth frame, and its count starts on the seventy-first.
TEST_F(DavuvorIdor, APlainFreeSpinWinMovesIntoThePotFromTheFrameAfterItsPayout) {
    forceStops({14, 12, 13, 0, 5});
    forceWhere(
        [&](const slot::Window& w) {
            if (holdsStackedWild(w)) return false;
            const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
            return fullVampireReels(w) == 0 && lines.total() == lines.pay() && lines.total() > 0 &&
                   lines.total() < slot::kBigWinBets * 40 && !slot::hasJackpotLine(w, slot::kLines40, false);
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kFreeSpins - 1; });
    framesUntil([&] { return machine().m_PotStep >= 1; });
    const Money win = machine().m_BonusSpinWin;
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusPayoutText->isVisible(); }), 9);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusSpinWin < win; }), 61);
    playOut();
    expectBooksAgree();
}

class IntroProbe : public CDavuvorIdor {
public:
    using CDavuvorIdor::CDavuvorIdor;
    using CDavuvorIdor::m_BonusIntro;
};

// The machine with its intro in reach, and a spin under way that wins the free spins.
class DavuvorIdorIntro : public DavuvorIdor {
protected:
    void SetUp() override {
        DavuvorIdor::SetUp();
        leave();
        enter(test::probeOf<IntroProbe, title>());
        forceStops({14, 12, 13, 0, 5});
        startSpin();
    }
    IntroProbe& probe() { return dynamic_cast<IntroProbe&>(room()); }
};

// The intro plays across the middle of the screen, 315 up, not at the reels' own middle.
TEST_F(DavuvorIdorIntro, TheIntroPlaysAcrossTheScreensMiddle315Up) {
    IntroProbe& probe = this->probe();
    playUntil([&] { return probe.CurrentFeature() == "bonus_intro"; });
    const engine::Vec2 at = probe.m_BonusIntro->toWorld().apply(engine::Vec2{});
    EXPECT_FLOAT_EQ(at.x, slot::kScreen.width / 2);
    EXPECT_FLOAT_EQ(at.y, 315);
    playOut();
}

// The intro goes as its notice arrives, leaving the reels it played over, and the free spins come a second
// later: on the frame that a second's timer started by the notice ends.
TEST_F(DavuvorIdorIntro, TheIntroGoesAsItEndsAndTheFreeSpinsComeASecondLater) {
    IntroProbe& probe = this->probe();
    const engine::Director& director = engine::Director::instance();
    std::uint64_t notice = 0;
    std::uint64_t second = 0;
    const auto timer = engine::Node::create();
    probe.addChild(timer);
    const auto listener = engine::make<engine::Object>();
    engine::NotificationCenter::instance().addObserver(
        listener.get(), "USER_SLOT_DAVUVORIDOR_BONUS_IN_DONE", [&] {
            notice = director.frameCount();
            timer->scheduleOnce("second", 1, [&](float) { second = director.frameCount(); });
        });
    playUntil([&] { return probe.CurrentFeature() == "bonus_intro"; });
    framesUntil([&] { return probe.CurrentFeature() != "bonus_intro"; });
    EXPECT_EQ(director.frameCount(), notice);
    EXPECT_EQ(probe.m_BonusIntro->node(), nullptr);
    EXPECT_TRUE(probe.IconAt({0, 0}) && probe.IconAt({0, 0})->isVisible());
    screenshot("davuvoridor-after-intro");
    framesUntil([&] { return probe.m_FreeSpinMode; });
    EXPECT_EQ(director.frameCount(), second);
    engine::NotificationCenter::instance().removeAllObservers(listener.get());
    EXPECT_EQ(framesUntil([&] { return probe.m_FreeSpinLeft == kFreeSpins - 1; }), 1);
    playOut();
}

// Auto-play stays on through the wait after the trigger, and goes off as the scatters' show begins.
TEST_F(DavuvorIdor, AutoPlayGoesOffAsTheScattersShowBegins) {
    forceStops({14, 12, 13, 0, 5});
    tap(machine().m_AutoButton);
    const engine::Director& director = engine::Director::instance();
    std::optional<std::uint64_t> off;
    std::optional<std::uint64_t> scatters;
    for (int frame = 0; frame < kFramesAtMost && !scatters; ++frame) {
        step();
        if (!off && !machine().m_IsAuto) off = director.frameCount();
        if (machine().m_IsBonusMode) scatters = director.frameCount();
    }
    ASSERT_TRUE(off && scatters);
    EXPECT_EQ(*off, *scatters);
    playUntil([&] { return !machine().m_FreeSpinMode && !machine().m_ControlsLocked; });
    EXPECT_TRUE(machine().m_IsAuto);  // back as it was
}

// From the scatters' show on, a popup holds none of the opening: the intro comes on the first frame more
// than 2 s on, and the free spins 0.9 s after its timeline and a second more, beneath it.
TEST_F(DavuvorIdorIntro, APopupHoldsNotTheBonusOpening) {
    IntroProbe& probe = this->probe();
    playUntil([&] { return probe.m_IsBonusMode; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    framesUntil([&] { return probe.m_BonusIntro->node() != nullptr; });
    const std::int64_t shown = slot::nowMs() - probe.m_BonusTime;  // from the scatters' show
    EXPECT_GT(shown, 2000);
    EXPECT_LE(shown, 2017);  // within a frame
    const float intro = probe.m_BonusIntro->node()->duration();
    // The intro's end is told on the frame after its 0.9 s, and the free spins come a second after that, the
    // notice's frame counted.
    EXPECT_EQ(framesUntil([&] { return probe.m_FreeSpinMode; }),
              std::lround(intro * engine::kFramesPerSecond) + 54 + 1 + engine::kFramesPerSecond - 1);
    EXPECT_TRUE(probe.CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
}

// Once the last free spin has rested, a popup holds none of the end: the end screen comes 0.3 s on, before
// the base game's reels, and the base game comes back on its frame beneath it.
TEST_F(DavuvorIdor, APopupHoldsNotTheBonusEnd) {
    forceStops({14, 12, 13, 0, 5});
    for (int spin = 0; spin < kFreeSpins; ++spin) forceStops({10, 10, 10, 10, 10});
    startSpin();
    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    // The end brightens every symbol; one faded here tells its frame.
    CSlotIcon* marker = nullptr;
    for (int reel = 0; reel < kReels && !marker; ++reel) {
        for (int row = 0; row < kRows && !marker; ++row) {
            CSlotIcon* icon = machine().IconAt({reel, row});
            if (icon && icon->m_Id != StackedWild) marker = icon;
        }
    }
    ASSERT_TRUE(marker);
    marker->setOpacity(CSlotBaseHero::kFaded);
    framesUntil([&] { return marker->opacity() == 255; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const slot::Window lastSpin = machine().m_Window;
    EXPECT_EQ(framesUntil([&] { return !machine().m_BonusPotText->isVisible(); }), 18);
    EXPECT_EQ(machine().m_Window, lastSpin);  // not yet the base game's reels
    const bool multiplied = machine().m_EntireMultiplier >= 2;
    const Money total = machine().m_BonusPot * (multiplied ? machine().m_EntireMultiplier : 1);
    const int toPayment = bonusEndFrames(total > 0, multiplied,
                                         total > 0 && machine().CheckBigHitMission(traces.back().lineWin));
    int closing = 0;
    for (; machine().m_ControlsLocked && closing < 1200; ++closing) step();
    EXPECT_EQ(closing, toPayment + 1 + 204);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// Nor does a popup hold the waits on either side: the scatters' show comes as long after the trigger's score,
// and the end as long after the last free spin's, with a popup up from the score as without one.
TEST_F(DavuvorIdor, APopupHoldsNotTheWaitsBeforeTheScattersAndTheEnd) {
    std::vector<std::array<int, 2>> times;
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        leave();
        enter(test::probeOf<IntroProbe, title>());
        const std::size_t before = traces.size();
        forceStops({14, 12, 13, 0, 5});
        for (int spin = 0; spin < kFreeSpins; ++spin) forceStops({10, 10, 10, 10, 10});
        startSpin();
        playUntil([&] { return traces.size() == before + 1; });
        std::array<int, 2> at{};
        at[0] = framesUntil([&] { return machine().m_IsBonusMode; }, popup);
        playUntil([&] { return traces.size() == before + 1 + kFreeSpins; });
        at[1] = framesUntil([&] { return !machine().m_BonusPotText->isVisible(); }, popup);
        EXPECT_LT(at[0], kFramesAtMost);
        EXPECT_LT(at[1], kFramesAtMost);
        times.push_back(at);
        playOut();
    }
    EXPECT_EQ(times[0], times[1]);
}

// The trigger's own line win is paid before the free spins, whose wins go to the pot and are reported once,
// at the end, multiplied by what the vampires gathered.
TEST_F(DavuvorIdor, FreeSpinsFillThePotAndPayItOnceMultiplied) {
    forceStops({14, 12, 13, 0, 5});
    forceStops({37, 32, 0, 34, 0});  // two full vampire reels: x4 for the pot
    for (int spin = 1; spin < kFreeSpins; ++spin) forceStops({10, 10, 10, 10, 10});
    startSpin();
    waitUntil([&] { return featureCount("scatter_bonus") == 1; });
    const Money triggerWin = traces.back().lineWin;
    EXPECT_GT(triggerWin, 0);
    waitUntil([&] { return machine().m_IsBonusMode; });
    wait(0.5f);
    screenshot("davuvoridor-scatters");
    // The pot, at 0 already, waits for the bonus console: it would cover the total bet.
    EXPECT_EQ(machine().m_BonusPotText->value(), 0);
    EXPECT_FALSE(machine().m_BonusPotText->isVisible());
    EXPECT_TRUE(machine().m_TotalBetText->isVisible());
    // The scatters play on at full strength; every other symbol stands faded to 50.
    const slot::Window& shown = machine().m_Window;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_TRUE(icon);
            const bool scatter = shown[reel][row] == Scatter;
            EXPECT_EQ(icon->opacity(), scatter ? 255 : 50) << reel << row;
            EXPECT_EQ(icon->runningActionCount() > 0, scatter) << reel << row;
        }
    }
    waitUntil([&] { return featureCount("bonus_intro") == 1; });
    wait(1);
    screenshot("davuvoridor-intro");
    // The panel counts the first free spin off as it starts.
    framesUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft < kFreeSpins; });
    EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, kFreeSpins - 1);
    step(51);
    EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, kFreeSpins - 1);
    playUntil([&] { return machine().m_FreeSpinMode; });
    expectBooksAgree();
    EXPECT_EQ(account().won, triggerWin);
    playUntil([&] { return traces.size() == 2 && machine().m_EntireMultiStep > 200; });
    screenshot("davuvoridor-free-spin");
    EXPECT_EQ(machine().m_EntireMultiplier, 4);
    // The pot is written with its sign before the digits; the spin win without.
    ASSERT_TRUE(machine().m_BonusPotText->isVisible());
    EXPECT_EQ(firstGlyph(*machine().m_BonusPotText), "num_bonuspot_11.png");
    EXPECT_NE(firstGlyph(*machine().m_BonusPayoutText), "num_payout_bonuspot_11.png");
    // However large, the pot's and the spin win's digits keep inside their boxes.
    const Money shownPot = machine().m_PotShown;
    for (const Money amount : {Money{9}, Money{987'654'321}}) {
        machine().displayBonusPot(amount);
        machine().DisplayBonusWinCoin(amount);
        for (const auto& [number, box] : {std::pair{machine().m_BonusPotText, "bonusPot"},
                                          std::pair{machine().m_BonusPayoutText, "bonusPayout"}}) {
            const engine::Rect place = machine().m_Layout.box(box);
            const float left = number->position().x;
            EXPECT_GE(left, place.x) << box << amount;
            EXPECT_LE(left + number->rowWidth() * number->scale(), place.maxX()) << box << amount;
            if (amount < 10) {
                EXPECT_EQ(number->scale(), 1.0f) << box;  // small amounts keep their size
            }
        }
    }
    machine().displayBonusPot(shownPot);
    playUntil([&] { return featureCount("multiplied_pot") == 1; });
    EXPECT_EQ(account().won, triggerWin);  // nothing of the free spins until their end
    // The total, with the win counter hidden, stands on a plate of its own over the reels, its digits
    // centred 450 short of the screen's right edge on y 200.
    wait(1.5f);
    screenshot("davuvoridor-total");
    EXPECT_FALSE(machine().m_WinCounter->isVisible());
    int plates = 0;
    for (const engine::Ref<engine::Node>& child : machine().children()) {
        auto* plate = dynamic_cast<CWinPlate*>(child.get());
        if (plate) {
            plate->follow();  // as drawing does
            plates += plate->isVisible();
        }
        const auto* total = dynamic_cast<const CVMMoneyObject*>(child.get());
        if (total && total->isVisible()) {
            EXPECT_EQ(firstGlyph(*total), "num_bonus_payout_11.png");  // with its sign before the digits
            EXPECT_EQ(gapAfter(*total, 0), total->normalGap());
            const engine::Rect digits = CWinPlate::digitsOf(*total);
            EXPECT_NEAR(digits.center().x, slot::kScreen.width - 450, 1);
            EXPECT_NEAR(digits.y, 200, 1);
        }
    }
    EXPECT_EQ(plates, 1);
    wait(2);
    screenshot("davuvoridor-entire-multiplier");
    // The multiplier's sign stands over the closing picture and beside the bonus's displays, over them.
    const engine::Node* sign = findNode("davuvoridor/x.png");
    const engine::Node* closing = findNode("bonus/congratulations.png");
    ASSERT_TRUE(sign && closing);
    expectPictureAt("bonus/congratulations.png", {480, 310});
    EXPECT_GT(drawnAt(*sign), drawnAt(*closing));
    for (const engine::Ref<engine::Node>& child : machine().children()) {
        if (dynamic_cast<const CVMMoneyObject*>(child.get()) && child->isVisible()) {
            EXPECT_GT(drawnAt(*sign), drawnAt(*child));
        }
    }
    // The count of the multiplier's extra ends with the win's sound, and brings no lines of the last free
    // spin back over the closing screen.
    waitUntil([&] { return !machine().m_CountUp.running(); });
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    const Money pot = machine().m_BonusPot;
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 8);
    Money freeSpinWins = 0;
    for (const slot::SpinTrace& trace : std::span(traces).subspan(1)) freeSpinWins += trace.lineWin;
    EXPECT_GT(freeSpinWins, 0);
    EXPECT_EQ(pot, freeSpinWins);
    EXPECT_EQ(account().won, triggerWin + 4 * freeSpinWins);
    EXPECT_EQ(machine().m_Window, slot::Strips(kInitialStrips).window({}, kRows));
    EXPECT_FALSE(machine().m_IsControlsLocked);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    // The entire multiplier's show counts from the free spin's score: its effects' sound 170 frames and
    // 0.4 s on, its sum 290 frames on. The end's sound comes as the free spins end and with the closing.
    ASSERT_EQ(finished.size(), 8u);
    const slot::SpinTimeline& full = finished[1].at;
    ASSERT_TRUE(full.shown && full.reels.back());
    const int score = *full.reels.back();
    EXPECT_THAT(test::soundFrames(full, "bonusEndMulti.mp3"), testing::ElementsAre(score + 192, score + 288));
    const std::vector<int> end = test::soundFrames(finished[7].at, "end_freespin.mp3");
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[1] - end[0], 18);
    const std::vector<int> signSound = test::soundFrames(finished[7].at, "bonusEndMulti.mp3");
    ASSERT_EQ(signSound.size(), 1u);
    EXPECT_EQ(test::soundFrames(finished[7].at, "win_100.mp3").back() - signSound[0], 48);
    // The closing screen comes on the frame after its sound; its count starts there, at 100 of the 500
    // frames of a multiplied pot, and pays on the frame on which it has reached them. The pot is a big win,
    // but the last free spin was none, and only that one's would add 200 frames.
    ASSERT_TRUE(finished[7].at.credited);
    EXPECT_TRUE(machine().CheckBigHitMission(4 * freeSpinWins));
    EXPECT_FALSE(machine().CheckBigHitMission(traces.back().lineWin));
    EXPECT_EQ(*finished[7].at.credited - end[1], 1 + 400);
    // Their end lets go of the stacks' and the multipliers' effects.
    for (const std::string sheet : {"icon_Davuvor Idor_Stackedvampire_hit4", "allwinsX2", "bonusentireX2"})
        EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSheet(machine().Path(sheet + ".plist")))
            << sheet;
}

// As the free spins end every symbol comes back to full strength but the stacked wilds, which stand as the
// last result left them until the base game's reels come back.
TEST_F(DavuvorIdor, TheFreeSpinsEndBrightensEverySymbolButTheStackedWilds) {
    forceStops({14, 12, 13, 0, 5});
    for (int spin = 0; spin < kFreeSpins; ++spin) forceStops({10, 10, 10, 10, 10});
    startSpin();
    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    wait(1);
    ASSERT_TRUE(machine().m_FreeSpinMode && machine().m_BonusPotText->isVisible());
    const std::vector<CSlotIcon*> icons = windowIcons();
    ASSERT_TRUE(std::ranges::any_of(icons, [](const CSlotIcon* icon) { return icon->m_Id == StackedWild; }));
    for (CSlotIcon* icon : icons) icon->setOpacity(CSlotBaseHero::kFaded);
    // The pot goes 0.3 s into the end, the last free spin's reels 0.9 s after that.
    framesUntil([&] { return !machine().m_BonusPotText->isVisible(); });
    screenshot("davuvoridor-free-spins-end");
    for (const CSlotIcon* icon : icons)
        EXPECT_EQ(icon->opacity(), icon->m_Id == StackedWild ? CSlotBaseHero::kFaded : 255) << icon->m_Id;
    playOut();
}

// Free spins that win nothing close as any others: the closing picture comes on the frame after the pot has
// gone, the payment's wait is 150 frames and the picture's own times 3.4 s, and nothing is paid.
TEST_F(DavuvorIdor, FreeSpinsThatWinNothingCloseAsAnyOthers) {
    forceStops({14, 12, 13, 0, 5});
    for (int spin = 0; spin < kFreeSpins; ++spin) {
        forceWhere(
            [](const slot::Window& w) {
                return fullVampireReels(w) == 0 &&
                       slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices).empty() &&
                       !slot::hasJackpotLine(w, slot::kLines40, false);
            },
            kRows);
    }
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    const Money won = account().won;
    framesUntil([&] { return !machine().m_BonusPotText->isVisible(); });
    EXPECT_EQ(framesUntil([&] { return findNode("bonus/congratulations.png") != nullptr; }), 1);
    EXPECT_EQ(framesUntil([&] { return !machine().m_ControlsLocked; }), 150 + 204);
    EXPECT_FALSE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(account().won, won);
    playOut();
    expectBooksAgree();
}

TEST_F(DavuvorIdor, LeavingDuringTheFreeSpinsPaysThePotAsItStands) {
    forceStops({14, 12, 13, 0, 5});
    forceStops({37, 32, 0, 34, 0});
    startSpin();
    playUntil([&] { return traces.size() == 3; });
    const Money paid = traces[0].lineWin + traces[1].lineWin;
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, paid + traces[2].lineWin);
}

// The closing shows a big win only where the last free spin won big and the pot is multiplied: as the count
// of the multiplier's extra ends, for the multiplied total. A big total after a last free spin that won
// little opens none.
TEST_F(DavuvorIdor, TheClosingShowsABigWinOnlyAfterABigLastFreeSpin) {
    CDavuvorIdor& probe = machine();
    for (const bool bigLast : {false, true}) {
        SCOPED_TRACE(bigLast);
        forceStops({14, 12, 13, 0, 5});
        if (!bigLast) forceStops({37, 32, 0, 34, 0});  // big and multiplied, but first
        for (int spin = 1; spin < kFreeSpins; ++spin) forceStops({10, 10, 10, 10, 10});
        if (bigLast) forceWhere(bigWithFullVampireReel, kRows);
        startSpin();
        playUntil([&] { return featureCount("multiplied_pot") == (bigLast ? 2 : 1); });
        const Money total = probe.m_BonusPot * probe.m_EntireMultiplier;
        framesUntil([&] { return probe.m_CountUp.running(); });  // the multiplier's extra
        ui::popupManager().RemoveAllPopup();
        ASSERT_TRUE(probe.CheckBigHitMission(total));
        framesUntil([&] { return !probe.m_CountUp.running(); });
        EXPECT_EQ(ui::popupManager().IsExistPopup(PopupKind::BigWin), bigLast);
        EXPECT_EQ(probe.m_CountUp.shown, total);
        // None as the total is paid.
        ui::popupManager().RemoveAllPopup();
        bool later = false;
        for (int frame = 0; frame < kFramesAtMost && probe.m_ControlsLocked; ++frame) {
            step();
            later |= ui::popupManager().IsExistPopup(PopupKind::BigWin);
        }
        EXPECT_FALSE(later);
        playOut();
        expectBooksAgree();
    }
}

TEST_F(DavuvorIdor, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
}

// The vampires' stages by the frames from the score: the lines go and the full reels whose vampires won
// nothing show their stacks, the all-wins effects come 40 frames on and sound a second after that, and the
// vampires' extra counts in from 62 frames after them, a step a frame. Winning vampires hold the payout
// until 1.2 s past the first frame more than a second after their stacks; where they hold it past the wilds'
// extra, the stages count from it.
TEST_F(DavuvorIdor, TheVampiresStagesComeAtTheirFramesFromTheScore) {
    const struct {
        bool wilds;
        bool vampiresWon;
        int payout, stage, allWins, sound, count;
    } cases[]{
        {true, true, 151, 198, 238, 298, 300},
        {true, false, 76, 218, 258, 318, 320},
        {false, true, 151, 179, 219, 279, 281},
        {false, false, 76, 179, 219, 279, 281},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wilds << c.vampiresWon);
        leave();
        enter(test::probeOf<PayoutProbe, title>());
        const auto& probe = dynamic_cast<const PayoutProbe&>(room());
        forceWhere(
            [&](const slot::Window& w) {
                const slot::LineWins lines = slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices);
                if (lines.pay() == 0 || (lines.extra() > 0) != c.wilds || fullVampireReels(w) == 0 ||
                    (lines.pay() + lines.extra()) * vampireMultiplier(fullVampireReels(w)) >= 11 * 40 ||
                    w.count(Scatter) >= 3 || slot::hasJackpotLine(w, slot::kLines40, false))
                    return false;
                return vampireWins(w, lines) == c.vampiresWon;
            },
            kRows);
        traces.clear();
        finished.clear();
        startSpin();
        framesUntil([&] { return !traces.empty(); });
        const Money beforeVampires = machine().m_BaseWin + machine().m_MultiWin;
        std::optional<int> payout, stage, allWins, count;
        bool lines = false;
        Money pending = machine().m_CountUp.pending;
        for (int frame = 0; frame < 400 && !count; ++frame) {
            // The count moves by one step a frame, of its leading digit.
            if (machine().m_CountUp.pending < pending) {
                EXPECT_EQ(pending - machine().m_CountUp.pending, slot::leadingDigitStep(pending)) << frame;
            }
            pending = machine().m_CountUp.pending;
            const bool linesNow = machine().m_WinLineDrawer->visibleCount() > 0;
            if (!payout && probe.m_PayoutShown) payout = frame;
            if (!stage && lines && !linesNow) stage = frame;
            if (!allWins && iconsShown(machine(), AllWins) > 0) allWins = frame;
            if (machine().m_WinCounter->value() > beforeVampires) count = frame;
            lines = linesNow;
            step();
        }
        playUntil([&] { return !finished.empty(); });
        const slot::SpinTimeline& at = finished.back().at;
        ASSERT_TRUE(at.shown);
        EXPECT_EQ(payout, c.payout);
        EXPECT_EQ(stage, c.stage);
        EXPECT_EQ(allWins, c.allWins);
        EXPECT_EQ(test::soundFrames(at, "bonusEndMulti.mp3"), std::vector{*at.shown + c.sound});
        EXPECT_EQ(count, c.count);
        playOut();
    }
}

// A last free spin whose full vampire reel won no line ends the free spins only once the entire multiplier's
// show is over, however the rest after the stop has run.
TEST_F(DavuvorIdor, TheFreeSpinsEndAfterTheEntireMultipliersShow) {
    forceStops({14, 12, 13, 0, 5});
    for (int spin = 1; spin < kFreeSpins; ++spin) forceStops({10, 10, 10, 10, 10});
    forceWhere(
        [](const slot::Window& w) {
            return !holdsStackedWild(w) && fullVampireReels(w) >= 1 &&
                   slot::evaluateLines(w, slot::kLines40, kLineRules, kPrices).empty();
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    const slot::SpinTimeline* last = nullptr;
    for (const auto& spin : finished) {
        if (!test::soundFrames(spin.at, "end_freespin.mp3").empty()) last = &spin.at;
    }
    ASSERT_NE(last, nullptr);
    const std::vector<int> sums = test::soundFrames(*last, "bonusEndMulti.mp3");
    ASSERT_FALSE(sums.empty());
    // The show's sum sounds at its 290th frame and the show is over at its 301st; the end looks on the next.
    ASSERT_GE(sums.size(), 2u);
    EXPECT_EQ(test::soundFrames(*last, "end_freespin.mp3").front(), sums[1] + 12);
}

}  // namespace
}  // namespace davuvoridor
