#include "titles/zozirodiveve/machine.h"

#include <gmock/gmock.h>

#include "core/jackpot_party.h"
#include "engine/sprite_frame.h"
#include "popups/win/jackpot.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"

namespace zozirodiveve {
namespace {

constexpr int J = Jackpot;
constexpr int S = Scatter;

// The strips as the tables list them, in play order: position 0 first.
void expectStrips(const StripTable& strips, const std::array<const char*, kReels>& printed) {
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(test::printedNumbers(printed[reel]),
                  std::vector<int>(strips[reel].begin(), strips[reel].end()))
            << reel;
    }
}

TEST(ZoziroDiveveRules, StripsAreThoseListedInPlayOrder) {
    expectStrips(
        kDisplayStrips,
        {
            "100 100 100 1 10 7 6 8 9 3 6 5 10 4 3 7 8 3 6 4 10 7 5 9 10 6 5 9 100 8 4 7 10 5 9 8 4 5 7 9",
            "3 2 101 1 9 3 6 10 4 10 8 6 7 2 5 1 8 4 7 3 9 6 8 10 2 9 8 7 100 3 9 5 6 4 7 9 5 10 8 7",
            "4 2 102 1 8 9 5 10 3 4 9 5 10 4 9 7 2 5 10 7 4 6 8 100 2 7 6 3 100 5 9 3 6 2 9 8 10 6 5 8",
            "5 2 103 1 3 5 9 4 10 3 9 4 2 6 8 7 9 3 4 6 7 2 5 10 1 8 7 6 100 8 4 9 7 2 8 3 6 4 10 9",
            "6 100 11 1 8 3 7 4 6 5 3 10 7 4 5 10 9 6 7 5 10 4 6 9 10 3 8 5 100 8 7 9 10 4 7 8 3 9 4 6",
        });
    expectStrips(
        kBaseStrips,
        {
            "8 6 3 1 10 7 6 8 9 3 6 5 10 4 3 7 8 3 6 4 10 7 5 9 10 6 5 9 100 8 4 7 10 5 9 8 4 5 7 9",
            "5 4 10 1 9 3 6 10 4 10 8 6 7 2 5 1 8 4 7 3 9 6 8 10 2 9 8 7 100 3 9 5 6 4 7 9 5 10 8 7",
            "3 7 6 1 8 9 5 10 3 4 9 5 10 4 9 7 2 5 10 7 4 6 8 100 2 7 6 3 100 5 9 3 6 2 9 8 10 6 5 8",
            "8 10 5 1 3 5 9 4 10 3 9 4 2 6 8 7 9 3 4 6 7 2 5 10 1 8 7 6 100 8 4 9 7 2 8 3 6 4 10 9",
            "3 8 5 1 8 3 7 4 6 5 3 10 7 4 5 10 9 6 7 5 10 4 6 9 10 3 8 5 100 8 7 9 10 4 7 8 3 9 4 6",
        });
    expectStrips(
        kFreeStrips,
        {
            "5 3 10 1 9 4 8 6 3 4 8 9 7 6 8 10 9 5 6 100 7 3 8 6 9 5 10 3 100 7 5 8 9 4 7 10 5 6 4 7",
            "5 7 8 1 10 7 5 9 8 3 7 4 10 8 7 6 4 9 8 10 5 9 4 7 3 6 9 10 100 6 3 4 8 6 10 9 3 5 6 4",
            "4 100 8 1 10 9 6 5 7 3 4 6 9 7 5 6 8 3 9 10 4 5 100 6 3 5 4 7 100 3 10 7 4 8 6 3 5 7 8 9",
            "7 5 6 1 3 5 8 7 6 5 10 4 8 5 9 4 7 6 8 4 10 5 3 8 10 6 9 4 100 3 7 9 8 10 4 6 9 10 3 9",
            "5 10 9 1 8 6 3 10 8 5 9 7 8 6 10 4 7 3 100 4 9 6 8 4 5 3 10 7 100 5 3 8 7 5 9 6 3 10 7 4",
        });
    // The wild spider is planted over the wild at 28; the scatters stand on reels 2 to 4 of the base game.
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(kBaseStrips[reel][kSpiderStripPos], Wild) << reel;
        EXPECT_EQ(kFreeStrips[reel][kSpiderStripPos], Wild) << reel;
        EXPECT_EQ(std::ranges::count(kFreeStrips[reel], S), 0) << reel;
        EXPECT_EQ(std::ranges::count(kBaseStrips[reel], S) > 0, reel >= 1 && reel <= 3) << reel;
    }
}

// Rows as listed, top row 1, and drawn from reel 1 to 5.
TEST(ZoziroDiveveRules, LinesAreThoseListedTopRowFirst) {
    const char* printed[] = {
        "11111", "22222", "33333", "44444", "11123", "44432", "22234", "33321", "12333", "43222",
        "32111", "23444", "12321", "43234", "32123", "23432", "12344", "43211", "44321", "11234",
        "21234", "34321", "43212", "12343", "11233", "44322", "22344", "33211", "23212", "32343",
        "21232", "34323", "12221", "43334", "21112", "34443", "23332", "32223", "23232", "32323",
    };
    ASSERT_EQ(kLines.size(), std::size(printed));
    for (std::size_t line = 0; line < kLines.size(); ++line) {
        slot::PayLine rows{};
        for (int reel = 0; reel < kReels; ++reel) rows[reel] = kRows - (printed[line][reel] - '0');
        EXPECT_EQ(kLines[line], rows) << "line " << line + 1;
    }
}

TEST(ZoziroDiveveRules, PayTableIsTheListedOne) {
    // Symbol, then its pays for 5, 4, 3 and 2, as listed.
    const std::pair<int, std::array<Money, 4>> printed[]{
        {Wild, {200, 60, 20, 1}}, {103, {200, 60, 20, 1}},     {Mid1, {160, 48, 16, 0}},
        {Mid2, {100, 30, 10, 0}}, {Mid3, {70, 21, 7, 0}},      {Mid4, {40, 12, 4, 0}},
        {Low1, {20, 6, 2, 0}},    {Low2, {10, 3, 1, 0}},       {Low3, {10, 3, 1, 0}},
        {Low4, {10, 3, 1, 0}},    {MagicSpider, {0, 0, 0, 0}}, {S, {0, 0, 0, 0}},
    };
    for (const auto& [symbol, pays] : printed) {
        const slot::PayLine line{symbol, symbol, symbol, symbol, symbol};
        for (int count = 5; count >= 2; --count)
            EXPECT_EQ(payOf(line, symbol, count), pays[5 - count]) << symbol;
    }
    const slot::PayLine jackpots{J, J, J, J, J};
    for (int count = 4; count >= 2; --count)
        EXPECT_EQ(payOf(jackpots, J, count), (std::array{60, 20, 1})[4 - count]);
}

