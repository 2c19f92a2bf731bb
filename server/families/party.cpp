#include "server/families/party.h"

#include <algorithm>

#include "server/events.h"
#include "server/family.h"

namespace server {
namespace {

// The party that runs, or else the one that starts next.
std::optional<PartyState> nextParty(Books& books, PlayerId guestOfHonour) {
    PartyState party;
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

std::optional<PartyState> partyOn(Books& books, const Player& player, int gameType) {
    const auto personal = runningParty(books, player.id);
    if (personal && std::ranges::count(titlesOf(books.db, *personal), gameType) > 0) return personal;
    return runningParty(books);
}

// A party that is still to come gives the wait for it as its time.
void writeTimesAndTitles(Call& call, const PartyState& party) {
    const Seconds now = call.books.now();
    const std::vector<int> titles = party.startsAt <= now ? titlesOf(call.db, party) : std::vector<int>();
    call.out.integer(party.startsAt).integer(party.endsAt);
    call.out.integer(std::max<Seconds>((party.startsAt <= now ? party.endsAt : party.startsAt) - now, 0));
    call.out.integer(std::ssize(titles));
    for (const int type : titles) call.out.integer(type);
}

void sharedParty(Call& call) {
    const PartyState party = nextParty(call.books, 0).value_or(PartyState{});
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

void countJackpot(Books& books, JackpotWon& jackpot) {
    const auto party = jackpot.atParty ? partyOn(books, jackpot.player, jackpot.gameType) : std::nullopt;
    if (party) books.db.run("UPDATE parties SET won = won + 1 WHERE id = ?", party->id);
}

const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS parties (id INTEGER PRIMARY KEY, guest_of_honour INT, jackpots INT,
                                            won INT DEFAULT 0, starts_at INT, ends_at INT, text TEXT);
        CREATE INDEX IF NOT EXISTS parties_by_end ON parties (guest_of_honour, ends_at);
        CREATE TABLE IF NOT EXISTS party_titles (party INT, game_type INT))",
    .commands = {{36, personalParty}, {38, sharedParty}, {305, acknowledge}},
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

std::optional<PartyState> runningParty(Books& books, PlayerId guestOfHonour) {
    const auto party = nextParty(books, guestOfHonour);
    return party && party->startsAt <= books.now() ? party : std::nullopt;
}

int partyJackpotsLeft(Books& books, const Player& player, int gameType) {
    const auto party = partyOn(books, player, gameType);
    return party ? party->jackpots - party->won : 0;
}

}  // namespace server
