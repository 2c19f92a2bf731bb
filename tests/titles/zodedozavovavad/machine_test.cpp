#include <gmock/gmock.h>

#include "core/random.h"
#include "core/resource_manager.h"
#include "core/sound.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/texture.h"
#include "hud/game_top.h"
#include "slot/rules/count_up.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "titles/zodedozavovavad/machine.h"
#include "ui/popup_manager.h"

namespace zodedozavovavad {
namespace {

using Fishing = CZodedOzavovavadIceFishing;

class ZodedOzavovavad : public test::Machine<CZodedOzavovavad, title> {
protected:
    // A spin whose reels carry the penguin where `penguins` says, before its outcome is fixed.
    void startSpinWithPenguins(const PenguinFlags& penguins) {
        startSpin();
        machine().m_PenguinFlags = penguins;
        machine().UpdateReelArray();
    }

    // Three scatters, and penguins on the first and last reels that win with the spin.
    void startSpinThatOpensTheFishingWithPenguins() {
        forceWindow({{_, _, _, _, _},
                     {_, Scatter, _, _, _},
                     {_, LowJ, Scatter, Scatter, _},
                     {Penguin, LowK, LowK, _, Penguin}});
        startSpinWithPenguins({true, false, false, false, true});
    }

    Money linesOf(const slot::Window& window) const {
        return slot::evaluateLines(window, kLines, kLineRules, Pays{}).total() * machine().m_LineBet;
    }

    // Stops whose window shows the penguin on reel 5 alone and wins nothing, even with it spread.
    static slot::Stops losingPenguinStops() {
        const slot::Strips strips(spinStrips(false, {false, false, false, false, true}));
        const int penguinStop = (kFirstEntry - kPenguinEntry) % kStripLength;
        for (int a = 0; a < kStripLength; ++a) {
            for (int b = 0; b < kStripLength; b += 3) {
                const slot::Stops stops{a, b, (a * 7) % kStripLength, 5, penguinStop - 1};
                slot::Window window = strips.window(stops, kRows);
                if (window.count(Penguin) != 1 || window.count(Scatter) > 0) continue;
                expandPenguins(window);
                if (slot::evaluateLines(window, kLines, kLineRules, Pays{}).total() == 0) return stops;
            }
        }
        throw std::logic_error("no such stops");
    }

    // Bonus stops that win nothing, wherever the penguins are.
    static slot::Stops losingBonusStops() {
        const slot::Strips without(spinStrips(true, {}));
        const slot::Strips with(spinStrips(true, {true, true, true, true, true}));
        const auto loses = [](const slot::Window& window) {
            return slot::evaluateLines(window, kLines, kLineRules, Pays{}).total() == 0;
        };
        for (int a = 0; a < kStripLength; ++a) {
            for (int b = 0; b < kStripLength; ++b) {
                const slot::Stops stops{a, b, (a + 11) % kStripLength, (b + 23) % kStripLength, 7};
                slot::Window spread = with.window(stops, kRows);
                expandPenguins(spread);
                if (loses(without.window(stops, kRows)) && loses(spread)) return stops;
            }
        }
        throw std::logic_error("no such stops");
    }

