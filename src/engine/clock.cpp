/*
 * Answers time readings from the system clocks or, once stepped, from atomics that move by hand.
 * The date is then a start value plus the stepped uptime.
 */
#include "engine/clock.h"

#include <atomic>

#include "engine/worker.h"

namespace engine {
namespace {

std::atomic<bool> stepped = false;
std::atomic<Duration> steppedStart{};
std::atomic<Duration> steppedUptime{};

template <class SystemClock>
Duration read() {
    return std::chrono::duration_cast<Duration>(SystemClock::now().time_since_epoch());
}

}  // namespace

Duration Clock::now() {
    return stepped ? steppedStart.load() + steppedUptime.load() : read<std::chrono::system_clock>();
}

std::int64_t Clock::seconds() { return std::chrono::duration_cast<std::chrono::seconds>(now()).count(); }

std::int64_t Clock::milliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now()).count();
}

Duration Clock::uptime() { return stepped ? steppedUptime.load() : read<std::chrono::steady_clock>(); }

void Clock::useSteppedTime(std::int64_t startSeconds) {
    // Takes off the uptime so far, so that the date begins at `startSeconds`: after 5 s of uptime,
    // 1000 is stored as 995.
    steppedStart = std::chrono::seconds(startSeconds) - steppedUptime.load();
    stepped = true;
}

bool Clock::isStepped() { return stepped; }

void Clock::advance(Duration by) {
    if (!stepped) return;
    steppedUptime = steppedUptime.load() + by;
    // Comes after the store, so that woken workers read the new time.
    Wakeup::wakeThoseDue();
}

}  // namespace engine
