#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "core/jackpot_party.h"
#include "core/sound.h"
#include "slot/win_plate.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "titles/rezidadezar2/machine.h"
#include "ui/popup_manager.h"

namespace rezidadezar2 {
namespace {

using Mode = CRezidaDezar2::Mode;

constexpr slot::Stops kJackpotRow{3, 3, 3, 3, 3};

slot::Window windowAt(const Table& strips, const slot::Stops& stops) {
    return slot::Strips(strips).window(stops, kRows);
}

slot::LineWins winsOf(const slot::Window& window) {
    return slot::evaluateLines(window, slot::kLines40, kLineRules, LinePays{});
}

// The first stops, in a fixed walk over the normal strips, whose window `wanted` takes.
slot::Stops stopsWhere(const std::function<bool(const slot::Window&)>& wanted) {
    std::uint32_t state = 12'345;
    for (int tries = 0; tries < 1'000'000; ++tries) {
        slot::Stops stops{};
        for (int& stop : stops) {
            state = state * 1'103'515'245 + 12'345;
            stop = static_cast<int>(state >> 16) % kStripLength;
        }
        if (wanted(windowAt(kNormalStrips, stops))) return stops;
    }
    ADD_FAILURE() << "no such window";
    return {};
}

bool plainWin(const slot::Window& window) {
    const slot::LineWins wins = winsOf(window);
    return wins.pay() > 0 && window.count(Scatter) < kScatterThreshold &&
           !slot::hasJackpotLine(window, slot::kLines40, false);
}

// Spins `stops` with the respin's marker on the row of its first winning line.
template <class Fixture>
class WinsRespins : public Fixture {
protected:
    void startRespinWinner(const slot::Stops& stops) {
        this->forceStops(stops);
        this->startSpin();
        this->machine().m_RespinDraw = 0;
        this->machine().m_RespinRow = GetIdx(winsOf(windowAt(kNormalStrips, stops)).begin()->line);
    }
    // Spins `stops` without a marker, on to the frame in which its count ends and the win is credited.
    void playToTheCountsEnd(const slot::Stops& stops) {
        this->forceStops(stops);
        this->startSpin();
        this->machine().m_RespinDraw = kRespinChance;
        const std::size_t traced = this->traces.size();
        this->framesUntil([&] { return this->traces.size() > traced; });
        this->framesUntil([this] { return this->isCredited() && !this->machine().m_CountUp.running(); });
    }
};

class RezidaDezar2 : public WinsRespins<test::Machine<CRezidaDezar2, title>> {
protected:
    // The sixth reel's values as its own reel shows them, top row first.
    std::array<int, kMultiplyRows> sixthReel() const {
        const BonusReel::Result rows = machine().m_MultiplyReel->getReelResult();
        return {rows[3], rows[2], rows[1], rows[0]};
    }
    // Spins `entry`, which wins the bonus, into its spins, and leaves it one more to play, on a window that
    // wins nothing.
    void playIntoABonusOfOneSpin(const slot::Stops& entry) {
        forceStops(entry);
        forceStops(stopsWhere(
            [](const slot::Window& window) { return window.count(Scatter) == 0 && winsOf(window).empty(); }));
        startSpin();
        playUntil([&] { return machine().m_Mode == Mode::Bonus; });
        machine().m_FreeSpinLeft = machine().m_SpinState == slot::SpinState::Idle ? 1 : 0;
    }
    // What the spin's lines come to with the sixth reel's values at its stop.
    Money multipliedWin(const slot::Window& window) const {
        const MultipliedWins wins = multiplyLines(winsOf(window), machine().m_MultiplyResult);
        return (wins.pay + wins.extra) * machine().m_LineBet;
    }
    // A plain win of three lines or more, played until its lights come; its stops.
    slot::Stops showLineLights() {
        const slot::Stops stops = stopsWhere(
            [](const slot::Window& window) { return plainWin(window) && winsOf(window).size() >= 3; });
        forceStops(stops);
        startSpin();
        machine().m_RespinDraw = kRespinChance;
        playUntil([&] { return machine().m_LineMovers->childCount() > 0; });
        return stops;
    }
};

TEST_F(RezidaDezar2, OpensOnTheStripsStartsWithTheSixthReelAtTwoSixThreeTwo) {
    screenshot("rezidadezar2-rest");
    EXPECT_EQ(machine().m_Window, windowAt(kNormalStrips, {}));
    EXPECT_EQ(machine().m_MultiplyWindow, (std::array{2, 6, 3, 2}));
    EXPECT_EQ(sixthReel(), (std::array{2, 6, 3, 2}));
    EXPECT_EQ(machine().m_LineCount, 40);
    EXPECT_EQ(machine().m_BetButton, nullptr);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/BGM_reel_spin.mp3"));
}

// Every sound and music of the machine stands in its folder's "Sound", as the machine's package has them.
TEST_F(RezidaDezar2, ItsSoundsAndMusicPlayFromItsFoldersSound) {
    using Player = void (CRezidaDezar2::*)();
    const std::pair<Player, const char*> effects[]{
        {&CRezidaDezar2::playRespinMultiplyWildPumping, "snd_respin_payout_pump.mp3"},
        {&CRezidaDezar2::playScatterAppearSound, "snd_symbol_scatter.mp3"},
        {&CRezidaDezar2::playRespinReelDelaySound, "snd_respin_3dr_reel.mp3"},
        {&CRezidaDezar2::play6thReelHitSound, "snd_line_pump.mp3"},
        {&CRezidaDezar2::playMultiplePayoutSound, "snd_hit_2x_payout.mp3"},
        {&CRezidaDezar2::playReelStopSound, "snd_stop_reel.mp3"},
        {&CRezidaDezar2::playRespinPopupSound, "snd_popup_respin.mp3"},
        {&CRezidaDezar2::playScatterHitSound, "snd_change_scatter.mp3"},
        {&CRezidaDezar2::playEnterBonusPopupSound, "snd_bonus_intro.mp3"},
        {&CRezidaDezar2::playPaylineEffectSound, "snd_line_move.mp3"},
        {&CRezidaDezar2::playWinCoin, "snd_hit_payline.mp3"},
        {&CRezidaDezar2::playBonusEndSound, "BGM_bonus_result.mp3"},
    };
    std::vector<std::string> played;
    core::sound().ListenToEffects(this, [&](std::string_view path) { played.emplace_back(path); });
    for (const auto& [play, file] : effects) {
        played.clear();
        (machine().*play)();
        ASSERT_THAT(played, testing::SizeIs(1)) << file;
        EXPECT_THAT(played[0], testing::EndsWith(std::string("rezidadezar2/Sound/") + file));
        EXPECT_TRUE(std::filesystem::exists(played[0])) << played[0];
    }
    core::sound().ListenToEffects(this, nullptr);
    const std::pair<Player, const char*> music[]{
        {&CRezidaDezar2::playRespinSound, "BGM_respin_reel.mp3"},
        {&CRezidaDezar2::playBonusSound, "BGM_bonus_reel.mp3"},
        {&CRezidaDezar2::playNormalSound, "BGM_reel_spin.mp3"},
    };
    for (const auto& [play, file] : music) {
        (machine().*play)();
        EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith(std::string("rezidadezar2/Sound/") + file));
        EXPECT_TRUE(std::filesystem::exists(core::sound().GetBGMPath())) << file;
    }
}

// The jackpot reads at 22, the line bet at 24 and the total bet at 25; the bet list at 26, and the free-spin
// panel's digits 8 points closer than drawn.
TEST_F(RezidaDezar2, TheBarTextsReadInTheirOwnSizes) {
    const std::pair<CVMText*, float> cases[]{
        {machine().m_JackpotText, 22}, {machine().m_LineBetText, 24}, {machine().m_TotalBetText, 25}};
    for (const auto& [text, size] : cases) EXPECT_EQ(text->label()->fontSize(), size);
    EXPECT_EQ(machine().m_BetListStyle.fontSize, 26);
    ASSERT_NE(machine().m_FreeSpinPanel, nullptr);
    EXPECT_EQ(machine().m_FreeSpinPanel->m_Number->normalGap(), -8);
}

// The console's texts, buttons, bet area, bet list and free-spin panel stand at the title's own points.
TEST_F(RezidaDezar2, TheConsolesControlsStandAtTheirPoints) {
    machine().m_FreeSpinPanel->setVisible(true);
    machine().ShowBetList(true);
    screenshot("rezidadezar2-console");
    test::expectPlaced(machine(),
                       {{"lineBet", {148, 19}},
                        {"totalBet", {283, 19}},
                        {"betTouch", {85, 0}},
                        {"autoButton", {627, 6}},
                        {"spinButton", {737, 6}},
                        {"betList", {157, 120}},
                        {"betText", {0, -15}},
                        {"betSpacing", {6, 0}},
                        {"freeSpinPanel", {752, 37}},
                        {"freeSpinCaption", {153, 28}}},
                       0.5);
}

// On the cabinet, bottom first: the sixth reel, the effect layer and the line lights (which run out over the
// sixth reel), then the console over them, then the drawn lines over all of them. The frame, which has no
// opening for the sixth reel, lies under it.
TEST_F(RezidaDezar2, TheConsoleLiesOverTheEffectLayerAndTheDrawnLinesOverTheConsole) {
    std::vector<const engine::Node*> drawn;  // in drawing order
    const std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
        drawn.push_back(node);
        for (const auto& child : node->childrenView()) walk(child.get());
    };
    walk(machine().m_MachineLayer);
    const auto drawnAt = [&](const engine::Node* node) {
        return std::ranges::find(drawn, node) - drawn.begin();
    };
    const auto menu = drawnAt(machine().m_BgMenu);
    for (const engine::Node* sixthReel :
         {static_cast<engine::Node*>(machine().m_MultiplyReel), machine().m_MultiplyOverLayer}) {
        EXPECT_GT(drawnAt(sixthReel), drawnAt(machine().m_BgFront));
        EXPECT_LT(drawnAt(sixthReel), drawnAt(machine().m_EffectLayer));
        EXPECT_LT(drawnAt(sixthReel), drawnAt(machine().m_LineMovers));
        EXPECT_LT(drawnAt(sixthReel), menu);
    }
    EXPECT_LT(drawnAt(machine().m_EffectLayer), menu);
    EXPECT_LT(drawnAt(machine().m_LineMovers), menu);
    EXPECT_GT(drawnAt(machine().m_WinLineDrawer), menu);
    // The drawn lines at 5 and the payout effect at 7, over them.
    EXPECT_EQ(machine().m_WinLineDrawer->zOrder(), 5);
    ASSERT_NE(machine().m_PayoutEffect, nullptr);
    EXPECT_EQ(machine().m_PayoutEffect->parent(), machine().m_MachineLayer);
    EXPECT_EQ(machine().m_PayoutEffect->zOrder(), 7);
    EXPECT_GT(drawnAt(machine().m_PayoutEffect), drawnAt(machine().m_WinLineDrawer));
}

