/*
 * Turns a wheel's rotation into a segment and a draw into a weighted entry.
 */
#include "slot/rules/wheel.h"

#include <cmath>
#include <numeric>

#include "slot/rules/window.h"

namespace slot {

int Wheel::segmentAt(float rotation) const {
    return wrap(static_cast<int>(std::lround(-rotation / segmentAngle())), segments);
}

int pickWeighted(std::span<const int> weights, int draw) {
    const int sum = std::reduce(weights.begin(), weights.end());
    if (sum <= 0) return 0;
    int index = 0;
    // Weights 2, 0, 3 and draw 7: left starts at 2, passes entries 0 and 1, returns 2.
    for (int left = wrap(draw, sum); left >= weights[index]; ++index) left -= weights[index];
    return index;
}

}  // namespace slot
