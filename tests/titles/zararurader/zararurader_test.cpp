#include <gmock/gmock.h>

#include "engine/animation.h"
#include "engine/files.h"
#include "engine/sprite_frame.h"
#include "hud/game_top.h"
#include "slot/rules/wheel.h"
#include "slot/win_plate.h"
#include "tests/support/machine/machine.h"
#include "tests/support/sampled_windows.h"
#include "titles/zararurader/machine.h"
#include "ui/popup_manager.h"

namespace zararurader {
namespace {

// Each also has winning lines.
constexpr slot::Stops kThreeScatters{10, 4, 15, 2, 8};
constexpr slot::Stops kFiveScatters{10, 4, 15, 10, 5};

TEST(ZararUraDerRules, PaysTheBetterReadingTimesTheSumOfItsWilds) {
    const std::pair<slot::PayLine, slot::Run> cases[]{
        {{Shark, Wild, Shark, Low1, Wild}, {Shark, 3, 1, 8}},
        {{Wild, Wild, Scatter, Wild, Wild}, {Wild, 2, 1, 0}},
        {{Wild, Wild, Jackpot, Jackpot, Shark}, {Wild, 4, 1, 48}},
        {{Wild, Jackpot, Jackpot, Jackpot, Jackpot}, {Wild, 5, 1, 160}},
        {{Wild, Wild, Jackpot, Shark, Shark}, {Jackpot, 3, 1, 16}},
        {{Jackpot, Jackpot, Wild, Jackpot, Jackpot}, {Jackpot, 5, 1, 160}},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, {Jackpot, 5, 1, 0}},
        {{Low1, Jackpot, Low1, Low1, Low1}, {Low1, 1, 1, 0}},
        {{Wild3, Turtle, Wild2, Turtle, Low1}, {Turtle, 4, 5, 18}},
        {{Wild2, Wild2, Wild2, Low4, Wild2}, {Wild, 3, 6, 16}},
    };
    for (const auto& [line, run] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, slot::JackpotPays{kPays}), run)
            << testing::PrintToString(line);
}

TEST(ZararUraDerRules, TheInnerRingFavoursSmallMultipliers) {
    core::Random random(1);
    std::map<int, int> drawn;
    for (int i = 0; i < 240'000; ++i) ++drawn[kInnerRing[drawInnerSegment(random)]];
    for (const auto& [multiplier, in240] : std::map<int, int>{{2, 115}, {3, 95}, {4, 20}, {5, 10}})
        EXPECT_NEAR(drawn[multiplier], in240 * 1000, 1000) << multiplier;
}

// The totals were worked out apart from this code, from the rules as the pay table states them.
TEST(ZararUraDerRules, WindowsAcrossTheStripsPayTheWorkedOutTotals) {
    const std::pair<StripSet, test::LineTotals> cases[]{{kNormalStrips, {51'049, 51'049}},
                                                        {withMultiplier(kBonusStrips, 3), {85'361, 421'695}}};
    for (const auto& [strips, totals] : cases) {
        EXPECT_EQ(test::paySampledWindows(slot::Strips(strips), kRows, 4'000, slot::kLines40, kLineRules,
                                          slot::JackpotPays{kPays}),
                  totals);
    }
}

using ZararUraDer = test::Machine<CZararUraDer, title>;

TEST_F(ZararUraDer, ThreeScattersPayTheLinesFiveTimesAndTurnNoWheel) {
    screenshot("zararurader-rest");
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return featureCount("all_wins") == 1; });
    wait(1.5f);
    screenshot("zararurader-all-wins");
    // The win stands clear of the scatters that it is multiplied for.
    const engine::Rect digits = CWinPlate::digitsOf(*machine().m_WinCounter);
    const slot::Layout& layout = machine().m_Layout;
    for (const slot::Cell cell : machine().m_Window.find(Scatter)) {
        const engine::Vec2 centre = layout.cellCentre(cell);
        const engine::Size picture{layout.cell.width * 0.75f, layout.cell.height * 0.75f};
        EXPECT_FALSE(digits.intersects(
            {centre.x - picture.width / 2, centre.y - picture.height / 2, picture.width, picture.height}))
            << "reel " << cell.reel << ", row " << cell.row;
    }
    playOut();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_GT(traces[0].lineWin, 0);
    EXPECT_EQ(account().won, 5 * traces[0].lineWin);
    EXPECT_EQ(machine().m_WinCounter->value(), account().won);
    expectBooksAgree();
}

