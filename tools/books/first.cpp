// Game types 1 to 22.
#include "titles/dadorur/rules.h"
#include "titles/daruvurudivud/rules.h"
#include "titles/duvivozavud/rules.h"
#include "titles/farm/rules.h"
#include "titles/varudoz/rules.h"
#include "titles/wild/rules.h"
#include "titles/zorudezudadi/rules.h"
#include "tools/books/titles.h"

namespace books {
namespace {

// Describes how the base games of these titles pay, so that one shared calculation can work out
// their returns. Each function fills in a book with strips, lines and a pay function, and adds
// phases where a spin depends on more than the reel stops. A phase either picks one of several
// strip sets or, with phaseInPay, goes to the pay function as a number. The functions share no
// state, and addFirstBooks calls them in turn and appends their books in rising game type.
Book varudozBook() {
    using namespace varudoz;
    return {.gameType = 1,
            .strips = stripsOf(kStrips),
            .lines = kLines,
            .linePay = byRules(kLineRules, kPays, Multipliers::Ignored),
            .leftOut = "the jackpot of five wilds, scatter free spins and the ball bonus"};
}

// The sixth reel's rest is the phase: linePay receives it as a number, and the one strip set
// serves all rests.
Book duvivozavudBook() {
    using namespace duvivozavud;
    // The sixth reel rests anywhere on its strip, whatever the reels show.
    return {.gameType = 11,
            .strips = stripsOf(kStrips),
            .lines = slot::kLines20,
            .linePay =
                [](slot::Line line, const slot::PayLine& rows, int phase) {
                    const Money pay = slot::evaluateLine(line, kLineRules, kPays).pay;
                    // The multiplier is read in the row where the line ends, so two lines with the
                    // same symbols can pay differently; rowsMatter goes with this. A line worth 20
                    // that ends beside a 6 pays 120.
                    return pay * MultiplierReel{.position = phase}.multiplier(rows.back());
                },
            .rowsMatter = true,
            .phases = MultiplierReel::kLength,
            .phaseInPay = true,
            .method =
                "each line times the sixth reel's multiplier in the row where the line ends, over the "
                "reel's six rests",
            .leftOut = "the jackpot of five wilds and scatter free spins",
            .cause =
                "its lines return 94 % because the sixth reel multiplies every winning line by 2, 3, 6 or 8 "
                "(4 on average), and the multiplier is part of the line pay"};
}

// The wheel's segment is the phase and changes nothing on the reels, so one strip set is enough.
Book daruvurudivudBook() {
    using namespace daruvurudivud;
    // Unsteered, the wheel stops on any segment as often.
    return {.gameType = 14,
            .strips = stripsOf(kStrips),
            .lines = slot::kLines20,
            .linePay =
                [](slot::Line line, const slot::PayLine&, int phase) {
                    // The factor is in tenths and the product stays undivided here; payDivisor
                    // tells the reader of the book to take the 10 out. A pay of 20 on a segment of
                    // 15 tenths gives 300, which stands for 30. Change the two together, or the
                    // return is off by ten.
                    return slot::evaluateLine(line, kLineRules, kPays).pay * MultiplierWheel::kTenths[phase];
                },
            .phases = MultiplierWheel::kSegments,
            .phaseInPay = true,
            .payDivisor = 10,
            .method = "every paid spin's lines times the multiplier wheel, over its twelve segments",
            .leftOut = "the jackpot of five jacks, the wheels' scatter pay and free spins"};
}

Book wildBook() {
    using namespace wild;
    // The multipliers are dealt to the strips' wilds from a position that every spin moves on by the same
    // step, so the base game goes round the positions that this step reaches.
    std::vector<slot::Strips> strips;
    // The empty check lets the first pass run at position 0; after that the loop ends when the
    // position comes back to 0. It therefore relies on positionAfterSpin leading back there, and
    // positions that the step skips get no strip set.
    for (int position = 0; strips.empty() || position != 0;
         position = positionAfterSpin(kNormalStrips, position))
        strips.emplace_back(slot::StripSet(dealMultipliers(kNormalStrips, position)));
    // Counted before the strips are moved into the book: the initializers run in order, so a size
    // taken at .phases would come from a vector already moved from.
    const int phases = static_cast<int>(strips.size());
    return {
        .gameType = 15,
        .strips = std::move(strips),
        .lines = slot::kLines20,
        .linePay = [](slot::Line line, const slot::PayLine&, int) { return readLine(line, false).total(); },
        .phases = phases,
        .method = "the multiplier wilds' sums, over every position from which the multipliers are dealt",
        .leftOut = "the jackpot of five wilds, scatter free spins and the wild mode"};
}

// Both pay functions share one body and differ only in the multiplier they pass: the fixed mean of
// 3 for the exact figure, a random draw for the simulated one. The mean can stand in for the draws
// because a run's factor is a plain sum of them.
Book farmBook() {
    using namespace farm;
    // The super seeds turn into crops before the lines are read, and each draws a multiplier: those of a
    // run's cells add up, so a run with seeds pays their mean (3) for each of them.
    const auto pay = [](const slot::Window& shown, const auto& multiplier) {
        // Changing the seeds rewrites the window, so this works on a copy; the returned cells are
        // the only record of where seeds stood once they have become crops.
        slot::Window window = shown;
        const std::vector<slot::Cell> seeds = changeSuperSeeds(window);
        Money total = 0;
        for (const slot::PayLine& rows : slot::kLines25) {
            const slot::LineSymbols symbols(window, rows);
            const int count = runLength(symbols);
            const Money award = linePay(symbols[0], count);
            if (award == 0) continue;
            Money factor = 0;
            // Starts at the second reel, so the first cell of a run never adds a multiplier. A run
            // of four worth 10 with seeds on the second and third reels has a factor of 3 + 3 = 6
            // and pays 60.
            for (int reel = 1; reel < count; ++reel) {
                if (std::ranges::find(seeds, slot::Cell{reel, rows[reel]}) != seeds.end())
                    factor += multiplier();
            }
            // A run without seeds has a factor of 0 and must still pay its award once.
            total += award * std::max<Money>(factor, 1);
        }
        return total;
    };
    return {.gameType = 20,
            .strips = stripsOf(kStrips),
            .lines = slot::kLines25,
            .windowPay = [pay](const slot::Window& window, int) { return pay(window, [] { return 3; }); },
            .simulatedPay =
                [pay](const slot::Window& window, std::mt19937_64& random) {
                    // Drawn anew for each seed on each winning line, so two lines through the same
                    // seed can get different multipliers; the mean over many spins is not changed
                    // by that.
                    return pay(window, [&] { return kSeedMultipliers[random() % kSeedMultipliers.size()]; });
                },
            .method =
                "by windows: super seeds turned into their crops, each seed of a run adding its "
                "multiplier's mean of 3",
            .leftOut = "the jackpot of five jackpots and scatter free spins",
            .cause =
                "its base lines alone return over 100 %: every super seed on reels 2 to 5 turns into the "
                "best crop that its lines allow, so seeds lengthen runs, and each seed in a run adds a "
                "multiplier of 2 to 10 (3 on average); the steering can only trim hits, so autoplay at ratio "
                "100 stays far above 100 % with free spins on top"};
}

Book dadorurBook() {
    using namespace dadorur;
    // The multipliers of reels 2 to 4 are dealt afresh each spin, from a cycle of nine that each spin moves
    // on by the same step: the base game goes round nine states.
    std::vector<ReelMultipliers> states;
    Dealt dealt;
    // Each deal starts from the index and multipliers of the one before, so the states must be
    // made in order. The loop makes kCycleLength of them, the same number as the phases, which
    // keeps states[phase] in range.
    for (int spin = 0; spin < kCycleLength; ++spin) {
        dealt = dealMultipliers(kStrips, kCycle, dealt.cycleIndex, dealt.multipliers);
        states.push_back(dealt.multipliers);
    }
    return {.gameType = 21,
            .strips = stripsOf(kStrips),
            .lines = slot::kLines25,
            .linePay =
                [states](slot::Line line, const slot::PayLine&, int phase) {
                    // The states are captured by value because the pay function outlives this
                    // call. Reels outside the multiplier reels report 0, which also keeps the
                    // index into the state within bounds.
                    const LineRead read = readLine(line, false, [&](int reel) {
                        const int multiReel = reel - kFirstMultiReel;
                        return multiReel >= 0 && multiReel < kMultiReels ? states[phase][multiReel] : 0;
                    });
                    // Multipliers add up rather than multiply: 2 and 3 on a line worth 10 pay 50.
                    // A sum of 0 counts as 1, so a line without them keeps its plain pay.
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

Book zorudezudadiBook() {
    using namespace zorudezudadi;
    // The stops alone settle a line's pay here, so the book needs no phases or draws.
    return {.gameType = 22,
            .strips = stripsOf(kStrips),
            .lines = slot::kLines25,
            .linePay = byRules(kLineRules, LinePrice{}, Multipliers::Ignored),
            .leftOut =
                "the jackpot of five wilds, scatter free spins, the fruit reels' respin and the "
                "SevenPot"};
}

}  // namespace

// The order of this list is the order in which the books are appended, and a new function counts
// only once it is named here.
void addFirstBooks(std::vector<Book>& books) {
    for (Book (*make)() :
         {varudozBook, duvivozavudBook, daruvurudivudBook, wildBook, farmBook, dadorurBook, zorudezudadiBook})
        books.push_back(make());
}

}  // namespace books
