/*
 * Keeps jackpot parties in the books, tells the game about them and counts the jackpots won there.
 * Shared parties have 0 as guest of honour and may come from a schedule; personal ones carry a
 * player's id. No timer starts the scheduled ones: looking for a shared party first enters the one
 * that is due, so even a plain query can write to the books. A party is over when its time ends or
 * its jackpots are used up, and both are tested in the one query that the other lookups go
 * through.
 */
#include "server/families/party.h"

#include <algorithm>

#include "server/events.h"
#include "server/family.h"
#include "server/titles.h"

namespace server {
namespace {

constexpr std::size_t kMostTitles = 5;
constexpr int kPodium = 3;

// Puts the scheduled party that runs, or else the next, into the books.
void keepSchedule(Books& books) {
    const auto schedule = books.db.row<Seconds, Seconds>("SELECT every, length FROM party_schedule");
    if (!schedule) return;
    const auto [every, length] = *schedule;
    // Finds the first turn whose party has not ended. With a party of one hour every four, at 8:30
    // this gives (8.5 - 1) / 4 + 1 = 2 in whole numbers, the party from 8 to 9; at 9:00 it gives
    // 3, the one at 12.
    const std::int64_t turn = (books.now() - length) / every + 1;
    // The end time identifies a scheduled party. One whose jackpots are all won is found here too,
    // so it is not started afresh within its hour.
    if (books.db.value("SELECT 1 FROM parties WHERE guest_of_honour = 0 AND ends_at = ?",
                       turn * every + length))
        return;
    // The wait is negative when the turn has already begun: half past eight gives minus half an
    // hour, which puts the start back at eight sharp.
    startParty(
        books,
        {.titles = partyTitles(books, turn), .length = length, .startsIn = turn * every - books.now()});
}

// The party that runs, or else the one that starts next.
std::optional<PartyState> nextParty(Books& books, PlayerId guestOfHonour) {
    if (guestOfHonour == 0) keepSchedule(books);
    PartyState party;
    // Ordered by start, so a running party comes before one still to come. The fields are unset
    // unless a row was found, which is why the result depends on it.
    const bool found =
        books.db.into(std::tie(party.id, party.jackpots, party.won, party.startsAt, party.endsAt, party.text),
                      R"(SELECT id, jackpots, won, starts_at, ends_at, text FROM parties
           WHERE guest_of_honour = ? AND ends_at > ? AND won < jackpots ORDER BY starts_at)",
                      guestOfHonour, books.now());
    return found ? std::optional(party) : std::nullopt;
}

std::vector<int> titlesOf(Database& db, const PartyState& party) {
    std::vector<int> titles;
    for (const auto& [type] : db.rows<int>("SELECT game_type FROM party_titles WHERE party = ?", party.id)) {
        titles.push_back(type);
    }
    return titles;
}

// A personal party wins over the shared one, but only on its own titles. On other titles the
// player takes part in the shared party as usual.
std::optional<PartyState> partyOn(Books& books, const Player& player, int gameType) {
    const auto personal = runningParty(books, player.id);
    if (personal && std::ranges::count(titlesOf(books.db, *personal), gameType) > 0) return personal;
    return runningParty(books);
}

// A party that is still to come gives the wait for it as its time.
void writeTimesAndTitles(Call& call, const PartyState& party) {
    const Seconds now = call.books.now();
    // The titles stay hidden until the party starts; before that the list is empty.
    const std::vector<int> titles = party.startsAt <= now ? titlesOf(call.db, party) : std::vector<int>();
    call.out.integer(party.startsAt).integer(party.endsAt);
    // An empty state has start and end at 0, so it counts as begun and its remaining time would be
    // negative. The lower bound turns that into 0.
    call.out.integer(std::max<Seconds>((party.startsAt <= now ? party.endsAt : party.startsAt) - now, 0));
    call.out.integer(std::ssize(titles));
    for (const int type : titles) call.out.integer(type);
}

void sharedParty(Call& call) {
    const PartyState party = nextParty(call.books, 0).value_or(PartyState{});
    // The id is tested as well, because an empty state starts at 0 and would otherwise pass for a
    // running party.
    call.out.tinyInt(party.id != 0 && party.startsAt <= call.books.now());
    call.out.integer(party.id).integer(party.jackpots).integer(party.won);
    writeTimesAndTitles(call, party);
    call.out.string(party.text);
}

void personalParty(Call& call) {
    const auto party = runningParty(call.books, call.player.id);
    call.out.tinyInt(party.has_value());
    writeTimesAndTitles(call, party.value_or(PartyState{}));
}

// Uses the same choice of party as the count of jackpots left, so a win is taken from the party
// that offered it. The win that brings the count up to the limit ends the party, as lookups then
// pass over it.
void countJackpot(Books& books, JackpotWon& jackpot) {
    const auto party = jackpot.atParty ? partyOn(books, jackpot.player, jackpot.gameType) : std::nullopt;
    if (!party) return;
    books.db.run("UPDATE parties SET won = won + 1 WHERE id = ?", party->id);
    books.db.run("INSERT INTO party_wins VALUES (?, ?, ?)", party->id, jackpot.player.id, jackpot.amount);
}

// Of the shared party that started last.
void ranking(Call& call) {
    // The inner query gives its first row, the latest shared party that has begun, even if it is
    // over. The ranking therefore stays up between parties and empties when the next one starts. A
    // player's wins are added together.
    const auto winners = call.db.rows<PlayerId, Chips>(
        R"(SELECT player, sum(chips) FROM party_wins WHERE party =
               (SELECT id FROM parties WHERE guest_of_honour = 0 AND starts_at <= ? ORDER BY starts_at DESC)
           GROUP BY player ORDER BY 2 DESC LIMIT ?)",
        call.books.now(), kPodium);
    call.out.integer(std::ssize(winners));
    for (int rank = 0; const auto& [id, chips] : winners) {
        const Player& winner = call.books.player(id);
        call.out.integer(++rank).bigInt(id).string(winner.socialId).string(winner.nickname).bigInt(chips);
        call.out.integer(0).integer(0).integer(0);
    }
}

