// Spins on the house: those of the daily stamp card, and the super free spins that greet a player who has
// been away for a few days. The machine reports their wins like any other.
#include <algorithm>
#include <array>
#include <ranges>

#include "server/events.h"
#include "server/family.h"
#include "server/titles.h"

namespace server {
namespace {

// The numbers are stored in free_spins.source, so the order must stay as it is.
enum Source { Stamp, Super };

struct Spins {
    int lineBet;
    int count;
};

constexpr int kChipsDay = 1;
constexpr Chips kStampChips = 50'000;
// Line bet and number of spins for days 2 to 7 of the card; day 1 brings kStampChips instead.
constexpr std::array<Spins, 6> kStampSpins{
    {{200, 10}, {300, 10}, {500, 10}, {800, 15}, {1200, 15}, {2000, 20}}};
constexpr int kStampDays = kStampSpins.size() + 1;
constexpr Spins kSuperSpins{2000, 20};
constexpr Seconds kSuperAbsence = 2 * kDay;

// One series at most from each source on each date.
struct Series {
    int id = 0;
    int gameType = 0;
    int lineBet = 0;
    int left = 0;
    int count = 0;
    Chips won = 0;
};

// Days since 1970 in UTC. Stamps and series are both dated by it, so a new day starts for everyone
// at midnight UTC.
std::int64_t today(const Books& books) { return books.now() / kDay; }

// The newest playable titles take turns; 0 without any.
int titleFor(const Books& books, int turn) {
    // Collects no more titles than the turn needs. With only three playable ones, turn 4 wraps
    // round to index 4 % 3 = 1.
    std::vector<int> types;
    for (const Title& title : slotTitles() | std::views::reverse) {
        if (std::ssize(types) <= turn && isPlayable(books, title)) types.push_back(title.type);
    }
    return types.empty() ? 0 : types[turn % types.size()];
}

// The count goes in twice, as the spins granted and the spins left. A second grant from the same
// source on the same date hits the UNIQUE constraint and is ignored, so asking again does not
// refill a series that is under way.
void grantSeries(Books& books, const Player& player, Source source, int gameType, Spins spins) {
    books.db.run("INSERT OR IGNORE INTO free_spins VALUES (NULL, ?1, ?2, ?3, ?4, ?5, ?6, ?6, 0)", player.id,
                 source, today(books), gameType, spins.lineBet, spins.count);
}

// Empty once it has been played or given up.
Series latestSeries(Call& call, Source source) {
    // Looks at the newest series alone: once that is used up, an older one with spins left is not
    // offered again.
    Series series;
    call.db.into(std::tie(series.id, series.gameType, series.lineBet, series.left, series.count, series.won),
                 "SELECT id, game_type, line_bet, spins_left, spins, won FROM free_spins"
                 " WHERE player = ? AND source = ? ORDER BY id DESC",
                 call.player.id, source);
    return series.left > 0 ? series : Series{};
}

// A template, so that each source gives a plain handler for the command table. It ends all the
// player's series from that source, not just the newest.
template <Source kSource>
void giveUp(Call& call) {
    call.db.run("UPDATE free_spins SET spins_left = 0 WHERE player = ? AND source = ?", call.player.id,
                kSource);
}

void countSpin(Books& books, SpinReported& spin) {
    if (!spin.onTheHouse()) return;
    // A spin is reported at its start and again with its result. The start takes one spin off, and
    // the result adds the win without touching the count, so each is counted once.
    const bool starts =
        !spin.isResult && (spin.mode == spin.SuperFreeSpin || spin.mode == spin.CustomFreeSpin);
    // The event id in the report is the id of the series. Matching the player as well keeps a
    // report from changing somebody else's series.
    books.db.run(
        "UPDATE free_spins SET spins_left = max(spins_left - ?, 0), won = won + ? WHERE id = ? AND player = "
        "?",
        starts, spin.isResult ? spin.win : 0, spin.eventId, spin.player.id);
}

// The stamp card. It starts afresh after its last day, and after a day without a stamp.

struct Card {
    int day;
    bool taken;
};

// Works out the card from the last stamp alone. After day 3 yesterday it is 3 % 7 + 1 = day 4;
// after day 7 it is 7 % 7 + 1 = day 1. An older stamp, or none, gives day 1.
Card cardOf(Books& books, const Player& player) {
    const auto last =
        books.db.row<int, std::int64_t>("SELECT day, date FROM stamps WHERE player = ?", player.id);
    const auto [day, date] = last.value_or(std::tuple(0, 0));
    // A stamp dated later than today also counts as taken, so a clock that is set back does not
    // give a second one.
    if (last && date >= today(books)) return {day, true};
    return {date == today(books) - 1 ? day % kStampDays + 1 : 1, false};
}

void tellCard(Books& books, LobbyReply& lobby) {
    const Card card = cardOf(books, lobby.player);
    lobby.stampDay = card.day;
    lobby.stampState = card.taken;
    // Seconds until midnight UTC, when today() moves on.
    lobby.stampWait = kDay - books.now() % kDay;
    for (int turn = 0; const Spins& spins : kStampSpins) {
        lobby.stamps.push_back({titleFor(books, turn++), spins.lineBet, spins.count});
    }
}

// Pays the chips of day 1 only. On the other days the spins come from startStampSeries, which has
// to be called before this: once the stamp is taken, it grants nothing.
void takeStamp(Call& call) {
    const Card card = cardOf(call.books, call.player);
    if (card.taken) return;
    call.db.run("INSERT OR REPLACE INTO stamps VALUES (?, ?, ?)", call.player.id, card.day,
                today(call.books));
    if (card.day == kChipsDay) call.player.grant(kStampChips);
}

void writeStampSeries(Call& call) {
    const Series series = latestSeries(call, Stamp);
    call.out.integer(series.gameType).integer(series.lineBet).integer(series.left).bigInt(series.id);
}

// The request repeats the card's terms, but it is our card that counts.
void startStampSeries(Call& call) {
    const Card card = cardOf(call.books, call.player);
    // Day 2 is turn 0, the first entry of kStampSpins. Day 1 gives -1 and so no series. The reply
    // still describes the latest series, if one is left.
    if (const int turn = card.day - kChipsDay - 1; turn >= 0 && !card.taken) {
        grantSeries(call.books, call.player, Stamp, titleFor(call.books, turn), kStampSpins[turn]);
    }
    writeStampSeries(call);
}

// Super free spins

void greetWithSpins(Books& books, LoginReply& login) {
    // Another login on the same date changes nothing, since that date's series exists already.
    if (login.away < kSuperAbsence) return;
    if (const int type = titleFor(books, 0)) grantSeries(books, login.player, Super, type, kSuperSpins);
}

void writeSuperSeries(Call& call) {
    // With no spins left the series is all zeros, and its id of 0 also leaves the message empty.
    const Series series = latestSeries(call, Super);
    call.out.integer(series.id).integer(series.gameType).integer(series.lineBet).integer(series.left);
    call.out.integer(series.count)
        .bigInt(series.won)
        .string(series.id != 0 ? "These spins are on the house!" : "");
}

const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS stamps (player INTEGER PRIMARY KEY, day INT, date INT);
        CREATE TABLE IF NOT EXISTS free_spins (id INTEGER PRIMARY KEY, player INT, source INT, date INT,
                                               game_type INT, line_bet INT, spins INT, spins_left INT, won INT,
                                               UNIQUE (player, source, date)))",
    .commands = {{84, takeStamp, Kind::Reward},
                 {393, startStampSeries},
                 {395, giveUp<Stamp>},
                 {396, writeStampSeries},
                 {397, giveUp<Super>},
                 {398, writeSuperSeries}},
    .listeners = {tellCard, greetWithSpins, countSpin},
});

}  // namespace
}  // namespace server
