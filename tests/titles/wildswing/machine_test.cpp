#include "titles/wildswing/machine.h"

#include "core/notification_center.h"
#include "core/resource_manager.h"
#include "core/sound.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/notifications.h"
#include "slot/pay_table.h"
#include "tests/support/console_places.h"
#include "tests/support/line_points.h"
#include "tests/support/machine/machine.h"
#include "tests/support/still_symbols.h"
#include "ui/popup_manager.h"

namespace wildswing {
namespace {

class WildSwing : public test::Machine<CWildSwing, title> {
protected:
    // The next spin wins an x2 extra, without the wild swing or the bonus.
    void forceExtraWin() {
        forceWhere(
            [](const slot::Window& window) {
                const SpinWins wins = evaluateWindow(window);
                return wins.extra > 0 && !showsWildSwing(window) && scattersShown(window) < 3;
            },
            5);
    }
    // Whether `sound` starts beneath a popup held over the machine for `seconds`.
    bool soundsUnderAPopup(float seconds, std::string_view sound) {
        bool played = false;
        engine::Audio::instance().setListener(
            [&](std::string_view path) { played = played || path.ends_with(sound); });
        playUnderAPopup([&] { wait(seconds); });
        engine::Audio::instance().setListener({});
        return played;
    }
    // The next spin wins the free spins, and each of the five lands where `wanted` takes a window with
    // neither the wild swing nor the scatters of a trigger.
    void forceFreeSpinsWhere(std::function<bool(const slot::Window&)> wanted) {
        forceWhere(
            [](const slot::Window& window) { return scattersShown(window) >= 3 && !showsWildSwing(window); },
            5);
        for (int spin = 0; spin < 5; ++spin) {
            forceWhere(
                [wanted](const slot::Window& window) {
                    return !showsWildSwing(window) && scattersShown(window) < 3 && wanted(window);
                },
                5);
        }
    }
    // Plays into the free spins until the first, whose stacks seen in part swing in to a win, sets them
    // going.
    void playUntilAWinningFreeSpinSwings() {
        forceFreeSpinsWhere([](const slot::Window& window) {
            int rows = 0;
            for (int reel = 0; reel < kReels; ++reel) rows += rowsToSwing(window, reel);
            return rows > 0 && evaluateWindow(withFullStacks(window)).total() > 0;
        });
        startSpin();
        playUntil([&] { return machine().m_Mode == CWildSwing::kFreeSpins && machine().m_swingPlaying; });
    }
    // Whether a symbol's own highlight picture stands over the reels: the won symbols stand there too.
    bool showsHighlight() {
        return std::ranges::any_of(machine().m_scatterHighlights->children(), [](const auto& child) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            return icon && icon->m_Id >= CWildSwing::kHighlight;
        });
    }
    // Plays a spin that wins the free spins until the scatters play their own pictures over the dimmed
    // window.
    void playUntilTheScattersShow() {
        forceWhere(
            [](const slot::Window& window) { return scattersShown(window) >= 3 && !showsWildSwing(window); },
            5);
        startSpin();
        playUntil([&] {
            const engine::Node& shown = *machine().m_scatterHighlights;
            return shown.childCount() > 0 && static_cast<const CSlotIcon&>(*shown.children().front()).m_Id ==
                                                 Scatter + CWildSwing::kHighlight;
        });
    }
    // Plays a spin that wins the free spins until the start window's stacks are set going.
    void playUntilTheStacksSwing() {
        forceWhere(
            [](const slot::Window& window) { return scattersShown(window) >= 3 && !showsWildSwing(window); },
            5);
        startSpin();
        playUntil([&] { return machine().m_Mode == CWildSwing::kBetween; });
        ASSERT_GT(framesUntil([&] { return machine().m_swingPlaying; }), 0);
    }
};

// The machine opens on the normal strips read backwards from their entry 4, the wild swing on the middle
// reel's top row, and shows them plain: no reel runs before the first spin. The strips in play take their
// place from the first frame without redrawing the window.
TEST_F(WildSwing, OpensOnTheNormalStripsFromTheirFifthEntryWithItsSymbolsPlain) {
    const auto expectOpening = [&] {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < CWildSwing::kRows; ++row) {
                const int symbol = kStoredStrips[reel][4 - row];
                EXPECT_EQ(machine().m_Window[reel][row], symbol) << reel << " " << row;
                if (const CSlotIcon* icon = machine().IconAt({reel, row}); icon && row >= B && row <= T) {
                    EXPECT_EQ(icon->m_Id, symbol) << reel << " " << row;
                }
            }
        }
    };
    expectOpening();
    EXPECT_EQ(machine().m_Window[1][T], Symbol::WildSwing);
    wait(1);
    expectOpening();
    spin();
    EXPECT_EQ(machine().m_ReelArray.at(0, 0), kStrips[0][0]);
}

// The server pays what the lines and the x2 wilds make, and the trace's win is the win, not the bet.
TEST_F(WildSwing, PaysTheLinesWithTheirDoubling) {
    struct Case {
        std::array<int, 3> middle;
        Money lineBets;
    };
    const Case cases[]{
        {{RedSeven, RedSeven, RedSeven}, 20},
        {{Cherry, Cherry, Cherry}, 10},
        {{RedSeven, BlueSeven, GreenSeven}, 5},
    };
    for (const auto& [middle, lineBets] : cases) {
        forceWhere(
            [&](const slot::Window& window) {
                return window[0][M] == middle[0] && window[1][M] == middle[1] && window[2][M] == middle[2] &&
                       !showsWildSwing(window) && scattersShown(window) < 3;
            },
            5);
        const Money betBefore = account().bet;
        const Money won = spin();
        EXPECT_EQ(evaluateLine(middle).pay, lineBets);
        EXPECT_GE(won, lineBets * machine().m_LineBet);
        EXPECT_EQ(won, evaluateWindow(machine().m_Window).total() * machine().m_LineBet);
        EXPECT_EQ(account().bet - betBefore, 27 * machine().m_LineBet);
        EXPECT_EQ(traces.back().lineWin, won);
    }
    screenshot("wildswing-base");
}

// The sevens and the cherry rest on their still pictures, their animation files hidden beneath until they
// play: each file and picture by its own name.
TEST_F(WildSwing, TheSevensAndTheCherryRestOnTheirPictures) {
    struct Case {
        int id;
        const char* animation;
        const char* picture;
    };
    constexpr Case kCases[]{{TripleSeven, "777_01", "777"},
                            {RedSeven, "7_red_01", "7_01"},
                            {BlueSeven, "7_blue_01", "7_02"},
                            {GreenSeven, "7_green_01", "7_03"},
                            {Cherry, "cherry_01", "cherry"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.animation);
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(c.id);
        ASSERT_NE(icon, nullptr);
        test::expectStillOverItsAnimation(*icon, std::string("icon_ccbi/") + c.picture);
    }
    for (const std::string& missing : engine::Files::instance().missingAssets())
        EXPECT_FALSE(missing.find("/icon_ccbi/") != std::string::npos) << missing;
}

// The reels still spinning show their symbols blurred, a landed one plain from the frame after its stop was
// handled: in the frame of its last step it is still drawn blurred.
TEST_F(WildSwing, SpinningReelsShowTheirSymbolsBlurred) {
    const auto blurredReels = [&] {
        std::set<int> reels;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < 5; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                const int symbol = machine().m_Window[reel][row];
                if (!icon || symbol == Blank) continue;
                EXPECT_EQ(icon->m_Id % kBlurred, symbol) << reel << " " << row;
                if (icon->m_Id >= kBlurred) reels.insert(reel);
            }
        }
        return reels;
    };
    startSpin();
    while (machine().IsReelRunning(0)) step();
    EXPECT_EQ(blurredReels(), (std::set<int>{0, 1, 2}));
    step();
    EXPECT_EQ(blurredReels(), (std::set<int>{1, 2}));
    playOut();
    expectBooksAgree();
}

// A running reel is drawn lower by the frame's phase times 5 points over three, its rows' gap being none; the
// spin ends at the first step after the last reel's bounce, not in the frame the bounce ends.
TEST_F(WildSwing, TheReelsCreepFivePointsAStepAndTheSpinEndsOnAStep) {
    forceWhere([](const slot::Window& w) { return evaluateWindow(w).lineWin > 0 && !showsWildSwing(w); }, 5);
    startSpin();
    for (int frame = 0; frame < 9; ++frame) step();
    EXPECT_EQ(runningOffsets(0, 9), (std::set<int>{0, 5 / 3, 2 * 5 / 3}));
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_EQ(at.reels.size(), 3u);
    ASSERT_TRUE(at.reels[2] && at.shown);
    EXPECT_EQ(*at.reels[2], 3 * 31 + 16);
    EXPECT_EQ(*at.shown, 3 * 31 + 18);
    expectBooksAgree();
}

// The reels run from the frame calls, so a popup over them stands them still: each reel's stop, its sound and
// the score come as many frames later as the popup stood.
TEST_F(WildSwing, APopupOverTheRunningReelsStandsThemStill) {
    forceWhere([](const slot::Window& w) { return evaluateWindow(w).lineWin > 0 && !showsWildSwing(w); }, 5);
    startSpin();
    for (int frame = 0; frame < 30; ++frame) step();
    constexpr int kHeld = 60;
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    for (int frame = 0; frame < kHeld; ++frame) step();
    ui::popupManager().RemoveAllPopup();
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTimeline& at = finished[0].at;
    EXPECT_EQ(test::soundFrames(at, "snd_reel_stop.mp3"),
              (std::vector<int>{51 + kHeld, 72 + kHeld, 93 + kHeld}));
    ASSERT_TRUE(at.shown);
    EXPECT_EQ(*at.shown, 3 * 31 + 18 + kHeld);
    expectBooksAgree();
}

// A scatter lights its reel while every reel so far shows one; the wild swing lights the middle reel.
TEST_F(WildSwing, ReelsLightWhileTheyCanStillBringAFeature) {
    const auto scatterThenNone = [](const slot::Window& w) {
        int first = 0, second = 0;
        for (int row = B; row <= T; ++row) {
            first += w[0][row] == Scatter;
            second += w[1][row] == Scatter;
        }
        return first == 1 && second == 0 && !showsWildSwing(w);
    };
    forceWhere(scatterThenNone, 5);
    startSpin();
    playUntil([&] { return !machine().IsReelRunning(0); });
    step();
    EXPECT_TRUE(machine().IsReelLit(0));
    // The landed scatter plays its frames once over its reel.
    ASSERT_EQ(machine().m_scatterHighlights->childCount(), 1);
    const auto& landed = static_cast<const CSlotIcon&>(*machine().m_scatterHighlights->children().front());
    EXPECT_EQ(landed.m_Id, Scatter);
    EXPECT_GT(landed.runningActionCount(), 0);
    EXPECT_EQ(landed.position().x, machine().m_Layout.cellInWindow({0, B}).x);
    screenshot("wildswing-reel-lit");
    playUntil([&] { return !machine().IsReelRunning(1); });
    step();
    EXPECT_FALSE(machine().IsReelLit(0));
    playOut();
    forceWhere([](const slot::Window& w) { return showsWildSwing(w) && scattersShown(w) < 3; }, 5);
    startSpin();
    playUntil([&] { return !machine().IsReelRunning(1); });
    step();
    EXPECT_TRUE(machine().IsReelLit(1));
    playOut();
    for (int reel = 0; reel < kReels; ++reel) EXPECT_FALSE(machine().IsReelLit(reel)) << reel;
    expectBooksAgree();
}

// A landing reel's light sounds before its stop: a scatter on the first reel in the base game, a stack seen
// in part on the first reel of a free spin.
TEST_F(WildSwing, AReelsStopSoundsAfterItsLight) {
    struct Case {
        const char* name;
        const char* light;
        bool freeSpin;
    };
    constexpr Case kCases[]{{"scatter", "snd_hit_scatter.mp3", false},
                            {"x2 stack", "snd_2stack_2xwild.mp3", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.freeSpin) {
            forceFreeSpinsWhere([](const slot::Window& w) { return rowsToSwing(w, 0) > 0; });
            startSpin();
            playUntil(
                [&] { return machine().m_Mode == CWildSwing::kFreeSpins && machine().m_StepsLeft > 0; });
        } else {
            forceWhere(
                [](const slot::Window& w) {
                    int first = 0;
                    for (int row = B; row <= T; ++row) first += w[0][row] == Scatter;
                    return first == 1 && scattersShown(w) < 3 && !showsWildSwing(w);
                },
                5);
            startSpin();
        }
        std::vector<std::string> sounds;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (path.ends_with(c.light) || path.ends_with("snd_reel_stop.mp3")) sounds.emplace_back(path);
        });
        playUntil([&] { return !machine().IsReelRunning(0); });
        engine::Audio::instance().setListener({});
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_TRUE(sounds[0].ends_with(c.light)) << sounds[0];
        EXPECT_TRUE(sounds[1].ends_with("snd_reel_stop.mp3")) << sounds[1];
        playOut();
    }
    expectBooksAgree();
}

