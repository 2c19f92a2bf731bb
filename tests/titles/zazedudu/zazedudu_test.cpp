#include <gmock/gmock.h>

#include "core/notification_center.h"
#include "engine/audio.h"
#include "slot/rules/jackpot_pays.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "titles/zazedudu/machine.h"
#include "titles/zazedudu/totem_icon.h"
#include "ui/popup_manager.h"

namespace zazedudu {
namespace {

using testing::Contains;
using testing::ElementsAre;

// With the cycle at its start: 6 line bets, doubled by two wilds. One trigger shows.
constexpr slot::Stops kDoubled{20, 23, 9, 3, 23};
// Two triggers and six totems; nothing pays until they are wolves.
constexpr slot::Stops kTotemWindow{25, 0, 15, 10, 12};
constexpr std::array kTotemPays{36, 320, 36};
constexpr slot::Stops kThreeScatters{10, 19, 25, 21, 17};
constexpr slot::Stops kLoss{0, 10, 0, 0, 0};
constexpr slot::Stops kSeventeenLineBets{0, 0, 0, 6, 0};
// With the cycle at its start: 15 line bets and 6 more from an x2 wild, and three scatters.
constexpr slot::Stops kMultipliedBonusWin{1, 7, 14, 5, 6};
// With the cycle at its start: five moons on line 8, and 44 line bets that an x2 wild makes 86.
constexpr slot::Stops kMoonsBesideAMultiplier{0, 0, 1, 2, 2};
// Five moons on line 20, and nothing else on a line that pays.
constexpr slot::Stops kMoonsAlone{0, 2, 2, 2, 0};
// Three of the fourth totem along the middle; a fifth and a sixth on the last reel win nothing.
constexpr slot::Stops kThreeTotems{0, 4, 16, 8, 5};

TEST(ZazeduduRules, MultipliersAddUpAndTheJackpotSymbolIsNoWild) {
    const std::tuple<slot::PayLine, Money, int> cases[]{
        {{WildX2, WildX3, Wolf3, Wolf3, Totem4}, 12, 5},
        {{Wild, Wild, Wild, Totem4, Totem4}, 14, 1},
        {{Wild, Wild, Totem4, Totem4, Totem4}, 10, 1},
        {{Wild, Wild, Wild, Totem4, WildX2}, 10, 2},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0, 1},
        {{Wild, Jackpot, Jackpot, Jackpot, Jackpot}, 140, 1},
        {{Wolf1, Jackpot, Wolf1, Wolf1, Wolf1}, 0, 1},
        {{Scatter, Wild, Wild, Wild, Wild}, 0, 1},
        {{WildX2, Wild, Scatter, WildX4, Wild}, 1, 2},
    };
    for (const auto& [line, pay, multiplier] : cases) {
        const slot::Run run = slot::evaluateLine(line, kLineRules, slot::JackpotPays{kPays});
        EXPECT_EQ(std::pair(run.pay, run.multiplier), std::pair(pay, multiplier))
            << testing::PrintToString(line);
    }
}

TEST(ZazeduduRules, TheCycleRunsDownEachReelAndWraps) {
    std::vector<int> wilds;
    for (const auto& reel : slot::inPlayOrder(dealWilds(false, 17))) {  // the order is its own inverse
        std::ranges::copy_if(reel, std::back_inserter(wilds), [](int symbol) { return symbol >= Wild; });
    }
    EXPECT_THAT(wilds, ElementsAre(Wild, WildX2, Wild, WildX2, Wild, WildX3));
}

class Zazedudu : public test::Machine<CZazedudu, title> {
protected:
    Money totemWin() { return kTotemPays.at(machine().m_WolfSymbol - Wolf1) * machine().m_LineBet; }

