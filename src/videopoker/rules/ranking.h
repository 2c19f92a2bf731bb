// The three games' rankings, from which the evaluation and both pay tables are fed, and what a round wins.
#pragma once

#include <array>
#include <span>

#include "core/money.h"
#include "videopoker/rules/cards.h"

namespace poker {

enum Game { JacksOrBetter = 1, DeucesWild, DoubleBonus };

inline constexpr int kGames = 3;
inline constexpr int kMaxCoins = 5;
inline constexpr std::array kHandCounts{1, 5, 10, 50, 100, 200, 500};

// The machine loader knows the games by these.
constexpr int gameTypeOf(int game) { return 10000 + game; }
constexpr Game gameOf(int gameType) { return static_cast<Game>(gameType - gameTypeOf(0)); }
constexpr bool isGameType(int gameType) { return gameType > gameTypeOf(0) && gameType <= gameTypeOf(kGames); }
constexpr bool isKnown(Game game) { return game >= JacksOrBetter && game <= kGames; }

struct Coin {
    int value;
    int jackpotRatio;  // the percentage of the jackpot that a royal flush takes
    Money suggestedAbove;
};

inline constexpr std::array<Coin, 4> kCoins{
    {{1'000, 40, 0}, {10'000, 60, 200'000}, {100'000, 80, 2'000'000}, {1'000'000, 100, 20'000'000}}};

int suggestedCoinValue(Money balance);

struct Bet {
    Money perHand() const { return Money{coinValue} * coins; }
    Money total() const { return perHand() * hands; }

    int coinValue = 0;
    int coins = 1;
    int hands = 1;
};

struct PayingHand {
    bool (*check)(const Hand&, Marks&);
    int payPerCoin;
    const char* name;
    int bigWinKind;  // 0: not a big win
    const char* logName;
    const char* titleFrame;
};

// From the top hand down. A made hand's index counts from 1 in this order; 0 is no hand at all.
std::span<const PayingHand> ranking(Game game);

inline constexpr int kRoyalFlush = 1;

// What the hand with that index pays.
Money payOf(Game game, int index, const Bet& bet);

struct MadeHand {
    int index = 0;
    Marks scoring{};
};

MadeHand evaluate(Game game, const Hand& hand);

// Of a round of several hands; 0 if it is no big win.
int bigWinKind(Money win, const Bet& bet);
// Each royal flush takes its percentage of what the ones before have left.
Money jackpotShare(Money jackpot, int ratio, int royals = 1);

}  // namespace poker