// An announcement's notice comes 0.1 s after its timeline's end (the respin's runs 1.5 s), the win's burst's
// at the end of its own (0.8 s). A reel's frame played again is still one frame.
TEST_F(WildSwing, TheEffectsTellOfTheirEndsAndLightAReelOnce) {
    struct Case {
        void (CWildSwingEffect::*play)();
        const char* notice;
        float noticeAt;
        const char* sheet;
    };
    const auto held = [](const char* sheet) {
        return engine::SpriteFrameCache::instance().hasSheet(
            ResourceManager::applyResourcePath(std::string("wildswing/bonus_ccbi/") + sheet));
    };
    for (const Case& c :
         {Case{&CWildSwingEffect::playRespin, CWildSwingEffect::kRespinDone, 1.6f, "respin.layers.plist"},
          Case{&CWildSwingEffect::playEffectPayout, CWildSwingEffect::kPayoutDone, 0.8f,
               "payout_eff.layers.plist"}}) {
        int notices = 0;
        engine::NotificationCenter::instance().addObserver(&scene(), c.notice, [&] { ++notices; });
        auto* effect = show(CWildSwingEffect::create());
        effect->place(effect, {}, {}, {}, {}, 0, effect, {});
        (effect->*c.play)();
        wait(c.noticeAt - 0.05f);
        EXPECT_EQ(notices, 0) << c.notice;
        EXPECT_TRUE(held(c.sheet)) << c.sheet;
        wait(0.1f);
        EXPECT_EQ(notices, 1) << c.notice;
        engine::NotificationCenter::instance().removeObserver(&scene(), c.notice);
        // The announcement lets go of its pictures as it tells of its end; the burst, once the title
        // is done with it.
        if (c.play == &CWildSwingEffect::playEffectPayout) effect->onDelayExitEffectPayout();
        EXPECT_FALSE(held(c.sheet)) << c.sheet;
    }

    auto* effect = show(CWildSwingEffect::create());
    effect->place(effect, {}, {}, {}, {}, 0, effect, {});
    const auto frames = [&] {
        int count = 0;
        for (const auto& player : effect->children())
            for (const auto& child : player->children())
                count += dynamic_cast<engine::Animation*>(child.get()) != nullptr;
        return count;
    };
    effect->playReelEffect2(0);
    effect->playReelEffect2(1);
    EXPECT_EQ(frames(), 1);
    EXPECT_TRUE(effect->isReelShown(1));
    EXPECT_EQ(effect->bonusReel(), 1);
    effect->stopReelEffect();
    EXPECT_EQ(frames(), 0);
    EXPECT_FALSE(effect->isReelShown(1));
}

// Once the column moves onto the middle reel, none of the reel's own symbols is drawn, not even those of the
// rows above and below the window, which the reel's landing would bring into view over the column's ends.
TEST_F(WildSwing, TheRespinsMiddleReelDrawsNoneOfItsOwnSymbols) {
    forceWhere([](const slot::Window& window) { return showsWildSwing(window) && scattersShown(window) < 3; },
               5);
    CWildSwing& m = machine();
    startSpin();
    playUntil([&] { return m.m_IsSpecialMode && m.m_columnTick > 10; });
    const float middle = m.m_Layout.cellInWindow({1, M}).x;
    const auto middleSymbols = [&] {
        return std::ranges::count_if(m.m_IconLayer->children(), [&](const auto& child) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (!icon || !icon->isVisible()) return false;
            const float centre =
                icon->position().x + icon->contentSize().width * (0.5f - icon->anchorPoint().x);
            return std::abs(centre - middle) < m.m_Layout.cell.width / 2;
        });
    };
    int frames = 0;
    int shown = 0;
    for (; m.m_IsSpecialMode && !m.m_swingColumn.empty() && frames < kFramesAtMost; ++frames) {
        shown += middleSymbols() > 0 ? 1 : 0;
        step();
    }
    EXPECT_GT(frames, 60);
    EXPECT_EQ(shown, 0);
    // As the respin's win shows, the reel's own stack stands in the column's place.
    for (int row = B; row <= T; ++row) {
        ASSERT_NE(m.IconAt({1, row}), nullptr);
        EXPECT_TRUE(m.IconAt({1, row})->isVisible());
    }
    playOut();
}

// The wild swing brings one free respin whose middle reel lands on its x2 stack; no spin starts before.
TEST_F(WildSwing, TheWildSwingBringsOneRespinOnTheStack) {
    forceWhere([](const slot::Window& window) { return showsWildSwing(window) && scattersShown(window) < 3; },
               5);
    startSpin();
    playUntil([&] {
        return machine().m_IsSpecialMode && !machine().IsReelRunning(0) && machine().m_StepsLeft == 0;
    });
    const Money betBefore = account().bet;
    EXPECT_FALSE(machine().RunReel());
    EXPECT_EQ(account().bet, betBefore);
    screenshot("wildswing-respin");
    // The respin's reels start as the column begins to move, in the frame after this one.
    framesUntil([&] { return machine().m_columnTick >= 10; });
    const double columnMoved = slot::nowMs();
    framesUntil([&] { return machine().m_StepsLeft > 0; });
    EXPECT_LE(slot::nowMs() - columnMoved, 50);
    playUntil([&] { return machine().m_columnTick > 30; });
    EXPECT_TRUE(machine().IsBannerShown());
    screenshot("wildswing-column");
    // The column comes to rest with its stack where the reel's own will stand.
    playUntil([&] { return machine().m_columnTick == 0; });
    std::vector<float> columnRows;
    for (const auto& icon : machine().m_swingColumnNode->children()) {
        if (icon->isVisible() && static_cast<const CSlotIcon&>(*icon).m_Id == X2Wild)
            columnRows.push_back(icon->position().y);
    }
    std::ranges::sort(columnRows);
    // As its win is shown, the middle reel's own stack stands where the column came down.
    playUntil([&] { return !machine().m_IsSpecialMode || traces.back().mode == "respin"; });
    ASSERT_TRUE(machine().m_IsSpecialMode);
    for (int row = B; row <= T; ++row) {
        const CSlotIcon* icon = machine().IconAt({1, row});
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isVisible()) << row;
        EXPECT_EQ(icon->m_Id, X2Wild) << row;
    }
    EXPECT_EQ(machine().m_swingColumnNode->childCount(), 0u);
    std::vector<float> reelRows;
    for (int row = B; row <= T; ++row) {
        const CSlotIcon& icon = *machine().IconAt({1, row});
        reelRows.push_back(icon.position().y + icon.contentSize().height / 2);
        EXPECT_EQ(machine().IconAt({1, row})->position().x, machine().IconAt({1, B})->position().x);
    }
    std::ranges::sort(reelRows);
    EXPECT_EQ(columnRows, reelRows);
    playOut();
    EXPECT_FALSE(machine().IsBannerShown());
    EXPECT_FALSE(machine().m_IsSpecialMode);
    EXPECT_EQ(account().bet, betBefore);
    for (int row = B; row <= T; ++row) EXPECT_EQ(machine().m_Window[1][row], X2Wild);
    EXPECT_GE(featureCount("wild_swing"), 1);
    // The respin's middle reel lands under the column, silently; the outer ones sound their stops.
    ASSERT_EQ(finished.back().mode, "respin");
    EXPECT_EQ(test::soundFrames(finished.back().at, "snd_reel_stop.mp3"), (std::vector<int>{51, 93}));
    // Its outer reels sound their spin as any base-game spin's do.
    std::vector<int> spinSounds;
    for (const char* file : {"snd_reel_spin_1.mp3", "snd_reel_spin_2.mp3", "snd_reel_spin_3.mp3"})
        std::ranges::copy(test::soundFrames(finished.back().at, file), std::back_inserter(spinSounds));
    EXPECT_EQ(spinSounds, std::vector<int>{0});
    expectBooksAgree();
}

// The column holds the stack over the middle reel's rows: ten entries with the wild swing in the middle row,
// nine in an outer one. It slides 5 points a frame through sub-steps 0 to 13, a row every 14 frames, until
// its stack covers the pay rows.
TEST_F(WildSwing, TheColumnSlidesARowEveryFourteenFrames) {
    struct Case {
        const char* name;
        int row;
        std::size_t entries;
    };
    for (const Case& c : {Case{"middle row", M, 10}, Case{"top row", T, 9}, Case{"bottom row", B, 9}}) {
        SCOPED_TRACE(c.name);
        forceWhere(
            [&c](const slot::Window& window) {
                return window[1][c.row] == Symbol::WildSwing && scattersShown(window) < 3;
            },
            5);
        startSpin();
        playUntil([&] { return machine().m_columnTick >= 10; });  // it moves from the next frame
        EXPECT_EQ(machine().m_swingColumn.size(), c.entries);
        std::vector<int> moves;
        int highest = 0;
        for (int frame = 1; machine().m_columnTick > 0 && frame < 200; ++frame) {
            const std::size_t before = machine().m_swingColumn.size();
            step(1);
            highest = std::max(highest, machine().m_swingSubStep);
            if (machine().m_swingColumn.size() < before) moves.push_back(frame);
        }
        EXPECT_EQ(machine().m_swingColumn.size(), 6u);
        ASSERT_EQ(moves.size(), c.entries - 6);
        for (std::size_t move = 1; move < moves.size(); ++move) EXPECT_EQ(moves[move] - moves[move - 1], 14);
        EXPECT_LE(moves.front(), 14);
        EXPECT_EQ(highest, 13);
        playOut();
    }
    expectBooksAgree();
}

// An x2 wild stack's sprites stand 72 points apart round the middle row, the other symbols a cell (68) apart.
TEST_F(WildSwing, AnX2StackStandsFurtherApartThanTheOtherSymbols) {
    const auto plain = [](int id) { return id != Blank && id != X2Wild; };
    forceWhere(
        [&](const slot::Window& window) {
            return !showsWildSwing(window) && scattersShown(window) < 3 && window[1][B] == X2Wild &&
                   window[1][M] == X2Wild && window[1][T] == X2Wild && plain(window[2][B]) &&
                   plain(window[2][T]);
        },
        5);
    spin();
    CWildSwing& m = machine();
    const auto y = [&](slot::Cell cell) {
        const CSlotIcon* icon = m.IconAt(cell);
        EXPECT_NE(icon, nullptr);
        return icon ? icon->position().y + icon->contentSize().height / 2 : 0;
    };
    EXPECT_FLOAT_EQ(y({1, M}), m.m_Layout.cellInWindow({1, M}).y);
    EXPECT_FLOAT_EQ(y({1, T}) - y({1, M}), 72);
    EXPECT_FLOAT_EQ(y({1, M}) - y({1, B}), 72);
    EXPECT_FLOAT_EQ(y({2, T}) - y({2, B}), 2 * 68);
}

// As the column is about to drop, the wild swing plays its own picture at full colour over the dimmed reels,
// until the respin's announcement is over.
// playWildSwing is the banner alone, shown in the frame it is asked for; the swing's own steps are not its.
TEST_F(WildSwing, PlayWildSwingShowsTheBannerAtOnce) {
    CWildSwing& m = machine();
    ASSERT_FALSE(m.IsBannerShown());
    m.playWildSwing();
    EXPECT_TRUE(m.IsBannerShown());
    step(30);
    EXPECT_TRUE(m.IsBannerShown());
    EXPECT_FALSE(m.m_IsSpecialMode);
    EXPECT_EQ(m.m_columnTick, 0);
    m.stopWildSwing();
    EXPECT_FALSE(m.IsBannerShown());
}

// The wild swing's banner stands at its own point over the cabinet; the respin's announcement, the free
// spins' opening, their start and their closing a little below the window's middle.
TEST_F(WildSwing, TheBannerAndTheAnnouncementsStandAtTheirPoints) {
    struct Case {
        const char* name;
        void (CWildSwing::*play)();
        engine::Vec2 at;
    };
    for (const Case& c : {Case{"banner", &CWildSwing::playWildSwing, {788.5f, 500}},
                          Case{"respin", &CWildSwing::playRespin, {479, 280}},
                          Case{"opening", &CWildSwing::playBonusIntro, {479, 280}},
                          Case{"start", &CWildSwing::playStart, {479, 280}},
                          Case{"closing", &CWildSwing::playBonusOutro, {479, 280}}}) {
        SCOPED_TRACE(c.name);
        CWildSwing& m = machine();
        (m.*c.play)();
        std::vector<const CAniFileObserver*> shown;
        for (const auto& child : m.m_MachineLayer->children()) {
            const auto* node = dynamic_cast<const CAniFileObserver*>(child.get());
            if (node && node->isVisible() && node->node()) shown.push_back(node);
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->position(), c.at);
        EXPECT_EQ(shown[0]->zOrder(), slot::kWinPlateDepth);
        m.stopWildSwing();
        m.onRespinDone();
        if (m.m_Mode == CWildSwing::kBase && c.play == &CWildSwing::playStart) m.onStartDone();
        m.stopBonusIntro();
        m.stopBonusOutro();
    }
}

