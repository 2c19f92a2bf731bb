// The titles with a window of their own making: two sets of reels, a grid of single cells, columns that
// change before the lines are read.
#include "titles/dudovuzirarur/rules.h"
#include "titles/duvoruvuzorez/rules.h"
#include "titles/ravudovudidiv/rules.h"
#include "titles/registry.h"
#include "titles/riruzavavu/rules.h"
#include "titles/zedidare/rules.h"
#include "titles/zerorodev/rules.h"
#include "titles/zodedozavovavad/rules.h"
#include "titles/zozirodiveve/rules.h"
#include "titles/zuveroruridido/rules.h"
#include "tools/books/titles.h"

namespace books {
namespace {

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

Book zedidareBook() {
    using namespace zedidare;
    // Ten coins in the pay rows win the jackpot and pay no line.
    return {.gameType = 74,
            .strips = stripsOf(kStrips),
            .lines = kLines,
            .linePay = [](slot::Line line, const slot::PayLine&, int) -> Money {
                const Tagged cells = untag(line);
                return isJackpot(cells.count, false) ? 0 : evaluateLine(slot::Line(cells.symbols)).pay;
            },
            .columnMark = tagWithCount(kFirstPayRow, kLastPayRow, [](int symbol) { return symbol == Coin; }),
            .method =
                "its own symbol or any seven or bar, the 2x wilds adding up; a window of ten coins, the "
                "jackpot, paying no line",
            .leftOut =
                "the coins' award (from five in the pay rows), the jackpot of ten coins and the free "
                "spins"};
}

Book ravudovudidivBook() {
    using namespace ravudovudidiv;
    // Nine cells, each a reel of one symbol; a line joins three of them.
    return {.gameType = 77,
            .betLines = static_cast<int>(kCellLines.size()),
            .exactPay =
                [] {
                    long double pay = 0;
                    for (const slot::CellLine& line : kCellLines) {
                        for (int symbol = Seven; symbol <= Cherry; ++symbol) {
                            long double chance = 1;
                            for (const int cell : line)
                                chance *= static_cast<long double>(
                                              std::ranges::count(kNormalStrips[cell], symbol)) /
                                          kStripLength;
                            pay += chance * kPays.pay(symbol, 3);
                        }
                    }
                    return pay;
                },
            .spinPay =
                [](std::mt19937_64& random) {
                    Cells cells{};
                    for (int cell = 0; cell < kCells; ++cell)
                        cells[cell] = kNormalStrips[cell][random() % kStripLength];
                    return lineBets(cells);
                },
            .method = "nine cells that are reels of their own, 40 sets of three",
            .leftOut =
                "the pigs anywhere and their jackpot tiers, the red pig's respin and the yellow pigs' "
                "bonus spins"};
}

Book duvoruvuzorezBook() {
    using namespace duvoruvuzorez;
    return {.gameType = 80,
            .strips = stripsOf(kBaseStrips),
            .lines = titles::find(80)->machine.lines,
            // A line of jackpot symbols that wins a tier pays the tier in place of its table pay: that is the
            // jackpot's, not the line's.
            .linePay = [](slot::Line line, const slot::PayLine&, int) -> Money {
                const slot::Run run = slot::evaluateLine(line, kLineRules, LinePrice{});
                return priceRun(run, line, false).mark.tier > 0 ? 0 : run.total();
            },
            .method =
                "with the colour wilds' multiples, a line that wins a jackpot tier paying nothing here; "
                "the placeholder of reel 3 left as it stands (22 spins in 100 make it a wild of a colour "
                "chosen from the window)",
            .leftOut = "the jackpot tiers, the colour wilds and the free spins"};
}

Book zozirodiveveBook() {
    using namespace zozirodiveve;
    return {.gameType = 81,
            .strips = stripsOf(kBaseStrips),
            .lines = kLines,
            .linePay = [](slot::Line line, const slot::PayLine&, int) { return evaluateLine(line).total(); },
            .method = "with the spider wilds' multipliers, before any spider changes the window",
            .leftOut = "the jackpot, the magic and wild spiders' changes and the free spins"};
}

Book zodedozavovavadBook() {
    using namespace zodedozavovavad;
    // Each reel carries the penguin in one spin of two. A penguin in view fills its reel; on two reels or
    // more every win is multiplied by their count. Every line crosses every reel, so it knows them all.
    std::vector<slot::Strips> strips;
    for (int flags = 0; flags < 1 << kReels; ++flags) {
        PenguinFlags penguins{};
        for (int reel = 0; reel < kReels; ++reel) penguins[reel] = (flags >> reel & 1) != 0;
        strips.emplace_back(slot::StripSet(spinStrips(false, penguins)));
    }
    return {.gameType = 82,
            .strips = std::move(strips),
            .lines = kLines,
            .linePay =
                [](slot::Line line, const slot::PayLine&, int) {
                    const int reels = static_cast<int>(std::ranges::count(line, ExpandedPenguin));
                    const Money pay = slot::evaluateLine(line, kLineRules, Pays{}).total();
                    return reels >= 2 ? pay * reels : pay;
                },
            .phases = 1 << kReels,
            .columnMark =
                [](const slot::Strips& table, int reel, int stop, int symbol) {
                    for (int row = 0; row < kRows; ++row) {
                        if (table.at(reel, stop + row) == Penguin) return int{ExpandedPenguin};
                    }
                    return symbol;
                },
            .method =
                "over the penguins' 32 placings: a penguin in view fills its reel, and two or more such "
                "reels multiply every line by their count",
            .leftOut = "the jackpot of five jackpots and the bonus of items"};
}

Book dudovuzirarurBook() {
    using namespace dudovuzirarur;
    // Half the paid spins play the second set.
    return {.gameType = 85,
            .strips = {slot::Strips(slot::StripSet(kNormalStrips1)),
                       slot::Strips(slot::StripSet(kNormalStrips2))},
            .lines = kLines,
            .linePay = [](slot::Line line, const slot::PayLine&, int) { return evaluateLine(line).total(); },
            .phases = 2,
            .method = "over both normal sets, with the wilds' multipliers",
            .leftOut =
                "the jackpot symbols anywhere and their tiers, the all-wins multipliers and the free spins"};
}

Book zuveroruriddoBook() {
    using namespace zuveroruridido;
    // A quarter of the paid spins play the second set.
    return {.gameType = 86,
            .strips = {slot::Strips(slot::StripSet(kNormal1)), slot::Strips(slot::StripSet(kNormal1)),
                       slot::Strips(slot::StripSet(kNormal1)), slot::Strips(slot::StripSet(kNormal2))},
            .lines = kLines,
            .linePay = [](slot::Line line, const slot::PayLine&,
                          int) { return evaluateLine(line, false).run.total(); },
            .phases = 4,
            .method = "over both normal sets, with the diamond's multiple",
            .leftOut = "the jackpot tiers' line prizes and pools, and the free spins"};
}

Book zerorodevBook() {
    using namespace zerorodev;
    return {.gameType = 88,
            .strips = stripsOf(kNormalStrips),
            .lines = std::span(kLines).first(kNormalLines),
            .linePay = [](slot::Line line, const slot::PayLine&, int) { return evaluateLine(line).pay; },
            .method = "the eight lines of the base game",
            .leftOut = "the egg money, the tiers of six to ten eggs and the free spins"};
}

}  // namespace

void addNinthBooks(std::vector<Book>& books) {
    for (Book (*make)() :
         {riruzavavuBook, zedidareBook, ravudovudidivBook, duvoruvuzorezBook, zozirodiveveBook,
          zodedozavovavadBook, dudovuzirarurBook, zuveroruriddoBook, zerorodevBook})
        books.push_back(make());
}

}  // namespace books
