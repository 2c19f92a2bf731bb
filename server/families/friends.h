// Who is friends with whom, and the house players who keep a new server from looking deserted.
#pragma once

#include <string>
#include <vector>

#include "server/books.h"

namespace server {

// The game knows these two by their numbers. Every new player starts as their friend.
constexpr PlayerId kHostess = 10082;
constexpr PlayerId kMascot = 10083;

// Those two, then the regulars. Nobody signs in as any of them. May be called from any listener of Started.
std::vector<PlayerId> housePlayers(Books& books);
bool isHousePlayer(PlayerId id);

// Friendship is mutual: table friendships (player, friend) has a row for each direction.
void befriend(Books& books, PlayerId one, PlayerId other);
void unfriend(Books& books, PlayerId one, PlayerId other);
bool areFriends(Books& books, PlayerId one, PlayerId other);
// Oldest friendship first.
std::vector<PlayerId> friendsOf(Books& books, PlayerId player);

// The address of the picture that others see: the uploaded photo, or else a stock portrait.
std::string pictureOf(const Books& books, const Player& player);

}  // namespace server
