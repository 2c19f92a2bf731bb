#include "titles/oz/machine.h"

#include <sstream>

#include "core/free_spins.h"
#include "core/jackpot_party.h"
#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/slot_info_manager.h"
#include "core/win_ratio.h"
#include "engine/files.h"
#include "engine/input.h"
#include "hud/game_top.h"
#include "hud/spinathon_layout.h"
#include "hud/super_free_spin.h"
#include "net/command.h"
#include "server/events.h"
#include "server/family.h"
#include "slot/layout.h"
#include "slot/ports.h"
#include "slot/win_plate.h"
#include "tests/support/machine/machine.h"
#include "ui/popup_manager.h"
#include "ui/system_popups.h"

namespace oz {
namespace {

class Oz : public test::Machine<ZEz, title> {
protected:
    // Spins that the reels then play by themselves, free spins and respins, rest at these stops.
    void forceFreeSpins(const slot::Stops& stops, int spins = kFreeSpins) {
        for (int i = 0; i < spins; ++i) forceStops(stops);
    }
};

// Base windows, top row first, and what they pay in line bets.
// A swipe over the reels spins like the spin button: upright by at least 6 points, no wider than 79, both
// ends within the reels' area.
TEST_F(Oz, AnUprightSwipeOverTheReelsSpins) {
    struct Swipe {
        engine::Vec2 from, to;
        bool spins;
    };
    const Swipe swipes[]{
        {{480, 400}, {480, 300}, true},  {{480, 300}, {420, 306}, true}, {{480, 300}, {480, 305.5f}, false},
        {{480, 300}, {560, 200}, false}, {{60, 300}, {60, 200}, false},  {{480, 560}, {480, 400}, false},
        {{78, 88}, {157, 94}, true},
    };
    for (const Swipe& swipe : swipes) {
        settle();
        const int spins = machine().m_SpinCount;
        auto& input = engine::Input::instance();
        input.touchBegan(swipe.from);
        input.touchMoved((swipe.from + swipe.to) * 0.5f);
        input.touchEnded(swipe.to);
        EXPECT_EQ(machine().m_SpinCount != spins, swipe.spins) << swipe.from.x << "," << swipe.from.y;
        playOut();
    }
}

TEST_F(Oz, PaysTheBaseGameFromATableOfWindows) {
    screenshot("oz-base");
    struct Case {
        slot::Stops stops;
        Money lineBets;
    };
    const Case cases[]{
        {{15, 20, 12, 25, 6}, 0}, {{7, 8, 3, 25, 19}, 1},    {{20, 25, 22, 16, 14}, 2},
        {{5, 17, 6, 9, 6}, 3},    {{2, 7, 7, 0, 25}, 4},     {{11, 16, 0, 21, 12}, 6},
        {{0, 23, 22, 9, 1}, 10},  {{19, 14, 3, 0, 6}, 30},   {{22, 0, 0, 10, 20}, 45},
        {{0, 0, 20, 1, 13}, 90},  {{2, 0, 12, 22, 22}, 150},
    };
    for (const auto& [stops, lineBets] : cases) {
        forceStops(stops);
        const Money bet = account().bet;
        EXPECT_EQ(spin(), lineBets * machine().m_LineBet) << stops[0] << ' ' << stops[1];
        EXPECT_EQ(account().bet - bet, 25 * machine().m_LineBet);
        EXPECT_EQ(traces.back().window, machine().m_Reel->m_ReelData.window(stops, kRows));
        EXPECT_EQ(traces.back().lineWin, lineBets * machine().m_LineBet);
    }
}

// The win's amount stands over the frame's lower border, clear of the jackpot's meter, and the free spins'
// panel whole under the top bar.
TEST_F(Oz, TheWinAndTheSpinsLeftStandClearOfTheMeterAndTheTopBar) {
    forceStops({2, 0, 12, 22, 22});
    startSpin();
    playUntil([&] { return machine().m_WinCounter->isVisible() && machine().m_WinCounter->value() > 0; });
    const engine::Rect digits = CWinPlate::digitsOf(*machine().m_WinCounter);
    EXPECT_GE(digits.y - CWinPlate::kMarginY, machine().m_JackpotText->boundingBox().maxY());
    playOut();
    const engine::Rect panel = machine().m_FreeSpinPanel->boundingBox();
    EXPECT_LE(panel.maxY(), slot::kScreen.height - CGameTopInterface::create()->getTopSize().height);
}

// The machine opens on the stored first set read down the screen: a reel's rows 0 to 3 show entries 2, 1, 0
// and 25 of its strip.
TEST_F(Oz, OpensOnTheFirstSetReadDownTheScreen) {
    EXPECT_EQ(ZEzReel::indexForReelData(0, 0), 2);
    EXPECT_EQ(ZEzReel::indexForReelData(1, 3), kStripLength + 25);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < ZEzReel::kDrawnRows; ++row) {
            EXPECT_EQ(machine().m_Reel->iconAt(reel, row)->getIconKind(),
                      kStoredInitialStrips[reel][(kStoredFirst - row + kStripLength) % kStripLength])
                << reel << "," << row;
        }
    }
}

// The reels rest exactly where the outcome put them, and no later than frame 129. Reel r stops, with its
// sound, once 3 x 15, 22, 29, 36 and 43 frames have been counted: the count begins in the frame after the
// spin's, so each stop comes one frame later on the spin's timeline.
TEST_F(Oz, TheReelsStopOneAfterAnotherWhereTheOutcomeSays) {
    forceStops({3, 9, 14, 20, 25});
    finished.clear();
    startSpin();
    std::array<int, kReels> stoppedAt{};
    for (int frame = 1; frame < 200 && machine().m_Reel->isSpinning(); ++frame) {
        step();
        for (int reel = 0; reel < kReels; ++reel) {
            if (stoppedAt[reel] == 0 &&
                machine().m_Reel->m_Stepper.m_StepsLeft <= machine().m_Reel->m_Stepper.StopStep(reel))
                stoppedAt[reel] = frame;
        }
    }
    EXPECT_EQ(stoppedAt[1] - stoppedAt[0], 21);
    EXPECT_EQ(stoppedAt[4] - stoppedAt[0], 84);
    playOut();
    EXPECT_EQ(traces.back().window, machine().m_Reel->m_ReelData.window({3, 9, 14, 20, 25}, kRows));
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished[0].at;
    for (int reel = 0; reel < kReels; ++reel) {
        const int stop = 3 * ZEzReel::kSpinCount[reel] + 1;
        EXPECT_EQ(at.reels[reel], stop) << reel;
        EXPECT_EQ(std::ranges::count_if(at.sounds,
                                        [&](const auto& sound) {
                                            return sound.first == stop &&
                                                   (sound.second == "oz_spin_stop.mp3" ||
                                                    sound.second == "oz_scatter.mp3");
                                        }),
                  1)
            << reel;
    }
}

// A popup open for 30 frames moves every stop 30 frames later.
TEST_F(Oz, APopupFreezesTheReels) {
    finished.clear();
    startSpin();
    step(20);
    const int frames = machine().m_Reel->m_FrameCount;
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::Setting);
    step(30);
    EXPECT_EQ(machine().m_Reel->m_FrameCount, frames);
    ui::popupManager().RemovePopupTop();
    playOut();
    EXPECT_GT(machine().m_Reel->m_FrameCount, frames);
    ASSERT_FALSE(finished.empty());
    for (int reel = 0; reel < kReels; ++reel)
        EXPECT_EQ(finished[0].at.reels[reel], 3 * ZEzReel::kSpinCount[reel] + 1 + 30) << reel;
}

// The win presentation's timers keep their times under a popup that it did not open: the counter goes 2 s
// after the lines show and the next automatic spin is due 1.5 s later, the respin 3 s after its spin's
// result and a free spin 0.7 s after the last, all beneath the popup. Each of those spins starts as the
// popup closes, not under it.
TEST_F(Oz, TheWinsTimersRunOnUnderAPopupAndTheirSpinsWaitForItsClose) {
    const auto expectSpinAfterThePopup = [this](float seconds, auto beneath) {
        SCOPED_TRACE(traces.size());
        const std::size_t spins = traces.size();
        underAPopup(seconds, [&] {
            beneath();
            EXPECT_FALSE(machine().m_Reel->isSpinning());
        });
        EXPECT_EQ(traces.size(), spins);
        EXPECT_LE(framesUntil([this] { return machine().m_Reel->isSpinning(); }), 2);
    };

    forceStops({23, 2, 15, 0, 21});
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playUntil([this] { return machine().isScheduled("respin"); });
    expectSpinAfterThePopup(3.5f, [] {});
    playOut();
    EXPECT_EQ(featureCount("respin"), 1);

    forceStops({17, 22, 18, 5, 0});
    forceFreeSpins({9, 2, 2, 5, 18});
    const std::size_t before = traces.size();
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == before + 3; });
    ASSERT_FALSE(machine().m_Reel->isSpinning());
    expectSpinAfterThePopup(6, [] {});
    playOut();

    forceStops({7, 8, 3, 25, 19});
    tap(machine().m_AutoItem);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([this] { return machine().m_WinCounter->isVisible(); });
    expectSpinAfterThePopup(3.6f, [this] { EXPECT_FALSE(machine().m_WinCounter->isVisible()); });
    tap(machine().m_AutoItem);
    playOut();
    expectBooksAgree();
}

