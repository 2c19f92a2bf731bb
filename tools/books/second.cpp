// Game types 27 to 32.
#include "titles/halloween/rules.h"
#include "titles/oz/rules.h"
#include "titles/vodav/rules.h"
#include "titles/vozize/rules.h"
#include "titles/vuzuzur/rules.h"
#include "tools/books/titles.h"

namespace books {
namespace {

// The pay comes from the title's own evaluateLine and payOf, so a change to its rules carries over
// here; only the jackpot is cut out by hand, in the lambda.
Book ozBook() {
    using namespace oz;
    // Every red shoe draws its multiplier each spin, x2 three times in six.
    Book::Draw shoes{.symbol = RedShoe};
    // Repeated multipliers stay separate entries of weight 1, so the odds come from how often one
    // stands in the list: x2 on three of six entries gives 3/6. What is stored is kShoe plus the
    // multiplier, so x2 becomes kShoe + 2, not a bare 2.
    for (const int multiplier : kMultiplyValues) shoes.values.push_back({kShoe + multiplier, 1});
    return {.gameType = 27,
            .strips = stripsOf(kBaseStrips),
            .lines = kPayLines,
            .linePay = [](slot::Line cells, const slot::PayLine&, int) -> Money {
                // evaluateLine takes the title's own LineValues, so the cells are copied over
                // first. The copy checks no bounds: LineValues must have room for the whole line.
                LineValues line{};
                std::ranges::copy(cells, line.begin());
                const LineRun run = evaluateLine(line);
                // Five plain-wild Dorothys count as nothing because they are the jackpot named in
                // leftOut; five Dorothys that fail the plain-wild test still take their line pay.
                if (!run.pays() || (run.symbol == Dorothy && run.count == kReels && isFivePlainWilds(line)))
                    return 0;
                // A bonus of 0 would wipe out the pay, hence the floor of 1: a pay of 50 stays 50
                // at bonus 0 and becomes 150 at bonus 3.
                return payOf(run.symbol, run.count) * std::max(run.bonus, 1);
            },
            .draws = {shoes},
            .method =
                "from the left only (free spins also read from the right); a red shoe's multiplier "
                "drawn for each stop",
            .leftOut = "the jackpot of five Dorothys, scatter free spins and the respin of four Oz symbols"};
}

// Setting a cause gives the title an entry among those that stand apart in the report, which skips
// books whose cause is empty.
Book vuzuzurBook() {
    using namespace vuzuzur;
    return {.gameType = 28,
            .strips = stripsOf(kBaseStrips),
            .lines = slot::kLines25,
            .linePay = [](slot::Line line, const slot::PayLine&, int) { return readLine(line, false).pay; },
            .method =
                "on the strips with the Medusa (a spin steered to the bonus's scatters spins reel 5 "
                "without it)",
            .leftOut =
                "the jackpot of five wilds, the Medusa's respin of stones, the lightning super wild (one "
                "spin in 20) and the bonus spins",
            .cause =
                "its lines return 33 %; what takes autoplay at ratio 100 to 106 % is the Medusa's respin, in "
                "which the stones count as wilds with pays of their own (about one paid spin in six), the "
                "lightning super wild and the bonus spins"};
}

Book vodavBook() {
    using namespace vodav;
    // Every rose of the strips draws its value for the spin by itself.
    Book::Draw roses{.symbol = Rose};
    // Tallies kRoseValues into one weight per value, where ozBook pushes repeats one by one: a
    // value standing twice in the list gets weight 2, an absent one 0. Rose values must lie
    // between WildX1 and WildX8, or they drop out of the draw.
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

Book vozizeBook() {
    using namespace vozize;
    // The book must take kBase, not kStoredBase: the order of symbols along a strip decides which
    // of them share a window.
    static constexpr Table kBase = inPlayOrder(kStoredBase);
    return {
        .gameType = 31,
        .strips = stripsOf(kBase),
        .lines = slot::kLines25,
        .linePay = byRules(kLineRules, LinePays{}, Multipliers::Ignored),
        .method = "on the stored strips read from the top down",
        .leftOut = "the jackpot of five wilds, the undercover respin of four agents and the scatter bonus",
        .cause =
            "its lines return only 21 %; what takes autoplay at ratio 100 to 105 % is the undercover respin "
            "of four agents (about one paid spin in 18), in which every agent and character on the reels "
            "reveals one identity, and the scatter bonus (one in 55)"};
}

// The two strip sets, asked for as spin 1 and spin 2, stand for the odd and the even spins, so the
// list and the phase count must change together.
Book halloweenBook() {
    using namespace halloween;
    // Base spins are counted, and every other one has candy in place of the trick-or-treat symbol.
    return {
        .gameType = 32,
        .strips = {spinStrips(false, false, 1), spinStrips(false, false, 2)},
        .lines = kLines,
        .linePay = byRules(kLineRules, Pays{}, Multipliers::Paid),
        .phases = 2,
        .method = "over odd spins and even ones, whose trick-or-treat symbols are candy",
        .leftOut = "the jackpot of five jackpot symbols, the trick-or-treat respin and scatter free spins",
        .cause =
            "at ratio 150 it returns only 118 %, far below the others: it starts free spins with three "
            "scatters, but the steering's free-spin test looks for four, so raising the ratio adds hits (73 "
            "% of spins) to lines that return 21 % and no free spins"};
}

}  // namespace

void addSecondBooks(std::vector<Book>& books) {
    // A new title's builder must be named in this list, or nothing calls it. The books are
    // appended in list order, after those already in the vector.
    for (Book (*make)() : {ozBook, vuzuzurBook, vodavBook, vozizeBook, halloweenBook})
        books.push_back(make());
}

}  // namespace books
