// The one clock behind every reading of the time and every worker's wait. Any thread may read it.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

using Duration = std::chrono::microseconds;

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

class Clock {
public:
    // The date, since the Unix epoch.
    static Duration now();
    static std::int64_t seconds();
    static std::int64_t milliseconds();
    // Never goes back, whatever happens to the date: the measure for time-outs.
    static Duration uptime();

    // From here on time moves only with advance(), which the Director calls for every frame.
    static void useSteppedTime(std::int64_t startSeconds);
    static bool isStepped();
    // Wakes the workers whose wait is then over. Does nothing in real time.
    static void advance(Duration by);
};

}  // namespace engine
