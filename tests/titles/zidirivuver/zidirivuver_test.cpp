#include <gmock/gmock.h>

#include "core/notification_center.h"
#include "engine/audio.h"
#include "engine/texture.h"
#include "hud/game_top.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "titles/zidirivuver/machine.h"
#include "ui/popup_manager.h"

namespace zidirivuver {
namespace {

using testing::Contains;

// clang-format off
// As printed: the five sets of strips, position 0 first.
constexpr int kPrinted[5][kReels][kStripLength]{
    {// Set 0
    {3, 3, 3, 3, 3, 10, 7, 5, 4, 7, 9, 8, 4, 10, 9, 8, 100, 10, 9, 11, 6, 7, 5, 6, 4, 11, 10, 2, 8, 6, 5, 4, 100, 11, 5, 9, 7, 100, 2, 10},
    {11, 2, 100, 1, 3, 10, 8, 5, 11, 6, 1, 9, 10, 7, 2, 11, 100, 9, 4, 2, 10, 11, 9, 10, 4, 6, 5, 100, 7, 6, 11, 7, 5, 4, 9, 8, 5, 2, 10, 4},
    {10, 2, 100, 1, 3, 4, 6, 100, 10, 8, 2, 9, 5, 11, 2, 10, 9, 11, 9, 8, 7, 7, 5, 4, 7, 6, 5, 8, 100, 5, 4, 2, 6, 5, 4, 11, 7, 6, 11, 9},
    {9, 2, 100, 1, 3, 4, 6, 8, 4, 4, 11, 7, 6, 9, 5, 7, 8, 10, 6, 11, 8, 5, 2, 1, 7, 6, 10, 100, 11, 9, 8, 7, 2, 100, 9, 8, 5, 10, 11, 100},
    {3, 3, 3, 3, 3, 8, 11, 10, 5, 4, 8, 7, 6, 2, 11, 4, 12, 8, 7, 12, 2, 11, 8, 10, 9, 11, 10, 9, 6, 5, 6, 4, 6, 9, 8, 7, 5, 10, 2, 4},
    }, {// Set 1
    {9, 8, 4, 1, 7, 5, 11, 9, 8, 2, 10, 6, 8, 7, 10, 9, 11, 12, 5, 9, 6, 2, 4, 6, 5, 10, 11, 9, 3, 3, 3, 7, 6, 10, 2, 4, 8, 12, 11, 7},
    {2, 9, 8, 1, 11, 7, 9, 8, 7, 10, 100, 8, 5, 6, 11, 2, 9, 10, 4, 2, 9, 11, 3, 3, 3, 3, 10, 11, 8, 6, 7, 5, 4, 100, 100, 100, 5, 10, 4, 6},
    {8, 7, 9, 1, 6, 5, 4, 10, 9, 8, 10, 7, 9, 11, 5, 100, 100, 11, 10, 6, 7, 8, 2, 5, 4, 100, 10, 2, 4, 6, 3, 3, 3, 4, 11, 6, 5, 2, 11, 100},
    {5, 11, 6, 1, 7, 8, 9, 6, 10, 4, 5, 7, 9, 100, 4, 8, 10, 7, 8, 2, 5, 3, 3, 3, 3, 11, 9, 10, 5, 7, 4, 8, 2, 11, 100, 100, 100, 4, 6, 2},
    {11, 2, 5, 1, 4, 10, 9, 7, 6, 2, 8, 11, 6, 7, 9, 12, 8, 7, 6, 4, 11, 10, 4, 8, 2, 5, 3, 3, 3, 6, 9, 10, 11, 1, 10, 7, 12, 5, 1, 9},
    }, {// Set 2
    {9, 8, 10, 1, 7, 5, 11, 9, 8, 2, 10, 6, 8, 7, 10, 9, 11, 8, 5, 9, 11, 2, 4, 6, 5, 10, 11, 4, 10, 8, 3, 7, 6, 10, 2, 4, 8, 9, 11, 7},
    {2, 9, 8, 1, 11, 7, 9, 8, 7, 10, 6, 8, 5, 6, 11, 2, 9, 10, 4, 2, 9, 11, 3, 3, 3, 3, 10, 11, 8, 6, 7, 5, 4, 100, 100, 7, 5, 10, 4, 6},
    {8, 7, 9, 1, 6, 5, 4, 10, 9, 8, 10, 7, 9, 11, 5, 9, 7, 11, 10, 6, 7, 8, 2, 5, 4, 11, 10, 2, 4, 6, 3, 3, 3, 4, 11, 6, 5, 2, 100, 4},
    {5, 11, 6, 1, 7, 8, 9, 6, 10, 4, 5, 7, 9, 11, 4, 8, 10, 7, 8, 2, 5, 3, 3, 3, 3, 11, 9, 10, 5, 7, 4, 8, 11, 2, 9, 100, 100, 4, 6, 2},
    {11, 2, 5, 1, 4, 10, 9, 7, 6, 2, 8, 11, 6, 7, 9, 5, 8, 7, 6, 4, 11, 10, 4, 8, 2, 5, 3, 3, 3, 6, 9, 10, 11, 1, 10, 7, 8, 5, 1, 9},
    }, {// Set 3
    {9, 7, 4, 1, 10, 5, 12, 3, 8, 7, 10, 6, 8, 7, 12, 9, 4, 11, 10, 9, 6, 11, 4, 12, 5, 10, 11, 9, 3, 3, 3, 7, 6, 5, 12, 4, 8, 6, 11, 5},
    {7, 9, 8, 1, 11, 7, 9, 4, 7, 10, 6, 100, 100, 100, 11, 6, 9, 10, 4, 8, 9, 11, 3, 3, 3, 3, 10, 5, 8, 6, 7, 5, 100, 100, 100, 100, 5, 10, 4, 6},
    {8, 7, 9, 1, 6, 5, 4, 10, 9, 100, 100, 100, 8, 11, 3, 5, 9, 11, 10, 7, 100, 100, 10, 5, 4, 11, 9, 8, 4, 6, 3, 3, 3, 4, 11, 6, 8, 7, 100, 100},
    {5, 11, 6, 1, 7, 8, 9, 6, 8, 10, 5, 100, 100, 100, 100, 8, 10, 7, 8, 11, 4, 3, 3, 3, 3, 11, 9, 10, 5, 7, 4, 8, 5, 10, 100, 100, 100, 4, 6, 9},
    {12, 8, 7, 1, 4, 11, 9, 3, 6, 10, 8, 7, 6, 9, 5, 12, 11, 7, 6, 4, 11, 5, 4, 12, 6, 5, 3, 3, 3, 4, 10, 9, 12, 10, 1, 7, 8, 5, 1, 11},
    }, {// Set 4
    {9, 5, 4, 1, 10, 7, 11, 3, 8, 7, 10, 6, 8, 7, 6, 9, 11, 5, 10, 9, 8, 11, 4, 7, 9, 10, 11, 4, 3, 3, 3, 7, 6, 5, 10, 4, 8, 9, 11, 6},
    {7, 9, 8, 1, 11, 7, 9, 4, 7, 10, 6, 8, 5, 7, 11, 6, 9, 10, 4, 8, 9, 11, 3, 3, 3, 3, 10, 5, 8, 6, 7, 5, 4, 10, 100, 100, 5, 10, 4, 6},
    {8, 7, 9, 1, 6, 5, 4, 10, 9, 8, 10, 7, 8, 11, 10, 5, 9, 11, 10, 7, 5, 6, 3, 5, 4, 11, 9, 8, 4, 6, 3, 3, 3, 4, 11, 6, 5, 7, 100, 100},
    {5, 11, 6, 1, 7, 8, 9, 6, 11, 10, 5, 8, 9, 11, 6, 8, 10, 7, 8, 11, 4, 3, 3, 3, 3, 11, 9, 10, 5, 7, 4, 8, 5, 10, 9, 100, 100, 4, 6, 9},
    {11, 8, 7, 1, 4, 11, 9, 11, 6, 10, 8, 7, 6, 9, 5, 10, 11, 7, 6, 4, 11, 5, 4, 9, 6, 5, 3, 3, 3, 4, 9, 10, 8, 1, 10, 7, 8, 1, 5, 3},
    },
};
// clang-format on
constexpr const char* kPrintedLines =
    "23232 23221 23100 23132 23032 22232 22221 22121 22110 22022 21212 21120 21012 20202 20130 20002 12222 "
    "12122 12110 12021 12221 11010 11110 11122 11211 11011 13231 13131 13031 13101 10001 10101 10201 10131 "
    "00000 00011 00132 00100 00200 01000 01011 01111 01122 01210 02020 02112 02220 03030 03102 03230";
// Pay rows 1 to 10: symbols 1, 3 and 4 to 11, for five, four, three and two.
constexpr int kPrintedPays[10][4]{{140, 42, 14, 1}, {100, 30, 10, 1}, {40, 12, 4, 0}, {40, 12, 4, 0},
                                  {30, 9, 3, 0},    {30, 9, 3, 0},    {20, 6, 2, 0},  {20, 6, 2, 0},
                                  {10, 3, 1, 0},    {10, 3, 1, 0}};

constexpr const Table* kSets[]{&kOpeningStrips, &kNormalStrips, &kMagicStrips, &kFreeSpinStrips,
                               &kFreeSpinMagicStrips};

// Stops on the normal strips.
constexpr slot::Stops kJackpotAcross{3, 3, 3, 3, 3};
constexpr slot::Stops kFourScatters{9, 0, 22, 19, 20};
constexpr slot::Stops kFiveScatters{9, 0, 22, 19, 24};
constexpr slot::Stops kThreeStacks{0, 33, 15, 34, 0};  // stacked wilds of 3, 2 and 3
constexpr slot::Stops kOneStack{5, 0, 15, 0, 0};       // a stack of 2 on the middle reel, a small win
constexpr slot::Stops kTwoStacksLongCount{32, 34, 15, 27, 16};  // at the highest bet, a count of 0.6 s
constexpr slot::Stops kNothing{5, 5, 5, 5, 20};
// Bonus symbols in row 1 of the first reel and of the last.
constexpr slot::Stops kMagicOneOne{16, 5, 5, 5, 14};
constexpr slot::Stops kMagicZeroTwo{17, 5, 5, 5, 13};

slot::Window windowAt(const Table& strips, const slot::Stops& stops) {
    return slot::Strips(strips).window(stops, shape());
}

TEST(ZidirIvuverRules, TheTablesAreThePrintedOnes) {
    for (int set = 0; set < 5; ++set) {
        for (int reel = 0; reel < kReels; ++reel) {
            EXPECT_TRUE(std::ranges::equal((*kSets[set])[reel], kPrinted[set][reel])) << set << "/" << reel;
        }
    }
    std::string lines;
    for (const slot::PayLine& line : kLines) {
        lines += lines.empty() ? "" : " ";
        for (const int row : line) lines += std::to_string(row);
    }
    EXPECT_EQ(lines, kPrintedLines);
    const int symbols[]{Jackpot, Wizard, Hat, Book, Parchment, Potion, Water, Earth, Fire, Wind};
    for (int row = 0; row < 10; ++row) {
        for (int count = 5; count >= 2; --count)
            EXPECT_EQ(kPays.pay(symbols[row], count), kPrintedPays[row][5 - count]) << row << "/" << count;
    }
    for (const int other : {int{Scatter}, int{Bonus}, int{Wild}, 0, 13}) EXPECT_EQ(kPays.pay(other, 3), 0);
}

TEST(ZidirIvuverRules, TheWindowIsStaggeredAndTheStripsKeepTheirPromises) {
    EXPECT_EQ(windowAt(kOpeningStrips, {0, 0, 38, 0, 0})[2], (slot::Window::Column{11, 9, 10, 0}));
    const slot::Window window = windowAt(kNormalStrips, {});
    EXPECT_EQ(window.rows(), 4);
    EXPECT_EQ(window.rowsOf(0), 3);
    EXPECT_EQ(window.rowsOf(1), 4);
    EXPECT_FALSE(window.shows({4, 3}));
    for (int set = 1; set < 5; ++set) {
        const Table& strips = *kSets[set];
        for (int reel = 0; reel < kReels; ++reel) {
            const bool bonusReel = reel == 0 || reel == kLastReel;
            const bool magicSet = set == 2 || set == 4;
            EXPECT_EQ(std::ranges::count(strips[reel], Bonus) > 0, bonusReel && !magicSet) << set << reel;
            EXPECT_EQ(std::ranges::count(strips[reel], Scatter) > 0, set <= 2) << set << reel;
            for (int stop = 0; stop < kStripLength; ++stop) {
                slot::Stops stops{};
                stops[reel] = stop;
                const slot::Window shown = windowAt(strips, stops);
                EXPECT_LE(shown.countOnReel(Scatter, reel), 1);
                EXPECT_LE(shown.countOnReel(Bonus, reel), 1);
            }
        }
    }
}

TEST(ZidirIvuverRules, LinesReadFromTheLeftWithWildsAndFiveJackpotsPayNothing) {
    const std::tuple<slot::PayLine, Money, int> cases[]{
        {{Wild, Wild, Book, Book, Potion}, 12, 4},
        {{Wild, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 5},
        {{Wild, Jackpot, Jackpot, Potion, Potion}, 14, 3},
        {{Wild, Jackpot, Jackpot, Jackpot, Hat}, 0, 4},
        {{Jackpot, Wild, Jackpot, Jackpot, Jackpot}, 140, 5},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 5},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Hat}, 42, 4},
        {{Hat, Hat, Book, Book, Book}, 0, 2},
        {{Wizard, Wizard, Book, Book, Book}, 1, 2},
        {{Scatter, Potion, Potion, Potion, Potion}, 0, 1},
        {{Potion, Potion, Scatter, Potion, Potion}, 0, 2},
        {{Bonus, Wild, Wild, Wild, Bonus}, 0, 1},
        {{Fire, Wild, Wild, Wild, Bonus}, 10 / 10 * 3, 4},
    };
    for (const auto& [line, pay, count] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kLinePays);
        EXPECT_EQ(std::pair(run.pay, run.count), std::pair(pay, count)) << testing::PrintToString(line);
    }
}

