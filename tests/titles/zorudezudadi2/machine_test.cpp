#include "titles/zorudezudadi2/machine.h"

#include <map>

#include "engine/audio.h"
#include "engine/clipping.h"
#include "hud/super_free_spin.h"
#include "tests/support/machine/machine.h"
#include "tests/support/sampled_windows.h"

namespace zorudezudadi2 {
namespace {

TEST(ZorudEzudadi2Rules, LinesPayTheBestOfThreeReadings) {
    const std::pair<std::array<int, 5>, Money> cases[]{
        {{Seven, TripleSeven, SuperSeven, Seven, Seven}, 70},
        {{Seven, Seven, Seven, Seven, Seven}, 80},
        {{Seven, Seven, Seven, Seven, TripleSeven}, 70},
        {{Seven, TripleSeven, Seven, Heart, Seven}, 0},
        {{TripleBar, DoubleBar, Bar, DoubleBar, Heart}, 12},
        {{TripleBar, DoubleBar, Bar, Wild, Heart}, 0},
        {{Wild, Wild, Wild, Clover, Clover}, 15},
        {{Wild, Wild, Scatter, Wild, Wild}, 1},
        {{Wild, Wild, Jackpot, Jackpot, Jackpot}, 150},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0},
    };
    for (const auto& [line, pay] : cases) EXPECT_EQ(bestRun(line).pay, pay) << testing::PrintToString(line);
}

// The totals were worked out apart from this code, from the strips and the rules of the pay table.
TEST(ZorudEzudadi2Rules, WindowsAcrossEverySetOfStripsPayTheWorkedOutTotals) {
    StripTable superSeven = kStrips;
    superSeven[2][SuperOffer::kPosition] = SuperSeven;
    const std::pair<StripTable, Money> cases[]{{kStrips, 32'590},
                                               {superSeven, 33'007},
                                               {kFreeSpinStrips, 38'933},
                                               {kSuperSevenStrips, 162'338},
                                               {kSuperBarStrips, 862'279}};
    for (const auto& [strips, total] : cases) {
        EXPECT_EQ(test::paySampledWindows(slot::Strips(strips), 3, 4'000, lineWins),
                  (test::LineTotals{total, total}));
    }
}

class ZorudEzudadi2 : public test::Machine<CZorudEzudadi2, title> {
protected:
    Money bets(Money count) { return count * machine().m_LineBet; }

    // The coming spin stops there, with this super symbol on reel 1's strip or with none.
    void force(const slot::Stops& stops, std::optional<Symbol> super = {}) {
        machine().ScriptSpin([=, this](const slot::Strips&) {
            machine().m_SuperOffer = {super.value_or(SuperSeven), super ? SuperOffer::kDrawRange - 1 : 0, 0};
            return stops;
        });
    }
    void shoot(std::size_t spins, float seconds, const std::string& name) {
        playUntil([&] { return traces.size() == spins; });
        wait(seconds);
        screenshot("zorudezudadi2-" + name);
    }
    // The coming spin wins a big win, and nothing else.
    void forceBigWin() {
        forceWhere(
            [](const slot::Window& w) {
                return w.count(Scatter) < 3 && w.count(SuperSeven) == 0 && w.count(SuperBar) == 0 &&
                       w.count(kBars) < 15 && lineWins(w).pay() >= 12 * 25;
            },
            3);
    }
    Money tracedWins() const {
        Money sum = 0;
        for (const slot::SpinTrace& trace : traces) sum += trace.lineWin;
        return sum;
    }
};

TEST_F(ZorudEzudadi2, AWindowPaysTheSumOfItsLines) {
    // In line bets, as worked out line by line from the rules; the first two are rich in mixed runs.
    const std::pair<slot::Stops, int> kCases[]{{{16, 15, 24, 11, 17}, 350},
                                               {{16, 25, 15, 11, 19}, 253},
                                               {{12, 16, 11, 16, 0}, 261},
                                               {{17, 18, 1, 17, 0}, 255}};
    for (const auto& [stops, lineBets] : kCases) {
        force(stops);
        spin();
        EXPECT_EQ(traces.back().lineWin, bets(lineBets)) << testing::PrintToString(stops);
    }
}

TEST_F(ZorudEzudadi2, ASuperSymbolOutsideTheWindowStartsNothingAndTheKindsTakeTurns) {
    screenshot("zorudezudadi2-rest");
    force({6, 0, 0, 0, 0}, SuperBar);
    spin();
    EXPECT_EQ(traces.size(), 1);
    // Each spin that places a super symbol on a strip logs where.
    int placed = 0;
    for (int spins = 0; spins < 8; ++spins) {
        const std::size_t before = log().size();
        startSpin();
        const SuperOffer& offer = machine().m_SuperOffer;
        if (spins == 0) {
            EXPECT_EQ(offer.symbol, SuperSeven);
        }
        const std::string since = log().substr(before);
        const auto table = std::ranges::find(SuperOffer::kReels, offer.reel) - SuperOffer::kReels.begin();
        for (const std::string& line : {engine::format("m_SuperSymbol_Index is %d", static_cast<int>(table)),
                                        engine::format("index is %d", offer.reel)})
            EXPECT_EQ(since.find(line) != std::string::npos, offer.isPlaced(false)) << line;
        placed += offer.isPlaced(false);
        playOut();
    }
    EXPECT_GT(placed, 0);
}

TEST_F(ZorudEzudadi2, ASuperSevenFixesSevensAndWildsForAFreeRespin) {
    force({4, 17, 10, 15, 8}, SuperSeven);
    constexpr slot::Stops kRespin{5, 7, 21, 6, 3};
    forceStops(kRespin);
    startSpin();
    shoot(1, 4, "sign");
    playUntil([&] { return machine().m_IsSpecialMode; });
    shoot(1, 2.8f, "respin");
    shoot(2, 0.5f, "respin-result");
    playOut();

    slot::Window expected = slot::Strips(kSuperSevenStrips).window(kRespin, 3);
    const slot::Window& first = traces.at(0).window;
    ASSERT_GT(first.count(Wild), 0);
    for (const slot::Cell cell : first.find({Wild, Seven, TripleSeven, SuperSeven}))
        expected[cell] = first[cell];
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(traces[1].window, expected);
    EXPECT_THAT(log(), testing::HasSubstr("superseven and bar is false"));
    // The respin's reels start to its own sound in place of the spin's, which the spin before it had.
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(soundFrames(finished[0], "spin.mp3"), std::vector{0});
    EXPECT_EQ(soundFrames(finished[1], "respin.mp3"), std::vector{0});
    EXPECT_TRUE(soundFrames(finished[1], "spin.mp3").empty());
    expectBooksAgree();
    EXPECT_EQ(account().bet, bets(25));
    EXPECT_EQ(account().won, tracedWins());
    EXPECT_THAT(log(), testing::HasSubstr("superseven and bar is false"));
}

// The respin draws no super symbol, and none stands on the strips after it until the next spin draws one.
TEST_F(ZorudEzudadi2, AfterTheRespinNoSuperSymbolStandsOnTheStrips) {
    force({4, 17, 10, 15, 8}, SuperSeven);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    wait(1);
    ASSERT_FALSE(machine().m_IsSpecialMode);
    EXPECT_EQ(machine().m_SuperOffer.draw, 0);
    EXPECT_EQ(machine().m_ReelArray.at(0, SuperOffer::kPosition), kStrips[0][SuperOffer::kPosition]);
    playOut();
}

// The fixed pictures stand on the effect layer at depth 100. The super symbol's plays as it is fixed, its
// second frame 0.12 s later; the other sevens' 1.5 s after that, and the wild's not at all.
TEST_F(ZorudEzudadi2, TheFixedPicturesPlayInTheirTurn) {
    force({4, 17, 10, 15, 8}, SuperSeven);
    startSpin();
    framesUntil([&] { return machine().m_IsSpecialMode; });
    ASSERT_TRUE(machine().m_IsSpecialMode);
    std::map<int, std::pair<CSlotIcon*, const engine::SpriteFrame*>> pictures;  // one of each
    for (const auto& child : machine().m_IconLayer2->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->zOrder(), 100) << icon->m_Id;
        pictures.try_emplace(icon->m_Id, icon, icon->frame());
    }
    ASSERT_THAT(pictures, testing::SizeIs(4));
    std::map<int, int> changedAt;
    for (int frame = 1; frame <= 120; ++frame) {
        step();
        for (const auto& [id, picture] : pictures) {
            if (picture.first->frame() != picture.second) changedAt.try_emplace(id, frame);
        }
    }
    EXPECT_THAT(changedAt, testing::ElementsAre(testing::Pair(fixedPicture(TripleSeven), 98),
                                                testing::Pair(fixedPicture(Seven), 98),
                                                testing::Pair(fixedPicture(SuperSeven), 8)));
    playOut();
}

// Each reel's two lights take turns from the frame the sign starts to drop in: picture 0 lit on reels 1, 3
// and 5, picture 1 on reels 2 and 4. They are unlit in the frame that makes them.
TEST_F(ZorudEzudadi2, TheReelLightsTakeTurnsFromTheSignsFirstFrame) {
    force({4, 17, 10, 15, 8}, SuperSeven);
    startSpin();
    // Made unlit, they are not to be found by their pictures: the cabinet's node of ten.
    const engine::Node* sign = nullptr;
    const auto made = [&]() -> const engine::Node* {
        for (const auto& child : machine().m_MachineLayer->children()) {
            if (dynamic_cast<const Sign*>(child.get())) sign = child.get();
            if (child->children().size() == 10u) return child.get();
        }
        return nullptr;
    };
    framesUntil([&] { return made() != nullptr; });
    const engine::Node* lights = made();
    ASSERT_TRUE(lights && sign);
    const auto pictures = lights->children();
    for (const bool dropping : {false, true}) {
        EXPECT_EQ(sign->isVisible(), dropping);
        for (int reel = 0; reel < 5; ++reel) {
            for (const int picture : {0, 1})
                EXPECT_EQ(pictures[2 * reel + picture]->isVisible(), dropping && reel % 2 == picture)
                    << reel << " " << picture << (dropping ? " as the sign drops" : " as they are made");
        }
        step();
    }
    EXPECT_EQ(findNode("freespin_reel0.png")->parent(), lights);
    playOut();
}

// Counted from the frame that starts the super spin (its sign shows in the next): the sign has risen away and
// the symbols fix 4.2 s later, and the respin starts in the frame after the frame step is back, 6.5 s on.
TEST_F(ZorudEzudadi2, TheSuperSpinFixesAndRespinsOnTime) {
    force({4, 17, 10, 15, 8}, SuperSeven);
    startSpin();
    const engine::Node* sign = nullptr;
    for (const auto& child : machine().m_MachineLayer->children())
        if (dynamic_cast<const Sign*>(child.get())) sign = child.get();
    ASSERT_NE(sign, nullptr);
    framesUntil([&] { return sign->isVisible(); });
    int frame = 0;
    std::map<std::string, int> heard;
    engine::Audio::instance().setListener([&](std::string_view path) {
        for (const char* file : {"fixReel.mp3", "respin.mp3"})
            if (path.ends_with(file)) heard.try_emplace(file, frame);
    });
    int hidden = 0;
    for (frame = 2; frame < 420 && !heard.contains("respin.mp3"); ++frame) {
        step();
        if (hidden == 0 && !sign->isVisible()) hidden = frame;
    }
    engine::Audio::instance().setListener({});
    EXPECT_EQ(hidden, 252);
    EXPECT_THAT(heard,
                testing::ElementsAre(testing::Pair("fixReel.mp3", 252), testing::Pair("respin.mp3", 391)));
    playOut();
}

// Auto-play waits half a second after a stop, 1.5 s more after a win.
TEST_F(ZorudEzudadi2, AutoPlayWaitsLongerAfterAWin) {
    for (const bool wins : {false, true}) {
        forceWhere(
            [wins](const slot::Window& w) {
                const Money pay = lineWins(w).pay();
                return w.count(Scatter) < 3 && w.count(SuperSeven) == 0 && w.count(SuperBar) == 0 &&
                       w.count(kBars) < 15 && (pay > 0) == wins && pay < 11 * 25;
            },
            3);
    }
    const std::vector<int> pauses = autoPlayPauses(2);
    tap(machine().m_AutoButton);
    playOut();
    ASSERT_EQ(traces[0].lineWin, 0);
    ASSERT_GT(traces[1].lineWin, 0);
    // From the reels' rest, within a few frames.
    EXPECT_THAT(pauses, testing::ElementsAre(testing::AllOf(testing::Ge(500), testing::Lt(550)),
                                             testing::AllOf(testing::Ge(2000), testing::Lt(2050))));
}

// A queued feature starts once auto-play's delay has passed and then what the result's shows took: the free
// spins' greeting 0.2 s after that, the super spin's sign at once (its symbols fix 4.2 s into it). Once
// auto-play's delay has passed, all of it is timed.
TEST_F(ZorudEzudadi2, AFeatureWaitsForAutoPlaysDelayAndTheResultsShows) {
    const auto scatters = [](bool wins) {
        return [wins](const slot::Window& w) {
            const Money pay = lineWins(w).pay();
            return w.count(Scatter) >= 3 && w.count(SuperSeven) == 0 && w.count(SuperBar) == 0 &&
                   w.count(kBars) < 15 && (pay > 0) == wins && pay < 11 * 25;
        };
    };
    struct Case {
        std::function<void()> force;
        const char* heard;
        int msWithoutWin, msWithWin;
    };
    const Case kCases[]{
        {[&] { forceWhere(scatters(false), 3); }, "bonus_bg.mp3", 500 + 200, 0},
        {[&] { forceWhere(scatters(true), 3); }, "bonus_bg.mp3", 0, 2000 + 1500 + 200},
        {[&] {
             force({4, 17, 10, 15, 8}, SuperSeven);
         },
         "fixReel.mp3", 500 + 4200, 2000 + 1500 + 4200},
    };
    // A popup opened once auto-play's delay has passed holds none of the rest: it is heard beneath it.
    for (const bool underAPopup : {false, true}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.heard << (underAPopup ? " under a popup" : ""));
            c.force();
            traces.clear();
            startSpin();
            playUntil([&] { return machine().m_StepsLeft == 0; });
            const std::int64_t rest = slot::nowMs();
            std::int64_t heard = 0;
            engine::Audio::instance().setListener([&](std::string_view path) {
                if (heard == 0 && path.ends_with(c.heard)) heard = slot::nowMs();
            });
            ASSERT_EQ(traces.size(), 1u);
            const bool wins = traces[0].lineWin > 0;
            const int expected = wins ? c.msWithWin : c.msWithoutWin;
            ASSERT_GT(expected, 0);
            if (underAPopup) {
                const int delayMs = wins ? 2000 : 500;
                wait(static_cast<float>(delayMs + 100) / 1000);
                ASSERT_EQ(heard, 0);
                this->underAPopup(static_cast<float>(expected - delayMs) / 1000, [] {});
            } else {
                playUntil([&] { return heard > 0; });
            }
            engine::Audio::instance().setListener({});
            // The stop is timed in the frame before the one that finds the reels at rest.
            EXPECT_NEAR(heard - rest, expected, 34);
            playOut();
        }
    }
    expectBooksAgree();
}

// A big win holds the machine until its popup has closed: held past auto-play's delay, it leaves the machine
// free as it closes.
TEST_F(ZorudEzudadi2, ABigWinsPopupHeldLongLeavesTheMachineFreeAsItCloses) {
    forceBigWin();
    startSpin();
    EXPECT_LE(framesFreeAfterPopupHeld(6), 1);
    expectBooksAgree();
}

// A big win's popup opens 1.5 s after the stop and the balance shows the win a second later, timed: beneath
// the popup, and beneath another one opened before.
TEST_F(ZorudEzudadi2, ABigWinIsCreditedOnTimeUnderPopups) {
    forceBigWin();
    startSpin();
    expectBigWinCreditedUnderItsPopup(90, 60, 330);
    forceBigWin();
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    wait(0.5f);
    underAPopup(2.1f, [&] {
        EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
        EXPECT_TRUE(isCredited());
    });
    playOut();
    expectBooksAgree();
}

// With the super spin to follow, and on the last free spin, a big win's popup opens 1.5 s after the stop and
// the balance has the win a second into it.
TEST_F(ZorudEzudadi2, ABigWinBeforeTheSuperSpinOrTheFreeSpinsEndIsCreditedASecondIntoItsPopup) {
    const auto expectCreditedASecondIn = [this](const char* spin) {
        EXPECT_NEAR(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }), 90, 2)
            << spin;
        EXPECT_NEAR(framesUntil([this] { return isCredited(); }), 60, 2) << spin;
    };
    // The strips hold no big win beside three scatters: the super spin follows this one.
    StripTable placed = kStrips;
    placed[0][SuperOffer::kPosition] = SuperSeven;
    slot::Stops super{};
    for (std::uint32_t draw = 1; super == slot::Stops{}; draw = draw * 1'103'515'245u + 12'345u) {
        slot::Stops stops{};
        for (int reel = 0; reel < 5; ++reel) {
            draw = draw * 1'103'515'245u + 12'345u;
            stops[reel] = static_cast<int>((draw >> 16) % placed[reel].size());
        }
        const slot::Window w = slot::Strips(placed).window(stops, 3);
        if (w.count(SuperSeven) > 0 && w.count(Scatter) < 3 && lineWins(w).pay() >= 12 * 25) super = stops;
    }
    force(super, SuperSeven);
    startSpin();
    playUntil([this] { return !traces.empty(); });
    expectCreditedASecondIn("before the super spin");
    playOut();
    force({10, 0, 7, 0, 7});
    for (int i = 1; i < kFreeSpinsAwarded; ++i) force({7, 0, 8, 0, 0});
    forceBigWin();
    startSpin();
    playUntil([this] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    const std::size_t before = traces.size();
    playUntil([&] { return traces.size() > before; });
    expectCreditedASecondIn("the last free spin");
    playOut();
    expectBooksAgree();
}

TEST_F(ZorudEzudadi2, AScreenOfBarsPaysItsOwnPrize) {
    force({4, 17, 10, 15, 8}, SuperBar);  // its wilds are not fixed
    forceStops({7, 3, 7, 7, 4});
    startSpin();
    shoot(2, 2, "all-bar");
    // The shade with the bars stands beneath the won lines.
    const auto& cabinet = machine().m_MachineLayer->children();
    const auto shade = std::ranges::find_if(
        cabinet, [](const auto& child) { return dynamic_cast<const engine::ColorLayer*>(child.get()); });
    ASSERT_NE(shade, cabinet.end());
    EXPECT_LT(drawnAt(**shade), drawnAt(*machine().m_WinLineDrawer));
    // A big win, after which auto-play waits 2 s more, and 4 s more for the screen of bars; 1.5 s more
    // once the big win's popup has opened.
    EXPECT_EQ(machine().m_AutoDelay, 500 + 1500 + 2000 + 4000);
    // Timed under a popup too: the bars' 4.5 s, the big win's popup 1.5 s later and the credit a second on.
    underAPopup(4.5f + 1.5f + 1 - 2 + 0.1f, [&] {
        EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
        EXPECT_TRUE(isCredited());
        EXPECT_EQ(machine().m_AutoDelay, 500 + 1500 + 2000 + 4000 + 1500);
    });
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, traces[0].lineWin + bets(kAllBarPay));
    EXPECT_THAT(log(), testing::HasSubstr("isAllBar"));
}

TEST_F(ZorudEzudadi2, TheLastFreeSpinStillGetsItsSuperSpin) {
    force({10, 0, 7, 0, 7});
    // One free spin on the way wins, so that their total is not the last one's win.
    for (int i = 1; i < kFreeSpinsAwarded; ++i)
        force(i == 5 ? slot::Stops{0, 0, 3, 0, 0} : slot::Stops{7, 0, 8, 0, 0});
    force({4, 0, 8, 0, 0}, SuperBar);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    shoot(1, 2, "banner");
    shoot(3, 0.1f, "free-spins");
    // The congratulation shows with their total, not with the last spin's win.
    playUntil([&] { return traces.size() == 12 && findNode("congratulation.png") != nullptr; });
    wait(2);
    screenshot("zorudezudadi2-congratulation");
    ASSERT_TRUE(machine().m_FreeSpinMode);
    EXPECT_TRUE(machine().m_WinCounter->isVisibleInTree());
    EXPECT_EQ(machine().m_WinCounter->value(), tracedWins() - traces[0].lineWin);
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0) << "the last spin's lines stay under the total";
    playUntil([&] { return traces.size() == 12 && !machine().m_FreeSpinMode; });
    wait(1);
    screenshot("zorudezudadi2-after-free-spins");
    // The base game after them shows what they won in all, until the next spin.
    EXPECT_TRUE(machine().m_WinCounter->isVisibleInTree());
    EXPECT_EQ(machine().m_WinCounter->value(), tracedWins() - traces[0].lineWin);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 12);
    EXPECT_EQ(account().bet, bets(25));
    EXPECT_EQ(account().won, tracedWins());
}

// The free spins' greeting and farewell are timed: a popup opened over them holds neither. The banner comes
// 2 s after the scatters' music, and the base game's controls 6 s after the congratulation.
TEST_F(ZorudEzudadi2, TheFreeSpinsComeAndGoOnTimeUnderAPopup) {
    force({10, 0, 7, 0, 7});
    for (int i = 0; i < kFreeSpinsAwarded; ++i) force({7, 0, 8, 0, 0});
    startSpin();
    const auto music = [] { return engine::Audio::instance().musicPath(); };
    playUntil([&] { return music().ends_with("bonus_bg.mp3"); });
    underAPopup(2.1f,
                [&] { EXPECT_NE(findNode("bonus_led.png"), nullptr) << "the banner waited for the popup"; });
    playUntil([&] { return music().ends_with("end_freespin.mp3"); });
    ASSERT_TRUE(machine().m_FreeSpinMode);
    underAPopup(
        6.1f, [&] { EXPECT_FALSE(machine().m_FreeSpinMode) << "the free spins' end waited for the popup"; });
    playOut();
    EXPECT_EQ(traces.size(), 11);
}

// The banner comes 2 s after the scatters' music, and the first free spin in the frame after the frame step
// is back, 4.6 s after the banner. The panel counts the spins down from 10, with the last spin's caption
// below 2.
TEST_F(ZorudEzudadi2, TheFreeSpinsStartOnTimeAndCountDown) {
    force({10, 0, 7, 0, 7});
    for (int i = 0; i < kFreeSpinsAwarded; ++i) force({7, 0, 8, 0, 0});
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    framesUntil([] { return engine::Audio::instance().musicPath().ends_with("bonus_bg.mp3"); });
    EXPECT_EQ(framesUntil([&] { return findNode("bonus_led.png") != nullptr; }), 120);
    const CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.m_FreeSpinCount, kFreeSpinsAwarded);
    const std::size_t before = log().size();
    EXPECT_EQ(framesUntil([&] { return log().find("Set Scheduler", before) != std::string::npos; }), 276);
    ASSERT_TRUE(machine().m_FreeSpinMode);
    bool started = false;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { started |= path.ends_with("/spin.mp3"); });
    EXPECT_EQ(framesUntil([&] { return started; }), 1);
    engine::Audio::instance().setListener({});
    // As each free spin is scored.
    std::vector<std::pair<int, bool>> shown;
    while (traces.size() <= static_cast<std::size_t>(kFreeSpinsAwarded)) {
        const std::size_t spins = traces.size();
        framesUntil([&] { return traces.size() > spins; });
        shown.emplace_back(panel.m_FreeSpinCount,
                           panel.m_Caption->texture()->path().ends_with("text_freespin2.png"));
    }
    const std::vector<std::pair<int, bool>> expected{{9, false}, {8, false}, {7, false}, {6, false},
                                                     {5, false}, {4, false}, {3, false}, {2, false},
                                                     {1, true},  {0, true}};
    EXPECT_EQ(shown, expected);
    playOut();
}

