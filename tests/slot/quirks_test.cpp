// What a title's quirks change in the framework's own spin: here on Varudoz's reels.
#include "tests/support/machine/machine.h"
#include "tests/titles/varudoz/stops.h"
#include "titles/varudoz/machine.h"

namespace {

class Quirks : public test::MachineStage {
protected:
    // Enters Varudoz with its quirks replaced by the given ones, the rest of the title unchanged.
    CSlotBase& play(const slot::Quirks& quirks) {
        // Static, so that the title outlives this call. The next call overwrites it, which is why
        // the tests leave one machine before they play another.
        static slot::Title title;
        title = varudoz::title();
        title.quirks = quirks;
        enter(title);
        return dynamic_cast<CSlotBase&>(room());
    }
};

TEST_F(Quirks, ASilentTitleStartsItsReelsWithoutTheSpinSound) {
    for (const bool silent : {false, true}) {
        CSlotBase& machine = play({.silentSpin = silent});
        startSpin();
        // A sound id is held while the spin sound plays, so a silent start shows as kNoSound.
        EXPECT_EQ(machine.m_SpinSoundId == CSoundBase::kNoSound, silent);
        playOut();
        EXPECT_EQ(machine.m_SpinSoundId, CSoundBase::kNoSound);
        leave();
    }
}

TEST_F(Quirks, AnIdleMachineHidesTheLastWinUnlessTheTitleKeepsIt) {
    for (const bool keeps : {false, true}) {
        CSlotBase& machine = play({.keepsWinCounter = keeps});
        forceStops(varudoz::kPays45);
        EXPECT_GT(spin(), 0);
        // Twice the auto-play delay, turned from milliseconds into seconds, gives the idle machine
        // time to hide the win.
        wait(2 * machine.m_AutoDelay / 1000.f);
        EXPECT_EQ(machine.m_WinCounter->isVisible(), keeps);
        leave();
    }
}

}  // namespace