// Scatters greeted as they land, while four may still come; the last reel's bonus symbol after the first's.
TEST(ZidirIvuverRules, LandingScattersAndBonusSymbolsSoundWhileTheyMayStillCount) {
    const auto greeted = [](std::initializer_list<int> reels) {
        std::vector<int> sounded;
        int scatters = 0;
        for (const int reel : reels) {
            if (greetsScatter(reel, ++scatters)) sounded.push_back(reel);
        }
        return sounded;
    };
    EXPECT_EQ(greeted({0, 1, 3}), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(greeted({2, 3}), (std::vector<int>{}));
    EXPECT_EQ(greeted({1, 2, 3, 4}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(greetsBonus(0, 1));
    EXPECT_FALSE(greetsBonus(kLastReel, 1));
    EXPECT_TRUE(greetsBonus(kLastReel, 2));
}

// Windows are written as they look, top row first; the odd reels' top row is not on show.
slot::Window staggered(std::initializer_list<std::initializer_list<int>> rows) {
    const slot::Window drawn = slot::Window::fromRows(rows);
    slot::Window window = shape();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < window.rowsOf(reel); ++row) window[reel][row] = drawn[reel][row];
    }
    return window;
}

TEST(ZidirIvuverRules, StackedWildsOfWinsMultiplyTheLinesThroughThemAndAddUp) {
    struct Case {
        slot::Window window;
        std::vector<StackedWild> stacks;
        Money extra;  // in line bets
    };
    const Case cases[]{
        // Two wilds on the middle reel, rows 1 and 2: a stack of two on every line through it.
        {staggered({{0, Hat, 0, Potion, 0},  //
                    {Hat, Wind, Wild, Earth, Potion},
                    {Book, Water, Wild, Wind, Parchment},
                    {Earth, Hat, Hat, Water, Wind}}),
         {{{2, 1}, 2}},
         -1},
        // Two stacks of 2 and 4 on one line multiply it by six.
        {staggered({{0, Wild, 0, Wild, 0},  //
                    {Hat, Wild, Hat, Wild, Potion},
                    {Water, Earth, Hat, Wild, Wind},
                    {Hat, Hat, Hat, Wild, Fire}}),
         {{{1, 2}, 2}, {{3, 0}, 4}},
         -1},
        // A lone wild of a win keeps 1, and wilds that win nothing stack nothing.
        {staggered({{0, Wind, 0, Water, 0},  //
                    {Earth, Water, Wind, Book, Potion},
                    {Fire, Wild, Potion, Hat, Parchment},
                    {Earth, Hat, Wild, Wild, Scatter}}),
         {},
         0},
    };
    for (const Case& test : cases) {
        const slot::LineWins wins = slot::evaluateLines(test.window, kLines, kLineRules, kLinePays);
        const WildHeights heights = wildHitCheck(test.window, kLines, wins);
        EXPECT_EQ(stackedWilds(heights), test.stacks);
        Money extra = 0;
        for (const slot::LineWin& win : wins) {
            int sum = 0;
            for (const StackedWild& stack : test.stacks) {
                const slot::PayLine& rows = kLines[win.line];
                const bool crosses = stack.cell.reel < win.count && rows[stack.cell.reel] >= stack.cell.row &&
                                     rows[stack.cell.reel] < stack.cell.row + stack.height;
                sum += crosses ? stack.height : 0;
            }
            extra += win.pay * (std::max(sum, 1) - 1);
        }
        EXPECT_EQ(stackExtra(heights, kLines, wins), extra);
        if (test.extra >= 0) {
            EXPECT_EQ(extra, test.extra);
        }
        if (!test.stacks.empty()) {
            EXPECT_GT(extra, 0);
        }
    }
}

TEST(ZidirIvuverRules, TheMagicAreaJoinsTheRowsOfTheTwoBonusSymbols) {
    const std::tuple<int, int, std::vector<int>, std::vector<int>> printed[]{
        {0, 0, {10, 20, 30}, {31, 21, 11}},
        {0, 1, {10, 20, 31}, {32, 21, 11}},
        {0, 2, {11, 21, 32}, {}},
        {1, 0, {11, 20, 30}, {31, 21, 12}},
        {1, 1, {11, 20, 31, 21}, {32, 22, 12}},
        {1, 2, {11, 21, 32}, {33, 22, 12}},
        {2, 0, {12, 21, 31}, {}},
        {2, 1, {12, 21, 31}, {32, 22, 13}},
        {2, 2, {12, 21, 32}, {33, 22, 13}},
    };
    for (const auto& [first, last, cellsFirst, cellsSecond] : printed) {
        const MagicArea area = magicArea(first, last);
        EXPECT_TRUE(std::ranges::equal(area.firstCells(), cellsFirst)) << first << last;
        EXPECT_TRUE(std::ranges::equal(area.secondCells(), cellsSecond)) << first << last;
    }
    EXPECT_EQ(magicArea(3, 0).firstCount, 0);
}

// The first stops on the strips, by a fixed sequence, whose window `wanted` takes.
std::optional<slot::Stops> stopsWhere(const Table& strips,
                                      const std::function<bool(const slot::Window&)>& wanted) {
    std::uint32_t draw = 1;
    for (int tries = 0; tries < 2'000'000; ++tries) {
        slot::Stops stops{};
        for (int& stop : stops) {
            draw = draw * 1'103'515'245u + 12'345u;
            stop = static_cast<int>((draw >> 16) % kStripLength);
        }
        if (wanted(windowAt(strips, stops))) return stops;
    }
    return std::nullopt;
}
std::optional<slot::Stops> normalStopsWhere(const std::function<bool(const slot::Window&)>& wanted) {
    return stopsWhere(kNormalStrips, wanted);
}
// Four scatters and stacked wilds that win: free spins whose entry waits for the count.
std::optional<slot::Stops> multipliedAward() {
    return normalStopsWhere([](const slot::Window& window) {
        if (window.count(Scatter) < kScatterThreshold || window.count(Bonus) >= kBonusSymbolsForMagic)
            return false;
        const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, kLinePays);
        return stackExtra(wildHitCheck(window, kLines, wins), kLines, wins) > 0;
    });
}

// The visible symbols of `layers` whose ids are `lit` stand at depth `depth` (on `litLayer` if given), lit
// and playing once; every other stands still and unlit, and there is one at least. Returns how many are lit.
int litAlone(std::initializer_list<const engine::Node*> layers, std::initializer_list<int> lit, int depth,
             const engine::Node* litLayer = nullptr) {
    int shining = 0, unlit = 0;
    for (const engine::Node* layer : layers) {
        for (const auto& child : layer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (!icon || !icon->isVisible()) continue;
            const bool bright = icon->opacity() == 255 && icon->color() == engine::kWhite;
            if (std::ranges::find(lit, icon->m_Id) != lit.end()) {
                ++shining;
                if (litLayer) {
                    EXPECT_EQ(layer, litLayer);
                }
                EXPECT_EQ(icon->zOrder(), depth);
                EXPECT_TRUE(bright);
                EXPECT_EQ(icon->runningActionCount(), 1);
            } else {
                ++unlit;
                EXPECT_FALSE(bright) << "symbol " << icon->m_Id;
                EXPECT_EQ(icon->runningActionCount(), 0) << "symbol " << icon->m_Id;
            }
        }
    }
    EXPECT_GT(unlit, 0);
    return shining;
}

template <const slot::Title& (*Of)()>
class ZidirIvuverStage : public test::Machine<CZidirIvuver, Of> {
protected:
    // The jackpot's popup pays the jackpot as it opens with the result; the spin's line win reaches the
    // balance on its own timer beneath it, 0.9 s after the scoring, however big it is: a jackpot spin has no
    // big win.
    void expectJackpotThenLineWinOnItsTimer() {
        this->forceStops(kJackpotAcross);
        this->startSpin();
        const Money jackpot = this->room().m_JackpotWinnable + this->user().m_SlotMyPot;
        this->framesUntil([&] { return this->machine().m_ScoreTime > 0; });
        ASSERT_TRUE(this->machine().m_IsJackpotWin);
        ASSERT_FALSE(this->machine().m_IsBigHitMission);
        const Money lineWin = this->machine().m_Award;
        ASSERT_GT(lineWin, 0);
        std::vector<std::pair<int, Money>> credits;
        Money coins = this->user().m_Coin;
        for (int frame = 1; frame <= 90; ++frame) {
            this->step();
            if (this->user().m_Coin != coins)
                credits.emplace_back(frame, this->user().m_Coin - std::exchange(coins, this->user().m_Coin));
        }
        EXPECT_EQ(credits, (std::vector<std::pair<int, Money>>{{4, jackpot}, {54, lineWin}}));
        EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::JackPot));
        ui::popupManager().RemoveAllPopup();
        this->playOut();
        EXPECT_EQ(this->featureCount("big_win"), 0);
        this->expectBooksAgree();
    }
};

class ZidirIvuver : public ZidirIvuverStage<title> {};

// The console's controls stand at their own points: the jackpot's text 62 right of the middle, the pay
// table's button by its corner 14 left of centred, the bet list's first entry 178 in, and each entry's bet
// 13 below its middle.
TEST_F(ZidirIvuver, TheConsolesControlsStandAtTheirPoints) {
    const CZidirIvuver& slot = machine();
    const auto betTextOf = [&](int item) {
        const engine::Node* entry = slot.m_BetList->Item(item);
        for (const auto& child : entry->children()) {
            if (dynamic_cast<const CVMText*>(child.get()))
                return child->position() - entry->contentSize().center();
        }
        return engine::Vec2{-1000, -1000};
    };
    test::expectPlaced({
        {"jackpot", slot.m_JackpotText->position(), {542, 50}},
        {"pay table", test::cornerOf(*slot.m_PayTableButton), {391, 4}},
        {"bet list", {slot.m_BetList->position().x, 0}, {178, 0}},
        {"first bet", betTextOf(0), {0, -13}},
        {"last bet", betTextOf(slot::kBetChoices - 1), {0, -13}},
    });
    screenshot("zidirivuver-console");
}

// A winning symbol loops its frames at 0.1 s each: the jackpot, the scatter, the wizard and the wild.
TEST_F(ZidirIvuver, AWinningSymbolLoopsItsFramesAtATenthOfASecond) {
    for (const int id : {Jackpot, Scatter, Wizard, Wild}) {
        SCOPED_TRACE(id);
        EXPECT_THAT(framesPerPicture(id), testing::Each(engine::kFramesPerSecond / 10));
    }
}

