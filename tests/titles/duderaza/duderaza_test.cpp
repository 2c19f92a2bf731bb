#include <gmock/gmock.h>

#include "engine/audio.h"
#include "slot/rules/multi_wild.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "titles/duderaza/machine.h"
#include "ui/popup_manager.h"

namespace duderaza {
namespace {

constexpr int W = Wild;

static_assert(std::is_base_of_v<engine::Layer, CVolcanoPrediction>);

// As printed: positions 0 to 25 of reels 1 to 5, a reel's stop and the two above it in the window from the
// bottom up.
constexpr const char* kPrintedStartStrips =
    "10, 2, 8, 10, 9, 3, 11, 5, 4, 2, 7, 11, 10, 9, 8, 4, 3, 7, 2, 8, 6, 10, 6, 5, 11, 6\n"
    "6, 4, 1, 6, 11, 9, 8, 3, 6, 5, 3, 11, 4, 9, 8, 4, 10, 9, 7, 10, 11, 8, 7, 5, 4, 7\n"
    "3, 3, 3, 7, 8, 11, 3, 10, 8, 2, 11, 5, 9, 4, 3, 9, 10, 5, 9, 8, 7, 6, 2, 10, 6, 8\n"
    "7, 5, 1, 6, 5, 11, 8, 6, 10, 9, 8, 7, 9, 4, 5, 9, 11, 10, 3, 8, 10, 3, 8, 4, 5, 11\n"
    "11, 2, 9, 4, 11, 10, 7, 9, 3, 4, 10, 7, 2, 10, 8, 9, 2, 8, 6, 5, 3, 2, 8, 7, 11, 9\n";
constexpr const char* kPrintedNormalStrips =
    "7, 9, 1, 10, 9, 3, 11, 5, 4, 2, 7, 11, 10, 6, 8, 3, 4, 8, 7, 2, 6, 8, 10, 5, 11, 6\n"
    "6, 10, 1, 6, 11, 4, 8, 3, 6, 4, 5, 3, 11, 9, 8, 4, 10, 9, 7, 5, 8, 9, 7, 5, 4, 7\n"
    "4, 11, 1, 7, 8, 11, 9, 10, 8, 2, 11, 9, 5, 3, 4, 9, 3, 5, 9, 8, 7, 6, 2, 10, 6, 8\n"
    "4, 7, 1, 6, 5, 11, 10, 9, 8, 9, 7, 5, 9, 11, 10, 4, 5, 7, 10, 4, 11, 8, 3, 6, 8, 11\n"
    "5, 6, 1, 4, 11, 3, 8, 5, 10, 11, 7, 9, 6, 4, 10, 7, 2, 10, 8, 2, 9, 6, 2, 8, 7, 9\n";
constexpr const char* kPrintedFreeSpinStrips =
    "5, 6, 1, 8, 11, 9, 4, 3, 10, 5, 4, 11, 10, 8, 7, 6, 8, 3, 9, 7, 3, 11, 6, 5, 10, 7\n"
    "11, 9, 1, 11, 4, 3, 9, 7, 6, 11, 8, 4, 10, 8, 5, 6, 10, 5, 9, 7, 3, 11, 4, 10, 6, 5\n"
    "9, 8, 1, 8, 7, 3, 11, 4, 7, 10, 6, 5, 10, 7, 6, 4, 8, 11, 3, 7, 10, 3, 9, 5, 4, 11\n"
    "5, 11, 1, 10, 5, 4, 7, 6, 9, 3, 4, 8, 5, 4, 3, 9, 8, 7, 6, 3, 9, 11, 3, 6, 8, 10\n"
    "9, 7, 1, 6, 10, 5, 8, 9, 11, 10, 7, 11, 4, 5, 10, 6, 11, 3, 8, 5, 4, 11, 3, 9, 7, 8\n";
// Lines 1 to 25, the rows of reels 1 to 5, row 0 at the bottom.
constexpr const char* kPrintedLines =
    "1 1 1 1 1, 2 2 2 2 2, 0 0 0 0 0, 2 1 0 1 2, 0 1 2 1 0, 1 2 2 2 1, 1 0 0 0 1, 2 2 1 0 0, 0 0 1 2 2, "
    "1 2 1 0 1, 1 0 1 2 1, 2 1 1 1 2, 0 1 1 1 0, 2 1 2 1 2, 0 1 0 1 0, 1 1 2 1 1, 1 1 0 1 1, 2 2 0 2 2, "
    "0 0 2 0 0, 2 0 0 0 2, 0 2 2 2 0, 2 2 1 2 2, 0 0 1 0 0, 1 2 1 2 1, 1 0 1 0 1";
// Symbol, then five, four, three and two of a kind; five of the wild itself win the jackpot and pay nothing
// on their line, five of any other wild pay 200.
constexpr const char* kPrintedPays =
    "1 0 60 20 2, 12 200 60 20 2, 13 200 60 20 2, 101 200 60 20 2, 102 200 60 20 2, 3 120 36 12 2, "
    "4 80 24 8 0, 5 70 21 7 0, 6 60 18 6 0, 7 50 15 5 0, 8 40 12 4 0, 9 30 10 3 0, 10 20 6 2 0, 11 10 3 1 0, "
    "2 0 0 0 0";

TEST(DuderAzaRules, TheStripsLinesAndPaysAreThoseOfTheTables) {
    const std::pair<const char*, const ReelStrips*> sets[]{{kPrintedStartStrips, &kStartStrips},
                                                           {kPrintedNormalStrips, &kNormalStrips},
                                                           {kPrintedFreeSpinStrips, &kFreeSpinStrips}};
    for (const auto& [printed, table] : sets)
        EXPECT_THAT(test::unlikePrintedInPlay(slot::Strips(*table), kRows, printed), testing::IsEmpty());

    EXPECT_THAT(test::unlikePrintedLines(title().machine.lines, kPrintedLines), testing::IsEmpty());
    // Each run is ended by a scatter.
    EXPECT_THAT(test::unlikePrintedPays(kLineRules, kPays, Scatter, kPrintedPays), testing::IsEmpty());
}

TEST(DuderAzaRules, PaysTheBetterReadingAndAddsUpBigMeat) {
    const struct {
        slot::PayLine line;
        slot::Run run;
    } cases[]{
        {{W, W, W, W, W}, {Wild, 5, 1, 0}},  // the jackpot
        {{W, W, W, W, SmallMeat}, {Wild, 5, 1, 200}},
        {{Volcano, W, W, W, W}, {Wild, 5, 1, 200}},
        {{BigMeat, BigMeat, Dino, Dino, Dino}, {Dino, 5, 4, 80}},
        {{BigMeat, BigMeat, BigMeat, Dino, Dino}, {Dino, 5, 6, 80}},
        {{BigMeat, Axe, Axe, Axe, Axe}, {Axe, 5, 2, 40}},
        {{W, W, W, Stone, Stone}, {Wild, 3, 1, 20}},
        {{BurnWild, Volcano, BurnWild, Necklace, Necklace}, {Necklace, 5, 1, 30}},
        {{W, Scatter, W, W, W}, {Wild, 1, 1, 0}},
        {{Scatter, W, W, W, W}, {Scatter, 1, 1, 0}},
        {{Hunter, Hunter, Axe, Vase, Stone}, {Hunter, 2, 1, 2}},
        {{Dino, Dino, Axe, Vase, Stone}, {Dino, 2, 1, 0}},
        {{Hunter, Hunter, Hunter, Hunter, Hunter}, {Hunter, 5, 1, 120}},
        {{SmallMeat, Deer, BigMeat, Deer, Tiger}, {Deer, 4, 2, 15}},
    };
    for (const auto& [line, run] : cases)
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, kPays), run) << testing::PrintToString(line);
}

