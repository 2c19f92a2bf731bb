#include "titles/rivazaduzuda/machine.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "core/free_spins.h"
#include "core/jackpot_party.h"
#include "core/misc_func.h"
#include "engine/audio.h"
#include "engine/clipping.h"
#include "engine/files.h"
#include "engine/input.h"
#include "hud/game_top.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "ui/popup_manager.h"

namespace rivazaduzuda {
namespace {

// Stops that pay nothing but what they are named for.
constexpr slot::Stops kLoss{41, 24, 13, 6, 31};
constexpr slot::Stops kThirtyLineBets{43, 26, 8, 5, 8};
constexpr slot::Stops kTrigger{16, 6, 16, 46, 32};
constexpr slot::Stops kWheel{8, 36, 48, 4, 16};
constexpr slot::Stops kWheelAndSevenFirecrackers{20, 34, 38, 12, 16};
constexpr slot::Stops kEightFirecrackers{1, 0, 36, 12, 1};

// The nodes as they are drawn, bottom first.
void collectDrawn(const engine::Node& node, std::vector<const engine::Node*>& drawn) {
    std::vector<engine::Ref<engine::Node>> children = node.children();
    std::ranges::stable_sort(children, {}, [](const auto& child) { return child->zOrder(); });
    auto child = children.begin();
    for (; child != children.end() && (*child)->zOrder() < 0; ++child) collectDrawn(**child, drawn);
    drawn.push_back(&node);
    for (; child != children.end(); ++child) collectDrawn(**child, drawn);
}

// Whether `lower` is drawn before `upper`, and so beneath it where they meet.
bool drawsBeneath(const engine::Node& lower, const engine::Node& upper) {
    const engine::Node* root = &lower;
    while (root->parent()) root = root->parent();
    std::vector<const engine::Node*> drawn;
    collectDrawn(*root, drawn);
    const auto at = [&](const engine::Node& node) { return std::ranges::find(drawn, &node) - drawn.begin(); };
    return at(lower) < at(upper) && at(upper) < std::ssize(drawn);
}

// A bonus's congratulation stands from the corner of the cabinet's front, 2 below the screen's foot.
constexpr engine::Vec2 kCongratulationCorner{0, -2};

// Three free-spin symbols or more, and a line win.
bool winsFreeSpinsAndPays(const slot::Window& window) {
    return window.count(FreeSpin) >= 3 &&
           slot::evaluateLines(window, slot::kLines25, kLineRules, kPays).total() > 0;
}

class Rivazaduzuda : public test::Machine<CRivaZaduzuda, title> {
protected:
    Money shareOf(int tier) const { return machine().m_MultiJackpot[tier] / 100 / 5; }
    void playUntilCounting() {
        playUntil([&] { return machine().m_CountUp.running(); });
    }
    void playUntilWheelStops() {
        playUntil([&] { return machine().m_Wheel && machine().m_Wheel->hasStopped(); });
    }
    // Free spins of which only the first pays, up to the last one's result.
    void playToTheLastPaidFreeSpin() {
        forceStops(kTrigger);
        forceStops(kThirtyLineBets);
        for (int spin = 1; spin < kBonusSpins; ++spin) forceStops(kLoss);
        startSpin();
        playUntil([&] { return traces.size() == 1u + kBonusSpins; });
    }
    // On a machine entered anew, a spin that wins nothing but its wheel, up to its score.
    void playWheelSpinToItsScore() {
        leave();
        enter(title());
        machine().m_ScriptedWheel = {{11, 0, 0}};
        forceStops(kWheel);
        finished.clear();
        startSpin();
        playUntil([&] { return machine().m_StepsLeft == 0; });
    }
};

// From the scoring, as the reels' steps run out: the won lines' numbers on the first frame more than 50 ms
// later, the count on the 21st frame.
// The console's bet counters (on the hidden texts' places), buttons, bet area and bet list stand at the
// title's own points; the buttons and the bet area by theirs on the console, which stands 2 below the
// screen's foot.
TEST_F(Rivazaduzuda, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    screenshot("rivazaduzuda-console");
    const float console = machine().m_BgMenu->worldBoundingBox().y;
    EXPECT_EQ(console, -2);
    test::expectPlaced(machine(),
                       {{"lineBet", {283, 19}},
                        {"totalBet", {553, 16}},
                        {"payTableButton", {30 + 65, console + 3 + 29}},
                        {"betTouch", {186, console + 3}},
                        {"autoButton", {640, console + 3}},
                        {"spinButton", {784, console + 4}},
                        {"betList", {151, 120}},
                        {"betSpacing", {0, 0}}},
                       0.5);
    const engine::Node& entry = *machine().m_BetList->Item(1);
    EXPECT_NEAR(test::drawnBox(*entry.children().back()).center().y - entry.worldBoundingBox().center().y,
                -13, 0.5);
}

TEST_F(Rivazaduzuda, TheLineNumbersLightAfter50MsAndTheCountStartsOnThe21stFrame) {
    forceStops(kThirtyLineBets);
    startSpin();
    const auto lit = [&] {
        return std::ranges::any_of(machine().m_LineNumbers, [](const engine::Sprite* number) {
            return number && number->isVisible();
        });
    };
    const std::size_t before = traces.size();
    while (machine().m_StepsLeft > 0) step();
    // Scored in this frame.
    ASSERT_EQ(traces.size(), before + 1);
    int lines = -1;
    int count = -1;
    for (int frame = 1; frame < 60 && count < 0; ++frame) {
        step();
        if (lines < 0 && lit()) lines = frame;
        if (count < 0 && machine().m_CountUp.running()) count = frame;
    }
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(count, 21);
    playOut();
}

// Each click goes to the event log, the one that only ends the count and the one that comes too soon too.
TEST_F(Rivazaduzuda, AClickEndsTheCountAndStartsNoSpin) {
    screenshot("riva_base");
    const Money before = user().m_Coin;
    forceStops(kThirtyLineBets);
    startSpin();
    playUntilCounting();
    wait(0.9f);
    screenshot("riva_win");
    user().m_SoundLogOn = true;
    const auto clicksLogged = [&] {
        const std::string log = engine::readFile(phone.webLogPath()).value_or("");
        int clicks = 0;
        for (std::size_t at = 0; (at = log.find(":\"OnSpinClick", at)) != std::string::npos; ++at) ++clicks;
        return clicks;
    };
    tap(machine().m_SpinButton);
    wait(0.1f);
    EXPECT_EQ(Money{user().m_Coin}, before + 5 * machine().m_LineBet);
    EXPECT_EQ(clicksLogged(), 1);
    tap(machine().m_SpinButton);
    EXPECT_EQ(clicksLogged(), 2);
    playOut();
    EXPECT_EQ(machine().m_SpinsPaidFor, 1);
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CRivaZaduzuda()"));
}

// A click during the count ends it in the click itself: the whole win shown and in the balance, its flourish
// and its end's sound, and nothing of it again with the next frame.
TEST_F(Rivazaduzuda, AClickEndsTheCountInItsOwnFrame) {
    const Money before = user().m_Coin;
    forceStops(kThirtyLineBets);
    startSpin();
    playUntilCounting();
    wait(0.5f);
    int endSounds = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("snd_payout_end.mp3")) ++endSounds;
    });
    const auto flourishes = [this] {
        return std::ranges::count_if(machine().m_MachineLayer->children(), [](const auto& child) {
            return dynamic_cast<const CObjectSlot*>(child.get()) && child->zOrder() == slot::kWinEffectDepth;
        });
    };
    machine().OnSpinClick();
    EXPECT_FALSE(machine().m_CountUp.running());
    EXPECT_EQ(Money{user().m_Coin}, before + 5 * machine().m_LineBet);
    EXPECT_EQ(endSounds, 1);
    EXPECT_EQ(flourishes(), 1);
    step(2);
    engine::Audio::instance().setListener({});
    EXPECT_EQ(Money{user().m_Coin}, before + 5 * machine().m_LineBet);
    EXPECT_EQ(endSounds, 1);
    EXPECT_EQ(flourishes(), 1);
    playOut();
    EXPECT_EQ(machine().m_SpinsPaidFor, 1);
}

// After the count the flourish stands 1.8 s, and the machine takes no spin until it goes. A click in its
// first 1.5 s is quiet, within a second of the half second the count's end adds to the stop; a later one
// sounds as any click does, and starts nothing.
TEST_F(Rivazaduzuda, AClickAsTheFlourishEndsSoundsAndStartsNoSpin) {
    for (const auto& [sinceTheStop, heard] : {std::pair{800, 0}, std::pair{1100, 1}}) {
        SCOPED_TRACE(sinceTheStop);
        forceStops(kThirtyLineBets);
        startSpin();
        playUntilCounting();
        playUntil([&] { return !machine().m_CountUp.running(); });
        while (slot::nowMs() - machine().m_LastStopTime < sinceTheStop) step();
        ASSERT_TRUE(machine().m_Steps.busy()) << "the flourish is over";
        int clicks = 0;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (path.ends_with("sound/Common_Click.mp3")) ++clicks;
        });
        tap(machine().m_SpinButton);
        engine::Audio::instance().setListener({});
        EXPECT_EQ(clicks, heard);
        EXPECT_EQ(machine().m_StepsLeft, 0);
        playOut();
    }
}

// A tap counts once a whole second has passed since the last stop; auto-play waits until it is over.
TEST_F(Rivazaduzuda, ATapSpinsOnceASecondHasPassedSinceTheLastStop) {
    forceStops(kLoss);
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    const auto sinceTheStop = [&] { return slot::nowMs() - machine().m_LastStopTime; };
    constexpr int kFrameMs = (1000 + engine::kFramesPerSecond - 1) / engine::kFramesPerSecond;
    while (machine().IsBusy() || sinceTheStop() + kFrameMs < 1000) step();  // to the frame before the second
    machine().OnSpinClick();
    EXPECT_EQ(machine().m_StepsLeft, 0) << "a frame too soon";
    step();
    ASSERT_EQ(sinceTheStop(), 1000);
    EXPECT_FALSE(machine().IsCanAutoRun());
    machine().OnSpinClick();
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();
}

