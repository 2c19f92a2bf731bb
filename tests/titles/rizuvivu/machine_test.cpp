#include "titles/rizuvivu/machine.h"

#include "core/free_spins.h"
#include "core/jackpot_party.h"
#include "engine/files.h"
#include "engine/notifications.h"
#include "hud/game_top.h"
#include "slot/rules/count_up.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "ui/popup_manager.h"

namespace rizuvivu {
namespace {

// Stops that pay nothing but what they are named for.
constexpr slot::Stops kLoss{4, 32, 23, 36, 19};
constexpr slot::Stops kThreeLines{8, 39, 31, 13, 7};  // 30 line bets on lines 2, 8 and 22
constexpr slot::Stops kBigWin{36, 37, 33, 21, 18};    // 300 line bets
constexpr slot::Stops kTwoBonusSymbols{14, 22, 14, 43, 14};
constexpr slot::Stops kTrigger{45, 17, 3, 34, 40};
constexpr int kLastReel = 4;
const std::map<int, slot::Stops> kStopsOfPoints{
    {3, {24, 27, 38, 48, 49}}, {4, {1, 19, 1, 1, 0}},  {5, {0, 1, 0, 0, 0}},    {6, {48, 0, 39, 0, 2}},
    {7, {1, 35, 1, 28, 1}},    {8, {0, 1, 38, 28, 0}}, {9, {2, 35, 39, 28, 1}},
};

class Rizuvivu : public test::Machine<CRizuvivuDere, title> {
protected:
    void force(const slot::Stops& stops, int times) {
        while (times-- > 0) forceStops(stops);
    }
    void playUntilCounting() {
        playUntil([this] { return machine().m_CountUp.running(); });
    }
    void playUntilShowing(Marquee::Show show) {
        playUntil([=, this] { return machine().m_Marquee->showing() == show; });
    }
    // A second trigger in the first bonus spin; the extra bonus's intro has just ended.
    void playUntilTheExtraIntroEnds() {
        force(kTrigger, 2);
        force(kLoss, 29);
        startSpin();
        playUntil([this] { return machine().m_BonusStage == CRizuvivuDere::BonusExtra; });
        playUntilShowing(Marquee::Show::Banner);
        framesUntil([this] { return machine().m_Marquee->showing() == Marquee::Show::Nothing; });
    }
    // A trigger and the first bonus's losing spins; the bonus symbols' show has just begun.
    void playUntilTheSymbolsShow() {
        forceStops(kTrigger);
        force(kLoss, 15);
        startSpin();
        const Marquee& marquee = *machine().m_Marquee;
        for (int frame = 0; marquee.showing() != Marquee::Show::Lights && frame < 3000; ++frame) step();
    }
    int framesToStop(const slot::Stops& stops) {
        forceStops(stops);
        startSpin();
        int frames = 0;
        for (; machine().m_StepsLeft > 0; ++frames) {
            step();
            if (machine().m_HoldSteps == 1 && machine().m_FramePhase == 0) screenshot("rizuvivu_suspense");
        }
        playOut();
        return frames;
    }
};

// Under auto-play, read off the timeline from the last reel's rest, the frame of the score: the lines show in
// the first frame more than 50 ms on, and no spin starts until more than a second has passed since; a win's
// count starts in the 20th frame, the score's own counted as the wait's first, its first tick in the 21st; it
// is credited with its last tick, and the next spin waits until more than 500 ms and then the 2000 ms of a
// paying spin have passed.
TEST_F(Rizuvivu, AutoPlayWaitsAsLongAsTheResultAsks) {
    constexpr int kFramesToLines = 4;
    constexpr int kFramesToCount = 20;
    const auto frames = [](int ms) { return ms * engine::kFramesPerSecond / 1000; };
    const int countTicks = slot::ticksForWin(30 * machine().m_LineBet, machine().TotalBet());
    for (const bool wins : {false, true}) {
        forceStops(wins ? kThreeLines : kLoss);
        forceStops(kLoss);
        const slot::SpinTimeline at = autoPlayTimelines(1)[0];
        ASSERT_TRUE(at.free && at.reels.back());
        const int rest = *at.reels.back();
        if (!wins) {
            EXPECT_EQ(*at.free, rest + kFramesToLines + frames(1000) + 1);
            EXPECT_FALSE(at.credited);
            continue;
        }
        const int counted = rest + kFramesToCount + countTicks;
        EXPECT_EQ(at.shown.value_or(0), rest + kFramesToCount + 1);
        EXPECT_EQ(at.credited.value_or(0), counted);
        EXPECT_EQ(*at.free, counted + frames(500 + 2000) + 1);
    }
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CRizuvivuDere()"));
}

// The bonus's outro starts two seconds after the last bonus spin's result, and the machine rests from that
// frame.
TEST_F(Rizuvivu, TheBonusOutroRestsTheMachineFromItsStart) {
    forceStops(kTrigger);
    for (int spin = 0; spin < kBonusSpins; ++spin) forceStops(kLoss);
    startSpin();
    playUntil([&] { return traces.size() == 1u + kBonusSpins; });
    wait(0.2f);  // past the last result's lines
    expectRestFromAfter(2000);
    playOut();
}

// A popup that opens as the spin is scored holds up neither the lines nor the count: the lines light on the
// fourth frame, the count starts on the 20th, ticks from the next, and the win is in the balance at its last
// tick, under the popup.
TEST_F(Rizuvivu, TheLinesAndTheCountGoOnUnderAPopup) {
    const int ticks = slot::ticksForWin(30 * machine().m_LineBet, machine().TotalBet());
    forceStops(kThreeLines);
    startSpin();
    framesUntil([this] { return machine().m_StepsLeft == 0; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const auto lit = [this] {
        return std::ranges::any_of(machine().m_LineNumbers,
                                   [](const engine::Node* n) { return n->isVisible(); });
    };
    EXPECT_EQ(framesUntil(lit), 4);
    EXPECT_EQ(framesUntil([this] { return machine().m_CountUp.running(); }), 20 - 4);
    EXPECT_EQ(framesUntil([this] { return isCredited(); }), ticks);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// The count's sound goes with every third tick, the first with the third, and the turn runs on into the next
// count.
TEST_F(Rizuvivu, TheCountSoundsEveryThirdTick) {
    const int ticks = slot::ticksForWin(30 * machine().m_LineBet, machine().TotalBet());
    ASSERT_EQ(ticks % 3, 0);
    for (int spin = 0; spin < 2; ++spin) {
        forceStops(kThreeLines);
        finished.clear();
        startSpin();
        playUntil([&] { return !finished.empty(); });
        const slot::SpinTimeline& at = finished[0].at;
        ASSERT_TRUE(at.shown);
        const std::vector<int> sounds = soundFrames(at, "win.mp3");
        ASSERT_EQ(std::ssize(sounds), ticks / 3);
        EXPECT_EQ(sounds.front(), *at.shown + 2);
        EXPECT_EQ(sounds[1] - sounds[0], 3);
        playOut();
    }
}

TEST_F(Rizuvivu, ShowsEachWonLineInTurnAndPaysAfterTheCount) {
    screenshot("rizuvivu_opening");
    const Money before = user().m_Coin;
    forceStops(kThreeLines);
    startSpin();
    playUntilCounting();

    std::vector<int> lit;
    for (int line = 0; line < 25; ++line) {
        if (machine().m_LineNumbers[line]->isVisible()) lit.push_back(line + 1);
    }
    EXPECT_EQ(lit, (std::vector{2, 8, 22}));
    EXPECT_EQ(Money{user().m_Coin}, before - machine().TotalBet());
    wait(1);
    screenshot("rizuvivu_win");
    for (const int hit : {1, 2, 0}) EXPECT_TRUE(waitUntil([&] { return machine().m_HitIndex == hit; }, 2.5f));

    playOut();
    expectBooksAgree();
    EXPECT_EQ(Money{user().m_Coin}, before + 5 * machine().m_LineBet);
}

// Lines 1 to 13 have their numbers on the left of the reels, 14 to 25 on the right; the right ones' pictures
// stand on their lower left corner at (839, 101), the left ones' at the same height, clear of the first reel.
TEST_F(Rizuvivu, TheFirstThirteenLinesAreNumberedOnTheLeft) {
    const std::vector<engine::Sprite*>& numbers = machine().m_LineNumbers;
    ASSERT_EQ(numbers.size(), 25u);
    for (int line = 0; line < 25; ++line) {
        SCOPED_TRACE(line + 1);
        EXPECT_EQ(numbers[line]->position().x < slot::kScreen.width / 2, line < 13);
        const engine::Vec2 corner = test::cornerOf(*numbers[line]);
        EXPECT_EQ(corner.y, 101);
        if (line >= 13) {
            EXPECT_EQ(corner.x, 839);
        }
    }
}

// A lit hit is its own symbols playing; nothing is put over their cells, lit or dark.
TEST_F(Rizuvivu, HitsBlinkByTheirSymbolsAlone) {
    forceStops(kThreeLines);
    startSpin();
    playUntil([&] { return !machine().m_HitInfos.empty(); });
    const slot::Cell first = machine().m_HitInfos.front().cells.front();
    bool played = false;
    for (int frame = 0; frame < 2 * engine::kFramesPerSecond; ++frame) {
        step();
        played = played || machine().IconAt(first)->runningActionCount() > 0;
        EXPECT_EQ(findNode("hit_frame.png"), nullptr) << frame;
    }
    EXPECT_TRUE(played);
    playOut();
}

// A line's symbols play their animation once at its own pace, 0.08 s a frame from the score's frame on,
// until the blink goes dark after 0.3 s.
TEST_F(Rizuvivu, AHitsSymbolsPlayAtTheirOwnPaceUntilTheBlinkGoesDark) {
    forceStops(kThreeLines);
    startSpin();
    playUntil([&] { return !machine().m_HitInfos.empty(); });
    const CSlotIcon* icon = machine().IconAt(machine().m_HitInfos.front().cells.front());
    ASSERT_GT(icon->FrameCount(), 4);
    std::vector<std::pair<std::string, int>> firstShown;
    for (int frame = 0; frame < 20; ++frame, step()) {
        const std::string shown = icon->frame()->name();
        if (firstShown.empty() || firstShown.back().first != shown) firstShown.emplace_back(shown, frame);
    }
    ASSERT_EQ(firstShown.size(), 5u);
    std::vector<int> frames;
    for (const auto& [name, frame] : firstShown) frames.push_back(frame);
    // The fourth picture is cut off by the dark, which shows the symbol's still again.
    EXPECT_EQ(frames, (std::vector{0, 4, 9, 14, 17}));
    EXPECT_EQ(firstShown.front().first, firstShown.back().first);
    playOut();
}

TEST_F(Rizuvivu, StarsPayTheirLevelAndTheHighOnesTheirTier) {
    for (const auto& [points, bets] :
         {std::pair{3, 1}, {4, 3}, {5, 12}, {6, 50}, {7, 100}, {8, 1000}, {9, 2500}}) {
        SCOPED_TRACE(points);
        settle();
        const Money before = account().won;
        forceStops(kStopsOfPoints.at(points));
        startSpin();
        const slot::Tiers tiers = machine().m_MultiJackpot;
        const int tier = 9 - points;
        const Money share = points < 5 ? 0 : tiers[tier] / 100 / 5;
        const Money myPot = points < 9 ? 0 : machine().m_TopBar->getMyPotMoney();
        playUntilCounting();
        // The stars are the first hit, by their cells alone.
        ASSERT_FALSE(machine().m_HitInfos.empty());
        const CSlotBaseStaged::HitInfo& stars = machine().m_HitInfos.front();
        EXPECT_EQ(stars.line, CSlotBaseStaged::HitInfo::kNoLine);
        EXPECT_THAT(stars.cells,
                    testing::Each(testing::ResultOf(
                        [this](slot::Cell cell) { return machine().m_Window[cell.reel][cell.row]; },
                        testing::Lt(0))));
        wait(3.1f);
        if (points == 7) screenshot("rizuvivu_jackpot");
        const bool popup = waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
        EXPECT_EQ(popup, points >= 5);
        if (popup) wait(3);
        if (points == 9) screenshot("rizuvivu_jackpot_popup");
        playOut();
        expectBooksAgree();

        EXPECT_EQ(account().won - before, bets * machine().TotalBet() + share + myPot);
        if (points < 5) continue;
        EXPECT_GT(share, 0);
        EXPECT_EQ(machine().m_MultiJackpot[tier], tiers[tier] - share * 100);
    }
    EXPECT_EQ(featureCount("jackpot"), 5);
    EXPECT_EQ(featureCount("big_win"), 0);
}

// The top jackpot pays My Pot with the tier: the top bar shows it through the count, and sets it back as the
// jackpot's popup opens.
TEST_F(Rizuvivu, MyPotGoesBackAsTheTopJackpotsPopupOpens) {
    forceStops(kStopsOfPoints.at(9));
    startSpin();
    const Money myPot = machine().m_TopBar->getMyPotMoney();
    playUntilCounting();
    EXPECT_EQ(machine().m_TopBar->getMyPotMoney(), myPot);
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
    EXPECT_EQ(machine().m_TopBar->getMyPotMoney(), 500'000);
    EXPECT_LT(500'000, myPot);
    playOut();
}

// A won tier's pot is empty until the bet or the tiers change: its counter shows the fixed part from the
// popup on, and in the bonus, where no bet is reported, the same tier won again pays only that.
TEST_F(Rizuvivu, AWonTiersPotStaysEmptyUntilTheTiersChange) {
    const int tier = slot::tierOfLevel(7);
    forceStops(kTrigger);
    force(kStopsOfPoints.at(7), 2);
    force(kLoss, 13);
    startSpin();
    playUntil([this] { return machine().m_FreeSpinMode && machine().m_IsJackpotWin; });
    EXPECT_GT(machine().m_Won.share, 0);
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
    EXPECT_EQ(machine().m_TierCounters[tier]->value(), machine().GetMoney(7));
    playUntil([this] { return !machine().m_IsJackpotWin; });
    EXPECT_EQ(machine().m_TierShares[tier], 0);
    EXPECT_EQ(machine().m_TierCounters[tier]->value(), machine().GetMoney(7));

    playUntil([this] { return machine().m_IsJackpotWin; });
    EXPECT_EQ(machine().m_Won.share, 0);
    playOut();
    expectBooksAgree();
}

TEST_F(Rizuvivu, APartyMakesEightStarsTheTopJackpot) {
    EXPECT_FALSE(machine().CheckIfJackPot(kStopsOfPoints.at(8)));
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = true;
    machine().m_IsPartyMachine = true;
    EXPECT_TRUE(machine().CheckIfJackPot(kStopsOfPoints.at(8)));
    wait(1.5f);
    EXPECT_FALSE(machine().m_TierCounters[1]->isVisible());
    EXPECT_TRUE(machine().m_PartyBanner->isVisible());
    screenshot("rizuvivu_party");

    forceStops(kStopsOfPoints.at(8));
    EXPECT_GT(spin(), 2500 * machine().TotalBet());
}

// Eight stars in a party win the top tier with My Pot. They end a personal party, and a shared one with fewer
// than two jackpots left; a shared one with more goes on.
TEST_F(Rizuvivu, EightStarsInAPartyEndItUnlessItHasJackpotsToSpare) {
    auto& party = *CJackpotPartyInfo::sharedInstance();
    std::vector<std::string> ends;
    const auto listener = engine::make<engine::Object>();
    engine::NotificationCenter::instance().addObserver(listener.get(), "USER_PUSH_JACKPOTPARTY_END",
                                                       [&] { ends.emplace_back("personal"); });
    for (const auto& [personal, left, end] :
         {std::tuple{true, 5, "personal"}, {false, 2, ""}, {false, 1, "USER_JACKPOTPARTY_END"}}) {
        SCOPED_TRACE(testing::Message() << (personal ? "personal, " : "shared, ") << left << " left");
        settle();
        ends.clear();
        party.m_PartyEvent.clear();
        party.m_PersonalParty = personal;
        party.m_JackpotLeft = left;
        party.m_PartyActive = machine().m_IsPartyMachine = true;
        const Money before = account().won;
        forceStops(kStopsOfPoints.at(8));
        startSpin();
        const Money share = machine().m_TierShares[0];
        const Money myPot = machine().m_TopBar->getMyPotMoney();
        playUntilCounting();
        EXPECT_EQ(machine().m_JackpotLevel, 9);
        EXPECT_EQ(machine().m_Won.share, share);
        EXPECT_EQ(machine().m_Won.myPot, myPot);
        playOut();
        expectBooksAgree();
        EXPECT_EQ(account().won - before, 2500 * machine().TotalBet() + share + myPot);
        // A party that ends says so the way of its kind.
        if (!party.m_PartyEvent.empty()) ends.push_back(party.m_PartyEvent);
        EXPECT_EQ(machine().m_IsPartyMachine, std::string_view(end).empty());
        EXPECT_EQ(ends,
                  std::string_view(end).empty() ? std::vector<std::string>{} : std::vector<std::string>{end});
    }
    engine::NotificationCenter::instance().removeAllObservers(listener.get());
    party.m_PersonalParty = party.m_PartyActive = false;
}

// A win's title plays the big win's music on a loop; the next spin takes it down, its music with it, and in
// the bonus brings the bonus's music back.
TEST_F(Rizuvivu, AWinsTitleHasTheBigWinsMusicUntilTheNextSpin) {
    const auto music = [] { return core::sound().GetBGMPath(); };
    const auto showing = [this](Marquee::Show show) { return machine().m_Marquee->showing() == show; };
    forceStops(kStopsOfPoints.at(6));
    forceStops(kTrigger);
    forceStops(kStopsOfPoints.at(7));
    force(kLoss, 15);
    startSpin();
    playUntilShowing(Marquee::Show::Jackpot);
    EXPECT_THAT(music(), testing::EndsWith("rizuvivudere/sound/bigwin.mp3"));
    playOut();
    startSpin();
    EXPECT_THAT(music(), testing::Not(testing::HasSubstr("bigwin")));

    playUntil([&] { return machine().m_FreeSpinMode && showing(Marquee::Show::Jackpot); });
    EXPECT_THAT(music(), testing::EndsWith("rizuvivudere/sound/bigwin.mp3"));
    playUntil([&] { return showing(Marquee::Show::Nothing) && machine().m_StepsLeft > 0; });
    EXPECT_THAT(music(), testing::EndsWith("rizuvivudere/sound/bonus_BGM.mp3"));
    playOut();
}

// The bet decides the share of each tier that it can win: the tiers' counters show their fixed part at the
// total bet and that share, and each bet step's top jackpot is kept for the bet list, the highest step first.
TEST_F(Rizuvivu, TheBetSetsTheTiersSharesTheirCountersAndEachStepsTopJackpot) {
    struct Case {
        int level;
        int multiple;
        bool event;
        int fifths;
    };
    const std::array cases{Case{2, 1, false, 1},
                           Case{2, 3, false, 3},
                           Case{2, 5, false, 5},
                           Case{2, 7, false, 1},
                           Case{2, 5, true, 1},
                           Case{slot::kTopBetLevel, 10, false, 3},
                           Case{slot::kTopBetLevel, 50, false, 5},
                           Case{slot::kTopBetLevel, 2, false, 5},
                           Case{slot::kTopBetLevel, 50, true, 1}};
    constexpr std::array<Money, slot::kJackpotTiers> kFixedBets{2500, 1000, 100, 50, 12};
    const slot::Tiers tiers{4'000'123, 2'000'000, 1'000'000, 500'000, 250'000};
    CRizuvivuDere& m = machine();
    for (const auto& [level, multiple, event, fifths] : cases) {
        SCOPED_TRACE(testing::Message() << level << " " << multiple << (event ? " event" : ""));
        CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(7, title().gameType, m.m_RoomBaseBet, 5, 0,
                                                                   0, "");
        CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(event);
        m.m_MultiJackpot = tiers;
        m.m_BetLevel = level;
        m.m_LineBet = m.m_RoomBaseBet * multiple;
        EXPECT_EQ(m.SetJackpotValue(), fifths);
        for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
            const Money share = tiers[tier] * fifths / 5 / slot::kTierScale;
            EXPECT_EQ(m.m_TierShares[tier], share) << tier;
            EXPECT_EQ(m.m_TierCounters[tier]->value(), m.TotalBet() * kFixedBets[tier] + share) << tier;
        }
        for (int step = 1; step <= slot::kBetChoices; ++step) {
            EXPECT_EQ(CUserInfo::sharedInstance()->m_JackpotTier[slot::kBetChoices - step],
                      m.m_RoomBaseBet * slot::betMultiple(level, step - 1) * 25 * 2500 +
                          tiers[0] * step / 5 / slot::kTierScale)
                << step;
        }
    }
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(false);
}

// Where the tiers and the titles stand on the screen: the tiers' counters on their lower right corners at x
// 900, 31 apart from the lowest tier's at y 394; the big win's title and the lights in the middle, at y 465;
// the party's banner 10 above the counter of tier 8, which it replaces, at x 740.
TEST_F(Rizuvivu, TheTiersAndTheTitlesStandInTheirPlaces) {
    const auto worldAt = [](const engine::Node& node) {
        return node.parent()->convertToWorldSpace(node.position());
    };
    const std::vector<CVMMoneyObject*>& counters = machine().m_TierCounters;
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        SCOPED_TRACE(tier);
        const CVMMoneyObject& counter = *counters[tier];
        ASSERT_GT(counter.childCount(), 0u);
        // A right-aligned counter ends a digit short of its place.
        const engine::Rect last = counter.children().back()->boundingBox();
        EXPECT_EQ(worldAt(counter).x + last.maxX() + last.width, 900);
        EXPECT_EQ(worldAt(counter).y, 518 - 31 * tier);
    }

    for (const auto& [stops, show, picture] :
         {std::tuple{kStopsOfPoints.at(7), Marquee::Show::Jackpot, "SWC_light_00.png"},
          {kBigWin, Marquee::Show::BigWin, "SWC_bigwin_00.png"}}) {
        forceStops(stops);
        startSpin();
        playUntilShowing(show);
        const engine::Node* node = findNode(picture);
        ASSERT_TRUE(node) << picture;
        EXPECT_EQ(worldAt(*node), (engine::Vec2{480, 465})) << picture;
        playOut();
    }

    EXPECT_EQ(worldAt(*machine().m_PartyBanner), (engine::Vec2{740, worldAt(*counters[1]).y + 10}));
}

// A won tier's sign stands on its lower left corner at x 700, at the height of the counter it covers; the
// bonus's banners stand in the middle of the screen at y 465, and the bonus's total, centred, on y 390.
// The winner's sign stays shown under a jackpot's title and blinks by its opacity, 0.2 s lit and 0.2 s dark.
TEST_F(Rizuvivu, TheWinnersSignBlinksByItsOpacity) {
    forceStops(kStopsOfPoints.at(6));
    startSpin();
    framesUntil([this] { return machine().m_Marquee->showing() == Marquee::Show::Jackpot; });
    const engine::Node* sign = findNode("winner_00.png");
    ASSERT_TRUE(sign);
    std::vector<int> opacities;
    for (int frame = 0; frame < 48; ++frame) {
        ASSERT_TRUE(sign->isVisible()) << frame;
        opacities.push_back(sign->opacity());
        step();
    }
    std::vector<int> expected(48, 255);
    std::fill(expected.begin() + 12, expected.begin() + 24, 0);
    std::fill(expected.begin() + 36, expected.end(), 0);
    EXPECT_EQ(opacities, expected);
    playOut();
}

TEST_F(Rizuvivu, TheWinnersSignTheBannersAndTheTotalStandInTheirPlaces) {
    const auto worldAt = [](const engine::Node& node) {
        return node.parent()->convertToWorldSpace(node.position());
    };
    forceStops(kStopsOfPoints.at(7));
    startSpin();
    playUntilShowing(Marquee::Show::Jackpot);
    const engine::Node* sign = findNode("winner_00.png");
    ASSERT_TRUE(sign);
    const engine::Rect box = sign->worldBoundingBox();
    EXPECT_EQ((engine::Vec2{box.x, box.y}),
              (engine::Vec2{700, worldAt(*machine().m_TierCounters[slot::tierOfLevel(7)]).y}));
    screenshot("rizuvivu_winner");
    playOut();

    Marquee& marquee = *machine().m_Marquee;
    const std::string folder = machine().Path("bonus/");
    marquee.playIntro(CRizuvivuDereBonusIn::create(folder));
    marquee.playIntro(CRizuvivuDereBonusIn2::create(folder));
    for (const engine::Ref<engine::Node>& intro : marquee.m_Intros->children())
        EXPECT_EQ(worldAt(*intro), (engine::Vec2{480, 465}));
    const auto outro = CRizuvivuDereBonusOut::create(folder);
    marquee.playBanner(outro);
    EXPECT_EQ(worldAt(*outro), (engine::Vec2{480, 465}));
    // The closing banner has no plate of its own: it keeps to the room between the painted name and the
    // tiers.
    for (int frame = 0; frame < 90; ++frame)  // past its pop
        step();
    engine::Rect banner{480, 465, 0, 0};
    const auto spread = [&banner](const auto& self, const engine::Node& node) -> void {
        const engine::Rect box = node.worldBoundingBox();
        if (!box.isEmpty()) {
            const float x = std::min(banner.x, box.x), y = std::min(banner.y, box.y);
            banner = {x, y, std::max(banner.maxX(), box.maxX()) - x, std::max(banner.maxY(), box.maxY()) - y};
        }
        for (const engine::Ref<engine::Node>& part : node.children()) self(self, *part);
    };
    spread(spread, *outro);
    EXPECT_GT(banner.width, 0);
    EXPECT_FALSE(banner.intersects(marquee.namePanel().children().front()->worldBoundingBox())) << banner.x;
    EXPECT_FALSE(banner.intersects(machine().m_Layout.box("tierAmounts"))) << banner.maxX();

    const CVMMoneyObject& total = marquee.displayEndBonusMoney(1'234'500);
    ASSERT_GT(total.childCount(), 0u);
    const engine::Rect first = total.children().front()->worldBoundingBox();
    const engine::Rect last = total.children().back()->worldBoundingBox();
    EXPECT_NEAR((first.x + last.maxX()) / 2, 480, 0.5);  // the row's half width is cut to the pixel
    EXPECT_EQ(first.y, 390);
}

// The bonus's banners read their files at twice the resolution: one that does not fix its own scale has its
// parts' places doubled.
TEST_F(Rizuvivu, TheBonusBannersReadTheirFilesAtTwiceTheResolution) {
    const std::string folder = machine().Path("bonus/");
    for (const char* file : {"bonus_in.ccbi", "bonus_extra.ccbi", "bonus_out.ccbi"}) {
        ASSERT_TRUE(
            engine::writeFileAtomically(folder + file,
                                        R"({"timelines": [{"name": "Default Timeline", "duration": 1}],
                                                    "root": {"children": [{"tag": 5, "position": [10, 20]}]}})"));
    }
    engine::Animation::purgeCache();
    const std::vector<engine::Ref<engine::Animation>> banners{CRizuvivuDereBonusIn::create(folder),
                                                              CRizuvivuDereBonusIn2::create(folder),
                                                              CRizuvivuDereBonusOut::create(folder)};
    for (const engine::Ref<engine::Animation>& banner : banners) {
        const engine::Node* part = banner->childByTag(5);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->position(), (engine::Vec2{20, 40}));
    }
}

// The normal and the bonus backgrounds stand on their lower left corners at (62, 390), the jackpot frame on
// its own at (354, 388); the bonus background's counters stand on their points on it, as the bet's digits do
// on the console.
TEST_F(Rizuvivu, TheBackgroundsAndTheJackpotFrameStandOnTheirCorners) {
    const Marquee& marquee = *machine().m_Marquee;
    const auto pictureCorner = [](const engine::Node& panel) {
        return test::cornerOf(*panel.children().front());
    };
    EXPECT_EQ(pictureCorner(marquee.namePanel()), (engine::Vec2{62, 390}));
    EXPECT_EQ(pictureCorner(marquee.bonusPanel()), (engine::Vec2{62, 390}));
    EXPECT_EQ(pictureCorner(marquee.jackpotFrame()), (engine::Vec2{354, 388}));
    screenshot("rizuvivu_marquee");

    const engine::Vec2 bonus = pictureCorner(marquee.bonusPanel());
    for (const auto& [counter, at] : {std::pair{marquee.m_SpinsPlayed, engine::Vec2{58, 105}},
                                      {marquee.m_SpinsLeft, engine::Vec2{58, 57}},
                                      {marquee.m_BonusPot, engine::Vec2{190, 9}}}) {
        // Laid from there, whatever it shows.
        counter->MakeMoneySprite(1'234);
        const engine::Vec2 world = counter->parent()->convertToWorldSpace(
            {static_cast<float>(counter->anchorX()), counter->position().y});
        EXPECT_EQ((engine::Vec2{world.x - bonus.x, world.y - bonus.y}), at);
    }
}

// The bet's and the total bet's digits are laid from their own points on their plates, each row on its foot
// there.
TEST_F(Rizuvivu, TheConsolesControlsStandAtTheirPoints) {
    const CRizuvivuDere& slot = machine();
    const auto laidFrom = [](const CVMMoneyObject& counter) {
        return engine::Vec2{static_cast<float>(counter.anchorX()), counter.position().y};
    };
    test::expectPlaced({
        {"bet", laidFrom(*slot.m_BetCounter), {275, 25}},
        {"total bet", laidFrom(*slot.m_TotalBetCounter), {530, 19}},
    });
    screenshot("rizuvivu-console");
    // The bet list's amounts, both the selected entry's digits and the others', stand 13 below their entry's
    // middle, in its middle across.
    const CSlotBetList& list = *slot.m_BetList;
    for (int entry = 0; entry < slot::kBetChoices; ++entry) {
        const engine::Node& item = *list.Item(entry);
        int digits = 0;
        for (const engine::Ref<engine::Node>& part : item.children()) {
            const auto* number = dynamic_cast<const CVMMoneyObject*>(part.get());
            if (!number) continue;
            ++digits;
            // Drawn as its digits, which stand in a row on one foot.
            float left = 1e9f, right = -1e9f, middle = 0;
            for (const engine::Ref<engine::Node>& glyph : number->children()) {
                const engine::Rect drawn = glyph->worldBoundingBox();
                left = std::min(left, drawn.x);
                right = std::max(right, drawn.maxX());
                middle = drawn.center().y;
            }
            const engine::Rect box = item.worldBoundingBox();
            EXPECT_FLOAT_EQ(middle, box.center().y - 13) << entry;
            EXPECT_NEAR((left + right) / 2, box.center().x, 1) << entry;
        }
        EXPECT_EQ(digits, 2) << entry;
    }
}

// The win counter stands on y 80, 20 below the common machines', its row centred on x 503, 23 right of the
// middle of the screen.
TEST_F(Rizuvivu, TheWinCounterStandsOnEightyRightOfTheMiddle) {
    const engine::Vec2 middle = winCounterRowMiddle(123'450);
    EXPECT_EQ(middle.y, 80);
    EXPECT_NEAR(middle.x, 503, 1);
    screenshot("rizuvivu_win_counter");
}

TEST_F(Rizuvivu, ABigWinHasItsTitleUntilTheNextSpin) {
    forceStops(kBigWin);
    startSpin();
    playUntilShowing(Marquee::Show::BigWin);
    wait(3);
    screenshot("rizuvivu_big_win");
    // The lights shine over the title.
    const engine::Node* title = findNode("SWC_bigwin_00.png");
    ASSERT_TRUE(title);
    ASSERT_GT(machine().m_Marquee->m_Lights->childCount(), 0);
    EXPECT_GT(drawnAt(*machine().m_Marquee->m_Lights->children().front()), drawnAt(*title));
    playOut();
    EXPECT_EQ(featureCount("big_win"), 1);

    forceStops(kLoss);
    EXPECT_EQ(spin(), 0);
    EXPECT_EQ(machine().m_Marquee->showing(), Marquee::Show::Nothing);
}

// A win's title comes in and then shines on: a jackpot's 0.6 s after the frame it came in, a big win's 1.6 s.
TEST_F(Rizuvivu, AWinsTitleShinesOnOnceItHasComeIn) {
    for (const auto& [stops, show, sheets, frames] :
         {std::tuple{kStopsOfPoints.at(7), Marquee::Show::Jackpot, "SWC_title_jackpot_0", 36},
          {kBigWin, Marquee::Show::BigWin, "SWC_title_bigwin_0", 96}}) {
        SCOPED_TRACE(sheets);
        const std::string coming = std::string(sheets) + "1.png";
        const std::string shining = std::string(sheets) + "2.png";
        forceStops(stops);
        startSpin();
        framesUntil([&] { return machine().m_Marquee->showing() == show; });
        ASSERT_TRUE(findNode(coming));
        EXPECT_EQ(framesUntil([&] { return findNode(shining) != nullptr; }), frames);
        EXPECT_FALSE(findNode(coming));
        playOut();
    }
}

// On a party machine the banner's blinking stands still while a big win's title covers it, once what it was
// showing has gone, and goes on from where it was, the banner lit at once, as the title goes with the next
// spin.
TEST_F(Rizuvivu, APartysBannerStandsStillUnderABigWinsTitle) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = true;
    machine().m_IsPartyMachine = true;
    forceStops(kBigWin);
    startSpin();
    playUntilShowing(Marquee::Show::BigWin);
    wait(3.5f);  // what the banner was showing has gone
    for (int frame = 0; frame < 240; ++frame) {
        ASSERT_FALSE(machine().m_PartyBanner->isVisible()) << frame;
        step();
    }
    playOut();
    forceStops(kLoss);
    startSpin();
    EXPECT_EQ(machine().m_Marquee->showing(), Marquee::Show::Nothing);
    EXPECT_TRUE(machine().m_PartyBanner->isVisible());
    step();
    screenshot("rizuvivu_party_after_big_win");
    playOut();
}

// The party's banner turns to its other frame with each round of showings, and a party that ends and starts
// again goes on from the frame it had come to; its showings count afresh.
TEST_F(Rizuvivu, APartysBannerKeepsItsFrameAcrossThePartysEnd) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = true;
    machine().m_IsPartyMachine = true;
    CObjectSlot& banner = *machine().m_PartyBanner;
    step();
    ASSERT_TRUE(banner.isVisible());
    EXPECT_EQ(banner.m_FrameIndex, 1);
    framesUntil([&] { return banner.m_FrameIndex == 2; });
    ASSERT_EQ(banner.m_FrameIndex, 2) << "the second round";
    wait(1);
    machine().m_IsPartyMachine = false;
    step();
    EXPECT_FALSE(banner.isVisible());
    machine().m_IsPartyMachine = true;
    step();
    EXPECT_TRUE(banner.isVisible());
    EXPECT_EQ(banner.m_FrameIndex, 2);
    // Three short showings and a long one, then the first frame again.
    EXPECT_EQ(framesUntil([&] { return banner.m_FrameIndex == 1; }), 3 * 24 + 180 + 12);
}

// A raised free-spin ratio searches for a trigger; a search that finds none leaves its own last draw, in
// place of the window the hit steering chose.
TEST_F(Rizuvivu, ARaisedFreeSpinRatioSearchesForATriggerOrLeavesItsLastDraw) {
    forceStops(kLoss);
    spin();
    const slot::Stops losing = machine().m_Targets;
    ASSERT_FALSE(machine().CheckIfHitReel(losing));
    ASSERT_FALSE(machine().CheckIfFreeSpin(losing));
    machine().m_SlotProfitRatio2 = slot::kNeutralRatio + kModuli.freeSpinUp;  // steers every spin
    for (const int hitRatio : {slot::kNeutralRatio, slot::kNeutralRatio + kModuli.hitUp}) {
        SCOPED_TRACE(hitRatio);
        machine().m_SlotProfitRatio1 = hitRatio;
        int triggers = 0, missed = 0, hits = 0;
        for (int tries = 0; tries < 40; ++tries) {
            slot::Stops targets = losing;
            machine().ControlWinningRate(targets);
            if (machine().CheckIfFreeSpin(targets)) {
                ++triggers;
                continue;
            }
            ++missed;
            EXPECT_NE(targets, losing) << tries;
            hits += machine().CheckIfHitReel(targets) ? 1 : 0;
        }
        EXPECT_GT(triggers, 0);
        EXPECT_GT(missed, 0);
        // The hit steering's windows do not all survive a failed search.
        EXPECT_LT(hits, missed);
    }
    EXPECT_THAT(log(), testing::HasSubstr("FreeSpin Genrated - Main"));
}

TEST_F(Rizuvivu, TwoBonusSymbolsHoldTheLastReelForAWholeTurn) {
    const int usual = framesToStop(kLoss);
    EXPECT_EQ(framesToStop(kTwoBonusSymbols), usual + 50 * machine().m_Motion.framesPerStep);
    EXPECT_EQ(machine().m_ReelPos, kTwoBonusSymbols);
}

// While the last reel runs on, its light stands on the console from (703, 81), a little left of the reel, and
// blinks a tenth of a second on and off.
TEST_F(Rizuvivu, TheLastReelsLightStandsOnTheConsoleAndBlinks) {
    forceStops(kTwoBonusSymbols);
    startSpin();
    const engine::Sprite& light = *machine().m_ReelEffect;
    framesUntil([&] { return light.isVisible(); });
    const engine::Rect box = light.worldBoundingBox();
    const engine::Vec2 menu = machine().m_BgMenu->convertToWorldSpace({0, 0});
    EXPECT_EQ((engine::Vec2{box.x - menu.x, box.y - menu.y}), (engine::Vec2{703, 81}));
    std::vector<int> opacities;
    for (int frame = 0; frame < 14; ++frame, step()) opacities.push_back(light.opacity());
    EXPECT_THAT(opacities, testing::ElementsAre(255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 255, 255));
    playOut();
}

// Each reel sounds its stop as it lands, 7 steps after the one before; the last is still landing as the
// spin ends and is scored, and sounds in the frame after, also when it has run on for a whole turn.
TEST_F(Rizuvivu, TheLastReelLandsInTheFrameAfterTheScore) {
    const int stepFrames = machine().m_Motion.framesPerStep;
    for (const slot::Stops& stops : {kLoss, kTwoBonusSymbols}) {
        forceStops(stops);
        forceStops(kLoss);
        const slot::SpinTimeline at = autoPlayTimelines(1)[0];
        const std::vector<int> landed = soundFrames(at, "reel_stop.mp3");
        ASSERT_EQ(landed.size(), 5u);
        for (int reel = 1; reel < kLastReel; ++reel)
            EXPECT_EQ(landed[reel] - landed[reel - 1], 7 * stepFrames);
        const int scored = *at.reels.back();  // all at rest as the spin ends
        EXPECT_EQ(landed.back(), scored + 1);
    }
    // Like the reels' motion, the landing waits beneath a popup that opens with the score.
    forceStops(kLoss);
    startSpin();
    framesUntil([this] { return machine().m_StepsLeft == 0; });
    underAPopup(1, [] {});
    playOut();
    const slot::SpinTimeline& at = finished.back().at;
    EXPECT_EQ(soundFrames(at, "reel_stop.mp3").back(), *at.reels.back() + 1 + engine::kFramesPerSecond);
}

// The last reel's bounce plays out over the scored window, on a win's symbols too, while the others stand
// still: 0 and 3 px, then its 6 px drawn flat since every other reel is at 0.
TEST_F(Rizuvivu, TheLastReelBouncesOnAfterTheScore) {
    for (const slot::Stops& stops : {kLoss, kThreeLines}) {
        forceStops(stops);
        startSpin();
        framesUntil([this] { return machine().m_StepsLeft == 0; });
        std::vector<int> lastReel{drawnOffset(kLastReel)};
        for (int frame = 0; frame < 5; ++frame) {
            step();
            lastReel.push_back(drawnOffset(kLastReel));
            if (lastReel.back() != 0) screenshot("rizuvivu_last_reel_bounce");
            for (int reel = 0; reel < kLastReel; ++reel) EXPECT_EQ(drawnOffset(reel), 0);
        }
        EXPECT_EQ(lastReel, (std::vector<int>{0, 0, 3, 0, 0, 0}));
        EXPECT_EQ(machine().m_ReelPos, stops);
        playOut();
    }
}

// The bonus is entered as its spins are granted, with the won lines' numbers, while the spin's win is still
// to count.
TEST_F(Rizuvivu, APayingTriggerEntersTheBonusAsTheSpinsAreGranted) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(Bonus) >= 3 &&
                   slot::evaluateLines(window, slot::kLines25, kLineRules, kPays).total() > 0;
        },
        3);
    startSpin();
    framesUntil([&] { return traces.size() == 1; });
    ASSERT_GT(traces[0].lineWin, 0);
    EXPECT_LE(framesUntil([&] { return machine().m_FreeSpinMode; }), 4);
    EXPECT_EQ(machine().m_FreeSpinLeft, 15);
    EXPECT_EQ(machine().m_BonusStage, CRizuvivuDere::FirstBonus);
    EXPECT_FALSE(isCredited());
    playOut();
    expectBooksAgree();
}

// The bonus symbols and stars that greet the last reel's rest stop once the result shows.
// A bonus symbol or a star greets its reel's rest, with its sound, only while it can still pay: a bonus
// symbol on the first reel, on the third beside another, on the fifth beside two more; a star on the first
// three reels, on the fourth with two points so far, on the fifth with three.
TEST_F(Rizuvivu, TheSymbolsGreetTheirReelOnlyWhileTheyCanStillPay) {
    const auto on = [](const slot::Window& w, int symbols(const slot::Window&, int), int reel) {
        return symbols(w, reel + 1) - symbols(w, reel);
    };
    const auto bonus = [](const slot::Window& w, int reels) { return w.count(Bonus, reels); };
    const auto points = [](const slot::Window& w, int reels) { return slot::countPoints(w, reels); };
    const auto noStars = [=](const slot::Window& w) { return points(w, 5) == 0; };
    const auto noBonus = [=](const slot::Window& w) { return bonus(w, 5) == 0; };
    const struct {
        const char* name;
        std::function<bool(const slot::Window&)> wanted;
        std::size_t scatterSounds, starSounds;
    } cases[]{
        {"a bonus symbol on the third reel alone",
         [=](const slot::Window& w) { return noStars(w) && bonus(w, 5) == 1 && on(w, bonus, 2) == 1; }, 0, 0},
        {"bonus symbols on the first and the third reel",
         [=](const slot::Window& w) {
             return noStars(w) && bonus(w, 5) == 2 && on(w, bonus, 0) == 1 && on(w, bonus, 2) == 1;
         },
         2, 0},
        {"bonus symbols on the first and the fifth reel",
         [=](const slot::Window& w) {
             return noStars(w) && bonus(w, 5) == 2 && on(w, bonus, 0) == 1 && on(w, bonus, 4) == 1;
         },
         1, 0},
        {"a one-point star on the fourth reel alone",
         [=](const slot::Window& w) { return noBonus(w) && points(w, 5) == 1 && on(w, points, 3) == 1; }, 0,
         0},
        {"one-point stars on the third and the fourth reel",
         [=](const slot::Window& w) {
             return noBonus(w) && points(w, 5) == 2 && on(w, points, 2) == 1 && on(w, points, 3) == 1;
         },
         0, 2},
    };
    for (const auto& [name, wanted, scatterSounds, starSounds] : cases) {
        SCOPED_TRACE(name);
        forceWhere(wanted, 3);
        forceStops(kLoss);
        const slot::SpinTimeline at = autoPlayTimelines(1)[0];
        EXPECT_EQ(soundFrames(at, "scatter_appear.mp3").size(), scatterSounds);
        EXPECT_EQ(soundFrames(at, "star_appear.mp3").size(), starSounds);
    }
}

TEST_F(Rizuvivu, TheLandedSymbolsStopWhenTheResultShows) {
    constexpr int kFramesToLines = 4;
    for (const slot::Stops& stops : {kTrigger, kStopsOfPoints.at(9)}) {
        forceStops(stops);
        startSpin();
        framesUntil([this] { return machine().m_StepsLeft == 0; });
        step();  // the last reel lands
        EXPECT_GT(machine().m_LandedLayer->childCount(), 0);
        for (int frame = 0; frame <= kFramesToLines; ++frame) step();
        EXPECT_EQ(machine().m_LandedLayer->childCount(), 0);
        playOut();
    }
}

// A star that greeted the fourth reel's rest is still playing as the spin is scored: a win stills it there
// unless it is one of the win's hits; a spin that wins nothing lets it play on.
TEST_F(Rizuvivu, AWinStillsTheGreetingSymbolsThatItDoesNotCount) {
    const auto starOnTheFourthReel = [](const slot::Window& window) {
        return std::ranges::any_of(window[3], [](int symbol) { return symbol < 0; }) &&
               slot::countPoints(window, 4) >= 2 && window.count(Bonus) < 3;
    };
    const auto linesPay = [](const slot::Window& window) {
        return slot::evaluateLines(window, slot::kLines25, kLineRules, kPays).total() > 0;
    };
    const struct {
        const char* name;
        std::function<bool(const slot::Window&)> wanted;
        bool stillPlaying;
    } cases[]{
        {"a line win beside two points",
         [&](const slot::Window& w) {
             return starOnTheFourthReel(w) && slot::countPoints(w) == 2 && linesPay(w);
         },
         false},
        {"two points alone",
         [&](const slot::Window& w) {
             return starOnTheFourthReel(w) && slot::countPoints(w) == 2 && !linesPay(w);
         },
         true},
        {"three points, which the stars win",
         [&](const slot::Window& w) { return starOnTheFourthReel(w) && slot::countPoints(w) == 3; }, true},
    };
    for (const auto& [name, wanted, stillPlaying] : cases) {
        SCOPED_TRACE(name);
        forceWhere(wanted, 3);
        startSpin();
        framesUntil([this] { return machine().m_StepsLeft == 0; });
        EXPECT_EQ(machine().m_LandedLayer->childCount() > 0, stillPlaying);
        playOut();
    }
}

TEST_F(Rizuvivu, ATriggerInTheLastBonusSpinAddsASecondStageButNoThird) {
    forceStops(kTrigger);
    forceStops(kThreeLines);
    force(kLoss, 13);
    force(kTrigger, 2);  // the second time, watermelons stand in the bonus symbols' places
    force(kLoss, 14);
    startSpin();
    playUntilShowing(Marquee::Show::Banner);
    wait(1.2f);
    screenshot("rizuvivu_bonus_in");
    // The lights shine over the intro.
    const Marquee& marquee = *machine().m_Marquee;
    ASSERT_GT(marquee.m_Intros->childCount(), 0);
    ASSERT_GT(marquee.m_Lights->childCount(), 0);
    EXPECT_GT(drawnAt(*marquee.m_Lights->children().front()), drawnAt(*marquee.m_Intros->children().back()));
    playUntil([this] { return traces.size() == 3; });
    screenshot("rizuvivu_bonus");
    EXPECT_EQ(machine().m_Marquee->m_SpinsPlayed->value(), 2);
    EXPECT_EQ(machine().m_Marquee->m_SpinsLeft->value(), 13);
    EXPECT_EQ(machine().m_Marquee->m_BonusPot->value(), 30 * machine().m_LineBet);

    playUntil([this] { return traces.size() == 31; });
    playUntilShowing(Marquee::Show::Banner);
    wait(4.5f);
    screenshot("rizuvivu_bonus_out");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 31);
    EXPECT_EQ(traces[16].mode, "bonus_extra");
    EXPECT_EQ(traces[16].window.count(Bonus), 0);
    EXPECT_EQ(machine().m_SpinsPaidFor, 1);
    EXPECT_EQ(account().won, 30 * machine().m_LineBet + traces[16].lineWin);
}

