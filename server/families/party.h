// Jackpot parties: for a while, or until enough have been won, jackpots come easier on a few titles.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/books.h"

namespace server {

struct Party {
    std::vector<int> titles;  // five at most, or three in a personal party
    int jackpots = 5;
    Seconds length = kHour;
    Seconds startsIn = 0;
    std::string text;
    PlayerId guestOfHonour = 0;  // makes it that player's personal party
};

struct PartyState {
    std::int64_t id;
    int jackpots;
    int won;
    Seconds startsAt;
    Seconds endsAt;
    std::string text;
};

// Returns the party's id.
std::int64_t startParty(Books& books, const Party& party);
// From now on a shared party starts whenever the clock reaches a multiple of `every`.
void scheduleParties(Books& books, Seconds every = 4 * kHour, Seconds length = kHour);
// Up to five playable titles that have a jackpot; each turn moves on to the next five.
std::vector<int> partyTitles(const Books& books, std::int64_t turn);
// The party that everybody shares or, given a player, that player's personal one.
std::optional<PartyState> runningParty(Books& books, PlayerId guestOfHonour = 0);
// Of the player's personal party on this title, or else of the shared party; 0 without either.
int partyJackpotsLeft(Books& books, const Player& player, int gameType);

}  // namespace server
