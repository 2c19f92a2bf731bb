/*
 * Runs a queue of closures, each returning true once it is done. `tick` runs them from the front
 * within one frame until one is unfinished or held by the pause, and `push` collects what a
 * running step adds in a list of its own. The waits share `m_lateBy`, which carries the rounding
 * error of one to the next.
 */
#include "slot/rules/steps.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace slot {
namespace {

constexpr float kFramesPerSecond = 60;

}  // namespace

Steps& Steps::then(std::function<void()> action) {
    return push([action = std::move(action)] {
        action();
        return true;
    });
}

Steps& Steps::waitFrames(int frames) {
    return push([frames]() mutable { return frames-- <= 0; });
}

// The frames are counted when the wait begins, from where the waits before it ended.
Steps& Steps::wait(float seconds) {
    return push([this, seconds, frames = -1]() mutable {
        if (frames < 0) {
            // Five waits of 0.06 s are due at 3.6 frames each and take 4, 3, 4, 3 and 4 as the
            // error is carried on.
            const double due = static_cast<double>(seconds) * kFramesPerSecond - m_lateBy;
            frames = std::max(0, static_cast<int>(std::lround(due)));
            m_lateBy = frames - due;
        }
        return frames-- <= 0;
    });
}

Steps& Steps::until(std::function<bool()> done) {
    return push([this, done = std::move(done)] {
        m_lateBy = 0;
        return done();
    });
}

Steps& Steps::untilTold(std::function<bool()> told) {
    return push([this, told = std::move(told), asked = false]() mutable {
        const bool now = told();
        // A told step that had to wait counts as one frame late, so a wait of 0.5 s after it takes
        // 29 frames.
        m_lateBy = now && asked ? 1 : 0;
        asked = true;
        return now;
    });
}

Steps& Steps::push(std::function<bool()> step) {
    (m_ticking ? m_added : m_waiting).push_back({std::move(step)});
    return *this;
}

Steps& Steps::runsOn(bool on) {
    std::deque<Step>& steps = m_ticking ? m_added : m_waiting;
    if (on && !steps.empty()) steps.back().runsOn = true;
    return *this;
}

Steps& Steps::timed(float seconds, std::function<void()> action) {
    // Both steps need the mark, as `tick` checks each by itself.
    return wait(seconds).runsOn().then(std::move(action)).runsOn();
}

void Steps::tick(const std::function<bool()>& paused) {
    for (bool done = true;
         done && !m_waiting.empty() && (m_waiting.front().runsOn || !(paused && paused()));) {
        // Taken out before it runs, so a step that calls `clear` does not destroy itself.
        Step step = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_ticking = true;
        m_cleared = false;
        done = step.run();
        m_ticking = false;
        // An unfinished step goes back ahead of what it added, unless it cleared the list.
        if (!done && !m_cleared) m_added.push_front(std::move(step));
        m_waiting.insert(m_waiting.begin(), std::move_iterator(m_added.begin()),
                         std::move_iterator(m_added.end()));
        m_added.clear();
    }
    if (m_waiting.empty()) m_lateBy = 0;
}

void Steps::clear() {
    m_waiting.clear();
    m_added.clear();
    m_cleared = true;
    m_lateBy = 0;
}

}  // namespace slot
