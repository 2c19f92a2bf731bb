/*
 * Moves a pending win into the shown amount tick by tick, splits totals into shares and steps a
 * scale toward its target.
 */
#include "slot/rules/count_up.h"

#include <algorithm>
#include <array>
#include <utility>

namespace slot {

Money leadingDigitStep(Money pending) {
    // Stops at 10 for a pending 20 to 199 and at 100 from 200 on; below 20 the step stays 1.
    Money step = 1;
    while (pending / step >= 20) step *= 10;
    return step;
}

int ticksForWin(Money win, Money totalBet) {
    constexpr std::array<Money, 5> kFromBets{1, 5, 12, 50, 1000};
    // One entry more than the bounds, since the search may end past the last. A win of 12 bets
    // gives index 3, 600 ticks.
    constexpr std::array kTicks{60, 180, 300, 600, 900, 1200};
    const Money bets = totalBet > 0 ? win / totalBet : 0;
    return kTicks[std::ranges::upper_bound(kFromBets, bets) - kFromBets.begin()];
}

void CountUp::addOver(Money amount, int ticks) {
    add(amount);
    // Spreads everything pending, earlier remainders included. Rounding down lengthens the count:
    // 1000 over 300 ticks moves 3 a tick and takes 334.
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

std::vector<Money> shareOut(Money total, int parts) {
    if (parts < 1) return {};
    std::vector<Money> shares(parts, total / parts);
    // 10 in 3 parts gives 3, 3 and 4.
    shares.back() = total - total / parts * (parts - 1);
    return shares;
}

double Pulse::next(double scale) {
    if (!running()) return scale;
    constexpr double kRounding = 1e-4;
    const bool grows = target > 1;
    scale += grows ? growth : -kShrinkage;
    const bool arrived = grows ? scale > target - (stopsOnTarget ? kRounding : 0) : scale < target;
    // Returns the target itself rather than the overshot scale, and zeroes it so that running()
    // turns false.
    return arrived ? std::exchange(target, 0) : scale;
}

}  // namespace slot
