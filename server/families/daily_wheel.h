// The daily wheel, for the families that build on its result.
#pragma once

#include "server/books.h"

namespace server {

// 0 before the first spin.
Chips lastWheelWin(Database& db, const Player& player);

}  // namespace server