TEST_F(WildSwing, TheWildSwingPlaysItsOwnPictureOverTheDimmedReels) {
    forceWhere([](const slot::Window& window) { return showsWildSwing(window) && scattersShown(window) < 3; },
               5);
    CWildSwing& m = machine();
    startSpin();
    playUntil([&] { return showsHighlight(); });
    ASSERT_EQ(m.m_scatterHighlights->childCount(), 1);
    const auto& highlight = static_cast<const CSlotIcon&>(*m.m_scatterHighlights->children().front());
    EXPECT_EQ(highlight.m_Id, Symbol::WildSwing + CWildSwing::kHighlight);
    EXPECT_EQ(highlight.opacity(), 255);
    const slot::Cell swing = m.m_Window.find({Symbol::WildSwing}).front();
    EXPECT_NEAR(highlight.position().x, m.m_Layout.cellInWindow(swing).x, 1);
    EXPECT_NEAR(highlight.position().y, m.m_Layout.cellInWindow(swing).y, 1);
    const std::vector<slot::Cell> others =
        m.m_Window.find({TripleSeven, RedSeven, BlueSeven, GreenSeven, Cherry});
    ASSERT_FALSE(others.empty());
    ASSERT_NE(m.IconAt(others.front()), nullptr);
    EXPECT_EQ(m.IconAt(others.front())->opacity(), 51);
    EXPECT_EQ(m.IconAt(others.front())->color(), (engine::Color{204, 204, 204}));
    // The middle reel stands dimmed as the others do, its wild swing beneath its own picture: the column
    // takes its place only as it moves.
    int middle = 0;
    for (int row = 0; row < 5; ++row) {
        if (m.m_Window[1][row] == Blank) continue;
        const CSlotIcon* icon = m.IconAt({1, row});
        ASSERT_NE(icon, nullptr) << row;
        EXPECT_TRUE(icon->isVisible()) << row;
        EXPECT_EQ(icon->m_Id, m.m_Window[1][row]) << row;
        EXPECT_EQ(icon->opacity(), 51) << row;
        ++middle;
    }
    EXPECT_GT(middle, 1);
    wait(0.5);
    screenshot("wildswing-swing");
    // It goes as the respin is armed, nine frames before the column moves.
    while (m.m_scatterHighlights->childCount() > 0 && m.m_columnTick == 0) step();
    EXPECT_GT(m.m_columnTick, 0);
    int frames = 0;
    for (; m.m_columnTick <= 10 && frames < 60; ++frames) step();
    EXPECT_EQ(frames, 9);
    playOut();
    expectBooksAgree();
}

// The scatters' highlights as free spins come, and the wild swing's, loop at a tenth of a second a picture.
TEST_F(WildSwing, TheSymbolsHighlightsLoopATenthOfASecondAPicture) {
    const std::function<bool(const slot::Window&)> windows[] = {
        [](const slot::Window& window) { return scattersShown(window) >= 3 && !showsWildSwing(window); },
        [](const slot::Window& window) { return showsWildSwing(window) && scattersShown(window) < 3; },
    };
    for (const auto& window : windows) {
        forceWhere(window, 5);
        startSpin();
        playUntil([&] { return showsHighlight(); });
        const auto& highlight =
            static_cast<const CSlotIcon&>(*machine().m_scatterHighlights->children().back());
        SCOPED_TRACE(highlight.m_Id);
        ASSERT_GE(highlight.m_Id, CWildSwing::kHighlight);
        ASSERT_GT(highlight.FrameCount(), 1);
        const engine::SpriteFrame* shown = highlight.frame();
        int frames = 0;
        for (; highlight.frame() == shown && frames < 60; ++frames) step();
        shown = highlight.frame();
        frames = 0;
        for (; highlight.frame() == shown && frames < 60; ++frames) step();
        EXPECT_EQ(frames, CSlotIcon::kLoopFrame * engine::kFramesPerSecond);
        playOut();
    }
}

// The respin is armed on the tick after the announcement's notice is heard, in the frame that brings it: the
// wild swing's picture goes then, the column moves 9 frames later and the respin spins on the next. A popup
// held over it from the swing on holds none of that but the spin, which starts as the popup closes. From its
// first step the column stands alone on the middle reel, whose own symbols give way to it.
TEST_F(WildSwing, TheRespinIsArmedOnTheTickAfterItsNotice) {
    CWildSwing& m = machine();
    for (const bool underAPopup : {false, true}) {
        SCOPED_TRACE(underAPopup);
        forceWhere(
            [](const slot::Window& window) { return showsWildSwing(window) && scattersShown(window) < 3; },
            5);
        startSpin();
        playUntil([&] { return showsHighlight(); });
        if (underAPopup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        bool told = false;
        const engine::Ref<engine::Node> listener = engine::make<engine::Node>();
        engine::NotificationCenter::instance().addObserver(listener.get(), CWildSwingEffect::kRespinDone,
                                                           [&] { told = true; });
        ASSERT_LT(framesUntil([&] { return told; }), kFramesAtMost);
        engine::NotificationCenter::instance().removeAllObservers(listener.get());
        ASSERT_EQ(m.m_swingColumnNode->childCount(), 0u);
        EXPECT_EQ(m.m_scatterHighlights->childCount(), 0u);
        EXPECT_GT(m.m_columnTick, 0);
        int moved = -1;
        int spun = -1;
        int middleShown = 0;  // frames of the column's slide before the spin that show the reel's own symbols
        for (int frame = 1; frame <= 30; ++frame) {
            step();
            if (moved < 0 && m.m_swingColumnNode->childCount() > 0) moved = frame;
            if (spun < 0 && m.m_StepsLeft > 0) spun = frame;
            const auto shown = [&](int row) { return m.IconAt({1, row}) && m.IconAt({1, row})->isVisible(); };
            if (moved > 0 && spun < 0 && std::ranges::any_of(std::views::iota(0, 5), shown)) ++middleShown;
        }
        EXPECT_EQ(moved, 9);
        EXPECT_EQ(middleShown, 0);
        if (underAPopup) {
            EXPECT_EQ(spun, -1);
            ui::popupManager().RemoveAllPopup();
            EXPECT_LE(framesUntil([&] { return m.m_StepsLeft > 0; }), 2);
        } else {
            EXPECT_EQ(spun, 10);
        }
        playOut();
    }
    expectBooksAgree();
}

// A win's symbols stop playing as the wild swing comes: the reels stand dimmed, none of them lit.
TEST_F(WildSwing, TheWildSwingStopsTheWinsSymbols) {
    forceWhere(
        [](const slot::Window& window) {
            return showsWildSwing(window) && scattersShown(window) < 3 && evaluateWindow(window).lineWin > 0;
        },
        5);
    CWildSwing& m = machine();
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const auto playing = [&] {
        long count = 0;
        for (const engine::Node* layer : {m.m_IconLayer, m.m_scatterHighlights}) {
            count += std::ranges::count_if(layer->children(), [](const auto& child) {
                const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
                return icon && icon->isVisible() && icon->m_IsAnimating &&
                       icon->m_Id < CWildSwing::kHighlight;
            });
        }
        return count;
    };
    playUntil([&] { return playing() > 0; });
    playUntil([&] { return showsHighlight(); });
    EXPECT_TRUE(m.m_HitList.empty());
    EXPECT_EQ(playing(), 0);
    for (const auto& child : m.m_IconLayer->children()) {
        if (child->isVisible()) {
            EXPECT_EQ(child->opacity(), 51);
        }
    }
    playOut();
    expectBooksAgree();
}

template <const slot::Title& (*machineTitle)()>
class Swinging : public test::Machine<CWildSwing, machineTitle> {
protected:
    // Plays a spin that rests where `wanted` takes a window with the wild swing and no bonus, and its respin,
    // and gives the frames from its stop to the swing and from the swing to the respin's announcement.
    std::pair<int, int> swingTimes(bool (*wanted)(const SpinWins&)) {
        this->finished.clear();
        this->forceWhere(
            [wanted](const slot::Window& window) {
                return showsWildSwing(window) && scattersShown(window) < 3 && wanted(evaluateWindow(window));
            },
            5);
        this->startSpin();
        this->playUntil([this] { return !this->finished.empty(); });
        const slot::SpinTrace spin = this->finished.front();
        this->playOut();
        const std::vector<int> swings = this->soundFrames(spin, "snd_spin_wildswing.mp3");
        const std::vector<int> announced = this->soundFrames(spin, "snd_alarm_respin.mp3");
        if (swings.empty() || announced.empty() || spin.at.reels.empty() || !spin.at.reels.back())
            return {-1, -1};
        // From the score: the win's show, or the first step after the last reel's rest for a losing spin.
        const int scored = spin.at.shown ? *spin.at.shown : *spin.at.reels.back() + 2;
        return {swings.front() - scored, announced.front() - swings.front()};
    }
};

class WildSwingTimes : public Swinging<title> {};

// The swing comes 9 frames after a losing score and 198 after a win, however long an x2 extra then counts
// in, the score's own frame bringing the first tick; the respin is announced 101 frames after it, 29 more
// after a win.
TEST_F(WildSwingTimes, TheSwingIsTimedFromTheWinsShow) {
    struct Case {
        const char* name;
        bool (*wanted)(const SpinWins&);
        int swing;
        int announced;
    };
    constexpr Case kCases[]{
        {"losing", [](const SpinWins& wins) { return wins.total() == 0; }, 9, 101},
        {"plain win", [](const SpinWins& wins) { return wins.lineWin > 0 && wins.extra == 0; }, 198, 130},
        {"x2 extra", [](const SpinWins& wins) { return wins.extra > 0; }, 198, 130},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto [swing, announced] = swingTimes(c.wanted);
        EXPECT_EQ(swing, c.swing);
        EXPECT_EQ(announced, c.announced);
    }
    expectBooksAgree();
}

// A popup holds none of the swing's ticks: one opened as the swing comes leaves the respin announced 101
// frames after it; one opened as a win with an x2 extra is scored, its count ending beneath the popup, leaves
// the swing 198 frames after the score and the announcement 130 after the swing.
TEST_F(WildSwingTimes, TheSwingAndTheAnnouncementComeOnTheirFramesUnderAPopup) {
    struct Case {
        const char* name;
        bool (*wanted)(const SpinWins&);
        bool (*opensAt)(const CWildSwing&, bool swung);
        int swing;  // from the win's show; -1 when the spin shows none
        int announced;
    };
    constexpr Case kCases[]{
        {"as the swing comes", [](const SpinWins& wins) { return wins.total() == 0; },
         [](const CWildSwing&, bool swung) { return swung; }, -1, 101},
        {"as the extra is scored", [](const SpinWins& wins) { return wins.extra > 0; },
         [](const CWildSwing& m, bool) { return m.m_payoutTick > 0; }, 198, 130},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        finished.clear();
        forceWhere(
            [&c](const slot::Window& window) {
                return showsWildSwing(window) && scattersShown(window) < 3 &&
                       c.wanted(evaluateWindow(window));
            },
            5);
        startSpin();
        bool swung = false;
        engine::Audio::instance().setListener(
            [&](std::string_view path) { swung = swung || path.ends_with("snd_spin_wildswing.mp3"); });
        framesUntil([&] { return c.opensAt(machine(), swung); });
        engine::Audio::instance().setListener({});
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        wait(6);
        ui::popupManager().RemoveAllPopup();
        playUntil([this] { return !finished.empty(); });
        const slot::SpinTrace spin = finished.front();
        playOut();
        const std::vector<int> swings = soundFrames(spin, "snd_spin_wildswing.mp3");
        const std::vector<int> announced = soundFrames(spin, "snd_alarm_respin.mp3");
        ASSERT_FALSE(swings.empty());
        ASSERT_FALSE(announced.empty());
        if (c.swing >= 0) {
            ASSERT_TRUE(spin.at.shown);
            EXPECT_EQ(swings.front() - *spin.at.shown, c.swing);
        }
        EXPECT_EQ(announced.front() - swings.front(), c.announced);
    }
    expectBooksAgree();
}

class WildSwingBigWins : public Swinging<test::everyWinIsBig<title>> {};

// After a big win the swing comes 469 frames after the score, the popup's time included.
TEST_F(WildSwingBigWins, TheSwingComesLaterAfterABigWin) {
    const auto [swing, announced] = swingTimes([](const SpinWins& wins) { return wins.total() > 0; });
    EXPECT_EQ(swing, 469);
    EXPECT_EQ(announced, 130);
    expectBooksAgree();
}

// A popup over the machine when the reels stop does not hold the swing back: it comes beneath it.
TEST_F(WildSwing, TheSwingComesUnderAPopup) {
    forceWhere([](const slot::Window& window) { return showsWildSwing(window) && scattersShown(window) < 3; },
               5);
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    EXPECT_TRUE(soundsUnderAPopup(6, "snd_spin_wildswing.mp3"));
    playOut();
    expectBooksAgree();
}

// A popup over the machine when the reels stop holds back neither the scatters' show nor the opening: both
// come beneath it.
TEST_F(WildSwing, TheFreeSpinsOpenUnderAPopup) {
    forceWhere(
        [](const slot::Window& window) { return scattersShown(window) >= 3 && !showsWildSwing(window); }, 5);
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    EXPECT_TRUE(soundsUnderAPopup(9, "BGM_bonus_intro.mp3"));
    EXPECT_GE(featureCount("scatters"), 1);
    playOut();
    expectBooksAgree();
}

// Nor does one that opens as the free spins close hold back the closing.
TEST_F(WildSwing, TheFreeSpinsCloseUnderAPopup) {
    forceFreeSpinsWhere(
        [&](const slot::Window& window) { return evaluateWindow(withFullStacks(window)).total() > 0; });
    startSpin();
    playUntil([&] { return traces.size() == 6 && machine().m_Mode == CWildSwing::kBetween; });
    EXPECT_TRUE(soundsUnderAPopup(12, "BGM_bonus_result.mp3"));
    playOut();
    expectBooksAgree();
}

// The rest after a big win counts from the payout: a popup held past it leaves the machine free as it closes.
TEST_F(WildSwing, APopupHeldLongLeavesTheMachineFreeAsItCloses) {
    forceWhere(
        [&](const slot::Window& window) {
            return !showsWildSwing(window) && scattersShown(window) < 3 &&
                   machine().CheckBigHitMission(evaluateWindow(window).total() * machine().m_LineBet);
        },
        5);
    startSpin();
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 20));
    wait(6);
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    EXPECT_LE(framesUntil([&] { return machine().IsAtRest(); }), 2);
    tap(machine().m_SpinButton);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();
    expectBooksAgree();
}

