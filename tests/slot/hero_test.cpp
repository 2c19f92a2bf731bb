// The hero family apart from any one title: a machine of its own strips and pays in Di Va Vuza's package.
#include <gmock/gmock.h>

#include <algorithm>

#include "slot/families/hero.h"
#include "tests/support/machine/machine.h"
#include "titles/divavuza/machine.h"

namespace {

using namespace divavuza;

constexpr int kFiller = 11;

// At the stops that show them, each reel has from the bottom up a filler, another, a helmet (or on reels 1
// and 3 the x2 and x4 wild) and a jackpot symbol; or a filler, another, something else and a helmet or wild.
// At stop 20 every reel shows a scatter at the bottom.
constexpr int kScatterStop = 20;
constexpr slot::StripTable<5, 40> kStrips = [] {
    slot::StripTable<5, 40> strips{};
    for (int reel = 0; reel < 5; ++reel) {
        const int top = reel == 1 ? FireWildX2 : reel == 3 ? FireWildX4 : Helmet;
        const std::array<int, 8> block{kFiller, Doll, Helmet, Jackpot, kFiller, Doll, Book, top};
        for (int k = 0; k < 40; ++k)
            strips[reel][k] = k < 8 ? block[k] : k == kScatterStop ? Scatter : Lighter + k % 3;
    }
    return strips;
}();

// Only helmets pay, five of them a big win at any bet.
constexpr slot::PayTable kPays{{Helmet, {0, 100, 500, 1000}}};

class Probe : public CSlotBaseHero {
public:
    using CSlotBaseHero::CSlotBaseHero;

    std::vector<Handover> MultiHandovers() const override {
        if (staged) return {{0, {}, 30, ""}, {m_MultiplierBonus, {}, 40, ""}};
        if (!lump) return CSlotBaseHero::MultiHandovers();
        return {{m_MultiplierBonus, {}}};
    }
    using CSlotBaseHero::IntroNotice;
    using CSlotBaseHero::m_BonusEndTimes;

    // Each share only once the one before it has been counted in, however short the pause.
    void ShareAfterPump() {
        m_ShareAfterPump = true;
        m_FirstShareFrames = m_SharePauseFrames = 1;
    }

