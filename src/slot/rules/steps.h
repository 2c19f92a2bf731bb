// A presentation written as a list of steps and waits, in place of a state number and a frame counter:
//
//     m_Steps.then([this] { ShowScatters(); }).wait(3.5f).until([this] { return IsIntroOver(); })
//            .then([this] { StartFreeSpins(); });
//
// What a running step adds comes before the steps that were already waiting, so presentations nest.
#pragma once

#include <deque>
#include <functional>

namespace slot {

class Steps {
public:
    Steps& then(std::function<void()> action);
    Steps& waitFrames(int frames);
    Steps& wait(float seconds);
    // Asks every frame, so it also serves for work that goes on until it says it is done.
    Steps& until(std::function<bool()> done);

    // Once a frame: runs on to the next wait. `paused` is asked before each step.
    void tick(const std::function<bool()>& paused = nullptr);
    bool busy() const { return !m_waiting.empty() || !m_added.empty(); }
    void clear();

private:
    using Step = std::function<bool()>;

    std::deque<Step> m_waiting;
    std::deque<Step> m_added;  // by the step that is running
    bool m_ticking = false;
    bool m_cleared = false;
};

}  // namespace slot
