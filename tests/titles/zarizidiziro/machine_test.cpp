#include "titles/zarizidiziro/machine.h"

#include <gmock/gmock.h>

#include <map>
#include <sstream>

#include "engine/audio.h"
#include "server/events.h"
#include "server/families/party.h"
#include "tests/support/machine/machine.h"
#include "tests/support/sampled_windows.h"
#include "ui/popup_manager.h"

namespace zarizidiziro {
namespace {

TEST(ZarizidiziroRules, LinesPayTheBetterReading) {
    const std::pair<slot::PayLine, Money> cases[]{
        {{Wild, Wild, Jackpot, Jackpot, Jackpot}, 300}, {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0},
        {{Scatter, Wild, Wild, Wild, Wild}, 0},         {{Vegas, Wild, Scatter, Vegas, Vegas}, 2},
        {{Wild, Wild, Wild, Card, Card}, 240},          {{Wild, Wild, Wild, Jack, Jack}, 30},
        {{Wild, Wild, Wild, Wild, MiniSlot}, 90},
    };
    for (const auto& [line, pay] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, slot::JackpotPays{kPays}).total(), pay) << line[0];
}

TEST(ZarizidiziroRules, TheThirdWheelAddsMultipliesOrLeavesTheAward) {
    const std::pair<SmallWheels, int> cases[]{
        {{{0, 3, 2}}, 500}, {{{2, 3, 1}}, 250}, {{{4, 3, 5}}, 50},  // coins
        {{{1, 1, 0}}, 6},   {{{3, 1, 3}}, 5},   {{{5, 0, 2}}, 12}, {{{7, 0, 6}}, 4},
    };
    for (const auto& [stops, amount] : cases) EXPECT_EQ(stops.amount(), amount);
}

// The totals were worked out apart from this code, from the strips and the rules of the pay table.
TEST(ZarizidiziroRules, WindowsAcrossEverySetOfStripsPayTheWorkedOutTotals) {
    slot::Strips withoutMiniSlot(kStrips);
    withoutMiniSlot.replace(MiniSlot, Jack);
    const std::pair<slot::Strips, Money> cases[]{
        {slot::Strips(kStrips), 39'338}, {withoutMiniSlot, 39'352}, {slot::Strips(kFreeSpinStrips), 69'863}};
    for (const auto& [strips, total] : cases) {
        EXPECT_EQ(
            test::paySampledWindows(strips, 3, 4'000, slot::kLines25, kLineRules, slot::JackpotPays{kPays}),
            (test::LineTotals{total, total}));
    }
}

class Zarizidiziro : public test::Machine<Czarizidiziro, title> {
protected:
    // Three scatters, after which the small wheels stop at `segments`.
    void startWheels(std::array<int, 3> segments) {
        forceStops(kThreeScatters);
        startSpin();
        steerWheels(segments);
    }
    // Once the spin that comes has brought the small wheels, they stop at `segments`.
    void steerWheels(std::array<int, 3> segments) {
        const int wheels = featureCount("small_wheels");
        playUntil([this, wheels] { return featureCount("small_wheels") > wheels; });
        const auto comingDraw = [](core::Random copy) { return SmallWheels::draw(copy).segments; };
        for (int skipped = 0; comingDraw(core::random()) != segments; ++skipped) {
            ASSERT_LT(skipped, 100'000);
            core::random().next();
        }
    }
    void startMiniSlot(slot::Stops stops, bool absent = false) {
        forceStops(stops);
        startSpin();
        machine().m_IsMiniSlotAbsent = absent;
    }
    void look(const char* name, float seconds) {
        wait(seconds);
        screenshot(name);
    }
    Money bet() const { return machine().m_LineBet; }
    // The cells drawn bright.
    std::vector<slot::Cell> litCells() {
        std::vector<slot::Cell> cells;
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 3; ++row)
                if (machine().IconAt({reel, row})->opacity() == 255) cells.push_back({reel, row});
        }
        return cells;
    }
    // The lines that a feature logs as it starts and as it gives play back, in their order.
    std::vector<std::string> featureLog() const {
        static const std::string kLines[]{"start bonus", "start minislot", "start free spin", "end bonus",
                                          "Set Scheduler"};
        std::vector<std::string> lines;
        std::istringstream all(log());
        for (std::string line; std::getline(all, line);) {
            if (std::ranges::find(kLines, line) != std::end(kLines)) lines.push_back(line);
        }
        return lines;
    }
    int timesLogged(const std::string& line) const {
        const std::string text = log();
        int count = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
        return count;
    }
    // Since the machine was entered, for one paid spin.
    Money won() { return room().Balance() - kChips + room().TotalBet(); }
    Money bigWheelPrize() const {
        const float rotation = machine().m_BigWheel->m_Board->m_Face->rotation();
        return kBigWheelPrizes.at(CzarizidiziroBigWheel::kTurn.wheel.segmentAt(rotation)) * bet();
    }

    static constexpr slot::Stops kThreeScatters{3, 0, 10, 0, 16};
    static constexpr slot::Stops kMiniSlotAndWin{14, 18, 3, 4, 8};
    static constexpr slot::Stops kMiniSlotAlone{6, 0, 0, 0, 9};
};

// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(Zarizidiziro, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow({{_, _, _, _, _}, {_, _, _, _, _}, {Ace, Ace, Ace, Ace, Ace}},
                                 "zarizidiziro-win-bottom-row");
}

TEST_F(Zarizidiziro, TheMiniSlotMultipliesALineWinWhichIsPaidOnlyOnce) {
    screenshot("base");
    startMiniSlot(kMiniSlotAndWin);
    playUntil([this] { return machine().m_MiniSlot->isVisible(); });
    EXPECT_EQ(won(), 0);
    look("mini_slot", 2.5f);
    playOut();
    ASSERT_GT(traces.at(0).lineWin, 0);
    EXPECT_THAT(machine().m_MiniSlot->m_Value, testing::AnyOf(2, 3, 4));
    EXPECT_EQ(won(), traces[0].lineWin * machine().m_MiniSlot->m_Value);
    expectBooksAgree();
    EXPECT_THAT(log(), testing::HasSubstr("---m_Award =  " + std::to_string(traces[0].lineWin)));
    EXPECT_THAT(featureLog(), testing::ElementsAre("start minislot", "Set Scheduler"));
}

// The mini slot's three seconds from its result run under a big win's popup: the machine is free as soon as a
// popup that stood longer has closed.
TEST_F(Zarizidiziro, TheMiniSlotsEndRunsUnderABigWinsPopup) {
    forceWhere(
        [](const slot::Window& w) {
            const Money pay =
                slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).total();
            return w.count(Scatter) < 3 && w.count(MiniSlot) == 1 && w.count(Jackpot) < 5 &&
                   2 * pay > 11 * 25;
        },
        3);
    startSpin();
    EXPECT_LE(framesFreeAfterPopupHeld(5), 2);
    EXPECT_EQ(featureCount("mini_slot"), 1);
    expectBooksAgree();
}

