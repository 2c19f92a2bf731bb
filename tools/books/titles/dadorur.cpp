#include "titles/dadorur/rules.h"
#include "tools/books/titles.h"

namespace books {

Book dadorurBook() {
    using namespace dadorur;
    // The multipliers of reels 2 to 4 are dealt afresh each spin, from a cycle of nine that each spin moves
    // on by the same step: the base game goes round nine states.
    std::vector<ReelMultipliers> states;
    Dealt dealt;
    for (int spin = 0; spin < kCycleLength; ++spin) {
        dealt = dealMultipliers(kStrips, kCycle, dealt.cycleIndex, dealt.multipliers);
        states.push_back(dealt.multipliers);
    }
    return {.gameType = 21,
            .strips = stripsOf(kStrips),
            .lines = slot::kLines25,
            .linePay =
                [states](slot::Line line, const slot::PayLine&, int phase) {
                    const LineRead read = readLine(line, false, [&](int reel) {
                        const int multiReel = reel - kFirstMultiReel;
                        return multiReel >= 0 && multiReel < kMultiReels ? states[phase][multiReel] : 0;
                    });
                    return read.pay * std::max(read.multiplierSum(), 1);
                },
            .phases = kCycleLength,
            .phaseInPay = true,
            .method = "the multiplier wilds' sums, over the nine states of their cycle",
            .leftOut =
                "the jackpot of five wilds, scatter free spins and the respin that holds multiplier "
                "wilds",
            .cause =
                "its lines return 61 % with the multiplier wilds' cycle; the respin that holds two or more "
                "multiplier wilds with their multipliers (about one paid spin in 27) and the free spins take "
                "autoplay at ratio 100 to 105 %"};
}

}  // namespace books
