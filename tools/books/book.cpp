/*
 * Computes what share of the total bet a base game pays back, once exactly and once by random
 * spins, so that the two figures can be held against each other. The exact way uses the book's own
 * formula if it has one, else walks all windows for a window pay or all symbol runs for a line
 * pay. Blanks, draws and phases enter the exact sums as whole-number weights, and the simulation
 * rolls for the same chances. Both ways finish with the same division by payDivisor and the total
 * bet, so a change to a rule on one side needs its match on the other.
 */
#include "tools/books/book.h"

#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <thread>

namespace books {
namespace {

using Wide = unsigned __int128;

// For a window pay over more than 20 million windows.
constexpr int kWindowThreads = 4;
using Weights = std::vector<std::pair<int, std::uint64_t>>;

// Each symbol of a reel at rest with its weight: its count on the strip, shared with the blank stops. A reel
// weighs 100 for each stop.
std::uint64_t weightOfDraw(const Book::Draw& draw) {
    // Must come out above 0: the sum serves as a divisor in weightsOf and as the range of a roll
    // in simulate, so a draw needs at least one value with a positive weight.
    std::uint64_t total = 0;
    for (const auto& [value, weight] : draw.values) total += weight;
    return total;
}

// What every stop's weight is multiplied by, so that the draws' weights stay whole.
std::uint64_t drawScale(const Book& book) {
    // The least common multiple of the draws' total weights: totals of 4 and 6 give 12, and a book
    // without draws gives 1.
    std::uint64_t scale = 1;
    for (const Book::Draw& draw : book.draws) scale = std::lcm(scale, weightOfDraw(draw));
    return scale;
}

// Each symbol of a reel at rest with its weight: its count on the strip, shared with the blank stops, and
// split among the values of a draw. A stop weighs 100 times the draws' scale. The cell of that row, as the
// column's mark has it read.
Weights weightsOf(const Book& book, const slot::Strips& strips, int reel, int row) {
    const std::uint64_t scale = drawScale(book);
    // Adds up whatever ends as the same value, so a drawn value or a mark that equals another
    // symbol shares its entry. Fewer entries mean fewer runs to walk.
    std::map<int, std::uint64_t> counts;
    for (int stop = 0; stop < strips.length(reel); ++stop) {
        const int symbol = strips.at(reel, stop + row);
        // With a blank chance of 20 and a scale of 12, a stop weighs 80 * 12 = 960. A value with
        // share 1 of a draw totalling 4 then gets 960 / 4 * 1 = 240, without a remainder.
        const std::uint64_t weight = (100 - book.blankChance) * scale;
        // The mark is applied to the value already drawn, in the same order as in simulate.
        const auto read = [&](int value) {
            return book.columnMark ? book.columnMark(strips, reel, stop, value) : value;
        };
        const auto draw = std::ranges::find(book.draws, symbol, &Book::Draw::symbol);
        if (draw == book.draws.end()) {
            counts[read(symbol)] += weight;
            continue;
        }
        for (const auto& [value, share] : draw->values)
            counts[read(value)] += weight / weightOfDraw(*draw) * share;
    }
    if (book.blankChance > 0)
        counts[kBlank] += static_cast<std::uint64_t>(strips.length(reel)) * book.blankChance * scale;
    // The weights add up to length * 100 * scale, the factor that byLineSymbols puts into its
    // outcomes. For 10 stops with the numbers above, 9600 for the symbols and 2400 for the blank
    // make 12000.
    return {counts.begin(), counts.end()};
}

// An earlier phase whose strips are the same, where the pay does not depend on the phase otherwise; -1 if
// there is none.
int samePhase(const Book& book, int phase) {
    // Phases that share the one set of strips can differ only through the pay, so none of them is
    // taken for a repeat.
    if (book.phaseInPay || book.strips.size() == 1) return -1;
    const slot::Strips& strips = book.stripsOf(phase);
    for (int earlier = 0; earlier < phase; ++earlier) {
        const slot::Strips& other = book.stripsOf(earlier);
        // The number of reels is compared first, so that the loop does not index a reel the other
        // set lacks.
        bool same = other.reels() == strips.reels();
        for (int reel = 0; same && reel < strips.reels(); ++reel)
            same = std::ranges::equal(other[reel], strips[reel]);
        if (same) return earlier;
    }
    return -1;
}

// Both callers cast the pay to an unsigned type before multiplying. A pay of -1 would turn into an
// enormous win there, so it is stopped here.
Money checked(Money pay) {
    if (pay < 0) throw std::logic_error("a negative pay");
    return pay;
}

// Every run of symbols that one line can read, weighted by how often the reels show it: every line crosses
// each reel once, and each cell of a reel shows the strip's symbols as often as the strip holds them.
Exact byLineSymbols(const Book& book) {
    const int lines = static_cast<int>(book.lines.size());
    // The others read the same runs as often.
    const int linesRead = book.rowsMatter || book.columnMark ? lines : 1;
    long double perLine = 0;
    std::uint64_t runs = 0;
    // Indexed by phase, so a repeated phase must add its entry too, or later lookups would hit the
    // wrong one.
    std::vector<long double> paidInPhase;
    for (int phase = 0; phase < book.phases; ++phase) {
        const slot::Strips& strips = book.stripsOf(phase);
        if (const int same = samePhase(book, phase); same >= 0) {
            paidInPhase.push_back(paidInPhase[same]);
            perLine += paidInPhase.back() * book.weightOf(phase);
            continue;
        }
        long double inPhase = 0;
        // The line array below holds kLineLength symbols, so reels beyond that are not read.
        const int reels = std::min(strips.reels(), slot::kLineLength);
        std::vector<std::vector<Weights>> weights(reels);  // by reel and row
        Wide outcomes = 1;
        for (int reel = 0; reel < reels; ++reel) {
            // Without a mark, row 0 stands for all rows, as any row of a reel meets each stop's
            // symbol once over a full turn. A mark depends on the stop, and so needs weights for
            // each row.
            for (int row = 0; row < (book.columnMark ? book.rowsShown() : 1); ++row)
                weights[reel].push_back(weightsOf(book, strips, reel, row));
            outcomes *= static_cast<std::uint64_t>(strips.length(reel)) * 100 * drawScale(book);
        }
        std::array<int, slot::kLineLength> line{};
        for (int index = 0; index < linesRead; ++index) {
            const slot::PayLine& rows = book.lines[index];
            Wide paid = 0;
            // Goes through the reels recursively, handing itself on as an argument because a
            // lambda cannot name itself. The weight is the product of the chosen symbols' weights,
            // so each different run is paid once and counted by its frequency: five reels of 10
            // symbols take 100,000 calls, however long the strips are.
            const auto walk = [&](const auto& self, int reel, Wide weight) -> void {
                if (reel == reels) {
                    paid += weight * static_cast<std::uint64_t>(
                                         checked(book.linePay(slot::Line(line.data(), reels), rows, phase)));
                    ++runs;
                    return;
                }
                for (const auto& [symbol, count] : weights[reel][book.columnMark ? rows[reel] : 0]) {
                    line[reel] = symbol;
                    self(self, reel + 1, weight * count);
                }
            };
            walk(walk, 0, 1);
            // Whole numbers up to this point; the first rounding comes with this division.
            inPhase += static_cast<long double>(paid) / static_cast<long double>(outcomes);
        }
        paidInPhase.push_back(inPhase);
        perLine += inPhase * book.weightOf(phase);
    }
    // Leaves the mean pay of one line in line bets, averaged over phases and the lines read.
    // Multiplying by all lines covers those that were skipped: 0.48 a line with 40 lines on 20
    // line bets returns 0.96.
    perLine /= static_cast<long double>(book.totalWeight()) * book.payDivisor * linesRead;
    return {.ratio = static_cast<double>(perLine * lines / book.totalBetLines()), .outcomes = runs};
}

// Every combination of stops, and of blank reels where the reels have them.
Exact byWindows(const Book& book) {
    long double perSpin = 0;
    std::uint64_t windows = 0;
    for (int phase = 0; phase < book.phases; ++phase) {
        const slot::Strips& strips = book.stripsOf(phase);
        const int reels = strips.reels();
        // The first reel's stops are shared out among a few threads; the sums are whole, so their order
        // changes nothing.
        struct Part {
            // Each thread adds to its own Part, so no lock is needed. The book's windowPay is
            // called from several threads at once, however, and must not change shared state.
            Wide paid = 0;
            Wide outcomes = 0;
            std::uint64_t windows = 0;
        };
        const int first = strips.length(0) + (book.blankChance > 0 ? 1 : 0);  // the last: a blank
        // Only decides whether threads are worth starting. Blanks are not counted in it, so the
        // windows really walked can be more.
        std::uint64_t all = 1;
        for (int reel = 0; reel < reels; ++reel) all *= strips.length(reel);
        const int threads = all > 20'000'000 ? kWindowThreads : 1;
        std::vector<Part> parts(threads);
        const auto work = [&](int thread) {
            Part& part = parts[thread];
            // One window per thread, reused throughout: walk sets a reel before going on to the
            // next, so no cell is left over from an earlier combination when the pay is taken.
            slot::Window window(reels, book.rowsShown());
            const auto set = [&](int reel, int stop) {
                // The index one past the last stop stands for the blank reel.
                if (stop == strips.length(reel)) return window[reel].fill(kBlank);
                for (int row = 0; row < book.rowsShown(); ++row)
                    window[reel][row] = strips.at(reel, stop + row);
            };
            // A blank has to outweigh a single stop to keep its chance. With 20 stops and a blank
            // chance of 10, the stops weigh 90 each, 1800 together, and the blank 200, which is 10
            // in 100 of 2000.
            const auto weightOf = [&](int reel, int stop) -> Wide {
                return stop == strips.length(reel)
                           ? static_cast<std::uint64_t>(book.blankChance) * strips.length(reel)
                           : 100 - book.blankChance;
            };
            const auto walk = [&](const auto& self, int reel, Wide weight) -> void {
                if (reel == reels) {
                    part.paid += weight * static_cast<std::uint64_t>(checked(book.windowPay(window, phase)));
                    part.outcomes += weight;
                    ++part.windows;
                    return;
                }
                for (int stop = 0; stop < strips.length(reel) + (book.blankChance > 0 ? 1 : 0); ++stop) {
                    set(reel, stop);
                    self(self, reel + 1, weight * weightOf(reel, stop));
                }
            };
            // The threads take the stops in turn: of four, thread 1 takes 1, 5, 9 and so on. No
            // stop is taken twice or left out.
            for (int stop = thread; stop < first; stop += threads) {
                set(0, stop);
                walk(walk, 1, weightOf(0, stop));
            }
        };
        {
            // The jthreads join where this block ends, so the parts are complete before they are
            // added up. The calling thread does share 0 itself, and with one thread no worker
            // starts.
            std::vector<std::jthread> workers;
            for (int thread = 1; thread < threads; ++thread) workers.emplace_back(work, thread);
            work(0);
        }
        Part total;
        for (const Part& part : parts) {
            total.paid += part.paid;
            total.outcomes += part.outcomes;
            total.windows += part.windows;
        }
        windows += total.windows;
        // Each phase is reduced to its own mean before its weight applies, so phases with longer
        // strips, and so more windows, do not count for more.
        perSpin += static_cast<long double>(total.paid) / static_cast<long double>(total.outcomes) *
                   book.weightOf(phase);
    }
    perSpin /= static_cast<long double>(book.totalWeight()) * book.payDivisor;
    return {
        .ratio = static_cast<double>(perSpin / book.totalBetLines()), .outcomes = windows, .byWindows = true};
}

}  // namespace

// A formula of the book's own goes before everything else and reports no outcomes. The checks
// after it refuse mixtures that the two walks would get wrong.
Exact exactReturn(const Book& book) {
    if (book.exactPay)
        return {.ratio = static_cast<double>(book.exactPay() / book.payDivisor / book.totalBetLines())};
    // byWindows takes symbols straight from the strips, so draws or marks would silently be left
    // out of the figure.
    if (book.windowPay && (!book.draws.empty() || book.columnMark))
        throw std::logic_error("draws and marks are for line pays");
    // weightsOf adds the blank without asking the mark, while simulate passes each cell through
    // it, so the two would disagree.
    if (book.columnMark && book.blankChance > 0) throw std::logic_error("a marked column is never blank");
    return book.windowPay ? byWindows(book) : byLineSymbols(book);
}

// The same seed and book give the same spins again. The spins must be above 0, as the totals are
// divided by them.
Simulated simulate(const Book& book, int spins, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    const auto below = [&](int limit) {
        return static_cast<int>(random() % static_cast<std::uint64_t>(limit));
    };
    double sum = 0;
    double squares = 0;
    int hits = 0;
    for (int spin = 0; spin < spins; ++spin) {
        // Such a title rolls its whole spin itself, so strips, phases and lines are not touched.
        if (book.spinPay) {
            const Money pay = book.spinPay(random);
            const double ratio = static_cast<double>(pay) / book.payDivisor / book.totalBetLines();
            sum += ratio;
            squares += ratio * ratio;
            hits += pay > 0;
            continue;
        }
        int phase = 0;
        // Takes the phases' weights off the roll until it falls below 0. With weights 5, 3 and 2,
        // a roll of 6 leaves 1 after phase 0 and goes negative at phase 1, which is the one
        // chosen.
        for (int roll = static_cast<int>(random() % static_cast<std::uint64_t>(book.totalWeight()));
             (roll -= book.weightOf(phase)) >= 0;)
            ++phase;
        const slot::Strips& strips = book.stripsOf(phase);
        slot::Window window(strips.reels(), book.rowsShown());
        for (int reel = 0; reel < strips.reels(); ++reel) {
            const int stop = below(strips.length(reel));
            // Rolled once for the reel, so a blank fills its whole column. Books without blanks
            // use up no random number here; rolling anyway would change their results for a given
            // seed.
            const bool blank = book.blankChance > 0 && below(100) < book.blankChance;
            for (int row = 0; row < book.rowsShown(); ++row) {
                int& cell = window[reel][row];
                cell = blank ? kBlank : strips.at(reel, stop + row);
                const auto draw = std::ranges::find(book.draws, cell, &Book::Draw::symbol);
                if (draw != book.draws.end()) {
                    // Each cell rolls for itself. With weights 3 and 1, rolls 0 to 2 give the
                    // first value and 3 gives the second.
                    int roll = below(static_cast<int>(weightOfDraw(*draw)));
                    for (const auto& [value, weight] : draw->values) {
                        if ((roll -= weight) < 0) {
                            cell = value;
                            break;
                        }
                    }
                }
                if (book.columnMark) cell = book.columnMark(strips, reel, stop, cell);
            }
        }
        // The order of the choice matters: simulatedPay replaces windowPay here even when the book
        // has both, while exactReturn goes on using windowPay.
        Money pay = 0;
        if (book.simulatedPay) {
            pay = book.simulatedPay(window, random);
        } else if (book.windowPay) {
            pay = book.windowPay(window, phase);
        } else {
            for (const slot::PayLine& rows : book.lines)
                pay += book.linePay(slot::LineSymbols(window, rows), rows, phase);
        }
        const double ratio = static_cast<double>(pay) / book.payDivisor / book.totalBetLines();
        sum += ratio;
        squares += ratio * ratio;
        hits += pay > 0;
    }
    const double mean = sum / spins;
    // Rounding can push the difference just below 0 when the spins pay almost alike, and the
    // square root would then be no number.
    const double variance = std::max(0.0, squares / spins - mean * mean);
    const double hitRate = static_cast<double>(hits) / spins;
    // The errors are standard errors, which halve with four times the spins. A hit rate of 0.25
    // over 10,000 spins has an error of about 0.0043.
    return {.spins = spins,
            .ratio = mean,
            .ratioError = std::sqrt(variance / spins),
            .hitRate = hitRate,
            .hitError = std::sqrt(hitRate * (1 - hitRate) / spins)};
}

}  // namespace books