// The reels stand as the result left them, the line win bright, while the mini slot pops up; its symbol alone
// is lit 0.7 s on, as the mini slot's run sounds.
TEST_F(Zarizidiziro, TheMiniSlotsSymbolAloneLightsUpAsItsRunSounds) {
    startMiniSlot(kMiniSlotAndWin);
    waitUntil([this] { return machine().m_MiniSlot->scale() == 0.7f; }, 10);
    const auto bright = [this] { return litCells(); };
    EXPECT_GT(bright().size(), 1u);
    look("zarizidiziro-mini-slot-pops-up", 0.35f);
    EXPECT_NEAR(framesUntil([&] { return bright().size() == 1; }), 21, 1);
    EXPECT_EQ(bright(), machine().m_Window.find(MiniSlot));
    look("zarizidiziro-mini-slot-lit", 0.1f);
    playOut();
    EXPECT_EQ(soundFrames(finished.at(0), "miniSlotRun.mp3").size(), 1u);
}

// The mini slot pops up in the frame its symbol lights, and from then on it always shows its picture or its
// running strip, the one taking the other's place in the same frame.
TEST_F(Zarizidiziro, TheMiniSlotShowsAsItsSymbolLightsAndNeverStandsEmpty) {
    startMiniSlot(kMiniSlotAlone);
    playUntil([this] { return log().find("start minislot") != std::string::npos; });
    framesUntil([this] { return litCells().size() == 1; });
    EXPECT_TRUE(machine().m_MiniSlot->isVisible());
    int frames = 0;
    for (; machine().m_MiniSlot->isVisible() && frames < 600; ++frames) {
        // The machine, and its picture or its strip.
        ASSERT_EQ(findAll<engine::Sprite>(machine().m_MiniSlot).size(), 2u) << frames;
        step();
    }
    EXPECT_EQ(frames, 30 + 84 + 180);
    playOut();
}

TEST_F(Zarizidiziro, WithoutALineWinTheMiniSlotPaysLineBetsEvenToOneWhoLeaves) {
    startMiniSlot(kMiniSlotAlone);
    playUntil([this] { return featureCount("mini_slot") == 1; });
    const Money prize = machine().m_MiniSlot->m_Value * bet();
    EXPECT_GE(prize, 30 * bet());
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, prize);
}

TEST_F(Zarizidiziro, AWindowPaysTheSumOfItsLines) {
    // In line bets, as worked out line by line from the rules.
    const std::pair<slot::Stops, int> kCases[]{{{13, 18, 3, 13, 23}, 360},
                                               {{13, 17, 3, 11, 6}, 717},
                                               {{14, 1, 2, 12, 22}, 607},
                                               {{15, 18, 2, 14, 23}, 573}};
    for (const auto& [stops, lineBets] : kCases) {
        forceStops(stops);
        spin();
        EXPECT_EQ(traces.back().lineWin, lineBets * bet()) << testing::PrintToString(stops);
    }
    for (const char* line : {"---------- ", ">>===>> line : ", "---m_Award =  "})
        EXPECT_THAT(log(), testing::HasSubstr(line));
}

