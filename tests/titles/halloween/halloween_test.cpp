#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/audio.h"
#include "hud/game_top.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "titles/halloween/machine.h"
#include "ui/popup_manager.h"

namespace halloween {
namespace {

using testing::Contains;

// Scatters on reels 1, 3 and 5, all in the bottom row.
constexpr slot::Stops kThreeScatters{16, 0, 5, 0, 6};
constexpr slot::Stops kTwoScatters{16, 0, 5, 0, 0};
// The trick-or-treat symbol at the top of reel 5.
constexpr slot::Stops kTrickOrTreat{0, 0, 0, 0, 23};

Money payOf(slot::PayLine line) { return slot::evaluateLine(line, kLineRules, kPays).pay; }

// As printed: positions 0 to 25, a reel's stop and the two above it in the window from the bottom up.
constexpr const char* kPrintedStrips[]{
    "13, 9, 1, 8, 13, 9, 8, 7, 11, 12, 6, 5, 11, 10, 12, 7, 2, 12, 5, 6, 11, 10, 9, 13, 4, 2",
    "11, 10, 1, 9, 11, 7, 10, 9, 7, 6, 13, 4, 8, 7, 13, 6, 9, 8, 12, 11, 5, 13, 12, 10, 8, 5",
    "6, 13, 1, 8, 12, 2, 8, 11, 12, 9, 11, 10, 13, 12, 7, 6, 5, 9, 8, 10, 5, 4, 7, 6, 10, 2",
    "11, 6, 1, 12, 7, 9, 8, 10, 13, 11, 10, 9, 6, 5, 7, 5, 4, 9, 12, 7, 6, 13, 11, 10, 8, 12",
    "12, 8, 1, 7, 13, 12, 2, 5, 4, 2, 11, 10, 6, 10, 2, 9, 8, 13, 6, 7, 13, 8, 11, 5, 9, 3",
};
constexpr const char* kPrintedFreeSpinStrips[]{
    "10, 6, 1, 7, 6, 10, 12, 11, 9, 8, 12, 11, 6, 13, 5, 4, 13, 9, 8, 7, 12, 11, 9, 10, 8, 5",
    "11, 12, 1, 11, 10, 13, 5, 10, 9, 7, 6, 8, 12, 11, 9, 13, 10, 6, 8, 7, 6, 13, 5, 4, 9, 8",
    "6, 13, 1, 5, 8, 11, 10, 4, 13, 9, 8, 7, 12, 5, 7, 11, 6, 9, 12, 11, 8, 7, 13, 10, 6, 12",
    "9, 11, 1, 7, 10, 9, 12, 11, 5, 7, 6, 13, 5, 4, 10, 9, 11, 10, 13, 8, 12, 6, 8, 7, 12, 13",
    "6, 13, 1, 10, 7, 5, 13, 12, 9, 5, 3, 4, 7, 9, 8, 7, 10, 6, 8, 11, 10, 12, 9, 11, 13, 12",
};
constexpr const char* kPrintedSampleStrips[]{
    "1, 1, 1, 8, 13, 9, 8, 7, 11, 12, 6, 5, 11, 10, 12, 7, 2, 12, 5, 6, 11, 10, 9, 13, 4, 2",
    "2, 2, 2, 9, 11, 7, 10, 9, 7, 6, 13, 4, 8, 7, 13, 6, 9, 8, 12, 11, 5, 13, 12, 10, 8, 5",
    "4, 4, 4, 8, 12, 2, 8, 11, 12, 9, 11, 10, 13, 12, 7, 6, 5, 9, 8, 10, 5, 4, 7, 6, 10, 2",
    "5, 5, 5, 12, 7, 9, 8, 10, 13, 11, 10, 9, 6, 5, 7, 5, 4, 9, 12, 7, 6, 13, 11, 10, 8, 12",
    "3, 3, 3, 7, 13, 12, 2, 5, 4, 2, 11, 10, 6, 10, 2, 9, 8, 13, 6, 7, 13, 8, 11, 5, 9, 3",
};
// Lines 1 to 25, the rows of reels 1 to 5, row 0 at the bottom.
constexpr const char* kPrintedLines =
    "1 1 1 1 1, 2 2 2 2 2, 0 0 0 0 0, 2 1 0 1 2, 0 1 2 1 0, 1 2 2 2 1, 1 0 0 0 1, 2 2 1 0 0, 0 0 1 2 2, 1 2 "
    "1 0 1, 1 0 1 2 1, 2 1 1 1 2, 0 1 1 1 0, 2 1 2 1 2, 0 1 0 1 0, 1 1 2 1 1, 1 1 0 1 1, 2 2 0 2 2, 0 0 2 0 "
    "0, 2 0 0 0 2, 0 2 2 2 0, 2 2 1 2 2, 0 0 1 0 0, 1 2 1 2 1, 1 0 1 0 1";
// Symbol, then two to five of a kind; the jackpot symbol's five pay as the wild's with a wild among them.
constexpr const char* kPrintedPays =
    "1 2 20 60 200, 4 2 20 60 200, 5 1 16 48 160, 6 0 12 36 120, 7 0 10 30 100, 8 0 8 24 80, "
    "9 0 6 18 60, 10 0 4 12 40, 11 0 3 9 30, 12 0 2 6 20, 13 0 1 3 10, 2 0 0 0 0, 3 0 0 0 0";

TEST(HalloweenRules, TheStripsLinesAndPaysAreThoseOfTheTables) {
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_THAT(kStrips[reel], testing::ElementsAreArray(test::printedNumbers(kPrintedStrips[reel])))
            << reel;
        EXPECT_THAT(kFreeSpinStrips[reel],
                    testing::ElementsAreArray(test::printedNumbers(kPrintedFreeSpinStrips[reel])))
            << reel;
        EXPECT_THAT(kSampleStrips[reel],
                    testing::ElementsAreArray(test::printedNumbers(kPrintedSampleStrips[reel])))
            << reel;
    }
    const std::vector<int> rows = test::printedNumbers(kPrintedLines);
    ASSERT_EQ(rows.size(), kLines.size() * 5);
    for (std::size_t line = 0; line < kLines.size(); ++line) {
        for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(kLines[line][reel], rows[line * 5 + reel]) << line + 1;
    }
    const std::vector<int> pays = test::printedNumbers(kPrintedPays);
    for (std::size_t k = 0; k < pays.size(); k += 5) {
        const int symbol = pays[k];
        for (int count = 2; count <= 5; ++count) {
            const slot::PayLine line{symbol, symbol, symbol, symbol, symbol == Jackpot ? Wild : symbol};
            EXPECT_EQ(slot::priceRun({symbol, count}, line, kLineRules, kPays), pays[k + count - 1])
                << symbol << " x" << count;
        }
    }
}

TEST(HalloweenRules, LinesPayTheBetterReadingAndWildsBeforeJackpotSymbolsPayAsWilds) {
    const std::pair<slot::PayLine, Money> cases[]{
        {{Wild, Jackpot, Jackpot, Jackpot, Jackpot}, 200},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0},
        {{Jackpot, Wild, Jackpot, Jackpot, Jackpot}, 200},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Candy}, 60},
        {{Jackpot, Jackpot, Ghost, Candy, Candy}, 2},
        {{Wild, Wild, Wild, Wild, Candy}, 60},
        {{Wild, Wild, Wild, Wild, TrickOrTreat}, 60},
        {{Wild, Wild, Bat, Bat, Bat}, 30},
        {{Wild, Happy, Happy, Happy, Happy}, 160},
        {{Wild, Wild, Scatter, Happy, Happy}, 2},
        {{Happy, Happy, Scatter, Happy, Happy}, 1},
        {{Scatter, Wild, Wild, Wild, Wild}, 0},
        {{Dracula, Dracula, Dracula, Mummy, Bat}, 12},
        {{Dracula, Dracula, Bat, Mummy, Bat}, 0},
        {{Dracula, Wild, Wild, Mummy, Bat}, 12},
        {{TrickOrTreat, TrickOrTreat, TrickOrTreat, Candy, Bat}, 0},
    };
    for (const auto& [line, pay] : cases) EXPECT_EQ(payOf(line), pay) << testing::PrintToString(line);
    EXPECT_TRUE(slot::isJackpotLine(std::array{1, 1, 1, 1, 1}, false));
    // A scatter starts no run, so the wilds behind it don't carry the line over all five reels: it is not
    // shown as won, as five jackpot symbols that pay nothing on their line are.
    const slot::Window window = slot::Window::fromRows({
        {Candy, Dracula, Ghost, Frank, Bat},
        {Scatter, Wild, Wild, Wild, Wild},
        {Spider, Mummy, Bat, Skeleton, Ghost},
    });
    EXPECT_TRUE(slot::evaluateLines(window, kLines.first(1), kLineRules, kPays).empty());
}

