/*
 * Works on strips and windows alone and keeps no state; chance comes in through the Random a
 * caller passes. Planting shakers and turning fruits rewrite the strips in place, so a window
 * shows it only if read afterwards. The multipliers go into a copy of the window.
 */
#include "titles/cocktail/rules.h"

namespace cocktail {
namespace {

constexpr std::array kShakerStops{3, 6, 9};
constexpr int kFreeSpinBlueStop = 12;
// An entry is drawn by index, so repeats set the odds: these average 2.7, the free spins' 2.4.
constexpr std::array kMultipliers{2, 2, 2, 2, 2, 3, 3, 3, 4, 4};
constexpr std::array kFreeSpinMultipliers{2, 2, 2, 2, 2, 2, 2, 3, 3, 4};

}  // namespace

std::optional<Shakers> Shakers::find(const slot::Window& window) {
    const auto red = window.find(RedShaker);
    const auto blue = window.find(BlueShaker);
    if (red.empty() || blue.empty()) return std::nullopt;
    return Shakers{red.back().row, blue.back().row};
}

std::vector<std::pair<slot::Cell, int>> Shakers::heldWilds() const {
    std::vector<std::pair<slot::Cell, int>> wilds{{{kRedReel, redRow}, RedShaking},
                                                  {{kBlueReel, blueRow}, BlueShaking}};
    // Red in row 2 over blue in row 0 gives purple in row 0, red in rows 1 and 2; equal rows give
    // purple alone.
    const auto [low, high] = std::minmax(redRow, blueRow);
    for (int row = 0; row <= high; ++row)
        wilds.push_back({{kMegaReel, row}, row <= low ? PurpleMega : redRow > blueRow ? RedMega : BlueMega});
    return wilds;
}

void plantShakers(slot::Strips& strips, bool inFreeSpins) {
    for (const int stop : kShakerStops) {
        strips.at(kRedReel, stop) = RedShaker;
        strips.at(kBlueReel, stop) = BlueShaker;
    }
    if (inFreeSpins) strips.at(kBlueReel, kFreeSpinBlueStop) = BlueShaker;
}

slot::Window drawMultipliers(slot::Window window, bool inFreeSpins, core::Random& random) {
    const auto& table = inFreeSpins ? kFreeSpinMultipliers : kMultipliers;
    // 400 plus a drawn 3 is PurpleX3, from which kLineRules.multiplier gets the 3 back.
    for (const slot::Cell cell : window.find(PurpleMega)) window[cell] += table[random.below(table.size())];
    return window;
}

std::vector<slot::Cell> findParty(const slot::Window& window) {
    std::vector<slot::Cell> letters;
    for (int reel = 0; reel < window.reels(); ++reel) {
        // Relies on P to Y being consecutive values: reel 2 needs P + 2, which is R.
        int row = window.rows() - 1;
        while (row >= 0 && window[reel][row] != P + reel) --row;
        if (row < 0) return {};
        letters.push_back({reel, row});
    }
    return letters;
}

void turnFruits(slot::Strips& strips, int count) {
    for (int stop = strips.length() - 1; stop >= 0; --stop) {
        for (int reel = 0; reel < strips.reels(); ++reel) {
            int& symbol = strips.at(reel, stop);
            // The count is tested last, so that only fruits off the middle reel use it up.
            if (reel != kMegaReel && kFruits.contains(symbol) && count-- > 0) symbol = fruitWild(symbol);
        }
    }
}

const char* winSound(Money multiple) {
    if (multiple < 25) return "win_100.mp3";
    if (multiple < 100) return "win_300.mp3";
    return multiple < 300 ? "win_500.mp3" : "win_over500.mp3";
}

}  // namespace cocktail
