#include <gmock/gmock.h>

#include <set>

#include "core/jackpot_party.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/color_layer.h"
#include "engine/files.h"
#include "hud/game_top.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "titles/ridazavor/machine.h"
#include "ui/popup_manager.h"

namespace ridazavor {
namespace {

constexpr int W1 = WildTop, W2 = WildMiddle, W3 = WildBottom;

// On the normal strips.
constexpr slot::Stops kFullStack{29, 22, 32, 22, 33};  // 57 line bets, with a whole stack on reel 3
constexpr slot::Stops kPartStack{47, 41, 33, 1, 29};   // 52 line bets; reel 1 shows a stack's lower pieces
constexpr slot::Stops kThreeMoons{8, 39, 39, 28, 8};   // no line pays
constexpr slot::Stops kMoonsOnFirstReels{22, 8, 26, 26, 36};
constexpr slot::Stops kThreeScatters{44, 45, 18, 21, 41};
constexpr slot::Stops kBigWin{29, 18, 32, 41, 43};  // 412 line bets
constexpr slot::Stops kLoss{49, 15, 41, 3, 10};
// Line 20 runs five jackpot symbols, and no other line pays.
constexpr slot::Stops kJackpotAlone{0, 2, 2, 2, 0};
constexpr slot::Stops kFourJackpots{0, 2, 2, 2, 5};
// On the unicorn bonus's strips: the high symbol all along the middle row, so that the wild multiplies it.
constexpr slot::Stops kHighMiddleRow{5, 27, 18, 9, 10};

TEST(RidazAvorRules, ALinePaysTheBetterReadingByItsPayTimesItsMultiplier) {
    const std::tuple<slot::PayLine, Money, int> cases[]{
        {{W3, W2, W1, Middle2, Middle2}, 70, 1},
        {{W1, W2, W3, Low4, Middle3}, 12, 1},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1},
        {{W2, Jackpot, Jackpot, Jackpot, Jackpot}, 120, 1},
        {{Jackpot, W2, Jackpot, Jackpot, Jackpot}, 120, 1},
        {{Middle1, 202, 302, Middle1, Low2}, 27, 5},
        {{101, 302, 402, Low4, Low2}, 12, 7},         // three wilds times 7 beat four of Low4 times 7
        {{202, Middle1, Middle1, Low2, Low2}, 9, 1},  // the first symbol never multiplies
        {{Moon, Middle1, Middle1, Middle1, Middle1}, 0, 1},
        {{Scatter, W1, W2, W3, W1}, 0, 1},
        {{FixedMoon, High, High, High, High}, 0, 1},
        {{High, W2, FixedMoon, High, High}, 1, 1},
        {{Middle1, Middle1, Low1, Low1, Low1}, 0, 1},
        {{High, High, Low1, Low1, Low1}, 1, 1},
        {{Jackpot, Jackpot, Low1, Low1, Low1}, 1, 1},
        {{W1, W2, Low1, Moon, Low1}, 4, 1},
    };
    for (const auto& [line, pay, multiplier] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, kPricing);
        EXPECT_EQ(std::pair(run.pay, run.multiplier), std::pair(pay, multiplier))
            << testing::PrintToString(line);
    }
}

// Position j of a strip is stored entry (102 - j) mod 50.
TEST(RidazAvorRules, TheStripsAreReadFromTheirStoredOrder) {
    const slot::Window sample = slot::Strips(kSampleStrips).window({}, kRows);
    EXPECT_THAT(sample[0], testing::ElementsAre(High, Middle1, High, 0, 0, 0));
    EXPECT_THAT(sample[2], testing::ElementsAre(W3, W2, W1, 0, 0, 0));
    EXPECT_THAT(sample[4], testing::ElementsAre(High, Middle1, High, 0, 0, 0));
    for (int reel = 0; reel < kReels; ++reel) {
        const auto& strip = kNormalStrips[reel];
        const std::array first{strip[0], strip[1], strip[2], strip[3]};
        const auto& stored = kNormalTable[reel];
        EXPECT_THAT(first, testing::ElementsAre(stored[2], stored[1], stored[0], stored[49]));
    }
    for (const Stored* table : {&kMoonStrips, &kUnicornStrips}) {
        for (const auto& strip : *table) EXPECT_EQ(std::ranges::count(strip, Scatter), 0);
    }
    EXPECT_EQ(kUnicornStrips[4], kMoonStrips[4]);
}

TEST(RidazAvorRules, MoonsPayByTheirCountAndStacksStandWhereTheirPiecesAre) {
    const std::array factors{moonFactor(2), moonFactor(3), moonFactor(4), moonFactor(5), moonFactor(6)};
    EXPECT_THAT(factors, testing::ElementsAre(0, 3, 28, 130, 0));
    const std::pair<std::array<int, kRows>, int> stacks[]{
        {{W3, W2, W1}, 0},     {{W2, W1, Low1}, -1},        {{W1, Low1, Low2}, -2}, {{Low1, W3, W2}, 1},
        {{Low1, Low2, W3}, 2}, {{W2, FixedMoon, Low1}, -1}, {{303, 302, 301}, 0},   {{FixedMoon, W2, W1}, 0},
    };
    for (const auto& [column, offset] : stacks) EXPECT_EQ(slateRowOffset(column), offset) << column[0];
}

TEST(RidazAvorRules, TheCounterCountsAHundredthOfItsTotalEveryTwentyMilliseconds) {
    const auto ticks = [](Money pending) {
        HundredthCountUp count{.pending = pending};
        int ticks = 0;
        for (int now = 0; count.running(); now += 21) ticks += count.tick(now);
        return std::pair(ticks, count.shown);
    };
    EXPECT_EQ(ticks(99), std::pair(1, Money{99}));
    EXPECT_EQ(ticks(10'000), std::pair(100, Money{10'000}));
    HundredthCountUp count{.pending = 10'000, .lastTick = 0};
    EXPECT_FALSE(count.tick(20));
    EXPECT_TRUE(count.tick(21));
}

TEST(RidazAvorRoulette, DrawsTheMoonBonusThreeTimesInTen) {
    int moons = 0;
    for (int roulette = 0; roulette < 1000; ++roulette) moons += CRidazAvorBonusIntro::create()->getResult();
    EXPECT_THAT(moons, testing::AllOf(testing::Gt(250), testing::Lt(350)));
}

class RidazAvor : public test::Machine<CRidazAvor, title> {
protected:
    Money lineBets(Money count) const { return count * machine().m_LineBet; }
    std::size_t slates() const { return machine().m_SlateLayer->children().size(); }

    // Three scatters, and the roulette's choice made for it: 1 the moon bonus, 0 the unicorn bonus.
    void startBonus(int result) {
        forceStops(kThreeScatters);
        startSpin();
        playUntil([&] { return machine().CurrentFeature() == "roulette"; });
        machine().m_RouletteResult = result;
    }

    // Plays a bonus through, with the roulette's choice made for it.
    void playBonus(int result, const std::string& shot, const std::vector<slot::Stops>& bonusSpins = {}) {
        forceStops(kThreeScatters);
        for (const slot::Stops& stops : bonusSpins) forceStops(stops);
        startSpin();
        playUntil([&] { return machine().CurrentFeature() == "roulette"; });
        wait(2.5f);
        screenshot("ridazavor-roulette");
        machine().m_RouletteResult = result;
        // The counter keeps its one caption for every count, down to none left.
        const auto caption = [&] { return machine().m_FreeSpinPanel->m_Caption->texture()->path(); };
        playUntil([&] { return traces.size() == 2; });
        const std::string first = caption();
        wait(1.2f);
        screenshot(shot);
        playUntil([&] { return traces.size() == kBonusSpins; });
        EXPECT_EQ(machine().m_FreeSpinLeft, 1);
        EXPECT_EQ(caption(), first);
        playUntil([&] { return traces.size() == kBonusSpins + 1; });
        EXPECT_EQ(machine().m_FreeSpinLeft, 0);
        EXPECT_THAT(first, testing::EndsWith("/text_freespin2.png"));
        EXPECT_EQ(caption(), first);
        playUntil([&] { return machine().m_Outro != nullptr; });
        const engine::Ref<CRidazAvorBonusOutro> outro = machine().m_Outro;
        wait(2);
        screenshot(shot + "-total");
        // The total is written with its sign before its digits.
        ASSERT_TRUE(machine().m_BonusTotalCounter->isVisible());
        const auto glyphs = machine().m_BonusTotalCounter->children();
        ASSERT_FALSE(glyphs.empty());
        EXPECT_EQ(dynamic_cast<engine::Sprite&>(*glyphs.front()).frame()->name(), "payout_num_11.png");
        // The bonus is last seen on its total: once that has gone the screen is the base game's.
        EXPECT_EQ(machine().ShownFeature(), machine().CurrentFeature());
        const std::string bonus = machine().CurrentFeature();
        playUntil([&] { return machine().ShownFeature() == slot::Room::kBaseGame; });
        EXPECT_EQ(machine().CurrentFeature(), bonus);
        playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
        EXPECT_TRUE(outro->children().empty()) << "the outro empties itself before its notice";
        expectBooksAgree();
    }
};

