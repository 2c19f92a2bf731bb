/*
 * Queues calls from any thread under one mutex and runs them in steps on the main thread. A step
 * takes at most one entry from each queue and books another step while entries remain, which
 * spreads a burst over time.
 */
#include "core/notification_center.h"

#include <utility>

#include "core/singleton.h"
#include "engine/notifications.h"
#include "engine/worker.h"

CommonNotificationCenter* CommonNotificationCenter::sharedNotificationCenter() {
    return core::singleton<CommonNotificationCenter>();
}

void CommonNotificationCenter::postNotification(std::string name, engine::Ref<engine::Object> object) {
    append(m_Notifications, [name = std::move(name), object = std::move(object)] {
        engine::NotificationCenter::instance().post(name, object);
    });
}

void CommonNotificationCenter::addCallback(std::function<void()> call) {
    append(m_Callbacks, std::move(call));
}

void CommonNotificationCenter::append(Queue& queue, std::function<void()> call) {
    const std::lock_guard lock(m_Mutex);
    queue.push_back(std::move(call));
    // Asked for under the lock, because the flag it tests is shared between threads.
    requestStep();
}

void CommonNotificationCenter::requestStep() {
    // At most one step is booked at a time; further requests change nothing until it begins.
    if (!std::exchange(m_StepRequested, true))
        engine::postToMain([this] { scheduleCommonNotificationCenter(); });
}

void CommonNotificationCenter::scheduleCommonNotificationCenter() {
    Queue due;
    {
        const std::lock_guard lock(m_Mutex);
        // Cleared before the loop, or the request for the next step would be ignored.
        m_StepRequested = false;
        for (Queue* queue : {&m_Notifications, &m_Callbacks}) {
            if (queue->empty()) continue;
            due.push_back(std::move(queue->front()));
            queue->pop_front();
            if (!queue->empty()) requestStep();
        }
    }
    // Run after the lock is released: a call may post again, and locking the same mutex twice
    // would hang.
    for (const auto& call : due) call();
}
