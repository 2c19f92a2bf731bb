// Stops of the Varudoz strips with known results; the pays are line bets.
#pragma once

#include "slot/rules/window.h"

namespace varudoz {

constexpr slot::Stops kLoss{5, 20, 9, 3, 10};
constexpr slot::Stops kPays45{5, 1, 1, 0, 8};
constexpr slot::Stops kPays228{2, 1, 0, 1, 17};
constexpr slot::Stops kPays300{0, 2, 19, 13, 7};
constexpr slot::Stops kFourWildsPay229{1, 1, 1, 1, 12};
constexpr slot::Stops kJackpotPays198{1, 1, 1, 1, 1};
// No line pays with these.
constexpr slot::Stops kThreeScatters{15, 11, 18, 17, 6};
constexpr slot::Stops kFourScatters{20, 9, 14, 10, 15};
constexpr slot::Stops kFiveScatters{20, 11, 5, 16, 6};

}  // namespace varudoz