    static constexpr int _ = test::MachineStage::_;
};

// The steering's check answers with the first line that pays, before any penguins' multiple, and records
// nothing.
TEST_F(ZodedOzavovavad, TheSteeringsCheckIsTheFirstLineThatPaysUnmultiplied) {
    machine().m_TotalMultiplier = 3;
    // Line 1, the top row, pays three seals; the rows below pay five walruses each.
    const std::initializer_list<int> walruses{Walrus, Walrus, Walrus, Walrus, Walrus};
    machine().m_Window =
        slot::Window::fromRows({{Seal, Seal, Seal, LowJ, LowQ}, walruses, walruses, walruses});
    EXPECT_EQ(machine().CalculatePayout(true), kPays.pay(Seal, 3) * machine().m_LineBet);
    EXPECT_TRUE(machine().m_HitList.empty());
}

// Every line runs from the window's left edge at 112 through x 187, 336, 485, 634 and 783 to its right edge
// at 848, on rows at y 143, 248, 353 and 458 from the bottom, and stands there also when the won lines are
// drawn together.
TEST_F(ZodedOzavovavad, WinLinesRunThroughTheirOwnPoints) {
    constexpr std::array<float, 7> xs{112, 187, 336, 485, 634, 783, 848};
    constexpr std::array<float, kRows> ys{143, 248, 353, 458};
    const CDrawWinLine& drawer = *machine().m_WinLineDrawer;
    ASSERT_EQ(drawer.m_LoadedLineCount, std::ssize(kLines));
    for (int line = 0; line < std::ssize(kLines); ++line) {
        const slot::LinePath& path = drawer.path(line);
        for (int point = 0; point < std::ssize(path); ++point) {
            const int reel = std::clamp(point - 1, 0, kReels - 1);
            EXPECT_EQ(path[point], (engine::Vec2{xs[point], ys[kLines[line][reel]]}))
                << line << ", " << point;
        }
        EXPECT_EQ(drawer.m_Lines[line].spread, engine::Vec2{}) << line;
    }
    EXPECT_EQ(drawer.path(0)[3].y, 458);  // the first line along the top row
}

// The won lines stand over the penguins and beneath the payout's burst that plays over them while the
// doubled win counts in, and beneath the console's digits. The burst stands centred on the reels' middle.
TEST_F(ZodedOzavovavad, TheWonLinesStandBeneathThePayoutEffect) {
    forceWindow({{_, _, _, _, _}, {LowJ, Penguin, LowJ, Penguin, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpinWithPenguins({false, true, false, true, false});
    playUntil([&] { return machine().m_PayoutEffect != nullptr && machine().m_WinLineDrawer->isVisible(); });
    screenshot("zodedozavovavad-lines-under-payout");
    const engine::Node& cabinet = *machine().m_MachineLayer;
    const auto lines = test::drawPlace(cabinet, machine().m_WinLineDrawer);
    ASSERT_GE(lines, 0);
    EXPECT_TRUE(test::drawnOver(*machine().m_WinLineDrawer, *machine().m_PenguinLayer));
    for (const engine::Node* over : {static_cast<const engine::Node*>(machine().m_PayoutEffect),
                                     static_cast<const engine::Node*>(machine().m_LineBetLabel)})
        EXPECT_GT(test::drawPlace(cabinet, over), lines);
    const engine::Rect burst = machine().m_PayoutEffect->boundingBox();
    EXPECT_EQ(burst.center(), (engine::Vec2{480, 300}));
    EXPECT_LE(burst.maxX(), slot::kScreen.width);
    playOut();
}

// The penguins' pictures stand over the reels, in the back of the cabinet with them, beneath its frame.
TEST_F(ZodedOzavovavad, ThePenguinsPicturesStandOverTheReelsBeneathTheFrame) {
    const CZodedOzavovavad& m = machine();
    EXPECT_EQ(m.m_PenguinLayer->parent(), m.m_BgBack);
    EXPECT_EQ(m.m_PenguinLayer->zOrder(), slot::kReelsDepth);
    EXPECT_EQ(m.m_PenguinLayer->position(), m.m_ReelClip->position());
    EXPECT_TRUE(test::drawnOver(*m.m_PenguinLayer, *m.m_ReelClip));
    EXPECT_TRUE(test::drawnOver(*m.m_BgFront, *m.m_PenguinLayer));
}

TEST_F(ZodedOzavovavad, PenguinsOnTwoReelsSpreadAndDoubleEveryWin) {
    screenshot("zodedozavovavad-base");
    forceWindow({{_, _, _, _, _}, {LowJ, Penguin, LowJ, Penguin, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpinWithPenguins({false, true, false, true, false});
    playUntil([&] { return featureCount("penguin_wild") == 1; });
    wait(0.5f);
    screenshot("zodedozavovavad-penguins-landing");
    wait(1.2f);
    screenshot("zodedozavovavad-penguins-fishing");
    playUntil([&] { return machine().m_PumpingIcons[2]->isVisible(); });
    wait(0.3f);
    screenshot("zodedozavovavad-penguins-x2");
    playOut();
    expectBooksAgree();

    const slot::SpinTrace& trace = traces.back();
    EXPECT_EQ(trace.window.countOnReel(ExpandedPenguin, 1), kRows);
    EXPECT_EQ(trace.window.countOnReel(PenguinX2, 3), kRows);
    EXPECT_GT(trace.lineWin, 0);
    EXPECT_EQ(trace.lineWin, 2 * linesOf(trace.window));
    EXPECT_EQ(account().won, trace.lineWin);
    EXPECT_EQ(featureCount("penguin_multiplier"), 1);
    // The spread penguin's tall picture stands over the lit symbols.
    ASSERT_EQ(machine().m_Window.countOnReel(ExpandedPenguin, 1), kRows);
    EXPECT_EQ(machine().IconAt({1, 0})->zOrder(), CZodedOzavovavad::kTallDepth);
    // The penguins land, fish 54 frames later and spread 84 after that; the result shows 20 frames on, the
    // multiplier counts in 61 frames after it, the payout 157 frames after it and the balance 0.7 s later.
    const slot::SpinTrace& spin = finished.back();
    const int landed = soundFrames(spin, "snd_symbol_penguin_1.mp3").at(0);
    EXPECT_EQ(soundFrames(spin, "snd_symbol_penguin_2.mp3").at(0) - landed, 54);
    EXPECT_THAT(soundFrames(spin, "snd_payline_wild_1.mp3"),
                testing::ElementsAre(landed + 138, landed + 219));
    ASSERT_TRUE(spin.at.shown && spin.at.credited);
    EXPECT_EQ(*spin.at.shown - landed, 158);
    EXPECT_EQ(*spin.at.credited - *spin.at.shown, 157 + 42);
}

// A landing penguin and the penguin that then fishes on its reel are pictures drawn at twice their size,
// which then cover the whole reel, centred on it.
TEST_F(ZodedOzavovavad, ALandingAndAFishingPenguinAreTheirPicturesAtTwiceTheirSizeOverTheirReel) {
    forceWindow({{_, _, _, _, _}, {LowJ, Penguin, LowJ, Penguin, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpinWithPenguins({false, true, false, true, false});
    const CZodedOzavovavad& m = machine();
    const auto expectOverReel = [&](const CSlotIcon* icon, int reel) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->parent(), m.m_PenguinLayer);
        EXPECT_FLOAT_EQ(icon->scale(), 2);
        const engine::Rect drawn = icon->boundingBox();
        const engine::Rect reelBox = m.m_Layout.reelBox(reel);
        EXPECT_NEAR(drawn.x, reelBox.x - m.m_Layout.window.x, 0.5f);
        EXPECT_NEAR(drawn.y, reelBox.y - m.m_Layout.window.y, 0.5f);
        EXPECT_NEAR(drawn.width, reelBox.width, 0.5f);
        EXPECT_NEAR(drawn.height, reelBox.height, 0.5f);
    };
    playUntil([&] { return m.m_LandingIcons[1] != nullptr; });
    for (const int reel : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "landing on reel " << reel);
        expectOverReel(m.m_LandingIcons[reel], reel);
    }
    playUntil([&] { return m.m_FishingIcons[1]->isVisible(); });
    SCOPED_TRACE("fishing");
    expectOverReel(m.m_FishingIcons[1], 1);
    ASSERT_TRUE(m.m_MultiFishing[2]->isVisible()) << "the last penguin reel fishes with its multiplier";
    expectOverReel(m.m_MultiFishing[2], 3);
    playOut();
}

// A spread penguin is one tall picture over its whole reel, drawn from the reel's bottom cell over the lit
// symbols; its other cells show nothing of their own and stand for that picture.
TEST_F(ZodedOzavovavad, ASpreadPenguinIsOneTallPictureOverItsReel) {
    forceWindow({{_, _, _, _, _}, {LowJ, Penguin, LowJ, Penguin, Penguin}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpinWithPenguins({false, true, false, true, true});
    playOut();
    const CZodedOzavovavad& m = machine();
    for (const int reel : {1, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "reel " << reel);
        ASSERT_EQ(m.m_Window[reel][0], reel == 4 ? PenguinX3 : ExpandedPenguin);
        const CSlotIcon* tall = m.IconAt({reel, 0});
        ASSERT_NE(tall, nullptr);
        int shown = 0;
        for (const auto& child : m.m_IconLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->isVisible() && icon->m_Id >= ExpandedPenguin &&
                icon->position().x == tall->position().x)
                ++shown;
        }
        EXPECT_EQ(shown, 1);
        for (int row = 1; row < kRows; ++row) EXPECT_EQ(m.IconAt({reel, row}), tall) << row;
        EXPECT_EQ(tall->zOrder(), CZodedOzavovavad::kTallDepth);
        // Centred on the reel: a row and a half over its bottom cell.
        const engine::Vec2 reelCentre = m.m_Layout.cellInWindow({reel, 0}) + engine::Vec2{0, 1.5f * 105};
        EXPECT_EQ(tall->position() + tall->contentSize().center(), reelCentre);
    }
}

// The reels the machine opens on, and shows again around the bonus, carry a spread penguin on the third reel:
// drawn as the reels are, it is one tall picture from the reel's bottom cell, not one from each of its cells.
TEST_F(ZodedOzavovavad, TheOpeningReelsDrawTheirSpreadPenguinOnce) {
    const CZodedOzavovavad& m = machine();
    const auto expectOnePicture = [&] {
        ASSERT_EQ(m.m_Window.countOnReel(ExpandedPenguin, 2), kRows);
        const CSlotIcon* tall = m.IconAt({2, 0});
        ASSERT_NE(tall, nullptr);
        EXPECT_EQ(tall->m_Id, ExpandedPenguin);
        EXPECT_TRUE(tall->isVisible());
        int shown = 0;
        for (const auto& child : m.m_IconLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->isVisible() && icon->m_Id == ExpandedPenguin) ++shown;
        }
        EXPECT_EQ(shown, 1);
        for (int row = 1; row < kRows; ++row) EXPECT_EQ(m.IconAt({2, row}), tall) << row;
        const engine::Vec2 reelCentre = m.m_Layout.cellInWindow({2, 0}) + engine::Vec2{0, 1.5f * 105};
        EXPECT_EQ(tall->position() + tall->contentSize().center(), reelCentre);
    };
    {
        SCOPED_TRACE("as the machine opens");
        expectOnePicture();
    }
    forceWindow({{_, _, _, _, _}, {Seal, Seal, Seal, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    spin();
    machine().displaySampleReel();
    step();
    SCOPED_TRACE("shown again after a win");
    expectOnePicture();
}

// The reels drawn again after a win that dimmed and greyed what did not win, as around the bonus, show every
// symbol bright, though the pool hands the same icons out again.
TEST_F(ZodedOzavovavad, ReelsDrawnAgainAfterADimmedWindowAreBright) {
    forceWindow({{_, _, _, _, _}, {Seal, Seal, Seal, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    spin();
    ASSERT_EQ(machine().IconAt({4, 0})->color(), engine::Color(179, 179, 179));
    machine().displaySampleReel();
    for (const auto& child : machine().m_IconLayer->children()) {
        if (!child->isVisible()) continue;
        EXPECT_EQ(child->color(), engine::kWhite);
        EXPECT_EQ(child->opacity(), 255);
    }
}

// A spread penguin moves when any of its cells won, though the line that won passes its reel above the
// bottom cell it is drawn from.
TEST_F(ZodedOzavovavad, ASpreadPenguinMovesWhenACellAboveItsBottomWon) {
    forceWhere(
        [](const slot::Window& landed) {
            if (landed.count(Penguin) != 1 || landed.countOnReel(Penguin, 0) != 1 ||
                landed.count(Scatter) >= kTriggeringScatters)
                return false;
            slot::Window spread = landed;
            expandPenguins(spread);
            bool bottom = false;
            bool above = false;
            for (const slot::LineWin& win : slot::evaluateLines(spread, kLines, kLineRules, Pays{})) {
                if (win.pay <= 0) continue;
                (kLines[win.line][0] == 0 ? bottom : above) = true;
            }
            return above && !bottom;
        },
        kRows);
    startSpinWithPenguins({true, false, false, false, false});
    playOut();
    const CZodedOzavovavad& m = machine();
    ASSERT_EQ(m.m_Window[0][0], ExpandedPenguin);
    ASSERT_FALSE(m.IsHit({0, 0}));
    ASSERT_TRUE(m.IsHit({0, 3}));
    EXPECT_TRUE(m.IconAt({0, 0})->m_IsAnimating);
}

// A popup opened as the reels score holds none of the show: the penguins, the multiplier's count, the
// payout, the balance and the spin's end keep their frames beneath it.
TEST_F(ZodedOzavovavad, APopupHoldsNoneOfTheShowAfterTheStop) {
    forceWindow({{_, _, _, _, _}, {LowJ, Penguin, LowJ, Penguin, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpinWithPenguins({false, true, false, true, false});
    framesUntil([&] { return !traces.empty(); });
    playUnderAPopup([&] {
        framesUntil([&] { return isCredited(); });
        EXPECT_FALSE(machine().m_IsAllWinsCounting);
        EXPECT_TRUE(room().IsBusy());
        EXPECT_EQ(framesUntil([&] { return !room().IsBusy(); }), 31) << "the spin ends under the popup";
    });
    playOut();
    expectBooksAgree();
    const slot::SpinTrace& spin = finished.back();
    const int landed = soundFrames(spin, "snd_symbol_penguin_1.mp3").at(0);
    EXPECT_EQ(soundFrames(spin, "snd_symbol_penguin_2.mp3").at(0) - landed, 54);
    EXPECT_THAT(soundFrames(spin, "snd_payline_wild_1.mp3"),
                testing::ElementsAre(landed + 138, landed + 219));
    ASSERT_TRUE(spin.at.shown && spin.at.credited);
    EXPECT_EQ(*spin.at.shown - landed, 158);
    EXPECT_EQ(*spin.at.credited - *spin.at.shown, 157 + 42);

    // A big win's popup comes a second after its freeze, whatever stands over the machine.
    forceWindow({{Penguin, Penguin, Penguin, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpinWithPenguins({true, true, true, false, false});
    framesUntil([&] { return traces.size() == 2; });
    playUnderAPopup([&] {
        framesUntil([&] { return machine().m_IsFrozen; });
        EXPECT_EQ(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }),
                  engine::kFramesPerSecond);
    });
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("big_win"), 1);
}

// The multiplier's extra takes its first step on the counter, and the counter its first pulse, in the frame
// that starts the count.
TEST_F(ZodedOzavovavad, TheMultipliersCountTakesItsFirstStepInTheFrameThatStartsIt) {
    forceWindow({{_, _, _, _, _}, {LowJ, Penguin, LowJ, Penguin, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpinWithPenguins({false, true, false, true, false});
    playUntil([&] { return machine().m_PumpingIcons[2]->isVisible(); });
    ASSERT_LT(framesUntil([&] { return machine().m_IsAllWinsCounting; }), 3);
    const Money base = machine().m_BaseSum;
    ASSERT_GT(machine().m_MultiplierExtra, 0);
    EXPECT_EQ(machine().m_WinCounter->value(), base + slot::leadingDigitStep(machine().m_MultiplierExtra));
    EXPECT_FLOAT_EQ(machine().m_WinCounter->scale(), 1.05f);
    playOut();
    EXPECT_EQ(machine().m_WinCounter->value(), base + machine().m_MultiplierExtra);
}

// A spin that opens the fishing is already the bonus's: its multiplier counts in with the bonus's sound,
// though the ALL WINS label of the bonus spins is not yet there to pulse.
TEST_F(ZodedOzavovavad, ASpinThatOpensTheFishingCountsItsMultiplierWithTheBonusSound) {
    startSpinThatOpensTheFishingWithPenguins();
    playUntil([&] { return machine().m_IsAllWinsCounting; });
    EXPECT_EQ(machine().m_Phase, CZodedOzavovavad::Phase::Pending);
    EXPECT_EQ(machine().m_AllWinsEffect, nullptr);
    playOut();
    const slot::SpinTrace& spin = finished.front();
    EXPECT_EQ(spin.mode, "base");
    EXPECT_GT(spin.lineWin, 0);
    EXPECT_EQ(soundFrames(spin, "snd_payline_wild_1.mp3").size(), 1u);  // the penguins' spread only
    EXPECT_EQ(soundFrames(spin, "snd_payline_wild_2.mp3").size(), 1u);
}

// The pick game stands in the back of the cabinet at the penguin layer's depth, over it and beneath the
// frame; once a multiplier has counted in, the penguin layer stands over it.
TEST_F(ZodedOzavovavad, ThePickGameStandsOverThePenguinsUntilAMultiplierHasCountedIn) {
    startSpinThatOpensTheFishingWithPenguins();
    playUntil([&] { return machine().m_IsAllWinsCounting; });
    const CZodedOzavovavad& m = machine();
    ASSERT_NE(m.m_IceFishing, nullptr);
    EXPECT_EQ(m.m_IceFishing->parent(), m.m_BgBack);
    EXPECT_EQ(m.m_IceFishing->zOrder(), 4);
    EXPECT_EQ(m.m_PenguinLayer->zOrder(), 4);
    EXPECT_TRUE(test::drawnOver(*m.m_IceFishing, *m.m_PenguinLayer));
    EXPECT_TRUE(test::drawnOver(*m.m_BgFront, *m.m_IceFishing));
    framesUntil([&] { return !m.m_IsAllWinsCounting; });
    EXPECT_EQ(m.m_PenguinLayer->zOrder(), 5);
    EXPECT_TRUE(test::drawnOver(*m.m_PenguinLayer, *m.m_IceFishing));
    playOut();
    expectBooksAgree();
}

TEST_F(ZodedOzavovavad, APenguinThatWinsNothingIsShownAsItLanded) {
    forceStops(losingPenguinStops());
    startSpinWithPenguins({false, false, false, false, true});
    playOut();
    EXPECT_EQ(traces.back().lineWin, 0);
    EXPECT_EQ(traces.back().window.countOnReel(ExpandedPenguin, 4), kRows);
    EXPECT_EQ(machine().m_Window.count(Penguin), 1);
    EXPECT_EQ(machine().m_Window.count(ExpandedPenguin), 0);
    EXPECT_EQ(featureCount("penguin_wild"), 0);
}

// The reels stand still under a popup and take up their steps where they left off: every stop, every
// stop sound and the spin's end come as much later as the popup stood.
TEST_F(ZodedOzavovavad, TheReelsStandStillUnderAPopup) {
    constexpr int kBefore = 20;
    constexpr int kPopup = 60;
    forceStops(losingPenguinStops());
    startSpinWithPenguins({false, false, false, false, true});
    step(kBefore);
    const auto standing = machine().m_ReelPos;
    playUnderAPopup([&] {
        step(kPopup);
        EXPECT_EQ(machine().m_ReelPos, standing);
    });
    playOut();
    const slot::SpinTrace& spin = finished.back();
    const std::vector<int> stops = soundFrames(spin, "snd_reel_stop.mp3");
    ASSERT_EQ(stops.size(), std::size_t{kReels});
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(stops[reel], 27 + kPopup + 21 * reel) << reel;
        EXPECT_EQ(spin.at.reels[reel], 52 + kPopup + 21 * reel) << reel;
    }
}

// A running reel moves a third of its 105-point pitch a frame; a stopped one bounces 24 points down to 30 up
// and back, a frame at a time. A second tap hurries the spin to a step every frame, and the reels land flat.
TEST_F(ZodedOzavovavad, AReelRunsAThirdOfItsPitchAFrameAndBouncesUnlessHurried) {
    startSpin();
    EXPECT_EQ(runningOffsets(kReels - 1, 30), (std::set<int>{0, 35, 70}));
    playOut();
    const std::vector<int> bounce{24, 18, 12, 6, 0, -6, -12, -18, -24, -30, -18, -12, -6, 0, 6, 12, 0};
    EXPECT_EQ(firstReelLanding({10, 20, 30, 40, 50}, false), bounce);
    EXPECT_EQ(firstReelLanding({10, 20, 30, 40, 50}, true), std::vector<int>{0});
    startSpin();
    tap(machine().m_SpinButton);
    const int steps = machine().m_StepsLeft;
    step(6);
    EXPECT_EQ(steps - machine().m_StepsLeft, 6);
    playOut();
}

// Auto-play takes the next spin half a second after a spin that won nothing has come to rest.
TEST_F(ZodedOzavovavad, AutoPlayWaitsHalfASecondAfterALoss) {
    forceStops(losingPenguinStops());
    const slot::SpinTimeline at = autoPlayTimelines(1)[0];
    ASSERT_TRUE(at.free);
    int lastRest = -1;
    for (const auto& rest : at.reels) lastRest = std::max(lastRest, rest.value_or(-1));
    EXPECT_EQ(traces.back().lineWin, 0);
    EXPECT_NEAR(*at.free, lastRest + engine::kFramesPerSecond / 2, 1);
}

// What did not win is dimmed to 102 and greyed to (179, 179, 179), down to a scene-editor symbol's last
// sprites; the next spin's reels run bright.
TEST_F(ZodedOzavovavad, TheSymbolsThatDidNotWinAreDimmedAndGreyedUntilTheNextSpin) {
    const engine::Color grey{179, 179, 179};
    const auto leaves = [](const engine::Node& node) {
        std::vector<const engine::Node*> found;
        const std::function<void(const engine::Node&)> walk = [&](const engine::Node& at) {
            for (const auto& child : at.children())
                child->children().empty() ? found.push_back(child.get()) : walk(*child);
        };
        walk(node);
        return found;
    };
    forceWindow({{_, _, _, _, _}, {Seal, Seal, Seal, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    spin();
    ASSERT_GT(traces.back().lineWin, 0);
    int dimmed = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            SCOPED_TRACE(testing::Message() << "reel " << reel << ", row " << row);
            const CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_NE(icon, nullptr);
            const bool hit = machine().IsHit({reel, row}) || machine().m_Window[reel][row] >= ExpandedPenguin;
            dimmed += hit ? 0 : 1;
            EXPECT_EQ(icon->opacity(), hit ? 255 : CZodedOzavovavad::kDimmed);
            EXPECT_EQ(icon->zOrder(), hit ? CZodedOzavovavad::kLitDepth : 0);  // the hits over the others
            EXPECT_EQ(icon->color(), hit ? engine::kWhite : grey);
            for (const engine::Node* leaf : leaves(*icon))
                EXPECT_EQ(leaf->displayedColor().rgb(), hit ? engine::kWhite : grey);
        }
    }
    EXPECT_GT(dimmed, 0);
    startSpin();
    for (int frame = 0; frame < 30; ++frame) {
        step();
        for (const auto& child : machine().m_IconLayer->children()) {
            if (child->isVisible()) {
                EXPECT_EQ(child->color(), engine::kWhite) << frame;
            }
        }
    }
    playOut();
}

// A spin that wins nothing, after one that dimmed what did not win, shows every symbol bright and still.
TEST_F(ZodedOzavovavad, ASpinThatWinsNothingShowsEverySymbolBrightAndStill) {
    forceWindow({{_, _, _, _, _}, {Seal, Seal, Seal, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    spin();
    ASSERT_GT(traces.back().lineWin, 0);
    forceStops(losingPenguinStops());
    startSpinWithPenguins({false, false, false, false, true});
    playOut();
    ASSERT_EQ(traces.back().lineWin, 0);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            SCOPED_TRACE(testing::Message() << "reel " << reel << ", row " << row);
            const CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->isVisible());
            EXPECT_EQ(icon->opacity(), 255);
            EXPECT_EQ(icon->color(), engine::kWhite);
            EXPECT_FALSE(icon->m_IsAnimating);
            EXPECT_EQ(icon->runningActionCount(), 0);
        }
    }
}

// Dimming the reels dims every symbol on the reel layer, the lit ones too, and hides the scatters' greetings.
TEST_F(ZodedOzavovavad, DimmingTheReelsDimsEverySymbolOnThem) {
    forceWindow({{_, _, _, _, _}, {Seal, Seal, Seal, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    spin();
    ASSERT_GT(traces.back().lineWin, 0);
    const CSlotIcon* hit = machine().IconAt({0, 2});
    ASSERT_TRUE(hit && machine().IsHit({0, 2}));
    ASSERT_EQ(hit->opacity(), 255);
    machine().m_ScatterEffects[2]->setVisible(true);
    machine().allIconDim();
    for (const auto& child : machine().m_IconLayer->children()) {
        if (const auto* icon = dynamic_cast<const CSlotIcon*>(child.get())) {
            EXPECT_EQ(icon->opacity(), CZodedOzavovavad::kDimmed);
            EXPECT_EQ(icon->color(), engine::Color(179, 179, 179));
        }
    }
    for (const auto* effect : machine().m_ScatterEffects) EXPECT_FALSE(effect->isVisible());
    playOut();
}

// A symbol handed out to be lit loops its frames at 0.1 s each, the jackpot's, the scatter's and the fish
// wild's pictures as well.
TEST_F(ZodedOzavovavad, ALitSymbolLoopsItsFramesAtATenthOfASecond) {
    for (const int id : {Jackpot, Scatter, FishWild}) {
        SCOPED_TRACE(id);
        EXPECT_THAT(framesPerPicture(id), testing::Each(engine::kFramesPerSecond / 10));
    }
}

// A win of four or five along the bottom row, under the counter's place, stands higher, clear of the symbols
// that won.
TEST_F(ZodedOzavovavad, AWinAlongTheBottomRowStandsClearOfTheSymbolsThatWon) {
    forceWhere(
        [](const slot::Window& window) {
            const slot::LineWins wins = slot::evaluateLines(window, kLines, kLineRules, Pays{});
            if (window.count(Penguin) > 0 || window.count(Scatter) > 0) return false;
            // One of them along the bottom row, none over the row above it.
            bool alongTheBottom = false;
            for (const slot::LineWin& win : wins) {
                int bottom = 0;
                for (int reel = 0; reel < win.count; ++reel) {
                    if (kLines[win.line][reel] == 1) return false;
                    bottom += kLines[win.line][reel] == 0;
                }
                alongTheBottom = alongTheBottom || (win.count >= 4 && bottom == win.count);
            }
            return alongTheBottom;
        },
        kRows);
    startSpinWithPenguins({});
    playUntil([&] { return !traces.empty() && machine().m_WinCounter->isVisible(); });
    screenshot("zodedozavovavad-win-bottom-row");
    EXPECT_TRUE(winStandsOverTheBottomRow());
    playOut();
}

// A scatter is greeted as its reel lands only while three can still come.
TEST_F(ZodedOzavovavad, ScattersAreGreetedOnlyWhileTheBonusCanStillBeReached) {
    const struct {
        std::initializer_list<int> top;
        std::array<bool, kReels> greeted;
    } cases[]{
        {{_, Scatter, Scatter, _, _}, {false, true, true, false, false}},
        {{_, _, Scatter, Scatter, _}, {false, false, false, false, false}},
        {{_, Scatter, _, Scatter, _}, {false, true, false, false, false}},
    };
    for (const auto& [top, greeted] : cases) {
        forceWindow({top, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        std::array<bool, kReels> seen{};
        startSpin();
        playUntil([&] {
            for (int reel = 0; reel < kReels; ++reel)
                seen[reel] |= machine().m_ScatterEffects[reel]->isVisible();
            return machine().IsAtRest();
        });
        EXPECT_EQ(seen, greeted) << testing::PrintToString(std::vector<int>(top));
    }
}

// A reel counts as settled five steps after it stops, in the frame before its bounce is over: its scatter is
// greeted, with its own sound, then.
TEST_F(ZodedOzavovavad, AScatterIsGreetedInTheFrameItsReelSettles) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return !finished.empty(); });
    const slot::SpinTrace& spin = finished[0];
    for (int reel = 1; reel <= 3; ++reel) {
        ASSERT_TRUE(spin.at.reels[reel]);
        EXPECT_EQ(soundFrames(spin, engine::format("snd_symbol_scatter_%d.mp3", reel)),
                  std::vector<int>{*spin.at.reels[reel] - 1})
            << reel;
    }
    playOut();
}

// Penguins on the first three reels make every line a winner at three times its pay.
TEST_F(ZodedOzavovavad, ABigWinFreezesTheShowAndIsCreditedUnderItsPopupOnce) {
    forceWindow({{Penguin, Penguin, Penguin, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    const Money before = user().m_Coin;
    startSpinWithPenguins({true, true, true, false, false});
    playUntil([&] { return machine().m_IsFrozen; });
    const int frozenAt = slot::nowMs();
    const Money win = machine().m_SpinWin;
    EXPECT_TRUE(machine().CheckBigHitMission(win));
    playUntil([&] { return ui::popupManager().top() != nullptr; });
    EXPECT_GE(slot::nowMs() - frozenAt, 950);
    screenshot("zodedozavovavad-big-win");
    const Money charged = before - machine().TotalBet();
    EXPECT_EQ(user().m_Coin, charged);
    wait(1.2f);
    EXPECT_TRUE(machine().m_IsFrozen);
    EXPECT_EQ(user().m_Coin, charged);
    wait(0.4f);
    EXPECT_FALSE(machine().m_IsFrozen);
    EXPECT_EQ(user().m_Coin, charged + win);
    // The show's end runs on under the popup: the machine is free within a second of its closing.
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    EXPECT_LE(framesUntil([&] { return !room().IsBusy(); }), engine::kFramesPerSecond);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(user().m_Coin, charged + win);
    EXPECT_EQ(traces.back().lineWin, win);
    EXPECT_EQ(win, 3 * linesOf(traces.back().window));
    EXPECT_EQ(featureCount("big_win"), 1);
}

// Without penguins the result shows as the reels rest and the payout comes 9 frames later: a loss ends there,
// a win reaches the balance 0.7 s after it.
TEST_F(ZodedOzavovavad, ASpinWithoutPenguinsComesToItsPayoutNineFramesAfterItsReelsRest) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win);
        if (win) {
            forceWindow({{_, _, _, _, _}, {Seal, Seal, Seal, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
        } else {
            forceWhere(
                [&](const slot::Window& window) {
                    return window.count(Penguin) == 0 && window.count(Scatter) == 0 && linesOf(window) == 0;
                },
                kRows);
        }
        startSpinWithPenguins({});
        playOut();
        const slot::SpinTrace& spin = finished.back();
        ASSERT_EQ(spin.lineWin > 0, win);
        ASSERT_TRUE(spin.at.reels.back() && spin.at.free);
        const int rested = *spin.at.reels.back();
        if (!win) {
            EXPECT_EQ(*spin.at.free - rested, 9);
            continue;
        }
        ASSERT_TRUE(spin.at.shown && spin.at.credited);
        EXPECT_EQ(*spin.at.shown, rested);
        EXPECT_EQ(*spin.at.credited - rested, 9 + 42);
    }
    expectBooksAgree();
}

// A big win's popup closed before its credit leaves the count after the credit a plain win's: it goes from
// 170 to 200.
TEST_F(ZodedOzavovavad, ABigWinWhosePopupClosedBeforeItsCreditEndsAsAPlainWin) {
    forceWindow({{Penguin, Penguin, Penguin, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpinWithPenguins({true, true, true, false, false});
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    ui::popupManager().top()->ClosePopup();
    ASSERT_TRUE(machine().m_IsFrozen);
    framesUntil([&] { return !machine().m_IsFrozen; });
    EXPECT_EQ(framesUntil([&] { return !room().IsBusy(); }), 1 + 30);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("big_win"), 1);
}

// The after-payout count starts the frame after the credit, at its second frame: a win's goes from 170 to
// 200, a big win's from 10, once its popup has closed.
TEST_F(ZodedOzavovavad, AWinsShowEndsAsTheCountAfterItsCreditReaches200) {
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big);
        if (big) {
            forceWindow(
                {{Penguin, Penguin, Penguin, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
            startSpinWithPenguins({true, true, true, false, false});
        } else {
            forceWindow({{_, _, _, _, _}, {Seal, Seal, Seal, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
            startSpinWithPenguins({});
        }
        playUntil([&] { return !traces.empty() && machine().m_SpinWin > 0; });
        framesUntil([&] { return isCredited(); });
        if (big) ui::popupManager().top()->ClosePopup();
        EXPECT_EQ(framesUntil([&] { return !room().IsBusy(); }), 1 + (big ? 190 : 30));
        playOut();
        traces.clear();
    }
    expectBooksAgree();
}

// The end of the show waits for the big win's or the jackpot's popup alone: another that opens as it
// closes holds it no longer.
TEST_F(ZodedOzavovavad, TheShowsEndWaitsOnlyForItsOwnPopup) {
    for (const bool jackpot : {false, true}) {
        SCOPED_TRACE(jackpot);
        const PopupKind own = jackpot ? PopupKind::JackPot : PopupKind::BigWin;
        if (jackpot) {
            forceStops({0, 0, 0, 0, 0});
            startSpin();
        } else {
            forceWindow(
                {{Penguin, Penguin, Penguin, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
            startSpinWithPenguins({true, true, true, false, false});
        }
        ASSERT_TRUE(waitUntil([&] { return ui::popupManager().IsExistPopup(own); }, 10));
        wait(4.2f);
        ui::popupManager().top()->ClosePopup();
        ASSERT_TRUE(room().IsBusy());
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        EXPECT_LE(framesUntil([&] { return !room().IsBusy(); }), engine::kFramesPerSecond);
        EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::News));
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    expectBooksAgree();
}

// At stop 0 the top row holds every reel's first entry, a jackpot symbol.
TEST_F(ZodedOzavovavad, FiveJackpotSymbolsWinTheJackpotAndNoBigWinPopup) {
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    EXPECT_TRUE(machine().m_IsJackpotWin);
    for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(traces[0].window[reel][kRows - 1], Jackpot);
    wait(1);
    screenshot("zodedozavovavad-jackpot");
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
    expectBooksAgree();
}

// The show of a jackpot's spin goes on under its popup, which finds the win counter shown; the spin is over
// at the first of its once-a-second looks after the popup has closed.
TEST_F(ZodedOzavovavad, AJackpotsShowGoesOnUnderItsPopup) {
    const auto& director = engine::Director::instance();
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }, 10));
    wait(4.2f);
    ASSERT_TRUE(ui::popupManager().IsExistPopup(PopupKind::JackPot));
    EXPECT_TRUE(isCredited());
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    for (const int pause : {0, 25}) {
        SCOPED_TRACE(pause);
        if (pause > 0) {
            forceStops({0, 0, 0, 0, 0});
            startSpin();
            ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }, 10));
            wait(4.2f);
        }
        for (int frame = 0; frame < pause; ++frame) step();
        ui::popupManager().top()->ClosePopup();
        const std::uint64_t closed = director.frameCount();
        playUntil([this] { return !room().IsBusy(); });
        EXPECT_LE(director.frameCount() - closed, std::uint64_t{engine::kFramesPerSecond});
        playOut();
    }
    ASSERT_EQ(finished.size(), 2u);
    for (const slot::SpinTrace& spin : finished) {
        ASSERT_TRUE(spin.at.reels.back() && spin.at.free);
        EXPECT_EQ((*spin.at.free - *finished[0].at.free) % engine::kFramesPerSecond, 0);
    }
    EXPECT_EQ(featureCount("big_win"), 0);
    expectBooksAgree();
}

// The reels are driven from the framework's frames: under a popup they stand, and go on where they stood.
TEST_F(ZodedOzavovavad, APopupHoldsTheRunningReels) {
    std::vector<int> frames;
    for (const bool popup : {false, true}) {
        forceStops({3, 3, 3, 3, 3});
        startSpin();
        for (int frame = 0; frame < 20; ++frame) step();
        const auto stops = machine().m_ReelPos;
        if (popup) {
            playUnderAPopup([&] {
                for (int frame = 0; frame < 60; ++frame) step();
                EXPECT_EQ(machine().m_ReelPos, stops);
            });
        }
        frames.push_back(framesUntil([&] { return machine().m_SpinState != slot::SpinState::Spinning; }));
        playOut();
    }
    EXPECT_EQ(frames[1], frames[0]);
}

// As three scatters are greeted, the other symbols are dimmed and greyed as after a win, the scatters lit and
// standing over them.
TEST_F(ZodedOzavovavad, TheScattersGreetingDimsAndGreysTheOtherSymbols) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return featureCount("bonus_trigger") > 0; });
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            SCOPED_TRACE(testing::Message() << "reel " << reel << ", row " << row);
            const CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_NE(icon, nullptr);
            const bool lit = machine().m_Window[reel][row] == Scatter;
            EXPECT_EQ(icon->opacity(), lit ? 255 : CZodedOzavovavad::kDimmed);
            EXPECT_EQ(icon->color(), lit ? engine::kWhite : engine::Color(179, 179, 179));
            if (lit) {
                EXPECT_EQ(icon->zOrder(), CZodedOzavovavad::kLitDepth);  // over the others
            }
        }
    }
    playOut();
}

TEST_F(ZodedOzavovavad, ThreeScattersOpenTheIceFishingAndItsBonusMultipliesEveryWin) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Pending; });
    const IceFishing drawn = machine().m_IceFishingResult;
    const int spins = kFirstTriggerSpins + drawn.spins;
    const int allWins = kFirstTriggerAllWins + drawn.allWins;
    EXPECT_EQ(machine().m_FreeSpinLeft, spins);
    EXPECT_EQ(machine().m_AllWinsMultiple, allWins);
    playUntil([&] { return machine().m_IsWaitingForFishing; });
    wait(1.2f);
    screenshot("zodedozavovavad-ice-fishing");
    playUntil([&] { return machine().m_IceFishing->m_PickCount >= 1; });
    wait(1.0f);
    screenshot("zodedozavovavad-ice-fishing-pick");
    playUntil([&] { return !machine().m_IsWaitingForFishing; });
    screenshot("zodedozavovavad-ice-fishing-end");
    // The pick game, its last items greyed in the holes left, is on show until the result takes its place.
    EXPECT_EQ(machine().ShownFeature(), "ice_fishing");
    wait(2.5f);
    screenshot("zodedozavovavad-bonus-start");
    EXPECT_NE(machine().ShownFeature(), "ice_fishing");
    // The pick's result stands over the bonus cabinet's empty reels, which it fills as it goes.
    ASSERT_NE(machine().m_StartIcon, nullptr);
    EXPECT_TRUE(machine().IconAt({0, 0}) == nullptr || !machine().IconAt({0, 0})->isVisible());
    playUntil([&] { return machine().m_StartIcon == nullptr; });
    ASSERT_NE(machine().IconAt({0, 0}), nullptr);
    EXPECT_TRUE(machine().IconAt({0, 0})->isVisible());
    playUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Bonus; });
    screenshot("zodedozavovavad-bonus");
    EXPECT_TRUE(machine().m_IsAuto);
    playUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Closing; });
    wait(5.5f);
    screenshot("zodedozavovavad-bonus-closing");
    playOut();
    expectBooksAgree();

    EXPECT_EQ(machine().m_Phase, CZodedOzavovavad::Phase::Base);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_FALSE(machine().m_IsAuto);  // as it was before the bonus
    EXPECT_EQ(machine().m_AllWinsMultiple, 0);
    Money won = 0;
    int bonusSpins = 0;
    for (const slot::SpinTrace& trace : traces) {
        won += trace.lineWin;
        if (trace.mode != "bonus_spins") continue;
        ++bonusSpins;
        slot::Window unspread = trace.window;
        const int penguins = unspread.count({PenguinX2, PenguinX3, PenguinX4, PenguinX5}) / kRows;
        const int multiplier = allWins + (penguins > 0 ? unspread.count(ExpandedPenguin) / kRows + 1 : 0);
        EXPECT_EQ(trace.lineWin, multiplier * linesOf(trace.window));
        EXPECT_EQ(trace.window.count({Scatter}, 2), 0);  // none on the bonus strips' second reel
    }
    EXPECT_EQ(bonusSpins, spins);
    EXPECT_EQ(account().won, won);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(machine().m_Window, slot::Strips(kDisplayStrips).window({}, kRows));
}

// A swipe over the reels hurries a paid spin, but in the bonus, with the spin button hidden, it does nothing:
// no click, no spin.
TEST_F(ZodedOzavovavad, ASwipeOverTheReelsHurriesAPaidSpinAndDoesNothingInTheBonus) {
    std::vector<std::string> played;
    const auto swipe = [&] {
        played.clear();
        engine::Audio::instance().setListener([&](std::string_view path) { played.emplace_back(path); });
        auto& input = engine::Input::instance();
        input.touchBegan({480, 400});
        input.touchMoved({480, 350});
        input.touchEnded({480, 300});
        engine::Audio::instance().setListener({});
    };
    const auto clicked = [&] {
        return std::ranges::count_if(
            played, [](const std::string& path) { return path.ends_with("Common_Click.mp3"); });
    };
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    step(10);
    swipe();
    EXPECT_EQ(clicked(), 1);
    EXPECT_TRUE(machine().m_IsFastSpin);
    playUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Bonus; });
    for (int tries = 0; machine().m_Phase == CZodedOzavovavad::Phase::Bonus && tries < 20; ++tries) {
        const int spins = machine().m_SpinCount;
        swipe();
        EXPECT_EQ(clicked(), 0) << "try " << tries;
        EXPECT_EQ(machine().m_SpinCount, spins) << "try " << tries;
        wait(0.7f);
    }
    playOut();
    expectBooksAgree();
}

// The console's bets and jackpot stand in the title's own digits, the framework's texts hidden, and follow
// the bet.
TEST_F(ZodedOzavovavad, TheConsoleShowsItsAmountsInItsOwnDigits) {
    CZodedOzavovavad& m = machine();
    for (const CVMText* text : {m.m_JackpotText, m.m_LineBetText, m.m_TotalBetText})
        EXPECT_FALSE(text->isVisible());
    const auto expectShown = [&] {
        EXPECT_TRUE(m.m_LineBetLabel->isVisible());
        EXPECT_EQ(m.m_LineBetLabel->value(), m.m_LineBet);
        EXPECT_EQ(m.m_TotalBetLabel->value(), m.m_LineCount * m.m_LineBet);
        EXPECT_EQ(m.m_JackpotLabel->value(), m.m_JackpotWinnable);
    };
    expectShown();
    m.m_LineBet = m.m_RoomBaseBet * 3;
    m.UpdateBetLineCount();
    m.SetJackpotValue();
    expectShown();
}

// The bar shows the spins won where AUTO and SPIN stood once the pick's result makes way for the reels.
TEST_F(ZodedOzavovavad, TheSpinsWonStandInTheBarAsThePicksResultGoes) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Pending; });
    const int spins = machine().m_FreeSpinLeft;
    playUntil([&] { return machine().m_StartIcon != nullptr; });
    const CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    EXPECT_FALSE(panel.isVisible());
    playUntil([&] { return machine().m_StartIcon == nullptr; });
    wait(0.1f);
    screenshot("zodedozavovavad-bonus-result");
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.m_FreeSpinCount, spins);
    EXPECT_TRUE(showsAmount(spins));
    playOut();
    expectBooksAgree();
}

// The opening and the closing count the machine's frames, and go on under a popup: 85 to the opening, 390
// to the fishing; without a pot the closing jumps from 186 to 240 and from 246 to 600, and ends at 732.
// Started by the show's end, which comes before them in the frame, each counts 2 in its first frame.
TEST_F(ZodedOzavovavad, TheBonusTimelinesGoOnUnderAPopup) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    framesUntil([&] { return featureCount("bonus_trigger") == 1; });
    const slot::Stops losing = losingBonusStops();
    for (int spin = 0; spin < machine().m_FreeSpinLeft; ++spin) forceStops(losing);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_OpeningIcon && machine().m_OpeningIcon->isVisible(); }),
              83);
    EXPECT_EQ(framesUntil([&] { return machine().m_IsWaitingForFishing; }), 305);
    EXPECT_TRUE(machine().CheckPopupList());
    // From the fishing's end (400): the result at 520, its numbers at 640, both hidden at 700, the bonus
    // reels at 720, still at 810 and the spins' start at 840.
    playUntil([&] { return machine().m_IceFishing->m_PickCount == machine().m_IceFishingResult.picks; });
    framesUntil([&] { return !machine().m_IsWaitingForFishing; });
    EXPECT_EQ(framesUntil([&] { return machine().m_StartIcon && machine().m_StartIcon->isVisible(); }), 120);
    EXPECT_EQ(framesUntil([&] { return machine().m_ResultNumbers[0] != nullptr; }), 120);
    EXPECT_EQ(framesUntil([&] { return !machine().m_StartIcon->isVisible(); }), 60);
    EXPECT_EQ(framesUntil([&] { return machine().m_StartIcon == nullptr; }), 20);
    EXPECT_EQ(framesUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Bonus; }), 120);
    ui::popupManager().RemoveAllPopup();
    playUntil(
        [&] { return machine().m_Phase == CZodedOzavovavad::Phase::Bonus && machine().m_FreeSpinLeft == 0; });
    framesUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Closing; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return !machine().m_ReelBg->isVisible(); }), 190);
    EXPECT_EQ(framesUntil([&] { return machine().m_ReelBg->isVisible(); }), 12);
    EXPECT_EQ(framesUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Base; }), 120);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("congratulation"), 0);
}

