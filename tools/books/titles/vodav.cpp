/*
 * Describes title 30 with a weighted draw that gives each rose a wild value before readLine prices
 * the line.
 */
#include "titles/vodav/rules.h"
#include "tools/books/titles.h"

namespace books {

Book vodavBook() {
    using namespace vodav;
    // Every rose of the strips draws its value for the spin by itself.
    Book::Draw roses{.symbol = Rose};
    // A value's weight is the number of times it stands in kRoseValues; one that is absent gets 0.
    // The wild codes must run without gaps from WildX1 to WildX8.
    for (int value = WildX1; value <= WildX8; ++value)
        roses.values.push_back({value, static_cast<int>(std::ranges::count(kRoseValues, value))});
    return {
        .gameType = 30,
        .strips = stripsOf(kStrips),
        .lines = slot::kLines25,
        .linePay = [](slot::Line line, const slot::PayLine&, int) { return readLine(line, false).total(); },
        .draws = {roses},
        .method = "a rose's value drawn for each stop, the multi-wilds' multipliers added up on the line",
        .leftOut = "the jackpot of five jackpots, the respin that holds multi-wilds and scatter free spins"};
}

}  // namespace books
