// Spreads work over the cores.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace artgen {

// Runs work(0) to work(count - 1) and rethrows the first one's exception. Calls may nest: they share one
// allowance of threads.
inline void inParallel(size_t count, const std::function<void(size_t)>& work) {
    static std::atomic<int> spare = static_cast<int>(std::thread::hardware_concurrency()) - 1;
    std::atomic<size_t> next = 0;
    std::vector<std::exception_ptr> failures(count);
    const auto runNext = [&] {
        const size_t index = next++;
        try {
            if (index < count) work(index);
        } catch (...) {
            failures[index] = std::current_exception();
        }
        return index + 1 < count;
    };
    {
        std::vector<std::jthread> helpers;
        do {
            while (next + helpers.size() + 1 < count && spare > 0) {
                --spare;
                helpers.emplace_back([&] {
                    while (runNext()) continue;
                    ++spare;
                });
            }
        } while (runNext());
        ++spare;  // while this thread only waits
    }
    --spare;
    for (const auto& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace artgen
