#include <gmock/gmock.h>

#include <set>

#include "core/jackpot_party.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "server/families/party.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "tests/support/sampled_windows.h"
#include "titles/zozizoduduzuzuz/machine.h"
#include "ui/popup_manager.h"

namespace zozizoduduzuzuz {
namespace {

constexpr int W = Wild;

TEST(ZozizoRules, PaysTheBetterReadingAndAddsUpDoubledMice) {
    const struct {
        slot::PayLine line;
        slot::Run run;
    } cases[]{
        {{W, W, W, W, Sandwich}, {Wild, 4, 1, 54}},
        {{W, W, W, FatMouse, FatMouse}, {FatMouse, 5, 1, 60}},
        {{W, Jackpot, Jackpot, Jackpot, Jackpot}, {Wild, 5, 1, 180}},
        {{W, W, Jackpot, Pie, Pie}, {Wild, 3, 1, 18}},
        {{Jackpot, W, Jackpot, Jackpot, Jackpot}, {Jackpot, 5, 1, 180}},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, {Jackpot, 5, 1, 0}},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Pie}, {Jackpot, 4, 1, 54}},
        {{SmartMouse, SmartX2, SmartMouse, SmartMouse, SmartMouse}, {SmartMouse, 5, 2, 80}},
        {{SmartX2, SmartX4, SmartFamily, Trap, Broom}, {SmartMouse, 4, 6, 24}},
        {{Trap, GirlMouse, GirlX2, W, Vase}, {GirlMouse, 4, 2, 21}},
        {{W, Scatter, W, W, W}, {Wild, 1, 1, 0}},
        {{Scatter, W, W, W, W}, {Scatter, 1, 1, 0}},
        {{SmartMouse, SmartMouse, Pie, Pie, Pie}, {SmartMouse, 2, 1, 0}},
        {{Filler, Filler, Filler, W, W}, {Filler, 5, 1, 0}},
    };
    for (const auto& [line, run] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, kPays), run) << testing::PrintToString(line);
}

// The totals were worked out apart from this code, from the rules as the pay table states them.
TEST(ZozizoRules, WindowsAcrossTheStripsPayTheWorkedOutTotals) {
    DoubleMarks everyThird{};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int k = 0; k < kStripLength; ++k) everyThird[reel][k] = (reel + k) % 3 == 0;
    }
    const std::pair<ReelStrips, test::LineTotals> cases[]{
        {spinStrips(kNormalStrips, GirlMouse, everyThird), {50'561, 85'006}},
        {spinStrips(kBonusStrips, FatMouse, {}), {43'047, 43'047}},
    };
    for (const auto& [strips, totals] : cases) {
        EXPECT_EQ(
            test::paySampledWindows(slot::Strips(strips), kRows, 4'000, slot::kLines40, kLineRules, kPays),
            totals);
    }
}

TEST(ZozizoRules, AStackedMouseFillsTheBlockAndDoubledCellsMultiply) {
    DoubleMarks marks{};
    marks[1][31] = marks[2][5] = true;
    const ReelStrips strips = spinStrips(kNormalStrips, FatMouse, marks);
    EXPECT_THAT(std::span(strips[0]).subspan(30, 4), testing::Each(FatMouse));
    EXPECT_EQ(strips[1][31], FatX2);
    EXPECT_EQ(strips[2][5], Vase);  // not a mouse
    EXPECT_EQ(strips[4][30], FatMouse);
}

class Zozizo : public test::Machine<CZozizoDuDuzUzuz, title> {
protected:
    // Decides the coming spin's stacked mouse and doubled cells, which it has just drawn.
    void startSpin(int stacked, const std::vector<std::pair<int, int>>& doubled = {}) {
        test::Machine<CZozizoDuDuzUzuz, title>::startSpin();
        machine().m_StackedSymbol = stacked;
        machine().m_DoubleMarks = {};
        for (const auto& [reel, position] : doubled) machine().m_DoubleMarks[reel][position] = true;
    }
    using test::Machine<CZozizoDuDuzUzuz, title>::startSpin;

    Money lineBets(Money amount) const { return amount / machine().m_LineBet; }
};

// Smart mice fill reels 1 to 3; nothing on reel 4 goes on with them. Every line pays three.
constexpr slot::Stops kThreeStacks{30, 30, 30, 4, 0};
constexpr int kTopLeftOfTheStack = 33;
constexpr int kLinesThroughTheTopLeft = 9;
constexpr slot::Stops kThreeScatters{11, 0, 16, 0, 8};