TEST(ZoziroDiveveRules, LinesPayTheBetterReadingWithTheSpidersMultipliersAddedUp) {
    const std::pair<slot::PayLine, LinePay> cases[]{
        {{Mid3, 102, 103, Mid3, Mid3}, {5, 70, 5}},   // 350 line bets
        {{102, Mid3, Mid3, Low1, Low1}, {3, 7, 2}},   // the leading spider counts in its own reading
        {{Wild, J, J, J, Low2}, {4, 60, 1}},          // a wild before jackpot symbols pays as wilds
        {{J, J, J, J, J}, {5, 0, 1, true}},           // the jackpot, and no pay
        {{J, J, J, J, Wild}, {5, 200, 1}},            // with a wild: as five wilds
        {{103, Wild, Wild, Low1, Mid1}, {3, 20, 1}},  // the wilds' own 20 beat 6 x 3
        {{Mid2, Wild, 102, S, Mid2}, {3, 10, 2}},     // a scatter ends every run
        {{S, Wild, Wild, Wild, Wild}, {}},            // a scatter leads: nothing
        {{Low4, Low4, Mid1, Mid1, Mid1}, {2, 0, 1}},  // two low symbols pay nothing
        {{Wild, Wild, Wild, Wild, MagicSpider}, {4, 60, 1}},
    };
    for (const auto& [line, pay] : cases) {
        EXPECT_EQ(evaluateLine(line), pay) << testing::PrintToString(line);
    }
}

TEST(ZoziroDiveveRules, SpidersChangeOnlyWhatTheyMay) {
    // Written top row first: a wild spider in row 0 of reel 2, one in the top row of reel 4.
    slot::Window window = slot::Window::fromRows({
        {Low1, J, Mid1, 103, Low2},
        {Mid2, Low3, S, Low1, Mid4},
        {Low2, Mid1, Low4, Mid2, MagicSpider},
        {Mid3, 102, Low1, Low3, Low1},
    });
    const Grid marked = wildAttackTargets(window);
    // Above the spider on reel 2 the symbols turn wild, but not the jackpot symbol.
    EXPECT_EQ(marked[1], (std::array{false, true, true, false}));
    EXPECT_EQ(marked[3], (std::array{false, false, false, false}));
    ASSERT_TRUE(changeLowSymbols(window, Mid2));
    EXPECT_EQ(window.count(slot::SymbolSet{Low1, Low2, Low3, Low4, MagicSpider}), 0);
    EXPECT_EQ(window[4][1], Mid2) << "the magic spider itself";
    EXPECT_EQ(window[2][2], S);
    slot::Window noLows = slot::Window::fromRows({{Mid1, Mid1, Mid1, Mid1, MagicSpider}});
    EXPECT_FALSE(changeLowSymbols(noLows, Mid2));
    EXPECT_EQ(noLows[4][0], MagicSpider);
}

TEST(ZoziroDiveveRules, TheExtraIsCountedByItsLeadingPowerOfTen) {
    const std::pair<Money, Money> cases[]{{2500, 1000}, {1234, 100}, {20, 10}, {15, 1}, {10, 1}, {9, 1}};
    for (const auto& [left, step] : cases) EXPECT_EQ(countUpStep(left), step) << left;
}

// A title whose every win counts as big, for the jackpot that comes with one.
const slot::Title& bigWinTitle() {
    static const slot::Title kTitle = [] {
        slot::Title made = title();
        made.quirks.bigWinBets = 0;
        return made;
    }();
    return kTitle;
}

template <const slot::Title& (*Of)()>
class Fixture : public test::Machine<CZoziroDiveve, Of> {
protected:
    using Base = test::Machine<CZoziroDiveve, Of>;
    using Base::machine;

    Money lineBets(Money count) const { return count * machine().m_LineBet; }
    void forceWhere(std::function<bool(const slot::Window&)> wanted) {
        Base::forceWhere(std::move(wanted), kRows);
    }
    // Starts the spin with these spiders planted, or none.
    void startWith(EffectInfo wild = {}, EffectInfo magic = {}) {
        this->startSpin();
        machine().m_WildSpiderPlant = wild;
        machine().m_MagicSpiderPlant = magic;
    }
    static bool magicShows(const slot::Window& w) { return w.countOnReel(MagicSpider, kMagicSpiderReel) > 0; }
    static bool plain(const slot::Window& w) {
        return !magicShows(w) && !shows(w, isWildSpider) && scatterReels(w) < kScatterThreshold;
    }
    static bool jackpotLine(const slot::Window& w) {
        return std::ranges::any_of(kLines, [&](const slot::PayLine& line) {
            return evaluateLine(slot::LineSymbols(w, line)).jackpot;
        });
    }
    // The steps that the result queues, in their order, read off without playing them.
    std::vector<int> queueFor(const std::function<void(CZoziroDiveve&)>& result) {
        CZoziroDiveve& m = machine();
        const bool wasAuto = m.m_IsAuto;
        result(m);
        m.displayDirections();
        std::vector<int> steps{m.m_Directions.current()};
        for (int guard = 0; steps.back() != CZoziroDiveve::kProcEndDirections && guard < 40; ++guard) {
            m.m_Directions.next();
            steps.push_back(m.m_Directions.current());
        }
        m.m_Directions.clear();
        m.m_LogicController = {};
        m.EndFreeSpins(CZoziroDiveve::AutoPlay::AsItWas);
        m.m_SpinWin = m.m_LineWin = 0;
        m.m_IsAuto = wasAuto;
        return steps;
    }
};
using ZoziroDiveve = Fixture<title>;
using ZoziroDiveveBigWins = Fixture<bigWinTitle>;

// A symbol handed out for a winning cell loops its animation at a tenth of a second a picture, one handed
// out still stands.
TEST_F(ZoziroDiveve, ASymbolForAWinningCellLoopsItsWinAnimation) {
    for (const int id : {Jackpot, Mid1, MagicSpider, Wild, WildSpider3}) {
        SCOPED_TRACE(id);
        for (const bool won : {false, true}) {
            machine().m_IconPool.releaseAll();
            CSlotIcon* icon = machine().GetIconObjectByID(id, won);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->m_IsAnimating, won);
            const engine::SpriteFrame* first = icon->frame();
            int frames = 0;
            for (; icon->frame() == first && frames < 60; ++frames) step();
            EXPECT_EQ(frames, won ? CSlotIcon::kLoopFrame * engine::kFramesPerSecond : 60);
        }
    }
    machine().m_IconPool.releaseAll();
}

TEST_F(ZoziroDiveve, ALossShowsTheWindowAsPlayedAndFreesTheMachine) {
    screenshot("zozirodiveve-rest");
    forceWhere([](const slot::Window& w) { return plain(w) && firstLinePay(w) == 0; });
    startWith();
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].window, machine().m_ReelArray.window(machine().m_Targets, kRows));
    EXPECT_FALSE(machine().m_LogicController.isRunLock());
    EXPECT_EQ(machine().m_Directions.current(), -1);
    EXPECT_EQ(account().won, 0);
}

