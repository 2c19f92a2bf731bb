// Windows spread over a title's strips by a fixed sequence, so that their line pays can be worked out apart
// from this code and the totals compared.
#pragma once

#include <cstdint>

#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace test {

struct LineTotals {
    Money pay = 0;    // in line bets, before the multipliers
    Money total = 0;  // with them

    bool operator==(const LineTotals&) const = default;
};

// Draws x = (1103515245 x + 12345) mod 2^31 from x = 1; a reel's stop is (x >> 16) modulo its length.
// Each window takes one draw for each reel, from the left; `evaluate` reads a window's lines.
LineTotals paySampledWindows(const slot::Strips& strips, int rows, int windows, const auto& evaluate) {
    std::uint32_t x = 1;
    const auto draw = [&x](int length) {
        x = (x * 1103515245u + 12345u) & 0x7fff'ffffu;
        return static_cast<int>((x >> 16) % static_cast<std::uint32_t>(length));
    };
    LineTotals totals;
    for (int i = 0; i < windows; ++i) {
        slot::Stops stops{};
        for (int reel = 0; reel < strips.reels(); ++reel) stops[reel] = draw(strips.length(reel));
        const slot::LineWins wins = evaluate(strips.window(stops, rows));
        totals.pay += wins.pay();
        totals.total += wins.total();
    }
    return totals;
}

LineTotals paySampledWindows(const slot::Strips& strips, int rows, int windows, slot::PayLines lines,
                             const slot::LineRules& rules, const slot::Pricing auto& price) {
    return paySampledWindows(strips, rows, windows, [&](const slot::Window& window) {
        return slot::evaluateLines(window, lines, rules, price);
    });
}

}  // namespace test