// The bonus is on show until its closing banner goes, its total on it to the last frame; the bonus itself
// goes on a moment longer, over the base game, whose controls are already back.
TEST_F(Rizuvivu, TheBonusIsOnShowUntilItsClosingBannerGoes) {
    forceStops(kTrigger);
    forceStops(kThreeLines);
    force(kLoss, 14);
    startSpin();
    playUntil([&] { return traces.size() == 16; });
    const Money pot = 30 * machine().m_LineBet;
    bool totalShown = false;
    playUntil([&] {
        if (machine().ShownFeature() != "free_spins") return true;
        totalShown = showsAmount(pot);
        return false;
    });
    EXPECT_TRUE(totalShown);
    EXPECT_EQ(machine().CurrentFeature(), "free_spins");
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
    EXPECT_FALSE(machine().m_IsBonusMode);
    screenshot("rizuvivu_bonus_closing");
    // They stay so through the free spins' closing frames, where a press of the auto button changes nothing.
    const bool wasAuto = machine().m_IsAuto;
    machine().OnAutoPlayClick();
    EXPECT_EQ(machine().m_IsAuto, wasAuto);
    // A popup over some of them changes that neither beneath it nor as it goes.
    const auto closing = [this](int frames) {
        for (int frame = 0; machine().m_FreeSpinMode && frame < frames; ++frame) {
            step();
            ASSERT_TRUE(machine().m_AutoButton->isEnabled()) << frame;
            ASSERT_TRUE(machine().m_SpinButton->isEnabled()) << frame;
        }
    };
    playUnderAPopup([&] { closing(20); });
    closing(300);
    playOut();
    EXPECT_EQ(machine().ShownFeature(), slot::Room::kBaseGame);
}