// The flourish behind the counter at the count's end is shown at twice the size of its art, centred on
// (480, 118).
TEST_F(Rivazaduzuda, ThePayoutFlourishStandsAtTwiceItsSizeOn118) {
    forceStops(kThirtyLineBets);
    startSpin();
    playUntilCounting();
    playUntil([&] { return !machine().m_CountUp.running(); });
    wait(0.3f);
    screenshot("riva_payout");
    const CObjectSlot* flourish = nullptr;
    for (const engine::Ref<engine::Node>& child : machine().m_MachineLayer->children()) {
        const auto* effect = dynamic_cast<const CObjectSlot*>(child.get());
        if (effect && effect->frame() && effect->frame()->name().starts_with("payout_")) flourish = effect;
    }
    ASSERT_NE(flourish, nullptr);
    EXPECT_FLOAT_EQ(flourish->scale(), 2);
    const engine::Vec2 at = flourish->parent()->convertToWorldSpace(flourish->position());
    EXPECT_FLOAT_EQ(at.x, 480);
    EXPECT_FLOAT_EQ(at.y, 118);
    playOut();
}

// The reel-spin sound comes 0.3 s after the click, beneath a popup as well: its 18 frames count from the
// frame after the tap's.
TEST_F(Rivazaduzuda, TheReelSpinSoundComes18FramesAfterTheClickWithOrWithoutAPopup) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        forceStops(kLoss);
        tap(machine().m_SpinButton);
        ASSERT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
        EXPECT_EQ(framesUntil([&] { return machine().m_SpinSoundId != CSoundBase::kNoSound; }, popup), 18);
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
}

// The flourish at the count's end stands 1.8 s, and goes hidden and still.
// The reel-spin sound follows a click 0.3 s on only when the click started a spin: a click refused for want
// of chips leaves the machine still and silent.
TEST_F(Rivazaduzuda, TheReelSpinSoundComesOnlyWithASpin) {
    user().m_Coin = machine().TotalBet() - 1;
    tap(machine().m_SpinButton);
    wait(0.5f);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
    EXPECT_EQ(machine().m_SpinSoundId, CSoundBase::kNoSound);

    user().m_Coin = 100 * machine().TotalBet();
    forceStops(kLoss);
    ui::popupManager().RemoveAllPopup();
    tap(machine().m_SpinButton);
    ASSERT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    wait(0.25f);
    EXPECT_EQ(machine().m_SpinSoundId, CSoundBase::kNoSound);
    wait(0.1f);
    EXPECT_NE(machine().m_SpinSoundId, CSoundBase::kNoSound);
    playOut();
}

// The flourish plays a picture every 0.1 s and stands its 1.8 s, 108 frames, from the count's end, and from
// the click that cuts the count short, and goes hidden and still.
TEST_F(Rivazaduzuda, TheFlourishGoesHiddenAndStillAfterItsTime) {
    const auto flourish = [this]() -> engine::Ref<CObjectSlot> {
        for (const engine::Ref<engine::Node>& child : machine().m_MachineLayer->children()) {
            auto* effect = dynamic_cast<CObjectSlot*>(child.get());
            if (effect && effect->frame() && effect->frame()->name().starts_with("payout_")) return effect;
        }
        return nullptr;
    };
    for (const bool clicked : {false, true}) {
        SCOPED_TRACE(clicked);
        forceStops(kThirtyLineBets);
        startSpin();
        playUntilCounting();
        if (clicked) {
            wait(0.5f);
            // The click comes as the finger lifts, in the frame that this step plays.
            const engine::Vec2 button =
                machine().m_SpinButton->parent()->convertToWorldSpace(machine().m_SpinButton->position());
            engine::Input::instance().touchBegan(button);
            step();
            engine::Input::instance().touchEnded(button);
            step();
        } else {
            playUntil([&] { return !machine().m_CountUp.running(); });
        }
        ASSERT_FALSE(machine().m_CountUp.running());
        const engine::Ref<CObjectSlot> shown = flourish();
        ASSERT_NE(shown, nullptr);
        const std::string first = shown->frame()->name();
        const int turned = framesUntil([&] { return shown->frame()->name() != first; });
        EXPECT_EQ(turned, 6) << "a picture every 0.1 s";
        EXPECT_EQ(turned + framesUntil([&] { return shown->parent() == nullptr; }), 108);
        EXPECT_FALSE(shown->isVisible());
        EXPECT_EQ(shown->runningActionCount(), 0);
        playOut();
    }
}

// The tiers' digits stand 2 points closer than their pictures, and without a sign.
TEST_F(Rivazaduzuda, TheTierCountersDrawTheirDigitsCloser) {
    for (const CVMMoneyObject* counter : machine().m_TierCounters) {
        ASSERT_GE(counter->childCount(), 3);
        const auto& digits = counter->children();
        EXPECT_FLOAT_EQ(digits[1]->position().x - digits[0]->position().x,
                        digits[0]->contentSize().width - 2);
        EXPECT_EQ(counter->childCount(), std::ssize(CMiscFunc::MakePriceString(counter->value())));
    }
}

TEST_F(Rivazaduzuda, TheBetListReadsInGreyAndTheChosenBetInWhite) {
    tap(machine().m_BetTouchArea);
    step(30);
    for (int item = 0; item < 2; ++item) {
        const CVMText* text = test::betTextOf(*machine().m_BetList, item);
        ASSERT_NE(text, nullptr);
        const bool selected = machine().m_BetList->BetAt(item) == machine().m_LineBet;
        EXPECT_EQ(text->label()->color(), (selected ? engine::kWhite : engine::kGray)) << item;
    }
    tap(machine().m_BetList->Item(0));
}

// The prize board stands on the cabinet's front from its corner at (0, 368) there, 2 below that on the
// screen.
TEST_F(Rivazaduzuda, ThePrizeBoardStandsOnTheFrontFromItsCorner) {
    const engine::Node& board = *machine().m_Board->children().front();
    EXPECT_EQ(machine().m_Board->parent(), machine().m_BgFront);
    EXPECT_EQ(test::cornerOf(board), (engine::Vec2{0, 368 - 2}));
}

// The win counter stands on y 80, its row centred on x 503, 23 right of the middle of the screen.
TEST_F(Rivazaduzuda, TheWinCounterStandsOnEightyRightOfTheMiddle) {
    const engine::Vec2 middle = winCounterRowMiddle(123'450);
    EXPECT_EQ(middle.y, 80);
    EXPECT_NEAR(middle.x, 503, 1);
    screenshot("rivazaduzuda_win_counter");
}

// A new bet's share of the jackpot shows right of the framework's place: its plate at (550, 120), the share
// at (520, 125).
TEST_F(Rivazaduzuda, ANewBetsJackpotShareShowsRightOfTheUsualPlace) {
    const auto [plate, share] = jackpotHintAfterChoosing(3);
    EXPECT_EQ(plate, (engine::Vec2{slot::kScreen.width / 2 + 70, 120}));
    EXPECT_EQ(share, (engine::Vec2{slot::kScreen.width / 2 + 40, 125}));
    screenshot("rivazaduzuda-bet-share");
}

// A bet button's choice moves the share to the same place.
TEST_F(Rivazaduzuda, ABetButtonsJackpotShareShowsWhereTheListsDoes) {
    const auto button = engine::Node::create();
    button->setTag(1);
    machine().setBetBtn(button.get());
    ASSERT_EQ(machine().m_LineBet, 2 * machine().m_RoomBaseBet);
    const engine::Node* hint = machine().m_JackpotHint;
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->children().size(), 2u);
    EXPECT_EQ(hint->convertToWorldSpace(hint->children()[0]->position()),
              (engine::Vec2{slot::kScreen.width / 2 + 70, 120}));
    EXPECT_EQ(hint->convertToWorldSpace(hint->children()[1]->position()),
              (engine::Vec2{slot::kScreen.width / 2 + 40, 125}));
}

// Unlike other machines, it keeps its spin and auto buttons while the settings drop down.
TEST_F(Rivazaduzuda, TheSettingsDropDownLeavesTheButtonsAsTheyAre) {
    tap(machine().m_TopBar->childByTag(CTopBaseinterface::kMenuTag)->childByTag(TOPTAG_OPTION));
    ASSERT_TRUE(machine().m_TopBar->getOptionButtonState());
    machine().CheckButtonStatus();
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
}

TEST_F(Rivazaduzuda, AutoPlayRefusesAClickDuringACountAndStillShowsThatItIsOn) {
    forceStops(kThirtyLineBets);
    tap(machine().m_AutoButton);
    playUntilCounting();
    tap(machine().m_AutoButton);
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_TRUE(machine().m_AutoButton->isSelected());
}

TEST_F(Rivazaduzuda, AWindowPaysItsLinesAndItsFirecrackers) {
    // In line bets, as worked out line by line from the rules; four to six firecrackers in each.
    const std::pair<slot::Stops, int> kCases[]{{{40, 2, 38, 36, 6}, 129},
                                               {{2, 2, 34, 12, 47}, 305},
                                               {{27, 2, 38, 6, 0}, 304},
                                               {{29, 3, 38, 28, 47}, 303}};
    for (const auto& [stops, lineBets] : kCases) {
        forceStops(stops);
        spin();
        EXPECT_EQ(traces.back().lineWin, lineBets * machine().m_LineBet) << testing::PrintToString(stops);
    }
}