// The players on their own, over the machine, each with an opening or closing of one second; the machine no
// longer answers their notices.
class RidazAvorPlayers : public RidazAvor {
protected:
    void SetUp() override {
        RidazAvor::SetUp();
        for (const char* notice : kNotices)
            engine::NotificationCenter::instance().removeObserver(&machine().host(), notice);
        for (const char* file :
             {"bonus_openning.ccbi", "moonbonus.ccbi", "unicornbonus.ccbi", "bonus_closing.ccbi"}) {
            ASSERT_TRUE(engine::writeFileAtomically(
                machine().m_Folder + "/bonus/" + file,
                R"({"timelines": [{"name": "Default Timeline", "duration": 1}], "root": {"size": [100, 80]}})"));
        }
        engine::Animation::purgeCache();
    }
    void TearDown() override {
        engine::Animation::purgeCache();
        RidazAvor::TearDown();
    }

    // The frame, counted from now, of each arrival of the notice at its observers within `frames`.
    std::vector<int> noticesWithin(const char* notice, int frames) {
        std::vector<int> arrivals;
        int frame = 0;
        const auto listener = engine::make<engine::Object>();
        engine::NotificationCenter::instance().addObserver(listener.get(), notice,
                                                           [&] { arrivals.push_back(frame + 1); });
        for (; frame < frames; ++frame) step();
        engine::NotificationCenter::instance().removeAllObservers(listener.get());
        return arrivals;
    }

    static constexpr std::array kNotices{
        CRidazAvorBonusIntro::kNotice, "USER_SLOT_RIDAZAVOR_BONUS_MOON_IN_DONE",
        "USER_SLOT_RIDAZAVOR_BONUS_UNICORN_IN_DONE", "USER_SLOT_RIDAZAVOR_BONUS_OUT_DONE"};
};

// Each intro and the outro wait their delay after their timeline, empty themselves and post their notice
// once, which arrives a frame later.
TEST_F(RidazAvorPlayers, EachPostsItsNoticeOnceItsDelayAfterItsTimeline) {
    struct Case {
        engine::Ref<CRidazAvorPlayer> player;
        const char* notice;
        int delay;  // frames
    };
    const Case cases[]{
        {CRidazAvorMoonBonusIntro::create(), "USER_SLOT_RIDAZAVOR_BONUS_MOON_IN_DONE", 18},
        {CRidazAvorUnicornBonusIntro::create(), "USER_SLOT_RIDAZAVOR_BONUS_UNICORN_IN_DONE", 18},
        {CRidazAvorBonusOutro::create(), "USER_SLOT_RIDAZAVOR_BONUS_OUT_DONE", 360},
    };
    for (const auto& [player, notice, delay] : cases) {
        show(player);
        player->play();
        EXPECT_EQ(noticesWithin(notice, 60 + delay + 120), std::vector{60 + delay + 1}) << notice;
        EXPECT_TRUE(player->children().empty()) << notice;
        player->removeFromParent();
    }
}

// The ring's first step comes as its opening ends; each step sets the one repeating callback's interval to
// the slow-down plus 0.15 s, so the steps keep the time of those intervals added up, never a frame early nor
// a frame more behind. The notice arrives 0.5 s and 0.9 s after the stop.
TEST_F(RidazAvorPlayers, TheRouletteStepsAtItsGrowingIntervalsAndPostsItsNoticeAfterTheStop) {
    for (int roulette = 0; roulette < 10; ++roulette) {
        CRidazAvorBonusIntro* intro = show(CRidazAvorBonusIntro::create());
        intro->play();
        std::vector<int> steps;
        double due = 0;  // frames after the first step, by the intervals
        float slowDown = 0;
        for (int frame = 1; !intro->m_IsStopped && frame < 3000; ++frame) {
            step();
            if (intro->m_SlowDown == slowDown) continue;
            if (!steps.empty()) {
                due += double{slowDown + 0.15f} * engine::kFramesPerSecond;
                const int at = frame - steps.front();
                EXPECT_TRUE(at >= due - 0.01 && at < due + 1) << at << " for " << due;
            }
            EXPECT_NEAR(intro->m_SlowDown - slowDown, 0.035, 0.025 + 1e-6);
            steps.push_back(frame);
            slowDown = intro->m_SlowDown;
        }
        ASSERT_TRUE(intro->m_IsStopped);
        EXPECT_EQ(steps.front(), 60);
        EXPECT_GE(steps.size(), 10u);
        EXPECT_EQ(noticesWithin(CRidazAvorBonusIntro::kNotice, 200), std::vector{30 + 54 + 1});
        EXPECT_TRUE(intro->children().empty());
        intro->removeFromParent();
    }
}

TEST_F(RidazAvor, TheSampleReelsShowBeforeTheFirstSpin) {
    screenshot("ridazavor-rest");
    EXPECT_EQ(machine().m_Window, slot::Strips(kSampleStrips).window({}, kRows));
}

// A dimmed middle or low symbol darkens under its veil, and its animation takes the dim colour down to its
// deepest pieces, which keep their full opacity; a bright one shows no veil and is white all through again.
TEST_F(RidazAvor, AnAnimatedSymbolIsDimmedAllThrough) {
    for (const int id : {Middle1, Low4}) {
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(id);
        ASSERT_TRUE(icon);
        const engine::Node* veil = nullptr;
        for (const engine::Ref<engine::Node>& child : icon->children()) {
            if (dynamic_cast<const engine::ColorLayer*>(child.get())) veil = child.get();
        }
        ASSERT_TRUE(veil) << id;
        for (const bool bright : {false, true}) {
            CRidazAvor::ChangeColorTranform(*icon, bright);
            EXPECT_EQ(veil->isVisible(), !bright) << id;
            EXPECT_EQ(veil->color(), (engine::Color{30, 30, 30})) << id;
            const engine::Color wanted = bright ? engine::Color{255, 255, 255} : CRidazAvor::kDimColor;
            int deepest = 0;
            const std::function<void(const engine::Node&, int)> visit = [&](const engine::Node& node,
                                                                            int depth) {
                if (&node == veil) return;
                EXPECT_EQ(node.color(), wanted) << id << " at depth " << depth;
                if (depth > 0) {
                    EXPECT_EQ(node.opacity(), 255) << id << " at depth " << depth;
                }
                deepest = std::max(deepest, depth);
                for (const engine::Ref<engine::Node>& child : node.children()) visit(*child, depth + 1);
            };
            visit(*icon, 0);
            EXPECT_GE(deepest, 2) << "the animation has pieces below its root";
        }
    }
}

// The console shows the bets and the jackpot on the title's digits, which follow every change of bet.
TEST_F(RidazAvor, TheBetsAndTheJackpotShowOnItsOwnDigits) {
    for (const CVMText* text : {machine().m_JackpotText, machine().m_LineBetText, machine().m_TotalBetText})
        EXPECT_FALSE(text->isVisible());
    for (const int multiple : {1, 5}) {
        ASSERT_TRUE(machine().SetLineBet(machine().m_RoomBaseBet * multiple));
        EXPECT_EQ(machine().m_BetDigits->value(), machine().m_LineBet);
        EXPECT_EQ(machine().m_TotalBetDigits->value(), machine().m_LineBet * kLineCount);
        EXPECT_EQ(machine().m_JackpotDigits->value(), machine().m_JackpotWinnable);
        EXPECT_FALSE(machine().m_BetDigits->children().empty());
    }
    screenshot("ridazavor-console");
    // The bet list numbers its bets in the title's digits too, lit for the chosen one.
    machine().ShowBetList(true);
    step();
    EXPECT_GE(findAll<CVMMoneyObject>(machine().m_BetList).size(), std::size_t{slot::kBetChoices});
    screenshot("ridazavor-bets");
    machine().ShowBetList(false);
}