TEST_F(RezidaDezar2, AWinningSpinMovesTheSixthReelAndEachLineTakesItsRowsValue) {
    const slot::Stops stops = stopsWhere(plainWin);
    forceStops(stops);
    startSpin();
    machine().m_RespinDraw = kRespinChance;  // no marker
    playUntil([&] { return machine().m_MultiplySpinning; });
    wait(0.2f);
    screenshot("rezidadezar2-sixth-reel");
    playUntil([&] { return !machine().m_MultiplySpinning; });
    wait(0.3f);
    screenshot("rezidadezar2-multiplied");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1);
    EXPECT_EQ(traces[0].window, windowAt(kNormalStrips, stops));
    EXPECT_EQ(machine().m_MultiplyResult, multiplyValuesAt(machine().m_MultiplyStopPos));
    EXPECT_EQ(sixthReel(), machine().m_MultiplyResult);
    EXPECT_EQ(machine().m_MultiplyWindow, machine().m_MultiplyResult);
    // It stands at its stop, and the next start is drawn from there.
    EXPECT_EQ(machine().m_MultiplyPos, machine().m_MultiplyStopPos);
    EXPECT_EQ(machine().m_SavedMultiplyPos, machine().m_MultiplyStopPos);
    EXPECT_EQ(traces[0].lineWin, multipliedWin(traces[0].window));
    EXPECT_GT(machine().m_MultiplyBonusWin, 0);  // every row multiplies by two at least
    EXPECT_EQ(account().won, traces[0].lineWin);
    EXPECT_EQ(machine().m_Mode, Mode::Normal);
    // The next spin lets go of the won symbols' sheets, and of the multiplier's.
    const auto held = [&](const char* sheet) {
        return engine::SpriteFrameCache::instance().hasSheet(machine().m_Folder + "/" + sheet + ".plist");
    };
    const char* sheets[]{"icon_jackpot_loop", "icon_scatter_hit", "icon_high_01", "icon_high_02",
                         "icon_high_03",      "icon_mid_01",      "icon_mid_02",  "icon_mid_03"};
    EXPECT_TRUE(std::ranges::any_of(sheets, held));
    startSpin();
    for (const char* sheet : sheets) EXPECT_FALSE(held(sheet)) << sheet;
    playOut();
}

// The five reels wind up for seven steps; the sixth for four, which it counts two at a time, so that it
// dips twice as far at each.
TEST_F(RezidaDezar2, TheReelsWindUpBeforeTheyRun) {
    forceStops(stopsWhere(plainWin));
    startSpin();
    machine().m_RespinDraw = kRespinChance;
    EXPECT_EQ(windUpFrames(), 7 * slot::ReelMotion::kUsualFramesPerStep - 1);
    playUntil([&] { return !machine().IsReelRunning(kReels - 1); });
    for (int frames = 0; !machine().m_MultiplySpinning && frames < kFramesAtMost; ++frames) step();
    std::vector<float> offsets;
    for (int frame = 0; frame < 12; ++frame) {
        const CSlotIcon* icon = machine().m_MultiplyReel->getReelIcon(0);
        const float offset =
            machine().m_Layout.cell.height / 2 - icon->position().y - icon->contentSize().height / 2;
        if (offsets.empty() || offsets.back() != offset) offsets.push_back(offset);
        step();
    }
    EXPECT_THAT(std::vector(offsets.begin(), offsets.begin() + 4), testing::ElementsAre(0, -12, -24, -36));
    playOut();
    expectBooksAgree();
}

// A quick stop takes a step every frame, yet the reels still pull back before they run and each bounces as
// it stops, as in a spin left to run.
TEST_F(RezidaDezar2, AQuickStopStillWindsUpAndBouncesEachReel) {
    const slot::Stops stops = stopsWhere(plainWin);
    // The first reel's drawn offsets, one a frame while they change: in the wind-up and from its stop on.
    const auto firstReelMotion = [&](bool quick) {
        forceStops(stops);
        startSpin();
        machine().m_RespinDraw = kRespinChance;
        if (quick) tap(machine().m_SpinButton);
        EXPECT_EQ(machine().m_IsFastSpin, quick);
        std::array<std::vector<int>, 2> motion;
        for (int frames = 0; machine().m_StepsLeft > 0 && frames < kFramesAtMost; ++frames) {
            const bool windingUp = machine().IsWindingUp();
            step();
            if (!windingUp && machine().IsReelRunning(0)) continue;
            const CSlotIcon* icon = machine().IconAt({0, 0});
            const engine::Vec2 atRest =
                machine().m_Layout.cellInWindow({0, 0}) - icon->contentSize().center();
            const int offset = static_cast<int>(std::lround(atRest.y - icon->position().y));
            std::vector<int>& part = motion[windingUp ? 0 : 1];
            if (part.empty() || part.back() != offset) part.push_back(offset);
        }
        playOut();
        return motion;
    };
    const std::array<std::vector<int>, 2> usual = firstReelMotion(false);
    const std::array<std::vector<int>, 2> quick = firstReelMotion(true);
    EXPECT_THAT(usual[0], testing::ElementsAre(0, -6, -12, -18, -24, -30, -36, 0));
    // A step a frame, from the frames of the tap on.
    EXPECT_THAT(quick[0], testing::ElementsAre(-12, -18, -24, -30, -36, 0));
    EXPECT_EQ(quick[1], usual[1]);
    EXPECT_GE(quick[1].size(), slot::kLongBounce.size());
}

// The sixth reel's run: two frames at rest, three at each of its three pulls, six steps of three frames, a
// frame at rest as it lands, its bounce a frame a point, and the frame at rest on which it stops. Its frames
// of a step count on from where the last run left them, two of three, so every later run takes its first
// pull at once and stops two frames sooner. A quick stop of the five reels leaves it as it is.
TEST_F(RezidaDezar2, TheSixthReelRunsToItsFrames) {
    const auto sixthReelRun = [&](bool quick = false) {
        forceStops(stopsWhere(plainWin));
        startSpin();
        machine().m_RespinDraw = kRespinChance;
        if (quick) tap(machine().m_SpinButton);
        EXPECT_EQ(machine().m_IsFastSpin, quick);
        framesUntil([&] { return machine().m_MultiplySpinning; });
        std::vector<float> offsets;
        for (int frame = 0; machine().m_MultiplySpinning && frame < kFramesAtMost; ++frame) {
            const CSlotIcon* icon = machine().m_MultiplyReel->getReelIcon(0);
            offsets.push_back(machine().m_Layout.cell.height / 2 - icon->position().y -
                              icon->contentSize().height / 2);
            step();
        }
        playOut();
        // Its stop sounds the won rows and the multiplied payout in the frame it stops in.
        const slot::SpinTimeline& at = finished.back().at;
        const int stopped = *at.shown + static_cast<int>(offsets.size());
        EXPECT_THAT(soundFrames(at, "snd_line_pump.mp3"), testing::ElementsAre(stopped));
        EXPECT_THAT(soundFrames(at, "snd_hit_2x_payout.mp3"), testing::ElementsAre(stopped));
        return offsets;
    };
    std::vector<float> landing{0};
    landing.insert(landing.end(), slot::kLongBounce.begin(), slot::kLongBounce.end());
    const std::vector<float> first = sixthReelRun();
    ASSERT_EQ(first.size(), 46u) << "and on the 47th frame it stops";
    EXPECT_THAT(std::vector(first.begin(), first.begin() + 11),
                testing::ElementsAre(0, 0, -12, -12, -12, -24, -24, -24, -36, -36, -36));
    EXPECT_EQ(std::vector(first.begin() + 29, first.end()), landing);
    for (const bool quick : {false, true}) {
        const std::vector<float> later = sixthReelRun(quick);
        ASSERT_EQ(later.size(), 44u) << "and on the 45th frame it stops";
        EXPECT_THAT(std::vector(later.begin(), later.begin() + 9),
                    testing::ElementsAre(-12, -12, -12, -24, -24, -24, -36, -36, -36));
        EXPECT_EQ(std::vector(later.begin() + 27, later.end()), landing);
    }
    expectBooksAgree();
}

