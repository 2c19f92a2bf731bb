// A number that the main thread writes and other threads may read. It copies and converts like the plain
// type.
#pragma once

#include <atomic>

namespace core {

template <class T>
class Relaxed {
public:
    Relaxed(T value = {}) : m_value(value) {}
    Relaxed(const Relaxed& other) : m_value(other.get()) {}
    Relaxed& operator=(const Relaxed& other) { return *this = other.get(); }

    T get() const { return m_value.load(std::memory_order_relaxed); }
    operator T() const { return get(); }

    Relaxed& operator=(T value) {
        m_value.store(value, std::memory_order_relaxed);
        return *this;
    }
    Relaxed& operator+=(T amount) {
        m_value.fetch_add(amount, std::memory_order_relaxed);
        return *this;
    }
    Relaxed& operator-=(T amount) {
        m_value.fetch_sub(amount, std::memory_order_relaxed);
        return *this;
    }

private:
    std::atomic<T> m_value;
};

}  // namespace core