// The jackpot reads at 22 in pale yellow, the line bet at 20 and the total bet at 26 in white; the bet list
// at 26.
TEST_F(ZoziroDiveve, TheBarTextsReadInTheirOwnSizesAndColours) {
    const struct {
        CVMText* text;
        float size;
        engine::Color color;
    } cases[]{{machine().m_JackpotText, 22, {255, 255, 126}},
              {machine().m_LineBetText, 20, engine::kWhite},
              {machine().m_TotalBetText, 26, engine::kWhite}};
    for (const auto& [text, size, color] : cases) {
        EXPECT_EQ(text->label()->fontSize(), size);
        EXPECT_EQ(text->label()->color(), color);
    }
    EXPECT_EQ(machine().m_BetListStyle.fontSize, 26);
}

// The win counter stands on the console's top, 23 right of the screen's middle, at 80.
TEST_F(ZoziroDiveve, TheWinCounterStandsRightOfTheMiddleOverTheConsole) {
    machine().DisplayWinMoney(123'450);
    screenshot("zozirodiveve-win-counter");
    const engine::Rect digits = CWinPlate::digitsOf(*machine().m_WinCounter);
    EXPECT_NEAR(digits.center().x, slot::kScreen.width / 2 + 23, 1);
    EXPECT_NEAR(digits.y, 80, 1);
}

// The console's places: the cabinet, its free spins' front and the console 2 below the screen's foot, the
// bet's touch area at (70, 2) on the console, the jackpot on 52 over the screen's middle, the pay table's
// button 14 left of the middle, and the picture under AUTO centred on (752, 40) on the console.
TEST_F(ZoziroDiveve, TheConsolesControlsStandAtTheirPoints) {
    test::expectPlaced({
        {"console", machine().m_BgMenu->position(), {0, -2}},
        {"back", machine().m_BgBack->position(), {0, 70}},
        {"front", machine().m_BgFront->position(), {0, 70}},
    });
    EXPECT_EQ(machine().m_FrontOverlay->worldBoundingBox(), machine().m_BgFront->worldBoundingBox());
    EXPECT_EQ(test::cornerOf(*machine().m_BetTouchArea), (engine::Vec2{70, 0}));
    EXPECT_EQ(machine().m_JackpotText->position(), (engine::Vec2{slot::kScreen.width / 2, 52}));
    EXPECT_FLOAT_EQ(machine().m_PayTableButton->worldBoundingBox().center().x, slot::kScreen.width / 2 - 14);
    EXPECT_EQ(machine().m_AutoUnder->position(), (engine::Vec2{752, 40}));
    EXPECT_EQ(machine().m_AutoUnder->worldBoundingBox().center(), (engine::Vec2{752, 38}));
    screenshot("zozirodiveve-console");
}

// The free spins' darkening backdrop, the king spider's held cells and the free spins' front stand over the
// reels but under their frame, which stays bright; the auto button's glow lies on the console under its
// buttons.
TEST_F(ZoziroDiveve, TheBackdropAndTheHeldCellsStandUnderTheFrame) {
    const int frame = machine().m_BgFront->zOrder();
    for (const engine::Node* node :
         {static_cast<engine::Node*>(machine().m_FreeSpinBackdrop), machine().m_HoldLayer,
          static_cast<engine::Node*>(machine().m_FrontOverlay)}) {
        EXPECT_EQ(node->parent(), machine().m_BgFront->parent());
        EXPECT_LT(node->zOrder(), frame);
        EXPECT_GT(node->zOrder(), machine().m_BgBack->zOrder());
    }
    EXPECT_EQ(machine().m_AutoUnder->parent(), machine().m_BgMenu);
    EXPECT_LT(machine().m_AutoUnder->zOrder(), machine().m_ButtonMenu->zOrder());
    EXPECT_TRUE(machine().m_AutoUnder->isVisible());
}

// The won lines run through the title's own points, three wide over the cabinet: the first two points at reel
// 1's row, one on each reel, the last at reel 5's row.
TEST_F(ZoziroDiveve, WonLinesRunThroughTheirOwnPoints) {
    const CDrawWinLine& drawer = *machine().m_WinLineDrawer;
    EXPECT_EQ(drawer.m_LineWidth, 3);
    EXPECT_EQ(drawer.zOrder(), slot::kOverCabinetDepth);
    const std::array<float, 7> xs{98, 185, 340, 485, 630, 775, 840};
    const std::pair<int, std::array<float, 7>> cases[]{
        {1, {485, 485, 485, 485, 485, 485, 485}},  // the top row
        {4, {130, 130, 130, 130, 130, 130, 130}},  // the bottom row
        {5, {485, 485, 485, 485, 365, 250, 250}},  {21, {365, 365, 485, 365, 250, 130, 130}},
        {40, {250, 250, 365, 250, 365, 250, 250}},
    };
    for (const auto& [line, ys] : cases) {
        const slot::LinePath& path = drawer.path(line - 1);
        for (std::size_t point = 0; point < xs.size(); ++point)
            EXPECT_EQ(path[point], (engine::Vec2{xs[point], ys[point]}))
                << "line " << line << ", point " << point;
    }
}

// A scatter on reel 2 is greeted as its reel stops, the greeting heard before the reel's stop.
TEST_F(ZoziroDiveve, AReelsScattersAreGreetedBeforeItsStopSounds) {
    forceWhere([](const slot::Window& w) { return plain(w) && w.countOnReel(Scatter, 1) > 0; });
    startWith();
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    const auto& sounds = finished[0].at.sounds;
    const auto greeting =
        std::ranges::find(sounds, "snd_symbol_scatter.mp3", &std::pair<int, std::string>::second);
    ASSERT_NE(greeting, sounds.end());
    const auto stop =
        std::ranges::find(sounds, std::pair<int, std::string>{greeting->first, "snd_reel_stop.mp3"});
    ASSERT_NE(stop, sounds.end()) << "no reel stops as the scatter is greeted";
    EXPECT_LT(greeting, stop);
    EXPECT_EQ(std::ranges::count(sounds, "snd_reel_stop.mp3", &std::pair<int, std::string>::second), kReels);
}

// A reel's scatters glow once its reel stops: reel 2's always, reel 3's after a second scatter, reel 4's
// after a third. The glow stands on its cell's middle, 3 left and 18 below.
TEST_F(ZoziroDiveve, AStoppedReelsScattersGlowOverTheirCells) {
    const std::array<std::tuple<int, int, bool>, 6> cases{{
        {0, 1, false},
        {1, 1, true},
        {2, 1, false},
        {2, 2, true},
        {3, 2, false},
        {3, 3, true},
    }};
    for (const auto& [reel, count, glows] : cases) {
        machine().m_EffectLayer->removeAllChildren();
        machine().m_Window = {kReels, kRows};
        machine().m_Window[reel][2] = Scatter;
        machine().enableScatterEffect(reel, count);
        const auto& glowing = machine().m_EffectLayer->children();
        ASSERT_EQ(glowing.size(), glows ? 1u : 0u) << "reel " << reel << ", " << count << " scatters";
        if (!glows) continue;
        EXPECT_EQ(glowing[0]->position(),
                  machine().m_Layout.cellInWindow({reel, 2}) + (engine::Vec2{-3, -18}))
            << "reel " << reel;
        EXPECT_EQ(glowing[0]->zOrder(), 10);
    }
}

// The spiders' effects and the king spider's animation play over the drawn win lines, the payout's coins
// under them but over the win's own effects.
TEST_F(ZoziroDiveve, TheSpidersEffectsPlayOverTheWinLines) {
    EXPECT_EQ(machine().m_PayoutLayer->zOrder(), slot::kWinPlateDepth);
    const std::vector<engine::Ref<engine::Node>> stack = machine().m_MachineLayer->children();
    const auto place = [&](const engine::Node* node) {
        return std::ranges::find_if(stack, [&](const auto& child) { return child.get() == node; }) -
               stack.begin();
    };
    const auto lines = place(machine().m_WinLineDrawer);
    ASSERT_LT(lines, std::ssize(stack));
    EXPECT_GT(place(machine().m_EffectLayer), lines);
    EXPECT_GT(place(machine().m_AniObserver), lines);
    EXPECT_LT(place(machine().m_PayoutLayer), lines);
}

// The steps count from the frame in which the reels stop, each from the frame in which the one before it
// ended where it follows that one in the frame's order: the won lines show a frame after the stop, the
// balance five after them, and after three pauses of thirty and the last step's five the machine is free.
TEST_F(ZoziroDiveve, AWinsStepsCountFromTheFrameOfTheStop) {
    forceWhere([](const slot::Window& w) { return plain(w) && firstLinePay(w) > 0 && !jackpotLine(w); });
    startWith();
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.reels.back() && at.shown && at.credited && at.free);
    const int rest = *at.reels.back();
    EXPECT_EQ(*at.shown - rest, 1);
    EXPECT_EQ(*at.credited - *at.shown, 5);
    EXPECT_EQ(*at.free - *at.credited, 30 + 31 + 31 + 6);
}