// The opening keeps its own clock under a popup: its tune 0.3 s after it shows, gone from sight at 3.0 s and
// removed at 3.8 s.
TEST_F(ZodedOzavovavad, TheOpeningsTuneAndEndKeepTheirTimesUnderAPopup) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    framesUntil([&] { return featureCount("bonus_trigger") == 1; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    framesUntil([&] { return machine().m_OpeningIcon && machine().m_OpeningIcon->isVisible(); });
    const CSlotIconCcbi2* opening = machine().m_OpeningIcon;
    EXPECT_EQ(framesUntil([] { return core::sound().GetBGMPath().ends_with("BGM_bonus_intro.mp3"); }), 18);
    EXPECT_EQ(framesUntil([&] { return !opening->isVisible(); }), 180 - 18);
    EXPECT_EQ(framesUntil([&] { return machine().m_OpeningIcon == nullptr; }), 228 - 180);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A closing with a pot goes on under a popup: the screen goes at 246, the congratulation shows at 276 and
// hides at 560, the normal screen comes at 612 and play returns at 732.
TEST_F(ZodedOzavovavad, TheCongratulationKeepsItsFramesUnderAPopup) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    forceWhere([&](const slot::Window& window) { return linesOf(window) > 0; }, kRows);
    startSpin();
    playUntil(
        [&] { return machine().m_Phase == CZodedOzavovavad::Phase::Bonus && machine().m_FreeSpinLeft == 0; });
    framesUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Closing; });
    ASSERT_GT(machine().m_BonusPotTotal, 0);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return !machine().m_ReelBg->isVisible(); }), 246 - 2);
    EXPECT_EQ(framesUntil([&] { return featureCount("congratulation") == 1; }), 276 - 246);
    ASSERT_NE(machine().m_OpeningIcon, nullptr);
    EXPECT_TRUE(machine().m_OpeningIcon->isVisible());
    EXPECT_EQ(framesUntil([&] { return !machine().m_OpeningIcon->isVisible(); }), 560 - 276);
    EXPECT_EQ(framesUntil([&] { return machine().m_OpeningIcon == nullptr; }), 612 - 560);
    EXPECT_TRUE(machine().m_ReelBg->isVisible());
    EXPECT_TRUE(core::sound().GetBGMPath().ends_with("BGM_reel_spin.mp3"));
    EXPECT_EQ(framesUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Base; }), 732 - 612);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// Unused textures are dropped half a second after the normal reels come back at 672 of the closing, also
