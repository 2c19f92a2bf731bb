// Reference-counted objects and the handles that hold them. Counting belongs to the main thread; a WeakRef
// may be copied and dropped on any.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Made with make<T>(). One that is static or a member works too: its own first count is never given up.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (m_anchor) *m_anchor = nullptr;
    }

    // Whether replies, notifications and other late calls should still be delivered to it.
    virtual bool isReachable() const { return true; }
    int referenceCount() const { return m_count; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class WeakRef;

    void retain() const { ++m_count; }
    void release() const {
        if (--m_count <= 0) destroy();
    }
    void destroy() const;
    const std::shared_ptr<Object*>& anchor() const;

    mutable int m_count = 1;
    mutable std::shared_ptr<Object*> m_anchor;
};

// Keeps its object alive. It passes for a plain pointer, except as a temporary, which would dangle:
// a function that keeps its argument takes a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_pointer(object), m_counted(object) {
        if (m_counted) m_counted->retain();
    }
    Ref(const Ref& other) : m_pointer(other.m_pointer), m_counted(other.m_counted) {
        if (m_counted) m_counted->retain();
    }
    Ref(Ref&& other) noexcept { swap(other); }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(Ref<U>&& other)
        : m_pointer(std::exchange(other.m_pointer, nullptr)),
          m_counted(std::exchange(other.m_counted, nullptr)) {}
    ~Ref() {
        if (m_counted) m_counted->release();
    }

    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return m_pointer; }
    T* operator->() const { return m_pointer; }
    T& operator*() const { return *m_pointer; }
    operator T*() const& { return m_pointer; }
    explicit operator bool() const& { return m_pointer != nullptr; }
    explicit operator bool() && { return m_pointer != nullptr; }
    operator T*() && = delete;
    void reset() { *this = nullptr; }

    template <class... Args>
    static Ref make(Args&&... args) {
        Ref made;
        made.m_counted = made.m_pointer = new T(std::forward<Args>(args)...);
        return made;
    }

private:
    template <class>
    friend class Ref;

    void swap(Ref& other) {
        std::swap(m_pointer, other.m_pointer);
        std::swap(m_counted, other.m_counted);
    }

    T* m_pointer = nullptr;
    const Object* m_counted = nullptr;  // so that a member Ref<T> needs no more than a declaration of T
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>::make(std::forward<Args>(args)...);
}

// Becomes null when its object is destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : m_pointer(object) {
        if (object) m_anchor = static_cast<const Object*>(object)->anchor();
    }
    template <class U>
    requires std::convertible_to<U*, T*> WeakRef(const Ref<U>& object) : WeakRef(object.get()) {}

    T* get() const { return m_anchor && *m_anchor ? m_pointer : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Ref<T> lock() const { return get(); }
    // Null too once the object is no longer reachable: the handle to call back through.
    Ref<T> reach() const { return get() && (*m_anchor)->isReachable() ? m_pointer : nullptr; }
    void reset() { m_anchor.reset(); }

private:
    T* m_pointer = nullptr;
    std::shared_ptr<Object*> m_anchor;
};

// Calls `function`, a member of `target` or any other callable, with the arguments or, if it takes none,
// without.
template <class Target, class Function, class... Args>
void invokeOn(Target* target, Function& function, Args&&... args) {
    if constexpr (std::is_member_function_pointer_v<Function>) {
        if constexpr (std::is_invocable_v<Function, Target*, Args...>) {
            (target->*function)(std::forward<Args>(args)...);
        } else {
            (target->*function)();
        }
    } else if constexpr (std::is_invocable_v<Function&, Args...>) {
        function(std::forward<Args>(args)...);
    } else {
        function();
    }
}

// A callback that does nothing once `target` is gone or unreachable: guarded(this, &Lobby::OnPicture).
template <std::derived_from<Object> Target, class Function>
auto guarded(Target* target, Function function) {
    return [weak = WeakRef<Target>(target),
            function = std::move(function)]<class... Args>(Args&&... args) mutable {
        if (const Ref<Target> alive = weak.reach())
            invokeOn(alive.get(), function, std::forward<Args>(args)...);
    };
}

// A callback parameter that takes a lambda, with the arguments or without, or `{this, &Class::Member}`, which
// is guarded. An empty one can be called, and a running one can be replaced.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class Function>
    requires(!std::same_as<Function, Callback> &&
             (std::is_invocable_v<Function&, Args...> || std::is_invocable_v<Function&>))
        Callback(Function function) {
        if constexpr (requires { function.target_type(); }) {
            if (!function) return;
        }
        m_function = std::make_shared<Stored>([function = std::move(function)](Args... args) mutable {
            invokeOn<Object>(nullptr, function, std::forward<Args>(args)...);
        });
    }
    template <std::derived_from<Object> Target, class Function>
    Callback(Target* target, Function function)
        : m_function(std::make_shared<Stored>(guarded(target, std::move(function)))) {}

    void operator()(Args... args) const {
        if (const auto function = m_function) (*function)(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return m_function != nullptr; }

private:
    using Stored = std::function<void(Args...)>;

    std::shared_ptr<Stored> m_function;
};

// Lets a plain value travel where an Object is expected, as with a notification.
template <class T>
struct Boxed : Object {
    explicit Boxed(T value) : value(std::move(value)) {}
    T value;
};

// Keeps an object until the end of the frame, so that code further up the stack may go on using it.
void keepForFrame(Ref<Object> object);
void releaseKeptObjects();

}  // namespace engine