// The steps tick on under a popup: the balance and the queue's end keep their frames from the score.
TEST_F(ZoziroDiveve, AWinsStepsKeepTheirFramesUnderAPopup) {
    std::vector<std::pair<int, int>> frames;  // to the credit, then to the queue's end
    for (const bool popup : {false, true}) {
        forceWhere([](const slot::Window& w) { return plain(w) && firstLinePay(w) > 0 && !jackpotLine(w); });
        const std::size_t scored = traces.size();
        startWith();
        playUntil([&] { return traces.size() > scored; });
        const auto measure = [&] {
            const int credited = framesUntil([&] { return isCredited(); });
            frames.emplace_back(
                credited, credited + framesUntil([&] { return machine().m_Directions.current() == -1; }));
        };
        popup ? playUnderAPopup(measure) : measure();
        playOut();
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[0].second - frames[0].first, 30 + 31 + 31 + 6);
}

// The spin's last step leaves a win's symbols animating as the final window lit them.
TEST_F(ZoziroDiveve, AWinsSymbolsPlayOnPastTheSpinsEnd) {
    forceWhere([](const slot::Window& w) { return plain(w) && firstLinePay(w) > 0 && !jackpotLine(w); });
    startWith();
    playUntil([&] { return !finished.empty(); });
    ASSERT_EQ(machine().m_Directions.current(), -1);
    ASSERT_FALSE(machine().m_HitList.empty());
    const CSlotIcon* icon = machine().IconAt(machine().m_HitList.front());
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(pictureChanges(*icon, engine::kFramesPerSecond / 2).empty());
    playOut();
}

// A tap while the result is shown, more than a second after the stop, clicks and sends the tournament panel
// away as any tap on the button does, but starts nothing; one within the second does nothing at all.
TEST_F(ZoziroDiveve, ATapDuringTheResultClicksButStartsNoSpin) {
    forceWhere([](const slot::Window& w) { return plain(w) && firstLinePay(w) > 0 && !jackpotLine(w); });
    startWith();
    playUntil([&] { return traces.size() == 1; });
    tap(machine().m_SpinButton);
    step(engine::kFramesPerSecond + 10);
    ASSERT_TRUE(machine().m_LogicController.isRunLock()) << "the result is still on show";
    tap(machine().m_SpinButton);
    EXPECT_TRUE(machine().m_LogicController.isRunLock());
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    const std::vector<int> clicks = soundFrames(finished[0], "Common_Click.mp3");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_GT(clicks[0] - *finished[0].at.reels.back(), engine::kFramesPerSecond);
}

// A running reel moves a third of its row's pitch a frame, in whole points, and a row at each step.
TEST_F(ZoziroDiveve, ARunningReelMovesAThirdOfARowEachFrame) {
    forceWhere([](const slot::Window& w) { return plain(w) && firstLinePay(w) == 0; });
    startWith();
    for (int frame = 0; frame < 12; ++frame) step();
    EXPECT_EQ(movesOnCell({0, 1}, 9), (std::set<int>{119 / 3, 2 * (119 / 3)}));
    playOut();
}

TEST_F(ZoziroDiveve, EachResultQueuesItsSteps) {
    using D = CZoziroDiveve;
    struct Case {
        const char* name;
        std::function<void(CZoziroDiveve&)> result;
        std::vector<int> steps;
    };
    const auto win = [](CZoziroDiveve& m, Money line, Money spin) {
        m.m_LogicController.setWinStatus(true);
        m.m_LineWin = line;
        m.m_SpinWin = spin;
    };
    const std::vector<int> sevenPauses(7, D::kDelayBuffer);
    std::vector<int> wildExample{D::kChangeSPWild};
    wildExample.insert(wildExample.end(), sevenPauses.begin(), sevenPauses.end());
    for (const int id : {D::kWinProc, D::kProcMultiMoney, D::kRunMoneyShow, D::kDelayBuffer, D::kDelayBuffer,
                         D::kDelayBuffer, D::kProcEndDirections})
        wildExample.push_back(id);
    const Case cases[]{
        {"a loss", [](CZoziroDiveve&) {}, {D::kLastDisplay, D::kProcEndDirections}},
        {"a plain win",
         [&](CZoziroDiveve& m) { win(m, 100, 100); },
         {D::kWinProc, D::kRunMoneyShow, D::kDelayBuffer, D::kDelayBuffer, D::kDelayBuffer,
          D::kProcEndDirections}},
        {"a wild spider's multiplied win",
         [&](CZoziroDiveve& m) {
             m.m_LogicController.setAttacktedSpSpiderStatus(true);
             win(m, 100, 300);
         },
         wildExample},
        {"a magic spider, then free spins",
         [](CZoziroDiveve& m) {
             m.m_LogicController.setAppearMSpiderStatus(true);
             m.m_LogicController.setAttacktedMSpiderStatus(true);
             m.m_LogicController.setScatterIntroStatus(true);
         },
         {D::kAppearMagicSpider, D::kAttackMagicSpider, D::kDelayBuffer, D::kDelayBuffer, D::kLastDisplay,
          D::kScatterIntroBefore, D::kScatterIntro, D::kProcEndDirections}},
        {"a win with free spins",
         [&](CZoziroDiveve& m) {
             win(m, 100, 100);
             m.m_LogicController.setScatterIntroStatus(true);
         },
         {D::kWinProc, D::kRunMoneyShow, D::kDelayBuffer, D::kDelayBuffer, D::kDelayBuffer,
          D::kScatterIntroBefore, D::kScatterIntro, D::kProcEndDirections}},
        {"the last free spin's win",
         [&](CZoziroDiveve& m) {
             m.ResumeFreeSpins();
             win(m, 100, 100);
         },
         {D::kWinProc, D::kRunMoneyShow, D::kAddBonusPot, D::kDelayBuffer, D::kDelayBuffer,
          D::kScatterCongraturation, D::kDelayBuffer, D::kDelayBuffer, D::kDelayBuffer, D::kDelayBuffer,
          D::kProcEndDirections}},
        {"a free spin's loss with spins left",
         [](CZoziroDiveve& m) {
             m.ResumeFreeSpins();
             m.m_FreeSpinLeft = 2;
         },
         {D::kLastDisplay, D::kProcEndDirections}},
    };
    for (const Case& c : cases) EXPECT_EQ(queueFor(c.result), c.steps) << c.name;
}

