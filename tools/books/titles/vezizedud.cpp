#include "titles/vezizedud/rules.h"
#include "tools/books/titles.h"

namespace books {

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
                    return slot::evaluateLine(line, kLineRules, kPays).total();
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

}  // namespace books