TEST(DuderAzaRules, ABigMeatLineSharesItsExtraOutAmongItsWilds) {
    // Line 1 runs along the middle row.
    const slot::Window window = slot::Window::fromRows({{Axe, Vase, Axe, Vase, Axe},
                                                        {BigMeat, BigMeat, BigMeat, Dino, Dino},
                                                        {Stone, Stone, Vase, Stone, Vase}});
    const slot::PayLines line1 = std::span(slot::kLines25).first<1>();
    const slot::LineWins wins = slot::evaluateLines(window, line1, kLineRules, kPays);
    const std::vector<CMultiWildInfo> cells =
        slot::multiplierMoney(window, line1, wins, kLineRules, 1, slot::RowOrder::BottomUp);
    ASSERT_EQ(cells.size(), 3u);
    // Six times 80 is 400 more than the line: a quarter each, and the rest to the last.
    EXPECT_EQ(cells[0].m_TotalAward, 100);
    EXPECT_EQ(cells[1].m_TotalAward, 100);
    EXPECT_EQ(cells[2].m_TotalAward, 200);
    EXPECT_EQ(cells[2].getHitBetLines(), std::vector<int>{0});
}

TEST(DuderAzaRules, AVolcanosAreaIsTheNeighboursInTheWindow) {
    EXPECT_THAT(predictionArea({3, 2}),
                testing::ElementsAre(slot::Cell{3, 1}, slot::Cell{2, 2}, slot::Cell{4, 2}, slot::Cell{4, 1},
                                     slot::Cell{2, 1}, slot::Cell{3, 0}, slot::Cell{1, 2}));
    EXPECT_EQ(predictionArea({1, 0}).size(), 7u);
    EXPECT_EQ(predictionArea({2, 1}).size(), 10u);
}

TEST(DuderAzaRules, WildsStandOnlyInTheThirdPlaceAndScattersOnlyOnTheOddReels) {
    for (const ReelStrips* strips : {&kNormalStrips, &kFreeSpinStrips}) {
        for (int reel = 0; reel < kReels; ++reel) {
            EXPECT_EQ(std::ranges::count((*strips)[reel], Wild), 1) << reel;
            EXPECT_EQ((*strips)[reel][2], Wild) << reel;
            const auto scatters = std::ranges::count((*strips)[reel], Scatter);
            EXPECT_EQ(scatters > 0, strips == &kNormalStrips && reel % 2 == 0) << reel;
        }
    }
}

class DuderAza : public test::Machine<CDuderAza, title> {
protected:
    void SetUp() override {
        test::Machine<CDuderAza, title>::SetUp();
        machine().m_Odds.volcanoFrom = machine().m_Odds.volcanoFromInFreeSpins = kVolcanoModulus;  // never
    }
    Money lineBets(Money amount) const { return amount / machine().m_LineBet; }
    // Every animal after the first escapes, or none does.
    void setEscapes(bool escape) {
        machine().m_Odds.escapeBelow = machine().m_Odds.escapeBelowInFreeSpins = escape ? kCatchModulus : 0;
    }
    void setBigMeat(bool big) {
        machine().m_Odds.bigMeatFrom = machine().m_Odds.bigMeatFromInFreeSpins = big ? 0 : kMeatModulus;
    }
    void expectWindowShown(const slot::Window& window) const {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                ASSERT_NE(icon, nullptr);
                EXPECT_EQ(icon->m_Id, window[reel][row]) << reel << ", " << row;
            }
        }
    }
    // The bonus's closing picture is playing, from the bonus's end until it tells of its own.
    bool closingPlays() {
        const engine::Ref<CDuderAzaBonusOver> closing = find<CDuderAzaBonusOver>();
        return closing && closing->node();
    }
    // The win of a window as traced, by the rules alone.
    Money linePays(const slot::Window& window) const {
        return slot::evaluateLines(window, slot::kLines25, kLineRules, kPays).total() * machine().m_LineBet;
    }
};

// Hunters on the bottom row of reels 1 to 3; a tiger, a mammoth, a dino, another dino and a tiger in view.
constexpr slot::Stops kHunters{5, 7, 13, 0, 0};
constexpr slot::Cell kFirstAnimal{0, 2};
constexpr slot::Stops kThreeScatters{9, 0, 9, 0, 16};
// On the free-spin strips: hunters on the bottom row of reels 1 to 3, and five animals.
constexpr slot::Stops kHuntersInFreeSpins{7, 5, 5, 0, 0};

TEST_F(DuderAza, TheFirstScreenShowsTheStartStrips) {
    screenshot("duderaza-rest");
    EXPECT_THAT(std::span(machine().m_Window[0]).first(kRows), testing::ElementsAre(Vase, Scatter, Axe));
    // The spin plays the normal strips, and the drawn rows above and below the window never take a cell.
    startSpin();
    playUntil([&] { return machine().m_StepsLeft < machine().m_SpinSteps - 20; });
    EXPECT_EQ(machine().m_ReelArray.at(0, 2), kNormalStrips[0][2]);
    EXPECT_EQ(machine().m_ReelArray.at(0, 0), kNormalStrips[0][0]);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* shown = machine().IconAt({reel, row});
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->m_Id, machine().m_Window[reel][row]);
        }
        EXPECT_EQ(machine().IconAt({reel, kRows}), nullptr) << reel;
    }
    playOut();
}

// The spin ends and is scored in the first step in which no reel moves on, a step after the last reel's last
// move, before its bounce is over; the fifth reel's scatter still sounds.
TEST_F(DuderAza, TheSpinIsScoredInTheFirstStepInWhichNoReelMovesOn) {
    forceStops(kThreeScatters);
    startSpin();
    EXPECT_EQ(framesFromLastMoveToScore(), slot::ReelMotion::kUsualFramesPerStep);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    playOut();
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(soundFrames(finished.front(), "scatter.mp3").size(), 3u);
}

// A scatter sounds as its reel lands even where a burn has covered it: the burns join the window only as it
// is scored, and a burned scatter then starts no free spins.
TEST_F(DuderAza, AScatterUnderABurnStillSoundsAsItsReelLands) {
    machine().m_Odds.volcanoFrom = 0;
    bool burned = false;
    for (int spin = 0; spin < 20 && !burned; ++spin) {
        forceStops(kThreeScatters);
        const std::size_t before = finished.size();
        startSpin();
        playOut();
        ASSERT_GT(finished.size(), before);
        const slot::SpinTrace& played = finished[before];
        burned = played.window.count(Scatter) < 3;
        if (burned) {
            EXPECT_EQ(finished.size(), before + 1);  // no free spins followed
        }
        EXPECT_EQ(soundFrames(played, "scatter.mp3").size(), 3u) << spin;
    }
    EXPECT_TRUE(burned);
    expectBooksAgree();
}

