// A presentation written as a list of steps and waits, in place of a state number and a frame counter:
//
//     m_Steps.then([this] { ShowScatters(); }).wait(3.5f).until([this] { return IsIntroOver(); })
//            .then([this] { StartFreeSpins(); });
//
// Waits in a row keep time as one clock: each ends on the frame nearest to the sum of the times so far, so
// that five waits of 0.06 s end at 18 frames rather than at five times 4. A step that ends on a frame of its
// own (`until`) starts the clock again, as does a wait with nothing before it; `waitFrames` counts whole
// frames and leaves the clock as it is.
//
// What a running step adds comes before the steps that were already waiting, so presentations nest.
//
// The steps stand still while they are paused (under a popup), unless the step at their head runs on: a wait
// marked so keeps its time under the pause, and what follows it waits for the pause to end.
#pragma once

#include <deque>
#include <functional>

namespace slot {

class Steps {
public:
    Steps() = default;
    Steps(const Steps&) = delete;  // its waits keep the clock of the one they were made for
    Steps& operator=(const Steps&) = delete;

    Steps& then(std::function<void()> action);
    Steps& waitFrames(int frames);
    Steps& wait(float seconds);
    // Asks every frame, so it also serves for work that goes on until it says it is done.
    Steps& until(std::function<bool()> done);
    // The same for what a notice or a scheduled call tells, which come after the frame's steps: once it has
    // had to wait, the waits after it count from the frame that told it, not from the next.
    Steps& untilTold(std::function<bool()> told);
    // The step added last goes on while the steps are paused (unless `on` is false).
    Steps& runsOn(bool on = true);
    // A timed action: `action` comes so long after the steps before it, and both go on while the steps are
    // paused.
    Steps& timed(float seconds, std::function<void()> action);

    // Once a frame: runs on to the next wait. `paused` is asked before each step.
    void tick(const std::function<bool()>& paused = nullptr);
    bool busy() const { return !m_waiting.empty() || !m_added.empty(); }
    void clear();

private:
    struct Step {
        std::function<bool()> run;
        bool runsOn = false;
    };

    Steps& push(std::function<bool()> step);

    std::deque<Step> m_waiting;
    std::deque<Step> m_added;  // by the step that is running
    bool m_ticking = false;
    bool m_cleared = false;
    double m_lateBy = 0;  // frames that the waits so far ended past their times; negative when early
};

}  // namespace slot