// Three scatters bring five free spins that end in the base game, books agreeing.
TEST_F(WildSwing, ThreeScattersBringFiveFreeSpins) {
    forceWhere(
        [](const slot::Window& window) { return scattersShown(window) >= 3 && !showsWildSwing(window); }, 5);
    startSpin();
    playUntil([&] { return machine().m_Mode == CWildSwing::kBetween && machine().m_FreeSpinMode; });
    const Money betBefore = account().bet;
    EXPECT_FALSE(machine().RunReel());  // not while they are entered
    screenshot("wildswing-free-spins");
    playOut();
    EXPECT_EQ(machine().m_Mode, CWildSwing::kBase);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(account().bet, betBefore);
    EXPECT_GE(featureCount("bonus_start"), 1);
    expectBooksAgree();
}

// The closing's ticks count from the last free spin's big-win popup, under it: the outro comes 400 frames
// after the popup opened (310 after the credit, which comes 1.5 s into it), though the popup stood five
// seconds.
TEST_F(WildSwing, TheClosingCountsOnUnderTheLastFreeSpinsBigWinPopup) {
    forceFreeSpinsWhere([&](const slot::Window& window) {
        return machine().CheckBigHitMission(evaluateWindow(withFullStacks(window)).total() *
                                            machine().m_LineBet);
    });
    startSpin();
    playUntil([&] { return traces.size() == 6; });
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 20));
    wait(5);
    playOut();
    expectBooksAgree();
    ASSERT_EQ(finished.size(), 6u);
    const slot::SpinTimeline& last = finished.back().at;
    ASSERT_TRUE(last.credited);
    EXPECT_THAT(test::soundFrames(last, "BGM_bonus_result.mp3"),
                testing::ElementsAre(
                    testing::AllOf(testing::Ge(*last.credited + 308), testing::Le(*last.credited + 312))));
}

// The closing's total and the base game's screen keep their frames under a popup.
TEST_F(WildSwing, TheBaseScreenComesBackOnTimeUnderAPopup) {
    forceFreeSpinsWhere([&](const slot::Window& window) {
        const Money win = evaluateWindow(window).total() * machine().m_LineBet;
        return window.count({X2Wild}) == 0 && win > 0 && !machine().CheckBigHitMission(win);
    });
    CWildSwing& m = machine();
    startSpin();
    playUntil([&] { return traces.size() == 6; });
    bool closing = false;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { closing = closing || path.ends_with("BGM_bonus_result.mp3"); });
    ASSERT_LT(framesUntil([&] { return closing; }), kFramesAtMost);
    engine::Audio::instance().setListener({});
    ASSERT_NE(m.m_bonusFrontSprite, nullptr);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const int total =
        framesUntil([&] { return m.m_bonusPayoutDigits && m.m_bonusPayoutDigits->isVisible(); });
    const int frames = total + framesUntil([&] { return m.m_bonusFrontSprite == nullptr; });
    const int totalGone = frames + framesUntil([&] { return m.m_bonusPayoutDigits == nullptr; });
    ui::popupManager().RemoveAllPopup();
    // The total shows 1.2 s into the closing, the base screen comes at 3 s and the total goes 1.2 s later.
    constexpr int kTotalFrames = 72;
    EXPECT_EQ(total, kTotalFrames);
    EXPECT_EQ(frames, 3 * engine::kFramesPerSecond);
    EXPECT_EQ(totalGone, 3 * engine::kFramesPerSecond + kTotalFrames);
    playOut();
    expectBooksAgree();
}

// A trigger's scatters are lit 99 frames after its score, 149 after a win's, each by a picture 1.25 times
// their size over the dimmed window in place of their own, and no won line comes back over them; 101 frames
// later the pictures go as the opening plays.
TEST_F(WildSwing, TheScattersAreLitOverTheDimmedWindowBeforeTheOpening) {
    const struct {
        bool win;
        int lit;
    } cases[]{{false, 99}, {true, 149}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.win);
        forceWhere(
            [&](const slot::Window& window) {
                const SpinWins wins = evaluateWindow(window);
                return scattersShown(window) >= 3 && !showsWildSwing(window) && (wins.total() > 0) == c.win &&
                       !machine().CheckBigHitMission(wins.total() * machine().m_LineBet);
            },
            5);
        CWildSwing& m = machine();
        startSpin();
        playUntil([&] { return m.m_Mode == CWildSwing::kBetween; });
        framesUntil([&] { return showsHighlight(); });
        EXPECT_EQ(engine::Director::instance().frameCount() - m.m_TotalPayoutFrame, c.lit);
        EXPECT_EQ(m.m_scatterHighlights->childCount(), 3);
        // The window is drawn again at rest: a won symbol plays no more.
        EXPECT_TRUE(std::ranges::none_of(m.m_IconLayer->children(), [](const auto& child) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            return icon && icon->isVisible() && icon->m_IsAnimating;
        }));
        EXPECT_TRUE(m.m_HitList.empty());
        for (const slot::Cell cell : m.m_Window.find({Scatter})) {
            if (cell.row < B || cell.row > T) continue;
            EXPECT_FALSE(m.IconAt(cell)->isVisible()) << cell.reel;
        }
        for (const engine::Ref<engine::Node>& highlight : m.m_scatterHighlights->children()) {
            EXPECT_FLOAT_EQ(highlight->scale(), 1.25f);
            EXPECT_EQ(static_cast<const CSlotIcon&>(*highlight).m_Id, Scatter + CWildSwing::kHighlight);
        }
        const std::vector<slot::Cell> others =
            m.m_Window.find({TripleSeven, RedSeven, BlueSeven, GreenSeven, Cherry});
        ASSERT_FALSE(others.empty());
        EXPECT_LT(m.IconAt(others.front())->opacity(), 255);
        if (!c.win) screenshot("wildswing-scatters-lit");
        bool linesShown = false;
        const int frames = framesUntil([&] {
            linesShown |= m.m_WinLineDrawer->visibleCount() > 0;
            return m.m_scatterHighlights->childCount() == 0;
        });
        EXPECT_NEAR(frames, 101, 2);
        EXPECT_FALSE(linesShown);
        playOut();
        expectBooksAgree();
        EXPECT_THAT(soundFrames(finished.at(0), "BGM_bonus_intro.mp3"), testing::Not(testing::IsEmpty()));
        traces.clear();
        finished.clear();
    }
}

// The opening goes as soon as it has played, before the free spins' screen comes 3 s into it; all three reels
// then light in the free spins' look until the start has played.
TEST_F(WildSwing, TheOpeningGoesAtItsEndAndTheReelsLightUntilTheStart) {
    CWildSwing& m = machine();
    playUntilTheScattersShow();
    // The scatters' own pictures play until the opening starts.
    playUntil([&] { return m.m_scatterHighlights->childCount() == 0; });
    ASSERT_TRUE(m.IsOpeningShown());
    const int shown = framesUntil([&] { return !m.IsOpeningShown(); });
    EXPECT_LT(shown, 3 * engine::kFramesPerSecond);
    EXPECT_EQ(m.m_bonusFrontSprite, nullptr);
    step();
    for (int reel = 0; reel < kReels; ++reel) EXPECT_TRUE(m.IsReelLit(reel)) << reel;
    // The start window, drawn on the free spins' screen, stands at full colour.
    playUntil([&] { return m.m_bonusFrontSprite != nullptr; });
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = B; row <= T; ++row) {
            if (const CSlotIcon* icon = m.IconAt({reel, row})) {
                EXPECT_EQ(icon->opacity(), 255) << reel << " " << row;
                EXPECT_EQ(icon->color(), engine::kWhite) << reel << " " << row;
            }
        }
    }
    playUntil([&] { return m.m_Mode == CWildSwing::kFreeSpins; });
    for (int reel = 0; reel < kReels; ++reel) EXPECT_FALSE(m.IsReelLit(reel)) << reel;
    playOut();
    expectBooksAgree();
}

// The free spins' screen comes 3 s into the opening, though a popup stands over it.
TEST_F(WildSwing, TheFreeSpinsScreenComesOnTimeUnderAPopup) {
    CWildSwing& m = machine();
    playUntilTheScattersShow();
    // The scatters' own pictures go as the opening starts.
    ASSERT_LT(framesUntil([&] { return m.m_scatterHighlights->childCount() == 0; }), kFramesAtMost);
    ASSERT_TRUE(m.IsOpeningShown());
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const int frames = framesUntil([&] { return m.m_bonusFrontSprite != nullptr; });
    ui::popupManager().RemoveAllPopup();
    EXPECT_EQ(frames, 3 * engine::kFramesPerSecond);
    playOut();
    expectBooksAgree();
}

// The start window's stacks are set going as the free spins' screen is built, after that frame's own work, so
// they stand 80 frames from the next one, then move a row every 13 frames until they cover their reels; their
// sound comes a frame into the move, and the swing ends in the frame of the last row's move. The sub-step
// goes on from where the last slide left it: the session's first swing starts a sub-step in and moves its
// first row a frame sooner; after a respin's column (or another swing) it starts at 0.
TEST_F(WildSwing, TheStacksSoundAFrameIntoTheirSwing) {
    const struct {
        const char* name;
        int leftAt;  // the sub-step as the last slide left it; -1 for the machine's own start
        int firstRow;
    } cases[]{{"first of the session", -1, 80 + 11}, {"after a slide", 0, 80 + 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWildSwing& m = machine();
        if (c.leftAt >= 0) m.m_swingSubStep = c.leftAt;
        playUntilTheStacksSwing();
        int frame = 0;
        std::vector<int> sounded;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (path.ends_with("snd_move_2x_wild.mp3")) sounded.push_back(frame);
        });
        int moved = -1;
        int subStep = m.m_swingSubStep;
        std::vector<int> rowMoves;
        slot::Stops stops = m.m_swingStops;
        int ended = -1;
        while (frame < kFramesAtMost && ended < 0) {
            ++frame;
            step();
            if (moved < 0 && m.m_swingSubStep != subStep) moved = frame;
            if (m.m_swingStops != stops) rowMoves.push_back(frame);
            stops = m.m_swingStops;
            if (!m.m_swingPlaying) ended = frame;
        }
        engine::Audio::instance().setListener({});
        EXPECT_EQ(moved, 80);
        EXPECT_EQ(sounded, std::vector{81});
        EXPECT_EQ(rowMoves, (std::vector{c.firstRow, c.firstRow + 13}));  // two rows each
        EXPECT_EQ(ended, rowMoves.back());
        EXPECT_EQ(m.m_swingSubStep, 0);
        playOut();
        expectBooksAgree();
        finished.clear();
    }
}

