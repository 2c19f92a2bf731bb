// The hero family apart from any one title: a machine of its own strips and pays in Di Va Vuza's package.
#include <gmock/gmock.h>

#include <algorithm>

#include "slot/families/hero.h"
#include "tests/support/machine/machine.h"
#include "titles/divavuza/machine.h"
#include "ui/popup_manager.h"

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
    using CSlotBaseHero::BonusWaits;
    using CSlotBaseHero::IntroNotice;
    using CSlotBaseHero::m_BackFadesOut;
    using CSlotBaseHero::m_BonusBackdropFades;
    using CSlotBaseHero::m_BonusBackground;
    using CSlotBaseHero::m_BonusEndTimes;
    using CSlotBaseHero::m_BonusIntro;
    using CSlotBaseHero::m_BonusWaits;
    using CSlotBaseHero::m_EffectHigh;
    using CSlotBaseHero::m_PayoutEffect;
    using CSlotBaseHero::m_PayoutShown;
    using CSlotBaseHero::m_WinLineDrawer2;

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

// The same, with a second scatter two rows above the first on the first reel.
constexpr slot::StripTable<5, 40> kTwoScatterStrips = [] {
    slot::StripTable<5, 40> strips = kStrips;
    strips[0][kScatterStop + 2] = Scatter;
    return strips;
}();