TEST(HalloweenRules, TheTrickOrTreatSymbolLandsOnlyOnOddBaseSpinsAndNeverInARespin) {
    const auto holds = [](const slot::Strips& strips, int symbol) {
        int count = 0;
        for (int reel = 0; reel < strips.reels(); ++reel) count += std::ranges::count(strips[reel], symbol);
        return count;
    };
    EXPECT_EQ(holds(spinStrips(false, false, 1), TrickOrTreat), 1);
    EXPECT_EQ(holds(spinStrips(false, false, 2), TrickOrTreat), 0);
    EXPECT_EQ(holds(spinStrips(false, false, 2), Candy), holds(spinStrips(false, false, 1), Candy) + 1);
    EXPECT_EQ(holds(spinStrips(true, false, 2), TrickOrTreat), 1);
    EXPECT_EQ(holds(spinStrips(true, false, 2), Scatter), 0);
    for (const bool freeSpin : {false, true}) {
        const slot::Strips respin = spinStrips(freeSpin, true, 1);
        EXPECT_EQ(holds(respin, TrickOrTreat) + holds(respin, Scatter), 0);
    }
    EXPECT_EQ(holds(slot::Strips(kStrips), Scatter), 7);
}

TEST(HalloweenRules, EachOutcomeFixesItsOwnCells) {
    const slot::Window window = slot::Window::fromRows({
        {Happy, Dracula, Wild, Spider, TrickOrTreat},
        {Candy, Mummy, Jackpot, Bat, Frank},
        {Ghost, Skeleton, Scatter, Jackpot, Jackpot},
    });
    const auto cellsOf = [&](Outcome outcome) {
        std::vector<slot::Cell> cells;
        for (const auto& [cell, symbol] : trickCells(window, outcome)) {
            EXPECT_EQ(symbol, outcome == Outcome::Wild ? Wild : Happy);
            cells.push_back(cell);
        }
        return cells;
    };
    using C = slot::Cell;
    EXPECT_THAT(cellsOf(Outcome::Treat),
                testing::ElementsAre(C{0, 0}, C{0, 1}, C{0, 2}, C{3, 1}, C{3, 2}, C{4, 2}));
    EXPECT_THAT(cellsOf(Outcome::Trick),
                testing::ElementsAre(C{0, 2}, C{1, 0}, C{1, 1}, C{1, 2}, C{4, 1}, C{4, 2}));
    EXPECT_THAT(cellsOf(Outcome::Wild), testing::ElementsAre(C{0, 2}, C{2, 2}, C{4, 2}));
    const slot::Window bare = slot::Window::fromRows({
        {Dracula, Dracula, Candy, Spider, TrickOrTreat},
        {Candy, Mummy, Jackpot, Bat, Frank},
        {Ghost, Skeleton, Scatter, Jackpot, Jackpot},
    });
    EXPECT_THAT(trickCells(bare, Outcome::Wild), testing::ElementsAre(std::pair(C{4, 2}, int{Wild})));
}

// A big win on the lines, with no feature to follow.
bool isPlainBigWin(const slot::Window& window) {
    return window.count({Scatter, TrickOrTreat}) == 0 && !slot::hasJackpotLine(window, kLines, false) &&
           slot::evaluateLines(window, kLines, kLineRules, kPays).total() >= 12 * 25;
}

// A win under a big win's, with no feature to follow.
bool isPlainSmallWin(const slot::Window& window) {
    const Money pay = slot::evaluateLines(window, kLines, kLineRules, kPays).total();
    return window.count({Scatter, TrickOrTreat}) == 0 && !slot::hasJackpotLine(window, kLines, false) &&
           pay > 0 && pay < 12 * 25;
}

using Halloween = test::Machine<CHalloween, title>;

// The frame at which each effect first started while it stands.
class EffectsHeard {
public:
    EffectsHeard() {
        engine::Audio::instance().setListener([this](std::string_view path) {
            m_at.try_emplace(std::string(path.substr(path.rfind('/') + 1)),
                             engine::Director::instance().frameCount());
        });
    }
    ~EffectsHeard() { engine::Audio::instance().setListener({}); }
    EffectsHeard(const EffectsHeard&) = delete;
    EffectsHeard& operator=(const EffectsHeard&) = delete;

    bool heard(std::string_view file) const { return m_at.contains(file); }
    std::uint64_t at(std::string_view file) const { return m_at.find(file)->second; }

private:
    std::map<std::string, std::uint64_t, std::less<>> m_at;
};

// The title starts free spins from three scatters; the steering's own test keeps the base's four, so it
// neither forces nor skips them.
// Its bet buttons take the steps of 1, 3, 10, 25 and 50 only in a room of 20,000, not in every top room.
TEST_F(Halloween, ItsBetButtonsStepByTheRoomsBaseBet) {
    const auto press = [&](Money baseBet, int button) {
        machine().m_RoomBaseBet = baseBet;
        machine().m_BetLevel = slot::kTopBetLevel;
        const auto item = engine::Node::create();
        item->setTag(button);
        machine().setBetBtn(item.get());
        return machine().m_LineBet;
    };
    EXPECT_EQ(press(20'000, 2), 200'000);
    EXPECT_EQ(press(24'000, 2), 72'000);
}

// The bar's three texts read black on the console's light plates, in the bet list's size.
TEST_F(Halloween, TheBetTextsReadInTheirOwnColours) {
    for (const CVMText* text : {machine().m_JackpotText, machine().m_LineBetText, machine().m_TotalBetText}) {
        EXPECT_EQ(text->label()->fontSize(), 23);
        EXPECT_EQ(text->label()->color(), engine::kBlack);
    }
    EXPECT_EQ(machine().m_BetListStyle.fontSize, 23);
    screenshot("halloween-console");
}

// One reading of a line, led by its symbol, in line bets; the pay table asks with the symbol alone.
TEST_F(Halloween, GetPayOutPricesOneReadingOfALine) {
    const struct {
        std::array<int, 5> line;
        int count;
        Money pays;
    } cases[]{
        {{Wild, Jackpot, Jackpot, Jackpot, Jackpot}, 5, 200},
        {{Jackpot, Jackpot, Wild, Jackpot, Jackpot}, 5, 200},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 5, 0},
        {{Jackpot, 0, 0, 0, 0}, 5, 0},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Candy}, 4, 60},
        {{Happy, Happy, Candy, Candy, Candy}, 2, 1},
        {{Dracula, Dracula, Candy, Candy, Candy}, 2, 0},
        {{Dracula, Dracula, Dracula, Candy, Candy}, 3, 12},
    };
    const Money bet = machine().m_LineBet;
    for (const auto& c : cases) EXPECT_EQ(machine().getPayOut(c.line, c.count), c.pays * bet) << c.line[0];
}

// A won line runs through the centre of its row on each reel, from 84 to 877 across, drawn over the symbols
// and the scatters' greetings above the reels.
TEST_F(Halloween, WonLinesRunThroughTheirRowsCentresOverTheReels) {
    const std::vector<int> rows = test::printedNumbers(kPrintedLines);
    constexpr float kX[]{84, 165, 325, 485, 645, 805, 877};
    constexpr float kRowY[]{165, 320, 475};
    const CDrawWinLine& drawer = *machine().m_WinLineDrawer;
    for (int line = 0; line < 25; ++line) {
        const slot::LinePath& path = drawer.path(line);
        for (int point = 0; point < std::ssize(path); ++point) {
            const int reel = std::clamp(point - 1, 0, 4);
            EXPECT_EQ(path[point], (engine::Vec2{kX[point], kRowY[rows[line * 5 + reel]]}))
                << "line " << line + 1 << " point " << point;
        }
    }
    EXPECT_EQ(drawer.m_LineWidth, 3);
    EXPECT_EQ(drawer.zOrder(), 5);
    EXPECT_GT(drawer.zOrder(), machine().m_IconLayer2->zOrder());
    machine().m_WinLines = {0, 3, 10};
    machine().showWinBettingLine();
    screenshot("halloween-won-lines");
}

// Numbers 1 to 13 stand left of the reels, 14 to 25 right of them, each picture on its lower left corner at
// (52, -1), or at (870, 0) on the right, hidden until its line is shown.
TEST_F(Halloween, TheLineNumbersStandOnTheirLowerLeftCorners) {
    const auto& numbers = machine().m_LineNumbers;
    ASSERT_EQ(std::ssize(numbers), 25);
    for (int number = 1; number <= 25; ++number) {
        const engine::Sprite& picture = *numbers[number - 1];
        const engine::Vec2 corner = number <= 13 ? engine::Vec2{52, -1} : engine::Vec2{870, 0};
        EXPECT_EQ(picture.worldBoundingBox().origin(), corner) << number;
        EXPECT_FALSE(picture.isVisible()) << number;
        EXPECT_EQ(picture.zOrder(), 5) << number;
    }
}

TEST_F(Halloween, AnOpenBetListStaysOpenWhenTheTournamentPanelSlidesIn) {
    machine().OnClickBet();
    ASSERT_TRUE(machine().m_BetList->isVisible());
    machine().showSpinathonPopover();
    EXPECT_TRUE(machine().m_BetList->isVisible());
}

