/*
 * Collects the win and mode of each spin result the server reports, so that a test can compare
 * them with the spins the machine traced. Results pile up under a mutex until they are taken, and
 * taking them empties the list, so a check first discards what earlier play left.
 */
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
    // Allocated once and never freed, so a spin reported while statics are being destroyed still
    // finds a live mutex.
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

void MachineStage::expectPlayedAsOrdinaryEventSpins(std::size_t spins) {
    takeReportedResults();
    const std::size_t before = traces.size();
    playUntil([&] { return traces.size() >= before + spins; });
    playOut();
    ASSERT_EQ(traces.size(), before + spins);
    std::vector<std::pair<Money, int>> ordinary;
    for (std::size_t spin = before; spin < traces.size(); ++spin)
        ordinary.emplace_back(traces[spin].lineWin, server::SpinReported::SuperFreeSpin);
    EXPECT_EQ(takeReportedResults(), ordinary);
    expectBooksAgree();
}

}  // namespace test
