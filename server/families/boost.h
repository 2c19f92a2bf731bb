// A player's own boost: a number of paid spins that the machines play at raised ratios. Nobody has one unless
// it is arranged.
#pragma once

#include "server/books.h"

namespace server {

struct Boost {
    int spins = 0;
    int hitRatio = 0;
    int freeSpinRatio = 0;
};

// In place of any earlier one. The game learns of it at its next login.
void grantBoost(Books& books, const Player& player, const Boost& boost);

}  // namespace server
