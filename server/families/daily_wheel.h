// The daily wheel, for the families that can grant a spin.
#pragma once

#include "server/books.h"

namespace server {

// Ends the player's wait for the next spin.
void readyDailyWheel(Books& books, const Player& player);

}  // namespace server
