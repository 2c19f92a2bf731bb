#include <gmock/gmock.h>

#include <filesystem>

#include "engine/audio.h"
#include "engine/files.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "titles/blackhole/machine.h"
#include "ui/popup_manager.h"

namespace blackhole {
namespace {

using testing::Contains;

// Planets on the top row of the first three reels: the middle one can become the black hole.
constexpr slot::Stops kThreePlanets{13, 14, 22, 0, 0};
constexpr slot::Stops kThreeScatters{4, 0, 7, 0, 4};
constexpr slot::Stops kJackpotAcross{1, 1, 1, 1, 1};

TEST(BlackholeRules, LinesPayTheBetterReadingAndMultipliersAddUp) {
    const std::tuple<slot::PayLine, Money, int> cases[]{
        {{Mid3, PlanetX2, PlanetX3, Low1, Low2}, 3, 5},
        {{BlackHole, BlackHole, BlackHole, Mid1, Mid1}, 80, 1},
        {{PlanetX4, PlanetX4, PlanetX4, Low1, Low3}, 12, 12},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1},
        {{BlackHole, Jackpot, Jackpot, Jackpot, Jackpot}, 120, 1},
        {{Scatter, BlackHole, BlackHole, BlackHole, BlackHole}, 0, 1},
        {{Planet, Planet, Mid2, Scatter, Mid2}, 4, 1},  // x1 multiplies by nothing
        {{Planet, PlanetX2, Low1, Low1, Mid1}, 6, 2},
        {{Jackpot, Jackpot, Mid1, Mid1, Mid1}, 2, 1},
        {{Low3, Low3, Mid1, Mid1, Mid1}, 0, 1},
    };
    for (const auto& [line, pay, multiplier] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kLinePays);
        EXPECT_EQ(std::pair(run.pay, run.multiplier), std::pair(pay, multiplier))
            << testing::PrintToString(line);
    }
}

// The tables as printed, each reel's entries 0 to 59.
constexpr const char* kPrintedNormal[]{
    "1, 6, 8, 4, 10, 3, 8, 5, 7, 5, 8, 3, 9, 10, 4, 4, 5, 2, 4, 8, 6, 2, 3, 101, 5, 3, 9, 10, 101, 5, "
    "9, 10, 6, 7, 10, 6, 7, 8, 6, 7, 3, 7, 9, 4, 101, 9, 10, 101, 2, 3, 4, 2, 9, 5, 6, 7, 2, 7, 9, 10",
    "1, 9, 6, 8, 9, 10, 6, 8, 101, 4, 6, 3, 10, 7, 4, 5, 8, 101, 10, 5, 6, 4, 8, 9, 4, 5, 10, 7, 8, 3, "
    "5, 101, 8, 6, 7, 9, 7, 5, 6, 7, 9, 10, 7, 8, 10, 3, 101, 4, 9, 10, 1, 3, 4, 5, 10, 5, 6, 9, 7, 6",
    "1, 3, 4, 9, 1, 10, 101, 6, 4, 2, 4, 5, 6, 101, 3, 7, 8, 2, 9, 10, 8, 3, 5, 101, 7, 8, 3, 6, 8, 101, "
    "8, 9, 10, 8, 9, 10, 7, 8, 101, 9, 7, 2, 9, 10, 2, 3, 3, 4, 4, 5, 5, 6, 5, 2, 3, 6, 6, 7, 7, 10",
    "1, 5, 6, 10, 1, 9, 3, 6, 7, 8, 3, 6, 10, 7, 3, 5, 10, 7, 6, 7, 4, 8, 9, 5, 8, 10, 9, 4, 8, 9, "
    "6, 101, 5, 9, 101, 6, 7, 5, 6, 7, 8, 3, 4, 8, 9, 3, 5, 101, 9, 10, 3, 4, 101, 3, 5, 7, 8, 10, 4, 5",
    "1, 7, 8, 101, 9, 2, 10, 5, 8, 10, 1, 3, 4, 3, 6, 3, 4, 2, 5, 1, 6, 4, 5, 6, 8, 10, 7, 6, 4, 2, "
    "5, 7, 101, 9, 2, 7, 4, 3, 7, 3, 4, 8, 6, 1, 8, 9, 5, 101, 9, 10, 101, 9, 10, 6, 7, 9, 2, 10, 3, 5",
};
constexpr const char* kPrintedFreeSpins[]{
    "1, 10, 3, 8, 9, 6, 3, 10, 9, 5, 3, 7, 10, 8, 5, 3, 6, 7, 8, 7, 6, 8, 5, 7, 8, 9, 8, 101, 7, 3, "
    "4, 6, 7, 4, 4, 6, 3, 5, 101, 6, 7, 7, 4, 5, 10, 101, 10, 8, 7, 10, 9, 4, 101, 9, 4, 5, 3, 5, 6, 9",
    "1, 10, 6, 4, 5, 9, 4, 6, 7, 10, 8, 6, 6, 10, 8, 8, 10, 10, 9, 10, 7, 1, 3, 7, 101, 8, 3, 7, 3, 4, "
    "4, 5, 5, 101, 5, 7, 4, 101, 4, 5, 8, 9, 7, 8, 6, 6, 8, 5, 101, 6, 3, 3, 7, 3, 4, 8, 9, 3, 9, 10",
    "1, 4, 5, 6, 10, 6, 5, 9, 3, 6, 7, 3, 4, 8, 3, 6, 7, 8, 5, 10, 5, 5, 7, 8, 9, 7, 5, 7, 101, 9, "
    "8, 4, 7, 6, 3, 3, 101, 4, 6, 3, 4, 9, 1, 9, 10, 101, 4, 9, 10, 10, 7, 8, 9, 8, 5, 6, 10, 101, 3, 4",
    "1, 9, 5, 7, 1, 5, 6, 8, 9, 7, 4, 3, 6, 8, 10, 4, 6, 4, 5, 8, 5, 8, 6, 6, 7, 3, 7, 8, 10, 101, "
    "3, 9, 7, 9, 10, 7, 8, 10, 3, 4, 8, 4, 10, 6, 8, 10, 101, 3, 101, 3, 4, 101, 4, 5, 5, 8, 7, 10, 6, 7",
    "1, 10, 6, 8, 4, 1, 10, 6, 8, 3, 4, 9, 5, 4, 7, 9, 10, 6, 9, 8, 6, 1, 4, 3, 5, 5, 10, 5, 9, 101, "
    "8, 4, 5, 7, 5, 101, 7, 3, 101, 10, 6, 101, 8, 6, 5, 6, 9, 10, 3, 7, 8, 4, 6, 8, 9, 3, 7, 3, 4, 7",
};

// Position j of a reel is its printed entry (122 - j) mod 60, and a window shows positions s to s + 2 from
// the bottom row up.
std::string inPlay(const char* const (&printed)[kReels]) {
    std::string text;
    for (const char* reel : printed) {
        const std::vector<int> entries = test::printedNumbers(reel);
        for (int position = 0; position < kStripLength; ++position)
            text += std::to_string(entries.at((122 - position) % kStripLength)) + " ";
        text += "\n";
    }
    return text;
}

TEST(BlackholeRules, TheStripsPlayAsPrinted) {
    EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(kNormalStrips), kRows, inPlay(kPrintedNormal)),
                testing::IsEmpty());
    EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(kFreeSpinStrips), kRows, inPlay(kPrintedFreeSpins)),
                testing::IsEmpty());
    // The opening strips differ from the normal ones in one entry of reel 3, which three windows show.
    const std::vector<std::string> opening =
        test::unlikePrintedInPlay(slot::Strips(kStartUpStrips), kRows, inPlay(kPrintedNormal));
    EXPECT_EQ(std::ssize(opening), kRows) << testing::PrintToString(opening);
    EXPECT_EQ(kStartUpStrips[kMiddleReel][122 - 13 - kStripLength], BlackHole);
}

TEST(BlackholeRules, TheTablesAreReadAsStored) {
    EXPECT_EQ(kNormalStrips[0][0], kNormalTable[0][2]);
    EXPECT_EQ(kNormalStrips[0][2], kNormalTable[0][0]);
    EXPECT_EQ(kNormalStrips[0][3], kNormalTable[0][59]);
    const slot::Window opening = slot::Strips(kNormalStrips).window({}, kRows);
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(opening[reel][0], kNormalTable[reel][2]);
        EXPECT_EQ(opening[reel][2], kNormalTable[reel][0]);
    }
    EXPECT_EQ(slot::Strips(kNormalStrips).window({59, 58, 0, 0, 0}, kRows)[0][2], kNormalStrips[0][1]);
    EXPECT_EQ(slot::Strips(kNormalStrips).window({59, 58, 0, 0, 0}, kRows)[1][2], kNormalStrips[1][0]);
    // Reel 3's planets never stand at position 0, and the free spins' strips hold no scatter.
    EXPECT_NE(kNormalStrips[kMiddleReel][0], Planet);
    for (const auto& strip : kFreeSpinStrips) EXPECT_EQ(std::ranges::count(strip, Scatter), 0);
}