// The waits that the reels' notice starts count from the frame after it: a win's counter goes 2 s after the
// lines show, and a trigger's book comes up 1.5 s after its scatters, with no win to show before.
TEST_F(Oz, TheWinsWaitsCountFromTheFrameAfterTheReelsNotice) {
    const std::tuple<slot::Stops, int, std::function<bool()>, int, const char*> cases[]{
        {{7, 8, 3, 25, 19},
         0,
         [this] { return !machine().m_WinCounter->isVisible(); },
         120,
         "the win hidden"},
        {{17, 22, 18, 5, 0},
         kFreeSpins,
         [this] { return machine().m_Transition != nullptr; },
         90,
         "the book"},
    };
    for (const auto& [stops, freeSpins, done, frames, what] : cases) {
        forceStops(stops);
        forceFreeSpins({9, 2, 2, 5, 18}, freeSpins);
        bool ended = false;
        engine::NotificationCenter::instance().addObserver(&scene(), ZEzReel::kEndReel,
                                                           [&] { ended = true; });
        startSpin();
        framesUntil([&] { return ended; });
        engine::NotificationCenter::instance().removeObserver(&scene(), ZEzReel::kEndReel);
        EXPECT_EQ(framesUntil(done), frames) << what;
        playOut();
    }
    expectBooksAgree();
}

// So do those that a popup's close starts: the next free spin comes 0.7 s after a jackpot's popup has closed.
TEST_F(Oz, TheNextFreeSpinComesFromTheFrameAfterThePopupsClose) {
    forceStops({17, 22, 18, 5, 0});
    forceStops({0, 0, 0, 0, 0});
    forceFreeSpins({9, 2, 2, 5, 18}, kFreeSpins - 1);
    startSpin();
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
    bool closed = false;
    engine::NotificationCenter::instance().addObserver(&scene(), "USER_CLOSE_JACKPOT",
                                                       [&] { closed = true; });
    ui::popupManager().top()->ClosePopup();
    framesUntil([&] { return closed; });
    engine::NotificationCenter::instance().removeObserver(&scene(), "USER_CLOSE_JACKPOT");
    ASSERT_TRUE(machine().m_FreeSpinMode);
    EXPECT_EQ(framesUntil([this] { return machine().m_Reel->isSpinning(); }), 42);
    playOut();
    expectBooksAgree();
}

// The waits after a spin count to the frame: the next automatic spin 0.7 s after a losing spin's reels and
// 1.5 s after a win's counter has gone, and 0.7 s after a big win's popup has closed; after the popup of a
// spin that calls for a respin its gauge fills in 2 s and the respin comes 3 s after the close.
TEST_F(Oz, TheWaitsBeforeTheNextSpinCountToTheFrame) {
    const auto framesAfter = [this](const char* notice, auto done) {
        bool posted = false;
        engine::NotificationCenter::instance().addObserver(&scene(), notice, [&] { posted = true; });
        if (std::string_view(notice) == "USER_CLOSE_BIGWIN") ui::popupManager().top()->ClosePopup();
        framesUntil([&] { return posted; });
        engine::NotificationCenter::instance().removeObserver(&scene(), notice);
        return framesUntil(done);
    };
    const auto spinning = [this] { return machine().m_Reel->isSpinning(); };
    const auto counterGone = [this] { return !machine().m_WinCounter->isVisible(); };

    const std::pair<slot::Stops, int> automatic[]{{{3, 9, 14, 20, 6}, 42}, {{7, 8, 3, 25, 19}, 90}};
    for (const auto& [stops, frames] : automatic) {
        forceStops(stops);
        tap(machine().m_AutoItem);
        framesAfter(ZEzReel::kEndReel, counterGone);
        EXPECT_EQ(framesUntil(spinning), frames) << stops[0];
        tap(machine().m_AutoItem);
        playOut();
    }

    // A big win goes on with automatic spins as its popup closes.
    forceStops({0, 0, 1, 0, 2});
    tap(machine().m_AutoItem);
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    EXPECT_EQ(framesAfter("USER_CLOSE_BIGWIN", spinning), 42);
    tap(machine().m_AutoItem);
    playOut();

    forceStops({23, 2, 15, 0, 21});
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    EXPECT_EQ(
        framesAfter("USER_CLOSE_BIGWIN", [this] { return machine().m_RespinGauge->percentage() >= 100; }),
        2 * engine::kFramesPerSecond);
    EXPECT_EQ(framesUntil(spinning), engine::kFramesPerSecond);
    playOut();
    EXPECT_EQ(featureCount("respin"), 1);
    expectBooksAgree();
}

// A second tap before the reels have told that they started neither charges nor starts them again.
TEST_F(Oz, ASecondTapBeforeTheReelsHaveBegunIsRefused) {
    const Money bet = account().bet;
    machine().onTouchSpin();
    machine().onTouchSpin();
    tap(machine().m_SpinItem);
    playOut();
    settle();
    EXPECT_EQ(account().bet - bet, 25 * machine().m_LineBet);
    EXPECT_EQ(traces.size(), 1u);
    expectBooksAgree();
}

// The boost balance pays for a spin only once its reels stand, and for a granted event's spin too.
TEST_F(Oz, TheBoostBalancePaysForEachSpinThatComesToRest) {
    const slot::Stops loss{15, 20, 12, 25, 6};
    const Money start = 10 * machine().TotalBet();
    machine().m_BoostBalance = start;
    forceStops(loss);
    startSpin();
    step(10);
    EXPECT_EQ(machine().m_BoostBalance, start) << "not while the reels turn";
    playOut();
    EXPECT_EQ(machine().m_BoostBalance, start - machine().TotalBet());

    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    event.SetSuperFreeSpinInfo(7, title().gameType, static_cast<int>(machine().m_LineBet), 2, 0, 0, "");
    event.SetSuperFreeSpinPlay(true);
    forceStops(loss);
    machine().onTouchSpin();
    ASSERT_TRUE(machine().IsBusy());
    playUntil([this] { return !machine().IsBusy(); });
    EXPECT_EQ(event.m_SpinLeft, 1);
    EXPECT_EQ(machine().m_BoostBalance, start - 2 * machine().TotalBet());
    event.InitSuperFreeSpinInfo();
}

// Four Oz symbols hold for one respin, with the red shoe as a wild of x2 whatever it was.
TEST_F(Oz, FourOzSymbolsHoldForOneRespin) {
    forceStops({23, 2, 15, 0, 21});
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playUntil([this] { return machine().m_IsSpecialMode; });
    screenshot("oz-respin");
    for (int reel : {0, 1, 3, 4}) EXPECT_EQ(machine().m_Reel->fixedIconAt(reel, 1)->getIconKind(), FixedOz);
    EXPECT_EQ(machine().m_Reel->fixedIconAt(2, 2)->getIconKind(), kFixedShoe);
    playOut();
    EXPECT_EQ(featureCount("respin"), 1);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[1].window[2][2], kFixedShoe);
    for (int reel : {0, 1, 3, 4}) EXPECT_EQ(traces[1].window[reel][1], FixedOz);
    EXPECT_FALSE(machine().m_Reel->m_bRespinReady);
    expectBooksAgree();
}

// The reply to a spin's bet brings the server's ratios, and the reels draw that spin's outcome at them.
TEST_F(Oz, TheReelsDrawAtTheRatiosThatTheBetsReplyBrought) {
    server().steer({.hitRatio = 60, .freeSpinRatio = 150});
    startSpin();
    playUntil([this] { return machine().m_Reel->m_Stepper.m_IsOutcomeFixed; });
    ASSERT_EQ(machine().m_ServerRates.ratios, (slot::Ratios{60, 150}));
    EXPECT_EQ(machine().m_Reel->m_SlotProfitRatio1, machine().m_SlotProfitRatio1);
    EXPECT_EQ(machine().m_Reel->m_SlotProfitRatio2, machine().m_SlotProfitRatio2);
    EXPECT_NE(machine().m_Reel->m_SlotProfitRatio1, title().defaultRatios.hit);
    playOut();
}