TEST_F(ZidirIvuver, OpensOnItsStaggeredWindowWithFiftyLines) {
    screenshot("zidirivuver-rest");
    EXPECT_EQ(machine().m_Window, windowAt(kOpeningStrips, {}));
    EXPECT_EQ(machine().m_LineCount, 50);
    EXPECT_EQ(machine().m_Layout.rowsOf(0), 3);
    EXPECT_EQ(machine().m_Layout.rowsOf(1), 4);
    EXPECT_GT(machine().m_Layout.cellCentre({0, 0}).y, machine().m_Layout.cellCentre({1, 0}).y);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/normal_BGM.mp3"));
    // The bet labels: pink, the jackpot's at 25, the bets' and the bet list's entries at 0.9, the list's
    // at 29.
    constexpr engine::Color kPink{253, 162, 213};
    EXPECT_EQ(machine().m_JackpotText->label()->fontSize(), 25);
    for (const CVMText* text : {machine().m_JackpotText, machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_EQ(text->label()->color(), kPink);
    EXPECT_FLOAT_EQ(machine().m_LineBetText->scale(), 0.9f);
    EXPECT_FLOAT_EQ(machine().m_TotalBetText->scale(), 0.9f);
    for (int item = 0; item < slot::kBetChoices; ++item)
        EXPECT_FLOAT_EQ(machine().m_BetList->Item(item)->scale(), 0.9f);
    // The win counter stands on the window's bottom edge, 23 right of the screen's middle.
    machine().DisplayWinMoney(123'450);
    const engine::Rect digits = CWinPlate::digitsOf(*machine().m_WinCounter);
    EXPECT_NEAR(digits.center().x, slot::kScreen.width / 2 + 23, 1);
    EXPECT_NEAR(digits.y, 80, 1);
}

// Each line runs through seven points: two at the first reel's row, one on each middle reel, two at the last
// reel's row; the three-row reels' rows stand 190 up and then every 120, the four-row reels' 130 up, as set
// for reels from (105, 72). Drawn, they stand against our reels as they stood against those, within a
// quarter of a cell of their cells' centres.
TEST_F(ZidirIvuver, WinLinesAreDrawnThroughTheirSevenPointsOverOurCells) {
    constexpr float kXs[]{110, 185, 340, 485, 630, 775, 850};
    const CDrawWinLine* drawer = machine().m_WinLineDrawer;
    ASSERT_NE(drawer, nullptr);
    EXPECT_FLOAT_EQ(drawer->m_LineWidth, 3);
    const slot::Layout& layout = machine().m_Layout;
    const engine::Vec2 shift = layout.window.origin() - engine::Vec2{105, 72};
    for (int line = 0; line < std::ssize(kLines); ++line) {
        const slot::LinePath& path = drawer->path(line);
        for (int point = 0; point < 7; ++point) {
            const int reel = std::clamp(point - 1, 0, kReels - 1);
            const int row = kLines[line][reel];
            EXPECT_EQ(path[point],
                      (engine::Vec2{kXs[point], row * 120.0f + (reel % 2 == 0 ? 190 : 130)} + shift))
                << "line " << line << " point " << point;
            EXPECT_LE(std::abs(path[point].y - layout.cellCentre({reel, row}).y), layout.cell.height / 4)
                << "line " << line << " point " << point;
        }
    }
    for (int line = 0; line < std::ssize(kLines); ++line)
        machine().m_WinLineDrawer->showLine(line, engine::kWhite, engine::kWhite);
    screenshot("zidirivuver-all-lines");
}

// The won lines are drawn over what the magic area and the stacked wilds play on the reels, and over the
// bonus symbols, which stand over both.
TEST_F(ZidirIvuver, TheWonLinesStandOverTheFixedWildsAndTheBonusSymbols) {
    const CZidirIvuver& m = machine();
    EXPECT_EQ(m.m_FixedWildLayer->zOrder(), 5);
    EXPECT_EQ(m.m_SpecialLayer->zOrder(), 11);
    EXPECT_EQ(m.m_WinLineDrawer->zOrder(), 12);
    for (const engine::Node* node :
         std::initializer_list<const engine::Node*>{m.m_FixedWildLayer, m.m_SpecialLayer, m.m_WinLineDrawer})
        EXPECT_EQ(node->parent(), m.m_IconLayer2->parent());
    EXPECT_GT(m.m_FixedWildLayer->zOrder(), m.m_IconLayer2->zOrder());
    // The console at 5 too, beneath the fixed wilds.
    EXPECT_EQ(m.m_BgMenu->zOrder(), 5);
    EXPECT_EQ(m.m_BgMenu->parent(), m.m_FixedWildLayer->parent());
    const auto& cabinet = m.m_BgMenu->parent()->children();
    const auto at = [&](const engine::Node* node) {
        return std::ranges::find(cabinet, node) - cabinet.begin();
    };
    EXPECT_LT(at(m.m_BgMenu), at(m.m_FixedWildLayer));
}

// Once its reel stops, a jackpot, scatter or wizard leaves the reel for the layer over it, a wizard over
// the others there and a lower one over a higher; a bonus symbol goes over the fixed wilds. A running
// reel keeps them all.
TEST_F(ZidirIvuver, AStoppedReelsBigSymbolsStandOverTheOthers) {
    const auto stops = normalStopsWhere([](const slot::Window& window) {
        return window.countOnReel(Bonus, 0) == 1 && window.countOnReel(Wizard, 0) == 0 &&
               window.countOnReel(Wizard, 1) >= 1 && window.countOnReel(Scatter, 0) == 0 &&
               window.count(Scatter) == 1 && window.count(Jackpot) >= 1 && window.count(Bonus) == 1;
    });
    ASSERT_TRUE(stops);
    forceStops(*stops);
    startSpin();
    const CZidirIvuver& m = machine();
    framesUntil([&] { return !m.IsReelRunning(0); });
    ASSERT_TRUE(m.IsReelRunning(kLastReel));
    const auto layerOf = [&](int id) -> const engine::Node* {
        if (id == Jackpot || id == Scatter || id == Wizard) return m.m_IconLayer2;
        if (id == Bonus) return m.m_SpecialLayer;
        return m.m_IconLayer;
    };
    const auto expectStanding = [&](int reel) {
        for (int row = 0; row < m.RowsOf(reel); ++row) {
            const int id = m.m_Window[reel][row];
            const CSlotIcon* icon = m.IconAt({reel, row});
            ASSERT_NE(icon, nullptr) << reel << row;
            EXPECT_EQ(icon->parent(), layerOf(id)) << reel << row << " " << id;
            if (id == Wizard || id == Bonus) {
                EXPECT_EQ(icon->zOrder(), 2000 - row) << reel << row;
            } else if (id == Jackpot || id == Scatter) {
                EXPECT_EQ(icon->zOrder(), 0) << reel << row;
            }
        }
    };
    expectStanding(0);
    const auto shown = [](const engine::Node* layer) {
        return std::ranges::count_if(layer->children(), [](const auto& child) { return child->isVisible(); });
    };
    const auto raised = m.m_Window.countOnReel(Jackpot, 0) + m.m_Window.countOnReel(Wizard, 0);
    EXPECT_EQ(shown(m.m_IconLayer2), raised);
    EXPECT_EQ(shown(m.m_SpecialLayer), 1);
    playOut();
    for (int reel = 0; reel < kReels; ++reel) expectStanding(reel);
}

// The last reel draws its bonus symbol with a picture of its own; the window still holds the bonus symbol.
TEST_F(ZidirIvuver, TheLastReelsBonusSymbolHasItsOwnPicture) {
    const auto stops = normalStopsWhere([](const slot::Window& window) {
        return window.countOnReel(Bonus, 0) == 1 && window.countOnReel(Bonus, kLastReel) == 1;
    });
    ASSERT_TRUE(stops);
    forceStops(*stops);
    startSpin();
    framesUntil([&] { return machine().m_ScoreTime > 0; });
    for (const auto& [reel, picture] : {std::pair{0, Bonus}, {kLastReel, BonusRight}}) {
        const CSlotBase::Cell cell = machine().m_Window.find(Bonus).at(reel == 0 ? 0 : 1);
        ASSERT_EQ(cell.reel, reel);
        const CSlotIcon* icon = machine().IconAt(cell);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->m_Id, picture);
        EXPECT_EQ(icon->parent(), machine().m_SpecialLayer);
    }
    playOut();
}

// A turning reel draws the cell below its window as its symbols leave it, and nothing above the window: no
// symbol of a running reel stands higher than its top row.
TEST_F(ZidirIvuver, ATurningReelDrawsNothingAboveItsWindow) {
    forceStops(kNothing);
    startSpin();
    int running = 0, above = 0, below = 0;
    for (step(); machine().m_StepsLeft > 0; step()) {
        for (int reel = 0; reel < kReels; ++reel) {
            if (!machine().IsReelRunning(reel)) continue;
            ++running;
            const engine::Vec2 top = machine().m_Layout.cellInWindow({reel, machine().RowsOf(reel) - 1});
            const engine::Vec2 bottom = machine().m_Layout.cellInWindow({reel, 0});
            for (const auto& node : machine().m_IconLayer->children()) {
                const engine::Vec2 centre = node->position() + node->contentSize().center();
                if (!node->isVisible() || std::abs(centre.x - top.x) >= 1) continue;
                above += centre.y > top.y;
                below += centre.y <= bottom.y - machine().m_Layout.pitch().y;
            }
        }
    }
    EXPECT_GT(running, 100);
    EXPECT_EQ(above, 0);
    EXPECT_GT(below, running / 2);
    playOut();
}

// The steering looks for the jackpot on the machine's own fifty lines over the staggered window: the first
// of them crosses the top rows, which no line of four even rows does.
// Once a reel stands, the jackpot below its window is not drawn, as it bounces, in the window's bottom row;
// a plain symbol below the window still is.
TEST_F(ZidirIvuver, AStoppedReelHidesItsBigSymbolBelowTheWindow) {
    // The first reel: a jackpot or a potion just below its window, which holds neither.
    for (const auto& [stops, below, shown] :
         {std::tuple{slot::Stops{4, 5, 5, 5, 20}, Jackpot, false}, {kNothing, Potion, true}}) {
        forceStops(stops);
        startSpin();
        playUntil([&] { return !machine().IsReelRunning(0); });
        const float column = machine().m_Layout.cellInWindow({0, 0}).x;
        const auto shownBelow = [&] {
            for (const engine::Node* layer : {machine().m_IconLayer, machine().m_IconLayer2}) {
                for (const auto& child : layer->children()) {
                    const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
                    if (icon && icon->m_Id == below && icon->isVisible() &&
                        std::abs(icon->position().x + icon->contentSize().center().x - column) < 1)
                        return true;
                }
            }
            return false;
        };
        for (int frame = 0; frame < 16; ++frame) {
            EXPECT_EQ(shownBelow(), shown) << below << " " << frame;
            step();
        }
        playOut();
    }
}

TEST_F(ZidirIvuver, TheJackpotIsSoughtOnItsOwnLines) {
    machine().CopyReelArray(kNormalStrips);
    EXPECT_TRUE(machine().CheckIfJackPot({1, 0, 1, 0, 1}));
    EXPECT_TRUE(machine().CheckIfJackPot(kJackpotAcross));
    EXPECT_FALSE(machine().CheckIfJackPot({1, 0, 1, 0, 2}));
}

// The strips in play follow the mode and the magic spin, and stay the base game's while the free spins
// begin: theirs come in the frame after the opening is over.
TEST_F(ZidirIvuver, TheStripsFollowTheModeButNotWhileTheFreeSpinsBegin) {
    CZidirIvuver& m = machine();
    const auto inPlay = [&](const Table& strips, int magic) {
        m.m_MagicMode = magic;
        m.UpdateReelArray();
        m.m_MagicMode = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            if (!std::ranges::equal(m.m_ReelArray[reel], strips[reel])) return false;
        }
        return true;
    };
    EXPECT_TRUE(inPlay(kNormalStrips, 0));
    EXPECT_TRUE(inPlay(kMagicStrips, 1));
    forceStops(kFourScatters);
    startSpin();
    playUntil([&] { return m.m_FreeSpinMode; });
    int entry = 0;
    for (; m.m_BonusState != CZidirIvuver::BonusStage::None; ++entry) {
        EXPECT_TRUE(inPlay(kNormalStrips, 0)) << entry;
        step();
    }
    EXPECT_GT(entry, 300);
    step();
    EXPECT_TRUE(std::ranges::equal(m.m_ReelArray[0], kFreeSpinStrips[0]));
    EXPECT_TRUE(inPlay(kFreeSpinStrips, 0));
    EXPECT_TRUE(inPlay(kFreeSpinMagicStrips, 1));
    playOut();
}

// During a jackpot party four jackpot symbols from the left win the jackpot; the line still pays its 42.
TEST_F(ZidirIvuver, AJackpotPartyWinsTheJackpotForFourJackpotSymbols) {
    constexpr int kBottomLine = 34;
    for (const bool party : {true, false}) {
        machine().m_Window = windowAt(kNormalStrips, {3, 3, 3, 3, 5});
        machine().m_IsPartyMachine = party;
        machine().CalculatePayout(false);
        EXPECT_EQ(machine().m_IsJackpotWin, party);
        const auto bottom = std::ranges::find(machine().m_Wins, kBottomLine, &slot::LineWin::line);
        ASSERT_NE(bottom, machine().m_Wins.end());
        EXPECT_EQ(std::pair(bottom->count, bottom->pay), std::pair(4, Money{42}));
    }
}

// Each reel sounds its stop in the frame it lands, a step every third frame and seven steps apart. A scatter
// sounds as it lands while four may still come, and the last reel's bonus symbol only after one on the first;
// a scatter under a magic spin's wild is a wild, and neither sounds nor counts.
TEST_F(ZidirIvuver, LandingReelsSoundTheirStopsScattersAndBonusSymbols) {
    const auto onReels = [](int symbol, std::vector<int> reels) {
        return [symbol, reels](const slot::Window& window) {
            for (int reel = 0; reel < kReels; ++reel) {
                const bool wanted = std::ranges::find(reels, reel) != reels.end();
                if (window.countOnReel(symbol, reel) != (wanted ? 1 : 0)) return false;
            }
            return symbol != Scatter || window.count(Bonus) == 0;
        };
    };
    struct Case {
        const char* what;
        std::function<bool(const slot::Window&)> window;
        const char* sound;
        std::vector<int> frames;
        bool bringsMagicSpin = false;
    };
    const Case cases[]{
        {"scatters on reels 0, 1 and 3", onReels(Scatter, {0, 1, 3}), "scatter_appear.mp3", {36, 57, 99}},
        {"scatters on reels 2 and 3", onReels(Scatter, {2, 3}), "scatter_appear.mp3", {}},
        {"a bonus symbol on the last reel", onReels(Bonus, {kLastReel}), "magic_appear.mp3", {}},
        {"bonus symbols on both", onReels(Bonus, {0, kLastReel}), "magic_appear.mp3", {36, 120}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<slot::Stops> stops = normalStopsWhere(c.window);
        ASSERT_TRUE(stops);
        finished.clear();
        forceStops(*stops);
        if (c.bringsMagicSpin) forceStops(kNothing);
        startSpin();
        playOut();
        ASSERT_FALSE(finished.empty());
        EXPECT_EQ(soundFrames(finished[0], "reel_stop.mp3"), (std::vector<int>{36, 57, 78, 99, 120}));
        EXPECT_EQ(soundFrames(finished[0], c.sound), c.frames);
    }
    // The magic spin of bonus symbols in row 1 and row 1, with the only scatter under its wild on reel 1.
    const std::optional<slot::Stops> covered = stopsWhere(kMagicStrips, [](const slot::Window& window) {
        return window.count(Scatter) == 1 && window[1][1] == Scatter;
    });
    ASSERT_TRUE(covered);
    finished.clear();
    forceStops(kMagicOneOne);
    forceStops(*covered);
    startSpin();
    playUntil([&] { return finished.size() == 2; });
    EXPECT_EQ(finished[1].window[1][1], Wild);
    EXPECT_EQ(soundFrames(finished[1], "reel_stop.mp3"), (std::vector<int>{36, 57, 78, 99, 120}));
    EXPECT_EQ(soundFrames(finished[1], "scatter_appear.mp3"), (std::vector<int>{}));
    playOut();
}

// A press while the reels run stops them fast; one while the stopped spin's result is still on its way or
// being paid is no press at all: no click.
TEST_F(ZidirIvuver, APressStopsTheReelsFastButIsIgnoredWhileTheResultIsShown) {
    for (const slot::Stops& stops : {kNothing, slot::Stops{1, 2, 3, 4, 5}}) {
        std::vector<std::string> played;
        forceStops(stops);
        startSpin();
        step(10);
        tap(machine().m_SpinButton);
        EXPECT_TRUE(machine().m_IsFastSpin);
        framesUntil([&] { return machine().m_StepsLeft == 0; });
        ASSERT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
        engine::Audio::instance().setListener([&](std::string_view path) { played.emplace_back(path); });
        tap(machine().m_SpinButton);
        step(2);
        tap(machine().m_SpinButton);
        engine::Audio::instance().setListener({});
        EXPECT_THAT(played, testing::Not(Contains(testing::EndsWith("sound/Common_Click.mp3"))));
        playOut();
    }
}

// A quick stop lands each reel with the bounce of a spin left to run: 24 points up, down to 30 below, and
// back.
TEST_F(ZidirIvuver, AQuickStopStillBouncesEachReel) {
    const std::vector<int> usual = firstReelLanding(kNothing, false);
    EXPECT_THAT(usual, testing::IsSupersetOf(slot::kLongBounce));
    EXPECT_EQ(firstReelLanding(kNothing, true), usual);
}

// In auto-play a press a second after a win's result, while auto-play still waits out its longer delay,
// starts the next spin at once.
TEST_F(ZidirIvuver, APressBetweenAutoPlaysSpinsStartsTheNextOne) {
    forceStops({1, 2, 3, 4, 5});
    forceStops(kNothing);
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; });
    ASSERT_GT(machine().m_Award, 0);
    framesUntil([&] { return slot::nowMs() - machine().m_LastStopTime >= CZidirIvuver::kLeastRest; });
    ASSERT_EQ(machine().m_SpinState, slot::SpinState::Idle);
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    tap(machine().m_AutoButton);
    playOut();
}

