#include <gmock/gmock.h>

#include <set>

#include "core/notification_center.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "slot/rules/jackpot_pays.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "titles/diduroro/bonus_in.h"
#include "titles/diduroro/machine.h"
#include "ui/popup_manager.h"

namespace diduroro {
namespace {

using testing::ElementsAre;

// With the cycle at 3, carts x4 and x10 show: 10 line bets become 52.
constexpr slot::Stops kTwoCarts{5, 6, 10, 25, 18};
// No line pays with these.
constexpr slot::Stops kThreeScatters{25, 5, 17, 11, 15};
constexpr slot::Stops kFourScatters{1, 16, 18, 10, 15};
// Three scatters and 5 line bets.
constexpr slot::Stops kWinningThreeScatters{0, 0, 17, 9, 15};

TEST(DiduRoroRules, CartsAndTheJackpotSymbolAreWild) {
    const std::tuple<slot::PayLine, Money, int> cases[]{
        {{CartX4, Jackpot, Jackpot, Miner, Miner}, 150, 4},
        {{Ace, CartX2, CartX4, Ace, King}, 6, 6},
        {{Jack, Jackpot, Cart, Scatter, Jack}, 1, 1},
        {{RailCart, RailCart, Scatter, Ace, Ace}, 1, 1},
        {{Jackpot, Jackpot, CartX10, Queen, Queen}, 20, 10},
        {{Jackpot, Jackpot, Cart, Jackpot, Jackpot}, 200, 1},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1},
    };
    for (const auto& [line, pay, multiplier] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, slot::JackpotPays{kPays});
        EXPECT_EQ(std::pair(run.pay, run.multiplier), std::pair(pay, multiplier))
            << testing::PrintToString(line);
    }
}

TEST(DiduRoroRules, TheCartCycleWrapsAndOneIsAPlainCart) {
    const auto strips = loadCarts(24);
    EXPECT_THAT(std::span(strips[2]).subspan(9, 3), ElementsAre(CartX2, CartX2, Cart));
}

TEST(DiduRoroRules, NoPairOfReelsGetsRailsTwiceAndTheBestComeLate) {
    RailPatterns patterns;
    std::vector<ReelPair> dealt;
    while (dealt.size() < 5) dealt.push_back(patterns.next([](int limit) { return limit - 1; }));
    EXPECT_EQ(dealt, (std::vector<ReelPair>{{0, 3}, {2, 3}, {0, 1}, {1, 2}, {3, 4}}));
}

// Past its 150 frames the train stands as soon as the third cart has come up past the top row's place.
TEST(DiduRoroRules, TheCartsStandOnceTheThirdHasRisenPastItsRow) {
    CartRun run;
    int frames = 1;
    while (!run.tick()) ++frames;
    EXPECT_EQ(frames, 168);
    EXPECT_THAT((std::array{run.height(0), run.height(1), run.height(2)}), ElementsAre(0, 1, 2));
}

using DiduRoro = test::Machine<CDiduRoro, title>;

// The rail's picture, in its holder, on which the carts ride.
const engine::Node& railPicture(const CDiduRoroRail& rail) {
    return *rail.children().front()->children().front();
}

TEST_F(DiduRoro, CartsMultiplyTheLinesThatCrossThem) {
    screenshot("diduroro-rest");
    forceStops(kTwoCarts);
    startSpin();
    machine().m_CartCycleStart = 3;
    waitUntil([&] { return machine().m_WinCounter->isVisible(); });
    EXPECT_EQ(machine().m_WinCounter->value(), 10 * machine().m_LineBet);
    wait(1.45f);
    screenshot("diduroro-multiplied");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, 52 * machine().m_LineBet);
    EXPECT_EQ(machine().m_WinCounter->scale(), 1);
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CDiduRoro()"));
}

// The score lights the winning symbols only: the counter and the won lines come with the payout result,
// 0.1 s later, or with multipliers to count as they are about to be counted, 0.3 s later.
TEST_F(DiduRoro, TheWinAndItsLinesShowWithThePayoutResultNotAtTheScore) {
    const auto lit = [&] {
        return std::ranges::any_of(machine().m_LineNumbers, [](const engine::Sprite* number) {
            return number && number->isVisible();
        });
    };
    const std::pair<int, int> kCases[]{{17, 6}, {3, 18}};  // the carts' cycle start: plain, x4 and x10
    for (const auto& [cycleStart, frames] : kCases) {
        SCOPED_TRACE(cycleStart);
        settle();
        forceStops(kTwoCarts);
        finished.clear();
        startSpin();
        machine().m_CartCycleStart = cycleStart;
        bool litBefore = false;
        playUntil([&] {
            if (machine().m_WinCounter->isVisible()) return true;
            litBefore |= lit();
            return false;
        });
        EXPECT_FALSE(litBefore);
        EXPECT_TRUE(lit());
        EXPECT_EQ(machine().m_WinCounter->value(), 10 * machine().m_LineBet);
        playOut();
        ASSERT_FALSE(finished.empty());
        const slot::SpinTimeline& at = finished[0].at;
        ASSERT_TRUE(at.shown && at.reels.back());
        EXPECT_EQ(*at.shown - *at.reels.back(), frames);
    }
    expectBooksAgree();
}