// Ratios of 0 cut every hit and every trigger of the base game, and the reels still rest on the outcome that
// the cuts left. Free spins are not steered: they go on winning at those ratios.
TEST_F(Oz, LowRatiosCutTheBaseGamesHitsButNotTheFreeSpins) {
    server().steer({.hitRatio = 0, .freeSpinRatio = 0});
    for (int i = 0; i < 20; ++i) {
        startSpin();
        playUntil([this] { return !machine().m_Reel->isSpinning(); });
        ASSERT_EQ((slot::Ratios{machine().m_Reel->m_SlotProfitRatio1, machine().m_Reel->m_SlotProfitRatio2}),
                  (slot::Ratios{0, 0}));
        EXPECT_EQ(machine().m_Reel->currentWindow(),
                  machine().m_Reel->m_ReelData.window(machine().m_Reel->m_Stops, kRows));
        EXPECT_FALSE(machine().m_Reel->CheckIfHitReel(machine().m_Reel->m_Stops)) << i;
        EXPECT_FALSE(machine().m_Reel->CheckIfFreeSpin()) << i;
        playOut();
    }
    EXPECT_TRUE(std::ranges::all_of(traces, [](const auto& trace) { return trace.lineWin == 0; }));
    traces.clear();
    forceStops({17, 22, 18, 5, 0});
    spin();
    ASSERT_EQ(featureCount("free_spins"), 1);
    ZEzPayout leftToRight(1);
    EXPECT_TRUE(std::ranges::any_of(traces, [&](const auto& trace) {
        return trace.mode != "base" && leftToRight.calculatePayout(trace.window, true) > 0;
    }));
}

// A new player's tracked spins are those that the player starts: a respin and free spins follow by
// themselves.
TEST_F(Oz, OnlyThePlayersOwnSpinsCountAsTrackedSpins) {
    user().m_TutorialSpinCount = 1;
    forceStops({23, 2, 15, 0, 21});
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playOut();
    ASSERT_EQ(featureCount("respin"), 1);
    EXPECT_EQ(user().m_TutorialSpinCount, 2);
    forceStops({17, 22, 18, 5, 0});
    forceFreeSpins({9, 2, 2, 5, 18});
    startSpin();
    playOut();
    ASSERT_GT(traces.size(), 3u);
    EXPECT_EQ(traces.back().mode, "free_spins");
    EXPECT_EQ(user().m_TutorialSpinCount, 3);
}

// As a granted event's reports tell it, the result of the spin that calls for a respin is a feature's, and
// the respin's own an ordinary spin's.
TEST_F(Oz, TheSpinThatCallsForARespinReportsAsAFeature) {
    std::vector<bool> asFeature;
    machine().m_OnSpinTraced = [&](const slot::SpinTrace&) {
        asFeature.push_back(machine().IsFeatureSpin());
    };
    forceStops({23, 2, 15, 0, 21});
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playOut();
    EXPECT_EQ(asFeature, (std::vector{true, false}));
}

// Three scatters lead through the book into five free spins, each read both ways, then back.
TEST_F(Oz, ThreeScattersGiveFiveFreeSpinsReadBothWays) {
    forceStops({17, 22, 18, 5, 0});
    forceFreeSpins({9, 2, 2, 5, 18});
    startSpin();
    playUntil([this] { return machine().m_Transition != nullptr; });
    // The book comes up, its cover turns to edge-on, and the inside page opens.
    for (int shot = 0; shot < 8; ++shot) {
        step(15);
        screenshot("oz-book-" + std::to_string(shot));
    }
    playUntil([this] { return machine().m_FreeSpinMode && machine().m_Reel->isSpinning(); });
    screenshot("oz-free-spins");
    EXPECT_EQ(machine().m_Reel->m_FreeSpinLeft, 4);
    playUntil([this] { return machine().m_FreeSpinEndPanel->isVisible(); });
    step(40);
    screenshot("oz-free-spins-end");
    EXPECT_TRUE(showsAmount(kFreeSpins * 75 * machine().m_LineBet)) << "under the panel, the series' total";
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    // The trigger, then each free spin left to right and right to left.
    ASSERT_EQ(traces.size(), 11u);
    for (int spin = 0; spin < kFreeSpins; ++spin) {
        EXPECT_EQ(traces[1 + 2 * spin].lineWin, 57 * machine().m_LineBet);
        EXPECT_EQ(traces[2 + 2 * spin].lineWin, 18 * machine().m_LineBet);
    }
    EXPECT_EQ(featureCount("free_spins"), 1);
    EXPECT_EQ(machine().m_FreeSpinTotal, kFreeSpins * 75 * machine().m_LineBet) << "the last spin's win too";
    expectBooksAgree();
}

// The book's steps each take their own time to the frame: the cover curls as the opening ends, the inside
// page a second later, the walk a second after that and for its whole timeline, and the first free spin
// 0.7 s after the walk.
TEST_F(Oz, TheBookKeepsEachStepsTimeToTheFrame) {
    forceStops({17, 22, 18, 5, 0});
    forceFreeSpins({9, 2, 2, 5, 18});
    startSpin();
    playUntil([this] { return machine().m_Transition != nullptr; });
    const auto seconds = [](float s) { return static_cast<int>(std::lround(s * engine::kFramesPerSecond)); };
    const engine::Animation& book = *machine().m_Transition;
    const int opening = seconds(book.duration());
    const int walk = seconds(book.duration("Walk"));
    const auto turning = [](const engine::Node* page) { return page && page->runningActionCount() > 0; };
    EXPECT_EQ(framesUntil([&] { return turning(machine().m_BookCover); }), opening);
    EXPECT_EQ(framesUntil([&] { return turning(machine().m_InsidePage); }), seconds(1));
    EXPECT_EQ(framesUntil([&] { return !machine().m_BookCover->isVisible(); }), seconds(1));
    EXPECT_EQ(framesUntil([this] { return machine().m_Transition == nullptr; }), walk);
    EXPECT_EQ(framesUntil([this] { return machine().m_Reel->isSpinning(); }), seconds(0.7f));
    playOut();
    expectBooksAgree();
}

// The panel of the bonus stage counts the spins still to come as each one starts, from 5 as the stage comes
// up, in the singular once one is left; it goes with the stage's decorations when the series is over.
TEST_F(Oz, TheBonusStagesPanelCountsTheSpinsLeftAsEachStarts) {
    forceStops({17, 22, 18, 5, 0});
    forceFreeSpins({9, 2, 2, 5, 18});
    startSpin();
    playUntil([this] { return machine().m_FreeSpinMode && !machine().m_Transition; });
    engine::Node& panel = *machine().m_FreeSpinPanel;
    const auto shown = [&] {
        const auto* count = panel.childByTag<engine::Sprite>(3);
        const bool counts = panel.isVisible() && count && count->isVisible() && count->frame();
        return std::tuple{counts ? count->frame()->name() : std::string("none"),
                          panel.childByTag<engine::Node>(1)->isVisible(),
                          panel.childByTag<engine::Node>(2)->isVisible()};
    };
    const auto decorations = [this] {
        return machine().m_MainScreen->childByTag<engine::Node>(ZEz::kBonusFront)->isVisible() +
               machine().m_MainScreen->childByTag<engine::Node>(ZEz::kBonusBack)->isVisible();
    };
    EXPECT_EQ(shown(), std::tuple(std::string("payout_num_5.png"), true, false));
    EXPECT_EQ(decorations(), 2);
    for (int left = kFreeSpins - 1; left >= 0; --left) {
        playUntil([this] { return machine().m_Reel->isSpinning(); });
        EXPECT_EQ(shown(), std::tuple(engine::format("payout_num_%d.png", left), left >= 2, left < 2))
            << left;
        playUntil([this] { return !machine().m_Reel->isSpinning(); });
    }
    playUntil([this] { return machine().m_FreeSpinEndPanel->isVisible(); });
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(decorations(), 0);
    playOut();
    expectBooksAgree();
}

// The arrows that show a free spin's reading direction run along the frame on their own sides: through both
// passes of a spin that wins each way, none of them is drawn under the win's plate.
TEST_F(Oz, TheReadingArrowsPassClearOfTheWinPlate) {
    forceStops({17, 22, 18, 5, 0});
    forceFreeSpins({9, 2, 2, 5, 18});
    startSpin();
    playUntil([this] { return machine().m_FreeSpinMode && machine().m_Reel->isSpinning(); });
    auto* plate = machine().childByTag<CWinPlate>(CWinPlate::kTag);
    ASSERT_NE(plate, nullptr);
    int seen = 0;
    for (int frame = 0; frame < 1'200 && machine().m_FreeSpinMode; ++frame) {
        step(1);
        plate->follow();
        if (!plate->isVisible()) continue;
        for (int tag : {1, 2}) {
            const auto* arrow = machine().m_BonusFrame->childByTag<engine::Node>(tag);
            ASSERT_NE(arrow, nullptr);
            if (arrow->displayedColor().a == 0) continue;
            ++seen;
            EXPECT_FALSE(arrow->worldBoundingBox().intersects(plate->worldBoundingBox()))
                << "arrow " << tag << " at frame " << frame;
        }
    }
    EXPECT_GT(seen, 0) << "the arrows ran while the plate stood";
}

