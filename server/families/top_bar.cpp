// What the top bars keep asking: whether anything waits for the player, and who won the latest jackpot.
#include <algorithm>

#include "server/events.h"
#include "server/family.h"
#include "server/titles.h"

namespace server {
namespace {

constexpr Seconds kNewsLifetime = 10 * kMinute;
void mailCounts(Call& call) {
    // The listeners supply the counts; the tournament rewards, for one, are added up by
    // countPrizes in tournament.cpp.
    const auto counts = announce(call.books, MailCountsReply{call.player, call.in.integer()});
    call.out.integer(counts.newMessages).integer(counts.friendRequests);
    call.out.integer(counts.gifts).integer(counts.tournamentRewards);
}

void keepJackpot(Books& books, JackpotWon& jackpot) {
    // Old news is cleared when the next jackpot arrives, so the table stays short without a timer.
    // Until then expired rows remain, which is why latestJackpot filters by age too.
    books.db.run("DELETE FROM jackpot_news WHERE won_at < ?", books.now() - kNewsLifetime);
    books.db.run("INSERT INTO jackpot_news (winner, game_type, amount, won_at) VALUES (?, ?, ?, ?)",
                 jackpot.player.id, jackpot.gameType, jackpot.amount, books.now());
}

void latestJackpot(Call& call) {
    const auto news = call.db.row<std::int64_t, PlayerId, int, Chips>(
        "SELECT id, winner, game_type, amount FROM jackpot_news WHERE won_at >= ? ORDER BY id DESC",
        call.books.now() - kNewsLifetime);
    // Without news the reply is an id of 0 and nothing more.
    const auto [id, winnerId, gameType, amount] = news.value_or(std::tuple(0, 0, 0, 0));
    call.out.bigInt(id);
    if (!news) return;

    const Player& winner = call.books.player(winnerId);
    call.out.string(winner.nickname).string(winner.photoUrl);
    call.out.integer(gameKindOf(gameType)).integer(gameType);
    call.out.tinyInt(winner.level).bigInt(amount);
}

// AUTOINCREMENT keeps SQLite from reusing the ids of deleted rows, so a new jackpot gets a higher
// id even after the table was emptied.
const Enrolment kFamily({
    .tables = "CREATE TABLE IF NOT EXISTS jackpot_news (id INTEGER PRIMARY KEY AUTOINCREMENT, winner INT,"
              " game_type INT, amount INT, won_at INT)",
    .commands = {{2013, mailCounts}, {2033, latestJackpot}},
    .listeners = {keepJackpot},
});

}  // namespace
}  // namespace server
