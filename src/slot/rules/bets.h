// Bet steps and levels, and what the bet means for jackpots and big wins.
#pragma once

#include <array>

#include "core/money.h"

namespace slot {

constexpr int kBetChoices = 5;
constexpr int kTopBetLevel = 4;
inline constexpr std::array<int, kBetChoices> kTopLevelBetSteps{1, 3, 10, 25, 50};

// The room base bets of levels 1 to 4; some titles have two for each.
struct BetLevels {
    std::array<Money, kTopBetLevel> bets{500, 1'500, 5'000, 20'000};
    std::array<Money, kTopBetLevel> alternatives{};
};
inline constexpr BetLevels kUsualBetLevels{.alternatives = {600, 1'800, 6'000, 24'000}};

// 0 for a bet that is none of the levels'.
int betLevel(const BetLevels& levels, Money lineBet);

// The multiple of the room's base bet that choice 0 to 4 stands for.
constexpr int betMultiple(int level, int choice) {
    return level == kTopBetLevel ? kTopLevelBetSteps.at(choice) : choice + 1;
}

// How many fifths of a jackpot the bet can win.
int jackpotFifths(Money lineBet, Money baseBet, int level);
Money jackpotShare(Money jackpot, int fifths);

// Tiered jackpots are kept in hundredths of a chip, the top tier first.
constexpr int kJackpotTiers = 5;
constexpr int kTierScale = 100;
using Tiers = std::array<Money, kJackpotTiers>;

Money tierShare(Money tier, int fifths);

constexpr int kBigWinBets = 12;
constexpr int kSuperWinBets = 30;
constexpr int kMegaWinBets = 50;

constexpr bool reaches(Money win, Money totalBet, int bets) { return totalBet > 0 && win / totalBet >= bets; }

// 1 big, 2 super, 3 mega; 0 for a smaller win.
constexpr int bigWinGrade(Money win, Money totalBet) {
    return reaches(win, totalBet, kBigWinBets) + reaches(win, totalBet, kSuperWinBets) +
           reaches(win, totalBet, kMegaWinBets);
}

int tournamentStars(Money bigWin);

}  // namespace slot
