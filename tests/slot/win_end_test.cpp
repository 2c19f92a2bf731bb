// The framework's way into free spins and out of them, and the step that ends a win's show.
#include "tests/support/machine/machine.h"
#include "tests/titles/varudoz/stops.h"
#include "titles/varudoz/machine.h"
#include "ui/popup_manager.h"

namespace {

using namespace varudoz;
using AutoPlay = CSlotBase::AutoPlay;
using PlainWin = CSlotBase::PlainWin;

// Ends every spin's show with the step alone, so that what it leaves behind is its own doing.
class Finisher : public CSlotClassic {
public:
    using CSlotClassic::CSlotClassic;

    void CalculateScore() override {
        const Money win = EvaluateSpin();
        ScoreWin(win);
        m_IsBigHitMission = CheckBigHitMission(win);
        if (beforeBigWin > 0) {
            ShareBigHitOrSettle(win, plain, beforeBigWin);
        } else {
            ShareBigHitOrSettle(win, plain);
        }
        m_Steps.then([this] { EndSpin(); });
    }

    PlainWin plain = PlainWin::Settled;
    float beforeBigWin = 0;
};

const slot::Title& finisher() {
    static slot::Title changed = title();
    changed.create = slot::sceneOf<Finisher>;
    return changed;
}

class WinEnd : public test::Machine<Finisher, finisher> {
protected:
    // Plays the spin up to its result and returns what its lines won.
    Money scoreSpin(const slot::Stops& stops, Money lineBets) {
        forceStops(stops);
        startSpin();
        const Money owed = lineBets * room().m_LineBet;
        playUntil([&] { return !traces.empty(); });
        return owed;
    }
    Money charged() const { return kChips - room().TotalBet(); }
};

TEST_F(WinEnd, FreeSpinsGiveThePlayerBackTheAutoPlayOfBeforeTheFirstAward) {
    struct Case {
        const char* name;
        AutoPlay autoPlay;
        bool player, during;
    };
    for (const Case& c : {Case{"on for them", AutoPlay::On, false, true},
                          Case{"on, and on already", AutoPlay::On, true, true},
                          Case{"off for them", AutoPlay::Off, true, false},
                          Case{"kept as it is", AutoPlay::Kept, false, false}}) {
        Finisher& m = machine();
        m.m_IsAuto = c.player;
        m.AwardFreeSpins(3, c.autoPlay);
        EXPECT_TRUE(m.m_FreeSpinMode) << c.name;
        EXPECT_EQ(m.m_IsAuto, c.during) << c.name;
        // Won again inside them, with auto-play as the free spins have it: the player's setting stands.
        m.AwardFreeSpins(2, c.autoPlay);
        EXPECT_EQ(m.m_FreeSpinLeft, 5) << c.name;
        m.EndFreeSpins(c.autoPlay);
        EXPECT_FALSE(m.m_FreeSpinMode) << c.name;
        EXPECT_EQ(m.m_FreeSpinLeft, 0) << c.name;
        EXPECT_EQ(m.m_IsAuto, c.player) << c.name;
    }
}

TEST_F(WinEnd, FreeSpinsAsItWasLeaveAutoPlayToThePlayer) {
    Finisher& m = machine();
    m.m_IsAutoBeforeBonus = true;  // from some bonus long over
    m.AwardFreeSpins(3, AutoPlay::AsItWas);
    EXPECT_FALSE(m.m_IsAuto);
    m.m_IsAuto = true;  // the player's tap during them
    m.EndFreeSpins(AutoPlay::AsItWas);
    EXPECT_TRUE(m.m_IsAuto);
    m.m_IsAuto = false;
    m.AwardFreeSpins(1, AutoPlay::AsItWas);
    m.EndFreeSpins(AutoPlay::AsItWas);
    EXPECT_FALSE(m.m_IsAuto);
}

// A respin that the player may stop gives the setting back only if they have not turned auto-play off.
TEST_F(WinEnd, AHeldAutoPlayComesBackUnlessTurnedOffMeanwhile) {
    using Restore = CSlotBase::Restore;
    Finisher& m = machine();
    const struct {
        bool player, tapped;
        Restore restore;
        bool after;
    } cases[] = {
        {true, false, Restore::UnlessTurnedOff, true},
        {true, true, Restore::UnlessTurnedOff, false},
        {true, true, Restore::Always, true},
        {false, false, Restore::UnlessTurnedOff, false},
    };
    for (const auto& [player, tapped, restore, after] : cases) {
        m.m_IsAuto = player;
        m.HoldAutoPlay(AutoPlay::On);
        EXPECT_TRUE(m.m_IsAuto);
        if (tapped) m.m_IsAuto = false;
        m.RestoreAutoPlay(restore);
        EXPECT_EQ(m.m_IsAuto, after) << player << tapped;
    }
}

TEST_F(WinEnd, ARespinInsideFreeSpinsKeepsTheSpinsLeft) {
    Finisher& m = machine();
    m.AwardFreeSpins(4);
    m.PauseFreeSpins();
    EXPECT_FALSE(m.m_FreeSpinMode);
    EXPECT_TRUE(m.m_IsAuto);
    m.ResumeFreeSpins();
    EXPECT_TRUE(m.m_FreeSpinMode);
    EXPECT_EQ(m.m_FreeSpinLeft, 4);
}

TEST_F(WinEnd, AJackpotOpensItsPopupAndIsCredited) {
    scoreSpin(kJackpotPays198, 198);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::JackPot));
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    EXPECT_EQ(Money{user().m_Coin}, room().Balance());
    EXPECT_GT(Money{user().m_Coin}, charged() + 198 * room().m_LineBet);
}

TEST_F(WinEnd, ABigWinOpensItsPopupAndIsCreditedWhenItCloses) {
    const Money owed = scoreSpin(kPays300, 300);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    EXPECT_EQ(featureCount("big_win"), 1);
    EXPECT_EQ(Money{user().m_Coin}, charged());
    ui::popupManager().RemoveOpenPopup();
    settle();
    EXPECT_EQ(Money{user().m_Coin}, charged() + owed);
}

TEST_F(WinEnd, AnyOtherWinIsCreditedAtOnceUnlessTheTitleCreditsItLater) {
    const Money owed = scoreSpin(kPays45, 45);
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    EXPECT_EQ(Money{user().m_Coin}, charged() + owed);

    machine().plain = PlainWin::Later;
    traces.clear();
    scoreSpin(kPays45, 45);
    EXPECT_EQ(Money{user().m_Coin}, charged() + owed - room().TotalBet());
    EXPECT_EQ(room().Balance(), charged() + 2 * owed - room().TotalBet());
}

// With a wait, the big win's popup opens that long into the steps and what follows waits for it to close; a
// jackpot's opens at once.
TEST_F(WinEnd, TheBigWinMayWaitAfterTheResult) {
    machine().beforeBigWin = 1;
    scoreSpin(kJackpotPays198, 198);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::JackPot));
    ui::popupManager().RemoveOpenPopup();
    playOut();

    traces.clear();
    const Money before = Money{user().m_Coin};
    const Money owed = scoreSpin(kPays300, 300);
    const std::int64_t scored = slot::nowMs();
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    playUntil([&] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    EXPECT_NEAR(static_cast<double>(slot::nowMs() - scored), 1000, 50);
    EXPECT_TRUE(machine().IsBusy());
    EXPECT_EQ(Money{user().m_Coin}, before - room().TotalBet());
    ui::popupManager().RemoveOpenPopup();
    playOut();
    EXPECT_EQ(Money{user().m_Coin}, before - room().TotalBet() + owed);
}

}  // namespace