TEST_F(Zarizidiziro, ASpinTakenBeforeTheWinIsCreditedKeepsIt) {
    constexpr slot::Stops kThreeCards{0, 0, 12, 0, 0};
    forceStops(kThreeCards);
    forceStops(kThreeCards);
    startSpin();
    playUntil([this] { return !traces.empty() && !room().IsBusy() && machine().m_SpinButton->isEnabled(); });
    ASSERT_GT(traces[0].lineWin, 0);
    // The win is still on its way to the top bar.
    EXPECT_EQ(CUserInfo::sharedInstance()->m_Coin + room().TotalBet(), kChips);
    tap(room().SpinButton());
    playUntil([this] { return room().m_SpinsPaidFor == 2; });
    playOut();
    EXPECT_EQ(won() + room().TotalBet(), 2 * traces.at(0).lineWin);
    expectBooksAgree();
}

TEST_F(Zarizidiziro, AJackStandsInForAnAbsentMiniSlot) {
    startMiniSlot(kMiniSlotAlone, true);
    playOut();
    EXPECT_EQ(traces.at(0).window[4][0], Jack);
    EXPECT_EQ(featureCount("mini_slot"), 0);
}

TEST_F(Zarizidiziro, CoinsAndTheBigWheelBothPayWhatTheirWheelsShow) {
    startWheels({2, 3, 5});
    playUntil([this] { return machine().m_SmallWheels[2]->isVisible(); });
    look("small_wheels", 1.8f);
    EXPECT_EQ(slot::Wheel{8}.segmentAt(machine().m_SmallWheels[1]->m_Face->rotation()), 3);
    look("chance", 3.6f);
    playUntil([this] { return machine().m_BigWheel->isVisible(); });
    look("big_wheel", 9.9f);
    playOut();
    EXPECT_EQ(won(), traces.at(0).lineWin + 50 * bet() + bigWheelPrize());
    wait(3);
    EXPECT_TRUE(machine().m_BigWheel->isVisible()) << "it stands with its prize until the next spin";
    screenshot("zarizidiziro-after-big-wheel");
    const std::string lines = log();
    for (const std::string& line :
         {std::string("smallWheelType: 0"), engine::format("get free golds : %lld", 50LL * bet()),
          std::string("node position "), std::string("small wheel position "), std::string("Set Scheduler")})
        EXPECT_THAT(lines, testing::HasSubstr(line));
    expectBooksAgree();
    startSpin();
    EXPECT_FALSE(machine().m_BigWheel->isVisible());
    playOut();
    EXPECT_THAT(log(),
                testing::AllOf(testing::HasSubstr("smallWheelType: 0"), testing::HasSubstr("node position "),
                               testing::HasSubstr("small wheel position ")));
}

TEST_F(Zarizidiziro, FreeSpinsWaitForTheBigWheelAndEndAfterTheLastOnesMiniSlot) {
    startWheels({1, 1, 6});
    for (const int lastReel : {0, 0, 22}) forceStops({5, 0, 0, 0, lastReel});
    playUntil([this] { return machine().m_BigWheel->isVisible(); });
    playUntil([this] { return machine().m_FreeSpinMode != 0; });
    EXPECT_FALSE(machine().m_BigWheel->isVisible()) << "the greeting takes its place";
    EXPECT_EQ(won(), traces.at(0).lineWin + bigWheelPrize());
    EXPECT_THAT(log(), testing::HasSubstr("smallWheelType: 1"));
    EXPECT_THAT(log(), testing::HasSubstr("get free spins : 3"));
    const engine::Node* spinsWon =
        findNode(engine::format("num_freespin_%02d.png", machine().m_FreeSpinLeft));
    ASSERT_NE(spinsWon, nullptr);
    EXPECT_FLOAT_EQ(spinsWon->scale(), 1.5f);
    look("free_spins", 1);
    // The counter's caption for the last spin stands with one spin left and while that one runs.
    std::map<int, std::string> captions;
    playUntil([&] {
        captions[machine().m_FreeSpinLeft] = machine().m_FreeSpinPanel->m_Caption->texture()->path();
        return machine().m_FreeSpinMode == 0;
    });
    for (const auto& [left, caption] : captions)
        EXPECT_THAT(caption, testing::EndsWith(left < 2 ? "/text_freespin2.png" : "/text_freespin.png"))
            << left;
    EXPECT_TRUE(captions.contains(0) && captions.contains(2));
    look("free_spins_end", 1);
    const std::vector<Money> onTheBanner = amountsShown();
    playOut();
    screenshot("zarizidiziro-after-free-spins");
    ASSERT_EQ(traces.size(), 4u);
    // The free spins end three seconds after the last one's mini slot has paid, and then its result's delay,
    // which is the mini slot's credit.
    const slot::SpinTrace& lastSpin = finished.at(3);
    ASSERT_TRUE(lastSpin.at.credited);
    EXPECT_EQ(soundFrames(lastSpin, "end_freespin.mp3"), std::vector{*lastSpin.at.credited + 180});
    const Money last = machine().m_MiniSlot->m_Value * (traces[3].lineWin > 0 ? traces[3].lineWin : bet());
    EXPECT_EQ(featureCount("mini_slot"), 1);
    EXPECT_EQ(won(), traces[0].lineWin + bigWheelPrize() + traces[1].lineWin + traces[2].lineWin + last);
    const Money total = traces[1].lineWin + traces[2].lineWin + last;
    EXPECT_EQ(std::ranges::count(onTheBanner, total), 1)
        << "the congratulation shows what the free spins paid, once";
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), total) << "and the base game keeps it after";
    expectBooksAgree();
    // The big wheel gives play back before the free spins start, and each feature logs once.
    EXPECT_THAT(featureLog(),
                testing::ElementsAre("start bonus", "Set Scheduler", "start free spin", "Set Scheduler",
                                     "start minislot", "Set Scheduler", "end bonus", "Set Scheduler"));
}