// A popup from the score holds neither back.
TEST_F(DiduRoro, TheWinComesWithThePayoutResultUnderAPopup) {
    for (const int cycleStart : {17, 3}) {
        std::vector<int> frames;
        for (const bool popup : {false, true}) {
            SCOPED_TRACE(testing::Message() << cycleStart << (popup ? " beneath a popup" : ""));
            settle();
            forceStops(kTwoCarts);
            const std::int64_t lastShow = machine().m_ShowStart;
            startSpin();
            machine().m_CartCycleStart = cycleStart;
            for (int frame = 0; machine().m_ShowStart == lastShow && frame < kFramesAtMost; ++frame) step();
            frames.push_back(framesUntil([&] { return machine().m_WinCounter->isVisible(); }, popup));
            playOut();
        }
        EXPECT_EQ(frames[0], cycleStart == 3 ? 18 : 6);
        EXPECT_EQ(frames[1], frames[0]);
    }
}

// A cart's badge swells over the carts and the rails but beneath the front frame, which covers what leaves
// the window.
TEST_F(DiduRoro, ACartsBadgeSwellsBeneathTheFrontFrame) {
    forceStops(kTwoCarts);
    startSpin();
    machine().m_CartCycleStart = 3;
    engine::Node& effects = *machine().m_CartEffectLayer;
    playUntil([&] { return effects.childCount() > 0; });
    const engine::Node& badge = *effects.children().front();
    const std::vector<slot::Cell> carts = machine().m_Window.find(CartX4);
    ASSERT_EQ(carts.size(), 1u);
    // It flies from where it stands on the cart.
    std::vector<engine::Vec2> flying, onCarts;
    for (const auto& child : effects.children())
        flying.push_back(effects.convertToWorldSpace(child->position()));
    for (const slot::Cell cell : machine().m_Window.find({CartX4, CartX10}))
        onCarts.push_back(machine().IconAt(cell)->convertToWorldSpace({77, 92}));
    EXPECT_THAT(flying, testing::UnorderedElementsAreArray(onCarts));
    EXPECT_TRUE(test::drawnOver(*machine().m_BgFront, badge));
    EXPECT_TRUE(test::drawnOver(badge, *machine().IconAt(carts[0])));
    EXPECT_TRUE(test::drawnOver(badge, *machine().m_Rails[carts[0].reel]));
    playOut();
}

// A popup that opens as the lines show holds up nothing of the show: the carts' multipliers count in and
// the win is in the balance at the same frame as without it.
TEST_F(DiduRoro, TheShowKeepsItsTimesUnderAPopup) {
    std::vector<int> frames;
    for (const bool popup : {false, true}) {
        forceStops(kTwoCarts);
        startSpin();
        machine().m_CartCycleStart = 3;
        framesUntil([&] { return machine().m_WinCounter->isVisible(); });
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        frames.push_back(framesUntil([&] { return isCredited(); }));
        EXPECT_EQ(machine().m_WinCounter->value(), 52 * machine().m_LineBet);
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    EXPECT_LT(frames[0], kFramesAtMost);
    EXPECT_EQ(frames[1], frames[0]);
    expectBooksAgree();
}

// A winning symbol plays at 0.08 s a frame: a new frame every fifth frame or so, never every sixth.
TEST_F(DiduRoro, WinningSymbolsPlayAtTwelveAndAHalfFramesASecond) {
    forceWindow({{_, _, _, _, _}, {Miner, Miner, Miner, Ace, King}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_WinCounter->isVisible() && machine().m_WinCounter->value() > 0; });
    const CSlotIcon* miner = machine().IconAt({0, 1});
    ASSERT_NE(miner, nullptr);
    ASSERT_TRUE(machine().IsHit({0, 1}));
    std::vector<int> changes;
    const engine::SpriteFrame* shown = miner->frame();
    for (int frame = 0; frame < 30; ++frame) {
        step();
        if (miner->frame() != shown) changes.push_back(frame);
        shown = miner->frame();
    }
    ASSERT_GE(changes.size(), 3u);
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_LE(changes[i] - changes[i - 1], 5) << i;
}

// A pooled symbol handed out for a winning cell plays; one that has to be made for it stays still.
TEST_F(DiduRoro, ASymbolMadeNewForAWinningCellStaysStill) {
    CSlotIcon* made = machine().GetIconObjectByID(Ace, true, true);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->m_IsAnimating);
    EXPECT_EQ(made->runningActionCount(), 0);
    machine().m_IconPool.releaseAll();
    CSlotIcon* pooled = machine().GetIconObjectByID(Ace, true);
    ASSERT_NE(pooled, nullptr);
    EXPECT_TRUE(pooled->m_IsAnimating);
    EXPECT_GT(pooled->runningActionCount(), 0);
}