// The first bonus's symbols flash for 100 frames, counted from the frame after their show begins, and the
// intro comes two frames after that.
TEST_F(Rizuvivu, TheIntroComesTwoFramesAfterTheSymbolsShow) {
    playUntilTheSymbolsShow();
    const Marquee& marquee = *machine().m_Marquee;
    ASSERT_EQ(marquee.showing(), Marquee::Show::Lights);
    EXPECT_EQ(framesUntil([&] { return marquee.showing() == Marquee::Show::Banner; }), 102);
    playOut();
}

// In the symbols' show a bonus symbol plays its animation at its own pace, 0.08 s a frame, for the 0.2 s it
// is lit, stands still for 0.2 s and plays again from its first picture.
TEST_F(Rizuvivu, TheBonusSymbolsFlashAtTheirOwnPace) {
    playUntilTheSymbolsShow();
    const CSlotIcon& symbol = *machine().IconAt(machine().m_Window.find(Bonus).at(0));
    ASSERT_GT(symbol.FrameCount(), 3);
    const engine::SpriteFrame* still = machine().CreateNewIconById(Bonus)->frame();
    std::vector<std::pair<int, bool>> changes;  // frame, back to the still picture
    const engine::SpriteFrame* shown = symbol.frame();
    for (int frame = 0; frame < 48; ++frame) {
        step();
        if (symbol.frame() != shown) changes.emplace_back(frame, symbol.frame() == still);
        shown = symbol.frame();
    }
    ASSERT_GE(changes.size(), 6u);
    const auto [first, firstStill] = changes.front();
    ASSERT_FALSE(firstStill);
    std::vector<std::pair<int, bool>> fromFirst;
    for (const auto& [frame, isStill] : changes) fromFirst.emplace_back(frame - first, isStill);
    // Its first picture is the still one: the second comes 5 frames into a flash, the third 10, and the stop
    // at 12 shows the still again; the next flash starts 24 frames after this one.
    EXPECT_EQ(std::vector(fromFirst.begin(), fromFirst.begin() + 6),
              (std::vector<std::pair<int, bool>>{
                  {0, false}, {5, false}, {7, true}, {24, false}, {29, false}, {31, true}}));
    playOut();
}

