// Three-reel titles, and those whose window changes before the lines are read.
#include "titles/dezidezidori7/rules.h"
#include "titles/registry.h"
#include "titles/vezizedud/rules.h"
#include "titles/wildbells/rules.h"
#include "titles/zudovizodar/rules.h"
#include "tools/books/titles.h"

namespace books {
namespace {

Book dezidezidori7Book() {
    using namespace dezidezidori7;
    // A wild in the middle that completes three of a kind spins the multiplier reel, which rests anywhere.
    return {.gameType = 61,
            .strips = stripsOf(kStrips),
            .lines = titles::find(61)->machine.lines,
            .betLines = kCoins,
            .blankChance = kBlankChance,
            .linePay =
                [](slot::Line cells, const slot::PayLine&, int phase) {
                    const std::array<int, 3> line{cells[0], cells[1], cells[2]};
                    const LineResult result = evaluateLine(line, kCoins);
                    const bool multiplied = isThreeMatch(result) && line[1] == kWild;
                    return result.pay * (multiplied ? multiplierOf(kMultiplierStrip[phase]) : 1);
                },
            .phases = static_cast<int>(kMultiplierStrip.size()),
            .phaseInPay = true,
            .method =
                "three coins; a reel stops on a blank 46 times in 100, and a three of a kind with the "
                "middle wild is multiplied by the multiplier reel, over its twenty stops",
            .leftOut = "the jackpot",
            .cause =
                "its one line returns 99 % of three coins, the multiplier reel included; at ratio 150 it "
                "returns only 114 %: with no free spins or other feature to steer, the steering can only add "
                "hits to a line whose wins are mostly the cherries' 3 and 9 line bets"};
}

Book zudovizodarBook() {
    using namespace zudovizodar;
    // The winning dragons break into multiplier wilds, or make every win ten times over, before the lines
    // are paid: a pay of the whole window.
    return {.gameType = 64,
            .strips = stripsOf(kStrips),
            .lines = kLines,
            .windowPay = [](const slot::Window& window, int) -> Money {
                const DragonBreak broken = CalculateStackedWildHit(window, kLines, Pays{});
                const slot::Window& read = broken.brokenReels > 0 ? broken.window : window;
                const Money lines = slot::evaluateLines(read, kLines, kLineRules, Pays{}).total();
                return broken.allWins ? lines * kAllWinsMultiplier : lines;
            },
            .method =
                "the winning dragons broken into 2x and 3x wilds, or all nine of them making every win "
                "ten times",
            .leftOut = "the jackpot of five jackpots and the firecracker pick"};
}

Book vezizedudBook() {
    using namespace vezizedud;
    // A reel that rests with four wilds is a column wild: a chain of two or more of them, reel after reel,
    // turns into 1x, 2x, 3x ... wilds; one alone stays plain.
    constexpr int kColumn = 999;
    return {.gameType = 67,
            .strips = stripsOf(kStrips),
            .lines = kLines,
            .linePay =
                [](slot::Line cells, const slot::PayLine&, int) {
                    std::array<int, kReels> line{};
                    std::ranges::copy(cells, line.begin());
                    int chain = 0;
                    for (int reel = 0; reel <= kReels; ++reel) {
                        const bool column = reel < kReels && line[reel] == kColumn;
                        if (column && !(reel == kReels - 1 && chain == 0)) {
                            line[reel] = Wild + ++chain;
                            continue;
                        }
                        if (chain == 1) line[reel - 1] = Wild;
                        if (reel < kReels && column) line[reel] = Wild;
                        chain = 0;
                    }
                    return slot::evaluateLine(line, kLineRules, Pays{}).total();
                },
            .columnMark =
                [](const slot::Strips& strips, int reel, int stop, int symbol) {
                    for (int row = 0; row < kRows; ++row) {
                        if (strips.at(reel, stop + row) != Wild) return symbol;
                    }
                    return kColumn;
                },
            .method = "the reels full of wilds known to every line, chains of them made multiplier wilds",
            .leftOut = "the jackpot of five jackpots and the ladder bonus"};
}

Book wildbellsBook() {
    using namespace wildbells;
    // Each reel's bells take a multiplier every spin: x1 three times in six, x2 twice, x3 once. A line
    // crosses each reel once.
    return {.gameType = 75,
            .strips = stripsOf(kStrips),
            .lines = kPayLines,
            .linePay =
                [](slot::Line cells, const slot::PayLine&, int) {
                    const LineWin win = evaluateLine({cells[0], cells[1], cells[2]});
                    return win.pay * win.multiplier;
                },
            .draws = {{.symbol = kBell, .values = {{BellX1, 3}, {BellX2, 2}, {BellX3, 1}}}},
            .method =
                "three reels of nine lines, the bells' multipliers drawn for each reel (a simulated spin "
                "draws them for each stop)",
            .leftOut = "the jackpot",
            .cause =
                "its nine lines return 98 % because every bell is a wild that multiplies the lines it "
                "completes by its reel's draw of 1, 2 or 3, and three bells pay 300"};
}

}  // namespace

void addEighthBooks(std::vector<Book>& books) {
    for (Book (*make)() : {dezidezidori7Book, zudovizodarBook, vezizedudBook, wildbellsBook})
        books.push_back(make());
}

}  // namespace books
