/*
 * Describes title 53, where a line's pay depends on scatters outside the line. Each cell is
 * therefore tagged with its column's scatter count, and the line pay takes the tags off again
 * before reading the symbols.
 */
#include "titles/zararurader/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zararuraderBook() {
    using namespace zararurader;
    // Three scatters or more anywhere multiply every line win; each cell carries its column's scatters.
    constexpr int kRows = 4;
    return {.gameType = 53,
            .strips = stripsOf(kNormalStrips),
            .lines = slot::kLines40,
            .linePay =
                [](slot::Line line, const slot::PayLine&, int) {
                    const Tagged cells = untag(line);
                    const Money pay =
                        slot::evaluateLine(cells.symbols, kLineRules, slot::JackpotPays{kPays}).pay;
                    // Columns with 2, 1 and 0 scatters make a count of 3. Counts above kReels use
                    // the entry for kReels, which keeps the index inside the table.
                    return pay * kAllWins.at(std::min<int>(cells.count, kReels));
                },
            .columnMark = tagWithCount(0, kRows - 1, [](int symbol) { return symbol == Scatter; }),
            .method =
                "with the all-wins multiplier of three scatters or more, which each line knows from the "
                "scatters of every reel",
            .leftOut = "the jackpot of five jackpots and the free spins' wheel"};
}

}  // namespace books