// The all-wins stamps lie among the symbols: over the scatters that they mark, beneath the frame and the
// lines.
TEST_F(ZararUraDer, TheAllWinsStampsLieOverTheSymbolsAndBeneathTheFrame) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return featureCount("all_wins") == 1; });
    wait(1.3f);
    const CZararUraDer& game = machine();
    ASSERT_EQ(game.m_WinSpriteLayer->children().size(), 3u);
    ASSERT_EQ(game.m_WinSpriteLayer->parent(), game.m_ReelClip);
    EXPECT_EQ(game.m_WinSpriteLayer->zOrder(), 3);
    EXPECT_GT(game.m_WinSpriteLayer->zOrder(), game.m_IconLayer->zOrder());
    EXPECT_EQ(game.m_IconLayer->parent(), game.m_ReelClip);
    EXPECT_EQ(game.m_ReelClip->parent(), game.m_BgBack);
    EXPECT_LT(game.m_BgBack->zOrder(), game.m_BgFront->zOrder());
    EXPECT_LT(game.m_BgBack->zOrder(), slot::kLineNumberDepth);
    playOut();
}

// A scatter just above the window peeps into it while the reels spin, after its own reel has stopped too, and
// is hidden once they all stand.
TEST_F(ZararUraDer, AScatterAboveTheWindowShowsOnlyWhileTheReelsSpin) {
    forceStops({2, 4, 15, 2, 8});  // the first reel's scatter at position 6, the row above the window
    startSpin();
    const auto scatterAbove = [&]() -> const CSlotIcon* {
        const engine::Vec2 cell = machine().m_Layout.cellInWindow({0, kRows});
        for (const auto& child : machine().m_IconLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->m_Id == Scatter && (icon->boundingBox().center() - cell).length() < 1)
                return icon;
        }
        return nullptr;
    };
    framesUntil([&] { return !machine().IsReelRunning(2); });  // the first reel has had its bounce
    ASSERT_TRUE(machine().IsReelRunning(kReels - 1));
    ASSERT_TRUE(scatterAbove());
    EXPECT_TRUE(scatterAbove()->isVisible());
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    wait(0.1f);
    EXPECT_TRUE(!scatterAbove() || !scatterAbove()->isVisible());
    playOut();
}

// The payout effect plays centred 23 points right of the screen's middle at a height of 150, on the cabinet
// over the symbols, from the stamps' show for 1.12 s.
TEST_F(ZararUraDer, ThePayoutEffectPlaysCentredRightOfTheMiddle) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return featureCount("all_wins") == 1; });
    const auto effect = [&] { return machine().m_MachineLayer->childByTag(7); };
    EXPECT_NEAR(framesUntil([&] { return effect() != nullptr; }), 72, 1);
    ASSERT_TRUE(effect());
    const engine::Rect box = effect()->boundingBox();
    EXPECT_NEAR(box.center().x, slot::kScreen.width / 2 + 23, 0.5);
    EXPECT_NEAR(box.center().y, 150, 0.5);
    EXPECT_EQ(effect()->zOrder(), 7);
    EXPECT_NEAR(framesUntil([&] { return effect() == nullptr; }), 67, 1);
    playOut();
}