// Bottom first, within the reels' clip and on the cabinet.
TEST_F(DuderAza, TheFeaturesPicturesStackInTheirOrder) {
    const auto drawnInOrder = [](const engine::Node& parent,
                                 std::initializer_list<const engine::Node*> nodes) {
        const std::vector<engine::Ref<engine::Node>> drawn = parent.children();
        const auto indexOf = [&](const engine::Node* node) {
            return std::ranges::find(drawn, node, &engine::Ref<engine::Node>::get) - drawn.begin();
        };
        std::vector<std::ptrdiff_t> order;
        for (const engine::Node* node : nodes) order.push_back(indexOf(node));
        return std::ranges::is_sorted(order) && order.back() < std::ssize(drawn);
    };
    // On the cabinet, hidden: the players, and the doubled wins' picture at (480, 280).
    const auto onCabinet = [&](const auto& is) -> const engine::Node* {
        for (const engine::Ref<engine::Node>& child : machine().m_MachineLayer->children()) {
            if (is(*child)) return child.get();
        }
        return nullptr;
    };
    const auto player = [&]<class T>(std::type_identity<T>) {
        return onCabinet([](const engine::Node& node) { return dynamic_cast<const T*>(&node) != nullptr; });
    };
    const engine::Node* allWins = onCabinet([](const engine::Node& node) {
        return dynamic_cast<const engine::Sprite*>(&node) && node.position() == engine::Vec2{480, 280};
    });
    ASSERT_TRUE(allWins);
    // The meat gauge stands on the console.
    EXPECT_EQ(machine().m_MeatGauge->parent(), machine().m_BgMenu);
    machine().m_Odds.volcanoFrom = 0;
    startSpin();
    ASSERT_TRUE(machine().m_Prediction);
    EXPECT_TRUE(drawnInOrder(*machine().m_Prediction->parent()->parent(),
                             {machine().m_IconLayer, machine().m_X2Layer, machine().m_FixedLayer,
                              machine().m_Prediction->parent(), machine().m_DirectedLayer}));
    EXPECT_TRUE(drawnInOrder(
        *machine().m_MachineLayer,
        {player(std::type_identity<CDuderAzaBonusIn>{}), player(std::type_identity<CDuderAzaBonusOver>{}),
         player(std::type_identity<CDuderAzaHunterMotion>{}), machine().m_BenefitEffect, allWins}));
    playOut();
}

TEST_F(DuderAza, HuntersTurnTheFirstAnimalAndTheLuckyOthersIntoMeatWilds) {
    setEscapes(true);
    forceStops(kHunters);
    startSpin();
    playUntil([&] { return machine().m_CatchList.size() == 1; });
    wait(0.5f);
    screenshot("duderaza-hunt");
    playUntil([&] { return !traces.empty(); });
    const slot::Window& played = traces[0].window;
    EXPECT_THAT(played[kFirstAnimal], testing::AnyOf(SmallMeat, BigMeat));
    EXPECT_EQ(played.count({SmallMeat, BigMeat}), 1);
    EXPECT_EQ(played.count(Hunter), 3);
    EXPECT_EQ(traces[0].lineWin, linePays(played));
    playOut();
    EXPECT_EQ(featureCount("hunt"), 1);
    EXPECT_EQ(account().won, traces[0].lineWin);

    // Fewer than three hunters stay at home.
    forceStops({5, 7, 0, 0, 0});
    spin();
    EXPECT_EQ(featureCount("hunt"), 1);
    expectBooksAgree();
}

// The animals that escaped and the hunters' walk leave their cells as the window is scored, so that a
// dimmed symbol is not covered by a bright picture of the hunt.
TEST_F(DuderAza, TheHuntsPicturesGoAsTheWindowIsScored) {
    setEscapes(true);
    forceStops(kHunters);
    startSpin();
    playUntil([&] { return machine().m_CatchList.size() == 1; });
    ASSERT_GT(machine().m_DirectedLayer->childCount(), 0);
    playUntil([&] { return !traces.empty(); });
    EXPECT_EQ(machine().m_DirectedLayer->childCount(), 0);
    playOut();
}

// Once a hunt has caught something, the scored window stands still: no symbol plays, not even a winning one.
TEST_F(DuderAza, AfterACatchTheScoredWindowStandsStill) {
    const auto playing = [&] {
        return std::ranges::count_if(machine().m_IconLayer->children(), [](const auto& icon) {
            return icon->isVisible() && icon->runningActionCount() > 0;
        });
    };
    forceStops(kHunters);
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    ASSERT_GT(traces[0].lineWin, 0);
    wait(0.5f);
    screenshot("duderaza-after-catch");
    EXPECT_EQ(playing(), 0);
    playOut();

    forceWhere([&](const slot::Window& window) { return window.count(Hunter) == 0 && linePays(window) > 0; },
               kRows);
    startSpin();
    framesUntil([&] { return traces.size() == 2; });
    EXPECT_GT(playing(), 0) << "a win without a hunt plays";
    playOut();
}

