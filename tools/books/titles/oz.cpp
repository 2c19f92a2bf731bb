/*
 * Describes title 27 with its own line reader and a weighted draw that replaces each red shoe by a
 * shoe with a multiplier before the line is priced.
 */
#include "titles/oz/rules.h"
#include "tools/books/titles.h"

namespace books {

Book ozBook() {
    using namespace oz;
    // Every red shoe draws its multiplier each spin, x2 three times in six.
    Book::Draw shoes{.symbol = RedShoe};
    // Each table entry adds a weight of 1, so a value listed three times among six comes up half
    // the time.
    for (const int multiplier : kMultiplyValues) shoes.values.push_back({kShoe + multiplier, 1});
    return {.gameType = 27,
            .strips = stripsOf(kBaseStrips),
            .lines = kPayLines,
            .linePay = [](slot::Line cells, const slot::PayLine&, int) -> Money {
                LineValues line{};
                std::ranges::copy(cells, line.begin());
                const LineRun run = evaluateLine(line);
                // Five plain wilds are the jackpot, which this book leaves out, so they pay 0
                // here.
                if (!run.pays() || (run.symbol == Dorothy && run.count == kReels && isFivePlainWilds(line)))
                    return 0;
                // A bonus of 0 counts as 1.
                return payOf(run.symbol, run.count) * std::max(run.bonus, 1);
            },
            .draws = {shoes},
            .method =
                "from the left only (free spins also read from the right); a red shoe's multiplier "
                "drawn for each stop",
            .leftOut = "the jackpot of five Dorothys, scatter free spins and the respin of four Oz symbols"};
}

}  // namespace books