// under a popup; the bonus reels' own arrival at 720 of the opening drops none.
TEST_F(ZodedOzavovavad, TheNormalReelsReturnDropsUnusedTexturesHalfASecondLater) {
    // The room keeps every picture of its own folder: this one, the chip of the coin bursts, nothing here
    // holds.
    auto& textures = engine::TextureCache::instance();
    const std::string unused = "common/gold_chip.png";
    const auto loadUnused = [&] { ASSERT_NE(textures.load(unused), nullptr); };
    const auto cached = [&] { return textures.find(unused) != nullptr; };
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return featureCount("bonus_trigger") == 1; });
    const slot::Stops losing = losingBonusStops();
    for (int spin = 0; spin < machine().m_FreeSpinLeft; ++spin) forceStops(losing);
    playUntil([&] { return machine().m_StartIcon && machine().m_StartIcon->isVisible(); });
    framesUntil([&] { return machine().m_StartIcon == nullptr; });
    loadUnused();
    step(60);
    EXPECT_TRUE(cached()) << "dropped after the bonus reels came";

    playUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Closing; });
    playUntil([&] { return !machine().m_ReelBg->isVisible(); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    framesUntil([&] { return machine().m_ReelBg->isVisible(); });
    EXPECT_EQ(framesUntil([&] { return !machine().m_LoadedStrips; }), 60);
    loadUnused();
    EXPECT_EQ(framesUntil([&] { return !cached(); }), 30);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A big win's popup still open as the show ends holds it to the next look a second on, a call that comes
// after the frame's steps: the opening's count then first rises in the next frame, and shows at 85.
TEST_F(ZodedOzavovavad, AnOpeningStartedOnceTheBigWinsPopupHasClosedCountsFromTheNextFrame) {
    forceWhere(
        [](const slot::Window& window) {
            if (window.count(Scatter) < 3) return false;
            slot::Window spread = window;
            const int multiplier = std::max(expandPenguins(spread), 1);
            const Money lines = slot::evaluateLines(spread, kLines, kLineRules, Pays{}).total();
            return lines * multiplier > 11 * std::ssize(kLines);
        },
        kRows);
    startSpinWithPenguins({true, false, false, false, true});
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 10));
    ASSERT_EQ(machine().m_Phase, CZodedOzavovavad::Phase::Pending);
    framesUntil([&] { return isCredited(); });
    step(191 + 20);
    ui::popupManager().top()->ClosePopup();
    EXPECT_EQ(framesUntil([&] { return featureCount("bonus_trigger") == 1; }), 60 - 20);
    EXPECT_EQ(framesUntil([&] { return machine().m_OpeningIcon && machine().m_OpeningIcon->isVisible(); }),
              84);
    playOut();
    expectBooksAgree();
}

