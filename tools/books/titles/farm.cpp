/*
 * Describes title 20 by whole windows, because what a super seed turns into depends on more than
 * one line. One pricing routine serves both the exact figure and the simulation; they differ only
 * in the multiplier source handed to it, a fixed mean or a random draw.
 */
#include "titles/farm/rules.h"
#include "tools/books/titles.h"

namespace books {

Book farmBook() {
    using namespace farm;
    // The super seeds turn into crops before the lines are read, and each draws a multiplier: those of a
    // run's cells add up, so a run with seeds pays their mean (3) for each of them.
    const auto pay = [](const slot::Window& shown, const auto& multiplier) {
        // The seeds are changed in a copy, since the caller's window is const; their cells are
        // kept because afterwards they look like ordinary crops.
        slot::Window window = shown;
        const std::vector<slot::Cell> seeds = changeSuperSeeds(window);
        Money total = 0;
        for (const slot::PayLine& rows : slot::kLines25) {
            const slot::LineSymbols symbols(window, rows);
            const int count = runLength(symbols);
            const Money award = linePay(symbols[0], count);
            if (award == 0) continue;
            Money factor = 0;
            for (int reel = 1; reel < count; ++reel) {
                if (std::ranges::find(seeds, slot::Cell{reel, rows[reel]}) != seeds.end())
                    factor += multiplier();
            }
            // Multipliers add up before they multiply: an award of 20 with seeds of 3 and 5 pays
            // 160. A run without seeds has factor 0, which is raised to 1 to keep its award.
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
                    // The draw is made for each winning line that a seed lies on, which leaves the
                    // mean pay unchanged.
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

}  // namespace books