// A respin within the free spins keeps the series' total: it is what the end of the series shows.
TEST_F(Oz, ARespinWithinFreeSpinsKeepsTheSeriesTotal) {
    forceStops({17, 22, 18, 5, 0});
    forceStops({8, 4, 2, 0, 3});
    forceFreeSpins({9, 2, 2, 5, 18});
    spin();
    ASSERT_EQ(traces.size(), 13u) << "the trigger, then five free spins and a respin, each read both ways";
    Money won = 0;
    for (std::size_t pass = 1; pass < traces.size(); ++pass) won += traces[pass].lineWin;
    EXPECT_GT(won, 0);
    EXPECT_EQ(machine().m_FreeSpinTotal, won);
    expectBooksAgree();
}

TEST_F(Oz, AFreeSpinThatWinsOnlyRightToLeftIsPaidOnce) {
    forceStops({17, 22, 18, 5, 0});
    forceFreeSpins({25, 25, 25, 4, 2});
    const Money won = spin();
    EXPECT_EQ(won, kFreeSpins * 3 * machine().m_LineBet);
    EXPECT_EQ(traces[1].lineWin, 0);
    EXPECT_EQ(traces[2].lineWin, 3 * machine().m_LineBet);
}

// The multiplier of a red shoe on a winning line is added on top of the line's pay.
TEST_F(Oz, ARedShoesMultiplierIsCountedIn) {
    forceStops({11, 19, 10, 19, 2});
    startSpin();
    step(40);
    const int shoe = machine().m_Reel->m_ReelData.at(2, 10 + 1);
    ASSERT_GE(shoe, kShoeX2);
    playOut();
    const Money award = 18 * (multiplierOf(shoe) - 1) * machine().m_LineBet;
    EXPECT_EQ(traces.back().lineWin, 36 * machine().m_LineBet + award);
    expectBooksAgree();
}

// A red shoe's count-up keeps its times under a popup: it comes 2 s after the lines, its badge stands 1.5 s,
// and the counter goes 2 s after it has counted up.
TEST_F(Oz, ARedShoesCountKeepsItsTimesUnderAPopup) {
    forceStops({11, 19, 10, 19, 2});
    bool ended = false;
    engine::NotificationCenter::instance().addObserver(&scene(), ZEzReel::kEndReel, [&] { ended = true; });
    startSpin();
    framesUntil([&] { return ended; });
    engine::NotificationCenter::instance().removeObserver(&scene(), ZEzReel::kEndReel);
    const auto badge = [this] { return machine().childByTag<engine::Node>(ZEz::kMultiplySprite) != nullptr; };
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil(badge), 2 * engine::kFramesPerSecond);
        // The badge stands at the layer's own depth, under the counter that counts its award up.
        const auto* shown = machine().childByTag<engine::Node>(ZEz::kMultiplySprite);
        EXPECT_EQ(shown->zOrder(), 0);
        EXPECT_LT(shown->zOrder(), machine().m_WinCounter->zOrder());
        int badgeGone = 0, counted = 0, hidden = 0;
        for (int frame = 1; frame <= 600 && !hidden; ++frame) {
            step(1);
            if (!badgeGone && !badge()) badgeGone = frame;
            if (!counted && !machine().m_WinCounter->ischangevalue()) counted = frame;
            if (!machine().m_WinCounter->isVisible()) hidden = frame;
        }
        EXPECT_EQ(badgeGone, 90);
        ASSERT_GT(counted, 0);
        EXPECT_EQ(hidden - counted, 2 * engine::kFramesPerSecond);
    });
    playOut();
    expectBooksAgree();
}

TEST_F(Oz, FiveDorothysOnALineWinTheJackpot) {
    forceStops({1, 1, 1, 1, 1});
    const Money jackpot = machine().m_JackpotWinnable;
    startSpin();
    const Money before = user().m_Coin;
    const Money myPot = user().m_SlotMyPot;
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
    // The share and My Pot are credited as the popup opens, not when it closes.
    EXPECT_GE(user().m_Coin - before, jackpot + myPot);
    EXPECT_EQ(machine().Balance(), user().m_Coin);
    EXPECT_EQ(machine().m_JackpotWinnable, 0);
    screenshot("oz-jackpot");
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_GE(account().won, jackpot);
    expectBooksAgree();
}

// The machine's jackpot leaves a party that runs on it to the server's count, which the replies to its
// reports bring: its capture, its popup and its claim end nothing.
TEST_F(Oz, AJackpotLeavesThePartysEndToTheServer) {
    auto& party = *CJackpotPartyInfo::sharedInstance();
    party.m_PartyActive = machine().m_IsPartyMachine = true;
    party.m_JackpotLeft = 1;
    party.m_PartyEvent.clear();
    forceStops({1, 1, 1, 1, 1});
    startSpin();
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_TRUE(machine().m_IsPartyMachine);
    EXPECT_EQ(party.m_PartyEvent, "");
    expectBooksAgree();
}

// The machine opens the party's own popup for a party of the player's alone too, and marks only that it has.
TEST_F(Oz, APersonalPartyOpensThePartysPopup) {
    struct Parties final : slot::Events {
        void showFreeSpinResult(Money, int) override {}
        void showJackpotParty(slot::Room&, bool personal) override { asked.push_back(personal); }
        void showJackpotPartyEnd() override {}
        std::vector<bool> asked;
    } parties;
    slot::Events* const events = std::exchange(slot::ports().events, &parties);
    auto& party = *CJackpotPartyInfo::sharedInstance();
    party.m_PartyActive = party.m_PersonalParty = true;
    party.m_PartyPopupShown = false;
    party.SetJackPotPartyState(0);
    core::post("USER_POPUP_JACKPOTPARTY");
    settle();
    EXPECT_EQ(parties.asked, std::vector<bool>{false});
    EXPECT_TRUE(party.m_PartyPopupShown);
    EXPECT_EQ(party.getJackPotPartyState(), 0);
    slot::ports().events = events;
    party.m_PersonalParty = party.m_PartyActive = false;
}

// The party's end as a notice opens nothing here and leaves the party's record to the spins' replies.
TEST_F(Oz, APartysEndNoticeOpensNoPopup) {
    struct Parties final : slot::Events {
        void showFreeSpinResult(Money, int) override {}
        void showJackpotParty(slot::Room&, bool) override {}
        void showJackpotPartyEnd() override { ++ends; }
        int ends = 0;
    } parties;
    slot::Events* const events = std::exchange(slot::ports().events, &parties);
    auto& party = *CJackpotPartyInfo::sharedInstance();
    party.m_PartyActive = party.m_PartyPopupShown = machine().m_IsPartyMachine = true;
    core::post("USER_JACKPOTPARTY_END");
    settle();
    EXPECT_EQ(parties.ends, 0);
    EXPECT_TRUE(party.m_PartyActive);
    EXPECT_TRUE(machine().m_IsPartyMachine);
    slot::ports().events = events;
    party.m_PartyActive = party.m_PartyPopupShown = false;
}

// Entered while a party runs, the machine marks it shown and opens its popup a tenth of a second later.
TEST_F(Oz, ThePartysPopupOpensATenthOfASecondAfterEntry) {
    struct Parties final : slot::Events {
        void showFreeSpinResult(Money, int) override {}
        void showJackpotParty(slot::Room&, bool) override { ++asked; }
        void showJackpotPartyEnd() override {}
        int asked = 0;
    } parties;
    slot::Events* const events = std::exchange(slot::ports().events, &parties);
    leave();
    ui::popupManager().RemoveAllPopup();
    auto& party = *CJackpotPartyInfo::sharedInstance();
    party.m_PartyActive = true;
    party.m_PartyPopupShown = false;
    open(title());
    EXPECT_TRUE(party.m_PartyPopupShown);
    EXPECT_EQ(framesUntil([&] { return parties.asked > 0; }), 0.1 * engine::kFramesPerSecond);
    slot::ports().events = events;
    party.m_PartyActive = false;
    ui::popupManager().RemoveAllPopup();
}

// A jackpot on the last free spin leaves automatic spins on: the series' end follows, then the next spin.
TEST_F(Oz, AJackpotThatEndsASeriesLeavesAutomaticSpinsOn) {
    forceStops({17, 22, 18, 5, 0});
    forceFreeSpins({9, 2, 2, 5, 18}, kFreeSpins - 1);
    forceStops({0, 0, 0, 0, 0});
    tap(machine().m_AutoItem);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([this] { return featureCount("jackpot") == 1 && !machine().m_FreeSpinMode; });
    playUntil([this] { return machine().m_Reel->isSpinning() || !machine().m_IsAuto; });
    EXPECT_TRUE(machine().m_IsAuto);
    tap(machine().m_AutoItem);
    playOut();
    // In the base game it ends them.
    forceStops({1, 1, 1, 1, 1});
    tap(machine().m_AutoItem);
    playUntil([this] { return featureCount("jackpot") == 2 && machine().IsAtRest(); });
    EXPECT_FALSE(machine().m_IsAuto);
    expectBooksAgree();
}