// The free spins' ticks count from the score's own frame, as the trigger's: the opening comes 200 ticks
// after a losing trigger's score and 250 after a win's, the start window's stacks sound 3 s and 81 frames
// into it, and the closing comes 300 frames after a last free spin that wins.
TEST_F(WildSwing, TheFreeSpinsTicksCountFromTheScoresFrame) {
    const auto scored = [](const slot::SpinTrace& spin) {
        return spin.at.shown ? *spin.at.shown : *spin.at.reels.back() + 2;
    };
    const auto plainWin = [&](const slot::Window& window) {
        const SpinWins wins = evaluateWindow(window);
        return wins.total() > 0 && wins.extra == 0 &&
               !machine().CheckBigHitMission(wins.total() * machine().m_LineBet);
    };
    const struct {
        bool win;
        int opening;
    } cases[]{{false, 200}, {true, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.win);
        finished.clear();
        forceWhere(
            [&](const slot::Window& window) {
                return scattersShown(window) >= 3 && !showsWildSwing(window) &&
                       (c.win ? plainWin(window) : evaluateWindow(window).total() == 0);
            },
            5);
        for (int spin = 0; spin < 5; ++spin) {
            forceWhere(
                [&, spin](const slot::Window& window) {
                    if (showsWildSwing(window) || scattersShown(window) >= 3) return false;
                    int rows = 0;
                    for (int reel = 0; reel < kReels; ++reel) rows += rowsToSwing(window, reel);
                    return rows == 0 && (spin < 4 || plainWin(window));  // the last wins
                },
                5);
        }
        startSpin();
        playUntil([&] { return finished.size() >= 6; });
        ASSERT_GE(finished.size(), 6u);
        const slot::SpinTrace& trigger = finished[0];
        const std::vector<int> opening = soundFrames(trigger, "BGM_bonus_intro.mp3");
        const std::vector<int> stacks = soundFrames(trigger, "snd_move_2x_wild.mp3");
        ASSERT_EQ(opening.size(), 1u);
        ASSERT_EQ(stacks.size(), 1u);
        EXPECT_EQ(opening.front() - scored(trigger), c.opening);
        EXPECT_EQ(stacks.front() - opening.front(), 3 * engine::kFramesPerSecond + 81);
        const std::vector<int> closing = soundFrames(finished[5], "BGM_bonus_result.mp3");
        ASSERT_EQ(closing.size(), 1u);
        EXPECT_EQ(closing.front() - scored(finished[5]), 300);
        playOut();
        expectBooksAgree();
    }
}

// A popup that opens as the stacks wait lets them swing on to the end, and the start plays beneath it; the
// first free spin waits for it to close.
TEST_F(WildSwing, TheStacksSwingOnUnderAPopup) {
    CWildSwing& m = machine();
    playUntilTheStacksSwing();
    const int tick = m.m_swingTick;
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    step(30);
    EXPECT_EQ(m.m_swingTick, tick + 30);
    step(80 + 2 * 13 - 30);
    EXPECT_TRUE(m.m_swingOver);
    EXPECT_TRUE(std::ranges::none_of(m.m_swingStepsLeft, [](int left) { return left > 0; }));
    EXPECT_FALSE(m.m_swingPlaying);
    EXPECT_LT(framesUntil([&] { return m.m_Mode == CWildSwing::kFreeSpins; }), kFramesAtMost);
    const int spinsLeft = m.m_FreeSpinLeft;
    step(3 * engine::kFramesPerSecond);
    EXPECT_EQ(m.m_FreeSpinLeft, spinsLeft);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A free spin's win shows in the frame in which its stacks make their last move: 13 frames a row from the
// first sub-step, a frame before their sound.
TEST_F(WildSwing, AFreeSpinsWinShowsInTheFrameOfItsStacksLastMove) {
    for (const int rows : {1, 2}) {
        SCOPED_TRACE(rows);
        finished.clear();
        forceFreeSpinsWhere([rows](const slot::Window& window) {
            int most = 0;
            for (int reel = 0; reel < kReels; ++reel) most = std::max(most, rowsToSwing(window, reel));
            return most == rows && evaluateWindow(withFullStacks(window)).total() > 0;
        });
        CWildSwing& m = machine();
        startSpin();
        playUntil([&] { return m.m_Mode == CWildSwing::kFreeSpins && m.m_swingTick == 82; });
        EXPECT_EQ(framesUntil([&] { return m.IsPayoutEffectShown(); }), 13 * rows - 2);
        playUntil([&] { return finished.size() >= 2; });
        ASSERT_GE(finished.size(), 2u);
        const slot::SpinTrace& spin = finished[1];
        ASSERT_EQ(spin.mode, "free_spins");
        ASSERT_EQ(soundFrames(spin, "snd_move_2x_wild.mp3").size(), 1u);
        // The win's burst comes without the lines' sound, which only a win shown at its score makes.
        EXPECT_THAT(soundFrames(spin, "snd_hit_payline.mp3"), testing::IsEmpty());
        playOut();
        expectBooksAgree();
    }
}

// A free spin's stack swings on under a popup, and the spin's win shows beneath it as the stack rests.
TEST_F(WildSwing, AFreeSpinsWinShowsUnderAPopupAsItsStackEnds) {
    CWildSwing& m = machine();
    playUntilAWinningFreeSpinSwings();
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_LE(framesUntil([&] { return m.IsPayoutEffectShown(); }), 80 + 2 * 13 + 1);
    EXPECT_FALSE(m.m_swingPlaying);
    EXPECT_TRUE(m.m_bonusWinDigits->isVisible());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A free spin's stacks swing in with every symbol still, the won ones too: they play only as the win shows,
// over the dimmed reels.
TEST_F(WildSwing, AFreeSpinsStacksSwingInWithTheirSymbolsStill) {
    CWildSwing& m = machine();
    playUntilAWinningFreeSpinSwings();
    const auto playing = [&](const engine::Node& layer) {
        return std::ranges::count_if(layer.children(), [](const auto& child) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            return icon && icon->isVisible() && icon->m_IsAnimating;
        });
    };
    ASSERT_FALSE(m.m_HitList.empty());
    int moving = 0;
    for (; m.m_swingPlaying && moving < kFramesAtMost; ++moving) {
        step();
        if (!m.m_swingPlaying) break;
        ASSERT_EQ(playing(*m.m_IconLayer), 0) << "frame " << moving;
    }
    EXPECT_GT(moving, 80);
    EXPECT_EQ(playing(*m.m_IconLayer), 0);
    EXPECT_GT(playing(*m.m_scatterHighlights), 0);
    playOut();
    expectBooksAgree();
}

// A free spin's x2 extra counts in 99 frames after the score, as its stacks swing and beneath a popup too,
// not once they rest; one that wins nothing settles as it scores, the stacks still to swing.
TEST_F(WildSwing, AFreeSpinSettlesWhileItsStacksSwing) {
    CWildSwing& m = machine();
    const auto swingsIn = [](const slot::Window& window, bool wins) {
        int rows = 0;
        for (int reel = 0; reel < kReels; ++reel) rows += rowsToSwing(window, reel);
        const SpinWins full = evaluateWindow(withFullStacks(window));
        return rows > 0 && !showsWildSwing(window) && scattersShown(window) < 3 &&
               (wins ? full.extra > 0 : full.total() == 0);
    };
    forceWhere(
        [](const slot::Window& window) { return scattersShown(window) >= 3 && !showsWildSwing(window); }, 5);
    forceWhere([&](const slot::Window& window) { return swingsIn(window, true); }, 5);
    forceWhere([&](const slot::Window& window) { return swingsIn(window, false); }, 5);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    ASSERT_EQ(traces.back().mode, "free_spins");
    playUnderAPopup([&] { wait(3); });
    framesUntil([&] { return traces.size() == 3; });
    EXPECT_TRUE(m.m_swingPlaying);
    EXPECT_EQ(m.m_TotalPayoutFrame, engine::Director::instance().frameCount());
    playUntil([&] { return finished.size() >= 2; });
    const slot::SpinTimeline& extra = finished[1].at;
    ASSERT_FALSE(extra.reels.empty());
    const std::vector<int> counted = soundFrames(extra, "snd_hit_2x_payout.mp3");
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_NEAR(counted.front() - *extra.reels.back(), 2 + 99, 1);
    playOut();
    expectBooksAgree();
}

// The free spins play on a screen of their own: its backgrounds, the spins left, the spin's win and the
// series' total, and a pay-table button that does nothing. The total stands over the closing; then the base
// game's screen returns whole.
TEST_F(WildSwing, TheFreeSpinsHaveTheirOwnScreenUntilTheyEnd) {
    forceWhere(
        [](const slot::Window& window) { return scattersShown(window) >= 3 && !showsWildSwing(window); }, 5);
    forceWhere(
        [](const slot::Window& window) {
            return evaluateWindow(withFullStacks(window)).total() > 0 && !showsWildSwing(window) &&
                   scattersShown(window) < 3;
        },
        5);
    CWildSwing& m = machine();
    startSpin();
    EXPECT_TRUE(m.m_goodLuckSprite->isVisible());
    playUntil([&] { return m.m_bonusFrontSprite != nullptr; });
    EXPECT_FALSE(m.m_BgFront->isVisible());
    EXPECT_FALSE(m.m_BgMenu->isVisible());
    EXPECT_TRUE(m.m_bonusMenuSprite->isVisible());
    EXPECT_EQ(m.m_freeSpinDigits->value(), 5);
    EXPECT_TRUE(m.m_spinsLeftText->isVisible());
    EXPECT_FALSE(m.m_lastSpinText->isVisible());
    EXPECT_TRUE(m.m_goodLuckSprite->isVisible());
    EXPECT_FALSE(m.m_winDigits->isVisible());
    EXPECT_TRUE(m.m_bonusPotDigits->isVisible());
    EXPECT_EQ(m.m_bonusWinDigits->normalGap(), -3);
    EXPECT_EQ(m.m_bonusPotDigits->normalGap(), -3);
    EXPECT_FALSE(m.m_bonusPayTableButton->isEnabled());
    EXPECT_TRUE(tap(m.m_bonusPayTableButton));
    EXPECT_EQ(ui::popupManager().top(), nullptr);

    playUntil([&] { return traces.size() == 2 && m.m_bonusWinDigits->isVisible(); });
    EXPECT_EQ(m.m_bonusWinDigits->value(), traces.back().lineWin);
    EXPECT_EQ(m.m_bonusPotDigits->value(), m.m_FreeSpinWin);
    EXPECT_FALSE(m.m_goodLuckSprite->isVisible());
    EXPECT_EQ(m.m_freeSpinDigits->value(), 4);
    screenshot("wildswing-free-spin-win");
    playUntil([&] { return m.m_lastSpinText && m.m_lastSpinText->isVisible(); });
    EXPECT_EQ(m.m_freeSpinDigits->value(), 1);
    EXPECT_FALSE(m.m_spinsLeftText->isVisible());
    screenshot("wildswing-last-free-spin");

    playUntil([&] { return m.m_bonusPayoutDigits && m.m_bonusPayoutDigits->isVisible(); });
    EXPECT_GT(m.m_FreeSpinWin, 0);
    EXPECT_EQ(m.m_bonusPayoutDigits->value(), m.m_FreeSpinWin);
    // On 150, under the closing's lettering, whose foot is 45 below the closing's middle on 280, not over it.
    constexpr float kLetteringFoot = 45;
    const float bannerFoot = m.m_MachineLayer->convertToWorldSpace({479, 280}).y - kLetteringFoot;
    EXPECT_EQ(m.m_bonusPayoutDigits->worldBoundingBox().y, 150);
    EXPECT_TRUE(drawnWithin(*m.m_bonusPayoutDigits, {0, 0, slot::kScreen.width, bannerFoot}));
    // It stands over the reels, so it reads on a plate as the win counter does.
    const engine::Rect digits = m.m_bonusPayoutDigits->worldBoundingBox();
    const auto platesUnder = [&] {
        return std::ranges::count_if(m.m_bonusPayoutDigits->parent()->children(), [&](const auto& node) {
            return dynamic_cast<const CWinPlate*>(node.get()) && node->isVisible() &&
                   node->worldBoundingBox().contains(digits.center());
        });
    };
    EXPECT_EQ(platesUnder(), 1);
    screenshot("wildswing-bonus-total");
    // The closing goes as it ends, 2.1 s in, and the base game's music comes back under the free spins'
    // screen, which stands until 3 s in.
    const double totalShown = slot::nowMs();
    playUntil([&] { return !m.IsClosingShown(); });
    EXPECT_LT(slot::nowMs() - totalShown, 1000);
    EXPECT_NE(m.m_bonusFrontSprite, nullptr);
    EXPECT_TRUE(core::sound().GetBGMPath().ends_with(CWildSwing::kBaseMusic)) << core::sound().GetBGMPath();
    playOut();
    playUntil([&] { return m.m_bonusPayoutDigits == nullptr; });
    EXPECT_EQ(m.m_Mode, CWildSwing::kBase);
    EXPECT_EQ(m.m_bonusFrontSprite, nullptr);
    EXPECT_EQ(m.m_bonusMenuSprite, nullptr);
    EXPECT_EQ(m.m_bonusPayTableButton, nullptr);
    EXPECT_EQ(m.m_freeSpinDigits, nullptr);
    EXPECT_EQ(m.m_spinsLeftText, nullptr);
    EXPECT_TRUE(m.m_BgFront->isVisible());
    EXPECT_TRUE(m.m_BgMenu->isVisible());
    EXPECT_TRUE(m.m_goodLuckSprite->isVisible());
    EXPECT_FALSE(m.m_winDigits->isVisible());
    for (const char* leftOver :
         {"bg_front_bonus.png", "bg_menu_bonus.png", "good-luck_bonus.png", "text_freespin2.png"})
        EXPECT_EQ(findNode(leftOver), nullptr) << leftOver;
    expectBooksAgree();
}

// Below a free-spin ratio of 100 a trigger is drawn afresh until there is none, and the window that takes its
// place may win.
TEST_F(WildSwing, ACutTriggerMayLeaveAHit) {
    slot::Stops trigger{};
    for (int stop = 0; stop < 80 * 80 * 80 && !machine().CheckIfFreeSpin(trigger); ++stop)
        trigger = {stop % 80, stop / 80 % 80, stop / 6400};
    ASSERT_TRUE(machine().CheckIfFreeSpin(trigger));
    machine().m_SlotProfitRatio1 = 100;
    machine().m_SlotProfitRatio2 = 0;
    int hits = 0;
    for (int tries = 0; tries < 100; ++tries) {
        slot::Stops targets = trigger;
        machine().ControlWinningRate(targets);
        ASSERT_FALSE(machine().CheckIfFreeSpin(targets));
        hits += machine().CheckIfHitReel(targets) ? 1 : 0;
    }
    EXPECT_GT(hits, 10);
}

// An x2 wild doubles its line; the extra is counted on after the line win, and paid once.
TEST_F(WildSwing, AnX2WildsExtraIsCountedOnAndPaidOnce) {
    forceExtraWin();
    const Money before = account().won;
    startSpin();
    playUntil([&] { return machine().m_CountUp.running(); });
    EXPECT_TRUE(machine().IsPayoutEffectShown());
    screenshot("wildswing-x2");
    playOut();
    const Money bet = machine().m_LineBet;
    EXPECT_GT(machine().m_multiWin, 0);
    EXPECT_EQ(account().won - before, machine().m_baseWin + machine().m_multiWin);
    EXPECT_EQ(traces.back().lineWin, machine().m_baseWin + machine().m_multiWin);
    EXPECT_EQ(machine().m_baseWin % bet, 0);
    expectBooksAgree();
}

// The win's counter waits for the burst over it, and then shows the base win, before any extra counts in.
TEST_F(WildSwing, TheWinsCounterShowsTheBaseWinAsTheBurstEnds) {
    forceExtraWin();
    startSpin();
    playUntil([&] { return !traces.empty(); });
    ASSERT_TRUE(machine().IsPayoutEffectShown());
    EXPECT_FALSE(machine().m_WinCounter->isVisible());
    EXPECT_NEAR(framesUntil([&] { return machine().m_WinCounter->isVisible(); }),
                0.8 * engine::kFramesPerSecond, 2);
    EXPECT_EQ(machine().m_WinCounter->value(), machine().m_baseWin);
    screenshot("wildswing-base-win");
    playOut();
    expectBooksAgree();
}

// A win's lines, gold through and through, stand 78 frames from the score, go out and come back at frame 198.
TEST_F(WildSwing, AWinsLinesGoOutAndComeBack) {
    forceWhere(
        [](const slot::Window& window) {
            const SpinWins wins = evaluateWindow(window);
            return wins.lineWin > 0 && wins.extra == 0 && !showsWildSwing(window) &&
                   scattersShown(window) < 3;
        },
        5);
    startSpin();
    framesUntil([&] { return !traces.empty(); });  // frame by frame: the lines are timed from the score
    const auto shown = [&] { return machine().m_WinLineDrawer->visibleCount() > 0; };
    EXPECT_TRUE(shown());
    // The symbols off the win fade and grey; those on it stand at full colour.
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = B; row <= T; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            if (!icon) continue;
            const bool hit = machine().IsHit({reel, row});
            EXPECT_EQ(icon->opacity(), hit ? 255 : 51) << reel << " " << row;
            EXPECT_EQ(icon->color(), (hit ? engine::kWhite : engine::Color{204, 204, 204}))
                << reel << " " << row;
            // The won symbols stand with the highlights, over a reel's lit frame.
            EXPECT_EQ(icon->parent(), hit ? machine().m_scatterHighlights : machine().m_IconLayer)
                << reel << " " << row;
        }
    }
    const engine::Color4 gold = title().machine.style.lineColor1;
    for (const int line : machine().m_WinLines) {
        EXPECT_EQ(machine().m_WinLineDrawer->m_Lines[line].lineColor, gold);
        EXPECT_EQ(machine().m_WinLineDrawer->m_Lines[line].borderColor, gold);
    }
    EXPECT_FLOAT_EQ(machine().m_WinLineDrawer->m_LineWidth, 4);
    // A won line is drawn alone, without the number that the kit has for it.
    ASSERT_FALSE(machine().m_LineNumbers.empty());
    for (const engine::Sprite* number : machine().m_LineNumbers) EXPECT_FALSE(number->isVisible());
    // The lines stand over the whole cabinet: the digits and the lit symbols too.
    const engine::Node& drawer = *machine().m_WinLineDrawer;
    for (const engine::Node* under :
         std::initializer_list<const engine::Node*>{machine().m_winDigits, machine().m_scatterHighlights})
        EXPECT_GT(drawer.zOrder(), under->zOrder());
    // A reel's lit frame stands beneath the symbols' own highlights.
    const auto& layers = machine().m_MachineLayer->children();
    const auto place = [&](const engine::Node* node) {
        return std::ranges::find_if(layers, [&](const auto& child) { return child.get() == node; }) -
               layers.begin();
    };
    EXPECT_LT(place(machine().m_reelEffectLayer), place(machine().m_scatterHighlights));
    screenshot("wildswing-lines");
    EXPECT_EQ(framesUntil([&] { return !shown(); }), 78);
    EXPECT_EQ(framesUntil(shown), 198 - 78);
    playOut();
    expectBooksAgree();
}

