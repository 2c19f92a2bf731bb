// Experience and levels.
#pragma once

#include "server/player.h"
#include "server/wire.h"

namespace server {

// Level, experience, and the experience that the next level takes.
void writeLevel(Writer& out, const Player& player);

}  // namespace server