TEST_F(Halloween, ThreeScattersGiveTenFreeSpinsWhichTheSteeringDoesNotCount) {
    EXPECT_EQ(machine().m_FreeSpinScatter, 4);
    EXPECT_FALSE(machine().CheckIfFreeSpin(kThreeScatters));
    forceStops(kTwoScatters);
    spin();
    EXPECT_EQ(featureCount("free_spins_start"), 0);

    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinLeft == 10; });
    EXPECT_EQ(traces.back().window.count(Scatter), 3);
    wait(3.1f);
    screenshot("halloween-intro");
    playUntil([&] { return traces.size() == 4; });
    screenshot("halloween-free-spin");
    playUntil([&] { return !machine().m_FreeSpinMode; });
    screenshot("halloween-outro");
    const std::vector<Money> withTheBoard = amountsShown();
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("free_spins_start"), 1);
    EXPECT_EQ(account().bet, 2 * machine().TotalBet());
    int freeSpins = 0;
    Money won = 0;
    for (const slot::SpinTrace& trace : traces) {
        won += trace.lineWin;
        if (trace.mode == "free_spins") ++freeSpins;
    }
    EXPECT_EQ(freeSpins, 10);
    EXPECT_EQ(account().won, won);
    EXPECT_THAT(withTheBoard, testing::Contains(won - traces[0].lineWin - traces[1].lineWin))
        << "the congratulation shows what the free spins paid";
    EXPECT_EQ(machine().m_Window, slot::Strips(kSampleStrips).window({}, 3));
}

// The counter's panel reads "LEFT" beside 1 and beside 10 or more, where two digits take the room of its
// longer caption, and "FREE SPINS" beside any other count.
TEST_F(Halloween, TheFreeSpinCounterTakesItsSecondCaptionForOneAndForTenOrMore) {
    forceStops(kThreeScatters);
    startSpin();
    std::map<int, std::string> captions;
    playUntil([&] {
        if (machine().m_FreeSpinMode && machine().m_FreeSpinPanel->isVisible())
            captions[machine().m_FreeSpinPanel->m_FreeSpinCount] =
                machine().m_FreeSpinPanel->m_Caption->texture()->path();
        return !machine().m_FreeSpinMode && captions.contains(0);
    });
    ASSERT_EQ(captions.size(), 11u);
    for (const auto& [left, caption] : captions) {
        const bool second = left == 1 || left >= 10;
        EXPECT_THAT(caption, testing::EndsWith(second ? "/text_freespin2.png" : "/text_freespin.png"))
            << left;
    }
}

// Auto-play stands off through the free spins' intro, runs them, and is given back as the player had it as
// their end begins.
TEST_F(Halloween, FreeSpinsRunInAutoPlayAndGiveItBackAsItWas) {
    for (const bool fromAutoPlay : {true, false}) {
        const int before = featureCount("free_spins_start");
        forceStops(kThreeScatters);
        if (fromAutoPlay) {
            machine().m_IsAuto = true;
        } else {
            startSpin();
        }
        playUntil([&] {
            return featureCount("free_spins_start") > before &&
                   machine().m_HitList == machine().m_Window.find(Scatter);
        });
        EXPECT_FALSE(machine().m_IsAuto) << fromAutoPlay;
        EXPECT_FALSE(machine().m_AutoButton->isSelected()) << fromAutoPlay;
        playUntil([&] { return machine().m_FreeSpinMode && !machine().m_IsControlsLocked; });
        EXPECT_TRUE(machine().m_IsAuto) << fromAutoPlay;
        const auto board = [this] { return findNode("congratulations.png") != nullptr; };
        playUntil(board);
        EXPECT_EQ(machine().m_IsAuto, fromAutoPlay);
        playUntil([&] { return !machine().m_FreeSpinMode; });
        EXPECT_EQ(machine().m_AutoButton->isSelected(), fromAutoPlay);
        machine().m_IsAuto = false;
        playOut();
    }
}

// As free spins begin their scatters light up, raised over the other symbols as every hit is, and go on
// playing until the intro takes the reels away.
TEST_F(Halloween, TheTriggeringScattersPlayOnUntilTheIntro) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return featureCount("free_spins_start") == 1; });
    playUntil([&] { return machine().m_HitList.size() == 3; });
    wait(1.4f);
    const std::vector<slot::Cell> scatters = machine().m_Window.find(Scatter);
    ASSERT_EQ(scatters.size(), 3);
    for (const slot::Cell cell : scatters) {
        const CSlotIcon* icon = machine().IconAt(cell);
        ASSERT_NE(icon, nullptr);
        EXPECT_GT(icon->runningActionCount(), 0) << cell.reel;
        EXPECT_EQ(icon->zOrder(), CHalloween::kHitDepth) << cell.reel;
    }
    playOut();
}

// The free spins' intro and outro keep their times under a popup: the spins are counted as the scatters light
// up, and the intro and the counter stand 1.6 s after that, the intro until 4.6 s, and the free spins run
// from 6.6 s; the board gives way to the normal screen 2.5 s after it comes, and goes 0.5 s later; the normal
// music comes back 1.0 s after that.
TEST_F(Halloween, TheFreeSpinsIntroAndOutroKeepTheirTimesUnderAPopup) {
    const auto onTheCabinet = [this](int depth) {
        const auto children = machine().m_MachineLayer->children();
        return std::ranges::any_of(children, [depth](const auto& child) { return child->zOrder() == depth; });
    };
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] {
        return featureCount("free_spins_start") == 1 &&
               machine().m_HitList == machine().m_Window.find(Scatter);
    });
    // The ten spins are the player's as the scatters light up; the counter comes with the intro.
    EXPECT_TRUE(machine().m_FreeSpinMode);
    EXPECT_EQ(machine().m_FreeSpinLeft, 10);
    EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return onTheCabinet(CHalloween::kIntroDepth); }), 96);
        EXPECT_TRUE(machine().m_FreeSpinPanel->isVisible());
        const auto children = machine().m_MachineLayer->children();
        const auto intro = std::ranges::find_if(
            children, [](const auto& child) { return child->zOrder() == CHalloween::kIntroDepth; });
        ASSERT_NE(intro, children.end());
        const auto* clip = dynamic_cast<const CSlotIconCcbi2*>(intro->get());
        ASSERT_NE(clip, nullptr) << "the intro is a symbol clip of its own";
        EXPECT_EQ(clip->m_Id, 222);
        EXPECT_EQ(framesUntil([&] { return !onTheCabinet(CHalloween::kIntroDepth); }), 180);
        EXPECT_EQ(framesUntil([&] { return !machine().m_IsControlsLocked; }), 120)
            << "the free spins take over 6.6 s after the scatters light up";
        EXPECT_TRUE(machine().m_IsAuto);
    });
    // From the frame the board is made, fading in; it gives way to the normal screen 2.5 s later.
    const auto board = [this] {
        const auto children = machine().m_MachineLayer->children();
        return std::ranges::any_of(children, [](const auto& child) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            return sprite && sprite->texture() && sprite->texture()->path().ends_with("congratulations.png");
        });
    };
    const EffectsHeard heard;
    Money paid = 0;
    playUntil([&] {
        if (!board()) paid = machine().m_FreeSpinWin;
        return board();
    });
    ASSERT_GT(paid, 0);
    ASSERT_TRUE(heard.heard("Sound_bonus_end.mp3"));
    const std::uint64_t made = heard.at("Sound_bonus_end.mp3");
    const auto frame = [] { return engine::Director::instance().frameCount(); };
    playUnderAPopup([&] {
        framesUntil([&] { return !machine().m_FreeSpinMode; });
        EXPECT_EQ(frame() - made, 150u);
        EXPECT_TRUE(showsAmount(paid)) << "what the free spins paid stands on the board";
        framesUntil([&] { return !board(); });
        EXPECT_EQ(frame() - made, 180u);
        EXPECT_FALSE(showsAmount(paid)) << "and goes with it";
        framesUntil([&] { return heard.heard("Bgm.mp3"); });
        EXPECT_EQ(heard.at("Bgm.mp3") - made, 240u) << "the normal music as play comes back";
    });
    playOut();
    expectBooksAgree();
}

// The cabinet's three pictures are the bonus ones from 2.6 s after the scatters light up, while the spin
// buttons give way to the counter, until the board gives way to the normal screen.
TEST_F(Halloween, TheFreeSpinsPlayOnTheCabinetsBonusPictures) {
    const auto pictures = [this] {
        std::vector<std::string> paths;
        for (const engine::Sprite* bg : {machine().m_BgFront, machine().m_BgBack, machine().m_BgMenu})
            paths.push_back(bg->texture()->path());
        return paths;
    };
    const auto expectPictures = [&](const char* suffix) {
        const std::vector<std::string> shown = pictures();
        const char* names[]{"bg_front", "bg_back", "bg_menu"};
        for (int i = 0; i < 3; ++i)
            EXPECT_THAT(shown[i], testing::EndsWith(engine::format("halloween/%s%s.png", names[i], suffix)));
    };
    expectPictures("");
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] {
        return featureCount("free_spins_start") == 1 &&
               machine().m_HitList == machine().m_Window.find(Scatter);
    });
    const std::vector<std::string> normal = pictures();
    EXPECT_EQ(framesUntil([&] { return pictures() != normal; }), 156);
    expectPictures("_bonus");
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    EXPECT_FALSE(machine().m_AutoButton->isVisible());
    playUntil([&] { return !machine().m_FreeSpinMode; });
    expectPictures("");
    EXPECT_TRUE(machine().m_SpinButton->isVisible());
    EXPECT_TRUE(machine().m_AutoButton->isVisible());
    playOut();
}

