// A pointer to an interface that somebody else owns. When the implementation is an Object, the pointer turns
// null as soon as that is gone or unreachable, so nobody has to remember to clear it.
#pragma once

#include <optional>

#include "engine/ref.h"

namespace engine {

template <class Interface>
class Delegate {
public:
    Delegate(Interface* target = nullptr) : m_target(target) {
        if (auto* owner = dynamic_cast<Object*>(target)) m_owner.emplace(owner);
    }

    Interface* get() const { return !m_owner || m_owner->reach() ? m_target : nullptr; }
    Interface* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Does nothing without a target: m_delegate.call(&Listener::onClose, this).
    template <class Method, class... Args>
    void call(Method method, Args&&... args) const {
        if (Interface* target = get()) (target->*method)(std::forward<Args>(args)...);
    }

private:
    Interface* m_target;
    std::optional<WeakRef<Object>> m_owner;
};

}  // namespace engine