// The farewell gives the frame step back with the base game's controls 6 s after it begins, and once more a
// second later.
TEST_F(ZorudEzudadi2, TheFarewellGivesTheFrameStepBackAtSixSecondsAndAgainAtSeven) {
    force({10, 0, 7, 0, 7});
    for (int i = 0; i < kFreeSpinsAwarded; ++i) force({7, 0, 8, 0, 0});
    startSpin();
    playUntil([&] { return traces.size() == kFreeSpinsAwarded; });
    framesUntil([] { return engine::Audio::instance().musicPath().ends_with("end_freespin.mp3"); });
    const std::size_t before = log().size();
    const auto given = [&] {
        int count = 0;
        for (auto at = log().find("Set Scheduler", before); at != std::string::npos;
             at = log().find("Set Scheduler", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 360);
    // With the controls the free spins give play back as well.
    EXPECT_EQ(given(), 2);
    EXPECT_EQ(framesUntil([&] { return given() == 3; }), 60);
    playOut();
}

TEST_F(ZorudEzudadi2, TheFreeSpinBannerRisesFromBehindTheConsole) {
    force({10, 0, 7, 0, 7});
    startSpin();
    playUntil([&] { return findNode("bonus_led.png") != nullptr; });
    wait(0.5f);
    screenshot("zorudezudadi2-banner-rising");
    const engine::Node* clip = findNode("bonus_led.png");
    while (clip && !dynamic_cast<const engine::ClipRectNode*>(clip)) clip = clip->parent();
    ASSERT_NE(clip, nullptr);
    const auto& stage = static_cast<const engine::ClipRectNode&>(*clip);
    EXPECT_GE(stage.toWorld().apply(stage.clipRect()).y, machine().m_Layout.box("menu").maxY());
    // Its light stays unlit until it first fades in, 1.1 s after the banner set off.
    const engine::Node* light = findNode("light.png", const_cast<engine::Node*>(clip));
    ASSERT_NE(light, nullptr);
    wait(0.45f);
    EXPECT_EQ(light->opacity(), 0);
    wait(0.35f);
    EXPECT_GT(light->opacity(), 0);
    // After its stay it sinks by its own height in 0.8 s: half of it in the first 0.4 s.
    const engine::Node* panel = findNode("bonus_led.png");
    const engine::Node* banner = panel->parent();
    const float place = banner->position().y;
    framesUntil([&] { return banner->position().y < place; });
    for (int frame = 1; frame < 24; ++frame) step();
    EXPECT_NEAR(place - banner->position().y, panel->contentSize().height / 2, 0.5f);
    playOut();
}

// The draw offers the super symbol only where it never shares a window with three scatters; should both come
// at once, neither may be lost.
TEST_F(ZorudEzudadi2, ASuperSymbolBesideThreeScattersGetsItsRespinAndTheFreeSpins) {
    machine().ScriptSpin([this](const slot::Strips&) {
        machine().m_SuperOffer = {SuperSeven, SuperOffer::kDrawRange - 1, 1};
        return slot::Stops{10, 4, 7, 0, 7};
    });
    force({5, 7, 21, 6, 3});
    for (int i = 0; i < kFreeSpinsAwarded; ++i) force({7, 0, 8, 0, 0});
    spin();
    ASSERT_EQ(traces.size(), 12);
    EXPECT_EQ(traces[0].window.count(Scatter), 3);
    EXPECT_EQ(traces[1].mode, "respin");
    EXPECT_EQ(traces[11].mode, "free_spins");
    EXPECT_EQ(account().won, tracedWins());
}

TEST_F(ZorudEzudadi2, FiveJackpotSymbolsWinTheJackpot) {
    force({1, 1, 1, 1, 1});
    spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

// The line pay for a run of a reading's length, as the pay table asks for it too.
TEST_F(ZorudEzudadi2, ARunPaysAsItsSymbolOrItsMixedFamily) {
    struct Case {
        std::array<int, 5> line;
        int count;
        Money bets;
    };
    const Case cases[]{
        {{Seven, TripleSeven, SuperSeven, Seven, Seven}, 5, 70},
        {{Seven, Seven, Seven, Seven, TripleSeven}, 4, 24},
        {{Seven, Seven, Seven, Seven, TripleSeven}, 5, 70},
        {{TripleBar, DoubleBar, Bar, DoubleBar, Heart}, 4, 12},
        {{Wild, Wild, Wild, Clover, Clover}, 3, 15},
        {{Wild, Wild, Wild, Clover, Clover}, 5, 10},
        {{Wild, Wild, Jackpot, Jackpot, Jackpot}, 5, 150},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 5, 0},
        {{SuperBar}, 4, 12},
    };
    for (const auto& [line, count, pays] : cases)
        EXPECT_EQ(machine().getPayOut(line, count), bets(pays))
            << testing::PrintToString(line) << " x" << count;
}

TEST_F(ZorudEzudadi2, ShowsItsPayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_EQ(pages[1].size(), 4);
    EXPECT_EQ(pages[3].size(), 9 * 3);
}

// Opened by the test, into a granted event whose first spin wins the free spins: the event's badge gives way
// to the free spins' panel and is back as their congratulation comes, six seconds before the base game's
// controls, while the event has spins left; a spent event's stays away, to end at the next spin.
class ZorudEzudadi2Event : public test::MachineStage, protected test::EventPorts {
protected:
    bool badgeShownWithTheCongratulation(int eventSpins) {
        grant(server(), title().gameType, 1'000, eventSpins);
        open(title());
        forceStops({10, 0, 7, 0, 7});
        auto& machine = dynamic_cast<CZorudEzudadi2&>(room());
        const auto music = [] { return engine::Audio::instance().musicPath(); };
        playUntil([&] { return machine.m_FreeSpinMode; });
        EXPECT_NE(machine.m_SuperFreeSpinBadge, nullptr);
        if (!machine.m_SuperFreeSpinBadge) return false;
        EXPECT_FALSE(machine.m_SuperFreeSpinBadge->isVisible());
        playUntil([&] { return music().ends_with("end_freespin.mp3"); });
        EXPECT_TRUE(machine.m_FreeSpinMode);
        return machine.m_SuperFreeSpinBadge && machine.m_SuperFreeSpinBadge->isVisible();
    }
};

TEST_F(ZorudEzudadi2Event, WithASpinLeftTheBadgeIsBackWithTheCongratulation) {
    EXPECT_TRUE(badgeShownWithTheCongratulation(2));
    playOut();
    expectBooksAgree();
}

TEST_F(ZorudEzudadi2Event, SpentTheBadgeStaysAwayAfterTheFreeSpins) {
    EXPECT_FALSE(badgeShownWithTheCongratulation(1));
    EXPECT_FALSE(eventBadgeShownUntilItEnds());
    playOut();
    expectBooksAgree();
}

}  // namespace
}  // namespace zorudezudadi2
