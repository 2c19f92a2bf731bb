// The special prices. A player has at most one offer at a time, and none in the account's first hour.
#pragma once

#include "server/books.h"

namespace server {

enum class Offer { None, Season, Special, FirstPurchase, Pushed, Retention };

// In place of the one that runs.
void startOffer(Books& books, const Player& player, Offer offer, Seconds length = kDay);

}  // namespace server