TEST_F(Rivazaduzuda, FirecrackersPayByTheirNumberAndFromSevenOnTheirTier) {
    const struct {
        int count;
        slot::Stops stops;
        int totalBets;
    } kCases[]{{4, {12, 34, 35, 14, 25}, 5},   {5, {22, 8, 36, 4, 2}, 12},    {6, {40, 30, 36, 11, 2}, 40},
               {7, {37, 35, 37, 12, 11}, 100}, {8, kEightFirecrackers, 1000}, {9, {0, 34, 38, 27, 1}, 2500}};
    for (const auto& [count, stops, totalBets] : kCases) {
        settle();
        Money expected = account().won + totalBets * machine().TotalBet();
        forceStops(stops);
        startSpin();
        if (count >= 7) expected += shareOf(9 - count);
        if (count == 9) expected += machine().m_TopBar->getMyPotMoney();
        playUntilCounting();
        if (count == 9) {
            wait(2.1f);
            screenshot("riva_jackpot");
            ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }, 30));
            wait(2);
            screenshot("riva_jackpot_popup");
        }
        playOut();
        expectBooksAgree();
        EXPECT_EQ(account().won, expected) << count;
    }
    EXPECT_EQ(featureCount("jackpot"), 3);
}

// The jackpots of seven and eight firecrackers earn a tournament star at the count's end; the top one, nine,
// earns none.
TEST_F(Rivazaduzuda, OnlyTheLesserJackpotsEarnATournamentStar) {
    struct Stars : engine::Object {
        Stars() {
            ui::observe(this, "USER_SPINATHON_GET_STAR", [this] { ++count; });
        }
        int count = 0;
    };
    const struct {
        int firecrackers;
        slot::Stops stops;
        int stars;
    } kCases[]{{7, {37, 35, 37, 12, 11}, 1}, {8, kEightFirecrackers, 1}, {9, {0, 34, 38, 27, 1}, 0}};
    for (const auto& [firecrackers, stops, stars] : kCases) {
        const auto heard = engine::make<Stars>();
        forceStops(stops);
        spin();
        EXPECT_EQ(machine().m_JackpotLevel, firecrackers);
        EXPECT_EQ(heard->count, stars) << firecrackers;
    }
}

// Four firecrackers blink with the other hits, but grow only once, in the first blink, and go on growing.
TEST_F(Rivazaduzuda, FirecrackersGrowOnceAndGoOnThroughTheBlinks) {
    forceStops({12, 34, 35, 14, 25});
    startSpin();
    playUntil([&] { return !machine().m_HitInfos.empty(); });
    const std::vector<slot::Cell> firecrackers = machine().m_Window.find(Firecracker);
    ASSERT_EQ(firecrackers.size(), 4u);
    for (int frame = 0; frame < 3 * engine::kFramesPerSecond; ++frame) {
        step();
        for (const slot::Cell cell : firecrackers)
            ASSERT_EQ(machine().IconAt(cell)->runningActionCount(), 1) << frame;
    }
    playOut();
}

// The hits blink by their own symbols, with no frame put over their cells.
TEST_F(Rivazaduzuda, HitsBlinkWithoutFramesOverTheirCells) {
    forceStops(kThirtyLineBets);
    startSpin();
    playUntil([&] { return !machine().m_HitInfos.empty(); });
    for (int frame = 0; frame < engine::kFramesPerSecond; ++frame) {
        step();
        ASSERT_EQ(findNode("hit_frame.png"), nullptr) << frame;
    }
    playOut();
}

// A spin's bet grows only the three tiers that are paid, by 70, 25 and 5 parts; each tier's counter shows its
// prize at the bet: its fixed part and its share.
TEST_F(Rivazaduzuda, ASpinGrowsTheThreePaidTiersAndTheirCountersShowTheirPrizes) {
    settle();
    const slot::Tiers before = machine().m_MultiJackpot;
    forceStops(kLoss);
    spin();
    std::array<Money, slot::kJackpotTiers> growth{};
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier)
        growth[tier] = machine().m_MultiJackpot[tier] - before[tier];
    ASSERT_GT(growth[2], 0);
    EXPECT_EQ(growth, (std::array<Money, 5>{14 * growth[2], 5 * growth[2], growth[2], 0, 0}));
    for (const int level : {7, 8, 9}) {
        EXPECT_TRUE(showsAmount(machine().GetMoney(level) + shareOf(slot::tierOfLevel(level)))) << level;
    }
}

TEST_F(Rivazaduzuda, InAPartyEightFirecrackersPayAsNine) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    forceStops(kEightFirecrackers);
    EXPECT_GT(spin(), 2500 * machine().TotalBet());
}

TEST_F(Rivazaduzuda, PlayPassesFromWheelToWheelUntilOneShowsAPrize) {
    const std::tuple<WheelDraw, int, int> kCases[]{
        {{{10, 4, 19}}, 0, 250}, {{{3, 14, 19}}, 1, 750}, {{{7, 9, 18}}, 2, 1250}};
    for (const auto& [draw, lastWheel, lineBets] : kCases) {
        settle();
        const Money before = account().won;
        machine().m_ScriptedWheel = draw;
        forceStops(kWheel);
        startSpin();
        playUntilWheelStops();
        EXPECT_EQ(machine().m_Wheel->current(), lastWheel);
        screenshot("riva_wheel_" + std::to_string(lineBets));
        wait(1.5f);
        screenshot("riva_wheel_prize");
        playOut();
        expectBooksAgree();
        EXPECT_EQ(account().won - before, lineBets * machine().m_LineBet);
    }
    EXPECT_EQ(featureCount("big_win"), 2);
}

// The flash of a wheel that passes play on stands over the wheels, inside their window, and beneath the
// panel's jackpot.
TEST_F(Rivazaduzuda, TheNextWheelsFlashStaysInsideTheWheelsWindow) {
    machine().m_ScriptedWheel = {{3, 14, 19}};
    forceStops(kWheel);
    startSpin();
    const std::function<const engine::Node*(const engine::Node&)> find =
        [&](const engine::Node& node) -> const engine::Node* {
        for (const auto& child : node.children()) {
            if (dynamic_cast<const CRivaZaduzudaEffect*>(child.get())) return child.get();
            if (const engine::Node* found = find(*child)) return found;
        }
        return nullptr;
    };
    const auto flash = [&]() -> const engine::Node* {
        return machine().m_Wheel ? find(*machine().m_Wheel) : nullptr;
    };
    playUntil([&] { return flash() != nullptr; });
    const engine::Node* clip = flash()->parent();
    ASSERT_NE(dynamic_cast<const engine::ClipRectNode*>(clip), nullptr);
    for (const auto& ring : clip->children()) {
        if (ring.get() != flash()) {
            EXPECT_GT(flash()->zOrder(), ring->zOrder());
        }
    }
    screenshot("riva_wheel_next");
    playOut();
}

// The prize stands 170 frames in the balance, and then nothing holds the next spin back.
TEST_F(Rivazaduzuda, TheNextSpinMayFollowAsSoonAsTheWheelsPrizeIsTakenDown) {
    machine().m_ScriptedWheel = {{10, 4, 19}};
    forceStops(kWheel);
    finished.clear();
    startSpin();
    playUntil([&] { return !finished.empty(); });
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.credited && at.free);
    EXPECT_NEAR(*at.free - *at.credited, 170, 1);
}

// From the intro's jingle: the panel 2.6 s on and its first wheel's turn 2 s later, each turn over in
// 8.1 s, the next wheel's 2 s after its flash; the prize 69 frames after the result, its payment 60 after
// that. A popup over the turning wheels holds none of it.
TEST_F(Rivazaduzuda, TheWheelsTurnAndPayOnTheirTimes) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        settle();
        machine().m_ScriptedWheel = {{3, 4, 5}};
        forceStops(kWheel);
        finished.clear();
        startSpin();
        playUntil([&] { return machine().m_Wheel != nullptr; });
        popup ? playUnderAPopup([&] { playUntilWheelStops(); }) : playUntilWheelStops();
        const int prize = framesUntil([&] { return machine().m_Wheel == nullptr; });
        playOut();
        ASSERT_FALSE(finished.empty());
        const slot::SpinTimeline& at = finished[0].at;
        const std::vector<int> jingle = soundFrames(at, "BGM_start_super_wheel.mp3");
        ASSERT_EQ(jingle.size(), 1u);
        const int start = jingle[0];
        const auto since = [&](const char* sound) {
            std::vector<int> frames = soundFrames(at, sound);
            for (int& frame : frames) frame -= start;
            return frames;
        };
        EXPECT_THAT(since("snd_spin_wheel.mp3"), testing::ElementsAre(276, 882, 1488));
        EXPECT_THAT(since("snd_spin_wheel_next.mp3"), testing::ElementsAre(762, 1368));
        EXPECT_THAT(since("snd_spin_wheel_end.mp3"), testing::ElementsAre(1974));
        EXPECT_THAT(since("BGM_bonus_result.mp3"), testing::ElementsAre(1975));
        ASSERT_TRUE(at.credited);
        EXPECT_EQ(*at.credited - start, 1975 + 129);
        EXPECT_EQ(prize, 69);
    }
}

// Its create() builds the whole panel: the wheels in their window, and the jackpot that the top sector pays.
TEST_F(Rivazaduzuda, AWheelPanelIsBuiltByItsCreate) {
    const auto wheel = CRivaZaduzudaWheel::create(machine(), 1000);
    const auto clips = std::ranges::count_if(wheel->children(), [](const auto& child) {
        return dynamic_cast<const engine::ClipRectNode*>(child.get()) != nullptr;
    });
    EXPECT_EQ(clips, 1);
    EXPECT_GE(wheel->childCount(), 3);  // its background, the wheels' window and the jackpot
}