// The marker's row shows the marked form of what passes through it from the wind-up's end to the stop, in
// the bounce too; through the wind-up, and on every other row, the values stand plain.
TEST_F(RezidaDezar2, TheMarkersRowShowsItsMarkOnceTheWindUpIsOver) {
    constexpr int kRow = 1;
    forceStops(stopsWhere(plainWin));
    startSpin();
    machine().m_RespinDraw = 0;
    machine().m_RespinRow = kRow;
    framesUntil([&] { return machine().m_MultiplySpinning; });
    std::vector<bool> marked;
    for (int frame = 0; machine().m_MultiplySpinning && frame < kFramesAtMost; ++frame) {
        for (int row = 0; row < kMultiplyRows; ++row) {
            const CSlotIcon* icon = machine().m_MultiplyReel->getReelIcon(kMultiplyRows - 1 - row);
            ASSERT_NE(icon, nullptr);
            if (row == kRow) {
                marked.push_back(icon->m_Id > kRespinMark);
            } else {
                EXPECT_LT(icon->m_Id, kRespinMark) << frame << " " << row;
            }
        }
        step();
    }
    std::vector<bool> expected(11, false);
    expected.resize(46, true);
    EXPECT_EQ(marked, expected);
    EXPECT_GT(machine().m_MultiplyResult[kRow], kRespinMark);
    playOut();
}

// A marker that no line met stays on the sixth reel at rest, and its next run starts from it: the marked
// cell shows its marked picture until it has moved on.
TEST_F(RezidaDezar2, TheSixthReelRunsOnFromAMarkThatItShowed) {
    const auto unmetRow = [](const slot::Window& window) {
        std::array<bool, kMultiplyRows> met{};
        for (const slot::LineWin& win : winsOf(window))
            met[static_cast<std::size_t>(GetIdx(win.line))] = true;
        return static_cast<int>(std::ranges::find(met, false) - met.begin());
    };
    const slot::Stops marked = stopsWhere(
        [&](const slot::Window& window) { return plainWin(window) && unmetRow(window) < kMultiplyRows; });
    const int row = unmetRow(windowAt(kNormalStrips, marked));
    forceStops(marked);
    startSpin();
    machine().m_RespinDraw = 0;
    machine().m_RespinRow = row;
    playOut();
    ASSERT_EQ(featureCount("respin"), 0);
    const std::array<int, kMultiplyRows> shown = machine().m_MultiplyWindow;
    ASSERT_GT(shown[static_cast<std::size_t>(row)], kRespinMark);

    forceStops(stopsWhere(plainWin));
    startSpin();
    machine().m_RespinDraw = kRespinChance;
    playUntil([&] { return machine().m_MultiplySpinning; });
    for (int frame = 0; frame < 10; ++frame) {
        const CSlotIcon* icon = machine().m_MultiplyReel->getReelIcon(kMultiplyRows - 1 - row);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->m_Id, shown[static_cast<std::size_t>(row)]) << frame;
        step();
    }
    playOut();
    expectBooksAgree();
}

// At its stop the sixth reel's won rows loop and the others are dimmed; as the respin is readied, only the
// marked row loops, in its respin picture, and every other row is dimmed, the won ones too.
TEST_F(RezidaDezar2, TheSixthReelLightsItsWonRowsAndThenItsRespinMark) {
    const auto someRowUnmet = [](const slot::Window& window) {
        std::set<int> met;
        for (const slot::LineWin& win : winsOf(window)) met.insert(GetIdx(win.line));
        return plainWin(window) && met.size() < kMultiplyRows;
    };
    startRespinWinner(stopsWhere(someRowUnmet));
    const int marked = machine().m_RespinRow;
    const auto shown = [&] {
        std::vector<const CSlotIcon*> icons;
        for (const auto& child : machine().m_MultiplyOverLayer->children())
            icons.push_back(dynamic_cast<const CSlotIcon*>(child.get()));
        return icons;
    };
    const auto lit = [](const CSlotIcon* icon) {
        return icon->opacity() == 255 && icon->runningActionCount() > 0;
    };
    const auto dimmed = [](const CSlotIcon* icon) {
        return icon->opacity() == CRezidaDezar2::kDimmed && icon->runningActionCount() == 0;
    };

    playUntil([&] { return machine().m_IsMultiplied; });
    const std::array<int, kMultiplyRows> result = machine().m_MultiplyResult;
    const std::vector<int> hits = machine().m_MultiplyHitRows;
    ASSERT_THAT(hits, testing::Contains(marked));
    ASSERT_LT(hits.size(), kMultiplyRows);
    std::vector<const CSlotIcon*> icons = shown();
    ASSERT_EQ(icons.size(), kMultiplyRows);
    for (int row = 0; row < kMultiplyRows; ++row) {
        EXPECT_EQ(icons[row]->m_Id, result[row]) << row;
        const bool hit = std::ranges::find(hits, row) != hits.end();
        EXPECT_TRUE(hit ? lit(icons[row]) : dimmed(icons[row])) << row;
    }

    playUntil([&] { return shown().size() == kMultiplyRows && shown()[marked]->m_Id > kWildBase; });
    icons = shown();
    for (int row = 0; row < kMultiplyRows; ++row) {
        const bool respinForm = row == marked;
        EXPECT_EQ(icons[row]->m_Id, result[row] + (respinForm ? kWildBase - kRespinMark : 0)) << row;
        EXPECT_TRUE(respinForm ? lit(icons[row]) : dimmed(icons[row])) << row;
    }
    playOut();
    expectBooksAgree();
}

// The sixth reel runs on the machine's frames: a popup holds it where it stands, and after the close it
// takes the rest of its 46 frames. The respin's music, which its second stage schedules, comes on half a
// second after the banner, beneath one too.
TEST_F(RezidaDezar2, UnderAPopupTheSixthReelWaitsAndTheRespinsMusicComesOn) {
    forceStops(stopsWhere(plainWin));
    startSpin();
    machine().m_RespinDraw = kRespinChance;
    playUntil([&] { return machine().m_MultiplySpinning; });
    for (int frame = 0; frame < 10; ++frame) step();
    const CSlotIcon* icon = machine().m_MultiplyReel->getReelIcon(0);
    const engine::Vec2 at = icon->position();
    underAPopup(1, [&] {
        EXPECT_TRUE(machine().m_MultiplySpinning);
        EXPECT_EQ(machine().m_MultiplyReel->getReelIcon(0)->position(), at);
    });
    EXPECT_NEAR(framesUntil([&] { return !machine().m_MultiplySpinning; }), 46 - 10, 1);
    playOut();

    for (const bool beneathAPopup : {false, true}) {
        startRespinWinner(stopsWhere(plainWin));
        framesUntil([&] { return machine().m_RespinBanner != nullptr; });
        EXPECT_EQ(framesUntil([] { return core::sound().GetBGMPath().ends_with("/BGM_respin_reel.mp3"); },
                              beneathAPopup),
                  30)
            << beneathAPopup;
        playOut();
    }
    expectBooksAgree();
}

// Each won line gets its own light, with one sound for them all: 0.1 s in to the first reel, 0.2 s from
// reel to reel, 0.1 s out, and gone a second after it came, beneath a popup too.
TEST_F(RezidaDezar2, EachWonLinesLightRunsItOnceInASecondAndIsGone) {
    const slot::Stops stops = showLineLights();
    const slot::LineWins wins = winsOf(windowAt(kNormalStrips, stops));
    std::vector<CRezidaDezar2LineMover*> movers;
    for (const engine::Ref<engine::Node>& node : machine().m_LineMovers->children())
        movers.push_back(dynamic_cast<CRezidaDezar2LineMover*>(node.get()));
    ASSERT_EQ(std::ssize(movers), wins.size());
    for (int index = 0; const slot::LineWin& win : wins) {
        ASSERT_NE(movers[index], nullptr);
        EXPECT_EQ(movers[index++]->m_LineIndex, win.line);
    }
    const auto expectAtReel = [&](int reel) {
        for (const CRezidaDezar2LineMover* mover : movers) {
            ASSERT_NE(mover->m_LightIcon, nullptr) << "at reel " << reel;
            const engine::Vec2 point = machine().LinePoints()[mover->m_LineIndex][reel + 1];
            EXPECT_NEAR(mover->m_LightIcon->position().x, point.x, 0.01f) << "line " << mover->m_LineIndex;
            EXPECT_NEAR(mover->m_LightIcon->position().y, point.y, 0.01f) << "line " << mover->m_LineIndex;
        }
    };
    for (int frame = 0; frame < 6; ++frame) step();
    expectAtReel(0);
    underAPopup(0.2f, [&] { expectAtReel(1); });
    for (int reel = 2; reel < kReels; ++reel) {
        for (int frame = 0; frame < 12; ++frame) step();
        expectAtReel(reel);
    }
    for (int frame = 0; frame < 5; ++frame) step();
    for (const CRezidaDezar2LineMover* mover : movers) EXPECT_NE(mover->m_LightIcon, nullptr);
    step();
    for (const CRezidaDezar2LineMover* mover : movers) {
        EXPECT_EQ(mover->m_LightIcon, nullptr);
        EXPECT_EQ(mover->childCount(), 0);
        EXPECT_EQ(mover->runningActionCount(), 0);
    }
    playOut();
    ASSERT_FALSE(finished.empty());
    EXPECT_THAT(soundFrames(finished[0], "snd_line_move.mp3"), testing::SizeIs(1));
}

