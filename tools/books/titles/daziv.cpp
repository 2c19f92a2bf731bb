#include "titles/daziv/rules.h"
#include "tools/books/titles.h"

namespace books {

Book dazivBook() {
    using namespace daziv;
    // Each paid spin keeps the copy daziv on one reel in seven (on none in two), and in 70 spins of 100
    // the top of each reel's stack is a symbol of its own, drawn from the eight from the sickle on.
    constexpr int kStackSymbol = 999;
    std::vector<slot::Strips> strips;
    for (int reel = 0; reel < kReels + 2; ++reel) {
        for (int roll = 0; roll < 100; roll += 10) {
            StripState state{.stackBreakRoll = roll, .copyDazivReel = reel};
            state.stackBreakSymbols.fill(kStackSymbol);
            strips.emplace_back(slot::StripSet(inPlayOrder(storedStrips(state))));
        }
    }
    Book::Draw stackTop{.symbol = kStackSymbol};
    for (int symbol = Sickle; symbol < Sickle + 8; ++symbol) stackTop.values.push_back({symbol, 1});
    const int phases = static_cast<int>(strips.size());
    return {.gameType = 41,
            .strips = std::move(strips),
            .lines = slot::kLines40,
            .linePay = [](slot::Line line, const slot::PayLine&, int) { return readLine(line, false).pay; },
            .phases = phases,
            .draws = {stackTop},
            .method = "over the reel that keeps its copy daziv and the broken stacks",
            .leftOut =
                "the jackpot of five wilds, the copy daziv's multi-wilds and respin, and scatter free "
                "spins"};
}

}  // namespace books