// The window stands at (105, 80); a line runs through its rows at fixed points, those of lines that share a
// row over one another.
TEST_F(Zozizo, WinLinesAreDrawnThroughTheirOwnPoints) {
    EXPECT_EQ(machine().m_Layout.window.origin(), (engine::Vec2{105, 80}));
    EXPECT_EQ(machine().m_Layout.window.size(), (engine::Size{746, 476}));
    using Path = std::array<std::pair<float, float>, slot::kLineLength + 2>;
    const std::pair<int, Path> cases[]{
        {1, {{{110, 485}, {185, 485}, {340, 485}, {485, 485}, {630, 485}, {775, 485}, {850, 485}}}},
        {21, {{{110, 365}, {185, 365}, {340, 485}, {485, 365}, {630, 250}, {775, 130}, {850, 130}}}},
        {36, {{{110, 250}, {185, 250}, {340, 130}, {485, 130}, {630, 130}, {775, 250}, {850, 250}}}},
        {40, {{{110, 250}, {185, 250}, {340, 365}, {485, 250}, {630, 365}, {775, 250}, {850, 250}}}},
    };
    for (const auto& [line, points] : cases) {
        Path drawn{};
        std::ranges::transform(machine().m_WinLineDrawer->path(line - 1), drawn.begin(),
                               [](engine::Vec2 point) { return std::pair(point.x, point.y); });
        EXPECT_EQ(drawn, points) << "line " << line;
    }
    screenshot("zozizo-lines");
}

TEST_F(Zozizo, AFreshMachineShowsItsSampleReels) {
    screenshot("zozizo-rest");
    const slot::Window& window = machine().m_Window;
    EXPECT_THAT(std::span(window[0]).first(kRows), testing::ElementsAre(Vase, Sandwich, Broom, Scatter));
    EXPECT_THAT(std::span(window[1]).first(kRows), testing::ElementsAre(SmartMouse, FatX2, GirlMouse, Wild));

    // The block held no mouse before the first spin, so none of it can be doubled in that spin.
    startSpin();
    for (const auto& marks : machine().m_DoubleMarks)
        EXPECT_THAT(std::span(marks).subspan(30, 4), testing::Each(false));
    playOut();
}

TEST_F(Zozizo, ADoubledMouseIsCountedInCellByCellAfterTheLines) {
    forceStops(kThreeStacks);
    startSpin(SmartMouse, {{0, kTopLeftOfTheStack}});
    playUntil([&] { return !traces.empty(); });
    const Money base = 40 * 8;
    const Money extra = kLinesThroughTheTopLeft * 8;
    EXPECT_EQ(lineBets(traces[0].lineWin), base + extra);
    EXPECT_EQ(lineBets(machine().m_WinCounter->value()), base);
    ASSERT_EQ(machine().m_MultiplierCells.size(), 1u);
    const CMultiWildInfo& cell = machine().m_MultiplierCells[0];
    EXPECT_EQ(std::pair(cell.m_Reel, cell.m_Row), std::pair(0, 3));
    EXPECT_EQ(lineBets(cell.m_TotalAward), extra);
    EXPECT_EQ(cell.getHitBetLines().size(), std::size_t{kLinesThroughTheTopLeft});
    wait(1.7f);
    screenshot("zozizo-doubled");
    EXPECT_EQ(machine().m_MultiLayer->childCount(), 1);
    playOut();
    EXPECT_EQ(lineBets(machine().m_WinCounter->value()), base + extra);
    EXPECT_EQ(featureCount("multiplier"), 1);
    EXPECT_EQ(account().won, traces[0].lineWin);

    // The picture goes with its spin, however many spins double a mouse.
    for (int spin = 0; spin < 3; ++spin) {
        forceStops(kThreeStacks);
        startSpin(SmartMouse, {{0, kTopLeftOfTheStack}});
        playUntil([&] { return machine().m_MultiLayer->childCount() == 1 && !machine().IsBusy(); });
        ASSERT_EQ(machine().m_MultiplierCells.size(), 1u);
        const CMultiWildInfo& again = machine().m_MultiplierCells[0];
        EXPECT_EQ(lineBets(again.m_TotalAward), extra) << "a spin's cell holds its own money only";
        EXPECT_EQ(again.getHitBetLines().size(), std::size_t{kLinesThroughTheTopLeft});
    }
    startSpin();
    EXPECT_EQ(machine().m_MultiLayer->childCount(), 0);
    playOut();
    expectBooksAgree();
}

// The base's other way, for the machines that count each cell in on its own.
class CellByCell : public CZozizoDuDuzUzuz {
public:
    using CZozizoDuDuzUzuz::CZozizoDuDuzUzuz;
    void InitVal() override {
        CZozizoDuDuzUzuz::InitVal();
        m_ShowsCellByCell = true;
        m_ResultTimes.betweenCells = 1;
    }
};

const slot::Title& cellByCellTitle() {
    static slot::Title probe = [] {
        slot::Title copy = title();
        copy.create = slot::sceneOf<CellByCell>;
        return copy;
    }();
    return probe;
}

