/*
 * Calls back at fixed frame intervals by comparing the director's frame count with its value at
 * the start, not by counting its own calls.
 */
#include "popups/frame_clock.h"

#include <cstdint>

#include "engine/director.h"

namespace popups {

void startFrameClock(engine::Schedulable& owner, const char* name, int frames, engine::Callback<> tick) {
    const std::uint64_t started = engine::Director::instance().frameCount();
    owner.schedule(name, 0, [started, frames, tick = std::move(tick)](float) {
        const std::uint64_t counted = engine::Director::instance().frameCount() - started;
        // In the starting frame the difference is 0, which divides evenly and would tick at once.
        if (counted > 0 && counted % frames == 0) tick();
    });
}

}  // namespace popups