    CZazeDuduTotem& totemAt(slot::Cell cell) const {
        auto* totem = dynamic_cast<CZazeDuduTotem*>(machine().IconAt(cell));
        if (!totem) throw std::logic_error("no totem there");
        return *totem;
    }
    bool isPlaying(CZazeDuduTotem& totem) const { return find<engine::Animation>(&totem)->isPlaying(); }
};

// The console's controls stand at their own points: the frame a point below the back, the bet touch area by
// its lower left corner, the bet and jackpot texts, the pay table's button a point right of the screen's
// middle on the console's foot, the auto and spin buttons by their left edges, the free spins' panel and
// caption, and the bet list's first entry.
TEST_F(Zazedudu, TheConsolesControlsStandAtTheirPoints) {
    const CZazedudu& slot = machine();
    const CSlotFreeSpin& panel = *slot.m_FreeSpinPanel;
    test::expectPlaced({
        {"frame", slot.m_BgFront->position(), slot.m_BgBack->position() - engine::Vec2{0, 1}},
        {"bet touch area", test::cornerOf(*slot.m_BetTouchArea), {20, 3}},
        {"line bet", slot.m_LineBetText->position(), {90, 25}},
        {"total bet", slot.m_TotalBetText->position(), {226, 25}},
        {"jackpot", slot.m_JackpotText->position(), {480, 53}},
        {"pay table", test::cornerOf(*slot.m_PayTableButton), {406, 0}},
        {"auto", {slot.m_AutoButton->worldBoundingBox().x, 0}, {668, 0}},
        {"spin", {slot.m_SpinButton->worldBoundingBox().x, 0}, {800, 0}},
        {"free spins", panel.parent()->convertToWorldSpace(panel.position()), {784, 39}},
        {"free spins' caption", panel.m_Caption->position(), {157, 37}},
        {"bet list", slot.m_BetList->position(), {147, 200}},
    });
    screenshot("zazedudu-console");
    machine().m_FreeSpinPanel->setVisible(true);
    screenshot("zazedudu-free-spins");
    machine().m_FreeSpinPanel->setVisible(false);
    machine().ShowBetList(true);
    screenshot("zazedudu-bet-list");
}

TEST_F(Zazedudu, EachTotemWearsItsOwnFace) {
    const std::vector<slot::Cell> totems = machine().m_Window.find(kTotems);
    ASSERT_EQ(totems.size(), 6);
    for (const slot::Cell cell : totems) {
        CZazeDuduTotem& totem = totemAt(cell);
        const engine::Sprite& face = totem.Face();
        EXPECT_THAT(face.texture()->path(),
                    testing::EndsWith(engine::format("/icon_ccbi/CIcon_totem_%d.png", totem.m_Id - 5)));
        EXPECT_TRUE(face.isVisible());
        EXPECT_EQ(face.opacity(), 255);
        EXPECT_EQ(face.parent(), &totem);
    }
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CZazedudu()"));
}

TEST_F(Zazedudu, ATotemsFaceGivesWayWhileItPlaysAndAlmostGoesBesideAWin) {
    const slot::Cell playing{0, 1}, faded{4, 1};
    forceStops(kThreeTotems);
    startSpin();
    waitUntil([&] { return machine().m_WinCounter->isVisible(); });
    wait(0.5f);
    screenshot("zazedudu-totem-playing");
    ASSERT_EQ(machine().m_Window[playing], Totem4);
    EXPECT_EQ(machine().m_LastWin, machine().m_LineBet);
    EXPECT_TRUE(isPlaying(totemAt(playing)));
    EXPECT_FALSE(totemAt(playing).Face().isVisible());
    EXPECT_FALSE(isPlaying(totemAt(faded)));
    EXPECT_TRUE(totemAt(faded).Face().isVisible());
    EXPECT_EQ(totemAt(faded).Face().opacity(), 10);
    EXPECT_EQ(totemAt(faded).opacity(), CSlotBaseMultiplied::kFaded);
    playOut();

    forceStops(kLoss);
    spin();
    for (const slot::Cell cell : machine().m_Window.find(kTotems)) {
        EXPECT_FALSE(isPlaying(totemAt(cell)));
        EXPECT_TRUE(totemAt(cell).Face().isVisible());
        EXPECT_EQ(totemAt(cell).Face().opacity(), 255);
    }
}

TEST_F(Zazedudu, ShowsTheLinePayAndThenCountsTheMultipliersIn) {
    screenshot("zazedudu-rest");
    forceStops(kDoubled);
    startSpin();
    machine().m_WildCycleStart = 0;
    waitUntil([&] { return machine().m_WinCounter->isVisible(); });
    EXPECT_EQ(machine().m_WinCounter->value(), 6 * machine().m_LineBet);
    wait(1.8f);
    screenshot("zazedudu-multiplied");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().m_WinCounter->value(), 12 * machine().m_LineBet);
    EXPECT_EQ(account().won, 12 * machine().m_LineBet);
    EXPECT_EQ(featureCount("totems"), 0);
}

// The payout effect behind the counter plays once as the count begins, and stands 1.8 s.
TEST_F(Zazedudu, ThePayoutEffectStandsBehindTheCountForItsTime) {
    forceStops(kDoubled);
    startSpin();
    machine().m_WildCycleStart = 0;
    const auto effects = [&] { return machine().m_IconLayer2->childCount(); };
    playUntil([&] { return effects() > 0; });
    EXPECT_NEAR(framesUntil([&] { return effects() == 0; }), 108, 2);
    playOut();
}

TEST_F(Zazedudu, TwoTriggersTurnEveryTotemIntoOneWolf) {
    forceStops(kTotemWindow);
    startSpin();
    waitUntil([&] { return featureCount("totems") == 1; });
    wait(3.9f);
    screenshot("zazedudu-totems");
    EXPECT_EQ(machine().IconAt({0, 0})->m_Id, Trigger);
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().IconAt({0, 0})->m_Id, machine().m_WolfSymbol);
    EXPECT_EQ(account().won, totemWin());
}

TEST_F(Zazedudu, TheTotemsFadeWhileTheTriggersPlayAndThenPlayThemselves) {
    forceStops(kTotemWindow);
    startSpin();
    waitUntil([&] { return featureCount("totems") == 1; });
    const std::vector<slot::Cell> totems = machine().m_Window.find(kTotems);
    ASSERT_EQ(totems.size(), 6);
    wait(1.5f);
    screenshot("zazedudu-triggers");
    for (const slot::Cell cell : totems) EXPECT_EQ(totemAt(cell).Face().opacity(), 10);
    wait(1);
    for (const slot::Cell cell : totems) {
        EXPECT_TRUE(isPlaying(totemAt(cell)));
        EXPECT_FALSE(totemAt(cell).Face().isVisible());
    }
    playOut();
}

// The triggers play from 1.3 s after the score, and play on, one picture every 0.1 s, as the totems join them
// at 2.3 s.
TEST_F(Zazedudu, TheTriggersPlayOnAsTheTotemsJoinThem) {
    forceStops(kTotemWindow);
    startSpin();
    waitUntil([&] { return featureCount("totems") == 1; });
    const slot::Cell trigger = machine().m_Window.find(Trigger).front();
    const auto picture = [&] { return machine().IconAt(trigger)->frame(); };
    wait(1.35f);
    std::vector<const engine::SpriteFrame*> pictures{picture()};
    for (int frame = 0; frame < engine::kFramesPerSecond * 3 / 2; ++frame) {
        step();
        if (picture() != pictures.back()) pictures.push_back(picture());
    }
    const int count = machine().IconAt(trigger)->FrameCount();
    ASSERT_GT(count, 2);
    ASSERT_GT(std::ssize(pictures), count + 1);
    for (std::size_t k = count; k < pictures.size(); ++k) EXPECT_EQ(pictures[k], pictures[k - count]) << k;
    playOut();
}

