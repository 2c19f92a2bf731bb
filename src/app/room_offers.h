// The popups that a machine opens for a player who is short of chips.
#pragma once

#include "slot/ports.h"

namespace app {

slot::Offers& roomOffers();

}  // namespace app
