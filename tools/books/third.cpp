// Game types 34 to 43.
#include "titles/cocktail/rules.h"
#include "titles/daziv/rules.h"
#include "titles/pinocchio/rules.h"
#include "titles/pirate/rules.h"
#include "titles/rirazevaduzed/rules.h"
#include "titles/zarizidiziro/rules.h"
#include "titles/zorudezudadi2/rules.h"
#include "tools/books/titles.h"

namespace books {
namespace {

// `count` phases of `all`, of which the first `some` are `first` instead.
template <class Table>
std::vector<slot::Strips> mixed(int count, int some, const Table& first, const Table& all) {
    std::vector<slot::Strips> strips;
    for (int phase = 0; phase < count; ++phase)
        strips.emplace_back(slot::StripSet(phase < some ? first : all));
    return strips;
}

Book pirateBook() {
    using namespace pirate;
    // Every other paid spin puts a treasure map, which ends a line, in place of a hook on one reel.
    std::vector<slot::Strips> strips{slot::Strips(slot::StripSet(kBaseStrips))};
    std::vector<int> weights{kReels * (kNormalChances.treasureChance - 1)};
    for (int reel = 0; reel < kReels; ++reel) {
        strips.emplace_back(slot::StripSet(stripsFor({.treasureReel = reel})));
        weights.push_back(1);
    }
    return {.gameType = 34,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay = [](slot::Line line, const slot::PayLine&, int) { return readLine(line, false).pay; },
            .phases = kReels + 1,
            .phaseWeights = weights,
            .method = "with the treasure map that one paid spin in two puts on a reel",
            .leftOut =
                "the jackpot of five wilds, the fixed wilds and the line wild, the cannon, the treasure "
                "and scatter free spins"};
}

Book pinocchioBook() {
    using namespace pinocchio;
    // Paid spins take the three base sets ten at a time; each row draws its fairy multiplier every spin,
    // and a line crosses the fairies' reel once.
    constexpr int kDraws = kFairyMultipliers.size();
    std::vector<slot::Strips> strips;
    for (const Table* set : {&kBase1, &kBase2, &kBase3}) {
        for (int draw = 0; draw < kDraws; ++draw) strips.emplace_back(slot::StripSet(inPlayOrder(*set)));
    }
    return {.gameType = 35,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay =
                [](slot::Line line, const slot::PayLine& rows, int phase) {
                    RowMultipliers multipliers;
                    multipliers.fill(kFairyMultipliers[phase % kDraws]);
                    const LineRead read = readLine(line, rows, multipliers, false);
                    return read.pay + read.extra();
                },
            .rowsMatter = true,
            .phases = 3 * kDraws,
            .phaseInPay = true,
            .method =
                "over the three base sets, with the fairies' multipliers (a simulated spin gives every "
                "row the same one)",
            .leftOut = "the jackpot of five Geppettos, the animal reels turned wild and scatter free spins"};
}

Book zarizidiziroBook() {
    using namespace zarizidiziro;
    // Three paid spins in ten have jacks in place of the mini slot.
    static constexpr Strips kWithout = [] {
        Strips strips = kStrips;
        for (auto& strip : strips) std::ranges::replace(strip, MiniSlot, Jack);
        return strips;
    }();
    return {.gameType = 37,
            .strips = mixed(10, 3, kWithout, kStrips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, slot::JackpotPays{kPays}, Multipliers::Paid),
            .phases = 10,
            .method = "with the mini slot on the strips seven spins in ten",
            .leftOut =
                "the jackpot of five jackpots, the mini slot's multiplier or prize, the scatter wheels "
                "and free spins"};
}

Book rirazevaduzedBook() {
    using namespace rirazevaduzed;
    // Three paid spins in ten have jacks in place of the dolphins. Only hits are paid.
    return {.gameType = 38,
            .strips = mixed(10, 3, kStripsWithoutDolphins, kStrips),
            .lines = slot::kLines25,
            .linePay = [](slot::Line line, const slot::PayLine&, int) -> Money {
                const slot::Run run = slot::evaluateLine(line, kLineRules, Price{});
                return isHit(run) ? run.pay : 0;
            },
            .phases = 10,
            .method = "with the dolphins on the strips seven spins in ten",
            .leftOut = "the jackpot of five jackpots, the golden dolphins and scatter free spins"};
}

Book zorudezudadi2Book() {
    using namespace zorudezudadi2;
    // A super symbol stands at one position of reel 1, 3 or 5 in 35 spins of 100, the kinds taking turns.
    std::vector<slot::Strips> strips;
    for (const Symbol kind : {SuperSeven, SuperBar}) {
        for (const int reel : SuperOffer::kReels) {
            for (int draw = 0; draw < 20; ++draw) {
                StripTable table = kStrips;
                if (SuperOffer{kind, draw * 5, reel}.isPlaced(false))
                    table[reel][SuperOffer::kPosition] = kind;
                strips.emplace_back(slot::StripSet(table));
            }
        }
    }
    const int phases = static_cast<int>(strips.size());
    return {.gameType = 39,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            // A window of bars only pays 2,000 line bets in place of its lines: 80 for each of the 25.
            .linePay = [](slot::Line line, const slot::PayLine&, int) -> Money {
                const Tagged cells = untag(line);
                if (cells.count == 5 * 3) return kAllBarPay / std::ssize(slot::kLines25);
                return bestRun(slot::Line(cells.symbols)).pay;
            },
            .phases = phases,
            .columnMark = tagWithCount(0, 2, [](int symbol) { return kBars.contains(symbol); }),
            .method =
                "the better of the plain and the mixed sevens' or bars' run, over where the super "
                "symbol is placed; a window of bars only paying its 2,000 line bets",
            .leftOut = "the jackpot of five jackpots, the super spin and scatter free spins"};
}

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

Book cocktailBook() {
    using namespace cocktail;
    // Shakers, which are wilds, are planted on reels 2 and 4 in 49 spins of 100.
    std::vector<slot::Strips> strips;
    for (int draw = 0; draw < 100; ++draw) {
        slot::Strips& set = strips.emplace_back(slot::StripSet(kStrips));
        if (draw > 50) plantShakers(set, false);
    }
    return {.gameType = 43,
            .strips = std::move(strips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, slot::JackpotPays{kPays}, Multipliers::Paid),
            .phases = 100,
            .method = "with the shakers planted 49 spins in 100",
            .leftOut =
                "the jackpot of five wilds, the shakers' pour of mega wilds, the party of letters and "
                "scatter free spins"};
}

}  // namespace

void addThirdBooks(std::vector<Book>& books) {
    for (Book (*make)() : {pirateBook, pinocchioBook, zarizidiziroBook, rirazevaduzedBook, zorudezudadi2Book,
                           dazivBook, cocktailBook})
        books.push_back(make());
}

}  // namespace books