// The lights that a new spin or a respin clears halfway along their lines move no further.
TEST_F(RezidaDezar2, ALightClearedHalfwayMovesNoFurther) {
    showLineLights();
    for (int frame = 0; frame < 20; ++frame) step();
    std::vector<engine::Ref<CSlotIcon>> lights;
    for (const engine::Ref<engine::Node>& node : machine().m_LineMovers->children()) {
        const auto* mover = dynamic_cast<const CRezidaDezar2LineMover*>(node.get());
        ASSERT_TRUE(mover && mover->m_LightIcon);
        lights.emplace_back(mover->m_LightIcon);
    }
    machine().m_LineMovers->removeAllChildren();
    for (const engine::Ref<CSlotIcon>& light : lights) EXPECT_EQ(light->runningActionCount(), 0);
    playOut();
}

// A drawn line runs where its light does, through the cabinet's points of its rows: one left of the first
// reel, one on each reel and one right of the fifth.
TEST_F(RezidaDezar2, EachLineIsDrawnThroughTheLightsPoints) {
    constexpr float kXs[]{110, 155, 290, 415, 550, 675, 730};
    constexpr float kRowYs[]{130, 250, 365, 485};  // bottom row first
    for (int line = 0; line < std::ssize(slot::kLines40); ++line) {
        const slot::LinePath& path = machine().m_WinLineDrawer->path(line);
        for (int point = 0; point < 7; ++point) {
            const int row = slot::kLines40[line][std::clamp(point - 1, 0, kReels - 1)];
            EXPECT_EQ(path[point], (engine::Vec2{kXs[point], kRowYs[row]}))
                << "line " << line << ", point " << point;
        }
    }
    const std::vector<std::array<engine::Vec2, 7>> lights = machine().LinePoints();
    ASSERT_EQ(std::ssize(lights), std::ssize(slot::kLines40));
    const engine::Vec2 window = machine().m_Layout.window.origin();
    for (int line = 0; line < std::ssize(lights); ++line) {
        for (int point = 0; point < 7; ++point) {
            EXPECT_NEAR(lights[line][point].x + window.x, machine().m_WinLineDrawer->path(line)[point].x,
                        0.01f);
            EXPECT_NEAR(lights[line][point].y + window.y, machine().m_WinLineDrawer->path(line)[point].y,
                        0.01f);
        }
    }
}

TEST_F(RezidaDezar2, ASpinWithoutALineWinLeavesTheSixthReelWhereItIs) {
    forceStops(stopsWhere([](const slot::Window& window) {
        return winsOf(window).empty() && window.count(Scatter) < kScatterThreshold;
    }));
    startSpin();
    machine().m_RespinDraw = 0;
    playOut();
    EXPECT_EQ(sixthReel(), (std::array{2, 6, 3, 2}));
    EXPECT_EQ(machine().m_MultiplyWindow, (std::array{2, 6, 3, 2}));
    EXPECT_EQ(account().won, 0);
    EXPECT_EQ(featureCount("respin"), 0);
}

// A spin that wins on lines and brings the bonus carries no respin marker, whatever its draw: the sixth
// reel runs and stops plain on every row.
TEST_F(RezidaDezar2, ThreeScattersWithALineWinCarryNoRespinMarker) {
    forceStops(stopsWhere([](const slot::Window& window) {
        return window.count(Scatter) >= kScatterThreshold && winsOf(window).pay() > 0 &&
               !slot::hasJackpotLine(window, slot::kLines40, false);
    }));
    startSpin();
    machine().m_RespinDraw = 0;
    machine().m_RespinRow = 1;
    playUntil([&] { return machine().m_MultiplySpinning; });
    for (int frame = 0; machine().m_MultiplySpinning && frame < kFramesAtMost; ++frame) {
        const CSlotIcon* icon = machine().m_MultiplyReel->getReelIcon(kMultiplyRows - 1 - 1);
        ASSERT_NE(icon, nullptr);
        EXPECT_LT(icon->m_Id, kRespinMark) << frame;
        step();
    }
    for (const int value : machine().m_MultiplyResult) EXPECT_LT(value, kRespinMark);
    playOut();
    EXPECT_EQ(featureCount("respin"), 0);
    expectBooksAgree();
}

// The sixth reel's stop shows the payout effect; it goes 0.3 s after the count's end, on the 18th frame, also
// beneath a popup that stands meanwhile.
TEST_F(RezidaDezar2, ThePayoutEffectGoesThreeTenthsOfASecondAfterTheCount) {
    for (const bool beneathAPopup : {false, true}) {
        playToTheCountsEnd(stopsWhere(plainWin));
        ASSERT_TRUE(machine().m_PayoutEffect->isVisible());
        EXPECT_EQ(framesUntil([this] { return !machine().m_PayoutEffect->isVisible(); }, beneathAPopup), 18)
            << beneathAPopup;
        playOut();
    }
}

// The marker on the row of a winning line wins a respin: free, with four wilds on the centre reel.
TEST_F(RezidaDezar2, AMarkedRowThatALineMeetsWinsARespinAroundFourMultiplierWilds) {
    const slot::Stops stops = stopsWhere(plainWin);
    const int row = GetIdx(winsOf(windowAt(kNormalStrips, stops)).begin()->line);
    forceStops(stops);
    startSpin();
    machine().m_RespinDraw = 0;
    machine().m_RespinRow = row;
    playUntil([&] { return !traces.empty(); });
    EXPECT_EQ(machine().m_MultiplyResult[row],
              multiplyValuesAt(machine().m_MultiplyStopPos)[row] + kRespinMark);
    EXPECT_EQ(machine().m_Mode, Mode::Respin);
    playUntil([&] { return machine().m_RespinBanner != nullptr; });
    wait(0.6f);
    screenshot("rezidadezar2-respin-banner");
    playUntil([&] { return machine().m_Held.holdsReel(kCentreReel, kRows); });
    wait(1);
    screenshot("rezidadezar2-respin-wilds");
    playUntil([&] { return traces.size() == 2; });
    screenshot("rezidadezar2-respin-result");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("respin"), 1);
    EXPECT_EQ(account().bet, machine().TotalBet());  // the respin is free
    const slot::Window& respin = traces[1].window;
    const std::array<int, kRows> wilds = respinWildsAt(machine().m_RespinWildPos);
    for (int row = 0; row < kRows; ++row) EXPECT_EQ(respin[kCentreReel][row], wilds[row]);
    EXPECT_EQ(respin.count(Scatter), 0);
    EXPECT_EQ(traces[1].lineWin, multipliedWin(respin));
    EXPECT_EQ(account().won, traces[0].lineWin + traces[1].lineWin);
    EXPECT_EQ(machine().m_Mode, Mode::Normal);
    EXPECT_FALSE(machine().m_IsSpecialMode);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/BGM_reel_spin.mp3"));
    // The next spin starts from the window with the wilds in it.
    EXPECT_EQ(machine().m_LastWindow, respin);
}

// The window last shown, the respin's wilds in it, stays on the strips where it stood until the reels have
// taken seven steps, two past the draw of the new stops; from then on the plain strips run.
TEST_F(RezidaDezar2, TheLastWindowStaysOnTheStripsForTheFirstSevenSteps) {
    startRespinWinner(stopsWhere(plainWin));
    playOut();
    const slot::Window shown = machine().m_LastWindow;
    const slot::Stops at = machine().m_SavedStops;
    ASSERT_NE(shown, windowAt(kNormalStrips, at));
    const auto onStrips = [&] {
        for (int row = 0; row < kRows; ++row) {
            if (machine().m_ReelArray.at(kCentreReel, at[kCentreReel] + row) != shown[kCentreReel][row])
                return false;
        }
        return true;
    };
    forceStops(stopsWhere(plainWin));
    startSpin();
    machine().m_RespinDraw = kRespinChance;
    std::vector<int> shownAt;
    while (machine().m_StepsLeft > 985) {
        const int steps = machine().m_StepsLeft;
        step();
        if (onStrips() && (shownAt.empty() || shownAt.back() != steps)) shownAt.push_back(steps);
    }
    ASSERT_FALSE(shownAt.empty());
    EXPECT_EQ(shownAt.back(), 994);
    playOut();
}

// As the wilds come in, the four outer reels show the won spin's window again, bright, and keep it until the
// respin runs.
TEST_F(RezidaDezar2, TheRespinsWildsComeInAmongTheWonWindow) {
    startRespinWinner(stopsWhere(plainWin));
    framesUntil([&] { return machine().m_Held.holdsReel(kCentreReel, kRows); });
    ASSERT_EQ(traces.size(), 1u);
    for (const int frames : {0, 68}) {
        for (int frame = 0; frame < frames; ++frame) step();
        ASSERT_FALSE(machine().m_IsRespinSpin);
        for (const int reel : {0, 1, 3, 4}) {
            for (int row = 0; row < kRows; ++row)
                EXPECT_EQ(machine().m_Window[reel][row], traces[0].window[reel][row])
                    << frames << reel << row;
        }
    }
    playOut();
}