TEST_F(Halloween, TheTrickOrTreatFixesItsCellsForAFreeRespin) {
    screenshot("halloween-rest");
    forceStops(kTrickOrTreat);
    startSpin();
    playUntil([&] { return featureCount("trick_or_treat") == 1; });
    wait(3.5f);
    screenshot("halloween-trick-or-treat");
    wait(3.6f);
    screenshot("halloween-fixed");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 2);
    ASSERT_TRUE(machine().m_Outcome);
    for (const auto& [cell, symbol] : trickCells(traces[0].window, *machine().m_Outcome))
        EXPECT_EQ(traces[1].window[cell], symbol) << cell.reel << cell.row;
    EXPECT_EQ(traces[1].window.count({Scatter, TrickOrTreat}), 0);
    EXPECT_EQ(traces[1].lineWin,
              slot::evaluateLines(traces[1].window, kLines, kLineRules, kPays).total() * machine().m_LineBet);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(account().won, traces[0].lineWin + traces[1].lineWin);
    // The respin's reels start to its own sound in place of the spin's, which the spin before it had.
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(soundFrames(finished[0], "spin.mp3"), std::vector{0});
    EXPECT_EQ(soundFrames(finished[1], "reSpin.mp3"), std::vector{0});
    EXPECT_TRUE(soundFrames(finished[1], "spin.mp3").empty());

    // The next paid spin clears them, and is an even one: no trick-or-treat can land.
    forceStops(kTrickOrTreat);
    spin();
    EXPECT_EQ(traces.back().window[4][2], Candy);
    EXPECT_EQ(featureCount("trick_or_treat"), 1);
    for (const auto& reel : machine().m_TrickGrid) {
        for (const auto& fixed : reel) EXPECT_FALSE(fixed.icon);
    }
}

// Each reel's stop sound comes with the step that readies its bounce, four steps left to its stop; three
// steps (9 frames) later it stands, a frame still and then 16 frames bouncing, so that the spin ends 17
// frames after the fifth reel's stop. A scatter is greeted as its reel settles, with five steps left past
// its stop, 8 steps after its stop sound: on the first reel always, on the third with two so far, with
// the crowd, which the fifth reel's settling silences; on the fifth with three.
TEST_F(Halloween, TheReelsSoundAsTheyStopAndTheScattersAsTheyCount) {
    const struct {
        slot::Stops stops;
        std::vector<int> greetedReels;
        int crowds;
        bool freeAtRest;  // nothing follows the result
    } cases[]{{kTwoScatters, {0, 2}, 1, true}, {kThreeScatters, {0, 2, 4}, 1, false}};
    for (const auto& [stops, greetedReels, crowds, freeAtRest] : cases) {
        std::map<std::string, int> heard;
        std::vector<std::uint64_t> stopSounds;
        engine::Audio::instance().setListener([&](std::string_view path) {
            const std::string file(path.substr(path.find_last_of('/') + 1));
            ++heard[file];
            if (file == "spin_stop.mp3") stopSounds.push_back(engine::Director::instance().frameCount());
        });
        const std::size_t before = finished.size();
        const std::size_t scored = traces.size();
        forceStops(stops);
        startSpin();
        // A greeting shows its picture over the scatter, until the score; the crowd goes quiet as the fifth
        // reel settles.
        std::vector<int> pictured;
        bool crowdHeard = false;
        std::optional<std::uint64_t> crowdQuiet;
        framesUntil([&] {
            if (machine().m_CrowdSound != CSoundBase::kNoSound) {
                crowdHeard = true;
            } else if (crowdHeard && !crowdQuiet) {
                crowdQuiet = engine::Director::instance().frameCount();
            }
            for (int reel = 0; reel < 5; ++reel) {
                const CSlotIcon* effect = machine().m_ScatterEffects[reel];
                if (!effect->isVisible() || std::ranges::find(pictured, reel) != pictured.end()) continue;
                pictured.push_back(reel);
                if (reel == 2) screenshot("halloween-scatter-greeting");
                const auto scatter = std::ranges::find(machine().m_Window[reel], Scatter);
                EXPECT_NE(scatter, machine().m_Window[reel].end()) << reel;
                EXPECT_EQ(effect->position(),
                          machine().m_Layout.cellInWindow(
                              {reel, static_cast<int>(scatter - machine().m_Window[reel].begin())}))
                    << reel;
            }
            return traces.size() > scored;
        });
        engine::Audio::instance().setListener({});
        EXPECT_EQ(heard["scatter_crowed.mp3"], crowds);
        ASSERT_EQ(stopSounds.size(), 5u);
        ASSERT_TRUE(crowdQuiet.has_value());
        EXPECT_EQ(*crowdQuiet - stopSounds.back(), 9 + 5 * 3) << "9 frames to its stand, 5 steps to settle";
        EXPECT_EQ(pictured, greetedReels);
        for (const CSlotIcon* effect : machine().m_ScatterEffects) EXPECT_FALSE(effect->isVisible());
        playOut();
        const slot::SpinTrace& spin = finished.at(before);
        const std::vector<int> stopped = soundFrames(spin, "spin_stop.mp3");
        const std::vector<int> greeted = soundFrames(spin, "scatter.mp3");
        ASSERT_EQ(stopped.size(), 5u);
        ASSERT_EQ(greeted.size(), greetedReels.size());
        for (int reel = 0; reel < 5; ++reel) {
            const int rest = spin.at.reels[reel].value();
            EXPECT_EQ(rest - stopped[reel], 9 + 17) << reel;
        }
        for (std::size_t k = 0; k < greetedReels.size(); ++k)
            EXPECT_EQ(greeted[k] - stopped[greetedReels[k]], 8 * 3) << k;
        if (freeAtRest) {
            EXPECT_EQ(spin.at.free.value() - spin.at.reels.back().value(), 1) << "its wait of nothing over";
        }
    }
}

// A big win's popup opens a second after the score, and the balance shows the win 1.5 s after that.
TEST_F(Halloween, ABigWinsPopupOpensASecondAfterTheScore) {
    forceWhere(isPlainBigWin, 3);
    startSpin();
    expectBigWinCreditedUnderItsPopup(60, 90, 60);
}

// On the last free spin, with their end to follow, the balance still waits its 1.5 s into the popup.
TEST_F(Halloween, ABigWinOnTheLastFreeSpinIsCreditedOnItsPopupsTime) {
    forceStops(kThreeScatters);
    for (int spin = 1; spin < 10; ++spin) forceWhere(isPlainSmallWin, 3);
    forceWhere(isPlainBigWin, 3);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    const std::size_t traced = traces.size();
    playUntil([&] { return traces.size() > traced; });
    EXPECT_NEAR(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }), 60, 2);
    EXPECT_NEAR(framesUntil([this] { return isCredited(); }), 90, 2);
    playOut();
    expectBooksAgree();
}

// The second from the score to a big win's or a jackpot's popup goes on under another popup.
TEST_F(Halloween, TheSecondBeforeABigWinOrAJackpotGoesOnUnderAPopup) {
    const struct {
        std::function<void()> force;
        PopupKind kind;
    } cases[]{{[&] { forceWhere(isPlainBigWin, 3); }, PopupKind::BigWin},
              {[&] {
                   forceStops({1, 1, 1, 1, 1});
               },
               PopupKind::JackPot}};
    for (const auto& [force, kind] : cases) {
        force();
        const std::size_t scored = traces.size();
        startSpin();
        framesUntil([&] { return traces.size() > scored; });
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        EXPECT_NEAR(framesUntil([&] { return ui::popupManager().IsExistPopup(kind); }), 60, 2)
            << static_cast<int>(kind);
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
}

// A spin that wins the jackpot shows its line win in the balance 0.7 s after the score, as any win does, and
// the jackpot itself as its popup opens.
TEST_F(Halloween, AJackpotSpinsLineWinReachesTheBalanceOnAPlainWinsTime) {
    forceStops({1, 1, 1, 1, 1});
    finished.clear();
    startSpin();
    playUntil([&] { return !finished.empty(); });
    ASSERT_EQ(featureCount("jackpot"), 1);
    ASSERT_GT(finished[0].lineWin, 0);
    const slot::SpinTimeline& at = finished[0].at;
    EXPECT_EQ(at.credited.value() - at.shown.value(), 42);
    playOut();
    expectBooksAgree();
}

// The spin's end is asked for four seconds after the score and then every second until the popup has closed:
// the machine is free at the first whole second after the close, not at once.
TEST_F(Halloween, ABigWinsSpinEndsAtTheFirstAskingAfterItsPopupCloses) {
    for (const auto& [held, freeAfter] : {std::pair{5.0f, 60}, {5.5f, 30}}) {
        forceWhere(isPlainBigWin, 3);
        startSpin();
        // Less the few frames that the close takes.
        EXPECT_NEAR(framesFreeAfterPopupHeld(held), freeAfter - 2, 3) << held;
    }
}

// The winning symbols stand over the others, a winning wild over them all.
TEST_F(Halloween, AWinsSymbolsStandOverTheOthersAndItsWildsOverThemAll) {
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, kPays);
            const bool wildWins = std::ranges::any_of(wins, [&](const slot::LineWin& win) {
                for (int reel = 0; reel < win.count; ++reel) {
                    if (win.pay > 0 && window[reel][kLines[win.line][reel]] == Wild) return true;
                }
                return false;
            });
            return window.count({Scatter, TrickOrTreat}) == 0 &&
                   !slot::hasJackpotLine(window, kLines, false) && wins.total() > 0 &&
                   wins.total() < 12 * 25 && wildWins;
        },
        3);
    startSpin();
    playUntil([&] { return !machine().m_HitList.empty(); });
    int wildHits = 0;
    for (int reel = 0; reel < machine().m_Window.reels(); ++reel) {
        for (int row = 0; row < machine().m_Window.rows(); ++row) {
            const slot::Cell cell{reel, row};
            const CSlotIcon* icon = machine().IconAt(cell);
            ASSERT_NE(icon, nullptr);
            const bool hit = machine().IsHit(cell);
            const bool wild = machine().m_Window[cell] == Wild;
            wildHits += hit && wild;
            EXPECT_EQ(icon->zOrder(), hit ? (wild ? 20 : 10) : 0) << reel << row;
        }
    }
    EXPECT_GT(wildHits, 0);
    playOut();
}

