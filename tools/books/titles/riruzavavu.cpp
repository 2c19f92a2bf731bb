#include "titles/riruzavavu/rules.h"
#include "tools/books/titles.h"

namespace books {

Book riruzavavuBook() {
    using namespace riruzavavu;
    // Two sets of reels, each playing the lines, and the bet paying for both. A reel of the upper set full of
    // sword covers the lower set's reel before it with full swords. The upper set's reels stand still
    // independently, so the lower set's reel k is covered as often as the upper reel k + 1 is a sword reel.
    const slot::MachineData& machine = titles::find(71)->machine;
    const slot::Strips upper{slot::StripSet(kBaseUpper)};
    const slot::Strips lower{slot::StripSet(kBaseSecond)};
    const auto linePay = byRules(machine.lineRules, kPrices, Multipliers::Paid);
    const auto swordStop = [upper](int reel, int stop) {
        slot::Window window(kReels, kRows);
        for (int row = 0; row < kRows; ++row) window[reel][row] = upper.at(reel, stop + row);
        return isSwordReel(window, reel);
    };
    constexpr int kCovered = 998;
    const auto lowerPay = [linePay](slot::Line line, const slot::PayLine& rows, int) {
        std::array<int, kReels> cells{};
        for (int reel = 0; reel < kReels; ++reel)
            cells[reel] = line[reel] == kCovered ? FullSword : line[reel];
        return linePay(cells, rows, 0);
    };
    return {.gameType = 71,
            .lines = machine.lines,
            .betLines = static_cast<int>(machine.lines.size()) * machine.reelSets,
            .exactPay = [=]() -> long double {
                Book top{.strips = {upper}, .lines = machine.lines, .linePay = linePay};
                // The lower set: each stop of reel k stands for every stop of the upper reel k + 1.
                slot::StripTable<kReels, 40 * 40> combined{};
                static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(kBaseSecond[0])>> == 40);
                for (int reel = 0; reel < kReels; ++reel) {
                    for (int stop = 0; stop < 40 * 40; ++stop) {
                        const bool covered = reel + 1 < kReels && swordStop(reel + 1, stop % 40);
                        combined[reel][stop] = covered ? kCovered : lower.at(reel, stop / 40);
                    }
                }
                Book bottom{.strips = {slot::Strips(slot::StripSet(combined))},
                            .lines = machine.lines,
                            .linePay = lowerPay};
                const long double lines = machine.lines.size();
                return (exactReturn(top).ratio + exactReturn(bottom).ratio) * lines;
            },
            .spinPay =
                [=](std::mt19937_64& random) {
                    slot::Stops upperStops{};
                    slot::Stops lowerStops{};
                    for (int reel = 0; reel < kReels; ++reel) {
                        upperStops[reel] = static_cast<int>(random() % upper.length(reel));
                        lowerStops[reel] = static_cast<int>(random() % lower.length(reel));
                    }
                    const slot::Window top = upper.window(upperStops, kRows);
                    const slot::Window bottom = coverSwords(top, lower.window(lowerStops, kRows));
                    return slot::evaluateLines(top, machine.lines, machine.lineRules, kPrices).total() +
                           slot::evaluateLines(bottom, machine.lines, machine.lineRules, kPrices).total();
                },
            .method =
                "both sets of reels, the lower one's reels covered by full swords as often as the upper "
                "reel after them is full of swords",
            .leftOut = "the jackpot, the wheels' multipliers and the free spins"};
}

}  // namespace books