// The first bonus's intro ends 362 frames into the symbols' show, 10 frames into one of their flashes, which
// plays on to its end; a popup holds none of it.
TEST_F(Rizuvivu, TheLastFlashOfTheBonusSymbolsPlaysOutAfterTheIntro) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        settle();
        playUntilTheSymbolsShow();
        const Marquee& marquee = *machine().m_Marquee;
        ASSERT_EQ(marquee.showing(), Marquee::Show::Lights);
        const CSlotIcon& symbol = *machine().IconAt(machine().m_Window.find(Bonus).at(0));
        const auto watch = [&] {
            EXPECT_EQ(framesUntil([&] { return marquee.showing() == Marquee::Show::Nothing; }), 362);
            const std::vector<int> changes = pictureChanges(symbol, 20);
            ASSERT_FALSE(changes.empty());
            EXPECT_EQ(changes.back(), 9);  // it stands still again 10 frames on
        };
        popup ? playUnderAPopup(watch) : watch();
        playOut();
    }
}

// The outro's first frame takes the last result and the bonus's counters away; the cabinet turns back and
// the closing banner comes on the next.
TEST_F(Rizuvivu, TheOutroTurnsTheCabinetBackAFrameAfterItsStart) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "under a popup" : "");
        traces.clear();
        forceStops(kTrigger);
        forceStops(kThreeLines);
        force(kLoss, 14);
        startSpin();
        playUntil([&] { return traces.size() == 16; });
        const Marquee& marquee = *machine().m_Marquee;
        const auto outro = [&] {
            for (int frame = 0; marquee.m_SpinsLeft->isVisibleInTree() && frame < 3000; ++frame) step();
            EXPECT_FALSE(marquee.m_BonusPot->isVisibleInTree());
            EXPECT_TRUE(marquee.bonusPanel().isVisible());
            EXPECT_NE(marquee.showing(), Marquee::Show::Banner);
            step();
            EXPECT_TRUE(marquee.namePanel().isVisible());
            EXPECT_FALSE(marquee.bonusPanel().isVisible());
            EXPECT_EQ(marquee.showing(), Marquee::Show::Banner);
        };
        popup ? playUnderAPopup(outro) : outro();
        playOut();
    }
    expectBooksAgree();
}