// As printed: each line's rows on reels 1 to 5 (0 at the bottom), and symbol, then five to two of a kind.
constexpr const char* kPrintedLines =
    "1 1 1 1 1, 2 2 2 2 2, 0 0 0 0 0, 2 1 0 1 2, 0 1 2 1 0, 1 2 2 2 1, 1 0 0 0 1, 2 2 1 0 0, 0 0 1 2 2, "
    "1 2 1 0 1, 1 0 1 2 1, 2 1 1 1 2, 0 1 1 1 0, 2 1 2 1 2, 0 1 0 1 0, 1 1 2 1 1, 1 1 0 1 1, 2 2 0 2 2, "
    "0 0 2 0 0, 2 0 0 0 2, 0 2 2 2 0, 2 2 1 2 2, 0 0 1 0 0, 1 2 1 2 1, 1 0 1 0 1";
constexpr const char* kPrintedPays =
    "1 120 36 12 2, 100 120 36 12 2, 104 120 36 12 2, 3 80 24 8 0, 4 40 12 4 0, 5 30 9 3 0, 6 30 9 3 0, "
    "7 20 6 2 0, 8 20 6 2 0, 9 10 3 1 0, 10 10 3 1 0, 2 0 0 0 0";

TEST(BlackholeRules, TheLinesAndPaysAreThoseOfTheTables) {
    const std::vector<int> lines = test::printedNumbers(kPrintedLines);
    ASSERT_EQ(lines.size(), 25 * 5);
    const auto& played = title().machine.lines;
    ASSERT_EQ(std::ssize(played), 25);
    for (int line = 0; line < 25; ++line)
        EXPECT_THAT(played[line], testing::ElementsAreArray(lines.data() + 5 * line, 5)) << line;
    const std::vector<int> pays = test::printedNumbers(kPrintedPays);
    for (std::size_t k = 0; k < pays.size(); k += 5) {
        for (int count = 2; count <= 5; ++count)
            EXPECT_EQ(kPays.pay(paysAs(pays[k]), count), pays[k + 6 - count]) << pays[k] << "/" << count;
    }
}

TEST(BlackholeRules, TheLowestPlanetOfTheMiddleReelBecomesTheBlackHole) {
    const auto window = [](std::initializer_list<std::initializer_list<int>> rows) {
        return slot::Window::fromRows(rows);
    };
    const slot::Window three = window({{Planet, Low1, Planet, Low1, Low1},  //
                                       {Low1, Low1, Planet, Low1, Low1},
                                       {Low1, Planet, Low1, Low1, Low1}});
    EXPECT_EQ(blackHolePosition(three, 58, 0), 59);  // row 1, beyond the strip's end
    EXPECT_EQ(blackHolePosition(three, 58, kBlackHoleChance - 1), 59);
    EXPECT_EQ(blackHolePosition(three, 58, kBlackHoleChance), std::nullopt);
    const slot::Window noneInTheMiddle = window({{Planet, Planet, Low1, Planet, Low1},  //
                                                 {Low1, Low1, Low1, Low1, Low1},
                                                 {Low1, Low1, Low1, Low1, Low1}});
    EXPECT_EQ(blackHolePosition(noneInTheMiddle, 0, 0), std::nullopt);
    const slot::Window two = window({{Planet, Low1, Planet, Low1, Low1},  //
                                     {Low1, Low1, Low1, Low1, Low1},
                                     {Low1, Low1, Low1, Low1, Low1}});
    EXPECT_EQ(blackHolePosition(two, 0, 0), std::nullopt);
}

TEST(BlackholeRules, PlanetsTakeTheirMultipliersAndTwoMoreAreSpread) {
    slot::Window window = slot::Window::fromRows({{Scatter, Low1, Planet, Low1, Planet},  //
                                                  {Planet, BlackHole, Low1, Low1, Low1},
                                                  {Low1, Low1, Low1, Low1, Low1}});
    // The draws: the three planets' values, reel by reel, then the spread ones' cells and values. The
    // spread ones skip the scatter, the black hole and a planet, and land on the first three reels only.
    std::vector<int> draws{0,          5, 2, /*scatter*/ 0, 2, /*black hole*/ 1, 1,
                           /*free*/ 0, 0, 3, /*planet*/ 2,  2,
                           /*free*/ 2, 0, 1};
    std::size_t next = 0;
    const auto planets = drawPlanets(window, true, false, [&](int limit) {
        const int value = draws.at(next++);
        EXPECT_LT(value, limit);
        return value;
    });
    EXPECT_EQ(next, draws.size());
    EXPECT_EQ(planets, (std::vector<ZUzirodedoPlanetWildInfo>{
                           {0, 1, PlanetX4, true},
                           {2, 2, Planet, true},
                           {4, 2, PlanetX2, true},
                           {0, 0, PlanetX2, false},
                           {2, 0, PlanetX3, false},
                       }));
    EXPECT_EQ(window[0][0], PlanetX2);
    EXPECT_EQ(window[2][0], PlanetX3);
    slot::Window unchanged = slot::Window::fromRows({{Planet, Low1, Low1, Low1, Low1}});
    EXPECT_TRUE(drawPlanets(unchanged, false, false, [](int) { return 0; }).empty());
    EXPECT_EQ(unchanged[0][0], Planet);
}

class Blackhole : public test::Machine<ZUzirodedo, title> {};

// A winning symbol of the result loops its sheet's frames at 0.1 s each in its cell, where the reels show its
// still picture; the rest of the window stays still, and the next spin's reels run on the still pictures.
TEST_F(Blackhole, AWinningSymbolLoopsItsFramesAtATenthOfASecond) {
    forceWhere(
        [](const slot::Window& window) {
            if (window.count(Scatter) > 0 || window.count(BlackHole) > 0) return false;
            const slot::LineWins wins = slot::evaluateLines(window, slot::kLines25, kLineRules, kLinePays);
            return std::ranges::any_of(wins, [&](const slot::LineWin& win) {
                const int id = window[0][slot::kLines25[win.line][0]];
                return win.count >= 3 && id != Jackpot && (id < Low1 || id > Low4);
            });
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_HasLastWindow && !machine().m_HitList.empty(); });
    screenshot("blackhole-result");
    int lit = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int id = machine().m_Window[reel][row];
            if (id >= Low1 && id <= Low4) continue;
            SCOPED_TRACE(testing::Message() << reel << "," << row);
            CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_NE(icon, nullptr);
            if (!machine().IsHit({reel, row})) {
                EXPECT_NE(dynamic_cast<const CSlotIconSingleSprite*>(icon), nullptr);
                continue;
            }
            ++lit;
            ASSERT_EQ(dynamic_cast<const CSlotIconSingleSprite*>(icon), nullptr);
            const engine::SpriteFrame* shown = icon->frame();
            framesUntil([&] { return icon->frame() != shown; });
            for (int change = 0; change < 2; ++change) {
                shown = icon->frame();
                EXPECT_EQ(framesUntil([&] { return icon->frame() != shown; }), engine::kFramesPerSecond / 10);
            }
        }
    }
    EXPECT_GT(lit, 0);
    playOut();
    startSpin();
    wait(0.5f);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int id = machine().m_Window[reel][row];
            if (id >= Low1 && id <= Low4) continue;
            EXPECT_NE(dynamic_cast<const CSlotIconSingleSprite*>(machine().IconAt({reel, row})), nullptr)
                << reel << "," << row;
        }
    }
    playOut();
}

