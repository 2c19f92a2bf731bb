// Counting a win into the counter, and the counter's pulse. Both only show: the chips are paid elsewhere.
#pragma once

#include <vector>

#include "core/money.h"

namespace slot {

// The value of the leading digit's place, or a tenth of it while that digit is 1.
Money leadingDigitStep(Money pending);
// From one second's ticks to twenty seconds', by how many total bets were won.
int ticksForWin(Money win, Money totalBet);

struct CountUp {
    // Adds to what is left to count: by leading digit, or evenly over about `ticks` ticks.
    void add(Money amount) { pending += amount; }
    void addOver(Money amount, int ticks);
    // Moves at least one chip; true on the tick that ends the count.
    bool tick();
    void finish();
    bool running() const { return pending > 0; }

    Money shown = 0;
    Money pending = 0;
    Money step = 0;  // 0: by leading digit
};

struct Pulse {
    static constexpr double kGrowth = 0.05;
    static constexpr double kShrinkage = 0.15;

    // The next frame's scale on the way to the target, which becomes 0 on arrival.
    double next(double scale);
    bool running() const { return target != 0; }

    double target = 0;        // above 1 to grow, 1 to shrink back
    double growth = kGrowth;  // a frame's step on the way up
    // It stops growing on the step that comes to the target, not on the one that passes it. The counter
    // keeps its scale in single precision, so "comes to" allows for the rounding of its steps.
    bool stopsOnTarget = false;
};

// `total` in `parts` equal shares, rounded down, the last also taking what is left over.
std::vector<Money> shareOut(Money total, int parts);

}  // namespace slot