// The outro, from its first frame: the closing banner on the next, the bonus's total 221 frames in, the
// banner gone and the controls back 552 frames in, and the free spins over 95 frames later. A bonus that won
// nothing has neither banner nor total: its end on screen comes 202 frames in, and its free spins end 45
// frames later.
TEST_F(Rizuvivu, TheOutroKeepsItsFrames) {
    for (const bool paid : {true, false}) {
        SCOPED_TRACE(paid ? "paid" : "unpaid");
        traces.clear();
        forceStops(kTrigger);
        forceStops(paid ? kThreeLines : kLoss);
        force(kLoss, 14);
        startSpin();
        playUntil([&] { return traces.size() == 16; });
        const Marquee& marquee = *machine().m_Marquee;
        framesUntil([&] { return !marquee.m_SpinsLeft->isVisibleInTree(); });
        const Money pot = 30 * machine().m_LineBet;
        std::optional<int> banner, total, shown, over;
        for (int frame = 0; machine().m_FreeSpinMode && frame < 1000;) {
            step();
            ++frame;
            if (!banner && marquee.showing() == Marquee::Show::Banner) banner = frame;
            if (!total && paid && showsAmount(pot)) total = frame;
            if (!shown && machine().ShownFeature() == slot::Room::kBaseGame) shown = frame;
            if (!machine().m_FreeSpinMode) over = frame;
        }
        if (paid) {
            EXPECT_EQ(banner, 1);
            EXPECT_EQ(total, 221);
            EXPECT_EQ(shown, 552);
            EXPECT_EQ(over, 647);
        } else {
            EXPECT_EQ(banner, std::nullopt);
            EXPECT_EQ(shown, 202);
            EXPECT_EQ(over, 247);
        }
        playOut();
    }
}