// On the reels the low symbols are animation files over their still picture, and the others their still
// picture of the "SingleIcon" folder; the result plays the same low symbols and the others' sheets. No
// picture is missing.
TEST_F(Blackhole, EachSymbolIsMadeOfItsOwnKindAndFiles) {
    for (const int id : {Low1, Low2, Low3, Low4}) {
        SCOPED_TRACE(id);
        const engine::Ref<CSlotIcon> reel = machine().CreateNewIconById(id);
        EXPECT_NE(dynamic_cast<const CSlotIconCcbi2Sprite*>(reel.get()), nullptr);
        const engine::Ref<CSlotIcon> scene = machine().GetIconObjectByIDforScene(id);
        EXPECT_NE(dynamic_cast<const CSlotIconCcbi2Sprite*>(scene.get()), nullptr);
    }
    struct Case {
        int id;
        const char* still;
        const char* sheet;
    };
    constexpr Case kCases[]{{Jackpot, "icon_jackpot_01", "icon_jackpot"},
                            {Scatter, "icon_scatter_01", "icon_scatter"},
                            {Mid1, "icon_mid_01_01", "icon_mid_01"},
                            {Mid2, "icon_mid_02_01", "icon_mid_02"},
                            {Mid3, "icon_mid_03_01", "icon_mid_03"},
                            {Mid4, "icon_mid_04_01", "icon_mid_04"},
                            {BlackHole, "icon_blackholewild_01", "icon_blackholewild_change"},
                            {Planet, "icon_wild_x1_01", "icon_wild_x1"},
                            {PlanetX2, "icon_wild_x2_01", "icon_wild_x2"},
                            {PlanetX3, "icon_wild_x3_01", "icon_wild_x3"},
                            {PlanetX4, "icon_wild_x4_01", "icon_wild_x4"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.still);
        const engine::Ref<CSlotIcon> reel = machine().CreateNewIconById(c.id);
        ASSERT_NE(dynamic_cast<const CSlotIconSingleSprite*>(reel.get()), nullptr);
        ASSERT_NE(reel->texture(), nullptr);
        EXPECT_THAT(reel->texture()->path(),
                    testing::EndsWith(std::string("/SingleIcon/") + c.still + ".png"));
        const engine::Ref<CSlotIcon> scene = machine().GetIconObjectByIDforScene(c.id);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(dynamic_cast<const CSlotIconSingleSprite*>(scene.get()), nullptr);
        EXPECT_EQ(scene->frame()->name(), std::string(c.sheet) + "_01.png");
    }
    for (const std::string& missing : engine::Files::instance().missingAssets())
        EXPECT_EQ(missing.find("blackhole/"), std::string::npos) << missing;
}

TEST_F(Blackhole, OpensOnTheStartUpStripsWithTheNormalMusic) {
    screenshot("blackhole-rest");
    EXPECT_EQ(machine().m_Window, slot::Strips(kNormalStrips).window({}, kRows));
    EXPECT_EQ(machine().m_StripLength, kStripLength);
    EXPECT_EQ(machine().m_LineCount, 25);
    // The machine's sounds stand in its folder's "Sound".
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("blackhole/Sound/BGM_reel_spin.mp3"));
    EXPECT_TRUE(std::filesystem::exists(core::sound().GetBGMPath()));
}

// The jackpot reads at 22, the line bet at 24 and the total bet at 25; the bet list at 26.
TEST_F(Blackhole, TheBarTextsReadInTheirOwnSizes) {
    const std::pair<CVMText*, float> cases[]{
        {machine().m_JackpotText, 22}, {machine().m_LineBetText, 24}, {machine().m_TotalBetText, 25}};
    for (const auto& [text, size] : cases) EXPECT_EQ(text->label()->fontSize(), size);
    EXPECT_EQ(machine().m_BetListStyle.fontSize, 26);
}

// Each of the console's controls and texts at its own point: the buttons and the bet's touch area by their
// lower left corners, the texts, the bet list's first entry and the free spins' panel by their middles.
TEST_F(Blackhole, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("blackhole-bet-list");
    test::expectPlaced({
        {"line bet", test::placeOf(*machine().m_LineBetText), {125, 28}},
        {"total bet", test::placeOf(*machine().m_TotalBetText), {270, 28}},
        {"jackpot", test::placeOf(*machine().m_JackpotText), {slot::kScreen.width / 2, 55}},
        {"bet touch area", test::cornerOf(*machine().m_BetTouchArea), {65, 10}},
        {"pay table", test::cornerOf(*machine().m_PayTableButton), {370, 0}},
        {"auto", test::cornerOf(*machine().m_AutoButton), {620, 0}},
        {"spin", test::cornerOf(*machine().m_SpinButton), {755, 0}},
        {"bet list", machine().m_BetList->Item(0)->worldBoundingBox().center(), {175, 155}},
        {"free spins", test::placeOf(*machine().m_FreeSpinPanel), {753, 37}},
    });
    // Each bet's amount stands 24 below its entry's middle.
    const engine::Node* entry = machine().m_BetList->Item(0);
    const CVMText* label = test::betTextOf(*machine().m_BetList);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->position(), (entry->contentSize().center() + engine::Vec2{0, -24}));
}

TEST_F(Blackhole, TheReelsWindUpForSevenStepsBeforeTheyRun) {
    startSpin();
    EXPECT_EQ(windUpFrames(), 7 * slot::ReelMotion::kUsualFramesPerStep - 1);
    playOut();
    expectBooksAgree();
}

// A quick stop takes a step every frame, and the first reel still pulls back through the wind-up and bounces
// as it lands, as in a spin left to run.
TEST_F(Blackhole, AQuickStopStillPullsTheReelsBackAndBouncesThem) {
    const auto drawnAt = [&] {
        const CSlotIcon* icon = machine().IconAt({0, 0});
        const engine::Vec2 atRest = machine().m_Layout.cellInWindow({0, 0}) - icon->contentSize().center();
        return static_cast<int>(std::lround(atRest.y - icon->position().y));
    };
    startSpin();
    step();
    tap(machine().m_SpinButton);
    ASSERT_TRUE(machine().m_IsFastSpin);
    // Six points further back at each step, down to 36 at the last step of the wind-up.
    std::vector<int> windUp;
    for (; machine().IsWindingUp(); step()) windUp.push_back(drawnAt());
    ASSERT_GE(windUp.size(), 3u);
    for (std::size_t frame = 1; frame < windUp.size(); ++frame)
        EXPECT_EQ(windUp[frame] - windUp[frame - 1], -6);
    EXPECT_EQ(windUp.back(), -36);
    while (machine().IsReelRunning(0)) step();
    std::vector<int> landing;
    for (std::size_t frame = 0; frame <= slot::kLongBounce.size(); ++frame, step())
        landing.push_back(drawnAt());
    std::vector<int> bounce(slot::kLongBounce.begin(), slot::kLongBounce.end());
    bounce.push_back(0);
    EXPECT_EQ(landing, bounce);
    playOut();
    expectBooksAgree();
}

// The reels step from the frame calls, so a popup holds them where they are: each stop, with its sound, comes
// as much later as the popup stood, and the five stand 21 frames (seven steps) apart.
TEST_F(Blackhole, APopupHoldsTheReelsAndTheirStopSounds) {
    std::vector<int> stops;
    int frame = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("blackhole/Sound/snd_reel_stop.mp3")) stops.push_back(frame);
    });
    const auto play = [&](int frames) {
        for (int k = 0; k < frames; ++k, ++frame) step();
    };
    std::vector<int> unheld;
    for (const int held : {0, 60}) {
        stops.clear();
        frame = 0;
        startSpin();
        play(30);
        if (held > 0) underAPopup(held / 60.0f, [&] { EXPECT_TRUE(stops.empty()); });
        frame += held;
        play(150);
        ASSERT_EQ(stops.size(), 5u) << held;
        for (std::size_t reel = 1; reel < stops.size(); ++reel) EXPECT_EQ(stops[reel] - stops[reel - 1], 21);
        if (held == 0) unheld = stops;
        for (std::size_t reel = 0; reel < stops.size(); ++reel) EXPECT_EQ(stops[reel], unheld[reel] + held);
        playOut();
    }
    engine::Audio::instance().setListener({});
    expectBooksAgree();
}

// Numbers 1 to 10, 12 and 13 stand left of the reels, 11 and 14 to 25 right of them: each picture on its
// lower left corner at (45, 0), or at (870, 0) on the right.
TEST_F(Blackhole, LineElevenIsNumberedWithTheLaterLines) {
    const auto& numbers = machine().m_LineNumbers;
    ASSERT_EQ(std::ssize(numbers), 25);
    for (int number = 1; number <= 25; ++number) {
        const bool right = number == 11 || number >= 14;
        EXPECT_EQ(numbers[number - 1]->worldBoundingBox().origin(), (engine::Vec2{right ? 870.0f : 45.0f, 0}))
            << number;
    }
}

