#include <gmock/gmock.h>

#include <map>

#include "engine/audio.h"
#include "engine/window.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "titles/vuvizovoruraz/machine.h"
#include "ui/popup_manager.h"

namespace vuvizovoruraz {
namespace {

using testing::ElementsAre;

TEST(VuvizoVorurazRules, LinesPayTheBetterReadingWithMultipliersThatAddUp) {
    const std::tuple<slot::PayLine, Money, int, int> cases[]{
        {{Wild, Wild, Wild, Hat, Microphone}, 15, 1, 3},
        {{WildX2, Hat, Hat, Hat, Hat}, 40, 2, 5},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1, 5},
        {{Wild, Jackpot, Jackpot, Jackpot, Jackpot}, 150, 1, 5},
        {{Jackpot, Wild, Hat, Hat, Hat}, 1, 1, 2},
        {{Jackpot, Hat, Hat, Hat, Hat}, 0, 1, 1},
        {{Bell, WildX2, WildX8, Bell, Cup}, 15, 10, 4},
        {{Wild, WildX2, Wild, Wild, Wild}, 150, 2, 5},
        {{Wild, Wild, Wild, Wild, Wild}, 150, 1, 5},
        {{GoldTrain, GoldTrain, GoldTrain, Flag, Flag}, 10, 6, 3},
        {{Train, Train, Cup, Cup, Cup}, 1, 1, 2},
        {{Scatter, Wild, Wild, Wild, Wild}, 0, 1, 1},
        {{Hat, Hat, Hat, ScatterRight, Hat}, 4, 1, 3},
    };
    for (const auto& [line, pay, factor, count] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kPrices);
        EXPECT_EQ(std::tuple(run.pay, run.multiplier, run.count), std::tuple(pay, factor, count))
            << testing::PrintToString(line);
    }
}