// The wheels' panel stands over the cabinet's bet texts and beneath what plays over a win: the payout's
// flourish.
TEST_F(Rivazaduzuda, TheWheelsPanelStandsBeneathTheFlourishOverTheBetTexts) {
    machine().m_ScriptedWheel = {{7, 4, 19}};
    forceStops(kWheel);
    startSpin();
    playUntil([&] { return machine().m_Wheel != nullptr; });
    const engine::Node& panel = *machine().m_Wheel;
    EXPECT_TRUE(drawsBeneath(*machine().m_TotalBetText, panel));
    EXPECT_TRUE(drawsBeneath(*machine().m_LineBetText, panel));
    auto flourish = engine::Node::create();
    machine().m_MachineLayer->addChild(flourish, slot::kWinEffectDepth);
    EXPECT_TRUE(drawsBeneath(panel, *flourish));
    flourish->removeFromParent();
    playUntil([&] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
    screenshot("riva_wheel_jackpot");
    playOut();
    expectBooksAgree();
}

// The congratulation comes with the prize, beneath the wheels on the cabinet's front; once they are taken
// down it shows with the prize's picture and its amount.
TEST_F(Rivazaduzuda, TheWheelsCongratulationComesWithThePrizeBeneathTheWheels) {
    machine().m_ScriptedWheel = {{10, 4, 19}};
    forceStops(kWheel);
    startSpin();
    playUntilWheelStops();
    const engine::Node& congratulation = machine().CongratulationLayer();
    const int frames = framesUntil([&] { return !congratulation.children().empty(); });
    EXPECT_LE(frames, 1);
    ASSERT_NE(machine().m_Wheel, nullptr);
    EXPECT_TRUE(drawsBeneath(congratulation, *machine().m_Wheel));
    // The prize's picture waits hidden.
    ASSERT_EQ(machine().ResultLayer().children().size(), 1u);
    EXPECT_FALSE(machine().ResultLayer().children()[0]->isVisible());
    playUntil([&] { return machine().m_Wheel == nullptr; });
    ASSERT_EQ(congratulation.children().size(), 1u);
    EXPECT_EQ(test::cornerOf(*congratulation.children().front()), kCongratulationCorner);
    EXPECT_EQ(machine().ResultLayer().children().size(), 2u);  // the prize's picture and amount
    screenshot("riva_wheel_congratulation");
    playOut();
    EXPECT_TRUE(congratulation.children().empty());
}

// After a spin that wins nothing the super wheels swell in the frame after the score, before the won lines'
// numbers, and go on swelling past them; the intro starts 129 frames after the swell. A popup over the
// symbols' show holds none of it.
TEST_F(Rivazaduzuda, AfterALossTheSuperWheelsSwellInTheFrameAfterTheScore) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        playWheelSpinToItsScore();
        const slot::Cell wheel = machine().m_Window.find(SuperWheel).at(0);
        std::vector<int> changes;
        const auto watch = [&] { changes = pictureChanges(*machine().IconAt(wheel), 60); };
        popup ? playUnderAPopup(watch) : watch();
        EXPECT_TRUE(std::ranges::any_of(changes, [](int frame) { return frame > 10; }))
            << "the swell stopped with the won lines' step";
        playOut();
        ASSERT_FALSE(finished.empty());
        const slot::SpinTimeline& at = finished[0].at;
        const std::vector<int> swell = soundFrames(at, "snd_symbol_super_pump.mp3");
        const std::vector<int> intro = soundFrames(at, "BGM_start_super_wheel.mp3");
        ASSERT_EQ(swell.size(), 1u);
        ASSERT_EQ(intro.size(), 1u);
        ASSERT_TRUE(at.reels.back());
        EXPECT_EQ(swell[0], *at.reels.back() + 1);  // the last reel's rest is the score
        EXPECT_EQ(intro[0] - swell[0], 129);
    }
}

// After a win the wheel is taken up with the won lines still lit: they go out in the next frame, as the super
// wheels begin to swell.
TEST_F(Rivazaduzuda, AfterAWinTheLinesGoOutAsTheSuperWheelsSwell) {
    machine().m_ScriptedWheel = {{11, 0, 0}};
    forceWhere(
        [](const slot::Window& window) {
            return window.countOnReel(SuperWheel, 4) > 0 && window.count(Firecracker) < kLowestPrize &&
                   slot::evaluateLines(window, slot::kLines25, kLineRules, kPays).total() > 0;
        },
        3);
    startSpin();
    const auto lit = [&] {
        return std::ranges::any_of(machine().m_LineNumbers, [](const engine::Sprite* number) {
            return number && number->isVisible();
        });
    };
    bool wasLit = false;
    playUntil([&] {
        const bool wheel = machine().CurrentFeature() == "wheel";
        if (!wheel) wasLit = lit();
        return wheel;
    });
    ASSERT_TRUE(wasLit);
    EXPECT_TRUE(lit());
    step();
    EXPECT_FALSE(lit());
    playOut();
    expectBooksAgree();
}

// A popup from the reels' stop holds none of the wheel's steps: its panel comes, and its prize is taken
// down, as long after beneath one as without.
TEST_F(Rivazaduzuda, TheWheelKeepsItsFramesUnderAPopup) {
    std::vector<std::array<int, 2>> times;
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        playWheelSpinToItsScore();
        std::array<int, 2> at{};
        at[0] = framesUntil([&] { return machine().m_Wheel != nullptr; }, popup);
        playUntilWheelStops();
        at[1] = framesUntil([&] { return machine().m_Wheel == nullptr; }, popup);
        EXPECT_LT(at[0], kFramesAtMost);
        EXPECT_LT(at[1], kFramesAtMost);
        times.push_back(at);
        playOut();
    }
    EXPECT_EQ(times[0], times[1]);
}

// The 170 frames count on under a big win's popup: the machine is free as soon as one that stood longer
// closes.
TEST_F(Rivazaduzuda, TheWheelsPrizeIsTakenDownUnderItsBigWinsPopup) {
    machine().m_ScriptedWheel = {{3, 14, 19}};
    forceStops(kWheel);
    startSpin();
    playUntilWheelStops();
    EXPECT_LE(framesFreeAfterPopupHeld(5), 2);
    expectBooksAgree();
}

// The wheel's intro ends with its timeline: its notice comes in the next frame, with no wait of its own, and
// its jingle stops and it goes then, a popup over it or not.
TEST_F(Rivazaduzuda, TheWheelsIntroGoesWithItsJingleAFrameAfterItsTimelineEnds) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        settle();
        machine().m_ScriptedWheel = {{11, 0, 0}};
        forceStops(kWheel);
        startSpin();
        const std::function<engine::Ref<engine::Node>(const engine::Node&)> find =
            [&](const engine::Node& node) -> engine::Ref<engine::Node> {
            for (const auto& child : node.children()) {
                if (dynamic_cast<const CRivaZaduzudaWheelIn*>(child.get())) return child;
                if (auto found = find(*child)) return found;
            }
            return nullptr;
        };
        playUntil([&] { return find(machine()).get() != nullptr; });
        const engine::Ref<engine::Node> intro = find(machine());
        const auto& player = static_cast<const CRivaZaduzudaWheelIn&>(*intro);
        ASSERT_NE(player.node(), nullptr);
        const auto watch = [&] {
            const int ends = framesUntil([&] { return !player.node() || !player.node()->isPlaying(); });
            EXPECT_GT(ends, 60);
            ASSERT_NE(player.node(), nullptr);
            EXPECT_NE(machine().m_IntroSound, CSoundBase::kNoSound);
            step();  // the notice of its end
            EXPECT_EQ(machine().m_IntroSound, CSoundBase::kNoSound);
            EXPECT_EQ(player.node(), nullptr);
        };
        popup ? playUnderAPopup(watch) : watch();
        playOut();
    }
}

// The panel comes up before the intro is over, and the intro's jingle lasts until its end.
TEST_F(Rivazaduzuda, TheWheelsJingleLastsAsLongAsItsIntro) {
    machine().m_ScriptedWheel = {{11, 0, 0}};
    forceStops(kWheel);
    startSpin();
    playUntil([&] { return machine().m_Wheel != nullptr; });
    EXPECT_NE(machine().m_IntroSound, CSoundBase::kNoSound);
    const int frames = framesUntil([&] { return machine().m_IntroSound == CSoundBase::kNoSound; });
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 60);
    playOut();
}

TEST_F(Rivazaduzuda, TheWheelsJackpotIsPaidEvenAfterTheReelsOwn) {
    machine().m_ScriptedWheel = {{7, 4, 19}};
    forceStops(kWheelAndSevenFirecrackers);
    startSpin();
    const Money reelsShare = shareOf(2);
    playUntil([&] { return machine().CurrentFeature() == "wheel"; });
    const Money wheelShare = machine().m_TierShares[2];
    EXPECT_GT(wheelShare, 0);
    playUntilWheelStops();
    EXPECT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }));
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, 200 * machine().TotalBet() + reelsShare + wheelShare);
    EXPECT_EQ(machine().m_Wheel, nullptr);
}

// The machine hears of the last wheel's stop in the next frame: a prize's congratulation and jingle come
// then, and the jackpot's popup a frame after; a popup over the wheel holds none of it.
TEST_F(Rivazaduzuda, TheWheelsResultComesAFrameAfterItsLastWheelStops) {
    const std::tuple<WheelDraw, const char*, int> kCases[]{
        {{{10, 4, 19}}, "BGM_bonus_result.mp3", 1},
        {{{3, 14, 18}}, "BGM_bonus_result.mp3", 1},
        {{{7, 4, 19}}, "BGM_result_jackpot.mp3", 2},
    };
    for (const auto& [draw, sound, frames] : kCases) {
        for (const bool popup : {false, true}) {
            SCOPED_TRACE(testing::Message() << sound << " " << popup);
            settle();
            machine().m_ScriptedWheel = draw;
            forceStops(kWheel);
            finished.clear();
            startSpin();
            playUntil([&] { return machine().m_Wheel != nullptr; });
            const auto watch = [&] {
                playUntilWheelStops();
                step(5);
            };
            popup ? playUnderAPopup(watch) : watch();
            playOut();
            ASSERT_FALSE(finished.empty());
            const std::vector<int> stop = soundFrames(finished[0].at, "snd_spin_wheel_end.mp3");
            const std::vector<int> result = soundFrames(finished[0].at, sound);
            ASSERT_EQ(stop.size(), 1u);
            ASSERT_EQ(result.size(), 1u);
            EXPECT_EQ(result[0], stop[0] + frames);
        }
    }
}

