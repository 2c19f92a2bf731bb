// Spin reports from one connection, each committed to a file and answered before the next is sent. The
// target is 2,000 a second for the server's own work, timed on scratch books; the real books add to each
// report the wait for the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "server/server.h"
#include "tests/support/peer/peer.h"

namespace {

void reportSpins(benchmark::State& state, const server::Server& server, int gameType) {
    test::Peer peer(server.port());
    peer.logIn({"bench"});
    server::Writer report = peer.body().shortInt(3).tinyInt(2);
    test::writeReport(report, gameType, 1, 5000, 0);
    for ([[maybe_unused]] auto turn : state) {
        if (peer.ask(337, report).error != server::Error::None) return state.SkipWithError("report refused");
    }
    state.SetItemsProcessed(state.iterations());
}

void SpinReports(benchmark::State& state, int gameType, bool scratch) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(getpid()));
    reportSpins(state, server::Server({.data = folder, .scratch = scratch}), gameType);
    std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(SpinReports, one_jackpot, 1, true)->UseRealTime();
BENCHMARK_CAPTURE(SpinReports, five_jackpot_tiers, 69, true)->UseRealTime();
BENCHMARK_CAPTURE(SpinReports, one_jackpot_on_the_disk, 1, false)->UseRealTime();

}  // namespace