// A series that ends in a popup shows its end panel whole as the popup closes, where it fades in after a
// plain last spin. Once the panel has faded out the reels are idle, automatic spins on, and the next of them
// starts two seconds later.
TEST_F(Oz, TheSeriesEndPanelAfterAPopupAndTheRestAfterIt) {
    forceStops({17, 22, 18, 5, 0});
    forceFreeSpins({9, 2, 2, 5, 18}, kFreeSpins - 1);
    forceStops({0, 0, 0, 0, 0});
    tap(machine().m_AutoItem);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([this] { return machine().m_FreeSpinEndPanel->isVisible(); });
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(machine().m_FreeSpinEndPanel->opacity(), 255);
    screenshot("oz-series-end-after-a-popup");
    playUntil([this] { return !machine().m_FreeSpinEndPanel->isVisible(); });
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
    EXPECT_NEAR(framesUntil([this] { return machine().m_Reel->isSpinning(); }), 120, 2);
    tap(machine().m_AutoItem);
    playOut();

    forceStops({17, 22, 18, 5, 0});
    forceFreeSpins({9, 2, 2, 5, 18});
    startSpin();
    playUntil([this] { return machine().m_FreeSpinEndPanel->isVisible(); });
    EXPECT_LT(machine().m_FreeSpinEndPanel->opacity(), 32);
    step(30);
    EXPECT_EQ(machine().m_FreeSpinEndPanel->opacity(), 255);
    playOut();
    expectBooksAgree();
}

// A room of four wilds: the reels steer to four from the left, and the payout pays them as the jackpot.
class OzFourWilds : public test::MachineStage {
protected:
    void SetUp() override { enter(title(), 2); }
    ZEz& machine() { return dynamic_cast<ZEz&>(room()); }
};

TEST_F(OzFourWilds, FourDorothysFromTheLeftWinTheJackpot) {
    ASSERT_EQ(machine().m_FourWildJackpot, 1);
    forceStops({1, 1, 1, 1, 0});
    startSpin();
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    expectBooksAgree();
}

// The jackpot's report tells the server whether the room's jackpot is four wilds (the event log shows the
// report's flag third).
TEST_F(OzFourWilds, TheJackpotsReportCarriesTheFourWildFlag) {
    user().m_SoundLogOn = true;
    forceStops({1, 1, 1, 1, 0});
    startSpin();
    playOut();
    std::vector<std::string> reports;
    std::istringstream lines(engine::readFile(phone.webLogPath()).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find("\"sjpm ");
        if (start != std::string::npos)
            reports.push_back(line.substr(start + 1, line.find('"', start + 1) - start - 1));
    }
    ASSERT_EQ(reports.size(), 1u);
    std::vector<std::string> fields;
    std::istringstream text(reports[0]);
    for (std::string field; std::getline(text, field, '/');) fields.push_back(field);
    ASSERT_GE(fields.size(), 3u) << reports[0];
    EXPECT_EQ(fields[2], "1") << reports[0];
    user().m_SoundLogOn = false;
}

// A reconnection logs into the room again, and the reels and the payout take its jackpot rule anew.
TEST_F(OzFourWilds, AReconnectionRenewsTheRoomsJackpotRule) {
    machine().m_Reel->m_JackpotFourWild = 0;
    machine().m_Payout->m_bJackpotFourWild = false;
    engine::NotificationCenter::instance().post("USER_POPUP_DISCONNECTION");
    engine::NotificationCenter::instance().post("USER_NETWORK_RELOGIN");
    settle();
    ASSERT_TRUE(machine().m_IsLogin);
    EXPECT_EQ(machine().m_Reel->m_JackpotFourWild, 1);
    forceStops({1, 1, 1, 1, 0});
    startSpin();
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    expectBooksAgree();
}

// The room's divisor thins the reels' jackpots, but a room of four wilds is thinned only when the win-ratio
// record asks for it, and then by at least 10.
TEST_F(Oz, ARoomOfFourWildsThinsItsJackpotsOnlyWhenTheRecordAsks) {
    constexpr Money kAsks = 3'000'000'000;
    struct Case {
        int fourWild;
        int divisor;
        Money checkTotal;
        int thinning;
    };
    for (const Case c : {Case{0, 3, 0, 3}, Case{1, 3, 0, 1}, Case{1, 3, kAsks, 10}, Case{0, 1, kAsks, 10},
                         Case{0, 1, 0, 1}, Case{1, 12, kAsks, 12}}) {
        machine().SetLoginData({.baseBet = 500,
                                .roomOption2 = c.fourWild,
                                .jackpotDivisor = c.divisor,
                                .jackpotCheckTotal = c.checkTotal});
        EXPECT_EQ(machine().m_Reel->m_JackpotThinning, c.thinning)
            << c.fourWild << " " << c.divisor << " " << c.checkTotal;
    }
}

// After a reconnection the machine logs into its room again.
TEST_F(Oz, AfterAReconnectionTheRoomIsEnteredAgain) {
    spin();
    engine::NotificationCenter::instance().post("USER_POPUP_DISCONNECTION");
    EXPECT_FALSE(machine().m_IsLogin);
    engine::NotificationCenter::instance().post("USER_NETWORK_RELOGIN");
    settle();
    EXPECT_TRUE(machine().m_IsLogin);
    spin();
    expectBooksAgree();
}

// A room that gives ratios of 0 and 0 plays at the defaults while the server's stay 0; a re-login sets the
// ratios in play and leaves the server's as they were.
TEST_F(Oz, TheServersRatiosStandAsTheRoomGivesThem) {
    const slot::Ratios sent = machine().m_ServerRates.ratios;
    machine().SetLoginData({.baseBet = 500});
    settle();
    EXPECT_EQ(machine().m_ServerRates.ratios, slot::Ratios{});
    EXPECT_EQ((slot::Ratios{machine().m_SlotProfitRatio1, machine().m_SlotProfitRatio2}),
              title().defaultRatios);
    EXPECT_EQ((slot::Ratios{machine().m_Reel->m_SlotProfitRatio1, machine().m_Reel->m_SlotProfitRatio2}),
              title().defaultRatios);

    engine::NotificationCenter::instance().post("USER_POPUP_DISCONNECTION");
    engine::NotificationCenter::instance().post("USER_NETWORK_RELOGIN");
    settle();
    ASSERT_TRUE(machine().m_IsLogin);
    EXPECT_EQ(machine().m_ServerRates.ratios, slot::Ratios{});
    EXPECT_EQ((slot::Ratios{machine().m_SlotProfitRatio1, machine().m_SlotProfitRatio2}), sent);
}