// The jackpot's sector in the last free spin sets no new rest: the outro begins as the popup closes, the
// reels having stopped long before.
TEST_F(Rivazaduzuda, AWheelJackpotInTheLastFreeSpinLeavesTheOutroNoLongerRest) {
    machine().m_ScriptedWheel = {{7, 4, 19}};
    for (const slot::Stops& stops : {kTrigger, kLoss, kLoss, kLoss, kLoss, kWheel}) forceStops(stops);
    startSpin();
    const auto open = [] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); };
    playUntil(open);
    EXPECT_LT(machine().m_FreeSpinLeft, 1);
    ASSERT_TRUE(waitUntil([&] { return !open(); }, 20));
    const engine::Node& counters = *machine().m_Board->m_SpinCounter->parent();
    ASSERT_TRUE(counters.isVisible());
    // The outro begins in the first frame without the popup, and takes its counters down in the next.
    EXPECT_EQ(framesUntil([&] { return !counters.isVisible(); }), 2);
    playOut();
    expectBooksAgree();
}

TEST_F(Rivazaduzuda, LeavingWhileTheWheelTurnsKeepsItsPrize) {
    machine().m_ScriptedWheel = {{11, 0, 0}};
    forceStops(kWheel);
    startSpin();
    const Money expected = user().m_Coin + 300 * machine().m_LineBet;
    playUntil([&] { return machine().m_Wheel != nullptr; });
    leave();
    settle();
    EXPECT_EQ(account().balance(), expected);
}

TEST_F(Rivazaduzuda, HalfOfTheSuperWheelsBecomeSevens) {
    int drawn = 0;
    int shown = 0;
    for (int spin = 0; spin < 4000; ++spin) {
        for (int& jump : machine().m_ReelOffset) jump = core::random().below(50);
        machine().m_ReelArray.load(kStrips);
        machine().FixOutcome();
        machine().DropWheelSymbol();
        drawn += machine().CheckIfSuperWheel(machine().m_Targets);
        machine().UpdateReelArray();
        shown += machine().CheckIfSuperWheel(machine().m_Targets);
    }
    EXPECT_GT(drawn, 100);
    EXPECT_NEAR(shown, drawn / 2, drawn / 6);
}

// Before the free spins' intro the symbols that won them flash: each plays for a fifth of a second, then
// shows its still picture for as long, and plays again.
TEST_F(Rivazaduzuda, TheSymbolsThatWinTheFreeSpinsFlashAFifthOfASecondOnAndOff) {
    forceStops(kTrigger);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    wait(1.5f);
    const slot::Cell cell = machine().m_Window.find(FreeSpin).at(0);
    const engine::SpriteFrame* still = machine().CreateNewIconById(FreeSpin)->frame();
    const auto icon = [&] { return machine().IconAt(cell); };
    framesUntil([&] { return icon()->runningActionCount() > 0; });
    std::vector<int> stillAt;  // frames into the flash
    for (int frame = 1; frame <= 48; ++frame) {
        step();
        if (icon()->frame() == still && icon()->runningActionCount() == 0) stillAt.push_back(frame);
        if (frame == 18) screenshot("riva_scatters_still");
    }
    EXPECT_THAT(stillAt, testing::IsSupersetOf({14, 18, 22, 38, 42, 46}));
    EXPECT_THAT(stillAt, testing::Not(testing::Contains(testing::AnyOf(6, 30))));
    playOut();
    expectBooksAgree();
}

// The symbols' show ends on its 100th frame: they stand still in that frame, the one before the intro's, and
// flash on under the intro.
TEST_F(Rivazaduzuda, TheFreeSpinSymbolsStandStillAsTheirShowEnds) {
    forceStops(kTrigger);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const slot::Cell cell = machine().m_Window.find(FreeSpin).at(0);
    const engine::SpriteFrame* still = machine().CreateNewIconById(FreeSpin)->frame();
    const auto icon = [&] { return machine().IconAt(cell); };
    const auto isStill = [&] { return icon()->frame() == still && icon()->runningActionCount() == 0; };
    framesUntil([&] { return icon()->runningActionCount() > 0; });
    for (int frame = 1; frame < 100; ++frame) step();
    EXPECT_FALSE(isStill()) << "the 99th frame of the show";
    step();
    EXPECT_TRUE(isStill()) << "the 100th";
    EXPECT_EQ(machine().m_IntroSound, CSoundBase::kNoSound);
    step();
    EXPECT_NE(machine().m_IntroSound, CSoundBase::kNoSound) << "the intro comes in the frame after";
    EXPECT_LT(framesUntil([&] { return !isStill(); }), 24) << "and the symbols flash on under it";
    playOut();
}

// The free spins are granted with the won lines' numbers, 4 frames after the last reel rests; their
// symbols flash from 2 s after that, for 100 frames, and the intro plays in the frame after the next.
TEST_F(Rivazaduzuda, TheFreeSpinsIntroCountsItsWaitFromTheirGrant) {
    forceStops(kTrigger);
    forceStops(kLoss);
    startSpin();
    playUntil([&] { return finished.size() == 1; });
    ASSERT_EQ(traces[0].lineWin, 0);
    const slot::SpinTimeline& at = finished[0].at;
    const std::vector<int> intro = soundFrames(at, "BGM_start_free_spin.mp3");
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0] - *at.reels.back(), 4 + 121 + 101);
    playOut();
}

// The outro begins 2 s after the last free spin's lines have shown, and its times count from the frame after
// that: the congratulation comes 150 frames on.
TEST_F(Rivazaduzuda, TheFreeSpinsOutroCountsFromTheFrameAfterItsStart) {
    forceStops(kTrigger);
    forceStops(kThirtyLineBets);
    for (int spin = 1; spin < kBonusSpins; ++spin) forceStops(kLoss);
    startSpin();
    playOut();
    ASSERT_EQ(finished.size(), 1u + kBonusSpins);
    const slot::SpinTimeline& at = finished.back().at;
    const std::vector<int> congratulation = soundFrames(at, "BGM_bonus_result.mp3");
    ASSERT_EQ(congratulation.size(), 1u);
    EXPECT_EQ(congratulation[0] - *at.reels.back(), 4 + 121 + 1 + 150);
}

// A popup over the outro holds none of it: the congratulation comes, and the base game is back on show, as
// long after the last free spin's result beneath one as without.
TEST_F(Rivazaduzuda, TheFreeSpinsOutroKeepsItsFramesUnderAPopup) {
    std::vector<std::array<int, 2>> times;
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        forceStops(kTrigger);
        forceStops(kThirtyLineBets);
        for (int spin = 1; spin < kBonusSpins; ++spin) forceStops(kLoss);
        traces.clear();
        startSpin();
        playUntil([&] { return traces.size() == 1u + kBonusSpins; });
        std::array<int, 2> at{};
        at[0] = framesUntil([&] { return machine().CongratulationLayer().childCount() > 0; }, popup);
        at[1] = framesUntil([&] { return machine().ShownFeature() == slot::Room::kBaseGame; }, popup);
        EXPECT_LT(at[0], kFramesAtMost);
        EXPECT_LT(at[1], kFramesAtMost);
        times.push_back(at);
        playOut();
    }
    EXPECT_EQ(times[0], times[1]);
}

// The bonus takes over as the free spins are granted, in the frame in which the spin's won lines light: their
// numbers go out at once.
TEST_F(Rivazaduzuda, TheSpinThatWinsFreeSpinsLightsNoLineNumbers) {
    forceWhere(winsFreeSpinsAndPays, 3);
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    ASSERT_GT(traces[0].lineWin, 0);
    for (int frame = 0; frame < 60; ++frame) {
        step();
        for (const engine::Sprite* number : machine().m_LineNumbers)
            ASSERT_FALSE(number->isVisible()) << frame;
    }
    playOut();
}

// Lines 1 to 13 have their numbers in the left column, 14 to 25 in the right one; all wait hidden, over the
// frame.
TEST_F(Rivazaduzuda, TheFirstThirteenLinesNumberOnTheLeftTheRestOnTheRight) {
    const std::vector<engine::Sprite*>& numbers = machine().m_LineNumbers;
    ASSERT_EQ(numbers.size(), 25u);
    const float left = machine().m_Layout.box("lineNumbersLeft").origin().x;
    const float right = machine().m_Layout.box("lineNumbersRight").origin().x;
    for (int line = 0; line < 25; ++line) {
        SCOPED_TRACE(line + 1);
        EXPECT_EQ(test::cornerOf(*numbers[line]).x, line < 13 ? left : right);
        EXPECT_FALSE(numbers[line]->isVisible());
        EXPECT_EQ(numbers[line]->zOrder(), slot::kLineNumberDepth);
    }
}

// The bonus is entered as the free spins are granted, with the won lines' numbers, while the spin's win is
// still to count.
TEST_F(Rivazaduzuda, APayingTriggerEntersTheBonusAsTheSpinsAreGranted) {
    forceWhere(winsFreeSpinsAndPays, 3);
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    ASSERT_GT(traces[0].lineWin, 0);
    EXPECT_LE(framesUntil([&] { return machine().m_FreeSpinMode; }), 4);
    EXPECT_EQ(machine().m_FreeSpinLeft, kBonusSpins);
    EXPECT_FALSE(isCredited());
    playOut();
    expectBooksAgree();
}