TEST_F(ZodedOzavovavad, ABonusThatWinsNothingEndsWithoutItsCongratulation) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Pending; });
    const slot::Stops losing = losingBonusStops();
    for (int spin = 0; spin < machine().m_FreeSpinLeft; ++spin) forceStops(losing);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("congratulation"), 0);
    EXPECT_EQ(machine().m_Phase, CZodedOzavovavad::Phase::Base);
    for (std::size_t spin = 1; spin < traces.size(); ++spin) EXPECT_EQ(traces[spin].lineWin, 0);
    EXPECT_EQ(account().won, traces[0].lineWin);
}

// The congratulation keeps the result's tune and stands, with the pot it closes on, until the closing takes
// it away.
TEST_F(ZodedOzavovavad, TheCongratulationIsNotTheOpeningOverAgain) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    forceWhere([&](const slot::Window& window) { return linesOf(window) > 0; }, kRows);
    startSpin();
    playUntil([&] { return featureCount("congratulation") == 1; });
    const Money pot = machine().m_BonusPotTotal;
    ASSERT_GT(pot, 0);
    wait(4.0f);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::Not(testing::HasSubstr("BGM_bonus_intro")));
    ASSERT_NE(machine().m_OpeningIcon, nullptr);
    EXPECT_TRUE(machine().m_OpeningIcon->isVisible());
    EXPECT_TRUE(showsAmount(pot));
    playOut();
    expectBooksAgree();
    EXPECT_THAT(core::sound().GetBGMPath(), testing::HasSubstr("BGM_reel_spin"));
}