// From the reels' rest: a big win's popup opens at once, and the balance has it a second later; the small
// wheels' music starts once auto-play's delay has passed and then half a second, a second after a win.
TEST_F(Zarizidiziro, ABigWinShowsAtOnceAndTheWheelsWaitForTheResultsDelay) {
    const auto pays = [](const slot::Window& w) {
        return slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).total();
    };
    const auto rest = [&] {
        while (machine().m_StepsLeft > 0) step(1);
    };
    forceWhere(
        [&](const slot::Window& w) {
            return w.count(Scatter) < 3 && w.count(MiniSlot) == 0 && w.count(Jackpot) < 5 &&
                   pays(w) > 11 * 25;
        },
        3);
    startSpin();
    rest();
    EXPECT_LE(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }), 2);
    EXPECT_NEAR(framesUntil([this] { return isCredited(); }), 60, 2) << "under the popup";
    playOut();
    for (const bool wins : {false, true}) {
        forceWhere(
            [&, wins](const slot::Window& w) {
                const Money pay = pays(w);
                return w.count(Scatter) >= 3 && w.count(MiniSlot) == 0 && (pay > 0) == wins && pay < 11 * 25;
            },
            3);
        startSpin();
        rest();
        const std::int64_t stopped = slot::nowMs();
        std::int64_t music = 0;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (music == 0 && path.ends_with("bonus_bg.mp3")) music = slot::nowMs();
        });
        playUntil([&] { return music > 0; });
        engine::Audio::instance().setListener({});
        // The stop is timed in the frame before the one that finds the reels at rest.
        EXPECT_NEAR(music - stopped, wins ? 2000 + 1000 : 1000 + 500, 34) << wins;
        playOut();
    }
    expectBooksAgree();
}

// With the small wheels to follow, and on the last free spin, a big win's popup still opens with the result
// and the balance has the win a second into it.
TEST_F(Zarizidiziro, ABigWinBeforeAFeatureIsCreditedASecondIntoItsPopup) {
    const auto bigWin = [](bool scatters) {
        return [scatters](const slot::Window& w) {
            return (w.count(Scatter) >= 3) == scatters && w.count(MiniSlot) == 0 && w.count(Jackpot) < 5 &&
                   slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).total() >
                       11 * 25;
        };
    };
    const auto expectCreditedASecondIn = [this](const char* spin) {
        while (machine().m_StepsLeft > 0) step(1);
        EXPECT_LE(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }), 2) << spin;
        EXPECT_NEAR(framesUntil([this] { return isCredited(); }), 60, 2) << spin;
    };
    forceWhere(bigWin(true), 3);
    startSpin();
    expectCreditedASecondIn("with the wheels");
    playOut();
    startWheels({1, 1, 6});
    forceStops({5, 0, 0, 0, 0});
    forceStops({5, 0, 0, 0, 0});
    forceWhere(bigWin(false), 3);
    playUntil([this] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    const std::int64_t stood = machine().m_LastStopTime;
    playUntil([&] { return machine().m_LastStopTime != stood; });
    expectCreditedASecondIn("the last free spin");
    playOut();
    expectBooksAgree();
}

// The small wheels' award comes half a second after the last of them stops. Coins are paid then, and
// auto-play waits its delay from there and two seconds more; free spins are greeted once the result's own
// delay has passed, a second after a spin that won, and the prize of a big wheel waits as a win does.
TEST_F(Zarizidiziro, TheWheelsAwardWaitsAsTheResultsDelaysSay) {
    struct Case {
        std::array<int, 3> segments;
        const char* what;
    };
    const Case kCases[]{
        {{0, 0, 0}, "coins"}, {{1, 0, 0}, "free spins"}, {{1, 1, 6}, "big wheel, free spins"}};
    for (const auto& [segments, what] : kCases) {
        SCOPED_TRACE(what);
        const std::size_t before = finished.size();
        startWheels(segments);
        machine().m_IsAuto = true;
        playUntil([&] { return finished.size() > before; });
        machine().m_IsAuto = false;
        const slot::SpinTrace& trigger = finished[before];
        const bool won = trigger.lineWin > 0;
        // The wheels' stop sounds are the ones after the reels'.
        std::vector<int> stops = soundFrames(trigger, "spin_stop.mp3");
        std::erase_if(stops,
                      [&](int frame) { return frame <= **std::ranges::max_element(trigger.at.reels); });
        const std::vector<int> greeting = soundFrames(trigger, "gotFreeSpin.mp3");
        ASSERT_GE(stops.size(), 3u);
        const int award = stops[2] + 30;
        if (segments[0] == 0) {
            ASSERT_TRUE(trigger.at.free);
            EXPECT_NEAR(*trigger.at.free - award, won ? 240 : 180, 2);
        } else if (segments[2] != 6) {
            ASSERT_EQ(greeting.size(), 1u);
            EXPECT_NEAR(greeting[0] - award, won ? 60 : 30, 2);
        } else {
            // The chance 2 s on, 3.5 s of it, 1.5 s to the spin of 8 s; auto-play's delay then runs from
            // the prize, 1 s longer for it, and then the result's, half a second longer.
            ASSERT_EQ(greeting.size(), 1u);
            const int prize = award + 60 * (2 + 3.5 + 1.5 + 8);
            EXPECT_NEAR(greeting[0] - prize, won ? 300 + 90 : 240 + 60, 2);
        }
        playOut();
    }
    expectBooksAgree();
}