// What neither changes nor calls stays faded as the triggers play, as the totems play and as the wolves come,
// until the wolves' lines show.
TEST_F(Zazedudu, WhatTheTotemsLeaveAloneStaysFadedUntilTheWolvesLinesShow) {
    forceStops(kTotemWindow);
    startSpin();
    waitUntil([&] { return featureCount("totems") == 1; });
    std::vector<slot::Cell> others;
    for (int reel = 0; reel < machine().m_Window.reels(); ++reel) {
        for (int row = 0; row < machine().m_Window.rows(); ++row) {
            const int symbol = machine().m_Window[reel][row];
            if (!kTotems.contains(symbol) && symbol != Trigger) others.push_back({reel, row});
        }
    }
    ASSERT_FALSE(others.empty());
    for (const float step : {1.5f, 1.0f, 1.8f}) {  // the triggers, the totems, the wolves
        wait(step);
        ASSERT_FALSE(machine().m_WinCounter->isVisible());
        for (const slot::Cell cell : others)
            EXPECT_EQ(machine().IconAt(cell)->opacity(), CSlotBaseMultiplied::kFaded)
                << cell.reel << cell.row;
    }
    playOut();
}

// The cells on a winning line once every totem and trigger is a wolf of `wolf`, and what the lines pay.
std::pair<std::vector<slot::Cell>, Money> wolfWins(slot::Window window, int wolf) {
    for (const slot::Cell cell : changingCells(window)) window[cell] = wolf;
    const slot::LineWins wins =
        slot::evaluateLines(window, slot::kLines25, kLineRules, slot::JackpotPays{kPays});
    std::vector<slot::Cell> won;
    for (const slot::LineWin& win : wins) {
        for (int reel = 0; reel < win.count; ++reel) won.push_back({reel, slot::kLines25[win.line][reel]});
    }
    return {won, wins.pay()};
}

// Two triggers, and whichever wolf the totems become, it pays and some wolf is on no winning line.
bool aWolfMissesTheLines(const slot::Window& window) {
    const std::vector<slot::Cell> cells = changingCells(window);
    if (cells.empty() || window.count(Scatter) >= 3) return false;
    for (int wolf = Wolf1; wolf < Wolf1 + kWolves; ++wolf) {
        const auto [won, pay] = wolfWins(window, wolf);
        if (pay == 0 || std::ranges::all_of(cells, [&](slot::Cell cell) {
                return std::ranges::find(won, cell) != won.end();
            }))
            return false;
    }
    return true;
}

// The wolves stand bright and play from their coming to the next spin, on a winning line or not.
TEST_F(Zazedudu, TheWolvesPlayOnBesideTheLinesWhetherTheyWinOrNot) {
    forceWhere(aWolfMissesTheLines, 3);
    startSpin();
    waitUntil([&] { return featureCount("totems") == 1; });
    const std::vector<slot::Cell> wolves = changingCells(machine().m_Window);
    const auto playing = [&] {
        return std::ranges::count_if(wolves, [&](slot::Cell cell) {
            const CSlotIcon* icon = machine().IconAt(cell);
            return icon && icon->m_Id == machine().m_WolfSymbol && icon->opacity() == 255 &&
                   icon->runningActionCount() > 0;
        });
    };
    // They play from 4.1 s after the score, and their lines show at 4.6 s.
    wait(4.3f);
    EXPECT_EQ(playing(), std::ssize(wolves));
    wait(0.5f);
    ASSERT_GT(machine().m_LastWin, 0);
    EXPECT_LT(std::ranges::count_if(wolves, [&](slot::Cell cell) { return machine().IsHit(cell); }),
              std::ssize(wolves));
    EXPECT_EQ(playing(), std::ssize(wolves));
    playOut();
    EXPECT_EQ(playing(), std::ssize(wolves));
}

// Wolves that pay nothing play from 4.1 s after the score until the payout result, 0.1 s after the 4.6 s at
// which their lines would have shown.
TEST_F(Zazedudu, WolvesThatPayNothingPlayOnToThePayoutResult) {
    // Two of the three wolves pay here, the third nothing.
    constexpr slot::Stops kOneWolfPaysNothing{23, 0, 0, 0, 13};
    for (int spin = 0;; ++spin) {
        ASSERT_LT(spin, 12) << "the wolf that pays nothing never came";
        const int totems = featureCount("totems");
        forceStops(kOneWolfPaysNothing);
        startSpin();
        waitUntil([&] { return featureCount("totems") > totems; });
        const std::vector<slot::Cell> wolves = changingCells(machine().m_Window);
        if (wolfWins(machine().m_Window, machine().m_WolfSymbol).second > 0) {
            playOut();
            continue;
        }
        const auto playing = [&] {
            return std::ranges::count_if(wolves, [&](slot::Cell cell) {
                const CSlotIcon* icon = machine().IconAt(cell);
                return icon && icon->m_Id == machine().m_WolfSymbol && icon->runningActionCount() > 0;
            });
        };
        EXPECT_EQ(framesUntil([&] { return playing() == std::ssize(wolves); }), 246);
        EXPECT_EQ(framesUntil([&] { return playing() == 0; }), 36);
        playOut();
        EXPECT_EQ(machine().m_LastWin, 0);
        break;
    }
}