TEST_F(ZidirIvuver, AWinOverFifteenTotalBetsIsBigAndPressesWaitASecondAfterAResult) {
    EXPECT_FALSE(machine().CheckBigHitMission(15 * machine().TotalBet()));
    EXPECT_TRUE(machine().CheckBigHitMission(16 * machine().TotalBet()));
    forceStops(kNothing);
    startSpin();
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; });
    ASSERT_LT(slot::nowMs() - machine().m_LastStopTime, 1000);
    EXPECT_FALSE(machine().IsAtRest());
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
    // At rest a second after the result, when a press spins.
    playOut();
    EXPECT_LE(slot::nowMs() - machine().m_LastStopTime, 1100);
    forceStops(kNothing);
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    playOut();
}

// The spin and auto buttons take a press whatever stands over the machine; their clicks say when it counts.
TEST_F(ZidirIvuver, TheSpinAndAutoButtonsStayEnabledUnderTheTopBarsMenu) {
    CGameTopInterface* bar = machine().m_TopBar;
    tap(bar->childByTag(CGameTopInterface::kMenuTag)->childByTag(TOPTAG_OPTION));
    wait(0.6f);
    ASSERT_TRUE(bar->getOptionButtonState());
    machine().CheckButtonStatus();
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
    screenshot("zidirivuver-top-menu");
}

TEST_F(ZidirIvuver, APlainWinIsPaidAndTracedAsPlayed) {
    forceStops(kNothing);
    EXPECT_EQ(spin(), 0);
    forceStops({1, 2, 3, 4, 5});
    const Money won = spin();
    EXPECT_EQ(won, 16 * machine().m_LineBet);
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(traces[1].window, windowAt(kNormalStrips, {1, 2, 3, 4, 5}));
    EXPECT_EQ(traces[1].lineWin, won);
    EXPECT_EQ(machine().m_MultiplyAward, 0);
}

// The result shows in the first frame more than 50 ms after the scoring: four frames on.
TEST_F(ZidirIvuver, TheResultShowsMoreThanFiftyMillisecondsAfterTheStop) {
    forceStops({1, 2, 3, 4, 5});
    startSpin();
    framesUntil([&] { return machine().m_ScoreTime > 0; });
    const std::int64_t scored = machine().m_ScoreTime;
    const int frames = framesUntil([&] { return machine().m_LastStopTime > slot::nowMs(); });
    EXPECT_EQ(frames, 4);
    EXPECT_GT(slot::nowMs() - scored, 50);
    playOut();
}

// What a win leaves unlit: the elements fade to opacity 50, the other pictures darken to a fifth of their
// colour and stay opaque; the next spin shows them all bright again.
TEST_F(ZidirIvuver, AWinFadesTheElementsAndDarkensTheRest) {
    const auto looks = [&](CSlotBase::Cell cell) {
        const CSlotIcon* icon = machine().IconAt(cell);
        return std::pair{icon->opacity(), icon->color()};
    };
    const std::pair bright{255, engine::kWhite};
    forceStops({1, 2, 3, 4, 5});
    startSpin();
    playUntil([&] { return machine().m_Award > 0; });
    int faded = 0, darkened = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < machine().m_Window.rowsOf(reel); ++row) {
            const int id = machine().m_Window[reel][row];
            const bool element = id >= Water && id <= Wind;
            if (machine().IsHit({reel, row})) {
                EXPECT_EQ(looks({reel, row}), bright) << reel << "," << row;
            } else if (element) {
                EXPECT_EQ(looks({reel, row}), std::pair(50, engine::kWhite)) << reel << "," << row;
                ++faded;
            } else {
                EXPECT_EQ(looks({reel, row}), std::pair(255, engine::Color{51, 51, 51}))
                    << reel << "," << row;
                ++darkened;
            }
        }
    }
    EXPECT_GT(faded, 0);
    EXPECT_GT(darkened, 0);
    playOut();
    forceStops(kNothing);
    startSpin();
    playOut();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < machine().m_Window.rowsOf(reel); ++row) EXPECT_EQ(looks({reel, row}), bright);
    }
}

// A press refused for want of chips starts nothing and silences nothing: the click sounds, and what the last
// spin left sounding goes on. As the next spin starts, that stops, and the reels run without a sound.
TEST_F(ZidirIvuver, ASpinStartsOverTheLastOnesSounds) {
    std::vector<std::string> played;
    engine::Audio::instance().setListener([&](std::string_view path) { played.emplace_back(path); });
    const auto spinSounds = [&] {
        return std::ranges::count_if(played,
                                     [](const std::string& path) { return path.ends_with("/spin.mp3"); });
    };
    forceStops({1, 2, 3, 4, 5});
    spin();
    const auto win =
        std::ranges::find_if(played, [](const std::string& path) { return path.ends_with("/win_100.mp3"); });
    ASSERT_NE(win, played.end());
    const int lingering = engine::Audio::instance().playEffect(*win, true);
    ASSERT_TRUE(engine::Audio::instance().isEffectPlaying(lingering));

    const Money chips = user().m_Coin;
    user().m_Coin = machine().TotalBet() - 1;
    played.clear();
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
    EXPECT_TRUE(engine::Audio::instance().isEffectPlaying(lingering));
    EXPECT_THAT(played, Contains(testing::EndsWith("sound/Common_Click.mp3")));
    EXPECT_EQ(spinSounds(), 0);
    user().m_Coin = chips;
    ui::popupManager().RemoveAllPopup();

    played.clear();
    forceStops(kNothing);
    startSpin();
    engine::Audio::instance().setListener({});
    EXPECT_FALSE(engine::Audio::instance().isEffectPlaying(lingering));
    EXPECT_EQ(spinSounds(), 0);
    playOut();
}

// A spin that is no magic spin clears the fixed wilds and lets go of the pictures nothing shows any more.
TEST_F(ZidirIvuver, ASpinLetsGoOfThePicturesNotInUse) {
    const std::string unused = "common/loading/gameloading/loading_zarizidiziro.png";
    ASSERT_TRUE(engine::TextureCache::instance().load(unused));
    forceStops(kNothing);
    startSpin();
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    playOut();
}