// The reels' own symbols stand still: a won line's letters play their animation on the effect layer alone,
// also where the respin's reels start from the won window again.
TEST_F(RezidaDezar2, TheReelsSymbolsNeverPlayTheirAnimation) {
    const auto lettersWin = [](const slot::Window& window) {
        return plainWin(window) && std::ranges::any_of(winsOf(window), [](const slot::LineWin& win) {
                   return win.symbol >= Low1 && win.symbol <= Low3;
               });
    };
    const auto playingOnTheReels = [&] {
        int playing = 0;
        for (const auto& child : machine().m_IconLayer->childrenView()) {
            const auto* animation = child->childByTag<engine::Animation>(CSlotIconCcbi::kAnimationTag);
            playing += child->isVisible() && animation && animation->isPlaying();
        }
        return playing;
    };
    startRespinWinner(stopsWhere(lettersWin));
    int playingFrames = 0;
    framesUntil([&] {
        playingFrames += playingOnTheReels() > 0;
        return traces.size() == 2;
    });
    EXPECT_EQ(playingFrames, 0);
    playOut();
}

// From the wilds' coming in to the respin's result the centre reel draws nothing: its four wilds are the
// effect layer's alone, with no plain wild showing through them as they appear. The result shows them again,
// and the next spin starts from the whole window.
TEST_F(RezidaDezar2, TheCentreReelLeavesItsCellsToTheRespinsWilds) {
    const auto centreDrawn = [&] {
        int drawn = 0;
        for (int row = 0; row < kRows; ++row) drawn += machine().IconAt({kCentreReel, row}) != nullptr;
        return drawn;
    };
    startRespinWinner(stopsWhere(plainWin));
    framesUntil([&] { return machine().m_Held.holdsReel(kCentreReel, kRows); });
    EXPECT_EQ(centreDrawn(), 0);
    framesUntil([&] { return machine().m_IsRespinSpin; });
    EXPECT_EQ(centreDrawn(), 0);
    for (int frame = 0; frame < 60; ++frame) step();
    EXPECT_EQ(centreDrawn(), 0);
    playUntil([&] { return traces.size() == 2; });
    playUntil([&] { return machine().IsAtRest(); });
    EXPECT_EQ(centreDrawn(), kRows);
    forceStops(stopsWhere(plainWin));
    startSpin();
    EXPECT_EQ(centreDrawn(), kRows);
    playOut();
}

// Each stage counts the frame it starts in as its first: the first the frame of the won spin's credit, at the
// end of its count, and each after it the frame in which the one before it acted. So the banner comes after
// 99 + 59 frames, the wilds 199 after it and the respin itself 69 after them. The banner's lower left corner
// stands at (110, 220) on the screen, over the reels' effects.
TEST_F(RezidaDezar2, TheRespinsStagesFollowTheCountByTheirFrames) {
    startRespinWinner(stopsWhere(plainWin));
    const Money coins = user().m_Coin;
    framesUntil([&] { return user().m_Coin != coins; });
    EXPECT_EQ(framesUntil([&] { return machine().m_RespinBanner != nullptr; }), 99 + 59);
    const CSlotIcon& banner = *machine().m_RespinBanner;
    EXPECT_EQ(banner.parent()->convertToWorldSpace(banner.position()), (engine::Vec2{110, 220}));
    EXPECT_EQ(banner.zOrder(), 7);
    EXPECT_EQ(framesUntil([&] { return machine().m_Held.holdsReel(kCentreReel, kRows); }), 199);
    EXPECT_EQ(framesUntil([&] { return machine().m_IsRespinSpin; }), 69);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("respin"), 1);
}

// The respin's and the bonus entry's stages count the machine's frames: a popup opened among them holds them,
// and after its close each takes all of its frames.
TEST_F(RezidaDezar2, TheStagesOfTheRespinAndTheBonusEntryHoldUnderAPopup) {
    const auto held = [&] {
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        wait(2);
        ui::popupManager().RemoveAllPopup();
    };
    startRespinWinner(stopsWhere(plainWin));
    const Money coins = user().m_Coin;
    framesUntil([&] { return user().m_Coin != coins; });
    held();
    EXPECT_EQ(machine().m_RespinBanner, nullptr);
    EXPECT_EQ(framesUntil([&] { return machine().m_RespinBanner != nullptr; }), 99 + 59);
    playOut();
    EXPECT_EQ(featureCount("respin"), 1);

    forceStops(stopsWhere(
        [](const slot::Window& window) { return window.count(Scatter) == 3 && winsOf(window).empty(); }));
    startSpin();
    framesUntil([&] { return machine().m_IsBonusMode; });
    held();
    EXPECT_EQ(machine().m_FreeSpinLeft, 0);
    EXPECT_NEAR(framesUntil([&] { return machine().m_FreeSpinLeft == 7; }), 149, 1);
    machine().m_FreeSpinLeft = 0;
    playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
    expectBooksAgree();
}

// Five jackpot symbols: the jackpot, and the spin's line win and multipliers are paid with it.
TEST_F(RezidaDezar2, AJackpotSpinCreditsItsLineWinBesideTheJackpot) {
    forceStops(kJackpotRow);
    startSpin();
    machine().m_RespinDraw = 0;
    machine().m_RespinRow = 0;
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    playUntil([&] { return !traces.empty(); });
    EXPECT_TRUE(machine().m_IsJackpotWin);
    EXPECT_GT(traces[0].lineWin, 0);
    for (const int value : machine().m_MultiplyResult) EXPECT_LT(value, kRespinMark);  // no marker
    playUntil([&] { return ui::popupManager().top() != nullptr; });
    screenshot("rezidadezar2-jackpot");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_FALSE(machine().m_IsBigHitMission);
    EXPECT_EQ(account().won, traces[0].lineWin + jackpot);
    EXPECT_TRUE(machine().IsAtRest());
    // The line win counts unseen under the jackpot, without the payline's coins.
    ASSERT_FALSE(finished.empty());
    EXPECT_THAT(soundFrames(finished[0], "snd_hit_payline.mp3"), testing::IsEmpty());
    EXPECT_THAT(soundFrames(finished[0], "snd_line_move.mp3"), testing::SizeIs(1));
    // The sixth reel's stop sounds its won rows, but not the multiplied payout.
    EXPECT_THAT(soundFrames(finished[0], "snd_line_pump.mp3"), testing::SizeIs(1));
    EXPECT_THAT(soundFrames(finished[0], "snd_hit_2x_payout.mp3"), testing::IsEmpty());
}

// On a machine of the jackpot party four jackpot symbols from the left are the jackpot: their line is drawn
// and its four cells lit like any won line, though it pays nothing of itself.
TEST_F(RezidaDezar2, APartysFourJackpotSymbolsLightTheirLine) {
    constexpr slot::Stops kFourJackpots{3, 3, 3, 3, 5};
    const slot::Window window = windowAt(kNormalStrips, kFourJackpots);
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    forceStops(kFourJackpots);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    ASSERT_TRUE(machine().m_IsJackpotWin);
    int fours = 0;
    for (int line = 0; line < std::ssize(slot::kLines40); ++line) {
        const slot::LineSymbols symbols(window, slot::kLines40[line]);
        if (!slot::isJackpotLine(symbols, true) || slot::isJackpotLine(symbols, false)) continue;
        ++fours;
        EXPECT_THAT(machine().m_WinLines, testing::Contains(line));
        for (int reel = 0; reel < kReels - 1; ++reel)
            EXPECT_TRUE(machine().isSymbolHit(reel, machine().GetYIndexByBetLine(line, reel))) << line;
    }
    EXPECT_GT(fours, 0);
    EXPECT_TRUE(std::ranges::is_sorted(machine().m_WinLines));
    playOut();
    expectBooksAgree();
}

TEST_F(RezidaDezar2, ThreeScattersHoldTheLastReelsAndWinSevenBonusSpins) {
    const slot::Stops stops = stopsWhere([](const slot::Window& window) {
        return window.count(Scatter, 3) == 3 && window.count(Scatter) == 3 && winsOf(window).empty();
    });
    forceStops(stops);
    startSpin();
    bool held = false;
    playUntil([&] {
        held |= machine().m_HoldSteps > 0;
        if (machine().m_HoldSteps == 20) screenshot("rezidadezar2-scatter-wait");
        return !traces.empty();
    });
    EXPECT_TRUE(held);
    EXPECT_EQ(traces[0].window, windowAt(kNormalStrips, stops));  // still where the outcome put them
    wait(4.6f);                                                   // the scatters, the opening and its award
    screenshot("rezidadezar2-bonus-in");
    playUntil([&] { return machine().m_FreeSpinLeft == 7; });
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/BGM_bonus_reel.mp3"));
    playUntil([&] { return traces.size() == 2; });
    screenshot("rezidadezar2-bonus-spin");
    EXPECT_EQ(machine().m_FreeSpinLeft, 6);
    EXPECT_TRUE(machine().m_FreeSpinMode);
    bool totalShown = false;
    playUntil([&] {
        if (!totalShown && machine().m_Mode == Mode::BonusEnding && machine().m_WinCounter->isVisible()) {
            totalShown = true;
            wait(0.5f);
            screenshot("rezidadezar2-bonus-out");
        }
        return machine().m_Mode == Mode::Normal && machine().IsAtRest();
    });
    expectBooksAgree();
    EXPECT_GE(traces.size(), 8);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_FALSE(machine().m_IsAuto);  // as before the bonus
    EXPECT_EQ(machine().m_ReelPos, slot::Stops{});
    EXPECT_EQ(machine().m_Window, windowAt(kNormalStrips, {}));
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/BGM_reel_spin.mp3"));
}