// Won lines are drawn over all else on the cabinet: the line numbers at their ends, the console's digits and
// the effects over the reels.
// The console's amounts, buttons, bet area, bet list and free-spin panel stand at the title's own points; the
// amounts' digits stand on the hidden texts' places.
TEST_F(RidazAvor, TheConsolesControlsStandAtTheirPoints) {
    machine().m_FreeSpinPanel->setVisible(true);
    machine().ShowBetList(true);
    screenshot("ridazavor-console");
    test::expectPlaced(machine(),
                       {{"lineBet", {135, 21}},
                        {"totalBet", {260, 21}},
                        {"jackpot", {slot::kScreen.width / 2 + 10, 55}},
                        {"payTableButton", {slot::kScreen.width / 2, 21}},
                        {"autoButton", {633, 3}},
                        {"spinButton", {760, 3}},
                        {"betTouch", {10, -35}},
                        {"betList", {166, 165}},
                        {"betSpacing", {-3, 0}},
                        {"freeSpinPanel", {753, 45}},
                        {"freeSpinCaption", {143, 35}}},
                       0.5);
    for (const CVMMoneyObject* digits : {machine().m_BetDigits, machine().m_TotalBetDigits})
        EXPECT_NEAR(test::drawnBox(*digits).center().x - digits->parent()->position().x,
                    digits == machine().m_BetDigits ? 135 : 260, 0.5);
    const engine::Node& entry = *machine().m_BetList->Item(1);
    const engine::Vec2 digits =
        test::drawnBox(*entry.children().back()).center() - entry.worldBoundingBox().center();
    EXPECT_NEAR(digits.x, 10, 0.5);
    // The front frame stands a point below the cabinet's back.
    EXPECT_EQ(test::cornerOf(*machine().m_BgFront),
              (test::cornerOf(*machine().m_BgBack) + engine::Vec2{0, -1}));
}

TEST_F(RidazAvor, WonLinesDrawOverTheirNumbersTheDigitsAndTheEffects) {
    const CRidazAvor& m = machine();
    ASSERT_EQ(m.m_WinLineDrawer->parent(), m.m_MachineLayer);
    ASSERT_EQ(m.m_LineNumbers.size(), std::size_t{kLineCount});
    const std::vector<const engine::Node*> beneath{m.m_EffectLayer,         m.m_JackpotDigits,
                                                   m.m_BetDigits,           m.m_TotalBetDigits,
                                                   m.m_LineNumbers.front(), m.m_LineNumbers.back()};
    for (const engine::Node* node : beneath) {
        ASSERT_EQ(node->parent(), m.m_MachineLayer);
        EXPECT_LT(node->zOrder(), m.m_WinLineDrawer->zOrder());
    }
    // The numbers stand beneath the console's digits too.
    for (const engine::Sprite* number : m.m_LineNumbers) EXPECT_LT(number->zOrder(), m.m_BetDigits->zOrder());
}

// Each won line runs through seven points: the window's left edge and reel 1 at the line's row on reel 1,
// reels 2 to 5 at their rows, and past the window's right edge at its row on reel 5. The numbers of the first
// thirteen stand from 45 across on the left, the others' from 883 on the right.
TEST_F(RidazAvor, WonLinesRunThroughTheirRowsInTheMiddleOfEachReel) {
    constexpr std::array<float, 7> kX{84, 165, 325, 485, 645, 805, 877};
    constexpr std::array<float, kRows> kRowY{165, 320, 475};
    const slot::PayLines lines = title().machine.lines;
    for (int line = 0; line < kLineCount; ++line) {
        const slot::LinePath& path = machine().m_WinLineDrawer->path(line);
        for (int point = 0; point < std::ssize(kX); ++point) {
            const int row = lines[line][std::clamp(point - 1, 0, kReels - 1)];
            EXPECT_EQ(path[point], (engine::Vec2{kX[point], kRowY[row]}))
                << "line " << line + 1 << " " << point;
        }
        EXPECT_FLOAT_EQ(machine().m_LineNumbers.at(line)->worldBoundingBox().x, line < 13 ? 45 : 883)
            << "line " << line + 1;
    }
}

// Beyond the window, above and below it, only the middle, low and wild symbols are drawn; inside it, all.
// Reel 1 has a moon just above the window and a middle symbol just below; reel 5 the high symbol below and a
// moon in its top row. Overlays have sprites of their own, reel symbols none.
TEST_F(RidazAvor, MoonsAndTheTopSymbolsShowOnlyInsideTheWindow) {
    machine().m_ReelPos = {39, 0, 0, 0, 34};
    machine().RedisplayReel();
    const auto column = [&](int reel) {
        const auto& cells = machine().m_Window[reel];
        return std::array{cells[0], cells[1], cells[2]};
    };
    ASSERT_EQ(column(0), (std::array<int, kRows>{Middle3, Low4, High}));
    ASSERT_EQ(column(4), (std::array<int, kRows>{Low4, Middle4, Moon}));
    const auto drawn = [&](int id) {
        std::size_t count = 0;
        for (const engine::Node* layer : {machine().m_IconLayer, machine().m_IconLayer2}) {
            for (const auto& child : layer->children()) {
                const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
                count += icon && icon->isVisible() && icon->m_Id == id;
            }
        }
        return count;
    };
    EXPECT_EQ(drawn(Moon), 1);
    EXPECT_EQ(drawn(High), 1);
    EXPECT_EQ(drawn(Middle4), 4) << "below reels 1 and 4, above reel 3 and inside reel 5";

    for (int id = Jackpot; id <= Moon; ++id) EXPECT_FALSE(machine().GetIconObjectByID2(id)) << id;
    for (const int id : {+ScatterEffect, +SlateWild, +FixedMoon, MoonBadge + 3, MultiplierBadge + 4})
        EXPECT_TRUE(machine().GetIconObjectByID2(id)) << id;
}

// The waiting reel's frame stands over the scatters and moons that are greeted inside it.
TEST_F(RidazAvor, TheReelDelayFrameStandsOverTheGreetings) {
    const CRidazAvor& m = machine();
    std::vector<const CSlotIcon*> greetings(m.m_ScatterEffects.begin(), m.m_ScatterEffects.end());
    greetings.insert(greetings.end(), m.m_BonusStartIcons.begin(), m.m_BonusStartIcons.end());
    for (const CSlotIcon* piece : m.m_ReelDelayFrame) {
        for (const CSlotIcon* greeting : greetings) {
            ASSERT_EQ(greeting->parent(), piece->parent());
            EXPECT_GT(piece->zOrder(), greeting->zOrder());
        }
    }
}

// Scatters stand on reels 1, 3 and 5. Reel 1 greets its scatter as it lands, reel 3 only after one before it,
// reel 5 only after two.
TEST_F(RidazAvor, AScatterIsGreetedOnlyAfterEnoughBeforeIt) {
    const auto reels = [](const slot::Window& window) {
        std::vector<int> with;
        for (int reel = 0; reel < kReels; ++reel) {
            if (window.count(Scatter, reel + 1) > window.count(Scatter, reel)) with.push_back(reel);
        }
        return with;
    };
    const std::pair<std::vector<int>, std::vector<int>> cases[]{
        {{0, 2, 4}, {36, 78, 120}}, {{0, 4}, {36}}, {{2, 4}, {}}, {{0, 2}, {36, 78}}};
    for (const auto& [scattered, greeted] : cases) {
        forceWhere([&](const slot::Window& window) { return reels(window) == scattered; }, kRows);
        const std::size_t before = finished.size();
        spin();
        const slot::SpinTrace& played = finished.at(before);
        EXPECT_EQ(soundFrames(played, "snd_symbol_scatter_appear.mp3"), greeted) << scattered.size();
        EXPECT_EQ(soundFrames(played, "snd_stop_reel.mp3"), (std::vector{36, 57, 78, 99, 120}));
        playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
    }
}

TEST_F(RidazAvor, AWinningStackBecomesOneWildOverItsReel) {
    for (const auto& [stops, win] : {std::pair(kFullStack, 57), std::pair(kPartStack, 52)}) {
        forceStops(stops);
        startSpin();
        playUntil([&] { return machine().m_WinCounter->isVisible(); });
        if (win == 57) screenshot("ridazavor-slate-wild");
        EXPECT_GE(slates(), 1);
        playOut();
        expectBooksAgree();
        EXPECT_EQ(traces.back().lineWin, lineBets(win));
    }
    forceStops(kThreeMoons);
    spin();
    EXPECT_EQ(slates(), 0);
}

