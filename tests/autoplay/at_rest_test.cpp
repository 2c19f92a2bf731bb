// Every slot machine is at rest only once a tap on its spin button would start the next spin: the frame at
// which a spin's trace has the next one free. Spins are played out frame by frame, and at the first frame at
// rest the player taps.
#include "engine/format.h"
#include "tests/support/machine/machine.h"
#include "titles/registry.h"

namespace {

constexpr int kSpins = 40;

class AtRest : public test::MachineStage, public testing::WithParamInterface<const slot::Title*> {
protected:
    void SetUp() override { enter(*GetParam()); }

    // Plays until the first frame at rest: a frame at a time, but for what the pilot answers or plays.
    void playToTheFirstFrameAtRest() {
        for (int frames = 0; !room().IsAtRest(); ++frames) {
            ASSERT_LT(frames, 60 * 60 * engine::kFramesPerSecond) << "never at rest";
            if (room().CheckPopupList() || room().FeatureTap() || room().m_IsAuto) {
                bool moved = false;
                playUntil([&] { return std::exchange(moved, true); });
            } else {
                step();
            }
        }
    }
};

TEST_P(AtRest, ATapStartsTheNextSpinFromTheFirstFrameAtRest) {
    for (int spin = 0; spin < kSpins; ++spin) {
        playToTheFirstFrameAtRest();
        const int paid = room().m_SpinsPaidFor;
        tap(room().SpinButton());
        const std::string after = traces.empty()
                                      ? "entering"
                                      : engine::format("spin %d (%s, %s)", paid, traces.back().mode.c_str(),
                                                       traces.back().lineWin > 0 ? "a win" : "a loss");
        EXPECT_EQ(room().m_SpinsPaidFor, paid + 1) << "a tap at rest after " << after;
        if (room().m_SpinsPaidFor == paid) startSpin();
    }
}

INSTANTIATE_TEST_SUITE_P(Titles, AtRest, testing::ValuesIn(titles::all()),
                         [](const auto& info) { return std::to_string(info.param->gameType); });

}  // namespace
