// Steps stand still while a popup is open. A wait that runs through a popup's time, as the end of a spin
// with a big win's or a jackpot's popup does, is timed from where it was asked for instead.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/clock.h"
#include "engine/director.h"

namespace slot {

// For `Steps::until`: done `seconds` from now, or, where a popup was still open then, at the first whole
// second after that at which it has closed.
inline std::function<bool()> dueOrSecondAfter(float seconds) {
    const auto& director = engine::Director::instance();
    const std::uint64_t due =
        director.frameCount() + static_cast<std::uint64_t>(std::lround(seconds * engine::kFramesPerSecond));
    return [&director, due] {
        const std::uint64_t now = director.frameCount();
        return now >= due && (now - due) % engine::kFramesPerSecond == 0;
    };
}

}  // namespace slot