// Once auto-play's delay has passed, a popup holds none of the features' times: each starts after the
// result's delay beneath it, logged as it falls due. The wheels: 1.2 s of scatters and 2 s a wheel to their
// award, the chance 2 s on, the big wheel 3.5 s after it, its spin 1.5 s later, its prize credited 8 s and
// the result's delay on. The mini slot: it shows 0.7 s on and runs 0.5 s later, its prize credited 1.4 s and
// the result's delay on, and it goes 3 s after that.
TEST_F(Zarizidiziro, TheWheelsAndTheMiniSlotKeepTheirTimesUnderAPopup) {
    const auto logged = [this](const char* line) { return log().find(line) != std::string::npos; };
    const auto due = [this] { return slot::nowMs() - machine().m_LastStopTime > machine().m_AutoDelay; };
    startWheels({0, 0, 5});
    framesUntil(due);
    step();  // the frame that sees the delay passed
    const int resultDelay = traces.at(0).lineWin > 0 ? 90 : 60;
    playUnderAPopup([&] {
        EXPECT_LE(framesUntil([&] { return logged("start bonus"); }), 90);
        EXPECT_NEAR(framesUntil([&] { return logged("smallWheelResult"); }), 432 + resultDelay - 30, 2);
        EXPECT_NEAR(framesUntil([&] { return machine().m_BigWheel->isVisible(); }), 330, 2);
        EXPECT_NEAR(framesUntil([&] { return logged("big wheel result"); }), 90, 2);
        const Money coins = user().m_Coin;
        EXPECT_NEAR(framesUntil([&] { return user().m_Coin > coins; }), 480 + resultDelay, 2);
    });
    playOut();

    const int miniSlots = featureCount("mini_slot");
    startMiniSlot(kMiniSlotAlone);
    framesUntil([&] { return featureCount("mini_slot") > miniSlots && due(); });
    step();
    playUnderAPopup([&] {
        EXPECT_LE(framesUntil([&] { return logged("start minislot"); }), 90);
        EXPECT_NEAR(framesUntil([&] { return machine().m_MiniSlot->isVisible(); }), 30 + 42, 1);
        const Money coins = user().m_Coin;
        EXPECT_NEAR(framesUntil([&] { return user().m_Coin > coins; }), 30 + 84 + 60, 2);
        EXPECT_NEAR(framesUntil([&] { return !machine().m_MiniSlot->isVisible(); }), 180 - 60, 2);
    });
    playOut();
    expectBooksAgree();
}