// The firecrackers of a spin that wins the free spins grow from its score until the bonus takes over, as the
// spins are granted: from then on they stand still.
TEST_F(Rivazaduzuda, TheFirecrackersStopGrowingAsTheBonusTakesOver) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(FreeSpin) >= 3 && slot::countPoints(window) >= kLowestPrize;
        },
        3);
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    const auto growing = [&] {
        int count = 0;
        for (const slot::Cell cell : machine().m_Window.find(Firecracker)) {
            const CSlotIcon* icon = machine().IconAt(cell);
            count += icon && icon->runningActionCount() > 0;
        }
        return count;
    };
    ASSERT_GE(growing(), kLowestPrize);
    EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinMode; }), 4);
    EXPECT_EQ(growing(), 0);
    step(30);
    EXPECT_EQ(growing(), 0);
    playOut();
    expectBooksAgree();
}

// After a paying trigger the symbols' show waits for the count and the second and a half of rest after it,
// not for the flourish behind the counter: it begins 91 frames after the count's end, the intro 101 later,
// a popup over them or not.
TEST_F(Rivazaduzuda, APayingTriggersSymbolsFlashBeneathThePayoutFlourish) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        forceWhere(winsFreeSpinsAndPays, 3);
        forceStops(kLoss);
        traces.clear();
        finished.clear();
        startSpin();
        framesUntil([&] { return traces.size() == 1; });
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        framesUntil([&] { return machine().m_IntroSound != CSoundBase::kNoSound; });
        ui::popupManager().RemoveAllPopup();
        playUntil([&] { return finished.size() == 1; });
        const slot::SpinTimeline& at = finished[0].at;
        const std::vector<int> countEnd = soundFrames(at, "snd_payout_end.mp3");
        const std::vector<int> intro = soundFrames(at, "BGM_start_free_spin.mp3");
        ASSERT_EQ(countEnd.size(), 1u);
        ASSERT_EQ(intro.size(), 1u);
        ASSERT_GT(countEnd[0] - *at.reels.back() + 91, 4 + 121)
            << "the rest after the count is the last wait";
        EXPECT_EQ(intro[0] - countEnd[0], 91 + 101);
        playOut();
        expectBooksAgree();
    }
}

// The music of the base game plays on after a trigger, through a paying one's count and its rest, until the
// intro silences it; the free spins' music comes only with their auto-play.
TEST_F(Rivazaduzuda, TheFreeSpinsMusicWaitsForTheirIntro) {
    for (const bool pays : {false, true}) {
        SCOPED_TRACE(pays);
        traces.clear();
        if (pays) {
            forceWhere(
                [](const slot::Window& window) {
                    return winsFreeSpinsAndPays(window) && slot::countPoints(window) < kLowestPrize;
                },
                3);
        } else {
            forceStops(kTrigger);
        }
        startSpin();
        framesUntil([&] { return traces.size() == 1; });
        ASSERT_EQ(traces[0].lineWin > 0, pays);
        const CRivaZaduzuda::Music before = machine().m_CurrentMusic;
        ASSERT_NE(before, CRivaZaduzuda::Music::FreeSpins);
        framesUntil([&] { return machine().m_CurrentMusic != before; });
        EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::None);
        EXPECT_NE(machine().m_IntroSound, CSoundBase::kNoSound) << "silenced by the intro's jingle";
        framesUntil([&] { return machine().m_CurrentMusic != CRivaZaduzuda::Music::None; });
        EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::FreeSpins);
        EXPECT_TRUE(machine().m_IsAuto);
        playOut();
    }
}

// The free spins' intro only stops the music: switching the music off and on beneath it plays the stopped
// music again.
TEST_F(Rivazaduzuda, TheMusicStoppedForTheIntroKeepsItsPath) {
    forceStops(kTrigger);
    startSpin();
    framesUntil([&] { return machine().m_CurrentMusic == CRivaZaduzuda::Music::None; });
    ASSERT_FALSE(engine::Audio::instance().isMusicPlaying());
    core::sound().ToggleBackGroundMusic();
    core::sound().ToggleBackGroundMusic();
    EXPECT_TRUE(engine::Audio::instance().isMusicPlaying());
    EXPECT_TRUE(core::sound().GetBGMPath().ends_with("/snd_amb_casino.mp3")) << core::sound().GetBGMPath();
    playOut();
}

using BigRivazaduzuda = test::Machine<CRivaZaduzuda, test::everyWinIsBig<title>>;

// When the count ends in a big win, the hits stop blinking and stay still, under its popup and after it.
TEST_F(BigRivazaduzuda, ABigWinStopsTheHitsBlinking) {
    forceStops(kThirtyLineBets);
    startSpin();
    playUntil([&] { return machine().m_CountUp.running(); });
    playUntil([&] { return !machine().m_CountUp.running(); });
    step();
    const auto still = [&] {
        for (int reel = 0; reel < machine().m_Window.reels(); ++reel) {
            for (int row = 0; row < machine().m_Window.rows(); ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                if (icon && icon->runningActionCount() > 0) return false;
            }
        }
        return findNode("hit_frame.png") == nullptr;
    };
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_TRUE(still()) << frame;
        step();
    }
    playOut();
    expectBooksAgree();
}

TEST_F(Rivazaduzuda, FiveFreeSpinsCannotBeWonAgainAndMayEndInAWheel) {
    machine().m_ScriptedWheel = {{0, 0, 0}};
    for (const slot::Stops& stops : {kTrigger, kThirtyLineBets, kLoss, kTrigger, kLoss, kWheel})
        forceStops(stops);
    startSpin();
    playUntil([&] { return machine().m_CurrentMusic == CRivaZaduzuda::Music::None; });
    wait(1.5f);
    screenshot("riva_free_in");
    playUntil([&] { return traces.size() == 3; });
    screenshot("riva_free");
    EXPECT_EQ(machine().m_Board->m_SpinCounter->value(), 3);
    EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::FreeSpins);
    playUntilWheelStops();
    playUntil([&] { return machine().CurrentFeature() != "wheel"; });
    wait(7);
    screenshot("riva_free_out");
    playOut();
    expectBooksAgree();

    ASSERT_EQ(traces.size(), 6);
    EXPECT_EQ(traces[3].window.count(FreeSpin), 0);
    EXPECT_EQ(machine().m_SpinsPaidFor, 1);
    EXPECT_GE(account().won, (30 + 75) * machine().m_LineBet);
    EXPECT_EQ(machine().m_Board->m_BonusPotCounter->value(), account().won);
    EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::Ambience);
}

// The intro's player logs its going, and the bonus its end, once each.
TEST_F(Rivazaduzuda, LogsTheIntroAndTheBonusEnd) {
    forceStops(kTrigger);
    for (int spin = 0; spin < kBonusSpins; ++spin) forceStops(kLoss);
    startSpin();
    playOut();
    const std::string lines = log();
    for (const std::string line : {"~~CRivaZaduzudaBonusIn\n", "DisplayBonusEnd bonusend\n"}) {
        const auto at = lines.find(line);
        EXPECT_TRUE(at != std::string::npos && lines.find(line, at + 1) == std::string::npos) << line;
    }
}

// The free spins are on show until their congratulation is taken down, their total on it to the last frame;
// the feature itself goes on a moment longer, over the base game.
TEST_F(Rivazaduzuda, TheFreeSpinsAreOnShowUntilTheirCongratulationIsTakenDown) {
    playToTheLastPaidFreeSpin();
    Money total = 0;
    bool totalShown = false;
    playUntil([&] {
        if (machine().ShownFeature() != "free_spins") return true;
        total = std::max(total, machine().m_FreeSpinWin);
        totalShown = total > 0 && showsAmount(total);
        return false;
    });
    EXPECT_TRUE(totalShown);
    EXPECT_EQ(machine().CurrentFeature(), "free_spins");
    playOut();
    EXPECT_EQ(machine().ShownFeature(), slot::Room::kBaseGame);
}

TEST_F(Rivazaduzuda, AutoPlayStaysAsItWasFromATriggerToTheEndOfTheFreeSpins) {
    forceStops(kTrigger);
    for (int spin = 0; spin < kBonusSpins; ++spin) forceStops(kLoss);
    startSpin();
    for (const std::size_t spins : {1u, 3u}) {
        playUntil([&] { return traces.size() == spins; });
        const bool wasOn = machine().m_IsAuto;  // free spins play on by themselves
        tap(machine().m_AutoButton);
        EXPECT_EQ(machine().m_IsAuto, wasOn) << spins;
    }
    playOut();
    EXPECT_EQ(traces.size(), 1u + kBonusSpins);
    EXPECT_FALSE(machine().m_IsAuto);
}

// Auto-play, on before the trigger, is back on, and shown so, as the free spins' closing picture goes.
TEST_F(Rivazaduzuda, AutoPlayIsBackAsTheFreeSpinsEndOnScreen) {
    forceStops(kTrigger);
    for (int spin = 0; spin < kBonusSpins; ++spin) forceStops(kLoss);
    tap(machine().m_AutoButton);
    for (int frame = 0; frame < 20000 && traces.size() < 1u + kBonusSpins; ++frame) step();
    ASSERT_EQ(traces.size(), 1u + kBonusSpins);
    for (int frame = 0; frame < 2000 && machine().ShownFeature() != slot::Room::kBaseGame; ++frame) step();
    EXPECT_EQ(machine().CurrentFeature(), "free_spins");
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_TRUE(machine().m_AutoButton->isSelected());
}

// The spin that won the free spins holds the auto-play button only until they start: back in the base game
// a tap switches auto-play on at once, with no spin scored first.
TEST_F(Rivazaduzuda, AfterTheFreeSpinsAnAutoPlayTapIsTakenAtOnce) {
    forceStops(kTrigger);
    for (int spin = 0; spin < kBonusSpins; ++spin) forceStops(kLoss);
    startSpin();
    playOut();
    settle();
    ASSERT_EQ(machine().ShownFeature(), slot::Room::kBaseGame);
    ASSERT_FALSE(machine().m_IsAuto);
    const std::size_t spins = traces.size();
    forceStops(kLoss);
    tap(machine().m_AutoButton);
    EXPECT_EQ(traces.size(), spins);
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::ReelSpin);
}