// Counted from the top, as the line table of the pay pages prints it.
TEST(VuvizoVorurazRules, TheLineTableIsTheFortyLinesCountedFromTheTop) {
    const int printed[40][5]{
        {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {0, 0, 0, 1, 2}, {3, 3, 3, 2, 1},
        {1, 1, 1, 2, 3}, {2, 2, 2, 1, 0}, {0, 1, 2, 2, 2}, {3, 2, 1, 1, 1}, {2, 1, 0, 0, 0}, {1, 2, 3, 3, 3},
        {0, 1, 2, 1, 0}, {3, 2, 1, 2, 3}, {2, 1, 0, 1, 2}, {1, 2, 3, 2, 1}, {0, 1, 2, 3, 3}, {3, 2, 1, 0, 0},
        {3, 3, 2, 1, 0}, {0, 0, 1, 2, 3}, {1, 0, 1, 2, 3}, {2, 3, 2, 1, 0}, {3, 2, 1, 0, 1}, {0, 1, 2, 3, 2},
        {0, 0, 1, 2, 2}, {3, 3, 2, 1, 1}, {1, 1, 2, 3, 3}, {2, 2, 1, 0, 0}, {1, 2, 1, 0, 1}, {2, 1, 2, 3, 2},
        {1, 0, 1, 2, 1}, {2, 3, 2, 1, 2}, {0, 1, 1, 1, 0}, {3, 2, 2, 2, 3}, {1, 0, 0, 0, 1}, {2, 3, 3, 3, 2},
        {1, 2, 2, 2, 1}, {2, 1, 1, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}};
    for (int line = 0; line < 40; ++line) {
        for (int reel = 0; reel < kReels; ++reel)
            EXPECT_EQ(CVuvizoVoruraz::GetYIdxByX(reel, line), printed[line][reel]) << line;
    }
    EXPECT_EQ(CVuvizoVoruraz::GetYIdxByX(0, 40), -1);
    EXPECT_EQ(CVuvizoVoruraz::GetYIdxByX(0, -1), -1);
    EXPECT_EQ(CVuvizoVoruraz::GetYIdxByX(9, 2), 2);
    EXPECT_EQ(CVuvizoVoruraz::GetYIdxByX(5, 4), -1);
}

// The strip sets as the design lists them, each reel from its stored first entry on.
// clang-format off
constexpr std::string_view kPrintedBase[]{
    "1, 4, 8, 9, 7, 8, 10, 6, 7, 100, 100, 10, 5, 6, 4, 11, 6, 4, 5, 7, 11, 9, 10, 7, 11, 8, 4, 5, 11, 6, 3, 3, 3, 3, 3, 3, 10, 5, 9, 8",
    "1, 7, 4, 5, 8, 9, 4, 100, 100, 5, 4, 10, 5, 11, 5, 6, 100, 100, 11, 6, 7, 8, 9, 10, 7, 9, 4, 9, 6, 3, 3, 3, 3, 3, 5, 6, 11, 7, 8, 9",
    "1, 10, 4, 11, 7, 5, 4, 9, 3, 3, 3, 3, 3, 9, 11, 4, 5, 9, 6, 4, 8, 10, 11, 7, 6, 10, 9, 11, 9, 100, 100, 7, 8, 6, 5, 10, 100, 100, 8, 4",
    "1, 6, 4, 5, 10, 11, 6, 4, 100, 100, 5, 7, 2, 8, 4, 7, 5, 10, 9, 4, 7, 6, 5, 3, 3, 3, 3, 8, 2, 11, 9, 10, 8, 4, 11, 5, 6, 2, 8, 7",
    "1, 8, 9, 4, 8, 2, 5, 6, 10, 1, 11, 10, 9, 2, 5, 6, 7, 4, 5, 8, 100, 100, 6, 7, 11, 9, 2, 5, 9, 3, 3, 3, 3, 8, 6, 1, 7, 9, 11, 4",
};
constexpr std::string_view kPrintedFreeSpins[]{
    "1, 4, 10, 5, 6, 4, 5, 11, 4, 5, 6, 7, 8, 9, 8, 5, 7, 8, 11, 100, 100, 9, 10, 11, 4, 5, 3, 3, 3, 3, 3, 3, 4, 6, 9, 5, 8, 11, 9, 7",
    "1, 8, 11, 7, 8, 10, 5, 7, 6, 9, 4, 3, 3, 3, 3, 5, 10, 7, 8, 10, 8, 9, 6, 7, 9, 5, 10, 6, 11, 4, 5, 4, 10, 100, 100, 5, 6, 7, 8, 9",
    "1, 11, 4, 8, 5, 100, 100, 9, 10, 5, 4, 10, 5, 4, 7, 11, 5, 100, 100, 7, 10, 9, 8, 10, 4, 8, 10, 5, 11, 5, 8, 3, 3, 3, 3, 6, 4, 5, 7, 6",
    "1, 7, 11, 4, 5, 7, 6, 10, 11, 5, 9, 8, 10, 11, 100, 100, 10, 5, 6, 9, 7, 8, 4, 5, 3, 3, 3, 3, 11, 7, 4, 5, 6, 11, 7, 8, 9, 6, 4, 10",
    "1, 5, 8, 4, 7, 11, 8, 9, 6, 7, 10, 7, 6, 9, 4, 10, 11, 100, 100, 11, 1, 10, 3, 3, 3, 3, 7, 9, 8, 4, 5, 1, 7, 5, 6, 8, 10, 11, 4, 9",
};
constexpr std::string_view kPrintedBonusDisplay[]{
    "3, 3, 3, 3, 9, 2, 100, 7, 9, 5, 11, 100, 4, 5, 6, 8, 2, 10, 11, 4, 6, 5, 7, 6, 11, 9, 10, 100, 8, 9, 10, 4, 8, 9, 7, 4, 5, 7, 10, 11",
    "1, 4, 8, 11, 4, 10, 2, 5, 8, 9, 4, 5, 7, 11, 6, 7, 100, 5, 6, 4, 10, 9, 11, 10, 2, 4, 9, 100, 11, 2, 7, 10, 9, 1, 6, 11, 5, 8, 10, 5",
    "1, 5, 100, 102, 9, 11, 6, 7, 11, 4, 5, 6, 2, 4, 5, 100, 8, 5, 6, 7, 4, 5, 7, 7, 8, 9, 11, 9, 10, 2, 11, 5, 9, 2, 8, 10, 100, 6, 4, 10",
    "1, 6, 9, 4, 100, 11, 10, 5, 8, 9, 100, 2, 7, 8, 9, 11, 100, 10, 6, 7, 1, 2, 5, 8, 11, 6, 10, 8, 7, 5, 9, 6, 7, 11, 4, 4, 8, 6, 4, 5",
    "1, 7, 10, 5, 4, 2, 10, 5, 7, 8, 9, 6, 4, 6, 5, 6, 9, 10, 11, 9, 10, 8, 11, 2, 100, 7, 8, 100, 4, 11, 2, 6, 7, 8, 4, 5, 10, 11, 8, 9",
};
// clang-format on
constexpr int kPrintedTrainValues[2][20]{{0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0},
                                         {2, 0, 0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0}};

// Position k of a reel plays stored entry (83 - k) mod 40; the last reel's scatters are the pair's right
// half.
StripTable printedInPlay(const std::string_view (&printed)[kReels]) {
    StripTable strips{};
    for (int reel = 0; reel < kReels; ++reel) {
        const auto stored = test::printedTable<std::array<int, 40>>(printed[reel]);
        for (int k = 0; k < 40; ++k) strips[reel][k] = stored[(83 - k) % 40];
    }
    return strips;
}

TEST(VuvizoVorurazRules, StripsAreThePrintedSetsWithTheTrainValuesWalkedFromTheSpinsStart) {
    for (const bool freeSpin : {false, true}) {
        StripTable printed = printedInPlay(freeSpin ? kPrintedFreeSpins : kPrintedBase);
        for (int& symbol : printed[kReels - 1]) symbol = symbol == Scatter ? ScatterRight : symbol;
        for (int start = 0; start < 20; ++start) {
            StripTable expected = printed;
            int cursor = start;
            for (auto& reel : expected) {
                for (int& symbol : reel) {
                    if (symbol != Wild) continue;
                    symbol += kPrintedTrainValues[freeSpin][cursor];
                    cursor = (cursor + 1) % 20;
                }
            }
            EXPECT_EQ(spinStrips(freeSpin, start), expected) << freeSpin << " from " << start;
        }
    }
    const StripTable display = printedInPlay(kPrintedBonusDisplay);
    EXPECT_EQ(kBonusDisplayStrips, display);
    // The start screen differs in stored entry 3 of the scatter reels only, which plays at position 0.
    StripTable start = display;
    start[3][0] = Scatter;
    start[4][0] = ScatterRight;
    EXPECT_EQ(kStartStrips, start);
}

TEST(VuvizoVorurazRules, PayTableIsThePrintedOne) {
    // Symbol, then five, four, three and two of a kind in line bets; the wilds pay as the jackpot symbol.
    const std::array<int, 5> printed[]{
        {1, 150, 45, 15, 1}, {100, 150, 45, 15, 1}, {3, 100, 30, 10, 1}, {4, 50, 15, 5, 0},
        {5, 40, 12, 4, 0},   {6, 30, 9, 3, 0},      {7, 30, 9, 3, 0},    {8, 20, 6, 2, 0},
        {9, 20, 6, 2, 0},    {10, 10, 3, 1, 0},     {11, 10, 3, 1, 0},
    };
    for (const auto& [symbol, five, four, three, two] : printed) {
        EXPECT_EQ((std::array{kPays.pay(symbol, 5), kPays.pay(symbol, 4), kPays.pay(symbol, 3),
                              kPays.pay(symbol, 2)}),
                  (std::array<Money, 4>{five, four, three, two}))
            << symbol;
    }
    EXPECT_EQ(kPays.pay(Scatter, 3), 0);
}

TEST(VuvizoVorurazRules, StripsPlayTheStoredTablesBackwardsFromTheFourthEntry) {
    const StripTable base = spinStrips(false, 0);
    EXPECT_EQ(base[0][0], kBaseTable[0][3]);
    EXPECT_EQ(base[0][3], kBaseTable[0][0]);
    EXPECT_EQ(base[0][4], kBaseTable[0][39]);
    EXPECT_EQ(base[4][(83 - 5) % 40], ScatterRight);  // stored entry 5 of the last reel
    // The machine opens on trains, a wild and a wild x2, and the scatter pair in one row.
    const slot::Window opening = slot::Strips(kStartStrips).window({}, kRows);
    EXPECT_TRUE(changesTrains(opening));
    EXPECT_EQ(std::tuple(opening[2][0], opening[2][1], opening[2][2], opening[2][3]),
              std::tuple(WildX2, Wild, Hat, Jackpot));
    EXPECT_EQ(opening[3][0], Scatter);
    EXPECT_EQ(opening[4][0], ScatterRight);
    EXPECT_EQ(alignedScatters(opening), 0);
    const slot::Window bonus = slot::Strips(kBonusDisplayStrips).window({}, kRows);
    EXPECT_EQ(bonus[3][0], Bell);
    EXPECT_EQ(bonus[4][0], Hat);
}

TEST(VuvizoVorurazRules, WildsTakeTheCycleInPlayOrderFromTheSpinsStart) {
    const auto upgraded = [](bool freeSpin, int start) {
        std::vector<int> wilds;
        for (const auto& reel : spinStrips(freeSpin, start)) {
            for (const int symbol : reel) {
                if (symbol >= Wild) wilds.push_back(symbol - Wild);
            }
        }
        return wilds;
    };
    // Reel 0's wilds stand at stored entries 9 and 10, played at positions 34 and 33: 33 takes the cycle
    // first.
    EXPECT_EQ(spinStrips(false, 7)[0][33], WildX2);
    EXPECT_EQ(spinStrips(false, 7)[0][34], Wild);
    for (const bool freeSpin : {false, true}) {
        const slot::WildCycle& cycle = freeSpin ? kFreeSpinTrainValues : kTrainValues;
        for (const int start : {0, 5, 19}) {
            const std::vector<int> wilds = upgraded(freeSpin, start);
            for (std::size_t k = 0; k < wilds.size(); ++k) EXPECT_EQ(wilds[k], cycle[(start + k) % 20]);
        }
    }
}

TEST(VuvizoVorurazRules, TheScatterPairMustShareARow) {
    slot::Window window{kReels, kRows};
    window[3][3] = Scatter;
    window[4][2] = ScatterRight;
    EXPECT_FALSE(alignedScatters(window));
    window[4][3] = ScatterRight;
    EXPECT_EQ(alignedScatters(window), 3);
    window[1][0] = Scatter;
    EXPECT_EQ(alignedScatters(window), 3);
}

TEST(VuvizoVorurazRules, ATrainHasOneMultiplierCarAndAtLeastOneWildCar) {
    std::mt19937 random(7);
    std::map<int, int> multipliers;
    for (int train = 0; train < 2000; ++train) {
        const Cars cars = drawTrain([&](int n) { return std::uniform_int_distribution(0, n - 1)(random); });
        int multiplied = 0;
        int wild = 0;
        for (const int car : cars) {
            if (car > Wild) ++multiplied, ++multipliers[car - Wild];
            if (car == Wild) ++wild;
            EXPECT_TRUE(car == kNoCar || car >= Wild);
        }
        EXPECT_EQ(multiplied, 1);
        EXPECT_GE(wild, 1);
    }
    EXPECT_THAT(multipliers, ElementsAre(testing::Key(2), testing::Key(4), testing::Key(6), testing::Key(8)));
    // Each draw again after a clash: the two picked cars differ.
    int draws = 0;
    const Cars clash = drawTrain([&](int n) { return n == kReels ? (draws++ < 3 ? 1 : 2) : 0; });
    EXPECT_EQ(clash[1], Wild + 2);
    EXPECT_EQ(clash[2], Wild);
}

class VuvizoVoruraz : public test::Machine<CVuvizoVoruraz, title> {
protected:
    // Into the free spins, up to the first whose train has stood with `wanted` cars; the number of that
    // spin's trace, 0 where none had.
    std::size_t freeSpinWithCars(const std::function<bool(const Cars&)>& wanted) {
        forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
        startSpin();
        for (std::size_t scored = 2; scored <= 5; ++scored) {
            playUntil([&] { return traces.size() == scored - 1 && machine().m_TrainMoving; });
            playUntil([&] { return !machine().m_TrainMoving; });
            if (wanted(machine().m_Cars)) return scored;
        }
        return 0;
    }
};

// The machine with its free spins' backdrop and its effects in reach.
class Probe : public CVuvizoVoruraz {
public:
    using CVuvizoVoruraz::CVuvizoVoruraz;
    using CVuvizoVoruraz::m_BonusBackground;
    using CVuvizoVoruraz::m_BonusIntro;
    using CVuvizoVoruraz::m_EffectHigh;
    using CVuvizoVoruraz::m_EffectLow;
    using CVuvizoVoruraz::m_LineDisplayTime;
    using CVuvizoVoruraz::m_ReelBackground;
    using CVuvizoVoruraz::m_ScatterHit;
};

const slot::Title& probeTitle() { return test::probeOf<Probe, title>(); }

// Each of the console's controls and texts at its own point: the cabinet and its console 2 below the
// screen's foot, the buttons and the bet's touch area (at (48, 4) on the console) by their lower left
// corners, the texts and the bet list's first entry by their middles; each bet's amount 20 below its
// entry's middle, in its own size.
TEST_F(VuvizoVoruraz, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("vuvizovoruraz-console");
    const CSlotBetList& list = *machine().m_BetList;
    test::expectPlaced({
        {"console", machine().m_BgMenu->position(), {0, -2}},
        {"back", machine().m_BgBack->position(), {0, 70}},
        {"front", machine().m_BgFront->position(), {0, 70}},
        {"line bet", test::placeOf(*machine().m_LineBetText), {120, 27}},
        {"total bet", test::placeOf(*machine().m_TotalBetText), {250, 27}},
        {"jackpot", test::placeOf(*machine().m_JackpotText), {slot::kScreen.width / 2 + 50, 51}},
        {"bet touch area", test::cornerOf(*machine().m_BetTouchArea), {48, 2}},
        {"pay table",
         machine().m_PayTableButton->worldBoundingBox().center(),
         {slot::kScreen.width / 2 + 1, machine().m_PayTableButton->worldBoundingBox().height / 2}},
        {"bet list", list.Item(0)->worldBoundingBox().center(), {180, 140}},
    });
    for (int entry = 0; entry < slot::kBetChoices; ++entry) {
        const engine::Node& item = *list.Item(entry);
        const std::vector<engine::Ref<engine::Node>> parts = item.children();
        const auto text = std::ranges::find_if(parts, [](const engine::Ref<engine::Node>& part) {
            return dynamic_cast<const CVMText*>(part.get()) != nullptr;
        });
        ASSERT_NE(text, parts.end()) << entry;
        EXPECT_EQ((*text)->position(), item.contentSize().center() - (engine::Vec2{0, 20})) << entry;
        EXPECT_FLOAT_EQ(static_cast<const CVMText&>(**text).label()->fontSize(), 29) << entry;
    }
}

// The bet list's entries stand 6 apart.
TEST_F(VuvizoVoruraz, TheBetListsEntriesStandTheirOwnGapApart) {
    EXPECT_FLOAT_EQ(betEntryGap("vuvizovoruraz-bet-list"), 6);
}

// A run is worth its first symbol's price, every wild that of the jackpot symbol; five jackpot symbols hit
// the jackpot and are worth nothing here.
TEST_F(VuvizoVoruraz, ARunIsWorthItsFirstSymbolsPriceAndFiveJackpotSymbolsNothing) {
    const Money bet = machine().m_LineBet;
    const std::tuple<slot::PayLine, int, Money> cases[]{
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 5, 0},
        {{Wild, Jackpot, Jackpot, Jackpot, Jackpot}, 5, 150},
        {{WildX2, Hat, Hat, Hat, Hat}, 5, 150},
        {{WildX8, Wild, Cup, Cup, Cup}, 2, 1},
        {{Train, Train, Cup, Cup, Cup}, 2, 1},
        {{Bell, Bell, Bell, Cup, Cup}, 3, 5},
        {{Bell, Bell, Cup, Cup, Cup}, 2, 0},
        {{Scatter, Scatter, Scatter, Scatter, Scatter}, 5, 0},
    };
    for (const auto& [line, count, pays] : cases)
        EXPECT_EQ(machine().getPayOut(line, count), pays * bet) << testing::PrintToString(line);
}

