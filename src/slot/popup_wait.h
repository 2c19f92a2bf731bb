// Steps stand still while a popup is open. A wait that runs through a popup's time, as the end of a spin
// with a big win's or a jackpot's popup does, is timed from where it was asked for instead.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/clock.h"
#include "engine/director.h"

namespace slot {

// For `Steps::until`: done `seconds` from now, or, where a popup was still open then, at the first `period`
// after that at which it has closed.
inline std::function<bool()> dueOrEveryAfter(float seconds, float period) {
    const auto& director = engine::Director::instance();
    const auto frames = [](float s) {
        return static_cast<std::uint64_t>(std::lround(s * engine::kFramesPerSecond));
    };
    const std::uint64_t due = director.frameCount() + frames(seconds);
    const std::uint64_t every = std::max<std::uint64_t>(frames(period), 1);
    return [&director, due, every] {
        const std::uint64_t now = director.frameCount();
        return now >= due && (now - due) % every == 0;
    };
}

// For `Steps::until`: done `seconds` after the frame `from`, or as soon after as no popup stands.
inline std::function<bool()> dueFrom(std::uint64_t from, float seconds) {
    const auto& director = engine::Director::instance();
    const std::uint64_t due =
        from + static_cast<std::uint64_t>(std::lround(seconds * engine::kFramesPerSecond));
    return [&director, due] { return director.frameCount() >= due; };
}

// The same, looked for every second.
inline std::function<bool()> dueOrSecondAfter(float seconds) { return dueOrEveryAfter(seconds, 1); }

}  // namespace slot