    bool lump = false;
    bool staged = false;
    std::vector<Money> shownAtShares;
    std::vector<Handover> handedOver;
    std::vector<bool> pumpBusy;  // as each share came

private:
    void ShowPumping(const Handover& share) override {
        handedOver.push_back(share);
        shownAtShares.push_back(m_CountUp.shown + m_CountUp.pending);
        pumpBusy.push_back(m_CountUp.running());
    }
};

const slot::Title& probeTitle() {
    static const slot::Title kTitle = [] {
        slot::Title title = divavuza::title();
        title.create = slot::sceneOf<Probe>;
        title.machine = CSlotBaseHero::withFamily({.strips = kStrips,
                                                   .symbols = title.machine.symbols,
                                                   .pays = &kPays,
                                                   .lineRules = kLineRules,
                                                   .scatterThreshold = 3,
                                                   .bonusSpins = 7,
                                                   .style = {.payoutEffect = "payout_eff"}});
        return title;
    }();
    return kTitle;
}

class Hero : public test::Machine<Probe, probeTitle> {
protected:
    static constexpr slot::Stops kJackpotAndHelmets{};
    static constexpr slot::Stops kMultiplied{4, 4, 4, 4, 4};
    static constexpr slot::Stops kScatters{kScatterStop, kScatterStop, kScatterStop, kScatterStop,
                                           kScatterStop};
};

TEST_F(Hero, PlaysFortyLinesOnFourRows) {
    EXPECT_EQ(machine().m_LineCount, 40);
    EXPECT_EQ(machine().m_StripLength, 40);
    EXPECT_EQ(machine().m_AutoDelay, CSlotBaseHero::kAutoDelay);
}

// A jackpot beside a line win that is big by itself: the popup of the jackpot, and both are credited.
TEST_F(Hero, AJackpotBesideABigLineWinCreditsBoth) {
    forceStops(kJackpotAndHelmets);
    startSpin();
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    playOut();
    wait(10);
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
    EXPECT_TRUE(machine().CheckBigHitMission(traces.back().lineWin));
    EXPECT_EQ(account().won, traces.back().lineWin + jackpot);
}

// Reel by reel, the last share taking what is left; the count ends on the whole win, which is credited once.
TEST_F(Hero, HandsTheMultiplierExtraOverReelByReel) {
    forceStops(kMultiplied);
    startSpin();
    playOut();
    expectBooksAgree();
    const Money extra = machine().m_MultiplierBonus;
    ASSERT_GT(extra, 0);
    const auto& shares = machine().handedOver;
    ASSERT_EQ(shares.size(), 2);
    EXPECT_EQ(shares[0].amount, extra / 2);
    EXPECT_EQ(shares[0].amount + shares[1].amount, extra);
    EXPECT_THAT(shares[0].cells, testing::ElementsAre(slot::Cell{1, 3}));
    EXPECT_THAT(shares[1].cells, testing::ElementsAre(slot::Cell{3, 3}));
    EXPECT_EQ(machine().m_WinCounter->value(), machine().m_BaseWin + extra);
    EXPECT_EQ(account().won, machine().m_BaseWin + extra);
    EXPECT_EQ(featureCount("big_win"), 1);
}

// Everything is scored before anything shows; the counter then shows the line pay, counts the extra in over
// many frames, and swells by the family's growth a frame up to its pulse's top as a share comes in.
TEST_F(Hero, ShowsTheLinePayFirstAndPumpsTheExtraInWithAPulse) {
    forceStops(kMultiplied);
    startSpin();
    std::vector<Money> shown;
    std::vector<float> scales;
    Money extraWhenShown = -1;
    playUntil([&] {
        const CVMMoneyObject& counter = *machine().m_WinCounter;
        if (!counter.isVisible() || counter.value() == 0) return false;
        if (shown.empty()) extraWhenShown = machine().m_MultiplierBonus;
        shown.push_back(counter.value());
        scales.push_back(counter.scaleX());
        return counter.value() == machine().m_BaseWin + machine().m_MultiplierBonus && scales.back() == 1.5f;
    });
    playOut();
    const Money base = machine().m_BaseWin;
    const Money extra = machine().m_MultiplierBonus;
    ASSERT_GT(extra, 0);
    EXPECT_EQ(extraWhenShown, extra);
    EXPECT_EQ(shown.front(), base);
    EXPECT_TRUE(std::ranges::is_sorted(shown));
    std::vector<Money> steps = shown;
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    EXPECT_GT(steps.size(), 10u) << "counted in, not jumped to";
    const auto rise = std::ranges::adjacent_find(scales, std::less<>());
    ASSERT_NE(rise, scales.end());
    EXPECT_NEAR(*(rise + 1) - *rise, slot::Pulse::kGrowth, 1e-4);
    EXPECT_FLOAT_EQ(std::ranges::max(scales), 1.5f);
    // The multiplied lines are drawn again on the second drawer.
    const auto multiplied =
        std::ranges::count_if(machine().m_Wins, [](const auto& win) { return win.multiplier > 1; });
    ASSERT_GT(multiplied, 0);
    EXPECT_EQ(std::ranges::count(machine().m_MultiLine, 1), multiplied);
    EXPECT_EQ(account().won, base + extra);
}

// The scatters play alone, the intro plays in place of the reels, the free spins run with the controls
// hidden, their wins gather in the pot and show at the end, and the base game comes back as it was.
TEST_F(Hero, FreeSpinsOpenInStagesGatherTheirWinsAndCloseOnThePot) {
    forceStops(kScatters);
    startSpin();
    playUntil([&] { return featureCount("scatter_bonus") == 1; });
    EXPECT_TRUE(machine().m_ControlsLocked);
    EXPECT_FALSE(machine().IsCanSpin());
    playUntil([&] { return machine().CurrentFeature() == "bonus_intro"; });
    EXPECT_FALSE(machine().m_FreeSpinMode);
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    playUntil([&] { return !machine().m_FreeSpinMode; });
    const Money pot = machine().m_BonusPot;
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 8);
    EXPECT_EQ(traces[0].window.count(Scatter), 5);
    Money freeSpinWins = 0;
    for (const slot::SpinTrace& trace : std::span(traces).subspan(1)) freeSpinWins += trace.lineWin;
    EXPECT_EQ(pot, freeSpinWins);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(account().won, traces[0].lineWin + freeSpinWins);
    EXPECT_EQ(featureCount("free_spins"), 1);
    EXPECT_FALSE(machine().m_ControlsLocked);
    EXPECT_EQ(machine().m_BonusPot, 0);
    EXPECT_TRUE(machine().m_SpinButton->isVisible());
    EXPECT_TRUE(machine().IsCanSpin());
}