// A popup holds neither the bonus's intro, from its start to the bonus spins' readiness, nor its outro, from
// the closing banner to the base game: both keep their frames beneath it.
TEST_F(Rizuvivu, APopupHoldsNeitherTheBonusIntroNorItsOutro) {
    std::vector<std::array<int, 3>> frames;  // to the intro, to the spins' readiness; the outro
    for (const bool popup : {false, true}) {
        traces.clear();
        forceStops(kTrigger);
        forceStops(kThreeLines);
        force(kLoss, 14);
        startSpin();
        for (int frame = 0; machine().m_BonusStage != CRizuvivuDere::FirstBonus && frame < 3000; ++frame)
            step();
        std::array<int, 3> at{};
        const auto intro = [&] {
            for (; machine().m_Marquee->showing() != Marquee::Show::Banner && at[0] < 3000; ++at[0]) step();
            for (at[1] = at[0]; machine().m_Steps.busy() && at[1] < 3000; ++at[1]) step();
        };
        popup ? playUnderAPopup(intro) : intro();
        playUntil([&] { return traces.size() == 16; });
        for (int f = 0; machine().m_Marquee->showing() != Marquee::Show::Banner && f < 3000; ++f) step();
        const auto outro = [&] {
            for (; machine().ShownFeature() == "free_spins" && at[2] < 3000; ++at[2]) step();
        };
        popup ? playUnderAPopup(outro) : outro();
        frames.push_back(at);
        playOut();
        expectBooksAgree();
    }
    EXPECT_EQ(frames[1], frames[0]);
    // The intro, the pause after it, which counts from the frame after the intro's end, and the frame that
    // hands the spins to auto-play.
    EXPECT_EQ(frames[0][1] - frames[0][0], 260 + 51 + 1);
}