// A spider with a multiplier: the line win shows first, then the extra is counted up, and it is paid once.
TEST_F(ZoziroDiveve, AWildSpidersMultiplierIsCountedUpAfterTheLineWin) {
    const EffectInfo spider{true, 1, kSpiderStripPos, WildSpider3};
    forceWhere([](const slot::Window& w) {
        return w[1][0] == WildSpider3 && !magicShows(w) && scatterReels(w) < kScatterThreshold &&
               evaluateLine(slot::LineSymbols(w, kLines[3])).multiplier == 3 &&
               evaluateLine(slot::LineSymbols(w, kLines[3])).pay > 0;
    });
    startWith(spider);
    playUntil([&] { return machine().m_CountLeft > 0 || machine().IsAtRest(); });
    EXPECT_GT(machine().m_CountLeft, 0);
    EXPECT_GT(machine().m_ShownWin, 0);
    ASSERT_NE(machine().m_PayoutIcon, nullptr) << "the coins burst behind the count";
    EXPECT_FLOAT_EQ(machine().m_PayoutIcon->scale(), 1.7f);
    screenshot("zozirodiveve-wild-spider");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(account().won, traces[0].lineWin);
    EXPECT_GT(machine().m_SpinWin, machine().m_LineWin);
    EXPECT_EQ(featureCount("wild_spider"), 1);
    // The cells above the spider that pay as wilds are shown as wilds.
    for (int row = 1; row < kRows; ++row) {
        if (machine().m_WildAttackGrid[1][row]) {
            EXPECT_EQ(machine().m_Window[1][row], Wild);
        }
    }
}

// The draw that plants the wild spider picks its reel too; the magic spider has a draw of its own.
TEST_F(ZoziroDiveve, TheWildSpidersPlantingDrawPicksItsReel) {
    int planted = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        core::random().seed(seed);
        core::Random copy = core::random();
        const int draw = slot::fineDraw(copy);
        const int magicDraw = slot::fineDraw(copy);
        machine().changeSpecialSymbol();
        const EffectInfo& wild = machine().m_WildSpiderPlant;
        ASSERT_EQ(wild.m_IsActive, draw % 100 < kWildSpiderChance) << seed;
        EXPECT_EQ(machine().m_MagicSpiderPlant.m_IsActive, magicDraw % 100 < kMagicSpiderChance) << seed;
        if (!wild.m_IsActive) continue;
        ++planted;
        EXPECT_EQ(wild.m_Reel, draw % 3 + 1) << seed;
        EXPECT_EQ(wild.m_StripPos, kSpiderStripPos);
    }
    EXPECT_GT(planted, 10);
}

// Steering judges the strips as they stand, the planted spiders in them: a magic spider landing on reel 5
// is a hit though no line pays, and the same reels without it are none.
TEST_F(ZoziroDiveve, SteeringCountsALandedMagicSpiderAsAHit) {
    CZoziroDiveve& m = machine();
    m.CopyReelArray(kBaseStrips);
    m.m_ReelArray.at(kMagicSpiderReel, kMagicSpiderStripPos) = MagicSpider;
    const int landed = kMagicSpiderStripPos - 1;  // the spider in the window's second row
    const int away = kMagicSpiderStripPos - kRows - 8;
    int judged = 0;
    for (int first = 0; first < kStripLength && judged < 3; ++first) {
        slot::Stops stops{first, (first + 7) % kStripLength, (first + 13) % kStripLength,
                          (first + 21) % kStripLength, away};
        if (firstLinePay(m.m_ReelArray.window(stops, kRows)) > 0) continue;
        stops[kMagicSpiderReel] = landed;
        const slot::Window window = m.m_ReelArray.window(stops, kRows);
        if (firstLinePay(window) > 0) continue;
        ASSERT_EQ(window[kMagicSpiderReel][1], MagicSpider);
        EXPECT_TRUE(m.CheckIfHitReel(stops)) << first;
        stops[kMagicSpiderReel] = away;
        EXPECT_FALSE(m.CheckIfHitReel(stops)) << first;
        ++judged;
    }
    EXPECT_EQ(judged, 3);
}

// The magic spider notes which low symbols it found; a wild spider marks the regular symbols above it.
TEST_F(ZoziroDiveve, TheSpidersNoteWhatTheyFindAboveAndAround) {
    CZoziroDiveve& m = machine();
    m.m_Window = slot::Window(kReels, kRows);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) m.m_Window[reel][row] = Mid1;
    }
    m.m_Window[0][0] = Low2;
    m.m_Window[3][1] = Low4;
    m.m_Window[4][2] = MagicSpider;
    m.m_Window[2][1] = WildSpider2;
    m.m_Window[2][3] = Scatter;
    ASSERT_TRUE(m.checkMagicSpiderAttack());
    std::array<bool, MagicSpider> seen{};
    seen[Low2] = seen[Low4] = true;
    EXPECT_EQ(m.m_LowSymbolSeen, seen);

    m.m_WildAttackGrid = {};
    EXPECT_TRUE(m.checkWildSpiderUpTarget(2, 1));
    Grid marked{};
    marked[2][2] = true;  // the scatter above stays
    EXPECT_EQ(m.m_WildAttackGrid, marked);
    EXPECT_FALSE(m.checkWildSpiderUpTarget(2, 3));

    m.m_Window[4][2] = Mid1;
    EXPECT_FALSE(m.checkMagicSpiderAttack());
    EXPECT_EQ(m.m_LowSymbolSeen, (std::array<bool, MagicSpider>{}));
}