// The totems' steps are timed from the score: a popup that opens as they begin holds none of them, and the
// wolves are paid 4.6 s after the score.
TEST_F(Zazedudu, TheTotemsTurnAtTheirTimesUnderAPopup) {
    forceStops(kTotemWindow);
    startSpin();
    waitUntil([&] { return featureCount("totems") == 1; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_WinCounter->isVisible(); }),
              engine::kFramesPerSecond * 46 / 10);
    EXPECT_EQ(machine().IconAt({0, 0})->m_Id, machine().m_WolfSymbol);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

TEST_F(Zazedudu, LeavingBeforeTheWolvesShowStillPaysThem) {
    forceStops(kTotemWindow);
    startSpin();
    waitUntil([&] { return featureCount("totems") == 1; });
    const Money due = totemWin();
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, due);
}

TEST_F(Zazedudu, TheIntroLogsItsGoingWithTheMachine) {
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CZazeDuduBonusIn()"));
}

TEST_F(Zazedudu, ThreeScattersGiveThreeSpinsWithoutTotems) {
    forceStops(kThreeScatters);
    startSpin();
    waitUntil([&] { return machine().m_FreeSpinLeft == 3; });
    wait(2.3f);
    screenshot("zazedudu-intro");
    playUntil([&] { return traces.size() == 3; });
    screenshot("zazedudu-free-spin");
    // The congratulations come with what the free spins won, from their first frame.
    playUntil([&] { return findNode("congratulations.png") != nullptr; });
    ASSERT_GT(machine().m_FreeSpinWin, 0);
    EXPECT_TRUE(showsAmount(machine().m_FreeSpinWin));
    playUntil([&] { return !machine().m_FreeSpinMode; });
    screenshot("zazedudu-outro");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 4);
    for (const slot::SpinTrace& trace : std::span(traces).subspan(1))
        EXPECT_EQ(trace.window.count({Totem1, Totem2, Totem3, Totem4, Totem5, Totem6}), 0);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(account().won, traces[1].lineWin + traces[2].lineWin + traces[3].lineWin);
    // The base game at rest shows what they won in all.
    ASSERT_GT(account().won, 0);
    EXPECT_TRUE(machine().m_WinCounter->isVisibleInTree());
    EXPECT_EQ(machine().m_WinCounter->value(), account().won);
    EXPECT_EQ(machine().m_Window, slot::Strips(kShowcase).window({}, 3));
    for (const slot::Cell cell : machine().m_Window.find(kTotems))
        EXPECT_EQ(machine().IconAt(cell)->opacity(), 120) << cell.reel << cell.row;
    EXPECT_EQ(machine().IconAt({0, 2})->opacity(), 255);
}

// The wolves' change effects stand 2 points left of their cells' middles, on their last picture once played,
// until the next spin; the intro stands 2 points right of the screen's middle at 300, the congratulations at
// (480, 318).
TEST_F(Zazedudu, TheChangeEffectsTheIntroAndTheCongratulationsStandAtTheirPlaces) {
    forceStops(kTotemWindow);
    startSpin();
    waitUntil([&] { return featureCount("totems") == 1; });
    const std::vector<slot::Cell> changing = changingCells(machine().m_Window);
    const auto effects = [&] {
        std::vector<engine::Vec2> at;
        for (const engine::Ref<engine::Node>& child : machine().m_IconLayer2->children()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            if (sprite && sprite->texture()->path().find("changewolf") != std::string::npos)
                at.push_back(child->position());
        }
        return at;
    };
    wait(3.7f);
    ASSERT_EQ(effects().size(), changing.size());
    for (const slot::Cell cell : changing)
        EXPECT_THAT(effects(), Contains(machine().m_Layout.cellInWindow(cell) - engine::Vec2{2, 0}))
            << cell.reel << cell.row;
    playOut();
    EXPECT_EQ(effects().size(), changing.size());
    forceStops(kLoss);
    startSpin();
    EXPECT_TRUE(effects().empty());
    playOut();

    forceStops(kThreeScatters);
    startSpin();
    EXPECT_EQ(machine().m_BonusInSprite->position(), (engine::Vec2{slot::kScreen.width / 2 + 2, 300}));
    playUntil([&] { return findNode("congratulations.png") != nullptr; });
    const engine::Vec2 banner = findNode("congratulations.png")->worldBoundingBox().center();
    EXPECT_FLOAT_EQ(banner.x, 480);
    EXPECT_FLOAT_EQ(banner.y, 318);
    playOut();
}

// The scatters that start the bonus light up and play on, until the intro takes the reels away.
TEST_F(Zazedudu, TheTriggeringScattersPlayOnUntilTheIntro) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinLeft == kFreeSpinAward && machine().m_HitList.size() == 3; });
    wait(1.2f);
    ASSERT_TRUE(machine().m_IconLayer->isVisible());
    const auto playing = [&](slot::Cell cell) {
        const CSlotIcon* icon = machine().IconAt(cell);
        return icon && icon->runningActionCount() > 0;
    };
    EXPECT_EQ(std::ranges::count_if(machine().m_Window.find(Scatter), playing), 3);
    playOut();
}

// The free spins' look comes 2 s after the intro's end; their end sound plays twice, 0.3 s apart.
TEST_F(Zazedudu, TheFreeSpinsLookAndEndSoundComeAtTheirTimes) {
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] { return machine().m_BonusInSprite->hasEnded(); });
    // The notice reaches the machine on the next frame.
    EXPECT_EQ(
        framesUntil([&] { return machine().m_BgBack->texture()->path().ends_with("bonus_bg_back.png"); }),
        1 + 2 * engine::kFramesPerSecond);
    playOut();
    ASSERT_EQ(finished.size(), 4);
    const std::vector<int> ends = soundFrames(finished.back(), "end_freespin.mp3");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1] - ends[0], engine::kFramesPerSecond * 3 / 10);
}