// Without auto-play the machine takes the next spin in the frame after a loss, its wait of nothing over as a
// timer's would be, and 1.5 s after a win. In auto-play what follows the result falls due 0.5 s later, and
// the next spin starts half a second after that.
TEST_F(Halloween, AWinHoldsTheMachineWhileItShows) {
    const struct {
        bool autoPlay;
        bool wins;
        int frames;  // from the stop to the next spin's start
    } cases[]{{false, false, 1}, {false, true, 90}, {true, false, 30 + 31}, {true, true, 120 + 31}};
    for (const auto& [autoPlay, wins, frames] : cases) {
        machine().m_IsAuto = autoPlay;
        forceWhere(
            [wins](const slot::Window& window) {
                const Money pay = slot::evaluateLines(window, kLines, kLineRules, kPays).total();
                return window.count({Scatter, TrickOrTreat}) == 0 &&
                       !slot::hasJackpotLine(window, kLines, false) && (pay > 0) == wins && pay < 12 * 25;
            },
            3);
        const std::size_t before = finished.size();
        startSpin();
        playUntil([&] { return finished.size() > before; });
        const slot::SpinTimeline& at = finished.at(before).at;
        EXPECT_EQ(at.free.value() - at.reels.back().value(), frames) << autoPlay << wins;
        machine().m_IsAuto = false;
        playOut();
    }
}

// In free spins with none left and no respin due, nothing starts a spin: the free spins' end is to follow.
TEST_F(Halloween, FreeSpinsWithNoneLeftStartNoSpin) {
    machine().BeginFreeSpins(0, CHalloween::AutoPlay::AsItWas);
    ASSERT_FALSE(machine().m_IsSpecialMode);
    const Money balance = machine().Balance();
    EXPECT_FALSE(machine().RunReel());
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
    EXPECT_EQ(machine().Balance(), balance);
    machine().EndFreeSpins(CHalloween::AutoPlay::AsItWas);
}

// Neither the spin button nor the auto button takes a tap while a win holds the machine; both do after.
TEST_F(Halloween, TheSpinAndAutoButtonsRestWhileAWinHoldsTheMachine) {
    forceWhere(isPlainSmallWin, 3);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    for (const float seconds : {0.f, 1.f}) {
        wait(seconds);
        EXPECT_FALSE(machine().m_SpinButton->isEnabled()) << seconds;
        EXPECT_FALSE(machine().m_AutoButton->isEnabled()) << seconds;
    }
    playOut();
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
}

// Free of any hold the spin button stands enabled: while the reels turn, and between spins of auto-play;
// also where the button does not hurry a spin, and under the settings drop-down, which takes the auto button
// alone, a tap there spinning as anywhere.
TEST_F(Halloween, TheSpinButtonStandsEnabledWhileNothingHoldsTheMachine) {
    machine().m_CanFastSpin = false;
    forceWhere(isPlainSmallWin, 3);
    startSpin();
    wait(0.5f);
    ASSERT_TRUE(traces.empty());
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    playOut();
    machine().m_IsAuto = true;
    machine().CheckButtonStatus();
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    machine().m_IsAuto = false;
    machine().m_CanFastSpin = true;
    machine().CheckButtonStatus();
    engine::Node* option =
        machine().m_TopBar->childByTag(CTopBaseinterface::kMenuTag)->childByTag(TOPTAG_OPTION);
    tap(option);
    ASSERT_TRUE(machine().m_TopBar->getOptionButtonState());
    machine().CheckButtonStatus();
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    const int paid = machine().m_SpinsPaidFor;
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinsPaidFor, paid + 1);
    playOut();
}

// Without auto-play a feature follows the result in the next frame, or 1.5 s after a win.
TEST_F(Halloween, TheTrickOrTreatFollowsItsResultAsSoonAsTheWinHasShown) {
    forceStops(kTrickOrTreat);
    spin();
    const slot::SpinTrace& result = finished.at(0);
    const int expected = result.lineWin > 0 ? 90 : 1;
    EXPECT_EQ(soundFrames(result, "trickTreat.mp3").at(0) - result.at.reels.back().value(), expected);
}

// The wait after a result is timed from the stop and goes on under a popup that opens with the score: the
// trick-or-treat and the free spins start on their times beneath it, 1.5 s on after a win; a plain spin is
// free as the popup closes.
TEST_F(Halloween, TheWaitAfterAResultGoesOnUnderAPopup) {
    const EffectsHeard effects;
    const auto scattersShown = [&] {
        return machine().m_FreeSpinMode || machine().m_HitList == machine().m_Window.find(Scatter);
    };
    const struct {
        const char* name;
        std::function<void()> force;
        std::function<bool()> started;
    } cases[]{
        {"trick-or-treat", [&] { forceStops(kTrickOrTreat); },
         [&] { return effects.heard("trickTreat.mp3"); }},
        {"free spins", [&] { forceStops(kThreeScatters); }, scattersShown},
    };
    for (const auto& [name, force, started] : cases) {
        force();
        startSpin();
        framesUntil([&] { return !traces.empty(); });
        const int expected = traces.back().lineWin > 0 ? 90 : 0;
        playUnderAPopup([&, &started = started] { EXPECT_NEAR(framesUntil(started), expected, 1) << name; });
        playOut();
        traces.clear();
        expectBooksAgree();
    }
    forceWhere(isPlainSmallWin, 3);
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    underAPopup(3, [] {});
    EXPECT_LT(framesUntil([&] { return !room().IsBusy(); }), 3);
    playOut();
}

