// A presentation as a table of timed steps over the direction queue (rules/directions.h). A step has an id,
// a delay in ticks and a handler. Once a tick, the step in force counts down its delay and then runs its
// handler, which calls next() when it is done; a step that never does is left after the queue's time-out of
// 900 ticks. A one-shot animation whose end moves the queue on is awaited with a time-out of its own, so an
// end that never comes holds nothing.
//
//     m_Steps.setSteps({{kShowWin, 1, [this] { ShowWin(); }}, {kPause, 30, [this] { m_Steps.next(); }}});
//     m_Steps.insert(kShowWin);
//     m_Steps.launch(kPause);   // kShowWin, then kPause
//     ...
//     m_Steps.tick(CheckPopupList());   // every frame
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "slot/rules/directions.h"

namespace slot {

struct DirectionStep {
    int id = 0;
    int delay = 0;                  // ticks before the handler runs
    std::function<void()> handler;  // none: the step only waits for its time-out
};

struct DirectionSettings {
    bool pausesUnderPopup = false;  // the ticks stop while a popup is open
    // A step that a handler switches on counts from the same tick when it stands later in the table, as the
    // handlers are looked at in turn; otherwise every step switched on during a tick counts from the next.
    bool countsInTableOrder = false;
};

class DirectionSteps {
public:
    static constexpr int kStepTimeout = 900;

    explicit DirectionSteps(DirectionSettings settings = {});
    DirectionSteps(const DirectionSteps&) = delete;

    // The ids are 0 to the table's size less one, each once; the handlers run in the table's order.
    void setSteps(std::vector<DirectionStep> steps);

    // insert(a), insert(b), launch(c) runs a, b and c in turn, starting now.
    void insert(int id) { m_Queue.insertDirection(id); }
    void launch(int id);
    // Moves on to the next step. From a handler or a call-back that belongs to step `id`, finish(id) moves on
    // only while that step is the one in force, so a late end after a time-out skips nothing.
    void next();
    void finish(int id);
    // Empties the queue and switches every step off, with the awaited ends.
    void clear();
    // Switches a step on outside the queue, for a step that hands on to another by itself; it acts once its
    // delay has run down.
    void turnOn(int id) { m_Switch.turnOnDirection(id); }
    // From a step's handler: the step stays on and acts again at the next tick, for one that waits.
    void hold(int id) {
        m_Switch.turnOnDirection(id);
        m_Switch.changeDelayTick(id, 0);
    }

    // The step in force, or -1 once the last one has run.
    int current() const { return m_Current; }
    bool isOn(int id) const { return m_Switch.isOnDirection(id); }
    int queued() const { return m_Queue.getQueueCount(); }
    // True once, when the step is on and its delay has run out: a step of delay d acts at its (d + 1)-th
    // check. It is then switched off, its delay restored.
    bool checkDirectionIn(int id) { return m_Switch.takeDirection(id); }

    // One tick: the awaited ends count down, then the steps, then the time-out.
    void tick(bool popupOpen);

    // Runs `ended` once: at end(handle), or after `ticks` ticks if that has not come by then.
    int awaitEnd(int ticks, std::function<void()> ended);
    void end(int handle);

private:
    struct Awaited {
        int handle = 0;
        int ticksLeft = 0;
        std::function<void()> ended;
    };

    void TurnOn();

    DirectionSettings m_Settings;
    CDirectionSwitch m_Switch;
    CDirectionQForTick m_Queue;
    std::vector<DirectionStep> m_Steps;
    std::vector<Awaited> m_Awaited;
    std::vector<bool> m_WasOn;
    int m_NextHandle = 1;
    int m_Current = -1;
};

}  // namespace slot