TEST_F(ZidirIvuver, StackedWildsCountTheirExtraInPortions) {
    forceStops(kThreeStacks);
    startSpin();
    playUntil([&] { return machine().m_PumpIndex == 1; });
    screenshot("zidirivuver-stacked");
    // Each stack's hit or label stands a quarter larger than drawn, centred on its stack.
    ASSERT_EQ(machine().m_StackIcons.size(), 3u);
    for (const CSlotIcon* icon : machine().m_StackIcons) {
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->scaleX(), 1.25f) << icon->m_Id;
        EXPECT_FLOAT_EQ(icon->scaleY(), 1.25f) << icon->m_Id;
        EXPECT_EQ(icon->anchorPoint(), engine::kAnchorCenter) << icon->m_Id;
    }
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("multiplier"), 1);
    EXPECT_EQ(machine().m_Award, 196 * machine().m_LineBet);
    EXPECT_EQ(machine().m_MultiplyAward, 1324 * machine().m_LineBet);
    EXPECT_EQ(machine().m_PumpParts, slot::shareOut(machine().m_MultiplyAward, 3));
    EXPECT_EQ(account().won, traces[0].lineWin);
    EXPECT_EQ(traces[0].lineWin, (196 + 1324) * machine().m_LineBet);
    EXPECT_EQ(featureCount("big_win"), 1);
}

// Steering weighs other windows while a result is shown: it asks only whether they pay, and leaves the
// shown spin's hits, won lines, stacked wilds and extra win as they were.
TEST_F(ZidirIvuver, WeighingAnotherWindowLeavesTheShownResultAlone) {
    forceStops(kThreeStacks);
    startSpin();
    framesUntil([&] { return machine().m_MultiplyAward > 0; });
    const CZidirIvuver& slot = machine();
    const auto hits = slot.m_HitList;
    const auto lines = slot.m_WinLines;
    const WildHeights heights = slot.m_HitWildCells;
    const Money extra = slot.m_MultiplyAward;
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(machine().CheckIfHitReel({1, 2, 3, 4, 5}));
    EXPECT_FALSE(machine().CheckIfHitReel(kNothing));
    EXPECT_EQ(slot.m_HitList, hits);
    EXPECT_EQ(slot.m_WinLines, lines);
    EXPECT_EQ(slot.m_HitWildCells, heights);
    EXPECT_EQ(slot.m_MultiplyAward, extra);
    EXPECT_EQ(slot.m_Window, windowAt(kNormalStrips, kThreeStacks));
    playOut();
    expectBooksAgree();
}

// A multiplied big win sounds 0.3 s after the frame in which its count ends with the whole win. Its balance
// waits 1.5 s from that sound, and stays owed till then: what follows the result waits for it.
TEST_F(ZidirIvuver, ABigWinReachesTheBalanceOneAndAHalfSecondsAfterItsSound) {
    bool bigWin = false;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { bigWin = bigWin || path.ends_with("/bigwin.mp3"); });
    forceStops(kThreeStacks);
    startSpin();
    framesUntil([&] { return machine().m_MultiplyAward > 0; });
    const Money whole = machine().m_Award + machine().m_MultiplyAward;
    framesUntil([&] { return machine().m_ShownWin == whole && !machine().m_CountUp.running(); });
    EXPECT_FALSE(bigWin);
    EXPECT_EQ(framesUntil([&] { return bigWin; }), 18);
    engine::Audio::instance().setListener({});
    ASSERT_TRUE(bigWin);
    const Money before = user().m_Coin;
    EXPECT_TRUE(machine().m_BalancePending);
    EXPECT_EQ(framesUntil([&] { return !machine().m_BalancePending; }), 90);
    EXPECT_EQ(user().m_Coin, before + (196 + 1324) * machine().m_LineBet);
    playOut();
    expectBooksAgree();
}

TEST_F(ZidirIvuver, LeavingWhileTheMultipliersCountStillPaysThem) {
    forceStops(kOneStack);
    startSpin();
    playUntil([&] { return machine().m_MultiplyAward > 0; });
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, 8 * machine().m_LineBet);
}

TEST_F(ZidirIvuver, AMultipliedWinReachesTheBalanceAfterItsCount) {
    forceStops(kOneStack);
    startSpin();
    playUntil([&] { return machine().m_MultiplyAward > 0; });
    const Money before = user().m_Coin;
    playUntil([&] { return machine().m_PumpIndex == 1 && !machine().m_CountUp.running(); });
    EXPECT_EQ(user().m_Coin, before);
    playOut();
    EXPECT_EQ(user().m_Coin, before + 8 * machine().m_LineBet);
    EXPECT_EQ(featureCount("big_win"), 0);
}

// The stacked wilds' labels come 1.5 s after the scoring and 0.6 s apart, each portion counting 0.2 s after
// its label, however long the one before took to count: frames 90, 126 and 162, and 102, 138 and 174.
TEST_F(ZidirIvuver, TheLabelsAndPortionsKeepTheirBeat) {
    forceStops(kThreeStacks);
    startSpin();
    framesUntil([&] { return machine().m_ScoreTime > 0; });
    std::vector<int> labels, portions;
    for (int frame = 0; portions.size() < 3 || machine().m_CountUp.running(); ++frame) {
        ASSERT_LT(frame, 600);
        const auto& stacks = machine().m_StackIcons;
        if (labels.size() < stacks.size() && stacks[labels.size()] &&
            stacks[labels.size()]->m_Id % 100 == 1) {
            labels.push_back(frame);
        }
        if (portions.size() < machine().m_PumpIndex) portions.push_back(frame);
        step();
    }
    EXPECT_EQ(labels, (std::vector<int>{90, 126, 162}));
    EXPECT_EQ(portions, (std::vector<int>{102, 138, 174}));
    EXPECT_EQ(machine().m_ShownWin, machine().m_Award + machine().m_MultiplyAward);
    playOut();
    expectBooksAgree();
}

// The won lines step aside on the frame that finds the multiplier phase at its 80th count: 79 frames after
// the scoring, under a popup too.
TEST_F(ZidirIvuver, TheLinesStepAsideSeventyNineFramesAfterTheScoring) {
    for (const bool underPopup : {false, true}) {
        forceStops(kOneStack);
        startSpin();
        const std::int64_t before = machine().m_ScoreTime;
        framesUntil([&] { return machine().m_ScoreTime != before; });
        ASSERT_GT(machine().m_MultiplierFrame, 0);
        EXPECT_EQ(framesUntil([&] { return machine().m_MultiplierFrame == 0; }, underPopup), 79)
            << underPopup;
        playOut();
    }
}