// As the closing picture goes, the auto-play and spin buttons take touches again, through the closing
// frames; a tap there leaves auto-play as it was before the trigger once the free spins are over.
TEST_F(Rivazaduzuda, TheButtonsAreBackAsTheFreeSpinsEndOnScreen) {
    playToTheLastPaidFreeSpin();
    playUntil([&] { return machine().CongratulationLayer().childCount() > 0; });
    framesUntil([&] { return machine().CongratulationLayer().childCount() == 0; });
    ASSERT_TRUE(machine().m_FreeSpinMode);
    int frames = 0;
    for (; machine().m_FreeSpinMode && frames < 60; ++frames) {
        EXPECT_TRUE(machine().m_AutoButton->isEnabled()) << frames;
        EXPECT_TRUE(machine().m_SpinButton->isEnabled()) << frames;
        if (frames == 10) tap(machine().m_AutoButton);
        step();
    }
    EXPECT_GT(frames, 10);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
    playOut();
}

TEST_F(Rivazaduzuda, AtTheTopBetLevelAFreeSpinEventLeavesTheShareToTheBet) {
    open(title());
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(7, title().gameType, 1'000, 2, 0, 0, "");
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(true);
    struct Case {
        int level;
        int multiple;
        int fifths;
    };
    for (const auto [level, multiple, fifths] :
         {Case{4, 25, 4}, Case{4, 1, 1}, Case{4, 7, 5}, Case{2, 5, 1}}) {
        machine().m_BetLevel = level;
        machine().m_LineBet = machine().m_RoomBaseBet * multiple;
        EXPECT_EQ(machine().SetJackpotValue(), fifths) << "level " << level << ", " << multiple << " times";
    }
    CSuperFreeSpinInfo::sharedInstance()->InitSuperFreeSpinInfo();
    machine().m_BetLevel = 2;
    EXPECT_EQ(machine().SetJackpotValue(), 5);
}

// A lower jackpot's popup closes by itself; the top one's waits for the player.
TEST_F(Rivazaduzuda, ItsJackpotPopupShowsTheAmountAndOnlyTheTopOneWaits) {
    settle();
    const auto open = [] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); };
    for (const int kind : {1, 0}) {
        machine().shareRivaZaduzudaJackpot(123'456, kind);
        ASSERT_TRUE(open()) << kind;
        EXPECT_TRUE(waitUntil([&] { return showsAmount(123'456); }, 20)) << kind;
        wait(15);
        EXPECT_EQ(open(), kind == 0) << kind;
    }
}

// The result's show and the free spins' intro are the machine's own, frame by frame: a popup that opens
// as the spin is scored holds none of them up. The count ends, and the win is in the balance, at their
// frames; the intro plays at its frame, and the free spins' music comes with auto-play, before their first
// spin, which waits for the popup to close.
TEST_F(Rivazaduzuda, TheWinsShowAndTheFreeSpinsIntroGoOnUnderAPopup) {
    forceStops(kThirtyLineBets);
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const Money win = 30 * machine().m_LineBet;
    EXPECT_EQ(framesUntil([&] { return isCredited(); }), 21 + slot::ticksForWin(win, machine().TotalBet()));
    ui::popupManager().RemoveAllPopup();
    playOut();
    traces.clear();

    forceStops(kTrigger);
    for (int spin = 0; spin < kBonusSpins; ++spin) forceStops(kLoss);
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_IntroSound != CSoundBase::kNoSound; }), 4 + 121 + 101);
    EXPECT_EQ(framesUntil([&] { return machine().m_CurrentMusic == CRivaZaduzuda::Music::FreeSpins; }),
              260 + 51);
    EXPECT_TRUE(machine().m_IsAuto);
    wait(2);
    EXPECT_EQ(traces.size(), 1u);
    ui::popupManager().RemoveAllPopup();
    playOut();
    EXPECT_EQ(traces.size(), 1u + kBonusSpins);
}

// The free spins' end gives the machine back a second after their last sight goes, counted again from the
// frame after it where they won something.
TEST_F(Rivazaduzuda, AfterPaidFreeSpinsTheRestStartsAFrameLater) {
    for (const bool paid : {false, true}) {
        forceStops(kTrigger);
        forceStops(paid ? kThirtyLineBets : kLoss);
        for (int spin = 1; spin < kBonusSpins; ++spin) forceStops(kLoss);
        startSpin();
        playUntil([&] { return traces.size() == 1u + kBonusSpins; });
        for (int frame = 0; frame < 2000 && machine().ShownFeature() != slot::Room::kBaseGame; ++frame)
            step();
        const std::int64_t ended = machine().m_LastStopTime;
        EXPECT_EQ(ended, slot::nowMs()) << paid;
        step();
        EXPECT_EQ(machine().m_LastStopTime, paid ? slot::nowMs() : ended) << paid;
        playOut();
        traces.clear();
    }
}

// From the frame the free spins' counters go: with a pot, the congratulation 150 frames on, the total 70
// after it and the base game 551 frames on; without one, neither picture nor total, and the base game 201
// frames on.
TEST_F(Rivazaduzuda, TheFreeSpinsOutroShowsAPotOnlyIfThereIsOne) {
    struct Case {
        bool paid;
        int congratulation, total, end;
    };
    for (const Case& c : {Case{true, 150, 220, 551}, Case{false, -1, -1, 201}}) {
        SCOPED_TRACE(c.paid);
        forceStops(kTrigger);
        forceStops(c.paid ? kThirtyLineBets : kLoss);
        for (int spin = 1; spin < kBonusSpins; ++spin) forceStops(kLoss);
        traces.clear();
        startSpin();
        playUntil([&] { return traces.size() == 1u + kBonusSpins; });
        const engine::Node& counters = *machine().m_Board->m_SpinCounter->parent();
        framesUntil([&] { return !counters.isVisible(); });
        int congratulation = -1, total = -1, frame = 0;
        for (; frame < 1000 && machine().ShownFeature() != slot::Room::kBaseGame; ++frame) {
            step();
            if (congratulation < 0 && machine().CongratulationLayer().childCount() > 0)
                congratulation = frame + 1;
            if (total < 0 && machine().ResultLayer().childCount() > 0) total = frame + 1;
        }
        EXPECT_EQ(congratulation, c.congratulation);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(frame, c.end);
        playOut();
    }
}

// The outro starts two seconds after the last free spin's result, and the machine rests from that frame,
// and again from the frame in which their total comes up over the congratulation.
TEST_F(Rivazaduzuda, TheFreeSpinsOutroRestsTheMachineFromItsStartAndFromTheTotalUnderItsCongratulation) {
    playToTheLastPaidFreeSpin();
    wait(0.2f);  // past the last result's lines
    expectRestFromAfter(2000);
    const auto totalShows = [&] { return machine().ResultLayer().childCount() == 1; };
    ASSERT_GT(framesUntil(totalShows), 0);
    EXPECT_EQ(machine().m_LastStopTime, slot::nowMs());
    // The congratulation is on the cabinet's front: over the prize board, beneath the console.
    const engine::Node& congratulation = machine().CongratulationLayer();
    ASSERT_EQ(congratulation.childCount(), 1u);
    EXPECT_EQ(test::cornerOf(*congratulation.children().front()), kCongratulationCorner);
    EXPECT_TRUE(drawsBeneath(*machine().m_Board, congratulation));
    EXPECT_TRUE(drawsBeneath(congratulation, *machine().m_BgMenu));
    screenshot("riva_free_spins_total");
    playOut();
}

TEST_F(Rivazaduzuda, ThePayTablePricesTheWildAndEightSymbols) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_EQ(pages[0].size(), 4);
    EXPECT_EQ(pages[3].size(), 8 * 3);
}

// Four firecrackers light their row's frame as the count starts, with the prize's music in place of the
// ambience and no winner's banner; the count's end brings the ambience back with the prize's jingle. Eight in
// a party are the top jackpot: its frame and banner, which hides the top tier's counter.
TEST_F(Rivazaduzuda, APrizeLightsItsRowAndAJackpotItsBannerOverItsCounter) {
    forceStops({12, 34, 35, 14, 25});
    startSpin();
    playUntilCounting();
    step();
    const engine::Node* frame = findNode("jackpot_4_hit_frame.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(findNode("jackpot_winner.png"), nullptr);
    EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::None);
    // The frame blinks by its opacity, 0.2 s lit and 0.2 s dark, and stays shown.
    std::set<int> opacities;
    for (int frames = 0; frames < 30; ++frames, step()) {
        ASSERT_TRUE(frame->isVisibleInTree()) << frames;
        opacities.insert(frame->displayedColor().a);
    }
    EXPECT_EQ(opacities, (std::set<int>{0, 255})) << "the frame blinks";
    playUntil([&] { return !machine().m_CountUp.running(); });
    step();
    EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::Ambience);
    playOut();
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.shown && at.credited);
    EXPECT_THAT(soundFrames(at, "BGM_payout_jackpot.mp3"), testing::ElementsAre(*at.shown - 1));
    // The prize's loop comes with its frame, before the count's own loop.
    const auto heardAt = [&](std::string_view file) {
        return std::ranges::find_if(at.sounds,
                                    [&](const auto& sound) { return sound.second.ends_with(file); }) -
               at.sounds.begin();
    };
    EXPECT_LT(heardAt("BGM_payout_jackpot.mp3"), heardAt("snd_payout_loop.mp3"));
    EXPECT_THAT(soundFrames(at, "BGM_result_jackpot_0.mp3"), testing::ElementsAre(*at.credited));

    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    forceStops(kEightFirecrackers);
    startSpin();
    playUntilCounting();
    step();
    EXPECT_EQ(findNode("jackpot_4_hit_frame.png"), nullptr);
    EXPECT_NE(findNode("winner_9_hit_frame.png"), nullptr);
    const engine::Node* banner = findNode("jackpot_winner.png");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(machine().m_TierCounters[0]->isVisible());
    std::set<int> bannerOpacities;
    for (int frames = 0; frames < 30; ++frames, step()) bannerOpacities.insert(banner->displayedColor().a);
    EXPECT_EQ(bannerOpacities, (std::set<int>{0, 255})) << "the banner blinks with its frame";
    playOut();
    EXPECT_THAT(soundFrames(finished.back(), "BGM_result_jackpot_0.mp3"), testing::IsEmpty());
}