// A popup opened as the trick-or-treat starts holds none of its times: its cells change 3.25 s on, and are
// fixed half a second later.
TEST_F(Halloween, TheTrickOrTreatKeepsItsTimesUnderAPopup) {
    forceStops(kTrickOrTreat);
    startSpin();
    const EffectsHeard effects;
    playUntil([&] { return effects.heard("trickTreat.mp3"); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const auto fixed = [&] {
        for (const auto& reel : machine().m_TrickGrid) {
            if (std::ranges::any_of(reel, [](const auto& cell) { return cell.icon != nullptr; })) return true;
        }
        return false;
    };
    framesUntil(fixed);
    ASSERT_TRUE(effects.heard("iconFix.mp3"));
    EXPECT_EQ(effects.at("iconFix.mp3") - effects.at("trickTreat.mp3"), 195u);
    EXPECT_EQ(engine::Director::instance().frameCount() - effects.at("iconFix.mp3"), 30u);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// The free respin starts 1 s after the cells are fixed, 4.75 s after the trick-or-treat's sound: in that
// frame when nothing stands over the machine, else as the popup closes, its steps having gone on beneath it.
TEST_F(Halloween, TheRespinStartsAsTheTrickOrTreatEnds) {
    for (const bool popup : {false, true}) {
        if (machine().m_SpinCount % 2 == 1) spin();  // it lands on odd spins only
        const EffectsHeard effects;
        forceStops(kTrickOrTreat);
        startSpin();
        playUntil([&] { return effects.heard("trickTreat.mp3"); });
        const auto respun = [&] { return effects.heard("reSpin.mp3"); };
        if (!popup) {
            framesUntil(respun);
            EXPECT_EQ(effects.at("reSpin.mp3") - effects.at("trickTreat.mp3"), 285u);
        } else {
            underAPopup(5.5f, [&] { EXPECT_FALSE(respun()) << "no spin starts under a popup"; });
            const std::uint64_t closed = engine::Director::instance().frameCount();
            framesUntil(respun);
            EXPECT_EQ(effects.at("reSpin.mp3"), closed + 1);
        }
        playOut();
        expectBooksAgree();
    }
}

// The respin's spin brightens the window: beneath a popup, where it waits, the cells that were not fixed stay
// grey until it starts.
TEST_F(Halloween, TheWindowStaysGreyUntilTheRespinStarts) {
    constexpr engine::Color kGrey{100, 100, 100};
    if (machine().m_SpinCount % 2 == 1) spin();  // it lands on odd spins only
    const EffectsHeard effects;
    forceStops(kTrickOrTreat);
    startSpin();
    playUntil([&] { return effects.heard("trickTreat.mp3"); });
    const auto expectAll = [&](engine::Color color, const char* when) {
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 3; ++row) {
                if (machine().m_TrickGrid[reel][row].icon) continue;
                const CSlotIcon* icon = machine().IconAt({reel, row});
                ASSERT_TRUE(icon) << when << reel << row;
                EXPECT_EQ(icon->color(), color) << when << reel << row;
            }
        }
    };
    underAPopup(5.5f, [&] {
        ASSERT_FALSE(effects.heard("reSpin.mp3"));
        expectAll(kGrey, "beneath the popup");
    });
    framesUntil([&] { return effects.heard("reSpin.mp3"); });
    expectAll(engine::kWhite, "as the respin starts");
    playOut();
    expectBooksAgree();
}

// The outcome's picture stands over its cell twice as large, kept whole inside the window at either edge.
TEST_F(Halloween, TheTrickOrTreatsPictureStaysInsideTheWindow) {
    for (const int row : {0, 2}) {
        if (machine().m_SpinCount % 2 == 1) spin();  // it lands on odd spins only
        const slot::Strips strips = spinStrips(false, false, 1);
        slot::Stops stops{};
        while (strips.window(stops, 3)[4][row] != TrickOrTreat) ++stops[4];
        forceStops(stops);
        startSpin();
        playUntil([&] { return featureCount("trick_or_treat") > 0 && machine().m_IsSpecialMode; });
        wait(0.5f);
        std::vector<engine::Ref<engine::Node>> clips;
        for (const engine::Ref<engine::Node>& child : machine().m_IconLayer2->children())
            if (child->zOrder() == CHalloween::kClipDepth) clips.push_back(child);
        ASSERT_EQ(clips.size(), 1u) << row;
        const engine::Rect box = clips[0]->boundingBox();
        const engine::Size window = machine().m_Layout.window.size();
        EXPECT_GE(box.x, 0) << row;
        EXPECT_GE(box.y, 0) << row;
        EXPECT_LE(box.maxX(), window.width) << row;
        EXPECT_LE(box.maxY(), window.height) << row;
        if (row == 0) screenshot("halloween-trick-bottom-row");
        playOut();
    }
}

// Its outcome stays in sight until the cells it names change: the clip ends on a picture, rather than
// flashing by and leaving the dimmed reels on their own.
TEST_F(Halloween, TheTrickOrTreatsOutcomeStaysInSightUntilItsCellsChange) {
    forceStops(kTrickOrTreat);
    startSpin();
    playUntil([&] { return featureCount("trick_or_treat") > 0 && machine().m_IsSpecialMode; });
    wait(3.0f);
    const engine::Sprite* clip = nullptr;
    for (const engine::Ref<engine::Node>& child : machine().m_IconLayer2->children())
        if (child->zOrder() == CHalloween::kClipDepth)
            clip = dynamic_cast<const engine::Sprite*>(child.get());
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->isVisible());
    EXPECT_GT(solidShare(*clip), 0.2);
    screenshot("halloween-trick-outcome");
    playOut();
}

// Every outcome opens alike and then shows its own: the common opening's 21 frames, then the outcome's clip.
TEST_F(Halloween, TheTrickOrTreatOpensAlikeThenShowsItsOutcome) {
    forceStops(kTrickOrTreat);
    startSpin();
    playUntil([&] { return featureCount("trick_or_treat") > 0 && machine().m_IsSpecialMode; });
    const auto shownFrame = [&] {
        for (const engine::Ref<engine::Node>& child : machine().m_IconLayer2->children()) {
            const auto* clip = dynamic_cast<const engine::Sprite*>(child.get());
            if (clip && child->zOrder() == CHalloween::kClipDepth && clip->frame())
                return clip->frame()->name();
        }
        return std::string();
    };
    wait(0.5f);
    screenshot("halloween-trick-opening");
    EXPECT_THAT(shownFrame(), testing::StartsWith("icon_halloween_extra_"));
    EXPECT_THAT(shownFrame(),
                testing::Not(testing::AnyOf(testing::HasSubstr("treat_"), testing::HasSubstr("trick_"),
                                            testing::HasSubstr("wild_"))));
    wait(2.0f);
    ASSERT_TRUE(machine().m_Outcome);
    const char* own = *machine().m_Outcome == Outcome::Treat   ? "icon_halloween_extra_treat_"
                      : *machine().m_Outcome == Outcome::Trick ? "icon_halloween_extra_trick_"
                                                               : "icon_halloween_extra_wild_";
    EXPECT_THAT(shownFrame(), testing::StartsWith(own));
    // As the cells change, the clip goes with its sheets.
    wait(1.0f);
    EXPECT_EQ(shownFrame(), "");
    for (const char* sheet : {"icon_halloween_extra", "icon_halloween_extra_treat",
                              "icon_halloween_extra_trick", "icon_halloween_extra_wild"})
        EXPECT_FALSE(
            engine::SpriteFrameCache::instance().hasSheet(machine().m_Folder + "/" + sheet + ".plist"))
            << sheet;
    playOut();
}

// A changing cell flashes with the change animation; then a fixed happy face is its animation file, a fixed
// wild the wild's own frames, and each carries the fixed mark, 8 points in from its corner.
TEST_F(Halloween, TheTrickOrTreatsFlashesAndFixedSymbolsAreTheirOwnPictures) {
    constexpr int kChange = 10001;
    std::set<int> seen;
    for (int round = 0; round < 12 && seen.size() < 2; ++round) {
        if (machine().m_SpinCount % 2 == 1) spin();  // it lands on odd spins only
        const EffectsHeard effects;
        forceStops(kTrickOrTreat);
        startSpin();
        playUntil([&] { return effects.heard("iconFix.mp3"); });
        int flashes = 0;
        for (const engine::Ref<engine::Node>& child : machine().m_IconLayer2->children()) {
            const auto* flash = dynamic_cast<const CSlotIconCcbi2*>(child.get());
            if (!flash || flash->m_Id != kChange) continue;
            ++flashes;
            const auto* animation = flash->childByTag<engine::Animation>(CSlotIconCcbi::kAnimationTag);
            ASSERT_NE(animation, nullptr);
            EXPECT_TRUE(animation->isPlaying());
        }
        EXPECT_GT(flashes, 0);
        if (round == 0) {
            wait(0.2f);
            screenshot("halloween-trick-change");
        }
        wait(round == 0 ? 0.4f : 0.6f);
        for (const auto& reel : machine().m_TrickGrid) {
            for (const CHalloween::Fixed& fixed : reel) {
                if (!fixed.icon) continue;
                seen.insert(fixed.symbol);
                if (fixed.symbol == Happy) {
                    EXPECT_NE(dynamic_cast<const CSlotIconCcbi2*>(fixed.icon), nullptr);
                } else {
                    EXPECT_EQ(dynamic_cast<const CSlotIconCcbi*>(fixed.icon), nullptr);
                    ASSERT_TRUE(fixed.icon->frame());
                    EXPECT_THAT(fixed.icon->frame()->name(), testing::StartsWith("icon_halloween_wild_0"));
                }
                const CSlotIconCcbi2* mark = nullptr;
                for (const engine::Ref<engine::Node>& child : fixed.icon->children()) {
                    if (const auto* icon = dynamic_cast<const CSlotIconCcbi2*>(child.get())) mark = icon;
                }
                ASSERT_NE(mark, nullptr);
                EXPECT_EQ(mark->m_Id, fixed.symbol);
                EXPECT_EQ(mark->position(), (engine::Vec2{8, 8}));
            }
        }
        playOut();
    }
    EXPECT_EQ(seen, (std::set<int>{Wild, Happy}));
}