// The won lines' points as printed for reels from (110, 93) whose cells stand 17 up from the reels' foot,
// their first reel's row 0 centred on (201, 144), from the left edge to the right: the three rows
// straight across, the others from the first reel's row over the middle reel's to the last reel's, and level
// on to the right edge.
constexpr const char* kPrintedLinePoints = R"(
| 1 | (92,285) (210,285) (490,285) (760,285) (868,285) (868,285) (868,285) |
| 2 | (92,365) (185,365) (340,365) (485,365) (868,365) (868,365) (867,365) |
| 3 | (92,205) (185,205) (340,205) (485,205) (868,205) (878,205) (870,205) |
| 4 | (92,370) (185,370) (490,285) (760,200) (868,200) (868,200) (868,200) |
| 5 | (92,200) (185,200) (490,285) (760,370) (868,370) (868,370) (868,370) |
| 6 | (92,280) (185,280) (490,375) (760,375) (868,375) (868,375) (868,375) |
| 7 | (92,290) (185,290) (490,195) (760,195) (868,195) (868,195) (868,195) |
| 8 | (92,375) (185,375) (490,375) (760,280) (868,280) (868,280) (868,280) |
| 9 | (92,195) (185,195) (490,195) (760,290) (868,290) (868,290) (868,290) |
| 10 | (92,275) (185,275) (490,375) (760,275) (868,275) (868,275) (868,275) |
| 11 | (92,295) (185,295) (490,195) (760,295) (868,295) (868,295) (868,295) |
| 12 | (92,365) (185,365) (490,290) (760,290) (868,290) (868,290) (868,290) |
| 13 | (92,205) (185,205) (490,280) (760,280) (868,280) (868,280) (868,280) |
| 14 | (92,380) (185,380) (490,275) (760,380) (868,380) (868,380) (868,380) |
| 15 | (92,190) (185,190) (490,295) (760,190) (868,190) (868,190) (868,190) |
| 16 | (92,260) (185,260) (490,260) (760,350) (868,350) (868,350) (868,350) |
| 17 | (92,310) (185,310) (490,310) (760,220) (868,220) (868,220) (868,220) |
| 18 | (92,380) (185,380) (490,380) (760,190) (868,190) (868,190) (868,190) |
| 19 | (92,190) (185,190) (490,190) (760,380) (868,380) (868,380) (868,380) |
| 20 | (92,380) (185,380) (490,190) (760,190) (868,190) (868,190) (868,190) |
| 21 | (92,190) (185,190) (490,380) (760,380) (868,380) (868,380) (868,380) |
| 22 | (92,300) (185,300) (490,180) (760,385) (868,385) (868,385) (868,385) |
| 23 | (92,270) (185,270) (490,385) (760,180) (868,180) (868,180) (868,180) |
| 24 | (92,380) (185,380) (490,180) (760,380) (868,380) (868,380) (868,380) |
| 25 | (92,180) (185,180) (490,380) (760,180) (868,180) (868,180) (868,180) |
| 26 | (92,375) (185,375) (490,180) (760,290) (868,290) (868,290) (868,290) |
| 27 | (92,180) (185,180) (490,385) (760,280) (868,280) (868,280) (868,280) |
)";

// They stand against our cells as printed against those: moved with them, so that 211 runs over the bottom
// row's cells, not beneath them, and the three rows' lines within a quarter of a cell of their centres.
TEST_F(WildSwing, TheWonLinesRunThroughTheirOwnPoints) {
    const slot::Layout& layout = machine().m_Layout;
    test::expectLinePointsAsPrinted(*machine().m_WinLineDrawer, kPrintedLinePoints, 27,
                                    layout.cellCentre({0, 0}) - engine::Vec2{201, 144});
    const auto expectOnRow = [&](int line, int reel, int row, float within) {
        const float y = machine().m_WinLineDrawer->path(line)[reel + 1].y;
        EXPECT_LE(std::abs(y - layout.cellCentre({reel, row}).y), within)
            << "line " << line + 1 << " reel " << reel;
    };
    for (const int reel : {1, 2}) expectOnRow(6, reel, 1, layout.cell.height / 2);
    for (int reel = 0; reel < 3; ++reel) {
        for (const auto& [line, row] : {std::pair{0, 2}, {1, 3}, {2, 1}})
            expectOnRow(line, reel, row, layout.cell.height / 4);
    }
    for (int line = 0; line < std::ssize(kPayLines); ++line)
        machine().m_WinLineDrawer->showLine(line, engine::kWhite, engine::kWhite);
    screenshot("wildswing-all-lines");
}

// A won x2 wild plays its frames for as long as the win shows, a tenth of a second each.
TEST_F(WildSwing, AWonX2WildPlaysTenFramesASecond) {
    forceExtraWin();
    startSpin();
    framesUntil([&] { return !traces.empty(); });  // frame by frame: the wild starts playing as it is scored
    const auto wild = std::ranges::find_if(
        machine().m_HitList, [&](slot::Cell cell) { return machine().m_Window[cell] == X2Wild; });
    ASSERT_NE(wild, machine().m_HitList.end());
    CSlotIcon* icon = machine().IconAt(*wild);
    ASSERT_NE(icon, nullptr);
    ASSERT_GT(icon->FrameCount(), 2);
    for (int frame = 0; frame < 2; ++frame) {
        const engine::SpriteFrame* shown = icon->frame();
        EXPECT_NEAR(framesUntil([&] { return icon->frame() != shown; }), 6, 1);
    }
    playOut();
}

// As the extra counts in, the win's counter swells from 1.1 to 1.35 in six frames, stands 0.6 s and shrinks
// back to 1 in three.
TEST_F(WildSwing, TheCounterSwellsAsAnExtraCountsIn) {
    forceExtraWin();
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const auto scale = [&] { return machine().m_WinCounter->scale(); };
    const int swells = framesUntil([&] { return scale() > 1.11f; });
    EXPECT_NEAR(swells, 110, 2);
    EXPECT_LE(framesUntil([&] { return scale() >= 1.35f - 1e-4f; }), 5);
    screenshot("wildswing-x2-swollen");
    EXPECT_NEAR(framesUntil([&] { return scale() < 1.35f - 1e-4f; }), 0.6 * engine::kFramesPerSecond, 2);
    EXPECT_LE(framesUntil([&] { return scale() <= 1; }), 3);
    EXPECT_FLOAT_EQ(scale(), 1);
    playOut();
    expectBooksAgree();
}