// The hunt and the eruption are timed actions of the machine, which go on under a popup: the hunt scores its
// window 6.5 s after it sets out, and the eruption lets the reels stop again 6.5 s after it began.
TEST_F(DuderAza, TheHuntAndTheEruptionGoOnUnderAPopup) {
    forceStops(kHunters);
    startSpin();
    framesUntil([&] { return featureCount("hunt") == 1; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_NEAR(framesUntil([&] { return !traces.empty(); }), 6.5 * engine::kFramesPerSecond, 2);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();

    machine().m_Odds.volcanoFrom = 0;
    forceStops(kHunters);
    startSpin();
    ASSERT_TRUE(machine().m_IsEruptionRunning);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_NEAR(framesUntil([&] { return !machine().m_IsEruptionRunning; }), 6.5 * engine::kFramesPerSecond,
                2);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// Frame by frame from the grant, under a popup as without one: the two banners bounce and fly off from 2.15
// s, the win counter goes at 2.1 s, the counter shows the two spins more at 3.1 s and the gauge lights at 4.1
// s.
TEST_F(DuderAza, TheGaugesBenefitKeepsItsFrames) {
    for (const bool popup : {false, true}) {
        setEscapes(false);
        forceStops(kThreeScatters);
        forceStops(kHuntersInFreeSpins);  // five catches fill the gauge
        const std::size_t spins = traces.size();
        startSpin();
        playUntil([&] { return traces.size() == spins + 2; });
        while (!machine().m_IsAllWins) step();
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        const int left = machine().m_FreeSpinLeft;
        const CBonusStackSuccessEffect& effect = *machine().m_BenefitEffect;
        const auto flying = [&] { return effect.children()[0]->position() != engine::Vec2{250, 210}; };
        const auto lit = [&] {
            const auto* gauge =
                dynamic_cast<const engine::Sprite*>(machine().m_MeatGauge->children()[0].get());
            return gauge->texture()->path().ends_with("/bg_bonus_allwins_hit.png");
        };
        std::map<std::string, int> at;
        for (int frame = 1; frame <= 250; ++frame) {
            step();
            const auto mark = [&](const char* what, bool now) {
                if (now && !at.contains(what)) at[what] = frame;
            };
            mark("apply", flying());
            mark("counter hidden", !machine().m_WinCounter->isVisible());
            mark("count", machine().m_FreeSpinPanel->m_FreeSpinCount == left);
            mark("lit", lit());
        }
        EXPECT_EQ(at["apply"], 129) << popup;
        EXPECT_EQ(at["counter hidden"], 126) << popup;
        EXPECT_EQ(at["count"], 186) << popup;
        EXPECT_EQ(at["lit"], 246) << popup;
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    expectBooksAgree();
}

// So does the full gauge's benefit, which puts the win counter away 2.1 s after it shows.
TEST_F(DuderAza, TheGaugesBenefitGoesOnUnderAPopup) {
    setEscapes(false);
    forceStops(kThreeScatters);
    forceStops(kHuntersInFreeSpins);  // five catches fill the gauge
    startSpin();
    playUntil([&] { return featureCount("meat_benefit") == 1; });
    ASSERT_TRUE(machine().m_WinCounter->isVisible());
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_NEAR(framesUntil([&] { return !machine().m_WinCounter->isVisible(); }),
                2.1 * engine::kFramesPerSecond, 2);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A meat wild at rest stands on the last of its 17 frames.
TEST_F(DuderAza, MeatWildsStandOnTheirSeventeenthFrame) {
    for (const int meat : {SmallMeat, BigMeat}) {
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(meat);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->frame(), nullptr) << meat;
        EXPECT_TRUE(icon->frame()->name().ends_with("_17.png")) << icon->frame()->name();
    }
}

// The leap's last picture goes 0.2 s after the leap, 0.7 s before the player tells that it is over.
TEST_F(DuderAza, TheHuntersLeapLeavesTheScreenAMomentAfterItLands) {
    setEscapes(true);
    forceStops(kHunters);
    startSpin();
    CDuderAzaHunterMotion* leap = nullptr;
    playUntil([&] {
        leap = find<CDuderAzaHunterMotion>();
        return leap && leap->node();
    });
    EXPECT_EQ(leap->node()->runningTimeline(), "man_hit");
    int hiddenFor = 0;
    for (int frame = 0; frame < kFramesAtMost && !leap->hasEnded(); ++frame) {
        hiddenFor += !leap->node()->isVisible();
        step();
    }
    EXPECT_NEAR(hiddenFor, 42, 1);
    playOut();
}

TEST_F(DuderAza, BigMeatIsCountedInCellByCellAndItsLabelsGoWithTheSpin) {
    setEscapes(false);
    setBigMeat(true);
    forceStops(kHunters);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const slot::Window& played = traces[0].window;
    EXPECT_EQ(played.count(BigMeat), std::ssize(machine().m_TargetList));
    EXPECT_EQ(traces[0].lineWin, linePays(played));
    EXPECT_EQ(machine().m_WinCounter->value(), machine().m_BaseWin);
    EXPECT_GT(machine().m_MultiplierCells.size(), 1u);
    EXPECT_EQ(machine().m_X2Labels.size(), machine().m_TargetList.size());
    // Each label stands a little right of the middle of its cell's foot.
    const slot::Layout& layout = machine().m_Layout;
    for (const CHunterIconInfo& label : machine().m_X2Labels) {
        const engine::Vec2 corner = layout.cellInWindow(label.cell()) - layout.cell.center();
        EXPECT_EQ(label.m_Sprite->position(), corner + engine::Vec2(80, 50));
    }
    // Only the cell's labels swell as its share counts in: the meat itself does not play again.
    playUntil([&] { return machine().m_IsPumping; });
    const CMultiWildInfo& first = machine().m_MultiplierCells[0];
    EXPECT_LE(machine().IconAt({first.m_Reel, first.m_Row})->runningActionCount(), 1);
    wait(0.2f);
    screenshot("duderaza-big-meat");
    // Each share swells the counter from where it stands to a little under a fifth larger.
    float peak = 0;
    playUntil([&] {
        peak = std::max(peak, machine().m_WinCounter->scale());
        return machine().m_WinCounter->value() == traces[0].lineWin && !machine().m_IsPumping;
    });
    EXPECT_GT(peak, 1.15f);
    EXPECT_LT(peak, 1.22f);
    playOut();
    EXPECT_EQ(machine().m_WinCounter->value(), traces[0].lineWin);
    EXPECT_EQ(featureCount("multiplier"), 1);
    EXPECT_EQ(account().won, traces[0].lineWin);
    startSpin();
    EXPECT_EQ(machine().m_X2Layer->childCount(), 0);
    playOut();
    expectBooksAgree();
}

// The win is reported and captured as it is scored, so that neither its popup nor leaving can lose it.
TEST_F(DuderAza, ABigWinIsPaidWhetherItsPopupClosesOrThePlayerLeaves) {
    setEscapes(false);
    setBigMeat(true);
    for (const bool leaves : {false, true}) {
        forceStops(kHunters);
        startSpin();
        ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(); }, 60));
        leaves ? leave() : playOut();
        expectBooksAgree();
        EXPECT_EQ(account().won, traces[0].lineWin + (leaves ? traces[1].lineWin : 0)) << leaves;
    }
    EXPECT_EQ(featureCount("big_win"), 2);
}

TEST_F(DuderAza, BurnedCellsNeitherHuntNorAreHunted) {
    machine().m_Odds.volcanoFrom = 0;
    setEscapes(false);
    for (int spin = 0; spin < 4; ++spin) {
        const int hunts = featureCount("hunt");
        forceStops(kHunters);
        startSpin();
        playUntil([&] { return traces.size() == static_cast<std::size_t>(spin + 1); });
        const slot::Window& played = traces.back().window;
        const bool hunted = played.count(Hunter) >= kHuntersNeeded && played.count({SmallMeat, BigMeat}) > 0;
        EXPECT_EQ(featureCount("hunt"), hunts + (hunted ? 1 : 0));
        // Every animal left in view was hunted, and a meat wild never lies on a burned cell.
        if (hunted) {
            EXPECT_EQ(played.count(kAnimals), 0);
        }
        EXPECT_EQ(played.count({Volcano, BurnWild}), 1 + machine().m_BombCount);
        playOut();
    }
    expectBooksAgree();
}

TEST_F(DuderAza, AnEruptionBurnsCellsIntoWildsWhileTheReelsTurnOn) {
    machine().m_Odds.volcanoFrom = 0;
    const int started = slot::nowMs();
    startSpin();
    ASSERT_TRUE(machine().m_IsVolcanoTriggered);
    EXPECT_FALSE(machine().IsControlWinningRate());  // never re-drawn
    const slot::Cell centre = machine().m_Prediction->getVolcanoPosition();
    EXPECT_GE(centre.reel, 1);
    EXPECT_LE(centre.reel, 3);
    wait(3);
    tap(machine().m_SpinButton);  // no fast stop
    wait(1.5f);
    screenshot("duderaza-volcano");
    EXPECT_EQ(machine().m_StepsLeft, machine().m_SpinSteps);
    // The whole area is painted red at 40 %, on a grid of 156 x 154 boxes, each from one point past its
    // corner.
    const std::vector<engine::Vertex> painted = machine().m_Prediction->paintedTriangles();
    EXPECT_EQ(painted.size(), 6 * predictionArea(centre).size());
    for (const engine::Vertex& corner : painted) EXPECT_EQ(corner.color, (engine::Color4{255, 0, 0, 102}));
    for (const slot::Cell cell : predictionArea(centre)) {
        for (const engine::Vec2 from : {engine::Vec2(cell.reel * 156 + 1, cell.row * 154 + 1),
                                        engine::Vec2((cell.reel + 1) * 156 + 1, (cell.row + 1) * 154 + 1)}) {
            EXPECT_TRUE(
                std::ranges::any_of(painted, [&](const engine::Vertex& v) { return v.position == from; }));
        }
    }
    // As the reels resume, the volcano and the bombs rest on the fixed layer, under their clips.
    playUntil([&] { return !machine().m_IsEruptionRunning; });
    const auto bombs = static_cast<std::size_t>(1 + machine().m_BombCount);
    EXPECT_EQ(findAll<CSlotIcon>(machine().m_FixedLayer).size(), bombs);
    EXPECT_EQ(findAll<CSlotIcon>(machine().m_DirectedLayer).size(), bombs);
    playUntil([&] { return !traces.empty(); });
    EXPECT_GE(slot::nowMs() - started, 6500);
    const slot::Window& played = traces[0].window;
    EXPECT_EQ(played[centre], Volcano);
    const std::vector<slot::Cell> burned = played.find(BurnWild);
    EXPECT_THAT(burned.size(), testing::AllOf(testing::Ge(3u), testing::Le(4u)));
    const std::vector<slot::Cell> area = predictionArea(centre);
    for (const slot::Cell cell : burned) EXPECT_THAT(area, testing::Contains(cell));
    EXPECT_EQ(traces[0].lineWin, linePays(played));
    playOut();
    EXPECT_EQ(featureCount("volcano"), 1);
    EXPECT_EQ(machine().m_FixedLayer->childCount(), 0);
    expectBooksAgree();
}

// The volcano rises 1.5 s into the spin and the bombs fall from 5 s on, a quarter of a second apart, each
// clip once at a tenth of a second a frame; its rumble comes at 1 s.
TEST_F(DuderAza, AnEruptionsClipsPlayATenthOfASecondAFrame) {
    machine().m_Odds.volcanoFrom = 0;
    startSpin();
    const auto bombCount = static_cast<std::size_t>(machine().m_BombCount);
    const auto clips = [&] { return findAll<CSlotIcon>(machine().m_DirectedLayer); };
    EXPECT_NEAR(framesUntil([&] { return !clips().empty(); }), 90, 2);
    const CSlotIcon& volcano = *clips()[0];
    EXPECT_NEAR(framesUntil([&] { return volcano.runningActionCount() == 0; }), volcano.FrameCount() * 6, 2);
    EXPECT_NEAR(framesUntil([&] { return clips().size() > 1; }), 300 - 90 - volcano.FrameCount() * 6, 3);
    const CSlotIcon& bomb = *clips()[1];
    EXPECT_NEAR(framesUntil([&] { return bomb.runningActionCount() == 0; }), bomb.FrameCount() * 6, 2);
    playOut();
    ASSERT_FALSE(finished.empty());
    EXPECT_THAT(soundFrames(finished[0], "volcano_appear.mp3"), testing::ElementsAre(60));
    const std::vector<int> bombs = soundFrames(finished[0], "volcano_bomb.mp3");
    ASSERT_EQ(bombs.size(), bombCount);
    EXPECT_EQ(bombs[0], 300);
    for (std::size_t bomb = 1; bomb < bombs.size(); ++bomb) EXPECT_EQ(bombs[bomb] - bombs[bomb - 1], 15);
}

// Each step of the eruption on its frame from the spin's start, under a popup as without one: the rumble at
// 1 s, the volcano at 1.5 s, the red area at 4 s, the bombs from 5 s a quarter of a second apart, and the
// resting wilds with the reels' countdown at 6.5 s.
TEST_F(DuderAza, TheEruptionsStepsFallOnTheirFrames) {
    machine().m_Odds.volcanoFrom = 0;
    for (const bool popup : {false, true}) {
        startSpin();
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        const auto clips = [&] { return findAll<CSlotIcon>(machine().m_DirectedLayer).size(); };
        const int volcano = framesUntil([&] { return clips() == 1; });
        const int painted =
            volcano + framesUntil([&] { return !machine().m_Prediction->paintedTriangles().empty(); });
        const int bomb = painted + framesUntil([&] { return clips() == 2; });
        const int over = bomb + framesUntil([&] { return !machine().m_IsEruptionRunning; });
        EXPECT_EQ(findAll<CSlotIcon>(machine().m_FixedLayer).size(), 1 + machine().m_BombCount);
        const int bombs = machine().m_BombCount;
        ui::popupManager().RemoveAllPopup();
        playOut();
        // The first bomb's clip and its sound come together, at 5 s.
        const std::vector<int> sounded = soundFrames(finished.back(), "volcano_bomb.mp3");
        ASSERT_EQ(sounded.size(), static_cast<std::size_t>(bombs)) << popup;
        const int start = sounded[0] - bomb;  // the spin's timeline against the frames counted here
        EXPECT_EQ(sounded[0], 300) << popup;
        for (int i = 1; i < bombs; ++i) EXPECT_EQ(sounded[i], 300 + 15 * i) << popup;
        EXPECT_THAT(soundFrames(finished.back(), "volcano_appear.mp3"), testing::ElementsAre(60)) << popup;
        EXPECT_EQ(start + volcano, 90) << popup;
        EXPECT_EQ(start + painted, 240) << popup;
        EXPECT_EQ(start + over, 390) << popup;
    }
    expectBooksAgree();
}

// Neither the hunt nor the eruption waits for a popup: under one that opens as it begins, it ends when it
// would without one, 6.5 s later.
TEST_F(DuderAza, APopupHoldsNeitherTheHuntNorTheEruption) {
    setEscapes(false);
    const auto framesUnder = [&](bool popup, const std::function<bool()>& begun,
                                 const std::function<bool()>& over) {
        startSpin();
        framesUntil(begun);
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        const int frames = framesUntil(over);
        ui::popupManager().RemoveAllPopup();
        playOut();
        return frames;
    };
    for (const bool popup : {false, true}) {
        forceStops(kHunters);
        const int hunts = featureCount("hunt");
        const std::size_t scored = traces.size();
        EXPECT_NEAR(
            framesUnder(
                popup, [&] { return featureCount("hunt") > hunts; }, [&] { return traces.size() > scored; }),
            390, 1)
            << popup;
    }
    machine().m_Odds.volcanoFrom = 0;
    for (const bool popup : {false, true}) {
        EXPECT_NEAR(framesUnder(
                        popup, [&] { return machine().m_IsEruptionRunning; },
                        [&] { return !machine().m_IsEruptionRunning; }),
                    390, 1)
            << popup;
    }
    expectBooksAgree();
}

// Frame by frame from the spin that wins them: the free spins' greeting comes 0.3 s after a spin that won
// nothing else (1.5 s after a win), the reels give way to the intro 1.6 s later, and come back 2 s after
// with the bonus layout; the controls stay while the intro plays.
TEST_F(DuderAza, TheFreeSpinsAreGreetedAndIntroducedInTheirOwnTime) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const int greeting = traces[0].lineWin > 0 ? 90 : 18;
    while (!machine().m_FreeSpinMode) step();
    const auto reelsShown = [&] { return machine().m_IconLayer->isVisible(); };
    int hidden = 0;
    for (; reelsShown(); ++hidden) step();
    const engine::Ref<CDuderAzaBonusIn> intro = find<CDuderAzaBonusIn>();
    ASSERT_TRUE(intro && intro->node());
    EXPECT_EQ(intro->node()->runningTimeline(), "bonus_in");
    int shown = 0;
    for (; !reelsShown(); ++shown) {
        EXPECT_FALSE(machine().m_MeatGauge->isVisible()) << shown;
        EXPECT_TRUE(machine().m_TotalBetText->isVisible()) << shown;
        EXPECT_FALSE(machine().m_BlockLayer->isVisible()) << shown;  // no shade over the intro
        step();
    }
    EXPECT_EQ(hidden, greeting + 96);
    EXPECT_EQ(shown, 120);
    EXPECT_TRUE(machine().m_MeatGauge->isVisible());
    EXPECT_FALSE(machine().m_TotalBetText->isVisible());
    // The bonus layout comes up over the triggering window, its scatters bright and the rest dimmed.
    expectWindowShown(traces[0].window);
    for (const slot::Cell cell : {slot::Cell{1, 0}, slot::Cell{3, 0}})
        EXPECT_EQ(machine().IconAt(cell)->opacity(), 60) << cell.reel;
    EXPECT_EQ(machine().IconAt({0, 0})->opacity(), 255);
    playOut();
}