// They play through once at 0.1 s a frame, and stand on their last frame until the bonus starts.
TEST_F(DiduRoro, TheScattersThatWinTheBonusPlayOnceAtATenthOfASecondAFrame) {
    forceStops(kThreeScatters);
    startSpin();
    waitUntil([&] { return machine().m_FreeSpinMode; });
    ASSERT_EQ(machine().m_HitList.size(), 3u);
    const CSlotIcon* scatter = machine().IconAt(machine().m_HitList[0]);
    ASSERT_NE(scatter, nullptr);
    const int frames = scatter->FrameCount();
    ASSERT_GT(frames, 2);
    std::vector<int> changes;
    const engine::SpriteFrame* shown = scatter->frame();
    for (int frame = 0; frame < 6 * frames + 30; ++frame) {
        step();
        if (scatter->frame() != shown) changes.push_back(frame);
        shown = scatter->frame();
    }
    EXPECT_EQ(std::ssize(changes), frames - 1);
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 6, 1) << i;
}

// The counter swells to 1.35 by 0.05 a frame, stays there 0.35 s and shrinks back by 0.15 a frame.
TEST_F(DiduRoro, TheCounterStaysSwollenAThirdOfASecondBeforeItShrinks) {
    forceStops(kTwoCarts);
    startSpin();
    machine().m_CartCycleStart = 3;
    const auto scale = [&] { return machine().m_WinCounter->scale(); };
    playUntil([&] { return scale() > 1; });
    const int toPeak = framesUntil([&] { return scale() >= 1.35f; });
    EXPECT_LE(toPeak, 7);
    // 21 frames, and the one in which the shrinking starts.
    EXPECT_EQ(framesUntil([&] { return scale() < 1.35f; }), 22);
    EXPECT_EQ(framesUntil([&] { return scale() == 1; }), 2);
    playOut();
}

// A short count ends while the counter is still swollen: the payout result shows the win at its plain size,
// and the counter swells no more.
TEST_F(DiduRoro, ThePayoutResultShowsTheWinAtTheCountersPlainSize) {
    forceStops(kTwoCarts);
    startSpin();
    machine().m_CartCycleStart = 0;  // a cart x2 on one line: 2 line bets more, counted in four steps
    playUntil([&] { return machine().m_WinCounter->scale() >= 1.35f; });
    const std::int64_t countStop = machine().m_LastStopTime;
    framesUntil([&] { return machine().m_LastStopTime != countStop; });
    ASSERT_GT(machine().m_MultiplierBonus, 0);
    EXPECT_EQ(machine().m_WinCounter->value(), machine().m_LastWin);
    EXPECT_EQ(machine().m_WinCounter->scale(), 1);
    for (int frame = 0; frame < 30; ++frame) {
        step(1);
        EXPECT_EQ(machine().m_WinCounter->scale(), 1) << frame;
    }
    playOut();
}

TEST_F(DiduRoro, EachFreeSpinWaitsForItsCartsAndPaysThemAsWilds) {
    forceStops(kFourScatters);
    startSpin();
    waitUntil([&] { return machine().m_BonusInSprite->childCount() == 2; });
    wait(0.4f);
    screenshot("diduroro-intro");
    std::set<std::vector<int>> pairs;
    int dimmed = 0;
    for (std::size_t stage = 1; stage <= 5; ++stage) {
        playUntil([&] { return machine().m_RailsRunning; });
        wait(3);
        if (stage == 1) screenshot("diduroro-rolling");
        waitUntil([&] { return !machine().m_RailsRunning; });
        EXPECT_EQ(machine().m_MovingReelCount, 5);
        waitUntil([&] { return traces.size() > stage; });
        std::vector<int> reels;
        for (int reel = 0; reel < 5; ++reel) {
            const CDiduRoroRail& rail = *machine().m_Rails[reel];
            if (!rail.isLaid()) continue;
            reels.push_back(reel);
            EXPECT_TRUE(
                std::ranges::equal(rail.m_CartIds, std::span(traces.back().window[reel]).first(kRows)));
        }
        EXPECT_EQ(reels.size(), 2);
        pairs.insert(reels);
        wait(0.5f);
        if (stage == 3) screenshot("diduroro-free-spin");
        // Beside a multiplied win the carts that took no part in it dim; with nothing multiplied none does.
        for (const int reel : reels) {
            for (int row = 0; row < kRows; ++row) {
                const bool lit = machine().IsHit({reel, row}) || machine().m_MultiplierBonus == 0;
                // The carts from the bottom row up.
                EXPECT_EQ(railPicture(*machine().m_Rails[reel]).children()[row]->opacity(), lit ? 255 : 80)
                    << stage << " " << reel << " " << row;
                dimmed += !lit;
            }
        }
    }
    EXPECT_GT(dimmed, 0);
    // The congratulations come with what the free spins won, from their first frame.
    playUntil([&] { return findNode("congratulations.png") != nullptr; });
    EXPECT_EQ(findNode("congratulations.png")->position(), (engine::Vec2{480, 280}));
    ASSERT_GT(machine().m_FreeSpinWin, 0);
    EXPECT_TRUE(showsAmount(machine().m_FreeSpinWin));
    playUntil([&] { return !machine().m_FreeSpinMode; });
    screenshot("diduroro-outro");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(pairs.size(), 5);
    EXPECT_EQ(traces.size(), 6);
    EXPECT_EQ(account().bet, machine().TotalBet());

    forceStops(kThreeScatters);
    spin();
    EXPECT_EQ(traces.size(), 6 + 4);
    EXPECT_EQ(machine().m_Window, slot::Strips(kShowcase).window({}, kRows));
}

