// A presentation as a queue of numbered directions, each switched on in turn and run after its own delay. The
// title drives it every tick:
//
//     m_Queue.checkDirectionQTimeout();
//     if (m_Switch.takeDirection(ShowScatters)) ...   // and procNextDirection() when that is over
#pragma once

#include <vector>

class CDirectionInfo {
public:
    explicit CDirectionInfo(int delayTicks = 0) { SetOriginDelayTick(delayTicks); }

    bool IsDirectionOn() const { return m_On; }
    void SetDirectionOnOff(bool on) { m_On = on; }
    int GetDelayTick() const { return m_DelayTick; }
    void SetDelayTick(int ticks) { m_DelayTick = ticks; }
    void SetOriginDelayTick(int ticks) { m_DelayTick = m_OriginDelayTick = ticks; }
    void InitDirection() { *this = CDirectionInfo(m_OriginDelayTick); }

private:
    bool m_On = false;
    int m_DelayTick = 0;
    int m_OriginDelayTick = 0;
};

// An id that was never added is off, has no delay and ignores every change.
class CDirectionSwitch {
public:
    int addDirection(const CDirectionInfo& step);
    void disposeDirectionAll() { m_Directions.clear(); }
    void initDirection(int id);
    void initDirectionAll();

    bool isOnDirection(int id) const { return has(id) && m_Directions[id].IsDirectionOn(); }
    void turnOnDirection(int id);
    void turnOffDirection(int id);
    void changeDelayTick(int id, int ticks);
    // True once the delay is used up.
    bool decreaseDirectionTick(int id);
    // Counts down a direction that is on; when its turn has come, resets it and returns true.
    bool takeDirection(int id);

private:
    bool has(int id) const { return id >= 0 && id < std::ssize(m_Directions); }

    std::vector<CDirectionInfo> m_Directions;
};

class CDirectionQForTick {
public:
    void setDirectionSwitch(CDirectionSwitch* directions) { m_Switch = directions; }

    // After insertDirection(a), insertDirection(b) and launchDirection(c) they run as a, b, c.
    void insertDirection(int id) { m_Queue.push_back(id); }
    void launchDirection(int id);
    void reversQueue();
    void procNextDirection();
    // Moves on by itself from a direction that has not ended in time; true when it did.
    bool checkDirectionQTimeout();
    // The one that procNextDirection() switches on, or -1.
    int nextDirection() const { return m_Queue.empty() ? -1 : m_Queue.back(); }

    int getQueueCount() const { return static_cast<int>(m_Queue.size()); }
    void initQueue() { m_Queue.clear(); }
    void dispose() { *this = {}; }

private:
    static constexpr int kStepTimeout = 900;

    std::vector<int> m_Queue;  // the next to run is the last
    int m_TimeLeft = kStepTimeout;
    CDirectionSwitch* m_Switch = nullptr;
};