// Both drawers' lines run from x 110 through the reels at 185, 340, 485, 630 and 775 to 850, at y 485, 365,
// 250 and 130 for the rows from the top down, the ends at the first and last reels' rows.
TEST_F(VuvizoVoruraz, WonLinesRunThroughTheTemplatesPoints) {
    test::expectLinesThroughRows({machine().m_WinLineDrawer, machine().m_WinLineDrawer2}, slot::kLines40,
                                 {110, 185, 340, 485, 630, 775, 850},
                                 std::array<float, 4>{130, 250, 365, 485});
}

// The bar's texts at the family's sizes: the bet list's at 29, the jackpot's at 25, the two bets at 0.7. The
// win counter stands on the window's bottom edge, 23 right of the screen's middle.
TEST_F(VuvizoVoruraz, OpensOnTrainsAndTheScatterPair) {
    screenshot("vuvizovoruraz-rest");
    EXPECT_TRUE(changesTrains(machine().m_Window));
    EXPECT_EQ(machine().m_Window[4][0], ScatterRight);
    EXPECT_EQ(machine().m_LineCount, 40);
    EXPECT_EQ(machine().m_BetListStyle.fontSize, 29);
    EXPECT_EQ(machine().m_JackpotText->label()->fontSize(), 25);
    for (const CVMText* text : {machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_FLOAT_EQ(text->scale(), 0.7f);
    machine().DisplayWinMoney(123'450);
    const engine::Rect digits = CWinPlate::digitsOf(*machine().m_WinCounter);
    EXPECT_NEAR(digits.center().x, slot::kScreen.width / 2 + 23, 1);
    EXPECT_NEAR(digits.y, 80, 1);
}

TEST_F(VuvizoVoruraz, AFirstReelOfTrainsTurnsTheTrainsGoldAndTheirX2IsCountedInAfterTheLinePay) {
    leave();
    enter(probeTitle());
    forceWindow({{Train, Train, Train, _, _},
                 {Train, Train, Train, _, _},
                 {Train, Train, Train, _, _},
                 {Train, Train, Train, _, _}});
    startSpin();
    waitUntil([&] { return featureCount("gold_trains") == 1; });
    wait(1);
    screenshot("vuvizovoruraz-gold-trains");
    // Until the line pay shows and its x2 is counted in, a spin click starts nothing.
    const Money balance = machine().Balance();
    const int frames = framesUntil([&] {
        machine().OnSpinClick();
        return featureCount("multiplier") == 1 || machine().Balance() != balance;
    });
    EXPECT_GT(frames, engine::kFramesPerSecond / 2);
    EXPECT_EQ(machine().Balance(), balance);
    // The pay is scored a second and a half after the change, after that frame's look for the lines; the
    // payout, which draws them, goes on 0.1 s after the look that found them, on the next frame.
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    EXPECT_EQ(framesUntil([&] { return machine().m_WinLineDrawer->visibleCount() > 0; }), 1 + 6);
    // The changed trains stand faded under those that won, the reels' own trains hidden beneath them.
    const auto& probe = dynamic_cast<const Probe&>(room());
    ASSERT_FALSE(probe.m_GoldTrains.empty());
    for (const slot::Cell cell : probe.m_GoldTrains) {
        const CSlotIcon* icon = probe.IconAt(cell);
        EXPECT_TRUE(!icon || !icon->isVisible()) << cell.reel << "," << cell.row;
    }
    // A change ends on its gold train, so that a cell whose train did not win is no empty box.
    int faded = 0;
    for (const auto& effect : probe.m_EffectLow->children()) {
        if (effect->opacity() != CSlotBaseHero::kFaded) continue;
        ++faded;
        EXPECT_GT(solidShare(dynamic_cast<const engine::Sprite&>(*effect)), 0.3);
    }
    EXPECT_EQ(faded, std::ssize(probe.m_GoldTrains));
    const Money base = machine().m_BaseWin;
    const Money extra = machine().m_MultiplierBonus;
    wait(1.5f);
    screenshot("vuvizovoruraz-multiplied");
    // Each x2, an animation of its own, stands over the gold train it counts in, beneath the won lines.
    int x2s = 0;
    for (const auto& effect : probe.m_EffectLow->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(effect.get());
        if (!icon || icon->m_Id != GoldTrainX2) continue;
        ++x2s;
        EXPECT_NE(dynamic_cast<const CSlotIconCcbi2*>(icon), nullptr);
        EXPECT_LT(drawnAt(*icon), drawnAt(*machine().m_WinLineDrawer));
        for (const auto& gold : probe.m_EffectLow->children()) {
            if (gold->opacity() == CSlotBaseHero::kFaded) {
                EXPECT_GT(drawnAt(*icon), drawnAt(*gold));
            }
        }
    }
    EXPECT_GT(x2s, 0);
    playOut();
    expectBooksAgree();
    // Every line runs over at least the three train reels, and each gold train on it adds 2.
    EXPECT_GT(base, 0);
    EXPECT_GE(extra, base * 5);
    EXPECT_EQ(account().won, base + extra);
    EXPECT_EQ(traces.back().lineWin, base + extra);
    EXPECT_EQ(traces.back().window[0][0], GoldTrain);
    // Each reel's x2 comes to the gold trains' sound alone. The trains change 18 frames after the score, and
    // the line pay shows 30 frames and 1.5 s after that.
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown);
    EXPECT_EQ(test::soundFrames(at, "changeTrain.mp3"), std::vector{*at.shown - 120});
    EXPECT_EQ(*at.shown - at.reels.back().value_or(0), 138);
    EXPECT_EQ(test::soundFrames(at, "goldenTrainHit.mp3").size(), machine().m_Handovers.size());
    EXPECT_TRUE(test::soundFrames(at, "pumpingMulti.mp3").empty());
}

// A popup over the score holds none of the show: the trains change 18 frames on, the pay shows 30 frames and
// 1.5 s after that, its x2 is counted in and the balance takes the win, all beneath the popup.
TEST_F(VuvizoVoruraz, APopupHoldsNoneOfTheGoldTrainsShow) {
    // No big win.
    forceWindow({{Train, Train, Train, _, _}, {Train, _, _, _, _}, {Train, _, _, _, _}, {Train, _, _, _, _}});
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_WinCounter->isVisible(); }), 138);
    EXPECT_LT(framesUntil([&] { return isCredited(); }), 10 * engine::kFramesPerSecond);
    EXPECT_TRUE(machine().CheckPopupList());
    EXPECT_FALSE(machine().m_IsBigHitMission);
    EXPECT_EQ(machine().m_WinCounter->value(), traces.back().lineWin);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// Scatters in line beside a first reel of trains: auto-play goes off with the score, and the controls lock
