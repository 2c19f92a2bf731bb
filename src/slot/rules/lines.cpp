#include "slot/rules/lines.h"

namespace slot {
namespace {

int familyOf(int symbol, const LineRules& rules) { return rules.family ? rules.family(symbol) : symbol; }

Run makeRun(int symbol, Line counted, const LineRules& rules) {
    Run run{symbol, static_cast<int>(counted.size())};
    if (!rules.multiplier) return run;
    int together = 0;
    for (const int cell : counted) {
        const int factor = rules.multiplier(cell);
        if (factor <= 0) continue;
        together = rules.stacking == Stacking::Add ? together + factor : std::max(together, 1) * factor;
    }
    run.multiplier = std::max(together, 1);
    return run;
}

}  // namespace

Run substitutedRun(Line line, const LineRules& rules) {
    if (rules.stoppers.contains(line[0])) return {line[0], 1};
    int symbol = familyOf(line[0], rules);
    bool open = rules.wilds.contains(line[0]);  // only wilds so far
    std::size_t count = 1;
    for (; count < line.size(); ++count) {
        const int next = line[count];
        if (rules.wilds.contains(next)) {
            if (rules.naturals.contains(symbol) && !open) break;
        } else if (open) {
            if (rules.stoppers.contains(next) || rules.naturals.contains(next)) break;
            symbol = familyOf(next, rules);
            open = false;
        } else if (familyOf(next, rules) != symbol) {
            break;
        }
    }
    return makeRun(symbol, line.first(count), rules);
}

Run wildRun(Line line, const LineRules& rules) {
    const int first = line[0];
    const bool starts =
        rules.wildRun == WildRun::AfterFirst ? !rules.stoppers.contains(first) : rules.wilds.contains(first);
    if (rules.wildRun == WildRun::None || !starts) return {first, 0};
    const auto continues = [&](int next) {
        return rules.wildRun == WildRun::SameWild ? next == first : rules.wilds.contains(next);
    };
    std::size_t count = 1;
    while (count < line.size() && continues(line[count])) ++count;
    return makeRun(familyOf(first, rules), line.first(count), rules);
}

bool hasJackpotLine(const Window& window, PayLines lines, bool party, int symbol) {
    return std::ranges::any_of(
        lines, [&](const PayLine& rows) { return isJackpotLine(LineSymbols(window, rows), party, symbol); });
}

}  // namespace slot
