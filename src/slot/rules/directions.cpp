/*
 * Keeps the on/off state and delay of each direction in the switch, while the queue holds only
 * their ids and decides which is turned on next. An id is its index in the switch, so it stays
 * valid until the directions are disposed of.
 */
#include "slot/rules/directions.h"

#include <algorithm>

int CDirectionSwitch::addDirection(const CDirectionInfo& step) {
    m_Directions.push_back(step);
    return static_cast<int>(m_Directions.size()) - 1;
}

void CDirectionSwitch::initDirection(int id) {
    if (has(id)) m_Directions[id].InitDirection();
}

void CDirectionSwitch::initDirectionAll() {
    for (CDirectionInfo& step : m_Directions) step.InitDirection();
}

void CDirectionSwitch::turnOnDirection(int id) {
    if (has(id)) m_Directions[id].SetDirectionOnOff(true);
}

void CDirectionSwitch::turnOffDirection(int id) {
    if (has(id)) m_Directions[id].SetDirectionOnOff(false);
}

void CDirectionSwitch::changeDelayTick(int id, int ticks) {
    if (has(id)) m_Directions[id].SetDelayTick(ticks);
}

bool CDirectionSwitch::decreaseDirectionTick(int id) {
    // A delay of 2 gives false twice, then true on the third call.
    if (!has(id) || m_Directions[id].GetDelayTick() <= 0) return true;
    changeDelayTick(id, m_Directions[id].GetDelayTick() - 1);
    return false;
}

bool CDirectionSwitch::takeDirection(int id) {
    if (!isOnDirection(id) || !decreaseDirectionTick(id)) return false;
    // Switches it off and restores its original delay, so it is taken once for each time it is
    // turned on.
    initDirection(id);
    return true;
}

void CDirectionQForTick::launchDirection(int id) {
    insertDirection(id);
    // Reverses the whole queue, so the ids must have been inserted in running order since it was
    // last empty.
    reversQueue();
    procNextDirection();
}

void CDirectionQForTick::reversQueue() { std::ranges::reverse(m_Queue); }

void CDirectionQForTick::procNextDirection() {
    if (m_Queue.empty()) return;
    m_TimeLeft = kStepTimeout;
    if (m_Switch) m_Switch->turnOnDirection(m_Queue.back());
    m_Queue.pop_back();
}

bool CDirectionQForTick::checkDirectionQTimeout() {
    // Time runs only while another id waits, so the last direction has no timeout. After a fresh
    // start 900 calls return false and the next one moves on.
    if (m_Queue.empty() || m_TimeLeft-- > 0) return false;
    procNextDirection();
    return true;
}
