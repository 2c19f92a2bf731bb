// The door through which any thread reaches game code: what is posted here arrives on the main thread in the
// order of posting, one notification and one call per frame.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "engine/ref.h"

class CommonNotificationCenter {
public:
    static CommonNotificationCenter* sharedNotificationCenter();

    // Goes to the observers of the engine's notification centre. Another thread must move its only reference
    // to the object in.
    void postNotification(std::string name, engine::Ref<engine::Object> object = nullptr);

    // Call a member function in a later frame, keeping the target and the object alive until then. Counting
    // belongs to the main thread, so the others use the last form.
    template <class Target>
    void addCallback(Target* target, void (Target::*method)()) {
        addMemberCall(target, method);
    }
    template <class Target, class Object>
    void addCallbackO(Target* target, void (Target::*method)(Object*), std::type_identity_t<Object>* object) {
        addMemberCall(target, method, engine::Ref<Object>(object));
    }
    template <class Target, class Node>
    void addCallbackN(Target* target, void (Target::*method)(Node*), std::type_identity_t<Node>* node) {
        addCallbackO(target, method, node);
    }
    template <class Target, class Node>
    void addCallbackND(Target* target, void (Target::*method)(Node*, void*), std::type_identity_t<Node>* node,
                       void* data) {
        addMemberCall(target, method, engine::Ref<Node>(node), data);
    }
    void addCallback(std::function<void()> call);

private:
    using Queue = std::deque<std::function<void()>>;

    template <class Target, class Method, class... Arguments>
    void addMemberCall(Target* target, Method method, Arguments... arguments) {
        if (!target) return;
        addCallback([held = engine::Ref<Target>(target), method, arguments...] {
            (held.get()->*method)(arguments...);
        });
    }
    void append(Queue& queue, std::function<void()> call);
    void requestStep();
    void scheduleCommonNotificationCenter();

    std::mutex m_Mutex;
    Queue m_Notifications;
    Queue m_Callbacks;
    bool m_StepRequested = false;
};

namespace core {

inline void post(std::string name, engine::Ref<engine::Object> object = nullptr) {
    CommonNotificationCenter::sharedNotificationCenter()->postNotification(std::move(name),
                                                                           std::move(object));
}

// Observers read the value with engine::unbox<T>().
template <class T>
void postValue(std::string name, T value) {
    post(std::move(name), engine::make<engine::Boxed<T>>(std::move(value)));
}

}  // namespace core