// A popup over the payout holds none of it: the doubled mouse's count, the credit and the hand-over keep
// their times under it; only the next spin waits for it to close.
TEST_F(Zozizo, APopupOverThePayoutLetsItRunOn) {
    const auto& director = engine::Director::instance();
    int closedAt = 0;  // in the covered spin's timeline
    for (const bool popup : {false, true}) {
        traces.clear();
        forceStops(kThreeStacks);
        startSpin(SmartMouse, {{0, kTopLeftOfTheStack}});
        const std::uint64_t started = director.frameCount();
        playUntil([&] { return !traces.empty() && machine().m_StepsLeft == 0; });  // scored
        if (popup) {
            ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
            playUntil([&] { return isCredited() && machine().m_WinCounter->value() == traces[0].lineWin; });
            wait(5);  // past the hand-over's wait
            EXPECT_FALSE(machine().IsBusy()) << "the spin ends on its time beneath the popup";
            closedAt = static_cast<int>(director.frameCount() - started);
            ui::popupManager().RemoveAllPopup();
            step();
        }
        playOut();
    }
    ASSERT_EQ(finished.size(), 2u);
    const slot::SpinTimeline &clear = finished[0].at, &covered = finished[1].at;
    EXPECT_EQ(covered.credited, clear.credited);
    EXPECT_EQ(soundFrames(covered, "multiplyPumping.mp3"), soundFrames(clear, "multiplyPumping.mp3"));
    EXPECT_GT(closedAt, clear.free.value());
    EXPECT_EQ(covered.free, closedAt + 2) << "no spin starts beneath the popup, and the next one may at once";
    expectBooksAgree();
}

TEST_F(Zozizo, CellsCanBeCountedInOneByOne) {
    leave();
    enter(cellByCellTitle());
    auto& probe = dynamic_cast<CellByCell&>(room());
    forceStops(kThreeStacks);
    // With reel 2's top mouse doubled too, four lines cross both cells: each of the two takes half.
    startSpin(SmartMouse, {{0, kTopLeftOfTheStack}, {1, kTopLeftOfTheStack}});
    playUntil([&] { return !traces.empty(); });
    ASSERT_EQ(probe.m_MultiplierCells.size(), 2u);
    EXPECT_EQ(lineBets(probe.m_MultiplierCells[0].m_TotalAward), 5 * 8 + 4 * 12);
    EXPECT_EQ(lineBets(probe.m_MultiplierCells[1].m_TotalAward), 3 * 8 + 4 * 12);
    playUntil([&] { return lineBets(probe.m_WinCounter->value()) == 320 + 88; });
    wait(0.5f);
    EXPECT_EQ(lineBets(probe.m_WinCounter->value()), 320 + 88);
    EXPECT_EQ(probe.m_MultiLayer->childCount(), 1);
    playOut();
    EXPECT_EQ(lineBets(probe.m_WinCounter->value()), 320 + 160);
    EXPECT_EQ(account().won, traces[0].lineWin);
}

// A symbol drawn from an animation file is shaded through every part of it; the others keep their own.
TEST_F(Zozizo, AnAnimatedSymbolIsDimmedAndBrightenedInEveryPart) {
    for (const int id : {6, 11, 12}) {
        const auto icon = engine::make<CSlotIcon>("zozizoduduzuzuz", "icon", id);
        engine::Node* leaf = icon->addChild(engine::Node::create())->addChild(engine::Node::create());
        machine().ChangeColorTranform(*icon, false);
        EXPECT_EQ(leaf->color(), id <= 11 ? engine::Color(204, 204, 204) : engine::kWhite) << id;
        leaf->setColor({1, 2, 3});
        machine().ChangeColorTranform(*icon, true);
        EXPECT_EQ(leaf->color(), id <= 11 ? engine::kWhite : engine::Color(1, 2, 3)) << id;
    }
}

TEST_F(Zozizo, ABigWinIsPaidEvenWhenThePlayerLeavesBeforeItsPopup) {
    forceStops({30, 30, 30, 30, 30});
    startSpin(FatMouse);
    playUntil([&] { return !traces.empty(); });
    const Money due = traces[0].lineWin;
    EXPECT_EQ(lineBets(due), 40 * 60);
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, due);
}

TEST_F(Zozizo, ABigWinWaitsForItsPopupBeforeTheNextSpin) {
    forceStops({30, 30, 30, 30, 30});
    startSpin(GirlMouse);
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(); }, 10));
    EXPECT_TRUE(machine().IsBusy());
    playOut();
    EXPECT_EQ(featureCount("big_win"), 1);
    EXPECT_EQ(lineBets(account().won), 40 * 70);
    expectBooksAgree();
}

