#include "slot/rules/count_up.h"

#include <algorithm>
#include <utility>

namespace slot {

Money leadingDigitStep(Money pending) {
    Money step = 1;
    while (pending / step >= 20) step *= 10;
    return step;
}

void CountUp::addOver(Money amount, int ticks) {
    add(amount);
    step = std::max<Money>(pending / std::max(ticks, 1), 1);
}

bool CountUp::tick() {
    if (!running()) return false;
    const Money moved = std::min(step > 0 ? step : leadingDigitStep(pending), pending);
    shown += moved;
    pending -= moved;
    return !running();
}

void CountUp::finish() { shown += std::exchange(pending, 0); }

double Pulse::next(double scale) {
    if (!running()) return scale;
    const bool grows = target > 1;
    scale += grows ? kGrowth : -kShrinkage;
    return (grows ? scale > target : scale < target) ? std::exchange(target, 0) : scale;
}

}  // namespace slot