// The ladder is lit from the reels' stops, not from their sounds.
TEST_F(ZararUraDer, TheLadderClimbsWithEveryScatterEvenWithTheSoundOff) {
    constexpr int kPicturesPerRung = 4;  // a mark and a rung on either side
    core::sound().SetInstanceSoundVolume(false);
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    EXPECT_EQ(std::ssize(machine().m_LadderLayer->children()), 3 * kPicturesPerRung);
    playOut();
    EXPECT_EQ(account().won, 5 * traces[0].lineWin);
}

// From the reels' rest the balance shows a small win half a second later, and auto-play waits 2 s from the
// stop.
TEST_F(ZararUraDer, ASmallWinIsCreditedAfterHalfASecondAndAutoPlayWaitsTwo) {
    constexpr slot::Stops kSmallWin{11, 5, 10, 2, 8};
    forceStops(kSmallWin);
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    EXPECT_NEAR(framesUntil([&] { return isCredited(); }), 30, 2);
    ASSERT_GT(traces.at(0).lineWin, 0);
    EXPECT_EQ(machine().m_AutoDelay, 2000);
    playOut();
    // Each line that pays is logged, numbered from 1, with what it pays in chips.
    const slot::LineWins wins =
        slot::evaluateLines(traces[0].window, slot::kLines40, kLineRules, slot::JackpotPays{kPays});
    ASSERT_GT(wins.size(), 0);
    ASSERT_GT(traces[0].lineBet, 1);
    for (const slot::LineWin& win : wins) {
        EXPECT_THAT(log(), testing::HasSubstr(engine::format(
                               "betline : %d, icon : %d, hitcount : %d, lineaward : %lld", win.line + 1,
                               win.symbol, win.count, static_cast<long long>(win.pay * traces[0].lineBet))));
    }
}

TEST_F(ZararUraDer, ASpinBeforeTheDelayedCreditKeepsTheWin) {
    constexpr slot::Stops kSmallWin{11, 5, 10, 2, 8};
    forceStops(kSmallWin);
    startSpin();
    playUntil([&] { return !traces.empty() && !machine().IsBusy(); });
    ASSERT_GT(traces[0].lineWin, 0);
    forceStops(kSmallWin);
    tap(machine().SpinButton());
    playUntil([&] { return traces.size() == 2; });
    playOut();
    EXPECT_EQ(account().won, 2 * traces[0].lineWin);
    expectBooksAgree();
}