// A won line runs through its row on each reel, from 84 to 877 across, three points wide.
TEST_F(Blackhole, WonLinesRunThroughTheirOwnPoints) {
    const std::vector<int> rows = test::printedNumbers(kPrintedLines);
    constexpr float kX[]{84, 165, 325, 485, 645, 805, 877};
    constexpr float kRowY[]{165, 320, 475};
    const CDrawWinLine& drawer = *machine().m_WinLineDrawer;
    for (int line = 0; line < 25; ++line) {
        SCOPED_TRACE(line + 1);
        const int* row = &rows[static_cast<std::size_t>(line) * kReels];
        // The first two points stand on reel 1's row and the last two on reel 5's.
        const float ys[]{kRowY[row[0]], kRowY[row[0]], kRowY[row[1]], kRowY[row[2]],
                         kRowY[row[3]], kRowY[row[4]], kRowY[row[4]]};
        std::vector<float> pathXs, pathYs;
        for (const slot::LinePoint& point : drawer.path(line)) {
            pathXs.push_back(point.x);
            pathYs.push_back(point.y);
        }
        EXPECT_THAT(pathXs, testing::ElementsAreArray(kX));
        EXPECT_THAT(pathYs, testing::ElementsAreArray(ys));
    }
    EXPECT_EQ(drawer.m_LineWidth, 3);
    machine().m_WinLines = {0, 3, 10};
    machine().showWinBettingLine();
    screenshot("blackhole-won-lines");
}

// The won lines are drawn over the black hole's show and the multiplied planets, and over the numbers at
// their ends, which stand over the show and beneath the bonus's intro.
TEST_F(Blackhole, TheWonLinesStandOverTheShowOnTheReels) {
    const ZUzirodedo& m = machine();
    EXPECT_GT(m.m_WinLineDrawer->zOrder(), m.m_EffectLayer->zOrder());
    EXPECT_EQ(m.m_WinLineDrawer->parent(), m.m_EffectLayer->parent());
    ASSERT_FALSE(m.m_LineNumbers.empty());
    for (const engine::Sprite* number : m.m_LineNumbers) {
        EXPECT_EQ(number->parent(), m.m_EffectLayer->parent());
        EXPECT_GT(number->zOrder(), m.m_EffectLayer->zOrder());
        EXPECT_LT(number->zOrder(), m.m_WinLineDrawer->zOrder());
        EXPECT_LT(number->zOrder(), slot::kWinPlateDepth);  // the bonus's intro
    }
}

// What a win leaves unlit is greyed to (100, 100, 100), and all but the low symbols turn a little
// see-through; the next spin's reels run bright.
TEST_F(Blackhole, AWinGreysTheRestAndTheNextSpinRunsBright) {
    const auto looks = [&](CSlotBase::Cell cell) {
        const CSlotIcon* icon = machine().IconAt(cell);
        return std::pair{icon->opacity(), icon->color()};
    };
    const std::pair bright{255, engine::kWhite};
    const engine::Color grey{100, 100, 100};
    forceStops(kJackpotAcross);
    startSpin();
    machine().m_HasLastWindow = false;
    playUntil([&] { return machine().m_HasLastWindow; });
    ASSERT_GT(machine().m_LastWin, 0);
    bool lowUnlit = false, otherUnlit = false;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int id = machine().m_Window[reel][row];
            if (machine().IsHit({reel, row})) {
                EXPECT_EQ(looks({reel, row}), bright) << reel << "," << row;
                continue;
            }
            const bool low = id >= Low1 && id <= Low4;
            EXPECT_EQ(looks({reel, row}), std::pair(low ? 255 : 230, grey)) << reel << "," << row;
            (low ? lowUnlit : otherUnlit) = true;
        }
    }
    EXPECT_TRUE(lowUnlit && otherUnlit);
    playOut();
    startSpin();
    wait(0.5f);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) EXPECT_EQ(looks({reel, row}), bright) << reel << "," << row;
    }
    playOut();
}

// The line win counts up in 35 steps or so, a win of fewer chips at once.
TEST_F(Blackhole, TheLineWinCountsInAThirtyFifthAStepOrAllAtOnce) {
    const std::pair<Money, Money> cases[]{{20, 20}, {34, 34}, {35, 1}, {71, 2}, {3'500, 100}};
    for (const auto& [win, step] : cases) {
        machine().m_LineWin = win;
        EXPECT_EQ(machine().calCoinDesc(), step) << win;
    }
    machine().m_LineWin = 0;
}

// A jackpot's lines are not counted on the win display: it stays hidden until the jackpot's popup, which
// credits them with the jackpot.
TEST_F(Blackhole, AJackpotShowsNoLineWinBeforeItsPopup) {
    forceStops(kJackpotAcross);
    const Money before = account().won;
    startSpin();
    bool shown = false;
    playUntil([&] {
        shown = shown || machine().m_WinCounter->isVisible();
        return machine().CheckPopupList();
    });
    ASSERT_TRUE(machine().m_IsJackpotWin);
    EXPECT_GT(machine().m_LineWin, 0);
    EXPECT_FALSE(shown);
    playOut();
    EXPECT_GE(account().won - before, machine().m_LineWin);
    expectBooksAgree();
}

// A win of four or five along the bottom row, under the counter's place, stands higher, clear of the symbols
// that won, through the whole count.
TEST_F(Blackhole, AWinAlongTheBottomRowStandsClearOfTheSymbolsThatWon) {
    forceWhere(
        [](const slot::Window& window) {
            if (window.count(Scatter) > 0 || window.count(Jackpot) > 0) return false;
            for (int reel = 0; reel < kReels; ++reel) {
                for (int row = 0; row < kRows; ++row) {
                    if (window[reel][row] >= BlackHole) return false;
                }
            }
            return winsAlongTheBottomRow(slot::evaluateLines(window, slot::kLines25, kLineRules, kLinePays),
                                         slot::kLines25, 4);
        },
        kRows);
    startSpin();
    playUntil([&] { return !traces.empty() && machine().m_WinCounter->isVisible(); });
    EXPECT_TRUE(winStandsOverTheBottomRow());
    playUntil([&] { return machine().m_WinCounter->value() == traces[0].lineWin; });
    screenshot("blackhole-win-bottom-row");
    EXPECT_TRUE(winStandsOverTheBottomRow());
    playOut();
}

TEST_F(Blackhole, TheBlackHoleTakesThePlanetsInAndSendsThemOutMultiplying) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    playUntil([&] { return featureCount("black_hole") == 1; });
    wait(3);
    screenshot("blackhole-consume");
    playUntil([&] { return machine().m_EffectLayer->children().size() >= 6; });
    wait(1);
    screenshot("blackhole-spread");
    // Each held planet's still picture, as the reels show it, draws over its hold marker.
    int markers = 0;
    const auto& held = machine().m_EffectLayer->children();
    for (std::size_t i = 0; i < held.size(); ++i) {
        const auto* marker = dynamic_cast<const CSlotIcon*>(held[i].get());
        if (!marker || marker->m_Id != 1001) continue;
        ++markers;
        EXPECT_TRUE(
            std::any_of(held.begin() + static_cast<std::ptrdiff_t>(i) + 1, held.end(), [&](const auto& node) {
                const auto* picture = dynamic_cast<const CSlotIconSingleSprite*>(node.get());
                return picture && picture->m_Id >= 101 && picture->m_Id <= 104 && picture->texture() &&
                       picture->texture()->path().ends_with(
                           engine::format("/SingleIcon/icon_wild_x%d_01.png", picture->m_Id - 100)) &&
                       picture->position() == marker->position();
            }));
    }
    EXPECT_GT(markers, 0);
    playUntil([&] { return featureCount("multiplier") == 1 || machine().IsAtRest(); });
    wait(0.5f);
    screenshot("blackhole-multiplied");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    const slot::Window& played = traces[0].window;
    EXPECT_EQ(played[kMiddleReel][2], BlackHole);
    EXPECT_EQ(played.count(Planet) + played.count({PlanetX2, PlanetX3, PlanetX4}), 4);
    ASSERT_EQ(machine().m_PlanetWilds.size(), 4);
    for (const ZUzirodedoPlanetWildInfo& planet : machine().m_PlanetWilds) {
        EXPECT_LT(planet.getPosition().reel, kSpreadReels);
        EXPECT_EQ(played[planet.getPosition()], planet.getWildId());
    }
    const slot::LineWins wins = slot::evaluateLines(played, slot::kLines25, kLineRules, kLinePays);
    EXPECT_EQ(account().won, wins.total() * machine().m_LineBet);
    EXPECT_EQ(traces[0].lineWin, account().won);
    // The next spin starts from the picture of this one, and lets go of the show's sheets.
    EXPECT_EQ(machine().m_Window, played);
    const auto sheet = [&](const char* name) {
        return engine::SpriteFrameCache::instance().hasSheet(machine().m_Folder + "/" + name + ".plist");
    };
    const char* shown[]{"icon_blackholewild_change", "icon_wild_x1_in", "eff_blackhole"};
    for (const char* name : shown) EXPECT_TRUE(sheet(name)) << name;
    startSpin();
    for (const char* name : shown) EXPECT_FALSE(sheet(name)) << name;
    playOut();
}

// The win counter swells with the multipliers' count and, like it, stands still under a popup.
TEST_F(Blackhole, TheMultipliersSwellingWaitsUnderAPopup) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    playUntil([&] { return featureCount("multiplier") == 1 || machine().IsAtRest(); });
    ASSERT_EQ(featureCount("multiplier"), 1);
    const float before = machine().m_WinCounter->scale();
    underAPopup(1, [&] { EXPECT_FLOAT_EQ(machine().m_WinCounter->scale(), before); });
    step();
    EXPECT_GT(machine().m_WinCounter->scale(), before);
    playOut();
    EXPECT_FLOAT_EQ(machine().m_WinCounter->scale(), 1);
}

