/*
 * Looks for a jackpot on the pay lines, stopping at the first one found.
 */
#include "slot/rules/lines.h"

namespace slot {

bool hasJackpotLine(const Window& window, PayLines lines, bool party, int symbol) {
    return std::ranges::any_of(
        lines, [&](const PayLine& rows) { return isJackpotLine(LineSymbols(window, rows), party, symbol); });
}

}  // namespace slot
