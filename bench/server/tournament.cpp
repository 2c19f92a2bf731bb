// What a tournament's standing and its leader board cost as the entries grow, asked by a player whose place
// is in the middle. Neither request changes the books, so no commit waits for the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "server/families/tournament.h"
#include "server/server.h"
#include "tests/support/peer/peer.h"

namespace {

constexpr int kFewestStars = 3;
constexpr int kStarKinds = 5;

void ask(benchmark::State& state, int command) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("velmora-bench-" + std::to_string(getpid()) + "-" + std::to_string(command));
    {
        server::Server server(
            {.data = folder, .requestsPerSecond = 0});  // unpaced, for the server's own work
        const auto entries = state.range(0);
        server.with([&](server::Books& books) {
            const std::int64_t tournament = server::runningTournament(books);
            for (std::int64_t i = 0; i < entries; ++i) {
                const int stars = kFewestStars + static_cast<int>(i % kStarKinds);
                server::scoreBigWin(books, tournament, books.addPlayer(), stars, 1000 * (i % 997));
            }
        });
        test::Peer peer(server.port());
        peer.logIn({"bench"});
        server.with([&](server::Books& books) {
            server::scoreBigWin(books, server::runningTournament(books), books.player(peer.player),
                                kFewestStars + kStarKinds / 2, 500 * 997);
        });
        for ([[maybe_unused]] auto turn : state) {
            if (peer.ask(command, peer.body()).error != server::Error::None)
                return state.SkipWithError("request refused");
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(folder);
}

void TournamentStanding(benchmark::State& state) { ask(state, 1306); }
void TournamentLeaders(benchmark::State& state) { ask(state, 1301); }

BENCHMARK(TournamentStanding)->Arg(5000)->Arg(50000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(TournamentLeaders)->Arg(5000)->Arg(50000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
