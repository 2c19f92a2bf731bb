/*
 * Runs a table of timed steps on two pieces of state: the queue says which step comes next, the
 * switch which steps are on and how much delay they have left. launch() and next() go through
 * TurnOn(), which notes the step in m_Current and has the queue move on; tick() counts the delays
 * down and calls the handlers, which come back through next() or finish(). Awaited ends are a list
 * of their own, counted down before the steps.
 */
#include "slot/direction_steps.h"

#include <algorithm>
#include <cassert>

namespace slot {

DirectionSteps::DirectionSteps(DirectionSettings settings) : m_Settings(settings) {
    m_Queue.setDirectionSwitch(&m_Switch);
}

void DirectionSteps::setSteps(std::vector<DirectionStep> steps) {
    m_Steps = std::move(steps);
    std::vector<int> delays(m_Steps.size(), 0);
    // Delays are placed by id, whatever the table's order, since the switch is asked by id.
    for (const DirectionStep& step : m_Steps) {
        assert(step.id >= 0 && step.id < std::ssize(m_Steps));
        delays[step.id] = step.delay;
    }
    m_Switch.disposeDirectionAll();
    for (const int delay : delays) m_Switch.addDirection(CDirectionInfo(delay));
    clear();
}

void DirectionSteps::launch(int id) {
    m_Queue.insertDirection(id);
    m_Queue.reversQueue();
    TurnOn();
}

void DirectionSteps::TurnOn() {
    // Read before procNextDirection(), which moves the queue past it.
    m_Current = m_Queue.nextDirection();
    m_Queue.procNextDirection();
}

void DirectionSteps::next() { TurnOn(); }

void DirectionSteps::finish(int id) {
    if (m_Current == id) next();
}

void DirectionSteps::clear() {
    m_Queue.initQueue();
    m_Switch.initDirectionAll();
    m_Awaited.clear();
    m_Current = -1;
}

void DirectionSteps::tick(bool popupOpen) {
    if (popupOpen && m_Settings.pausesUnderPopup) return;
    // An end may await another, or clear them all.
    for (std::size_t i = 0; i < m_Awaited.size();) {
        if (--m_Awaited[i].ticksLeft > 0) {
            ++i;
            continue;
        }
        // Taken out before the call, which may change the list. An end that it adds with 1 tick
        // left runs in this same tick, as the loop still reaches it.
        const auto ended = std::move(m_Awaited[i].ended);
        m_Awaited.erase(m_Awaited.begin() + static_cast<std::ptrdiff_t>(i));
        if (ended) ended();
    }
    if (m_Settings.countsInTableOrder) {
        for (const DirectionStep& step : m_Steps) {
            if (checkDirectionIn(step.id) && step.handler) step.handler();
        }
    } else {
        // A step switched on during this tick starts counting on the next, whatever its place in the table.
        m_WasOn.assign(m_Steps.size(), false);
        for (const DirectionStep& step : m_Steps) m_WasOn[step.id] = m_Switch.isOnDirection(step.id);
        for (const DirectionStep& step : m_Steps) {
            // The snapshot is tested first, because checkDirectionIn() itself counts the delay
            // down.
            if (m_WasOn[step.id] && checkDirectionIn(step.id) && step.handler) step.handler();
        }
    }
    // Read before the check, since a time-out moves the queue on to this step.
    const int next = m_Queue.nextDirection();
    if (m_Queue.checkDirectionQTimeout()) m_Current = next;
}

int DirectionSteps::awaitEnd(int ticks, std::function<void()> ended) {
    const int handle = m_NextHandle++;
    m_Awaited.push_back({.handle = handle, .ticksLeft = std::max(ticks, 1), .ended = std::move(ended)});
    return handle;
}

void DirectionSteps::end(int handle) {
    const auto found = std::ranges::find(m_Awaited, handle, &Awaited::handle);
    if (found == m_Awaited.end()) return;
    const auto ended = std::move(found->ended);
    m_Awaited.erase(found);
    if (ended) ended();
}

}  // namespace slot