TEST_F(ZararUraDer, FiveScattersPayTwentyTimesAndTheWheelGivesWhatItShows) {
    using Wheel = CZararUraDerBonusWheel;
    forceStops(kFiveScatters);
    forceStops({5, 7, 6, 12, 10});  // a row of wilds
    startSpin();
    playUntil([&] { return machine().m_Wheel && machine().m_Wheel->isVisible(); });
    EXPECT_EQ(account().won, 20 * traces[0].lineWin);
    wait(Wheel::kInnerStops + 1.5f);
    screenshot("zararurader-wheel");
    const slot::Wheel ring{kSegments};
    const int freeSpins = kOuterRing[ring.segmentAt(machine().m_Wheel->part(Wheel::kOuter)->rotation())];
    const int multiplier = kInnerRing[ring.segmentAt(-machine().m_Wheel->part(Wheel::kInner)->rotation())];
    playUntil([&] { return traces.size() == 2; });
    wait(1.5f);
    screenshot("zararurader-free-spin");
    // The closing card shows what the free spins paid.
    playUntil([&] { return findNode("congratulations.png") != nullptr; });
    EXPECT_EQ(findNode("congratulations.png")->zOrder(), 7);  // on the cabinet, over the payout effect
    EXPECT_EQ(findNode("congratulations.png")->parent(), machine().m_MachineLayer);
    const Money series = account().won - 20 * traces[0].lineWin;
    ASSERT_GT(series, 0);
    wait(1);
    EXPECT_TRUE(showsAmount(series));
    screenshot("zararurader-outro");
    playOut();

    ASSERT_EQ(std::ssize(traces), 1 + freeSpins);
    EXPECT_EQ(traces[1].window.count(Wild + multiplier), 5);
    // Two seconds after the inner ring stops, each reel's wild takes the multiplier with its own sound.
    const slot::SpinTimeline& entry = finished.at(0).at;
    ASSERT_EQ(soundFrames(entry, "wheel1.mp3").size(), 1);
    EXPECT_THAT(soundFrames(entry, "showMulti.mp3"),
                testing::AllOf(testing::SizeIs(5), testing::Each(soundFrames(entry, "wheel1.mp3")[0] + 120)));
    Money won = 20 * traces[0].lineWin;
    for (const slot::SpinTrace& spin : std::span(traces).subspan(1))
        won += slot::evaluateLines(spin.window, slot::kLines40, kLineRules, kPays).total() * spin.lineBet;
    EXPECT_EQ(account().won, won);
    expectBooksAgree();
    // Back in the base game, the multiplying wilds' and the count's effect sheets are let go of.
    for (const std::string sheet :
         {"icon_zararurader_wildx2", "icon_zararurader_wildx3", "icon_zararurader_wildx4",
          "icon_zararurader_wildx5", "zararurader_payout_eff"})
        EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSheet(machine().Path(sheet + ".plist")))
            << sheet;

    forceStops(kThreeScatters);
    const Money afterwards = spin();
    EXPECT_EQ(afterwards, 5 * traces.back().lineWin) << "the wilds are plain again";

    const std::string logged = log();
    const auto at = [&](const std::string& line) { return logged.find("\n" + line + "\n"); };
    const std::size_t turn = at("spin");
    ASSERT_NE(turn, std::string::npos);
    EXPECT_LT(at("start bigwheel"), turn);
    const std::size_t indices = logged.find("\nspinCountIndex : ", turn);
    EXPECT_EQ(indices, turn + std::string_view("\nspin").size());
    EXPECT_LT(indices, at("end bigwheel"));
    EXPECT_NE(at("end bigwheel"), std::string::npos);
}

// A free spin's win that its wilds multiply counts up 1.12 s after the score and reaches the balance 2.5 s
// after it; auto-play waits 4 s from the stop.
TEST_F(ZararUraDer, AFreeSpinsMultipliedWinReachesTheBalanceAfterItsCount) {
    forceStops(kFiveScatters);
    forceWhere(
        [](const slot::Window& w) {
            const slot::LineWins wins =
                slot::evaluateLines(w, slot::kLines40, kLineRules, slot::JackpotPays{kPays});
            return wins.pay() > 0 && wins.extra() > 0 && wins.total() < 12 * 40;
        },
        kRows);
    startSpin();
    playUntil([&] { return finished.size() >= 2; });
    const slot::SpinTimeline& at = finished[1].at;
    ASSERT_EQ(finished[1].mode, "free_spins");
    ASSERT_TRUE(at.shown && at.credited && at.free);
    EXPECT_EQ(*at.shown, **std::ranges::max_element(at.reels));
    EXPECT_NEAR(*at.credited - *at.shown, 150, 1);
    EXPECT_NEAR(*at.free - *at.shown, 240, 2);
    playOut();
    expectBooksAgree();
}

