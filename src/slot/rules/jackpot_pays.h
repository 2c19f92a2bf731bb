// Prices for a machine whose jackpot symbol also pays on lines: five natural ones win the jackpot instead.
#pragma once

#include "slot/rules/lines.h"

namespace slot {

struct JackpotPays {
    constexpr Money operator()(const Run& run, Line line) const {
        return isJackpotLine(line, false) ? 0 : pays(run, line);
    }

    const PayTable& pays;
};

}  // namespace slot