// only as the line pay shows, after the trains have turned gold.
TEST_F(VuvizoVoruraz, TheScattersAwardLocksTheControlsAsTheLinePayShows) {
    forceWindow({{Train, Train, Train, Scatter, ScatterRight},
                 {Train, Train, Train, _, _},
                 {Train, Train, Train, _, _},
                 {Train, Train, Train, _, _}});
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_FALSE(machine().m_IsControlsLocked);
    EXPECT_EQ(framesUntil([&] { return machine().m_IsControlsLocked; }), 138);
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    playOut();
    expectBooksAgree();
}

TEST_F(VuvizoVoruraz, TrainsOnALosingSpinStayPlain) {
    // The second reel from its stored entries 1 to 4: no train and no wild.
    forceWindow(
        {{Train, Microphone, _, _, _}, {Train, Bell, _, _, _}, {Train, Hat, _, _, _}, {Train, Bag, _, _, _}});
    startSpin();
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.back().lineWin, 0);
    EXPECT_EQ(featureCount("gold_trains"), 0);
    EXPECT_EQ(machine().m_Window[0][0], Train);
}

TEST_F(VuvizoVoruraz, ScattersInDifferentRowsWinNothing) {
    forceWindow({{_, _, _, Scatter, _}, {_, _, _, _, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    spin();
    wait(4);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(featureCount("scatter_bonus"), 0);
}

// While the bonus opens the pair's own pictures are hidden and one lit picture stands in for both tickets.
TEST_F(VuvizoVoruraz, TheLitScatterPairShowsBothTickets) {
    leave();
    enter(probeTitle());
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    const auto& probe = dynamic_cast<const Probe&>(room());
    waitUntil([&] { return probe.m_ScatterHit != nullptr; });
    wait(1);
    ASSERT_NE(probe.m_ScatterHit, nullptr);
    EXPECT_GT(solidShare(*probe.m_ScatterHit), 0.3);
    // Its corner 5 right of the pair's (3 x 148 + 5) and 4 below it (2 x 119 - 4), in the window.
    const engine::Vec2 corner = probe.m_ScatterHit->convertToWorldSpace({});
    EXPECT_EQ(corner - probe.m_Layout.window.origin(), engine::Vec2(449, 234));
}

// The pair's show comes 1000 ms after the award on a winning spin and 2000 ms after it on a losing one,
// counted from the frame after the line display that awarded it, and more than 1000 ms after the stop.
TEST_F(VuvizoVoruraz, TheScatterShowWaitsASecondAfterAWinningAwardAndTwoAfterALosingOne) {
    leave();
    enter(probeTitle());
    const auto& probe = dynamic_cast<const Probe&>(room());
    for (const int wait : {2000, 1000}) {
        const std::int64_t lines = probe.m_LineDisplayTime;
        if (wait == 2000) {
            // The second reel from its stored entries 1 to 4: nothing pays.
            forceWindow({{Train, Microphone, _, _, _},
                         {Train, Bell, _, Scatter, ScatterRight},
                         {Train, Hat, _, _, _},
                         {Train, Bag, _, _, _}});
        } else {
            forceWindow({{_, _, _, _, _},
                         {Bell, Bell, Bell, Scatter, ScatterRight},
                         {_, _, _, _, _},
                         {_, _, _, _, _}});
        }
        startSpin();
        framesUntil([&] { return probe.m_LineDisplayTime != lines; });
        ASSERT_EQ(traces.back().lineWin > 0, wait == 1000);
        EXPECT_EQ(framesUntil([&] { return probe.m_ScatterHit != nullptr; }),
                  1 + wait * engine::kFramesPerSecond / 1000 + 1)
            << wait;
        EXPECT_GT(slot::nowMs() - probe.m_LastStopTime, 1000);
        playOut();
    }
    expectBooksAgree();
}

TEST_F(VuvizoVoruraz, TheScatterPairInOneRowGivesFourFreeSpinsEachLedByATrainFromTheTopRowDown) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    // The pair alone is lit while the bonus opens.
    waitUntil([&] {
        const auto& hits = machine().m_HitList;
        return hits.size() == 2 && hits[0] == slot::Cell{kScatterReel, 2} && hits[1] == slot::Cell{4, 2};
    });
    wait(1);
    screenshot("vuvizovoruraz-scatters");
    waitUntil([&] { return featureCount("bonus_intro") == 1; });
    wait(1);
    screenshot("vuvizovoruraz-intro");
    expectIntroAt({480, 315});
    waitUntil([&] { return featureCount("train") == 1; });
    wait(2.2f);
    screenshot("vuvizovoruraz-train");
    // The reels run beneath the held cars, so that no cell-sized gap travels down a strip under one: a
    // running reel with a car on it draws a symbol for each of its rows and for one beyond either edge.
    bool passesBeneath = false;
    playUntil([&] {
        for (const slot::Cell held : machine().m_Held.cells()) {
            const float x =
                machine().m_Layout.cellInWindow(held).x - machine().m_Layout.cell.width / 2;  // corners
            const auto running = std::ranges::count_if(
                machine().m_IconLayer->children(),
                [&](const auto& icon) { return icon->isVisible() && std::abs(icon->position().x - x) < 1; });
            if (running == kRows + 2) passesBeneath = true;
        }
        return passesBeneath || traces.size() == 2;
    });
    EXPECT_TRUE(passesBeneath);
    playUntil([&] { return traces.size() == 2; });
    wait(0.5f);
    screenshot("vuvizovoruraz-free-spin");
    // The next train is due auto-play's delay after the result, and comes 130 frames later.
    playUntil([&] { return traces.size() == 3; });
    int due = -1;
    int goes = -1;
    for (int frame = 0; frame < 1200 && goes < 0; ++frame) {
        step();
        if (due < 0 && machine().m_TrainWait > 0) {
            due = frame;
            EXPECT_GT(slot::nowMs() - machine().m_LastStopTime, machine().m_AutoDelay);
        }
        if (machine().m_TrainMoving) goes = frame;
    }
    EXPECT_EQ(goes - due, 129);
    playUntil([&] { return machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft == 0; });
    framesUntil([&] { return !machine().m_IsBonusMode; });  // to the frame
    // Frame by frame: the end's sound a frame after its start, the closing picture 50 frames (350 for a big
    // pot) after the frame after that, standing 3 s and fading in 0.9 s from the frame after it came; the
    // base game comes back 2 s after that. Free-spin mode lasts until 96 frames into the picture.
    const int toPicture = 2 + (machine().CheckBigHitMissionForBonus(machine().m_BonusPot) ? 350 : 50);
    // The window stands empty from the frame after the end's start until the start strips come back under
    // the picture.
    int closing = 0;
    int modeEnds = -1;
    int reelsBack = -1;
    for (; machine().m_ControlsLocked && closing < 1200; ++closing) {
        if (modeEnds < 0 && !machine().m_FreeSpinMode) modeEnds = closing;
        const bool shown = std::ranges::any_of(machine().m_IconLayer->children(),
                                               [](const auto& icon) { return icon->isVisible(); });
        if (reelsBack < 0 && shown && closing > 0) reelsBack = closing;
        step();
        if (closing == engine::kFramesPerSecond) {
            screenshot("vuvizovoruraz-outro");
            expectPictureAt("bonus_out.png", {480, 310});
        }
    }
    EXPECT_EQ(modeEnds, toPicture + 96);
    EXPECT_NEAR(reelsBack, 1 + toPicture + 2 * engine::kFramesPerSecond, 1);
    EXPECT_EQ(closing, toPicture + 1 + engine::kFramesPerSecond * 59 / 10);
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 5);
    EXPECT_EQ(featureCount("train"), 4);
    Money freeSpinWins = 0;
    for (int spin = 1; spin <= 4; ++spin) {
        const slot::Window& window = traces[spin].window;
        const int row = kRows - spin;  // the top row first
        int multiplied = 0;
        int wilds = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            if (window[reel][row] > Wild && window[reel][row] != WildX2) ++multiplied;
            if (window[reel][row] >= Wild) ++wilds;
        }
        EXPECT_GE(wilds, 2) << spin;
        EXPECT_LE(multiplied, 1) << spin;
        EXPECT_FALSE(alignedScatters(window));
        freeSpinWins += traces[spin].lineWin;
    }
    EXPECT_EQ(account().won, traces[0].lineWin + freeSpinWins);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_TRUE(machine().m_Held.empty());
    EXPECT_EQ(machine().m_Window, slot::Strips(kStartStrips).window({}, kRows));
    EXPECT_FALSE(machine().m_IsControlsLocked);
}