// Frame by frame: a running reel moves a third of its row's pitch (119 / 3 = 39 px) a frame, and each reel's
// stop sounds while it still has four steps to go, not as it stands.
TEST_F(Zozizo, ReelsRunAThirdOfARowAFrameAndSoundTheirStopsAhead) {
    const auto& director = engine::Director::instance();
    std::vector<std::uint64_t> stopSounds;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("spin_stop.mp3")) stopSounds.push_back(director.frameCount());
    });
    startSpin();
    std::set<int> moves;
    std::vector<std::uint64_t> stood(kReels, 0);
    slot::Stops before = machine().m_ReelPos;
    float beforeY = machine().IconAt({0, 1})->position().y;
    for (int frame = 0; frame < kFramesAtMost && machine().m_StepsLeft > 0; ++frame) {
        step();
        const float y = machine().IconAt({0, 1})->position().y;
        if (machine().IsReelRunning(0) && machine().m_ReelPos[0] == before[0] && !machine().m_IsFastSpin)
            moves.insert(static_cast<int>(std::lround(beforeY - y)));
        for (int reel = 0; reel < kReels; ++reel) {
            if (stood[reel] == 0 && !machine().IsReelRunning(reel)) stood[reel] = director.frameCount();
        }
        before = machine().m_ReelPos;
        beforeY = y;
    }
    engine::Audio::instance().setListener({});
    EXPECT_THAT(moves, testing::ElementsAre(39));
    ASSERT_EQ(stopSounds.size(), std::size_t{kReels});
    for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(stood[reel] - stopSounds[reel], 3u * 3) << reel;
    playOut();
}

// However long the big win's popup is up, the machine is free again within a second of its closing.
TEST_F(Zozizo, ABigWinFreesTheMachineWithinASecondOfItsPopupClosing) {
    forceStops({30, 30, 30, 30, 30});
    startSpin(GirlMouse);
    expectFreeSoonAfterALongPopup();
    expectBooksAgree();
}

TEST_F(Zozizo, TrapsStickThroughTheFreeSpinsAndEachWinnerSplitsInTwo) {
    forceStops(kThreeScatters);
    // The first trap, on reel 3, pays on the line across the third row with the stacked mice of reels 1
    // and 2.
    forceStops({28, 28, 0, 0, 0});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinLeft == kFreeSpins; });
    EXPECT_EQ(machine().CurrentFeature(), "free_spins");
    wait(2.5f);
    screenshot("zozizo-intro");
    // Once the reels are back, the middle cell is empty until the first trap has fallen into it.
    const auto covered = [&](slot::Cell cell) {
        const engine::Vec2 centre = machine().m_Layout.cellCentre(cell);
        bool found = false;
        const std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
            if (!node.isVisible()) return;
            if (dynamic_cast<CSlotIcon*>(&node) && node.opacity() > 0 &&
                node.worldBoundingBox().contains(centre))
                found = true;
            for (const engine::Ref<engine::Node>& child : node.children()) visit(*child);
        };
        visit(machine());
        return found;
    };
    int holes = 0;
    playUntil([&] {
        const CSlotIcon* beside = machine().IconAt({1, 2});
        if (beside && beside->isVisibleInTree() && !covered({2, 2})) ++holes;
        return machine().FixedIconAt({2, 2}) != nullptr;
    });
    EXPECT_GT(holes, 0);
    screenshot("zozizo-first-trap");
    playUntil([&] { return traces.size() == 2; });
    ASSERT_EQ(traces[1].window.find(Trap), (std::vector<slot::Cell>{{2, 2}}));
    EXPECT_GT(traces[1].lineWin, 0);
    playUntil([&] { return featureCount("trap_split") == 1; });
    wait(1);
    screenshot("zozizo-trap-split");
    // The sprung trap's cell stays empty until the next spin moves the reels: the new traps land on the
    // reels beside it.
    bool refilled = false;
    playUntil([&] {
        if (machine().m_StepsLeft > 0) return true;
        refilled = refilled || covered({2, 2});
        return false;
    });
    EXPECT_FALSE(refilled);
    playUntil([&] { return traces.size() == 3; });
    const std::vector<slot::Cell> traps = traces[2].window.find(Trap);
    ASSERT_EQ(traps.size(), 2u);
    EXPECT_LT(traps[0].reel, 2);
    EXPECT_GE(traps[1].reel, 3);
    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    playUntil([&] { return machine().m_Congratulations->isVisible(); });
    wait(0.6f);
    screenshot("zozizo-outro");
    // The congratulations name what the free spins won.
    Money freeSpins = 0;
    for (std::size_t spin = 1; spin < traces.size(); ++spin) freeSpins += traces[spin].lineWin;
    ASSERT_NE(machine().m_CongratulationsTotal, nullptr);
    EXPECT_TRUE(machine().m_CongratulationsTotal->isVisibleInTree());
    EXPECT_EQ(machine().m_CongratulationsTotal->value(), freeSpins);
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(machine().m_FixedLayer->childCount(), 0);
    EXPECT_EQ(featureCount("free_spins"), 1);
    Money won = 0;
    for (const slot::SpinTrace& spin : traces) won += spin.lineWin;
    EXPECT_EQ(account().won, won);
    expectBooksAgree();
}