// The intro's files stand centred a little over the middle of the screen; the spin count's panel grows from
// its lower left corner, with the count on it, as it moves up to the left.
TEST_F(DiduRoro, TheIntroAndItsSpinCountStandAtTheirPlaces) {
    forceStops(kFourScatters);
    startSpin();
    const CDiduRoroBonusIn& intro = *machine().m_BonusInSprite;
    waitUntil([&] { return intro.childCount() == 1; });
    EXPECT_EQ(intro.position(), (engine::Vec2{482, 43}));
    EXPECT_EQ(intro.children()[0]->position(), (engine::Vec2{-2, 236.7f}));
    EXPECT_EQ(intro.children()[0]->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    waitUntil([&] { return intro.childCount() == 2; });
    const engine::Ref<engine::Node> panel = intro.children()[1];
    EXPECT_EQ(panel->position(), (engine::Vec2{-97, 175}));
    EXPECT_EQ(panel->anchorPoint(), (engine::Vec2{}));
    EXPECT_FLOAT_EQ(panel->scale(), 0.2f);
    wait(0.2f);
    EXPECT_EQ(panel->position(), (engine::Vec2{-197, 195}));
    EXPECT_FLOAT_EQ(panel->scale(), 1);
    const engine::Node* count = findNode("bonus_in_freespins_05.png");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->parent(), panel.get());
    EXPECT_EQ(count->position(), (engine::Vec2{65, 77}));
    EXPECT_EQ(count->anchorPoint(), (engine::Vec2{}));
    playOut();
}

// The counter reads "FREE SPIN" with one spin left, and with none as the last one runs; a lone 1 stands 7
// further in than any other count.
TEST_F(DiduRoro, TheSpinCounterTakesTheSingularWithOneOrNoSpinLeft) {
    std::set<std::tuple<int, bool, float>> shown;
    forceStops(kThreeScatters);
    startSpin();
    std::optional<float> three;  // where the first count stands
    playUntil([&] {
        if (machine().m_FreeSpinMode) {
            const CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
            const std::string caption = panel.m_Caption->texture()->path();
            if (!three) three = panel.m_Number->position().x;
            shown.emplace(panel.m_FreeSpinCount, caption.ends_with("/text_freespin2.png"),
                          panel.m_Number->position().x - *three);
        }
        return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft == 0;
    });
    EXPECT_EQ(shown, (std::set<std::tuple<int, bool, float>>{
                         {3, false, 0}, {2, false, 0}, {1, true, 7}, {0, true, 0}}));
    playOut();
}