// Under a popup, the big wheel gives play back 2 s after its prize, and the mini slot 3 s after its own, with
// the popup still open.
TEST_F(Zarizidiziro, TheBigWheelAndTheMiniSlotGivePlayBackAtTheirTimeUnderAPopup) {
    const auto logged = [this](const std::string& line) { return timesLogged(line); };
    const auto stepUntil = [this](const std::function<bool()>& done) {
        for (int frame = 0; !done() && frame < 20'000; ++frame) step();
    };
    startWheels({0, 0, 5});
    playUnderAPopup([&] {
        stepUntil([&] { return logged("big wheel result") > 0; });
        const int given = logged("Set Scheduler");
        const Money coins = user().m_Coin;
        EXPECT_EQ(framesUntil([&] { return user().m_Coin > coins; }), 480 + 60);  // the result's delay
        EXPECT_EQ(framesUntil([&] { return logged("Set Scheduler") > given; }), 120 - 60);
    });
    playOut();
    const int miniSlots = featureCount("mini_slot");
    startMiniSlot(kMiniSlotAlone);
    framesUntil([&] { return featureCount("mini_slot") > miniSlots; });
    playUnderAPopup([&] {
        stepUntil([&] { return machine().m_MiniSlot->isVisible(); });
        const int given = logged("Set Scheduler");
        EXPECT_EQ(framesUntil([&] { return logged("Set Scheduler") > given; }), 30 + 84 + 180);
    });
    playOut();
    expectBooksAgree();
}

// Once auto-play's delay has passed, a popup holds none of the free spins' times either: the wheels after the
// result's delay, the greeting after it again and its 3.8 s, and the end after it too and its 4.8 s before
// the base game's music. Only the first free spin waits for the popup to close.
TEST_F(Zarizidiziro, TheFreeSpinsKeepTheirTimesUnderAPopup) {
    const auto logged = [this](const std::string& line) { return timesLogged(line); };
    const auto delayPassed = [this] {
        return slot::nowMs() - machine().m_LastStopTime > machine().m_AutoDelay;
    };
    std::vector<std::array<int, 3>> runs;
    for (const bool popup : {false, true}) {
        const auto maybeUnder = [&](const std::function<void()>& play) {
            popup ? playUnderAPopup(play) : play();
        };
        std::array<int, 3> frames{};
        const int bonuses = logged("start bonus"), ends = logged("end bonus");
        startWheels({1, 0, 0});
        ASSERT_LT(framesUntil(delayPassed), kFramesAtMost);
        maybeUnder([&] { frames[0] = framesUntil([&] { return logged("start bonus") > bonuses; }); });
        playUntil(
            [&] { return logged("get free spins") > bonuses && logged("Set Scheduler") > 3 * bonuses; });
        ASSERT_LT(framesUntil(delayPassed), kFramesAtMost);
        maybeUnder([&] {
            frames[1] = framesUntil([&] { return machine().m_FreeSpinMode != 0; });
            const int spins = machine().m_FreeSpinLeft;
            for (int spin = 0; spin < spins; ++spin) forceStops({5, 0, 0, 0, 0});
            if (!popup) return;
            wait(5);
            EXPECT_EQ(machine().m_FreeSpinLeft, spins);
        });
        for (int frame = 0; logged("end bonus") == ends; ++frame) {
            ASSERT_LT(frame, 20'000);
            step();
        }
        maybeUnder(
            [&] { frames[2] = framesUntil([] { return core::sound().GetBGMPath().ends_with("/bg.mp3"); }); });
        playOut();
        runs.push_back(frames);
    }
    for (const std::array<int, 3>& frames : runs) {
        EXPECT_NEAR(frames[0], runs[0][0], 1);
        EXPECT_LT(frames[0], 120);
        EXPECT_NEAR(frames[1], runs[0][1], 1);
        EXPECT_LT(frames[1], 120);
        EXPECT_NEAR(frames[2], 30 + 288, 2);
    }
    expectBooksAgree();
}

// A feature is logged as it falls due, once auto-play's delay has passed, and starts the result's delay
// later: half a second, a second after a win. The mini slot shows 0.7 s into its start.
TEST_F(Zarizidiziro, EachFeatureIsLoggedTheResultsDelayBeforeItStarts) {
    std::map<std::string, int> loggedAt, soundedAt;
    int frame = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        soundedAt.try_emplace(std::string(path.substr(path.rfind('/') + 1)), frame);
    });
    const auto playNoting = [&](const std::function<bool()>& done) {
        for (; !done(); ++frame) {
            ASSERT_LT(frame, 20'000);
            step();
            for (const char* line : {"start bonus", "start free spin", "start minislot", "end bonus"}) {
                if (log().find(line) != std::string::npos) loggedAt.try_emplace(line, frame);
            }
        }
    };
    const auto resultDelay = [](const slot::SpinTrace& spin) { return spin.lineWin > 0 ? 60 : 30; };
    startWheels({1, 0, 0});
    for (int spin = 0; spin < 8; ++spin) forceStops({5, 0, 0, 0, 0});
    playNoting([&] { return soundedAt.contains("end_freespin.mp3"); });
    ASSERT_EQ(traces.size(), 9u);
    EXPECT_EQ(soundedAt["bonus_bg.mp3"] - loggedAt["start bonus"], resultDelay(traces.front()));
    EXPECT_EQ(soundedAt["gotFreeSpin.mp3"] - loggedAt["start free spin"], resultDelay(traces.front()));
    EXPECT_EQ(soundedAt["end_freespin.mp3"] - loggedAt["end bonus"], resultDelay(traces.back()));
    playOut();
    startMiniSlot(kMiniSlotAlone);
    playNoting([&] { return soundedAt.contains("miniSlotRun.mp3"); });
    EXPECT_EQ(soundedAt["miniSlotRun.mp3"] - loggedAt["start minislot"], 30 + 42);
    engine::Audio::instance().setListener({});
    playOut();
}

// Coins from the wheels are paid as they are awarded, and a tap may spin again at once, the wheels still
// standing for their two seconds.
TEST_F(Zarizidiziro, ATapMaySpinAgainAsTheWheelsCoinsArePaid) {
    startWheels({0, 0, 0});
    playUntil([&] { return !finished.empty(); });
    const slot::SpinTrace& trigger = finished[0];
    std::vector<int> stops = soundFrames(trigger, "spin_stop.mp3");
    std::erase_if(stops, [&](int frame) { return frame <= **std::ranges::max_element(trigger.at.reels); });
    ASSERT_GE(stops.size(), 3u);
    ASSERT_TRUE(trigger.at.free && trigger.at.credited);
    EXPECT_NEAR(*trigger.at.credited, stops[2] + 30, 1);
    EXPECT_NEAR(*trigger.at.free, *trigger.at.credited, 1);
    expectBooksAgree();
}

// A big win on the big wheel: its popup opens as the wheel stops, 1.5 s after it rises and 8 s of its spin,
// and the balance has it after the result's delay, under the popup.
TEST_F(Zarizidiziro, TheBigWheelsBigWinOpensItsPopupAsTheWheelStops) {
    startWheels({0, 0, 5});
    playUntil([this] { return machine().m_BigWheel->isVisible(); });
    const auto comingSegment = [](core::Random copy) {
        return copy.below(CzarizidiziroBigWheel::kTurn.wheel.segments);
    };
    while (comingSegment(core::random()) != 0) core::random().next();  // 2000 line bets
    EXPECT_NEAR(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }), 60 * 9.5, 2);
    EXPECT_NEAR(framesUntil([this] { return isCredited(); }), traces.at(0).lineWin > 0 ? 90 : 60, 2);
    playOut();
    EXPECT_EQ(won(), traces[0].lineWin + 10 * bet() + 2000 * bet());
    expectBooksAgree();
}