// Each multiplying wild that won pumps once and then loops once, however many of the won lines run over it.
TEST_F(Blackhole, EachMultiplyingWildThatWonPumpsAndLoopsOnce) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    playUntil([&] { return featureCount("multiplier") == 1 || machine().IsAtRest(); });
    std::vector<slot::Cell> multiplying;
    for (const slot::Cell cell : machine().m_HitList) {
        if (planetFactor(machine().m_Window[cell]) > 0 && std::ranges::count(multiplying, cell) == 0)
            multiplying.push_back(cell);
    }
    ASSERT_LT(multiplying.size(),
              static_cast<std::size_t>(std::ranges::count_if(machine().m_HitList, [&](slot::Cell cell) {
                  return planetFactor(machine().m_Window[cell]) > 0;
              })));  // some stand on more than one won line
    const auto sprites = [&] { return machine().m_EffectLayer->children().size(); };
    framesUntil([&] { return !machine().m_Pulse.running(); });
    EXPECT_EQ(sprites(), multiplying.size());
    framesUntil([&] { return machine().m_Pulse.target == 1; });
    ASSERT_TRUE(machine().m_Pulse.running());
    EXPECT_EQ(sprites(), multiplying.size());
    playOut();
}

// A multiplied part that counts in fewer frames than the swell takes: the spin ends with the counter still
// swollen, and it shrinks back to its size after, the multiplying wilds looping.
TEST_F(Blackhole, AShortMultiplierCountStillShrinksTheCounterBack) {
    for (int spin = 0; spin < 40; ++spin) {
        forceWhere([](const slot::Window& window) { return getPreWildCount(window) >= kPlanetsForBlackHole; },
                   kRows);
        startSpin();
        machine().m_BlackholeRoll = 0;
        playOut();
        if (machine().m_MultiplierExtra <= 0 || !machine().m_WinCounter->isVisible() ||
            machine().m_WinCounter->scale() <= 1)
            continue;
        wait(1);
        EXPECT_FLOAT_EQ(machine().m_WinCounter->scale(), 1);
        EXPECT_FALSE(machine().m_Pulse.running());
        EXPECT_FALSE(machine().m_EffectLayer->children().empty());
        return;
    }
    FAIL() << "no spin whose multiplied part counted in less than the swell";
}

// From the score to the result: the scene's first step on the next frame, 10 frames to the change, 120 to the
// first planet's flight and 41 for each planet, 5 to the spread, 10 for each planet and 10 more, a second,
// 100 frames and the result's 10. The black hole takes the change's place on the first frame 1.76 s on.
TEST_F(Blackhole, TheBlackHolesShowRunsToItsFrames) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    playUntil([&] { return !machine().m_PlanetWilds.empty(); });
    EXPECT_EQ(framesUntil([&] { return featureCount("black_hole") == 1; }), 1);
    const auto shows = [&](int id) {
        return std::ranges::any_of(machine().m_EffectLayer->children(), [id](const auto& node) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
            return icon && icon->m_Id == id;
        });
    };
    EXPECT_EQ(framesUntil([&] { return shows(BlackHole); }), 10);
    EXPECT_EQ(framesUntil([&] { return shows(200); }), 106);
    EXPECT_FALSE(shows(BlackHole));
    const int planets = static_cast<int>(machine().m_PlanetWilds.size());
    EXPECT_EQ(framesUntil([&] { return machine().m_HasLastWindow; }), 315 - 116 + 51 * planets);
    playOut();
}

// The change sounds 11 frames after the reels' rest, the first planet flies in 120 frames later and each
// other 41 frames after the one before; of the spread's four planets, 10 frames apart, only the first sounds,
// as none of the others comes more than 500 ms after it. In the free spins there is no change, and the first
// planet flies in 41 frames after the change would have come.
TEST_F(Blackhole, TheBlackHoleSoundsOnItsFrames) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    playOut();
    forceStops(kThreeScatters);
    forceWhere([](const slot::Window& window) { return window.count(Planet) == 3; }, kRows);
    startSpin();
    playUntil([&] { return finished.size() == 3; });
    ASSERT_EQ(finished[0].window.count(BlackHole), 1);
    int firstOut = 0;
    for (const std::size_t spin : {0, 2}) {
        SCOPED_TRACE(spin);
        const slot::SpinTrace& trace = finished[spin];
        ASSERT_TRUE(trace.at.reels.back());
        const int change = *trace.at.reels.back() + 11;
        const bool free = spin == 2;
        EXPECT_EQ(soundFrames(trace, "snd_wild_blackhole.mp3"),
                  free ? std::vector<int>{} : std::vector{change});
        // All but the two spread ones landed as planets.
        const int landed =
            trace.window.count(Planet) + trace.window.count({PlanetX2, PlanetX3, PlanetX4}) - 2;
        ASSERT_EQ(landed, free ? 3 : 2);
        std::vector<int> in;
        for (int planet = 0; planet < landed; ++planet)
            in.push_back(change + (free ? 41 : 120) + 41 * planet);
        EXPECT_EQ(soundFrames(trace, "snd_blackhole_in.mp3"), in);
        if (!free) firstOut = in.back() + 3 * 41 + 5 + 10;
    }
    EXPECT_EQ(soundFrames(finished[0], "snd_blackhole_out.mp3"), std::vector{firstOut});
    playOut();
}

// The second after the last planet is sent out is a timer of its own and goes on under a popup; the steps
// that follow wait for it to close.
TEST_F(Blackhole, TheSecondAfterTheSpreadGoesOnUnderAPopup) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    playUntil([&] { return !machine().m_PlanetWilds.empty(); });
    const std::size_t planets = machine().m_PlanetWilds.size();
    // Each planet sent out leaves four pictures; the last spread step comes 10 frames after its planet.
    playUntil([&] { return machine().m_EffectLayer->children().size() == 4 * planets; });
    for (int frame = 0; frame < 12; ++frame) step();
    underAPopup(1.5f, [&] { EXPECT_FALSE(machine().m_HasLastWindow); });
    EXPECT_NEAR(framesUntil([&] { return machine().m_HasLastWindow; }), 100 + 10, 2);
    playOut();
    expectBooksAgree();
}

// A planet's spiral counts in 140 points, whatever the cells' pitch: one a cell away is gone after 75 frames,
// two cells away after 106, and one two rows away starts 140 points off its ellipse.
TEST_F(Blackhole, APlanetsSpiralShrinksOnItsOwnGrid) {
    const struct {
        slot::Cell planet;
        int frames;
        float offset;
    } flights[]{{{1, 1}, 75, 0}, {{0, 1}, 106, 0}, {{2, 3}, 106, -140}};
    for (const auto& [planet, frames, offset] : flights) {
        auto flight = engine::make<ZUzirodedoPlanetWildSprite>();
        flight->scene(machine().GetIconObjectByIDforScene(111), {2, 1}, planet, 5, true,
                      machine().m_Layout.pitch());
        EXPECT_EQ(flight->m_VerticalOffset, offset);
        int moves = 0;
        for (; flight->m_Icon && moves < 500; ++moves) flight->move();
        EXPECT_EQ(moves, frames) << planet.reel << " " << planet.row;
    }
}

