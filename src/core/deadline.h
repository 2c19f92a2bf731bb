// A countdown, kept as a point on the game's clock so that it runs down by itself.
#pragma once

#include <cstdint>

namespace core {

struct Deadline {
    std::int64_t at = 0;  // in the seconds of CMiscFunc::GetTimer

    static Deadline in(std::int64_t seconds);
    // Never below 0.
    std::int64_t secondsLeft() const;
};

}  // namespace core