// The pair shows as one to the bonus music, with no sound of its own, and the free-spin panel takes the
// buttons' place; the pair goes as the intro comes. The intro goes as it ends, a second later the free spins'
// reels stand in the empty window on the base game's background, and the first train runs a second later
// still, its sound leading it.
TEST_F(VuvizoVoruraz, TheBonusOpensToItsMusicAndTheFirstTrainRunsTwoSecondsAfterTheIntro) {
    leave();
    enter(probeTitle());
    auto& probe = dynamic_cast<Probe&>(room());
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return probe.m_ScatterHit != nullptr; });
    EXPECT_TRUE(probe.m_ScatterHit->isVisible());
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("sound/bonus_bg.mp3"));
    EXPECT_TRUE(probe.m_FreeSpinPanel->isVisible());
    EXPECT_EQ(probe.m_FreeSpinPanel->m_FreeSpinCount, 4);
    EXPECT_FALSE(probe.m_SpinButton->isVisible());
    EXPECT_FALSE(probe.m_AutoButton->isVisible());
    for (const int reel : {kScatterReel, kScatterReel + 1}) {
        const CSlotIcon* icon = probe.IconAt({reel, 2});
        EXPECT_TRUE(!icon || !icon->isVisible()) << reel;
    }
    playUntil([&] { return probe.CurrentFeature() == "bonus_intro"; });
    EXPECT_EQ(probe.m_ScatterHit, nullptr);
    framesUntil([&] { return probe.CurrentFeature() != "bonus_intro"; });
    const auto symbolsShown = [&] {
        return std::ranges::count_if(probe.m_IconLayer->children(),
                                     [](const auto& icon) { return icon->isVisible(); });
    };
    EXPECT_EQ(probe.m_BonusIntro->node(), nullptr);
    EXPECT_EQ(symbolsShown(), 0);
    wait(0.5f);
    screenshot("vuvizovoruraz-after-intro");
    EXPECT_EQ(symbolsShown(), 0);
    EXPECT_NEAR(framesUntil([&] { return probe.m_FreeSpinMode; }), 31, 1);
    EXPECT_FALSE(probe.m_BonusBackground->isVisible());
    EXPECT_NEAR(framesUntil([&] { return probe.m_Train->isVisible(); }), 60, 2);
    playUntil([&] { return !finished.empty(); });
    EXPECT_TRUE(test::soundFrames(finished[0].at, "madeScatter.mp3").empty());
    EXPECT_EQ(test::soundFrames(finished[0].at, "moveTrain.mp3").size(), 1u);
    playOut();
}

// Counted from the intro's end: free-spin mode a second on, the reels on the next frame, and from there the
// first train's sound on the frame after and its run a second later.
TEST_F(VuvizoVoruraz, TheFreeSpinsReelsAndFirstTrainComeOnTheirFramesAfterTheIntro) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
    framesUntil([&] { return machine().CurrentFeature() != "bonus_intro"; });
    const auto reelsShown = [&] {
        return std::ranges::any_of(machine().m_IconLayer->children(),
                                   [](const auto& icon) { return icon->isVisible(); });
    };
    const std::pair<const char*, std::function<bool()>> moments[]{
        {"free-spin mode", [&] { return machine().m_FreeSpinMode; }},
        {"reels", reelsShown},
        {"train sound", [&] { return machine().m_TrainSoundId > 0; }},
        {"train", [&] { return machine().m_Train->isVisible(); }},
    };
    const int expected[]{engine::kFramesPerSecond, engine::kFramesPerSecond + 1, engine::kFramesPerSecond + 2,
                         2 * engine::kFramesPerSecond + 1};
    int seen[std::size(moments)];
    std::ranges::fill(seen, -1);
    for (int frame = 1; frame <= 3 * engine::kFramesPerSecond; ++frame) {
        step();
        for (std::size_t i = 0; i < std::size(moments); ++i) {
            if (seen[i] < 0 && moments[i].second()) seen[i] = frame;
        }
    }
    for (std::size_t i = 0; i < std::size(moments); ++i) EXPECT_EQ(seen[i], expected[i]) << moments[i].first;
    playOut();
}

// The train, its engine an animation of its own, moves 8 points a frame from the frame after it shows,
// standing over its cells 96 frames on, its last step 10 points; the machine hears of it on the next frame,
// and the free spin starts 1.3 s after that.
TEST_F(VuvizoVoruraz, TheTrainRunsNinetySixFramesAndTheFreeSpinFollowsItsStop) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    const CTrainWithWilds& train = *machine().m_Train;
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_TrainMoving; });
    framesUntil([&] { return train.isVisible(); });
    // The train is a sprite with no picture of its own; its engine is an animation of its own, played as it
    // sets off.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&train);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), nullptr);
    EXPECT_NE(dynamic_cast<const CSlotIconCcbi2*>(train.m_Engine), nullptr);
    const float from = train.position().x;
    std::vector<float> run;
    for (; train.position().x < 0 && run.size() < 200; run.push_back(train.position().x)) step();
    ASSERT_EQ(run.size(), 96u);
    EXPECT_FLOAT_EQ(from, -770);
    EXPECT_FLOAT_EQ(run[94], -10);
    EXPECT_FLOAT_EQ(run[95], 0);
    const int left = machine().m_FreeSpinLeft;
    EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinLeft < left; }),
              1 + std::lround(1.3 * engine::kFramesPerSecond));
    playOut();
}