const slot::Title& twoScattersTitle() {
    static const slot::Title kTitle = [] {
        slot::Title title = probeTitle();
        title.machine.strips = kTwoScatterStrips;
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

    bool introPlaying() const { return machine().CurrentFeature() == "bonus_intro"; }
    long symbolsShown() const {
        return std::ranges::count_if(machine().m_IconLayer->children(),
                                     [](const auto& icon) { return icon->isVisible(); });
    }
};

TEST_F(Hero, PlaysFortyLinesOnFourRows) {
    EXPECT_EQ(machine().m_LineCount, 40);
    EXPECT_EQ(machine().m_StripLength, 40);
    EXPECT_EQ(machine().m_AutoDelay, CSlotBaseHero::kAutoDelay);
}

// A winning scatter loops its frames a tenth of a second each, as the family's other winning symbols do.
TEST_F(Hero, AWinningScatterLoopsItsFramesAtATenthOfASecond) {
    for (const int id : {Scatter, Helmet}) {
        SCOPED_TRACE(id);
        EXPECT_THAT(framesPerPicture(id), testing::Each(engine::kFramesPerSecond / 10));
    }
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

// Bottom first: the payout effect, the counter it plays behind, the bonus's intro, the won lines on both
// drawers, and the layer of the multipliers' pictures and the effects over everything on the reels.
TEST_F(Hero, TheWonLinesDrawOverTheWinCounterAndItsPayoutEffect) {
    forceStops(kMultiplied);
    startSpin();
    playUntil([&] { return machine().m_PayoutEffect != nullptr; });
    screenshot("hero-lines-over-the-counter");
    const engine::Node* drawing[]{machine().m_PayoutEffect,   machine().m_WinCounter,
                                  machine().m_BonusIntro,     machine().m_WinLineDrawer,
                                  machine().m_WinLineDrawer2, machine().m_EffectHigh};
    for (int under = 0; under < std::ssize(drawing); ++under) {
        EXPECT_GE(drawnAt(*drawing[under]), 0) << under;
        for (int over = under + 1; over < std::ssize(drawing); ++over)
            EXPECT_LT(drawnAt(*drawing[under]), drawnAt(*drawing[over])) << under << " under " << over;
    }
    playOut();
}

// A popup that opens as the spin is scored holds none of its show: the lines, the shares and the count keep
// their frames beneath it, and the whole win reaches the balance.
TEST_F(Hero, TheLinesAndTheCountGoOnBeneathAPopup) {
    std::vector<std::vector<int>> timelines;
    for (const bool popup : {false, true}) {
        machine().handedOver.clear();
        forceStops(kMultiplied);
        startSpin();
        playUntil([&] { return !machine().m_Handovers.empty(); });
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        std::vector<int> at;  // the payout, each share, the count's end
        for (int frame = 0; frame < 600 && at.size() < 4; ++frame) {
            const std::size_t seen = at.size();
            if (seen == 0 && machine().m_PayoutShown) at.push_back(frame);
            if (seen >= 1 && seen < 3 && machine().handedOver.size() == seen) at.push_back(frame);
            if (seen == 3 && !machine().m_MultiPumping && !machine().m_CountUp.running()) at.push_back(frame);
            step();
        }
        if (popup) expectWinCountedInUnderAPopup(2);
        timelines.push_back(at);
        playOut();
    }
    ASSERT_EQ(timelines[0].size(), 4u);
    EXPECT_EQ(timelines[1], timelines[0]);
    expectBooksAgree();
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
    // As the count ends the lines are drawn again: every won line stands white on the first drawer, and the
    // multiplied ones red on the second, over it.
    EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), std::ssize(machine().m_Wins));
    EXPECT_EQ(machine().m_WinLineDrawer2->visibleCount(), std::ranges::count(machine().m_MultiLine, 1));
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

// The spin that wins free spins switches auto-play off as it is scored, the auto button showing it through
// the spin's show; it comes back once the free spins are over.
TEST_F(Hero, FreeSpinsWonSwitchAutoPlayOffAsTheirSpinIsScored) {
    machine().m_IsAuto = true;
    forceStops(kScatters);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    step();
    EXPECT_FALSE(machine().m_IsAuto);
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playUntil([&] { return !machine().m_ControlsLocked; });
    EXPECT_TRUE(machine().m_IsAuto);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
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

// The spins to come take the buttons' place with the scatters, 3.5 s before the intro, as the intro starts,
// or as it ends, as the title says.
TEST_F(Hero, TheFreeSpinPanelComesWithTheScattersOrTheIntro) {
    using Panel = Probe::BonusWaits::Panel;
    for (const Panel panel : {Panel::WithScatters, Panel::WithIntro, Panel::AfterIntro}) {
        machine().m_BonusWaits.panel = panel;
        forceStops(kScatters);
        startSpin();
        int panelAt = -1;
        int introAt = -1;
        int introEndAt = -1;
        for (int frame = 0; introEndAt < 0 && frame < 3000; ++frame) {
            step();
            if (panelAt < 0 && machine().m_FreeSpinPanel->isVisible()) {
                panelAt = frame;
                EXPECT_FALSE(machine().m_SpinButton->isVisible());
                EXPECT_FALSE(machine().m_AutoButton->isVisible());
                EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, 7);
            }
            if (introAt < 0 && introPlaying()) introAt = frame;
            if (introAt >= 0 && introEndAt < 0 && !introPlaying()) introEndAt = frame;
        }
        ASSERT_GE(introEndAt, 0);
        const int expected = panel == Panel::WithScatters ? introAt - 210
                             : panel == Panel::WithIntro  ? introAt
                                                          : introEndAt;
        EXPECT_NEAR(panelAt, expected, 1) << static_cast<int>(panel);
        playOut();
    }
}

// Once the intro is over the free spins' backdrop fades in by 8 a frame, and the frame that takes it to 246
// or more shows it at full strength.
TEST_F(Hero, TheFreeSpinsBackdropFadesInToFullStrength) {
    forceStops(kScatters);
    startSpin();
    playUntil([&] { return introPlaying(); });
    playUntil([&] { return !introPlaying(); });
    std::vector<int> opacities;
    for (int frame = 0; frame < 60 && !machine().m_FreeSpinMode; ++frame) {
        const int opacity = machine().m_BonusBackground->opacity();
        if (opacities.empty() || opacity != opacities.back()) opacities.push_back(opacity);
        step();
    }
    std::vector<int> fading;
    for (int opacity = opacities.front(); opacity < 246; opacity += 8) fading.push_back(opacity);
    fading.push_back(255);
    EXPECT_EQ(opacities.front() % 8, 0);
    EXPECT_EQ(opacities, fading);
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(machine().m_BonusBackground->opacity(), 255);
    EXPECT_TRUE(machine().m_BonusBackground->isVisible());
    playOut();
}

// The intro's last picture stays until the free-spin screen comes, or goes as it tells of its end.
TEST_F(Hero, TheIntroGoesAsItEndsWhereTheTitleSays) {
    machine().m_BonusBackdropFades = false;
    machine().m_BonusWaits.afterIntro = 1;
    for (const bool goes : {false, true}) {
        machine().m_BonusWaits.introGoesAtItsEnd = goes;
        forceStops(kScatters);
        startSpin();
        playUntil([&] { return introPlaying(); });
        ASSERT_NE(machine().m_BonusIntro->node(), nullptr);
        playUntil([&] { return !introPlaying(); });
        EXPECT_EQ(machine().m_BonusIntro->node() == nullptr, goes) << goes;
        EXPECT_EQ(symbolsShown(), 0) << goes;
        wait(0.9f);
        EXPECT_EQ(machine().m_BonusIntro->node() == nullptr, goes) << goes;
        playUntil([&] { return machine().m_FreeSpinMode; });
        EXPECT_EQ(machine().m_BonusIntro->node(), nullptr);
        playOut();
    }
}

// As the free spins end the window empties, unless the title keeps the last free spin's reels up, and the
// base game's reels come back 2 s into the closing picture, which comes 50 frames into the end.
TEST_F(Hero, TheWindowEmptiesAsTheFreeSpinsEndUntilTheBaseGamesReelsComeBack) {
    for (const bool clears : {true, false}) {
        machine().m_BonusEndTimes.clearsWindow = clears;
        forceStops(kScatters);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinMode; });
        playUntil([&] { return !machine().m_FreeSpinMode; });
        EXPECT_EQ(symbolsShown() == 0, clears) << clears;
        if (clears) {
            screenshot("hero-free-spins-end");
            EXPECT_NEAR(framesUntil([&] { return symbolsShown() > 0; }), 50 + 2 * engine::kFramesPerSecond,
                        2);
        }
        playOut();
        EXPECT_EQ(machine().m_Window, slot::Strips(kStrips).window({}, 4));
        EXPECT_GT(symbolsShown(), 0);
    }
}