// A bonus spin's number is drawn again 50 frames after the frame in which the spin starts;
// a popup opened with the spin holds none of it.
TEST_F(Rizuvivu, ABonusSpinsNumberIsRedrawnFiftyFramesIntoTheSpin) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        forceStops(kTrigger);
        force(kLoss, 15);
        startSpin();
        playUntil([this] { return machine().m_FreeSpinMode; });
        framesUntil([this] { return machine().m_StepsLeft > 0; });
        const CVMMoneyObject& spinsLeft = *machine().m_Marquee->m_SpinsLeft;
        const Money shown = spinsLeft.value();
        ASSERT_EQ(machine().m_FreeSpinLeft, shown - 1);
        int frames = 0;
        const auto watch = [&] { frames = framesUntil([&] { return spinsLeft.value() != shown; }); };
        popup ? playUnderAPopup(watch) : watch();
        EXPECT_EQ(frames, 50);
        EXPECT_EQ(spinsLeft.value(), machine().m_FreeSpinLeft);
        playOut();
    }
}

// After the extra bonus's intro its fifteen spins count in from the next frame, one every 60 ms (four
// frames), and the bonus goes on 51 frames after the last.
TEST_F(Rizuvivu, TheExtraSpinsCountInFromTheFrameAfterTheIntro) {
    playUntilTheExtraIntroEnds();
    const CVMMoneyObject& spinsLeft = *machine().m_Marquee->m_SpinsLeft;
    const Money before = spinsLeft.value();
    EXPECT_EQ(machine().m_FreeSpinLeft, before + kBonusSpins);
    EXPECT_EQ(framesUntil([&] { return spinsLeft.value() != before; }), 1);
    EXPECT_EQ(spinsLeft.value(), before + 1);
    EXPECT_EQ(framesUntil([&] { return spinsLeft.value() == machine().m_FreeSpinLeft; }),
              4 * (kBonusSpins - 1));
    EXPECT_EQ(framesUntil([this] { return !machine().m_Steps.busy(); }), 51);
    playOut();
    expectBooksAgree();
}

// The lights shine from the first bonus's symbols' show to the end of its intro, and not at all around the
// extra bonus's intro.
TEST_F(Rizuvivu, OnlyTheFirstBonusIntroHasTheLights) {
    const std::function<bool(const engine::Node&)> lit = [&](const engine::Node& node) {
        if (!node.isVisible()) return false;
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (sprite && sprite->frame() && sprite->frame()->name().find("SWC_light") != std::string::npos)
            return true;
        return std::ranges::any_of(node.children(), [&](const auto& child) { return lit(*child); });
    };
    force(kTrigger, 2);
    force(kLoss, 29);
    startSpin();
    for (const int stage : {CRizuvivuDere::FirstBonus, CRizuvivuDere::BonusExtra}) {
        playUntil([&] { return machine().m_BonusStage == stage; });
        playUntilShowing(Marquee::Show::Banner);
        EXPECT_EQ(lit(*machine().m_Marquee), stage == CRizuvivuDere::FirstBonus) << stage;
        framesUntil([this] { return machine().m_Marquee->showing() == Marquee::Show::Nothing; });
        EXPECT_FALSE(lit(*machine().m_Marquee)) << stage;
    }
    playOut();
}

// With the extra spins the spins-left counter swells by 0.01 a frame from the intro's last frame on, to 1.3
// in its 31st, stands a second, and shrinks back by 0.02 a frame, to 1 in the 16th; a popup holds none of it.
TEST_F(Rizuvivu, TheSpinsLeftSwellAsTheExtraSpinsCountIn) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        playUntilTheExtraIntroEnds();
        const CVMMoneyObject& spinsLeft = *machine().m_Marquee->m_SpinsLeft;
        const auto watch = [&] {
            EXPECT_NEAR(spinsLeft.scale(), 1.01f, 1e-4f);
            step(29);
            EXPECT_NEAR(spinsLeft.scale(), 1.3f, 1e-4f);
            EXPECT_EQ(framesUntil([&] { return spinsLeft.scale() == 1.3f; }), 1);
            EXPECT_EQ(framesUntil([&] { return spinsLeft.scale() < 1.3f; }), 61);
            EXPECT_NEAR(spinsLeft.scale(), 1.28f, 1e-4f);
            EXPECT_EQ(framesUntil([&] { return spinsLeft.scale() == 1.0f; }), 15);
        };
        popup ? playUnderAPopup(watch) : watch();
        playOut();
    }
}

// The banners log their going, and the bonus its end.
TEST_F(Rizuvivu, LogsTheBannersAndTheBonusEnd) {
    forceStops(kTrigger);
    forceStops(kThreeLines);
    force(kLoss, 14);
    startSpin();
    playOut();
    const std::string lines = log();
    for (const std::string line :
         {"~CRizuvivuDereBonusIn\n", "~CRizuvivuDereBonusOut\n", "DisplayBonusEnd bonusend\n"}) {
        const auto at = lines.find(line);
        EXPECT_TRUE(at != std::string::npos && lines.find(line, at + 1) == std::string::npos) << line;
    }
}

// An intro goes 0.9 s after its end, whether the bonus has gone on by then (the first one's, which has more
// frames) or not (the extra bonus's).
TEST_F(Rizuvivu, EachBonusIntroGoesAMomentAfterItsEnd) {
    force(kTrigger, 2);
    force(kLoss, 29);
    startSpin();
    const engine::Node& intros = *machine().m_Marquee->m_Intros;
    for (const int stage : {CRizuvivuDere::FirstBonus, CRizuvivuDere::BonusExtra}) {
        playUntil([&] { return machine().m_BonusStage == stage; });
        framesUntil([&] { return intros.childCount() > 0; });
        ASSERT_EQ(intros.childCount(), 1) << stage;
        const auto* intro = dynamic_cast<const engine::Animation*>(intros.children()[0].get());
        ASSERT_TRUE(intro);
        const int stands = static_cast<int>((intro->duration() + 0.9f) * engine::kFramesPerSecond);
        EXPECT_NEAR(framesUntil([&] { return intros.childCount() == 0; }), stands, 2) << stage;
    }
    playOut();
    expectBooksAgree();
}

TEST_F(Rizuvivu, AutoPlayGoesOnAfterABonusThatWonNothing) {
    forceStops(kTrigger);
    force(kLoss, 16);
    tap(machine().m_AutoButton);
    playUntil([this] { return machine().m_SpinsPaidFor == 2; });
    EXPECT_EQ(traces.size(), 16);
}

// After a win the next automatic spin waits two seconds from the end of the count; after a loss only the
// second in which the spin button does nothing either.
TEST_F(Rizuvivu, AutoPlayPausesLongerAfterAWin) {
    for (const slot::Stops& stops : {kLoss, kThreeLines}) forceStops(stops);
    const std::vector<int> pauses = autoPlayPauses(2);
    EXPECT_THAT(pauses[0], testing::AllOf(testing::Gt(1000), testing::Lt(1200)));
    EXPECT_GT(pauses[1], 2000 + slot::ticksForWin(30, 25) * 1000 / engine::kFramesPerSecond);
}

TEST_F(Rizuvivu, TheSpinButtonRestsForASecondAfterTheReelsStop) {
    forceStops(kLoss);
    startSpin();
    playUntil([this] { return machine().m_StepsLeft == 0; });
    wait(0.5f);
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_StepsLeft, 0);
    wait(0.6f);
    tap(machine().m_SpinButton);
    EXPECT_GT(machine().m_StepsLeft, 0);
}