// A popup holds neither a free spin's train's lead nor its run: the second train sets off a second after it
// is due and crosses the window under the popup.
TEST_F(VuvizoVoruraz, APopupHoldsNeitherTheTrainsLeadNorItsRun) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    const CTrainWithWilds& train = *machine().m_Train;
    framesUntil([&] { return machine().m_TrainMoving; });
    framesUntil([&] { return !machine().m_TrainMoving; });
    framesUntil([&] { return machine().m_TrainMoving; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    int toRun = 0;
    for (; train.position().x >= 0 && toRun < 200; ++toRun) step();
    EXPECT_EQ(toRun, engine::kFramesPerSecond);
    EXPECT_LT(framesUntil([&] { return train.position().x >= 0; }), 200);
    ui::popupManager().RemoveAllPopup();
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    expectBooksAgree();
}

// The wait for the next train counts on under a popup, and the train that fell due beneath it sets off as the
// popup closes.
TEST_F(VuvizoVoruraz, ThePopupOverAFreeSpinsResultHoldsOnlyTheNextTrainsStart) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    framesUntil([&] { return machine().m_TrainWait > 0; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    for (int frame = 0; frame < 200; ++frame) step();
    EXPECT_FALSE(machine().m_TrainMoving);
    ui::popupManager().RemoveAllPopup();
    EXPECT_LE(framesUntil([&] { return machine().m_TrainMoving; }), 1);
    playOut();
    expectBooksAgree();
}

// Thirty-one frames into the wait for the next train, under a popup too, the free spin's result is put away:
// its lines go and its symbols stop and fade. After the last free spin its lines go and its symbols stop, as
// bright as they were.
TEST_F(VuvizoVoruraz, AFreeSpinsResultIsPutAwayThirtyOneFramesIntoTheWaitForTheNextTrain) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    // A win that plays a symbol of the reels' own, one of frames and clear of the cars, no train turning
    // gold.
    const auto wins = [this](const slot::Window& strips) {
        slot::Window window = strips;
        for (const slot::Cell cell : machine().m_Held.cells()) window[cell] = machine().m_Held[cell].symbol;
        if (changesTrains(window)) return false;
        for (int line = 0; line < std::ssize(slot::kLines40); ++line) {
            const auto run =
                slot::evaluateLine(slot::LineSymbols(window, slot::kLines40[line]), kLineRules, kPrices);
            for (int reel = 0; run.pay > 0 && reel < run.count; ++reel) {
                const slot::Cell cell{reel, slot::kLines40[line][reel]};
                const int symbol = window[cell];
                if (!machine().m_Held.isHeld(cell) &&
                    (symbol == Jackpot || symbol == Train || symbol >= Wild))
                    return true;
            }
        }
        return false;
    };
    struct Look {
        int lines = 0;
        int bright = 0;
        int playing = 0;
    };
    const auto look = [this] {
        Look seen{.lines = machine().m_WinLineDrawer->visibleCount()};
        for (const auto& icon : machine().m_IconLayer->children()) {
            if (!icon->isVisible()) continue;
            if (icon->opacity() > CSlotBaseHero::kFaded) ++seen.bright;
            if (icon->runningActionCount() > 0) ++seen.playing;
        }
        return seen;
    };
    for (const std::size_t scored : {2u, 5u}) {
        playUntil([&] { return traces.size() == scored - 1 && machine().m_TrainMoving; });
        playUntil([&] { return !machine().m_TrainMoving; });
        forceWhere(wins, kRows);
        framesUntil([&] { return traces.size() == scored; });
        const bool last = scored == 5;
        const auto measure = [&] {
            framesUntil([&] { return machine().m_TrainWait == 30; });
            const Look standing = look();
            EXPECT_GT(standing.lines, 0) << scored;
            EXPECT_GT(standing.bright, 0) << scored;
            EXPECT_GT(standing.playing, 0) << scored;
            step();
            const Look away = look();
            EXPECT_EQ(away.lines, 0) << scored;
            EXPECT_EQ(away.playing, 0) << scored;
            EXPECT_EQ(away.bright, last ? standing.bright : 0) << scored;
        };
        last ? measure() : playUnderAPopup(measure);
    }
    playOut();
    expectBooksAgree();
}

// A car standing on the first reel keeps its trains plain, though the reel beneath it is all trains.
TEST_F(VuvizoVoruraz, ACarOnTheFirstReelKeepsItsTrainsFromTurningGold) {
    const std::size_t scored = freeSpinWithCars([](const Cars& cars) { return cars[0] != kNoCar; });
    ASSERT_NE(scored, 0u);
    forceWhere([](const slot::Window& strips) { return changesTrains(strips); }, kRows);
    framesUntil([&] { return traces.size() == scored; });
    EXPECT_EQ(machine().m_Window[0][machine().m_TrainRow], machine().m_Cars[0]);
    EXPECT_FALSE(machine().m_TrainChange);
    EXPECT_EQ(featureCount("gold_trains"), 0);
    playOut();
    expectBooksAgree();
}

// A multiplier car over a strip's x2 wild counts its own multiplier in, to bonusMulti, and no pumping picture
// shows over it.
TEST_F(VuvizoVoruraz, AMultiplierCarOverAStripsX2WildCountsInstead) {
    leave();
    enter(probeTitle());
    const auto multiplied = [](const Cars& cars) {
        return static_cast<int>(std::ranges::find_if(cars, [](int car) { return car > Wild; }) -
                                cars.begin());
    };
    const std::size_t scored = freeSpinWithCars([&](const Cars& cars) { return multiplied(cars) < kReels; });
    ASSERT_NE(scored, 0u);
    const slot::Cell car{multiplied(machine().m_Cars), machine().m_TrainRow};
    forceWhere(
        [&](const slot::Window& strips) {
            if (strips[car] != WildX2) return false;
            slot::Window window = strips;
            for (const slot::Cell held : machine().m_Held.cells())
                window[held] = machine().m_Held[held].symbol;
            // Only the car multiplies, and a line through it wins.
            if (strips.count(WildX2) > 1 || changesTrains(window)) return false;
            const slot::LineWins lines = slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices);
            return std::ranges::any_of(lines, [&](const slot::LineWin& win) {
                return car.reel < win.count && slot::kLines40[win.line][car.reel] == car.row;
            });
        },
        kRows);
    const auto& probe = dynamic_cast<const Probe&>(room());
    int pumping = 0;
    playUntil([&] {
        for (const auto& effect : probe.m_EffectHigh->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(effect.get());
            if (icon && icon->m_Id == WildX2Pumping) ++pumping;
        }
        return traces.size() == scored && !probe.m_MultiPumping && probe.m_MultiReelIndex > 0;
    });
    EXPECT_EQ(pumping, 0);
    const std::size_t shares = probe.m_Handovers.size();
    EXPECT_GT(shares, 0u);
    playOut();
    expectBooksAgree();
    ASSERT_GE(finished.size(), scored);
    const slot::SpinTimeline& at = finished[scored - 1].at;
    EXPECT_EQ(test::soundFrames(at, "bonusMulti.mp3").size(), shares);
    EXPECT_TRUE(test::soundFrames(at, "sinhoMulti.mp3").empty());
}

// A free spin whose trains turn gold scores its lines more than two seconds after the stop; until then the
// last spin's result is no result of this one, and the wait for the next train has not begun.
TEST_F(VuvizoVoruraz, TheNextTrainsWaitCountsFromThisSpinsResultAfterTheTrainsTurnGold) {
    leave();
    enter(probeTitle());
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    const auto goldWin = [this](const slot::Window& strips) {
        slot::Window window = strips;
        for (const slot::Cell cell : machine().m_Held.cells()) window[cell] = machine().m_Held[cell].symbol;
        if (!changesTrains(window)) return false;
        for (int line = 0; line < std::ssize(slot::kLines40); ++line) {
            if (slot::evaluateLine(slot::LineSymbols(window, slot::kLines40[line]), kLineRules, kPrices).pay >
                0)
                return true;
        }
        return false;
    };
    // The first free spin whose train leaves the first reel bare, so that its trains can all be there.
    std::size_t scored = 2;
    for (; scored <= 5; ++scored) {
        playUntil([&] { return traces.size() == scored - 1 && machine().m_TrainMoving; });
        playUntil([&] { return !machine().m_TrainMoving; });
        if (machine().m_Cars[0] == kNoCar) break;
    }
    ASSERT_LE(scored, 5u);
    forceWhere(goldWin, kRows);
    framesUntil([&] { return featureCount("gold_trains") == 1; });
    const auto& probe = dynamic_cast<const Probe&>(room());
    const std::int64_t stop = probe.m_LastStopTime;
    framesUntil([&] { return probe.m_LineDisplayTime > stop; });
    EXPECT_GT(probe.m_LineDisplayTime - stop, 2000);
    EXPECT_EQ(probe.m_TrainWait, 0);
    // The result stands its 31 frames from the payout's wait, not before.
    framesUntil([&] { return probe.m_TrainWait == 1; });
    EXPECT_GT(slot::nowMs() - probe.m_LastStopTime, probe.m_AutoDelay);
    playOut();
    expectBooksAgree();
}

// The last free spin's train goes as the next one falls due, a second before that one runs.
TEST_F(VuvizoVoruraz, TheLastTrainGoesAsTheNextFallsDue) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    EXPECT_TRUE(machine().m_Train->isVisible());
    framesUntil([&] { return machine().m_TrainMoving; });
    EXPECT_FALSE(machine().m_Train->isVisible());
    EXPECT_TRUE(machine().m_Train->children().empty());
    EXPECT_NEAR(framesUntil([&] { return machine().m_Train->isVisible(); }), engine::kFramesPerSecond, 1);
    playOut();
    expectBooksAgree();
}

// A free spin's result stands 2 s (1 s after a loss) and 31 frames, and the wait for the next train counts on
// from there, the same under a popup that opens with the score; only the train's start waits for its close.
TEST_F(VuvizoVoruraz, AFreeSpinsResultAndTheNextTrainsWaitKeepTheirFramesUnderAPopup) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    std::vector<std::pair<int, int>> frames;  // to the wait's start, to its last frame
    // Both free spins win nothing, cars and all.
    const auto loses = [this](const slot::Window& strips) {
        slot::Window window = strips;
        for (const slot::Cell cell : machine().m_Held.cells()) window[cell] = machine().m_Held[cell].symbol;
        return std::ranges::none_of(slot::kLines40, [&](const auto& line) {
            return slot::evaluateLine(slot::LineSymbols(window, line), kLineRules, kPrices).pay > 0;
        });
    };
    for (const std::size_t scored : {2u, 3u}) {
        playUntil([&] { return traces.size() == scored - 1 && machine().m_TrainMoving; });
        playUntil([&] { return !machine().m_TrainMoving; });  // its cars stand in the window
        forceWhere(loses, kRows);
        framesUntil([&] { return traces.size() == scored; });
        const auto measure = [&] {
            const int waits = framesUntil([&] { return machine().m_TrainWait > 0; });
            frames.emplace_back(waits, waits + framesUntil([&] { return machine().m_TrainWait >= 129; }));
        };
        scored == 3 ? playUnderAPopup(measure) : measure();
        // On the next frame, or the one after the spin's end that the close lets go.
        EXPECT_LE(framesUntil([&] { return machine().m_TrainMoving; }), scored == 3 ? 2 : 1);
    }
    EXPECT_EQ(frames[1], frames[0]);
    playOut();
    expectBooksAgree();
}