TEST_F(Blackhole, LeavingDuringTheBlackHolesShowStillPaysItsMultipliers) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    playUntil([&] { return featureCount("black_hole") == 1; });
    leave();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_GT(machine().m_MultiplierExtra, 0);
    EXPECT_EQ(account().won, traces[0].lineWin);
}

// The last result stays on the strips, for the reels to start from, until seven steps into the run: two
// past the step that fixes the outcome, which reads the plain strips.
TEST_F(Blackhole, TheLastResultStandsOnTheStripsUntilSevenStepsIntoTheRun) {
    forceStops(kJackpotAcross);
    startSpin();
    playOut();
    ASSERT_TRUE(machine().m_HasLastWindow);
    machine().m_LastWindow = slot::Window(kReels, kRows);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) machine().m_LastWindow[reel][row] = Mid4;
    }
    const auto restored = [&] {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                if (machine().m_ReelArray.at(reel, machine().m_LastStops[reel] + row) != Mid4) return false;
            }
        }
        return true;
    };
    startSpin();
    int lastRestored = machine().m_StepsLeft;
    bool predictedPlain = true;
    playUntil([&] {
        if (machine().m_IsOutcomeFixed && machine().m_PreWindow.count(Mid4) == kReels * kRows)
            predictedPlain = false;
        if (restored()) lastRestored = machine().m_StepsLeft;
        return machine().m_StepsLeft < machine().m_SpinSteps - 9;
    });
    // The strips are rebuilt as a frame begins, before its step counts down.
    EXPECT_EQ(lastRestored, machine().m_SpinSteps - 7 - 1);
    EXPECT_TRUE(predictedPlain);
    playOut();
}

// A spin draws the reels as they rest, in their still pictures, in the frame it starts: also one that
// auto-play starts after that frame's reels were drawn, over the last spin's lit symbols.
TEST_F(Blackhole, AnAutoSpinDrawsTheReelsStillInTheFrameItStarts) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Scatter) < 2 && w.count(Planet) == 0 && w.count(Jackpot) < 3 && w[0][1] >= Mid1 &&
                   w[0][1] == w[1][1] && w[1][1] == w[2][1];
        },
        kRows);
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([&] { return machine().m_SpinsPaidFor == 1 && machine().m_IsResultShown; });
    ASSERT_GT(machine().m_LastWin, 0);
    const auto stillCells = [&] {
        int still = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                still +=
                    icon && icon->m_Id == machine().m_Window[reel][row] && icon->color() == engine::kWhite;
            }
        }
        return still;
    };
    ASSERT_LT(stillCells(), kReels * kRows);
    framesUntil([&] { return machine().m_SpinsPaidFor == 2; });
    EXPECT_EQ(machine().m_StepsLeft, machine().m_SpinSteps + 7);
    EXPECT_EQ(stillCells(), kReels * kRows);
    tap(machine().m_AutoButton);
    playOut();
}

// The predicted window reads each reel's three positions from its stop on, round the end of the strip.
TEST_F(Blackhole, ThePredictedWindowWrapsRoundTheStrip) {
    machine().preCalculatePlayLines({59, 59, 59, 59, 59});
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row)
            EXPECT_EQ(machine().m_PreWindow[reel][row], machine().m_ReelArray.at(reel, (59 + row) % 60))
                << reel << "," << row;
    }
}

TEST_F(Blackhole, WithoutTheDrawPlanetsStayPlainWilds) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = kBlackHoleChance;
    playOut();
    EXPECT_EQ(featureCount("black_hole"), 0);
    EXPECT_EQ(traces[0].window.count(BlackHole), 0);
    EXPECT_EQ(traces[0].window.count(Planet), 3);
}

// The first reel's scatter always shows; the third's with two so far, the fifth's with three. Each bursts
// out of its scatter, its middle on the scatter's.
TEST_F(Blackhole, ScattersShowAsTheyLandWhileThreeMayStillCome) {
    const std::pair<slot::Stops, int> cases[]{
        {kThreeScatters, 3}, {{4, 0, 0, 0, 4}, 1}, {{0, 0, 7, 0, 4}, 0}};
    for (const auto& [stops, shown] : cases) {
        forceStops(stops);
        startSpin();
        machine().m_BlackholeRoll = kBlackHoleChance;
        playUntil([&] { return !traces.empty(); });
        std::vector<engine::Vec2> bursts;
        for (const auto& node : machine().m_EffectLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
            if (icon && icon->m_Id == 1000) bursts.push_back(icon->worldBoundingBox().center());
        }
        EXPECT_EQ(std::ssize(bursts), shown) << testing::PrintToString(stops);
        for (const engine::Vec2 burst : bursts) {
            EXPECT_TRUE(std::ranges::any_of(machine().m_Window.find(Scatter),
                                            [&](slot::Cell cell) {
                                                return machine().IconAt(cell)->worldBoundingBox().center() ==
                                                       burst;
                                            }))
                << burst.x << ", " << burst.y;
        }
        playOut();
        traces.clear();
    }
}

// Each reel's stop sounds as it lands; the first reel's scatter, the third's and the fifth's appear sound
// with their reel's, and a black hole on the middle reel sounds as that reel stops.
TEST_F(Blackhole, TheAppearSoundsComeWithTheirReelsStops) {
    struct Case {
        slot::Stops stops;
        int roll;
        std::vector<int> scatterStops;  // the reels, counted from 0, whose stop brings a scatter's sound
        std::vector<int> blackHoleStops;
    };
    const Case cases[]{{kThreeScatters, kBlackHoleChance, {0, 2, 4}, {}}, {kThreePlanets, 0, {0}, {2}}};
    for (const Case& c : cases) {
        std::vector<int> stops, scatters, blackHoles;
        int frame = 0;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (path.ends_with("blackhole/Sound/snd_reel_stop.mp3")) stops.push_back(frame);
            if (path.ends_with("blackhole/Sound/snd_symbol_scatter.mp3")) scatters.push_back(frame);
            if (path.ends_with("blackhole/Sound/snd_symbol_wild.mp3")) blackHoles.push_back(frame);
        });
        forceStops(c.stops);
        startSpin();
        machine().m_BlackholeRoll = c.roll;
        for (; frame < 200 && traces.empty(); ++frame) step();
        engine::Audio::instance().setListener({});
        ASSERT_EQ(stops.size(), 5u);
        const auto framesOf = [&](const std::vector<int>& reels) {
            std::vector<int> frames;
            for (const int reel : reels) frames.push_back(stops[reel]);
            return frames;
        };
        EXPECT_EQ(scatters, framesOf(c.scatterStops)) << testing::PrintToString(c.stops);
        EXPECT_EQ(blackHoles, framesOf(c.blackHoleStops)) << testing::PrintToString(c.stops);
        playOut();
        traces.clear();
    }
}

TEST_F(Blackhole, ThreeScattersGiveFourFreeSpinsAroundAStillBlackHole) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinLeft == kBonusSpinCount; });
    // While the scatters show, every other symbol is dark, and all but the low ones a little see-through.
    int darkened = 0, low = 0;
    for (const auto& child : machine().m_IconLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
        if (!icon || !icon->isVisible()) continue;
        SCOPED_TRACE(icon->m_Id);
        const bool isLow = icon->m_Id >= Low1 && icon->m_Id <= Low4;
        EXPECT_EQ(icon->color(), (engine::Color{0, 0, 0}));
        EXPECT_EQ(icon->opacity(), isLow ? 255 : 230);
        ++darkened;
        low += isLow;
    }
    EXPECT_EQ(darkened, kReels * kRows - 3);
    EXPECT_GT(low, 0);
    wait(2.5f);
    screenshot("blackhole-intro");
    playUntil([&] { return traces.size() == 2; });
    screenshot("blackhole-free-spin");
    // and bright again once the free spins play, and after them.
    const auto darkIcons = [&] {
        return std::ranges::count_if(machine().m_IconLayer->children(), [](const auto& icon) {
            return icon->isVisible() && icon->color() != engine::kWhite;
        });
    };
    EXPECT_EQ(darkIcons(), 0);
    EXPECT_EQ(machine().m_FreeSpinLeft, kBonusSpinCount - 1);
    // The bonus's black hole stands on the back of the cabinet, beneath the reels.
    const auto blackHoles = std::ranges::count_if(machine().m_BgBack->children(), [](const auto& node) {
        return dynamic_cast<CSlotIcon*>(node.get()) && node->zOrder() == 3;
    });
    EXPECT_EQ(blackHoles, 1);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/BGM_bonus_reel.mp3"));
    bool totalShown = false;
    playUntil([&] {
        if (!totalShown && machine().m_LastWinMoney) {
            totalShown = true;
            wait(0.5f);
            screenshot("blackhole-bonus-total");
        }
        return !machine().m_FreeSpinMode;
    });
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1 + kBonusSpinCount);
    const auto freeSpins = std::span(traces).subspan(1);
    EXPECT_EQ(totalShown,
              std::ranges::any_of(freeSpins, [](const auto& trace) { return trace.lineWin > 0; }));
    Money won = 0;
    for (const slot::SpinTrace& trace : traces) won += trace.lineWin;
    for (const slot::SpinTrace& trace : std::span(traces).subspan(1))
        EXPECT_EQ(trace.window.count(Scatter), 0);
    EXPECT_EQ(account().won, won);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_EQ(machine().m_Window, slot::Strips(kNormalStrips).window({}, kRows));
    EXPECT_EQ(darkIcons(), 0);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/BGM_reel_spin.mp3"));
}