// Once begun, the bonus's start and its end keep their times under a popup: the intro 1.3 s after the
// scatters light up, the free spins' look 2 s after the intro's end, and the base game's music 3.8 s after
// the first end sound.
TEST_F(Zazedudu, TheBonusStartAndEndKeepTheirTimesUnderAPopup) {
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] { return machine().m_FreeSpinLeft == kFreeSpinAward; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return !machine().m_IconLayer->isVisible(); }),
              engine::kFramesPerSecond * 13 / 10);
    framesUntil([&] { return machine().m_BonusInSprite->hasEnded(); });
    EXPECT_EQ(
        framesUntil([&] { return machine().m_BgBack->texture()->path().ends_with("bonus_bg_back.png"); }),
        1 + 2 * engine::kFramesPerSecond);
    ui::popupManager().RemoveAllPopup();

    bool ended = false;
    std::string music;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("end_freespin.mp3")) ended = true;
        if (path.ends_with("/bg.mp3")) music = path;
    });
    playUntil([&] { return traces.size() == 1 + kFreeSpinAward; });
    framesUntil([&] { return ended; });
    ASSERT_TRUE(ended);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return !music.empty(); }), engine::kFramesPerSecond * 38 / 10);
    engine::Audio::instance().setListener({});
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// The last free spin's lines and lit symbols go as the end sound first plays, not with the banner.
TEST_F(Zazedudu, TheLastFreeSpinsLinesGoAsTheBonusEndBegins) {
    forceStops(kThreeScatters);
    for (int spin = 1; spin < kFreeSpinAward; ++spin) forceWhere([](const slot::Window&) { return true; }, 3);
    forceWhere(
        [](const slot::Window& w) {
            return slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).pay() > 0;
        },
        3);
    startSpin();
    int linesAtTheEnd = -1;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("end_freespin.mp3") && linesAtTheEnd < 0)
            linesAtTheEnd = machine().m_WinLineDrawer->visibleCount();
    });
    playUntil([&] { return traces.size() == 1 + kFreeSpinAward; });
    framesUntil([&] { return linesAtTheEnd >= 0; });
    engine::Audio::instance().setListener({});
    ASSERT_GT(linesAtTheEnd, 0);
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    EXPECT_TRUE(machine().m_HitList.empty());
    playOut();
}

// The bonus starts a second after the payout result of the spin that won it, and its end sound comes a second
// after the last free spin's, a win or none.
TEST_F(Zazedudu, TheBonusStartsAndEndsASecondAfterAPayoutResult) {
    const auto pays = [](const slot::Window& w) {
        return slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).pay() > 0;
    };
    forceStops(kMultipliedBonusWin);
    for (int spin = 0; spin < kFreeSpinAward; ++spin) forceWhere(pays, 3);
    std::optional<std::uint64_t> endSound;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (!endSound && path.ends_with("end_freespin.mp3"))
            endSound = engine::Director::instance().frameCount();
    });
    startSpin();
    machine().m_WildCycleStart = 0;
    playUntil([&] { return !traces.empty(); });
    ASSERT_GT(traces[0].lineWin, 0);
    framesUntil([&] { return machine().m_FreeSpinLeft == kFreeSpinAward; });
    EXPECT_NEAR(static_cast<double>(slot::nowMs() - machine().m_LastStopTime), 1000, 40);
    playUntil([&] { return traces.size() == 1 + kFreeSpinAward; });
    ASSERT_GT(traces.back().lineWin, 0);
    std::int64_t lastResult = machine().m_LastStopTime;
    std::uint64_t resultFrame = engine::Director::instance().frameCount();
    while (!endSound && machine().m_FreeSpinMode) {
        step();
        if (machine().m_LastStopTime != lastResult) {
            lastResult = machine().m_LastStopTime;
            resultFrame = engine::Director::instance().frameCount();
        }
    }
    engine::Audio::instance().setListener({});
    ASSERT_TRUE(endSound.has_value());
    EXPECT_EQ(*endSound - resultFrame, engine::kFramesPerSecond);
    playOut();
    expectBooksAgree();
}

// A popup open at the result of the spin that won the bonus does not hold it: it still starts a second after
// the payout result.
TEST_F(Zazedudu, TheBonusStartsASecondAfterThePayoutResultUnderAPopup) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    framesUntil([&] { return machine().m_FreeSpinLeft == kFreeSpinAward; });
    EXPECT_TRUE(machine().CheckPopupList());
    EXPECT_NEAR(static_cast<double>(slot::nowMs() - machine().m_LastStopTime), 1000, 40);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// The free spins' look comes 2 s after the intro posts its end.
TEST_F(Zazedudu, TheFreeSpinsLookFollowsTheIntrosNotice) {
    forceStops(kThreeScatters);
    startSpin();
    waitUntil([&] { return !machine().m_IconLayer->isVisible(); });
    wait(0.6f);  // the opening picture is behind it
    core::post(CZazeDuduBonusIn::kDoneNotice);
    EXPECT_EQ(
        framesUntil([&] { return machine().m_BgBack->texture()->path().ends_with("bonus_bg_back.png"); }),
        1 + 2 * engine::kFramesPerSecond);
    EXPECT_FALSE(machine().m_BonusInSprite->hasEnded());
    playOut();
}