// Once the last free spin has rested, a popup holds none of the end: the closing picture and the base game
// come on their frames beneath it. The last train and what the last free spin left playing over the reels go
// on the frame after the end's start, with its sound.
TEST_F(VuvizoVoruraz, TheLastTrainGoesAFrameIntoTheBonusEndAndAPopupHoldsNoneOfTheEnd) {
    leave();
    enter(probeTitle());
    auto& probe = dynamic_cast<Probe&>(room());
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return probe.m_FreeSpinMode && probe.m_FreeSpinLeft == 0 && probe.m_StepsLeft == 0; });
    for (engine::Node* effects : {probe.m_EffectLow, probe.m_EffectHigh})
        effects->addChild(engine::Node::create());
    framesUntil([&] { return !probe.m_IsBonusMode; });
    const int toPicture = 2 + (probe.CheckBigHitMissionForBonus(probe.m_BonusPot) ? 350 : 50);
    EXPECT_TRUE(probe.m_Train->isVisible());
    EXPECT_FALSE(probe.m_EffectLow->children().empty());
    EXPECT_FALSE(probe.m_EffectHigh->children().empty());
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    step();
    EXPECT_FALSE(probe.m_Train->isVisible());
    EXPECT_TRUE(probe.m_EffectLow->children().empty());
    EXPECT_TRUE(probe.m_EffectHigh->children().empty());
    int closing = 1;
    for (; machine().m_ControlsLocked && closing < 1200; ++closing) step();
    EXPECT_EQ(closing, toPicture + 1 + engine::kFramesPerSecond * 59 / 10);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// The spin button comes back enabled two frames after free-spin mode ends, while the closing picture still
// stands; a tap on it then spins nothing and costs nothing, and the button stays enabled until the picture
// has gone.
TEST_F(VuvizoVoruraz, TheSpinButtonComesBackTwoFramesAfterFreeSpinModeAndATapWaitsForThePictureToGo) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] {
        return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft == 0;
    });
    framesUntil([&] { return !machine().m_IsBonusMode; });
    const int toPicture = 2 + (machine().CheckBigHitMissionForBonus(machine().m_BonusPot) ? 350 : 50);
    int frame = 0;
    int modeEnds = -1;
    for (; !machine().m_SpinButton->isEnabled() && frame < 1200; ++frame) {
        if (modeEnds < 0 && !machine().m_FreeSpinMode) modeEnds = frame;
        step();
    }
    EXPECT_EQ(modeEnds, toPicture + 96);
    EXPECT_EQ(frame, toPicture + 98);
    ASSERT_TRUE(machine().m_ControlsLocked);
    const Money balance = machine().Balance();
    const Money bet = account().bet;
    const std::size_t spins = traces.size();
    ASSERT_TRUE(tap(machine().m_SpinButton));
    for (int still = 0; machine().m_ControlsLocked && still < 600; ++still) {
        EXPECT_TRUE(machine().m_SpinButton->isVisible() && machine().m_SpinButton->isEnabled()) << still;
        step();
    }
    EXPECT_EQ(traces.size(), spins);
    EXPECT_EQ(machine().Balance(), balance);
    EXPECT_EQ(account().bet, bet);
    playOut();
    expectBooksAgree();
}

// Nor does a popup over the bonus's opening hold it: the intro goes as it ends, the free spins begin a second
// later and the first train is due on the next frame, setting off a second after that, all beneath the popup.
// The train stands beneath it too, and what it set going goes on: the express's stop a second after the
// machine hears of it, the free spin let go 1.3 s after, to start as the popup closes.
TEST_F(VuvizoVoruraz, APopupHoldsNeitherTheBonusOpeningNorItsFirstTrain) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    framesUntil([&] { return machine().CurrentFeature() != "bonus_intro"; });
    EXPECT_NEAR(framesUntil([&] { return machine().m_FreeSpinMode; }), engine::kFramesPerSecond + 1, 1);
    EXPECT_NEAR(framesUntil([&] { return machine().m_Train->isVisible(); }), engine::kFramesPerSecond, 2);
    EXPECT_LT(framesUntil([&] { return machine().m_Train->position().x >= 0; }), 200);
    int frame = 0;
    int express = -1;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("stopBonusExpress.mp3")) express = frame;
    });
    for (frame = 1; !machine().m_TrainRun && frame < 200; ++frame) step();
    engine::Audio::instance().setListener({});
    EXPECT_EQ(express, 1 + engine::kFramesPerSecond);
    EXPECT_EQ(frame - 1, 1 + std::lround(1.3 * engine::kFramesPerSecond));
    const int left = machine().m_FreeSpinLeft;
    ui::popupManager().RemoveAllPopup();
    EXPECT_LE(framesUntil([&] { return machine().m_FreeSpinLeft < left; }), 2);
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    expectBooksAgree();
}

// A train runs a second after it is due, the last result standing until then, over an empty window. A second
// after it stands its wild cars are marked and glow, in the train's own pictures, and the free spin goes
// 1.3 s after it stands; after that spin a wild car on a winning line gives way to its hit picture.
TEST_F(VuvizoVoruraz, TheStandingTrainMarksItsWildCarsAndAWinningCarPlaysItsHitPicture) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    CTrainWithWilds& train = *machine().m_Train;
    int hits = 0;
    int losses = 0;
    // The third free spin wins nothing, cars and all.
    const auto loses = [this](const slot::Window& strips) {
        slot::Window window = strips;
        for (const slot::Cell cell : machine().m_Held.cells()) window[cell] = machine().m_Held[cell].symbol;
        return std::ranges::none_of(slot::kLines40, [&](const auto& line) {
            return slot::evaluateLine(slot::LineSymbols(window, line), kLineRules, kPrices).pay > 0;
        });
    };
    for (int spin = 1; spin <= 4; ++spin) {
        if (spin == 3) forceWhere(loses, kRows);
        framesUntil([&] { return machine().m_TrainMoving; });
        // Due after a free spin: its result and cars stand a second more, then the train runs.
        const bool carsStand = !machine().m_Held.empty();
        // Its sound leads it: the first train's a frame after it is due, a later one's 0.1 s after.
        int toRun = 0;
        int sounds = -1;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (path.ends_with("moveTrain.mp3")) sounds = toRun;
        });
        for (; train.position().x >= 0 && toRun < 200; ++toRun) step();
        engine::Audio::instance().setListener({});
        if (spin == 1) {
            EXPECT_EQ(toRun - 1 - sounds, engine::kFramesPerSecond - 1);
        } else {
            EXPECT_EQ(sounds, engine::kFramesPerSecond / 10 - 1) << spin;
        }
        if (spin > 1) {
            EXPECT_TRUE(carsStand);
            EXPECT_NEAR(toRun, engine::kFramesPerSecond, 1);
        }
        framesUntil([&] { return train.position().x >= 0; });
        // It crossed an empty window, where its wild cars stand alone until the spin.
        EXPECT_TRUE(std::ranges::none_of(machine().m_IconLayer->children(), [](const auto& icon) {
            return icon->isVisible();
        })) << spin;
        // It stands, and says so; the machine hears of it as the next frame begins, stops the train's sound
        // then, plays the express's stop a second later and lets the free spin go 1.3 s later. The cars are
        // marked a second after the train stands.
        int frame = 0;
        std::map<std::string, int> heard;
        engine::Audio::instance().setListener([&](std::string_view path) {
            heard.try_emplace(std::string(path.substr(path.rfind('/') + 1)), frame);
        });
        int marked = -1;
        const int left = machine().m_FreeSpinLeft;
        for (; machine().m_FreeSpinLeft == left && frame < 200; ++frame) {
            step();
            if (frame == 0) {
                EXPECT_EQ(machine().m_TrainSoundId, CSoundBase::kNoSound) << spin;
            }
            if (marked < 0 && std::ranges::any_of(train.m_WildMarkers, [](const engine::Node* mark) {
                    return mark && mark->isVisible();
                }))
                marked = frame;
        }
        engine::Audio::instance().setListener({});
        EXPECT_EQ(frame, engine::kFramesPerSecond * 13 / 10 + 1) << spin;
        EXPECT_EQ(marked, engine::kFramesPerSecond - 1) << spin;
        EXPECT_EQ(heard["stopBonusExpress.mp3"], engine::kFramesPerSecond) << spin;
        for (int car = 0; car < kReels; ++car) {
            const int value = train.m_CarValues[car];
            ASSERT_TRUE(train.m_CarIcons[car]) << car;
            EXPECT_EQ(train.m_CarIcons[car]->m_Id, trainIcon(value)) << car;
            const bool wild = value >= Wild;
            EXPECT_EQ(train.m_WildMarkers[car] && train.m_WildMarkers[car]->isVisible(), wild) << car;
            EXPECT_EQ(train.m_WildEffects[car] && train.m_WildEffects[car]->isVisible(), wild) << car;
            // The mark is centred 70 right of the car's lower left corner and 58 above it, about the car's
            // middle, where it frames the car.
            if (const engine::Node* mark = train.m_WildMarkers[car]) {
                const engine::Rect box = train.m_CarIcons[car]->boundingBox();
                EXPECT_EQ(mark->anchorPoint(), (engine::Vec2{0.5f, 0.5f})) << car;
                EXPECT_EQ(mark->position(), box.origin() + engine::Vec2(70, 58)) << car;
                EXPECT_GT(mark->contentSize().width, box.width) << car;
                EXPECT_GT(mark->contentSize().height, box.height) << car;
            }
            // The car draws over its mark and glow.
            for (const engine::Node* under :
                 std::array<const engine::Node*, 2>{train.m_WildMarkers[car], train.m_WildEffects[car]}) {
                if (under) {
                    EXPECT_GT(drawnAt(*train.m_CarIcons[car]), drawnAt(*under)) << car;
                }
            }
        }
        playUntil([&] { return traces.size() == static_cast<std::size_t>(spin + 1); });
        wait(0.5f);
        EXPECT_FALSE(machine().m_Held.empty());
        for (const slot::Cell cell : machine().m_Held.cells()) {
            const int value = train.m_CarValues[cell.reel];
            const auto pictures = std::ranges::count_if(train.children(), [&](const auto& child) {
                const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
                return icon && icon->m_Id == trainIcon(value + kHitCarId) &&
                       icon->position() == train.m_CarIcons[cell.reel]->position();
            });
            EXPECT_LE(pictures, 1) << cell.reel;
            hits += pictures;
            const CSlotIcon& car = *train.m_CarIcons[cell.reel];
            EXPECT_EQ(car.isVisible(), pictures == 0) << cell.reel;
            // A car that missed fades beside a win, and stands as it was after a loss.
            if (pictures == 0) {
                const bool won = traces.back().lineWin > 0;
                losses += !won;
                EXPECT_EQ(car.opacity(), won ? CSlotBaseHero::kFaded : CSlotBase::kOpaque) << cell.reel;
            }
        }
        if (spin == 1) screenshot("vuvizovoruraz-hit-cars");
    }
    EXPECT_GT(hits, 0);
    EXPECT_GT(losses, 0);
    playOut();
}