// Auto-play's next spin starts late in a frame, after the reels' step: the window it starts from stands
// whole and bright in that frame, its hits no longer lit over it.
TEST_F(RezidaDezar2, AnAutoSpinStartsFromTheWholeWindowInItsFirstFrame) {
    forceStops(stopsWhere(plainWin));
    startSpin();
    machine().m_RespinDraw = kRespinChance;
    machine().m_IsAuto = true;
    framesUntil([&] { return !traces.empty() && machine().m_SpinState == slot::SpinState::Idle; });
    framesUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; });
    EXPECT_EQ(machine().m_EffectLayer->childCount(), 0);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_NE(icon, nullptr) << reel << "," << row;
            EXPECT_TRUE(icon->isVisible()) << reel << "," << row;
            EXPECT_EQ(icon->opacity(), 255) << reel << "," << row;
        }
    }
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

// Each reel stops seven steps of three frames after the one before, from the first's at frame 57; three
// scatters on the first three reels keep the fourth running 50 steps longer, and the fifth 50 more. A popup
// over the running reels holds them, and every later stop comes its frames later.
TEST_F(RezidaDezar2, TheReelsStopToTheirStepsTheScattersWaitsAndAPopupHoldsThem) {
    const slot::Stops stops = stopsWhere([](const slot::Window& window) {
        return window.count(Scatter, 3) == 3 && window.count(Scatter) == 3 && winsOf(window).empty();
    });
    const auto stopFrames = [&](bool held) {
        finished.clear();
        forceStops(stops);
        startSpin();
        if (held) {
            for (int frames = 0; machine().m_StopsHandled == kReels - 1 && frames < kFramesAtMost; ++frames)
                step();
            underAPopup(1, [&] { EXPECT_EQ(machine().m_StopsHandled, kReels - 2); });
        }
        playUntil([&] { return machine().m_Mode == Mode::Bonus; });
        machine().m_FreeSpinLeft = 0;
        playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
        EXPECT_FALSE(finished.empty());
        return finished.empty() ? std::vector<int>{} : soundFrames(finished[0], "snd_stop_reel.mp3");
    };
    EXPECT_THAT(stopFrames(false), testing::ElementsAre(57, 78, 99, 270, 441));
    EXPECT_THAT(stopFrames(true), testing::ElementsAre(57, 78 + 60, 99 + 60, 270 + 60, 441 + 60));
}

// A scatter shows and sounds as its reel stops: on the first three reels always, on the fourth with two
// before it and on the fifth with three.
TEST_F(RezidaDezar2, AScatterSoundsAsItsReelStopsWhileThreeMayStillCome) {
    // The reels that hold a scatter, and those of them that sound.
    const std::pair<std::vector<int>, std::vector<int>> cases[]{
        {{0, 3}, {0}},          {{1, 2}, {1, 2}},    {{0, 4}, {0}},
        {{0, 1, 3}, {0, 1, 3}}, {{0, 2, 4}, {0, 2}}, {{0, 1, 2, 4}, {0, 1, 2, 4}},
    };
    for (const auto& [reels, sounding] : cases) {
        SCOPED_TRACE(testing::PrintToString(reels));
        finished.clear();
        forceStops(stopsWhere([&](const slot::Window& window) {
            for (int reel = 0; reel < kReels; ++reel) {
                const bool wanted = std::ranges::find(reels, reel) != reels.end();
                if (window.countOnReel(Scatter, reel) != (wanted ? 1 : 0)) return false;
            }
            return winsOf(window).empty();
        }));
        startSpin();
        machine().m_RespinDraw = kRespinChance;
        if (reels.size() >= kScatterThreshold) {
            playUntil([&] { return machine().m_Mode == Mode::Bonus; });
            machine().m_FreeSpinLeft = 0;
        }
        playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
        ASSERT_FALSE(finished.empty());
        EXPECT_EQ(soundFrames(finished[0], "snd_symbol_scatter.mp3"),
                  test::reelStopFrames(finished[0].at, "snd_stop_reel.mp3", kReels, sounding));
    }
}

// The spin sound is left to play out: the machine keeps no hold on it that the reels' stop would cut short,
// also under a quick stop.
TEST_F(RezidaDezar2, TheSpinSoundPlaysOutPastTheReelsStop) {
    for (const bool quick : {false, true}) {
        finished.clear();
        forceStops(stopsWhere(plainWin));
        startSpin();
        if (quick) tap(machine().m_SpinButton);
        EXPECT_EQ(machine().m_SpinSoundId, CSoundBase::kNoSound) << (quick ? "quick" : "left to run");
        playOut();
        ASSERT_FALSE(finished.empty());
        EXPECT_THAT(soundFrames(finished[0], "spin.mp3"), testing::ElementsAre(0));
    }
}

// The scatters' hits play over their own symbols, which stand bright; every other symbol is dimmed.
TEST_F(RezidaDezar2, TheScattersLightUpOverTheirOwnSymbolsInTheDimmedWindow) {
    forceStops(stopsWhere(
        [](const slot::Window& window) { return window.count(Scatter) == 3 && winsOf(window).empty(); }));
    startSpin();
    playUntil([&] {
        return std::ranges::any_of(machine().m_EffectLayer->children(), [](const auto& node) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
            return icon && icon->m_Id == Scatter;
        });
    });
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_NE(icon, nullptr) << reel << "," << row;
            const bool scatter = machine().m_Window[reel][row] == Scatter;
            EXPECT_TRUE(icon->isVisible()) << reel << "," << row;
            EXPECT_EQ(icon->opacity(), scatter ? 255 : CRezidaDezar2::kDimmed) << reel << "," << row;
        }
    }
    playOut();
}

// A line win's lit hits stay over the window as the scatters light up, standing still at full strength, while
// every other symbol is dimmed and the scatters stand bright.
TEST_F(RezidaDezar2, ALineWinsHitsStandStillAsTheScattersLightUp) {
    forceStops(stopsWhere([](const slot::Window& window) {
        return window.count(Scatter) == 3 && !winsOf(window).empty() &&
               !slot::hasJackpotLine(window, slot::kLines40, false);
    }));
    startSpin();
    machine().m_RespinDraw = kRespinChance;
    const auto effects = [&](bool scatters) {
        std::vector<const CSlotIcon*> icons;
        for (const auto& node : machine().m_EffectLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
            if (icon && (icon->m_Id == Scatter) == scatters) icons.push_back(icon);
        }
        return icons;
    };
    playUntil([&] { return !traces.empty(); });
    const std::vector<const CSlotIcon*> lit = effects(false);
    ASSERT_FALSE(lit.empty());
    playUntil([&] { return !effects(true).empty(); });
    ASSERT_EQ(effects(false), lit);
    std::vector<const engine::SpriteFrame*> frames;
    for (const CSlotIcon* icon : lit) {
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->opacity(), 255);
        frames.push_back(icon->frame());
    }
    wait(0.5f);
    screenshot("rezidadezar2-scatters-over-a-win");
    for (std::size_t index = 0; index < lit.size(); ++index) EXPECT_EQ(lit[index]->frame(), frames[index]);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            if (!icon || !icon->isVisible()) continue;
            const bool scatter = machine().m_Window[reel][row] == Scatter;
            EXPECT_EQ(icon->opacity(), scatter ? 255 : CRezidaDezar2::kDimmed) << reel << "," << row;
        }
    }
    playUntil([&] { return machine().m_Mode == Mode::Bonus; });
    machine().m_FreeSpinLeft = 0;
    playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
}

// Each stage after the scatters counts the frame in which the one before it acted as its first: the opening
// 99 frames after the scatters light up, the spins' award 149 after it and the bonus spins 9 more, the first
// of which starts at once: the award's animation a second into the opening delays none of it.
TEST_F(RezidaDezar2, TheBonusIsEnteredToItsFramesAndItsFirstSpinFollowsAtOnce) {
    forceStops(stopsWhere(
        [](const slot::Window& window) { return window.count(Scatter) == 3 && winsOf(window).empty(); }));
    startSpin();
    const engine::Director& director = engine::Director::instance();
    const auto frameWhen = [&](const std::function<bool()>& done) {
        for (int frames = 0; !done() && frames < kFramesAtMost; ++frames) step();
        return director.frameCount();
    };
    const std::uint64_t lit = frameWhen([&] { return machine().m_BonusEntryCount == 1; });
    const std::uint64_t opening = frameWhen([&] { return machine().m_IsBonusMode; });
    const std::uint64_t banner = frameWhen([&] {
        return std::ranges::any_of(machine().m_EffectLayer->children(), [](const auto& node) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
            return icon && icon->m_Id == 2007;
        });
    });
    const std::uint64_t awarded = frameWhen([&] { return machine().m_FreeSpinLeft == 7; });
    EXPECT_EQ(banner - opening, 60u);
    const std::uint64_t running = frameWhen([&] { return machine().m_Mode == Mode::Bonus; });
    const std::uint64_t spinning = frameWhen([&] { return machine().m_FreeSpinLeft == 6; });
    EXPECT_EQ(opening - lit, 99u);
    EXPECT_EQ(awarded - opening, 149u);
    EXPECT_EQ(running - awarded, 9u);
    EXPECT_LE(spinning - running, 2u);
    machine().m_FreeSpinLeft = 0;
    playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
    expectBooksAgree();
}