// The result goes on 0.6 s after a loss's stop, or 2.2 s after a free spin's win is shown (0.9 s before its
// credit); the bonus starts 0.1 s after that, each next stage's rails 0.5 s, and the end sound 0.1 s.
TEST_F(DiduRoro, TheBonusItsStagesAndItsEndFollowTheResultAtTheirOwnTimes) {
    constexpr int kFrames = engine::kFramesPerSecond;
    const auto resultEnds = [](const slot::SpinTrace& spin) {
        int stop = 0;
        for (const auto& rest : spin.at.reels) stop = std::max(stop, rest.value_or(0));
        if (spin.lineWin == 0) return stop + kFrames * 6 / 10;
        return *spin.at.credited - kFrames * 9 / 10 + kFrames * 22 / 10;
    };
    forceStops(kThreeScatters);
    startSpin();
    const int bonusAt = framesUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    ASSERT_EQ(finished.size(), 4);
    // The timeline counts from the charge's frame, which startSpin() has played.
    EXPECT_EQ(bonusAt + 1, resultEnds(finished[0]) + kFrames / 10);
    int checked = 0;
    for (std::size_t spin = 1; spin < finished.size(); ++spin) {
        const slot::SpinTrace& free = finished[spin];
        const bool popup = std::ranges::any_of(
            free.at.sounds, [](const auto& sound) { return sound.second.ends_with("win_popup.mp3"); });
        if (popup || featureCount("jackpot") > 0) continue;
        const bool last = spin + 1 == finished.size();
        const std::vector<int> next = soundFrames(free, last ? "end_freespin.mp3" : "appearRail.mp3");
        ASSERT_EQ(next.size(), 1u) << spin;
        EXPECT_EQ(next[0], resultEnds(free) + (last ? kFrames / 10 : kFrames / 2)) << spin;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The reels come back as the intro's notice arrives, a frame after it is posted, and the first rails 0.7 s
// later, that frame counted as the first.
TEST_F(DiduRoro, TheReelsComeBackOnTheIntrosNotice) {
    forceStops(kThreeScatters);
    startSpin();
    waitUntil([&] { return machine().m_BgFront->texture()->path().ends_with("bg_front_bonus.png"); });
    ASSERT_FALSE(machine().m_IconLayer->isVisible());
    core::post(CDiduRoroBonusIn::kDoneNotice);
    const int shown = framesUntil([&] { return machine().m_IconLayer->isVisible(); });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(machine().m_BonusInSprite->isPlaying());
    EXPECT_EQ(shown + framesUntil([&] { return machine().m_RailsRunning; }), 0.7 * engine::kFramesPerSecond);
    playOut();
}

// A popup over the bonus holds none of its steps: from the trigger's stop to the first rails, and from the
// last free spin's stop to the normal look, it takes as long beneath one as without.
TEST_F(DiduRoro, TheBonusKeepsItsTimesUnderAPopup) {
    std::vector<std::array<int, 2>> times;
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        leave();
        enter(title());
        forceStops(kThreeScatters);
        startSpin();
        playUntil([&] { return machine().m_StepsLeft == 0; });
        std::array<int, 2> at{};
        at[0] = framesUntil([&] { return machine().m_RailsRunning; }, popup);
        playUntil([&] {
            return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft == 0;
        });
        at[1] = framesUntil([&] { return !machine().m_FreeSpinMode; }, popup);
        EXPECT_LT(at[0], kFramesAtMost);
        EXPECT_LT(at[1], kFramesAtMost);
        times.push_back(at);
        playOut();
    }
    EXPECT_EQ(times[0], times[1]);
}

// Between two free spins the window stands empty while the next rails are laid, until the spin draws its
// reels.
TEST_F(DiduRoro, TheWindowStandsEmptyBetweenTwoFreeSpins) {
    int rails = 0;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { rails += path.ends_with("/appearRail.mp3"); });
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return rails == 2; });
    engine::Audio::instance().setListener({});
    const auto shownSymbols = [&] {
        int shown = 0;
        for (int reel = 0; reel < machine().m_ReelCount; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                shown += icon && icon->isVisibleInTree();
            }
        }
        return shown;
    };
    EXPECT_EQ(shownSymbols(), 0);
    wait(0.5f);
    screenshot("diduroro-next-rails");
    playUntil([&] { return machine().m_MovingReelCount > 0; });
    step();
    EXPECT_GT(shownSymbols(), 0);
    playOut();
}

// As the end sound plays the counter goes and the symbols stand still; the last spin's lines stay until the
// normal look is back, 0.7 s later.
TEST_F(DiduRoro, TheLastFreeSpinsLinesStayUntilTheNormalLookIsBack) {
    bool ended = false;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { ended |= path.ends_with("/end_freespin.mp3"); });
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return ended; });
    engine::Audio::instance().setListener({});
    EXPECT_FALSE(machine().m_WinCounter->isVisible());
    const int drawn = machine().m_WinLineDrawer->visibleCount();
    ASSERT_GT(drawn, 0) << "the last free spin is to win";
    wait(0.6f);
    screenshot("diduroro-bonus-end");
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), drawn);
    wait(0.2f);
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    playOut();
}

// From the frame of the end sound: the congratulations 0.1 s later, the normal look 0.7 s, and the base
// game's music 6.5 s, as the congratulations have stood 4 s, faded in 0.9 s and left 1.5 s more.
TEST_F(DiduRoro, TheBonusEndsOnItsOwnTimes) {
    int frame = 0;
    std::optional<int> ended, music;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("/end_freespin.mp3")) ended = frame;
        if (ended && path.ends_with("/bg.mp3")) music = frame;
    });
    forceStops(kThreeScatters);
    startSpin();
    std::optional<int> banner, normal;
    for (; !music && frame < 20 * kFramesAtMost; ++frame) {
        step();
        if (!ended) continue;
        if (!banner && findNode("congratulations.png")) banner = frame;
        if (!normal && !machine().m_FreeSpinMode) normal = frame;
    }
    engine::Audio::instance().setListener({});
    ASSERT_TRUE(ended && banner && normal && music);
    EXPECT_EQ(*banner - *ended, 6);
    EXPECT_EQ(*normal - *ended, 42);
    EXPECT_EQ(*music - *ended, 390);
    playOut();
}