// A prize's frame stands from its own corner where that frames its row, else centred on the row: the six's
// from (581, 488) on the cabinet's front, 2 below that on the screen.
TEST_F(Rivazaduzuda, APrizesFrameStandsOnItsRow) {
    struct Case {
        slot::Stops stops;
        bool party;
        const char* frame;
        engine::Vec2 corner;
    };
    for (const Case& c : {Case{{12, 34, 35, 14, 25}, false, "jackpot_4_hit_frame.png", {770 - 183, 401 - 36}},
                          Case{{1, 34, 36, 3, 4}, false, "jackpot_6_hit_frame.png", {581, 488 - 2}},
                          Case{kEightFirecrackers, true, "winner_9_hit_frame.png", {190 - 183, 521 - 36}}}) {
        SCOPED_TRACE(c.frame);
        CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = c.party;
        forceStops(c.stops);
        startSpin();
        playUntilCounting();
        step();
        const engine::Node* frame = findNode(c.frame);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(test::cornerOf(*frame), c.corner);
        playOut();
    }
}

// Five firecrackers make a big win: its popup opens at the count's end, and the prize's fanfare is heard
// after it.
TEST_F(Rivazaduzuda, APrizesFanfareComesAfterItsBigWinsPopup) {
    forceStops({2, 35, 13, 12, 9});
    startSpin();
    playOut();
    const slot::SpinTimeline& at = finished.back().at;
    ASSERT_TRUE(at.credited);
    std::vector<std::string> heard;
    for (const auto& [frame, file] : at.sounds) {
        if (frame == *at.credited) heard.push_back(file);
    }
    EXPECT_THAT(heard, testing::ElementsAre(testing::EndsWith("snd_payout_end.mp3"),
                                            testing::EndsWith("Bigwin_popup.mp3"),
                                            testing::EndsWith("BGM_result_jackpot_0.mp3")));
}

// The firecrackers' fanfare is theirs alone: a wheel that the same spin takes up pays its prize without it.
TEST_F(Rivazaduzuda, AWheelAfterAFirecrackerPrizePaysWithoutItsFanfare) {
    machine().m_ScriptedWheel = {{10, 4, 19}};
    forceWhere(
        [](const slot::Window& window) {
            const int firecrackers = window.count(Firecracker);
            return window.countOnReel(SuperWheel, 4) > 0 && firecrackers >= kLowestPrize &&
                   firecrackers < kPrizes.lowestJackpot && window.count(FreeSpin) < 3;
        },
        3);
    finished.clear();
    startSpin();
    playOut();
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.credited);
    EXPECT_THAT(soundFrames(at, "BGM_result_jackpot_0.mp3"), testing::ElementsAre(*at.credited));
    EXPECT_EQ(soundFrames(at, "BGM_bonus_result.mp3").size(), 1u) << "the wheel paid";
}

// Auto-play switched on at rest brings the reel-spin music at once; switched off, the ambience is back as the
// machine comes to rest.
TEST_F(Rivazaduzuda, AutoPlaySwitchesTheMusicBetweenTheReelSpinsAndTheAmbience) {
    settle();
    EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::Ambience);
    forceStops(kLoss);
    tap(machine().m_AutoButton);
    EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::ReelSpin);
    playUntil([&] { return machine().IsBusy(); });
    tap(machine().m_AutoButton);
    ASSERT_FALSE(machine().m_IsAuto);
    EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::ReelSpin);
    playUntil([&] { return !machine().IsBusy(); });
    EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::Ambience);
}

// Through the free spins the spin button stays lit, both while their reels turn and between them, and a
// click on it is heard by no one: no sound, and no quick stop.
TEST_F(Rivazaduzuda, TheSpinButtonStaysLitThroughTheFreeSpinsButTakesNoClick) {
    forceStops(kTrigger);
    for (int spin = 0; spin < kBonusSpins; ++spin) forceStops(kLoss);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_SpinState == slot::SpinState::Spinning; });
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    int clicks = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("sound/Common_Click.mp3")) ++clicks;
    });
    tap(machine().m_SpinButton);
    step();
    engine::Audio::instance().setListener({});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(machine().m_IsFastSpin);
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; });
    EXPECT_TRUE(machine().m_FreeSpinMode);
    EXPECT_TRUE(machine().m_SpinButton->isEnabled()) << "between the free spins";
    playOut();
}

// From the score of the spin that wins the free spins the spin button stays lit, though a click on it is not
// heard, until their symbols begin to flash: then it goes dark until the first free spin.
TEST_F(Rivazaduzuda, TheSpinButtonStaysLitFromTheTriggersScoreUntilItsSymbolsFlash) {
    forceStops(kTrigger);
    for (int spin = 0; spin < kBonusSpins; ++spin) forceStops(kLoss);
    startSpin();
    playUntil([&] { return machine().m_StepsLeft == 0; });
    EXPECT_TRUE(machine().m_SpinButton->isEnabled()) << "at the score";
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
    const slot::Cell cell = machine().m_Window.find(FreeSpin).at(0);
    const auto flashing = [&] { return machine().IconAt(cell)->runningActionCount() > 0; };
    int clicks = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("sound/Common_Click.mp3")) ++clicks;
    });
    for (int frame = 0; frame < 60; ++frame) step();
    EXPECT_TRUE(machine().m_FreeSpinMode);
    tap(machine().m_SpinButton);
    engine::Audio::instance().setListener({});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    ASSERT_FALSE(flashing());
    playUntil([&] { return !machine().m_SpinButton->isEnabled() || flashing(); });
    EXPECT_TRUE(flashing());
    EXPECT_FALSE(machine().m_SpinButton->isEnabled()) << "as the symbols begin to flash";
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; });
    EXPECT_EQ(machine().m_FreeSpinLeft, kBonusSpins - 1);
    playOut();
}

// A click at rest starts the music again from its beginning, though it is the one that plays: so does one
// while auto-play waits for its next spin, which leaves it on.
TEST_F(Rivazaduzuda, AnAutoPlayClickAtRestStartsItsMusicAfresh) {
    settle();
    forceStops(kLoss);
    tap(machine().m_AutoButton);
    playUntil([&] { return machine().IsBusy(); });
    playUntil([&] { return !machine().IsBusy(); });
    ASSERT_TRUE(machine().m_IsAuto);
    std::vector<std::string> heard;
    engine::Audio::instance().setListener([&](std::string_view path) { heard.emplace_back(path); });
    tap(machine().m_AutoButton);
    engine::Audio::instance().setListener({});
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_EQ(std::ranges::count_if(
                  heard, [](const std::string& path) { return path.ends_with("BGM_reel_spin.mp3"); }),
              1);
    EXPECT_EQ(machine().m_CurrentMusic, CRivaZaduzuda::Music::ReelSpin);
}

// A line's symbols play their animation at its own pace, 0.08 s a frame from the score's frame on: the
// blink goes dark after 0.3 s, halfway through its eight frames.
TEST_F(Rivazaduzuda, AHitsSymbolsPlayAtTheirOwnPaceUntilTheBlinkGoesDark) {
    forceStops(kThirtyLineBets);
    startSpin();
    playUntil([&] { return !machine().m_HitInfos.empty(); });
    const CSlotBaseStaged::HitInfo& hit = machine().m_HitInfos.front();
    ASSERT_NE(hit.line, CSlotBaseStaged::HitInfo::kNoLine);
    const CSlotIcon* icon = machine().IconAt(hit.cells.front());
    ASSERT_EQ(icon->FrameCount(), 8);
    std::map<std::string, int> firstShown;
    for (int frame = 0; frame < 18; ++frame, step()) firstShown.try_emplace(icon->frame()->name(), frame);
    EXPECT_THAT(firstShown, testing::ElementsAre(testing::Pair("icon_rivazaduzuda_seven_01.png", 0),
                                                 testing::Pair("icon_rivazaduzuda_seven_02.png", 4),
                                                 testing::Pair("icon_rivazaduzuda_seven_03.png", 9),
                                                 testing::Pair("icon_rivazaduzuda_seven_04.png", 14)));
    playOut();
}

// On a party machine the banner stands in the place of the second tier's counter and shows three times for
// 0.2 s and once for 3 s, 0.2 s dark between, with its other frame in the next round.
TEST_F(Rivazaduzuda, ThePartysBannerBlinksInRoundsOfItsTwoFrames) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    const CObjectSlot& banner = *machine().m_Board->partyBanner();
    std::vector<std::string> runs;
    int length = 0;
    std::string last;
    for (int frames = 0; frames <= 2 * (3 * 24 + 192); ++frames) {
        step();
        const std::string now =
            banner.isVisible() ? "frame " + std::to_string(banner.m_FrameIndex) : std::string("dark");
        if (now != last && length > 0) runs.push_back(last + " " + std::to_string(length));
        length = now == last ? length + 1 : 1;
        last = now;
    }
    EXPECT_FALSE(machine().m_TierCounters[1]->isVisible());
    // A round: three short showings and a long one, each followed by the dark.
    std::vector<std::string> rounds;
    for (const char* frame : {"frame 1 ", "frame 2 "}) {
        for (const int shown : {12, 12, 12, 180})
            rounds.insert(rounds.end(), {frame + std::to_string(shown), "dark 12"});
    }
    EXPECT_THAT(runs, testing::ElementsAreArray(rounds));
    machine().m_IsPartyMachine = false;
    step();
    EXPECT_FALSE(banner.isVisible());
    EXPECT_TRUE(machine().m_TierCounters[1]->isVisible());
}

}  // namespace
}  // namespace rivazaduzuda
