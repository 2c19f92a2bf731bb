// Every slot title that is built in. The list is generated from the folders beside this file.
#pragma once

#include <span>

#include "slot/title.h"

namespace titles {

// In ascending game type.
std::span<const slot::Title* const> all();
// Null for a game type that has no title.
const slot::Title* find(int gameType);

}  // namespace titles