// The base game's screen comes back once the last free spin's stop has rested as long as the title says,
// and the end takes the last stop time from there.
TEST_F(Hero, FreeSpinsEndOnceTheLastStopHasRested) {
    for (const float rest : {3.0f, 2.0f}) {
        machine().m_BonusEndTimes.afterLastStop = rest;
        forceStops(kScatters);
        startSpin();
        playUntil([&] { return machine().m_FreeSpinMode; });
        std::int64_t lastStop = 0;
        playUntil([&] {
            if (machine().m_FreeSpinMode) lastStop = machine().m_LastStopTime;
            return !machine().m_FreeSpinMode;
        });
        const auto rested = slot::nowMs() - lastStop;
        EXPECT_GT(rested, rest * 1000) << rest;
        EXPECT_LT(rested, rest * 1000 + 50) << rest;
        EXPECT_LE(slot::nowMs() - machine().m_LastStopTime, 20) << rest;
        playOut();
    }
}

// Where the title says so, the end goes frame by frame: its sound a frame after free-spin mode is over, the
// closing picture 50 frames after the frame after that, standing from its next frame for 3 s, 0.9 s of fading
// and 0.5 s before the base game plays again.
TEST_F(Hero, TheFreeSpinsEndComesFrameByFrame) {
    machine().m_BonusEndTimes.framesApart = true;
    forceStops(kScatters);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    // A popup holds none of it.
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return findNode("congratulations.png") != nullptr; }), 51);
    EXPECT_EQ(framesUntil([&] { return !machine().m_ControlsLocked; }), 1 + 180 + 54 + 30);
    ui::popupManager().RemoveAllPopup();
    playOut();
    const slot::SpinTimeline& last = finished.back().at;
    ASSERT_EQ(soundFrames(last, "end_freespin.mp3").size(), 1u);
    // The sound a frame into the end; the next spin waits for the popup, which closes a frame after the end.
    EXPECT_EQ(*last.free - soundFrames(last, "end_freespin.mp3")[0], 51 + 265 + 1);
}

// Where the title says so, the free spins open frame by frame once the intro is over: the back background
// fades out from the frame that tells of the intro's end, the backdrop fades in from the frame after that,
// the pause starts a frame later and lasts until the first frame past 1.02 s, the free-spin screen comes on
// the frame after it, and the first free spin 71 frames on.
TEST_F(Hero, TheFreeSpinsOpenFrameByFrame) {
    machine().m_BonusWaits.framesApart = true;
    machine().m_BackFadesOut = true;
    forceStops(kScatters);
    startSpin();
    playUntil([&] { return machine().m_BonusBackground->isVisible(); });
    // A popup holds none of it.
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(machine().m_BgBack->opacity(), 255 - 8);
    EXPECT_EQ(framesUntil([&] { return machine().m_BgBack->opacity() == 0; }), 30);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusBackground->opacity() == 255; }), 1 + 30);
    EXPECT_EQ(framesUntil([&] { return machine().m_HitList.empty(); }), 1 + 62 + 1);
    EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinMode; }), 71);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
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

// A scatter sounds as its reel stops, the first, middle and last, once for each scatter that reel shows.
class HeroTwoScatters : public test::Machine<Probe, twoScattersTitle> {};

TEST_F(HeroTwoScatters, AReelSoundsOnceForEachOfItsScatters) {
    forceStops({kScatterStop, kScatterStop, kScatterStop, kScatterStop, kScatterStop});
    startSpin();
    playUntil([&] { return !finished.empty(); });
    const std::vector<int> stops = soundFrames(finished[0], "spin_stop.mp3");
    ASSERT_EQ(stops.size(), 5u);
    EXPECT_THAT(soundFrames(finished[0], "scatter1.mp3"),
                testing::ElementsAre(stops[0], stops[0], stops[2], stops[4]));
}

}  // namespace
