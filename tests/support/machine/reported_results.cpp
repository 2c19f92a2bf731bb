#include <mutex>

#include "server/events.h"
#include "server/family.h"
#include "tests/support/machine/machine.h"

namespace test {

namespace {

struct Heard {
    std::mutex mutex;
    std::vector<std::pair<Money, int>> results;
};

Heard& heard() {
    static auto& results = *new Heard;
    return results;
}

void hearResult(server::Books&, server::SpinReported& spin) {
    if (!spin.isResult) return;
    const std::scoped_lock lock(heard().mutex);
    heard().results.emplace_back(spin.win, spin.mode);
}

const server::Enrolment kResultListener({.listeners = {hearResult}});

}  // namespace

std::vector<std::pair<Money, int>> takeReportedResults() {
    const std::scoped_lock lock(heard().mutex);
    return std::exchange(heard().results, {});
}

}  // namespace test
