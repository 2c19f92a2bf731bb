// Named announcements on the main thread. An observer is dropped with its target, and skipped while that
// is unreachable.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"

namespace engine {

class NotificationCenter {
public:
    static NotificationCenter& instance();

    // `handler` is a member of the target or a lambda, and takes the Object* posted or nothing. A target
    // observes a name once: asking again changes nothing.
    template <std::derived_from<Object> Target, class Handler>
    void addObserver(Target* target, std::string_view name, Handler handler) {
        add(target, name, {target, std::move(handler)});
    }
    void removeObserver(const Object* target, std::string_view name);
    void removeAllObservers(const Object* target);

    // Calls the observers now, oldest first. They may add and remove observers.
    void post(std::string_view name, Object* object = nullptr);
    // Observers read it with unbox<T>().
    template <class T>
    void postValue(std::string_view name, T value) {
        post(name, make<Boxed<T>>(std::move(value)).get());
    }

private:
    struct Observer {
        WeakRef<Object> target;
        Callback<Object*> handler;
    };

    void add(Object* target, std::string_view name, Callback<Object*> handler);

    std::map<std::string, std::vector<std::shared_ptr<Observer>>, std::less<>> m_observers;
};

template <class T>
T unbox(const Object* object, T fallback = {}) {
    const auto* boxed = dynamic_cast<const Boxed<T>*>(object);
    return boxed ? boxed->value : fallback;
}

}  // namespace engine
