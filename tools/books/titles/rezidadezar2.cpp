#include "titles/rezidadezar2/rules.h"
#include "tools/books/titles.h"

namespace books {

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
                    const auto index = std::ranges::find(slot::kLines40, rows) - slot::kLines40.begin();
                    const int value = multiplyValuesAt(phase)[GetIdx(static_cast<int>(index))];
                    return run.pay * run.multiplier * value;
                },
            .rowsMatter = true,
            .phases = kStripLength,
            .phaseInPay = true,
            .method = "each won line times the slow reel's multiplier in its row, over the reel's 40 rests",
            .leftOut = "the jackpot, the respin that the reel's marker starts and the bonus"};
}

}  // namespace books