TEST_F(Oz, TheBetListOffersTheRoomsSteps) {
    tap(machine().m_BetItem);
    ASSERT_TRUE(machine().m_BetList->isVisible());
    // The result backdrop, blackened and stretched over the whole screen, under the list.
    const engine::Node& dark = *machine().m_DarkLayer;
    EXPECT_TRUE(dark.isVisibleInTree());
    EXPECT_EQ(dark.color(), engine::kBlack);
    EXPECT_EQ(dark.opacity(), 178);
    EXPECT_EQ(dark.boundingBox(), (engine::Rect{0, 0, 960, 640}));
    const auto layers = machine().m_MainScreen->children();
    const auto at = [&](const engine::Node* node) {
        return std::ranges::find_if(layers, [&](const auto& layer) { return layer.get() == node; });
    };
    EXPECT_LT(at(&dark), at(machine().m_BetList));
    step(2);
    screenshot("oz-bet-list");
    auto* options = machine().m_BetListMenu;
    EXPECT_FALSE(options->childByTag<engine::MenuItem>(1)->isEnabled());
    EXPECT_TRUE(options->childByTag<engine::MenuItem>(3)->isEnabled());
    tap(options->childByTag<engine::MenuItem>(3));
    EXPECT_EQ(machine().m_LineBet, 3 * machine().m_RoomBaseBet);
    EXPECT_FALSE(machine().m_BetList->isVisible());
    // The share that the new bet can win shows for two seconds.
    ASSERT_TRUE(machine().m_JackpotShareTier);
    EXPECT_TRUE(machine().m_JackpotShareTier->isVisibleInTree());
    step(60 * 2 + 10);
    EXPECT_FALSE(machine().m_JackpotShareTier);
    // The tournament panel closes it.
    tap(machine().m_BetItem);
    ASSERT_TRUE(machine().m_BetList->isVisible());
    engine::NotificationCenter::instance().post("USER_SPINATHON_SHOW");
    EXPECT_FALSE(machine().m_BetList->isVisible());
    EXPECT_FALSE(options->isEnabled());
    EXPECT_FALSE(dark.isVisible());
    engine::NotificationCenter::instance().post("USER_SPINATHON_HIDE");
    EXPECT_EQ(ZEz::betOption(20'000, 3), 500'000);
    EXPECT_EQ(ZEz::betOption(5'000, 4), 25'000);
    spin();
    expectBooksAgree();
}

// The options read the room's steps in the machine's font, and the share that a chosen bet can win stands
// 2 s to the frame, a popup over the machine holding none of it.
TEST_F(Oz, TheOptionsReadTheStepsAndTheShareStandsTwoSeconds) {
    for (const bool beneathAPopup : {false, true}) {
        tap(machine().m_BetItem);
        ASSERT_TRUE(machine().m_BetList->isVisible());
        for (int k = 0; k < slot::kBetChoices; ++k) {
            const auto* text = machine().m_BetList->childByTag<engine::Label>(6 + k);
            ASSERT_NE(text, nullptr) << k;
            EXPECT_EQ(text->font(), "font/Arial Rounded MT Bold.ttf") << k;
            EXPECT_EQ(text->text(),
                      CMiscFunc::MakeUnitStringPoint(ZEz::betOption(machine().m_RoomBaseBet, k)));
        }
        machine().onTouchBetSubBtn(
            machine().m_BetListMenu->childByTag<engine::MenuItem>(beneathAPopup ? 2 : 4));
        ASSERT_TRUE(machine().m_JackpotShareBack);
        const int frames =
            framesUntil([&] { return machine().m_JackpotShareBack == nullptr; }, beneathAPopup);
        EXPECT_EQ(frames, 2 * engine::kFramesPerSecond) << beneathAPopup;
    }
}

// The share of the jackpot follows the bet, also while a granted event spins.
TEST_F(Oz, TheJackpotShareFollowsTheBet) {
    struct Case {
        Money base;
        int level;
        int multiple;
        int fifths;
    };
    const auto shares = [this](std::initializer_list<Case> cases) {
        for (const auto [base, level, multiple, fifths] : cases) {
            machine().m_RoomBaseBet = base;
            machine().m_BetLevel = level;
            machine().m_LineBet = base * multiple;
            EXPECT_EQ(machine().SetJackpotValue(), fifths) << base << " x " << multiple;
        }
    };
    const std::initializer_list<Case> cases{{20'000, 4, 50, 5}, {20'000, 4, 25, 4}, {20'000, 4, 2, 5},
                                            {5'000, 3, 6, 1},   {5'000, 3, 4, 4},   {500, 1, 2, 2}};
    shares(cases);
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(7, title().gameType, 1'000, 2, 0, 0, "");
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(true);
    shares(cases);
    CSuperFreeSpinInfo::sharedInstance()->InitSuperFreeSpinInfo();
}

// A granted event that has run out ends at the next tap, which clears its last spin's lines: its result
// shows, then the room's bet comes back and warns of a balance that is low for it.
TEST_F(Oz, AnEventThatHasRunOutGivesBackTheRoomsBet) {
    struct Results final : slot::Events {
        void showFreeSpinResult(Money win, int) override {
            won = win;
            ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::FreeSpinResult);
        }
        void showJackpotParty(slot::Room&, bool) override {}
        void showJackpotPartyEnd() override {}
        Money won = -1;
    } results;
    slot::ports().events = &results;
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    event.SetSuperFreeSpinInfo(7, title().gameType, 1'000, 1, 0, 0, "");
    event.SetSuperFreeSpinPlay(true);
    server().answerNext(397, server::Writer());
    machine().m_LineBet = 1'000;
    forceStops({19, 14, 3, 0, 6});
    machine().onTouchSpin();
    playUntil([this] { return !machine().IsBusy(); });
    ASSERT_EQ(event.m_SpinLeft, 0);
    const auto shownLines = [this] {
        return std::ranges::count_if(machine().m_NormalLines,
                                     [](auto* line) { return line && line->isVisible(); });
    };
    ASSERT_GT(shownLines(), 0);
    setChips(10 * 25 * machine().m_RoomBaseBet);
    settle();
    machine().onTouchSpin();
    EXPECT_EQ(shownLines(), 0);  // the last spin's lines go with the event
    EXPECT_FALSE(machine().IsBusy());
    EXPECT_FALSE(event.GetSuperFreeSpinRunEnabled());
    EXPECT_EQ(machine().m_LineBet, machine().m_RoomBaseBet);
    EXPECT_GE(results.won, 0);
    auto& popups = ui::popupManager();
    EXPECT_EQ(popups.top(), popups.find(PopupKind::FreeSpinResult));
    EXPECT_TRUE(popups.IsExistPopup(PopupKind::OverBetWarning));
    popups.RemoveAllPopup();
    slot::ports().events = nullptr;
}

// Entered into a granted event: its badge stands at the bottom right under the free spins' panel and the bet
// list, over the texts' depth.
class OzEvent : public test::MachineStage, protected test::EventPorts {};

TEST_F(OzEvent, TheEventsBadgeLiesUnderThePanels) {
    grant(server(), title().gameType, 1'000, 1);
    open(title());
    auto& machine = dynamic_cast<ZEz&>(room());
    ASSERT_NE(machine.m_SuperFreeSpinBadge, nullptr);
    EXPECT_EQ(machine.m_SuperFreeSpinBadge->parent(), machine.m_MainScreen);
    EXPECT_EQ(machine.m_SuperFreeSpinBadge->position(), (engine::Vec2{653, 0}));
    EXPECT_EQ(machine.m_SuperFreeSpinBadge->zOrder(), 7);
    EXPECT_LT(machine.m_SuperFreeSpinBadge->zOrder(), machine.m_FreeSpinPanel->zOrder());
    EXPECT_LT(machine.m_SuperFreeSpinBadge->zOrder(), machine.m_BetList->zOrder());
    playOut();
    expectBooksAgree();
}

// The event's badge gives way to the bonus stage and comes back with the normal one while the event has
// spins left; a spent event's stays away, to end at the next spin.
class OzEventBadge : public OzEvent {
protected:
    bool badgeShownWithTheNormalStage(int eventSpins) {
        grant(server(), title().gameType, 1'000, eventSpins);
        open(title());
        auto& machine = dynamic_cast<ZEz&>(room());
        EXPECT_NE(machine.m_SuperFreeSpinBadge, nullptr);
        if (!machine.m_SuperFreeSpinBadge) return false;
        forceStops({17, 22, 18, 5, 0});
        for (int i = 0; i < kFreeSpins; ++i) forceStops({9, 2, 2, 5, 18});
        playUntil([&] { return machine.m_FreeSpinEndPanel->isVisible(); });
        EXPECT_FALSE(machine.m_SuperFreeSpinBadge->isVisible());
        playUntil([&] { return !machine.m_FreeSpinEndPanel->isVisible(); });
        return machine.m_SuperFreeSpinBadge->isVisible();
    }
};

TEST_F(OzEventBadge, WithASpinLeftComesBackWithTheNormalStage) {
    EXPECT_TRUE(badgeShownWithTheNormalStage(2));
    playOut();
    expectBooksAgree();
}

TEST_F(OzEventBadge, SpentStaysAwayAfterTheFreeSpins) {
    EXPECT_FALSE(badgeShownWithTheNormalStage(1));
    EXPECT_FALSE(eventBadgeShownUntilItEnds());
    playOut();
    expectBooksAgree();
    EXPECT_EQ(results.size(), 1);
}

// A tap on the spin button slides the tournament panel out first, also when the spin is then refused since
// a win still counts.
TEST_F(Oz, ATapWhileTheWinCountsStillSlidesTheTournamentPanelOut) {
    CSpinathonLayout* panel = nullptr;
    const std::function<void(engine::Node&)> find = [&](engine::Node& node) {
        for (const auto& child : node.children()) {
            if (auto* layout = dynamic_cast<CSpinathonLayout*>(child.get())) panel = layout;
            find(*child);
        }
    };
    find(*machine().m_TopBar);
    ASSERT_NE(panel, nullptr);
    machine().m_WinCounter->StartIncreaseAnimation(0, 1'000'000, false, 0);
    step(2);
    ASSERT_TRUE(machine().m_WinCounter->ischangevalue());
    panel->MoveToShow();
    ASSERT_TRUE(panel->isOpen());
    machine().onTouchSpin();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(machine().IsBusy());
    playOut();
}

// A tap while a win still counts up spins nothing, but the chips are checked first: short ones stop automatic
// spins and ask for an offer, and a room without a bet is left.
TEST_F(Oz, ATapWhileTheWinCountsStillChecksTheChips) {
    machine().m_WinCounter->StartIncreaseAnimation(0, 1'000'000, false, 0);
    step(2);
    ASSERT_TRUE(machine().m_WinCounter->ischangevalue());
    setChips(machine().TotalBet() - 1);
    machine().m_IsAuto = true;
    machine().onTouchSpin();
    EXPECT_TRUE(machine().m_IsCoinCheckPending);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_FALSE(machine().IsBusy());
    EXPECT_EQ(machine().m_SpinsPaidFor, 0);

    machine().m_LineBet = 0;
    machine().onTouchSpin();
    EXPECT_TRUE(hasLeft);
}

// The event's first spin, due a second after the machine opens, waits for a popup over it.
TEST_F(OzEvent, TheEventsFirstSpinWaitsForAPopup) {
    grant(server(), title().gameType, 1'000, 1);
    open(title());
    auto& machine = dynamic_cast<ZEz&>(room());
    underAPopup(2.0f, [&] { EXPECT_FALSE(machine.m_Reel->isSpinning()); });
    playUntil([&] { return machine.m_Reel->isSpinning(); });
    playOut();
    EXPECT_EQ(traces.size(), 1u);
    expectBooksAgree();
}

// Without a popup the event's first spin starts a second after the machine is made.
TEST_F(OzEvent, TheEventsFirstSpinStartsASecondAfterTheMachineOpens) {
    grant(server(), title().gameType, 1'000, 1);
    open(title());
    auto& machine = dynamic_cast<ZEz&>(room());
    int frames = 0;
    for (; !machine.m_Reel->isSpinning() && frames < 200; ++frames) step();
    EXPECT_EQ(frames, 60);
    playOut();
    EXPECT_EQ(traces.size(), 1u);
}

TEST_F(Oz, ThePayTableTurnsItsFivePagesAtTheBet) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[2].size(), 3u);
    EXPECT_EQ(pages[3].size(), 8u);
    EXPECT_FALSE(machine().isPayTableOpen());
}

}  // namespace
}  // namespace oz

namespace oz {
namespace {

// The shop closing over automatic spins stops them: the spin under way plays out, and no other follows.
TEST_F(Oz, TheShopClosingStopsAutomaticSpins) {
    tap(machine().m_AutoItem);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([this] { return machine().m_Reel->isSpinning(); });
    const int paid = machine().m_SpinsPaidFor;
    engine::NotificationCenter::instance().post("USER_CLOSE_BUY_CHIP");
    EXPECT_FALSE(machine().m_IsAuto);
    step(60 * 10);
    EXPECT_TRUE(machine().IsAtRest());
    EXPECT_EQ(machine().m_SpinsPaidFor, paid);
    EXPECT_TRUE(machine().m_SpinItem->isEnabled());
}

// A chip offer whose reply never comes holds back no later offer.
TEST_F(Oz, AnOfferWhoseReplyNeverComesBlocksNoOther) {
    holdReplies(net::Command::SpecialBonusChip);
    setChips(machine().TotalBet() - 1);
    settle();
    tap(machine().m_SpinItem);
    step(60 * 60);
    EXPECT_TRUE(waitUntil([this] { return machine().IsAtRest(); }));
    EXPECT_EQ(machine().m_SpinsPaidFor, 0);
}

// A room whose base bet is 0 divides by nothing: it shows the smallest share, and a spin without a bet
// leaves.
TEST_F(Oz, ARoomWithoutABaseBetIsLeftAtTheFirstSpin) {
    machine().m_RoomBaseBet = 0;
    EXPECT_EQ(machine().SetJackpotValue(), 1);
    tap(machine().m_BetItem);
    EXPECT_TRUE(machine().m_BetList->isVisible());
    tap(machine().m_BetItem);
    machine().m_LineBet = 0;
    tap(machine().m_SpinItem);
    EXPECT_TRUE(waitUntil([this] { return hasLeft; }));
    EXPECT_EQ(machine().m_SpinsPaidFor, 0);
}

TEST_F(Oz, ASymbolPlaysEachEffectFromTheLastOne) {
    const auto icon = ZEzIcon::create(13);
    EXPECT_EQ(icon->getIconKind(), 13);
    EXPECT_EQ(icon->m_FrameName, "icon_oz_a_01.png");
    machine().addChild(icon);
    icon->effect(ZEzIcon::kAnimate);
    icon->effect(ZEzIcon::kAnimate);
    EXPECT_EQ(icon->runningActionCount(), 1);
    icon->effect(ZEzIcon::kDim);
    EXPECT_EQ(icon->runningActionCount(), 0);
    EXPECT_EQ(icon->opacity(), ZEzIcon::kDimmed);
    icon->effect(ZEzIcon::kNormal);
    EXPECT_EQ(icon->opacity(), 255);
    icon->setIconKind(Scatter);
    icon->effect(ZEzIcon::kAnimate);
    step(60);
    EXPECT_EQ(icon->runningActionCount(), 0);  // a scatter plays once
}

// Every value shows the first frame of its own sheet from the package; a fix plays its sheet once at full
// opacity, cutting short the animation under way.
TEST_F(Oz, EachSymbolValueShowsItsSheetAndPlaysItsFix) {
    const std::pair<std::vector<int>, std::string> sheets[]{
        {{1}, "dorocy_wild"},
        {{2}, "scatter"},
        {{3, 102, 103, 104, 108}, "redshoe_wild"},
        {{4}, "oz_normal"},
        {{5}, "scarecrow"},
        {{6}, "tinman"},
        {{7}, "lion"},
        {{8}, "toto"},
        {{9, 13, 0, 99}, "a"},
        {{10}, "k"},
        {{11}, "q"},
        {{12}, "j"},
        {{14}, "fix_m"},
        {{202, 203, 204, 208}, "redshoe_fix_m"},
    };
    for (const auto& [kinds, sheet] : sheets) {
        for (const int kind : kinds) {
            const auto icon = ZEzIcon::create(kind);
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->m_PlistPath, icon->m_IconPath + sheet + ".plist") << kind;
            ASSERT_TRUE(icon->frame()) << kind;
            EXPECT_EQ(icon->frame()->name(), "icon_oz_" + sheet + "_01.png") << kind;
        }
    }
    const auto icon = ZEzIcon::create(OzSymbol);
    machine().addChild(icon);
    for (const auto& [type, fix] :
         {std::pair{ZEzIcon::kFixOz, "oz_fix"}, {ZEzIcon::kFixShoe, "redshoe_fix"}}) {
        icon->effect(ZEzIcon::kAnimate);
        icon->effect(type);
        EXPECT_EQ(icon->runningActionCount(), 1);
        EXPECT_EQ(icon->opacity(), 255);
        step(60);
        EXPECT_EQ(icon->runningActionCount(), 0) << fix << " plays once";
        EXPECT_EQ(icon->frame()->name().rfind(std::string("icon_oz_") + fix + "_", 0), 0u) << fix;
        icon->effect(ZEzIcon::kNormal);
        EXPECT_EQ(icon->frame()->name(), "icon_oz_oz_normal_01.png");
    }
}

// Reels 1 to 3 greet a scatter with a bounce only while the scatters run unbroken from reel 1.
TEST_F(Oz, OnlyAnUnbrokenRunOfScattersBounces) {
    const auto bounces = [this](std::function<bool(const slot::Window&)> wanted) {
        forceWhere(std::move(wanted), kRows);
        startSpin();
        std::array<bool, kReels> bounced{};
        while (machine().m_Reel->isSpinning()) {
            step();
            for (int reel = 0; reel < kReels; ++reel) {
                for (int row = 0; row < kRows; ++row)
                    bounced[reel] |= machine().m_Reel->iconAt(reel, row)->scale() > 1.01f;
            }
        }
        playOut();
        return bounced;
    };
    const auto scatters = [](const slot::Window& window, int reel) {
        return window.countOnReel(Scatter, reel);
    };
    EXPECT_EQ(
        bounces([&](const slot::Window& w) { return scatters(w, 1) && scatters(w, 2) && scatters(w, 3); }),
        (std::array{false, true, true, true, false}));
    EXPECT_EQ(
        bounces([&](const slot::Window& w) { return !scatters(w, 1) && !scatters(w, 2) && scatters(w, 3); }),
        (std::array{false, false, false, false, false}));
}

// A machine of the jackpot offers its bets 0.2 s after it has been entered.
TEST_F(Oz, TheBetPopupOpensAFifthOfASecondAfterEntry) {
    ASSERT_TRUE(CSlotInfoManager::sharedInstance()->IsJackpotAvailable(title().gameType));
    leave();
    ui::popupManager().RemoveAllPopup();
    open(title());
    EXPECT_EQ(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BetSelect); }),
              0.2 * engine::kFramesPerSecond);
    ui::popupManager().RemoveAllPopup();
    playOut();
}
}  // namespace
}  // namespace oz