// Under a standing car the reels draw nothing of their own: while they spin beneath it, nor once they have
// stopped, when a car that missed fades over the bare cell.
TEST_F(VuvizoVoruraz, NoReelSymbolStandsUnderATrainsCar) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_TrainMoving; });
    playUntil([&] { return !machine().m_TrainMoving; });
    ASSERT_FALSE(machine().m_Held.empty());
    const auto shownUnderCars = [this] {
        int shown = 0;
        for (const slot::Cell cell : machine().m_Held.cells()) {
            const CSlotIcon* icon = machine().IconAt(cell);
            if (icon && icon->isVisible()) ++shown;
        }
        return shown;
    };
    // The reels run beneath the cars, with no picture of a car of their own over them.
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; });
    wait(0.2f);
    EXPECT_TRUE(std::ranges::none_of(machine().m_IconLayer2->children(),
                                     [](const auto& icon) { return icon->isVisible(); }));
    playUntil([&] { return traces.size() == 2; });
    wait(0.5f);
    EXPECT_EQ(shownUnderCars(), 0);
    playOut();
}

TEST_F(VuvizoVoruraz, TheTrainIsSeenOnlyInsideTheWindow) {
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    // Half way in: the cars behind the engine have yet to enter, and the cabinet beside the window is bare.
    waitUntil([&] { return machine().m_Train->isVisible() && machine().m_Train->position().x > -400; });
    const engine::Image withTrain = engine::captureScreen();
    machine().m_Train->setVisible(false);
    const engine::Image without = engine::captureScreen();
    machine().m_Train->setVisible(true);
    const float scale = static_cast<float>(withTrain.width()) / slot::kScreen.width;
    const int windowLeft = static_cast<int>(machine().m_Layout.window.x * scale);
    int outside = 0;
    for (int y = 0; y < withTrain.height(); ++y) {
        for (int x = 0; x < windowLeft; ++x) {
            const engine::Color4 a = withTrain.at(x, y);
            const engine::Color4 b = without.at(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++outside;
        }
    }
    EXPECT_EQ(outside, 0);
}

// Over the reels the train runs beneath the won lines, which cross its cars.
// The reels stand on the back picture, with no picture of their own.
TEST_F(VuvizoVoruraz, TheReelsHaveNoPictureOfTheirOwn) {
    leave();
    enter(probeTitle());
    EXPECT_EQ(dynamic_cast<const Probe&>(room()).m_ReelBackground, nullptr);
}

TEST_F(VuvizoVoruraz, TheWonLinesDrawOverTheTrain) {
    const CTrainWithWilds* train = machine().m_Train;
    EXPECT_LT(drawnAt(*train), drawnAt(*machine().m_WinLineDrawer));
    EXPECT_GT(drawnAt(*train), drawnAt(*machine().m_IconLayer));
    EXPECT_GT(drawnAt(*train), drawnAt(*machine().m_WinCounter));
}

// Beside a win the animated symbols that won nothing fade, their animation with them, rather than darkening
// under a veil.
TEST_F(VuvizoVoruraz, AnAnimatedSymbolBesideAWinFadesWhole) {
    const auto isAnimated = [](int symbol) { return symbol >= Bell && symbol <= Gloves; };
    forceWhere(
        [&](const slot::Window& window) {
            const slot::LineWins lines = slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices);
            return lines.pay() > 0 && window.count({Scatter, ScatterRight, Train, Jackpot}) == 0 &&
                   standsOffTheWins(window, lines, slot::kLines40, isAnimated);
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_WinLineDrawer->visibleCount() > 0; });
    screenshot("vuvizovoruraz-animated-faded");
    EXPECT_GT(expectTheLosersFadeWhole(isAnimated, CSlotBaseHero::kFaded), 0);
    playOut();
}

// A reel whose winning x2 wilds come from the strips counts its share in to their own pumping picture, one
// over each of them, and to sinhoMulti alone.
TEST_F(VuvizoVoruraz, AStripsX2WildPumpsOverItsCellToItsOwnSound) {
    leave();
    enter(probeTitle());
    forceWhere(
        [&](const slot::Window& window) {
            const slot::LineWins lines = slot::evaluateLines(window, slot::kLines40, kLineRules, kPrices);
            return !changesTrains(window) && !alignedScatters(window) && window.count(WildX2) > 0 &&
                   lines.pay() > 0 &&
                   std::ranges::any_of(lines, [](const slot::LineWin& win) { return win.multiplier > 1; });
        },
        kRows);
    startSpin();
    const auto& probe = dynamic_cast<const Probe&>(room());
    std::vector<slot::Cell> pumping;
    playUntil([&] {
        for (const auto& effect : probe.m_EffectHigh->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(effect.get());
            if (!icon || icon->m_Id != WildX2Pumping) continue;
            const engine::Vec2 at = icon->convertToWorldSpace(icon->contentSize().center());
            for (int reel = 0; reel < kReels; ++reel) {
                for (int row = 0; row < kRows; ++row) {
                    const slot::Cell cell{reel, row};
                    const engine::Vec2 off = at - probe.m_Layout.cellCentre(cell);
                    if (std::abs(off.x) < 2 && std::abs(off.y) < 2 &&
                        std::ranges::find(pumping, cell) == pumping.end())
                        pumping.push_back(cell);
                }
            }
        }
        return !probe.m_MultiPumping && probe.m_MultiReelIndex > 0;
    });
    playOut();
    std::vector<slot::Cell> multiplied;
    for (const auto& share : probe.m_Handovers)
        multiplied.insert(multiplied.end(), share.cells.begin(), share.cells.end());
    ASSERT_FALSE(multiplied.empty());
    EXPECT_THAT(pumping, testing::UnorderedElementsAreArray(multiplied));
    const slot::SpinTimeline& at = finished.back().at;
    EXPECT_EQ(test::soundFrames(at, "sinhoMulti.mp3").size(), probe.m_Handovers.size());
    for (const char* none : {"goldenTrainHit.mp3", "bonusMulti.mp3", "pumpingMulti.mp3"})
        EXPECT_TRUE(test::soundFrames(at, none).empty()) << none;
}

// The jackpot line pays nothing itself and is still a won line, across all five reels.
TEST_F(VuvizoVoruraz, AJackpotAndTheLinesBesideItAreBothCredited) {
    forceWindow(
        {{_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}});
    startSpin();
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    playOut();
    constexpr int kBottomLine = 3;
    EXPECT_THAT(machine().m_WinLines, testing::Contains(kBottomLine));
    for (int reel = 0; reel < kReels; ++reel)
        EXPECT_THAT(machine().m_HitList, testing::Contains(slot::Cell{reel, 0})) << reel;
    wait(10);
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(account().won, traces.back().lineWin + jackpot);
}

TEST_F(VuvizoVoruraz, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
}

}  // namespace
}  // namespace vuvizovoruraz
