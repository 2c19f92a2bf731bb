// Every slot machine is at rest once, and only once, a tap on its spin button would start the next spin: the
// frame at which a spin's trace has the next one free. Spins are played out frame by frame; at the first
// frame at rest the player taps, and before it, once the machine is idle with the win in the balance,
// presses.
#include "core/user_info.h"
#include "engine/format.h"
#include "engine/input.h"
#include "tests/support/machine/machine.h"
#include "titles/registry.h"

namespace {

constexpr int kSpins = 40;

class AtRest : public test::MachineStage, public testing::WithParamInterface<const slot::Title*> {
protected:
    void SetUp() override { enter(*GetParam()); }

    // Plays until the first frame at rest: a frame at a time, but for what the pilot answers or plays. Every
    // few frames at which the machine is idle with nothing left to credit, and not at rest, `probe` runs.
    void playToTheFirstFrameAtRest(const std::function<void()>& probe = {}) {
        for (int frames = 0, idle = 0; !room().IsAtRest(); ++frames) {
            ASSERT_LT(frames, 60 * 60 * engine::kFramesPerSecond) << "never at rest";
            if (room().CheckPopupList() || room().FeatureTap() || room().m_IsAuto) {
                bool moved = false;
                playUntil([&] { return std::exchange(moved, true); });
                continue;
            }
            const bool owesNothing = CUserInfo::sharedInstance()->m_Coin == room().Balance();
            if (probe && !room().IsBusy() && room().IsPaidSpin() && room().m_FreeSpinLeft == 0 &&
                room().CurrentFeature() == slot::Room::kBaseGame && owesNothing && ++idle % kProbeEvery == 0)
                probe();
            step();
        }
    }

    // Touched and let go within the frame, so that it starts a spin in this frame or not at all.
    bool pressSpins() {
        const engine::Node& button = *room().SpinButton();
        const engine::Vec2 middle = button.convertToWorldSpace(button.contentSize().center());
        const int paid = room().m_SpinsPaidFor;
        engine::Input::instance().touchBegan(middle);
        engine::Input::instance().touchEnded(middle);
        return room().m_SpinsPaidFor != paid;
    }

    std::string lastSpin() const {
        if (traces.empty()) return "entering";
        return engine::format("spin %d (%s, %s)", room().m_SpinsPaidFor, traces.back().mode.c_str(),
                              traces.back().lineWin > 0 ? "a win" : "a loss");
    }

    static constexpr int kProbeEvery = 6;
};

TEST_P(AtRest, ATapStartsTheNextSpinFromTheFirstFrameAtRest) {
    for (int spin = 0; spin < kSpins; ++spin) {
        playToTheFirstFrameAtRest();
        const int paid = room().m_SpinsPaidFor;
        const std::string after = lastSpin();
        tap(room().SpinButton());
        EXPECT_EQ(room().m_SpinsPaidFor, paid + 1) << "a tap at rest after " << after;
        if (room().m_SpinsPaidFor == paid) startSpin();
    }
}

TEST_P(AtRest, NoPressSpinsBeforeTheFirstFrameAtRest) {
    for (int spin = 0; spin < kSpins; ++spin) {
        bool spun = false;
        playToTheFirstFrameAtRest([&] {
            if (spun) return;
            const std::string after = lastSpin();
            spun = pressSpins();
            EXPECT_FALSE(spun) << "a press before rest after " << after;
        });
        if (!spun) startSpin();
    }
}

INSTANTIATE_TEST_SUITE_P(Titles, AtRest, testing::ValuesIn(titles::all()),
                         [](const auto& info) { return std::to_string(info.param->gameType); });

}  // namespace
