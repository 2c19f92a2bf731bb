// Titles whose lines are the descriptor's, read by the title's own line rules and pricing.
#include "titles/blackhole/rules.h"
#include "titles/dezoredur/rules.h"
#include "titles/duzudove/rules.h"
#include "titles/registry.h"
#include "titles/rezidadezar2/rules.h"
#include "titles/ridazavor/rules.h"
#include "titles/virerozedeviviz/rules.h"
#include "titles/wildswing/rules.h"
#include "titles/zadavazozavi/rules.h"
#include "titles/zidirivuver/rules.h"
#include "tools/books/titles.h"

namespace books {
namespace {

// Shared builder for titles that play the lines of their registry descriptor; strips, rules and
// prices come from the caller's namespace. The multipliers argument drives both the pricing and
// the method text, so the two stay in step. Callers with more to say change method on the returned
// book.
template <class Table, class Price>
Book byTitle(int gameType, const Table& strips, const slot::LineRules& rules, const Price& price,
             Multipliers multipliers, std::string leftOut) {
    // The result of find is dereferenced at once, so gameType must be in the registry. With
    // Multipliers::Ignored the method stays empty, and the report then prints only how the
    // outcomes were counted.
    return {.gameType = gameType,
            .strips = stripsOf(strips),
            .lines = titles::find(gameType)->machine.lines,
            .linePay = byRules(rules, price, multipliers),
            .method = multipliers == Multipliers::Paid ? "with the multipliers that the line rules read" : "",
            .leftOut = std::move(leftOut)};
}

Book duzudoveBook() {
    using namespace duzudove;
    // As a paid spin's strips stand while no J-wild seed or free-spin symbol is on show: the seed's cell
    // shows the candy tongs and a hidden free-spin symbol an ace.
    static constexpr Table kStrips = stripsFor({});
    Book book =
        byTitle(60, kStrips, kLineRules, kLinePays, Multipliers::Paid,
                "the jackpot, the J-wild seed and its block, the jellies' levels, the free-spin symbols "
                "and the free spins");
    // Multipliers::Paid has already filled method, so this text carries on that sentence and
    // starts with a comma. Under Ignored it would have nothing to follow.
    book.method += ", on the strips as they stand without a seed or a free-spin symbol on show";
    return book;
}

Book zadavazozaviBook() {
    using namespace zadavazozavi;
    return byTitle(63, kBaseStrips, kLineRules, kLinePays, Multipliers::Paid,
                   "the jackpot, the snowballs and the free spins");
}

Book zidirivuverBook() {
    using namespace zidirivuver;
    Book book = byTitle(66, kNormalStrips, kLineRules, kLinePays, Multipliers::Ignored,
                        "the jackpot, the stacked wilds' extra, the magic mode's strips and the free spins");
    // Multipliers::Ignored left method empty, so a plain assignment loses nothing here, where
    // duzudoveBook has to append.
    book.method = "without the stacked wilds' extra";
    return book;
}

Book dezoredurBook() {
    using namespace dezoredur;
    // The price is a template parameter of byTitle, so a title can hand over its own pricing type,
    // whether a fresh Pays{} as here or a constant such as kLinePays.
    return byTitle(
        70, kBaseStrips, kLineRules, Pays{}, Multipliers::Paid,
        "the jackpot, the quarterback's hold and pitchout, the all-wins multiplier and the free spins");
}

Book virerozedevivizBook() {
    using namespace virerozedeviviz;
    return byTitle(73, kBaseStrips, kLineRules, kLinePays, Multipliers::Paid,
                   "the jackpot, the respin, the wheel bonus and the free spins");
}

Book ridazavorBook() {
    using namespace ridazavor;
    return byTitle(76, kNormalStrips, kLineRules, kPricing, Multipliers::Paid,
                   "the jackpot, the moon and unicorn bonuses");
}

// Built without byTitle because the lines are the title's own kPayLines, not the descriptor's, and
// because a blank chance and a pay function of its own have to go in.
Book wildswingBook() {
    using namespace wildswing;
    // Refers into the registry's entry, so type 79 must be registered; the blank chance is all
    // that the book takes from it.
    const slot::ThreeReelPlay& play = titles::find(79)->machine.threeReels;
    return {.gameType = 79,
            .strips = stripsOf(kStrips),
            .lines = kPayLines,
            .blankChance = play.blankChance,
            .linePay =
                [](slot::Line cells, const slot::PayLine&, int) {
                    // The title's evaluateLine reads exactly three cells, so the lines of this
                    // book must be at least three long.
                    const LineWin win = evaluateLine({cells[0], cells[1], cells[2]});
                    // There is no floor of 1 as in ozBook, so a paying line has to come with a
                    // multiplier of at least 1: a pay of 10 at multiplier 4 gives 40.
                    return win.pay * win.multiplier;
                },
            .method =
                "three reels, every way across the three pay rows a line, the x2 wilds' multipliers "
                "with them",
            .leftOut = "the jackpot, the wild swing's respin with its x2 stack and the scatter free spins"};
}

Book blackholeBook() {
    using namespace blackhole;
    return byTitle(84, kNormalStrips, kLineRules, kLinePays, Multipliers::Paid,
                   "the jackpot, the held window and the free spins");
}

// Each rest of the slow reel is one phase. The pay function reads both the phase and the line's
// rows, which wildswingBook's leaves unnamed, and rowsMatter and phaseInPay declare that
// dependence.
Book rezidadezar2Book() {
    using namespace rezidadezar2;
    // The slow reel beside them rests anywhere on its strip, and multiplies each won line by its value in the
    // row that the line belongs to.
    return {.gameType = 87,
            .strips = stripsOf(kNormalStrips),
            .lines = slot::kLines40,
            .linePay =
                [](slot::Line line, const slot::PayLine& rows, int phase) {
                    const slot::Run run = slot::evaluateLine(line, kLineRules, LinePays{});
                    // The pay function is given the line's rows but not its number, so the number
                    // is found by comparing rows. It relies on the book playing the same kLines40:
                    // rows from another list would yield the list's size, one past the last valid
                    // index.
                    const auto index = std::ranges::find(slot::kLines40, rows) - slot::kLines40.begin();
                    const int value = multiplyValuesAt(phase)[GetIdx(static_cast<int>(index))];
                    // The line's own multiplier and the reel's value compound: a pay of 5 at
                    // multiplier 2 and reel value 3 gives 30. A line that wins nothing stays at 0
                    // whatever the reel shows.
                    return run.pay * run.multiplier * value;
                },
            .rowsMatter = true,
            .phases = kStripLength,
            .phaseInPay = true,
            .method = "each won line times the slow reel's multiplier in its row, over the reel's 40 rests",
            .leftOut = "the jackpot, the respin that the reel's marker starts and the bonus"};
}

}  // namespace

void addSeventhBooks(std::vector<Book>& books) {
    // The builders share the signature Book(), which lets one function pointer walk the list. It
    // runs in ascending game type, from 60 to 87, and the books are appended in that order.
    for (Book (*make)() :
         {duzudoveBook, zadavazozaviBook, zidirivuverBook, dezoredurBook, virerozedevivizBook, ridazavorBook,
          wildswingBook, blackholeBook, rezidadezar2Book})
        books.push_back(make());
}

}  // namespace books
