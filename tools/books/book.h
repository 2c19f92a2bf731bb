// The books of a slot title's base game: what its line pays return, worked out exactly from the strips and
// measured over simulated spins of the same rules.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/money.h"
#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace books {

// What a column of a reel that stopped on a blank reads.
inline constexpr int kBlank = 0;

// A cell that carries a count of its column: symbol + count * kTagStep.
inline constexpr int kTagStep = 1 << 16;

// How a title's base game pays its lines, by its own rules. Pays are in line bets (or `payDivisor` parts of
// one); the total bet is `betLines` line bets.
struct Book {
    int gameType = 0;
    std::string name;  // these two from the title's descriptor
    std::string folder;
    // In play order: a reel at stop p shows position p + k in row k. One set, or one for each phase.
    std::vector<slot::Strips> strips;
    int rows = 0;  // 0: as many as the lines cross
    slot::PayLines lines;
    int betLines = 0;     // 0: the lines' count
    int blankChance = 0;  // in 100: a reel stops on a blank, which fills its column with kBlank
    // Either the pay of one line's cells ...
    std::function<Money(slot::Line, const slot::PayLine& rows, int phase)> linePay;
    bool rowsMatter = false;  // the pay depends on the rows that the line crosses
    // ... or of the whole window, where a line's pay depends on more than its own cells.
    std::function<Money(const slot::Window&, int phase)> windowPay;
    // Draws that do not depend on the reels, each as likely, such as a multiplier wheel or the state that a
    // cycle of multipliers has reached: the return is their mean, and a simulated spin draws one.
    int phases = 1;
    bool phaseInPay = false;        // the pay reads the phase itself, not only through the strips
    std::vector<int> phaseWeights;  // how often each phase comes, where they are not all as likely
    // Symbols that each stop draws a value for by itself, such as a wild's multiplier: the values with
    // their weights.
    struct Draw {
        int symbol = 0;
        std::vector<std::pair<int, int>> values;  // value, weight
    };
    std::vector<Draw> draws;
    int payDivisor = 1;
    // Where what a line pays depends on the whole column of a reel (a reel filled with wilds, the scatters in
    // it): what the line's cell of a reel resting at that stop reads, given its symbol, such as a symbol of
    // its own for the column or the symbol with the column's count in kTagStep's. A line crosses every reel,
    // so its pay knows every reel's column.
    std::function<int(const slot::Strips&, int reel, int stop, int symbol)> columnMark;
    // For a title that the above cannot describe: its mean pay per spin worked out by its own, and one spin
    // of its own, both in line bets (or `payDivisor` parts of one).
    std::function<long double()> exactPay;
    std::function<Money(std::mt19937_64&)> spinPay;
    // Where the exact figure takes the mean of draws that a window pay cannot name (a multiplier for each
    // of its cells), a simulated spin makes them here instead.
    std::function<Money(const slot::Window&, std::mt19937_64&)> simulatedPay;
    std::string method;   // how the pay is worked out, where it is more than the pay table on the line
    std::string leftOut;  // what else the base game pays
    std::string cause;    // why the figures stand apart from the others', where they do

    int rowsShown() const {
        int most = 0;
        for (const slot::PayLine& line : lines) most = std::max(most, *std::ranges::max_element(line) + 1);
        return rows > 0 ? rows : most;
    }
    int weightOf(int phase) const { return phaseWeights.empty() ? 1 : phaseWeights.at(phase); }
    int totalWeight() const {
        int total = 0;
        for (int phase = 0; phase < phases; ++phase) total += weightOf(phase);
        return total;
    }
    int totalBetLines() const { return betLines > 0 ? betLines : static_cast<int>(lines.size()); }
    const slot::Strips& stripsOf(int phase) const { return strips[strips.size() == 1 ? 0 : phase]; }
};

struct Exact {
    double ratio = 0;            // of the total bet
    std::uint64_t outcomes = 0;  // what was summed over: runs of symbols, or whole windows
    bool byWindows = false;
};

// By the reels' symbol counts for a line pay, by every combination of stops for a window pay.
Exact exactReturn(const Book& book);

struct Simulated {
    int spins = 0;
    double ratio = 0;  // of the total bet
    double ratioError = 0;
    double hitRate = 0;  // spins with a line pay
    double hitError = 0;
};

// Unsteered spins: every reel stops anywhere with the same chance.
Simulated simulate(const Book& book, int spins, std::uint64_t seed);

}  // namespace books