TEST_F(Zozizo, TwoWinningTrapsSplitIntoFourOnCellsOfTheirOwn) {
    forceStops(kThreeScatters);
    forceStops({28, 28, 0, 0, 0});  // the stacked mice of reels 1 and 2 fill their top two rows
    startSpin();
    playUntil([&] { return machine().FixedIconAt({2, 2}) != nullptr; });
    machine().FixedLayerAddIcon(machine().CreateNewIconById(Trap).get(), {2, 3});
    playUntil([&] { return traces.size() == 3; });
    EXPECT_EQ(traces[1].window.find(Trap), (std::vector<slot::Cell>{{2, 2}, {2, 3}}));
    const std::vector<slot::Cell> traps = traces[2].window.find(Trap);
    EXPECT_EQ(traps.size(), 4u);
    EXPECT_EQ(std::set(traps.begin(), traps.end(),
                       [](slot::Cell a, slot::Cell b) {
                           return std::pair(a.reel, a.row) < std::pair(b.reel, b.row);
                       })
                  .size(),
              4u);
    playOut();
    expectBooksAgree();
}

// Frame by frame, from the free spin's score: its hand-over 2 s on (a win, auto-play), the redraw a frame
// later and the throws from 0.2 s after that, 0.3 s apart, each trap's split 0.33 s after its throw with its
// two falls 0.15 s apart. Every first step of a row comes on its own frame, not the one after.
TEST_F(Zozizo, TheTrapChainKeepsItsFrames) {
    forceStops(kThreeScatters);
    forceStops({28, 28, 0, 0, 0});
    startSpin();
    playUntil([&] { return machine().FixedIconAt({2, 2}) != nullptr; });
    machine().FixedLayerAddIcon(machine().CreateNewIconById(Trap).get(), {2, 3});
    playUntil([&] { return finished.size() == 2; });
    const slot::SpinTimeline& at = finished[1].at;
    const int scored = at.reels.back().value();  // the last reel rests as the spin is scored
    const int process = scored + 120;
    const int throws = process + 13;  // 0.21 s
    const int splits = throws + 20;   // 0.33 s
    EXPECT_THAT(soundFrames(at, "bonusTrap_Throw.mp3"), testing::ElementsAre(throws, throws + 18));
    EXPECT_THAT(soundFrames(at, "bonusTrap_fixed.mp3"),
                testing::ElementsAre(splits, splits + 9, splits + 18, splits + 27));
    // The trap springs half a second after the score, once for both; the next spin may start 0.5 s after the
    // chain's end, 0.21 + 0.3 x 2 + 1.5 s from its start.
    EXPECT_THAT(soundFrames(at, "trapClose.mp3"), testing::ElementsAre(scored + 30));
    EXPECT_EQ(at.free, process + 169);
    playOut();
}

// On the last free spin a winning trap still springs, but nothing is thrown and no new trap falls.
TEST_F(Zozizo, ATrapThatWinsOnTheLastFreeSpinSpringsButDoesNotSplit) {
    forceStops(kThreeScatters);
    for (int spin = 1; spin < kFreeSpins; ++spin) forceStops({0, 24, 0, 0, 0});  // nothing pays
    forceStops({28, 28, 0, 0, 0});  // the trap pays with the stacked mice of reels 1 and 2
    startSpin();
    playUntil([&] { return finished.size() == 1 + kFreeSpins; });
    const slot::SpinTrace& last = finished.back();
    ASSERT_EQ(last.window.find(Trap), (std::vector<slot::Cell>{{2, 2}}));
    EXPECT_GT(last.lineWin, 0);
    EXPECT_THAT(soundFrames(last, "trapClose.mp3"), testing::ElementsAre(last.at.reels.back().value() + 30));
    EXPECT_TRUE(soundFrames(last, "bonusTrap_Throw.mp3").empty());
    EXPECT_EQ(featureCount("trap_split"), 0);
    playOut();
    expectBooksAgree();
}

