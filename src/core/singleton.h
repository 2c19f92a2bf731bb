// The storage behind sharedInstance().
#pragma once

#include <new>

namespace core {

// Not a lambda, whose type would differ from file to file and give each of them a T of its own.
template <class T>
struct MakeDefault {
    T operator()() const { return T(); }
};

// The one T of the process. It is made on first use and never destroyed, since other threads may still use it
// while the process exits. A T with a private constructor passes a function that calls it.
template <class T, class Make = MakeDefault<T>>
T* singleton(Make make = {}) {
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* const instance = new (storage) T(make());
    return instance;
}

}  // namespace core