// The intro's last picture stands in place of the reels until its notice goes, under a popup too; the reels
// come back as the notice reaches the machine, on the next frame.
TEST_F(Zazedudu, TheReelsComeBackWithTheIntrosNotice) {
    forceStops(kThreeScatters);
    startSpin();
    framesUntil([&] { return machine().m_FreeSpinLeft == kFreeSpinAward; });
    playUnderAPopup([&] {
        framesUntil([&] { return !machine().m_IconLayer->isVisible(); });
        framesUntil([&] { return machine().m_BonusInSprite->hasEnded(); });
        EXPECT_FALSE(machine().m_IconLayer->isVisible());
        EXPECT_EQ(machine().m_BonusInSprite->node(), nullptr);
        EXPECT_EQ(framesUntil([&] { return machine().m_IconLayer->isVisible(); }), 1);
    });
    playOut();
}

// Two seconds after a win, half a second after a loss.
using ZazeduduBigWins = test::Machine<CZazedudu, test::everyWinIsBig<title>>;

// Too small a big win for a popup of its own is still shared once, and not again once the show is over.
TEST_F(ZazeduduBigWins, ABigWinIsSharedOnce) {
    forceStops(kSeventeenLineBets);
    spin();
    EXPECT_EQ(featureCount("big_win"), 1);
}

// A big win's popup opens 0.7 s after its line pay shows, or 2.5 s with its multipliers.
TEST_F(ZazeduduBigWins, ABigWinsPopupOpensAtItsOwnTimeFromTheShow) {
    const std::pair<slot::Stops, int> kCases[]{{kSeventeenLineBets, 42}, {kDoubled, 150}};
    for (int shared = 1; const auto& [stops, frames] : kCases) {
        forceStops(stops);
        startSpin();
        machine().m_WildCycleStart = 0;
        waitUntil([&] { return machine().m_WinCounter->isVisible(); });
        EXPECT_NEAR(framesUntil([&] { return featureCount("big_win") == shared; }), frames, 1) << frames;
        playOut();
        ++shared;
    }
}

// The wolves' 392 line bets are a big win: the balance shows it a second and a half after its popup opens,
// with the popup still open.
TEST_F(Zazedudu, ABigWinIsCreditedWhileItsPopupStands) {
    forceStops(kTotemWindow);
    startSpin();
    framesUntil([&] { return featureCount("big_win") == 1; });
    ASSERT_EQ(featureCount("big_win"), 1);
    EXPECT_FALSE(isCredited());
    EXPECT_NEAR(framesUntil([&] { return isCredited(); }), 90, 2);
    playOut();
    expectBooksAgree();
}

// On the last free spin, with the bonus's end to follow, the balance still waits its 1.5 s into the popup.
TEST_F(Zazedudu, ABigWinOnTheLastFreeSpinIsCreditedOnItsPopupsTime) {
    const auto pays = [](const slot::Window& w) {
        return slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).pay();
    };
    forceStops(kMultipliedBonusWin);
    for (int spin = 1; spin < kFreeSpinAward; ++spin)
        forceWhere([&](const slot::Window& w) { return w.count(Scatter) < 3 && pays(w) == 0; }, 3);
    forceWhere(
        [&](const slot::Window& w) {
            return w.count({Scatter, Jackpot}) < 3 && pays(w) >= 12 * 25;
        },
        3);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    const int shared = featureCount("big_win");
    waitUntil([&] { return featureCount("big_win") > shared; });
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    EXPECT_NEAR(framesUntil([&] { return isCredited(); }), 90, 2);
    playOut();
    expectBooksAgree();
}

// The popup opens at its time even while a long count of the multipliers runs, and the count goes on to its
// end.
TEST_F(ZazeduduBigWins, AMultipliedBigWinsPopupDoesNotWaitForItsCount) {
    // Nine digits to count, most of them 9s: a tick for each step of the leading one.
    ASSERT_TRUE(room().SetLineBet(39'990'000));
    forceStops(kDoubled);
    startSpin();
    machine().m_WildCycleStart = 0;
    waitUntil([&] { return machine().m_WinCounter->isVisible(); });
    EXPECT_NEAR(framesUntil([&] { return featureCount("big_win") == 1; }), 150, 1);
    EXPECT_TRUE(machine().m_CountUp.running());
    EXPECT_LT(framesUntil([&] { return !machine().m_CountUp.running(); }), 40);
    EXPECT_EQ(machine().m_CountUp.shown, traces.back().lineWin);
    playOut();
    EXPECT_EQ(featureCount("big_win"), 1);
    expectBooksAgree();
}

// Nothing waits after the popup that the show has opened: the machine is free as soon as its close is
// handled.
TEST_F(Zazedudu, ABigWinsSpinEndsAsItsPopupCloses) {
    forceStops(kTotemWindow);
    startSpin();
    EXPECT_LE(framesFreeAfterPopupHeld(5), 2);
    expectBooksAgree();
}

// A win reaches the balance 0.9 s after its line pay shows, or 2.7 s with its multipliers, however long their
// count took.
TEST_F(Zazedudu, AWinIsCreditedAtItsOwnTimeFromTheShow) {
    const struct {
        slot::Stops stops;
        bool multiplied;
        int frames;
    } kCases[]{{kSeventeenLineBets, false, 54}, {kDoubled, true, 162}};
    for (const auto& test : kCases) {
        forceStops(test.stops);
        startSpin();
        machine().m_WildCycleStart = 0;
        waitUntil([&] { return machine().m_WinCounter->isVisible(); });
        EXPECT_EQ(machine().m_MultiplierBonus > 0, test.multiplied);
        EXPECT_NEAR(framesUntil([&] { return isCredited(); }), test.frames, 2) << test.frames;
        playOut();
    }
    expectBooksAgree();
}

