// The slot tournament: big wins earn stars, and the final place pays a multiple of the average big win.
// Tournaments follow one another by the clock and are numbered by it, so none has to be opened or closed.
#pragma once

#include "server/books.h"

namespace server {

constexpr Seconds kTournamentLength = 6 * kHour;

inline std::int64_t runningTournament(const Books& books) { return books.now() / kTournamentLength; }
inline Seconds tournamentLeft(const Books& books) {
    return kTournamentLength - books.now() % kTournamentLength;
}

void scoreBigWin(Books& books, std::int64_t tournament, const Player& player, int stars, Chips win);

}  // namespace server