TEST_F(RidazAvor, ThreeMoonsPayThreeTotalBetsCountedIn) {
    forceStops(kThreeMoons);
    startSpin();
    // Each moon wears first its overlay, then its badge, a quarter larger than its cell.
    playUntil([&] { return !traces.empty(); });
    ASSERT_EQ(machine().m_FixedLayer->children().size(), 3u);
    for (const engine::Ref<engine::Node>& overlay : machine().m_FixedLayer->children())
        EXPECT_FLOAT_EQ(overlay->scale(), 1.25f);
    // So do the moons on the reels beneath, and their greeting as each reel landed.
    for (const slot::Cell cell : machine().m_Window.find(Moon))
        EXPECT_FLOAT_EQ(machine().IconAt(cell)->scale(), 1.25f);
    for (const CSlotIcon* start : machine().m_BonusStartIcons) EXPECT_FLOAT_EQ(start->scale(), 1.25f);
    screenshot("ridazavor-moons");
    playUntil([&] { return featureCount("moon_money") == 1; });
    ASSERT_EQ(machine().m_FixedLayer->children().size(), 3u);
    for (const engine::Ref<engine::Node>& badge : machine().m_FixedLayer->children())
        EXPECT_FLOAT_EQ(badge->scale(), 1.25f);
    wait(0.6f);
    screenshot("ridazavor-moon-money");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().m_WinCounter->value(), 3 * machine().TotalBet());
    EXPECT_EQ(account().won, 3 * machine().TotalBet());
    // For the steering, three moons are a hit as a paying line is.
    EXPECT_TRUE(machine().CheckIfHitReel(kThreeMoons));
    EXPECT_FALSE(machine().CheckIfHitReel(kLoss));
}

// The moons, their overlays, their badges and their greeting stand a quarter larger than their cells, and
// grow about the cell's middle.
TEST_F(RidazAvor, TheLargerMoonsStandOverTheMiddlesOfTheirCells) {
    const auto middle = [](const engine::Node& node) {
        return node.toParent().apply(node.contentSize().center());
    };
    const auto expectCentred = [&](const char* what) {
        const std::vector<slot::Cell> moons = machine().m_Window.find({Moon, FixedMoon});
        ASSERT_EQ(moons.size(), 3u);
        std::vector<engine::Vec2> cells;
        for (const slot::Cell cell : moons) cells.push_back(machine().m_Layout.cellInWindow(cell));
        for (const slot::Cell cell : moons)
            EXPECT_EQ(middle(*machine().IconAt(cell)), machine().m_Layout.cellInWindow(cell)) << what;
        for (const engine::Ref<engine::Node>& overlay : machine().m_FixedLayer->children())
            EXPECT_THAT(cells, testing::Contains(middle(*overlay))) << what;
        for (const CSlotIcon* start : machine().m_BonusStartIcons) {
            if (!start->isVisible()) continue;
            EXPECT_THAT(cells, testing::Contains(middle(*start))) << what;
        }
    };
    forceStops(kThreeMoons);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    expectCentred("overlays");
    playUntil([&] { return featureCount("moon_money") == 1; });
    ASSERT_EQ(machine().m_FixedLayer->children().size(), 3u);
    expectCentred("badges");
    playOut();
}

// A landing reel greets its moons from the bottom row up, as far as a fixed moon: that was greeted when the
// bonus placed it.
TEST_F(RidazAvor, AFixedMoonEndsItsReelsGreeting) {
    const std::tuple<std::array<int, kRows>, std::array<int, kRows>, bool> cases[]{
        {{Low1, Moon, Low2}, {}, true},
        {{Low1, Moon, Low2}, {FixedMoon, 0, 0}, false},
        {{Moon, Low1, Low2}, {0, 0, FixedMoon}, true},
        {{Moon, Low1, Low2}, {WildBottom, 0, 0}, false},
    };
    for (const auto& [column, fixed, greeted] : cases) {
        CSlotIcon* start = machine().m_BonusStartIcons[1];
        start->setVisible(false);
        for (int row = 0; row < kRows; ++row) machine().m_Window[1][row] = column[row];
        machine().m_FixedCells[1] = fixed;
        machine().playBonusEffect(1);
        EXPECT_EQ(start->isVisible(), greeted) << column[0] << " " << fixed[0];
    }
}

// The reels turn a whole strip longer, so that they rest where they would have.
TEST_F(RidazAvor, MoonsOnTheFirstReelsHoldTheOthersInAFrame) {
    forceStops(kMoonsOnFirstReels);
    startSpin();
    playUntil([&] { return machine().m_ReelDelayFrame[0]->isVisible(); });
    screenshot("ridazavor-reel-wait");
    playOut();
    EXPECT_EQ(featureCount("reel_wait"), 2);
    EXPECT_EQ(traces.back().window, slot::Strips(kNormalStrips).window(kMoonsOnFirstReels, kRows));
    EXPECT_EQ(account().won, 28 * machine().TotalBet());
}

// Each wait holds the reels still turning for 50 more steps, 150 frames: reel 4 lands 150 frames late, reel 5
// 300. The frame goes round reel 4 as reel 3 lands and slides on to reel 5 in 0.1 s as reel 4 lands.
TEST_F(RidazAvor, EachWaitForMoonsHoldsTheNextReel150Frames) {
    forceStops(kMoonsOnFirstReels);
    startSpin();
    const CSlotIcon& left = *machine().m_ReelDelayFrame[1];
    const auto leftEdgeOf = [&](int reel) {
        return machine().m_Layout.reelBox(reel).x - machine().m_Layout.window.x -
               left.contentSize().width / 2;
    };
    playUntil([&] { return left.isVisible(); });
    EXPECT_FLOAT_EQ(left.position().x, leftEdgeOf(3));
    playUntil([&] { return machine().m_MovingReelCount == 1; });
    step(6);
    EXPECT_FLOAT_EQ(left.position().x, leftEdgeOf(4));
    playOut();
    const slot::SpinTrace& played = finished.at(0);
    EXPECT_EQ(soundFrames(played, "snd_stop_reel.mp3"), (std::vector{36, 57, 78, 249, 420}));
    EXPECT_EQ(soundFrames(played, "snd_reel_fast.mp3"), (std::vector{78, 249}));
    EXPECT_EQ(soundFrames(played, "m_Sound_LazyReelSpinStop.mp3"), std::vector{420});
}

// Five jackpot symbols pay nothing on their line, so a jackpot may come with no other win at all.
TEST_F(RidazAvor, AJackpotIsPaidEvenWithoutAnyOtherWin) {
    forceStops(kJackpotAlone);
    startSpin();
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.back().lineWin, 0);
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(account().won, jackpot);
}