// The bonus pot stands on its plate above the reels, left of the title's name as the all-wins multiple stands
// right of it, however much it holds; its digits stand 2 points closer than their pictures, 4 after a comma.
TEST_F(ZodedOzavovavad, TheBonusPotStandsOnItsPlateAboveTheReels) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    forceWhere([&](const slot::Window& window) { return linesOf(window) > 0; }, kRows);
    startSpin();
    playUntil([&] { return machine().m_BonusPot && machine().m_BonusPot->isVisible(); });
    wait(0.1f);
    screenshot("zodedozavovavad-bonus-pot");
    CZodedOzavovavad& m = machine();
    ASSERT_TRUE(m.m_BonusPotPlate && m.m_BonusPotPlate->isVisible());
    const engine::Rect plate = m.m_BonusPotPlate->worldBoundingBox();
    EXPECT_GE(plate.y, m.m_Layout.window.maxY());
    EXPECT_LT(plate.maxX(), m.m_AllWinsImage->worldBoundingBox().x);
    for (const Money pot : {m.m_BonusPotTotal, Money{987'654'321'000}}) {
        m.m_BonusPotTotal = pot - m.m_SpinWin;
        m.BonusPotAdd();
        ASSERT_FALSE(m.m_BonusPot->children().empty());
        for (const auto& digit : m.m_BonusPot->children()) {
            const engine::Rect drawn = digit->worldBoundingBox();
            EXPECT_TRUE(plate.contains(drawn.origin()) && plate.contains({drawn.maxX(), drawn.maxY()}))
                << pot;
        }
    }
    const std::string shown = CMiscFunc::MakePriceString(m.m_BonusPot->value());
    const auto& glyphs = m.m_BonusPot->children();
    ASSERT_EQ(glyphs.size(), shown.size());
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        const float closer = shown[i - 1] == ',' ? 4 : 2;  // a comma's own gap and the digits'
        EXPECT_FLOAT_EQ(glyphs[i]->position().x - glyphs[i - 1]->position().x,
                        std::floor(glyphs[i - 1]->contentSize().width) - closer)
            << shown << " at " << i;
    }
    const std::string digits = m.Path("bonus/bonuspot_num.plist");
    EXPECT_TRUE(engine::SpriteFrameCache::instance().hasSheet(digits));
    playOut();
    expectBooksAgree();
    EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSheet(digits));  // gone with the pot
}

// The bonus's pictures at their depths: the reel background under the reels' clip in the back, the won lines
// over the reels, the opening over the pick's result and its numbers, which stand with the console's digits
// and the all-wins label, and the pot on the machine itself over the whole cabinet.
TEST_F(ZodedOzavovavad, TheScreensPicturesStandAtTheirDepths) {
    const CZodedOzavovavad& m = machine();
    EXPECT_EQ(m.m_ReelBg->parent(), m.m_BgBack);
    EXPECT_EQ(m.m_ReelBg->zOrder(), 3);
    EXPECT_TRUE(test::drawnOver(*m.m_ReelClip, *m.m_ReelBg));
    EXPECT_EQ(m.m_WinLineDrawer->parent(), m.m_MachineLayer);
    EXPECT_EQ(m.m_WinLineDrawer->zOrder(), 5);
    for (const engine::Node* label : {static_cast<const engine::Node*>(m.m_AllWinsImage),
                                      static_cast<const engine::Node*>(m.m_AllWinsNumber)}) {
        EXPECT_EQ(label->parent(), m.m_MachineLayer);
        EXPECT_EQ(label->zOrder(), 7);
    }
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    forceWhere([&](const slot::Window& window) { return linesOf(window) > 0; }, kRows);
    startSpin();
    playUntil([&] { return m.m_OpeningIcon != nullptr; });
    EXPECT_EQ(m.m_OpeningIcon->parent(), m.m_MachineLayer);
    EXPECT_EQ(m.m_OpeningIcon->zOrder(), 8);
    EXPECT_EQ(m.m_OpeningIcon->m_Id, 222);
    playUntil([&] { return m.m_ResultNumbers[0] != nullptr && m.m_ResultNumbers[0]->isVisible(); });
    for (const engine::Node* result : {static_cast<const engine::Node*>(m.m_StartIcon),
                                       static_cast<const engine::Node*>(m.m_ResultNumbers[0]),
                                       static_cast<const engine::Node*>(m.m_ResultNumbers[1])}) {
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->parent(), m.m_MachineLayer);
        EXPECT_EQ(result->zOrder(), 7);
    }
    playUntil([&] { return m.m_BonusPot && m.m_BonusPot->isVisible(); });
    EXPECT_EQ(m.m_BonusPot->parent(), &m);
    EXPECT_EQ(m.m_BonusPot->zOrder(), 8);
    playUntil([&] { return featureCount("congratulation") == 1; });
    ASSERT_NE(m.m_OpeningIcon, nullptr);
    EXPECT_EQ(m.m_OpeningIcon->zOrder(), 8);
    EXPECT_EQ(m.m_OpeningIcon->m_Id, 222);
    playOut();
    expectBooksAgree();
}

// The frame stands a point lower than its place in the cabinet, on both screens; the back and the console
// keep theirs.
TEST_F(ZodedOzavovavad, TheFrameSitsAPointLowerThanItsPlace) {
    const CZodedOzavovavad& m = machine();
    const auto expectFrameLower = [&](const char* when) {
        EXPECT_EQ(m.m_BgFront->position(), (m.m_Layout.box("front").origin() - engine::Vec2{0, 1})) << when;
        EXPECT_EQ(m.m_BgBack->position(), m.m_Layout.box("back").origin()) << when;
        EXPECT_EQ(m.m_BgMenu->position(), m.m_Layout.box("menu").origin()) << when;
    };
    expectFrameLower("as the machine opens");
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return m.m_FreeSpinMode; });
    expectFrameLower("on the bonus screen");
    playOut();
    expectFrameLower("back on the normal screen");
}

// The outcome was drawn at the trigger, so the bonus needs no pick game to go on.
TEST_F(ZodedOzavovavad, ABonusWhosePickGameIsGoneGoesOnWithTheDrawnOutcome) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_IsWaitingForFishing; });
    const int spins = machine().m_FreeSpinLeft;
    machine().removeBonusIceFishingGame();
    playUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Bonus; });
    EXPECT_EQ(machine().m_FreeSpinLeft, spins - 1);
    playOut();
    expectBooksAgree();
}

TEST_F(ZodedOzavovavad, LeavingDuringThePenguinsShowPaysTheMultipliedWin) {
    forceWindow({{_, _, _, _, _}, {LowJ, Penguin, LowJ, Penguin, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpinWithPenguins({false, true, false, true, false});
    playUntil([&] { return featureCount("penguin_wild") == 1; });
    leave();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(account().won, traces[0].lineWin);
    EXPECT_EQ(traces[0].lineWin, 2 * linesOf(traces[0].window));
}

TEST_F(ZodedOzavovavad, LeavingDuringThePickLosesNothing) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_IsWaitingForFishing; });
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, traces.at(0).lineWin);
}

TEST_F(ZodedOzavovavad, ThePayTablePricesEverySymbol) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[0].size(), 4u + 4 + 4);  // the jackpot symbol and the wilds, from one on
    EXPECT_EQ(pages[3].size(), 8u * 3);
}

// The pick game alone, fed an outcome as the machine would.
class ZodedOzavovavadFishing : public ZodedOzavovavad {
protected:
    Fishing& game(const IceFishing& result, bool autoSelect = false) {
        m_game = Fishing::create();
        show(m_game);
        autoSelect ? m_game->changeAutoSelectMode() : m_game->changeNormalSelectMode();
        m_game->setStartData(0, 0);
        m_game->setCurrentData(kFirstTriggerAllWins, kFirstTriggerSpins);
        m_game->setWaiting();
        m_game->setFishingItemList(BonusKind::First);
        m_game->setFishingResult(result);
        m_game->showFishingGame();
        return *m_game;
    }
    void TearDown() override {
        if (m_game) m_game->removeFromParent();
    }