// The counter's caption reads as for the last spin from one spin left, and on through the last one.
TEST_F(DuderAza, TheCounterNamesTheLastSpinUntilTheBonusEnds) {
    forceStops(kThreeScatters);
    startSpin();
    const auto caption = [&] { return machine().m_FreeSpinPanel->m_Caption->texture()->path(); };
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 2; });
    EXPECT_THAT(caption(), testing::EndsWith("/text_freespin.png"));
    playUntil([&] { return machine().m_FreeSpinLeft == 1; });
    EXPECT_THAT(caption(), testing::EndsWith("/text_freespin2.png"));
    playUntil([&] { return machine().m_FreeSpinLeft == 0; });
    EXPECT_THAT(caption(), testing::EndsWith("/text_freespin2.png"));
    playOut();
}

// After the last free spin: the closing picture and the normal layout 0.8 s after the bonus's end, and normal
// play 0.3 s after the picture has told of its end (0.9 s after its 1.6 s timeline).
TEST_F(DuderAza, TheFreeSpinsEndInTheirOwnTime) {
    forceStops(kThreeScatters);
    startSpin();
    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    while (!closingPlays()) step();  // to the frame
    const engine::Ref<CDuderAzaBonusOver> closing = find<CDuderAzaBonusOver>();
    ASSERT_TRUE(closing && closing->isVisible());
    EXPECT_FALSE(machine().m_Congratulations->isVisible());  // it plays alone
    EXPECT_EQ(closing->node()->runningTimeline(), "bonus_out");
    EXPECT_FALSE(machine().m_IconLayer->isVisible());
    EXPECT_EQ(machine().m_MeatGauge->stackCount(), 0);
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 48);
    EXPECT_TRUE(machine().m_IconLayer->isVisible());
    expectWindowShown(traces.back().window);  // the last free spin's, not a sample
    EXPECT_FALSE(machine().IsAtRest());
    EXPECT_EQ(framesUntil([&] { return closing->hasEnded(); }), 102);
    EXPECT_EQ(framesUntil([&] { return machine().IsAtRest(); }), 18);
    expectBooksAgree();
}