// A jackpot's payout credits the balance after half a second, which frees the machine, and opens the
// jackpot's popup after a second.
TEST_F(RidazAvor, TheJackpotShowsHalfASecondAfterTheCredit) {
    forceStops(kJackpotAlone);
    startSpin();
    framesUntil([&] { return machine().IsLocked(); });
    framesUntil([&] { return !machine().IsLocked(); });
    EXPECT_FALSE(machine().CheckPopupList());
    EXPECT_EQ(framesUntil([&] { return machine().CheckPopupList(); }), 30);
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

// Unsteered, each reel rests 12 + 7 x reel positions past its stop and its random offset, a wait for moons
// included; with the hit ratio raised by the hit modulus, every loss is drawn afresh until a hit, and the
// reels rest at the last outcome drawn.
TEST_F(RidazAvor, TheReelsRestWhereTheSteeringLastLooked) {
    machine().m_ServerRates.jackpotRetryCount = 0;
    for (const int hitRatio : {slot::kNeutralRatio, slot::kNeutralRatio + kModuli.hitUp}) {
        for (int spin = 0; spin < 6; ++spin) {
            const slot::Stops from = machine().m_ReelPos;
            startSpin();
            playUntil([&] { return machine().FixesInNextFrame(); });
            machine().m_SlotProfitRatio1 = hitRatio;
            machine().m_SlotProfitRatio2 = slot::kNeutralRatio;
            const slot::Stops offsets = machine().m_ReelOffset;
            playUntil([&] { return machine().m_StepsLeft == 0; });
            ASSERT_EQ(machine().m_Mode, NormalMode);
            if (hitRatio == slot::kNeutralRatio) {
                for (int reel = 0; reel < kReels; ++reel) {
                    EXPECT_EQ(machine().m_ReelPos[reel],
                              slot::wrap(from[reel] + offsets[reel] + 12 + 7 * reel, kStripLength))
                        << spin << " " << reel;
                }
            } else {
                EXPECT_TRUE(machine().CheckIfHitReel(machine().m_ReelPos)) << spin;
            }
            EXPECT_EQ(machine().m_ReelPos, machine().m_Targets) << spin;
            playOut();
        }
    }
    EXPECT_GT(featureCount("reel_wait"), 0);
}

// With one jackpot in three kept, two thirds of them are drawn away, unrounded: a draw of 66 in 100 too.
TEST_F(RidazAvor, TheJackpotsThinningDropsTwoThirdsUnrounded) {
    machine().CopyReelArray(stripsFor(NormalMode));  // as a spin has them
    ASSERT_TRUE(machine().CheckIfJackPot(kJackpotAlone));
    machine().m_JackpotDivisor = 3;
    std::int64_t seed = 0;
    for (core::Random probe{seed}; core::Random::reduce(slot::fineDraw(probe), 100) != 66;
         probe.seed(++seed)) {
    }
    core::random().seed(seed);
    slot::Stops targets = kJackpotAlone;
    machine().ControlJackpotRetry(targets);
    EXPECT_NE(targets, kJackpotAlone);
}

// The hit and free-spin ratios that steer the normal game steer nothing in the bonus games, while a jackpot
// is still steered there: a negative retry count of -100 draws every one away.
TEST_F(RidazAvor, InTheBonusGamesOnlyTheJackpotIsSteered) {
    const auto steersHits = [&] {
        machine().m_SlotProfitRatio1 = slot::kNeutralRatio + kModuli.hitUp;
        machine().m_SlotProfitRatio2 = slot::kNeutralRatio + kModuli.freeSpinUp;
        EXPECT_FALSE(machine().CheckIfHitReel(kLoss));
        slot::Stops targets = kLoss;
        machine().ControlWinningRate(targets);
        return targets != kLoss;
    };
    machine().CopyReelArray(stripsFor(NormalMode));
    EXPECT_TRUE(steersHits());
    startBonus(1);
    playUntil([&] { return machine().m_Mode == MoonBonus; });
    machine().m_ServerRates.jackpotRetryCount = -100;
    for (const Mode mode : {MoonBonus, UnicornBonus}) {
        machine().CopyReelArray(stripsFor(mode));  // as the bonus spins have them
        EXPECT_FALSE(steersHits()) << mode;
        ASSERT_TRUE(machine().CheckIfJackPot(kJackpotAlone)) << mode;
        slot::Stops targets = kJackpotAlone;
        EXPECT_FALSE(machine().ControlJackpotRetry(targets)) << mode;
        EXPECT_NE(targets, kJackpotAlone) << mode;
    }
}

// A party machine draws two of its three jackpots away, with no retry or thinning of its own.
TEST_F(RidazAvor, APartyMachineKeepsOneJackpotInThree) {
    machine().CopyReelArray(stripsFor(NormalMode));
    machine().m_IsPartyMachine = true;
    machine().m_ServerRates.partyJackpotRetryCount = 0;
    int kept = 0;
    for (int spin = 0; spin < 900; ++spin) {
        slot::Stops targets = kJackpotAlone;
        kept += machine().ControlJackpotRetry(targets);
    }
    EXPECT_NEAR(kept, 300, 45);
}

TEST_F(RidazAvor, InAPartyFourJackpotSymbolsWinTheJackpotBesideTheirPay) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    forceStops(kFourJackpots);
    startSpin();
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(account().won, jackpot + traces.back().lineWin);
}

using RidazAvorBigWins = test::Machine<CRidazAvor, test::everyWinIsBig<title>>;

// A jackpot is shown by its own popup: its spin is no big win, however much its lines pay beside it, from the
// finish to the popup's close.
TEST_F(RidazAvorBigWins, AJackpotSpinSetsNoBigWinFlag) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    forceStops(kFourJackpots);
    startSpin();
    playUntil([&] { return machine().m_IsJackpotWin && machine().m_SpinState == slot::SpinState::Idle; });
    ASSERT_GT(machine().m_TotalWin, 0);
    ASSERT_TRUE(machine().CheckBigHitMission(machine().m_TotalWin));
    EXPECT_FALSE(machine().m_IsBigHitMission);
    playUntil([&] { return machine().CheckPopupList(); });
    EXPECT_TRUE(machine().m_IsJackpotWin);
    EXPECT_FALSE(machine().m_IsBigHitMission);
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
    expectBooksAgree();
}

// The win is the player's from the moment it is scored, whatever happens before the balance shows it.
TEST_F(RidazAvor, LeavingBeforeTheBigWinIsCreditedStillPaysIt) {
    forceStops(kBigWin);
    startSpin();
    playUntil([&] { return featureCount("big_win") == 1; });
    screenshot("ridazavor-big-win");
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, lineBets(412));
}

// A big win: the finish half a second after the stop, the payout 0.2 s later, its popup a second after that,
// and the balance four seconds after the payout, with the popup still up.
TEST_F(RidazAvor, ABigWinIsCreditedFourSecondsAfterItsPayoutUnderItsPopup) {
    forceStops(kBigWin);
    startSpin();
    expectBigWinCreditedUnderItsPopup(30 + 12 + 60, 180, 60);
    expectBooksAgree();
}

// Each step of the ring clicks once; the stop also sounds its result and shows the figure and the banner of
// the game drawn over the lamp that stays lit, the other game's staying hidden.
TEST_F(RidazAvorPlayers, TheRouletteClicksEachStepAndShowsTheGameDrawnAsItStops) {
    std::set<int> results;
    for (int roulette = 0; roulette < 50 && results.size() < 2; ++roulette) {
        CRidazAvorBonusIntro* intro = show(CRidazAvorBonusIntro::create());
        const bool moon = intro->getResult() == 1;
        results.insert(intro->getResult());
        std::vector<std::string> heard;
        core::sound().ListenToEffects(
            this, [&](std::string_view path) { heard.emplace_back(path.substr(path.rfind('/') + 1)); });
        intro->play();
        int steps = 0;
        for (float slowDown = 0; !intro->m_IsStopped && steps < 1000;) {
            step();
            if (intro->m_SlowDown == slowDown) continue;
            slowDown = intro->m_SlowDown;
            ++steps;
            ASSERT_EQ(std::ranges::count(heard, "snd_roulette_select.mp3"), steps);
        }
        ASSERT_TRUE(intro->m_IsStopped);
        EXPECT_EQ(heard.back(), "snd_roulette_result.mp3");
        EXPECT_EQ(std::ranges::count(heard, "snd_roulette_result.mp3"), 1);
        EXPECT_EQ(intro->m_MoonIcon->isVisible(), moon);
        EXPECT_EQ(intro->m_MoonBanner->isVisible(), moon);
        EXPECT_EQ(intro->m_UnicornIcon->isVisible(), !moon);
        EXPECT_EQ(intro->m_UnicornBanner->isVisible(), !moon);
        wait(1);
        EXPECT_TRUE(intro->m_Lamps[intro->m_StepIndex]->isVisible());
        EXPECT_EQ(std::ranges::count(heard, "snd_roulette_select.mp3"), steps);
        core::sound().StopListening(this);
        noticesWithin(CRidazAvorBonusIntro::kNotice, 60);
        intro->removeFromParent();
    }
    EXPECT_EQ(results.size(), 2u);
}

// Three scatters that also pay a line: the finish half a second after the stop, then 50 frames counted from
// when the finish lies half a second back, whatever the payout does meanwhile.
TEST_F(RidazAvor, TheRouletteComesFiftyFramesAfterTheFinish) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    ASSERT_GT(traces[0].lineWin, 0);
    EXPECT_NEAR(framesUntil([&] { return machine().CurrentFeature() == "roulette"; }), 30 + 30 + 51, 2);
}

// The bonus is decided when the roulette appears; the ring only shows it, after a lap at least.
TEST_F(RidazAvor, TheRouletteStopsOnALampOfTheGameAlreadyChosen) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_Roulette && machine().m_Roulette->m_IsStopped; });
    const CRidazAvorBonusIntro& roulette = *machine().m_Roulette;
    EXPECT_EQ(roulette.getResult(), machine().m_RouletteResult);
    EXPECT_GE(roulette.m_LapCount, 1);
    EXPECT_GT(roulette.m_SlowDown, 0.5f);
    EXPECT_EQ(std::ranges::count_if(roulette.m_Lamps, [](const auto* lamp) { return lamp->isVisible(); }), 1);
    EXPECT_TRUE(roulette.m_Lamps[roulette.m_StepIndex]->isVisible());
    EXPECT_EQ(kMoonLamps[roulette.m_StepIndex], roulette.getResult() == 1);
    const int bonus = roulette.getResult() == 1 ? MoonBonus : UnicornBonus;
    wait(0.5f);
    screenshot("ridazavor-roulette-stopped");
    playUntil([&] { return machine().m_Mode == bonus; });
    playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
    expectBooksAgree();
}

