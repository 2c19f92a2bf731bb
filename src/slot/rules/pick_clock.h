// A pick among several places that waits for the player's touch for so long and then makes its own. It counts
// frames rather than reading a clock, so whatever holds the steps (a popup) holds the pick too; and a touch
// after the pick changes nothing.
#pragma once

namespace slot {

struct PickClock {
    static constexpr int kFramesPerSecond = 60;

    // What a frame brings besides waiting.
    enum class Beat {
        None,
        Warning,  // the last seconds begin: show the count
        Tick,     // one of the last seconds
        Final,    // the last second
        Due,      // time is up: pick one
    };

    // Seconds until the pick is made for the player; the last seconds tick from `warnAt` on.
    static constexpr PickClock seconds(int limit, int warnAt) {
        return {.limit = limit * kFramesPerSecond, .warnFrom = warnAt * kFramesPerSecond};
    }

    constexpr Beat advance() {
        if (picked() || frame >= limit) return Beat::None;
        ++frame;
        if (frame == limit) return Beat::Due;
        if (frame < warnFrom || frame % kFramesPerSecond != 0) return Beat::None;
        if (frame == warnFrom) return Beat::Warning;
        return frame + kFramesPerSecond >= limit ? Beat::Final : Beat::Tick;
    }
    // True if this was the pick.
    constexpr bool choose(int place) {
        if (picked() || place < 0) return false;
        chosen = place;
        return true;
    }
    constexpr bool picked() const { return chosen >= 0; }

    int limit = 0;  // frames
    int warnFrom = 0;
    int frame = 0;
    int chosen = -1;
};

}  // namespace slot