// The extra counts in a step a frame from 100 frames after the win shows, by the leading digit, and reaches
// the balance with its last step, a popup open over it or not.
TEST_F(WildSwing, TheExtraCountsAStepAFrameAndIsCreditedWithItsLast) {
    for (const bool underAPopup : {false, true}) {
        forceWhere(
            [](const slot::Window& window) {
                const SpinWins wins = evaluateWindow(window);
                return wins.extra > 0 && wins.total() < 100 && !showsWildSwing(window) &&
                       scattersShown(window) < 3;
            },
            5);
        const std::size_t before = finished.size();
        startSpin();
        playUntil([&] { return traces.size() > before; });
        if (underAPopup) {
            step(50);
            ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
            step(200);
            ui::popupManager().RemoveAllPopup();
        }
        playOut();
        int steps = 0;
        for (Money left = machine().m_multiWin; left > 0; ++steps) left -= slot::leadingDigitStep(left);
        ASSERT_EQ(finished.size(), before + 1);
        const slot::SpinTimeline& at = finished.back().at;
        ASSERT_TRUE(at.shown && at.credited);
        EXPECT_EQ(soundFrames(finished.back(), "snd_hit_2x_payout.mp3"), std::vector{*at.shown + 99});
        EXPECT_EQ(*at.credited, *at.shown + 99 + steps) << underAPopup;
        expectBooksAgree();
    }
}

// A popup holds the reels but neither the counter's pulse nor the column's slide.
TEST_F(WildSwing, ThePulseAndTheColumnRunOnUnderAPopup) {
    const auto underAPopup = [&](const std::function<void()>& check) {
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        ASSERT_TRUE(machine().CheckPopupList());
        check();
        ui::popupManager().RemoveAllPopup();
        playOut();
    };
    forceExtraWin();
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const auto scale = [&] { return machine().m_WinCounter->scale(); };
    framesUntil([&] { return scale() > 1.11f; });
    underAPopup([&] {
        step(6);
        EXPECT_GE(scale(), 1.35f - 1e-4f);
    });

    forceWhere([](const slot::Window& window) { return showsWildSwing(window) && scattersShown(window) < 3; },
               5);
    startSpin();
    playUntil([&] { return machine().m_columnTick > 0; });
    underAPopup([&] {
        const int tick = machine().m_columnTick;
        const int stepsLeft = machine().m_StepsLeft;
        step(10);
        EXPECT_EQ(machine().m_columnTick, tick + 10);
        EXPECT_EQ(machine().m_StepsLeft, stepsLeft);
    });
    expectBooksAgree();
}

// Each step of the column draws the other reels again at their stops, with no offset: while it slides they
// stand on their cells, and they creep again once it rests.
TEST_F(WildSwing, TheColumnsStepsDrawTheOtherReelsOnTheirCells) {
    forceWhere([](const slot::Window& window) { return showsWildSwing(window) && scattersShown(window) < 3; },
               5);
    startSpin();
    playUntil([&] { return machine().m_StepsLeft > 0 && machine().m_IsSpecialMode; });
    // The column slides for 39 frames or more from the respin's start.
    EXPECT_EQ(runningOffsets(2, 30), std::set<int>{0});
    ASSERT_GT(machine().m_columnTick, 0);
    playUntil([&] { return machine().m_columnTick == 0; });
    EXPECT_EQ(runningOffsets(2, 9), (std::set<int>{0, 5 / 3, 2 * 5 / 3}));
    playOut();
    expectBooksAgree();
}

// An announced respin is no auto-run's to start: the column's slide starts it a frame into the slide, or,
// with a popup held over that, as the popup closes, however long the column has stood at rest beneath it.
TEST_F(WildSwing, TheColumnsSlideStartsTheRespin) {
    const auto wildSwing = [](const slot::Window& window) {
        return showsWildSwing(window) && scattersShown(window) < 3;
    };
    forceWhere(wildSwing, 5);
    startSpin();
    ASSERT_GT(framesUntil([&] { return machine().m_columnTick >= 10; }), 0);
    EXPECT_FALSE(machine().IsCanAutoRun());
    step(1);
    EXPECT_GT(machine().m_columnTick, 1);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    step(1);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();

    forceWhere(wildSwing, 5);
    startSpin();
    ASSERT_GT(framesUntil([&] { return machine().m_columnTick >= 10; }), 0);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    ASSERT_GT(framesUntil([&] { return machine().m_columnTick == 0; }), 0);
    step(30);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    EXPECT_TRUE(machine().m_IsSpecialMode);
    ui::popupManager().RemoveAllPopup();
    step(1);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();
    EXPECT_FALSE(machine().m_IsSpecialMode);
    for (int row = B; row <= T; ++row) EXPECT_EQ(machine().m_Window[1][row], X2Wild);
    expectBooksAgree();
}

TEST_F(WildSwing, ASpinTouchWithinASecondOfTheStopIsIgnored) {
    forceWhere(
        [](const slot::Window& window) {
            return evaluateWindow(window).total() == 0 && !showsWildSwing(window) &&
                   scattersShown(window) < 3;
        },
        5);
    startSpin();
    playUntil([&] {
        return machine().m_SpinState == slot::SpinState::Idle &&
               slot::nowMs() - machine().m_LastStopTime > 100;
    });
    EXPECT_FALSE(machine().IsAtRest());
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    // At rest once a touch spins.
    playOut();
    EXPECT_GT(slot::nowMs() - machine().m_LastStopTime, 1000);
    tap(machine().m_SpinButton);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();
}

// A touch on the spin button while the reels run hurries them to where they were going.
TEST_F(WildSwing, ATouchWhileTheReelsRunHurriesThem) {
    const auto losing = [](const slot::Window& window) {
        return evaluateWindow(window).total() == 0 && !showsWildSwing(window) && scattersShown(window) < 3;
    };
    std::vector<int> frames;
    std::vector<slot::Window> windows;
    for (const bool hurried : {false, true}) {
        forceWhere(losing, 5);
        playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
        tap(machine().m_SpinButton);
        ASSERT_GT(machine().m_StepsLeft, 0);
        int frame = 0;
        for (; machine().m_StepsLeft > 0 && frame < 1000; ++frame) {
            if (hurried && frame == 10) tap(machine().m_SpinButton);
            step();
        }
        frames.push_back(frame);
        windows.push_back(machine().m_Window);
        playOut();
    }
    EXPECT_LT(frames[1], frames[0] * 2 / 3);
    EXPECT_EQ(windows[1], windows[0]);
    expectBooksAgree();
}

// A hurried spin steps every frame, its running reels drawn at rest, and each reel still bounces as it lands.
TEST_F(WildSwing, AHurriedReelStillBouncesAsItLands) {
    forceWhere([](const slot::Window& w) { return evaluateWindow(w).total() == 0 && !showsWildSwing(w); }, 5);
    startSpin();
    for (int frame = 0; frame < 10; ++frame) step();
    tap(machine().m_SpinButton);
    ASSERT_TRUE(machine().m_IsFastSpin);
    EXPECT_EQ(runningOffsets(0, 3), std::set<int>{0});
    while (machine().IsReelRunning(0)) step();
    // A blank is not drawn: the reel's offset is read off its first symbol in the pay rows.
    const auto drawnAt = [&] {
        for (int row = B; row <= T; ++row) {
            const CSlotIcon* icon = machine().IconAt({0, row});
            if (!icon) continue;
            const engine::Vec2 atRest =
                machine().m_Layout.cellInWindow({0, row}) - icon->contentSize().center();
            return static_cast<int>(std::lround(atRest.y - icon->position().y));
        }
        ADD_FAILURE() << "no symbol in view";
        return 0;
    };
    std::vector<int> bounce{drawnAt()};
    for (std::size_t frame = 1; frame < slot::kLongBounce.size(); ++frame) {
        step();
        bounce.push_back(drawnAt());
    }
    EXPECT_EQ(bounce, std::vector<int>(slot::kLongBounce.begin(), slot::kLongBounce.end()));
    playOut();
    expectBooksAgree();
}

// While a win is shown auto-play can be switched neither on nor off.
TEST_F(WildSwing, TheAutoButtonWaitsWhileAWinIsShown) {
    forceWhere(
        [](const slot::Window& window) {
            return evaluateWindow(window).total() > 0 && !showsWildSwing(window) && scattersShown(window) < 3;
        },
        5);
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0 && machine().m_WinCounter->isVisible(); });
    tap(machine().m_AutoButton);
    EXPECT_FALSE(machine().m_IsAuto);
    playOut();
    expectBooksAgree();
}

// After a win the win stays up while the bet list is open; a touch on the spin button then still spins.
TEST_F(WildSwing, ASpinTouchWithTheBetListOpenAfterAWinSpins) {
    forceWhere(
        [](const slot::Window& window) {
            return evaluateWindow(window).extra == 0 && evaluateWindow(window).total() > 0 &&
                   !showsWildSwing(window) && scattersShown(window) < 3;
        },
        5);
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0 && machine().m_WinCounter->isVisible(); });
    machine().ShowBetList(true);
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 3000; });
    ASSERT_TRUE(machine().m_WinCounter->isVisible());
    const Money betBefore = account().bet;
    tap(machine().m_SpinButton);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();
    EXPECT_EQ(account().bet - betBefore, 27 * machine().m_LineBet);
    expectBooksAgree();
}

// Auto-play waits a second after a losing spin, though its own delay is half that, and shows a plain win 1.9
// s longer than that delay, from the moment it was settled and credited.
TEST_F(WildSwing, AutoPlayRestsASecondBetweenSpins) {
    const auto plain = [](Money lineBets) {
        return [=](const slot::Window& w) {
            const SpinWins wins = evaluateWindow(w);
            return wins.lineWin == lineBets && wins.extra == 0 && !showsWildSwing(w) && scattersShown(w) < 3;
        };
    };
    for (const Money lineBets : {0, 10, 0}) forceWhere(plain(lineBets), 5);
    tap(machine().m_AutoButton);
    for (const auto& [spins, rest] : {std::pair{1u, 1000}, std::pair{2u, 2400}}) {
        // A plain win is in the top bar as soon as it is settled.
        playUntil([&] { return traces.size() == spins; });
        const double scored = slot::nowMs();
        playUntil([&] { return user().m_Coin == machine().Balance(); });
        EXPECT_LE(slot::nowMs() - scored, 100) << spins;
        playUntil([&] { return !machine().IsBusy(); });
        const double ended = machine().m_LastStopTime;
        playUntil([&] { return machine().m_StepsLeft > 0; });
        EXPECT_GE(slot::nowMs() - ended, rest) << spins;
        EXPECT_LE(slot::nowMs() - ended, rest + 100) << spins;
    }
    EXPECT_EQ(traces[1].lineWin, 10 * machine().m_LineBet);
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

// The paid spin that brings the count of ten to nine empties the sprite pools half a second after its start,
// counted from the frame after the touch; the column's pool goes with them.
TEST_F(WildSwing, ThePoolsAreEmptiedHalfASecondIntoTheNinthPaidSpin) {
    machine().m_PaidSpinCount = 8;
    machine().m_swingColumn = {X2Wild};  // a column left over, which the emptying takes
    tap(machine().m_SpinButton);
    ASSERT_GT(machine().m_StepsLeft, 0);
    step(engine::kFramesPerSecond / 2 - 1);
    EXPECT_FALSE(machine().m_swingColumn.empty());
    step(1);
    EXPECT_TRUE(machine().m_swingColumn.empty());
    playOut();
}

// Each of the console's controls at its own point: the buttons and the bet's touch area by their lower left
// corners, the bet list's first entry by its middle, the bet's digits by their foot.
TEST_F(WildSwing, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("wildswing-console");
    test::expectPlaced({
        {"bet touch area", test::cornerOf(*machine().m_BetTouchArea), {168, 11}},
        {"pay table", test::cornerOf(*machine().m_PayTableButton), {42, 11}},
        {"auto", test::cornerOf(*machine().m_AutoButton), {536, 11}},
        {"max bet", test::cornerOf(*machine().m_pMaxBetButton), {653, 11}},
        {"spin", test::cornerOf(*machine().m_SpinButton), {790, 11}},
        {"bet list", machine().m_BetList->Item(0)->worldBoundingBox().center(), {160, 160}},
    });
    EXPECT_FLOAT_EQ(test::placeOf(*machine().m_lineBetDigits).y, 30);
    EXPECT_FLOAT_EQ(test::placeOf(*machine().m_totalBetDigits).y, 28);
}

// The max bet's three looks are its sheet's "btn_maxbet" frames.
TEST_F(WildSwing, TheMaxBetButtonShowsItsOwnFrames) {
    const engine::MenuItemSprite& button = *machine().m_pMaxBetButton;
    const auto frameOf = [](const engine::Node* image) {
        return dynamic_cast<const engine::Sprite&>(*image).frame()->name();
    };
    EXPECT_THAT(frameOf(button.normalImage()), testing::EndsWith("btn_maxbet_01.png"));
    EXPECT_THAT(frameOf(button.selectedImage()), testing::EndsWith("btn_maxbet_02.png"));
    EXPECT_THAT(frameOf(button.disabledImage()), testing::EndsWith("btn_maxbet_03.png"));
}

TEST_F(WildSwing, TheMaxBetIsFiveBaseBetsAndSpinsOnce) {
    const Money base = machine().m_RoomBaseBet;
    settle();
    const Money betBefore = account().bet;
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    tap(machine().m_pMaxBetButton);
    EXPECT_EQ(machine().m_LineBet, 5 * base);
    EXPECT_GT(machine().m_StepsLeft, 0);
    step();
    tap(machine().m_pMaxBetButton);
    playOut();
    settle();
    EXPECT_EQ(account().bet - betBefore, 27 * 5 * base);
    expectBooksAgree();
}

// The max bet waits out a second from the last stop, the shown win and a respin, silently; a line bet above
// its maximum stays, and the spin follows all the same.
TEST_F(WildSwing, TheMaxBetIsRefusedBeforeTheMachineRestsAndKeepsAHigherBet) {
    const Money base = machine().m_RoomBaseBet;
    int clicks = 0;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { clicks += path.ends_with("snd_click_maxbet.mp3") ? 1 : 0; });
    const auto expectRefused = [&](const char* when) {
        const Money bet = machine().m_LineBet;
        tap(machine().m_pMaxBetButton);
        EXPECT_EQ(machine().m_LineBet, bet) << when;
        EXPECT_EQ(machine().m_StepsLeft, 0) << when;
        EXPECT_EQ(clicks, 0) << when;
    };
    forceWhere(
        [](const slot::Window& window) {
            return evaluateWindow(window).total() == 0 && !showsWildSwing(window) &&
                   scattersShown(window) < 3;
        },
        5);
    forceWhere(
        [](const slot::Window& window) {
            return evaluateWindow(window).total() > 0 && !showsWildSwing(window) && scattersShown(window) < 3;
        },
        5);
    startSpin();
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; });
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime >= 900; });
    expectRefused("900 ms after the stop");
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0 && machine().m_WinCounter->isVisible(); });
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    ASSERT_TRUE(machine().m_WinCounter->isVisible());
    expectRefused("with the win shown");
    // From the wild swing's score until its respin has been played, even with its reels at rest.
    playUntil([&] { return !machine().m_WinCounter->isVisible() && !machine().IsBusy(); });
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    forceWhere(
        [](const slot::Window& window) {
            return evaluateWindow(window).total() == 0 && showsWildSwing(window) && scattersShown(window) < 3;
        },
        5);
    startSpin();
    playUntil([&] {
        return machine().m_IsSpecialMode && machine().m_StepsLeft == 0 &&
               slot::nowMs() - machine().m_LastStopTime > 1000;
    });
    ASSERT_FALSE(machine().m_WinCounter->isVisible());
    expectRefused("during a respin");
    playOut();
    playUntil([&] { return !machine().m_WinCounter->isVisible() && !machine().IsBusy(); });
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    ASSERT_TRUE(machine().ChangeLineBet(10 * base));
    tap(machine().m_pMaxBetButton);
    EXPECT_EQ(machine().m_LineBet, 10 * base);
    EXPECT_GT(machine().m_StepsLeft, 0);
    EXPECT_EQ(clicks, 1);
    engine::Audio::instance().setListener({});
    playOut();
    expectBooksAgree();
}