// However slow the ring has become, it goes once round, to lamp 0, before a lamp of the drawn kind stops it.
TEST_F(RidazAvor, TheRouletteGoesOnceRoundBeforeItStops) {
    for (int roulette = 0; roulette < 20; ++roulette) {
        CRidazAvorBonusIntro* intro = show(CRidazAvorBonusIntro::create());
        intro->play();
        intro->m_SlowDown = 1;
        const auto lit = [&] {
            return std::ranges::count_if(intro->m_Lamps, [](auto* lamp) { return lamp->isVisible(); });
        };
        for (int step = 1; step < CRidazAvorBonusIntro::kLamps; ++step) {
            intro->startBonusReel();
            ASSERT_FALSE(intro->m_IsStopped) << "step " << step;
            EXPECT_EQ(intro->m_StepIndex, step);
            EXPECT_EQ(lit(), 1);
        }
        for (int step = 0; step < CRidazAvorBonusIntro::kLamps && !intro->m_IsStopped; ++step)
            intro->startBonusReel();
        ASSERT_TRUE(intro->m_IsStopped);
        EXPECT_EQ(intro->m_LapCount, 1);
        EXPECT_EQ(kMoonLamps[intro->m_StepIndex], intro->getResult() == 1);
        EXPECT_EQ(lit(), 1);
        EXPECT_TRUE(intro->m_Lamps[intro->m_StepIndex]->isVisible());
        intro->removeFromParent();
    }
}

// The roulette and the players read their files at twice the resolution: one that does not fix its own scale
// has its parts' places doubled. Each stands its animation by its lower left corner, whatever the file's own
// anchor.
TEST_F(RidazAvor, TheRouletteAndThePlayersReadTheirFilesAtTwiceTheResolutionByTheirCorners) {
    const auto played = [&](const char* file, engine::Ref<engine::Sprite> player, auto play) {
        ASSERT_TRUE(
            engine::writeFileAtomically(machine().m_Folder + "/bonus/" + file,
                                        R"({"timelines": [{"name": "Default Timeline", "duration": 1}],
                                                    "root": {"anchor": [0.5, 0.5], "size": [100, 80],
                                                             "children": [{"tag": 5, "position": [10, 20]}]}})"));
        engine::Animation::purgeCache();
        show(player);
        play();
        const auto children = player->children();
        const auto root = std::ranges::find_if(children, [](const auto& child) {
            return dynamic_cast<const engine::Animation*>(child.get()) != nullptr;
        });
        ASSERT_NE(root, children.end()) << file;
        const engine::Node* part = (*root)->childByTag(5);
        ASSERT_NE(part, nullptr) << file;
        EXPECT_EQ(part->position(), (engine::Vec2{20, 40})) << file;
        EXPECT_EQ((*root)->anchorPoint(), engine::kAnchorBottomLeft) << file;
        EXPECT_EQ((*root)->position(), engine::Vec2{}) << file;
        player->removeFromParent();
    };
    const auto roulette = CRidazAvorBonusIntro::create();
    played("bonus_openning.ccbi", roulette, [&] { roulette->play(); });
    const auto moon = CRidazAvorMoonBonusIntro::create();
    played("moonbonus.ccbi", moon, [&] { moon->play(); });
    const auto unicorn = CRidazAvorUnicornBonusIntro::create();
    played("unicornbonus.ccbi", unicorn, [&] { unicorn->play(); });
    const auto outro = CRidazAvorBonusOutro::create();
    played("bonus_closing.ccbi", outro, [&] { outro->play(); });
    engine::Animation::purgeCache();
}

// The roulette runs by its own clock: a popup holds neither its steps nor its exit.
TEST_F(RidazAvor, APopupDoesNotHoldTheRoulette) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_Roulette != nullptr; });
    playUnderAPopup([&] {
        EXPECT_LT(framesUntil([&] { return machine().m_Roulette->m_IsStopped; }), kFramesAtMost);
        // Half a second to its end, 0.9 s to its exit and its notice.
        EXPECT_NEAR(framesUntil([&] { return machine().m_Mode != RouletteMode; }), 84, 2);
    });
    playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
    expectBooksAgree();
}

// The roulette's and the outro's steps are timed from their start and run on beneath a popup: the sample
// reels 2.0 s into the roulette and its sound 3.0 s in; the outro's total 1.5 s in, gone 6.0 s in.
TEST_F(RidazAvor, TheRouletteAndTheOutroKeepTheirTimesBeneathAPopup) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    framesUntil([&] { return machine().m_Mode == RouletteMode; });
    EXPECT_EQ(framesUntil([&] { return !machine().isScheduled(&CRidazAvor::displaySampleReel); }, true), 120);
    machine().m_RouletteResult = 1;
    playUntil([&] { return traces.size() == 1 + kBonusSpins; });
    framesUntil([&] { return machine().m_Outro != nullptr; });
    const CVMMoneyObject& total = *machine().m_BonusTotalCounter;
    EXPECT_EQ(framesUntil([&] { return total.isVisible(); }, true), 90);
    EXPECT_EQ(framesUntil([&] { return !total.isVisible(); }, true), 360 - 90);
    playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
    const slot::SpinTimeline& trigger = finished.at(0).at;
    EXPECT_EQ(soundFrames(trigger, "snd_roulette.mp3"),
              std::vector{soundFrames(trigger, "snd_symbol_scatter.mp3").at(0) + 180});
    expectBooksAgree();
}

TEST_F(RidazAvor, TheMoonBonusFixesAMoonOnEachOfTheFirstThreeReels) {
    playBonus(1, "ridazavor-moon-bonus");
    ASSERT_EQ(traces.size(), 5);
    Money won = traces[0].lineWin;
    for (const slot::SpinTrace& trace : std::span(traces).subspan(1)) {
        EXPECT_EQ(trace.mode, "moon_bonus");
        for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(std::ranges::count(trace.window[reel], FixedMoon), 1);
        const int moons = trace.window.count({Moon, FixedMoon});
        EXPECT_GE(moons, 3);
        won += trace.lineWin + moonFactor(moons) * machine().TotalBet();
    }
    EXPECT_EQ(account().won, won);
    EXPECT_EQ(machine().m_Window, slot::Strips(kSampleStrips).window({}, kRows));
}

TEST_F(RidazAvor, TheUnicornBonusFixesAStackedMultiplyingWildOnAMiddleReel) {
    playBonus(0, "ridazavor-unicorn-bonus", {kHighMiddleRow, kHighMiddleRow});
    ASSERT_EQ(traces.size(), 5);
    Money won = traces[0].lineWin;
    for (const slot::SpinTrace& trace : std::span(traces).subspan(1)) {
        EXPECT_EQ(trace.mode, "unicorn_bonus");
        int stacks = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            const int top = trace.window[reel][2];
            if (wildMultiplier(top) < 2 || !isTopPiece(top)) continue;
            EXPECT_THAT(reel, testing::AllOf(testing::Ge(1), testing::Le(3)));
            EXPECT_EQ(trace.window[reel][0], top + 2);
            ++stacks;
        }
        EXPECT_EQ(stacks, 1);
        won += trace.lineWin + moonFactor(trace.window.count({Moon, FixedMoon})) * machine().TotalBet();
    }
    EXPECT_EQ(account().won, won);
    EXPECT_EQ(featureCount("unicorn_bonus"), 1);
    EXPECT_GE(featureCount("multiplier"), 2);
    const Money high = kPays.pay(High, 5);
    EXPECT_GT(traces[1].lineWin, lineBets(high * 2));
    // The winning multiplying wild sounds as a multiplying one, not as the plain stack nor as its arrival.
    ASSERT_GE(finished.size(), 2u);
    EXPECT_THAT(soundFrames(finished[1], "snd_symbol_unicorn_x.mp3"), testing::SizeIs(1));
    EXPECT_THAT(soundFrames(finished[1], "snd_symbol_wild.mp3"), testing::IsEmpty());
}

