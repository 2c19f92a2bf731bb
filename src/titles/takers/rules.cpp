/*
 * Draws the chances behind the machine's features and applies the takers' two changes to a window.
 * turnTakers writes the wilds into the caller's own window; drawMultipliers, run after it, finds
 * those wilds and marks some in a copy meant for scoring. An entry repeated in a draw table is
 * that much likelier.
 */
#include "titles/takers/rules.h"

namespace takers {
namespace {

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kSuperWildPercent = 14;
// 100 for all three takers: 4, 5 and 6 become 400, 500 and 600, so the ids must keep this ratio.
constexpr int kTakerToWild = RedWild / Red;

constexpr std::array kSuperDraws{Super4, Super4, Super4, Super6, Super6, Super6, Super6, Super6,
                                 Super8, Super8, Super8, Super8, Super8, Super8, Super8};
constexpr std::array kSuperStops{5, 14, 18, 23};
constexpr std::array kMultiplierDraws{1, 1, 1, 1, 1, 1, 2, 2, 3, 3};

int pick(const auto& table, core::Random& random) { return table[random.below(std::ssize(table))]; }

}  // namespace

std::optional<SuperWild> drawSuperWild(core::Random& random) {
    if (random.below(100) >= kSuperWildPercent) return std::nullopt;
    return SuperWild{pick(kSuperDraws, random), pick(kSuperStops, random)};
}

std::vector<slot::Cell> drawFixedWilds(slot::Cell superCell, int count, core::Random& random) {
    std::vector<slot::Cell> cells;
    // Repeats are drawn again, so a count above the 14 cells left beside the super wild's would
    // never finish.
    while (std::ssize(cells) < count) {
        const slot::Cell cell{random.below(kReels), random.below(kRows)};
        if (cell != superCell && std::ranges::find(cells, cell) == cells.end()) cells.push_back(cell);
    }
    return cells;
}

Lasers Lasers::draw(core::Random& random) {
    Lasers lasers{random.below(kRows), {random.below(kReels), random.below(kReels)}};
    while (lasers.reels[1] == lasers.reels[0]) lasers.reels[1] = random.below(kReels);
    return lasers;
}

std::vector<slot::Cell> turnTakers(slot::Window& window, const Lasers& lasers) {
    std::vector<slot::Cell> cells = window.find(kTakers);
    std::erase_if(cells, [&](slot::Cell cell) { return lasers.covers(cell); });
    for (const slot::Cell cell : cells) window[cell] *= kTakerToWild;
    return cells;
}

slot::Window drawMultipliers(slot::Window window, core::Random& random) {
    for (const slot::Cell cell : window.find(kTakerWilds)) {
        const int multiplier = pick(kMultiplierDraws, random);
        // A draw of 1, six in ten, leaves the taker wild unmultiplied.
        if (multiplier > 1) window[cell] = multiplier == 2 ? DoubleWild : TripleWild;
    }
    return window;
}

}  // namespace takers