TEST_F(DiduRoro, AutoPlayGoesOnAfterTheFreeSpins) {
    forceStops(kThreeScatters);
    tap(machine().m_AutoButton);
    playUntil([this] { return machine().m_SpinsPaidFor == 2; });
    EXPECT_EQ(traces.size(), 4);
}

TEST_F(DiduRoro, TheSpinThatWinsTheBonusIsPaidBeforeIt) {
    forceStops(kWinningThreeScatters);
    startSpin();
    expectPaidBeforeFreeSpins();
    EXPECT_EQ(traces[0].lineWin, 5 * machine().m_LineBet);
}

TEST_F(DiduRoro, FiveJackpotSymbolsWinTheJackpot) {
    forceStops({});
    const Money paid = spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_GT(paid, traces.back().lineWin);
}

// The jackpot's popup, 0.7 s after the payout result, credits the jackpot; the line win beside it reaches the
// balance 0.9 s after the payout result, beneath the popup.
TEST_F(DiduRoro, AJackpotsLineWinIsCreditedBeneathItsPopup) {
    forceStops({});
    startSpin();
    const auto popupOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); };
    playUntil([&] { return machine().m_WinCounter->isVisible(); });
    const Money before = user().m_Coin;
    const Money lineWin = machine().m_LastWin;
    ASSERT_GT(lineWin, 0);
    EXPECT_EQ(framesUntil(popupOpen), 42);
    const Money jackpot = user().m_Coin - before;
    EXPECT_GT(jackpot, 0);
    EXPECT_EQ(framesUntil([&] { return user().m_Coin != before + jackpot; }), 12);
    EXPECT_EQ(user().m_Coin, before + jackpot + lineWin);
    EXPECT_TRUE(popupOpen());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// The result goes on 2.5 s after the payout result, or, with the big win's popup still open then, at the
// first whole second after that at which it has closed.
TEST_F(DiduRoro, AfterABigWinTheResultGoesOnAtAWholeSecondAfterThePopup) {
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins wins =
                slot::evaluateLines(window, slot::kLines25, kLineRules, slot::JackpotPays{kPays});
            // Twelve total bets at least, with no jackpot.
            return wins.total() >= 12 * 25 && window.count({Scatter, RailCart}) == 0 &&
                   window.count(Jackpot) < 3;
        },
        kRows);
    startSpin();
    // Frame by frame, the popup left to close by itself.
    const auto popupOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    ASSERT_LT(framesUntil(popupOpen), kFramesAtMost);
    const int open = framesUntil([&] { return !popupOpen(); });
    const int after = framesUntil([&] { return !machine().IsBusy(); });
    EXPECT_LE(after, engine::kFramesPerSecond);
    // From the payout result, 0.7 s before the popup opened.
    const int sincePayout = 42 + open + after;
    EXPECT_LE((sincePayout - 150 + 1) % engine::kFramesPerSecond, 2) << sincePayout;
    playOut();
    expectBooksAgree();
}

// Opened by the test, into a granted event that auto-plays its spins.
class DiduRoroEvent : public test::MachineStage, protected test::EventPorts {};

// The machine waits two seconds before the first automatic spin it opens to, and half a second after each
// spin from then on.
TEST_F(DiduRoroEvent, TheFirstAutomaticSpinWaitsTwoSecondsAndTheNextHalfASecond) {
    grant(server(), 49, 1'000, 3);
    open(title());
    const auto& machine = dynamic_cast<const CDiduRoro&>(room());
    const auto framesUntilSpin = [&] {
        int frames = 0;
        for (; machine.m_SpinState != slot::SpinState::Spinning && frames < 600; ++frames) step();
        return frames;
    };
    EXPECT_NEAR(framesUntilSpin(), 2 * engine::kFramesPerSecond, 2);
    while (traces.empty()) step();
    EXPECT_LT(framesUntilSpin(), engine::kFramesPerSecond / 2);
}

// A rail is laid over 0.9 s and its train comes on the first frame after that: its carts show ten frames into
// the run, which ends once the third cart has risen past its row, with the last two gone, and the reels may
// stop the frame after.
TEST_F(DiduRoro, ATrainRunsOnTheFirstFrameAfterItsRailIsLaid) {
    const auto& director = engine::Director::instance();
    std::uint64_t laid = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (laid == 0 && path.ends_with("/appearRail.mp3")) laid = director.frameCount();
    });
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return laid > 0; });
    engine::Audio::instance().setListener({});
    const auto rail0 = std::ranges::find_if(machine().m_Rails, &CDiduRoroRail::isLaid);
    ASSERT_NE(rail0, machine().m_Rails.end());
    const engine::Node& picture = railPicture(**rail0);
    ASSERT_LT(framesUntil([&] { return picture.childCount() > 0; }), kFramesAtMost);
    EXPECT_EQ(director.frameCount() - laid, 55u);
    const auto cartsShown = [&] {
        return std::ranges::count_if(picture.children(),
                                     [](const auto& child) { return child->isVisible(); });
    };
    EXPECT_EQ(cartsShown(), 0);
    EXPECT_EQ(framesUntil([&] { return cartsShown() > 0; }), 10);
    EXPECT_EQ(framesUntil([&] { return !machine().m_RailsRunning; }), 168 - 10);
    // The two carts that only passed by are gone; three stand on the rows.
    EXPECT_EQ(cartsShown(), kRows);
    playOut();
}