namespace oz {
namespace {

// The server lost and found again, as the app meets it: the disconnection's popup, whose retry connects anew.
class OzReconnecting : public Oz {
protected:
    OzReconnecting() { user().m_LoginDone = true; }  // as the sign-in leaves it: the retry connects again

    static bool disconnected() {
        const CPopupBase* popup = ui::popupManager().top();
        return popup && popup->GetKind() == PopupKind::Disconnect;
    }
    void loseTheServer() {
        stopServer();
        ASSERT_LT(framesUntil(disconnected), kFramesAtMost);
        EXPECT_FALSE(machine().m_IsLogin);
    }
    // Leaves the game connected, the popup gone and the room's login on its way.
    void retryOnceBack() {
        startServer();
        const std::vector<engine::Node*> buttons = tappableButtons(ui::popupManager().top());
        ASSERT_EQ(buttons.size(), 1u);
        tap(buttons.front());
        step();
        EXPECT_FALSE(disconnected());
        EXPECT_FALSE(machine().m_IsLogin);
    }
    // Automatic spins go on with the login: the next one starts, with the buttons as they have them, and the
    // machine comes to rest once they are switched off.
    void expectAutomaticSpinsGoOn(int paid) {
        ASSERT_LT(framesUntil([&] { return machine().m_SpinsPaidFor != paid; }), kFramesAtMost);
        EXPECT_TRUE(machine().m_IsLogin);
        EXPECT_TRUE(machine().m_IsAuto);
        EXPECT_TRUE(machine().m_AutoItem->isEnabled());
        EXPECT_TRUE(machine().m_AutoItem->isSelected());
        EXPECT_FALSE(machine().m_SpinItem->isEnabled());
        tap(machine().m_AutoItem);
        playOut();
        EXPECT_EQ(machine().m_SpinsPaidFor, paid + 1);
        EXPECT_TRUE(machine().m_SpinItem->isEnabled());
        EXPECT_FALSE(machine().m_AutoItem->isSelected());
        spin();
        expectBooksAgree();
    }

private:
    // As the app's notices do, which the machine's stage leaves out.
    struct DisconnectNotice : engine::Object {
        DisconnectNotice() {
            engine::NotificationCenter::instance().addObserver(this, "USER_POPUP_DISCONNECTION", [] {
                ui::popupManager().ShowPopup(CDisconnectPopup::create(), PopupKind::Disconnect,
                                             PopupPriority::System);
            });
        }
    } m_notice;
};

// The server lost between two automatic spins: the next one comes due under the popup and is held by it,
// then waits for the room's login once the popup is answered.
TEST_F(OzReconnecting, AutomaticSpinsGoOnOnceTheRoomIsLoggedInAgain) {
    const slot::Stops loss{15, 20, 12, 25, 6};
    forceStops(loss);
    forceStops(loss);
    tap(machine().m_AutoItem);
    ASSERT_TRUE(machine().m_IsAuto);
    ASSERT_LT(framesUntil([this] { return machine().isScheduled(&ZEz::autoSpinByScheduler); }),
              kFramesAtMost);
    const int paid = machine().m_SpinsPaidFor;
    loseTheServer();
    step(60);  // past the 0.7 s after a loss
    EXPECT_EQ(machine().m_SpinsPaidFor, paid);
    retryOnceBack();
    expectAutomaticSpinsGoOn(paid);
}

// Offers recorded in place of their popups.
class OzOffers : public test::MachineStage, slot::Offers {
protected:
    OzOffers() { slot::ports().offers = this; }
    ~OzOffers() override { slot::ports().offers = nullptr; }