// The hand-over 2 s after a free spin's score is a timed step: a popup opened as the spin is scored holds
// neither it nor the trap chain that it starts, nor, in the base game, the scatters' greeting.
TEST_F(Zozizo, APopupHoldsNotTheHandOverToTheBonusSteps) {
    const auto& director = engine::Director::instance();
    std::vector<int> throws;
    std::optional<std::uint64_t> scored;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (scored && path.ends_with("bonusTrap_Throw.mp3"))
            throws.push_back(static_cast<int>(director.frameCount() - *scored));
    });
    forceStops(kThreeScatters);
    forceStops({28, 28, 0, 0, 0});  // the first trap pays
    startSpin();
    while (machine().m_StepsLeft > 0) step();
    underAPopup(
        1, [&] { EXPECT_EQ(engine::Audio::instance().musicPath(), machine().Path("sound/bonus_bg.mp3")); });
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_StepsLeft > 0; });
    while (machine().m_StepsLeft > 0) step();
    scored = director.frameCount();
    underAPopup(5, [] {});
    engine::Audio::instance().setListener({});
    EXPECT_THAT(throws, testing::ElementsAre(120 + 13));  // the hand-over, then 0.21 s to the throw
    playOut();
    expectBooksAgree();
}

TEST_F(Zozizo, ATrapThatWinsNothingStaysWhereItIs) {
    forceStops(kThreeScatters);
    // Reels 1 and 2 share no symbol and hold no wild: nothing pays.
    forceStops({0, 24, 0, 0, 0});
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    ASSERT_EQ(traces[1].window.find(Trap), (std::vector<slot::Cell>{{2, 2}}));
    playUntil([&] { return traces.size() == 3; });
    EXPECT_EQ(traces[2].window[2][2], Trap);
    playOut();
    expectBooksAgree();
}

// The bonus's way in, the trap chain and the way out are timed steps: a popup over them holds none of them,
// only the next spin waits for it to close.
TEST_F(Zozizo, APopupHoldsNeitherTheBonusStepsNorTheTrapChain) {
    forceStops(kThreeScatters);
    forceStops({28, 28, 0, 0, 0});  // the first trap pays
    startSpin();
    playUntil([&] { return machine().m_FreeSpinLeft == kFreeSpins; });
    // 1.4 s to the intro, 2.3 s to the bonus layout, 1.55 s to the free spins' start and 0.5 s to auto-play.
    underAPopup(6, [&] {
        EXPECT_NE(machine().FixedIconAt({2, 2}), nullptr);
        EXPECT_TRUE(machine().m_IsAuto);
        EXPECT_EQ(traces.size(), 1u);
    });
    playUntil([&] { return featureCount("trap_split") == 1; });
    // The split ends 0.21 + 0.3 + 1.5 s on, with its two new traps on the fixed layer.
    underAPopup(2.3f, [&] {
        EXPECT_EQ(machine().m_FixedLayer->childCount(), 2);
        EXPECT_EQ(traces.size(), 2u);
    });
    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    playUntil([&] { return machine().m_Congratulations->isVisible(); });
    // 2 s to the normal layout and 1 s more to normal play.
    underAPopup(3.2f, [&] {
        EXPECT_FALSE(machine().m_FreeSpinMode);
        EXPECT_EQ(machine().m_FixedLayer->childCount(), 0);
    });
    playOut();
    expectBooksAgree();
}

// Five jackpot symbols along the bottom row win the jackpot; that line pays nothing itself, while the lines
// that cross it with four or three of them pay their own.
TEST_F(Zozizo, FiveJackpotSymbolsOnALineWinTheJackpotAndNoLinePay) {
    forceStops({3, 3, 3, 3, 3});
    startSpin(SmartMouse);
    playUntil([&] { return !traces.empty(); });
    ASSERT_EQ(machine().m_Window.count(Jackpot), kReels);
    const auto bottom = std::ranges::find(machine().m_Wins, 3, &slot::LineWin::line);
    ASSERT_NE(bottom, machine().m_Wins.end());
    EXPECT_EQ(bottom->pay, 0);
    EXPECT_TRUE(machine().m_IsJackpotWin);
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }, 30));
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    expectBooksAgree();
}

TEST_F(Zozizo, APartysFourJackpotSymbolsWinItsJackpot) {
    server().with([](server::Books& books) { server::startParty(books, {.titles = {57}, .jackpots = 1}); });
    network().GetJackpotPartyInfo();
    settle();
    forceStops({3, 3, 3, 3, 0});
    const Money before = account().won;
    startSpin();
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }, 30));
    wait(3);
    screenshot("zozizo-party-jackpot");
    playOut();
    EXPECT_GT(account().won - before, 54 * machine().m_LineBet);
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_FALSE(machine().m_IsPartyMachine);
    // The party's only jackpot is gone: four are four again.
    forceStops({3, 3, 3, 3, 0});
    spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

TEST_F(Zozizo, ThePayTableNamesTheJackpotAndPricesTheWildsAlike) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_EQ(std::ranges::count(pages[0], "5 - 36K"), 2);
    EXPECT_THAT(pages[2], testing::Contains("5 - 16K"));
}