// At a spin's start: the plants, the kind from the planted reel's own draw of five, the change symbol, and
// in free spins the king spider's 8 to 10 cells, each drawn again while it is taken.
TEST_F(ZoziroDiveve, TheSpinsDrawsComeInTheirOrder) {
    CZoziroDiveve& m = machine();
    int kinds = 0;
    for (const bool free : {false, true}) {
        if (free) m.BeginFreeSpins(1, CZoziroDiveve::AutoPlay::AsItWas);
        for (int seed = 1; seed <= 30; ++seed) {
            core::random().seed(seed);
            core::Random copy = core::random();
            const auto draw = [&](int range) { return slot::fineDraw(copy) % range; };
            const int plant = slot::fineDraw(copy);
            draw(100);
            int kind = WildSpider;
            if (plant % 100 < (free ? kWildSpiderChanceFree : kWildSpiderChance)) {
                for (int reel = 0; reel < kReels; ++reel) {
                    const int index = draw(20);
                    if (reel == plant % 3 + 1)
                        kind = Wild + (free ? kWildKindTableFree : kWildKindTable)[index];
                }
            }
            const int change = (free ? kChangeSymbolTableFree : kChangeSymbolTable)[draw(20)];
            Grid held{};
            if (free) {
                for (int count = kHoldCountTable[draw(20)]; count > 0; --count) {
                    int reel = 0;
                    int row = 0;
                    do {
                        reel = draw(kReels);
                        row = draw(kRows);
                    } while (held[reel][row]);
                    held[reel][row] = true;
                }
            }
            m.checkLogicBeforeRun();
            m.m_LogicController.setRunLock(false);
            if (m.m_WildSpiderPlant.m_IsActive) {
                EXPECT_EQ(m.m_WildSpiderPlant.m_Symbol, kind) << seed;
                kinds += kind != WildSpider;
            }
            EXPECT_EQ(m.m_ChangeSymbol, change) << seed;
            EXPECT_EQ(m.m_HoldGrid, held) << seed;
            EXPECT_EQ(slot::fineDraw(core::random()), slot::fineDraw(copy)) << "no other draw " << seed;
        }
    }
    m.EndFreeSpins(CZoziroDiveve::AutoPlay::AsItWas);
    EXPECT_GT(kinds, 5);
}

// At the stop the held cells come first, then the magic spider, then the wild spiders: a held cell hides a
// spider, and a low symbol that the magic spider changed above a wild spider turns wild.
TEST_F(ZoziroDiveve, TheWindowChangesHeldCellsFirstThenMagicThenWild) {
    CZoziroDiveve& m = machine();
    constexpr int C = Mid2;
    m.m_ChangeSymbol = C;
    m.BeginFreeSpins(1, CZoziroDiveve::AutoPlay::AsItWas);
    m.m_Window = slot::Window::fromRows({
        {S, Mid1, J, 101, Mid4},
        {Mid1, Low3, Mid2, Low2, MagicSpider},
        {Low1, 102, Low1, Mid3, Low3},
        {Low4, Mid3, 103, Low1, Mid1},
    });
    m.m_HoldGrid = {};
    m.m_HoldGrid[0][3] = m.m_HoldGrid[0][0] = m.m_HoldGrid[2][0] = true;
    m.checkCalcPayoutBefore();
    EXPECT_EQ(m.m_SavedWindow, slot::Window::fromRows({
                                   {C, Mid1, J, 101, Mid4},
                                   {Mid1, Low3, Mid2, Low2, MagicSpider},
                                   {Low1, 102, Low1, Mid3, Low3},
                                   {C, Mid3, C, Low1, Mid1},
                               }));
    EXPECT_EQ(m.m_Window, slot::Window::fromRows({
                              {C, Wild, J, 101, Mid4},
                              {Mid1, Wild, Mid2, C, C},
                              {C, 102, C, Mid3, C},
                              {C, Mid3, C, C, Mid1},
                          }));
    EXPECT_TRUE(m.m_SpiderChanged);
    EXPECT_TRUE(m.m_LogicController.isAttacktedMSpider());
    EXPECT_TRUE(m.m_LogicController.isAttacktedSpSpider());
    m.EndFreeSpins(CZoziroDiveve::AutoPlay::AsItWas);

    // Without a low symbol the magic spider only shows: it stays, and nothing is changed.
    m.m_SpiderChanged = false;
    m.m_LogicController = {};
    const slot::Window still = slot::Window::fromRows({
        {Mid1, J, Mid1, Mid2, Mid3},
        {Mid1, Mid2, Mid3, Mid4, Mid1},
        {Mid1, Mid2, Mid3, Mid4, MagicSpider},
        {Mid1, Mid2, Mid3, Mid4, Mid1},
    });
    m.m_Window = still;
    m.checkCalcPayoutBefore();
    EXPECT_EQ(m.m_Window, still);
    EXPECT_TRUE(m.m_LogicController.isAppearMSpider());
    EXPECT_FALSE(m.m_LogicController.isAttacktedMSpider());
    EXPECT_FALSE(m.m_SpiderChanged);
}
TEST_F(ZoziroDiveve, AMagicSpiderTurnsTheLowSymbolsIntoTheChangeSymbol) {
    const EffectInfo magic{true, kMagicSpiderReel, kMagicSpiderStripPos, MagicSpider};
    forceWhere([](const slot::Window& w) {
        return magicShows(w) && !shows(w, isWildSpider) && scatterReels(w) < kScatterThreshold &&
               w.count(slot::SymbolSet{Low1, Low2, Low3, Low4}) >= 6;
    });
    startWith({}, magic);
    playUntil([&] { return machine().m_Directions.current() == CZoziroDiveve::kAttackMagicSpider; });
    wait(1);
    screenshot("zozirodiveve-magic-spider");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("magic_spider"), 1);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].window.count(slot::SymbolSet{Low1, Low2, Low3, Low4, MagicSpider}), 0);
    EXPECT_GE(traces[0].window.count(machine().m_ChangeSymbol), 6);
}

// The settings drop-down leaves the spin and auto buttons as they are: live at rest, off under the bonus's
// lock.
TEST_F(ZoziroDiveve, TheSettingsDropDownLeavesTheButtonsAsTheyAre) {
    EXPECT_TRUE(buttonsEnabledUnderTheDropDown());
    machine().m_BonusLock = true;
    machine().CheckButtonStatus();
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    machine().m_BonusLock = false;
}

// From the spin that wins the bonus to the bonus's end the spin, auto-play, pay-table and bet controls are
// all off, in every frame: the free spins play by themselves.
TEST_F(ZoziroDiveve, NoControlWorksFromTheBonussAwardToItsEnd) {
    forceWhere([](const slot::Window& w) { return scatterReels(w) == kScatterThreshold; });
    startWith();
    playUntil([&] { return machine().m_BonusLock || machine().IsAtRest(); });
    ASSERT_TRUE(machine().m_BonusLock);
    const auto on = framesWithControlsOn([&] { return machine().m_BonusLock; });
    EXPECT_FALSE(machine().m_BonusLock);
    for (const auto& [control, frames] : on) EXPECT_EQ(frames, 0) << control;
    playOut();
}

