#include "engine/notifications.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter& center = *new NotificationCenter;
    return center;
}

void NotificationCenter::add(Object* target, std::string_view name, Callback<Object*> handler) {
    auto& observers = m_observers[std::string(name)];
    std::erase_if(observers, [](const auto& observer) { return !observer->target; });
    if (std::ranges::any_of(observers,
                            [&](const auto& observer) { return observer->target.get() == target; }))
        return;
    observers.push_back(std::make_shared<Observer>(target, std::move(handler)));
}

void NotificationCenter::removeObserver(const Object* target, std::string_view name) {
    const auto entry = m_observers.find(name);
    if (entry == m_observers.end()) return;
    // Only emptied here, so that a post in progress skips it too.
    for (const auto& observer : entry->second) {
        if (observer->target.get() == target) observer->target.reset();
    }
}

void NotificationCenter::removeAllObservers(const Object* target) {
    for (const auto& [name, observers] : m_observers) removeObserver(target, name);
}

void NotificationCenter::post(std::string_view name, Object* object) {
    const auto entry = m_observers.find(name);
    if (entry == m_observers.end()) return;
    for (const auto& observer : std::vector(entry->second)) {
        if (observer->target) observer->handler(object);
    }
}

}  // namespace engine