// The wheel is made, hidden, as its bonus starts a second after it falls due: its rim light blinks from then
// on, and the intro, 1.78 s later at the wheel's depth, stands over it until it shows 1.6 s after that.
TEST_F(ZararUraDer, TheWheelWaitsHiddenBeneathItsIntro) {
    using Wheel = CZararUraDerBonusWheel;
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Scatter) == 4 &&
                   slot::evaluateLines(w, slot::kLines40, kLineRules, kPays).pay() == 0;
        },
        kRows);
    startSpin();
    ASSERT_LT(framesUntil([&] { return log().find("start bigwheel") != std::string::npos; }), 600);
    EXPECT_EQ(framesUntil([&] { return machine().m_Wheel != nullptr; }), 60);
    const Wheel& wheel = *machine().m_Wheel;
    const engine::Node& rim = *wheel.part(Wheel::kRimLight);
    int blinks = 0;
    bool lit = rim.isVisible();
    EXPECT_EQ(framesUntil([&] {
                  blinks += std::exchange(lit, rim.isVisible()) != rim.isVisible();
                  return findNode("bonus_blackbg.png") != nullptr;
              }),
              107);
    EXPECT_FALSE(wheel.isVisible());
    const auto& cabinet = machine().m_MachineLayer->children();
    const auto atWheel = std::ranges::find(cabinet, &wheel, [](const auto& child) { return child.get(); });
    ASSERT_NE(atWheel, cabinet.end());
    EXPECT_TRUE(std::any_of(std::next(atWheel), cabinet.end(), [&](const auto& child) {
        return dynamic_cast<const engine::Animation*>(child.get()) && child->zOrder() == wheel.zOrder();
    })) << "the intro is drawn over the wheel";
    EXPECT_GE(blinks, 5) << "its rim light blinks while the wheel is hidden";
    EXPECT_EQ(framesUntil([&] { return wheel.isVisible(); }), 96);
    playOut();
}

// From the score that wins the wheel until the wheel falls due, and from the last free spin's score until the
// way out falls due, not one control is live: auto-play neither.
TEST_F(ZararUraDer, NoControlIsLiveWhileTheWheelOrItsEndIsWaited) {
    const auto expectNoneLiveUntil = [&](const char* due) {
        const CZararUraDer& game = machine();
        const auto& lobby = *game.m_TopBar->childByTag(CTopBaseinterface::kMenuTag)
                                 ->childByTag<engine::MenuItem>(TOPTAG_LOBBY);
        int frames = 0;
        framesUntil([&] {
            ++frames;
            EXPECT_FALSE(game.m_SpinButton->isEnabled() || game.m_AutoButton->isEnabled() ||
                         game.m_PayTableButton->isEnabled() || game.m_BetTouchArea->isEnabled() ||
                         lobby.isEnabled())
                << due << ", frame " << frames;
            return log().find(due) != std::string::npos;
        });
        EXPECT_GT(frames, 60) << due;
    };
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == 4; }, kRows);
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0 && !traces.empty(); });
    expectNoneLiveUntil("start bigwheel");
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    const std::size_t scored = traces.size();
    framesUntil([&] { return traces.size() > scored; });
    expectNoneLiveUntil("end bigwheel");
    playOut();
}

// Once auto-play's delay has passed, the second before the wheel, its intro and its turn keep their times
// under a popup: the free spins are set up beneath it, 1 + 10.88 s on, and the first of them waits for its
// close.
TEST_F(ZararUraDer, TheWheelsIntroAndTurnGoOnUnderAPopup) {
    forceStops(kFiveScatters);
    startSpin();
    playUntil([&] { return log().find("start bigwheel") != std::string::npos; });
    expectFreeSpinsSetUpUnderAPopup(12);
}

// The free spins' end keeps its times under a popup: a second after it falls due the card, and 3 s later the
// base game.
TEST_F(ZararUraDer, TheFreeSpinsOutroGoesOnUnderAPopup) {
    forceStops(kFiveScatters);
    startSpin();
    playUntil([&] { return log().find("end bigwheel") != std::string::npos; });
    underAPopup(3.9f, [&] { EXPECT_TRUE(machine().m_FreeSpinMode); });
    playOut();
    forceStops(kFiveScatters);
    startSpin();
    const std::size_t ends = log().rfind("end bigwheel");
    playUntil([&] { return log().rfind("end bigwheel") != ends; });
    underAPopup(4.1f, [&] { EXPECT_FALSE(machine().m_FreeSpinMode); });
    playOut();
    expectBooksAgree();
}