    std::vector<std::string> shown;

private:
    void showRecommendation(slot::Room&) override { shown.emplace_back("recommendation"); }
    void showSpecialBonusChip(slot::Room&) override { shown.emplace_back("bonus chips"); }
    void showGamingVoucher(slot::Room&) override { shown.emplace_back("voucher"); }
};

// Below the cut line the room set at entry, a spin that the chips would cover asks for the voucher instead,
// and automatic spins stop. Of the five machines that its reply names, the player record keeps three.
TEST_F(OzOffers, AVoucherHoldsBackTheSpinAndKeepsThreeOfItsMachines) {
    server().answerNext(23, server::Writer().tinyInt(1).bigInt(kChips / 2).bigInt(7'000));
    enter(title());
    auto& machine = dynamic_cast<ZEz&>(room());
    setChips(kChips / 2 - 2);
    settle();
    server::Writer voucher;
    voucher.bigInt(7'000).tinyInt(1).bigInt(kChips / 8).bigInt(8'000).tinyInt(5);
    for (const int gameType : {11, 12, 13, 14, 15}) voucher.integer(gameType);
    server().answerNext(21, voucher);
    machine.m_IsAuto = true;
    machine.onTouchSpin();
    settle();
    EXPECT_THAT(shown, testing::ElementsAre("voucher"));
    EXPECT_EQ(machine.m_SpinsPaidFor, 0);
    EXPECT_FALSE(machine.m_IsAuto);
    EXPECT_THAT(user().m_HotSlotType, testing::ElementsAre(11, 12, 13));
    EXPECT_EQ(user().m_GamingVoucherAmount, 7'000);
    EXPECT_TRUE(machine.m_SpinItem->isEnabled());

    // Above the voucher's new cut line, a balance of exactly the total bet spins.
    setChips(machine.TotalBet());
    settle();
    machine.onTouchSpin();
    EXPECT_EQ(machine.m_SpinsPaidFor, 1);
    EXPECT_EQ(shown.size(), 1u);
    playOut();
}

// Auto-play switched on while the room's login is still on its way starts its first spin with the login.
TEST_F(OzReconnecting, AutoPlaySwitchedOnBeforeTheLoginStartsWithIt) {
    const int paid = machine().m_SpinsPaidFor;
    loseTheServer();
    retryOnceBack();
    ASSERT_TRUE(machine().m_AutoItem->isEnabled());
    tap(machine().m_AutoItem);
    ASSERT_TRUE(machine().m_IsAuto);
    expectAutomaticSpinsGoOn(paid);
}

}  // namespace
}  // namespace oz

namespace oz {
namespace {

// The kind of spin each bet of this machine was reported as, as the server heard it.
std::vector<int>& heardBets() {
    static auto& modes = *new std::vector<int>;
    return modes;
}

void hearBet(server::Books&, server::SpinReported& spin) {
    if (!spin.isResult && spin.gameType == 27) heardBets().push_back(spin.mode);
}

const server::Enrolment kBetListener({.listeners = {hearBet}});

// The ratios are worked out after a spin's reports and their replies, never as it starts: a bet is reported
// as the last working-out left them, so the first bet of a player boosted since the login is reported as an
// ordinary spin's.
TEST_F(Oz, ABetIsReportedAsTheLastWorkingOutOfTheRatiosLeftThem) {
    machine().m_ServerRates.ratios = {1, 1};
    machine().m_BoostBalance = kChips;
    CWinRatio::sharedInstance()->m_BoostRatio = 10;
    ASSERT_FALSE(machine().m_IsRatioBoosted);
    heardBets().clear();
    spin();
    settle();
    EXPECT_EQ(heardBets(), std::vector<int>{0});
}

// Back in touch, the machine asks the server for its room and nothing of a jackpot party.
TEST_F(Oz, AReconnectionDuringAPartyAsksNothingOfIt) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = true;
    const int asked = server().requestCount(static_cast<int>(net::Command::JackpotPartyInfo));
    engine::NotificationCenter::instance().post("USER_POPUP_DISCONNECTION");
    engine::NotificationCenter::instance().post("USER_NETWORK_RELOGIN");
    settle();
    EXPECT_TRUE(machine().m_IsLogin);
    EXPECT_EQ(server().requestCount(static_cast<int>(net::Command::JackpotPartyInfo)), asked);
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = false;
}

}  // namespace
}  // namespace oz

namespace oz {
namespace {

// The buttons by the machine's state, the first that holds: automatic spins, idle, spinning. At rest a spin
// button still held down is let go.
TEST_F(Oz, TheButtonsFollowTheMachinesState) {
    ZEz& oz = machine();
    struct Row {
        const char* state;
        bool autoEnabled, autoSelected, gameEnabled;
    };
    const auto expectRow = [&](const Row& row) {
        EXPECT_EQ(oz.m_AutoItem->isEnabled(), row.autoEnabled) << row.state;
        EXPECT_EQ(oz.m_AutoItem->isSelected(), row.autoSelected) << row.state;
        for (const engine::MenuItem* item : {oz.m_SpinItem, oz.m_BetItem, oz.m_PayTableItem})
            EXPECT_EQ(item->isEnabled(), row.gameEnabled) << row.state;
        EXPECT_FALSE(oz.m_SpinItem->isSelected()) << row.state;
    };
    oz.m_SpinItem->selected();
    oz.CheckButtonStatus();
    expectRow({"idle", true, false, true});
    oz.m_IsAuto = true;
    oz.CheckButtonStatus();
    expectRow({"automatic spins", true, true, false});
    oz.m_IsAuto = false;
    oz.CheckButtonStatus();
    forceStops({15, 20, 12, 25, 6});
    startSpin();
    step();
    expectRow({"spinning", true, false, false});
    playOut();
}

}  // namespace
}  // namespace oz
