// A win is paid exactly once, whatever overtakes a title's slow presentation.
#include "tests/support/machine/machine.h"
#include "tests/titles/varudoz/stops.h"
#include "titles/varudoz/machine.h"

namespace {

using namespace varudoz;

// Frees the machine at once, but credits and shows its jackpot late, and all of it twice.
class Dawdler : public CSlotClassic {
public:
    using CSlotClassic::CSlotClassic;

    // Ends the spin before anything is credited, so a new spin or leaving can come first. The
    // second callback finds the win already settled and must add nothing.
    void CalculateScore() override {
        CaptureWin(EvaluateSpin());
        EndSpin();
        for (const float seconds : {5.0f, 6.0f}) {
            after(seconds, [this] {
                if (m_IsJackpotWin) DisplayJackpotWin();
                SettleWin();
            });
        }
    }
};

// Static, because callers keep a reference to the changed copy.
const slot::Title& dawdler() {
    static slot::Title changed = title();
    changed.create = slot::sceneOf<Dawdler>;
    return changed;
}

class Settlement : public test::Machine<Dawdler, dawdler> {
protected:
    // Returns what the spin is owed.
    Money scoreJackpot() {
        forceStops(kJackpotPays198);
        startSpin();
        const Money owed = 198 * room().m_LineBet + room().m_JackpotWinnable + user().m_SlotMyPot;
        playUntil([&] { return !traces.empty(); });
        return owed;
    }

    void expectPaid(Money owed) {
        // Outlasts the callbacks at 5 and 6 seconds, so a second payment would show in the total.
        wait(10);
        expectBooksAgree();
        EXPECT_EQ(account().won, owed);
    }
};

TEST_F(Settlement, ByTheTitleItself) {
    const Money owed = scoreJackpot();
    EXPECT_EQ(Money{user().m_Coin}, kChips - room().TotalBet());
    expectPaid(owed);
}

TEST_F(Settlement, ByTheNextSpin) {
    const Money owed = scoreJackpot();
    forceStops(kLoss);
    tap(room().SpinButton());
    // The tap itself settles the old win: two bets are gone and the win is there before the late
    // callbacks run.
    EXPECT_EQ(Money{user().m_Coin}, kChips - 2 * room().TotalBet() + owed);
    expectPaid(owed);
}

TEST_F(Settlement, ByLeaving) {
    const Money owed = scoreJackpot();
    leave();
    expectPaid(owed);
    EXPECT_FALSE(room().CheckPopupList());
}

TEST_F(Settlement, AWinStillUncreditedPaysForTheNextSpin) {
    // The chips cover one bet, so the second spin can be paid for by nothing but the uncredited
    // win.
    setChips(room().TotalBet());
    forceStops(kPays45);
    forceStops(kLoss);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    tap(room().SpinButton());
    EXPECT_EQ(room().m_SpinsPaidFor, 2);
}

TEST_F(Settlement, AWinOnAMachineThatIsNoLongerThePlayersIsDroppedOnBothSides) {
    forceStops(kPays45);
    startSpin();
    // Changed while the spin is under way, before its win is settled.
    user().m_GameType = 69;
    expectPaid(0);
}

}  // namespace