// Each step of the wheel's way in and out to the frame from the one before, beneath a popup as without one: a
// second from the wheel's falling due to its bonus, its intro 1.78 s later, the wheel 1.6 s after that and
// its turn 0.5 s on, the free spins 7 s after the turn and their first spin the frame after 3 s more; the
// card a second after the end falls due, the base game 3 s after the card and play a second after that.
TEST_F(ZararUraDer, TheWheelsWayInAndOutKeepTheirFramesUnderAPopupToo) {
    const auto losing = [](const slot::Window& w) {
        return w.count(Scatter) < 3 && slot::evaluateLines(w, slot::kLines40, kLineRules, kPays).pay() == 0;
    };
    const auto logged = [&](const std::string& line) {
        const std::string text = log();
        int count = 0;
        for (auto at = text.find("\n" + line + "\n"); at != std::string::npos;
             at = text.find("\n" + line + "\n", at + 1))
            ++count;
        return count;
    };
    for (const bool beneathAPopup : {false, true}) {
        forceWhere(
            [](const slot::Window& w) {
                return w.count(Scatter) == 4 &&
                       slot::evaluateLines(w, slot::kLines40, kLineRules, slot::JackpotPays{kPays}).pay() ==
                           0;
            },
            kRows);
        const int starts = logged("start bigwheel"), turns = logged("spin"), ends = logged("end bigwheel");
        startSpin();
        ASSERT_LT(framesUntil([&] { return logged("start bigwheel") > starts; }), 600);
        const auto shown = [&](const char* picture) { return findNode(picture) != nullptr; };
        EXPECT_EQ(framesUntil([&] { return shown("bonus_blackbg.png"); }, beneathAPopup), 60 + 107);
        EXPECT_EQ(framesUntil([&] { return machine().m_Wheel->isVisible(); }, beneathAPopup), 96);
        EXPECT_EQ(framesUntil([&] { return logged("spin") > turns; }, beneathAPopup), 30);
        EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinMode; }, beneathAPopup), 420);
        const int freeSpins = machine().m_FreeSpinLeft;
        for (int spin = 0; spin < freeSpins; ++spin) forceWhere(losing, kRows);
        // The frame step, back on at 3 s, takes the spin in its first step.
        EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinLeft < freeSpins; }), 180 + 1);

        playUntil([&] { return machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft > 0; });
        ASSERT_LT(framesUntil([&] { return logged("end bigwheel") > ends; }), 600);
        EXPECT_EQ(framesUntil([&] { return shown("congratulations.png"); }, beneathAPopup), 60);
        EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }, beneathAPopup), 180);
        EXPECT_EQ(framesUntil([&] { return machine().IsAtRest(); }), 60);
        playOut();
    }
}

// Three scatters' all-wins come 2 s after a winning spin's score, under a popup too.
TEST_F(ZararUraDer, TheAllWinsComeOnTheirTimeUnderAPopup) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    ASSERT_GT(traces.back().lineWin, 0);
    underAPopup(2.6f, [&] { EXPECT_EQ(featureCount("all_wins"), 1); });
    playOut();
    expectBooksAgree();
}