TEST_F(Blackhole, AutoPlayGoesOnAfterTheFreeSpinsAndABonusWithoutWinsShowsNoTotal) {
    forceStops(kThreeScatters);
    constexpr slot::Stops kFreeLoss{14, 40, 9, 55, 59};
    for (int spin = 0; spin < kBonusSpinCount; ++spin) forceStops(kFreeLoss);
    tap(machine().m_AutoButton);
    playUntil([this] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    playUntil([this] {
        EXPECT_FALSE(machine().m_LastWinMoney);
        return machine().m_SpinsPaidFor == 2;
    });
    EXPECT_EQ(traces.size(), 1 + kBonusSpinCount);
    for (const slot::SpinTrace& trace : std::span(traces).subspan(1, kBonusSpinCount))
        EXPECT_EQ(trace.lineWin, 0);
    EXPECT_TRUE(machine().m_IsAuto);
}

// The bonus's closing picture stands from (90, 110), its lower left corner, over the reels; the total on
// it is centred on 500 across, its foot on 155, over the picture.
void expectTotalInPlace(const ZUzirodedo& m) {
    const CVMMoneyObject& total = *m.m_LastWinMoney;
    EXPECT_EQ(total.parent(), m.m_MachineLayer);
    EXPECT_EQ(total.zOrder(), 10);
    EXPECT_EQ(total.position().y, 155);
    float left = 1e9f, right = -1e9f;
    for (const auto& digit : total.childrenView()) {
        left = std::min(left, digit->worldBoundingBox().x);
        right = std::max(right, digit->worldBoundingBox().maxX());
    }
    EXPECT_NEAR((left + right) / 2, 500, 1);
    const engine::Sprite* closing = nullptr;
    for (const auto& child : m.m_MachineLayer->childrenView()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        if (sprite && sprite->texture() && sprite->texture()->path().ends_with("/bonus_out.png"))
            closing = sprite;
    }
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->zOrder(), 7);
    EXPECT_EQ(closing->worldBoundingBox().origin(), (engine::Vec2{90, 110}));
}

// The bonus is left in stages of 100, 100, 100 and 200 frames from the last free spin's end; without a win
// the total's stage is left out.
TEST_F(Blackhole, TheBonusIsLeftInItsStages) {
    constexpr slot::Stops kFreeWin{0, 2, 6, 0, 0};
    constexpr slot::Stops kFreeLoss{14, 40, 9, 55, 59};
    const engine::Director& director = engine::Director::instance();
    for (const bool won : {true, false}) {
        forceStops(kThreeScatters);
        for (int spin = 0; spin < kBonusSpinCount; ++spin)
            forceStops(won && spin == 0 ? kFreeWin : kFreeLoss);
        startSpin();
        playUntil([&] { return traces.size() == 1 + kBonusSpinCount; });
        playUntil([&] { return !machine().m_IsAuto; });
        const std::uint64_t exit = director.frameCount();
        std::uint64_t total = 0;
        playUntil([&] {
            if (!total && machine().m_LastWinMoney) {
                total = director.frameCount();
                expectTotalInPlace(machine());
            }
            return !machine().m_FreeSpinMode;
        });
        const std::uint64_t end = director.frameCount();
        if (won) {
            EXPECT_NEAR(static_cast<double>(total - exit), 300, 2);
            EXPECT_NEAR(static_cast<double>(end - exit), 500, 2);
        } else {
            EXPECT_EQ(total, 0);
            EXPECT_NEAR(static_cast<double>(end - exit), 400, 2);
        }
        playOut();
        traces.clear();
    }
    expectBooksAgree();
}

// The free spins begin 100 frames after the intro has told of its end. A popup over that end holds the count,
// which then runs its 100 frames from the popup's closing.
TEST_F(Blackhole, TheFreeSpinsBeginAHundredFramesAfterTheIntrosEnd) {
    for (const bool beneath : {false, true}) {
        SCOPED_TRACE(beneath ? "under a popup" : "alone");
        forceStops(kThreeScatters);
        startSpin();
        playUntil([&] { return machine().m_BonusIn && machine().m_BonusIn->node(); });
        const auto toldItsEnd = [&] { return machine().m_EffectLayer->children().empty(); };
        if (beneath) {
            underAPopup(4, [&] {
                EXPECT_TRUE(toldItsEnd());
                EXPECT_FALSE(machine().m_IsAuto);
            });
        } else {
            framesUntil(toldItsEnd);
        }
        EXPECT_EQ(framesUntil([&] { return machine().m_IsAuto; }), 100);
        playOut();
        traces.clear();
    }
    expectBooksAgree();
}

// The intro plays centred on the machine's screen, over the reels and beneath the bonus's total, and is
// gone once it has told of its end.
TEST_F(Blackhole, TheIntroPlaysCentredOnTheScreen) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_BonusIn && machine().m_BonusIn->node(); });
    const ZUzirodedoBonusIn& intro = *machine().m_BonusIn;
    EXPECT_EQ(intro.parent(), machine().m_MachineLayer);
    EXPECT_EQ(intro.parent()->convertToWorldSpace(intro.position()), slot::kScreen.center());
    EXPECT_EQ(intro.zOrder(), 9);
    // It goes with its end, and the machine holds none until the next bonus.
    playUntil([&] { return !machine().m_BonusIn; });
    for (const auto& child : machine().m_MachineLayer->childrenView())
        EXPECT_EQ(dynamic_cast<const ZUzirodedoBonusIn*>(child.get()), nullptr);
    EXPECT_EQ(machine().m_FreeSpinLeft, kBonusSpinCount);
    playOut();
    expectBooksAgree();
}

// An intro whose timeline runs far too long still lets the bonus begin.
TEST_F(Blackhole, TheBonusStartsWhenItsIntroNeverEnds) {
    folder.write("Resources/blackhole/icon_ccbi/bonus_in.ccbi", R"({
        "timelines": [{"name": "Default Timeline", "duration": 900}], "root": {"type": "node"}})");
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    EXPECT_TRUE(machine().m_FreeSpinMode);
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
}

// A jackpot that comes with a big win shows the jackpot, credits the line win as well and frees the machine.
class BlackholeBigWins : public test::Machine<ZUzirodedo, test::everyWinIsBig<title>> {};

TEST_F(BlackholeBigWins, AJackpotWithABigWinIsPaidInFull) {
    expectJackpotWithBigWinPaidInFull(kJackpotAcross);
}

// Under auto-play the rest after a spin runs while its big win's popup stands: one left open for long is
// followed by the next spin at once.
TEST_F(BlackholeBigWins, AutoPlaySpinsAgainAsALongPopupCloses) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    EXPECT_LE(framesToSpinAfterALongPopup(), 5u);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

// A big win's popup opens a second after the spin's end, beneath a popup opened then too.
TEST_F(BlackholeBigWins, TheBigWinsPopupComesOnTimeUnderAPopup) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    playUntil([&] { return machine().m_IsBigHitMission; });
    underAPopup(1.1f, [] { EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin)); });
    playOut();
    expectBooksAgree();
}

// The big win's popup opens a second, to the frame, after the end of the spin that finds it.
TEST_F(BlackholeBigWins, TheBigWinsPopupOpensASecondAfterTheSpinsEnd) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    playUntil([&] { return machine().m_IsBigHitMission; });
    EXPECT_EQ(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }),
              engine::kFramesPerSecond);
    playOut();
    expectBooksAgree();
}