// The big wheel cheers a prize of 300 line bets or more as it stops, and only clicks for less.
TEST_F(Zarizidiziro, TheBigWheelCheersAPrizeOfThreeHundredLineBetsOrMore) {
    const std::pair<int, const char*> cases[]{{8, "spin_stop.mp3"}, {9, "congratsBigWheel.mp3"}};
    for (const auto& [segment, sound] : cases) {
        SCOPED_TRACE(kBigWheelPrizes.at(segment));
        startWheels({0, 0, 5});
        playUntil([this] { return machine().m_BigWheel->isVisible(); });
        const auto comingSegment = [](core::Random copy) {
            return copy.below(CzarizidiziroBigWheel::kTurn.wheel.segments);
        };
        while (comingSegment(core::random()) != segment) core::random().next();
        std::vector<std::string> sounds;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (path.ends_with("/spin_stop.mp3") || path.ends_with("/congratsBigWheel.mp3"))
                sounds.emplace_back(path.substr(path.rfind('/') + 1));
        });
        const int turns = timesLogged("big wheel result");
        playUntil([&] { return timesLogged("big wheel result") > turns; });
        wait(CzarizidiziroBigWheel::kTurn.seconds + 0.1f);
        engine::Audio::instance().setListener({});
        EXPECT_EQ(sounds, std::vector<std::string>{sound});
        playOut();
    }
    expectBooksAgree();
}

// Tinted by full white, it drops to black and runs back up to white, once a flash.
TEST_F(Zarizidiziro, AStoppedWheelsArrowFlashesWhite) {
    constexpr slot::WheelTurn kTurn{{8}, -10, 1, engine::Ease::ExponentialOut};
    auto* wheel =
        machine().addChild(engine::make<ShadedWheel>(machine().Path("smallwheel/smallwheel_"), "1.png"));
    wheel->setPosition(slot::kScreen.center());
    const engine::Node& arrow = *wheel->children().back();
    wheel->Turn(kTurn, 0, 2);
    int flashes = 0;
    int framesDark = 0;
    engine::Color before = arrow.color();
    for (int frame = 0; frame < 60 * 2; ++frame) {
        step();
        const engine::Color now = arrow.color();
        EXPECT_TRUE(now.r == now.g && now.g == now.b) << frame;
        if (now.r < before.r) ++flashes;
        if (now.r < 255) ++framesDark;
        if (frame == 64) screenshot("zarizidiziro-arrow-flash");
        before = now;
    }
    EXPECT_EQ(flashes, 2);
    EXPECT_NEAR(framesDark, 2 * 12, 2);
    EXPECT_EQ(arrow.color(), engine::kWhite);
}

// Opened into a granted event of one spin, which wins a line and brings the small wheels: the line win is
// reported as an ordinary spin of the event, the wheels' coins apart as its feature spin.
class ZarizidiziroEvent : public Zarizidiziro, protected test::EventPorts {
protected:
    static constexpr Money kEventBet = 1'000;

    void SetUp() override {
        grant(server(), title().gameType, kEventBet, 1);
        open(title());
    }
};

TEST_F(ZarizidiziroEvent, TheSmallWheelsCoinsAreReportedAsTheEventsFeatureSpin) {
    forceWhere(
        [](const slot::Window& window) {
            bool lineWin = false;
            for (int row = 0; row < 3; ++row) {
                const int first = window[0][row];
                lineWin |= first != Scatter && window[1][row] == first && window[2][row] == first;
            }
            return window.count({Scatter}) == 3 && window.count({MiniSlot}) == 0 && lineWin;
        },
        3);
    test::takeReportedResults();
    steerWheels({0, 3, 0});
    playOut();
    ASSERT_EQ(traces.size(), 1u);
    ASSERT_GT(traces[0].lineWin, 0);
    const std::vector<std::pair<Money, int>> expected{
        {traces[0].lineWin, server::SpinReported::SuperFreeSpin},
        {250 * kEventBet, server::SpinReported::SuperFeature}};
    EXPECT_EQ(test::takeReportedResults(), expected);
    expectBooksAgree();
}

