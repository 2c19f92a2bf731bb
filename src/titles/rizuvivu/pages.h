// What the shared screens show for this title: its pay table and its jackpot popup.
#pragma once

#include "popups/win/jackpot_look.h"
#include "slot/pay_pages.h"

namespace rizuvivu {

extern const slot::PayPages kPayPages;

popups::JackpotLook jackpotLook(int tier, int extra);

}  // namespace rizuvivu
