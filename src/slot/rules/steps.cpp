#include "slot/rules/steps.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace slot {
namespace {

constexpr float kFramesPerSecond = 60;

}  // namespace

Steps& Steps::then(std::function<void()> action) {
    return until([action = std::move(action)] {
        action();
        return true;
    });
}

Steps& Steps::waitFrames(int frames) {
    return until([frames]() mutable { return frames-- <= 0; });
}

Steps& Steps::wait(float seconds) {
    return waitFrames(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
}

Steps& Steps::until(std::function<bool()> done) {
    (m_ticking ? m_added : m_waiting).push_back(std::move(done));
    return *this;
}

void Steps::tick(const std::function<bool()>& paused) {
    for (bool done = true; done && !m_waiting.empty() && !(paused && paused());) {
        Step step = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_ticking = true;
        m_cleared = false;
        done = step();
        m_ticking = false;
        if (!done && !m_cleared) m_added.push_front(std::move(step));
        m_waiting.insert(m_waiting.begin(), std::move_iterator(m_added.begin()),
                         std::move_iterator(m_added.end()));
        m_added.clear();
    }
}

void Steps::clear() {
    m_waiting.clear();
    m_added.clear();
    m_cleared = true;
}

}  // namespace slot