// The wild's badge stands at the foot of its reel, where the win counter stands: the counter moves aside.
TEST_F(RidazAvor, TheWinStandsClearOfAMultiplyingWildsBadge) {
    const auto badge = [&]() -> const CSlotIcon* {
        for (const engine::Ref<engine::Node>& child : machine().m_FixedLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->m_Id > MultiplierBadge && icon->m_Id <= MultiplierBadge + 4) return icon;
        }
        return nullptr;
    };
    forceStops(kThreeScatters);
    forceStops(kHighMiddleRow);
    startSpin();
    playUntil([&] { return machine().CurrentFeature() == "roulette"; });
    wait(2.5f);
    machine().m_RouletteResult = 0;
    playUntil([&] { return traces.size() == 2 && machine().m_WinCounter->isVisible() && badge(); });
    wait(0.5f);
    screenshot("ridazavor-win-beside-badge");
    const engine::Rect plate = machine().m_WinCounter->parent()->toWorld().apply(machine().WinPlateBox());
    ASSERT_FALSE(plate.isEmpty());
    EXPECT_FALSE(plate.intersects(badge()->worldBoundingBox()));
    playOut();
}

// The locks of a result disable the buttons, which cuts short a touch that is on one: the auto-play button
// must still show that automatic spins go on.
TEST_F(RidazAvor, AutoPlayStillShowsOnAfterALockCutsATouchOnItsButton) {
    forceStops(kLoss);
    forceStops(kLoss);
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([&] { return machine().m_StepsLeft > 0 && !machine().IsLocked(); });
    const engine::Vec2 button = machine().m_AutoButton->worldBoundingBox().center();
    engine::Input::instance().touchBegan(button);
    playUntil([&] { return machine().IsLocked(); });
    engine::Input::instance().touchEnded(button);
    playUntil([&] { return !machine().IsLocked(); });
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_TRUE(machine().m_AutoButton->selectedImage()->isVisible());
    playUntil([&] { return machine().m_StepsLeft > 0 && !machine().IsLocked(); });
    tap(machine().m_AutoButton);
    EXPECT_FALSE(machine().m_IsAuto);
    playOut();
    EXPECT_FALSE(machine().m_AutoButton->selectedImage()->isVisible());
}

// The settings drop-down leaves the spin button on, though not the auto-play button; a lock still turns it
// off.
TEST_F(RidazAvor, TheSpinButtonStaysOnUnderTheSettingsDropDown) {
    forceStops(kLoss);
    tap(machine().m_TopBar->childByTag(CTopBaseinterface::kMenuTag)->childByTag(TOPTAG_OPTION));
    ASSERT_TRUE(machine().m_TopBar->getOptionButtonState());
    machine().CheckButtonStatus();
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    machine().LockReel(CRidazAvor::kPayout);
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    machine().UnLockReel(CRidazAvor::kPayout);
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    tap(machine().m_SpinButton);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();
    EXPECT_EQ(traces.size(), 1u);
}

// Between steps the reels scroll down by a third of the row pitch a frame: 51 points, then 102.
TEST_F(RidazAvor, BetweenStepsTheReelsScrollByAThirdOfARowAFrame) {
    forceStops(kLoss);
    startSpin();
    const auto scrolled = [&] {
        const CSlotIcon* icon = machine().IconAt({0, 0});
        const auto& layout = machine().m_Layout;
        return layout.cellInWindow({0, 0}).y - icon->contentSize().center().y - icon->position().y;
    };
    int frames = 0;
    for (; frames < 6 && machine().IsReelRunning(0); ++frames) {
        step();
        EXPECT_FLOAT_EQ(scrolled(), 51.f * machine().m_FramePhase) << frames;
    }
    EXPECT_EQ(frames, 6);
    playOut();
}

// A click starts a spin only a second after the reels last stopped, and sounds in the normal game either way.
// One that starts none leaves the settings button as it was.
TEST_F(RidazAvor, AClickSoonAfterAStopStartsNoSpin) {
    forceStops(kLoss);
    forceStops(kLoss);
    spin();
    int clicks = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("Common_Click.mp3")) ++clicks;
    });
    const auto* settings = machine()
                               .m_TopBar->childByTag(CTopBaseinterface::kMenuTag)
                               ->childByTag<engine::MenuItem>(TOPTAG_OPTION);
    ASSERT_TRUE(settings->isEnabled());
    machine().m_LastStopTime = slot::nowMs();
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(settings->isEnabled());
    wait(1.1f);
    tap(machine().m_SpinButton);
    engine::Audio::instance().setListener({});
    EXPECT_GT(machine().m_StepsLeft, 0);
    EXPECT_EQ(clicks, 2);
    playOut();
    EXPECT_EQ(traces.size(), 2u);
}

// A click while the reels of the normal game run has them take a step every frame, and starts no other spin;
// in a bonus game it does nothing.
TEST_F(RidazAvor, AClickDuringASpinHurriesTheReelsOfTheNormalGameOnly) {
    forceStops(kLoss);
    startSpin();
    step();
    tap(machine().m_SpinButton);
    EXPECT_TRUE(machine().m_IsFastSpin);
    for (int frame = 0; frame < 3; ++frame) {
        const int left = machine().m_StepsLeft;
        step();
        EXPECT_EQ(machine().m_StepsLeft, left - 1) << frame;
    }
    playOut();
    EXPECT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces.back().window, slot::Strips(kNormalStrips).window(kLoss, kRows));

    startBonus(1);
    playUntil([&] { return machine().m_Mode == MoonBonus && machine().m_StepsLeft > 0; });
    const int left = machine().m_StepsLeft;
    machine().OnSpinClick();
    EXPECT_FALSE(machine().m_IsFastSpin);
    for (int frame = 0; frame < 3; ++frame) step();
    EXPECT_EQ(machine().m_StepsLeft, left - 1);
    playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
    EXPECT_EQ(traces.size(), 2u + kBonusSpins);
    expectBooksAgree();
}

// Under auto-play a click takes the next spin a second after the stop, before auto-play's two seconds.
TEST_F(RidazAvor, UnderAutoPlayAClickSpinsASecondAfterTheStop) {
    forceStops(kFullStack);
    forceStops(kLoss);
    machine().m_IsAuto = true;
    startSpin();
    playUntil([&] { return !traces.empty() && !machine().IsLocked(); });
    const std::int64_t stopped = machine().m_LastStopTime;
    playUntil([&] { return slot::nowMs() - stopped > 1000; });
    tap(machine().m_SpinButton);
    EXPECT_GT(machine().m_StepsLeft, 0);
    EXPECT_EQ(finished.size(), 1u);
    machine().m_IsAuto = false;
    playOut();
    EXPECT_EQ(traces.size(), 2u);
}

// The moon money's countdown counts the score's frame as its first: the moons light up 49 frames after it
// (149 after a line win) and the count begins the frame after. A loss's finish comes half a second after the
// stop and the roulette 49 frames after that, a win's 80 frames after its finish, when that lies half a
// second back.
TEST_F(RidazAvor, TheCountdownsCountTheFrameTheyStartIn) {
    // The moons' badges wait 50 frames, or 150 beside a line win.
    forceStops(kThreeMoons);
    forceWhere(
        [](const slot::Window& w) {
            return w.count({Moon, FixedMoon}) == kMoonMinimum && w.count(Scatter) < kScatterThreshold &&
                   slot::evaluateLines(w, slot::kLines25, kLineRules, kPricing).total() > 0;
        },
        kRows);
    for (const int moonFrames : {50, 150}) {
        startSpin();
        playOut();
        const slot::SpinTimeline& moons = finished.back().at;
        ASSERT_EQ(traces.back().lineWin > 0, moonFrames == 150);
        const int scored = *moons.reels.back();
        EXPECT_EQ(soundFrames(moons, "snd_symbol_moon_2.mp3"), std::vector{scored + moonFrames - 1});
        EXPECT_EQ(soundFrames(moons, "snd_coin_x.mp3").front(), scored + moonFrames);
    }
    for (const bool wins : {false, true}) {
        if (wins) {
            forceStops(kThreeScatters);
        } else {
            forceWhere(
                [](const slot::Window& w) {
                    return w.count(Scatter) >= kScatterThreshold &&
                           w.count({Moon, FixedMoon}) < kMoonMinimum &&
                           slot::evaluateLines(w, slot::kLines25, kLineRules, kPricing).total() == 0;
                },
                kRows);
        }
        const int afterFinish = wins ? 80 : 49;
        const std::size_t before = traces.size();
        startSpin();
        framesUntil([&] { return traces.size() > before; });
        ASSERT_EQ(traces.back().lineWin > 0, wins);
        EXPECT_EQ(framesUntil([&] { return machine().CurrentFeature() == "roulette"; }), 31 + afterFinish);
        machine().m_RouletteResult = 1;
        playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
    }
}