// From the trigger to the first free spin the bar always shows the buttons or the spins to come.
TEST_F(Hero, TheBarIsNeverEmptyOnTheWayIntoTheFreeSpins) {
    forceStops(kScatters);
    startSpin();
    int emptyFrames = 0;
    playUntil([&] {
        if (!machine().m_SpinButton->isVisible() && !machine().m_FreeSpinPanel->isVisible()) ++emptyFrames;
        return machine().m_FreeSpinMode;
    });
    EXPECT_EQ(emptyFrames, 0);
}

// The base game's screen comes back once the last free spin's stop has rested as long as the title says.
TEST_F(Hero, FreeSpinsEndOnceTheLastStopHasRested) {
    for (const float rest : {3.0f, 2.0f}) {
        machine().m_BonusEndTimes.afterLastStop = rest;
        forceStops(kScatters);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinMode; });
        playUntil([&] { return !machine().m_FreeSpinMode; });
        const auto rested = slot::nowMs() - machine().m_LastStopTime;
        EXPECT_GT(rested, rest * 1000) << rest;
        EXPECT_LT(rested, rest * 1000 + 50) << rest;
        playOut();
    }
}

TEST_F(Hero, ATitleMayHandTheExtraOverInOneLump) {
    machine().lump = true;
    forceStops(kMultiplied);
    startSpin();
    playOut();
    expectBooksAgree();
    ASSERT_EQ(machine().handedOver.size(), 1);
    EXPECT_EQ(machine().handedOver[0].amount, machine().m_MultiplierBonus);
    EXPECT_EQ(account().won, machine().m_BaseWin + machine().m_MultiplierBonus);
}

// A share of nothing only shows; the stages come at the title's pace.
TEST_F(Hero, ATitleMayHandTheExtraOverInStages) {
    machine().staged = true;
    forceStops(kMultiplied);
    startSpin();
    playOut();
    expectBooksAgree();
    const Money base = machine().m_BaseWin;
    ASSERT_EQ(machine().handedOver.size(), 2);
    EXPECT_THAT(machine().shownAtShares, testing::ElementsAre(base, base));
    EXPECT_EQ(machine().m_WinCounter->value(), base + machine().m_MultiplierBonus);
    EXPECT_EQ(account().won, base + machine().m_MultiplierBonus);
}

TEST_F(Hero, TheIntroTellsOfItsEndByTheTitlesNameAsOneWord) {
    EXPECT_EQ(machine().IntroNotice(), "USER_SLOT_DIVAVUZA_BONUS_IN_DONE");
}

// A share that is due while the pump still counts the last one waits for it, and the count still ends.
TEST_F(Hero, AShareMayWaitUntilThePumpIsEmpty) {
    machine().ShareAfterPump();
    forceStops(kMultiplied);
    startSpin();
    playOut();
    expectBooksAgree();
    ASSERT_EQ(machine().handedOver.size(), 2);
    EXPECT_THAT(machine().pumpBusy, testing::ElementsAre(false, false));
    EXPECT_EQ(machine().m_WinCounter->value(), machine().m_BaseWin + machine().m_MultiplierBonus);
    EXPECT_EQ(account().won, machine().m_BaseWin + machine().m_MultiplierBonus);
}

}  // namespace
