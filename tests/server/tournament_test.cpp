// A tournament's places, which the server keeps in order as scores change, against the order of its table.
#include <random>

#include "server/families/tournament.h"
#include "server/server.h"
#include "tests/support/peer/peer.h"
#include "tests/support/stage.h"

namespace {

using namespace server;

constexpr int kField = 300;
constexpr int kPastEveryHousePlayer = 100;
constexpr int kStatus = 1306;
constexpr int kLive = 1301;
// The expected leaders are cut to this many, so it must match the number of rows the server sends.
constexpr int kBoardRows = 30;

class Standings : public testing::Test {
protected:
    Standings() { peer.logIn({"alice"}); }

    // Each of `scores` as one big win of a player.
    void score(const std::vector<std::tuple<PlayerId, int, Chips>>& scores) {
        // The wins all go through one call and in the order given, so players without an entry are
        // entered in that order, which settles later ties.
        server.with([&](Books& books) {
            for (const auto& [player, stars, win] : scores)
                scoreBigWin(books, runningTournament(books), books.player(player), stars, win);
        });
    }
    // Best first, as the table orders them.
    std::vector<PlayerId> tableOrder() {
        return server.with([](Books& books) {
            std::vector<PlayerId> order;
            for (const auto& [player] :
                 books.db.rows<PlayerId>("SELECT player FROM tournament_entries WHERE tournament = ?"
                                         " ORDER BY stars DESC, chips / wins DESC, rowid",
                                         runningTournament(books))) {
                order.push_back(player);
            }
            return order;
        });
    }
    int place() {
        const test::PeerReply reply = peer.ask(kStatus, peer.body());
        Reader status = reply.fields();
        // The reader moves strictly forward, so these three fields are read only to reach the
        // place behind them.
        status.bigInt(), status.integer(), status.integer();
        return status.integer();
    }
    std::vector<PlayerId> board() {
        const test::PeerReply reply = peer.ask(kLive, peer.body());
        Reader live = reply.fields();
        live.bigInt(), live.integer(), live.integer(), live.integer(), live.bigInt();
        std::vector<PlayerId> rows(static_cast<std::size_t>(live.shortInt()));
        for (PlayerId& row : rows) {
            row = live.bigInt();
            live.string(), live.string(), live.integer();
        }
        return rows;
    }
    int expectedPlace() {
        const std::vector<PlayerId> order = tableOrder();
        // Places count from 1: the first in the table has index 0 and place 1. A player without an
        // entry would come out one past the last.
        return static_cast<int>(std::ranges::find(order, peer.player) - order.begin()) + 1;
    }

    test::TemporaryFolder data;
    // The clock stands still, so the running tournament does not depend on when the test is run.
    // The folder is declared first because it must outlive the server.
    Server server{{.data = data.path(), .clock = [] { return Seconds{1'700'000'000}; }, .seed = 1}};
    test::Peer peer{server.port()};
};

TEST_F(Standings, PlacesFollowStarsThenTheAverageThenTheEarlierEntryAsScoresChangeOrAreUndone) {
    std::vector<PlayerId> field(kField);
    server.with([&](Books& books) {
        for (PlayerId& player : field) player = books.addPlayer().id;
    });
    // Few kinds of score, so that many tie.
    std::mt19937 dice(7);
    // Three stars by three wins make nine kinds of score for 300 players, so at least 34 share one
    // and only the order of entry parts them.
    const auto someWin = [&] { return Chips{1000} * (dice() % 3); };
    std::vector<std::tuple<PlayerId, int, Chips>> scores;
    for (const PlayerId player : field)
        scores.emplace_back(player, kPastEveryHousePlayer + static_cast<int>(dice() % 3), someWin());
    scores.emplace_back(peer.player, kPastEveryHousePlayer - 5, 1000);
    score(scores);
    ASSERT_EQ(place(), expectedPlace());

    const int before = place();
    EXPECT_THROW(server.with([&](Books& books) {
        // So many stars would lift the player if they were kept. The throw undoes the call, and an
        // order held outside the table must go back with it.
        scoreBigWin(books, runningTournament(books), books.player(peer.player), 1000, 0);
        throw std::runtime_error("undone");
    }),
                 std::runtime_error);
    EXPECT_EQ(place(), before);

    for (int round = 0; round < 60; ++round) {
        scores.clear();
        // The same player can be drawn twice in a round, which changes the average through two
        // wins at once.
        for (int i = 0; i < 10; ++i)
            scores.emplace_back(field[dice() % kField], 3 + static_cast<int>(dice() % 2), someWin());
        // With 0 stars, only the average can move the player.
        scores.emplace_back(peer.player, static_cast<int>(dice() % 2), someWin());
        score(scores);
        ASSERT_EQ(place(), expectedPlace()) << "round " << round;
    }
    std::vector<PlayerId> leaders = tableOrder();
    leaders.resize(kBoardRows);
    EXPECT_EQ(board(), leaders);
}

}  // namespace