// A win that the all-wins or a free spin's wilds multiply reaches the balance on its time from the score, 5 s
// or 2.5 s, also beneath a popup opened at the score and standing until after then.
TEST_F(ZararUraDer, AMultipliedWinIsCreditedOnItsTimeUnderAPopup) {
    const auto small = [](const slot::Window& w) {
        return slot::evaluateLines(w, slot::kLines40, kLineRules, slot::JackpotPays{kPays}).total() < 2 * 40;
    };
    const auto allWins = [&](const slot::Window& w) { return w.count(Scatter) == 3 && small(w); };
    const auto wilds = [&](const slot::Window& w) {
        const slot::LineWins wins =
            slot::evaluateLines(w, slot::kLines40, kLineRules, slot::JackpotPays{kPays});
        return wins.pay() > 0 && wins.extra() > 0 && small(w);
    };
    for (const bool beneathAPopup : {false, true}) {
        SCOPED_TRACE(beneathAPopup);
        // The spin's trace comes with its score.
        const auto creditedAfter = [&](std::size_t scored) {
            playUntil([&] { return traces.size() == scored; });
            if (beneathAPopup) underAPopup(5.5f, [] {});
            playUntil([&] { return finished.size() == scored; });
            const slot::SpinTimeline& at = finished.at(scored - 1).at;
            return at.shown && at.credited ? *at.credited - *at.shown : -1;
        };
        forceWhere(allWins, kRows);
        startSpin();
        EXPECT_EQ(creditedAfter(1), 300) << "the all-wins";
        playOut();
        forceStops(kFiveScatters);
        forceWhere(wilds, kRows);
        startSpin();
        EXPECT_EQ(creditedAfter(3), 150) << "the free spin's wilds";
        ASSERT_EQ(finished.at(2).mode, "free_spins");
        playOut();
        finished.clear();
        traces.clear();
    }
    expectBooksAgree();
}

// A big win made by three scatters' all-wins: its popup opens 5 s after the score, once the count is over,
// and the balance has the win a second later, under the popup. Both are timed from the score, so another
// popup open from the score on holds neither.
TEST_F(ZararUraDer, ABigAllWinsOpensItsPopupAfterTheCountAndCreditsUnderIt) {
    for (const bool beneathAPopup : {false, true}) {
        forceWhere(
            [](const slot::Window& w) {
                const Money pay =
                    slot::evaluateLines(w, slot::kLines40, kLineRules, slot::JackpotPays{kPays}).pay();
                return w.count(Scatter) == 3 && w.count(Jackpot) < 5 && 5 * pay >= 12 * 40;
            },
            kRows);
        startSpin();
        framesUntil([&] { return machine().m_StepsLeft == 0; });
        int toPopup = 0;
        int toCredit = 0;
        framesUntil(
            [&] {
                toPopup = framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
                toCredit = framesUntil([&] { return isCredited(); });
                return true;
            },
            beneathAPopup);
        EXPECT_NEAR(toPopup, 300, 2) << beneathAPopup;
        EXPECT_NEAR(toCredit, 60, 2) << beneathAPopup;
        playOut();
    }
    EXPECT_EQ(account().won, 5 * (traces.at(0).lineWin + traces.at(1).lineWin));
    expectBooksAgree();
}

// With the wheel to follow, the big win's credit still waits its second into the popup, not the half second
// of a plain win.
TEST_F(ZararUraDer, ABigWinBeforeTheWheelIsCreditedASecondIntoItsPopup) {
    forceWhere(
        [](const slot::Window& w) {
            const Money pay =
                slot::evaluateLines(w, slot::kLines40, kLineRules, slot::JackpotPays{kPays}).pay();
            return w.count(Scatter) == 4 && w.count(Jackpot) < 5 && pay > 0 && 10 * pay >= 12 * 40;
        },
        kRows);
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    EXPECT_NEAR(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }), 300, 2);
    EXPECT_NEAR(framesUntil([&] { return isCredited(); }, true), 60, 2);
    playOut();
    expectBooksAgree();
}

// What the pay table and a line's first symbol are paid, before the multipliers.
TEST_F(ZararUraDer, AWildOfAnyMultiplierPaysAsTheWildsRow) {
    const std::tuple<slot::PayLine, int, Money> cases[]{
        {{Wild3, Shark}, 3, 16}, {{Wild5}, 5, 160},
        {{Wild2}, 4, 48},        {{Wild}, 3, 16},
        {{Wild4}, 2, 0},         {{Shark}, 4, 24},
        {{Jackpot}, 4, 48},      {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 5, 0},
        {{Scatter}, 5, 0},
    };
    for (const auto& [line, count, bets] : cases)
        EXPECT_EQ(machine().getPayOut(line, count), bets * machine().m_LineBet) << line[0] << " x" << count;
}