// The frame of the reels that wait for a scatter plays its opening at 0.08 s a frame, six frames, and then
// its loop.
TEST_F(RezidaDezar2, TheWaitingReelsFrameLoopsOnceItsOpeningHasPlayed) {
    forceStops(stopsWhere([](const slot::Window& window) {
        return window.count(Scatter, 3) == 3 && window.count(Scatter) == 3 && winsOf(window).empty();
    }));
    startSpin();
    for (int frames = 0; !machine().m_ReelWaitEffect && frames < kFramesAtMost; ++frames) step();
    ASSERT_TRUE(machine().m_ReelWaitEffect);
    const auto shows = [&] { return machine().m_ReelWaitEffect->frame()->name(); };
    for (int frame = 0; frame < 27; ++frame) step();
    EXPECT_THAT(shows(), testing::HasSubstr("reel_multi_start"));
    for (int frame = 0; frame < 3; ++frame) step();
    EXPECT_THAT(shows(), testing::Not(testing::HasSubstr("reel_multi_start")));
    playUntil([&] { return machine().m_Mode == Mode::Bonus; });
    machine().m_FreeSpinLeft = 0;
    playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
}

// Four scatters in a bonus spin add ten spins to those left, behind "bonus_plus_spin" with "bonus_in_10"
// further left than a first award's; the auto-play setting of before the bonus comes back at its end.
TEST_F(RezidaDezar2, ScattersInABonusSpinAddToTheSpinsLeft) {
    const auto scattersOnly = [](int scatters) {
        return [scatters](const slot::Window& window) {
            return window.count(Scatter) == scatters && winsOf(window).empty();
        };
    };
    forceStops(stopsWhere(scattersOnly(3)));
    forceStops(stopsWhere(scattersOnly(4)));
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    EXPECT_EQ(machine().m_Mode, Mode::BonusEntry);
    EXPECT_EQ(machine().m_FreeSpinLeft, 6);
    const auto shown = [&](int id) {
        return std::ranges::any_of(machine().m_EffectLayer->children(), [id](const auto& node) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
            return icon && icon->m_Id == id;
        });
    };
    bool plus = false;
    bool award = false;
    playUntil([&] {
        plus |= shown(2001);
        if (!award && shown(2010)) {
            award = true;
            screenshot("rezidadezar2-retrigger");
        }
        return machine().m_FreeSpinLeft > 6;
    });
    EXPECT_TRUE(plus);
    EXPECT_TRUE(award);
    EXPECT_FALSE(shown(2000));
    EXPECT_EQ(machine().m_FreeSpinLeft, 16);
    EXPECT_EQ(machine().m_BonusEntryCount, 2);
    EXPECT_EQ(featureCount("bonus_retrigger"), 1);
    playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
    expectBooksAgree();
    EXPECT_GE(std::ranges::count(traces, std::string("free_spins"), &slot::SpinTrace::mode), 17);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_FALSE(machine().m_IsAuto);
}

// The first stage of the way in, and of the way out, counts the frame in which the spin's result is over as
// its first: the reels' rest when nothing won on lines, the credit otherwise. So the scatters light up 99
// frames on, and the bonus's total shows 49 + 49 frames after its last spin.
TEST_F(RezidaDezar2, TheBonusStagesCountTheFrameTheResultEndsInAsTheirFirst) {
    for (const bool lineWin : {false, true}) {
        SCOPED_TRACE(lineWin);
        finished.clear();
        playIntoABonusOfOneSpin(stopsWhere([lineWin](const slot::Window& window) {
            return window.count(Scatter) == 3 && winsOf(window).empty() != lineWin;
        }));
        machine().m_FreeSpinWin = 1000;
        playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
        ASSERT_FALSE(finished.empty());
        const slot::SpinTimeline& won = finished[0].at;
        EXPECT_EQ(won.credited.has_value(), lineWin);
        const int over = won.credited.value_or(won.reels.back().value_or(0));
        EXPECT_THAT(soundFrames(won, "snd_change_scatter.mp3"), testing::ElementsAre(over + 99));
        ASSERT_EQ(finished.size(), 2u);
        const slot::SpinTimeline& last = finished.back().at;
        EXPECT_THAT(soundFrames(last, "BGM_bonus_result.mp3"),
                    testing::ElementsAre(last.reels.back().value_or(0) + 49 + 49));
        machine().m_FreeSpinWin = 0;
    }
}

// On the way out auto-play is off at once; the closing comes 49 frames after the first stage's 49, the
// total's picture in the same frame when the bonus won something, and the base game 199 frames after them.
TEST_F(RezidaDezar2, TheBonusIsLeftToItsFrames) {
    const auto bonusOut = [&] {
        return std::ranges::any_of(machine().m_EffectLayer->children(), [](const auto& node) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
            return icon && icon->m_Id == 3000;
        });
    };
    for (const bool won : {false, true}) {
        playIntoABonusOfOneSpin(stopsWhere(
            [](const slot::Window& window) { return window.count(Scatter) == 3 && winsOf(window).empty(); }));
        ASSERT_LT(framesUntil([&] { return machine().m_Mode == Mode::BonusEnding; }), kFramesAtMost) << won;
        machine().m_FreeSpinWin = won ? 1000 : 0;
        EXPECT_FALSE(machine().m_IsAuto);
        if (won) {
            EXPECT_EQ(framesUntil(bonusOut), 49 + 49);
        }
        EXPECT_EQ(framesUntil([&] { return machine().m_Mode == Mode::Normal; }), won ? 199 : 49 + 49 + 199)
            << won;
        machine().m_FreeSpinWin = 0;
        playOut();
    }
}

// The last bonus spin switches auto-play off as its result shows, also while its win still counts.
TEST_F(RezidaDezar2, TheLastBonusSpinSwitchesAutoPlayOffAsItsResultShows) {
    forceStops(stopsWhere(
        [](const slot::Window& window) { return window.count(Scatter) == 3 && winsOf(window).empty(); }));
    forceStops(stopsWhere(plainWin));
    startSpin();
    playUntil([&] { return machine().m_Mode == Mode::Bonus && machine().m_StepsLeft > 0; });
    machine().m_FreeSpinLeft = 0;
    machine().m_RespinDraw = kRespinChance;  // no marker
    EXPECT_TRUE(machine().m_IsAuto);
    playUntil([&] { return traces.size() == 2; });
    EXPECT_TRUE(machine().m_CountUp.running());
    EXPECT_FALSE(machine().m_IsAuto);
    playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
    expectBooksAgree();
}

// The spins left read "FREE SPIN" for one and "FREE SPINS" otherwise; a count of one digit stands 20 points
// right of where one of two is centred.
TEST_F(RezidaDezar2, TheSpinsLeftTakeTheirCaptionAndAOneDigitCountStandsFurtherRight) {
    machine().m_Mode = Mode::Bonus;
    CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
    const auto shown = [&](int count) {
        machine().displayBonusSpinLeft(count);
        return std::pair{CWinPlate::digitsOf(*panel.m_Number).center().x, panel.m_Caption->texture()->path()};
    };
    const float twoDigits = shown(10).first;
    const std::tuple<int, float, const char*> cases[]{
        {1, 20, "/text_freespin.png"},  {7, 20, "/text_freespin2.png"}, {0, 20, "/text_freespin2.png"},
        {16, 0, "/text_freespin2.png"}, {20, 0, "/text_freespin2.png"},
    };
    for (const auto& [count, right, caption] : cases) {
        const auto [x, path] = shown(count);
        EXPECT_FLOAT_EQ(x, twoDigits + right) << count;
        EXPECT_THAT(path, testing::EndsWith(caption)) << count;
        EXPECT_EQ(panel.m_FreeSpinCount, count);
    }
    machine().m_Mode = Mode::Normal;
}

// Each award has its own banner; a retrigger's stands 40 points left of a first entry's.
TEST_F(RezidaDezar2, EachAwardShowsItsOwnBannerFurtherLeftOnARetrigger) {
    const auto banner = [&](void (CRezidaDezar2::*show)(), int entries) {
        machine().m_EffectLayer->removeAllChildren();
        machine().m_BonusEntryCount = entries;
        (machine().*show)();
        const auto& shown = machine().m_EffectLayer->children();
        EXPECT_EQ(shown.size(), 1u);
        const auto* icon = shown.empty() ? nullptr : dynamic_cast<const CSlotIcon*>(shown.front().get());
        return icon ? std::pair{icon->m_Id, icon->position().x} : std::pair{0, 0.0f};
    };
    const auto [seven, first] = banner(&CRezidaDezar2::showBonusSpin7, 1);
    const auto [ten, again] = banner(&CRezidaDezar2::showBonusSpin10, 2);
    const auto [twenty, third] = banner(&CRezidaDezar2::showBonusSpin20, 3);
    EXPECT_EQ(seven, 2007);
    EXPECT_EQ(ten, 2010);
    EXPECT_EQ(twenty, 2020);
    EXPECT_FLOAT_EQ(again, first - 40);
    EXPECT_FLOAT_EQ(third, first - 40);
}