// A spider's extra counted while the bonus holds the controls, in the spin that won it or in a free spin,
// ends with them still locked: auto-play, which plays the free spins, cannot be turned off or on meanwhile.
TEST_F(ZoziroDiveve, AnExtraCountedUnderTheBonussLockLeavesItLocked) {
    CZoziroDiveve& m = machine();
    m.m_BonusLock = true;
    m.m_CountLeft = 20;
    const int frames = framesUntil([&] { return m.m_CountLeft == 0; });
    EXPECT_EQ(frames, 11) << "a step of 10, then ten of 1";
    EXPECT_TRUE(m.m_BonusLock);
    const bool autoPlay = m.m_IsAuto;
    m.OnAutoPlayClick();
    EXPECT_EQ(m.m_IsAuto, autoPlay);
    m.m_BonusLock = false;
}

TEST_F(ZoziroDiveve, ThreeScatterReelsPlayThreeFreeSpinsWithHeldCellsAndRestoreAutoPlay) {
    forceWhere([](const slot::Window& w) { return scatterReels(w) == kScatterThreshold; });
    startWith();
    playUntil([&] { return machine().m_AniObserver->isVisible() || machine().IsAtRest(); });
    wait(1);
    screenshot("zozirodiveve-free-spin-intro");
    // Each lit scatter stands alone over its cell, and the reel's own is back once the lights are gone.
    const std::vector<slot::Cell> scatters = machine().m_Window.find(Scatter);
    ASSERT_FALSE(scatters.empty());
    for (const slot::Cell cell : scatters) EXPECT_FALSE(machine().IconAt(cell)->isVisible());
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_EffectLayer->children().empty(); });
    for (const slot::Cell cell : scatters) EXPECT_TRUE(machine().IconAt(cell)->isVisible());
    std::vector<std::pair<Grid, int>> holds;
    machine().m_OnSpinTraced = [&, traced = machine().m_OnSpinTraced](const slot::SpinTrace& trace) {
        traced(trace);
        if (machine().m_FreeSpinMode) holds.emplace_back(machine().m_HoldGrid, machine().m_ChangeSymbol);
    };
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_HoldCells.size() == 3; });
    // Every held cell's frame is drawn before any held symbol, so a frame shown later covers none of them.
    const std::vector<engine::Ref<engine::Node>> held = machine().m_HoldLayer->children();
    const auto isIcon = [](const engine::Ref<engine::Node>& node) {
        return dynamic_cast<const CSlotIcon*>(node.get()) != nullptr;
    };
    ASSERT_GE(std::ranges::count_if(held, isIcon), 4);
    const auto firstIcon = std::ranges::find_if(held, isIcon);
    EXPECT_TRUE(std::all_of(firstIcon, held.end(), isIcon));
    screenshot("zozirodiveve-king-spider");
    playUntil([&] { return machine().m_CongratsSprite != nullptr || machine().IsAtRest(); });
    screenshot("zozirodiveve-congratulations");
    const Money total = machine().m_FreeSpinWin;
    playOut();
    screenshot("zozirodiveve-after-free-spins");
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u + kFreeSpinAward);
    // The intro's and the result's sounds are effects, played after the music stops.
    ASSERT_EQ(finished.size(), traces.size());
    EXPECT_EQ(soundFrames(finished.front(), "snd_bonus_intro.mp3").size(), 1u);
    EXPECT_EQ(soundFrames(finished.back(), "BGM_bonus_result.mp3").size(), 1u);
    // The base game after them shows what they won.
    ASSERT_GT(total, 0);
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), total);
    EXPECT_EQ(featureCount("free_spins"), 1);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_FALSE(machine().m_IsAuto) << "auto-play was off before the bonus";
    EXPECT_TRUE(machine().m_SpinButton->isVisible());
    ASSERT_EQ(holds.size(), std::size_t{kFreeSpinAward});
    for (std::size_t spin = 0; spin < holds.size(); ++spin) {
        const auto& [grid, symbol] = holds[spin];
        int held = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                if (!grid[reel][row]) continue;
                ++held;
                const int shown = traces[spin + 1].window[reel][row];
                EXPECT_TRUE(shown == symbol || shown == Wild) << shown;
            }
        }
        EXPECT_GE(held, 8);
        EXPECT_LE(held, 10);
    }
}

// The bonus intro stands 30 below the screen's middle; each free spin's king-spider web 40 left of the middle
// and 64 below it.
TEST_F(ZoziroDiveve, TheIntroAndTheKingSpidersWebStandByTheScreensMiddle) {
    forceWhere([](const slot::Window& w) { return scatterReels(w) == kScatterThreshold; });
    startWith();
    const CAniFileObserver& observer = *machine().m_AniObserver;
    playUntil([&] { return observer.isVisible() || machine().IsAtRest(); });
    ASSERT_EQ(observer.getCurId(), CZoziroDiveve::kScatterIntro);
    EXPECT_EQ(observer.position(), slot::kScreen.center() + engine::Vec2(0, -30));
    playUntil([&] {
        return (observer.isVisible() && observer.getCurId() == CZoziroDiveve::kApplyKingHold) ||
               machine().IsAtRest();
    });
    ASSERT_EQ(observer.getCurId(), CZoziroDiveve::kApplyKingHold);
    wait(20);
    screenshot("zozirodiveve-king-web");
    EXPECT_EQ(observer.position(), slot::kScreen.center() + engine::Vec2(-40, -64));
    playOut();
}

// The intro's end notice starts the bonus as it reaches the machine, a frame after it went out.
TEST_F(ZoziroDiveve, TheBonusStartsAFrameAfterItsIntrosEndNotice) {
    forceWhere([](const slot::Window& w) { return scatterReels(w) == kScatterThreshold; });
    startWith();
    playUntil([&] { return machine().m_AniObserver->isVisible() || machine().IsAtRest(); });
    ASSERT_EQ(machine().m_AniObserver->getCurId(), CZoziroDiveve::kScatterIntro);
    int frames = 0;
    for (; !machine().m_AniObserver->hasEnded() && frames < 600; ++frames) step();
    ASSERT_TRUE(machine().m_AniObserver->hasEnded());
    EXPECT_FALSE(machine().m_FreeSpinMode) << "as the notice goes out";
    step();
    EXPECT_TRUE(machine().m_FreeSpinMode) << "a frame later";
    playOut();
}

// The scatters are greeted ten frames after the losing window shows and the intro comes 120 after that, its
// sound half a second later. At the end the congratulation stands 120 frames, then a pause of 30, the three
// of a win, and the last step's five.
TEST_F(ZoziroDiveve, TheBonusKeepsItsEntrysAndItsEndsTimesToTheFrame) {
    forceWhere([](const slot::Window& w) {
        return scatterReels(w) == kScatterThreshold && firstLinePay(w) == 0 && !magicShows(w) &&
               !shows(w, isWildSpider);
    });
    startWith();
    playOut();
    ASSERT_EQ(finished.size(), 1u + kFreeSpinAward);
    const slot::SpinTimeline& entry = finished.front().at;
    ASSERT_TRUE(entry.reels.back());
    const std::vector<int> greeted = soundFrames(entry, "snd_change_scatter.mp3");
    const std::vector<int> intro = soundFrames(entry, "snd_bonus_intro.mp3");
    ASSERT_EQ(greeted.size(), 1u);
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(greeted[0] - *entry.reels.back(), 1 + 10);
    EXPECT_EQ(intro[0] - greeted[0], 120 + 30);
    const slot::SpinTimeline& last = finished.back().at;
    const std::vector<int> result = soundFrames(last, "BGM_bonus_result.mp3");
    ASSERT_EQ(result.size(), 1u);
    ASSERT_TRUE(last.free);
    EXPECT_EQ(*last.free - result[0], 120 + 30 + (traces.back().lineWin > 0 ? 3 * 31 : 0) + 6);
}