// Each rail is a sprite a little left of and below its reel; its picture stands in an empty sprite of its
// own, stretched a little taller than the window.
TEST_F(DiduRoro, TheRailsStandJustOffTheirReels) {
    const auto& rails = machine().m_Rails;
    ASSERT_EQ(rails.size(), 5u);
    EXPECT_EQ(rails[0]->position(), (engine::Vec2{-3, -5}));
    const float step = rails[1]->position().x - rails[0]->position().x;
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_EQ(rails[reel]->position(), (engine::Vec2{reel * step - 3, -5})) << reel;
        const engine::Node* rail = rails[reel];
        EXPECT_NE(dynamic_cast<const engine::Sprite*>(rail), nullptr) << reel;
        const auto* holder = dynamic_cast<const engine::Sprite*>(rail->children().front().get());
        ASSERT_NE(holder, nullptr) << reel;
        ASSERT_EQ(holder->childCount(), 1) << reel;
        EXPECT_NE(dynamic_cast<const CSlotIcon*>(holder->children().front().get()), nullptr) << reel;
        EXPECT_FLOAT_EQ(holder->children().front()->scaleY(), 1.025f) << reel;
    }
    const engine::Node* intro = machine().m_BonusInSprite;
    EXPECT_NE(dynamic_cast<const engine::Sprite*>(intro), nullptr);
}

// A rail cart's badge swells over the rail's x and the cart's own height on the rail, without the rail's
// 5 points below its reel.
TEST_F(DiduRoro, ARailCartsBadgeSwellsAtTheRailsXAndItsOwnHeight) {
    CDiduRoroRail& rail = *machine().m_Rails[1];
    engine::Node& effects = *machine().m_CartEffectLayer;
    rail.PlayRail({RailCart, CartX4, RailCart});
    // The train stands once the carts that only pass by are hidden again.
    const engine::Node& picture = railPicture(rail);
    framesUntil([&] {
        return picture.childCount() == 5 && picture.children()[0]->isVisible() &&
               !picture.children()[3]->isVisible();
    });
    rail.PlayHit(1, true);
    EXPECT_EQ(framesUntil([&] { return effects.childCount() > 0; }), 0.75 * engine::kFramesPerSecond);
    const float pitch = machine().m_Layout.pitch().y;
    EXPECT_EQ(effects.children().front()->position(), (engine::Vec2{rail.position().x + 77, pitch + 92}));
}

// The carts ride on the rail's picture, stretched with it: they stand a little further apart than the rows.
TEST_F(DiduRoro, TheCartsRideOnTheRailsStretchedPicture) {
    CDiduRoroRail& rail = *machine().m_Rails[2];
    rail.PlayRail({RailCart, CartX2, CartX4});
    const engine::Node& picture = railPicture(rail);
    ASSERT_LT(framesUntil([&] {
                  return picture.childCount() == 5 && picture.children()[0]->isVisible() &&
                         !picture.children()[3]->isVisible();
              }),
              kFramesAtMost);
    const float pitch = machine().m_Layout.pitch().y;
    const engine::Vec2 foot = rail.convertToWorldSpace({});
    for (int row = 0; row < kRows; ++row) {
        const engine::Node& cart = *picture.children()[row];
        EXPECT_EQ(cart.position().y, row * pitch) << row;
        EXPECT_FLOAT_EQ(cart.convertToWorldSpace({}).y - foot.y, 1.025f * row * pitch) << row;
    }
    rail.RunStop();
    EXPECT_EQ(picture.childCount(), 0);
}

// The reels fill a window of 782 by 462, cells of 154 by 154 three apart, standing on the console (2 points
// over (93, 88), where its top edge would cover their foot), and a won line runs through its row on each
// reel, from 84 to 877 across, on the cabinet just over the frame, its number in a column left or right of
// the window.
TEST_F(DiduRoro, TheReelsAndTheWonLinesStandAtTheirPoints) {
    const slot::Layout& layout = machine().m_Layout;
    EXPECT_EQ(layout.window, (engine::Rect{93, 90, 782, 462}));
    EXPECT_EQ(layout.cell, (engine::Size{154, 154}));
    EXPECT_EQ(layout.gap, (engine::Vec2{3, 0}));
    constexpr auto kPoints = slot::pointedPaths(slot::kLines25, {84, 165, 325, 485, 645, 805, 877},
                                                std::array<float, 3>{165, 320, 475});
    const CDrawWinLine& drawer = *machine().m_WinLineDrawer;
    for (int line = 0; line < 25; ++line) EXPECT_EQ(drawer.path(line), kPoints[line]) << "line " << line + 1;
    EXPECT_EQ(drawer.zOrder(), slot::kReelsDepth);
    // The numbers stand in two columns, the first thirteen's from 49 across, the others' from 870.
    ASSERT_EQ(machine().m_LineNumbers.size(), 25u);
    for (int line = 0; line < 25; ++line)
        EXPECT_FLOAT_EQ(machine().m_LineNumbers[line]->worldBoundingBox().x, line < 13 ? 49 : 870)
            << line + 1;
    machine().m_WinLines = {0, 3, 13};
    machine().showWinBettingLine();
    screenshot("diduroro-won-lines");
}