// A popup that opens as the reels stop holds none of the result's times: the result shows four frames on,
// the stack's label and portion keep their beat (frames 90 and 102) and the win reaches the balance 3 s
// after the scoring. The next spin waits for the popup to close.
TEST_F(ZidirIvuver, TheResultAndItsCountKeepTheirTimesUnderAPopup) {
    forceStops(kOneStack);
    startSpin();
    framesUntil([&] { return machine().m_ScoreTime > 0; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    int frame = framesUntil([&] { return machine().m_LastStopTime > slot::nowMs(); });
    EXPECT_EQ(frame, 4);
    frame +=
        framesUntil([&] { return machine().m_StackIcons[0] && machine().m_StackIcons[0]->m_Id % 100 == 1; });
    EXPECT_EQ(frame, 90);
    frame += framesUntil([&] { return machine().m_PumpIndex == 1; });
    EXPECT_EQ(frame, 102);
    frame += framesUntil([&] { return isCredited(); });
    EXPECT_EQ(frame, 180);
    EXPECT_EQ(machine().m_ShownWin, machine().m_Award + machine().m_MultiplyAward);
    wait(2);
    EXPECT_NE(machine().m_SpinState, slot::SpinState::Idle);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A win that is no big one reaches the balance 0.9 s after the scoring, or 3 s with multipliers, even while
// the last portion still counts.
TEST_F(ZidirIvuver, AWinReachesTheBalanceOnItsOwnTimer) {
    // At the highest bet the portions have the most digits to count.
    machine().m_BetList->m_SelectedBet = machine().m_BetList->BetAt(4);
    core::post(CSlotBetList::kSelected);
    settle();
    for (const auto& [stops, credit] :
         {std::pair{slot::Stops{1, 2, 3, 4, 5}, 54}, {kTwoStacksLongCount, 180}}) {
        forceStops(stops);
        const std::int64_t started = slot::nowMs();
        startSpin();
        framesUntil([&] { return machine().m_ScoreTime > started; });
        ASSERT_FALSE(machine().m_IsBigHitMission);
        EXPECT_EQ(framesUntil([&] { return isCredited(); }), credit);
        playOut();
        expectBooksAgree();
    }
}

// A portion takes the count over from where it stands, though the one before has not finished: it counts
// alone, by its own leading digit, from the frame after it starts, and the whole win shows on the frame
// that its count ends.
TEST_F(ZidirIvuver, APortionTakesTheCountOverFromTheOneBefore) {
    machine().m_BetList->m_SelectedBet = machine().m_BetList->BetAt(4);
    core::post(CSlotBetList::kSelected);
    settle();
    forceStops(kTwoStacksLongCount);
    startSpin();
    playUntil([&] { return machine().m_PumpIndex == 1; });
    ASSERT_EQ(machine().m_PumpParts.size(), 2u);
    framesUntil([&] { return machine().m_PumpIndex == 2; });
    const Money portion = machine().m_PumpParts[1];
    EXPECT_EQ(machine().m_CountUp.pending, portion);
    slot::CountUp alone{.pending = portion};
    int ticks = 0;
    while (alone.running()) {
        alone.tick();
        ++ticks;
    }
    const Money whole = machine().m_Award + machine().m_MultiplyAward;
    EXPECT_EQ(framesUntil([&] { return !machine().m_CountUp.running(); }), ticks);
    EXPECT_EQ(machine().m_ShownWin, whole);
    EXPECT_EQ(machine().m_WinCounter->value(), whole);
    playOut();
    expectBooksAgree();
}

// The count moves one step a frame, by the leading digit of what is left, also in the frames in which a
// label shows or a portion starts; only the last frame jumps to the whole win.
TEST_F(ZidirIvuver, TheCountMovesOnceAFrame) {
    forceStops(kThreeStacks);
    startSpin();
    framesUntil([&] { return machine().m_ScoreTime > 0; });
    const Money whole = machine().m_Award + machine().m_MultiplyAward;
    Money shown = machine().m_ShownWin;
    Money pending = machine().m_CountUp.pending;
    int stepped = 0;
    for (int frame = 1; machine().m_ShownWin != whole || machine().m_CountUp.running(); ++frame) {
        ASSERT_LT(frame, 600);
        step();
        if (machine().m_ShownWin == whole && !machine().m_CountUp.running()) break;
        const Money moved = machine().m_ShownWin - shown;
        EXPECT_EQ(moved, pending > 0 ? std::min(slot::leadingDigitStep(pending), pending) : 0) << frame;
        stepped += moved > 0;
        shown = machine().m_ShownWin;
        pending = machine().m_CountUp.pending;
    }
    EXPECT_GT(stepped, 3);
    playOut();
    expectBooksAgree();
}

// Each portion swells the counter with a pump of coins, and it comes back to its size before the next.
TEST_F(ZidirIvuver, TheWinCounterPumpsOncePerPortionAndShrinksBack) {
    int pumps = 0;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { pumps += path.ends_with("/multi_money_pumping.mp3"); });
    forceStops(kThreeStacks);
    startSpin();
    float largest = 0;
    int swells = 0;
    bool atRest = true;
    playUntil([&] {
        const float scale = machine().m_WinCounter->scale();
        largest = std::max(largest, scale);
        if (atRest && scale > 1) ++swells;
        atRest = scale == 1;
        return machine().m_PumpIndex == 3 && !machine().m_CountUp.running();
    });
    wait(1);
    engine::Audio::instance().setListener({});
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(swells, 3);
    EXPECT_NEAR(largest, 1.5, 0.06);
    EXPECT_FLOAT_EQ(machine().m_WinCounter->scale(), 1);
    playOut();
}

// A jackpot that comes with a big win: the jackpot's popup stands in for the big win's, the line win is
// credited and the machine is free again.
class ZidirIvuverBigWins : public ZidirIvuverStage<test::everyWinIsBig<title>> {};

TEST_F(ZidirIvuverBigWins, AJackpotWithABigWinIsPaidInFull) {
    EXPECT_EQ(expectJackpotWithBigWinPaidInFull(kJackpotAcross), 17 * machine().m_LineBet);
    EXPECT_FALSE(machine().m_BalancePending);
}

TEST_F(ZidirIvuver, AJackpotIsPaidAsItsPopupOpensAndTheLineWinOnItsTimer) {
    expectJackpotThenLineWinOnItsTimer();
}

TEST_F(ZidirIvuverBigWins, AJackpotsBigLineWinReachesTheBalanceOnItsTimer) {
    expectJackpotThenLineWinOnItsTimer();
}

// A jackpot spin has no big win, also when its popup is closed before its multipliers' count ends: two wilds
// of the magic area stack beside the jackpot's line.
TEST_F(ZidirIvuverBigWins, AJackpotWithAMultipliedWinShowsNoBigWinAtTheCountsEnd) {
    const slot::Window across = windowAt(kNormalStrips, kJackpotAcross);
    std::optional<std::pair<slot::Cell, slot::Cell>> stack;
    for (int reel = kFirstMiddleReel; reel <= kLastMiddleReel && !stack; ++reel) {
        for (int row = 0; row + 1 < across.rowsOf(reel) && !stack; ++row) {
            slot::Window window = across;
            window[reel][row] = window[reel][row + 1] = Wild;
            const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, kLinePays);
            if (slot::hasJackpotLine(window, kLines, false, Jackpot) &&
                stackExtra(wildHitCheck(window, kLines, wins), kLines, wins) > 0)
                stack = {{reel, row}, {reel, row + 1}};
        }
    }
    ASSERT_TRUE(stack.has_value());
    forceStops(kJackpotAcross);
    startSpin();
    for (const slot::Cell cell : {stack->first, stack->second})
        machine().m_MagicWildCells[cell.reel][cell.row] = Wild;
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
    ASSERT_GT(machine().m_MultiplyAward, 0);
    ui::popupManager().RemovePopup(PopupKind::JackPot);
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("multiplier"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
    expectBooksAgree();
}

TEST_F(ZidirIvuver, TwoBonusSymbolsFixAWildAreaForAFreeMagicSpin) {
    forceStops(kMagicOneOne);
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playUntil([&] { return machine().m_FixedWilds.size() == 4; });
    screenshot("zidirivuver-magic-area");
    const Money bet = account().bet;
    playUntil([&] { return traces.size() == 2; });
    screenshot("zidirivuver-magic-spin");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("magic_spin"), 1);
    EXPECT_EQ(account().bet, bet);  // the magic spin costs nothing
    const slot::Window& played = traces[1].window;
    for (const int code : {11, 12, 20, 21, 22, 31, 32}) EXPECT_EQ(played[cellOf(code)], Wild) << code;
    EXPECT_EQ(played.count(Bonus), 0);
    EXPECT_EQ(traces[1].lineWin, machine().m_Award + machine().m_MultiplyAward);
    EXPECT_EQ(account().won, traces[0].lineWin + traces[1].lineWin);
    // The next paid spin starts without them.
    forceStops(kNothing);
    spin();
    EXPECT_TRUE(machine().m_Held.empty());
    EXPECT_EQ(traces.back().window, windowAt(kNormalStrips, kNothing));
}

// From the staff: the area shows 58 frames later, its wilds stand one pair every 0.2 s from 0.7 s after it,
// and the magic spin starts 0.8 s after it and 0.2 s more for each cell of the longer list after the first.
TEST_F(ZidirIvuver, TheMagicAreaKeepsItsBeat) {
    struct Case {
        slot::Stops stops;
        std::vector<int> conversions;  // ms after the area shows, as the fixed wilds count up
        int spin;                      // ms after the area shows, in the frame of the last placing step
        bool underPopup = false;       // opened with the result: all but the spin itself go on beneath it
    };
    for (const Case& c : {Case{kMagicOneOne, {700, 700, 900, 900, 1'100, 1'100, 1'300}, 1'400},
                          Case{kMagicZeroTwo, {700, 900, 1'100}, 1'200},
                          Case{kMagicZeroTwo, {700, 900, 1'100}, 1'200, true}}) {
        traces.clear();
        forceStops(c.stops);
        forceStops(kNothing);
        startSpin();
        framesUntil([&] { return machine().m_MagicPending; });
        if (c.underPopup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        const std::int64_t result = machine().m_LastStopTime;
        framesUntil([&] { return !machine().m_MagicPending; });
        EXPECT_NEAR(slot::nowMs() - result, 1'500, 20);
        const auto areaShown = [&] {
            return std::ranges::any_of(machine().m_MagicWildCells,
                                       [](const auto& reel) { return std::ranges::max(reel) > 0; });
        };
        EXPECT_EQ(framesUntil(areaShown), 58);
        const std::int64_t shown = slot::nowMs();
        std::vector<int> conversions;
        framesUntil([&] {
            while (conversions.size() < machine().m_FixedWilds.size())
                conversions.push_back(static_cast<int>(slot::nowMs() - shown));
            return c.underPopup ? !machine().m_MagicBusy : machine().m_StepsLeft > 0;
        });
        EXPECT_EQ(std::lround((slot::nowMs() - shown) * 60 / 1'000.0), c.spin * 60 / 1'000);  // frames
        ASSERT_EQ(conversions.size(), c.conversions.size());
        for (std::size_t i = 0; i < conversions.size(); ++i)
            EXPECT_NEAR(conversions[i], c.conversions[i], 20) << i;
        if (c.underPopup) {
            wait(1);
            EXPECT_EQ(machine().m_StepsLeft, 0);
            ui::popupManager().RemoveAllPopup();
        }
        playOut();
        expectBooksAgree();
    }
}

// The magic lines are laid down pair by pair, a cell of each list in turn, so that each later one draws
// over those before it.
TEST_F(ZidirIvuver, TheMagicLinesAreLaidDownACellOfEachListInTurn) {
    forceStops(kMagicOneOne);
    forceStops(kNothing);
    startSpin();
    framesUntil([&] { return !machine().m_PlacingFirst.empty(); });
    std::vector<int> laid;
    for (const auto& child : machine().m_FixedWildLayer->children()) {
        for (const auto* placing : {&machine().m_PlacingFirst, &machine().m_PlacingSecond}) {
            for (const auto& placed : *placing) {
                if (placed.icon == child.get()) laid.push_back(10 * placed.reel + placed.row);
            }
        }
    }
    EXPECT_EQ(laid, (std::vector<int>{11, 32, 20, 22, 31, 12, 21}));
    playOut();
}

// The magic sequence to its frame, counted from the result that brings it: the staff in the first frame
// more than 1.5 s on, the area 58 frames after the staff and its sound with it, the staff's hit 1 s after
// the staff, the wilds a pair every 12 frames from 42 frames after the area, the spin 0.8 s after the area
// and 0.2 s more for each cell of the longer list after the first. Beneath a popup all of it goes on but the
// spin, which waits for the popup to close.
TEST_F(ZidirIvuver, TheMagicSequenceKeepsItsFrames) {
    struct Case {
        slot::Stops stops;
        std::vector<int> conversions;  // frames after the area, as the fixed wilds count up
        int spin;                      // frames after the area
        bool underPopup = false;
    };
    for (const Case& c :
         {Case{kMagicOneOne, {42, 42, 54, 54, 66, 66, 78}, 84}, Case{kMagicZeroTwo, {42, 54, 66}, 72},
          Case{kMagicOneOne, {42, 42, 54, 54, 66, 66, 78}, 84, true}}) {
        SCOPED_TRACE(c.underPopup                ? "under a popup"
                     : c.conversions.size() == 3 ? "three cells"
                                                 : "seven cells");
        int frame = 0;
        std::vector<std::pair<int, std::string>> sounds;
        engine::Audio::instance().setListener([&](std::string_view path) {
            for (const char* name : {"magic_area.mp3", "magic_hitting.mp3"}) {
                if (path.ends_with(name)) sounds.emplace_back(frame + 1, name);  // in the frame being played
            }
        });
        forceStops(c.stops);
        forceStops(kNothing);
        startSpin();
        framesUntil([&] { return machine().m_MagicPending; });
        if (c.underPopup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        const auto next = [&] {
            step();
            ++frame;
        };
        while (machine().m_MagicPending && frame < 600) next();
        EXPECT_EQ(frame, 91);
        const int staff = frame;
        std::vector<int> conversions;
        int area = -1;
        while (machine().m_StepsLeft == 0 && frame < staff + 400) {
            next();
            if (area < 0 && std::ranges::any_of(machine().m_MagicWildCells,
                                                [](const auto& reel) { return std::ranges::max(reel) > 0; }))
                area = frame;
            while (conversions.size() < machine().m_FixedWilds.size()) conversions.push_back(frame - area);
            if (c.underPopup && frame == staff + 300) ui::popupManager().RemoveAllPopup();
        }
        EXPECT_EQ(area - staff, 58);
        EXPECT_EQ(sounds, (std::vector<std::pair<int, std::string>>{{staff + 58, "magic_area.mp3"},
                                                                    {staff + 60, "magic_hitting.mp3"}}));
        EXPECT_EQ(conversions, c.conversions);
        EXPECT_EQ(frame - area, c.underPopup ? 300 + 1 - 58 : c.spin);  // the frame after the popup's
        engine::Audio::instance().setListener({});
        playOut();
        expectBooksAgree();
    }
}

// The magic spin's wilds stand over every symbol of the reels in each of its frames: over those that run
// beneath them and over a stopped reel's wizards as they bounce, on their cells and next to them.
TEST_F(ZidirIvuver, TheFixedWildsStandOverTheReelsSymbolsThroughTheMagicSpin) {
    forceStops(kMagicOneOne);
    forceStops({0, 22, 0, 0, 0});  // wizards all down the second reel
    startSpin();
    playUntil([&] { return machine().m_StepsLeft > 0 && machine().m_IsSpecialMode; });
    int framesLooked = 0;
    for (; machine().m_StepsLeft > 0; ++framesLooked) {
        step();
        if (machine().m_StepsLeft == 0) break;  // scored: the window is drawn as it pays
        const auto& drawn = machine().m_IconLayer2->children();
        for (const slot::Cell cell : machine().m_Held.cells()) {
            const CSlotIcon* wild = machine().IconAt(cell);
            ASSERT_NE(wild, nullptr);
            ASSERT_EQ(wild->parent(), machine().m_IconLayer2);
            const auto at = std::ranges::find(drawn, wild, &engine::Ref<engine::Node>::get);
            for (auto over = std::next(at); over != drawn.end(); ++over) {
                const auto* icon = dynamic_cast<const CSlotIcon*>(over->get());
                if (!icon || !icon->isVisible() || icon->m_Id == Wild) continue;
                ADD_FAILURE() << "symbol " << icon->m_Id << " over the wild at " << cell.reel << ","
                              << cell.row << " in frame " << framesLooked;
                return;
            }
        }
    }
    playOut();
}

// While the magic spin's reels turn, and as they bounce, nothing of their strips is drawn where a fixed wild
// stands: a symbol that would pass beneath one is left out, the others run on to its edges.
TEST_F(ZidirIvuver, TheTurningReelsDrawNothingBeneathTheFixedWilds) {
    forceStops(kMagicOneOne);
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playUntil([&] { return machine().m_StepsLeft > 0 && machine().m_IsSpecialMode; });
    const float pitch = machine().m_Layout.pitch().y;
    int beneath = 0, looked = 0;
    for (step(); machine().m_StepsLeft > 0; step()) {
        for (const slot::Cell cell : machine().m_Held.cells()) {
            if (!machine().IsReelRunning(cell.reel)) continue;
            ++looked;
            const engine::Vec2 at = machine().m_Layout.cellInWindow(cell);
            for (const auto& node : machine().m_IconLayer->children()) {
                const engine::Vec2 centre = node->position() + node->contentSize().center();
                // The strip's symbol for the cell, moved down by up to a pitch as its reel turns.
                if (node->isVisible() && std::abs(centre.x - at.x) < 1 && centre.y <= at.y &&
                    centre.y > at.y - pitch)
                    ++beneath;
            }
        }
    }
    EXPECT_GT(looked, 100);
    EXPECT_EQ(beneath, 0);
    playOut();
}

// A fixed wild of the magic spin that stands alone on a winning line loops at its own pace, a frame every
// 0.2 s, where the other winning symbols take 0.1 s.
TEST_F(ZidirIvuver, AFixedWildThatWinsLoopsAtAFifthOfASecond) {
    forceStops(kMagicZeroTwo);
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    const auto fixedHit = [&]() -> CSlotIcon* {
        if (machine().m_Award <= 0 || !machine().m_IsSpecialMode) return nullptr;
        for (const slot::Cell cell : machine().m_Held.cells()) {
            if (machine().IsHit(cell) && machine().IconAt(cell) && machine().IconAt(cell)->m_IsAnimating)
                return machine().IconAt(cell);
        }
        return nullptr;
    };
    playUntil([&] { return fixedHit() != nullptr; });
    CSlotIcon* wild = fixedHit();
    ASSERT_NE(wild, nullptr);
    std::vector<int> frames;
    for (int change = 0; change < 3; ++change) {
        const engine::SpriteFrame* shown = wild->frame();
        frames.push_back(framesUntil([&] { return wild->frame() != shown; }));
    }
    // From its first change on, the first picture having started before the lookout began.
    EXPECT_THAT(std::vector(frames.begin() + 1, frames.end()), testing::Each(engine::kFramesPerSecond / 5));
    playOut();
}

TEST_F(ZidirIvuver, AThreeCellAreaStartsItsSpinSoonerAndOneBonusSymbolDoesNothing) {
    forceStops(kMagicZeroTwo);
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    for (const int code : {11, 21, 32}) EXPECT_EQ(traces[1].window[cellOf(code)], Wild);
    EXPECT_EQ(machine().m_MagicCellsSecond.size(), 0);
    playOut();
    forceStops({16, 5, 5, 5, 20});
    spin();
    EXPECT_EQ(traces.size(), 3);
    EXPECT_EQ(featureCount("magic_spin"), 1);
}

// A cell of the area whose magic line has gone before it turned pays as a wild in the magic spin, and shows
// one.
TEST_F(ZidirIvuver, ACellWhoseMagicLineWentStillShowsTheWildItPaysAs) {
    forceStops(kMagicZeroTwo);
    forceStops(kNothing);
    startSpin();
    framesUntil([&] { return !machine().m_PlacingFirst.empty(); });
    const CZidirIvuver::IconSpec gone = machine().m_PlacingFirst.front();
    gone.icon->removeFromParent();
    framesUntil([&] { return !machine().m_MagicBusy; });
    EXPECT_EQ(machine().m_FixedWilds.size(), 0);
    const CSlotIcon* icon = machine().IconAt({gone.reel, gone.row});
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->m_Id, Wild);
    EXPECT_TRUE(icon->isVisible());
    playUntil([&] { return traces.size() == 2; });
    EXPECT_EQ(traces[1].window[cellOf(10 * gone.reel + gone.row)], Wild);
    playOut();
}

// The staff stills the triggering spin's won symbols, and they stay still: a popup that keeps the magic spin
// waiting once its wilds stand finds none of them, nor a wild over one, playing its win again.
TEST_F(ZidirIvuver, TheTriggeringWinStaysStillWhileTheMagicSpinWaits) {
    const auto threeFromTheLeft = [](const slot::Window& window) {
        if (window.countOnReel(Bonus, 0) != 1 || window.countOnReel(Bonus, kLastReel) != 1) return false;
        return std::ranges::any_of(kLines, [&](const slot::PayLine& line) {
            const int first = window[0][line[0]];
            const auto pays = [&](int reel) {
                return window[reel][line[reel]] == first || window[reel][line[reel]] == Wild;
            };
            return first >= Wizard && first <= Wind && pays(1) && pays(2);
        });
    };
    const std::optional<slot::Stops> stops = normalStopsWhere(threeFromTheLeft);
    ASSERT_TRUE(stops);
    forceStops(*stops);
    forceStops(kNothing);
    startSpin();
    framesUntil([&] { return machine().m_MagicPending; });
    ASSERT_GT(machine().m_Award, 0);
    const std::vector<slot::Cell> won = machine().m_HitList;
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    framesUntil([&] { return !machine().m_MagicBusy; });
    step(5);
    ASSERT_EQ(machine().m_StepsLeft, 0);
    // A wild stands over one of them.
    EXPECT_TRUE(std::ranges::any_of(won, [&](slot::Cell cell) { return machine().m_Held.isHeld(cell); }));
    for (const engine::Node* layer :
         {machine().m_IconLayer, machine().m_IconLayer2, machine().m_SpecialLayer}) {
        for (const auto& child : layer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (!icon || !icon->isVisible()) continue;
            EXPECT_FALSE(icon->m_IsAnimating) << "symbol " << icon->m_Id;
            EXPECT_EQ(icon->runningActionCount(), 0) << "symbol " << icon->m_Id;
        }
    }
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// As the staff starts, the two bonus symbols stand over the reels, lit, and play it once; every other symbol
// stands still and unlit.
TEST_F(ZidirIvuver, TheStaffLightsTheBonusSymbolsAlone) {
    forceStops(kMagicOneOne);
    forceStops(kNothing);
    startSpin();
    framesUntil([&] { return machine().m_MagicPending; });
    framesUntil([&] { return !machine().m_MagicPending; });
    const CZidirIvuver& m = machine();
    EXPECT_EQ(litAlone({m.m_IconLayer, m.m_IconLayer2, m.m_SpecialLayer}, {Bonus, BonusRight}, 1'000,
                       m.m_SpecialLayer),
              2);
    playOut();
}

TEST_F(ZidirIvuver, FourScattersGiveFiveFreeSpinsAndFiveGiveTen) {
    for (const auto& [stops, spins] :
         {std::pair{kFourScatters, kFreeSpinsForFour}, {kFiveScatters, kFreeSpinsForFive}}) {
        traces.clear();
        forceStops(stops);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinMode; });
        EXPECT_EQ(machine().m_FreeSpinLeft, spins);
        // The buttons go once the scatters have shown, and the count comes with the opening banner.
        EXPECT_TRUE(machine().m_SpinButton->isVisible());
        EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
        const int show = framesUntil([&] { return !machine().m_SpinButton->isVisible(); });
        EXPECT_FALSE(machine().m_AutoButton->isVisible());
        EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
        EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinPanel->isVisible(); }), 2);
        EXPECT_NE(machine().m_Opening, nullptr);
        EXPECT_GT(show, 149);
        EXPECT_THAT(machine().m_FreeSpinPanel->m_Caption->texture()->path(),
                    testing::EndsWith("/text_freespin2.png"));
        if (spins == kFreeSpinsForFour) {
            playUntil([&] { return machine().m_Opening != nullptr; });
            wait(1);
            screenshot("zidirivuver-free-spin-entry");
            playUntil([&] { return machine().m_Closing != nullptr; });
            wait(1);
            screenshot("zidirivuver-free-spin-exit");
        }
        if (spins == kFreeSpinsForFive) {
            playUntil([&] { return traces.size() == 2; });
            screenshot("zidirivuver-free-spin");
        }
        EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/bonus_BGM.mp3"));
        if (spins == kFreeSpinsForFour) {
            // A tap spins again a second after the frame that follows the closing's end.
            framesUntil([&] { return machine().m_Closing == nullptr; });
            EXPECT_EQ(framesUntil([&] { return machine().IsAtRest(); }), 61);
        }
        playUntil([&] { return !machine().m_FreeSpinMode; });
        playOut();
        if (spins == kFreeSpinsForFour) screenshot("zidirivuver-after-free-spins");
        expectBooksAgree();
        EXPECT_GE(traces.size(), 1u + spins);
        Money won = 0;
        for (const slot::SpinTrace& trace : traces) won += trace.lineWin;
        for (const slot::SpinTrace& trace : std::span(traces).subspan(1))
            EXPECT_EQ(trace.window.count(Scatter), 0);
        // The base game after them shows what they won.
        ASSERT_GT(won, traces[0].lineWin);
        EXPECT_TRUE(machine().m_WinCounter->isVisible());
        EXPECT_EQ(machine().m_WinCounter->value(), won - traces[0].lineWin);
        EXPECT_FALSE(machine().m_IsAuto);
        EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/normal_BGM.mp3"));
    }
}

// As the free spins begin, the scatters play once over the rest, which stands still and dark.
TEST_F(ZidirIvuver, TheScattersShowAloneAsTheFreeSpinsBegin) {
    forceStops(kFourScatters);
    startSpin();
    playUntil([&] { return machine().m_BonusState == CZidirIvuver::BonusStage::Entry; });
    framesUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"); });
    const CZidirIvuver& m = machine();
    EXPECT_EQ(litAlone({m.m_IconLayer, m.m_IconLayer2, m.m_FixedWildLayer, m.m_SpecialLayer}, {Scatter}, 200),
              kScatterThreshold);
    playOut();
}

// The free spins' count stands with its middle 55 in on its panel, 32 in while it has two digits; its caption
// is the plural one but for the last spin.
TEST_F(ZidirIvuver, TheFreeSpinsCountStandsByItsDigits) {
    forceStops(kFiveScatters);
    startSpin();
    const CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
    std::vector<std::tuple<int, float, std::string>> shown;
    playUntil([&] {
        const int count = panel.m_FreeSpinCount;
        if (panel.isVisible() && (shown.empty() || std::get<0>(shown.back()) != count)) {
            shown.emplace_back(count, CWinPlate::digitsOf(*panel.m_Number).center().x,
                               std::string(panel.m_Caption->texture()->path()));
        }
        return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0;
    });
    playOut();
    ASSERT_EQ(shown.size(), 11u);
    for (const auto& [count, x, caption] : shown) {
        EXPECT_NEAR(x, count < 10 ? 55 : 32, 0.5) << count;
        EXPECT_THAT(caption, testing::EndsWith(count == 1 ? "/text_freespin.png" : "/text_freespin2.png"))
            << count;
    }
}

// Four scatters with stacked wilds: the scatters' show waits for the count, for 2 s after the award and for
// 700 ms past the stop time that the result set, 3 s on: it starts 3.7 s after the award.
TEST_F(ZidirIvuver, TheFreeSpinsEntryWaitsForTheCountAndTwoSecondsFromTheAward) {
    const std::optional<slot::Stops> found = multipliedAward();
    ASSERT_TRUE(found);
    // A popup that opens with the award holds the entry no more than its absence does.
    for (const bool underPopup : {false, true}) {
        forceStops(*found);
        startSpin();
        framesUntil([&] { return machine().m_FreeSpinsAwarded; });
        const std::int64_t awarded = slot::nowMs();
        std::int64_t counted = 0;
        const int frames = framesUntil(
            [&] {
                if (!counted && machine().m_PumpIndex == machine().m_PumpParts.size() &&
                    !machine().m_CountUp.running())
                    counted = slot::nowMs();
                return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3");
            },
            underPopup);
        EXPECT_EQ(frames, 223) << underPopup;
        EXPECT_LT(counted - awarded, 3'700) << underPopup;
        playOut();
        expectBooksAgree();
    }
}

// Four scatters with a plain win, and with stacked wilds: the award's win reaches the balance once, on its
// own timer, 0.9 s or 3 s after the scoring, and the free spins' entry adds nothing to it.
TEST_F(ZidirIvuver, AnAwardsWinReachesTheBalanceOnce) {
    const std::optional<slot::Stops> plain = normalStopsWhere([](const slot::Window& window) {
        if (window.count(Scatter) < kScatterThreshold || window.count(Bonus) >= kBonusSymbolsForMagic)
            return false;
        const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, kLinePays);
        return wins.pay() > 0 && wins.pay() < 16 * std::ssize(kLines) &&
               stackExtra(wildHitCheck(window, kLines, wins), kLines, wins) == 0;
    });
    const std::optional<slot::Stops> multiplied = multipliedAward();
    ASSERT_TRUE(plain && multiplied);
    for (const auto& [stops, creditFrame] : {std::pair{*plain, 54}, {*multiplied, 180}}) {
        forceStops(stops);
        startSpin();
        const std::int64_t before = machine().m_ScoreTime;
        framesUntil([&] { return machine().m_ScoreTime != before; });
        ASSERT_FALSE(machine().m_IsBigHitMission);
        const Money win = machine().m_Award + machine().m_MultiplyAward;
        ASSERT_GT(win, 0);
        std::vector<std::pair<int, Money>> credits;
        Money coins = user().m_Coin;
        for (int frame = 1; !machine().m_IsAuto || machine().m_BonusState != CZidirIvuver::BonusStage::None;
             ++frame) {
            ASSERT_LT(frame, 2'000);
            step();
            if (user().m_Coin != coins)
                credits.emplace_back(frame, user().m_Coin - std::exchange(coins, user().m_Coin));
        }
        EXPECT_EQ(credits, (std::vector<std::pair<int, Money>>{{creditFrame, win}}));
        playOut();
        expectBooksAgree();
    }
}

// Four scatters with a big win: the balance takes the win on the big win's own timer, as after any big win,
// not as the free spins are awarded.
TEST_F(ZidirIvuver, ABigWinThatAwardsFreeSpinsReachesTheBalanceOnItsOwnTimer) {
    // A magic spin of bonus symbols in row 1 and row 1 whose wilds make a big win beside four scatters.
    const std::optional<slot::Stops> found = stopsWhere(kMagicStrips, [](const slot::Window& shown) {
        slot::Window window = shown;
        for (const int code : {11, 12, 20, 21, 22, 31, 32}) window[cellOf(code)] = Wild;
        if (window.count(Scatter) < kScatterThreshold || window.count(Bonus) >= kBonusSymbolsForMagic)
            return false;
        const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, kLinePays);
        return wins.pay() + stackExtra(wildHitCheck(window, kLines, wins), kLines, wins) >=
               16 * std::ssize(kLines);
    });
    ASSERT_TRUE(found);
    forceStops(kMagicOneOne);
    forceStops(*found);
    startSpin();
    playUntil([&] { return finished.size() == 1; });
    framesUntil([&] { return machine().m_FreeSpinsAwarded; });
    ASSERT_TRUE(machine().m_IsBigHitMission);
    const Money win = machine().m_Award + machine().m_MultiplyAward;
    const Money coins = user().m_Coin;
    framesUntil([&] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    EXPECT_EQ(user().m_Coin, coins);
    EXPECT_EQ(framesUntil([&] { return user().m_Coin != coins; }),
              CZidirIvuver::kBigWinCreditSeconds * engine::kFramesPerSecond);
    EXPECT_EQ(user().m_Coin, coins + win);
    ui::popupManager().RemoveAllPopup();
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpinsForFour);
    playOut();
    expectBooksAgree();
}

// After the free spins auto-play is as the award found it: turned on while the award's multipliers count, it
// is off again once they are over.
TEST_F(ZidirIvuver, AutoPlayAfterTheFreeSpinsIsAsTheAwardFoundIt) {
    const std::optional<slot::Stops> found = multipliedAward();
    ASSERT_TRUE(found);
    forceStops(*found);
    startSpin();
    framesUntil([&] { return machine().m_FreeSpinsAwarded; });
    wait(0.5f);
    ASSERT_FALSE(machine().m_FreeSpinMode);
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_FALSE(machine().m_AutoButton->isSelected());
    playOut();
    expectBooksAgree();
}

// Magic spins in free spins cost none of them, and the free spins end only after the last one's.
TEST_F(ZidirIvuver, MagicSpinsInFreeSpinsCostNoneAndTheLastOneIsPlayedFirst) {
    constexpr slot::Stops kFreeMagic{6, 0, 0, 0,
                                     0};  // bonus symbols in the bottom rows, on the free spins' strips
    constexpr slot::Stops kAny{1, 1, 1, 1, 1};
    forceStops(kFourScatters);
    for (const slot::Stops& stops : {kFreeMagic, kAny, kAny, kAny, kAny, kFreeMagic, kAny}) forceStops(stops);
    startSpin();
    std::vector<int> left;
    playUntil([&] {
        if (traces.size() > left.size() + 1) left.push_back(machine().m_FreeSpinLeft);
        return traces.size() == 8 && !machine().m_FreeSpinMode;
    });
    playOut();
    expectBooksAgree();
    std::vector<std::string> modes;
    for (const slot::SpinTrace& trace : traces) modes.push_back(trace.mode);
    EXPECT_EQ(modes, (std::vector<std::string>{"base", "free_spins", "magic_spin", "free_spins", "free_spins",
                                               "free_spins", "free_spins", "magic_spin"}));
    EXPECT_EQ(left, (std::vector<int>{4, 4, 3, 2, 1, 0, 0}));
    for (const int code : {10, 20, 30, 31, 21, 11}) EXPECT_EQ(traces[2].window[cellOf(code)], Wild) << code;
    // Their wilds are gone with them, and no cell is left empty where they stood.
    screenshot("zidirivuver-after-magic-free-spins");
    EXPECT_TRUE(machine().m_Held.empty());
    for (const int code : {10, 20, 30, 31, 21, 11}) {
        const CSlotIcon* icon = machine().IconAt(cellOf(code));
        ASSERT_NE(icon, nullptr) << code;
        EXPECT_TRUE(icon->isVisible()) << code;
        EXPECT_NE(icon->m_Id, Wild) << code;
    }
    // Nor is anything that played over them left there: no hit of the magic area, no multiplier's label.
    EXPECT_TRUE(std::ranges::none_of(machine().m_FixedWildLayer->children(),
                                     [](const auto& child) { return child->isVisible(); }));
}

// Auto-play rests from the last stop time as the result set it: a plain win's payout display 1 s on, the
// award's, long past when its free spins' entry ends, and the free spins' end as the closing banner goes.
TEST_F(ZidirIvuver, AutoPlayGoesOnAfterTheFreeSpins) {
    const auto restFrames = [&] {
        const int rest = std::max(machine().m_AutoDelay, CZidirIvuver::kLeastRest);
        return rest * engine::kFramesPerSecond / 1000;
    };
    const std::optional<slot::Stops> plain = normalStopsWhere([](const slot::Window& window) {
        const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, kLinePays);
        return wins.pay() > 0 && stackExtra(wildHitCheck(window, kLines, wins), kLines, wins) == 0 &&
               window.count(Bonus) < kBonusSymbolsForMagic && window.count(Scatter) < kScatterThreshold;
    });
    ASSERT_TRUE(plain);
    forceStops(*plain);
    forceStops(kFourScatters);
    tap(machine().m_AutoButton);
    playUntil([&] { return finished.size() == 1; });
    const slot::SpinTimeline& won = finished[0].at;
    ASSERT_TRUE(won.shown && won.free);
    EXPECT_NEAR(*won.free - *won.shown, 3 + 60 + restFrames(), 2);  // the payout display 50 ms on

    // The first free spin starts as the entry's last 59 frames after the opening banner are over; until then
    // auto-play stays on as the player had it.
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_TRUE(machine().m_IsAuto);
    playUntil([&] { return machine().m_Opening != nullptr; });
    EXPECT_TRUE(machine().m_IsAuto);
    framesUntil([&] { return machine().m_Opening == nullptr; });
    EXPECT_NEAR(framesUntil([&] { return machine().m_StepsLeft > 0; }), 59, 2);
    playUntil([&] { return machine().m_Closing != nullptr; });
    EXPECT_FALSE(machine().m_AutoButton->isSelected());  // the last free spin's result turned it off
    framesUntil([&] { return machine().m_Closing == nullptr; });
    // The buttons come back with the closing's end, the auto button showing auto-play on again.
    EXPECT_TRUE(machine().m_AutoButton->isVisible());
    EXPECT_TRUE(machine().m_AutoButton->isSelected());
    EXPECT_NEAR(framesUntil([&] { return machine().m_StepsLeft > 0; }), restFrames(), 3);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_TRUE(machine().m_IsAuto);
}

// The scatters show for 149 frames after their first, the buttons go, and the opening banner comes two
// frames later. The banner's first frame is the first of its count: it stands still from its 77th frame to
// its 137th, is gone at its 190th, and auto-play takes over 59 frames after that.
TEST_F(ZidirIvuver, TheOpeningBannerCountsFromItsOwnFirstFrame) {
    for (const bool underPopup : {false, true}) {
        forceStops(kFourScatters);
        startSpin();
        playUntil([&] { return machine().m_BonusState == CZidirIvuver::BonusStage::Entry; });
        // A popup that opens with the award holds none of the show, nor the banner's count, nor auto-play's
        // return after it.
        if (underPopup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        framesUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_BGM.mp3"); });
        EXPECT_EQ(framesUntil([&] { return !machine().m_SpinButton->isVisible(); }), 149) << underPopup;
        EXPECT_EQ(framesUntil([&] { return machine().m_Opening != nullptr; }), 2) << underPopup;
        const engine::Ref<CObjectSlot> opening = machine().m_Opening;
        ASSERT_NE(opening, nullptr);
        const auto count = [&] {
            EXPECT_EQ(framesUntil([&] { return !opening->isRunning(); }), 76) << underPopup;
            EXPECT_EQ(framesUntil([&] { return opening->isRunning(); }), 60) << underPopup;
            EXPECT_EQ(framesUntil([&] { return machine().m_Opening == nullptr; }), 53) << underPopup;
            EXPECT_EQ(framesUntil([&] { return machine().m_IsAuto; }), 59) << underPopup;
        };
        count();
        if (underPopup) {
            EXPECT_TRUE(machine().CheckPopupList());
            ui::popupManager().RemoveAllPopup();
        }
        playOut();
    }
}

// The closing banner comes in the frame after the first that finds the last result more than 2 s old. It
// counts from 100 in the frames after its start: it stands still from 132 to 192, is gone at 240, and the
// base game's music comes back 45 frames after that; under a popup too.
TEST_F(ZidirIvuver, TheClosingBannerKeepsItsCount) {
    for (const bool underPopup : {false, true}) {
        forceStops(kFourScatters);
        startSpin();
        playUntil([&] { return machine().m_BonusState == CZidirIvuver::BonusStage::Exit; });
        if (underPopup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        const std::int64_t lastResult = machine().m_LastStopTime;
        framesUntil([&] { return machine().m_Closing != nullptr; });
        // 2 s is 120 frames: past it in the 121st, and the banner in the 122nd.
        const double frames =
            static_cast<double>(slot::nowMs() - lastResult) * engine::kFramesPerSecond / 1'000;
        EXPECT_NEAR(frames, 122, 0.5) << underPopup;
        const engine::Ref<CObjectSlot> closing = machine().m_Closing;
        EXPECT_EQ(framesUntil([&] { return !closing->isRunning(); }), 32) << underPopup;
        EXPECT_EQ(framesUntil([&] { return closing->isRunning(); }), 60) << underPopup;
        EXPECT_EQ(framesUntil([&] { return machine().m_Closing == nullptr; }), 48) << underPopup;
        EXPECT_EQ(framesUntil([&] { return core::sound().GetBGMPath().ends_with("/normal_BGM.mp3"); }), 45)
            << underPopup;
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
}

// As the closing banner comes, every symbol of the reels stands still: those that a stopped reel raised
// over the others and its bonus symbols too.
TEST_F(ZidirIvuver, TheClosingBannerStopsEverySymbolsAnimation) {
    slot::Stops wizard{};
    for (int stop = 0; stop < kStripLength; ++stop) {
        wizard = {stop, stop, stop, stop, stop};
        const slot::Window window = windowAt(kFreeSpinStrips, wizard);
        if (window.count(Wizard) > 0 && window.count(Bonus) > 0 &&
            window.count(Bonus) < kBonusSymbolsForMagic)
            break;
    }
    forceStops(kFourScatters);
    for (int spin = 0; spin < kFreeSpinsForFour; ++spin) forceStops(wizard);
    startSpin();
    playUntil([&] { return machine().m_BonusState == CZidirIvuver::BonusStage::Exit; });
    std::vector<CSlotIcon*> raised;
    for (const engine::Node* layer : {machine().m_IconLayer2, machine().m_SpecialLayer}) {
        for (const auto& child : layer->children()) {
            auto* icon = dynamic_cast<CSlotIcon*>(child.get());
            if (!icon || !icon->isVisible()) continue;
            icon->StartIncreaseAnimation();
            raised.push_back(icon);
        }
    }
    ASSERT_GE(raised.size(), 2u);
    framesUntil([&] { return machine().m_Closing != nullptr; });
    for (const CSlotIcon* icon : raised) EXPECT_EQ(icon->runningActionCount(), 0) << icon->m_Id;
    playOut();
}

TEST_F(ZidirIvuver, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_THAT(pages[0], Contains("5 - JackPot"));
    // Only the jackpot symbol's: the wild pays nothing of its own.
    EXPECT_EQ(
        std::ranges::count_if(pages[0], [](const std::string& text) { return text.starts_with("5 - "); }), 1);
    EXPECT_THAT(pages[4], Contains(testing::StartsWith("5 - ")));
}

// Opened into a granted event of one spin: a magic spin in the base game is reported as an ordinary spin of
// the event, as the spin that armed it is.
class ZidirIvuverEvent : public ZidirIvuver, protected test::EventPorts {
protected:
    void SetUp() override {
        grant(server(), title().gameType, 1'000, 1);
        open(title());
    }
};

TEST_F(ZidirIvuverEvent, ABaseGamesMagicSpinIsReportedAsAnOrdinarySpin) {
    forceStops(kMagicOneOne);
    forceStops({0, 0, 0, 0, 0});
    expectPlayedAsOrdinaryEventSpins(2);
}

}  // namespace
}  // namespace zidirivuver