// The big wheel's prize after them is an ordinary spin's again.
TEST_F(ZarizidiziroEvent, TheBigWheelsPrizeIsReportedAsAnOrdinarySpin) {
    forceStops(kThreeScatters);
    test::takeReportedResults();
    steerWheels({2, 3, 5});
    playOut();
    ASSERT_EQ(traces.size(), 1u);
    const std::vector<std::pair<Money, int>> expected{
        {traces[0].lineWin, server::SpinReported::SuperFreeSpin},
        {50 * kEventBet, server::SpinReported::SuperFeature},
        {bigWheelPrize() / bet() * kEventBet, server::SpinReported::SuperFreeSpin}};
    EXPECT_EQ(test::takeReportedResults(), expected);
    expectBooksAgree();
}

// At a jackpot party four jackpots before the mini slot win the jackpot, and the mini slot's prize after it
// opens no big win, whether the jackpot's popup still stands or has closed.
class ZarizidiziroAllWinsBig : public test::Machine<Czarizidiziro, test::everyWinIsBig<title>> {};

TEST_F(ZarizidiziroAllWinsBig, AMiniSlotAfterAPartysJackpotOpensNoBigWin) {
    server().with([](server::Books& books) { server::startParty(books, {.titles = {37}, .jackpots = 2}); });
    network().GetJackpotPartyInfo();
    settle();
    for (const bool closedAtOnce : {false, true}) {
        SCOPED_TRACE(closedAtOnce ? "its popup closed at once" : "its popup left open");
        const int jackpots = featureCount("jackpot"), miniSlots = featureCount("mini_slot");
        forceStops({2, 2, 2, 2, 9});
        startSpin();
        machine().m_IsMiniSlotAbsent = false;
        ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }, 30));
        if (closedAtOnce) ui::popupManager().RemovePopup(PopupKind::JackPot);
        playOut();
        EXPECT_EQ(featureCount("jackpot"), jackpots + 1);
        EXPECT_EQ(featureCount("mini_slot"), miniSlots + 1);
        EXPECT_EQ(featureCount("big_win"), 0);
        EXPECT_FALSE(machine().m_IsBigHitMission);
        expectBooksAgree();
    }
}

// A reel sounds "scatter.mp3" as it stops only while the scatters line up on reels 1, 3 and 5 so far.
TEST_F(Zarizidiziro, TheStopSoundsBuildUpToThreeScatters) {
    const std::string S = "scatter.mp3", s = "spin_stop.mp3";
    const std::pair<slot::Stops, std::vector<std::string>> cases[]{
        {{3, 0, 10, 0, 16}, {S, s, S, s, S}},
        {{3, 0, 10, 0, 0}, {S, s, S, s, s}},
        {{3, 0, 0, 0, 16}, {S, s, s, s, s}},
        {{0, 0, 10, 0, 16}, {s, s, s, s, s}},
    };
    for (const auto& [stops, sounds] : cases) {
        forceStops(stops);
        spin();
        std::vector<std::string> stopSounds;
        for (const auto& [frame, sound] : finished.back().at.sounds)
            if ((sound == S || sound == s) && stopSounds.size() < 5) stopSounds.push_back(sound);
        EXPECT_EQ(stopSounds, sounds) << testing::PrintToString(stops);
    }
}

TEST_F(Zarizidiziro, FiveJackpotSymbolsWinTheJackpot) {
    forceStops({1, 1, 1, 1, 1});
    spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

// The line pay, as the reels' runs and the pay table read it.
TEST_F(Zarizidiziro, ALineRunPaysAsItsFirstSymbolThatIsNotWild) {
    struct Case {
        slot::PayLine line;
        int count;
        Money bets;
    };
    const Case cases[]{
        {{Wild, Wild, Jackpot, Jackpot, Jackpot}, 5, 300},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 5, 0},
        {{Wild, Wild, Wild, Card, Card}, 5, 240},
        {{Wild, Wild, Wild, Card, Card}, 3, 30},
        {{Card, Wild, Card, Jack, Jack}, 3, 24},
        {{Dice}, 4, 54},
        {{Wild}, 5, 300},
    };
    for (const auto& [line, count, bets] : cases)
        EXPECT_EQ(machine().getPayOut(line, count), bets * bet()) << line[0] << " x" << count;
}

TEST_F(Zarizidiziro, ThePayTablePricesEverySymbol) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[2].size(), 4u + 8 * 3);
}

// Spins the wheels award beneath a popup start at their time all the same, as the wheels themselves do.
TEST_F(Zarizidiziro, FreeSpinsAwardedBeneathAPopupStartAtTheirTime) {
    std::vector<int> greeted;
    for (const bool popup : {false, true}) {
        int frame = 0, at = -1;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (at < 0 && path.ends_with("/gotFreeSpin.mp3")) at = frame;
        });
        startWheels({1, 0, 0});
        const auto play = [&] {
            for (; at < 0 && frame < 3000; ++frame) step();
        };
        popup ? playUnderAPopup(play) : play();
        engine::Audio::instance().setListener({});
        greeted.push_back(at);
        playOut();
    }
    ASSERT_GT(greeted[0], 0);
    EXPECT_EQ(greeted[1], greeted[0]);
}

}  // namespace
}  // namespace zarizidiziro
