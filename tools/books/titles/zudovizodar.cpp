#include "titles/zudovizodar/rules.h"
#include "tools/books/titles.h"

namespace books {

Book zudovizodarBook() {
    using namespace zudovizodar;
    // The winning dragons break into multiplier wilds, or make every win ten times over, before the lines
    // are paid: a pay of the whole window.
    return {.gameType = 64,
            .strips = stripsOf(kStrips),
            .lines = kLines,
            .windowPay = [](const slot::Window& window, int) -> Money {
                const DragonBreak broken = CalculateStackedWildHit(window, kLines, kPays);
                const slot::Window& read = broken.brokenReels > 0 ? broken.window : window;
                const Money lines = slot::evaluateLines(read, kLines, kLineRules, kPays).total();
                return broken.allWins ? lines * kAllWinsMultiplier : lines;
            },
            .method =
                "the winning dragons broken into 2x and 3x wilds, or all nine of them making every win "
                "ten times",
            .leftOut = "the jackpot of five jackpots and the firecracker pick"};
}

}  // namespace books