// The intro and the closing picture each take their last picture away in the frame in which they tell of
// their end, 0.9 s after their timeline.
TEST_F(DuderAza, TheBonussPlayersLeaveAsTheyTellOfTheirEnd) {
    forceStops(kThreeScatters);
    startSpin();
    const auto leavesAsItEnds = [&](const CAniFileObserver& player) {
        EXPECT_NE(player.node(), nullptr);
        while (!player.hasEnded()) step();  // frame by frame
        EXPECT_EQ(player.node(), nullptr);
    };
    playUntil([&] { return find<CDuderAzaBonusIn>() != nullptr; });
    leavesAsItEnds(*find<CDuderAzaBonusIn>());
    playUntil([&] { return find<CDuderAzaBonusOver>() != nullptr; });
    leavesAsItEnds(*find<CDuderAzaBonusOver>());
    playOut();
}

// The free spins start 0.5 s after the intro tells of its end, and normal play 0.3 s after the closing
// picture does, counted from the frame of their notice, under a popup as without one.
TEST_F(DuderAza, TheBonusGoesOnFromItsPlayersNoticesInTheirOwnTime) {
    for (const bool popup : {false, true}) {
        forceStops(kThreeScatters);
        startSpin();
        const auto framesFromTheNotice = [&](const CAniFileObserver& player,
                                             const std::function<bool()>& next) {
            while (!player.hasEnded()) step();
            if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
            const int frames = framesUntil(next);
            ui::popupManager().RemoveAllPopup();
            return frames;
        };
        playUntil([&] { return find<CDuderAzaBonusIn>() && find<CDuderAzaBonusIn>()->isVisible(); });
        EXPECT_EQ(framesFromTheNotice(*find<CDuderAzaBonusIn>(), [&] { return machine().m_IsAuto; }), 30)
            << popup;
        playUntil([&] { return closingPlays(); });
        EXPECT_EQ(framesFromTheNotice(*find<CDuderAzaBonusOver>(),
                                      [] { return core::sound().GetBGMPath().ends_with("/sound/bg.mp3"); }),
                  18)
            << popup;
        playOut();
    }
    expectBooksAgree();
}

// The way into the free spins (from the trigger through the wait to the scatters' greeting, the intro and the
// notice of its end to half a second later) and the way out (from the closing picture to normal play) take as
// long under a popup as without one.
// The hand-over after a spin's result is a timed step: a popup opened as the spin is scored holds neither it
// nor the scatters' greeting that follows it.
TEST_F(DuderAza, APopupHoldsNotTheHandOverToTheScattersGreeting) {
    const auto& director = engine::Director::instance();
    std::array<int, 2> greeted{};
    for (const bool popup : {false, true}) {
        std::uint64_t scored = 0;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (path.ends_with("/win.mp3")) scored = director.frameCount();
        });
        forceStops(kThreeScatters);
        startSpin();
        playUntil([&] { return scored > 0; });
        framesUntil([&] { return core::sound().GetBGMPath().ends_with("/sound/bonus_bg.mp3"); }, popup);
        greeted[popup] = static_cast<int>(director.frameCount() - scored);
        engine::Audio::instance().setListener({});
        playOut();
    }
    EXPECT_EQ(greeted[0], 90 + 90);  // a win: 1.5 s to the hand-over, 1.5 s more to the greeting
    EXPECT_EQ(greeted[1], greeted[0]);
    expectBooksAgree();
}

TEST_F(DuderAza, ThePopupsOfTheBonusHoldNeitherItsIntroNorItsEnd) {
    const auto framesThroughTheBonus = [&](bool popup) {
        forceStops(kThreeScatters);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinMode; });
        EXPECT_FALSE(core::sound().GetBGMPath().ends_with("/sound/bonus_bg.mp3"));
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        const int in = framesUntil([&] { return machine().m_IsAuto; });
        ui::popupManager().RemoveAllPopup();
        playUntil([&] { return closingPlays(); });
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        const int out = framesUntil([&] { return core::sound().GetBGMPath().ends_with("/sound/bg.mp3"); });
        ui::popupManager().RemoveAllPopup();
        playOut();
        return std::pair{in, out};
    };
    const auto [in, out] = framesThroughTheBonus(false);
    const auto [inUnderAPopup, outUnderAPopup] = framesThroughTheBonus(true);
    EXPECT_EQ(inUnderAPopup, in);
    EXPECT_EQ(outUnderAPopup, out);
    expectBooksAgree();
}

