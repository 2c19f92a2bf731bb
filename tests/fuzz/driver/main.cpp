// velmora-fuzz TARGET CORPUS [libFuzzer's options]: see scripts/fuzz.sh.
#include <cstdint>
#include <cstdio>

#include "engine/files.h"
#include "engine/log.h"
#include "tests/fuzz/targets/targets.h"

namespace {

// Set once by LLVMFuzzerInitialize, which exits if no target matches, so it is not null when
// inputs run.
const fuzz::Target* chosen = nullptr;

// libFuzzer finds the table by its section name and reads it as further coverage.
[[gnu::used, gnu::section("__libfuzzer_extra_counters")]] std::uint8_t edgeCounts[1 << 18];

}  // namespace

extern "C" {

// GCC reports each block that runs; libFuzzer wants a table of counts.
[[gnu::no_sanitize("address", "undefined")]] void __wrap___sanitizer_cov_trace_pc() {
    const auto place = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    // Address 0x401008 gives 0x100402, which modulo 262144 is slot 1026. Distant blocks may share
    // a slot, and a count wraps after 255.
    ++edgeCounts[(place >> 2) % sizeof edgeCounts];
}
void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}

int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // With fewer than two arguments the name stays empty: the targets are listed and the program
    // ends.
    const std::string_view name = *argc > 2 ? (*argv)[1] : "";
    for (const fuzz::Target& target : fuzz::targets()) {
        if (target.name == name) chosen = &target;
        if (name.empty()) std::puts(target.name);
    }
    if (!chosen) std::exit(name.empty() ? EXIT_SUCCESS : EXIT_FAILURE);

    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    const std::string corpus = (*argv)[2];
    if (std::filesystem::is_directory(corpus)) {
        for (int index = 0; const std::string& seed : chosen->seeds())
            engine::writeFileAtomically(corpus + "/seed" + std::to_string(++index), seed);
    }
    (*argv)[1] = (*argv)[0];
    // The program's name was copied over the target's, so libFuzzer sees the program, the corpus
    // and its options.
    ++*argv;
    --*argc;
    return 0;
}

int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size) {
    chosen->run({bytes, size});
    return 0;
}

}  // extern "C"