// The intro reads its file at twice the resolution: one that does not fix its own scale has its parts' places
// doubled.
TEST_F(Zozizo, TheIntroReadsItsFileAtTwiceTheResolution) {
    ASSERT_TRUE(engine::writeFileAtomically(machine().m_Folder + "/bonus/bonus_in.ccbi",
                                            R"({"timelines": [{"name": "Default Timeline", "duration": 1}],
                                                "root": {"children": [{"tag": 5, "position": [10, 20]}]}})"));
    engine::Animation::purgeCache();
    const engine::Ref<CZozizoDuDuzUzuzBonusIn> intro =
        CZozizoDuDuzUzuzBonusIn::create(machine().m_Folder + "/bonus/");
    intro->play();
    ASSERT_EQ(intro->children().size(), 1u);
    const engine::Node* part = intro->children().front()->childByTag(5);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->position(), (engine::Vec2{20, 40}));
}

// The congratulations that end the bonus stand 2 points left of the screen's middle, in line with the intro.
TEST_F(Zozizo, TheCongratulationsStandInLineWithTheIntro) {
    EXPECT_EQ(machine().m_Congratulations->position(),
              (engine::Vec2{slot::kScreen.width / 2 - 2, slot::kScreen.height / 2}));
}

// At one depth on the cabinet: the shade, then the intro, then the congratulations over both.
TEST_F(Zozizo, TheCongratulationsLieOverTheIntroAndTheShade) {
    const auto& children = machine().m_MachineLayer->children();
    const auto at = [&](const auto& is) {
        return std::ranges::find_if(children,
                                    [&](const engine::Ref<engine::Node>& child) { return is(*child); }) -
               children.begin();
    };
    const auto block = at([&](const engine::Node& node) { return &node == machine().m_BlockLayer; });
    const auto intro = at([](const engine::Node& node) {
        return dynamic_cast<const CZozizoDuDuzUzuzBonusIn*>(&node) != nullptr;
    });
    const auto congratulations =
        at([&](const engine::Node& node) { return &node == machine().m_Congratulations; });
    ASSERT_LT(intro, std::ssize(children));
    EXPECT_LT(block, intro);
    EXPECT_LT(intro, congratulations);
    EXPECT_EQ(machine().m_Congratulations->zOrder(), machine().m_BlockLayer->zOrder());
}

TEST_F(Zozizo, TheConsoleShowsItsBetTextsInTheirOwnColoursAndNoBetButton) {
    EXPECT_EQ(machine().m_LineBetText->label()->color(), (engine::Color{225, 225, 225}));
    EXPECT_EQ(machine().m_TotalBetText->label()->color(), engine::kWhite);
    EXPECT_EQ(findNode("btn_bet.png"), nullptr);
}

// The bet list's entries stand 7 apart, their texts yellowish and the chosen one's white.
TEST_F(Zozizo, TheBetListsEntriesStandTheirOwnGapApart) {
    EXPECT_FLOAT_EQ(betEntryGap("zozizo-bet-list"), 7);
    EXPECT_EQ(machine().m_BetListStyle.normalColor, (engine::Color{224, 225, 158}));
    EXPECT_EQ(machine().m_BetListStyle.selectedColor, engine::kWhite);
}

// Frame by frame, in the open and beneath a popup: from the scatters' greeting (the bonus music) 1.4 s to the
// intro under its shade, 2.3 s to the bonus layout, 1.55 s to the free spins' start and 0.5 s to auto-play;
// from the congratulations 0.5 s of fade-in, 2 s in all to the normal layout and 1 s more to normal play.
TEST_F(Zozizo, TheBonusWaysInAndOutKeepTheirFrames) {
    const auto music = [&](const char* file) {
        return [&, path = machine().Path(file)] { return engine::Audio::instance().musicPath() == path; };
    };
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        const auto cover = [popup] {
            if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        };
        traces.clear();
        forceStops(kThreeScatters);
        startSpin();
        framesUntil(music("sound/bonus_bg.mp3"));
        EXPECT_FALSE(machine().m_BlockLayer->isVisible());
        cover();
        EXPECT_EQ(framesUntil([&] { return machine().m_BlockLayer->isVisible(); }), 84);
        EXPECT_EQ(framesUntil([&] { return !machine().m_BlockLayer->isVisible(); }), 138);
        EXPECT_EQ(framesUntil([&] { return machine().m_IsAuto; }), 93 + 30);
        ui::popupManager().RemoveAllPopup();
        playUntil([&] { return traces.size() == 1 + kFreeSpins; });
        framesUntil([&] { return machine().m_Congratulations->isVisible(); });
        cover();
        EXPECT_EQ(framesUntil([&] { return machine().m_Congratulations->opacity() == 255; }), 30);
        EXPECT_EQ(framesUntil([&] { return !machine().m_Congratulations->isVisible(); }), 120 - 30);
        EXPECT_EQ(framesUntil(music("sound/bg.mp3")), 60);
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    expectBooksAgree();
}