// A jackpot's count starts with a coin fountain 170 points to each side of the screen's middle, 150 up, the
// right one mirrored; a second on, the looping fountains take their places.
TEST_F(Rizuvivu, AJackpotsCoinsStandBesideTheMiddleOfTheScreen) {
    forceStops(kStopsOfPoints.at(6));
    startSpin();
    playUntilCounting();
    const auto fountains = [this] {
        std::vector<std::pair<engine::Vec2, float>> placed;
        for (const auto& coins : machine().m_Coins->children())
            placed.emplace_back(coins->parent()->convertToWorldSpace(coins->position()), coins->scaleX());
        return placed;
    };
    const std::vector<std::pair<engine::Vec2, float>> expected{{{310, 150}, 1.4286f}, {{650, 150}, -1.4286f}};
    EXPECT_EQ(fountains(), expected);
    wait(1.1f);
    EXPECT_EQ(fountains(), expected);

    // As the count ends they go, and the payout's rays stand at (480, 110) for 1.8 s.
    playUntil([this] { return !machine().m_CountUp.running(); });
    EXPECT_TRUE(fountains().empty());
    const auto rays = [this]() -> const CObjectSlot* {
        for (const auto& child : machine().m_MachineLayer->children()) {
            if (const auto* effect = dynamic_cast<const CObjectSlot*>(child.get());
                effect && effect->zOrder() == slot::kWinEffectDepth)
                return effect;
        }
        return nullptr;
    };
    ASSERT_TRUE(rays());
    EXPECT_EQ(rays()->parent()->convertToWorldSpace(rays()->position()), (engine::Vec2{480, 110}));
    wait(1.85f);
    EXPECT_FALSE(rays());
    playOut();
}

TEST_F(Rizuvivu, LeavingDuringTheCountOfAJackpotKeepsIt) {
    forceStops(kStopsOfPoints.at(6));
    startSpin();
    const Money expected = user().m_Coin + machine().m_TierCounters[3]->value();
    playUntilCounting();
    leave();
    settle();
    EXPECT_EQ(Money{user().m_Coin}, expected);
    EXPECT_EQ(account().balance(), expected);
}

TEST_F(Rizuvivu, TheTopJackpotsPopupWaitsForThePlayer) {
    settle();
    machine().shareRizuvivuDereJackpot(123'456, 0);
    EXPECT_TRUE(waitUntil([&] { return showsAmount(123'456); }, 20));
    wait(15);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::JackPot));
}

TEST_F(Rizuvivu, ThePayTablePricesEightSymbols) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[1].size(), 8 * 3);
}

TEST_F(Rizuvivu, KeepsItsBooksOverUnscriptedSpins) { play(60); }

// The intros play over the cabinet: it turns to the bonus's 30 frames in, the jackpot frame going with it
// until the intro's end, and the jackpots on it staying. The closing banner plays over the normal cabinet,
// without the jackpot frame.
TEST_F(Rizuvivu, TheBonusBannersPlayOverTheCabinet) {
    forceStops(kTrigger);
    forceStops(kThreeLines);
    force(kLoss, 14);
    startSpin();
    const Marquee& marquee = *machine().m_Marquee;
    const auto shows = [&] {
        return std::array{marquee.namePanel().isVisible(), marquee.bonusPanel().isVisible(),
                          marquee.jackpotFrame().isVisible(), marquee.jackpotPanel().isVisible()};
    };
    playUntil([&] { return marquee.showing() == Marquee::Show::Lights; });
    framesUntil([&] { return marquee.m_Intros->childCount() > 0; });
    EXPECT_EQ(shows(), (std::array{true, false, true, true}));
    EXPECT_EQ(framesUntil([&] { return marquee.bonusPanel().isVisible(); }), 30);
    EXPECT_EQ(shows(), (std::array{false, true, false, true}));
    screenshot("rizuvivu_bonus_in_cabinet");
    EXPECT_EQ(framesUntil([&] { return marquee.jackpotFrame().isVisible(); }), 230);
    EXPECT_EQ(marquee.showing(), Marquee::Show::Nothing);

    playUntil([this] { return traces.size() == 16; });
    playUntilShowing(Marquee::Show::Banner);
    EXPECT_EQ(shows(), (std::array{true, false, false, true}));
    wait(3);
    screenshot("rizuvivu_bonus_out_cabinet");
    playUntil([&] { return marquee.showing() == Marquee::Show::Nothing; });
    EXPECT_EQ(shows(), (std::array{true, false, true, true}));
    playOut();
}

// A jackpot in a bonus spin: its title covers the bonus's counters, not the panel behind them, and they
// are back with the next spin.
TEST_F(Rizuvivu, AJackpotsTitleInTheBonusCoversOnlyItsCounters) {
    forceStops(kTrigger);
    forceStops(kStopsOfPoints.at(5));
    for (int spin = 1; spin < kBonusSpins; ++spin) forceStops(kLoss);
    startSpin();
    const Marquee& marquee = *machine().m_Marquee;
    playUntil([&] { return marquee.showing() == Marquee::Show::Jackpot; });
    EXPECT_TRUE(marquee.bonusPanel().isVisible());
    for (const CVMMoneyObject* counter : {marquee.m_SpinsPlayed, marquee.m_SpinsLeft, marquee.m_BonusPot})
        EXPECT_FALSE(counter->isVisible());
    playUntil([&] { return traces.size() == 3; });
    EXPECT_EQ(marquee.showing(), Marquee::Show::Nothing);
    for (const CVMMoneyObject* counter : {marquee.m_SpinsPlayed, marquee.m_SpinsLeft, marquee.m_BonusPot})
        EXPECT_TRUE(counter->isVisible());
    playOut();
    expectBooksAgree();
}

using BigRizuvivu = test::Machine<CRizuvivuDere, test::everyWinIsBig<title>>;

// A win's title stays on from the spin that wins the bonus through its symbols' show and its intro, the
// intro's lights going with the intro, and over the bonus's panel it leaves the spins left and hides the pot.
// The jackpot frame that the big win's title took away comes back as the intro ends, the jackpots on it only
// as the first bonus spin takes the title down, and the pot with them.
TEST_F(BigRizuvivu, AWinsTitleStaysOnUntilTheFirstBonusSpin) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(Bonus) >= 3 && slot::countPoints(window) < 3 &&
                   slot::evaluateLines(window, slot::kLines25, kLineRules, kPays).total() > 0;
        },
        3);
    for (int spin = 0; spin < kBonusSpins; ++spin) forceStops(kLoss);
    startSpin();
    const Marquee& marquee = *machine().m_Marquee;
    playUntil([&] { return marquee.showing() == Marquee::Show::BigWin; });
    playUntil([&] { return machine().m_BonusStage == CRizuvivuDere::FirstBonus; });
    ASSERT_LT(framesUntil([&] { return marquee.m_Intros->childCount() > 0; }), kFramesAtMost);
    EXPECT_EQ(marquee.showing(), Marquee::Show::BigWin);
    EXPECT_GT(marquee.m_Lights->childCount(), 0u);
    EXPECT_FALSE(marquee.jackpotFrame().isVisible());
    EXPECT_EQ(framesUntil([&] { return marquee.jackpotFrame().isVisible(); }), 260);
    EXPECT_EQ(marquee.m_Lights->childCount(), 0u);
    EXPECT_FALSE(marquee.jackpotPanel().isVisible());
    EXPECT_EQ(marquee.showing(), Marquee::Show::BigWin);
    EXPECT_TRUE(findNode("SWC_bigwin_00.png"));
    EXPECT_TRUE(marquee.bonusPanel().isVisible());
    EXPECT_TRUE(marquee.m_SpinsLeft->isVisible());
    EXPECT_FALSE(marquee.m_BonusPot->isVisible());
    screenshot("rizuvivu_big_win_into_the_bonus");
    const std::size_t spins = traces.size();
    playUntil([&] { return machine().m_StepsLeft > 0; });
    EXPECT_EQ(traces.size(), spins);
    EXPECT_EQ(marquee.showing(), Marquee::Show::Nothing);
    EXPECT_TRUE(marquee.m_BonusPot->isVisible());
    EXPECT_TRUE(marquee.jackpotFrame().isVisible() && marquee.jackpotPanel().isVisible());
    playOut();
    expectBooksAgree();
}

// A big win in the bonus puts up no title over the cabinet, yet the end of its count still shares it, with
// its two sounds and the big win's popup.
TEST_F(Rizuvivu, ABigWinInTheBonusIsSharedAtTheEndOfItsCount) {
    forceStops(kTrigger);
    forceStops(kBigWin);
    force(kLoss, 14);
    startSpin();
    playUntil([this] { return machine().m_FreeSpinMode && machine().m_StepsLeft > 0; });
    std::vector<std::string> sounds;
    core::sound().ListenToEffects(this, [&](std::string_view path) { sounds.emplace_back(path); });
    bool titled = false;
    for (int frame = 0; !ui::popupManager().IsExistPopup(PopupKind::BigWin) && frame < 2000; ++frame) {
        step();
        titled |= machine().m_Marquee->showsWinTitle();
    }
    core::sound().ListenToEffects(this, nullptr);
    ASSERT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    EXPECT_FALSE(titled);
    EXPECT_FALSE(machine().m_CountUp.running());
    EXPECT_THAT(sounds, testing::IsSupersetOf({testing::HasSubstr("rizuvivudere/sound/bigwin2.mp3"),
                                               testing::HasSubstr("rizuvivudere/sound/bigwin_old.mp3")}));
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

}  // namespace
}  // namespace rizuvivu
