#include <gmock/gmock.h>

#include "tests/support/machine/machine.h"
#include "titles/psyche/machine.h"

namespace psyche {
namespace {

class PsycheMachine : public test::Machine<CPsyche, title> {};

// Stops 4 of the base strips show a scatter in row 0 of reels 1, 3 and 5.
TEST_F(PsycheMachine, ThreeScattersWinFourFreeSpinsWithBonusWildsBeforeEach) {
    forceStops({4, 0, 4, 0, 4});
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    screenshot("psyche-scatters");
    wait(4.5f);
    screenshot("psyche-intro");
    playUntil([&] { return traces.size() == 2 || !machine().m_FreeSpinMode; });
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(traces[1].mode, "free_spins");
    playOut();
    expectBooksAgree();
}

}  // namespace
}  // namespace psyche