// What a multiplying wild adds is counted in from the hundredth frame after the score's, which counts as the
// countdown's first; a popup in the bonus holds the countdown for as long as it stands.
TEST_F(RidazAvor, TheMultipliersMoneyIsCountedInAHundredFramesAfterTheScore) {
    for (const int held : {0, 30}) {
        forceStops(kThreeScatters);
        forceStops(kHighMiddleRow);
        const std::size_t before = finished.size();
        startBonus(0);
        playUntil([&] { return traces.size() == before + 2; });
        const int multipliers = featureCount("multiplier");
        playUnderAPopup([&] {
            for (int frame = 0; frame < held; ++frame) step();
        });
        playUntil([&] { return finished.size() == before + 2; });
        const slot::SpinTimeline& bonus = finished.back().at;
        ASSERT_EQ(featureCount("multiplier"), multipliers + 1);
        EXPECT_EQ(soundFrames(bonus, "snd_coin_x.mp3").front(), *bonus.reels.back() + 100 + held);
        playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
    }
}

// In the normal game a popup holds neither the moon money's count nor its finish and credit.
TEST_F(RidazAvor, InTheNormalGameAPopupHoldsNeitherTheCountNorTheCredit) {
    forceStops(kThreeMoons);
    forceStops(kThreeMoons);
    startSpin();
    playOut();
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    const auto popup = engine::make<CPopupBase>();
    ui::popupManager().ShowPopup(popup, PopupKind::JackPot);
    playUntil([&] { return isCredited(); });
    ui::popupManager().ClosePopup(popup.get());
    playUntil([&] { return finished.size() == 2; });
    EXPECT_EQ(finished[1].at.credited, finished[0].at.credited);
    EXPECT_EQ(soundFrames(finished[1], "snd_coin_x.mp3"), soundFrames(finished[0], "snd_coin_x.mp3"));
    expectBooksAgree();
}

// Automatic spins wait two seconds from the finish, half a second after the stop or after the last count: a
// second and a half less after a loss, and one more for moon money. Three moons count for 50 frames and then
// a hundred ticks of two frames each.
TEST_F(RidazAvor, AutomaticSpinsWaitLongerAfterAWin) {
    for (const slot::Stops& stops : {kLoss, kFullStack, kThreeMoons, kLoss}) forceStops(stops);
    const auto near = [](int ms) { return testing::AllOf(testing::Ge(ms), testing::Le(ms + 100)); };
    EXPECT_THAT(autoPlayPauses(3), testing::ElementsAre(near(1000), near(2500), near(5600)));
}

// Between two bonus spins the bonus step comes 69 frames after the finish, alongside the payout, and the
// next spin comes two seconds after the 0.3 s that follow it: 166 frames after a win's balance shows.
TEST_F(RidazAvor, ABonusSpinsWinDoesNotHoldBackTheNextBonusSpin) {
    forceStops(kThreeScatters);
    forceStops(kHighMiddleRow);
    startSpin();
    playUntil([&] { return machine().CurrentFeature() == "roulette"; });
    machine().m_RouletteResult = 0;
    playUntil([&] { return finished.size() == 2; });
    const slot::SpinTimeline& won = finished[1].at;
    ASSERT_GT(finished[1].lineWin, 0);
    ASSERT_TRUE(won.credited && won.free);
    EXPECT_NEAR(*won.free - *won.credited, 166, 3);
    playOut();
}

// In the moon bonus every spin counts moon money in; the finish comes the frame after the last count, and the
// next fixed moons 69 frames after it.
TEST_F(RidazAvor, TheBonusStepComesSixtyNineFramesAfterTheFinish) {
    startBonus(1);
    playUntil([&] { return finished.size() == 2; });
    const slot::SpinTimeline& spin = finished[1].at;
    const std::vector<int> counts = soundFrames(spin, "snd_coin_x.mp3");
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(soundFrames(spin, "snd_symbol_moon_1.mp3").back(), counts.back() + 1 + 69);
    playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
}

// In a bonus game a popup holds the steps between the bonus spins until it closes.
TEST_F(RidazAvor, APopupDuringABonusHoldsItsStepBetweenSpins) {
    startBonus(1);
    playUntil([&] { return traces.size() == 2; });
    playUntil([&] { return !machine().m_Steps.busy(); });
    const std::int64_t finished = machine().m_LastStopTime;
    const auto popup = engine::make<CPopupBase>();
    ui::popupManager().ShowPopup(popup, PopupKind::JackPot);
    wait(3);
    EXPECT_EQ(machine().m_LastStopTime, finished);
    ui::popupManager().ClosePopup(popup.get());
    playUntil([&] { return machine().m_LastStopTime != finished; });
    EXPECT_GT(machine().m_LastStopTime, slot::nowMs());  // the step's own wait before the next spin
    playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
    expectBooksAgree();
}

// The outro comes 49 frames after the last bonus spin's finish, counted as the bonus's own steps are: not in
// the frames that a popup holds them.
TEST_F(RidazAvor, APopupDuringABonusHoldsTheWaitForTheOutro) {
    startBonus(1);
    playUntil([&] { return traces.size() == 1 + kBonusSpins; });
    framesUntil([&] { return !machine().m_Steps.busy(); });
    constexpr int kHeld = 40;
    playUnderAPopup([&] {
        for (int frame = 0; frame < kHeld; ++frame) step();
        EXPECT_EQ(machine().m_Outro, nullptr);
    });
    EXPECT_EQ(framesUntil([&] { return machine().m_Outro != nullptr; }), 49);
    playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
    expectBooksAgree();
}

// The moons' wait does not count the frames in which a popup holds a bonus game's steps.
TEST_F(RidazAvor, APopupDuringABonusHoldsTheMoonsWait) {
    startBonus(1);
    playUntil([&] { return traces.size() == 2; });
    constexpr int kHeld = 30;
    playUnderAPopup([&] {
        for (int frame = 0; frame < kHeld; ++frame) step();
    });
    playUntil([&] { return finished.size() == 2; });
    const slot::SpinTimeline& spin = finished[1].at;
    const int wait = traces[1].lineWin > 0 ? 149 : 49;
    EXPECT_EQ(soundFrames(spin, "snd_symbol_moon_2.mp3"), std::vector{*spin.reels.back() + wait + kHeld});
    playUntil([&] { return machine().m_Mode == NormalMode && machine().IsAtRest(); });
    expectBooksAgree();
}

// The waits that the players' notices start keep their frames from the notice's, beneath a popup as well: the
// intro comes 0.6 s after the roulette's notice, the first fixed moons 70 frames and the bonus spins 2.5 s
// after the intro's (a popup holds the bonus step, not the wait for the spins), and the normal game is back
// 0.5 s and 0.5 s again after the outro's.
TEST_F(RidazAvor, TheWaitsThatTheNoticesStartCountFromTheNotice) {
    for (const bool popup : {false, true}) {
        startBonus(1);
        framesUntil([&] { return machine().m_Mode == MoonBonus; });
        EXPECT_EQ(framesUntil([&] { return machine().m_MoonIntro != nullptr; }, popup), 36) << popup;
        framesUntil([&] { return machine().m_IsBonusRunning; });
        int spinsDue = 150;
        if (!popup) {
            spinsDue -= framesUntil([&] { return machine().m_BonusStartIcons[0]->isVisible(); });
            EXPECT_EQ(spinsDue, 150 - 70);
        }
        EXPECT_EQ(framesUntil([&] { return !machine().isScheduled(&CRidazAvor::bonusModeStart); }, popup),
                  spinsDue)
            << popup;
        playUntil([&] { return machine().m_Outro != nullptr; });
        framesUntil([&] { return machine().m_Outro == nullptr; });
        EXPECT_EQ(framesUntil([&] { return machine().m_Mode == NormalMode; }, popup), 60) << popup;
        playUntil([&] { return machine().IsAtRest(); });
    }
    expectBooksAgree();
}

TEST_F(RidazAvor, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[1].size(), 4);
    EXPECT_EQ(pages[4].size(), 2 * 4 - 1 + 7 * 3);
}

// The window on which a long autoplay run stood still once its game clock had passed 2^31 ms.
TEST_F(RidazAvor, SpinsStillEndAfterTheClockHasRunFor25Days) {
    engine::Clock::advance(std::chrono::hours(25 * 24));
    step();
    forceStops({26, 6, 27, 43, 48});
    EXPECT_EQ(spin(), lineBets(8));
    forceStops(kLoss);
    spin();
    expectBooksAgree();
}

}  // namespace
}  // namespace ridazavor