// A tap spins again once the result's lines are up and the spin is over, before the win reaches the balance
// at its own time from the show: the next spin's start credits it. The timeline has the spin free from the
// first frame in which a tap is taken.
TEST_F(Zazedudu, ATapSpinsAgainBeforeTheWinIsCredited) {
    const struct {
        slot::Stops stops;
        int toCredit;
    } kCases[]{{kSeventeenLineBets, 54}, {kDoubled, 162}};
    for (const auto& test : kCases) {
        forceStops(test.stops);
        startSpin();
        machine().m_WildCycleStart = 0;
        const std::size_t before = finished.size();
        playUntil([&] { return finished.size() > before; });
        const slot::SpinTimeline untouched = finished.back().at;
        ASSERT_TRUE(untouched.free && untouched.shown);
        EXPECT_EQ(untouched.credited, *untouched.shown + test.toCredit);

        forceStops(test.stops);
        startSpin();
        machine().m_WildCycleStart = 0;
        const auto [pressed, at] = firstPressTaken();
        EXPECT_EQ(pressed, *untouched.free) << test.toCredit;
        EXPECT_LT(pressed, *untouched.credited);
        EXPECT_EQ(at.credited, pressed);
        playOut();
    }
    expectBooksAgree();
}

// With multipliers the spin is over as their count ends ("win.mp3"), and a tap is taken from that frame; the
// payout result 0.1 s later leaves the next spin's running reels without the last one's lines.
TEST_F(Zazedudu, AMultipliedSpinIsOverAsItsCountEnds) {
    forceStops(kDoubled);
    startSpin();
    machine().m_WildCycleStart = 0;
    const std::size_t before = finished.size();
    playUntil([&] { return finished.size() > before; });
    const slot::SpinTimeline untouched = finished.back().at;
    ASSERT_EQ(soundFrames(untouched, "win.mp3").size(), 1u);
    EXPECT_EQ(untouched.free, soundFrames(untouched, "win.mp3")[0]);

    forceStops(kDoubled);
    startSpin();
    machine().m_WildCycleStart = 0;
    const auto [pressed, at] = firstPressTaken();
    EXPECT_EQ(pressed, soundFrames(at, "win.mp3").at(0));
    const std::int64_t startedAt = machine().m_LastStopTime;
    wait(0.2f);
    EXPECT_GT(machine().m_StepsLeft, 0);
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 0);
    EXPECT_EQ(machine().m_LastStopTime, startedAt);
    playOut();
    expectBooksAgree();
}

TEST_F(Zazedudu, AutoPlayWaitsLongerAfterAWin) {
    for (const slot::Stops& stops : {kLoss, kSeventeenLineBets}) forceStops(stops);
    const std::vector<int> pauses = autoPlayPauses(2);
    EXPECT_EQ(traces[1].lineWin, 17 * machine().m_LineBet);
    EXPECT_THAT(pauses[0], testing::AllOf(testing::Ge(500), testing::Lt(800)));
    EXPECT_THAT(pauses[1], testing::AllOf(testing::Ge(2000), testing::Lt(2500)));
}

// Auto-play is off from the spin that wins the bonus until the congratulations have gone, its button
// showing so as the base game's controls come back, and then on again.
TEST_F(Zazedudu, AutoPlayGoesOnAfterTheFreeSpins) {
    forceStops(kThreeScatters);
    tap(machine().m_AutoButton);
    playUntil([this] { return !traces.empty(); });
    EXPECT_FALSE(machine().m_IsAuto);
    playUntil([this] { return machine().m_FreeSpinMode; });
    playUntil([this] { return !machine().m_FreeSpinMode; });
    step();
    EXPECT_TRUE(machine().m_AutoButton->isVisible());
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_FALSE(machine().m_AutoButton->isSelected());
    playUntil([this] { return machine().m_SpinsPaidFor == 2; });
    EXPECT_EQ(traces.size(), 4);
}

// Back in the base game, 3.8 s after the bonus's end sound, auto-play's next spin waits its delay less half a
// second: 1.5 s after a last free spin that won, none after one that lost.
TEST_F(Zazedudu, AutoPlayAfterTheBonusWaitsItsDelayLessHalfASecond) {
    const auto pays = [](const slot::Window& w) {
        return slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).pay() > 0;
    };
    const auto queueBonus = [&](bool lastWins) {
        forceStops(kThreeScatters);
        for (int spin = 1; spin <= kFreeSpinAward; ++spin)
            forceWhere([=](const slot::Window& w) { return pays(w) == (lastWins || spin < kFreeSpinAward); },
                       3);
    };
    std::optional<std::uint64_t> endSound;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (!endSound && path.ends_with("end_freespin.mp3"))
            endSound = engine::Director::instance().frameCount();
    });
    queueBonus(true);
    tap(machine().m_AutoButton);
    for (const bool lastWins : {true, false}) {
        SCOPED_TRACE(lastWins);
        endSound.reset();
        playUntil([&] { return endSound.has_value(); });
        if (lastWins) queueBonus(false);
        playUntil([&] { return !machine().m_FreeSpinMode && machine().m_StepsLeft > 0; });
        EXPECT_EQ(traces.back().lineWin > 0, lastWins);
        EXPECT_NEAR(static_cast<double>(engine::Director::instance().frameCount() - *endSound),
                    (lastWins ? 5.3 : 3.8) * engine::kFramesPerSecond, 5);
    }
    engine::Audio::instance().setListener({});
}

TEST_F(Zazedudu, TheSpinThatWinsTheBonusIsPaidInFullBeforeIt) {
    forceStops(kMultipliedBonusWin);
    startSpin();
    machine().m_WildCycleStart = 0;
    expectPaidBeforeFreeSpins();
    EXPECT_EQ(traces[0].lineWin, 21 * machine().m_LineBet);
}