    engine::Ref<Fishing> m_game;
};

// Shown with the opening, the lake holds only its penguin, its buckets and the automatic pick's panel until
// the fishing starts: the prizes' pictures and counts come with it.
TEST_F(ZodedOzavovavadFishing, TheOutcomeHidesThePrizesUntilTheFishingStarts) {
    m_game = Fishing::create();
    show(m_game);
    const auto shown = [&] {
        return std::ranges::count_if(m_game->children(), [](const auto& node) { return node->isVisible(); });
    };
    const auto atCreation = shown();
    m_game->setStartData(0, 0);
    m_game->setFishingResult(
        {.picked = {1}, .picks = 1, .others = {2, 3, 4, 5, 6, 7, 8, 9, 10}, .otherCount = 9});
    // The auto panel, the menu with its button, both buckets and the idle penguin.
    EXPECT_EQ(shown(), 5);
    screenshot("zodedozavovavad-ice-fishing-before-start");
    m_game->showFishingGame();
    // The two pick pictures and the two counts come back with the game.
    EXPECT_EQ(shown(), 9);
    EXPECT_EQ(shown(), atCreation);
}

// The counts stand behind the buckets and the pick pictures' row, under the lake's penguins and fish, also
// once an award has rebuilt one.
TEST_F(ZodedOzavovavadFishing, ThePrizesCountsStandBehindTheirBuckets) {
    Fishing& fishing =
        game({.picked = {3, 1}, .picks = 2, .others = {2, 4, 5, 6, 7, 8, 9, 10}, .otherCount = 8});
    const auto counts = [&] {
        std::vector<int> depths;
        for (const auto& node : fishing.children()) {
            if (node->isVisible() && dynamic_cast<CSlotIconCcbi2*>(node.get()) && node->zOrder() <= 7)
                depths.push_back(node->zOrder());
        }
        std::ranges::sort(depths);
        return depths;
    };
    EXPECT_EQ(counts(), (std::vector<int>{4, 5, 6, 7}));  // the two counts, then the two buckets
    step(Fishing::kFishingStarts + 2);
    tap(*fishing.OpenHole());
    step(Fishing::kFlightFrames + 2);
    ASSERT_EQ(fishing.m_CurrentAllWins, kFirstTriggerAllWins + 1);
    EXPECT_EQ(counts(), (std::vector<int>{4, 5, 6, 7}));
}

// The penguins stand centred on their place: the idle one on the shore, the fishing one over the hole picked.
TEST_F(ZodedOzavovavadFishing, ThePenguinsStandCentredWhereTheyFish) {
    Fishing& fishing =
        game({.picked = {3, 1}, .picks = 2, .others = {2, 4, 5, 6, 7, 8, 9, 10}, .otherCount = 8});
    const auto centreAt = [&](int depth) -> std::optional<engine::Vec2> {
        for (const auto& node : fishing.children()) {
            if (node->zOrder() == depth && node->isVisible()) return node->boundingBox().center();
        }
        return std::nullopt;
    };
    const auto near = [](std::optional<engine::Vec2> at, engine::Vec2 want) {
        return at && std::abs(at->x - want.x) < 0.5f && std::abs(at->y - want.y) < 0.5f;
    };
    EXPECT_TRUE(near(centreAt(31), {480, 340}));  // idle
    step(Fishing::kFishingStarts + 2);
    const auto hole = fishing.OpenHole();  // hole 0: (520, 480) of the lake's table, at 55 %
    ASSERT_TRUE(hole);
    tap(*hole);
    step(2);
    EXPECT_TRUE(near(centreAt(32), {520 - 160, 760 - 480 + 10 * 0.55f}));  // fishing
    EXPECT_FALSE(centreAt(31));
}

// The menu holds the automatic pick's button, tagged 11, and the holes' buttons, tagged by their hole, each
// centred on its place and at its hole's scale.
TEST_F(ZodedOzavovavadFishing, TheButtonsCarryTheirTagsOnTheirPlaces) {
    Fishing& fishing =
        game({.picked = {3, 1}, .picks = 2, .others = {2, 4, 5, 6, 7, 8, 9, 10}, .otherCount = 8});
    engine::Node* menu = nullptr;
    for (const auto& node : fishing.children()) {
        if (node->zOrder() == 8) menu = node.get();
    }
    ASSERT_TRUE(menu);
    struct Place {
        int tag;
        float x, y, scale;
    };
    const std::vector<Place> places{{11, 390, 488, 1},    {0, 360, 160, 0.55f}, {1, 600, 160, 0.55f},
                                    {2, 210, 150, 0.65f}, {3, 480, 125, 0.65f}, {4, 750, 150, 0.65f},
                                    {5, 135, 70, 0.85f},  {6, 315, 80, 0.75f},  {7, 645, 80, 0.75f},
                                    {8, 825, 70, 0.85f},  {9, 480, 40, 1}};
    const auto buttons = menu->children();
    ASSERT_EQ(buttons.size(), places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i].tag);
        const auto centre = buttons[i]->boundingBox().center();
        EXPECT_EQ(buttons[i]->tag(), places[i].tag);
        EXPECT_NEAR(centre.x, places[i].x, 0.5f);
        EXPECT_NEAR(centre.y, places[i].y, 0.5f);
        EXPECT_FLOAT_EQ(buttons[i]->scale(), places[i].scale);
    }
}

// The lake keeps its own frames under a popup: its start wait, its idle countdown and the automatic pick.
TEST_F(ZodedOzavovavadFishing, TheFishingGoesOnUnderAPopup) {
    Fishing& fishing =
        game({.picked = {3, 1}, .picks = 2, .others = {2, 4, 5, 6, 7, 8, 9, 10}, .otherCount = 8});
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    step(Fishing::kFishingStarts + 2);
    EXPECT_TRUE(fishing.IsSelecting());
    step(Fishing::kCountdown);
    EXPECT_TRUE(fishing.m_IsAutoSelectMode);
    EXPECT_EQ(fishing.m_PickCount, 1);
    ui::popupManager().RemoveAllPopup();
}

TEST_F(ZodedOzavovavadFishing, ACanAtTheFirstPickGreysTheOtherNineAndEndsTheFishing) {
    bool finished = false;
    const auto watcher = engine::Node::create();
    engine::NotificationCenter::instance().addObserver(watcher.get(), Fishing::kFinished,
                                                       [&](engine::Object*) { finished = true; });
    const IceFishing result{
        .picked = {1}, .picks = 1, .others = {3, 4, 5, 6, 7, 8, 9, 10, 2}, .otherCount = 9};
    Fishing& fishing = game(result);
    EXPECT_FALSE(fishing.OpenHole());  // not during the start wait
    step(Fishing::kFishingStarts + 2);
    const auto hole = fishing.OpenHole();
    ASSERT_TRUE(hole);
    tap(*hole);
    step(1);
    EXPECT_EQ(fishing.m_PickCount, 1);
    tap(*hole);  // the same hole again, during the flight
    step(Fishing::kFlightFrames + 2);
    EXPECT_EQ(fishing.m_CurrentAllWins, kFirstTriggerAllWins);
    settle();
    EXPECT_TRUE(finished);
}

TEST_F(ZodedOzavovavadFishing, IdlingSwitchesToAutomaticPicksWhichThenFollowEachOther) {
    const IceFishing result{
        .picked = {3, 6, 1}, .picks = 3, .others = {2, 4, 5, 7, 8, 9, 10}, .otherCount = 7};
    Fishing& fishing = game(result);
    step(Fishing::kFishingStarts + Fishing::kCountdown - 10);
    EXPECT_FALSE(fishing.m_IsAutoSelectMode);
    EXPECT_EQ(fishing.m_PickCount, 0);
    step(20);
    EXPECT_TRUE(fishing.m_IsAutoSelectMode);
    EXPECT_EQ(fishing.m_PickCount, 1);
    step(3 * Fishing::kFlightFrames);
    EXPECT_EQ(fishing.m_PickCount, 0);  // reset once all ten holes are open
    EXPECT_EQ(fishing.m_CurrentAllWins, kFirstTriggerAllWins + 1);
    EXPECT_EQ(fishing.m_CurrentFreeSpins, kFirstTriggerSpins + 1);
}

TEST_F(ZodedOzavovavadFishing, TurningAutomaticPicksOnPicksAtOnceEvenInTheStartWait) {
    const IceFishing result{
        .picked = {3, 6, 1}, .picks = 3, .others = {2, 4, 5, 7, 8, 9, 10}, .otherCount = 7};
    Fishing& fishing = game(result);
    step(10);
    fishing.OnClickAutoSelect();
    EXPECT_TRUE(fishing.m_IsAutoSelectMode);
    EXPECT_EQ(fishing.m_PickCount, 1);
    // The next pick follows the first one's landing; the start wait's end, during its flight, adds none.
    step(Fishing::kFirstAutoPick);
    EXPECT_EQ(fishing.m_PickCount, 2);
    step(2 * Fishing::kFlightFrames);
    EXPECT_EQ(fishing.m_PickCount, 0);  // all three picked and the rest greyed
    EXPECT_EQ(fishing.m_CurrentAllWins, kFirstTriggerAllWins + 1);
}

// An automatic pick draws holes until an open one comes up, however many draws land on holes already open:
// with holes 8 and 9 left, this seed's draws miss both 72 times and then find hole 9.
TEST_F(ZodedOzavovavadFishing, AnAutomaticPickDrawsUntilAnOpenHoleComesUp) {
    const IceFishing result{
        .picked = {3, 4, 5, 6, 7, 8, 9, 10, 1}, .picks = 9, .others = {2}, .otherCount = 1};
    Fishing& fishing = game(result);
    step(Fishing::kFishingStarts + 2);
    for (int pick = 0; pick < 8; ++pick) {  // holes 0 to 7, the first open one each time
        tap(*fishing.OpenHole());
        step(Fishing::kFlightFrames + 2);
    }
    ASSERT_EQ(fishing.m_PickCount, 8);
    core::random().seed(296858);
    fishing.OnClickAutoSelect();
    ASSERT_EQ(fishing.m_PickCount, 9);
    std::optional<engine::Vec2> revealed;
    for (const auto& node : fishing.children()) {
        if (node->zOrder() == 36) revealed = node->position();
    }
    EXPECT_EQ(revealed, (engine::Vec2{640 - 160, 640 - 600}));  // hole 9, in front
}