// The console shows the bet and the win in its own digits, drawn 3 points closer, the framework's texts
// hidden, and follows every change of the bet: from the list, and from the max bet. The machine has no
// jackpot, so no change shows a share of one.
TEST_F(WildSwing, TheBetDigitsFollowTheBet) {
    for (const CVMMoneyObject* digits :
         {machine().m_winDigits, machine().m_totalBetDigits, machine().m_lineBetDigits})
        EXPECT_EQ(digits->normalGap(), -3);
    EXPECT_FALSE(machine().m_LineBetText->isVisible());
    EXPECT_FALSE(machine().m_TotalBetText->isVisible());
    const auto expectShown = [&] {
        EXPECT_EQ(machine().m_lineBetDigits->value(), machine().m_LineBet);
        EXPECT_EQ(machine().m_totalBetDigits->value(), 27 * machine().m_LineBet);
    };
    expectShown();
    const Money first = machine().m_LineBet;
    machine().m_BetList->m_SelectedBet = machine().m_BetList->BetAt(2);
    core::post(CSlotBetList::kSelected);
    settle();
    EXPECT_NE(machine().m_LineBet, first);
    expectShown();
    EXPECT_EQ(machine().m_JackpotHint, nullptr);
    screenshot("wildswing-bet");
    // The list's entries are written in the title's own digits.
    machine().ShowBetList(true);
    settle();
    screenshot("wildswing-bet-list");
    machine().ShowBetList(false);
    settle();
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    tap(machine().m_pMaxBetButton);
    EXPECT_EQ(machine().m_LineBet, 5 * machine().m_RoomBaseBet);
    expectShown();
    EXPECT_EQ(machine().m_JackpotHint, nullptr);
    playOut();
    expectBooksAgree();
}

// The rows below and above the pay lines show their inner half: the reels, and the column swinging onto the
// middle reel, are clipped half a row inside the window at each end.
TEST_F(WildSwing, TheOuterRowsShowOnlyTheirInnerHalf) {
    const slot::Layout& layout = machine().m_Layout;
    const engine::Rect clip = machine().m_ReelClip->clipRect();
    const float half = layout.pitch().y / 2;
    EXPECT_FLOAT_EQ(clip.y, half);
    EXPECT_FLOAT_EQ(clip.height, layout.window.height - 2 * half);
    EXPECT_FLOAT_EQ(clip.height, 4 * layout.pitch().y);
    // The column swinging onto the middle reel is cut off where the reels are.
    const engine::Rect column = machine().m_swingColumnNode->clipRect();
    EXPECT_FLOAT_EQ(column.y, clip.y);
    EXPECT_FLOAT_EQ(column.height, clip.height);
}

// The column swings in on the back picture, over the reels and beneath the front picture's frame, where the
// reels stand.
TEST_F(WildSwing, TheColumnSwingsInBeneathTheFrame) {
    const CWildSwing& m = machine();
    const engine::Node& column = *m.m_swingColumnNode;
    ASSERT_EQ(column.parent(), m.m_BgBack);
    EXPECT_EQ(column.zOrder(), m.m_ReelClip->zOrder());
    const auto& onBack = m.m_BgBack->children();
    const auto place = [&](const engine::Node* node) {
        return std::ranges::find_if(onBack, [&](const auto& child) { return child.get() == node; }) -
               onBack.begin();
    };
    EXPECT_GT(place(&column), place(m.m_ReelClip));
    EXPECT_LT(m.m_BgBack->zOrder(), m.m_BgFront->zOrder());
    const engine::Vec2 at = column.convertToWorldSpace({});
    const engine::Vec2 reels = m.m_ReelClip->convertToWorldSpace({});
    EXPECT_FLOAT_EQ(at.x, reels.x);
    EXPECT_FLOAT_EQ(at.y, reels.y);
}

class WildSwingTopRoom : public test::Machine<CWildSwing, title> {
protected:
    void SetUp() override { enter(title(), 37); }
};

// The top room's base bet is 24,000: its max bet is fifty of them, and a bet at the top stays.
TEST_F(WildSwingTopRoom, TheTopRoomsMaxBetIsFiftyBaseBets) {
    EXPECT_EQ(machine().m_RoomBaseBet, 24'000);
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    tap(machine().m_pMaxBetButton);
    EXPECT_EQ(machine().m_LineBet, 1'200'000);
    EXPECT_EQ(machine().m_totalBetDigits->value(), 27 * 1'200'000);
    EXPECT_GT(machine().m_StepsLeft, 0);
    screenshot("wildswing-top-bet");
    playOut();
    expectBooksAgree();
}

// Four pages a quarter larger, over the machine without dimming it.
TEST_F(WildSwing, ThePayTableOpensOutsideAutoPlay) {
    machine().m_IsAuto = true;
    machine().OnPayTablePopup();
    EXPECT_EQ(ui::popupManager().top(), nullptr);
    machine().m_IsAuto = false;
    tap(machine().m_PayTableButton);
    auto* screen = dynamic_cast<CPayTableBase*>(ui::popupManager().top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetBlockLayer(), nullptr);
    screenshot("wildswing-pay-table");
    for (const int page : {2, 3, 4, 1}) {
        ASSERT_TRUE(tap(findNode("payRight", screen)));
        EXPECT_EQ(screen->currentPage(), page);
    }
    tap(findNode("btn_return.png"));
    settle();
    EXPECT_EQ(ui::popupManager().top(), nullptr);
}

// Counted from the frame in which its timeline ends, the win's burst is heard of in the next (notices arrive
// a frame after they are posted), an announcement 0.1 s later.
TEST_F(WildSwing, TheBurstTellsOfItsEndAtOnce) {
    for (const auto& [play, notice, after] :
         {std::tuple{&CWildSwingEffect::playEffectPayout, CWildSwingEffect::kPayoutDone, 1},
          std::tuple{&CWildSwingEffect::playRespin, CWildSwingEffect::kRespinDone, 7}}) {
        int notices = 0;
        engine::NotificationCenter::instance().addObserver(&scene(), notice, [&] { ++notices; });
        auto* effect = show(CWildSwingEffect::create());
        effect->place(effect, {}, {}, {}, {}, 0, effect, {});
        (effect->*play)();
        engine::Animation* playing = nullptr;
        for (const auto& player : effect->children()) {
            for (const auto& child : player->children()) {
                auto* animation = dynamic_cast<engine::Animation*>(child.get());
                if (animation && animation->isPlaying()) playing = animation;
            }
        }
        ASSERT_NE(playing, nullptr) << notice;
        framesUntil([&] { return !playing->isPlaying(); });
        EXPECT_EQ(notices, 0) << notice;
        EXPECT_EQ(framesUntil([&] { return notices > 0; }), after) << notice;
        engine::NotificationCenter::instance().removeObserver(&scene(), notice);
    }
}

// The wild swing's banner and the reels' frames play on, round after round, until the title stops them.
TEST_F(WildSwing, TheBannerAndTheReelsFramesPlayUntilTheyAreStopped) {
    auto* effect = show(CWildSwingEffect::create());
    effect->place(effect, {}, {}, {}, {}, 0, effect, {});
    const auto playing = [&] {
        int count = 0;
        for (const auto& player : effect->children()) {
            for (const auto& child : player->children()) {
                const auto* animation = dynamic_cast<engine::Animation*>(child.get());
                count += animation && animation->isPlaying();
            }
        }
        return count;
    };
    effect->playWildSwing();
    effect->playReelEffect1(0);
    effect->playReelEffect2(1);
    effect->playReelEffect3(1);
    EXPECT_EQ(playing(), 4);
    wait(5);
    EXPECT_EQ(playing(), 4);
    effect->stopWilSwing();
    effect->stopReelEffect();
    EXPECT_EQ(playing(), 0);
}

// Opened into a granted event of one spin that brings the wild swing: its respin in the base game is reported
// as an ordinary spin of the event, as the spin that brought it is.
class WildSwingEvent : public WildSwing, protected test::EventPorts {
protected:
    void SetUp() override {
        grant(server(), title().gameType, 1'000, 1);
        open(title());
    }
};

TEST_F(WildSwingEvent, ABaseGamesRespinIsReportedAsAnOrdinarySpin) {
    forceWhere([](const slot::Window& window) { return showsWildSwing(window) && scattersShown(window) < 3; },
               5);
    expectPlayedAsOrdinaryEventSpins(2);
}

// The free-spin ratio's chance is drawn as the hit ratio's is, a millionth of the draw against its modulus: a
// chance that draw gives starts the search for a trigger, and one it does not give takes that one draw only.
TEST_F(WildSwing, TheFreeSpinChanceIsDrawnAsTheHitChanceIs) {
    const slot::Stops plain{0, 0, 0};
    ASSERT_FALSE(machine().CheckIfFreeSpin(plain));
    const auto drawnFor = [](std::uint32_t seed) {
        core::Random generator(seed);
        return generator.next();
    };
    for (const bool searches : {true, false}) {
        SCOPED_TRACE(searches);
        std::uint32_t seed = 1;
        int lead = 0;
        for (;; ++seed) {
            const int draw = drawnFor(seed);
            const int coarse = draw / 1'000'000 % 1780;
            const int fine = draw / 100'000 % 1780;
            lead = (searches ? coarse : fine) + 1;
            if (lead <= 50 && (searches ? fine : coarse) >= lead) break;
        }
        machine().m_SlotProfitRatio1 = 100;
        machine().m_SlotProfitRatio2 = 100 + lead;
        core::random().seed(seed);
        core::Random expected = core::random();
        expected.next();
        slot::Stops targets = plain;
        machine().ControlWinningRate(targets);
        EXPECT_EQ(core::random().next() != expected.next(), searches);
    }
}

}  // namespace
}  // namespace wildswing