// A second tap while the reels run hurries a paid spin to its stops; the free respin that follows takes none.
TEST_F(Halloween, ASecondTapHurriesAPaidSpinButNotItsRespin) {
    forceStops(kTrickOrTreat);
    startSpin();
    tap(machine().m_SpinButton);
    EXPECT_TRUE(machine().m_IsFastSpin);
    playUntil([&] { return machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
    tap(machine().m_SpinButton);
    EXPECT_FALSE(machine().m_IsFastSpin);
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(traces[0].window[4][2], TrickOrTreat);
    EXPECT_EQ(room().m_SpinsPaidFor, 1);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(account().won, traces[0].lineWin + traces[1].lineWin);
}

// Free-spin stops with a wild on the second reel alone and no win, and then stops without a wild that the
// fixed wild makes win.
std::pair<slot::Stops, slot::Stops> lanternStops() {
    const slot::Strips strips(kFreeSpinStrips);
    const auto win = [](const slot::Window& window) {
        return slot::evaluateLines(window, kLines, kLineRules, kPays).total();
    };
    std::optional<slot::Stops> first;
    for (int a = 0; a < kStripLength && !first; ++a) {
        for (int b = 0; b < kStripLength && !first; ++b) {
            const slot::Window landed = strips.window({a, 23, b, 0, 0}, 3);
            if (landed.count(Wild) == 1 && landed.count(TrickOrTreat) == 0 && win(landed) == 0)
                first = slot::Stops{a, 23, b, 0, 0};
        }
    }
    const slot::Cell cell = strips.window(first.value(), 3).find(Wild).front();
    for (int a = 0; a < kStripLength; ++a) {
        for (int b = 0; b < kStripLength; ++b) {
            const slot::Stops second{a, 0, b, 3, 3};
            slot::Window next = strips.window(second, 3);
            if (next.count({Wild, TrickOrTreat}) > 0 || win(next) > 0) continue;
            next[cell] = Wild;
            if (win(next) > 0) return {*first, second};
        }
    }
    throw std::logic_error("no such stops");
}

TEST_F(Halloween, AWildThatWinsNothingInFreeSpinsStaysUntilItWins) {
    const auto [first, second] = lanternStops();
    const slot::Cell cell = slot::Strips(kFreeSpinStrips).window(first, 3).find(Wild).front();
    for (const slot::Stops& stops : {kThreeScatters, first, second}) forceStops(stops);
    startSpin();
    playUntil([&] { return featureCount("jack_o_lantern") == 1; });
    wait(0.6f);
    screenshot("halloween-jack-o-lantern");
    playUntil([&] { return traces.size() == 3; });
    EXPECT_EQ(traces[2].window[cell], Wild);
    EXPECT_GT(traces[2].lineWin, 0);
    playUntil([&] { return traces.size() == 4; });
    EXPECT_FALSE(machine().m_FixedWilds[cell.reel][cell.row].icon);
    playOut();
    expectBooksAgree();
}

// Free spins run with auto-play on: a jack-o'-lantern lights half a second after its spin's stop.
TEST_F(Halloween, AJackOLanternWaitsAutoPlaysHalfSecondAfterTheStop) {
    const auto [first, second] = lanternStops();
    for (const slot::Stops& stops : {kThreeScatters, first}) forceStops(stops);
    startSpin();
    playUntil([&] { return featureCount("jack_o_lantern") == 1; });
    playUntil([&] { return finished.size() == 2; });
    const slot::SpinTrace& spin = finished.at(1);
    ASSERT_EQ(spin.mode, "free_spins");
    EXPECT_EQ(soundFrames(spin, "wildFix.mp3").at(0) - spin.at.reels.back().value(), 30);
    playOut();
}

// Free-spin stops that win, on a line that holds a symbol with an animation of frames (1, 4 or 6 to 9), and
// bring a wild that takes part in no win; with the cell of that symbol.
std::pair<slot::Stops, slot::Cell> winningLanternStops() {
    const slot::Strips strips(kFreeSpinStrips);
    for (int a = 0; a < kStripLength; ++a) {
        for (int b = 0; b < kStripLength; ++b) {
            const slot::Stops stops{a, 23, b, 0, 0};
            const slot::Window landed = strips.window(stops, 3);
            const slot::LineWins wins = slot::evaluateLines(landed, kLines, kLineRules, kPays);
            if (landed.count(TrickOrTreat) > 0 || wins.total() == 0 || wins.total() >= 12 * 25) continue;
            const auto won = [&](slot::Cell cell) {
                return std::ranges::any_of(wins, [&](const slot::LineWin& win) {
                    return cell.reel < win.count && kLines[win.line][cell.reel] == cell.row;
                });
            };
            if (std::ranges::none_of(landed.find(Wild), [&](slot::Cell cell) { return !won(cell); }))
                continue;
            for (const slot::Cell cell : landed.find({Jackpot, Wild, Dracula, Frank, Mummy, Skeleton})) {
                if (won(cell)) return {stops, cell};
            }
        }
    }
    throw std::logic_error("no such stops");
}

// A free spin's cycle ends as what follows it falls due, or as a jack-o'-lantern lights, and auto-play's own
// half second runs again from then. A losing spin's follow-up falls due 0.5 s after its stop, and the next
// may start 0.5 s on; a winning one lights its lantern 0.5 s and 1.5 s after the stop, and its cycle ends
// again as the lantern's 1.2 s are over, the next starting half a second after that.
TEST_F(Halloween, AutoPlaysDelayRunsAgainAsAFreeSpinsCycleEnds) {
    const struct {
        const char* name;
        slot::Stops stops;
        const char* from;  // the sound it counts from, or the stop
        int frames;
    } cases[]{
        {"losing", lanternStops().second, nullptr, 30 + 31},
        {"a winning jack-o'-lantern", winningLanternStops().first, "wildFix.mp3", 72 + 31},
    };
    for (const auto& [name, landing, from, frames] : cases) {
        const std::size_t before = finished.size();
        for (const slot::Stops& stops : {kThreeScatters, landing}) forceStops(stops);
        startSpin();
        playUntil([&] { return finished.size() == before + 2; });
        const slot::SpinTrace& spin = finished.at(before + 1);
        ASSERT_EQ(spin.mode, "free_spins") << name;
        const int since = from ? soundFrames(spin, from).at(0) : spin.at.reels.back().value();
        EXPECT_EQ(spin.at.free.value() - since, frames) << name;
        playOut();
    }
}

// The reels dim as the jack-o'-lanterns light, and only the ghost and the candy stop: the winning symbols
// play on beneath the grey.
TEST_F(Halloween, AJackOLanternLeavesTheWinningSymbolsPlaying) {
    const auto [lit, winning] = winningLanternStops();
    for (const slot::Stops& stops : {kThreeScatters, lit}) forceStops(stops);
    startSpin();
    const EffectsHeard effects;
    playUntil([&] { return effects.heard("wildFix.mp3"); });
    const CSlotIcon* icon = machine().IconAt(winning);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->color(), (engine::Color{100, 100, 100}));
    EXPECT_GT(icon->runningActionCount(), 0);
    playOut();
}

// A jack-o'-lantern that wins steps aside as the win shows, also in a spin that wins the jackpot, whose popup
// is still a second off.
TEST_F(Halloween, AJackOLanternThatWinsStepsAsideAsTheWinShows) {
    const slot::Strips strips(kFreeSpinStrips);
    // A wild alone at the top of reel 2, winning nothing; then jackpot symbols along the middle row, with the
    // jack-o'-lantern on line 6 behind the first reel's jackpot symbol.
    std::optional<slot::Stops> lit;
    for (int a = 0; a < kStripLength && !lit; ++a) {
        for (int b = 0; b < kStripLength && !lit; ++b) {
            const slot::Stops stops{a, 21, b, 0, 0};
            const slot::Window landed = strips.window(stops, 3);
            if (landed.count(Wild) == 1 && landed.count(TrickOrTreat) == 0 &&
                slot::evaluateLines(landed, kLines, kLineRules, kPays).total() == 0)
                lit = stops;
        }
    }
    ASSERT_TRUE(lit);
    const slot::Cell lantern{1, 2};
    for (const slot::Stops& stops : {kThreeScatters, *lit, slot::Stops{1, 1, 1, 1, 1}}) forceStops(stops);
    startSpin();
    playUntil([&] { return featureCount("jack_o_lantern") == 1; });
    const std::size_t scored = traces.size();
    playUntil([&] { return traces.size() > scored; });
    ASSERT_TRUE(machine().m_IsJackpotWin);
    ASSERT_TRUE(machine().IsHit(lantern));
    const CSlotIcon* fixed = machine().m_FixedWilds[lantern.reel][lantern.row].icon;
    EXPECT_TRUE(!fixed || !fixed->isVisible());
    playOut();
    expectBooksAgree();
}

// The jack-o'-lantern's 1.2 s go on under a popup: one that stands longer leaves the spin free at its close.
TEST_F(Halloween, AJackOLanternKeepsItsTimeUnderAPopup) {
    const auto [first, second] = lanternStops();
    for (const slot::Stops& stops : {kThreeScatters, first}) forceStops(stops);
    startSpin();
    {
        const EffectsHeard effects;
        playUntil([&] { return effects.heard("wildFix.mp3"); });
    }
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    wait(1.5f);
    ui::popupManager().RemoveAllPopup();
    EXPECT_LT(framesUntil([&] { return !room().IsBusy(); }), 10);
    playOut();
    expectBooksAgree();
}

// A trick-or-treat in the same free spin as a jack-o'-lantern starts 1.2 s after it, under a popup as well.
TEST_F(Halloween, ATrickOrTreatFollowsTheJackOLanternsOnTimeUnderAPopup) {
    const slot::Strips strips(kFreeSpinStrips);
    std::optional<slot::Stops> both;
    for (int a = 0; a < kStripLength && !both; ++a) {
        for (int b = 0; b < kStripLength && !both; ++b) {
            const slot::Stops stops{a, 23, b, 0, 8};  // the trick-or-treat at the top of reel 5
            const slot::Window landed = strips.window(stops, 3);
            if (landed.count(TrickOrTreat) == 1 &&
                slot::evaluateLines(landed, kLines, kLineRules, kPays).total() == 0)
                both = stops;
        }
    }
    ASSERT_TRUE(both);
    for (const slot::Stops& stops : {kThreeScatters, *both}) forceStops(stops);
    startSpin();
    const EffectsHeard effects;
    playUntil([&] { return effects.heard("wildFix.mp3"); });
    playUnderAPopup([&] {
        framesUntil([&] { return effects.heard("trickTreat.mp3"); });
        EXPECT_EQ(effects.at("trickTreat.mp3") - effects.at("wildFix.mp3"), 72u);
    });
    EXPECT_EQ(featureCount("trick_or_treat"), 1);
    playOut();
    expectBooksAgree();
}

// A trick-or-treat on the last free spin gives its respin, which takes no free spin, before the free spins
// end.
TEST_F(Halloween, TheLastFreeSpinsTrickOrTreatRespinsBeforeTheFreeSpinsEnd) {
    const slot::Strips strips(kFreeSpinStrips);
    std::optional<slot::Stops> trick;
    for (int a = 0; a < kStripLength && !trick; ++a) {
        for (int b = 0; b < kStripLength && !trick; ++b) {
            const slot::Stops stops{a, b, 0, 0, 8};  // the trick-or-treat at the top of reel 5
            const slot::Window landed = strips.window(stops, 3);
            if (landed.count(TrickOrTreat) == 1 && landed.count(Wild) == 0 &&
                slot::evaluateLines(landed, kLines, kLineRules, kPays).total() == 0)
                trick = stops;
        }
    }
    ASSERT_TRUE(trick);
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] {
        return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 1 && !machine().IsBusy() &&
               machine().m_SpinState == slot::SpinState::Idle;
    });
    forceStops(*trick);
    playUntil([&] {
        return !machine().m_FreeSpinMode ||
               (machine().m_IsSpecialMode && machine().m_SpinState == slot::SpinState::Spinning);
    });
    EXPECT_TRUE(machine().m_FreeSpinMode) << "the respin comes before the free spins end";
    EXPECT_EQ(machine().m_FreeSpinLeft, 0);
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(finished.back().mode, "bonus_respin");
    expectBooksAgree();
}

