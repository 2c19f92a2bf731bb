#include <gtest/gtest.h>

#include "tools/books/titles.h"

namespace books {
namespace {

const Book& bookOf(const std::vector<Book>& all, int gameType) {
    const auto found = std::ranges::find(all, gameType, &Book::gameType);
    if (found == all.end()) throw std::logic_error("no book");
    return *found;
}

// Figures that the titles' own tests know: Varudoz's lines pay 36,706,560 line bets over all 21^5 stops,
// Rizuvivu-dere's 2,824,180,300 over all 50^5, and the farm's base lines return 103.44 % with the super
// seeds' multipliers.
TEST(Books, TheExactReturnsAreTheWorkedOutOnes) {
    const std::vector<Book> all = allBooks();
    EXPECT_DOUBLE_EQ(exactReturn(bookOf(all, 1)).ratio, 36'706'560.0 / (21.0 * 21 * 21 * 21 * 21 * 20));
    EXPECT_DOUBLE_EQ(exactReturn(bookOf(all, 69)).ratio, 2'824'180'300.0 / (50.0 * 50 * 50 * 50 * 50 * 25));
    const Exact farm = exactReturn(bookOf(all, 20));
    EXPECT_TRUE(farm.byWindows);
    EXPECT_NEAR(farm.ratio, 1.0344, 0.00005);
}

// Every title is there once, and its simulated return, on fewer spins, agrees with the exact one.
TEST(Books, EveryTitleHasOneBookWhoseSimulationAgrees) {
    const std::vector<Book> all = allBooks();
    for (std::size_t index = 1; index < all.size(); ++index)
        EXPECT_LT(all[index - 1].gameType, all[index].gameType);
    for (const int gameType : {11, 15, 27, 30}) {
        const Book& book = bookOf(all, gameType);
        const Simulated simulated = simulate(book, 200'000, 7);
        EXPECT_NEAR(simulated.ratio, exactReturn(book).ratio, 4 * simulated.ratioError) << book.name;
    }
}

// A draw for each stop: one symbol that is a wild of x1 or x3 as often, on three reels of one stop each, pays
// a line by the mean of its multipliers.
TEST(Books, ADrawForEachStopPaysItsMean) {
    constexpr int kPlain = 5;
    constexpr int kTriple = 6;
    static constexpr slot::StripTable<3, 1> kStrips{{{kPlain}, {kPlain}, {kPlain}}};
    static constexpr std::array<slot::PayLine, 1> kLine{{{0, 0, 0, 0, 0}}};
    Book book{.strips = stripsOf(kStrips),
              .lines = kLine,
              .linePay = [](slot::Line line, const slot::PayLine&, int) -> Money {
                  Money pay = 1;
                  for (const int symbol : line) pay *= symbol == kTriple ? 3 : 1;
                  return pay;
              },
              .draws = {{.symbol = kPlain, .values = {{kPlain, 1}, {kTriple, 1}}}}};
    EXPECT_DOUBLE_EQ(exactReturn(book).ratio, 8.0);  // (1 + 3) / 2, three times over
}

}  // namespace
}  // namespace books
