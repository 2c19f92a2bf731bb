#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

namespace {

// Where the heap puts a small block whenever it opens a page, and where the runtime once took the chunk's own
// header for the block's bounds.
bool startsAtAPageHeader(const char* block) { return reinterpret_cast<std::uintptr_t>(block) % 4096 == 16; }

// As at exit with the GL driver loaded: the checker stops and scans threads that hold thread-local blocks of
// a library loaded late, some of them at the start of a page. It crashed on such a block.
TEST(LeakCheck, ScansTheThreadLocalBlocksOfALibraryLoadedLate) {
    void* library = dlopen(LATE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto lateBlock = reinterpret_cast<char* (*)()>(dlsym(library, "lateBlock"));
    ASSERT_NE(lateBlock, nullptr);

    constexpr int kThreads = 64;
    std::atomic<int> atPageHeaders = 0;
    std::latch holding(kThreads);
    std::latch done(1);
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&] {
            if (startsAtAPageHeader(lateBlock())) ++atPageHeaders;
            holding.count_down();
            done.wait();
        });
    }
    holding.wait();
    const int leaks = __lsan_do_recoverable_leak_check();
    done.count_down();
    threads.clear();

    EXPECT_GT(atPageHeaders, 0) << "no block fell where the fault showed";
    EXPECT_EQ(leaks, 0);
}

}  // namespace