// The lake's beats to their frame, counted from the one after it is shown, as a player who never touches it
// sees them, with a popup over it or not: the fishing starts when the start wait's count, which starts at 1,
// reaches 60; the idle countdown, from 1 in that frame, shows its count at 360 and picks at 600; a pick's
// flight sounds at 20, shows the item at 30 and lands at 174, where the next automatic pick is made at once.
TEST_F(ZodedOzavovavadFishing, TheLakesBeatsKeepTheirFramesUnderAPopupOrNot) {
    const IceFishing result{
        .picked = {3, 6, 1}, .picks = 3, .others = {2, 4, 5, 7, 8, 9, 10}, .otherCount = 7};
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        std::vector<std::pair<int, std::string>> sounds;
        int frame = 0;
        core::sound().ListenToEffects(this, [&](std::string_view path) {
            sounds.emplace_back(frame, std::string(path.substr(path.rfind('/') + 1)));
        });
        Fishing& fishing = game(result);
        const auto countShown = [&] {
            return std::ranges::any_of(fishing.children(), [](const auto& node) {
                return node->zOrder() == 38 && node->isVisible();
            });
        };
        std::vector<int> picks;
        std::optional<int> countAt;
        std::optional<int> itemAt;
        for (frame = 1; frame <= 1100; ++frame) {
            const int before = fishing.m_PickCount;
            step();
            if (fishing.m_PickCount > before) picks.push_back(frame);
            if (!countAt && countShown()) countAt = frame;
            const bool itemShown = std::ranges::any_of(fishing.children(), [](const auto& node) {
                return node->zOrder() == 36 && node->isVisible();
            });
            if (!itemAt && itemShown) itemAt = frame;
        }
        core::sound().StopListening(this);
        ui::popupManager().RemoveAllPopup();

        const int starts = Fishing::kFishingStarts - 1;
        const int picked = starts + Fishing::kCountdown - 2;
        const int lands = picked + Fishing::kFlightFrames - 1;
        EXPECT_EQ(countAt, starts + Fishing::kCountShown - 2);
        EXPECT_THAT(picks, testing::ElementsAre(picked, lands, lands + Fishing::kFlightFrames - 1));
        EXPECT_EQ(itemAt, picked + 29);
        using Sound = std::pair<int, std::string>;
        ASSERT_GE(sounds.size(), 5u);
        EXPECT_THAT(std::vector(sounds.begin(), sounds.begin() + 5),
                    testing::ElementsAre(Sound{starts, "snd_start_fishing.mp3"},
                                         Sound{picked + 19, "snd_select_hole.mp3"},
                                         Sound{picked + 19, "snd_select_bonus_1.mp3"},
                                         Sound{lands, "snd_select_bonus_result.mp3"},
                                         Sound{lands + 19, "snd_select_hole.mp3"}));
        m_game->removeFromParent();
    }
}

// A pick made by a tap, on a hole or on the automatic pick's button, counts its flight from the frame after
// the tap, as an automatic pick counts it from the frame after its own: the hole's sound 19 frames later.
TEST_F(ZodedOzavovavadFishing, APickByATapCountsItsFlightFromTheFrameAfterTheTap) {
    const IceFishing result{
        .picked = {3, 1}, .picks = 2, .others = {2, 4, 5, 6, 7, 8, 9, 10}, .otherCount = 8};
    for (const bool byHole : {true, false}) {
        SCOPED_TRACE(byHole ? "hole" : "auto pick");
        Fishing& fishing = game(result);
        step(Fishing::kFishingStarts + 2);
        bool heard = false;
        core::sound().ListenToEffects(
            this, [&](std::string_view path) { heard = heard || path.ends_with("snd_select_hole.mp3"); });
        const auto hole = fishing.OpenHole();
        ASSERT_TRUE(hole);
        // The automatic pick's button stands at (390, 488) on the lake.
        tap(byHole ? *hole : fishing.toWorld().apply(engine::Vec2{390, 488}));
        EXPECT_EQ(fishing.m_PickCount, 1);
        EXPECT_EQ(fishing.m_IsAutoSelectMode, !byHole);
        EXPECT_EQ(framesUntil([&] { return heard; }), 19);
        core::sound().StopListening(this);
        m_game->removeFromParent();
    }
}

// Done with, the game stops and lets go of its penguins' pictures.
TEST_F(ZodedOzavovavadFishing, DisposingStopsTheGameAndLetsGoOfItsPictures) {
    const IceFishing result{
        .picked = {3, 6, 1}, .picks = 3, .others = {2, 4, 5, 7, 8, 9, 10}, .otherCount = 7};
    Fishing& fishing = game(result);
    step(Fishing::kFishingStarts + 2);
    const std::string folder = ResourceManager::applyResourcePath("zodedozavovavad/bonus");
    const auto sheet = [&](const char* name) {
        return engine::SpriteFrameCache::instance().hasSheet(folder + "/" + name + ".plist");
    };
    ASSERT_TRUE(sheet("penguin_idle"));
    fishing.Dispose();
    EXPECT_FALSE(sheet("penguin_idle"));
    EXPECT_FALSE(sheet("penguin_fishing"));
    EXPECT_FALSE(fishing.OpenHole());
    step(Fishing::kCountdown);
    EXPECT_EQ(fishing.m_PickCount, 0);  // no automatic pick either
}

// The player's choice in one pick carries over to the next.
TEST_F(ZodedOzavovavad, TheAutomaticPickChosenInOneBonusStartsTheNext) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_IsWaitingForFishing && machine().m_IceFishing->IsSelecting(); });
    machine().m_IceFishing->OnClickAutoSelect();
    settle();
    EXPECT_TRUE(machine().m_IsAutoSelect);
    playOut();
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_IceFishing != nullptr; });
    EXPECT_TRUE(machine().m_IceFishing->m_IsAutoSelectMode);
    playOut();
    expectBooksAgree();
}

// A retrigger holds the free spins while its re-entry plays: the bonus screen goes, the re-entry shows over
// it, and no spin is taken until the bonus starts again. The bonus strips never show three scatters, so the
// retrigger is staged as the spin's result would leave it.
TEST_F(ZodedOzavovavad, ARetriggerHoldsTheFreeSpinsWhileItsReEntryPlays) {
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Bonus; });
    ASSERT_TRUE(machine().m_IsAuto);
    const int spinsLeft = machine().m_FreeSpinLeft;
    machine().m_Phase = CZodedOzavovavad::Phase::Pending;
    machine().m_BonusKind = BonusKind::Retrigger;
    machine().makeBonusIceFishingGame();
    machine().checkScatterAddBonusProcess();
    EXPECT_EQ(machine().m_RetriggerCount, 1);
    framesUntil([&] { return machine().m_OpeningIcon && machine().m_OpeningIcon->isVisible(); });
    ASSERT_NE(machine().m_OpeningIcon, nullptr);
    EXPECT_EQ(machine().m_FreeSpinLeft, spinsLeft);
    EXPECT_FALSE(machine().m_ReelBg->isVisible());
    EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
    for (int frame = 0; frame < 240; ++frame) {
        step();
        ASSERT_EQ(machine().m_FreeSpinLeft, spinsLeft) << frame;
    }
    EXPECT_EQ(machine().m_Phase, CZodedOzavovavad::Phase::Pending);
}

// A swipe over the reels spins once it rises more than 5 points, under 80 across; the machine's own touch end
// sends no touch to the sound log (the touch's start still goes).
TEST_F(ZodedOzavovavad, ASwipeOfMoreThanFivePointsSpinsAndItsEndIsNotLogged) {
    user().m_SoundLogOn = true;
    const auto swipe = [&](engine::Vec2 way) {
        const engine::Vec2 from{480, 330};
        const engine::Touch touch{.location = from + way, .startLocation = from};
        machine().onTouchBegan({.location = from, .startLocation = from});
        machine().onTouchMoved(touch);
        machine().onTouchEnded(touch);
        const bool spun = machine().IsBusy();
        playOut();
        return spun;
    };
    const struct {
        engine::Vec2 way;
        bool spins;
    } cases[]{{{0, -5}, false}, {{0, -5.5f}, true}, {{0, 40}, true}, {{79, -40}, true}, {{80, -40}, false}};
    for (const auto& c : cases) {
        if (c.spins) forceWhere([](const slot::Window& w) { return w.count(Scatter) == 0; }, kRows);
        EXPECT_EQ(swipe(c.way), c.spins) << c.way.x << ", " << c.way.y;
        traces.clear();
    }
    const std::string sent = engine::readFile(phone.webLogPath()).value_or("");
    EXPECT_THAT(sent, testing::HasSubstr(":\"s 480.000000, 330.000000"));
    EXPECT_THAT(sent, testing::Not(testing::HasSubstr(":\"e ")));
}

// A popup that opens while a finger is on the reels does not take the swipe's end from the machine: the
// machine's touch end asks for no popup, and the swipe spins.
TEST_F(ZodedOzavovavad, ASwipeThatEndsUnderAPopupStillSpins) {
    forceWhere([](const slot::Window& w) { return w.count(Scatter) == 0; }, kRows);
    const engine::Vec2 from{480, 330};
    const engine::Touch touch{.location = from + engine::Vec2{0, 40}, .startLocation = from};
    machine().onTouchBegan({.location = from, .startLocation = from});
    machine().onTouchMoved(touch);
    playUnderAPopup([&] {
        machine().onTouchEnded(touch);
        EXPECT_TRUE(machine().IsBusy());
    });
    playOut();
    EXPECT_EQ(finished.size(), 1u);
    expectBooksAgree();
}

// A bonus won in a granted event counts its spins down as any other does, and ends.
class ZodedOzavovavadEvent : public ZodedOzavovavad, protected test::EventPorts {
protected:
    void SetUp() override {}
};

TEST_F(ZodedOzavovavadEvent, ABonusWonInAnEventCountsItsSpinsDownAndEnds) {
    grant(server(), 82, 1'000, 1);
    open(title());
    ASSERT_TRUE(machine().IsSuperFreeSpin());
    forceWindow({{_, Scatter, Scatter, Scatter, _}, {_, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    playUntil([&] { return machine().m_Phase == CZodedOzavovavad::Phase::Pending; });
    const int spins = machine().m_FreeSpinLeft;
    playUntil([&] { return traces.size() > 1u + spins || (traces.size() > 1 && !machine().m_FreeSpinMode); });
    EXPECT_EQ(traces.size(), 1u + spins);
    playUntil([&] { return !results.empty(); });
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(machine().m_Phase, CZodedOzavovavad::Phase::Base);
    expectBooksAgree();
}

// A granted event's spins are not steered, as free spins are not: only paid base spins are.
TEST_F(ZodedOzavovavadEvent, AGrantedEventsSpinsAreNotSteered) {
    grant(server(), 82, 1'000, 1);
    open(title());
    ASSERT_TRUE(machine().IsSuperFreeSpin());
    EXPECT_FALSE(machine().IsControlWinningRate());
    playOut();
    ASSERT_FALSE(machine().IsSuperFreeSpin());
    EXPECT_TRUE(machine().IsControlWinningRate());
}

}  // namespace
}  // namespace zodedozavovavad