TEST_F(Zazedudu, AJackpotBesideAMultipliedLineIsPaidOnce) {
    forceStops(kMoonsBesideAMultiplier);
    startSpin();
    machine().m_WildCycleStart = 0;
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    playOut();
    wait(10);
    expectBooksAgree();
    EXPECT_EQ(traces.back().lineWin, 86 * machine().m_LineBet);
    EXPECT_EQ(featureCount("multiplier"), 1);
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(account().won, traces.back().lineWin + jackpot);
}

// Its popup opens with the payout result, 0.1 s after the lines show; beside multipliers with the first of
// the two, before their count has begun.
TEST_F(Zazedudu, FiveMoonsWinTheJackpot) {
    for (int won = 1; const slot::Stops& stops : {slot::Stops{}, kMoonsBesideAMultiplier}) {
        forceStops(stops);
        startSpin();
        machine().m_WildCycleStart = 0;
        const std::int64_t before = machine().m_ShowStart;
        framesUntil([&] { return machine().m_ShowStart != before; });
        EXPECT_EQ(framesUntil([&] { return featureCount("jackpot") == won; }), 6) << won;
        EXPECT_FALSE(machine().m_CountUp.running());
        playOut();
        EXPECT_EQ(featureCount("jackpot"), won++);
    }
}

// Five moons on line 20 and no line that pays: the moons play, and nothing beside them fades, as nothing
// was paid.
TEST_F(Zazedudu, AJackpotWithoutALinePayFadesNothing) {
    forceStops(kMoonsAlone);
    startSpin();
    playUntil([&] { return featureCount("jackpot") == 1; });
    ASSERT_EQ(machine().m_BaseWin, 0);
    const std::vector<slot::Cell> moons = machine().m_Window.find({Jackpot});
    ASSERT_EQ(moons.size(), 5u);
    for (int reel = 0; reel < 5; ++reel) {
        for (int row = 0; row < 3; ++row) {
            const CSlotIcon& icon = *machine().IconAt({reel, row});
            const bool moon = std::ranges::find(moons, slot::Cell{reel, row}) != moons.end();
            EXPECT_EQ(icon.m_IsAnimating, moon) << reel << "," << row;
            EXPECT_EQ(icon.opacity(), 255) << reel << "," << row;
        }
    }
    playOut();
}

// A popup that opens as the lines show holds up nothing of the show: the multipliers count in, and the win
// is in the balance at its own time from the show, under the popup.
TEST_F(Zazedudu, TheShowKeepsItsTimesUnderAPopup) {
    for (const auto& [stops, frames] : {std::pair{kSeventeenLineBets, 54}, {kDoubled, 162}}) {
        forceStops(stops);
        startSpin();
        machine().m_WildCycleStart = 0;
        framesUntil([&] { return machine().m_WinCounter->isVisible(); });
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        EXPECT_EQ(framesUntil([&] { return isCredited(); }), frames) << frames;
        EXPECT_FALSE(machine().m_CountUp.running());
        EXPECT_EQ(machine().m_WinCounter->value(), traces.back().lineWin);
        EXPECT_TRUE(machine().CheckPopupList());
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    expectBooksAgree();
}

TEST_F(Zazedudu, TheWonLinesAreDrawnOverTheCabinetWithTheLineNumbersBeneathThem) {
    const CDrawWinLine& lines = *machine().m_WinLineDrawer;
    EXPECT_EQ(lines.parent(), machine().m_BonusInSprite->parent());
    EXPECT_GT(lines.zOrder(), machine().m_BonusInSprite->zOrder());
    ASSERT_FALSE(machine().m_LineNumbers.empty());
    for (const engine::Sprite* number : machine().m_LineNumbers) EXPECT_LT(number->zOrder(), lines.zOrder());
}

// The reels fill a window of 778 by 462, cells of 154 by 154 two apart, standing on the console (2 points
// over (92, 88), where its top edge would cover their foot), and a won line runs through its row on each
// reel, from 84 to 877 across.
TEST_F(Zazedudu, TheReelsAndTheWonLinesStandAtTheirPoints) {
    const slot::Layout& layout = machine().m_Layout;
    EXPECT_EQ(layout.window, (engine::Rect{92, 90, 778, 462}));
    EXPECT_EQ(layout.cell, (engine::Size{154, 154}));
    EXPECT_EQ(layout.gap, (engine::Vec2{2, 0}));
    constexpr auto kPoints = slot::pointedPaths(slot::kLines25, {84, 165, 325, 485, 645, 805, 877},
                                                std::array<float, 3>{165, 320, 475});
    const CDrawWinLine& drawer = *machine().m_WinLineDrawer;
    for (int line = 0; line < 25; ++line) EXPECT_EQ(drawer.path(line), kPoints[line]) << "line " << line + 1;
    EXPECT_EQ(drawer.zOrder(), 12);
    machine().m_WinLines = {0, 3, 13};
    machine().showWinBettingLine();
    screenshot("zazedudu-won-lines");
}

TEST_F(Zazedudu, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_EQ(pages[0].size(), 12);
    EXPECT_THAT(pages[0], Contains("5 - JackPot"));
    EXPECT_EQ(pages[3].size(), 27);
}

// A press of AUTO between the spin that wins the free spins and their start is not taken: auto-play is off
// after them, as the winning spin found it.
TEST_F(Zazedudu, APressOfAutoBeforeTheFreeSpinsIsNotKeptAfterThem) {
    forceStops(kThreeScatters);
    startSpin();
    EXPECT_FALSE(autoPlayOnAfterFreeSpinsPressedBefore());
    playOut();
}

}  // namespace
}  // namespace zazedudu
