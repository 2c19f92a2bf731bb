// Targets: a 25-line window evaluates in under 1 µs, without allocating.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "core/random.h"
#include "titles/varudoz/rules.h"

namespace {

// Raised by the replaced operator new below, so it counts allocations in the whole program; only
// the difference between two readings tells anything.
std::size_t allocations = 0;

std::vector<slot::Window> drawWindows(std::size_t count) {
    const slot::Strips strips(varudoz::kStrips);
    core::Random random(1);
    std::vector<slot::Window> windows;
    while (windows.size() < count) {
        slot::Stops stops{};
        for (int& stop : stops) stop = random.below(strips.length());
        windows.push_back(strips.window(stops, 3));
    }
    return windows;
}

void evaluate25Lines(benchmark::State& state) {
    // Too many for the branch predictor to learn.
    const std::vector<slot::Window> windows = drawWindows(4096);
    std::size_t next = 0;
    std::size_t allocated = 0;
    for (auto _ : state) {
        // Read after the setup and again after the evaluation, so drawing the windows does not
        // count.
        const std::size_t before = allocations;
        // The index wraps, so turn 4,096 takes window 0 again.
        const slot::Window& window = windows[next++ % windows.size()];
        benchmark::DoNotOptimize(
            slot::evaluateLines(window, slot::kLines25, varudoz::kLineRules, varudoz::kPays).pay());
        allocated += allocations - before;
    }
    // A total over all iterations, not an average: 0 means that no evaluation allocated.
    state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(evaluate25Lines);

}  // namespace

// Replacing the global operators works only from the global namespace, hence the place outside the
// one above.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