// Nor does one that opens while the bonus waits, 1.5 s after its last spin's win, to end: the all-wins
// picture of that doubled win goes as the wait begins.
TEST_F(DuderAza, APopupAfterTheLastFreeSpinsResultHoldsNotTheBonusEnd) {
    setEscapes(true);
    setBigMeat(false);
    forceStops(kThreeScatters);
    // Each free spin alike: a catch each, and the full gauge's two spins more.
    for (int spin = 0; spin < kFreeSpins + kBenefitSpins; ++spin) forceStops(kHuntersInFreeSpins);
    startSpin();
    playUntil([&] { return traces.size() == 1 + kFreeSpins + kBenefitSpins; });
    ASSERT_GT(traces.back().lineWin, 0);
    engine::Node* allWins = nullptr;
    for (const auto& child : machine().m_MachineLayer->children()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        if (sprite && sprite->texture() && sprite->texture()->path().ends_with("/allwins.png"))
            allWins = child.get();
    }
    ASSERT_NE(allWins, nullptr);
    framesUntil([&] { return allWins->isVisible(); });
    framesUntil([&] { return !allWins->isVisible(); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return closingPlays(); }), 90);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// Each piece of meat makes the gauge's hunter wink once, a tenth of a second a frame.
TEST_F(DuderAza, TheGaugeWinksATenthOfASecondAFrame) {
    CBonusStackGauge& gauge = *machine().m_MeatGauge;
    gauge.setVisible(true);
    gauge.plusMeat();
    const std::vector<CSlotIcon*> icons = findAll<CSlotIcon>(&gauge);
    ASSERT_EQ(icons.size(), 1u);
    const CSlotIcon& wink = *icons[0];
    EXPECT_EQ(framesUntil([&] { return wink.runningActionCount() == 0; }), wink.FrameCount() * 6);
}

// After their bounce, "all wins" comes back small low over the reels and drops onto the gauge, and "2 spins"
// spins onto the free-spin counter, turning four times forward on its way.
TEST_F(DuderAza, TheBenefitsBannersFlyFromTheirPoints) {
    CBonusStackSuccessEffect& effect = *machine().m_BenefitEffect;
    engine::Node& allWins = *effect.children()[0];
    engine::Node& twoSpins = *effect.children()[1];
    effect.showSuccessBenefit();
    framesUntil([&] { return allWins.position() != engine::Vec2{250, 210}; });
    EXPECT_EQ(allWins.position(), (engine::Vec2{20, 50}));
    EXPECT_FLOAT_EQ(allWins.scale(), 0.4f);
    EXPECT_EQ(twoSpins.position(), (engine::Vec2{250, 300}));
    float turned = 0;
    for (float last = twoSpins.rotation(); twoSpins.runningActionCount() > 0 && twoSpins.opacity() < 255;) {
        step();
        EXPECT_GE(twoSpins.rotation(), last) << "turns back";
        turned += twoSpins.rotation() - last;
        last = twoSpins.rotation();
    }
    EXPECT_FLOAT_EQ(turned, 4 * 360);
    framesUntil([&] { return allWins.runningActionCount() + twoSpins.runningActionCount() == 0; });
    EXPECT_EQ(allWins.position(), (engine::Vec2{-80, -40}));
    EXPECT_EQ(twoSpins.position(), (engine::Vec2{534, -48}));
}

// Nothing of the payout waits for a popup, in the free spins either: the doubled win counts up under one.
TEST_F(DuderAza, UnderAPopupTheDoubledWinCountsUpAllTheSame) {
    setEscapes(false);
    forceStops(kThreeScatters);
    forceStops(kHuntersInFreeSpins);  // five catches fill the gauge
    forceStops(kHuntersInFreeSpins);
    startSpin();
    playUntil([&] { return featureCount("all_wins") == 1; });
    ASSERT_TRUE(machine().m_FreeSpinMode);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const Money doubled = traces.back().lineWin;
    EXPECT_LT(framesUntil([&] { return machine().m_WinCounter->value() == doubled; }), kFramesAtMost);
    ui::popupManager().RemoveAllPopup();
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    expectBooksAgree();
}

// The doubled win's pulse grows a twentieth a frame to 1.19, stands 0.6 s at its peak, and only then shrinks.
TEST_F(DuderAza, TheDoubledWinsPulseShrinksBackAWhileAfterItsPeak) {
    setEscapes(false);
    forceStops(kThreeScatters);
    forceStops(kHuntersInFreeSpins);
    forceStops(kHuntersInFreeSpins);
    startSpin();
    playUntil([&] { return traces.size() == 3; });  // the first doubled spin, as it is scored
    ASSERT_LT(framesUntil([&] { return featureCount("all_wins") == 1; }), kFramesAtMost);
    EXPECT_EQ(framesUntil([&] { return !machine().m_Pulse.running(); }), 3);  // the first step with the count
    EXPECT_FLOAT_EQ(machine().m_WinCounter->scale(), 1.19f);
    EXPECT_EQ(framesUntil([&] { return machine().m_Pulse.target == 1; }), 36);
    playOut();
    expectBooksAgree();
}

TEST_F(DuderAza, AFullMeatGaugeGrantsTwoSpinsAndDoublesEveryLaterWin) {
    setEscapes(false);
    forceStops(kThreeScatters);
    forceStops(kHuntersInFreeSpins);  // five catches fill the gauge
    forceStops(kHuntersInFreeSpins);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinLeft == kFreeSpins; });
    wait(2.5f);
    screenshot("duderaza-intro");
    playUntil([&] { return traces.size() == 2; });
    EXPECT_EQ(machine().m_MeatGauge->stackCount(), CBonusStackGauge::kMeats);
    EXPECT_EQ(traces[1].lineWin, linePays(traces[1].window));  // its own win stays single
    playUntil([&] { return featureCount("meat_benefit") == 1; });
    wait(1);
    screenshot("duderaza-benefit");
    playUntil([&] { return traces.size() == 3; });
    EXPECT_EQ(traces[2].lineWin, 2 * linePays(traces[2].window));
    EXPECT_GT(traces[2].lineWin, 0);
    playUntil([&] { return featureCount("all_wins") == 1; });
    wait(0.3f);
    screenshot("duderaza-all-wins");
    playUntil([&] { return traces.size() == 1 + kFreeSpins + kBenefitSpins; });
    for (std::size_t spin = 3; spin < traces.size(); ++spin)
        EXPECT_EQ(traces[spin].lineWin, 2 * linePays(traces[spin].window));
    playUntil([&] { return closingPlays(); });
    wait(0.6f);
    screenshot("duderaza-outro");
    EXPECT_FALSE(machine().m_Congratulations->isVisible());  // the closing picture plays alone
    playOut();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_FALSE(machine().m_IsAllWins);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_EQ(machine().m_MeatGauge->stackCount(), 0);
    EXPECT_EQ(featureCount("meat_benefit"), 1);
    Money won = 0;
    for (const slot::SpinTrace& spin : traces) won += spin.lineWin;
    EXPECT_EQ(account().won, won);
    expectBooksAgree();
}

TEST_F(DuderAza, ADoubledWinIsPaidWhenThePlayerLeavesWhileItCountsUp) {
    setEscapes(false);
    forceStops(kThreeScatters);
    forceStops(kHuntersInFreeSpins);
    forceStops(kHuntersInFreeSpins);
    startSpin();
    playUntil([&] { return featureCount("all_wins") == 1; });
    leave();
    expectBooksAgree();
    Money won = 0;
    for (const slot::SpinTrace& spin : traces) won += spin.lineWin;
    EXPECT_EQ(account().won, won);
}

