// The entry point of every test program. The game's single objects live as long as the process, so each
// test gets a process of its own: CTest starts them one by one, and a run by hand forks for each.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The tests that the filter selects, as "Suite.Name". Only a listing run applies the filter without running.
std::vector<std::string> selectedTests() {
    GTEST_FLAG_SET(list_tests, true);
    testing::internal::CaptureStdout();
    [[maybe_unused]] const int listed = RUN_ALL_TESTS();
    testing::internal::GetCapturedStdout();
    GTEST_FLAG_SET(list_tests, false);

    std::vector<std::string> names;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            if (test.should_run()) names.push_back(std::string(suite.name()) + "." + test.name());
        }
    }
    return names;
}

bool passesInOwnProcess(const std::string& name) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        GTEST_FLAG_SET(filter, name);
        std::exit(RUN_ALL_TESTS());
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

// The thread sanitizer cannot see the guards of statics inside a library that was built without it, nor the
// locks that the software GL driver takes between its own threads.
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\nrace:swrast_dri.so\n";
}

// Fontconfig keeps its configuration behind offsets, which the leak checker can't follow.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The tests' small frames draw as fast on one thread of the software GL driver, and the tests start no
    // threads they did not ask for.
    setenv("LP_NUM_THREADS", "0", 0);
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    const std::vector<std::string> names = selectedTests();
    if (names.size() <= 1) return RUN_ALL_TESTS();

    std::vector<std::string> failed;
    for (const std::string& name : names) {
        if (!passesInOwnProcess(name)) failed.push_back(name);
    }
    for (const std::string& name : failed) std::printf("FAILED: %s\n", name.c_str());
    std::printf("%zu passed, %zu failed\n", names.size() - failed.size(), failed.size());
    return failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