// Auto-play that was on before the bonus is on again after it.
TEST_F(ZoziroDiveve, AutoPlayThatWasOnIsOnAfterTheBonus) {
    forceWhere([](const slot::Window& w) { return scatterReels(w) == kScatterThreshold; });
    machine().m_IsAuto = true;
    startWith();
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_FALSE(machine().m_AutoButton->isVisible());
    playUntil([&] { return !machine().m_FreeSpinMode; });
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_TRUE(machine().m_AutoButton->isVisible());
    machine().m_IsAuto = false;
    playOut();
}

// The bonus starts even when its intro never tells of its end.
TEST_F(ZoziroDiveve, AnIntroThatNeverEndsStillStartsTheFreeSpins) {
    forceWhere([](const slot::Window& w) { return scatterReels(w) == kScatterThreshold; });
    startWith();
    playUntil([&] { return machine().m_AniObserver->isVisible() || machine().IsAtRest(); });
    machine().m_AniObserver->stop();
    machine().m_AniObserver->setCurId(-1);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 1u + kFreeSpinAward);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_FALSE(machine().m_BonusLock);
}

// A jackpot opens its own popup and no big win's: the line win is paid, and the queue does not wait.
TEST_F(ZoziroDiveveBigWins, AJackpotWithABigWinPaysEverythingAndFreesTheMachine) {
    forceWhere([](const slot::Window& w) { return jackpotLine(w) && firstLinePay(w) > 0 && plain(w); });
    startWith();
    playUntil([&] { return find<CJackPotPopup>() != nullptr || machine().IsAtRest(); });
    ASSERT_TRUE(find<CJackPotPopup>());
    EXPECT_FALSE(machine().m_IsBigHitMission) << "nothing waits for a big-win popup beside the jackpot's";
    screenshot("zozirodiveve-jackpot");
    // The queue ticks on under the popup, up to its last step.
    wait(3);
    ASSERT_TRUE(find<CJackPotPopup>());
    EXPECT_EQ(machine().m_Directions.current(), -1);
    EXPECT_FALSE(machine().m_LogicController.isRunLock());
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
    EXPECT_GT(traces[0].lineWin, 0);
    EXPECT_GT(account().won, traces[0].lineWin) << "the line win and the jackpot";
    EXPECT_FALSE(machine().m_LogicController.isRunLock());
}

// The same in the last free spin: the bonus's end does not wait for a big-win popup either.
TEST_F(ZoziroDiveveBigWins, AJackpotInTheLastFreeSpinStillEndsTheBonus) {
    forceWhere([](const slot::Window& w) { return scatterReels(w) == kScatterThreshold; });
    for (int spin = 1; spin < kFreeSpinAward; ++spin) forceWhere([](const slot::Window&) { return true; });
    forceStops({3, 3, 3, 3, 3});  // the bottom row of jackpot symbols
    startWith();
    playUntil([&] { return traces.size() == kFreeSpinAward && machine().m_ReelsWaiting; });
    machine().m_HoldGrid = {};
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u + kFreeSpinAward);
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_FALSE(machine().m_BonusLock);
    EXPECT_TRUE(machine().m_SpinButton->isVisible());
}

TEST_F(ZoziroDiveve, InAPartyFourJackpotSymbolsWinTheJackpot) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    forceWhere([](const slot::Window& w) {
        return plain(w) && !jackpotLine(w) && std::ranges::any_of(kLines, [&](const slot::PayLine& line) {
                   return slot::leadingCount(slot::LineSymbols(w, line), J) == 4;
               });
    });
    startWith();
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

TEST_F(ZoziroDiveve, PayTableShowsTheLinePays) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_THAT(pages[0], testing::Contains(testing::HasSubstr("40K")));
    EXPECT_EQ(pages[0].size(), 3u * 4) << "the jackpot, the wild and the spider";
    EXPECT_THAT(pages[4], testing::Contains(testing::HasSubstr("32K")));
}

// The final window of a win lights the cells that pay and dims the others; a wild among them sounds as the
// lines show.
TEST_F(ZoziroDiveve, AWinsFinalWindowLightsItsHitsAndDimsTheRest) {
    forceWhere([](const slot::Window& w) {
        const bool wildPays = std::ranges::any_of(kLines, [&](const slot::PayLine& line) {
            const slot::LineSymbols symbols(w, line);
            const LinePay reading = evaluateLine(symbols);
            for (int k = 0; reading.pay > 0 && k < reading.count; ++k) {
                if (symbols[k] == Wild) return true;
            }
            return false;
        });
        return plain(w) && wildPays && !jackpotLine(w);
    });
    startWith();
    playUntil([&] { return machine().m_Directions.current() == CZoziroDiveve::kRunMoneyShow; });
    CZoziroDiveve& m = machine();
    ASSERT_FALSE(m.m_HitList.empty());
    int dimmed = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = m.IconAt({reel, row});
            ASSERT_NE(icon, nullptr);
            const bool hit = m.IsHit({reel, row});
            EXPECT_EQ(icon->opacity(), hit ? 255 : CZoziroDiveve::kDimmed) << reel << "," << row;
            dimmed += !hit;
        }
    }
    EXPECT_GT(dimmed, 0);
    screenshot("zozirodiveve-win");
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_TRUE(finished[0].at.shown);
    EXPECT_EQ(soundFrames(finished[0], "snd_symbol_wild.mp3"), std::vector<int>{*finished[0].at.shown});
}

// The spiders' and the bonus's sheets are let go of when any spin ends, a loss as well.
TEST_F(ZoziroDiveve, EverySpinsEndLetsGoOfTheSpidersAndBonusSheets) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    const std::vector<std::string> sheets{
        "icon_lowchange",       "icon_scatter2", "icon_spider_shoot_01", "icon_spider_shoot_02",
        "icon_spider_shoot_03", "icon_web_hold", "icon_web_release",     "payout"};
    for (const std::string& sheet : sheets) frames.addSheet(machine().Path(sheet + ".plist"));
    forceWhere([](const slot::Window& w) { return plain(w) && firstLinePay(w) == 0; });
    startWith();
    playOut();
    for (const std::string& sheet : sheets)
        EXPECT_FALSE(frames.hasSheet(machine().Path(sheet + ".plist"))) << sheet;
}

}  // namespace
}  // namespace zozirodiveve
