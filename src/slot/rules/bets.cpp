/*
 * Holds the arithmetic of bets and prizes: the level of a line bet, the part of a jackpot it can
 * win and the stars for a big win. Nothing is stored, so each result depends on the arguments
 * alone.
 */
#include "slot/rules/bets.h"

#include <algorithm>

namespace slot {
namespace {

constexpr std::array kShareOfFifths{0.2, 0.4, 0.6, 0.8, 1.0};

// Takes fifths from 1 to 5; at() throws for anything else.
double share(Money amount, int fifths) { return static_cast<double>(amount) * kShareOfFifths.at(fifths - 1); }

}  // namespace

int betLevel(const BetLevels& levels, Money lineBet) {
    for (int i = 0; i < kTopBetLevel && lineBet > 0; ++i) {
        if (lineBet == levels.bets[i] || lineBet == levels.alternatives[i]) return i + 1;
    }
    return 0;
}

int jackpotFifths(Money lineBet, Money baseBet, int level) {
    if (baseBet <= 0) return 1;
    for (int choice = 0; choice < kBetChoices; ++choice) {
        // Whole multiples are compared: with a base bet of 100, a line bet of 350 counts as 3.
        if (lineBet / baseBet == betMultiple(level, choice)) return choice + 1;
    }
    return level == kTopBetLevel ? kBetChoices : 1;
}

// The whole of it exactly, past what a double holds to the chip.
Money jackpotShare(Money jackpot, int fifths) {
    return fifths == kBetChoices ? jackpot : static_cast<Money>(share(jackpot, fifths));
}

Money tierShare(Money tier, int fifths) { return static_cast<Money>(share(tier, fifths) / kTierScale); }

int tournamentStars(Money bigWin) {
    constexpr int kFewestStars = 3;
    constexpr std::array<Money, 4> kLimits{200'000, 500'000, 2'000'000, 7'000'000};
    // A win equal to a limit stays below it: 200,000 gives 3 stars, 200,001 gives 4, and more than
    // 7,000,000 gives 7.
    return kFewestStars + static_cast<int>(std::ranges::lower_bound(kLimits, bigWin) - kLimits.begin());
}

}  // namespace slot
