#include "tools/books/book.h"

#include <cmath>
#include <map>
#include <random>
#include <stdexcept>

namespace books {
namespace {

using Wide = unsigned __int128;
using Weights = std::vector<std::pair<int, std::uint64_t>>;

// Each symbol of a reel at rest with its weight: its count on the strip, shared with the blank stops. A reel
// weighs 100 for each stop.
Weights weightsOf(const Book& book, const slot::Strips& strips, int reel) {
    std::map<int, std::uint64_t> counts;
    for (const int symbol : strips[reel]) counts[symbol] += 100 - book.blankChance;
    if (book.blankChance > 0)
        counts[kBlank] += static_cast<std::uint64_t>(strips.length(reel)) * book.blankChance;
    return {counts.begin(), counts.end()};
}

Money checked(Money pay) {
    if (pay < 0) throw std::logic_error("a negative pay");
    return pay;
}

// Every run of symbols that one line can read, weighted by how often the reels show it: every line crosses
// each reel once, and each cell of a reel shows the strip's symbols as often as the strip holds them.
Exact byLineSymbols(const Book& book) {
    const int lines = static_cast<int>(book.lines.size());
    const int linesRead = book.rowsMatter ? lines : 1;  // the others read the same runs as often
    long double perLine = 0;
    std::uint64_t runs = 0;
    for (int phase = 0; phase < book.phases; ++phase) {
        const slot::Strips& strips = book.stripsOf(phase);
        const int reels = std::min(strips.reels(), slot::kLineLength);
        std::vector<Weights> weights;
        Wide outcomes = 1;
        for (int reel = 0; reel < reels; ++reel) {
            weights.push_back(weightsOf(book, strips, reel));
            outcomes *= static_cast<std::uint64_t>(strips.length(reel)) * 100;
        }
        std::array<int, slot::kLineLength> line{};
        for (int index = 0; index < linesRead; ++index) {
            const slot::PayLine& rows = book.lines[index];
            Wide paid = 0;
            const auto walk = [&](const auto& self, int reel, Wide weight) -> void {
                if (reel == reels) {
                    paid += weight * static_cast<std::uint64_t>(
                                         checked(book.linePay(slot::Line(line.data(), reels), rows, phase)));
                    ++runs;
                    return;
                }
                for (const auto& [symbol, count] : weights[reel]) {
                    line[reel] = symbol;
                    self(self, reel + 1, weight * count);
                }
            };
            walk(walk, 0, 1);
            perLine += static_cast<long double>(paid) / static_cast<long double>(outcomes);
        }
    }
    perLine /= static_cast<long double>(book.phases) * book.payDivisor * linesRead;
    return {.ratio = static_cast<double>(perLine * lines / book.totalBetLines()), .outcomes = runs};
}

// Every combination of stops, and of blank reels where the reels have them.
Exact byWindows(const Book& book) {
    long double perSpin = 0;
    std::uint64_t windows = 0;
    for (int phase = 0; phase < book.phases; ++phase) {
        const slot::Strips& strips = book.stripsOf(phase);
        const int reels = strips.reels();
        slot::Window window(reels, book.rows);
        Wide paid = 0;
        Wide outcomes = 0;
        const auto walk = [&](const auto& self, int reel, Wide weight) -> void {
            if (reel == reels) {
                paid += weight * static_cast<std::uint64_t>(checked(book.windowPay(window, phase)));
                outcomes += weight;
                ++windows;
                return;
            }
            for (int stop = 0; stop < strips.length(reel); ++stop) {
                for (int row = 0; row < book.rows; ++row) window[reel][row] = strips.at(reel, stop + row);
                self(self, reel + 1, weight * (100 - book.blankChance));
            }
            if (book.blankChance > 0) {
                window[reel].fill(kBlank);
                self(self, reel + 1, weight * static_cast<std::uint64_t>(book.blankChance) * strips.length(reel));
            }
        };
        walk(walk, 0, 1);
        perSpin += static_cast<long double>(paid) / static_cast<long double>(outcomes);
    }
    perSpin /= static_cast<long double>(book.phases) * book.payDivisor;
    return {.ratio = static_cast<double>(perSpin / book.totalBetLines()), .outcomes = windows, .byWindows = true};
}

}  // namespace

Exact exactReturn(const Book& book) { return book.windowPay ? byWindows(book) : byLineSymbols(book); }

Simulated simulate(const Book& book, int spins, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<std::uint64_t>(limit)); };
    double sum = 0;
    double squares = 0;
    int hits = 0;
    for (int spin = 0; spin < spins; ++spin) {
        const int phase = below(book.phases);
        const slot::Strips& strips = book.stripsOf(phase);
        slot::Window window(strips.reels(), book.rows);
        for (int reel = 0; reel < strips.reels(); ++reel) {
            const int stop = below(strips.length(reel));
            const bool blank = book.blankChance > 0 && below(100) < book.blankChance;
            for (int row = 0; row < book.rows; ++row)
                window[reel][row] = blank ? kBlank : strips.at(reel, stop + row);
        }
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
    const double variance = std::max(0.0, squares / spins - mean * mean);
    const double hitRate = static_cast<double>(hits) / spins;
    return {.spins = spins,
            .ratio = mean,
            .ratioError = std::sqrt(variance / spins),
            .hitRate = hitRate,
            .hitError = std::sqrt(hitRate * (1 - hitRate) / spins)};
}

}  // namespace books