// From a bonus's third entry on, and in every respin, no scatter can land.
TEST_F(RezidaDezar2, TheStripsLoseTheirScattersInRespinsAndAfterTheSecondRetrigger) {
    const auto scatters = [&] {
        machine().UpdateReelArray();
        int count = 0;
        for (int reel = 0; reel < kReels; ++reel)
            count += std::ranges::count(machine().m_ReelArray[reel], Scatter);
        return count;
    };
    EXPECT_GT(scatters(), 0);
    machine().m_Mode = Mode::Bonus;
    machine().m_BonusEntryCount = 2;
    EXPECT_GT(scatters(), 0);
    machine().m_BonusEntryCount = 3;
    EXPECT_EQ(scatters(), 0);
    machine().m_Mode = Mode::Normal;
    machine().m_BonusEntryCount = 0;
    machine().m_IsSpecialMode = true;
    EXPECT_EQ(scatters(), 0);
    machine().m_IsSpecialMode = false;
}

// A respin won in bonus spins uses none of them, adds to their total and returns to them.
TEST_F(RezidaDezar2, ARespinWonInBonusSpinsReturnsToThem) {
    const slot::Stops win = stopsWhere(plainWin);
    forceStops(stopsWhere(
        [](const slot::Window& window) { return window.count(Scatter) == 3 && winsOf(window).empty(); }));
    forceStops(win);
    startSpin();
    playUntil([&] { return machine().m_Mode == Mode::Bonus && machine().m_StepsLeft > 0; });
    machine().m_RespinDraw = 0;
    machine().m_RespinRow = GetIdx(winsOf(windowAt(kNormalStrips, win)).begin()->line);
    playUntil([&] { return traces.size() == 3; });
    EXPECT_EQ(featureCount("respin"), 1);
    EXPECT_EQ(traces[2].window[kCentreReel][0] / kWildBase, 1);
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; });
    EXPECT_EQ(machine().m_Mode, Mode::Bonus);
    EXPECT_TRUE(machine().m_FreeSpinMode);
    EXPECT_EQ(machine().m_FreeSpinLeft, 6);
    EXPECT_EQ(machine().m_FreeSpinWin, traces[1].lineWin + traces[2].lineWin);
    wait(CRezidaDezar2::kMusicAfterRespin);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/BGM_bonus_reel.mp3"));
    playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
    expectBooksAgree();
    EXPECT_EQ(account().bet, machine().TotalBet());
}

// The auto-play switch comes back after the bonus as it stood when the bonus was won: a tap on it while the
// scatters show does not outlast the bonus.
TEST_F(RezidaDezar2, AutoPlayComesBackAsItStoodWhenTheBonusWasWon) {
    forceStops(stopsWhere(
        [](const slot::Window& window) { return window.count(Scatter) == 3 && winsOf(window).empty(); }));
    startSpin();
    playUntil([&] { return machine().m_Mode == Mode::BonusEntry && !traces.empty(); });
    step();
    ASSERT_FALSE(machine().m_IsAuto);
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([&] { return machine().m_Mode == Mode::Bonus; });
    machine().m_FreeSpinLeft = 0;
    playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
    EXPECT_FALSE(machine().m_IsAuto);
    expectBooksAgree();
}

TEST_F(RezidaDezar2, ThePayTableShowsTheJackpotAndTheBonusAwards) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_THAT(pages[0], testing::Contains("5 - Jackpot"));
    EXPECT_THAT(pages[0], testing::Contains("5 - 40K"));  // with a wild among them
    EXPECT_THAT(pages[0], testing::Contains("4 - 10 Free Spins"));
    EXPECT_THAT(pages[2], testing::Contains(testing::StartsWith("5 - ")));
}

// Under auto-play the wait after a spin runs while its big win's popup stands: one left open for long is
// followed by the next spin at once.
class RezidaDezar2BigWins : public WinsRespins<test::Machine<CRezidaDezar2, test::everyWinIsBig<title>>> {};

// Twelve total bets once the sixth reel has doubled them at least, enough for the popup.
bool bigPlainWin(const slot::Window& window) {
    return plainWin(window) && winsOf(window).pay() * 2 >= 12 * 40;
}

TEST_F(RezidaDezar2BigWins, AutoPlaySpinsAgainAsALongPopupCloses) {
    forceStops(stopsWhere(bigPlainWin));
    startSpin();
    machine().m_RespinDraw = kRespinChance;  // no marker
    machine().m_IsAuto = true;
    EXPECT_LE(framesToSpinAfterALongPopup(), 5u);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

// The count's end puts the win in the balance; the big win's popup follows a second later, on the 60th frame,
// also while another popup stands over that second (it is then the next in the queue).
TEST_F(RezidaDezar2BigWins, ABigWinIsCreditedAsItsCountEndsASecondBeforeItsPopup) {
    for (const bool beneathAPopup : {false, true}) {
        playToTheCountsEnd(stopsWhere(bigPlainWin));
        const auto isBigWinOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
        EXPECT_FALSE(isBigWinOpen());
        EXPECT_TRUE(showsAmount(machine().m_LastWin));
        EXPECT_EQ(framesUntil(isBigWinOpen, beneathAPopup), 60) << beneathAPopup;
        playOut();
        expectBooksAgree();
    }
}

// Under the big win's popup the result's symbols on the effect layer stand still, as the reels' do.
TEST_F(RezidaDezar2BigWins, TheResultStandsStillUnderTheBigWinsPopup) {
    forceStops(stopsWhere(bigPlainWin));
    startSpin();
    machine().m_RespinDraw = kRespinChance;  // no marker
    const auto moving = [this] {
        int count = 0;
        for (const auto& child : machine().m_EffectLayer->children())
            count += dynamic_cast<const CSlotIcon*>(child.get()) && child->runningActionCount() > 0;
        return count;
    };
    framesUntil([&] { return !traces.empty(); });
    EXPECT_GT(moving(), 0);
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 20));
    EXPECT_EQ(moving(), 0);
    playOut();
    expectBooksAgree();
}

// The respin's first stage counts its 100 frames from the won spin's count, the second before its big win's
// popup among them: the banner follows 39 frames after the popup closes, and 59 more for the second stage.
TEST_F(RezidaDezar2BigWins, ARespinsStagesCountOnFromBeforeTheBigWinsPopup) {
    startRespinWinner(stopsWhere(bigPlainWin));
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 20));
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    EXPECT_EQ(framesUntil([&] { return machine().m_RespinBanner != nullptr; }), 39 + 59);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("respin"), 1);
}

// A respin won in the last bonus spin ends the bonus as its result shows: its music plays on beneath the big
// win's popup, rather than the bonus spins' coming back, until the bonus's total plays its own.
TEST_F(RezidaDezar2BigWins, TheRespinsMusicPlaysOnWhenItEndsTheBonus) {
    const slot::Stops win = stopsWhere(bigPlainWin);
    forceStops(stopsWhere(
        [](const slot::Window& window) { return window.count(Scatter) == 3 && winsOf(window).empty(); }));
    forceStops(win);
    forceStops(win);
    startSpin();
    playUntil([&] { return machine().m_Mode == Mode::Bonus && machine().m_StepsLeft > 0; });
    machine().m_FreeSpinLeft = 0;
    machine().m_RespinDraw = 0;
    machine().m_RespinRow = GetIdx(winsOf(windowAt(kNormalStrips, win)).begin()->line);
    playUntil([&] { return traces.size() == 3; });
    ASSERT_GT(traces[2].lineWin, 0);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/BGM_respin_reel.mp3"));
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 20));
    wait(CRezidaDezar2::kMusicAfterRespin);
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/BGM_respin_reel.mp3"));
    playUntil([&] { return machine().m_Mode == Mode::Normal && machine().IsAtRest(); });
    EXPECT_THAT(core::sound().GetBGMPath(), testing::EndsWith("/BGM_reel_spin.mp3"));
    expectBooksAgree();
}

// A popup that comes and goes in the second between the count and the big win's popup holds the respin's
// first stage as well: the banner comes as much later.
TEST_F(RezidaDezar2BigWins, APopupBeforeTheBigWinsHoldsTheRespinsFirstStageToo) {
    std::vector<int> toBanner;
    for (const bool held : {false, true}) {
        startRespinWinner(stopsWhere(bigPlainWin));
        const Money coins = user().m_Coin;
        framesUntil([&] { return user().m_Coin != coins; });
        for (int frame = 0; frame < 10; ++frame) step();
        if (held) underAPopup(0.5f, [] {});
        playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
        playUntil([] { return !ui::popupManager().IsExistPopup(); });
        toBanner.push_back(framesUntil([&] { return machine().m_RespinBanner != nullptr; }));
        playOut();
    }
    EXPECT_EQ(toBanner[1], toBanner[0] + 30);
    expectBooksAgree();
}

}  // namespace
}  // namespace rezidadezar2