// What did not win greys, but only beside a win on the lines: five jackpot symbols that win nothing else
// leave the rest bright. All the reels grey while the jack-o'-lanterns light up, and a spin brightens them
// all again.
TEST_F(Halloween, ItDimsByGreyingTheSymbols) {
    constexpr engine::Color kGrey{100, 100, 100};
    constexpr engine::Color kMixed{1, 2, 3};
    // An animated symbol is drawn in its colour throughout, down to the last part of its animation.
    int parts = 0;
    const std::function<bool(const engine::Node&, engine::Color)> drawnIn = [&](const engine::Node& node,
                                                                                engine::Color color) {
        for (const engine::Ref<engine::Node>& child : node.children()) {
            if (!child->isVisible()) continue;
            ++parts;
            if (child->displayedColor().rgb() != color || !drawnIn(*child, color)) return false;
        }
        return true;
    };
    const auto looks = [&](slot::Cell cell) {
        const CSlotIcon* icon = machine().IconAt(cell);
        if (!icon) return std::pair(0, engine::Color{});
        return std::pair(static_cast<int>(icon->opacity()),
                         drawnIn(*icon, icon->color()) ? icon->color() : kMixed);
    };
    const auto expectAll = [&](const std::function<engine::Color(slot::Cell)>& color, const char* when) {
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 3; ++row)
                EXPECT_EQ(looks({reel, row}), std::pair(255, color({reel, row}))) << when << reel << row;
        }
    };
    forceWhere(isPlainSmallWin, 3);
    startSpin();
    playUntil([&] { return !machine().m_HitList.empty(); });
    expectAll([&](slot::Cell cell) { return machine().IsHit(cell) ? engine::kWhite : kGrey; }, "win");
    EXPECT_GT(parts, 0);
    playOut();
    startSpin();
    expectAll([](slot::Cell) { return engine::kWhite; }, "spin");
    playOut();
    forceWhere(
        [](const slot::Window& window) {
            return window.count({Scatter, TrickOrTreat}) == 0 &&
                   slot::hasJackpotLine(window, kLines, false) &&
                   slot::evaluateLines(window, kLines, kLineRules, kPays).total() == 0;
        },
        3);
    startSpin();
    playUntil([&] { return !machine().m_HitList.empty(); });
    EXPECT_TRUE(machine().m_IsJackpotWin);
    expectAll([](slot::Cell) { return engine::kWhite; }, "jackpot alone");
    playOut();

    const auto [first, second] = lanternStops();
    for (const slot::Stops& stops : {kThreeScatters, first, second}) forceStops(stops);
    startSpin();
    playUntil([&] { return featureCount("jack_o_lantern") == 1; });
    wait(0.6f);
    expectAll([&](slot::Cell) { return kGrey; }, "lantern");
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    playOut();
    expectBooksAgree();
}

// The animated symbols darken under a veil of their own where a symbol is faded: the animation itself keeps
// its full opacity.
TEST_F(Halloween, ItsAnimatedSymbolsFadeUnderAVeil) {
    for (const int id : {Happy, Spider, Bat, Ghost, Candy}) {
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(id);
        ASSERT_TRUE(icon) << id;
        const engine::Node* veil = nullptr;
        for (const engine::Ref<engine::Node>& child : icon->children()) {
            if (dynamic_cast<const engine::ColorLayer*>(child.get())) veil = child.get();
        }
        ASSERT_TRUE(veil) << id;
        EXPECT_FALSE(veil->isVisible()) << id;
        icon->setOpacity(128);
        EXPECT_TRUE(veil->isVisible()) << id;
        for (const engine::Ref<engine::Node>& child : icon->children()) {
            if (child.get() != veil) {
                EXPECT_EQ(child->opacity(), 255) << id;
            }
        }
    }
}

// A winning symbol is handed out by the pool playing its animation; one made new, the pool having none of it
// free, shows its still picture, plain symbols and animation files alike.
TEST_F(Halloween, AWinningSymbolMadeNewShowsItsStillPicture) {
    for (const int id : {Dracula, Candy}) {
        machine().ClearIconPool();
        CSlotIcon* made = machine().GetIconObjectByID(id, true);
        ASSERT_NE(made, nullptr) << id;
        EXPECT_FALSE(made->m_IsAnimating) << id;
        EXPECT_EQ(made->runningActionCount(), 0) << id;
        made->m_IsInUse = false;
        EXPECT_EQ(machine().GetIconObjectByID(id, true), made) << id;
        EXPECT_TRUE(made->m_IsAnimating) << id;
    }
}

// Every reel's jackpot symbol in the middle row.
TEST_F(Halloween, FiveJackpotSymbolsWinTheJackpotAndPayNothingOnTheirLine) {
    forceStops({1, 1, 1, 1, 1});
    const Money before = account().won;
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    EXPECT_NEAR(framesUntil([] { return ui::popupManager().IsExistPopup(); }), 60, 1);  // a second on
    for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(machine().m_Window[reel][1], Jackpot) << reel;
    EXPECT_TRUE(machine().m_IsJackpotWin);
    EXPECT_EQ(traces[0].lineWin,
              slot::evaluateLines(traces[0].window, kLines, kLineRules, kPays).total() * machine().m_LineBet);
    wait(1);
    screenshot("halloween-jackpot");
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_GT(account().won - before, traces[0].lineWin) << "the jackpot on top of the lines";
    expectBooksAgree();
}

TEST_F(Halloween, ThePayTablePricesEverySymbol) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], Contains("5 - JackPot"));
    EXPECT_EQ(pages[0].size(), 3u * 4);  // the jackpot and two wilds
    EXPECT_EQ(pages[3].size(), 28);      // happy faces pay from two on
    EXPECT_THAT(pages[3], Contains("5 - 32K"));
}

// Opened into a granted event of one spin: the trick-or-treat's respin in the base game is reported as an
// ordinary spin of the event, as the spin that brought it is.
class HalloweenEvent : public Halloween, protected test::EventPorts {
protected:
    void SetUp() override {
        grant(server(), title().gameType, 1'000, 1);
        open(title());
    }
};

TEST_F(HalloweenEvent, ABaseGamesRespinIsReportedAsAnOrdinarySpin) {
    forceStops(kTrickOrTreat);
    expectPlayedAsOrdinaryEventSpins(2);
}

// Between the event's spins, once nothing holds the machine, its spin button looks live among the locked
// controls; a tap on it starts nothing, the event's auto-play spinning on its own time.
TEST_F(HalloweenEvent, ItsSpinButtonLooksLiveBetweenTheEventsSpins) {
    playUntil([&] {
        return !traces.empty() && !machine().IsHolding() && machine().m_SpinState == slot::SpinState::Idle;
    });
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
    EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
    EXPECT_EQ(traces.size(), 1u);
    playOut();
    EXPECT_EQ(results.size(), 1u);
}

}  // namespace
}  // namespace halloween