// A spin with a big win is over only once the popup's close is told, a frame after the popup has gone: then
// the win is credited and the controls come back. A press of the spin button in between starts nothing.
TEST_F(BlackholeBigWins, TheSpinEndsAsTheBigWinsCloseIsTold) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    const Money before = user().m_Coin;
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    EXPECT_TRUE(machine().IsBusy());
    EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
    EXPECT_EQ(user().m_Coin, before);
    machine().OnSpinClick();
    step();
    EXPECT_FALSE(machine().IsBusy());
    EXPECT_TRUE(machine().m_PayTableButton->isEnabled());
    EXPECT_EQ(user().m_Coin, machine().Balance());
    EXPECT_GT(user().m_Coin, before);
    playOut();
    EXPECT_EQ(traces.size(), 1u);
    expectBooksAgree();
}

// As a big win's popup opens, the multiplied planets' loops over the reels stand still on their first
// pictures, with the reels' symbols.
TEST_F(BlackholeBigWins, TheShowOverTheReelsStandsStillUnderTheBigWinsPopup) {
    forceStops(kThreePlanets);
    startSpin();
    machine().m_BlackholeRoll = 0;
    playUntil([&] { return featureCount("big_win") == 1; });
    int icons = 0;
    for (const auto& child : machine().m_EffectLayer->children()) {
        if (dynamic_cast<CSlotIcon*>(child.get()) == nullptr) continue;
        ++icons;
        EXPECT_EQ(child->runningActionCount(), 0);
    }
    EXPECT_GT(icons, 0);
    playOut();
    expectBooksAgree();
}

// Three scatters with a line win and no planet to draw.
bool scattersWithALineWin(const slot::Window& window) {
    return window.count(Scatter) >= kScatterThreshold && window.find(Planet).empty() &&
           window.find(BlackHole).empty() &&
           slot::evaluateLines(window, slot::kLines25, kLineRules, kLinePays).pay() > 0;
}

// The bonus's first stages count from the spin's end, through the second before its big win's popup: the
// scatters show 50 frames into it, before the popup, and the intro follows 90 frames after the popup. (The
// win is too small for a picture, so the popup closes as it opens and the win is credited.)
TEST_F(BlackholeBigWins, ABonusWonWithABigWinCountsItsStagesThroughTheSecondBeforeThePopup) {
    forceWhere(scattersWithALineWin, kRows);
    startSpin();
    playUntil([this] { return !traces.empty(); });
    framesUntil([this] {
        return std::ranges::any_of(machine().m_IconLayer->children(), [](const auto& icon) {
            return icon->isVisible() && icon->color() == engine::Color{0, 0, 0};
        });
    });
    EXPECT_EQ(featureCount("big_win"), 0) << "the scatters show before the popup";
    // The popup opens 10 frames after the scatters, and is counted in the frame after.
    EXPECT_EQ(framesUntil([this] { return featureCount("big_win") == 1; }), 11);
    EXPECT_LE(framesUntil([this] { return machine().m_FreeSpinLeft == kBonusSpinCount; }), 1);
    EXPECT_EQ(framesUntil([this] { return machine().m_BonusIn && machine().m_BonusIn->node(); }), 89);
    playUntil([this] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
}

// A popup that comes and goes in the second before the big win's holds the bonus's first stages as well:
// the intro comes as much later.
TEST_F(BlackholeBigWins, APopupBeforeTheBigWinsHoldsTheBonusStagesToo) {
    std::vector<int> toIntro;
    for (const bool held : {false, true}) {
        forceWhere(scattersWithALineWin, kRows);
        startSpin();
        framesUntil([this] { return machine().m_IsBigHitMission; });
        int frames = 0;
        for (; frames < 20; ++frames) step();
        if (held) underAPopup(0.5f, [] {});
        frames += held ? 30 : 0;
        frames += framesUntil([this] { return machine().m_BonusIn && machine().m_BonusIn->node(); });
        toIntro.push_back(frames);
        playUntil([this] { return !machine().m_FreeSpinMode; });
        playOut();
    }
    EXPECT_EQ(toIntro[1], toIntro[0] + 30);
    expectBooksAgree();
}

// The first free spin follows the entry's last stage at once, though the spin that won the bonus won a line;
// auto-play spins again its own delay, 500 ms, after the exit's last stage, though the last free spin won.
TEST_F(Blackhole, TheFreeSpinsFollowTheEntryAtOnceAndAutoPlayTheExitByItsDelay) {
    constexpr slot::Stops kFreeWin{0, 2, 6, 0, 0};
    forceWhere(scattersWithALineWin, kRows);
    for (int spin = 0; spin < kBonusSpinCount; ++spin) forceStops(kFreeWin);
    tap(machine().m_AutoButton);
    playUntil([this] { return machine().m_FreeSpinLeft == kBonusSpinCount && machine().m_FreeSpinMode; });
    ASSERT_GT(traces.at(0).lineWin, 0);
    framesUntil([this] { return machine().m_IsAuto; });  // off from the scatters to the last stage
    EXPECT_LE(framesUntil([this] { return machine().m_FreeSpinLeft < kBonusSpinCount; }), 2);
    playUntil([this] { return traces.size() == 1 + kBonusSpinCount; });
    ASSERT_GT(traces.back().lineWin, 0);
    framesUntil([this] { return !machine().m_FreeSpinMode; });
    const int paid = machine().m_SpinsPaidFor;
    EXPECT_NEAR(framesUntil([&] { return machine().m_SpinsPaidFor > paid; }), 30, 2);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

// One line of three low symbols, which pays a line bet: at a line bet of one chip it is paid, but neither
// drawn nor lit.
TEST_F(Blackhole, ALineThatPaysOneChipIsPaidButNotShown) {
    const slot::Window window = slot::Window::fromRows({{Mid1, Mid3, Low1, Low4, Mid1},  //
                                                        {Low3, Low3, Low3, Mid2, Mid4},
                                                        {Mid2, Mid4, Low2, Mid3, Low1}});
    const Money lineBet = machine().m_LineBet;
    const slot::Window before = machine().m_Window;
    for (const auto& [bet, hits] : {std::pair<Money, std::size_t>{1, 0}, {2, 3}}) {
        machine().m_Window = window;
        machine().m_LineBet = bet;
        EXPECT_EQ(machine().CalculatePayout(false), bet);
        EXPECT_EQ(machine().m_HitList.size(), hits) << bet;
        EXPECT_EQ(machine().m_WinLines.size(), hits / 3) << bet;
    }
    machine().m_LineBet = lineBet;
    machine().m_Window = before;
}

TEST_F(Blackhole, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], Contains("5 - JackPot"));
    EXPECT_EQ(pages[0].size(), 3 * 4);
    EXPECT_EQ(pages[3].size(), 8 * 3);
}

// The line win counts from the frame after the result is shown, a step a frame, and the spin ends 10 frames
// after its last step; a popup over the count holds it.
TEST_F(Blackhole, TheLineWinCountsFromTheFrameAfterTheResult) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        forceWhere(
            [](const slot::Window& window) {
                return slot::evaluateLines(window, slot::kLines25, kLineRules, kLinePays).pay() > 0 &&
                       window.count({Planet, BlackHole, Scatter, Jackpot}) == 0;
            },
            kRows);
        startSpin();
        machine().m_HasLastWindow = false;
        framesUntil([&] { return machine().m_HasLastWindow; });
        const auto shown = [&] {
            return machine().m_WinCounter->isVisible() ? machine().m_WinCounter->value() : 0;
        };
        EXPECT_EQ(shown(), 0);
        const Money step = machine().calCoinDesc();
        const int steps = static_cast<int>((machine().m_LineWin + step - 1) / step);
        ASSERT_GT(steps, 2);
        EXPECT_EQ(framesUntil([&] { return shown() > 0; }), 1);
        EXPECT_EQ(shown(), step);
        if (popup) underAPopup(1, [&] { EXPECT_EQ(shown(), step); });
        EXPECT_EQ(framesUntil([&] { return shown() == machine().m_LineWin; }), steps - 1);
        EXPECT_EQ(framesUntil([&] { return machine().IsAtRest(); }), 10);
        playOut();
    }
}

// A press of AUTO between the spin that wins the free spins and their start is not taken: auto-play is off
// after them, as the winning spin found it.
TEST_F(Blackhole, APressOfAutoBeforeTheFreeSpinsIsNotKeptAfterThem) {
    forceStops(kThreeScatters);
    startSpin();
    EXPECT_FALSE(autoPlayOnAfterFreeSpinsPressedBefore());
    playOut();
}

}  // namespace
}  // namespace blackhole
