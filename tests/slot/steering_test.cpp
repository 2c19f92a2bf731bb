// Which spins the framework's steering may change, on Varudoz's reels.
#include "tests/support/machine/machine.h"
#include "tests/titles/varudoz/stops.h"
#include "titles/varudoz/machine.h"

namespace {

using namespace varudoz;

class Steering : public test::Machine<CSlotBase, title> {};

// Each case puts the same machine into one state, then hands it a paying window and a jackpot
// window to see which are replaced.
TEST_F(Steering, HitsAreSteeredOnlyInTheBaseGameButJackpotsInEverySpin) {
    CSlotBase& base = machine();
    base.m_Moduli.hitDown = 1;  // with a hit ratio below 100, every hit is drawn again
    base.m_SlotProfitRatio1 = 0;
    base.m_SlotProfitRatio2 = slot::kNeutralRatio;
    base.m_ServerRates.jackpotRetryCount = -100;  // and so is every jackpot
    const std::pair<const char*, void (*)(CSlotBase&)> spins[]{
        {"base game", [](CSlotBase&) {}},
        {"free spins left", [](CSlotBase& m) { m.m_FreeSpinLeft = 1; }},
        {"free-spin mode", [](CSlotBase& m) { m.ResumeFreeSpins(); }},
        {"special mode", [](CSlotBase& m) { m.m_IsSpecialMode = true; }},
    };
    for (const auto& [name, enter] : spins) {
        // Clears what the previous case left, such as its one free spin or special mode, so each
        // case differs from the base game in one thing.
        base.EndFreeSpins(CSlotBase::AutoPlay::AsItWas);
        base.m_IsSpecialMode = false;
        enter(base);
        slot::Stops hit = kPays45;
        // The qualified call bypasses virtual dispatch, so the framework's own rule runs even
        // where a title overrides it.
        base.CSlotBase::ControlWinningRate(hit);
        // The stops are rewritten in place when steered, so equality means left alone.
        EXPECT_EQ(hit == kPays45, std::string(name) != "base game") << name;
        slot::Stops jackpot = kJackpotPays198;
        EXPECT_FALSE(base.ControlJackpotRetry(jackpot)) << name;
        EXPECT_NE(jackpot, kJackpotPays198) << name;
    }
}

}  // namespace