const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS parties (id INTEGER PRIMARY KEY, guest_of_honour INT, jackpots INT,
                                            won INT DEFAULT 0, starts_at INT, ends_at INT, text TEXT);
        CREATE INDEX IF NOT EXISTS parties_by_end ON parties (guest_of_honour, ends_at);
        CREATE TABLE IF NOT EXISTS party_titles (party INT, game_type INT);
        CREATE TABLE IF NOT EXISTS party_wins (party INT, player INT, chips INT);
        CREATE TABLE IF NOT EXISTS party_schedule (every INT, length INT))",
    .commands = {{36, personalParty}, {37, ranking}, {38, sharedParty}, {305, acknowledge}},
    .listeners = {countJackpot},
});

}  // namespace

std::int64_t startParty(Books& books, const Party& party) {
    const Seconds start = books.now() + party.startsIn;
    const std::int64_t id = books.db.insert(
        "INSERT INTO parties (guest_of_honour, jackpots, starts_at, ends_at, text) VALUES (?, ?, ?, ?, ?)",
        party.guestOfHonour, party.guestOfHonour != 0 ? 1 : party.jackpots, start, start + party.length,
        party.text);
    for (const int type : party.titles) books.db.run("INSERT INTO party_titles VALUES (?, ?)", id, type);
    return id;
}

void scheduleParties(Books& books, Seconds every, Seconds length) {
    // The table holds one schedule at most. Parties already entered under the old one stay in the
    // books.
    books.db.run("DELETE FROM party_schedule");
    books.db.run("INSERT INTO party_schedule VALUES (?, ?)", every, length);
}

std::vector<int> partyTitles(const Books& books, std::int64_t turn) {
    std::vector<int> types;
    for (const Title& title : slotTitles()) {
        if (title.hasJackpot() && isPlayable(books, title)) types.push_back(title.type);
    }
    if (types.size() <= kMostTitles) return types;
    // Each turn starts five places further on and wraps round. With 12 titles, turn 2 starts at
    // place 10 and takes 10, 11, 0, 1 and 2.
    std::ranges::rotate(types, types.begin() + turn * kMostTitles % types.size());
    types.resize(kMostTitles);
    return types;
}

std::optional<PartyState> runningParty(Books& books, PlayerId guestOfHonour) {
    const auto party = nextParty(books, guestOfHonour);
    // A party that is still to come counts as none here.
    return party && party->startsAt <= books.now() ? party : std::nullopt;
}

int partyJackpotsLeft(Books& books, const Player& player, int gameType) {
    const auto party = partyOn(books, player, gameType);
    // With a party this is at least 1, since one with no jackpots left is not found.
    return party ? party->jackpots - party->won : 0;
}

}  // namespace server