// The console's controls stand at their own points: the bet touch area by its lower left corner, the bet
// and jackpot texts, the pay table's button a point right of the screen's middle on the console's foot, the
// auto and spin buttons by their left edges, the free spins' panel and caption, the win counter's digits on
// 100, 23 right of the screen's middle, and the bet list's first entry with its figures 33 below their
// entries' middles. The front frame stands a point below the cabinet's back.
TEST_F(DiduRoro, TheConsolesControlsStandAtTheirPoints) {
    const CDiduRoro& slot = machine();
    const CSlotFreeSpin& panel = *slot.m_FreeSpinPanel;
    const engine::Vec2 back = test::cornerOf(*slot.m_BgBack);
    test::expectPlaced({
        {"front frame", test::cornerOf(*slot.m_BgFront), back + engine::Vec2{0, -1}},
        {"bet touch area", test::cornerOf(*slot.m_BetTouchArea), {39, 3}},
        {"line bet", slot.m_LineBetText->position(), {113, 25}},
        {"total bet", slot.m_TotalBetText->position(), {250, 25}},
        {"jackpot", slot.m_JackpotText->position(), {480, 58}},
        {"pay table", test::cornerOf(*slot.m_PayTableButton), {406, 0}},
        {"auto", {slot.m_AutoButton->worldBoundingBox().x, 0}, {633, 0}},
        {"spin", {slot.m_SpinButton->worldBoundingBox().x, 0}, {768, 0}},
        {"free spins", panel.position(), {784, 39}},
        {"free spins' caption", panel.m_Caption->position(), {193, 37}},
        {"bet list", slot.m_BetList->position(), {169, 200}},
    });
    const CSlotBetList& list = *slot.m_BetList;
    for (int entry = 0; entry < slot::kBetChoices; ++entry) {
        const engine::Node& item = *list.Item(entry);
        EXPECT_FLOAT_EQ(item.position().x - list.Item(0)->position().x,
                        entry * (item.contentSize().width + 19))
            << entry;
        for (const auto& part : item.children()) {
            if (dynamic_cast<const CVMText*>(part.get())) {
                EXPECT_EQ(part->position(), item.contentSize().center() - (engine::Vec2{0, 33})) << entry;
            }
        }
    }
    slot.m_WinCounter->MakeMoneySprite(123'450);
    const engine::Rect digits = CWinPlate::digitsOf(*slot.m_WinCounter);
    test::expectPlaced({{"win counter", {digits.center().x, digits.y}, {slot::kScreen.width / 2 + 23, 100}}},
                       1);
    machine().ShowBetList(true);
    screenshot("diduroro-bet-list");
}

TEST_F(DiduRoro, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(pages[0].size(), 8);
    EXPECT_EQ(pages[2].size(), 27);
}

// The intro reads its files at twice the resolution: one that does not fix its own scale has its parts'
// places doubled.
TEST_F(DiduRoro, TheIntroReadsItsFileAtTwiceTheResolution) {
    ASSERT_TRUE(engine::writeFileAtomically(machine().m_Folder + "/bonus/bonus_in.ccbi",
                                            R"({"timelines": [{"name": "Default Timeline", "duration": 1}],
                                                "root": {"children": [{"tag": 5, "position": [10, 20]}]}})"));
    engine::Animation::purgeCache();
    const engine::Ref<CDiduRoroBonusIn> intro = CDiduRoroBonusIn::create(machine().m_Folder + "/bonus/");
    intro->play(5);
    ASSERT_EQ(intro->children().size(), 1u);
    const engine::Node* part = intro->children().front()->childByTag(5);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->position(), (engine::Vec2{20, 40}));
}

// A press of AUTO between the spin that wins the free spins and their start is not taken: auto-play is off
// after them, as the winning spin found it.
TEST_F(DiduRoro, APressOfAutoBeforeTheFreeSpinsIsNotKeptAfterThem) {
    forceStops(kThreeScatters);
    startSpin();
    EXPECT_FALSE(autoPlayOnAfterFreeSpinsPressedBefore());
    playOut();
}

}  // namespace
}  // namespace diduroro