// The other lines' win reaches the balance 0.7 s after the score, as any win that is no big one; the
// jackpot's popup, 1 s after it, pays the jackpot alone.
TEST_F(DuderAza, FiveWildsWinTheJackpotAndTheOtherLinesArePaidOnTheirOwnTime) {
    forceStops({2, 2, 2, 2, 2});
    spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
    const slot::SpinTrace& won = finished.back();
    EXPECT_GT(won.lineWin, 0);
    ASSERT_TRUE(won.at.shown && won.at.credited);
    EXPECT_EQ(*won.at.credited - *won.at.shown, 42);
    EXPECT_EQ(soundFrames(won.at, "coin_spin.mp3").front(), *won.at.credited + 1);
    expectBooksAgree();
}

TEST_F(DuderAza, ThePayTableNamesTheJackpotAndPricesEveryWildAlike) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_THAT(pages[3], testing::Contains("5 - JackPot"));
    EXPECT_THAT(pages[3], testing::Contains("2 - 400"));
    EXPECT_THAT(pages[4], testing::Contains("2 - 400"));  // two hunters
}

// The console has no bet button of its own: the bet is changed by touching the bet area.
TEST_F(DuderAza, TheLineBetShowsInItsOwnColourOnAConsoleWithoutABetButton) {
    EXPECT_EQ(machine().m_LineBetText->label()->color(), (engine::Color{224, 225, 158}));
    EXPECT_EQ(machine().m_BetButton, nullptr);
    EXPECT_TRUE(machine().m_BetTouchArea->isVisible());
}

// The bet list's entries overlap by 5, each figure 20 below its entry's middle.
TEST_F(DuderAza, TheBetListsFiguresStandLowOnTheirEntries) {
    const CSlotBetList& list = *machine().m_BetList;
    const float width = list.Item(0)->contentSize().width;
    for (int entry = 0; entry < slot::kBetChoices; ++entry) {
        const engine::Node& item = *list.Item(entry);
        EXPECT_FLOAT_EQ(item.position().x - list.Item(0)->position().x, entry * (width - 5)) << entry;
        const std::vector<engine::Ref<engine::Node>> parts = item.children();
        const auto text = std::ranges::find_if(parts, [](const engine::Ref<engine::Node>& part) {
            return dynamic_cast<const CVMText*>(part.get()) != nullptr;
        });
        ASSERT_NE(text, parts.end()) << entry;
        EXPECT_EQ((*text)->position(), item.contentSize().center() - (engine::Vec2{0, 20})) << entry;
    }
    machine().ShowBetList(true);
    screenshot("duderaza-bet-list");
}

TEST_F(DuderAza, TheFrameSitsAPointBelowTheBack) {
    EXPECT_EQ(machine().m_BgFront->position(), machine().m_BgBack->position() - (engine::Vec2{0, 1}));
}

// The bet's touch area stands 43 in from the console's left edge, the bet texts at their own points, the pay
// table's button on the console's foot a point right of the screen's middle, the auto and spin buttons by
// their lower left corners, the free spins' panel and the bet list at their own points; the meat gauge by its
// lower left corner in the console's.
TEST_F(DuderAza, TheConsolesControlsStandAtTheirPoints) {
    const CDuderAza& slot = machine();
    EXPECT_EQ(slot.m_MeatGauge->anchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(slot.m_MeatGauge->position(), (engine::Vec2{0, 0}));
    EXPECT_EQ(test::cornerOf(*slot.m_MeatGauge), test::cornerOf(*slot.m_BgMenu));
    EXPECT_EQ(slot.m_BetTouchArea->worldBoundingBox().x, 43);
    EXPECT_FLOAT_EQ(slot.m_PayTableButton->worldBoundingBox().center().x, slot::kScreen.width / 2 + 1);
    test::expectPlaced({
        {"line bet", slot.m_LineBetText->position(), {113, 25}},
        {"total bet", slot.m_TotalBetText->position(), {250, 25}},
        {"pay table", {0, test::cornerOf(*slot.m_PayTableButton).y}, {0, 0}},
        {"auto", test::cornerOf(*slot.m_AutoButton), {641, 3}},
        {"spin", test::cornerOf(*slot.m_SpinButton), {772, 3}},
        {"free spins", slot.m_FreeSpinPanel->position(), {764, 37}},
        {"bet list", slot.m_BetList->position(), {166, 200}},
    });
}

// The intro and the closing picture stand centred 40 below the screen's middle, the hunter's leap over the
// left of the reels, each file's root that far from its player.
TEST_F(DuderAza, TheAnimationsStandAtTheirPoints) {
    const auto placed = [&]<class T>(std::type_identity<T>) {
        playUntil([&] { return find<T>() && find<T>()->node(); });
        const T& player = *find<T>();
        EXPECT_EQ(player.node()->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
        return player.position() + player.node()->position();
    };
    forceStops(kHunters);
    startSpin();
    const engine::Vec2 leap = placed(std::type_identity<CDuderAzaHunterMotion>{});
    EXPECT_FLOAT_EQ(leap.x, 322);
    EXPECT_FLOAT_EQ(leap.y, 306);
    playOut();
    forceStops(kThreeScatters);
    startSpin();
    for (const engine::Vec2 at :
         {placed(std::type_identity<CDuderAzaBonusIn>{}), placed(std::type_identity<CDuderAzaBonusOver>{})}) {
        EXPECT_FLOAT_EQ(at.x, 480);
        EXPECT_FLOAT_EQ(at.y, 279.7f);
    }
    playOut();
}

// A won line takes its own zigzag across the window, not the rows' middles, and its number stands at its end:
// the first thirteen on the left, from 49 across, the others on the right, from 870. The lines lie over the
// frame and under the numbers.
TEST_F(DuderAza, WonLinesRunThroughTheirOwnPointsToTheirNumbers) {
    EXPECT_EQ(machine().m_WinLineDrawer->zOrder(), slot::kReelsDepth);
    for (const engine::Sprite* number : machine().m_LineNumbers)
        EXPECT_GT(number->zOrder(), machine().m_WinLineDrawer->zOrder());
    const struct {
        int line;
        slot::LinePath points;
    } cases[]{
        {4, {{{84, 515}, {216, 383}, {349, 250}, {482, 117}, {616, 241}, {750, 375}, {877, 509}}}},
        {19, {{{84, 202}, {202, 202}, {316, 202}, {482, 536}, {642, 180}, {763, 180}, {877, 180}}}},
        {25, {{{84, 273}, {181, 273}, {329, 172}, {482, 310}, {641, 172}, {771, 269}, {877, 269}}}},
    };
    for (const auto& [line, points] : cases) {
        EXPECT_EQ(machine().m_WinLineDrawer->path(line - 1), points) << line;
        const engine::Sprite& number = *machine().m_LineNumbers.at(line - 1);
        const bool left = line <= 13;
        EXPECT_FLOAT_EQ(number.worldBoundingBox().center().y, left ? points.front().y : points.back().y)
            << line;
        EXPECT_FLOAT_EQ(number.worldBoundingBox().x, left ? 49 : 870) << line;
    }
}

}  // namespace
}  // namespace duderaza
