// How the win counter counts multiplier and moon money in: every 20 ms a hundredth of all that it will show.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/money.h"

namespace ridazavor {

struct HundredthCountUp {
    static constexpr int kTickMs = 20;
    static constexpr int kParts = 100;
    static constexpr Money kLeastStep = 150;  // when a hundredth is less than a chip

    bool running() const { return pending > 0; }
    // Moves on if a tick is due; true if it did.
    bool tick(std::int64_t nowMs) {
        if (pending <= 0 || nowMs - lastTick <= kTickMs) return false;
        const Money part = (pending + shown) / kParts;
        const Money step = part <= 0 ? std::min(pending, kLeastStep) : std::min(part, pending);
        shown += step;
        pending -= step;
        lastTick = nowMs;
        return true;
    }

    Money shown = 0;
    Money pending = 0;
    std::int64_t lastTick = 0;
};

}  // namespace ridazavor
