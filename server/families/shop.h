// The membership grades that purchases earn.
#pragma once

#include "server/player.h"

namespace server {

// At the top grade, the points of that one.
int nextGradePoints(const Player& player);

}  // namespace server
