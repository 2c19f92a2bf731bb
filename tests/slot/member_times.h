// What the families' timeline tests share: a member's window played out, and the frames read off its
// timeline.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "tests/support/machine/machine.h"

namespace test {

// Each reel's symbols from the bottom row up, as a spin's trace writes its window.
using Reels = std::vector<std::vector<int>>;

constexpr int frames(float seconds) { return static_cast<int>(seconds * engine::kFramesPerSecond + 0.5f); }
constexpr int framesOfMs(int milliseconds) { return frames(static_cast<float>(milliseconds) / 1000); }

// A window that wins a few total bets at most on `lines`, with its wilds' multipliers adding to that or not,
// and that shows none of `features`.
bool winsAFew(const slot::Window& window, slot::PayLines lines, const slot::LineRules& rules,
              const slot::Pricing auto& price, const slot::SymbolSet& features, bool multiplied) {
    const slot::LineWins wins = slot::evaluateLines(window, lines, rules, price);
    return wins.pay() > 0 && (wins.total() > wins.pay()) == multiplied &&
           wins.total() < 5 * static_cast<Money>(lines.size()) && window.count(features) == 0;
}

class MemberTimes : public MachineStage {
protected:
    // The next spin rests on the window.
    void script(const Reels& reels) {
        slot::Window window(std::ssize(reels), std::ssize(reels[0]));
        for (int reel = 0; reel < window.reels(); ++reel)
            std::ranges::copy(reels[reel], window[reel].begin());
        room().ScriptSpin([window](const slot::Strips& strips) {
            const auto stops = strips.findStops(window);
            EXPECT_TRUE(stops.has_value()) << "the window is not on the strips";
            return stops.value_or(slot::Stops{});
        });
    }

    // Plays the window out, by a tap or by auto-play, and gives its timeline.
    slot::SpinTimeline play(const Reels& reels, bool autoPlay = false) {
        script(reels);
        return playScripted(autoPlay);
    }

    // The next spin rests on a window of `rows` that `wanted` takes, played out as play() does.
    slot::SpinTimeline playWhere(std::function<bool(const slot::Window&)> wanted, int rows) {
        forceWhere(std::move(wanted), rows);
        return playScripted();
    }

    // The same for the next spin as it has been decided.
    slot::SpinTimeline playScripted(bool autoPlay = false) {
        if (autoPlay) return autoPlayTimelines(1)[0];
        finished.clear();
        startSpin();
        playUntil([this] { return !finished.empty(); });
        playOut();
        return finished.empty() ? slot::SpinTimeline{} : finished[0].at;
    }

    // The frame at which the last reel came to rest.
    static int lastRest(const slot::SpinTimeline& at) {
        int last = -1;
        for (const auto& rest : at.reels) last = std::max(last, rest.value_or(-1));
        EXPECT_GE(last, 0) << "no reel came to rest";
        return last;
    }
};

// A suite of a family's members, each a row that names its title: `name` and `title`.
template <class Member>
class MemberSuite : public MemberTimes, public testing::WithParamInterface<Member> {
protected:
    void SetUp() override { enter(this->GetParam().title()); }
};

// The row's name for the test's.
constexpr auto memberName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace test