// Each spin doubles its mice, the stacked block's included, about 43 in 100 in normal play and 12 in 100 in
// the free spins, and stacks one mouse on all five reels.
TEST_F(Zozizo, SpinsDoubleTheirMiceAtTheirModesRates) {
    struct Tally {
        int mice = 0;
        int doubled = 0;
        double share() const { return mice > 0 ? static_cast<double>(doubled) / mice : 0; }
    };
    Tally normal;
    Tally bonus;
    const auto count = [&] {
        const slot::Strips& strips = machine().m_ReelArray;
        Tally& tally = machine().m_FreeSpinMode ? bonus : normal;
        std::set<int> stacked;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int k = 0; k < kStripLength; ++k) {
                const int cell = strips.at(reel, k);
                tally.mice += isMouse(familyOf(cell)) && cell != Trap;
                tally.doubled += multiplierOf(cell) == 2;
            }
            stacked.insert(familyOf(strips.at(reel, 30)));
        }
        EXPECT_EQ(stacked.size(), 1u);
        EXPECT_TRUE(isMouse(*stacked.begin()));
    };
    bool wasSpinning = false;
    const auto sampleEachSpin = [&] {
        const bool spinning = machine().m_SpinState == slot::SpinState::Spinning;
        if (spinning && !wasSpinning) count();
        wasSpinning = spinning;
    };
    for (int spin = 0; spin < 24; ++spin) {
        startSpin();
        sampleEachSpin();
        playUntil([&] {
            sampleEachSpin();
            return !machine().IsBusy();
        });
    }
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] {
        sampleEachSpin();
        return !machine().m_FreeSpinMode;
    });
    playOut();
    EXPECT_NEAR(normal.share(), 0.43, 0.05) << normal.doubled << " of " << normal.mice;
    EXPECT_GT(bonus.mice, 0);
    EXPECT_NEAR(bonus.share(), 0.12, 0.07) << bonus.doubled << " of " << bonus.mice;
}

// A spin's doubled mice are drawn on the strips as they stood with the last spin's stacked mouse: on the
// first spin there was none, so its block of four (strip positions 30 to 33) is never doubled, while the
// second's may be.
TEST_F(Zozizo, TheFirstSpinNeverDoublesItsStackedBlock) {
    const auto blockDoubled = [&] {
        int doubled = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int k = 30; k < 34; ++k) doubled += machine().m_DoubleMarks[reel][k];
        }
        return doubled;
    };
    startSpin();
    EXPECT_EQ(blockDoubled(), 0);
    playUntil([&] { return !machine().IsBusy(); });
    startSpin();
    EXPECT_GT(blockDoubled(), 0);  // 20 cells, each doubled 43 times in 100
    playOut();
}

// The console's places: the bet texts and the jackpot by their own points, the bet's touch area 72 in and 10
// up, the pay table's button centred on 3, AUTO and SPIN by their lower left corners, the free-spin counter
// on 763, 38, the bet list on 179, 140 with its texts 24 below their entries' middles, and the front frame a
// point below the cabinet's back.
TEST_F(Zozizo, TheConsolesControlsStandAtTheirPoints) {
    test::expectPlaced({{"line bet", machine().m_LineBetText->position(), {126, 22}},
                        {"total bet", machine().m_TotalBetText->position(), {260, 21}},
                        {"jackpot", machine().m_JackpotText->position(), {slot::kScreen.width / 2, 48}},
                        {"bet list", machine().m_BetList->position(), {179, 140}},
                        {"front frame", test::cornerOf(*machine().m_BgFront),
                         test::cornerOf(*machine().m_BgBack) + engine::Vec2{0, -1}}});
    const struct {
        const engine::Node* node;
        engine::Vec2 corner;
    } corners[]{
        {machine().m_BetTouchArea, {72, 10}},
        {machine().m_PayTableButton, {slot::kScreen.width / 2 - 75, 3}},
        {machine().m_AutoButton, {633, 8}},
        {machine().m_SpinButton, {762, 9}},
    };
    for (const auto& [node, corner] : corners) EXPECT_EQ(test::cornerOf(*node), corner);
    CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
    EXPECT_EQ(panel.m_Background->worldBoundingBox().center(), (engine::Vec2{763, 38}));
    const CVMText* betText = test::betTextOf(*machine().m_BetList);
    EXPECT_NE(betText, nullptr);
    if (betText) {
        EXPECT_EQ(betText->position().y - machine().m_BetList->Item(0)->contentSize().height / 2, -24);
    }

    machine().OnClickBet();
    screenshot("zozizoduduzuzuz-console");
    machine().OnClickBet();
    panel.setVisible(true);
    panel.SetFreeSpin(8);
    machine().m_AutoButton->setVisible(false);
    machine().m_SpinButton->setVisible(false);
    screenshot("zozizoduduzuzuz-free-spins");
}

}  // namespace
}  // namespace zozizoduduzuzuz