// The line of five pays nothing, but is drawn as a win, its symbols lit.
TEST_F(ZararUraDer, FiveTridentsWinTheJackpotAndThePayTableSaysSo) {
    constexpr int kBottomLine = 3;
    forceStops({0, 0, 0, 0, 0});  // jackpot symbols all along the bottom row
    startSpin();
    playUntil([&] { return !traces.empty(); });
    wait(0.1f);
    const CZararUraDer& game = machine();
    EXPECT_EQ(slot::evaluateLine(game.GetPayLine(kBottomLine), kLineRules, slot::JackpotPays{kPays}).pay, 0);
    EXPECT_THAT(game.m_WinLines, testing::Contains(kBottomLine));
    EXPECT_THAT(game.m_WinLineDrawer->drawnLines(), testing::Contains(kBottomLine));
    for (int reel = 0; reel < kReels; ++reel) EXPECT_TRUE(game.IsHit({reel, 0})) << reel;
    EXPECT_EQ(game.m_WinLineDrawer->m_LineWidth, 3);
    EXPECT_EQ(game.m_WinLineDrawer->parent(), game.m_MachineLayer);
    EXPECT_EQ(game.m_WinLineDrawer->zOrder(), 5);
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[2].size(), 24u);
}

// The wheel reads its file at twice the resolution: a file that does not fix its own scale has the places of
// its parts doubled.
TEST_F(ZararUraDer, TheWheelReadsItsFileAtTwiceTheResolution) {
    using Wheel = CZararUraDerBonusWheel;
    ASSERT_TRUE(engine::writeFileAtomically(machine().m_Folder + "/icon_ccbi/bonus_wheel.ccbi",
                                            R"({"timelines": [{"name": "Default Timeline", "duration": 1}],
                                                "root": {"children": [{"tag": 10, "position": [0, -36],
                                                    "children": [{"tag": 5, "position": [0, 155]}]}]}})"));
    engine::Animation::purgeCache();
    const engine::Ref<Wheel> wheel = Wheel::create(machine().m_Folder);
    const engine::Node* light = wheel->part(Wheel::kOuterLight);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->position(), (engine::Vec2{0, 310}));
    EXPECT_EQ(light->parent()->position(), (engine::Vec2{0, -72}));
}

// The wilds' change reads its files at their own points: a file that does not fix its own scale keeps the
// places of its parts as written. Each reel's stands over its top row, at whole points.
TEST_F(ZararUraDer, TheWildsChangeReadsItsFilesAtTheirOwnPointsOverEachReelsTopRow) {
    for (int multiplier = 2; multiplier <= 5; ++multiplier) {
        ASSERT_TRUE(engine::writeFileAtomically(
            machine().m_Folder + engine::format("/icon_ccbi/icon_change_x%d.ccbi", multiplier),
            R"({"timelines": [{"name": "Default Timeline", "duration": 1}],
                "root": {"children": [{"tag": 4, "position": [30, 20]}]}})"));
    }
    engine::Animation::purgeCache();
    forceStops(kFiveScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    const auto& changes = machine().m_WinSpriteLayer->children();
    ASSERT_EQ(changes.size(), 5u);
    for (int reel = 0; const auto& change : changes) {
        EXPECT_EQ(change->position(), (engine::Vec2{150.0f * reel++ + 73, 3 * 119 + 59}));
        ASSERT_NE(dynamic_cast<const engine::Animation*>(change.get()), nullptr);
        ASSERT_NE(change->childByTag(4), nullptr);
        EXPECT_EQ(change->childByTag(4)->position(), (engine::Vec2{30, 20}));
    }
    playOut();
}

}  // namespace
}  // namespace zararurader
